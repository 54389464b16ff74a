// The CBLAS/LAPACKE entries: the libraries behind them load on the first call, and arguments in
// integer, vector and stack positions, and the return register, pass through the first (binding)
// call and the later ones unchanged.
#include <cblas.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lapacke.h>

#include <vector>

namespace {

bool loaded(const char* soname)
{
    void* h = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

// C = alpha * A * B + beta * C for 2x2 row-major matrices: 14 arguments, two of them doubles.
std::vector<double> gemm(double alpha, double beta)
{
    const double a[] = {1, 2, 3, 4};
    const double b[] = {5, 6, 7, 8};
    std::vector<double> c = {1, 1, 1, 1};
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, 2, 2, 2, alpha, a, 2, b, 2, beta, c.data(), 2);
    return c;
}

TEST(DeferredLinalg, LoadsOnFirstCallAndPassesArguments)
{
#if defined(__x86_64__)
    EXPECT_FALSE(loaded("libopenblas.so.0"));
    EXPECT_FALSE(loaded("liblapacke.so.3"));
#endif
    // A*B = [19 22; 43 50]
    const std::vector<double> expected = {2 * 19 + 0.5, 2 * 22 + 0.5, 2 * 43 + 0.5, 2 * 50 + 0.5};
    EXPECT_EQ(gemm(2.0, 0.5), expected);  // binds the entry
    EXPECT_EQ(gemm(2.0, 0.5), expected);  // through the filled slot
    EXPECT_TRUE(loaded("libopenblas.so.0"));

    // A LAPACKE function with a double result, then one that writes through its pointers.
    const double m[] = {1, -7, 3, 4};
    EXPECT_EQ(LAPACKE_dlange(LAPACK_ROW_MAJOR, 'I', 2, 2, m, 2), 8.0);
    EXPECT_EQ(LAPACKE_dlange(LAPACK_ROW_MAJOR, '1', 2, 2, m, 2), 11.0);
    double s[] = {2, 1, 1, 3};
    double rhs[] = {3, 5};
    lapack_int pivots[2];
    ASSERT_EQ(LAPACKE_dgesv(LAPACK_ROW_MAJOR, 2, 1, s, 2, pivots, rhs, 1), 0);
    EXPECT_DOUBLE_EQ(rhs[0], 0.8);
    EXPECT_DOUBLE_EQ(rhs[1], 1.4);
    // A singular system is reported, not solved.
    double z[] = {1, 2, 2, 4};
    double zr[] = {1, 1};
    EXPECT_GT(LAPACKE_dgesv(LAPACK_ROW_MAJOR, 2, 1, z, 2, pivots, zr, 1), 0);
}

}  // namespace
