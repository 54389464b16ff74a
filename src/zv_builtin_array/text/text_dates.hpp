#pragma once
// Texts of datetime, duration and calendarDuration arrays for char and string.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
template <class T>
class matrix;
}  // namespace zelv

namespace zelv::internal {

// in = [A, format, locale] (the last two optional): one text per element of A, A's dims.
// unit_names: durations under a one-letter format read as the display writes them (number and
// unit name) rather than as a clock field.
matrix<std::string> date_texts(const std::vector<std::shared_ptr<const za_obj>>& in, bool unit_names);

}  // namespace zelv::internal
