#pragma once
// max and min of a sparse matrix along a column, a row or over all elements. Stored entries are
// read column by column up to each column's end; a stored zero competes as a value, and the
// first unstored position of a vector stands for all of its implicit zeros.
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

namespace zelv {

// Zero-based linear index of the first position that the pattern does not store (stored
// values, zero or not, count as stored); the number of stored entries when every position is.
template <class T>
long sparse_first_structural_zero(const sparse_matrix<T>& s) {
    const long rows = s.rows(), cols = s.cols();
    long stored = 0;
    for (long c = 0; c < cols; ++c) {
        const long b = s.jc()[c], e = s.jce()[c];
        long j = 0;
        for (; b + j < e; ++j)
            if (s.ir()[b + j] != j) return c * rows + j;
        if (j < rows) return c * rows + j;
        stored += e - b;
    }
    return stored;
}

// Zero-based row of the first implicit zero of column c, or -1 when the column stores every row.
template <class T>
long sparse_column_first_implicit_zero(const sparse_matrix<T>& s, long c) {
    const long b = s.jc()[c], n = s.jce()[c] - b;
    for (long r = 0; r < n; ++r)
        if (s.ir()[b + r] != r) return r;
    return n < s.rows() ? n : -1;
}

template <class T>
bool sparse_value_is_zero(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return !v;
    else return v == T(0);
}

template <class T>
constexpr za_type sparse_code_of() {
    if constexpr (std::is_same_v<T, double>) return ZA_SPARSE_DOUBLE;
    else if constexpr (std::is_same_v<T, float>) return ZA_SPARSE_SINGLE;
    else if constexpr (std::is_same_v<T, std::complex<double>>) return ZA_SPARSE_COMPLEX_DOUBLE;
    else if constexpr (std::is_same_v<T, std::complex<float>>) return ZA_SPARSE_COMPLEX_SINGLE;
    else return ZA_SPARSE_LOGICAL;
}

// Sparse result of the given shape from one dense vector of values laid along its single row
// (rows == 1) or its single column; zeros are not stored, NaN is.
template <class T>
std::shared_ptr<za_obj> sparse_from_vector(const T* best, long n, long rows, long cols) {
    std::vector<long> ir, jc(static_cast<size_t>(cols) + 1, 0);
    std::unique_ptr<T[]> pr(new T[static_cast<size_t>(n) + 1]);
    long stored = 0;
    for (long p = 0; p < n; ++p) {
        if (!sparse_value_is_zero(best[p])) {
            ir.push_back(rows == 1 ? 0 : p);
            pr[static_cast<size_t>(stored++)] = best[p];
        }
        if (rows == 1) jc[static_cast<size_t>(p) + 1] = stored;
    }
    if (rows != 1) jc[1] = stored;
    ir.push_back(0);  // keeps the data pointer valid when nothing is stored
    return std::make_shared<za_obj>(sparse_code_of<T>(),
                                    new sparse_matrix<T>(rows, cols, stored, ir.data(), jc.data(), pr.get()));
}

// A zero-filled buffer of n elements (bool included, one byte each).
template <class T>
std::unique_ptr<T[]> zero_buffer(long n) {
    std::unique_ptr<T[]> b(new T[static_cast<size_t>(n)]);
    for (long k = 0; k < n; ++k) b[static_cast<size_t>(k)] = T(0);
    return b;
}

// Reduction of a non-empty s with the comparator cmp; dim -1 all elements, 0 columns, 1 rows.
template <class C, class T>
std::shared_ptr<za_obj> sparse_minmax(const C cmp, const sparse_matrix<T>& s, long dim, bool linear,
                                      matrix<double>* index) {
    const long rows = s.rows(), cols = s.cols();
    const T zero = T(0);
    if (dim < 0) {
        T best = zero;
        long pos = 0, stored = 0;
        bool have = false;
        for (long c = 0; c < cols; ++c)
            for (long p = s.jc()[c]; p < s.jce()[c]; ++p, ++stored) {
                const T v = s.pr()[p];
                if (!have || cmp.better(v, best)) {
                    best = v;
                    pos = s.ir()[p] + c * rows;
                    have = true;
                }
            }
        if (!have || (stored < rows * cols && cmp.better(zero, best))) {
            best = zero;
            pos = sparse_first_structural_zero(s);
        }
        if (index) index->data()[0] = static_cast<double>(pos + 1);
        return sparse_from_vector(&best, 1, 1, 1);
    }
    if (dim == 0) {
        auto best = zero_buffer<T>(cols);
        for (long c = 0; c < cols; ++c) {
            const long b = s.jc()[c], e = s.jce()[c];
            const long offset = linear ? c * rows : 0;
            long pos = 0;
            T& v = best[static_cast<size_t>(c)];
            for (long p = b; p < e; ++p)
                if (p == b || cmp.better(s.pr()[p], v)) {
                    v = s.pr()[p];
                    pos = s.ir()[p];
                }
            if (e - b < rows && (e == b || cmp.better(zero, v))) {
                v = zero;
                pos = sparse_column_first_implicit_zero(s, c);
            }
            if (index) index->data()[c] = static_cast<double>(offset + pos + 1);
        }
        return sparse_from_vector(best.get(), cols, 1, cols);
    }
    // Along the rows: a column-by-column walk meets each row's entries in increasing column order.
    auto best = zero_buffer<T>(rows);
    std::vector<long> seen(static_cast<size_t>(rows), 0), pos(static_cast<size_t>(rows), 0),
        gap(static_cast<size_t>(rows), -1);
    for (long c = 0; c < cols; ++c)
        for (long p = s.jc()[c]; p < s.jce()[c]; ++p) {
            const auto r = static_cast<size_t>(s.ir()[p]);
            if (gap[r] < 0 && seen[r] != c) gap[r] = seen[r];
            if (seen[r] == 0 || cmp.better(s.pr()[p], best[r])) {
                best[r] = s.pr()[p];
                pos[r] = c;
            }
            ++seen[r];
        }
    for (long r = 0; r < rows; ++r) {
        const auto u = static_cast<size_t>(r);
        if (gap[u] < 0 && seen[u] < cols) gap[u] = seen[u];
        if (gap[u] >= 0 && (seen[u] == 0 || cmp.better(zero, best[u]))) {
            best[u] = zero;
            pos[u] = gap[u];
        }
        if (index) index->data()[r] = static_cast<double>(linear ? r + pos[u] * rows + 1 : pos[u] + 1);
    }
    return sparse_from_vector(best.get(), rows, rows, 1);
}

}  // namespace zelv
