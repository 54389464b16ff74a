/*
 * Checks, stores and draws the properties of a rectangle in an axes. Each value passes the table
 * of tests in checkValue before it reaches DrawObject, so a refused one never touches the stored
 * state. A stored Position then widens the ranges, and a stored SeriesIndex or EdgeColorMode
 * recomputes EdgeColor from the parent axis. lineStyleRecord later reads the properties back for
 * drawing.
 */
#include "objects/rectangle_object.hpp"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {

// Compares without regard to case and checks the length on the way: "position" matches "Position",
// while "Positions" leaves the loop at n = 8 and fails against its size of 9.
bool sameName(const std::string& a, const char* b) {
    std::size_t n = 0;
    for (; b[n]; ++n)
        if (n >= a.size() || std::tolower(static_cast<unsigned char>(a[n])) != std::tolower(static_cast<unsigned char>(b[n])))
            return false;
    return n == a.size();
}

// A range test on type codes, so it depends on their order in the enumeration; null is not
// numeric.
bool numericCode(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

std::vector<double> numbers(const value_ptr& v) { return v ? numbersOf(*v) : std::vector<double>{}; }

bool positionHasFour(const value_ptr& v) { return numbers(v).size() == 4; }

// Indexes p[2] and p[3] unchecked, so positionHasFour must have passed first. The negated
// comparisons let NaN through to allFinite, which reports it with its own message.
bool positionNotNegative(const value_ptr& v) {
    const std::vector<double> p = numbers(v);
    return !(p[2] < 0) && !(p[3] < 0);
}

bool allFinite(const value_ptr& v) {
    for (double d : numbers(v))
        if (!std::isfinite(d)) return false;
    return true;
}

// Lets 1x1 and 1x2 through; a 2x1 column, a value with more than two dimensions and null fail.
bool curvatureShape(const value_ptr& v) {
    const std::vector<long> dims = v ? valueDims(*v) : std::vector<long>{};
    if (dims.size() != 2) return false;
    return dims[0] == 1 && dims[1] >= 1 && dims[1] <= 2;
}

// Non-numeric values such as colour names pass untested.
bool colourHasNoNaN(const value_ptr& v) {
    if (!numericCode(v)) return true;
    for (double d : numbers(v))
        if (std::isnan(d)) return false;
    return true;
}

// Looks at the first element only; NaN fails because it does not compare greater than 0.
bool positiveFinite(const value_ptr& v) {
    const std::vector<double> d = numbers(v);
    return !d.empty() && d[0] > 0 && std::isfinite(d[0]);
}

bool seriesIndexValid(const value_ptr& v) { return !numericCode(v) || positiveFinite(v); }

struct ValueTest {
    const char* name;
    bool (*test)(const value_ptr&);
    const char* message;
};

// Rows are tried from top to bottom and the first failure throws, so the order of the Position
// rows matters: the element count guards the indexing in the next row.
const ValueTest valueTests[] = {
    {"Position", positionHasFour, "值必须为包含 4 个元素的向量。"},
    {"Position", positionNotNegative, "矩形的宽度和高度不能小于 0。"},
    {"Position", allFinite, "值必须为有限数值"},
    {"Curvature", curvatureShape, "Curvature 必须是 [0 1] 范围内的双精度类型标量或 1x2 向量。"},
    {"FaceColor", colourHasNoNaN, "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。"},
    {"EdgeColor", colourHasNoNaN, "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。"},
    {"LineWidth", positiveFinite, "LineWidth 值应为大于 0 的有限数值。"},
    {"SeriesIndex", seriesIndexValid, "当指定 SeriesIndex 为数值时应为大于 0 的整数。"},
};

}  // namespace

RectangleObject::RectangleObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    // The ranges come from Position in setProperty instead.
    rangeFromData = false;
    applyAutoColor();
}

void RectangleObject::checkValue(const std::string& name, const value_ptr& value) {
    for (const ValueTest& t : valueTests)
        if (sameName(name, t.name) && !t.test(value)) msg::arg_error(t.message);
}

bool RectangleObject::setProperty(const std::string& name, const value_ptr& value) {
    checkValue(name, value);
    if (sameName(name, "SeriesIndex") || sameName(name, "EdgeColorMode")) {
        // The store comes first because applyAutoColor reads both properties back.
        DrawObject::setProperty(name, value);
        applyAutoColor();
        return true;
    }
    if (!sameName(name, "Position")) return DrawObject::setProperty(name, value);
    // The ranges take only a position that was stored.
    if (!DrawObject::setProperty(name, value)) return false;
    const std::vector<double> p = numbers(value);
    // Position is x, y, width, height: {1, 2, 3, 4} widens x to include 1..4 and y to include
    // 2..6. The ranges only grow, so moving a rectangle keeps the area it left.
    ranges[0] = {std::min(ranges[0].first, p[0]), std::max(ranges[0].second, p[0] + p[2])};
    ranges[1] = {std::min(ranges[1].first, p[1]), std::max(ranges[1].second, p[1] + p[3])};
    return true;
}

void RectangleObject::applyAutoColor() {
    const value_ptr index = getPropertyValue("SeriesIndex");
    if (!index || textOf(*index).has_value()) return;
    if (!sameName(getStringProperty("EdgeColorMode"), "auto")) return;
    const std::vector<double> d = numbers(index);
    if (d.empty()) return;
    const double n = d[0];
    // Clamped before the cast, since converting a double outside the int range is undefined. 2.7
    // becomes 2, and NaN fails both comparisons and ends at -2147483647.
    const int series = n >= 2147483647.0 ? 2147483647 : (n > -2147483648.0 ? static_cast<int>(n) : -2147483647);
    std::vector<double> rgb{0, 0, 0};
    // Black remains when the parent is not an Axis or seriesStyle yields no three-part colour.
    if (const auto* axis = dynamic_cast<const Axis*>(HandleRegistry::instance().find(parent))) {
        std::vector<double> colour;
        std::string lineStyle, marker;
        if (axis->seriesStyle(series, colour, lineStyle, marker) && colour.size() == 3) rgb = colour;
    }
    // Written through GraphicsBase to bypass this class's own setProperty.
    GraphicsBase::setProperty("EdgeColor", rowValue(rgb));
}

DrawRecord RectangleObject::lineStyleRecord() const {
    DrawRecord r;
    r.color = rowValue({0, 0, 0});
    r.extraValue = rowValue({1});
    r.style = StyleRecord{};
    r.style.faceColor = getPropertyValue("FaceColor");
    r.style.faceAlpha = getPropertyValue("FaceAlpha");
    r.style.edgeColor = getPropertyValue("EdgeColor");
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    return r;
}

}  // namespace zelv::graph
