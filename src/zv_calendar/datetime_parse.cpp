/*
 * Reads date and time text by trying ICU patterns and returns instants, NaN where a pattern does
 * not fit. The candidate lists are built once, each date form combined with each time form, and
 * their order carries meaning for the code that walks or indexes them. Single texts go through a
 * formatter made for the call, while the array conversion at the end keeps its formatters and
 * stays with the pattern that matched its first non-empty text. Parsing is strict throughout, and
 * texts with very long digit runs are turned away before ICU sees them.
 */
#include <zelvara/zv_calendar/datetime_parse.hpp>

#include <cfloat>
#include <cmath>
#include <limits>

#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A year, even with leading zeros, or nine fraction digits stay far below this.
constexpr int longest_digit_run = 64;

// The order matters. Longer forms come first, because parse_str_to_date accepts a match at the
// start of the text, and a shorter form tried earlier would drop the rest of the time. The empty
// last entry stands for a date without a time, which is_date_alone finds by its position.
const char* const time_parts[] = {"hh:mm:ss.SSSSSSSSS a", "HH:mm:ss.SSSSSSSSS", "hh:mm:ss a", "HH:mm:ss",
                                  "hh:mm a",              "HH:mm",              ""};

// The times run fastest: date d with time t lands at index 7 * d + t.
std::vector<icu::UnicodeString> combine(std::initializer_list<const char*> dates) {
    std::vector<icu::UnicodeString> out;
    for (const char* d : dates)
        for (const char* t : time_parts)
            out.push_back(icu::UnicodeString::fromUTF8(*t ? std::string(d) + " " + t : std::string(d)));
    return out;
}

}  // namespace

// Counts ASCII digits only and starts again at any other character. A run of 64 passes, 65 does
// not.
bool has_overlong_digit_run(std::string_view text) {
    int run = 0;
    for (const char c : text)
        if ((run = c >= '0' && c <= '9' ? run + 1 : 0) > longest_digit_run) return true;
    return false;
}

// Counts the digits of every script, as u_isdigit does, not just ASCII ones.
bool has_overlong_digit_run(const icu::UnicodeString& text) {
    int run = 0;
    for (int32_t i = 0, n = text.length(); i < n; ++i)
        if ((run = u_isdigit(text.charAt(i)) ? run + 1 : 0) > longest_digit_run) return true;
    return false;
}

const std::vector<icu::UnicodeString>& single_text_candidate_patterns() {
    static const std::vector<icu::UnicodeString> patterns = [] {
        auto v = combine({"dd-MMM-uuuu", "uuuu-MM-dd", "uuuu/MM/dd", "uuuu-MMM-dd", "uuuu/MMM/dd", "dd.MM.uuuu",
                          "MMM/dd/uuuu"});
        // The seven dates with seven times fill indexes 0 to 48, so these four times without a
        // date sit at 49 to 52. first_time_only has to change along with this list.
        for (int i = 0; i < 4; ++i) v.push_back(icu::UnicodeString::fromUTF8(time_parts[i]));
        return v;
    }();
    return patterns;
}

const std::vector<icu::UnicodeString>& epoch_text_candidate_patterns() {
    static const std::vector<icu::UnicodeString> patterns =
        combine({"uuuu-MM-dd", "uuuu-MMM-dd", "dd-MMM-uuuu", "MMM/dd/uuuu"});
    return patterns;
}

// Gregorian rules hold for all dates, with no change-over in 1582. Null when ICU cannot make the
// calendar.
std::unique_ptr<icu::GregorianCalendar> make_proleptic_calendar(const icu::TimeZone& zone,
                                                                const icu::Locale& locale) {
    UErrorCode st = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(zone, locale, st);
    if (U_FAILURE(st)) return nullptr;
    cal->setGregorianChange(-DBL_MAX, st);
    return cal;
}

// Tries one pattern with a formatter made for this call. Text left over after the match is not
// refused here, unlike in parse_str_to_date_by_calendar.
double parse_str_to_date(const std::string& text, const icu::TimeZone& zone, icu::UnicodeString& pattern,
                         const icu::Locale& locale) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    if (has_overlong_digit_run(u)) return nan;
    UErrorCode st = U_ZERO_ERROR;
    icu::SimpleDateFormat fmt(pattern, locale, st);
    if (U_FAILURE(st)) return nan;
    auto cal = make_proleptic_calendar(zone, locale);
    if (!cal) return nan;
    // The formatter takes ownership, hence the release; the calendar must not be used through cal
    // afterwards.
    fmt.adoptCalendar(cal.release());
    fmt.setTimeZone(zone);
    // After the calendar is in place: a calendar handed over later would bring its own leniency.
    fmt.setLenient(false);
    const UDate t = fmt.parse(u, st);
    return U_FAILURE(st) ? nan : t;
}

double epochtime_convert_string_to_udate(const std::string& text, const icu::TimeZone& zone) {
    const icu::Locale& locale = icu::Locale::getDefault();
    // Copied on each round because parse_str_to_date takes the pattern by non-const reference,
    // while the list is const. The first pattern that gives an instant wins; if none does, this
    // reports an error rather than returning NaN.
    for (icu::UnicodeString pattern : epoch_text_candidate_patterns()) {
        const double t = parse_str_to_date(text, zone, pattern, locale);
        if (!std::isnan(t)) return t;
    }
    msg::arg_error("无法识别 '%s' 的日期/时间格式。", msg::excerpt(text).c_str());
}

}  // namespace zelv::internal

namespace zelv {

// Leaves the caller's calendar changed: it takes on the zone and the fields read. It is not
// cleared first, so fields that the pattern lacks come from what the caller left in it.
double parse_str_to_date_by_calendar(const std::string& text, const icu::TimeZone& zone,
                                     icu::UnicodeString& pattern, const icu::Locale& locale,
                                     icu::GregorianCalendar& calendar) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (internal::has_overlong_digit_run(u)) return nan;
    UErrorCode st = U_ZERO_ERROR;
    icu::SimpleDateFormat fmt(pattern, locale, st);
    if (U_FAILURE(st)) return nan;
    // The fields are read into the caller's calendar, so it must carry the zone as well.
    calendar.setTimeZone(zone);
    fmt.setCalendar(calendar);
    fmt.setTimeZone(zone);
    fmt.setLenient(false);
    icu::ParsePosition pos(0);
    fmt.parse(u, calendar, pos);
    // A pattern may match only the start of the text, so the position must have reached the end as
    // well as carry no error.
    if (pos.getIndex() != u.length() || pos.getErrorIndex() >= 0) return nan;
    const UDate t = calendar.getTime(st);
    return U_FAILURE(st) ? nan : t;
}

}  // namespace zelv

#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

namespace {

// Formatters of the candidate patterns, made on first need and reused for every element.
class candidate_formats {
public:
    // Keeps references only, so zone and locale must outlive the object. Each candidate gets an
    // empty slot.
    candidate_formats(const icu::TimeZone& zone, const icu::Locale& locale)
        : zone_(zone), locale_(locale), formats_(internal::single_text_candidate_patterns().size()) {}

    // The instant of text under candidate k read into calendar, NaN unless all of it is read.
    double parse(size_t k, const icu::UnicodeString& text, icu::GregorianCalendar& calendar) {
        if (internal::has_overlong_digit_run(text)) return std::numeric_limits<double>::quiet_NaN();
        if (!formats_[k]) {
            UErrorCode st = U_ZERO_ERROR;
            auto f = std::make_unique<icu::SimpleDateFormat>(internal::single_text_candidate_patterns()[k], locale_, st);
            if (U_FAILURE(st)) return std::numeric_limits<double>::quiet_NaN();
            // The formatter gets a copy of the calendar, and with it the Gregorian rules; its zone
            // and strictness are set afterwards so that they hold for that copy.
            f->setCalendar(calendar);
            f->setTimeZone(zone_);
            f->setLenient(false);
            formats_[k] = std::move(f);
        }
        // Removes the fields of the text or candidate before. What a pattern lacks then falls back
        // to midnight or to 1 January 1970.
        calendar.clear();
        icu::ParsePosition pos(0);
        formats_[k]->parse(text, calendar, pos);
        UErrorCode st = U_ZERO_ERROR;
        // Without the full-length test, a date-only pattern would accept "2020-01-05 10:30" and
        // lose the time.
        if (pos.getIndex() != text.length() || pos.getErrorIndex() >= 0) return std::numeric_limits<double>::quiet_NaN();
        const UDate t = calendar.getTime(st);
        return U_FAILURE(st) ? std::numeric_limits<double>::quiet_NaN() : t;
    }

private:
    const icu::TimeZone& zone_;
    const icu::Locale& locale_;
    std::vector<std::unique_ptr<icu::SimpleDateFormat>> formats_;
};

// Seven dates times seven times in single_text_candidate_patterns; the patterns from here on have
// no date.
constexpr size_t first_time_only = 49;
// Each group of seven ends with the empty time: indexes 6, 13 and so on up to 48.
bool is_date_alone(size_t k) { return k < first_time_only && k % 7 == 6; }

}  // namespace

// Converts an array of texts to a datetime array of the same shape. The first non-empty text
// chooses the pattern and must match one, or an error is reported; later texts are read with that
// pattern alone and become NaT if they do not fit. output is assigned only at the end, so an error
// leaves it alone.
void datetime_single_text_date_strings_impl(const std::shared_ptr<const za_obj>& input,
                                            std::shared_ptr<za_obj>& output, const std::string& zone_id,
                                            const std::string& locale_name, const std::string& format) {
    const auto& texts = input->payload<matrix<std::string>>();
    auto dt = std::make_unique<datetime>(texts.dim_vec());
    dt->set_timezone(zone_id);
    const std::string default_format = internal::get_default_date_format();
    if (!format.empty()) {
        if (!dt->set_format(format)) internal::msg::arg_error("格式 '%s' 无效。", format.c_str());
    } else {
        // Provisional: the time part is dropped again at the end if the texts turn out to hold
        // none.
        dt->set_format(default_format + " HH:mm:ss");
    }

    std::unique_ptr<icu::TimeZone> zone(display_zone(*dt).clone());
    const icu::Locale locale(locale_name.c_str());
    auto calendar = internal::make_proleptic_calendar(*zone, locale);
    if (!calendar) internal::msg::arg_error("无法识别 '%s' 的日期/时间格式。", locale_name.c_str());
    // Makes getTime refuse impossible fields, such as 30 February, instead of carrying them over.
    calendar->setLenient(false);
    UErrorCode st = U_ZERO_ERROR;
    // Read now, while the new calendar still holds the current time; the first parse overwrites
    // it.
    const int32_t today_y = calendar->get(UCAL_YEAR, st);
    const int32_t today_m = calendar->get(UCAL_MONTH, st);
    const int32_t today_d = calendar->get(UCAL_DATE, st);

    candidate_formats candidates(*zone, locale);
    const size_t count = internal::single_text_candidate_patterns().size();
    // Index of the chosen pattern, -1 until a text has matched.
    long fixed = -1;
    double* out = dt->data().data();
    long i = 0;
    if (texts.size() > 0) {
        for (auto it = texts.begin(), end = texts.end(); it != end; ++it, ++i) {
            if (it->empty()) continue;  // NaT
            const icu::UnicodeString text = icu::UnicodeString::fromUTF8(*it);
            double t = std::numeric_limits<double>::quiet_NaN();
            if (fixed >= 0) {
                t = candidates.parse(static_cast<size_t>(fixed), text, *calendar);
            } else {
                // Ends at the first match, since t is then no longer NaN.
                for (size_t k = 0; k < count && std::isnan(t); ++k) {
                    t = candidates.parse(k, text, *calendar);
                    if (!std::isnan(t)) fixed = static_cast<long>(k);
                }
                if (fixed < 0)
                    internal::msg::arg_error("无法识别 '%s' 的日期/时间格式。", internal::msg::excerpt(*it).c_str());
            }
            if (!std::isnan(t) && static_cast<size_t>(fixed) >= first_time_only) {
                // A time alone falls on today's date in the array's zone.
                calendar->setTime(t, st);
                // After clear() a time alone was read as that time on 1 January 1970; these three
                // calls swap in today's date and keep the clock time.
                calendar->set(UCAL_YEAR, today_y);
                calendar->set(UCAL_MONTH, today_m);
                calendar->set(UCAL_DATE, today_d);
                st = U_ZERO_ERROR;
                t = calendar->getTime(st);
                if (U_FAILURE(st)) t = std::numeric_limits<double>::quiet_NaN();
            }
            out[i] = t;
        }
    }
    // Without a format from the caller, the display shows the date only when the chosen pattern
    // has no time or when no text chose one, as with an empty array or nothing but empty texts.
    if (format.empty() && (fixed < 0 || is_date_alone(static_cast<size_t>(fixed)))) dt->set_format(default_format);
    output = std::make_shared<za_obj>(ZA_DATETIME, dt.release());
}

}  // namespace zelv
