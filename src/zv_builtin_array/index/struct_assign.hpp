#pragma once
// Element assignment and deletion on struct arrays.
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

// merge: fields of the value that the target lacks are added instead of refused.
void assign_struct_elements(za_obj& target, const za_obj& value, bool merge, const array_subscript_state& p,
                            bool target_defined);

// Builtin form [A, s1..sn, V], no output: A(s...) = V with the value's extra fields merged in.
void struct_set_merge(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);

}  // namespace zelv::internal
