#pragma once
// The histogram builtins: histcounts (counts only), hist (counts or bar patches over bin
// centres) and histogram (a histogram object that recomputes its bins when its properties
// change), with the recomputation the object's type runs after a set.
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class GraphicsBase;
class HistogramObject;
class OpenglRender;
struct NameValueMap;

// The elements of a numeric value as doubles: read in place for contiguous doubles, else a
// converted copy (real parts of complex values).
struct DoubleElements {
    value_ptr keep;
    std::vector<double> converted;
    std::span<const double> values;
};
DoubleElements doubleElementsOf(const value_ptr& value);

void histcountsBody(inputs_t& in, outputs_t& out);
void histBody(inputs_t& in, outputs_t& out);
// hist's bar patches through the patch face walk, its centre markers on the x axis; nothing for
// an invisible object.
void drawHistOn(OpenglRender& render, GraphicsBase* object);
void histogramBody(inputs_t& in, outputs_t& out);
// histogram's arguments after an optional axes argument: the data, a bin count or edges and the
// pairs, in one map checked as a whole; throws before anything is made.
void parseHistogramArguments(const inputs_t& in, bool leadingAxes, NameValueMap& map);

// The histogram type's recomputation: the bins again when a bin property is among the changed
// names (the last of them, in `order`, decides how), then counts, values and shapes.
void applyHistogramChanges(const std::vector<GraphicsBase*>& objects,
                           const std::unordered_map<std::string, value_ptr>& changed);
void applyHistogramChangesInOrder(HistogramObject& histogram, const std::vector<std::string>& order);
// Counts (or the manual counts), normalised values, the bar or stair outline and the data limits.
void updateHistogramData(HistogramObject& histogram);

}  // namespace zelv::graph
