#include "builtins/object_deletion.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include <QWidget>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/colorbar_object.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/legend_object.hpp"
#include "objects/marker_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"
#include "window/canvas_window.hpp"

namespace zelv::graph {

namespace {

// The axes that a legend, colour bar or bubble legend annotates; -1 for any other object.
std::int32_t annotatedAxes(const GraphicsBase& object) {
    if (const auto* legend = dynamic_cast<const LegendObject*>(&object)) return legend->axesHandle;
    if (const auto* bar = dynamic_cast<const ColorBarObject*>(&object)) return bar->hostAxes;
    if (const auto* bubbles = dynamic_cast<const BubbleLegendObject*>(&object)) return bubbles->axesHandle;
    return -1;
}

bool isFamily(const GraphicsBase& object, const char* family) { return object.className == family; }

}  // namespace

void ObjectDeletion::refreshAxes(Axis& axes) {
    if (refresh_.insert(axes.handle).second) refreshOrder_.push_back(axes.handle);
    redraw(axes.parent);
}

void ObjectDeletion::redraw(std::int32_t handle) {
    if (redraw_.insert(handle).second) redrawOrder_.push_back(handle);
}

void ObjectDeletion::deleteObjects(const std::vector<std::int32_t>& handles) {
    HandleRegistry& registry = HandleRegistry::instance();
    try {
        for (std::int32_t h : handles) {
            GraphicsBase* object = registry.find(h);
            if (!object || isBeingDeleted(h)) continue;
            const std::string family = object->className;
            if (family == "Object" || family == "Container") {
                object->runDeleteCallback();
                deletePlotObject(*object);
            } else if (family == "Axis") {
                object->runDeleteCallback();
                deleteAxes(static_cast<Axis&>(*object));
            } else if (auto* figure = dynamic_cast<Figure*>(object); figure && family == "Figure") {
                figure->runDeleteCallback();
                deleteFigure(*figure);
            } else {
                msg::arg_error("暂不支持 %s 对象的 delete 操作。", family.c_str());
            }
        }
    } catch (...) {
        // The objects deleted so far are gone: their parents forget them, but nothing is redrawn.
        applyDetached();
        throw;
    }
}

void ObjectDeletion::deletePlotObject(GraphicsBase& object) {
    HandleRegistry& registry = HandleRegistry::instance();
    const std::int32_t h = object.handle;
    object.beingDeleted = true;
    // Up through groups to the axes or figure; each holder on the way forgets the handle.
    for (GraphicsBase* holder = registry.find(object.parent); holder; holder = registry.find(holder->parent)) {
        detached_[holder->handle].push_back(h);
        holder->childDeleted = true;
        if (isFamily(*holder, "Figure")) {
            redraw(holder->handle);
            break;
        }
        if (isFamily(*holder, "Axis")) {
            refreshAxes(static_cast<Axis&>(*holder));
            break;
        }
        if (!isFamily(*holder, "Object") && !isFamily(*holder, "Container")) break;
    }
    if (object.typeName == "Legend" || object.typeName == "ColorBar" || object.typeName == "BubbleLegend")
        if (auto* axes = dynamic_cast<Axis*>(registry.find(annotatedAxes(object)))) axes->removePlotChild(h);
    // The holders' lists are rewritten at the end, all at once, so this does not look at them.
    destroyObject(h);
}

void ObjectDeletion::deleteAxes(Axis& axes) {
    const std::int32_t h = axes.handle;
    axes.beingDeleted = true;
    if (refresh_.erase(h)) refreshOrder_.erase(std::remove(refreshOrder_.begin(), refreshOrder_.end(), h), refreshOrder_.end());
    redraw(figureOf(axes.parent));
    // Children and labels go with the axes, and so do the attached legends and colour bars, each
    // leaving its holder's list; then the axes leave theirs.
    axes.deleteChildren();
    deleteObject(h);
}

void ObjectDeletion::deleteFigure(Figure& figure) {
    figure.beingDeleted = true;
    if (figure.isUi()) figure.setProperty("CloseRequestFcn", textValue("closereq"));
    if (redraw_.erase(figure.handle))
        redrawOrder_.erase(std::remove(redrawOrder_.begin(), redrawOrder_.end(), figure.handle), redrawOrder_.end());
    HandleRegistry& registry = HandleRegistry::instance();
    if (registry.figureHandleOfNumber(figure.number) == figure.handle) registry.eraseFigureNumber(figure.number);
    CallBack::instance().post(figure.handle, 0, -1);
}

void ObjectDeletion::applyDetached() {
    HandleRegistry& registry = HandleRegistry::instance();
    for (auto& [holderHandle, leaving] : detached_) {
        GraphicsBase* holder = registry.find(holderHandle);
        if (!holder) continue;
        if (isFamily(*holder, "Figure")) {
            // The figure keeps its current axes in step with its list.
            for (std::int32_t h : leaving) holder->removeChild(h);
        } else {
            holder->removeChildren(std::move(leaving));
        }
    }
    detached_.clear();
}

void ObjectDeletion::finish() {
    applyDetached();
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : refreshOrder_)
        if (GraphicsBase* axes = registry.find(h); axes && !isBeingDeleted(h)) axes->refresh();
    for (std::int32_t h : redrawOrder_)
        if (registry.find(h) && !isBeingDeleted(h)) CallBack::instance().post(h, -1, -1);
    refreshOrder_.clear();
    refresh_.clear();
    redrawOrder_.clear();
    redraw_.clear();
}

void requestFigureClose(Figure& figure) {
    const value_ptr request = figure.getPropertyValue("CloseRequestFcn");
    const auto text = request ? textOf(*request) : std::nullopt;
    if (!request || !figure.window || (text && equalsIgnoringCase(*text, "closereq")))
        figure.beingDeleted = true;
    else
        static_cast<CanvasWindow*>(figure.window)->setCloseRequested(true);
    HandleRegistry& registry = HandleRegistry::instance();
    if (registry.figureHandleOfNumber(figure.number) == figure.handle) registry.eraseFigureNumber(figure.number);
    CallBack::instance().post(figure.handle, 0, -1);
}

void closeCurrentFigure() {
    HandleRegistry& registry = HandleRegistry::instance();
    if (Figure* figure = registry.findFigure(registry.root(false).currentChild)) requestFigureClose(*figure);
}

namespace {

void unregister(std::int32_t handle) {
    HandleRegistry& registry = HandleRegistry::instance();
    GraphicsBase* object = registry.find(handle);
    // Held with null first: erase then forgets the handle without deleting the object itself.
    registry.insert(handle, nullptr);
    registry.erase(handle);
    delete object;
}

}  // namespace

void destroyWindowTree(std::int32_t handle, std::vector<QWidget*>& windows) {
    HandleRegistry& registry = HandleRegistry::instance();
    GraphicsBase* object = registry.find(handle);
    if (!object || object->className == "Root") return;
    // Each kind's clear-all hook: the children depth first, and what the object owns besides them
    // (an axes' label texts, a figure's dialogs); no callback runs.
    object->deleteChildren();
    if (object->window) windows.push_back(object->window);
    object->window = nullptr;
    if (auto* figure = dynamic_cast<Figure*>(object))
        if (registry.figureHandleOfNumber(figure->number) == handle) registry.eraseFigureNumber(figure->number);
    unregister(handle);
}

}  // namespace zelv::graph
