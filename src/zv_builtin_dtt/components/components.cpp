// year, quarter, month, week, day, hour, minute, second, ymd and hms.
#include "components.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_range.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_math/elementwise_engine_impl.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "zone_clock.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Week numbers follow the locale's week rules, so only the calendar gives them.
constexpr bool from_wall_clock(int kind) { return kind != week_of_year && kind != week_of_month; }

constexpr bool needs_time(int kind) { return kind >= hour_of_day; }
constexpr bool needs_date(int kind) { return kind >= 0 && kind <= day_of_year && kind != day_of_week; }

// floor((ms + 0.5) / B) of a whole ms in 0..86399999, vectorisable: (ms + 0.5) / B - 0.5 lies
// at least 0.5 / B from a half-integer, far beyond the rounding of the product and sum, so
// rounding it to nearest (through 1.5 * 2^52) gives the integer quotient.
template <long B>
inline double whole_quotient(double ms) {
    constexpr double shift = 6755399441055744.0, inverse = 1.0 / B, bias = 0.5 / B - 0.5;
    return ((ms * inverse + bias) + shift) - shift;
}

// Components of a whole-millisecond time of day in double arithmetic, equal to the integer
// forms bit for bit.
template <int K>
inline double from_ms_of_day(double ms) {
    const double h = whole_quotient<3600000>(ms);
    const double whole_minutes = whole_quotient<60000>(ms), whole_seconds = whole_quotient<1000>(ms);
    const double m = whole_minutes - 60 * h, s = whole_seconds - 60 * whole_minutes;
    const double fraction = ms - 1000 * whole_seconds;
    if constexpr (K == hour_of_day) return h;
    if constexpr (K == minute_of_hour) return m;
    if constexpr (K == second_of_minute) return s + fraction / 1000.0;
    return h * 3600.0 + m * 60.0 + s + fraction / 1000.0;
}

// split_local's milliseconds into the day at a known offset (truncated: r may be a little
// below 0 where the day's quotient rounded up), vectorisable.
inline double ms_of_day_at(double utc, double offset) {
    const double local = utc + offset;
    const double r = local - floor_near(local / ms_per_day) * ms_per_day;
    return floor_near(r) + (r < 0 ? 1.0 : 0.0);
}

template <int K>
double from_local(const local_time& t, const civil_date& c) {
    if constexpr (needs_time(K)) return from_ms_of_day<K>(t.ms_of_day);
    if constexpr (K == day_of_week) return weekday_number(t.days);
    if constexpr (K == year_iso) return static_cast<double>(c.year);
    if constexpr (K == year_gregorian) return static_cast<double>(c.year > 0 ? c.year : 1 - c.year);
    if constexpr (K == quarter_of_year) return (c.month - 1) / 3 + 1;
    if constexpr (K == month_of_year) return c.month;
    if constexpr (K == day_of_month) return c.day;
    if constexpr (K == day_of_year) return static_cast<double>(t.days - days_from_civil(c.year, 1, 1) + 1);
    return nan;
}

// The same component read from a calendar; used where the wall-clock arithmetic does not reach.
double from_calendar(icu::GregorianCalendar& cal, int kind, double x) {
    UErrorCode st = U_ZERO_ERROR;
    cal.clear();
    cal.setTime(x, st);
    auto get = [&](UCalendarDateFields f) { return cal.get(f, st); };
    double v = nan;
    switch (kind) {
        case year_iso: {
            const int era = get(UCAL_ERA), y = get(UCAL_YEAR);
            v = era != 0 ? y : 1 - y;
            break;
        }
        case year_gregorian: v = get(UCAL_YEAR); break;
        case quarter_of_year: v = get(UCAL_MONTH) / 3 + 1; break;
        case month_of_year: v = get(UCAL_MONTH) + 1; break;
        case week_of_year: {
            v = get(UCAL_WEEK_OF_YEAR);
            // A late-December day that the calendar counts in week 1 follows its previous week.
            if (v == 1 && get(UCAL_DATE) > 7) {
                cal.add(UCAL_DATE, -7, st);
                v = get(UCAL_WEEK_OF_YEAR) + 1;
            }
            break;
        }
        case week_of_month: v = get(UCAL_WEEK_OF_MONTH); break;
        case day_of_month: v = get(UCAL_DATE); break;
        case day_of_week: v = get(UCAL_DAY_OF_WEEK); break;
        case day_of_year: v = get(UCAL_DAY_OF_YEAR); break;
        case hour_of_day: v = get(UCAL_HOUR_OF_DAY); break;
        case minute_of_hour: v = get(UCAL_MINUTE); break;
        case second_of_minute: v = get(UCAL_SECOND) + get(UCAL_MILLISECOND) / 1000.0; break;
        case second_of_day:
            v = get(UCAL_HOUR_OF_DAY) * 3600.0 + get(UCAL_MINUTE) * 60.0 + get(UCAL_SECOND) +
                get(UCAL_MILLISECOND) / 1000.0;
            break;
        default: break;
    }
    return U_FAILURE(st) ? nan : v;
}

template <int K>
constexpr double infinite_component(double x) {
    return K == year_iso || K == year_gregorian ? x : nan;
}

// Up to three components (K1, K2 negative: none) of one element.
template <int K0, int K1, int K2>
void one_element(const zone_clock& clock, lazy_calendar& cal, double x, double* const o[3], long i) {
    constexpr bool wall = from_wall_clock(K0) && from_wall_clock(K1) && from_wall_clock(K2);
    constexpr bool date = needs_date(K0) || needs_date(K1) || needs_date(K2);
    constexpr bool time_of_day = needs_time(K0) || needs_time(K1) || needs_time(K2);
    double v0 = nan, v1 = nan, v2 = nan;
    if (x != x) {
    } else if (std::isinf(x)) {
        // An infinite datetime has an infinite year and no other component.
        v0 = infinite_component<K0>(x);
        v1 = infinite_component<K1>(x);
        v2 = infinite_component<K2>(x);
    } else if (wall && zone_clock::in_range(x)) {
        // Date components need the local day alone.
        const local_time t = time_of_day ? clock.local(x) : local_time{clock.local_day(x), 0};
        civil_date c{};
        if constexpr (date) c = civil_from_days(t.days);
        v0 = from_local<K0>(t, c);
        if constexpr (K1 >= 0) v1 = from_local<K1>(t, c);
        if constexpr (K2 >= 0) v2 = from_local<K2>(t, c);
    } else {
        v0 = from_calendar(*cal, K0, x);
        if constexpr (K1 >= 0) v1 = from_calendar(*cal, K1, x);
        if constexpr (K2 >= 0) v2 = from_calendar(*cal, K2, x);
    }
    o[0][i] = v0;
    if constexpr (K1 >= 0) o[1][i] = v1;
    if constexpr (K2 >= 0) o[2][i] = v2;
}

// Up to three components of the elements first..last-1 in one pass. Times of day go in blocks:
// while a block's instants stay in the offset interval of its first element, the whole block is
// read at that offset in one vector loop (its NaT then set to NaN); a block that leaves it (or
// holds infinities or far instants) is redone element by element, with the same results where
// both apply.
template <int K0, int K1 = -1, int K2 = -1>
void fill_components(const zone_clock& clock, lazy_calendar& cal, const double* in, double* const o[3], long first,
                     long last) {
    constexpr bool clock_only = needs_time(K0) && (K1 < 0 || needs_time(K1)) && (K2 < 0 || needs_time(K2));
    if constexpr (!clock_only) {
        for (long i = first; i < last; ++i) one_element<K0, K1, K2>(clock, cal, in[i], o, i);
    } else {
        constexpr long block = 256;
        double* __restrict o0 = o[0];
        double* __restrict o1 = o[1];
        double* __restrict o2 = o[2];
        for (long j0 = first; j0 < last; j0 += block) {
            const long j1 = std::min(last, j0 + block);
            if (zone_clock::in_range(in[j0])) clock.total_offset(in[j0]);  // makes its interval current
            const zone_clock::interval at = clock.utc_interval();
            const double offset = at.total;
            double lo = HUGE_VAL, hi = -HUGE_VAL, far = 0, nat = 0;
#pragma omp simd reduction(min : lo) reduction(max : hi, far, nat)
            for (long j = j0; j < j1; ++j) {
                const double x = in[j], ms = ms_of_day_at(x, offset);
                o0[j] = from_ms_of_day<K0>(ms);
                if constexpr (K1 >= 0) o1[j] = from_ms_of_day<K1>(ms);
                if constexpr (K2 >= 0) o2[j] = from_ms_of_day<K2>(ms);
                const double beyond = std::fabs(x) >= local_range_ms ? 1.0 : 0.0, missing = x != x ? 1.0 : 0.0;
                lo = x < lo ? x : lo;
                hi = x > hi ? x : hi;
                far = beyond > far ? beyond : far;
                nat = missing > nat ? missing : nat;
            }
            if (far == 0 && lo >= at.lo && hi < at.hi) {
                for (long j = j0; nat != 0 && j < j1; ++j)
                    if (in[j] != in[j]) one_element<K0, K1, K2>(clock, cal, in[j], o, j);
                continue;
            }
            for (long j = j0; j < j1; ++j) one_element<K0, K1, K2>(clock, cal, in[j], o, j);
        }
    }
}

using fill_fn = void (*)(const zone_clock&, lazy_calendar&, const double*, double* const[3], long, long);

template <std::size_t... K>
constexpr auto make_fills(std::index_sequence<K...>) {
    return std::array<fill_fn, sizeof...(K)>{fill_components<static_cast<int>(K)>...};
}
constexpr auto fills = make_fills(std::make_index_sequence<component_kind_count>());

// The fill over every element of dt, in parallel above the threshold: each thread has its own
// clock and calendar, and every element is read on its own, so the results do not depend on
// the split.
void fill_all(const datetime& dt, const matrix<double>& ms, fill_fn fill, double* const o[3]) {
    const long n = ms.size();
    if (n == 0) return;
    check_calendar_range(ms);
    const zone_clock clock(display_zone(dt), ms.data(), n);
    engine::run_items(n, calendar_parallel_threshold, [&](long first, long last) {
        const zone_clock own = clock;
        lazy_calendar cal(display_zone(dt));
        fill(own, cal, ms.data(), o, first, last);
    });
}

// Name results of month and day: codes after the numeric kinds.
enum name_kind { month_names = component_kind_count, month_short_names, weekday_names, weekday_short_names };

std::shared_ptr<za_obj> component_names(const za_obj& value, int kind) {
    const bool months = kind == month_names || kind == month_short_names;
    const bool shorter = kind == month_short_names || kind == weekday_short_names;
    const char* failure = months ? "获取月份名称失败。" : "获取星期名称失败。";
    const auto numbers = datetime_components(value, months ? month_of_year : day_of_week);
    const matrix<double>& num = numbers->payload<matrix<double>>();
    auto cells = new cell_array(num.dim_vec());
    auto result = std::make_shared<za_obj>(ZA_CELL, cells);
    UErrorCode st = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale::getDefault(), st);
    if (U_FAILURE(st)) msg::arg_error(failure);
    int32_t count = 0;
    const icu::UnicodeString* names = months ? (shorter ? symbols.getShortMonths(count) : symbols.getMonths(count))
                                             : (shorter ? symbols.getShortWeekdays(count) : symbols.getWeekdays(count));
    if (!names || count != (months ? 12 : 8)) msg::arg_error(failure);
    for (long i = 0; i < num.size(); ++i) {
        const double v = num[i];
        std::string text;
        if (v == v) names[static_cast<int>(v) - (months ? 1 : 0)].toUTF8String(text);
        cells->data()[i] = std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
    }
    return result;
}

struct accessor {
    std::size_t max_in;
    std::vector<std::string> words;
    std::vector<int> kinds;  // by word; the first is the default
    const char* kind_message;
};

void run_accessor(const accessor& a, value_inputs& in, value_outputs& out) {
    check_counts(in, out, 1, a.max_in, 1);
    if (in[0]->type() != ZA_DATETIME) msg::arg_error("仅支持输入 datetime 类型的参数。");
    int kind = a.kinds[0];
    if (in.size() == 2) {
        std::string text;
        try {
            text = in[1]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error(a.kind_message);
        }
        unsigned long index = 0;
        if (!strings_input_match_prefix(text, a.words, index, false)) msg::arg_error(a.kind_message);
        kind = a.kinds[index];
    }
    out[0] = kind < component_kind_count ? datetime_components(*in[0], static_cast<component_kind>(kind))
                                         : component_names(*in[0], kind);
}

const accessor year_accessor{2, {"iso", "gregorian"}, {year_iso, year_gregorian}, "年份类型必须是 'iso' 或 'gregorian'。"};
const accessor quarter_accessor{1, {}, {quarter_of_year}, nullptr};
const accessor week_accessor{2,
                             {"weekofyear", "weekofmonth"},
                             {week_of_year, week_of_month},
                             "星期类型必须是 'weekofmonth' 或 'weekofyear'。"};
const accessor hour_accessor{1, {}, {hour_of_day}, nullptr};
const accessor minute_accessor{1, {}, {minute_of_hour}, nullptr};
const accessor second_accessor{2,
                               {"secondofminute", "secondofday"},
                               {second_of_minute, second_of_day},
                               "秒数类型必须是 'secondofminute' 或 'secondofday'。"};
const accessor month_accessor{2,
                              {"monthofyear", "name", "shortname"},
                              {month_of_year, month_names, month_short_names},
                              "月份类型必须是 'monthofyear'、'name' 或 'shortname'。"};
const accessor day_accessor{2,
                            {"dayofmonth", "dayofweek", "dayofyear", "name", "shortname"},
                            {day_of_month, day_of_week, day_of_year, weekday_names, weekday_short_names},
                            "日期的类型必须是 'dayofmonth'、'dayofweek'、'dayofyear'、'name' 或 'shortname'。"};

// Hours, minutes and seconds of durations; every part carries the sign.
void duration_hms(const duration& d, value_outputs& out) {
    const matrix<double> ms = d.data().contiguous();
    const long n = ms.size();
    std::shared_ptr<za_obj> parts[3];
    double* p[3] = {};
    for (std::size_t k = 0; k < out.size(); ++k) {
        parts[k] = new_doubles(d.dim_vec());
        p[k] = parts[k]->payload<matrix<double>>().data();
    }
    for (long i = 0; i < n; ++i) {
        const double q = ms[i];
        double h = std::trunc(q / 3600000), m = nan, s = nan;
        if (std::isfinite(q)) {
            const double r = q - h * 3600000;
            m = std::trunc(r / 60000);
            s = (r - m * 60000) / 1000;
        }
        p[0][i] = h;
        if (p[1]) p[1][i] = m;
        if (p[2]) p[2][i] = s;
    }
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = parts[k];
}

// The first out.size() of three components in one pass: fill[k] makes the first k + 1.
void datetime_parts(const za_obj& value, const std::array<fill_fn, 3>& fill, value_outputs& out) {
    const datetime& dt = value.payload<datetime>();
    const matrix<double> ms = dt.data().contiguous();
    double* o[3] = {};
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = new_doubles(dt.dim_vec());
        o[k] = out[k]->payload<matrix<double>>().data();
    }
    fill_all(dt, ms, fill[out.size() - 1], o);
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

std::shared_ptr<za_obj> dtt::datetime_components(const za_obj& value, component_kind kind) {
    const datetime& dt = value.payload<datetime>();
    auto result = new_doubles(dt.dim_vec());
    const matrix<double> ms = dt.data().contiguous();
    double* const o[3] = {result->payload<matrix<double>>().data(), nullptr, nullptr};
    fill_all(dt, ms, fills[kind], o);
    return result;
}

void builtin_year(dtt_inputs& in, dtt_outputs& out) { run_accessor(year_accessor, in, out); }
void builtin_quarter(dtt_inputs& in, dtt_outputs& out) { run_accessor(quarter_accessor, in, out); }
void builtin_month(dtt_inputs& in, dtt_outputs& out) { run_accessor(month_accessor, in, out); }
void builtin_week(dtt_inputs& in, dtt_outputs& out) { run_accessor(week_accessor, in, out); }
void builtin_day(dtt_inputs& in, dtt_outputs& out) { run_accessor(day_accessor, in, out); }
void builtin_hour(dtt_inputs& in, dtt_outputs& out) { run_accessor(hour_accessor, in, out); }
void builtin_minute(dtt_inputs& in, dtt_outputs& out) { run_accessor(minute_accessor, in, out); }
void builtin_second(dtt_inputs& in, dtt_outputs& out) { run_accessor(second_accessor, in, out); }

void builtin_ymd(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 1, 1, 3);
    if (in[0]->type() != ZA_DATETIME) msg::arg_error("仅支持输入 datetime 类型的参数。");
    datetime_parts(*in[0],
                   {fill_components<year_iso>, fill_components<year_iso, month_of_year>,
                    fill_components<year_iso, month_of_year, day_of_month>},
                   out);
}

void builtin_hms(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 1, 1, 3);
    switch (in[0]->type()) {
        case ZA_DATETIME:
            datetime_parts(*in[0],
                           {fill_components<hour_of_day>, fill_components<hour_of_day, minute_of_hour>,
                            fill_components<hour_of_day, minute_of_hour, second_of_minute>},
                           out);
            return;
        case ZA_DURATION: duration_hms(in[0]->payload<duration>(), out); return;
        default: msg::arg_error("输入类型不正确。");
    }
}

}  // namespace zelv::internal
