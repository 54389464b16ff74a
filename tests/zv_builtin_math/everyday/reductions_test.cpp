// sum, prod and mean: dimensions, 'all', nanflags, outtypes and their errors.
#include "everyday_support.hpp"

namespace {

using namespace everyday_test;

// One call of a builtin and the text it must produce. `expected` is a bare pointer, so a message
// built at run time has to live in a string that outlasts the table.
struct Case {
    const char* what;
    std::vector<value> in;
    const char* expected;
};

// Turns each call into text and compares that text, so one table can mix results and failures: a
// thrown std::exception becomes "error: " plus its message. Anything thrown that does not derive
// from std::exception leaves the loop and ends the test.
void run(const char* name, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name) + ": " + c.what);
        std::string got;
        try {
            got = describe_call(name, c.in);
        } catch (const std::exception& e) {
            got = std::string("error: ") + e.what();
        }
        // The left side is a std::string, so contents are compared and not pointers. EXPECT lets
        // the remaining rows run after a mismatch.
        EXPECT_EQ(got, c.expected);
    }
}

// The class tag and the payload's element type have to agree, short for ZA_INT16. With no
// elements, only the tag can tell a native result from a double one.
value empty_of_int16() { return std::make_shared<const za_obj>(za_obj(zelv::ZA_INT16, new zelv::matrix<short>(0, 0))); }
// The initializer is in column order: 1, 4, 6 is the first column, giving the column product 24,
// while the first row 1, 3, 2 gives 6.
value magic3() { return mat<double>(3, 3, {1, 4, 6, 3, 2, 1, 2, 5, 4}); }  // [1 3 2; 4 2 5; 6 1 4]
// Builds a 1xN row. The cast is needed because size_t to long is a narrowing conversion, which a
// braced list rejects.
value cplx(std::vector<std::complex<double>> v) { return nd<std::complex<double>>({1, static_cast<long>(v.size())}, v); }

// Integers add up in double unless 'native' is given. Native sums clamp once, at the end: 100 +
// 100 - 100 gives 100, while clamping at each step would reach 127 and end at 27. Characters count
// as signed bytes, so 0xC3 adds -61.
TEST(Sum, IntegerCharAndLogical) {
    // Empty input depends on how the call is written. A lone 0x0 collapses to a scalar 0, as does
    // 'all', but a dimension or 'native' keeps the usual shape rule and gives 1x0 or 0x1. In the
    // three-dimensional row, dim 2 adds 1+3+5, 2+4+6, 7+9+11 and 8+10+12.
    run("sum", {
        {"int8 default", {mat<signed char>(1, 2, {100, 100})}, "double 1x1 [200]"},
        {"int8 native saturates", {mat<signed char>(1, 2, {100, 100}), chars("native")}, "int8 1x1 [127]"},
        {"uint8 native", {mat<unsigned char>(1, 2, {200, 100}), chars("native")}, "uint8 1x1 [255]"},
        {"int8 native exact, then saturated", {mat<signed char>(1, 3, {100, 100, -100}), chars("native")}, "int8 1x1 [100]"},
        {"int32 columns", {mat<int>(2, 2, {1, 3, 2, 4})}, "double 1x2 [4 6]"},
        {"int32 rows", {mat<int>(2, 2, {1, 3, 2, 4}), num(2)}, "double 2x1 [3 7]"},
        {"int32 all", {mat<int>(2, 2, {1, 3, 2, 4}), chars("all")}, "double 1x1 [10]"},
        {"char", {chars("ab")}, "double 1x1 [195]"},
        {"char high byte", {chars("\xC3")}, "double 1x1 [-61]"},
        {"logical", {mat<bool>(1, 3, {true, false, true})}, "double 1x1 [2]"},
        {"logical native", {mat<bool>(2, 2, {true, false, false, false}), chars("native")}, "logical 1x2 [1 0]"},
        {"0x0 int16 alone", {empty_of_int16()}, "double 1x1 [0]"},
        {"0x0 int16 native", {empty_of_int16(), chars("native")}, "int16 1x0 []"},
        {"0x0 int16 dim 1", {empty_of_int16(), num(1)}, "double 1x0 []"},
        {"0x0 int16 dim 2", {empty_of_int16(), num(2)}, "double 0x1 []"},
        {"0x0 int16 all", {empty_of_int16(), chars("all")}, "double 1x1 [0]"},
        {"0x3", {empty_double(0, 3)}, "double 1x3 [0 0 0]"},
        {"3x0", {empty_double(3, 0)}, "double 1x0 []"},
        {"1x0", {empty_double(1, 0)}, "double 1x1 [0]"},
        {"dim 3 converts", {mat<signed char>(1, 2, {1, 2}), num(3)}, "double 1x2 [1 2]"},
        {"dim 3 native", {mat<signed char>(1, 2, {1, 2}), num(3), chars("native")}, "int8 1x2 [1 2]"},
        {"1x1x4 default dim", {nd<int>({1, 1, 4}, {1, 2, 3, 4})}, "double 1x1 [10]"},
        {"all wins over dim", {mat<signed char>(2, 2, {1, 2, 3, 4}), num(2), chars("all")}, "double 1x1 [10]"},
        {"2x3x4 dim 2", {nd<double>({2, 3, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), num(2)}, "double 2x1x2 [9 12 27 30]"},
    });
}

// Single input is where the accumulator's type shows: 16777216 + 1 has no single representation
// and falls back to 16777216, while 'double' keeps 16777217. A slice made up of NaN sums to 0
// under 'omitnan', but along dim 3 of a matrix each element is returned as it is, NaN included.
TEST(Sum, FloatingNanAndComplex) {
    const double inf = INFINITY;
    // A complex slice stops at its first NaN: the imaginary part is 2 + 3 = 5, and the last
    // element's 5 is not added. With 'all' the same data gives an imaginary part of 0, so the two
    // forms must not be merged without keeping this difference.
    run("sum", {
        {"includenan", {mat<double>(2, 2, {1, NAN, 2, 3})}, "double 1x2 [nan 5]"},
        {"omitnan", {mat<double>(2, 2, {1, NAN, NAN, NAN}), chars("omitnan")}, "double 1x2 [1 0]"},
        {"omitmissing prefix", {mat<double>(1, 3, {1, NAN, 2}), chars("omitm")}, "double 1x1 [3]"},
        {"all with NaN", {mat<double>(1, 3, {1, NAN, 2}), chars("all")}, "double 1x1 [nan]"},
        {"inf", {mat<double>(1, 2, {inf, 1})}, "double 1x1 [inf]"},
        {"single stays single", {mat<float>(1, 2, {1.5f, 2.25f})}, "single 1x1 [3.75]"},
        {"single to double", {mat<float>(1, 2, {16777216.0f, 1.0f}), chars("double")}, "double 1x1 [16777217]"},
        {"single rounding", {mat<float>(1, 2, {16777216.0f, 1.0f})}, "single 1x1 [16777216]"},
        {"complex NaN slice", {cplx({{1, 2}, {NAN, 3}, {4, 5}})}, "complex double 1x1 [(nan,5)]"},
        {"complex NaN all", {cplx({{1, 2}, {NAN, 3}, {4, 5}}), chars("all")}, "complex double 1x1 [(nan,0)]"},
        {"complex stays complex", {cplx({{1, 0}, {2, 0}})}, "complex double 1x1 [(3,0)]"},
        {"0x0 double alone", {empty_double(0, 0)}, "double 1x1 [0]"},
        {"0x0 omitnan", {empty_double(0, 0), chars("omitnan")}, "double 1x0 []"},
        {"dim 3 keeps NaN", {mat<double>(1, 2, {NAN, 1}), num(3), chars("omitnan")}, "double 1x2 [nan 1]"},
    });
}

TEST(Sum, Sparse) {
    // Compressed columns: jc holds where each column starts in ir and pr, and its last entry is
    // the element count. Column 0 owns entries 0 and 1, column 1 owns entry 2, which makes the
    // matrix [1 0; 2 5].
    const long ir[3] = {0, 1, 1}, jc[3] = {0, 2, 3};
    const double pr[3] = {1, 2, 5};
    const value s = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(2, 2, 3, ir, jc, pr)));
    // Results stay sparse even when 'all' leaves one element. The column sums are 3 and 5, the row
    // sums 1 and 7, and nzmax equals the number of sums stored.
    run("sum", {
        {"columns", {s}, "sparse double 1x2 nzmax 2 jc [0 1 2] ir [0 0] pr [3 5]"},
        {"rows", {s, num(2)}, "sparse double 2x1 nzmax 2 jc [0 2] ir [0 1] pr [1 7]"},
        {"all", {s, chars("all")}, "sparse double 1x1 nzmax 1 jc [0 1] ir [0] pr [8]"},
    });
}

TEST(Sum, ArgumentErrors) {
    // Kept in a named local because the rows below store only its c_str(); a temporary would be
    // gone before run reads it.
    const std::string invalid =
        "error: 无效的选项。选项必须为：'all'，'default'，'double'，'native'，'includemissing'，'includenan'，'omitmissing'，'omitnan'";
    const value a = mat<double>(1, 2, {1, 2});
    // The rows also fix which error wins: a string input is reported before its bad dimension 0. A
    // number is read as a dimension only in second place, so 2 after 'all' is an invalid option.
    // Options may be shortened to a unique prefix, and "d" fits both 'default' and 'double'.
    const std::vector<Case> cases = {
        {"char native", {chars("abc"), chars("native")}, "error: 不支持对字符数组以 native 数据类型求总和。"},
        {"string", {str("x")}, "error: 数据类型无效。第一个参数必须为数值或逻辑值。"},
        {"string with bad options", {str("x"), num(0)}, "error: 数据类型无效。第一个参数必须为数值或逻辑值。"},
        {"dim 0", {a, num(0)}, "error: 维度参数必须为正整数标量或 'all'。"},
        {"dim 1.5", {a, num(1.5)}, "error: 维度参数必须为正整数标量或 'all'。"},
        {"dim vector", {a, mat<double>(1, 2, {1, 2})}, "error: 维度参数必须为正整数标量或 'all'。"},
        {"logical second", {a, scalar(true)}, "error: 第 2 个参数必须为正整数标量或可以转换为字符串标量。"},
        {"empty second", {a, empty_double(0, 0)}, invalid.c_str()},
        {"unknown word", {a, chars("bogus")}, invalid.c_str()},
        {"dim third", {a, chars("all"), num(2)}, invalid.c_str()},
        {"ambiguous", {a, chars("d")}, "error: d 可能匹配多个选项值，请输入完整选项以消除歧义。"},
        {"empty word", {a, chars("")}, "error:  可能匹配多个选项值，请输入完整选项以消除歧义。"},
        {"five inputs", {a, num(1), chars("double"), chars("omitnan"), chars("all")}, "error: 输入参数过多。"},
    };
    run("sum", cases);
    // Two outputs are requested here, which a table row cannot express because Case holds inputs
    // only.
    EXPECT_EQ(failure("sum", {a}, 2), "输出参数过多。");
    EXPECT_EQ(failure("sum", {}), "输入参数过少。");
}

// A product of nothing is 1, whether the slice is empty or 'omitnan' removed all of it. 'omitnan'
// skips NaN inputs only, so Inf times 0 still yields NaN.
TEST(Prod, Values) {
    // Native products clamp to the class: -128 * -1 = 128 becomes 127, and -100 * 100 = -10000
    // becomes -128. Unlike sum, which names a bad type before a bad dimension, prod reports an
    // unknown option before it rejects a string.
    run("prod", {
        {"magic columns", {magic3()}, "double 1x3 [24 6 40]"},
        {"magic rows", {magic3(), num(2)}, "double 3x1 [6 40 24]"},
        {"0x0 alone", {empty_double(0, 0)}, "double 1x1 [1]"},
        {"0x0 single", {std::make_shared<const za_obj>(za_obj(zelv::ZA_SINGLE, new zelv::matrix<float>(0, 0)))}, "single 1x1 [1]"},
        {"0x0 dim 1", {empty_double(0, 0), num(1)}, "double 1x0 []"},
        {"0x0 all", {empty_double(0, 0), chars("all")}, "double 1x1 [1]"},
        {"0x3", {empty_double(0, 3)}, "double 1x3 [1 1 1]"},
        {"2x0 dim 2", {empty_double(2, 0), num(2)}, "double 2x1 [1 1]"},
        {"NaN", {mat<double>(1, 3, {2, NAN, 3})}, "double 1x1 [nan]"},
        {"omitnan", {mat<double>(1, 3, {2, NAN, 3}), chars("omitnan")}, "double 1x1 [6]"},
        {"all NaN omitted", {mat<double>(1, 2, {NAN, NAN}), chars("omitnan")}, "double 1x1 [1]"},
        {"Inf times 0", {mat<double>(1, 2, {INFINITY, 0}), chars("omitnan")}, "double 1x1 [nan]"},
        {"complex", {cplx({{1, 2}, {3, 4}})}, "complex double 1x1 [(-5,10)]"},
        {"complex NaN slice", {cplx({{1, 1}, {NAN, 0}})}, "complex double 1x1 [(nan,nan)]"},
        {"complex NaN all", {cplx({{1, 1}, {NAN, 0}}), chars("all")}, "complex double 1x1 [(nan,0)]"},
        {"complex infinities", {cplx({{INFINITY, INFINITY}, {1, 0}})}, "complex double 1x1 [(inf,inf)]"},
        {"int8 native", {mat<signed char>(1, 2, {100, 2}), chars("native")}, "int8 1x1 [127]"},
        {"uint8 native", {mat<unsigned char>(1, 2, {16, 16}), chars("native")}, "uint8 1x1 [255]"},
        {"int8 native min", {mat<signed char>(1, 2, {-128, -1}), chars("native")}, "int8 1x1 [127]"},
        {"int8 native sign after saturation", {mat<signed char>(1, 3, {-100, 100, 1}), chars("native")}, "int8 1x1 [-128]"},
        {"int32 native", {mat<int>(1, 2, {65536, 65536}), chars("native")}, "int32 1x1 [2147483647]"},
        {"int8 default", {mat<signed char>(1, 3, {100, 100, 100})}, "double 1x1 [1000000]"},
        {"single overflows", {mat<float>(1, 2, {1e20f, 1e20f})}, "single 1x1 [inf]"},
        {"logical", {mat<bool>(1, 3, {true, true, false})}, "double 1x1 [0]"},
        {"logical native", {mat<bool>(1, 2, {true, true}), chars("native")}, "logical 1x1 [1]"},
        {"dim 3", {mat<signed char>(1, 2, {3, 4}), num(3)}, "double 1x2 [3 4]"},
        {"char", {chars("ab")}, "error: 不支持输入类型为 char 的变量。"},
        {"string", {str("ab")}, "error: 不支持输入类型为 string 的变量。"},
        {"string bad option", {str("ab"), chars("bogus")},
         "error: 无效的选项。选项必须为：'all'，'default'，'double'，'native'，'includemissing'，'includenan'，'omitmissing'，'omitnan'"},
        {"sparse", {sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 1.0)}, "error: 输入必须是矩阵类型。"},
    });
}

// The divisor is the number of elements kept, so {1, NaN, 3} with 'omitnan' gives 4 / 2 = 2, and
// nothing kept gives NaN, or 0 in an integer class.
TEST(Mean, Values) {
    // Native means divide the unclamped sum: 100 and 100 give 200 / 2 = 100, not half of 127.
    // Halves round away from zero, 1.5 to 2 and -2.5 to -3. The int64 row uses 2^53 + 1, which a
    // trip through double would change. For complex input the place of the NaN matters: first
    // gives (nan,0), later gives (nan,nan).
    run("mean", {
        {"magic columns", {magic3()}, "double 1x3 [3.6666666666666665 2 3.6666666666666665]"},
        {"0x0 double", {empty_double(0, 0)}, "double 1x1 [nan]"},
        {"0x0 int8", {std::make_shared<const za_obj>(za_obj(zelv::ZA_INT8, new zelv::matrix<signed char>(0, 0)))}, "double 1x1 [nan]"},
        {"0x0 complex", {std::make_shared<const za_obj>(za_obj(zelv::ZA_COMPLEX_DOUBLE, new zelv::matrix<std::complex<double>>(0, 0)))},
         "double 1x1 [nan]"},
        {"0x0 dim 2", {empty_double(0, 0), num(2)}, "double 0x1 []"},
        {"0x3", {empty_double(0, 3)}, "double 1x3 [nan nan nan]"},
        {"3x0", {empty_double(3, 0)}, "double 1x0 []"},
        {"0x3 int16 native", {std::make_shared<const za_obj>(za_obj(zelv::ZA_INT16, new zelv::matrix<short>(0, 3))), chars("native")},
         "int16 1x3 [0 0 0]"},
        {"2x3x2 dim 3", {nd<double>({2, 3, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), num(3)}, "double 2x3 [4 5 6 7 8 9]"},
        {"NaN", {mat<double>(1, 3, {1, NAN, 3})}, "double 1x1 [nan]"},
        {"omitnan", {mat<double>(1, 3, {1, NAN, 3}), chars("omitnan")}, "double 1x1 [2]"},
        {"all NaN omitted", {mat<double>(1, 2, {NAN, NAN}), chars("omitnan")}, "double 1x1 [nan]"},
        {"complex", {cplx({{1, 2}, {3, 4}})}, "complex double 1x1 [(2,3)]"},
        {"complex NaN later", {cplx({{1, 1}, {NAN, 0}})}, "complex double 1x1 [(nan,nan)]"},
        {"complex NaN first", {cplx({{NAN, 0}, {1, 1}})}, "complex double 1x1 [(nan,0)]"},
        {"complex NaN first all", {cplx({{NAN, 0}, {1, 1}}), chars("all")}, "double 1x1 [nan]"},
        {"complex infinite part", {cplx({{1, INFINITY}, {1, 0}})}, "complex double 1x1 [(nan,inf)]"},
        {"int8 native", {mat<signed char>(1, 2, {1, 2}), chars("native")}, "int8 1x1 [2]"},
        {"int8 native negative", {mat<signed char>(1, 2, {-3, -2}), chars("native")}, "int8 1x1 [-3]"},
        {"int8 native exact", {mat<signed char>(1, 2, {100, 100}), chars("native")}, "int8 1x1 [100]"},
        {"uint8 native", {mat<unsigned char>(1, 2, {255, 255}), chars("native")}, "uint8 1x1 [255]"},
        {"empty int8 native all", {std::make_shared<const za_obj>(za_obj(zelv::ZA_INT8, new zelv::matrix<signed char>(0, 0))),
                                   chars("native"), chars("all")},
         "int8 1x1 [0]"},
        {"int64 exact", {scalar<long>(9007199254740993L), chars("native")}, "int64 1x1 [9007199254740993]"},
        {"single", {mat<float>(1, 2, {1, 2})}, "single 1x1 [1.5]"},
        {"empty single all", {std::make_shared<const za_obj>(za_obj(zelv::ZA_SINGLE, new zelv::matrix<float>(0, 0))), chars("all")},
         "single 1x1 [nan]"},
        {"char", {chars("a")}, "double 1x1 [97]"},
        {"char high byte", {chars("\xE9")}, "double 1x1 [-23]"},
        {"char native", {chars("a"), chars("native")}, "error: 不支持输入类型为 char 的变量。"},
        {"logical", {mat<bool>(1, 4, {true, false, true, true})}, "double 1x1 [0.75]"},
        {"string", {str("x")}, "error: 不支持输入类型为 string 的变量。"},
        {"cell", {std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, static_cast<const void*>(nullptr)))}, "error: 输入必须是矩阵类型。"},
    });
}

}  // namespace

namespace {

// The values of a described result, without its class and size.
std::string values_of(const std::string& described) { return described.substr(described.find('[')); }

// Rows of A, reduced along dim 2 by the memory-order walk, against the columns of A.', reduced
// one slice at a time: the same factors and addends in the same order, so the same bits.
template <class T>
void rows_match_columns(const char* name, long rows, long cols, const std::vector<T>& a,
                        const std::vector<value>& options) {
    std::vector<T> t(a.size());
    // Element (i, j) moves from i + j * rows to j + i * cols, so each row becomes one contiguous
    // column. With 3 rows and 4 columns, element (2, 1) goes from index 5 to index 9.
    for (long i = 0; i < rows; ++i)
        for (long j = 0; j < cols; ++j) t[j + i * cols] = a[i + j * rows];
    // The array comes first and the dimension second, with options after them, because the
    // builtins read a dimension only in second place.
    std::vector<value> along_rows{nd<T>({rows, cols}, a), num(2)};
    std::vector<value> along_cols{nd<T>({cols, rows}, t), num(1)};
    for (const value& o : options) {
        along_rows.push_back(o);
        along_cols.push_back(o);
    }
    const std::string r = describe_call(name, along_rows);
    const std::string c = describe_call(name, along_cols);
    // The shape is checked here because the comparison below drops it; a reduction along the wrong
    // dimension would show up as another size.
    EXPECT_NE(r.find(" " + std::to_string(rows) + "x1 "), std::string::npos) << r;
    // One result is a column and the other a row, so only the bracketed values are compared. As
    // text, nan matches nan, which a comparison of doubles would refuse.
    EXPECT_EQ(values_of(r), values_of(c)) << name;
}

}  // namespace

// Checks the walk along rows against the plain column reduction instead of fixed numbers, so any
// change to the order of terms must be made in both. The small arrays cover the classes and
// options, the wider ones the column grouping.
TEST(Reductions, AlongRowsAsEachSliceAlone) {
    using cd = std::complex<double>;
    const double n = NAN, inf = INFINITY;
    // 3x4: row 0 plain, row 1 NaN first, row 2 NaN later (and an Inf beside a 0).
    const std::vector<double> d{0.1, n, 3, 0.7, 2, 0, 1e-3, 5, n, 1e300, inf, 1e300};
    // Same layout as d: row 1 meets its NaN in the first column and row 2 in the second, the two
    // positions that give different imaginary parts.
    const std::vector<cd> z{{1, 2}, {n, 0}, {1, 1}, {3, -1}, {2, 2}, {n, 0}, {0.5, 0}, {1, 0}, {4, 4}, {2, 0}, {0, 1}, {1, -1}};
    // Row 0 is 100, 100, 3, -5 and adds up to 198, past the int8 limit, so the native run has to
    // clamp it; rows 1 and 2 add up to -123 and 40 and fit.
    const std::vector<signed char> i8{100, -128, 7, 100, -1, 9, 3, 2, 11, -5, 4, 13};
    const std::vector<bool> l{true, false, true, true, true, false, true, false, true, false, true, true};
    const float nf = NAN;
    // Row 0 multiplies 1.5, 1e30, 1e30 and 1e-30. The partial product 1.5e60 is beyond single but
    // not beyond double, so the 'double' run ends near 1.5e30.
    const std::vector<float> f{1.5f, nf, 3, 1e30f, 2, 0, 1e30f, 5, nf, 1e-30f, 7, 1};
    for (const char* name : {"sum", "prod", "mean"}) {
        SCOPED_TRACE(name);
        rows_match_columns<double>(name, 3, 4, d, {});
        rows_match_columns<double>(name, 3, 4, d, {chars("omitnan")});
        rows_match_columns<cd>(name, 3, 4, z, {});
        rows_match_columns<cd>(name, 3, 4, z, {chars("omitnan")});
        rows_match_columns<signed char>(name, 3, 4, i8, {});
        rows_match_columns<signed char>(name, 3, 4, i8, {chars("native")});
        rows_match_columns<bool>(name, 3, 4, l, {});
        rows_match_columns<float>(name, 3, 4, f, {});
        rows_match_columns<float>(name, 3, 4, f, {chars("double"), chars("omitnan")});
        // Three rows without elements: each result is the value of an empty reduction. T must be
        // spelled out here, as an empty list gives nothing to deduce it from.
        rows_match_columns<double>(name, 3, 0, {}, {});
    }
    // Wider rows: columns fold in groups with a tail, NaN falls in the first column, inside a
    // group and in the tail, and the order of terms changes the result (overflow, cancellation).
    for (long cols : {2L, 5L, 6L, 8L, 9L, 11L}) {
        SCOPED_TRACE(cols);
        std::vector<double> w(static_cast<std::size_t>(4 * cols));
        std::vector<cd> wz(w.size());
        std::vector<int> wi(w.size());
        for (long j = 0; j < cols; ++j) {
            // Row 0 cycles through these by column. Multiplied in order, the partial products stay
            // finite, since 1e-200 comes between two factors of 1e200; a grouping that multiplied
            // both 1e200 factors together would overflow to infinity.
            const double big[] = {1e200, 1e16, -1e16, 1e-200};
            w[4 * j] = big[j % 4];
            w[4 * j + 1] = j == 0 ? n : 1.0 + j;
            // The NaN test comes first, so with 2 columns the middle column 1 holds NaN and not
            // Inf. From 5 columns on, Inf and the final 0 are both present, and their product is
            // NaN even with 'omitnan'.
            w[4 * j + 2] = j == cols / 2 ? n : (j == 1 ? inf : (j == cols - 1 ? 0 : 0.5));
            w[4 * j + 3] = j == cols - 1 ? n : 0.25 * j - 1;
            // Row 3 gets imaginary parts of 1e300, so multiplying two of its elements overflows
            // and exposes a changed order of factors.
            for (long i = 0; i < 4; ++i) wz[4 * j + i] = cd(w[4 * j + i], i == 3 ? 1e300 : -0.5 * j);
            // Opposite signs alternate: in order the running sum stays within int, while adding
            // two even columns first would give 4000000000.
            wi[4 * j] = j % 2 ? -2000000000 : 2000000000;
            // 70000 * 140000 is already past the int limit, so native products of this row must
            // clamp. Row 2 starts with 0, and row 3 multiplies to a factorial, at most 11! =
            // 39916800, which fits.
            wi[4 * j + 1] = 70000 * (j + 1);
            wi[4 * j + 2] = -3 * j;
            wi[4 * j + 3] = j + 1;
        }
        for (const char* name : {"sum", "prod", "mean"}) {
            SCOPED_TRACE(name);
            rows_match_columns<double>(name, 4, cols, w, {});
            rows_match_columns<double>(name, 4, cols, w, {chars("omitnan")});
            rows_match_columns<cd>(name, 4, cols, wz, {});
            rows_match_columns<cd>(name, 4, cols, wz, {chars("omitnan")});
            rows_match_columns<int>(name, 4, cols, wi, {chars("native")});
            rows_match_columns<int>(name, 4, cols, wi, {});
        }
    }
    // Along the third dim every step is a whole page.
    EXPECT_EQ(describe_call("prod", {nd<double>({2, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8, n, 10, 11, 12}), num(3)}),
              "double 2x2 [nan 120 231 384]");
    // Page order decides the outcome: the first element sees NaN then (1,1), the second (1,1) then
    // NaN, as in the two matching rows of the Mean table.
    EXPECT_EQ(describe_call("mean", {nd<cd>({2, 1, 2}, {{n, 0}, {1, 1}, {1, 1}, {n, 0}}), num(3)}),
              "complex double 2x1 [(nan,0) (nan,nan)]");
}
