#pragma once
// Bubble chart arguments: positions and sizes paired into series, and the colour argument.
#include <utility>
#include <vector>

#include "plot2d/scatter_family.hpp"

namespace zelv::graph::bubbleargs {

// One row of x, y and sizes per series, in series order.
struct BubbleSeries {
    std::vector<std::vector<double>> x, y, s;
    std::vector<std::vector<double>> z;  // three-dimensional charts only
    bool seriesByRows = false;
    bool allVector = false;  // x, y and sizes all vectors: one series
};

// Throws the pairing message named for the axes kind when the shapes do not pair.
BubbleSeries formSeries(const scatterargs::Array& x, const scatterargs::Array& y, const scatterargs::Array& sz,
                        bool cartesian);

// One colour for every series (a CData value), or one RGB row per series.
struct BubbleColour {
    value_ptr common;
    std::vector<std::vector<double>> perSeries;
};
BubbleColour checkColour(const value_ptr& c, const BubbleSeries& series);

// bubblechart3: x, y, z and sz checked pairwise, then cut into series by columns or rows.
BubbleSeries formSeries3(const scatterargs::Array (&data)[4]);

// The charts of one call: objects of the draw type under the axes with their series data, the
// colour and the pairs; a refused value deletes what the call made (the figure or axes too) and
// rethrows.
struct BubbleTarget {
    const char* kind;
    const char* drawType;
    bool threeD;
};
void createBubbleCharts(const inputs_t& in, std::size_t first, const BubbleTarget& target, const BubbleSeries& series,
                        const BubbleColour& colour, const NameValueMap& pairs, outputs_t& out);

// The data range [lo, hi] widened so that a bubble of the given diameter (pixels) centred at either
// end fits in an axis of the given length (pixels); unchanged when the axis is not longer than the
// diameter or the range is not finite.
std::pair<double, double> widenForBubble(double lo, double hi, double axisPixels, double diameterPixels);

}  // namespace zelv::graph::bubbleargs

namespace zelv::graph {
class GraphicsBase;
// The update handler of the bubble chart draw types: the limits of every chart of the list.
void bubbleChartsChanged(const std::vector<GraphicsBase*>& objects,
                         const std::unordered_map<std::string, value_ptr>& changed);
}  // namespace zelv::graph
