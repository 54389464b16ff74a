// shading: flat, faceted or interpolated colouring of the surfaces and patches of one axes.
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

// Sets FaceColor and EdgeColor on the Surface and Patch children of one axes according to a method
// name. The arguments are an optional axes handle and the method, matched without regard to case.
// The function first collects the writes for all children, then hands them to writeAllOrNone in
// one go, and only after that refreshes the axes and posts to the callback queue for its parent.
// An axes without such children is left as it is, with no refresh and no post.
void shading(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多。");
    const char* const askMethod = "请输入着色方法：flat、faceted 或 interp。";
    const bool handleGiven = isAxesValue(in[0]);
    if (handleGiven && in.size() != 2) msg::arg_error(askMethod);
    if (!handleGiven && in.size() != 1) msg::arg_error("第一个参数必须为坐标区句柄。");
    const auto method = textOf(*in[handleGiven ? 1 : 0]);
    if (!method) msg::arg_error(askMethod);
    std::string mode;
    bool faceted = false;
    if (equalsIgnoringCase(*method, "flat")) {
        mode = "flat";
    } else if (equalsIgnoringCase(*method, "interp")) {
        mode = "interp";
    } else if (equalsIgnoringCase(*method, "faceted")) {
        // Faceted colours faces just as flat does; the flag only changes the edges of filled
        // objects, so on a mesh both methods give the same result.
        mode = "flat";
        faceted = true;
    } else {
        msg::arg_error(askMethod);
    }
    Axis* axes = targetAxes(handleGiven ? in[0] : nullptr, "Axes", false);
    HandleRegistry& registry = HandleRegistry::instance();
    const value_ptr modeText = charText(mode);
    std::vector<PropertyWrite> writes;
    // Walks a copy of the child list, and a handle the registry no longer finds is passed over.
    for (std::int32_t h : std::vector<std::int32_t>(axes->children)) {
        GraphicsBase* child = registry.find(h);
        if (!child || (child->typeName != "Surface" && child->typeName != "Patch")) continue;
        const value_ptr face = child->getPropertyValue("FaceColor");
        const auto faceText = face ? textOf(*face) : std::nullopt;
        // The class test comes first so that a text FaceColor is not read as numbers. Only exactly
        // {1, 1, 1} counts as white.
        const bool white = face && isNumericClass(face->type()) &&
                           child->getDoubleVectorProperty("FaceColor") == std::vector<double>{1, 1, 1};
        if (white || (faceText && equalsIgnoringCase(*faceText, "none"))) {
            // Meshes keep their see-through faces; only their edges take the mode.
            writes.push_back({child, "EdgeColor", modeText});
        } else {
            writes.push_back({child, "FaceColor", modeText});
            writes.push_back({child, "EdgeColor", faceted ? rowValue({0, 0, 0}) : charText("none")});
        }
    }
    if (writes.empty()) return;
    // A patch without colour data refuses interpolated edges: then no object changes.
    writeAllOrNone(writes);
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
}

}  // namespace zelv::graph
