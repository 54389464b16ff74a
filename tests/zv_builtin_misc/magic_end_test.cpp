/*
 * Checks the value that "end" takes inside a subscript, as magic_end computes it from an object,
 * the subscript's position and the number of subscripts. The helpers fetch the function from the
 * registry by name and pass both indices as int32, since doubles are refused. Array cases run both
 * directly and through feval_overload, which must agree. Further tests cover tables, structs,
 * cells and sparse matrices, then the error texts for wrong counts, index types and objects.
 */
#include "misc_test_support.hpp"

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>

#include <gtest/gtest.h>

using namespace misc_test;
using zelv::za_obj;

namespace {

// k is the zero-based position of the subscript that holds "end" and n the number of subscripts,
// so x(end, 1) is k = 0, n = 2.
double end_of(value x, int k, int n)
{
    auto out = call(shared_fn("magic_end"), {x, i32(k), i32(n)});
    EXPECT_EQ(out[0]->type(), zelv::ZA_DOUBLE);
    return out[0]->as_double();
}

// The evaluator's road: through feval_overload under the name magic_end.
double end_through_overload_call(value x, int k, int n)
{
    auto out = call(shared_fn("feval_overload"), {text("magic_end"), x, i32(k), i32(n)});
    return out[0]->as_double();
}

}  // namespace

TEST(MagicEnd, ArraysOfTwoAndThreeDimensions)
{
    const value x = counting({2, 3, 4});
    struct Case {
        int k, n;
        double expected;
    };
    // The last subscript covers the dimensions left over. For 2x3x4, k = 1 of n = 2 gives 3 * 4 =
    // 12 and k = 0 of n = 1 gives 24, while k = 1 of n = 3 is plainly 3. A position past the last
    // dimension, as k = 3 of n = 4, gives 1.
    const Case cases[] = {{0, 1, 24}, {0, 2, 2}, {1, 2, 12}, {0, 3, 2}, {1, 3, 3},
                          {2, 3, 4},  {3, 4, 1}, {1, 4, 3},  {2, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(end_of(x, c.k, c.n), c.expected) << c.k << "," << c.n;
        EXPECT_EQ(end_through_overload_call(x, c.k, c.n), c.expected) << c.k << "," << c.n;
    }
    const value m = counting({3, 4});
    EXPECT_EQ(end_of(m, 0, 1), 12);
    EXPECT_EQ(end_of(m, 0, 2), 3);
    EXPECT_EQ(end_of(m, 1, 2), 4);
    EXPECT_EQ(end_of(m, 2, 3), 1);
    const value empty_row = mat<double>(1, 0, {});
    // A 1x0 row has no elements, so "end" is 0 both as the only subscript and as the second.
    EXPECT_EQ(end_of(empty_row, 0, 1), 0);
    EXPECT_EQ(end_of(empty_row, 1, 2), 0);
    EXPECT_EQ(end_of(text("hello"), 1, 2), 5);
}

TEST(MagicEnd, ContainersAndSparse)
{
    auto t = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_TABLE), new zelv::table(3, 2, true));
    // For a table the first dimension is its 3 rows and the second its 2 variables.
    EXPECT_EQ(end_of(t, 0, 2), 3);
    EXPECT_EQ(end_of(t, 1, 2), 2);
    auto s = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure(1, 1));
    EXPECT_EQ(end_of(s, 0, 1), 1);
    auto c = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(2, 2));
    EXPECT_EQ(end_of(c, 0, 1), 4);
    auto sp = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_SPARSE_DOUBLE), new zelv::sparse_matrix<double>(5, 7, 0));
    EXPECT_EQ(end_of(sp, 1, 2), 7);
    // A single subscript runs over the 5 * 7 = 35 positions of the sparse matrix.
    EXPECT_EQ(end_of(sp, 0, 1), 35);
}

TEST(MagicEnd, Refusals)
{
    auto fn = shared_fn("magic_end");
    const value x = counting({2, 2});
    EXPECT_EQ(error_of([&] { call(fn, {x, i32(0)}); }), "输入参数过少。");
    EXPECT_EQ(error_of([&] { call(fn, {x, i32(0), i32(1), i32(1)}); }), "输入参数过多。");
    EXPECT_EQ(error_of([&] { call(fn, {x, i32(0), i32(1)}, 0); }), "输出参数过少。");
    EXPECT_EQ(error_of([&] { call(fn, {x, i32(0), i32(1)}, 2); }), "输出参数过多。");
    // The type decides, not the value: a double 0 is refused although it is a whole number.
    EXPECT_EQ(error_of([&] { call(fn, {x, num(0), i32(1)}); }), "magic_end: 索引必须为整数。");
    // An int32 array passes the type check but fails as a non-scalar, hence the different text.
    EXPECT_EQ(error_of([&] { call(fn, {x, mat<int>(1, 2, {0, 1}), i32(1)}); }), "magic_end: 索引必须为整数标量。");
    EXPECT_EQ(error_of([&] { call(fn, {x, i32(0), std::make_shared<za_obj>(1L)}); }), "magic_end: 索引必须为整数。");
    auto cat = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CATEGORICAL),
                                        new zelv::categorical({2, 2}, true, nullptr, 0));
    EXPECT_EQ(error_of([&] { call(fn, {cat, i32(0), i32(1)}); }), "magic_end: 该对象不支持取下标。");
    auto ext = std::make_shared<za_obj>(new zelv::extern_obj_base());
    EXPECT_EQ(error_of([&] { call(fn, {ext, i32(0), i32(1)}); }), "不支持外部对象使用 end 作为下标。");
    // The error has to come through feval_overload with its text unchanged.
    auto ext_via_overload = [&] { call(shared_fn("feval_overload"), {text("magic_end"), ext, i32(0), i32(1)}); };
    EXPECT_EQ(error_of(ext_via_overload), "不支持外部对象使用 end 作为下标。");
}
