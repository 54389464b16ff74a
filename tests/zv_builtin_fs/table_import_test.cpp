// Cell kinds, line splitting and the table a delimited text gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "tableio/tableio_builtins.hpp"

namespace {

using zelv::CellType;

TEST(TableImport, CellKinds) {
    // Near misses mark the borders between kinds: "3i" is complex but a bare "i" is text,
    // "1:60:00" fails because minutes stop at 59, and "1e999" overflows a double and stays text
    // although "Inf" is a number.
    const struct {
        const char* text;
        CellType kind;
    } cases[] = {
        {"", CellType::Empty},          {"12", CellType::Number},        {"12abc", CellType::Text},
        {"0x1A", CellType::Number},     {"Inf", CellType::Number},       {"NaN", CellType::Text},
        {"1e999", CellType::Text},      {"1+2i", CellType::Complex},     {"3i", CellType::Complex},
        {"2-i", CellType::Complex},     {"1 + 2i", CellType::Text},      {"i", CellType::Text},
        {"01:02:03.5", CellType::Duration}, {"-1:30:00", CellType::Duration}, {"1:60:00", CellType::Text},
        {"12:30", CellType::Text},      {"2024-01-02", CellType::Datetime}, {"2024-13-02", CellType::Text},
        {"1,234", CellType::Text},
    };
    zelv::CellClassifier cls;
    for (const auto& c : cases) EXPECT_EQ(cls.classify(c.text, 0), c.kind) << c.text;
    EXPECT_DOUBLE_EQ(zelv::parse_number_text("0x1A"), 26.0);
    // Durations are in milliseconds: 3600000 for the hour, 120000 for two minutes and 3500 for 3.5
    // seconds.
    EXPECT_DOUBLE_EQ(zelv::parse_duration_text("01:02:03.5"), 3723500.0);
    const auto z = zelv::parse_complex_cell("1+-2i");
    EXPECT_EQ(z.first, 1.0);
    EXPECT_EQ(z.second, -2.0);
}

// The quick reading of ISO texts gives what the patterns give, invalid dates included.
TEST(TableImport, IsoDatesAsThePatternsReadThem) {
    // 2024 has a 29 February and 2023 does not; 1900 is no leap year either, being divisible by
    // 100 but not by 400. 1969-12-31 lies just before the Unix epoch.
    const struct {
        const char* text;
        const char* pattern;
    } cases[] = {
        {"2024-02-29", "uuuu-MM-dd"},          {"2023-02-29", "uuuu-MM-dd"},
        {"1900-03-01", "uuuu-MM-dd"},          {"0001-01-01", "uuuu-MM-dd"},
        {"1969-12-31", "uuuu-MM-dd"},          {"2024-13-01", "uuuu-MM-dd"},
        {"2024-04-31", "uuuu-MM-dd"},          {"2024-03-04 10:20:30", "uuuu-MM-dd HH:mm:ss"},
        {"2024-03-04 23:59:59", "uuuu-MM-dd HH:mm:ss"}, {"2024-03-04 10:60:00", "uuuu-MM-dd HH:mm:ss"},
    };
    // One reader serves all cases, valid and invalid mixed, while the hint starts again at -1 for
    // each.
    zelv::DateTextReader reader;
    for (const auto& c : cases) {
        icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(c.pattern);
        const double want =
            zelv::internal::parse_str_to_date(c.text, icu::TimeZone::getUnknown(), pattern, icu::Locale::getDefault());
        int hint = -1;
        const double got = reader.parse(c.text, hint);
        // NaN marks a text that is no valid date. It never equals itself, so EXPECT_EQ would fail
        // even where both readings reject the text.
        if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << c.text;
        else EXPECT_EQ(got, want) << c.text;
    }
}

TEST(TableImport, SplitsLines) {
    // Inside quotes a comma is plain text and a doubled quote stands for one; a quote left open
    // runs to the end of the line. Blanks around a cell and the trailing \r are dropped, and "::"
    // splits only as a whole, which leaves "b:c" together.
    const struct {
        const char* line;
        std::vector<std::string> delims;
        std::vector<std::string> cells;
    } cases[] = {
        {"1,,3", {","}, {"1", "", "3"}},
        {"\"a,\"\"b\"\"\",x", {","}, {"a,\"b\"", "x"}},
        {" p ; q,r\r", {";", ","}, {"p", "q", "r"}},
        {"a::b:c", {"::"}, {"a", "b:c"}},
        {"\"open,end", {","}, {"open,end"}},
    };
    // The vector is reused, so each split has to replace the old cells: the second line must leave
    // 2, not 3 + 2.
    std::vector<std::string> cells;
    for (const auto& c : cases) {
        zelv::split_line_cells(c.line, c.delims, cells);
        EXPECT_EQ(cells, c.cells) << c.line;
    }
}

TEST(TableImport, RowNamesAndFirstDimensionName) {
    // mkdtemp writes the generated name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/zv_table_importXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string file = std::string(dir) + "/r.csv";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << "id,x,y\nr1,1,2\nr2,3,4\n";
    zelv::TextReadTableNameValue opt;
    opt.read_row_names = true;
    opt.delimiters = {","};
    const auto value = zelv::readtable_text_impl(file, opt);
    const auto& t = value->payload<zelv::table>();
    // Read from opt after the call; the test itself sets only the row names and the delimiter.
    EXPECT_EQ(opt.read_variable_names, 1);
    EXPECT_EQ(t.col_names(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(t.row_names(), (std::vector<std::string>{"r1", "r2"}));
    // The first column supplies the row names, so its header "id" names the first dimension and is
    // not among the variables.
    EXPECT_EQ(t.dim_names().at(0), "id");
    // rmdir removes only an empty directory, so the file goes first.
    std::remove(file.c_str());
    rmdir(dir);
}

}  // namespace
