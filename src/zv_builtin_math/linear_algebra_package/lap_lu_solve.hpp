/*
 * Validates the factors and arguments, borrows two scratch arrays, then hands over to a kernel
 * that permutes and scales b, runs one or two in-place triangular solves and maps the result back
 * to x. With refinement it alternates a residual test and a correction until the test says stop or
 * the step limit is reached. The triangular solves treat singletons, which carry their own index
 * lists, apart from later pivots, whose lists are linked in chains and rebuilt in the scratch
 * array pattern. Entry j of pattern pairs with value j of the current row or column, so each chain
 * must be replayed, or undone, in exact order.
 */
#pragma once
// Solves with the factors of a multifrontal LU: the four triangular solves over the chunk
// format (none conjugates), the backward-error test of iterative refinement, the solve with
// refinement for the system codes 0 to 14 and the checked entry that takes its workspaces.
//
// System codes (P = row_perm, Q = col_perm, R the row scaling):
//   0 A x = b;  1, 2 A.' x = b;  3 L x = b(P);  4 L x = b;  5, 6 L.' u = b, x(P) = u;  7, 8 L.' x = b;
//   9 U u = b, x(Q) = u;  10 U x = b;  11, 12 U.' x = b(Q);  13, 14 U.' x = b.
// Only 0 to 2 are refined; 3 to 14 use neither R nor A.
#include <chrono>
#include <cmath>
#include <limits>

#include "lap_lu_numeric.hpp"

namespace zelv::LAP {

namespace lu_solve_detail {

using lu_init_detail::ui;
template <class T> using real_t = typename lap_value_of<T>::real;

// The offset counts mem_pool elements, not bytes or values of T. A chunk that holds both parts has
// its n indices first and its values ui(n) units further on.
template <class T> const T* values_at(const LuNumeric<T>& N, long unit) { return reinterpret_cast<const T*>(N.mem_pool + unit); }
template <class T> const long* indices_at(const LuNumeric<T>& N, long unit)
{
    return reinterpret_cast<const long*>(N.mem_pool + unit);
}

// |x|: the absolute value, or the complex magnitude without overflow.
template <class T> real_t<T> abs_of(const T& x)
{
    using R = real_t<T>;
    if constexpr (lap_is_complex<T>::value) {
        const double a = std::fabs(static_cast<double>(x.real())), b = std::fabs(static_cast<double>(x.imag()));
        double m;
        // Dividing by the larger part keeps the square from overflowing: for 3 and 4 the result is
        // 4 * sqrt(1 + 0.75 * 0.75) = 5. The sum test returns the larger part when the other is
        // negligible, which also avoids 0 / 0 when both are zero.
        if (a >= b) m = a + b == a ? a : a * std::sqrt(1 + (b / a) * (b / a));
        else m = a + b == b ? b : b * std::sqrt(1 + (a / b) * (a / b));
        return static_cast<R>(m);
    } else {
        return std::fabs(x);
    }
}

template <class T> bool singular(const LuNumeric<T>& N)
{
    // The NaN test is separate because a NaN estimate compares unequal to 0 and would otherwise
    // pass as regular.
    return N.nonzero_pivots < N.nrow || N.recip_cond_estimate == 0 || std::isnan(N.recip_cond_estimate);
}

}  // namespace lu_solve_detail

// L x = b in place (X in pivot order); returns the operation count.
template <class T> typename lap_value_of<T>::real LAP_LU_solve_lower(const LuNumeric<T>& N, T* X, long* pattern)
{
    using namespace lu_solve_detail;
    using R = real_t<T>;
    // Non-square factors leave X untouched and report no work, as in the other three solves.
    if (N.nrow != N.ncol) return 0;
    const long ns = N.singleton_count, np = N.pivot_count;
    for (long k = 0; k < ns; ++k) {
        const long n = N.l_count[k];
        // A singleton column has its own complete index list, so a zero X[k] can skip it without
        // affecting later columns.
        if (n == 0 || !lap_nonzero(X[k])) continue;
        const long* idx = indices_at(N, N.l_start[k]);
        const T* v = values_at(N, N.l_start[k] + ui(n));
        const T xk = X[k];
        for (long j = 0; j < n; ++j) X[idx[j]] -= xk * v[j];
    }
    long d = 0;
    for (long k = ns; k < np; ++k) {
        // A negative start marks the first column of a chain, and its magnitude is the offset. The
        // other columns store just the row indices they add to the pattern inherited from the
        // column before.
        const long s = N.l_start[k], n = N.l_count[k], at = s < 0 ? -s : s;
        if (s < 0) d = 0;
        // Row k becomes the pivot and leaves the pattern; the last entry fills its slot. For k = 4
        // at position 1, {7, 4, 9} becomes {7, 9}. The values were stored in this order, so the
        // removal must not shift the entries instead.
        if (N.row_l_pos[k] != -1) pattern[N.row_l_pos[k]] = pattern[--d];
        const long* idx = indices_at(N, at);
        for (long j = 0; j < n; ++j) pattern[d++] = idx[j];
        // The skip comes after the pattern update because the next column of the chain builds on
        // it even when this one contributes nothing.
        if (!lap_nonzero(X[k])) continue;
        const T* v = values_at(N, at + ui(n));
        const T xk = X[k];
        // The loop covers d values, the whole column, although the chunk lists just its n new
        // indices.
        for (long j = 0; j < d; ++j) X[pattern[j]] -= xk * v[j];
    }
    return static_cast<R>(2.0 * static_cast<double>(N.l_entries));
}

// U x = b in place.
template <class T> typename lap_value_of<T>::real LAP_LU_solve_upper(const LuNumeric<T>& N, T* X, long* pattern)
{
    using namespace lu_solve_detail;
    using R = real_t<T>;
    if (N.nrow != N.ncol) return 0;
    const long n = N.nrow, ns = N.singleton_count, np = N.pivot_count;
    // Rows from pivot_count on have no off-diagonal part here, so they need just the division.
    // They go first because earlier rows may refer to them.
    for (long k = n - 1; k >= np; --k) X[k] /= N.pivot_values[k];
    // The pattern of the last pivot row is kept apart from the chunks and seeds the backward walk.
    long d = N.u_last_count;
    std::copy(N.u_last_pattern, N.u_last_pattern + d, pattern);
    for (long k = np - 1; k >= ns; --k) {
        // For a chain head (negative start), c is the length of an index list stored ahead of the
        // values. For other rows the chunk has values alone, and c is the number of columns the
        // row added to the pattern.
        const long s = N.u_start[k], c = N.u_count[k];
        const T* v = values_at(N, s > 0 ? s : -s + ui(c));
        T xk = X[k];
        for (long j = 0; j < d; ++j) xk -= X[pattern[j]] * v[j];
        X[k] = xk / N.pivot_values[k];
        // Row ns has no chained row before it, and the singletons below use their own lists.
        if (k == ns) break;
        // The list stored at a chain head belongs to row k - 1, not to row k, so it is loaded
        // after row k has been solved.
        if (s < 0) {
            const long* idx = indices_at(N, -s);
            std::copy(idx, idx + c, pattern);
            d = c;
        } else {
            // Within a chain, the pattern of row k - 1 is recovered by dropping the c columns that
            // row k added and then putting column k back in its old slot. The entry that had
            // filled the slot returns to the end, which restores the order of the stored values.
            d -= c;
            const long pos = N.col_u_pos[k];
            if (pos != -1) {
                pattern[d++] = pattern[pos];
                pattern[pos] = k;
            }
        }
    }
    for (long k = std::min(ns, np) - 1; k >= 0; --k) {
        const long c = N.u_count[k];
        const long* idx = indices_at(N, N.u_start[k]);
        const T* v = values_at(N, N.u_start[k] + ui(c));
        T xk = X[k];
        for (long j = 0; j < c; ++j) xk -= X[idx[j]] * v[j];
        X[k] = xk / N.pivot_values[k];
    }
    return static_cast<R>(2.0 * static_cast<double>(N.u_entries) + static_cast<double>(n));
}

// U.' x = b in place (not conjugated).
template <class T>
typename lap_value_of<T>::real LAP_LU_solve_upper_transposed(const LuNumeric<T>& N, T* X, long* pattern)
{
    using namespace lu_solve_detail;
    using R = real_t<T>;
    if (N.nrow != N.ncol) return 0;
    const long n = N.nrow, ns = N.singleton_count, np = N.pivot_count;
    // Singletons are taken in ascending order: each X[k] is final once divided by its pivot and is
    // then subtracted from later unknowns.
    for (long k = 0; k < std::min(ns, np); ++k) {
        X[k] /= N.pivot_values[k];
        const long c = N.u_count[k];
        if (c == 0 || !lap_nonzero(X[k])) continue;
        const long* idx = indices_at(N, N.u_start[k]);
        const T* v = values_at(N, N.u_start[k] + ui(c));
        const T xk = X[k];
        for (long j = 0; j < c; ++j) X[idx[j]] -= xk * v[j];
    }
    for (long k0 = ns; k0 < np;) {
        // The chain runs up to the next start that is not positive. The scan can read entry
        // pivot_count, so u_start must have that entry and it must not be positive.
        long k1 = k0;
        while (N.u_start[k1 + 1] > 0) ++k1;
        // The pattern of the chain's last row k1 is stored with the head of the next chain, or in
        // u_last_pattern if no chain follows.
        long d;
        if (k1 + 1 == np) {
            d = N.u_last_count;
            std::copy(N.u_last_pattern, N.u_last_pattern + d, pattern);
        } else {
            d = N.u_count[k1 + 1];
            const long* idx = indices_at(N, -N.u_start[k1 + 1]);
            std::copy(idx, idx + d, pattern);
        }
        // Back to the chain's first row, the dropped columns kept on a stack at the top.
        long top = n;
        // With n = 10, k = 5, c = 2, col_u_pos 0 and pattern {8, 9, 6, 7}, the columns 6 and 7
        // move to slots 8 and 9, and the rest becomes {5, 9, 8}. The forward pass then takes out
        // 5, giving {8, 9}, and appends 6 and 7 from the stack, which restores the original order.
        for (long k = k1; k > k0; --k) {
            const long c = N.u_count[k];
            std::copy(pattern + d - c, pattern + d, pattern + top - c);
            top -= c;
            d -= c;
            const long pos = N.col_u_pos[k];
            if (pos != -1) {
                pattern[d++] = pattern[pos];
                pattern[pos] = k;
            }
        }
        for (long k = k0; k <= k1; ++k) {
            const long pos = N.col_u_pos[k];
            if (pos != -1) pattern[pos] = pattern[--d];
            long unit;
            if (k > k0) {
                const long c = N.u_count[k];
                // The stack was filled from the last row back, so its top holds the columns added
                // by the row now reached.
                std::copy(pattern + top, pattern + top + c, pattern + d);
                top += c;
                d += c;
                unit = N.u_start[k];
            } else {
                // The head's values lie behind the index list of the previous row, which has to be
                // skipped. Later rows of the chain store no list.
                unit = -N.u_start[k0] + ui(N.u_count[k0]);
            }
            X[k] /= N.pivot_values[k];
            // The pattern is already up to date at this point, so skipping a zero unknown does not
            // disturb the next row.
            if (!lap_nonzero(X[k])) continue;
            const T* v = values_at(N, unit);
            const T xk = X[k];
            for (long j = 0; j < d; ++j) X[pattern[j]] -= xk * v[j];
        }
        k0 = k1 + 1;
    }
    for (long k = np; k < n; ++k) X[k] /= N.pivot_values[k];
    return static_cast<R>(2.0 * static_cast<double>(N.u_entries) + static_cast<double>(n));
}

// L.' x = b in place (not conjugated).
template <class T>
typename lap_value_of<T>::real LAP_LU_solve_lower_transposed(const LuNumeric<T>& N, T* X, long* pattern)
{
    using namespace lu_solve_detail;
    using R = real_t<T>;
    if (N.nrow != N.ncol) return 0;
    const long ns = N.singleton_count, np = N.pivot_count;
    // Chains are taken from last to first, and columns within a chain in descending order, because
    // each unknown depends on those with higher indices.
    for (long k1 = np - 1; k1 >= ns;) {
        long k0 = k1;
        while (k0 > ns && N.l_start[k0] > 0) --k0;
        long d = 0;
        for (long k = k0; k <= k1; ++k) {
            // Patterns can be built just from the chain's head onwards, so this pass replays the
            // whole chain to reach the pattern of column k1 before any solving.
            if (N.row_l_pos[k] != -1) pattern[N.row_l_pos[k]] = pattern[--d];
            const long n = N.l_count[k];
            const long* idx = indices_at(N, std::abs(N.l_start[k]));
            for (long j = 0; j < n; ++j) pattern[d++] = idx[j];
        }
        for (long k = k1; k >= k0; --k) {
            const long n = N.l_count[k];
            const T* v = values_at(N, std::abs(N.l_start[k]) + ui(n));
            T xk = X[k];
            for (long j = 0; j < d; ++j) xk -= X[pattern[j]] * v[j];
            X[k] = xk;
            // Undoes the forward step for column k: its n new rows leave, then row k returns to
            // its slot and the entry that replaced it goes back to the end. {7, 9} with k = 4 and
            // position 1 becomes {7, 4, 9} again.
            d -= n;
            const long pos = N.row_l_pos[k];
            if (pos != -1) {
                pattern[d++] = pattern[pos];
                pattern[pos] = k;
            }
        }
        k1 = k0 - 1;
    }
    // Singletons come last since their columns can refer to unknowns of the chained part, which
    // are final by now.
    for (long k = std::min(ns, np) - 1; k >= 0; --k) {
        const long n = N.l_count[k];
        if (n == 0) continue;
        const long* idx = indices_at(N, N.l_start[k]);
        const T* v = values_at(N, N.l_start[k] + ui(n));
        T xk = X[k];
        for (long j = 0; j < n; ++j) xk -= X[idx[j]] * v[j];
        X[k] = xk;
    }
    return static_cast<R>(2.0 * static_cast<double>(N.l_entries));
}

// The backward-error test after step `step` of a refined solve: writes entries 80 to 83 and
// returns true when refinement stops (puts the saved solution back when it was better).
template <class T>
bool LAP_LU_refine_step(typename lap_value_of<T>::real omega[3], long step, const typename lap_value_of<T>::real* b_abs,
                        T* x, const T* w, const typename lap_value_of<T>::real* y,
                        const typename lap_value_of<T>::real* t, T* saved_x, long n,
                        typename lap_value_of<T>::real* stats)
{
    using namespace lu_solve_detail;
    using R = real_t<T>;
    const R prev = omega[0], prev1 = omega[1], prev2 = omega[2];
    const R eps = static_cast<R>(2.220446049250313e-16);
    // Relative threshold below which a row's denominator counts as too small; for n = 1000 it is
    // about 2.2e-10.
    const R c = static_cast<R>(static_cast<double>(1000 * n) * 2.220446049250313e-16);
    R xnorm = 0;
    for (long i = 0; i < n; ++i) {
        const R a = abs_of(x[i]);
        // std::max would drop a NaN, so it is caught here and passed on through tau, which ends
        // the test below.
        if (std::isnan(a)) {
            xnorm = a;
            break;
        }
        xnorm = std::max(xnorm, a);
    }
    auto bigger = [](R p, R q) { return p > q ? p : q; };
    R w1 = 0, w2 = 0, w0 = 0;
    bool stopped = false;
    for (long i = 0; i < n; ++i) {
        const R u = y[i] * xnorm, tau = (b_abs[i] + u) * c, d = b_abs[i] + t[i], r = abs_of(w[i]);
        if (std::isnan(d)) {
            w1 = w2 = d;
            w0 = d + d;
            stopped = true;
            break;
        }
        if (std::isnan(tau)) {
            w1 = w2 = tau;
            w0 = tau + tau;
            stopped = true;
            break;
        }
        // Normal rows divide the residual by |b| + |op(A)| |x|. Where that is tiny, the
        // denominator uses the norm-based term u instead of |b| and the ratio goes into the second
        // error. A row with both d and tau zero adds nothing, which avoids 0 / 0.
        if (d > tau) w1 = bigger(w1, r / d);
        else if (tau > 0) w2 = bigger(w2, r / (t[i] + u));
    }
    if (!stopped) w0 = w1 + w2;
    omega[0] = w0;
    omega[1] = w1;
    omega[2] = w2;
    stats[82] = w1;
    stats[83] = w2;
    stats[80] = stats[81] = static_cast<R>(step);
    // A NaN error also stops refinement, with x left as it is.
    if (std::isnan(w0) || w0 < eps) return true;
    // A step must at least halve the error to continue. With a previous error of 4e-15, a new
    // 3e-15 stops but keeps the new x, while 5e-15 puts back the saved x and its two errors. In
    // both cases entry 80 counts one step fewer than entry 81.
    if (step > 0 && w0 > R(0.5) * prev) {
        if (w0 > prev) {
            std::copy(saved_x, saved_x + n, x);
            stats[82] = prev1;
            stats[83] = prev2;
        }
        stats[80] = static_cast<R>(step - 1);
        return true;
    }
    // Saving happens just when refinement goes on, so saved_x matches the error in omega that the
    // next step is compared with.
    std::copy(x, x + n, saved_x);
    return false;
}

// Solves system `code` with the factors (x and b distinct, n entries each; A as split real and
// imaginary arrays, read only for refinement). work holds 5n entries with refinement, else n;
// iwork n. Status 0, 1 singular factors (solved without refinement), -5 A absent while refining,
// -13 an unknown code.
template <class T>
long lu_solve_kernel(long code, const long* Ap, const long* Ai, const typename lap_value_of<T>::real* Ax,
                     const typename lap_value_of<T>::real* Az, T* x, const T* b, const LuNumeric<T>& N,
                     long max_refine_steps, typename lap_value_of<T>::real* stats, long* iwork, T* work)
{
    using namespace lu_solve_detail;
    using R = real_t<T>;
    const long n = N.nrow;
    const long* P = N.row_perm;
    const long* Q = N.col_perm;
    const R* rs = N.row_scale;
    const bool recip = N.scale_is_reciprocal != 0;
    // Without a scale array this does nothing. A stored factor of 4 divides, while its reciprocal
    // form 0.25 multiplies.
    auto scale = [&](auto& v, long i) {
        if (rs) v = recip ? v * rs[i] : v / rs[i];
    };
    auto entry = [&](long p) -> T {
        // A null Az means interleaved complex input: entry p = 3 is then read from Ax[6] and
        // Ax[7].
        if constexpr (lap_is_complex<T>::value) return Az ? T(Ax[p], Az[p]) : T(Ax[2 * p], Ax[2 * p + 1]);
        else return Ax[p];
    };
    stats[84] = stats[80] = stats[81] = 0;
    R omega[3] = {0, 0, 0};
    long status = 0, steps = 0;
    if (singular(N)) {
        status = 1;
    } else {
        steps = std::max(max_refine_steps, 0L);
        // This test precedes any look at the code, so a caller that passes no A must ask for 0
        // steps even for codes above 2.
        if (steps > 0 && (!Ap || !Ai || !Ax)) return -5;
    }
    if (code < 0 || code > 14) return -13;
    // These systems use L alone, whose solves never divide by a pivot, so singular factors do not
    // matter to them.
    if (code >= 3 && code <= 8) status = 0;
    if (code > 2) steps = 0;
    double flops = 0;
    T* w = work;
    auto finish = [&]() {
        stats[84] = static_cast<R>(flops);
        return status;
    };
    switch (code) {
    case 3:
        // x is written while b is still being read in permuted order, which is why the two must
        // not overlap.
        for (long i = 0; i < n; ++i) x[i] = b[P[i]];
        flops = LAP_LU_solve_lower(N, x, iwork);
        return finish();
    case 4:
        std::copy(b, b + n, x);
        flops = LAP_LU_solve_lower(N, x, iwork);
        return finish();
    case 5:
    case 6:
        // The solve runs in w because its result is scattered into x through P, which cannot be
        // done in place.
        std::copy(b, b + n, w);
        flops = LAP_LU_solve_lower_transposed(N, w, iwork);
        for (long i = 0; i < n; ++i) x[P[i]] = w[i];
        return finish();
    case 7:
    case 8:
        std::copy(b, b + n, x);
        flops = LAP_LU_solve_lower_transposed(N, x, iwork);
        return finish();
    case 9:
        std::copy(b, b + n, w);
        flops = LAP_LU_solve_upper(N, w, iwork);
        for (long i = 0; i < n; ++i) x[Q[i]] = w[i];
        return finish();
    case 10:
        std::copy(b, b + n, x);
        flops = LAP_LU_solve_upper(N, x, iwork);
        return finish();
    case 11:
    case 12:
        for (long i = 0; i < n; ++i) x[i] = b[Q[i]];
        flops = LAP_LU_solve_upper_transposed(N, x, iwork);
        return finish();
    case 13:
    case 14:
        std::copy(b, b + n, x);
        flops = LAP_LU_solve_upper_transposed(N, x, iwork);
        return finish();
    default: break;
    }
    const bool transposed = code != 0;
    // Layout of work: w, z and the saved solution s take n entries each, y and beta the last two
    // n. Without refinement work ends after w, so none of the other areas may be touched.
    T* z = work + n;
    T* s = work + 2 * n;
    R* y = reinterpret_cast<R*>(work + 3 * n);  // y then beta, n reals each, within 2n entries
    R* beta = y + n;
    R* t = reinterpret_cast<R*>(z);
    // Ap may be null when there is no refinement, so it is read just in the other case.
    const long nz = steps > 0 ? Ap[n] : 0;
    if (steps > 0) {
        stats[2] = static_cast<R>(nz);
        // beta holds |b| and y the absolute row sums of op(A). Both depend on the input alone, so
        // they are computed once for all steps.
        for (long i = 0; i < n; ++i) beta[i] = abs_of(b[i]);
        std::fill(y, y + n, R(0));
        if (!transposed) {
            for (long j = 0; j < n; ++j)
                for (long p = Ap[j]; p < Ap[j + 1]; ++p) y[Ai[p]] += abs_of(entry(p));
            if (rs)
                for (long i = 0; i < n; ++i) {
                    // R multiplies whole equations here, so y, beta, the residual and t must all
                    // be scaled alike for the error ratios to make sense.
                    scale(y[i], i);
                    scale(beta[i], i);
                }
            flops += static_cast<double>(nz) + (rs ? 2.0 * static_cast<double>(n) : 0.0);
        } else {
            for (long j = 0; j < n; ++j)
                for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
                    R a = abs_of(entry(p));
                    // In the transposed system R belongs to the terms of each sum, not to the
                    // equation, so it is applied entry by entry and beta stays unscaled.
                    scale(a, Ai[p]);
                    y[j] += a;
                }
            flops += rs ? 2.0 * static_cast<double>(nz) : static_cast<double>(nz);
        }
    }
    auto solve_into_w = [&]() {
        // The factors apply in reverse order for the transpose: L then U normally, U.' then L.'
        // otherwise.
        if (!transposed) {
            flops += static_cast<double>(LAP_LU_solve_lower(N, w, iwork));
            flops += static_cast<double>(LAP_LU_solve_upper(N, w, iwork));
        } else {
            flops += static_cast<double>(LAP_LU_solve_upper_transposed(N, w, iwork));
            flops += static_cast<double>(LAP_LU_solve_lower_transposed(N, w, iwork));
        }
    };
    // Residual w = b - op(A) x with t = |op(A)| |x| termwise.
    auto evaluate = [&](long step) {
        if (!transposed) {
            std::copy(b, b + n, w);
            std::fill(t, t + n, R(0));
            for (long j = 0; j < n; ++j)
                for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
                    const T v = entry(p) * x[j];
                    w[Ai[p]] -= v;
                    t[Ai[p]] += abs_of(v);
                }
            flops += 3.0 * static_cast<double>(nz);
            if (rs) {
                for (long i = 0; i < n; ++i) {
                    // The residual is formed with the unscaled A and scaled afterwards, to match y
                    // and beta.
                    scale(w[i], i);
                    scale(t[i], i);
                }
                flops += 2.0 * static_cast<double>(n);
            }
        } else {
            for (long j = 0; j < n; ++j) {
                T acc = b[j];
                R tj = 0;
                for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
                    const T v = entry(p) * x[Ai[p]];
                    acc -= v;
                    tj += abs_of(v);
                }
                w[j] = acc;
                t[j] = tj;
            }
            flops += 3.0 * static_cast<double>(nz);
        }
        flops += 5.0 * static_cast<double>(n);
        return LAP_LU_refine_step<T>(omega, step, beta, x, w, y, t, s, n, stats);
    };
    // First solve.
    if (!transposed) {
        if (rs) {
            // x serves as a temporary for the scaled b, since w receives it in permuted order and
            // b must stay intact for the residuals.
            for (long i = 0; i < n; ++i) {
                x[i] = b[i];
                scale(x[i], i);
            }
            for (long i = 0; i < n; ++i) w[i] = x[P[i]];
            flops += static_cast<double>(n);
        } else {
            for (long i = 0; i < n; ++i) w[i] = b[P[i]];
        }
        solve_into_w();
        for (long i = 0; i < n; ++i) x[Q[i]] = w[i];
    } else {
        for (long i = 0; i < n; ++i) w[i] = b[Q[i]];
        solve_into_w();
        for (long i = 0; i < n; ++i) x[P[i]] = w[i];
        // Transposed systems apply R to the solution, after P has put it back in row order.
        if (rs) {
            for (long i = 0; i < n; ++i) scale(x[i], i);
            flops += static_cast<double>(n);
        }
    }
    // With 0 steps the test must not run: A may be absent and work has no room for it.
    if (steps > 0 && !evaluate(0)) {
        for (long k = 1; k <= steps; ++k) {
            // Correction from the residual of the current solution. The residual area z also
            // holds t, which the evaluation rebuilds afterwards.
            if (!transposed) {
                std::copy(b, b + n, z);
                for (long j = 0; j < n; ++j)
                    for (long p = Ap[j]; p < Ap[j + 1]; ++p) z[Ai[p]] -= entry(p) * x[j];
                flops += 2.0 * static_cast<double>(nz);
                if (rs) {
                    for (long i = 0; i < n; ++i) scale(z[i], i);
                    flops += static_cast<double>(n);
                }
                for (long i = 0; i < n; ++i) w[i] = z[P[i]];
                solve_into_w();
                // The correction is added through Q, just as the first solution was stored through
                // it.
                for (long i = 0; i < n; ++i) x[Q[i]] += w[i];
                flops += static_cast<double>(n);
            } else {
                for (long j = 0; j < n; ++j) {
                    T acc = b[j];
                    for (long p = Ap[j]; p < Ap[j + 1]; ++p) acc -= x[Ai[p]] * entry(p);
                    z[j] = acc;
                }
                flops += 2.0 * static_cast<double>(nz);
                for (long i = 0; i < n; ++i) w[i] = z[Q[i]];
                solve_into_w();
                // The residual in z is used up by now, so z can take the correction. It is scaled
                // there before being added, as R must not be applied to x a second time.
                for (long i = 0; i < n; ++i) z[P[i]] = w[i];
                flops += static_cast<double>(n);
                if (rs) {
                    for (long i = 0; i < n; ++i) scale(z[i], i);
                    flops += static_cast<double>(n);
                }
                for (long i = 0; i < n; ++i) x[i] += z[i];
            }
            if (evaluate(k)) break;
        }
    }
    return finish();
}

// Checked solve: -3 invalid factors, -13 non-square ones, -5 x or b absent; refinement (params
// entry 7, two steps by default) only for codes 0 to 2 and factors that are not singular. Stats
// entries 0, 1, 16, 80 to 86 as the kernel and the step test leave them.
template <class T>
long LAP_LU_solve(lap_common<typename lap_value_of<T>::real>& c, long code, const long* Ap, const long* Ai,
                  const typename lap_value_of<T>::real* Ax, const typename lap_value_of<T>::real* Az, T* x, const T* b,
                  const LuNumeric<T>* N, const typename lap_value_of<T>::real* params,
                  typename lap_value_of<T>::real* stats_in)
{
    using namespace lu_solve_detail;
    using R = real_t<T>;
    const auto t0 = std::chrono::system_clock::now();
    long steps = 2;
    // A missing or NaN setting keeps the default; fractions are cut, so 2.9 gives 2. Zero or a
    // negative value turns refinement off.
    if (params && !std::isnan(params[lu_param::refine_steps])) steps = static_cast<long>(std::trunc(params[lu_param::refine_steps]));
    R local[lu_stat_count];
    // A caller without a stats array gets a local one, so the code below can write entries
    // unconditionally.
    R* stats = stats_in ? stats_in : local;
    if (stats_in) std::fill(stats + 80, stats + 86, R(-1));
    else std::fill(local, local + lu_stat_count, R(-1));
    stats[0] = stats[84] = 0;
    if (!lu_numeric_is_valid(N)) {
        stats[0] = -3;
        return -3;
    }
    stats[1] = static_cast<R>(N->nrow);
    stats[16] = static_cast<R>(N->ncol);
    if (N->nrow != N->ncol) {
        stats[0] = -13;
        return -13;
    }
    const long n = N->nrow;
    if (!x || !b) {
        stats[0] = -5;
        return -5;
    }
    bool refine = false;
    if (singular(*N)) {
        steps = 0;
    } else if (code > 2) {
        steps = 0;
    } else {
        // This choice sets the size of work and must agree with the kernel, which uses the 5n
        // layout when it refines.
        refine = steps > 0;
    }
    const std::uint64_t entries = static_cast<std::uint64_t>(refine ? 5 * n : n);
    long* iwork = lap_malloc<long>(c, static_cast<std::uint64_t>(n));
    T* work = nullptr;
    try {
        work = lap_malloc<T>(c, entries);
    } catch (...) {
        // If the second allocation throws, the first block would otherwise be lost. It is freed
        // with the same count it was requested with.
        lap_free<long>(c, iwork, static_cast<std::uint64_t>(n));
        throw;
    }
    const long status = lu_solve_kernel<T>(code, Ap, Ai, Ax, Az, x, b, *N, steps, stats, iwork, work);
    lap_free<T>(c, work, entries);
    lap_free<long>(c, iwork, static_cast<std::uint64_t>(n));
    stats[0] = static_cast<R>(status);
    // Status 1 still counts as a completed solve and gets its time recorded; both entries receive
    // the same elapsed wall-clock seconds.
    if (status >= 0) {
        const auto t1 = std::chrono::system_clock::now();
        stats[85] = stats[86] = static_cast<R>(std::chrono::duration<double>(t1 - t0).count());
    }
    return status;
}

}  // namespace zelv::LAP
