#pragma once
// The typed dispatch of the comparisons: counts, operand check (accepted pairs, the broadcast
// shape, the logical result), then one driver per ordered pair of type codes.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "relational/compare_rules.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using compare_driver = void (*)(const za_obj& a, const za_obj& b, za_obj& out);

// The operator's symbol in messages: "<", "<=", ">", ">=", "~=", "==".
const char* comparison_symbol(rel_op op);

// The driver of a pair of codes 1-14, and of two string arrays; made in the operator's unit.
template <rel_op Op> compare_driver compare_driver_of(int a, int b);
template <rel_op Op> compare_driver string_compare_driver();
#define ZV_DECLARE_COMPARE_DRIVERS(OP)                                       \
    template <> compare_driver compare_driver_of<OP>(int a, int b);          \
    template <> compare_driver string_compare_driver<OP>();
ZV_DECLARE_COMPARE_DRIVERS(rel_op::lt)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::le)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::gt)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::ge)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::ne)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::eq)
#undef ZV_DECLARE_COMPARE_DRIVERS

// Accepts two dense operands (codes 1-14) or two string arrays whose shapes expand, and makes
// the first output a logical array of the broadcast shape; throws before touching it otherwise.
template <rel_op Op> void check_operand_types(value_inputs& in, value_outputs& out);

template <rel_op Op> void dispatch_type_pair(value_inputs& in, value_outputs& out);

// The count checks that the entries and the dispatch share (messages of the core domain).
void check_comparison_counts(const value_inputs& in, const value_outputs& out);

}  // namespace zelv::internal
