// shg, refresh, setToolBarVisible and recycle: small builtins about the figure window, and the
// process-wide recycle switch that delete reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "gui/gui_tasks.hpp"
#include "gui/screens.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"
#include "window/canvas_window.hpp"

namespace zelv::graph {

namespace {

// Read and written on the interpreter thread only.
bool recycleSwitch = false;

void refuseOutput(const outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多。");
}

std::optional<std::string> textArgument(const value_ptr& v) {
    if (v->type() != ZA_CHAR && v->type() != ZA_STRING) return std::nullopt;
    return textOf(*v);
}

// Follows the first element of a cell, through nested cells too, down to a struct and reads its
// GraphicsType text. An empty result stands for no type found, which refresh then refuses like any
// type other than Figure.
std::string graphicsTypeOf(const value_ptr& value) {
    if (value->type() == ZA_CELL) {
        const std::vector<value_ptr> elements = cellElements(value);
        return elements.empty() ? std::string() : graphicsTypeOf(elements[0]);
    }
    if (value->type() != ZA_STRUCT || !value->has_payload()) return {};
    const auto& fields = value->payload<structure>();
    if (!fields.isfield("GraphicsType")) return {};
    const auto type = fields.get_field("GraphicsType");
    return type ? textOf(*type).value_or(std::string()) : std::string();
}

}  // namespace

bool recycleEnabled() { return recycleSwitch; }

void shg(inputs_t& in, outputs_t& out) {
    if (!in.empty()) msg::core_arg_error("输入参数过多。");
    refuseOutput(out);
    bool created = false;
    Figure& current = currentFigure(created, false);
    inputs_t figureInput{handleValueOf(current)};
    // Passing the handle to figure reuses its steps for an existing figure: set visible, make
    // current, raise and post.
    figure(figureInput, out);
}

void refresh(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    refuseOutput(out);
    if (in.empty()) {
        bool created = false;
        Figure& current = currentFigure(created, false);
        CallBack::instance().post(current.handle, -1, -1);
        return;
    }
    const value_ptr& h = in[0];
    if (!isHandleValue(h) || (h->type() == ZA_CELL && cellElements(h).size() != 1))
        msg::arg_error("输入参数必须为绘图函数返回的元胞标量类型或内嵌的结构体类型。");
    // The type comes from the value's own field and not from the registry, so no lookup of the
    // object happens before the post.
    const std::string type = graphicsTypeOf(h);
    if (type != "Figure") msg::arg_error("暂不支持 %s 对象的 refresh 操作。", type.c_str());
    CallBack::instance().post(handleOfValue(*h), -1, -1);
}

// Shows or hides the tool strip of one figure and shifts the figure's height by the strip's height
// the other way. The flag and bar height change here at once, the window itself later on the GUI
// thread, and the stored position last.
void setToolBarVisible(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!isFigureValue(in[0])) msg::arg_error("请正确指定要设置的图窗。");
    if (in[1]->type() != ZA_LOGICAL) msg::arg_error("visible 仅支持逻辑值。");
    const std::vector<double> flags = numbersOf(*in[1]);
    if (flags.size() != 1) msg::arg_error("visible 仅支持逻辑值。");
    const bool show = flags[0] != 0;
    Figure* figure = HandleRegistry::instance().findFigure(handleOfValue(*in[0]));
    // Every figure gets a window once a GUI runs: one not made yet takes the state when it is.
    if (!figure || (!figure->window && !guiApplicationRunning())) return;
    // Leaving when nothing changes keeps the adjustments paired; repeating the same state would
    // otherwise move the height a second time.
    if (figure->toolStripShown == show) return;
    figure->toolStripShown = show;
    const int change = show ? CanvasWindow::toolStripFixedHeight : -CanvasWindow::toolStripFixedHeight;
    const std::int32_t handle = figure->handle;
    if (figure->window) {
        // The bars the window is about to have: the window keeps its size, the drawing area
        // takes what the bars give up.
        figure->barsHeight += change;
        // The task carries the handle and not the figure pointer, because the figure may be gone
        // by the time it runs. It looks the figure up again under the lock and does nothing if no
        // window is found.
        postToGuiThread([handle, show] {
            CanvasWindow* w = nullptr;
            {
                std::lock_guard lock(graphicsMutex);
                if (Figure* f = HandleRegistry::instance().findFigure(handle))
                    w = static_cast<CanvasWindow*>(f->window);
            }
            // The window takes the lock itself while it lays out again.
            if (w) w->setToolStripVisible(show);
        });
    }
    const std::vector<double> screen = HandleRegistry::instance().root(figure->isUi()).getDoubleVectorProperty("ScreenSize");
    // Width and height are the third and fourth numbers: a ScreenSize of 1 1 1920 1080 gives 1920
    // and 1080 as the reference for the unit conversions.
    const std::vector<double> reference =
        screen.size() >= 4 ? std::vector<double>{screen[2], screen[3]} : std::vector<double>{0, 0};
    const std::string units = figure->getStringProperty("Units");
    // The strip's height is in pixels, so the position is brought to pixels, adjusted, and then
    // returned to the figure's own units.
    std::vector<double> pixels = convertPosition(figure->getDoubleVectorProperty("Position"), reference, units, "pixels");
    if (pixels.size() != 4) return;
    // change is negative when the strip is hidden, so this subtraction makes the drawing area
    // taller then and shorter when the strip is shown.
    pixels[3] -= change;
    const value_ptr position = rowValue(convertPosition(pixels, reference, "pixels", units));
    figure->setProperty("Position", position);
    figure->setProperty("InnerPosition", position);
    CallBack::instance().post(handle, -1, -1);
}

// Reads or sets the switch that delete consults. Any text other than "on" or "off", in either
// case, throws and leaves the switch unchanged.
void recycle(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // Written before the switch is changed, so the result is the previous state: with the switch
    // on, s = recycle('off') gives "on". A call without input is a query and writes its result in
    // any case.
    if (in.empty() || !noOutputWanted(out)) out[0] = std::make_shared<za_obj>(recycleSwitch ? "on" : "off", ZA_CHAR);
    if (in.empty()) return;
    const auto text = textArgument(in[0]);
    if (!text) msg::arg_error("状态 必须为文本标量。");
    if (equalsIgnoringCase(*text, "on"))
        recycleSwitch = true;
    else if (equalsIgnoringCase(*text, "off"))
        recycleSwitch = false;
    else
        msg::arg_error("recycle 的有效输入为 'on' 或 'off'。");
}

}  // namespace zelv::graph
