// fsurf and fmesh: the function, interval and LineSpec readers, the argument grammar, and the
// function surfaces one call makes.
#include <algorithm>
#include <cmath>
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/function_surface_object.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/function_surfaces.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Parses the arguments of both surface commands, told apart by a mesh flag, and creates the
// surface objects. Functions, constants, intervals and properties are collected in one
// SurfaceFunctionArgs; a numeric first argument leads to one surface per number, otherwise a
// single surface is made. Property order matters: mesh defaults go onto the object first and the
// caller's properties after them. The list declared here collects the surfaces of the current call
// for the output and is cleared at the start of the next.
CreatedObjects functionSurfaceResults;

constexpr char twoVariables[] = "输入必须为一个或多个包含两个变量的函数。";
constexpr char rangeMessage[] = "范围值必须为递增的 2 元素有限实数行向量。";
constexpr char typeList[] =
    "输入 应为以下类型之一: function_handle, double, single, uint8, uint16, uint32, uint64, int8, int16, int32, int64\n";

// Expects a one-based position, so callers holding an index add one themselves.
[[noreturn]] void badArgument(std::size_t position) {
    msg::arg_error("第 %d 个参数无效。", static_cast<int>(position));
}

bool isHandle(const value_ptr& v) { return v && v->type() == ZA_FUNCTION_HANDLE; }
bool isText(const value_ptr& v) { return v && (v->type() == ZA_CHAR || v->type() == ZA_STRING) && isTextScalar(*v); }

// The map keeps its entries and their order separately. Both must lose the name, or a walk over
// the order would look up an entry that is gone.
void eraseEntry(NameValueMap& map, const std::string& name) {
    if (!map.entries.erase(name)) return;
    map.order.erase(std::remove(map.order.begin(), map.order.end(), name), map.order.end());
}

}  // namespace

// A handle goes into its slot, while numbers go into the list of constants whatever the slot: [1 2
// 3] adds three constants, and so does {1, 2, 3}.
void readSurfaceFunction(const value_ptr& arg, SurfaceFunctionArgs& args, int slot) {
    if (isHandle(arg)) {
        const int n = functionHandleArgumentCount(*arg);
        // Handles reporting no argument or more than two are refused; one or two pass.
        if (n == 0 || n > 2) msg::arg_error(twoVariables);
        args.parameterCounts[slot] = n;
        args.functions[slot] = arg;
        return;
    }
    if (isComplexValue(arg)) msg::arg_error("不支持复数值。");
    if (isNumericValue(arg)) {
        const std::vector<double> v = realElements(*arg);
        // Empty input is not an error: it marks the call as having nothing to plot, and no surface
        // is created.
        if (v.empty()) args.hasData = false;
        for (const double x : v) args.constants.push_back(makeScalarValue(x));
        return;
    }
    if (!arg || arg->type() != ZA_CELL) msg::arg_error(typeList);
    const auto& c = arg->payload<cell_array>();
    if (c.rows() == 0 || c.cols() == 0) {
        args.hasData = false;
        return;
    }
    for (long k = 0; k < static_cast<long>(c.size()); ++k) {
        const value_ptr e = c.data()(k);
        if (isComplexValue(e)) msg::arg_error("不支持复数值。");
        if (!isNumericValue(e)) msg::arg_error(typeList);
        const std::vector<double> v = realElements(*e);
        // Inside a cell each element stands for one constant, so {1, [2 3]} is refused at its
        // second element.
        if (v.size() != 1) msg::arg_error("参数必须为标量或函数句柄。");
        args.constants.push_back(makeScalarValue(v[0]));
    }
}

void readSurfaceRange(const value_ptr& arg, std::vector<std::vector<double>>& ranges, std::size_t position) {
    if (!isNumericValue(arg)) badArgument(position);
    if (isComplexValue(arg)) msg::arg_error(rangeMessage);
    const std::vector<double> v = realElements(*arg);
    // A wrong element count is reported by position, wrong contents by the range message below.
    if (v.size() != 2 && v.size() != 4) badArgument(position);
    // Four numbers are two intervals in a row: [0 1 2 3] is stored as 0 to 1 and 2 to 3. Equal
    // ends are accepted.
    for (std::size_t k = 0; k < v.size(); k += 2) {
        if (!std::isfinite(v[k]) || !std::isfinite(v[k + 1]) || v[k] > v[k + 1]) msg::arg_error(rangeMessage);
        ranges.push_back({v[k], v[k + 1]});
    }
}

void readSurfaceLineSpec(const value_ptr& arg, SurfaceFunctionArgs& args, std::size_t position) {
    if (!isText(arg)) badArgument(position);
    try {
        parseLineSpec(*textOf(*arg), args.properties, false);
    } catch (const std::invalid_argument&) {
        badArgument(position);
    }
    if (const value_ptr colour = args.properties.find("Color")) {
        // A colour in the LineSpec paints the edges of a mesh but the faces of a surface.
        args.properties.set(args.isMesh ? "EdgeColor" : "FaceColor", colour);
        eraseEntry(args.properties, "MarkerEdgeColor");
    }
}

namespace {

// One positional option after the functions: an interval or a LineSpec, as its kind says.
void readOption(const value_ptr& v, SurfaceFunctionArgs& args, std::size_t position, bool interval) {
    if (interval)
        readSurfaceRange(v, args.ranges, position);
    else
        readSurfaceLineSpec(v, args, position);
}

// An interval then a LineSpec, or a LineSpec then an interval, starting at in[k].
void readOptionPair(const inputs_t& in, SurfaceFunctionArgs& args, std::size_t k, std::size_t available) {
    const bool intervalFirst = isNumericValue(in[k]);
    if (!intervalFirst && !isText(in[k])) badArgument(k + 1);
    readOption(in[k], args, k + 1, intervalFirst);
    // The second option must be of the other kind, so two intervals or two LineSpecs fail in the
    // reader with the second one's position. With one option available, in[k + 1] is not touched,
    // since it may be a property name or lie past the end.
    if (available >= 2) readOption(in[k + 1], args, k + 2, !intervalFirst);
}

// The first function already sits in slot 0; these two fill slots 1 and 2. Both are checked before
// either is stored.
void takeParametricForm(const value_ptr& a, const value_ptr& b, SurfaceFunctionArgs& args) {
    if (!isHandle(b)) msg::arg_error("函数太多。");
    for (const value_ptr& f : {a, b}) {
        const int n = functionHandleArgumentCount(*f);
        if (n != 1 && n != 2) msg::arg_error(twoVariables);
    }
    args.functions[1] = a;
    args.parameterCounts[1] = functionHandleArgumentCount(*a);
    args.functions[2] = b;
    args.parameterCounts[2] = functionHandleArgumentCount(*b);
    args.explicitForm = false;
}

}  // namespace

void parseFunctionSurfaceArgs(const inputs_t& in, SurfaceFunctionArgs& args, std::size_t first) {
    // Counts from the first function on. The caller must have made sure that at least one argument
    // follows the optional axes.
    std::size_t r = in.size() - first;
    if (r > 2) {
        // A handle in third place means three functions, which selects the parametric object's
        // property names for the pairs.
        const std::string schema = isHandle(in[first + 2]) ? "ParameterizedFunctionSurface" : "FunctionSurface";
        const std::vector<value_ptr> rest(in.begin() + static_cast<long>(first) + 1, in.end());
        // MeshDensity gets its own message rather than the schema's.
        for (std::size_t k = rest.size(); k >= 2 && isText(rest[k - 2]); k -= 2)
            if (equalsIgnoringCase(*textOf(*rest[k - 2]), "MeshDensity") && isNumericValue(rest[k - 1]))
                checkMeshDensity("MeshDensity", *rest[k - 1]);
        std::size_t leading = rest.size();
        applyNameValuePairs(rest, schema, leading, args.nameValues);
        // The list handed over began after the first function, so that one is added back. For f,
        // [0 1], 'MeshDensity', 20 one leading argument remains and r becomes 2.
        r = leading + 1;
    }
    readSurfaceFunction(in[first], args, 0);
    if (r >= 2) {
        const std::size_t a = first + 1;
        const value_ptr& v = in[a];
        if (isHandle(v)) {
            // One function or three are valid; exactly two are not.
            if (r == 2) msg::arg_error("函数太多。");
            takeParametricForm(v, in[a + 1], args);
            if (r >= 4) readOptionPair(in, args, a + 2, r - 3);
            // Three functions and two options make five positional arguments, so a sixth is
            // refused. The options are read first, so an error in them is reported before this
            // one.
            if (r >= 6) badArgument(first + 6);
        } else if (isNumericValue(v) || isText(v)) {
            readOptionPair(in, args, a, std::min<std::size_t>(r - 1, 2));
            // The same limit with a single function or constant list: two options bring the count
            // to three, and the fourth argument is blamed.
            if (r >= 4) badArgument(first + 4);
        } else {
            badArgument(first + 2);
        }
    }
    // With nothing to plot, the remaining checks and the copying of name-value pairs are skipped.
    if (!args.hasData) return;
    int twoParameter = 0;
    for (const int n : args.parameterCounts) twoParameter += n == 2 ? 1 : 0;
    const std::size_t k = args.constants.size();
    // A list of constants cannot serve as the first coordinate beside two functions: [1 2] with
    // two handles is refused, a single 1 is not.
    if (twoParameter <= 2 && isHandle(args.functions[2]) && k >= 2) msg::arg_error(twoVariables);
    // Prints a warning and carries on. Argument counts 2, 2, 1 trigger it and 2, 2, 2 do not; a
    // constant with exactly one two-argument function triggers it too.
    if ((twoParameter <= 2 && isHandle(args.functions[0]) && isHandle(args.functions[1])) || (k >= 1 && twoParameter == 1))
        write_to_cout(msg::tr("警告：函数处理数组输入时行为异常。要改善性能，请将您的函数正确向量化，以返回大小和形状与输入参数相同的输出。\n"));
    for (const std::string& name : args.nameValues.order) {
        const value_ptr v = args.nameValues.entries.at(name);
        if (v) checkMeshDensity(name, *v);
        args.properties.set(name, v);
    }
}

namespace {

void setRanges(GraphicsBase& object, const SurfaceFunctionArgs& args) {
    if (args.ranges.empty()) return;
    const char* first = args.explicitForm ? "XRange" : "URange";
    const char* second = args.explicitForm ? "YRange" : "VRange";
    const std::vector<double>& a = args.ranges[0];
    // A single interval serves both directions, so [0 1] alone spans 0 to 1 in each.
    const std::vector<double>& b = args.ranges.size() > 1 ? args.ranges[1] : a;
    object.setProperty(first, rowValue(a));
    object.setProperty(second, rowValue(b));
}

void createFunctionSurfaces(SurfaceFunctionArgs& args, Axis& axes) {
    std::vector<GraphicsBase*> created;
    const bool perConstant = !args.constants.empty();
    const std::size_t count = perConstant ? args.constants.size() : 1;
    for (std::size_t k = 0; k < count; ++k) {
        FunctionSurfaceBase* object;
        if (args.explicitForm)
            object = new FunctionSurfaceObject(axes.handle, "FunctionSurface", "Fsurf");
        else
            object = new ParameterizedFunctionSurfaceObject(axes.handle, "ParameterizedFunctionSurface", "Fsurf");
        functionSurfaceResults.push_back(object);
        // Only the first surface of a call replaces what the axes held.
        if (perConstant && k == 0) axes.nextPlotPending = false;
        setRanges(*object, args);
        // In the parametric form a lone constant takes the place of the first function and becomes
        // XFunction.
        const value_ptr own = perConstant ? args.constants[k] : args.functions[0];
        if (args.explicitForm) {
            if (own) object->setProperty("Function", own);
        } else {
            if (own) object->setProperty("XFunction", own);
            if (args.functions[1]) object->setProperty("YFunction", args.functions[1]);
            if (args.functions[2]) object->setProperty("ZFunction", args.functions[2]);
        }
        // Set before the caller's properties, so a LineSpec colour or an explicit EdgeColor
        // replaces the interpolated edges.
        if (args.isMesh) {
            object->setProperty("FaceColor", rowValue({1, 1, 1}));
            object->setProperty("EdgeColor", textValue("interp"));
        }
        object->applyProperties(args.properties);
        created.push_back(object);
    }
    // Raised again after the loop, which lowered it at the first constant, so the flag is set when
    // functionSurfaceBody goes on to applyNextPlot.
    if (perConstant) axes.nextPlotPending = true;
    // Runs once for the whole batch, after every surface has its functions, ranges and properties.
    updateFunctionSurfaces(created, {});
}

}  // namespace

void functionSurfaceBody(inputs_t& in, outputs_t& out, bool mesh) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    functionSurfaceResults.clear();
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    if (in.size() == first) msg::arg_error("输入参数太少。");
    SurfaceFunctionArgs args;
    args.isMesh = mesh;
    // Parsed before any axes exist, so that a refused call leaves nothing behind.
    parseFunctionSurfaceArgs(in, args, first);
    Axis* axes = targetAxes(first ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    // Without data the axes are still found or made and refreshed, and a requested output receives
    // the empty list.
    if (args.hasData) {
        createFunctionSurfaces(args, *axes);
        applyNextPlot(axes, 0);
    }
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
    if (!out.empty()) setHandleOutput(out[0], functionSurfaceResults);
}

}  // namespace zelv::graph
