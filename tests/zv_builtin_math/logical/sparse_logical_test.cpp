// and, or and xor with sparse operands: result classes, the merge of two sparse operands with
// expansion of one-row and one-column operands, sparse against dense, NaN and the checks of the
// sparse road.
#include <complex>
#include <limits>

#include <gtest/gtest.h>

#include "logical_support.hpp"

namespace {

using namespace logical_test;

// Sparse operands carry it as a stored entry, dense ones as an ordinary element; float rows cast
// it.
const double nan = std::numeric_limits<double>::quiet_NaN();
// The "error: " prefix is included because the tables compare with the text from result(), which
// adds it to a caught message.
const std::string nan_error = "error: NaN 值无法转换为逻辑值。";

// The expected text starts with "sparse" or "logical", so a row also pins whether the result is
// stored sparsely or densely.
struct Case {
    const char* op;
    value left;
    value right;
    std::string expected;
};

// The row index goes into the trace because many rows share an operator and would otherwise look
// alike in a failure.
void run_table(const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].op) + " case " + std::to_string(i));
        EXPECT_EQ(result(cases[i].op, {cases[i].left, cases[i].right}), cases[i].expected);
    }
}

// A 3x1 column storing 1.0 at row 0 and a stored 0.0 at row 2, and a 1x2 row storing 5.0 in
// column 1: both expand to 3x2.
value column31() { return sparse<double>(3, 1, {{0, 0, 1.0}, {2, 0, 0.0}}); }
// Expanded to three rows this is true at (0,1), (1,1) and (2,1), while column31 expands to true at
// (0,0) and (0,1). Their and is (0,1), and their xor is (0,0), (1,1), (2,1).
value row12() { return sparse<double>(1, 2, {{0, 1, 5.0}}); }
// A 3x4 sparse double with a stored zero.
value m34() { return sparse<double>(3, 4, {{0, 0, 2.0}, {2, 1, -1.0}, {1, 2, 0.0}, {0, 3, 4.0}, {2, 3, 1.0}}); }

// The capacity equals the stored entries of both operands after expansion, limited to rows times
// columns. A 1x4 operand with 2 entries against m34 with 5 gives 2 * 3 + 5 = 11; a stored scalar
// gives 12 + 5, cut to 12. Stored zeros count towards it but produce no entry of their own, so m34
// xor m34 has capacity 10 and is empty.
TEST(LogicalSparse, TwoSparseOperands) {
    run_table({
        {"and", sparse<bool>(1, 1, {{0, 0, true}}), m34(), "sparse 3x4 cap 12: (0,0) (2,1) (0,3) (2,3)"},
        {"and", m34(), sparse<float>(1, 1, {{0, 0, 0.0f}}), "sparse 3x4 cap 12:"},
        {"and", sparse<double>(1, 4, {{0, 1, 3.0}, {0, 3, 1.0}}), m34(), "sparse 3x4 cap 11: (2,1) (0,3) (2,3)"},
        {"and", column31(), row12(), "sparse 3x2 cap 6: (0,1)"},
        {"and", sparse<double>(4, 4, {{1, 1, 1.0}, {3, 2, 2.0}}), sparse<bool>(4, 4, {{1, 1, true}, {2, 2, true}}),
         "sparse 4x4 cap 4: (1,1)"},
        {"or", column31(), row12(), "sparse 3x2 cap 6: (0,0) (0,1) (1,1) (2,1)"},
        {"or", row12(), column31(), "sparse 3x2 cap 6: (0,0) (0,1) (1,1) (2,1)"},
        {"or", sparse<bool>(1, 1, {{0, 0, true}}), m34(),
         "sparse 3x4 cap 12: (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2) (1,2) (2,2) (0,3) (1,3) (2,3)"},
        {"or", sparse<double>(1, 1, {}), m34(), "sparse 3x4 cap 5: (0,0) (2,1) (0,3) (2,3)"},
        {"or", sparse<bool>(4, 4, {{0, 0, true}, {1, 1, true}, {3, 3, true}}),
         sparse<bool>(4, 4, {{0, 0, true}, {1, 1, true}, {3, 3, true}}), "sparse 4x4 cap 6: (0,0) (1,1) (3,3)"},
        {"or", sparse<double>(4, 4, {}), sparse<float>(4, 4, {}), "sparse 4x4 cap 0:"},
        {"xor", column31(), row12(), "sparse 3x2 cap 6: (0,0) (1,1) (2,1)"},
        {"xor", sparse<bool>(1, 1, {{0, 0, true}}), m34(),
         "sparse 3x4 cap 12: (1,0) (2,0) (0,1) (1,1) (0,2) (1,2) (2,2) (1,3)"},
        {"xor", m34(), m34(), "sparse 3x4 cap 10:"},
        {"xor", sparse<double>(1, 3, {{0, 0, 1.0}, {0, 2, 1.0}}), sparse<double>(2, 1, {{1, 0, 1.0}}),
         "sparse 2x3 cap 6: (0,0) (1,1) (0,2)"},
        {"and", sparse<double>(0, 5, {}), sparse<double>(1, 1, {{0, 0, nan}}), "sparse 0x5 cap 0:"},
        {"or", sparse<bool>(0, 0, {}), sparse<bool>(0, 0, {}), "sparse 0x0 cap 0:"},
    });
}

TEST(LogicalSparse, SparseAgainstDense) {
    // Filled column by column, this is true at (1,0), (0,1), (1,1) and (2,3). m34 is true at
    // (0,0), (2,1), (0,3) and (2,3), so only (2,3) survives the and.
    const value d34 = mat<double>(3, 4, {0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 7});
    // Positions the sparse operand does not store count as false and still take part in or and
    // xor. The row with -0.0 shows that a stored negative zero is false too. With 0 rows no
    // position exists, so the NaN values in the dense row are not refused.
    run_table({
        // and stays sparse, with room for every position.
        {"and", m34(), d34, "sparse 3x4 cap 12: (2,3)"},
        {"and", d34, m34(), "sparse 3x4 cap 12: (2,3)"},
        {"and", sparse<double>(1, 1, {{0, 0, 1.0}}), d34, "sparse 3x4 cap 12: (1,0) (0,1) (1,1) (2,3)"},
        {"and", scalar(true), m34(), "sparse 3x4 cap 12: (0,0) (2,1) (0,3) (2,3)"},
        {"and", scalar(false), m34(), "sparse 3x4 cap 12:"},
        {"and", sparse<bool>(1, 3, {{0, 1, true}}), mat<float>(2, 1, {1, 0}), "sparse 2x3 cap 6: (0,1)"},
        // or and xor give dense arrays, whichever side the sparse operand is on.
        {"or", m34(), d34, "logical 3x4: 1 1 0 1 1 1 0 0 0 1 0 1"},
        {"or", d34, m34(), "logical 3x4: 1 1 0 1 1 1 0 0 0 1 0 1"},
        {"or", sparse<double>(3, 4, {}), d34, "logical 3x4: 0 1 0 1 1 0 0 0 0 0 0 1"},
        {"or", sparse<bool>(1, 1, {{0, 0, true}}), mat<bool>(1, 2, {false, false}), "logical 1x2: 1 1"},
        {"or", sparse<double>(1, 4, {{0, 1, 2.0}}), mat<double>(3, 1, {0, 1, 0}), "logical 3x4: 0 1 0 1 1 1 0 1 0 0 1 0"},
        {"xor", sparse<double>(3, 3, {{1, 0, 2.0}, {2, 2, 5.0}}), mat<double>(1, 3, {0, 4, 0}),
         "logical 3x3: 0 1 0 1 1 1 0 0 1"},
        {"xor", sparse<double>(1, 1, {{0, 0, 7.0}}), mat<double>(2, 2, {0, 2, 1, 0}), "logical 2x2: 1 0 0 1"},
        {"xor", mat<double>(2, 2, {0, 2, 1, 0}), sparse<double>(1, 1, {{0, 0, 7.0}}), "logical 2x2: 1 0 0 1"},
        {"xor", sparse<double>(3, 3, {{1, 0, -0.0}, {2, 2, 5.0}}), scalar(0.0), "logical 3x3: 0 0 0 0 0 0 0 0 1"},
        {"xor", sparse<float>(3, 1, {{0, 0, 1.0f}}), mat<bool>(1, 2, {true, false}), "logical 3x2: 0 1 1 1 0 0"},
        {"xor", sparse<double>(0, 3, {}), mat<double>(1, 3, {nan, nan, nan}), "logical 0x3:"},
        {"and", sparse<double>(0, 3, {}), mat<double>(1, 3, {nan, 1, 1}), "sparse 0x3 cap 0:"},
    });
}

TEST(LogicalSparse, NaNIsRefusedWhereverItMeetsAPosition) {
    // The stored NaN is at (1,1), where all_false has no entry. A merge that looked only at
    // matching positions would skip it.
    const value stored_nan = sparse<double>(2, 2, {{1, 1, nan}});
    const value all_false = sparse<bool>(2, 2, {});
    // The NaN is at (1,0). The or row stores true at that very position, so the outcome is already
    // decided there, and the call must still fail.
    const value dense_nan = mat<double>(2, 2, {0, nan, 0, 0});
    run_table({
        // Read although no pair matches.
        {"and", stored_nan, all_false, nan_error},
        {"and", all_false, stored_nan, nan_error},
        {"or", stored_nan, all_false, nan_error},
        {"xor", sparse<float>(2, 2, {{0, 0, static_cast<float>(nan)}}), sparse<double>(2, 2, {}), nan_error},
        // A dense NaN where the sparse operand stores nothing.
        {"and", all_false, dense_nan, nan_error},
        {"and", dense_nan, sparse<double>(2, 2, {{0, 0, 1.0}}), nan_error},
        {"or", sparse<bool>(2, 2, {{1, 0, true}}), dense_nan, nan_error},
        {"xor", dense_nan, all_false, nan_error},
        {"or", stored_nan, mat<bool>(2, 2, {true, true, true, true}), nan_error},
        {"and", sparse<double>(1, 1, {{0, 0, nan}}), mat<double>(2, 2, {0, 0, 0, 0}), nan_error},
        // Logical operands never fail.
        {"and", all_false, mat<bool>(2, 2, {true, true, true, true}), "sparse 2x2 cap 4:"},
    });
}

TEST(LogicalSparse, ChecksOfTheSparseRoad) {
    // An ordinary, valid operand, so each refusal it takes part in comes from its partner or from
    // the pairing.
    const value s22 = sparse<double>(2, 2, {{0, 0, 1.0}});
    // Three dimensions are refused outright, although the first two match the 2x2 sparse operand
    // and could expand over the pages.
    zelv::matrix<double> cube(std::vector<long>{2, 2, 2});
    for (long i = 0; i < 8; ++i) cube(i) = 1;
    // It reaches the operator message only with a partner of compatible size. Against 2x2 the
    // complex class is named; against 3x3 the size error comes first. The complex scalar in the or
    // row expands to 2x2, so its size passes and its class is refused.
    const value complex_sparse = sparse<std::complex<double>>(2, 2, {{0, 0, {1.0, 1.0}}});
    run_table({
        {"and", mat<signed char>(1, 1, {1}), s22, "error: 不支持稀疏矩阵和整数数组做运算。"},
        {"xor", s22, mat<short>(2, 2, {1, 1, 1, 1}), "error: 不支持稀疏矩阵和整数数组做运算。"},
        {"or", mat<char>(1, 1, {'a'}), s22, "error: 不支持稀疏矩阵和非数值数组做运算。"},
        {"xor", s22, arith_test::str("a"), "error: 不支持稀疏矩阵和非数值数组做运算。"},
        {"and", arith_test::from_matrix(cube), s22, "error: 不支持稀疏矩阵和高维数值数组做运算。"},
        {"xor", s22, arith_test::from_matrix(cube), "error: 不支持稀疏矩阵和高维数值数组做运算。"},
        {"and", sparse<double>(2, 3, {}), sparse<double>(3, 2, {}), "error: 输入矩阵维度不兼容！"},
        {"or", sparse<bool>(3, 3, {}), mat<double>(2, 3, {1, 1, 1, 1, 1, 1}), "error: 输入矩阵维度不兼容！"},
        {"and", complex_sparse, mat<double>(2, 2, {1, 1, 1, 1}),
         "error: 运算 '&' 不支持输入类型为 sparse complex double 和 double 的变量。"},
        {"or", arith_test::cplx(1, 0), s22, "error: 运算 '|' 不支持输入类型为 complex double 和 sparse double 的变量。"},
        {"xor", s22, complex_sparse, "error: 运算 'xor' 不支持输入类型为 sparse double 和 sparse complex double 的变量。"},
        // Sizes are checked before complex operands are refused.
        {"and", complex_sparse, mat<double>(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}), "error: 输入矩阵维度不兼容！"},
    });
}

}  // namespace
