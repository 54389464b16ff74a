// Sparse matrices: one line per stored entry, column by column, in storage order.
#include "display/display_kernels.hpp"
#include "display/display_text.hpp"
#include "display/number_text.hpp"

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <cmath>
#include <limits>

namespace zelv::internal {
namespace {

// Sizes the subscript fields. Subscripts are shown from 1, so the largest equals the row or column
// count: 120 rows give a field of 3, and a count below 10 gives 1.
int decimal_digits(long n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Absolute value or modulus in the element precision, widened to double.
template <class T>
double magnitude_of(const T& x) {
    return double(std::abs(x));
}

// NaN fails both comparisons and therefore shows as a blank, like zero.
template <class R>
char sign_char(R x) {
    return x > R(0) ? '+' : x < R(0) ? '-' : ' ';
}

// A complex entry is judged by its real part alone, so one with a zero real part shows a blank
// whatever its imaginary part is.
template <class T>
char plus_char(const T& x) {
    if constexpr (std::is_same_v<T, bool>) return x ? '+' : ' ';
    else if constexpr (float_traits<T>::complex) return sign_char(x.real());
    else return sign_char(x);
}

template <class T>
void print_sparse_matrix(DisplayWriter& w, const sparse_matrix<T>& m) {
    // Logical matrices go through the same code but take no scale factor and no sparse_value_text;
    // the constexpr branches below keep those calls from being instantiated for bool.
    constexpr bool logical = std::is_same_v<T, bool>;
    using R = std::conditional_t<logical, double, typename float_traits<T>::real>;
    const int mode = global::fmt_fl.mode;
    const bool loose = loose_spacing();
    // A null format ends in a message instead of entries, so the mode is settled before any
    // storage is touched.
    const char* format = choose_sparse_format(m);
    if (!format) {
        w.write(core_text("    (该类型变量暂不支持的以该格式输出)\n"));
    } else if (m.is_empty()) {
    } else if (m.nnz() == 0) {
        w.write(core_text("  (全 0 矩阵)\n"));
    } else {
        const int rw = decimal_digits(m.rows());
        const int cw = decimal_digits(m.cols());
        const long cols = m.cols();
        // The entries of column c lie at positions jc[c] up to but not including jce[c] in ir and
        // pr. The end is read from jce, not from the next column's start, so the loops do not rely
        // on columns being packed together.
        const long* jc = m.jc();
        const long* jce = m.jce();
        const long* ir = m.ir();
        const T* pr = m.pr();
        format_buffer fb;
        if (mode == fmt_plus) {
            // All entries of a column share one line here, and a column without entries still gets
            // its newline.
            for (long c = 0; c < cols && !w.stopped(); ++c) {
                for (long k = jc[c]; k < jce[c]; ++k) {
                    w.write(fb.format("  (%*ld,%*ld)", rw, ir[k] + 1, cw, c + 1));
                    w.put(plus_char(pr[k]));
                }
                w.newline();
            }
        } else {
            R scale = 1;
            if constexpr (!logical) {
                // A 1x1 matrix takes no common factor, since choose_sparse_format turns to the
                // exponent form for it instead.
                if ((mode == fmt_short || mode == fmt_long) && !m.is_scalar()) {
                    // Single matrices print and divide by the factor rounded to single.
                    scale = static_cast<R>(sparse_scale_factor(m, -3, 3));
                    // The factor is printed once ahead of the entries, and sparse_value_text then
                    // divides each by it. With a largest magnitude of 12345 the factor is 1.0e+04
                    // and that entry is formatted as 1.2345.
                    if (scale != R(1)) {
                        w.write(format_text("  %.1e *", double(scale)));
                        w.newline();
                        if (loose) w.newline();
                    }
                }
            }
            for (long c = 0; c < cols && !w.stopped(); ++c) {
                for (long k = jc[c]; k < jce[c]; ++k) {
                    // Stored subscripts count from 0 and are shown from 1, padded to a common
                    // width so that the values line up.
                    w.write(fb.format("  (%*ld,%*ld)", rw, ir[k] + 1, cw, c + 1));
                    if constexpr (logical) w.write(fb.format("%4d", int(pr[k])));
                    else w.write(sparse_value_text(pr[k], mode, format, scale));
                    w.newline();
                }
            }
        }
    }
    if (loose) w.newline();
}

}  // namespace

template <class T>
const char* choose_sparse_format(const sparse_matrix<T>& m) {
    if constexpr (std::is_same_v<T, bool>) {
        return "%4d";
    } else {
        using R = typename float_traits<T>::real;
        const int mode = global::fmt_fl.mode;
        bool exponent_form = false;
        // Only a 1x1 matrix whose one entry is stored switches to the exponent form.
        if ((mode == fmt_short || mode == fmt_long) && m.is_scalar() && m.nnz() == 1) {
            // The position comes from jc[0], where the only column starts, rather than being taken
            // as 0.
            const R v = std::abs(m.pr()[m.jc()[0]]);
            // The lower bound is compared in double. A single 0.001 widens to slightly more than
            // 0.001 and so keeps the ordinary form, while a double 0.001 switches. A stored zero
            // switches too, and NaN does not.
            exponent_form = v >= R(1000) || double(v) <= 0.001;
        }
        return float_element_format<T>(mode, exponent_form);
    }
}

template <class T>
double sparse_scale_factor(const sparse_matrix<T>& m, double lo, double hi) {
    if (m.is_empty()) return 1;
    const long* jc = m.jc();
    const long* jce = m.jce();
    const T* pr = m.pr();
    double c = 0;
    for (long j = 0, cols = m.cols(); j < cols; ++j)
        for (long k = jc[j]; k < jce[j]; ++k) {
            const double v = magnitude_of(pr[k]);
            if (v <= std::numeric_limits<double>::max() && v > c) c = v;  // NaN and infinities fail
        }
    // With only zeros or non-finite entries there is no magnitude to scale by, and log10 of zero
    // must not be reached.
    if (c == 0) return 1;
    // The exponent is rounded toward zero. With bounds -3 and 3, 12345 gives 4 and a factor of
    // 10000, 0.00005 gives -4 and a factor of 0.0001, and 500 gives 2, which lies inside the
    // bounds and leaves the factor at 1.
    const double e = c > 1 ? std::floor(std::log10(c)) : std::ceil(std::log10(c));
    return (e >= hi || e <= lo) ? std::pow(10.0, e) : 1.0;
}

// The rational and engineering modes work on the unscaled value and ignore format and scale; the
// remaining modes divide by scale first, so it must not be zero.
template <class T>
std::string sparse_value_text(const T& x, int mode, const char* format, typename float_traits<T>::real scale) {
    using R = typename float_traits<T>::real;
    std::string text;
    if constexpr (float_traits<T>::complex) {
        switch (mode) {
        case fmt_rational: return complex_rational_text<R>(x, rational_tolerance<R>(std::abs(x)));
        case fmt_short_eng: return complex_eng_short_text<R>(x);
        case fmt_long_eng: return complex_eng_long_text<R>(x);
        default: {
            // The sign goes to the format as a character of its own and the imaginary part as a
            // magnitude, so 3-2i at scale 1 passes 3, '-' and 2. A NaN imaginary part gets '+'.
            const int sign = x.imag() < R(0) ? '-' : '+';
            const R re = x.real() / scale;
            const R im = std::fabs(x.imag()) / scale;
            text = format_text(format, double(re), sign, double(im));
        }
        }
    } else {
        switch (mode) {
        case fmt_rational: return rational_text<R>(x, rational_tolerance<R>(std::fabs(x)));
        case fmt_short_eng: return eng_short_text<R>(x);
        case fmt_long_eng: return eng_long_text<R>(x);
        default: {
            const R v = x / scale;
            text = format_text(format, double(v));
        }
        }
    }
    capitalize_nan(text);
    return text;
}

// The type code selects the payload type, and the two must agree. Any other code writes nothing,
// not even the blank line of loose spacing.
void display_sparse(DisplayWriter& w, const za_obj& value) {
    switch (value.type()) {
    case ZA_SPARSE_DOUBLE: print_sparse_matrix(w, value.payload<sparse_matrix<double>>()); break;
    case ZA_SPARSE_SINGLE: print_sparse_matrix(w, value.payload<sparse_matrix<float>>()); break;
    case ZA_SPARSE_COMPLEX_DOUBLE: print_sparse_matrix(w, value.payload<sparse_matrix<std::complex<double>>>()); break;
    case ZA_SPARSE_COMPLEX_SINGLE: print_sparse_matrix(w, value.payload<sparse_matrix<std::complex<float>>>()); break;
    case ZA_SPARSE_LOGICAL: print_sparse_matrix(w, value.payload<sparse_matrix<bool>>()); break;
    default: break;
    }
}

// bool gets only choose_sparse_format, on its own line after the list, because the logical display
// calls neither of the other two.
#define ZV_SPARSE_DISPLAY(T)                                                                          \
    template const char* choose_sparse_format<T>(const sparse_matrix<T>&);                           \
    template double sparse_scale_factor<T>(const sparse_matrix<T>&, double, double);                 \
    template std::string sparse_value_text<T>(const T&, int, const char*, float_traits<T>::real);
ZV_SPARSE_DISPLAY(double)
ZV_SPARSE_DISPLAY(float)
ZV_SPARSE_DISPLAY(std::complex<double>)
ZV_SPARSE_DISPLAY(std::complex<float>)
#undef ZV_SPARSE_DISPLAY
template const char* choose_sparse_format<bool>(const sparse_matrix<bool>&);

}  // namespace zelv::internal
