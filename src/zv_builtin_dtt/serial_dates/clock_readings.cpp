// now, today, clock and date: the current local date and time, read through the library clock.
#include <cmath>
#include <cstdio>

#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "calendar/calendar.hpp"
#include "civil.hpp"
#include "serial_dates.hpp"

namespace zelv::internal {

namespace {

// The local wall clock: UTC plus the system zone's offset at this instant.
civil::date_fields local_fields() { return civil::fields_of_instant(dtt::local_wall_clock_now()); }

}  // namespace

void builtin_now(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 0, 0, 1);
    // One clock reading becomes a serial day number: the local milliseconds since 1970 divided by
    // 86400000, plus 719529. A reading of 43200000 gives 719529.5, noon on the first day.
    out[0] = std::make_shared<za_obj>(civil::serial_of_instant(dtt::local_wall_clock_now()));
}

void builtin_today(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 0, 1, 1);
    const bool as_datetime = in.size() == 1 && wants_datetime(*in[0], "必须是字符串标量或字符向量。");
    // Cutting off the fraction of a day leaves midnight of the local date, still counted from
    // 1970. Both outputs build on it: the serial number adds the epoch, the datetime goes back to
    // milliseconds.
    const double days = std::trunc(dtt::local_wall_clock_now() / civil::ms_per_day);
    if (!as_datetime) {
        out[0] = std::make_shared<za_obj>(days + civil::epoch_serial);
        return;
    }
    unzoned_datetime_output(out, {1, 1}, {days * civil::ms_per_day}, "yyyy-MM-dd");
}

void builtin_clock(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 0, 0, 2);
    // A single UTC reading feeds both the offset query and the six fields, so the two outputs
    // describe the same instant.
    const double utc = dtt::clock_now_ms();
    const icu::TimeZone& zone = dtt::system_zone();
    int32_t raw = 0, dst = 0;
    UErrorCode st = U_ZERO_ERROR;
    zone.getOffset(utc, false, raw, dst, st);
    const civil::date_fields f = civil::fields_of_instant(dtt::wall_clock_of(zone, utc));
    matrix<double>& c = new_double_output(out, {1, 6});
    for (int k = 0; k < 6; ++k) c.data()[k] = f.v[k];
    if (out.size() == 2) {
        // The status of the offset query matters only to the second output, so a failure there
        // does not stop a call that asks for the fields alone.
        if (U_FAILURE(st)) msg::arg_error("无法确定是否处于夏令时");
        out[1] = std::make_shared<za_obj>(dst != 0);
    }
}

void builtin_date(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 0, 0, 1);
    // Day, month and year come from one reading, so midnight cannot fall between them. The month
    // field counts from 1 and the name table from 0: month 3 picks index 2, "Mar".
    const civil::date_fields f = local_fields();
    char text[48];
    std::snprintf(text, sizeof text, "%d-%s-%d", static_cast<int>(f.v[2]), civil::month_abbreviations[static_cast<int>(f.v[1]) - 1],
                  static_cast<int>(f.v[0]));
    out[0] = std::make_shared<za_obj>(text, ZA_CHAR);
}

}  // namespace zelv::internal
