/*
 * Chooses how floating-point and logical arrays are laid out: the printf format of an element, how
 * many columns stand side by side, and how many blocks that makes. The four floating-point element
 * types share one routine and differ only in a constant table of formats and widths, indexed by
 * the display mode. The mode is read from the global display format, so a layout holds for the
 * mode in force when it was computed. A separate routine finds the power of ten for scaling an
 * array.
 */
#include "display/display_kernels.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace zelv::internal {
namespace {

// Per mode 0..11: element format and nominal column width. Hex has no format.
struct mode_table {
    const char* format[12];
    int width[12];
    const char* scalar_short;  // one element of magnitude >= 1000 or <= 0.001
    const char* scalar_long;
};

// A width is the length its format normally fills, leading blank included: " %9.4f" takes 10
// characters.
constexpr mode_table double_table = {
    {" %9.4f", " %19.15f", " %12.4e", " %25.15e", " %12.5g", " %25.15g", "", "", nullptr, "%c", " %13.2f", "*"},
    {10, 20, 13, 26, 13, 26, 15, 23, 0, 0, 14, 15},
    "  %9.4e",
    "  %19.15e",
};
constexpr mode_table single_table = {
    {" %9.4f", " %11.7f", " %12.4e", " %15.7e", " %12.5g", " %15.7g", "", "", nullptr, "%c", " %13.2f", "*"},
    {10, 12, 13, 16, 13, 16, 15, 15, 0, 0, 14, 15},
    "  %9.4e",
    "  %11.7e",
};
// An element takes three arguments: the real part, a character and the imaginary part. The widths
// count it all, as in 9 + 1 + 1 + 7 + 1 = 19 for the first format.
constexpr mode_table complex_table = {
    {" %8.4f %c%7.4fi", " %18.15f %c%18.15fi", " %12.4e %c%11.4ei", " %25.15e %c%22.15ei", " %12.5g %c%11.5gi",
     " %25.15g %c%22.15gi", "", "", nullptr, "%c", " %13.2f", "*"},
    {19, 40, 27, 51, 27, 51, 34, 50, 0, 0, 14, 32},
    " %.4e %c %.4ei",
    " %.15e %c %.15ei",
};
constexpr mode_table complex_single_table = {
    {" %8.4f %c%7.4fi", " %10.7f %c%10.7fi", " %12.4e %c%11.4ei", " %17.7e %c%14.7ei", " %12.5g %c%11.5gi",
     " %17.7g %c%14.7gi", "", "", nullptr, "%c", " %13.2f", "*"},
    {19, 24, 27, 35, 27, 35, 34, 34, 0, 0, 14, 32},
    " %.4e %c %.4ei",
    "%.7e %c %.7ei",
};

template <class T>
typename float_traits<T>::real magnitude(const T& x) {
    return std::abs(x);  // the modulus for complex elements
}

template <class T>
FloatLayout layout_from(const matrix<T>& a, long width, const mode_table& table) {
    FloatLayout out;
    const int mode = global::fmt_fl.mode;
    // Hex and modes outside the table return the layout as constructed. Hex has a null format and
    // a width of 0, so it must not reach the division below.
    if (mode < fmt_short || mode > fmt_rational || mode == fmt_hex) return out;
    const long cols = a.cols();
    if (mode == fmt_plus) {
        out.format = table.format[mode];
        out.cols_per_block = cols;
        out.block_count = 1;
        return out;
    }
    out.format = table.format[mode];
    if ((mode == fmt_short || mode == fmt_long) && a.size() == 1) {
        using R = typename float_traits<T>::real;
        // Complex elements are judged by modulus, so 600+800i reaches 1000 and takes the exponent
        // form, while NaN passes neither test. A single 0.001 widens to slightly more than 0.001
        // and keeps the fixed form; a double 0.001 does not.
        R m = magnitude(a.data()[0]);
        // The upper test in the element precision, the lower one on m widened to double.
        if (m >= R(1000) || double(m) <= 0.001) out.format = mode == fmt_short ? table.scalar_short : table.scalar_long;
    }
    // At least one column per block, however narrow the window, which also keeps the next division
    // from dividing by zero. A width of 80 at 10 per column gives 8, so 20 columns need (20 - 1) /
    // 8 + 1 = 3 blocks.
    out.cols_per_block = std::max(1L, width / table.width[mode]);
    out.block_count = (cols - 1) / out.cols_per_block + 1;
    return out;
}

}  // namespace

template <class T>
const char* float_element_format(int mode, bool exponent_form) {
    const mode_table& table = std::is_same_v<T, double>                ? double_table
                              : std::is_same_v<T, float>               ? single_table
                              : std::is_same_v<T, std::complex<double>> ? complex_table
                                                                        : complex_single_table;
    if (mode < fmt_short || mode > fmt_rational || mode == fmt_hex) return nullptr;
    if (exponent_form && mode == fmt_short) return table.scalar_short;
    if (exponent_form && mode == fmt_long) return table.scalar_long;
    return table.format[mode];
}

template const char* float_element_format<double>(int, bool);
template const char* float_element_format<float>(int, bool);
template const char* float_element_format<std::complex<double>>(int, bool);
template const char* float_element_format<std::complex<float>>(int, bool);

FloatLayout compute_double_layout(const matrix<double>& a, long width) { return layout_from(a, width, double_table); }
FloatLayout compute_single_layout(const matrix<float>& a, long width) { return layout_from(a, width, single_table); }
FloatLayout compute_complex_layout(const matrix<std::complex<double>>& a, long width) {
    return layout_from(a, width, complex_table);
}
FloatLayout compute_complex_single_layout(const matrix<std::complex<float>>& a, long width) {
    return layout_from(a, width, complex_single_table);
}

FloatLayout compute_logical_layout(const matrix<bool>& a, long width) {
    FloatLayout out;
    out.format = "%4d";
    out.cols_per_block = std::max(1L, width / 4);
    out.block_count = (a.cols() - 1) / out.cols_per_block + 1;
    return out;
}

// lo and hi are exponents of ten, not values. With hi = 3, a largest magnitude of 12345 has
// exponent 4 and gives 10000; with lo = -3, a largest magnitude of 0.0005 gives 0.001. Exponents
// strictly between them give 1.
template <class T>
typename float_traits<T>::real common_scale_factor(const matrix<T>& a, typename float_traits<T>::real lo,
                                                   typename float_traits<T>::real hi) {
    using R = typename float_traits<T>::real;
    R m = 0;
    for_each_element(a, [&m](const T& x) {
        R v = magnitude(x);
        if (v <= std::numeric_limits<R>::max() && v > m) m = v;  // NaN and infinities fail the test
    });
    // The maximum stays 0 for an empty array, for zeros and when no element is finite; returning
    // here keeps log10 away from 0.
    if (m == R(0)) return R(1);
    R e = m > R(1) ? std::floor(std::log10(m)) : std::ceil(std::log10(m));
    if (e >= hi || e <= lo) return std::pow(R(10), e);
    return R(1);
}

#define ZV_SCALE_FACTOR(T)                                                    \
    template float_traits<T>::real common_scale_factor<T>(const matrix<T>&,   \
                                                          float_traits<T>::real, float_traits<T>::real);
ZV_SCALE_FACTOR(double)
ZV_SCALE_FACTOR(float)
ZV_SCALE_FACTOR(std::complex<double>)
ZV_SCALE_FACTOR(std::complex<float>)
#undef ZV_SCALE_FACTOR

}  // namespace zelv::internal
