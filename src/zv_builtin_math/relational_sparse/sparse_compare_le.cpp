/*
 * Compiles the le merge kernel, which also serves ge with swapped operands.
 */
#include "relational_sparse/sparse_compare_impl.hpp"

namespace zelv::internal::sparse_compare_detail {

template void compare_operands<rel_op::le>(const za_obj&, const za_obj&, za_obj&);

}  // namespace zelv::internal::sparse_compare_detail
