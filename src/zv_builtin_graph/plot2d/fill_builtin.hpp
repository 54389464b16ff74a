#pragma once
// fill and fill3: filled polygons in the plane and in space, one patch per polygon.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

void fillBody(inputs_t& in, outputs_t& out);
void fill3Body(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
