/*
 * Creates a figure or picks an existing one, then makes it the current figure. The work runs
 * inside runGraphicsBody, where the target's handle becomes the root's current child, is returned
 * if wanted, and is posted for an update with the request to raise the window.
 */
#include <string>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/entry_frame.hpp"
#include "builtins/graph_builtins.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {

// True with no output slot, or when the slot holds a void value whose lowest flag bit is set.
bool noOutputWanted(const outputs_t& out) {
    return out.empty() || (out[0] && out[0]->type() == ZA_VOID && (out[0]->payload<za_void_flag>() & 1));
}

// The figure named by a handle value or a number; a new figure for a number that none carries.
Figure& figureOf(const za_obj& arg) {
    HandleRegistry& registry = HandleRegistry::instance();
    // A handle value that finds no figure falls through and is tried as a number.
    if (hasHandleShape(arg))
        if (Figure* f = registry.findFigure(handleOfValue(arg))) return *f;
    long n = 0;
    try {
        n = arg.as_int();
    } catch (const std::exception&) {
        msg::arg_error("参数必须为图窗句柄或正整数标量。");
    }
    // The bounds keep the later cast to int from losing digits.
    if (n < 1 || n > 0x7fffffff) msg::arg_error("参数必须为图窗句柄或正整数标量。");
    const std::int32_t h = registry.figureHandleOfNumber(static_cast<int>(n));
    GraphicsBase* held = registry.find(h);
    if (!held) return *new Figure(static_cast<int>(n), 0);
    // The handle belonging to this number may be held by another kind of object, which must not be
    // cast to Figure.
    if (held->className != "Figure") msg::arg_error("ID %d 已被占用。", static_cast<int>(h));
    return static_cast<Figure&>(*held);
}

}  // namespace

void figure(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in.size() > 1) msg::arg_error("参数的数目不正确。");
    runGraphicsBody([&] {
        Figure* target = nullptr;
        if (in.empty()) {
            target = new Figure(0);
        } else {
            target = &figureOf(*in[0]);
            target->setProperty("Visible", textValue("on"));
        }
        HandleRegistry::instance().root(false).currentChild = target->handle;
        if (!noOutputWanted(out)) out[0] = handleValueOf(*target);
        target->raiseOnShow = true;
        CallBack::instance().post(target->handle, -1, -1);
    });
}

}  // namespace zelv::graph
