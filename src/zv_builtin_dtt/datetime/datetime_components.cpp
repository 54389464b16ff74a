// datetime from date and time components: a matrix of [Y M D] or [Y M D H MI S] rows, or three,
// six or seven separate arrays. Out-of-range components carry over (lenient calendar).
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_range.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"
#include "datetime/datetime_forms.hpp"
#include "serial_dates/civil.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr const char* not_whole = "年、月、日、小时和分钟分量必须为整数值。";
constexpr double nat = std::numeric_limits<double>::quiet_NaN();

bool fits_int32(double v) { return v >= -2147483648.0 && v <= 2147483647.0 && v == std::trunc(v); }

// The components of one element as doubles; ms is NaN-free when given.
struct components {
    double y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    int count = 3;  // 3, 6 or 7
};

// A calendar's day count is 32 bits wide: beyond these years its month starts wrap.
constexpr double k_calendar_years = 5800000;

// The element of one set of components, or NaT / an infinity / an error by the rules.
double element_of(icu::GregorianCalendar& calendar, const components& c, bool floating) {
    if (floating) {
        if (std::isnan(c.y) || std::isnan(c.mo) || std::isnan(c.d)) return nat;
        for (double v : {c.y, c.mo, c.d})
            if (std::isinf(v)) return v;
    }
    if (!fits_int32(c.y) || !fits_int32(c.mo) || !fits_int32(c.d)) {
        // An integer component beyond the 32-bit calendar field gives NaT, not a wrapped date.
        if (!floating) return nat;
        msg::arg_error(not_whole);
    }
    calendar.clear();
    double f = 0;
    if (c.count == 3) {
        calendar.set(static_cast<int32_t>(c.y), static_cast<int32_t>(c.mo - 1), static_cast<int32_t>(c.d));
    } else {
        if (floating) {
            if (std::isnan(c.h) || std::isnan(c.mi) || std::isnan(c.s)) return nat;
            for (double v : {c.h, c.mi, c.s})
                if (std::isinf(v)) return v;
        }
        if (!fits_int32(c.h) || !fits_int32(c.mi)) {
            if (!floating) return nat;
            msg::arg_error(not_whole);
        }
        if (c.count == 7 && c.s != std::trunc(c.s))
            msg::arg_error("如果指定了毫秒、则年、月、日、小时、分钟和秒分量必须为整数值。");
        // Seconds beyond the calendar's 32-bit field are read from the wall clock below; past
        // 2^50 they reach far beyond the calendar's range.
        if (!(std::fabs(c.s) < 0x1p50)) {
            if (!floating) return nat;
            datetime_out_of_range();
        }
        const double s = std::trunc(c.s);
        calendar.set(static_cast<int32_t>(c.y), static_cast<int32_t>(c.mo - 1), static_cast<int32_t>(c.d),
                     static_cast<int32_t>(c.h), static_cast<int32_t>(c.mi),
                     static_cast<int32_t>(std::fabs(s) < 0x1p31 ? s : 0));
        f = c.s == s ? 0 : 1000 * (c.s - s);
        if (c.count == 7) {
            if (std::isnan(c.ms)) return nat;
            if (std::isinf(c.ms)) return c.ms;
            f = c.ms;
        }
        if (!(std::fabs(f) < 2147483648.0)) return nat;
        calendar.set(UCAL_MILLISECOND, static_cast<int32_t>(std::trunc(f)));
    }
    // Dates past the calendar's range are refused (a zone's offset moves an instant by less than
    // a day); within it, years beyond the calendar's own reach are read from the wall clock.
    const auto whole = [](double v) { return static_cast<std::int64_t>(v); };
    const double wall = civil::instant_of_fields(whole(c.y), whole(c.mo) - 1, whole(c.d), whole(c.h), whole(c.mi),
                                                 whole(c.s), whole(f));
    const double year = c.y + std::floor((c.mo - 1) / 12);
    if (wall < civil::min_ms - civil::ms_per_day || wall > civil::max_ms + civil::ms_per_day) datetime_out_of_range();
    UErrorCode status = U_ZERO_ERROR;
    const double t = std::fabs(year) <= k_calendar_years && std::fabs(c.s) < 0x1p31
                         ? calendar.getTime(status)
                         : (is_unknown(calendar.getTimeZone()) ? wall : instant_of(calendar.getTimeZone(), wall));
    if (U_FAILURE(status)) return nat;
    check_calendar_range(t);
    return t + (f - std::trunc(f));
}

datetime new_result(const std::vector<long>& dims, const datetime_options& o, bool with_time) {
    datetime result(dims);
    result.set_timezone(o.zone);
    if (!o.format.empty()) set_display_format(result, o.format);
    else result.set_format(with_time ? date_time_pattern() : date_pattern());
    return result;
}

template <class T>
void matrix_rows(const matrix<T>& m, datetime& result) {
    const long rows = m.rows(), cols = m.cols();
    auto calendar = proleptic_calendar(display_zone(result));
    matrix<double>& values = result.data();
    constexpr bool floating = std::is_floating_point_v<T>;
    for (long i = 0; i < rows; ++i) {
        components c{static_cast<double>(m(i, 0)), static_cast<double>(m(i, 1)), static_cast<double>(m(i, 2))};
        c.count = static_cast<int>(cols);
        if (cols == 6) {
            c.h = static_cast<double>(m(i, 3));
            c.mi = static_cast<double>(m(i, 4));
            c.s = static_cast<double>(m(i, 5));
        }
        values[i] = element_of(*calendar, c, floating);
    }
}

}  // namespace

void datetime_from_component_matrix(const za_obj& input, dtt_outputs& out, const datetime_options& o) {
    const auto* shape = static_cast<const matrix_base*>(input.payload_ptr().get());
    const long cols = shape->cols();
    if (cols != 3 && cols != 6)
        msg::arg_error("数值输入数据必须为包含三列或六列的矩阵，或者为三个、六个或七个单独的数值数组。");
    datetime result = new_result({shape->rows(), 1}, o, cols == 6);
    auto run = [&](auto tag) { matrix_rows(input.payload<matrix<decltype(tag)>>(), result); };
    visit_real_numeric(input.type(), run);
    store_new(out, ZA_DATETIME, new datetime(std::move(result)));
}

void datetime_from_component_arrays(const dtt_inputs& in, std::size_t count, dtt_outputs& out,
                                    const datetime_options& o) {
    std::vector<long> dims;
    bool sized = false;
    for (std::size_t k = 0; k < count; ++k) {
        std::vector<long> d = getDimVec(in[k]);
        long n = 1;
        for (long e : d) n *= e;
        if (n == 1) continue;
        if (!sized) {
            dims = std::move(d);
            sized = true;
        } else if (d != dims) {
            msg::arg_error("数值输入数据数组的大小必须相同，或者它们中的任何一个可以为标量。");
        }
    }
    if (!sized) dims = {1, 1};
    std::vector<matrix<double>> arrays;
    for (std::size_t k = 0; k < count; ++k)
        arrays.push_back(matrix_numeric_cast<ZA_DOUBLE>(in[k])->payload<matrix<double>>().contiguous());
    datetime result = new_result(dims, o, count > 3);
    auto calendar = proleptic_calendar(display_zone(result));
    matrix<double>& values = result.data();
    auto at = [&](std::size_t k, long i) { return arrays[k][arrays[k].size() == 1 ? 0 : i]; };
    for (long i = 0; i < values.size(); ++i) {
        components c{at(0, i), at(1, i), at(2, i)};
        c.count = static_cast<int>(count);
        if (count > 3) {
            c.h = at(3, i);
            c.mi = at(4, i);
            c.s = at(5, i);
        }
        if (count == 7) c.ms = at(6, i);
        values[i] = element_of(*calendar, c, true);
    }
    store_new(out, ZA_DATETIME, new datetime(std::move(result)));
}

}  // namespace zelv::internal::dtt
