#pragma once
// Sparse sort: each column's stored nonzeros are sorted stably and the zeros of
// the column (implicit or stored) enter as one block in row order; rows sort
// through a transpose. B stays sparse, I is dense.
#include <algorithm>
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "sort_keys.hpp"

namespace zelv::internal::sorting {

// The keys of one stored value: key items for real types, key pairs for complex.
template <class T>
struct sparse_keys {
    using item = key_item;
    static item of(const T& x, const key_options& o, long at) {
        using keys = std::conditional_t<std::is_floating_point_v<T>, floating_keys<T>, integer_keys<T>>;
        return item{keys::of(x, o), static_cast<key_t64>(at)};
    }
    static void sort(item* first, std::size_t n) { sort_key_items(first, n); }
    static bool before(const item& a, const item& b) { return a.key < b.key; }
    static long at(const item& x) { return static_cast<long>(x.tag); }
};
template <class R>
struct sparse_keys<std::complex<R>> {
    using item = key_pair_item;
    static item of(const std::complex<R>& x, const key_options& o, long at) {
        item k;
        complex_keys<std::complex<R>>::of(x, o, k);
        k.pos = static_cast<key_t64>(at);
        return k;
    }
    static void sort(item* first, std::size_t n) { sort_key_pair_items(first, n); }
    static bool before(const item& a, const item& b) { return a.key < b.key || (a.key == b.key && a.key2 < b.key2); }
    static long at(const item& x) { return static_cast<long>(x.pos); }
};

// emit(k, j, value) for each nonzero placed at position k of column j; place(k,
// j, row) for every position with the 0-based row it came from (only when
// want_index).
template <class T, class Emit, class Place>
void sort_sparse_each_column(const sparse_matrix<T>& s, const key_options& o, bool want_index, Emit&& emit,
                             Place&& place) {
    using K = sparse_keys<T>;
    const long m = s.rows(), n = s.cols();
    // The stored nonzeros of a column in row order, as (row, storage position).
    std::vector<key_item> rows;
    std::vector<typename K::item> items;
    std::vector<char> is_nonzero;
    const typename K::item zero = K::of(T(0), o, 0);
    for (long j = 0; j < n; ++j) {
        rows.clear();
        for (long p = s.jc()[j]; p < s.jce()[j]; ++p)
            if (!(s.pr()[p] == T(0))) rows.push_back(key_item{static_cast<key_t64>(s.ir()[p]), static_cast<key_t64>(p)});
        sort_key_items(rows.data(), rows.size());
        items.clear();
        for (const key_item& r : rows) items.push_back(K::of(s.pr()[r.tag], o, static_cast<long>(r.tag)));
        K::sort(items.data(), items.size());
        // No nonzero ties with zero, so the values before the zero block form a
        // prefix.
        const auto split =
            std::partition_point(items.begin(), items.end(), [&](const auto& x) { return K::before(x, zero); });
        const long low = static_cast<long>(split - items.begin());
        const long zeros = m - static_cast<long>(items.size());
        for (long k = 0; k < static_cast<long>(items.size()); ++k) {
            const long at = k < low ? k : k + zeros;
            const long p = K::at(items[static_cast<std::size_t>(k)]);
            emit(at, j, s.pr()[p]);
            if (want_index) place(at, j, s.ir()[p]);
        }
        if (!want_index || zeros == 0) continue;
        is_nonzero.assign(static_cast<std::size_t>(m), 0);
        for (const key_item& r : rows) is_nonzero[static_cast<std::size_t>(r.key)] = 1;
        long at = low;
        for (long r = 0; r < m; ++r)
            if (!is_nonzero[static_cast<std::size_t>(r)]) place(at++, j, r);
    }
}

// Sorts s along dim 0 (columns) or 1 (rows); the index matrix is empty unless
// want_index.
template <class T>
std::pair<sparse_matrix<T>, matrix<double>> sort_sparse_columns(const sparse_matrix<T>& s, long dim,
                                                                const key_options& o, bool want_index) {
    const long m = s.rows(), n = s.cols();
    std::vector<triplet<T>> entries;
    entries.reserve(static_cast<std::size_t>(s.nnz()));
    matrix<double> index = want_index ? matrix<double>(m, n) : matrix<double>();
    double* idx = want_index ? index.data() : nullptr;
    if (dim == 0) {
        sort_sparse_each_column<T>(
            s, o, want_index,
            [&](long k, long j, const T& v) {
                entries.push_back(triplet<T>{v, j, k});
            },
            [&](long k, long j, long r) { idx[k + j * m] = static_cast<double>(r + 1); });
    } else {
        // Column j of the transpose is row j of s; position k along it is column k.
        const sparse_matrix<T> t = s.transpose();
        sort_sparse_each_column<T>(
            t, o, want_index,
            [&](long k, long j, const T& v) {
                entries.push_back(triplet<T>{v, k, j});
            },
            [&](long k, long j, long r) { idx[j + k * m] = static_cast<double>(r + 1); });
    }
    return {sparse_matrix<T>(entries, m, n), std::move(index)};
}

}  // namespace zelv::internal::sorting
