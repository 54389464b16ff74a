// Symbolic analysis of the multifrontal LU beside the same collection's unsymmetric multifrontal
// LU analysis (linked into this bench only): a 2-D convection-diffusion matrix on a 1000 x 1000
// grid and a random 1e5 x 1e5 matrix with 1e6 entries. Counters: the predicted nnz(L+U).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include <umfpack.h>

#include "support/lu_bench_matrices.hpp"

#include "linear_algebra_package/lap_lu_symbolic.hpp"

namespace {

using lu_bench::Csc;

// Builds both matrices on the first call and keeps them for the process, so the two benchmarks
// analyse identical input and generation is not timed.
const Csc& matrix(long which)
{
    static const Csc grid = lu_bench::convection(1000, {-1.0, -1.5, -0.5, -1.0});
    // Values depend on the row alone and run from 1 to 7, never zero; row 10 gives 1 + 10 % 7 = 4.
    // The generator passed in is ignored.
    static const Csc rnd = lu_bench::random_matrix(100000, 1000000, [](std::mt19937_64&, long r, long) { return 1.0 + static_cast<double>(r % 7); });
    return which == 0 ? grid : rnd;
}

void BM_lu_symbolic(benchmark::State& state)
{
    using namespace zelv::LAP;
    const Csc& A = matrix(state.range(0));
    double predicted = 0;
    for (auto _ : state) {
        lap_common<double> c;
        LuSymbolic<double>* S = nullptr;
        double stats[lu_stat_count];
        const long status = LAP_LU_symbolic<double>(c, A.n, A.n, A.p.data(), A.i.data(), A.x.data(), nullptr,
                                                    nullptr, nullptr, nullptr, &S, nullptr, stats);
        if (status != 0) state.SkipWithError("analysis failed");
        // Both factor counts include the diagonal, so n is taken off to count it once. For a 3 x 3
        // diagonal matrix this gives 3 + 3 - 3 = 3.
        predicted = stats[lu_stat::l_entries + lu_stats_estimates] + stats[lu_stat::u_entries + lu_stats_estimates] -
                    static_cast<double>(A.n);
        // The analysis is released within the pass, so its cost is part of the time, as on the
        // oracle side.
        lu_free_symbolic(c, &S);
    }
    state.counters["nnz_LU"] = predicted;
}
BENCHMARK(BM_lu_symbolic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_oracle_lu_symbolic(benchmark::State& state)
{
    const Csc& A = matrix(state.range(0));
    double predicted = 0;
    for (auto _ : state) {
        void* symbolic = nullptr;
        double info[UMFPACK_INFO];
        // A null control array makes UMFPACK use its default settings.
        if (umfpack_dl_symbolic(A.n, A.n, A.p.data(), A.i.data(), A.x.data(), &symbolic, nullptr, info) != 0)
            state.SkipWithError("oracle analysis failed");
        // The same formula as in BM_lu_symbolic, so the two nnz_LU counters can be compared
        // directly.
        predicted = info[UMFPACK_LNZ_ESTIMATE] + info[UMFPACK_UNZ_ESTIMATE] - static_cast<double>(A.n);
        umfpack_dl_free_symbolic(&symbolic);
    }
    state.counters["nnz_LU"] = predicted;
}
BENCHMARK(BM_oracle_lu_symbolic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
