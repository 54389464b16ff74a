// string and char of datetime, duration and calendarDuration arrays (formats, locales, zones,
// the proleptic calendar), and number texts under a process locale with a decimal comma.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <complex>
#include <limits>
#include <cstdlib>
#include <string>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../../support/described_values.hpp"
#include "../../support/temp_folder.hpp"

namespace {

using namespace builtin_calls;

// Checks the text that string, char, str2double and double give for dates, durations and numbers.
// Builders wrap raw millisecond values in typed arrays, call runs the named builtin, and show
// flattens the result to one line that includes type and shape, so a single comparison covers all
// three. Most tests run tables of Case entries. Two pieces of process-wide state are changed for a
// while and then put back: the core query function, used to collect warnings, and the C locale.
constexpr double ms_per_day = 86400000.0;

// Builds a 1xN row, which is why the expected texts of these values start with 1xN for string.
value dates(std::vector<double> instants, const char* zone) {
    auto* d = new zelv::datetime(1, static_cast<long>(instants.size()));
    for (std::size_t i = 0; i < instants.size(); ++i) d->data()[static_cast<long>(i)] = instants[i];
    d->set_timezone(zone);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, d));
}

// Instants fill the array in linear, column-major order, and dims must hold as many elements as
// there are instants. The zone is fixed to UTC so the texts do not depend on the machine.
value dates_of(std::vector<long> dims, std::vector<double> instants) {
    auto* d = new zelv::datetime(dims);
    for (std::size_t i = 0; i < instants.size(); ++i) d->data()[static_cast<long>(i)] = instants[i];
    d->set_timezone("UTC");
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, d));
}

// Builds an Nx1 column, unlike the date rows, so string results come out as Nx1.
value durations(std::vector<double> ms) {
    auto* d = new zelv::duration(static_cast<long>(ms.size()), 1);
    for (std::size_t i = 0; i < ms.size(); ++i) d->data()[static_cast<long>(i)] = ms[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
}

value calendar_durations(std::vector<za_calendar_duration_elem> e) {
    auto* d = new zelv::calendar_duration(std::vector<long>{1, static_cast<long>(e.size())});
    for (std::size_t i = 0; i < e.size(); ++i) d->data()[static_cast<long>(i)] = e[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CALENDAR_DURATION, d));
}

// Strings listed in column-major order; char arrays row by row, rows joined by "|".
std::string show(const za_obj& v) {
    if (v.type() == zelv::ZA_STRING) {
        const auto& m = v.payload<zelv::matrix<std::string>>();
        std::string s = "string " + dims_text(m.dim_vec()) + " [";
        for (long k = 0; k < m.size(); ++k) s += (k ? " " : "") + m[k];
        return s + "]";
    }
    if (v.type() == zelv::ZA_CHAR) {
        const auto& m = v.payload<zelv::matrix<char>>();
        std::string s = "char " + dims_text(m.dim_vec()) + " [";
        for (long r = 0; r < m.rows(); ++r) {
            if (r) s += "|";
            // Dividing by the row count folds higher dimensions into columns. With zero rows the
            // outer loop does not run, so the division is not reached.
            for (long c = 0; c < m.size() / m.rows(); ++c) s += m[r + c * m.rows()];
        }
        return s + "]";
    }
    // Numbers through to_chars, so that the process locale does not change the description.
    const auto number = [](double x) {
        char buf[40];
        // to_chars writes no terminating zero, so the end of the text comes from the returned
        // pointer. The shortest form of a double fits well within 40 characters.
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
    };
    // Only the first element of a numeric result is shown, so these cases must yield scalars.
    if (v.type() == zelv::ZA_DOUBLE) return "double " + number(v.payload<zelv::matrix<double>>()[0]);
    if (v.type() == zelv::ZA_COMPLEX_DOUBLE) {
        const auto z = v.payload<zelv::matrix<std::complex<double>>>()[0];
        return "complex " + number(z.real()) + " " + number(z.imag());
    }
    return describe(v);
}

std::string warnings;
// Collects the text of each write_io_flush query in warnings and answers null to every key. It
// appends, so a test has to clear warnings first.
void* capture(std::string const& key, void* arg) {
    if (key == "write_io_flush") warnings += *static_cast<zelv::stream_write_record*>(arg)->text;
    return nullptr;
}

// 2024-02-29 12:34:56.789 UTC, NaT, and noon of 1000-01-01 UTC (a Julian calendar would call it
// 0999-12-26).
const double leap_day = 19782 * ms_per_day + 45296789.0;
// Counted back from 1970: 970 years of 365 days plus 235 leap days make 354285 days, then 12 hours
// forward to noon.
const double year_1000 = -354285 * ms_per_day + 43200000.0;
const double nat = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* name;
    std::vector<value> in;
    const char* expected;
};

TEST(DateTexts, FormatsZonesAndTheProlepticCalendar) {
    const value utc = dates({leap_day, nat, year_1000}, "UTC");
    // The same instant as above, eight hours ahead of UTC, so 12:34 reads as 20:34.
    const value shanghai = dates({leap_day}, "Asia/Shanghai");
    // The values are 1 h 30 min 5.123 s, minus 1 day 1 h 1 min 1 s, and a missing one.
    const value e = durations({5405123.0, -90061000.0, nat});
    // The leading unit of a clock format takes up all larger ones: -90061 s is -25:01:01 in
    // hh:mm:ss and -1501:01 in mm:ss, while dd splits off the day. A lone h or d in string gives a
    // decimal number with its unit, such as 5405.123/3600 = 1.501 hr, but char with h gives whole
    // hours. Char rows are padded with blanks to the widest text.
    const Case cases[] = {
        {"string", {utc, chars("yyyy-MM-dd HH:mm:ss.SSS")},
         "string 1x3 [2024-02-29 12:34:56.789 NaT 1000-01-01 12:00:00.000]"},
        {"string", {shanghai, str("yyyy-MM-dd HH:mm")}, "string 1x1 [2024-02-29 20:34]"},
        {"string", {utc, str("MMMM"), chars("de_DE")}, "string 1x3 [Februar NaT Januar]"},
        {"char", {utc, chars("yyyy")}, "char 3x4 [2024|NaT |1000]"},
        {"string", {e, chars("hh:mm:ss")}, "string 3x1 [01:30:05 -25:01:01 NaN]"},
        {"string", {e, chars("hh:mm:ss.SSS")}, "string 3x1 [01:30:05.123 -25:01:01.000 NaN]"},
        {"string", {e, chars("mm:ss")}, "string 3x1 [90:05 -1501:01 NaN]"},
        {"string", {e, chars("dd:hh:mm:ss")}, "string 3x1 [00:01:30:05 -01:01:01:01 NaN]"},
        {"string", {e, chars("h")}, "string 3x1 [1.501 hr -25.02 hr NaN hr]"},
        {"string", {e, chars("d")}, "string 3x1 [0.06256 days -1.042 days NaN days]"},
        {"char", {durations({60000.0}), chars("hh:mm")}, "char 1x5 [00:01]"},
        {"char", {e, chars("h")}, "char 3x3 [01 |-25|NaN]"},
        {"string", {calendar_durations({{1, 2, 3, 0, 0, 0}, {}})}, "string 1x2 [1y 2mo 3d 0d]"},
    };
    // Names repeat within the table, so the message carries the expected text to tell the cases
    // apart.
    for (const Case& c : cases) EXPECT_EQ(show(*call(c.name, c.in)), c.expected) << c.name << " " << c.expected;
    // A 0x0 double stands for no format given, which leaves the locale argument usable.
    EXPECT_EQ(show(*call("string", {utc, empty_double(0, 0), chars("en_US")})), show(*call("string", {utc})));
}

TEST(DateTexts, ShapesOfTheResults) {
    const double day = ms_per_day;
    // Column-major filling puts the missing date, the fourth value, at row 2, column 2.
    const value grid = dates_of({2, 3}, {0, day, 2 * day, nat, 4 * day, 5 * day});
    // string keeps the 2x3 shape, while char makes one row for each element in linear order, three
    // wide because of NaT. Empty input keeps its 0x3 shape as string but becomes 0x0 as char.
    const Case cases[] = {
        {"char", {grid, chars("d")}, "char 6x3 [1  |2  |3  |NaT|5  |6  ]"},
        {"string", {grid, chars("d")}, "string 2x3 [1 2 3 NaT 5 6]"},
        {"char", {dates_of({1, 1}, {nat})}, "char 1x3 [NaT]"},
        {"char", {dates_of({0, 3}, {}), chars("d")}, "char 0x0 []"},
        {"string", {dates_of({0, 3}, {}), chars("d")}, "string 0x3 []"},
    };
    for (const Case& c : cases) EXPECT_EQ(show(*call(c.name, c.in)), c.expected) << c.name << " " << c.expected;
}

TEST(DateTexts, FormatAndLocaleArguments) {
    const value d = dates({leap_day}, "UTC");
    const std::string own = show(*call("string", {d}));
    // Empty text, as char or string, selects the array's own format.
    EXPECT_EQ(show(*call("string", {d, chars("")})), own);
    EXPECT_EQ(show(*call("string", {d, str("")})), own);
    const char* skip = "若想跳过转换格式设置，或以输入数组的格式作为转换格式，请输入 []。";
    // Only a 0x0 double skips the format: 1x0 and 0x3 are refused just like a number.
    EXPECT_EQ(failure("string", {d, empty_double(1, 0)}), skip);
    EXPECT_EQ(failure("string", {d, num(5)}), skip);
    EXPECT_EQ(failure("char", {d, empty_double(0, 3)}), skip);
    EXPECT_EQ(failure("string", {d, chars("yyyy"), num(5)}), "必须将区域设置指定为非空字符串或字符向量。");
    EXPECT_EQ(failure("char", {d, chars("yyyy"), chars("en_US"), chars("x")}), "输入参数过多。");
    EXPECT_EQ(failure("string", {d, chars("yyyy"), chars("en_US"), chars("x")}), "输入参数过多。");

    warnings.clear();
    // Both results are stored as text while the hook is in place, and the hook is removed before
    // the checks, so a failing check cannot leave it installed.
    zelv::global::set_core_query_function(capture, nullptr);
    const auto r = show(*call("string", {durations({60000.0}), chars("hh:mm"), chars("en_US")}));
    const auto dated = show(*call("string", {d, chars("yyyy"), chars("en_US")}));
    zelv::global::set_core_query_function(nullptr, nullptr);
    EXPECT_EQ(r, "string 1x1 [00:01]");
    EXPECT_EQ(dated, "string 1x1 [2024]");
    // One warning for two calls: the locale is ignored for the duration and used without complaint
    // for the date.
    EXPECT_EQ(warnings, "警告: 仅当 A 为 datetime 数组时输入参数 dateLocale 有效，否则忽略该输入。\n");
}

// A process locale whose decimal point is a comma, built from the system's locale sources.
class DecimalCommaLocale : public ::testing::Test {
protected:
    // Compiles the locale into the temporary folder. LOCPATH has to be set before setlocale, which
    // looks there for the compiled files. Systems without localedef or the de_DE sources skip the
    // test.
    void SetUp() override {
        const std::string dir = folder_.path().string();
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 > /dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE";
        setenv("LOCPATH", dir.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }
    // Runs after a skip as well, and puts back the C locale so later tests in this process see a
    // decimal point.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    // A member, so the compiled locale stays on disk until TearDown has finished.
    zvtest::temp_folder folder_;
};

TEST_F(DecimalCommaLocale, NumberTextsKeepThePoint) {
    // The comma is no decimal sign even in this locale, so 2,5 is not a number. An exponent beyond
    // the double range gives infinity, and hexadecimal 0x1.8p1 is 1.5*2 = 3.
    const Case cases[] = {
        {"string", {num(2.5)}, "string 1x1 [2.5]"},
        {"string", {scalar(std::complex<double>(1.5, -0.25))}, "string 1x1 [1.5-0.25i]"},
        {"str2double", {chars("2.5")}, "double 2.5"},
        {"str2double", {chars("2,5")}, "double nan"},
        {"str2double", {chars("-1.5e400")}, "double -inf"},
        {"str2double", {chars("0x1.8p1")}, "double 3"},
        {"double", {str("0.5+1.5i")}, "complex 0.5 1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(show(*call(c.name, c.in)), c.expected) << c.name << " " << c.expected;
}

}  // namespace
