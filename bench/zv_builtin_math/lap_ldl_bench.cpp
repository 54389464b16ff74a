// Sparse L D L' in the settings of [L,D,P] = ldl(S) beside the same collection's L D L' in the same
// process: the 5-point Laplacian of a 1000 x 1000 grid (positive diagonal: the Cholesky drivers,
// final packed simplicial L D L') and the saddle-point matrix [K B';B 0] with K that Laplacian
// and B a random 1e5 x 1e6 matrix with one entry per row (the compressed-column L D L' with
// its minimum-degree ordering; the peer's simplicial L D L' with AMD). Then solves with 1 and 8
// right-hand sides on the Cholesky factor (supernodal, and packed simplicial L L'), and the
// in-place reference elimination on the 1-D Laplacian of order 1e3 and 1e4.
// Counters: lnz (stored entries of L, unit diagonal included), zero_pivot (1 when ours refused a
// zero pivot; the peer goes on with infinities).
#include <benchmark/benchmark.h>

#include <cholmod.h>

#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "linear_algebra_package/lap_chol.hpp"
#include "linear_algebra_package/lap_chol_solve.hpp"
#include "linear_algebra_package/lap_ldl.hpp"
#include "linear_algebra_package/lap_sparse_ops.hpp"

using namespace zelv::LAP;

namespace {

struct upper_csc {
    long n = 0;
    std::vector<long> p, i;
    std::vector<double> x;
};

// Upper triangle, rows ascending: the grid Laplacian (which 0) or the saddle-point matrix with
// which entries in every row of B.
const upper_csc& matrix(int which)
{
    static upper_csc m[4];
    upper_csc& M = m[which];
    if (!M.p.empty()) return M;
    const long k = 1000, nk = k * k;
    M.p.assign(1, 0);
    for (long v = 0; v < nk; ++v) {
        if (v >= k) {
            M.i.push_back(v - k);
            M.x.push_back(-1);
        }
        if (v % k) {
            M.i.push_back(v - 1);
            M.x.push_back(-1);
        }
        M.i.push_back(v);
        M.x.push_back(4);
        M.p.push_back(static_cast<long>(M.i.size()));
    }
    M.n = nk;
    if (which >= 1) {
        std::mt19937_64 g(7);
        std::uniform_int_distribution<long> col(0, nk - 1);
        std::uniform_real_distribution<double> val(-1, 1);
        const long rows = 100000;
        for (long r = 0; r < rows; ++r) {
            long c[3] = {col(g), col(g), col(g)};
            // Sorted by hand: the library sort over a run it cannot bound draws a false bounds warning.
            for (int a = 1; a < which; ++a)
                for (int b = a; b > 0 && c[b - 1] > c[b]; --b) std::swap(c[b - 1], c[b]);
            for (int t = 0; t < which; ++t) {
                if (t && c[t] == c[t - 1]) continue;
                M.i.push_back(c[t]);
                M.x.push_back(val(g));
            }
            M.p.push_back(static_cast<long>(M.i.size()));
        }
        M.n = nk + rows;
    }
    return M;
}

void ldl_settings(lap_common<double>& c)
{
    c.final_as_is = 0;
    c.final_supernodal = 0;
    c.final_ll = 0;
    c.final_packed = 1;
    c.final_monotonic = 1;
    c.final_resymbolic = 0;
}

// Ours on the grid: what the builtin's positive-diagonal path runs (analysis with the default
// strategy, numeric factorization, the factor as a matrix).
void BM_ldl_grid(benchmark::State& state)
{
    const upper_csc& G = matrix(0);
    for (auto _ : state) {
        lap_common<double> c;
        ldl_settings(c);
        lap_sparse<double> A;
        lap_make_sparse(c, A, G.p.data(), G.i.data(), G.x.data(), static_cast<const double*>(nullptr), G.n, G.n,
                        G.i.size(), 1, 1, 1, 1);
        SparseFactor<double>* L = lap_chol_analyze(c, &A);
        const double shift[2] = {0, 0};
        lap_chol_factorize(c, &A, shift, L);
        lap_sparse<double>* F = lap_factor_to_sparse(c, *L);
        state.counters["lnz"] = static_cast<double>(F->p[F->ncol]);
        lap_free_sparse(c, *F);
        delete F;
        lap_free_factor(c, *L);
        delete L;
        lap_free_sparse(c, A);
    }
}

// Ours on the saddle-point matrix: the compressed-column L D L' (ordering included).
void BM_ldl_saddle(benchmark::State& state)
{
    const upper_csc& M = matrix(static_cast<int>(state.range(0)));
    CscMatrix<double> A(M.n, M.n, static_cast<long>(M.i.size()), 1, M.p.data(), M.i.data(), M.x.data());
    for (auto _ : state) {
        CscMatrix<double>*L = nullptr, *D = nullptr;
        long* P = nullptr;
        state.PauseTiming();
        {
            // The fill of the ordering, also when the numeric step refuses a zero pivot.
            std::unique_ptr<CscMatrix<double>> S(ldl_detail::mirror(A, false, false));
            std::unique_ptr<long[]> Q(lap_amd(1, S.get()));
            const long n = S->n;
            std::vector<long> parent(n), Lnz(n), Flag(n), pinv(n);
            CscMatrix<double> Ls(n, n, 1, 0);
            lap_ldl_symbolic(S.get(), &Ls, parent.data(), Lnz.data(), Flag.data(), Q.get(), pinv.data());
            state.counters["lnz_symbolic"] = static_cast<double>(Ls.p[n] + n);
        }
        state.ResumeTiming();
        try {
            lap_ldl(&A, &L, &D, &P, "upper");
            state.counters["lnz"] = static_cast<double>(L->p[L->n]);
            state.counters["zero_pivot"] = 0;
        } catch (const std::runtime_error&) {
            state.counters["zero_pivot"] = 1;
        } catch (const std::bad_alloc&) {
            state.counters["out_of_memory"] = 1;
        }
        delete L;
        delete D;
        delete[] P;
    }
}

struct oracle {
    cholmod_common cm;
    oracle() { cholmod_l_start(&cm); }
    ~oracle() { cholmod_l_finish(&cm); }
};

cholmod_sparse* oracle_matrix(oracle& o, const upper_csc& G)
{
    cholmod_sparse* S = cholmod_l_allocate_sparse(G.n, G.n, G.i.size(), 1, 1, 1, CHOLMOD_REAL, &o.cm);
    std::copy(G.p.begin(), G.p.end(), static_cast<SuiteSparse_long*>(S->p));
    std::copy(G.i.begin(), G.i.end(), static_cast<SuiteSparse_long*>(S->i));
    std::copy(G.x.begin(), G.x.end(), static_cast<double*>(S->x));
    return S;
}

// The peer's L D L' as a packed simplicial factor turned into a matrix: on the grid with its
// default strategy (supernodal, then converted), on the saddle-point matrix simplicial with AMD.
void BM_oracle_ldl(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    oracle o;
    o.cm.final_ll = 0;
    o.cm.final_super = 0;
    o.cm.final_pack = 1;
    o.cm.final_monotonic = 1;
    if (which >= 1) {
        o.cm.supernodal = CHOLMOD_SIMPLICIAL;
        o.cm.nmethods = 1;
        o.cm.method[0].ordering = CHOLMOD_AMD;
    }
    cholmod_sparse* S = oracle_matrix(o, matrix(which));
    for (auto _ : state) {
        cholmod_factor* L = cholmod_l_analyze(S, &o.cm);
        cholmod_l_factorize(S, L, &o.cm);
        cholmod_sparse* F = cholmod_l_factor_to_sparse(L, &o.cm);
        state.counters["lnz"] = static_cast<double>(cholmod_l_nnz(F, &o.cm));
        state.counters["status"] = o.cm.status;
        cholmod_l_free_sparse(&F, &o.cm);
        cholmod_l_free_factor(&L, &o.cm);
    }
    cholmod_l_free_sparse(&S, &o.cm);
}

// The peer's predicted nnz(L) with AMD (two or three entries per row of B predict 7.3e9 and
// 2.0e10 entries: the saddle-point runs use one).
[[maybe_unused]] void BM_oracle_analyze(benchmark::State& state)
{
    oracle o;
    o.cm.supernodal = CHOLMOD_SIMPLICIAL;
    o.cm.nmethods = 1;
    o.cm.method[0].ordering = CHOLMOD_AMD;
    cholmod_sparse* S = oracle_matrix(o, matrix(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        cholmod_factor* L = cholmod_l_analyze(S, &o.cm);
        state.counters["lnz"] = o.cm.lnz;
        cholmod_l_free_factor(&L, &o.cm);
    }
    cholmod_l_free_sparse(&S, &o.cm);
}

// Solves on the grid's Cholesky factor; range(0) the right-hand sides, range(1) 1 supernodal,
// 0 packed simplicial L L'.
void BM_solve(benchmark::State& state)
{
    const upper_csc& G = matrix(0);
    const long k = state.range(0);
    lap_common<double> c;
    c.supernodal_mode = 2;
    c.final_as_is = state.range(1) ? 1 : 0;
    c.final_supernodal = 0;
    c.final_ll = 1;
    lap_sparse<double> A;
    lap_make_sparse(c, A, G.p.data(), G.i.data(), G.x.data(), static_cast<const double*>(nullptr), G.n, G.n,
                    G.i.size(), 1, 1, 1, 1);
    SparseFactor<double>* L = lap_chol_analyze(c, &A);
    const double shift[2] = {0, 0};
    lap_chol_factorize(c, &A, shift, L);
    DenseMatrix<double> B;
    lap_allocate_dense(c, B, G.n, k, G.n, 1);
    for (std::uint64_t q = 0; q < B.nzmax; ++q) B.x[q] = 1.0 + static_cast<double>(q % 7);
    for (auto _ : state) {
        DenseMatrix<double>* X = lap_solve(c, system_whole, L, &B);
        benchmark::DoNotOptimize(X->x[0]);
        lap_free_dense(c, *X);
        delete X;
    }
    lap_free_dense(c, B);
    lap_free_factor(c, *L);
    delete L;
    lap_free_sparse(c, A);
}

void BM_oracle_solve(benchmark::State& state)
{
    const upper_csc& G = matrix(0);
    const long k = state.range(0);
    oracle o;
    o.cm.supernodal = CHOLMOD_SUPERNODAL;
    o.cm.final_ll = 1;
    cholmod_sparse* S = oracle_matrix(o, G);
    cholmod_factor* L = cholmod_l_analyze(S, &o.cm);
    cholmod_l_factorize(S, L, &o.cm);
    if (!state.range(1)) cholmod_l_change_factor(CHOLMOD_REAL, 1, 0, 1, 1, L, &o.cm);
    cholmod_dense* B = cholmod_l_allocate_dense(G.n, k, G.n, CHOLMOD_REAL, &o.cm);
    for (long q = 0; q < G.n * k; ++q) static_cast<double*>(B->x)[q] = 1.0 + static_cast<double>(q % 7);
    for (auto _ : state) {
        cholmod_dense* X = cholmod_l_solve(CHOLMOD_A, L, B, &o.cm);
        benchmark::DoNotOptimize(static_cast<double*>(X->x)[0]);
        cholmod_l_free_dense(&X, &o.cm);
    }
    cholmod_l_free_dense(&B, &o.cm);
    cholmod_l_free_factor(&L, &o.cm);
    cholmod_l_free_sparse(&S, &o.cm);
}

// The in-place reference elimination (quadratic by construction) on the 1-D Laplacian.
void BM_ldlt_inplace(benchmark::State& state)
{
    const long n = state.range(0);
    std::vector<long> p(1, 0), i;
    std::vector<double> x;
    for (long j = 0; j < n; ++j) {
        for (long r = std::max(0L, j - 1); r <= std::min(n - 1, j + 1); ++r) {
            i.push_back(r);
            x.push_back(r == j ? 2 : -1);
        }
        p.push_back(static_cast<long>(i.size()));
    }
    for (auto _ : state) {
        CscMatrix<double> A(n, n, static_cast<long>(i.size()), 1, p.data(), i.data(), x.data());
        lap_ldlt_inplace(A);
        benchmark::DoNotOptimize(A.x[0]);
    }
}

}  // namespace

BENCHMARK(BM_ldl_grid)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_ldl)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ldl_saddle)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_ldl)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_solve)->Args({1, 1})->Args({8, 1})->Args({1, 0})->Args({8, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_oracle_solve)->Args({1, 1})->Args({8, 1})->Args({1, 0})->Args({8, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ldlt_inplace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
