#pragma once
// rectangle: one rectangle with square or rounded corners, from Name-Value pairs only.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

void rectangleBody(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
