/*
 * Computes box statistics and implements property checks, colours and drawing styles for two chart
 * objects, a box chart and a binned scatter. In both, applyProperties checks the entries of a map
 * first and then stores them with checksEnabled off, so an entry refused by these checks leaves
 * the object unchanged. The box chart then derives its automatic colours where an entry calls for
 * it, and its computeStatistics fills boxStatistics, on several threads for large data. The style
 * methods copy stored properties into draw records, and each legendIcon builds its rectangle from
 * such a record.
 */
#include "objects/statistic_charts.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <thread>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/marker_values.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

using marker::countOf;
using marker::dimsOf;
using marker::numbersIn;
using marker::scalarValue;

namespace {

// The range test relies on the order of the type constants and includes the complex types; a null
// value is not numeric.
bool isNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

const std::string* spelledIn(const NameValueMap& values, const char* name) {
    const std::string* found = nullptr;
    // The search does not stop at the first hit, so with several spellings of one name the last in
    // order wins. The returned pointer refers into values.order and is valid only as long as that
    // stays unchanged.
    for (const std::string& n : values.order)
        if (equalsIgnoringCase(n, name)) found = &n;
    return found;
}

// The base setter's SeriesIndex test, run before anything of a map is stored.
void checkSeriesIndex(const std::string& name, const value_ptr& value) {
    if (name == "SeriesIndex" && isNumeric(value) && !value->try_as_int())
        msg::arg_error("SeriesIndex 值应为大于 0 的整数。");
}

template <class F> void withChecksOff(bool& flag, F&& body) {
    // The destructor turns the flag on again even when body throws; otherwise a failed store would
    // leave the object without checks. It sets true whatever the flag held before.
    struct Restore {
        bool& flag;
        ~Restore() { flag = true; }
    } restore{flag};
    flag = false;
    body();
}

}  // namespace

BoxStatistics boxStatisticsOf(std::span<const double> values) {
    std::vector<double> x;
    x.reserve(values.size());
    // NaN and infinite values are dropped here, so they count neither towards the ranks nor as
    // outliers.
    for (double v : values)
        if (std::isfinite(v)) x.push_back(v);
    BoxStatistics s;
    // Without a finite value each statistic is NaN and the outlier list stays empty.
    if (x.empty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        s.lowerWhisker = s.upperWhisker = s.median = s.lowerQuartile = s.upperQuartile = s.notchLower = s.notchUpper = nan;
        return s;
    }
    const std::size_t n = x.size();
    const double count = static_cast<double>(n);
    // Midpoint rule: x = n q, i = floor(x + 0.5), between the ranks max(1, i) and min(n, i + 1).
    struct Quantile {
        std::size_t low, high;
        double weightHigh;
    };
    // Returns two zero-based ranks and the weight of the higher one. With 5 values and q = 0.25, h
    // is 1.25 and i is 1, which gives ranks 0 and 1 and a weight of 0.75; for the values 1 to 5
    // the quartile is 0.75 * 2 + 0.25 * 1 = 1.75. The clamps keep both ranks inside the data, down
    // to a single value.
    const auto quantile = [&](double q) {
        const double h = count * q;
        const double i = std::floor(h + 0.5);
        const auto low = static_cast<std::size_t>(std::max(1.0, i)) - 1;
        const auto high = static_cast<std::size_t>(std::min(count, i + 1)) - 1;
        return Quantile{low, high, h - i + 0.5};
    };
    const Quantile q1 = quantile(0.25), q3 = quantile(0.75);
    // For odd n both middle ranks coincide (n = 5 gives 2 and 2); for even n they are neighbours
    // (n = 4 gives 1 and 2) and the median is their mean.
    const std::size_t m0 = n % 2 ? n / 2 : n / 2 - 1, m1 = n / 2;
    std::vector<std::size_t> ranks{q1.low, q1.high, m0, m1, q3.low, q3.high};
    std::sort(ranks.begin(), ranks.end());
    // Small samples ask for the same rank more than once. The list must be sorted and free of
    // duplicates because ranked finds the position of a rank by binary search and uses it as the
    // index into at.
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    const std::vector<double> at = valuesAtRanks(x, ranks);
    const auto ranked = [&](std::size_t r) {
        return at[static_cast<std::size_t>(std::lower_bound(ranks.begin(), ranks.end(), r) - ranks.begin())];
    };
    const auto value = [&](const Quantile& q) {
        return q.weightHigh * ranked(q.high) + (1 - q.weightHigh) * ranked(q.low);
    };
    s.median = m0 == m1 ? ranked(m0) : (ranked(m0) + ranked(m1)) / 2;
    s.lowerQuartile = value(q1);
    s.upperQuartile = value(q3);
    const double iqr = s.upperQuartile - s.lowerQuartile;
    const double notch = 1.57 * iqr / std::sqrt(count);
    s.notchLower = s.median - notch;
    s.notchUpper = s.median + notch;
    // For the values 1 to 5 the quartiles are 1.75 and 4.25, so the fences lie at -2 and 8. A
    // value exactly on a fence still belongs to the whisker, as the test below is strict.
    const double lowFence = s.lowerQuartile - 1.5 * iqr, highFence = s.upperQuartile + 1.5 * iqr;
    // One pass: the outliers beyond the fences, the whisker ends the extremes within them.
    double low = INFINITY, high = -INFINITY;
    for (double v : x) {
        if (v < lowFence || v > highFence) {
            s.outliers.push_back(v);
        } else {
            low = v < low ? v : low;
            high = v > high ? v : high;
        }
    }
    std::sort(s.outliers.begin(), s.outliers.end());
    // The quartiles lie between the fences, so some value normally remains.
    s.lowerWhisker = low <= high ? low : s.lowerQuartile;
    s.upperWhisker = low <= high ? high : s.upperQuartile;
    return s;
}

// ---- Box charts ----

BoxChartObject::BoxChartObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    // Gives a new chart its automatic colours at once, before a property is set on it.
    applyAutoColors();
}

namespace {

// The XData and YData checks against the data in force before the value is stored.
void checkBoxData(const std::string& name, const value_ptr& value, const value_ptr& storedX, const value_ptr& storedY) {
    if (equalsIgnoringCase(name, "XData")) {
        // While no XData is stored there is nothing to compare with, so the first assignment is
        // free.
        if (countOf(storedX) == 0) return;
        const std::vector<long> y = dimsOf(storedY);
        // y[0] > 1 also keeps the division away from zero. A 3 by 2 YData has 6 / 3 = 2 columns
        // and refuses XData; a single row or column does not.
        if (y.size() >= 2 && y[0] > 1 && countOf(storedY) / y[0] > 1) msg::arg_error("当 YData 是矩阵时，不支持设置 XData。");
        if (countOf(value) != countOf(storedX)) msg::arg_error("set 属性 XData 的值的 size 大小必须与原有值的 size 大小相同。");
    } else if (equalsIgnoringCase(name, "YData")) {
        if (countOf(storedY) == 0) return;
        const std::vector<long> now = dimsOf(storedY), next = dimsOf(value);
        const auto rows = [](const std::vector<long>& d) { return d.empty() ? 0L : d[0]; };
        // Dimensions after the first are folded into one column count, so 2 by 3 by 4 counts as 2
        // rows and 12 columns.
        const auto cols = [](const std::vector<long>& d) {
            long c = 1;
            for (std::size_t k = 1; k < d.size(); ++k) c *= d[k];
            return d.size() < 2 ? 0L : c;
        };
        if (rows(now) != rows(next) || cols(now) != cols(next))
            msg::arg_error("set 属性 YData 的值的 size 大小必须与原有值的 size 大小相同。");
    }
}

}  // namespace

void BoxChartObject::checkProperty(const std::string& name, const value_ptr& value) const {
    checkBoxData(name, value, getPropertyValue("XData"), getPropertyValue("YData"));
}

bool BoxChartObject::setProperty(const std::string& name, const value_ptr& value) {
    // applyProperties turns this check off while storing, because it has already tested the
    // entries in sequence.
    if (checksEnabled) checkProperty(name, value);
    return DrawObject::setProperty(name, value);
}

bool BoxChartObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

bool BoxChartObject::applyProperties(const NameValueMap& values) {
    // Every entry is checked against the data the entries before it leave, before any is stored.
    value_ptr x = getPropertyValue("XData"), y = getPropertyValue("YData");
    bool recolour = false;
    for (const std::string& name : values.order) {
        const value_ptr value = values.find(name);
        checkBoxData(name, value, x, y);
        checkSeriesIndex(name, value);
        // Later entries are checked as if this one were already stored.
        if (equalsIgnoringCase(name, "XData")) x = value;
        if (equalsIgnoringCase(name, "YData")) y = value;
        // Only a series index, a colour or a mode can alter the automatic colours. The recolouring
        // waits until all entries are stored, so the order of colours and modes within the map
        // does not matter.
        if (equalsIgnoringCase(name, "SeriesIndex") || name.find("Color") != std::string::npos ||
            name.find("Mode") != std::string::npos)
            recolour = true;
    }
    withChecksOff(checksEnabled, [&] {
        for (const std::string& name : values.order) setProperty(name, values.find(name));
    });
    return recolour ? applyAutoColors() : true;
}

// Picks a start colour and passes it down the chain of face, edge, median line and markers. Each
// automatic part reads the stored colour of the part before it, so a face colour set by hand still
// reaches an automatic edge. After a failed store no further one is tried, and the method returns
// false.
bool BoxChartObject::applyAutoColors() {
    value_ptr colour = rowValue({0, 0, 0});
    const value_ptr index = getPropertyValue("SeriesIndex");
    if (isNumeric(index)) {
        const double d = index->try_as_double().value_or(0);
        // Converting a NaN or an out-of-range double to int is undefined, hence the clamping: NaN
        // becomes 0 and 3e9 becomes the largest int.
        const int k = std::isnan(d) ? 0 : d <= -2147483648.0 ? std::numeric_limits<int>::min()
                                       : d >= 2147483647.0  ? std::numeric_limits<int>::max()
                                                            : static_cast<int>(d);
        const value_ptr face = getPropertyValue("BoxFaceColor");
        // An index of 1 or more takes the series colour, as does a missing or empty face colour.
        // Otherwise the current face colour is kept; a SeriesIndex that is not numeric leaves the
        // black set above.
        if (k >= 1 || (face && isNumeric(face) && countOf(face) == 0) || !face)
            colour = rowValue(marker::seriesColour(*this, k));
        else
            colour = face;
    }
    bool result = true;
    if (equalsIgnoringCase(getStringProperty("BoxFaceColorMode"), "auto"))
        result = GraphicsBase::setProperty("BoxFaceColor", colour);
    if (equalsIgnoringCase(getStringProperty("BoxEdgeColorMode"), "auto")) {
        colour = getPropertyValue("BoxFaceColor");
        if (result) result = GraphicsBase::setProperty("BoxEdgeColor", colour);
    }
    if (equalsIgnoringCase(getStringProperty("BoxMedianLineColorMode"), "auto")) {
        colour = getPropertyValue("BoxEdgeColor");
        if (result) result = GraphicsBase::setProperty("BoxMedianLineColor", colour);
    }
    // The markers take whatever colour the last automatic step left: the edge colour when the
    // median line is automatic, else the face colour when the edge is, else the start colour.
    if (equalsIgnoringCase(getStringProperty("MarkerColorMode"), "auto") && result)
        result = GraphicsBase::setProperty("MarkerColor", colour);
    return result;
}

// Applies the series colour with a stricter chain than applyAutoColors: the edge follows only an
// automatic face, and the median line only an automatic edge. The markers depend on their own mode
// alone.
void BoxChartObject::applyAutoColor() {
    const bool face = getStringProperty("BoxFaceColorMode") == "auto";
    const bool markers = getStringProperty("MarkerColorMode") == "auto";
    if (!face && !markers) return;
    const value_ptr colour = rowValue(marker::seriesColour(*this, marker::seriesIndexOf(*this)));
    if (face) {
        GraphicsBase::setProperty("BoxFaceColor", colour);
        if (getStringProperty("BoxEdgeColorMode") == "auto") {
            GraphicsBase::setProperty("BoxEdgeColor", colour);
            if (getStringProperty("BoxMedianLineColorMode") == "auto") GraphicsBase::setProperty("BoxMedianLineColor", colour);
        }
    }
    if (markers) GraphicsBase::setProperty("MarkerColor", colour);
}

void BoxChartObject::computeStatistics(const std::vector<std::vector<double>>& groups) {
    // The vector gets its full size before a thread starts, so each worker writes to its own
    // elements and nothing is reallocated meanwhile.
    boxStatistics.assign(groups.size(), BoxStatistics{});
    std::size_t total = 0;
    for (const std::vector<double>& g : groups) total += g.size();
    // Large data: the groups are independent, one worker takes every k-th group.
    const std::size_t workers =
        total < (1u << 20) ? 1 : std::min<std::size_t>({groups.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::exception_ptr> failed(workers);
    const auto run = [&](std::size_t from) {
        try {
            // With 3 workers, worker 1 takes groups 1, 4, 7 and so on, so no group is computed
            // twice.
            for (std::size_t i = from; i < groups.size(); i += workers) boxStatistics[i] = boxStatisticsOf(groups[i]);
        } catch (...) {
            // An exception leaving a thread function would end the process, so each worker parks
            // its own in its slot.
            failed[from] = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(run, w);
    run(0);
    // All threads are joined before an error is rethrown, since destroying a joinable std::thread
    // ends the process. If several workers failed, the lowest numbered one is reported.
    for (std::thread& t : pool) t.join();
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

DrawRecord BoxChartObject::boxStyle() const {
    DrawRecord r;
    r.lineWidth = getDoubleProperty("LineWidth");
    // The width is stored twice, once for the record and once for the edge of the filled shape.
    r.style.edgeWidth = r.lineWidth;
    r.style.edgeColor = getPropertyValue("BoxEdgeColor");
    r.style.faceColor = getPropertyValue("BoxFaceColor");
    r.style.faceAlpha = getPropertyValue("BoxFaceAlpha");
    return r;
}

DrawRecord BoxChartObject::whiskerStyle() const {
    DrawRecord r;
    r.lineWidth = getDoubleProperty("LineWidth");
    // The whiskers have a line style property of their own but share LineWidth with the box and
    // the median line.
    r.lineStyle = getStringProperty("WhiskerLineStyle");
    r.color = getPropertyValue("WhiskerLineColor");
    return r;
}

DrawRecord BoxChartObject::medianStyle() const {
    DrawRecord r;
    r.lineWidth = getDoubleProperty("LineWidth");
    r.color = getPropertyValue("BoxMedianLineColor");
    return r;
}

DrawRecord BoxChartObject::outlierStyle() const {
    DrawRecord r;
    r.style.edgeColor = getPropertyValue("MarkerColor");
    r.style.marker = getStringProperty("MarkerStyle");
    r.style.markerSize = getPropertyValue("MarkerSize");
    return r;
}

LegendIcon BoxChartObject::legendIcon() const {
    LegendIcon icon;
    icon.parts.push_back("rectangle");
    icon.styles.push_back(boxStyle());
    return icon;
}

// ---- Binned scatter ----

BinscatterObject::BinscatterObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {}

namespace {

// Numeric, char, logical, string, handle, sparse, date and time, duration, calendar duration or
// categorical values.
bool isArrayValue(const value_ptr& v) {
    if (!v) return false;
    const int t = v->type();
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE ||
           (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) || (t >= ZA_DATETIME && t <= ZA_CALENDAR_DURATION) ||
           t == ZA_CATEGORICAL;
}

long elementsOf(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    // A value without dimensions counts as one element, a null pointer as none.
    if (d.empty()) return v ? 1 : 0;
    long n = 1;
    for (long k : d) n *= k;
    return n;
}

void checkLimits(const value_ptr& value, const char* countMessage, const char* orderMessage) {
    const std::vector<double> d = numbersIn(value);
    if (elementsOf(value) != 2) msg::arg_error(countMessage);
    // Only a descending pair is refused: 2, 1 fails, while 1, 1 passes. The comparison is skipped
    // unless exactly two numbers could be read.
    if (d.size() == 2 && d[0] > d[1]) msg::arg_error(orderMessage);
}

void checkData(const value_ptr& value, const char* typeMessage, const char* realMessage, const char* vectorMessage) {
    // This test must come first, as it also rejects null and the next line dereferences the value.
    // Complex types pass it and need the separate test that follows.
    if (!isNumeric(value)) msg::arg_error(typeMessage);
    if (value->type() == ZA_COMPLEX_DOUBLE || value->type() == ZA_COMPLEX_SINGLE) msg::arg_error(realMessage);
    if (!marker::isVectorValue(value)) msg::arg_error(vectorMessage);
}

// "on" or "off" for the forms ShowEmptyBins accepts; nothing for the rest.
std::optional<std::string> showEmptyBinsText(const value_ptr& value) {
    if (!value) return std::nullopt;
    // Text is decided here alone, so a word other than on or off never reaches the numeric reading
    // below.
    if (const std::optional<std::string> t = textOf(*value)) {
        if (equalsIgnoringCase(*t, "on")) return "on";
        if (equalsIgnoringCase(*t, "off")) return "off";
        return std::nullopt;
    }
    if (!isArrayValue(value) || elementsOf(value) != 1) return std::nullopt;
    const std::optional<double> d = value->try_as_double();
    if (!d) return std::nullopt;
    // Any single number except 0 means on, so 2 gives on.
    return *d == 0 ? "off" : "on";
}

}  // namespace

void BinscatterObject::checkProperty(const std::string& name, const value_ptr& value) {
    if (equalsIgnoringCase(name, "NumBins")) {
        if (isArrayValue(value) && elementsOf(value) == 1) {
            const std::optional<double> c = value->try_as_double();
            if (!c || *c <= 0) msg::arg_error("NumBins, 应为 正值。");
            // The tolerance lets through only values that are whole up to 2^-52; 2.5 is 0.5 away
            // from the nearest integer and fails. The limit below still admits 250 itself.
            if (std::fabs(*c - std::nearbyint(*c)) > 0x1p-52) msg::arg_error("NumBins, 应为 整数值。");
            if (*c > 250) msg::arg_error("NumBins, 值应小于250。");
        } else if (elementsOf(value) != 1 && elementsOf(value) != 2) {
            msg::arg_error("NumBins, 值应为标量或者二元素向量");
        }
    } else if (equalsIgnoringCase(name, "XLimits")) {
        checkLimits(value, "XLimits, 应为 元素数目 等于 2 的数组。", "XLimits 应为 单调递增");
    } else if (equalsIgnoringCase(name, "YLimits")) {
        checkLimits(value, "YLimits, 应为 元素数目 等于 2 的数组。", "YLimits 应为 单调递增");
    } else if (equalsIgnoringCase(name, "XData")) {
        checkData(value, "XData 类型错误。", "XData 应为 实数。", "XData 应为 向量。");
    } else if (equalsIgnoringCase(name, "YData")) {
        checkData(value, "YData 类型错误。", "YData 应为 实数。", "YData 应为 向量。");
    }
}

bool BinscatterObject::storeShowEmptyBins(const std::string& name, const value_ptr& value) {
    const std::optional<std::string> t = showEmptyBinsText(value);
    if (!t) msg::arg_error(" ShowEmptyBins 对应枚举值无效。请使用以下值之一: 'on' | 'off'。");
    // The value is stored in its normalised form, so a 1 is kept as on. arg_error must not return,
    // because t is dereferenced here.
    return DrawObject::setProperty(name, textValue(*t));
}

bool BinscatterObject::setProperty(const std::string& name, const value_ptr& value) {
    if (checksEnabled) checkProperty(name, value);
    // This branch runs with the checks off as well, since the conversion to on or off is part of
    // storing.
    if (equalsIgnoringCase(name, "ShowEmptyBins")) return storeShowEmptyBins(name, value);
    return DrawObject::setProperty(name, value);
}

bool BinscatterObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

bool BinscatterObject::applyProperties(const NameValueMap& values) {
    for (const std::string& name : values.order) {
        const value_ptr value = values.find(name);
        // Runs for the whole map before the first store, so a bad last entry cannot leave earlier
        // ones applied.
        checkProperty(name, value);
        checkSeriesIndex(name, value);
        if (equalsIgnoringCase(name, "ShowEmptyBins") && !showEmptyBinsText(value))
            msg::arg_error(" ShowEmptyBins 对应枚举值无效。请使用以下值之一: 'on' | 'off'。");
    }
    const std::string* xName = spelledIn(values, "XData");
    const std::string* yName = spelledIn(values, "YData");
    // When both vectors arrive together they are compared with each other and not with the stored
    // data; this is how a map can change the number of points, say from 100 to 200. The dimensions
    // must match exactly, so 1 by 5 against 5 by 1 is refused.
    if (xName && yName) {
        const std::vector<long> x = dimsOf(values.find(*xName)), y = dimsOf(values.find(*yName));
        if (x != y) msg::arg_error("XData 与 YData 维度不一致。");
    } else if (xName) {
        // A vector that comes alone only has to match the element count of the stored partner,
        // whatever its orientation.
        if (elementsOf(values.find(*xName)) != countOf(getPropertyValue("YData"))) msg::arg_error("XData 与 YData 维度不一致。");
    } else if (yName) {
        if (elementsOf(values.find(*yName)) != countOf(getPropertyValue("XData"))) msg::arg_error("XData 与 YData 维度不一致。");
    }
    withChecksOff(checksEnabled, [&] {
        for (const std::string& name : values.order) setProperty(name, values.find(name));
    });
    return true;
}

DrawRecord BinscatterObject::lineStyleRecord() const {
    DrawRecord r;
    r.lineStyle = "none";
    r.style.faceAlpha = scalarValue(getDoubleProperty("FaceAlpha"));
    return r;
}

LegendIcon BinscatterObject::legendIcon() const {
    LegendIcon icon;
    icon.parts.push_back("rectangle");
    DrawRecord r = lineStyleRecord();
    // If the parent is not found or is not an Axis, the icon keeps the record without colours.
    if (const auto* axis = dynamic_cast<const Axis*>(HandleRegistry::instance().find(parent))) {
        const value_ptr map = axis->getPropertyValue("Colormap");
        const std::optional<std::string> name = map ? textOf(*map) : std::nullopt;
        const std::vector<double> limits = axis->effectiveCLim();
        if (!limits.empty()) {
            // The rectangle shows the colour of the upper colour limit: with limits 0 and 12 the
            // value 12 is looked up in the map.
            const double top = limits.back();
            const std::shared_ptr<za_obj> c =
                resolveColorData(name.value_or(""), name || !map ? nullptr : map.get(), std::span<const double>(&top, 1), limits);
            const value_ptr colour = c ? value_ptr(c) : value_ptr();
            r.color = r.style.edgeColor = r.style.faceColor = colour;
        }
    }
    icon.styles.push_back(r);
    return icon;
}

}  // namespace zelv::graph
