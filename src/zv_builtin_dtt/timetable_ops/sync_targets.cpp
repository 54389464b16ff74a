// Target grids of synchronize and retime: named steps and regular steps, on calendar units for
// datetimes and on fixed lengths for durations.
#include "sync_aggregate.hpp"

#include "../calendar/calendar.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::sync {

namespace {

// The order of these units matters: the tables field, amount and longest below are indexed with
// the enum value. Quarter comes before year here, while the step codes put yearly first, so
// step_targets translates a code through its own units table and must not cast it. A new unit
// needs an entry in each of the three tables.
enum class unit { quarter, year, month, week, day, hour, minute, second };

// Lengths in milliseconds, the unit of the row times. A year on durations is 365.2425 days of
// 86400000 ms, which gives 31556952000, so yearly duration grids do not follow calendar years.
constexpr double k_year = 31556952000.0, k_day = 86400000.0, k_hour = 3600000.0, k_minute = 60000.0,
                 k_second = 1000.0;

// Start of the unit holding t, or of the next one when up.
double round_to_unit(unit u, const icu::TimeZone& zone, bool up, double t) {
    // A fresh calendar in the wanted zone is set to t, its smaller fields are reset, and the
    // result is read back as a time. Unit boundaries therefore fall on local clock time, not on
    // multiples of a fixed length.
    const auto cal = dtt::proleptic_calendar(zone);
    UErrorCode st = U_ZERO_ERROR;
    cal->setTime(t, st);
    switch (u) {
        // Year and month are read before clear(), which wipes them; after it the day and the clock
        // fields stand at their defaults, the first of the month at midnight. Months count from 0,
        // so May (4) gives 3 * (4 / 3) = 3, April, and 6, July, with up. From the last quarter up
        // gives month 12, which the calendar carries into January of the next year.
        case unit::quarter: {
            const int y = cal->get(UCAL_EXTENDED_YEAR, st), m = cal->get(UCAL_MONTH, st);
            cal->clear();
            cal->set(UCAL_EXTENDED_YEAR, y);
            cal->set(UCAL_MONTH, 3 * (m / 3) + (up ? 3 : 0));
            break;
        }
        case unit::year: {
            const int y = cal->get(UCAL_EXTENDED_YEAR, st);
            cal->clear();
            cal->set(UCAL_EXTENDED_YEAR, y + (up ? 1 : 0));
            cal->set(UCAL_DATE, 1);
            break;
        }
        // Only the day of the month is special here; the clock fields are cleared by the day case.
        // The step for up comes after the reset, so that 31 January moves from 1 January to 1
        // February.
        case unit::month:
            cal->set(UCAL_DATE, 1);
            [[fallthrough]];
        case unit::day:
            cal->set(UCAL_HOUR_OF_DAY, 0);
            cal->set(UCAL_MINUTE, 0);
            cal->set(UCAL_SECOND, 0);
            cal->set(UCAL_MILLISECOND, 0);
            if (up) cal->add(u == unit::month ? UCAL_MONTH : UCAL_DATE, 1, st);
            break;
        // Weeks start on Sunday, which is day 1. For a Wednesday, d is 4, so the date moves back 3
        // days or, with up, forward 4 to the next Sunday.
        case unit::week: {
            const int d = cal->get(UCAL_DAY_OF_WEEK, st);
            cal->set(UCAL_HOUR_OF_DAY, 0);
            cal->set(UCAL_MINUTE, 0);
            cal->set(UCAL_SECOND, 0);
            cal->set(UCAL_MILLISECOND, 0);
            cal->add(UCAL_DATE, up ? 8 - d : 1 - d, st);
            break;
        }
        // Each case clears its own smaller field and falls through to the finer ones, so the order
        // hour, minute, second must stay. The add for up then picks the field of the unit that was
        // asked for.
        case unit::hour:
            cal->set(UCAL_MINUTE, 0);
            [[fallthrough]];
        case unit::minute:
            cal->set(UCAL_SECOND, 0);
            [[fallthrough]];
        case unit::second:
            cal->set(UCAL_MILLISECOND, 0);
            if (up) cal->add(u == unit::hour ? UCAL_HOUR_OF_DAY : u == unit::minute ? UCAL_MINUTE : UCAL_SECOND, 1, st);
            break;
    }
    return cal->getTime(st);
}

// Moves t on by one unit in the zone's calendar, so months and days keep their varying lengths.
double add_unit(unit u, const icu::TimeZone& zone, double t) {
    const auto cal = dtt::proleptic_calendar(zone);
    UErrorCode st = U_ZERO_ERROR;
    cal->setTime(t, st);
    // Both tables are read with the enum value: a quarter is added as 3 months and a week as 7
    // days.
    static const UCalendarDateFields field[] = {UCAL_MONTH, UCAL_YEAR, UCAL_MONTH, UCAL_DATE,
                                                UCAL_DATE,  UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND};
    static const int amount[] = {3, 1, 1, 7, 1, 1, 1, 1};
    cal->add(field[static_cast<int>(u)], amount[static_cast<int>(u)], st);
    return cal->getTime(st);
}

// Too many grid points cannot be held; a huge span with a small step is refused before any is
// made: past the machine's memory as a failed allocation, else from a billion points on.
void check_count(double n) {
    // The memory test runs first, so a count that fails both tests is reported as a failed
    // allocation. A NaN count skips that test and is refused by the second, because !(n < 1e9)
    // also holds for NaN.
    const double bytes = n * sizeof(double);
    // A double of 2^64 or more, or NaN, cannot be converted to a 64-bit integer, so the largest
    // value stands in for it.
    const std::uint64_t asked = bytes < 0x1p64 ? static_cast<std::uint64_t>(bytes) : ~std::uint64_t{0};
    if (!std::isnan(n) && (!(n < 0x1p64) || beyond_physical_memory(asked))) throw insufficient_memory(asked);
    if (!(n < 1e9)) msg::arg_error("目标时间向量过长。");
}

// The longest a unit or a calendar step can last, so that a span divided by it is at most the
// number of grid points; zone offsets move the ends of a span by less than a day each.
constexpr double k_longest_month = 31 * k_day, k_longest_year = 366 * k_day, k_offset_slack = 2 * k_day;

// A lower bound on the grid size, so that the early check does not refuse a grid that would fit.
// Ten days in daily steps give floor((10 - 2) / 1) = 8; spans of up to two days give 0 and are
// left to the count kept while the grid is built.
double fewest_points(double span, double longest) {
    return span > k_offset_slack ? std::floor((span - k_offset_slack) / longest) : 0;
}

// An upper bound for a step whose parts may differ in sign: positive years and months count with
// their longest length, negative ones with their shortest, as that takes away least. One month
// less one day gives 31 - 1 = 30 days. The result can be zero or negative, which the caller tests
// before dividing by it.
double longest_calendar_step(int years, int months, int days, int hours, int minutes, double seconds) {
    auto part = [](double n, double shortest, double longest) { return n * (n > 0 ? longest : shortest); };
    return part(years, 365 * k_day, k_longest_year) + part(months, 28 * k_day, k_longest_month) +
           part(days, k_day, k_day) + hours * k_hour + minutes * k_minute + seconds * k_second;
}

}  // namespace

// Without a row time there is no span to cover and the grid is empty. Otherwise it runs from the
// start of the unit holding the first time to the first unit boundary at or after the last time.
std::vector<double> step_targets(unsigned long step, const time_span& span, const icu::TimeZone* zone) {
    std::vector<double> t;
    if (!span.set) return t;
    if (zone) {
        static const unit units[] = {unit::year, unit::quarter, unit::month, unit::week,
                                     unit::day,  unit::hour,    unit::minute, unit::second};
        const unit u = units[step];
        const double start = round_to_unit(u, *zone, false, span.first);
        // The end is rounded down first and up only if that falls short, so a last time exactly on
        // a boundary is the final target and no further unit is added.
        double end = round_to_unit(u, *zone, false, span.last);
        if (end < span.last) end = round_to_unit(u, *zone, true, span.last);
        static const double longest[] = {3 * k_longest_month, k_longest_year, k_longest_month, 7 * k_day,
                                         k_day,               k_hour,         k_minute,        k_second};
        // This estimate refuses a huge grid before the loop starts; the exact count is checked
        // again after each point, since the estimate is deliberately low.
        check_count(fewest_points(end - start, longest[static_cast<int>(u)]));
        for (double x = start; x <= end;) {
            t.push_back(x);
            check_count(static_cast<double>(t.size()));
            // A calendar held at the end of its range stops moving.
            const double next = add_unit(u, *zone, x);
            if (!(next > x)) break;
            x = next;
        }
        return t;
    }
    static const char* const words[] = {"yearly", "quarterly", "monthly", "weekly",
                                        "daily",  "hourly",    "minutely", "secondly"};
    // Quarters, months and weeks are refused for durations before lengths is read, so its zero
    // entries do not become divisors below.
    if (step >= 1 && step <= 3)
        msg::arg_error("对于具有持续时间行时间的时间表，'%s' 不是同步此类时间表的目标时间向量的有效设定。", words[step]);
    static const double lengths[] = {k_year, 0, 0, 0, k_day, k_hour, k_minute, k_second};
    const double L = lengths[step];
    // Multiples of L counted from zero that enclose the span. Hourly steps over 1.5 h to 2.5 h
    // give 1 h, 2 h and 3 h.
    const double start = L * std::floor(span.first / L), end = L * std::ceil(span.last / L);
    check_count((end - start) / L);
    for (double x = start; x <= end; x += L) t.push_back(x);
    return t;
}

std::vector<double> regular_targets(const time_span& span, const za_obj* time_step, double sample_rate,
                                    const icu::TimeZone* zone) {
    std::vector<double> t;
    if (time_step && time_step->type() == ZA_DURATION) {
        // The caller has checked that the step is a scalar, so reading element 0 is enough. The
        // negated comparison refuses a missing step as well as zero and negative ones.
        const double v = time_step->payload<duration>().data().data()[0];
        if (!(v > 0)) msg::arg_error("时间步必须为正数。");
        if (!span.set) return t;
        // The grid is aligned to the second, minute, hour or day that holds the first time, the
        // smallest of these not shorter than the step. With a 15 min step and a first time of
        // 10:20, L is an hour, w is 10:00 and start is 10:15; a last time of 10:50 gives n = 3 and
        // targets up to 11:00.
        const double L = v <= k_second ? k_second : v <= k_minute ? k_minute : v <= k_hour ? k_hour : k_day;
        const double w = L * std::floor(span.first / L);
        const double start = w + v * std::floor((span.first - w) / v);
        const double n = std::ceil((span.last - start) / v);
        check_count(n);
        // Each point is computed from start, not from the point before it, so rounding errors do
        // not add up along the grid. There are n + 1 points, both ends included.
        for (long j = 0; j <= static_cast<long>(n); ++j) t.push_back(start + static_cast<double>(j) * v);
        return t;
    }
    if (time_step) {
        if (!zone) msg::arg_error("当时间步为 calendarDuration 时，将开始时间指定为日期时间。");
        const za_calendar_duration_elem& e = time_step->payload<calendar_duration>().data().data()[0];
        // Quarters and weeks are folded into months and days, which leaves fewer parts to test and
        // to add.
        const int years = e.years, months = e.months + 3 * e.quarters, days = e.days + 7 * e.weeks;
        unit u;
        // The largest positive part decides where the grid starts: months and years at the start
        // of a month, days and hours at midnight, minutes on the hour, whole seconds on the
        // minute, fractions on the second. A step with no positive part is refused.
        if (years > 0 || months > 0) u = unit::month;
        else if (days > 0 || e.hours > 0) u = unit::day;
        else if (e.minutes > 0) u = unit::hour;
        else if (std::trunc(e.seconds) > 0) u = unit::minute;
        else if (e.seconds - std::trunc(e.seconds) > 0) u = unit::second;
        else msg::arg_error("时间步必须为正数。");
        if (!span.set) return t;
        const double start = round_to_unit(u, *zone, false, span.first);
        // No walk can reach an infinite last time, so the grid is just its start and that time.
        if (std::isinf(span.last)) return {start, span.last};
        const double longest = longest_calendar_step(years, months, days, e.hours, e.minutes, e.seconds);
        if (longest > 0) check_count(fewest_points(span.last - start, longest));
        const auto cal = dtt::proleptic_calendar(*zone);
        UErrorCode st = U_ZERO_ERROR;
        double x = start;
        while (x <= span.last) {
            t.push_back(x);
            check_count(static_cast<double>(t.size()));
            // The parts are added from the largest down, and the order changes the result. From 30
            // January in a common year, one month and one day give 28 February and then 1 March;
            // adding the day first would end on 28 February.
            cal->setTime(x, st);
            cal->add(UCAL_YEAR, years, st);
            cal->add(UCAL_MONTH, months, st);
            cal->add(UCAL_DATE, days, st);
            cal->add(UCAL_HOUR_OF_DAY, e.hours, st);
            cal->add(UCAL_MINUTE, e.minutes, st);
            cal->add(UCAL_MILLISECOND, static_cast<int>(std::trunc(1000 * e.seconds)), st);
            const double next = cal->getTime(st);
            if (!(next > x)) break;
            x = next;
        }
        // When the walk has passed the last time, x is the first point beyond it and closes the
        // grid. A last time that falls on a point needs no extra one.
        if (!t.empty() && span.last > t.back()) t.push_back(x);
        return t;
    }
    // A rate of zero has no finite step, so the answer is one missing time; this comes before the
    // division.
    if (sample_rate == 0) return {std::numeric_limits<double>::quiet_NaN()};
    if (!span.set) return t;
    // The step in milliseconds, 250 at 4 Hz. The grid is aligned to the whole second holding the
    // first time: with a first time of 10600 ms, w is 10000 and start is 10500; a last time of
    // 11100 gives n = 3 and the targets 10500, 10750, 11000 and 11250.
    const double s = 1000.0 / sample_rate;
    const double w = zone ? round_to_unit(unit::second, *zone, false, span.first) : k_second * std::floor(span.first / k_second);
    const double start = w + s * std::floor((span.first - w) / s);
    const double n = std::ceil((span.last - start) / s);
    check_count(n);
    double x = start;
    t.push_back(x);
    for (long j = 0; j < static_cast<long>(n); ++j) t.push_back(x += s);
    return t;
}

}  // namespace zelv::internal::sync
