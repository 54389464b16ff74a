// Number texts, text widths and the small text operations of the display.
#include "display_fixture.hpp"

#include "display/display_kernels.hpp"
#include "display/display_text.hpp"
#include "display/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace zv_test;
using namespace zelv::internal;

namespace {

// Both constants feed the special cases: fractions with a zero denominator, engineering texts
// without an exponent, and the scale factor, which skips them.
const double nan_v = std::numeric_limits<double>::quiet_NaN();
const double inf_v = std::numeric_limits<double>::infinity();

// Width here means terminal columns, not bytes or code points. The table moves from plain text to
// sequences that add nothing or take columns back.
TEST(DisplayWidth, CountsTerminalColumns) {
    struct Case {
        std::string text;
        unsigned long width;
    };
    // For emoji, joiner, emoji the sum goes 2, back to 0, then 2 again. A second joiner in a row
    // would lead to -2, so the sum stops at 0, which also matters because the result is unsigned.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xE4\xB8\xAD\xE6\x96\x87", 4},                          // two CJK characters
        {"e\xCC\x81", 1},                                         // combining acute accent
        {"\xF0\x9F\x98\x80", 2},                                  // U+1F600
        {"\xE3\x80\xBF", 1},                                      // U+303F is narrow
        {"\x1B[31mred\x1B[0m", 3},                                // colour sequences take no room
        {"a\tb", 0},                                              // a control character zeroes the text
        {"a\nb", 0},
        {"\xC2\x85", 0},                                          // U+0085, a C1 control
        {"\xF0\x9F\x98\x80\xE2\x80\x8D\xF0\x9F\x98\x80", 2},      // emoji, joiner, emoji
        {"\xE2\x80\x8Dx", 1},                                     // a leading joiner takes back nothing
        {"\xF0\x9F\x98\x80\xE2\x80\x8D\xE2\x80\x8D", 0},          // the sum never goes below 0
        {"\xEA\xB0\x80", 2},                                      // Hangul syllable
        {"\xEF\xBC\xA1", 2},                                      // full-width A
    };
    for (const Case& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

// The samples are a byte that UTF-8 never uses, a sequence cut short, an overlong form, a
// surrogate, a code point above U+10FFFF and a lone continuation byte.
TEST(DisplayWidth, RejectsInvalidUtf8) {
    for (const char* bad : {"\xFF", "a\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
        EXPECT_THROW(display_width(bad), std::range_error) << bad;
}

// The same control character is treated in three ways: spelled as an escape, kept or turned into
// layout for a scalar, or replaced by one visible arrow in an array, where a real line end would
// break the rows. A form outside these, such as 7, gives an empty text.
TEST(DisplayText, StringElementTextForms) {
    struct Case {
        std::string text;
        int form;
        std::string expected;
    };
    // The five spaces after a line feed match the four spaces and the quote that come before a
    // scalar's first line, so later lines start under the first character. The literals are split
    // before "b" because b is a hex digit and would be read as part of the escape. The text with a
    // NUL needs an explicit length, or it would end at the NUL.
    const Case cases[] = {
        {"a\tb", text_escaped, "a\\tb"},
        {"a\tb", text_scalar, "a\tb"},
        {"a\tb", text_array, "a\xE2\x86\x92" "b"},
        {"a\nb", text_scalar, "a\n     b"},
        {"a\rb", text_scalar, "a\n     b"},
        {"a\nb", text_array, "a\xE2\x86\xB5" "b"},
        {"a\rb", text_array, "a\xE2\x86\x90" "b"},
        {"a\nb", text_escaped, "a\\nb"},
        {std::string("a\0b", 3), text_array, "a b"},
        {"\a\b\v\f\r", text_escaped, "\\a\\b\\v\\f\\r"},
        {"\a\v\f", text_scalar, "\a  "},
        {"\xE4\xB8\xAD", text_array, "\xE4\xB8\xAD"},
        {"abc", 7, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(string_element_text(c.text, c.form), c.expected) << c.form;
}

TEST(DisplayText, PageLabelCapitalizeTrim) {
    // Page indexes come in zero-based and are printed one-based, so 1 and 2 become 2 and 3. The
    // first two entries are rows and columns and appear as colons.
    EXPECT_EQ(page_label({0, 0, 1, 2}), "(:,:,2,3) = ");
    EXPECT_EQ(page_label({0, 0}), "(:,:) = ");
    std::string t = "nannan -nan finance inf";
    // Works in place and does not look at word boundaries: the "nan" inside "finance" changes too.
    capitalize_nan(t);
    EXPECT_EQ(t, "NaNNaN -NaN fiNaNce inf");
    EXPECT_EQ(trim(" \t a b\t ", " \t"), "a b");
    // A text made up entirely of trimmed characters gives an empty result, the same as an empty
    // input.
    EXPECT_EQ(trim(" \t\t ", " \t"), "");
    EXPECT_EQ(trim("", " \t"), "");
    EXPECT_EQ(trim_left("  a ", " \t"), "a ");
    EXPECT_EQ(trim_left("   ", " \t"), "");
}

// The tolerance is absolute, so the rows pass one scaled to the value where it matters. For pi
// with 1e-6, 22/7 is off by about 1.3e-3 and is rejected, while 355/113 is off by about 2.7e-7 and
// fits.
TEST(NumberText, RationalTexts) {
    struct Case {
        double x;
        double tol;
        const char* expected;
    };
    // All these texts are 15 characters long, and the slash of a fraction is the ninth, so
    // fractions line up in a column. Whole numbers drop the denominator, NaN and the infinities
    // get a zero denominator, and a star stands for a value that does not fit.
    const Case cases[] = {
        {0.5, 0.5e-6, "       1/2     "},
        {1.0 / 3, 1e-6 / 3, "       1/3     "},
        {M_PI, 1e-6, "     355/113   "},
        {0.1, 1e-7, "       1/10    "},
        {2, 1e-6, "       2       "},
        {-2.5, 1e-6, "      -5/2     "},
        {nan_v, 1e-6, "       0/0     "},
        {-inf_v, 1e-6, "      -1/0     "},
        {inf_v, 1e-6, "       1/0     "},
        {1e7, 1e-6, "       *       "},
        {1e-7, 1e-13, "       *       "},
        {0, 0, "       0       "},
        {-0.0, 0, "       0       "},
        // a subnormal overflows the reciprocal of its remainder: no usable fraction
        {1e-310, 1e-316, "       *       "},
    };
    for (const Case& c : cases) EXPECT_EQ(rational_text(c.x, c.tol), c.expected) << c.x;

    // The imaginary form puts the i right after the number and is 16 characters long, while the
    // star text keeps 15 and carries no i.
    EXPECT_EQ(rational_imag_text(0.25, 0.25e-6), "       1/4i     ");
    EXPECT_EQ(rational_imag_text(3.0, 1e-6), "       3i       ");
    EXPECT_EQ(rational_imag_text(nan_v, 1e-6), "       0/0i     ");
    EXPECT_EQ(rational_imag_text(5e6, 1e-6), "       *       ");
    EXPECT_EQ(complex_rational_text(std::complex<double>(0.5, 0.25), 1e-6 * std::abs(std::complex<double>(0.5, 0.25))),
              "       1/2     +       1/4i     ");
    // The sign of the imaginary part moves between the two texts, so -0.5 is written as a minus
    // followed by 1/2i.
    EXPECT_EQ(complex_rational_text(std::complex<double>(-1, -0.5), 1e-6),
              "      -1       -       1/2i     ");
    EXPECT_EQ(rational_text(0.5f, 0.5e-6f), "       1/2     ");
}

TEST(NumberText, EngineeringTexts) {
    struct Case {
        double x;
        const char* shorter;
        const char* longer;
    };
    // The exponent is a multiple of three and is picked before rounding: 999.99996 keeps e+000
    // although four decimals turn it into 1000.0000. The short form has four decimals. The long
    // form keeps 15 significant digits, so 12345.6 has 13 decimals and 123456.789 has 12. Negative
    // zero loses its sign.
    const Case cases[] = {
        {1, "    1.0000e+000", "  1.00000000000000e+000"},
        {12345.6, "   12.3456e+003", "  12.3456000000000e+003"},
        {-0.00042, " -420.0000e-006", " -420.000000000000e-006"},
        {123456.789, "  123.4568e+003", "  123.456789000000e+003"},
        {999.99996, " 1000.0000e+000", "  999.999960000000e+000"},
        {1e-300, "    1.0000e-300", nullptr},
        {5e-324, "    4.9407e-324", nullptr},
        {0, "    0.0000e+000", "  0.00000000000000e+000"},
        {-0.0, "    0.0000e+000", "  0.00000000000000e+000"},
        {nan_v, "            NaN", "                    NaN"},
        {inf_v, "            Inf", "                    Inf"},
        {-inf_v, "           -Inf", "                   -Inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng_short_text(c.x), c.shorter) << c.x;
        // A null pointer marks rows whose long text is not compared. Building the comparison from
        // it would be invalid.
        if (c.longer) {
            EXPECT_EQ(eng_long_text(c.x), c.longer) << c.x;
        }
    }
    // Single precision keeps 7 significant digits in the long form, so its text is 8 characters
    // shorter than the double one.
    EXPECT_EQ(eng_long_text(1.5f), "  1.500000e+000");
    EXPECT_EQ(eng_long_text(0.0f), "  0.000000e+000");
    EXPECT_EQ(eng_long_text(std::numeric_limits<float>::quiet_NaN()), "            NaN");
    EXPECT_EQ(eng_short_text(12345.6f), "   12.3456e+003");
    EXPECT_EQ(complex_eng_short_text(std::complex<double>(1, -2)), "    1.0000e+000 -     2.0000e+000i");
    // A negative zero in the imaginary part gets a plus sign, like any other zero.
    EXPECT_EQ(complex_eng_short_text(std::complex<double>(1, -0.0)), "    1.0000e+000 +     0.0000e+000i");
}

TEST(FloatLayout, FormatsAndBlocks) {
    struct Case {
        int mode;
        double value;
        long cols;
        long width;
        const char* format;
        long per_block;
        long blocks;
    };
    // Columns per block is the width divided by the cell width, with a minimum of one. Cells of 10
    // characters at width 80 give 8 per block, so 20 columns need 3 blocks. At width 9 the
    // quotient is 0 and is raised to 1. Bank cells take 14, so 5 fit and a sixth column opens a
    // second block. The plus mode ignores the width and keeps 300 columns together. A scalar of
    // 1000.5 or 0.0005 changes to an exponent format, while 999.5 stays fixed.
    const Case cases[] = {
        {zelv::fmt_short, 1.5, 20, 80, " %9.4f", 8, 3},
        {zelv::fmt_short, 1.5, 2, 9, " %9.4f", 1, 2},
        {zelv::fmt_short, 0.0005, 1, 80, "  %9.4e", 8, 1},
        {zelv::fmt_short, 999.5, 1, 80, " %9.4f", 8, 1},
        {zelv::fmt_short, 1000.5, 1, 80, "  %9.4e", 8, 1},
        {zelv::fmt_short, nan_v, 1, 80, " %9.4f", 8, 1},
        {zelv::fmt_short, inf_v, 1, 80, "  %9.4e", 8, 1},
        {zelv::fmt_long, 1000.5, 1, 80, "  %19.15e", 4, 1},
        {zelv::fmt_long_eng, 1.5, 5, 80, "", 3, 2},
        {zelv::fmt_rational, 1.5, 5, 80, "*", 5, 1},
        {zelv::fmt_plus, 1.5, 300, 10, "%c", 300, 1},
        {zelv::fmt_bank, 1.5, 6, 80, " %13.2f", 5, 2},
    };
    for (const Case& c : cases) {
        format_scope scope(c.mode, compact);
        zelv::matrix<double> a({1, c.cols});
        for (long i = 0; i < c.cols; ++i) a.data()[i] = c.value;
        FloatLayout l = compute_double_layout(a, c.width);
        // A null format means the mode has no layout for the type, so the string comparison below
        // must not be reached with one.
        ASSERT_NE(l.format, nullptr);
        EXPECT_STREQ(l.format, c.format) << c.mode;
        EXPECT_EQ(l.cols_per_block, c.per_block) << c.mode;
        EXPECT_EQ(l.block_count, c.blocks) << c.mode;
    }
    format_scope scope(zelv::fmt_hex, compact);
    EXPECT_EQ(compute_double_layout(zelv::matrix<double>({1, 1}), 80).format, nullptr);
    EXPECT_EQ(compute_single_layout(zelv::matrix<float>({1, 1}), 80).format, nullptr);
    // The scope saved the whole format before this direct assignment, so its destructor undoes
    // this change too.
    zelv::global::fmt_fl.mode = 12;
    EXPECT_EQ(compute_complex_layout(zelv::matrix<std::complex<double>>({1, 1}), 80).format, nullptr);
}

TEST(FloatLayout, ScalarExceptionInSinglePrecision) {
    format_scope scope(zelv::fmt_long, compact);
    zelv::matrix<float> a({1, 1});
    a.data()[0] = 0.001f;  // above 0.001 once widened: keeps the fixed format
    EXPECT_STREQ(compute_single_layout(a, 80).format, " %11.7f");
    zelv::matrix<std::complex<float>> z({1, 1});
    // A real part of 5000 is enough to move the whole complex scalar to the exponent format. The
    // sign is printed through %c, so the imaginary part goes in as a magnitude.
    z.data()[0] = {5000, 0};
    EXPECT_STREQ(compute_complex_single_layout(z, 80).format, "%.7e %c %.7ei");
}

// The factor comes from the largest finite magnitude and the two exponent limits. 999.9 has
// exponent 2 and stays unscaled, 1000 reaches 3 and gives 1000. Below one the exponent is rounded
// up: 0.0011 gives -2 and no factor, 0.001 gives -3 and 0.001. Arrays of zeros or NaN give 1.
TEST(FloatLayout, CommonScaleFactor) {
    struct Case {
        std::vector<double> values;
        double factor;
    };
    const Case cases[] = {
        {{999.9, 1}, 1},   {{1000, 1}, 1000}, {{0.0011, 0.001}, 1}, {{0.001, 0.0001}, 0.001},
        {{nan_v, inf_v, 5}, 1}, {{0, 0}, 1}, {{nan_v, nan_v}, 1}, {{-2e5, 1}, 1e5},
    };
    for (const Case& c : cases) {
        zelv::matrix<double> a({1, static_cast<long>(c.values.size())});
        for (size_t i = 0; i < c.values.size(); ++i) a.data()[i] = c.values[i];
        EXPECT_EQ(common_scale_factor(a, -3.0, 3.0), c.factor) << c.values[0];
    }
    zelv::matrix<std::complex<double>> z({1, 2});
    z.data()[0] = {150, 0};
    // The complex limits are tighter: 150 has exponent 2, which already reaches the limit, while
    // 99 does not.
    EXPECT_EQ(common_scale_factor(z, -2.0, 2.0), 100.0);
    z.data()[0] = {99, 0};
    EXPECT_EQ(common_scale_factor(z, -2.0, 2.0), 1.0);
    z.data()[0] = {0.005, 0};
    z.data()[1] = {0, 0};
    EXPECT_EQ(common_scale_factor(z, -2.0, 2.0), 0.01);
    zelv::matrix<float> f({1, 1});
    f.data()[0] = 1234.5f;
    EXPECT_EQ(common_scale_factor(f, -3.0f, 3.0f), 1000.0f);
}

// A column is as wide as the digits of the largest magnitude plus 3, and a minus sign uses one of
// those three places. -128 gives 3 + 3 = 6 and -99 gives 2 + 3 = 5. The smallest long is a special
// case, since its magnitude of 19 digits does not fit in a long.
TEST(IntLayout, ColumnWidthsAndHexBlocks) {
    format_scope scope(zelv::fmt_short, compact);
    auto width_of = [](auto value) {
        using T = decltype(value);
        zelv::matrix<T> a({1, 1});
        a.data()[0] = value;
        return compute_int_layout(a, 80).col_width;
    };
    EXPECT_EQ(width_of(static_cast<signed char>(-128)), 6);
    EXPECT_EQ(width_of(static_cast<signed char>(-100)), 6);
    EXPECT_EQ(width_of(static_cast<signed char>(-99)), 5);
    EXPECT_EQ(width_of(std::numeric_limits<long>::min()), 22);
    EXPECT_EQ(width_of(std::numeric_limits<unsigned long>::max()), 23);
    EXPECT_EQ(width_of(0), 4);
    EXPECT_EQ(compute_int_layout(zelv::matrix<int>({0, 0}), 80).col_width, 4);

    zelv::global::fmt_fl.mode = zelv::fmt_hex;
    auto hex_per_block = [](auto value) {
        // 30 columns are more than any of the types can fit in one block, so the results are not
        // limited by the array. The elements can stay unset because hex widths follow from the
        // type.
        zelv::matrix<decltype(value)> a({1, 30});
        return compute_int_layout(a, 80).cols_per_block;
    };
    // A hex cell has two spaces and two digits per byte: 4, 6, 10 and 18 characters. Divided into
    // 80, that gives 20, 13, 8 and 4.
    EXPECT_EQ(hex_per_block(static_cast<signed char>(0)), 20);
    EXPECT_EQ(hex_per_block(static_cast<unsigned short>(0)), 13);
    EXPECT_EQ(hex_per_block(0u), 8);
    EXPECT_EQ(hex_per_block(0L), 4);
}

TEST(DisplayPredicates, TypeHeaderAndEmptyBrackets) {
    struct Case {
        const char* what;
        za_obj value;
        bool header;
        bool brackets;
    };
    // Brackets are kept for a double that is exactly 0x0. Other empty shapes and an empty single
    // take a header instead. Doubles with elements, char rows and string scalars have neither.
    const Case cases[] = {
        {"5", za_obj(5.0), false, false},
        {"0x0 double", array<double>({0, 0}, {}), false, true},
        {"0x3 double", array<double>({0, 3}, {}), true, false},
        {"0x0x2 double", array<double>({0, 0, 2}, {}), true, false},
        {"char row", chars("abc"), false, false},
        {"2x3 char", array<char>({2, 3}, {'a', 'b', 'c', 'd', 'e', 'f'}), true, false},
        {"string scalar", za_obj("s"), false, false},
        {"1x2 string", za_obj(std::vector<std::string>{"a", "b"}, 1, 2), true, false},
        {"int8 scalar", za_obj(static_cast<signed char>(1)), true, false},
        {"empty single", array<float>({0, 0}, {}), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shows_type_header(c.value), c.header) << c.what;
        EXPECT_EQ(shows_empty_brackets(c.value), c.brackets) << c.what;
    }
}

TEST(DisplayPredicates, IntegerView) {
    struct Case {
        const char* what;
        za_obj value;
        bool converts;
    };
    // All elements must be whole and below 1e9 in magnitude, so one 2.5 or a NaN keeps the array
    // as it is. 1e9 would fit an int32 but is still refused.
    const Case cases[] = {
        {"1 2 3", row<double>({1, 2, 3}), true},
        {"1 2.5", row<double>({1, 2.5}), false},
        {"999999999", za_obj(999999999.0), true},
        {"1e9", za_obj(1e9), false},
        {"-1e9", za_obj(-1e9), false},
        {"NaN", za_obj(nan_v), false},
        {"Inf", za_obj(inf_v), false},
        {"-0", za_obj(-0.0), true},
        {"0x3", array<double>({0, 3}, {}), true},
        {"single 2", za_obj(2.0f), true},
        {"single 0.5", za_obj(0.5f), false},
        {"int8 is left alone", za_obj(static_cast<signed char>(1)), false},
    };
    for (const Case& c : cases) {
        // A new object for each row matters: integer_view leaves it untouched when it does not
        // convert, so a reused one would still hold the int32 of an earlier row.
        za_obj out;
        integer_view(c.value, out);
        EXPECT_EQ(out.type() == zelv::ZA_INT32, c.converts) << c.what;
    }
    za_obj out;
    integer_view(array<double>({2, 2}, {1, 2, -3, 4}), out);
    ASSERT_EQ(out.type(), zelv::ZA_INT32);
    const auto& m = out.payload<zelv::matrix<int>>();
    EXPECT_EQ(m.dim_vec(), (std::vector<long>{2, 2}));
    // Index 2 in column-major order is row 0, column 1, so order and sign are both kept.
    EXPECT_EQ(m.data()[2], -3);
    za_obj empty;
    integer_view(array<double>({0, 3}, {}), empty);
    // An empty array converts too and keeps its 0x3 shape, which the header still has to print.
    EXPECT_EQ(empty.payload<zelv::matrix<int>>().dim_vec(), (std::vector<long>{0, 3}));
}

}  // namespace
