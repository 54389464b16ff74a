// Calendar steps in a time zone (align to a unit start, step by units, count units) and the
// datetime edge algorithms built on them.
#include <cmath>
#include <limits>
#include <memory>

#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <zelvara/zv_core/calendar_duration.hpp>

#include "../message.hpp"
#include "calendar_steps.hpp"
#include "discretize.hpp"

namespace zelv::internal {

namespace {

// Computes bin edges for datetimes, as milliseconds, that fall on natural calendar points such as
// year or hour starts. There is one entry for a bin count, one for a unit word, one for a fixed
// width and one for a calendar duration; the last three fall back on the first when they would
// make too many bins. All work on a mutable zone_calendar: set or an alignment puts it on an
// instant, and each shift moves it on from there. A helper call can therefore leave it elsewhere,
// and it must be set again before stepping from a known edge.
enum class ShiftUnit { century, decade, quarter, year, month, week, day, hour, minute, second };

// Limit on the bins made by stepping; it is also the count handed to pick_datetime_bin_edges when
// a request goes past it.
constexpr long k_most_unit_bins = 65536;

// A proleptic Gregorian calendar of one zone; every instant goes in and out as milliseconds.
class zone_calendar {
public:
    explicit zone_calendar(const icu::TimeZone& zone) {
        UErrorCode st = U_ZERO_ERROR;
        // The calendar adopts the zone pointer it is given, so it gets a clone and the caller
        // keeps its own zone.
        cal_ = std::make_unique<icu::GregorianCalendar>(zone.clone(), icu::Locale::getDefault(), st);
        // Moving the changeover to the far past keeps Gregorian rules for old dates; ICU would
        // otherwise use the Julian calendar before October 1582.
        cal_->setGregorianChange(-std::numeric_limits<double>::max(), st);
    }
    void set(double t) {
        UErrorCode st = U_ZERO_ERROR;
        cal_->setTime(t, st);
    }
    double now() const {
        UErrorCode st = U_ZERO_ERROR;
        return cal_->getTime(st);
    }
    int get(UCalendarDateFields f) const {
        UErrorCode st = U_ZERO_ERROR;
        return cal_->get(f, st);
    }
    // ICU keeps the day within the new month: January 31 plus one month is the last day of
    // February, and a further month then gives March 28 or 29, not 31.
    void add(UCalendarDateFields f, int k) {
        UErrorCode st = U_ZERO_ERROR;
        if (k != 0) cal_->add(f, k, st);
    }
    // January 1, 00:00:00.000 of year y.
    double year_start(int y) {
        // Clearing first keeps fields of the previous instant out of the result. The calendar
        // stays on the new year start, which the calendar duration path uses as a base for its
        // next shift.
        cal_->clear();
        cal_->set(y, 0, 1, 0, 0, 0);
        cal_->set(UCAL_MILLISECOND, 0);
        return now();
    }
    icu::GregorianCalendar& raw() { return *cal_; }

private:
    std::unique_ptr<icu::GregorianCalendar> cal_;
};

// The start of the unit holding the calendar's instant, or of the next unit.
double align_to_unit(zone_calendar& c, ShiftUnit u, bool next) {
    auto& cal = c.raw();
    const auto clear_below_hour = [&] {
        cal.clear(UCAL_MINUTE);
        cal.clear(UCAL_SECOND);
        cal.clear(UCAL_MILLISECOND);
    };
    switch (u) {
    case ShiftUnit::quarter: {
        // Year and month have to be read before clear wipes them. Months count from 0, so August
        // is 7 and 7 / 3 * 3 gives 6, July; the cleared day and time fall back to the first of the
        // month at midnight.
        const int y = c.get(UCAL_YEAR), m = c.get(UCAL_MONTH);
        cal.clear();
        cal.set(UCAL_YEAR, y);
        cal.set(UCAL_MONTH, m / 3 * 3);
        if (next) c.add(UCAL_MONTH, 3);
        break;
    }
    case ShiftUnit::year: {
        const int y = c.get(UCAL_YEAR);
        cal.clear();
        cal.set(UCAL_YEAR, y);
        cal.set(UCAL_DATE, 1);
        if (next) c.add(UCAL_YEAR, 1);
        break;
    }
    case ShiftUnit::month:
        // The day becomes 1 before a month is added; from January 31 the addition would first be
        // cut to the end of February.
        cal.set(UCAL_DATE, 1);
        cal.set(UCAL_HOUR_OF_DAY, 0);
        clear_below_hour();
        if (next) c.add(UCAL_MONTH, 1);
        break;
    case ShiftUnit::week: {
        const int dow = c.get(UCAL_DAY_OF_WEEK);
        cal.set(UCAL_HOUR_OF_DAY, 0);
        clear_below_hour();
        // Weeks start on Sunday, which ICU numbers 1. For a Wednesday, 4, the shift is -3 days to
        // this week's start or +4 days to the next one.
        c.add(UCAL_DAY_OF_YEAR, next ? 8 - dow : 1 - dow);
        break;
    }
    case ShiftUnit::day:
        cal.set(UCAL_HOUR_OF_DAY, 0);
        clear_below_hour();
        // Adding a calendar day rather than 24 hours lands on the next midnight even when a clock
        // change makes the day 23 or 25 hours long.
        if (next) c.add(UCAL_DAY_OF_YEAR, 1);
        break;
    case ShiftUnit::hour:
        clear_below_hour();
        if (next) c.add(UCAL_HOUR_OF_DAY, 1);
        break;
    case ShiftUnit::minute:
        cal.clear(UCAL_SECOND);
        cal.clear(UCAL_MILLISECOND);
        if (next) c.add(UCAL_MINUTE, 1);
        break;
    case ShiftUnit::second:
        cal.clear(UCAL_MILLISECOND);
        if (next) c.add(UCAL_SECOND, 1);
        break;
    // Decade and century end here as well; datetime_edges_by_unit aligns those through year_start
    // instead.
    default: msg::arg_error("无效单位。可用值: year/month/day/hour/minute");
    }
    return c.now();
}

// Zero marks units whose length varies. Day is among them because of clock changes, so it is
// stepped through the calendar.
double unit_length_ms(ShiftUnit u) {
    switch (u) {
    case ShiftUnit::hour: return 3600000.0;
    case ShiftUnit::minute: return 60000.0;
    case ShiftUnit::second: return 1000.0;
    default: return 0;
    }
}

// Adds k units to the calendar's instant. Fixed-length units step in milliseconds, so that
// counts beyond the 32-bit field range stay exact.
double shift_by_units(zone_calendar& c, ShiftUnit u, double k) {
    if (const double len = unit_length_ms(u); len > 0) {
        c.set(c.now() + k * len);
        return c.now();
    }
    // Calendar fields take int steps, so k must be whole, and its product with the factor below
    // must fit an int.
    const int n = static_cast<int>(k);
    switch (u) {
    case ShiftUnit::century: c.add(UCAL_YEAR, 100 * n); break;
    case ShiftUnit::decade: c.add(UCAL_YEAR, 10 * n); break;
    case ShiftUnit::quarter: c.add(UCAL_MONTH, 3 * n); break;
    case ShiftUnit::year: c.add(UCAL_YEAR, n); break;
    case ShiftUnit::month: c.add(UCAL_MONTH, n); break;
    case ShiftUnit::week: c.add(UCAL_DATE, 7 * n); break;
    default: c.add(UCAL_DATE, n); break;
    }
    return c.now();
}

// The calendar is left on the result, so shift_by_units can carry on from it;
// pick_datetime_bin_edges steps from its first edge this way.
double shift_from(zone_calendar& c, double t, ShiftUnit u, double k) {
    c.set(t);
    return shift_by_units(c, u, k);
}

// Whole years, months or days from the calendar's instant to when.
double units_between(zone_calendar& c, ShiftUnit u, double when) {
    UErrorCode st = U_ZERO_ERROR;
    const UCalendarDateFields f = u == ShiftUnit::day ? UCAL_DATE : u == ShiftUnit::month ? UCAL_MONTH : UCAL_YEAR;
    // fieldDifference also moves the calendar forward by the units it counts, so callers must set
    // it again before further use.
    return c.raw().fieldDifference(when, f, st);
}

// With next, an instant already on a unit start goes to the following one: midnight on January 1,
// 2024 gives the start of 2025 for years. An upper edge made this way lies beyond hi.
double unit_start(zone_calendar& c, ShiftUnit u, bool next, double t) {
    c.set(t);
    return align_to_unit(c, u, next);
}

struct unit_word {
    ShiftUnit unit;
    const char* format;
    bool intervals;
};

// By the index of match_time_unit.
const unit_word k_unit_words[] = {
    {ShiftUnit::second, "uuuu-MM-dd HH:mm:ss", false}, {ShiftUnit::minute, "uuuu-MM-dd HH:mm:ss", false},
    {ShiftUnit::hour, "uuuu-MM-dd HH:mm:ss", false},   {ShiftUnit::day, "uuuu-MM-dd", false},
    {ShiftUnit::year, "uuuu", false},                  {ShiftUnit::week, "uuuu-MM-dd", true},
    {ShiftUnit::month, "MMM-uuuu", false},             {ShiftUnit::quarter, "QQQ uuuu", false},
    {ShiftUnit::decade, "uuuu", true},                 {ShiftUnit::century, "uuuu", true},
};

// Integer division cuts towards zero, which is wrong for negative years. For b > 0, floor_div(-5,
// 10) is -(14 / 10) = -1, and ceil_div(2021, 10) is 203.
long floor_div(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long ceil_div(long a, long b) { return -floor_div(-a, b); }

}  // namespace

std::vector<double> pick_datetime_bin_edges(long count, const icu::TimeZone& zone, double lo, double hi) {
    static const ShiftUnit candidates[] = {ShiftUnit::year, ShiftUnit::month,  ShiftUnit::day,
                                           ShiftUnit::hour, ShiftUnit::minute, ShiftUnit::second};
    zone_calendar c(zone);
    const double n = static_cast<double>(count);
    // Units are tried from coarse to fine, and the first that spans more units than there are
    // bins, and passes the width test below, is used. For 5 bins over March 2020 to June 2022,
    // years span 3 and are skipped, while months span 28.
    for (ShiftUnit u : candidates) {
        const double a = unit_start(c, u, false, lo);
        const double b = unit_start(c, u, true, hi);
        double span;
        if (const double len = unit_length_ms(u); len > 0) span = (b - a) / len;
        else {
            c.set(a);
            span = units_between(c, u, b);
        }
        if (span <= n) continue;
        if (count == 1) return {a, b};
        const double mid = shift_from(c, a, u, std::floor(span / 2));
        if (count == 2) {
            // For a span of 7, mid is 3 units after a and h is 4, so the edges are a - 1, a + 3
            // and a + 7, which is b. Rounding up keeps both ends covered.
            const double h = std::ceil(span / 2);
            return {shift_from(c, mid, u, -h), mid, shift_from(c, mid, u, h)};
        }
        const double w = std::ceil(span / n);
        // Whole-unit widths can overshoot badly: 5 bins over 6 units need a width of 2 and cover
        // 10 units, and 4 / 3 > 2 fails, so a finer unit is tried. Counts 1 and 2 have returned
        // above, so n - 2 is not zero.
        if (!((span - 2) / (n - 2) > w)) continue;
        std::vector<double> edges{shift_from(c, mid, u, -first_edge_offset(span, count, w))};
        edges.reserve(static_cast<std::size_t>(count) + 1);
        for (long i = 0; i < count; ++i) edges.push_back(shift_by_units(c, u, w));
        return edges;
    }
    // No calendar unit fitted, so numeric edges are picked on the offset from lo. Their rounding
    // then applies to the length of the range, not to the large absolute instants, and lo is added
    // back afterwards.
    std::vector<double> edges = pick_bin_edges(count, 0, hi - lo, (hi - lo) / n);
    for (double& e : edges) e += lo;
    return edges;
}

std::vector<double> datetime_edges_by_unit(const std::string& word, const icu::TimeZone& zone, std::string& format,
                                           bool& intervals, double lo, double hi) {
    intervals = false;
    const unit_word& w = k_unit_words[match_time_unit(word, true)];
    format = w.format;
    intervals = w.intervals;
    zone_calendar c(zone);
    double lower, upper;
    if (w.unit == ShiftUnit::decade || w.unit == ShiftUnit::century) {
        const long step = w.unit == ShiftUnit::decade ? 10 : 100;
        c.set(lo);
        const long y = c.get(UCAL_YEAR);
        // The year of the next year start is used, so that hi on a boundary still gets a bin:
        // January 1, 2020 gives 2021, which rounds up to 2030. With lo in 1994 the first decade
        // edge is 1990.
        c.set(unit_start(c, ShiftUnit::year, true, hi));
        const long y_next = c.get(UCAL_YEAR);
        lower = c.year_start(static_cast<int>(floor_div(y, step) * step));
        upper = c.year_start(static_cast<int>(ceil_div(y_next, step) * step));
    } else {
        lower = unit_start(c, w.unit, false, lo);
        upper = unit_start(c, w.unit, true, hi);
    }
    // Stepped one unit at a time: a shift by 65536 centuries would leave the calendar's range.
    std::vector<double> edges{lower};
    // Finding upper moved the calendar, so it has to return to lower before the steps.
    c.set(lower);
    while (edges.back() < upper) {
        if (static_cast<long>(edges.size()) > k_most_unit_bins) return pick_datetime_bin_edges(k_most_unit_bins, zone, lo, hi);
        edges.push_back(shift_by_units(c, w.unit, 1));
    }
    return edges;
}

namespace {

// s, s + W, ... with count further edges (one at least, so that there is a bin); a last edge
// that the repeated addition rounds below hi becomes s + count W, so that hi keeps its bin.
std::vector<double> fixed_width_edges(double s, double width, double count, double hi) {
    // When s equals hi the computed count is 0; raising it to 1 still gives two edges.
    count = std::max(count, 1.0);
    std::vector<double> edges{s};
    edges.reserve(static_cast<std::size_t>(count) + 1);
    for (double k = 0; k < count; ++k) edges.push_back(edges.back() + width);
    if (edges.back() < hi) edges.back() = std::max(hi, s + count * width);
    return edges;
}

}  // namespace

std::vector<double> datetime_edges_by_duration(double width, const icu::TimeZone& zone, double lo, double hi) {
    constexpr double average_year = 31556952000.0;
    zone_calendar c(zone);
    double s;
    if (width < 1000) {
        s = std::floor(lo / 1000) * 1000;
    } else if (width < average_year) {
        // The start is anchored on a unit longer than the width. A width of 25 minutes with lo at
        // 10:55 starts from 10:00, and two whole widths fit before lo, so s is 10:50.
        const ShiftUnit u = width < 60000      ? ShiftUnit::minute
                            : width < 3600000  ? ShiftUnit::hour
                            : width < 86400000 ? ShiftUnit::day
                                               : ShiftUnit::month;
        const double start = unit_start(c, u, false, lo);
        s = start + std::floor((lo - start) / width) * width;
    } else {
        const double years = width / average_year;
        c.set(lo);
        const long y = c.get(UCAL_YEAR);
        // Widths under 10 average years count from the decade, under 100 from the century, longer
        // ones from year 0. With 3 years and lo in 2024 the base is 2020, and floor(4 / 3) adds
        // one width.
        const long base = years < 10 ? y / 10 * 10 : years < 100 ? y / 100 * 100 : 0;
        s = c.year_start(static_cast<int>(base)) + std::floor(static_cast<double>(y - base) / years) * width;
    }
    const double count = std::ceil((hi - s) / width);
    if (count > static_cast<double>(k_most_unit_bins)) return pick_datetime_bin_edges(k_most_unit_bins, zone, lo, hi);
    return fixed_width_edges(s, width, count, hi);
}

std::vector<double> datetime_edges_by_calendar_duration(const za_calendar_duration_elem& e, const icu::TimeZone& zone,
                                                        double lo, double hi) {
    const long y = e.years, months = 3L * e.quarters + e.months, days = 7L * e.weeks + e.days;
    // Without date parts the duration has a fixed length, so 1 hour 30 minutes becomes a plain
    // width of 5400000 ms.
    if (y == 0 && months == 0 && days == 0)
        return datetime_edges_by_duration(
            static_cast<double>(e.hours) * 3600000.0 + static_cast<double>(e.minutes) * 60000.0 + e.seconds * 1000.0,
            zone, lo, hi);
    // An estimate meant to be short: 365-day years, 28-day months and one hour off for a clock
    // change. One month gives 671 hours. Dividing by it yields rather too many steps than too few,
    // and the loops below stop early.
    const double approx = ((365.0 * static_cast<double>(y) + 28.0 * static_cast<double>(months) +
                            static_cast<double>(days)) * 24.0 + e.hours - 1) * 3600000.0;
    zone_calendar c(zone);
    const auto step = [&] {
        // Larger fields go first, and the order matters: in a common year January 30 plus one
        // month and one day is March 1, but adding the day first would end on February 28.
        c.add(UCAL_YEAR, static_cast<int>(y));
        c.add(UCAL_MONTH, static_cast<int>(months));
        c.add(UCAL_DATE, static_cast<int>(days));
        c.add(UCAL_HOUR_OF_DAY, e.hours);
        c.add(UCAL_MINUTE, e.minutes);
        c.add(UCAL_MILLISECOND, static_cast<int>(std::trunc(e.seconds * 1000)));
        return c.now();
    };
    double s;
    if (y >= 1) {
        c.set(lo);
        const long year = c.get(UCAL_YEAR);
        if (y >= 100) {
            s = c.year_start(static_cast<int>(year / y * y));
        } else {
            const long base = y <= 9 ? year / 10 * 10 : year / 100 * 100;
            // Called for its effect on the calendar, which the next line shifts. For steps of 3
            // years and lo in 2024 the base is 2020 and the shift 3, so s is the start of 2023.
            c.year_start(static_cast<int>(base));
            s = shift_by_units(c, ShiftUnit::year, static_cast<double>(floor_div(year - base, y) * y));
        }
    } else {
        s = unit_start(c, months >= 1 ? ShiftUnit::year : ShiftUnit::month, false, lo);
        const double bound = std::ceil((lo - s) / approx) + 1;
        // Walks from the year or month start and keeps the last step not after lo. With 5 months
        // and lo in August, it passes January 1 and June 1, sees November 1 beyond lo and keeps
        // June 1.
        for (double k = 0; k < bound; ++k) {
            c.set(s);
            const double next = step();
            if (next > lo) break;
            s = next;
        }
    }
    const double count = std::max(1.0, std::ceil((hi - s) / approx));
    if (count >= static_cast<double>(k_most_unit_bins)) return pick_datetime_bin_edges(k_most_unit_bins, zone, lo, hi);
    std::vector<double> edges{s};
    // The search above may have left the calendar one step past s, so it is put back before the
    // edges are made.
    c.set(s);
    for (double k = 0; k < count; ++k) {
        edges.push_back(step());
        // The count is an upper estimate, so the loop ends at the first edge that reaches hi.
        if (edges.back() >= hi) break;
    }
    return edges;
}

}  // namespace zelv::internal
