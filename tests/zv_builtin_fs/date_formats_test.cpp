// Date formats of workbook cells and the text of serial day numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "spreadsheet/date_formats.hpp"

namespace {

TEST(SerialDates, TextOfSerialDayNumbers) {
    const std::pair<double, const char*> cases[] = {
        {0, "1899-12-31"},          {1, "1900-01-01"},          {59, "1900-02-28"},
        {60, "1900-02-28"},         {61, "1900-03-01"},         {43831, "2020-01-01"},
        {43831.5, "2020-01-01 12:00:00"}, {-1, "1899-12-30"},   {-0.25, "1899-12-30 18:00:00"},
        {45000.999999999, "2023-03-16 00:00:00"},
    };
    for (auto [serial, text] : cases) EXPECT_EQ(zelv::serial_date_to_text("uuuu-MM-dd", serial), text) << serial;
}

TEST(SerialDates, FormatIdsAndCodes) {
    for (std::uint16_t id : {14, 18, 22}) EXPECT_TRUE(zelv::is_xls_builtin_date_format(id)) << id;
    for (std::uint16_t id : {13, 23}) EXPECT_FALSE(zelv::is_xls_builtin_date_format(id)) << id;
    for (std::uint32_t id : {14u, 46u, 58u}) EXPECT_TRUE(zelv::is_xlsx_builtin_date_format(id)) << id;
    // The two id checks are not interchangeable: 18 is a date for xls and not for xlsx.
    for (std::uint32_t id : {18u, 19u, 20u, 45u, 47u, 59u, 164u}) EXPECT_FALSE(zelv::is_xlsx_builtin_date_format(id)) << id;
    const std::pair<const char*, bool> codes[] = {
        {"YYYY/MM/DD", true}, {"#,##0.00", false}, {"[h]:mm", true}, {"d/m", true}, {"General", false}};
    for (auto [code, date] : codes) EXPECT_EQ(zelv::looks_like_date_format(code), date) << code;
    const auto map = zelv::collect_date_number_formats(
        {{164, "[$-409]h:mm AM/PM"}, {165, "0.00\"kg\""}, {166, "0.0\"units\""}, {167, "YYYY-MM-DD"}, {168, "[Red]0.00"}});
    EXPECT_EQ(map, (std::unordered_map<std::uint32_t, bool>{{164, true}, {165, false}, {166, true}, {167, false}, {168, false}}));
    // No formats give an empty map, not an error.
    EXPECT_TRUE(zelv::collect_date_number_formats({}).empty());
}

}  // namespace
