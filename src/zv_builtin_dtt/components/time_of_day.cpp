// timeofday: the wall-clock time since local midnight, and the midnight itself.
#include <cmath>
#include <limits>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "components.hpp"
#include "zone_clock.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Midnight of the element's day and its time of day, from a calendar (elements beyond the
// wall-clock arithmetic).
void split_by_calendar(icu::GregorianCalendar& cal, double x, double& time, double& midnight) {
    UErrorCode st = U_ZERO_ERROR;
    // The caller reuses one calendar for many elements, and the previous call left it at midnight
    // with fields set by hand, so it is cleared first.
    cal.clear();
    cal.setTime(x, st);
    if (U_FAILURE(st)) {
        time = midnight = nan;
        return;
    }
    const double h = cal.get(UCAL_HOUR_OF_DAY, st), m = cal.get(UCAL_MINUTE, st), s = cal.get(UCAL_SECOND, st),
                 f = cal.get(UCAL_MILLISECOND, st);
    // Local 13:05:07.250 gives 46800000 + 300000 + 7000 + 250 = 47107250 ms.
    time = U_FAILURE(st) ? nan : h * 3600000 + m * 60000 + s * 1000 + f;
    st = U_ZERO_ERROR;
    // Must come after the fields are read, since it overwrites them. getTime then works out the
    // instant of local midnight from the changed fields.
    for (UCalendarDateFields field : {UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND}) cal.set(field, 0);
    midnight = cal.getTime(st);
    if (U_FAILURE(st)) midnight = nan;
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

void builtin_timeofday(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 1, 1, 2);
    if (in[0]->type() != ZA_DATETIME) msg::arg_error("仅支持 datetime 类型的输入参数。");
    const datetime& t = in[0]->payload<datetime>();
    // Used only for elements that zone_clock::in_range refuses; the others take the arithmetic
    // path.
    auto cal = calendar_for(display_zone(t));
    const matrix<double> ms = t.data().contiguous();
    const long n = ms.size();
    auto times = new_durations(t.dim_vec(), "hh:mm:ss");
    double* pt = times->payload<duration>().data().data();
    std::shared_ptr<za_obj> days;
    double* pd = nullptr;
    const bool with_days = out.size() > 1;
    if (with_days) {
        days = new_datetimes_like(t, t.dim_vec());
        datetime& d = days->payload<datetime>();
        const std::string date_format = get_default_date_format();
        // Midnights need no clock part, so the default date-and-time format is cut to the date
        // alone. Another format stays as new_datetimes_like copied it.
        if (format_of(t) == date_format + " HH:mm:ss") d.set_format(date_format);
        pd = d.data().data();
    }
    const zone_clock clock(display_zone(t), ms.data(), n, 2 * ms_per_day);
    for (long i = 0; i < n; ++i) {
        const double x = ms[i];
        // Elements that are not finite keep these values: the time of day is NaN and the midnight
        // repeats the element, so NaT stays NaT and an infinity stays infinite.
        double time = nan, midnight = x;
        if (std::isfinite(x)) {
            if (zone_clock::in_range(x)) {
                const local_time lt = clock.local(x);
                time = lt.ms_of_day;
                // The midnight is converted from wall time instead of taking ms_of_day from x,
                // because the zone's offset may change during the day. At noon after clocks went
                // forward an hour, only 11 hours have passed, and x minus 12 hours would land at
                // 23:00 the day before.
                if (with_days) midnight = clock.utc_of_wall(static_cast<double>(lt.days) * ms_per_day);
            } else {
                split_by_calendar(*cal, x, time, midnight);
            }
        }
        pt[i] = time;
        if (with_days) pd[i] = midnight;
    }
    out[0] = times;
    if (with_days) out[1] = days;
}

}  // namespace zelv::internal
