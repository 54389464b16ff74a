#pragma once
// The element rule of bitget and bitshift and its runs over the 18 (X, N) class pairs of one
// assumed class; included only by the instance units.
#include <cmath>
#include <type_traits>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "bits/bit_position.hpp"

namespace zelv::internal::bits {

[[noreturn]] void refuse_fractional_count();
[[noreturn]] void refuse_position();

// A count or position cut to -65..65: every value beyond lies past every width, so the cut keeps
// each decision of the rule and no shift below sees a count the language leaves undefined. A
// double must be whole (NaN fails, the infinities pass).
template <class N> inline long clamped_count(N n) {
    constexpr long far = 65;
    if constexpr (std::is_same_v<N, double>) {
        if (n != std::trunc(n)) refuse_fractional_count();
        return n >= far ? far : n <= -far ? -far : static_cast<long>(n);
    } else if constexpr (std::is_signed_v<N>) {
        return n >= far ? far : n <= -far ? -far : static_cast<long>(n);
    } else {
        return n >= static_cast<N>(far) ? far : static_cast<long>(n);
    }
}

// Bit c (1 the least significant) of a's pattern.
template <class U> inline U bit_at(U a, long c) {
    using B = std::make_unsigned_t<U>;
    if (c < 1 || c > width_of<U>) refuse_position();
    return static_cast<U>((static_cast<B>(a) >> (c - 1)) & 1U);
}

// a * 2^c cut to U's width for c >= 0; floor(a / 2^-c) for c < 0 (the sign fills a signed U).
template <class U> inline U shifted(U a, long c) {
    using B = std::make_unsigned_t<U>;
    constexpr long w = width_of<U>;
    if (c >= w) return U(0);
    if (c >= 0) return static_cast<U>(static_cast<B>(a) << c);
    if (c > -w) return static_cast<U>(a >> -c);
    return std::is_signed_v<U> && a < 0 ? static_cast<U>(-1) : U(0);
}

// X's element read in U (tested first when X is double), then N's; the result in X's class.
template <class U> struct bit_position_rule {
    static constexpr long parallel_threshold = 99999;
    int mode = mode_shift;
    template <class Out, class X, class N> Out apply(X x, N n) const {
        const U a = as_assumed<U>(x);
        const long c = clamped_count(n);
        return static_cast<Out>(mode == mode_get ? bit_at(a, c) : shifted(a, c));
    }
};

template <class U, class X, class N> void run_pair(const value_inputs& in, value_outputs& out, int mode) {
    elementwise<bit_position_rule<U>, X, N, X>::run(in[0]->payload<matrix<X>>(), in[1]->payload<matrix<N>>(),
                                                    out[0]->payload<matrix<X>>(), bit_position_rule<U>{mode});
}

template <class U> void run_bit_position(const value_inputs& operands, value_outputs& out, int mode) {
    const bool double_x = operands[0]->type() == ZA_DOUBLE;
    with_bit_operand_type(operands[1]->type(), [&]<class N>() {
        if (double_x) run_pair<U, double, N>(operands, out, mode);
        else run_pair<U, U, N>(operands, out, mode);
    });
}

}  // namespace zelv::internal::bits
