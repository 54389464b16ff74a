/*
 * Keeps the six data grids of a quiver series consistent in size and derives its automatic colour,
 * line style and marker. A single set is checked against the stored grids, while a map of
 * properties is checked as a whole before its first value is stored. The automatic style comes
 * from the series index and the parent axes and is written only where the matching mode is "auto".
 * The legend icon is built from the properties stored that way.
 */
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_rules.hpp"
#include "objects/marker_values.hpp"
#include "objects/quiver_style.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

using namespace marker;

namespace {

// The order is relied on below: 0 to 2 are coordinates, 3 to 5 components, and 2 and 5 exist only
// in three dimensions.
const char* const gridNames[6] = {"XData", "YData", "ZData", "UData", "VData", "WData"};

int gridIndex(const std::string& name) {
    for (int k = 0; k < 6; ++k)
        if (equalsIgnoringCase(name, gridNames[k])) return k;
    return -1;
}

const char* const kSameSize = "set 属性 %s 的值的大小必须与原有值的大小相同。";

// A coordinate against the component grid U (rule of one coordinate of index 0, 1 or 2).
void checkAgainstGrid(int k, const std::string& name, const value_ptr& value, const value_ptr& u) {
    // A matrix must have the dimensions of U. A vector X must match the columns and a vector Y the
    // rows: for a U of 3 by 4, X needs 4 values and Y needs 3. If U is a vector itself, the counts
    // must agree. Z has to share the dimensions of U in either form.
    const std::vector<long> d = dimsOf(value), g = dimsOf(u);
    if (!isVectorValue(value)) {
        if (d != g) msg::arg_error("%s 维度必须与 UData 一致。", name.c_str());
        return;
    }
    const long n = countOf(value);
    if (k == 0) {
        const long want = isVectorValue(u) ? countOf(u) : (g.size() >= 2 ? g[1] : 1);
        if (n != want) msg::arg_error("X 的大小必须与 U 的大小或 U 的列数匹配。");
    } else if (k == 1) {
        const long want = isVectorValue(u) ? countOf(u) : (g.empty() ? 0 : g[0]);
        if (n != want) msg::arg_error("Y 的大小必须与 U 的大小或 U 的行数匹配。");
    } else if (d != g) {
        msg::arg_error("Z 和 U 的大小必须相同。");
    }
}

}  // namespace

QuiverObject::QuiverObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    // Gives a new object its automatic style at once.
    applySeriesStyle();
}

void QuiverObject::checkDataSize(const std::string& name, const value_ptr& value) const {
    const int k = gridIndex(name);
    if (k < 0) return;
    if ((k == 2 || k == 5) && !threeDimensional) msg::arg_error("二维图不支持设置 %s ", name.c_str());
    checkQuiverDataDims(name, dimsOf(value));
    // Data that is still empty takes any size that passed checkQuiverDataDims; this is how the
    // first grid gets in.
    const value_ptr current = getPropertyValue(gridNames[k]);
    if (!current || isEmptyValue(current)) return;
    if (k >= 3) {
        if (dimsOf(value) != dimsOf(current)) msg::arg_error(kSameSize, name.c_str());
        return;
    }
    checkAgainstGrid(k, name, value, getPropertyValue("UData"));
}

bool QuiverObject::setProperty(const std::string& name, const value_ptr& value) {
    // applyProperties turns this check off while it stores values it has already checked together.
    if (checkOnSet_) checkDataSize(name, value);
    return DrawObject::setProperty(name, value);
}

bool QuiverObject::applyProperties(const NameValueMap& values) {
    // With a new UData the entries are checked as one grid: the other components must match it
    // and the coordinates must fit it, given in the map or stored.
    std::string uName;
    for (const std::string& name : values.order)
        if (gridIndex(name) == 3) uName = name;
    const value_ptr storedU = getPropertyValue("UData");
    const bool newGrid = !uName.empty() && storedU && !isEmptyValue(storedU) &&
                         dimsOf(values.entries.at(uName)) != dimsOf(storedU);
    if (newGrid) {
        // The grids as they will be after the call, stored or given; an empty name in given marks
        // a grid the map leaves alone.
        value_ptr after[6];
        std::string given[6];
        for (int k = 0; k < 6; ++k) after[k] = getPropertyValue(gridNames[k]);
        for (const std::string& name : values.order) {
            const int k = gridIndex(name);
            if (k < 0) continue;
            if ((k == 2 || k == 5) && !threeDimensional) msg::arg_error("二维图不支持设置 %s ", name.c_str());
            checkQuiverDataDims(name, dimsOf(values.entries.at(name)));
            after[k] = values.entries.at(name);
            given[k] = name;
        }
        const value_ptr& u = after[3];
        // The other components first: a lone UData is refused under its own name.
        for (int k : {4, 5, 0, 1, 2}) {
            if ( !after[k] || isEmptyValue(after[k])) continue;
            if (k == 2 && !threeDimensional) continue;
            if (k == 5 && !threeDimensional) continue;
            // A stored component that no longer fits is blamed on UData: with 2 by 2 grids stored,
            // a map holding only a 3 by 3 UData fails on the old VData under the name of UData.
            const std::string& name = given[k].empty() ? uName : given[k];
            if (k > 3) {
                if (dimsOf(after[k]) != dimsOf(u)) msg::arg_error(kSameSize, name.c_str());
            } else if (given[k].empty()) {
                // A stored coordinate left by the map must fit the new grid too.
                checkAgainstGrid(k, gridNames[k], after[k], u);
            } else {
                checkAgainstGrid(k, name, after[k], u);
            }
        }
    } else {
        // All entries are checked before one is stored, so a size error leaves the object
        // unchanged.
        for (const std::string& name : values.order) checkDataSize(name, values.entries.at(name));
    }
    bool restyle = false;
    // While the values go in one by one, old and new sizes are mixed, and a new UData would be
    // refused against the stored one. The flag is restored on an exception too, or later single
    // sets would go unchecked.
    checkOnSet_ = false;
    try {
        for (const std::string& name : values.order) {
            setProperty(name, values.entries.at(name));
            for (const char* n : {"SeriesIndex", "ColorMode", "LineStyleMode", "MarkerMode"})
                restyle = restyle || equalsIgnoringCase(name, n);
        }
    } catch (...) {
        checkOnSet_ = true;
        throw;
    }
    checkOnSet_ = true;
    return restyle ? applySeriesStyle() : true;
}

bool QuiverObject::applySeriesStyle() {
    value_ptr colour = rowValue({0, 0, 0});
    std::string lineStyle = "-", markerText = "o";
    value_ptr markerValue = getPropertyValue("Marker");
    const value_ptr index = getPropertyValue("SeriesIndex");
    // A text index gives black and keeps only a line style of "none".
    if (isTextValue(index)) {
        if (equalsIgnoringCase(getStringProperty("LineStyle"), "none")) lineStyle = "none";
    } else if (isNumericValue(index)) {
        const int i = seriesIndexOf(*this);
        const value_ptr current = getPropertyValue("Color");
        const bool keep = current && !isEmptyValue(current);
        // An index below 1 keeps the stored colour and line style, if there is a colour.
        if (i < 1 && keep) {
            colour = current;
            lineStyle = getStringProperty("LineStyle");
        } else {
            std::vector<double> c{0, 0, 0};
            // Without parent axes the defaults stand: black, "-" and "o". A series marker of
            // "none" leaves the stored marker.
            if (const Axis* axes = parentAxisOf(*this)) axes->seriesStyle(i, c, lineStyle, markerText);
            colour = rowValue(c);
            if (markerText != "none") markerValue = textValue(markerText);
        }
    }
    bool ok = true;
    // Written through GraphicsBase, past the size check in setProperty; the first failure stops
    // the rest.
    if (equalsIgnoringCase(getStringProperty("ColorMode"), "auto")) ok = GraphicsBase::setProperty("Color", colour);
    if (ok && equalsIgnoringCase(getStringProperty("LineStyleMode"), "auto"))
        ok = GraphicsBase::setProperty("LineStyle", textValue(lineStyle));
    if (ok && equalsIgnoringCase(getStringProperty("MarkerMode"), "auto")) ok = GraphicsBase::setProperty("Marker", markerValue);
    return ok;
}

void QuiverObject::applyAutoColor() { applySeriesStyle(); }

DrawRecord QuiverObject::lineStyleRecord() const {
    DrawRecord r;
    r.color = getPropertyValue("Color");
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    return r;
}

LegendIcon QuiverObject::legendIcon() const {
    DrawRecord r = lineStyleRecord();
    r.style = QuiverArrowStyle::fromObject(*this);
    LegendIcon icon;
    icon.parts = {"line"};
    icon.styles = {r};
    return icon;
}

}  // namespace zelv::graph
