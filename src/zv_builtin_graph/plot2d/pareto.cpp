// pareto: the values as bars from largest to smallest with a line of their running sums on the
// target axes, and a transparent second axes on top whose right y axis reads in percent.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/bar_area_objects.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bar_plots.hpp"
#include "plot2d/pie_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Builds a chart of sorted bars, their running sum and a second axes that reads in percent.
// Arguments are read in full before the axes are fetched; the ordering step then fixes the sorted
// values, the total and the number of bars in view, and everything drawn derives from these. The
// two axes share limits, position and tick places, which makes a percent label sit level with the
// sum it stands for. Their limits are linked only after the chart is finished, because the link
// stores the values as they are then, and a callback is posted last.
const char* const notVector = "y 必须是一个实数向量。";
const char* const badThreshold = "阈值必须为介于 0 和 1 之间的标量数值。";
const char* const pastElements = "索引超过数组元素的数量。索引不能超过 %d。";

// A range test, so it depends on the numeric type codes lying together between these two
// enumerators.
bool numericCode(int t) { return t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE; }

// Types whose payload tells whether it holds exactly one element.
bool arrayCode(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == 19 || (t >= 26 && t <= 30) ||
           (t >= ZA_DATETIME && t <= 35) || t == ZA_CATEGORICAL;
}

// A cell array with a payload reports its own size; any other value gets the product of its
// dimensions, which is 0 if one of them is 0.
long elementCount(const za_obj& v) {
    if (v.type() == ZA_CELL && v.has_payload()) return v.payload<cell_array>().size();
    long n = 1;
    for (long d : valueDims(v)) n *= d;
    return n;
}

double thresholdOf(const value_ptr& v) {
    if (!numericCode(v->type())) msg::arg_error(badThreshold);
    const std::vector<double> t = realElements(*v);
    // Both 0 and 1 are allowed. NaN would slip through the two comparisons, so it is the
    // finiteness test that stops it.
    if (t.size() != 1 || !std::isfinite(t[0]) || t[0] < 0 || t[0] > 1) msg::arg_error(badThreshold);
    return t[0];
}

std::string numberLabel(double x) { return formatNumber(x); }

// Returns an empty list for types that are not complex; the generic lambda serves both precisions.
std::vector<double> imaginaryParts(const za_obj& v) {
    std::vector<double> out;
    const auto take = [&](const auto& m) {
        for (long k = 0; k < m.size(); ++k) out.push_back(static_cast<double>(m(k).imag()));
    };
    if (v.type() == ZA_COMPLEX_DOUBLE) take(v.payload<matrix<std::complex<double>>>());
    if (v.type() == ZA_COMPLEX_SINGLE) take(v.payload<matrix<std::complex<float>>>());
    return out;
}

// One text per value from the labels argument.
std::vector<std::string> labelTexts(const value_ptr& v, std::size_t n) {
    const long count = elementCount(*v);
    const int t = v->type();
    const bool known = numericCode(t) || t == ZA_STRING || (t == ZA_CELL && v->is_cell_of_char_vector()) ||
                       t == ZA_DATETIME || t == ZA_DURATION || t == ZA_CATEGORICAL;
    // Raised as it stands, like the generic refusal of the argument kinds.
    if (!known) throw std::invalid_argument("输入参数错误。");
    // Too few labels are an error naming how many there are: 3 labels for 5 values report 3.
    // Surplus labels are accepted and not read.
    if (count < static_cast<long>(n)) msg::arg_error(pastElements, static_cast<int>(count));
    std::vector<std::string> out;
    out.reserve(n);
    // Must precede the numericCode branch, whose range also takes in the complex codes.
    if (isComplexValue(v)) {
        const std::vector<double> re = realElements(*v);
        const std::vector<double> im = imaginaryParts(*v);
        for (std::size_t j = 0; j < n; ++j) out.push_back(numberLabel(re[j]) + "+" + numberLabel(im[j]) + "i");
    } else if (numericCode(t)) {
        const std::vector<double> x = realElements(*v);
        for (std::size_t j = 0; j < n; ++j) out.push_back(numberLabel(x[j]));
    } else if (t == ZA_STRING) {
        const auto& m = v->payload<matrix<std::string>>();
        for (std::size_t j = 0; j < n; ++j) out.push_back(m(static_cast<long>(j)));
    } else if (t == ZA_CELL) {
        const auto& c = v->payload<cell_array>();
        for (std::size_t j = 0; j < n; ++j) out.push_back(c.data()(static_cast<long>(j))->as_string());
    } else if (t == ZA_DATETIME) {
        const auto& d = v->payload<datetime>();
        for (std::size_t j = 0; j < n; ++j) out.push_back(d.display_string(static_cast<long>(j)));
    } else if (t == ZA_DURATION) {
        const auto& d = v->payload<duration>();
        for (std::size_t j = 0; j < n; ++j) out.push_back(d.display_string(static_cast<long>(j), false));
    } else {
        const auto& c = v->payload<categorical>();
        for (std::size_t j = 0; j < n; ++j) {
            const long code = c.codes_(static_cast<long>(j));
            // Codes index the category names directly from 1 upward; 0 or a code beyond the names
            // becomes the undefined text.
            out.push_back(code > 0 && code < static_cast<long>(c.category_names_.size()) ? c.category_names_[code]
                                                                                         : "<undefined>");
        }
    }
    return out;
}

// Reads y, the labels and the threshold; every refusal comes before any object is touched.
void parseParetoArguments(const inputs_t& in, std::size_t at, double& threshold, std::vector<double>& values,
                          std::vector<std::string>& labels) {
    // The caller guarantees that in[at] exists.
    const value_ptr& y = in[at];
    if (!numericCode(y->type())) throw std::invalid_argument(msg::tr("输入参数错误。"));
    if (isComplexValue(y)) write_to_cout(msg::tr("警告: 仅使用复数数据的实部。 "));
    const long rows = rowsOf(*y), cols = colsOf(*y);
    // A row or column of at least two values is required, so a scalar is refused along with
    // matrices and empties.
    if (ndimsOf(*y) != 2 || !((rows == 1 && cols >= 2) || (cols == 1 && rows >= 2))) msg::arg_error(notVector);
    values = realElements(*y);
    for (double v : values)
        if (!std::isfinite(v)) msg::arg_error(notVector);
    // threshold keeps the value the caller put in, here and wherever no threshold argument is
    // read.
    if (at + 1 >= in.size()) return;
    const value_ptr& A = in[at + 1];
    // A single element is taken as the threshold. It could not serve as labels anyway, since there
    // are at least two values and each needs one.
    if (arrayCode(A->type()) && elementCount(*A) == 1) {
        threshold = thresholdOf(A);
        if (at + 2 < in.size()) msg::arg_error(pastElements, 1);
        return;
    }
    labels = labelTexts(A, values.size());
    if (at + 2 < in.size()) {
        const value_ptr& t = in[at + 2];
        if (arrayCode(t->type()) && elementCount(*t) == 1) threshold = thresholdOf(t);
    }
}

// Both ends are included: 1 to 3 gives 1, 2, 3, and from above to gives an empty list.
std::vector<double> sequence(long from, long to) {
    std::vector<double> v;
    for (long k = from; k <= to; ++k) v.push_back(static_cast<double>(k));
    return v;
}

// Each axes names the other as its partner and any earlier links are replaced. The common values
// are read from a alone, so both axes should already have the same limits.
void linkLimits(Axes& a, Axes& b) {
    std::vector<std::pair<std::string, value_ptr>> common;
    for (const char* name : {"XLim", "YLim", "ZLim"}) common.emplace_back(name, a.getPropertyValue(name));
    a.links.axes = {b.handle};
    b.links.axes = {a.handle};
    a.links.values = b.links.values = common;
}

// Builds the bar, the line and the right axes R in the parent P of A.
void buildParetoChart(double threshold, const std::vector<double>& values, const std::vector<std::string>& labels,
                      CreatedObjects& charts, std::vector<Axes*>& axesList, Axes& A) {
    // The whole order is needed only with labels, since ticks without labels cover just the shown
    // bars.
    const ParetoOrder p = paretoOrder(values, threshold, !labels.empty());
    const long n = static_cast<long>(values.size());
    // The bar and the line hold all n values; the x limits set below decide how many are in view.
    const value_ptr x = rowValue(sequence(1, n));
    BarObject* bar = nullptr;
    {
        NextPlotScope scope(A);
        bar = new BarObject(A.handle, "Bar", "Bar");
        charts.push_back(bar);
        A.nextPlotPending = false;
        bar->setProperty("XData", x);
        bar->setProperty("YData", rowValue(p.sorted));
        // The bar is alone in its group, and the group is laid out only after its data is set.
        bar->seriesGroup = {bar->handle};
        layoutBarGroup(bar->seriesGroup);
        auto* line = new LineObject(A.handle, "Line", "Plot");
        charts.push_back(line);
        line->setProperty("XData", x);
        line->setProperty("YData", rowValue(p.cumulative));
    }
    const double S = p.total;
    // Bars are centred on 1, 2, 3 and so on, so half a unit on either side shows them whole: 4
    // shown bars give limits 0.5 to 4.5.
    const value_ptr xLim = rowValue({0.5, p.shown + 0.5});
    A.setProperty("XLim", xLim);
    A.setProperty("XTick", rowValue(sequence(1, p.shown)));
    std::vector<std::string> ticks;
    if (!labels.empty()) {
        // Labels arrive in the order of the input, so they are rearranged to follow the sorted
        // bars.
        for (long j : p.order) ticks.push_back(labels[static_cast<std::size_t>(j)]);
    } else {
        // Without labels each bar shows the one-based position of its value in the input: values
        // 2, 5, 3 give the ticks 2, 3, 1.
        for (long j = 0; j < p.shown; ++j) ticks.push_back(std::to_string(p.order[static_cast<std::size_t>(j)] + 1));
    }
    A.setProperty("XTickLabel", makeStringVectorValue(ticks));
    // Limits must increase: a negative total puts 0 on top.
    const value_ptr yLim = rowValue(S < 0 ? std::vector<double>{S, 0} : std::vector<double>{0, S});
    A.setProperty("YLim", yLim);

    HandleRegistry& registry = HandleRegistry::instance();
    GraphicsBase* P = registry.find(A.parent);
    auto* figure = dynamic_cast<Figure*>(P);
    if (figure) {
        // The grid size is read before A is removed and set again afterwards with A's span. A
        // returns to its parent only once the second axes has been set up.
        const int rows = figure->gridRows(), columns = figure->gridColumns();
        figure->removeChild(A.handle);
        figure->setGridLayout(rows, columns, A.gridSpan);
    } else if (P) {
        P->removeChild(A.handle);
    }
    auto* R = new Axes(A.parent, "Axes", true);
    R->gridRow = A.gridRow;
    R->gridColumn = A.gridColumn;
    R->gridSpan = A.gridSpan;
    // Without a background colour the bars and the line of A show through the second axes.
    R->setProperty("Color", textValue("none"));
    R->setProperty("YAxisLocation", textValue("right"));
    R->setProperty("XLim", xLim);
    R->setProperty("YLim", yLim);
    for (const char* name : {"Units", "HandleVisibility"}) R->setProperty(name, A.getPropertyValue(name));
    // Both plot boxes are fixed at A's position, so the percent scale stays beside A's bars
    // whatever room either axes' tick labels take.
    const value_ptr position = A.getPropertyValue("Position");
    R->setProperty("Position", position);
    A.setProperty("Position", position);
    if (P) P->addChild(A.handle);
    axesList = {&A, R};

    // The left axes' automatic ticks follow the limits just set.
    A.refresh();
    // Read after the refresh, as these ticks are the starting point for the percent scale.
    std::vector<double> T = A.getDoubleVectorProperty("YTick");
    std::vector<std::string> percent;
    paretoPercentTicks(T, S, percent);
    // paretoPercentTicks may have dropped or added a tick, so both axes get the adjusted list and
    // stay level with each other.
    A.setProperty("YTick", rowValue(T));
    R->setProperty("YTick", rowValue(T));
    R->setProperty("YTickLabel", makeStringVectorValue(percent));
    // The bars' tick labels belong to A; an empty list keeps a second set from appearing over
    // them.
    R->setProperty("XTick", rowValue({}));

    // Makes A the current axes again in place of the overlay.
    if (P) P->setProperty("CurrentAxes", std::make_shared<const za_obj>(static_cast<std::int32_t>(A.handle)));
    if (figure) figure->setCurrentAxes(A.handle);
    A.refresh();
    R->refresh();
}

}  // namespace

// Sorts the values, sums them and decides how many bars to show. order maps sorted places back to
// input positions.
ParetoOrder paretoOrder(const std::vector<double>& values, double threshold, bool wholeOrder) {
    ParetoOrder p;
    const long n = static_cast<long>(values.size());
    p.sorted = values;
    std::sort(p.sorted.begin(), p.sorted.end(), std::greater<double>());
    p.cumulative.resize(p.sorted.size());
    std::partial_sum(p.sorted.begin(), p.sorted.end(), p.cumulative.begin());
    double S = p.cumulative.empty() ? 0 : p.cumulative.back();
    // Values such as 1 and -1 add up to 0; a tiny positive total keeps the divisions by S defined.
    if (S == 0) S = 2.220446049250313e-16;
    p.total = S;
    // The default when no share passes the threshold, as with a threshold of 1: all bars up to
    // nine, otherwise ten.
    p.shown = n <= 9 ? n : 10;
    for (long i = 0; i < n; ++i)
        if (p.cumulative[static_cast<std::size_t>(i)] / S > threshold) {
            // The first bar whose running share exceeds the threshold is the last one shown. For
            // 50, 30, 15, 5 the shares are 0.5, 0.8, 0.95 and 1, so 0.9 shows 3 bars and 0.95
            // shows 4, as an equal share does not count.
            p.shown = std::min(i + 1, 10L);
            break;
        }
    // The positions of the values in the sorted order: all of them, or those of the shown bars.
    std::vector<long> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0L);
    const auto larger = [&](long a, long b) { return values[a] > values[b]; };
    const long m = wholeOrder ? n : p.shown;
    // Only the first m places need sorting, and the rest are cut off next. partial_sort is not
    // stable, so equal values may come out in either order.
    std::partial_sort(order.begin(), order.begin() + m, order.end(), larger);
    order.resize(static_cast<std::size_t>(m));
    p.order = std::move(order);
    return p;
}

// Adjusts the ticks in place and writes one label per tick, so T and labels end up equally long.
void paretoPercentTicks(std::vector<double>& T, double S, std::vector<std::string>& labels) {
    if (!T.empty()) {
        // A last tick above the total is dropped. If it lies below 90% of the total, the total
        // becomes a tick: 0, 50, 100 with S = 130 gains 130, since 117 > 100, and reads 0%, 38%,
        // 77%, 100%.
        if (T.back() > S)
            T.pop_back();
        else if (0.9 * S > T.back())
            T.push_back(S);
    }
    labels.clear();
    for (double tau : T) {
        if (tau / S >= 1) {
            labels.push_back("100%");
            continue;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f%%", tau * 100 / S);
        labels.push_back(buf);
    }
}

void paretoBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    const std::size_t at = isAxesValue(in[0]) ? 1 : 0;
    // Axes alone are not enough; the values must follow them.
    if (at >= in.size()) msg::core_arg_error("输入参数过少。");
    double threshold = 0.95;
    std::vector<double> values;
    std::vector<std::string> labels;
    // Comes before targetAxes, so a refused call leaves the axes and figure unchanged.
    parseParetoArguments(in, at, threshold, values, labels);
    auto* A = dynamic_cast<Axes*>(targetAxes(at ? in[0] : value_ptr(), cartesianAxesKind, true));
    if (!A) msg::arg_error("图形句柄不存在。");
    applyNextPlot(A, 1);
    CreatedObjects charts;
    std::vector<Axes*> axesList;
    buildParetoChart(threshold, values, labels, charts, axesList, *A);
    // Unless the axes are set to add, the figure is told to replace its children on the next plot.
    if (!equalsIgnoringCase(A->getStringProperty("NextPlot"), "add"))
        if (Figure* figure = HandleRegistry::instance().findFigure(figureOf(A->parent)))
            figure->setProperty("NextPlot", textValue("replacechildren"));
    // The first output holds the bar and then the line, the second the left axes and then the
    // percent axes.
    if (!out.empty()) setHandleOutput(out[0], charts);
    if (out.size() == 2) setHandleOutput(out[1], CreatedObjects(axesList.begin(), axesList.end()));
    // Has to follow the build, which leaves exactly two axes in the list with their final limits.
    linkLimits(*axesList[0], *axesList[1]);
    CallBack::instance().post(A->parent, -1, -1);
}

}  // namespace zelv::graph
