#pragma once
// Generates the 12x12 table of typed comparison drivers of one operator over the numeric codes,
// in two units per operator (integer and floating left operands):
// the pairs that compare_codes keeps run the elementwise engine with the operator's rule and a
// logical result; the others are widened before the lookup and get the missing-kernel driver.
// Included once per operator unit.
#include <array>
#include <string>
#include <utility>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "relational/compare_rules.hpp"
#include "relational/relational_dispatch.hpp"

namespace zelv::internal {

[[noreturn]] void missing_kernel(int a, int b);

template <rel_op Op, int CA, int CB> void compare_driver_for(const za_obj& a, const za_obj& b, za_obj& out) {
    if constexpr (!has_compare_kernel(CA, CB)) {
        missing_kernel(CA, CB);
    } else {
        using L = elem_t<CA>;
        using R = elem_t<CB>;
        elementwise<compare_rule<Op>, L, R, bool>::run(a.payload<matrix<L>>(), b.payload<matrix<R>>(),
                                                        out.payload<matrix<bool>>());
    }
}

// Rows First..Last (left codes) of the 12x12 table; each operator makes its rows in two units.
template <rel_op Op, int First, std::size_t... I>
constexpr std::array<compare_driver, sizeof...(I)> make_compare_rows(std::index_sequence<I...>) {
    return {&compare_driver_for<Op, First + static_cast<int>(I / 12), static_cast<int>(I % 12) + 1>...};
}

template <rel_op Op, int First, int Last> compare_driver lookup_compare_rows(int a, int b) {
    static constexpr auto table = make_compare_rows<Op, First>(std::make_index_sequence<(Last - First + 1) * 12>{});
    return table[(a - First) * 12 + (b - 1)];
}

// The two string arrays' driver of the operator.
template <rel_op Op> void compare_strings(const za_obj& a, const za_obj& b, za_obj& out) {
    elementwise<compare_rule<Op>, std::string, std::string, bool>::run(
        a.payload<matrix<std::string>>(), b.payload<matrix<std::string>>(), out.payload<matrix<bool>>());
}

}  // namespace zelv::internal

// The rows of the floating left operands and the string driver of the operator.
#define ZV_DEFINE_COMPARE_DRIVERS(OP)                                          \
    namespace zelv::internal {                                                 \
    template <> compare_driver floating_left_compare_driver<OP>(int a, int b) { \
        return lookup_compare_rows<OP, 9, 12>(a, b);                           \
    }                                                                          \
    template <> compare_driver string_compare_driver<OP>() {                   \
        return &compare_strings<OP>;                                           \
    }                                                                          \
    }

// The rows of the integer left operands.
#define ZV_DEFINE_INTEGER_LEFT_COMPARE_DRIVERS(OP)                             \
    namespace zelv::internal {                                                 \
    template <> compare_driver integer_left_compare_driver<OP>(int a, int b) {  \
        return lookup_compare_rows<OP, 1, 8>(a, b);                            \
    }                                                                          \
    }
