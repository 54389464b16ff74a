#pragma once
// The rules and the loop of idivide, included by the units of the integer groups.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "idivide_typed.hpp"

namespace zelv::internal {

namespace {

// Two 64-bit integers of one class, exactly: the truncated quotient and remainder in 128 bits,
// adjusted by the mode; only a nonzero dividend over zero and the signed minimum over -1 saturate.
template <class T> inline T divide_exact(T a, T b, int mode) {
    using L = std::numeric_limits<T>;
    if (a == 0) return 0;
    if (b == 0) return std::is_signed_v<T> && a < 0 ? L::min() : L::max();
    using W = std::conditional_t<std::is_signed_v<T>, __int128, unsigned __int128>;
    const W x = a, y = b;
    W q = x / y;
    const W r = x % y;
    if (r != 0) {
        const bool negative = std::is_signed_v<T> && ((x < 0) != (y < 0));
        const W ar = r < 0 ? -r : r, ay = y < 0 ? -y : y;
        if (mode == round_floor && negative) q -= 1;
        else if (mode == round_ceil && !negative) q += 1;
        else if (mode == round_nearest && 2 * ar >= ay) q += negative ? -1 : 1;
    }
    if (q > W(L::max())) return L::max();
    return static_cast<T>(q);
}

// A quotient of magnitude at most 2^33 rounded by the mode, in plain arithmetic the compiler
// vectorises (the baseline instruction set has no vector floor): shift rounds to nearest, the
// comparisons move that to the mode's neighbour. NaN stays NaN.
template <int Mode> inline double rounded(double q) {
    constexpr double shift = 6755399441055744.0;  // 1.5 * 2^52
    const double r = (q + shift) - shift;
    const double down = r > q ? 1.0 : 0.0, up = r < q ? 1.0 : 0.0;
    if constexpr (Mode == round_floor) return r - down;
    else if constexpr (Mode == round_ceil) return r + up;
    else {
        const double t = q >= 0 ? r - down : r + up;
        if constexpr (Mode == round_fix) return t;
        const double d = q - t;  // exact: the fraction's bits
        return t + (d >= 0.5 ? 1.0 : 0.0) - (d <= -0.5 ? 1.0 : 0.0);
    }
}

// An integer-valued double within the class range to the class, through a 32-bit signed
// conversion the compiler vectorises (uint32 wraps through it).
template <class Out> inline Out narrow_to(double c) {
    if constexpr (std::is_same_v<Out, std::uint32_t>)
        return static_cast<Out>(static_cast<std::int32_t>(c >= 2147483648.0 ? c - 4294967296.0 : c));
    else
        return static_cast<Out>(static_cast<std::int32_t>(c));
}

// Narrow classes: the mode is fixed per loop and nothing branches; the quotient is clamped to
// the class range before it is rounded (the bounds are whole and rounding is monotone, so this
// gives the clamped exact rounding), infinite quotients saturate, NaN (0/0, NaN operands) gives
// 0, a zero dividend gives 0 whatever the divisor.
template <int Mode> struct idivide_narrow_rule {
    static constexpr long parallel_threshold = 99999;
    static constexpr bool vectorizable = true;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        using L = std::numeric_limits<Out>;
        const double lo = static_cast<double>(L::min()), hi = static_cast<double>(L::max());
        double q = static_cast<double>(a) / static_cast<double>(b);
        q = q < lo ? lo : q;
        q = q > hi ? hi : q;
        q = q == q ? q : 0.0;
        return narrow_to<Out>(rounded<Mode>(q));
    }
};

// Two integers of one class of at most 32 bits, exactly in 32-bit integer arithmetic: the
// truncated quotient moved by the mode from the remainder's sign and size, then saturated to the
// class. Divisors 0 and -1 (the only ones that can trap) take one rarely taken branch before the
// division, as a plain loop does, so the division waits on no select of its divisor.
template <int Mode> struct idivide_integer_rule {
    static constexpr long parallel_threshold = 99999;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        using L = std::numeric_limits<Out>;
        if constexpr (std::is_signed_v<Out>) {
            const std::int32_t x = a, y = b;
            std::int32_t c;
            if (__builtin_expect(static_cast<std::uint32_t>(y) + 1u <= 1u, 0)) {
                // Over zero: 0 or the saturated sign. Over -1: the negation, exact in every mode;
                // int32's minimum saturates.
                if (y == 0) c = x == 0 ? 0 : x < 0 ? std::int32_t(L::min()) : std::int32_t(L::max());
                else c = x == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -x;
            } else {
                c = x / y;
                const std::int32_t r = x % y;
                // -1 when the quotient is negative, else 0, taken from the operands rather than
                // the remainder (a nonzero one has the dividend's sign); the remainder's size
                // likewise through the dividend's sign. Branches on r != 0 and on the rounding
                // test (most remainders are nonzero); floor's and ceil's one add becomes a select.
                const std::int32_t sign = (x ^ y) >> 31, xsign = x >> 31;
                if constexpr (Mode != round_fix) {
                    if (__builtin_expect(r != 0, 1)) {
                        if constexpr (Mode == round_floor) c += sign;
                        else if constexpr (Mode == round_ceil) c += sign + 1;
                        else {
                            const std::uint32_t ar = static_cast<std::uint32_t>((r ^ xsign) - xsign);
                            const std::uint32_t ad = y < 0 ? 0u - static_cast<std::uint32_t>(y) : static_cast<std::uint32_t>(y);
                            if (ar >= ad - ar) c += sign | 1;
                        }
                    }
                }
            }
            c = c < std::int32_t(L::min()) ? std::int32_t(L::min()) : c;
            c = c > std::int32_t(L::max()) ? std::int32_t(L::max()) : c;
            return static_cast<Out>(c);
        } else {
            const std::uint32_t x = a, y = b;
            const std::uint32_t d = y == 0 ? 1 : y;
            std::uint32_t q = x / d;
            const std::uint32_t r = x % d;
            if constexpr (Mode == round_ceil) q += r != 0;
            else if constexpr (Mode == round_nearest) q += r >= d - r;
            if (y == 0) q = x == 0 ? 0 : std::uint32_t(L::max());
            return static_cast<Out>(q);
        }
    }
};

// The same pairs of a 32-bit class T through a double quotient in an AVX2 kernel: four divisions
// a step, where the integer divider takes one at a time. Exact: with |a|, |b| < 2^32 the rounding
// of a/b moves it by at most |a/b| 2^-53, less than 1/(2|b|), the least distance from a/b to a
// whole or half number it is not; so the double quotient has a/b's truncation, floor, ceiling
// and nearest whole number; adding 0.5 towards its sign moves halves away from zero (the two
// roundings together stay below 1/(2|b|) too, as |a| + |b| < 2^52). A zero divisor is
// taken as 2^-40: a nonzero dividend over it lies beyond the class bounds, zero stays zero.
// Rounding before the clamp gives the clamped rounding, the bounds being whole.
template <class T> struct idivide_quotient {
    template <int Mode> struct rule {
        static constexpr long parallel_threshold = 99999;
        static constexpr bool vectorizable = true, avx2 = true;
        // Read from the rule, not folded in: as constants the compiler moves the clamps past
        // the conversion to integers, into a costly repacking of their masks.
        double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
        template <class Out, class A, class B> Out apply(A a, B b) const {
            double d = static_cast<double>(b);
            d = d == 0 ? 0x1p-40 : d;
            double q = static_cast<double>(a) / d;
            if constexpr (Mode == round_floor) q = std::floor(q);
            else if constexpr (Mode == round_ceil) q = std::ceil(q);
            else if constexpr (Mode == round_nearest) q = std::trunc(q + std::copysign(0.5, q));
            else q = std::trunc(q);
            q = q < lo ? lo : q;
            q = q > hi ? hi : q;
            return narrow_to<Out>(q);
        }
    };
};

struct idivide_wide_rule {
    static constexpr long parallel_threshold = 99999;
    int mode = round_fix;
    template <class Out, class A, class B> Out apply(A a, B b) const { return divide_exact<Out>(a, b, mode); }
};

// The loop of a rule whose mode is fixed per instance.
template <template <int> class Rule, class A, class B, class Out>
void run_in_mode(const matrix<A>& x, const matrix<B>& y, matrix<Out>& z, int mode) {
    switch (mode) {
    case round_floor: elementwise<Rule<round_floor>, A, B, Out>::run(x, y, z); break;
    case round_ceil: elementwise<Rule<round_ceil>, A, B, Out>::run(x, y, z); break;
    case round_nearest: elementwise<Rule<round_nearest>, A, B, Out>::run(x, y, z); break;
    default: elementwise<Rule<round_fix>, A, B, Out>::run(x, y, z); break;
    }
}

}  // namespace

template <class A, class B, class Out>
void idivide_run(const value_inputs& in, value_outputs& out, int mode) {
    const auto& x = in[0]->payload<matrix<A>>();
    const auto& y = in[1]->payload<matrix<B>>();
    auto& z = out[0]->payload<matrix<Out>>();
    if constexpr (sizeof(Out) == 8) {
        elementwise<idivide_wide_rule, A, B, Out>::run(x, y, z, idivide_wide_rule{mode});
    } else if constexpr (std::is_same_v<A, Out> && std::is_same_v<B, Out>) {
        // The quotient kernel for the 32-bit classes only: the narrower ones' unrolled
        // conversions would make it several times larger.
        if constexpr (sizeof(Out) == 4)
            if (engine::has_avx2()) return run_in_mode<idivide_quotient<Out>::template rule, A, B, Out>(x, y, z, mode);
        run_in_mode<idivide_integer_rule, A, B, Out>(x, y, z, mode);
    } else {
        run_in_mode<idivide_narrow_rule, A, B, Out>(x, y, z, mode);
    }
}

}  // namespace zelv::internal

#define ZV_IDIVIDE_RUN(A, B, T)                                                     \
    template void zelv::internal::idivide_run<A, B, T>(const zelv::internal::value_inputs&, \
                                                       zelv::internal::value_outputs&, int);
// An integer class of at most 32 bits: with itself and with a double scalar on either side.
#define ZV_IDIVIDE_NARROW(T) ZV_IDIVIDE_RUN(T, T, T) ZV_IDIVIDE_RUN(double, T, T) ZV_IDIVIDE_RUN(T, double, T)
// A 64-bit class: with itself only.
#define ZV_IDIVIDE_WIDE(T) ZV_IDIVIDE_RUN(T, T, T)
