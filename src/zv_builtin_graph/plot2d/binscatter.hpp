#pragma once
// Binned scatter plots: the argument checks of the builtin, the bin count, edge and colour-bar
// tick rules, and the update handler that turns the data into limits, edges and Values.
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "objects/property_map.hpp"

namespace zelv::graph {

class GraphicsBase;
struct NameValueMap;

// Fills the map with XData and YData and normalises NumBins and ShowEmptyBins in it; throws
// before anything is made. `first` is 1 after a leading axes argument.
void checkBinscatterArguments(const inputs_t& in, std::size_t first, std::size_t count, NameValueMap& map);

// Normal-reference bin count of the values (1 without values or without spread).
int autoBinCount(std::span<const double> values);
// count + 1 edges over the range of the values; none without values. The logarithmic form steps
// in log10 of the magnitudes.
void binEdges(std::span<const double> values, std::vector<double>& edges, int count, bool logarithmic);

struct ColorBarScale {
    double limits[2] = {0, 1};
    std::vector<double> ticks;
    std::vector<std::string> labels;
};
// Whole-count colour limits and ticks for counts from `smallest` to `largest`.
ColorBarScale binCountTicks(int smallest, int largest);

void updateBinscatter(const std::vector<GraphicsBase*>& objects,
                      const std::unordered_map<std::string, value_ptr>& changed);

}  // namespace zelv::graph
