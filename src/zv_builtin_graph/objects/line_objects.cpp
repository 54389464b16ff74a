/*
 * Checks, stores and styles the properties of lines, stairs, stems, error bars and constant lines,
 * and turns them back into draw and legend records. For the data series, a single set compares the
 * new coordinate with the stored data, while a property map is checked as a whole, stored with the
 * per-entry check off and restyled at the end if it named a series property. Constant lines have
 * no coordinate check and derive their axis range from Value instead. Series styling takes colour,
 * line style and marker from the parent axes, writes them past the overrides here, and leaves
 * alone what is not in "auto" mode.
 */
#include "objects/line_objects.hpp"

#include <cmath>
#include <limits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

namespace {

// The array payload of a numeric, char, logical or string value; null for anything else.
const matrix_base* arrayOf(const za_obj& v) {
    if (!v.has_payload()) return nullptr;
    switch (v.type()) {
#define ZV_ARRAY_CASE(T, CODE) \
    case CODE:                 \
        return &v.payload<matrix<T>>();
        // Expands to one case per dense element type, because payload must be asked for with
        // exactly the matrix type that the type code names.
        ZV_DENSE_ELEMENT_TYPES(ZV_ARRAY_CASE)
#undef ZV_ARRAY_CASE
        case ZA_STRING:
            return &v.payload<matrix<std::string>>();
        default:
            return nullptr;
    }
}

// Product of the dimensions, so 2x3 gives 6. A null value and a value without an array also give
// 0; use isEmptyArray where that must be told apart from an empty array.
long elementCount(const value_ptr& v) {
    const matrix_base* m = v ? arrayOf(*v) : nullptr;
    if (!m) return 0;
    long n = 1;
    for (long d : m->dim_vec()) n *= d;
    return n;
}

bool isEmptyArray(const value_ptr& v) { return v && arrayOf(*v) && elementCount(v) == 0; }

// A range test on the type codes: it holds as long as the numeric codes lie together between these
// two.
bool isNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

// A 1x1 scalar counts as a vector, while 1x0 and 0x1 do not, so a rule with vectorsOnly also
// refuses empty data.
bool isVector(const value_ptr& v) {
    const matrix_base* m = v && isNumeric(v) ? arrayOf(*v) : nullptr;
    if (!m || m->ndims() != 2) return false;
    return (m->rows() == 1 && m->cols() >= 1) || (m->cols() == 1 && m->rows() >= 1);
}

bool isText(const value_ptr& v) { return v && textOf(*v).has_value(); }

bool modeIsAuto(const GraphicsBase& o, const char* mode) { return equalsIgnoringCase(o.getStringProperty(mode), "auto"); }

// SeriesIndex truncated toward zero; text, NaN and values beyond int read as far below 1.
int seriesNumber(const GraphicsBase& o) {
    const double d = o.getDoubleProperty("SeriesIndex");
    // Written as a negation so that NaN, which fails each comparison, lands here too; casting NaN
    // or an out-of-range double to int is undefined. Values at the upper limit clamp to the
    // largest int, and those between truncate: 1.9 gives 1, -0.5 gives 0.
    if (!(d > -2147483648.0)) return std::numeric_limits<int>::min();
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

// Null when the parent is not an axes, so callers test the result and fall back to their own
// default colour.
const Axis* parentAxis(const GraphicsBase& o) {
    return dynamic_cast<const Axis*>(HandleRegistry::instance().find(o.parent));
}

// An "auto" marker colour (any case) becomes `fallback`.
value_ptr resolveAuto(const value_ptr& v, const value_ptr& fallback) {
    if (v) {
        const auto t = textOf(*v);
        if (t && equalsIgnoringCase(*t, "auto")) return fallback;
    }
    return v;
}

// Stores the series style through the plain store, as far as the modes are "auto".
bool storeSeriesStyle(DrawObject& o, const value_ptr& colour, const value_ptr& lineStyle, const value_ptr& marker) {
    // The qualified calls skip the virtual overrides, so styling triggers neither the coordinate
    // check nor a class's own reaction to a set. The first store that returns false stops the
    // later ones and becomes the result; a property not in "auto" mode is passed over and counts
    // as success.
    bool r = true;
    if (modeIsAuto(o, "ColorMode")) r = o.GraphicsBase::setProperty("Color", colour);
    if (r && modeIsAuto(o, "LineStyleMode")) r = o.GraphicsBase::setProperty("LineStyle", lineStyle);
    if (r && modeIsAuto(o, "MarkerMode")) r = o.GraphicsBase::setProperty("Marker", marker);
    return r;
}

// Color from the axes' series order; black when they give none.
void storeSeriesColour(DrawObject& o, bool withLineStyle) {
    std::vector<double> colour{0, 0, 0};
    if (const Axis* axes = parentAxis(o)) {
        const int n = seriesNumber(o);
        if (withLineStyle) {
            // seriesStyle fills a line style and a marker as well; both are dropped because only
            // Color is stored here.
            std::string ls = "-", mk = "o";
            axes->seriesStyle(n, colour, ls, mk);
        } else {
            axes->colorOrderEntry(n, colour);
        }
    }
    o.GraphicsBase::setProperty("Color", rowValue(colour));
}

std::vector<std::pair<std::string, value_ptr>> entriesOf(const NameValueMap& values) {
    std::vector<std::pair<std::string, value_ptr>> out;
    for (const std::string& name : values.order) out.emplace_back(name, values.entries.at(name));
    return out;
}

// Applies a property map entry by entry with the per-entry check off; restyles after a series
// name. The map was checked as a whole before.
template <class Object, class Restyle>
bool applyChecked(Object& o, bool& checkOnSet, const NameValueMap& values, const CoordinateRule& rule, Restyle restyle) {
    // The whole map is judged before the first store. Taking XData and YData from 3 to 5 points
    // together passes here, while the per-entry check would compare the new XData of 5 with the
    // stored 3 and refuse it.
    checkCoordinates(o, rule, entriesOf(values));
    bool restyleAfter = false;
    checkOnSet = false;
    try {
        for (const std::string& name : values.order) {
            o.setProperty(name, values.entries.at(name));
            restyleAfter = restyleAfter || isSeriesStyleName(name);
        }
    } catch (...) {
        // The flag has to come back on this way out as well, or later single sets would go
        // unchecked. Entries stored before the exception stay stored.
        checkOnSet = true;
        throw;
    }
    checkOnSet = true;
    return restyleAfter ? restyle() : true;
}

DrawRecord lineRecordOf(const DrawObject& o) {
    DrawRecord r;
    r.lineWidth = o.getDoubleProperty("LineWidth");
    r.lineStyle = o.getStringProperty("LineStyle");
    r.color = o.getPropertyValue("Color");
    r.style.markerSize = o.getPropertyValue("MarkerSize");
    // The marker outline shares the line's width. Edge and face colours stay unset because "auto"
    // resolves differently per caller: seriesLineRecord takes the face from the axes, stems take
    // it from their own colour.
    r.style.edgeWidth = r.lineWidth;
    r.style.marker = o.getStringProperty("Marker");
    return r;
}

LegendIcon lineIcon(const DrawRecord& record) {
    LegendIcon icon;
    icon.parts = {"line"};
    icon.styles = {record};
    return icon;
}

}  // namespace

std::vector<long> valueDims(const za_obj& value) {
    const matrix_base* m = arrayOf(value);
    return m ? m->dim_vec() : std::vector<long>{};
}

// XData has to stay first in the names: with zFollowsX set, checkCoordinates compares ZData with
// slot 0. The %s of each message receives the entry's name as the caller spelled it.
const CoordinateRule lineCoordinates{{"XData", "YData", "ZData"}, "set 属性 %s 的值的 size 必须与原有值的 size 相同。", false, true};
const CoordinateRule stairCoordinates{{"XData", "YData"}, "set 属性 %s 的值的大小必须与原有值的大小相同。"};
const CoordinateRule errorBarCoordinates{
    {"XData", "YData", "YNegativeDelta", "XNegativeDelta", "YPositiveDelta", "XPositiveDelta"},
    "set 属性 %s 的值的大小必须与原有值的大小相同。"};
const CoordinateRule stemCoordinates{{"XData", "YData", "ZData"}, "set 属性 %s 的值的大小必须与原有值的大小相同。", true};

DrawRecord seriesLineRecord(const DrawObject& o) {
    DrawRecord r = lineRecordOf(o);
    r.style.edgeColor = resolveAuto(o.getPropertyValue("MarkerEdgeColor"), r.color);
    const Axis* axes = parentAxis(o);
    // An "auto" face takes the Color of the axes, not of the line; without a parent axes it
    // becomes null.
    r.style.faceColor = resolveAuto(o.getPropertyValue("MarkerFaceColor"), axes ? axes->getPropertyValue("Color") : nullptr);
    return r;
}

// Refreshes the colour alone, where applyLineSeriesStyle may also rewrite LineStyle and Marker.
void applySeriesLineColour(DrawObject& o) {
    if (modeIsAuto(o, "ColorMode")) storeSeriesColour(o, true);
}

// Restyling waits until the last entry is in, so that it sees the final modes: SeriesIndex 3
// followed by ColorMode "manual" leaves Color alone, whatever the order of the two. Unlike
// applyChecked, this does no check of the map beforehand.
bool applyEntriesThenRestyle(DrawObject& o, const NameValueMap& values) {
    bool restyle = false;
    for (const std::string& name : values.order) {
        o.setProperty(name, values.entries.at(name));
        restyle = restyle || isSeriesStyleName(name);
    }
    return restyle ? applyLineSeriesStyle(o) : true;
}

// A change to one of these can alter which style the series gets, so a map holding one is followed
// by a restyle. Color itself is not among them.
bool isSeriesStyleName(const std::string& name) {
    for (const char* n : {"SeriesIndex", "ColorMode", "LineStyleMode", "MarkerMode"})
        if (equalsIgnoringCase(name, n)) return true;
    return false;
}

// Works in two ways. If the entries name one coordinate, its element count must match the value it
// replaces. If they name several, each must match the other coordinates as they will stand
// afterwards, so all of them can change length together. Names outside the rule are ignored, and
// nothing is stored here.
void checkCoordinates(const GraphicsBase& object, const CoordinateRule& rule,
                      const std::vector<std::pair<std::string, value_ptr>>& entries) {
    // The rule's name of each entry, and the value each coordinate has once the entries are in.
    std::vector<int> slot;
    std::vector<value_ptr> after;
    for (const std::string& n : rule.names) after.push_back(object.getPropertyValue(n));
    std::vector<bool> given(rule.names.size(), false);
    for (const auto& [name, value] : entries) {
        int k = -1;
        for (std::size_t i = 0; i < rule.names.size(); ++i)
            if (equalsIgnoringCase(name, rule.names[i])) k = static_cast<int>(i);
        // Runs parallel to entries; -1 marks an entry that is no coordinate of this rule.
        slot.push_back(k);
        if (k < 0) continue;
        // If a name comes twice the later value wins, as it will when the entries are stored in
        // order. The name still counts once in givenCount, and the loop below checks the value of
        // both entries.
        after[static_cast<std::size_t>(k)] = value;
        given[static_cast<std::size_t>(k)] = true;
    }
    int givenCount = 0;
    for (bool g : given) givenCount += g ? 1 : 0;

    for (std::size_t e = 0; e < entries.size(); ++e) {
        const int k = slot[e];
        if (k < 0) continue;
        const std::string& name = entries[e].first;
        const value_ptr& value = entries[e].second;
        if (rule.vectorsOnly && !isVector(value)) msg::arg_error("%s 数据必须为向量。", name.c_str());
        // Only the number of elements is compared, not the shape: 1x6 agrees with 2x3.
        const long n = elementCount(value);
        // With 3 elements stored, a lone new value of 5 is refused; if the old value is missing or
        // empty, this branch accepts any count, which lets the coordinates of a new object be
        // filled one after the other.
        if (givenCount <= 1) {
            const value_ptr old = object.getPropertyValue(rule.names[static_cast<std::size_t>(k)]);
            if (old && !isEmptyArray(old) && elementCount(old) != n) msg::arg_error(rule.sizeMessage, name.c_str());
        } else {
            for (std::size_t i = 0; i < rule.names.size(); ++i) {
                if (static_cast<int>(i) == k || !after[i] || isEmptyArray(after[i])) continue;
                // This pair is left to the ZData check below, which has its own message and also
                // applies when XData is empty.
                if (rule.zFollowsX && rule.names[i] == "XData" && rule.names[static_cast<std::size_t>(k)] == "ZData") continue;
                if (elementCount(after[i]) != n) msg::arg_error(rule.sizeMessage, name.c_str());
            }
        }
        if (rule.zFollowsX && rule.names[static_cast<std::size_t>(k)] == "ZData") {
            // The XData as it will stand after the whole set, not the stored one. Empty XData is
            // not excused: ZData of 5 elements against it fails, since 0 is not 5.
            const value_ptr& x = after[0];
            if (elementCount(x) != n) msg::arg_error("set 属性 ZData 值的 size 必须与 XData 值的 size 相同。");
        }
    }
}

namespace {
// The usual line styles and markers as shared values (never changed in place), so that a series
// of many lines holds no copy of them per line.
value_ptr styleText(const std::string& text) {
    static const value_ptr solid = textValue("-"), none = textValue("none"), circle = textValue("o");
    if (text == "-") return solid;
    if (text == "none") return none;
    if (text == "o") return circle;
    return textValue(text);
}

// The colours of a series order repeat from line to line: the last few made are handed out again.
value_ptr seriesColour(const std::vector<double>& c) {
    struct Kept {
        double rgb[3];
        value_ptr value;
    };
    // One cache per thread, so no lock is needed.
    thread_local Kept kept[8];
    thread_local unsigned next = 0;
    if (c.size() != 3) return rowValue(c);
    for (const Kept& k : kept)
        if (k.value && k.rgb[0] == c[0] && k.rgb[1] == c[1] && k.rgb[2] == c[2]) return k.value;
    // Overwrites the slots in turn, oldest first. A cycle of up to 8 distinct colours is served
    // from the cache from its second round on; with 9, each colour is overwritten just before it
    // comes round again.
    Kept& k = kept[next++ % 8];
    k = {{c[0], c[1], c[2]}, rowValue(c)};
    return k.value;
}
}  // namespace

// SeriesIndex picks the source of the style. Text gives a black solid line without marker; a
// number takes the style the axes hold for it; a number below 1 keeps the object's current look,
// provided it has a colour. What was picked is then stored only where the modes are "auto".
bool applyLineSeriesStyle(DrawObject& object) {
    value_ptr colour = rowValue({0, 0, 0});
    std::string lineStyle = "-", marker = "o";
    const value_ptr index = object.getPropertyValue("SeriesIndex");
    if (isText(index)) {
        marker = "none";
        // A line that was switched off stays off when it leaves the series order.
        if (equalsIgnoringCase(object.getStringProperty("LineStyle"), "none")) lineStyle = "none";
    } else if (isNumeric(index)) {
        const int n = seriesNumber(object);
        const value_ptr current = object.getPropertyValue("Color");
        if (n < 1 && current && arrayOf(*current) && elementCount(current) > 0) {
            colour = current;
            lineStyle = object.getStringProperty("LineStyle");
            marker = object.getStringProperty("Marker");
        } else {
            std::vector<double> c{0, 0, 0};
            // Without a parent axes the defaults stand: black, solid, "o".
            if (const Axis* axes = parentAxis(object)) axes->seriesStyle(n, c, lineStyle, marker);
            colour = seriesColour(c);
        }
    }
    return storeSeriesStyle(object, colour, styleText(lineStyle), styleText(marker));
}

// ---- Line ----

LineObject::LineObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    // Has to follow the base constructor, since styling reads the parent handle, SeriesIndex and
    // the modes.
    applyLineSeriesStyle(*this);
}

namespace {

void checkMarkerIndices(const std::string& name, const value_ptr& value) {
    if (!value || !equalsIgnoringCase(name, "MarkerIndices")) return;
    // The negated test refuses NaN together with zero and negative numbers; an empty vector
    // passes.
    for (double d : numbersOf(*value))
        if (!(d > 0)) msg::arg_error("MarkerIndices 属性必须为正整数向量。");
}

}  // namespace

bool LineObject::setProperty(const std::string& name, const value_ptr& value) {
    // Off only while applyChecked stores a map that has already been checked as a whole.
    if (checkOnSet_) {
        checkCoordinates(*this, lineCoordinates, {{name, value}});
        checkMarkerIndices(name, value);
    }
    return DrawObject::setProperty(name, value);
}

bool LineObject::applyProperties(const NameValueMap& values) {
    // Done up front because setProperty skips this check, along with the coordinate check, while
    // the map is being stored.
    for (const std::string& name : values.order) checkMarkerIndices(name, values.entries.at(name));
    const bool r = applyChecked(*this, checkOnSet_, values, lineCoordinates, [this] { return applyLineSeriesStyle(*this); });
    // Reached only when the map went in without an exception, and then set whichever names it
    // held.
    warnInvalidMarkerIndices = true;
    return r;
}

DrawRecord LineObject::lineStyleRecord() const { return seriesLineRecord(*this); }

LegendIcon LineObject::legendIcon() const { return lineIcon(lineStyleRecord()); }

void LineObject::applyAutoColor() { applySeriesLineColour(*this); }

// ---- Stairs ----

StairObject::StairObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    applyLineSeriesStyle(*this);
}

bool StairObject::setProperty(const std::string& name, const value_ptr& value) {
    if (checkOnSet_) checkCoordinates(*this, stairCoordinates, {{name, value}});
    return DrawObject::setProperty(name, value);
}

bool StairObject::applyProperties(const NameValueMap& values) {
    return applyChecked(*this, checkOnSet_, values, stairCoordinates, [this] { return applyLineSeriesStyle(*this); });
}

// Describes the steps alone. The marker is forced to "none" here because its style is handed out
// separately by markerStyle; legendIcon joins the two again.
DrawRecord StairObject::lineStyleRecord() const {
    DrawRecord r;
    r.color = getPropertyValue("Color");
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    r.style.marker = "none";
    return r;
}

StyleRecord StairObject::markerStyle() const {
    StyleRecord s;
    const value_ptr colour = getPropertyValue("Color");
    s.marker = getStringProperty("Marker");
    s.markerSize = getPropertyValue("MarkerSize");
    // Both marker colours fall back to the line colour, so an "auto" face is filled, unlike in
    // seriesLineRecord, where it takes the axes' Color.
    s.edgeColor = resolveAuto(getPropertyValue("MarkerEdgeColor"), colour);
    s.faceColor = resolveAuto(getPropertyValue("MarkerFaceColor"), colour);
    return s;
}

LegendIcon StairObject::legendIcon() const {
    DrawRecord r = lineStyleRecord();
    r.style = markerStyle();
    return lineIcon(r);
}

void StairObject::applyAutoColor() {
    if (getStringProperty("ColorMode") == "auto") storeSeriesColour(*this, false);
}

// ---- Stems ----

StemObject::StemObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    applySeriesStyle();
}

bool StemObject::setProperty(const std::string& name, const value_ptr& value) {
    if (checkOnSet_) checkCoordinates(*this, stemCoordinates, {{name, value}});
    return DrawObject::setProperty(name, value);
}

bool StemObject::applyProperties(const NameValueMap& values) {
    return applyChecked(*this, checkOnSet_, values, stemCoordinates, [this] { return applySeriesStyle(); });
}

// Follows applyLineSeriesStyle with one difference: it starts from the current marker instead of
// "o", so a text index or a number below 1 leaves the marker as it is.
bool StemObject::applySeriesStyle() {
    value_ptr colour = rowValue({0, 0, 0});
    std::string lineStyle = "-";
    value_ptr marker = getPropertyValue("Marker");
    const value_ptr index = getPropertyValue("SeriesIndex");
    if (isText(index)) {
        if (equalsIgnoringCase(getStringProperty("LineStyle"), "none")) lineStyle = "none";
    } else if (isNumeric(index)) {
        const int n = seriesNumber(*this);
        const value_ptr current = getPropertyValue("Color");
        if (n < 1 && current && !isEmptyArray(current)) {
            colour = current;
            lineStyle = getStringProperty("LineStyle");
        } else {
            std::vector<double> c{0, 0, 0};
            std::string mk = "o";
            if (const Axis* axes = parentAxis(*this)) axes->seriesStyle(n, c, lineStyle, mk);
            colour = rowValue(c);
            // A series style without marker does not remove the stem's own one. Without a parent
            // axes mk is still "o", and that is applied.
            if (mk != "none") marker = textValue(mk);
        }
    }
    return storeSeriesStyle(*this, colour, textValue(lineStyle), marker);
}

DrawRecord StemObject::lineStyleRecord() const {
    DrawRecord r = lineRecordOf(*this);
    r.style.edgeColor = resolveAuto(getPropertyValue("MarkerEdgeColor"), r.color);
    r.style.faceColor = resolveAuto(getPropertyValue("MarkerFaceColor"), r.color);
    return r;
}

LegendIcon StemObject::legendIcon() const { return lineIcon(lineStyleRecord()); }

void StemObject::applyAutoColor() {
    if (getStringProperty("ColorMode") == "auto") storeSeriesColour(*this, false);
}

// ---- Error bars ----

ErrorBarObject::ErrorBarObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    applyLineSeriesStyle(*this);
}

bool ErrorBarObject::setProperty(const std::string& name, const value_ptr& value) {
    if (checkOnSet_) checkCoordinates(*this, errorBarCoordinates, {{name, value}});
    return DrawObject::setProperty(name, value);
}

bool ErrorBarObject::applyProperties(const NameValueMap& values) {
    return applyChecked(*this, checkOnSet_, values, errorBarCoordinates, [this] { return applyLineSeriesStyle(*this); });
}

DrawRecord ErrorBarObject::lineStyleRecord() const { return seriesLineRecord(*this); }

LegendIcon ErrorBarObject::legendIcon() const {
    LegendIcon icon = lineIcon(lineStyleRecord());
    // One side is enough for a direction to count; a missing or empty delta has 0 elements.
    const auto given = [this](const char* name) { return elementCount(getPropertyValue(name)) > 0; };
    const bool y = given("YNegativeDelta") || given("YPositiveDelta");
    const bool x = given("XNegativeDelta") || given("XPositiveDelta");
    // Only vertical deltas give "v", both directions "all"; only horizontal ones, or none at all,
    // give "h".
    icon.variant = y && !x ? "v" : x && y ? "all" : "h";
    return icon;
}

void ErrorBarObject::applyAutoColor() {
    if (getStringProperty("ColorMode") != "auto") return;
    // Below 1 there is no series: the colour of SeriesIndex "none".
    std::vector<double> colour{0, 0, 0};
    const int n = seriesNumber(*this);
    if (n >= 1)
        if (const Axis* axes = parentAxis(*this)) axes->colorOrderEntry(n, colour);
    GraphicsBase::setProperty("Color", rowValue(colour));
}

// CapSize is in points, 72 to the inch: 6 points at 96 pixels per inch are 6 * 96 / 72 = 8 pixels.
// The result is rounded to whole pixels.
double ErrorBarObject::capSizePixels() const {
    const Root& root = HandleRegistry::instance().root(uiSide != 0);
    double ppi = 96;
    if (root.hasProperty("ScreenPixelsPerInch")) {
        // A zero, negative or non-finite resolution is ignored and 96 stays in force.
        const double d = root.getDoubleProperty("ScreenPixelsPerInch");
        if (std::isfinite(d) && d > 0) ppi = d;
    }
    return std::round(getDoubleProperty("CapSize") * ppi / 72.0);
}

DrawRecord ErrorBarObject::barStyle() const {
    DrawRecord r;
    r.color = getPropertyValue("Color");
    r.lineWidth = getDoubleProperty("LineWidth");
    return r;
}

// ---- Constant lines ----

ConstantLineObject::ConstantLineObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    // The range comes from Value in setProperty, not from coordinate data.
    rangeFromData = false;
    const double inf = std::numeric_limits<double>::infinity();
    // No bound on either side of zero yet: first holds the positive one, second the negative one.
    for (auto& p : signedLimits) p = {inf, -inf};
}

bool ConstantLineObject::setProperty(const std::string& name, const value_ptr& value) {
    if (equalsIgnoringCase(name, "Value")) {
        // Read at the moment Value is set, so InterceptAxis must be in place before Value for the
        // range to land on the right axis.
        const int a = equalsIgnoringCase(getStringProperty("InterceptAxis"), "x") ? 0 : 1;
        const std::vector<double> given = value ? numbersOf(*value) : std::vector<double>{};
        const double v = given.empty() ? std::numeric_limits<double>::quiet_NaN() : given[0];
        // Fetched before the base call at the end replaces it, because a new value that is not
        // finite falls back on the old one.
        const value_ptr stored = getPropertyValue("Value");
        const std::vector<double> old = stored ? numbersOf(*stored) : std::vector<double>{};
        double lo, hi;
        bool bounds = true;
        // The range reaches one unit to each side: Value 5 gives 4 to 6. If Value then becomes
        // infinite or NaN, the branch below keeps 4 to 6 from the stored 5.
        if (std::isfinite(v) || old.empty()) {
            lo = v - 1;
            hi = v + 1;
        } else if (std::isfinite(old[0])) {
            lo = old[0] - 1;
            hi = old[0] + 1;
        } else {
            // Neither the new nor the old value is finite, so the axis gets 0 to 1, and the
            // sorting by sign below is skipped.
            lo = 0;
            hi = 1;
            signedLimits[a].first = 1;
            bounds = false;
        }
        ranges[a] = {lo, hi};
        if (bounds) {
            // Files the range under the sign it covers, never using 0 as a bound. Value -5 gives
            // -6 to -4 and negative -4; -1 ends at 0, so negative is -2; 0.5 spans zero and sets
            // positive 1.5 and negative -0.5; 5 sets positive 4; 1 starts at 0, so positive is 2.
            auto& [positive, negative] = signedLimits[a];
            if (hi < 0) {
                negative = hi;
            } else if (hi == 0) {
                negative = lo;
            } else if (lo < 0) {
                positive = hi;
                negative = lo;
            } else if (lo > 0) {
                positive = lo;
            } else {
                positive = hi;
            }
        }
    }
    return DrawObject::setProperty(name, value);
}

// Stores entry by entry without a map check, then restyles once at the end, so the order of the
// series names among the entries does not matter.
bool ConstantLineObject::applyProperties(const NameValueMap& values) {
    bool restyle = false;
    for (const std::string& name : values.order) {
        setProperty(name, values.entries.at(name));
        for (const char* n : {"SeriesIndex", "CDataMode", "ColorMode", "LineStyleMode"})
            restyle = restyle || equalsIgnoringCase(name, n);
    }
    if (restyle) applyAutoColor();
    return true;
}

DrawRecord ConstantLineObject::lineStyleRecord() const {
    DrawRecord r;
    r.color = getPropertyValue("Color");
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    return r;
}

LegendIcon ConstantLineObject::legendIcon() const { return lineIcon(lineStyleRecord()); }

// Starts from dark grey rather than black, and a text index keeps it. The axes are asked from 0
// upwards, and the marker they return is dropped, since these lines have none. Unlike the same
// method of the other classes, this one also sets LineStyle, each property under its own mode.
void ConstantLineObject::applyAutoColor() {
    std::vector<double> c{0.15, 0.15, 0.15};
    value_ptr colour;
    std::string lineStyle = "-";
    const value_ptr index = getPropertyValue("SeriesIndex");
    if (isText(index)) {
        if (equalsIgnoringCase(getStringProperty("LineStyle"), "none")) lineStyle = "none";
    } else if (isNumeric(index)) {
        const int n = seriesNumber(*this);
        const value_ptr current = getPropertyValue("Color");
        if (n < 1 && current && !isEmptyArray(current)) {
            colour = current;
            lineStyle = getStringProperty("LineStyle");
        } else if (n >= 0) {
            std::string marker = "none";
            if (const Axis* axes = parentAxis(*this)) axes->seriesStyle(n, c, lineStyle, marker);
        }
        // A negative index with no colour keeps the colour and style of SeriesIndex "none".
    }
    // Still null unless the object's own colour was kept above; then the default or the axes'
    // colour in c applies.
    if (!colour) colour = rowValue(c);
    if (modeIsAuto(*this, "ColorMode")) GraphicsBase::setProperty("Color", colour);
    if (modeIsAuto(*this, "LineStyleMode")) GraphicsBase::setProperty("LineStyle", textValue(lineStyle));
}

}  // namespace zelv::graph
