#pragma once
// pie and pie3 (one body with a three-dimensional flag), piechart and pareto, with the draw
// handlers of the pie objects and of the pie chart.
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

void pieBody(inputs_t& in, outputs_t& out, int threeD);
void piechartBody(inputs_t& in, outputs_t& out);
void paretoBody(inputs_t& in, outputs_t& out);

// A wedge, wall or label of pie or pie3. Flat wedges and label anchors are scaled to the square
// of the axes' plot box on every draw; label positions are written back as drawn.
void drawPieObjectOn(OpenglRender& render, GraphicsBase* object);
// Wedges, labels, then the title and legend of a pie chart, in its inner axes' view.
void drawPieChartOn(OpenglRender& render, GraphicsBase* object);

// The bars of a Pareto chart: the values largest first (ties in any order), their running sums,
// the number of bars shown for the threshold, and the positions in the values of the sorted
// order: all of them with wholeOrder, else those of the shown bars.
struct ParetoOrder {
    std::vector<long> order;
    std::vector<double> sorted, cumulative;
    long shown = 0;
    double total = 0;
};
ParetoOrder paretoOrder(const std::vector<double>& values, double threshold, bool wholeOrder);
// Percent tick values and labels for ticks of the left axis and the total S.
void paretoPercentTicks(std::vector<double>& ticks, double total, std::vector<std::string>& labels);

}  // namespace zelv::graph
