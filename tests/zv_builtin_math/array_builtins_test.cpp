// diag, tril, triu, find and cross on what the language cannot build directly: sparse matrices
// with stored zeros and free slots inside columns, strided views, and large operands.
#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>

#include "arith_support.hpp"

namespace arith_test {
namespace {

using zelv::sparse_matrix;

// 3x3 sparse double: column 0 holds rows 0, 1 (a stored zero at row 1) and a free slot with a
// stale 9 in row 2; column 1 holds row 1; column 2 holds rows 0 and 2.
value sparse_with_zero_and_free_slot() {
    const long ir[] = {0, 1, 2, 1, 0, 2};
    const long jc[] = {0, 3, 4, 6};
    const double pr[] = {1, 0, 9, 5, 3, 7};
    auto* s = new sparse_matrix<double>(3, 3, 6, ir, jc, pr);
    s->jce()[0] = 2;
    s->jce()[1] = 4;
    s->jce()[2] = 6;
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, s));
}

// Stored entries of a sparse result as "row:value" per column, columns split by '|'.
std::string entries(const za_obj& v) {
    const auto& s = v.payload<sparse_matrix<double>>();
    std::string out;
    for (long j = 0; j < s.cols(); ++j) {
        if (j) out += '|';
        for (long p = s.jc()[j]; p < s.jce()[j]; ++p)
            out += std::to_string(s.ir()[p]) + ":" + num(s.pr()[p]) + " ";
    }
    return out;
}

TEST(ArrayBuiltins, SparseInputsReadThroughColumnEnds) {
    const value s = sparse_with_zero_and_free_slot();
    // The stale slot never appears; the stored zero stays inside a triangle and is not found.
    EXPECT_EQ(entries(*call("tril", {s})), "0:1 1:0 |1:5 |2:7 ");
    EXPECT_EQ(entries(*call("triu", {s})), "0:1 |1:5 |0:3 2:7 ");
    EXPECT_EQ(entries(*call("triu", {s, scalar(1.0)})), "||0:3 ");
    EXPECT_EQ(text(*call("find", {s})), "1 5 7 9");
    // diag extracts the stored nonzeros only; the stored zero on diagonal -1 is left out.
    EXPECT_EQ(entries(*call("diag", {s})), "0:1 1:5 2:7 ");
    EXPECT_EQ(entries(*call("diag", {s, scalar(-1.0)})), "");
}

TEST(ArrayBuiltins, SparseDiagBuildKeepsStoredZeros) {
    const long ir[] = {0, 2};
    const long jc[] = {0, 2};
    const double pr[] = {0, 4};
    auto* column = new sparse_matrix<double>(3, 1, 2, ir, jc, pr);
    const value v = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, column));
    EXPECT_EQ(entries(*call("diag", {v, scalar(1.0)})), "|0:0 ||2:4 ");
}

TEST(ArrayBuiltins, StridedViewsMatchContiguousCopies) {
    zelv::matrix<double> m(4, 5, 0);
    for (long i = 0; i < m.size(); ++i) m[i] = static_cast<double>(i + 1);
    // Rows 0 and 2 of columns 1, 3: a view with row stride 2 and column stride 8.
    const value view = from_matrix(m.view({2, 2}, {2, 8}, 4));
    const value copy = from_matrix(m.view({2, 2}, {2, 8}, 4).contiguous());
    for (const char* name : {"tril", "triu", "diag", "find"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text(*call(name, {view})), text(*call(name, {copy})));
    }
    EXPECT_EQ(text(*call("kron", {view, view})), text(*call("kron", {copy, copy})));
}

TEST(ArrayBuiltins, CrossParallelMatchesSerialComponents) {
    const long n = 3 * 2000;
    zelv::matrix<double> a(3, n / 3, 0), b(3, n / 3, 0);
    for (long i = 0; i < n; ++i) {
        a[i] = 1.0 / static_cast<double>(i + 1);
        b[i] = static_cast<double>(i % 7) - 3.25;
    }
    const auto r = call("cross", {from_matrix(a), from_matrix(b)});
    const auto& c = r->payload<zelv::matrix<double>>();
    for (long v = 0; v < n / 3; ++v) {
        const double* x = a.data() + 3 * v;
        const double* y = b.data() + 3 * v;
        const volatile double p1 = x[1] * y[2], q1 = x[2] * y[1];
        ASSERT_EQ(c[3 * v], p1 - q1) << v;
        const volatile double p3 = x[0] * y[1], q3 = x[1] * y[0];
        ASSERT_EQ(c[3 * v + 2], p3 - q3) << v;
    }
}

TEST(ArrayBuiltins, IntegerCrossAndKronSaturate) {
    using L = std::numeric_limits<long>;
    const value big = mat<long>(1, 3, {L::min(), L::max(), 0});
    const value other = mat<long>(1, 3, {L::max(), L::min(), 1});
    // Components max*1 - 0*min, 0*max - min*1 = 2^63 and min*min - max*max = 2^64 - 1: the last two saturate.
    EXPECT_EQ(text(*call("cross", {big, other})), text(*mat<long>(1, 3, {L::max(), L::max(), L::max()})));
    const value u = mat<unsigned long>(1, 3, {0, 1, 2});
    const value w = mat<unsigned long>(1, 3, {3, 4, 5});
    EXPECT_EQ(text(*call("cross", {u, w})), text(*mat<unsigned long>(1, 3, {0, 6, 0})));
    EXPECT_EQ(text(*call("kron", {scalar<unsigned long>(1), scalar(1e30)})), text(*scalar(std::numeric_limits<unsigned long>::max())));
    EXPECT_EQ(text(*call("kron", {scalar<long>(1), scalar(-1e30)})), text(*scalar(L::min())));
}

TEST(ArrayBuiltins, HugeOffsetsAreRefusedBeforeAllocating) {
    EXPECT_NE(failure("diag", {scalar(1.0), scalar(std::numeric_limits<long>::max())}), "");
    EXPECT_NE(failure("diag", {scalar(1.0), scalar(std::numeric_limits<long>::min())}), "");
    EXPECT_EQ(dims_text(*call("diag", {mat<double>(2, 2, {1, 2, 3, 4}), scalar(std::numeric_limits<long>::min())})), "0x1");
}

}  // namespace
}  // namespace arith_test
