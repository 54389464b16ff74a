#pragma once
// Layout shared by the standalone charts (heatmap, pie).
#include <cstdint>
#include <vector>

namespace zelv::graph {

class Axis;
class GraphicsBase;

// Registers chart, sizes its viewport by owner's Position (a figure's default size when owner is a
// figure), sets its outer and inner pixel boxes and makes it owner's child.
void attachChart(Axis& chart, GraphicsBase& owner, std::int32_t outerBox[4], std::int32_t innerBox[4]);

// Keeps Position (and InnerPosition) and OuterPosition apart by the insets I (left, bottom, right,
// top), from whichever one PositionConstraint holds fixed.
void applyChartInsets(GraphicsBase& chart, const std::vector<double>& I);

}  // namespace zelv::graph
