// loglog, semilogx and semilogy: one body with the axes it makes logarithmic, one argument
// grammar of data groups with their LineSpecs, lines drawn through the plot line handler.
#include <complex>
#include <exception>
#include <memory>
#include <string>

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
#include "plot2d/series_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"
#include "render/render_math.hpp"

namespace zelv::graph {

namespace {

// Turns data groups into lines on cartesian axes, makes one or both axes logarithmic, and draws
// such lines. All arguments are parsed into series before the axes are fetched, so a refused call
// leaves the axes alone; the lines are then added, and the scales are set last. The series borrow
// their LineSpecs from the parsed groups, which have to outlive the loop that adds the lines. This
// list holds the objects of the current call and is emptied at the start of the next. Drawing is a
// separate path through the registered handlers, which thins long lines by pixel column where the
// view allows it.
CreatedObjects logPlotResultList;

// One line to be made: its coordinates and the LineSpec of its group.
struct LogSeries {
    value_ptr x, y;
    // Not owned: points into LogGroups::lineSpecs and is valid only as long as that LogGroups
    // lives.
    const NameValueMap* lineSpec;
};

struct LogGroups {
    // Group LineSpecs, kept at stable addresses for the series that point at them.
    std::vector<std::unique_ptr<NameValueMap>> lineSpecs;
    // In argument order, which is also the order in which logPlotBody creates the lines.
    std::vector<LogSeries> series;
    // Both flags gather over all groups, so each warning is written at most once per call.
    bool complexSeen = false;
    bool negativeSeen = false;
};

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

// position is a zero-based index into the whole argument list, so in[2] is reported as argument 3.
[[noreturn]] void badDataArgument(std::size_t position) {
    msg::arg_error("第 %s 个数据参数无效。", std::to_string(position + 1).c_str());
}

[[noreturn]] void badOrder() { msg::arg_error("数据必须为单个 y 值输入或者一对或多对 x 和 y 值。"); }

// A 2-D numeric array as doubles: real and imaginary parts, column-major.
struct Planes {
    long rows = 0, cols = 0;
    std::vector<double> re, im;
    // A scalar counts as a vector, and so does a 1-by-0 array.
    bool vector() const { return rows == 1 || cols == 1; }
    long numel() const { return rows * cols; }
};

// p.rows and p.cols must be set beforehand, as they give the element count. The requires test
// picks the complex branch at compile time; for real types im keeps the zeros it was filled with.
template <class T> void fillPlanes(const matrix<T>& m, Planes& p) {
    const std::size_t n = static_cast<std::size_t>(p.numel());
    p.re.resize(n);
    p.im.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const T& v = m(static_cast<long>(k));
        if constexpr (requires { v.imag(); }) {
            p.re[k] = static_cast<double>(v.real());
            p.im[k] = static_cast<double>(v.imag());
        } else {
            p.re[k] = static_cast<double>(v);
        }
    }
}

Planes planesOf(const za_obj& v) {
    // Checked first because the row and column counts can describe no more than two dimensions.
    if (ndimsOf(v) > 2) msg::arg_error("数据的维度不能超过二维。");
    Planes p;
    p.rows = rowsOf(v);
    p.cols = colsOf(v);
    switch (v.type()) {
// Expands to one case per dense element type, each calling fillPlanes with the matching matrix
// type.
#define ZV_PLANES_CASE(T, CODE)                   \
    case CODE:                                    \
        fillPlanes(v.payload<matrix<T>>(), p);    \
        break;
        ZV_DENSE_ELEMENT_TYPES(ZV_PLANES_CASE)
#undef ZV_PLANES_CASE
        default:
            break;
    }
    return p;
}

// Zero and NaN do not count as negative, since both fail the comparison.
bool anyNegative(const std::vector<double>& v) {
    for (double e : v)
        if (e < 0) return true;
    return false;
}

// A 1-by-count row of src[start], src[start + step], ...
value_ptr rowOf(const std::vector<double>& src, long start, long count, long step) {
    // On the values of a 3-by-4 matrix, start 1, count 4 and step 3 pick elements 1, 4, 7 and 10,
    // its second row. Step 1 from j * rows picks column j.
    auto* m = new matrix<double>(1, count);
    double* out = m->data();
    for (long k = 0; k < count; ++k) out[k] = src[static_cast<std::size_t>(start + k * step)];
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

value_ptr countingRow(long n) {
    auto* m = new matrix<double>(1, n);
    for (long k = 0; k < n; ++k) m->data()[k] = static_cast<double>(k + 1);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// Uses the real parts only. A vector paired with a matrix is built once, and all series of the
// pair share that value.
void pairSeries(const Planes& x, const Planes& y, const NameValueMap* spec, LogGroups& out) {
    const char* lengths = "向量长度必须相同。";
    const auto add = [&](value_ptr xs, value_ptr ys) { out.series.push_back({std::move(xs), std::move(ys), spec}); };
    // Only the element counts have to agree, so a row may be paired with a column.
    if (x.vector() && y.vector()) {
        if (x.numel() != y.numel()) msg::arg_error(lengths);
        add(rowOf(x.re, 0, x.numel(), 1), rowOf(y.re, 0, y.numel(), 1));
    } else if (y.vector()) {
        const long n = y.numel();
        const value_ptr yr = rowOf(y.re, 0, n, 1);
        // The row count is tried first, so a square x is split by columns. Otherwise the series
        // are rows of x, read with a stride of x.rows.
        if (n == x.rows)
            for (long j = 0; j < x.cols; ++j) add(rowOf(x.re, j * x.rows, x.rows, 1), yr);
        else if (n == x.cols)
            for (long i = 0; i < x.rows; ++i) add(rowOf(x.re, i, x.cols, x.rows), yr);
        else
            msg::arg_error(lengths);
    } else if (x.vector()) {
        const long n = x.numel();
        const value_ptr xr = rowOf(x.re, 0, n, 1);
        // The same rule with the roles exchanged: 4 x values and a 3-by-4 y fail the row test,
        // match the columns and give three series of 4 points.
        if (n == y.rows)
            for (long j = 0; j < y.cols; ++j) add(xr, rowOf(y.re, j * y.rows, y.rows, 1));
        else if (n == y.cols)
            for (long i = 0; i < y.rows; ++i) add(xr, rowOf(y.re, i, y.cols, y.rows));
        else
            msg::arg_error(lengths);
    } else {
        // Two matrices need identical sizes, and column j of x goes with column j of y.
        if (x.rows != y.rows || x.cols != y.cols) msg::arg_error(lengths);
        for (long j = 0; j < x.cols; ++j) add(rowOf(x.re, j * x.rows, x.rows, 1), rowOf(y.re, j * y.rows, y.rows, 1));
    }
}

// A lone real argument is plotted against 1, 2, 3 and so on. A lone complex one is plotted as
// imaginary over real parts, so no part is dropped and complexSeen stays as it was.
void singleSeries(const value_ptr& yv, const NameValueMap* spec, bool logXAxis, bool logYAxis, LogGroups& out) {
    const Planes y = planesOf(*yv);
    const long r = y.rows, c = y.cols;
    if (isComplexValue(yv)) {
        // Real parts go on the x axis and imaginary parts on the y axis, so each is tested only if
        // its own axis is logarithmic.
        if ((logXAxis && anyNegative(y.re)) || (logYAxis && anyNegative(y.im))) out.negativeSeen = true;
        if (y.vector()) {
            out.series.push_back({rowOf(y.re, 0, y.numel(), 1), rowOf(y.im, 0, y.numel(), 1), spec});
        } else {
            for (long j = 0; j < c; ++j)
                out.series.push_back({rowOf(y.re, j * r, r, 1), rowOf(y.im, j * r, r, 1), spec});
        }
        return;
    }
    // The x values count up from 1 and cannot be negative, which leaves only y to test.
    if (logYAxis && anyNegative(y.re)) out.negativeSeen = true;
    if (y.vector()) {
        out.series.push_back({countingRow(y.numel()), rowOf(y.re, 0, y.numel(), 1), spec});
    } else {
        // Every column has r points, so one counting row serves all the series.
        const value_ptr xr = countingRow(r);
        for (long j = 0; j < c; ++j) out.series.push_back({xr, rowOf(y.re, j * r, r, 1), spec});
    }
}

// Splits the data arguments [first, count) into groups of one or two numeric arguments and their
// LineSpec texts, and turns each group into series.
void parseLogPlotArgs(const inputs_t& in, std::size_t first, int mode, LogGroups& out, NameValueMap& pairs) {
    if (first >= in.size()) msg::arg_error("输入参数的数目不足。");
    std::size_t count = 0;
    applyNameValuePairs(in, "Line", count, pairs);
    // Keeps the range valid if fewer arguments than first are counted as data; the loop below then
    // does not run and no series result.
    if (count < first) count = first;
    struct Range {
        std::size_t start, end;
    };
    std::vector<Range> groups;
    // State of the group being read: where it starts, how many numeric arguments it has, and
    // whether a text has followed them. For x1, y1, 'r', x2, y2 the fourth argument closes [0, 3),
    // and the fifth closes [3, 5).
    std::size_t open = first;
    int numeric = 0;
    bool textSeen = false;
    for (std::size_t i = first; i < count; ++i) {
        const bool last = i + 1 == count;
        if (isNumericValue(in[i])) {
            // A number after a text, or a third number in a row, starts a new group and closes the
            // open one just before i.
            if (textSeen || numeric == 2) {
                groups.push_back({open, i});
                // A group that would begin with the last argument has an x but no y, so it is
                // refused.
                if (last) badOrder();
                open = i;
                numeric = 1;
                textSeen = false;
                continue;
            }
            ++numeric;
            if (!last) continue;
            if (numeric == 1 && !groups.empty()) badOrder();
            groups.push_back({open, count});
        } else if (isText(in[i])) {
            // A text needs data before it. After a single numeric argument it is accepted only as
            // the second data argument, so only the first group can be a lone y with a LineSpec;
            // later groups need a pair.
            if (numeric == 0 || (numeric == 1 && (i != first + 1 || textSeen))) badOrder();
            // No later number will close this group, so the last text has to do it.
            if (last) groups.push_back({open, count});
            textSeen = true;
        } else {
            badDataArgument(i);
        }
    }
    const bool logXAxis = mode == logBoth || mode == logX, logYAxis = mode == logBoth || mode == logY;
    for (const Range& g : groups) {
        auto spec = std::make_unique<NameValueMap>();
        std::size_t dataEnd = g.end;
        // Walks back over the trailing texts of the group, leaving dataEnd just past its one or
        // two numeric arguments.
        while (dataEnd > g.start && isText(in[dataEnd - 1])) {
            --dataEnd;
            // A failed parse is reported by argument position instead of with the parser's own
            // message.
            try {
                parseLineSpec(*textOf(*in[dataEnd]), *spec, true);
            } catch (const std::exception&) {
                badDataArgument(dataEnd);
            }
        }
        // A LineSpec naming a marker but no line style gives markers without a connecting line.
        if (spec->contains("Marker") && !spec->contains("LineStyle")) spec->set("LineStyle", textValue("none"));
        // Taken before the move, which empties spec. The map stays at its heap address, so the
        // pointer holds even when the vector grows.
        const NameValueMap* specPtr = spec.get();
        out.lineSpecs.push_back(std::move(spec));
        if (dataEnd - g.start == 2) {
            const value_ptr& xv = in[g.start];
            const value_ptr& yv = in[g.start + 1];
            if (isComplexValue(xv) || isComplexValue(yv)) out.complexSeen = true;
            const Planes x = planesOf(*xv), y = planesOf(*yv);
            // Only raises the flag; the negative values stay in the series as they are.
            if ((logXAxis && anyNegative(x.re)) || (logYAxis && anyNegative(y.re))) out.negativeSeen = true;
            pairSeries(x, y, specPtr, out);
        } else {
            singleSeries(in[g.start], specPtr, logXAxis, logYAxis, out);
        }
    }
    // Written after all groups have been parsed, so a call refused on the way gives an error
    // without these warnings.
    if (out.complexSeen) write_to_cout(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
    if (out.negativeSeen) write_to_cout(msg::tr("警告: 已忽略了负数。 \n"));
}

void drawLogLine(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawLogLineOn(*render, object);
}

// One handler serves all three type names; logPlotBody passes "LogLog" whatever the mode.
const TypeHandlerRow logPlotTypeHandlers[] = {
    {"LogLog", &drawLogLine, nullptr},
    {"semilogx", &drawLogLine, nullptr},
    {"semilogy", &drawLogLine, nullptr},
};
const int logPlotTypeHandlersEntered = (registerTypeHandlers(logPlotTypeHandlers), 0);

}  // namespace

// The empty check must stay ahead of the read of in[0]. mode decides which axes become logarithmic
// and which negative values are warned about.
void logPlotBody(inputs_t& in, outputs_t& out, int mode) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    logPlotResultList.clear();
    const bool lead = isAxesValue(in[0]);
    LogGroups groups;
    NameValueMap pairs;
    // Runs before targetAxes so that bad arguments are refused while the axes are still untouched.
    parseLogPlotArgs(in, lead ? 1 : 0, mode, groups, pairs);
    Axis* axes = targetAxes(lead ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        for (const LogSeries& s : groups.series)
            addSeriesLine(*axes, "LogLog", {{"XData", s.x}, {"YData", s.y}}, s.lineSpec, pairs, logPlotResultList, true);
    }
    // Only the axes named by mode are changed; with logX the y scale keeps its present setting.
    if (mode == logBoth || mode == logX) {
        axes->setProperty("XScale", textValue("log"));
        axes->setProperty("XMinorTick", textValue("on"));
    }
    if (mode == logBoth || mode == logY) {
        axes->setProperty("YScale", textValue("log"));
        axes->setProperty("YMinorTick", textValue("on"));
    }
    finishPlotCall(*axes, out, logPlotResultList);
}

// Returns the points unchanged unless the parent is a flat axes seen from above, the points are
// many for its width, and they run left to right.
std::vector<Point3> pixelColumnReduced(const OpenglRender& render, const GraphicsBase& object,
                                       const std::vector<Point3>& points) {
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(object.parent));
    if (!axes || !axes->twoDimensional || !axes->topView) return points;
    const double width = axes->dataPerPixel[0] / 2;
    // Written as !(width > 0) so that NaN is caught too. For a pixel length of 400 the reduction
    // starts at 4 * 401 = 1604 points.
    if (!(width > 0) || !std::isfinite(width) || points.size() < 4 * static_cast<std::size_t>(axes->pixelLength[0] + 1))
        return points;
    std::vector<double> u(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        u[i] = toDrawingUnits(points[i].x, render.axes_[0], false);
        const double v = toDrawingUnits(points[i].y, render.axes_[1], false);
        // The column numbers rely on u being finite and not decreasing, so one violation sends
        // back the full line. Equal neighbours are allowed.
        if (!std::isfinite(u[i]) || !std::isfinite(v) || (i > 0 && u[i] < u[i - 1])) return points;
    }
    // Columns are half a pixel wide, counted from the first point: with u[0] = 2 and width 0.01, u
    // = 2.025 falls into column 2.
    const auto columnOf = [&](std::size_t i) { return static_cast<long>((u[i] - u[0]) / width); };
    return keepColumnExtremes(points, columnOf);
}

void drawLogLineOn(OpenglRender& render, GraphicsBase* object) {
    auto* line = dynamic_cast<LineObject*>(object);
    // The test on line comes first, so showPolyline is read only from a real LineObject. Anything
    // this function does not draw itself goes to drawPlotLineOn, lines with z data included.
    if (!line || !line->showPolyline || !line->getDoubleVectorProperty("ZData").empty()) {
        drawPlotLineOn(render, object);
        return;
    }
    if (equalsIgnoringCase(line->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = line->getDoubleVectorProperty("XData"), y = line->getDoubleVectorProperty("YData");
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = {x[i], y[i], 0.0};
    const bool clip = equalsIgnoringCase(line->getStringProperty("Clipping"), "on");
    DrawRecord record = line->lineStyleRecord();
    const std::vector<double> indices = line->getDoubleVectorProperty("MarkerIndices");
    if (!indices.empty()) {
        // Indices refer to the full point list, so the marks are picked from points and not from
        // the reduced line.
        const std::vector<std::size_t> kept = markerPoints(*line, indices, n);
        if (line->getStringProperty("Marker") != "none") {
            std::vector<Point3> marks;
            marks.reserve(kept.size());
            for (std::size_t k : kept) marks.push_back(points[k]);
            // Must run while record still holds its marker, which is cleared further down.
            render.drawMarkers(marks, markerDrawStyleOf(record), clip, true);
        }
    }
    record.style.marker = "none";
    // Only the polyline is thinned, and the object's stored data is not changed.
    render.drawLines(pixelColumnReduced(render, *line, points), lineDrawStyleOf(record), false, clip, true);
}

}  // namespace zelv::graph
