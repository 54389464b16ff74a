#pragma once
// Generates the driver table of one operator over the numeric codes 1-12 (1-14 for mod and rem,
// whose char and logical pairs have rules of their own), in two units per operator (integer and
// other left operands).
#include <array>
#include <stdexcept>
#include <utility>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_rules.hpp"
#include "arith/elementwise_impl.hpp"
#include "arith/remainder_rules.hpp"
#include "arith/type_pair_dispatch.hpp"

namespace zelv::internal {

[[noreturn]] void missing_kernel(int a, int b);

// Codes a table covers; the dispatcher widens char and logical operands of every other pair.
constexpr int driver_codes(arith_op op) { return is_remainder_op(op) ? 14 : 12; }

constexpr bool reaches_driver(arith_op op, int a, int b) {
    if (!is_char_or_logical_code(a) && !is_char_or_logical_code(b)) return true;
    return is_remainder_op(op) && a == b;
}

template <arith_op Op, int CA, int CB> void typed_driver_for(const za_obj& a, const za_obj& b, za_obj& out) {
    constexpr int CR = dense_result_code(Op, CA, CB);
    if constexpr (CR == 0 || !reaches_driver(Op, CA, CB)) {
        missing_kernel(CA, CB);
    } else {
        using L = elem_t<CA>;
        using R = elem_t<CB>;
        using O = elem_t<CR>;
        elementwise<typename rule_of<Op>::type, L, R, O>::run(a.payload<matrix<L>>(), b.payload<matrix<R>>(),
                                                              out.payload<matrix<O>>());
    }
}

// Rows First..Last (left codes) of the table; each operator makes its rows in two units.
template <arith_op Op, int First, std::size_t... I>
constexpr std::array<typed_driver, sizeof...(I)> make_driver_rows(std::index_sequence<I...>) {
    constexpr int n = driver_codes(Op);
    return {&typed_driver_for<Op, First + static_cast<int>(I / n), static_cast<int>(I % n) + 1>...};
}

template <arith_op Op, int First, int Last> typed_driver lookup_driver_rows(int a, int b) {
    constexpr int n = driver_codes(Op);
    static constexpr auto table = make_driver_rows<Op, First>(std::make_index_sequence<(Last - First + 1) * n>{});
    return table[(a - First) * n + (b - 1)];
}

}  // namespace zelv::internal

// The rows of the floating (and for mod and rem, char and logical) left operands.
#define ZV_DEFINE_TYPED_DRIVERS(OP)                                                        \
    namespace zelv::internal {                                                             \
    template <> typed_driver floating_left_driver<OP>(int a, int b) {                      \
        return lookup_driver_rows<OP, 9, driver_codes(OP)>(a, b);                          \
    }                                                                                      \
    }

// The rows of the integer left operands.
#define ZV_DEFINE_INTEGER_LEFT_TYPED_DRIVERS(OP)                                           \
    namespace zelv::internal {                                                             \
    template <> typed_driver integer_left_driver<OP>(int a, int b) {                       \
        return lookup_driver_rows<OP, 1, 8>(a, b);                                         \
    }                                                                                      \
    }
