#pragma once
// Element classes of the dense type codes 1-14 and the result-type rule of the arithmetic operators.
#include <complex>
#include <cstdint>
#include <string>
#include <type_traits>

namespace zelv::internal {

enum class arith_op { plus, minus, times, rdivide, ldivide, mod, rem };

constexpr bool is_remainder_op(arith_op op) { return op == arith_op::mod || op == arith_op::rem; }

template <int Code> struct elem_of_code;
template <> struct elem_of_code<1> { using type = signed char; };
template <> struct elem_of_code<2> { using type = short; };
template <> struct elem_of_code<3> { using type = int; };
template <> struct elem_of_code<4> { using type = long; };
template <> struct elem_of_code<5> { using type = unsigned char; };
template <> struct elem_of_code<6> { using type = unsigned short; };
template <> struct elem_of_code<7> { using type = unsigned int; };
template <> struct elem_of_code<8> { using type = unsigned long; };
template <> struct elem_of_code<9> { using type = double; };
template <> struct elem_of_code<10> { using type = float; };
template <> struct elem_of_code<11> { using type = std::complex<double>; };
template <> struct elem_of_code<12> { using type = std::complex<float>; };
template <> struct elem_of_code<13> { using type = char; };
template <> struct elem_of_code<14> { using type = bool; };
template <int Code> using elem_t = typename elem_of_code<Code>::type;

// The eight integer element classes (char and bool are not among them).
template <class T>
inline constexpr bool is_int_elem =
    std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>;
template <class T> inline constexpr bool is_complex_elem = false;
template <class T> inline constexpr bool is_complex_elem<std::complex<T>> = true;

constexpr bool is_integer_code(int c) { return c >= 1 && c <= 8; }
constexpr bool is_floating_code(int c) { return c >= 9 && c <= 12; }
constexpr bool is_char_or_logical_code(int c) { return c == 13 || c == 14; }

// Result code of mod and rem over codes 1-14 (x the dividend, y the divisor), 0 when refused:
// an integer with itself, double, char or logical gives the integer class; single with double,
// single, char or logical gives single; the rest of double, char and logical gives double.
constexpr int remainder_result_code(int a, int b) {
    if (a < 1 || a > 14 || b < 1 || b > 14 || a == 11 || a == 12 || b == 11 || b == 12) return 0;
    if (is_integer_code(a) || is_integer_code(b)) {
        if (a == b) return a;
        const int other = is_integer_code(a) ? b : a;
        if (is_integer_code(other) || other == 10) return 0;
        return is_integer_code(a) ? a : b;
    }
    if (a == 10 || b == 10) return 10;
    return 9;
}

// Result code of a dense pair (codes 1-14 and 17), 0 when the pair is refused.
constexpr int dense_result_code(arith_op op, int a, int b) {
    if (is_remainder_op(op)) return remainder_result_code(a, b);
    if (a == 17 || b == 17) return (op == arith_op::plus && a == 17 && b == 17) ? 17 : 0;
    if (a < 1 || a > 14 || b < 1 || b > 14) return 0;
    if (is_char_or_logical_code(a) && is_char_or_logical_code(b)) return 9;
    if (is_char_or_logical_code(a)) return b;
    if (is_char_or_logical_code(b)) return a;
    if (is_integer_code(a) || is_integer_code(b)) {
        if (a == b) return a;
        if (b == 9) return a;
        if (a == 9) return b;
        return 0;
    }
    // Floating among themselves: the larger code, except single with complex double.
    if ((a == 10 && b == 11) || (a == 11 && b == 10)) return 12;
    return a > b ? a : b;
}

}  // namespace zelv::internal
