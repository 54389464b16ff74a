#pragma once
// Reading date/time texts into instants (milliseconds since 1970-01-01 UTC, NaN for NaT)
// with ICU patterns, trying fixed candidate patterns when the user gives no format.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace zelv {

class za_obj;

// The instant of text read with pattern into calendar; NaN unless the whole text is read.
double parse_str_to_date_by_calendar(const std::string& text, const icu::TimeZone& zone,
                                     icu::UnicodeString& pattern, const icu::Locale& locale,
                                     icu::GregorianCalendar& calendar);

// Builds a datetime array from a string array, fixing the first candidate pattern that reads
// the first non-empty element for all later ones.
void datetime_single_text_date_strings_impl(const std::shared_ptr<const za_obj>& input,
                                            std::shared_ptr<za_obj>& output, const std::string& zone_id,
                                            const std::string& locale_name, const std::string& format);

}  // namespace zelv

namespace zelv::internal {

// True when text holds more digits in a row than any date or time field is read from. ICU takes
// time quadratic in the length of a run of digits it reads, so such texts are refused unread.
bool has_overlong_digit_run(std::string_view text);
bool has_overlong_digit_run(const icu::UnicodeString& text);

// The same with a proleptic calendar of its own; the text need not be read to its end.
double parse_str_to_date(const std::string& text, const icu::TimeZone& zone, icu::UnicodeString& pattern,
                         const icu::Locale& locale);

double epochtime_convert_string_to_udate(const std::string& text, const icu::TimeZone& zone);

const std::vector<icu::UnicodeString>& single_text_candidate_patterns();
const std::vector<icu::UnicodeString>& epoch_text_candidate_patterns();

// A Gregorian calendar for zone and locale, proleptic (no Julian change).
std::unique_ptr<icu::GregorianCalendar> make_proleptic_calendar(const icu::TimeZone& zone,
                                                                const icu::Locale& locale);

}  // namespace zelv::internal
