/*
 * Exercises reading and replacing one table variable through the internal functions dotReference
 * and dotAssign. Each test builds a fresh 3-row table, calls the function found in the internal
 * registry and compares columns or error texts. A read returns the variable as its output; an
 * assignment is called with no outputs and changes the table object passed as first input. Tables
 * that share the payload must not see that change.
 */
#include "misc_test_support.hpp"

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>

#include <gtest/gtest.h>

using namespace misc_test;
using zelv::za_obj;

namespace {

// A 3-row table with the variables Var1 = [1;2;3] and Var2 = [4;5;6].
std::shared_ptr<za_obj> three_rows()
{
    // No names are passed; the lookups of Var1 and Var2 below depend on the names the table gives
    // by itself.
    auto* t = new zelv::table(std::vector<zelv::table::value_ptr>{mat<double>(3, 1, {1, 2, 3}),
                                                                  mat<double>(3, 1, {4, 5, 6})});
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_TABLE), t);
}

// k counts from 0 here, while the subscripts given to the dot functions count from 1.
std::vector<double> column(const za_obj& t, long k)
{
    return elements<double>(*t.payload<zelv::table>().column(k));
}

}  // namespace

TEST(DotReference, SelectsOneVariable)
{
    auto read = internal_fn("dotReference");
    const auto t = three_rows();
    EXPECT_EQ(elements<double>(*call(read, {t, text("Var2")})[0]), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(elements<double>(*call(read, {t, num(1)})[0]), (std::vector<double>{1, 2, 3}));
    // A logical mask selects by position: the second element is true, so Var2 is read.
    EXPECT_EQ(elements<double>(*call(read, {t, mat<bool>(1, 2, {false, true})})[0]), (std::vector<double>{4, 5, 6}));

    const char* one = "只能指定一个表变量索引。";
    EXPECT_EQ(error_of([&] { call(read, {t, mat<double>(1, 2, {1, 2})}); }), one);
    EXPECT_EQ(error_of([&] { call(read, {t, cell({text("Var1"), text("Var2")})}); }), one);
    // Selecting no variable is refused like selecting two; exactly one is required.
    EXPECT_EQ(error_of([&] { call(read, {t, mat<bool>(1, 2, {false, false})}); }), one);
    EXPECT_EQ(error_of([&] { call(read, {t, text("Nope")}); }), "无法识别表变量名称: 'Nope'");
    EXPECT_EQ(error_of([&] { call(read, {t, num(1), num(1)}); }), "dotReference 运算符必须接受 2 个输入参数。");
    // The count is wrong here too, yet the type is what gets reported: the first input's type is
    // checked before the count.
    EXPECT_EQ(error_of([&] { call(read, {num(1), num(1), num(1)}); }), "圆点运算符不支持 double 类型的变量。");
    auto s = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure(1, 1));
    EXPECT_EQ(error_of([&] { call(read, {s, text("f")}); }), "圆点运算符不支持 struct 类型的变量。");
}

TEST(DotAssign, ReplacesTheVariableOfItsOwnTable)
{
    auto assign = internal_fn("dotAssign");
    const auto t = three_rows();
    const auto other = std::make_shared<za_obj>(*t);  // shares the table payload
    // The assignment has to detach t from the shared payload before it writes, or the other table
    // would change as well.
    call(assign, {t, text("Var1"), mat<double>(3, 1, {7, 8, 9})}, 0);
    EXPECT_EQ(column(*t, 0), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(column(*other, 0), (std::vector<double>{1, 2, 3}));

    const char* rows = "要对表变量赋值，变量行数必须与表的行数一致。";
    // The row has three elements but only one row, so it does not fit a 3-row table; the scalar in
    // the next case is not expanded either.
    EXPECT_EQ(error_of([&] { call(assign, {t, num(2), mat<double>(1, 3, {1, 2, 3})}, 0); }), rows);
    EXPECT_EQ(error_of([&] { call(assign, {t, num(2), num(1)}, 0); }), rows);
    // The refused assignments must leave the old variable in place.
    EXPECT_EQ(column(*t, 1), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(error_of([&] { call(assign, {t, num(2)}, 0); }), "dotAssign 运算符必须接受 3 个输入参数。");
    EXPECT_EQ(error_of([&] { call(assign, {num(1), num(2), num(3)}, 0); }), "圆点运算符不支持 double 类型的变量。");
}
