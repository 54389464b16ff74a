// and, or and xor over dense operands through the registered builtins: the truth of every
// element class, NaN refusal on either side, implicit expansion and the operand checks.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/cell_array.hpp>

#include "logical_support.hpp"

namespace {

using namespace logical_test;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// The tables use this on both sides; float operands get it through a cast, which keeps it a NaN.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
// Rows put "error: " in front of this text because result() returns a caught exception in that
// form. Checks made through failure() compare the bare message instead.
const char* const nan_message = "NaN 值无法转换为逻辑值。";

// The expected text is either the printed result or "error: " with the message, so successes and
// refusals fit in one table.
struct Case {
    const char* op;
    value left;
    value right;
    std::string expected;
};

// The checks are non-fatal, so one wrong row does not hide the rows after it.
void run_table(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(result(c.op, {c.left, c.right}), c.expected);
    }
}

// Each operand must be reduced to 0 or 1 before the operation. With raw bytes, 'x' xor true would
// give 121 rather than 0, and show() prints a byte other than 0 or 1 as <n>. Narrowing 1L << 32 to
// 32 bits would lose its only set bit, while -0.0 has a set bit and still counts as false.
TEST(LogicalDense, TruthOfEveryElementClass) {
    run_table({
        {"and", mat<int>(1, 4, {1, 0, -5, 0}), mat<bool>(1, 4, {true, true, false, false}), "logical 1x4: 1 0 0 0"},
        {"or", mat<char>(1, 3, {'a', '\0', '\0'}), mat<signed char>(1, 3, {0, 0, -1}), "logical 1x3: 1 0 1"},
        // Every bit counts: the high half of a 64-bit element, the sign bit alone.
        {"and", mat<long>(1, 2, {1L << 32, 0}), mat<signed char>(1, 2, {-128, -128}), "logical 1x2: 1 0"},
        {"xor", mat<unsigned long>(1, 3, {1UL << 63, 0, ~0UL}), mat<bool>(1, 3, {true, true, false}),
         "logical 1x3: 0 1 1"},
        {"or", mat<double>(1, 4, {-0.0, 0.0, inf, -inf}), mat<double>(1, 4, {0.0, -0.0, 0.0, 0.0}),
         "logical 1x4: 0 0 1 1"},
        {"xor", scalar(-0.0), scalar(1.0), "logical 1x1: 1"},
        {"and", mat<double>(1, 2, {std::numeric_limits<double>::denorm_min(), 1}),
         mat<float>(1, 2, {std::numeric_limits<float>::denorm_min(), 0.0f}), "logical 1x2: 1 0"},
        {"xor", mat<bool>(1, 4, {true, true, false, false}), mat<bool>(1, 4, {true, false, true, false}),
         "logical 1x4: 0 1 1 0"},
        {"and", mat<bool>(1, 2, {true, true}), mat<bool>(1, 2, {true, false}), "logical 1x2: 1 0"},
        // No same-class rule: mixed integer classes, integers with char and floating values.
        {"and", mat<signed char>(1, 2, {3, 3}), mat<short>(1, 2, {0, 300}), "logical 1x2: 0 1"},
        {"or", mat<unsigned long>(1, 2, {0, 0}), mat<signed char>(1, 2, {0, -1}), "logical 1x2: 0 1"},
        {"and", scalar(2.5f), mat<int>(1, 2, {0, 7}), "logical 1x2: 0 1"},
        {"xor", mat<char>(1, 2, {'x', 'y'}), mat<bool>(1, 2, {true, false}), "logical 1x2: 0 1"},
        {"xor", mat<unsigned char>(1, 1, {200}), scalar(true), "logical 1x1: 0"},
        {"xor", mat<short>(2, 2, {0, 3, -3, 0}), mat<short>(2, 2, {0, 3, -3, 0}), "logical 2x2: 0 0 0 0"},
    });
}

// Neither operator may stop early: 1 or NaN is already decided by its left side and must still
// fail. The exception is an empty result, where the scalar NaN expands to no positions and is not
// tested.
TEST(LogicalDense, NaNIsRefusedOnEitherSide) {
    run_table({
        {"and", scalar(nan), scalar(0.0), std::string("error: ") + nan_message},
        {"or", scalar(nan), scalar(1.0), std::string("error: ") + nan_message},
        // A NaN in the right operand fails also when the left one is floating and decides alone.
        {"and", scalar(0.0), scalar(nan), std::string("error: ") + nan_message},
        {"or", scalar(1.0f), scalar(static_cast<float>(nan)), std::string("error: ") + nan_message},
        {"xor", mat<double>(1, 2, {0, 1}), mat<double>(1, 2, {nan, nan}), std::string("error: ") + nan_message},
        {"xor", mat<char>(1, 2, {'a', 'b'}), mat<double>(1, 2, {nan, 0}), std::string("error: ") + nan_message},
        {"or", mat<bool>(1, 2, {true, true}), mat<float>(1, 2, {0, static_cast<float>(nan)}),
         std::string("error: ") + nan_message},
        {"and", mat<int>(1, 1, {0}), scalar(-nan), std::string("error: ") + nan_message},
        // An empty result tests nothing.
        {"xor", scalar(nan), mat<signed char>(0, 3, {}), "logical 0x3:"},
    });
}

// A dimension of size 1 repeats to match the other operand, also when that size is 0. In the first
// row, column j of the result is 1 0 1 where the row operand is true and 0 0 0 where it is false,
// so only the second column is blank.
TEST(LogicalDense, ImplicitExpansion) {
    run_table({
        {"and", mat<double>(3, 1, {1, 0, 1}), mat<bool>(1, 4, {true, false, true, true}),
         "logical 3x4: 1 0 1 0 0 0 1 0 1 1 0 1"},
        {"or", mat<int>(2, 3, {0, 0, 1, 0, 0, 0}), mat<int>(2, 1, {0, 5}), "logical 2x3: 0 1 1 1 0 1"},
        {"xor", mat<signed char>(1, 3, {1, 0, 1}), mat<unsigned char>(2, 3, {1, 1, 0, 0, 0, 1}),
         "logical 2x3: 0 0 0 0 1 0"},
        {"xor", scalar(true), mat<bool>(2, 2, {true, false, false, true}), "logical 2x2: 0 1 1 0"},
        {"and", scalar(1.0), mat<double>(5, 0, {}), "logical 5x0:"},
        {"or", mat<double>(0, 3, {}), mat<double>(1, 3, {1, 1, 1}), "logical 0x3:"},
    });
    // More than two dimensions: 2x3x2 against 2x3, and 2x1x2 against 2x2.
    zelv::matrix<double> cube(std::vector<long>{2, 3, 2});
    for (long i = 0; i < 12; ++i) cube(i) = i % 3 == 0 ? 0 : 1;
    // The cube holds 0 1 1 0 1 1 on both pages and the 2x3 operand repeats over them as 1 1 1 0 0
    // 0, so each page gives 0 1 1 0 0 0.
    EXPECT_EQ(result("and", {arith_test::from_matrix(cube), mat<bool>(2, 3, {true, true, true, false, false, false})}),
              "logical 2x3x2: 0 1 1 0 0 0 0 1 1 0 0 0");
    zelv::matrix<int> pillar(std::vector<long>{2, 1, 2});
    for (long i = 0; i < 4; ++i) pillar(i) = static_cast<int>(i);
    // The pages of pillar are 0, 1 and 2, 3. Each is repeated over two columns, giving 0 1 0 1 and
    // then 1 1 1 1.
    EXPECT_EQ(result("or", {arith_test::from_matrix(pillar), mat<int>(2, 2, {0, 0, 0, 0})}),
              "logical 2x2x2: 0 1 0 1 1 1 1 1");
}

// Large operands take the parallel loops; every shape of work must give the serial bytes and
// carry a NaN met by any thread out as the operation's error.
TEST(LogicalDense, ParallelLoopsMatchTheSerialOnes) {
    const long rows = 400, cols = 300;
    zelv::matrix<double> full(rows, cols);
    zelv::matrix<signed char> column(rows, 1);
    zelv::matrix<double> row(1, cols);
    for (long i = 0; i < rows * cols; ++i) full(i) = (i * 7919) % 5 == 0 ? 0.0 : 1.0;
    // The cast wraps: row 256 is not a multiple of 3, but -256 becomes 0 in eight bits and is
    // false. The reference below therefore reads column(i) instead of repeating the pattern.
    for (long i = 0; i < rows; ++i) column(i) = static_cast<signed char>(i % 3 == 0 ? 0 : -i);
    for (long j = 0; j < cols; ++j) row(j) = j % 4 == 0 ? 0.0 : 2.0;
    const value vf = arith_test::from_matrix(full), vc = arith_test::from_matrix(column), vr = arith_test::from_matrix(row);
    // One-byte operands as well: a logical plane against a char column and an int8 column.
    zelv::matrix<bool> bits(rows, cols);
    zelv::matrix<char> letters(rows, 1);
    for (long i = 0; i < rows * cols; ++i) bits(i) = (i * 31) % 7 < 3;
    for (long i = 0; i < rows; ++i) letters(i) = i % 5 == 0 ? '\0' : 'a';
    const value vb = arith_test::from_matrix(bits), vl = arith_test::from_matrix(letters);
    // The pairs cover equal sizes, a column, a row or a scalar against a full plane, and a column
    // against a row where both sides expand. Each result is 400x300.
    const std::vector<std::vector<value>> shapes = {{vf, vf}, {vf, vc}, {vr, vf}, {vc, vr}, {scalar(1.0), vf},
                                                    {vb, vl}, {vl, vb}, {vc, vb}, {vb, vb}};
    for (const char* op : {"and", "or", "xor"}) {
        for (const auto& in : shapes) {
            std::string serial, parallel;
            {
                // The inner braces end this scope object before the next one is created, so the
                // two modes do not overlap.
                elementwise_execution_scope mode(elementwise_execution::serial);
                serial = result(op, in);
            }
            {
                elementwise_execution_scope mode(elementwise_execution::parallel);
                parallel = result(op, in);
            }
            // Each element prints as two characters, 240000 in all. Without this check two
            // identical error texts would pass as matching results.
            EXPECT_EQ(serial.size(), std::string("logical 400x300:").size() + 2 * rows * cols);
            EXPECT_EQ(parallel, serial) << op;
        }
    }
    // The tiled road against an element-by-element reference.
    std::string expected = "logical 400x300:";
    // The columns form the outer loop because show() prints elements in storage order.
    for (long j = 0; j < cols; ++j)
        for (long i = 0; i < rows; ++i) expected += ((column(i) != 0) != (row(j) != 0)) ? " 1" : " 0";
    EXPECT_EQ(result("xor", {vc, vr}), expected);
    // One NaN, last in storage order, on each road.
    full(rows * cols - 1) = nan;
    const value with_nan = arith_test::from_matrix(full);
    for (const auto& in : std::vector<std::vector<value>>{{with_nan, vf}, {vc, with_nan}, {with_nan, vr}, {scalar(1.0), with_nan}})
        EXPECT_EQ(result("or", in), std::string("error: ") + nan_message);
    zelv::matrix<double> nan_row = row;
    // Here the NaN sits in the operand that expands over the rows, so it belongs to the last
    // result column.
    nan_row(cols - 1) = nan;
    EXPECT_EQ(result("and", {vc, arith_test::from_matrix(nan_row)}), std::string("error: ") + nan_message);
}

// A NaN anywhere in a long floating operand (either end, around the 2048-element marks where a
// blocked check would cut), on either side, fails the call; signed zeros, infinities and
// subnormals take the element rule's truths.
TEST(LogicalDense, NaNAnywhereFailsAndFloatingTruths) {
    const long n = 5000;
    // Two of the six values are false and four are true as doubles. 4.9e-324 becomes 0 when
    // converted to float, so the expected text is computed from the stored x and y, not from this
    // table.
    const double values[] = {0.0, -0.0, 1.0, -std::numeric_limits<double>::infinity(), 4.9e-324, 0.5};
    zelv::matrix<double> x(1, n);
    zelv::matrix<float> y(1, n);
    zelv::matrix<bool> t(1, n);
    for (long i = 0; i < n; ++i) {
        x(i) = values[i % 6];
        // Stepping by 5 modulo 6 walks the table backwards, so the operands differ at most
        // positions. At i = 2, x is 1.0 and y is the subnormal flushed to 0, which makes xor true.
        y(i) = static_cast<float>(values[(i * 5) % 6]);
        t(i) = i % 3 == 0;
    }
    std::string expected = "logical 1x5000:";
    for (long i = 0; i < n; ++i) expected += (x(i) != 0) != (y(i) != 0) ? " 1" : " 0";
    EXPECT_EQ(result("xor", {arith_test::from_matrix(x), arith_test::from_matrix(y)}), expected);
    // These are the first element, both sides of the 2048 mark, the last element of the second
    // block of 2048, and the end of the 904 elements left over.
    for (long at : {0L, 2047L, 2048L, 4095L, n - 1}) {
        SCOPED_TRACE(at);
        // Fresh duplicates give each round exactly one NaN per operand. x itself must stay free of
        // NaN, since it also serves as the ordinary partner of vy.
        zelv::matrix<double> xn = x.dup(false);
        xn(at) = nan;
        zelv::matrix<float> yn = y.dup(false);
        yn(at) = static_cast<float>(nan);
        const value vx = arith_test::from_matrix(std::move(xn)), vy = arith_test::from_matrix(std::move(yn));
        // At 2047 this operand is false (2047 % 3 is 1), which would settle the and by itself; the
        // call must fail all the same.
        const value vt = arith_test::from_matrix(t);
        for (const auto& in : std::vector<std::vector<value>>{{vx, vt}, {vt, vx}, {vy, vt}, {arith_test::from_matrix(x), vy}})
            EXPECT_EQ(result("and", in), std::string("error: ") + nan_message);
    }
}

// The integer rule is tested ahead of the general refusal: int8 with a complex value gives the
// integer message, while double with a complex single gives the one naming the operator. A cell is
// refused with one text on either side.
TEST(LogicalDense, OperandChecks) {
    const value cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(1, 1)));
    const char* unsupported = "error: 不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。";
    const char* integer = "error: 整数数组只能与相同类型整数或双精度类型数组运算。";
    run_table({
        {"and", mat<signed char>(1, 1, {1}), arith_test::cplx(1, 2), integer},
        {"or", mat<short>(1, 1, {1}), arith_test::str("a"), integer},
        {"and", scalar(1.0), arith_test::cplxf(1, 0), "error: 运算 '&' 不支持输入类型为 double 和 complex single 的变量。"},
        {"or", arith_test::str("a"), arith_test::str("b"), "error: 运算 '|' 不支持输入类型为 string 和 string 的变量。"},
        {"xor", arith_test::cplx(0, 1), scalar(true), "error: 运算 'xor' 不支持输入类型为 complex double 和 logical 的变量。"},
        {"and", scalar(1.0), cell, unsupported},
        {"or", cell, mat<int>(1, 1, {1}), unsupported},
        {"xor", mat<int>(1, 1, {1}), cell, unsupported},
    });
}

TEST(LogicalDense, SizeMismatchAndCounts) {
    zelv::matrix<double> a34(3, 4), a43(4, 3), a04(0, 4);
    // Both matrices have 12 elements, so a check on the element count alone would accept them.
    for (long i = 0; i < 12; ++i) a34(i) = a43(i) = 1;
    const value v34 = arith_test::from_matrix(a34), v43 = arith_test::from_matrix(a43), v04 = arith_test::from_matrix(a04);
    EXPECT_EQ(result("and", {v34, v43}), "error: 矩阵维数必须一致。");
    // Only size 1 expands; 0 rows against 3 rows is a mismatch, not an empty result.
    EXPECT_EQ(result("xor", {v34, v04}), "error: 矩阵维数必须一致。");
    const value one = scalar(1.0);
    EXPECT_EQ(failure("xor", {}), "输入参数过少。");
    EXPECT_EQ(failure("xor", {one}), "输入参数过少。");
    // Input and output counts are both wrong here, and the input count is reported.
    EXPECT_EQ(failure("xor", {one, one, one}, 2), "输入参数过多。");
    EXPECT_EQ(failure("xor", {one, one}, 2), "输出参数过多。");
    EXPECT_EQ(failure("xor", {one, one}, 0), "输出参数过少。");
    EXPECT_EQ(failure("and", {one, one}, 2), "输出参数过多。");
    // The other registered names, logic_or and builtin::xor, must apply the same count checks.
    EXPECT_EQ(failure("logic_or", {one}), "输入参数过少。");
    EXPECT_EQ(failure("builtin::xor", {one, one, one}), "输入参数过多。");
}

// A result slot that already holds a logical array shared with another value gets a private
// array; the other value keeps its elements.
TEST(LogicalDense, SharedResultSlotIsNotWrittenThrough) {
    auto shared = std::make_shared<za_obj>(*mat<bool>(1, 2, {true, true}));
    const za_obj other = *shared;
    // The result has three elements and the slot holds two, so the slot must change size as well
    // as content.
    std::vector<value> in{mat<double>(1, 3, {0, 1, 0}), scalar(1.0)};
    std::vector<std::shared_ptr<za_obj>> out{shared};
    zelv::lookup_builtin_function("and")(in, out);
    EXPECT_EQ(show(*out[0]), "logical 1x3: 0 1 0");
    EXPECT_EQ(show(other), "logical 1x2: 1 1");
    // The slot may be an operand itself.
    auto self = std::make_shared<za_obj>(*mat<int>(1, 2, {0, 4}));
    // One object is both operands and the result. Its class goes from int to logical, so its
    // elements must be read before the slot is replaced: 0 4 becomes 0 1.
    std::vector<value> in2{self, self};
    std::vector<std::shared_ptr<za_obj>> out2{self};
    zelv::lookup_builtin_function("or")(in2, out2);
    EXPECT_EQ(show(*out2[0]), "logical 1x2: 0 1");
}

}  // namespace
