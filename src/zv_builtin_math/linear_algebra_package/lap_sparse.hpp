/*
 * Compressed-column matrices are built, counted, classified by symmetry and released here. A
 * record holds bare pointers: its arrays come from lap_allocate_sparse and go back through
 * lap_free_sparse, which works out each array's size from the record's own fields. lap_from_value
 * turns a value-model matrix into a heap record that the caller must release; owned_sparse can
 * hold such a record for a scope. lap_symmetry reads a finished record and keeps its cursors in
 * the common object's integer workspace, overwriting what was there.
 */
#pragma once
// The package's compressed-column and dense matrices.
#include <complex>
#include <cstdint>
#include <type_traits>
#include <zelvara/zv_core/sparse.hpp>
#include "lap_memory.hpp"

namespace zelv::LAP {

// xtype: 0 pattern, 1 real, 2 complex interleaved, 3 complex split (x real, z imaginary parts).
template <class R, class I = long, class S = unsigned long> struct SparseMatrix {
    S nrow = 0;
    S ncol = 0;
    S nzmax = 0;
    I* p = nullptr;
    I* i = nullptr;
    // Entry counts per column, present only when packed is 0; a column may then end before the
    // next one starts.
    I* nz = nullptr;
    R* x = nullptr;
    R* z = nullptr;
    std::int32_t stype = 0;
    std::int32_t xtype = 0;
    std::int32_t sorted = 0;
    std::int32_t packed = 1;
};

template <class R> struct DenseMatrix {
    std::uint64_t nrow = 0;
    std::uint64_t ncol = 0;
    std::uint64_t nzmax = 0;
    std::uint64_t d = 0;
    R* x = nullptr;
    R* z = nullptr;
    std::int32_t xtype = 1;
};

template <class R> using lap_sparse = SparseMatrix<R, long, unsigned long>;

// Reals per entry of x.
inline std::uint64_t lap_x_width(std::int32_t xtype) { return xtype == 2 ? 2 : 1; }

template <class R> bool lap_valid_kind(const lap_sparse<R>& A)
{
    if (A.xtype < 0 || A.xtype > 3) return false;
    if (A.xtype >= 1 && !A.x) return false;
    if (A.xtype == 3 && !A.z) return false;
    return true;
}

template <class R> inline long lap_col_end(const lap_sparse<R>& A, std::uint64_t j)
{
    return A.packed ? A.p[j + 1] : A.p[j] + A.nz[j];
}

// Releases every array of A (counted) and clears the pointers; the record stays.
template <class R> void lap_free_sparse(lap_common<R>& c, lap_sparse<R>& A) noexcept
{
    // The counts must equal those used at allocation, so ncol, nzmax and xtype may not change
    // while the arrays live: with nzmax 10, switching xtype from 2 to 1 would report 10 reals for
    // a block of 20.
    lap_free<long>(c, A.p, A.ncol + 1);
    lap_free<long>(c, A.i, A.nzmax);
    if (A.nz) lap_free<long>(c, A.nz, A.ncol);
    if (A.x) lap_free<R>(c, A.x, A.nzmax * lap_x_width(A.xtype));
    if (A.z) lap_free<R>(c, A.z, A.nzmax);
    A.p = A.i = A.nz = nullptr;
    A.x = A.z = nullptr;
}

// Owns a heap record and its arrays: both freed at the end of the scope.
template <class R> struct owned_sparse {
    lap_common<R>& c;
    lap_sparse<R>* m = nullptr;
    ~owned_sparse()
    {
        if (m) {
            lap_free_sparse(c, *m);
            delete m;
        }
    }
};

// Fills A and allocates its arrays; column pointers (and counts) are zero. A failed allocation
// leaves A with no arrays.
template <class R>
void lap_allocate_sparse(lap_common<R>& c, lap_sparse<R>& A, std::uint64_t nrow, std::uint64_t ncol,
                         std::uint64_t nzmax, int sorted, int packed, int stype, int xtype)
{
    // Overwrites the record without releasing anything, so A must not own arrays on entry.
    A = lap_sparse<R>{};
    A.nrow = nrow;
    A.ncol = ncol;
    // At least one slot even for an empty matrix, so the writes to x[0] and z[0] at the end stay
    // in bounds.
    A.nzmax = nzmax ? nzmax : 1;
    A.sorted = nrow < 2 ? 1 : sorted;
    A.packed = packed;
    A.stype = stype;
    A.xtype = xtype;
    if (stype != 0 && nrow != ncol)
        lap_error(c, LAP_INVALID, "非对称矩形矩阵的 stype 非零无效。", site::sparse_stype);
    if (static_cast<unsigned>(xtype) > 3) lap_error(c, LAP_INVALID, "xtype 无效。", site::sparse_xtype);
    const std::uint64_t half = std::uint64_t(1) << 63;
    if (nrow >= half || ncol >= half - 2 || nzmax >= half)
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::sparse_size);
    c.status = LAP_OK;
    try {
        A.p = lap_calloc<long>(c, ncol + 1);
        if (!packed) A.nz = lap_calloc<long>(c, ncol);
        A.i = lap_malloc<long>(c, A.nzmax);
        if (xtype >= 1) A.x = lap_malloc<R>(c, A.nzmax * lap_x_width(xtype));
        if (xtype == 3) A.z = lap_malloc<R>(c, A.nzmax);
    } catch (...) {
        // The sizes were stored in A before the first allocation, so the release can count
        // whichever arrays exist.
        lap_free_sparse(c, A);
        throw;
    }
    if (A.x) {
        A.x[0] = 0;
        if (xtype == 2) A.x[1] = 0;
    }
    if (A.z) A.z[0] = 0;
}

// Stored entries; negative column counts of an unpacked matrix are ignored.
template <class R> std::uint64_t lap_nnz(const lap_sparse<R>& A)
{
    // Relies on p[0] being 0 in a packed matrix, which makes the last pointer the total.
    if (A.packed) return static_cast<std::uint64_t>(A.p[A.ncol]);
    std::uint64_t n = 0;
    for (std::uint64_t j = 0; j < A.ncol; ++j)
        if (A.nz[j] > 0) n += static_cast<std::uint64_t>(A.nz[j]);
    return n;
}

// Value-model element type -> package value kind and domain.
template <class T> struct lap_value_of {
    using real = T;
    static constexpr int xtype = 1;
};
template <class T> struct lap_value_of<std::complex<T>> {
    using real = T;
    static constexpr int xtype = 2;
};

// Packed, compact copy of a value-model sparse matrix: each column is read up to its column
// end, the free slots after it are skipped. Complex values become interleaved pairs.
template <class T, class R = typename lap_value_of<T>::real>
lap_sparse<R>* lap_from_value(lap_common<R>& c, const sparse_matrix<T>& S, int stype = 0)
{
    const std::uint64_t nrow = static_cast<std::uint64_t>(S.rows());
    const std::uint64_t ncol = static_cast<std::uint64_t>(S.cols());
    const long* jc = S.jc();
    const long* jce = S.jce();
    const long* ir = S.ir();
    const T* pr = S.pr();
    std::uint64_t nnz = 0;
    for (std::uint64_t j = 0; j < ncol; ++j) nnz += static_cast<std::uint64_t>(jce[j] - jc[j]);
    auto* A = new lap_sparse<R>;
    try {
        lap_allocate_sparse(c, *A, nrow, ncol, nnz, 1, 1, stype, lap_value_of<T>::xtype);
    } catch (...) {
        delete A;
        throw;
    }
    long q = 0;
    bool sorted = true;
    for (std::uint64_t j = 0; j < ncol; ++j) {
        A->p[j] = q;
        for (long k = jc[j]; k < jce[j]; ++k, ++q) {
            A->i[q] = ir[k];
            // Row numbers must strictly increase: rows 0, 2, 2 clear the flag just as 2, 0 would,
            // and lap_symmetry then answers -1 for a square matrix.
            if (k > jc[j] && ir[k] <= ir[k - 1]) sorted = false;
            if constexpr (lap_value_of<T>::xtype == 2) {
                A->x[2 * q] = pr[k].real();
                A->x[2 * q + 1] = pr[k].imag();
            } else {
                A->x[q] = pr[k];
            }
        }
    }
    A->p[ncol] = q;
    A->sorted = sorted || nrow < 2;
    return A;
}

// Symmetry class of a square matrix: -1 not classified, 1 rectangular, 2 unsymmetric, 3
// symmetric, 4 Hermitian, 5 skew-symmetric, 6 symmetric with a positive diagonal, 7 Hermitian
// with a positive real diagonal. option 0: positive-definite candidate test, 1: quick test,
// 2: full scan with statistics (only when all four destinations are given).
template <class R>
int lap_symmetry(lap_common<R>& c, const lap_sparse<R>* A, int option, long* xmatched, long* pmatched,
                 long* nzoffdiag, long* nzdiag)
{
    if (!A) {
        if (c.status == LAP_OUT_OF_MEMORY) return -1;
        lap_error(c, LAP_INVALID, "空指针。", site::symmetry_null);
    }
    if (!lap_valid_kind(*A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return -1;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::symmetry_kind);
    }
    c.status = LAP_OK;
    if (!xmatched || !pmatched || !nzoffdiag || !nzdiag) option = std::max(option, 1);
    if (A->nrow != A->ncol) return 1;
    if (!A->sorted || A->stype != 0) return -1;
    const std::uint64_t n = A->ncol;
    if (!lap_ensure_int_work(c, n) || c.status < 0) return -1;
    long* next = c.int_work.data();
    // next[j] is the first entry of column j not yet passed by an earlier column. For the real 2 x
    // 2 matrix with columns (4, 1) and (1, 3), column 0 pairs its 1 with the 1 of column 1 and
    // moves next[1] on by one, so column 1 starts at its diagonal; both diagonals are positive and
    // the result is 6.
    for (std::uint64_t j = 0; j < n; ++j) next[j] = A->p[j];
    const int kind = A->xtype;
    // Real values start with herm false, so they are reported as symmetric, never Hermitian; a
    // pattern has no signs to compare and cannot be skew.
    bool herm = kind >= 2, skew = kind != 0, sym = true, posdiag = true;
    long xm = 0, pm = 0, nd = 0;
    auto value = [&](long q, R& re, R& im) {
        if (kind == 1) {
            re = A->x[q];
            im = 0;
        } else if (kind == 2) {
            re = A->x[2 * q];
            im = A->x[2 * q + 1];
        } else if (kind == 3) {
            re = A->x[q];
            im = A->z[q];
        } else {
            re = im = 0;
        }
    };
    for (std::uint64_t jj = 0; jj < n; ++jj) {
        const long j = static_cast<long>(jj);
        const long end = lap_col_end(*A, jj);
        for (long q = next[j]; q < end; ++q) {
            const long r = A->i[q];
            // An entry above the diagonal that is still here was not claimed when column r was
            // processed, so its mirror (j, r) is not stored.
            if (r < j) {
                if (option < 2) return 2;
                sym = skew = herm = false;
            } else if (r == j) {
                if (kind == 0) {
                    ++nd;
                    skew = false;
                } else {
                    R re, im;
                    value(q, re, im);
                    // A stored zero on the diagonal counts as absent: it leaves nd alone and rules
                    // out a positive diagonal, but does not contradict skew symmetry.
                    if (re != 0 || im != 0) {
                        ++nd;
                        skew = false;
                        if (re <= 0 || im != 0) posdiag = false;
                        if (im != 0) herm = false;
                    } else {
                        posdiag = false;
                    }
                }
                if (option < 2 && !sym && !skew && !herm) return 2;
            } else {
                bool found = false;
                const long rend = lap_col_end(*A, static_cast<std::uint64_t>(r));
                for (long t = next[r]; t < rend; ++t) {
                    const long rr = A->i[t];
                    // Column rr is already finished and did not pair this entry, so it has no
                    // mirror; the cursor moves past it and the scan goes on.
                    if (rr < j) {
                        next[r] = t + 1;
                        sym = skew = herm = false;
                    } else if (rr == j) {
                        next[r] = t + 1;
                        found = true;
                        pm += 2;
                        if (kind == 0) {
                            xm += 2;
                        } else {
                            R are, aim, bre, bim;
                            value(q, are, aim);
                            value(t, bre, bim);
                            if (are != bre || aim != bim) sym = false;
                            if (are != -bre || aim != bim) skew = false;
                            // xm counts the pairs that are conjugates of each other; with real
                            // values both imaginary parts are 0, so equal values are enough.
                            if (are != bre || aim != -bim) herm = false;
                            else xm += 2;
                        }
                        break;
                    } else {
                        // This row lies beyond j, so the cursor stays put and the entry is left
                        // for a later column.
                        break;
                    }
                }
                if (!found) {
                    if (option < 2) return 2;
                    sym = skew = herm = false;
                } else if (option < 2 && !sym && !skew && !herm) {
                    return 2;
                }
            }
        }
        // Columns 0 to j need j + 1 nonzero diagonal entries by now: nd = 2 after column j = 2
        // ends the candidate test with 2, even if the matrix is symmetric.
        if (option < 1 && (!posdiag || nd <= j)) return 2;
    }
    if (static_cast<std::uint64_t>(nd) < n) posdiag = false;
    if (option >= 2) {
        *xmatched = xm;
        *pmatched = pm;
        *nzoffdiag = static_cast<long>(lap_nnz(*A)) - nd;
        *nzdiag = nd;
    }
    // Several flags can still hold, so the order matters: a symmetric complex matrix whose
    // imaginary parts are all zero is also Hermitian and gives 4 or 7. The diagonal of a pattern
    // is not tested for sign, so a symmetric pattern with a full diagonal gives 6.
    return herm ? (posdiag ? 7 : 4) : sym ? (posdiag ? 6 : 3) : skew ? 5 : 2;
}

}  // namespace zelv::LAP
