// The legacy workbook adapter: serial day numbers recovered from the date texts of date cells.
#include <gtest/gtest.h>

#include <cmath>

#include <zelvara/zv_workbook/xls.hpp>
#include <zelvara/zv_workbook/xlsx.hpp>

namespace {

using namespace zelv::workbook;

// The 1900 system counts a 29 February 1900 that never existed as day 60, hence 59 for 28 February
// and 61 for 1 March. Times are fractions of a day: 18:00 is 18 / 24 = 0.75.
TEST(XlsAdapter, DateTextsGiveSerialsOfThe1900System) {
    const std::pair<const char*, double> cases[] = {
        {"1900-01-01", 1},        {"1900-02-28", 59},          {"1900-03-01", 61},
        {"2020-01-01", 43831},    {"2020-01-01 12:00:00", 43831.5}, {"18:00:00", 0.75},
        {"1899-12-31", 0},        {"2023-03-16 00:00:00", 45001},
    };
    for (auto [text, serial] : cases) EXPECT_DOUBLE_EQ(xls_date_text_serial(text), serial) << text;
    for (const char* bad : {"", "2020-13-01", "2020-01-00", "noon", "2020-01-01 noon"})
        EXPECT_TRUE(std::isnan(xls_date_text_serial(bad))) << bad;
}

TEST(XlsAdapter, MissingOrForeignFilesFailToOpen) {
    EXPECT_THROW(XlsWorkbook::open("/nonexistent/zv_missing.xls"), XLOpenError);
    // This file exists and can be read but is plain text, so opening has to fail on the contents.
    EXPECT_THROW(XlsWorkbook::open("/proc/self/status"), XLOpenError);
}

}  // namespace
