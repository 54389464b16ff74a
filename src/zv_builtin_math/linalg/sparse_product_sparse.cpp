// Sparse times sparse, column by column: the columns of A that column j of B selects are summed
// into a dense accumulator, and the rows they touch are written in ascending order. The result
// is sized once from the exact count of structural entries.
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_builtin_math/lap_translate.hpp>
#include <zelvara/zv_core/block_memory.hpp>

#include "arith_sparse/sparse_arith.hpp"
#include "arith_sparse/sparse_elements.hpp"
#include "linalg/sparse_product.hpp"

namespace zelv::internal {

using sparse_arith_detail::nonzero;
using sparse_arith_detail::to_result;

namespace {

[[noreturn]] void lap_error(const char* id) { throw std::runtime_error(LAP::lap_translate(id)); }

// Sorting a column's touched rows costs more than a scan of the marks once they pass this
// share of the rows.
constexpr long scan_share = 16;

// A column's rows: most columns are short, where an insertion sort beats the general one.
void sort_rows(long* r, long c) {
    if (c > 32) return std::sort(r, r + c);
    for (long i = 1; i < c; ++i) {
        const long v = r[i];
        long k = i;
        for (; k > 0 && r[k - 1] > v; --k) r[k] = r[k - 1];
        r[k] = v;
    }
}

}  // namespace

long sparse_product_nnz(long m, long n, const long* ajc, const long* ajce, const long* air, const long* bjc,
                        const long* bjce, const long* bir) {
    std::vector<long> mark(static_cast<std::size_t>(m), -1);
    long total = 0;
    for (long j = 0; j < n; ++j) {
        long c = 0;
        for (long p = bjc[j]; p < bjce[j]; ++p) {
            const long k = bir[p];
            for (long q = ajc[k]; q < ajce[k]; ++q) {
                const long r = air[q];
                if (mark[r] != j) {
                    mark[r] = j;
                    ++c;
                }
            }
        }
        if (c > std::numeric_limits<long>::max() - total)
            throw std::overflow_error(LAP::lap_translate("矩阵非零元个数太多。"));
        total += c;
    }
    return total;
}

template <class TA, class TB, class TC>
void mtimes_sparse_sparse(const sparse_matrix<TA>& a, const sparse_matrix<TB>& b, sparse_matrix<TC>& r) {
    if (a.cols() != b.rows()) {
        if (a.is_empty() || b.is_empty()) lap_error("维度不匹配。");
        if (a.is_scalar() || b.is_scalar()) return times_sparse_sparse(a, b, r);
        lap_error("不支持的运算。");
    }
    const long m = a.rows(), n = b.cols();
    const long *ajc = a.jc(), *ajce = a.jce(), *air = a.ir();
    const long *bjc = b.jc(), *bjce = b.jce(), *bir = b.ir();
    const TA* apr = a.pr();
    const TB* bpr = b.pr();
    const long count = sparse_product_nnz(m, n, ajc, ajce, air, bjc, bjce, bir);
    sparse_matrix<TC> out;
    {
        // Every kept slot is written; the count's excess over the kept entries is cut off.
        blocks_for_overwrite unwritten;
        out = sparse_matrix<TC>(m, n, count);
    }
    long* jc = out.jc();
    long* jce = out.jce();
    long* ir = out.ir();
    TC* pr = out.pr();
    // The mark of a row (the last column that touched it) beside its sum: one line per touch.
    struct row_sum {
        long mark;
        TC sum;
    };
    std::vector<row_sum> rows(static_cast<std::size_t>(m), row_sum{-1, TC{}});
    std::vector<long> touched_rows(static_cast<std::size_t>(std::min(m, count)));
    long* touched = touched_rows.data();
    long nz = 0;
    jc[0] = 0;
    for (long j = 0; j < n; ++j) {
        long c = 0;
        for (long p = bjc[j]; p < bjce[j]; ++p) {
            const TC bv = to_result<TC>(bpr[p]);
            const long k = bir[p];
            for (long q = ajc[k]; q < ajce[k]; ++q) {
                row_sum& x = rows[air[q]];
                const TC t = to_result<TC>(apr[q]) * bv;
                // A row's first term replaces what an earlier column left.
                if (x.mark != j) {
                    x.mark = j;
                    x.sum = t;
                    touched[c++] = air[q];
                } else {
                    x.sum += t;
                }
            }
        }
        auto keep = [&](long i) {
            const TC v = rows[i].sum;
            if (nonzero(v)) {
                ir[nz] = i;
                pr[nz] = v;
                ++nz;
            }
        };
        if (c * scan_share > m) {
            for (long i = 0; i < m; ++i)
                if (rows[i].mark == j) keep(i);
        } else {
            sort_rows(touched, c);
            for (long t = 0; t < c; ++t) keep(touched[t]);
        }
        jc[j + 1] = nz;
        jce[j] = nz;
    }
    if (nz < count) out.reserve(nz);
    r = std::move(out);
}

#define ZV_SPARSE_SPARSE_PRODUCT(TA, TB)                                                             \
    template void mtimes_sparse_sparse(                                                              \
        const sparse_matrix<TA>&, const sparse_matrix<TB>&,                                          \
        sparse_matrix<sparse_arith_detail::product_elem_t<sparse_matrix<TA>, sparse_matrix<TB>>>&);
ZV_SPARSE_PRODUCT_PAIRS(ZV_SPARSE_SPARSE_PRODUCT)
#undef ZV_SPARSE_SPARSE_PRODUCT

}  // namespace zelv::internal
