#pragma once
// Fast path of block for real double scalar subscripts on dense arrays: A(i), A(i,j), A(i) = v
// and A(i,j) = v inside the array. Anything else (growth, errors included) takes the general path,
// which gives the messages.
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

bool try_scalar_reference(const za_inputs& in, za_obj& out);
bool try_scalar_assignment(za_inputs& in);

}  // namespace zelv::internal
