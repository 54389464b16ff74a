// Negation of dense and sparse operands through the registered builtins.
#include <limits>

#include <gtest/gtest.h>

#include "logical_support.hpp"

namespace {

using namespace logical_test;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Returns either the printed result or "error: " with the message, so refusals sit in the same
// table as results. An exception not derived from std::exception passes through to the test
// framework.
std::string negated(value operand) {
    try {
        return show(*call("not", {std::move(operand)}));
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(LogicalNot, DenseOperands) {
    zelv::matrix<short> cube(std::vector<long>{2, 3, 4});
    // The 24 elements alternate 0 and 1, so the negation starts with 1 and alternates too; the
    // third dimension must survive in the printed size.
    for (long i = 0; i < cube.size(); ++i) cube(i) = static_cast<short>(i % 2);
    std::string cube_text = "logical 2x3x4:";
    for (long i = 0; i < cube.size(); ++i) cube_text += i % 2 ? " 0" : " 1";
    // The wide row guards against narrowing: 1UL << 40 cut to 32 bits would be zero and negate to
    // 1.
    struct Case {
        value operand;
        std::string expected;
    } cases[] = {
        {mat<signed char>(1, 3, {0, 5, -3}), "logical 1x3: 1 0 0"},
        {mat<char>(1, 2, {'\0', 'a'}), "logical 1x2: 1 0"},
        {mat<double>(1, 3, {0.0, -0.0, inf}), "logical 1x3: 1 1 0"},
        {mat<float>(1, 2, {std::numeric_limits<float>::denorm_min(), 0.0f}), "logical 1x2: 0 1"},
        {mat<unsigned long>(1, 2, {1UL << 40, 0}), "logical 1x2: 0 1"},
        {mat<bool>(1, 2, {true, false}), "logical 1x2: 0 1"},
        {mat<double>(0, 3, {}), "logical 0x3:"},
        {arith_test::from_matrix(cube), cube_text},
        {mat<double>(1, 5, {1, 2, nan, 4, 5}), "error: NaN 值无法转换为逻辑值。"},
        {arith_test::cplx(1, 0), "error: 运算 '~' 不支持输入类型为 complex double 的变量。"},
        {arith_test::str("a"), "error: 运算 '~' 不支持输入类型为 string 的变量。"},
    };
    for (const Case& c : cases) EXPECT_EQ(negated(c.operand), c.expected);
}

// Above 100 elements the loop runs in parallel; the bytes and the NaN error must not change.
TEST(LogicalNot, ParallelLoop) {
    // 100 and 101 lie on the two sides of the switch, and the larger sizes give several threads
    // work.
    for (long n : {100L, 101L, 500L, 100000L}) {
        zelv::matrix<double> x(1, n);
        std::string expected = "logical 1x" + std::to_string(n) + ":";
        for (long i = 0; i < n; ++i) {
            x(i) = i % 3 == 0 ? 0.0 : -1.5;
            expected += i % 3 == 0 ? " 1" : " 0";
        }
        EXPECT_EQ(negated(arith_test::from_matrix(x)), expected) << n;
        // The NaN is written only after the ordinary result has been checked, because the same
        // matrix serves both calls. It takes the last position, which any early end of the loop
        // would skip.
        x(n - 1) = nan;
        EXPECT_EQ(negated(arith_test::from_matrix(x)), "error: NaN 值无法转换为逻辑值。") << n;
    }
}

// Zero positions become the stored entries, whether absent or stored as 0. The capacity is rows
// times columns in each result, not the number of entries: one true element in 2x2 leaves three
// entries with capacity 4.
TEST(LogicalNot, SparseOperands) {
    EXPECT_EQ(negated(sparse<double>(2, 2, {{0, 1, 2.0}})), "sparse 2x2 cap 4: (0,0) (1,0) (1,1)");
    EXPECT_EQ(negated(sparse<double>(3, 3, {})),
              "sparse 3x3 cap 9: (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2) (1,2) (2,2)");
    // A stored zero is a zero position.
    EXPECT_EQ(negated(sparse<float>(2, 1, {{0, 0, 0.0f}, {1, 0, 3.0f}})), "sparse 2x1 cap 2: (0,0)");
    EXPECT_EQ(negated(sparse<bool>(2, 2, {{0, 0, true}, {1, 1, true}})), "sparse 2x2 cap 4: (1,0) (0,1)");
    EXPECT_EQ(negated(sparse<double>(0, 5, {})), "sparse 0x5 cap 0:");
    EXPECT_EQ(negated(sparse<double>(2, 2, {{1, 1, nan}})), "error: NaN 值无法转换为逻辑值。");
    // The complex class is refused by type, even though this matrix stores nothing.
    EXPECT_EQ(negated(sparse<std::complex<double>>(2, 2, {})),
              "error: 运算 '~' 不支持输入类型为 sparse complex double 的变量。");
}

// The result slot may be the operand itself.
TEST(LogicalNot, ResultSlotIsTheOperand) {
    // Operand and slot are one object, so the int elements must be read before the logical result
    // takes their place.
    auto self = std::make_shared<za_obj>(*mat<int>(1, 3, {0, 4, 0}));
    std::vector<value> in{self};
    std::vector<std::shared_ptr<za_obj>> out{self};
    zelv::lookup_builtin_function("not")(in, out);
    EXPECT_EQ(show(*out[0]), "logical 1x3: 1 0 1");
}

TEST(LogicalNot, Counts) {
    const value one = scalar(1.0);
    EXPECT_EQ(failure("not", {}), "输入参数过少。");
    EXPECT_EQ(failure("not", {one, one}), "输入参数过多。");
    EXPECT_EQ(failure("not", {one}, 2), "输出参数过多。");
    // The alternative name logic_not goes through the same output check, here with no result
    // requested.
    EXPECT_EQ(failure("logic_not", {one}, 0), "输出参数过少。");
}

}  // namespace
