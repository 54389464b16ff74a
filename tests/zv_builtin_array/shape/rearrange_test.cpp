// permute, ipermute, repmat, flip, fliplr, flipud and rot90.
#include "shape_support.hpp"

namespace {

using namespace shape_test;

// Element-by-element reference: B(i_1..i_n) = A(j) with subscript k of A taken from
// subscript order^-1(k) of B.
std::vector<double> naive_permute(const std::vector<double>& a, const std::vector<long>& dims, const std::vector<long>& order) {
    // Needs an order at least as long as dims and 1-based, since the resize pads missing trailing
    // extents with 1 and order[k] - 1 indexes them. For dims {2, 3} and order {2, 1}, e becomes
    // {3, 2} and stride {1, 2}, so output element 1 has sub {1, 0} and reads source offset 1 * 2 +
    // 0 * 1 = 2.
    const std::size_t n = order.size();
    std::vector<long> d = dims;
    d.resize(n, 1);
    std::vector<long> e(n), stride(n, 1);
    // Extent k of the result is the source extent named by order[k], so e bounds the subscripts of
    // B while stride below stays in the source's own dimension order.
    for (std::size_t k = 0; k < n; ++k) e[k] = d[static_cast<std::size_t>(order[k] - 1)];
    // Column-major strides of the source: the first dimension is contiguous, and each later one
    // steps over the product of the extents before it.
    for (std::size_t k = 1; k < n; ++k) stride[k] = stride[k - 1] * d[k - 1];
    std::vector<double> b(a.size());
    std::vector<long> sub(n, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        long src = 0;
        for (std::size_t k = 0; k < n; ++k) src += sub[k] * stride[static_cast<std::size_t>(order[k] - 1)];
        b[i] = a[static_cast<std::size_t>(src)];
        // Advances sub like an odometer with the first dimension fastest, matching the
        // column-major order of b. A digit that reaches its extent resets to 0 and carries into
        // the next; the first digit that does not overflow ends the loop.
        for (std::size_t k = 0; k < n && ++sub[k] == e[k]; ++k) sub[k] = 0;
    }
    return b;
}

// Checks permute against naive_permute on 2-D, N-d and singleton-bearing shapes, then uses
// ipermute with the same order to return to the input. The element comparison ignores the extents,
// so the round trip and the dims_text checks after the loop cover those.
TEST(Permute, MatchesReferenceOverShapesAndOrders) {
    struct Case { std::vector<long> dims; std::vector<double> order; };
    // The orders include one longer than the array's rank, {3, 1, 2} on 2x3, which treats the
    // absent third dimension as 1. The 40x70 and 33x65x3 shapes add sizes well beyond the small
    // hand-checkable ones.
    const Case cases[] = {
        {{2, 3}, {2, 1}},          {{2, 3}, {1, 2}},          {{2, 3, 4}, {3, 1, 2}},   {{2, 3, 4}, {2, 3, 1}},
        {{5, 1, 7}, {3, 2, 1}},    {{40, 70}, {2, 1}},        {{33, 65, 3}, {2, 1, 3}}, {{3, 4, 5, 2}, {4, 2, 1, 3}},
        {{2, 3}, {3, 1, 2}},       {{6, 5, 4}, {1, 3, 2}},    {{1, 9, 1, 2}, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        // The elements are 1..n with no repeats, so a misplaced element cannot hide behind an
        // equal neighbour.
        const value a = iota(c.dims);
        const auto& am = a->payload<zelv::matrix<double>>();
        const std::vector<double> src(am.data(), am.data() + am.size());
        std::vector<long> order;
        // The builtin takes its order as a double row while the reference indexes with longs,
        // hence the converted copy.
        for (double o : c.order) order.push_back(static_cast<long>(o));
        const auto r = call("permute", {a, row(c.order)});
        const auto& rm = r->payload<zelv::matrix<double>>();
        ASSERT_EQ(std::vector<double>(rm.data(), rm.data() + rm.size()), naive_permute(src, c.dims, order));
        // Inverting with the same order must restore both extents and values. For 2x3 under {3, 1,
        // 2} the intermediate is 1x2x3, and the way back must drop the trailing singleton to
        // describe as 2x3 again.
        const auto back = call("ipermute", {r, row(c.order)});
        EXPECT_EQ(describe(*back), describe(*a));
    }
    EXPECT_EQ(dims_text(call("permute", {zeros({2, 3}), row({3, 1, 2})})->payload<zelv::matrix<double>>().dim_vec()), "1x2x3");
    // An empty array still has its extents permuted: 0x3 turns into 3x0 rather than collapsing to
    // 0x0.
    EXPECT_EQ(describe_call("permute", {zeros({0, 3}), row({2, 1})}), "double 3x0 []");
    // A 2x2 order is read in column-major order.
    EXPECT_EQ(dims_text(call("permute", {zeros({2, 3, 4, 5}), nd<double>({2, 2}, {4, 3, 2, 1})})->payload<zelv::matrix<double>>().dim_vec()),
              "5x4x3x2");
}

// Covers the non-double kinds: cells, logicals and sparse matrices keep their kind, and a function
// handle is refused. The table of refusals also pins which message each malformed order gets.
TEST(Permute, KindsAndRefusals) {
    // Elements are laid out by column, so the cell is {1, "x", 5; 2, 4, 6}. After the transpose,
    // row 0 column 1 holds the old (1, 0), which is 2, and row 1 column 0 holds the old (0, 1),
    // which is "x".
    const value c = cell_of({num(1), num(2), chars("x"), num(4), num(5), num(6)}, 2, 3);
    const auto pc = call("permute", {c, row({2, 1})});
    EXPECT_EQ(pc->payload<zelv::cell_array>().data()(0, 1)->as_double(), 2);
    EXPECT_EQ(pc->payload<zelv::cell_array>().data()(1, 0)->as_string(), "x");
    EXPECT_EQ(describe_call("permute", {mat<bool>(1, 3, {true, false, true}), row({2, 1})}), "logical 3x1 [1 0 1]");

    // The braces give value, column, row: 1 sits at (0, 2) and 2 at (1, 0). Transposing moves them
    // to (2, 0) and (0, 1), which is why the row indices come out as [2 0]. For a two-way swap
    // ipermute must agree with permute.
    const value s = sparse(2, 3, {{1.0, 2, 0}, {2.0, 0, 1}});
    EXPECT_EQ(describe_call("permute", {s, row({2, 1})}), "sparse double 3x2 nzmax 2 jc [0 1 2] ir [2 0] pr [1 2]");
    EXPECT_EQ(describe_call("ipermute", {s, row({2, 1})}), "sparse double 3x2 nzmax 2 jc [0 1 2] ir [2 0] pr [1 2]");
    // An order that changes nothing hands back the same payload. The extra 3 names a trailing
    // singleton, so it does not count as a high-dimensional sparse result.
    EXPECT_EQ(call("permute", {s, row({1, 2, 3})})->payload_ptr(), s->payload_ptr());

    struct Case { std::vector<value> in; const char* message; };
    const char* const invalid = "维度顺序包含无效的索引！";
    // An order shorter than the rank, including an empty one, gets the length message. Zero,
    // fractional, out-of-range, char and logical orders get the invalid-index message. Repeats
    // differ by case: {1, 1} reports an invalid index, {2, 2} a duplicate. Sparse input is refused
    // once an order such as {1, 3, 2} would make it 2x1x3.
    const Case cases[] = {
        {{zeros({2, 3, 4}), row({1, 2})}, "对于 N 维数组，维度顺序含有至少 N 个元素。"},
        {{zeros({2, 3}), row({1, 1})}, invalid},
        {{zeros({2, 3}), row({2, 2})}, "维度顺序不能包含重复的维度索引!"},
        {{zeros({2, 3}), row({1, 3})}, invalid},
        {{zeros({2, 3}), row({0, 1})}, invalid},
        {{zeros({2, 3}), row({1.5, 2})}, invalid},
        {{zeros({2, 3}), chars("ab")}, invalid},
        {{zeros({2, 3}), mat<bool>(1, 2, {true, true})}, invalid},
        {{zeros({2, 3}), empty()}, "对于 N 维数组，维度顺序含有至少 N 个元素。"},
        {{s, row({3, 1, 2})}, "不支持高维稀疏矩阵。"},
        {{s, row({1, 3, 2})}, "不支持高维稀疏矩阵。"},
        {{handle(), row({2, 1})}, "暂不支持这种数据类型。"},
        {{zeros({2, 3})}, "输入参数过少。"},
    };
    for (const Case& c2 : cases) EXPECT_EQ(failure("permute", c2.in), c2.message);
}

// Pins the accepted forms of the repeat counts and the extents they produce: a single scalar, one
// vector, or separate scalars per dimension. Expected strings list elements by column, so tiling
// downwards interleaves copies inside each column.
TEST(Repmat, CountsAndExtents) {
    const value a = iota({2, 2});  // [1 3; 2 4]
    struct Case { std::vector<value> in; const char* expected; };
    // One scalar n means n by n. Negative counts act as 0, so counts 2 and -1 turn 2x2 into 4x0,
    // and an empty count leaves the array as it was. Trailing counts of 1 add no dimension. A
    // logical count is accepted here beside a second count, while a lone logical scalar is refused
    // in the next test.
    const Case cases[] = {
        {{num(10), num(3), num(2)}, "double 3x2 [10 10 10 10 10 10]"},
        {{a, num(2), num(1)}, "double 4x2 [1 2 1 2 3 4 3 4]"},
        {{a, row({1, 2})}, "double 2x4 [1 2 3 4 1 2 3 4]"},
        {{a, nd<double>({2, 1}, {1, 2})}, "double 2x4 [1 2 3 4 1 2 3 4]"},
        {{a, empty()}, "double 2x2 [1 2 3 4]"},
        {{a, num(-2)}, "double 0x0 []"},
        {{a, num(2), num(-1)}, "double 4x0 []"},
        {{zeros({0, 3}), num(2)}, "double 0x6 []"},
        {{a, num(1), num(1), num(2)}, "double 2x2x2 [1 2 3 4 1 2 3 4]"},
        {{a, num(2), num(1), num(1), num(1)}, "double 4x2 [1 2 1 2 3 4 3 4]"},
        {{a, scalar(true), num(2)}, "double 2x4 [1 2 3 4 1 2 3 4]"},
        {{chars("ab"), num(2)}, "char 2x4 [97 97 98 98 97 97 98 98]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("repmat", c.in), c.expected);
    // repmat(A, n) on an N-d array repeats only the first two dims.
    const auto nd_result = call("repmat", {zeros({2, 3, 4}), num(2)});
    // Rows and columns double, 2 * 2 = 4 and 3 * 2 = 6, and the four pages stay four.
    EXPECT_EQ(dims_text(nd_result->payload<zelv::matrix<double>>().dim_vec()), "4x6x4");
    const auto pages = call("repmat", {iota({1, 2, 2}), num(2), num(1), num(2)});
    // Each 1x2 page becomes 2x2 by doubling its row, giving 1 1 2 2 and 3 3 4 4; then the pair of
    // pages is repeated as a block, so the page order is 1, 2, 1, 2.
    EXPECT_EQ(describe(*pages), "double 2x2x4 [1 1 2 2 3 3 4 4 1 1 2 2 3 3 4 4]");
    // A matrix of counts is read by column as 2, 4, 3, 5. Multiplied into 2x2x1x1 this gives
    // 4x8x3x5.
    EXPECT_EQ(dims_text(call("repmat", {a, nd<double>({2, 2}, {2, 4, 3, 5})})->payload<zelv::matrix<double>>().dim_vec()),
              "4x8x3x5");
}

// Looks at what tiling shares for cells and how the compressed columns of a sparse matrix grow,
// then lists the refused inputs.
TEST(Repmat, CellsSparseAndRefusals) {
    const value c = cell_of({chars("x")}, 1, 1);
    const auto rc = call("repmat", {c, num(2), num(1)});
    const auto& e = rc->payload<zelv::cell_array>().data();
    EXPECT_EQ(e[1]->as_string(), "x");
    // Each copy needs its own element object, so that replacing one cell leaves its twin alone,
    // while the content underneath is still the one block of the source cell.
    EXPECT_NE(e[0].get(), e[1].get());
    EXPECT_EQ(e[1]->payload_ptr(), c->payload<zelv::cell_array>().data()[0]->payload_ptr());

    const value s = sparse(2, 2, {{1.0, 0, 0}, {2.0, 1, 1}});
    const auto rs = call("repmat", {s, num(2), num(3)});
    const auto& sm = rs->payload<zelv::sparse_matrix<double>>();
    EXPECT_EQ(sm.rows(), 4);
    EXPECT_EQ(sm.cols(), 6);
    // Stored entries scale with the number of tiles: 2 entries times 2 * 3 tiles is 12.
    EXPECT_EQ(sm.nnz(), 12);
    // Tiling across repeats the row indices and values and continues the running column totals, so
    // jc goes on from 2 to 3 and 4 instead of restarting.
    EXPECT_EQ(describe_call("repmat", {s, num(1), num(2)}), "sparse double 2x4 nzmax 4 jc [0 1 2 3 4] ir [0 1 0 1] pr [1 2 1 2]");
    // With no rows left the four columns remain, so jc still carries cols + 1 = 5 entries, each 0.
    EXPECT_EQ(describe_call("repmat", {s, num(0), num(2)}), "sparse double 0x4 nzmax 0 jc [0 0 0 0 0] ir [] pr []");

    const char* const bad = "重复因子必须为整数行向量或是整数标量。";
    struct Case { std::vector<value> in; const char* message; };
    // A third count other than 1 is refused for sparse input, even 0, which would leave nothing to
    // store. Once several counts are given each must be a real integer scalar, so row({3, 4}) in
    // second place fails. In the last case 3 * 2^62 exceeds 2^63, although the count alone still
    // fits.
    const Case cases[] = {
        {{s, num(1), num(1), num(2)}, "不支持高维稀疏输出数组。"},
        {{s, num(2), num(2), num(0)}, "不支持高维稀疏输出数组。"},
        {{zeros({2, 2}), num(1.5)}, bad},
        {{zeros({2, 2}), chars("a")}, bad},
        {{zeros({2, 2}), scalar(true)}, bad},
        {{zeros({2, 2}), num(2), row({3, 4})}, bad},
        {{zeros({2, 2}), num(2), scalar(std::complex<double>(1, 1))}, bad},
        {{handle(), num(2)}, "暂不支持这种数据类型。"},
        {{zeros({2, 2})}, "输入参数过少。"},
        // Extents whose product leaves the 64-bit range are refused before any allocation.
        {{zeros({2, 2}), num(4294967296.0), num(4294967296.0)}, "请求的数组超过允许的最大变量大小。"},
        {{zeros({3, 1}), num(4611686018427387904.0), num(1)}, "请求的数组超过允许的最大变量大小。"},
    };
    for (const Case& c2 : cases) EXPECT_EQ(failure("repmat", c2.in), c2.message);
}

// Covers the default dimension, explicit dimensions of several numeric kinds, and the
// fixed-direction forms fliplr and flipud.
TEST(Flip, DimensionsAndKinds) {
    struct Case { const char* name; std::vector<value> in; const char* expected; };
    const value m = iota({2, 2});  // [1 3; 2 4]
    // Without a dimension, flip reverses along the first extent that is not 1: columns for 1x3,
    // rows for 2x2, pages for 1x1x3. A dimension past the rank has extent 1 and changes nothing.
    // On N-d input fliplr and flipud work inside each page, so 2x3x2 keeps 1..6 in the first page
    // and 7..12 in the second.
    const Case cases[] = {
        {"flip", {row({1, 2, 3})}, "double 1x3 [3 2 1]"},
        {"flip", {nd<double>({3, 1}, {1, 2, 3})}, "double 3x1 [3 2 1]"},
        {"flip", {m}, "double 2x2 [2 1 4 3]"},
        {"flip", {m, num(2)}, "double 2x2 [3 4 1 2]"},
        {"flip", {m, scalar<signed char>(2)}, "double 2x2 [3 4 1 2]"},
        {"flip", {m, scalar(true)}, "double 2x2 [2 1 4 3]"},
        {"flip", {iota({1, 1, 3})}, "double 1x1x3 [3 2 1]"},
        {"flip", {m, num(3)}, "double 2x2 [1 2 3 4]"},
        {"flip", {zeros({1, 0})}, "double 1x0 []"},
        {"fliplr", {row({1, 2, 3})}, "double 1x3 [3 2 1]"},
        {"fliplr", {nd<double>({3, 1}, {1, 2, 3})}, "double 3x1 [1 2 3]"},
        {"flipud", {nd<double>({3, 1}, {1, 2, 3})}, "double 3x1 [3 2 1]"},
        {"flipud", {row({1, 2, 3})}, "double 1x3 [1 2 3]"},
        {"fliplr", {iota({2, 3, 2})}, "double 2x3x2 [5 6 3 4 1 2 11 12 9 10 7 8]"},
        {"flipud", {iota({2, 3, 2})}, "double 2x3x2 [2 1 4 3 6 5 8 7 10 9 12 11]"},
        {"flipud", {chars("ab")}, "char 1x2 [97 98]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call(c.name, c.in), c.expected) << c.name;

    // Value, column, row again: column 0 holds 1 at row 0 and 2 at row 2, column 1 holds 3 at row
    // 1. Upside down, row r becomes 2 - r, and the entries of column 0 must swap so its row
    // indices still ascend, giving ir [0 2 1] with pr [2 1 3].
    const value s = sparse(3, 2, {{1.0, 0, 0}, {2.0, 0, 2}, {3.0, 1, 1}});
    EXPECT_EQ(describe_call("flipud", {s}), "sparse double 3x2 nzmax 3 jc [0 2 3] ir [0 2 1] pr [2 1 3]");
    // Left to right, whole columns trade places, so the totals are rebuilt: one entry in the new
    // first column and two in the next make jc [0 1 3].
    EXPECT_EQ(describe_call("fliplr", {s}), "sparse double 3x2 nzmax 3 jc [0 1 3] ir [1 0 2] pr [3 1 2]");
    const value c = cell_of({num(1), chars("x")}, 1, 2);
    EXPECT_EQ(call("fliplr", {c})->payload<zelv::cell_array>().data()[0]->as_string(), "x");
    // A function handle passes through with its type unchanged, unlike in permute, repmat and
    // rot90, which refuse it.
    EXPECT_EQ(call("flip", {handle()})->type(), zelv::ZA_FUNCTION_HANDLE);

    const char* const bad_dim = "维度参数必须是处于索引范围内的正整数标量。";
    // NaN belongs in this list because it is neither an integer nor comparable with a range. The
    // char "1" is refused although int8 and logical dimensions are accepted above.
    for (const value& d : {num(0), num(-1), num(1.5), row({1, 2}), empty(), chars("1"), num(std::nan(""))})
        EXPECT_EQ(failure("flip", {m, d}), bad_dim);
    EXPECT_EQ(failure("flip", {m, num(1), num(1)}), "输入参数过多。");
}

// Turns run counterclockwise for positive counts and are taken modulo 4, so 5 behaves as 1, and -2
// as 2.
TEST(Rot90, QuarterTurns) {
    const value a = nd<double>({2, 3}, {1, 4, 2, 5, 3, 6});  // [1 2 3; 4 5 6]
    struct Case { std::vector<value> in; const char* expected; };
    // One turn of [1 2 3; 4 5 6] gives [3 6; 2 5; 1 4], listed by column as 3 2 1 6 5 4. Turning
    // by -1 gives [4 1; 5 2; 6 3]. Odd turns swap the extents even when empty, 0x3 to 3x0, and N-d
    // input turns page by page.
    const Case cases[] = {
        {{row({1, 2, 3})}, "double 3x1 [3 2 1]"},
        {{row({1, 2, 3}), num(3)}, "double 3x1 [1 2 3]"},
        {{a}, "double 3x2 [3 2 1 6 5 4]"},
        {{a, num(2)}, "double 2x3 [6 3 5 2 4 1]"},
        {{a, num(-1)}, "double 3x2 [4 5 6 1 2 3]"},
        {{a, num(5)}, "double 3x2 [3 2 1 6 5 4]"},
        {{a, num(-2)}, "double 2x3 [6 3 5 2 4 1]"},
        {{zeros({0, 3})}, "double 3x0 []"},
        {{iota({2, 3, 2})}, "double 3x2x2 [5 3 1 6 4 2 11 9 7 12 10 8]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("rot90", c.in), c.expected);
    // Four quarter turns either way are a full circle, so the input's own payload comes back with
    // no copy.
    EXPECT_EQ(call("rot90", {a, num(-4)})->payload_ptr(), a->payload_ptr());
    // Entry (r, c) of a 2x3 matrix moves to (2 - c, r): 1 goes from (0, 0) to (2, 0), and 2 from
    // (1, 2) to (0, 1).
    const value s = sparse(2, 3, {{1.0, 0, 0}, {2.0, 2, 1}});
    EXPECT_EQ(describe_call("rot90", {s}), "sparse double 3x2 nzmax 2 jc [0 1 2] ir [2 0] pr [1 2]");
    EXPECT_EQ(failure("rot90", {a, num(1.5)}), "参数 2 必须是整数");
    EXPECT_EQ(failure("rot90", {handle()}), "rot90() 对类型 function_handle 还未实现。");
}

}  // namespace

namespace {

using namespace shape_test;

// repelem repeats each element in place, whereas repmat repeats the array as a block: "ab" by 2
// gives "aabb" here.
TEST(Repelem, VectorsMatricesAndPages) {
    const value a = iota({2, 2});  // [1 3; 2 4]
    struct Case { std::vector<value> in; const char* expected; };
    // The two-input form takes a vector and keeps its orientation; a count vector may be a row or
    // a column. With {2, 0, 1} the second element is dropped, giving 1 1 3. Further inputs give
    // one count per dimension, so counts 2 and 3 turn each element into a 2x3 block. Page counts
    // {0, 1, 0} keep page two alone, which is 5..8.
    const Case cases[] = {
        {{num(5), num(3)}, "double 1x3 [5 5 5]"},
        {{nd<double>({2, 1}, {1, 2}), num(2)}, "double 4x1 [1 1 2 2]"},
        {{row({1, 2, 3}), row({2, 0, 1})}, "double 1x3 [1 1 3]"},
        {{row({1, 2, 3}), nd<double>({3, 1}, {2, 0, 1})}, "double 1x3 [1 1 3]"},
        {{zeros({1, 0}), num(3)}, "double 1x0 []"},
        {{a, num(2), num(3)}, "double 4x6 [1 1 2 2 1 1 2 2 1 1 2 2 3 3 4 4 3 3 4 4 3 3 4 4]"},
        {{a, row({1, 0}), num(1)}, "double 1x2 [1 3]"},
        {{a, num(1), num(1), num(1)}, "double 2x2 [1 2 3 4]"},
        {{iota({2, 2, 3}), num(1), num(1), row({0, 1, 0})}, "double 2x2 [5 6 7 8]"},
        {{a, num(1), num(1), num(2)}, "double 2x2x2 [1 2 3 4 1 2 3 4]"},
        {{a, num(0), num(1)}, "double 0x2 []"},
        {{a, scalar(true), num(1)}, "double 2x2 [1 2 3 4]"},
        {{chars("ab"), num(2)}, "char 1x4 [97 97 98 98]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("repelem", c.in), c.expected);
    const value cell = cell_of({chars("x"), num(2)}, 1, 2);
    const auto rc = call("repelem", {cell, num(2)});
    const auto& e = rc->payload<zelv::cell_array>().data();
    EXPECT_EQ(e.cols(), 4);
    EXPECT_EQ(e[1]->as_string(), "x");
    // Both come from "x", yet the repeated cells are separate element objects, as with repmat.
    EXPECT_NE(e[0].get(), e[1].get());

    const value s = sparse(2, 2, {{1.0, 0, 0}, {2.0, 1, 1}});
    // Column counts {1, 0} drop the second column and its entry; the doubled rows then store the 1
    // at rows 0 and 1, so jc is [0 2].
    EXPECT_EQ(describe_call("repelem", {s, num(2), row({1, 0})}), "sparse double 4x1 nzmax 2 jc [0 2] ir [0 1] pr [1 1]");
    EXPECT_EQ(describe_call("repelem", {s, num(1), num(1), num(1)}), "sparse double 2x2 nzmax 2 jc [0 1 2] ir [0 1] pr [1 2]");
}

TEST(Repelem, Refusals) {
    const value a = iota({2, 2});
    const char* const bad = "复制因子必须为非负整数值标量或向量。";
    struct Case { std::vector<value> in; const char* message; };
    // A 1x1 input counts as a vector of length 1, so two counts do not match it, and 0x0 is no
    // vector at all although 1x0 passes above. Negative counts are refused here, where repmat
    // treats them as 0. A logical vector is refused while a logical scalar passes. The oversized
    // case would need 2^33 by 2^33 elements.
    const Case cases[] = {
        {{num(5), row({1, 2})}, "在 repelem(v, n) 中，n 必须是长度等于 v 的标量或向量。"},
        {{zeros({0, 0}), num(2)}, "使用两个输入时，第一个参数必须为向量。对矩阵采用三个输入项的语法。"},
        {{a, num(2)}, "使用两个输入时，第一个参数必须为向量。对矩阵采用三个输入项的语法。"},
        {{a, row({1, 2, 3}), num(1)}, "在 repelem(A, N1, N2, ..., Nn) 中，Nj 必须是长度为 size(A, j) 的标量或向量。"},
        {{a, mat<bool>(1, 2, {true, true}), num(1)}, bad},
        {{a, chars("a"), num(1)}, bad},
        {{a, num(2.5), num(1)}, bad},
        {{a, num(std::nan("")), num(1)}, bad},
        {{a, num(1.0 / 0.0), num(1)}, bad},
        {{a, num(-1), num(1)}, bad},
        {{a, row({1, -1}), num(1)}, bad},
        {{a, nd<double>({2, 2}, {1, 1, 1, 1}), num(1)}, bad},
        {{sparse(2, 2, {}), num(1), num(1), num(2)}, "不支持高维稀疏输出数组。"},
        {{handle(), num(2)}, "暂不支持这种数据类型。"},
        {{a, num(4294967296.0), num(4294967296.0)}, "请求的数组超过允许的最大变量大小。"},
        {{a}, "输入参数过少。"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure("repelem", c.in), c.message);
}

}  // namespace

namespace {

using namespace shape_test;

// A 1x3 duration of 1, 2 and 3 hours shown as hh:mm.
value hours_row() {
    auto* d = new zelv::duration(std::vector<long>{1, 3});
    // Storage uses 3600000 per hour, and duration_text divides by the same number, so expected
    // strings read in whole hours.
    for (long i = 0; i < 3; ++i) d->data()[i] = 3600000.0 * static_cast<double>(i + 1);
    d->set_format("hh:mm");
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
}

// Renders extents, format and values together, so one string comparison catches a lost format as
// well as misplaced elements.
std::string duration_text(const za_obj& v) {
    const auto& d = v.payload<zelv::duration>();
    std::string s = dims_text(d.dim_vec()) + " " + d.get_format() + " [";
    for (long i = 0; i < d.data().size(); ++i) s += (i ? " " : "") + num_text(d.data()[i] / 3600000.0);
    return s + "]";
}

TEST(TimeArrays, KeepFormatThroughRearranging) {
    const value h = hours_row();
    struct Case { const char* name; std::vector<value> in; const char* expected; };
    // The elements come from hours 1, 2, 3; repelem with {0, 2, 1} drops the first and doubles the
    // second, giving 2 2 3. The format hh:mm must survive in each row.
    const Case cases[] = {
        {"repmat", {h, num(2), num(1)}, "2x3 hh:mm [1 1 2 2 3 3]"},
        {"flip", {h}, "1x3 hh:mm [3 2 1]"},
        {"permute", {h, row({2, 1})}, "3x1 hh:mm [1 2 3]"},
        {"repelem", {h, row({0, 2, 1})}, "1x3 hh:mm [2 2 3]"},
        {"reshape", {h, num(3), num(1)}, "3x1 hh:mm [1 2 3]"},
    };
    for (const Case& c : cases) {
        const auto r = call(c.name, c.in);
        // Must stop the test on a mismatch, because duration_text reads the payload as a duration.
        ASSERT_EQ(r->type(), zelv::ZA_DURATION) << c.name;
        EXPECT_EQ(duration_text(*r), c.expected) << c.name;
    }
    EXPECT_EQ(failure("rot90", {h}), "rot90() 对类型 duration 还未实现。");
}

}  // namespace

#include <zelvara/zv_core/categorical.hpp>

namespace {

using namespace shape_test;

// Builds an ordinal 1x3 array with codes 2, 0, 1. Codes index the categories from 1, so they read
// hi, an empty name, lo.
value categories_row() {
    const std::vector<std::string> names{"lo", "hi"};
    auto* c = new zelv::categorical(std::vector<long>{1, 3}, false, &names, zelv::categorical::ORDINAL);
    c->codes_[0] = 2;
    c->codes_[1] = 0;
    c->codes_[2] = 1;
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CATEGORICAL, c));
}

// Code 0 prints as an empty name between its separators, which is why the expected strings contain
// two spaces in a row: codes 2, 0, 1 give "[hi  lo]".
std::string categorical_text(const za_obj& v) {
    const auto& c = v.payload<zelv::categorical>();
    std::string s = dims_text(c.dim_vec()) + (c.is_ordinal_ ? " ordinal" : "") + " [";
    for (long i = 0; i < c.codes_.size(); ++i) s += (i ? " " : "") + c.category_names_[static_cast<std::size_t>(c.codes_[i])];
    return s + "]";
}

TEST(CategoricalArrays, KeepCategoriesOrRefuse) {
    const value c = categories_row();
    EXPECT_EQ(categorical_text(*call("permute", {c, row({2, 1})})), "3x1 ordinal [hi  lo]");
    // Counts {1, 2, 0} keep hi once, double the element with code 0 and drop lo, leaving hi
    // followed by two empty names.
    EXPECT_EQ(categorical_text(*call("repelem", {c, row({1, 2, 0})})), "1x3 ordinal [hi  ]");
    EXPECT_EQ(categorical_text(*call("reshape", {c, num(3), num(1)})), "3x1 ordinal [hi  lo]");
    EXPECT_EQ(failure("flip", {c}), "该函数不支持 categorical array 类型的输入。");
    EXPECT_EQ(failure("repmat", {c, num(2)}), "暂不支持这种数据类型。");
    // Dimension 3 has extent 1, so there is nothing to reverse and the input payload is returned;
    // the refusal above applies when a real reversal is due.
    EXPECT_EQ(call("flip", {c, num(3)})->payload_ptr(), c->payload_ptr());
}

}  // namespace

#include <zelvara/zv_core/table.hpp>

namespace {

using namespace shape_test;

// Three rows by two variables, with distinct values, variable names and row names, so a flip that
// moves the data without its labels shows up.
value small_table() {
    auto* t = new zelv::table(3, 2, false);
    t->resize_rows(3);
    t->set_column(0, iota({3, 1}));
    t->set_column(1, nd<double>({3, 1}, {10, 20, 30}));
    t->col_names({"a", "b"});
    t->row_names({"r1", "r2", "r3"});
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_TABLE, t));
}

// Lists the variables in order as name=contents, then the row names, which makes both label orders
// part of the comparison.
std::string table_text(const za_obj& v) {
    const auto& t = v.payload<zelv::table>();
    std::string s;
    for (long i = 0; i < t.cols(); ++i) s += t.col_names()[static_cast<std::size_t>(i)] + "=" + describe(*t.column(i)) + ";";
    for (const auto& r : t.row_names()) s += r + ",";
    return s;
}

// flipud reverses the contents of each variable together with the row names. fliplr reorders whole
// variables with their names and leaves the rows alone. Plain flip on this table acts like flipud.
TEST(FlipTables, RowsAndVariables) {
    const value t = small_table();
    EXPECT_EQ(table_text(*call("flipud", {t})), "a=double 3x1 [3 2 1];b=double 3x1 [30 20 10];r3,r2,r1,");
    EXPECT_EQ(table_text(*call("fliplr", {t})), "b=double 3x1 [10 20 30];a=double 3x1 [1 2 3];r1,r2,r3,");
    EXPECT_EQ(table_text(*call("flip", {t})), "a=double 3x1 [3 2 1];b=double 3x1 [30 20 10];r3,r2,r1,");
}

}  // namespace
