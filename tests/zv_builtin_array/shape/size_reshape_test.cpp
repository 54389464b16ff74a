// size, numel, ndims, length, reshape and squeeze.
#include <zelvara/zv_builtin_base/shape.hpp>

#include "shape_support.hpp"

namespace {

using namespace shape_test;

// With several outputs the last one takes the product of the remaining extents: 3x4x5 into two
// outputs gives 3 and 4 * 5 = 20. Outputs beyond the rank receive 1.
TEST(Size, WholeVectorAndSpreadOutputs) {
    const value a = zeros({3, 4, 5});
    EXPECT_EQ(describe_call("size", {a}), "double 1x3 [3 4 5]");
    auto two = call_n("size", {a}, 2);
    EXPECT_EQ(describe(*two[0]) + " " + describe(*two[1]), "double 1x1 [3] double 1x1 [20]");
    auto four = call_n("size", {a}, 4);
    std::string s;
    for (auto& v : four) s += describe(*v) + ";";
    EXPECT_EQ(s, "double 1x1 [3];double 1x1 [4];double 1x1 [5];double 1x1 [1];");
    auto empty_two = call_n("size", {zeros({0, 3, 4})}, 2);
    // The product covers the trailing extents alone, 3 * 4 = 12, although the array itself is
    // empty.
    EXPECT_EQ(describe(*empty_two[1]), "double 1x1 [12]");
}

// Dimensions may be listed as separate scalars or as one vector, and the answer follows the listed
// order, so 3 then 1 gives 5 3.
TEST(Size, ListedDimensions) {
    const value a = zeros({3, 4, 5});
    struct Case { std::vector<value> in; const char* expected; };
    // A dimension past the rank reports 1. An empty list gives an empty 1x0 row, and a column
    // vector of dimensions still answers with a row.
    const Case cases[] = {
        {{a, num(2)}, "double 1x1 [4]"},
        {{a, num(4)}, "double 1x1 [1]"},
        {{a, row({2, 3})}, "double 1x2 [4 5]"},
        {{a, nd<double>({2, 1}, {2, 3})}, "double 1x2 [4 5]"},
        {{a, num(3), num(1)}, "double 1x2 [5 3]"},
        {{a, empty()}, "double 1x0 []"},
        {{sparse(2, 3, {}), num(2)}, "double 1x1 [3]"},
        {{handle()}, "double 1x2 [1 1]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("size", c.in), c.expected);
    auto pq = call_n("size", {a, num(3), num(1)}, 2);
    EXPECT_EQ(describe(*pq[0]) + " " + describe(*pq[1]), "double 1x1 [5] double 1x1 [3]");

    const char* const count = "具有多个输出时且指定维度时，输出参数个数必须等于指定的维数个数。";
    const char* const bad = "必须使用整数或整数向量指定维度。";
    // The trailing argument of failure is the number of outputs requested: three outputs against
    // two dimensions, and below, two against none.
    EXPECT_EQ(failure("size", {a, num(1), num(2)}, 3), count);
    EXPECT_EQ(failure("size", {a, empty()}, 2), count);
    EXPECT_EQ(failure("size", {a, num(0)}), "维度必须为正整数。");
    EXPECT_EQ(failure("size", {a, num(-1)}), "维度必须为正整数。");
    EXPECT_EQ(failure("size", {a, num(1.5)}), bad);
    EXPECT_EQ(failure("size", {a, nd<double>({2, 2}, {1, 2, 3, 4})}), bad);
    EXPECT_EQ(failure("size", {a, chars("a")}), bad);
    EXPECT_EQ(failure("size", {}), "输入参数过少。");
}

// length is the largest extent, but 0 once an extent is 0, so 0x5x2 has length 0 and not 5. Sparse
// input counts its positions, not its stored entries: an empty-looking 2x3 still has 6.
TEST(ElementCounts, NumelNdimsLength) {
    struct Case { value v; double numel, ndims, length; };
    const Case cases[] = {
        {zeros({3, 4, 5}), 60, 3, 5}, {zeros({3, 0}), 0, 2, 0}, {zeros({0, 5, 2}), 0, 3, 0},
        {num(1), 1, 2, 1},           {sparse(2, 3, {}), 6, 2, 3}, {cell_of({}, 2, 2), 4, 2, 2},
        {handle(), 1, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call("numel", {c.v})->as_double(), c.numel);
        EXPECT_EQ(call("ndims", {c.v})->as_double(), c.ndims);
        EXPECT_EQ(call("length", {c.v})->as_double(), c.length);
    }
    EXPECT_EQ(failure("numel", {num(1), num(1)}), "输入参数过多。");
    EXPECT_EQ(failure("ndims", {num(1)}, 2), "输出参数过多。");
}

// Covers size vectors, separate sizes and the [] placeholder, whose extent is the element count
// divided by the product of the others: 10 / 5 = 2.
TEST(Reshape, SizeFormsAndPlaceholder) {
    const value a = iota({1, 10});
    struct Case { std::vector<value> in; const char* expected; };
    const char* const five_by_two = "double 5x2 [1 2 3 4 5 6 7 8 9 10]";
    // Trailing extents of 1 are dropped down to two dimensions, so 10x1x1 is 10x1 and a lone 6
    // means 6x1. A 0x3 empty serves as a placeholder too. A 1x0 size vector gives 1x1. With no
    // elements and a known extent of 0, the placeholder resolves to 0.
    const Case cases[] = {
        {{a, row({5, 2})}, five_by_two},
        {{a, num(5), num(2)}, five_by_two},
        {{a, num(5), empty()}, five_by_two},
        {{a, empty(), num(5)}, "double 2x5 [1 2 3 4 5 6 7 8 9 10]"},
        {{a, num(10), num(1), num(1)}, "double 10x1 [1 2 3 4 5 6 7 8 9 10]"},
        {{iota({1, 8}), row({2, 2, 2, 1})}, "double 2x2x2 [1 2 3 4 5 6 7 8]"},
        {{iota({1, 6}), num(2), num(1), num(3)}, "double 2x1x3 [1 2 3 4 5 6]"},
        {{iota({1, 6}), num(6)}, "double 6x1 [1 2 3 4 5 6]"},
        {{num(5), zeros({1, 0})}, "double 1x1 [5]"},
        {{iota({1, 6}), zeros({0, 3}), num(2)}, "double 3x2 [1 2 3 4 5 6]"},
        {{zeros({0, 4}), num(2), num(0), num(3)}, "double 2x0x3 []"},
        {{zeros({0, 3}), num(0), empty()}, "double 0x0 []"},
        {{chars("abcd"), num(2), num(2)}, "char 2x2 [97 98 99 100]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("reshape", c.in), c.expected);
}

TEST(Reshape, Refusals) {
    const value a = iota({1, 10});
    struct Case { std::vector<value> in; const char* message; };
    // The placeholder must divide evenly and appear at most once; an int8 empty does not count as
    // one. {-5, -2} multiplies to 10 but is still refused for its signs. For 2x2 input a known
    // extent of 0 cannot produce 4 elements, so inference fails there, unlike with empty input.
    const Case cases[] = {
        {{a, num(3), empty()}, "维度推导失败。数组元素个数不能被已知的维数整除。"},
        {{a, empty(), empty()}, "指定维数时，只能有一个维度的值为 []。"},
        {{a, row({3, 4})}, "重构后矩阵元素个数与重构前不相等。"},
        {{a, nd<double>({2, 1}, {5, 2})}, "维度向量必须为包含整数元素的行向量。"},
        {{a, empty()}, "维度向量必须为包含整数元素的行向量。"},
        {{a, row({5.5, 2})}, "维度向量必须为整数。"},
        {{a, num(5), num(2.5)}, "维度必须为整数。"},
        {{a, num(5), num(-2)}, "维度向量元素必须为非负数。"},
        {{a, row({-5, -2})}, "维度向量元素必须为非负数。"},
        {{iota({1, 6}), nd<signed char>({0, 0}, {}), num(2)}, "维度必须为整数。"},
        {{zeros({2, 2}), num(0), empty()}, "维度推导失败。数组元素个数不能被已知的维数整除。"},
        // Sizes whose product wraps around to the element count are still refused.
        {{zeros({0, 0}), num(4294967296.0), num(4294967296.0)}, "重构后矩阵元素个数与重构前不相等。"},
        {{handle(), num(1), num(1)}, "暂不支持对 function_handle 的变量进行重构。"},
        {{a}, "输入参数过少。"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure("reshape", c.in), c.message);
    EXPECT_EQ(failure("reshape", {a, num(2), num(5)}, 2), "输出参数过多。");
}

// Follows what a reshaped result has in common with its source for dense, cell and sparse inputs.
TEST(Reshape, SharesUntilWrittenAndKeepsKinds) {
    const value a = iota({2, 3});
    const auto b = call("reshape", {a, num(3), num(2)});
    // A dense result shares the block; a writer makes its side private first, as every writer does.
    EXPECT_EQ(b->payload<zelv::matrix<double>>().data(), a->payload<zelv::matrix<double>>().data());
    // Has to precede the write, since both values point at one block; without it the 99 would show
    // up in a as well.
    b->copy_on_write();
    b->payload<zelv::matrix<double>>()[0] = 99;
    EXPECT_EQ(describe(*a), "double 2x3 [1 2 3 4 5 6]");
    EXPECT_EQ(describe(*b), "double 3x2 [99 2 3 4 5 6]");

    const value c = cell_of({num(1), chars("x"), num(3), num(4), num(5), num(6)}, 2, 3);
    const auto rc = call("reshape", {c, num(3), num(2)});
    ASSERT_EQ(rc->type(), zelv::ZA_CELL);
    const auto& e = rc->payload<zelv::cell_array>().data();
    EXPECT_EQ(e.rows(), 3);
    EXPECT_EQ(e[1]->as_string(), "x");
    // Cells get new element objects in the result, in unchanged column-major order, so index 1
    // still holds "x".
    EXPECT_NE(e[1].get(), c->payload<zelv::cell_array>().data()[1].get());

    // 4x6 sparse to 8x3: entry (i, j) moves to ((i + 4j) mod 8, (i + 4j) div 8).
    const value s = sparse(4, 6, {{1.0, 0, 1}, {2.0, 3, 2}, {3.0, 5, 3}});
    // The value 2 sits at row 2, column 3, which is linear position 2 + 4 * 3 = 14; 14 mod 8 = 6
    // and 14 div 8 = 1, so it lands in row 6 of column 1.
    EXPECT_EQ(describe_call("reshape", {s, num(8), num(3)}),
              "sparse double 8x3 nzmax 3 jc [0 1 2 3] ir [1 6 7] pr [1 2 3]");
}

// Removes extents of 1 from arrays of three or more dimensions and leaves 2-D input alone, so 1x5
// stays a row while 1x1x5 becomes 5x1. If one extent is left, a trailing 1 is added. Extents of 0
// are kept.
TEST(Squeeze, DimensionRule) {
    struct Case { std::vector<long> dims; const char* expected; };
    const Case cases[] = {
        {{3, 1, 2}, "3x2"}, {{1, 1, 5}, "5x1"}, {{1, 4, 1, 3}, "4x3"}, {{1, 1, 1, 4}, "4x1"},
        {{2, 1, 0}, "2x0"}, {{1, 0, 3}, "0x3"}, {{1, 5}, "1x5"},       {{5, 1}, "5x1"},
    };
    for (const Case& c : cases) {
        const auto r = call("squeeze", {zeros(c.dims)});
        EXPECT_EQ(dims_text(r->payload<zelv::matrix<double>>().dim_vec()), c.expected);
    }
    EXPECT_EQ(describe_call("squeeze", {iota({1, 1, 3})}), "double 3x1 [1 2 3]");
    const auto sc = call("squeeze", {std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(std::vector<long>{1, 1, 3})))});
    EXPECT_EQ(dims_text(sc->payload<zelv::cell_array>().dim_vec()), "3x1");
    EXPECT_EQ(failure("squeeze", {num(1), num(1)}), "输入参数过多。");
}

}  // namespace

namespace {

using namespace shape_test;

// Joins the shape and the second output, the shift performed, into one string. getDimVec reads the
// extents whatever the kind, so dense and sparse results go through the same check.
std::string shifted(std::vector<value> in) {
    auto out = call_n("shiftdim", in, 2);
    return dims_text(zelv::internal::getDimVec(out[0])) + " m=" + num_text(out[1]->as_double());
}

// A positive shift rotates the extents to the left, a negative one puts that many 1s in front, and
// an absent or empty one strips the leading 1s.
TEST(Shiftdim, ShiftsAndLeadingOnes) {
    const value a = zeros({2, 3, 4}), m = zeros({2, 3});
    struct Case { std::vector<value> in; const char* expected; };
    // Positive shifts wrap at the rank: 5 on a 3-D array reports 5 mod 3 = 2, and 3 reports 0.
    // Negative shifts report themselves. Without a shift m is the number of leading 1s, so 1x1x3
    // gives 2, as does a scalar. Sparse 3x1 shifted by -1 would be 1x3x1, which reduces to 1x3 and
    // so stays two-dimensional.
    const Case cases[] = {
        {{a, num(1)}, "3x4x2 m=1"},       {{a, num(2)}, "4x2x3 m=2"},        {{a, num(3)}, "2x3x4 m=0"},
        {{a, num(5)}, "4x2x3 m=2"},       {{m, num(1)}, "3x2 m=1"},          {{m, num(-1)}, "1x2x3 m=-1"},
        {{m, num(-2)}, "1x1x2x3 m=-2"},   {{m, num(0)}, "2x3 m=0"},          {{m, empty()}, "2x3 m=0"},
        {{zeros({1, 1, 3})}, "3x1 m=2"},  {{zeros({1, 4})}, "4x1 m=1"},      {{zeros({2, 1, 3})}, "2x1x3 m=0"},
        {{num(7)}, "1x1 m=2"},            {{m, scalar(true)}, "3x2 m=1"},    {{m, scalar<signed char>(-1)}, "1x2x3 m=-1"},
        {{m, chars("")}, "2x3 m=0"},      {{sparse(1, 3, {}), }, "3x1 m=1"}, {{sparse(3, 1, {}), num(-1)}, "1x3 m=-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(shifted(c.in), c.expected);
    // Rotating two dimensions by one is a transpose, so the elements really move: the rows of [1 3
    // 5; 2 4 6] become the columns.
    EXPECT_EQ(describe_call("shiftdim", {iota({2, 3}), num(1)}), "double 3x2 [1 3 5 2 4 6]");
    EXPECT_EQ(describe_call("shiftdim", {num(7)}), "double 1x1 [7]");

    const char* const whole = "第二个参数必须是整数。";
    for (const value& n : {num(2.5), row({1, 2}), cell_of({}, 1, 1), chars("a")}) EXPECT_EQ(failure("shiftdim", {m, n}), whole);
    // NaN and Inf have a message of their own, apart from the whole-number one used for 2.5.
    EXPECT_EQ(failure("shiftdim", {m, num(std::nan(""))}), "不允许使用 NaN 和 Inf。");
    EXPECT_EQ(failure("shiftdim", {m, num(1.0 / 0.0)}), "不允许使用 NaN 和 Inf。");
    // Here the leading 1 would give 1x2x3, which a sparse matrix cannot hold, in contrast to the
    // 3x1 case above.
    EXPECT_EQ(failure("shiftdim", {sparse(2, 3, {}), num(-1)}), "不支持高维稀疏矩阵！");
    EXPECT_EQ(failure("shiftdim", {handle(), num(1)}), "暂不支持这种数据类型。");
    // A shift that would put billions of singleton dims in front is refused, not allocated.
    EXPECT_EQ(failure("shiftdim", {m, num(-1e12)}), "请求的数组超过允许的最大变量大小。");
    EXPECT_EQ(failure("shiftdim", {m}, 3), "输出参数过多。");
}

}  // namespace
