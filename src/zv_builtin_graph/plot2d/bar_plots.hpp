#pragma once
// bar and barh: one body with a horizontal flag, the layout of a call's bar group and its painting.
#include <cstdint>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

void barBody(inputs_t& in, outputs_t& out, int horizontal);

// Positions, widths, stacking, ticks, automatic colours, corners, end points and data ranges of
// the bar objects of one group (handles; a deleted member is skipped).
void layoutBarGroup(const std::vector<std::int32_t>& group);

// The stored corners of a bar object filled and outlined, then its base line.
void drawBarOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
