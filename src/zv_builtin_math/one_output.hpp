#pragma once
// Operator builtins that give exactly one result.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "message.hpp"

namespace zelv::internal {

// An extern operand has no operator of its own here: the implementation refuses its type.
template <void (*Impl)(value_inputs&, value_outputs&)> void one_output(value_inputs& in, value_outputs& out) {
    if (out.size() != 1) math_msg::arg_error("输出参数过多。");
    Impl(in, out);
}

}  // namespace zelv::internal
