// Golden texts of whole displays: value x mode x spacing x width.
#include "display_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using namespace zv_test;
using zelv::internal::obj2str;

namespace {

// These are passed through lambdas that capture nothing, which works because they are
// namespace-scope constants.
const double nan_v = std::numeric_limits<double>::quiet_NaN();
const double inf_v = std::numeric_limits<double>::infinity();
using cd = std::complex<double>;
using cf = std::complex<float>;

// One row of the golden table. A row is complete in itself: it names the value, the three settings
// that shape its text and the exact bytes expected.
struct Case {
    const char* what;
    // A function instead of a finished value, so the za_obj is built while its test runs and not
    // during static initialization with the rest of the table.
    std::function<za_obj()> make;
    // The mode also decides whether whole doubles go to the integer display. The row 1 2 3 gives "
    // 1   2   3" in short and longG, but full engineering texts in shortEng.
    int mode;
    // Loose spacing adds a blank line before the header, after it and after the rows, and again
    // around page labels and block headings. Compact spacing leaves all of them out.
    int spacing;
    // Width in columns, where -1 stands for 80 and 0 puts one column in each block. A string cell
    // such as "aaaa" takes 4 spaces, 2 quotes and 4 letters, so width 20 holds two of them and a
    // third opens a new block. A cell wider than the window is written whole.
    long width;
    // Compared byte for byte, so trailing spaces count. In plus mode zero and NaN are blanks, and
    // 1.5, -2.5, 0, NaN must end with two spaces before the line end.
    std::string expected;
};

// Joins n copies of s. A count of zero or less gives an empty text.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Must stay above the table: objects at namespace scope in one source file are initialized in
// order of definition, and the rows copy this string while the table is built.
const std::string not_in_format = "    (该类型变量暂不支持的以该格式输出)\n";

// Array values are listed in column-major order, so 1, 2, 3, 4 as 2x2 prints the rows "1 3" and "2
// 4". Two texts worked out: for 5 and -10 the larger magnitude has 2 digits, plus 3 makes columns
// of 5, hence "    5  -10". For 1000.5 and 2 the factor is 1000, so a factor line comes first and
// the elements print as 1.0005 and 0.0020.
const Case cases[] = {
    // scalars in short
    {"1.5", [] { return za_obj(1.5); }, zelv::fmt_short, compact, 80, "    1.5000\n"},
    {"1.5 loose", [] { return za_obj(1.5); }, zelv::fmt_short, loose, 80, "\n    1.5000\n\n"},
    {"-1.5", [] { return za_obj(-1.5); }, zelv::fmt_short, compact, 80, "   -1.5000\n"},
    {"NaN", [] { return za_obj(nan_v); }, zelv::fmt_short, compact, 80, "       NaN\n"},
    {"Inf", [] { return za_obj(inf_v); }, zelv::fmt_short, compact, 80, "        inf\n"},
    {"-Inf", [] { return za_obj(-inf_v); }, zelv::fmt_short, compact, 80, "       -inf\n"},
    {"1e10", [] { return za_obj(1e10); }, zelv::fmt_short, compact, 80, "  1.0000e+10\n"},
    {"1e9 is not shown as integer", [] { return za_obj(1e9); }, zelv::fmt_short, compact, 80, "  1.0000e+09\n"},
    {"0.0005", [] { return za_obj(0.0005); }, zelv::fmt_short, compact, 80, "  5.0000e-04\n"},
    {"999.5", [] { return za_obj(999.5); }, zelv::fmt_short, compact, 80, "  999.5000\n"},
    {"1000.5 scalar", [] { return za_obj(1000.5); }, zelv::fmt_short, compact, 80, "  1.0005e+03\n"},
    // the other modes
    {"pi long", [] { return za_obj(M_PI); }, zelv::fmt_long, compact, 80, "   3.141592653589793\n"},
    {"pi shortE", [] { return za_obj(M_PI); }, zelv::fmt_short_e, compact, 80, "   3.1416e+00\n"},
    {"pi longE", [] { return za_obj(M_PI); }, zelv::fmt_long_e, compact, 80, "     3.141592653589793e+00\n"},
    {"pi shortG", [] { return za_obj(M_PI); }, zelv::fmt_short_g, compact, 80, "       3.1416\n"},
    {"pi longG", [] { return za_obj(M_PI); }, zelv::fmt_long_g, compact, 80, "          3.14159265358979\n"},
    {"bank", [] { return za_obj(1234.567); }, zelv::fmt_bank, compact, 80, "       1234.57\n"},
    {"shortEng", [] { return za_obj(12345.6); }, zelv::fmt_short_eng, compact, 80, "   12.3456e+003\n"},
    {"longEng", [] { return za_obj(123456.789); }, zelv::fmt_long_eng, compact, 80, "  123.456789000000e+003\n"},
    {"whole row in shortEng stays double", [] { return row<double>({1, 2, 3}); }, zelv::fmt_short_eng, compact, 80,
     "    1.0000e+000    2.0000e+000    3.0000e+000\n"},
    {"rational 1/2", [] { return za_obj(0.5); }, zelv::fmt_rational, compact, 80, "       1/2     \n"},
    {"rational pi", [] { return za_obj(M_PI); }, zelv::fmt_rational, compact, 80, "     355/113   \n"},
    {"rational whole", [] { return za_obj(2.0); }, zelv::fmt_rational, compact, 80, "       2       \n"},
    {"rational too large", [] { return za_obj(2000000.0); }, zelv::fmt_rational, compact, 80, "       *       \n"},
    {"rational row", [] { return row<double>({-2.5, nan_v, -inf_v}); }, zelv::fmt_rational, compact, 80,
     "      -5/2            0/0           -1/0     \n"},
    {"plus", [] { return row<double>({1.5, -2.5, 0, nan_v}); }, zelv::fmt_plus, compact, 80, "+-  \n"},
    {"plus loose", [] { return row<double>({1.5, -2.5}); }, zelv::fmt_plus, loose, 80, "\n+-\n\n"},
    {"hex double", [] { return za_obj(1.5); }, zelv::fmt_hex, compact, 80, not_in_format},
    {"hex double loose", [] { return za_obj(1.5); }, zelv::fmt_hex, loose, 80, "\n\n" + not_in_format},
    {"hex empty double", [] { return array<double>({0, 3}, {}); }, zelv::fmt_hex, compact, 80,
     "  0x3 empty double\n" + not_in_format},
    {"hex single", [] { return za_obj(1.5f); }, zelv::fmt_hex, compact, 80, "  1x1 single\n" + not_in_format},
    // whole numbers go through the integer display in short to longG
    {"x = 5 body", [] { return za_obj(5.0); }, zelv::fmt_short, compact, 80, "   5\n"},
    {"whole row", [] { return row<double>({1, 2, 3}); }, zelv::fmt_short, compact, 80, "   1   2   3\n"},
    {"whole row longG", [] { return row<double>({1, 2, 3}); }, zelv::fmt_long_g, compact, 80, "   1   2   3\n"},
    {"whole 2x2", [] { return array<double>({2, 2}, {1, 2, 3, 4}); }, zelv::fmt_short, compact, 80,
     "   1   3\n   2   4\n"},
    {"whole with 1e8", [] { return row<double>({1e8, -7}); }, zelv::fmt_short, compact, 80,
     "   100000000          -7\n"},
    {"sign ignored in width", [] { return row<double>({5, -10}); }, zelv::fmt_short, compact, 80, "    5  -10\n"},
    {"whole single", [] { return row<float>({1, 2}); }, zelv::fmt_short, compact, 80, "  1x2 single\n   1   2\n"},
    {"single", [] { return row<float>({1.5f, 2.5f}); }, zelv::fmt_short, compact, 80,
     "  1x2 single\n    1.5000    2.5000\n"},
    {"single long", [] { return za_obj(1.5f); }, zelv::fmt_long, compact, 80, "  1x1 single\n   1.5000000\n"},
    // matrices and the common scale factor
    {"2x2 with NaN", [] { return array<double>({2, 2}, {1.5, -3, 2.25, nan_v}); }, zelv::fmt_short, compact, 80,
     "    1.5000    2.2500\n   -3.0000       NaN\n"},
    {"scale factor", [] { return row<double>({1000.5, 2}); }, zelv::fmt_short, compact, 80,
     "  1.0e+03 *\n    1.0005    0.0020\n"},
    {"scale factor loose", [] { return row<double>({1000.5, 2}); }, zelv::fmt_short, loose, 80,
     "\n  1.0e+03 *\n\n    1.0005    0.0020\n\n"},
    {"small scale factor", [] { return row<double>({0.001, 0.0001}); }, zelv::fmt_short, compact, 80,
     "  1.0e-03 *\n    1.0000    0.1000\n"},
    {"no factor in shortE", [] { return row<double>({1000.5, 2}); }, zelv::fmt_short_e, compact, 80,
     "   1.0005e+03   2.0000e+00\n"},
    {"infinity skipped by the factor", [] { return row<double>({inf_v, 1.5}); }, zelv::fmt_short, compact, 80,
     "       inf    1.5000\n"},
    {"negative zero", [] { return row<double>({-0.0, 1.5}); }, zelv::fmt_short, compact, 80, "   -0.0000    1.5000\n"},
    {"double pages", [] { return array<double>({1, 2, 2}, {0.5, 1, 2, 3}); }, zelv::fmt_plus, compact, 80,
     "(:,:,1) = \n++\n(:,:,2) = \n++\n"},
    // column blocks
    {"width 9: one column per block", [] { return row<double>({0.5, 1.5, 2.5}); }, zelv::fmt_short, compact, 9,
     "  列 1\n    0.5000\n  列 2\n    1.5000\n  列 3\n    2.5000\n"},
    {"width -1 is 80", [] { return row<double>({0.5, 1.5, 2.5}); }, zelv::fmt_short, compact, -1,
     "    0.5000    1.5000    2.5000\n"},
    // integer arrays
    {"int8 row", [] { return row<signed char>({1, 2, 3}); }, zelv::fmt_short, compact, 80, "  1x3 int8\n   1   2   3\n"},
    {"int8 row loose", [] { return row<signed char>({1, 2, 3}); }, zelv::fmt_short, loose, 80,
     "\n  1x3 int8\n\n   1   2   3\n\n"},
    {"int8 minimum", [] { return za_obj(static_cast<signed char>(-128)); }, zelv::fmt_short, compact, 80,
     "  1x1 int8\n  -128\n"},
    {"int8 -99", [] { return za_obj(static_cast<signed char>(-99)); }, zelv::fmt_short, compact, 80,
     "  1x1 int8\n  -99\n"},
    {"int32 scalar", [] { return za_obj(42); }, zelv::fmt_short, compact, 80, "  1x1 int32\n   42\n"},
    {"int64 minimum", [] { return za_obj(std::numeric_limits<long>::min()); }, zelv::fmt_short, compact, 80,
     "  1x1 int64\n  -9223372036854775808\n"},
    {"uint64 maximum", [] { return za_obj(std::numeric_limits<unsigned long>::max()); }, zelv::fmt_short, compact, 80,
     "  1x1 uint64\n   18446744073709551615\n"},
    {"all zeros", [] { return row<unsigned short>({0, 0}); }, zelv::fmt_short, compact, 80, "  1x2 uint16\n   0   0\n"},
    {"int in long mode", [] { return row<int>({7, 70}); }, zelv::fmt_long, compact, 80, "  1x2 int32\n    7   70\n"},
    {"hex int8", [] { return za_obj(static_cast<signed char>(-1)); }, zelv::fmt_hex, compact, 80, "  1x1 int8\n  ff\n"},
    {"hex int16", [] { return row<short>({-1, 10}); }, zelv::fmt_hex, compact, 80, "  1x2 int16\n  ffff  000a\n"},
    {"hex int32", [] { return za_obj(-1); }, zelv::fmt_hex, compact, 80, "  1x1 int32\n  ffffffff\n"},
    {"hex int64", [] { return za_obj(-1L); }, zelv::fmt_hex, compact, 80, "  1x1 int64\n  ffffffffffffffff\n"},
    {"hex uint8 blocks", [] { return row<unsigned char>({1, 2, 255}); }, zelv::fmt_hex, compact, 8,
     "  1x3 uint8\n  列 1 -- 2\n  01  02\n  列 3\n  ff\n"},
    {"plus int8", [] { return row<signed char>({3, -2, 0}); }, zelv::fmt_plus, compact, 80, "  1x3 int8\n+- \n"},
    {"plus uint8", [] { return row<unsigned char>({0, 7}); }, zelv::fmt_plus, compact, 80, "  1x2 uint8\n +\n"},
    {"int pages", [] { return array<signed char>({2, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8}); }, zelv::fmt_short, compact, 80,
     "  2x2x2 int8\n(:,:,1) = \n   1   3\n   2   4\n(:,:,2) = \n   5   7\n   6   8\n"},
    {"int pages loose", [] { return array<signed char>({1, 1, 2}, {1, 2}); }, zelv::fmt_short, loose, 80,
     "\n  1x1x2 int8\n\n(:,:,1) = \n\n   1\n\n(:,:,2) = \n\n   2\n\n"},
    {"int 4-d pages", [] { return array<int>({1, 1, 1, 2}, {1, 2}); }, zelv::fmt_plus, compact, 80,
     "  1x1x1x2 int32\n(:,:,1,1) = \n+\n(:,:,1,2) = \n+\n"},
    {"empty int", [] { return array<signed char>({0, 3}, {}); }, zelv::fmt_short, compact, 80, "  0x3 empty int8\n"},
    {"narrow width int", [] { return row<int>({1, 2}); }, zelv::fmt_short, compact, 3,
     "  1x2 int32\n  列 1\n   1\n  列 2\n   2\n"},
    // logical arrays
    {"logical row", [] { return row<bool>({true, false, true}); }, zelv::fmt_short, compact, 80,
     "  1x3 logical\n   1   0   1\n"},
    {"logical plus", [] { return array<bool>({2, 2}, {true, false, false, true}); }, zelv::fmt_plus, compact, 80,
     "  2x2 logical\n+ \n +\n"},
    {"logical width 7", [] { return row<bool>({true, false}); }, zelv::fmt_short, compact, 7,
     "  1x2 logical\n  列 1\n   1\n  列 2\n   0\n"},
    {"logical blocks loose", [] { return row<bool>({true, false}); }, zelv::fmt_short, loose, 7,
     "\n  1x2 logical\n\n  列 1\n\n   1\n\n  列 2\n\n   0\n\n"},
    {"char plus loose", [] { return chars("ab"); }, zelv::fmt_plus, loose, 80, "\n++\n\n"},
    {"complex loose", [] { return za_obj(cd(1, 2)); }, zelv::fmt_short, loose, 80,
     "\n  1x1 complex double\n\n   1.0000 + 2.0000i\n\n"},
    {"empty logical", [] { return array<bool>({0, 0}, {}); }, zelv::fmt_short, compact, 80, "  0x0 empty logical\n"},
    // char arrays
    {"char row", [] { return chars("abc"); }, zelv::fmt_short, compact, 80, "    'abc'\n"},
    {"char row loose", [] { return chars("abc"); }, zelv::fmt_short, loose, 80, "\n    'abc'\n\n"},
    {"char 2x3", [] { return array<char>({2, 3}, {'a', 'd', 'b', 'e', 'c', 'f'}); }, zelv::fmt_short, compact, 80,
     "  2x3 char\n    'abc'\n    'def'\n"},
    {"char line feed in one row", [] { return chars("a\nb"); }, zelv::fmt_short, compact, 80, "    'a\n     b'\n"},
    {"char tab and line feed in two rows", [] { return array<char>({2, 3}, {'a', 'c', '\t', '\n', 'b', 'e'}); },
     zelv::fmt_short, compact, 80, "  2x3 char\n    'a\xE2\x86\x92" "b'\n    'c\xE2\x86\xB5" "e'\n"},
    {"char NUL, VT and FF", [] { return array<char>({1, 3}, {'\0', '\v', '\f'}); }, zelv::fmt_short, compact, 80,
     "    '   '\n"},
    {"empty char", [] { return chars(""); }, zelv::fmt_short, compact, 80, "    ''\n"},
    {"empty char loose", [] { return chars(""); }, zelv::fmt_short, loose, 80, "\n    ''\n\n"},
    {"empty 0x3 char", [] { return array<char>({0, 3}, {}); }, zelv::fmt_short, compact, 80, "    ''\n"},
    {"empty 3-d char", [] { return array<char>({0, 3, 2}, {}); }, zelv::fmt_short, compact, 80,
     "  0x3x2 empty char\n"},
    {"char plus", [] { return chars("a b\xE4\xB8\xAD"); }, zelv::fmt_plus, compact, 80, "+++---\n"},
    {"char pages", [] { return array<char>({1, 3, 2}, {'a', 'b', 'c', 'd', 'e', 'f'}); }, zelv::fmt_short, compact, 80,
     "  1x3x2 char\n(:,:,1) = \n    'abc'\n(:,:,2) = \n    'def'\n"},
    // empty values
    {"0x0 double", [] { return array<double>({0, 0}, {}); }, zelv::fmt_short, compact, 80, "    []\n"},
    {"0x0 double loose", [] { return array<double>({0, 0}, {}); }, zelv::fmt_short, loose, 80, "\n    []\n\n"},
    {"0x3 double", [] { return array<double>({0, 3}, {}); }, zelv::fmt_short, compact, 80, "  0x3 empty double\n"},
    {"0x3 double in shortEng", [] { return array<double>({0, 3}, {}); }, zelv::fmt_short_eng, compact, 80,
     "  0x3 empty double\n"},
    {"0x0x2 double", [] { return array<double>({0, 0, 2}, {}); }, zelv::fmt_short, compact, 80,
     "  0x0x2 empty double\n"},
    // complex
    {"complex row", [] { return row<cd>({{1, 2}, {3, -4.5}}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex double\n   1.0000 + 2.0000i   3.0000 - 4.5000i\n"},
    {"complex scale factor", [] { return row<cd>({{150, 1}, {2, 0}}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex double\n  1.0e+02 *\n   1.5000 + 0.0100i   0.0200 + 0.0000i\n"},
    {"complex no factor at 99", [] { return row<cd>({{99, 0}, {1, 0}}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex double\n  99.0000 + 0.0000i   1.0000 + 0.0000i\n"},
    {"complex large scalar", [] { return za_obj(cd(1000, 1)); }, zelv::fmt_short, compact, 80,
     "  1x1 complex double\n 1.0000e+03 + 1.0000e+00i\n"},
    {"complex zero scalar", [] { return za_obj(cd(0, 0)); }, zelv::fmt_short, compact, 80,
     "  1x1 complex double\n 0.0000e+00 + 0.0000e+00i\n"},
    {"complex NaN", [] { return row<cd>({{nan_v, nan_v}, {1, 1}}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex double\n      NaN +    NaNi   1.0000 + 1.0000i\n"},
    {"complex infinities", [] { return row<cd>({{inf_v, -inf_v}, {1, 1}}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex double\n      inf -    infi   1.0000 + 1.0000i\n"},
    {"complex negative zero imaginary", [] { return row<cd>({{1, -0.0}, {1.5, 1}}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex double\n   1.0000 + 0.0000i   1.5000 + 1.0000i\n"},
    {"complex bank", [] { return za_obj(cd(1.5, 2)); }, zelv::fmt_bank, compact, 80,
     "  1x1 complex double\n          1.50\n"},
    {"complex plus", [] { return row<cd>({{1, 1}, {-1, 5}, {0, 3}}); }, zelv::fmt_plus, compact, 80,
     "  1x3 complex double\n+- \n"},
    {"complex rational", [] { return za_obj(cd(0.5, 0.25)); }, zelv::fmt_rational, compact, 80,
     "  1x1 complex double\n       1/2     +       1/4i     \n"},
    {"complex shortEng", [] { return za_obj(cd(1, -2)); }, zelv::fmt_short_eng, compact, 80,
     "  1x1 complex double\n    1.0000e+000 -     2.0000e+000i\n"},
    {"complex hex", [] { return za_obj(cd(1, 2)); }, zelv::fmt_hex, compact, 80,
     "  1x1 complex double\n" + not_in_format},
    {"complex single row", [] { return row<cf>({{1, 2}, {0.5f, 0}}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex single\n   1.0000 + 2.0000i   0.5000 + 0.0000i\n"},
    {"complex single long scalar", [] { return za_obj(cf(5000, 0)); }, zelv::fmt_long, compact, 80,
     "  1x1 complex single\n5.0000000e+03 + 0.0000000e+00i\n"},
    // strings
    {"string scalar", [] { return za_obj("hello"); }, zelv::fmt_short, compact, 80, "    \"hello\"\n"},
    {"string scalar with line feed", [] { return za_obj("a\nb"); }, zelv::fmt_short, compact, 80,
     "    \"a\n     b\"\n"},
    {"string row", [] { return za_obj(std::vector<std::string>{"a", "bcd"}, 1, 2); }, zelv::fmt_short, compact, 80,
     "  1x2 string\n    \"a\"    \"bcd\"\n"},
    {"string row with tab", [] { return za_obj(std::vector<std::string>{"a\tb", "c"}, 1, 2); }, zelv::fmt_short,
     compact, 80, "  1x2 string\n    \"a\xE2\x86\x92" "b\"    \"c\"\n"},
    {"string column lines up by display columns",
     [] { return za_obj(std::vector<std::string>{"\xE4\xB8\xAD\xE6\x96\x87", "ab"}, 2, 1); }, zelv::fmt_short, compact,
     80, "  2x1 string\n    \"\xE4\xB8\xAD\xE6\x96\x87\"\n    \"ab\"  \n"},
    {"string blocks", [] { return za_obj(std::vector<std::string>{"aaaa", "bbbb", "cccc"}, 1, 3); }, zelv::fmt_short,
     compact, 20, "  1x3 string\n  列 1 -- 2\n    \"aaaa\"    \"bbbb\"\n  列 3\n    \"cccc\"\n"},
    {"string width 0: a block per column", [] { return za_obj(std::vector<std::string>{"a", "b"}, 1, 2); },
     zelv::fmt_short, compact, 0, "  1x2 string\n  列 1\n    \"a\"\n  列 2\n    \"b\"\n"},
    {"string blocks loose", [] { return za_obj(std::vector<std::string>{"aaaa", "bbbb", "cccc"}, 1, 3); },
     zelv::fmt_short, loose, 20,
     "\n  1x3 string\n\n  列 1 -- 2\n\n    \"aaaa\"    \"bbbb\"\n\n  列 3\n\n    \"cccc\"\n\n"},
    {"string pages have their own widths", [] { return array<std::string>({2, 1, 2}, {"a", "ccc", "bb", "d"}); },
     zelv::fmt_short, compact, 80,
     "  2x1x2 string\n(:,:,1) = \n    \"a\"  \n    \"ccc\"\n(:,:,2) = \n    \"bb\"\n    \"d\" \n"},
    {"string wider than the window is written whole", [] { return za_obj(std::vector<std::string>{"abcdefgh", "x"}, 1, 2); },
     zelv::fmt_short, compact, 8, "  1x2 string\n  列 1\n    \"abcdefgh\"\n  列 2\n    \"x\"\n"},
    {"empty string array", [] { return za_obj(std::vector<std::string>{}, 0, 0); }, zelv::fmt_short, compact, 80,
     "  0x0 empty string\n"},
};

// Adds no state of its own and just ties the tests to the row type. The display format, which is
// global, is handled by the scope inside the test.
class DisplayGolden : public ::testing::TestWithParam<Case> {};

// Runs once per row as a test of its own, so one wrong text does not stop the other rows from
// being checked.
TEST_P(DisplayGolden, MatchesText) {
    const Case& c = GetParam();
    // Has to stand before the comparison, because obj2str takes no mode or spacing and reads them
    // from the global format.
    format_scope scope(c.mode, c.spacing);
    // The value made here is a temporary that lives to the end of the statement, long enough for
    // the display to read it.
    EXPECT_EQ(obj2str(c.make(), c.width), c.expected) << c.what;
}

// A new row in the table becomes a new test without any change here. The generated test names
// carry the row's position, so a row inserted in the middle renumbers those after it. The text in
// what identifies a row more reliably.
INSTANTIATE_TEST_SUITE_P(Values, DisplayGolden, ::testing::ValuesIn(cases));

TEST(DisplayEcho, AssignmentOfFiveInShortFormat) {
    // The statement x = 5 echoes "x = " and a line end before the display (after a blank line when loose).
    {
        format_scope scope(zelv::fmt_short, loose);
        // The same prefix is written on both sides by hand, so what is really checked is the
        // display of 5: a blank line, the number in a column of 1 + 3 = 4, and a blank line.
        // Joined to the prefix, it shows how the whole echo looks.
        EXPECT_EQ("\nx = \n" + obj2str(za_obj(5.0), 80), "\nx = \n\n   5\n\n");
    }
    {
        format_scope scope(zelv::fmt_short, compact);
        // Without the blank lines, the number follows directly on the line after the name.
        EXPECT_EQ("x = \n" + obj2str(za_obj(5.0), 80), "x = \n   5\n");
    }
}

// Formats one cell of the short display independently of the display code. The values passed here,
// 0.5 to 19.5, give 10 characters, well inside the buffer, and snprintf would cut a longer text
// instead of writing past the end.
std::string short_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %9.4f", v);
    return buf;
}

// Compares a full text built up here with the display's, so headings, cells and line ends are all
// checked for a row that does not divide evenly.
TEST(DisplayBlocks, WideDoubleRowSplitsIntoBlocksOfEight) {
    format_scope scope(zelv::fmt_short, compact);
    auto* m = new zelv::matrix<double>({1, 20});
    // The half keeps the row out of the integer display, and the largest value, 19.5, is too small
    // for a scale factor. Cells therefore keep 10 characters, 8 to a block.
    for (int i = 0; i < 20; ++i) m->data()[i] = i + 0.5;
    std::string expected;
    // The first entry names std::pair and so fixes the type of the plain braces after it. The last
    // block holds the 4 columns that remain of 20.
    for (auto [first, last] : {std::pair{1, 8}, {9, 16}, {17, 20}}) {
        expected += "  列 " + std::to_string(first) + " -- " + std::to_string(last) + "\n";
        // Column numbers start at 1 while the fill above counts from 0, so column c holds c - 0.5.
        // Column 9, the first of the second block, shows 8.5.
        for (int c = first; c <= last; ++c) expected += short_text(c - 0.5);
        expected += "\n";
    }
    EXPECT_EQ(obj2str(za_obj(zelv::ZA_DOUBLE, m), 80), expected);
}

// A block heading normally gives a range. When a block has one column, its number stands alone,
// without the dashes.
TEST(DisplayBlocks, LastBlockOfOneColumnHasSingleHeading) {
    // A cell for the value 1 takes 4 characters, so 20 of them fill the width of 80 exactly. This
    // also checks that a row that just fits is not broken one column early.
    const std::string ones20 = repeat("   1", 20) + "\n";
    // Builds a fresh value on each call, so the compact and the loose part do not share one. With
    // 21 columns, a single one is left after the first block.
    auto make = [] {
        auto* m = new zelv::matrix<int>({1, 21});
        for (int i = 0; i < 21; ++i) m->data()[i] = 1;
        return za_obj(zelv::ZA_INT32, m);
    };
    {
        format_scope scope(zelv::fmt_short, compact);
        // The type header appears once, before the first block, and is not repeated for the
        // second.
        EXPECT_EQ(obj2str(make(), 80), "  1x21 int32\n  列 1 -- 20\n" + ones20 + "  列 21\n   1\n");
    }
    {
        // Loose: heading, blank line, rows, blank line for each block.
        format_scope scope(zelv::fmt_short, loose);
        EXPECT_EQ(obj2str(make(), 80),
                  "\n  1x21 int32\n\n  列 1 -- 20\n\n" + ones20 + "\n  列 21\n\n   1\n\n");
    }
}

// Logical values use cells of 4 characters like one-digit integers, so 45 columns split into 20,
// 20 and 5.
TEST(DisplayBlocks, LogicalRowOf45InThreeBlocks) {
    format_scope scope(zelv::fmt_short, compact);
    auto* m = new zelv::matrix<bool>({1, 45});
    for (int i = 0; i < 45; ++i) m->data()[i] = true;
    // Each repeat ends without a line end, so one is added before the next heading. In compact
    // spacing the blocks follow each other with no blank line between them.
    const std::string expected = "  1x45 logical\n  列 1 -- 20\n" + repeat("   1", 20) + "\n  列 21 -- 40\n" +
                                 repeat("   1", 20) + "\n  列 41 -- 45\n" + repeat("   1", 5) + "\n";
    EXPECT_EQ(obj2str(za_obj(zelv::ZA_LOGICAL, m), 80), expected);
}

// These are doubles, but whole ones, so they take the integer display and its narrow cells. That
// gives 20 columns per block and 5 blocks. As " %9.4f" cells they would split after 8 columns, and
// the first heading looked for below would not be there.
TEST(DisplayBlocks, IntegerRowOf100InFiveBlocks) {
    format_scope scope(zelv::fmt_short, compact);
    auto* m = new zelv::matrix<double>({1, 100});
    for (int i = 0; i < 100; ++i) m->data()[i] = 7;
    // No full text is compared here. The headings alone show where the blocks begin and end.
    std::string text = obj2str(za_obj(zelv::ZA_DOUBLE, m), 80);
    EXPECT_NE(text.find("  列 1 -- 20\n"), std::string::npos);
    EXPECT_NE(text.find("  列 81 -- 100\n"), std::string::npos);
    // 100 is an exact multiple of 20, the case where a wrong block count would open an empty sixth
    // block. No heading may start at column 101.
    EXPECT_EQ(text.find("  列 101"), std::string::npos);
}

}  // namespace

namespace {

// Element texts must equal the printf conversions the modes name, digit for digit,
// whatever shortcut the display takes (ties, tiny and huge values, negative zero).
TEST(DisplayDigits, FixedFormatsMatchPrintf) {
    // 0.125 and 0.375 are stored exactly and lie halfway between two results at two decimals, so
    // the bank format has to settle a tie. 1.00005 and 0.00015 come close to one at four decimals.
    // 5e-324 is the smallest positive double, and 1e299 and -1e301 need around 300 digits in bank.
    const double samples[] = {0.125, 0.375, 2.5, -0.0, 1.00005, 0.00015, 123456.78901234567, -999.99995,
                              1e-20, 7.0 / 3, -1e15 / 7, 0.1, 1e299, -1e301, 5e-324, 3.4567891234e8};
    struct Mode {
        int mode;
        const char* format;
    };
    // The three modes with a fixed number of decimals. Their format strings are repeated here so
    // that the expected text comes straight from snprintf and not from the layout code.
    const Mode modes[] = {{zelv::fmt_short, " %9.4f"}, {zelv::fmt_long, " %19.15f"}, {zelv::fmt_bank, " %13.2f"}};
    for (const Mode& m : modes) {
        format_scope scope(m.mode, compact);
        for (double x : samples) {
            // Paired with 0.5 so the array is neither whole nor scaled (bank has no factor at all).
            const za_obj value = array<double>({2, 1}, {x, 0.5});
            // Works out the factor on its own, as a check on the display. For 123456.789 the
            // exponent is 5, so the factor is 1e5. For -999.99995 the logarithm is just under 3,
            // the exponent is 2, and no factor is used.
            const double scale = m.mode == zelv::fmt_bank ? 1.0 : [&] {
                // The partner 0.5 keeps this maximum from going below 0.5. Tiny samples such as
                // 1e-20 therefore get no factor and print as zeros.
                double mx = std::max(std::fabs(x), 0.5);
                // Rounds the exponent toward zero on both sides of one: down for large values, up
                // for small ones.
                double e = mx > 1 ? std::floor(std::log10(mx)) : std::ceil(std::log10(mx));
                return (e >= 3 || e <= -3) ? std::pow(10.0, e) : 1.0;
            }();
            std::string expected;
            // An exact comparison is enough, since the unscaled case returns the literal 1.0 and
            // the others are powers of ten from 1000 up.
            if (scale != 1) {
                char line[32];
                // The factor line comes before the rows. Even for 1e299 it takes 13 characters, so
                // the buffer has room.
                std::snprintf(line, sizeof line, "  %.1e *\n", scale);
                expected += line;
            }
            for (double v : {x, 0.5}) {
                // The longest text is -1e301 in bank, which is not scaled: a space, the sign, 302
                // digits and ".00" make 307 characters.
                char buf[512];
                // Divides before formatting, so rounding applies to the scaled number: 123456.789
                // over 1e5 prints as 1.2346 in short, and its partner 0.5 as 0.0000.
                std::snprintf(buf, sizeof buf, m.format, v / scale);
                // The array has one column, so each element is a row and ends its own line.
                expected += std::string(buf) + "\n";
            }
            EXPECT_EQ(obj2str(value, 80), expected) << m.format << " " << x;
        }
    }
}

// Checks both signs of the imaginary part at full length in a complex column. The values are small
// enough that no factor line is expected.
TEST(DisplayDigits, ComplexFixedFormatMatchesPrintf) {
    format_scope scope(zelv::fmt_long, compact);
    // One third has no finite binary form, so all 15 decimals of the imaginary part are put to the
    // test, while 0.125 is exact.
    const std::complex<double> z(0.125, -1.0 / 3);
    char buf[128];
    // The sign is passed as a character and the imaginary part as a magnitude, so -1/3 goes in as
    // '-' and 1/3. A row takes 41 characters with its line end, 82 for both, which fits the 128 of
    // the buffer.
    std::snprintf(buf, sizeof buf, " %18.15f %c%18.15fi\n %18.15f %c%18.15fi\n", 0.125, '-', 1.0 / 3, 0.5, '+', 0.0);
    // Complex values carry a type header even in double precision, so it is put in front of the
    // formatted rows.
    EXPECT_EQ(obj2str(array<std::complex<double>>({2, 1}, {z, {0.5, 0}}), 80), "  2x1 complex double\n" + std::string(buf));
}

}  // namespace
