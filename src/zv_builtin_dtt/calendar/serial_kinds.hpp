#pragma once
// Serial-number kinds of datetimes: one row per kind, read in both directions (datetime's
// 'ConvertFrom' and convertTo and its companions).
#include <string_view>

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

// A count of the kind to milliseconds, for wall-clock and instant kinds.
double serial_to_ms(const serial_kind& kind, double count);
// Milliseconds (wall clock or instant as the kind reads them) to a count of the kind.
double ms_to_serial(const serial_kind& kind, double ms);

}  // namespace zelv::internal::dtt
