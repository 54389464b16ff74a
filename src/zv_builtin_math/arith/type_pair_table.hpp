#pragma once
// Generates the 12x12 driver table of one operator over the numeric codes 1-12; included once per
// operator unit.
#include <array>
#include <stdexcept>
#include <utility>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_rules.hpp"
#include "arith/elementwise_impl.hpp"
#include "arith/type_pair_dispatch.hpp"

namespace zelv::internal {

[[noreturn]] void missing_kernel(int a, int b);

template <arith_op Op, int CA, int CB> void typed_driver_for(const za_obj& a, const za_obj& b, za_obj& out) {
    constexpr int CR = dense_result_code(Op, CA, CB);
    if constexpr (CR == 0) {
        missing_kernel(CA, CB);
    } else {
        using L = elem_t<CA>;
        using R = elem_t<CB>;
        using O = elem_t<CR>;
        elementwise<typename rule_of<Op>::type, L, R, O>::run(a.payload<matrix<L>>(), b.payload<matrix<R>>(),
                                                              out.payload<matrix<O>>());
    }
}

template <arith_op Op, std::size_t... I>
constexpr std::array<typed_driver, sizeof...(I)> make_driver_table(std::index_sequence<I...>) {
    return {&typed_driver_for<Op, static_cast<int>(I / 12) + 1, static_cast<int>(I % 12) + 1>...};
}

template <arith_op Op> typed_driver lookup_typed_driver(int a, int b) {
    static constexpr auto table = make_driver_table<Op>(std::make_index_sequence<12 * 12>{});
    if (a < 1 || a > 12 || b < 1 || b > 12) missing_kernel(a, b);
    return table[(a - 1) * 12 + (b - 1)];
}

}  // namespace zelv::internal

#define ZV_DEFINE_TYPED_DRIVERS(OP)                                       \
    namespace zelv::internal {                                            \
    template <> typed_driver typed_driver_of<OP>(int a, int b) {          \
        return lookup_typed_driver<OP>(a, b);                             \
    }                                                                     \
    }
