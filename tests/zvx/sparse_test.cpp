// Sparse matrices: capacity, counts, the fill protocol and the layout check when it closes.
#include <zelvara/zv_core/sparse.hpp>

#include <gtest/gtest.h>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

// The 3x3 matrix [0 0 7; 1 0 0; 0 0 2] written through the getters.
owned filled()
{
    owned s(zxCreateSparse(3, 3, 5, 0));
    double* pr = zxGetSparseDoubles(s.get());
    std::int64_t* ir = zxGetIr(s.get());
    std::int64_t* jc = zxGetJc(s.get());
    pr[0] = 1, ir[0] = 1;
    pr[1] = 7, ir[1] = 0;
    pr[2] = 2, ir[2] = 2;
    jc[0] = 0, jc[1] = 1, jc[2] = 1, jc[3] = 3;
    zxSparseFinalize(s.get());
    return s;
}

}  // namespace

TEST(ZvxSparse, CountsAndCapacity)
{
    owned s(zxCreateSparse(4, 5, 10, 0));
    EXPECT_EQ(zxGetNnz(s.get()), 0);
    EXPECT_EQ(zxGetNzmax(s.get()), 10);
    owned f = filled();
    zxSetNzmax(f.get(), 2);
    EXPECT_EQ(zxGetNzmax(f.get()), 3);
    zxSetNzmax(f.get(), 8);
    EXPECT_EQ(zxGetNzmax(f.get()), 8);
    EXPECT_EQ(zxGetSparseDoubles(f.get())[2], 2);
    owned d(zxCreateDoubleMatrix(2, 2, 0));
    EXPECT_EQ(zxGetNzmax(d.get()), -1);
    EXPECT_EQ(zxGetNnz(d.get()), -1);
    EXPECT_EQ(zxGetIr(d.get()), nullptr);
    zxSparseFinalize(d.get());
}

TEST(ZvxSparse, CreatorsAndTypedGetters)
{
    owned a(zxCreateSparseNumericMatrix(2, 2, 1, zxDOUBLE_CLASS, 2));
    EXPECT_TRUE(zxIsSparseRealDouble(a.get()));
    owned b(zxCreateSparseNumericMatrix(2, 2, 1, zxLOGICAL_CLASS, 0));
    EXPECT_EQ(b, nullptr);
    owned c(zxCreateSparseNumericMatrix(2, 2, 1, zxSINGLE_CLASS, 0));
    EXPECT_EQ(zxGetSparseDoubles(c.get()), nullptr);
    EXPECT_NE(zxGetIr(c.get()), nullptr);
    EXPECT_NE(zxGetSparseSingles(c.get()), nullptr);
    owned l(zxCreateSparseLogicalMatrix(2, 2, 1));
    EXPECT_TRUE(zxIsSparseLogical(l.get()));
    EXPECT_EQ(zxGetPr(l.get()), nullptr);
    owned empty(zxCreateSparse(3, 0, 0, 0));
    zxSparseFinalize(empty.get());
    EXPECT_EQ(zxGetNnz(empty.get()), 0);
}

TEST(ZvxSparse, FilledMatrixEqualsTheValueModelsOwn)
{
    owned f = filled();
    const zelv::sparse_matrix<double> expected(
        std::vector<zelv::triplet<double>>{{1, 0, 1}, {7, 2, 0}, {2, 2, 2}}, 3, 3);
    const auto& got = value(f.get()).payload<zelv::sparse_matrix<double>>();
    ASSERT_EQ(got.nnz(), expected.nnz());
    for (long i = 0; i < 3; ++i)
        for (long j = 0; j < 3; ++j) EXPECT_EQ(got.get_value(i, j), expected.get_value(i, j)) << i << "," << j;
}

TEST(ZvxSparse, FinalizeRefusesLayoutsTheKernelsWouldOverrun)
{
    struct Case {
        const char* what;
        std::int64_t jc[4];
        std::int64_t ir[3];
    };
    const Case cases[] = {
        {"column starts decrease", {0, 2, 1, 3}, {0, 1, 2}},
        {"last start beyond the capacity", {0, 1, 1, 4}, {0, 1, 2}},
        {"negative first start", {-1, 1, 1, 3}, {0, 1, 2}},
        {"row index beyond the rows", {0, 1, 1, 3}, {3, 0, 2}},
        {"negative row index", {0, 1, 1, 3}, {-1, 0, 2}},
        {"rows descending in a column", {0, 1, 1, 3}, {1, 2, 0}},
        {"duplicate row in a column", {0, 1, 1, 3}, {1, 2, 2}},
    };
    for (const auto& c : cases) {
        owned s(zxCreateSparse(3, 3, 3, 0));
        std::copy(c.jc, c.jc + 4, zxGetJc(s.get()));
        std::copy(c.ir, c.ir + 3, zxGetIr(s.get()));
        EXPECT_THROW(zxSparseFinalize(s.get()), std::runtime_error) << c.what;
        // Nothing was closed: the column ends the value model walks are still all 0.
        const long* ends = value(s.get()).payload<zelv::sparse_matrix<double>>().jce();
        EXPECT_EQ(ends[0] | ends[1] | ends[2], 0) << c.what;
    }
}

TEST(ZvxSparse, RwOnASharedMatrixLeavesTheSharerAlone)
{
    owned f = filled();
    za_obj input(value(f.get()));
    zxGetSparseDoublesRW(handle(input))[0] = 5;
    zxGetIrRW(handle(input))[0] = 2;
    EXPECT_EQ(zxGetSparseDoubles(f.get())[0], 1);
    EXPECT_EQ(zxGetIr(f.get())[0], 1);
}
