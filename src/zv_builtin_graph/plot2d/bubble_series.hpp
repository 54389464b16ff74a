#pragma once
// Bubble chart arguments: positions and sizes paired into series, and the colour argument.
#include <vector>

#include "plot2d/scatter_family.hpp"

namespace zelv::graph::bubbleargs {

// One row of x, y and sizes per series, in series order.
struct BubbleSeries {
    std::vector<std::vector<double>> x, y, s;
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

}  // namespace zelv::graph::bubbleargs
