/*
 * Explicitly instantiates the times form of sparse_elementwise that works on za_obj operands.
 */
#include "arith_sparse/sparse_arith_impl.hpp"

namespace zelv::internal {

ZV_SPARSE_TIMES_SPARSE_LEFT_R(extern)
ZV_SPARSE_TIMES_SPARSE_LEFT_C(extern)

template void sparse_elementwise<sparse_arith_op::times>(const za_obj&, const za_obj&, za_obj&);

}  // namespace zelv::internal
