#pragma once
// Definition of minmax_pair; included only by the units that instantiate it.
#include <variant>

#include "arith/elementwise_impl.hpp"
#include "minmax/minmax_pair.hpp"

namespace zelv::internal {

namespace minmax {

// The method the pair's decision depends on: every method counts for a complex operand; 'real'
// decides as 'auto' for real operands, and so does 'abs' where no value is negative; strings
// depend on the kind alone.
template <class L, class R> constexpr CmparisonType method_of(CmparisonType m) {
    if constexpr (is_complex_elem<L> || is_complex_elem<R>) return m;
    else if constexpr (is_string<L>) return auto_method;
    else if constexpr (std::is_unsigned_v<L> && std::is_unsigned_v<R>) return auto_method;
    else return m == abs_method ? abs_method : auto_method;
}

}  // namespace minmax

template <class L, class R, class Result>
void minmax_pair<L, R, Result>::run(const matrix<L>& a, const matrix<R>& b, matrix<Result>& out) {
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            constexpr auto method = minmax::method_of<L, R>(C::method);
            using D = minmax::decide<C::kind, method>;
            const minmax::rule<D> r{D{c.include_nan}};
            elementwise<minmax::rule<D>, L, R, Result>::run(a, b, out, r);
        },
        active_minmax_comparator);
}

}  // namespace zelv::internal
