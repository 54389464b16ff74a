/*
 * Turns single numbers into text for the rational and engineering forms, for real and complex
 * values in both precisions. Rational text comes from a continued fraction that stops once the
 * fraction is within the given tolerance; engineering text scales the number by thousands until
 * its mantissa lies from 1 up to 1000. NaN, infinities and, for engineering, zero are answered
 * before these loops are entered. Complex values join two real texts, with the sign of the
 * imaginary part written between them.
 */
#include "display/number_text.hpp"

#include "display/display_writer.hpp"

#include <cmath>
#include <limits>

namespace zelv::internal {
namespace {

template <class T>
bool is_finite(T x) {
    return std::fabs(x) <= std::numeric_limits<T>::max();
}

// Nearest-integer continued fraction of x; N and D end as the last convergent.
template <class T>
void continued_fraction(T x, T tol, T& n_out, T& d_out) {
    // The pairs n1, d1 and n2, d2 hold the two previous convergents. For 3.14159265 the terms 3, 7
    // and 16 give 3/1, then (7*3+1)/(7*1+0) = 22/7, then 355/113, until the tolerance is met.
    T r = x;
    T n1 = 1, n2 = 0, d1 = 0, d2 = 1;
    T n = 0, d = 1;
    for (int terms = 0;;) {
        T f;
        if (is_finite(r)) {
            T a = std::round(r);  // halves away from zero
            f = r - a;
            n = a * n1 + n2;
            d = a * d1 + d2;
            if (f == T(0)) break;
        } else {
            // The reciprocal of a tiny remainder overflowed.
            n = r;
            // With an infinite n and d at 0 the tolerance test fails, and the next round
            // multiplies 0 by infinity, leaving a NaN in n for shows_marker to catch.
            d = 0;
            f = r;
        }
        if (std::fabs(n / d - x) < tol) break;
        ++terms;
        r = T(1) / f;
        // Leaving before the shift keeps n and d as the convergent of the thirtieth term.
        if (terms == 30) break;
        n2 = n1;
        n1 = n;
        d2 = d1;
        d1 = d;
    }
    // Negative terms can leave the denominator negative: 0.75 has the terms 1 and -4, hence -3/-4,
    // which becomes 3/4 here.
    if (d < T(0)) n = -n;
    d_out = std::fabs(d);
    n_out = n;
}

constexpr const char* rational_marker = "       *       ";

// An expansion that ran into an overflowed term gives no usable fraction.
template <class T>
bool shows_marker(T n, T d) {
    // The limit keeps a denominator within the 6 characters of its field: 999999 still fits,
    // 1000000 would not.
    return std::isnan(n) || std::isnan(d) || std::fabs(n) >= T(1000000) || d >= T(1000000);
}

// Mantissa in [1, 1000) and its exponent, a multiple of 3.
template <class T>
T eng_mantissa(T x, int& e) {
    // The argument must be finite and non-zero, since zero or an infinity would keep a loop
    // running forever. 12345 becomes 12.345 with e = 3, and 0.05 becomes 50 with e = -3.
    T a = std::fabs(x);
    e = 0;
    while (a >= T(1000)) {
        a = a / T(1000);
        e += 3;
    }
    while (a < T(1)) {
        a = a * T(1000);
        e -= 3;
    }
    return std::copysign(a, x);
}

template <class T>
std::string complex_text(std::complex<T> z, std::string (*part)(T)) {
    std::string out = part(z.real());
    // A negative part is negated so that its sign appears only once; NaN and negative zero fail
    // the test and take the plus.
    if (z.imag() < T(0)) {
        out.append(" - ");
        out.append(part(-z.imag()));
    } else {
        out.append(" + ");
        out.append(part(z.imag()));
    }
    out.push_back('i');
    return out;
}

}  // namespace

template <class T>
std::string rational_text(T x, T tol) {
    // NaN reads as 0/0, the infinities as 1/0 and -1/0.
    if (std::isnan(x)) return format_text(" %7.0f/%-6.0f", 0.0, 0.0);
    if (std::isinf(x)) return format_text(" %7.0f/%-6.0f", x > 0 ? 1.0 : -1.0, 0.0);
    T n, d;
    continued_fraction(x, tol, n, d);
    if (shows_marker(n, d)) return rational_marker;
    // Seven trailing blanks stand in for the slash and the denominator, keeping the text at 15
    // characters.
    if (d == T(1)) return format_text(" %7.0f       ", double(n));
    return format_text(" %7.0f/%-6.0f", double(n), double(d));
}

template <class T>
std::string rational_imag_text(T y, T tol) {
    if (std::isnan(y)) return format_text(" %7.0f/%-7s", 0.0, "0i");
    if (std::isinf(y)) return format_text(" %7.0f/%-7s", y > 0 ? 1.0 : -1.0, "0i");
    T n, d;
    continued_fraction(y, tol, n, d);
    if (shows_marker(n, d)) return rational_marker;
    if (d == T(1)) return format_text(" %7.0fi       ", double(n));
    std::string den = format_text("%.0fi", double(d));
    return format_text(" %7.0f/%-7s", double(n), den.c_str());
}

template <class T>
std::string complex_rational_text(std::complex<T> z, T tol) {
    std::string out = rational_text(z.real(), tol);
    if (z.imag() < T(0)) {
        out.push_back('-');
        out.append(rational_imag_text(-z.imag(), tol));
    } else {
        out.push_back('+');
        out.append(rational_imag_text(z.imag(), tol));
    }
    return out;
}

template <class T>
std::string eng_short_text(T x) {
    if (std::isnan(x)) return "            NaN";
    if (std::isinf(x)) return x > 0 ? "            Inf" : "           -Inf";
    if (x == T(0)) return "    0.0000e+000";
    int e;
    T a = eng_mantissa(x, e);
    // The exponent gets a sign and at least three digits, so 12345 shows as 12.3450e+003.
    return format_text(" %9.4fe%+04d", double(a), e);
}

template <class T>
std::string eng_long_text(T x) {
    constexpr bool single = sizeof(T) == sizeof(float);
    constexpr int width = single ? 9 : 17;
    constexpr int special_width = single ? 14 : 22;
    constexpr int digits = single ? 6 : 14;  // precision for a mantissa below 10
    if (std::isnan(x)) return format_text(" %*s", special_width, "NaN");
    if (std::isinf(x)) return format_text(" %*s", special_width, x > 0 ? "Inf" : "-Inf");
    if (x == T(0)) return format_text(" %*.*fe+000", width, digits, 0.0);
    int e;
    T a = eng_mantissa(x, e);
    T m = std::fabs(a);
    // One decimal fewer for each further digit before the point keeps the significant digits
    // constant: 15 for double, 7 for single.
    int precision = m >= T(100) ? digits - 2 : m >= T(10) ? digits - 1 : digits;
    return format_text(" %*.*fe%+04d", width, precision, double(a), e);
}

template <class T>
std::string complex_eng_short_text(std::complex<T> z) {
    return complex_text<T>(z, &eng_short_text<T>);
}

template <class T>
std::string complex_eng_long_text(std::complex<T> z) {
    return complex_text<T>(z, &eng_long_text<T>);
}

#define ZV_NUMBER_TEXT(T)                                                     \
    template std::string rational_text<T>(T, T);                              \
    template std::string rational_imag_text<T>(T, T);                         \
    template std::string complex_rational_text<T>(std::complex<T>, T);        \
    template std::string eng_short_text<T>(T);                                \
    template std::string eng_long_text<T>(T);                                 \
    template std::string complex_eng_short_text<T>(std::complex<T>);          \
    template std::string complex_eng_long_text<T>(std::complex<T>);
ZV_NUMBER_TEXT(double)
ZV_NUMBER_TEXT(float)
#undef ZV_NUMBER_TEXT

}  // namespace zelv::internal
