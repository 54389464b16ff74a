/*
 * Keeps the properties of one- and two-variable histograms consistent and turns them into draw
 * records, legend icons and, for two variables, bin colours. Bin edges go through one shared
 * derivation, whose width, count and limits are stored just before the edges themselves.
 * HistogramObject checks a whole batch before writing its first entry, while Histogram2Object
 * checks each entry as it is written and puts the old properties back when one is refused. Both
 * take automatic colours from the parent axes' colour order by SeriesIndex, looked up again
 * whenever a record is built. Derived properties are written through the base classes, so they do
 * not re-enter the overrides here.
 */
#include "objects/histogram_objects.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/marker_values.hpp"
#include "objects/polar_axes.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

using marker::countOf;
using marker::matrixValue;
using marker::numbersIn;
using marker::scalarValue;

namespace {

constexpr double twoPi = 6.283185307179586;

bool isText(const value_ptr& v) { return v && textOf(*v).has_value(); }

// The text of a value; a value that is not text reads as empty text.
std::string textOrEmpty(const value_ptr& v) {
    if (!v) return {};
    return textOf(*v).value_or(std::string());
}

bool isDoubleArray(const value_ptr& v) { return v && v->type() == ZA_DOUBLE; }

// The test is a range over the type enumeration, so it holds only while the numeric types stay
// contiguous between these two ends.
bool isNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

bool onPolarAxes(const GraphicsBase& object) {
    return dynamic_cast<const PolarAxes*>(HandleRegistry::instance().find(object.parent)) != nullptr;
}

// The value of a name in the map in any letter case, with the name as the map spells it.
const std::string* spelledIn(const NameValueMap& values, const char* name) {
    // Names that differ only in case can both be present; the last one in order wins. The pointer
    // refers to an element of values.order, so it must not outlive the map or a change to it.
    const std::string* found = nullptr;
    for (const std::string& n : values.order)
        if (equalsIgnoringCase(n, name)) found = &n;
    return found;
}

// Relies on arg_error not returning, since the number is dereferenced right after. NaN passes here
// because NaN <= 0 is false, so the callers word their own tests to refuse it.
double scalarOf(const value_ptr& value, const char* positiveMessage) {
    const std::optional<double> d = value ? value->try_as_double() : std::nullopt;
    if (!d || *d <= 0) msg::arg_error(positiveMessage);
    return *d;
}

// SeriesIndex truncated; text reads as none.
std::optional<long> seriesNumber(const GraphicsBase& object) {
    // Truncation is toward zero: 2.7 gives 2 and -0.5 gives 0. NaN, and a numeric value without a
    // scalar reading, give 0. The clamps come before the cast because converting a double that
    // does not fit the target type is undefined, and long may be only 32 bits wide.
    const value_ptr v = object.getPropertyValue("SeriesIndex");
    if (!isNumeric(v)) return std::nullopt;
    const double d = v->try_as_double().value_or(0);
    if (std::isnan(d)) return 0;
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<long>(d);
}

// Row k of the parent's colour order, k = n - 1 for n > 0, else n; black (and k 1) for a negative
// row or a colour order without rows.
std::vector<double> orderRow(const GraphicsBase& object, long n, long& k) {
    // With 7 rows, n = 9 gives k = 8 and then 8 % 7 = 1, the second row; n = 0 and n = 1 both give
    // the first. The remainder keeps the sign, so n = -3 stays at -3 and yields black. A row
    // without exactly three components also yields black, so the result always has three values.
    const std::vector<std::vector<double>> rows = object.getMatrixProperty("ColorOrder");
    const long count = static_cast<long>(rows.size());
    k = n > 0 ? n - 1 : n;
    if (count > 0) k %= count;
    if (count == 0 || k < 0 || rows[static_cast<std::size_t>(k)].size() != 3) {
        k = 1;
        return {0, 0, 0};
    }
    return rows[static_cast<std::size_t>(k)];
}

// Smallest and largest values, NaN skipped; false when there is none.
bool rangeOf(std::span<const double> v, double& lo, double& hi) {
    // lo and hi are written only once a non-NaN value turns up, so they keep the caller's values
    // when the result is false.
    bool any = false;
    for (double d : v) {
        if (std::isnan(d)) continue;
        if (!any) {
            lo = hi = d;
            any = true;
        } else if (d < lo) {
            lo = d;
        } else if (d > hi) {
            hi = d;
        }
    }
    return any;
}

// The derivation of the edges a value holds (contiguous doubles read in place); none for fewer
// than two numeric elements.
std::optional<BinDerivation> derivedEdges(const value_ptr& value) {
    if (countOf(value) < 2) return std::nullopt;
    // A span needs adjacent elements, so a non-contiguous matrix or another type goes through the
    // converted copy below.
    if (value->type() == ZA_DOUBLE && value->has_payload() && value->payload<zelv::matrix<double>>().is_contiguous()) {
        const auto& m = value->payload<zelv::matrix<double>>();
        return deriveBins(std::span<const double>(m.data(), static_cast<std::size_t>(m.size())));
    }
    const std::vector<double> e = numbersIn(value);
    // The element count of the value and the numbers read from it can differ, so the length is
    // tested again.
    if (e.size() < 2) return std::nullopt;
    return deriveBins(e);
}

}  // namespace

// The first step sets the width, and each later step must equal it exactly or be zero. {0, 1, 1,
// 2} gives width 1, uniform, 3 bins and limits 0 and 2: a repeated edge adds a bin and does not
// break the order. {0, 1, 3} is not uniform, and neither is {0, 0.1, 0.2, 0.3}, whose last
// difference is off by rounding. Fewer than two edges return the default-constructed result, so
// derivedEdges tests the length first.
BinDerivation deriveBins(std::span<const double> edges) {
    BinDerivation d;
    const std::size_t n = edges.size();
    if (n < 2) return d;
    const double w = edges[1] - edges[0];
    bool uniform = true;
    for (std::size_t i = 1; i < n; ++i) {
        if (edges[i - 1] > edges[i]) d.increasing = false;
        const double step = edges[i] - edges[i - 1];
        if (step != w && step != 0) uniform = false;
    }
    // A first step of zero or below does not count as a width: {1, 1} has equal steps but is
    // reported as not uniform.
    d.uniform = uniform && w > 0;
    d.width = w;
    d.numBins = static_cast<double>(n - 1);
    d.first = edges.front();
    d.last = edges.back();
    return d;
}

// ---- Histogram ----

HistogramObject::HistogramObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    privateData = std::make_unique<HistogramPrivateData>();
}

bool HistogramObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

// Runs before anything of the batch is written, so getPropertyValue still returns the state from
// before the call. `value` belongs to the working copy of applyProperties and may be swapped for
// the stored value; `values` is the batch as it was passed in. Names without a branch pass
// unchecked.
void HistogramObject::checkEntry(const std::string& name, value_ptr& value, const NameValueMap& values) {
    if (equalsIgnoringCase(name, "BinEdges")) {
        const std::optional<BinDerivation> edges = derivedEdges(value);
        if (!edges) msg::arg_error("bin 边界必须是长度至少为 2 的向量。");
        const BinDerivation d = *edges;
        if (!d.increasing) msg::arg_error("edges, 应为 单调递增。");
        if (onPolarAxes(*this) && d.last - d.first > twoPi)
            msg::arg_error("在极坐标中，直方图的 bin 边界无效。最大值和最小值之差不能大于 2*pi。");
        // Keeps the derivation for setProperty, which recognises the value by pointer and so need
        // not walk the edges a second time.
        checkedEdges_ = value;
        checkedBins_ = d;
    } else if (equalsIgnoringCase(name, "NumBins")) {
        const double d = scalarOf(value, "NumBins, 应为 正值。");
        // The bound is a negated comparison so that NaN, which scalarOf lets through, is refused
        // too. 2.5 fails the second test because trunc gives 2.
        if (!(d < 2147483648.0) || d != std::trunc(d)) msg::arg_error("NumBins, 应为 整数。");
    } else if (equalsIgnoringCase(name, "BinWidth")) {
        // NaN is no width either.
        if (!(scalarOf(value, "BinWidth, 应为 正值。") > 0)) msg::arg_error("BinWidth, 应为 正值。");
    } else if (equalsIgnoringCase(name, "BinLimits")) {
        if (countOf(value) != 2) msg::arg_error("BinLimits, 应为 元素数目 等于 2 的数组。");
    } else if (equalsIgnoringCase(name, "BinCounts")) {
        const std::string* edgesName = spelledIn(values, "BinEdges");
        // Edges given in the same batch take precedence over the stored ones, wherever they stand
        // in it. Five edges call for four counts.
        const long edges = edgesName ? countOf(values.find(*edgesName)) : countOf(getPropertyValue("BinEdges"));
        if (countOf(value) != edges - 1) msg::arg_error("BinEdges 的数组长度必须比 BinCounts 长度大 1。");
        for (double c : numbersIn(value))
            if (c < 0) msg::arg_error("BinCounts 应为 非负。");
    } else if (equalsIgnoringCase(name, "Orientation")) {
        if (textOrEmpty(value) == "horizontal" && onPolarAxes(*this)) {
            write_to_cout(msg::tr("极坐标下的直方图无法将 Orientation 属性设置为 horizontal ！\n"));
            // The entry is replaced by the current value instead of being refused, so the rest of
            // the batch still goes through.
            value = getPropertyValue("Orientation");
        }
    } else if (equalsIgnoringCase(name, "BinMethod")) {
        if (textOrEmpty(value) == "integers" && onPolarAxes(*this)) {
            write_to_cout(msg::tr("极坐标下的直方图暂不支持将 BinMethod 属性设置为 integers ！\n"));
            value = getPropertyValue("BinMethod");
        }
    } else if (equalsIgnoringCase(name, "FaceColor")) {
        // The style compared is the stored one; a DisplayStyle in the same batch has not been
        // written at this point.
        if (getStringProperty("DisplayStyle") == "stairs" && textOrEmpty(value) != "none")
            msg::arg_error("当’DisplayStyle‘值为’stairs‘时，’FaceColor‘值必须为’none‘");
    }
}

bool HistogramObject::applyProperties(const NameValueMap& values) {
    // Works on a copy because checkEntry may replace values. Checking every entry before storing
    // the first is what leaves the properties unchanged when a check refuses one.
    NameValueMap checked = values;
    checkedEdges_.reset();
    try {
        for (const std::string& name : checked.order) checkEntry(name, checked.entries[name], values);
    } catch (...) {
        checkedEdges_.reset();
        throw;
    }
    bool stored = true;
    // The caller's order matters where one entry resets another: FaceColor followed by
    // DisplayStyle "bar" ends as "auto", while the reverse order keeps the given colour.
    for (const std::string& name : checked.order) stored = setProperty(name, checked.find(name));
    checkedEdges_.reset();
    return stored;
}

bool HistogramObject::setProperty(const std::string& name, const value_ptr& value) {
    if (equalsIgnoringCase(name, "BinEdges")) {
        BinDerivation d;
        // Without the null test, a null value would equal an empty checkedEdges_ and pick up an
        // old derivation. A value that did not come through applyProperties is derived afresh,
        // with only its length tested; order and polar span are tested in checkEntry.
        if (value && value == checkedEdges_) {
            d = checkedBins_;
        } else {
            const std::optional<BinDerivation> edges = derivedEdges(value);
            if (!edges) msg::arg_error("bin 边界必须是长度至少为 2 的向量。");
            d = *edges;
        }
        // Edges {0, 2, 4} store BinWidth 2, NumBins 2 and BinLimits [0 4]; {0, 1, 3} stores the
        // text "nonuniform" as its width. The edges themselves are stored by the last statement of
        // the method.
        GraphicsBase::setProperty("BinWidth", d.uniform ? scalarValue(d.width) : textValue("nonuniform"));
        GraphicsBase::setProperty("NumBins", scalarValue(d.numBins));
        DrawObject::setProperty("BinLimits", rowValue({d.first, d.last}));
    } else if (equalsIgnoringCase(name, "Data")) {
        GraphicsBase::setProperty("BinCountsMode", textValue("auto"));
    } else if (equalsIgnoringCase(name, "DisplayStyle") && isText(value)) {
        // Both styles overwrite whatever face and edge colours were set before. "stairs" takes the
        // face "none", the one value checkEntry accepts for it. Other text leaves the colours
        // alone.
        const std::string style = textOrEmpty(value);
        if (style == "bar") {
            GraphicsBase::setProperty("FaceColor", textValue("auto"));
            GraphicsBase::setProperty("EdgeColor", rowValue({0, 0, 0}));
        } else if (style == "stairs") {
            GraphicsBase::setProperty("FaceColor", textValue("none"));
            GraphicsBase::setProperty("EdgeColor", textValue("auto"));
        }
    }
    return DrawObject::setProperty(name, value);
}

DrawRecord HistogramObject::lineStyleRecord() const {
    // Refills a cached record and returns a copy. A field that no branch below assigns keeps what
    // the previous call left, for example the edge colour when EdgeColor is neither text nor a
    // double array.
    DrawRecord& r = cachedDrawStyle_;
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    r.style.edgeAlpha = scalarValue(getDoubleProperty("EdgeAlpha"));
    r.style.faceAlpha = scalarValue(getDoubleProperty("FaceAlpha"));

    // Black stays in use for "auto" when the parent is no axes or SeriesIndex is not numeric.
    std::vector<double> c{0, 0, 0};
    if (dynamic_cast<const Axis*>(HandleRegistry::instance().find(parent))) {
        if (const std::optional<long> n = seriesNumber(*this)) {
            long k = 1;
            c = orderRow(*HandleRegistry::instance().find(parent), *n, k);
        }
    }
    // "auto" always follows the series row, so a changed SeriesIndex recolours.
    const value_ptr edge = getPropertyValue("EdgeColor");
    if (isDoubleArray(edge)) {
        r.color = r.style.edgeColor = edge;
    } else if (isText(edge)) {
        r.color = r.style.edgeColor = textOrEmpty(edge) == "auto" ? rowValue(c) : edge;
    }
    const value_ptr face = getPropertyValue("FaceColor");
    if (isDoubleArray(face)) {
        r.style.faceColor = face;
    } else if (isText(face)) {
        r.style.faceColor = textOrEmpty(face) == "auto" ? rowValue(c) : face;
    }
    return r;
}

LegendIcon HistogramObject::legendIcon() const {
    LegendIcon icon;
    icon.parts.push_back("rectangle");
    icon.styles.push_back(lineStyleRecord());
    return icon;
}

// ---- Bivariate histogram ----

Histogram2Object::Histogram2Object(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {}

bool Histogram2Object::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

bool Histogram2Object::applyProperties(const NameValueMap& values) {
    // This conflict is tested before the first write, so refusing it needs no restoring.
    const std::string* counts = spelledIn(values, "BinCounts");
    if (counts) {
        for (const char* binning : {"NumBins", "BinWidth", "BinMethod", "XBinLimits", "YBinLimits"})
            if (spelledIn(values, binning))
                msg::arg_error("如果指定了 'NumBins'、'BinWidth'、'BinMethod'、'XBinLimits' 或 'YBinLimits' 中的任何一个，则不支持 'BinCounts' 参数。");
    }
    // BinCounts goes last because checkValue compares its size with the stored edges; placed
    // earlier, it would be measured against the edges from before this call. The other entries
    // keep their order.
    std::vector<std::string> order;
    for (const std::string& n : values.order)
        if (!equalsIgnoringCase(n, "BinCounts")) order.push_back(n);
    for (const std::string& n : values.order)
        if (equalsIgnoringCase(n, "BinCounts")) order.push_back(n);
    // A refused entry puts back every property and saved face the entries before it changed.
    const PropertyMap before = properties;
    const value_ptr face = savedFaceColor, lighting = savedFaceLighting;
    bool stored = true;
    try {
        // setProperty checks and writes entry by entry, so a later entry is judged against the
        // earlier ones, and a refusal can come after some are already stored.
        for (const std::string& n : order) stored = setProperty(n, values.find(n));
    } catch (...) {
        properties = before;
        savedFaceColor = face;
        savedFaceLighting = lighting;
        throw;
    }
    return stored;
}

namespace {

// The first two elements of a value that holds at least two; refused otherwise.
std::vector<double> firstTwo(const std::string& name, const value_ptr& value) {
    // Extra elements are dropped: [10 20 5] reads as 10 and 20.
    std::vector<double> d = numbersIn(value);
    if (d.size() < 2) msg::arg_error("%s 必须是长度至少为 2 的向量。", name.c_str());
    d.resize(2);
    return d;
}

// A stored pair of numbers; two zeros (unknown) for anything else, "nonuniform" included.
std::vector<double> storedPair(const GraphicsBase& object, const char* name) {
    const value_ptr v = object.getPropertyValue(name);
    if (!isNumeric(v) || countOf(v) != 2) return {0, 0};
    std::vector<double> d = numbersIn(v);
    return d.size() == 2 ? d : std::vector<double>{0, 0};
}

}  // namespace

// Tests a value against the properties stored at this moment and changes nothing; names without a
// branch are accepted. In a batch, entries already written count, so a DisplayStyle placed before
// FaceColor decides which colours are allowed.
void Histogram2Object::checkValue(const std::string& name, const value_ptr& value) const {
    if (equalsIgnoringCase(name, "BinCounts")) {
        for (double c : numbersIn(value)) {
            if (!std::isfinite(c)) msg::arg_error("'BinCounts' 应为 有限值。");
            if (c < 0) msg::arg_error("'BinCounts' 应为 非负。");
        }
        const std::vector<long> dims = marker::dimsOf(value);
        const long rows = dims.empty() ? 0 : dims[0];
        // Dividing the total by the rows folds dimensions beyond the second into the columns, and
        // the max avoids a division by zero for an empty matrix. With 4 X edges and 3 Y edges the
        // value must be 3 by 2.
        const long cols = dims.size() < 2 ? 0 : countOf(value) / std::max(rows, 1L);
        if (rows != countOf(getPropertyValue("XBinEdges")) - 1 || cols != countOf(getPropertyValue("YBinEdges")) - 1)
            msg::arg_error("'BinCounts' 必须是大小为 [length(XBinEdges)-1 length(YBinEdges)-1] 的矩阵。");
    } else if (equalsIgnoringCase(name, "NumBins")) {
        const std::vector<double> d = firstTwo(name, value);
        // Finiteness has to be tested on its own: comparisons with NaN are false, so NaN would
        // pass both the sign test and the integer test below. Infinity would too, as its distance
        // to its rounded value is NaN.
        for (double x : d)
            if (!std::isfinite(x)) msg::arg_error("NumBins, 应为 有限值。");
        for (double x : d)
            if (x <= 0) msg::arg_error("NumBins, 应为 正值。");
        for (double x : d)
            if (std::fabs(x - std::nearbyint(x)) > 2.220446049250313e-16) msg::arg_error("NumBins, 应为 整数。");
    } else if (equalsIgnoringCase(name, "BinWidth")) {
        const std::vector<double> d = firstTwo(name, value);
        for (double x : d)
            if (!std::isfinite(x)) msg::arg_error("BinWidth, 应为 有限值。");
        for (double x : d)
            if (x <= 0) msg::arg_error("BinWidth, 应为 正值。");
    } else if (equalsIgnoringCase(name, "XBinLimits") || equalsIgnoringCase(name, "YBinLimits")) {
        const std::vector<double> d = firstTwo(name, value);
        if (!std::isfinite(d[0]) || !std::isfinite(d[1])) msg::arg_error("%s 应为 有限值。", name.c_str());
        // Equal limits pass; only a descending pair is refused.
        if (d[0] > d[1]) msg::arg_error("%s 应为 单调递增。", name.c_str());
    } else if (equalsIgnoringCase(name, "FaceColor")) {
        if (equalsIgnoringCase(getStringProperty("DisplayStyle"), "tile") && textOrEmpty(value) != "flat")
            msg::arg_error("当 'DisplayStyle' 值为 'tile' 时，'FaceColor' 值必须为 'flat'");
    } else if (equalsIgnoringCase(name, "FaceLighting")) {
        if (equalsIgnoringCase(getStringProperty("DisplayStyle"), "tile") && textOrEmpty(value) != "none")
            msg::arg_error("当 'DisplayStyle' 值为 'tile' 时，'FaceLighting' 值必须为 'none'");
    }
}

// Both refusals come before the first write, so a bad edge vector leaves the derived properties as
// they were.
void Histogram2Object::applyEdges(const std::string& name, const value_ptr& value) {
    const std::optional<BinDerivation> edges = derivedEdges(value);
    if (!edges) msg::arg_error("%s 必须是长度至少为 2 的向量。", name.c_str());
    const BinDerivation d = *edges;
    if (!d.increasing) msg::arg_error("%s 应为 单调递增。", name.c_str());
    const std::size_t axis = equalsIgnoringCase(name, "XBinEdges") ? 0 : 1;
    if (d.uniform) {
        // Only this axis's element changes. With BinWidth [1 2] stored, XBinEdges {0, 5, 10} gives
        // [5 2], and NumBins gets 2 as its first element in the same way.
        std::vector<double> widths = storedPair(*this, "BinWidth");
        widths[axis] = d.width;
        DrawObject::setProperty("BinWidth", rowValue(widths));
    } else {
        // One uneven axis replaces the whole pair with text. If the other axis then gets even
        // edges of width 1, storedPair starts from zeros and the uneven axis is left with width 0.
        DrawObject::setProperty("BinWidth", textValue("nonuniform"));
    }
    std::vector<double> counts = storedPair(*this, "NumBins");
    counts[axis] = d.numBins;
    DrawObject::setProperty("NumBins", rowValue(counts));
    DrawObject::setProperty(axis == 0 ? "XBinLimits" : "YBinLimits", rowValue({d.first, d.last}));
}

bool Histogram2Object::setProperty(const std::string& name, const value_ptr& value) {
    if (equalsIgnoringCase(name, "XBinEdges") || equalsIgnoringCase(name, "YBinEdges")) {
        applyEdges(name, value);
    } else {
        checkValue(name, value);
        if (equalsIgnoringCase(name, "Data")) {
            DrawObject::setProperty("BinCountsMode", textValue("auto"));
        } else if (equalsIgnoringCase(name, "DisplayStyle")) {
            if (!equalsIgnoringCase(textOrEmpty(value), "bar3")) {
                // Face colour and lighting are read before being overwritten, so that a later
                // switch to "bar3" can put them back. These writes go to DrawObject and so skip
                // checkValue, whose rules depend on the style still stored here.
                savedFaceColor = getPropertyValue("FaceColor");
                DrawObject::setProperty("FaceColor", textValue("flat"));
                savedFaceLighting = getPropertyValue("FaceLighting");
                DrawObject::setProperty("FaceLighting", textValue("none"));
            } else {
                // Falls back to "auto" and "lit" when no other style has saved anything yet.
                DrawObject::setProperty("FaceColor", savedFaceColor ? savedFaceColor : textValue("auto"));
                DrawObject::setProperty("FaceLighting", savedFaceLighting ? savedFaceLighting : textValue("lit"));
            }
        }
    }
    return DrawObject::setProperty(name, value);
}

bool Histogram2Object::queryRangeFirst(double* low, double* high) const {
    double lo = 0, hi = 0;
    // Works through locals, so the caller's low and high stay untouched when there is no value
    // other than NaN.
    if (!rangeOf(numbersIn(getPropertyValue("Values")), lo, hi)) return false;
    *low = lo;
    *high = hi;
    return true;
}

namespace {

// What the bin colours are looked up from: the values (in place when they are contiguous doubles),
// their range, and the parent's colormap as a name or a matrix. False without axes or values.
struct BinColourSource {
    value_ptr values;
    std::vector<double> converted;
    // Points either into the payload of `values` or into `converted`, so it is valid only as long
    // as this object keeps them. A copy of the struct would still point into the `converted` of
    // the original.
    std::span<const double> v;
    double limits[2] = {0, 1};
    std::string name;
    value_ptr map;
};

bool binColourSource(const GraphicsBase& object, BinColourSource& src) {
    const auto* axis = dynamic_cast<const Axis*>(HandleRegistry::instance().find(object.parent));
    if (!axis) return false;
    src.values = object.getPropertyValue("Values");
    if (src.values && src.values->type() == ZA_DOUBLE && src.values->has_payload() &&
        src.values->payload<zelv::matrix<double>>().is_contiguous()) {
        const auto& m = src.values->payload<zelv::matrix<double>>();
        src.v = std::span<const double>(m.data(), static_cast<std::size_t>(m.size()));
    } else {
        src.converted = numbersIn(src.values);
        src.v = src.converted;
    }
    double lo = 0, hi = 0;
    // Values that are all NaN count as no values, so the callers get no colours at all.
    if (src.v.empty() || !rangeOf(src.v, lo, hi)) return false;
    // Equal values take the map's lowest colour.
    if (!(hi > lo)) hi = lo + 1;
    src.limits[0] = lo;
    src.limits[1] = hi;
    src.map = axis->getPropertyValue("Colormap");
    // The name stays empty for a colormap given as a matrix; the callers use that to choose
    // between name and matrix.
    if (isText(src.map)) src.name = textOrEmpty(src.map);
    return true;
}

// The colours of the values as an N-by-3 matrix through the parent's colormap; null without axes
// or values.
std::shared_ptr<za_obj> binColorMatrix(const GraphicsBase& object) {
    BinColourSource src;
    if (!binColourSource(object, src)) return nullptr;
    return resolveColorData(src.name, src.name.empty() && src.map ? src.map.get() : nullptr, src.v, src.limits);
}

}  // namespace

std::vector<std::array<double, 3>> Histogram2Object::binColors() const {
    std::vector<std::array<double, 3>> rows;
    BinColourSource src;
    if (!binColourSource(*this, src)) return rows;
    if (const NamedColormap* named = src.name.empty() ? nullptr : findNamedColormap(lowerAscii(src.name))) {
        // A named map is looked up block by block straight into the rows.
        constexpr std::size_t block = 1024;
        // Holds three columns one after another, each `block` long: value i has its components at
        // i, 1024 + i and 2048 + i. That spacing also holds for a shorter last block, as with 2500
        // values, which split into 1024, 1024 and 452.
        double colours[3 * block];
        rows.reserve(src.v.size());
        for (std::size_t start = 0; start < src.v.size(); start += block) {
            const std::size_t n = std::min(block, src.v.size() - start);
            // The limits come from the whole set of values, not from the block, so equal values
            // get equal colours in different blocks.
            lookupColors(named->rule, named->anchors, src.v.subspan(start, n), src.limits[0], src.limits[1], colours, block);
            for (std::size_t i = 0; i < n; ++i) rows.push_back({colours[i], colours[block + i], colours[2 * block + i]});
        }
        return rows;
    }
    // Reached for a colormap matrix and for a name that findNamedColormap does not know. A result
    // that is not a double matrix gives no rows.
    const std::shared_ptr<za_obj> m =
        resolveColorData(src.name, src.name.empty() && src.map ? src.map.get() : nullptr, src.v, src.limits);
    if (!m || m->type() != ZA_DOUBLE || !m->has_payload()) return rows;
    const auto& colours = m->payload<zelv::matrix<double>>();
    const long n = colours.size() / 3;
    rows.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) rows.push_back({colours(i, 0), colours(i, 1), colours(i, 2)});
    return rows;
}

DrawRecord Histogram2Object::lineStyleRecord() const {
    DrawRecord r;
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    r.style.edgeAlpha = getPropertyValue("EdgeAlpha");
    r.style.faceAlpha = getPropertyValue("FaceAlpha");

    std::vector<double> c;
    const GraphicsBase* axes = HandleRegistry::instance().find(parent);
    if (dynamic_cast<const Axis*>(axes)) {
        if (const std::optional<long> n = seriesNumber(*this)) {
            // SeriesIndex 0 keeps the colour of the last record built, if there is one; otherwise
            // orderRow supplies the first row. seriesColor therefore carries state from one call
            // to the next, although the method is const.
            if (*n == 0 && !seriesColor.empty()) {
                c = seriesColor;
            } else {
                long k = 1;
                c = orderRow(*axes, *n, k);
                seriesColor = c;
            }
        } else {
            // A SeriesIndex that is not numeric also resets the remembered colour to black, which
            // a later index of 0 then reuses.
            c = seriesColor = {0, 0, 0};
        }
    }
    const value_ptr face = getPropertyValue("FaceColor");
    if (isText(face)) {
        const std::string t = textOrEmpty(face);
        if (t == "auto") {
            r.style.faceColor = rowValue(c);
        } else if (t == "flat") {
            // "flat" yields one colour row per value instead of a single colour, or an empty
            // matrix when there are no axes or values.
            const std::shared_ptr<za_obj> m = binColorMatrix(*this);
            r.style.faceColor = m ? value_ptr(m) : matrixValue({});
        } else {
            r.style.faceColor = face;
        }
    } else if (isDoubleArray(face)) {
        r.style.faceColor = face;
    }
    const value_ptr edge = getPropertyValue("EdgeColor");
    if (isText(edge) && textOrEmpty(edge) == "auto") {
        // The automatic edge is a darker shade of the series colour, whatever FaceColor says: {0,
        // 0.5, 1} becomes {0, 0.4, 0.8}.
        std::vector<double> dim = c;
        for (double& x : dim) x *= 0.8;
        r.color = r.style.edgeColor = rowValue(dim);
    } else if (isText(edge) || isDoubleArray(edge)) {
        r.color = r.style.edgeColor = edge;
    }
    return r;
}

// Building the record for the legend can also update seriesColor, just as drawing does. With a
// "flat" face the icon's style carries the colours of all values.
LegendIcon Histogram2Object::legendIcon() const {
    LegendIcon icon;
    icon.parts.push_back("rectangle");
    icon.styles.push_back(lineStyleRecord());
    return icon;
}

}  // namespace zelv::graph
