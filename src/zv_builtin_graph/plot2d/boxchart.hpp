#pragma once
// Box chart data preparation and its update handler: box positions from XData (or one per
// column of YData), per-box statistics and the data limits, recomputed when XData, YData or
// Orientation change.
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/property_map.hpp"

namespace zelv::graph {

class BoxChartObject;
class GraphicsBase;

void prepareBoxChart(BoxChartObject& box);
// Positions +-0.5 along the position axis, whiskers and outliers along the value axis; [0 1] on
// both without a box.
void updateBoxChartLimits(BoxChartObject& box);
void boxChartUpdateHandler(const std::vector<GraphicsBase*>& objects,
                           const std::unordered_map<std::string, value_ptr>& changed);

}  // namespace zelv::graph
