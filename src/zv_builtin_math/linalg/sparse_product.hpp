#pragma once
// The matrix product with a sparse operand. Dense times sparse and sparse times dense give a
// dense result, sparse times sparse a sparse one; a pair with a 1x1 operand is the elementwise
// product with a sparse result. Messages in the "zelv_builtin_lap" domain, std::runtime_error;
// a dense operand beyond two dimensions is refused as the dense product refuses it.
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// a*b for values of which one is sparse (or, with a 1x1 operand, any values). out is written
// only when the result is complete, so it may be one of the operands.
void sparse_mtimes(const za_obj& a, const za_obj& b, za_obj& out);
// a*b with a 1x1 operand: the elementwise product, always sparse.
void mtimes_sparse_scalar(const za_obj& a, const za_obj& b, za_obj& out);

// The kernels; TC is the pair's result element (product_elem_t). A pair whose inner sizes differ
// but that has a 1x1 operand gives the elementwise product.
template <class TA, class TB, class TC>
void mtimes_dense_sparse(const matrix<TA>& a, const sparse_matrix<TB>& b, matrix<TC>& r);
template <class TA, class TB, class TC>
void mtimes_sparse_dense(const sparse_matrix<TA>& a, const matrix<TB>& b, matrix<TC>& r);
template <class TA, class TB, class TC>
void mtimes_sparse_sparse(const sparse_matrix<TA>& a, const sparse_matrix<TB>& b, sparse_matrix<TC>& r);

// Distinct positions of the structure of A*B (A with m rows, B with n columns; each column k
// holds the entries jc[k] .. jce[k]-1). std::overflow_error past the largest count.
long sparse_product_nnz(long m, long n, const long* ajc, const long* ajce, const long* air, const long* bjc,
                        const long* bjce, const long* bir);

}  // namespace zelv::internal
