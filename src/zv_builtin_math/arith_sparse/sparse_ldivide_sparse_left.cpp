/*
 * Defines the left-division kernels for the four numeric sparse left operands.
 */
#include "arith_sparse/sparse_arith_impl.hpp"

namespace zelv::internal {

ZV_SPARSE_LDIVIDE_SPARSE_LEFT()

}  // namespace zelv::internal
