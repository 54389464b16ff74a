#pragma once
// Typed drivers of the elementwise power with a fixed small exponent N, one per element class of
// the base; each exponent's table is made in one of the power_fixed units.
#include <array>
#include <utility>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "linalg/power.hpp"
#include "linalg/power_rules.hpp"

namespace zelv::internal::power_fixed {

template <int N, int CA> void fixed_driver(const za_obj& a, za_obj& out) {
    using L = elem_t<CA>;
    constexpr int CR = (CA == ZA_CHAR || CA == ZA_LOGICAL) ? int(ZA_DOUBLE) : CA;
    using O = elem_t<CR>;
    const matrix<bool> unused(1, 1);
    elementwise<power_rules::fixed_power_rule<N>, L, bool, O>::run(a.payload<matrix<L>>(), unused,
                                                                   out.payload<matrix<O>>());
}

using fixed_entry = void (*)(const za_obj&, za_obj&);

template <int N, std::size_t... I> constexpr std::array<fixed_entry, sizeof...(I)> fixed_table(std::index_sequence<I...>) {
    return {&fixed_driver<N, static_cast<int>(I) + 1>...};
}

template <int N> void run(const za_obj& base, za_obj& out) {
    static constexpr auto table = fixed_table<N>(std::make_index_sequence<14>{});
    table[static_cast<std::size_t>(base.type() - 1)](base, out);
}

// The exponents' tables, each made in one unit.
extern template void run<0>(const za_obj&, za_obj&);
extern template void run<2>(const za_obj&, za_obj&);
extern template void run<3>(const za_obj&, za_obj&);
extern template void run<4>(const za_obj&, za_obj&);

}  // namespace zelv::internal::power_fixed
