/*
 * Instantiates left division; kernels with a numeric sparse left operand stay extern.
 */
#include "arith_sparse/sparse_arith_impl.hpp"

namespace zelv::internal {

ZV_SPARSE_LDIVIDE_SPARSE_LEFT(extern)

template void sparse_elementwise<sparse_arith_op::ldivide>(const za_obj&, const za_obj&, za_obj&);

}  // namespace zelv::internal
