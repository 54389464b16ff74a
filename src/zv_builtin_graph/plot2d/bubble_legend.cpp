// bubblelegend: the bubble-size legend of an axes made or updated; what it collects from the
// axes' bubble charts and the box it measures for the axes layout.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bubble_legend.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "render/render_math.hpp"
#include "text/text_measure.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {

// One style is shared by every legend and overwritten by each refresh. Read it only after
// refreshing the legend in question, as drawBubbleLegendOn does.
StyleRecord& sharedStyle() {
    static StyleRecord style;
    return style;
}

const std::vector<double> kGrey{0.4039, 0.4039, 0.4039};

// Coefficients of one box side: labels × wmax + Dmin + mid + Dmax + fixed gaps.
struct SideMeasure {
    // Each field is a multiplier for the matching argument of of(), except gaps, which is added as
    // it is. A vertical box with wmax 20 and Dmax 50 is 20 + 50 + 35 = 105 wide.
    double labels, dmin, mid, dmax, gaps;
    double of(double wmax, double dmin_, double mid_, double dmax_) const {
        return labels * wmax + dmin * dmin_ + mid * mid_ + dmax * dmax_ + gaps;
    }
};
struct StyleMeasure {
    const char* style;
    SideMeasure width, height;
};
// The last row serves every other style text ("telescopic").
const StyleMeasure kStyleMeasures[] = {
    {"vertical", {1, 0, 0, 1, 35}, {0, 1, 1, 1, 40}},
    {"horizontal", {2, 1, 1, 1, 60}, {0, 0, 0, 1, 20}},
    {"telescopic", {1, 0, 0, 1, 30}, {0, 0, 0, 1, 20}},
};

// The match is case-sensitive, and the fallback index must keep pointing at the last row if styles
// are added.
const StyleMeasure& measureOf(const std::string& style) {
    for (const StyleMeasure& m : kStyleMeasures)
        if (style == m.style) return m;
    return kStyleMeasures[2];
}

std::string limitText(double v) { return trimTrailingZeros(formatNumber(v)); }

double legendDpi(const BubbleLegendObject& legend) { return screenDpi(legend.handle < 0, true); }

}  // namespace

const StyleRecord& bubbleLegendStyle() { return sharedStyle(); }

// Gives null while no private data exists or when it is of another type; refreshBubbleLegendInfo
// then creates it.
BubbleLegendInfo* bubbleLegendInfo(BubbleLegendObject& legend) {
    return dynamic_cast<BubbleLegendInfo*>(legend.privateData.get());
}

GraphFont bubbleLegendFont(const BubbleLegendObject& legend) {
    GraphFont font = legend.font();
    font.textColor = legend.getPropertyValue("TextColor");
    return font;
}

// Rebuilds what the legend knows about its axes: the collected sizes, the diameter range, the
// shared style and the automatic limit labels. Measuring and drawing both rely on these, so it has
// to run before them.
void refreshBubbleLegendInfo(BubbleLegendObject& legend) {
    HandleRegistry& registry = HandleRegistry::instance();
    auto* axes = dynamic_cast<Axis*>(registry.find(legend.axesHandle));
    if (!bubbleLegendInfo(legend)) legend.privateData = std::make_unique<BubbleLegendInfo>();
    BubbleLegendInfo& info = *bubbleLegendInfo(legend);
    // Stored before the null check, so that a legend whose axes are gone holds null instead of a
    // stale pointer.
    info.axes = axes;
    if (!axes) return;
    const std::vector<std::int32_t> children = axes->children;
    const std::vector<double> limits = axes->bubbleLimitValues(true);
    const double l1 = limits.size() == 2 ? limits[0] : 0, l2 = limits.size() == 2 ? limits[1] : 1;
    std::string t1 = limitText(l1), t2 = limitText(l2);
    // With no children at all, the sizes of the previous refresh, or the initial 0 and 1, stay in
    // place.
    if (!children.empty()) info.sizes.clear();
    const std::vector<double> range = axes->bubbleSizeRangeValues();
    // Starting at the bubble limits means lo and hi move only when a size lies outside them, which
    // is what the label prefixes below test.
    double lo = l1, hi = l2;
    int count = 0;
    StyleRecord& style = sharedStyle();
    for (std::int32_t h : children) {
        auto* chart = dynamic_cast<BubbleChartObject*>(registry.find(h));
        if (!chart || chart->typeName != "BubbleChart") continue;
        ++count;
        style = chart->lineStyleRecord().style;
        // A face colour that is not a numeric vector has no single colour to show. Forcing the
        // count to 2 sends it to the grey branch, and further charts only raise the count.
        if (!marker::isVectorValue(style.faceColor)) count = 2;
        const std::vector<double> v = chart->getDoubleVectorProperty("SizeData");
        if (!v.empty()) {
            lo = std::min(lo, *std::min_element(v.begin(), v.end()));
            hi = std::max(hi, *std::max_element(v.begin(), v.end()));
        }
        info.sizes.insert(info.sizes.end(), v.begin(), v.end());
        if (range.size() == 2) info.sizeRange = range;
    }
    // Only a single chart lends the legend its own colours. With several charts just the colours
    // turn grey; the marker, edge width and opacities still come from the last chart visited.
    if (children.empty() || count != 1) {
        style.edgeColor = rowValue(kGrey);
        style.faceColor = rowValue(kGrey);
    }
    // The prefixes tell that sizes beyond a limit exist. Limits 10 and 50 with sizes from 5 to 80
    // give "<=10" and ">=50".
    if (l1 > lo) t1 = "<=" + t1;
    if (hi > l2) t2 = ">=" + t2;
    // Labels flagged as set are left alone. After an automatic write the flag is cleared again, so
    // the next refresh can replace the labels.
    if (!legend.limitLabelsSet) {
        legend.setProperty("LimitLabels", makeStringVectorValue({t1, t2}));
        legend.limitLabelsSet = false;
    }
}

// Computes the box and its parts without changing the legend, so layout and drawing can each call
// it and get the same geometry. Results are unscaled; callers multiply by the screen pixel ratio.
BubbleLegendMeasures measureBubbleLegend(const BubbleLegendObject& legend, bool finiteOnly) {
    BubbleLegendMeasures m;
    const std::string style = legend.getStringProperty("Style");
    const auto* info = dynamic_cast<const BubbleLegendInfo*>(legend.privateData.get());
    // Default sizes and diameters for a legend that has not been refreshed yet.
    const BubbleLegendInfo fresh;
    const BubbleLegendInfo& data = info ? *info : fresh;
    const GraphFont font = bubbleLegendFont(legend);

    m.labels = legend.getStringVectorProperty("LimitLabels");
    if (m.labels.empty()) {
        double lo = INFINITY, hi = -INFINITY;
        for (double s : data.sizes)
            if (!finiteOnly || std::isfinite(s)) lo = std::min(lo, s), hi = std::max(hi, s);
        if (!(lo <= hi)) {
            // No sizes collected: the axes' bubble limits.
            const std::vector<double> limits =
                data.axes ? data.axes->bubbleLimitValues(true) : std::vector<double>{0, 1};
            lo = limits.size() == 2 ? limits[0] : 0;
            hi = limits.size() == 2 ? limits[1] : 1;
        }
        // Keeps the two labels apart when all sizes are equal: sizes of 7 give "6" and "7".
        if (lo == hi) lo = hi - 1;
        const auto whole = [](double v) {
            const double t = std::trunc(v);
            // Converting a double outside the range of long long is undefined, so NaN, infinities
            // and huge values become 0.
            const long long k = std::isfinite(t) && std::fabs(t) < 9e18 ? static_cast<long long>(t) : 0;
            return k;
        };
        long long h = whole(hi);
        // An upper label that truncates to 0 becomes 1; sizes from -0.5 to 0.5 are labelled "0"
        // and "1".
        if (h == 0) h = 1;
        m.labels = {std::to_string(whole(lo)), std::to_string(h)};
    } else if (m.labels.size() != 2 && style == "horizontal") {
        m.labels = {m.labels.front(), m.labels.back()};
    }
    const std::string title = legend.getStringProperty("Title");
    if (!title.empty()) {
        const TextExtent e = measureText(title, font);
        m.tw = e.width;
        m.th = e.height;
    }
    for (const std::string& label : m.labels) {
        const TextExtent e = measureText(label, font);
        m.labelWidths.push_back(e.width);
        m.labelHeights.push_back(e.height);
        m.wmax = std::max(m.wmax, e.width);
    }
    const double ppi = legendDpi(legend);
    m.dmin = pointsToPixels(data.sizeRange.size() == 2 ? data.sizeRange[0] : 3, ppi);
    m.dmax = pointsToPixels(data.sizeRange.size() == 2 ? data.sizeRange[1] : 50, ppi);
    // Every value other than 2 counts as 3.
    m.bubbles = legend.getDoubleProperty("NumBubbles") == 2 ? 2 : 3;
    // With two bubbles the -10 takes back the gap that the missing middle bubble would have
    // needed. A vertical box then has 40 - 10 = 30 pixels of gaps: above, between and below the
    // two bubbles.
    m.mid = m.bubbles == 3 ? (m.dmin + m.dmax) / 2 : -10;
    const StyleMeasure& rule = measureOf(style);
    m.width = rule.width.of(m.wmax, m.dmin, m.mid, m.dmax);
    m.height = rule.height.of(m.wmax, m.dmin, m.mid, m.dmax);
    if (!title.empty()) {
        if (m.width < m.tw) {
            // The excess is recorded before the 10 pixels of margin are added, and the drawing
            // shifts the bubbles by half of it. Width 90 with a title of 120 gives titleExtra 30
            // and width 130.
            m.titleExtra = m.tw - m.width;
            m.width = m.tw + 10;
        }
        // The extra 10 pixels are the 5 above and the 5 below the title.
        m.height += m.th + 10;
    }
    return m;
}

// Stores the box in device pixels. The drawing places the legend's corner from boxSize, so it must
// follow every change to labels, title, style or bubble count.
void computeBubbleLegendSize(BubbleLegendObject& legend) {
    const BubbleLegendMeasures m = measureBubbleLegend(legend, false);
    const double r = screenPixelRatio();
    legend.boxSize[0] = r * m.width;
    legend.boxSize[1] = r * m.height;
}

// Handles just the first object of the list. The refresh comes first because the measuring reads
// the data it collects.
void updateBubbleLegend(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    if (objects.empty()) return;
    auto* legend = dynamic_cast<BubbleLegendObject*>(objects.front());
    if (!legend) return;
    refreshBubbleLegendInfo(*legend);
    computeBubbleLegendSize(*legend);
}

namespace {

// The legend this call made or changed, for the handle output.
std::vector<const GraphicsBase*> bubbleLegendList;

// A title is one string, or a character array that is empty or a single row; a character matrix
// with several rows is refused.
bool isTitleValue(const value_ptr& v) {
    if (!v) return false;
    if (v->type() == ZA_STRING) return marker::countOf(v) == 1;
    if (v->type() != ZA_CHAR) return false;
    const std::vector<long> d = marker::dimsOf(v);
    return marker::countOf(v) == 0 || (d.size() == 2 && d[0] == 1);
}

}  // namespace

// Accepts an optional axes, an optional title and name-value pairs. It reuses the legend the axes
// already have or makes one, applies the properties, and only then measures and refreshes the
// layout.
void bubblelegend(inputs_t& in, outputs_t& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The list has file scope, so the handle of an earlier call would otherwise be returned too.
    bubbleLegendList.clear();
    NameValueMap pairs;
    std::size_t leading = 0;
    applyNameValuePairs(in, "BubbleLegend", leading, pairs);
    if (leading > 2) msg::arg_error("输入参数错误");

    const bool axesGiven = !in.empty() && isAxesValue(in[0]);
    auto* axes = dynamic_cast<Axis*>(getAxes(axesGiven ? in[0] : value_ptr(), "Axes", false));
    if (!axes) msg::arg_error("图形句柄不存在。");
    HandleRegistry& registry = HandleRegistry::instance();
    BubbleLegendObject* legend = nullptr;
    for (std::int32_t h : axes->plotChildList()) {
        auto* found = dynamic_cast<BubbleLegendObject*>(registry.find(h));
        if (found && found->typeName == "BubbleLegend") legend = found;
    }
    if (!legend) {
        // The axes handle is what refreshBubbleLegendInfo later looks up in the registry; without
        // it the legend would find no axes.
        legend = new BubbleLegendObject(axes->parent, "BubbleLegend", "Bubblelegend");
        legend->axesHandle = axes->handle;
    }
    bubbleLegendList.push_back(legend);
    axes->addPlotChild(legend->handle);

    // "none" without a Position gives no place to put the box, so both entries are rewritten
    // before the loop below applies them.
    if (const value_ptr location = pairs.find("Location");
        location && marker::textIs(location, "none") && !pairs.find("Position")) {
        pairs.set("Position", rowValue({0, 0, 1, 1}), true);
        pairs.entries["Location"] = textValue("eastoutside");
    }
    for (const std::string& name : pairs.order) legend->setProperty(name, pairs.entries.at(name));
    const std::size_t labels = legend->getStringVectorProperty("LimitLabels").size();
    // An empty list is accepted, because measureBubbleLegend then derives labels from the sizes.
    if (labels != 0 && labels != 2 && labels != 3)
        msg::arg_error("'LimitLabels' 必须为字符向量元胞数组或具有 2 或 3 个元素的字符串数组。");
    const std::vector<double> count = marker::numbersIn(legend->getPropertyValue("NumBubbles"));
    // Anything but a single number becomes -INFINITY and so fails the test for 2 or 3.
    const double n = count.size() == 1 ? count[0] : -INFINITY;
    if (n != 2 && n != 3) msg::arg_error("'NumBubbles' 必须为 2 或 3。");

    // Index of the title among the leading arguments. With an axes given it is 1, so two leading
    // arguments mean axes and title; without one, a single leading argument is the title.
    const std::size_t first = axesGiven ? 1 : 0;
    if (!in.empty() && leading > first + 1) msg::arg_error("输入参数数量错误");
    if (leading == first + 1) {
        if (!isTitleValue(in[first])) msg::arg_error("输入的标题应为字符串类型");
        legend->setProperty("Title", textValue(textOf(*in[first]).value_or("")));
    }

    // The order matters: the refresh supplies labels and diameters, the size is computed from
    // them, and the axes refresh follows once the box is known.
    refreshBubbleLegendInfo(*legend);
    computeBubbleLegendSize(*legend);
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
    setHandleOutput(out[0], bubbleLegendList);
}

namespace {
const TypeHandlerRow bubbleLegendHandlers[] = {{"Bubblelegend", &drawBubbleLegend, &updateBubbleLegend}};
// Registers the row during static initialisation, so the table has to be defined before it.
const int bubbleLegendHandlersEntered = (registerTypeHandlers(bubbleLegendHandlers), 0);
}  // namespace

}  // namespace zelv::graph
