// Fill-reducing and bandwidth orderings of the 5-point Laplacian of a 1000 x 1000 grid and the
// 7-point Laplacian of a 100^3 grid (n = 1e6 each), beside the same collection's AMD, COLAMD and
// SYMAMD in the same process. Counters: fill = nnz(L) of the ordered matrix (A(:,p)'A(:,p) for
// the column ordering), band = the bandwidth after the reverse Cuthill-McKee ordering.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

#include <amd.h>
#include <colamd.h>

#include "linear_algebra_package/lap_amd.hpp"
#include "linear_algebra_package/lap_colamd.hpp"
#include "linear_algebra_package/lap_etree.hpp"
#include "linear_algebra_package/lap_rcm.hpp"

using namespace zelv::LAP;

namespace {

// Laplacian pattern of a k^d grid (d = 2 or 3), rows ascending.
CscMatrix<double> laplacian(long k, int d)
{
    const long n = d == 2 ? k * k : k * k * k;
    // Room for the full stencil at every vertex, which is an upper bound because boundary vertices
    // have fewer neighbours. For k = 1000 in 2-D that is 5000000 slots, of which 5 n - 4 k =
    // 4996000 are used.
    CscMatrix<double> A(n, n, n * (2 * d + 1), 0);
    const long strides[3] = {1, k, k * k};
    long q = 0;
    for (long v = 0; v < n; ++v) {
        A.p[v] = q;
        // Grid coordinates of vertex v, the first axis running fastest. With k = 1000, v = 2003
        // gives (3, 2, 0); in 2-D the third coordinate is 0 and the loops below do not read it.
        long coord[3] = {v % k, (v / k) % k, v / (k * k)};
        // Lower neighbours go from the largest stride to the smallest and upper ones the other way
        // round, which keeps the rows ascending without a sort. For k = 1000, v = 2003 the column
        // is 1003, 2002, 2003, 2004, 3003.
        for (int a = d - 1; a >= 0; --a)
            if (coord[a] > 0) A.i[q++] = v - strides[a];
        A.i[q++] = v;
        for (int a = 0; a < d; ++a)
            if (coord[a] + 1 < k) A.i[q++] = v + strides[a];
    }
    // Closes the last column; the final q is the true entry count, which the oracle benchmarks
    // read back as A.p[A.n].
    A.p[n] = q;
    return A;
}

// Both grids are built on the first call and shared read-only by all benchmarks here, so a routine
// that overwrites its input must be given a copy.
const CscMatrix<double>& grid(int which)
{
    static const CscMatrix<double> g2 = laplacian(1000, 2), g3 = laplacian(100, 3);
    return which == 0 ? g2 : g3;
}

// nnz(L) of A(p,p) (sym) or of A(:,p)'A(:,p).
double fill_of(const CscMatrix<double>& A, const long* p, bool sym)
{
    // A symmetric ordering moves rows and columns alike, and the rows need the inverse
    // permutation. For a column ordering the null pointer leaves the rows in place, since their
    // order does not change A'A.
    std::unique_ptr<long[]> pinv(sym ? lap_inverse_perm(p, A.n) : nullptr);
    std::unique_ptr<CscMatrix<double>> B(A.permute(pinv.get(), p, 0));
    std::unique_ptr<long[]> parent(lap_etree(B.get(), !sym));
    std::unique_ptr<long[]> post(lap_postorder(parent.get(), A.n));
    // The counts come from the elimination tree and its postorder, so the size of L is found
    // without forming L, nor A'A in the column case. Their sum is nnz(L).
    std::unique_ptr<long[]> counts(lap_colcounts(B.get(), parent.get(), post.get(), !sym));
    return static_cast<double>(std::accumulate(counts.get(), counts.get() + A.n, 0L));
}

void BM_amd(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::unique_ptr<long[]> P;
    // Each pass returns a new array that P takes over, releasing the previous one. The last one
    // survives the loop for the fill count, which is not timed.
    for (auto _ : state) P.reset(lap_amd(1, &A));
    state.counters["fill"] = fill_of(A, P.get(), true);
}

void BM_oracle_amd(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::vector<long> P(A.n);
    for (auto _ : state) amd_l_order(A.n, A.p, A.i, P.data(), nullptr, nullptr);
    state.counters["fill"] = fill_of(A, P.data(), true);
}

void BM_colamd(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::vector<long> p(A.n + 1);
    long stats[20];
    // Times the ordering together with the post-ordering that rewrites p in place; BM_colamd_order
    // times the first part alone.
    for (auto _ : state) {
        lap_colamd(A.m, A.n, A.p, A.i, p.data(), nullptr, stats);
        lap_postorder_permutation(A, p.data(), 1);
    }
    state.counters["fill"] = fill_of(A, p.data(), false);
}

// The ordering alone, without the post-ordering step of the builtin.
void BM_colamd_order(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::vector<long> p(A.n + 1);
    long stats[20];
    for (auto _ : state) lap_colamd(A.m, A.n, A.p, A.i, p.data(), nullptr, stats);
    state.counters["fill"] = fill_of(A, p.data(), false);
}

void BM_oracle_colamd(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    const long nnz = A.p[A.n];
    // colamd_l works inside the index array it is given and needs more room than nnz, hence the
    // recommended size. p has n + 1 entries because it brings in the column pointers and takes
    // back the permutation.
    std::vector<long> work(colamd_l_recommended(nnz, A.m, A.n)), p(A.n + 1);
    long stats[COLAMD_STATS];
    for (auto _ : state) {
        // Both arrays are destroyed by every call, so they are refilled from A each pass. The
        // copies are therefore part of the time.
        std::copy(A.i, A.i + nnz, work.begin());
        std::copy(A.p, A.p + A.n + 1, p.begin());
        colamd_l(A.m, A.n, static_cast<long>(work.size()), work.data(), p.data(), nullptr, stats);
    }
    state.counters["fill"] = fill_of(A, p.data(), false);
}

// The oracle's ordering with its workspace got inside the timing, as our side gets its own (each
// call of a caller without a kept workspace pays for fresh pages); post: then the same
// post-ordering step as BM_colamd, for the same work.
void oracle_colamd_fresh(benchmark::State& state, bool post)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    const long nnz = A.p[A.n];
    const std::size_t size = colamd_l_recommended(nnz, A.m, A.n);
    std::vector<long> p(A.n + 1);
    long stats[COLAMD_STATS];
    for (auto _ : state) {
        // new long[size] leaves the block uninitialized, so its pages are first touched by the
        // copy and by colamd_l, inside the timing.
        std::unique_ptr<long[]> work(new long[size]);
        std::copy(A.i, A.i + nnz, work.get());
        std::copy(A.p, A.p + A.n + 1, p.begin());
        colamd_l(A.m, A.n, static_cast<long>(size), work.get(), p.data(), nullptr, stats);
        if (post) lap_postorder_permutation(A, p.data(), 1);
    }
    state.counters["fill"] = fill_of(A, p.data(), false);
}

void BM_oracle_colamd_alloc(benchmark::State& state) { oracle_colamd_fresh(state, false); }

void BM_oracle_colamd_post(benchmark::State& state)
{
    oracle_colamd_fresh(state, true);
}

void BM_symamd(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::vector<long> p(A.n + 1);
    long stats[20];
    for (auto _ : state) {
        lap_symamd(A.n, A.i, A.p, p.data(), nullptr, stats);
        lap_postorder_permutation(A, p.data(), 0);
    }
    state.counters["fill"] = fill_of(A, p.data(), true);
}

void BM_oracle_symamd(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::vector<long> p(A.n + 1);
    long stats[COLAMD_STATS];
    // symamd_l leaves A unchanged and gets its workspace through the calloc and free passed here,
    // so no copies are needed. No post-ordering follows, unlike in BM_symamd.
    for (auto _ : state) symamd_l(A.n, A.i, A.p, p.data(), nullptr, stats, calloc, free);
    state.counters["fill"] = fill_of(A, p.data(), true);
}

void BM_symrcm(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::vector<long> order(A.n);
    for (auto _ : state) rcm_order_pattern(A.n, A.p, A.i, order.data());
    std::vector<long> pinv(A.n);
    // order[k] is the vertex placed at position k, and pinv gives each vertex its position. For
    // order = {2, 0, 1}, pinv = {1, 2, 0}, so an entry in row 2, column 1 lies |0 - 2| = 2 from
    // the diagonal.
    for (long k = 0; k < A.n; ++k) pinv[order[k]] = k;
    long band = 0;
    for (long j = 0; j < A.n; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) band = std::max(band, std::labs(pinv[A.i[q]] - pinv[j]));
    state.counters["band"] = static_cast<double>(band);
    state.counters["fill"] = fill_of(A, order.data(), true);
}

}  // namespace

BENCHMARK(BM_amd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_amd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_colamd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_colamd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_colamd_alloc)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_colamd_order)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_colamd_post)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_symamd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_symamd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_symrcm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
namespace {
// Times lap_postorder_permutation alone, starting from the identity. It rewrites p in place, so
// only the first pass starts from the identity; the single iteration set below ensures that.
void BM_postorder_step(benchmark::State& state)
{
    const CscMatrix<double>& A = grid(static_cast<int>(state.range(0)));
    std::vector<long> p(A.n);
    std::iota(p.begin(), p.end(), 0);
    for (auto _ : state) lap_postorder_permutation(A, p.data(), state.range(1));
}
}  // namespace
// Both cases use the 2-D grid. The second argument is the flag that BM_symamd passes as 0 and
// BM_colamd as 1.
BENCHMARK(BM_postorder_step)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
