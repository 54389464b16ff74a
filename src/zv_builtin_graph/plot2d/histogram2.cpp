// histogram2: a bivariate histogram object of paired data. Each axis takes its bins from the last
// of its bin properties that was set; the counts are one pass over the pairs.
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
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram2_plots.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plot2d/histogram_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Shared by successive calls: histogram2Body empties it on entry, adds the new histogram, and
// empties it again on failure before the object is deleted, so no pointer to a deleted histogram
// is left in it.
CreatedObjects histogram2ResultList;

constexpr double tinyWidth = 2.220446049250313e-16;

// NaN fails the comparison as well, so a true result rules out both infinities and NaN.
bool isFinite(double v) { return std::fabs(v) <= DBL_MAX; }

// Returns the first name in insertion order that matches whatever its case, or nullptr. The
// pointer refers into the map's own entries, so it is usable only while that entry stays in place.
const value_ptr* findAny(const NameValueMap& map, const char* name) {
    for (const std::string& n : map.order)
        if (equalsIgnoringCase(n, name)) return &map.entries.at(n);
    return nullptr;
}

// A double row or column of at least one element (exactly two dimensions).
bool isVectorShape(const value_ptr& v, std::size_t minimum) {
    const std::vector<long> d = internal::getDimVec(v);
    if (d.size() != 2) return false;
    const long n = d[0] * d[1];
    return (d[0] == 1 || d[1] == 1) && n >= static_cast<long>(minimum);
}

// A value that is already double comes back as the same shared object, without a copy. Other types
// are converted element by element into a new matrix of the same dimensions, which the returned
// value owns.
value_ptr asDouble(const value_ptr& v) {
    if (v->type() == ZA_DOUBLE) return v;
    auto* m = new matrix<double>(internal::getDimVec(v));
    const std::vector<double> e = realElements(*v);
    std::copy(e.begin(), e.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

void checkEdgeArgument(const value_ptr& v, const char* name) {
    if (!isVectorShape(v, 2)) msg::arg_error("%s 值必须是长度至少为 2 的向量。", name);
    const DoubleElements e = doubleElementsOf(v);
    // Equal neighbours pass and infinite ends are allowed; only a NaN or a step down is rejected.
    // So [1 1 2] is accepted and [1 3 2] is not.
    for (std::size_t k = 0; k < e.values.size(); ++k)
        if (std::isnan(e.values[k]) || (k > 0 && e.values[k] < e.values[k - 1])) msg::arg_error("%s 应为单调递增。", name);
}

}  // namespace

// Fills the map in an order that matters later: Data first, then the positional bin count or
// edges, then the name-value pairs. updateHistogram2InOrder lets the last bin property win, so a
// BinWidth pair overrides a positional bin count.
void parseHistogram2Arguments(const inputs_t& in, NameValueMap& map) {
    const std::size_t first = !in.empty() && isAxesValue(in[0]) ? 1 : 0;
    NameValueMap pairs;
    std::size_t index = in.size();
    applyNameValuePairs(in, "Histogram2", index, pairs);
    // The positional arguments between an optional leading axes and the first pair. None means
    // pairs only, two are x and y, three add a bin count, four add x and y edges; a lone x is
    // refused.
    const std::size_t n = index - first;
    if (n == 1 || n > 4) msg::arg_error("输入参数无效。");
    for (std::size_t k = first; k < index; ++k) {
        const int t = in[k]->type();
        if (t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) msg::arg_error("数据应为 实数。");
        if (!((t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_LOGICAL)) msg::arg_error("输入参数无效。");
    }
    if (n > 0) {
        const value_ptr x = asDouble(in[first]), y = asDouble(in[first + 1]);
        const std::vector<long> dx = internal::getDimVec(x), dy = internal::getDimVec(y);
        // Sizes agree in every dimension: Y is never read past its end.
        if (dx != dy) msg::arg_error("x、y 大小应该一致。");
        const long count = numelOf(*x);
        // With empty x and y nothing positional is stored, neither Data nor the bin count or
        // edges, and histogram2Body then finds something to draw only if a pair supplies it.
        if (count > 0) {
            const DoubleElements xs = doubleElementsOf(x), ys = doubleElementsOf(y);
            // One matrix with x in its first column and y in its second. Storage runs column by
            // column, so y starts at offset count; the code that reads Data back relies on this by
            // taking half the element count as the row number.
            auto* data = new matrix<double>(count, 2);
            std::copy(xs.values.begin(), xs.values.end(), data->data());
            std::copy(ys.values.begin(), ys.values.end(), data->data() + count);
            map.set("Data", std::make_shared<const za_obj>(ZA_DOUBLE, data));
            if (n == 3) {
                const value_ptr b = asDouble(in[first + 2]);
                const DoubleElements bins = doubleElementsOf(b);
                bool ok = isVectorShape(b, 1) && bins.values.size() <= 2;
                for (double v : bins.values) ok = ok && isFinite(v) && v > 0;
                if (!ok) msg::arg_error("nBins 必须为正整数标量或由正整数组成的二元素向量。");
                // front and back are the same element for a scalar, so 5 is stored as {5, 5} while
                // [4 6] stays {4, 6}. The shape test above has already thrown on an empty value,
                // which would have neither.
                map.set("NumBins", rowValue({bins.values.front(), bins.values.back()}));
            } else if (n == 4) {
                const value_ptr xe = asDouble(in[first + 2]), ye = asDouble(in[first + 3]);
                checkEdgeArgument(xe, "XBinEdges");
                checkEdgeArgument(ye, "YBinEdges");
                map.set("XBinEdges", xe);
                map.set("YBinEdges", ye);
            }
        }
    }
    for (const std::string& name : pairs.order) map.set(name, pairs.entries.at(name));
}

namespace {

// ---- Bins of one axis ----

struct AxisBins {
    // Working state of one axis. width and count start from the stored properties and are
    // overwritten by the rule that runs; lo and hi are the finite data range, both 0 without data;
    // recomputed tells the write-back which edges are new. The mode property's name is this name
    // plus "Mode".
    const char* limitsName;
    double width;
    double count;
    double lo, hi;
    std::vector<double> edges;
    bool recomputed = false;
};

// Holds when each value is whole and fits a 32-bit signed integer; NaN fails the range test. An
// empty span also gives true, so callers deal with emptiness first.
bool isIntegerData(std::span<const double> values) {
    for (double v : values)
        if (!(v >= -2147483648.0 && v <= 2147483647.0) || v != std::trunc(v)) return false;
    return true;
}

// The normal-reference width with the exponent of two dimensions; 1 for a degenerate spread.
double scottWidth(const BinStatistics& s, std::size_t n) {
    // With a spread of 1 and 16 values this is 3.5 * 1 * 0.5 = 1.75. A constant sample has spread
    // 0 and falls to the width of 1, which keeps later divisions by the width finite.
    const double w = 3.5 * s.spread * std::pow(static_cast<double>(n), -0.25);
    return w < tinyWidth ? 1 : w;
}
double fdWidth(const BinStatistics& s, std::size_t n) {
    if (n < 2) return 1;
    const double w = 2 * s.interquartileRange * std::pow(static_cast<double>(n), -0.25);
    return w < tinyWidth ? 1 : w;
}

// Builds edges from the method name and reports width and count through the references. Empty
// values or an unknown method give no edges and leave both references as they were.
std::vector<double> axisEdgesByMethod(std::span<const double> values, const std::string& method, double& width,
                                      double& count, bool fixed, double lo, double hi, double commonWidth) {
    if (values.empty()) return {};
    BinStatistics stats;
    binStatistics(values, stats);
    std::vector<double> e;
    // For "auto", whole numbers over a span of at most 50 get bins centred on the integers: data
    // from 3 to 20 with automatic limits gives edges 2.5, 3.5 up to 20.5, which is 18 bins. With
    // fixed limits, lo and hi are those limits rather than the data range.
    if (method == "integers" || (method == "auto" && isIntegerData(values) && hi - lo <= 50)) {
        e = integerBinEdges(values, width, fixed, lo, hi);
    } else if (method == "auto" || method == "scott" || method == "fd") {
        // Fixed limits use this axis's own width, shrunk so that a whole number of bins fits:
        // limits 0 to 10 and a width of 3 give 4 bins of 2.5. Automatic limits take the width
        // shared by both axes and round it to a neat step, so 1.75 becomes 2.
        if (fixed) {
            width = method == "fd" ? fdWidth(stats, values.size()) : scottWidth(stats, values.size());
            e = limitBinEdges(width, lo, hi);
        } else {
            width = commonWidth;
            e = niceBinEdges(width, lo, hi, 0);
        }
    } else {
        return {};
    }
    count = static_cast<double>(e.size()) - 1;
    return e;
}

std::vector<double> evenEdges(double start, double w, double count) {
    std::vector<double> e;
    reserveEdges(e, count + 1);
    for (double i = 0; i <= count; ++i) e.push_back(start + i * w);
    return e;
}

// From 2^52 on a double has no fractional part, so rounding has nothing to do and the value is
// passed through, as are infinities and NaN.
double floorBounded(double q) { return std::fabs(q) < 4503599627370496.0 ? std::floor(q) : q; }
double ceilBounded(double q) { return std::fabs(q) < 4503599627370496.0 ? std::ceil(q) : q; }

// In "auto" mode the edges come from the data range and the limits property is then rewritten to
// the outer edges. In any other mode the stored limits are kept and the edges are fitted between
// them. Without two stored limits the edges stay empty.
void computeAxisBinEdges(Histogram2Object& h, std::span<const double> values, AxisBins& axis,
                         const std::string& driver, const std::string& method, double commonWidth) {
    const std::string mode = h.getStringProperty(std::string(axis.limitsName) + "Mode");
    std::vector<double>& e = axis.edges;
    double& w = axis.width;
    double& n = axis.count;
    if (equalsIgnoringCase(mode, "auto")) {
        const double lo = axis.lo, hi = axis.hi, range = hi - lo;
        if (driver == "NumBins" && !(hi > lo)) {
            // One value throughout: n even bins over a unit range around it, as histogram does.
            w = 1 / n;
            reserveEdges(e, n + 1);
            for (double i = 0; i < n; ++i) e.push_back(lo - 0.5 + i * w);
            e.push_back(hi + 0.5);
        } else if (driver == "NumBins") {
            // The even step is only a starting point for niceBinEdges, which keeps the bin count
            // and picks a rounder width and start. Data from 1 to 10 in 4 bins has a step of 2.25
            // and ends with edges 0, 2.5, 5, 7.5 and 10. A range that overflows to infinity starts
            // from a width of 1 instead.
            const double step = range / n;
            w = isFinite(step) && step > 0 ? step : 1;
            e = niceBinEdges(w, lo, hi, n);
        } else if (driver == "BinWidth") {
            // The first edge is the multiple of the width at or below the minimum. For data from
            // 1.3 to 4.2 and a width of 0.5 it is 1, then ceil(3.2 / 0.5) = 7 bins reach 4.5.
            double start = floorBounded(lo / w) * w;
            const double k = ceilBounded((hi - start) / w);
            // Too many bins: the width grows until 65536 of them cover the range. Dividing by
            // 65535 leaves one spare bin to make up for the start being moved down to a multiple.
            // When 65535 bins already reach the maximum the spare is not needed, and the range is
            // split into 65536 from the minimum itself.
            if (k > 65536) {
                n = 65536;
                w = range / 65535;
                start = floorBounded(lo / w) * w;
                if (start + 65535 * w >= hi) {
                    w = range / 65536;
                    start = lo;
                }
            } else {
                n = k > 1 ? k : 1;
            }
            e = evenEdges(start, w, n);
            // Rounding in start + i * w can leave the last edge just short of the maximum; moving
            // it there keeps the largest value inside the last bin.
            if (hi > e.back()) e.back() = hi;
        } else if (driver == "BinMethod") {
            e = axisEdgesByMethod(values, method, w, n, false, lo, hi, commonWidth);
        }
        if (!e.empty()) h.GraphicsBase::setProperty(axis.limitsName, rowValue({e.front(), e.back()}));
        return;
    }
    const std::vector<double> limits = h.getDoubleVectorProperty(axis.limitsName);
    if (limits.size() < 2) return;
    const double lo = limits.front(), hi = limits.back(), range = hi - lo;
    if (driver == "NumBins") {
        w = range / n;
        reserveEdges(e, n + 1);
        for (double i = 0; i < n; ++i) e.push_back(lo + i * w);
        // The limit itself is stored rather than lo + n * w, so rounding cannot shift the upper
        // end.
        e.push_back(hi);
    } else if (driver == "BinWidth") {
        // The factor is 1/65536, which bounds the number of full-width bins. The last bin is cut
        // at the upper limit: limits 0 to 10 with a width of 3 give edges 0, 3, 6, 9 and 10, so
        // four bins of which the last is narrower.
        w = std::max(w, range * 1.52587890625e-05);
        const double k = range / w;
        reserveEdges(e, std::floor(k) + 2);
        for (double i = 0; i <= k; ++i) e.push_back(lo + i * w);
        if (e.size() == 1 || hi > e.back()) e.push_back(hi);
        n = static_cast<double>(e.size()) - 1;
    } else if (driver == "BinMethod") {
        // Only values within the limits enter the statistics, so data outside them has no effect
        // on the width.
        std::vector<double> inside;
        for (double v : values)
            if (v >= lo && v <= hi) inside.push_back(v);
        e = axisEdgesByMethod(inside, method, w, n, true, lo, hi, commonWidth);
    }
}

// What an axis's last set name makes it do: nothing (empty), keep its edges, or a rule.
std::string ruleOf(const std::string& driver, const char* limitsName) {
    if (driver.empty()) return {};
    // None of these names fixes a width or a count by itself, so the bin method decides. The
    // comparisons are exact, which works because the drivers arrive in the spelling of xList and
    // yList.
    if (driver == "Data" || driver == limitsName || driver == std::string(limitsName) + "Mode") return "BinMethod";
    if (driver.find("BinEdges") != std::string::npos) return {};
    return driver;
}

std::pair<double, double> twoOf(const Histogram2Object& h, const char* name) {
    const value_ptr v = h.getPropertyValue(name);
    // Yields {0, 0} for a missing value, for one that is not numeric, such as the "nonuniform"
    // text of BinWidth, and for fewer than two elements.
    if (!v || v->type() < ZA_INT8 || v->type() > ZA_SINGLE) return {0, 0};
    const std::vector<double> d = realElements(*v);
    if (d.size() < 2) return {0, 0};
    return {d[0], d[1]};
}

// Reads the stored counts, widths and data, runs the rule of each axis that has one, and writes
// the results back. BinWidth and NumBins hold both axes in one value, so an axis without a rule
// has its old number written back beside the new one; edges are stored per axis and only when
// recomputed.
void computeHistogram2Edges(Histogram2Object& h, const std::string& xDriver, const std::string& yDriver) {
    const std::string xRule = ruleOf(xDriver, "XBinLimits"), yRule = ruleOf(yDriver, "YBinLimits");
    const auto [nx, ny] = twoOf(h, "NumBins");
    const value_ptr widthValue = h.getPropertyValue("BinWidth");
    const bool nonuniform = marker::isTextValue(widthValue);
    const auto [wx, wy] = twoOf(h, "BinWidth");
    AxisBins x{"XBinLimits", wx, nx, 0, 0, {}}, y{"YBinLimits", wy, ny, 0, 0, {}};
    if (!xRule.empty() || !yRule.empty()) {
        const DoubleElements data = doubleElementsOf(h.getPropertyValue("Data"));
        const std::size_t rows = data.values.size() / 2;
        std::vector<double> xs, ys;
        xs.reserve(rows);
        ys.reserve(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            // Each column is filtered separately, so xs and ys can differ in length: a pair of 3
            // and NaN still widens the x range, though it is counted in no bin later.
            if (isFinite(data.values[r])) xs.push_back(data.values[r]);
            if (isFinite(data.values[rows + r])) ys.push_back(data.values[rows + r]);
        }
        // Without a finite x every range is 0; a finite x without a finite y bins y over [0, 0].
        if (!xs.empty()) {
            const auto [xlo, xhi] = std::minmax_element(xs.begin(), xs.end());
            x.lo = *xlo;
            x.hi = *xhi;
            if (!ys.empty()) {
                const auto [ylo, yhi] = std::minmax_element(ys.begin(), ys.end());
                y.lo = *ylo;
                y.hi = *yhi;
            }
        }
        const std::string method = lowerAscii(h.getStringProperty("BinMethod"));
        double common = 0;
        if ((xRule == "BinMethod" || yRule == "BinMethod") && method != "integers") {
            BinStatistics sx, sy;
            binStatistics(xs, sx);
            binStatistics(ys, sy);
            const double a = method == "fd" ? fdWidth(sx, xs.size()) : scottWidth(sx, xs.size());
            const double b = method == "fd" ? fdWidth(sy, ys.size()) : scottWidth(sy, ys.size());
            // The smaller width serves both axes when their limits are automatic: widths of 0.8
            // and 2 make 0.8 the starting width for x and y alike. Fixed limits ignore it.
            common = std::min(a, b);
        }
        if (!xRule.empty()) {
            computeAxisBinEdges(h, xs, x, xRule, method, common);
            x.recomputed = true;
        }
        if (!yRule.empty()) {
            computeAxisBinEdges(h, ys, y, yRule, method, common);
            y.recomputed = true;
        }
    }
    // Uneven edges keep their "nonuniform" width until an axis is binned again.
    if (!(nonuniform && !x.recomputed && !y.recomputed)) h.GraphicsBase::setProperty("BinWidth", rowValue({x.width, y.width}));
    // The edge list decides the stored count, so NumBins agrees with the edges whichever rule
    // produced them.
    if (x.recomputed && !x.edges.empty()) x.count = static_cast<double>(x.edges.size()) - 1;
    if (y.recomputed && !y.edges.empty()) y.count = static_cast<double>(y.edges.size()) - 1;
    h.GraphicsBase::setProperty("NumBins", rowValue({x.count, y.count}));
    if (x.recomputed) h.GraphicsBase::setProperty("XBinEdges", rowValue(x.edges));
    if (y.recomputed) h.GraphicsBase::setProperty("YBinEdges", rowValue(y.edges));
}

// ---- Counts ----

// The 0-based bin of a value over sorted edges, [e(i), e(i+1)) with the last bin closed; -1 when
// none. Evenly spaced edges are found by arithmetic and corrected against the edges themselves.
class BinFinder {
public:
    // Needs at least one edge, and holds a view only, so the edges must outlive the finder.
    // Arithmetic lookup is chosen when each edge lies within a quarter step of its even position:
    // 0, 1, 2.1, 3 qualifies, while 0, 1, 5 does not. An infinite range goes to the search as
    // well.
    explicit BinFinder(std::span<const double> e) : e_(e), bins_(static_cast<std::ptrdiff_t>(e.size()) - 1) {
        const double range = e.back() - e.front();
        even_ = bins_ > 0 && isFinite(range) && range > 0;
        if (even_) {
            step_ = range / static_cast<double>(bins_);
            scale_ = 1 / step_;
            for (std::ptrdiff_t i = 0; i <= bins_ && even_; ++i)
                even_ = std::fabs(e[i] - (e.front() + static_cast<double>(i) * step_)) <= step_ * 0.25;
        }
    }
    std::ptrdiff_t operator()(double v) const {
        // Written as a negated test so that NaN is turned away together with values outside the
        // edges.
        if (!(v >= e_.front() && v <= e_.back())) return -1;
        std::ptrdiff_t i;
        if (even_) {
            // The estimate can be a bin off where edges stray from even spacing, and the two loops
            // move it to the right bin. With edges 0, 1, 2.1, 3 the value 2.05 is first put in bin
            // 2, then moved to bin 1 because it is below 2.1. A value on the last edge is clamped
            // into the last bin.
            i = static_cast<std::ptrdiff_t>((v - e_.front()) * scale_);
            if (i >= bins_) i = bins_ - 1;
            while (i > 0 && v < e_[i]) --i;
            while (i < bins_ - 1 && v >= e_[i + 1]) ++i;
        } else {
            // upper_bound passes over repeated edges, so with 0, 1, 1, 2 the value 1 lands in bin
            // 2, not in the zero-width bin before it.
            i = std::upper_bound(e_.begin(), e_.end(), v) - e_.begin() - 1;
            if (i >= bins_) i = bins_ - 1;
        }
        return i;
    }

private:
    std::span<const double> e_;
    std::ptrdiff_t bins_;
    bool even_ = false;
    double step_ = 0, scale_ = 0;
};

// The drawn extent of edges whose outer ones may be infinite.
std::pair<double, double> edgeRange(const std::vector<double>& e) {
    const std::size_t n = e.size();
    double lower = e.front(), upper = e.back();
    // An infinite outer edge is drawn two widths of its neighbouring bin beyond the nearest inner
    // edge: -Inf, 0, 1, Inf is drawn from -2 to 3. With only two edges there is no neighbouring
    // bin, so the extent is one unit to either side of the finite edge, or of 0 when both are
    // infinite.
    if (std::isinf(e.front())) {
        if (n >= 3) {
            lower = e[1] - 2 * (e[2] - e[1]);
            if (std::isinf(e.back())) upper = e[n - 2] + 2 * (e[n - 2] - e[n - 3]);
        } else if (std::isinf(e[1])) {
            return {-1, 1};
        } else {
            return {e[1] - 1, e[1] + 1};
        }
    } else if (std::isinf(e.back())) {
        if (n >= 3) {
            upper = e[n - 2] + 2 * (e[n - 2] - e[n - 3]);
        } else {
            return {e.front() - 1, e.front() + 1};
        }
    }
    return {lower, upper};
}

// Works from the stored edges, so it has to run after computeHistogram2Edges. If either axis has
// fewer than two edges it returns at once and leaves the earlier counts and values in place.
void computeHistogram2Counts(Histogram2Object& h) {
    const std::vector<double> xe = h.getDoubleVectorProperty("XBinEdges"), ye = h.getDoubleVectorProperty("YBinEdges");
    if (xe.size() < 2 || ye.size() < 2) return;
    const std::size_t nx = xe.size() - 1, ny = ye.size() - 1;
    auto* counts = new matrix<double>(static_cast<long>(nx), static_cast<long>(ny));
    double* k = counts->data();
    std::fill(k, k + nx * ny, 0.0);
    if (equalsIgnoringCase(h.getStringProperty("BinCountsMode"), "manual")) {
        const value_ptr given = h.getPropertyValue("BinCounts");
        const std::vector<double> g = given ? realElements(*given) : std::vector<double>{};
        // Manual counts are fitted to the current grid: surplus elements are dropped and missing
        // ones stay 0.
        std::copy_n(g.begin(), std::min(g.size(), nx * ny), k);
    } else {
        const DoubleElements data = doubleElementsOf(h.getPropertyValue("Data"));
        const std::size_t rows = data.values.size() / 2;
        const BinFinder fx(xe), fy(ye);
        const double* xs = data.values.data();
        const double* ys = xs + rows;
        for (std::size_t r = 0; r < rows; ++r) {
            const std::ptrdiff_t i = fx(xs[r]);
            if (i < 0) continue;
            const std::ptrdiff_t j = fy(ys[r]);
            // x bins run down the rows and y bins across the columns, hence j * nx + i. A pair
            // counts only when both of its values fall inside the edges.
            if (j >= 0) k[static_cast<std::size_t>(j) * nx + static_cast<std::size_t>(i)] += 1;
        }
    }
    const std::string how = lowerAscii(h.getStringProperty("Normalization"));
    double total = 0;
    // The sum covers binned pairs only, so probabilities refer to what lies within the edges and
    // not to all rows of Data.
    for (std::size_t c = 0; c < nx * ny; ++c) total += k[c];
    auto* values = new matrix<double>(static_cast<long>(nx), static_cast<long>(ny));
    double* v = values->data();
    const bool cumulative = how == "cumcount" || how == "cdf";
    // The cumulative case reads cells already written at i - 1 and j - 1, so both loops must run
    // upwards.
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i) {
            const std::size_t c = j * nx + i;
            const double area = (xe[i + 1] - xe[i]) * (ye[j + 1] - ye[j]);
            if (cumulative) {
                // Sum of the lower-left block: the cell plus its left and lower neighbours' sums.
                double s = k[c];
                if (i > 0) s += v[c - 1];
                if (j > 0) s += v[c - nx];
                // The diagonal block is contained in both neighbours' sums and would count twice.
                // With a count of 1 in each cell of a 2 by 2 grid, the last cell is 1 + 2 + 2 - 1
                // = 4.
                if (i > 0 && j > 0) s -= v[c - nx - 1];
                v[c] = s;
            } else if (how == "probability") {
                v[c] = k[c] / total;
            } else if (how == "percentage") {
                v[c] = k[c] * 100 / total;
            } else if (how == "countdensity") {
                v[c] = k[c] / area;
            } else if (how == "pdf") {
                v[c] = k[c] / total / area;
            } else {
                v[c] = k[c];
            }
        }
    // Divided only after the loops, because the running sums must be built from raw counts and not
    // from neighbours already scaled.
    if (how == "cdf")
        for (std::size_t c = 0; c < nx * ny; ++c) v[c] /= total;
    double top = 0;
    for (std::size_t c = 0; c < nx * ny; ++c)
        if (v[c] > top) top = v[c];
    h.rangeFromData = false;
    h.ranges[0] = edgeRange(xe);
    h.ranges[1] = edgeRange(ye);
    h.ranges[2] = {0, top};
    h.GraphicsBase::setProperty("BinCounts", std::make_shared<const za_obj>(ZA_DOUBLE, counts));
    h.GraphicsBase::setProperty("Values", std::make_shared<const za_obj>(ZA_DOUBLE, values));
}

// The names run from general to specific, and updateHistogram2 uses the position as a rank. Both
// lists need the same layout and exactly seven names, since the loops and the parameter of
// canonicalIn fix that number.
const char* const xList[] = {"Data", "NumBins", "BinWidth", "BinMethod", "XBinLimits", "XBinLimitsMode", "XBinEdges"};
const char* const yList[] = {"Data", "NumBins", "BinWidth", "BinMethod", "YBinLimits", "YBinLimitsMode", "YBinEdges"};

const char* canonicalIn(const char* const (&list)[7], const std::string& name) {
    for (const char* p : list)
        if (equalsIgnoringCase(name, p)) return p;
    return nullptr;
}

}  // namespace

// Tracks for each axis the last bin property named and the one before it, then recomputes edges
// and counts. Names outside the lists are ignored; if none matches, the edges stay and only the
// counts and values are worked out again, as a new Normalization needs.
void updateHistogram2InOrder(Histogram2Object& h, const std::vector<std::string>& order) {
    std::string lastX, previousX, lastY, previousY;
    for (const std::string& n : order) {
        if (const char* p = canonicalIn(xList, n)) previousX = std::exchange(lastX, p);
        if (const char* p = canonicalIn(yList, n)) previousY = std::exchange(lastY, p);
    }
    // New data or limits do not replace the binning rule named just before them. The order Data,
    // NumBins, XBinLimits leaves NumBins as the rule for x, applied within the new limits. Data
    // alone has no predecessor and falls to the bin method.
    if ((lastX == "XBinLimits" || lastX == "Data") && !previousX.empty()) lastX = previousX;
    if ((lastY == "YBinLimits" || lastY == "Data") && !previousY.empty()) lastY = previousY;
    computeHistogram2Edges(h, lastX, lastY);
    computeHistogram2Counts(h);
}

void updateHistogram2(const std::vector<GraphicsBase*>& objects,
                      const std::unordered_map<std::string, value_ptr>& changed) {
    // A set's names carry no order: the axis lists' own order stands for it, the more specific later.
    std::vector<std::string> order;
    for (const char* const* list : {xList, yList})
        for (int k = 0; k < 7; ++k)
            for (const auto& entry : changed)
                if (equalsIgnoringCase(entry.first, list[k]) &&
                    std::find(order.begin(), order.end(), list[k]) == order.end())
                    order.push_back(list[k]);
    // Merges both axes' names by rank. If NumBins and XBinEdges changed together, XBinEdges comes
    // last: x keeps the given edges while y is binned by NumBins.
    std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        const auto rank = [](const std::string& n) {
            for (int k = 0; k < 7; ++k)
                if (n == xList[k] || n == yList[k]) return k;
            return 7;
        };
        return rank(a) < rank(b);
    });
    for (GraphicsBase* o : objects)
        if (auto* h = dynamic_cast<Histogram2Object*>(o)) updateHistogram2InOrder(*h, order);
}

void histogram2Body(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    histogram2ResultList.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    NameValueMap map;
    parseHistogram2Arguments(in, map);
    // Parsing came first, so a bad argument throws before a figure or axes exists. Without data or
    // edges there is nothing to draw, and no histogram is made.
    const bool anything = findAny(map, "Data") || findAny(map, "XBinEdges") || findAny(map, "YBinEdges");
    // What this call makes for itself goes again when the call makes nothing or fails.
    GraphicsBase* fresh = nullptr;
    Axis* axes = nullptr;
    if (leadingAxes) {
        axes = targetAxes(in[0], cartesianAxesKind, true);
    } else {
        if (!anything) return;
        bool created = false;
        Figure& figure = currentFigure(created, true);
        // Must be read before targetAxes, which may add the axes; afterwards a new one could not
        // be told from an old one. fresh ends as the new figure, else the new axes, else null, and
        // it stays null when the caller passed axes.
        const bool hadAxes = figure.currentAxes() != -1;
        axes = targetAxes(value_ptr(), cartesianAxesKind, false);
        if (created)
            fresh = &figure;
        else if (!hadAxes)
            fresh = axes;
    }
    if (!axes) msg::arg_error("图形句柄不存在。");
    if (!anything) return;
    auto* h = new Histogram2Object(axes->handle, "Histogram2", "Histogram2");
    histogram2ResultList.push_back(h);
    // Taken before the caller's properties are applied, so these hold the values the object was
    // constructed with.
    h->savedFaceColor = h->getPropertyValue("FaceColor");
    h->savedFaceLighting = h->getPropertyValue("FaceLighting");
    bool tile = false;
    {
        NextPlotScope scope(*axes);
        axes->nextPlotPending = false;
        try {
            h->applyProperties(map);
            if (const value_ptr* style = findAny(map, "DisplayStyle")) tile = marker::textIs(*style, "tile");
            updateHistogram2InOrder(*h, map.order);
        } catch (...) {
            // The list is emptied before the object goes. What is deleted is the outermost thing
            // this call made: the new figure, else the new axes, else just the histogram.
            histogram2ResultList.clear();
            deleteGraphicsObject(fresh ? fresh : h);
            throw;
        }
    }
    // A SeriesIndex given by the caller moves the axes' counter back by one, for instance from 3
    // to 2.
    if (findAny(map, "SeriesIndex"))
        axes->GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes->getDoubleProperty("NextSeriesIndex") - 1));
    if (!tile) applyNextPlot(axes, 0);
    const value_ptr tight = textValue("tight");
    for (const char* name : {"XLimitMethod", "YLimitMethod", "ZLimitMethod"}) axes->setProperty(name, tight);
    finishPlotCall(*axes, out, histogram2ResultList);
}

}  // namespace zelv::graph
