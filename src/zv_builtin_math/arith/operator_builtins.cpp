#include "arith/operator_builtins.hpp"

#include "one_output.hpp"

namespace zelv::internal {

void builtin_plus(value_inputs& in, value_outputs& out) { one_output<elementwise_plus>(in, out); }
void builtin_minus(value_inputs& in, value_outputs& out) { one_output<elementwise_minus>(in, out); }
void builtin_times(value_inputs& in, value_outputs& out) { one_output<elementwise_times>(in, out); }
void builtin_rdivide(value_inputs& in, value_outputs& out) { one_output<elementwise_rdivide>(in, out); }
void builtin_ldivide(value_inputs& in, value_outputs& out) { one_output<elementwise_ldivide>(in, out); }

}  // namespace zelv::internal
