/*
 * Decides from an id or a format code whether a number format shows a date, and renders serial day
 * numbers as text through ICU. The format checks keep no state. The rendering reuses one calendar
 * and one formatter, created on the first call and deleted at exit, so each call first resets the
 * calendar and then sets the pattern again.
 */
#include "date_formats.hpp"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <regex>

namespace zelv {

bool is_xls_builtin_date_format(std::uint16_t format_index) { return format_index >= 14 && format_index <= 22; }

bool is_xlsx_builtin_date_format(std::uint32_t id) {
    switch (id) {
    case 14: case 15: case 16: case 17: case 21: case 22: case 27: case 28: case 29: case 30: case 31:
    case 36: case 46: case 50: case 51: case 52: case 53: case 54: case 57: case 58:
        return true;
    default:
        return false;
    }
}

// Compares in lower case and needs a doubled letter or a month/day pair: "YYYY-MM-DD" matches
// through "yy", while a lone "d" does not.
bool looks_like_date_format(const std::string& format_code) {
    std::string s = format_code;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* k : {"yy", "mm", "dd", "hh", "ss", "m/d", "d/m"})
        if (s.find(k) != std::string::npos) return true;
    return false;
}

std::unordered_map<std::uint32_t, bool> collect_date_number_formats(
    const std::vector<std::pair<std::uint32_t, std::string>>& number_formats) {
    // Bracketed parts are removed before the search, otherwise the "d" of "[Red]0.00" would pass
    // for a day field. What is left, "0.00", gives false.
    const std::regex bracket("\\[.*?\\]", std::regex::ECMAScript);
    const std::regex date("(y+|m+|d+|h+|s+|AM/PM)", std::regex::ECMAScript);
    std::unordered_map<std::uint32_t, bool> map;
    // When an id occurs twice, the later code decides.
    for (const auto& [id, code] : number_formats) map[id] = std::regex_search(std::regex_replace(code, bracket, ""), date);
    return map;
}

namespace {

icu::GregorianCalendar* calendar = nullptr;
icu::SimpleDateFormat* formatter = nullptr;

void release() {
    delete formatter;
    delete calendar;
    formatter = nullptr;
    calendar = nullptr;
}

}  // namespace

std::string serial_date_to_text(const std::string& pattern, double serial) {
    static std::once_flag once;
    std::call_once(once, [&] {
        UErrorCode status = U_ZERO_ERROR;
        calendar = new icu::GregorianCalendar(icu::TimeZone::getUnknown(), status);
        status = U_ZERO_ERROR;
        // The pattern of the first call serves only to construct the formatter; applyPattern below
        // replaces it on every call.
        formatter = new icu::SimpleDateFormat(icu::UnicodeString::fromUTF8(pattern + " HH:mm:ss"), icu::Locale::getDefault(), status);
        std::atexit(release);
    });
    UErrorCode status = U_ZERO_ERROR;
    calendar->clear();
    // Moves the Julian cutover out of reach, so early dates follow Gregorian rules too.
    calendar->setGregorianChange(-DBL_MAX, status);
    // Months count from 0 and day 0 rolls back by one, so the base is 31 December 1899 and serial
    // 1 lands on 1 January 1900.
    calendar->set(1900, 0, 0);
    double v = serial;
    // The 1900 date system counts a 29 February 1900 that never existed as day 60. Serial 61
    // therefore becomes 60 days after the base, which is 1 March 1900.
    if (v >= 60) v -= 1;
    // From 2^52 on a double has no fractional part. Below that, floor also suits negative serials:
    // -0.25 becomes day -1 plus 0.75 of a day.
    const double whole = std::fabs(v) >= 4503599627370496.0 ? v : std::floor(v);
    // Whole days beyond the 32-bit range saturate instead of overflowing the conversion.
    const double days = std::isnan(whole) ? 0.0 : std::fmax(-2147483648.0, std::fmin(2147483647.0, whole));
    status = U_ZERO_ERROR;
    calendar->add(UCAL_DATE, static_cast<std::int32_t>(days), status);
    const double fraction = v - std::floor(v);
    // The fraction lies in [0, 1), so the product is at most 86400000 and fits 32 bits; 0.5 gives
    // 43200000, which is 12:00:00. An infinite serial makes the fraction NaN, hence the guard.
    const double ms = std::isnan(fraction) ? 0.0 : std::round(86400000.0 * fraction);
    status = U_ZERO_ERROR;
    calendar->add(UCAL_MILLISECOND, static_cast<std::int32_t>(ms), status);
    formatter->applyPattern(icu::UnicodeString::fromUTF8(fraction != 0 ? pattern + " HH:mm:ss" : pattern));
    formatter->setTimeZone(icu::TimeZone::getUnknown());
    formatter->setLenient(false);
    // setCalendar copies its argument, so the formatter and the calendar are still deleted
    // separately in release.
    formatter->setCalendar(*calendar);
    status = U_ZERO_ERROR;
    icu::UnicodeString text;
    formatter->format(calendar->getTime(status), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace zelv
