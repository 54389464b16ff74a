#pragma once
// patch: one patch object from coordinates and a colour, Name-Value pairs or a struct.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

void patchBody(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
