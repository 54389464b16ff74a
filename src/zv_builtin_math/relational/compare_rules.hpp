#pragma once
// Element rules of the six comparisons. Every pair of element classes compares the exact values:
// integers (char as its signed byte, logical as 0 or 1) without wrap-around, floating values as
// ordered IEEE numbers (a NaN makes every relation but ne false, -0 equals +0), and a 64-bit
// integer against a floating value by its exact value, never through a rounded double. The
// ordering relations read complex elements by their real parts; eq and ne read both parts.
#include <compare>
#include <complex>
#include <string>
#include <type_traits>
#include <utility>

#include "arith/element_types.hpp"

namespace zelv::internal {

enum class rel_op { lt, le, gt, ge, ne, eq };

namespace compare_detail {

// A real element as a number: char as its signed byte, logical as 0 or 1, others unchanged.
template <class T> inline auto number(T x) {
    if constexpr (std::is_same_v<T, char>) return static_cast<signed char>(x);
    else if constexpr (std::is_same_v<T, bool>) return static_cast<unsigned char>(x);
    else return x;
}

template <class T> inline auto real_part(const T& x) {
    if constexpr (is_complex_elem<T>) return x.real();
    else return number(x);
}

// The imaginary part; a real element has the imaginary part 0.
template <class T> inline auto imag_part(const T& x) {
    if constexpr (is_complex_elem<T>) return x.imag();
    else return 0.0f;
}

template <rel_op Op, class X, class Y> inline bool holds(X x, Y y) {
    if constexpr (Op == rel_op::lt) return x < y;
    else if constexpr (Op == rel_op::le) return x <= y;
    else if constexpr (Op == rel_op::gt) return x > y;
    else if constexpr (Op == rel_op::ge) return x >= y;
    else if constexpr (Op == rel_op::eq) return x == y;
    else return x != y;
}

template <rel_op Op> inline bool holds_integers(auto x, auto y) {
    if constexpr (Op == rel_op::lt) return std::cmp_less(x, y);
    else if constexpr (Op == rel_op::le) return std::cmp_less_equal(x, y);
    else if constexpr (Op == rel_op::gt) return std::cmp_greater(x, y);
    else if constexpr (Op == rel_op::ge) return std::cmp_greater_equal(x, y);
    else if constexpr (Op == rel_op::eq) return std::cmp_equal(x, y);
    else return std::cmp_not_equal(x, y);
}

// Exact order of a 64-bit integer against a double: the double is cut to its integer part,
// which is exact inside the integer's range, and its fraction breaks the tie.
template <class I> inline std::partial_ordering exact_order(I i, double d) {
    if (d != d) return std::partial_ordering::unordered;
    constexpr double low = std::is_signed_v<I> ? -0x1p63 : 0.0;
    constexpr double high = std::is_signed_v<I> ? 0x1p63 : 0x1p64;
    if (d < low) return std::partial_ordering::greater;
    if (d >= high) return std::partial_ordering::less;
    const I t = static_cast<I>(d);
    if (i != t) return i < t ? std::partial_ordering::less : std::partial_ordering::greater;
    const double fraction = d - static_cast<double>(t);
    if (fraction > 0) return std::partial_ordering::less;
    if (fraction < 0) return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
}

template <rel_op Op> inline bool holds_order(std::partial_ordering o) {
    if constexpr (Op == rel_op::lt) return o < 0;
    else if constexpr (Op == rel_op::le) return o <= 0;
    else if constexpr (Op == rel_op::gt) return o > 0;
    else if constexpr (Op == rel_op::ge) return o >= 0;
    else if constexpr (Op == rel_op::eq) return o == 0;
    else return o != 0;
}

template <class T> inline constexpr bool is_wide_int = std::is_integral_v<T> && sizeof(T) == 8;

// x op y for two real numbers of any of the element classes.
template <rel_op Op, class X, class Y> inline bool relate(X x, Y y) {
    constexpr bool int_x = std::is_integral_v<X>, int_y = std::is_integral_v<Y>;
    if constexpr (int_x && int_y) {
        return holds_integers<Op>(x, y);
    } else if constexpr (is_wide_int<X>) {
        return holds_order<Op>(exact_order(x, static_cast<double>(y)));
    } else if constexpr (is_wide_int<Y>) {
        return holds_order<Op>(0 <=> exact_order(y, static_cast<double>(x)));
    } else if constexpr (std::is_same_v<X, float> && std::is_same_v<Y, float>) {
        return holds<Op>(x, y);
    } else {
        // Integers of at most 32 bits and singles are exact in double.
        return holds<Op>(static_cast<double>(x), static_cast<double>(y));
    }
}

}  // namespace compare_detail

// a op b for one left and one right element of the dense classes, or two texts. Texts compare
// byte by byte as unsigned values over their whole length; a proper prefix is smaller.
template <rel_op Op, class A, class B> inline bool compare_elements(const A& a, const B& b) {
    using namespace compare_detail;
    if constexpr (std::is_same_v<A, std::string>) {
        return holds<Op>(a.compare(b), 0);
    } else if constexpr (Op == rel_op::eq || Op == rel_op::ne) {
        if constexpr (is_complex_elem<A> || is_complex_elem<B>) {
            const bool equal = relate<rel_op::eq>(real_part(a), real_part(b)) &&
                               relate<rel_op::eq>(imag_part(a), imag_part(b));
            return Op == rel_op::eq ? equal : !equal;
        } else {
            return relate<Op>(number(a), number(b));
        }
    } else {
        return relate<Op>(real_part(a), real_part(b));
    }
}

// gt and ge run as lt and le with the operands swapped, which holds for every pair of elements
// (a NaN makes both sides false); the kernels serve the other four.
constexpr rel_op kernel_op(rel_op op) {
    return op == rel_op::gt ? rel_op::lt : op == rel_op::ge ? rel_op::le : op;
}
constexpr bool swaps_operands(rel_op op) { return op == rel_op::gt || op == rel_op::ge; }

// The engine's rule of one comparison: a logical result per element pair.
template <rel_op Op> struct compare_rule {
    static constexpr bool vectorizable = true;
    template <class Out, class A, class B> bool apply(const A& a, const B& b) const {
        return compare_elements<Op>(a, b);
    }
};

}  // namespace zelv::internal
