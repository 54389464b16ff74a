// hold, ishold and newplot: the NextPlot state of axes and figures, and the preparation of a
// figure and axes for the next plot.
#include <algorithm>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Decides what the next plot keeps or wipes, from the NextPlot text held by an axes and by its
// figure. hold writes that state, ishold reads it through holdState, and newplot acts on it: it
// resolves its argument to the root, a figure, an axes or an object inside one, clears what
// NextPlot asks for and gives back the axes to draw into. Heatmap and pie charts share the class
// name of axes, so isChart tells them apart by type name. Objects are looked up by handle in the
// shared HandleRegistry, and a pointer to a child must not be used once its figure has been
// cleared.
bool isChart(const GraphicsBase& axes) { return axes.typeName == "HeatmapChart" || axes.typeName == "PieChart"; }

// A null value or one that is not text reaches the same error as an unknown word; case is ignored.
bool parseOnOff(const value_ptr& value) {
    const auto text = value ? textOf(*value) : std::nullopt;
    if (text && equalsIgnoringCase(*text, "on")) return true;
    if (text && equalsIgnoringCase(*text, "off")) return false;
    msg::arg_error("命令选项必须为 'on' 或 'off'。");
}

// Can be null, so callers test the result before they use the figure.
Figure* parentFigure(const GraphicsBase& object) { return HandleRegistry::instance().findFigure(object.parent); }

// Hold is on when the axes and their figure both add to what they show.
bool holdState(const GraphicsBase& axes) {
    if (!equalsIgnoringCase(axes.getStringProperty("NextPlot"), "add")) return false;
    const Figure* f = parentFigure(axes);
    // Without a figure the axes decide alone. With axes on "add" and a figure on "replace" the
    // answer is off, since the figure would still wipe them.
    return !f || equalsIgnoringCase(f->getStringProperty("NextPlot"), "add");
}

// The current figure's axes; made, after the figure's NextPlot, when it has none.
GraphicsBase* currentAxesForHold(bool& figureCreated) {
    Figure& f = currentFigure(figureCreated, false);
    GraphicsBase* axes = HandleRegistry::instance().find(f.currentAxes());
    // The handle may name no object, or one of another class; both lead to new axes below.
    if (axes && axes->className == "Axis") return axes;
    return targetAxes(nullptr, "Axes", true);
}

// What an axes' own NextPlot asks for before a plot.
void applyAxesNextPlot(Axis& axes) {
    // Any other value, "add" among them, leaves the axes as they are.
    const std::string next = axes.getStringProperty("NextPlot");
    if (equalsIgnoringCase(next, "replacechildren"))
        axes.clearVisibleChildren();
    else if (equalsIgnoringCase(next, "replace") || equalsIgnoringCase(next, "replaceall"))
        axes.resetKeepingPosition();
}

// A chart in the figure's place of axes: everything in the figure goes, new cartesian axes come.
Axis* replaceChart(Figure& f) {
    // Clearing comes first so that the new axes are not swept away with the chart. Callers must go
    // on with the returned axes and drop the pointer to the chart.
    f.clear("children");
    return makeAxesOfKind(f, "Axes");
}

// The axes of a figure that the next plot draws into.
Axis* chooseAxes(Figure& f) {
    // -1 stands for a figure with no current axes.
    if (f.currentAxes() == -1) return makeAxesOfKind(f, "Axes");
    GraphicsBase* object = HandleRegistry::instance().find(f.currentAxes());
    auto* axes = object && object->className == "Axis" ? dynamic_cast<Axis*>(object) : nullptr;
    if (!axes) msg::arg_error("句柄错误。");
    // Tested before applyAxesNextPlot, so a chart is replaced whatever its own NextPlot says.
    if (isChart(*axes)) return replaceChart(f);
    applyAxesNextPlot(*axes);
    return axes;
}

Axis* axesOfFigureTarget(Figure& f) {
    const std::string next = f.getStringProperty("NextPlot");
    if (equalsIgnoringCase(next, "replace")) {
        // The switch to chooseAxes below follows this too: it looks up the current axes afresh
        // after the clearing, so no pointer from before is used.
        f.clear("all");
    } else if (equalsIgnoringCase(next, "replacechildren")) {
        f.clear("children");
        // Once the children are gone the figure goes over to "add", so that the next plot does not
        // clear it again.
        f.setProperty("NextPlot", textValue("add"));
    } else if (equalsIgnoringCase(next, "new")) {
        GraphicsBase* object = HandleRegistry::instance().find(f.currentAxes());
        Axis* axes = object && object->className == "Axis" ? dynamic_cast<Axis*>(object) : nullptr;
        if (axes && isChart(*axes))
            axes = replaceChart(f);
        else if (axes)
            applyAxesNextPlot(*axes);
        f.setProperty("NextPlot", textValue("add"));
        // Returns here because chooseAxes would apply the axes' NextPlot a second time. With no
        // usable current axes, control goes on to chooseAxes, which makes them if the figure has
        // none.
        if (axes) return axes;
    }
    return chooseAxes(f);
}

const char* const notScalarHandle = "输入参数必须是有效的图形句柄标量。";

// The numeric part of the test is a range of type codes, so it depends on their order in the
// enumeration. One zero dimension is enough: 0-by-3 counts as empty.
bool isEmptyPlainValue(const value_ptr& v) {
    const int t = v->type();
    if (!((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_CHAR || t == ZA_LOGICAL || t == ZA_STRING)) return false;
    const std::vector<long> dims = internal::getDimVec(v);
    return std::find(dims.begin(), dims.end(), 0L) != dims.end();
}

// The object newplot prepares for; null for none.
GraphicsBase* newplotTarget(const value_ptr& arg) {
    // Handle values are resolved directly. Otherwise a cell must hold exactly one numeric element,
    // and a plain value must yield exactly one handle.
    HandleRegistry& registry = HandleRegistry::instance();
    if (isHandleValue(arg)) {
        if (arg->type() == ZA_CELL && arg->payload<cell_array>().size() != 1) msg::arg_error(notScalarHandle);
        return registry.find(handleOfValue(*arg));
    }
    std::vector<std::int32_t> handles;
    if (arg->type() == ZA_CELL) {
        const auto& c = arg->payload<cell_array>();
        // Element 0 is read only when the cell has exactly one; any other size gives null and the
        // error on the next line.
        const auto& e = c.size() == 1 ? c.data()(0) : nullptr;
        if (!e || e->type() < ZA_INT8 || e->type() > ZA_COMPLEX_SINGLE) msg::arg_error(notScalarHandle);
        handlesFromArgument(*e, handles);
        if (handles.empty()) msg::arg_error(notScalarHandle);
        return registry.find(handles.front());
    }
    // An empty argument, such as a 0-by-0 matrix, makes newplot behave as if it had been called
    // without one.
    if (isEmptyPlainValue(arg)) return nullptr;
    handlesFromArgument(*arg, handles);
    if (handles.size() != 1) msg::arg_error(notScalarHandle);
    return registry.find(handles.front());
}

}  // namespace

// Under "replace" or "replacechildren" deletes the figure's children except `kept` and makes that
// one current, or leaves none current when `kept` is null. Pointers to the other children are
// invalid afterwards.
void prepareFigureForNewPlot(Figure* figure, Axis* kept) {
    if (!figure) return;
    const std::string next = figure->getStringProperty("NextPlot");
    if (equalsIgnoringCase(next, "replace") || equalsIgnoringCase(next, "replacechildren")) {
        HandleRegistry& registry = HandleRegistry::instance();
        const std::int32_t keep = kept ? kept->handle : -1;
        // Walks a copy of the list, because removeChild changes figure->children during the loop.
        for (std::int32_t h : std::vector<std::int32_t>(figure->children)) {
            if (kept && h == keep) continue;
            GraphicsBase* object = registry.find(h);
            // The object's own children go first, while it is still registered and can be found by
            // its handle.
            if (object) object->deleteChildren();
            // Unregistered before the figure picks another current axes, destroyed after.
            registry.insert(h, nullptr);
            figure->removeChild(h);
            registry.erase(h);
            delete object;
        }
        figure->setCurrentAxes(keep);
    }
    // Done whatever the old value was, so later plots add to the figure until something sets
    // NextPlot again.
    figure->setProperty("NextPlot", textValue("add"));
}

void hold(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // hold yields no value, so a caller that really asks for one gets an error.
    if (out.size() == 1 && !noOutputWanted(out)) msg::arg_error("输出参数太多。");
    bool on = false;
    bool toggle = false;
    bool created = false;
    GraphicsBase* target = nullptr;
    if (in.empty()) {
        // Without arguments the state is flipped, but the direction is known only once the axes
        // have been found below.
        toggle = true;
    } else if (isAxesValue(in[0])) {
        if (in.size() == 2) on = parseOnOff(in[1]);
        target = getAxes(in[0], "Axes", true);
    } else {
        if (in.size() == 2) msg::arg_error("第一个参数必须为坐标区对象。");
        on = parseOnOff(in[0]);
    }
    // Only this path can set `created`, which later steers both the toggle and the callback.
    if (!target) target = currentAxesForHold(created);
    if (target->typeName == "HeatmapChart") msg::arg_error("不支持将 hold 与 heatmap 结合使用。");
    if (target->typeName == "PieChart") msg::arg_error("不支持将 hold 与 piechart 结合使用。");
    auto* axes = dynamic_cast<Axis*>(target);
    if (!axes) msg::arg_error("第一个参数必须为坐标区对象。");
    if (toggle) {
        // In a figure made by this very call the toggle always turns hold on, without consulting
        // the state of the new axes.
        on = created || !holdState(*axes);
        write_to_cout_flush(on ? "hold on\n" : "hold off\n");
    }
    axes->setHold(on);
    // holdState needs the figure on "add" as well, so turning hold on sets both. Turning it off
    // leaves the figure's NextPlot alone.
    if (on)
        if (GraphicsBase* owner = HandleRegistry::instance().find(axes->parent))
            owner->setProperty("NextPlot", textValue("add"));
    if (created) CallBack::instance().post(axes->parent, -1, -1);
}

void ishold(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The answer is stored even when the caller names no output, so there must be a slot for it.
    if (out.empty()) out.resize(1);
    const GraphicsBase* axes = nullptr;
    if (in.empty()) {
        bool created = false;
        Figure& f = currentFigure(created, false);
        if (created) CallBack::instance().post(f.handle, -1, -1);
        const GraphicsBase* current = HandleRegistry::instance().find(f.currentAxes());
        // A figure without axes is simply not on hold; unlike hold, this makes no axes to answer
        // the question.
        if (!current || current->className != "Axis") {
            out[0] = std::make_shared<za_obj>(0.0);
            return;
        }
        axes = current;
    } else {
        if (!isAxesValue(in[0])) msg::arg_error("参数必须为坐标区对象。");
        axes = getAxes(in[0], "Axes", true);
    }
    if (axes->typeName == "HeatmapChart") msg::arg_error("不支持将 ishold 与 heatmap 结合使用。");
    if (axes->typeName == "PieChart") msg::arg_error("不支持将 ishold 与 piechart 结合使用。");
    out[0] = std::make_shared<za_obj>(holdState(*axes));
}

void newplot(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    GraphicsBase* target = in.empty() ? nullptr : newplotTarget(in[0]);
    HandleRegistry& registry = HandleRegistry::instance();
    Axis* axes = nullptr;
    bool created = false;
    if (!target) {
        Figure& f = currentFigure(created, true);
        // chooseAxes looks only at the axes' NextPlot, so the figure's has to be settled here.
        if (equalsIgnoringCase(f.getStringProperty("NextPlot"), "replacechildren"))
            f.setProperty("NextPlot", textValue("add"));
        axes = chooseAxes(f);
    } else if (target->className == "Root") {
        axes = axesOfFigureTarget(currentFigure(created, false));
    } else if (target->className == "Figure") {
        auto* f = dynamic_cast<Figure*>(target);
        if (!f) msg::arg_error("句柄错误。");
        axes = axesOfFigureTarget(*f);
    } else if (target->className == "Axis") {
        auto* a = dynamic_cast<Axis*>(target);
        if (!a) msg::arg_error("句柄错误。");
        Figure* f = parentFigure(*a);
        if (isChart(*a)) {
            // A chart is replaced by clearing its figure, so it needs one; ordinary axes can go on
            // without.
            if (!f) msg::arg_error("句柄错误。");
            a = replaceChart(*f);
        } else {
            applyAxesNextPlot(*a);
        }
        // Runs after a chart has been swapped, so that `a` is the new axes and survives while its
        // siblings may be deleted.
        prepareFigureForNewPlot(f, a);
        axes = a;
    } else if (target->className == "Object") {
        // Climbs from a drawn object through nested ones, such as a line inside a group, to the
        // axes that hold them. An object placed directly in a figure has no axes and is refused.
        const GraphicsBase* up = registry.find(target->parent);
        if (up && up->className == "Figure") msg::arg_error("句柄错误。");
        while (up && up->className == "Object") up = registry.find(up->parent);
        // `up` points to const, so the axes are fetched again by handle to get a pointer that can
        // be modified.
        auto* a = up && up->className == "Axis" ? dynamic_cast<Axis*>(registry.find(up->handle)) : nullptr;
        if (!a) msg::arg_error("句柄错误。");
        const std::string next = a->getStringProperty("NextPlot");
        // Either value ends as "replace" after the defaults are restored; under other values the
        // axes are left untouched here.
        if (equalsIgnoringCase(next, "replace") || equalsIgnoringCase(next, "replaceall")) {
            a->restoreDefaults();
            a->setProperty("NextPlot", textValue("replace"));
        }
        prepareFigureForNewPlot(parentFigure(*a), a);
        axes = a;
    } else {
        msg::arg_error("句柄错误。");
    }
    if (!noOutputWanted(out)) out[0] = handleValueOf(*axes);
    // Refresh and callback come last, when both NextPlot states and the figure's children are
    // final.
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
}

}  // namespace zelv::graph
