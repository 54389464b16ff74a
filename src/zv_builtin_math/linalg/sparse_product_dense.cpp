// Products of a dense and a sparse matrix, dense result. Each element starts from zero and adds
// its terms in a fixed order: the storage order of the sparse column for dense times sparse,
// ascending inner index for sparse times dense. Positions of the dense operand that meet no
// stored entry are never read, so a NaN there does not reach the result.
#include <stdexcept>
#include <type_traits>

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

// The columns of a sparse operand, read once.
template <class T> struct stored {
    const long* jc;
    const long* jce;
    const long* ir;
    const T* pr;
    explicit stored(const sparse_matrix<T>& s) : jc(s.jc()), jce(s.jce()), ir(s.ir()), pr(s.pr()) {}
};

// Dense D (m x p) times sparse S (p x n): each stored entry scales one column of D into its
// result column; rows are the inner loop.
struct sparse_right {
    template <class TD, class TS, class TC>
    static void add(const matrix<TD>& d, const stored<TS>& s, long m, long n, TC* r) {
        const long rs = d.row_stride(), cs = d.col_stride();
        for (long l = 0; l < n; ++l) {
            TC* col = r + l * m;
            for (long p = s.jc[l]; p < s.jce[l]; ++p) {
                const TC sv = to_result<TC>(s.pr[p]);
                const TD* dc = d.data() + s.ir[p] * cs;
                if (rs == 1)
                    for (long i = 0; i < m; ++i) col[i] += to_result<TC>(dc[i]) * sv;
                else
                    for (long i = 0; i < m; ++i) col[i] += to_result<TC>(dc[i * rs]) * sv;
            }
        }
    }
};

// Sparse S (m x p) times dense D (p x n): column k of S, scaled by D(k, j), is added into result
// column j, k ascending.
struct sparse_left {
    template <class TD, class TS, class TC>
    static void add(const matrix<TD>& d, const stored<TS>& s, long m, long n, TC* r) {
        const long p = d.rows(), rs = d.row_stride(), cs = d.col_stride();
        for (long k = 0; k < p; ++k) {
            const long first = s.jc[k], last = s.jce[k];
            if (first == last) continue;
            for (long j = 0; j < n; ++j) {
                const TC dv = to_result<TC>(d.data()[k * rs + j * cs]);
                TC* col = r + j * m;
                for (long q = first; q < last; ++q) col[s.ir[q]] += to_result<TC>(s.pr[q]) * dv;
            }
        }
    }
};

// a*b with one dense and one sparse operand, the side of the sparse one given by Side; a pair
// whose inner sizes differ but has a 1x1 operand is the elementwise product (full), whose
// dense operand is asked first.
template <class Side, class PA, class PB, class TC, class Full>
void product_with_sparse(const PA& a, const PB& b, matrix<TC>& r, Full&& full) {
    constexpr bool left = std::is_same_v<Side, sparse_left>;
    const auto& d = [&]() -> const auto& {
        if constexpr (left) return b;
        else return a;
    }();
    const auto& s = [&]() -> const auto& {
        if constexpr (left) return a;
        else return b;
    }();
    check_two_dims(d);
    if (a.cols() != b.rows()) {
        if (d.is_scalar() || s.is_scalar()) return full();
        unsupported();
    }
    const long m = a.rows(), n = b.cols();
    zero_result(r, m, n);
    if (m == 0 || n == 0) return;
    Side::add(d, stored(s), m, n, r.data());
}

}  // namespace

template <class TA, class TB, class TC>
void mtimes_dense_sparse(const matrix<TA>& a, const sparse_matrix<TB>& b, matrix<TC>& r) {
    product_with_sparse<sparse_right>(a, b, r, [&] { times_dense_sparse_full(a, b, r); });
}

template <class TA, class TB, class TC>
void mtimes_sparse_dense(const sparse_matrix<TA>& a, const matrix<TB>& b, matrix<TC>& r) {
    product_with_sparse<sparse_left>(a, b, r, [&] { times_sparse_dense_full(a, b, r); });
}

#define ZV_DENSE_SPARSE_PRODUCT(TA, TB)                                                                       \
    template void mtimes_dense_sparse(const matrix<TA>&, const sparse_matrix<TB>&,                             \
                                      matrix<sparse_arith_detail::product_elem_t<matrix<TA>, sparse_matrix<TB>>>&); \
    template void mtimes_sparse_dense(const sparse_matrix<TA>&, const matrix<TB>&,                             \
                                      matrix<sparse_arith_detail::product_elem_t<sparse_matrix<TA>, matrix<TB>>>&);
ZV_SPARSE_PRODUCT_PAIRS(ZV_DENSE_SPARSE_PRODUCT)
#undef ZV_DENSE_SPARSE_PRODUCT

}  // namespace zelv::internal
