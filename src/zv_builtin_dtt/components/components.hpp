#pragma once
// Calendar components of datetime arrays, and the builtins of this folder.
#include <memory>

#include "time_values.hpp"

namespace zelv::internal::dtt {

enum component_kind {
    year_iso,
    year_gregorian,
    quarter_of_year,
    month_of_year,
    week_of_year,
    week_of_month,
    day_of_month,
    day_of_week,
    day_of_year,
    hour_of_day,
    minute_of_hour,
    second_of_minute,
    second_of_day,
    component_kind_count
};

// One number per element in the array's own zone; NaN for NaT and for elements the calendar refuses.
std::shared_ptr<za_obj> datetime_components(const za_obj& value, component_kind kind);

void builtin_year(value_inputs& in, value_outputs& out);
void builtin_quarter(value_inputs& in, value_outputs& out);
void builtin_month(value_inputs& in, value_outputs& out);
void builtin_week(value_inputs& in, value_outputs& out);
void builtin_day(value_inputs& in, value_outputs& out);
void builtin_hour(value_inputs& in, value_outputs& out);
void builtin_minute(value_inputs& in, value_outputs& out);
void builtin_second(value_inputs& in, value_outputs& out);
void builtin_ymd(value_inputs& in, value_outputs& out);
void builtin_hms(value_inputs& in, value_outputs& out);
void builtin_dateshift(value_inputs& in, value_outputs& out);
void builtin_caldiff(value_inputs& in, value_outputs& out);
void builtin_isbetween(value_inputs& in, value_outputs& out);
void builtin_isdatetime(value_inputs& in, value_outputs& out);
void builtin_isduration(value_inputs& in, value_outputs& out);
void builtin_isdst(value_inputs& in, value_outputs& out);
void builtin_isweekend(value_inputs& in, value_outputs& out);
void builtin_leapseconds(value_inputs& in, value_outputs& out);
void builtin_native2unicode(value_inputs& in, value_outputs& out);
void builtin_unicode2native(value_inputs& in, value_outputs& out);
void builtin_timeofday(value_inputs& in, value_outputs& out);
void builtin_timezones(value_inputs& in, value_outputs& out);
void builtin_tzoffset(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal::dtt
