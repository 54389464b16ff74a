#pragma once
// Element classes of the dense type codes and the result-type rule of the arithmetic operators.
#include <complex>
#include <cstdint>
#include <string>
#include <type_traits>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv::internal {

enum class arith_op { plus, minus, times, rdivide, ldivide, mod, rem };

constexpr bool is_remainder_op(arith_op op) { return op == arith_op::mod || op == arith_op::rem; }

template <int Code> struct elem_of_code;
#define ZV_ELEM_OF_CODE(T, CODE) \
    template <> struct elem_of_code<CODE> { using type = T; };
ZV_DENSE_ELEMENT_TYPES(ZV_ELEM_OF_CODE)
#undef ZV_ELEM_OF_CODE
template <int Code> using elem_t = typename elem_of_code<Code>::type;

// The eight integer element classes (char and bool are not among them).
template <class T>
inline constexpr bool is_int_elem =
    std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>;
template <class T> inline constexpr bool is_complex_elem = false;
template <class T> inline constexpr bool is_complex_elem<std::complex<T>> = true;

constexpr bool is_integer_code(int c) { return is_integer(c); }
constexpr bool is_floating_code(int c) { return is_float(c); }
constexpr bool is_char_or_logical_code(int c) { return is_char_or_logical(c); }

// Result code of mod and rem over the dense codes (x the dividend, y the divisor), 0 when refused:
// an integer with itself, double, char or logical gives the integer class; single with double,
// single, char or logical gives single; the rest of double, char and logical gives double.
constexpr int remainder_result_code(int a, int b) {
    if (!is_dense(a) || !is_dense(b) || a == ZA_COMPLEX_DOUBLE || a == ZA_COMPLEX_SINGLE ||
        b == ZA_COMPLEX_DOUBLE || b == ZA_COMPLEX_SINGLE)
        return 0;
    if (is_integer_code(a) || is_integer_code(b)) {
        if (a == b) return a;
        const int other = is_integer_code(a) ? b : a;
        if (is_integer_code(other) || other == ZA_SINGLE) return 0;
        return is_integer_code(a) ? a : b;
    }
    if (a == ZA_SINGLE || b == ZA_SINGLE) return ZA_SINGLE;
    return ZA_DOUBLE;
}

// Result code of a dense pair (dense codes and string), 0 when the pair is refused.
constexpr int dense_result_code(arith_op op, int a, int b) {
    if (is_remainder_op(op)) return remainder_result_code(a, b);
    if (a == ZA_STRING || b == ZA_STRING)
        return (op == arith_op::plus && a == ZA_STRING && b == ZA_STRING) ? ZA_STRING : 0;
    if (!is_dense(a) || !is_dense(b)) return 0;
    if (is_char_or_logical_code(a) && is_char_or_logical_code(b)) return ZA_DOUBLE;
    if (is_char_or_logical_code(a)) return b;
    if (is_char_or_logical_code(b)) return a;
    if (is_integer_code(a) || is_integer_code(b)) {
        if (a == b) return a;
        if (b == ZA_DOUBLE) return a;
        if (a == ZA_DOUBLE) return b;
        return 0;
    }
    // Floating among themselves: the larger code, except single with complex double.
    if ((a == ZA_SINGLE && b == ZA_COMPLEX_DOUBLE) || (a == ZA_COMPLEX_DOUBLE && b == ZA_SINGLE))
        return ZA_COMPLEX_SINGLE;
    return a > b ? a : b;
}

}  // namespace zelv::internal
