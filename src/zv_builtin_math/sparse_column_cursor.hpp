#pragma once
// Column cursors of the elementwise operators with a sparse operand. A cursor lists some rows of
// one operand column with their values and gives the value of every other row through `at`: a
// sparse column lists its stored entries (`rest` 0 elsewhere), a sparse operand with one row
// lists nothing (`rest` its single value). A dense column either lists every row (the
// comparisons) or lists none and reads each row in place (the arithmetic).
#include <complex>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// `limit` (the result's row count) stands for "no further listed row".
template <class T> struct sparse_cursor {
    static constexpr bool may_vary = false;
    const long* ir;
    const T* pr;
    long k;
    long end;
    long limit;
    T rest;
    long row() const { return k < end ? ir[k] : limit; }
    T take() { return pr[k++]; }
    long listed() const { return end - k; }
    T at(long) const { return rest; }
    bool varies() const { return false; }
};

template <class T> struct dense_cursor {
    static constexpr bool may_vary = true;
    const T* p;
    long step;
    long i;
    long listed_rows;
    long limit;
    T rest;
    long row() const { return i < listed_rows ? i : limit; }
    T take() { return p[step * i++]; }
    long listed() const { return listed_rows - i; }
    // A one-row operand has step 0: every row reads its one element.
    T at(long r) const { return p[step * r]; }
    bool varies() const { return step != 0; }
};

// The arrays of an operand, read once: the per-column cursors then make no calls.
template <class T> struct sparse_columns {
    long rows, cols;
    const long* jc;
    const long* jce;
    const long* ir;
    const T* pr;
    explicit sparse_columns(const sparse_matrix<T>& x)
        : rows(x.rows()), cols(x.cols()), jc(x.jc()), jce(x.jce()), ir(x.ir()), pr(x.pr()) {}
};

template <class T> struct dense_columns {
    long rows, cols;
    const T* data;
    long row_stride, col_stride;
    explicit dense_columns(const matrix<T>& x)
        : rows(x.rows()), cols(x.cols()), data(x.data()), row_stride(x.row_stride()), col_stride(x.col_stride()) {}
};

template <class T> sparse_columns<T> columns(const sparse_matrix<T>& x) { return sparse_columns<T>(x); }
template <class T> dense_columns<T> columns(const matrix<T>& x) { return dense_columns<T>(x); }

// Column j of an m-row result as operand x sees it; a one-column operand serves every column.
// Inlined: they run once per column, and a call costs as much as a short column.
template <class T> [[gnu::always_inline]] inline sparse_cursor<T> column_of(const sparse_columns<T>& x, long j, long m) {
    const long c = x.cols == 1 ? 0 : j;
    // The column end, not the next start: columns may carry free slots.
    const long k = x.jc[c], end = x.jce[c];
    if (x.rows == 1) return {x.ir, x.pr, k, k, m, k < end ? x.pr[k] : T{}};
    return {x.ir, x.pr, k, end, m, T{}};
}

template <class T> [[gnu::always_inline]] inline dense_cursor<T> column_of(const dense_columns<T>& x, long j, long m) {
    const T* col = x.data + (x.cols == 1 ? 0 : j) * x.col_stride;
    if (x.rows == 1) return {col, 0, 0, 0, m, col[0]};
    return {col, x.row_stride, 0, m, m, T{}};
}

// The same column listing no row: every row is read through `at`.
template <class T>
[[gnu::always_inline]] inline dense_cursor<T> unlisted_column_of(const dense_columns<T>& x, long j, long m) {
    const T* col = x.data + (x.cols == 1 ? 0 : j) * x.col_stride;
    return {col, x.rows == 1 ? 0 : x.row_stride, 0, 0, m, col[0]};
}

// The cursors walk rows in ascending order. Column j of the result reads column j of x, or
// column 0 of a one-column x; each is tested once, as the result's columns are made.
template <class T> [[gnu::always_inline]] inline bool column_ascends(const sparse_columns<T>& x, long j) {
    if (x.cols == 1 && j > 0) return true;
    // No early exit: the loop vectorises, and a column out of order is rare.
    bool out_of_order = false;
    for (long k = x.jc[j] + 1; k < x.jce[j]; ++k) out_of_order |= x.ir[k] <= x.ir[k - 1];
    return !out_of_order;
}
template <class T> [[gnu::always_inline]] inline bool column_ascends(const dense_columns<T>&, long) { return true; }

// A canonical copy: rows ascending, repeats summed.
template <class T> sparse_matrix<T> in_row_order(const sparse_matrix<T>& x) {
    return sparse_matrix<T>(x.to_triplet(), x.rows(), x.cols());
}
template <class T> const matrix<T>& in_row_order(const matrix<T>& x) { return x; }

template <class T> sparse_cursor<T> column_of(const sparse_matrix<T>& x, long j, long m) {
    return column_of(sparse_columns<T>(x), j, m);
}
template <class T> dense_cursor<T> column_of(const matrix<T>& x, long j, long m) {
    return column_of(dense_columns<T>(x), j, m);
}

template <class P> inline constexpr bool is_sparse_payload = false;
template <class T> inline constexpr bool is_sparse_payload<sparse_matrix<T>> = true;

template <class P> struct element_of;
template <class T> struct element_of<matrix<T>> { using type = T; };
template <class T> struct element_of<sparse_matrix<T>> { using type = T; };

// Calls f with the payload of an operand of the sparse road (codes 9-12, 14, 26-30).
template <class F> void with_payload(const za_obj& v, F&& f) {
    switch (v.type()) {
    case ZA_DOUBLE: f(v.payload<matrix<double>>()); break;
    case ZA_SINGLE: f(v.payload<matrix<float>>()); break;
    case ZA_COMPLEX_DOUBLE: f(v.payload<matrix<std::complex<double>>>()); break;
    case ZA_COMPLEX_SINGLE: f(v.payload<matrix<std::complex<float>>>()); break;
    case ZA_LOGICAL: f(v.payload<matrix<bool>>()); break;
    case ZA_SPARSE_DOUBLE: f(v.payload<sparse_matrix<double>>()); break;
    case ZA_SPARSE_SINGLE: f(v.payload<sparse_matrix<float>>()); break;
    case ZA_SPARSE_COMPLEX_DOUBLE: f(v.payload<sparse_matrix<std::complex<double>>>()); break;
    case ZA_SPARSE_COMPLEX_SINGLE: f(v.payload<sparse_matrix<std::complex<float>>>()); break;
    case ZA_SPARSE_LOGICAL: f(v.payload<sparse_matrix<bool>>()); break;
    default: break;
    }
}

}  // namespace zelv::internal
