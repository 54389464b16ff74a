// alpha: one transparency value for the objects of the current axes, of given axes or figures,
// or for given plot objects. Every object is checked before the first one is written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "builtins/transparency.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Sets transparency on plot objects in separate stages. alpha first finds the targets, from
// handles in the first argument or else the current axes, and expandTarget turns figures and axes
// into the objects they hold. classify then decides how the value acts, and planTransparency works
// out the change for each object. The writes wait until the last plan is made, and the axes and
// figures touched are then refreshed and posted once each.
const char* const unknownValue = "Alpha 的值未知。";
const char* const wrongCount = "参数的数目不正确。";

long elementCount(const value_ptr& v) {
    long n = 1;
    for (long d : internal::getDimVec(v)) n *= d;
    return n;
}

// The value's mode and the value handed on; throws for a value outside the table.
std::pair<TransparencyMode, value_ptr> classify(const value_ptr& v) {
    // A scalar acts as a constant; every other size, empty included, is handed on as data.
    if (isNumericClass(v->type()))
        return {elementCount(v) == 1 ? TransparencyMode::Constant : TransparencyMode::Data, v};
    const auto text = textOf(*v);
    if (!text || text->empty()) msg::arg_error(unknownValue);
    // Digits with an optional sign and at most one point, so "0.5", "+.5" and "3." pass, while
    // "1e-3" doesn't and ends as an unknown value.
    static const std::regex numberPattern(R"(^[+-]?\d*\.?\d*$)");
    if (std::regex_match(*text, numberPattern)) {
        // The pattern also admits "+", "." and "+.", which hold no number.
        if (std::none_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
            msg::arg_error(unknownValue);
        const double x = std::strtod(text->c_str(), nullptr);
        if (std::isinf(x)) msg::arg_error(unknownValue);
        return {TransparencyMode::Constant, std::make_shared<const za_obj>(x)};
    }
    const std::string& s = *text;
    if (equalsIgnoringCase(s, "clear")) return {TransparencyMode::Constant, std::make_shared<const za_obj>(0)};
    if (equalsIgnoringCase(s, "opaque")) return {TransparencyMode::Constant, std::make_shared<const za_obj>(1)};
    // These words are handed on as typed, while "clear" and "opaque" above become the numbers 0
    // and 1.
    for (const char* w : {"x", "y", "z", "color", "rand"})
        if (equalsIgnoringCase(s, w)) return {TransparencyMode::Data, v};
    for (const char* w : {"flat", "interp", "texture"})
        if (equalsIgnoringCase(s, w)) return {TransparencyMode::Interpolation, v};
    for (const char* w : {"none", "direct", "scaled"})
        if (equalsIgnoringCase(s, w)) return {TransparencyMode::Mapping, v};
    msg::arg_error(unknownValue);
}

// An object the value goes to, with the axes and figure that change with it.
struct Entry {
    GraphicsBase* object;
    // Null when the object's parent is not registered; alpha then neither refreshes nor posts for
    // the entry.
    GraphicsBase* axes;
    std::int32_t figure;
};

// A figure yields the children of its axes, axes yield their children, and any other object yields
// itself. Child handles that are no longer registered are passed over.
void expandTarget(GraphicsBase* t, std::vector<Entry>& entries) {
    HandleRegistry& registry = HandleRegistry::instance();
    const auto childrenOf = [&](GraphicsBase* axes, std::int32_t figure) {
        for (std::int32_t h : std::vector<std::int32_t>(axes->children))
            if (GraphicsBase* c = registry.find(h)) entries.push_back({c, axes, figure});
    };
    if (t->className == "Figure") {
        for (std::int32_t h : std::vector<std::int32_t>(t->children))
            if (GraphicsBase* a = registry.find(h); a && a->className == "Axis") childrenOf(a, t->handle);
    } else if (t->className == "Axis") {
        childrenOf(t, t->parent);
        // A pie chart's axes also get an entry of their own, with object and axes the same
        // pointer.
        if (t->typeName == "PieChart") entries.push_back({t, t, t->parent});
    } else {
        GraphicsBase* parent = registry.find(t->parent);
        entries.push_back({t, parent, parent ? parent->parent : -1});
    }
}

// Handles of one argument, in element order; false when it names no targets.
void collectHandles(const value_ptr& arg, std::vector<std::int32_t>& handles) {
    // No shape test is needed here: alpha passes only structs that have the handle shape, and the
    // recursion below passes only numbers and cells.
    if (arg->type() == ZA_STRUCT) {
        handles.push_back(handleOfValue(*arg));
    } else if (arg->type() == ZA_CELL) {
        for (const value_ptr& e : cellElements(arg)) {
            if (e->type() == ZA_STRUCT && hasHandleShape(*e))
                handles.push_back(handleOfValue(*e));
            else if (isNumericClass(e->type()) || e->type() == ZA_CELL)
                collectHandles(e, handles);
            else
                msg::arg_error(wrongCount);
        }
    } else {
        try {
            // Collected apart, so that a failing argument adds nothing to handles.
            std::vector<std::int32_t> found;
            handlesFromArgument(*arg, found);
            handles.insert(handles.end(), found.begin(), found.end());
        } catch (const std::invalid_argument&) {
            msg::arg_error(wrongCount);
        }
    }
}

// Follows one path down: root to its current child, figure to its current axes, axes to their
// first child, and there the type decides. A missing object or axes without children mean no.
bool supportsTransparency(const GraphicsBase* o) {
    HandleRegistry& registry = HandleRegistry::instance();
    if (!o) return false;
    if (o->className == "Root") return supportsTransparency(registry.find(o->currentChild));
    if (o->className == "Figure") return supportsTransparency(registry.find(static_cast<const Figure*>(o)->currentAxes()));
    if (o->className == "Axis") return !o->children.empty() && supportsTransparency(registry.find(o->children.front()));
    if (o->className == "Object") return transparencyKind(o->typeName) != TransparencyKind::Other;
    return false;
}

// For axes only a heatmap counts; for other objects it is the kind Other, with Binscatter
// excepted.
bool incompatible(const GraphicsBase* o) {
    if (o->className == "Axis") return o->typeName == "HeatmapChart";
    return transparencyKind(o->typeName) == TransparencyKind::Other && o->typeName != "Binscatter";
}

// The current axes, made when missing; a made figure or axes is posted for drawing.
GraphicsBase* currentAxesMade() {
    bool figureMade = false, axesMade = false;
    currentFigure(figureMade, false);
    GraphicsBase* axes = resolveAxes(nullptr, false, &axesMade);
    if (figureMade || axesMade) CallBack::instance().post(axes->parent, -1, -1);
    return axes;
}

}  // namespace

void alpha(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();

    const value_ptr& first = in[0];
    bool collected = false;
    std::vector<std::int32_t> handles;
    // A number is a handle only when a value follows it; alone, as in alpha(0.5), it is the value.
    // An empty handle array ends the call without any effect.
    if (in.size() == 2 && isNumericClass(first->type())) {
        if (internal::is_empty(*first)) return;
        collectHandles(first, handles);
        collected = true;
    } else if ((first->type() == ZA_STRUCT && hasHandleShape(*first)) || first->type() == ZA_CELL) {
        collectHandles(first, handles);
        collected = true;
    }

    std::vector<Entry> entries;
    // Reached with an empty cell, for example: the current axes are made if missing and nothing
    // else happens.
    if (collected && handles.empty()) {
        currentAxesMade();
        return;
    }
    if (!collected) {
        if (in.size() == 2) msg::arg_error(wrongCount);
        expandTarget(currentAxesMade(), entries);
    } else {
        std::vector<GraphicsBase*> objects;
        for (std::int32_t h : handles)
            if (GraphicsBase* o = registry.find(h)) objects.push_back(o);
        // Handles without a value: an error if the first object could take one, otherwise nothing
        // is done.
        if (in.size() == 1) {
            if (!objects.empty() && supportsTransparency(objects.front())) msg::arg_error(unknownValue);
            return;
        }
        // Refused only when all targets are unsuitable; one suitable object lets the whole list
        // through to planning.
        if (!objects.empty() && std::all_of(objects.begin(), objects.end(), incompatible))
            msg::arg_error("alpha 命令与指定的对象不兼容。");
        for (GraphicsBase* o : objects) expandTarget(o, entries);
    }

    const value_ptr& value = in.back();
    std::vector<std::pair<GraphicsBase*, TransparencyPlan>> plans;
    std::vector<GraphicsBase*> changedAxes;
    std::vector<std::int32_t> figures;
    for (const Entry& e : entries) {
        const auto [mode, v] = classify(value);
        TransparencyPlan plan = planTransparency(*e.object, v, mode);
        if (!plan.changed) continue;
        if (e.axes) {
            changedAxes.push_back(e.axes);
            figures.push_back(e.axes == e.object ? e.object->parent : e.figure);
        }
        plans.emplace_back(e.object, std::move(plan));
    }
    applyTransparencyPlans(plans);

    // Several objects can share their axes; sorting puts equal pointers side by side for unique,
    // which leaves each axes one refresh.
    std::sort(changedAxes.begin(), changedAxes.end());
    changedAxes.erase(std::unique(changedAxes.begin(), changedAxes.end()), changedAxes.end());
    for (GraphicsBase* a : changedAxes) a->refresh();
    // The figure handles are reduced the same way, {2, 1, 2} to {1, 2}; -1 stands for no figure.
    std::sort(figures.begin(), figures.end());
    figures.erase(std::unique(figures.begin(), figures.end()), figures.end());
    for (std::int32_t f : figures)
        if (f != -1) CallBack::instance().post(f, -1, -1);
}

}  // namespace zelv::graph
