/*
 * Explicitly instantiates product_elementwise for two sparse operands, once for each type pair the
 * list macro supplies; the element type of the sparse result comes from product_elem_t of both
 * operand types.
 */
#include "arith_sparse/sparse_product_elementwise.hpp"

namespace zelv::internal {

// Sparse results of two sparse operands.
#define ZV_PRODUCT_SPARSE_SPARSE(TA, TB)                                                                     \
    template void product_elementwise(                                                                        \
        const sparse_matrix<TA>&, const sparse_matrix<TB>&,                                                   \
        sparse_matrix<sparse_arith_detail::product_elem_t<sparse_matrix<TA>, sparse_matrix<TB>>>&);
ZV_SPARSE_PRODUCT_PAIRS(ZV_PRODUCT_SPARSE_SPARSE)
#undef ZV_PRODUCT_SPARSE_SPARSE

}  // namespace zelv::internal
