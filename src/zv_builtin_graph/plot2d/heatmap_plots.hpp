#pragma once
// heatmap, sortx and sorty (one body with the axis letter), and what they share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

// ColorData, XData, YData and the Name-Value properties in argument order, each checked against
// the entries before it; positionGiven tells whether a pair names a position.
NameValueMap collectHeatmapProperties(const inputs_t& in, std::size_t first, bool& positionGiven);
void heatmapBody(inputs_t& in, outputs_t& out);

// What a sort of a heat map's columns ('x') or rows ('y') is keyed by.
struct HeatmapSortRequest {
    std::vector<std::int64_t> positions;  // in the data labels of the other axis, by priority
    std::vector<std::string> directions;
    std::string missingPlacement = "auto";
    char axis = 'x';
};

// The data positions of the named labels of the other axis, with their directions; names only
// displayed are skipped; any other name is refused.
void matchSortLabels(const GraphicsBase& chart, HeatmapSortRequest& request, const std::vector<std::string>& names,
                     const std::vector<std::string>& directions);

// The display order of `count` items keyed level by level (keys[level][item]): one stable sort,
// NaN placed by the missing placement, keys within 2.220446049250313e-16 tied.
std::vector<std::size_t> sortedDisplayOrder(const std::vector<std::vector<double>>& keys,
                                            const std::vector<std::string>& directions, const std::string& missing,
                                            std::size_t count);

void sortHeatmap(inputs_t& in, outputs_t& out, char axis);

// The plot box, cells, labels, title and colour bar of a heat map, in figure pixels.
void drawHeatmapOn(OpenglRender& render, GraphicsBase* object);

// The text of a cell label: four decimals without trailing zeros, "Inf", "-Inf", empty for NaN.
std::string heatmapCellText(double v);
// Automatic label colour: black on cells with a component of at least 0.95, else white.
bool heatmapLabelIsBlack(const std::vector<double>& cellColour, double value);

}  // namespace zelv::graph
