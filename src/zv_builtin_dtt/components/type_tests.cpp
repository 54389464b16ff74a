// isdatetime, isduration, isdst and isweekend.
#include <cmath>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/message.hpp>

#include "components.hpp"
#include "zone_clock.hpp"

namespace zelv::internal::dtt {

namespace {

// Compares only the type tag of the argument and gives one answer for the whole array, so an empty
// datetime still counts as a datetime.
void type_test(value_inputs& in, value_outputs& out, za_type type) {
    check_counts(in, out, 1, 1, 1);
    out[0] = std::make_shared<za_obj>(in[0]->type() == type);
}

// Checks the counts before in[0] is read and before a caller stores into out[0]. The result refers
// into the argument's payload, so it lasts no longer than that argument.
const datetime& datetime_input(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 1, 1, 1);
    if (in[0]->type() != ZA_DATETIME) msg::arg_error("输入类型不正确。");
    return in[0]->payload<datetime>();
}

// A logical array of the datetime's size: test(clock, x) for each instant x; NaT gives false.
template <class Test>
std::shared_ptr<za_obj> each_instant(const datetime& dt, Test test) {
    auto result = new_logicals(dt.dim_vec());
    const matrix<double> ms = dt.data().contiguous();
    const long n = ms.size();
    if (n == 0) return result;
    bool* r = result->payload<matrix<bool>>().data();
    // Built from the whole array at once, so that offsets can be tabled over its full span.
    // Infinities do reach the test below, and each test has to deal with them itself.
    const zone_clock clock(display_zone(dt), ms.data(), n);
    for (long i = 0; i < n; ++i)
        if (ms[i] == ms[i]) r[i] = test(clock, ms[i]);
    return result;
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

void builtin_isdatetime(dtt_inputs& in, dtt_outputs& out) { type_test(in, out, ZA_DATETIME); }
void builtin_isduration(dtt_inputs& in, dtt_outputs& out) { type_test(in, out, ZA_DURATION); }

void builtin_isdst(dtt_inputs& in, dtt_outputs& out) {
    out[0] = each_instant(datetime_input(in, out), [](const zone_clock& clock, double x) {
        if (std::isinf(x)) return true;
        std::int32_t raw = 0, dst = 0;
        // An offset the zone cannot give ends the whole call, whereas isweekend turns a calendar
        // failure into false for that element alone.
        if (!clock.offsets(x, raw, dst)) msg::arg_error("无法确定是否处于夏令时");
        return dst != 0;
    });
}

void builtin_isweekend(dtt_inputs& in, dtt_outputs& out) {
    const datetime& dt = datetime_input(in, out);
    auto cal = calendar_for(display_zone(dt));
    out[0] = each_instant(dt, [&](const zone_clock& clock, double x) {
        int dow = 0;
        if (zone_clock::in_range(x)) {
            dow = weekday_number(clock.local(x).days);
        } else {
            // Each element with a status of its own: one refused element leaves the rest alone.
            UErrorCode st = U_ZERO_ERROR;
            cal->setTime(x, st);
            dow = cal->get(UCAL_DAY_OF_WEEK, st);
            if (U_FAILURE(st)) return false;
        }
        // Both branches number the days alike, Sunday 1 to Saturday 7: local day 2, which is
        // 1970-01-03, gives (2 + 4) % 7 + 1 = 7, a Saturday.
        return dow == UCAL_SATURDAY || dow == UCAL_SUNDAY;
    });
}

}  // namespace zelv::internal
