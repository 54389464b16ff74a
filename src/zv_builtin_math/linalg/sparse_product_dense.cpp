// Products of a dense and a sparse matrix, dense result. Each element starts from zero and adds
// its terms in a fixed order: the storage order of the sparse column for dense times sparse,
// ascending inner index for sparse times dense. Positions of the dense operand that meet no
// stored entry are never read, so a NaN there does not reach the result.
#include <stdexcept>

#include <zelvara/zv_builtin_math/lap_translate.hpp>

#include "arith_sparse/sparse_arith.hpp"
#include "arith_sparse/sparse_elements.hpp"
#include "linalg/sparse_product.hpp"
#include "message.hpp"
#include "sparse_logical_result.hpp"

namespace zelv::internal {

using sparse_arith_detail::to_result;

namespace {

template <class T> void check_two_dims(const matrix<T>& x) {
    if (x.ndims() > 2) math_msg::arg_error("参数必须为二维参数，或者至少一个参数必须为标量。");
}

[[noreturn]] void unsupported() { throw std::runtime_error(LAP::lap_translate("不支持的运算。")); }

// A zeroed m x n result; the size is checked before anything is allocated.
template <class TC> void zero_result(matrix<TC>& r, long m, long n) {
    checked_product(m, n);
    r = matrix<TC>(m, n);
}

}  // namespace

template <class TA, class TB, class TC>
void mtimes_dense_sparse(const matrix<TA>& a, const sparse_matrix<TB>& b, matrix<TC>& r) {
    check_two_dims(a);
    if (a.cols() != b.rows()) {
        if (a.is_scalar() || b.is_scalar()) return times_dense_sparse_full(a, b, r);
        unsupported();
    }
    const long m = a.rows(), n = b.cols();
    zero_result(r, m, n);
    if (m == 0) return;
    const long* jc = b.jc();
    const long* jce = b.jce();
    const long* ir = b.ir();
    const TB* pr = b.pr();
    const TA* ad = a.data();
    const long rs = a.row_stride(), cs = a.col_stride();
    TC* rd = r.data();
    // Each stored entry scales one column of A into the result column; rows are the inner loop.
    for (long l = 0; l < n; ++l) {
        TC* col = rd + l * m;
        for (long p = jc[l]; p < jce[l]; ++p) {
            const TC bv = to_result<TC>(pr[p]);
            const TA* ac = ad + ir[p] * cs;
            if (rs == 1)
                for (long i = 0; i < m; ++i) col[i] += to_result<TC>(ac[i]) * bv;
            else
                for (long i = 0; i < m; ++i) col[i] += to_result<TC>(ac[i * rs]) * bv;
        }
    }
}

template <class TA, class TB, class TC>
void mtimes_sparse_dense(const sparse_matrix<TA>& a, const matrix<TB>& b, matrix<TC>& r) {
    check_two_dims(b);
    if (a.cols() != b.rows()) {
        if (b.is_scalar() || a.is_scalar()) return times_sparse_dense_full(a, b, r);
        unsupported();
    }
    const long m = a.rows(), n = b.cols(), inner = a.cols();
    zero_result(r, m, n);
    const long* jc = a.jc();
    const long* jce = a.jce();
    const long* ir = a.ir();
    const TA* pr = a.pr();
    const TB* bd = b.data();
    const long rs = b.row_stride(), cs = b.col_stride();
    TC* rd = r.data();
    for (long k = 0; k < inner; ++k) {
        const long first = jc[k], last = jce[k];
        if (first == last) continue;
        for (long j = 0; j < n; ++j) {
            const TC bv = to_result<TC>(bd[k * rs + j * cs]);
            TC* col = rd + j * m;
            for (long p = first; p < last; ++p) col[ir[p]] += to_result<TC>(pr[p]) * bv;
        }
    }
}

#define ZV_DENSE_SPARSE_PRODUCT(TA, TB)                                                                       \
    template void mtimes_dense_sparse(const matrix<TA>&, const sparse_matrix<TB>&,                             \
                                      matrix<sparse_arith_detail::product_elem_t<matrix<TA>, sparse_matrix<TB>>>&); \
    template void mtimes_sparse_dense(const sparse_matrix<TA>&, const matrix<TB>&,                             \
                                      matrix<sparse_arith_detail::product_elem_t<sparse_matrix<TA>, matrix<TB>>>&);
ZV_SPARSE_PRODUCT_PAIRS(ZV_DENSE_SPARSE_PRODUCT)
#undef ZV_DENSE_SPARSE_PRODUCT

}  // namespace zelv::internal
