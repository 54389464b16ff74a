// axes and polaraxes: new axes in the current or a given figure, or an existing axes made current;
// one body over the axes type.
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

// Creates an axes of the requested type, or makes an existing one current, and then applies the
// name-value pairs given with it. The pairs are split off first, and what is left in front of them
// decides the route: a figure, an existing axes or nothing. All routes end with one axes pointer,
// so property setting, the creation callback, the returned handle and the figure update are
// shared. That tail needs the axes to have its figure and position already.
Axis* newAxes(Figure& figure, const std::string& type) {
    if (equalsIgnoringCase(type, "PolarAxes")) return makeAxesOfKind(figure, "PolarAxes");
    return new Axes(figure.handle, type, true);
}

}  // namespace

void createAxesObject(inputs_t& in, outputs_t& out, const char* typeText) {
    const std::string type = typeText;
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();
    NameValueMap pairs;
    std::size_t leading = in.size();
    const std::vector<value_ptr> args(in.begin(), in.end());
    // leading starts as the full argument count and is then read as the number of arguments in
    // front of the first pair. UIAxes pairs are looked up under "Axes".
    applyNameValuePairs(args, equalsIgnoringCase(type, "UIAxes") ? "Axes" : type, leading, pairs);
    if (leading >= 2) msg::arg_error("存在不能解析的参数。");

    Axis* axes = nullptr;
    if (leading == 1) {
        const value_ptr& a = in[0];
        const bool figureGiven = isFigureValue(a);
        const bool containerGiven = !figureGiven && isHandleOfType(a, "Container", true) == 0;
        if (!figureGiven && !containerGiven && !isAxesValue(a))
            msg::arg_error("如果第一个参数不是坐标区属性的名称（Name），就应该是图窗或坐标区。");
        if (figureGiven) {
            Figure* figure = registry.findFigure(handleOfValue(*a));
            if (!figure) msg::arg_error("图窗不存在。");
            axes = newAxes(*figure, type);
            figure->setCurrentAxes(axes->handle);
        } else if (containerGiven) {
            // Containers that hold axes come with the app components.
            msg::arg_error("如果第一个参数不是坐标区属性的名称（Name），就应该是图窗或坐标区。");
        } else {
            axes = dynamic_cast<Axis*>(registry.find(handleOfValue(*a)));
            // The type must match exactly, so asking for polar axes with the handle of a Cartesian
            // one is an error.
            if (!axes || axes->typeName != type) msg::arg_error("坐标区句柄无效。");
            GraphicsBase* owner = registry.find(axes->parent);
            if (!owner) msg::arg_error("图窗不存在。");
            // The owner may be an object other than a figure; in that case no current axes is set.
            if (auto* figure = dynamic_cast<Figure*>(owner)) figure->setCurrentAxes(axes->handle);
        }
    } else {
        bool created = false;
        // A UIAxes gets a new figure of its own, while the other types share the current one,
        // which is created when missing.
        Figure& figure = equalsIgnoringCase(type, "UIAxes") ? *new Figure(1) : currentFigure(created, false);
        axes = newAxes(figure, type);
        // Spanning the whole grid of the figure.
        axes->gridSpan.clear();
        // Cells are numbered from 1, so a grid of 2 rows and 3 columns gives the span 1 to 6.
        // layoutPositions runs after this because it places the axes by that span.
        for (int k = 1; k <= axes->gridRow * axes->gridColumn; ++k) axes->gridSpan.push_back(k);
        layoutPositions(&figure, axes);
    }

    if (!pairs.order.empty()) {
        axes->applyProperties(pairs);
        // Limits, ticks and labels follow the pairs as they do after a later set.
        axes->refresh();
    }
    // Runs after the pairs so that the callback sees the final properties, including one set by
    // the pairs themselves. The size test guards the index.
    if (!equalsIgnoringCase(type, "PolarAxes") && axes->callbacks.size() > 1 && axes->callbacks[1])
        eval_call_back(*axes, 1, false);
    if (!noOutputWanted(out)) out[0] = handleValueOf(*axes);
    CallBack::instance().post(axes->parent, -1, -1);
}

}  // namespace zelv::graph
