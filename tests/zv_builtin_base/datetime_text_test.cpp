/*
 * Checks how date, time and duration texts become numbers and how format strings are validated or
 * translated to ICU patterns. Durations go through a format check or a layout inferred from the
 * text, while dates go through ICU calendars with a given zone and locale or through the free-form
 * delimiter parser. Depending on the helper, unreadable input yields NaN or throws an error with a
 * fixed text, and the case tables record which. Expected instants are milliseconds since 1970 in
 * UTC, computed by utc_ms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <zelvara/zv_calendar/date_vector.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/duration_text.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using testing_values::error_of;
using testing_values::utc_ms;

namespace {

// Gives the UTC year that date texts without a year are expected to get; tm_year counts from 1900.
int current_year() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    return t.tm_year + 1900;
}

}  // namespace

TEST(DurationText, InputFormats) {
    struct Case { const char* format; int digits, layout; };
    // The layout number names the fields: 1 for hh:mm, 2 for mm:ss, 3 for hh:mm:ss and 4 with days
    // in front. The digit count is the number of S letters after the dot, up to nine.
    const Case cases[] = {{"hh:mm:ss.SSS", 3, 3}, {"mm:ss", 0, 2}, {"hh:mm", 0, 1}, {"dd:hh:mm:ss.SSSSSSSSS", 9, 4},
                          {"hh:mm:ss", 0, 3}};
    for (const auto& c : cases) {
        std::string f = c.format;
        const myINFMT d = check_input_format(f);
        EXPECT_EQ(d.fraction_digits, c.digits) << c.format;
        EXPECT_EQ(d.field_layout, c.layout) << c.format;
        EXPECT_EQ(d.format, c.format);
    }
    // Refused are a fraction without seconds, hours beside seconds without minutes, ten fraction
    // digits, lower-case fraction letters and a dot with nothing after it.
    for (const char* bad : {"hh:mm.S", "hh:ss", "mm:ss.SSSSSSSSSS", "hh:mm:ss.sss", "hh:mm:ss."}) {
        std::string f = bad;
        EXPECT_EQ(error_of([&] { check_input_format(f); }), std::string("格式 '") + bad + "' 不受支持。");
    }
}

TEST(DurationText, TextsToMilliseconds) {
    struct Case { const char* text; int layout, digits; double ms; int layout_after; };
    const double n = std::nan("");
    // Layout 0 lets the number of fields decide, so three fields give 3 and four give 4, but two
    // are ambiguous and give NaN. 1:02:03:04.5 adds up to 86400000 + 7200000 + 180000 + 4500 =
    // 93784500. The sign covers the whole duration even when the hours are zero, as in -00:30:00.
    // Leading hours may exceed 23, so 25:00:00 is valid, but after a day field 24 is not.
    const Case cases[] = {
        {"01:30:00", 0, 9, 5400000, 3},
        {"1:02:03:04.5", 0, 9, 93784500, 4},
        {"01:30", 0, 9, n, 0},
        {"-01:30:00", 0, 9, -5400000, 3},
        {"-00:30:00", 3, 9, -1800000, 3},
        {"-1:30", 1, 0, -5400000, 1},
        {"01:60:00", 0, 9, n, 3},
        {"25:00:00", 3, 9, 90000000, 3},
        {"1:24:00:00", 4, 9, n, 4},
        {"00:00:59.999", 3, 0, n, 3},
        {"00:00:59.999", 3, 3, 59999, 3},
        {"01::00", 0, 9, n, 3},
        {"1:2:3x", 0, 9, n, 3},
        {"+1:2:3", 0, 9, n, 3},
        {"", 0, 9, n, 0},
        {"5:-30", 2, 0, n, 2},
        {"1:00:-5", 3, 0, 3595000, 3},
    };
    for (const auto& c : cases) {
        // With zero fraction digits a text carrying a fraction is refused, which is why
        // 00:00:59.999 appears with both 0 and 3.
        myINFMT d{c.digits, c.layout, ""};
        const double ms = check_input_time_string(c.text, d);
        // NaN never equals itself, so the expected failures need isnan instead of a comparison.
        if (std::isnan(c.ms))
            EXPECT_TRUE(std::isnan(ms)) << c.text << " gave " << ms;
        else
            EXPECT_EQ(ms, c.ms) << c.text;
        // The inferred layout is stored even when a field is out of range: 01:60:00 gives NaN but
        // leaves layout 3.
        EXPECT_EQ(d.field_layout, c.layout_after) << c.text;
    }
    double v = 0;
    EXPECT_TRUE(digit_str_to_double("007", v, false));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(digit_str_to_double("-3.25", v, true));
    EXPECT_EQ(v, -3.25);
    // A dot needs digits on both sides, and exponents, blanks and a lone sign are refused. With
    // the flag false, as in the check after this loop, a fraction is refused too.
    for (const char* bad : {"3.", ".5", "1e3", " 1", "-", ""}) EXPECT_FALSE(digit_str_to_double(bad, v, true)) << bad;
    EXPECT_FALSE(digit_str_to_double("3.5", v, false));
}

TEST(DatetimeFormat, LanguageLettersToIcuPatterns) {
    struct Case { const char* in; const char* out; };
    // The input uses mm for months and MM for minutes, the reverse of ICU, so the two must be told
    // apart before either is rewritten. FFF becomes SSS, an AM or PM marker in either case becomes
    // a, and a single m or d becomes the five-letter narrow form.
    const Case cases[] = {
        {"dd-mmm-yyyy HH:MM:SS", "dd-MMM-yyyy HH:mm:ss"},
        {"mmm.dd,yyyy HH:MM:SS PM", "MMM.dd,yyyy HH:mm:ss a"},
        {"HH:MM:SS.FFF", "HH:mm:ss.SSS"},
        {"dddd mmmm dd", "EEEE MMMM dd"},
        {"QQ-YYYY", "QQQ-yyyy"},
        {"dd/mm/dd", "dd/MM/dd"},
        {"dddd, dddd", "EEEE, dddd"},
        {"", ""},
        {"pm", "a"},
        {"AM", "a"},
        {"m/d", "MMMMM/EEEEE"},
        {"QQ HH", "QQQ HH"},
        {"yyyyQQ", "yyyyQQQ"},
    };
    for (const auto& c : cases) {
        std::string f = c.in;
        replace_infmt_to_icufmt_and_check(f);
        EXPECT_EQ(f, c.out) << c.in;
    }
    // A second year or hour field is an error.
    for (const char* repeated : {"yyyy-mm-dd yyyy", "HH:MM HH"}) {
        std::string f = repeated;
        EXPECT_EQ(error_of([&] { replace_infmt_to_icufmt_and_check(f); }), "重复设定，指定输入格式无效。");
    }
    // A quarter is accepted beside a year but not beside a month.
    std::string q = "QQ-mm";
    EXPECT_EQ(error_of([&] { replace_infmt_to_icufmt_and_check(q); }), "QQ 只能单独使用或与年份设定符一起使用。");
}

TEST(DatetimeFormat, DefaultFormatFromTheSystemDateFormat) {
    // The ISO order alone selects the numeric pattern; the other formats tried here, including an
    // empty one, fall back to the pattern with a month name.
    EXPECT_EQ(default_date_format_for("%Y-%m-%d"), "uuuu-MM-dd");
    EXPECT_EQ(default_date_format_for("%m/%d/%Y"), "dd-MMM-uuuu");
    EXPECT_EQ(default_date_format_for("%d.%m.%Y"), "dd-MMM-uuuu");
    EXPECT_EQ(default_date_format_for(""), "dd-MMM-uuuu");
    // The C locale's date format is %m/%d/%y; read through nl_langinfo, no shell involved.
    const char* before = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards that
    // pointer is just tested for null, to tell an unset variable from an empty one.
    const std::string saved = before ? before : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(get_default_date_format(), "dd-MMM-uuuu");
    if (before)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(DatetimeParse, CandidatePatterns) {
    const auto& single = single_text_candidate_patterns();
    // The size is asserted first, since the entries 13 and 52 are read below. Positions matter
    // because candidates are tried in order.
    ASSERT_EQ(single.size(), 53u);
    std::string s;
    single[0].toUTF8String(s);
    EXPECT_EQ(s, "dd-MMM-uuuu hh:mm:ss.SSSSSSSSS a");
    // toUTF8String appends to its target, so the string must be emptied between reads.
    s.clear();
    single[13].toUTF8String(s);
    EXPECT_EQ(s, "uuuu-MM-dd");
    s.clear();
    single[52].toUTF8String(s);
    EXPECT_EQ(s, "HH:mm:ss");
    EXPECT_EQ(epoch_text_candidate_patterns().size(), 28u);
    // Built once: the same table on every call.
    EXPECT_EQ(&single, &single_text_candidate_patterns());
}

TEST(DatetimeParse, TextsWithPinnedZoneAndLocale) {
    // createTimeZone hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("UTC"));
    std::unique_ptr<icu::TimeZone> shanghai(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    const icu::Locale en("en_US");
    auto cal = make_proleptic_calendar(*utc, en);
    // A lenient calendar would roll 2024-02-30 over into March instead of refusing it.
    cal->setLenient(false);
    struct Case { const char* text; const char* pattern; const icu::TimeZone* zone; double ms; };
    const double n = std::nan("");
    // The text must be used up completely, so a trailing x gives NaN. 14:30 in Shanghai is 06:30
    // UTC, eight hours earlier. The year 800 lies 427334 days before 1970 when Gregorian rules are
    // extended backwards; a calendar switching to Julian rules in 1582 would give another value.
    const Case cases[] = {
        {"2024-03-05", "uuuu-MM-dd", utc.get(), utc_ms(2024, 3, 5)},
        {"2024-03-05x", "uuuu-MM-dd", utc.get(), n},
        {"2024-03-05 14:30:00", "uuuu-MM-dd HH:mm:ss", utc.get(), utc_ms(2024, 3, 5, 14, 30)},
        {"2024-03-05 14:30:00", "uuuu-MM-dd HH:mm:ss", shanghai.get(), utc_ms(2024, 3, 5, 6, 30)},
        {"05-Mar-2024", "dd-MMM-uuuu", utc.get(), utc_ms(2024, 3, 5)},
        {"2024-02-30", "uuuu-MM-dd", utc.get(), n},
        {"0800-01-01", "uuuu-MM-dd", utc.get(), -36921657600000.0},
    };
    for (const auto& c : cases) {
        // The calendar is reused, and fields left from the previous text would otherwise leak into
        // patterns that do not set them.
        cal->clear();
        icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(c.pattern);
        const double got = parse_str_to_date_by_calendar(c.text, *c.zone, pattern, en, *cal);
        if (std::isnan(c.ms))
            EXPECT_TRUE(std::isnan(got)) << c.text;
        else
            EXPECT_EQ(got, c.ms) << c.text;
    }
    icu::UnicodeString p = "uuuu-MM-dd";
    EXPECT_EQ(parse_str_to_date("2024-03-05", *utc, p, en), utc_ms(2024, 3, 5));
    EXPECT_EQ(epochtime_convert_string_to_udate("2000-01-01 00:00:01", *utc), utc_ms(2000, 1, 1, 0, 0, 1));
    // Where the pattern parser answers NaN, this conversion throws and quotes the text.
    EXPECT_EQ(error_of([&] { epochtime_convert_string_to_udate("not a date", *utc); }),
              "无法识别 'not a date' 的日期/时间格式。");
}

TEST(DatetimeZone, ZonesAndLocales) {
    std::unique_ptr<icu::TimeZone> unknown(icu::TimeZone::createTimeZone("Etc/Unknown"));
    std::unique_ptr<icu::TimeZone> shanghai(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("UTC"));
    // Consistent means that both zones are set or both are unknown; two different real zones still
    // count as consistent.
    EXPECT_FALSE(are_timezones_consistent(unknown.get(), shanghai.get()));
    EXPECT_TRUE(are_timezones_consistent(shanghai.get(), utc.get()));
    EXPECT_TRUE(are_timezones_consistent(unknown.get(), &icu::TimeZone::getUnknown()));
    EXPECT_EQ(get_timezone_str(*shanghai), "Asia/Shanghai");

    struct Case { const char* in; bool valid; const char* out; };
    // The name is changed in place: zh_CN gains its script and the old code iw becomes he. An
    // invalid name is left as it was, and so is the valid en_us.
    const Case cases[] = {{"zh_CN", true, "zh_Hans_CN"}, {"en_us", true, "en_us"}, {"iw", true, "he"},
                          {"zh_TW", true, "zh_Hant_TW"}, {"xx_YY_bogus", false, "xx_YY_bogus"}};
    for (const auto& c : cases) {
        std::string name = c.in;
        EXPECT_EQ(is_valid_locale(name), c.valid) << c.in;
        EXPECT_EQ(name, c.out);
    }
}

TEST(DateVector, FractionsAndNumbers) {
    std::vector<double> v{2024.5, 0, 1, 0, 0, 0};
    date_vec_fraction_ms(v);
    EXPECT_DOUBLE_EQ(v[2], 1 + 183.5);
    // A month below zero is raised to 0, the zero-based January.
    std::vector<double> w{2023.5, -3, 1, 0, 0, 0};
    EXPECT_EQ(date_vec_fraction_ms(w), 43200000.0);  // the half day left over
    EXPECT_EQ(w[1], 0);
    // Fractions of time fields are returned as milliseconds: half an hour is 1800000, a quarter
    // minute 15000 and half a second 500.
    std::vector<double> h{2000, 0, 1, 1.5, 0.25, 0.5};
    EXPECT_EQ(date_vec_fraction_ms(h), 1800000 + 15000 + 500);

    std::unique_ptr<icu::GregorianCalendar> cal = make_proleptic_calendar(icu::TimeZone::getUnknown(), icu::Locale("en_US"));
    // Months in a date vector are zero-based, unlike the arguments of utc_ms, so this is 1 January
    // 1970.
    std::vector<double> epoch{1970, 0, 1, 0, 0, 0};
    // With false the result is a day number, in which 1970-01-01 is 719529; with true the count
    // starts at 1970 itself.
    EXPECT_EQ(date_vec_convert_to_num(cal, epoch, false), 719529.0);
    EXPECT_EQ(date_vec_convert_to_num(cal, epoch, true), 0.0);
    std::vector<double> bad{std::nan(""), 0, 1, 0, 0, 0};
    EXPECT_TRUE(std::isnan(date_vec_convert_to_num(cal, bad, true)));
}

TEST(DateVector, FreeFormTexts) {
    const int y = current_year();
    struct Case { const char* text; double ms; };
    // A time alone falls on 1 January of the current year, and 12:15 am becomes 00:15. 03/05/2024
    // is read with the month first. In 15/03/2024 the 15 is taken as the year and 2024 as the day,
    // so the expected value is 1 March of year 15 plus 2023 days.
    const Case cases[] = {
        {"2024-03-05 14:30:15", utc_ms(2024, 3, 5, 14, 30, 15)},
        {"03/05/2024", utc_ms(2024, 3, 5)},
        {"5-Sep.-2024", utc_ms(2024, 9, 5)},
        {"10:30 pm", utc_ms(y, 1, 1, 22, 30)},
        {"12:15 am", utc_ms(y, 1, 1, 0, 15)},
        {"15/03/2024", utc_ms(15, 3, 1) + 2023.0 * 86400000.0},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        double ms = 0;
        parse_text_by_delimiter(t, ms);
        EXPECT_EQ(ms, c.ms) << c.text;
    }
    // Without a pivot a two-digit year falls within [y - 50, y + 49] of the current year y.
    for (const int year : {y, y - 50, y + 49}) {
        char text[32];
        // The zero padding keeps two digits, so 2005 is written as 05. The years y - 50 and y + 49
        // are the two ends of the window, where an error by one would show.
        std::snprintf(text, sizeof text, "5-mar-%02d", year % 100);
        std::string t = text;
        double ms = 0;
        parse_text_by_delimiter(t, ms);
        EXPECT_EQ(ms, utc_ms(year, 3, 5)) << text;
    }
    // With pivot 1976 the digits 24 mean 2024, because 1924 lies before the pivot.
    std::string two = "5-mar-24";
    double ms = 0;
    parse_text_by_delimiter(two, ms, 1976);
    EXPECT_EQ(ms, utc_ms(2024, 3, 5));

    struct Bad { const char* text; const char* message; };
    // Words without a month name fail on the month lookup, blanks do not separate date fields, and
    // four fields are too many for a date or for a time.
    const Bad bad[] = {
        {"xyz", "无法查找一年中的月份。"},
        {"hello 2024", "无法查找一年中的月份。"},
        {"march 5 2024", "无法解析日期 'march 5 2024' 。"},
        {"10:20:30:40", " '10:20:30:40' 中的时间字段太多。"},
        {"1/2/3/4", " '1/2/3/4' 中的日期字段太多。"},
        {"//", "无法解析日期 '//' "},
    };
    for (const auto& b : bad) {
        std::string t = b.text;
        double r = 0;
        EXPECT_EQ(error_of([&] { parse_text_by_delimiter(t, r); }), b.message) << b.text;
    }
}
