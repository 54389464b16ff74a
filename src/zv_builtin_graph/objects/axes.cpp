/*
 * Keeps the state of axes: their property values, child objects, label texts, limits and tick
 * marks. Axis holds what the kinds of axes share, and Axes adds the cartesian behaviour. Most
 * changes go through Axes::setProperty, which checks or adjusts a value, stores it through
 * GraphicsBase::setProperty, and then updates modes, labels and tickDirty. Calls that name
 * GraphicsBase::setProperty directly skip those side effects on purpose-built paths such as
 * defaults and unit changes. Objects refer to each other by handle through HandleRegistry, so a
 * handle must be registered before others can find its object.
 */
#include "objects/axes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/callbacks.hpp"
#include "objects/colorbar_object.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "objects/handle_value.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

// Children go first, while their parent can still be found by its handle. An unknown handle does
// no harm: it is inserted as null, erased again, and deleting null does nothing.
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
    // One entry each for ButtonDownFcn, CreateFcn and DeleteFcn, in the order callbackEntry
    // numbers them; Axes::setProperty indexes the vector without a size check.
    callbacks.resize(3);
}

std::vector<double> Axis::labelPosition(const std::string&) const { return {}; }

KindRecord Axis::kindRecordQuery(const Axis*, const std::string&) const { return {}; }

std::int32_t Axis::kindIndexedUpdate(std::int32_t, const std::vector<double>&, const std::string&,
                                     const std::string&) {
    return 0;
}

bool Axis::colorOrderEntry(int, std::vector<double>&) const { return false; }

// The factors make the full width and height span 2 units: at a width of 800 one pixel is 0.0025.
// Neither size may be 0, since both divide.
void Axis::setViewportSize(std::int32_t width, std::int32_t height) {
    viewportWidth = width;
    viewportHeight = height;
    ndcScale[0] = 2.0 / width;
    ndcScale[1] = 2.0 / height;
}

void Axis::clearContent() {
    // The handles are moved out before anything is destroyed, so an object that changes the child
    // list while it dies cannot disturb the loop.
    const std::vector<std::int32_t> gone = std::move(children);
    clearChildren();
    currentChild = -1;
    for (std::int32_t h : gone) destroyObject(h);
    deletePlotChildren();
}

// A handle added again moves to the end, so the list holds no duplicates; -1 stands for no object
// and is ignored.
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
    // Walks a copy, since destroying an object may change plotChildren.
    for (std::int32_t h : std::vector<std::int32_t>(plotChildren)) {
        if (GraphicsBase* object = registry.find(h)) {
            // Such an object can sit in the child list of another parent, which must drop the
            // handle before the object is gone.
            if (GraphicsBase* owner = registry.find(object->parent)) owner->removeChild(h);
            object->deleteChildren();
            registry.insert(h, nullptr);
            registry.erase(h);
            // The registry was given null before the erase, so this is the single deletion.
            delete object;
        } else if (registry.contains(h)) {
            registry.insert(h, nullptr);
            registry.erase(h);
        }
    }
    plotChildren.clear();
}

// Replaces infinite limits by the automatic ones and keeps the pair ascending. With CLim [-Inf 5]
// and automatic limits {7, 9}, 7 is not below 5, so the result is {4, 5}. The upper limit is
// treated second and compared with the lower one already settled.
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

// Unlike effectiveCLim, the order is not restored: ALim [-Inf 0] with automatic limits {0, 1}
// gives {0, 0}. mapAlphaData copes with that, because each value then takes an end entry of the
// map and the zero width is never divided by.
std::vector<double> Axis::effectiveALim() const {
    std::vector<double> lim = getDoubleVectorProperty("ALim");
    if (lim.size() < 2) return autoALim;
    if (std::isinf(lim[0])) lim[0] = autoALim[0];
    if (std::isinf(lim[1])) lim[1] = autoALim[1];
    return {lim[0], lim[1]};
}

// Without `derive` the stored limits come back as they are, infinities included. With it, infinite
// ends are filled from the automatic limits, and an end that falls on the other is moved by 1:
// {-Inf, 4} with automatic {4, 9} gives {3, 4}.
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
    // A range of any other length is ignored and the old one stays.
    if (range.size() == 2) bubbleSizeRange = range;
}

std::vector<double> Axis::defaultLimits(bool logScale) {
    // Zero has no logarithm, so a logarithmic axis starts at 0.1.
    return logScale ? std::vector<double>{0.1, 1} : std::vector<double>{0, 1};
}

// Rounds the raw step to 1, 2, 5 or 10 times a power of ten. For 10 steps from 0 to 37 the raw
// step is 3.7, which lies between 3.16 and 7.07 and becomes 5. `count` must not be 0.
double Axis::niceStep(int count, double low, double high) {
    const double d = (high - low) / count;
    // Zero and non-finite steps leave before the logarithm, whose result could not be turned into
    // an exponent.
    if (d == 0) return 1;
    if (!std::isfinite(d)) return d;
    const int e = static_cast<int>(std::floor(std::log10(std::abs(d))));
    const double scale = std::pow(10.0, e);
    const double f = d / scale;
    double m = 10;
    // The bounds are the square roots of 2, 10 and 50, the geometric means of neighbouring steps,
    // so the nearest step on a logarithmic scale wins.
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
    // The reset rewrites the property table, so the parent and children entries are refreshed from
    // the live links afterwards.
    updateParentProperty();
    updateChildrenProperty();
}

// Deletes the children whose HandleVisibility is "on" and keeps the others. It loops over a copy
// and takes the deleted handles out of the child list in one go at the end.
void Axis::clearVisibleChildren() {
    HandleRegistry& registry = HandleRegistry::instance();
    static const std::string visibility = "HandleVisibility";
    // Sized once: growing it between the deletions would make the allocator sweep every block
    // they freed, once per growth.
    std::vector<std::int32_t> gone;
    gone.reserve(children.size());
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        const GraphicsBase* child = registry.find(h);
        if (!child) continue;
        if (!equalsIgnoringCase(child->getStringProperty(visibility), "on")) continue;
        destroyObject(h);
        gone.push_back(h);
    }
    removeChildren(std::move(gone));
    // The next plot starts again with the first colour, line style and series number.
    const value_ptr one = std::make_shared<const za_obj>(1.0);
    setProperty("ColorOrderIndex", one);
    setProperty("LineStyleOrderIndex", one);
    setProperty("NextSeriesIndex", one);
}

// Position and Units are fetched before the reset overwrites them; the shared pointers keep the
// old values alive meanwhile.
void Axis::resetKeepingPosition() {
    const value_ptr position = getPropertyValue("Position");
    const value_ptr units = getPropertyValue("Units");
    clearContent();
    restoreDefaults();
    // Kept as they were: the Units setter would convert the position.
    if (position) GraphicsBase::setProperty("Position", position);
    if (units) GraphicsBase::setProperty("Units", units);
}

bool Axis::setHold(bool on) { return setProperty("NextPlot", textValue(on ? "add" : "replace")); }

// A result of 0 means that no handle is left, which the Axes constructor turns into an error.
std::int32_t Axes::freeHandle(bool ui) { return HandleRegistry::instance().firstFreeHandle(1001, 10000, ui); }

namespace {
// These names, labelProperties and labelScreenPositions share one order. updateLabelObjects relies
// on it too: indices below 3 are axis labels, 3 is the title and 4 the subtitle.
const char* const labelNames[5] = {"xlabel", "ylabel", "zlabel", "title", "subtitle"};
const char* const labelProperties[5] = {"XLabel", "YLabel", "ZLabel", "Title", "Subtitle"};
constexpr double inf = std::numeric_limits<double>::infinity();

bool isLabelName(const std::string& name) {
    for (const char* n : labelNames)
        if (name == n) return true;
    return false;
}
}  // namespace

// The order matters: choose a handle, register it, set defaults, then join the owner.
// restoreDefaults creates label objects that are given just this handle as their parent, so the
// handle must lead here by then.
Axes::Axes(std::int32_t parentHandle, const std::string& type, bool twoD) : twoDimensional(twoD) {
    HandleRegistry& registry = HandleRegistry::instance();
    parent = parentHandle;
    typeName = createdType = type;
    // An inverted infinite pair marks a range without data; fixLogLimits treats such ends as
    // unusable.
    for (auto& r : logDataRange) r = {inf, -inf};
    for (int k = 0; k < 6; ++k) ranges[k] = emptyRange();
    GraphicsBase* owner = registry.find(parentHandle);
    uiSide = owner ? owner->uiSide : 0;
    const std::int32_t free = freeHandle(uiSide != 0);
    if (free == 0) msg::arg_error("创建的坐标区对象超出最大限制数目！");
    handle = free;
    // Without an owner construction ends here, with a handle chosen but not registered and no
    // defaults or labels made.
    if (!owner) return;
    registry.insert(handle, this);
    double w = 800, h = 690;
    // Axes directly in a figure start from 800 by 690; inside another container its own width and
    // height are taken.
    if (owner->className != "Figure") {
        const std::vector<double> box = owner->getDoubleVectorProperty("Position");
        if (box.size() == 4) {
            w = box[2];
            h = box[3];
        }
    }
    // Fractions are cut to whole pixels: 800 by 690 gives a plot box at 104, 101 with size 619 by
    // 473.
    const std::int32_t plot[4] = {static_cast<std::int32_t>(0.131 * w), static_cast<std::int32_t>(0.147 * h),
                                  static_cast<std::int32_t>(0.774 * w), static_cast<std::int32_t>(0.686 * h)};
    viewportBox[2] = static_cast<std::int32_t>(w);
    viewportBox[3] = static_cast<std::int32_t>(h);
    std::copy(std::begin(plot), std::end(plot), plotBoxRect);
    restoreDefaults();
    if (uiSide) GraphicsBase::setProperty("NextPlot", textValue("replacechildren"));
    joinParentAxes(*this, *owner);
    // Written past Axes::setProperty, which would turn the mode of the camera vector to "manual".
    if (!twoD) {
        GraphicsBase::setProperty("View", rowValue({-37.5, 30}));
        GraphicsBase::setProperty("CameraUpVector", rowValue({0, 0, 1}));
        GraphicsBase::setProperty("CameraUpVectorMode", textValue("auto"));
    }
    updateParentProperty();
    for (bool& d : tickDirty) d = true;
}

// Attaches new axes to their owner and hands them the figure's Colormap, Alphamap and colour
// order. The axes must be registered already, as the figure is found from their handle.
void joinParentAxes(GraphicsBase& axes, GraphicsBase& owner) {
    HandleRegistry& registry = HandleRegistry::instance();
    if (auto* axis = dynamic_cast<Axis*>(&axes))
        attachNewAxes(*axis, owner);
    else
        owner.addChild(axes.handle);
    // The owner's own parent may list its descendants, so its children property is refreshed as
    // well.
    if (GraphicsBase* above = registry.find(owner.parent)) above->updateChildrenProperty();
    if (Figure* figure = registry.findFigure(figureOf(axes.handle))) {
        for (const char* name : {"Colormap", "Alphamap"})
            if (const value_ptr v = figure->getPropertyValue(name)) axes.setProperty(name, v);
        std::vector<std::vector<double>> rows;
        for (const auto& c : figure->colorOrder) rows.push_back({c[0], c[1], c[2]});
        // The qualified call stores the order without the mode change and recolouring that
        // Axes::setProperty attaches to "ColorOrder".
        axes.GraphicsBase::setProperty("ColorOrder", makeRowsMatrixValue(rows));
    }
}

// beingMade is true just while the owner's addChild runs. It is lowered on the error path too, so
// axes that outlive a failed attach are not left marked.
void attachNewAxes(Axis& axes, GraphicsBase& owner) {
    axes.beingMade = true;
    try {
        owner.addChild(axes.handle);
    } catch (...) {
        axes.beingMade = false;
        throw;
    }
    axes.beingMade = false;
}

namespace {
const char* const logRatioWarning =
    "警告：更新对数坐标轴比例出错。\n     对数坐标轴暂不支持设置 DataAspectRatio 或 PlotBoxAspectRatio。 \n";

// Zero and non-finite data bounds cannot serve as an end of a logarithmic axis.
bool usable(double v) { return std::isfinite(v) && v != 0; }

// 0, 1 or 2 when the name is the x, y or z form of `suffix` ("Lim" gives XLim, YLim, ZLim).
int axisOf(const std::string& name, const char* suffix) {
    // The whole name must match, letter case aside, so "XTickLabel" is not taken for the x form of
    // "Tick", nor "XLimMode" for that of "Lim".
    static const char* const letters[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k)
        if (equalsIgnoringCase(name, std::string(letters[k]) + suffix)) return k;
    return -1;
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (equalsIgnoringCase(name, n)) return true;
    return false;
}

// Indexed by the result of callbackEntry, so both must keep the same order.
const char* const callbackErrors[3] = {
    "属性 ButtonDownFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。",
    "属性 CreateFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。",
    "属性 DeleteFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。",
};

int callbackEntry(const std::string& name) {
    if (equalsIgnoringCase(name, "ButtonDownFcn")) return 0;
    if (equalsIgnoringCase(name, "CreateFcn")) return 1;
    if (equalsIgnoringCase(name, "DeleteFcn")) return 2;
    return -1;
}

// Null and values that are not text become an empty string, so callers can compare with "log" or
// "auto" without testing first.
std::string textOrEmpty(const value_ptr& v) {
    if (!v) return {};
    return textOf(*v).value_or(std::string());
}
}  // namespace

// Names other than the five limits pass unchecked. The negated comparison also refuses NaN, while
// [0 Inf] and [-Inf Inf] are accepted.
void Axes::checkLimitProperty(const std::string& name, const value_ptr& value) {
    if (!isOneOf(name, {"XLim", "YLim", "ZLim", "CLim", "ALim"})) return;
    const std::vector<double> v = value ? numbersOf(*value) : std::vector<double>{};
    if (v.size() != 2 || !(v[0] < v[1]))
        msg::arg_error("Axes 属性 %s 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素或为 Inf。", name.c_str());
}

// Moves limits that a logarithmic axis cannot show. `range` holds the data bounds; without two
// entries both count as unusable. Limits that are both negative or both positive stay, unless they
// are equal.
void Axes::fixLogLimits(double& lo, double& hi, const std::vector<double>& range) {
    const double rmin = range.size() == 2 ? range[0] : std::numeric_limits<double>::infinity();
    const double rmax = range.size() == 2 ? range[1] : -std::numeric_limits<double>::infinity();
    if (lo < 0) {
        if (hi > 0) {
            // Limits on both sides of zero keep the positive side. The lower end drops by decades
            // until it is at least a decade below the upper: {-3, 50} gives {1, 50} and {-3, 0.5}
            // gives {0.01, 0.5}.
            lo = 1;
            while (hi < lo * 10) lo /= 10;
        } else if (hi == 0) {
            if (usable(rmax)) {
                hi = rmax;
            } else {
                // The mirrored search for a negative axis, used when the data gives no upper
                // bound: {-20, 0} becomes {-20, -1}, {-5, 0} becomes {-5, -0.1}, and {-0.5, 0}
                // becomes {-0.5, -0.01}.
                hi = -1;
                if (lo / 10 > -1) {
                    hi /= 10;
                    while (hi < lo / 10) hi /= 10;
                }
            }
        }
    } else if (lo == 0) {
        if (hi != 0) {
            if (usable(rmin)) {
                lo = rmin;
            } else {
                // Without a usable data minimum, {0, 5} becomes {0.1, 5}. The test lo > 0 ends the
                // loop if repeated division reaches zero.
                lo = 1;
                while (hi < lo * 10 && lo > 0) lo /= 10;
            }
        } else {
            hi = usable(rmax) ? rmax : 10;
            lo = usable(rmin) ? rmin : 0.1;
        }
    }
    // Equal limits, given or produced above, open by a decade each way: {5, 5} becomes {0.5, 50}.
    // For negative ones the upper end is divided and the lower multiplied, so {-5, -5} becomes
    // {-50, -0.5}.
    if (lo == hi) {
        if (hi < 0) {
            hi /= 10;
            lo *= 10;
        } else {
            hi *= 10;
            lo /= 10;
        }
    }
}

// Works in stages. A branch chosen by name checks or rewrites the value and stores it, a
// successful store turns the matching mode to "manual", and dependent objects and dirty marks are
// updated last. A refusal in the first stage comes before the property is stored. The result tells
// whether the property itself was stored.
bool Axes::setProperty(const std::string& name, const value_ptr& value) {
    // Limits are not checked until propertiesApplied is set, so values written before that pass
    // through.
    if (propertiesApplied) checkLimitProperty(name, value);
    bool stored = false;
    int axis = -1;
    if ((axis = axisOf(name, "Lim")) >= 0) {
        value_ptr v = value;
        const std::vector<double> lim = value ? numbersOf(*value) : std::vector<double>{};
        // On a logarithmic axis the stored limits may differ from the given ones: [0 5] without
        // usable data is stored as {0.1, 5}.
        if (logScale[axis] && lim.size() >= 2) {
            double lo = lim[0], hi = lim[1];
            fixLogLimits(lo, hi, logDataRange[axis]);
            v = rowValue({lo, hi});
        }
        stored = GraphicsBase::setProperty(name, v);
        tickDirty[axis] = true;
    } else if (equalsIgnoringCase(name, "PlotBoxAspectRatio")) {
        const std::vector<double> r = value ? numbersOf(*value) : std::vector<double>{};
        if (r.size() == 3) {
            // The ratio is scaled so that its smallest part is 1: [2 4 6] is stored as {1, 2, 3}.
            double m = r[1] < r[0] ? r[1] : r[0];
            if (r[2] < m) m = r[2];
            stored = GraphicsBase::setProperty(name, rowValue({r[0] / m, r[1] / m, r[2] / m}));
        } else {
            stored = GraphicsBase::setProperty(name, value);
        }
    } else if (equalsIgnoringCase(name, "Position")) {
        // A position given by hand stays: the figure layout no longer moves the axes.
        autoLayout = false;
        stored = setPositionProperty(value);
    } else if (equalsIgnoringCase(name, "OuterPosition")) {
        outerPositionSet = true;
        stored = GraphicsBase::setProperty(name, value);
    } else if (isOneOf(name, {"DataAspectRatioMode", "PlotBoxAspectRatioMode"})) {
        if (equalsIgnoringCase(textOrEmpty(value), "manual") && (logScale[0] || logScale[1] || logScale[2]))
            write_to_cout_flush(msg::tr(logRatioWarning));
        stored = GraphicsBase::setProperty(name, value);
    } else if (equalsIgnoringCase(name, "Units")) {
        stored = setUnitsProperty(value);
    } else if (axisOf(name, "TickLabelRotation") >= 0) {
        // A missing value gets ZA_ERROR as its type, passes the complex test and is refused below
        // because it yields no numbers.
        const int type = value ? value->type() : ZA_ERROR;
        if (type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE) msg::arg_error("旋转值必须是以度为单位的标量角度。");
        const std::vector<double> v = value ? numbersOf(*value) : std::vector<double>{};
        if (v.empty() || !std::isfinite(v[0])) msg::arg_error("旋转值必须是以度为单位的标量角度。");
        stored = GraphicsBase::setProperty(name, value);
    } else if (axisOf(name, "TickLabelRotationMode") >= 0) {
        // Cutting the last four letters turns "XTickLabelRotationMode" into "XTickLabelRotation".
        // The angle is reset through the base class, since the path of this method would switch
        // the mode back to "manual".
        if (equalsIgnoringCase(textOrEmpty(value), "auto"))
            GraphicsBase::setProperty(name.substr(0, name.size() - 4), std::make_shared<const za_obj>(0.0));
        stored = GraphicsBase::setProperty(name, value);
    } else if (const int entry = callbackEntry(name); entry >= 0) {
        // Must come first, because the next line dereferences the value.
        checkCallbackProperty(name, value);
        makeEventData(callbacks[static_cast<std::size_t>(entry)], *value, *this, entry == 0 ? "ButtonDownFcn" : "");
        stored = GraphicsBase::setProperty(name, value);
    } else if ((axis = axisOf(name, "LimitMethod")) >= 0 || (axis = axisOf(name, "TickMode")) >= 0 ||
               (axis = axisOf(name, "TickLabelMode")) >= 0) {
        // Compared before the store; afterwards the old text would be gone.
        tickDirty[axis] = !equalsIgnoringCase(textOrEmpty(value), getStringProperty(name));
        stored = GraphicsBase::setProperty(name, value);
    } else if ((axis = axisOf(name, "Scale")) >= 0) {
        const std::string text = textOrEmpty(value);
        // The old text is read before the store, so that just a real change marks the scale and
        // the ticks.
        const bool changed = !equalsIgnoringCase(text, getStringProperty(name));
        logScale[axis] = equalsIgnoringCase(text, "log");
        scaleChanged = tickDirty[axis] = changed;
        stored = GraphicsBase::setProperty(name, value);
    } else if (equalsIgnoringCase(name, "Layout")) {
        stored = GraphicsBase::setProperty(name, checkedLayout(value));
    } else if (equalsIgnoringCase(name, "TickLabelInterpreter")) {
        const std::string before = getStringProperty(name);
        stored = GraphicsBase::setProperty(name, value);
        if (!equalsIgnoringCase(before, getStringProperty(name)))
            for (const char* a : {"x", "y", "z"}) renderTickLabelImages(a);
    } else {
        stored = GraphicsBase::setProperty(name, value);
    }

    // For linked limits the letter gives the index: 'X' is 0, 'Y' is 1 and 'Z' is 2.
    if (name == "XLim" || name == "YLim" || name == "ZLim")
        if (links.find(name)) links.force[name[0] - 'X'] = true;
    if (stored) {
        // Storing "XLim" by hand sets "XLimMode" to "manual", where such a property exists. Code
        // that must leave the mode alone therefore writes through GraphicsBase::setProperty.
        const std::string mode = name + "Mode";
        if (hasProperty(mode)) {
            if ((logScale[0] || logScale[1] || logScale[2]) &&
                isOneOf(mode, {"DataAspectRatioMode", "PlotBoxAspectRatioMode"}))
                write_to_cout_flush(msg::tr(logRatioWarning));
            GraphicsBase::setProperty(mode, textValue("manual"));
        }
    }
    if (stored && equalsIgnoringCase(name, "ColorOrder")) {
        // Series objects follow the new order where their colour is automatic.
        for (std::int32_t h : std::vector<std::int32_t>(children))
            if (auto* plot = dynamic_cast<DrawObject*>(HandleRegistry::instance().find(h)))
                if (plot->hasProperty("SeriesIndex")) plot->applyAutoColor();
    }
    if (stored && (equalsIgnoringCase(name, "CLim") || equalsIgnoringCase(name, "Colormap"))) {
        // Colour bars show the new range.
        for (std::int32_t h : std::vector<std::int32_t>(plotChildren))
            if (auto* bar = dynamic_cast<ColorBarObject*>(HandleRegistry::instance().find(h))) bar->updateLimits();
    }
    // Comes after the generic mode step and puts the camera modes on "auto", so the camera follows
    // the new view. The ticks of the three axes are marked because their layout depends on the
    // direction.
    if (name == "View") {
        GraphicsBase::setProperty("CameraUpVector", rowValue({0, 0, 1}));
        for (const char* m : {"CameraUpVectorMode", "CameraPositionMode", "CameraTargetMode"})
            GraphicsBase::setProperty(m, textValue("auto"));
        for (bool& d : tickDirty) d = true;
        return stored;
    }
    static const char* const axisNames[3] = {"x", "y", "z"};
    if ((axis = axisOf(name, "TickLabel")) >= 0) {
        renderTickLabelImages(axisNames[axis]);
    } else if ((axis = axisOf(name, "Tick")) >= 0) {
        tickDirty[axis] = true;
    } else if (stored && isOneOf(name, {"FontSize", "LabelFontSizeMultiplier", "TitleFontSizeMultiplier", "FontName",
                                        "TitleFontWeight", "SubTitleFontWeight", "FontUnits", "FontAngle",
                                        "FontWeight"})) {
        applyFontToLabels();
        // Formula tick labels are rendered in the axes font and the axis colour.
        for (const char* a : axisNames) renderTickLabelImages(a);
    } else if (stored && (axis = axisOf(name, "Color")) >= 0) {
        renderTickLabelImages(axisNames[axis]);
    } else if (stored && name.find("MinorGrid") != std::string::npos) {
        minorGridOverrides[name] = false;
    } else if (stored && equalsIgnoringCase(name, "Visible")) {
        visibleFlag = textOrEmpty(value) == "on";
    }
    return stored;
}

// Also accepts names that are no callbacks, without looking at their value.
void Axes::checkCallbackProperty(const std::string& name, const value_ptr& value) {
    const int entry = callbackEntry(name);
    if (entry >= 0 && (!value || !isCallbackCell(*value))) msg::arg_error(callbackErrors[entry]);
}

// Checks a Layout value for a child of a grid and returns a new structure with Row and Column as
// doubles. Accepted are one positive whole number or an ascending pair: int32(2) becomes 2 and [1
// 3] passes, while [3 1] and 1.5 are refused.
value_ptr Axes::checkedLayoutUnder(std::int32_t parent, const value_ptr& value) {
    const GraphicsBase* owner = HandleRegistry::instance().find(parent);
    if (!owner || owner->typeName != "GridLayout") msg::arg_error("当父对象不是布局容器时，'Layout' 必须为空。");
    const char* const structError = "无效的参数类型。Layout 参数必须为仅包含 'Row'、'Column' 字段的结构体。";
    if (!value || value->type() != ZA_STRUCT || !value->has_payload()) msg::arg_error(structError);
    const structure& given = value->payload<structure>();
    if (given.nfields() != 2 || !given.isfield("Row") || !given.isfield("Column")) msg::arg_error(structError);
    // The conversions below go into a copy, so the caller's structure keeps its classes.
    structure copy(given);
    const char* const fields[2] = {"Row", "Column"};
    const char* const fieldErrors[2] = {"'Row' 必须为正整数或由正整数组成的 1×2 递增数组。",
                                        "'Column' 必须为正整数或由正整数组成的 1×2 递增数组。"};
    std::vector<double> numbers[2];
    for (int k = 0; k < 2; ++k) {
        const value_ptr field = given.get_field(fields[k]);
        const int type = field ? field->type() : ZA_ERROR;
        // The range test relies on the numeric classes lying together in the type enumeration,
        // between ZA_INT8 and ZA_COMPLEX_SINGLE.
        if (type < ZA_INT8 || type > ZA_COMPLEX_SINGLE || type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE)
            msg::arg_error(structError);
        value_ptr real = field;
        if (type != ZA_DOUBLE) real = internal::matrix_numeric_cast<ZA_DOUBLE>(field);
        if (!real || !real->payload<matrix<double>>().is_vector()) msg::arg_error(structError);
        if (real != field) copy.set_field(fields[k], real, true);
        numbers[k] = numbersOf(*real);
    }
    // The length of both fields is checked before the value of either, which settles which message
    // a doubly wrong input gets.
    for (int k = 0; k < 2; ++k) {
        const std::vector<double>& v = numbers[k];
        if (v.empty() || v.size() > 2) msg::arg_error(fieldErrors[k]);
    }
    for (int k = 0; k < 2; ++k) {
        const std::vector<double>& v = numbers[k];
        // Written with negations so that NaN is refused; infinity fails as well, because its
        // difference from its own rounding is NaN.
        for (double x : v)
            if (!(x > 0) || !(std::abs(x - std::round(x)) <= 2.220446049250313e-16)) msg::arg_error(fieldErrors[k]);
        if (v.size() == 2 && !(v[0] < v[1])) msg::arg_error(fieldErrors[k]);
    }
    return std::make_shared<const za_obj>(static_cast<int>(ZA_STRUCT), new structure(copy));
}

// Keeps InnerPosition equal to Position and moves the paired right-hand axes along. Their handle
// is in pairAxes[1]; -1 means there is no pair, and the own handle ends the work here, so axes do
// not place themselves.
bool Axes::setPositionProperty(const value_ptr& value) {
    GraphicsBase::setProperty("InnerPosition", value);
    const bool stored = GraphicsBase::setProperty("Position", value);
    const std::int32_t right = pairAxes[1];
    if (right == -1 || right == handle) return stored;
    auto* other = dynamic_cast<Axes*>(HandleRegistry::instance().find(right));
    if (!other || other->typeName != "Axes") return stored;
    const double m = other->yTickLengthPixels;
    const std::vector<double> surface = {double(other->viewportWidth), double(other->viewportHeight)};
    std::vector<double> p = convertPosition(value ? numbersOf(*value) : std::vector<double>{}, surface,
                                            getStringProperty("Units"), "pixels");
    // Computed in pixels, because the corrections are pixel amounts. With a tick length of 6, a
    // box of 400 by 300 becomes 395 by 301 for the partner.
    if (p.size() == 4) {
        p[3] += 1;
        p[2] += 1 - m;
    }
    NameValueMap batch;
    batch.set("Position", rowValue(convertPosition(p, surface, "pixels", other->getStringProperty("Units"))), false);
    std::shared_ptr<za_obj> colour;
    // The partner takes over the background colour just when its own Color is text rather than
    // numbers.
    if (other->getProperty("Color", colour) && colour && textOf(*colour))
        if (const value_ptr own = getPropertyValue("Color")) batch.set("Color", own, false);
    other->applyProperties(batch);
    return stored;
}

// Changes the units without moving the axes: the stored boxes are converted from the old units to
// the new. The old units are read first and Units is stored last. The base setter is used so that
// the conversion neither counts as a position given by hand nor moves paired axes.
bool Axes::setUnitsProperty(const value_ptr& value) {
    const std::string from = getStringProperty("Units");
    const std::string to = textOrEmpty(value);
    const std::vector<double> surface = {double(viewportWidth), double(viewportHeight)};
    const value_ptr position = rowValue(convertPosition(getDoubleVectorProperty("Position"), surface, from, to));
    GraphicsBase::setProperty("Position", position);
    GraphicsBase::setProperty("InnerPosition", position);
    GraphicsBase::setProperty("OuterPosition",
                              rowValue(convertPosition(getDoubleVectorProperty("OuterPosition"), surface, from, to)));
    return GraphicsBase::setProperty("Units", value);
}

// Passes the axes font on to the labels that exist. Sizes are products: a FontSize of 10 with a
// label multiplier of 1.1 gives 11. Title and subtitle use the title multiplier but have a weight
// of their own each.
void Axes::applyFontToLabels() {
    const double fontSize = getDoubleProperty("FontSize");
    const value_ptr angle = textValue(getStringProperty("FontAngle"));
    const value_ptr name = textValue(getStringProperty("FontName"));
    const value_ptr weight = textValue(getStringProperty("FontWeight"));
    const double labelSize = fontSize * getDoubleProperty("LabelFontSizeMultiplier");
    const value_ptr units = textValue(getStringProperty("FontUnits"));
    const double titleSize = fontSize * getDoubleProperty("TitleFontSizeMultiplier");
    const value_ptr titleWeight = textValue(getStringProperty("TitleFontWeight"));
    const value_ptr subtitleWeight = textValue(getStringProperty("SubTitleFontWeight"));
    for (const auto& [label, h] : labelMap) {
        GraphicsBase* text = findLabel(label);
        if (!text) continue;
        text->setProperty("FontAngle", angle);
        text->setProperty("FontName", name);
        text->setProperty("FontUnits", units);
        const bool title = label == "title", subtitle = label == "subtitle";
        text->setProperty("FontSize", std::make_shared<const za_obj>(title || subtitle ? titleSize : labelSize));
        text->setProperty("FontWeight", title ? titleWeight : subtitle ? subtitleWeight : weight);
    }
}

// Adopts a new plot object and advances the colour, line style and series counters for the next
// one. Label texts are kept in labelMap instead of the child list, so they return early.
void Axes::addChild(std::int32_t child) {
    GraphicsBase* object = HandleRegistry::instance().find(child);
    auto* plot = dynamic_cast<DrawObject*>(object);
    if (!plot) msg::arg_error("创建图像对象失败。");
    if (plot->typeName == "Text" && isLabelName(plot->role)) return;
    // Has to run before the child is added: it may clear the axes, and the new object would be
    // destroyed with the old ones. Text joins an existing plot and does not trigger it.
    if (plot->typeName != "Text") prepareForNewPlot();
    if (plot->typeName == "Light") ++lightCount;
    if (plot->role == "Spy") ++spyCount;
    GraphicsBase::addChild(child);

    const long n = static_cast<long>(children.size());
    const long nc = static_cast<long>(getMatrixProperty("ColorOrder").size());
    const long nl = static_cast<long>(getStringVectorProperty("LineStyleOrder").size());
    if (n > 0 && nc > 0) {
        // Spy objects take no place in the colour cycle. With 7 colours and 2 line styles, k = 7
        // gives colour index 1 and style index 2. The doubled remainder keeps the index in range
        // even for a negative k.
        const long k = n - spyCount;
        setProperty("ColorOrderIndex", std::make_shared<const za_obj>(static_cast<double>((k % nc + nc) % nc + 1)));
        if (nl > 0)
            setProperty("LineStyleOrderIndex",
                        std::make_shared<const za_obj>(static_cast<double>((((k + 1) / nc) % nl + nl) % nl + 1)));
    }
    const value_ptr series = plot->getPropertyValue("SeriesIndex");
    // A SeriesIndex that is text opts the object out, and the counter does not move.
    if (series && !textOf(*series)) {
        if (plot->role != "Spy") {
            double next = getDoubleProperty("NextSeriesIndex");
            const bool done = plot->setProperty("SeriesIndex", std::make_shared<const za_obj>(next));
            // The counter advances just when the object accepted the number; a counter of 0 stays
            // 0.
            if (next != 0 && done) next += 1;
            setProperty("NextSeriesIndex", std::make_shared<const za_obj>(next));
        } else {
            plot->setProperty("SeriesIndex", std::make_shared<const za_obj>(1.0));
        }
    }
    updateParentProperty();
    updateChildrenProperty();
    for (bool& d : tickDirty) d = true;
}

// Carries out NextPlot before a new object arrives. "add" leaves everything, "replacechildren"
// removes the plots and restarts the counters, and "replace" or "replaceall" also resets the
// properties. Without nextPlotPending the axes behave as under "add".
void Axes::prepareForNewPlot() {
    const value_ptr position = getPropertyValue("Position");
    const value_ptr outer = getPropertyValue("OuterPosition");
    const value_ptr units = getPropertyValue("Units");
    const std::string next = nextPlotPending ? getStringProperty("NextPlot") : std::string("add");
    const bool full = equalsIgnoringCase(next, "replace") || equalsIgnoringCase(next, "replaceall");
    if (!full && !equalsIgnoringCase(next, "replacechildren")) return;
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* figure = registry.findFigure(figureOf(handle));
    const value_ptr colormap = figure ? figure->getPropertyValue("Colormap") : nullptr;
    const value_ptr alphamap = figure ? figure->getPropertyValue("Alphamap") : nullptr;
    // The qualified call keeps the label objects, which Axes::clearContent would delete. A full
    // replace resets them further down, and "replacechildren" leaves them as they are.
    Axis::clearContent();
    lightCount = spyCount = 0;
    zFromData = false;
    visibleFlag = homeViewPending = showAxisLabels = true;
    for (auto& a : autoLimits) a = {0, 1};
    autoCLim = autoALim = {0, 1};
    bubbleSizeRange = {3, 50};
    if (full) {
        // Resets the whole property table, so the figure's colours and the saved position are
        // written back after it.
        initProperties(createdType.empty() ? typeName : createdType);
        if (figure) {
            std::vector<std::vector<double>> rows;
            for (const auto& c : figure->colorOrder) rows.push_back({c[0], c[1], c[2]});
            setProperty("ColorOrder", makeRowsMatrixValue(rows));
            if (colormap) setProperty("Colormap", colormap);
            if (alphamap) setProperty("Alphamap", alphamap);
        }
        // Kept as they were: the Units setter would convert the positions.
        if (position) GraphicsBase::setProperty("Position", position);
        if (outer) GraphicsBase::setProperty("OuterPosition", outer);
        if (units) GraphicsBase::setProperty("Units", units);
        twoDimensional = true;
        for (bool& l : logScale) l = false;
        updateLabelObjects(true);
        updateParentProperty();
    } else {
        const value_ptr one = std::make_shared<const za_obj>(1.0);
        setProperty("ColorOrderIndex", one);
        setProperty("LineStyleOrderIndex", one);
        setProperty("NextSeriesIndex", one);
    }
}

// Entries count from 1 and wrap around, and 0 is read as the first: with 7 rows, index 8 gives row
// 1 again. `out` is untouched when the result is false.
bool Axes::colorOrderEntry(int index, std::vector<double>& out) const {
    const std::vector<std::vector<double>> rows = getMatrixProperty("ColorOrder");
    if (index < 0 || rows.empty()) return false;
    const int count = static_cast<int>(rows.size());
    out = rows[index == 0 ? 0 : (index - 1) % count];
    return true;
}

// Sets the dimension and, for 3-D, the default view of axes about to be replaced. Axes on "add"
// keep theirs, so a plot added under hold does not turn them.
void applyNextPlot(GraphicsBase* object, int twoDimensional) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axes->getStringProperty("NextPlot") == "add") return;
    axes->twoDimensional = twoDimensional != 0;
    if (twoDimensional == 0) {
        axes->GraphicsBase::setProperty("View", rowValue({-37.5, 30}));
        axes->GraphicsBase::setProperty("CameraUpVector", rowValue({0, 0, 1}));
        for (bool& d : axes->tickDirty) d = true;
    }
}

std::vector<double> Axes::labelPosition(const std::string& label) const {
    for (int k = 0; k < 5; ++k)
        if (label == labelNames[k]) return labelScreenPositions[k];
    return {};
}

// Ignores letter case. A handle that no longer leads to a Text object counts as no label, which
// makes updateLabelObjects create a new one.
GraphicsBase* Axes::findLabel(const std::string& name) const {
    const auto it = labelMap.find(lowerAscii(name));
    if (it == labelMap.end()) return nullptr;
    GraphicsBase* object = HandleRegistry::instance().find(it->second);
    return object && object->typeName == "Text" ? object : nullptr;
}

// Resets the properties under the type the axes were created with, then derives ranges, ticks and
// labels from the default limits. The home view is saved last, when the rest is settled.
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
        // Note the argument order: the upper limit goes before the lower one here, and `last`
        // before `first` in the next call.
        niceTicks(10, lim[1], lim[0], first, last, count, step, ticks);
        tickLabels(count, last, first, step, labels);
        // Stored past Axes::setProperty, which would set the tick modes to "manual" and render
        // label images.
        GraphicsBase::setProperty(std::string(axis[k]) + "TickLabel", makeStringVectorValue(labels));
        GraphicsBase::setProperty(std::string(axis[k]) + "Tick", rowValue(ticks));
        majorTicks[k] = ticks;
    }
    updateLabelObjects(true);
    updateParentProperty();
    updateChildrenProperty();
    saveHomeView();
}

// Creates the labels that are missing and gives the five of them the axes font. `reset` returns
// existing ones to their defaults first; a new one needs no reset. The axes must have their font
// properties and a registered handle by now.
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
            label = new TextObject(handle, "Text", labelNames[k]);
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
        // Points XLabel, Title and the like at the live objects again, since a property reset
        // overwrites these entries.
        setProperty(labelProperties[k], handleValueOf(*label));
    }
    // The old screen positions no longer fit, so labelPosition returns an empty vector until new
    // ones are filled in.
    for (auto& p : labelScreenPositions) p.clear();
}

// Labels are not in the child list, so clearing the children does not reach them. Null is put
// under the handle before the erase, which would otherwise touch an object already deleted.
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

// Removes the plots first and then the labels. Afterwards findLabel returns null until
// updateLabelObjects, which restoreDefaults calls, has made new ones.
void Axes::clearContent() {
    Axis::clearContent();
    deleteLabelObjects();
}

}  // namespace zelv::graph
