/*
 * Explicitly instantiates product_elementwise for a dense left and a sparse right operand with
 * sparse results, once for each type pair that ZV_SPARSE_PRODUCT_PAIRS hands to the macro.
 */
#include "arith_sparse/sparse_product_elementwise.hpp"

namespace zelv::internal {

// Sparse results of a dense left operand.
#define ZV_PRODUCT_DENSE_LEFT(TA, TB)                                                                        \
    template void product_elementwise(const matrix<TA>&, const sparse_matrix<TB>&,                            \
                                      sparse_matrix<sparse_arith_detail::product_elem_t<matrix<TA>, sparse_matrix<TB>>>&);
ZV_SPARSE_PRODUCT_PAIRS(ZV_PRODUCT_DENSE_LEFT)
#undef ZV_PRODUCT_DENSE_LEFT

}  // namespace zelv::internal
