// Plus and minus with datetime, duration and calendarDuration operands.
#include <gtest/gtest.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "arith_support.hpp"

namespace arith_test {
namespace {

using zelv::calendar_duration;
using zelv::datetime;
using zelv::duration;

// Time is counted in milliseconds. Whole hours and days are exact integers in a double, so the
// tests can compare with EXPECT_EQ and need no tolerance.
constexpr double day = 86400000.0;
constexpr double hour = 3600000.0;
// 2021-01-31 00:00 UTC.
constexpr double jan31 = 1612051200000.0;

// Without a zone argument set_timezone is not called. The refusal tests depend on this difference
// between zoned and unzoned values.
value dt(double ms, const char* zone = nullptr) {
    auto* d = new datetime(ms);
    if (zone) d->set_timezone(zone);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, d));
}
value dt_row(std::vector<double> ms) {
    auto* d = new datetime(1, static_cast<long>(ms.size()));
    for (std::size_t i = 0; i < ms.size(); ++i) d->data()[i] = ms[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, d));
}
// Every element gets the same length, so in an expansion test only the other operand varies.
value dur(double ms, long rows = 1, long cols = 1) {
    auto* d = new duration(rows, cols);
    for (long i = 0; i < rows * cols; ++i) d->data()[i] = ms;
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
}
value caldur(int years, int months, int days) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CALENDAR_DURATION, new calendar_duration(years, months, days, 0, 0, 0)));
}
// Anything that is not a datetime is read as a duration, so callers must check the type first
// where it matters and must not pass a calendar duration.
double ms_of(const za_obj& v, long i = 0) {
    return v.type() == zelv::ZA_DATETIME ? v.payload<datetime>().data()[i] : v.payload<duration>().data()[i];
}

TEST(DateTime, DaysAndDurations) {
    // A plain double counts as days: 1.0 adds 86400000 milliseconds, and 0.5 below takes off half
    // of that.
    auto r = call("plus", {dt(jan31), scalar(1.0)});
    EXPECT_EQ(r->type(), zelv::ZA_DATETIME);
    EXPECT_EQ(ms_of(*r), jan31 + day);
    r = call("minus", {dt(jan31), scalar(0.5)});
    EXPECT_EQ(ms_of(*r), jan31 - day / 2);
    r = call("minus", {scalar(2.0), dur(hour)});
    EXPECT_EQ(r->type(), zelv::ZA_DURATION);
    // Two days are 48 hours, and taking off one leaves 47.
    EXPECT_EQ(ms_of(*r), 47 * hour);
    r = call("plus", {dur(hour), dt(jan31)});
    EXPECT_EQ(ms_of(*r), jan31 + hour);
    r = call("minus", {dt(jan31 + hour), dt(jan31)});
    EXPECT_EQ(r->type(), zelv::ZA_DURATION);
    EXPECT_EQ(ms_of(*r), hour);
    EXPECT_EQ(r->payload<duration>().get_format(), "hh:mm:ss");
}

TEST(DateTime, ExpandsLikeNumbers) {
    const auto r = call("plus", {dt_row({0, day, 2 * day}), dur(hour, 2, 1)});
    EXPECT_EQ(dims_text(*r), "2x3");
    // A 1x3 row and a 2x1 column expand to 2x3, stored by columns. Element 5 is therefore the
    // second row of the third column, which pairs 2 * day with the hour.
    EXPECT_EQ(ms_of(*r, 5), 2 * day + hour);
}

TEST(DateTime, KeepsTheZoneOfTheDatetime) {
    const auto r = call("plus", {dt(jan31, "Asia/Shanghai"), dur(hour)});
    icu::UnicodeString id;
    display_zone(r->payload<datetime>()).getID(id);
    std::string s;
    id.toUTF8String(s);
    EXPECT_EQ(s, "Asia/Shanghai");
}

TEST(DateTime, CalendarArithmetic) {
    // One month after 31 January is the last day of February.
    auto r = call("plus", {dt(jan31, "UTC"), caldur(0, 1, 0)});
    // February 2021 has 28 days, so the result is 28 February, 28 days after 31 January.
    EXPECT_EQ(ms_of(*r), jan31 + 28 * day);
    r = call("plus", {caldur(1, 0, 0), dt(jan31, "UTC")});
    // The year from 31 January 2021 contains no 29 February, hence 365 days.
    EXPECT_EQ(ms_of(*r), jan31 + 365 * day);
    r = call("minus", {dt(jan31, "UTC"), caldur(0, 0, 31)});
    EXPECT_EQ(ms_of(*r), jan31 - 31 * day);
    // Calendar parts in the datetime's own zone: a day across a daylight-saving change is 23 hours.
    const double before_dst = 1615708800000.0 - 8 * hour;  // 2021-03-13 16:00 in New York
    r = call("plus", {dt(before_dst, "America/New_York"), caldur(0, 0, 1)});
    // The clock time in New York stays the same while its offset moves from UTC-5 to UTC-4, so one
    // hour of the 24 drops out.
    EXPECT_EQ(ms_of(*r), before_dst + 23 * hour);
    // Sums are normalized upward: 1 + 11 months become one year and no months, and 2 + 5 days
    // become one week and no days.
    r = call("plus", {caldur(0, 1, 2), caldur(0, 11, 5)});
    EXPECT_EQ(r->type(), zelv::ZA_CALENDAR_DURATION);
    const auto& e = r->payload<calendar_duration>().data()[0];
    EXPECT_EQ(e.years, 1);
    EXPECT_EQ(e.months, 0);
    EXPECT_EQ(e.weeks, 1);
    EXPECT_EQ(e.days, 0);
    // The duration goes into the time parts: 90000 milliseconds are 90 seconds, stored as 1 minute
    // and 30 seconds.
    r = call("plus", {caldur(0, 0, 1), dur(90000)});
    EXPECT_EQ(r->payload<calendar_duration>().data()[0].minutes, 1);
    EXPECT_EQ(r->payload<calendar_duration>().data()[0].seconds, 30);
}

TEST(DateTime, Refusals) {
    EXPECT_EQ(failure("plus", {dt(0), dt(0)}), "没有在 datetime 数组和 datetime 数组之间定义加法。");
    EXPECT_EQ(failure("minus", {scalar(1.0), dt(0)}), "无法从 double 数组减去 datetime 数组。");
    EXPECT_EQ(failure("minus", {dur(1), dt(0)}), "无法从 duration 数组减去 datetime 数组。");
    // Only double is taken as a number of days; single and int32 are refused with a message that
    // names their class.
    EXPECT_EQ(failure("plus", {scalar(1.0f), dt(0)}), "没有在 single 数组和 datetime 数组之间定义加法。");
    EXPECT_EQ(failure("plus", {scalar(1), dt(0)}), "没有在 int32 数组和 datetime 数组之间定义加法。");
    // A 1x3 and a 1x2 operand cannot expand together, and this is reported with the same message
    // as an undefined pair of types.
    EXPECT_EQ(failure("plus", {dt_row({0, 1, 2}), dur(1, 1, 2)}), "没有在 datetime 数组和 duration 数组之间定义加法。");
    EXPECT_EQ(failure("minus", {dt(0, "Asia/Shanghai"), dt(0)}),
              "不能将具有时区的日期时间数组与没有时区的日期时间数组进行减法运算。");
    EXPECT_EQ(failure("minus", {dt(0, "Asia/Shanghai"), dt(0, "Europe/Paris")}), "");
    EXPECT_EQ(failure("times", {dt(0), scalar(2.0)}), "运算 '.*' 不支持输入类型为 datetime 和 double 的变量。");
}

}  // namespace
}  // namespace arith_test
