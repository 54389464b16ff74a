#pragma once
// The comparisons with a sparse operand: two sparse operands, or a sparse and a dense one, give
// a sparse logical result that stores only its true positions.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "relational/compare_rules.hpp"

namespace zelv::internal {

inline bool has_sparse_operand(const value_inputs& in) {
    for (const auto& v : in)
        if (v && v->type() >= ZA_SPARSE_DOUBLE && v->type() <= ZA_SPARSE_LOGICAL) return true;
    return false;
}

// a op b for exactly two inputs of which at least one is sparse (double, single, complex or
// logical) and the other sparse or a dense two-dimensional array of those classes; throws
// std::invalid_argument for integer, non-numeric and N-D operands and for shapes that do not
// expand, before the output is touched. Writes the sparse logical result to out[0].
template <rel_op Op> void sparse_compare(value_inputs& in, value_outputs& out);

extern template void sparse_compare<rel_op::lt>(value_inputs&, value_outputs&);
extern template void sparse_compare<rel_op::le>(value_inputs&, value_outputs&);
extern template void sparse_compare<rel_op::gt>(value_inputs&, value_outputs&);
extern template void sparse_compare<rel_op::ge>(value_inputs&, value_outputs&);
extern template void sparse_compare<rel_op::ne>(value_inputs&, value_outputs&);
extern template void sparse_compare<rel_op::eq>(value_inputs&, value_outputs&);

namespace sparse_compare_detail {
// The merge of two checked operands, one of them sparse, into slot, for the four operators with
// kernels (kernel_op); one unit each.
template <rel_op K> void compare_operands(const za_obj& a, const za_obj& b, za_obj& slot);
extern template void compare_operands<rel_op::lt>(const za_obj&, const za_obj&, za_obj&);
extern template void compare_operands<rel_op::le>(const za_obj&, const za_obj&, za_obj&);
extern template void compare_operands<rel_op::ne>(const za_obj&, const za_obj&, za_obj&);
extern template void compare_operands<rel_op::eq>(const za_obj&, const za_obj&, za_obj&);
}  // namespace sparse_compare_detail

}  // namespace zelv::internal
