#pragma once
// Element rules of the arithmetic operators. Each rule maps a left and a right element to one
// result element of class Out, chosen by the operator's result-type table.
#include <complex>
#include <type_traits>

#include "arith/element_types.hpp"
#include "arith/integer_arith.hpp"

namespace zelv::internal {

// Integer view of an integer, char (its signed byte) or logical element.
template <class T> inline exact::i128 as_wide(T x) {
    if constexpr (std::is_same_v<T, char>) return static_cast<signed char>(x);
    else return static_cast<exact::i128>(x);
}

// The same in 64 bits, for operands of at most 32 bits.
template <class T> inline long as_long(T x) {
    if constexpr (std::is_same_v<T, char>) return static_cast<signed char>(x);
    else return static_cast<long>(x);
}

// An operand element brought to the working precision W of a real result.
template <class W, class T> inline W to_real(T x) {
    if constexpr (std::is_same_v<T, char>) return static_cast<W>(static_cast<signed char>(x));
    else return static_cast<W>(x);
}

// An operand element brought to a complex result: a real value counts as x + 0i.
template <class C, class T> inline C to_complex(T x) {
    using W = typename C::value_type;
    if constexpr (is_complex_elem<T>) return C(static_cast<W>(x.real()), static_cast<W>(x.imag()));
    else return C(to_real<W>(x), W(0));
}

// Integer-result element operations; the other operand is an integer of the same class, a double,
// a char or a logical.
template <class Out> struct int_arith {
    // Results of at most 32 bits: sums in double or 64 bits are exact.
    static constexpr bool narrow = sizeof(Out) <= 4;
    template <class A, class B> static Out add(A a, B b) {
        if constexpr (narrow && std::is_same_v<A, double>)
            return exact::saturate_double<Out>(exact::add_small(double(as_long(b)), a));
        else if constexpr (narrow && std::is_same_v<B, double>)
            return exact::saturate_double<Out>(exact::add_small(double(as_long(a)), b));
        else if constexpr (std::is_same_v<A, double>) return exact::saturate<Out>(exact::add(as_wide(b), a));
        else if constexpr (std::is_same_v<B, double>) return exact::saturate<Out>(exact::add(as_wide(a), b));
        else if constexpr (narrow) return exact::saturate_narrow<Out>(as_long(a) + as_long(b));
        else return exact::saturate<Out>(as_wide(a) + as_wide(b));
    }
    template <class A, class B> static Out sub(A a, B b) {
        if constexpr (narrow && std::is_same_v<A, double>)
            return exact::saturate_double<Out>(exact::add_small(-double(as_long(b)), a));
        else if constexpr (narrow && std::is_same_v<B, double>)
            return exact::saturate_double<Out>(exact::add_small(double(as_long(a)), -b));
        else if constexpr (std::is_same_v<A, double>) return exact::saturate<Out>(exact::add(-as_wide(b), a));
        else if constexpr (std::is_same_v<B, double>) return exact::saturate<Out>(exact::add(as_wide(a), -b));
        else if constexpr (narrow) return exact::saturate_narrow<Out>(as_long(a) - as_long(b));
        else return exact::saturate<Out>(as_wide(a) - as_wide(b));
    }
    template <class A, class B> static Out mul(A a, B b) {
        if constexpr (narrow && (std::is_same_v<A, double> || std::is_same_v<B, double>)) {
            // Both factors are exact doubles; the exact path only for a product that lands on a half.
            double r;
            if (exact::round_unless_half(to_real<double>(a) * to_real<double>(b), r))
                return exact::saturate_double<Out>(r);
        }
        if constexpr (std::is_same_v<A, double>) return exact::saturate<Out>(exact::mul(as_wide(b), a));
        else if constexpr (std::is_same_v<B, double>) return exact::saturate<Out>(exact::mul(as_wide(a), b));
        // A product of two unsigned 32-bit values may pass 2^63.
        else if constexpr (sizeof(Out) <= 2 || (narrow && std::is_signed_v<Out>))
            return exact::saturate_narrow<Out>(as_long(a) * as_long(b));
        else return exact::saturate<Out>(exact::mul(as_wide(a), as_wide(b)));
    }
    // num / den.
    template <class N, class D> static Out div(N num, D den) {
        if constexpr (narrow) {
            double r;
            if (exact::round_unless_half(to_real<double>(num) / to_real<double>(den), r))
                return exact::saturate_double<Out>(r);
        }
        if constexpr (std::is_same_v<N, double>) return exact::saturate<Out>(exact::div(num, as_wide(den)));
        else if constexpr (std::is_same_v<D, double>) return exact::saturate<Out>(exact::div(as_wide(num), den));
        else return exact::saturate<Out>(exact::div(as_wide(num), as_wide(den)));
    }
};

struct plus_rule {
    static constexpr bool vectorizable = true;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if constexpr (is_int_elem<Out>) return int_arith<Out>::add(a, b);
        else if constexpr (is_complex_elem<Out>) return to_complex<Out>(a) + to_complex<Out>(b);
        else return to_real<Out>(a) + to_real<Out>(b);
    }
};

struct minus_rule {
    static constexpr bool vectorizable = true;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if constexpr (is_int_elem<Out>) return int_arith<Out>::sub(a, b);
        else if constexpr (is_complex_elem<Out>) return to_complex<Out>(a) - to_complex<Out>(b);
        else return to_real<Out>(a) - to_real<Out>(b);
    }
};

// Complex products run through the full complex multiplication (NaN recovery included); a
// real factor takes part as x + 0i and never scales the parts of the other.
struct times_rule {
    static constexpr bool vectorizable = true;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if constexpr (is_int_elem<Out>) return int_arith<Out>::mul(a, b);
        else if constexpr (is_complex_elem<Out>) return to_complex<Out>(a) * to_complex<Out>(b);
        else return to_real<Out>(a) * to_real<Out>(b);
    }
};

// a ./ b: a is the numerator, b the divisor.
struct rdivide_rule {
    static constexpr bool vectorizable = true;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if constexpr (is_int_elem<Out>) return int_arith<Out>::div(a, b);
        else if constexpr (is_complex_elem<Out>) return to_complex<Out>(a) / to_complex<Out>(b);
        else return to_real<Out>(a) / to_real<Out>(b);
    }
};

// a .\ b: b is the numerator, a the divisor.
struct ldivide_rule {
    static constexpr bool vectorizable = true;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if constexpr (is_int_elem<Out>) return int_arith<Out>::div(b, a);
        else if constexpr (is_complex_elem<Out>) return to_complex<Out>(b) / to_complex<Out>(a);
        else return to_real<Out>(b) / to_real<Out>(a);
    }
};

template <arith_op Op> struct rule_of;
template <> struct rule_of<arith_op::plus> { using type = plus_rule; };
template <> struct rule_of<arith_op::minus> { using type = minus_rule; };
template <> struct rule_of<arith_op::times> { using type = times_rule; };
template <> struct rule_of<arith_op::rdivide> { using type = rdivide_rule; };
template <> struct rule_of<arith_op::ldivide> { using type = ldivide_rule; };

}  // namespace zelv::internal
