// The decompositions through their builtins against direct LAPACKE calls on the same matrices;
// each direct call works on a fresh copy, as the builtins do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <lapacke.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;

namespace {

// Compares seven decompositions called as builtins with the LAPACKE routines that do the same
// work, at one matrix size per pair. filled produces the same matrix for both sides, run_builtin
// supplies output slots and calls the builtin, and the direct functions make their copy inside the
// timed loop because LAPACK overwrites its input. The macro at the end joins the two functions of
// a pair by name and registers them with equal settings. The minimum taken here over the
// repetitions is the figure least disturbed by other load; it needs at least one value.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// sin(1..n*n) in column order plus n on the diagonal; symmetric: that plus its transpose.
std::shared_ptr<const za_obj> filled(long n, bool symmetric) {
    auto* m = new matrix<double>(n, n);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(static_cast<double>(i + 1));
    // The shift makes the matrix strictly diagonally dominant: a diagonal entry exceeds n - 1,
    // while the other n - 1 entries of its row have magnitudes below 1. It is therefore never
    // singular, and inv has an inverse to compute.
    for (long i = 0; i < n; ++i) (*m)(i, i) += static_cast<double>(n);
    // Visiting just i < j sums each mirrored pair once; a full sweep would add already summed
    // entries again. For n = 2, both off-diagonal entries become sin(2) + sin(3), about 1.05, and
    // the diagonal stays as it is.
    if (symmetric)
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < j; ++i) (*m)(i, j) = (*m)(j, i) = (*m)(i, j) + (*m)(j, i);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// Keeps the column order and has no padding, which is what LAPACK_COL_MAJOR with leading dimension
// n expects below.
std::vector<double> copy_of(const za_obj& a) {
    const auto& m = a.payload<matrix<double>>();
    return std::vector<double>(m.data(), m.data() + m.size());
}

// nout is the number of results asked for, and must be at least 1 because out[0] is read after the
// call.
void run_builtin(benchmark::State& state, const char* name, long n, bool symmetric, std::size_t nin, std::size_t nout) {
    // With nin = 2, as for qz, both inputs are the same shared object, not two equal matrices.
    std::vector<std::shared_ptr<const za_obj>> in(nin, filled(n, symmetric));
    const BuiltinFunction f = lookup_builtin_function(name);
    for (auto _ : state) {
        std::vector<std::shared_ptr<za_obj>> out;
        for (std::size_t i = 0; i < nout; ++i) out.push_back(std::make_shared<za_obj>());
        f(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}

void BM_inv_builtin(benchmark::State& s) { run_builtin(s, "inv", s.range(0), false, 1, 1); }
void BM_inv_direct(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = filled(n, false);
    std::vector<int> ipiv(n);
    for (auto _ : state) {
        std::vector<double> c = copy_of(*a);
        LAPACKE_dgetrf(LAPACK_COL_MAJOR, n, n, c.data(), n, ipiv.data());
        // dgetri needs the LU factors and the row exchanges left in c and ipiv by dgetrf, so the
        // order is fixed.
        LAPACKE_dgetri(LAPACK_COL_MAJOR, n, c.data(), n, ipiv.data());
        benchmark::DoNotOptimize(c.data());
    }
}

void BM_det_builtin(benchmark::State& s) { run_builtin(s, "det", s.range(0), false, 1, 1); }
void BM_det_direct(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = filled(n, false);
    std::vector<int> ipiv(n);
    for (auto _ : state) {
        std::vector<double> c = copy_of(*a);
        // The factorisation stands for the whole determinant: multiplying the 2000 diagonal
        // entries is negligible beside roughly 5.3e9 operations for the LU step at n = 2000.
        LAPACKE_dgetrf(LAPACK_COL_MAJOR, n, n, c.data(), n, ipiv.data());
        benchmark::DoNotOptimize(c.data());
    }
}

void BM_eig_symmetric_builtin(benchmark::State& s) { run_builtin(s, "eig", s.range(0), true, 1, 2); }
void BM_eig_symmetric_direct(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = filled(n, true);
    std::vector<double> w(n);
    for (auto _ : state) {
        std::vector<double> c = copy_of(*a);
        // 'V' asks for eigenvectors, which replace the matrix in c, and 'U' reads the upper
        // triangle alone, which suffices for a symmetric input.
        LAPACKE_dsyevd(LAPACK_COL_MAJOR, 'V', 'U', n, c.data(), n, w.data());
        benchmark::DoNotOptimize(c.data());
    }
}

void BM_eig_general_builtin(benchmark::State& s) { run_builtin(s, "eig", s.range(0), false, 1, 2); }
void BM_eig_general_direct(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = filled(n, false);
    // Left eigenvectors are not requested, so vl is a one-element placeholder with leading
    // dimension 1. Eigenvalues come back split into real and imaginary parts. The cast makes the
    // product n * n a size_t, as int would overflow from n = 46341.
    std::vector<double> wr(n), wi(n), vr(static_cast<std::size_t>(n) * n), vl(1);
    for (auto _ : state) {
        std::vector<double> c = copy_of(*a);
        LAPACKE_dgeev(LAPACK_COL_MAJOR, 'N', 'V', n, c.data(), n, wr.data(), wi.data(), vl.data(), 1, vr.data(), n);
        benchmark::DoNotOptimize(vr.data());
    }
}

void BM_svd_builtin(benchmark::State& s) { run_builtin(s, "svd", s.range(0), false, 1, 3); }
void BM_svd_direct(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = filled(n, false);
    std::vector<double> sv(n), u(static_cast<std::size_t>(n) * n), vt(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        std::vector<double> c = copy_of(*a);
        // 'A' requests the full square U and V transposed, matching the three outputs asked of the
        // builtin.
        LAPACKE_dgesdd(LAPACK_COL_MAJOR, 'A', n, n, c.data(), n, sv.data(), u.data(), n, vt.data(), n);
        benchmark::DoNotOptimize(vt.data());
    }
}

void BM_qr_builtin(benchmark::State& s) { run_builtin(s, "qr", s.range(0), false, 1, 2); }
void BM_qr_direct(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = filled(n, false);
    std::vector<double> tau(n);
    for (auto _ : state) {
        std::vector<double> c = copy_of(*a);
        LAPACKE_dgeqrf(LAPACK_COL_MAJOR, n, n, c.data(), n, tau.data());
        // R must be saved between the two calls, because dorgqr overwrites c with Q.
        std::vector<double> r(c);
        LAPACKE_dorgqr(LAPACK_COL_MAJOR, n, n, n, c.data(), n, tau.data());
        benchmark::DoNotOptimize(r.data());
    }
}

void BM_qz_builtin(benchmark::State& s) { run_builtin(s, "qz", s.range(0), false, 2, 4); }
void BM_qz_direct(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = filled(n, false);
    std::vector<lapack_complex_double> alpha(n), beta(n), vsl(static_cast<std::size_t>(n) * n),
        vsr(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        const std::vector<double> c = copy_of(*a);
        std::vector<lapack_complex_double> x(c.size()), y(c.size());
        // zgges overwrites both matrices of the pair, so x and y need separate storage although
        // they start equal. The conversion to complex is timed as well.
        for (std::size_t i = 0; i < c.size(); ++i) x[i] = y[i] = c[i];
        lapack_int sdim = 0;
        // 'N' turns off eigenvalue ordering, which is why the selection function may be null.
        LAPACKE_zgges(LAPACK_COL_MAJOR, 'V', 'V', 'N', nullptr, n, x.data(), n, y.data(), n, &sdim, alpha.data(),
                      beta.data(), vsl.data(), n, vsr.data(), n);
        benchmark::DoNotOptimize(vsr.data());
    }
}

}  // namespace

// Wall-clock time is used because LAPACK may spread work over threads that the main thread's CPU
// time would not show. The last line ends in a semicolon, so the uses below have none.
#define ZV_PAIR(name, size)                                                                                       \
    BENCHMARK(BM_##name##_builtin)->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)    \
        ->ComputeStatistics("min", fastest);                                                                   \
    BENCHMARK(BM_##name##_direct)->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)     \
        ->ComputeStatistics("min", fastest);
// One size feeds both rows of a pair, so they cannot drift apart when it is changed.
ZV_PAIR(inv, 2000)
ZV_PAIR(det, 2000)
ZV_PAIR(eig_symmetric, 1000)
ZV_PAIR(eig_general, 500)
ZV_PAIR(svd, 1000)
ZV_PAIR(qr, 2000)
ZV_PAIR(qz, 300)
