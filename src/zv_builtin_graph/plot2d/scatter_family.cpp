// The scatter family: argument classification, shape rules, series creation and data modes shared
// by scatter, scatter3, polarscatter, swarmchart and swarmchart3, and their draw handlers.
#include "plot2d/scatter_family.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_rules.hpp"
#include "objects/marker_values.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/scatter_draw.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace scatterargs {

namespace {

// The numbered placeholders are filled by checkData2D with X and Y for cartesian axes, or Theta
// and rho otherwise.
const char* const kDataShape2D =
    "%1$s 和 %2$s 必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的组合，其中向量的长度与矩阵的行数或列数匹配。";
const char* const kDims3D = "X 和 Y 必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的组合，其中向量的长度与矩阵的行数或列数匹配。";
const char* const kShape3D =
    "X 、 Y 和 Z 必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的组合，其中向量的长度与矩阵的行数或列数匹配。";
const char* const kSizeShapeXY =
    "X 、 Y 和大小参数必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的组合，其中向量的长度与矩阵的行数或列数匹配。";
const char* const kSizeShapePolar =
    "Theta 、 rho 和大小参数必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的组合，其中向量的长度与矩阵的行数或列数匹配。";
const char* const kColourShape =
    "颜色必须为一个 RGB 三元组、每个散射点对应一种颜色的 RGB 三元组所组成的 m×3 矩阵或每个散点对应一个值的 m×1 向量。";
const char* const kBadRgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";
const char* const kCount = "属性-值对的输入数不对";

bool isCartesian(const std::string& kind) { return equalsIgnoringCase(kind, cartesianAxesKind); }
bool isPolarKind(const std::string& kind) { return equalsIgnoringCase(kind, polarAxesKind); }

// Zero and negative values fail. NaN also fails v > 0, so it needs the separate test to be let
// through; an empty array passes.
bool positiveOrNaN(const Array& a) {
    for (double v : a.values)
        if (!(v > 0) && !std::isnan(v)) return false;
    return true;
}

bool isMatrix2D(const Array& a, long rows, long cols) { return a.dims == 2 && a.rows == rows && a.cols == cols; }

// The whole row is checked before it is stored. The finite test comes first because NaN would pass
// both range comparisons.
void appendRgb(ColourRows& colours, std::vector<double> row) {
    for (double v : row)
        if (!std::isfinite(v) || v < 0 || v > 1) msg::arg_error(kBadRgb);
    colours.push_back(std::move(row));
}

// Elements are stored by columns, so with two rows the green value of row 1 sits at 1 + 1 * 2 = 3.
// The rows are gathered in a local list first, and a bad one stops the call before colours is
// touched.
void appendRgbRows(const Array& k, ColourRows& colours) {
    ColourRows rows(static_cast<std::size_t>(k.rows), std::vector<double>(3));
    for (long r = 0; r < k.rows; ++r)
        for (long c = 0; c < 3; ++c) rows[r][c] = k.values[static_cast<std::size_t>(r + c * k.rows)];
    ColourRows checked;
    for (std::vector<double>& row : rows) appendRgb(checked, std::move(row));
    colours.insert(colours.end(), checked.begin(), checked.end());
}

}  // namespace

Array arrayOf(const value_ptr& value) {
    Array a;
    if (!value) return a;
    a.dims = ndimsOf(*value);
    a.rows = rowsOf(*value);
    a.cols = colsOf(*value);
    a.values = realElements(*value);
    return a;
}

// Trailing pairs are taken off first, leaving count as the number of leading arguments. For
// scatter(ax,x,y,25,'r','filled','LineWidth',2) count is 6: first is 1, x and y are data, 25 is
// numeric, and two option texts remain. Pairs are checked against the "Scatter" schema for the
// whole family.
void splitArguments(const inputs_t& in, std::size_t dataCount, Split& out) {
    constexpr std::size_t numericLimit = 2, optionLimit = 3;
    std::size_t count = 0;
    applyNameValuePairs(in, "Scatter", count, out.pairs);
    out.first = !in.empty() && isAxesValue(in[0]) ? 1 : 0;
    if (count < out.first + dataCount || count > out.first + dataCount + numericLimit + optionLimit)
        msg::arg_error(kCount);
    for (std::size_t i = out.first; i < out.first + dataCount; ++i) out.data.push_back(in[i]);
    for (std::size_t i = out.first + dataCount; i < count; ++i) {
        const value_ptr& v = in[i];
        if (v && isTextScalar(*v)) {
            if (out.options.size() == optionLimit) msg::arg_error(kCount);
            out.options.push_back(v);
            continue;
        }
        // The positional order is data, size, colour, then option texts, so a number after a text
        // is refused.
        if (!out.options.empty()) msg::arg_error(kCount);
        if (out.numeric.size() == numericLimit) msg::arg_error("输入参数过多");
        out.numeric.push_back(v);
    }
}

// A complex argument is accepted with a warning, printed once per call of this function however
// many values are complex. Data and numeric arguments are checked in separate calls.
void checkRealNumeric(const std::vector<value_ptr>& values) {
    bool complex = false;
    for (const value_ptr& v : values) {
        if (!isNumericValue(v)) msg::arg_error("仅支持实数数值矩阵的输入。");
        complex = complex || isComplexValue(v);
    }
    if (complex) write_to_cout_flush(msg::tr("警告: 复数参数的虚部已忽略。\n"));
}

// Derives the number of series and the points in each from the two shapes. The array with fewer
// elements becomes a, with y taken on a tie, and a vector a is matched against a side of b. For x
// of 5 elements and y of 5x3, a is x and the result is 3 series of 5 points.
void checkData2D(const std::vector<value_ptr>& data, DataMap& map, int& series, int& points, const std::string& kind) {
    const bool cartesian = isCartesian(kind);
    const auto fail = [&] { msg::arg_error(kDataShape2D, cartesian ? "X" : "Theta", cartesian ? "Y" : "rho"); };
    Array x = arrayOf(data[0]), y = arrayOf(data[1]);
    if (x.dims > 2 || y.dims > 2) fail();
    const bool yFewer = y.count() <= x.count();
    const Array& a = yFewer ? y : x;
    const Array& b = yFewer ? x : y;
    long s = 0, p = 0;
    if (a.isVector()) {
        const long n = a.count();
        if (n > 1 ? (b.rows != n && b.cols != n) : !b.isVector()) fail();
        s = b.cols;
        p = b.rows;
        // A scalar against a vector makes each element its own one-point series: x = 2 with 4 y
        // values gives 4 series of 1 point.
        if (n == 1) {
            s = b.count();
            p = 1;
        } else if (b.cols == n) {
            // The vector matches b's columns, so rows are series: 5 elements against 3x5 give 3
            // series of 5 points. For a square b both readings give the same counts, and pick then
            // reads it by columns.
            s = b.rows;
            p = n;
        }
    } else {
        if (a.rows != b.rows || a.cols != b.cols) fail();
        s = a.cols;
        p = a.rows;
    }
    // The counts are fixed before x and y are moved into the map, because a and b are references
    // to them.
    series = static_cast<int>(s);
    points = static_cast<int>(p);
    if (cartesian) {
        map.emplace("XData", std::move(x));
        map.emplace("YData", std::move(y));
    } else if (isPolarKind(kind)) {
        map.emplace("ThetaData", std::move(x));
        map.emplace("RData", std::move(y));
    }
}

// Sorts the three arrays into scalars, vectors and matrices. Vectors must agree in length but not
// in orientation, and matrices must agree in both sides; the mix then settles series and points.
void checkData3D(const std::vector<value_ptr>& data, DataMap& map, int& series, int& points) {
    Array a[3] = {arrayOf(data[0]), arrayOf(data[1]), arrayOf(data[2])};
    for (const Array& v : a)
        if (v.dims > 2) msg::arg_error(kDims3D);
    long scalars = 0, vectorLength = -1, rows = -1, cols = -1;
    bool vectors = false, matrices = false;
    for (const Array& v : a) {
        if (v.count() == 1) {
            ++scalars;
        } else if (v.isVector()) {
            if (vectors && v.count() != vectorLength) msg::arg_error(kShape3D);
            vectors = true;
            vectorLength = v.count();
        } else {
            if (matrices && (v.rows != rows || v.cols != cols)) msg::arg_error(kShape3D);
            matrices = true;
            rows = v.rows;
            cols = v.cols;
        }
    }
    long s = 1, p = 1;
    // A scalar rules out matrices and turns vector elements into series: a scalar z with x and y
    // of 4 elements gives 4 series of 1 point. Three scalars keep the starting 1 and 1.
    if (scalars > 0) {
        if (matrices) msg::arg_error(kShape3D);
        if (vectors) s = vectorLength;
    } else {
        // Vectors alone form one series of vectorLength points. With a matrix beside them, the
        // vector must match one of its sides, and that side becomes the point count.
        if (vectors) p = vectorLength;
        if (matrices) {
            if (vectors && vectorLength != rows && vectorLength != cols) msg::arg_error(kShape3D);
            if (vectors && vectorLength == cols) {
                s = rows;
                p = cols;
            } else {
                s = cols;
                p = rows;
            }
        }
    }
    series = static_cast<int>(s);
    points = static_cast<int>(p);
    map.emplace("XData", std::move(a[0]));
    map.emplace("YData", std::move(a[1]));
    map.emplace("ZData", std::move(a[2]));
}

// Explicit Name-Value pairs win over option texts, and an earlier option wins over a later one,
// since a property already in pairs is left alone. The colour follows the same rule through
// colours.empty().
void applyOptions(const std::vector<value_ptr>& options, NameValueMap& pairs, ColourRows& colours) {
    for (const value_ptr& option : options) {
        if (!option || !isTextScalar(*option)) msg::arg_error("无效属性数据");
        const std::string text = lowerAscii(textOf(*option).value_or(""));
        if (text == "filled") {
            if (!pairs.contains("MarkerEdgeColor")) pairs.set("MarkerEdgeColor", textValue("none"));
            if (!pairs.contains("MarkerFaceColor")) pairs.set("MarkerFaceColor", textValue("flat"));
            continue;
        }
        NameValueMap spec;
        // Any text other than "filled" is read as a line specification. It may yield a marker, a
        // colour or the line style "none"; another line style or property is refused below.
        parseLineSpec(text, spec, false);
        for (const std::string& name : spec.order) {
            const value_ptr& v = spec.entries.at(name);
            if (name == "Marker") {
                if (!pairs.contains("Marker")) pairs.set("Marker", v);
            } else if (name == "Color" || name == "MarkerEdgeColor") {
                if (colours.empty()) colours.push_back(marker::numbersIn(v));
            } else if (name != "LineStyle" || !marker::textIs(v, "none")) {
                msg::arg_error("无效属性数据");
            }
        }
    }
}

// Whether size data z fits `series` series of `points` points; a single series may take its
// count from z (a vector for one point, a matrix whose other side is the point count).
bool sizeShapeFits(const Array& z, long& series, long points) {
    const long p = points;
    if (series == 1 && p == 1) {
        if (!z.isVector()) return false;
        // One point in one series with 4 sizes becomes 4 series, which repeat that point with a
        // size each.
        series = z.count();
        return true;
    }
    if (series == 1) {
        if (z.count() == 1 || (z.isVector() && z.count() == p)) return true;
        // A 5x3 size matrix over 5 points raises the single series to 3; a 3x5 one does the same
        // through its columns below.
        if (z.dims == 2 && z.rows == p) {
            series = z.cols;
            return true;
        }
        if (z.dims == 2 && z.cols == p) {
            series = z.rows;
            return true;
        }
        return false;
    }
    // A vector as long as the series count gives each series its own size.
    return z.count() == 1 || (z.isVector() && (z.count() == p || z.count() == series)) ||
           isMatrix2D(z, series, p) || isMatrix2D(z, p, series);
}

void checkSize2D(const value_ptr& size, DataMap& map, int& series, int& points, const std::string& kind) {
    Array z = arrayOf(size);
    // Empty size data counts as not given: no SizeData entry is made and the series count stays as
    // it was.
    if (z.count() == 0) return;
    long s = series;
    if (!sizeShapeFits(z, s, points)) {
        if (isCartesian(kind)) msg::arg_error(kSizeShapeXY);
        if (isPolarKind(kind)) msg::arg_error(kSizeShapePolar);
    }
    if (!positiveOrNaN(z)) msg::arg_error("值必须为正的数值类型的向量或为 nan。");
    // The shape check may have raised the series count, so the caller's value is updated before
    // colours are checked and objects created.
    series = static_cast<int>(s);
    map.emplace("SizeData", std::move(z));
}

void checkSize3D(const value_ptr& size, DataMap& map, int& series, int& points) {
    Array z = arrayOf(size);
    // Here the sign test precedes the empty test, which changes nothing for [] because an empty
    // array passes it.
    if (!positiveOrNaN(z)) msg::arg_error("大小数据必须为正的数值类型的向量或为 nan。");
    if (z.count() == 0) return;
    long s = series;
    if (!sizeShapeFits(z, s, points)) msg::arg_error(kShape3D);
    series = static_cast<int>(s);
    map.emplace("SizeData", std::move(z));
}

void checkColour(const value_ptr& colour, ColourRows& colours, int series, int points) {
    // A colour already taken from an option text wins, and the numeric colour argument is then not
    // even checked.
    if (!colours.empty()) return;
    const Array k = arrayOf(colour);
    const bool row = k.dims == 2 && k.rows == 1 && k.cols >= 1;
    // Several series accept either one RGB triple for all or one row per series, so 4 series take
    // 1x3 or 4x3. Values mapped through the colour map are open to a single series only.
    if (series != 1) {
        if (row && k.cols == 3) {
            appendRgb(colours, k.values);
        } else if (!k.isVector() && isMatrix2D(k, series, 3)) {
            appendRgbRows(k, colours);
        } else {
            msg::arg_error(kColourShape);
        }
        return;
    }
    // A 1x3 row is read as an RGB triple even when there are three points; three mapped values
    // must come as a 3x1 column.
    if (row && k.cols == 3) {
        appendRgb(colours, k.values);
    } else if (k.isVector()) {
        if (k.count() != points) msg::arg_error(kColourShape);
        // Mapped values are stored as one row with an element per point, not as one colour per
        // row.
        colours.push_back(k.values);
    } else if (isMatrix2D(k, points, 3)) {
        appendRgbRows(k, colours);
    } else {
        msg::arg_error(kColourShape);
    }
}

// Returns the value for point j of series i, whichever way the array lies. With 5 points, a 5x3
// array gives series 1, point 2 from index 2 + 1 * 5 = 7, while a 3x5 array gives it from 1 + 2 *
// 3 = 7. A vector as long as the points is shared by the series.
double pick(const Array& a, int series, int points, int i, int j) {
    const std::size_t n = a.values.size();
    const auto at = [&](long index) { return index >= 0 && static_cast<std::size_t>(index) < n ? a.values[index] : 0.0; };
    // A scalar serves all points of all series, so it is settled before the shapes are compared.
    if (n == 1) return a.values[0];
    if (a.rows == points) return a.cols == 1 ? at(j) : at(j + static_cast<long>(i) * a.rows);
    if (a.cols == points) return a.rows == 1 ? at(j) : at(i + static_cast<long>(j) * a.rows);
    // A vector matching the series count holds one value per series, as SizeData may.
    if (a.isVector() && static_cast<long>(n) == series) return at(i);
    return 0;
}

}  // namespace scatterargs

using namespace scatterargs;

// Recomputes colour, size and opacity where their modes are "auto". The qualified
// GraphicsBase::setProperty calls bypass virtual dispatch, so they store the value without
// entering an override in a derived class.
void applyScatterDataModes(GraphicsBase* object) {
    auto* scatter = dynamic_cast<ScatterObject*>(object);
    if (!scatter) return;
    const Axis* axes = marker::parentAxisOf(*scatter);
    if (axes && equalsIgnoringCase(scatter->getStringProperty("CDataMode"), "auto")) {
        const value_ptr index = scatter->getPropertyValue("SeriesIndex");
        // A textual SeriesIndex takes no colour from the series order and gets black.
        if (marker::isTextValue(index)) {
            scatter->GraphicsBase::setProperty("CData", makeColumnsMatrixValue({0, 0, 0}));
        } else {
            const int k = marker::seriesIndexOf(*scatter);
            const value_ptr cd = scatter->getPropertyValue("CData");
            // An index below 1 leaves existing colour data alone and fills it only when empty.
            if (k >= 1 || marker::isEmptyValue(cd))
                scatter->GraphicsBase::setProperty("CData", makeColumnsMatrixValue(marker::seriesColour(*scatter, k)));
        }
    }
    if (equalsIgnoringCase(scatter->getStringProperty("SizeDataMode"), "auto")) {
        // Automatic sizes collapse to one value: the first stored size, or 36 when there is none.
        const std::vector<double> sizes = scatter->getDoubleVectorProperty("SizeData");
        scatter->GraphicsBase::setProperty("SizeData", makeScalarValue(sizes.empty() ? 36.0 : sizes.front()));
    }
    // The static_cast below needs this exact type, so a null or different private data object is
    // replaced first.
    if (!dynamic_cast<ScatterPrivateData*>(scatter->privateData.get()))
        scatter->privateData = std::make_unique<ScatterPrivateData>();
    if (equalsIgnoringCase(scatter->getStringProperty("AlphaDataMode"), "auto")) {
        static_cast<ScatterPrivateData*>(scatter->privateData.get())->alphas = {1.0};
        scatter->GraphicsBase::setProperty("AlphaData", makeScalarValue(1.0));
    }
}

// The map of changed names is ignored; each object is recomputed from its current modes, and
// objects that are not scatters are skipped by the cast.
void scatterPropertiesChanged(const std::vector<GraphicsBase*>& objects,
                              const std::unordered_map<std::string, value_ptr>&) {
    for (GraphicsBase* o : objects) applyScatterDataModes(o);
}

// Finds the smallest gap between distinct values on each axis: {4, 1, 1, 3} sorts to {1, 3, 4} and
// gives 1. A missing coordinate, or one with fewer than two distinct values, stays infinite, which
// applyCategorySpacing reads as no spacing. NaN is dropped because it would break the ordering
// std::sort requires.
std::array<double, 3> swarmDataSpacing(const DataMap& map) {
    const double inf = std::numeric_limits<double>::infinity();
    std::array<double, 3> spacing{inf, inf, inf};
    static const char* const names[3] = {"XData", "YData", "ZData"};
    for (int k = 0; k < 3; ++k) {
        const auto it = map.find(names[k]);
        if (it == map.end()) continue;
        std::vector<double> v;
        for (double x : it->second.values)
            if (!std::isnan(x)) v.push_back(x);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        for (std::size_t i = 1; i < v.size(); ++i) spacing[k] = std::min(spacing[k], v[i] - v[i - 1]);
    }
    return spacing;
}

namespace {

// These lists last between calls, and each is cleared when its family is called again. swarmchart
// and swarmchart3 share one.
CreatedObjects scatterResultList;
CreatedObjects scatter3ResultList;
CreatedObjects polarScatterList;
CreatedObjects swarmList;

enum class Family { scatter, scatter3, polar, swarm, swarm3 };

// What sets one family member apart from the others; scatterFamilyPlot and createSeries branch on
// these fields, not on the Family value. minInputs is only a first test on the raw argument count:
// scatter3 passes it with 2, but splitArguments still demands three data arguments.
struct FamilyRow {
    const char* typeName;
    const char* axesKind;
    std::size_t minInputs;
    bool threeD;
    bool swarm;
    bool stopWhenEmpty;  // no axes for a call without points
    CreatedObjects* list;
};

FamilyRow rowOf(Family f) {
    switch (f) {
        case Family::scatter:
            return {"Scatter", cartesianAxesKind, 2, false, false, true, &scatterResultList};
        case Family::scatter3:
            return {"Scatter3", cartesianAxesKind, 2, true, false, true, &scatter3ResultList};
        case Family::polar:
            return {"Polarscatter", polarAxesKind, 2, false, false, false, &polarScatterList};
        case Family::swarm:
            return {"Swarmchart", cartesianAxesKind, 2, false, true, false, &swarmList};
        case Family::swarm3:
        default:
            return {"Swarmchart", cartesianAxesKind, 3, true, true, false, &swarmList};
    }
}

bool isCoordinate(const std::string& name) { return name == "XData" || name == "YData" || name == "ZData"; }

// Category spacing replaces the spacing a single point gives its jitter.
void applyCategorySpacing(ScatterObject& o, const std::array<double, 3>& spacing) {
    // The change flags are cleared so that only the widths marked below count as changed when
    // updateJitter runs. They are lowered again afterwards, leaving no pending width change.
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        marker::JitterAxis& a = o.jitter[k];
        a.dataChanged = a.typeChanged = a.widthChanged = false;
        if (!std::isfinite(spacing[k])) continue;
        a.spacing = spacing[k];
        a.widthChanged = true;
        any = true;
    }
    if (any) o.updateJitter();
    for (marker::JitterAxis& a : o.jitter) a.widthChanged = false;
}

void createSeries(Axis& axes, const FamilyRow& row, const DataMap& map, const ColourRows& colours,
                  const NameValueMap& pairs, int series, int points) {
    const double inf = std::numeric_limits<double>::infinity();
    std::array<double, 3> spacing{inf, inf, inf};
    // A lone point has no neighbour to measure from, so the spacing comes from the data of all
    // series: one-point series at x = 1, 2 and 4 get 1.
    if (row.swarm && points == 1) spacing = swarmDataSpacing(map);
    marker::JitterAxis shared[3];
    for (int i = 0; i < series; ++i) {
        auto* o = new ScatterObject(axes.handle, "Scatter", row.typeName);
        row.list->push_back(o);
        o->threeDimensional = row.threeD;
        if (row.swarm) {
            // The jitter types go in ahead of the coordinates, which arrive in the loop over the
            // map.
            o->setProperty("XJitter", textValue("density"));
            if (row.threeD) o->setProperty("YJitter", textValue("density"));
        }
        if (i == 0) axes.nextPlotPending = false;
        if (!colours.empty()) {
            // A single series takes all rows, which may hold one colour per point. Several series
            // share a single row or take row i, which exists because checkColour admits one row or
            // one per series.
            const ColourRows rows =
                series == 1 ? colours : ColourRows{colours.size() == 1 ? colours[0] : colours[static_cast<std::size_t>(i)]};
            o->setProperty("CData", makeRowsMatrixValue(rows));
        }
        bool sharedCopied = false;
        for (const auto& [name, array] : map) {
            std::vector<double> values(static_cast<std::size_t>(points));
            for (int j = 0; j < points; ++j) values[static_cast<std::size_t>(j)] = pick(array, series, points, i, j);
            if (row.swarm && isCoordinate(name)) {
                if (array.count() == 1) o->sparsePointRule = false;
                // Later series keep the first series' jitter offsets.
                if (i > 0) {
                    // The first series' jitter is copied in once, before the first coordinate is
                    // set. The keep flag is raised again for each coordinate and lowered after the
                    // loop.
                    if (!sharedCopied) std::copy(std::begin(shared), std::end(shared), std::begin(o->jitter));
                    sharedCopied = true;
                    o->keepJitterOnce = true;
                }
            }
            o->setProperty(name, makeColumnsMatrixValue(values));
        }
        o->keepJitterOnce = false;
        if (row.swarm) applyCategorySpacing(*o, spacing);
        // The caller's pairs follow the data, so they override what was set from positional
        // arguments. The automatic modes are worked out after them, from the final mode settings.
        o->applyProperties(pairs);
        if (pairs.contains("SeriesIndex"))
            axes.GraphicsBase::setProperty("NextSeriesIndex",
                                           makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
        applyScatterDataModes(o);
        // The jitter is saved only once the first series is complete, category spacing and pairs
        // included.
        if (row.swarm && i == 0) std::copy(std::begin(o->jitter), std::end(o->jitter), std::begin(shared));
    }
}

// Runs the whole call: split, check, shape, then draw. Arguments are checked ahead of targetAxes,
// so a call refused by those checks creates no axes and no objects.
void scatterFamilyPlot(inputs_t& in, outputs_t& out, Family family) {
    const FamilyRow row = rowOf(family);
    if (in.size() < row.minInputs) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    row.list->clear();
    Split split;
    splitArguments(in, row.threeD ? 3 : 2, split);
    checkRealNumeric(split.data);
    checkRealNumeric(split.numeric);
    DataMap map;
    int series = 0, points = 0;
    if (row.threeD)
        checkData3D(split.data, map, series, points);
    else
        checkData2D(split.data, map, series, points, row.axesKind);
    ColourRows colours;
    // Options go before the numeric colour because checkColour gives way to a colour already
    // present.
    applyOptions(split.options, split.pairs, colours);
    // Sizes go before colours because they can raise the series count that checkColour tests
    // against.
    if (!split.numeric.empty()) {
        if (row.threeD)
            checkSize3D(split.numeric[0], map, series, points);
        else
            checkSize2D(split.numeric[0], map, series, points, row.axesKind);
    }
    if (split.numeric.size() > 1) checkColour(split.numeric[1], colours, series, points);
    // scatter and scatter3 end here without points, leaving axes and outputs untouched; the other
    // members go on and find or create their axes.
    if (row.stopWhenEmpty && (series <= 0 || points <= 0)) return;
    Axis* axes = targetAxes(split.first ? in[0] : value_ptr(), row.axesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        // The scope object is destroyed at the closing brace, before applyNextPlot and
        // finishPlotCall run.
        NextPlotScope scope(*axes);
        createSeries(*axes, row, map, colours, split.pairs, series, points);
    }
    if (row.threeD && series > 0) applyNextPlot(axes, 0);
    finishPlotCall(*axes, out, *row.list);
}

bool visibleScatter(const GraphicsBase* o) {
    return o && !equalsIgnoringCase(o->getStringProperty("Visible"), "off");
}

// One value, or one per point; anything else becomes `fallback`.
value_ptr perPoint(const value_ptr& v, std::size_t n, double fallback) {
    if (marker::isTextValue(v)) return v;
    const std::size_t k = marker::numbersIn(v).size();
    return k == 1 || k == n ? v : marker::scalarValue(fallback);
}

void drawScatterObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawScatterOn(*render, object);
}

void drawPolarScatter(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawPolarScatterOn(*render, object);
}

// The type "Scatter" is entered in scatter_draw.cpp. Polarscatter and Swarmchart carry no change
// handler, so their automatic values come from the applyScatterDataModes call in createSeries.
const TypeHandlerRow scatterFamilyTypeHandlers[] = {
    {"Scatter3", &drawScatterObject, &scatterPropertiesChanged},
    {"Polarscatter", &drawPolarScatter, nullptr},
    {"Swarmchart", &drawScatterObject, nullptr},
};
const int scatterFamilyTypeHandlersEntered = (registerTypeHandlers(scatterFamilyTypeHandlers), 0);

}  // namespace

void scatterBody(inputs_t& in, outputs_t& out) { scatterFamilyPlot(in, out, Family::scatter); }
void scatter3Body(inputs_t& in, outputs_t& out) { scatterFamilyPlot(in, out, Family::scatter3); }
void polarscatterBody(inputs_t& in, outputs_t& out) { scatterFamilyPlot(in, out, Family::polar); }
void swarmchartBody(inputs_t& in, outputs_t& out) { scatterFamilyPlot(in, out, Family::swarm); }
void swarmchart3Body(inputs_t& in, outputs_t& out) { scatterFamilyPlot(in, out, Family::swarm3); }

// Works from ThetaData and RData directly, not from the jittered positions that drawScatterOn
// uses, and draws as many points as the shorter list holds.
void drawPolarScatterOn(OpenglRender& render, GraphicsBase* object) {
    auto* scatter = dynamic_cast<ScatterObject*>(object);
    if (!scatter || !visibleScatter(scatter)) return;
    const std::vector<double> theta = scatter->getDoubleVectorProperty("ThetaData"),
                              r = scatter->getDoubleVectorProperty("RData");
    const std::size_t n = std::min(theta.size(), r.size());
    if (n == 0) return;
    // Points are {angle, radius, 0}, so radius -2 at angle 0 becomes {pi, 2, 0}. A NaN radius
    // fails the comparison and stays as it is.
    std::vector<Point3> points(n);
    // A negative radius lies on the opposite ray.
    for (std::size_t i = 0; i < n; ++i)
        points[i] = r[i] < 0 ? Point3{theta[i] + std::numbers::pi, -r[i], 0} : Point3{theta[i], r[i], 0};
    const DrawRecord record = scatter->lineStyleRecord();
    MarkerDrawStyle style;
    style.markerSize = perPoint(record.style.markerSize, n, marker::scatterMarkerSize(36));
    style.lineWidth = record.style.edgeWidth;
    style.marker = record.style.marker;
    style.edgeColor = record.style.edgeColor;
    style.faceColor = record.style.faceColor;
    style.edgeAlpha = perPoint(record.style.edgeAlpha, n, 1);
    style.faceAlpha = perPoint(record.style.faceAlpha, n, 1);
    render.drawPolarMarkers(points, style, !equalsIgnoringCase(scatter->getStringProperty("Clipping"), "off"), true);
}

}  // namespace zelv::graph
