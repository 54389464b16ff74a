#pragma once
// Fast path of block for real double scalar subscripts on dense arrays: A(i), A(i,j), A(i) = v
// and A(i,j) = v inside the array. Anything else (growth, errors included) takes the general path,
// which gives the messages. A(:,j) and A(i,:) of a contiguous 2-D dense array with such a j
// or i copy the one column or row straight away.
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

bool try_scalar_reference(const za_inputs& in, za_obj& out);
bool try_slice_reference(const za_inputs& in, za_obj& out);
// C{i} or C{i,j} of one element: the element's own value, as the general path gives it.
bool try_scalar_brace(const za_inputs& in, za_obj& out);
bool try_scalar_assignment(za_inputs& in);

}  // namespace zelv::internal
