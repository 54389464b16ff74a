#pragma once
// text: free text objects at points of an axes.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

void textBody(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
