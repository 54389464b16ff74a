#pragma once
// What the line-plotting builtins share: the argument groups of a call, the created-objects list
// and the closing sequence, the one per-line sequence, reading numeric data as doubles, and the
// MarkerIndices filter of the line draw handlers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

class LineObject;
class OpenglRender;
struct DrawRecord;
struct LineDrawStyle;
struct MarkerDrawStyle;

// One group of positional arguments: the data of one series and its LineSpec properties.
struct SeriesGroup {
    std::vector<value_ptr> data;
    NameValueMap properties;
};

// The objects one call created, in creation order (not owned).
using CreatedObjects = std::vector<const GraphicsBase*>;

// Type codes 1 to 12.
bool isNumericValue(const value_ptr& value);
bool isComplexValue(const value_ptr& value);
// Rows and columns of a numeric value (dimensions beyond the second folded into the columns).
long rowsOf(const za_obj& value);
long colsOf(const za_obj& value);
long numelOf(const za_obj& value);
long ndimsOf(const za_obj& value);
// The elements of a numeric value as doubles in storage order (real parts of complex values).
std::vector<double> realElements(const za_obj& value);

// A 1-by-n double row holding the numbers.
value_ptr makeColumnsMatrixValue(const std::vector<double>& numbers);
value_ptr makeScalarValue(double v);

// Keeps the axes' nextPlotPending flag cleared while the objects of one call are made and sets it
// again when the scope ends, also when the call fails.
// Axes deleted meanwhile (by a user's function the call ran) are left alone.
class NextPlotScope {
public:
    explicit NextPlotScope(Axis& axes) : axes_(&axes), handle_(axes.handle) {}
    ~NextPlotScope() {
        if (HandleRegistry::instance().find(handle_) == axes_) axes_->nextPlotPending = true;
    }
    NextPlotScope(const NextPlotScope&) = delete;
    NextPlotScope& operator=(const NextPlotScope&) = delete;

private:
    Axis* axes_;
    std::int32_t handle_;
};

// Whether the pairs name the property, letter case ignored (they keep the caller's spelling).
bool holdsProperty(const NameValueMap& pairs, const char* name);

// After the objects of a call exist: the axes' limits and ticks recomputed, a redraw of their
// figure posted, the objects into the first output slot.
void finishPlotCall(Axis& axes, outputs_t& out, const CreatedObjects& created);

// The per-line sequence: a LineObject of the plot type under the axes, recorded; its data
// properties in order, the LineSpec entries through the line's own setter, the call's pairs, the
// default MarkerIndices 1..n (n the points of the last data entry) unless the pairs name them,
// and the axes' NextSeriesIndex given back when the pairs set SeriesIndex.
using DataEntries = std::vector<std::pair<const char*, value_ptr>>;
LineObject* addSeriesLine(Axis& axes, const std::string& plotType, DataEntries data, const NameValueMap* lineSpec,
                          const NameValueMap& pairs, CreatedObjects& created, bool defaultMarkerIndices);

// The MarkerIndices that name one of `count` points, as 0-based point numbers (x taken as point
// floor(x)); entries below 1, NaN or beyond the points are dropped, with the warning once per
// arming of the line.
std::vector<std::size_t> markerPoints(LineObject& line, const std::vector<double>& indices, std::size_t count);

// The renderer's styles of a line's drawing record.
LineDrawStyle lineDrawStyleOf(const DrawRecord& record);
MarkerDrawStyle markerDrawStyleOf(const DrawRecord& record);

// Draw handlers on a given renderer (the registered handlers pass the object's own).
void drawPlotLineOn(OpenglRender& render, GraphicsBase* object);
void drawLineObjectOn(OpenglRender& render, GraphicsBase* object);
void drawPolarLineOn(OpenglRender& render, GraphicsBase* object);

// Of each run of consecutive points with one column number columnOf(i), the first, the lowest and
// highest (by y, in their order) and the last, each once: the pixels a long line covers.
template <class Column>
std::vector<Point3> keepColumnExtremes(const std::vector<Point3>& points, Column columnOf) {
    std::vector<Point3> out;
    std::size_t start = 0;
    while (start < points.size()) {
        const long column = columnOf(start);
        std::size_t end = start, low = start, high = start;
        while (end + 1 < points.size() && columnOf(end + 1) == column) {
            ++end;
            if (points[end].y < points[low].y) low = end;
            if (points[end].y > points[high].y) high = end;
        }
        const std::size_t keep[4] = {start, std::min(low, high), std::max(low, high), end};
        for (int k = 0; k < 4; ++k)
            if (k == 0 || keep[k] != keep[k - 1]) out.push_back(points[keep[k]]);
        start = end + 1;
    }
    return out;
}

// Half a pixel column in data units for a long run of points with increasing finite x on flat
// linear axes (the columns keepColumnExtremes reduces by); 0 when the points are drawn as they are
// (3-D or log axes, a non-finite or decreasing x, few points).
double halfPixelColumn(OpenglRender& render, const GraphicsBase& object, const std::vector<Point3>& points);

// Of window positions along a polyline, the ones at least `step` pixels (in x or y) from the last
// kept one, with the first, the last and both sides of every non-finite break: the polyline
// through them strays at most `step` from the whole one.
std::vector<std::size_t> keepMovingPoints(const std::vector<Point3>& window, double step);
// The points of a long polyline in cartesian axes that keepMovingPoints keeps on screen two pixels
// apart (shorter segments drawn smooth leave their joints faint); a short line, or one outside
// such axes, as it is.
std::vector<Point3> screenReduced(OpenglRender& render, const GraphicsBase& line, const std::vector<Point3>& points);

// The polar axes a polar line is drawn in tell the radial origin through this interface.
class RadialOriginSource {
public:
    virtual ~RadialOriginSource() = default;
    virtual double radialOrigin() const = 0;
};
// The radial origin of the axes; 0 for axes without one.
double radialOriginOf(const GraphicsBase* axes);
// Where (theta, r) is drawn in polar axes of radial origin r0.
inline Point3 polarPlacement(double theta, double r, double r0) {
    return {(r - r0) * std::cos(theta) + r0, (r - r0) * std::sin(theta) + r0, 0};
}
// Recomputes the cached polar vertices of every line of the list.
void updatePolarVertices(const std::vector<GraphicsBase*>& objects,
                         const std::unordered_map<std::string, value_ptr>& changed);

// Takes the MarkerIndices pairs whose value is empty or a vector out of the arguments (a later
// pair wins); the last value goes into the pairs unless they hold MarkerIndices already.
void extractMarkerIndices(const inputs_t& in, std::vector<value_ptr>& remaining, NameValueMap& pairs);

// plot's argument grammar: data groups with their LineSpecs, the trailing pairs checked against
// the object type's schema.
void parsePlotGroups(const inputs_t& in, bool leadingAxes, const char* objectType, std::vector<SeriesGroup>& groups,
                     NameValueMap& pairs);

// The builtins.
void plotBody(inputs_t& in, outputs_t& out, const char* axesKind);
void lineBody(inputs_t& in, outputs_t& out);
constexpr char cartesianAxesKind[] = "Axes";
constexpr char polarAxesKind[] = "PolarAxes";

}  // namespace zelv::graph
