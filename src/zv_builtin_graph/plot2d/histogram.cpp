// histogram: a histogram object of numeric data; its bins follow from NumBins, BinWidth,
// BinMethod, BinLimits or BinEdges and are recomputed, with counts and outline, after a change.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_value.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plot2d/histogram_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

// Creates histogram objects and keeps their bins, counts and outline in step with their
// properties. A call runs from histogramBody through parseHistogramArguments, which gathers
// checked values in a map, to a new object that takes them as properties. Later property changes
// enter at applyHistogramChanges, and both ways meet in applyHistogramChangesInOrder. There
// recomputeBins must come first, because it stores the BinEdges from which updateHistogramData
// derives counts, values, vertices and ranges. The list declared here holds the objects of the
// current call.
CreatedObjects histogramResultList;

bool isFinite(double v) { return std::fabs(v) <= DBL_MAX; }
// Stops at ZA_SINGLE, while isNumeric goes on to the complex types. parseHistogramArguments uses
// the difference to give complex input a different message from input that is no number.
bool isRealNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_SINGLE; }
bool isNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

// An empty numeric, char, logical or string array: an argument that holds nothing to draw.
bool isEmptyArray(const value_ptr& v) {
    // Null counts as empty. For the array types one zero dimension is enough, so 0-by-3 is empty;
    // values of other types are never empty here.
    if (!v) return true;
    const int t = v->type();
    const bool array = (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING;
    if (!array) return false;
    for (long d : internal::getDimVec(v))
        if (d == 0) return true;
    return false;
}

// Bin properties in the order a set's unordered change list is read: the later, the more
// specific, so that a set naming several recomputes by the one that says most.
const char* const binProperties[] = {"Data", "BinLimitsMode", "BinLimits", "BinMethod", "BinWidth", "NumBins", "BinEdges"};

// Matches without regard to case and returns the entry of the static table, so the pointer stays
// valid after the call. Null means that the property does not affect the bins, as with
// Normalization.
const char* canonicalBinProperty(const std::string& name) {
    for (const char* p : binProperties)
        if (equalsIgnoringCase(name, p)) return p;
    return nullptr;
}

// Returns the first match in the order of the map, or null. The pointer leads into the map and
// must not outlive the entry.
const value_ptr* findAny(const NameValueMap& map, const char* name) {
    for (const std::string& n : map.order)
        if (equalsIgnoringCase(n, name)) return &map.entries.at(n);
    return nullptr;
}

// A double value is shared, not copied. Other types become a new double matrix of the same
// dimensions, so an int32 2-by-3 array stays 2-by-3.
value_ptr doubleCopy(const value_ptr& v) {
    if (v->type() == ZA_DOUBLE) return v;
    auto* m = new matrix<double>(internal::getDimVec(v));
    const std::vector<double> e = realElements(*v);
    std::copy(e.begin(), e.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

void checkPositionalEdges(const std::vector<double>& e) {
    if (e.size() < 2) msg::arg_error("bin 边界必须是长度至少为 2 的向量。");
    double previous = -DBL_MAX;
    for (double x : e) {
        if (x < previous) msg::arg_error("edges, 应为 单调递增。");
        previous = x;
    }
}

// Works on the merged map, where positional values come before the named ones. Positional edges
// followed by 'NumBins', 3 are therefore refused like a named BinEdges would be, while NumBins
// before BinEdges passes.
void validateCombination(const NameValueMap& map) {
    bool edgesSeen = false;
    for (const std::string& n : map.order) {
        if (equalsIgnoringCase(n, "BinEdges")) {
            edgesSeen = true;
        } else if (edgesSeen) {
            for (const char* later : {"NumBins", "BinWidth", "BinMethod", "BinLimits"})
                if (equalsIgnoringCase(n, later))
                    msg::arg_error("'BinEdges' 参数不能后跟 'NumBins'、'BinWidth'、'BinMethod' 或 'BinLimits' 中的任何一个。");
        }
    }
    const auto* edges = findAny(map, "BinEdges");
    std::vector<double> e;
    if (edges) {
        e = realElements(**edges);
        for (std::size_t k = 1; k < e.size(); ++k)
            if (e[k - 1] > e[k]) msg::arg_error("edges, 应为 单调递增。");
    }
    if (const auto* counts = findAny(map, "BinCounts")) {
        const char* combination =
            "如果指定了要分布到各bin的数据时或 'NumBins'、'BinWidth'、'BinMethod' 或 'BinLimits' 中的任何一个值，则不支持 "
            "'BinCounts'，并且其长度必须等于 length(BinEdges)-1";
        // Given counts replace counting, so nothing that would lead to counting or to other bins
        // may stand beside them.
        for (const char* other : {"Data", "NumBins", "BinWidth", "BinMethod", "BinLimits"})
            if (findAny(map, other)) msg::arg_error(combination);
        const std::vector<double> c = realElements(**counts);
        // n bins have n + 1 edges: three counts need four edges.
        if (!edges || e.size() != c.size() + 1) msg::arg_error(combination);
        for (double x : c)
            if (x < 0) msg::arg_error("BinCounts 应为 非负。");
    }
    if (const auto* limits = findAny(map, "BinLimits")) {
        const std::vector<double> l = realElements(**limits);
        if (l.size() != 2) msg::arg_error("BinLimits, 应为 元素数目 等于 2 的数组。");
        // Equal limits pass; countEdges widens such a range when bins are made by number.
        if (l[0] > l[1]) msg::arg_error("BinLimits, 应为 单调递增。");
        if (!isFinite(l[0]) || !isFinite(l[1])) msg::arg_error("BinLimits, 应为 有限。");
    }
}

}  // namespace

void parseHistogramArguments(const inputs_t& in, bool leadingAxes, NameValueMap& map) {
    NameValueMap pairs;
    std::size_t n = in.size();
    // From here on n is used as the number of arguments in front of the name-value pairs, with a
    // leading axes included.
    applyNameValuePairs(in, "Histogram", n, pairs);
    const std::size_t start = leadingAxes ? 1 : 0;
    if (n > start + 2) msg::arg_error("输入参数过多");
    if (n > start) {
        const value_ptr& data = in[start];
        // Empty data is not an error. It leaves Data out of the map, and histogramBody creates no
        // object if nothing else is given.
        if (!isEmptyArray(data)) {
            if (!isRealNumeric(data)) msg::arg_error("警告: 应为实数。\n");
            std::string name = "Data";
            value_ptr checked;
            if (validatePropertyValue("Histogram", name, data, checked) != PropertyCheck::Ok) msg::arg_error("参数错误");
            map.set("Data", doubleCopy(data));
        }
    }
    if (n > start + 1) {
        const value_ptr& v = in[start + 1];
        if (!isNumeric(v)) msg::arg_error("属性-值对的输入数不对");
        if (!isRealNumeric(v)) msg::arg_error("警告: 应为实数。\n");
        const std::vector<double> e = realElements(*v);
        // One element is a bin count and any other number of elements is a list of edges, so 10
        // means NumBins and [0 5 10] means BinEdges.
        std::string name = e.size() == 1 ? "NumBins" : "BinEdges";
        value_ptr checked;
        if (validatePropertyValue("Histogram", name, v, checked) != PropertyCheck::Ok) msg::arg_error("参数错误");
        if (name == "BinEdges") {
            checkPositionalEdges(e);
        } else {
            if (e[0] <= 0) msg::arg_error("NumBins, 应为 正值。");
            // The negated comparison also refuses NaN, which passes the test for positive values
            // above. 4.5 fails because its truncation is 4.
            if (!(std::fabs(e[0]) < 2147483648.0) || e[0] != std::trunc(e[0])) msg::arg_error("NumBins, 应为 整数。");
        }
        map.set(name, doubleCopy(v));
    }
    // Added after the positional values, since validateCombination and the choice of the recompute
    // trigger both depend on the order.
    for (const std::string& name : pairs.order) map.set(name, pairs.entries.at(name));
    validateCombination(map);
}

namespace {

// The last edge is hi itself and not lo + count * w, so rounding cannot shift the upper end.
std::vector<double> stepEdges(double lo, double w, double count, double hi) {
    std::vector<double> e;
    reserveEdges(e, count + 1);
    for (double i = 0; i < count; ++i) e.push_back(lo + i * w);
    e.push_back(hi);
    return e;
}

// Evenly spaced edges from exactly lo to hi; a zero range is widened by a half on each side so
// that its values land in a bin.
std::vector<double> countEdges(double& w, double lo, double hi, double nbins) {
    // With lo = hi = 3 and two bins, the width becomes 0.5 and the edges 2.5, 3, 3.5. The width
    // goes back through w for the BinWidth property.
    if (!(hi > lo)) {
        lo -= 0.5;
        hi += 0.5;
    }
    w = (hi - lo) / nbins;
    return stepEdges(lo, w, nbins, hi);
}

// Keeps both limits exact and lets the last bin be narrower: from 0 to 1 with width 0.4 the edges
// are 0, 0.4, 0.8, 1. The width is first raised to at least range / 65536, which bounds the number
// of bins.
std::vector<double> widthEdgesManual(double& w, double lo, double hi) {
    const double range = hi - lo;
    w = std::max(range * 1.52587890625e-05, w);
    const double k = range / w;
    std::vector<double> e;
    reserveEdges(e, std::floor(k) + 2);
    for (double i = 0; i <= k; ++i) e.push_back(lo + i * w);
    if (e.empty() || hi > e.back() || e.size() == 1) e.push_back(hi);
    return e;
}

// Lines the edges up with multiples of the width, so they can reach beyond the data. From 2.3 to
// 7.1 with width 2, left is 2, k is ceil(2.55) = 3 and the edges are 2, 4, 6, 8.
std::vector<double> widthEdgesAuto(double& w, double xmin, double xmax) {
    const double range = xmax - xmin;
    double left = std::floor(xmin / w) * w;
    double k = std::ceil((xmax - left) / w);
    // Data of a single value can give k = 0 and still needs one bin: 4 with width 2 gets the edges
    // 4 and 6.
    if (!(k > 1)) k = 1;
    if (k > 65536) {
        // With 65535 widths across the range, one bin is left over to absorb the rounding of the
        // left edge. When that edge stays at xmin, the range is divided into 65536 bins instead.
        const double s = range / 65535;
        const double left2 = std::floor(xmin / s) * s;
        k = 65536;
        if (left2 + 65535 * s >= xmax) {
            w = range / 65536;
            left = xmin;
        } else {
            w = s;
            left = left2;
        }
    }
    std::vector<double> e;
    reserveEdges(e, k + 1);
    for (double i = 0; i <= k; ++i) e.push_back(left + i * w);
    // Makes up for rounding, so that the largest value is not past the last edge.
    if (e.back() < xmax) e.back() = xmax;
    return e;
}

void recomputeBins(HistogramObject& h, std::string name) {
    // Edges that were set directly are already the result; deriving them again would overwrite
    // them.
    if (name == "BinEdges") return;
    const DoubleElements data = doubleElementsOf(h.getPropertyValue("Data"));
    double xmin = 0, xmax = 1;
    if (!finiteRange(data.values, xmin, xmax)) {
        xmin = 0;
        xmax = 1;
    }
    const double nbins = h.getDoubleProperty("NumBins");
    double w = h.getDoubleProperty("BinWidth");
    // New data or limits do not say how to bin, so the stored width decides, then the number of
    // bins, then the method. With automatic limits and a stored width of 2, data from 0 to 10 has
    // 5 bins, and new data from 0 to 20 gets 10.
    if (name == "Data" || name == "BinLimits" || name == "BinLimitsMode")
        name = w > 0 ? "BinWidth" : nbins >= 1 ? "NumBins" : "BinMethod";
    const std::string method = h.getStringProperty("BinMethod");
    const std::vector<double> limits = h.getDoubleVectorProperty("BinLimits");
    std::vector<double> edges;
    // Manual limits that were never given bin over the data's range, as automatic ones do.
    if (equalsIgnoringCase(h.getStringProperty("BinLimitsMode"), "manual") && limits.size() >= 2) {
        const double lo = limits.front(), hi = limits.back();
        if (name == "NumBins") {
            edges = countEdges(w, lo, hi, nbins);
        } else if (name == "BinWidth") {
            edges = widthEdgesManual(w, lo, hi);
        } else {
            // The method sees only the values within the manual limits, so outliers beyond them do
            // not affect the bins.
            std::vector<double> inside;
            for (double v : data.values)
                if (lo <= v && v <= hi) inside.push_back(v);
            edges = binEdgesByMethod(inside, method, w, true, lo, hi, BinRules::histogram);
        }
    } else {
        if (name == "NumBins") {
            // A zero range cannot be divided into bins, so countEdges widens it instead.
            if (xmax > xmin) {
                w = (xmax - xmin) / nbins;
                edges = niceBinEdges(w, xmin, xmax, nbins);
            } else {
                edges = countEdges(w, xmin, xmax, nbins);
            }
        } else if (name == "BinWidth") {
            edges = widthEdgesAuto(w, xmin, xmax);
        } else {
            edges = binEdgesByMethod(data.values, method, w, false, xmin, xmax, BinRules::histogram);
        }
        // Automatic limits follow the edges, which may lie outside the data. The qualified call
        // runs the base class version of setProperty and passes by any override in
        // HistogramObject.
        if (!edges.empty()) h.GraphicsBase::setProperty("BinLimits", rowValue({edges.front(), edges.back()}));
    }
    // No edges (nothing the checked properties allow) keeps the bins there were.
    if (edges.empty()) return;
    // A width that is not positive stands for bins without a common width and is stored as text.
    h.GraphicsBase::setProperty("BinWidth", w > 0 ? rowValue({w}) : textValue("nonuniform"));
    // Counted from the edges actually made, whichever property led to them.
    h.GraphicsBase::setProperty("NumBins", rowValue({static_cast<double>(edges.size() - 1)}));
    h.GraphicsBase::setProperty("BinEdges", rowValue(edges));
}

// Infinite outer edges drawn a little past the finite ones.
std::vector<double> drawingEdges(std::vector<double> e) {
    // a and b become the first and last finite edge; the size of e in a means that there is none,
    // and then -1 and 1 are used.
    std::size_t a = e.size(), b = e.size();
    for (std::size_t k = 0; k < e.size(); ++k)
        if (isFinite(e[k])) {
            if (a == e.size()) a = k;
            b = k;
        }
    bool infinite = false;
    for (double x : e) infinite = infinite || std::isinf(x);
    if (!infinite) return e;
    double left = -1, right = 1;
    if (a < e.size()) {
        if (a == b) {
            left = e[a] - 1;
            right = e[b] + 1;
        } else {
            // The gap is twice the neighbouring bin width plus 0.35. The edges -Inf, 0, 1, 3, Inf
            // are drawn from 0 - 2.35 = -2.35 to 3 + 4.35 = 7.35.
            left = e[a] - (2 * (e[a + 1] - e[a]) + 0.35);
            right = e[b] + 2 * (e[b] - e[b - 1]) + 0.35;
        }
    }
    for (double& x : e) {
        if (x == -std::numeric_limits<double>::infinity()) x = left;
        if (x == std::numeric_limits<double>::infinity()) x = right;
    }
    return e;
}

}  // namespace

// Rebuilds what follows from the stored BinEdges, so changed bins must be recomputed before this
// call. Without edges the object keeps its previous counts and outline.
void updateHistogramData(HistogramObject& h) {
    const std::vector<double> edges = h.getDoubleVectorProperty("BinEdges");
    if (edges.empty()) return;
    const std::size_t nbins = edges.size() - 1;
    std::vector<double> counts(nbins, 0.0);
    if (equalsIgnoringCase(h.getStringProperty("BinCountsMode"), "manual")) {
        const std::vector<double> given = h.getDoubleVectorProperty("BinCounts");
        // A list of counts that is too short is filled up with zeros, and one that is too long is
        // cut to the number of bins.
        std::copy_n(given.begin(), std::min(given.size(), nbins), counts.begin());
    } else {
        const DoubleElements data = doubleElementsOf(h.getPropertyValue("Data"));
        countIntoBins(data.values, edges, BinSide::left, counts.data());
    }
    const std::string how = h.getStringProperty("Normalization");
    // The total covers only what landed in a bin, so the probabilities add up to 1 even when data
    // lies outside the edges. histcounts divides by the number of data elements instead.
    double total = 0;
    for (double c : counts) total += c;
    std::vector<double> values(nbins);
    double running = 0;
    for (std::size_t k = 0; k < nbins; ++k) {
        const double w = edges[k + 1] - edges[k];
        // For counts 2, 3, 5 and edges 0, 1, 2, 4 the total is 10. The cumcount is 2, 5, 10, the
        // cdf 0.2, 0.5, 1, the countdensity 2, 3, 2.5 and the pdf 0.2, 0.3, 0.25.
        running += counts[k];
        if (how == "countdensity")
            values[k] = counts[k] / w;
        else if (how == "cumcount")
            values[k] = running;
        else if (how == "probability")
            values[k] = counts[k] / total;
        else if (how == "pdf")
            values[k] = counts[k] / total / w;
        else if (how == "cdf")
            values[k] = running / total;
        else
            values[k] = counts[k];
    }
    h.GraphicsBase::setProperty("BinCounts", rowValue(counts));
    h.GraphicsBase::setProperty("Values", rowValue(values));

    // The shapes are kept with the object and reused; the first update, or private data of another
    // type, leads to a new holder.
    auto* shapes = dynamic_cast<HistogramPrivateData*>(h.privateData.get());
    if (!shapes) {
        h.privateData = std::make_unique<HistogramPrivateData>();
        shapes = static_cast<HistogramPrivateData*>(h.privateData.get());
    }
    // Replaces infinite edges for the outline only; counts and bin widths above come from the real
    // edges.
    const std::vector<double> e = drawingEdges(edges);
    const bool horizontal = equalsIgnoringCase(h.getStringProperty("Orientation"), "horizontal");
    const auto vertex = [horizontal](double x, double y) {
        return horizontal ? std::vector<double>{y, x} : std::vector<double>{x, y};
    };
    shapes->vertices.clear();
    shapes->faces.clear();
    if (h.getStringProperty("DisplayStyle") == "stairs") {
        // One outline runs up from the baseline, along two points per bin and down again, so two
        // bins give six vertices in a single face.
        shapes->vertices.reserve(2 * nbins + 2);
        shapes->vertices.push_back(vertex(e[0], 0));
        for (std::size_t k = 0; k < nbins; ++k) {
            shapes->vertices.push_back(vertex(e[k], values[k]));
            shapes->vertices.push_back(vertex(e[k + 1], values[k]));
        }
        shapes->vertices.push_back(vertex(e[nbins], 0));
        std::vector<double> face(shapes->vertices.size());
        // Faces number their vertices from 1, not from 0.
        for (std::size_t k = 0; k < face.size(); ++k) face[k] = static_cast<double>(k + 1);
        shapes->faces.push_back(std::move(face));
    } else {
        shapes->vertices.reserve(4 * nbins);
        shapes->faces.reserve(nbins);
        for (std::size_t k = 0; k < nbins; ++k) {
            for (const auto& [x, y] : {std::pair{e[k], 0.0}, {e[k], values[k]}, {e[k + 1], values[k]}, {e[k + 1], 0.0}})
                shapes->vertices.push_back(vertex(x, y));
            // Bars share no vertices: the second bin, k = 1, has vertices 5 to 8.
            const double f = static_cast<double>(4 * k);
            shapes->faces.push_back({f + 1, f + 2, f + 3, f + 4});
        }
    }
    double top = 0;
    bool any = false;
    // A bin of zero width can have an infinite density, and a total of zero gives NaN. Both are
    // skipped so that the range stays finite.
    for (double v : values)
        if (isFinite(v) && (!any || v > top)) top = v, any = true;
    const std::pair<double, double> along{e.front(), e.back()}, across{0.0, std::max(top, 0.0)};
    h.rangeFromData = false;
    h.ranges[0] = horizontal ? across : along;
    h.ranges[1] = horizontal ? along : across;
}

// The last bin property in the order decides how to bin: Data, NumBins, Normalization recomputes
// by NumBins. Without any bin property the edges stay, but counts and outline are still rebuilt,
// as a new Normalization or Orientation needs.
void applyHistogramChangesInOrder(HistogramObject& h, const std::vector<std::string>& order) {
    const char* trigger = nullptr;
    for (const std::string& n : order)
        if (const char* p = canonicalBinProperty(n)) trigger = p;
    if (trigger) recomputeBins(h, trigger);
    updateHistogramData(h);
}

void applyHistogramChanges(const std::vector<GraphicsBase*>& objects,
                           const std::unordered_map<std::string, value_ptr>& changed) {
    std::vector<std::string> order;
    // Looping over the table first gives the same order whatever the map's iteration order. If
    // BinWidth and Data change together, the result is Data, BinWidth, and the width decides.
    for (const char* p : binProperties)
        for (const auto& entry : changed)
            if (equalsIgnoringCase(entry.first, p)) order.push_back(p);
    for (GraphicsBase* o : objects)
        if (auto* h = dynamic_cast<HistogramObject*>(o)) applyHistogramChangesInOrder(*h, order);
}

void histogramBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // Drops the objects of the previous call, so that they are not passed to finishPlotCall again.
    histogramResultList.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    NameValueMap map;
    // Checked before any axes exist, so that a refused call leaves nothing behind.
    parseHistogramArguments(in, leadingAxes, map);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    bool create = false;
    // An object is made only if at least one value is not empty. Otherwise the axes are still
    // found or made, and the call finishes with an empty list.
    for (const std::string& n : map.order) create = create || !isEmptyArray(map.entries.at(n));
    if (create) {
        NextPlotScope scope(*axes);
        auto* h = new HistogramObject(axes->handle, "Histogram", "Histogram");
        histogramResultList.push_back(h);
        axes->nextPlotPending = false;
        try {
            h->applyProperties(map);
            if (findAny(map, "SeriesIndex"))
                axes->GraphicsBase::setProperty("NextSeriesIndex",
                                                makeScalarValue(axes->getDoubleProperty("NextSeriesIndex") - 1));
            // Runs after applyProperties because recomputeBins reads its input back from the
            // object. The order of the map makes the bin option named last the one that counts.
            applyHistogramChangesInOrder(*h, map.order);
        } catch (...) {
            // A refused property takes the call back: its histogram does not stay.
            deleteObject(h->handle);
            // The list must not keep a pointer to the deleted object.
            histogramResultList.clear();
            throw;
        }
    }
    finishPlotCall(*axes, out, histogramResultList);
}

}  // namespace zelv::graph
