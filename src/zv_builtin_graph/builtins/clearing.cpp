// cla and clf: emptying an axes or a figure from the language.
#include <optional>
#include <string>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "builtins/object_deletion.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"

namespace zelv::graph {

namespace {

std::optional<std::string> textArgument(const value_ptr& v) {
    // The type is checked before textOf is called, so callers can tell a value of another type (no
    // result) from a wrong word and give each its own message.
    if (v->type() != ZA_CHAR && v->type() != ZA_STRING) return std::nullopt;
    return textOf(*v);
}

const char* const notReset = "字符串参数必须为 'reset'。";
const char* const notTarget = "输入必须为标量图窗句柄或 'reset' 参数。";

// The reset flag of a one-input call without a target; throws for anything but "reset".
bool resetWord(const value_ptr& v) {
    // The function either returns true or throws, so its result can be assigned straight to the
    // reset flag.
    const auto text = textArgument(v);
    if (!text) msg::arg_error(notTarget);
    if (!equalsIgnoringCase(*text, "reset")) msg::arg_error(notReset);
    return true;
}

}  // namespace

void cla(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // An empty output list was refused above, so exactly one slot is present; it must be one that
    // the caller does not want, because cla returns nothing.
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多");
    const char* const twoInputs = "使用两个输入参数时，属性形式必须为 cla(ax,'reset')。";
    const za_obj* handle = nullptr;
    bool reset = false;
    if (!in.empty()) {
        // An axes may be followed by the word reset. Without an axes, the only input allowed is
        // that word itself, so a second input is wrong whatever it holds.
        if (isAxesValue(in[0])) {
            handle = in[0].get();
            if (in.size() == 2) {
                const auto text = textArgument(in[1]);
                if (!text) msg::arg_error(twoInputs);
                if (!equalsIgnoringCase(*text, "reset")) msg::arg_error(notReset);
                reset = true;
            }
        } else {
            if (in.size() == 2) msg::arg_error(twoInputs);
            reset = resetWord(in[0]);
        }
    }
    // The handle is still null when no axes was given, which leaves the choice of axes to
    // resolveAxes.
    auto* axes = dynamic_cast<Axis*>(resolveAxes(handle, true));
    if (!axes) return;
    // Both chart types are refused before anything is removed, so a rejected call does not empty
    // the chart.
    if (axes->typeName == "HeatmapChart") msg::arg_error("不支持将 cla 与 heatmap 结合使用。");
    if (axes->typeName == "PieChart") msg::arg_error("不支持将 cla 与 piechart 结合使用。");
    if (reset)
        axes->resetKeepingPosition();
    else
        axes->clearVisibleChildren();
    // The axes are refreshed only after they have been emptied, and finish comes last, once the
    // refresh has been handed to the deletion helper.
    ObjectDeletion deletion;
    deletion.refreshAxes(*axes);
    deletion.finish();
}

void clf(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const char* const twoInputs = "使用两个输入参数时，属性形式必须为 clf(fig,'reset')。";
    Figure* figure = nullptr;
    bool reset = false;
    // This follows the same pattern as cla: a target with an optional reset word, or the word
    // alone. Here the target is a figure.
    if (!in.empty() && isFigureValue(in[0])) {
        if (in.size() == 2) {
            const auto text = textArgument(in[1]);
            if (!text) msg::arg_error(twoInputs);
            if (!equalsIgnoringCase(*text, "reset")) msg::arg_error(notReset);
            reset = true;
        }
        figure = HandleRegistry::instance().findFigure(handleOfValue(*in[0]));
    } else if (!in.empty()) {
        if (in.size() == 2) msg::arg_error(twoInputs);
        reset = resetWord(in[0]);
    }
    // With no figure argument the pointer is still null and the current figure is taken.
    if (!figure) {
        bool created = false;
        figure = &currentFigure(created, true);
    }
    // The word passed on sets the extent of the clearing: "all" for a reset, "children" otherwise.
    figure->clear(reset ? "all" : "children");
    // Unlike cla, clf can return a value: the handle of the cleared figure, filled in only when
    // the caller wants it.
    if (!noOutputWanted(out)) out[0] = handleValueOf(*figure);
    ObjectDeletion deletion;
    deletion.redraw(figure->handle);
    deletion.finish();
}

}  // namespace zelv::graph
