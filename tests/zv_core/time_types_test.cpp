// Duration, calendarDuration, datetime and categorical arrays.
#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

using namespace zelv;

namespace {
const double k_nan = std::numeric_limits<double>::quiet_NaN();
const double k_inf = std::numeric_limits<double>::infinity();

// toUTF8String appends to the string it is given and returns a reference to it, so s has to start
// empty; returning by value keeps the result valid after s is gone.
std::string utf8(const icu::UnicodeString& u) {
    std::string s;
    return u.toUTF8String(s);
}
// Compares zones by their ICU identifier. getID fills id and returns a reference to it, so id must
// live until utf8 has copied the text.
std::string zone_id(const datetime& d) {
    icu::UnicodeString id;
    return utf8(display_zone(d).getID(id));
}
}  // namespace

// The largest field of a pattern takes everything above it: 90061000 ms is 25 h 1 min 1 s, so
// "hh:mm:ss" shows 25 hours while "dd:hh:mm:ss" splits off a day. Likewise 3723 s is 62 min 3 s
// under "mm:ss". A sign goes once in front, and NaN or infinity replaces the whole clock text.
TEST(Duration, ClockText) {
    struct Case { double ms; const char* pattern; const char* text; };
    const Case cases[] = {
        {3723000, "hh:mm:ss", "01:02:03"},      {-3723000, "hh:mm:ss", "-01:02:03"},
        {90061000, "hh:mm:ss", "25:01:01"},     {90061000, "dd:hh:mm:ss", "01:01:01:01"},
        {3723000, "mm:ss", "62:03"},            {3723000, "hh:mm", "01:02"},
        {1234, "hh:mm:ss.SSS", "00:00:01.234"}, {k_nan, "hh:mm:ss", "NaN"},
        {-k_inf, "hh:mm:ss", "-Inf"},           {1000, "", ""},
        // A rounded 60 carries into the next field.
        {59600, "mm:ss", "01:00"},              {3599600, "hh:mm:ss", "01:00:00"},
        {86399600, "dd:hh:mm:ss", "01:00:00:00"}, {59999.9, "mm:ss.SSS", "01:00.000"},
        {86399600, "hh:mm:ss", "24:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(duration::ms_to_hms_str(c.ms, c.pattern), c.text) << c.ms << " " << c.pattern;
}

TEST(Duration, UnitsAndDisplay) {
    // The count is stored in milliseconds whatever the unit: 1.5 h * 3600000 = 5400000. The unit
    // survives only as the format, here "h", which the display uses to convert back.
    duration h(1.5, duration::hours);
    EXPECT_EQ(h.data()[0], 5400000);
    EXPECT_EQ(h.get_format(), "h");
    EXPECT_EQ(h.display_string(0, false), "1.5 hr");
    struct Case { double count; duration::unit u; bool short_form; const char* text; };
    // Only day and year take a plural, for values other than 1, NaN included; hr, min and sec stay
    // as they are. The short form keeps four decimals of 1/3 where the long one shows fifteen
    // digits.
    const Case cases[] = {{1, duration::days, false, "1 day"},        {2, duration::days, false, "2 days"},
                          {1, duration::years, false, "1 yr"},        {2.5, duration::years, false, "2.5 yrs"},
                          {1.0 / 3, duration::minutes, true, "0.3333 min"},
                          {1.0 / 3, duration::minutes, false, "0.333333333333333 min"},
                          {k_nan, duration::days, false, "NaN days"}, {-k_inf, duration::seconds, false, "-Inf sec"},
                          {90, duration::minutes, false, "90 min"},   {2, duration::seconds, false, "2 sec"}};
    for (const auto& c : cases) EXPECT_EQ(duration(c.count, c.u).display_string(0, c.short_form), c.text);
    duration nan_clock(k_nan, duration::days);
    // Under a clock format NaN stands alone, without the unit word that the same value has in the
    // "days" case above.
    ASSERT_TRUE(nan_clock.set_format("hh:mm:ss"));
    EXPECT_EQ(nan_clock.display_string(0, false), "NaN");
    // The array has one element, so 1 and -1 lie outside it; the result is an empty text.
    EXPECT_EQ(nan_clock.display_string(1, false), "");
    EXPECT_EQ(nan_clock.display_string(-1, false), "");

    duration grid(std::vector<long>{2, 2});
    for (long i = 0; i < 4; ++i) EXPECT_EQ(grid.display_string(i, false), "00:00:00");
    // Index 8 is the last element of the 3x3 array, outside the old 2x2 part: grown durations are
    // zero, unlike grown datetimes, which are NaT.
    grid.conservative_resize({3, 3});
    EXPECT_EQ(grid.data()[8], 0);
    // A year is 365.2425 days, so two are 730.485 days * 86400000 ms = 63113904000 ms.
    EXPECT_DOUBLE_EQ(duration::to_milliseconds(2, duration::years), 63113904000.0);
    EXPECT_DOUBLE_EQ(duration::ms_to_unit(63113904000.0, duration::days), 730.485);
    EXPECT_EQ(duration::char_to_unit('d'), duration::days);
    // An unknown letter falls back to days instead of failing.
    EXPECT_EQ(duration::char_to_unit('x'), duration::days);
    EXPECT_EQ(duration::char_to_unit('y'), duration::years);
}

TEST(Duration, Formats) {
    struct Case { const char* format; bool ok; };
    // A format is either a unit letter or one of a few clock patterns, matched with case. A bare
    // trailing point is accepted, and up to nine S digits; ten are refused. "dd:hh:mm" is refused
    // although "hh:mm" is accepted.
    const Case cases[] = {{"mm:ss.", true},  {"dd:hh:mm:ss.SSSSSSSSS", true}, {"y", true},  {"hh:mm", true},
                          {"ss", false},     {"hh", false},  {"d:h", false},  {"HH:MM:SS", false},
                          {"dd:hh:mm", false}, {"hh:mm:ss.SSSSSSSSSS", false}};
    for (const auto& c : cases) {
        duration d;
        EXPECT_EQ(d.set_format(c.format), c.ok) << c.format;
        // A refused format changes nothing, so the default "hh:mm:ss" is still there.
        EXPECT_EQ(d.get_format(), c.ok ? c.format : "hh:mm:ss");
    }
    duration a(1, duration::days);
    // The copy has its own values and format: changing either in b must leave a at one day,
    // 86400000 ms, shown as "d".
    duration b = a;
    b.data()[0] = 5;
    ASSERT_TRUE(b.set_format("s"));
    EXPECT_EQ(a.data()[0], 86400000);
    EXPECT_EQ(a.get_format(), "d");
}

TEST(CalendarDuration, ElementText) {
    using E = za_calendar_duration_elem;
    E only_seconds;
    only_seconds.seconds = 1.5;
    E parts(1, 2, 3, 4, 5, 6);
    E ten_days;
    ten_days.days = 10;
    E precise;
    precise.seconds = 1.23456;
    E fourteen;
    fourteen.months = 14;
    struct Case { E e; const char* format; const char* text; };
    // The format letters decide how months and days are regrouped: 14 months read as 1y 2mo with
    // y, 4q 2mo with q (4 * 3 + 2), and 14mo with neither. Zero date units are left out, but a
    // nonzero time part shows h, m and s together. Seconds are rounded to three decimals, and an
    // empty element reads "0d" with no leading space.
    const Case cases[] = {{E(), "ymdt", "0d"},        {E(), "mdt", "0d"},
                          {only_seconds, "ymdt", " 0h 0m 1.5s"}, {parts, "ymdt", " 1y 2mo 3d 4h 5m 6s"},
                          {precise, "ymdt", " 0h 0m 1.235s"},    {ten_days, "mwdt", " 1w 3d"},
                          {ten_days, "mdt", " 10d"},             {fourteen, "ymdt", " 1y 2mo"},
                          {fourteen, "qmdt", " 4q 2mo"},         {fourteen, "mdt", " 14mo"}};
    for (const auto& c : cases) EXPECT_EQ(calendar_duration::elem_to_string(c.e, c.format), c.text);
}

TEST(CalendarDuration, Normalisation) {
    using E = za_calendar_duration_elem;
    // normalize works in place; taking the element by value leaves the caller's original as it
    // was.
    auto norm = [](E e) {
        calendar_duration::normalize(e);
        return e;
    };
    E m14; m14.months = 14;
    E r = norm(m14);
    EXPECT_EQ(r.years, 1); EXPECT_EQ(r.quarters, 0); EXPECT_EQ(r.months, 2);
    // The split goes toward zero, so both parts keep the sign: -14 months is -1 year and -2
    // months, not -2 years and 10 months.
    E neg; neg.months = -14;
    r = norm(neg);
    EXPECT_EQ(r.years, -1); EXPECT_EQ(r.months, -2);
    E d10; d10.days = 10;
    r = norm(d10);
    EXPECT_EQ(r.weeks, 1); EXPECT_EQ(r.days, 3);
    // Hours, minutes and seconds are combined into one total before being split again, so mixed
    // signs cancel: 60 - 30 = 30 minutes here, and 300 - 30 = 270 s, or 4 min 30 s, below.
    E hm; hm.hours = 1; hm.minutes = -30;
    r = norm(hm);
    EXPECT_EQ(r.hours, 0); EXPECT_EQ(r.minutes, 30);
    E ms; ms.minutes = 5; ms.seconds = -30;
    r = norm(ms);
    EXPECT_EQ(r.minutes, 4); EXPECT_EQ(r.seconds, 30);
    E s90; s90.seconds = 90;
    r = norm(s90);
    EXPECT_EQ(r.minutes, 1); EXPECT_EQ(r.seconds, 30);
    E m125; m125.minutes = 125;
    r = norm(m125);
    EXPECT_EQ(r.hours, 2); EXPECT_EQ(r.minutes, 5);
    // Months and days are not traded against each other, since a month has no fixed number of
    // days; opposite signs therefore remain.
    E mixed; mixed.months = 1; mixed.days = -2;
    r = norm(mixed);
    EXPECT_EQ(r.months, 1); EXPECT_EQ(r.days, -2);
    // With NaN or infinite seconds there is no total to split, so 99 minutes stay 99 rather than
    // becoming 1 h 39 min.
    E nan_e; nan_e.minutes = 99; nan_e.seconds = k_nan;
    EXPECT_EQ(norm(nan_e).minutes, 99);
    E inf_e; inf_e.minutes = 99; inf_e.seconds = k_inf;
    EXPECT_EQ(norm(inf_e).minutes, 99);
    // Totals beyond 32 bits leave the element as it was instead of wrapping.
    E huge; huge.minutes = 1; huge.seconds = 1e15;
    EXPECT_EQ(norm(huge).seconds, 1e15);

    // This constructor normalises its element: 125 min + 61 s = 7561 s, which is 2 h 6 min 1 s.
    calendar_duration p(0, 14, 0, 0, 125, 61);
    const E& e = p.data()[0];
    EXPECT_EQ(e.years, 1); EXPECT_EQ(e.months, 2); EXPECT_EQ(e.hours, 2); EXPECT_EQ(e.minutes, 6);
    EXPECT_EQ(e.seconds, 1);

    // The element's own constructor stores its fields as given, in contrast to the array
    // constructor above.
    E raw(1, 14, 40, 25, 61, 75.5);
    EXPECT_EQ(raw.months, 14); EXPECT_EQ(raw.days, 40); EXPECT_EQ(raw.hours, 25); EXPECT_EQ(raw.minutes, 61);
    EXPECT_EQ(raw.quarters, 0); EXPECT_EQ(raw.weeks, 0);
}

TEST(CalendarDuration, FromMillisecondsAndFormats) {
    za_calendar_duration_elem e;
    // Milliseconds fill only the time fields: 25 hours are not turned into a day, because a
    // calendar day need not last 24 hours.
    calendar_duration::set_elem_from_ms(e, 90061000);
    EXPECT_EQ(e.hours, 25); EXPECT_EQ(e.minutes, 1); EXPECT_EQ(e.seconds, 1); EXPECT_EQ(e.days, 0);
    calendar_duration::set_elem_from_ms(e, -90061000);
    EXPECT_EQ(e.hours, -25); EXPECT_EQ(e.minutes, -1); EXPECT_EQ(e.seconds, -1);
    // No plain cast of NaN or out-of-range hours into 32 bits.
    for (double bad : {k_nan, k_inf, 1e300}) {
        calendar_duration::set_elem_from_ms(e, bad);
        EXPECT_EQ(e.hours, 0);
        EXPECT_EQ(e.minutes, 0);
    }
    // Relies on 1e300 being the last value of the loop: with hours and minutes at 0, the whole
    // amount is left in seconds, 1e300 / 1000 = 1e297.
    EXPECT_TRUE(calendar_duration::is_nan(e) == false && e.seconds == 1e297);
    calendar_duration::set_elem_from_ms(e, k_nan);
    EXPECT_TRUE(calendar_duration::is_nan(e));

    struct Case { const char* format; bool ok; };
    // The accepted formats all contain m, d and t, with y, q and w optional; leaving out a
    // required letter or adding an unknown one is refused.
    const Case cases[] = {{"mdt", true}, {"yqmwdt", true}, {"ymwdt", true}, {"ymd", false},
                          {"dt", false}, {"", false},      {"ymdtx", false}};
    for (const auto& c : cases) EXPECT_EQ(calendar_duration().set_format(c.format), c.ok) << c.format;

    calendar_duration grow(1, 1);
    grow.conservative_resize({1, 3});
    EXPECT_EQ(calendar_duration::elem_to_string(grow.data()[2], grow.get_format()), "0d");
    calendar_duration copy = grow;
    copy.data()[0].days = 4;
    EXPECT_EQ(grow.data()[0].days, 0);
}

TEST(Datetime, DisplayAndZones) {
    datetime six(std::vector<long>{2, 3});
    for (long i = 0; i < 6; ++i) EXPECT_EQ(six.display_string(i), "NaT");
    // Six elements have indexes 0 to 5, so 6 is just past the end and gives an empty text, not
    // "NaT".
    EXPECT_EQ(six.display_string(6), "");
    EXPECT_EQ(six.display_string(-1), "");
    six.data()[0] = k_inf;
    six.data()[1] = -k_inf;
    EXPECT_EQ(six.display_string(0), "Inf");
    EXPECT_EQ(six.display_string(1), "-Inf");

    datetime epoch(0.0);
    EXPECT_TRUE(epoch.set_format("uuuu-MM-dd"));
    // Fixing the zone keeps the expected texts independent of the machine's local time.
    EXPECT_TRUE(epoch.set_timezone("UTC"));
    EXPECT_EQ(epoch.display_string(0), "1970-01-01");
    // A refused pattern leaves the earlier one in force, as the next check shows.
    EXPECT_FALSE(epoch.set_format("uuuu-MM-dd jjj"));
    EXPECT_EQ(utf8(display_pattern(epoch)), "uuuu-MM-dd");
    EXPECT_TRUE(epoch.set_format("uuuu-MM-dd HH:mm:ss"));
    EXPECT_EQ(epoch.display_string(0), "1970-01-01 00:00:00");

    datetime copy = epoch;
    // The zone affects the display only. One second after the epoch reads 08:00:01 in Shanghai,
    // eight hours ahead of UTC, while the stored value remains 1000.
    copy.set_timezone("Asia/Shanghai");
    copy.data()[0] = 1000;
    EXPECT_EQ(zone_id(epoch), "UTC");
    EXPECT_EQ(epoch.data()[0], 0);
    EXPECT_EQ(copy.display_string(0), "1970-01-01 08:00:01");
    // An unknown zone name is not reported as a failure: the zone becomes ICU's "Etc/Unknown" and
    // the instant is kept.
    EXPECT_TRUE(copy.set_timezone("No/Such_Zone"));
    EXPECT_EQ(zone_id(copy), "Etc/Unknown");
    EXPECT_EQ(copy.data()[0], 1000);

    datetime moved(std::move(copy));
    // A moved-from datetime must still accept a new value.
    copy = datetime(5.0);
    EXPECT_EQ(copy.data()[0], 5);
}

TEST(Datetime, FieldsParsingAndGrowth) {
    // The expected instant is midnight UTC, so the local zone is set before any fields are
    // converted.
    setenv("TZ", "UTC", 1);
    // Days past the end of the month roll over: February 2024 has 29 days, so the 30th becomes 1
    // March.
    const double leap = datetime::from_ymdhms(2024, 2, 30, 0, 0, 0, 0);
    EXPECT_EQ(leap, 1709251200000.0);  // 2024-03-01 00:00:00 UTC
    // Proleptic calendar: 1582-10-10 is an ordinary Gregorian date, 5 days after 1582-10-05.
    const double a = datetime::from_ymdhms(1582, 10, 10, 0, 0, 0, 0);
    // The mixed Julian and Gregorian calendar skips 5 to 14 October 1582, so both dates lie in
    // that gap and tell the two calendars apart.
    const double b = datetime::from_ymdhms(1582, 10, 5, 0, 0, 0, 0);
    EXPECT_EQ(a - b, 5 * 86400000.0);
    EXPECT_TRUE(std::isnan(datetime("not a date").data()[0]));

    datetime one(3.0);
    one.conservative_resize({3, 1});
    EXPECT_EQ(one.data()[0], 3);
    EXPECT_TRUE(std::isnan(one.data()[1]) && std::isnan(one.data()[2]));
    datetime two(3.0);
    two.resize({3, 1});
    // Growth never shows 1970-01-01: fresh instants are NaT.
    for (long i = 0; i < 3; ++i) EXPECT_TRUE(datetime::is_NaT(two.data()[i]));
    two.resize(3, 1);
    EXPECT_EQ(two.rows(), 3);
}

TEST(Categorical, CategoryOperations) {
    // The repeated "a" and the reserved "<undefined>" add no category, leaving a = 1, b = 2, c =
    // 3. Code 0 means undefined; -1 means no such name.
    const std::vector<std::string> names{"a", "b", "a", "<undefined>", "c"};
    categorical c({1, 4}, false, &names, 0);
    EXPECT_EQ(c.category_count_, 3);
    EXPECT_EQ(c.get_code("b"), 2);
    EXPECT_EQ(c.get_code("<undefined>"), 0);
    EXPECT_EQ(c.get_code(""), -1);
    EXPECT_EQ(c.get_code("z"), -1);
    EXPECT_EQ(c.add_category_name("d"), 4);
    // Adding a known name returns its existing code, and an empty name is refused with -1, so only
    // "d" raises the count to 4.
    EXPECT_EQ(c.add_category_name("b"), 2);
    EXPECT_EQ(c.add_category_name(""), -1);
    EXPECT_EQ(c.category_count_, 4);

    c.codes_ << 1, 2, 3, 0;
    categorical kept = c;
    // With true the elements follow the removal: those of "b" become undefined and code 3 moves
    // down to 2, still meaning "c". With false, below, only the names move, and the element keeps
    // 3 while "c" is now 2.
    c.remove_category_name("b", true);
    EXPECT_EQ(c.codes_[1], 0);
    EXPECT_EQ(c.codes_[2], 2);
    EXPECT_EQ(c.get_code("c"), 2);
    kept.remove_category_name("b", false);
    EXPECT_EQ(kept.codes_[2], 3);
    EXPECT_EQ(kept.get_code("c"), 2);
    // Codes 0 and count + 1 are outside the valid range 1 to count, so neither call removes
    // anything.
    c.remove_category_name(0L, true);
    c.remove_category_name(c.category_count_ + 1, true);
    EXPECT_EQ(c.category_count_, 3);

    // Renaming by name returns the code, -1 for an unknown old name, or -2 when the new one is
    // taken or reserved. Renaming by code returns the resulting name, or an empty text when
    // refused.
    EXPECT_EQ(c.rename_category("a", "c"), -2);
    EXPECT_EQ(c.rename_category("zz", "q"), -1);
    EXPECT_EQ(c.rename_category(5L, "q"), "");
    EXPECT_EQ(c.rename_category("a", "<undefined>"), -2);
    EXPECT_EQ(c.rename_category(1L, ""), "");
    EXPECT_EQ(c.rename_category("a", "x"), 1);
    EXPECT_EQ(c.rename_category(1L, "y"), "y");
    EXPECT_EQ(c.get_code("y"), 1);
    EXPECT_EQ(c.get_code("x"), -1);
}

TEST(Categorical, ReorderReplaceAndResize) {
    const std::vector<std::string> names{"c", "a", "b"};
    categorical c(1, 3, true, &names, categorical::ORDINAL | categorical::PROTECTED);
    EXPECT_TRUE(c.is_ordinal_ && c.is_protected_);
    c.codes_ << 1, 2, 0;
    // Sorting gives a = 1, b = 2, c = 3 and rewrites the codes so each element keeps its meaning:
    // "c" goes from 1 to 3, "a" from 2 to 1, and undefined stays 0. Slot 0 of the names holds an
    // empty text, so a code indexes the list directly.
    c.reorder_category_names();
    EXPECT_EQ(c.category_names_, (std::vector<std::string>{"", "a", "b", "c"}));
    EXPECT_EQ(c.codes_[0], 3);
    EXPECT_EQ(c.codes_[1], 1);
    EXPECT_EQ(c.codes_[2], 0);

    categorical r(1, 2, false, nullptr, 0);
    r.codes_ << 1, 2;
    // The flag decides what happens to existing elements: false keeps their codes under the new
    // names, true sets them back to undefined. Both return the number of categories.
    EXPECT_EQ(r.set_category_names({"x", "y"}, false), 2);
    EXPECT_EQ(r.codes_[1], 2);
    EXPECT_EQ(r.set_category_names({"x", "y"}, true), 2);
    EXPECT_EQ(r.codes_[1], 0);

    r.codes_ << 1, 2;
    // Existing codes survive the growth and the added elements are undefined.
    r.conservative_resize({1, 4});
    EXPECT_EQ(r.codes_[1], 2);
    EXPECT_EQ(r.codes_[3], 0);
    r.conservative_resize(2, 2);
    EXPECT_EQ(r.rows(), 2);
}
