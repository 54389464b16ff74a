#pragma once
// Where a standalone chart (pie chart, heat map) goes: a figure or container given first, else the
// current figure; the chart takes the place, and the subplot cell, of the parent's current axes.
#include <cstddef>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class GraphicsBase;

struct ChartPlace {
    GraphicsBase* parent = nullptr;
    bool figureArgument = false, containerArgument = false;
    bool figureCreated = false;
    bool replaced = false;
    int rows = 0, columns = 0;
    std::vector<int> cells;
};

// Whether the first input is a figure or a container; 1 when it is either, else 0.
std::size_t chartParentArguments(const inputs_t& in, ChartPlace& place);

// Resolves the parent; current axes held by "hold on" are refused with holdMessage (its %s the
// axes' type) before anything changes; other current axes are deleted, their cell kept.
void placeChart(const inputs_t& in, ChartPlace& place, const char* holdMessage);

}  // namespace zelv::graph
