// heatmap: the data arguments and the properties that depend on one another checked into one
// ordered map before any object is touched, then the chart in the place of the current axes.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/heatmap_chart.hpp"
#include "objects/value_text.hpp"
#include "plot2d/chart_parent.hpp"
#include "plot2d/heatmap_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "properties/property_check.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// The labels used when the call gives only a matrix: n = 3 yields "1", "2", "3", and n = 0 an
// empty list.
value_ptr countLabels(long n) {
    std::vector<std::string> t;
    for (long k = 1; k <= n; ++k) t.push_back(std::to_string(k));
    return makeStringVectorValue(t);
}

// The labels an xvalues or yvalues argument gives.
value_ptr toLabelValue(const value_ptr& arg) {
    const int t = arg->type();
    // A string array already is a list of labels and goes back unchanged.
    if (t == ZA_STRING) return arg;
    if (t == ZA_CHAR) {
        // An empty char array or a single row of characters passes as it is; a char matrix with
        // several rows is refused.
        if (numelOf(*arg) == 0 || (ndimsOf(*arg) == 2 && rowsOf(*arg) == 1)) return arg;
        msg::arg_error("ColorData 必须为二维数值矩阵。");
    }
    if (t == ZA_CELL) {
        std::vector<std::string> texts;
        // Each cell element yields one label, so the list keeps the element count and order that
        // the later check against ColorData works with.
        for (const value_ptr& e : cellElements(arg)) {
            std::string label;
            labelText(e, label);
            texts.push_back(std::move(label));
        }
        return makeStringVectorValue(texts);
    }
    if (t == ZA_LOGICAL) {
        std::vector<std::string> texts;
        // A logical vector such as [1 0] becomes the labels "true" and "false".
        for (double v : numbersOf(*arg)) texts.push_back(v != 0 ? "true" : "false");
        return makeStringVectorValue(texts);
    }
    if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) return HeatmapChartObject::cellTexts(arg);
    msg::arg_error("ColorData 必须为二维数值矩阵。");
}

bool positionName(const std::string& name) {
    return equalsIgnoringCase(name, "OuterPosition") || equalsIgnoringCase(name, "InnerPosition") ||
           equalsIgnoringCase(name, "Position");
}

// One Name-Value property checked against what the map holds so far.
void checkHeatmapProperty(const NameValueMap& work, const std::string& name, value_ptr& value) {
    // The list that labels and limits are checked against: the display list when the map has one,
    // else the plain data list.
    const auto context = [&](const char* display, const char* data) {
        const value_ptr d = work.find(display);
        return d ? d : work.find(data);
    };
    if (equalsIgnoringCase(name, "XData") || equalsIgnoringCase(name, "YData")) {
        HeatmapChartObject::applyDataProperties(name, value, work.find("ColorData"));
    } else if (equalsIgnoringCase(name, "XDisplayData") || equalsIgnoringCase(name, "YDisplayData")) {
        // Numbers and logicals become texts first. value is a reference, so the caller stores the
        // converted list and not the original argument.
        if ((value->type() >= ZA_INT8 && value->type() <= ZA_COMPLEX_SINGLE) || value->type() == ZA_LOGICAL)
            value = HeatmapChartObject::cellTexts(value);
        std::vector<std::string> texts;
        // texts serves the uniqueness check alone; the value that goes into the map is left in its
        // own form.
        toStringList(value, texts);
        HeatmapChartObject::checkUniqueValues(texts);
    } else if (equalsIgnoringCase(name, "XDisplayLabels") || equalsIgnoringCase(name, "XLimits")) {
        // The context comes from the map as it stands now, so an XDisplayData pair counts here
        // only if it came earlier in the call.
        HeatmapChartObject::applyDataProperties(name, value, context("XDisplayData", "XData"));
    } else if (equalsIgnoringCase(name, "YDisplayLabels") || equalsIgnoringCase(name, "YLimits")) {
        HeatmapChartObject::applyDataProperties(name, value, context("YDisplayData", "YData"));
    } else if (equalsIgnoringCase(name, "ColorLimits") || equalsIgnoringCase(name, "ColorbarVisible") ||
               equalsIgnoringCase(name, "GridVisible") || equalsIgnoringCase(name, "Visible") ||
               equalsIgnoringCase(name, "Colormap")) {
        // These properties depend on no other one, so no context is passed. A name that matches no
        // branch leaves the value as it came.
        HeatmapChartObject::applyDataProperties(name, value, nullptr);
    }
}

}  // namespace

// Arguments before first belong to the parent, and count marks where the Name-Value pairs begin.
// With a parent, x, y, a matrix and one pair, first is 1 and count is 4, which leaves 3 data
// arguments.
NameValueMap collectHeatmapProperties(const inputs_t& in, std::size_t first, bool& positionGiven) {
    NameValueMap nv;
    std::size_t count = 0;
    applyNameValuePairs(in, "HeatmapChart", count, nv);
    const std::size_t nData = count - first;
    if (nData != 1 && nData != 3) msg::arg_error("数据个数错误。");
    // The matrix is the last data argument in both forms, alone or after the x and y vectors.
    const value_ptr& cdata = in[count - 1];
    const int t = cdata->type();
    if (t == ZA_LOGICAL) msg::arg_error("参数必须为二维数值矩阵或后跟二维数值矩阵的 2 个向量。");
    if (t < ZA_INT8 || t > ZA_COMPLEX_SINGLE) msg::arg_error("参数必须为二维数值矩阵或向量。");
    if (isComplexValue(cdata)) msg::arg_error("不支持复数数据。");
    if (ndimsOf(*cdata) > 2) msg::arg_error("ColorData 必须为二维数值矩阵。");
    const long rows = rowsOf(*cdata), cols = colsOf(*cdata);
    const std::vector<double> d = realElements(*cdata);
    // The elements are copied in linear order into a double matrix, so ColorData has one element
    // type whatever numeric class came in.
    auto* m = new matrix<double>(rows, cols);
    for (std::size_t k = 0; k < d.size(); ++k) (*m)(static_cast<long>(k)) = d[k];
    // nv holds the pairs as given, bag the checked result. The data goes into bag first because
    // the checks of the pairs look it up there.
    NameValueMap bag;
    bag.set("ColorData", GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m));
    // Columns run along x and rows along y: a 2-by-3 matrix gets three x labels and two y labels.
    if (nData == 1) {
        bag.set("XData", countLabels(cols));
        bag.set("YData", countLabels(rows));
    } else {
        value_ptr x = toLabelValue(in[first]);
        value_ptr y = toLabelValue(in[first + 1]);
        // Both label lists are checked against ColorData before either one enters the map.
        HeatmapChartObject::applyDataProperties("XData", x, bag.find("ColorData"));
        HeatmapChartObject::applyDataProperties("YData", y, bag.find("ColorData"));
        bag.set("XData", x);
        bag.set("YData", y);
    }
    positionGiven = false;
    // The pairs are taken in call order and each is stored before the next is checked, so a later
    // XLimits is measured against an earlier XDisplayData.
    for (const std::string& name : nv.order) {
        value_ptr value = nv.find(name);
        checkHeatmapProperty(bag, name, value);
        bag.set(name, value);
        positionGiven = positionGiven || positionName(name);
    }
    return bag;
}

void heatmapBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    ChartPlace place;
    const std::size_t first = chartParentArguments(in, place);
    // The parent arguments used up the whole list, so no data is left to plot.
    if (in.size() == first) msg::arg_error("输入参数太少。");
    bool positionGiven = false;
    const NameValueMap bag = collectHeatmapProperties(in, first, positionGiven);
    // Placing comes after the collection, so an argument error raised there leaves the function
    // before this step.
    placeChart(in, place, "不支持将 HeatmapChart 添加到 %s。请关闭 hold。");
    GraphicsBase* parent = place.parent;
    auto* chart = new HeatmapChartObject(parent->handle, "HeatmapChart");
    try {
        // The map was checked as a whole: the chart takes it without its own cross checks.
        chart->skipDataChecks = true;
        chart->applyProperties(bag);
        // A chart that replaces another takes over its grid slot. The figure's own layout is set
        // only when no position was given, the figure was passed as an argument and its NextPlot
        // is "add".
        if (place.replaced) {
            chart->gridRow = place.rows;
            chart->gridColumn = place.columns;
            chart->gridSpan = place.cells;
            auto* figure = dynamic_cast<Figure*>(parent);
            if (!positionGiven && figure && place.figureArgument &&
                equalsIgnoringCase(figure->getStringProperty("NextPlot"), "add"))
                figure->setGridLayout(place.rows, place.columns, place.cells);
        }
        chart->refresh();
    } catch (const std::invalid_argument&) {
        // On a rejected value, a figure made for this call is deleted; otherwise just the new
        // chart goes and its parent stays. The error then travels on to the caller.
        deleteGraphicsObject(place.figureCreated ? parent : chart);
        throw;
    }
    // The handle is returned unless the output slot holds a void value whose lowest flag bit is
    // set; a null slot is filled too.
    if (!out.empty() && !(out[0] && out[0]->type() == ZA_VOID && (out[0]->payload<za_void_flag>() & 1)))
        out[0] = handleValueOf(*chart);
    CallBack::instance().post(parent->handle, -1, -1);
}

}  // namespace zelv::graph
