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
matrix<std::string> date_texts(const std::vector<std::shared_ptr<const za_obj>>& in);

}  // namespace zelv::internal
