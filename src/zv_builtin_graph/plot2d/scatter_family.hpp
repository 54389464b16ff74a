#pragma once
// The scatter family (scatter, scatter3, polarscatter, swarmchart, swarmchart3): one argument
// pipeline, one series creation with small per-type hooks, the automatic data modes and the
// draw handlers of the types it makes.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

class Axis;
class GraphicsBase;
class OpenglRender;

namespace scatterargs {

// A numeric argument read as doubles, in its own two-dimensional shape.
struct Array {
    long rows = 0;
    long cols = 0;
    long dims = 2;
    std::vector<double> values;

    long count() const { return static_cast<long>(values.size()); }
    // One row or one column and at least one element (a scalar is a vector).
    bool isVector() const { return dims == 2 && ((rows == 1 && cols >= 1) || (cols == 1 && rows >= 1)); }
};
Array arrayOf(const value_ptr& value);

// Property name to the array that feeds it, in name order.
using DataMap = std::map<std::string, Array>;
using ColourRows = std::vector<std::vector<double>>;

struct Split {
    std::size_t first = 0;  // 1 when an axes handle leads
    std::vector<value_ptr> data;
    std::vector<value_ptr> numeric;
    std::vector<value_ptr> options;
    NameValueMap pairs;
};

// Trailing pairs of the "Scatter" schema into the bag, then data, numeric and option arguments.
void splitArguments(const inputs_t& in, std::size_t dataCount, Split& out);
// Numeric classes only; the complex warning once per list.
void checkRealNumeric(const std::vector<value_ptr>& values);
// The series and point counts of the data, which enter the map. kind is "Axes" or "PolarAxes".
void checkData2D(const std::vector<value_ptr>& data, DataMap& map, int& series, int& points, const std::string& kind);
void checkData3D(const std::vector<value_ptr>& data, DataMap& map, int& series, int& points);
// "filled" and LineSpec options: markers into the bag, the first colour into the rows.
void applyOptions(const std::vector<value_ptr>& options, NameValueMap& pairs, ColourRows& colours);
// The size argument; an empty one is ignored.
void checkSize2D(const value_ptr& size, DataMap& map, int& series, int& points, const std::string& kind);
void checkSize3D(const value_ptr& size, DataMap& map, int& series, int& points);
// The colour argument, ignored when a LineSpec gave a colour.
void checkColour(const value_ptr& colour, ColourRows& colours, int series, int points);
// Value of series i, point j: one element for all; by rows or columns of the point count; one
// element per series; else 0.
double pick(const Array& a, int series, int points, int i, int j);

}  // namespace scatterargs

// Settles CData, SizeData and AlphaData of a scatter object whose modes are "auto".
void applyScatterDataModes(GraphicsBase* object);
// The update handler of the scatter types: the data modes of each object.
void scatterPropertiesChanged(const std::vector<GraphicsBase*>& objects,
                              const std::unordered_map<std::string, value_ptr>& changed);

// Category spacing of single-point swarm series: the smallest gap between distinct values of each
// coordinate, NaNs left out; +Inf with fewer than two distinct values.
std::array<double, 3> swarmDataSpacing(const scatterargs::DataMap& map);

// gscatter's groups over n observations: label texts and member observations, in group order.
struct GscatterGroups {
    std::vector<std::string> names;
    std::vector<std::vector<long>> members;
};
GscatterGroups gscatterGroups(const value_ptr& g, long n);

void scatterBody(inputs_t& in, outputs_t& out);
void scatter3Body(inputs_t& in, outputs_t& out);
void polarscatterBody(inputs_t& in, outputs_t& out);
void swarmchartBody(inputs_t& in, outputs_t& out);
void swarmchart3Body(inputs_t& in, outputs_t& out);
void gscatterBody(inputs_t& in, outputs_t& out);

void drawPolarScatterOn(OpenglRender& render, GraphicsBase* object);
void drawGscatterOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
