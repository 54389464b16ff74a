#include <omp.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "lap_sparse_transpose.hpp"

namespace zelv::LAP::detail {

namespace {

// Writes the entries of the chosen columns k0 .. k1-1 into F; W[r] is the next free slot of
// result column r (a row of A) and moves past each entry written.
template <class R, class C>
void scatter_columns(const lap_sparse<R>& A, const long* fset, std::uint64_t k0, std::uint64_t k1, C* __restrict W,
                     lap_sparse<R>& F, int kind, bool conj)
{
    const long* __restrict Ai = A.i;
    const long* __restrict Ap = A.p;
    const long* __restrict Anz = A.packed ? nullptr : A.nz;
    long* __restrict Fi = F.i;
    const R* __restrict Ax = A.x;
    const R* __restrict Az = A.z;
    R* __restrict Fx = F.x;
    R* __restrict Fz = F.z;
    // One loop per value kind: the scatter is bound by memory, not by tests. The slot of an entry
    // a few columns ahead is touched early, so its cache miss overlaps the work on this column.
    auto run = [&](auto put) {
        constexpr std::uint64_t ahead = 4;
        for (std::uint64_t k = k0; k < k1; ++k) {
            if (k + ahead < k1) {
                const long jn = fset ? fset[k + ahead] : static_cast<long>(k + ahead);
                const long qn = Ap[jn], en = Anz ? qn + Anz[jn] : Ap[jn + 1];
                for (long q = qn; q < en && q < qn + 8; ++q) {
                    const C t = W[Ai[q]];
                    __builtin_prefetch(Fi + t, 1);
                    __builtin_prefetch(Fx ? Fx + (kind == 2 ? 2 * t : t) : nullptr, 1);
                }
            }
            const long j = fset ? fset[k] : static_cast<long>(k);
            const long end = Anz ? Ap[j] + Anz[j] : Ap[j + 1];
            for (long q = Ap[j]; q < end; ++q) {
                const long t = static_cast<long>(W[Ai[q]]++);
                Fi[t] = j;
                put(q, t);
            }
        }
    };
    if (kind == 1) {
        run([&](long q, long t) { Fx[t] = Ax[q]; });
    } else if (kind == 2) {
        run([&](long q, long t) {
            Fx[2 * t] = Ax[2 * q];
            Fx[2 * t + 1] = conj ? -Ax[2 * q + 1] : Ax[2 * q + 1];
        });
    } else if (kind == 3) {
        run([&](long q, long t) {
            Fx[t] = Ax[q];
            Fz[t] = conj ? -Az[q] : Az[q];
        });
    } else {
        run([](long, long) {});
    }
}

// The same fill split over a team: each thread counts and scatters a run of columns with its own
// slot counters, and the column starts are laid out in the serial order (thread 0's entries of a
// row first), so F is the same for any team size.
template <class R, class C>
void fill_parallel(const lap_sparse<R>& A, const long* fset, std::uint64_t nf, const long* perm, std::uint64_t total,
                   int team, lap_sparse<R>& F, int kind, bool conj)
{
    const std::uint64_t nrow = A.nrow;
    // Column runs of about total / team entries each.
    std::vector<std::uint64_t> split(static_cast<std::size_t>(team) + 1, nf);
    split[0] = 0;
    {
        std::uint64_t seen = 0;
        int t = 1;
        for (std::uint64_t k = 0; k < nf && t < team; ++k) {
            const long j = fset ? fset[k] : static_cast<long>(k);
            const long len = lap_col_end(A, static_cast<std::uint64_t>(j)) - A.p[j];
            if (len > 0) seen += static_cast<std::uint64_t>(len);
            while (t < team && seen * static_cast<std::uint64_t>(team) >= total * static_cast<std::uint64_t>(t))
                split[t++] = k + 1;
        }
    }
    std::unique_ptr<C[]> counts(new C[static_cast<std::size_t>(team) * nrow]);
    std::vector<std::uint64_t> block_sum(static_cast<std::size_t>(team) + 1, 0);
#pragma omp parallel num_threads(team)
    {
        const int t = omp_get_thread_num();
        C* mine = counts.get() + static_cast<std::size_t>(t) * nrow;
        std::fill(mine, mine + nrow, C(0));
        for (std::uint64_t k = split[t]; k < split[t + 1]; ++k) {
            const long j = fset ? fset[k] : static_cast<long>(k);
            const long end = lap_col_end(A, static_cast<std::uint64_t>(j));
            for (long q = A.p[j]; q < end; ++q) ++mine[A.i[q]];
        }
#pragma omp barrier
        // Result columns in blocks: first each block's size, then the starts within it.
        const std::uint64_t c0 = nrow * static_cast<std::uint64_t>(t) / static_cast<std::uint64_t>(team);
        const std::uint64_t c1 = nrow * static_cast<std::uint64_t>(t + 1) / static_cast<std::uint64_t>(team);
        std::uint64_t size = 0;
        for (std::uint64_t k = c0; k < c1; ++k) {
            const std::uint64_t r = perm ? static_cast<std::uint64_t>(perm[k]) : k;
            for (int u = 0; u < team; ++u) size += counts[static_cast<std::size_t>(u) * nrow + r];
        }
        block_sum[t + 1] = size;
#pragma omp barrier
        std::uint64_t pos = 0;
        for (int u = 0; u <= t; ++u) pos += block_sum[u];
        for (std::uint64_t k = c0; k < c1; ++k) {
            const std::uint64_t r = perm ? static_cast<std::uint64_t>(perm[k]) : k;
            F.p[k] = static_cast<long>(pos);
            for (int u = 0; u < team; ++u) {
                C& slot = counts[static_cast<std::size_t>(u) * nrow + r];
                const C n = slot;
                slot = static_cast<C>(pos);
                pos += n;
            }
        }
#pragma omp barrier
        scatter_columns(A, fset, split[t], split[t + 1], mine, F, kind, conj);
    }
}

}  // namespace

template <class R>
void lap_transpose_fill(const lap_sparse<R>& A, const long* fset, std::uint64_t nf, const long* perm,
                        std::uint64_t total, long* W, lap_sparse<R>& F, int kind, bool conj)
{
    const std::uint64_t nrow = A.nrow;
    // A team only pays off on large inputs; its counters (one per row and thread) stay within
    // twice the result's index array.
    constexpr std::uint64_t per_thread = std::uint64_t(1) << 18;
    int team = 1;
    if (total >= 2 * per_thread && nrow > 0 && omp_get_level() == 0) {
        const std::uint64_t by_work = total / per_thread, by_memory = 2 * total / nrow;
        team = static_cast<int>(std::min<std::uint64_t>({static_cast<std::uint64_t>(omp_get_max_threads()), by_work,
                                                         by_memory, 64}));
    }
    if (team > 1) {
        if (total < (std::uint64_t(1) << 31))
            fill_parallel<R, std::uint32_t>(A, fset, nf, perm, total, team, F, kind, conj);
        else
            fill_parallel<R, std::uint64_t>(A, fset, nf, perm, total, team, F, kind, conj);
        F.p[nrow] = static_cast<long>(total);
        return;
    }
    std::fill(W, W + nrow, 0L);
    for (std::uint64_t k = 0; k < nf; ++k) {
        const long j = fset ? fset[k] : static_cast<long>(k);
        const long end = lap_col_end(A, static_cast<std::uint64_t>(j));
        for (long q = A.p[j]; q < end; ++q) ++W[A.i[q]];
    }
    long pos = 0;
    for (std::uint64_t k = 0; k < nrow; ++k) {
        const long r = perm ? perm[k] : static_cast<long>(k);
        const long n = W[r];
        W[r] = pos;
        F.p[k] = pos;
        pos += n;
    }
    F.p[nrow] = pos;
    scatter_columns(A, fset, 0, nf, W, F, kind, conj);
}

template void lap_transpose_fill<double>(const lap_sparse<double>&, const long*, std::uint64_t, const long*,
                                         std::uint64_t, long*, lap_sparse<double>&, int, bool);
template void lap_transpose_fill<float>(const lap_sparse<float>&, const long*, std::uint64_t, const long*,
                                        std::uint64_t, long*, lap_sparse<float>&, int, bool);

}  // namespace zelv::LAP::detail
