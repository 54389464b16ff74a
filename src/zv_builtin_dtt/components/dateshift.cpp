// dateshift: datetimes moved to unit boundaries or to days of the week, in their own zone.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_math/elementwise_engine_impl.hpp>

#include "components.hpp"
#include "zone_clock.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

enum shift_kind { shift_start, shift_end, shift_day_of_week };
enum unit { years, quarters, months, weeks, days, hours, minutes, seconds };
constexpr int any_weekday = 14, any_weekend = 15;

const char* const rule_message =
    "RULE 必须为整数值、整数值数组，或者为以下值之一: 'next'、'previous'、'current' 或 'nearest'。";
const char* const day_message = "星期几必须为 1 到 7 之间的数字、'weekday'、'weekend' 或星期名称。";

// Calendar fields of an instant as the shift needs them; month counts from 0.
struct fields {
    std::int64_t year;
    int month, date, hour, minute, second, millisecond, day_of_week;
    std::int64_t local_day;  // days since 1970-01-01 on the wall clock (wall-clock arithmetic only)
};

// The calendar operations of the shift, on wall-clock arithmetic (no ICU call per element).
struct wall_calendar {
    const zone_clock& clock;

    bool read(double x, fields& f) const {
        const local_time lt = clock.local(x);
        const civil_date c = civil_from_days(lt.days);
        const int ms = lt.ms_of_day;
        f = {c.year, c.month - 1, c.day, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000,
             weekday_number(lt.days), lt.days};
        return true;
    }
    // The wall-clock time of day alone (the units below a day need no date).
    bool read_clock(double x, fields& f) const {
        const local_time lt = clock.local(x);
        const int ms = lt.ms_of_day;
        f.hour = ms / 3600000;
        f.minute = ms / 60000 % 60;
        f.second = ms / 1000 % 60;
        f.local_day = lt.days;
        return true;
    }
    // A time on the element's day moved by whole days; out-of-range times carry over.
    double compose_on_day(const fields& f, std::int64_t day_shift, std::int64_t h, std::int64_t mi, std::int64_t s) const {
        const double wall = static_cast<double>(f.local_day + day_shift) * ms_per_day +
                            static_cast<double>(((h * 60 + mi) * 60 + s) * 1000);
        return clock.utc_of_wall(wall);
    }
    // Fields to an instant, out-of-range fields carrying over.
    double compose(std::int64_t y, std::int64_t month, std::int64_t date, std::int64_t h, std::int64_t mi,
                   std::int64_t s, std::int64_t ms) const {
        const double wall = static_cast<double>(days_from_civil(y, month + 1, date)) * ms_per_day +
                            static_cast<double>(((h * 60 + mi) * 60 + s) * 1000 + ms);
        return clock.utc_of_wall(wall);
    }
    // Whole days added the way a calendar adds them: the wall-clock time is kept where it exists.
    double add_days(double t, std::int64_t k) const {
        const std::int32_t before = clock.total_offset(t);
        const int wall = clock.local(t).ms_of_day;
        const double moved = t + static_cast<double>(k) * ms_per_day;
        if (clock.local(moved).ms_of_day == wall) return moved;
        const std::int32_t after = clock.total_offset(moved);
        if (after == before) return moved;
        std::int32_t adjust = before - after;
        adjust = adjust >= 0 ? adjust % 86400000 : -(-adjust % 86400000);
        const double adjusted = moved + adjust;
        if (clock.local(adjusted).ms_of_day != wall && adjust < 0) return moved;
        return adjusted;
    }
    double add_months(double t, std::int64_t k) const {
        fields f{};
        read(t, f);
        const std::int64_t m = f.month + k;
        const std::int64_t y = f.year + (m >= 0 ? m / 12 : -((11 - m) / 12));
        const int mm = static_cast<int>(m - 12 * (y - f.year));
        const int date = std::min(f.date, days_in_month(y, mm + 1));
        return compose(y, mm, date, f.hour, f.minute, f.second, f.millisecond);
    }
    double set_date(double x, std::int64_t date) const {
        fields f{};
        read(x, f);
        return compose(f.year, f.month, date, f.hour, f.minute, f.second, f.millisecond);
    }
};

// The same operations on an ICU calendar, for instants beyond the arithmetic's range.
struct icu_calendar {
    icu::GregorianCalendar& cal;

    bool read(double x, fields& f) const {
        UErrorCode st = U_ZERO_ERROR;
        cal.setTime(x, st);
        const int era = cal.get(UCAL_ERA, st), y = cal.get(UCAL_YEAR, st);
        f = {era != 0 ? y : 1 - y,           cal.get(UCAL_MONTH, st),  cal.get(UCAL_DATE, st),
             cal.get(UCAL_HOUR_OF_DAY, st),  cal.get(UCAL_MINUTE, st), cal.get(UCAL_SECOND, st),
             cal.get(UCAL_MILLISECOND, st), cal.get(UCAL_DAY_OF_WEEK, st), 0};
        return U_SUCCESS(st);
    }
    bool read_clock(double x, fields& f) const { return read(x, f); }
    double compose_on_day(const fields& f, std::int64_t day_shift, std::int64_t h, std::int64_t mi, std::int64_t s) const {
        return compose(f.year, f.month, f.date + day_shift, h, mi, s, 0);
    }
    double time(UErrorCode st) const {
        const double t = cal.getTime(st);
        return U_FAILURE(st) ? nan : t;
    }
    double compose(std::int64_t y, std::int64_t month, std::int64_t date, std::int64_t h, std::int64_t mi,
                   std::int64_t s, std::int64_t ms) const {
        cal.clear();
        cal.set(static_cast<int32_t>(y), static_cast<int32_t>(month), static_cast<int32_t>(date),
                static_cast<int32_t>(h), static_cast<int32_t>(mi), static_cast<int32_t>(s));
        cal.set(UCAL_MILLISECOND, static_cast<int32_t>(ms));
        return time(U_ZERO_ERROR);
    }
    double add(double t, UCalendarDateFields field, std::int64_t k) const {
        UErrorCode st = U_ZERO_ERROR;
        cal.setTime(t, st);
        cal.add(field, static_cast<int32_t>(k), st);
        return time(st);
    }
    double add_days(double t, std::int64_t k) const { return add(t, UCAL_DATE, k); }
    double add_months(double t, std::int64_t k) const { return add(t, UCAL_MONTH, k); }
    double set_date(double x, std::int64_t date) const {
        UErrorCode st = U_ZERO_ERROR;
        cal.setTime(x, st);
        cal.set(UCAL_DATE, static_cast<int32_t>(date));
        return time(st);
    }
};

// Start of the unit holding x, moved by n units; milliseconds are dropped.
template <class Cal>
double unit_start(const Cal& cal, double x, int u, std::int64_t n) {
    fields f{};
    if (!(u >= days ? cal.read_clock(x, f) : cal.read(x, f))) return nan;
    switch (u) {
        case years: return cal.compose(f.year + n, 0, 1, 0, 0, 0, 0);
        case quarters: return cal.add_months(cal.compose(f.year, 3 * (f.month / 3), 1, 0, 0, 0, 0), 3 * n);
        case months: return cal.compose(f.year, f.month + n, 1, 0, 0, 0, 0);
        case weeks: {
            // Weeks start on Sunday whatever the locale.
            const double midnight = cal.compose(f.year, f.month, f.date, 0, 0, 0, 0);
            fields m{};
            if (!cal.read(midnight, m)) return nan;
            return cal.add_days(cal.add_days(midnight, 1 - m.day_of_week), 7 * n);
        }
        case days: return cal.compose_on_day(f, n, 0, 0, 0);
        case hours: return cal.compose_on_day(f, 0, f.hour + n, 0, 0);
        case minutes: return cal.compose_on_day(f, 0, f.hour, f.minute + n, 0);
        case seconds: return cal.compose_on_day(f, 0, f.hour, f.minute, f.second + n);
        default: msg::arg_error("dateshift 计算出现错误");
    }
}

struct shift_request {
    int kind = shift_start;
    int unit_or_day = 0;  // unit code, or day selector 0..15
    bool nearest = false;
};

template <class Cal>
double shift_to_boundary(const Cal& cal, const shift_request& r, double x, std::int64_t n) {
    const int u = r.unit_or_day;
    const double last_day = (r.kind == shift_end && u <= weeks) ? ms_per_day : 0;
    if (r.nearest) {
        const double a = unit_start(cal, x, u, 0) - last_day, b = unit_start(cal, x, u, 1) - last_day;
        return b - x < x - a ? b : a;
    }
    if (r.kind == shift_start) return unit_start(cal, x, u, n);
    return unit_start(cal, x, u, n + 1) - last_day;
}

std::int64_t day_offset(const shift_request& r, const fields& f, std::int64_t n) {
    static const int weekend_base[] = {1, 2, 2, 2, 2, 2, 0};
    static const int weekday_base[] = {0, 0, 1, 2, 3, 4, 5};
    static const int nearest_weekend[] = {0, -1, -2, -3, 2, 1, 0};
    static const int nearest_weekday[] = {1, 0, 0, 0, 0, 0, -1};
    const int dow = f.day_of_week, sel = r.unit_or_day;
    if (sel < any_weekday) {
        const std::int64_t d2 = (sel % 7) + 1 - dow, d = (d2 % 7 + 7) % 7;
        if (r.nearest) return d <= 3 ? d : d - 7;
        if (n == 0) return d2;
        if (n > 0) return d + 7 * (n - 1);
        const std::int64_t b = d2 < 0 ? d2 : (d2 > 0 ? d2 - 7 : 0);
        return b + 7 * (n + 1);
    }
    const bool weekend = sel == any_weekend;
    if (r.nearest) {
        if (weekend) return nearest_weekend[dow - 1] + (dow == 4 && f.hour >= 12 ? 6 : 0);
        return nearest_weekday[dow - 1];
    }
    const std::int64_t s = n >= 1 ? 1 : -1, e = n >= 1 ? dow : 8 - dow, k = std::llabs(n) - 1;
    if (weekend) {
        const std::int64_t y = k + weekend_base[e - 1];
        return s * (7 * (y / 2) + y % 2 - e % 7);
    }
    const std::int64_t w = k + weekday_base[e - 1];
    return s * (7 * (w / 5) + w % 5 - e + 2);
}

template <class Cal>
double shift_one(const Cal& cal, const shift_request& r, double x, std::int64_t n) {
    if (r.kind != shift_day_of_week) return shift_to_boundary(cal, r, x, n);
    fields f{};
    if (!cal.read(x, f)) return nan;
    return cal.set_date(x, f.date + day_offset(r, f, n));
}

// Starts of days, hours, minutes and seconds straight from the wall clock: the common shifts,
// without a calendar step per element.
template <int U>
inline double clock_unit_start(const zone_clock& clock, double x, std::int64_t n) {
    const local_time lt = clock.local(x);
    const double day = static_cast<double>(lt.days) * ms_per_day;
    const std::int64_t ms = lt.ms_of_day;
    if constexpr (U == days) return clock.utc_of_wall(static_cast<double>(lt.days + n) * ms_per_day);
    if constexpr (U == hours) return clock.utc_of_wall(day + static_cast<double>((ms / 3600000 + n) * 3600000));
    if constexpr (U == minutes) return clock.utc_of_wall(day + static_cast<double>((ms / 60000 + n) * 60000));
    return clock.utc_of_wall(day + static_cast<double>((ms / 1000 + n) * 1000));
}

struct shift_rule;

bool is_text_argument(const za_obj& v) { return v.type() == ZA_CHAR || v.type() == ZA_STRING; }

// Text of a word argument; a value that is no text, or no single text, gives message.
std::string word_text(const za_obj& v, const char* message) {
    if (!is_text_argument(v)) msg::arg_error(message);
    try {
        return v.as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error(message);
    }
}

unsigned long match_word(const za_obj& v, const std::vector<std::string>& words, const char* message) {
    unsigned long index = 0;
    if (!strings_input_match_prefix(word_text(v, message), words, index, false)) msg::arg_error(message);
    return index;
}

const std::vector<std::string>& day_name_list() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        UErrorCode st = U_ZERO_ERROR;
        icu::DateFormatSymbols symbols(icu::Locale::getDefault(), st);
        int32_t n_short = 0, n_full = 0;
        const icu::UnicodeString* shorter = U_SUCCESS(st) ? symbols.getShortWeekdays(n_short) : nullptr;
        const icu::UnicodeString* full = U_SUCCESS(st) ? symbols.getWeekdays(n_full) : nullptr;
        for (const auto& [names_of, count] : {std::pair{shorter, n_short}, std::pair{full, n_full}})
            for (int k = 1; k <= 7; ++k) {
                std::string text;
                if (names_of && k < count) names_of[k].toUTF8String(text);
                for (char& c : text)
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                list.push_back(text);
            }
        list.push_back("weekday");
        list.push_back("weekend");
        return list;
    }();
    return names;
}

int day_selector(const za_obj& v) {
    if (is_real_numeric(v.type())) {
        long d = 0;
        try {
            d = v.as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error(day_message);
        }
        if (d < 1 || d > 7) msg::arg_error(day_message);
        return static_cast<int>(d - 1);
    }
    return static_cast<int>(match_word(v, day_name_list(), day_message));
}

struct shift_rule {
    bool counted = false;  // a numeric rule array
    std::int64_t n = 0;
    matrix<int> counts;
};

shift_rule read_rule(const za_obj& v, const datetime& t, shift_request& r) {
    static const std::vector<std::string> words = {"current", "next", "previous", "nearest"};
    shift_rule rule;
    if (is_text_argument(v)) {
        const unsigned long k = match_word(v, words, rule_message);
        if (k == 3)
            r.nearest = true;
        else
            rule.n = k == 0 ? 0 : (k == 1 ? 1 : -1);
        return rule;
    }
    if (!is_real_numeric(v.type())) msg::arg_error(rule_message);
    za_obj ints;
    try {
        ints = v.as_int_mat();
    } catch (const std::invalid_argument&) {
        msg::arg_error(rule_message);
    }
    rule.counted = true;
    rule.counts = ints.payload<matrix<int>>().contiguous();
    if (rule.counts.size() != 1 && !t.is_scalar() && rule.counts.dim_vec() != t.dim_vec())
        msg::arg_error("T 和 RULE 必须具有相同的大小，或者二者中任意一项都可以为标量。");
    return rule;
}

// Starts of local days, one offset for all: NaT and infinities come through unchanged.
// Returns the greatest magnitude among the finite instants (those at or beyond the arithmetic's
// range are for the caller to redo); floor_near serves every instant below that range (its
// quotient is far below 2^51).
double fixed_day_starts(const double* __restrict in, double* __restrict o, long first, long last, double off,
                        double moved) {
    double far = 0;
#pragma omp simd reduction(max : far)
    for (long j = first; j < last; ++j) {
        const double x = in[j], a = std::fabs(x) < HUGE_VAL ? std::fabs(x) : 0;
        o[j] = floor_near((x + off) / ms_per_day) * ms_per_day + (moved - off);
        far = a > far ? a : far;
    }
    return far;
}

// Starts of local days of a block at the offsets of one instant's and one wall-clock interval;
// lo and hi come back as the least and greatest instants (NaT left aside).
void block_day_starts(const double* __restrict in, double* __restrict o, long first, long last,
                      const zone_clock::interval& at, const zone_clock::interval& on, double moved, double& lo,
                      double& hi) {
    double l = lo, h = hi;
#pragma omp simd reduction(min : l) reduction(max : h)
    for (long j = first; j < last; ++j) {
        const double x = in[j];
        o[j] = floor_near((x + at.total) / ms_per_day) * ms_per_day + moved - on.total;
        l = x < l ? x : l;
        h = x > h ? x : h;
    }
    lo = l;
    hi = h;
}

// One shift over the elements first..last-1 of the result.
struct shift_job {
    const shift_request& r;
    const shift_rule& rule;
    std::int64_t n;  // the rule's count where it is no array
    const double* in;
    double* o;
    long step;  // 0: one instant against a rule array
};

void shift_range(const shift_job& job, const zone_clock& clock, lazy_calendar& cal, long first, long last) {
    const shift_request& r = job.r;
    const shift_rule& rule = job.rule;
    const std::int64_t n = job.n;
    const double* ms = job.in;
    double* o = job.o;
    const bool rule_wide = rule.counted && rule.counts.size() > 1;
    const wall_calendar fast{clock};
    auto slow = [&](double x, std::int64_t k) { return shift_one(icu_calendar{*cal}, r, x, k); };
    const bool by_clock = r.kind != shift_day_of_week && !r.nearest && r.unit_or_day >= days;
    // The end of a unit below a day is the start of the next one.
    const std::int64_t past = r.kind == shift_end ? 1 : 0;
    // Every element through op, or through the calendar beyond the arithmetic's reach.
    auto each = [&](auto op) {
        for (long j = first; j < last; ++j) {
            const double x = ms[j * job.step];
            const std::int64_t nj = rule.counted ? rule.counts[rule_wide ? j : 0] : n;
            if (!std::isfinite(x))
                o[j] = x;
            else if (!zone_clock::in_range(x) || std::llabs(nj) >= 1000000)
                o[j] = slow(x, nj);
            else
                o[j] = op(x, nj);
        }
    };
    if (by_clock && r.unit_or_day == days && !rule.counted && job.step == 1) {
        // Whole days in blocks: while a block's instants and midnights stay in the offset
        // intervals of its first element, one offset each serves the block (and the loop has no
        // branch); a block that leaves them is done element by element.
        const double moved = static_cast<double>(n + past) * ms_per_day;
        if (clock.fixed()) {
            // Instants beyond the arithmetic's range are redone on the calendar.
            const double far = fixed_day_starts(ms, o, first, last, clock.total_offset(0), moved);
            for (long j = first; far >= local_range_ms && j < last; ++j)
                if (std::fabs(ms[j]) >= local_range_ms && std::isfinite(ms[j])) o[j] = slow(ms[j], n);
            return;
        }
        auto one = [&](double x, std::int64_t k) { return clock_unit_start<days>(clock, x, k + past); };
        constexpr long block = 256;
        for (long j0 = first; j0 < last; j0 += block) {
            const long j1 = std::min(last, j0 + block);
            if (zone_clock::in_range(ms[j0])) one(ms[j0], n);  // makes its intervals current
            const zone_clock::interval at = clock.utc_interval(), on = clock.wall_interval();
            // The block holds when its least and greatest instants (NaT left aside) and their
            // midnights, which the day rounding keeps in order, stay in the intervals.
            double lo = at.hi, hi = at.lo;
            block_day_starts(ms, o, j0, j1, at, on, moved, lo, hi);
            const auto wall_of = [&](double x) { return std::floor((x + at.total) / ms_per_day) * ms_per_day + moved; };
            if (lo <= hi && lo >= at.lo && hi < at.hi && std::fabs(lo) < local_range_ms && std::fabs(hi) < local_range_ms &&
                wall_of(lo) >= on.lo && wall_of(hi) < on.hi)
                continue;
            for (long j = j0; j < j1; ++j) {
                const double x = ms[j];
                if (!std::isfinite(x))
                    o[j] = x;
                else if (!zone_clock::in_range(x))
                    o[j] = slow(x, n);
                else
                    o[j] = one(x, n);
            }
        }
        return;
    }
    switch (by_clock ? r.unit_or_day : -1) {
        case days: each([&](double x, std::int64_t k) { return clock_unit_start<days>(clock, x, k + past); }); break;
        case hours: each([&](double x, std::int64_t k) { return clock_unit_start<hours>(clock, x, k + past); }); break;
        case minutes:
            each([&](double x, std::int64_t k) { return clock_unit_start<minutes>(clock, x, k + past); });
            break;
        case seconds:
            each([&](double x, std::int64_t k) { return clock_unit_start<seconds>(clock, x, k + past); });
            break;
        default: each([&](double x, std::int64_t k) { return shift_one(fast, r, x, k); }); break;
    }
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

void builtin_dateshift(dtt_inputs& in, dtt_outputs& out) {
    static const std::vector<std::string> kind_words = {"start", "end", "dayofweek"};
    static const std::vector<std::string> unit_words = {"years", "quarters", "months",  "weeks",
                                                        "days",  "hours",    "minutes", "seconds"};
    check_counts(in, out, 3, 4, 1);
    if (in[0]->type() != ZA_DATETIME) msg::arg_error("第一个参数必须是日期时间数组。");
    const datetime& t = in[0]->payload<datetime>();
    shift_request r;
    bool has_rule = in.size() == 4;
    const shift_rule rule = has_rule ? read_rule(*in[3], t, r) : shift_rule{};
    const char* kind_message = "第二个输入必须为 'start'、'end' 或 'dayofweek'。";
    try {
        r.kind = static_cast<int>(match_word(*in[1], kind_words, kind_message));
    } catch (const std::invalid_argument&) {
        msg::arg_error(kind_message);
    }
    if (r.kind == shift_day_of_week) {
        r.unit_or_day = day_selector(*in[2]);
        if (r.unit_or_day >= any_weekday) {
            bool zero = has_rule && !rule.counted && !r.nearest && rule.n == 0;
            if (zero) msg::arg_error("当使用 'weekday' 或 'weekend' 进行移位时，不支持 'current'。");
            for (long k = 0; rule.counted && k < rule.counts.size(); ++k)
                if (rule.counts[k] == 0)
                    msg::arg_error("当使用 'weekday' 或 'weekend' 进行移位时，不支持数值 RULE 为 0。");
        }
    } else {
        r.unit_or_day = static_cast<int>(match_word(
            *in[2], unit_words, "UNIT 必须为 'second'、'minute'、'hour'、'day'、'week'、'month'、'quarter' 或 'year'。"));
    }
    // Without a rule a day of the week means the next one.
    const std::int64_t n = (!has_rule && r.kind == shift_day_of_week) ? 1 : rule.n;

    auto result = new_datetimes_like(t, t.dim_vec());
    datetime& d = result->payload<datetime>();
    if (t.is_empty()) {
        out[0] = result;
        return;
    }
    if (rule.counted && rule.counts.size() == 0) {
        d.resize(rule.counts.dim_vec());
        out[0] = result;
        return;
    }
    const bool rule_wide = rule.counted && rule.counts.size() > 1;
    if (rule_wide && t.is_scalar()) d.resize(rule.counts.dim_vec());
    const matrix<double> ms = t.data().contiguous();
    // Boundaries lie within about a year of the element for the usual rules; farther ones ask the zone.
    const zone_clock clock(display_zone(t), ms.data(), ms.size(), 400 * ms_per_day);
    const shift_job job{r, rule, n, ms.data(), d.data().data(), t.is_scalar() ? 0 : 1};
    // Each element is shifted on its own: the results do not depend on the split.
    engine::run_items(d.data().size(), calendar_parallel_threshold, [&](long first, long last) {
        const zone_clock own = clock;
        lazy_calendar cal(display_zone(t));
        shift_range(job, own, cal, first, last);
    });
    out[0] = result;
}

}  // namespace zelv::internal
