#pragma once
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

// Builtin form: [A, s1..sk] with one output slot, or [A, s1..sk, V] with none.
void block(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);

// The assignment step of block on a plan resolved with keep_lists: V converted for the target,
// the target unshared (work may be replaced by a widened value) and written. False when the
// target's type has no kernel.
bool assign_by_plan(std::shared_ptr<za_obj>& work, const std::shared_ptr<const za_obj>& value,
                    const array_subscript_state& plan, bool defined);

}  // namespace zelv::internal
