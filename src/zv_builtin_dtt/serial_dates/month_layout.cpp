// calendar and eomdate: the month of a date laid out by weeks, and the last day of a month.
#include <cmath>
#include <cstdio>

#include <unicode/timezone.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "civil.hpp"
#include "calendar/calendar.hpp"
#include "legacy_text.hpp"
#include "serial_dates.hpp"

namespace zelv::internal {

namespace {

using civil::nan;

// The one instant of calendar(d).
double calendar_date_ms(const std::shared_ptr<const za_obj>& d) {
    // Each branch ends with a single instant in t: a datetime gives its stored instant, a double
    // is taken as a serial day number, and anything else is parsed as date text.
    double t = nan;
    if (d->type() == ZA_DATETIME) {
        const auto& m = d->payload<datetime>().data();
        if (m.size() != 1) msg::arg_error("输入必须是标量。");
        t = m(0);
    } else if (d->type() == ZA_DOUBLE) {
        const auto& m = d->payload<matrix<double>>();
        if (m.size() != 1) msg::arg_error("输入必须是标量。");
        t = civil::instant_of_serial(m(0));
    } else {
        // The size of the text is tested before parsing, so ms(0) below is read for one date and
        // not for a list of them.
        const std::vector<long> dims = getTextDimVec(d);
        if (dims.size() != 2 || dims[0] != 1 || dims[1] != 1) msg::arg_error("输入必须是标量。");
        matrix<double> ms;
        parse_date_texts(*d, ms, no_pivot_year);
        t = ms(0);
    }
    // NaN and infinity name no day, so both stop here, before the caller splits the instant into
    // year and month.
    if (std::isnan(t)) msg::arg_error("Y 必须为整数类型的年份数。");
    if (std::isinf(t)) msg::arg_error("日期数字超出范围。");
    return t;
}

// Printing is requested by the caller through the output slot itself: a void object whose int32
// payload is 1. The slot has to be tested before a result is stored in it, because storing one
// would replace that mark.
bool print_mode(const date_outputs& out) {
    return out[0] && out[0]->type() == ZA_VOID && out[0]->has_payload() && out[0]->payload<std::int32_t>() == 1;
}

}  // namespace

void builtin_calendar(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 0, 2, 1);
    std::int64_t year = 0;
    int month = 1;
    if (in.size() == 2) {
        if (in[0]->type() != ZA_DOUBLE || in[1]->type() != ZA_DOUBLE) msg::arg_error("输入年月必须为双精度数组。");
        if (!in[0]->payload<matrix<double>>().is_scalar() || !in[1]->payload<matrix<double>>().is_scalar())
            msg::arg_error("输入年月必须为数值标量。");
        // Fractions are cut off, not refused: 2024.7 is read as 2024 and month 12.9 as 12, while
        // month 0.9 becomes 0 and fails the test below.
        const double y = std::trunc(in[0]->as_double()), m = std::trunc(in[1]->as_double());
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // refused as well. The month test works the same way, and both run before the casts to
        // integers.
        if (!(y >= 0) || !civil::fits_int32(y)) msg::arg_error("输入年份必须为非负整数。");
        if (!(m >= 1 && m <= 12)) msg::arg_error("输入月份必须介于 1 与 12 之间。");
        year = static_cast<std::int64_t>(y);
        month = static_cast<int>(m);
    } else {
        double t;
        if (in.empty()) {
            t = dtt::clock_now_ms();
        } else {
            const int type = in[0]->type();
            if (!is_text_input(*in[0]) && type != ZA_DATETIME && type != ZA_DOUBLE)
                msg::arg_error("输入参数必须为日期时间、日期时间文本或日期序列值。");
            t = calendar_date_ms(in[0]);
        }
        const civil::ymd d = civil::civil_from_days(civil::days_of_instant(t));
        // A date has to fall in year 1 or later, whereas the year and month form above also
        // accepts year 0.
        if (d.year < 1) msg::arg_error("输入年份必须为非负整数。");
        year = d.year;
        month = d.month;
    }
    const std::int64_t first = civil::days_from_civil(year, month, 1);
    // w is the zero-based column of the first day, with Sunday in column 0 as in the printed
    // heading.
    const int w = civil::weekday_of_days(first) - 1;
    const int len = civil::month_length(year, month);
    // The six weeks are stored row after row, and cells outside the month stay 0. February 2024
    // starts on a Thursday, so w is 4 and day 29 lands in cell 4 + 28 = 32, which is row 4, column
    // 4. The widest case, 31 days from a Saturday, ends in cell 36, so 42 cells are enough.
    double grid[42] = {};
    for (int day = 1; day <= len; ++day) grid[w + day - 1] = day;
    if (!print_mode(out)) {
        // The grid runs along rows but the matrix is stored by columns, so the cell at row and col
        // moves from row * 7 + col to row + col * 6.
        matrix<double>& r = new_double_output(out, {6, 7});
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 7; ++col) r.data()[row + col * 6] = grid[row * 7 + col];
        return;
    }
    char title[64];
    std::snprintf(title, sizeof title, "                %s %04lld\n", civil::month_abbreviations[month - 1],
                  static_cast<long long>(year));
    write_io_flush(ZELV_IO_COUT, title);
    write_io_flush(ZELV_IO_COUT, "    S    M   Tu    W   Th    F    S\n");
    for (int row = 0; row < 6; ++row) {
        // Each number takes two places followed by three blanks. With the three leading blanks,
        // the last digits fall at offsets 4, 9, 14 and so on, under the last letters of the
        // heading. Days outside the month are printed as 0.
        std::string line = "   ";
        for (int col = 0; col < 7; ++col) {
            const int v = static_cast<int>(grid[row * 7 + col]);
            if (v < 10) line += ' ';
            line += std::to_string(v) + "   ";
        }
        write_io_flush(ZELV_IO_COUT, line + "\n");
    }
}

namespace {

// Serial day of the last day of month m (1..12) of year y.
double month_end_serial(std::int64_t y, int m) {
    // The day count starts at 1970, so epoch_serial moves it to the serial scale: January 1970
    // ends on day 30 of that count and gives epoch_serial + 30.
    return static_cast<double>(civil::days_from_civil(y, m, civil::month_length(y, m))) + civil::epoch_serial;
}

// The last day of the month that holds each wall-clock instant, as a serial day.
double month_end_of_instant(double t) {
    if (std::isnan(t)) msg::arg_error("Y 必须为整数类型的年份数。");
    if (std::isinf(t)) msg::arg_error("日期数字超出范围。");
    const civil::ymd d = civil::civil_from_days(civil::days_of_instant(t));
    return month_end_serial(d.year, d.month);
}

}  // namespace

void builtin_eomdate(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 3, 1);
    const za_obj& d = *in[0];
    const int type = d.type();
    if (!is_text_input(d) && type != ZA_DATETIME && type != ZA_CALENDAR_DURATION && type != ZA_DOUBLE)
        msg::arg_error("输入参数必须为日期时间数组、表示日期时间的文本或双精度数组。");
    bool as_datetime = false;
    // With two or three inputs the first two are year and month arrays, so a date text or datetime
    // in first place is refused here.
    if (in.size() >= 2) {
        if (type != ZA_DOUBLE || in[1]->type() != ZA_DOUBLE) msg::arg_error("多参数输入只接受双精度数组。");
        const auto& ym = in[0]->payload<matrix<double>>();
        const auto& mm = in[1]->payload<matrix<double>>();
        // An infinite year passes this test on purpose of the later loop, which turns it into NaN;
        // a NaN or fractional year is an error. Months get no such allowance and must be whole
        // numbers from 1 to 12.
        for (long i = 0; i < ym.size(); ++i)
            if (std::isnan(ym(i)) || (std::isfinite(ym(i)) && ym(i) != std::trunc(ym(i))))
                msg::arg_error("Y 必须为整数类型的年份数。");
        for (long i = 0; i < mm.size(); ++i) {
            if (!(std::isfinite(mm(i)) && mm(i) == std::trunc(mm(i)))) msg::arg_error("M 必须为整数类型的月份数。");
            if (mm(i) < 1 || mm(i) > 12) msg::arg_error("月份必须介于 1 和 12 之间。");
        }
        if (ym.dim_vec() != mm.dim_vec() && !ym.is_scalar() && !mm.is_scalar()) msg::arg_error("输入的维度不一致。");
        if (in.size() == 3) as_datetime = wants_datetime(*in[2], "outType 数据类型只能是字符串标量或字符向量。");
        // The result takes the shape of the array that is not scalar. If both are scalar, the
        // months supply 1 x 1.
        const std::vector<long> dims = ym.is_scalar() ? mm.dim_vec() : ym.dim_vec();
        long n = 1;
        for (long x : dims) n *= x;
        std::vector<double> v(static_cast<size_t>(n));
        for (long i = 0; i < n; ++i) {
            const double y = ym.is_scalar() ? ym(0) : ym(i);
            const double m = mm.is_scalar() ? mm(0) : mm(i);
            // Years that are infinite or do not fit 32 bits give NaN, and the test comes first
            // because casting such a double to an integer would be undefined.
            v[static_cast<size_t>(i)] = std::isinf(y) || !civil::fits_int32(y)
                                            ? nan
                                            : month_end_serial(static_cast<std::int64_t>(y), static_cast<int>(m));
        }
        if (!as_datetime) {
            matrix<double>& r = new_double_output(out, dims);
            std::copy(v.begin(), v.end(), r.data());
            return;
        }
        // The serial days are turned back into instants at 00:00, since a datetime stores
        // milliseconds and not days.
        for (double& x : v) x = civil::instant_of_serial(x);
        unzoned_datetime_output(out, dims, v, "uuuu-MM-dd");
        return;
    }
    if (type == ZA_DATETIME) {
        const auto& src = d.payload<datetime>();
        // The result is built with the zone and display pattern of the source, so it is shown in
        // the same way as the input.
        std::string format;
        display_pattern(src).toUTF8String(format);
        std::shared_ptr<za_obj> result;
        set_datetime_timezone(result, display_zone(src), format);
        auto& dt = result->payload<datetime>();
        dt.resize(src.dim_vec());
        const icu::TimeZone& zone = display_zone(src);
        for (long i = 0; i < src.data().size(); ++i) {
            const double t = src.data()(i);
            if (!std::isfinite(t)) msg::arg_error("Y 必须为整数类型的年份数。");
            // The month is that of the local date, so the instant goes through the zone's wall
            // clock first. For example, 2024-01-31 23:00 UTC is already 1 February in a zone eight
            // hours ahead, and the result there is 29 February.
            const civil::ymd local = civil::civil_from_days(civil::days_of_instant(dtt::wall_clock_of(zone, t)));
            // 00:00 of the last day, local time of the zone.
            dt.data().data()[i] = dtt::instant_of(zone, civil::instant_of_serial(month_end_serial(local.year, local.month)));
        }
        out[0] = std::move(result);
        return;
    }
    if (type == ZA_CALENDAR_DURATION) {
        const auto& c = d.payload<calendar_duration>().data();
        matrix<double>& r = new_double_output(out, c.dim_vec());
        for (long i = 0; i < c.size(); ++i) {
            const za_calendar_duration_elem& e = c(i);
            // The years and months of the element are used as a calendar year and month, and its
            // days and time are ignored: 2024 years and 2 months give the serial day of 29
            // February 2024. A month count outside 1..12 names no month and is an error.
            if (e.months < 1 || e.months > 12) msg::arg_error("数组索引必须为正整数或逻辑值。");
            r.data()[i] = month_end_serial(e.years, e.months);
        }
        return;
    }
    // Serial numbers and texts are both brought to instants first, so one loop at the end serves
    // the two and applies the same NaN and infinity checks.
    matrix<double> ms;
    if (type == ZA_DOUBLE) {
        const auto& m = d.payload<matrix<double>>();
        ms.resize(m.dim_vec());
        for (long i = 0; i < m.size(); ++i) ms.data()[i] = civil::instant_of_serial(m(i));
    } else {
        parse_date_texts(d, ms, no_pivot_year);
    }
    matrix<double>& r = new_double_output(out, ms.dim_vec());
    for (long i = 0; i < ms.size(); ++i) r.data()[i] = month_end_of_instant(ms(i));
}

}  // namespace zelv::internal
