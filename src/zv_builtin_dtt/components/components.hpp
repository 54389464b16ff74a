#pragma once
// Calendar components of datetime arrays.
#include <memory>

#include "registration/dtt_entries.hpp"
#include "time_values.hpp"

namespace zelv::internal::dtt {

enum component_kind : int {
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

}  // namespace zelv::internal::dtt
