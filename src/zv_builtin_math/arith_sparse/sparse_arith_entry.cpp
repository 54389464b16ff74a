/*
 * Routes one elementwise operator to its sparse kernel: the output slot is made ready first, then
 * the kernel picked by the operator writes its result there.
 */
#include <memory>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith_sparse/sparse_arith.hpp"
#include "message.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

void sparse_arith_entry(arith_op op, value_inputs& in, value_outputs& out) {
    // For times, sparse_elementwise skips its own operand type checks, so they must run here
    // before the kernel is called.
    if (op == arith_op::times) check_sparse_operands(in);
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    const za_obj& a = *in[0];
    const za_obj& b = *in[1];
    za_obj& slot = *out[0];
    switch (op) {
    case arith_op::plus: sparse_elementwise_plus(a, b, slot); break;
    case arith_op::minus: sparse_elementwise_minus(a, b, slot); break;
    case arith_op::times: sparse_elementwise<sparse_arith_op::times>(a, b, slot); break;
    case arith_op::ldivide: sparse_elementwise_ldivide(a, b, slot); break;
    // a ./ b is b .\ a.
    case arith_op::rdivide: sparse_elementwise_ldivide(b, a, slot); break;
    default: throw std::logic_error("sparse_arith_entry: no sparse form of this operator");
    }
}

}  // namespace zelv::internal
