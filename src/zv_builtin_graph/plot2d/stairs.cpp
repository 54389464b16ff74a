// stairs: plot's grammar, the first data group as stair objects holding the points, the
// staircase built when drawn (or returned as coordinates).
#include <algorithm>
#include <limits>
#include <memory>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/series_plots.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Holds the stair objects of the current call, in creation order. stairsBody clears it, addStair
// appends to it, and staircaseOutputs and finishPlotCall read it, so it must not be cleared
// between those steps.
CreatedObjects stairsResultList;

struct Shape {
    long rows, cols, numel;
    // True for a 1-by-0 value as well, which is why vector() also asks for at least one element. A
    // scalar counts as a vector.
    bool vectorShaped() const { return rows == 1 || cols == 1; }
    bool vector() const { return numel > 0 && vectorShaped(); }
};

Shape shapeOf(const za_obj& v) { return {rowsOf(v), colsOf(v), numelOf(v)}; }

// Goes through every parsed group, although stairsBody later draws just the first, so a bad later
// pair also refuses the call. The create functions index by these sizes without testing them
// again.
void checkStairSeries(const std::vector<SeriesGroup>& groups) {
    const char* scalars = "如果 X 或 Y 之一为标量，另一个必须为标量。";
    bool complexSeen = false;
    for (const SeriesGroup& g : groups) {
        if (g.data.size() == 1) {
            complexSeen = complexSeen || isComplexValue(g.data[0]);
            continue;
        }
        complexSeen = complexSeen || isComplexValue(g.data[0]) || isComplexValue(g.data[1]);
        const Shape x = shapeOf(*g.data[0]), y = shapeOf(*g.data[1]);
        // Set by the branches that need X and Y of identical size, so that the size test and the
        // empty test stand in one place below.
        bool sameSize = false;
        if (x.numel == 1 || y.numel == 1) {
            if (x.numel != y.numel) msg::arg_error(scalars);
        } else if (y.vector()) {
            if (x.vector()) {
                if (x.numel != y.numel) msg::arg_error("向量长度必须相同。");
            } else if (x.numel == 0) {
                // An empty X beside a vector Y can never have the same size, so this path ends in
                // the size message further down.
                sameSize = true;
            } else {
                msg::arg_error("如果 X 或 Y 中的一个是向量而另一个是矩阵，只能 X 是向量。");
            }
        } else if (x.vector() && y.numel > 0) {
            // Each column of Y becomes one staircase over the shared X: an X of 3 elements goes
            // with a 3-by-m Y, while a 2-by-3 Y is refused.
            if (y.rows != x.numel) msg::arg_error("如果 X 是向量而 Y 是矩阵，则 Y 的行数必须与向量的长度相等。");
        } else {
            // Two matrices, or a pair with an empty Y. Two 0-by-3 values pass the size comparison
            // and are then refused as empty.
            sameSize = true;
        }
        if (sameSize) {
            if (x.rows != y.rows || x.cols != y.cols) msg::arg_error("矩阵大小必须相同。");
            if (x.numel == 0 || y.numel == 0) msg::arg_error("暂不支持空矩阵。");
        }
    }
    // Printed once per call, however many groups hold complex data, and only after all of them
    // have passed the checks.
    if (complexSeen) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
}

// Copies src[start] up to src[start + count - 1] into a new 1-by-count row. The caller must keep
// start + count within src, as nothing is checked here.
value_ptr rowOf(const std::vector<double>& src, long start, long count) {
    auto* m = new matrix<double>(1, count);
    std::copy_n(src.begin() + start, count, m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

value_ptr countingRow(long n) {
    auto* m = new matrix<double>(1, n);
    for (long k = 0; k < n; ++k) m->data()[k] = static_cast<double>(k + 1);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// Bundles references into the local variables of stairsBody, so it must not outlive that call.
struct StairTarget {
    Axis& axes;
    const NameValueMap& lineSpec;
    const NameValueMap& pairs;
};

// The setting order decides who wins: coordinates first, then the line specification, then the
// name-value pairs, which can override both.
void addStair(const StairTarget& t, value_ptr x, value_ptr y) {
    auto* stair = new StairObject(t.axes.handle, "Stair", "Stairs");
    stairsResultList.push_back(stair);
    t.axes.nextPlotPending = false;
    stair->setProperty("XData", std::move(x));
    stair->setProperty("YData", std::move(y));
    for (const std::string& name : t.lineSpec.order) stair->setProperty(name, t.lineSpec.entries.at(name));
    stair->applyProperties(t.pairs);
    // A series index given by the caller takes one step back from the axes' counter: a stored 4
    // becomes 3. The qualified call selects the GraphicsBase setter even if Axis has a setter of
    // its own.
    if (t.pairs.contains("SeriesIndex"))
        t.axes.GraphicsBase::setProperty("NextSeriesIndex",
                                         makeScalarValue(t.axes.getDoubleProperty("NextSeriesIndex") - 1));
}

// Plots Y against 1, 2, 3 and so on. A single row gives one staircase, anything else one per
// column, and an empty Y creates no object.
void createStairsFromY(const value_ptr& yv, const StairTarget& t) {
    const Shape y = shapeOf(*yv);
    if (y.numel == 0) return;
    const std::vector<double> ys = realElements(*yv);
    if (y.rows == 1) {
        addStair(t, countingRow(y.numel), rowOf(ys, 0, y.numel));
        return;
    }
    const value_ptr x = countingRow(y.rows);
    // Elements lie column by column, so for a 3-by-2 Y the columns start at offsets 0 and 3. The
    // same X value is handed to each object.
    for (long c = 0; c < y.cols; ++c) addStair(t, x, rowOf(ys, c * y.rows, y.rows));
}

// Relies on checkStairSeries having matched the sizes. In the last branch x.rows also serves as
// the stride through ys, which holds because X and Y have equal dimensions there.
void createStairsFromXY(const value_ptr& xv, const value_ptr& yv, const StairTarget& t) {
    const Shape x = shapeOf(*xv), y = shapeOf(*yv);
    const std::vector<double> xs = realElements(*xv), ys = realElements(*yv);
    if (x.vector() && y.vector()) {
        addStair(t, rowOf(xs, 0, x.numel), rowOf(ys, 0, y.numel));
    } else if (x.vector() && y.numel > 0) {
        const value_ptr xr = rowOf(xs, 0, x.numel);
        for (long c = 0; c < y.cols; ++c) addStair(t, xr, rowOf(ys, c * y.rows, y.rows));
    } else {
        for (long c = 0; c < x.cols; ++c) addStair(t, rowOf(xs, c * x.rows, x.rows), rowOf(ys, c * x.rows, x.rows));
    }
}

// The staircase coordinates of the created objects, one column each (2n-1 rows, n the points of
// the first object; a shorter object fills its column with NaN past its own staircase).
void staircaseOutputs(outputs_t& out) {
    std::vector<std::vector<Point3>> columns;
    for (const GraphicsBase* o : stairsResultList)
        columns.push_back(staircaseVertices(o->getDoubleVectorProperty("XData"), o->getDoubleVectorProperty("YData"), {}));
    // The first object fixes the row count, so anything a later staircase has beyond it is left
    // out. With no objects both outputs are 0-by-0.
    const long rows = columns.empty() ? 0 : static_cast<long>(columns[0].size());
    const long cols = static_cast<long>(columns.size());
    auto* xb = new matrix<double>(rows, cols);
    auto* yb = new matrix<double>(rows, cols);
    for (long j = 0; j < cols; ++j) {
        const std::vector<Point3>& v = columns[static_cast<std::size_t>(j)];
        for (long i = 0; i < rows; ++i) {
            const bool inside = i < static_cast<long>(v.size());
            (*xb)(i, j) = inside ? v[static_cast<std::size_t>(i)].x : std::numeric_limits<double>::quiet_NaN();
            (*yb)(i, j) = inside ? v[static_cast<std::size_t>(i)].y : std::numeric_limits<double>::quiet_NaN();
        }
    }
    out[0] = std::make_shared<za_obj>(ZA_DOUBLE, xb);
    out[1] = std::make_shared<za_obj>(ZA_DOUBLE, yb);
}

void drawStairs(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawStairsOn(*render, object);
}

const TypeHandlerRow stairsTypeHandlers[] = {{"Stairs", &drawStairs, nullptr}};
// Registers the handler during static initialisation. The comma expression exists to turn the call
// into an int initialiser.
const int stairsTypeHandlersEntered = (registerTypeHandlers(stairsTypeHandlers), 0);

}  // namespace

// Each point is followed by a horizontal run at its own height to the next x. With xs = 1, 2, 3
// and ys = 4, 5, 6 the vertices are (1,4), (2,4), (2,5), (3,5), (3,6). Inputs of different length
// are cut to the shortest; an empty zs means height 0 and does not shorten anything.
std::vector<Point3> staircaseVertices(const std::vector<double>& xs, const std::vector<double>& ys,
                                      const std::vector<double>& zs) {
    std::size_t n = std::min(xs.size(), ys.size());
    if (!zs.empty()) n = std::min(n, zs.size());
    // Must come before the allocation: with n = 0 the unsigned 2 * n - 1 would wrap round to a
    // huge size.
    if (n == 0) return {};
    std::vector<Point3> v(2 * n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const double z = zs.empty() ? 0.0 : zs[i];
        v[2 * i] = {xs[i], ys[i], z};
        if (i + 1 < n) v[2 * i + 1] = {xs[i + 1], ys[i], z};
    }
    return v;
}

void stairsBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    stairsResultList.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    std::vector<SeriesGroup> groups;
    NameValueMap pairs;
    // Checked before any axes exist, so that a refused call leaves nothing behind.
    parsePlotGroups(in, leadingAxes, "Stair", groups, pairs);
    checkStairSeries(groups);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        // The inner braces end this scope before the outputs are built or the plot call is
        // finished.
        NextPlotScope scope(*axes);
        if (!groups.empty()) {
            const SeriesGroup& g = groups[0];
            const StairTarget t{*axes, g.properties, pairs};
            if (g.data.size() == 1)
                createStairsFromY(g.data[0], t);
            else
                createStairsFromXY(g.data[0], g.data[1], t);
        }
    }
    // Two outputs ask for coordinates instead of handles, so this path skips finishPlotCall and
    // refreshes the axes itself.
    if (out.size() == 2) {
        axes->nextPlotPending = true;
        axes->refresh();
        staircaseOutputs(out);
        return;
    }
    finishPlotCall(*axes, out, stairsResultList);
}

void drawStairsOn(OpenglRender& render, GraphicsBase* object) {
    auto* stair = dynamic_cast<StairObject*>(object);
    if (!stair || equalsIgnoringCase(stair->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = stair->getDoubleVectorProperty("XData"), y = stair->getDoubleVectorProperty("YData"),
                              z = stair->getDoubleVectorProperty("ZData");
    const bool clip = equalsIgnoringCase(stair->getStringProperty("Clipping"), "on");
    DrawRecord record = stair->lineStyleRecord();
    // The markers belong on the data points, not on the extra corners of the staircase, so the
    // line is drawn without them and they follow in a call of their own.
    record.style.marker = "none";
    // Flat stairs go through pixelColumnReduced first; stairs with ZData are drawn with their full
    // set of vertices.
    if (z.empty())
        render.drawLines(pixelColumnReduced(render, *stair, staircaseVertices(x, y, z)), lineDrawStyleOf(record), false,
                         clip, true);
    else
        render.drawLines(staircaseVertices(x, y, z), lineDrawStyleOf(record), true, clip, true);
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<Point3> marks(n);
    for (std::size_t i = 0; i < n; ++i) marks[i] = {x[i], y[i], 0.0};
    DrawRecord markers = record;
    markers.style = stair->markerStyle();
    if (markers.style.marker != "none") render.drawMarkers(marks, markerDrawStyleOf(markers), true, true);
}

}  // namespace zelv::graph
