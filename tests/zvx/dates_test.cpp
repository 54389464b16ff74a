// Datetime, duration and calendarDuration arrays: formats, element texts, parsing and creation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

std::string duration_text(const zxArray* a, std::int64_t i = 0)
{
    char buf[64];
    EXPECT_EQ(zxGetDurationDisplayString(a, i, buf, sizeof buf), 0);
    return buf;
}

}  // namespace

TEST(ZvxDates, DurationScalarsAndFormats)
{
    owned d(zxCreateDurationScalar(1.5));
    EXPECT_EQ(zxGetDurationsRO(d.get())[0], 1.5 * 86400000);
    EXPECT_STREQ(zxGetDurationFormat(d.get()), "d");
    EXPECT_EQ(duration_text(d.get()), "1.5 days");
    owned one(zxCreateDurationScalar(1));
    EXPECT_EQ(duration_text(one.get()), "1 day");

    owned m(zxCreateDurationMatrix(1, 2));
    EXPECT_STREQ(zxGetDurationFormat(m.get()), "hh:mm:ss");
    struct format_case {
        const char* format;
        int result;
        const char* after;
    } const cases[] = {{"hh:mm", 1, "hh:mm"}, {"x", 0, "hh:mm:ss"}, {"dd:hh:mm:ss.SSS", 1, "dd:hh:mm:ss.SSS"},
                       {"y", 1, "y"},         {"mm", 0, "hh:mm:ss"}};
    for (const format_case& c : cases) {
        owned fresh(zxCreateDurationMatrix(1, 1));
        EXPECT_EQ(zxSetDurationFormat(fresh.get(), c.format), c.result) << c.format;
        EXPECT_STREQ(zxGetDurationFormat(fresh.get()), c.after) << c.format;
    }
    owned plain(zxCreateDoubleScalar(1));
    EXPECT_EQ(zxSetDurationFormat(plain.get(), "hh:mm"), 0);
    EXPECT_EQ(zxGetDurationFormat(plain.get()), nullptr);
    char buf[4];
    EXPECT_EQ(zxGetDurationDisplayString(plain.get(), 0, buf, 4), -1);
    EXPECT_EQ(zxGetDurationDisplayString(m.get(), 2, buf, 4), -2);
}

TEST(ZvxDates, TextCopyRule)
{
    owned d(zxCreateDurationScalar(1.5));
    const std::string text = "1.5 days";
    const auto n = static_cast<std::int64_t>(text.size());
    std::string exact(text.size(), '#');
    EXPECT_EQ(zxGetDurationDisplayString(d.get(), 0, exact.data(), n), n);
    EXPECT_EQ(exact, text);  // no terminator written past the buffer
    std::string room(text.size() + 2, '#');
    EXPECT_EQ(zxGetDurationDisplayString(d.get(), 0, room.data(), n + 1), 0);
    EXPECT_EQ(room, text + '\0' + '#');
    std::string cut(3, '#');
    EXPECT_EQ(zxGetDurationDisplayString(d.get(), 0, cut.data(), 2), n);
    EXPECT_EQ(cut, "1.#");
}

TEST(ZvxDates, CalendarDurations)
{
    owned c(zxCreateCalendarDurationScalar(0, 14, 10, 0, 0, 75));
    const za_calendar_duration_elem& e = zxGetCalendarDurationsRO(c.get())[0];
    EXPECT_EQ((std::vector<int>{e.years, e.quarters, e.months, e.weeks, e.days, e.hours, e.minutes}),
              (std::vector<int>{1, 0, 2, 1, 3, 0, 1}));
    EXPECT_EQ(e.seconds, 15);
    owned ms(zxCreateCalendarDurationScalarByMS(5400000));
    const za_calendar_duration_elem& f = zxGetCalendarDurationsRO(ms.get())[0];
    EXPECT_EQ(f.hours, 1);
    EXPECT_EQ(f.minutes, 30);
    EXPECT_EQ(f.seconds, 0);

    owned m(zxCreateCalendarDurationMatrix(1, 1));
    EXPECT_STREQ(zxGetCalendarDurationFormat(m.get()), "ymdt");
    EXPECT_EQ(zxSetCalendarDurationFormat(m.get(), "ymwdt"), 1);
    EXPECT_EQ(zxSetCalendarDurationFormat(m.get(), "ydt"), 0);
    EXPECT_STREQ(zxGetCalendarDurationFormat(m.get()), "ymwdt");

    za_calendar_duration_elem* w = zxGetCalendarDurationsRW(m.get());
    w[0].months = 13;
    w[0].seconds = -30;
    w[0].minutes = 2;
    zxNormalizeCalendarDuration(m.get());
    const za_calendar_duration_elem& g = zxGetCalendarDurationsRO(m.get())[0];
    EXPECT_EQ((std::vector<int>{g.years, g.months, g.minutes}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(g.seconds, 30);
}

TEST(ZvxDates, DatetimeFormatsZonesAndParsing)
{
    owned d(zxCreateDatetimeMatrix(1, 2));
    EXPECT_TRUE(std::isnan(zxGetDatetimesRO(d.get())[0]));
    char buf[64];
    zxGetDatetimeDisplayString(d.get(), 0, buf, sizeof buf);
    EXPECT_STREQ(buf, "NaT");
    zxGetDatetimeDisplayString(d.get(), 2, buf, sizeof buf);
    EXPECT_STREQ(buf, "");

    EXPECT_EQ(zxSetTimeZone(d.get(), "Europe/Berlin"), 0);
    EXPECT_EQ(zxSetDatetimeFormat(d.get(), "yyyy-MM-dd"), 0);
    zxGetDatetimeFormat(d.get(), buf, sizeof buf);
    EXPECT_STREQ(buf, "yyyy-MM-dd");
    struct parse_case {
        const char* text;
        int result;
        double ms;  // element 1 afterwards
    } const cases[] = {
        // Midnight in Berlin (UTC+1 in February) on the leap day.
        {"2024-02-29", 0, 1709161200000.0},
        {"29.02.2024", 1, NAN},
    };
    for (const parse_case& c : cases) {
        owned a(zxDuplicateArray(d.get()));
        EXPECT_EQ(zxSetDatetimeByString(a.get(), 1, c.text), c.result) << c.text;
        const double got = zxGetDatetimesRO(a.get())[1];
        if (std::isnan(c.ms)) EXPECT_TRUE(std::isnan(got)) << c.text;
        else EXPECT_EQ(got, c.ms) << c.text;
    }
    EXPECT_EQ(zxSetDatetimeByString(d.get(), 2, "2024-02-29"), 1);
    zxSetDatetimeByString(d.get(), 0, "2024-02-29");
    zxGetDatetimeDisplayString(d.get(), 0, buf, sizeof buf);
    EXPECT_STREQ(buf, "2024-02-29");

    owned plain(zxCreateDoubleScalar(1));
    EXPECT_EQ(zxSetDatetimeFormat(plain.get(), "yyyy-MM-dd"), 1);
    EXPECT_EQ(zxSetTimeZone(plain.get(), "UTC"), 1);
    EXPECT_EQ(zxSetDatetimeByString(plain.get(), 0, "2024-02-29"), 1);
    EXPECT_EQ(zxGetDatetimesRO(plain.get()), nullptr);

    owned s(zxCreateDatetimeScalar(86400000));
    zxSetTimeZone(s.get(), "UTC");
    zxSetDatetimeFormat(s.get(), "yyyy-MM-dd HH:mm");
    zxGetDatetimeDisplayString(s.get(), 0, buf, sizeof buf);
    EXPECT_STREQ(buf, "1970-01-02 00:00");
}

TEST(ZvxDates, RwReachesNoSharer)
{
    owned source(zxCreateDurationScalar(1));
    za_obj input(value(source.get()));
    zxGetDurationsRW(handle(input))[0] = 5;
    EXPECT_EQ(zxSetDurationFormat(handle(input), "h"), 1);
    EXPECT_EQ(zxGetDurationsRO(source.get())[0], 86400000);
    EXPECT_STREQ(zxGetDurationFormat(source.get()), "d");
}
