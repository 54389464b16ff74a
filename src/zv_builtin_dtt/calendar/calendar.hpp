#pragma once
// The calendar layer of the date and time builtins: the clock, time zones made once and kept by
// id, proleptic Gregorian calendars, and the conversions between instants and wall-clock times.
#include <memory>
#include <string>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace zelv::internal::dtt {

constexpr double ms_per_second = 1000.0;
constexpr double ms_per_minute = 60000.0;
constexpr double ms_per_hour = 3600000.0;
constexpr double ms_per_day = 86400000.0;
constexpr double ms_per_year = 31556952000.0;  // 365.2425 days

// The current instant (milliseconds since 1970-01-01 UTC). Every read of the current time goes
// through here, so that a test can pin it.
double clock_now_ms();

// Pins the clock while it lives.
class clock_pin {
public:
    explicit clock_pin(double instant_ms);
    ~clock_pin();
    clock_pin(const clock_pin&) = delete;
    clock_pin& operator=(const clock_pin&) = delete;

private:
    bool had_pin_;
    double previous_;
};

// The zone of an id, made on first use and kept for the process; an id ICU does not know gives
// a zone equal to the unknown zone.
const icu::TimeZone& zone_of(const std::string& id);
// The zone of unzoned values ("Etc/Unknown", offset 0 all year).
const icu::TimeZone& unknown_zone();
// The process's default zone, as it stands now.
const icu::TimeZone& system_zone();
bool is_unknown(const icu::TimeZone& zone);
std::string zone_id(const icu::TimeZone& zone);

// A Gregorian calendar on zone with Gregorian rules for every date (no Julian change).
std::unique_ptr<icu::GregorianCalendar> proleptic_calendar(const icu::TimeZone& zone);

// Offset of zone (raw + daylight) at the instant t, in milliseconds; 0 for NaN or infinite t.
double offset_at_instant(const icu::TimeZone& zone, double t);
// Wall-clock time of instant t in zone, counted as if it were UTC.
double wall_clock_of(const icu::TimeZone& zone, double t);
// Instant of the wall-clock time w in zone. As in ICU calendars, a repeated wall-clock time gives
// the later instant and a skipped one is read with the offset before the change.
double instant_of(const icu::TimeZone& zone, double w);

// The local wall-clock time now, as an unzoned value.
double local_wall_clock_now();

}  // namespace zelv::internal::dtt
