#pragma once
// Serial-number kinds of datetimes: one row per kind, read in both directions (datetime's
// 'ConvertFrom' and convertTo and its companions).
#include <string_view>

#include <unicode/timezone.h>

namespace zelv {
class za_obj;
}

namespace zelv::internal::dtt {

enum class serial_reading { wall_clock, instant, calendar_date, ticks };

struct serial_kind {
    std::string_view name;
    double epoch_ms;     // the count 0 (a wall-clock time for wall-clock kinds, else a UTC instant)
    double unit_ms;      // milliseconds per count
    serial_reading reading;
    double day_offset;   // counts from epoch_ms less this many (excel1904 counts from the 1900 system)
    bool excel_leap_day; // the 1900 system counts a 1900-02-29 (serial 60)
};

// The rows, in the order "datenum", "excel", "excel1904", "juliandate", "modifiedjuliandate",
// "posixtime", "yyyymmdd", "epochtime"; null for another name.
const serial_kind* find_serial_kind(std::string_view name);
const serial_kind& serial_kind_at(int position);
constexpr int serial_kind_count = 8;

// A count of the kind to milliseconds, for wall-clock and instant kinds. NaN and infinities
// pass through; inline and branch-free so that element loops vectorise.
inline double serial_to_ms(const serial_kind& kind, double count) {
    const double x = count + kind.day_offset;
    const double ms = x * kind.unit_ms + kind.epoch_ms;
    // Serials 60 and 61 both give 1900-03-01: the 1900 system's leap day does not exist.
    return (kind.excel_leap_day && x > 60) ? ms - 86400000.0 : ms;
}

// Milliseconds (wall clock or instant as the kind reads them) to a count of the kind.
inline double ms_to_serial(const serial_kind& kind, double ms) {
    const double x = (ms - kind.epoch_ms) / kind.unit_ms;
    return ((kind.excel_leap_day && x >= 60) ? x + 1 : x) - kind.day_offset;
}

// 'TicksPerSecond' must be a whole number from 1 to 2^32.
void check_ticks_per_second(double ticks);

// An 'Epoch' value: a text (read in zone) gives its instant and sets *epoch_zone to null; a
// datetime scalar gives its element and sets *epoch_zone to its zone. Anything else raises.
double epoch_value(const za_obj& epoch, const icu::TimeZone& zone, const icu::TimeZone** epoch_zone);

}  // namespace zelv::internal::dtt
