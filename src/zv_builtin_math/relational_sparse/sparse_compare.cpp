// The comparisons' road for a sparse operand: the operand check in the operands' own order, then
// the merge of the operator's kernel (gt and ge as lt and le with the operands swapped).
#include "relational_sparse/sparse_compare.hpp"

#include <memory>

#include "sparse_operand_check.hpp"

namespace zelv::internal {

template <rel_op Op> void sparse_compare(value_inputs& in, value_outputs& out) {
    check_sparse_operands(in);
    if (!has_sparse_operand(in)) return;
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    const za_obj& x = *in[swaps_operands(Op) ? 1 : 0];
    const za_obj& y = *in[swaps_operands(Op) ? 0 : 1];
    sparse_compare_detail::compare_operands<kernel_op(Op)>(x, y, *out[0]);
}

template void sparse_compare<rel_op::lt>(value_inputs&, value_outputs&);
template void sparse_compare<rel_op::le>(value_inputs&, value_outputs&);
template void sparse_compare<rel_op::gt>(value_inputs&, value_outputs&);
template void sparse_compare<rel_op::ge>(value_inputs&, value_outputs&);
template void sparse_compare<rel_op::ne>(value_inputs&, value_outputs&);
template void sparse_compare<rel_op::eq>(value_inputs&, value_outputs&);

}  // namespace zelv::internal
