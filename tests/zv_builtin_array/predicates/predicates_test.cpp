// class, isa, the class and shape predicates, logical, isnan, isinf and isfinite.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "predicate_support.hpp"

namespace {

using namespace predicate_test;

// Gives a cell of the wanted shape without setting its elements; use cell_with where the contents
// matter.
value cell_of(long rows, long cols) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(rows, cols)));
}
value cell_with(std::vector<value> elems) { return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(elems))); }
value struct_of(long rows, long cols) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_STRUCT, new zelv::structure(rows, cols)));
}
// Nothing is written after construction. The 2x3x4 case of the logical test relies on the elements
// starting at zero.
value zeros_nd(std::vector<long> dims) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(dims)));
}
value strings(long rows, long cols) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_STRING, new zelv::matrix<std::string>(rows, cols)));
}
value extern_value() { return std::make_shared<const za_obj>(za_obj(zelv::ZA_EXTERN, static_cast<const void*>(nullptr))); }
// The imaginary part is zero but the type stays complex, which shows that isreal goes by type and
// not by value.
value complex_one() { return scalar(std::complex<double>(1, 0)); }
value sparse_d() { return sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 1.0); }
value sparse_l() { return sparse_scalar<bool>(zelv::ZA_SPARSE_LOGICAL, true); }

// Checks that a predicate returns a logical before reading it. EXPECT is used because gtest's
// ASSERT macros work only in functions that return void.
bool answer(const char* name, std::vector<value> in) {
    auto r = call(name, in);
    EXPECT_EQ(r->type(), zelv::ZA_LOGICAL);
    return r->as_bool();
}

// class names the element type: sparse and complex values report plain "double" or "logical", so
// storage and complexity do not show. The result must be a char value, and one argument is both
// the least and the most allowed.
TEST(Class, Names) {
    struct Case { value v; const char* expected; };
    const Case cases[] = {
        {num(1), "double"},       {complex_one(), "double"}, {sparse_d(), "double"}, {scalar(1.0f), "single"},
        {scalar(true), "logical"}, {sparse_l(), "logical"},  {chars("a"), "char"},   {scalar<signed char>(1), "int8"},
        {scalar<unsigned long>(1), "uint64"}, {str("s"), "string"}, {cell_of(1, 1), "cell"}, {struct_of(1, 1), "struct"},
    };
    for (const Case& c : cases) {
        auto r = call("class", {c.v});
        ASSERT_EQ(r->type(), zelv::ZA_CHAR);
        EXPECT_EQ(r->as_string(), c.expected);
    }
    EXPECT_EQ(failure("class", {num(1), num(2)}), "输入参数过多。");
    EXPECT_EQ(failure("class", {}), "输入参数过少。");
}

// A word is either a class name or a category covering several. int8 is "integer" and single is
// "float", while logical and char are not "numeric". Words match with case, so "Double" is false
// for a double, and a word that does not fit is answered with false and not with an error.
TEST(Isa, WordsAndCategories) {
    struct Case { value v; const char* word; bool expected; };
    const Case cases[] = {
        {num(1), "numeric", true},          {scalar<signed char>(1), "integer", true}, {scalar(1.0f), "float", true},
        {sparse_d(), "double", true},       {scalar(true), "numeric", false},          {chars("a"), "numeric", false},
        {sparse_l(), "numeric", false},     {sparse_l(), "logical", true},             {complex_one(), "double", true},
        {complex_one(), "single", false},   {num(1), "Double", false},                 {scalar<unsigned short>(1), "uint16", true},
        {scalar<unsigned short>(1), "int16", false}, {cell_of(0, 0), "cell", true},    {num(1), "categorical", false},
        {str("x"), "string", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(answer("isa", {c.v, chars(c.word)}), c.expected);
    }
    EXPECT_TRUE(answer("isa", {num(1), str("double")}));
    // One text for every bad second argument: a number, a 2x2 char matrix and a 1x2 string array.
    // A char word must be one row and a string must be a scalar.
    const char* bad = "参数 2 必须是字符向量或者是字符串标量。";
    EXPECT_EQ(failure("isa", {num(1), num(5)}), bad);
    EXPECT_EQ(failure("isa", {num(1), std::make_shared<const za_obj>(za_obj("abcd", 2, 2))}), bad);
    EXPECT_EQ(failure("isa", {num(1), std::make_shared<const za_obj>(za_obj(std::vector<std::string>{"a", "b"}, 1, 2))}), bad);
    EXPECT_EQ(failure("isa", {num(1), chars("double"), num(3)}), "输入参数过多。");
}

TEST(ClassPredicates, FixedProperties) {
    // Each row: the value, then the answers of the predicates in the order of `names`.
    const char* names[] = {"iscell", "iscellstr", "ischar", "isstr", "isfloat", "isinteger", "islogical",
                           "isnumeric", "isobject", "isreal", "issparse", "isstruct"};
    // The digit at a position answers the predicate at the same position of names. For the double,
    // "000010010100" has ones at places 5, 8 and 10: isfloat, isnumeric and isreal.
    struct Row { const char* what; value v; const char* answers; };
    // An empty cell counts as a cellstr, since no element contradicts it. A 2x2 char matrix inside
    // a cell is accepted too, while a single number spoils the cell. A string is none of the
    // twelve, not even real.
    const Row rows[] = {
        {"double", num(1), "000010010100"},
        {"complex zero imaginary", complex_one(), "000010010000"},
        {"single", scalar(1.0f), "000010010100"},
        {"int8", scalar<signed char>(1), "000001010100"},
        {"char", chars("ab"), "001100000100"},
        {"logical", scalar(true), "000000100100"},
        {"sparse double", sparse_d(), "000010010110"},
        {"sparse logical", sparse_l(), "000000100110"},
        {"string", str("s"), "000000000000"},
        {"empty cell", cell_of(0, 0), "110000000000"},
        {"cellstr", cell_with({chars("a"), std::make_shared<const za_obj>(za_obj("abcd", 2, 2))}), "110000000000"},
        {"mixed cell", cell_with({chars("a"), num(1)}), "100000000000"},
        {"struct", struct_of(1, 1), "000000000001"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string got;
        for (const char* n : names) got += answer(n, {r.v}) ? '1' : '0';
        EXPECT_EQ(got, r.answers);
    }
    zelv::BuiltinFunction a = nullptr, b = nullptr;
    zelv::lookup_shared_function("isstr", a);
    zelv::lookup_shared_function("ischar", b);
    // Both names must lead to one and the same function, so they cannot drift apart.
    EXPECT_EQ(a, b);
    for (const char* n : names) EXPECT_EQ(failure(n, {num(1), num(2)}), "输入参数过多。");
    EXPECT_EQ(failure("isreal", {num(1)}, 2), "输出参数过多。");
}

// Six digits per value, in the order of names. Every predicate but isempty needs exactly two dims:
// 1x0x2 is only empty, and 1x1x3 is nothing at all. An empty array can still have a direction, so
// 1x0 is a row and a vector, and 0x1 a column and a vector. The container type plays no part:
// cells, structs, strings and sparse values follow the same rules.
TEST(ShapePredicates, Table) {
    const char* names[] = {"isempty", "isscalar", "ismatrix", "isrow", "iscolumn", "isvector"};
    struct Row { const char* what; value v; const char* answers; };
    const Row rows[] = {
        {"scalar", num(5), "011111"},
        {"0x3", zeros_nd({0, 3}), "101000"},
        {"1x0x2", zeros_nd({1, 0, 2}), "100000"},
        {"1x5", zeros_nd({1, 5}), "001101"},
        {"1x0", zeros_nd({1, 0}), "101101"},
        {"0x1", zeros_nd({0, 1}), "101011"},
        {"5x1", zeros_nd({5, 1}), "001011"},
        {"0x0", zeros_nd({0, 0}), "101000"},
        {"2x2", zeros_nd({2, 2}), "001000"},
        {"1x1x3", zeros_nd({1, 1, 3}), "000000"},
        {"2x3x4", zeros_nd({2, 3, 4}), "000000"},
        {"0x0 string array", strings(0, 0), "101000"},
        {"string scalar of no characters", str(""), "011111"},
        {"char row", chars("abc"), "001101"},
        {"sparse 1x1", sparse_d(), "011111"},
        {"0x1 struct", struct_of(0, 1), "101011"},
        {"1x1 struct", struct_of(1, 1), "011111"},
        {"3x0 cell", cell_of(3, 0), "101000"},
        {"1x2 cell", cell_of(1, 2), "001101"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string got;
        for (const char* n : names) got += answer(n, {r.v}) ? '1' : '0';
        EXPECT_EQ(got, r.answers);
    }
    // Values without dims.
    const value ext = extern_value();
    // The predicates treat a value without dims in three ways: isempty refuses it with its own
    // text, isscalar and ismatrix answer true and false, and the row, column and vector tests
    // refuse it with another text.
    EXPECT_EQ(failure("isempty", {ext}), "不支持这种类型的输入。");
    EXPECT_TRUE(answer("isscalar", {ext}));
    EXPECT_FALSE(answer("ismatrix", {ext}));
    for (const char* n : {"isrow", "iscolumn", "isvector"}) EXPECT_EQ(failure(n, {ext}), "不支持该数据结构。");
    for (const char* n : names) EXPECT_EQ(failure(n, {}), "输入参数过少。");
}

// Any nonzero value becomes true, infinities and fractions included, and -0.0 counts as zero. The
// result keeps the dims of the input, even when it has no elements.
TEST(Logical, Conversion) {
    struct Case { value v; const char* expected; };
    // The char case passes the length 3 to std::string so that the zero character in the middle is
    // kept; it converts to false between two true values. Sparse input stays sparse, and a zero
    // leaves no stored entry: nzmax 0 with column starts 0 0.
    const Case cases[] = {
        {mat<signed char>(1, 3, {-1, 0, 2}), "logical 1x3 [1 0 1]"},
        {scalar<unsigned long>(0), "logical 1x1 [0]"},
        {mat<double>(1, 5, {0, -0.0, INFINITY, -INFINITY, 0.5}), "logical 1x5 [0 0 1 1 1]"},
        {zeros_nd({0, 3}), "logical 0x3 []"},
        {zeros_nd({2, 3, 4}), "logical 2x3x4 [0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0]"},
        {std::make_shared<const za_obj>(za_obj(std::string("a\0b", 3).c_str(), 1, 3)), "logical 1x3 [1 0 1]"},
        {sparse_d(), "sparse logical 1x1 nzmax 1 jc [0 1] ir [0] pr [1]"},
        {sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 0.0), "sparse logical 1x1 nzmax 0 jc [0 0] ir [] pr []"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("logical", {c.v}), c.expected);
    // A NaN is neither true nor false, so one of them makes the whole call fail, in full and in
    // sparse storage alike.
    EXPECT_EQ(failure("logical", {mat<double>(1, 3, {1, NAN, 0})}), "无法将 NaN 转换为逻辑值。");
    EXPECT_EQ(failure("logical", {sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, NAN)}), "无法将 NaN 转换为逻辑值。");
    EXPECT_EQ(failure("logical", {complex_one()}), "运算 'logical' 不支持输入类型为 complex double 的变量。");
    EXPECT_EQ(failure("logical", {str("x")}), "运算 'logical' 不支持输入类型为 string 的变量。");
    EXPECT_EQ(failure("logical", {cell_of(1, 1)}), "运算 'logical' 不支持输入类型为 cell 的变量。");
    // A logical input is returned as the same payload.
    const value l = mat<bool>(1, 2, {true, false});
    // Comparing payload pointers shows that no new matrix was made, which equal elements alone
    // would not prove.
    EXPECT_EQ(call("logical", {l})->payload_ptr(), l->payload_ptr());
    EXPECT_EQ(failure("logical", {num(1)}, 2), "输出参数过多。");
}

// For real numbers the three tests exclude each other and one of them always holds: 3.14 is
// finite, NaN is nan, and both infinities are inf.
TEST(ValueTests, NanInfFinite) {
    const value v = mat<double>(1, 4, {3.14, NAN, INFINITY, -INFINITY});
    EXPECT_EQ(describe_call("isfinite", {v}), "logical 1x4 [1 0 0 0]");
    EXPECT_EQ(describe_call("isinf", {v}), "logical 1x4 [0 0 1 1]");
    EXPECT_EQ(describe_call("isnan", {v}), "logical 1x4 [0 1 0 0]");
    // The largest finite double, and below it the largest float: the top of the range must not be
    // taken for infinity.
    EXPECT_EQ(describe_call("isfinite", {num(1.7976931348623157e308)}), "logical 1x1 [1]");
    EXPECT_EQ(describe_call("isinf", {scalar(std::numeric_limits<float>::max())}), "logical 1x1 [0]");
    // A complex number is nan or inf as soon as one part is, and finite only when both parts are.
    // 1 + Inf i is therefore inf and not finite.
    EXPECT_EQ(describe_call("isnan", {scalar(std::complex<double>(0, NAN))}), "logical 1x1 [1]");
    EXPECT_EQ(describe_call("isinf", {scalar(std::complex<double>(1, INFINITY))}), "logical 1x1 [1]");
    EXPECT_EQ(describe_call("isfinite", {scalar(std::complex<double>(1, INFINITY))}), "logical 1x1 [0]");
    // Integers and characters can be neither NaN nor infinite, so their answer is fixed, but it
    // must still have the dims of the input, here three of them.
    EXPECT_EQ(describe_call("isnan", {nd<signed char>({1, 1, 2}, {1, 2})}), "logical 1x1x2 [0 0]");
    EXPECT_EQ(describe_call("isfinite", {chars("ab")}), "logical 1x2 [1 1]");
    EXPECT_EQ(describe_call("isnan", {zeros_nd({0, 3})}), "logical 0x3 []");
    // isnan of a sparse value stays sparse, because the zeros that are not stored answer false.
    // isfinite returns a full matrix, because those zeros are finite and answer true.
    EXPECT_EQ(describe_call("isnan", {sparse_l()}), "sparse logical 1x1 nzmax 0 jc [0 0] ir [] pr []");
    EXPECT_EQ(describe_call("isfinite", {sparse_l()}), "logical 1x1 [1]");

    // A sparse double with stored NaN, 1 and Inf over a 2x3 pattern.
    const long ir[3] = {0, 1, 0}, jc[4] = {0, 1, 2, 3};
    const double pr[3] = {NAN, 1, INFINITY};
    const value s = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(2, 3, 3, ir, jc, pr)));
    // Only entries that answer true are stored. The NaN in column 1 gives the starts 0 1 1 1, and
    // the Inf in column 3 gives 0 0 0 1 on the next line.
    EXPECT_EQ(describe_call("isnan", {s}), "sparse logical 2x3 nzmax 1 jc [0 1 1 1] ir [0] pr [1]");
    EXPECT_EQ(describe_call("isinf", {s}), "sparse logical 2x3 nzmax 1 jc [0 0 0 1] ir [0] pr [1]");
    // Read down the columns, the two zeros are the NaN in place 1 and the Inf in place 5; every
    // other element, stored or not, is finite.
    EXPECT_EQ(describe_call("isfinite", {s}), "logical 2x3 [0 1 1 1 0 1]");

    // isnan and isinf name the operation and the type they refuse, while isfinite gives a general
    // text.
    EXPECT_EQ(failure("isnan", {str("x")}), "运算 'isnan' 不支持输入类型为 string 的变量。");
    EXPECT_EQ(failure("isinf", {cell_of(1, 1)}), "运算 'isinf' 不支持输入类型为 cell 的变量。");
    EXPECT_EQ(failure("isfinite", {struct_of(1, 1)}), "不支持这种类型的输入。");
    EXPECT_EQ(failure("isnan", {num(1), num(2)}), "输入参数过多。");
}

}  // namespace
