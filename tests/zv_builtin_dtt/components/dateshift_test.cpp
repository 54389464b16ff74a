// dateshift against the same shifts made field by field on an ICU calendar, for instants next
// to changes of offset (midnight changes and skipped days included).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/tztrans.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "components/zone_clock.hpp"

namespace {

using zelv::za_obj;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

std::shared_ptr<za_obj> text(const char* s) { return std::make_shared<za_obj>(s, zelv::ZA_CHAR); }

// The instants are epoch milliseconds written straight into the storage; no conversion to the
// zone's wall clock is made here.
std::shared_ptr<za_obj> times(const std::vector<double>& ms, const char* zone) {
    auto d = new zelv::datetime(std::vector<long>{1, static_cast<long>(ms.size())});
    d->set_timezone(zone);
    for (std::size_t k = 0; k < ms.size(); ++k) d->data()[static_cast<long>(k)] = ms[k];
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DATETIME), d);
}

// args holds only what follows the time array, which is inserted in front as the first input. The
// result is copied out because the output value dies on return.
std::vector<double> shift(const std::shared_ptr<za_obj>& t, inputs args) {
    zelv::BuiltinFunction f = nullptr;
    EXPECT_TRUE(zelv::lookup_shared_function("dateshift", f));
    args.insert(args.begin(), t);
    outputs out(1);
    f(args, out);
    const auto& m = out[0]->payload<zelv::datetime>().data();
    return std::vector<double>(m.data(), m.data() + m.size());
}

// Instants around the changes of offset of 1990..2030.
std::vector<double> near_changes(const icu::TimeZone& zone) {
    std::vector<double> out;
    auto basic = dynamic_cast<const icu::BasicTimeZone*>(&zone);
    icu::TimeZoneTransition tr;
    // From the start of 1990 to the start of 2030. The false argument asks for a change strictly
    // after t; an inclusive search would return the same change again and the loop would not
    // advance.
    for (double t = 631152000000.0; basic->getNextTransition(t, false, tr) && tr.getTime() < 1893456000000.0;) {
        t = tr.getTime();
        // 25 hours on either side reaches the neighbouring local days, -1 ms is the last instant
        // under the old offset and 0 the first under the new one. 30 minutes falls inside the hour
        // that a one-hour change repeats or skips.
        for (double d : {-90000000.0, -3600000.0, -1.0, 0.0, 1800000.0, 43200000.0, 90000000.0}) out.push_back(t + d);
    }
    // And a spread over 1700..2200 (all a zone without changes gets).
    for (int k = 0; k < 500; ++k) out.push_back(-8520336000000.0 + k * 31556952000.0 + k * 3599999.5);
    return out;
}

// Field by field, as the shift is defined on a calendar.
struct calendar_shift {
    icu::GregorianCalendar cal;

    // Moving the changeover to before any date makes the calendar Gregorian throughout, instead of
    // Julian before October 1582. Errors are left in st, which the caller must check before using
    // the object.
    explicit calendar_shift(const icu::TimeZone& zone, UErrorCode& st) : cal(zone, icu::Locale::getDefault(), st) {
        cal.setGregorianChange(-DBL_MAX, st);
    }

    // Start of the unit that lies n units after the one containing x. The fields are read first,
    // then written back with the finer ones at their minimum. Working on wall-clock fields instead
    // of adding milliseconds is what keeps the result right across a change of offset.
    double start(double x, int unit, int n) {
        UErrorCode st = U_ZERO_ERROR;
        cal.setTime(x, st);
        const int era = cal.get(UCAL_ERA, st), y0 = cal.get(UCAL_YEAR, st);
        // ICU counts years before the common era upwards from 1, so 1 BC becomes year 0 here and y
        // + n stays continuous.
        const int y = era ? y0 : 1 - y0, mo = cal.get(UCAL_MONTH, st), d = cal.get(UCAL_DATE, st),
                  h = cal.get(UCAL_HOUR_OF_DAY, st), mi = cal.get(UCAL_MINUTE, st), s = cal.get(UCAL_SECOND, st);
        // set with six arguments leaves the milliseconds alone, so without the clear those of x
        // would survive into the result.
        cal.clear();
        switch (unit) {
            case 0: cal.set(y + n, 0, 1, 0, 0, 0); break;
            case 1:
                // Months count from 0: August is 7, and 3 * (7 / 3) = 6 is July, the first month
                // of its quarter.
                cal.set(y, 3 * (mo / 3), 1, 0, 0, 0);
                cal.add(UCAL_MONTH, 3 * n, st);
                break;
            // The calendar is lenient and carries overflow: December (11) plus 2 is month 13,
            // February of the next year. The day, hour, minute and second cases rely on the same
            // carry.
            case 2: cal.set(y, mo + n, 1, 0, 0, 0); break;
            case 3:
                cal.set(y, mo, d, 0, 0, 0);
                // Back to Sunday, which is day 1: a Wednesday is 4 and moves by 1 - 4 = -3 days.
                // Only then are whole weeks added.
                cal.add(UCAL_DATE, 1 - cal.get(UCAL_DAY_OF_WEEK, st), st);
                cal.add(UCAL_WEEK_OF_MONTH, n, st);
                break;
            case 4: cal.set(y, mo, d + n, 0, 0, 0); break;
            case 5: cal.set(y, mo, d, h + n, 0, 0); break;
            case 6: cal.set(y, mo, d, h, mi + n, 0); break;
            default: cal.set(y, mo, d, h, mi, s + n); break;
        }
        const double r = cal.getTime(st);
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // and the run goes on.
        EXPECT_TRUE(U_SUCCESS(st));
        return r;
    }

    // The given day of the week (1 Sunday) of the same Sunday-to-Saturday week.
    double same_week_day(double x, int target) {
        UErrorCode st = U_ZERO_ERROR;
        cal.setTime(x, st);
        const int dow = cal.get(UCAL_DAY_OF_WEEK, st), date = cal.get(UCAL_DATE, st);
        // Only the date changes, so the time of day is kept. Friday the 3rd (day 6) with target 1
        // gives 3 + 1 - 6 = -2, which the calendar resolves to the 28th of a preceding 30-day
        // month.
        cal.set(UCAL_DATE, date + target - dow);
        return cal.getTime(st);
    }
};

// The order must match the unit numbers in the switch of calendar_shift::start, since the same
// index picks both.
const char* const unit_words[] = {"year", "quarter", "month", "week", "day", "hour", "minute", "second"};

TEST(Dateshift, UnitBoundariesMatchTheCalendarAcrossChangesOfOffset) {
    for (const char* id : {"Europe/Berlin", "America/Havana", "America/Sao_Paulo", "Pacific/Apia",
                           "Australia/Lord_Howe", "Asia/Beirut", "UTC", "Etc/GMT-3"}) {
        SCOPED_TRACE(id);
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
        UErrorCode st = U_ZERO_ERROR;
        calendar_shift oracle(*zone, st);
        ASSERT_TRUE(U_SUCCESS(st));
        const std::vector<double> xs = near_changes(*zone);
        const auto t = times(xs, id);
        // Numeric rules and rule words take different roads through the shift.
        struct rule_case {
            int n;
            std::shared_ptr<za_obj> rule;
        };
        // n is the shift the oracle applies, rule the argument dateshift receives. "next" must
        // equal 1 and "previous" -1; a null rule leaves the argument out and must act like 0.
        const rule_case rules[] = {{-1, std::make_shared<za_obj>(-1.0)}, {0, std::make_shared<za_obj>(0.0)},
                                   {2, std::make_shared<za_obj>(2.0)},   {1, text("next")},
                                   {-1, text("previous")},               {0, nullptr}};
        for (int unit = 0; unit < 8; ++unit)
            for (const rule_case& rc : rules) {
                const int n = rc.n;
                SCOPED_TRACE(std::string(unit_words[unit]) + " " + std::to_string(n) + (rc.rule ? "" : " (no rule)"));
                inputs start_args{text("start"), text(unit_words[unit])}, end_args{text("end"), text(unit_words[unit])};
                if (rc.rule) {
                    start_args.push_back(rc.rule);
                    end_args.push_back(rc.rule);
                }
                const auto starts = shift(t, start_args);
                const auto ends = shift(t, end_args);
                // The end of a unit is the start of the following one, but from year to week it is
                // given as the midnight that opens the last day: for January, February 1 less one
                // day is January 31 at 00:00. The amount taken off is a fixed 24 hours, whatever
                // the length of that day.
                const double last_day = unit <= 3 ? 86400000.0 : 0.0;
                for (std::size_t k = 0; k < xs.size(); ++k) {
                    ASSERT_EQ(starts[k], oracle.start(xs[k], unit, n)) << "start of " << xs[k];
                    ASSERT_EQ(ends[k], oracle.start(xs[k], unit, n + 1) - last_day) << "end of " << xs[k];
                }
            }
        // The trailing 0.0 asks for the day in the current week, which may lie before or after the
        // instant.
        for (int day = 1; day <= 7; ++day) {
            const auto same = shift(t, {text("dayofweek"), std::make_shared<za_obj>(double(day)),
                                        std::make_shared<za_obj>(0.0)});
            for (std::size_t k = 0; k < xs.size(); ++k)
                ASSERT_EQ(same[k], oracle.same_week_day(xs[k], day)) << "day " << day << " of " << xs[k];
        }
    }
}

TEST(Dateshift, DaysOfDenseSeriesMatchTheCalendar) {
    // Every 37 minutes over four years and more (above the size that goes in parallel parts):
    // long runs share one offset, and some cross a change.
    std::vector<double> xs;
    for (long k = 0; k < 2 * zelv::internal::dtt::calendar_parallel_threshold; ++k)
        xs.push_back(1672531200000.0 + k * 2220000.0);
    // A missing time inside a run that shares one offset must come out as NaN and leave its
    // neighbours right. It is checked apart below because NaN compares unequal even to itself.
    xs[100] = std::nan("");
    for (const char* id : {"Europe/Berlin", "America/Havana", "Australia/Lord_Howe", "UTC"}) {
        SCOPED_TRACE(id);
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
        UErrorCode st = U_ZERO_ERROR;
        calendar_shift oracle(*zone, st);
        ASSERT_TRUE(U_SUCCESS(st));
        const auto t = times(xs, id);
        const auto starts = shift(t, {text("start"), text("day")});
        const auto ends = shift(t, {text("end"), text("day"), text("next")});
        for (std::size_t k = 0; k < xs.size(); ++k) {
            if (std::isnan(xs[k])) {
                ASSERT_TRUE(std::isnan(starts[k]) && std::isnan(ends[k]));
                continue;
            }
            ASSERT_EQ(starts[k], oracle.start(xs[k], 4, 0)) << "start of " << xs[k];
            // "next" is a shift of 1, and the end of that day is the start of the one after it,
            // hence 2: an instant on March 5 gives March 7 at 00:00. No day is taken off for this
            // unit.
            ASSERT_EQ(ends[k], oracle.start(xs[k], 4, 2)) << "end of " << xs[k];
        }
    }
}

}  // namespace
