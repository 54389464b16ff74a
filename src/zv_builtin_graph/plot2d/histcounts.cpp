// histcounts: bin counts, edges and bin indices of numeric data; draws nothing.
#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plot2d/histogram_plots.hpp"
#include "plot2d/plot_series.hpp"

namespace zelv::graph {

namespace {

// Sorts numeric data into bins and hands back the counts, the edges and, when a third output is
// asked for, a bin index per element. One HistcountsState passes by reference through the stages:
// parseArguments fills it through applyOption, computeEdges settles the edges, countIntoBins
// writes the counts and normalise rescales them in place. That order is needed, because the counts
// are sized from the edges and normalise reads bin widths from them. doubleElementsOf stands
// outside the unnamed namespace because the histogram object uses it too.
constexpr double notGiven = std::numeric_limits<double>::infinity();

struct HistcountsState {
    // Infinity marks an option that was not given. applyOption refuses an infinite NumBins or
    // BinWidth, so isFinite is enough to test whether one is set.
    double numBins = notGiven;
    double binWidth = notGiven;
    std::string normalization = "count";
    std::string binMethod = "auto";
    // The last binning option given; positional counts and edges count as NumBins and BinEdges.
    std::string binningMode;
    // Empty, or exactly two elements, lower limit first.
    std::vector<double> binLimits;
    std::vector<double> edges;
    bool edgesGiven = false;
    std::vector<double> counts;
};

// Lower case, because parseArguments lowers a name before comparing it. The order must match
// optionDisplayNames: the index found here picks the name shown in the type error.
const char* const optionNames[] = {"numbins", "binedges", "binwidth", "binlimits", "normalization", "binmethod"};
const char* const optionDisplayNames[] = {"NumBins", "BinEdges", "BinWidth", "BinLimits", "Normalization", "BinMethod"};

// Relies on the numeric type codes being contiguous from ZA_INT8 to ZA_COMPLEX_SINGLE. Null gives
// false, so this test has to come before isComplex, which dereferences its argument.
bool isRealOrComplexNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }
bool isComplex(const value_ptr& v) { return v->type() == ZA_COMPLEX_DOUBLE || v->type() == ZA_COMPLEX_SINGLE; }

// One row with at least one column, or one column with at least one row.
bool isVectorShape(const za_obj& v) {
    if (ndimsOf(v) > 2) return false;
    const long r = rowsOf(v), c = colsOf(v);
    return (r == 1 && c >= 1) || (c == 1 && r >= 1);
}

// NaN fails the comparison, so it counts as not finite, like the infinities.
bool isFinite(double v) { return std::fabs(v) <= DBL_MAX; }

// A text option's value, lower-cased; refused when it is no text.
std::string textChoice(const value_ptr& value, const char* typeMessage, const char* valueMessage,
                       std::initializer_list<const char*> allowed) {
    const std::optional<std::string> t = textOf(*value);
    if (!t) msg::arg_error(typeMessage);
    const std::string lower = lowerAscii(*t);
    for (const char* a : allowed)
        if (lower == a) return lower;
    msg::arg_error(valueMessage);
}

// Expects a lower-case name from optionNames; the last branch takes whatever is left as binlimits.
void applyOption(const std::string& name, const value_ptr& value, HistcountsState& s) {
    if (name == "normalization") {
        s.normalization = textChoice(value, " Normalization 应为以下类型之一: char, string",
                                     " Normalization 应为以下值之一: 'count', 'probability', 'countdensity', "
                                     "'cumcount', 'pdf', 'cdf'",
                                     {"count", "probability", "countdensity", "cumcount", "pdf", "cdf"});
        // Leaves before binningMode is set, so 'BinWidth', 2, 'Normalization', 'pdf' still bins by
        // width.
        return;
    }
    if (name == "binmethod") {
        s.binMethod = textChoice(value, " BinMethod 应为以下类型之一: char, string",
                                 " BinMethod 应为以下值之一: 'auto', 'scott', 'fd', 'integers', 'sturges', 'sqrt'",
                                 {"auto", "scott", "fd", "integers", "sturges", "sqrt"});
    } else {
        const std::vector<double> v = realElements(*value);
        if (name == "numbins") {
            if (v.size() != 1) msg::arg_error("NumBins 应为 正整数标量。");
            const double d = v[0];
            // Written as a negation so that NaN is refused too. 2.5 rounds to 3 and is refused for
            // the difference of 0.5.
            if (!(d >= 1) || !isFinite(d) || std::fabs(d - std::round(d)) > 2.220446049250313e-16)
                msg::arg_error("NumBins 应为 正整数值。");
            s.numBins = d;
        } else if (name == "binedges") {
            if (!isVectorShape(*value)) msg::arg_error("BinEdges 应为单调递增的 向量。");
            // Equal neighbours pass: [0 1 1 2] is accepted and has a bin of zero width, [0 2 1] is
            // refused.
            for (std::size_t k = 1; k < v.size(); ++k)
                if (v[k] < v[k - 1]) msg::arg_error("BinEdges, 应为 单调递增。");
            s.edges.insert(s.edges.end(), v.begin(), v.end());
            s.edgesGiven = true;
        } else if (name == "binwidth") {
            if (v.size() != 1) msg::arg_error("BinWidth 应为 标量。");
            // widthEdges divides by the width, so zero must not get through.
            if (!(v[0] > 0) || !isFinite(v[0])) msg::arg_error("BinWidth 应为 正数标量值。");
            s.binWidth = v[0];
        } else {
            if (v.size() != 2) msg::arg_error("BinLimits 应为 元素数目 等于 2 的数组。");
            // Equal limits such as [3 3] pass, so later steps must cope with a range of zero.
            if (v[1] < v[0] || std::isinf(v[0]) || std::isinf(v[1]))
                msg::arg_error("BinLimits 应为 单调递增 的 2 元素数组，且值为有效值。");
            s.binLimits = v;
        }
    }
    // A later binning option replaces the mode but not the earlier values. 'NumBins', 5,
    // 'BinLimits', [0 10] ends in mode binlimits, where limitEdges still finds the 5.
    s.binningMode = name;
}

// Steps by one over leading numeric arguments and by two over name-value pairs. histcountsBody has
// already checked that the first argument is numeric, so x is set in the first round.
void parseArguments(const inputs_t& in, value_ptr& x, HistcountsState& s) {
    bool edgesSeen = false;
    const std::size_t n = in.size();
    for (std::size_t k = 0; k < n;) {
        const value_ptr& v = in[k];
        if (isRealOrComplexNumeric(v)) {
            if (isComplex(v)) msg::arg_error("不支持复数输入！");
            if (k == 0) {
                x = v;
            } else if (k == 1) {
                // The scalar test comes first because a 1-by-1 value also has vector shape: 5 is a
                // bin count, [0 5 10] are edges.
                if (numelOf(*v) == 1) {
                    applyOption("numbins", v, s);
                } else if (isVectorShape(*v)) {
                    applyOption("binedges", v, s);
                    edgesSeen = true;
                } else {
                    msg::arg_error("edges, 应为 向量。");
                }
            } else {
                msg::arg_error("尾部输入参数必须以名称-值对组的形式出现。");
            }
            ++k;
            continue;
        }
        const std::optional<std::string> text = v ? textOf(*v) : std::nullopt;
        if (!text) msg::arg_error("输入参数错误。");
        if (k + 1 >= n) {
            if (k == 1)
                msg::arg_error("第 2 个输入应为以下类型之一: double, single, uint8, uint16, uint32, uint64, int8, "
                               "int16, int32, int64");
            msg::arg_error("尾部输入参数必须以名称-值对组的形式出现。");
        }
        const std::string name = lowerAscii(*text);
        // One past the last index means that no name matched.
        std::size_t option = std::size(optionNames);
        for (std::size_t o = 0; o < std::size(optionNames); ++o)
            if (name == optionNames[o]) option = o;
        if (option == std::size(optionNames))
            msg::arg_error("输入 应与以下值之一匹配: 'NumBins', 'BinEdges', 'BinWidth', 'BinLimits', "
                           "'Normalization', 'BinMethod'");
        const value_ptr& value = in[k + 1];
        const bool textOption = name == "normalization" || name == "binmethod";
        if (!textOption && !isRealOrComplexNumeric(value))
            msg::arg_error("%s 应为以下类型之一: double, single, uint8, uint16, uint32, uint64, int8, int16, int32, "
                           "int64",
                           optionDisplayNames[option]);
        if (isRealOrComplexNumeric(value) && isComplex(value)) msg::arg_error("不支持复数输入！");
        // Only Normalization or another BinEdges may follow edges. Options before them are
        // accepted but have no effect on the bins, since computeEdges derives nothing once
        // edgesGiven is set.
        if (name == "binedges")
            edgesSeen = true;
        else if (edgesSeen && name != "normalization")
            msg::arg_error("'BinEdges' 输入不能后跟 'NumBins'、'BinWidth'、'BinMethod' 或 'BinLimits' 中的任何一个。");
        applyOption(name, value, s);
        k += 2;
    }
}

// Edges from start by w until they pass hi, coarsened past 65536 bins.
std::vector<double> widthEdges(HistcountsState& s, double lo, double hi, double range) {
    // Without limits the first edge is the multiple of w at or below lo. For data from 1.5 to 4.5
    // and w = 2, start is 0, k is ceil(2.25) = 3 and the edges are 0, 2, 4, 6.
    double w = s.binWidth;
    double start = !s.binLimits.empty() ? s.binLimits.front() : std::floor(lo / w) * w;
    const double k = std::ceil((hi - start) / w);
    double bins;
    if (k > 65536) {
        bins = 65536;
        // 65535 widths span the range, and the one remaining bin makes up for rounding start down.
        // If start did not move below lo, that bin is not needed and the range is split into 65536
        // equal parts from lo.
        w = range / 65535;
        start = std::floor(lo / w) * w;
        if (start + 65535 * w >= hi) {
            start = lo;
            w = range * 1.52587890625e-05;
        }
        s.binWidth = w;
    } else if (k > 1) {
        bins = k;
    } else {
        // A range of zero ends here: lo = hi = 2 with w = 1 gives the edges 2 and 3.
        bins = 1;
    }
    s.numBins = bins;
    std::vector<double> e;
    reserveEdges(e, bins + 1);
    for (double i = 0; i <= bins; ++i) e.push_back(start + i * w);
    // Rounding in start + i * w can leave the last edge just under hi, which would put the largest
    // value outside the bins.
    if (e.back() < hi) e.back() = hi;
    return e;
}

std::vector<double> limitEdges(HistcountsState& s, std::span<const double> data, double lo, double hi) {
    const double range = hi - lo;
    std::vector<double> inside;
    for (double v : data)
        if (lo <= v && v <= hi) inside.push_back(v);
    // With no data between the limits, a single bin covers them, even if another NumBins was
    // given.
    if (inside.empty()) s.numBins = 1;
    std::vector<double> e;
    if (isFinite(s.numBins)) {
        const double w = range / s.numBins;
        s.binWidth = w;
        reserveEdges(e, s.numBins + 1);
        for (double i = 0; i < s.numBins; ++i) e.push_back(lo + i * w);
        e.push_back(hi);
    } else if (isFinite(s.binWidth)) {
        // The lower bound of range / 65536 caps the number of bins. Limits [0 10] with width 3
        // give numBins 3.33 and edges 0, 3, 6, 9; the next step adds 10, so the last bin is
        // narrower.
        const double w = std::max(range * 1.52587890625e-05, s.binWidth);
        s.binWidth = w;
        s.numBins = range / w;
        reserveEdges(e, std::floor(s.numBins) + 2);
        for (double i = 0; i <= s.numBins; ++i) e.push_back(lo + i * w);
        // The size test gives equal limits their second edge, as one edge bounds no bin.
        if (e.empty() || hi > e.back() || e.size() == 1) e.push_back(hi);
    } else {
        e = binEdgesByMethod(inside, s.binMethod, s.binWidth, true, lo, hi);
    }
    return e;
}

void computeEdges(HistcountsState& s, std::span<const double> data) {
    // Without limits and without a finite value (an empty X too) the bins cover [0, 1].
    double lo = 0, hi = 1;
    if (!s.binLimits.empty()) {
        lo = s.binLimits.front();
        hi = s.binLimits.back();
    } else if (!finiteRange(data, lo, hi)) {
        lo = 0;
        hi = 1;
    }
    if (std::isinf(lo) || std::isinf(hi)) {
        lo = 0;
        hi = 1;
    }
    const double range = hi - lo;
    if (!s.edgesGiven) {
        // Four bins over data that is all 3 get width 0.25 and edges 2.5, 2.75, 3, 3.25, 3.5.
        if (s.binningMode == "numbins" && !(range > 0)) {
            // One value throughout: bins of equal width over a unit range around it.
            s.binWidth = 1 / s.numBins;
            reserveEdges(s.edges, s.numBins + 1);
            for (double i = 0; i < s.numBins; ++i) s.edges.push_back(lo - 0.5 + i * s.binWidth);
            s.edges.push_back(hi + 0.5);
        } else if (s.binningMode == "numbins") {
            s.binWidth = range / s.numBins;
            s.edges = niceBinEdges(s.binWidth, lo, hi, s.numBins);
        } else if (s.binningMode == "binwidth") {
            s.edges = widthEdges(s, lo, hi, range);
        } else if (s.binningMode == "binlimits") {
            s.edges = limitEdges(s, data, lo, hi);
        } else {
            // Reached for BinMethod and also when no binning option was given, where the method is
            // still auto.
            s.edges = binEdgesByMethod(data, s.binMethod, s.binWidth, !s.binLimits.empty(), lo, hi);
        }
        // Derived edges that start with NaN become 0, 1, 2 and so on, which keeps their number.
        if (!s.edges.empty() && std::isnan(s.edges.front()))
            for (std::size_t k = 0; k < s.edges.size(); ++k) s.edges[k] = static_cast<double>(k);
    }
    s.numBins = s.edges.empty() ? 0 : static_cast<double>(s.edges.size() - 1);
}

// Needs one more edge than counts. n is the number of data elements, including those in no bin, so
// with 8 elements and counts 1, 3, 2 the cdf is 0.125, 0.5, 0.75 and does not reach 1. The name
// count matches no branch and leaves the counts as they are.
void normalise(HistcountsState& s, double n) {
    std::vector<double>& c = s.counts;
    const std::vector<double>& e = s.edges;
    const std::string& how = s.normalization;
    double running = 0;
    for (std::size_t j = 0; j < c.size(); ++j) {
        const double w = e[j + 1] - e[j];
        if (how == "probability") {
            c[j] = c[j] / n;
        } else if (how == "countdensity") {
            c[j] = c[j] / w;
        } else if (how == "cumcount") {
            running += c[j];
            c[j] = running;
        } else if (how == "pdf") {
            c[j] = c[j] / n / w;
        } else if (how == "cdf") {
            running += c[j] / n;
            c[j] = running;
        }
    }
}

value_ptr rowOfNumbers(const std::vector<double>& v) {
    auto* m = new matrix<double>(1, static_cast<long>(v.size()));
    std::copy(v.begin(), v.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

}  // namespace

// A contiguous double matrix is viewed in place without a copy, and keep holds the value so that
// its storage outlives the view. Other input is converted into the struct's own vector. Either way
// the caller must hold the struct for as long as it reads values.
DoubleElements doubleElementsOf(const value_ptr& value) {
    DoubleElements d;
    d.keep = value;
    if (value && value->type() == ZA_DOUBLE && value->has_payload()) {
        const auto& m = value->payload<matrix<double>>();
        if (m.is_contiguous()) {
            d.values = std::span<const double>(m.data(), static_cast<std::size_t>(m.size()));
            return d;
        }
    }
    if (value) d.converted = realElements(*value);
    d.values = d.converted;
    return d;
}

void histcountsBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 3) msg::core_arg_error("输出参数过多。");
    // Complex types pass here and are refused in parseArguments with a message of their own.
    if (!in[0] || in[0]->type() < ZA_INT8 || in[0]->type() > ZA_COMPLEX_SINGLE)
        msg::arg_error(" X 应为以下类型之一: double, single, uint8, uint16, uint32, uint64, int8, int16, int32, int64");
    HistcountsState s;
    value_ptr x;
    parseArguments(in, x, s);
    const DoubleElements data = doubleElementsOf(x);
    computeEdges(s, data.values);
    // Tests the size first, because subtracting 1 from an unsigned zero would wrap to a huge
    // count.
    const std::size_t bins = s.edges.size() > 1 ? s.edges.size() - 1 : 0;
    s.counts.assign(bins, 0.0);
    std::unique_ptr<matrix<double>> index;
    // The index has the shape of X, and is built only when the third output is requested.
    if (out.size() == 3) index = std::make_unique<matrix<double>>(internal::getDimVec(x));
    countIntoBins(data.values, s.edges, BinSide::left, s.counts.data(), index ? index->data() : nullptr);
    normalise(s, static_cast<double>(data.values.size()));
    out[0] = std::const_pointer_cast<za_obj>(rowOfNumbers(s.counts));
    if (out.size() >= 2) out[1] = std::const_pointer_cast<za_obj>(rowOfNumbers(s.edges));
    // The unique_ptr owns the matrix until this point, so it is freed if counting or normalising
    // throws.
    if (index) out[2] = std::make_shared<za_obj>(ZA_DOUBLE, index.release());
}

}  // namespace zelv::graph
