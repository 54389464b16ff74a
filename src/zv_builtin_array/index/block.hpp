#pragma once
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

// Builtin form: [A, s1..sk] with one output slot, or [A, s1..sk, V] with none.
void block(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);

}  // namespace zelv::internal
