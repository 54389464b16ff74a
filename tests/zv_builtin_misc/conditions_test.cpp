/*
 * Checks the two internal builtins that decide conditions: if_expr reduces a value to one logical,
 * and switch_case_match compares a switch value with a case value or with the elements of a cell.
 * The helpers fetch the builtin by name, check that the result is logical and return it as a bool.
 * Tables hold the accepted operands, and the remaining tests compare the messages for refused
 * operands and wrong counts.
 */
#include "misc_test_support.hpp"

#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include <gtest/gtest.h>

using namespace misc_test;
using zelv::za_obj;

namespace {

// Each triplet gives the value first, then the zero-based row and column.
value sparse_logical(long rows, long cols, std::vector<zelv::triplet<bool>> entries)
{
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_SPARSE_LOGICAL),
                                    new zelv::sparse_matrix<bool>(entries, rows, cols));
}

value extern_value() { return std::make_shared<za_obj>(new zelv::extern_obj_base()); }

// Errors raised by the builtin are not caught here, so error_of can wrap this helper to read the
// message.
bool if_expr(value condition)
{
    auto out = call(internal_fn("if_expr"), {condition});
    EXPECT_EQ(out[0]->type(), zelv::ZA_LOGICAL);
    return out[0]->as_bool();
}

// The order matters: the switch value comes first and the case value second, and only the case
// value is tried as a cell in the tests below.
bool case_match(value s, value c)
{
    auto out = call(internal_fn("switch_case_match"), {s, c});
    EXPECT_EQ(out[0]->type(), zelv::ZA_LOGICAL);
    return out[0]->as_bool();
}

const char* const only_scalars = "switch-case 表达式仅支持标量或字符向量的比较。";

}  // namespace

TEST(IfExpr, TruthOfConditions)
{
    struct Case {
        const char* what;
        value condition;
        bool expected;
    };
    // A condition holds when it is not empty and has no zero element. For sparse operands the
    // unstored zeros count as well, so three nonzeros in a 2x2 matrix give false and four give
    // true.
    const Case cases[] = {
        {"empty double", mat<double>(0, 0, {}), false},
        {"empty logical", mat<bool>(0, 3, {}), false},
        {"0x5 sparse", sparse_logical(0, 5, {}), false},
        {"[1 2 3]", mat<double>(1, 3, {1, 2, 3}), true},
        {"[1 0 3]", mat<double>(1, 3, {1, 0, 3}), false},
        {"[1 0]", mat<double>(1, 2, {1, 0}), false},
        {"zero scalar", num(0), false},
        {"char row", text("abc"), true},
        {"2x2 sparse, three nonzeros", sparse_logical(2, 2, {{true, 0, 0}, {true, 0, 1}, {true, 1, 0}}), false},
        {"2x2 sparse, four nonzeros", sparse_logical(2, 2, {{true, 0, 0}, {true, 0, 1}, {true, 1, 0}, {true, 1, 1}}),
         true},
        {"last element false", mat<bool>(2, 2, {true, true, true, false}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(if_expr(c.condition), c.expected) << c.what;
}

TEST(IfExpr, ErrorsOfTheConversionPassThrough)
{
    EXPECT_EQ(error_of([] { if_expr(num(std::nan(""))); }), "无法将 NaN 转换为逻辑值。");
    // The leading 1 must not hide the NaN that follows it.
    EXPECT_EQ(error_of([] { if_expr(mat<double>(1, 2, {1, std::nan("")})); }), "无法将 NaN 转换为逻辑值。");
    EXPECT_EQ(error_of([] { if_expr(cell({num(1)})); }), "运算 'logical' 不支持输入类型为 cell 的变量。");
}

TEST(IfExpr, CountsAndExternObjects)
{
    auto fn = internal_fn("if_expr");
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(error_of([&] { call(fn, {}); }), "输入参数过少。");
    EXPECT_EQ(error_of([&] { call(fn, {num(1), num(1)}); }), "输入参数过多。");
    // The third argument is the number of outputs requested, and if_expr accepts exactly one.
    EXPECT_EQ(error_of([&] { call(fn, {num(1)}, 0); }), "输出参数过少。");
    EXPECT_EQ(error_of([&] { call(fn, {num(1)}, 2); }), "输出参数过多。");
    // No plug-in offers an "if" overload for this object.
    EXPECT_EQ(error_of([] { if_expr(extern_value()); }), "该外部对象不支持用于 if/while。");
}

TEST(SwitchCaseMatch, TextNumbersAndCells)
{
    struct Case {
        const char* what;
        value s;
        value c;
        bool expected;
    };
    // Texts of different length simply do not match, without an error. A number matches a single
    // character by its code, so 97 equals 'a', while 3 against "x" (120) gives false. A cell
    // matches if one of its elements does, so an empty cell cannot match.
    const Case cases[] = {
        {"same text", text("abc"), text("abc"), true},
        {"other text", text("abc"), text("abd"), false},
        {"longer text", text("abc"), text("abcd"), false},
        {"text against number", text("abc"), num(5), false},
        {"string scalar", str("abc"), text("abc"), true},
        {"empty char", text(""), text(""), true},
        {"equal numbers", num(3), num(3), true},
        {"different numbers", num(3), num(4), false},
        {"int32 and double", i32(3), num(3), true},
        {"number against one char", num(97), text("a"), true},
        {"cell hit", num(3), cell({num(1), num(2), num(3)}), true},
        {"cell miss", num(4), cell({num(1), num(2), num(3)}), false},
        {"empty cell", num(3), cell({}), false},
        {"char element compared by eq", num(3), cell({num(1), text("x")}), false},
        {"text in a cell", text("b"), cell({text("a"), text("b")}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(case_match(c.s, c.c), c.expected) << c.what;
}

TEST(SwitchCaseMatch, RefusedComparisons)
{
    // The scalar rule also applies to the elements inside a cell.
    EXPECT_EQ(error_of([] { case_match(num(3), cell({mat<double>(1, 2, {1, 2})})); }), only_scalars);
    EXPECT_EQ(error_of([] { case_match(mat<double>(1, 2, {1, 2}), num(1)); }), only_scalars);
    // Elements are given column by column, so the rows are "ab" and "cd". The matrix is refused
    // even though its first row equals the case text.
    EXPECT_EQ(error_of([] { case_match(mat<char>(2, 2, {'a', 'c', 'b', 'd'}), text("ab")); }), only_scalars);
    EXPECT_EQ(error_of([] { case_match(mat<std::string>(1, 2, {"a", "b"}), text("a")); }), only_scalars);
    // An extern object is refused on either side, with its own message rather than the scalar one.
    EXPECT_EQ(error_of([] { case_match(extern_value(), num(1)); }), "该外部对象不支持用于 switch/case。");
    EXPECT_EQ(error_of([] { case_match(num(1), extern_value()); }), "该外部对象不支持用于 switch/case。");
    auto fn = internal_fn("switch_case_match");
    EXPECT_EQ(error_of([&] { call(fn, {num(1)}); }), "输入参数过少。");
    EXPECT_EQ(error_of([&] { call(fn, {num(1), num(1), num(1)}); }), "输入参数过多。");
    EXPECT_EQ(error_of([&] { call(fn, {num(1), num(1)}, 2); }), "输出参数过多。");
}
