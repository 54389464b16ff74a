// Cell element texts, one-line texts of sparse and date values, element texts of date, time
// and categorical arrays, and the displays of single and date arrays.
#include "display_fixture.hpp"

#include "display/display_kernels.hpp"
#include "display/number_text.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>

#include <unicode/locid.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace zv_test;
using zelv::internal::obj2str;
using zelv::internal::obj2str_one_line;

namespace {

const double nan_v = std::numeric_limits<double>::quiet_NaN();
const double inf_v = std::numeric_limits<double>::infinity();
// Braced lists of float values need a float constant, because putting nan_v in one would be a
// narrowing conversion from double.
const float nan_f = std::numeric_limits<float>::quiet_NaN();
using cf = std::complex<float>;

// Dates are written in a pinned locale, whatever the machine's settings.
class pinned_locale {
public:
    // The member saved_ is initialised before the body runs, so it captures the earlier default
    // locale and not en_US.
    pinned_locale() : saved_(icu::Locale::getDefault()) { set(icu::Locale("en_US")); }
    // ICU's default locale is shared by the whole process, so leaving en_US in place would change
    // the date texts of tests that run afterwards.
    ~pinned_locale() { set(saved_); }

private:
    static void set(const icu::Locale& l) {
        // ICU functions return without acting when the status passed in already holds a failure,
        // so it has to start as success.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(l, status);
    }
    icu::Locale saved_;
};

// Builds a datetime array from milliseconds since the 1970 epoch; 86400000 in UTC is 1970-01-02.
// The loop writes without a bounds check, so ms must not hold more values than dims has elements.
// The result is a raw pointer from new, which callers pass to a za_obj or a unique_ptr.
zelv::datetime* dates(std::vector<long> dims, std::vector<double> ms, const char* zone, const char* pattern) {
    auto* d = new zelv::datetime(dims);
    for (size_t i = 0; i < ms.size(); ++i) d->data().data()[i] = ms[i];
    d->set_timezone(zone);
    // An empty pattern leaves the format unset, which is how the tests reach the locale's default
    // pattern. A rejected pattern fails the test, but the array is still returned.
    if (*pattern) {
        EXPECT_TRUE(d->set_format(pattern));
    }
    return d;
}

// Takes hours and stores milliseconds, so 1.5 is stored as 5400000. As in dates, h must not be
// longer than dims allows.
zelv::duration* hours(std::vector<long> dims, std::vector<double> h, const char* format) {
    auto* d = new zelv::duration(dims);
    for (size_t i = 0; i < h.size(); ++i) d->data().data()[i] = h[i] * 3600000.0;
    EXPECT_TRUE(d->set_format(format));
    return d;
}

// Codes count from 1 into the names: 1 is red, 2 is green, and 0 means undefined. They are written
// straight into codes_, which lets a test plant a code beyond the list, such as 7.
zelv::categorical* colours(std::vector<long> dims, std::vector<long> codes) {
    const std::vector<std::string> names{"red", "green"};
    auto* c = new zelv::categorical(dims, true, &names, 0);
    for (size_t i = 0; i < codes.size(); ++i) c->codes_.data()[i] = codes[i];
    return c;
}

zelv::calendar_duration* cal_durations(std::vector<double> seconds) {
    // The cast is required, since size_t to long inside braces is a narrowing conversion. The
    // result is a row with one element per entry in seconds.
    auto* c = new zelv::calendar_duration(std::vector<long>{1, static_cast<long>(seconds.size())});
    for (size_t i = 0; i < seconds.size(); ++i) c->data().data()[i] = za_calendar_duration_elem(0, 0, 0, 0, 0, seconds[i]);
    return c;
}

// Triplets are written as value, column, row, counted from zero, while the size is passed as rows,
// then columns. In a 1x3 matrix {2, 2, 0} puts the value 2 in the third column. The code must name
// the element type that matches T, for example ZA_SPARSE_DOUBLE for double.
template <class T>
za_obj sparse(long rows, long cols, std::vector<zelv::triplet<T>> t, int code) {
    return za_obj(code, new zelv::sparse_matrix<T>(t, rows, cols));
}

// Flattens the matrix in storage order. The dims are lost, so comparisons made through this helper
// check texts and their order but not the shape.
std::vector<std::string> all_texts(const zelv::matrix<std::string>& m) {
    return std::vector<std::string>(m.data(), m.data() + m.size());
}

TEST(CellElementTexts, ContentsOrSummary) {
    // Must outlive the loop below, because the datetime texts are produced there and not when the
    // table is built.
    pinned_locale locale;
    // The expected text comes from to_string() itself, so this case checks that the cell shows the
    // same text, whatever its spelling.
    const zelv::function_handle fh(zelv::FH_BUILTIN, "sin");
    struct Case {
        const char* what;
        za_obj element;
        int mode;
        // The expected text without braces; the braced expectation is derived from it in the loop.
        std::string bare;
    };
    // At the limit of 20 used below, the first 20 characters are kept and the dots go inside the
    // closing quote. Quotes and dots come on top of the limit, so the whole text is 25 characters
    // long.
    const std::string fifty(50, 'x');
    // Elements whose contents are shown get brackets or quotes, while the others give their size
    // and class without brackets. The mode matters too: the sparse 1x3 row shows its values in
    // short format, but in hex, where a double takes 16 digits, it falls back to "1x3 double".
    const Case cases[] = {
        {"double scalar in brackets", za_obj(5.0), zelv::fmt_short, "[5]"},
        {"char row", chars("abc"), zelv::fmt_short, "'abc'"},
        {"one-character string", za_obj("s"), zelv::fmt_short, "\"s\""},
        {"2x3 double", array<double>({2, 3}, {1, 2, 3, 4, 5, 6}), zelv::fmt_short, "2x3 double"},
        {"empty char", chars(""), zelv::fmt_short, "0x0 char"},
        {"string row", za_obj(std::vector<std::string>{"a", "b"}, 1, 2), zelv::fmt_short, "1x2 string"},
        {"3-d double", array<double>({1, 1, 2}, {1, 2}), zelv::fmt_short, "1x1x2 double"},
        {"hex double row", row<double>({1.5, 2, 3}), zelv::fmt_hex, "1x3 double"},
        {"hex int8 row", row<signed char>({10, -1, 2}), zelv::fmt_hex, "[0a ffffffff 02]"},
        {"function handle", za_obj(fh), zelv::fmt_short, fh.to_string()},
        {"long char row cut at the limit", chars(fifty.c_str()), zelv::fmt_short, "'" + fifty.substr(0, 20) + "...'"},
        {"1x3 datetime", za_obj(zelv::ZA_DATETIME, dates({1, 3}, {0, 0, 0}, "UTC", "")), zelv::fmt_short, "1x3 datetime"},
        {"scalar NaT", za_obj(zelv::ZA_DATETIME, dates({1, 1}, {nan_v}, "UTC", "")), zelv::fmt_short, "[NaT]"},
        {"scalar datetime", za_obj(zelv::ZA_DATETIME, dates({1, 1}, {0}, "UTC", "uuuu-MM-dd")), zelv::fmt_short,
         "[1970-01-01]"},
        {"scalar duration in full precision", za_obj(zelv::ZA_DURATION, hours({1, 1}, {1.23456789}, "h")),
         zelv::fmt_short, "[1.23456789 hr]"},
        {"scalar NaN calendarDuration", za_obj(zelv::ZA_CALENDAR_DURATION, cal_durations({nan_v})), zelv::fmt_short, "[NaN]"},
        {"scalar -Inf calendarDuration", za_obj(zelv::ZA_CALENDAR_DURATION, cal_durations({-inf_v})), zelv::fmt_short,
         "[-Inf]"},
        {"sparse row", sparse<double>(1, 3, {{1, 0, 0}, {2, 2, 0}}, zelv::ZA_SPARSE_DOUBLE), zelv::fmt_short,
         "[1.0000 0 2.0000]"},
        {"sparse scalar without entry", sparse<double>(1, 1, {}, zelv::ZA_SPARSE_DOUBLE), zelv::fmt_short, "[0]"},
        {"sparse scalar large", sparse<double>(1, 1, {{1234.5, 0, 0}}, zelv::ZA_SPARSE_DOUBLE), zelv::fmt_short,
         "[1.2345e+03]"},
        {"sparse logical row", sparse<bool>(1, 2, {{true, 0, 0}}, zelv::ZA_SPARSE_LOGICAL), zelv::fmt_short, "[1 0]"},
        {"sparse complex single", sparse<cf>(1, 2, {{cf(1, -2), 1, 0}}, zelv::ZA_SPARSE_COMPLEX_SINGLE),
         zelv::fmt_short, "[0 1.0000 - 2.0000i]"},
        {"sparse row in hex", sparse<double>(1, 3, {{1, 0, 0}}, zelv::ZA_SPARSE_DOUBLE), zelv::fmt_hex, "1x3 double"},
        {"sparse column", sparse<double>(3, 1, {{1, 0, 0}}, zelv::ZA_SPARSE_DOUBLE), zelv::fmt_short, "3x1 double"},
        {"1x1 struct", za_obj(zelv::ZA_STRUCT, new zelv::structure()), zelv::fmt_short, "1x1 struct"},
    };
    for (const Case& c : cases) {
        // The format mode is not an argument of cell_element_texts, so it has to be set before the
        // calls below, anew for each case.
        format_scope scope(c.mode, compact);
        zelv::cell_array cell(std::vector<long>{1, 2});
        cell.data().data()[0] = std::make_shared<za_obj>(c.element);
        // A null slot is a valid cell element. It gives an empty text, or "{}" when braces are
        // requested.
        cell.data().data()[1] = nullptr;
        const auto bare = all_texts(zelv::internal::cell_element_texts(cell, 20, false));
        const auto braced = all_texts(zelv::internal::cell_element_texts(cell, 20, true));
        EXPECT_EQ(bare, (std::vector<std::string>{c.bare, ""})) << c.what;
        // Braces go around the finished text and do not count towards the limit: the cut text of
        // 25 characters becomes 27, not a shorter cut.
        EXPECT_EQ(braced, (std::vector<std::string>{"{" + c.bare + "}", "{}"})) << c.what;
    }
}

// The limit counts bytes of the contents, not displayed characters, which is why the second
// element uses two-byte characters.
TEST(CellElementTexts, NoLimitKeepsWholeTextAndCutKeepsCharactersWhole) {
    format_scope scope(zelv::fmt_short, compact);
    zelv::cell_array cell(std::vector<long>{1, 2});
    cell.data().data()[0] = std::make_shared<za_obj>(chars("abcdef"));
    // "ab" then three two-byte characters: a cut at byte 3 moves past the whole run.
    cell.data().data()[1] = std::make_shared<za_obj>(chars("ab\xC3\xA9\xC3\xA9\xC3\xA9"));
    // Zero and negative limits both mean no limit.
    for (long limit : {0L, -1L})
        EXPECT_EQ(all_texts(zelv::internal::cell_element_texts(cell, limit, false)),
                  (std::vector<std::string>{"'abcdef'", "'ab\xC3\xA9\xC3\xA9\xC3\xA9'"}));
    // Byte 3 is the first half of a two-byte character. The cut moves on to the end of the text,
    // so nothing is dropped, yet the dots still appear because the contents exceed the limit.
    EXPECT_EQ(all_texts(zelv::internal::cell_element_texts(cell, 3, false)),
              (std::vector<std::string>{"'abc...'", "'ab\xC3\xA9\xC3\xA9\xC3\xA9...'"}));
}

// Struct fields follow different rules from cell elements: a scalar stands without brackets, and a
// summary such as [2x3 double] has them.
TEST(OneLine, StructFieldTexts) {
    format_scope scope(zelv::fmt_short, compact);
    auto* s = new zelv::structure();
    s->set_field("a", new za_obj(5.0));
    s->set_field("b", new za_obj(row<double>({1, 2, 3})));
    // Fields c and d show the two scalar forms of short format: four decimals for 3.1416, and an
    // exponent for 1234.5, which becomes 1.2345e+03.
    s->set_field("c", new za_obj(3.14159265358979323846));
    s->set_field("d", new za_obj(1234.5));
    s->set_field("e", new za_obj(array<double>({2, 3}, {1, 2, 3, 4, 5, 6.5})));
    s->set_field("f", new za_obj(chars("abc")));
    s->set_field("g", new za_obj(sparse<double>(1, 3, {{1, 0, 0}, {2, 2, 0}}, zelv::ZA_SPARSE_DOUBLE)));
    EXPECT_EQ(obj2str(za_obj(zelv::ZA_STRUCT, s), 80),
              "  1x1 struct\n"
              "    a: 5\n"
              "    b: [1 2 3]\n"
              "    c: 3.1416\n"
              "    d: 1.2345e+03\n"
              "    e: [2x3 double]\n"
              "    f: 'abc'\n"
              "    g: [1.0000 0 2.0000]\n");
}

TEST(ElementTexts, DatetimeInPinnedZoneAndLocale) {
    pinned_locale locale;
    struct Case {
        const char* what;
        const char* zone;
        const char* pattern;
        double ms;
        const char* expected;
    };
    // The 1500 case is 171605 days before the epoch. ICU's Gregorian calendar by default switches
    // to Julian rules before October 1582 and would give 1500-02-20, so the expected 1500-03-01
    // holds only if Gregorian rules are extended backwards. NaN and the infinities ignore the
    // pattern altogether.
    const Case cases[] = {
        {"epoch", "UTC", "uuuu-MM-dd HH:mm", 0, "1970-01-01 00:00"},
        {"zone offset", "Asia/Shanghai", "uuuu-MM-dd HH:mm", 0, "1970-01-01 08:00"},
        {"month name of the locale", "UTC", "dd MMM uuuu", 0, "01 Jan 1970"},
        {"Gregorian rules before 1582", "UTC", "uuuu-MM-dd", -14826672000000.0, "1500-03-01"},
        {"NaT", "UTC", "uuuu-MM-dd", nan_v, "NaT"},
        {"plus infinity", "UTC", "uuuu-MM-dd", inf_v, "Inf"},
        {"minus infinity", "UTC", "uuuu-MM-dd", -inf_v, "-Inf"},
    };
    for (const Case& c : cases) {
        // These arrays are not wrapped in a za_obj, so the unique_ptr frees them.
        std::unique_ptr<zelv::datetime> d(dates({1, 1}, {c.ms}, c.zone, c.pattern));
        EXPECT_EQ(all_texts(zelv::internal::datetime_element_texts(*d)), std::vector<std::string>{c.expected}) << c.what;
    }
    // The default pattern of the locale is used when the array has none.
    std::unique_ptr<zelv::datetime> plain(dates({1, 1}, {0}, "UTC", ""));
    // Only "70" is looked for, which matches a year written with two or four digits and does not
    // tie the test to the exact default pattern of the ICU data.
    const auto texts = all_texts(zelv::internal::datetime_element_texts(*plain));
    EXPECT_NE(texts[0].find("70"), std::string::npos);
    // An empty array gives an empty matrix of its dims.
    std::unique_ptr<zelv::datetime> none(dates({0, 3}, {}, "UTC", ""));
    const auto empty = zelv::internal::datetime_element_texts(*none);
    EXPECT_EQ(empty.dim_vec(), (std::vector<long>{0, 3}));
}

TEST(ElementTexts, DurationCalendarDurationAndCategorical) {
    struct Case {
        const char* what;
        int mode;
        const char* format;
        double h;
        const char* expected;
    };
    // Digits are significant digits, not decimals, and trailing zeros are dropped: 1.23456789
    // gives 1.235 in short and all nine digits in long. The clock case adds 1 hour, 2 minutes and
    // 3 seconds as fractions of an hour, 3723 seconds in total.
    const Case cases[] = {
        {"short: four digits", zelv::fmt_short, "h", 1.23456789, "1.235 hr"},
        {"long: fifteen digits", zelv::fmt_long, "h", 1.23456789, "1.23456789 hr"},
        {"longG is long", zelv::fmt_long_g, "h", 1.23456789, "1.23456789 hr"},
        {"shortE is short", zelv::fmt_short_e, "h", 1.23456789, "1.235 hr"},
        {"clock form in both", zelv::fmt_long, "hh:mm:ss", 1.0 + 2.0 / 60 + 3.0 / 3600, "01:02:03"},
    };
    for (const Case& c : cases) {
        format_scope scope(c.mode, compact);
        std::unique_ptr<zelv::duration> d(hours({1, 1}, {c.h}, c.format));
        EXPECT_EQ(all_texts(zelv::internal::duration_element_texts(*d)), std::vector<std::string>{c.expected}) << c.what;
    }

    // Only the seconds part is non-finite here, yet NaN or an infinity replaces the whole text. A
    // duration with every part zero still prints as "0d".
    std::unique_ptr<zelv::calendar_duration> cal(cal_durations({nan_v, 0, inf_v, -inf_v}));
    EXPECT_EQ(all_texts(zelv::internal::calendar_duration_element_texts(*cal)),
              (std::vector<std::string>{"NaN", "0d", "Inf", "-Inf"}));

    // A code beyond the category list reads as undefined instead of reading past it.
    std::unique_ptr<zelv::categorical> cat(colours({1, 4}, {1, 0, 2, 7}));
    EXPECT_EQ(all_texts(zelv::internal::categorical_element_texts(*cat)),
              (std::vector<std::string>{"red", "<undefined>", "green", "<undefined>"}));
}

struct Case {
    const char* what;
    // A function rather than a value, so each object is built inside the running test, after the
    // locale and format are set, and not during static initialisation.
    std::function<za_obj()> make;
    int mode;
    int spacing;
    // Display width in characters, passed to obj2str; it decides where wide matrices split into
    // column blocks.
    long width;
    std::string expected;
};

// Expected texts are exact, trailing spaces included. Date and categorical columns pad on the
// right, so NaT grows to the 16 characters of its neighbour, while durations pad on the left.
// Numeric input is listed column by column. In the 1x9 case each column takes 10 characters, so
// eight fill the width of 80 and the ninth starts a new block. In the scale line case 1234.5 and 1
// are divided by 1.0e+03, giving 1.2345 and 0.0010.
const Case array_cases[] = {
    // date, time and categorical arrays
    {"datetime column left-aligned", [] { return za_obj(zelv::ZA_DATETIME, dates({2, 1}, {0, nan_v}, "UTC", "uuuu-MM-dd HH:mm")); },
     zelv::fmt_short, compact, 80, "  2x1 datetime\n    1970-01-01 00:00\n    NaT             \n"},
    {"datetime row", [] { return za_obj(zelv::ZA_DATETIME, dates({1, 2}, {86400000, -inf_v}, "UTC", "uuuu-MM-dd")); },
     zelv::fmt_short, loose, 80, "\n  1x2 datetime\n\n    1970-01-02    -Inf\n\n"},
    {"duration column right-aligned", [] { return za_obj(zelv::ZA_DURATION, hours({2, 1}, {1.5, 12}, "h")); },
     zelv::fmt_short, compact, 80, "  2x1 duration\n    1.5 hr\n     12 hr\n"},
    {"calendarDuration right-aligned", [] { return za_obj(zelv::ZA_CALENDAR_DURATION, cal_durations({nan_v, 0})); },
     zelv::fmt_short, compact, 80, "  1x2 calendarDuration\n    NaN    0d\n"},
    {"categorical with an undefined element", [] { return za_obj(zelv::ZA_CATEGORICAL, colours({1, 3}, {1, 0, 2})); },
     zelv::fmt_short, compact, 80, "  1x3 categorical array\n    red    <undefined>    green\n"},
    {"categorical column", [] { return za_obj(zelv::ZA_CATEGORICAL, colours({2, 1}, {2, 1})); }, zelv::fmt_short, compact,
     80, "  2x1 categorical array\n    green\n    red  \n"},
    {"empty datetime shows its header only", [] { return za_obj(zelv::ZA_DATETIME, dates({0, 2}, {}, "UTC", "")); },
     zelv::fmt_short, compact, 80, "  0x2 empty datetime\n"},
    // single and complex single matrices
    {"single 2x3", [] { return array<float>({2, 3}, {1.5f, 4.5f, 2.5f, 5.5f, 3.5f, 6.5f}); }, zelv::fmt_short, compact, 80,
     "  2x3 single\n    1.5000    2.5000    3.5000\n    4.5000    5.5000    6.5000\n"},
    {"single scale line", [] { return row<float>({1234.5f, 1}); }, zelv::fmt_short, compact, 80,
     "  1x2 single\n  1.0e+03 *\n    1.2345    0.0010\n"},
    {"single small scalar", [] { return za_obj(0.0001f); }, zelv::fmt_short, compact, 80, "  1x1 single\n  1.0000e-04\n"},
    {"single long", [] { return row<float>({0.5f, nan_f}); }, zelv::fmt_long, compact, 80,
     "  1x2 single\n   0.5000000         NaN\n"},
    {"single 1x9: last block of one column",
     [] { return row<float>({0.5f, 1, 2, 3, 4, 5, 6, 7, 8}); }, zelv::fmt_short, compact, 80,
     "  1x9 single\n  列 1 -- 8\n    0.5000    1.0000    2.0000    3.0000    4.0000    5.0000    6.0000    7.0000\n"
     "  列 9\n    8.0000\n"},
    {"single pages", [] { return array<float>({1, 1, 2}, {0.5f, 1.5f}); }, zelv::fmt_short, compact, 80,
     "  1x1x2 single\n(:,:,1) = \n    0.5000\n(:,:,2) = \n    1.5000\n"},
    {"single rational", [] { return row<float>({0.5f, 3.5f}); }, zelv::fmt_rational, compact, 80,
     "  1x2 single\n       1/2            7/2     \n"},
    {"single shortEng", [] { return za_obj(1500.5f); }, zelv::fmt_short_eng, compact, 80,
     "  1x1 single\n    1.5005e+003\n"},
    {"single plus", [] { return row<float>({0.5f, -1.5f, 0}); }, zelv::fmt_plus, compact, 80, "  1x3 single\n+- \n"},
    {"complex single", [] { return row<cf>({cf(1, -2), cf(0.5f, 0)}); }, zelv::fmt_short, compact, 80,
     "  1x2 complex single\n   1.0000 - 2.0000i   0.5000 + 0.0000i\n"},
    {"complex single bank", [] { return za_obj(cf(1, 2)); }, zelv::fmt_bank, compact, 80,
     "  1x1 complex single\n          1.00\n"},
    {"complex single rational", [] { return za_obj(cf(1, -2)); }, zelv::fmt_rational, compact, 80,
     "  1x1 complex single\n       1       -       2i       \n"},
};

// Needs no members of its own; it only gives the test body access to the table entry through
// GetParam().
class ArrayGolden : public ::testing::TestWithParam<Case> {};

TEST_P(ArrayGolden, MatchesText) {
    pinned_locale locale;
    const Case& c = GetParam();
    // Has to come before obj2str, which receives the width as an argument but not the mode or
    // spacing.
    format_scope scope(c.mode, c.spacing);
    EXPECT_EQ(obj2str(c.make(), c.width), c.expected) << c.what;
}

// Every entry of array_cases becomes its own test, numbered by position, so inserting one in the
// middle renumbers those after it. The what text printed on failure identifies the case
// regardless.
INSTANTIATE_TEST_SUITE_P(Values, ArrayGolden, ::testing::ValuesIn(array_cases));

TEST(NumberText, SingleRationalTexts) {
    using zelv::internal::complex_rational_text;
    using zelv::internal::rational_text;
    struct Case {
        float x;
        const char* expected;
    };
    // Every text is 15 characters wide: the numerator is right-aligned in 8, then the slash, then
    // the denominator left-aligned in 6, which lines up the slashes of a column. Whole numbers
    // drop the slash, negative zero loses its sign, 1e7 becomes a star and NaN is written as 0/0.
    const Case cases[] = {
        {0.25f, "       1/4     "}, {-0.75f, "      -3/4     "}, {3.f, "       3       "},
        {-0.f, "       0       "}, {1e7f, "       *       "},  {nan_f, "       0/0     "},
    };
    // The tolerance is derived from the magnitude, hence fabs for the negative inputs.
    for (const Case& c : cases)
        EXPECT_EQ(rational_text(c.x, zelv::internal::rational_tolerance(std::fabs(c.x))), c.expected) << c.x;
    // The i follows the imaginary fraction directly, before its padding, so the imaginary part is
    // 16 characters wide and the whole text 32.
    EXPECT_EQ(complex_rational_text(cf(0.5f, 0.25f), 1e-6f), "       1/2     +       1/4i     ");
    // No simple fraction within the tolerance: the expansion stops after 30 terms with a usable text.
    EXPECT_EQ(rational_text(0.1234567f, 0.0f).size(), 15u);
}

}  // namespace
