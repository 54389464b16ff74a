#pragma once
// Date vectors (year, month from 0, day, hour, minute, second) and free-form date texts.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <unicode/gregocal.h>

namespace zelv::internal {

// Folds a fractional year into the day, clamps a negative month to 0 and returns the
// fractional parts of day, hour, minute and second in whole milliseconds.
double date_vec_fraction_ms(std::vector<double>& date_vec);

// The instant (milliseconds) or the date number of a date vector, NaN on failure.
double date_vec_convert_to_num(std::unique_ptr<icu::GregorianCalendar>& calendar,
                               std::vector<double>& date_vec, bool as_milliseconds);

// Reads a free-form date text into milliseconds; pivot INT_MAX means the current year - 50.
void parse_text_by_delimiter(std::string& text, double& result, int pivot = INT_MAX);

}  // namespace zelv::internal
