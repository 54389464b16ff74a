#pragma once
// feather and compass: one arrow line per element of a vector field.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class OpenglRender;

// The five points of an arrow from (x0, y0) to (x1, y1): base, tip, barb, tip, barb. The open
// head is a seventh of the arrow long with barbs at 30 degrees to the shaft.
void arrowPoints(double x0, double y0, double x1, double y1, double* x, double* y);

// The body of both builtins: axesKind "Axes" for feather, "PolarAxes" for compass.
void plotArrows(inputs_t& in, outputs_t& out, const char* axesKind);

// The shaft (first two points) and the head (the rest) as two polylines.
void drawFeatherOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
