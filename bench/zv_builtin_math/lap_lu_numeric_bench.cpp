// The multifrontal LU's analysis, factorization and refined solve beside the same collection's
// unsymmetric multifrontal LU (linked into this bench only), both without row scaling: the 2-D
// convection-diffusion matrix of a 1000 x 1000 grid and a random 1e4 x 1e4 matrix with 1e5
// entries. Counters: nnz(L+U) (both diagonals), peak memory of the factorization in bytes and
// the solve's residual.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <umfpack.h>

#include "support/lu_bench_matrices.hpp"

#include "linear_algebra_package/lap_lu_factors.hpp"

namespace {

using lu_bench::Csc;

// Both matrices are function-local statics built together on the first call, whichever one is
// asked for. Each benchmark calls this before its loop, so generation stays outside the timings
// and both sides factor the very same arrays.
const Csc& matrix(long which)
{
    static const Csc grid = lu_bench::convection(1000, {-1.1, -1.3, -0.7, -0.9});
    static const Csc rnd = [] {
        std::uniform_real_distribution<double> u(-1, 1);
        // An off-diagonal value lies in [-1, 1). A diagonal position that is drawn gets 2 added
        // and so lies in [1, 3), never near zero.
        return lu_bench::random_matrix(10000, 100000, [&u](std::mt19937_64& g, long r, long c) { return u(g) + (r == c ? 2.0 : 0.0); });
    }();
    return which == 0 ? grid : rnd;
}

double seconds_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Forms r = b - A x column by column, subtracting A(i,j) x(j) from r(i), and returns the largest
// absolute entry. It is an absolute figure, not scaled by the size of A or x; with b all ones it
// is also relative to the largest entry of b.
double residual(const Csc& A, const std::vector<double>& x, const std::vector<double>& b)
{
    std::vector<double> r(b);
    for (long j = 0; j < A.n; ++j)
        for (long q = A.p[static_cast<std::size_t>(j)]; q < A.p[static_cast<std::size_t>(j + 1)]; ++q)
            r[static_cast<std::size_t>(A.i[static_cast<std::size_t>(q)])] -=
                A.x[static_cast<std::size_t>(q)] * x[static_cast<std::size_t>(j)];
    double worst = 0;
    for (double v : r) worst = std::max(worst, std::fabs(v));
    return worst;
}

void BM_lu(benchmark::State& state)
{
    using namespace zelv::LAP;
    const Csc& A = matrix(state.range(0));
    const std::vector<double> b(static_cast<std::size_t>(A.n), 1.0);
    std::vector<double> x(b.size());
    double params[lu_param_count], stats[lu_stat_count];
    // Every parameter is passed as NaN except the scaling mode set below, which is the one setting
    // this bench fixes itself, to match the oracle's UMFPACK_SCALE_NONE.
    std::fill(params, params + lu_param_count, std::nan(""));
    params[lu_param::scale_mode] = 0;
    for (auto _ : state) {
        // A new context and null handles for every pass, so nothing is carried from one
        // factorization to the next.
        lap_common<double> c;
        LuSymbolic<double>* S = nullptr;
        LuNumeric<double>* N = nullptr;
        auto t0 = std::chrono::steady_clock::now();
        if (LAP_LU_symbolic<double>(c, A.n, A.n, A.p.data(), A.i.data(), A.x.data(), nullptr, nullptr, nullptr,
                                    nullptr, &S, params, stats) != 0)
            state.SkipWithError("analysis failed");
        state.counters["analysis_s"] = seconds_since(t0);
        t0 = std::chrono::steady_clock::now();
        // Only a negative status counts as failure here, while the analysis above must return
        // exactly 0. The oracle's two calls are tested in the same way.
        if (LAP_LU_numeric<double>(c, A.p.data(), A.i.data(), A.x.data(), nullptr, S, &N, params, stats) < 0)
            state.SkipWithError("factorization failed");
        state.counters["factor_s"] = seconds_since(t0);
        // The diagonals of both factors stay in this sum, whereas the symbolic bench subtracts n
        // to count the diagonal once.
        state.counters["nnz_LU"] = stats[43] + stats[44];
        state.counters["peak_bytes"] = stats[41] * 16;
        t0 = std::chrono::steady_clock::now();
        // The solve gets the matrix arrays again besides the factors, since refinement needs A
        // itself to compute residuals.
        LAP_LU_solve<double>(c, 0, A.p.data(), A.i.data(), A.x.data(), nullptr, x.data(), b.data(), N, nullptr, stats);
        state.counters["solve_s"] = seconds_since(t0);
        state.counters["refine_steps"] = stats[81];
        state.counters["residual"] = residual(A, x, b);
        lu_free_numeric(c, &N);
        lu_free_symbolic(c, &S);
    }
}
// One iteration, because the counters are assigned inside the loop and describe that single pass.
// The reported time also spans the residual and the freeing, so compare the phases through
// analysis_s, factor_s and solve_s.
BENCHMARK(BM_lu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_oracle_lu(benchmark::State& state)
{
    const Csc& A = matrix(state.range(0));
    const std::vector<double> b(static_cast<std::size_t>(A.n), 1.0);
    std::vector<double> x(b.size());
    double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
    umfpack_dl_defaults(control);
    // Must follow umfpack_dl_defaults, which fills the whole control array and would turn row
    // scaling back on.
    control[UMFPACK_SCALE] = UMFPACK_SCALE_NONE;
    for (auto _ : state) {
        void *S = nullptr, *N = nullptr;
        auto t0 = std::chrono::steady_clock::now();
        if (umfpack_dl_symbolic(A.n, A.n, A.p.data(), A.i.data(), A.x.data(), &S, control, info) != 0)
            state.SkipWithError("oracle analysis failed");
        state.counters["analysis_s"] = seconds_since(t0);
        t0 = std::chrono::steady_clock::now();
        // Positive UMFPACK statuses are warnings, such as a singular matrix, and still leave a
        // numeric object behind; only negative ones are errors.
        if (umfpack_dl_numeric(A.p.data(), A.i.data(), A.x.data(), S, &N, control, info) < 0)
            state.SkipWithError("oracle factorization failed");
        state.counters["factor_s"] = seconds_since(t0);
        state.counters["nnz_LU"] = info[UMFPACK_LNZ] + info[UMFPACK_UNZ];
        // UMFPACK reports memory in its own units, so the product with the unit size gives bytes.
        state.counters["peak_bytes"] = info[UMFPACK_PEAK_MEMORY] * info[UMFPACK_SIZE_OF_UNIT];
        t0 = std::chrono::steady_clock::now();
        umfpack_dl_solve(UMFPACK_A, A.p.data(), A.i.data(), A.x.data(), x.data(), b.data(), N, control, info);
        state.counters["solve_s"] = seconds_since(t0);
        state.counters["refine_steps"] = info[UMFPACK_IR_ATTEMPTED];
        state.counters["residual"] = residual(A, x, b);
        umfpack_dl_free_numeric(&N);
        umfpack_dl_free_symbolic(&S);
    }
}
BENCHMARK(BM_oracle_lu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
