// weekday, weeknum, lweekdate and nweekdate: days of the week and dates chosen by them.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "calendar/calendar.hpp"
#include "civil.hpp"
#include "legacy_text.hpp"
#include "real_types.hpp"
#include "serial_dates.hpp"

namespace zelv::internal {

namespace {

using civil::nan;

// Day number of a whole serial day t (1 is a Saturday): exact integer steps where t is exact.
inline double weekday_of_serial(double t) {
    // Whole doubles below 9e15 in size convert to int64 exactly, as that bound lies just under
    // 2^53; larger values, infinities and NaN take the floating-point formula instead of the cast.
    if (t > -9e15 && t < 9e15) {
        // Subtracting 2 makes Sunday remainder 0, and the floored division keeps the remainder in
        // 0 to 6 for negative values too. Serial 737791 gives a = 737789, remainder 3 and result
        // 4, a Wednesday; serial 1 gives a = -1, remainder 6 and result 7.
        const std::int64_t a = static_cast<std::int64_t>(t) - 2;
        return static_cast<double>(a - civil::floor_div<7>(a) * 7) + 1;
    }
    return (t - 2) - 7 * std::floor((t - 2) / 7) + 1;
}

// The day names of day numbers, one blank-filled row each.
void weekday_names(const std::vector<double>& numbers, bool abbreviated, bool english, std::shared_ptr<za_obj>& out) {
    // ICU's weekday arrays start with an unused entry at index 0 and hold Sunday at index 1, so
    // the day numbers from the callers index them directly without an offset.
    UErrorCode st = U_ZERO_ERROR;
    const icu::Locale locale = english ? icu::Locale("en_US") : icu::Locale("local");
    icu::DateFormatSymbols symbols(locale, st);
    int32_t count = 0;
    const icu::UnicodeString* names = abbreviated ? symbols.getShortWeekdays(count) : symbols.getWeekdays(count);
    std::vector<std::string> texts;
    size_t longest = 0;
    for (double d : numbers) {
        std::string s;
        const int k = static_cast<int>(d);
        if (k >= 1 && k < count) names[k].toUTF8String(s);
        // The width is counted in UTF-8 bytes, not characters, because the output matrix stores
        // one byte per element.
        longest = std::max(longest, s.size());
        texts.push_back(std::move(s));
    }
    const long n = static_cast<long>(texts.size());
    // No numbers give a 0x0 char matrix. Otherwise the width is that of the longest name: "Monday"
    // and "Wednesday" make a 2x9 matrix, with three trailing blanks in the first row.
    auto* m = new matrix<char>(n == 0 ? std::vector<long>{0, 0} : std::vector<long>{n, static_cast<long>(longest)});
    out = std::make_shared<za_obj>(ZA_CHAR, m);
    char* p = m->data();
    std::fill(p, p + m->size(), ' ');
    // Storage is column by column, so byte j of text i goes to i + j * n. With two names, byte 2
    // of the second one lands at 1 + 2 * 2 = 5.
    for (long i = 0; i < n; ++i)
        for (size_t j = 0; j < texts[static_cast<size_t>(i)].size(); ++j)
            p[i + static_cast<long>(j) * n] = texts[static_cast<size_t>(i)][j];
}

// Writes the day numbers to the first output and also appends them to numbers, in element order,
// so that builtin_weekday can turn them into names afterwards.
void weekday_of_instants(const matrix<double>& ms, const icu::TimeZone& zone, date_outputs& out,
                         std::vector<double>& numbers) {
    // Instants without a zone already hold wall-clock time and are used as they are; zoned ones
    // must first be shifted to local time, or a moment near midnight could fall on the
    // neighbouring day.
    const bool unzoned = dtt::is_unknown(zone);
    matrix<double>& r = new_double_output(out, ms.dim_vec());
    for (long i = 0; i < ms.size(); ++i) {
        const double t = ms(i);
        // NaT has no day of the week: NaN, as for a NaN serial number.
        const double w =
            std::isfinite(t) ? civil::weekday_of_days(civil::days_of_instant(unzoned ? t : dtt::wall_clock_of(zone, t)))
                             : nan;
        r.data()[i] = w;
        numbers.push_back(w);
    }
}

}  // namespace

// The input type selects one of three branches. They all write the day numbers to out[0] and, when
// names are wanted, leave a copy in numbers, from which weekday_names builds out[1] at the end.
void builtin_weekday(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 3, 2);
    const za_obj& d = *in[0];
    if (d.type() == ZA_CELL && !d.is_cell_of_char_vector()) msg::arg_error("输入为元胞数组时只支持字符向量元胞数组。");
    // Names are built for a second output only. Without it the option arguments are neither read
    // nor checked.
    const bool names = out.size() == 2;
    bool abbreviated = true, english = true;
    if (names) {
        // Length and language words may come in either order, and a later word overrides an
        // earlier one of the same kind.
        for (size_t k = 1; k < in.size(); ++k) {
            std::string w;
            try {
                w = in[k]->as_string();
            } catch (const std::exception&) {
                msg::arg_error("必须是字符串标量或字符向量。");
            }
            // Lower-casing makes the comparison ignore case, which is why the accepted word is
            // spelled "en_us" here. The cast to unsigned char is needed because tolower is
            // undefined for negative char values.
            for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (w == "long") abbreviated = false;
            else if (w == "short") abbreviated = true;
            else if (w == "local") english = false;
            else if (w == "en_us") english = true;
            else msg::arg_error(" '%s' 不是有效的选项。", w.c_str());
        }
    }
    std::vector<double> numbers;
    const int type = d.type();
    if (is_real_numeric(type)) {
        // The result keeps the numeric class of the input: int32 serial numbers give int32 day
        // numbers, and single gives single.
        with_real_type(type, [&](auto* tag) {
            using T = std::remove_pointer_t<decltype(tag)>;
            const auto& m = d.payload<matrix<T>>();
            // The loops below walk a plain pointer, so the elements must lie next to each other.
            // When they don't, copy owns the packed data and has to outlive x.
            matrix<T> copy;
            const T* x = (m.is_contiguous() ? m : (copy = m.contiguous())).data();
            auto* r = new matrix<T>(m.dim_vec());
            out[0] = std::make_shared<za_obj>(type, r);
            T* o = r->data();
            const long n = m.size();
            if constexpr (std::is_floating_point_v<T>) {
                for (long i = 0; i < n; ++i) {
                    const double v = static_cast<double>(x[i]);
                    // NaN and infinity have no weekday. With numbers alone they give NaN, but a
                    // name can't be made for them, so asking for names turns them into an error.
                    if (!std::isfinite(v)) {
                        if (names) msg::arg_error("无法确定输入数值是星期几。");
                        o[i] = static_cast<T>(nan);
                        continue;
                    }
                    // Truncated toward zero; values this large are whole already.
                    o[i] = static_cast<T>(
                        weekday_of_serial(v > -9e15 && v < 9e15 ? static_cast<double>(static_cast<std::int64_t>(v)) : v));
                }
            } else {
                // Integer classes hold no NaN, infinity or fraction, so neither the finite test
                // nor the truncation is needed.
                for (long i = 0; i < n; ++i) o[i] = static_cast<T>(weekday_of_serial(static_cast<double>(x[i])));
            }
            if (names) numbers.assign(o, o + n);
        });
    } else if (type == ZA_CHAR || type == ZA_STRING || type == ZA_CELL) {
        const std::vector<std::string> texts = date_texts_of(d);
        if (texts.empty()) return;
        matrix<double> ms(getTextDimVec(in[0]));
        // Patterns are tried in this order and the first that parses wins. Numeric dates with
        // slashes are month first, so "03/04/2024" is 4 March.
        static const icu::UnicodeString patterns[] = {"dd-MMM-yyyy", "MM/dd/yyyy", "yyyy-MM-dd"};
        // The fixed English locale lets month names such as "Jan" parse the same way whatever the
        // system language is.
        const icu::Locale english_locale("en_US");
        for (size_t i = 0; i < texts.size(); ++i) {
            double t = nan;
            for (const auto& p : patterns) {
                // A fresh copy for each attempt keeps the static list, which is shared between
                // calls, out of the parser's reach.
                icu::UnicodeString pattern = p;
                t = parse_str_to_date(texts[i], icu::TimeZone::getUnknown(), pattern, english_locale);
                if (!std::isnan(t)) break;
            }
            // One text that fits none of the patterns stops the whole call; it doesn't become NaN.
            if (std::isnan(t)) msg::arg_error("无法识别 '%s' 的日期/时间格式。", msg::excerpt(texts[i]).c_str());
            ms.data()[i] = t;
        }
        // The texts were parsed with the unknown zone, so the same zone is passed here and no
        // shift is applied.
        weekday_of_instants(ms, icu::TimeZone::getUnknown(), out, numbers);
    } else if (type == ZA_DATETIME) {
        const auto& dt = d.payload<datetime>();
        weekday_of_instants(dt.data(), display_zone(dt), out, numbers);
    } else {
        msg::arg_error("不支持的数据类型。");
    }
    if (names) weekday_names(numbers, abbreviated, english, out[1]);
}

namespace {

// A whole number that fits a signed 32-bit integer.
bool whole32(double x) { return civil::fits_int32(x) && x == std::trunc(x); }

// The shared argument steps of lweekdate and nweekdate from the Weekday position s.
struct week_args {
    std::vector<std::vector<double>> values;  // every numeric argument as doubles
    // Size shared by all arguments with more than one element. One-element arguments are repeated
    // over it by at().
    std::vector<long> dims{1, 1};
    bool as_datetime = false;
};

// Positions are relative to s: Weekday, Year, Month, then the optional NextDay and output type.
// lweekdate passes 0 and nweekdate passes 1, since N comes first there. At least s + 3 inputs must
// be present. Types are checked here, while the ranges of the values are checked by the callers
// element by element.
week_args read_week_args(const date_inputs& in, size_t s) {
    auto numeric_or_logical = [](int c) { return is_real_numeric(c) || c == ZA_LOGICAL; };
    if (!numeric_or_logical(in[s]->type())) msg::arg_error("Weekday 必须为正整数或逻辑值。");
    if (!is_real_numeric(in[s + 1]->type())) msg::arg_error("Year 必须为整数类型的年份数。");
    if (!is_real_numeric(in[s + 2]->type())) msg::arg_error("Month 必须为从 1 到 12 的月份数。");
    if (in.size() > s + 3 && !numeric_or_logical(in[s + 3]->type())) msg::arg_error("NextDay 必须为正整数或逻辑值。");
    week_args a;
    // The cap at s + 4 keeps the output type word out of the numeric conversion. Counting starts
    // at 0, not s, so that N of nweekdate is converted and takes part in the size check.
    const size_t numeric_end = std::min(in.size(), s + 4);
    std::vector<std::vector<long>> dims;
    for (size_t k = 0; k < numeric_end; ++k) {
        std::shared_ptr<za_obj> d;
        try {
            d = matrix_numeric_cast<ZA_DOUBLE>(in[k]);
        } catch (const std::invalid_argument&) {
            msg::arg_error("输入必须为实数数组。");
        }
        if (!d) msg::arg_error("输入必须为实数数组。");
        a.values.push_back(doubles_of(*d));
        dims.push_back(d->payload<matrix<double>>().dim_vec());
    }
    if (in.size() > s + 4) a.as_datetime = wants_datetime(*in[s + 4], "输出类型必须指定为 'datenum' 或 'datetime'。");
    // An empty NextDay means no condition, the same as 0. It has to be replaced before the sizes
    // are compared, or its empty size would clash with the other arguments.
    if (a.values.size() > s + 3 && a.values[s + 3].empty()) {
        a.values[s + 3] = {0.0};
        dims[s + 3] = {1, 1};
    }
    // The flag scalar says that a.dims still comes from a one-element argument and may be
    // replaced. Sizes 1x1, 1x3, 1x1, 1x3 settle on 1x3; a 3x1 argument after that is an error, as
    // rows and columns aren't expanded against each other.
    a.dims = dims[0];
    bool scalar = a.values[0].size() == 1;
    for (size_t k = 1; k < a.values.size(); ++k) {
        if (a.values[k].size() == 1) continue;
        if (dims[k] == a.dims) {
            scalar = false;
        } else if (scalar) {
            a.dims = dims[k];
            scalar = false;
        } else {
            msg::arg_error("输入维度不一致。");
        }
    }
    return a;
}

double at(const std::vector<double>& v, long i) { return v.size() == 1 ? v[0] : v[static_cast<size_t>(i)]; }

// Delivers whole days (from 1970) as serial day numbers or as an unzoned datetime.
void deliver_days(const std::vector<double>& days, const std::vector<long>& dims, bool as_datetime, date_outputs& out) {
    // Adding epoch_serial moves the count from 1970 to serial days, which turns no_such_date into
    // exactly 0.
    if (!as_datetime) {
        matrix<double>& r = new_double_output(out, dims);
        for (size_t i = 0; i < days.size(); ++i) r.data()[i] = days[i] + civil::epoch_serial;
        return;
    }
    std::vector<double> ms(days.size());
    for (size_t i = 0; i < days.size(); ++i) ms[i] = days[i] * civil::ms_per_day;
    unzoned_datetime_output(out, dims, ms, get_default_date_format());
}

// The day before 1 January of year 0 (serial day 0) marks a date that does not exist.
constexpr double no_such_date = -civil::epoch_serial;

}  // namespace

// For each element, finds the date in the month's last seven days that falls on Weekday, then
// moves it a week earlier where the NextDay condition asks for it. Days are collected as counts
// from 1970 and converted together by deliver_days.
void builtin_lweekdate(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 3, 5, 1);
    const week_args a = read_week_args(in, 0);
    long n = 1;
    for (long d : a.dims) n *= d;
    std::vector<double> days(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double w = at(a.values[0], i), y = at(a.values[1], i), m = at(a.values[2], i);
        const double g = a.values.size() > 3 ? at(a.values[3], i) : 0.0;
        // These tests must come before the integer casts below. NaN fails whole32 because it
        // doesn't equal its own truncation.
        if (!whole32(w) || w < 1 || w > 7) msg::arg_error("weekDay 必须为 1 到 7 之间的整数值。");
        if (!whole32(y)) msg::arg_error("Year 必须为整数类型的年份数。");
        if (!whole32(m) || m < 1 || m > 12) msg::arg_error("Month 必须为从 1 到 12 的月份数。");
        if (!whole32(g) || g < 0 || g > 7) msg::arg_error("NextDay 必须为 0 到 7 之间的整数值。");
        const auto year = static_cast<std::int64_t>(y);
        const int month = static_cast<int>(m), len = civil::month_length(year, month);
        const std::int64_t last = civil::days_from_civil(year, month, len);
        const int q = civil::weekday_of_days(last);
        // Counts from the weekday q of the month's last day. May 2024 has 31 days and ends on a
        // Friday (q = 6): Monday (2) gives 2 + 31 - 6 = 27, while Saturday (7) gives 32, which is
        // past the end and becomes 25.
        int f = static_cast<int>(w) + len - q;
        if (f > len) f -= 7;
        if (g != 0 && g != w) {
            // gd is the last date of the NextDay weekday, found the same way as f. In May 2024
            // with Monday (f = 27) and Saturday as NextDay, gd is 25; the Saturday after the 27th
            // lies in June, so f drops to 20.
            int gd = static_cast<int>(g) + len - q;
            if (gd > len) gd -= 7;
            if ((g > w && gd < f) || (g < w && f < gd)) f -= 7;
        }
        // last - len is the day before the 1st, so adding the day of the month f gives its day
        // count.
        days[static_cast<size_t>(i)] = static_cast<double>(last - len + f);
    }
    deliver_days(days, a.dims, a.as_datetime, out);
}

// N is checked here because read_week_args starts its type checks at Weekday. A combination that
// doesn't exist, such as a fifth Monday in a month with four, gives no_such_date and not an error.
void builtin_nweekdate(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 4, 6, 1);
    const int nt = in[0]->type();
    if (!is_real_numeric(nt) && nt != ZA_LOGICAL) msg::arg_error("N 必须为 1 到 5 之间的整数值。");
    const week_args a = read_week_args(in, 1);
    long count = 1;
    for (long d : a.dims) count *= d;
    std::vector<double> days(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        const double n = at(a.values[0], i), w = at(a.values[1], i), y = at(a.values[2], i), m = at(a.values[3], i);
        const bool has_g = a.values.size() > 4;
        const double g = has_g ? at(a.values[4], i) : 0.0;
        if (!whole32(n) || n < 1 || n > 5) msg::arg_error("N 必须为 1 到 5 之间的整数值。");
        if (!whole32(w) || w < 1 || w > 7) msg::arg_error("weekDay 必须为 1 到 7 之间的整数值。");
        if (!whole32(y)) msg::arg_error("Year 必须为整数类型的年份数。");
        if (!whole32(m) || m < 1 || m > 12) msg::arg_error("Month 必须为从 1 到 12 的月份数。");
        if (has_g && (!whole32(g) || g < 0 || g > 7)) msg::arg_error("NextDay 必须为 0 到 7 之间的整数值。");
        const auto year = static_cast<std::int64_t>(y);
        const int month = static_cast<int>(m), len = civil::month_length(year, month);
        const std::int64_t first = civil::days_from_civil(year, month, 1);
        const int f = civil::weekday_of_days(first);
        // Day of the month of the n-th weekday wd, possibly past the month's end. May 2024 starts
        // on a Wednesday (f = 4): the first Monday is 2 - 4 + 1 + 7 = 6, and the fifth is 34,
        // which doesn't exist. The extra 7 applies when wd comes before f in the week.
        auto nth = [&](int wd) { return (wd - f + 1) + 7 * (static_cast<int>(n) - 1) + (f > wd ? 7 : 0); };
        int day = nth(static_cast<int>(w));
        // Here 0 just means that the date exists; the real day count is worked out at the end of
        // the loop.
        double result = day > len ? no_such_date : 0;
        if (day <= len && g != 0 && g != w) {
            // Weeks run from Sunday to Saturday, and NextDay must fall in the same week and month.
            // In May 2024 the first Saturday is the 4th, but the Monday of that week is in April;
            // with Monday as NextDay, dg is 6 and day moves on to 11.
            const int dg = nth(static_cast<int>(g));
            if (dg > len) result = no_such_date;
            else if (day < dg && w > g && (day += 7) > len) result = no_such_date;
        }
        days[static_cast<size_t>(i)] = result == no_such_date ? no_such_date : static_cast<double>(first + day - 1);
    }
    deliver_days(days, a.dims, a.as_datetime, out);
}

void builtin_weeknum(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 3, 1);
    const za_obj& d = *in[0];
    matrix<double> ms;
    // Serial numbers and texts carry no zone and keep this unknown one; a datetime replaces it
    // with a clone of its display zone.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::getUnknown().clone());
    const char* first_arg = "第一个参数只能输入 datetime 数组，时间序列值数组或能表示日期时间的文本。";
    if (d.type() == ZA_DATETIME) {
        ms = d.payload<datetime>().data();
        zone.reset(display_zone(d.payload<datetime>()).clone());
    } else if (d.type() == ZA_DOUBLE) {
        const auto& m = d.payload<matrix<double>>();
        ms.resize(m.dim_vec());
        for (long i = 0; i < m.size(); ++i) {
            if (std::isinf(m(i))) msg::arg_error("日期数字超出范围。");
            ms.data()[i] = civil::instant_of_serial(m(i));
        }
    } else if (is_text_input(d)) {
        parse_date_texts(d, ms, current_utc_year() - 50);
        // Unreadable text is an error, whereas a NaN instant from the other input types is
        // answered with NaN in the final loop.
        for (long i = 0; i < ms.size(); ++i)
            if (std::isnan(ms(i))) msg::arg_error(first_arg);
    } else {
        msg::arg_error(first_arg);
    }
    // dims starts as the size of the dates and grows to that of the start days or the flags when
    // those have more elements. The final loop repeats any one-element input over it.
    std::vector<long> dims = ms.dim_vec();
    // Without further arguments weeks start on Sunday (1) and the European rule is off.
    std::vector<int> w{1};
    std::vector<bool> e{false};
    if (in.size() >= 2) {
        za_obj ints;
        try {
            ints = in[1]->as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error("周起始日是整数值。");
        }
        const auto& wm = ints.payload<matrix<int>>();
        w.assign(wm.data(), wm.data() + wm.size());
        // Differing sizes are accepted when one side has a single element: one date with a 1x7
        // array of start days gives a 1x7 result.
        if (wm.dim_vec() != ms.dim_vec()) {
            if (ms.size() != 1 && wm.size() != 1) msg::arg_error("日期矩阵和周起始日矩阵维度必须匹配。");
            if (ms.size() == 1) dims = wm.dim_vec();
        }
    }
    if (in.size() == 3) {
        const za_obj& ev = *in[2];
        const char* bad = "最后一个输入接受 0、1 或逻辑值。";
        if (!is_real_numeric(ev.type()) && ev.type() != ZA_LOGICAL) msg::arg_error(bad);
        const auto& eb = ev.payload<matrix_base>();
        if (!eb.is_scalar()) {
            if (eb.dim_vec() != dims && (ms.size() != 1 || w.size() != 1)) msg::arg_error("输入矩阵维度必须匹配。");
            dims = eb.dim_vec();
        }
        // The default flag has to go first, or it would stay at index 0 and shift the given flags
        // by one.
        e.clear();
        if (ev.type() == ZA_LOGICAL) {
            const auto& lm = ev.payload<matrix<bool>>();
            for (long i = 0; i < lm.size(); ++i) e.push_back(lm(i));
        } else {
            auto dv = matrix_numeric_cast<ZA_DOUBLE>(in[2]);
            if (!dv) msg::arg_error(bad);
            for (double x : doubles_of(*dv)) {
                // NaN differs from both 0 and 1, so it is rejected here as well.
                if (x != 0 && x != 1) msg::arg_error(bad);
                e.push_back(x == 1);
            }
        }
    }
    UErrorCode st = U_ZERO_ERROR;
    icu::GregorianCalendar cal(*zone, icu::Locale::getDefault(), st);
    // Moving the changeover to the earliest possible time makes the calendar purely Gregorian; ICU
    // would otherwise count dates before October 1582 by the Julian calendar.
    cal.setGregorianChange(-DBL_MAX, st);
    // Saved before the loop because the calendar is reused, and an element with the European rule
    // overwrites the setting for those after it.
    const uint8_t default_min_days = cal.getMinimalDaysInFirstWeek();
    matrix<double>& r = new_double_output(out, dims);
    for (long i = 0; i < r.size(); ++i) {
        const int wd = w.size() == 1 ? w[0] : w[static_cast<size_t>(i)];
        if (wd < 1 || wd > 7) msg::arg_error("周起始日在 1 到 7 的范围内。");
        const double t = ms.size() == 1 ? ms(0) : ms(i);
        if (std::isinf(t)) msg::arg_error("日期数字超出范围。");
        if (std::isnan(t)) {
            r.data()[i] = nan;
            continue;
        }
        const bool european = e.size() == 1 ? e[0] : e[static_cast<size_t>(i)];
        // Four is the ISO 8601 rule: week 1 is the first with at least four days in the new year.
        // ISO week numbers also need Monday (2) as the start day.
        cal.setMinimalDaysInFirstWeek(european ? 4 : default_min_days);
        cal.setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(wd));
        st = U_ZERO_ERROR;
        cal.setTime(t, st);
        int week = cal.get(UCAL_WEEK_OF_YEAR, st);
        // ICU assigns the last days of December to week 1 when their week reaches into January. A
        // day of the month of 8 or more tells them from real January days, and they continue the
        // old year's count instead. With Sunday starts and one minimal day, 31 December 2024 goes
        // back to the 24th in week 52 and yields 53. The European rule keeps the 1.
        if (week == 1 && !european && cal.get(UCAL_DATE, st) >= 8) {
            cal.add(UCAL_DATE, -7, st);
            week = cal.get(UCAL_WEEK_OF_YEAR, st) + 1;
        }
        r.data()[i] = week;
    }
}

}  // namespace zelv::internal
