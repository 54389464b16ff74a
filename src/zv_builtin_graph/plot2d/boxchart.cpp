// boxchart: one BoxChart per call, its boxes prepared from XData and YData by one routine that the
// builtin and the update handler share; the drawing only reads what that routine stored.
#include "plot2d/boxchart.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/entry_frame.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/statistic_charts.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// Builds the boxes of a chart from its stored data and creates the chart for a builtin call.
// boxchartBody checks the arguments, finds the axes and stores XData and YData as properties.
// prepareBoxChart then reads them back, sorts the values into groups, has computeStatistics work
// on them and ends in updateBoxChartLimits. Property changes enter through boxChartUpdateHandler
// and take the same path, so the properties must be in place before it runs. The list of created
// objects below outlives a call, which is why the body empties it first.
CreatedObjects boxchartResults;

// A 1-by-1 value counts as a vector and an empty one does not, so a single number becomes one
// group rather than a one-column matrix.
bool isVectorShape(const za_obj& v) {
    return ndimsOf(v) == 2 && numelOf(v) > 0 && (rowsOf(v) == 1 || colsOf(v) == 1);
}

}  // namespace

// Keeps groups and positions index for index: box i stands at positions[i]. Empty YData leaves
// both empty, and the limits then fall back to their defaults.
void prepareBoxChart(BoxChartObject& box) {
    const std::vector<double> x = box.getDoubleVectorProperty("XData");
    const value_ptr yValue = box.getPropertyValue("YData");
    const std::vector<double> y = yValue ? realElements(*yValue) : std::vector<double>{};
    std::vector<std::vector<double>> groups;
    std::vector<double> positions;
    if (yValue && isVectorShape(*yValue)) {
        // XData and YData are separate properties and can differ in length here; the surplus of
        // the longer one is ignored.
        const std::size_t n = std::min(x.size(), y.size());
        // One pass into groups by position (few distinct positions are the rule), then the groups
        // in ascending order of their positions. NaN positions form no group.
        std::unordered_map<double, std::size_t> groupOf;
        std::vector<double> keys;
        std::vector<std::vector<double>> found;
        // NaN is unequal to everything, so the first usable position is looked up. After that a
        // run of equal positions reuses lastGroup without a search.
        double last = NAN;
        std::size_t lastGroup = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double p = x[i];
            if (std::isnan(p)) continue;
            if (p != last) {
                // A short scan while there are few groups; the hash map past that.
                std::size_t g = keys.size();
                // In both branches g == keys.size() means not found. The map lookup folds -0.0
                // into 0.0, as the insertion does, so both zeros share a group.
                if (keys.size() <= 16) {
                    g = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), p) - keys.begin());
                } else if (const auto it = groupOf.find(p == 0 ? 0.0 : p); it != groupOf.end()) {
                    g = it->second;
                }
                // The 17th distinct position finds groupOf still empty, and the loop below copies
                // keys 0 to 16 at once; later new positions add one entry each. Starting at
                // groupOf.size() works because the keys are distinct.
                if (g == keys.size()) {
                    keys.push_back(p);
                    found.emplace_back();
                }
                // Filled once the scan gives way to it.
                if (keys.size() > 16)
                    for (std::size_t k = groupOf.size(); k < keys.size(); ++k) groupOf.emplace(keys[k] == 0 ? 0.0 : keys[k], k);
                last = p;
                lastGroup = g;
            }
            found[lastGroup].push_back(y[i]);
        }
        // Indices are sorted instead of the keys, so that positions and values move together. With
        // x = 2, 1, 2 and y = 5, 6, 7 the keys are 2, 1 and the order is 1, 0, giving positions 1,
        // 2 and groups {6}, {5, 7}.
        std::vector<std::size_t> order(keys.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        for (std::size_t k : order) {
            positions.push_back(keys[k]);
            groups.push_back(std::move(found[k]));
        }
    } else if (yValue && numelOf(*yValue) > 0) {
        const auto rows = static_cast<std::size_t>(rowsOf(*yValue));
        const auto cols = static_cast<std::size_t>(colsOf(*yValue));
        groups.resize(cols);
        for (std::size_t j = 0; j < cols; ++j) {
            // Elements lie column by column: with 3 rows, column j = 1 takes elements 3 to 5.
            groups[j].assign(y.begin() + static_cast<std::ptrdiff_t>(j * rows),
                             y.begin() + static_cast<std::ptrdiff_t>((j + 1) * rows));
            // Columns beyond the end of XData stand at their own number, counted from 1.
            positions.push_back(j < x.size() ? x[j] : static_cast<double>(j + 1));
        }
    }
    // The statistics come first because updateBoxChartLimits reads them together with the
    // positions.
    box.computeStatistics(groups);
    box.boxPositions = std::move(positions);
    updateBoxChartLimits(box);
}

void updateBoxChartLimits(BoxChartObject& box) {
    // The inverted infinite start lets the first box set all four limits. If no box counts, plo
    // stays above phi and the test after the loop puts in the defaults. Boxes at 1 and 3 give 0.5
    // to 3.5.
    double plo = INFINITY, phi = -INFINITY, vlo = INFINITY, vhi = -INFINITY;
    for (std::size_t i = 0; i < box.boxStatistics.size() && i < box.boxPositions.size(); ++i) {
        const BoxStatistics& s = box.boxStatistics[i];
        // A group without a finite value is no box.
        if (std::isnan(s.median)) continue;
        const double p = box.boxPositions[i];
        plo = std::min(plo, p - 0.5);
        phi = std::max(phi, p + 0.5);
        // Taking front and back as the extremes requires the outliers to be in ascending order.
        const double low = s.outliers.empty() ? s.lowerWhisker : std::min(s.lowerWhisker, s.outliers.front());
        const double high = s.outliers.empty() ? s.upperWhisker : std::max(s.upperWhisker, s.outliers.back());
        vlo = std::min(vlo, low);
        vhi = std::max(vhi, high);
    }
    if (!(plo <= phi)) plo = 0, phi = 1, vlo = 0, vhi = 1;
    const bool vertical = equalsIgnoringCase(box.getStringProperty("Orientation"), "vertical");
    const std::pair<double, double> along{plo, phi}, values{vlo, vhi};
    box.rangeFromData = false;
    box.ranges[0] = vertical ? along : values;
    box.ranges[1] = vertical ? values : along;
    box.ranges[2] = {0, 0};
}

// Looks only at the names of the changed properties; the values are read back from each object.
// Orientation counts as data because it swaps the two ranges. Objects of other types are skipped.
void boxChartUpdateHandler(const std::vector<GraphicsBase*>& objects,
                           const std::unordered_map<std::string, value_ptr>& changed) {
    bool data = false;
    for (const auto& [name, value] : changed)
        if (equalsIgnoringCase(name, "XData") || equalsIgnoringCase(name, "YData") ||
            equalsIgnoringCase(name, "Orientation"))
            data = true;
    if (!data) return;
    for (GraphicsBase* o : objects)
        if (auto* box = dynamic_cast<BoxChartObject*>(o)) prepareBoxChart(*box);
}

namespace {

// The data arguments as doubles; refused before anything is made.
struct BoxData {
    std::vector<value_ptr> data;
    bool complex = false;
};

// Returns one or two double values, YData last. The subtraction is unsigned, so a count below
// first wraps to a huge number and is refused as well.
BoxData checkBoxArguments(const inputs_t& in, std::size_t first, std::size_t count) {
    if (count - first != 1 && count - first != 2) msg::arg_error("除键值对参数之外的数值输入个数错误。");
    BoxData out;
    for (std::size_t i = first; i < count; ++i) {
        value_ptr v = in[i];
        if (v->type() != ZA_DOUBLE) {
            // The flag is taken before the cast replaces v.
            out.complex = out.complex || isComplexValue(v);
            v = internal::matrix_numeric_cast<ZA_DOUBLE>(v);
            if (!v) msg::arg_error("第 %d 个参数无效。", static_cast<int>(i + 1));
        }
        out.data.push_back(std::move(v));
    }
    for (const value_ptr& v : out.data)
        if (ndimsOf(*v) > 2) msg::arg_error("数据应为 二维。");
    // Two arguments must both be vectors with equally many elements, though one may be a row and
    // the other a column. A single argument may be a matrix or empty.
    if (out.data.size() == 2) {
        if (!isVectorShape(*out.data[0]) || !isVectorShape(*out.data[1])) msg::arg_error("xgroupdata 和 ydata 应为向量。");
        if (numelOf(*out.data[0]) != numelOf(*out.data[1]))
            msg::arg_error("xgroupdata 的大小必须与 ydata 的大小相同。");
    }
    return out;
}

// Equal positions put all values of a vector into one group at position 1.
value_ptr onesRow(long n) { return makeColumnsMatrixValue(std::vector<double>(static_cast<std::size_t>(n), 1.0)); }

value_ptr countingRow(long n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    return makeColumnsMatrixValue(v);
}

void boxchartBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    boxchartResults.clear();
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    // Tests a range of type codes, so it depends on the order of that enumeration.
    if (!first && (in[0]->type() < ZA_INT8 || in[0]->type() > ZA_COMPLEX_SINGLE)) msg::arg_error("第一个参数无效。");
    NameValueMap pairs;
    std::size_t count = 0;
    applyNameValuePairs(in, "BoxChart", count, pairs);
    const BoxData args = checkBoxArguments(in, first, count);

    Axis* axes = targetAxes(first ? in[0] : value_ptr(), "Axes", true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    const value_ptr& y = args.data.back();
    // A single empty argument makes no chart, but the call still finishes with an empty result
    // list. Two arguments are known to be non-empty by now.
    if (args.data.size() == 2 || numelOf(*y) > 0) {
        NextPlotScope scope(*axes);
        auto* box = new BoxChartObject(axes->handle, "BoxChart", "BoxChart");
        boxchartResults.push_back(box);
        axes->nextPlotPending = false;
        try {
            // The two properties go in one after the other and need not match in between, so the
            // checks stay off until both are set.
            box->checksEnabled = false;
            if (args.data.size() == 2) {
                box->setProperty("XData", args.data[0]);
                box->setProperty("YData", y);
            } else {
                box->setProperty("YData", y);
                box->setProperty("XData", isVectorShape(*y) ? onesRow(numelOf(*y)) : countingRow(colsOf(*y)));
            }
            box->checksEnabled = true;
            box->applyProperties(pairs);
        } catch (const std::invalid_argument&) {
            box->checksEnabled = true;
            // The list is emptied before the object is deleted, so it never holds a dangling
            // pointer.
            boxchartResults.clear();
            deleteGraphicsObject(box);
            axes->refresh();
            CallBack::instance().post(axes->parent, -1, -1);
            throw;
        }
        if (holdsProperty(pairs, "SeriesIndex"))
            axes->GraphicsBase::setProperty("NextSeriesIndex",
                                            makeScalarValue(axes->getDoubleProperty("NextSeriesIndex") - 1));
        // Runs after the name-value pairs, since these can replace the data or the orientation.
        prepareBoxChart(*box);
    }
    if (args.complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
    finishPlotCall(*axes, out, boxchartResults);
}

const builtin_row boxchartBuiltins[] = {
    {"boxchart", &graphicsEntry<&boxchartBody>,
     "\nboxchart 箱线图。\n\n    boxchart(ydata) 为矩阵 ydata 的每列创建一个箱线图。如果 ydata 是向量，则 boxchart 只创建一个箱线图。\n"
     "    每个箱线图显示以下信息：中位数、下四分位数和上四分位数、任何离群值（使用四分位差计算得出）以及不是离群值的最小值和最大值。\n\n"
     "    boxchart(xgroupdata,ydata) 根据 xgroupdata 中的唯一值对向量 ydata 中的数据进行分组，并将每组数据绘制为一个单独的箱线图。\n"
     "    xgroupdata 确定每个箱线图在 x 轴上的位置。ydata 必须为向量，xgroupdata 必须与 ydata 长度相同。\n\n"
     "    boxchart(___,Name,Value) 使用一个或多个名称-值对组参数指定其他图选项。\n"
     "    例如，您可以通过指定 'Notch','on' 使用缺口来比较样本中位数。在所有其他输入参数之后指定名称-值对组参数。\n\n"
     "    boxchart(ax,___) 将图形绘制到 ax 指定的坐标区中，而不是当前坐标区 (gca) 中。\n"
     "    参数 ax 可以置于前面的语法中的任何输入参数组合之前。\n\n"
     "    b = boxchart(___) 返回 BoxChart 对象。如果未指定 cgroupdata，则 b 包含一个对象。\n"
     "    如果您指定它，则 b 包含一个由对象组成的向量，其中每个对象对应于 cgroupdata 中的一个唯一值。\n"
     "    创建箱线图后，使用 b 设置箱线图的属性。\n"},
};

// Registers the table during static initialisation; the table stands above it and is therefore
// initialised first.
const builtin_table_registrar boxchartRegistration(boxchartBuiltins);

}  // namespace

}  // namespace zelv::graph
