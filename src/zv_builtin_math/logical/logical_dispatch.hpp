#pragma once
// The roads of the logical operators and, or and xor: the entries check the counts and send a
// call with a sparse operand to the sparse road, every other call to the typed dense dispatch.
#include <memory>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "logical/truth_rules.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using logical_driver = void (*)(const za_obj& a, const za_obj& b, za_obj& out);

// The operator's symbol in messages: "&", "|", "xor".
const char* logical_symbol(logic_op op);

// Pairs of real dense codes with a kernel: one class on both sides, or logical on one side.
constexpr bool has_logical_kernel(int a, int b) { return a == b || a == ZA_LOGICAL || b == ZA_LOGICAL; }

// The truth of every element of a real dense operand, as a compact logical array of its shape;
// a NaN raises the operators' error.
std::shared_ptr<const za_obj> truth_values(const za_obj& v);

// The driver of a pair of real dense codes (1-10, 13, 14) with a kernel; made in the operator's
// unit.
template <logic_op Op> logical_driver logical_driver_of(int a, int b);
template <> logical_driver logical_driver_of<logic_op::and_op>(int a, int b);
template <> logical_driver logical_driver_of<logic_op::or_op>(int a, int b);
template <> logical_driver logical_driver_of<logic_op::xor_op>(int a, int b);

// Accepts two real dense operands (numeric, char, logical) whose shapes expand, and makes the
// first output a logical array of the broadcast shape; throws before touching it otherwise.
template <logic_op Op> void check_operand_types(value_inputs& in, value_outputs& out);

template <logic_op Op> void dispatch_type_pair(value_inputs& in, value_outputs& out);

// The road of a pair with at least one sparse operand (codes 26-30).
template <logic_op Op> void sparse_logical(value_inputs& in, value_outputs& out);

// The entries: counts, then the sparse or the dense road.
void logical_and(value_inputs& in, value_outputs& out);
void logical_or(value_inputs& in, value_outputs& out);
void logical_xor(value_inputs& in, value_outputs& out);

// Negation of one dense or sparse operand.
void logical_not(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
