#pragma once
// Typed reference: a new array of A's type holding the elements the state selects.
#include "subscript_state.hpp"

namespace zelv {
class datetime;
}

namespace zelv::internal {

void copy_datetime_metadata(const datetime& from, datetime& to);

// False when A's type has no reference kernel.
bool block_reference(const za_obj& a, za_obj& out, const array_subscript_state& p);

}  // namespace zelv::internal
