/*
 * Computes elementwise plus and minus where an operand is a datetime, duration or
 * calendarDuration. datetime_elementwise checks the type pair, turns a plain double into
 * milliseconds and calls compute, which picks an element rule by the result type and runs it
 * through the shared elementwise driver. Instants and durations are arrays of milliseconds and use
 * the ordinary double rules; calendar parts have rules of their own, because a month has no fixed
 * length. The check and the conversion must both come before compute, which trusts the types it
 * finds.
 */
#include "arith/datetime_arith.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_range.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_rules.hpp"
#include "arith/elementwise_impl.hpp"
#include "arith/operand_check.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "message.hpp"

namespace zelv::internal {

// The definitions are in dispatch_plus.cpp and dispatch_minus.cpp; removing them there breaks the
// link here.
extern template struct elementwise<plus_rule, double, double, double>;
extern template struct elementwise<minus_rule, double, double, double>;

namespace {

using cal_elem = za_calendar_duration_elem;

// Millisecond array of a datetime, duration or converted double operand.
const matrix<double>& millis(const za_obj& v) {
    switch (v.type()) {
    case ZA_DATETIME: return v.payload<datetime>().data();
    case ZA_DURATION: return v.payload<duration>().data();
    // Expects a double already converted to milliseconds. A calendarDuration must not come here,
    // since its payload is another type.
    default: return v.payload<matrix<double>>();
    }
}

cal_elem negated(const cal_elem& c) {
    cal_elem r;
    r.years = -c.years;
    r.quarters = -c.quarters;
    r.months = -c.months;
    r.weeks = -c.weeks;
    r.days = -c.days;
    r.hours = -c.hours;
    r.minutes = -c.minutes;
    r.seconds = -c.seconds;
    return r;
}

// calendarDuration with a millisecond count: the count moves the seconds part.
struct calendar_seconds_rule {
    bool subtract;
    template <class Out> cal_elem apply(cal_elem c, double ms) const {
        c.seconds = subtract ? c.seconds - ms / 1000 : c.seconds + ms / 1000;
        calendar_duration::normalize(c);
        return c;
    }
    // Count on the left: 5000 ms minus (1 month, 2 s) negates the month and gives -1 month, 3 s.
    template <class Out> cal_elem apply(double ms, const cal_elem& c) const {
        cal_elem r = subtract ? negated(c) : c;
        r.seconds = subtract ? ms / 1000 - c.seconds : c.seconds + ms / 1000;
        calendar_duration::normalize(r);
        return r;
    }
};

// Combines like parts only: 1 month minus 30 days is 1 month and -30 days going into normalize, as
// neither converts to the other.
struct calendar_parts_rule {
    bool subtract;
    template <class Out> cal_elem apply(const cal_elem& a, const cal_elem& b) const {
        const int s = subtract ? -1 : 1;
        cal_elem r;
        r.years = a.years + s * b.years;
        r.quarters = a.quarters + s * b.quarters;
        r.months = a.months + s * b.months;
        r.weeks = a.weeks + s * b.weeks;
        r.days = a.days + s * b.days;
        r.hours = a.hours + s * b.hours;
        r.minutes = a.minutes + s * b.minutes;
        r.seconds = subtract ? a.seconds - b.seconds : a.seconds + b.seconds;
        calendar_duration::normalize(r);
        return r;
    }
};

// A datetime moved by calendar parts, in the datetime's own time zone, on a proleptic Gregorian
// calendar. One calendar per element, so that no calendar is shared between threads.
struct calendar_shift_rule {
    // Borrowed: the zone must outlive the run. Each calendar clones it.
    const icu::TimeZone* zone;
    int sign;

    double shift(double t, const cal_elem& c) const {
        if (std::isnan(t) || std::isinf(t)) return t;
        // A NaN or infinite seconds part decides the result alone, so the calendar never sees it.
        if (std::isnan(c.seconds) || std::isinf(c.seconds)) return t + sign * c.seconds;
        // Far past the calendar's range its fields wrap: such a move keeps its rough length, which
        // the caller refuses.
        constexpr double year = 31556952000.0, day = 86400000.0;
        // The year is 365.2425 days in milliseconds; 1 quarter and 1 month count as 4/12 of it.
        // Seconds are left out of the estimate.
        const double rough = t + sign * ((c.years + (3.0 * c.quarters + c.months) / 12) * year +
                                         (7.0 * c.weeks + c.days) * day + c.hours * 3600000.0 + c.minutes * 60000.0);
        // The extra year on both sides absorbs the error of the estimate, so moves near the limits
        // still get the exact calculation.
        if (rough < datetime::min_instant - year || rough > datetime::max_instant + year) return rough;
        UErrorCode st = U_ZERO_ERROR;
        icu::GregorianCalendar cal(*zone, st);
        cal.setGregorianChange(-std::numeric_limits<double>::max(), st);
        cal.setTime(t, st);
        // Larger parts go first, and the order matters because ICU pins the day to the month's
        // length: 30 January 2023 plus 1 month and 1 day goes through 28 February to 1 March,
        // while days first would end on 28 February.
        cal.add(UCAL_YEAR, sign * c.years, st);
        cal.add(UCAL_MONTH, sign * c.quarters * 3, st);
        cal.add(UCAL_MONTH, sign * c.months, st);
        cal.add(UCAL_DATE, sign * c.weeks * 7, st);
        // Days keep the wall clock time across a daylight saving change, while the hours and
        // minutes below are elapsed time.
        cal.add(UCAL_DATE, sign * c.days, st);
        cal.add(UCAL_HOUR_OF_DAY, sign * c.hours, st);
        cal.add(UCAL_MINUTE, sign * c.minutes, st);
        const double moved = cal.getTime(st);
        // ICU calls do nothing once st holds a failure, so one test covers the whole chain.
        if (U_FAILURE(st)) return std::numeric_limits<double>::quiet_NaN();
        // Truncated before the sign is applied, so 1.2345 s moves by 1234 ms in either direction.
        return moved + sign * std::trunc(c.seconds * 1000);
    }
    template <class Out> double apply(double t, const cal_elem& c) const { return shift(t, c); }
    template <class Out> double apply(const cal_elem& c, double t) const { return shift(t, c); }
};

std::string utf8(const icu::UnicodeString& s) {
    std::string r;
    s.toUTF8String(r);
    return r;
}

std::string zone_id(const datetime& d) {
    icu::UnicodeString id;
    display_zone(d).getID(id);
    return utf8(id);
}

void take_datetime_look(datetime& r, const datetime& from) {
    const std::string pattern = utf8(display_pattern(from));
    // An empty pattern leaves the result's own format in place.
    if (!pattern.empty()) r.set_format(pattern);
    r.set_timezone(zone_id(from));
}

template <class Rule, class L, class R, class Out>
void run(const Rule& rule, const matrix<L>& a, const matrix<R>& b, matrix<Out>& out) {
    elementwise<Rule, L, R, Out>::run(a, b, out, rule);
}

// The type of out must be set beforehand, as it selects the branch.
void compute(arith_op op, const za_obj& a, const za_obj& b, za_obj& out) {
    const int ca = a.type(), cb = b.type();
    const bool minus = op == arith_op::minus;
    switch (out.type()) {
    case ZA_DATETIME: {
        datetime& r = out.payload<datetime>();
        // With two datetimes the left one supplies the format and zone.
        const datetime& from = ca == ZA_DATETIME ? a.payload<datetime>() : b.payload<datetime>();
        take_datetime_look(r, from);
        const icu::TimeZone* zone = &display_zone(from);
        if (ca == ZA_CALENDAR_DURATION) {
            run(calendar_shift_rule{zone, 1}, a.payload<calendar_duration>().data(), millis(b), r.data());
        } else if (cb == ZA_CALENDAR_DURATION) {
            run(calendar_shift_rule{zone, minus ? -1 : 1}, millis(a), b.payload<calendar_duration>().data(), r.data());
        } else if (minus) {
            run(minus_rule{}, millis(a), millis(b), r.data());
        } else {
            run(plus_rule{}, millis(a), millis(b), r.data());
        }
        check_calendar_range(r.data());
        return;
    }
    case ZA_DURATION: {
        duration& r = out.payload<duration>();
        if (ca == ZA_DATETIME && cb == ZA_DATETIME) {
            const std::string za = zone_id(a.payload<datetime>()), zb = zone_id(b.payload<datetime>());
            // Two different real zones are fine, since both sides are instants; only a zoned array
            // against an unzoned one is refused.
            if (za != zb && (za == "Etc/Unknown" || zb == "Etc/Unknown"))
                math_msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行减法运算。");
            r.set_format("hh:mm:ss");
        } else {
            r.set_format(ca == ZA_DURATION ? a.payload<duration>().get_format() : b.payload<duration>().get_format());
        }
        if (minus) run(minus_rule{}, millis(a), millis(b), r.data());
        else run(plus_rule{}, millis(a), millis(b), r.data());
        return;
    }
    case ZA_CALENDAR_DURATION: {
        calendar_duration& r = out.payload<calendar_duration>();
        r.set_format(ca == ZA_CALENDAR_DURATION ? a.payload<calendar_duration>().get_format()
                                                : b.payload<calendar_duration>().get_format());
        if (ca == ZA_CALENDAR_DURATION && cb == ZA_CALENDAR_DURATION)
            run(calendar_parts_rule{minus}, a.payload<calendar_duration>().data(), b.payload<calendar_duration>().data(),
                r.data());
        else if (ca == ZA_CALENDAR_DURATION)
            run(calendar_seconds_rule{minus}, a.payload<calendar_duration>().data(), millis(b), r.data());
        else
            run(calendar_seconds_rule{minus}, millis(a), b.payload<calendar_duration>().data(), r.data());
        return;
    }
    default: throw std::logic_error("datetime arithmetic: unexpected result type");
    }
}

}  // namespace

void datetime_elementwise(arith_op op, value_inputs& in_args, value_outputs& out) {
    // A local list, so replacing a converted operand leaves the caller's list alone.
    value_inputs in = in_args;
    detach_output_from_inputs(in, out);
    // Read before the conversion, which changes the operand; the messages need the original types.
    const int ca = in[0]->type(), cb = in[1]->type();
    try {
        if (op == arith_op::minus) check_operand_types<arith_op::minus>(in, out);
        else check_operand_types<arith_op::plus>(in, out);
    } catch (...) {
        if (op == arith_op::minus)
            math_msg::arg_error("无法从 %1$s 数组减去 %2$s 数组。", type_str(ca), type_str(cb));
        math_msg::arg_error("没有在 %1$s 数组和 %2$s 数组之间定义加法。", type_str(ca), type_str(cb));
    }
    // A plain double beside a date/time operand counts as days.
    if (ca == ZA_DOUBLE) convert_to_milliseconds(in[0]);
    else if (cb == ZA_DOUBLE) convert_to_milliseconds(in[1]);
    // At most one operand was converted: 1.5 days arrives here as 129600000 ms.
    compute(op, *in[0], *in[1], *out[0]);
}

}  // namespace zelv::internal
