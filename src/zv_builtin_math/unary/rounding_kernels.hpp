#pragma once
// Branch-free ceil, floor, trunc and round (halves away from zero) for double and float, with no
// rounding instruction: for |x| below 2^52 (2^23 for float) adding and subtracting that power
// rounds |x| to the nearest integer, ties to even; a one-step correction then gives the wanted
// direction and the sign is put back, so -0.4 rounds to -0. Larger magnitudes are integers
// already and pass through, as do NaN and Inf. The one rule runs on a scalar or on a 16-byte
// vector of lanes, so whole arrays go two doubles or four floats at a time.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace zelv::internal::rounding {

enum class direction { up, down, toward_zero, nearest };

template <class R> inline constexpr R integral_bound = std::is_same_v<R, float> ? R(8388608.0f) : R(4503599627370496.0);

// The operations the rule needs, on one value.
template <class R> struct scalar_ops {
    using elem = R;
    using value = R;
    static R abs(R x) { return std::fabs(x); }
    static R copysign(R m, R s) { return std::copysign(m, s); }
    static R one_where(bool c) { return c ? R(1) : R(0); }
    static R select(bool c, R a, R b) { return c ? a : b; }
};

// The same on a vector of lanes; comparisons give all-ones lanes, picked out with bit masks.
template <class R> struct vector_ops {
    using elem = R;
    using bits = std::conditional_t<sizeof(R) == 8, std::int64_t, std::int32_t>;
    typedef R value __attribute__((vector_size(16)));
    typedef bits mask __attribute__((vector_size(16)));
    static constexpr int width = 16 / sizeof(R);
    static mask as_mask(value v) { return reinterpret_cast<mask>(v); }
    static value as_value(mask m) { return reinterpret_cast<value>(m); }
    static value splat(R x) { return value{} + x; }
    static mask sign_bits() { return mask{} + std::numeric_limits<bits>::min(); }
    static value abs(value x) { return as_value(as_mask(x) & ~sign_bits()); }
    static value copysign(value m, value s) { return as_value((as_mask(m) & ~sign_bits()) | (as_mask(s) & sign_bits())); }
    static value one_where(mask c) { return as_value(c & as_mask(splat(R(1)))); }
    static value select(mask c, value a, value b) { return as_value((c & as_mask(a)) | (~c & as_mask(b))); }
};

template <direction D, class Ops> inline typename Ops::value round_with(typename Ops::value x) {
    using V = typename Ops::value;
    using R = typename Ops::elem;
    const V a = Ops::abs(x);
    const R big = integral_bound<R>;
    // Never built with reassociation, so (a + big) - big is kept as written.
    V r = (a + big) - big;
    if constexpr (D == direction::toward_zero) {
        r -= Ops::one_where(r > a);
    } else if constexpr (D == direction::nearest) {
        // a - r is exact: the two lie within one half of each other.
        r += Ops::one_where(a - r >= R(0.5));
    } else {
        r = Ops::copysign(r, x);
        if constexpr (D == direction::down) r -= Ops::one_where(r > x);
        else r += Ops::one_where(r < x);
    }
    return Ops::select(a < big, Ops::copysign(r, x), x);
}

// One value.
template <direction D, class R> inline R round_to_integer(R x) {
    static_assert(std::is_floating_point_v<R>);
    return round_with<D, scalar_ops<R>>(x);
}

// A whole array, a vector at a time; the last few lanes go one by one.
template <direction D, class R> void round_array(const R* in, R* out, long n) {
    using ops = vector_ops<R>;
    long i = 0;
    for (; i + ops::width <= n; i += ops::width) {
        typename ops::value v;
        std::memcpy(&v, in + i, sizeof v);
        v = round_with<D, ops>(v);
        std::memcpy(out + i, &v, sizeof v);
    }
    for (; i < n; ++i) out[i] = round_to_integer<D>(in[i]);
}

}  // namespace zelv::internal::rounding
