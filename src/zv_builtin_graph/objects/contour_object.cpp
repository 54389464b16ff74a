/*
 * Checks and completes property changes on a contour plot and derives its height range and legend
 * entry. ZData is the reference for the rest: levels are checked against its range, XData and
 * YData against its size, and a new ZData can rebuild both grids. Accepted values go on to
 * DrawObject::setProperty, which also turns the matching mode property to manual. Values the class
 * sets by itself go straight to GraphicsBase::setProperty, which leaves the data modes as they
 * are.
 */
#include "objects/contour_object.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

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

namespace zelv::graph {

namespace {

struct Size2 {
    long rows = 0, cols = 0;
    bool empty() const { return rows * cols == 0; }
};

// Folds the dimensions after the first into the columns, so 2-by-3-by-4 counts as 2 rows and 12
// columns. A null value or one without payload gives 0-by-0.
Size2 sizeOf(const value_ptr& v) {
    if (!v || !v->has_payload()) return {};
    const std::vector<long> d = valueDims(*v);
    if (d.empty()) return {};
    long cols = 1;
    for (std::size_t k = 1; k < d.size(); ++k) cols *= d[k];
    return {d[0], cols};
}

std::vector<double> doublesOf(const value_ptr& v) { return v && v->has_payload() ? numbersOf(*v) : std::vector<double>{}; }

// Smallest and largest non-NaN value; false without any.
bool rangeOf(const std::vector<double>& data, double& lo, double& hi) {
    // The limits start inverted. If no number is found they stay so, and a test for lo <= v <= hi
    // then fails for every v.
    lo = std::numeric_limits<double>::max();
    hi = std::numeric_limits<double>::lowest();
    bool any = false;
    for (double v : data)
        if (!std::isnan(v)) lo = std::min(lo, v), hi = std::max(hi, v), any = true;
    return any;
}

// Coordinates counted from 1. For 2 rows and 3 columns, columnIndex gives 1 2 3 in both rows;
// otherwise the first row is all 1 and the second all 2.
value_ptr gridValue(long rows, long cols, bool columnIndex) {
    auto* m = new matrix<double>(rows, cols);
    for (long j = 0; j < cols; ++j)
        for (long i = 0; i < rows; ++i) (*m)(i, j) = static_cast<double>(columnIndex ? j + 1 : i + 1);
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}

}  // namespace

ContourObject::ContourObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {}

ContourObject::~ContourObject() {
    // The children are detached, not deleted.
    const std::vector<std::int32_t> held = children;
    for (std::int32_t child : held) GraphicsBase::removeChild(child);
}

bool ContourObject::setProperty(const std::string& name, const value_ptr& value) {
    if (name == "LevelList") {
        double lo, hi;
        // The result can be ignored: without any height the inverted limits refuse every level
        // that is not NaN.
        rangeOf(doublesOf(getPropertyValue("ZData")), lo, hi);
        for (double v : doublesOf(value))
            if (!(v >= lo && v <= hi) && !std::isnan(v)) throw std::invalid_argument(msg::tr("输入的等高线不在高度范围内！"));
        return DrawObject::setProperty(name, value);
    }
    if (name == "XData" || name == "YData") {
        const bool x = name == "XData";
        if (!xyDataSettable) throw std::invalid_argument(msg::tr(x ? "无法设置X。" : "无法设置Y。"));
        const Size2 z = sizeOf(getPropertyValue("ZData"));
        // With no ZData there is no size to compare with, so the value is passed on without the
        // checks below.
        if (z.empty()) return DrawObject::setProperty(name, value);
        const char* message = x ? "x 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 n 的向量，其中 [m,n] = size(ZData)"
                                : "y 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 m 的向量，其中 [m,n] = size(ZData)";
        if (!value || value->type() != ZA_DOUBLE) throw std::invalid_argument(msg::tr(message));
        const Size2 s = sizeOf(value);
        // X runs along the columns and Y along the rows. For a 3-by-4 ZData, XData may be 3-by-4,
        // 1-by-4 or 4-by-1, and YData 3-by-4, 1-by-3 or 3-by-1.
        const long along = x ? z.cols : z.rows;
        const bool fits = (s.rows == z.rows && s.cols == z.cols) || (s.rows == 1 && s.cols == along) ||
                          (s.cols == 1 && s.rows == along);
        if (!fits) throw std::invalid_argument(msg::tr(message));
        return DrawObject::setProperty(name, value);
    }
    if (name == "ZData") {
        DrawObject::setProperty(name, value);
        const Size2 z = sizeOf(getPropertyValue("ZData"));
        if (z.rows < 2 || z.cols < 2) throw std::invalid_argument(msg::tr("矩阵的行，列必须大于等于2。"));
        // One mode that is not auto is enough to keep both grids as they are.
        if (getStringProperty("XDataMode") != "auto" || getStringProperty("YDataMode") != "auto") return true;
        // Bypasses the overrides on purpose of two rules: the xyDataSettable check would refuse
        // the grid, and DrawObject would turn XDataMode to manual, so that the next ZData would no
        // longer rebuild it.
        if (!GraphicsBase::setProperty("XData", gridValue(z.rows, z.cols, true))) return false;
        return GraphicsBase::setProperty("YData", gridValue(z.rows, z.cols, false));
    }
    if (name == "LevelStep") {
        // Setting LevelList goes through DrawObject, which makes this mode manual where the object
        // has it; a new step hands the levels back to auto.
        GraphicsBase::setProperty("LevelListMode", textValue("auto"));
        return DrawObject::setProperty(name, value);
    }
    return DrawObject::setProperty(name, value);
}

// Either pointer may be null when that limit is not wanted. On false neither target is written.
bool ContourObject::queryRangeFirst(double* low, double* high) const {
    double lo, hi;
    if (!rangeOf(doublesOf(getPropertyValue("ZData")), lo, hi)) return false;
    if (low) *low = lo;
    if (high) *high = hi;
    return true;
}

DrawRecord ContourObject::lineStyleRecord() const {
    DrawRecord r;
    r.lineWidth = getDoubleProperty("LineWidth");
    r.lineStyle = getStringProperty("LineStyle");
    return r;
}

// Colours the entry by the lowest height, with the ZData range as colour limits. Without a numeric
// colour of at least three columns, a single level keeps the record's default colour and the
// ellipses get no style records.
LegendIcon ContourObject::legendIcon() const {
    LegendIcon icon;
    DrawRecord record;
    const Axis* axes = dynamic_cast<const Axis*>(HandleRegistry::instance().find(parent));
    const value_ptr colormap = axes ? axes->getPropertyValue("Colormap") : nullptr;
    // A colormap is either a text name or a matrix, and the call below gets it as one or the
    // other. When the parent is no Axis there is neither.
    const bool named = colormap && colormap->type() != ZA_DOUBLE && isTextScalar(*colormap);
    const std::string name = named ? textOf(*colormap).value_or("") : std::string();
    double lo = 0, hi = 0;
    // NaN heights take no part in the colour range.
    const bool any = rangeOf(doublesOf(getPropertyValue("ZData")), lo, hi);
    const double limits[2] = {lo, hi};
    const std::shared_ptr<za_obj> rgb =
        any ? resolveColorData(name, named ? nullptr : colormap.get(), std::span<const double>(&lo, 1), limits) : nullptr;
    const bool hasColour = rgb && rgb->type() == ZA_DOUBLE && rgb->payload<matrix<double>>().cols() >= 3;
    if (doublesOf(getPropertyValue("LevelList")).size() == 1) {
        icon.parts = {"line"};
        record.lineStyle = getStringProperty("LineStyle");
        record.lineWidth = getDoubleProperty("LineWidth");
        if (hasColour) record.color = rgb;
        record.style.marker = "none";
        icon.styles.push_back(record);
        return icon;
    }
    icon.parts = {"ellipse", "ellipse", "ellipse"};
    // For ellipses the line style and width travel in the marker part of the record; lineStyle and
    // lineWidth keep their defaults.
    record.style.marker = getStringProperty("LineStyle");
    record.style.edgeWidth = getDoubleProperty("LineWidth");
    if (hasColour) {
        const auto& m = rgb->payload<matrix<double>>();
        for (long i = 0; i < m.rows(); ++i) {
            const value_ptr colour = rowValue({m(i, 0), m(i, 1), m(i, 2)});
            record.style.edgeColor = colour;
            // An unfilled contour leaves the face colour null and shows outlines.
            if (getStringProperty("FaceColor") != "none") record.style.faceColor = colour;
            icon.styles.push_back(record);
        }
    }
    return icon;
}

}  // namespace zelv::graph
