/*
 * Instantiates elementwise minus for pairs with at least one sparse operand.
 */
#include "arith_sparse/sparse_arith_impl.hpp"

namespace zelv::internal {

template void sparse_elementwise<sparse_arith_op::minus>(const za_obj&, const za_obj&, za_obj&);

}  // namespace zelv::internal
