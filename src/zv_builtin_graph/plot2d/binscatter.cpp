// binscatter: everything is checked before the object exists; the update handler then bins the
// data (one counting pass through the histogram kernel) and sets CLim and the colour bar.
#include "plot2d/binscatter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/entry_frame.hpp"
#include "objects/axes.hpp"
#include "objects/colorbar_object.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/statistic_charts.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

const char* const kNumBinsRange = "第 %d 个参数无效。NumBins 应为大于 0，小于 250 的整数或 二元素向量。";
const char* const kShowEmptyBins = " ShowEmptyBins 对应枚举值无效。请使用以下值之一: 'on' | 'off'。";

// Non-finite values are rejected first, since infinity minus itself would give NaN. The tolerance
// 2^-52 is the spacing of doubles just above 1, so from 2 upward only exact integers pass.
bool isInteger(double v) { return std::isfinite(v) && std::fabs(v - std::nearbyint(v)) <= 0x1p-52; }

bool isRealDataClass(int t) { return (t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_LOGICAL; }

// A scalar counts as a vector here, because one row or one column is enough.
bool isNonEmptyVector(const za_obj& v) {
    return ndimsOf(v) == 2 && numelOf(v) > 0 && (rowsOf(v) == 1 || colsOf(v) == 1);
}

// Finds an option whatever its letter case and returns the spelling stored in the map, so a later
// set replaces that entry instead of adding a second one. The pointer refers into map.order and
// must not be used after a call that may add a name. Null means the option was not given.
const std::string* spelled(const NameValueMap& map, const char* name) {
    for (const std::string& n : map.order)
        if (equalsIgnoringCase(n, name)) return &n;
    return nullptr;
}

// A mode that is absent, or whose value is not text, counts as not manual.
bool modeIsManual(const NameValueMap& map, const char* mode) {
    const std::string* n = spelled(map, mode);
    if (!n) return false;
    const value_ptr v = map.find(*n);
    const std::optional<std::string> t = v ? textOf(*v) : std::nullopt;
    return t && equalsIgnoringCase(*t, "manual");
}

// All elements as a 1-by-n double row.
value_ptr doubleRow(const za_obj& v) { return makeColumnsMatrixValue(realElements(v)); }

// Reduces the accepted forms to "on" or "off". Text is compared without regard to case; a numeric
// or logical scalar, sparse included, is off at zero and on otherwise, so 2 gives "on". Other
// input raises the error.
std::string showEmptyBinsWord(const value_ptr& v) {
    if (const std::optional<std::string> t = textOf(*v)) {
        if (equalsIgnoringCase(*t, "on")) return "on";
        if (equalsIgnoringCase(*t, "off")) return "off";
        msg::arg_error(kShowEmptyBins);
    }
    const int t = v->type();
    const bool numeric = (t >= ZA_INT8 && t <= ZA_LOGICAL) || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL);
    if (!numeric || numelOf(*v) != 1) msg::arg_error(kShowEmptyBins);
    const std::optional<double> d = v->try_as_double();
    if (!d) msg::arg_error(kShowEmptyBins);
    return *d == 0 ? "off" : "on";
}

}  // namespace

// Checks the call and normalises map for the new object. Here first is the index of x, which is 1
// after a leading axes, and count is the number of leading positional arguments including that
// axes. On return XData and YData are double rows of equal length, and NumBins, if given in either
// form, holds two counts.
void checkBinscatterArguments(const inputs_t& in, std::size_t first, std::size_t count, NameValueMap& map) {
    // The subtraction is unsigned: a count below first wraps to a huge number and is refused by
    // the test for more than three.
    const std::size_t positional = count - first;
    if (positional > 3) msg::arg_error("键值对参数错误。");
    if (positional < 2) msg::arg_error("输入参数的数目不足。");
    // Messages number the arguments from 1 as the user typed them, so x is argument 2 when an axes
    // comes first.
    const int xArg = static_cast<int>(first + 1), yArg = xArg + 1;
    const value_ptr& x = in[first];
    const value_ptr& y = in[first + 1];
    if (!isRealDataClass(x->type())) msg::arg_error("第 %d 个参数无效。", xArg);
    if (!isRealDataClass(y->type())) msg::arg_error("第 %d 个参数无效。", yArg);
    if (!isNonEmptyVector(*x)) msg::arg_error("第 %d 个参数无效。", xArg);
    if (!isNonEmptyVector(*y)) msg::arg_error("第 %d 个参数无效。", yArg);
    if (rowsOf(*x) != rowsOf(*y) || colsOf(*x) != colsOf(*y)) msg::arg_error("输入参数维度不一致。");
    // A manual mode without its value would leave nothing to bin by, so the three pairs are
    // checked before anything is stored.
    if (modeIsManual(map, "XLimitsMode") && !spelled(map, "XLimits"))
        msg::arg_error("当 'XLimitsMode' 设置为 'manual' 时，必须设置 'XLimits'。");
    if (modeIsManual(map, "YLimitsMode") && !spelled(map, "YLimits"))
        msg::arg_error("当 'YLimitsMode' 设置为 'manual' 时，必须设置 'YLimits'。");
    if (modeIsManual(map, "NumBinsMode") && !spelled(map, "NumBins"))
        msg::arg_error("当 'NumBinsMode' 设置为 'manual' 时，必须设置 'NumBins'。");

    // Held back until the named options have been looked at, because a named NumBins takes
    // precedence. The positional count is still checked in that case.
    value_ptr positionalBins;
    if (positional == 3) {
        const value_ptr& n = in[first + 2];
        const int nArg = static_cast<int>(first + 3);
        // A third argument outside the numeric types is taken for a name that lacks its value,
        // hence the message about pairs.
        if (n->type() < ZA_INT8 || n->type() > ZA_COMPLEX_SINGLE) msg::arg_error("尾部输入参数必须以名称-值对组的形式出现。");
        if (isComplexValue(n)) msg::arg_error("第 %d 个参数无效。NumBins 应为 整数值。", nArg);
        if (numelOf(*n) == 0) msg::arg_error("第 %d 个参数无效。NumBins 应为 元素数目 等于 2 的数组。", nArg);
        std::vector<double> e = realElements(*n);
        if (e.size() > 2) msg::arg_error(kNumBinsRange, nArg);
        for (double v : e)
            if (!isInteger(v) || v < 1 || v > 250) msg::arg_error(kNumBinsRange, nArg);
        // A single count serves both axes: 20 becomes [20 20].
        if (e.size() == 1) e.push_back(e[0]);
        positionalBins = makeColumnsMatrixValue(e);
    }
    if (const std::string* n = spelled(map, "ShowEmptyBins")) map.set(*n, textValue(showEmptyBinsWord(map.find(*n))));
    if (const std::string* n = spelled(map, "NumBins")) {
        // Stricter on shape than the positional form: a 2-by-1 column passes there but is refused
        // here.
        const value_ptr v = map.find(*n);
        // One row of one or two counts; an empty row gives no count to bin by.
        if (ndimsOf(*v) != 2 || rowsOf(*v) != 1 || colsOf(*v) > 2 || colsOf(*v) < 1)
            msg::arg_error("NumBins 的大小应为 1x2 或者 标量。");
        std::vector<double> e = realElements(*v);
        for (double c : e) {
            if (!isInteger(c)) msg::arg_error("NumBins 应为 整数。");
            if (c < 1 || c > 250) msg::arg_error("NumBins 应大于 0，小于 250。");
        }
        if (e.size() == 1) e.push_back(e[0]);
        map.set(*n, makeColumnsMatrixValue(e));
    } else if (positionalBins) {
        map.set("NumBins", positionalBins);
    }
    // Looked up only after the NumBins step, which may add a name to map.order and so invalidate
    // pointers taken earlier.
    const std::string* xName = spelled(map, "XData");
    const std::string* yName = spelled(map, "YData");
    const auto vectorOf = [&](const std::string* name, const char* message) {
        const value_ptr v = map.find(*name);
        if (!v || !isNonEmptyVector(*v)) msg::arg_error(message);
        return v;
    };
    // Shapes are compared before doubleRow flattens them, so a 1-by-5 XData does not match a
    // 5-by-1 YData.
    const auto sameShape = [](const za_obj& a, const za_obj& b) { return rowsOf(a) == rowsOf(b) && colsOf(a) == colsOf(b); };
    // A named XData or YData replaces its positional counterpart and must match the shape of the
    // data it will be paired with.
    if (!xName && !yName) {
        map.set("XData", doubleRow(*x));
        map.set("YData", doubleRow(*y));
    } else if (xName && !yName) {
        const value_ptr gx = vectorOf(xName, "XData 必须为向量形式。");
        if (!sameShape(*gx, *y)) msg::arg_error("输入参数维度不一致。");
        // The entry reached through xName is written first, because adding YData may invalidate
        // that pointer.
        map.set(*xName, doubleRow(*gx));
        map.set("YData", doubleRow(*y));
    } else if (yName && !xName) {
        const value_ptr gy = vectorOf(yName, "YData 必须为向量形式。");
        if (!sameShape(*gy, *x)) msg::arg_error("输入参数维度不一致。");
        map.set(*yName, doubleRow(*gy));
        map.set("XData", doubleRow(*x));
    } else {
        const value_ptr gx = vectorOf(xName, "XData 必须为向量形式。");
        const value_ptr gy = vectorOf(yName, "YData 必须为向量形式。");
        if (!sameShape(*gx, *gy)) msg::arg_error("XData 与 YData 大小不一致。");
        map.set(*xName, doubleRow(*gx));
        map.set(*yName, doubleRow(*gy));
    }
}

// Picks a bin width of 3.5 times the sample standard deviation times n^(-1/4), and divides the
// range by it. For the values 1 to 16 the deviation is about 4.76 and the width about 8.33, so 15
// / 8.33 = 1.8 rounds to 2. The result can be 0, which the caller raises to 1.
int autoBinCount(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n == 0) return 1;
    double lo = values[0], hi = values[0], sum = 0;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    const double mean = sum / static_cast<double>(n);
    double ss = 0;
    for (double v : values) ss += (v - mean) * (v - mean);
    const double s2 = ss / static_cast<double>(n - 1);
    const double h = 3.5 * std::sqrt(s2) * std::pow(static_cast<double>(n), -0.25);
    // One value gives a NaN width: one bin.
    if (!(h != 0) || hi - lo == 0 || std::isnan(h)) return 1;
    const double count = std::round((hi - lo) / h);
    // The limit is tested in double, since converting a value beyond the int range is undefined.
    return count >= 2147483647.0 ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

// Appends count + 1 edges running from the smallest to the largest value; for empty values or a
// count below 1 it appends nothing. Linear, 0 to 10 in 4 bins gives 0, 2.5, 5, 7.5, 10.
// Logarithmic, 1 to 100 in 2 bins has a step of one decade and gives 1, 10, 100. The logarithmic
// form needs non-zero values of one sign, which the masking in updateOne provides.
void binEdges(std::span<const double> values, std::vector<double>& edges, int count, bool logarithmic) {
    if (values.empty() || count < 1) return;
    const auto [lop, hip] = std::minmax_element(values.begin(), values.end());
    const double lo = *lop, hi = *hip;
    const double n = static_cast<double>(count);
    edges.reserve(edges.size() + static_cast<std::size_t>(count) + 1);
    double step = logarithmic ? (std::log10(std::fabs(hi)) - std::log10(std::fabs(lo))) / n : (hi - lo) / n;
    double edge = lo;
    // All values equal would give bins of zero width. On a linear axis the edges then span one
    // unit around the value: 3 with two bins gives 2.5, 3, 3.5.
    if (step == 0) {
        edge = lo - 0.5;
        step = 1 / n;
    }
    edges.push_back(edge);
    for (int k = 0; k < count; ++k) {
        edge = logarithmic ? std::pow(10.0, step + std::log10(std::fabs(edge))) : edge + step;
        edges.push_back(edge);
    }
    // Repeated stepping accumulates rounding and can end just under the maximum, which would then
    // fall outside the last bin.
    if (hi > edges.back()) edges.back() = hi;
}

// Chooses round limits and ticks for the colour scale of the bin counts. Counts from 0 to 45 give
// a range of 46, a step of 10, limits [0 50] and ticks 0, 10, 20, 30, 40, 50.
ColorBarScale binCountTicks(int smallest, int largest) {
    const long long lower0 = static_cast<long long>(smallest) - 1;
    const long long M = largest;
    const long long range = M - lower0;
    long long step = 1;
    // Ranges up to 9 step by 1 and up to 109 by 10; beyond that the step grows tenfold until at
    // most ten whole steps fit, so a range of 1500 uses 1000.
    if (range > 9) step = 10;
    if (range > 109) {
        step = 100;
        while (range / step > 10) step *= 10;
    }
    // A low start is kept as it is but not below 0; a start above 9 is rounded down to the step.
    // Counts from 26 to 45 start from 25, which becomes 20.
    long long lower = std::max(lower0, 0LL);
    if (lower0 > 9) lower = lower0 / step * step;
    // The upper limit is at least 1, so a grid of zeros still gets a scale of non-zero length.
    // Above 9 it goes to the next multiple beyond the largest count, even from an exact one: 40
    // with step 10 gives 50.
    long long upper = std::max(M, 1LL);
    if (M > 9) upper = step * (upper / step + 1);
    ColorBarScale out;
    for (long long t = lower; t < upper; t += step) {
        out.ticks.push_back(static_cast<double>(t));
        out.labels.push_back(std::to_string(t));
    }
    out.limits[0] = static_cast<double>(lower);
    out.limits[1] = static_cast<double>(upper);
    // The loop stops short of the upper limit, so the limit is added here as the closing labelled
    // tick.
    if (out.ticks.empty() || static_cast<double>(upper) > out.ticks.back()) {
        out.ticks.push_back(static_cast<double>(upper));
        out.labels.push_back(std::to_string(upper));
    }
    return out;
}

namespace {

// Working state for one axis during an update. The scale flags are settled first, then the limits,
// the count and finally the edges, since each stage depends on those before it. Once filled, edges
// holds count + 1 values.
struct AxisBins {
    bool logarithmic = false;
    // A logarithmic axis over negative limits: the magnitudes are binned and mirrored.
    bool mirrored = false;
    double lim[2] = {0, 1};
    bool manual = false;
    int count = 1;
    std::vector<double> edges;
};

// The automatic limits of the finite values.
void autoLimits(const std::vector<double>& v, double lim[2]) {
    double lo = 0, hi = 0;
    if (!finiteRange(v, lo, hi)) {
        // With nothing finite, the limits span the same 0 to 1.005 that updateOne uses for its
        // fallback edges.
        lim[0] = 0, lim[1] = 1.005;
    } else if (lo == hi) {
        lim[0] = lo - 0.5, lim[1] = lo + 0.5;
    } else {
        lim[0] = lo, lim[1] = hi;
    }
}

// Recomputes everything derived from the data: it masks points a logarithmic axis cannot show,
// drops non-finite pairs, settles the limits, filters by them, picks counts and edges, and fills
// the grid. Then it stores edges, values and ranges on the object and passes the colour scale to
// the axes and its first colour bar. Without a live parent axes both scales are linear and the
// colour step is skipped.
void updateOne(BinscatterObject& b) {
    auto* axes = dynamic_cast<Axes*>(HandleRegistry::instance().find(b.parent));
    AxisBins ax, ay;
    std::vector<double> x = b.getDoubleVectorProperty("XData"), y = b.getDoubleVectorProperty("YData");
    // Unequal lengths are cut to the shorter one, so that the index pairs x with y throughout.
    const std::size_t n = std::min(x.size(), y.size());
    x.resize(n), y.resize(n);
    if (axes) {
        ax.logarithmic = axes->getStringProperty("XScale") == "log";
        ay.logarithmic = axes->getStringProperty("YScale") == "log";
        const auto mask = [&](AxisBins& a, std::vector<double>& v, const char* limName) {
            // The sign of the upper limit decides which side of zero is kept. With limits [-100
            // -1], -10 stays because -10 * -1 > 0, while 5 and 0 become NaN and are dropped with
            // their partners in the finite filter below.
            if (!a.logarithmic) return;
            const std::vector<double> lim = axes->getDoubleVectorProperty(limName);
            const double upper = lim.size() == 2 ? lim[1] : 1;
            for (double& e : v)
                if (!(e * upper > 0)) e = NAN;
            a.mirrored = upper <= 0;
        };
        mask(ax, x, "XLim");
        mask(ay, y, "YLim");
    }
    std::vector<double> fx, fy;
    fx.reserve(n), fy.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(x[i]) && std::isfinite(y[i])) fx.push_back(x[i]), fy.push_back(y[i]);

    // A manual mode whose limits are not two numbers bins by the automatic limits.
    const auto limits = [&](AxisBins& a, const std::vector<double>& v, const char* mode, const char* name) {
        // Automatic limits are written back so the property shows what was used. The qualified
        // call runs the base class setProperty and bypasses an override in the object's class.
        const std::vector<double> given = b.getDoubleVectorProperty(name);
        a.manual = !equalsIgnoringCase(b.getStringProperty(mode), "auto") && given.size() == 2;
        if (a.manual) {
            a.lim[0] = given[0], a.lim[1] = given[1];
        } else {
            autoLimits(v, a.lim);
            if (equalsIgnoringCase(b.getStringProperty(mode), "auto")) b.GraphicsBase::setProperty(name, rowValue({a.lim[0], a.lim[1]}));
        }
    };
    limits(ax, fx, "XLimitsMode", "XLimits");
    limits(ay, fy, "YLimitsMode", "YLimits");

    std::vector<double> rx, ry;
    // Automatic limits enclose every finite point, so the filter is needed only when at least one
    // axis is manual. Both ends are inclusive, and a point outside on one axis is removed from
    // both lists.
    if (!ax.manual && !ay.manual) {
        rx = std::move(fx), ry = std::move(fy);
    } else {
        rx.reserve(fx.size()), ry.reserve(fy.size());
        for (std::size_t i = 0; i < fx.size(); ++i)
            if (fx[i] >= ax.lim[0] && fx[i] <= ax.lim[1] && fy[i] >= ay.lim[0] && fy[i] <= ay.lim[1])
                rx.push_back(fx[i]), ry.push_back(fy[i]);
    }
    // Mirrored axes work on magnitudes from here; the edges and bins are turned back at the end.
    for (double& v : rx)
        if (ax.mirrored) v = -v;
    for (double& v : ry)
        if (ay.mirrored) v = -v;

    // Automatic counts come from the points left after filtering, separately for each axis. Two
    // distinct values such as 0 and 1 give about 0.48, which rounds to 0, hence the minimum of 1.
    if (equalsIgnoringCase(b.getStringProperty("NumBinsMode"), "auto")) {
        ax.count = std::max(1, autoBinCount(rx));
        ay.count = std::max(1, autoBinCount(ry));
        b.GraphicsBase::setProperty("NumBins", rowValue({static_cast<double>(ax.count), static_cast<double>(ay.count)}));
    } else {
        const std::vector<double> nb = b.getDoubleVectorProperty("NumBins");
        // A single count stands for both axes.
        const auto toCount = [](double v) { return std::isfinite(v) && v >= 1 ? static_cast<int>(std::min(v, 1e6)) : 1; };
        // Counts that are not finite or are below 1 become 1, and the cap of 1e6 keeps the
        // conversion to int in range.
        ax.count = nb.empty() ? 1 : toCount(nb[0]);
        ay.count = nb.size() >= 2 ? toCount(nb[1]) : ax.count;
    }
    // The edges span the remaining data, not the limits: with manual limits [0 10] and points from
    // 2 to 8, they run from 2 to 8.
    binEdges(rx, ax.edges, ax.count, ax.logarithmic);
    binEdges(ry, ay.edges, ay.count, ay.logarithmic);
    // No point in range: the count's edges spread over [0 1.005].
    for (AxisBins* a : {&ax, &ay})
        if (a->edges.empty())
            for (int k = 0; k <= a->count; ++k) a->edges.push_back(1.005 * k / a->count);

    const auto nx = static_cast<std::size_t>(ax.count), ny = static_cast<std::size_t>(ay.count);
    // Values is Nx-by-Ny, column-major: element (i, j) at i + j * nx.
    std::vector<double> grid(nx * ny, 0.0);
    // ix and iy receive the bin number of each point per axis, counted from 1, with values below 1
    // skipped later. The per-axis totals go to scratch, which is sized for the larger axis and not
    // used further.
    std::vector<double> ix(rx.size()), iy(ry.size()), scratch(std::max(nx, ny));
    countIntoBins(rx, ax.edges, BinSide::rightOpenEnds, scratch.data(), ix.data());
    // Clears the x totals so the second pass starts from zeros like the first.
    std::fill(scratch.begin(), scratch.end(), 0.0);
    countIntoBins(ry, ay.edges, BinSide::rightOpenEnds, scratch.data(), iy.data());
    for (std::size_t k = 0; k < rx.size(); ++k) {
        if (ix[k] < 1 || iy[k] < 1) continue;
        // Turns the two numbers, counted from 1, into one offset: with nx = 3, x bin 2 and y bin 3
        // land at 1 + 2 * 3 = 7.
        grid[static_cast<std::size_t>(ix[k]) - 1 + (static_cast<std::size_t>(iy[k]) - 1) * nx] += 1;
    }
    // Magnitudes ascend in the opposite direction to the negative values they stand for. The grid
    // and the edges must be turned together: edges 1, 10, 100 become -100, -10, -1, and bin i
    // moves to nx - 1 - i.
    if (ax.mirrored || ay.mirrored) {
        std::vector<double> turned(grid.size());
        for (std::size_t j = 0; j < ny; ++j)
            for (std::size_t i = 0; i < nx; ++i)
                turned[(ax.mirrored ? nx - 1 - i : i) + (ay.mirrored ? ny - 1 - j : j) * nx] = grid[i + j * nx];
        grid.swap(turned);
        for (AxisBins* a : {&ax, &ay})
            if (a->mirrored) {
                std::reverse(a->edges.begin(), a->edges.end());
                for (double& e : a->edges) e = -e;
            }
    }
    // Empty bins count towards the smallest value, so a single empty bin makes the colour scale
    // start at 0.
    double largest = 0, smallest = grid.empty() ? 0 : grid[0];
    for (double v : grid) largest = std::max(largest, v), smallest = std::min(smallest, v);

    b.setProperty("XBinEdges", rowValue(ax.edges));
    b.setProperty("YBinEdges", rowValue(ay.edges));
    auto* values = new matrix<double>(static_cast<long>(nx), static_cast<long>(ny), 0);
    // grid already has the element order of the matrix, so a straight copy is enough.
    std::copy(grid.begin(), grid.end(), values->data());
    b.setProperty("Values", GraphicsBase::wrapMatrixValue(ZA_DOUBLE, values));

    const ColorBarScale scale = binCountTicks(static_cast<int>(smallest), static_cast<int>(largest));
    // The object supplies its own ranges: the limits widened by 0.1 on both sides, so [5 10] gives
    // [4.9 10.1], and a flat z range.
    b.rangeFromData = false;
    b.ranges[0] = {ax.lim[0] - 0.1, ax.lim[1] + 0.1};
    b.ranges[1] = {ay.lim[0] - 0.1, ay.lim[1] + 0.1};
    b.ranges[2] = {0, 0};
    if (!axes) return;
    axes->setProperty("CLim", rowValue({scale.limits[0], scale.limits[1]}));
    // Only the first colour bar among the plot children is changed. Its limits, ticks and labels
    // are stored before updateLimits is called.
    for (std::int32_t h : axes->plotChildList()) {
        auto* bar = dynamic_cast<ColorBarObject*>(HandleRegistry::instance().find(h));
        if (!bar || !equalsIgnoringCase(bar->typeName, "ColorBar")) continue;
        bar->GraphicsBase::setProperty("Limits", rowValue({scale.limits[0], scale.limits[1]}));
        bar->setProperty("Ticks", rowValue(scale.ticks));
        bar->setProperty("TickLabels", makeStringVectorValue(scale.labels));
        if (bar->label) bar->label->setProperty("String", textValue(msg::tr("bin  计数")));
        bar->updateLimits();
        break;
    }
}

}  // namespace

// The map of changed properties is ignored: whatever changed, the object is binned again from its
// current properties. Null entries and objects of another type are skipped.
void updateBinscatter(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    for (GraphicsBase* o : objects)
        if (auto* b = dynamic_cast<BinscatterObject*>(o); b && b->typeName == "Binscatter") updateOne(*b);
}

namespace {

// Holds the objects made by the latest call for finishPlotCall; it is cleared at the start of the
// next one.
CreatedObjects binscatterResults;

// Returns null when the axes has no colour bar, which is what makes binscatterBody create one.
ColorBarObject* firstColorBar(Axis& axes) {
    for (std::int32_t h : axes.plotChildList())
        if (auto* bar = dynamic_cast<ColorBarObject*>(HandleRegistry::instance().find(h)); bar && bar->typeName == "ColorBar")
            return bar;
    return nullptr;
}

void binscatterBody(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The result list is emptied before the checks, so a call that fails does not leave the
    // objects of an earlier one in it.
    binscatterResults.clear();
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    // ShowEmptyBins takes more forms than the schema's on/off and refuses with its own text.
    for (std::size_t i = first + 2; i + 1 < in.size(); ++i)
        if (const std::optional<std::string> t = textOf(*in[i]); t && equalsIgnoringCase(*t, "ShowEmptyBins"))
            showEmptyBinsWord(in[i + 1]);
    NameValueMap map;
    std::size_t count = 0;
    applyNameValuePairs(in, "Binscatter", count, map);
    checkBinscatterArguments(in, first, count, map);

    Axis* axes = targetAxes(first ? in[0] : value_ptr(), "Axes", true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    ColorBarObject* made = nullptr;
    {
        // The inner block ends this scope before the axes is refreshed below.
        NextPlotScope scope(*axes);
        auto* b = new BinscatterObject(axes->handle, "Binscatter", "Binscatter");
        binscatterResults.push_back(b);
        axes->nextPlotPending = false;
        axes->setProperty("Colormap", textValue("sky"));
        // An existing colour bar is kept, and updateOne just gives it new limits, ticks and label
        // text.
        if (!firstColorBar(*axes)) {
            made = new ColorBarObject(axes->parent, "ColorBar", "Colorbar");
            // The bar's parent is the parent of the axes, so it must also be listed as a plot
            // child: firstColorBar and updateOne search that list.
            axes->addPlotChild(made->handle);
            auto* label = new TextObject(made->handle, "Text", "Colorbar");
            label->setProperty("Rotation", std::make_shared<const za_obj>(90.0));
            label->setProperty("HorizontalAlignment", textValue("center"));
            made->GraphicsBase::setProperty("Label", handleValueOf(*label));
            // The Label property and this pointer refer to the same text object; updateOne writes
            // the label through the pointer.
            made->label = label;
            made->hostAxes = axes->handle;
            made->colorLimits = colorLimitRule(*axes, false);
        }
        // The checked options go in before checksEnabled is raised. Binning comes last, because it
        // reads those options and fills in the colour bar and label, which must already exist.
        b->applyProperties(map);
        b->checksEnabled = true;
        updateBinscatter({b}, {});
    }
    axes->refresh();
    // Only a newly made bar is laid out here, once the axes has been refreshed with its new
    // contents.
    if (made) layoutColorBar(*made, *axes);
    finishPlotCall(*axes, out, binscatterResults);
}

const builtin_row binscatterBuiltins[] = {
    {"binscatter", &graphicsEntry<&binscatterBody>,
     "\nbinscatter 分 bin 散点图\n\n"
     "    binscatter(x,y) 显示向量 x 和 y 的分 bin 散点图。分 bin 散点图将数据空间分成多个矩形 bin，\n"
     "    并用不同颜色显示每个 bin 中的数据点数。\n\n"
     "    binscatter(x,y,N) 指定要使用的 bin 数。N 可以是标量或二元素向量，每个维度中的最大 bin 数为 250。\n\n"
     "    binscatter(___,Name,Value) 使用一个或多个名称-值对组参量指定属性值。\n\n"
     "    binscatter(ax,___) 将图形绘制到 ax 指定的坐标区中，而不是当前坐标区 (gca) 中。\n\n"
     "    h = binscatter(___) 返回 Binscatter 对象。\n"},
};

// Constructing this object during static initialisation registers the table, so no explicit call
// is needed.
const builtin_table_registrar binscatterRegistration(binscatterBuiltins);

}  // namespace

}  // namespace zelv::graph
