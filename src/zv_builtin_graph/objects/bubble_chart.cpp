/*
 * Validates, stores and draws bubble charts, and holds the properties and drawing style of the
 * bubble legend. A single change passes through checkEntry, which compares the new value with the
 * stored ones, and then reaches DrawObject's setter. A map of changes is checked as a whole before
 * its first store, unless plainApply is raised, and entries whose lengths depend on one another
 * are handled together. Storing SizeData has to be followed by a refresh of ranges[3], because
 * lineStyleRecord falls back on it when the axes give no bubble limits. The chart and its legend
 * icon both resolve "flat" through bubbleColors and alphaList.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_rules.hpp"
#include "objects/marker_values.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

using namespace marker;

namespace {

const char* const kBadRgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";
const char* const kBadCData = "设置的 CData 格式错误。";
const char* const kBadSizeData = "设置的 SizeData 格式错误。";
// Shared by the single-entry check and the map check, so both report a "flat" alpha without
// matching AlphaData in the same words.
const char* const kFlatAlpha =
    "当 MarkerEdgeAlpha 或 MarkerFaceAlpha 被设置为 flat 时，请将 AlphaData 指定为与 XData 长度相同的向量。";
const char* const kZWarning = "警告：z 的数据长度与 x 或 y 不一致。\n";

// Property names match in any letter case, so every comparison of a name in this code goes through
// here.
bool named(const std::string& name, const char* word) { return equalsIgnoringCase(name, word); }

// NaN and infinities fail as well as values outside 0 to 1. An empty value passes, so callers test
// for emptiness first.
bool unitInterval(const value_ptr& v) {
    for (double d : numbersIn(v))
        if (!std::isfinite(d) || d < 0 || d > 1) return false;
    return true;
}

bool isMatrix(const value_ptr& v) { return dimsOf(v).size() == 2 && !isVectorValue(v) && countOf(v) > 0; }

// The stored value, or the one an earlier entry of the map will store.
struct Pending {
    // A reference, so a Pending must not outlive the object it was made for.
    const GraphicsBase& object;
    std::map<std::string, value_ptr> values;
    value_ptr operator()(const std::string& name) const {
        // Keys are lower-cased on both the write and the read, so an entry spelled "xdata" is
        // found when a check asks for "XData".
        const auto it = values.find(lowerAscii(name));
        return it != values.end() ? it->second : object.getPropertyValue(name);
    }
    void set(const std::string& name, const value_ptr& v) { values[lowerAscii(name)] = v; }
};

// The lookup for a single property change: it has the same call form as Pending, but sees only
// what the object already holds.
struct Stored {
    const GraphicsBase& object;
    value_ptr operator()(const std::string& name) const { return object.getPropertyValue(name); }
};

}  // namespace

BubbleChartObject::BubbleChartObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    // Size limits that hold until a SizeData is stored and updateSizeDataRange replaces them.
    ranges[3] = {1, 20};
    // A virtual call made during construction stops at this class, so this class's version runs
    // here even for a derived object.
    applyAutoColor();
}

// Must follow every store of SizeData made here; otherwise bubbles would be scaled by the limits
// of the previous sizes.
void BubbleChartObject::updateSizeDataRange() { marker::updateSizeDataRange(getDoubleVectorProperty("SizeData"), ranges[3]); }

// Tests one entry without storing anything. The lookup decides what "current" means: Stored for a
// lone change, Pending for a map, where an entry sees the values that those before it will leave.
// Names outside the branches pass unchecked.
template <class Lookup>
void BubbleChartObject::checkEntry(const std::string& name, const value_ptr& value, const Lookup& current) const {
    const char* positions = cartesian ? "XData" : "ThetaData";
    if (named(name, "XData") || named(name, "YData") || named(name, "ThetaData") || named(name, "RData")) {
        if (isEmptyValue(value) || !value) msg::arg_error("%s 数据必须为向量。", name.c_str());
        // A lone position vector may change its values but not its element count. Changing the
        // count takes both position vectors in one map.
        if (countOf(value) != countOf(current(name))) msg::arg_error("设置的 %s 与已经存在的值长度不一致。", name.c_str());
    } else if (named(name, "ZData")) {
        if (isEmptyValue(value) || !value) msg::arg_error("ZData 数据必须为向量。");
        const value_ptr z = current("ZData");
        // Only a 3-D chart refuses another length here, and only once it has a ZData. In a 2-D
        // chart setProperty prints a warning instead.
        if (threeDimensional && !isEmptyValue(z) && countOf(z) != countOf(value))
            msg::arg_error("设置的 ZData 与已经存在的值长度不一致。");
    } else if (named(name, "SizeData")) {
        if (isEmptyValue(value) || !value) msg::arg_error(kBadSizeData);
        // One size serves all bubbles and fits any data length. With 10 points, 1 or 10 sizes pass
        // and 4 fail.
        if (countOf(value) >= 2) {
            if (!isVectorValue(value)) msg::arg_error(kBadSizeData);
            if (countOf(value) != countOf(current(positions)))
                msg::arg_error(cartesian ? "设置的 SizeData 应与 x 和 y 数据长度一致。" : "设置的 SizeData 应与 Theta 和 R 数据长度一致。");
        }
    } else if (named(name, "CData")) {
        if (isEmptyValue(value) || !value) msg::arg_error(kBadCData);
        const long sizes = countOf(current("SizeData"));
        if (isVectorValue(value)) {
            const std::vector<long> d = dimsOf(value);
            // The 1×3 shape is tested before the length, so a row of three is a colour even when
            // there are three bubbles. Three values to be mapped have to come as a 3×1 column.
            if (d[0] == 1 && d[1] == 3) {
                if (!unitInterval(value)) msg::arg_error(kBadRgb);
            } else if (countOf(value) != sizes) {
                msg::arg_error("设置的 CData 与数据长度不一致。");
            }
        } else {
            const std::vector<long> d = dimsOf(value);
            if (d.size() != 2 || d[1] != 3)
                msg::arg_error("颜色必须为一个 RGB 三元组、每个散射点对应一种颜色的 RGB 三元组所组成的 m×3 矩阵或每个散点对应一个值的 m×1 向量。");
            if (d[0] != sizes) msg::arg_error("设置的 CData 与数据长度不一致。");
            if (!unitInterval(value)) msg::arg_error(kBadRgb);
        }
    } else if (named(name, "MarkerEdgeAlpha") || named(name, "MarkerFaceAlpha")) {
        // The comparison needs AlphaData of the right length to be there before the alpha turns
        // "flat". A numeric alpha is not tested here.
        if (textIs(value, "flat") && countOf(current("AlphaData")) != countOf(current(positions)))
            msg::arg_error(kFlatAlpha);
    }
}

bool BubbleChartObject::setProperty(const std::string& name, const value_ptr& value) {
    // Runs before the warnings and the store, so a rejected value leaves the object as it was.
    checkEntry(name, value, Stored{*this});
    const bool position = named(name, "XData") || named(name, "YData") || named(name, "ThetaData") || named(name, "RData");
    // A length mismatch with ZData in a 2-D chart is reported but still stored. The comparison
    // uses the incoming value, since the store comes later.
    if (position && !threeDimensional) {
        const value_ptr z = getPropertyValue("ZData");
        if (!isEmptyValue(z) && z && countOf(z) != countOf(value)) write_to_cout(msg::tr(kZWarning));
    } else if (named(name, "ZData") && !threeDimensional) {
        for (const char* other : {"XData", "YData"}) {
            const value_ptr v = getPropertyValue(other);
            if (v && !isEmptyValue(v) && countOf(v) != countOf(value)) {
                write_to_cout(msg::tr(kZWarning));
                // One warning is enough, even when both XData and YData differ in length.
                break;
            }
        }
    }
    const bool done = DrawObject::setProperty(name, value);
    if (done && named(name, "SizeData")) updateSizeDataRange();
    return done;
}

bool BubbleChartObject::applyProperties(const NameValueMap& values) {
    // The flag works once and is lowered before the loop, so it cannot stay raised if a store
    // throws. This pass skips all checks and warnings of this class, but still has to refresh the
    // size range.
    if (plainApply) {
        plainApply = false;
        for (const std::string& name : values.order) {
            DrawObject::setProperty(name, values.entries.at(name));
            if (named(name, "SizeData")) updateSizeDataRange();
        }
        return true;
    }
    // Keys in any letter case; `joint` keeps the names as the map has them.
    auto keyOf = [&](const char* key) {
        // Returns the name as spelled in the map, because entries.at needs that exact key. An
        // absent property makes entry return a null pointer.
        for (const std::string& name : values.order)
            if (named(name, key)) return name;
        return std::string();
    };
    auto entry = [&](const char* key) {
        const std::string k = keyOf(key);
        return k.empty() ? value_ptr() : values.entries.at(k);
    };
    const char* px = cartesian ? "XData" : "ThetaData";
    const char* py = cartesian ? "YData" : "RData";
    std::vector<std::string> joint;  // entries stored before the rest, in this order

    // AlphaData with a text alpha: checked against the positions the map leaves.
    const value_ptr alpha = entry("AlphaData");
    const value_ptr edgeAlpha = entry("MarkerEdgeAlpha"), faceAlpha = entry("MarkerFaceAlpha");
    // These entries go in together because each is valid only with the other: a "flat" alpha
    // checked before its AlphaData was seen would be compared with the stored one. Joint entries
    // skip checkEntry, so the length is settled here.
    if (alpha && (isTextValue(edgeAlpha) || isTextValue(faceAlpha))) {
        const value_ptr positions = entry(px) ? entry(px) : getPropertyValue(px);
        if (countOf(positions) != countOf(alpha)) msg::arg_error(kFlatAlpha);
        joint.push_back(keyOf("AlphaData"));
        if (isTextValue(edgeAlpha)) joint.push_back(keyOf("MarkerEdgeAlpha"));
        if (isTextValue(faceAlpha)) joint.push_back(keyOf("MarkerFaceAlpha"));
    }

    // A position pair given together, with what has to follow it.
    const value_ptr x = entry(px), y = entry(py);
    if (x && y) {
        // The new point count, against which all other per-point data is measured, whether it
        // comes with the map or is already stored.
        const long n = countOf(x);
        if (countOf(y) != n) msg::arg_error(cartesian ? "X 、 Y 的长度不匹配。" : "Theta 、 R 的长度不匹配。");
        joint.push_back(keyOf(px));
        joint.push_back(keyOf(py));
        if (const value_ptr z = entry("ZData")) {
            if (countOf(z) != n) {
                if (threeDimensional) msg::arg_error("X 、 Y 和 Z 的长度不匹配。");
                write_to_cout(msg::tr("警告： Z 的长度与 X 、 Y 不匹配。\n"));
            }
            joint.push_back(keyOf("ZData"));
        } else {
            const value_ptr stored = getPropertyValue("ZData");
            // A ZData that the map does not replace must already fit the new count.
            if (stored && !isEmptyValue(stored) && countOf(stored) != n) msg::arg_error("X 、 Y 和 Z 的长度不匹配。");
        }
        if (const value_ptr c = entry("CData")) {
            if (!c || isEmptyValue(c)) msg::arg_error(kBadCData);
            const std::vector<long> d = dimsOf(c);
            if (isVectorValue(c)) {
                if (d[0] == 1 && d[1] == 3) {
                    if (!unitInterval(c)) msg::arg_error(kBadRgb);
                } else if (countOf(c) != n) {
                    msg::arg_error(kBadCData);
                }
            } else if (d.size() == 2 && d[0] == n && d[1] == 3) {
                if (!unitInterval(c)) msg::arg_error(kBadRgb);
            } else {
                msg::arg_error(kBadCData);
            }
            joint.push_back(keyOf("CData"));
        } else {
            const value_ptr stored = getPropertyValue("CData");
            const std::vector<long> d = dimsOf(stored);
            // A stored RGB triple colours all bubbles and suits any count. Per-point colours do
            // not: going from 5 to 8 points with a stored 5×3 CData is refused unless the map
            // brings a new CData.
            const bool triple = d.size() == 2 && d[0] == 1 && d[1] == 3;
            if (stored && !isEmptyValue(stored) && !triple &&
                ((isVectorValue(stored) && countOf(stored) != n) || (isMatrix(stored) && d[0] != n)))
                msg::arg_error(kBadCData);
        }
        if (const value_ptr s = entry("SizeData")) {
            if (isEmptyValue(s)) msg::arg_error(kBadSizeData);
            if (countOf(s) >= 2) {
                if (!isVectorValue(s)) msg::arg_error(kBadSizeData);
                if (countOf(s) != n)
                    msg::arg_error(cartesian ? "设置的 SizeData 数据长度应与 x 和 y 一致。" : "设置的 SizeData 数据长度应与 Theta 和 R 一致。");
            }
            joint.push_back(keyOf("SizeData"));
        } else {
            const long stored = countOf(getPropertyValue("SizeData"));
            // A single stored size fits any count, so only two or more sizes can conflict with the
            // new positions.
            if (stored >= 2 && stored != n)
                msg::arg_error(cartesian ? "设置的 x 和 y 应与 SizeData 数据长度应与一致。" : "设置的 Theta 和 R 应与 SizeData 数据长度应与一致。");
        }
    }

    // The other entries go through the single setter's checks, each seeing the entries before it.
    Pending pending{*this, {}};
    // The joint entries are seeded first, so the remaining checks see the new positions and sizes
    // wherever those stand in the map.
    for (const std::string& name : joint) pending.set(name, values.entries.at(name));
    auto isJoint = [&](const std::string& name) { return std::find(joint.begin(), joint.end(), name) != joint.end(); };
    for (const std::string& name : values.order) {
        if (isJoint(name)) continue;
        checkEntry(name, values.entries.at(name), pending);
        // Recorded only after passing, for the entries that follow. With a SizeData of 8 listed
        // before a CData of 8 values, the CData is compared with the new 8 sizes and not with the
        // stored count.
        pending.set(name, values.entries.at(name));
    }

    // Everything passed: store.
    for (const std::string& name : joint) {
        // Calls the base setter directly. This class's own setter would compare the new XData with
        // the stored one and refuse every change of length.
        DrawObject::setProperty(name, values.entries.at(name));
        if (named(name, "SizeData")) updateSizeDataRange();
    }
    bool series = false;
    for (const std::string& name : values.order) {
        if (isJoint(name)) continue;
        setProperty(name, values.entries.at(name));
        series = series || named(name, "SeriesIndex") || named(name, "CDataMode");
    }
    // Recolouring waits until all entries are stored, so SeriesIndex and CDataMode give the same
    // colour in either order.
    if (series) applyAutoColor();
    return true;
}

// Writes the series colour into CData while the mode is "auto"; a text SeriesIndex gives black.
// The writes go to GraphicsBase, past the checks of this class's setter.
void BubbleChartObject::applyAutoColor() {
    if (getStringProperty("CDataMode") != "auto") return;
    if (isTextValue(getPropertyValue("SeriesIndex"))) {
        GraphicsBase::setProperty("CData", rowValue({0, 0, 0}));
        return;
    }
    const int k = seriesIndexOf(*this);
    // An index below 1 keeps an existing CData and fills in a colour only where there is none.
    if (k >= 1 || isEmptyValue(getPropertyValue("CData")) || !getPropertyValue("CData"))
        GraphicsBase::setProperty("CData", rowValue(seriesColour(*this, k)));
}

// Returns false and leaves both outputs untouched when CData is empty, as min_element would have
// nothing to point to.
bool BubbleChartObject::queryRangeFirst(double* low, double* high) const {
    const std::vector<double> c = getDoubleVectorProperty("CData");
    if (c.empty()) return false;
    *low = *std::min_element(c.begin(), c.end());
    *high = *std::max_element(c.begin(), c.end());
    return true;
}

// Returns either one RGB row for all bubbles or one row per bubble. In automatic mode the series
// colour wins over CData; otherwise a triple or an m×3 matrix is used as it is and a vector goes
// through the colormap. Black stands in when there is no usable colour.
value_ptr BubbleChartObject::bubbleColors() const {
    const bool automatic = equalsIgnoringCase(getStringProperty("CDataMode"), "auto");
    if (automatic) {
        if (isTextValue(getPropertyValue("SeriesIndex"))) return rowValue({0, 0, 0});
        const int k = seriesIndexOf(*this);
        if (k >= 1) return rowValue(seriesColour(*this, k));
    }
    const value_ptr c = getPropertyValue("CData");
    const std::vector<long> d = dimsOf(c);
    if (!c || isEmptyValue(c) || d.size() != 2) return rowValue({0, 0, 0});
    // Has to come before the vector test, which would send a 1×3 triple through the colormap as
    // three values.
    if (d[0] == 1 && d[1] == 3) return c;
    if (isVectorValue(c)) {
        const std::vector<double> values = numbersIn(c);
        // The limits come from the bubbles' own values, so the smallest and largest span the whole
        // map. Values that are all 5 give limits 5 to 6, which avoids a range of zero width.
        double lo = *std::min_element(values.begin(), values.end()), hi = *std::max_element(values.begin(), values.end());
        // Equal values take the low end of the map.
        if (!(lo < hi)) hi = lo + 1;
        std::string mapName;
        value_ptr mapMatrix;
        // The parent axes' Colormap may be a name or a matrix, and only one of mapName and
        // mapMatrix is filled.
        if (const Axis* axes = parentAxisOf(*this)) {
            const value_ptr map = axes->getPropertyValue("Colormap");
            if (isTextValue(map))
                mapName = *textOf(*map);
            else
                mapMatrix = map;
        } else {
            mapName = "parula";
        }
        const std::vector<double> limits{lo, hi};
        const value_ptr mapped = resolveColorData(mapName, mapMatrix.get(), values, limits);
        if (!mapped) return rowValue({0, 0, 0});
        // Automatic mode wants a single series colour, so the last mapped row stands for all
        // bubbles.
        if (!automatic) return mapped;
        const std::vector<std::vector<double>> rows = rowsIn(mapped);
        return rows.empty() ? rowValue({0, 0, 0}) : rowValue(rows.back());
    }
    return c;
}

// With mapping "none" the values are opacities and are clamped: -0.5, 0.3 and 2 become 0, 0.3 and
// 1. With any other mapping they are rescaled by normalizeToUnitRange.
std::vector<double> BubbleChartObject::alphaList() const {
    std::vector<double> a = getDoubleVectorProperty("AlphaData");
    if (equalsIgnoringCase(getStringProperty("AlphaDataMapping"), "none")) {
        for (double& v : a) v = v >= 1 ? 1.0 : v <= 0 ? 0.0 : v;
    } else {
        normalizeToUnitRange(a);
    }
    return a;
}

DrawRecord BubbleChartObject::lineStyleRecord() const {
    DrawRecord r;
    const Axis* axes = parentAxisOf(*this);
    // Defaults for a chart without parent axes. Each pair is replaced separately, and only when
    // the axes return exactly two values.
    std::pair<double, double> limits = ranges[3], sizes{3, 50};
    if (axes) {
        const std::vector<double> l = axes->bubbleLimitValues(true), s = axes->bubbleSizeRangeValues();
        if (l.size() == 2) limits = {l[0], l[1]};
        if (s.size() == 2) sizes = {s[0], s[1]};
    }
    std::vector<double> markerSizes = getDoubleVectorProperty("SizeData");
    // Turns data sizes into marker sizes; SizeData itself keeps the user's values.
    for (double& d : markerSizes) d = bubbleMarkerSize(d, limits, sizes);
    r.style.markerSize = rowValue(markerSizes);
    r.style.edgeWidth = getDoubleProperty("LineWidth");
    r.style.marker = "o";
    auto alphaOf = [&](const char* property) {
        const value_ptr v = getPropertyValue(property);
        return textIs(v, "flat") ? rowValue(alphaList()) : v;
    };
    r.style.edgeAlpha = alphaOf("MarkerEdgeAlpha");
    r.style.faceAlpha = alphaOf("MarkerFaceAlpha");
    const value_ptr edge = getPropertyValue("MarkerEdgeColor");
    r.style.edgeColor = textIs(edge, "flat") ? bubbleColors() : edge;
    const value_ptr face = getPropertyValue("MarkerFaceColor");
    if (textIs(face, "flat"))
        r.style.faceColor = bubbleColors();
    else if (textIs(face, "auto"))
        r.style.faceColor = axes ? axes->getPropertyValue("Color") : face;
    else
        r.style.faceColor = face;
    return r;
}

// Reuses the face colour resolved for drawing, so an "auto" face matches the chart. The edge takes
// the bubble colours directly.
LegendIcon BubbleChartObject::legendIcon() const {
    const DrawRecord drawn = lineStyleRecord();
    DrawRecord r;
    r.style.marker = "o";
    r.style.edgeWidth = getDoubleProperty("LineWidth");
    r.style.edgeColor = bubbleColors();
    r.style.faceColor = drawn.style.faceColor;
    auto alphaOf = [&](const char* property) {
        const value_ptr v = getPropertyValue(property);
        return textIs(v, "flat") ? rowValue(alphaList()) : scalarValue(getDoubleProperty(property));
    };
    r.style.edgeAlpha = alphaOf("MarkerEdgeAlpha");
    r.style.faceAlpha = alphaOf("MarkerFaceAlpha");
    LegendIcon icon;
    icon.parts = {"marker"};
    icon.styles = {r};
    return icon;
}

// ---- Bubble legends ----

BubbleLegendObject::BubbleLegendObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {}

bool BubbleLegendObject::setProperty(const std::string& name, const value_ptr& value) {
    if (named(name, "NumBubbles")) checkNumBubbles(numbersIn(value));
    if (named(name, "LimitLabels")) {
        // A string array or a cell, of one row or one column.
        std::vector<long> d;
        if (value && value->type() == ZA_CELL && value->has_payload())
            d = value->payload<cell_array>().dim_vec();
        else if (value && value->type() == ZA_STRING)
            d = dimsOf(value);
        const bool list = d.size() == 2 && ((d[0] == 1 && d[1] >= 1) || (d[1] == 1 && d[0] >= 1));
        checkLimitLabels(list, list ? static_cast<std::size_t>(d[0] * d[1]) : 0);
    }
    // An explicit position replaces placement by name, so Location becomes "none" before the
    // position is stored.
    if (named(name, "Position")) GraphicsBase::setProperty("Location", textValue("none"));
    const bool done = DrawObject::setProperty(name, value);
    // Raised only after the base setter accepts the labels, so it marks labels given through this
    // setter.
    if (done && named(name, "LimitLabels")) limitLabelsSet = true;
    return done;
}

DrawRecord BubbleLegendObject::lineStyleRecord() const {
    DrawRecord r;
    r.lineWidth = getDoubleProperty("LineWidth");
    r.lineStyle = "-";
    r.color = rowValue({0, 0, 0});
    r.extraValue = scalarValue(1.0);
    r.style.edgeColor = rowValue(getDoubleVectorProperty("EdgeColor"));
    r.style.faceColor = rowValue(getDoubleVectorProperty("Color"));
    return r;
}

void BubbleLegendObject::layoutExtent(double& width, double& height) const {
    width = boxSize[0];
    height = boxSize[1];
}

}  // namespace zelv::graph
