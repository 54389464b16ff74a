// now, today, clock, date and calendar() with the clock pinned, in zones with and without
// daylight time; time() of calendar durations.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "calendar/calendar.hpp"
#include "support/builtin_calls.hpp"
#include "support/zone_scope.hpp"

namespace {

using namespace zelv;
using builtin_calls::call;
using builtin_calls::failure;

std::shared_ptr<const za_obj> text(const char* s) { return std::make_shared<za_obj>(s, ZA_CHAR); }

// 2024-01-15 12:00:00 and 2024-07-15 12:00:00 UTC.
constexpr double january_noon = 1705320000000.0;
constexpr double july_noon = 1721044800000.0;

// The expected reading of one zone at one of the two noons. In these cases the local hour runs
// from 7 to 20, so the local date equals the UTC date and the day number depends on the noon
// alone.
struct Reading {
    const char* zone;
    double utc;
    double local_hour;  // the wall clock of the zone at that instant
    bool daylight;
};

TEST(ClockReadings, FollowTheZoneOffsetAtTheInstant) {
    const Reading cases[] = {
        {"Europe/Berlin", january_noon, 13, false}, {"Europe/Berlin", july_noon, 14, true},
        {"UTC", january_noon, 12, false},           {"Asia/Shanghai", july_noon, 20, false},
        {"America/New_York", january_noon, 7, false}, {"America/New_York", july_noon, 8, true},
    };
    for (const Reading& c : cases) {
        zone_scope zone(c.zone);
        // The 9250 ms show that now and clock keep fractions of a second while today drops the
        // time of day.
        internal::dtt::clock_pin pin(c.utc + 9250);  // 9.25 seconds past the hour
        const double day = c.utc == january_noon ? 739266 : 739448;  // 2024-01-15, 2024-07-15
        // Serial date numbers count days, with the time as a fraction: Berlin in January is 739266
        // + 46809.25 / 86400. Such a fraction is not exact in binary, so a few units of rounding
        // are allowed; today is a whole number and is compared exactly.
        EXPECT_DOUBLE_EQ(call("now", {})->as_double(), day + (c.local_hour * 3600 + 9.25) / 86400) << c.zone;
        EXPECT_EQ(call("today", {})->as_double(), day) << c.zone;

        std::vector<std::shared_ptr<const za_obj>> in;
        // Two slots, since the second output of clock, the daylight flag, is checked as well as
        // the date vector.
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
        lookup_builtin_function("clock")(in, out);
        const auto& v = out[0]->payload<matrix<double>>();
        const double expected[6] = {2024, c.utc == january_noon ? 1.0 : 7.0, 15, c.local_hour, 0, 9.25};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(v(k), expected[k]) << c.zone << " field " << k;
        EXPECT_EQ(out[1]->as_bool(), c.daylight) << c.zone;
        EXPECT_EQ(call("date", {})->as_string(), c.utc == january_noon ? "15-Jan-2024" : "15-Jul-2024") << c.zone;
        const auto text31 = call("datestr", {call("now", {}), std::make_shared<za_obj>(31.0)})->as_string();
        // Code 31 writes the date in 10 characters and a blank, so the hour stands at positions 11
        // and 12. Adding 100 and dropping the first digit pads it: 7 becomes "107" and then "07".
        EXPECT_EQ(text31.substr(11, 2), std::to_string(static_cast<int>(c.local_hour) + 100).substr(1)) << c.zone;
    }
}

TEST(ClockReadings, DayBoundariesAndTheDatetimeToday) {
    zone_scope zone("Europe/Berlin");
    // 2024-03-04 23:30 UTC is already the 5th in Berlin: a date of ten characters.
    internal::dtt::clock_pin pin(1709595000000.0);
    EXPECT_EQ(call("date", {})->as_string(), "5-Mar-2024");
    // 50 days after 15 January, whose number is 739266. The UTC date would give 739315.
    EXPECT_EQ(call("today", {})->as_double(), 739316);
    const auto t = call("today", {text("datetime")});
    ASSERT_EQ(t->type(), ZA_DATETIME);
    // The datetime form holds local midnight as an unzoned wall clock, so it lies 30 minutes after
    // the pinned instant although it names the start of the current day.
    EXPECT_EQ(t->payload<datetime>().data()(0), 1709596800000.0);  // 2024-03-05 00:00 unzoned
    // calendar() shows the month of the UTC date.
    const auto grid = call("calendar", {});
    // Friday in column 5, counted from 0, means that the weeks of the grid start on Sunday.
    EXPECT_EQ(grid->payload<matrix<double>>()(0, 5), 1);  // 1 March 2024 was a Friday
}

TEST(ClockReadings, Refusals) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<const za_obj>> in;
        const char* message;
    };
    // The output type must match exactly: capitals or a trailing blank are refused, unlike the
    // words that datetime() accepts. A number gets a message of its own, and so does an extra
    // argument, even if both words are valid.
    const Case cases[] = {
        {"now", {text("x")}, "输入参数过多。"},
        {"today", {text("DateTime")}, "输出类型必须指定为 'datenum' 或 'datetime'。"},
        {"today", {text("datetime ")}, "输出类型必须指定为 'datenum' 或 'datetime'。"},
        {"today", {text("")}, "输出类型必须指定为 'datenum' 或 'datetime'。"},
        {"today", {std::make_shared<za_obj>(1.0)}, "必须是字符串标量或字符向量。"},
        {"today", {text("datenum"), text("datenum")}, "输入参数过多。"},
        {"clock", {text("x")}, "输入参数过多。"},
        {"date", {std::make_shared<za_obj>(1.0)}, "输入参数过多。"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.name, c.in), c.message) << c.name;
    // The third argument is the number of outputs asked for: 3 is more than clock has, and 0 is
    // too few for now.
    EXPECT_EQ(failure("clock", {}, 3), "输出参数过多。");
    EXPECT_EQ(failure("now", {}, 0), "输出参数过少。");
}

TEST(TimeOfCalendarDurations, KeepsHoursMinutesAndSecondsOnly) {
    auto* c = new calendar_duration(1, 3);
    // 2 h 30 min give 2.5 * 3600000 = 9000000 ms, whatever the date part holds.
    c->data()(0) = za_calendar_duration_elem(1, 2, 1, 2, 30, 0);  // the day and months are ignored
    // 1000 hours are not folded into days: the result is 3600000000 + 1500 ms.
    c->data()(1) = za_calendar_duration_elem(0, 0, 0, 1000, 0, 1.5);
    // NaN in the seconds alone must make the whole element missing.
    c->data()(2) = za_calendar_duration_elem(0, 0, 0, 0, 0, std::nan(""));
    const auto in = std::make_shared<za_obj>(ZA_CALENDAR_DURATION, c);
    const auto d = call("time", {in});
    ASSERT_EQ(d->type(), ZA_DURATION);
    const auto& ms = d->payload<duration>().data();
    // The result keeps the 1x3 shape of the input.
    EXPECT_EQ(ms.dim_vec(), (std::vector<long>{1, 3}));
    EXPECT_EQ(ms(0), 2.5 * 3600000);
    EXPECT_EQ(ms(1), 1000 * 3600000.0 + 1500);
    EXPECT_TRUE(std::isnan(ms(2)));
    EXPECT_EQ(failure("time", {std::make_shared<za_obj>(1.0)}), "输入的数据类型不正确。");
}

}  // namespace
