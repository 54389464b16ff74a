/*
 * Gives bar and area objects their property checks, their automatic colours and the records that
 * describe how they are drawn. In both classes applyProperties checks a whole map before it stores
 * the first entry, and recolours only after the last one. Drawing works from the stored
 * properties: lineStyleRecord resolves "flat" colours through the parent's colormap, and
 * legendIcon builds on that record. Series that belong together know each other by the handles in
 * seriesGroup. Bars use it to pass shared settings on, areas to find their place in the colormap.
 */
#include "objects/bar_area_objects.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

namespace {

using Rows = std::vector<std::vector<double>>;

// The names a series passes on to every member of its group.
const char* const barGroupNames[] = {"BarLayout", "BarWidth", "Horizontal", "BaseValue", "ShowBaseLine"};

// The range test relies on the type codes from ZA_INT8 to ZA_LOGICAL lying next to each other, so
// a code placed between them would count as an array too.
bool arrayClass(const value_ptr& v) {
    if (!v) return false;
    const int t = v->type();
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING;
}

// Multiplies the dimensions, so a 2 by 3 value gives 6. Null, a value without payload and a value
// without dimensions all count as 0.
long countOf(const value_ptr& v) {
    if (!v || !v->has_payload()) return 0;
    const std::vector<long> d = valueDims(*v);
    if (d.empty()) return 0;
    long n = 1;
    for (long k : d) n *= k;
    return n;
}

// Null and values outside the array classes are not "empty" here, even though countOf may return 0
// for them.
bool emptyArray(const value_ptr& v) { return arrayClass(v) && countOf(v) == 0; }

// The rows of a numeric value (columns beyond the second dimension folded in); none when empty.
Rows rowsOf(const value_ptr& v) {
    Rows rows;
    if (!v || !v->has_payload() || countOf(v) == 0) return rows;
    const std::vector<double> d = numbersOf(*v);
    const std::vector<long> dims = valueDims(*v);
    // The countOf test above ensures that dims has a first entry. Columns come from the element
    // count, so a 2 by 3 by 2 array gives 12 / 2 = 6 columns.
    const long r = dims[0], c = r > 0 ? static_cast<long>(d.size()) / r : 0;
    rows.assign(static_cast<std::size_t>(r), std::vector<double>(static_cast<std::size_t>(c)));
    // The numbers are stored column by column: with two rows, row 1 and column 2 is read from d[1
    // + 2 * 2] = d[5].
    for (long i = 0; i < r; ++i)
        for (long j = 0; j < c; ++j) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = d[static_cast<std::size_t>(i + j * r)];
    return rows;
}

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

bool textIs(const value_ptr& v, const char* word) {
    if (!isText(v)) return false;
    const auto t = textOf(*v);
    return t && equalsIgnoringCase(*t, word);
}

// The value of `name` in the map in any letter case; null when the map lacks it.
value_ptr entryOf(const NameValueMap& values, const char* name) {
    // The scan goes on after a match, so among names that differ only in case the last in order
    // wins, just as the last one stored does in applyProperties.
    value_ptr found;
    for (const std::string& n : values.order)
        if (equalsIgnoringCase(n, name)) found = values.find(n);
    return found;
}

// Tells whether the name was given at all, which entryOf cannot do when the given value is itself
// null.
bool holds(const NameValueMap& values, const char* name) {
    return std::any_of(values.order.begin(), values.order.end(), [&](const std::string& n) { return equalsIgnoringCase(n, name); });
}

// Accepts exactly one number. Null is treated as no numbers and rejected, NaN is rejected, and
// infinity passes.
void checkBaseValue(const value_ptr& value) {
    const std::vector<double> d = value ? numbersOf(*value) : std::vector<double>{};
    if (d.size() != 1 || std::isnan(d[0])) msg::arg_error("BaseValue 值应为有效数值。");
}

// NaN components are accepted by an explicit test, because NaN would fail both range comparisons.
bool rgbRow(const std::vector<double>& row) {
    return row.size() == 3 && std::all_of(row.begin(), row.end(), [](double c) { return std::isnan(c) || (c >= 0 && c <= 1); });
}

// One row of bar values; a row of three that is a valid colour counts as a colour.
bool barValueRow(const Rows& rows) { return rows.size() == 1 && !rows[0].empty() && !rgbRow(rows[0]); }

void checkRgbRow(const std::vector<double>& row) {
    if (!rgbRow(row)) msg::arg_error("RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。");
}

// The first row of a colour matrix as a row vector; other values as they are.
value_ptr firstRowOnly(const value_ptr& v) {
    if (!v || v->type() != ZA_DOUBLE) return v;
    const Rows rows = rowsOf(v);
    return rows.size() >= 2 ? makeRealVectorValue(rows.front(), 1) : v;
}

// Converting a double outside the int range is undefined in C++, so the limits are handled before
// the cast. NaN and values at or below the int minimum become -1, large values stop at the int
// maximum, and 2.9 becomes 2.
int truncatedIndex(double d) {
    if (std::isnan(d) || d <= -2147483648.0) return -1;
    if (d >= 2147483647.0) return 2147483647;
    return static_cast<int>(d);
}

// The series colour of an index from the parent's colour order; black without one.
std::vector<double> seriesColour(const GraphicsBase& object, int index) {
    std::vector<double> rgb{0, 0, 0};
    if (const auto* axis = dynamic_cast<const Axis*>(HandleRegistry::instance().find(object.parent))) {
        // seriesStyle also fills a line style and a marker, which are dropped here. Black stays in
        // place unless the call succeeds with exactly three components.
        std::vector<double> colour;
        std::string lineStyle, marker;
        if (axis->seriesStyle(index, colour, lineStyle, marker) && colour.size() == 3) rgb = colour;
    }
    return rgb;
}

// The colormap of the parent: a name, or the value itself with an empty name.
void colormapOf(const GraphicsBase* parent, std::string& name, value_ptr& matrix) {
    name.clear();
    matrix.reset();
    if (!parent) return;
    const value_ptr map = parent->getPropertyValue("Colormap");
    if (map && isTextScalar(*map)) {
        name = textOf(*map).value_or("");
    } else {
        matrix = map;
    }
}

// The destructor turns the flag back on even when the body throws. It sets true instead of the
// earlier value, so calls must not be nested: the inner one would re-enable checks for the rest of
// the outer body.
template <class F> void withChecksOff(bool& flag, F&& body) {
    struct Restore {
        bool& flag;
        ~Restore() { flag = true; }
    } restore{flag};
    flag = false;
    body();
}

}  // namespace

// ---- Bars ----

BarObject::BarObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    privateData = std::make_unique<BarPrivateData>();
}

bool BarObject::setProperty(const std::string& name, const value_ptr& value) {
    const bool stored = DrawObject::setProperty(name, value);
    for (const char* shared : barGroupNames) {
        if (!equalsIgnoringCase(name, shared)) continue;
        HandleRegistry& registry = HandleRegistry::instance();
        // Group-wide names are written under their listed spelling, whatever case the caller used.
        // The qualified GraphicsBase call skips this override, so a member that receives the value
        // does not pass it round the group again. Handles that no longer lead to a bar are
        // skipped.
        GraphicsBase::setProperty(shared, value);
        for (std::int32_t h : seriesGroup)
            if (auto* member = dynamic_cast<BarObject*>(registry.find(h)); member && member != this)
                member->GraphicsBase::setProperty(shared, value);
    }
    return stored;
}

bool BarObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

bool BarObject::applyProperties(const NameValueMap& values) {
    // The data the map leaves: a YData given together with XData is their common new length.
    const value_ptr newY = entryOf(values, "YData");
    const value_ptr newX = entryOf(values, "XData");
    const long storedY = static_cast<long>(getDoubleVectorProperty("YData").size());
    // Lengths are compared with the count that will hold after the call. With 3 stored points, a
    // map with 4 XData and 4 YData values passes, while 4 XData values alone are refused.
    const long yCount = newY ? countOf(newY) : storedY;
    for (const std::string& name : values.order) {
        const value_ptr value = values.find(name);
        if (equalsIgnoringCase(name, "YData")) {
            // New YData without XData must keep the stored length when the x values are manual,
            // since those stay as they are.
            if (!newX && equalsIgnoringCase(getStringProperty("XDataMode"), "manual") && countOf(value) != storedY)
                msg::arg_error("XData 的大小必须与 YData 的大小相同。");
        } else if (equalsIgnoringCase(name, "XData")) {
            const std::vector<double> x = value ? numbersOf(*value) : std::vector<double>{};
            if (static_cast<long>(x.size()) != yCount) msg::arg_error("XData 的大小必须与 YData 的大小相同。");
            std::unordered_set<double> seen;
            for (double d : x)
                if (!seen.insert(d).second) msg::arg_error("XData 值必须是唯一的。");
        } else if (equalsIgnoringCase(name, "CData")) {
            // The shape decides the meaning. One row of three is checked as a colour whatever the
            // number of bars, a single number passes unchecked, and another single row needs one
            // value per bar. Several rows need one valid colour per bar, and an empty value counts
            // as zero rows.
            const Rows rows = rowsOf(value);
            if (rows.size() == 1 && rows[0].size() == 3) {
                checkRgbRow(rows[0]);
            } else if (rows.size() == 1 && rows[0].size() != 1) {
                if (static_cast<long>(rows[0].size()) != yCount) msg::arg_error("数据长度必须匹配。");
            } else if (rows.size() != 1) {
                if (static_cast<long>(rows.size()) != yCount) msg::arg_error("数据长度必须匹配。");
                for (const auto& r : rows) checkRgbRow(r);
            }
        } else if (equalsIgnoringCase(name, "BaseValue")) {
            checkBaseValue(value);
        }
    }
    for (const std::string& name : values.order) setProperty(name, values.find(name));
    // Runs after the loop so that it sees the final SeriesIndex and FaceColorMode, in whatever
    // order the map gave them.
    if (holds(values, "SeriesIndex") || holds(values, "FaceColorMode")) applyAutoColor();
    return true;
}

bool BarObject::queryRangeFirst(double* low, double* high) const {
    const Rows rows = rowsOf(getPropertyValue("CData"));
    if (!barValueRow(rows)) return false;
    double lo = rows[0][0], hi = rows[0][0];
    for (double d : rows[0]) {
        if (d < lo) lo = d;
        if (d > hi) hi = d;
    }
    *low = lo;
    *high = hi;
    return true;
}

DrawRecord BarObject::lineStyleRecord() const {
    DrawRecord r;
    const GraphicsBase* parent = HandleRegistry::instance().find(this->parent);
    std::string name = "parula";
    value_ptr map;
    std::vector<double> limits{0.1};
    if (const auto* axes = dynamic_cast<const Axes*>(parent)) {
        limits = axes->effectiveCLim();
        colormapOf(axes, name, map);
    }
    const Rows cdata = rowsOf(getPropertyValue("CData"));
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    r.style.edgeAlpha = getPropertyValue("EdgeAlpha");
    r.style.faceAlpha = getPropertyValue("FaceAlpha");
    // Double values and words other than "flat" pass through unchanged, and other types give null.
    // For "flat", a row of values is mapped through the colormap and limits, while CData that
    // already holds colours is handed on as a matrix.
    const auto colour = [&](const char* property) -> value_ptr {
        const value_ptr v = getPropertyValue(property);
        if (v && v->type() == ZA_DOUBLE) return v;
        if (!isText(v)) return nullptr;
        if (!textIs(v, "flat")) return v;
        if (barValueRow(cdata)) {
            const std::shared_ptr<za_obj> mapped = resolveColorData(name, name.empty() ? map.get() : nullptr, cdata[0], limits);
            return mapped ? value_ptr(mapped) : nullptr;
        }
        return makeRowsMatrixValue(cdata);
    };
    r.style.edgeColor = colour("EdgeColor");
    r.style.faceColor = colour("FaceColor");
    return r;
}

LegendIcon BarObject::legendIcon() const {
    LegendIcon icon;
    icon.parts.push_back("rectangle");
    DrawRecord style = lineStyleRecord();
    // A "flat" bar series can carry one colour row per bar, but the icon is a single rectangle, so
    // it takes the colour of the first row.
    style.style.edgeColor = firstRowOnly(style.style.edgeColor);
    style.style.faceColor = firstRowOnly(style.style.faceColor);
    icon.styles.push_back(style);
    return icon;
}

// Leaves FaceColor alone unless the mode is exactly "auto". A NaN SeriesIndex reaches seriesColour
// as -1.
void BarObject::applyAutoColor() {
    if (getStringProperty("FaceColorMode") != "auto") return;
    const int index = truncatedIndex(getDoubleProperty("SeriesIndex"));
    GraphicsBase::setProperty("FaceColor", rowValue(seriesColour(*this, index)));
}

// ---- Areas ----

AreaObject::AreaObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    checksEnabled = true;
    applyAutoColor();
}

// Compares with what is stored at the moment of the call. XData can be given only while the stored
// one is null or empty, and filled YData must keep its element count. Only the count matters, so a
// 3 by 2 value may replace a 2 by 3 one.
void AreaObject::checkProperty(const std::string& name, const value_ptr& value) const {
    if (equalsIgnoringCase(name, "XData")) {
        const value_ptr stored = getPropertyValue("XData");
        if (stored && !emptyArray(stored)) msg::arg_error("Area 对象暂不支持 XData 属性的 set 功能。");
    } else if (equalsIgnoringCase(name, "YData")) {
        const value_ptr stored = getPropertyValue("YData");
        if (stored && !emptyArray(stored) && countOf(value) != countOf(stored))
            msg::arg_error("set 属性 YData 的值的大小必须与原有值的大小相同。");
    } else if (equalsIgnoringCase(name, "BaseValue")) {
        checkBaseValue(value);
    }
}

bool AreaObject::setProperty(const std::string& name, const value_ptr& value) {
    if (checksEnabled) checkProperty(name, value);
    return DrawObject::setProperty(name, value);
}

bool AreaObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

bool AreaObject::applyProperties(const NameValueMap& values) {
    bool recolour = false;
    withChecksOff(checksEnabled, [&] {
        // The flag silences only the check inside setProperty, so these direct calls still run.
        // Checking everything first measures each entry against the values from before the call,
        // not against ones the same map has just stored.
        for (const std::string& name : values.order) checkProperty(name, values.find(name));
        for (const std::string& name : values.order) {
            setProperty(name, values.find(name));
            recolour = recolour || equalsIgnoringCase(name, "SeriesIndex") || equalsIgnoringCase(name, "FaceColorMode");
        }
    });
    if (recolour) applyAutoColor();
    return true;
}

void AreaObject::applyAutoColor() {
    if (!equalsIgnoringCase(getStringProperty("FaceColorMode"), "auto")) return;
    const value_ptr index = getPropertyValue("SeriesIndex");
    // A text SeriesIndex has no number to look up, so the area turns black.
    if (isText(index)) {
        GraphicsBase::setProperty("FaceColor", rowValue({0, 0, 0}));
        return;
    }
    const int k = truncatedIndex(getDoubleProperty("SeriesIndex"));
    // An index below 1, which includes NaN and 0.5 after truncation, keeps an existing FaceColor.
    // The lookup goes ahead only if there is none yet.
    if (k < 1 && countOf(getPropertyValue("FaceColor")) != 0) return;
    GraphicsBase::setProperty("FaceColor", rowValue(seriesColour(*this, k)));
}

DrawRecord AreaObject::lineStyleRecord() const {
    DrawRecord r;
    value_ptr face = getPropertyValue("FaceColor");
    if (textIs(face, "flat")) {
        const auto it = std::find(seriesGroup.begin(), seriesGroup.end(), handle);
        // Uses the one-based position in the group as the value to map: the second of three areas
        // maps 2 within limits 1 to 3, the middle of the range. An area missing from its group
        // gets 0.
        const double p = it == seriesGroup.end() ? 0 : static_cast<double>(it - seriesGroup.begin() + 1);
        // A lone area uses 2 as the upper limit, because limits of 1 and 1 would leave a range of
        // zero width.
        const double n = seriesGroup.size() == 1 ? 2 : static_cast<double>(seriesGroup.size());
        std::string name;
        value_ptr map;
        colormapOf(HandleRegistry::instance().find(parent), name, map);
        const std::vector<double> value{p}, limits{1, n};
        // The mapped colour is taken only if it has exactly three elements; otherwise the face
        // stays "flat".
        if (const std::shared_ptr<za_obj> mapped = resolveColorData(name, name.empty() ? map.get() : nullptr, value, limits))
            if (countOf(mapped) == 3) face = mapped;
    }
    r.style.faceColor = face;
    r.style.faceAlpha = getPropertyValue("FaceAlpha");
    r.style.edgeColor = getPropertyValue("EdgeColor");
    r.style.edgeAlpha = getPropertyValue("EdgeAlpha");
    // Edge colour, opacity and width go both into the style and into the record's own fields, so a
    // change to one set must be made in the other.
    r.color = getPropertyValue("EdgeColor");
    r.extraValue = getPropertyValue("EdgeAlpha");
    r.style.edgeWidth = getDoubleProperty("LineWidth");
    r.lineWidth = getDoubleProperty("LineWidth");
    r.lineStyle = getStringProperty("LineStyle");
    return r;
}

// Needs no reduction to a first row as bars do, because a "flat" face has already been resolved to
// one colour for the whole area.
LegendIcon AreaObject::legendIcon() const {
    LegendIcon icon;
    icon.parts.push_back("rectangle");
    icon.styles.push_back(lineStyleRecord());
    return icon;
}

}  // namespace zelv::graph
