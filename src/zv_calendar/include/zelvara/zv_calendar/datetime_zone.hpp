#pragma once
// Time zones, locale names, calendar fields and date numbers of datetime values.
#include <memory>
#include <string>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace zelv {
class za_obj;
template <class T>
class matrix;
}  // namespace zelv

namespace zelv::internal {

// Makes value a datetime (keeping the instants of one) with that zone and display format.
void set_datetime_timezone(std::shared_ptr<za_obj>& value, const icu::TimeZone& zone, const std::string& format);

std::string get_timezone_str(const icu::TimeZone& zone);

// Zoned datetimes combine with zoned ones, unzoned ("Etc/Unknown") with unzoned ones.
bool are_timezones_consistent(const icu::TimeZone* a, const icu::TimeZone* b);

// Accepts a legacy alias (replacing name by its ICU name) or any ICU locale name, ignoring case.
bool is_valid_locale(std::string& name);

double get_calendar_field(std::unique_ptr<icu::GregorianCalendar>& calendar, UCalendarDateFields field);
int get_calendar_field(const std::unique_ptr<icu::GregorianCalendar>& calendar, UCalendarDateFields field,
                       const char* name);

// Local date numbers (719529 at 1970-01-01 00:00) of a datetime's instants.
void datetime_to_num_impl(const std::shared_ptr<const za_obj>& value, matrix<double>* output);

// Replaces a double array of days by the same array in milliseconds.
void convert_to_milliseconds(std::shared_ptr<const za_obj>& value);

// A char array, a cell of char vectors or a string array as a string array.
void as_string_za_obj(const std::shared_ptr<const za_obj>& input, std::shared_ptr<const za_obj>& output);

}  // namespace zelv::internal
