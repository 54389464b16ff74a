// Golden texts of whole displays of cells, sparse matrices and tables.
#include "display_fixture.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace zv_test;
using zelv::internal::obj2str;

namespace {

using cd = std::complex<double>;
const double nan_v = std::numeric_limits<double>::quiet_NaN();
const double inf_v = std::numeric_limits<double>::infinity();
const std::string not_in_format = "    (该类型变量暂不支持的以该格式输出)\n";
const std::string all_zero = "  (全 0 矩阵)\n";

za_obj cell_of(std::vector<long> dims, std::vector<std::shared_ptr<za_obj>> elements) {
    auto* c = new zelv::cell_array(dims);
    for (size_t i = 0; i < elements.size(); ++i) c->data().data()[i] = elements[i];
    return za_obj(zelv::ZA_CELL, c);
}

template <class T>
std::shared_ptr<za_obj> shared(T v) {
    return std::make_shared<za_obj>(v);
}

std::shared_ptr<za_obj> shared(za_obj v) { return std::make_shared<za_obj>(std::move(v)); }

// Entries as (row, col, value), 1-based.
template <class T>
za_obj sparse(long rows, long cols, std::vector<std::tuple<long, long, T>> entries) {
    std::vector<zelv::triplet<T>> t;
    for (auto& [r, c, v] : entries) t.push_back({v, c - 1, r - 1});
    constexpr int code = std::is_same_v<T, double>  ? zelv::ZA_SPARSE_DOUBLE
                         : std::is_same_v<T, float> ? zelv::ZA_SPARSE_SINGLE
                         : std::is_same_v<T, bool>  ? zelv::ZA_SPARSE_LOGICAL
                         : std::is_same_v<T, cd>    ? zelv::ZA_SPARSE_COMPLEX_DOUBLE
                                                    : zelv::ZA_SPARSE_COMPLEX_SINGLE;
    return za_obj(code, new zelv::sparse_matrix<T>(t, rows, cols));
}

struct Case {
    const char* what;
    std::function<za_obj()> make;
    int mode;
    int spacing;
    long width;
    std::string expected;
};

const Case cases[] = {
    // cells
    {"1x3 cell", [] { return cell_of({1, 3}, {shared(5.0), shared(chars("abc")), shared(array<double>({2, 2}, {1, 3, 2, 4}))}); },
     zelv::fmt_short, compact, 80, "  1x3 cell array\n    {[5]}    {'abc'}    {2x2 double}\n"},
    {"1x3 cell loose", [] { return cell_of({1, 3}, {shared(5.0), shared(chars("abc")), shared(array<double>({2, 2}, {1, 3, 2, 4}))}); },
     zelv::fmt_short, loose, 80, "\n  1x3 cell array\n\n    {[5]}    {'abc'}    {2x2 double}\n\n"},
    {"cell column pads inside braces", [] { return cell_of({2, 1}, {shared(1.5), shared(za_obj("hello"))}); },
     zelv::fmt_short, compact, 80, "  2x1 cell array\n    {[1.5000]}\n    {\"hello\" }\n"},
    {"cell of rows, empties and slots without value",
     [] { return cell_of({1, 4}, {shared(row<int>({1, -2})), shared(array<double>({0, 0}, {})), nullptr, shared(chars(""))}); },
     zelv::fmt_short, compact, 80, "  1x4 cell array\n    {[1 -2]}    {0x0 double}    {}    {0x0 char}\n"},
    {"cell texts cut at two fifths of the width", [] { return cell_of({1, 1}, {shared(chars("abcdefgh"))}); },
     zelv::fmt_short, compact, 10, "  1x1 cell array\n    {'abcd...'}\n"},
    {"cell blocks by width", [] { return cell_of({1, 3}, {shared(chars("aaaa")), shared(chars("bbbb")), shared(chars("cc"))}); },
     zelv::fmt_short, compact, 28,
     "  1x3 cell array\n  列 1 -- 2\n    {'aaaa'}    {'bbbb'}\n  列 3\n    {'cc'}\n"},
    {"cell nests a cell and a struct summary",
     [] { return cell_of({1, 2}, {shared(cell_of({1, 2}, {shared(1.0), shared(2.0)})), shared(za_obj(std::complex<double>(1, -2)))}); },
     zelv::fmt_short, compact, 80, "  1x2 cell array\n    {1x2 cell}    {[1.0000 - 2.0000i]}\n"},
    {"cell in hex mode shows a double row as summary", [] { return cell_of({1, 2}, {shared(row<double>({1.5, 2})), shared(row<signed char>({10, -1}))}); },
     zelv::fmt_hex, compact, 80, "  1x2 cell array\n    {1x2 double}    {[0a ffffffff]}\n"},
    {"empty cell shows its header only", [] { return cell_of({0, 0}, {}); }, zelv::fmt_short, compact, 80,
     "  0x0 empty cell array\n"},
    {"empty cell loose", [] { return cell_of({0, 3}, {}); }, zelv::fmt_short, loose, 80,
     "\n  0x3 empty cell array\n\n"},

    // sparse matrices
    {"3x3 sparse, two entries", [] { return sparse<double>(3, 3, {{1, 1, 2.5}, {3, 2, -1}}); }, zelv::fmt_short, compact, 80,
     "  3x3 sparse double\n  (1,1)    2.5000\n  (3,2)   -1.0000\n"},
    {"3x3 sparse loose", [] { return sparse<double>(3, 3, {{1, 1, 2.5}, {3, 2, -1}}); }, zelv::fmt_short, loose, 80,
     "\n  3x3 sparse double\n\n  (1,1)    2.5000\n  (3,2)   -1.0000\n\n"},
    {"all-zero sparse", [] { return sparse<double>(4, 4, {}); }, zelv::fmt_short, compact, 80,
     "  4x4 sparse double\n" + all_zero},
    {"all-zero sparse loose", [] { return sparse<double>(4, 4, {}); }, zelv::fmt_short, loose, 80,
     "\n  4x4 sparse double\n\n" + all_zero + "\n"},
    {"all-zero sparse logical", [] { return sparse<bool>(2, 2, {}); }, zelv::fmt_short, compact, 80,
     "  2x2 sparse logical\n" + all_zero},
    {"0x5 sparse writes nothing", [] { return sparse<double>(0, 5, {}); }, zelv::fmt_short, compact, 80,
     "  0x5 empty sparse double\n"},
    {"0x5 sparse loose: one line break", [] { return sparse<double>(0, 5, {}); }, zelv::fmt_short, loose, 80,
     "\n  0x5 empty sparse double\n\n\n"},
    {"whole numbers stay fixed point", [] { return sparse<double>(2, 2, {{1, 1, 3}}); }, zelv::fmt_short, compact, 80,
     "  2x2 sparse double\n  (1,1)    3.0000\n"},
    {"row width follows the row count", [] { return sparse<double>(12, 3, {{1, 1, 1}, {12, 3, 2}}); }, zelv::fmt_short,
     compact, 80, "  12x3 sparse double\n  ( 1,1)    1.0000\n  (12,3)    2.0000\n"},
    {"row width from the size, not the largest index", [] { return sparse<double>(100, 1, {{5, 1, 1}}); },
     zelv::fmt_short, compact, 80, "  100x1 sparse double\n  (  5,1)    1.0000\n"},
    {"1x1 large value: exponent form, no factor", [] { return sparse<double>(1, 1, {{1, 1, 12345}}); }, zelv::fmt_short,
     compact, 80, "  1x1 sparse double\n  (1,1)  1.2345e+04\n"},
    {"1x1 999.5 stays fixed", [] { return sparse<double>(1, 1, {{1, 1, 999.5}}); }, zelv::fmt_short, compact, 80,
     "  1x1 sparse double\n  (1,1)  999.5000\n"},
    {"1x1 0.001 takes the exponent form", [] { return sparse<double>(1, 1, {{1, 1, 0.001}}); }, zelv::fmt_short, compact,
     80, "  1x1 sparse double\n  (1,1)  1.0000e-03\n"},
    {"1x2 large value: scale line", [] { return sparse<double>(1, 2, {{1, 1, 12345}}); }, zelv::fmt_short, compact, 80,
     "  1x2 sparse double\n  1.0e+04 *\n  (1,1)    1.2345\n"},
    {"scale line loose", [] { return sparse<double>(5, 4, {{1, 1, 1500}, {2, 4, 2}}); }, zelv::fmt_short, loose, 80,
     "\n  5x4 sparse double\n\n  1.0e+03 *\n\n  (1,1)    1.5000\n  (2,4)    0.0020\n\n"},
    {"NaN and Inf stay out of the factor", [] { return sparse<double>(3, 1, {{1, 1, nan_v}, {2, 1, inf_v}, {3, 1, 2}}); },
     zelv::fmt_short, compact, 80, "  3x1 sparse double\n  (1,1)       NaN\n  (2,1)       inf\n  (3,1)    2.0000\n"},
    {"long mode", [] { return sparse<double>(2, 1, {{2, 1, 0.5}}); }, zelv::fmt_long, compact, 80,
     "  2x1 sparse double\n  (2,1)   0.500000000000000\n"},
    {"plus: one line per column", [] { return sparse<double>(2, 3, {{1, 1, 5}, {2, 1, -2}}); }, zelv::fmt_plus, compact, 80,
     "  2x3 sparse double\n  (1,1)+  (2,1)-\n\n\n"},
    {"hex has no sparse form", [] { return sparse<double>(2, 2, {{1, 1, 1}}); }, zelv::fmt_hex, compact, 80,
     "  2x2 sparse double\n" + not_in_format},
    {"hex note also when empty", [] { return sparse<double>(0, 2, {}); }, zelv::fmt_hex, loose, 80,
     "\n  0x2 empty sparse double\n\n" + not_in_format + "\n"},
    {"rational", [] { return sparse<double>(2, 1, {{1, 1, 0.5}}); }, zelv::fmt_rational, compact, 80,
     "  2x1 sparse double\n  (1,1)       1/2     \n"},
    {"shortEng", [] { return sparse<double>(2, 1, {{1, 1, 12345.6}}); }, zelv::fmt_short_eng, compact, 80,
     "  2x1 sparse double\n  (1,1)   12.3456e+003\n"},
    {"logical", [] { return sparse<bool>(2, 2, {{2, 1, true}, {1, 2, true}}); }, zelv::fmt_short, compact, 80,
     "  2x2 sparse logical\n  (2,1)   1\n  (1,2)   1\n"},
    {"logical in hex lists its entries", [] { return sparse<bool>(2, 2, {{2, 1, true}}); }, zelv::fmt_hex, compact, 80,
     "  2x2 sparse logical\n  (2,1)   1\n"},
    {"logical plus", [] { return sparse<bool>(2, 2, {{2, 1, true}}); }, zelv::fmt_plus, compact, 80,
     "  2x2 sparse logical\n  (2,1)+\n\n"},
    {"complex", [] { return sparse<cd>(2, 2, {{1, 1, cd(1, -2)}, {2, 2, cd(1, nan_v)}}); }, zelv::fmt_short, compact, 80,
     "  2x2 sparse complex double\n  (1,1)   1.0000 - 2.0000i\n  (2,2)   1.0000 +    NaNi\n"},
    {"complex bank shows the real part", [] { return sparse<cd>(2, 2, {{1, 1, cd(3.14159, -2)}}); }, zelv::fmt_bank, compact,
     80, "  2x2 sparse complex double\n  (1,1)          3.14\n"},
    {"complex plus looks at the real part", [] { return sparse<cd>(2, 1, {{1, 1, cd(0, 3)}, {2, 1, cd(-1, 3)}}); },
     zelv::fmt_plus, compact, 80, "  2x1 sparse complex double\n  (1,1)   (2,1)-\n"},
    {"single fixed at 0.001", [] { return sparse<float>(1, 1, {{1, 1, 0.001f}}); }, zelv::fmt_short, compact, 80,
     "  1x1 sparse single\n  (1,1)    0.0010\n"},
    {"single scale factor", [] { return sparse<float>(1, 2, {{1, 1, 1500.f}, {1, 2, 2.f}}); }, zelv::fmt_short, compact, 80,
     "  1x2 sparse single\n  1.0e+03 *\n  (1,1)    1.5000\n  (1,2)    0.0020\n"},
    {"complex single long scalar has no leading blank",
     [] { return sparse<std::complex<float>>(1, 1, {{1, 1, std::complex<float>(1000, 0)}}); }, zelv::fmt_long, compact, 80,
     "  1x1 sparse complex single\n  (1,1)1.0000000e+03 + 0.0000000e+00i\n"},
};

class ContainerGolden : public ::testing::TestWithParam<Case> {};

TEST_P(ContainerGolden, MatchesText) {
    const Case& c = GetParam();
    format_scope scope(c.mode, c.spacing);
    EXPECT_EQ(obj2str(c.make(), c.width), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Values, ContainerGolden, ::testing::ValuesIn(cases));

TEST(SparseDisplay, TruncatedTextEndsWithMarker) {
    format_scope scope(zelv::fmt_short, compact);
    std::vector<std::tuple<long, long, double>> entries;
    for (long i = 1; i <= 300000; ++i) entries.emplace_back(i, 1, 0.5);
    const std::string text = obj2str(sparse<double>(300000, 1, entries), 80);
    const std::string marker = "\n\n  ...\n";
    ASSERT_GT(text.size(), 4194304u);
    EXPECT_EQ(text.find(marker), text.size() - marker.size());
}

}  // namespace
