// The wall-clock arithmetic against an ICU calendar in the same zone: fields of instants and
// instants of wall-clock readings, around every change of offset and over a wide span of years.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/tztrans.h>

#include "components/zone_clock.hpp"

namespace {

using namespace zelv::internal::dtt;

const char* const zones[] = {
    "UTC",                  // no change ever
    "Etc/Unknown",          // unzoned values
    "Etc/GMT+5",            // fixed, west of Greenwich
    "Europe/Berlin",        // one-hour daylight time, historical double summer time
    "America/New_York",     // changes at 02:00 local
    "Australia/Lord_Howe",  // half-hour daylight time
    "America/Havana",       // changes at midnight
    "America/Sao_Paulo",    // southern summer, midnight changes, daylight time abolished
    "Pacific/Apia",         // skipped a whole day in 2011
    "Asia/Kolkata",         // half-hour raw offset
};

// Builds the reference side of the comparisons. ICU calls return at once when the status already
// holds a failure, so the one check at the end covers both the construction and the change of
// cutover.
std::unique_ptr<icu::GregorianCalendar> calendar(const icu::TimeZone& zone) {
    UErrorCode st = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale::getDefault(), st);
    // Moves the switch from Julian to Gregorian dates before all probes. With ICU's default
    // cutover in 1582, older instants would read as Julian dates and disagree with
    // civil_from_days.
    cal->setGregorianChange(-DBL_MAX, st);
    EXPECT_TRUE(U_SUCCESS(st));
    return cal;
}

// For an id it does not know, ICU returns the zone Etc/Unknown, not null, so a misspelt id would
// still run, but with no changes of offset to test.
std::unique_ptr<icu::TimeZone> zone_named(const char* id) {
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
}

// Instants next to each change of offset in 1900..2040, plus a spread over 6000 years.
std::vector<double> probes(const icu::TimeZone& zone) {
    std::vector<double> out;
    // getNextTransition belongs to BasicTimeZone, not TimeZone; a zone of another kind gets the
    // spread of instants alone.
    if (auto basic = dynamic_cast<const icu::BasicTimeZone*>(&zone)) {
        icu::TimeZoneTransition tr;
        // The argument false asks for a change strictly after t. With true, the search would find
        // the change it had just stepped to again and the loop would not end.
        for (double t = -2208988800000.0; basic->getNextTransition(t, false, tr) && tr.getTime() < 2208988800000.0;) {
            t = tr.getTime();
            // -1 is the last millisecond under the old offset and 0 the first instant under the
            // new one; 0.5 checks that a fraction of a millisecond does not move the reading.
            for (double d : {-3600001.0, -1.0, 0.0, 0.5, 1.0, 1800000.0, 3600000.0, 86399999.0}) out.push_back(t + d);
        }
    }
    // A fixed seed gives the same instants on every run, so a failure can be repeated.
    std::uint64_t s = 12345;
    for (int k = 0; k < 4000; ++k) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits divided by 2^53 give a fraction in [0, 1), scaled to -4000..2000 years
        // from 1970. A fraction of 0.5 gives -1000, about the year 970.
        const double years = static_cast<double>(s >> 11) / 9007199254740992.0 * 6000.0 - 4000.0;
        out.push_back(std::floor(years * 31556952000.0));
    }
    return out;
}

// Common form of both sides. Years are astronomical (0 is 1 BC), months and days count from 1, and
// dow is 1 for Sunday. The defaulted comparison covers all fields, and the stream operator lets a
// failed assertion print them.
struct reading {
    std::int64_t year;
    int month, day, hour, minute, second, ms, dow, doy;
    bool operator==(const reading&) const = default;
};

std::ostream& operator<<(std::ostream& os, const reading& r) {
    return os << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":" << r.minute << ":" << r.second
              << "." << r.ms << " dow " << r.dow << " doy " << r.doy;
}

reading by_calendar(icu::GregorianCalendar& cal, double x) {
    UErrorCode st = U_ZERO_ERROR;
    cal.setTime(x, st);
    const int era = cal.get(UCAL_ERA, st), y = cal.get(UCAL_YEAR, st);
    // ICU counts BC years upwards in era 0, so 1 BC becomes 0 and 5 BC becomes -4. Its months
    // start at 0, hence the 1 added below.
    reading r{era ? y : 1 - y,
              cal.get(UCAL_MONTH, st) + 1,
              cal.get(UCAL_DATE, st),
              cal.get(UCAL_HOUR_OF_DAY, st),
              cal.get(UCAL_MINUTE, st),
              cal.get(UCAL_SECOND, st),
              cal.get(UCAL_MILLISECOND, st),
              cal.get(UCAL_DAY_OF_WEEK, st),
              cal.get(UCAL_DAY_OF_YEAR, st)};
    EXPECT_TRUE(U_SUCCESS(st));
    return r;
}

// Derives all fields from the local day number and the millisecond of that day. For 37845000 ms:
// 37845000 / 3600000 = 10 hours, 630 % 60 = 30 minutes, 37845 % 60 = 45 seconds. The day of the
// year is the distance from 1 January plus 1.
reading by_clock(const zone_clock& clock, double x) {
    const local_time lt = clock.local(x);
    const civil_date c = civil_from_days(lt.days);
    const int ms = lt.ms_of_day;
    return {c.year,       c.month,       c.day,    ms / 3600000,           ms / 60000 % 60,
            ms / 1000 % 60, ms % 1000, weekday_number(lt.days),
            static_cast<int>(lt.days - days_from_civil(c.year, 1, 1) + 1)};
}

TEST(ZoneClock, FieldsOfInstantsMatchTheCalendar) {
    for (const char* id : zones) {
        SCOPED_TRACE(id);
        auto zone = zone_named(id);
        auto cal = calendar(*zone);
        const std::vector<double> xs = probes(*zone);
        const zone_clock clock(*zone, xs.data(), static_cast<long>(xs.size()));
        // ASSERT ends the test at the first mismatch, which keeps one wrong offset from printing
        // thousands of failures.
        for (double x : xs) ASSERT_EQ(by_clock(clock, x), by_calendar(*cal, x)) << "instant " << x;
    }
}

// The calendar's instant of a wall-clock reading (fields cleared first, as a shift does).
double calendar_instant(icu::GregorianCalendar& cal, double wall) {
    const local_time lt = split_local(wall);
    const civil_date c = civil_from_days(lt.days);
    // Drops the fields and the time left by the previous reading, since one calendar serves a
    // whole zone.
    cal.clear();
    // With the era cleared ICU takes the year as AD, and 0 or a negative year counts on backwards
    // from year 1, which is the numbering of civil_date.
    cal.set(static_cast<int32_t>(c.year), c.month - 1, c.day, lt.ms_of_day / 3600000, lt.ms_of_day / 60000 % 60,
            lt.ms_of_day / 1000 % 60);
    // The set call above has no argument for milliseconds, so they need their own.
    cal.set(UCAL_MILLISECOND, lt.ms_of_day % 1000);
    UErrorCode st = U_ZERO_ERROR;
    const double t = cal.getTime(st);
    EXPECT_TRUE(U_SUCCESS(st));
    return t;
}

TEST(ZoneClock, InstantsOfWallClockReadingsMatchTheCalendar) {
    // Readings next to each change, seen with the offset before and after it: skipped and
    // repeated readings included.
    for (const char* id : zones) {
        SCOPED_TRACE(id);
        auto zone = zone_named(id);
        auto cal = calendar(*zone);
        const std::vector<double> xs = probes(*zone);
        const zone_clock clock(*zone, xs.data(), static_cast<long>(xs.size()), 2 * ms_per_day);
        for (double x : xs) {
            // calendar_instant sets whole milliseconds, so the fraction of the 0.5 probes has to
            // go before the two instants can be equal.
            const double x_whole = std::floor(x);
            for (double shift : {-1800000.0, -1.0, 0.0, 1.0, 1800000.0, 3600000.0}) {
                // In New York in spring, the probe 1 ms before the change reads 01:59:59.999;
                // shifted by 1800000 it becomes 02:29:59.999, a time no clock showed that day. In
                // autumn the same shifts land on times that occur twice.
                const double wall = x_whole + clock.total_offset(x_whole) + shift;
                // The calendar keeps ICU's default choices, and the clock must make the same ones:
                // a skipped 02:30 is read with the offset before the change, giving 03:30, and a
                // repeated time means its later occurrence.
                ASSERT_EQ(clock.utc_of_wall(wall), calendar_instant(*cal, wall)) << "wall " << wall;
            }
        }
    }
}

TEST(ZoneClock, InstantsOutsideTheTabledSpanAskTheZone) {
    auto zone = zone_named("Europe/Berlin");
    auto cal = calendar(*zone);
    const double span[] = {1704067200000.0};  // 2024-01-01
    const zone_clock clock(*zone, span, 1);
    // 1 July 2024, a day in 1906, 1 January 2100, then the Berlin change of 31 March 2024 at 01:00
    // UTC and the millisecond before it, where the wall clock jumps from 01:59:59.999 to 03:00.
    for (double x : {1719792000000.0, -2000000000000.0, 4102444800000.0, 1711846800000.0, 1711846799999.0}) {
        ASSERT_EQ(by_clock(clock, x), by_calendar(*cal, x)) << "instant " << x;
        const double wall = x + clock.total_offset(x);
        ASSERT_EQ(clock.utc_of_wall(wall), calendar_instant(*cal, wall)) << "wall " << wall;
    }
}

TEST(ZoneClock, CivilDaysCarryMonthsAndDays) {
    struct Case {
        std::int64_t y, m, d;
        civil_date expected;
    };
    // Month 0 is December of the year before, so -11 is January 2023 and -12 is December 2022.
    // Year 0 is a leap year as a multiple of 400, while 1900 and -100 are not.
    const Case cases[] = {
        {2024, 2, 30, {2024, 3, 1}},  {2023, 2, 29, {2023, 3, 1}},   {2024, 13, 1, {2025, 1, 1}},
        {2024, 0, 1, {2023, 12, 1}},  {2024, -11, 1, {2023, 1, 1}},  {2024, -12, 1, {2022, 12, 1}},
        {2024, 3, 0, {2024, 2, 29}},  {1900, 2, 29, {1900, 3, 1}},   {2000, 2, 29, {2000, 2, 29}},
        {0, 2, 29, {0, 2, 29}},       {-1, 12, 32, {0, 1, 1}},       {-100, 2, 29, {-100, 3, 1}},
    };
    for (const Case& c : cases) {
        const civil_date r = civil_from_days(days_from_civil(c.y, c.m, c.d));
        EXPECT_EQ(r.year, c.expected.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.month, c.expected.month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.day, c.expected.day) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
    EXPECT_EQ(weekday_number(0), 5);  // a Thursday
    // The day before the epoch checks that negative day numbers wrap to a weekday in 1..7.
    EXPECT_EQ(weekday_number(-1), 4);
}

}  // namespace
