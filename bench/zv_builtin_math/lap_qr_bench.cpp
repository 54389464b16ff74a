// Sparse QR: R = Q'A (Q not formed) and the least-squares solve A\b on [L2; I] (L2 the 5-point
// Laplacian of a 300 x 300 grid) and on a random 2e5 x 1e5 matrix with 1e6 entries, beside the
// same collection's multifrontal QR called from this program, both with the COLAMD ordering and
// the default tolerance. Counters: nnz_R, rank and rss_mb (growth of the resident peak during the
// call, in MB). ZV_QR_RANDOM_SCALE (default 1) divides the random matrix's sizes.
#include <benchmark/benchmark.h>

#include <SuiteSparseQR_C.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_qr.hpp"

using namespace zelv::LAP;

namespace {

// Returns the number after the colon on the first line of the Linux process status that starts
// with key, in kB. std::stod skips the blanks before the number and stops at the unit. A key that
// is not found gives 0.
double resident_kb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1));
    return 0;
}
double resident_start()
{
    // Writing 5 to clear_refs resets the peak resident size (VmHWM) to the current one, so an
    // earlier, larger case does not hide this one's peak. The temporary stream closes at the end
    // of the statement, so the reset is done before VmRSS is read.
    std::ofstream("/proc/self/clear_refs") << "5";
    return resident_kb("VmRSS:");
}

struct Csc {
    long m = 0, n = 0;
    std::vector<long> p, i;
    std::vector<double> x;
};

// Stacks the k x k grid Laplacian on an identity, giving 2n rows and n columns with full column
// rank. For k = 300, n is 90000 and there are 448800 + 90000 = 538800 entries.
Csc laplace_on_identity(long k)
{
    const long n = k * k;
    Csc A;
    A.m = 2 * n;
    A.n = n;
    A.p.push_back(0);
    for (long v = 0; v < n; ++v) {
        const long r = v % k, s = v / k;
        if (s > 0) A.i.push_back(v - k), A.x.push_back(-1);
        if (r > 0) A.i.push_back(v - 1), A.x.push_back(-1);
        A.i.push_back(v), A.x.push_back(4);
        if (r + 1 < k) A.i.push_back(v + 1), A.x.push_back(-1);
        if (s + 1 < k) A.i.push_back(v + k), A.x.push_back(-1);
        // The identity entry lies in row n + v, below all Laplacian rows, so pushing it last keeps
        // the column ascending as the sorted flags later claim.
        A.i.push_back(n + v), A.x.push_back(1);
        A.p.push_back(long(A.i.size()));
    }
    return A;
}

// The fixed seed gives the same matrix in every run. Each column gets nnz / n distinct rows, 10 at
// full size; the redraw loop can end only if m is at least that number.
Csc random_matrix(long m, long n, long nnz)
{
    std::mt19937_64 g(7);
    std::uniform_int_distribution<long> row(0, m - 1);
    std::uniform_real_distribution<double> u(-1, 1);
    Csc A;
    A.m = m;
    A.n = n;
    A.p.push_back(0);
    const long per = nnz / n;
    std::vector<long> rows;
    for (long j = 0; j < n; ++j) {
        rows.clear();
        while (long(rows.size()) < per) {
            const long r = row(g);
            if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
        }
        std::sort(rows.begin(), rows.end());
        for (long r : rows) A.i.push_back(r), A.x.push_back(u(g));
        A.p.push_back(long(A.i.size()));
    }
    return A;
}

const Csc& matrix(int which)
{
    static const Csc lap = laplace_on_identity(300);
    static const Csc rnd = [] {
        const char* s = std::getenv("ZV_QR_RANDOM_SCALE");
        // Text that is not a number reads as 0 and is raised to 1, as are negative values, so the
        // divisor is never zero. The variable is read once, when the matrices are first built.
        const long d = s ? std::max(1L, std::atol(s)) : 1;
        return random_matrix(200000 / d, 100000 / d, 1000000 / d);
    }();
    return which == 0 ? lap : rnd;
}

void ours(benchmark::State& state)
{
    const Csc& M = matrix(int(state.range(0)));
    const bool solve = state.range(1) != 0;
    lap_common<double> c;
    lap_sparse<double> A;
    A.nrow = M.m;
    A.ncol = M.n;
    A.nzmax = M.i.size();
    // A only borrows the arrays of the shared static matrix, and the casts are there because the
    // fields are not const. A is never given to lap_free_sparse, since the vectors in M own the
    // memory.
    A.p = const_cast<long*>(M.p.data());
    A.i = const_cast<long*>(M.i.data());
    A.x = const_cast<double*>(M.x.data());
    A.xtype = 1;
    A.sorted = 1;
    std::vector<double> b(std::size_t(M.m), 1.0);
    DenseMatrix<double> B;
    B.nrow = M.m;
    B.ncol = 1;
    B.nzmax = M.m;
    B.d = M.m;
    B.x = b.data();
    // nnz and rank are set only when R is computed, so the least-squares cases report 0 for both.
    double nnz = 0, rank = 0, rss = 0;
    for (auto _ : state) {
        const double base = resident_start();
        if (solve) {
            DenseMatrix<double>* X = lap_qr_solve<double>(c, &A, &B);
            // Peak during the call minus the resident size just before it, from kB to MB; a growth
            // of 51200 kB reads as 50.
            rss = (resident_kb("VmHWM:") - base) / 1024;
            lap_free_dense(c, *X);
            delete X;
        } else {
            lap_sparse<double>* R = nullptr;
            rank = double(lap_qr_rfactor<double>(c, 7, 0, &A, &R, nullptr, -2.0));
            rss = (resident_kb("VmHWM:") - base) / 1024;
            // The last column pointer is the number of entries in R, read before R is released.
            nnz = double(R->p[R->ncol]);
            lap_free_sparse(c, *R);
            delete R;
        }
    }
    state.counters["nnz_R"] = nnz;
    state.counters["rank"] = rank;
    state.counters["rss_mb"] = rss;
}

void peer(benchmark::State& state)
{
    const Csc& M = matrix(int(state.range(0)));
    const bool solve = state.range(1) != 0;
    cholmod_common cm;
    cholmod_l_start(&cm);
    cholmod_sparse A{};
    A.nrow = M.m;
    A.ncol = M.n;
    A.nzmax = M.i.size();
    A.p = const_cast<long*>(M.p.data());
    A.i = const_cast<long*>(M.i.data());
    A.x = const_cast<double*>(M.x.data());
    // Zero means unsymmetric storage with all entries present, the only kind that fits a
    // rectangular matrix.
    A.stype = 0;
    A.itype = CHOLMOD_LONG;
    A.xtype = CHOLMOD_REAL;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = 1;
    // Packed columns are delimited by p alone, so no separate array of column counts is needed.
    A.packed = 1;
    cholmod_dense* B = cholmod_l_ones(M.m, 1, CHOLMOD_REAL, &cm);
    double nnz = 0, rank = 0, rss = 0;
    for (auto _ : state) {
        const double base = resident_start();
        if (solve) {
            cholmod_dense* X = SuiteSparseQR_C_backslash(SPQR_ORDERING_COLAMD, SPQR_DEFAULT_TOL, &A, B, &cm);
            rss = (resident_kb("VmHWM:") - base) / 1024;
            cholmod_l_free_dense(&X, &cm);
        } else {
            cholmod_sparse* R = nullptr;
            SuiteSparse_long* E = nullptr;
            rank = double(SuiteSparseQR_C(SPQR_ORDERING_COLAMD, SPQR_DEFAULT_TOL, 0, 1, &A, nullptr, nullptr, nullptr,
                                          nullptr, &R, &E, nullptr, nullptr, nullptr, &cm));
            // SuiteSparseQR_C returns the rank, or a negative value on failure, with the reason
            // left in cm.status.
            if (rank < 0) state.SkipWithError(("peer status " + std::to_string(cm.status)).c_str());
            rss = (resident_kb("VmHWM:") - base) / 1024;
            nnz = double(cholmod_l_nnz(R, &cm));
            cholmod_l_free_sparse(&R, &cm);
            // CHOLMOD keeps a tally of allocated bytes, so the count and element size must match
            // those of the permutation, one entry per column.
            cholmod_l_free(M.n, sizeof(SuiteSparse_long), E, &cm);
        }
    }
    cholmod_l_free_dense(&B, &cm);
    // The workspace held in cm is released last, after everything allocated through it.
    cholmod_l_finish(&cm);
    state.counters["nnz_R"] = nnz;
    state.counters["rank"] = rank;
    state.counters["rss_mb"] = rss;
}

// range(0): 0 [L2; I], 1 random; range(1): 0 R only, 1 least squares.
BENCHMARK(ours)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same four cases in the same order as ours, timed by the wall clock so that work done in
// other threads is counted fairly.
BENCHMARK(peer)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
