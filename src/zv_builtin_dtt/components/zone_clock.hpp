#pragma once
// Local wall-clock time of instants in one time zone: the zone's offsets over the span of an
// array, looked up without an ICU call per element, and civil-date arithmetic on local days.
// Results equal those of a proleptic Gregorian ICU calendar in the zone (lenient, repeated and
// skipped wall times resolved to the later reading, as ICU's defaults do).
#include <cstdint>
#include <vector>

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include "calendar/calendar.hpp"

namespace zelv::internal::dtt {

// Instants the arithmetic here handles (about 273,000 years around 1970); others go to a calendar.
constexpr double local_range_ms = 8.64e15;

struct civil_date {
    std::int64_t year;  // astronomical: 0 is 1 BC
    int month;          // 1..12
    int day;            // 1..31
};

std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day);
civil_date civil_from_days(std::int64_t days);
int days_in_month(std::int64_t year, int month);
// 1 Sunday .. 7 Saturday.
inline int weekday_number(std::int64_t days) {
    const std::int64_t r = (days + 4) % 7;  // 1970-01-01 was a Thursday
    return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

// A wall-clock reading: whole local days since 1970-01-01 and whole milliseconds into the day.
struct local_time {
    std::int64_t days;
    int ms_of_day;
};

inline local_time split_local(double local_ms) {
    const double d = __builtin_floor(local_ms / ms_per_day);
    int ms = static_cast<int>(local_ms - d * ms_per_day);
    return {static_cast<std::int64_t>(d), ms};
}

class zone_clock {
public:
    // Offsets are tabled over the span of the n instants (widened by margin on both sides);
    // instants outside it ask the zone.
    zone_clock(const icu::TimeZone& zone, const double* instants, long n, double margin = 0);

    // Total offset (raw + daylight) at a UTC instant; false when the zone reports an error.
    bool offsets(double utc, std::int32_t& raw, std::int32_t& dst) const;
    std::int32_t total_offset(double utc) const;
    // Whether the arithmetic range holds the instant (else a calendar must answer).
    static bool in_range(double ms) { return ms > -local_range_ms && ms < local_range_ms; }
    local_time local(double utc) const { return split_local(utc + total_offset(utc)); }
    // The UTC instant of a wall-clock reading; a skipped reading counts with the offset before
    // the change, a repeated one as its later occurrence.
    double utc_of_wall(double wall) const;
    bool fixed() const { return fixed_; }

private:
    std::int32_t lookup(double utc) const;

    const icu::TimeZone& zone_;
    const icu::BasicTimeZone* basic_ = nullptr;
    bool fixed_ = false;
    bool tabled_ = false;
    bool wall_tabled_ = false;
    double lo_ = 0, hi_ = 0;
    // at_[k] is a change of offset; total_[k + 1] holds from it on, total_[0] before at_[0].
    std::vector<double> at_;
    std::vector<double> wall_at_;
    std::vector<std::int32_t> total_, dst_;
    mutable std::size_t last_ = 0;
};

}  // namespace zelv::internal::dtt
