/*
 * Turns the calling thread's active comparator into a compile-time elementwise rule, so the
 * variant is visited once per array pair and the element decisions need no dispatch on kind or
 * method.
 */
#pragma once
// Definition of minmax_pair; included only by the units that instantiate it.
#include <variant>

#include "arith/elementwise_impl.hpp"
#include "minmax/minmax_pair.hpp"

namespace zelv::internal {

template <class L, class R, class Result>
void minmax_pair<L, R, Result>::run(const matrix<L>& a, const matrix<R>& b, matrix<Result>& out) {
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            // Methods that decide alike share one rule type: for two doubles, 'real' becomes
            // 'auto'.
            constexpr auto method = minmax::method_of<L, R>(C::method);
            using D = minmax::decide<C::kind, method>;
            const minmax::rule<D> r{D{c.include_nan}};
            elementwise<minmax::rule<D>, L, R, Result>::run(a, b, out, r);
        },
        active_minmax_comparator);
}

}  // namespace zelv::internal
