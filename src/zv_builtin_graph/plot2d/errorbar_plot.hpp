#pragma once
// errorbar: data series with error lengths below, above, left and right of each point.
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class ErrorBarObject;
class GraphicsBase;
class OpenglRender;

void errorbarBody(inputs_t& in, outputs_t& out);

// Data ranges of each object: the ends of its bars (non-finite lengths as 0, points with a
// non-finite x or y skipped) in ranges[0] and ranges[1]; the smallest positive and the largest
// non-positive end, value or other end in ranges[3] (x) and ranges[4] (y).
void computeErrorbarLimits(const std::vector<ErrorBarObject*>& objects);

// The series line and markers, then per point the vertical bar and its caps, then the horizontal.
void drawErrorbarOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
