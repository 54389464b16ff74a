#pragma once
// fill: filled two-dimensional polygons, one patch per polygon.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

void fillBody(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
