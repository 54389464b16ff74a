/*
 * Turns date parts, or loosely written date text, into an instant in milliseconds since 1970 or a
 * day number. Both routes end in instant_of, which works on six slots: year, month from 0, day,
 * hour, minute and second. It has date_vec_fraction_ms gather the fractions as milliseconds,
 * checks the ranges and lets an ICU calendar do the rest. The text parser fills the same slots,
 * with NaN marking one not yet read, and puts in defaults at the end. Unreadable text and dates
 * out of range are reported through msg::arg_error, while parts that do not fit an int give NaN.
 */
#include <zelvara/zv_calendar/date_vector.hpp>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/datetime.hpp>

namespace zelv::internal {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double ms_per_day = 86400000.0;

// Keeps the sign: -1.25 gives -0.25.
double frac(double x) { return x - std::trunc(x); }

bool is_leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The limits lie one beyond the int range, exclusive, because the later cast truncates:
// 2147483647.5 still becomes INT_MAX. NaN and infinities are refused.
bool fits_int(double x) { return std::isfinite(x) && x > INT_MIN - 1.0 && x < INT_MAX + 1.0; }

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

// The index is the month counted from 0, as ICU's month field expects.
const std::array<const char*, 12>& month_names() {
    static const std::array<const char*, 12> names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};
    return names;
}

// Changes v through date_vec_fraction_ms, which must run first: it pads v to the six slots read
// here and may move part of the year into the day.
double instant_of(icu::GregorianCalendar& cal, std::vector<double>& v) {
    const double ms = date_vec_fraction_ms(v);
    for (int i = 0; i < 6; ++i)
        if (!fits_int(v[i])) return nan;
    if (!fits_int(ms)) return nan;
    // Past the calendar's range its fields wrap: such a date is refused.
    const double rough = ((v[0] - 1970) * 365.2425 + v[1] * 30.436875 + v[2]) * ms_per_day + v[3] * 3600000.0 +
                         v[4] * 60000.0 + v[5] * 1000.0;
    // One mean year, 365.2425 days of 86400000 ms, as slack. The estimate only has to stop dates
    // so far out that the fields would wrap; the exact limit is tested on the computed instant
    // below.
    constexpr double year = 31556952000.0;
    if (rough < datetime::min_instant - year || rough > datetime::max_instant + year) msg::arg_error("日期数字超出范围。");
    cal.set(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3]), static_cast<int>(v[4]), static_cast<int>(v[5]));
    // The casts above drop the fractions, which come back here: day 1.5 is day 1 plus 43200000 ms.
    // So large a millisecond field needs a lenient calendar.
    cal.set(UCAL_MILLISECOND, static_cast<int>(ms));
    UErrorCode st = U_ZERO_ERROR;
    const UDate t = cal.getTime(st);
    if (datetime::beyond_calendar(t)) msg::arg_error("日期数字超出范围。");
    return U_FAILURE(st) ? nan : t;
}

}  // namespace

// Returns the fractions of day, hour, minute and second in milliseconds, and changes v on the way.
// The year's fraction goes into the day first, so that it is counted: 2021.5 adds 182.5 days. v[0]
// keeps its fraction, so a second pass over the same vector would add those days again.
double date_vec_fraction_ms(std::vector<double>& v) {
    if (v.size() < 6) v.resize(6, 0.0);
    const double year = v[0];
    if (std::isfinite(year) && year != std::trunc(year)) {
        v[2] += frac(year) * 365.0 + (is_leap(static_cast<long>(std::trunc(year))) ? 1.0 : 0.0);
    }
    // A negative month counts as January.
    if (v[1] < 0) v[1] = 0;
    return std::round(ms_per_day * frac(v[2]) + 3600000.0 * frac(v[3]) + 60000.0 * frac(v[4]) +
                      1000.0 * frac(v[5]));
}

// The parts are read in the calendar's own zone, and date_vec may come back changed. As a day
// number, instant 0 is 719529 and each day adds 1.
double date_vec_convert_to_num(std::unique_ptr<icu::GregorianCalendar>& calendar,
                               std::vector<double>& date_vec, bool as_milliseconds) {
    const double t = instant_of(*calendar, date_vec);
    return as_milliseconds ? t : t / ms_per_day + 719529.0;
}

// Takes am/pm and a month name out of the text, splits the rest at anything but digits and points,
// and gives each number to a slot by its neighbours and by what is still unread. text is left
// altered; result is written only on success. pivot is the first year of the century window for
// two-digit years, INT_MAX meaning 50 years before the current one.
void parse_text_by_delimiter(std::string& text, double& result, int pivot) {
    UErrorCode st = U_ZERO_ERROR;
    // The unknown zone has offset 0, so the clock time in the text is taken as it stands. A new
    // calendar holds the current time, which is where current_year comes from.
    icu::GregorianCalendar cal(icu::TimeZone::getUnknown(), st);
    if (U_FAILURE(st)) msg::arg_error("无法解析日期 '%s' 。", msg::excerpt(text).c_str());
    cal.setGregorianChange(-DBL_MAX, st);
    st = U_ZERO_ERROR;
    const double current_year = cal.get(UCAL_YEAR, st);

    const std::string original = text;
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');

    std::vector<double> v(6, nan);
    bool am = false, pm = false;
    // Must come before the month search, which would take these letters for a name. No month
    // abbreviation contains "am" or "pm".
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if ((text[i] == 'a' || text[i] == 'p') && text[i + 1] == 'm') {
            (text[i] == 'p' ? pm : am) = true;
            text.erase(i, 2);
            break;
        }
    }

    auto first_letter = [&text]() {
        for (size_t i = 0; i < text.size(); ++i)
            if (is_letter(text[i])) return i;
        return std::string::npos;
    };
    if (size_t p = first_letter(); p != std::string::npos) {
        if (text.size() < 5) msg::arg_error("无法查找一年中的月份。");
        // The point of "jan." would otherwise be read as part of the next number.
        if (p + 3 < text.size() && text[p + 3] == '.') text[p + 3] = ' ';
        if (text.size() - p >= 3) {
            const std::string name = text.substr(p, 3);
            int found = -1;
            for (int m = 0; m < 12; ++m)
                if (name == month_names()[m]) found = m;
            if (found < 0) msg::arg_error("无法查找一年中的月份。");
            v[1] = found;
        }
        text.erase(p, 3);
        // The space keeps the numbers on both sides apart: "1jan2020" becomes "1 2020", not
        // "12020".
        text.insert(text.begin() + static_cast<long>(p), ' ');
    }
    if (first_letter() != std::string::npos) msg::arg_error("无法解析日期 '%s' 。", msg::excerpt(original).c_str());

    const long len = static_cast<long>(text.size());
    // Sentinels at -1 and at the length put every field between two entries: "2020-01-05" gives
    // -1, 4, 7, 10.
    std::vector<long> delims{-1};
    for (long i = 0; i < len; ++i)
        if (std::string_view("0123456789.").find(text[static_cast<size_t>(i)]) == std::string_view::npos)
            delims.push_back(i);
    delims.push_back(len);

    auto is_colon = [&](long pos) { return pos >= 0 && pos < len && text[static_cast<size_t>(pos)] == ':'; };
    size_t k = 0;
    while (k + 1 < delims.size()) {
        long d = delims[k];
        long before, after, begin;
        // A '-' straight after another delimiter other than a space is a sign, so the field starts
        // at it: "2020--5" gives 2020 and -5.
        if (d != -1 && text[static_cast<size_t>(d)] != ' ' && d + 1 < len && text[static_cast<size_t>(d) + 1] == '-' &&
            k + 2 < delims.size()) {
            before = d + 1;
            begin = d + 1;
            after = delims[k + 2];
            k += 2;
        } else {
            before = d;
            begin = d + 1;
            after = delims[k + 1];
            k += 1;
        }
        if (after <= begin) continue;
        const std::string field = text.substr(static_cast<size_t>(begin), static_cast<size_t>(after - begin));
        // A field is digits and points; one without a number ("." alone) is no date.
        char* end = nullptr;
        const double value = std::strtod(field.c_str(), &end);
        if (end == field.c_str()) msg::arg_error("无法解析日期 '%s' 。", msg::excerpt(original).c_str());
        // A colon on either side marks a time field; these fill hour, minute and second in turn.
        if (is_colon(before) || is_colon(after)) {
            if (std::isnan(v[3])) {
                v[3] = value;
                // On the 12-hour clock 1 pm is 13, 12 pm stays 12 and 12 am is 0.
                if (pm && value != 12)
                    v[3] = value + 12;
                else if (am && value == 12)
                    v[3] = 0;
            } else if (std::isnan(v[4])) {
                v[4] = value;
            } else if (std::isnan(v[5])) {
                v[5] = value;
            } else {
                msg::arg_error(" '%s' 中的时间字段太多。", msg::excerpt(text).c_str());
            }
        } else if (std::isnan(v[1])) {
            // With no month known yet, a number up to 12 is the month and a larger one the year:
            // "2020-01-05" gives year 2020, month 0, then day 5.
            if (value <= 12)
                v[1] = value - 1;
            else
                v[0] = value;
        } else if (std::isnan(v[2])) {
            v[2] = value;
        } else if (!std::isnan(v[0])) {
            msg::arg_error(" '%s' 中的日期字段太多。", msg::excerpt(text).c_str());
        } else if (value >= 0 && after - before == 3) {
            // A distance of 3 between the delimiters means two characters. The year is placed in
            // the hundred years from p: with p = 1974, 20 gives 1974 + 46 = 2020 and 80 gives 1974
            // + 6 = 1980.
            int p = pivot == INT_MAX ? static_cast<int>(current_year) - 50 : pivot;
            int two = static_cast<int>(value);
            v[0] = p + ((two - p % 100 + 100) % 100);
        } else {
            v[0] = value;
        }
    }
    bool any = false;
    for (double x : v) any = any || !std::isnan(x);
    if (!any) msg::arg_error("无法解析日期 '%s' ", msg::excerpt(text).c_str());

    // A time alone therefore falls on 1 January of the current year.
    const double defaults[6] = {current_year, 0, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        if (std::isnan(v[i])) v[i] = defaults[i];
    result = instant_of(cal, v);
}

}  // namespace zelv::internal
