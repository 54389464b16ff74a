#pragma once
// Generates the 14x14 table of typed drivers of one logical operator. Kernels exist for two
// operands of one class and for a logical operand with any real class; the dispatch turns the
// other pairs into one of these by taking the truth of the right operand first. Included once
// per operator unit.
#include <array>
#include <utility>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "logical/logical_dispatch.hpp"

namespace zelv::internal {

// Raises the internal error of a pair without a kernel (the arithmetic dispatch defines it).
[[noreturn]] void missing_kernel(int a, int b);

template <logic_op Op, int CA, int CB> void logical_driver_for(const za_obj& a, const za_obj& b, za_obj& out) {
    // Complex operands have no truth value; the operand check refuses them first.
    if constexpr (CA == 11 || CA == 12 || CB == 11 || CB == 12 || !has_logical_kernel(CA, CB)) {
        missing_kernel(CA, CB);
    } else {
        using L = elem_t<CA>;
        using R = elem_t<CB>;
        elementwise<logic_rule<Op>, L, R, bool>::run(a.payload<matrix<L>>(), b.payload<matrix<R>>(),
                                                      out.payload<matrix<bool>>());
    }
}

template <logic_op Op, std::size_t... I>
constexpr std::array<logical_driver, sizeof...(I)> make_logical_table(std::index_sequence<I...>) {
    return {&logical_driver_for<Op, static_cast<int>(I / 14) + 1, static_cast<int>(I % 14) + 1>...};
}

template <logic_op Op> logical_driver lookup_logical_driver(int a, int b) {
    static constexpr auto table = make_logical_table<Op>(std::make_index_sequence<14 * 14>{});
    if (a < 1 || a > 14 || b < 1 || b > 14) missing_kernel(a, b);
    return table[(a - 1) * 14 + (b - 1)];
}

}  // namespace zelv::internal

#define ZV_DEFINE_LOGICAL_DRIVERS(OP)                                   \
    namespace zelv::internal {                                          \
    template <> logical_driver logical_driver_of<OP>(int a, int b) {    \
        return lookup_logical_driver<OP>(a, b);                         \
    }                                                                   \
    }
