/*
 * Exercises datetime values from text input to display: arrays of texts are parsed into instants,
 * and datetimes are converted to day numbers, moved to another zone or built from other types.
 * Instants are stored as UTC milliseconds with the zone and display pattern beside them, so a zone
 * change leaves the numbers alone. The fixture pins LC_ALL, because the default display pattern
 * depends on the system date format. Missing or unreadable elements appear as NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include <unicode/timezone.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_core/datetime.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using namespace testing_values;

namespace {

// Builds a 1 by n string array.
value strings(std::vector<std::string> t) {
    return std::make_shared<za_obj>(t, 1, static_cast<long>(t.size()));
}

std::string format_of(const za_obj& v) {
    std::string s;
    display_pattern(v.payload<datetime>()).toUTF8String(s);
    return s;
}

// Copies the numbers out, so they stay valid when the next call replaces the value.
std::vector<double> instants(const za_obj& v) {
    const auto& m = v.payload<datetime>().data();
    return std::vector<double>(m.data(), m.data() + m.size());
}

}  // namespace

// Locale and zone are given, and the system date format is pinned to the C locale's.
class DatetimeTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The comma joins both assignments under the if. The text is copied before setenv can
        // invalidate it.
        if (const char* v = std::getenv("LC_ALL")) saved_ = v, had_ = true;
        setenv("LC_ALL", "C", 1);
    }
    // had_ separates a variable that was unset from one that was set to an empty text, so the
    // environment is restored exactly.
    void TearDown() override {
        if (had_)
            setenv("LC_ALL", saved_.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::string saved_;
    bool had_ = false;
    // The date pattern that follows from the pinned C locale; a time part is appended to it where
    // the texts have one.
    const std::string base = "dd-MMM-uuuu";
};

TEST_F(DatetimeTexts, FirstMatchingCandidateIsFixed) {
    std::shared_ptr<za_obj> out;
    // The first text settles the pattern for the whole array. The second one lacks a time and so
    // becomes NaN, although it would be a valid date by itself.
    datetime_single_text_date_strings_impl(strings({"2024-03-05 14:30:00", "2024-03-06", ""}), out, "UTC", "en_US", "");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->type(), ZA_DATETIME);
    auto t = instants(*out);
    EXPECT_EQ(t[0], utc_ms(2024, 3, 5, 14, 30));
    EXPECT_TRUE(std::isnan(t[1]));
    EXPECT_TRUE(std::isnan(t[2]));
    EXPECT_EQ(format_of(*out), base + " HH:mm:ss");

    datetime_single_text_date_strings_impl(strings({"05-Mar-2024", "07-Apr-2025"}), out, "UTC", "en_US", "");
    t = instants(*out);
    EXPECT_EQ(t[0], utc_ms(2024, 3, 5));
    EXPECT_EQ(t[1], utc_ms(2025, 4, 7));
    EXPECT_EQ(format_of(*out), base);

    // The text is wall time in the given zone, so 14:30 in Shanghai is stored as 06:30 UTC.
    datetime_single_text_date_strings_impl(strings({"2024-03-05 14:30:00"}), out, "Asia/Shanghai", "en_US", "");
    EXPECT_EQ(instants(*out)[0], utc_ms(2024, 3, 5, 6, 30));

    // With no text to match, the elements are NaN and the default date pattern is kept.
    datetime_single_text_date_strings_impl(strings({"", ""}), out, "UTC", "en_US", "");
    EXPECT_TRUE(std::isnan(instants(*out)[0]));
    EXPECT_EQ(format_of(*out), base);

    // An explicit display pattern replaces the derived one but does not govern parsing, since the
    // text uses dashes.
    datetime_single_text_date_strings_impl(strings({"2024-03-05"}), out, "UTC", "en_US", "uuuu/MM/dd");
    EXPECT_EQ(format_of(*out), "uuuu/MM/dd");
}

TEST_F(DatetimeTexts, TimeAloneFallsOnToday) {
    std::shared_ptr<za_obj> out;
    datetime_single_text_date_strings_impl(strings({"14:30:00"}), out, "UTC", "en_US", "");
    // The clock is read after the call, so the reference day can be later than the one the call
    // used. 14:30 is 52200000 ms after midnight.
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    const double t = instants(*out)[0];
    const double midnight = utc_ms(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    // A run across midnight may see yesterday's date.
    EXPECT_TRUE(t == midnight + 52200000.0 || t == midnight - 86400000.0 + 52200000.0) << t;
}

TEST_F(DatetimeTexts, UnknownLayoutsAreReported) {
    std::shared_ptr<za_obj> out;
    EXPECT_EQ(error_of([&] { datetime_single_text_date_strings_impl(strings({"2:30 PM"}), out, "UTC", "en_US", ""); }),
              "无法识别 '2:30 PM' 的日期/时间格式。");
    // The error leaves the output pointer unset.
    EXPECT_FALSE(out);
}

TEST(DatetimeValues, DateNumbersAndZones) {
    auto dt = std::make_unique<datetime>(std::vector<long>{1, 2});
    // Just the first element is filled; the second keeps its initial value and must come out as
    // NaN.
    dt->data()[0] = 0;
    dt->set_timezone("Asia/Shanghai");
    value v = std::make_shared<za_obj>(ZA_DATETIME, dt.release());
    matrix<double> nums;
    datetime_to_num_impl(v, &nums);
    ASSERT_EQ(nums.size(), 2);
    // The day number follows the wall time of the zone, hence the added 8 of 24 hours for
    // Shanghai.
    EXPECT_DOUBLE_EQ(nums[0], 719529.0 + 8.0 / 24.0);
    EXPECT_TRUE(std::isnan(nums[1]));

    value days = row<double>({1, 0.5});
    // Days are turned into milliseconds in place: half a day becomes 43200000.
    convert_to_milliseconds(days);
    EXPECT_EQ(elements<double>(*days), (std::vector<double>{86400000.0, 43200000.0}));
    value ints = row<int>({1});
    EXPECT_EQ(error_of([&] { convert_to_milliseconds(ints); }), "仅支持双精度数组转换为以毫秒为单位的日期时间值。");

    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("UTC"));
    // A value that is no datetime is replaced by an empty datetime; its 5 is not converted.
    std::shared_ptr<za_obj> d = std::make_shared<za_obj>(*row<double>({5}));
    set_datetime_timezone(d, *utc, "uuuu");
    EXPECT_EQ(d->type(), ZA_DATETIME);
    EXPECT_EQ(d->payload<datetime>().data().size(), 0);
    // The copy is moved to UTC while v must keep its own zone, and the instant stays 0.
    std::shared_ptr<za_obj> kept = std::make_shared<za_obj>(*v);
    set_datetime_timezone(kept, *utc, "uuuu-MM-dd");
    EXPECT_EQ(kept->payload<datetime>().data()[0], 0.0);
    EXPECT_EQ(get_timezone_str(display_zone(kept->payload<datetime>())), "UTC");
    EXPECT_EQ(get_timezone_str(display_zone(v->payload<datetime>())), "Asia/Shanghai");  // unshared first

    std::shared_ptr<const za_obj> out;
    // Characters are stored column by column, so a, c, b, d forms the rows "ab" and "cd", one
    // string per row.
    as_string_za_obj(array<char>({2, 2}, {'a', 'c', 'b', 'd'}), out);
    EXPECT_EQ(elements<std::string>(*out), (std::vector<std::string>{"ab", "cd"}));
    const value s = str("x");
    as_string_za_obj(s, out);
    // A string value is passed through as the same object, without a copy.
    EXPECT_EQ(out.get(), s.get());
    EXPECT_EQ(error_of([&] { as_string_za_obj(row<double>({1}), out); }), "不支持的数据类型。");
}
