// Compressed-column kernels beside the same calls of an independent compressed-column library:
// the lower solve of a 1e6 x 1e6 bidiagonal matrix with a dense and with a sparse right-hand
// side (one entry at row 0, reaching every row, and one near the end, reaching 100), the product
// of two random 1e5 x 1e5 matrices with 1e6 entries each, and the matching and Dulmage-Mendelsohn
// decomposition of a random 1e5 x 1e5 matrix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include <cs.h>

#include "linear_algebra_package/lap_csc_dm.hpp"

using namespace zelv::LAP;

namespace {

constexpr long n_solve = 1000000;
constexpr long n_mul = 100000;
constexpr long per_column = 10;
// At three draws per column about e^-3, or 5%, of the rows stay empty, so the matrix is
// structurally singular and the decomposition has more than a square part to find.
constexpr long dm_per_column = 3;

// Copies only the p[n] entries in use, not the allocated capacity. The floor of 1 keeps the
// allocation non-empty for a matrix without entries.
cs_dl* to_oracle(const CscMatrix<double>& A)
{
    cs_dl* C = cs_dl_spalloc(A.m, A.n, std::max(A.p[A.n], 1L), 1, 0);
    std::copy(A.p, A.p + A.n + 1, C->p);
    std::copy(A.i, A.i + A.p[A.n], C->i);
    std::copy(A.x, A.x + A.p[A.n], C->x);
    return C;
}

// Rows are drawn with replacement, then sorted and made unique, so each column is ascending
// without duplicates but may hold fewer than k entries. n * k is therefore an upper bound, and
// p[n] gives the true count.
CscMatrix<double> random_square(std::mt19937_64& rng, long n, long k)
{
    CscMatrix<double> A(n, n, n * k, 1);
    std::vector<long> rows(static_cast<std::size_t>(k));
    long q = 0;
    for (long j = 0; j < n; ++j) {
        A.p[j] = q;
        for (auto& r : rows) r = static_cast<long>(rng() % static_cast<unsigned long>(n));
        std::sort(rows.begin(), rows.end());
        const auto end = std::unique(rows.begin(), rows.end());
        for (auto it = rows.begin(); it != end; ++it) {
            A.i[q] = *it;
            // Values depend on the row alone and lie in 1..7, never zero: row 9 gives 3.
            A.x[q++] = 1.0 + static_cast<double>(*it % 7);
        }
    }
    A.p[n] = q;
    return A;
}

// Holds every input twice, once per library, with equal entries. A, B and D come from one
// generator with a fixed seed, so reordering their construction changes the matrices.
struct Data {
    CscMatrix<double> L, b_first, b_last, A, B, D;
    cs_dl *oL, *ob_first, *ob_last, *oA, *oB, *oD;
    std::vector<double> rhs;
    Data()
    {
        std::mt19937_64 rng(124);
        // n diagonal entries and n - 1 below them.
        L = CscMatrix<double>(n_solve, n_solve, 2 * n_solve - 1, 1);
        long q = 0;
        for (long j = 0; j < n_solve; ++j) {
            L.p[j] = q;
            // The diagonal goes first in its column, where the peer's lower solve looks for the
            // pivot. With a right-hand side of ones the solution runs 0.5, 0.75, 0.875 and tends
            // to 1, so it stays in range.
            L.i[q] = j;
            L.x[q++] = 2.0;
            if (j + 1 < n_solve) {
                L.i[q] = j + 1;
                L.x[q++] = -1.0;
            }
        }
        L.p[n_solve] = q;
        rhs.assign(n_solve, 1.0);
        b_first = CscMatrix<double>(n_solve, 1, 1, 1);
        b_first.p[1] = 1;
        b_first.x[0] = 1;
        b_last = b_first;
        // Row 999900 reaches rows 999900 to 999999 through the subdiagonal, 100 in all.
        b_last.i[0] = n_solve - 100;
        A = random_square(rng, n_mul, per_column);
        B = random_square(rng, n_mul, per_column);
        D = random_square(rng, n_mul, dm_per_column);
        oL = to_oracle(L);
        ob_first = to_oracle(b_first);
        ob_last = to_oracle(b_last);
        oA = to_oracle(A);
        oB = to_oracle(B);
        oD = to_oracle(D);
    }
};

// Built on the first call and shared by all benchmarks here. Each one calls it before its loop,
// which keeps the construction out of the timings.
Data& data()
{
    static Data d;
    return d;
}

void BM_lower_dense(benchmark::State& state)
{
    Data& d = data();
    std::vector<double> x;
    for (auto _ : state) {
        // The solve overwrites x, so the right-hand side is reloaded in each pass; the peer's loop
        // pays for the same copy.
        x = d.rhs;
        d.L.lower_solve_inplace(x.data());
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_oracle_lower_dense(benchmark::State& state)
{
    Data& d = data();
    std::vector<double> x;
    for (auto _ : state) {
        x = d.rhs;
        cs_dl_lsolve(d.oL, x.data());
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_lower_sparse(benchmark::State& state)
{
    Data& d = data();
    const CscMatrix<double>& b = state.range(0) ? d.b_last : d.b_first;
    for (auto _ : state) {
        std::unique_ptr<CscMatrix<double>> x(d.L.lower_solve(b));
        benchmark::DoNotOptimize(x->x);
    }
}

void BM_oracle_lower_sparse(benchmark::State& state)
{
    Data& d = data();
    cs_dl* b = state.range(0) ? d.ob_last : d.ob_first;
    const long n = n_solve;
    for (auto _ : state) {
        // The same work arrays and result as the package's solve.
        std::vector<long> xi(static_cast<std::size_t>(2 * n));
        // Zero-filled at full length in each pass, so even the 100-row case costs time
        // proportional to n.
        std::vector<double> x(static_cast<std::size_t>(n));
        // The reached rows come back in xi[top..n-1], in topological order; for the late entry top
        // is n - 100. The second half of xi is workspace for the search.
        const long top = cs_dl_spsolve(d.oL, b, 0, xi.data(), x.data(), nullptr, 1);
        cs_dl* r = cs_dl_spalloc(n, 1, std::max(n - top, 1L), 1, 0);
        r->p[0] = 0;
        r->p[1] = n - top;
        // Gathers just the reached rows from the dense x into a compressed column, shifting
        // positions by top.
        for (long k = top; k < n; ++k) {
            r->i[k - top] = xi[k];
            r->x[k - top] = x[xi[k]];
        }
        benchmark::DoNotOptimize(r->x);
        cs_dl_spfree(r);
    }
}

// Each column of B selects about 10 columns of A with about 10 entries each, so a product takes
// roughly 1e7 multiply-adds.
void BM_product(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        std::unique_ptr<CscMatrix<double>> P(d.A.Mul(d.B));
        benchmark::DoNotOptimize(P->x);
    }
}

void BM_oracle_product(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        cs_dl* P = cs_dl_multiply(d.oA, d.oB);
        benchmark::DoNotOptimize(P->x);
        cs_dl_spfree(P);
    }
}

void BM_matching(benchmark::State& state)
{
    Data& d = data();
    // The temporary result lives to the end of the full expression, so the pointer is still valid
    // inside DoNotOptimize.
    for (auto _ : state) benchmark::DoNotOptimize(lap_maxtrans(d.D, 0).data());
}

void BM_oracle_matching(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        long* m = cs_dl_maxtrans(d.oD, 0);
        benchmark::DoNotOptimize(m);
        cs_dl_free(m);
    }
}

void BM_dmperm(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) benchmark::DoNotOptimize(lap_dmperm(d.D, 0)->p.data());
}

void BM_oracle_dmperm(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        cs_dld* D = cs_dl_dmperm(d.oD, 0);
        benchmark::DoNotOptimize(D->p);
        // The decomposition is a struct of its own and needs cs_dl_dfree, not the matrix release.
        cs_dl_dfree(D);
    }
}

}  // namespace

BENCHMARK(BM_lower_dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_oracle_lower_dense)->Unit(benchmark::kMillisecond);
// Argument 0 picks the right-hand side that reaches all rows, 1 the one that reaches 100.
BENCHMARK(BM_lower_sparse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_oracle_lower_sparse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_product)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_oracle_product)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_matching)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_oracle_matching)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dmperm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_oracle_dmperm)->Unit(benchmark::kMillisecond);
