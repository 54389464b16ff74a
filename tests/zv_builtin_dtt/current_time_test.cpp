// Reads of the current time with the clock pinned and the process zone set: datetime(), the
// special words and the default pivot year, in standard and daylight time.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtin_calls.hpp"
#include "calendar/calendar.hpp"
#include "zone_scope.hpp"

namespace {

using builtin_calls::call;
using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

value text(const char* s) { return std::make_shared<za_obj>(s); }

// The raw stored number of the first element, in milliseconds. For an unzoned datetime this is the
// wall clock counted as if it were UTC, for a zoned one the true instant.
double element(const std::shared_ptr<za_obj>& v) { return v->payload<zelv::datetime>().data()[0]; }

constexpr double hour = 3600000.0, day = 86400000.0;
constexpr double jan_15_2024_noon_utc = 1705320000000.0;
constexpr double jul_15_2024_noon_utc = 1721044800000.0;

struct now_case {
    const char* zone;
    double instant;
    double offset;  // of the zone at the instant
};

// Berlin in July: 12:00 UTC plus 2 hours must be stored as 14:00, 1721052000000. The sums are
// whole milliseconds far below 2^53, so exact comparison of doubles holds.
TEST(CurrentTime, NoInputIsTheWallClockAtThatInstant) {
    const now_case cases[] = {
        {"Europe/Berlin", jan_15_2024_noon_utc, 1 * hour},
        {"Europe/Berlin", jul_15_2024_noon_utc, 2 * hour},
        {"America/New_York", jan_15_2024_noon_utc, -5 * hour},
        {"America/New_York", jul_15_2024_noon_utc, -4 * hour},
        {"Asia/Shanghai", jul_15_2024_noon_utc, 8 * hour},
        {"UTC", jan_15_2024_noon_utc, 0},
    };
    for (const now_case& c : cases) {
        // The zone and the pin live for one pass of the loop, so no case sees the setting of the
        // one before.
        zone_scope zone(c.zone);
        zelv::internal::dtt::clock_pin pin(c.instant);
        const auto now = call("datetime", {});
        EXPECT_EQ(element(now), c.instant + c.offset) << c.zone << " at " << c.instant;
        EXPECT_EQ(element(call("datetime", {text("now")})), c.instant + c.offset) << c.zone;
    }
}

TEST(CurrentTime, SpecialWordsCountDaysInTheRightZone) {
    zone_scope zone("Europe/Berlin");
    // 2024-01-01 00:30 in Berlin is still 2023-12-31 in UTC.
    zelv::internal::dtt::clock_pin pin(1704065400000.0);
    const double midnight_2024 = 1704067200000.0;  // wall clock, counted as UTC
    struct word_case {
        const char* word;
        double expected;
    };
    // The mixed spellings show that the case of the words does not matter. "Now" keeps the time of
    // day, 00:30, while the other words give midnight.
    const word_case unzoned[] = {
        {"today", midnight_2024}, {"TODAY", midnight_2024}, {"yesterday", midnight_2024 - day},
        {"tomorrow", midnight_2024 + day}, {"Now", midnight_2024 + 30 * 60000.0}};
    for (const word_case& c : unzoned) EXPECT_EQ(element(call("datetime", {text(c.word)})), c.expected) << c.word;

    // Zoned: the instant of local midnight in that zone (Shanghai is already at 07:30 on Jan 1).
    const auto shanghai = call("datetime", {text("today"), text("TimeZone"), text("Asia/Shanghai")});
    EXPECT_EQ(element(shanghai), midnight_2024 - 8 * hour);
    // In UTC the pinned instant is 23:30 on 31 December, so tomorrow is 1 January, the day that
    // Berlin already calls today.
    const auto utc = call("datetime", {text("tomorrow"), text("TimeZone"), text("UTC")});
    EXPECT_EQ(element(utc), midnight_2024);
}

TEST(CurrentTime, DefaultPivotYearFollowsTheClock) {
    zone_scope zone("UTC");
    zelv::internal::dtt::clock_pin pin(jan_15_2024_noon_utc);  // pivot 1974
    // Divides by the mean Gregorian year and truncates. A date in March stays clear of the
    // rounding edge: 5 March 1974 gives 4.17 and so 1974, whereas 1 January 1971 would give 365 /
    // 365.2425 = 0.999 and read as 1970.
    auto year_of = [](const char* s) {
        const auto t = call("datetime", {text(s), text("InputFormat"), text("dd/MM/yy")});
        return 1970 + static_cast<int>(element(t) / (365.2425 * day));
    };
    // The pivot opens a window of a hundred years, 1974 to 2073, so 73 falls on its last year and
    // 74 on its first.
    EXPECT_EQ(year_of("05/03/73"), 2073);
    EXPECT_EQ(year_of("05/03/74"), 1974);
}

TEST(CurrentTime, UnpinnedClockMoves) {
    // Read before the pin, so that the reading after the inner block can show the real clock is
    // back. Equality is allowed there, as both reads may fall in the same millisecond.
    const double a = zelv::internal::dtt::clock_now_ms();
    {
        zelv::internal::dtt::clock_pin pin(5.0);
        EXPECT_EQ(zelv::internal::dtt::clock_now_ms(), 5.0);
    }
    EXPECT_GE(zelv::internal::dtt::clock_now_ms(), a);
    // 1.6e12 ms is September 2020; a clock counting in seconds would fall far short of it.
    EXPECT_GT(a, 1.6e12);
}

}  // namespace
