// cumsum: running sums; integers saturate at every step and carry the clamped value on.
#include "cumulative_impl.hpp"

namespace zelv::internal {

namespace cumulative {

struct sum_rule {
    template <class T> static T start() { return T(0); }
    template <bool Omit, class T, class X> static T join(T s, X x) {
        if constexpr (is_native_int_v<T>) {
            T r;
            if (__builtin_add_overflow(s, x, &r)) return clamp_toward<T>(x < 0);
            return r;
        } else if constexpr (std::is_same_v<X, bool>) {
            return s + (x ? 1.0 : 0.0);
        } else {
            if constexpr (Omit)
                if (is_nan(x)) return s;
            return s + x;
        }
    }
};

template <> struct rule_of<cum_op::sum> { using type = sum_rule; };

}  // namespace cumulative

ZV_CUMULATIVE_DRIVER(cum_op::sum);

}  // namespace zelv::internal
