// Field numbers, read windows and delimiter guessing of the matrix file readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

#include "matrixio/matrix_io.hpp"

namespace {

using zelv::ReadWindow;
using zelv::RangeSpec;

// Text that is no number is expected as NaN with a zero imaginary part, so a refusal shows in the
// real part alone.
TEST(ComplexText, FieldsAsNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct row {
        const char* text;
        double re, im;
    };
    // A sign or an exponent is fine in a plain real, as in "+5" and "1e-3", but "-1+2i" and
    // "1e-3+2i" are expected as NaN. The spelled "Inf" gives infinity, while "1e999", which
    // overflows, gives NaN.
    const row cases[] = {
        {"3", 3, 0},          {" 4.5 ", 4.5, 0},   {"1+2i", 1, 2},       {"1-2j", 1, -2},   {"-2i", 0, -2},
        {"i", 0, 1},          {"2i", 0, 2},        {"3+i", 3, 1},        {"Inf", inf, 0},   {"-inf", -inf, 0},
        {"0x10", 16, 0},      {"+5", 5, 0},        {"1e-3", 1e-3, 0},    {"-1+2i", nan, 0}, {"1e-3+2i", nan, 0},
        {"1+2I", nan, 0},     {"1e999", nan, 0},   {"abc", nan, 0},      {"", nan, 0},      {"1+2", nan, 0},
        {"1 +2i", nan, 0},    {"ij", nan, 0},      {"12abc", nan, 0},    {"+", nan, 0},     {"+-1", nan, 0},
    };
    for (const row& c : cases) {
        const auto [re, im] = zelv::parse_complex_text(c.text);
        // NaN never equals itself, so EXPECT_EQ could not check these rows.
        if (std::isnan(c.re))
            EXPECT_TRUE(std::isnan(re)) << c.text;
        else
            EXPECT_EQ(re, c.re) << c.text;
        EXPECT_EQ(im, c.im) << c.text;
    }
}

TEST(ComplexText, ShortestTextsReadBackExactly) {
    // Seventeen significant digits identify every double. 1e-310 and 5e-324 are subnormal, so a
    // parser that took an underflow report for a failure would lose them.
    for (const double v : {0.1, 1.0 / 3, 1e-310, 123456789012.0, 5e-324, 1.7976931348623157e308}) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        EXPECT_EQ(zelv::parse_complex_text(buf).first, v) << buf;
    }
}

TEST(SaturatingIntegers, TruncateAndClamp) {
    EXPECT_EQ(zelv::saturate_to<int>(2.9), 2);
    EXPECT_EQ(zelv::saturate_to<int>(-2.9), -2);
    // Converting an out-of-range double to an integer is undefined in C++, so the clamp has to
    // come before the cast.
    EXPECT_EQ(zelv::saturate_to<short>(1e300), 32767);
    EXPECT_EQ(zelv::saturate_to<unsigned char>(300), 255);
    EXPECT_EQ(zelv::saturate_to<unsigned char>(-1), 0);
    EXPECT_EQ(zelv::saturate_to<int>(std::nan("")), 0);
    // 1e19 lies above 2^63, about 9.22e18, and the 1e20 below lies above 2^64, about 1.84e19.
    EXPECT_EQ(zelv::saturate_to<long>(1e19), std::numeric_limits<long>::max());
    EXPECT_EQ(zelv::saturate_to<unsigned long>(1e20), std::numeric_limits<unsigned long>::max());
}

// In want, rows and columns count from zero and both ends are included: first row, first column,
// last row, last column. A header or expected of -1 leaves the window alone.
struct window_case {
    RangeSpec range;
    std::int64_t header, expected;
    std::uint32_t want[4];
};

TEST(ReadRange, WindowsOnTenByFive) {
    using strs = std::vector<std::string>;
    using ints = std::vector<std::int32_t>;
    // "B2" runs from row 1, column 1 to the end of the data, and the corners "C3", "A1" are put in
    // order. The integers 2, 3, 15, 13 become {1, 2, 14, 12}, which is not cut to the data. Ten
    // header lines use up all ten rows, and {1, 1, 0, 0}, whose start lies after its end, stands
    // for an empty window.
    const window_case cases[] = {
        {strs{"B2"}, -1, -1, {1, 1, 9, 4}},
        {strs{"C3", "A1"}, -1, -1, {0, 0, 2, 2}},
        {strs{"b", "d"}, -1, -1, {0, 1, 9, 3}},
        {strs{"2", "5"}, -1, -1, {1, 0, 4, 4}},
        {strs{"", ""}, -1, -1, {0, 0, 9, 4}},
        {strs{""}, -1, -1, {0, 0, 9, 4}},
        {ints{5}, -1, -1, {4, 0, 9, 4}},
        {ints{2, 3}, -1, -1, {1, 2, 9, 4}},
        {ints{2, 3, 15, 13}, -1, -1, {1, 2, 14, 12}},
        {strs{}, 2, -1, {2, 0, 9, 4}},
        {strs{}, 10, -1, {1, 1, 0, 0}},
        {strs{}, -1, 3, {0, 0, 9, 2}},
        {strs{}, -1, 9, {0, 0, 9, 4}},
    };
    for (const window_case& c : cases) {
        // The window is changed in place, so each case starts again from ten rows by five columns.
        ReadWindow w = {0, 0, 9, 4};
        zelv::apply_read_range(c.header, c.expected, w, c.range);
        EXPECT_EQ(std::vector<std::uint32_t>(w, w + 4), std::vector<std::uint32_t>(c.want, c.want + 4))
            << c.range.index() << " " << c.header << " " << c.expected;
    }
}

TEST(ReadRange, RefusedRanges) {
    using strs = std::vector<std::string>;
    using ints = std::vector<std::int32_t>;
    // The second member is the header count. "F2" and "A11" start just outside five columns and
    // ten rows, and {3, 1, 2, 4} ends on a row before its first. The last two rows are refused
    // because a range and a header count are given together.
    const std::pair<RangeSpec, std::int64_t> cases[] = {
        {strs{"F2"}, -1},        {strs{"A11"}, -1},    {strs{"A1", "B"}, -1}, {strs{"1", "B"}, -1},
        {strs{"A1", "", "C3"}, -1}, {strs{"5"}, -1},   {strs{"D"}, -1},       {strs{"A0"}, -1},
        {strs{"$A$1"}, -1},      {strs{"A1 "}, -1},    {ints{0, 1}, -1},      {ints{1, 2, 3}, -1},
        {ints{3, 1, 2, 4}, -1},  {ints{11}, -1},       {ints{1, 6}, -1},      {strs{""}, 0},
        {ints{1}, 2},
    };
    for (const auto& [range, header] : cases) {
        ReadWindow w = {0, 0, 9, 4};
        EXPECT_THROW(zelv::apply_read_range(header, -1, w, range), std::invalid_argument) << range.index();
    }
}

TEST(DetectDelimiter, FirstTwoLines) {
    // A delimiter must occur equally often in both lines: in "1,,2;3" and "4,5;6" the comma counts
    // 2 and 1, the semicolon 1 and 1, so the semicolon wins. On a tie the earlier candidate in the
    // list is taken, as tab before space. A single line, or an empty second one, falls back to the
    // comma.
    const std::pair<const char*, char> cases[] = {
        {"1;2;3\n4;5;6\n", ';'}, {"a,b;c\n1,2;3\n", ','}, {"1;2;3\n", ','},       {"1;2;3\n\n", ','},
        {"", ','},               {"1,2,3\n4,5,6,7\n", ','}, {"a b\tc\nd e\tf\n", '\t'}, {"1|2\r\n3|4\r\n", '|'},
        {"1,,2;3\n4,5;6\n", ';'},
    };
    const std::string file = testing::TempDir() + "detect_delimiter.csv";
    for (const auto& [text, want] : cases) {
        // Binary mode keeps "\r\n" as written on every platform.
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
        EXPECT_EQ(zelv::detect_delimiter(file, 2, ",;:|\t "), want) << text;
    }
    // With the file gone, the same call must still answer with the comma.
    std::remove(file.c_str());
    EXPECT_EQ(zelv::detect_delimiter(file, 2, ",;:|\t "), ',');
}

}  // namespace
