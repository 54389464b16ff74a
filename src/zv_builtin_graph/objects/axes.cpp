#include "objects/axes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "objects/handle_value.hpp"
#include "plotting/format_text.hpp"
#include "ticks/ticks.hpp"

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

namespace {
const char* const labelNames[5] = {"xlabel", "ylabel", "zlabel", "title", "subtitle"};
const char* const labelProperties[5] = {"XLabel", "YLabel", "ZLabel", "Title", "Subtitle"};
constexpr double inf = std::numeric_limits<double>::infinity();

bool isLabelName(const std::string& name) {
    for (const char* n : labelNames)
        if (name == n) return true;
    return false;
}
}  // namespace

Axes::Axes(std::int32_t parentHandle, const std::string& type, bool twoD) : twoDimensional(twoD) {
    HandleRegistry& registry = HandleRegistry::instance();
    parent = parentHandle;
    typeName = createdType = type;
    for (auto& r : logDataRange) r = {inf, -inf};
    for (int k = 0; k < 6; ++k) ranges[k] = emptyRange();
    GraphicsBase* owner = registry.find(parentHandle);
    uiSide = owner ? owner->uiSide : 0;
    const std::int32_t free = freeHandle(uiSide != 0);
    if (free == 0) msg::arg_error("创建的坐标区对象超出最大限制数目！");
    handle = free;
    if (!owner) return;
    registry.insert(handle, this);
    double w = 800, h = 690;
    if (owner->className != "Figure") {
        const std::vector<double> box = owner->getDoubleVectorProperty("Position");
        if (box.size() == 4) {
            w = box[2];
            h = box[3];
        }
    }
    const std::int32_t plot[4] = {static_cast<std::int32_t>(0.131 * w), static_cast<std::int32_t>(0.147 * h),
                                  static_cast<std::int32_t>(0.774 * w), static_cast<std::int32_t>(0.686 * h)};
    viewportBox[2] = static_cast<std::int32_t>(w);
    viewportBox[3] = static_cast<std::int32_t>(h);
    std::copy(std::begin(plot), std::end(plot), plotBoxRect);
    restoreDefaults();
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
    if (!twoD) {
        GraphicsBase::setProperty("View", rowValue({-37.5, 30}));
        GraphicsBase::setProperty("CameraUpVector", rowValue({0, 0, 1}));
        GraphicsBase::setProperty("CameraUpVectorMode", textValue("auto"));
    }
    updateParentProperty();
    for (bool& d : tickDirty) d = true;
}

void Axes::addChild(std::int32_t child) {
    const GraphicsBase* object = HandleRegistry::instance().find(child);
    if (object && object->typeName == "Text" && isLabelName(object->role)) return;
    GraphicsBase::addChild(child);
}

std::vector<double> Axes::labelPosition(const std::string& label) const {
    for (int k = 0; k < 5; ++k)
        if (label == labelNames[k]) return labelScreenPositions[k];
    return {};
}

GraphicsBase* Axes::findLabel(const std::string& name) const {
    const auto it = labelMap.find(lowerAscii(name));
    if (it == labelMap.end()) return nullptr;
    GraphicsBase* object = HandleRegistry::instance().find(it->second);
    return object && object->typeName == "Text" ? object : nullptr;
}

void Axes::restoreDefaults() {
    initProperties(createdType.empty() ? typeName : createdType);
    const char* const axis[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        const std::vector<double> lim = getDoubleVectorProperty(std::string(axis[k]) + "Lim");
        if (lim.size() < 2) continue;
        ranges[k] = {lim[0], lim[1]};
        double first = 0, last = 0, step = 0;
        int count = 0;
        std::vector<double> ticks;
        std::vector<std::string> labels;
        niceTicks(10, lim[1], lim[0], first, last, count, step, ticks);
        tickLabels(count, last, first, step, labels);
        GraphicsBase::setProperty(std::string(axis[k]) + "TickLabel", makeStringVectorValue(labels));
        GraphicsBase::setProperty(std::string(axis[k]) + "Tick", rowValue(ticks));
        majorTicks[k] = ticks;
    }
    updateLabelObjects(true);
    updateParentProperty();
    updateChildrenProperty();
}

void Axes::updateLabelObjects(bool reset) {
    const std::string fontName = getStringProperty("FontName");
    const std::string fontWeight = getStringProperty("FontWeight");
    const std::string fontAngle = getStringProperty("FontAngle");
    const double fontSize = getDoubleProperty("FontSize");
    const double labelSize = getDoubleProperty("LabelFontSizeMultiplier") * fontSize;
    const std::string fontUnits = getStringProperty("FontUnits");
    const double titleSize = getDoubleProperty("TitleFontSizeMultiplier") * fontSize;
    const std::string titleWeight = getStringProperty("TitleFontWeight");
    const std::string subtitleWeight = getStringProperty("SubtitleFontWeight");
    for (int k = 0; k < 5; ++k) {
        GraphicsBase* label = findLabel(labelNames[k]);
        if (!label) {
            label = new DrawObject(handle, "Text", labelNames[k]);
            labelMap[labelNames[k]] = label->handle;
        } else if (reset) {
            label->initProperties(label->typeName);
            label->updateParentProperty();
        }
        const bool axisLabel = k < 3;
        label->setProperty("FontSize", std::make_shared<const za_obj>(axisLabel ? labelSize : titleSize));
        label->setProperty("FontUnits", textValue(fontUnits));
        const std::string weight = axisLabel ? fontWeight : k == 3 ? titleWeight : subtitleWeight;
        if (axisLabel) {
            label->setProperty("FontName", textValue(fontName));
            label->setProperty("FontWeight", textValue(weight));
        } else {
            label->setProperty("FontWeight", textValue(weight));
            label->setProperty("FontName", textValue(fontName));
        }
        label->setProperty("FontAngle", textValue(fontAngle));
        setProperty(labelProperties[k], handleValueOf(*label));
    }
    for (auto& p : labelScreenPositions) p.clear();
}

void Axes::deleteLabelObjects() {
    HandleRegistry& registry = HandleRegistry::instance();
    for (const auto& [name, h] : labelMap) {
        GraphicsBase* object = registry.find(h);
        if (object && object->typeName == "Text") {
            object->deleteChildren();
            delete object;
        } else {
            object = nullptr;
        }
        if (registry.contains(h)) {
            registry.insert(h, nullptr);
            registry.erase(h);
        }
    }
    labelMap.clear();
}

void Axes::clearContent() {
    Axis::clearContent();
    deleteLabelObjects();
}

}  // namespace zelv::graph
