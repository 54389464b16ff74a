#pragma once
// bar and barh (one body with a horizontal flag) and area: the layout of a call's group and its painting.
#include <cstdint>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "objects/draw_object.hpp"
#include "render/render_math.hpp"

namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

void barBody(inputs_t& in, outputs_t& out, int horizontal);

// Positions, widths, stacking, ticks, automatic colours, corners, end points and data ranges of
// the bar objects of one group (handles; a deleted member is skipped).
void layoutBarGroup(const std::vector<std::int32_t>& group);

// The stored corners of a bar object filled and outlined, then its base line.
void drawBarOn(OpenglRender& render, GraphicsBase* object);

void areaBody(inputs_t& in, outputs_t& out);

// One run of points with finite values: the upper edge and the edge below it, both by ascending x.
struct AreaSegment {
    std::vector<Point3> upper, lower;
};
// The stacked outline of an area object; a lower edge at an infinite base is drawn at the y limit.
struct AreaData : DrawPrivateData {
    std::vector<AreaSegment> segments;
};

// Stacks the area objects of one group (handles; a deleted member is skipped) in group order,
// ordered by the first member's X, and stores each member's outline and data ranges.
void stackAreaGroup(const std::vector<std::int32_t>& group);
void drawAreaOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
