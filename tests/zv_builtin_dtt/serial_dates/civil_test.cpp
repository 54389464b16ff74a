// The plain day arithmetic against a proleptic ICU calendar, field by field.
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/gregocal.h>

#include <zelvara/zv_calendar/date_vector.hpp>

#include "serial_dates/civil.hpp"

namespace {

using namespace zelv::internal;

// ICU's unknown zone has offset 0 and no daylight time, so the zone of the machine plays no part.
// The cutover is moved back so that old dates stay Gregorian, as in the plain arithmetic.
std::unique_ptr<icu::GregorianCalendar> icu_calendar() {
    UErrorCode st = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getUnknown(), st);
    cal->setGregorianChange(-DBL_MAX, st);
    return cal;
}

TEST(CivilDates, DateVectorsMatchTheLenientCalendar) {
    // In a lenient calendar a field out of range carries into the next: month 13 of 2021 is
    // January 2022, month 0 is December 2020, and 15 March at -3 h -30 min -0.5 s is 14 March
    // 20:29:59.5.
    struct Case {
        double y, mo, d, h, mi, s;
    };
    // Carries, fractions of every field, negative and fractional years, months below 1.
    const Case cases[] = {
        {2021, 3, 15, 12, 0, 0},    {2021, 13, 1, 0, 0, 0},     {2021, 0, 1, 0, 0, 0},    {2021, -5, 1, 0, 0, 0},
        {2024, 3, 0, 0, 0, 0},      {2023, 2, 29, 0, 0, 0},     {1900, 2, 29, 0, 0, 0},   {2000, 2, 29, 25, 61, 61},
        {0, 1, 1, 0, 0, 0},         {-1, 12, 31, 0, 0, 0},      {-400, 2, 29, 0, 0, 0},   {-4713, 11, 24, 12, 0, 0},
        {2021, 3, 15.25, 0, 0, 0},  {2021, 3, 15, 1.5, 0, 0},   {2021, 3, 15, 0, 0, 9.25}, {2021, 3, 15, -3, -30, -0.5},
        {2024.5, 1, 1, 0, 0, 0},    {2023.25, 1, 1, 0, 0, 0},   {-3.5, 6, 1, 0, 0, 0},    {1970, 1, 1, 0, 0, 0.0004},
        {9999, 12, 31, 23, 59, 59.999}, {2021, 1, 1, 0, 0, 1e5}, {2021, 400, 1, 0, 0, 0}, {2021, 1, -400, 0, 0, 0},
    };
    auto cal = icu_calendar();
    for (const Case& c : cases) {
        // The calendar route takes months from 0 and the civil function from 1, hence the 1 taken
        // off here but not in the call below.
        std::vector<double> v{c.y, c.mo - 1, c.d, c.h, c.mi, c.s};
        const double expected = date_vec_convert_to_num(cal, v, true);
        EXPECT_EQ(civil::instant_of_date_vector(c.y, c.mo, c.d, c.h, c.mi, c.s), expected)
            << c.y << " " << c.mo << " " << c.d << " " << c.h << " " << c.mi << " " << c.s;
    }
    // NaN in the first field, and below in the last, must come through as NaN and not reach an
    // integer conversion as a number.
    EXPECT_TRUE(std::isnan(civil::instant_of_date_vector(NAN, 1, 1, 0, 0, 0)));
    // A year beyond 32 bits lies past the calendar's range, for the caller to refuse.
    EXPECT_TRUE(zelv::datetime::beyond_calendar(civil::instant_of_date_vector(3e9, 1, 1, 0, 0, 0)));
    // 1e7 fits in 32 bits, so here the size of the instant has to give it away, not the width of
    // the year.
    EXPECT_TRUE(zelv::datetime::beyond_calendar(civil::instant_of_date_vector(1e7, 1, 1, 0, 0, 0)));
    EXPECT_TRUE(std::isnan(civil::instant_of_date_vector(2024, 1, 1, 0, 0, NAN)));
}

TEST(CivilDates, FieldsMatchTheCalendarOverManyMillennia) {
    auto cal = icu_calendar();
    std::mt19937_64 gen(7);
    // About 30000 years either side of 1970, with fractions of a millisecond.
    std::uniform_real_distribution<double> ms(-1e15, 1e15);
    for (int k = 0; k < 20000; ++k) {
        // The first two rounds use fixed edges. -0.5 must floor to 31 December 1969 23:59:59.999
        // and not round to the epoch; 86399999.75 must stay in the last millisecond of 1 January
        // 1970.
        const double t = k < 2 ? (k == 0 ? -0.5 : 86399999.75) : ms(gen);
        UErrorCode st = U_ZERO_ERROR;
        cal->setTime(t, st);
        const int era = cal->get(UCAL_ERA, st);
        const int year = cal->get(UCAL_YEAR, st);
        const civil::date_fields f = civil::fields_of_instant(t);
        // Era 0 is BC, so 1 BC is compared as year 0.
        ASSERT_EQ(f.v[0], era == 0 ? 1 - year : year) << t;
        ASSERT_EQ(f.v[1], cal->get(UCAL_MONTH, st) + 1) << t;
        ASSERT_EQ(f.v[2], cal->get(UCAL_DATE, st)) << t;
        ASSERT_EQ(f.v[3], cal->get(UCAL_HOUR_OF_DAY, st)) << t;
        ASSERT_EQ(f.v[4], cal->get(UCAL_MINUTE, st)) << t;
        // Seconds and milliseconds share one field: 45 s and 250 ms are 45.25. Any smaller
        // fraction of the instant is dropped, so the comparison can be exact.
        ASSERT_EQ(f.v[5], cal->get(UCAL_SECOND, st) + cal->get(UCAL_MILLISECOND, st) / 1000.0) << t;
        ASSERT_EQ(civil::weekday_of_days(civil::days_of_instant(t)), cal->get(UCAL_DAY_OF_WEEK, st)) << t;
    }
}

}  // namespace
