#pragma once
// Emptiness of a value as the subscripts see it.
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// True for void and for a value with a zero dimension; a value whose dims cannot be read counts
// as holding elements.
bool holds_no_elements(const za_obj& v);

}  // namespace zelv::internal
