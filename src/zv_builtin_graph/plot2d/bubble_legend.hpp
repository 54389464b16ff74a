#pragma once
// The bubble-size legend of an axes: what it collects from the axes' bubble charts, its measured
// box, and its drawing in the styles "vertical", "horizontal" and "telescopic".
#include <string>
#include <unordered_map>
#include <vector>

#include "builtins/graph_builtins.hpp"

#include "objects/draw_object.hpp"
#include "objects/text_font.hpp"

namespace zelv::graph {

class Axis;
class BubbleLegendObject;
class OpenglRender;

struct BubbleLegendInfo : DrawPrivateData {
    Axis* axes = nullptr;
    // The size values of the axes' bubble charts, chart after chart.
    std::vector<double> sizes{0, 1};
    // Smallest and largest bubble diameter, points.
    std::vector<double> sizeRange{3, 50};
};

// What the size computation and the drawing share, in unscaled pixels.
struct BubbleLegendMeasures {
    std::vector<std::string> labels;
    std::vector<double> labelWidths, labelHeights;
    double wmax = 0, tw = 0, th = 0;
    double dmin = 0, dmax = 0, mid = 0;
    double width = 0, height = 0;
    // How much the title widened the box; 0 when it did not.
    double titleExtra = 0;
    int bubbles = 3;
};

// The file-scope style the legend's bubbles are drawn in; the last refresh sets it.
const StyleRecord& bubbleLegendStyle();
BubbleLegendInfo* bubbleLegendInfo(BubbleLegendObject& legend);
void refreshBubbleLegendInfo(BubbleLegendObject& legend);
// The legend's font with its TextColor.
GraphFont bubbleLegendFont(const BubbleLegendObject& legend);
// With finiteOnly the fallback labels skip sizes that are not finite.
BubbleLegendMeasures measureBubbleLegend(const BubbleLegendObject& legend, bool finiteOnly);
void computeBubbleLegendSize(BubbleLegendObject& legend);
void updateBubbleLegend(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&);

void drawBubbleLegendOn(OpenglRender& render, GraphicsBase* object);
void drawBubbleLegend(GraphicsBase* object);

void bubblelegend(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
