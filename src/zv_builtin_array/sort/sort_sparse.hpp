#pragma once
// Sparse sort: each column's stored nonzeros are sorted stably and the zeros of
// the column (implicit or stored) enter as one block in row order; rows sort
// through a transpose. B stays sparse, I is dense.
#include <algorithm>
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "sort_orders.hpp"

namespace zelv::internal::sorting {

// emit(k, j, value) for each nonzero placed at position k of column j; place(k,
// j, row) for every position with the 0-based row it came from (only when
// want_index).
template <class T, class Order, class Emit, class Place>
void sort_sparse_each_column(const sparse_matrix<T>& s, bool ascend, bool want_index, Emit&& emit, Place&& place) {
    struct item {
        T value;
        long row;
    };
    const long m = s.rows(), n = s.cols();
    std::vector<item> items;
    std::vector<char> is_nonzero;
    const auto cmp = [ascend](const T& a, const T& b) { return ascend ? Order::before(a, b) : Order::before(b, a); };
    for (long j = 0; j < n; ++j) {
        items.clear();
        for (long p = s.jc()[j]; p < s.jce()[j]; ++p)
            if (!(s.pr()[p] == T(0))) items.push_back(item{s.pr()[p], s.ir()[p]});
        std::sort(items.begin(), items.end(), [](const item& a, const item& b) { return a.row < b.row; });
        std::stable_sort(items.begin(), items.end(),
                         [&](const item& a, const item& b) { return cmp(a.value, b.value); });
        // No nonzero ties with zero, so the values before the zero block form a
        // prefix.
        const auto split =
            std::partition_point(items.begin(), items.end(), [&](const item& x) { return cmp(x.value, T(0)); });
        const long low = static_cast<long>(split - items.begin());
        const long zeros = m - static_cast<long>(items.size());
        for (long k = 0; k < static_cast<long>(items.size()); ++k) {
            const long at = k < low ? k : k + zeros;
            emit(at, j, items[static_cast<std::size_t>(k)].value);
            if (want_index) place(at, j, items[static_cast<std::size_t>(k)].row);
        }
        if (!want_index || zeros == 0) continue;
        is_nonzero.assign(static_cast<std::size_t>(m), 0);
        for (const item& x : items) is_nonzero[static_cast<std::size_t>(x.row)] = 1;
        long at = low;
        for (long r = 0; r < m; ++r)
            if (!is_nonzero[static_cast<std::size_t>(r)]) place(at++, j, r);
    }
}

// Sorts s along dim 0 (columns) or 1 (rows); the index matrix is empty unless
// want_index.
template <class T, class Order>
std::pair<sparse_matrix<T>, matrix<double>> sort_sparse_columns(const sparse_matrix<T>& s, long dim, bool ascend,
                                                                bool want_index) {
    const long m = s.rows(), n = s.cols();
    std::vector<triplet<T>> entries;
    entries.reserve(static_cast<std::size_t>(s.nnz()));
    matrix<double> index = want_index ? matrix<double>(m, n) : matrix<double>();
    double* idx = want_index ? index.data() : nullptr;
    if (dim == 0) {
        sort_sparse_each_column<T, Order>(
            s, ascend, want_index,
            [&](long k, long j, const T& v) {
                entries.push_back(triplet<T>{v, j, k});
            },
            [&](long k, long j, long r) { idx[k + j * m] = static_cast<double>(r + 1); });
    } else {
        // Column j of the transpose is row j of s; position k along it is column k.
        const sparse_matrix<T> t = s.transpose();
        sort_sparse_each_column<T, Order>(
            t, ascend, want_index,
            [&](long k, long j, const T& v) {
                entries.push_back(triplet<T>{v, k, j});
            },
            [&](long k, long j, long r) { idx[j + k * m] = static_cast<double>(r + 1); });
    }
    return {sparse_matrix<T>(entries, m, n), std::move(index)};
}

}  // namespace zelv::internal::sorting
