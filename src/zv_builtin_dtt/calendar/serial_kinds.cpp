/*
 * Converts between named kinds of serial numbers and their table rows, and validates the two extra
 * arguments that tick counts take. The table holds the epoch, unit and special rules of each kind,
 * which the inline conversions in the header apply, so a new kind needs a row here and a larger
 * count there.
 */
#include "calendar/serial_kinds.hpp"

#include <array>
#include <cmath>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "calendar/calendar.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr double excel_epoch = -2209075200000.0;  // 1899-12-31 00:00

// Row order is part of the interface, since callers may pick a row by position. The 1462 offset
// makes excel1904 count 0 behave as 1900-system serial 1462: past 60, one day is taken off, giving
// 1461 days after 1899-12-31, which is 1904-01-01.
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

// Matching is exact and case-sensitive; the pointer refers to the static table and stays valid.
const serial_kind* find_serial_kind(std::string_view name) {
    for (const serial_kind& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

// Position must lie in 0 to 7, as it indexes the table directly.
const serial_kind& serial_kind_at(int position) { return kinds[static_cast<std::size_t>(position)]; }

void check_ticks_per_second(double ticks) {
    // The negated range test also rejects NaN, which fails both comparisons; the floor test
    // rejects values such as 1.5.
    if (!(ticks >= 1 && ticks <= 4294967296.0) || ticks != std::floor(ticks))
        msg::arg_error("TicksPerSecond 必须为介于 1 与 2^32 之间的整数值。");
}

double epoch_value(const za_obj& epoch, const icu::TimeZone& zone, const icu::TimeZone** epoch_zone) {
    constexpr const char* bad_epoch = "纪元必须为日期/时间字符向量、字符串标量或日期时间标量。";
    *epoch_zone = nullptr;
    if (is_text_scalar(epoch)) {
        std::string text;
        try {
            text = epoch.as_string();
        } catch (const std::exception&) {
            msg::arg_error(bad_epoch);
        }
        // *epoch_zone stays null here, as set on entry: the text was already read in zone.
        return epochtime_convert_string_to_udate(text, zone);
    }
    if (epoch.type() != ZA_DATETIME || epoch.payload<datetime>().data().size() != 1) msg::arg_error(bad_epoch);
    const datetime& e = epoch.payload<datetime>();
    *epoch_zone = &display_zone(e);
    return e.data()[0];
}

}  // namespace zelv::internal::dtt
