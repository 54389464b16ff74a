#pragma once
// Compressed-column matrix of the sparse package: column pointers, row indices and optional
// values, each released by the matrix only when its ownership flag is set.
//
// Row indices within a column are sorted only where a member says so: transpose, ctranspose and
// the dense constructor sort; Add, permute, Mul and the solves keep the order in which their
// inputs deliver entries. Exact zeros are removed only by drop_zeros and the members that call it.
#include <algorithm>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <zelvara/zv_builtin_math/lap_translate.hpp>

#include "lap_memory.hpp"

namespace zelv::LAP {

template <class T> struct lap_is_complex : std::false_type {};
template <class T> struct lap_is_complex<std::complex<T>> : std::true_type {};

// A value counts as zero only when it compares equal to zero (NaN is nonzero); a complex value
// when both parts do.
template <class T> inline bool lap_nonzero(const T& v)
{
    if constexpr (lap_is_complex<T>::value)
        return v.real() != 0 || v.imag() != 0;
    else
        return v != 0;
}

template <class T> inline T lap_conj(const T& v)
{
    if constexpr (lap_is_complex<T>::value)
        return std::conj(v);
    else
        return v;
}

// flip(i) = -i-2 marks a node through its column pointer; unflip reads a pointer either way.
inline long lap_flip(long i) { return -i - 2; }
inline long lap_unflip(long i) { return i < 0 ? lap_flip(i) : i; }

[[noreturn]] inline void lap_invalid(const char* id) { throw std::invalid_argument(lap_translate(id)); }
[[noreturn]] inline void lap_runtime(const char* id) { throw std::runtime_error(lap_translate(id)); }

// Resizes a to new_len zero elements keeping the leading min(old_len, new_len) ones.
template <class E> void lap_resize_array(E*& a, long old_len, long new_len)
{
    if (old_len == new_len) return;
    E* b = new E[static_cast<std::size_t>(new_len)]();
    if (a) std::copy(a, a + std::min(old_len, new_len), b);
    delete[] a;
    a = b;
}

template <class T> class CscMatrix {
public:
    using keep_fn = bool (*)(long row, long col, const T& value, void* context);

    long nzmax = 0;
    long m = 0;
    long n = 0;
    long* p = nullptr;
    long* i = nullptr;
    long nz = 0;
    T* x = nullptr;
    long values = 1;
    long owns_p = 1;
    long owns_i = 1;
    long owns_x = 1;

    CscMatrix() = default;

    CscMatrix(long rows, long cols, long capacity, long with_values) { allocate(rows, cols, capacity, with_values); }

    CscMatrix(long rows, long cols, long capacity, long with_values, const long* cp, const long* ci, const T* cx)
    {
        allocate(rows, cols, capacity, with_values);
        if (cp) std::copy(cp, cp + n + 1, p);
        if (capacity > 0) {
            if (ci) std::copy(ci, ci + capacity, i);
            if (x && cx) std::copy(cx, cx + capacity, x);
        }
    }

    // Each array is copied when its flag is set, else borrowed as given.
    CscMatrix(long rows, long cols, long capacity, long with_values, long* ap, long* ai, T* ax, long copy_p,
              long copy_i, long copy_x)
        : nzmax(std::max(capacity, 1L)), m(rows), n(cols), nz(-1), values(with_values ? 1 : 0),
          owns_p(copy_p ? 1 : 0), owns_i(copy_i ? 1 : 0), owns_x(copy_x ? 1 : 0)
    {
        std::unique_ptr<long[]> np, ni;
        std::unique_ptr<T[]> nx;
        if (copy_p) {
            np.reset(new long[static_cast<std::size_t>(n + 1)]());
            if (ap) std::copy(ap, ap + n + 1, np.get());
        }
        if (copy_i) {
            ni.reset(new long[static_cast<std::size_t>(nzmax)]());
            if (ai && capacity > 0) std::copy(ai, ai + capacity, ni.get());
        }
        if (copy_x && values) {
            nx.reset(new T[static_cast<std::size_t>(nzmax)]());
            if (ax && capacity > 0) std::copy(ax, ax + capacity, nx.get());
        }
        p = copy_p ? np.release() : ap;
        i = copy_i ? ni.release() : ai;
        x = copy_x ? nx.release() : ax;
    }

    // Column-major dense array; exact zeros are dropped and the capacity trimmed.
    CscMatrix(const T* dense, long rows, long cols)
    {
        allocate(rows, cols, rows * cols, dense != nullptr);
        for (long j = 0; j <= cols; ++j) p[j] = j * rows;
        for (long k = 0; k < rows * cols; ++k) i[k] = k % rows;
        if (dense) std::copy(dense, dense + rows * cols, x);
        drop_zeros();
    }

    CscMatrix(const CscMatrix& o) { copy_from(o); }

    CscMatrix& operator=(const CscMatrix& o)
    {
        if (this == &o) return *this;
        CscMatrix tmp(o);
        release();
        take(tmp);
        return *this;
    }

    CscMatrix(CscMatrix&& o) noexcept { take(o); }

    CscMatrix& operator=(CscMatrix&& o) noexcept
    {
        if (this == &o) return *this;
        release();
        take(o);
        return *this;
    }

    ~CscMatrix() { release(); }

    void reset(long rows, long cols, long capacity, long with_values)
    {
        CscMatrix tmp(rows, cols, capacity, with_values);
        release();
        take(tmp);
    }

    // Capacity k of i and x; k <= 0 means the stored count. i and x must be owned.
    void reallocate(long k)
    {
        if (k <= 0) k = p[n];
        k = std::max(k, 1L);
        lap_resize_array(i, nzmax, k);
        if (x) lap_resize_array(x, nzmax, k);
        nzmax = k;
    }

    long cols() const { return n; }
    long stored() const { return p[n]; }

    CscMatrix* transpose(long want_values) const { return transpose_impl(want_values, false); }
    CscMatrix* ctranspose(long want_values) const { return transpose_impl(want_values, true); }

    // m x 1 view of column j (mode 0) or of the entries after its diagonal (mode 1); borrows
    // this matrix's row indices and values.
    CscMatrix* column_view(long j, long mode) const
    {
        long start = 0, count = 0;
        if (mode == 0) {
            start = p[j];
            count = p[j + 1] - p[j];
        } else if (mode == 1) {
            for (long k = p[j]; k < p[j + 1]; ++k)
                if (i[k] == j) {
                    start = k + 1;
                    count = p[j + 1] - k - 1;
                    break;
                }
        }
        auto cp = std::make_unique<long[]>(2);
        cp[0] = 0;
        cp[1] = count;
        auto* v = new CscMatrix(m, 1, 1, 1, cp.get(), i + start, x ? x + start : nullptr, 0, 0, 0);
        cp.release();
        v->owns_p = 1;
        return v;
    }

    long keep_entries(keep_fn keep, void* context)
    {
        long count = 0;
        const T one(1);
        for (long j = 0; j < n; ++j) {
            const long start = p[j];
            p[j] = count;
            for (long k = start; k < p[j + 1]; ++k) {
                if (!keep(i[k], j, x ? x[k] : one, context)) continue;
                if (x) x[count] = x[k];
                i[count++] = i[k];
            }
        }
        p[n] = count;
        reallocate(0);
        return count;
    }

    long drop_zeros()
    {
        return keep_entries([](long, long, const T& v, void*) { return lap_nonzero(v); }, nullptr);
    }

    // A result whose capacity entries the caller writes in full: its row indices and values
    // are left uninitialised (column pointers zero), large ones on huge pages.
    static CscMatrix* for_overwrite(long rows, long cols, long capacity, long with_values)
    {
        const std::size_t cap = static_cast<std::size_t>(std::max(capacity, 1L));
        std::unique_ptr<long[]> np(new long[static_cast<std::size_t>(cols + 1)]());
        auto ni = std::make_unique_for_overwrite<long[]>(cap);
        std::unique_ptr<T[]> nx(with_values ? std::make_unique_for_overwrite<T[]>(cap) : nullptr);
        constexpr std::size_t large = std::size_t(1) << 22;
        if (cap * sizeof(long) >= large) lap_advise_large(ni.get(), cap * sizeof(long));
        if (nx && cap * sizeof(T) >= large) lap_advise_large(nx.get(), cap * sizeof(T));
        ni[0] = 0;
        if (nx) nx[0] = T(0);
        auto* R = new CscMatrix(rows, cols, static_cast<long>(cap), with_values, np.get(), ni.get(), nx.get(), 0, 0, 0);
        np.release();
        ni.release();
        nx.release();
        R->owns_p = R->owns_i = R->owns_x = 1;
        return R;
    }

    CscMatrix* Add(const CscMatrix& B, T alpha, T beta) const;
    bool asymmetric_nnz() const;
    CscMatrix* permute(const long* pinv, const long* q, long want_values) const;
    CscMatrix* Mul(const CscMatrix& B) const;

    bool lower_solve_inplace(T* v) const;
    bool lower_transpose_solve_inplace(T* v) const;
    bool upper_solve_inplace(T* v) const;
    bool upper_transpose_solve_inplace(T* v) const;
    CscMatrix* lower_solve(const CscMatrix& B);
    CscMatrix* upper_solve(const CscMatrix& B);
    long sparse_triangular_solve(const CscMatrix& B, long k, long* xi, T* v, const long* pinv, long lo);
    long reach(const CscMatrix& B, long k, long* xi, const long* pinv);

private:
    void allocate(long rows, long cols, long capacity, long with_values)
    {
        m = rows;
        n = cols;
        nz = -1;
        values = with_values ? 1 : 0;
        nzmax = std::max(capacity, 1L);
        std::unique_ptr<long[]> np(new long[static_cast<std::size_t>(n + 1)]());
        std::unique_ptr<long[]> ni(new long[static_cast<std::size_t>(nzmax)]());
        std::unique_ptr<T[]> nx(values ? new T[static_cast<std::size_t>(nzmax)]() : nullptr);
        p = np.release();
        i = ni.release();
        x = nx.release();
        owns_p = owns_i = owns_x = 1;
    }

    void copy_from(const CscMatrix& o)
    {
        allocate(o.m, o.n, o.nzmax, o.values);
        if (o.p) std::copy(o.p, o.p + o.n + 1, p);
        if (o.i) std::copy(o.i, o.i + o.nzmax, i);
        if (x && o.x) std::copy(o.x, o.x + o.nzmax, x);
    }

    void release() noexcept
    {
        if (owns_p) delete[] p;
        if (owns_i) delete[] i;
        if (owns_x) delete[] x;
        p = i = nullptr;
        x = nullptr;
    }

    // Takes o's arrays and flags; o is left empty.
    void take(CscMatrix& o) noexcept
    {
        m = o.m;
        n = o.n;
        p = o.p;
        i = o.i;
        owns_p = o.owns_p;
        owns_i = o.owns_i;
        owns_x = o.owns_x;
        values = o.values;
        x = o.values ? o.x : nullptr;
        if (!o.values && o.owns_x) delete[] o.x;
        nzmax = std::max(o.nzmax, 1L);
        nz = -1;
        o.nzmax = o.m = o.n = 0;
        o.p = o.i = nullptr;
        o.x = nullptr;
        o.values = 0;
        o.owns_p = o.owns_i = o.owns_x = 1;
    }

    CscMatrix* transpose_impl(long want_values, bool conjugate) const
    {
        const bool v = want_values && x;
        auto T_ = std::make_unique<CscMatrix>(n, m, p[n], v);
        std::vector<long> w(static_cast<std::size_t>(m), 0);
        for (long k = 0; k < p[n]; ++k) ++w[i[k]];
        long sum = 0;
        for (long r = 0; r < m; ++r) {
            T_->p[r] = sum;
            const long c = w[r];
            w[r] = sum;
            sum += c;
        }
        T_->p[m] = sum;
        for (long j = 0; j < n; ++j)
            for (long k = p[j]; k < p[j + 1]; ++k) {
                const long q = w[i[k]]++;
                T_->i[q] = j;
                if (v) T_->x[q] = conjugate ? lap_conj(x[k]) : x[k];
            }
        return T_.release();
    }
};

}  // namespace zelv::LAP
