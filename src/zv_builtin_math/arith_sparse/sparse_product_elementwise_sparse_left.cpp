#include "arith_sparse/sparse_product_elementwise.hpp"

namespace zelv::internal {

// Sparse results of a sparse left operand with a dense right one.
#define ZV_PRODUCT_SPARSE_DENSE(TA, TB)                                                                      \
    template void product_elementwise(const sparse_matrix<TA>&, const matrix<TB>&,                            \
                                      sparse_matrix<sparse_arith_detail::product_elem_t<sparse_matrix<TA>, matrix<TB>>>&);
ZV_SPARSE_PRODUCT_PAIRS(ZV_PRODUCT_SPARSE_DENSE)
#undef ZV_PRODUCT_SPARSE_DENSE

}  // namespace zelv::internal
