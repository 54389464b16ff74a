// fplot3: a parametric curve x(t), y(t), z(t) kept as its functions, sampled at 600 values of t
// (a straight line thinned to 31) and drawn with markers at MeshDensity samples.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/function_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Creates, samples and draws curves given by three functions of one variable. fplot3Body checks
// the call, gathers options into one argument record and creates the object, whose data are then
// computed by updateFplot3Data. That same routine and the draw routine are registered as handlers
// for the "Fplot3" role; drawing works from the stored XData, YData and ZData and does not call
// the functions. The list declared here holds the objects of the current call and is cleared when
// the next one starts.
CreatedObjects fplot3Results;

// An empty interval means none was given. nameValues holds the pairs as read; properties gathers
// the LineSpec first and those pairs after it, and is what the object receives.
struct Fplot3Arguments {
    std::vector<double> interval;
    std::vector<value_ptr> functions;
    NameValueMap nameValues;
    NameValueMap properties;
};

// Takes a zero-based index and reports it one-based, counted over the whole call, so a leading
// axes argument shifts the number.
[[noreturn]] void badArgument(std::size_t zeroBased) {
    msg::arg_error("第 %d 个参数无效。", static_cast<int>(zeroBased + 1));
}

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

void readInterval(const value_ptr& v, std::size_t index, Fplot3Arguments& args) {
    if (isComplexValue(v)) msg::arg_error("不支持复数输入。");
    const std::vector<double> r = realElements(*v);
    if (r.size() != 2) badArgument(index);
    // The negated comparison also refuses NaN. Equal ends pass, so [2 2] is accepted although the
    // message speaks of increasing values.
    if (!(r[0] <= r[1]) || !std::isfinite(r[0]) || !std::isfinite(r[1]))
        msg::arg_error("范围值必须为递增的 2 元素有限实数行向量。");
    args.interval = r;
}

void readLineSpec(const value_ptr& v, std::size_t index, Fplot3Arguments& args) {
    try {
        parseLineSpec(*textOf(*v), args.properties, false);
    } catch (const std::invalid_argument&) {
        // A malformed LineSpec is reported by argument position instead of letting the parser's
        // exception escape.
        badArgument(index);
    }
    // A spec with a marker but no line style asks for markers alone, so the connecting line is
    // switched off; a spec naming both keeps both.
    if (!args.properties.contains("LineStyle") && args.properties.contains("Marker"))
        args.properties.set("LineStyle", textValue("none"));
}

void parseOption(const inputs_t& in, Fplot3Arguments& args, std::size_t i) {
    if (isNumericValue(in[i]))
        readInterval(in[i], i, args);
    else if (isText(in[i]))
        readLineSpec(in[i], i, args);
    else
        badArgument(i);
}

// Accepts one interval and one LineSpec in either order. Two of the same kind are refused, with
// the second one blamed.
void parseOptionPair(const inputs_t& in, Fplot3Arguments& args, std::size_t i) {
    if (isNumericValue(in[i])) {
        readInterval(in[i], i, args);
        if (!isText(in[i + 1])) badArgument(i + 1);
        readLineSpec(in[i + 1], i + 1, args);
        return;
    }
    if (!isText(in[i])) badArgument(i);
    readLineSpec(in[i], i, args);
    if (!isNumericValue(in[i + 1])) badArgument(i + 1);
    readInterval(in[i + 1], i + 1, args);
}

void parseOptions(const inputs_t& in, Fplot3Arguments& args, std::size_t first) {
    std::size_t n = in.size();
    // The caller has made sure that first does not exceed the argument count, so the unsigned
    // difference cannot wrap.
    if (n - first >= 2) {
        const std::vector<value_ptr> rest(in.begin() + static_cast<long>(first), in.end());
        // MeshDensity gets its own message rather than the schema's.
        for (std::size_t k = rest.size(); k >= 2 && isText(rest[k - 2]); k -= 2)
            if (equalsIgnoringCase(*textOf(*rest[k - 2]), "MeshDensity") && isNumericValue(rest[k - 1]))
                checkMeshDensity("MeshDensity", *rest[k - 1]);
        // Goes in as the full length and comes back as the number of arguments before the
        // name-value pairs. With [0 1], 'r', 'LineWidth', 2 after the functions, 2 remain and are
        // read as a pair.
        std::size_t leading = rest.size();
        applyNameValuePairs(rest, "ParameterizedFunctionLine", leading, args.nameValues);
        n = first + leading;
    }
    const std::size_t d = n - first;
    if (d == 1) parseOption(in, args, first);
    if (d == 2) parseOptionPair(in, args, first);
    if (d >= 3) badArgument(first + 1);
    // Runs after the LineSpec has been read, so an explicit name-value pair is set later than the
    // same property from the spec.
    for (const std::string& name : args.nameValues.order) {
        const value_ptr v = args.nameValues.entries.at(name);
        if (v) checkMeshDensity(name, *v);
        args.properties.set(name, v);
    }
}

void createFplot3Line(const Fplot3Arguments& args, Axis& axes) {
    auto* line = new ParameterizedFunctionLineObject(axes.handle, "ParameterizedFunctionLine", "Fplot3");
    fplot3Results.push_back(line);
    // Without an interval TRange is left as the object has it, and updateFplot3Data falls back to
    // -5 to 5 if it holds fewer than two values.
    if (!args.interval.empty()) line->setProperty("TRange", makeRowValue(args.interval));
    line->setProperty("XFunction", args.functions[0]);
    line->setProperty("YFunction", args.functions[1]);
    line->setProperty("ZFunction", args.functions[2]);
    line->applyProperties(args.properties);
    // When the caller picked the SeriesIndex, the axes' counter is taken back by one. The
    // qualified call runs GraphicsBase's own setProperty rather than an override in Axis.
    if (args.properties.contains("SeriesIndex"))
        axes.GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
    // Comes last because sampling reads the range and the three functions from the object.
    updateFplot3Data({line}, {});
}

}  // namespace

// Measures each coordinate's distance from its start in units of its own first step; the curve is
// straight when the three ratios agree at every sample. For t = 0, 1, 2 the curve (t, 2t, 3t)
// gives 2, 2, 2 at the end and is thinned, while (t, t^2, t) gives 2, 4, 2 and is kept whole.
// Missing, empty or unequal results are left untouched.
void reduceStraightLine(std::vector<value_ptr>& results) {
    if (results.size() != 3) return;
    std::vector<double> c[3];
    for (int k = 0; k < 3; ++k) {
        if (!results[static_cast<std::size_t>(k)]) return;
        c[k] = realElements(*results[static_cast<std::size_t>(k)]);
        if (c[k].empty()) return;
    }
    const std::size_t n = c[0].size();
    // The first step needs a second sample, and the loops below index all three lists with the
    // same i.
    if (n < 2 || c[1].size() != n || c[2].size() != n) return;
    const double d[3] = {c[0][1] - c[0][0], c[1][1] - c[1][0], c[2][1] - c[2][0]};
    const double tolerance = 1e-10;
    for (std::size_t i = 1; i < n; ++i) {
        const double a = (c[0][i] - c[0][0]) / d[0], b = (c[1][i] - c[1][0]) / d[1], q = (c[2][i] - c[2][0]) / d[2];
        // A NaN difference (a coordinate constant from the start) never objects.
        if (std::abs(a - b) > tolerance || std::abs(b - q) > tolerance || std::abs(q - a) > tolerance) return;
    }
    // One index list serves all three coordinates, so the thinned values still belong to the same
    // points.
    const std::vector<std::size_t> kept = straightLineSamples(n, 29);
    for (int k = 0; k < 3; ++k) {
        std::vector<double> row;
        for (const std::size_t i : kept) row.push_back(c[k][i]);
        results[static_cast<std::size_t>(k)] = makeRowValue(row);
    }
}

void updateFplot3Data(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    // Evaluating a user's function can run arbitrary code that changes the caller's list, so the
    // loop works from its own copy.
    const std::vector<GraphicsBase*> list(objects);
    std::vector<std::pair<GraphicsBase*, std::uint64_t>> entries;
    for (GraphicsBase* o : list)
        if (o) entries.emplace_back(o, o->serial);
    HandleRegistry& registry = HandleRegistry::instance();
    const auto alive = [&](GraphicsBase* o, std::uint64_t serial) {
        const GraphicsBase* now = registry.find(o->handle);
        // The pointer alone proves little, since a new object may reuse an old address; the serial
        // noted at the start tells them apart.
        return now == o && now->serial == serial && !now->beingDeleted;
    };
    for (const auto& [object, serial] : entries) {
        if (!alive(object, serial) || object->role != "Fplot3") continue;
        std::vector<double> range = object->getDoubleVectorProperty("TRange");
        if (range.size() < 2) range = {-5, 5};
        std::vector<double> t(600);
        // 600 samples have 599 gaps. Each t is computed from its index, so rounding does not build
        // up along the curve; -5 to 5 gives steps of about 0.0167.
        const double step = (range[1] - range[0]) / 599;
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<double>(i) * step + range[0];
        std::vector<value_ptr> results;
        bool gone = false;
        for (const char* name : {"XFunction", "YFunction", "ZFunction"}) {
            value_ptr r;
            evaluatePlotFunction(r, object->getPropertyValue(name), makeRowValue(t), nullptr, object);
            // The user's function deleted the curve: nothing more is written to it.
            if (!alive(object, serial)) {
                gone = true;
                break;
            }
            results.push_back(r);
        }
        if (gone) continue;
        // All three results are present here, because an interrupted evaluation has already moved
        // on to the next object. The properties are written after the whole set is ready, so the
        // curve does not mix old and new coordinates while functions run.
        reduceStraightLine(results);
        object->setProperty("XData", results[0]);
        object->setProperty("YData", results[1]);
        object->setProperty("ZData", results[2]);
    }
}

void fplot3Body(inputs_t& in, outputs_t& out) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    fplot3Results.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    const std::size_t first = leadingAxes ? 1 : 0;
    // With axes in front, three arguments would leave two functions, and the loop below would read
    // past the end.
    if (leadingAxes && in.size() < 4) msg::arg_error("输入的参数个数太少。");
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    Fplot3Arguments args;
    for (std::size_t k = first; k < first + 3; ++k) {
        if (!in[k] || in[k]->type() != ZA_FUNCTION_HANDLE) badArgument(k);
        const int n = functionHandleArgumentCount(*in[k]);
        if (n != -1 && n != 1) msg::arg_error("输入必须为一个或多个包含单个变量的函数。");
        args.functions.push_back(in[k]);
    }
    parseOptions(in, args, first + 3);
    createFplot3Line(args, *axes);
    applyNextPlot(axes, 0);
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
    if (!out.empty()) setHandleOutput(out[0], fplot3Results);
}

void drawFplot3On(OpenglRender& render, GraphicsBase* object) {
    auto* line = dynamic_cast<DrawObject*>(object);
    if (!line || equalsIgnoringCase(line->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = line->getDoubleVectorProperty("XData"), y = line->getDoubleVectorProperty("YData"),
                              z = line->getDoubleVectorProperty("ZData");
    if (x.empty() || y.empty() || z.empty()) return;
    const bool clip = equalsIgnoringCase(line->getStringProperty("Clipping"), "on");
    // The data properties may differ in length, so the shortest one sets the number of points.
    const std::size_t n = std::min({x.size(), y.size(), z.size()});
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = {x[i], y[i], z[i]};
    DrawRecord record = line->lineStyleRecord();
    if (line->getStringProperty("Marker") != "none") {
        const double density = line->getDoubleProperty("MeshDensity");
        // Converting a non-finite double to an integer is undefined, hence the fallback to 0. The
        // cast truncates, so 1.9 counts as 1.
        const long m = std::isfinite(density) ? static_cast<long>(density) : 0;
        // A density of 1 ends the drawing here, before the connecting line as well as the markers.
        if (m == 1) {
            warnMeshDensityOnce(line);
            return;
        }
        std::vector<Point3> marks;
        for (const std::size_t i : functionLineMarkerIndices(n, m, 0)) marks.push_back(points[i]);
        render.drawMarkers(marks, markerDrawStyleOf(record), clip, true);
        // The markers are already on screen at their thinned positions, so the record passed on
        // for the line carries none.
        record.style.marker = "none";
    }
    if (record.lineStyle != "none") render.drawLines(points, lineDrawStyleOf(record), true, clip, true);
}

namespace {

// Adapts the draw routine to the handler signature; an object without a render target is skipped.
void drawFplot3(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawFplot3On(*render, object);
}

const TypeHandlerRow fplot3TypeHandlers[] = {{"Fplot3", &drawFplot3, &updateFplot3Data}};
// The initialiser exists for its side effect: the comma expression registers the table during
// static initialisation and then yields 0.
const int fplot3TypeHandlersEntered = (registerTypeHandlers(fplot3TypeHandlers), 0);

}  // namespace

}  // namespace zelv::graph
