#include "calendar/serial_kinds.hpp"

#include <array>

#include "calendar/calendar.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr double excel_epoch = -2209075200000.0;  // 1899-12-31 00:00

const std::array<serial_kind, serial_kind_count> kinds = {{
    {"datenum", -62167305600000.0, ms_per_day, serial_reading::wall_clock, 0, false},
    {"excel", excel_epoch, ms_per_day, serial_reading::wall_clock, 0, true},
    {"excel1904", excel_epoch, ms_per_day, serial_reading::wall_clock, 1462, true},
    {"juliandate", -210866760000000.0, ms_per_day, serial_reading::instant, 0, false},
    {"modifiedjuliandate", -3506716800000.0, ms_per_day, serial_reading::instant, 0, false},
    {"posixtime", 0.0, ms_per_second, serial_reading::instant, 0, false},
    {"yyyymmdd", 0.0, ms_per_day, serial_reading::calendar_date, 0, false},
    {"epochtime", 0.0, ms_per_second, serial_reading::ticks, 0, false},
}};

}  // namespace

const serial_kind* find_serial_kind(std::string_view name) {
    for (const serial_kind& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

const serial_kind& serial_kind_at(int position) { return kinds[static_cast<std::size_t>(position)]; }

double serial_to_ms(const serial_kind& kind, double count) {
    const double x = count + kind.day_offset;
    double ms = x * kind.unit_ms + kind.epoch_ms;
    // Serials 60 and 61 both give 1900-03-01: the 1900 system's leap day does not exist.
    if (kind.excel_leap_day && x > 60) ms -= ms_per_day;
    return ms;
}

double ms_to_serial(const serial_kind& kind, double ms) {
    double x = (ms - kind.epoch_ms) / kind.unit_ms;
    if (kind.excel_leap_day && x >= 60) x += 1;
    return x - kind.day_offset;
}

}  // namespace zelv::internal::dtt
