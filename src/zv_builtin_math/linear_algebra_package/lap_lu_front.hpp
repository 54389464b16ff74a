#pragma once
// The current front of the multifrontal LU's numeric phase: one tail block of the unit store
// holding, with nb = block_size, R = front_row_capacity and S = front_col_capacity,
//   lu_block nb x nb (ld nb), l_block R x nb (ld R), u_block S x nb (ld S: pivot row k of U at
//   offset k S) and contrib_block R x S (ld R),
// sized, started, extended and updated here. The update is the BLAS of the linalg layer, never
// conjugated; it is never skipped: a size beyond the 32-bit BLAS integers fails the update.
//
// Names used for the same fields elsewhere: needed_rows / needed_cols -> next_front_rows /
// next_front_cols; max_front_rows / max_front_cols -> front_row_limit / front_col_limit;
// grow_pending -> grow_front; pivot_row_in_front / pivot_col_in_front -> front_has_pivot_row /
// front_has_pivot_col; pivot_col_count / pivot_row_count -> pivot_col_deg / pivot_row_deg;
// pivot_col_rows / pivot_col_values -> pattern_work / outer_col_values; pivot_col_front_values
// -> inner_col_values; front_row_list -> front_rows; row_position -> row_pos; scan_row_start /
// scan_col_start -> row_scan_start / col_scan_start; front_zero_count -> pending_zeros.
#include <algorithm>
#include <climits>
#include <cmath>

#include "linalg/lapack_layer.hpp"
#include "lap_lu_memory.hpp"
#include "lap_super.hpp"

namespace zelv::LAP {

template <class T> struct LuFrontBlas {
    void (*ger)(int m, int n, const T* x, const T* y, T* a, int lda);
    void (*trsm)(int m, int n, const T* l, int ldl, T* b, int ldb);
    void (*gemm)(int m, int n, int k, const T* a, int lda, const T* b, int ldb, T* c, int ldc);
    bool (*fits)(long n);  // whether n is a BLAS integer
};

inline bool lu_fits_blas_int(long n) { return n >= 0 && n <= INT_MAX; }

template <class T> const LuFrontBlas<T>& lu_default_front_blas()
{
    namespace la = zelv::internal::lapack;
    static const LuFrontBlas<T> blas{&la::geru_minus<T>, &la::trsm_rltu<T>, &la::gemm_nt_minus<T>, &lu_fits_blas_int};
    return blas;
}

namespace lu_front_detail {

// Whether rows x cols entries of T pass the size test (in the domain's precision and in checked
// 64-bit arithmetic).
template <class T> bool size_fits(long rows, long cols)
{
    using R = typename lap_value_of<T>::real;
    const R x = static_cast<R>(rows) * static_cast<R>(cols) * static_cast<R>(sizeof(T));
    if (std::isnan(x) || static_cast<double>(x) * (1 + 1e-8) > 9.223372036854775808e18) return false;
    long prod;
    return rows >= 0 && cols >= 0 && !__builtin_mul_overflow(rows, cols, &prod) &&
           !__builtin_mul_overflow(prod, static_cast<long>(sizeof(T)), &prod);
}

inline long odd_up(long r) { return r % 2 == 0 ? r + 1 : r; }

template <class T> long units_of(long entries) { return lu_mem::units_or_max(entries, static_cast<long>(sizeof(T))); }

}  // namespace lu_front_detail

// Gives the current front a block of about (rows_wanted + nb) x (cols_wanted + nb) entries, at
// least what the next pivot needs. mode: -1 starting a chain, 0 a new front, 2 a new front whose
// pivot row was in the old one (column offsets recomputed), 1 extending (the contribution block
// is carried over). False, with nothing changed, when the smallest size overflows; false when no
// block can be had.
template <class T>
bool LAP_LU_grow_front(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, long rows_wanted,
                       long cols_wanted, LuWork<T>& W, int mode)
{
    using namespace lu_front_detail;
    const long nb = W.block_size;
    long r_min, c_min;
    if (__builtin_add_overflow(W.next_front_rows, 2L, &r_min) || __builtin_add_overflow(W.next_front_cols, 1L, &c_min))
        return false;
    r_min = odd_up(r_min - 1);
    if (__builtin_add_overflow(std::min(r_min, W.front_row_limit), nb, &r_min) ||
        __builtin_add_overflow(std::min(c_min, W.front_col_limit), nb, &c_min))
        return false;
    if (!size_fits<T>(r_min, c_min)) return false;
    const long top_r = W.front_row_limit > LONG_MAX - nb ? LONG_MAX : W.front_row_limit + nb;
    const long top_c = W.front_col_limit > LONG_MAX - nb ? LONG_MAX : W.front_col_limit + nb;
    long r = rows_wanted > LONG_MAX - nb - 1 ? LONG_MAX - 1 : odd_up(rows_wanted + nb);
    r = std::min(std::max(r, r_min), top_r);
    long cc = cols_wanted > LONG_MAX - nb ? LONG_MAX : cols_wanted + nb;
    cc = std::min(std::max(cc, c_min), top_c);
    if (!size_fits<T>(r, cc)) {
        const double s = 0.9 * std::sqrt((9.223372036854775808e18 / static_cast<double>(sizeof(T))) /
                                         (static_cast<double>(r) * static_cast<double>(cc)));
        r = std::max(r_min, static_cast<long>(static_cast<double>(r) * s));
        cc = std::max(c_min, static_cast<long>(static_cast<double>(cc) * s));
        if (r % 2 == 0) {
            cc = static_cast<long>((static_cast<__int128>(r) * cc) / (r + 1));
            r = r + 1;
        }
    }
    r = std::max(r, r_min);
    cc = std::max(cc, c_min);
    if (!size_fits<T>(r, cc)) r = r_min, cc = c_min;
    if (mode != 1 && W.element_start[0] != 0) {
        LAP_LU_tail_free(N, W.element_start[0]);
        W.element_start[0] = 0;
        W.lu_block = W.l_block = W.u_block = W.contrib_block = nullptr;
    }
    long pos = LAP_LU_tail_alloc(N, units_of<T>(r * cc));
    if (pos == 0) {
        if (!LAP_LU_grow_pool(c, N, W, units_of<T>(r * cc) + 1, W.front_row_count, W.front_col_count, false))
            return false;
        pos = LAP_LU_tail_alloc(N, units_of<T>(r * cc));
        while (pos == 0 && (r > r_min || cc > c_min)) {
            r = odd_up(std::max(r_min, std::min(r - 2, static_cast<long>(0.95 * static_cast<double>(r)))));
            cc = std::max(c_min, std::min(cc - 2, static_cast<long>(0.95 * static_cast<double>(cc))));
            pos = LAP_LU_tail_alloc(N, units_of<T>(r * cc));
        }
        if (pos == 0) {
            pos = LAP_LU_tail_alloc(N, units_of<T>(r_min * c_min));
            if (pos == 0) return false;
            r = r_min;
            cc = c_min;
        }
    }
    T* lu = reinterpret_cast<T*>(N.mem_pool + pos);
    T* l = lu + nb * nb;
    T* u = l + nb * (r - nb);
    T* cb = u + nb * (cc - nb);
    const long ld = r - nb;
    if (mode == 1 && W.element_start[0] != 0) {
        // The old block may have moved in the growth: its pointers were re-read there.
        for (long j = 0; j < W.front_col_count; ++j) {
            std::copy(W.contrib_block + j * W.front_row_capacity,
                      W.contrib_block + j * W.front_row_capacity + W.front_row_count, cb + j * ld);
            W.col_pos[W.front_cols[j]] = j * ld;
        }
        LAP_LU_tail_free(N, W.element_start[0]);
    } else if (mode == 2) {
        for (long j = 0; j < W.front_col_count; ++j) W.col_pos[W.front_cols[j]] = j * ld;
    }
    W.element_start[0] = pos;
    W.lu_block = lu;
    W.l_block = l;
    W.u_block = u;
    W.contrib_block = cb;
    W.front_row_capacity = ld;
    W.front_col_capacity = cc - nb;
    W.front_space_entries = r * cc;
    W.grow_front = 0;
    return true;
}

namespace lu_front_detail {
inline long wanted(long needed) { return static_cast<long>(std::min(1.2 * static_cast<double>(needed) + 2, 9.2e18)); }
inline long marked(long i) { return -i - 2; }
}  // namespace lu_front_detail

// Starts a new front from the chosen pivot row and column.
template <class T> bool LAP_LU_init_front(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, LuWork<T>& W)
{
    using namespace lu_front_detail;
    if (W.grow_front && !LAP_LU_grow_front(c, N, wanted(W.next_front_rows), wanted(W.next_front_cols), W,
                                           W.front_has_pivot_row ? 2 : 0))
        return false;
    W.pending_zeros = 0;
    const long R = W.front_row_capacity;
    T* L0 = W.l_block;
    if (W.front_has_pivot_col) {
        W.row_scan_start = W.front_row_count;
        W.scan_rows = W.new_rows_spare;
        const long rows = W.front_row_count + W.pivot_col_deg;
        std::copy(W.inner_col_values, W.inner_col_values + rows, L0);
        for (long i = W.front_row_count; i < rows; ++i) W.new_rows_spare[i] = marked(W.front_rows[i]);
        W.front_row_count = rows;
    } else {
        W.scan_rows = W.front_rows;
        W.row_scan_start = 0;
        for (long i = 0; i < W.pivot_col_deg; ++i) {
            L0[i] = W.outer_col_values[i];
            W.front_rows[i] = W.pattern_work[i];
            W.row_pos[W.pattern_work[i]] = i;
        }
        W.front_row_count = W.pivot_col_deg;
    }
    if (W.front_has_pivot_row) {
        W.col_scan_start = W.front_col_count;
        W.scan_cols = W.new_cols_spare;
        for (long j = W.front_col_count; j < W.pivot_row_deg; ++j) {
            const long col = W.pivot_row_cols[j];
            if (W.pivot_row_cols != W.front_cols) W.front_cols[j] = col;
            W.new_cols_spare[j] = marked(col);
            W.col_pos[col] = j * R;
        }
    } else {
        W.scan_cols = W.front_cols;
        W.col_scan_start = 0;
        for (long j = 0; j < W.pivot_row_deg; ++j) {
            W.front_cols[j] = W.pivot_row_cols[j];
            W.col_pos[W.pivot_row_cols[j]] = j * R;
        }
    }
    W.front_col_count = W.pivot_row_deg;
    for (long j = 0; j < W.front_col_count; ++j)
        std::fill(W.contrib_block + j * R, W.contrib_block + j * R + W.front_row_count, T(0));
    return true;
}

// Adds the chosen pivot row and column to the current front (pivot column p = front_pivot_count).
template <class T>
bool LAP_LU_extend_front(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, LuWork<T>& W)
{
    using namespace lu_front_detail;
    if (W.grow_front && !LAP_LU_grow_front(c, N, wanted(W.next_front_rows), wanted(W.next_front_cols), W, 1))
        return false;
    W.row_scan_start = W.front_row_count;
    W.col_scan_start = W.front_col_count;
    W.scan_rows = W.front_rows;
    W.scan_cols = W.front_cols;
    const long R = W.front_row_capacity, S = W.front_col_capacity, nb = W.block_size, p = W.front_pivot_count;
    const long m0 = W.front_row_count, n0 = W.front_col_count;
    T* Lp = W.l_block + p * R;
    long rows_ext;
    if (W.front_has_pivot_col) {
        rows_ext = m0 + W.pivot_col_deg;
        std::copy(W.inner_col_values, W.inner_col_values + rows_ext, Lp);
    } else {
        std::fill(W.lu_block + p * nb, W.lu_block + p * nb + p, T(0));
        std::fill(Lp, Lp + m0, T(0));
        rows_ext = m0;
        for (long i = 0; i < W.pivot_col_deg; ++i) {
            const long row = W.pattern_work[i];
            if (W.row_pos[row] < 0) {
                W.front_rows[rows_ext] = row;
                W.row_pos[row] = rows_ext++;
            }
            Lp[W.row_pos[row]] = W.outer_col_values[i];
        }
    }
    long cols_ext;
    if (W.front_has_pivot_row) {
        for (long j = n0; j < W.pivot_row_deg; ++j) {
            const long col = W.pivot_row_cols[j];
            if (W.pivot_row_cols != W.front_cols) W.front_cols[j] = col;
            W.col_pos[col] = j * R;
        }
        cols_ext = W.pivot_row_deg;
    } else {
        cols_ext = n0;
        for (long j = 0; j < W.pivot_row_deg; ++j) {
            const long col = W.pivot_row_cols[j];
            if (W.col_pos[col] < 0) {
                W.front_cols[cols_ext] = col;
                W.col_pos[col] = cols_ext * R;
                ++cols_ext;
            }
        }
    }
    for (long j = 0; j < n0; ++j) std::fill(W.contrib_block + j * R + m0, W.contrib_block + j * R + rows_ext, T(0));
    for (long j = n0; j < cols_ext; ++j) std::fill(W.contrib_block + j * R, W.contrib_block + j * R + rows_ext, T(0));
    for (long k = 0; k < p; ++k) std::fill(W.l_block + k * R + m0, W.l_block + k * R + rows_ext, T(0));
    for (long k = 0; k < p; ++k) std::fill(W.u_block + k * S + n0, W.u_block + k * S + cols_ext, T(0));
    W.front_row_count = rows_ext;
    W.front_col_count = cols_ext;
    return true;
}

// Applies the pending pivots to the contribution block: one rank-1 update for a single pivot,
// else a triangular solve of the pending U rows and one product. False, with the BLAS size flag
// of the operation cleared, when a size is no BLAS integer (or the flag is already clear): the
// update is never left out.
template <class T> bool LAP_LU_schur_update(lap_common<typename lap_value_of<T>::real>& c, LuWork<T>& W)
{
    const long p = W.front_pivot_count, m = W.front_row_count, n = W.front_col_count;
    const long R = W.front_row_capacity, S = W.front_col_capacity, nb = W.block_size;
    if (p == 0) return true;
    const LuFrontBlas<T>& blas = W.blas ? *W.blas : lu_default_front_blas<T>();
    for (long v : {p, m, n, R, S, nb})
        if (!blas.fits(v)) c.dims_fit_int = 0;
    if (!c.dims_fit_int) return false;
    const int im = static_cast<int>(m), in = static_cast<int>(n), ip = static_cast<int>(p);
    const int iR = static_cast<int>(std::max(R, 1L)), iS = static_cast<int>(std::max(S, 1L));
    if (p == 1) {
        blas.ger(im, in, W.l_block, W.u_block, W.contrib_block, iR);
    } else {
        // The solve is n p^2 / 2 work at most: a thread team costs it more than it saves.
        lap_blas_threads threads;
        threads.fit(0);
        blas.trsm(in, ip, W.lu_block, static_cast<int>(nb), W.u_block, iS);
        threads.fit(static_cast<double>(m) * static_cast<double>(n) * static_cast<double>(p));
        blas.gemm(im, in, ip, W.l_block, iR, W.u_block, iS, W.contrib_block, iR);
    }
    return true;
}

}  // namespace zelv::LAP
