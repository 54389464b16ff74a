#include "objects/axes.hpp"

#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"

namespace zelv::graph {

void destroyObject(std::int32_t handle) {
    HandleRegistry& registry = HandleRegistry::instance();
    GraphicsBase* object = registry.find(handle);
    if (object) object->deleteChildren();
    // Held with null first: erase then forgets the handle without deleting the object twice.
    registry.insert(handle, nullptr);
    registry.erase(handle);
    delete object;
}

Axis::Axis() {
    className = role = "Axis";
    callbacks.resize(3);
}

void Axis::clearContent() {
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        destroyObject(h);
        removeChild(h);
    }
    clearChildren();
}

void Axis::restoreDefaults() {
    initProperties(typeName);
    updateParentProperty();
    updateChildrenProperty();
}

void Axis::clearVisibleChildren() {
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<std::int32_t> gone;
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        const GraphicsBase* child = registry.find(h);
        if (!child) continue;
        if (!equalsIgnoringCase(child->getStringProperty("HandleVisibility"), "on")) continue;
        destroyObject(h);
        gone.push_back(h);
    }
    for (std::int32_t h : gone) removeChild(h);
    const value_ptr one = std::make_shared<const za_obj>(1.0);
    setProperty("ColorOrderIndex", one);
    setProperty("LineStyleOrderIndex", one);
    setProperty("NextSeriesIndex", one);
}

void Axis::resetKeepingPosition() {
    const value_ptr position = getPropertyValue("Position");
    const value_ptr units = getPropertyValue("Units");
    clearContent();
    restoreDefaults();
    if (position) setProperty("Position", position);
    if (units) setProperty("Units", units);
}

void Axis::setHold(bool on) { GraphicsBase::setProperty("NextPlot", textValue(on ? "add" : "replace")); }

std::int32_t Axes::freeHandle(bool ui) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t k = 1001; k <= 10000; ++k) {
        const std::int32_t h = ui ? -k : k;
        if (!registry.contains(h)) return h;
    }
    return 0;
}

Axes::Axes(std::int32_t parentHandle, const std::string& type, bool twoD) : twoDimensional(twoD) {
    HandleRegistry& registry = HandleRegistry::instance();
    parent = parentHandle;
    typeName = type;
    for (int k = 0; k < 6; ++k) ranges[k] = emptyRange();
    GraphicsBase* owner = registry.find(parentHandle);
    uiSide = owner ? owner->uiSide : 0;
    const std::int32_t free = freeHandle(uiSide != 0);
    if (free == 0) msg::arg_error("创建的坐标区对象超出最大限制数目！");
    handle = free;
    if (!owner) return;
    initProperties(typeName);
    registry.insert(handle, this);
    if (uiSide) GraphicsBase::setProperty("NextPlot", textValue("replacechildren"));
    owner->addChild(handle);
    if (GraphicsBase* above = registry.find(owner->parent)) above->updateChildrenProperty();
    if (Figure* figure = registry.findFigure(figureOf(handle))) {
        for (const char* name : {"Colormap", "Alphamap"})
            if (const value_ptr v = figure->getPropertyValue(name)) setProperty(name, v);
        std::vector<std::vector<double>> rows;
        for (const auto& c : figure->defaultColours) rows.push_back({c[0], c[1], c[2]});
        GraphicsBase::setProperty("ColorOrder", makeRowsMatrixValue(rows));
    }
    if (!twoD) GraphicsBase::setProperty("View", rowValue({-37.5, 30}));
    updateParentProperty();
}

}  // namespace zelv::graph
