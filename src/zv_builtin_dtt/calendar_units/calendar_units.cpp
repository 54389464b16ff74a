// calyears, calquarters, calmonths, calweeks and caldays: counts of one calendar unit into
// calendarDuration arrays and back. One worker over a unit row.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <zelvara/zv_core/core_bridge.hpp>

#include "calendar/builtin_args.hpp"

namespace zelv::internal {

namespace {

using elem = za_calendar_duration_elem;

// One row describes a unit in both directions: where a count is written, and how a whole element
// is totalled in that unit. The two workers below hold no unit-specific code.
struct calendar_unit {
    // A pointer to member, so the same loop can fill a different field for each unit.
    std::int32_t elem::*field;
    const char* format;          // set once a count is stored; null keeps "ymdt"
    bool needs_no_months;        // weeks and days cannot be taken from months
    std::int64_t (*count)(const elem&);
};

// Whole years only, by integer division toward zero: 1 year, 3 quarters and 5 months give 1 + 14 /
// 12 = 2. The 64-bit constants keep the products from overflowing 32 bits.
const calendar_unit unit_years{&elem::years, nullptr, false,
                               [](const elem& e) -> std::int64_t { return e.years + (3LL * e.quarters + e.months) / 12; }};
// Leftover months are dropped: 1 year, 2 quarters and 7 months give 2 + 4 + 2 = 8 quarters.
const calendar_unit unit_quarters{
    &elem::quarters, "qmdt", false,
    [](const elem& e) -> std::int64_t { return e.quarters + 4LL * e.years + e.months / 3; }};
const calendar_unit unit_months{
    &elem::months, nullptr, false,
    [](const elem& e) -> std::int64_t { return e.months + 12LL * e.years + 3LL * e.quarters; }};
// Leftover days are dropped: 2 weeks and 10 days give 3 weeks.
const calendar_unit unit_weeks{&elem::weeks, "ymwdt", true,
                               [](const elem& e) -> std::int64_t { return e.weeks + e.days / 7; }};
const calendar_unit unit_days{&elem::days, nullptr, true,
                              [](const elem& e) -> std::int64_t { return 7LL * e.weeks + e.days; }};

// As doubles these limits are exact, so values of either floating type can be compared before the
// cast.
constexpr double int32_low = -2147483648.0;
constexpr double int32_high = 2147483647.0;

void overflow_warning() {
    write_io_flush(ZELV_IO_WARNING, msg::text("警告：数据溢出，计算结果可能不准确。\n"));
}

// A count that leaves the 32-bit field gives a missing element, not a wrapped count.
template <class T>
void counts_to_calendar(const za_obj& input, const calendar_unit& unit, dtt_outputs& out) {
    const matrix<T> x = input.payload<matrix<T>>().contiguous();
    calendar_duration& result = dtt::store_calendar_duration(out, x.dim_vec());
    matrix<elem>& e = result.data();
    bool warned = false;
    bool stored = false;
    for (long k = 0; k < x.size(); ++k) {
        if constexpr (std::is_floating_point_v<T>) {
            const double v = static_cast<double>(x[k]);
            // NaN and infinities go into seconds, the field that marks an element as missing or
            // infinite; no count is stored for them.
            if (!std::isfinite(v)) {
                e[k].seconds = v;
                continue;
            }
            // A fraction raises an error for the whole call, whereas a whole number out of range
            // only makes its own element missing.
            if (v != std::trunc(v)) msg::arg_error("输入数据必须为包含实整数值的数值数组。");
            if (v < int32_low || v > int32_high) {
                e[k].seconds = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            // The range test above has to come first, as casting an out-of-range floating value to
            // a 32-bit integer is undefined.
            e[k].*unit.field = static_cast<std::int32_t>(v);
        } else {
            // Compiled just for types that can exceed the field: unsigned 32-bit and both 64-bit
            // ones. Unsigned types test the upper limit alone, since INT32_MIN converted to them
            // would become a huge positive number.
            if constexpr (sizeof(T) >= 4 && !(std::is_signed_v<T> && sizeof(T) == 4)) {
                const bool outside = std::is_signed_v<T> ? (x[k] < static_cast<T>(INT32_MIN) || x[k] > static_cast<T>(INT32_MAX))
                                                         : (x[k] > static_cast<T>(INT32_MAX));
                if (outside) {
                    // One warning covers the call, however many elements overflow.
                    if (!warned) overflow_warning();
                    warned = true;
                    e[k].seconds = std::numeric_limits<double>::quiet_NaN();
                    continue;
                }
            }
            e[k].*unit.field = static_cast<std::int32_t>(x[k]);
        }
        stored = true;
    }
    // The format follows stored counts, so an empty input or one of only NaN and infinities keeps
    // the default format.
    if (stored && unit.format) result.set_format(unit.format);
}

void calendar_to_counts(const za_obj& input, const calendar_unit& unit, dtt_outputs& out) {
    const matrix<elem> e = input.payload<calendar_duration>().data().contiguous();
    matrix<double>& result = dtt::store_doubles(out, e.dim_vec());
    for (long k = 0; k < e.size(); ++k) {
        // A month has no fixed number of days, so a single element with a nonzero year, quarter or
        // month field makes the whole call fail.
        if (unit.needs_no_months && (e[k].years || e[k].quarters || e[k].months))
            msg::arg_error("当 calendarDuration 包含非零月份数时，不支持将其转换为天或周。");
        const std::int64_t n = unit.count(e[k]);
        // Totals are formed in 64 bits and may pass the 32-bit range: 200000000 years are
        // 2400000000 months, which gives NaN.
        result[k] = (n < int32_low || n > int32_high) ? std::numeric_limits<double>::quiet_NaN()
                                                      : static_cast<double>(n);
    }
}

void calendar_unit_convert(dtt_inputs& in, dtt_outputs& out, const calendar_unit& unit) {
    dtt::check_counts(in, out, 1, 1);
    const za_obj& x = *in[0];
    // The input type picks the direction: numbers and logicals become calendar durations, calendar
    // durations become counts. Each code must be paired with the element type its matrix is stored
    // with, as the worker asks for the payload by that type.
    switch (x.type()) {
    case ZA_INT8: return counts_to_calendar<signed char>(x, unit, out);
    case ZA_INT16: return counts_to_calendar<short>(x, unit, out);
    case ZA_INT32: return counts_to_calendar<int>(x, unit, out);
    case ZA_INT64: return counts_to_calendar<long>(x, unit, out);
    case ZA_UINT8: return counts_to_calendar<unsigned char>(x, unit, out);
    case ZA_UINT16: return counts_to_calendar<unsigned short>(x, unit, out);
    case ZA_UINT32: return counts_to_calendar<unsigned int>(x, unit, out);
    case ZA_UINT64: return counts_to_calendar<unsigned long>(x, unit, out);
    case ZA_DOUBLE: return counts_to_calendar<double>(x, unit, out);
    case ZA_SINGLE: return counts_to_calendar<float>(x, unit, out);
    case ZA_LOGICAL: return counts_to_calendar<bool>(x, unit, out);
    case ZA_CALENDAR_DURATION: return calendar_to_counts(x, unit, out);
    default: msg::arg_error("不支持该数据类型。");
    }
}

}  // namespace

void builtin_calyears(dtt_inputs& in, dtt_outputs& out) { calendar_unit_convert(in, out, unit_years); }
void builtin_calquarters(dtt_inputs& in, dtt_outputs& out) { calendar_unit_convert(in, out, unit_quarters); }
void builtin_calmonths(dtt_inputs& in, dtt_outputs& out) { calendar_unit_convert(in, out, unit_months); }
void builtin_calweeks(dtt_inputs& in, dtt_outputs& out) { calendar_unit_convert(in, out, unit_weeks); }
void builtin_caldays(dtt_inputs& in, dtt_outputs& out) { calendar_unit_convert(in, out, unit_days); }

}  // namespace zelv::internal
