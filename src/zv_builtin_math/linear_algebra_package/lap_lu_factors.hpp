#pragma once
// Readers of the finished factors of a multifrontal LU (the chunk format is described in
// lap_lu_numeric.hpp): walks over the L columns (forwards) and the U rows (backwards), and the
// extraction of L by rows and U by columns with the permutations.
#include <algorithm>
#include <vector>

#include "lap_lu_numeric.hpp"

namespace zelv::LAP {

// f(k, rows, count, values) for every column k < pivot_count of L (strict lower part; rows are
// pivot numbers, values may hold explicit zeros), in increasing k. work holds nrow entries.
template <class T, class F> void lu_walk_l(const LuNumeric<T>& N, long* work, F&& f)
{
    using lu_init_detail::ui;
    const long ns = N.singleton_count, np = N.pivot_count;
    for (long k = 0; k < std::min(ns, np); ++k) {
        const long s = N.l_start[k], n = N.l_count[k];
        f(k, reinterpret_cast<const long*>(N.mem_pool + s), n, reinterpret_cast<const T*>(N.mem_pool + s + ui(n)));
    }
    long len = 0;
    for (long k = ns; k < np; ++k) {
        const long s = N.l_start[k], n = N.l_count[k], at = s < 0 ? -s : s;
        if (s < 0) {
            len = 0;
        } else if (N.row_l_pos[k] != -1) {
            work[N.row_l_pos[k]] = work[--len];
        }
        const long* idx = reinterpret_cast<const long*>(N.mem_pool + at);
        for (long t = 0; t < n; ++t) work[len++] = idx[t];
        f(k, static_cast<const long*>(work), len, reinterpret_cast<const T*>(N.mem_pool + at + ui(n)));
    }
}

// f(k, cols, count, values) for every row k < pivot_count of U (strict upper part, columns are
// pivot numbers), in decreasing k. work holds ncol entries.
template <class T, class F> void lu_walk_u(const LuNumeric<T>& N, long* work, F&& f)
{
    using lu_init_detail::ui;
    const long ns = N.singleton_count, np = N.pivot_count;
    if (np > ns) {
        long len = N.u_last_count;
        std::copy(N.u_last_pattern, N.u_last_pattern + len, work);
        for (long k = np - 1; k >= ns; --k) {
            const long s = N.u_start[k], n = N.u_count[k];
            const long vals = s > 0 ? s : -s + ui(n);
            f(k, static_cast<const long*>(work), len, reinterpret_cast<const T*>(N.mem_pool + vals));
            if (k == ns) break;
            if (s < 0) {
                const long* idx = reinterpret_cast<const long*>(N.mem_pool - s);
                std::copy(idx, idx + n, work);
                len = n;
            } else {
                len -= n;
                const long pos = N.col_u_pos[k];
                if (pos != -1) {
                    work[len++] = work[pos];
                    work[pos] = k;
                }
            }
        }
    }
    for (long k = std::min(ns, np) - 1; k >= 0; --k) {
        const long s = N.u_start[k], n = N.u_count[k];
        f(k, reinterpret_cast<const long*>(N.mem_pool + s), n, reinterpret_cast<const T*>(N.mem_pool + s + ui(n)));
    }
}

// L (nrow x min(nrow, ncol)) by rows and U (min x ncol) by columns, nonzero entries only, unit
// and pivot diagonals included, indices ascending; the arrays are resized to fit. -3 when the
// record is not valid.
template <class T>
long LAP_LU_get_factors(std::vector<long>& Lp, std::vector<long>& Lj, std::vector<T>& Lx, std::vector<long>& Up,
                        std::vector<long>& Ui, std::vector<T>& Ux, long* row_perm, long* col_perm,
                        long* scale_is_reciprocal, const LuNumeric<T>* Np)
{
    if (!lu_numeric_is_valid(Np)) return -3;
    const LuNumeric<T>& N = *Np;
    const long nrow = N.nrow, ncol = N.ncol, ni = std::min(nrow, ncol);
    if (row_perm) std::copy(N.row_perm, N.row_perm + nrow, row_perm);
    if (col_perm) std::copy(N.col_perm, N.col_perm + ncol, col_perm);
    if (scale_is_reciprocal) *scale_is_reciprocal = N.scale_is_reciprocal;
    std::vector<long> work(static_cast<std::size_t>(std::max(nrow, ncol) + 1));
    // L: count per row, then fill in increasing column order (diagonal first in its column).
    Lp.assign(static_cast<std::size_t>(nrow + 1), 0);
    for (long k = 0; k < ni; ++k) ++Lp[static_cast<std::size_t>(k + 1)];
    lu_walk_l(N, work.data(), [&](long, const long* rows, long n, const T* v) {
        for (long t = 0; t < n; ++t)
            if (lap_nonzero(v[t])) ++Lp[static_cast<std::size_t>(rows[t] + 1)];
    });
    for (long i = 0; i < nrow; ++i) Lp[static_cast<std::size_t>(i + 1)] += Lp[static_cast<std::size_t>(i)];
    Lj.resize(static_cast<std::size_t>(Lp[static_cast<std::size_t>(nrow)]));
    Lx.resize(Lj.size());
    std::vector<long> next(Lp.begin(), Lp.end() - 1);
    auto put_l = [&](long r, long k, const T& v) {
        const std::size_t q = static_cast<std::size_t>(next[static_cast<std::size_t>(r)]++);
        Lj[q] = k;
        Lx[q] = v;
    };
    long done = 0;
    lu_walk_l(N, work.data(), [&](long k, const long* rows, long n, const T* v) {
        for (; done <= k; ++done) put_l(done, done, T(1));
        for (long t = 0; t < n; ++t)
            if (lap_nonzero(v[t])) put_l(rows[t], k, v[t]);
    });
    for (; done < ni; ++done) put_l(done, done, T(1));
    // U: count per column, then fill each column from its end while the rows come downwards.
    Up.assign(static_cast<std::size_t>(ncol + 1), 0);
    for (long k = 0; k < ni; ++k)
        if (lap_nonzero(N.pivot_values[k])) ++Up[static_cast<std::size_t>(k + 1)];
    lu_walk_u(N, work.data(), [&](long, const long* cols, long n, const T* v) {
        for (long t = 0; t < n; ++t)
            if (lap_nonzero(v[t])) ++Up[static_cast<std::size_t>(cols[t] + 1)];
    });
    for (long j = 0; j < ncol; ++j) Up[static_cast<std::size_t>(j + 1)] += Up[static_cast<std::size_t>(j)];
    Ui.resize(static_cast<std::size_t>(Up[static_cast<std::size_t>(ncol)]));
    Ux.resize(Ui.size());
    std::vector<long> end(Up.begin() + 1, Up.end());
    auto put_u = [&](long k, long j, const T& v) {
        const std::size_t q = static_cast<std::size_t>(--end[static_cast<std::size_t>(j)]);
        Ui[q] = k;
        Ux[q] = v;
    };
    long diag = ni - 1;
    auto diagonals_down_to = [&](long k) {
        for (; diag >= k; --diag)
            if (lap_nonzero(N.pivot_values[diag])) put_u(diag, diag, N.pivot_values[diag]);
    };
    lu_walk_u(N, work.data(), [&](long k, const long* cols, long n, const T* v) {
        diagonals_down_to(k);
        for (long t = 0; t < n; ++t)
            if (lap_nonzero(v[t])) put_u(k, cols[t], v[t]);
    });
    diagonals_down_to(0);
    return 0;
}

}  // namespace zelv::LAP
