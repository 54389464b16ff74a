// calendarDuration and iscalendarduration.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "calendar/builtin_args.hpp"

namespace zelv::internal {

namespace {

using elem = za_calendar_duration_elem;
// Stored in an element's seconds, NaN marks the whole element as missing and an infinity marks it
// as infinite. Once such a mark is set, a later finite write to seconds would erase it, hence the
// is_special tests below.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Relies on the numeric type codes forming one unbroken run from ZA_INT8 to ZA_SINGLE.
bool is_numeric(int code) { return code >= ZA_INT8 && code <= ZA_SINGLE; }

// Returns the number of positional inputs, after a trailing 'Format' pair.
std::size_t check_calendar_duration_args(const dtt_inputs& in) {
    std::size_t p = in.size();
    // A trailing text can only be a format value, so the input before it must be its name. Inputs
    // (matrix, 'Format', 'ymdt') leave p at 1.
    if (p > 2 && is_text_scalar(*in[p - 1])) {
        if (!is_text_scalar(*in[p - 2])) msg::arg_error("参数的数目不正确。");
        std::string name = in[p - 2]->as_string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The lowercased name may be shortened to a prefix of "format": 'Form' passes, 'fmt' does
        // not.
        if (std::string("format").compare(0, name.size(), name) != 0 || name.size() > 6)
            msg::arg_error("参数名称 %s 无效。", name.c_str());
        p -= 2;
    }
    // Only the fourth of exactly four inputs may be a duration, as it is the elapsed time; the
    // loop below skips it for that reason.
    if (p == 4 && !is_numeric(in[3]->type()) && in[3]->type() != ZA_DURATION) msg::arg_error("输入不支持的数据类型。");
    for (std::size_t k = 0; k < p; ++k)
        if (!(p == 4 && k == 3) && !is_numeric(in[k]->type())) msg::arg_error("输入数据必须为数值。");
    if (p == 1) {
        const std::vector<long> dims = getDimVec(in[0]);
        // The columns are years, months and days, optionally followed by hours, minutes and
        // seconds.
        if (dims.size() > 2 || (dims[1] != 3 && dims[1] != 6)) msg::arg_error("数值输入数组必须为包含三列或六列的矩阵。");
    } else if (p == 3 || p == 4 || p == 6) {
        std::vector<long> first;
        for (std::size_t k = 0; k < p; ++k) {
            // Scalars expand to any shape, so only non-scalars are compared, each against the
            // first one found.
            if (is_scalar(in[k])) continue;
            const std::vector<long> dims = getDimVec(in[k]);
            if (first.empty()) first = dims;
            else if (dims != first)
                msg::arg_error("数值输入数据数组的大小必须相同，或者它们中的任何一个可以为标量。");
        }
    } else {
        msg::arg_error("数值输入数据必须为一个矩阵，或者为三个或六个单独的数组。");
    }
    return p;
}

// A calendar part of a value; a part beyond 32 bits makes the element missing.
std::int32_t part(double v, elem& e) {
    // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. The negated range test below
    // also catches NaN, and doubles hold both 32-bit limits exactly.
    const double t = std::trunc(v);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
        e.seconds = nan;
        return 0;
    }
    return static_cast<std::int32_t>(t);
}

// The sign rule of infinite parts: one sign gives that infinity, both give NaN.
void combine_infinity(elem& e, double inf) {
    // NaN is final: no infinity seen later may replace it.
    if (std::isnan(e.seconds)) return;
    // Finite seconds are overwritten by the first infinity; +Inf followed by -Inf then gives NaN.
    if (std::isinf(e.seconds) && (e.seconds > 0) != (inf > 0)) e.seconds = nan;
    else e.seconds = inf;
}

bool is_special(const elem& e) { return !std::isfinite(e.seconds); }

template <class T>
void matrix_form(const matrix<T>& x, matrix<elem>& out) {
    // Each row makes one element of a column result, which is why out is indexed by row alone.
    const long rows = x.rows(), cols = x.cols();
    for (long i = 0; i < rows; ++i) {
        elem& e = out[i];
        bool nan_seen = false, pos = false, neg = false;
        for (long j = 0; j < cols; ++j) {
            const double v = static_cast<double>(x(i, j));
            if (std::isnan(v)) nan_seen = true;
            else if (std::isinf(v)) (v > 0 ? pos : neg) = true;
        }
        // The whole row is scanned before any part is stored, so the outcome does not depend on
        // column order. A row holding Inf and -Inf, or any NaN, becomes NaN.
        if (nan_seen || pos || neg) {
            e.seconds = nan_seen || (pos && neg) ? nan : (pos ? INFINITY : -INFINITY);
            continue;
        }
        e.years = part(static_cast<double>(x(i, 0)), e);
        e.months = part(static_cast<double>(x(i, 1)), e);
        e.days = part(static_cast<double>(x(i, 2)), e);
        // A date part that overflowed has already marked the element missing; the time columns are
        // then skipped to keep that mark.
        if (cols == 6 && !is_special(e)) {
            e.hours = part(static_cast<double>(x(i, 3)), e);
            e.minutes = part(static_cast<double>(x(i, 4)), e);
            // Tested again because hours or minutes may just have overflowed. Seconds keep their
            // fraction, unlike the truncated parts.
            if (!is_special(e)) e.seconds = static_cast<double>(x(i, 5));
        }
    }
}

// Element k of an array, or its only element.
double at(const matrix<double>& m, long k) { return m[m.size() == 1 ? 0 : k]; }

// Adds a time to an element whose date parts are already in place, so it must run after them: it
// reads the mark they may have left in seconds.
void time_part(elem& e, double h, double mi, double s) {
    if (std::isnan(h) || std::isnan(mi) || std::isnan(s)) {
        e.seconds = nan;
        return;
    }
    if (std::isfinite(h) && std::isfinite(mi) && std::isfinite(s)) {
        // A finite time changes neither a missing nor an infinite date.
        if (is_special(e)) return;
        e.hours = part(h, e);
        e.minutes = part(mi, e);
        if (!is_special(e)) e.seconds = s;
        return;
    }
    // Infinite parts combine with the mark of the date: infinite years with hours of -Inf give
    // NaN. Finite parts beside them are dropped.
    for (double v : {h, mi, s})
        if (std::isinf(v)) combine_infinity(e, v);
}

// Takes milliseconds when split is set, and seconds otherwise. As in time_part, the date parts
// must already be stored.
void elapsed_part(elem& e, double t, bool split) {
    if (std::isnan(t)) {
        e.seconds = nan;
    } else if (std::isinf(t)) {
        combine_infinity(e, t);
    } else if (!is_special(e)) {
        if (split) {
            // Splitting into a temporary and copying just the time fields keeps the years, months
            // and days already in e.
            elem time;
            calendar_duration::set_elem_from_ms(time, t);
            e.hours = time.hours;
            e.minutes = time.minutes;
            e.seconds = time.seconds;
        } else {
            e.seconds = t;
        }
    }
}

// A numeric elapsed time in milliseconds as seconds, in the arithmetic of its type.
template <class T>
double seconds_of(T t) {
    // The input type decides the rounding: a double 1500 gives 1.5 seconds, while an int32 1500 is
    // divided as an integer and gives 1.
    if constexpr (std::is_same_v<T, float>) return static_cast<double>(t / 1000.0f);
    else if constexpr (std::is_floating_point_v<T>) return t / 1000.0;
    else return static_cast<double>(t / 1000);
}

template <class T>
void numeric_elapsed(const za_obj& value, matrix<elem>& out) {
    const matrix<T> t = value.payload<matrix<T>>().contiguous();
    for (long k = 0; k < out.size(); ++k) elapsed_part(out[k], seconds_of(t[t.size() == 1 ? 0 : k]), false);
}

}  // namespace

void builtin_iscalendarduration(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 1);
    *out[0] = za_obj(in[0]->type() == ZA_CALENDAR_DURATION);
}

void builtin_calendarDuration(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 8);
    const std::size_t p = check_calendar_duration_args(in);
    calendar_duration result;
    if (p == 1) {
        result.resize(std::vector<long>{getDimVec(in[0])[0], 1});
        dtt::visit_real_numeric(in[0]->type(), [&](auto tag) { matrix_form(in[0]->payload<matrix<decltype(tag)>>(), result.data()); });
    } else {
        // With scalars only, the result stays 1x1; otherwise the first non-scalar gives the shape,
        // the check above having made the others agree.
        std::vector<long> dims{1, 1};
        for (std::size_t k = 0; k < p; ++k)
            if (!is_scalar(in[k])) {
                dims = getDimVec(in[k]);
                break;
            }
        result.resize(dims);
        std::vector<matrix<double>> parts;
        for (std::size_t k = 0; k < p; ++k) {
            // The elapsed time is left out of the cast to double, because its own type selects how
            // it is read further down.
            if (p == 4 && k == 3) break;
            parts.push_back(matrix_numeric_cast<ZA_DOUBLE>(in[k])->payload<matrix<double>>().contiguous());
        }
        matrix<elem>& el = result.data();
        for (long k = 0; k < el.size(); ++k) {
            const double y = at(parts[0], k), m = at(parts[1], k), d = at(parts[2], k);
            elem& x = el[k];
            // NaN is tested before infinity, so a missing part wins over infinite ones.
            if (std::isnan(y) || std::isnan(m) || std::isnan(d)) {
                x.seconds = nan;
            } else if (std::isfinite(y) && std::isfinite(m) && std::isfinite(d)) {
                x.years = part(y, x);
                x.months = part(m, x);
                x.days = part(d, x);
            } else {
                for (double v : {y, m, d})
                    if (std::isinf(v)) combine_infinity(x, v);
            }
            if (p == 6) time_part(x, at(parts[3], k), at(parts[4], k), at(parts[5], k));
        }
        if (p == 4) {
            // A duration is split into hours, minutes and seconds; a plain number goes wholly into
            // seconds.
            if (in[3]->type() == ZA_DURATION) {
                const matrix<double>& t = in[3]->payload<duration>().data();
                for (long k = 0; k < el.size(); ++k) elapsed_part(el[k], at(t, k), true);
            } else {
                dtt::visit_real_numeric(in[3]->type(), [&](auto tag) { numeric_elapsed<decltype(tag)>(*in[3], el); });
            }
        }
    }
    // p is below in.size() exactly when a format pair was stripped, and that pair is last, so
    // back() is the format text.
    if (p < in.size()) {
        const std::string format = in.back()->as_string();
        // A rejected format only warns; the result is still stored and returned.
        if (!result.set_format(format))
            write_io_flush(ZELV_IO_WARNING,
                           msg::text("警告: 格式 '%s' 无效。calendarDuration 显示格式必须包括标识符 'm'、'd' 和 't'。"
                                     "请将格式设置为 'ymdt'。\n",
                                     format.c_str()));
    } else {
        result.normalize();
    }
    dtt::store_new(out, ZA_CALENDAR_DURATION, new calendar_duration(std::move(result)));
}

}  // namespace zelv::internal
