// Timetables: row-time modes, formats, zones and row-time texts.

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>

using namespace zelv;

namespace {

std::string utf8(icu::UnicodeString const& s)
{
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string zone_id(tabular<0> const& t)
{
    icu::UnicodeString id;
    display_zone(t).getID(id);
    return utf8(id);
}

double const day_ms = 86400000.0;
double const inf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(Timetable, NewTimetableDefaults)
{
    tabular<0> t(2, 1, true);
    EXPECT_TRUE(t.is_row_names_datetime());
    EXPECT_FALSE(t.is_row_names_duration());
    EXPECT_EQ(utf8(display_pattern(t)), "");
    EXPECT_EQ(zone_id(t), "Etc/Unknown");
    EXPECT_EQ(t.dim_names(), (std::vector<std::string>{"Time", "Variables"}));
    ASSERT_EQ(t.row_names().size(), 2u);
    EXPECT_TRUE(std::isnan(t.row_names()[0]));
    EXPECT_TRUE(tabular<0>().row_names().empty());
}

TEST(Timetable, ModeSwitches)
{
    tabular<0> t(2, 1, true);
    t.set_row_names_by_duration({1, 2, 3});
    EXPECT_TRUE(t.is_row_names_datetime());
    EXPECT_TRUE(std::isnan(t.row_names()[0]));

    ASSERT_TRUE(t.set_timezone("Asia/Shanghai"));
    t.set_row_names_by_duration({1000, 2000});
    EXPECT_TRUE(t.is_row_names_duration());
    EXPECT_EQ(utf8(display_pattern(t)), "hh:mm:ss");
    EXPECT_EQ(t.row_names(), (std::vector<double>{1000, 2000}));
    EXPECT_THROW(display_zone(t), std::runtime_error);
    EXPECT_THROW(t.set_timezone("UTC"), std::runtime_error);
    EXPECT_THROW(t.set_timezone(), std::runtime_error);

    t.set_row_names_by_datetime({0, 1});
    EXPECT_TRUE(t.is_row_names_datetime());
    EXPECT_EQ(utf8(display_pattern(t)), "");
    EXPECT_EQ(zone_id(t), "Etc/Unknown");
}

TEST(Timetable, DurationFormats)
{
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {{"hh:mm", true},        {"mm:ss", true},  {"dd:hh:mm:ss.SSS", true},
                          {"mm:ss.", true},       {"y", true},      {"hh:mm:ss", true},
                          {"h:mm", false},        {"ss", false},    {"", false},
                          {"mm:ss.SSSSSSSSSS", false}, {"x", false}, {"dd:mm:ss", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tabular<0> t(1, 0, true);
        t.set_row_names_by_duration({0});
        EXPECT_EQ(t.set_format(c.text), c.taken);
        EXPECT_EQ(utf8(display_pattern(t)), c.taken ? c.text : "hh:mm:ss");
        EXPECT_TRUE(t.is_row_names_duration());
    }
}

TEST(Timetable, DatetimeFormats)
{
    tabular<0> t(1, 0, true);
    EXPECT_TRUE(t.set_format("yyyy-MM-dd"));
    EXPECT_EQ(utf8(display_pattern(t)), "yyyy-MM-dd");
    EXPECT_FALSE(t.set_format("yyyy j"));  // j is no pattern letter
    EXPECT_EQ(utf8(display_pattern(t)), "yyyy-MM-dd");
}

TEST(Timetable, DurationRowTimeTexts)
{
    int const saved = global::fmt_fl.mode;
    global::fmt_fl.mode = fmt_short;
    struct Case {
        const char* format;
        double ms;
        const char* text;
    };
    const Case cases[] = {
        {"d", day_ms, "1 day"},          {"d", 2 * day_ms, "2 days"},        {"d", 1.5 * day_ms, "1.5 days"},
        {"h", 2 * 3600000.0, "2 hr"},    {"y", std::nan(""), "NaN yrs"},     {"s", inf, "Inf sec"},
        {"m", -inf, "-Inf min"},         {"s", 1500, "1.5 sec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tabular<0> t(1, 0, true);
        t.set_row_names_by_duration({c.ms});
        ASSERT_TRUE(t.set_format(c.format));
        EXPECT_EQ(t.display_string(0), c.text);
    }
    tabular<0> hms(1, 0, true);
    hms.set_row_names_by_duration({3723000});
    EXPECT_EQ(hms.display_string(0), duration::ms_to_hms_str(3723000, "hh:mm:ss"));
    EXPECT_EQ(hms.display_string(-1), "");
    EXPECT_EQ(hms.display_string(1), "");
    hms.set_row_names_by_duration({std::nan("")});
    EXPECT_EQ(hms.display_string(0), "NaN");
    global::fmt_fl.mode = saved;
}

TEST(Timetable, DatetimeRowTimeTexts)
{
    tabular<0> t(4, 0, true);
    t.set_row_names_by_datetime({std::nan(""), -inf, inf, 0});
    EXPECT_EQ(t.display_string(0), "NaT");
    EXPECT_EQ(t.display_string(1), "-Inf");
    EXPECT_EQ(t.display_string(2), "Inf");
    ASSERT_TRUE(t.set_format("yyyy-MM-dd HH:mm"));
    EXPECT_EQ(t.display_string(3), "1970-01-01 00:00");
    ASSERT_TRUE(t.set_timezone("Asia/Shanghai"));
    EXPECT_EQ(t.display_string(3), "1970-01-01 08:00");
    t.rename_row(3, 86400000.0);
    t.rename_row(9, 0);
    EXPECT_EQ(t.display_string(3), "1970-01-02 08:00");
}

TEST(Timetable, EmptyFormatIgnoresOtherTimetablesPatterns)
{
    tabular<0> plain(1, 0, true);
    plain.set_row_names_by_datetime({0});
    std::string const before = plain.display_string(0);
    tabular<0> own(1, 0, true);
    own.set_row_names_by_datetime({0});
    ASSERT_TRUE(own.set_format("'year' yyyy"));
    EXPECT_EQ(own.display_string(0), "year 1970");
    EXPECT_EQ(plain.display_string(0), before);
}

TEST(Timetable, ResizeAndCopy)
{
    tabular<0> t(2, 1, true);
    t.set_row_names_by_duration({1, 2});
    ASSERT_TRUE(t.set_format("s"));
    t.resize_rows(4);
    ASSERT_EQ(t.row_names().size(), 4u);
    EXPECT_EQ(t.row_names()[1], 2.0);
    EXPECT_TRUE(std::isnan(t.row_names()[3]));
    EXPECT_EQ(t.column(0)->payload<matrix<double>>().rows(), 4);

    tabular<0> c(t);
    EXPECT_TRUE(c.is_row_names_duration());
    EXPECT_EQ(utf8(display_pattern(c)), "s");
    EXPECT_EQ(c.column(0)->payload_ptr(), t.column(0)->payload_ptr());

    tabular<0> d(2, 0, true);
    ASSERT_TRUE(d.set_timezone("Europe/Berlin"));
    tabular<0> e(d);
    ASSERT_TRUE(d.set_timezone("UTC"));
    EXPECT_EQ(zone_id(e), "Europe/Berlin");
}
