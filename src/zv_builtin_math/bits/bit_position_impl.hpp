#pragma once
// The element rule of bitget and bitshift and its runs (X double or of the assumed class, the
// counts as bytes) in both modes; included only by the instance units.
#include <cmath>
#include <type_traits>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "bits/bit_position.hpp"

namespace zelv::internal::bits {

[[noreturn]] void refuse_fractional_count();

// Bit c (1 the least significant) of a's pattern.
template <class U> inline U bit_at_valid(U a, long c) {
    using B = std::make_unsigned_t<U>;
    return static_cast<U>((static_cast<B>(a) >> (c - 1)) & 1U);
}

template <class U> inline U bit_at(U a, long c) {
    if (c < 1 || c > width_of<U>) refuse_position();
    return bit_at_valid(a, c);
}

// All ones when the condition holds, else zero.
template <class B> inline B mask_if(bool condition) { return static_cast<B>(B(0) - static_cast<B>(condition)); }

// a * 2^c cut to U's width for c >= 0; floor(a / 2^-c) for c < 0 (the sign fills a signed U).
// Both shifts are formed with amounts below the width and the answer is picked by masks, so the
// loop has no branch on the count however the counts vary.
template <class U> inline U shifted(U a, long c) {
    using B = std::make_unsigned_t<U>;
    constexpr long w = width_of<U>;
    const long left = c < 0 ? 0 : c, right = c < 0 ? -c : 0;
    const B up = static_cast<B>(static_cast<B>(a) << (left & (w - 1))) & mask_if<B>(left < w);
    // Past the width a signed U keeps its sign fill, which a shift by w - 1 gives.
    B down = static_cast<B>(a >> (right < w ? right : w - 1));
    if constexpr (!std::is_signed_v<U>) down &= mask_if<B>(right < w);
    const B pick = mask_if<B>(c >= 0);
    return static_cast<U>((up & pick) | (down & static_cast<B>(~pick)));
}

// X's element read in U (tested first when X is double), then the count; the result in X's
// class. The mode is a parameter of the rule, so that no loop tests it per element.
template <class U, int Mode> struct bit_position_rule {
    static constexpr long parallel_threshold = tested_bits_parallel_threshold;
    template <class Out, class X> Out apply(X x, signed char n) const {
        const U a = as_assumed<U>(x);
        if (n == no_count) refuse_fractional_count();
        const long c = n;
        if constexpr (Mode == mode_get) return static_cast<Out>(bit_at(a, c));
        else return static_cast<Out>(shifted(a, c));
    }
};

template <class U, int Mode, class X>
void run_pair(const za_obj& x, const matrix<signed char>& counts, za_obj& out) {
    elementwise<bit_position_rule<U, Mode>, X, signed char, X>::run(x.payload<matrix<X>>(), counts,
                                                                   out.payload<matrix<X>>());
}

// An integer X with one count for every element: no element of X can fail, so the count is
// judged once and the loop is a plain shift or bit read.
template <class U> void run_one_count(const za_obj& x_value, long c, za_obj& out, int mode) {
    const matrix<U> x = x_value.payload<matrix<U>>().contiguous();
    const U* __restrict a = x.data();
    U* __restrict o = out.payload<matrix<U>>().data();
    if (mode == mode_get) {
        (void)bit_at(U(0), c);
        engine::run_items(x.size(), plain_bits_parallel_threshold, [&](long first, long last) {
#pragma omp simd
            for (long i = first; i < last; ++i) o[i] = bit_at_valid(a[i], c);
        });
    } else {
        // One direction and one amount below the width for the whole array; a count past the
        // width is a shift by w - 1 that keeps only a signed U's sign fill, or no bit at all.
        using B = std::make_unsigned_t<U>;
        constexpr long w = width_of<U>;
        const bool left = c >= 0;
        const long amount = left ? (c < w ? c : 0) : (-c < w ? -c : w - 1);
        const B keep = left ? mask_if<B>(c < w) : std::is_signed_v<U> ? B(~B(0)) : mask_if<B>(-c < w);
        engine::run_items(x.size(), plain_bits_parallel_threshold, [&](long first, long last) {
            if (left) {
#pragma omp simd
                for (long i = first; i < last; ++i) o[i] = static_cast<U>(static_cast<B>(static_cast<B>(a[i]) << amount) & keep);
            } else {
#pragma omp simd
                for (long i = first; i < last; ++i) o[i] = static_cast<U>(static_cast<B>(a[i] >> amount) & keep);
            }
        });
    }
}

template <class U>
void run_bit_position(const za_obj& x, const matrix<signed char>& counts, za_obj& out, int mode) {
    const bool double_x = x.type() == ZA_DOUBLE;
    if (mode == mode_get) {
        if (double_x) run_pair<U, mode_get, double>(x, counts, out);
        else run_pair<U, mode_get, U>(x, counts, out);
    } else {
        if (double_x) run_pair<U, mode_shift, double>(x, counts, out);
        else run_pair<U, mode_shift, U>(x, counts, out);
    }
}

}  // namespace zelv::internal::bits
