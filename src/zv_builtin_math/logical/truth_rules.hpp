#pragma once
// The truth of an operand element and the element rules of and, or and xor. Integer and char
// elements are true when any bit is set, logical ones are their stored 0 or 1, floating ones
// are true when unequal to zero, and a NaN has no truth value: it fails the operation, on
// either side and whatever the other element holds.
#include <cmath>
#include <type_traits>

#include "arith/element_types.hpp"

namespace zelv::internal {

enum class logic_op { and_op, or_op, xor_op };

[[noreturn]] void nan_to_logical_error();

template <class T> inline bool truth(T x) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(x)) nan_to_logical_error();
        return x != 0;
    } else {
        return x != 0;
    }
}

// Both truths are always taken (no short circuit), so a NaN fails also where the other side
// alone would decide the result.
template <logic_op Op> inline bool combine(bool a, bool b) {
    if constexpr (Op == logic_op::and_op) return a & b;
    else if constexpr (Op == logic_op::or_op) return a | b;
    else return a ^ b;
}

// The engine's rule of one operator: a logical result per element pair.
template <logic_op Op> struct logic_rule {
    // Only the truth of a floating element can fail (NaN).
    template <class L, class R>
    static constexpr bool vectorizable_for = !std::is_floating_point_v<L> && !std::is_floating_point_v<R>;
    template <class Out, class A, class B> bool apply(A a, B b) const {
        const bool ta = truth(a);
        const bool tb = truth(b);
        return combine<Op>(ta, tb);
    }
};

}  // namespace zelv::internal
