#pragma once
// The colorbar builtin and the draw handler of colour bars.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class OpenglRender;

void colorbar(inputs_t& in, outputs_t& out);
// Lays the bar out and draws strip, outline, ticks, tick labels and label; nothing for a bar
// whose axes are gone.
void drawColorBarOn(OpenglRender& render, GraphicsBase* object);
void drawColorBar(GraphicsBase* object);

}  // namespace zelv::graph
