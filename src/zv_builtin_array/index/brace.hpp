#pragma once
// Brace indexing of cell arrays: c{s...} read as values or a comma list, and c{s...} = v.
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

using za_outputs = std::vector<std::shared_ptr<za_obj>>;

void brace_get(za_inputs& in, za_outputs& out);
void brace_get_lhs(za_inputs& in, za_outputs& out);
void brace_set(za_inputs& in, za_outputs& out);
void brace_get_ref(za_inputs& in, za_outputs& out);

}  // namespace zelv::internal
