// addtodate, etime, time, m2xdate, x2mdate and months: arithmetic on serial dates.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include <unicode/gregocal.h>

#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "civil.hpp"
#include "legacy_text.hpp"
#include "real_types.hpp"
#include "serial_dates.hpp"

namespace zelv::internal {

namespace {

using civil::nan;

// The type test comes first so that the payload is read as a matrix only for numeric values.
bool real_numeric_scalar(const za_obj& v) {
    return is_real_numeric(v.type()) && v.payload<matrix_base>().is_scalar();
}

}  // namespace

// Turns the serial date into an instant, lets an ICU calendar add the amount in the chosen field,
// and turns the instant back. ICU pins the day when the target month is shorter, so 31 January
// plus one month is the last day of February. The unknown zone has no daylight saving, so no clock
// change shifts the result.
void builtin_addtodate(date_inputs& in, date_outputs& out) {
    if (in.size() <= 2) msg::core_arg_error("输入参数过少。");
    check_date_call(in, out, 3, 3, 1);
    const char* bad_date = "日期值必须为实数数值标量。";
    const char* bad_amount = "数量必须为小于或等于 10^16 的实数数值标量。";
    if (!real_numeric_scalar(*in[0])) msg::arg_error(bad_date);
    if (!real_numeric_scalar(*in[1])) msg::arg_error(bad_amount);
    const double d = in[0]->as_double(), t = in[1]->as_double();
    // NaN needs its own test because the comparison with 1e16 is false for it; infinities fail
    // that comparison.
    if (std::isnan(t) || std::fabs(t) > 1e16) msg::arg_error(bad_amount);
    // Only checks that the unit can be read as text; the value is dropped and the parser below
    // reads it again.
    try {
        (void)in[2]->as_string();
    } catch (const std::exception&) {
        msg::arg_error("日期字段必须为字符向量或字符串标量。");
    }
    static const std::vector<std::string> words = {"year", "month", "day", "hour", "minute", "second", "millisecond"};
    // Parallel to words: the index found for a word selects the field, so 'month' at 1 gives
    // UCAL_MONTH. Both lists must keep the same order.
    static const UCalendarDateFields fields[] = {UCAL_YEAR,   UCAL_MONTH,  UCAL_DATE,       UCAL_HOUR_OF_DAY,
                                                 UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND};
    StringArgParser parser;
    parser.add_option("opt", words);
    const long unit = parser.parse(in, 2).at("opt");

    double result = nan;
    // A NaN date skips the calendar and the truncation warning, and the result stays NaN.
    if (!std::isnan(d)) {
        if (!(t == std::trunc(t) && t >= -2147483648.0 && t <= 2147483647.0))
            write_io_flush(ZELV_IO_WARNING,
                           msg::format(msg::tr("警告: 不支持非整数值或超出 int32 范围的数量。%f 将被截断。\n"), t));
        // Clamping comes before the cast, since casting a double outside the int range is
        // undefined. 2.7 becomes 2, -2.7 becomes -2, and 1e10 becomes 2147483647.
        const int amount = static_cast<int>(std::trunc(std::clamp(t, -2147483648.0, 2147483647.0)));
        UErrorCode st = U_ZERO_ERROR;
        auto cal = make_proleptic_calendar(icu::TimeZone::getUnknown(), icu::Locale::getDefault());
        if (cal) {
            // The status is carried through all the calls: ICU functions do nothing once it holds
            // a failure, so a single failed step leaves the result NaN.
            cal->setTime(civil::instant_of_serial(d), st);
            cal->add(fields[unit], amount, st);
            const double ms = U_SUCCESS(st) ? cal->getTime(st) : nan;
            if (U_SUCCESS(st)) result = civil::serial_of_instant(ms);
        }
    }
    out[0] = std::make_shared<za_obj>(result);
}

namespace {

// Milliseconds of one date-vector row in the unknown zone, carrying fractions as whole ms.
double date_vector_row_ms(const double* c) {
    // NaN is looked for in the whole row before infinity, so a row with both gives NaN.
    for (int k = 0; k < 6; ++k)
        if (std::isnan(c[k])) return nan;
    // The infinite component itself is returned, because etime needs its sign.
    for (int k = 0; k < 6; ++k)
        if (std::isinf(c[k])) return c[k];
    double Y = c[0], Mo = c[1], D = c[2];
    const double H = c[3], Mi = c[4], S = c[5];
    for (int k = 0; k < 6; ++k)
        if (!civil::fits_int32(c[k])) return nan;
    auto t32 = [](double x) { return static_cast<std::int64_t>(std::trunc(x)); };
    bool whole = true;
    for (int k = 0; k < 6; ++k) whole = whole && c[k] == std::trunc(c[k]);
    // A row of whole numbers needs no carrying. Months are passed counted from zero.
    if (whole) return civil::instant_of_fields(t32(Y), t32(Mo) - 1, t32(D), t32(H), t32(Mi), t32(S), 0);
    // Moves whole years out of the month: 14.5 becomes one year and month 2.5. 24 becomes two
    // years and month 0, which is December of the year before the new one.
    if (Mo > 12) {
        const double q = std::floor(Mo / 12);
        Y += q;
        Mo -= 12 * q;
    }
    const std::int64_t y = t32(Y), mo = t32(Mo);
    // A fraction of a year becomes days of that year: 2024.5 adds 0.5 * 366 = 183 days.
    if (Y != std::trunc(Y)) D += (Y - static_cast<double>(y)) * (civil::is_leap(y) ? 366 : 365);
    // Wraps the month into 1 to 12 for the length lookup, so 0 gives 12 and -1 gives 11. The
    // fraction of the month then becomes days, so 2.5 in a common year adds half of 28, which is
    // 14.
    const int month = static_cast<int>(((mo % 12) + 12) % 12 == 0 ? 12 : ((mo % 12) + 12) % 12);
    D += (Mo - static_cast<double>(mo)) * civil::month_length(y, month);
    const std::int64_t day = t32(D);
    // Collects the fractions of day, hour, minute and second as milliseconds; an hour of 1.5
    // leaves hour 1 and 1800000 ms.
    const double ms = ((D - static_cast<double>(day)) * 86400000.0 + (H - std::trunc(H)) * 3600000.0) +
                      (Mi - std::trunc(Mi)) * 60000.0 + (S - std::trunc(S)) * 1000.0;
    // D is checked again because the carried days may have pushed it out of range.
    if (!civil::fits_int32(ms) || !civil::fits_int32(D)) return nan;
    return civil::instant_of_fields(y, mo - 1, day, t32(H), t32(Mi), t32(S), t32(ms));
}

}  // namespace

void builtin_etime(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 2, 2, 1);
    if (in[0]->type() != ZA_DOUBLE || in[1]->type() != ZA_DOUBLE) msg::arg_error("datenum 函数只接受双精度数组。");
    // The first input is the end time and the second the start time, so the result is first minus
    // second.
    const auto& t2 = in[0]->payload<matrix<double>>();
    const auto& t1 = in[1]->payload<matrix<double>>();
    auto six = [](const matrix<double>& m) { return m.ndims() == 2 && m.cols() == 6; };
    if (!six(t1) || !six(t2)) msg::arg_error("输入参数必须为 n × 6 的数组。");
    const long r2 = t2.rows(), r1 = t1.rows();
    if (r1 != r2 && r1 != 1 && r2 != 1) msg::arg_error("输入数组的行数必须相等或为 1。");
    // Without the zero case, an empty input beside a single row would give n = 1 and read a row
    // that does not exist.
    const long n = (r1 == 0 || r2 == 0) ? 0 : std::max(r1, r2);
    matrix<double>& r = new_double_output(out, {n, 1});
    auto row = [](const matrix<double>& m, long i) {
        double c[6];
        for (long k = 0; k < 6; ++k) c[k] = m(i, k);
        return date_vector_row_ms(c);
    };
    for (long i = 0; i < n; ++i) {
        // A one-row input has index 0 reused for each row of the other.
        const double a = row(t1, i < r1 ? i : 0), b = row(t2, i < r2 ? i : 0);
        double e;
        // NaN wins; then an infinite start gives its negation, or NaN when the end is the same
        // infinity; then an infinite end gives itself. Finite instants are in milliseconds, hence
        // the division by 1000.
        if (std::isnan(a) || std::isnan(b)) e = nan;
        else if (std::isinf(a)) e = b == a ? nan : -a;
        else if (std::isinf(b)) e = b;
        else e = (b - a) / 1000.0;
        r.data()[i] = e;
    }
}

// Only hours, minutes and seconds enter the result; other calendar parts do not. 1 hour 30 minutes
// gives 5400000 ms.
void builtin_time(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 1, 1);
    if (in[0]->type() != ZA_CALENDAR_DURATION) msg::arg_error("输入的数据类型不正确。");
    const auto& c = in[0]->payload<calendar_duration>().data();
    auto* d = new duration(c.dim_vec());
    out[0] = std::make_shared<za_obj>(ZA_DURATION, d);
    double* p = d->data().data();
    for (long i = 0; i < c.size(); ++i) {
        const za_calendar_duration_elem& e = c(i);
        p[i] = e.hours * 3600000.0 + e.minutes * 60000.0 + e.seconds * 1000.0;
    }
}

namespace {

// 1900 system: serial 1 is 1900-01-01 and a day 60 (29 February 1900) is counted.
constexpr double excel_1900 = 693961, excel_1900_after = 693960, excel_1900_march = 694021;
// Serial 0 of the 1904 system is 1904-01-01. It has no extra day, so one offset is enough.
constexpr double excel_1904 = 695422;

// Returns the flags in storage order and their dimensions through dims, so the caller can compare
// the shape with that of the dates.
std::vector<int> read_convention(const za_obj& v, std::vector<long>& dims) {
    const char* bad = "Convention 只能是 0 或 1。";
    za_obj ints;
    try {
        ints = v.as_int_mat();
    } catch (const std::exception&) {
        msg::arg_error(bad);
    }
    const auto& m = ints.payload<matrix<int>>();
    std::vector<int> c;
    for (long i = 0; i < m.size(); ++i) {
        if (m(i) != 0 && m(i) != 1) msg::arg_error(bad);
        c.push_back(m(i));
    }
    dims = m.dim_vec();
    return c;
}

// One flag serves any number of dates. Otherwise the dimensions must agree, which keeps the later
// conv[i] within range.
void check_convention_size(const std::vector<int>& c, const std::vector<long>& cdims, const std::vector<long>& dims) {
    if (c.size() != 1 && cdims != dims) msg::arg_error("Convention 必须为标量或与日期大小相同的矩阵。");
}

}  // namespace

void builtin_m2xdate(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 2, 1);
    const za_obj& d = *in[0];
    const int type = d.type();
    if (type != ZA_DOUBLE && type != ZA_DATETIME && type != ZA_CHAR && type != ZA_STRING)
        msg::arg_error("不支持的数据类型。");
    std::vector<int> conv{0};
    std::vector<long> cdims{1, 1};
    if (in.size() == 2) conv = read_convention(*in[1], cdims);
    auto* r = new matrix<double>();
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, r);
    if (type == ZA_DOUBLE) {
        *r = d.payload<matrix<double>>().contiguous();
    } else if (type == ZA_DATETIME) {
        datetime_to_num_impl(in[0], r);
    } else {
        // Parsed texts arrive as instants in milliseconds and are converted to serial dates so
        // that they match the other input types. Non-finite entries are left as they are.
        parse_date_texts(d, *r, no_pivot_year);
        for (long i = 0; i < r->size(); ++i)
            if (std::isfinite(r->data()[i])) r->data()[i] = civil::serial_of_instant(r->data()[i]);
    }
    check_convention_size(conv, cdims, r->dim_vec());
    double* p = r->data();
    for (long i = 0; i < r->size(); ++i) {
        const double x = p[i];
        // NaN passes this test, because the comparison is false, and stays NaN through the
        // subtraction.
        if (x <= 0) msg::arg_error("输入日期的序列值必须为正值。");
        const int c = conv.size() == 1 ? conv[0] : conv[static_cast<size_t>(i)];
        // Serial 694020 gives 694020 - 693961 = 59, and 694021, which is 1900-03-01, gives 694021
        // - 693960 = 61. No whole date maps to 60.
        p[i] = c == 1 ? x - excel_1904 : (x < excel_1900_march ? x - excel_1900 : x - excel_1900_after);
    }
    out[0] = std::move(result);
}

void builtin_x2mdate(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 3, 1);
    const za_obj& s = *in[0];
    if (!is_real_numeric(s.type())) msg::arg_error("输入必须为数值。");
    std::vector<int> conv{0};
    std::vector<long> cdims{1, 1};
    if (in.size() >= 2) conv = read_convention(*in[1], cdims);
    const char* bad_type = "输出类型必须指定为 'datenum' 或 'datetime'。";
    const bool as_datetime = in.size() == 3 && wants_datetime(*in[2], bad_type);
    const std::vector<long> dims = s.payload<matrix_base>().dim_vec();
    check_convention_size(conv, cdims, dims);
    std::vector<double> v;
    with_real_type(s.type(), [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        const auto& m = s.payload<matrix<T>>();
        for (long i = 0; i < m.size(); ++i) {
            const T x = m(i);
            // The negated test catches NaN as well as zero and negatives; the second part then
            // lets NaN through for floating-point types.
            if (!(x > 0) && !(std::is_floating_point_v<T> && std::isnan(static_cast<double>(x))))
                msg::arg_error("输入必须为正值。");
            const int c = conv.size() == 1 ? conv[0] : conv[static_cast<size_t>(i)];
            // 59 gives 694020, while 60 and 61 both give 694021, so the day 60 that the calendar
            // lacks falls on 1 March 1900.
            const double offset = c == 1 ? excel_1904 : (x < 61 ? excel_1900 : excel_1900_after);
            // Single input is added in single precision before widening. Between 524288 and
            // 1048576 that type has steps of 1/16, so the time of day is rounded to 1.5 hours.
            if constexpr (std::is_same_v<T, float>) v.push_back(static_cast<double>(x + static_cast<float>(offset)));
            else v.push_back(static_cast<double>(x) + offset);
        }
    });
    if (!as_datetime) {
        matrix<double>& r = new_double_output(out, dims);
        std::copy(v.begin(), v.end(), r.data());
        return;
    }
    // Must run before the next loop overwrites the serial dates with milliseconds. If all are
    // whole days, the display format leaves out the time.
    bool whole = true;
    for (double x : v) whole = whole && x == std::trunc(x);
    for (double& x : v) x = civil::instant_of_serial(x);
    unzoned_datetime_output(out, dims, v, whole ? "uuuu-MM-dd" : "uuuu-MM-dd HH:mm:ss");
}

namespace {

void months_instants(const std::shared_ptr<const za_obj>& v, matrix<double>& ms) {
    if (v->type() == ZA_DOUBLE) {
        const auto& m = v->payload<matrix<double>>();
        ms.resize(m.dim_vec());
        for (long i = 0; i < m.size(); ++i) {
            // Infinity is refused here, whereas NaN goes on and makes months_between return NaN.
            if (std::isinf(m(i))) msg::arg_error("日期数字超出范围。");
            ms.data()[i] = civil::instant_of_serial(m(i));
        }
    } else if (is_text_input(*v)) {
        // The pivot year passed for texts is 50 years before the current UTC year.
        parse_date_texts(*v, ms, current_utc_year() - 50);
    } else {
        msg::arg_error("参数 1 和参数 2 只能为双精度数组、字符向量数组、字符向量元胞数组或字符串数组。");
    }
}

// month_days is indexed from zero, so January reads entry 0. The 29th of February in a leap year
// has its own test.
bool is_month_end(const civil::ymd& d) {
    return d.day == civil::month_days[d.month - 1] || (d.month == 2 && d.day == 29 && civil::is_leap(d.year));
}

// Takes the plain difference in months and moves it one month towards zero when the day of the
// month is not reached. 15 January to 10 March is 2, reduced to 1; the reverse is -2, raised to
// -1.
double months_between(double s, double e, bool end_flag) {
    if (std::isnan(s) || std::isnan(e)) return nan;
    const civil::ymd a = civil::civil_from_days(civil::days_of_instant(s));
    const civil::ymd b = civil::civil_from_days(civil::days_of_instant(e));
    std::int64_t n = 12 * (b.year - a.year) + (b.month - a.month);
    const bool start_end = is_month_end(a);
    // A leap 29 February as end date has its own branch: from 31 January 2024 it counts 1 month
    // with end_flag and 0 without.
    if (b.month == 2 && b.day == 29 && civil::is_leap(b.year)) {
        if (a.day > 29 && n > 0) {
            if (!end_flag) --n;
        } else if (a.day < 29 && n < 0 && !(start_end && end_flag)) {
            ++n;
        }
    } else if (a.day > b.day && n > 0) {
        // 31 January to 28 February 2023 stays at 1 with end_flag, because the end is the last day
        // of its month, and drops to 0 without it.
        if (b.day != civil::month_days[b.month - 1] || !end_flag) --n;
    } else if (a.day < b.day && n < 0 && !(start_end && end_flag)) {
        ++n;
    }
    return static_cast<double>(n);
}

}  // namespace

void builtin_months(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 2, 3, 1);
    matrix<double> s, e;
    months_instants(in[0], s);
    months_instants(in[1], e);
    bool flag = true;
    if (in.size() == 3) {
        const za_obj& f = *in[2];
        const char* bad = "EndMonthFlag 必须为 0 或 1。";
        try {
            if (f.type() == ZA_LOGICAL) {
                flag = f.as_bool();
            } else {
                const double x = f.as_double();
                if (x != 0 && x != 1) msg::arg_error(bad);
                flag = x == 1;
            }
        } catch (const std::exception&) {
            msg::arg_error(bad);
        }
    }
    if (s.dim_vec() != e.dim_vec() && s.size() != 1 && e.size() != 1) msg::arg_error("输入的数组大小必须相等或为标量。");
    const std::vector<long> dims = s.dim_vec() == e.dim_vec() ? s.dim_vec() : (s.size() == 1 ? e.dim_vec() : s.dim_vec());
    matrix<double>& r = new_double_output(out, dims);
    for (long i = 0; i < r.size(); ++i)
        r.data()[i] = months_between(s.size() == 1 ? s(0) : s(i), e.size() == 1 ? e(0) : e(i), flag);
}

}  // namespace zelv::internal
