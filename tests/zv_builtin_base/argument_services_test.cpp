/*
 * Runs the argument helpers of the builtins against tables of hand-built values and compares
 * results, dimension vectors and exact error texts. The shape and type tests classify values,
 * while the index tests turn one-based subscripts, sizes and linear positions into zero-based or
 * saturated long values. Failing calls go through error_of, which hands back the message so that
 * the wording is part of the contract. The conversions between subscripts and linear positions
 * keep a cache of the last dimension vector, so the order of calls in one thread matters and a
 * threaded test covers it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using namespace testing_values;

namespace {
constexpr double qnan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
using dims = std::vector<long>;
// Builds an r by c cell value; the raw cell_array pointer is handed to za_obj and not deleted
// here.
value cell(long r, long c) { return std::make_shared<za_obj>(ZA_CELL, new cell_array(r, c)); }
}  // namespace

TEST(Shape, Predicates) {
    struct Case { value v; bool row, column, scalar; };
    // A row needs exactly two dimensions with the first equal to 1, so 1x0 is a row but no scalar.
    // A third dimension rules out all three answers, as 1x1x2 shows, and a void value has no shape
    // to match.
    const Case cases[] = {
        {row<double>({1}), true, true, true},
        {array<double>({1, 0}, {}), true, false, false},
        {array<double>({0, 1}, {}), false, true, false},
        {array<double>({0, 0}, {}), false, false, false},
        {array<double>({1, 1, 2}, {1, 2}), false, false, false},
        {cell(1, 3), true, false, false},
        {std::make_shared<za_obj>(), false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_row(c.v), c.row) << c.v->brief_type_str();
        EXPECT_EQ(is_column(c.v), c.column) << c.v->brief_type_str();
        // A vector is a row or a column, so 0x0 is not one although it is empty.
        EXPECT_EQ(is_vector(c.v), c.row || c.column);
        EXPECT_EQ(is_scalar(c.v), c.scalar);
    }
    // One zero dimension is enough to be empty: 0x3 and 1x0 count just like 0x0.
    EXPECT_TRUE(is_empty(*array<double>({0, 3}, {})));
    EXPECT_TRUE(is_empty(*cell(1, 0)));
    EXPECT_TRUE(is_empty(*std::make_shared<za_obj>(std::vector<std::string>{}, 0, 0)));
    // A void value holds nothing, yet it is not reported as empty, so callers must test for void
    // separately.
    EXPECT_FALSE(is_empty(*std::make_shared<za_obj>()));
    EXPECT_FALSE(is_empty(*row<double>({1})));
    // A colon may come as char or as string, but must be that single character. Two colons fail in
    // a row or in a column, and so does the number 58, which is the character code of a colon.
    EXPECT_TRUE(is_colon(*text(":")));
    EXPECT_TRUE(is_colon(*str(":")));
    EXPECT_FALSE(is_colon(*text("::")));
    EXPECT_FALSE(is_colon(*array<char>({2, 1}, {':', ':'})));
    EXPECT_FALSE(is_colon(*row<double>({58})));
}

TEST(Shape, DimensionVectors) {
    EXPECT_EQ(getDimVec(array<double>({2, 3, 4}, {})), (dims{2, 3, 4})) ;
    EXPECT_EQ(getDim(array<double>({2, 3, 4}, {})), 3);
    // Each row of a char matrix is one text, so 3x5 counts as 3x1 texts. With no rows the result
    // is 0x0, not 0x1.
    EXPECT_EQ(getTextDimVec(array<char>({3, 5}, {})), (dims{3, 1}));
    EXPECT_EQ(getTextDimVec(array<char>({0, 5}, {})), (dims{0, 0}));
    // In a string array each element is a text of its own, so the array's dimensions come back
    // unchanged.
    EXPECT_EQ(getTextDimVec(std::make_shared<za_obj>(std::vector<std::string>{"a", "b", "c", "d"}, 2, 2)), (dims{2, 2}));
    EXPECT_EQ(error_of([] { getDimVec(std::make_shared<za_obj>()); }), "getDimVec 函数不支持数据结构 'void'。");
    EXPECT_EQ(error_of([] { getDim(std::make_shared<za_obj>()); }), "getDim 函数不支持该数据结构。");
}

TEST(Shape, SizeArguments) {
    struct Case { std::vector<value> args; int mode; dims expected; };
    // Mode 0 yields a complete size: no argument gives 1x1 and a lone 3 is doubled to 3x3. Mode 1
    // returns just what was passed, so the same inputs give an empty vector and {3}. In mode 0 an
    // empty argument after a 2 counts as size 0, and a negative size is passed on unclamped, as
    // {2, -1} shows.
    const Case cases[] = {
        {{}, 0, {1, 1}},
        {{row<double>({3})}, 0, {3, 3}},
        {{row<double>({2, 3, 4})}, 0, {2, 3, 4}},
        {{array<double>({3, 1}, {2, 3, 4})}, 0, {2, 3, 4}},
        {{array<double>({0, 0}, {})}, 0, {0, 0}},
        {{row<double>({2}), array<double>({0, 0}, {})}, 0, {2, 0}},
        {{row<double>({2}), row<double>({-1})}, 0, {2, -1}},
        {{row<int>({2}), row<unsigned char>({5})}, 0, {2, 5}},
        {{}, 1, {}},
        {{row<double>({3})}, 1, {3}},
        {{array<double>({0, 0}, {})}, 1, {}},
    };
    for (auto c : cases) EXPECT_EQ(get_input_dims(c.args, c.mode), c.expected);
    // A size must be integral, and a logical, a 2x2 matrix or a text is refused too. The last two
    // entries put the bad value second, so checking just the first argument would not be enough.
    const std::vector<value> bad[] = {{row<double>({2.5})}, {row<bool>({true})}, {array<double>({2, 2}, {1, 2, 3, 4})},
                                      {row<double>({2}), text("a")}, {row<double>({2}), row<double>({1.5})}};
    for (auto b : bad) EXPECT_EQ(error_of([&] { get_input_dims(b, 0); }), "必须使用整数或整数向量指定大小。");
    std::vector<value> a{text("a")};
    // Mode 1 rejects the same kind of input but words the message for dimensions instead of sizes.
    EXPECT_EQ(error_of([&] { get_input_dims(a, 1); }), "必须使用整数或整数向量指定维度。");
}

TEST(TypeQuery, ClassNamesAndOutputTypes) {
    struct Case { const char* name; int code; };
    // Names must match exactly, including case: "Double" gives 0, the code for a name that is not
    // known. The empty name gives 0 as well.
    const Case cases[] = {{"double", 9}, {"Double", 0}, {"complex single", 12}, {"function_handle", 15},
                          {"extern", 21}, {"sparse", 0}, {"", 0}, {"uint64", 8}, {"cell", 25}};
    for (const auto& c : cases) EXPECT_EQ(type_id(c.name), c.code) << c.name;

    int type = -1;
    // The type name is looked for in the last argument. Any text there counts as a type request,
    // so "abc" still returns true and leaves code 0 for the caller to reject.
    std::vector<value> args{row<double>({1}), text("single")};
    EXPECT_TRUE(get_input_type(args, type));
    EXPECT_EQ(type, 10);
    args.back() = text("abc");
    EXPECT_TRUE(get_input_type(args, type));
    EXPECT_EQ(type, 0);
    // A preset value shows that the output stays untouched when the last argument is no text;
    // callers can therefore set their default beforehand.
    type = 7;
    args.back() = row<double>({5});
    EXPECT_FALSE(get_input_type(args, type));
    EXPECT_EQ(type, 7);

    using cf = std::complex<float>;
    struct Out { std::vector<value> args; int type; };
    // Floating types decide the result and integers or logicals do not: int8 with double gives 9,
    // the code of double, and single with short gives 10. A complex operand makes the result
    // complex, as with the logical and the complex double.
    const Out outs[] = {{{row<signed char>({1}), row<double>({1})}, 9},
                        {{row<float>({1}), row<short>({1})}, 10},
                        {{row<bool>({true}), row<std::complex<double>>({{1, 1}})}, 11},
                        {{row<cf>({{1, 1}})}, 12}};
    for (auto o : outs) EXPECT_EQ(get_numeric_out_type(o.args, 0, static_cast<long>(o.args.size())), o.type);
    std::vector<value> with_char{row<double>({1}), text("a")};
    EXPECT_EQ(error_of([&] { get_numeric_out_type(with_char, 0, 2); }), "输入数据必须为数值或逻辑值。");
    // The range is half open, from the start index up to but not including the end index, so 1 to
    // 1 selects nothing and is an error rather than a default type.
    EXPECT_EQ(error_of([&] { get_numeric_out_type(with_char, 1, 1); }), "输入参数错误 : startInde与endIndex不合理。");

    // A char array with two rows is not accepted as one text, while 0x0 char is. String arrays
    // pass in the 3x3 shape too, and a cell without elements passes because no element contradicts
    // it.
    EXPECT_FALSE(isCharArrayOrStringArrayOrCharCellArray(array<char>({2, 3}, {'a', 'b', 'c', 'd', 'e', 'f'})));
    EXPECT_TRUE(isCharArrayOrStringArrayOrCharCellArray(array<char>({0, 0}, {})));
    EXPECT_TRUE(isCharArrayOrStringArrayOrCharCellArray(std::make_shared<za_obj>(std::vector<std::string>(9, "x"), 3, 3)));
    EXPECT_TRUE(isCharArrayOrStringArrayOrCharCellArray(cell(0, 0)));
    EXPECT_FALSE(isCharArrayOrStringArrayOrCharCellArray(cell(1, 1)));  // holds a double
}

TEST(TypeQuery, FieldNames) {
    structure ab, ba, aB, none1, none2;
    // The two structures get the same names in opposite order, since order must not matter to the
    // comparison. Case does matter, and two structures without fields count as identical.
    ab.set_field("a", row<double>({1}), true);
    ab.set_field("b", row<double>({1}), true);
    ba.set_field("b", row<double>({1}), true);
    ba.set_field("a", row<double>({1}), true);
    aB.set_field("a", row<double>({1}), true);
    aB.set_field("B", row<double>({1}), true);
    EXPECT_TRUE(has_identical_fieldnames(ab, ba));
    EXPECT_FALSE(has_identical_fieldnames(ab, aB));
    EXPECT_TRUE(has_identical_fieldnames(none1, none2));
}

TEST(TypeQuery, RealRangePredicates) {
    using pred = bool (*)(const za_obj&);
    struct Case { pred p; value v; bool expected; };
    // The smallest positive double. A comparison with a tolerance would treat it as zero and fail
    // the cases for sub and -sub below.
    const double sub = 4.9e-324;
    // NaN elements pass these tests, whereas integer and complex types fail whatever their values:
    // int8 5 and 1+0i are both refused. Negative zero is non-negative but its magnitude is below
    // one. In the sparse 2x2 with column starts 0, 1, 1 a single element is stored and three are
    // implicit zeros. In the last case column 0 ends at slot 1 and column 1 starts at slot 2, so
    // the -7 in slot 1 belongs to neither.
    const Case cases[] = {
        {is_real_non_negative, row<double>({0, qnan, 2}), true},
        {is_real_non_negative, row<double>({-0.0}), true},
        {is_real_non_negative, row<double>({-0.5}), false},
        {is_real_non_negative, row<double>({-inf}), false},
        {is_real_non_negative, row<double>({-sub}), false},
        {is_real_non_negative, array<double>({0, 0}, {}), true},
        {is_real_non_negative, row<signed char>({5}), false},
        {is_real_non_negative, row<std::complex<double>>({{1, 0}}), false},
        {is_real_ge_one_abs, row<double>({1, -1, inf, -inf, qnan}), true},
        {is_real_ge_one_abs, row<double>({0.5}), false},
        {is_real_ge_one_abs, row<double>({-0.0}), false},
        {is_real_ge_one_abs, row<float>({0.99999994f}), false},
        {is_real_lt_one_gt_zero, row<double>({0.5, qnan}), true},
        {is_real_lt_one_gt_zero, row<double>({0, 0.5}), false},
        {is_real_lt_one_gt_zero, row<double>({1}), false},
        {is_real_lt_one_gt_zero, row<double>({sub}), true},
        {is_real_lt_one_gt_zero, row<float>({0.99999994f}), true},
        {is_real_lt_one_gt_zero, row<double>({inf}), false},
        {is_real_lt_one, row<double>({0.9, -5}), true},
        {is_real_le_one_in_abs, row<double>({1, -1}), true},
        {is_real_lt_one_in_abs, row<double>({1}), false},
        {is_real_le_one_ge_zero, row<double>({0, 1, qnan}), true},
        // sparse: implicit zeros fail only the two tests that demand full storage
        {is_real_non_negative, sparse<double>(2, 2, {0, 1, 1}, {0}, {0.5}), true},
        {is_real_lt_one_gt_zero, sparse<double>(2, 2, {0, 1, 1}, {0}, {0.5}), false},
        {is_real_lt_one_gt_zero, sparse<double>(1, 1, {0, 1}, {0}, {0.5}), true},
        {is_real_ge_one_abs, sparse<double>(2, 2, {0, 2, 4}, {0, 1, 0, 1}, {1, -2, 3, -4}), true},
        {is_real_ge_one_abs, sparse<double>(2, 2, {0, 2, 4}, {0, 1, 0, 1}, {0, 2, 2, 2}), false},
        {is_real_ge_one_abs, sparse<double>(2, 2, {0, 2, 3}, {0, 1, 0}, {1, -2, 3}), false},
        {is_real_le_one_ge_zero, sparse<double>(5, 5, {0, 1, 2, 2, 2, 2}, {0, 3}, {0.5, 1}), true},
        {is_real_non_negative, sparse<float>(3, 3, {0, 0, 0, 0}, {}, {}), true},
        {is_real_ge_one_abs, sparse<float>(3, 3, {0, 0, 0, 0}, {}, {}), false},
        {is_real_lt_one_gt_zero, sparse<double>(0, 0, {0}, {}, {}), true},
        {is_real_non_negative, sparse<double>(3, 1, {0, 1}, {2}, {-1}), false},
        // a free slot between columns is no element
        {is_real_non_negative, sparse<double>(2, 2, {0, 2, 3}, {0, 1, 0}, {1, -7, 2}, {1, 3}), true},
    };
    int i = 0;
    for (const auto& c : cases) EXPECT_EQ(c.p(*c.v), c.expected) << "case " << i++;
}

TEST(Index, IndexVectors) {
    // One-based subscripts become zero-based, so 3, 1, 2 turns into 2, 0, 1. The bound is
    // inclusive, and a bound of 0 switches the upper check off.
    EXPECT_EQ(as_index_vector(*row<double>({3, 1, 2}), 3), (dims{2, 0, 1}));
    EXPECT_EQ(as_index_vector(*row<double>({3, 1, 2}), 0), (dims{2, 0, 1}));
    EXPECT_EQ(as_index_vector(*row<unsigned char>({4}), 4), (dims{3}));
    EXPECT_TRUE(as_index_vector(*array<double>({0, 0}, {}), 3).empty());
    struct Case { value v; long bound; const char* message; };
    // The message depends on the order of the checks: -1 with 5 against bound 3 reports the sign,
    // not the bound. NaN and infinity count as non-integers. The unsigned 2^63 does not fit in a
    // long and is reported as not positive, while 1e19 as a double against bound 5 is out of
    // bounds.
    const Case cases[] = {
        {row<double>({3, 1, 2}), 2, "下标超出数组边界。"},
        {row<int>({5}), 4, "下标超出数组边界。"},
        {row<double>({0}), 0, "下标必须为正整数。"},
        {row<double>({1.5}), 0, "下标必须为整数"},
        {row<double>({qnan}), 0, "下标必须为整数"},
        {row<double>({inf}), 0, "下标必须为整数"},
        {row<bool>({true, false}), 0, "下标类型必须为实数稠密矩阵。"},
        {row<unsigned long>({9223372036854775808ul}), 0, "下标必须为正整数。"},
        {row<double>({-1, 5}), 3, "下标必须为正整数。"},
        {row<double>({1e19}), 5, "下标超出数组边界。"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of([&] { as_index_vector(*c.v, c.bound); }), c.message);
}

TEST(Index, Int64Conversions) {
    const long mx = std::numeric_limits<long>::max(), mn = std::numeric_limits<long>::min();
    struct Case { value v; long expected; };
    // Values beyond the range of long saturate. The double 2^63 is one above the largest long, and
    // a plain cast of it would be undefined in C++, so it must be clamped first; -2^63 is exactly
    // the smallest long.
    const Case cases[] = {{row<signed char>({-5}), -5}, {row<unsigned long>({18446744073709551615ul}), mx},
                          {row<double>({9223372036854775808.0}), mx}, {row<double>({-9223372036854775808.0}), mn},
                          {row<double>({inf}), mx}, {row<double>({-inf}), mn}, {row<double>({-3}), -3}};
    for (const auto& c : cases) EXPECT_EQ(as_int64(c.v), c.expected);
    EXPECT_EQ(error_of([] { as_int64(row<double>({2.5})); }), "输入为非整数，无法转换为 int64。");
    EXPECT_EQ(error_of([] { as_int64(row<double>({qnan})); }), "输入为非整数，无法转换为 int64。");
    // Single is refused by type, even for the integral value 3.
    EXPECT_EQ(error_of([] { as_int64(row<float>({3})); }), "无法从 single 转换为 int64 标量。");
    EXPECT_EQ(error_of([] { as_int64(row<double>({1, 2})); }), "输入必须为标量。");
    // A 1x1 cell gets the scalar message, not a message about its type.
    EXPECT_EQ(error_of([] { as_int64(cell(1, 1)); }), "输入必须为标量。");
    // The array form follows the same rules element by element: the unsigned maximum saturates,
    // and one fractional element fails the whole call.
    EXPECT_EQ(elements<long>(*as_int64_mat(row<unsigned char>({1, 2}))), (std::vector<long>{1, 2}));
    EXPECT_EQ(elements<long>(*as_int64_mat(row<unsigned long>({18446744073709551615ul}))), (std::vector<long>{mx}));
    EXPECT_EQ(elements<long>(*as_int64_mat(row<double>({1, -inf}))), (std::vector<long>{1, mn}));
    EXPECT_EQ(error_of([] { as_int64_mat(row<double>({1, 2.5})); }), "输入为非整数，无法转换为 int64。");
    EXPECT_EQ(error_of([] { as_int64_mat(row<float>({1, 2})); }), "无法从 single 转换为 int64 数组。");
}

TEST(Index, SubscriptsAndLinearPositions) {
    // Subscripts are zero-based and the first dimension runs fastest: 1 + 2*3 = 7. Missing
    // trailing subscripts count as 0 and those beyond the last dimension add nothing. In 2x3x4 the
    // result is 1 + 1*2 + 1*6 = 9.
    EXPECT_EQ(sub2ind({1, 2}, {3, 4}), 7);
    EXPECT_EQ(sub2ind({1}, {3, 4}), 1);
    EXPECT_EQ(sub2ind({1, 2, 5}, {3, 4}), 7);
    EXPECT_EQ(sub2ind({1, 1, 1}, {2, 3, 4}), 9);
    EXPECT_EQ(error_of([] { sub2ind({0, 0}, {3, 0}); }), "dimVec 应为正整数。");
    // The inverse peels off one dimension at a time: 7 % 3 = 1 and 7 / 3 = 2. Position 23 is the
    // last one in 2x3x4, whereas 12 is already one past the end of 3x4.
    EXPECT_EQ(ind2sub(7, {3, 4}), (dims{1, 2}));
    EXPECT_EQ(ind2sub(23, {2, 3, 4}), (dims{1, 2, 3}));
    EXPECT_EQ(error_of([] { ind2sub(12, {3, 4}); }), "index 取值应在 [0, A.size()) 之间。");
    EXPECT_EQ(error_of([] { ind2sub(-1, {3, 4}); }), "index 取值应在 [0, A.size()) 之间。");
    // after a failed call the cache still answers for the earlier dims
    EXPECT_EQ(ind2sub(5, {3, 4}), (dims{2, 1}));

    // Where the target has size 1 the subscript collapses to 0, so row 2 of the larger array reads
    // row 0 here.
    dims d1{1, 4};
    EXPECT_EQ(transfer_subscripts({2, 3}, d1), (dims{0, 3}));
    // The dimension vector is padded with ones in place up to the number of subscripts, so the
    // caller sees {4} grow to {4, 1, 1}.
    dims d2{4};
    EXPECT_EQ(transfer_subscripts({2, 3, 1}, d2), (dims{2, 0, 0}));
    EXPECT_EQ(d2, (dims{4, 1, 1}));
    // Compatibility runs one way: the second shape may have size 1 where the first is larger, but
    // not the reverse. Hence 3x4 accepts 1x4, and 1x4 does not accept 3x4. A shorter second vector
    // is padded in place.
    dims a{3, 4}, b{1, 4}, c{3}, e{1, 4}, f{3, 4};
    EXPECT_TRUE(check_dim_compatibility(a, b));
    EXPECT_TRUE(check_dim_compatibility(a, c));
    EXPECT_EQ(c, (dims{3, 1}));
    EXPECT_FALSE(check_dim_compatibility(e, f));
}

// Each thread has its own cache of the last dimension vector, so threads converting against
// different shapes at once never read each other's products.
TEST(Index, CachesArePerThread) {
    auto work = [](dims shape, long& wrong) {
        long total = 1;
        for (long d : shape) total *= d;
        for (int round = 0; round < 20000; ++round) {
            // The remainder keeps the position in range, for example below 60 for 3x4x5.
            const long i = round % total;
            // The round trip gives back the same position only if both calls use the products of
            // this thread's shape.
            if (sub2ind(ind2sub(i, shape), shape) != i) ++wrong;
        }
    };
    // Each thread counts into its own variable, so no lock is needed; the sum is read after the
    // joins.
    long w1 = 0, w2 = 0, w3 = 0;
    // std::thread copies its arguments, so the counters need std::ref to reach the long&
    // parameter.
    std::thread t1(work, dims{3, 4, 5}, std::ref(w1)), t2(work, dims{7, 2}, std::ref(w2)),
        t3(work, dims{2, 2, 2, 9}, std::ref(w3));
    t1.join();
    t2.join();
    t3.join();
    EXPECT_EQ(w1 + w2 + w3, 0);
}
