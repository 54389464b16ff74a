#pragma once
// Readers of the finished factors of a multifrontal LU (the chunk format is described in
// lap_lu_numeric.hpp): walks over the L columns (forwards) and the U rows (backwards), and the
// extraction of L by rows and U by columns with the permutations, the factors as sparse values,
// and the factorization the solver object runs (the solves are in lap_lu_solve.hpp).
#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/sparse_overwrite.hpp>

#include "lap_lu_numeric.hpp"
#include "lap_lu_solve.hpp"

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

// lu_walk_l with f(k, rows, count, values, order) also given order, the positions 0..count-1
// ascending by row. Along a chain the order is kept up as the walk keeps the pattern: the pivot
// row leaves (the last position takes its place) and the new rows are merged in. order and spare
// hold nrow entries each, as work.
template <class T, class F> void lu_walk_l_ordered(const LuNumeric<T>& N, long* work, long* order, long* spare, F&& f)
{
    using lu_init_detail::ui;
    const long ns = N.singleton_count, np = N.pivot_count;
    for (long k = 0; k < std::min(ns, np); ++k) {
        const long s = N.l_start[k], n = N.l_count[k];
        const long* rows = reinterpret_cast<const long*>(N.mem_pool + s);
        for (long t = 0; t < n; ++t) order[t] = t;
        std::sort(order, order + n, [rows](long a, long b) { return rows[a] < rows[b]; });
        f(k, rows, n, reinterpret_cast<const T*>(N.mem_pool + s + ui(n)), static_cast<const long*>(order));
    }
    long len = 0;
    for (long k = ns; k < np; ++k) {
        const long s = N.l_start[k], n = N.l_count[k], at = s < 0 ? -s : s;
        if (s < 0) {
            len = 0;
        } else if (N.row_l_pos[k] != -1) {
            const long p = N.row_l_pos[k], last = --len;
            work[p] = work[last];
            long* gone = std::find(order, order + len + 1, p);
            std::copy(gone + 1, order + len + 1, gone);
            if (p != last) *std::find(order, order + len, last) = p;
        }
        const long* idx = reinterpret_cast<const long*>(N.mem_pool + at);
        if (n > 0) {
            for (long t = 0; t < n; ++t) {
                work[len + t] = idx[t];
                spare[t] = len + t;
            }
            auto by_row = [work](long a, long b) { return work[a] < work[b]; };
            std::sort(spare, spare + n, by_row);
            if (len == 0) {
                std::copy(spare, spare + n, order);
            } else {
                // Merged from the back, in place: the new positions sit in spare.
                long a = len - 1, b = n - 1, q = len + n - 1;
                while (b >= 0) order[q--] = (a >= 0 && work[order[a]] > work[spare[b]]) ? order[a--] : spare[b--];
            }
            len += n;
        }
        f(k, static_cast<const long*>(work), len, reinterpret_cast<const T*>(N.mem_pool + at + ui(n)),
          static_cast<const long*>(order));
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

// L (nrow x k, unit diagonal) and U (k x ncol), k = min(nrow, ncol), as new sparse values written
// straight from the store: exact zeros left out, rows ascending in every column. Column j of U
// goes to column col_to[j] (null: j). One counting walk and one filling walk over each factor.
template <class T>
void lu_factor_values(const LuNumeric<T>& N, const long* col_to, std::unique_ptr<sparse_matrix<T>>& L,
                      std::unique_ptr<sparse_matrix<T>>& U)
{
    const long nrow = N.nrow, ncol = N.ncol, ni = std::min(nrow, ncol);
    std::vector<long> work(static_cast<std::size_t>(std::max(nrow, ncol) + 1));
    long l_total = ni;
    lu_walk_l(N, work.data(), [&](long, const long*, long n, const T* v) {
        for (long t = 0; t < n; ++t) l_total += lap_nonzero(v[t]) ? 1 : 0;
    });
    {
        const internal::sparse_columns_for_overwrite unwritten;
        L = std::make_unique<sparse_matrix<T>>(nrow, ni, std::max(l_total, 1L));
    }
    std::vector<long> order(work.size()), spare(work.size());
    long* jc = L->jc();
    long* jce = L->jce();
    long* ir = L->ir();
    T* pr = L->pr();
    long at = 0, done = 0;
    auto unit_column = [&](long k) {
        jc[k] = at;
        ir[at] = k;
        pr[at++] = T(1);
    };
    lu_walk_l_ordered(N, work.data(), order.data(), spare.data(),
                      [&](long k, const long* rows, long n, const T* v, const long* by_row) {
                          for (; done < k; ++done) {
                              unit_column(done);
                              jce[done] = at;
                          }
                          unit_column(k);
                          for (long t = 0; t < n; ++t) {
                              const long q = by_row[t];
                              if (!lap_nonzero(v[q])) continue;
                              ir[at] = rows[q];
                              pr[at++] = v[q];
                          }
                          jce[k] = at;
                          done = k + 1;
                      });
    for (; done < ni; ++done) {
        unit_column(done);
        jce[done] = at;
    }
    jc[ni] = at;

    // U: count per column, then fill each column from its end while the rows come downwards.
    auto target = [col_to](long j) { return col_to ? col_to[j] : j; };
    std::vector<long> count(static_cast<std::size_t>(ncol), 0);
    for (long k = 0; k < ni; ++k)
        if (lap_nonzero(N.pivot_values[k])) ++count[static_cast<std::size_t>(target(k))];
    lu_walk_u(N, work.data(), [&](long, const long* cols, long n, const T* v) {
        for (long t = 0; t < n; ++t)
            if (lap_nonzero(v[t])) ++count[static_cast<std::size_t>(target(cols[t]))];
    });
    long u_total = 0;
    for (long j = 0; j < ncol; ++j) u_total += count[static_cast<std::size_t>(j)];
    {
        const internal::sparse_columns_for_overwrite unwritten;
        U = std::make_unique<sparse_matrix<T>>(ni, ncol, std::max(u_total, 1L));
    }
    // jc holds each column's fill point (its end, moving down to its start).
    long* ujc = U->jc();
    long* ujce = U->jce();
    long* uir = U->ir();
    T* upr = U->pr();
    long end = 0;
    for (long j = 0; j < ncol; ++j) {
        end += count[static_cast<std::size_t>(j)];
        ujc[j] = ujce[j] = end;
    }
    ujc[ncol] = end;
    auto put_u = [&](long k, long j, const T& x) {
        const long q = --ujc[target(j)];
        uir[q] = k;
        upr[q] = x;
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
    if (u_total == 0) {
        uir[0] = 0;
        upr[0] = T(0);
    }
}

template <class T>
void lu_multifrontal(lap_common<typename lap_value_of<T>::real>& c, long m, long n, const long* Ap, const long* Ai,
                     const typename lap_value_of<T>::real* Ax, const typename lap_value_of<T>::real* Az,
                     bool keep_columns, LuSymbolic<typename lap_value_of<T>::real>** S, LuNumeric<T>** N)
{
    using R = typename lap_value_of<T>::real;
    R params[lu_param_count], info[lu_stat_count];
    std::fill(params, params + lu_param_count, std::numeric_limits<R>::quiet_NaN());
    params[lu_param::scale_mode] = 0;
    std::vector<long> natural;
    if (keep_columns) {
        natural.resize(static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) natural[static_cast<std::size_t>(j)] = j;
        params[lu_param::singleton_search] = 0;
        params[lu_param::fixed_col_order] = 1;
    }
    auto raise = [](long status) {
        if (status == -1) lap_runtime("内存分配失败！");
        lap_runtime("内部错误，请反馈给开发人员。");
    };
    // The package's errors from a lack of memory say so in the status they leave.
    auto out_of_memory = [&]() {
        return c.status == LAP_OUT_OF_MEMORY || c.index_memory.status == LAP_OUT_OF_MEMORY ||
               c.byte_memory.status == LAP_OUT_OF_MEMORY || c.complex_memory.status == LAP_OUT_OF_MEMORY;
    };
    try {
        const long st = LAP_LU_symbolic<T>(c, m, n, Ap, Ai, Ax, Az, keep_columns ? natural.data() : nullptr, nullptr,
                                           nullptr, S, params, info);
        if (st < 0) raise(st);
        const long nt = LAP_LU_numeric<T>(c, Ap, Ai, Ax, Az, *S, N, params, info);
        if (nt < 0) raise(nt);
    } catch (const std::bad_alloc&) {
        lap_runtime("内存分配失败！");
    } catch (const std::runtime_error&) {
        if (out_of_memory()) lap_runtime("内存分配失败！");
        throw;
    }
    if (!lu_numeric_is_valid(*N)) lap_runtime("内部错误，请反馈给开发人员。");
}

}  // namespace zelv::LAP
