// Sparse left division S\b through the library's entry, beside a direct call of the package's
// solver object on the same matrix and beside the same collection's Cholesky and unsymmetric LU
// called from this program: the 5-point Laplacian of a 1000 x 1000 grid (symmetric positive
// definite) and a convection-diffusion matrix of the same pattern (unsymmetric), n = 1e6; and a
// 1e5 x 1e4 least-squares system with 1 and 16 right-hand sides beside the collection's QR.
// Counter res: the relative residual norm(S*x - b) / norm(b) of the first column.
#include <benchmark/benchmark.h>

#include <SuiteSparseQR_C.h>
#include <cholmod.h>
#include <umfpack.h>

#include <cmath>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/sparse_solve.hpp"
#include "linear_algebra_package/lap_chol_solver.hpp"
#include "linear_algebra_package/lap_lu_factors.hpp"
#include "linear_algebra_package/lap_lu_solve.hpp"
#include "linear_algebra_package/lap_solve_adaptors.hpp"

using namespace zelv;

namespace {

struct Csc {
    long m = 0, n = 0;
    std::vector<long> p, i;
    std::vector<double> x;
};

// 4 on the diagonal, west/east and south/north neighbours with their own coefficients.
Csc grid(long g, double west, double east, double south, double north)
{
    const long n = g * g;
    Csc A;
    A.m = A.n = n;
    A.p.push_back(0);
    for (long v = 0; v < n; ++v) {
        const long r = v % g, s = v / g;
        // Column v: row v - g holds the entry coupling it to its north neighbour, and so on.
        if (s > 0) A.i.push_back(v - g), A.x.push_back(north);
        if (r > 0) A.i.push_back(v - 1), A.x.push_back(east);
        A.i.push_back(v), A.x.push_back(4);
        if (r + 1 < g) A.i.push_back(v + 1), A.x.push_back(west);
        if (s + 1 < g) A.i.push_back(v + g), A.x.push_back(south);
        A.p.push_back(long(A.i.size()));
    }
    return A;
}

// 1e5 x 1e4: row i couples column i mod n with its grid neighbours to the east and north.
Csc tall()
{
    const long m = 100000, n = 10000;
    std::vector<std::vector<std::pair<long, double>>> cols(n);
    for (long r = 0; r < m; ++r) {
        const long c = r % n;
        const double w = 1.0 + double(r / n) * 0.1;
        cols[c].push_back({r, 4 * w});
        if (c + 1 < n) cols[c + 1].push_back({r, -w});
        if (c + 100 < n) cols[c + 100].push_back({r, -0.5 * w});
    }
    Csc A;
    A.m = m;
    A.n = n;
    A.p.push_back(0);
    for (auto& col : cols) {
        for (auto& [r, v] : col) A.i.push_back(r), A.x.push_back(v);
        A.p.push_back(long(A.i.size()));
    }
    return A;
}

const Csc& system_of(int which)
{
    static const Csc spd = grid(1000, -1, -1, -1, -1);
    static const Csc unsym = grid(1000, -0.7, -1.3, -0.8, -1.2);
    static const Csc rect = tall();
    return which == 0 ? spd : which == 1 ? unsym : rect;
}

std::shared_ptr<const za_obj> sparse_value(const Csc& A)
{
    const long nnz = A.p[A.n];
    auto* s = new sparse_matrix<double>(A.m, A.n, nnz);
    auto v = std::make_shared<const za_obj>(ZA_SPARSE_DOUBLE, s);
    std::copy(A.i.begin(), A.i.end(), s->ir());
    std::copy(A.x.begin(), A.x.end(), s->pr());
    for (long j = 0; j < A.n; ++j) {
        s->jc()[j] = A.p[j];
        s->jce()[j] = A.p[j + 1];
    }
    s->jc()[A.n] = nnz;
    return v;
}

// b(i, j) = 1 + j + (i mod 7) / 7.
std::vector<double> rhs(long m, long k)
{
    std::vector<double> b(std::size_t(m * k));
    for (long j = 0; j < k; ++j)
        for (long i = 0; i < m; ++i) b[std::size_t(i + j * m)] = 1.0 + double(j) + double(i % 7) / 7.0;
    return b;
}

double residual(const Csc& A, const double* x, const double* b)
{
    std::vector<double> r(b, b + A.m);
    for (long j = 0; j < A.n; ++j)
        for (long p = A.p[j]; p < A.p[j + 1]; ++p) r[A.i[p]] -= A.x[p] * x[j];
    double rr = 0, bb = 0;
    for (long i = 0; i < A.m; ++i) rr += r[i] * r[i], bb += b[i] * b[i];
    if (A.m == A.n) return std::sqrt(rr / bb);
    // Least squares: the residual of the normal equations, relative to |A'b|.
    std::vector<double> g(std::size_t(A.n), 0), h(std::size_t(A.n), 0);
    for (long j = 0; j < A.n; ++j)
        for (long p = A.p[j]; p < A.p[j + 1]; ++p) g[j] += A.x[p] * r[A.i[p]], h[j] += A.x[p] * b[A.i[p]];
    double gg = 0, hh = 0;
    for (long j = 0; j < A.n; ++j) gg += g[j] * g[j], hh += h[j] * h[j];
    return std::sqrt(gg / hh);
}

// The library's A\B. range(0): matrix (0 spd, 1 unsymmetric, 2 rectangular); range(1): columns.
void divide(benchmark::State& state)
{
    const Csc& M = system_of(int(state.range(0)));
    const long k = state.range(1);
    auto A = sparse_value(M);
    std::vector<double> bv = rhs(M.m, k);
    auto* bm = new matrix<double>(M.m, k);
    auto B = std::make_shared<const za_obj>(ZA_DOUBLE, bm);
    for (long j = 0; j < k; ++j)
        for (long i = 0; i < M.m; ++i) (*bm)(i, j) = bv[std::size_t(i + j * M.m)];
    za_obj X;
    for (auto _ : state) internal::sparse_left_divide(A, B, X);
    const matrix<double>& x = X.payload<matrix<double>>();
    std::vector<double> x0(std::size_t(M.n));
    for (long i = 0; i < M.n; ++i) x0[i] = x(i, 0);
    state.counters["res"] = residual(M, x0.data(), bv.data());
}

// The package's solver object called directly: Cholesky for the spd matrix, the multifrontal
// LU for the unsymmetric one.
void package_direct(benchmark::State& state)
{
    const Csc& M = system_of(int(state.range(0)));
    auto A = sparse_value(M);
    const sparse_matrix<double>& s = A->payload<sparse_matrix<double>>();
    std::vector<double> b = rhs(M.m, 1), x(std::size_t(M.n));
    for (auto _ : state) {
        LAP::lap_common<double> c;
        LAP::lap_sparse<double>* P = LAP::to_lap_sparse<double, 1>(c, s);
        if (state.range(0) == 0) {
            LAP::chol_solver<double> S(P, "upper");
            S.factorize();
            S.set_rhs(b.data(), M.m);
            S.solve();
            x = S.solution();
        } else {
            LAP::lu_solver<double, 1> L(P);
            L.factorize_for_solve();
            L.set_rhs(b.data(), M.m);
            LAP::LAP_LU_solve<double>(c, 0, P->p, P->i, P->x, nullptr, x.data(), L.rhs, L.numeric, nullptr, nullptr);
        }
    }
    state.counters["res"] = residual(M, x.data(), b.data());
}

cholmod_sparse view(const Csc& M, int stype)
{
    cholmod_sparse A{};
    A.nrow = M.m;
    A.ncol = M.n;
    A.nzmax = M.i.size();
    A.p = const_cast<long*>(M.p.data());
    A.i = const_cast<long*>(M.i.data());
    A.x = const_cast<double*>(M.x.data());
    A.stype = stype;
    A.itype = CHOLMOD_LONG;
    A.xtype = CHOLMOD_REAL;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = 1;
    A.packed = 1;
    return A;
}

// The collection's Cholesky (analyse, factorize, solve) on the spd matrix, read as its lower
// triangle.
void peer_cholesky(benchmark::State& state)
{
    const Csc& M = system_of(0);
    cholmod_common cm;
    cholmod_l_start(&cm);
    cholmod_sparse A = view(M, -1);
    std::vector<double> bv = rhs(M.m, 1), x(std::size_t(M.n));
    cholmod_dense B{};
    B.nrow = B.d = M.m;
    B.ncol = 1;
    B.nzmax = M.m;
    B.x = bv.data();
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    for (auto _ : state) {
        cholmod_factor* L = cholmod_l_analyze(&A, &cm);
        cholmod_l_factorize(&A, L, &cm);
        cholmod_dense* X = cholmod_l_solve(CHOLMOD_A, L, &B, &cm);
        std::copy(static_cast<double*>(X->x), static_cast<double*>(X->x) + M.n, x.begin());
        cholmod_l_free_dense(&X, &cm);
        cholmod_l_free_factor(&L, &cm);
    }
    cholmod_l_finish(&cm);
    state.counters["res"] = residual(M, x.data(), bv.data());
}

// The collection's unsymmetric LU (symbolic, numeric, solve). range(0): the matrix.
void peer_lu(benchmark::State& state)
{
    const Csc& M = system_of(int(state.range(0)));
    std::vector<double> b = rhs(M.m, 1), x(std::size_t(M.n));
    double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
    umfpack_dl_defaults(control);
    for (auto _ : state) {
        void *sym = nullptr, *num = nullptr;
        umfpack_dl_symbolic(M.n, M.n, M.p.data(), M.i.data(), M.x.data(), &sym, control, info);
        umfpack_dl_numeric(M.p.data(), M.i.data(), M.x.data(), sym, &num, control, info);
        umfpack_dl_solve(UMFPACK_A, M.p.data(), M.i.data(), M.x.data(), x.data(), b.data(), num, control, info);
        umfpack_dl_free_numeric(&num);
        umfpack_dl_free_symbolic(&sym);
    }
    state.counters["res"] = residual(M, x.data(), b.data());
}

// The collection's QR least squares with range(0) right-hand sides at once.
void peer_qr(benchmark::State& state)
{
    const Csc& M = system_of(2);
    const long k = state.range(0);
    cholmod_common cm;
    cholmod_l_start(&cm);
    cholmod_sparse A = view(M, 0);
    std::vector<double> bv = rhs(M.m, k), x(std::size_t(M.n));
    cholmod_dense B{};
    B.nrow = B.d = M.m;
    B.ncol = k;
    B.nzmax = M.m * k;
    B.x = bv.data();
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    for (auto _ : state) {
        cholmod_dense* X = SuiteSparseQR_C_backslash(SPQR_ORDERING_DEFAULT, SPQR_DEFAULT_TOL, &A, &B, &cm);
        std::copy(static_cast<double*>(X->x), static_cast<double*>(X->x) + M.n, x.begin());
        cholmod_l_free_dense(&X, &cm);
    }
    cholmod_l_finish(&cm);
    state.counters["res"] = residual(M, x.data(), bv.data());
}

BENCHMARK(divide)->Args({0, 1})->Args({1, 1})->Args({2, 1})->Args({2, 16})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(package_direct)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(peer_cholesky)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(peer_lu)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(peer_qr)->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
