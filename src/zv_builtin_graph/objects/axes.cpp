#include "objects/axes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

std::vector<double> Axis::labelPosition(const std::string&) const { return {}; }

KindRecord Axis::kindRecordQuery(const Axis*, const std::string&) const { return {}; }

std::int32_t Axis::kindIndexedUpdate(std::int32_t, const std::vector<double>&, const std::string&,
                                     const std::string&) {
    return 0;
}

bool Axis::colorOrderEntry(int, std::vector<double>&) const { return false; }

void Axis::setViewportSize(std::int32_t width, std::int32_t height) {
    viewportWidth = width;
    viewportHeight = height;
    ndcScale[0] = 2.0 / width;
    ndcScale[1] = 2.0 / height;
}

void Axis::clearContent() {
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        destroyObject(h);
        removeChild(h);
    }
    clearChildren();
    deletePlotChildren();
}

void Axis::addPlotChild(std::int32_t h) {
    if (h == -1) return;
    removePlotChild(h);
    plotChildren.push_back(h);
}

void Axis::removePlotChild(std::int32_t h) {
    if (const auto it = std::find(plotChildren.begin(), plotChildren.end(), h); it != plotChildren.end())
        plotChildren.erase(it);
}

void Axis::deletePlotChildren() {
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : std::vector<std::int32_t>(plotChildren)) {
        if (GraphicsBase* object = registry.find(h)) {
            if (GraphicsBase* owner = registry.find(object->parent)) owner->removeChild(h);
            object->deleteChildren();
            registry.insert(h, nullptr);
            registry.erase(h);
            delete object;
        } else if (registry.contains(h)) {
            registry.insert(h, nullptr);
            registry.erase(h);
        }
    }
    plotChildren.clear();
}

std::vector<double> Axis::effectiveCLim() const {
    std::vector<double> lim = getDoubleVectorProperty("CLim");
    if (lim.size() < 2) return autoCLim;
    double lo = lim[0], hi = lim[1];
    if (std::isinf(lo)) {
        lo = autoCLim[0];
        if (!(lo < hi)) lo = hi - 1;
    }
    if (std::isinf(hi)) {
        hi = autoCLim[1];
        if (!(lo < hi)) hi = lo + 1;
    }
    return {lo, hi};
}

std::vector<double> Axis::effectiveALim() const {
    std::vector<double> lim = getDoubleVectorProperty("ALim");
    if (lim.size() < 2) return autoALim;
    if (std::isinf(lim[0])) lim[0] = autoALim[0];
    if (std::isinf(lim[1])) lim[1] = autoALim[1];
    return {lim[0], lim[1]};
}

std::vector<double> Axis::bubbleLimitValues(bool derive) const {
    if (!derive) return bubbleLimits;
    if (bubbleLimits.size() < 2) return autoBubbleLimits;
    constexpr double eps = 2.220446049250313e-16;
    double lo = bubbleLimits[0], hi = bubbleLimits[1];
    if (std::isinf(lo)) {
        lo = autoBubbleLimits[0];
        if (std::abs(lo - hi) < eps) lo = hi - 1;
    }
    if (std::isinf(hi)) {
        hi = autoBubbleLimits[1];
        if (std::abs(lo - hi) < eps) hi = lo + 1;
    }
    return {lo, hi};
}

void Axis::setBubbleLimits(const std::vector<double>& limits) {
    bubbleLimits = limits;
    bubbleLimitsMode = "manual";
}

void Axis::setBubbleSizeRange(const std::vector<double>& range) {
    if (range.size() == 2) bubbleSizeRange = range;
}

std::vector<double> Axis::defaultLimits(bool logScale) {
    return logScale ? std::vector<double>{0.1, 1} : std::vector<double>{0, 1};
}

double Axis::niceStep(int count, double low, double high) {
    const double d = (high - low) / count;
    if (d == 0) return 1;
    if (!std::isfinite(d)) return d;
    const int e = static_cast<int>(std::floor(std::log10(std::abs(d))));
    const double scale = std::pow(10.0, e);
    const double f = d / scale;
    double m = 10;
    if (f < 1.4142135623730951)
        m = 1;
    else if (f < 3.1622776601683795)
        m = 2;
    else if (f < 7.0710678118654755)
        m = 5;
    return scale * m;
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

bool Axis::setHold(bool on) { return setProperty("NextPlot", textValue(on ? "add" : "replace")); }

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
