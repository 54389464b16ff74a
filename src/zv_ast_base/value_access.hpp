#pragma once
// The few value-model operations this library needs, kept in one place.

#include <memory>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// A new value of type code 9 (double) with the default, empty payload.
std::shared_ptr<za_obj> new_empty_double_value();
// Whether a value holds nothing (type code 22).
bool is_void_value(const za_obj& v);

}  // namespace zelv::internal
