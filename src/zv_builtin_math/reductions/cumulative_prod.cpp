// cumprod: running products; integers saturate at every step and carry the clamped value on,
// complex products are the full complex multiplication with its recovery of infinities.
#include "cumulative_impl.hpp"

namespace zelv::internal {

namespace cumulative {

struct prod_rule {
    template <class T> static T start() { return T(1); }
    template <bool Omit, class T, class X> static T join(T p, X x) {
        if constexpr (is_native_int_v<T>) {
            T r;
            if (__builtin_mul_overflow(p, x, &r)) return clamp_toward<T>((p < 0) != (x < 0));
            return r;
        } else if constexpr (std::is_same_v<X, bool>) {
            return p * (x ? 1.0 : 0.0);
        } else {
            // A skipped element is not a factor of 1: 1 times Inf + 0i is not exact.
            if constexpr (Omit)
                if (is_nan(x)) return p;
            return p * x;
        }
    }
};

template <> struct rule_of<cum_op::prod> { using type = prod_rule; };

}  // namespace cumulative

ZV_CUMULATIVE_DRIVER(cum_op::prod);

}  // namespace zelv::internal
