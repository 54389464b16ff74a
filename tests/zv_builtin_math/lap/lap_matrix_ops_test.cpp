/*
 * Checks the dense and sparse matrix helpers by exact pointers, row indices and values, and by the
 * counters kept in lap_common. Each test makes its own lap_common and passes it to the calls it
 * tests, so status, allocation counts and memory totals build up in call order, and moving a call
 * changes what later lines may expect. Three tests start from one small 3x3 matrix whose results
 * can be worked out by hand. At the end a test frees what it made and expects the counters back at
 * zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_sparse_ops.hpp"

using namespace zelv::LAP;

namespace {

std::string error_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// The size test comes first because s.size() - tail.size() would wrap around for a short s. Text
// in front of the tail is not pinned.
bool ends_with(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// 3x3 [1 4 0; 2 5 7; 3 0 8] as a packed, sorted real matrix.
void full3(lap_common<double>& c, lap_sparse<double>& A)
{
    // Column 1 is slots p[1] = 3 up to p[2] = 5: rows 0 and 1 with values 4 and 5.
    const long p[] = {0, 3, 5, 7}, i[] = {0, 1, 2, 0, 1, 1, 2};
    const double x[] = {1, 2, 3, 4, 5, 7, 8};
    lap_make_sparse<double>(c, A, p, i, x, nullptr, 3, 3, 7, 1, 1, 0, 1);
}

std::vector<long> pointers(const lap_sparse<double>& A) { return {A.p, A.p + A.ncol + 1}; }
std::vector<long> rows(const lap_sparse<double>& A) { return {A.i, A.i + A.p[A.ncol]}; }

}  // namespace

TEST(LapMatrices, DenseChecksAndReshape)
{
    lap_common<double> c;
    DenseMatrix<double> X;
    // The last case asks for 4 * 2^62 = 2^64 entries, which wraps to 0 in 64 bits, so the size has
    // to be refused before the product is used.
    const struct {
        std::uint64_t nrow, ncol, d;
        int xtype;
        const char* message;
        std::int32_t status;
    } bad[] = {
        {4, 2, 3, 1, "行主维度参数非法。", -4},
        {4, 2, 4, 0, "不支持的数据类型。", -4},
        {4, std::uint64_t(1) << 62, 4, 1, "问题规模太大。", -3},
    };
    for (auto b : bad) {
        EXPECT_TRUE(ends_with(error_of([&] { lap_allocate_dense(c, X, b.nrow, b.ncol, b.d, b.xtype); }), b.message))
            << b.message;
        EXPECT_EQ(c.status, b.status);
    }
    lap_allocate_dense(c, X, 2, 2, 3, 1);
    EXPECT_EQ(X.nzmax, 6u);
    EXPECT_EQ(X.x[0], 0.0);
    X.x[1] = 42;
    // Reshaping to the same shape and type must keep the block, so both the address and the
    // written 42 survive.
    double* before = X.x;
    EXPECT_EQ(&lap_reshape_dense(c, X, 2, 2, 3, 1), &X);
    EXPECT_EQ(X.x, before);
    EXPECT_EQ(X.x[1], 42.0);
    lap_reshape_dense(c, X, 2, 2, 3, 3);
    EXPECT_EQ(X.xtype, 3);
    ASSERT_NE(X.z, nullptr);
    lap_free_dense(c, X);
    EXPECT_EQ(c.allocation_count, 0u);
}

TEST(LapMatrices, TrianglesAndBands)
{
    lap_common<double> c;
    lap_sparse<double> A;
    full3(c, A);
    struct Case {
        const char* name;
        std::function<lap_sparse<double>*()> make;
        std::vector<long> p, i;
    };
    const Case cases[] = {
        {"tril 0", [&] { return lap_sparse_tril(c, A, 0); }, {0, 3, 4, 5}, {0, 1, 2, 1, 2}},
        {"triu 0", [&] { return lap_sparse_triu(c, A, 0); }, {0, 1, 3, 5}, {0, 0, 1, 1, 2}},
        {"band 0..1", [&] { return lap_band_inplace(c, &A, 0, 1, 1, 0); }, {0, 1, 3, 5}, {0, 0, 1, 1, 2}},
        {"band empty", [&] { return lap_band_inplace(c, &A, 1, 0, 1, 0); }, {0, 0, 0, 0}, {}},
        {"band strict lower", [&] { return lap_band_inplace(c, &A, -5, 0, -1, 0); }, {0, 2, 2, 2}, {1, 2}},
    };
    for (auto const& k : cases) {
        // The struct comes from new while its arrays are counted in c, so freeing takes two steps,
        // arrays first.
        lap_sparse<double>* T = k.make();
        EXPECT_EQ(pointers(*T), k.p) << k.name;
        EXPECT_EQ(rows(*T), k.i) << k.name;
        lap_free_sparse(c, *T);
        delete T;
    }
    // An upper-stored matrix treats k1 = -5 as 0; mode -1 drops the diagonal.
    A.stype = 1;
    lap_sparse<double>* U = lap_band_inplace(c, &A, -5, 5, -1, 0);
    EXPECT_EQ(rows(*U), (std::vector<long>{0, 1}));
    EXPECT_EQ(U->xtype, 0);
    lap_free_sparse(c, *U);
    delete U;
    A.stype = 0;
    // In place, values kept.
    lap_band_inplace(c, &A, 0, 0, 1, 1);
    EXPECT_EQ(pointers(A), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<double>(A.x, A.x + 3), (std::vector<double>{1, 5, 8}));
    EXPECT_EQ(A.nzmax, 3u);
    lap_free_sparse(c, A);
    EXPECT_EQ(c.index_memory.count, 0u);
    EXPECT_EQ(c.allocation_count, 0u);
}

TEST(LapMatrices, ChangeComplexityRoundTripAndFailure)
{
    lap_common<double> c;
    lap_sparse<double> A;
    full3(c, A);
    ASSERT_EQ(lap_change_complexity(c, A, 2), 1);
    ASSERT_EQ(lap_change_complexity(c, A, 3), 1);
    // Imaginary parts of -k make entry 6 the pair (8, -6), found at x[12] and x[13] once the two
    // arrays are interleaved.
    for (int k = 0; k < 7; ++k) A.z[k] = -k;
    ASSERT_EQ(lap_change_complexity(c, A, 2), 1);
    EXPECT_EQ(A.x[2 * 6], 8.0);
    EXPECT_EQ(A.x[2 * 6 + 1], -6.0);
    ASSERT_EQ(lap_change_complexity(c, A, 1), 1);
    EXPECT_EQ(std::vector<double>(A.x, A.x + 7), (std::vector<double>{1, 2, 3, 4, 5, 7, 8}));
    // Only the 7 real values remain counted here; the index arrays are counted in index_memory.
    EXPECT_EQ(c.memory_in_use, 7 * sizeof(double));
    // A failing allocation leaves the matrix as it was.
    double* x = A.x;
    c.fail_allocation = 1;
    EXPECT_EQ(lap_change_complexity(c, A, 2), 0);
    EXPECT_EQ(c.status, -2);
    EXPECT_EQ(A.xtype, 1);
    EXPECT_EQ(A.x, x);
    EXPECT_EQ(c.allocation_count, 1u);
    EXPECT_TRUE(ends_with(error_of([&] { lap_change_complexity(c, A, 4); }), "无效的数据类型。"));
    ASSERT_EQ(lap_change_complexity(c, A, 0), 1);
    EXPECT_EQ(A.x, nullptr);
    lap_free_sparse(c, A);
    EXPECT_EQ(c.allocation_count, 0u);
}

TEST(LapMatrices, GroupResizeIsAllOrNothing)
{
    lap_common<double> c;
    lap_sparse<double> A;
    full3(c, A);
    ASSERT_EQ(lap_change_complexity(c, A, 3), 1);
    for (int k = 0; k < 7; ++k) A.z[k] = 10 + k;
    const std::uint64_t in_use = c.memory_in_use, index_in_use = c.index_memory.in_use;
    // The second of the three new arrays cannot be had.
    c.fail_allocation = 2;
    EXPECT_TRUE(ends_with(error_of([&] { lap_reallocate_sparse(c, A, 20); }), "内存不足。"));
    EXPECT_EQ(A.nzmax, 7u);
    EXPECT_EQ(c.memory_in_use, in_use);
    EXPECT_EQ(c.index_memory.in_use, index_in_use);
    EXPECT_EQ(rows(A), (std::vector<long>{0, 1, 2, 0, 1, 1, 2}));
    // The same request now succeeds, so a forced failure holds for one allocation and does not
    // stay armed.
    ASSERT_TRUE(lap_reallocate_sparse(c, A, 20));
    EXPECT_EQ(A.nzmax, 20u);
    EXPECT_EQ(A.z[6], 16.0);
    lap_free_sparse(c, A);
    EXPECT_EQ(c.memory_in_use, 0u);
    EXPECT_EQ(c.index_memory.in_use, 0u);
}
