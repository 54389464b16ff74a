#pragma once
// xline and yline: vertical and horizontal lines at constant coordinates.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

void xlineBody(inputs_t& in, outputs_t& out);
void ylineBody(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
