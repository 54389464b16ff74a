// Two-input max and min through the builtins: every int8 pair against std::max and std::min,
// element values the language cannot write (chars of 128 and above, NaN parts, the single and
// double pi), serial against parallel loops in every layout, and duration, datetime and
// categorical operands built directly.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "arith/element_types.hpp"
#include "arith_support.hpp"
#include "execution_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// At this scope the names nan and nanf hide the C library functions of the same names, so
// scalar(nan) passes a value, not a function.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// A separate float constant keeps the operand single: scalar(nanf) against itself must give code
// 10, which a double NaN would not test.
constexpr float nanf = std::numeric_limits<float>::quiet_NaN();

// Operands go first and options after them, in the order given, so a name such as ComparisonMethod
// must be directly followed by its value in the options list.
std::shared_ptr<za_obj> minmax(const char* kind, value a, value b, std::vector<value> options = {}) {
    std::vector<value> in{std::move(a), std::move(b)};
    in.insert(in.end(), options.begin(), options.end());
    return call(kind, in);
}

// Taking an unsigned char lets the table write bytes such as 0xC3 directly; the cast keeps the bit
// pattern, which reads as -61 where char is signed.
value byte_char(unsigned char c) { return mat<char>(1, 1, {static_cast<char>(c)}); }

TEST(MinMaxTwoInput, EveryInt8PairAgainstTheStandardLibrary) {
    // A column against a row: the tiled layout holds all 65536 pairs.
    matrix<signed char> column({256, 1}), row({1, 256});
    // The counter is an int because a signed char could never exceed 127 and the loop would not
    // end. Index 0 holds -128 and index 255 holds 127.
    for (int v = -128; v <= 127; ++v) column[v + 128] = row[v + 128] = static_cast<signed char>(v);
    const value a = from_matrix(column), b = from_matrix(row);
    const auto hi = minmax("max", a, b), lo = minmax("min", a, b);
    ASSERT_EQ(hi->type(), zelv::ZA_INT8);
    // The shape is asserted before the elements are read, since the loop below indexes up to
    // 65535.
    ASSERT_EQ(dims_text(*hi), "256x256");
    const auto& h = hi->payload<matrix<signed char>>();
    const auto& l = lo->payload<matrix<signed char>>();
    // Mismatches are counted and checked once, so a broken kernel gives one failure instead of one
    // for each pair.
    long wrong = 0;
    for (int j = 0; j < 256; ++j)
        for (int i = 0; i < 256; ++i) {
            const auto x = static_cast<signed char>(i - 128), y = static_cast<signed char>(j - 128);
            // Storage is column by column: i walks the column operand and j the row operand. For i
            // = 0 and j = 255 the pair is -128 and 127, found at index 65280, where max must hold
            // 127 and min -128.
            wrong += h(i + 256 * j) != std::max(x, y);
            wrong += l(i + 256 * j) != std::min(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

// One row of the decision table: the operands in call order, the options after them, and the class
// code and printed text that the result must have.
struct Case {
    const char* kind;
    value a, b;
    std::vector<value> options;
    int code;
    // A std::string rather than a char pointer, because two rows expect text with a zero byte
    // inside; those rows pass an explicit length so the literal is not cut at the zero.
    std::string expected;
};

// Each row fixes both which operand wins and the class of the result, and the winner is printed
// after conversion to that class. That is why the double 1e300 shows as inf in a complex single
// result, and why 300.0 against an unsigned char shows as 255.
TEST(MinMaxTwoInput, ElementDecisions) {
    const value inc = str("includenan"), method = str("ComparisonMethod"), abs_ = str("abs"), real_ = str("real");
    // Ties in magnitude are not settled by operand position: -3 against 3 under 'abs' gives -3 for
    // max and 3 for min, though -3 comes first both times. For complex values under 'auto' the
    // angle decides, so 3+4i beats 4+3i at equal magnitude 5. Doubles meeting integers are rounded
    // with halves away from zero (2.5 to 3, -2.5 to -3) and clamped to the range, and NaN becomes
    // 0, so 7 wins there even with includenan.
    const Case cases[] = {
        // Chars read as signed bytes: 0xC3 is -61, 0x80 the smallest value and the largest magnitude.
        {"max", byte_char(0xC3), byte_char(0x05), {}, 13, "5"},
        {"min", byte_char(0xC3), byte_char(0x05), {}, 13, "-61"},
        {"max", byte_char(0x80), byte_char(0x7F), {method, abs_}, 13, "-128"},
        {"max", byte_char(0xC3), scalar(-60.5), {}, 9, "-60.5"},
        {"min", byte_char(0xC8), scalar(0.0), {}, 9, "-56"},
        {"max", byte_char(0x80), scalar(-200.0), {method, abs_}, 9, "-200"},
        {"max", byte_char(0xFF), cplx(1, 0), {method, abs_}, 11, "(-1,0)"},
        {"min", byte_char(0xFF), cplx(1, 0), {method, abs_}, 11, "(1,0)"},
        {"max", byte_char(0x80), cplx(100, 0), {}, 11, "(-128,0)"},
        {"max", byte_char(0xFF), cplxf(-1, 0), {}, 12, "(-1,0)"},
        {"max", byte_char(0x41), scalar(true), {}, 9, "65"},
        // The single pi is above the double pi: a negative single wins an angle tie.
        {"max", scalar(-1.0f), cplx(-1, 0), {}, 12, "(-1,0)"},
        {"max", scalar(-1.0f), cplx(-1, 0.0), {method, abs_}, 12, "(-1,0)"},
        {"max", scalar(-1.0f), cplxf(-1, 1e-30f), {}, 12, "(-1,0)"},
        {"min", scalar(-1.0f), cplxf(-1, 1e-30f), {}, 12, "(-1,1e-30)"},
        {"max", scalar(-1.0), cplxf(-1, 1e-30f), {}, 12, "(-1,1e-30)"},
        {"max", byte_char(0xFF), cplxf(-1, 1e-30f), {}, 12, "(-1,1e-30)"},
        {"max", cplxf(3, 4), cplx(4, 3), {}, 12, "(3,4)"},
        {"max", cplx(0, -1), scalar(true), {}, 11, "(1,0)"},
        {"max", cplxf(0, -1), scalar(-1.0f), {}, 12, "(-1,0)"},
        // Complex NaN parts: NaN by magnitude under 'auto', by either part under 'real'.
        {"max", cplx(inf, nan), scalar(inf), {}, 11, "(inf,0)"},
        {"max", cplx(inf, nan), scalar(inf), {inc}, 11, "(inf,nan)"},
        {"min", cplx(inf, nan), scalar(inf), {inc}, 11, "(inf,nan)"},
        {"max", cplx(inf, nan), cplx(1, 1), {}, 11, "(inf,nan)"},
        {"max", cplx(inf, nan), cplx(1, 1), {method, real_}, 11, "(1,1)"},
        {"max", cplx(inf, nan), cplx(1, 1), {inc, method, real_}, 11, "(inf,nan)"},
        {"max", cplx(nan, 0), cplx(0, nan), {}, 11, "(nan,0)"},
        {"min", cplx(nan, 0), cplx(0, nan), {}, 11, "(0,nan)"},
        {"max", scalar(nan), cplx(nan, 0), {}, 11, "(nan,0)"},
        {"max", cplx(0, -1), cplx(0, 1), {method, abs_}, 11, "(0,-1)"},
        {"min", cplx(-1, -0.0), cplx(-1, 0.0), {method, abs_}, 11, "(-1,0)"},
        {"max", cplxf(1e38f, 0), cplx(1e300, -1e300), {}, 12, "(inf,-inf)"},
        // Singles and doubles compare exactly: the single 0.1 is above the double 0.1.
        {"max", scalar(0.1), scalar(0.1f), {}, 10, "0.100000001"},
        {"max", scalar(nanf), scalar(2.0), {}, 10, "2"},
        {"max", scalar(nanf), scalar(nanf), {inc}, 10, "nan"},
        {"max", scalar(-3.0), scalar(3.0f), {method, abs_}, 10, "-3"},
        {"min", scalar(-3.0), scalar(3.0f), {method, abs_}, 10, "3"},
        {"min", scalar(2.2250738585072014e-308), scalar(0.5), {method, abs_}, 9, "2.2250738585072014e-308"},
        // Integer extremes, with a double brought into the integer class first.
        {"max", scalar(std::numeric_limits<unsigned long>::max()), scalar(1e30), {}, 8, "18446744073709551615"},
        {"min", scalar(std::numeric_limits<unsigned long>::max()), scalar(-1.0), {}, 8, "0"},
        {"max", scalar(std::numeric_limits<long>::min()), scalar(std::numeric_limits<long>::max()), {method, abs_}, 4,
         "-9223372036854775808"},
        {"min", scalar(static_cast<short>(-32768)), scalar(static_cast<short>(32767)), {method, abs_}, 2, "32767"},
        {"max", scalar(static_cast<unsigned char>(200)), scalar(300.0), {}, 5, "255"},
        {"max", scalar(2.5), scalar(static_cast<int>(1)), {}, 3, "3"},
        {"min", scalar(-2.5), scalar(static_cast<int>(1)), {}, 3, "-3"},
        {"max", scalar(nan), scalar(static_cast<unsigned short>(7)), {inc}, 6, "7"},
        {"max", scalar(inf), scalar(static_cast<int>(7)), {}, 3, "2147483647"},
        // Logical pairs keep their class; logical meets complex single as 0 + 0i or 1 + 0i.
        {"max", scalar(true), scalar(false), {}, 14, "1"},
        {"min", scalar(true), cplxf(0, 1), {}, 12, "(1,0)"},
        // Strings: unsigned bytes, a zero byte counts like any other.
        {"max", str("a"), strs(1, 1, {std::string("a\0", 2)}), {}, 17, std::string("\"a\0\"", 4)},
        {"min", strs(1, 1, {std::string("a\0", 2)}), str("ab"), {}, 17, std::string("\"a\0\"", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " -> " + c.expected);
        const auto r = minmax(c.kind, c.a, c.b, c.options);
        // The class is checked apart from the text because the text can be the same in several
        // classes: "-3" is expected once as code 10 and once as code 3.
        EXPECT_EQ(r->type(), c.code);
        EXPECT_EQ(text(*r), c.expected);
    }
}

// A forced serial run, a forced parallel run and the automatic choice give the same bits.
template <class T> void expect_same_in_every_mode(const char* kind, value a, value b, std::vector<value> options = {}) {
    std::shared_ptr<za_obj> r[3];
    const elementwise_execution modes[] = {elementwise_execution::serial, elementwise_execution::parallel,
                                           elementwise_execution::automatic};
    for (int k = 0; k < 3; ++k) {
        // The scope must be a named object that lives through the call below; an unnamed temporary
        // would end before minmax ran.
        elementwise_execution_scope scope(modes[k]);
        r[k] = minmax(kind, a, b, options);
    }
    // Strings are compared by their text, since the raw bytes of a std::string include pointers
    // that differ between equal values.
    if constexpr (std::is_same_v<T, std::string>) {
        EXPECT_EQ(text(*r[0]), text(*r[1]));
        EXPECT_EQ(text(*r[0]), text(*r[2]));
    } else {
        // Comparing bits matters here: with == a NaN would differ from itself, and a swap of -0.0
        // and 0.0 would go unnoticed.
        EXPECT_TRUE(same_bits<T>(*r[0], *r[1]));
        EXPECT_TRUE(same_bits<T>(*r[0], *r[2]));
    }
}

// Values with NaN, signed zeros and ties, by position.
template <class T> value pattern(std::vector<long> dims, int seed) {
    matrix<T> m(dims);
    const double values[] = {1.5, -0.0, 0.0, nan, -2.0, 1.5, 7.0, -7.0, 3.25};
    for (long i = 0; i < m.size(); ++i) {
        // Since 7 and 9 share no factor, nine consecutive elements visit all nine values. With
        // seed 1 the first picks are indices 1, 8 and 6: -0.0, 3.25 and 7.0.
        const double v = values[(i * 7 + seed) % 9];
        // The imaginary part steps through the table by 1 instead of 7, so the two parts vary
        // independently: with seed 7 the first elements are (-7,-7) and (1.5,3.25).
        if constexpr (zelv::internal::is_complex_elem<T>) m[i] = T(v, values[(i + seed) % 9]);
        else m[i] = static_cast<T>(v);
    }
    return from_matrix(std::move(m));
}

// The two shapes must be compatible: in each dimension the lengths are equal or one of them is 1,
// with missing trailing dimensions counting as 1.
struct Layout {
    const char* what;
    std::vector<long> a, b;
};

// Results have 99999 elements in the first and last rows and at least 100000 in the others, so
// both sides of the size threshold are run. The tiled case gives 500 x 201 = 100500 and the scalar
// case 333 x 301 = 100233.
const Layout layouts[] = {
    {"flat at the threshold", {99999, 1}, {99999, 1}},
    {"flat above it", {100000, 1}, {100000, 1}},
    {"column expanded over a plane", {400, 300}, {400, 1}},
    {"row expanded over a plane", {1, 300}, {400, 300}},
    {"column against row, tiled", {500, 1}, {1, 201}},
    {"scalar against a plane", {1, 1}, {333, 301}},
    {"pages", {200, 300, 2}, {200, 300}},
    {"plane at the threshold", {1, 1}, {99999, 1}},
};

TEST(MinMaxTwoInput, SerialAndParallelAgreeInEveryLayout) {
    const value inc = str("includenan"), method = str("ComparisonMethod"), abs_ = str("abs");
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        expect_same_in_every_mode<double>("max", pattern<double>(l.a, 1), pattern<double>(l.b, 2));
        expect_same_in_every_mode<double>("min", pattern<double>(l.a, 3), pattern<double>(l.b, 4), {inc});
        // A double and a single operand give a single result, hence the float comparison.
        expect_same_in_every_mode<float>("max", pattern<double>(l.a, 5), pattern<float>(l.b, 6), {method, abs_});
        expect_same_in_every_mode<std::complex<double>>("min", pattern<std::complex<double>>(l.a, 7),
                                                        pattern<double>(l.b, 8));
    }
    matrix<std::string> words({400, 300});
    // Lengths cycle through 1 to 3 and letters through a to z: "a", "bb", "ccc", "d". Element 27
    // is exactly "b", so ties with the scalar operand occur as well.
    for (long i = 0; i < words.size(); ++i) words[i] = std::string(1 + i % 3, static_cast<char>('a' + i % 26));
    expect_same_in_every_mode<std::string>("min", from_matrix(words), str("b"));
    // The parallel result is the element-wise one.
    elementwise_execution_scope scope(elementwise_execution::parallel);
    const auto r = minmax("min", from_matrix(words), str("b"));
    const auto& m = r->payload<matrix<std::string>>();
    long wrong = 0;
    // Agreement between modes would not reveal an error they share, so each element is checked
    // against std::min: "a" stays, while "bb" gives "b".
    for (long i = 0; i < m.size(); ++i) wrong += m[i] != std::min(words[i], std::string("b"));
    EXPECT_EQ(wrong, 0);
}

// ICU appends to the target string, so it must start out empty.
std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Makes a 1-by-n duration whose stored numbers are milliseconds, written directly so that NaN can
// be placed too. The type code given to za_obj must match the class of the object it wraps.
value durations(std::vector<double> ms, const char* format) {
    auto* d = new zelv::duration(std::vector<long>{1, static_cast<long>(ms.size())});
    d->set_format(format);
    for (std::size_t i = 0; i < ms.size(); ++i) d->data()[static_cast<long>(i)] = ms[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
}

TEST(MinMaxTwoInput, DurationsKeepTheFirstFormat) {
    constexpr double day = 86400000.0;
    // The pairs are 1 and 2 days, 3 days and 1 day, and NaN with 1 day. Without includenan the NaN
    // gives way, leaving 2, 3 and 1 days.
    const auto r = minmax("max", durations({day, 3 * day, nan}, "hh:mm:ss"), durations({2 * day, day, day}, "d"));
    ASSERT_EQ(r->type(), zelv::ZA_DURATION);
    const auto& d = r->payload<zelv::duration>();
    EXPECT_EQ(d.get_format(), "hh:mm:ss");
    // The stored numbers are put in a double matrix so that text prints milliseconds and does not
    // depend on the display format.
    EXPECT_EQ(text(za_obj(zelv::ZA_DOUBLE, new matrix<double>(d.data()))), num(2 * day) + " " + num(3 * day) + " " + num(day));
    // A double counts days and takes the duration's format.
    const auto s = minmax("min", scalar(2.0), durations({day, 3 * day}, "d"));
    ASSERT_EQ(s->type(), zelv::ZA_DURATION);
    EXPECT_EQ(s->payload<zelv::duration>().get_format(), "d");
    // The scalar 2.0 becomes 172800000 ms and is expanded over both elements: the smaller of 2 and
    // 1 days is 1, and of 2 and 3 days is 2.
    EXPECT_EQ(text(za_obj(zelv::ZA_DOUBLE, new matrix<double>(s->payload<zelv::duration>().data()))),
              num(day) + " " + num(2 * day));
}

// The numbers are absolute milliseconds; zone and format are set beside them and do not shift
// them.
value instants(std::vector<double> ms, const char* zone, const char* format) {
    auto* d = new zelv::datetime(std::vector<long>{1, static_cast<long>(ms.size())});
    d->set_timezone(zone);
    d->set_format(format);
    for (std::size_t i = 0; i < ms.size(); ++i) d->data()[static_cast<long>(i)] = ms[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, d));
}

TEST(MinMaxTwoInput, DatetimesKeepTheFirstZoneAndFormat) {
    // The second element of the result, 3000, comes from the UTC operand, yet the whole array must
    // still carry the zone and format of the first operand.
    const auto r = minmax("min", instants({1000, 5000}, "Asia/Tokyo", "yyyy-MM-dd"),
                          instants({2000, 3000}, "UTC", "HH:mm"));
    ASSERT_EQ(r->type(), zelv::ZA_DATETIME);
    const auto& d = r->payload<zelv::datetime>();
    icu::UnicodeString zone;
    EXPECT_EQ(utf8(display_zone(d).getID(zone)), "Asia/Tokyo");
    EXPECT_EQ(utf8(display_pattern(d)), "yyyy-MM-dd");
    EXPECT_EQ(d.data()(0), 1000);
    EXPECT_EQ(d.data()(1), 3000);
    // A text is read as a date in the datetime's zone.
    const auto t = minmax("max", chars("2001-02-03"), instants({0}, "UTC", "yyyy-MM-dd"));
    ASSERT_EQ(t->type(), zelv::ZA_DATETIME);
    // Midnight UTC on that date is 11356 days after 1970-01-01, times 86400000 ms. Reading the
    // text in another zone would shift the number by that zone's offset.
    EXPECT_EQ(t->payload<zelv::datetime>().data()(0), 981158400000.0);
}

// The position in this list gives the code, counted from 1: small is 1, medium 2, large 3. Code 0
// means undefined.
const std::vector<std::string> sizes{"small", "medium", "large"};

// Writes the codes straight into the array, column by column, which allows undefined elements. The
// number of codes must be a multiple of rows, because the column count comes from an integer
// division.
value cats(const std::vector<std::string>& names, std::vector<long> rows_codes, bool ordinal, long rows = 1) {
    const long cols = static_cast<long>(rows_codes.size()) / rows;
    auto* c = new zelv::categorical(rows, cols, false, &names, ordinal ? zelv::categorical::ORDINAL : 0);
    for (std::size_t i = 0; i < rows_codes.size(); ++i) c->codes_[static_cast<long>(i)] = rows_codes[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CATEGORICAL, c));
}

// Lists the codes in storage order without the shape, so a test that cares about dimensions has to
// check them separately.
std::string codes_of(const za_obj& v) {
    const auto& c = v.payload<zelv::categorical>();
    std::string s;
    for (long i = 0; i < c.codes_.size(); ++i) s += (i ? " " : "") + std::to_string(c.codes_(i));
    return s;
}

TEST(MinMaxTwoInput, OrdinalCategoricalsByCategoryOrder) {
    // small, large, undefined against medium, medium, large
    const auto r = minmax("max", cats(sizes, {1, 3, 0}, true), cats(sizes, {2, 2, 3}, true));
    ASSERT_EQ(r->type(), zelv::ZA_CATEGORICAL);
    // Pair by pair, max of 1 and 2 is 2, of 3 and 2 is 3, and the undefined 0 loses to 3.
    EXPECT_EQ(codes_of(*r), "2 3 3");
    const auto& c = r->payload<zelv::categorical>();
    EXPECT_TRUE(c.is_ordinal_);
    // The operands were built with the ordinal flag alone, but the result must be marked protected
    // as well.
    EXPECT_TRUE(c.is_protected_);
    EXPECT_EQ(c.category_names_, r->payload<zelv::categorical>().category_names_);
    // For min the undefined element wins: the codes 0 and 3 give 0, as if undefined stood below
    // the first category.
    EXPECT_EQ(codes_of(*minmax("min", cats(sizes, {1, 3, 0}, true), cats(sizes, {2, 2, 3}, true))), "1 2 0");
    // Texts name categories of the categorical partner; a char array holds one text per row.
    EXPECT_EQ(codes_of(*minmax("max", chars("medium"), cats(sizes, {1, 3}, true))), "2 3");
    // Both words have five letters, so the rows need no padding. The fill is column by column: the
    // l of "large" goes to index 1, right after the s of "small".
    zelv::matrix<char> two_rows({2, 5});
    const char* rows[] = {"small", "large"};
    for (long r2 = 0; r2 < 2; ++r2)
        for (long k = 0; k < 5; ++k) two_rows[r2 + 2 * k] = rows[r2][k];
    // Each row counts as one element, so two rows of five chars against a scalar give a 2x1
    // result. Against large (3), small gives 1 and large stays 3.
    const auto t = minmax("min", from_matrix(two_rows), cats(sizes, {3}, true));
    EXPECT_EQ(dims_text(*t), "2x1");
    EXPECT_EQ(codes_of(*t), "1 3");
}

TEST(MinMaxTwoInput, CategoricalRefusals) {
    // The same names in another order: for ordinal arrays the order is part of the category set,
    // so this must be refused although no name differs.
    const std::vector<std::string> shuffled{"medium", "small", "large"};
    EXPECT_EQ(failure("max", {cats(sizes, {1}, false), cats(sizes, {1}, true)}), "不允许对非有序的分类数组进行关系比较。");
    EXPECT_EQ(failure("min", {cats(sizes, {1}, true), cats(shuffled, {1}, true)}),
              "有序数组必须具有相同的类别，其顺序也需相同。");
    // The text names no existing category, and an ordinal array does not gain new ones implicitly.
    EXPECT_EQ(failure("max", {cats(sizes, {1}, true), str("huge")}),
              "一个或多个数组为分类数组且是有序或受到保护的，这些数组并不都具有相同的类别集。使用 ADDCATS 添加新类别。");
    // Here the text does name a category; the refusal comes only from the partner not being
    // ordinal. The messages are compared in full, including the final full stop.
    EXPECT_EQ(failure("max", {str("small"), cats(sizes, {1}, false)}), "不允许对非有序的分类数组进行关系比较。");
}

TEST(MinMaxTwoInput, OutputSlotThatIsAnOperand) {
    // The builtin may be handed its own operand as the output slot.
    auto a = std::make_shared<za_obj>(*mat<double>(1, 3, {1, 5, 2}));
    std::vector<value> in{a, scalar(3.0)};
    std::vector<std::shared_ptr<za_obj>> out{a};
    // The builtin is looked up and called directly, since minmax offers no way to pass an output
    // slot.
    zelv::lookup_builtin_function("max")(in, out);
    // Reading through out[0] works whether the builtin overwrote the object or replaced the
    // pointer. The values 1, 5, 2 against 3 must give 3, 5, 3, so no operand element may be
    // overwritten before it is read.
    EXPECT_EQ(text(*out[0]), "3 5 3");
}

}  // namespace
}  // namespace arith_test
