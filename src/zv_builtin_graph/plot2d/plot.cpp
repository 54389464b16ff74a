// plot (and the polar form of the same body): argument grammar, size rules, line creation, and
// the draw and update handlers of the lines it makes.
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numbers>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// One list for each kind of axes. plotBody clears its list at the start of a call and the new
// lines are entered through SeriesTarget, so the list keeps the lines of the latest call of that
// kind.
CreatedObjects plotResultList;
CreatedObjects polarplotResultList;

bool isPolar(const std::string& kind) { return equalsIgnoringCase(kind, polarAxesKind); }

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

}  // namespace

// Takes the MarkerIndices pairs out before the general name-value parsing sees them and copies the
// other arguments, leading axes included, to remaining in their order. With several pairs the last
// one counts, but a value already in pairs is kept.
void extractMarkerIndices(const inputs_t& in, std::vector<value_ptr>& remaining, NameValueMap& pairs) {
    std::vector<double> indices;
    // Needed beside indices because an empty vector is a valid value and must still be stored.
    bool taken = false;
    for (std::size_t j = 0; j < in.size(); ++j) {
        // A name in last place has no value to take, so it is passed on like other arguments.
        if (j + 1 < in.size() && isText(in[j]) && equalsIgnoringCase(*textOf(*in[j]), "markerindices")) {
            const value_ptr& v = in[j + 1];
            if (!isNumericValue(v)) msg::arg_error("值必须为正整数向量。");
            const long r = rowsOf(*v), c = colsOf(*v);
            // For a matrix the test fails and the name goes to remaining, followed by its value on
            // the next pass, which leaves the pair to the general parser.
            if (ndimsOf(*v) == 2 && (r * c == 0 || r == 1 || c == 1)) {
                indices = realElements(*v);
                taken = true;
                ++j;
                continue;
            }
        }
        remaining.push_back(in[j]);
    }
    if (taken && !pairs.contains("MarkerIndices")) pairs.set("MarkerIndices", makeRealVectorValue(indices, 1));
}

namespace {

// Splits the arguments into groups of data with an optional line specification, and into
// name-value pairs. Without leading axes in[0] is read at once, so the list must not be empty.
// Sizes are not compared here; that is left to checkSeriesSizes.
void parsePlotArguments(const inputs_t& in, bool leadingAxes, std::vector<SeriesGroup>& groups, NameValueMap& pairs,
                        const char* objectType = "Line") {
    if (!leadingAxes && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::vector<value_ptr> args;
    extractMarkerIndices(in, args, pairs);
    std::size_t c = 0;
    applyNameValuePairs(args, objectType, c, pairs);
    std::size_t p = leadingAxes ? 1 : 0;
    // Keeps c - p from wrapping below zero. With axes and nothing after them c equals p, the loops
    // do not run and groups stays empty.
    if (c < p) c = p;

    std::size_t numeric = 0;
    for (std::size_t k = p; k < c; ++k) {
        if (!isNumericValue(args[k])) continue;
        if (ndimsOf(*args[k]) > 2) msg::arg_error("数据的维度不能超过二维。");
        ++numeric;
    }
    // One numeric argument means plot(Y) or plot(Y, spec); otherwise the data must come in x, y
    // pairs.
    if (numeric == 1) {
        const std::size_t n = c - p;
        if (n > 2) msg::arg_error("数据参数无效。");
        SeriesGroup g;
        g.data.push_back(args[p]);
        if (n == 2) {
            // The single numeric argument could also be the second of the two after leading axes,
            // hence the test of the first.
            if (!isText(args[p + 1]) || !isNumericValue(args[p])) msg::arg_error("数据参数无效。");
            parseLineSpec(*textOf(*args[p + 1]), g.properties, true);
        }
        groups.push_back(std::move(g));
    } else {
        // Each pass takes x, y and, if a text follows, its specification: x, y1, "r--", x, y2
        // becomes two groups, of which only the first has properties. A text where data are due is
        // refused.
        while (p < c) {
            if (p + 1 >= c || !isNumericValue(args[p]) || !isNumericValue(args[p + 1]))
                msg::arg_error("无效的参数组合，请详细对照帮助信息。");
            SeriesGroup g;
            g.data = {args[p], args[p + 1]};
            p += 2;
            if (p < c && isText(args[p])) {
                parseLineSpec(*textOf(*args[p]), g.properties, true);
                ++p;
            }
            groups.push_back(std::move(g));
        }
    }
    // A LineSpec with a marker and no line style draws markers only.
    for (SeriesGroup& g : groups)
        if (g.properties.contains("Marker") && !g.properties.contains("LineStyle"))
            g.properties.set("LineStyle", textValue("none"));
}

// A scalar counts as a vector too, so code that treats the two differently must ask scalar()
// first. Nothing empty is a vector, not even a 1-by-0 value.
struct Shape {
    long rows, cols, numel;
    bool vector() const { return numel > 0 && (rows == 1 || cols == 1); }
    bool scalar() const { return numel == 1; }
};

Shape shapeOf(const za_obj& v) { return {rowsOf(v), colsOf(v), numelOf(v)}; }

// Runs over all groups before a line is made, and createLineSeries indexes its data on the
// strength of these tests. Groups with a single data argument have nothing to compare and are
// skipped. Polar calls give the one length message in the scalar and mixed cases too.
void checkSeriesSizes(const std::vector<SeriesGroup>& groups, const std::string& kind) {
    const bool polar = isPolar(kind);
    const char* lengths = "向量长度必须相同。";
    const char* scalarText = polar ? lengths : "如果 X 或 Y 之一为标量，另一个必须为向量。";
    const char* mixed = polar ? lengths : "如果 X 或 Y 中的一个是向量而另一个是矩阵，则矩阵的各维中必须有一维与向量的长度相等。";
    const char* sizes = "矩阵大小必须相同。";
    bool complex = false;
    for (const SeriesGroup& g : groups) {
        if (g.data.size() != 2) continue;
        const Shape x = shapeOf(*g.data[0]), y = shapeOf(*g.data[1]);
        complex = complex || isComplexValue(g.data[0]) || isComplexValue(g.data[1]);
        if (y.vector()) {
            if (x.scalar() || y.scalar()) {
                // Here x is a matrix or empty. Two scalars pass, since a scalar x is also a
                // vector.
                if (y.scalar() && !x.vector()) msg::arg_error(scalarText);
            } else if (x.vector()) {
                if (x.numel != y.numel) msg::arg_error(lengths);
            } else if (x.numel == 0) {
                // y has elements and x has none, so the sizes differ and the branch serves to pick
                // the message.
                if (x.rows != y.rows || x.cols != y.cols) msg::arg_error(sizes);
            } else if (y.numel != x.rows && y.numel != x.cols) {
                // A y of length 5 goes with a 5-by-3 or a 3-by-5 x.
                msg::arg_error(mixed);
            }
        } else if (x.scalar()) {
            // y is a matrix or empty at this point, neither of which a scalar x can be spread
            // over.
            msg::arg_error(scalarText);
        } else if (x.vector() && y.numel > 0) {
            if (x.numel != y.rows && x.numel != y.cols) msg::arg_error(mixed);
        } else if (x.rows != y.rows || x.cols != y.cols) {
            // Left are two matrices, or cases with something empty: two 0-by-0 values pass, while
            // a vector x with an empty y ends here.
            msg::arg_error(sizes);
        }
    }
    // Said once for the whole call and only after all groups have passed, so a refused call gives
    // just its error.
    if (complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
}

// A 1-by-count row of src[start], src[start + step], ...
value_ptr rowOf(const std::vector<double>& src, long start, long count, long step) {
    // The step selects the reading: 0 repeats one element, 1 copies a run such as a column, and
    // the row count walks along a row of column-major data. For row 1 of a 2-by-3 matrix, start 1,
    // count 3 and step 2 read the elements 1, 3 and 5.
    auto* m = new matrix<double>(1, count);
    double* out = m->data();
    for (long k = 0; k < count; ++k) out[k] = src[static_cast<std::size_t>(start + k * step)];
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// What the lines of one group have in common. It holds references and a pointer to data of the
// running call, so it must not be kept beyond it.
struct SeriesTarget {
    Axis& axes;
    std::string plotType;
    bool polar;
    const NameValueMap* lineSpec;
    const NameValueMap& pairs;
    CreatedObjects& created;
};

LineObject* addLine(const SeriesTarget& t, value_ptr x, value_ptr y) {
    DataEntries data{{t.polar ? "ThetaData" : "XData", std::move(x)}, {t.polar ? "RData" : "YData", std::move(y)}};
    return addSeriesLine(t.axes, t.plotType, std::move(data), t.lineSpec, t.pairs, t.created, true);
}

// Breaks one x, y pair into lines. The branches go from scalar to vector to matrix because the
// earlier shapes also meet the later tests. Sizes are taken as checked.
void createLineSeries(const value_ptr& xv, const value_ptr& yv, const SeriesTarget& t) {
    const Shape x = shapeOf(*xv), y = shapeOf(*yv);
    const std::vector<double> xs = realElements(*xv), ys = realElements(*yv);
    if (x.scalar() || y.scalar()) {
        const long n = std::max(x.numel, y.numel);
        // The scalar is repeated to the length of the other: x = 2 with three y values gives 2, 2,
        // 2.
        value_ptr xr = x.scalar() ? rowOf(xs, 0, n, 0) : rowOf(xs, 0, n, 1);
        value_ptr yr = y.scalar() ? rowOf(ys, 0, n, 0) : rowOf(ys, 0, n, 1);
        LineObject* line = addLine(t, std::move(xr), std::move(yr));
        // Points spread from a scalar are not joined; the line object then shows its markers only.
        // A single point keeps the default.
        if (n > 1) line->showPolyline = false;
    } else if (x.vector() && y.vector()) {
        // Both are read as runs, so a row may be paired with a column.
        addLine(t, rowOf(xs, 0, x.numel, 1), rowOf(ys, 0, y.numel, 1));
    } else if (x.vector() && y.numel > 0) {
        // The lines share this one value, which is possible because it is held as const.
        const value_ptr xr = rowOf(xs, 0, x.numel, 1);
        // Columns are tried first, so a square matrix is split by columns: a vector of 3 with a
        // 3-by-3 y gives one line for each column.
        if (x.numel == y.rows)
            for (long j = 0; j < y.cols; ++j) addLine(t, xr, rowOf(ys, j * y.rows, y.rows, 1));
        else
            for (long i = 0; i < y.rows; ++i) addLine(t, xr, rowOf(ys, i, y.cols, y.rows));
    } else if (y.vector() && x.numel > 0) {
        const value_ptr yr = rowOf(ys, 0, y.numel, 1);
        if (y.numel == x.rows)
            for (long j = 0; j < x.cols; ++j) addLine(t, rowOf(xs, j * x.rows, x.rows, 1), yr);
        else
            for (long i = 0; i < x.rows; ++i) addLine(t, rowOf(xs, i, x.cols, x.rows), yr);
    } else {
        // Both have the same size here. Two 0-by-0 values make no line, while two 0-by-3 values
        // make three lines without points.
        for (long j = 0; j < x.cols; ++j)
            addLine(t, rowOf(xs, j * x.rows, x.rows, 1), rowOf(ys, j * x.rows, x.rows, 1));
    }
}

// The angle of a + bi in (-pi/2, 3pi/2]; 0 for a zero.
double polarAngle(double a, double b) {
    // Tested first because NaN fails every comparison: with a = 0 and b = NaN the next line would
    // give 0.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    if (a == 0) return b > 0 ? std::numbers::pi / 2 : b < 0 ? 3 * std::numbers::pi / 2 : 0.0;
    // atan covers only the right half-plane, so pi is added for a negative real part: -1 - 1i
    // gives pi/4 + pi = 5pi/4.
    return std::atan(b / a) + (a < 0 ? std::numbers::pi : 0.0);
}

// Real and complex elements both come out as a pair, so one loop can serve all element types. The
// complex overload is the more specialised one and is chosen for std::complex.
template <class T> std::pair<double, double> parts(const T& v) { return {static_cast<double>(v), 0.0}; }
template <class T> std::pair<double, double> parts(const std::complex<T>& v) {
    return {static_cast<double>(v.real()), static_cast<double>(v.imag())};
}
template <class T> constexpr bool isComplexType = false;
template <class T> constexpr bool isComplexType<std::complex<T>> = true;

// plot(Y): one line per column (one for a row), the abscissa from the point numbers, or re/im
// of complex data; on polar axes a row spans the angles 0..2pi and complex data give angle and
// modulus.
template <class T> void buildSingleDataLines(const matrix<T>& m, const SeriesTarget& t) {
    const long r = m.rows(), c = m.cols();
    // Empty data make no line at all.
    if (r * c == 0) return;
    // A scalar counts as a row, so it becomes one line with one point.
    const bool row = r == 1;
    const long lines = row ? 1 : c, n = row ? c : r;
    // n points have n - 1 gaps, so the last angle is 2pi: five points are pi/2 apart. A single
    // point gets step 0 instead of a division by zero.
    const double step = n > 1 ? 2 * std::numbers::pi / static_cast<double>(n - 1) : 0.0;
    for (long j = 0; j < lines; ++j) {
        auto* xm = new matrix<double>(1, n);
        auto* vm = new matrix<double>(1, n);
        double* x = xm->data();
        double* v = vm->data();
        for (long k = 0; k < n; ++k) {
            const auto [a, b] = parts(row ? m(0, k) : m(k, j));
            if constexpr (isComplexType<T>) {
                if (t.polar && row) {
                    x[k] = polarAngle(a, b);
                    v[k] = std::sqrt(a * a + b * b);
                } else {
                    x[k] = a;
                    v[k] = b;
                }
            } else {
                // Away from a polar row the abscissa counts from 1, so three values are drawn at
                // 1, 2 and 3.
                x[k] = t.polar && row ? step * static_cast<double>(k) : static_cast<double>(k + 1);
                v[k] = a;
            }
        }
        addLine(t, std::make_shared<const za_obj>(ZA_DOUBLE, xm), std::make_shared<const za_obj>(ZA_DOUBLE, vm));
    }
}

void buildSingleData(const value_ptr& data, const SeriesTarget& t) {
    // The list macro expands ZV_BUILD_CASE for each dense element type, and each case reads the
    // payload as the matrix type that goes with its code. Other types make no line.
    switch (data->type()) {
#define ZV_BUILD_CASE(T, CODE)                                   \
    case CODE:                                                   \
        buildSingleDataLines(data->payload<matrix<T>>(), t);     \
        break;
        ZV_DENSE_ELEMENT_TYPES(ZV_BUILD_CASE)
#undef ZV_BUILD_CASE
        default:
            break;
    }
}

LineObject* asLine(GraphicsBase* object) { return dynamic_cast<LineObject*>(object); }

// A long polyline with increasing x on flat linear axes keeps, of the points that fall into one
// half-pixel column, the first, the lowest, the highest and the last: it covers the same pixels
// with a few vertices per column.
std::vector<Point3> columnReduced(OpenglRender& render, const GraphicsBase& line, const std::vector<Point3>& points) {
    const double width = halfPixelColumn(render, line, points);
    // 0 means that the line does not qualify for thinning, and its points are returned unchanged.
    // Any other width also guarantees that points[0] exists.
    if (width == 0) return points;
    const double x0 = points[0].x;
    // Columns are counted from the first point, and as x does not fall the quotient is not
    // negative, so truncation rounds down: with x0 = 10 and width 0.5, x = 11.2 lies in column 2.
    const auto columnOf = [&](std::size_t i) { return static_cast<long>((points[i].x - x0) / width); };
    return keepColumnExtremes(points, columnOf);
}

// Anything but "off" counts as visible, whatever its case.
bool visible(const GraphicsBase& object) { return !equalsIgnoringCase(object.getStringProperty("Visible"), "off"); }

void drawPlotLine(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawPlotLineOn(*render, object);
}

void drawPolarLine(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawPolarLineOn(*render, object);
}

// Only polar lines have an update handler: they are drawn from stored vertices, while a plain line
// reads its data again on every draw.
const TypeHandlerRow plotTypeHandlers[] = {
    {"Plot", &drawPlotLine, nullptr},
    {"Polarplot", &drawPolarLine, &updatePolarVertices},
};
const int plotTypeHandlersEntered = (registerTypeHandlers(plotTypeHandlers), 0);

}  // namespace

// Returns 0 whenever thinning could change the picture or would not pay. One column width must
// hold along the whole axis, which is why logarithmic axes are ruled out.
double halfPixelColumn(OpenglRender& render, const GraphicsBase& object, const std::vector<Point3>& points) {
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(object.parent));
    if (!axes || !axes->twoDimensional || !axes->topView || axes->logScale[0] || axes->logScale[1]) return 0;
    // Half a pixel in data units: the linear mapping to drawing units is d = x * scale - offset.
    const double scale = toDrawingUnits(1.0, render.axes_[0], false) - toDrawingUnits(0.0, render.axes_[0], false);
    const double width = axes->dataPerPixel[0] / 2 / scale;
    // Written as a negation so that a NaN width is refused as well. An axis 500 pixels long needs
    // at least 4 * 501 = 2004 points.
    if (!(width > 0) || !std::isfinite(width) || points.size() < 4 * static_cast<std::size_t>(axes->pixelLength[0] + 1))
        return 0;
    // A single non-finite coordinate or one step back in x rules the whole line out; equal
    // neighbours are allowed.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || (i > 0 && points[i].x < points[i - 1].x))
            return 0;
    return width;
}

// Runs one call from arguments to finished lines. Parsing and size checks come before targetAxes
// is asked for the axes, so refused arguments end the call before any line is created. The polar
// form differs in its result list, type name and data properties, and in the vertex step at the
// end.
void plotBody(inputs_t& in, outputs_t& out, const char* axesKind) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const bool polar = isPolar(axesKind);
    CreatedObjects& created = polar ? polarplotResultList : plotResultList;
    created.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    std::vector<SeriesGroup> groups;
    NameValueMap pairs;
    parsePlotArguments(in, leadingAxes, groups, pairs);
    checkSeriesSizes(groups, axesKind);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), axesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        // The braces end this scope once the lines exist and before finishPlotCall runs.
        NextPlotScope scope(*axes);
        // The parser makes a group with one data argument only when it is the sole group, so the
        // other branch can rely on data[1].
        if (groups.size() == 1 && groups[0].data.size() == 1) {
            const SeriesTarget t{*axes, polar ? "Polarplot" : "Plot", polar, &groups[0].properties, pairs, created};
            buildSingleData(groups[0].data[0], t);
        } else {
            for (const SeriesGroup& g : groups) {
                const SeriesTarget t{*axes, polar ? "Polarplot" : "Plot", polar, &g.properties, pairs, created};
                createLineSeries(g.data[0], g.data[1], t);
            }
        }
    }
    finishPlotCall(*axes, out, created);
    // drawPolarLineOn takes its vertices from polarPoints, so they are computed here for the new
    // lines by calling the update handler directly, with no changed properties.
    if (polar) {
        std::vector<GraphicsBase*> lines;
        for (const GraphicsBase* o : created) lines.push_back(const_cast<GraphicsBase*>(o));
        updatePolarVertices(lines, {});
    }
}

// Draws the markers first and the polyline after them, each with its own style from the same
// record.
void drawPlotLineOn(OpenglRender& render, GraphicsBase* object) {
    LineObject* line = asLine(object);
    if (!line || !visible(*line)) return;
    const std::vector<double> x = line->getDoubleVectorProperty("XData"), y = line->getDoubleVectorProperty("YData"),
                              z = line->getDoubleVectorProperty("ZData");
    // The vectors can differ in length, so the shortest sets the count: 5 x values with 3 y values
    // give 3 points. An empty z means a flat line and does not shorten it.
    std::size_t n = std::min(x.size(), y.size());
    if (!z.empty()) n = std::min(n, z.size());
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = {x[i], y[i], z.empty() ? 0.0 : z[i]};
    const bool clip = equalsIgnoringCase(line->getStringProperty("Clipping"), "on");
    DrawRecord record = line->lineStyleRecord();
    const std::vector<double> indices = line->getDoubleVectorProperty("MarkerIndices");
    // Markers are drawn only here, for the listed indices, so an empty list means none. Their
    // style must be read from the record before the marker is cleared below.
    if (!indices.empty()) {
        const std::vector<std::size_t> kept = markerPoints(*line, indices, n);
        if (line->getStringProperty("Marker") != "none") {
            std::vector<Point3> marks;
            marks.reserve(kept.size());
            for (std::size_t k : kept) marks.push_back(points[k]);
            render.drawMarkers(marks, markerDrawStyleOf(record), clip, true);
        }
    }
    // Keeps drawLines from adding markers of its own at the vertices.
    record.style.marker = "none";
    // Unset by createLineSeries for points spread from a scalar; the markers are already drawn by
    // now.
    if (!line->showPolyline) return;
    if (z.empty())
        render.drawLines(columnReduced(render, *line, points), lineDrawStyleOf(record), false, clip, true);
    else
        render.drawLines(screenReduced(render, *line, points), lineDrawStyleOf(record), true, clip, true);
}

// Converts angle and radius to the vertices that drawPolarLineOn uses. Everything is computed
// afresh whichever property changed, and objects that are not lines are passed over. The radial
// origin of the parent enters each vertex, so a new origin calls for another run.
void updatePolarVertices(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    for (GraphicsBase* object : objects) {
        LineObject* line = asLine(object);
        if (!line) continue;
        const std::vector<double> theta = line->getDoubleVectorProperty("ThetaData"),
                                  r = line->getDoubleVectorProperty("RData");
        const double r0 = radialOriginOf(HandleRegistry::instance().find(line->parent));
        // Extra angles or radii without a partner are left out.
        const std::size_t m = std::min(theta.size(), r.size());
        line->polarPoints.assign(m, Point3{});
        for (std::size_t i = 0; i < m; ++i)
            line->polarPoints[i] = polarPlacement(theta[i], r[i], r0);
    }
}

// Follows drawPlotLineOn, but the polyline uses the stored vertices while the markers start from
// the raw angles and radii.
void drawPolarLineOn(OpenglRender& render, GraphicsBase* object) {
    LineObject* line = asLine(object);
    if (!line || !visible(*line)) return;
    const bool clip = equalsIgnoringCase(line->getStringProperty("Clipping"), "on");
    DrawRecord record = line->lineStyleRecord();
    const std::vector<double> indices = line->getDoubleVectorProperty("MarkerIndices");
    if (!indices.empty()) {
        const std::vector<std::size_t> kept = markerPoints(*line, indices, line->polarPoints.size());
        if (line->getStringProperty("Marker") != "none") {
            const std::vector<double> theta = line->getDoubleVectorProperty("ThetaData"),
                                      r = line->getDoubleVectorProperty("RData");
            std::vector<Point3> marks;
            for (std::size_t k : kept) {
                // The indices were limited by the number of stored vertices, which need not match
                // the current data, so both vectors are tested again.
                if (k >= theta.size() || k >= r.size()) continue;
                // A negative radius is drawn on the opposite ray.
                const double a = r[k] < 0 ? theta[k] + std::numbers::pi : theta[k], rho = std::abs(r[k]);
                marks.push_back({a, rho, 0});
            }
            // Placed, and with clipping kept inside the disc or sector, by the polar axes drawn.
            render.drawPolarMarkers(marks, markerDrawStyleOf(record), clip, true);
        }
    }
    record.style.marker = "none";
    if (line->showPolyline) render.drawLines(line->polarPoints, lineDrawStyleOf(record), false, clip, true);
}

// Opens the argument parser to other plot functions, which name their own object type for the
// name-value pairs. The groups come back without a size check.
void parsePlotGroups(const inputs_t& in, bool leadingAxes, const char* objectType, std::vector<SeriesGroup>& groups,
                     NameValueMap& pairs) {
    parsePlotArguments(in, leadingAxes, groups, pairs, objectType);
}

}  // namespace zelv::graph
