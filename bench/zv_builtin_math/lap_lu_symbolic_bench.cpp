// Symbolic analysis of the multifrontal LU beside the same collection's unsymmetric multifrontal
// LU analysis (linked into this bench only): a 2-D convection-diffusion matrix on a 1000 x 1000
// grid and a random 1e5 x 1e5 matrix with 1e6 entries. Counters: the predicted nnz(L+U).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include <umfpack.h>

#include "linear_algebra_package/lap_lu_symbolic.hpp"

namespace {

struct Csc {
    long n = 0;
    std::vector<long> p, i;
    std::vector<double> x;
};

// 5-point upwinded convection-diffusion on a k x k grid: unsymmetric values, symmetric pattern.
Csc convection(long k)
{
    Csc A;
    A.n = k * k;
    A.p.push_back(0);
    for (long c = 0; c < A.n; ++c) {
        const long gx = c % k, gy = c / k;
        auto add = [&](long r, double v) {
            A.i.push_back(r);
            A.x.push_back(v);
        };
        if (gy > 0) add(c - k, -1.0);
        if (gx > 0) add(c - 1, -1.5);
        add(c, 4.0);
        if (gx + 1 < k) add(c + 1, -0.5);
        if (gy + 1 < k) add(c + k, -1.0);
        A.p.push_back(static_cast<long>(A.i.size()));
    }
    return A;
}

// Random n x n with about nnz entries and a full diagonal.
Csc random_matrix(long n, long nnz)
{
    std::mt19937_64 gen(42);
    Csc A;
    A.n = n;
    A.p.push_back(0);
    const long per = nnz / n;
    std::vector<long> rows;
    for (long c = 0; c < n; ++c) {
        rows.assign(1, c);
        for (long t = 1; t < per; ++t) rows.push_back(static_cast<long>(gen() % static_cast<unsigned long>(n)));
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (long r : rows) {
            A.i.push_back(r);
            A.x.push_back(1.0 + static_cast<double>(r % 7));
        }
        A.p.push_back(static_cast<long>(A.i.size()));
    }
    return A;
}

const Csc& matrix(long which)
{
    static const Csc grid = convection(1000);
    static const Csc rnd = random_matrix(100000, 1000000);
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
        predicted = stats[lu_stat::l_entries + lu_stats_estimates] + stats[lu_stat::u_entries + lu_stats_estimates] -
                    static_cast<double>(A.n);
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
        if (umfpack_dl_symbolic(A.n, A.n, A.p.data(), A.i.data(), A.x.data(), &symbolic, nullptr, info) != 0)
            state.SkipWithError("oracle analysis failed");
        predicted = info[UMFPACK_LNZ_ESTIMATE] + info[UMFPACK_UNZ_ESTIMATE] - static_cast<double>(A.n);
        umfpack_dl_free_symbolic(&symbolic);
    }
    state.counters["nnz_LU"] = predicted;
}
BENCHMARK(BM_oracle_lu_symbolic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
