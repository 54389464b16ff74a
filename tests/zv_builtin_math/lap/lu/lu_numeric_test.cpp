// The numeric phase of the multifrontal LU through its driver: residual of the extracted factors
// (P*A*Q = L*U without scaling, P*(R\A)*Q = L*U with it) on random, grid, singular,
// rectangular and complex matrices, the chunk format's chains, the statistics, the parameter
// clamps and the failure statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "lu_engine_fixture.hpp"

using namespace zelv::LAP;
using namespace lu_fixture;

namespace {

// Factorizes A with the given scaling and column mode and checks the residual of the extracted
// factors. A failed ASSERT leaves only this helper, so the calling test goes on with its next
// matrix.
template <class T> void expect_factors(const Csc<T>& A, double bound, double scale_mode, double fixed, const char* what)
{
    Factor<T> r;
    r.params[lu_param::scale_mode] = static_cast<R_of<T>>(scale_mode);
    const long st = r.go(A, fixed != 0);
    // Status 1 reports a singular matrix and still comes with factors, so only negative values
    // count as failure. Sparse random matrices may well be singular.
    ASSERT_GE(st, 0) << what;
    EXPECT_LT(r.residual(A), bound) << what;
    // Column k of U is column Q[k] of the input. Put back there, it keeps U*Q' upper triangular
    // only if none of its row indices exceeds Q[k].
    if (fixed != 0) {
        // Only empty columns move (to the end), so U*Q' stays upper triangular: P*A = L*(U*Q').
        for (long k = 0; k < A.n; ++k)
            for (long q = r.Up[static_cast<std::size_t>(k)]; q < r.Up[static_cast<std::size_t>(k + 1)]; ++q)
                EXPECT_LE(r.Ui[static_cast<std::size_t>(q)], r.Q[static_cast<std::size_t>(k)]) << what;
    }
}

}  // namespace

// Runs each shape with three seeds, the three scale modes and both column modes, in double,
// complex and float: 8 * 3 * 3 * 2 * 3 = 1296 factorizations, plus two grids.
TEST(LuNumeric, ResidualOverMatrixKinds)
{
    struct Case {
        const char* what;
        long m, n;
        double density, diag;
    };
    const Case cases[] = {
        {"square sparse", 60, 60, 0.05, 0},   {"square diagonal heavy", 80, 80, 0.04, 3},
        {"denser", 40, 40, 0.3, 0},           {"wide", 20, 45, 0.1, 0},
        {"tall", 45, 20, 0.1, 0},             {"one column", 7, 1, 0.5, 1},
        {"one row", 1, 7, 0.5, 1},            {"larger", 300, 300, 0.01, 1},
    };
    for (const Case& c : cases)
        for (unsigned seed : {1u, 2u, 3u})
            for (double scale : {0.0, 1.0, 2.0})
                for (double fixed : {0.0, 1.0}) {
                    expect_factors(random_matrix<double>(c.m, c.n, c.density, c.diag, seed), 1e-9, scale, fixed, c.what);
                    expect_factors(random_matrix<cd>(c.m, c.n, c.density, c.diag, seed), 1e-9, scale, fixed, c.what);
                    // Single precision carries only about seven decimal digits, hence the much
                    // wider bound.
                    expect_factors(random_matrix<float>(c.m, c.n, c.density, c.diag, seed), 2e-3, scale, fixed, c.what);
                }
    expect_factors(grid(25), 1e-12, 0, 0, "grid");
    expect_factors(grid(25), 1e-12, 1, 1, "grid, fixed columns");
}

TEST(LuNumeric, SingularMatricesGiveCompleteFactors)
{
    // Rank one, a zero column, a zero row, and a single explicit zero.
    const Csc<double> cases[] = {
        {2, 2, {0, 2, 4}, {0, 1, 0, 1}, {1, 1, 1, 1}},
        {3, 3, {0, 2, 2, 4}, {0, 2, 1, 2}, {1, 2, 3, 4}},
        {3, 3, {0, 2, 3, 4}, {0, 1, 1, 0}, {1, 2, 3, 4}},
        {3, 3, {0, 1, 1, 1}, {2}, {0.0}},
    };
    for (const Csc<double>& A : cases) {
        Factor<double> r;
        r.params[lu_param::scale_mode] = 0;
        // A singular matrix gives the positive status 1, not an error: the factors exist and still
        // reproduce A, as the residual shows.
        EXPECT_EQ(r.go(A), 1);
        EXPECT_LT(r.residual(A), 1e-14);
        EXPECT_LT(r.info[66], 3);
        EXPECT_EQ(r.info[lu_stat::status], 1);
        // The estimate is exactly 0 for a singular matrix, even where the zero pivot comes from an
        // empty row or column.
        EXPECT_EQ(r.N->recip_cond_estimate, 0);
    }
}

TEST(LuNumeric, ChainsStoreFewerIndicesThanEntries)
{
    // A dense block factorizes in one front: its L columns and U rows share their patterns.
    Csc<double> A = random_matrix<double>(60, 60, 1.0, 0, 5);
    // With scaling off, the residual is that of P*A*Q = L*U itself.
    Factor<double> r;
    r.params[lu_param::scale_mode] = 0;
    ASSERT_EQ(r.go(A), 0);
    EXPECT_LT(r.residual(A), 1e-10);
    // L and U both count a full diagonal: 60 * 61 / 2 = 1830 entries each, 3660 together.
    EXPECT_EQ(r.fill(), 60 * 60 + 60);
    // Storing one index per entry would take 3660; sharing patterns along a chain has to bring
    // this below 600.
    EXPECT_LT(r.info[63], 60 * 10);  // indices stored
    EXPECT_EQ(r.info[43] + r.info[44], r.fill());
    long starts = 0;
    // A negative l_start marks a pivot that begins a new chain. Fewer than 60 of them means that
    // at least one pivot continues the chain before it.
    for (long k = 0; k < r.N->pivot_count; ++k) starts += r.N->l_start[k] < 0 ? 1 : 0;
    EXPECT_LT(starts, 60);
    // The arrays have one entry past the last pivot, and it is set as well: a negative start, as
    // at a new chain, and a U count of zero.
    EXPECT_EQ(r.N->l_start[r.N->pivot_count], -1);
    EXPECT_EQ(r.N->u_count[r.N->pivot_count], 0);
}

TEST(LuNumeric, DropToleranceLeavesSmallEntriesOut)
{
    const Csc<double> A = grid(12);
    // Two runs on the same matrix that differ only in the drop tolerance, so any difference in
    // fill comes from dropping.
    Factor<double> keep, drop;
    keep.params[lu_param::scale_mode] = drop.params[lu_param::scale_mode] = 0;
    drop.params[lu_param::drop_tolerance] = 0.05;
    ASSERT_EQ(keep.go(A), 0);
    ASSERT_EQ(drop.go(A), 0);
    EXPECT_EQ(keep.info[79], 0);
    EXPECT_GT(drop.info[79], 0);
    EXPECT_LT(drop.fill(), keep.fill());
    // Entries counted before dropping, less those kept in L and U, must equal the number dropped.
    EXPECT_EQ(drop.info[77] + drop.info[78] - drop.info[43] - drop.info[44], drop.info[79]);
    EXPECT_LT(drop.residual(A), 0.1);
    // The lower bound matters as much as the upper one: a residual at rounding level would mean
    // that nothing of weight had been left out.
    EXPECT_GT(drop.residual(A), 1e-6);
}

TEST(LuNumeric, ParametersAreClamped)
{
    const Csc<double> A = random_matrix<double>(30, 30, 0.1, 1, 9);
    struct Case {
        int param;
        double given;
        double used;
    };
    // Tolerances are cut to the range 0 to 1. A scale mode is truncated first, so 2.7 gives 2 and
    // 0.9 gives 0, while 3 and -1 lie outside the modes and fall back to 1. The front size ratio
    // is capped at 1 only from above: -2000 passes unchanged.
    const Case cases[] = {{lu_param::pivot_tolerance, 1.5, 1}, {lu_param::pivot_tolerance, -0.3, 0},
                          {lu_param::scale_mode, 2.7, 2},       {lu_param::scale_mode, 0.9, 0},
                          {lu_param::scale_mode, 3, 1},         {lu_param::scale_mode, -1, 1},
                          {lu_param::front_size_ratio, 3, 1},   {lu_param::front_size_ratio, -2000, -2000},
                          {lu_param::drop_tolerance, -1, 0}};
    for (const Case& c : cases) {
        Factor<double> r;
        r.params[c.param] = c.given;
        ASSERT_GE(r.go(A), 0);
        double used = 0;
        // Reads the value back from the numeric record, which holds what the factorization used
        // rather than what was passed in.
        switch (c.param) {
        case lu_param::pivot_tolerance: used = r.N->pivot_tolerance; break;
        case lu_param::scale_mode: used = static_cast<double>(r.N->scale_mode); break;
        case lu_param::front_size_ratio: used = r.N->front_size_ratio; break;
        default: used = r.N->drop_tolerance; break;
        }
        EXPECT_EQ(used, c.used) << c.param << " " << c.given;
        EXPECT_LT(r.residual(A), 1e-10);
    }
}

TEST(LuNumeric, StatusOfBadArguments)
{
    lap_common<double> c;
    const Csc<double> A = grid(3);
    LuSymbolic<double>* S = nullptr;
    double info[lu_stat_count];
    ASSERT_EQ(LAP_LU_symbolic<double>(c, A.m, A.n, A.p.data(), A.i.data(), A.x.data(), nullptr, nullptr, nullptr,
                                      nullptr, &S, nullptr, info),
              0);
    LuNumeric<double>* N = nullptr;
    // A null analysis gives -4, and the status is also written to info[0].
    EXPECT_EQ(LAP_LU_numeric<double>(c, A.p.data(), A.i.data(), A.x.data(), nullptr, nullptr, &N, nullptr, info), -4);
    EXPECT_EQ(info[0], -4);
    // The analysis is valid here, but the values are missing, which has its own status.
    EXPECT_EQ(LAP_LU_numeric<double>(c, A.p.data(), A.i.data(), nullptr, nullptr, S, &N, nullptr, info), -5);
    // Another pattern than the analysed one: one entry more in the last column.
    Csc<double> B = A;
    B.i.push_back(0);
    B.x.push_back(1.0);
    // The last column pointer grows with the arrays, so B is consistent in itself and differs from
    // the analysed pattern only by its extra entry.
    B.p.back() += 1;
    EXPECT_EQ(LAP_LU_numeric<double>(c, B.p.data(), B.i.data(), B.x.data(), nullptr, S, &N, nullptr, info), -11);
    // A failed call hands back no record, so there is nothing for the caller to free.
    EXPECT_EQ(N, nullptr);
    // The same analysis still works after the failed calls, and the statistics array may be null.
    EXPECT_EQ(LAP_LU_numeric<double>(c, A.p.data(), A.i.data(), A.x.data(), nullptr, S, &N, nullptr, nullptr), 0);
    EXPECT_TRUE(lu_numeric_is_valid(N));
    lu_free_numeric(c, &N);
    lu_free_symbolic(c, &S);
    // The counters are back at zero only if the failed calls above released their storage too.
    EXPECT_EQ(c.index_memory.in_use, 0u);
    EXPECT_EQ(c.byte_memory.in_use, 0u);
    EXPECT_EQ(c.memory_in_use, 0u);
}

// A front routine that fails ends the kernel with -1 (the line goes to the debug log); the
// driver's caller then raises the memory message.
TEST(LuNumeric, FailedFrontRoutineEndsTheKernel)
{
    lap_common<double> c;
    const Csc<double> A = grid(5);
    LuSymbolic<double>* S = nullptr;
    LuNumeric<double>* N = nullptr;
    double info[lu_stat_count];
    ASSERT_EQ(LAP_LU_symbolic<double>(c, A.m, A.n, A.p.data(), A.i.data(), A.x.data(), nullptr, nullptr, nullptr,
                                      nullptr, &S, nullptr, info),
              0);
    LuWork<double> W;
    ASSERT_TRUE(LAP_LU_work_alloc(c, W, *S));
    ASSERT_TRUE(LAP_LU_numeric_alloc(c, &N, *S, false, 2.0));
    // The kernel is called without the driver, so the parameters that the driver would store in
    // the record are set by hand.
    N->scale_mode = 0;
    N->pivot_tolerance = 0.1;
    N->front_size_ratio = 0.5;
    LuFrontBlas<double> refusing = lu_default_front_blas<double>();
    // No size is accepted, so the first update with a pending pivot fails, however small the
    // front.
    refusing.fits = [](long) { return false; };
    W.blas = &refusing;
    EXPECT_EQ(LAP_LU_kernel<double>(c, A.p.data(), A.i.data(), A.x.data(), nullptr, *N, W, *S), -1);
    // The kernel leaves the work and the numeric record to its caller even when it fails, so both
    // are released here.
    lu_free_work(c, &W);
    lu_free_numeric(c, &N);
    lu_free_symbolic(c, &S);
    EXPECT_EQ(c.index_memory.in_use, 0u);
}
