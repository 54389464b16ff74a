/*
 * Binds each elementwise operator to its implementation at compile time. The arithmetic entries
 * pass their elementwise function through one_output, while mod and rem go straight to the
 * type-pair dispatcher. Those two also have static registrar objects, constructed during static
 * initialization.
 */
#include "arith/operator_builtins.hpp"

#include "arith/remainder_rules.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "one_output.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

void builtin_plus(value_inputs& in, value_outputs& out) { one_output<elementwise_plus>(in, out); }
void builtin_minus(value_inputs& in, value_outputs& out) { one_output<elementwise_minus>(in, out); }
void builtin_times(value_inputs& in, value_outputs& out) { one_output<elementwise_times>(in, out); }
void builtin_rdivide(value_inputs& in, value_outputs& out) { one_output<elementwise_rdivide>(in, out); }
void builtin_ldivide(value_inputs& in, value_outputs& out) { one_output<elementwise_ldivide>(in, out); }
// The dispatcher checks the argument and output counts itself.
void builtin_mod(value_inputs& in, value_outputs& out) { dispatch_type_pair<arith_op::mod>(in, out); }
void builtin_rem(value_inputs& in, value_outputs& out) { dispatch_type_pair<arith_op::rem>(in, out); }

namespace {
// The scalar function is built on the same rule_of type that the dispatcher's array kernels use,
// so both must name the same operator for scalar and array results to agree.
const scalar_rule_registrar mod_scalar{"mod", {builtin_mod, 2, nullptr, &binary_scalar<rule_of<arith_op::mod>::type>}};
const scalar_rule_registrar rem_scalar{"rem", {builtin_rem, 2, nullptr, &binary_scalar<rule_of<arith_op::rem>::type>}};
}  // namespace

}  // namespace zelv::internal
