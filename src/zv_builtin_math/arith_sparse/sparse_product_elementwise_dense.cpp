/*
 * Instantiates the elementwise product with a dense result for one dense and one sparse operand,
 * in either order.
 */
#include "arith_sparse/sparse_product_elementwise.hpp"

namespace zelv::internal {

// Dense results: the fallback of the dense-sparse matrix products.
#define ZV_PRODUCT_DENSE_RESULT(TA, TB)                                                                      \
    template void product_elementwise(const matrix<TA>&, const sparse_matrix<TB>&,                            \
                                      matrix<sparse_arith_detail::product_elem_t<matrix<TA>, sparse_matrix<TB>>>&); \
    template void product_elementwise(const sparse_matrix<TA>&, const matrix<TB>&,                            \
                                      matrix<sparse_arith_detail::product_elem_t<sparse_matrix<TA>, matrix<TB>>>&);
// Sixteen element pairs in two operand orders make 32 instances; dense complex single with sparse
// double, for example, gives a complex double result.
ZV_SPARSE_PRODUCT_PAIRS(ZV_PRODUCT_DENSE_RESULT)
#undef ZV_PRODUCT_DENSE_RESULT

}  // namespace zelv::internal
