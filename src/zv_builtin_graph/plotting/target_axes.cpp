/*
 * Finds, creates or replaces the axes a plot is drawn into, and takes graphics objects out of the
 * tree. Without an argument the axes come from the current figure; with one, the handle inside it
 * is resolved through the HandleRegistry. Objects refer to one another by integer handle and are
 * deleted by hand, so each removal here has to update the owner's child list and the registry as
 * well as free the object. Axes are divided into polar and Cartesian kinds, and a mismatch is
 * either refused or settled by replacing the axes.
 */
#include "plotting/target_axes.hpp"

#include <algorithm>
#include <stdexcept>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/marker_objects.hpp"
#include "objects/polar_axes.hpp"
#include "objects/property_map.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

bool isPolarKind(const std::string& kind) { return equalsIgnoringCase(kind, "PolarAxes"); }

// The message depends on the kind of plot requested, while type names the axes that cannot take
// it.
[[noreturn]] void wrongKind(const std::string& kind, const std::string& type) {
    if (isPolarKind(kind)) msg::arg_error("不支持将极坐标绘图添加到 %s 。", type.c_str());
    msg::arg_error("不支持将笛卡尔绘图添加到 %s 。", type.c_str());
}

// Gives null both for a missing object and for one that is no axes, so callers need a single test.
Axis* asAxis(GraphicsBase* object) {
    return object && object->className == "Axis" ? dynamic_cast<Axis*>(object) : nullptr;
}

// Any kind other than PolarAxes produces an object of type "Axes", also when "UIAxes" is asked
// for.
Axis* makeAxes(Figure& figure, const std::string& kind) {
    if (isPolarKind(kind)) return new PolarAxes(figure.handle, "PolarAxes");
    return new Axes(figure.handle, "Axes", true);
}

// Returns the value itself unless it is a cell; then the first element is copied into holder and a
// reference to holder returned. The caller's holder must therefore outlive the result. An empty
// cell gives holder as it was passed in.
const za_obj& firstOf(const za_obj& value, za_obj& holder) {
    if (value.type() != ZA_CELL || !value.has_payload()) return value;
    const auto& c = value.payload<cell_array>();
    if (c.size() > 0 && c.data()(0)) holder = *c.data()(0);
    return holder;
}

}  // namespace

// Reuses the current axes when their type equals kind. Otherwise held axes cause an error, and
// axes that are not held are replaced by new ones of the requested kind in the same place.
Axis* currentAxesOfKind(const std::string& kind, bool applyFigureNextPlot) {
    bool created = false;
    Figure& figure = currentFigure(created, applyFigureNextPlot);
    HandleRegistry& registry = HandleRegistry::instance();
    Axis* current = asAxis(registry.find(figure.currentAxes()));
    if (!current) return makeAxes(figure, kind);
    // Only when both the axes and the figure have NextPlot set to "add" is the existing plot
    // protected from replacement.
    const bool held = equalsIgnoringCase(current->getStringProperty("NextPlot"), "add") &&
                      equalsIgnoringCase(figure.getStringProperty("NextPlot"), "add");
    if (equalsIgnoringCase(current->typeName, kind)) return current;
    if (held) wrongKind(kind, current->typeName);
    Axis* fresh = makeAxes(figure, kind);
    // The replacement takes over the grid cell and both position rectangles, so the layout stays
    // put when the kind changes.
    fresh->gridRow = current->gridRow;
    fresh->gridColumn = current->gridColumn;
    fresh->gridSpan = current->gridSpan;
    for (const char* name : {"Position", "OuterPosition"})
        if (const value_ptr v = current->getPropertyValue(name)) fresh->GraphicsBase::setProperty(name, v);
    // Saved because the figure's child list is updated after the object has been freed.
    const std::int32_t old = current->handle;
    current->clearContent();
    // The registry entry goes before the delete, so that a lookup of the old handle cannot lead to
    // a freed object.
    registry.insert(old, nullptr);
    registry.erase(old);
    delete current;
    figure.removeChild(old);
    figure.setCurrentAxes(fresh->handle);
    return fresh;
}

// A null result means that the argument is no axes and the caller may treat it as data. An
// argument shaped like a handle whose object no longer exists throws instead, and so do axes of
// the wrong kind.
Axis* targetAxes(const value_ptr& argument, const std::string& kind, bool applyFigureNextPlot) {
    if (!argument) return currentAxesOfKind(kind, applyFigureNextPlot);
    za_obj holder;
    const std::int32_t h = handleOfValue(firstOf(*argument, holder));
    if (!isAxesValue(argument)) {
        // A handle of an object that is gone is no data either.
        if (hasHandleShape(*argument) && !HandleRegistry::instance().find(h)) msg::arg_error("图形句柄不存在。");
        return nullptr;
    }
    Axis* axes = asAxis(HandleRegistry::instance().find(h));
    if (!axes) msg::arg_error("图形句柄不存在。");
    const std::string& type = axes->typeName;
    // Axes and UIAxes both take Cartesian plots and stand in for each other; polar axes match only
    // their own kind.
    if (equalsIgnoringCase(type, kind) || (equalsIgnoringCase(type, "Axes") && equalsIgnoringCase(kind, "UIAxes")) ||
        (equalsIgnoringCase(type, "UIAxes") && equalsIgnoringCase(kind, "Axes")))
        return axes;
    wrongKind(kind, type);
}

// Unlike targetAxes, this does not compare kinds: kind matters only when new axes have to be made.
// With an argument, the registered object is returned whatever its class, or null, and created is
// not written.
GraphicsBase* getAxes(const value_ptr& argument, const std::string& kind, bool applyFigureNextPlot, bool* created) {
    HandleRegistry& registry = HandleRegistry::instance();
    if (argument) {
        za_obj holder;
        return registry.find(handleOfValue(firstOf(*argument, holder)));
    }
    bool made = false;
    Figure& figure = currentFigure(made, applyFigureNextPlot);
    GraphicsBase* axes = asAxis(registry.find(figure.currentAxes()));
    if (!axes) {
        axes = makeAxes(figure, kind);
        made = true;
    }
    if (created) *created = made;
    return axes;
}

bool argIsPolarAxes(const value_ptr& value) {
    if (!value || !isAxesValue(value)) return false;
    za_obj holder;
    const GraphicsBase* object = HandleRegistry::instance().find(handleOfValue(firstOf(*value, holder)));
    if (!object) msg::arg_error("图形句柄不存在。");
    return equalsIgnoringCase(object->typeName, "PolarAxes");
}

// Returns 0 on success, 1 for a null value or an empty cell, and 2 for anything that is no live
// handle. Cells may be nested one level deep. Objects are appended as they are found, so the list
// is complete only when the result is 0.
int objectsFromArgument(const value_ptr& value, std::vector<GraphicsBase*>& objects) {
    if (!value) return 1;
    HandleRegistry& registry = HandleRegistry::instance();
    if (value->type() == ZA_STRUCT) {
        if (!isHandleStruct(*value)) return 2;
        objects.push_back(registry.find(handleOfValue(*value)));
        return 0;
    }
    if (value->type() != ZA_CELL) return 2;
    const std::vector<value_ptr> elements = cellElements(value);
    if (elements.empty()) return 1;
    // Entries from cellElements are never null, so their type can be read directly.
    for (const value_ptr& e : elements) {
        if (e->type() == ZA_CELL) {
            const std::vector<value_ptr> inner = cellElements(e);
            if (inner.empty()) return 1;
            for (const value_ptr& i : inner) {
                if (i->type() != ZA_STRUCT || !isHandleStruct(*i)) return 2;
                objects.push_back(registry.find(handleOfValue(*i)));
            }
        } else if (e->type() == ZA_STRUCT) {
            if (!isHandleValue(e) || !isHandleStruct(*e)) return 2;
            objects.push_back(registry.find(handleOfValue(*e)));
        } else {
            return 2;
        }
    }
    return 0;
}

// Detaches an object from everything that lists it, then removes it from the registry and frees
// it. The pointer is invalid afterwards for axes and plot objects; other families are left alone.
void deleteGraphicsObject(GraphicsBase* object) {
    if (!object) return;
    HandleRegistry& registry = HandleRegistry::instance();
    const std::string& family = object->className;
    if (equalsIgnoringCase(family, "Figure")) {
        // A figure is not freed here; the request is posted to the callback queue and the function
        // returns with the object still alive.
        CallBack::instance().post(object->handle, 0, -1);
        return;
    }
    const std::int32_t h = object->handle;
    if (equalsIgnoringCase(family, "Axis")) {
        auto* axes = dynamic_cast<Axis*>(object);
        // The owner may list the plots of these axes too, so they are read before the detaching
        // and removed from its child list together with the axes.
        const std::vector<std::int32_t> plots = axes ? axes->plotChildList() : std::vector<std::int32_t>{};
        if (GraphicsBase* owner = registry.find(object->parent)) {
            owner->removeChild(h);
            for (std::int32_t p : plots) owner->removeChild(p);
        }
        // Iterates over a copy, because deleting a child and removeChild both change the original
        // list. The removeChild call also clears handles whose object is already gone.
        for (std::int32_t c : std::vector<std::int32_t>(object->children)) {
            if (GraphicsBase* child = registry.find(c)) deleteGraphicsObject(child);
            object->removeChild(c);
        }
        object->clearChildren();
        if (axes) axes->deletePlotChildren();
    } else if (equalsIgnoringCase(family, "Object")) {
        // A bubble legend's parent is the figure; the axes it describes list it as a plot.
        if (const auto* legend = dynamic_cast<const BubbleLegendObject*>(object);
            legend && equalsIgnoringCase(object->typeName, "BubbleLegend"))
            if (Axis* described = asAxis(registry.find(legend->axesHandle))) described->removePlotChild(h);
        // The parent is looked up by handle, so an owner that has already gone is simply skipped.
        if (GraphicsBase* owner = registry.find(object->parent)) owner->removeChild(h);
        object->clearChildren();
    } else {
        return;
    }
    registry.insert(h, nullptr);
    registry.erase(h);
    delete object;
}

Axis* makeAxesOfKind(Figure& figure, const std::string& kind) { return makeAxes(figure, kind); }

}  // namespace zelv::graph
