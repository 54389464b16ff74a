#include "arith/operator_builtins.hpp"

#include "message.hpp"

namespace zelv::internal {

namespace {

// An extern operand has no operator of its own here: the operand check refuses it.
template <void (*Impl)(value_inputs&, value_outputs&)> void one_output(value_inputs& in, value_outputs& out) {
    if (out.size() != 1) math_msg::arg_error("输出参数过多。");
    Impl(in, out);
}

}  // namespace

void builtin_plus(value_inputs& in, value_outputs& out) { one_output<elementwise_plus>(in, out); }
void builtin_minus(value_inputs& in, value_outputs& out) { one_output<elementwise_minus>(in, out); }
void builtin_times(value_inputs& in, value_outputs& out) { one_output<elementwise_times>(in, out); }
void builtin_rdivide(value_inputs& in, value_outputs& out) { one_output<elementwise_rdivide>(in, out); }
void builtin_ldivide(value_inputs& in, value_outputs& out) { one_output<elementwise_ldivide>(in, out); }

}  // namespace zelv::internal
