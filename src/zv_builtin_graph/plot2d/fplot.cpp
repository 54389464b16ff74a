// fplot: its argument grammar, the function line objects it makes, and their draw handler.
#include <cmath>
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/function_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Cleared by fplotBody, filled by createFunctionLines and passed to finishPlotCall, so it holds
// only the lines of the current call. It stays empty when the arguments ask for no plot.
CreatedObjects fplotResultList;

enum class Kind { Number, Cell, Text, Strings, Handle, Other };

// The order of tests matters: a string value holding a single text is caught as Text, so Strings
// is left for the other string arrays. A null value gets type -1 and ends as Other.
Kind kindOf(const value_ptr& v) {
    const int t = v ? v->type() : -1;
    if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) return Kind::Number;
    if (t == ZA_CELL) return Kind::Cell;
    if (v && isTextScalar(*v)) return Kind::Text;
    if (t == ZA_STRING) return Kind::Strings;
    if (t == ZA_FUNCTION_HANDLE) return Kind::Handle;
    return Kind::Other;
}

[[noreturn]] void badArgument(std::size_t position) {
    msg::arg_error("第 %d 个参数无效。", static_cast<int>(position));
}

void refuseComplex(const value_ptr& v) {
    if (isComplexValue(v)) msg::arg_error("不支持复数输入。");
}

// A count of -1 is let through along with 1; any other count is refused.
void checkSingleVariableFunction(const value_ptr& handle) {
    const int n = functionHandleArgumentCount(*handle);
    if (n != -1 && n != 1) msg::arg_error("输入必须为一个或多个包含单个变量的函数。");
}

// The cell's elements into the constants; true when one of them was a text.
bool appendFunctionList(const za_obj& cell, FplotArguments& args, bool textsAllowed) {
    bool textSeen = false;
    const auto& c = cell.payload<cell_array>();
    for (long k = 0; k < static_cast<long>(c.size()); ++k) {
        const value_ptr e = c.data()(k);
        const int t = e ? e->type() : -1;
        // The upper bound ZA_SINGLE keeps complex types out, and only one-element numbers qualify.
        // A null element has type -1 and falls through to the error.
        const bool realNumber = t >= ZA_INT8 && t <= ZA_SINGLE && numelOf(*e) == 1;
        if (realNumber) {
            args.constants.push_back(makeScalarValue(realElements(*e)[0]));
        } else if (t == ZA_CHAR && textsAllowed && textOf(*e)) {
            args.constants.push_back(numberOrTextValue(*textOf(*e)));
            textSeen = true;
        } else {
            msg::arg_error("第 1 个参数无效。请输入函数句柄。");
        }
    }
    return textSeen;
}

// Reads the positional arguments left to right: first a function or constants, then perhaps a
// second function, then interval and LineSpec. Results go straight into args, so a refused call
// can leave it partly filled. Indices are relative to first, and count must be at least 1.
class Grammar {
public:
    Grammar(const inputs_t& in, FplotArguments& args, std::size_t first, std::size_t count)
        : in_(in), args_(args), first_(first), count_(count) {}

    void run() {
        // Step 1: the first positional argument.
        const value_ptr& a = at(0);
        std::size_t next = 1;
        bool afterConstants = false;
        bool firstWasText = false;
        switch (kindOf(a)) {
            case Kind::Number: {
                refuseComplex(a);
                // Each element becomes a constant function with its own line, so [1 2 3] makes
                // three. An empty array asks for no plot at all.
                for (double v : realElements(*a)) args_.constants.push_back(makeScalarValue(v));
                if (args_.constants.empty()) args_.plotRequested = false;
                afterConstants = true;
                break;
            }
            case Kind::Cell: {
                // Texts in the cell are accepted only when a second argument exists, and that
                // argument must then be a function handle. A cell of numbers alone goes on to step
                // 2 like a numeric array.
                if (appendFunctionList(*a, args_, count_ >= 2)) {
                    if (count_ < 2 || kindOf(at(1)) != Kind::Handle) badArgument(position(0));
                    takeSecondHandle(at(1), 0);
                    tail(2, true);
                    return;
                }
                if (args_.constants.empty()) args_.plotRequested = false;
                afterConstants = true;
                break;
            }
            case Kind::Text:
                args_.functions[0] = numberOrTextValue(*textOf(*a));
                if (count_ == 1) args_.textFunctionSeen = true;
                firstWasText = true;
                break;
            case Kind::Strings: {
                if (count_ < 2 || kindOf(at(1)) != Kind::Handle) badArgument(position(0));
                const auto& m = a->payload<matrix<std::string>>();
                for (long r = 0; r < m.rows(); ++r)
                    for (long c = 0; c < m.cols(); ++c) args_.constants.push_back(numberOrTextValue(m(r + c * m.rows())));
                // The texts fill the constants, so the handle takes slot 0; createFunctionLines
                // pairs each constant as XFunction with that handle as YFunction.
                takeSecondHandle(at(1), 0);
                tail(2, true);
                return;
            }
            case Kind::Handle:
                checkSingleVariableFunction(a);
                args_.functions[0] = a;
                break;
            default:
                badArgument(position(0));
        }
        if (next >= count_) return;
        // Step 2: a second function.
        const value_ptr& b = at(next);
        if (kindOf(b) == Kind::Handle) {
            // After constants, functions[0] is still free and takes the handle. After a handle or
            // text it already holds the first function, so this one goes to slot 1.
            takeSecondHandle(b, afterConstants ? 0 : 1);
            tail(next + 1, true);
            return;
        }
        if (!afterConstants && kindOf(b) == Kind::Text) {
            lineSpec(b, next);
            if (firstWasText) args_.textFunctionSeen = true;
            // The last argument marks the LineSpec as used, so another text in the tail is
            // refused.
            tail(next + 1, false, true);
            return;
        }
        tail(next, false);
    }

private:
    const value_ptr& at(std::size_t k) const { return in_[first_ + k]; }
    // Counts from 1 over the whole call, axes included, to match the positions shown in error
    // messages.
    std::size_t position(std::size_t k) const { return first_ + k + 1; }

    void takeSecondHandle(const value_ptr& h, int slot) {
        checkSingleVariableFunction(h);
        args_.functions[slot] = h;
        args_.singleFunction = false;
    }

    void lineSpec(const value_ptr& v, std::size_t k) {
        // A parser failure is turned into the error that names the argument's position.
        try {
            parseLineSpec(*textOf(*v), args_.properties, false);
        } catch (const std::invalid_argument&) {
            badArgument(position(k));
        }
        // A spec with a marker but no line style, such as "o", draws markers alone.
        if (!args_.properties.contains("LineStyle") && args_.properties.contains("Marker"))
            args_.properties.set("LineStyle", textValue("none"));
    }

    // Step 3: interval and LineSpec in either order, each once.
    void tail(std::size_t k, bool twoFunctions, bool specSeen = false) {
        bool intervalSeen = false;
        // Four positional arguments are the most the grammar allows: two functions, an interval
        // and a LineSpec. The loop stops there, and parseFplotArguments refuses a fifth.
        for (bool firstOfTail = true; k < count_ && k < 4; ++k, firstOfTail = false) {
            const value_ptr& v = at(k);
            const Kind kind = kindOf(v);
            // Only a third handle directly after two functions gets this message; one further
            // along is reported by its position.
            if (kind == Kind::Handle && firstOfTail && twoFunctions && !specSeen) msg::arg_error("函数太多。");
            if (kind == Kind::Number && !intervalSeen) {
                refuseComplex(v);
                const std::vector<double> r = realElements(*v);
                if (r.size() != 2) badArgument(position(k));
                // Written as a negated <= so that NaN ends fail as well.
                if (!(r[0] <= r[1]) || !std::isfinite(r[0]) || !std::isfinite(r[1]))
                    msg::arg_error("范围值必须为递增的 2 元素有限实数行向量。");
                args_.interval = r;
                intervalSeen = true;
            } else if (kind == Kind::Text && !specSeen) {
                lineSpec(v, k);
                specSeen = true;
            } else {
                badArgument(position(k));
            }
        }
    }

    const inputs_t& in_;
    FplotArguments& args_;
    std::size_t first_, count_;
};

}  // namespace

// Splits off the trailing name-value pairs, runs the grammar on the rest, then merges the pairs
// into the properties. It touches no axes, which lets fplotBody call it before any exist.
void parseFplotArguments(const inputs_t& in, FplotArguments& args, std::size_t first) {
    if (in.size() <= first) msg::arg_error("输入参数过少。");
    std::size_t c = in.size() - first;
    if (c > 2) {
        const std::string type =
            kindOf(in[first + 1]) == Kind::Handle ? "ParameterizedFunctionLine" : "FunctionLine";
        // The first function is left out of rest, so a function given as text cannot be mistaken
        // for a property name. That is why 1 is added back to leading below.
        const std::vector<value_ptr> rest(in.begin() + static_cast<long>(first) + 1, in.end());
        // MeshDensity gets its own message rather than the schema's.
        for (std::size_t k = rest.size(); k >= 2 && kindOf(rest[k - 2]) == Kind::Text; k -= 2)
            if (equalsIgnoringCase(*textOf(*rest[k - 2]), "MeshDensity") && rest[k - 1] && isNumericValue(rest[k - 1]))
                checkMeshDensity("MeshDensity", *rest[k - 1]);
        std::size_t leading = rest.size();
        applyNameValuePairs(rest, type, leading, args.nameValues);
        c = leading + 1;
    }
    Grammar(in, args, first, c).run();
    if (!args.plotRequested) return;
    if (args.textFunctionSeen)
        write_to_cout(msg::tr("警告：fplot 不接受字符向量或字符串输入。非法输入可能导致意外的错误！\n"));
    if (c > 4) badArgument(first + 5);
    // Set after the grammar has stored the LineSpec, so an explicit pair replaces the same
    // property from the spec.
    for (const std::string& name : args.nameValues.order) {
        const value_ptr v = args.nameValues.entries.at(name);
        if (v) checkMeshDensity(name, *v);
        args.properties.set(name, v);
    }
}

// Makes one line per constant, or a single line when there are none, and samples them together
// once all properties are set.
void createFunctionLines(FplotArguments& args, Axis& axes) {
    std::vector<GraphicsBase*> created;
    const bool perConstant = !args.constants.empty();
    const std::size_t count = perConstant ? args.constants.size() : 1;
    for (std::size_t k = 0; k < count; ++k) {
        GraphicsBase* object;
        if (args.singleFunction)
            object = new FunctionLineObject(axes.handle, "FunctionLine", "Fplot");
        else
            object = new ParameterizedFunctionLineObject(axes.handle, "ParameterizedFunctionLine", "Fplot");
        fplotResultList.push_back(object);
        // Later lines of one call go beside the first instead of replacing it.
        if (perConstant && k == 0) axes.nextPlotPending = false;
        if (!args.interval.empty())
            object->setProperty(args.singleFunction ? "XRange" : "TRange", makeRowValue(args.interval));
        // Set before applyProperties, so a MeshDensity from the caller replaces this 15.
        if (!args.singleFunction) object->setProperty("MeshDensity", makeScalarValue(15));
        if (args.singleFunction) {
            const value_ptr f = perConstant ? args.constants[k] : args.functions[0];
            if (f) object->setProperty("Function", f);
        } else if (perConstant) {
            object->setProperty("XFunction", args.constants[k]);
            if (args.functions[0]) object->setProperty("YFunction", args.functions[0]);
        } else {
            if (args.functions[0]) object->setProperty("XFunction", args.functions[0]);
            if (args.functions[1]) object->setProperty("YFunction", args.functions[1]);
        }
        object->applyProperties(args.properties);
        created.push_back(object);
        // A line with an explicit SeriesIndex should not use up an automatic one, so the counter
        // is stepped back. The qualified call goes to the GraphicsBase setter directly, past any
        // override in Axis.
        if (args.properties.contains("SeriesIndex"))
            axes.GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
    }
    // Undoes the clearing done after the first line, once the whole group is in place.
    if (perConstant) axes.nextPlotPending = true;
    sampleFunctionLines(created, {});
}

void fplotBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    fplotResultList.clear();
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    if (first == 1 && in.size() == 1) msg::arg_error("输入参数过少。");
    FplotArguments args;
    // Parsed before any axes exist, so that a refused call leaves nothing behind.
    parseFplotArguments(in, args, first);
    // Reached even when no plot was requested, so fplot([]) still resolves its target axes and
    // finishes with an empty list.
    Axis* axes = targetAxes(first ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    if (args.plotRequested) createFunctionLines(args, *axes);
    finishPlotCall(*axes, out, fplotResultList);
}

// Draws the stored samples without evaluating the function again. Markers go first, at the subset
// of points chosen by functionLineMarkerIndices, then the line through all points at z = 0.
void drawFunctionLineOn(OpenglRender& render, GraphicsBase* object) {
    auto* line = dynamic_cast<DrawObject*>(object);
    if (!line || equalsIgnoringCase(line->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = line->getDoubleVectorProperty("XData"), y = line->getDoubleVectorProperty("YData");
    const bool clip = equalsIgnoringCase(line->getStringProperty("Clipping"), "on");
    if (x.empty() || y.empty()) return;
    const double density = line->getDoubleProperty("MeshDensity");
    // The cast truncates, so 1.9 counts as 1, and a non-finite density becomes 0. A density of 1
    // gives a warning and draws nothing.
    const long m = std::isfinite(density) ? static_cast<long>(density) : 0;
    if (m == 1) {
        warnMeshDensityOnce(line);
        return;
    }
    DrawRecord record = line->lineStyleRecord();
    // A shorter YData set by hand: only the points both hold.
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = {x[i], y[i], 0.0};
    if (record.style.marker != "none") {
        std::vector<Point3> marks;
        for (std::size_t i : functionLineMarkerIndices(n, m)) marks.push_back(points[i]);
        render.drawMarkers(marks, markerDrawStyleOf(record), clip, true);
        // The record is a local copy; clearing its marker keeps the line style built next from
        // carrying the marker again.
        record.style.marker = "none";
    }
    render.drawLines(points, lineDrawStyleOf(record), false, clip, true);
}

namespace {

void drawFunctionLine(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawFunctionLineOn(*render, object);
}

const TypeHandlerRow fplotTypeHandlers[] = {{"Fplot", &drawFunctionLine, &sampleFunctionLines}};
// The comma expression makes the registration part of a variable's initialiser, so the handlers
// are entered during static initialisation without an explicit call. The stored 0 has no meaning.
const int fplotTypeHandlersEntered = (registerTypeHandlers(fplotTypeHandlers), 0);

}  // namespace

}  // namespace zelv::graph
