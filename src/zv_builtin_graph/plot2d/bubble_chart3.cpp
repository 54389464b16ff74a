// bubblechart3: bubbles at x, y and z, sharing the colour check and the chart creation with the
// two-dimensional charts.
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/entry_frame.hpp"
#include "objects/graph_message.hpp"
#include "plot2d/bubble_series.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

namespace bubbleargs {

using scatterargs::Array;

// Turns x, y, z and size arrays into series of bubbles and makes a three-dimensional chart of
// each. bubblechart3Body checks the inputs, has formSeries3 pair the arrays, checks an optional
// colour against the resulting series and hands everything to createBubbleCharts. formSeries3
// first compares the shapes two by two, and the cutting that follows relies on those comparisons.
// Four vectors give one series; with matrices, each column or row gives a series and the vectors
// are repeated in all of them.
BubbleSeries formSeries3(const Array (&data)[4]) {
    for (const Array& a : data)
        if (a.dims > 2)
            msg::arg_error(
                "X、Y、Z 和大小参数必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的混合，其中向量的长度与矩阵的行数或列数匹配。");
    // The six pairs of four arrays. Once they pass, all vectors have one length, all matrices have
    // one shape, and that length fits a matrix dimension.
    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (const auto& p : pairs) {
        const Array &a = data[p[0]], &b = data[p[1]];
        if (a.isVector() && b.isVector()) {
            if (a.count() != b.count()) msg::arg_error("向量长度必须相同。");
        } else if (!a.isVector() && !b.isVector()) {
            if (a.rows != b.rows || a.cols != b.cols) msg::arg_error("矩阵大小必须相同。");
        } else {
            const Array& v = a.isVector() ? a : b;
            const Array& m = a.isVector() ? b : a;
            if (v.count() != m.rows && v.count() != m.cols)
                msg::arg_error("数据由向量和矩阵组成时，矩阵的各维中必须有一维与向量的长度相等。");
        }
    }
    BubbleSeries out;
    // No series means that createBubbleCharts makes no chart.
    if (data[0].count() == 0) return out;
    // -1 stands for not seen. Later arrays may overwrite these values, since the pair checks have
    // made them equal.
    long length = -1, rows = -1, cols = -1;
    for (const Array& a : data) {
        if (a.isVector()) {
            length = a.count();
        } else {
            rows = a.rows;
            cols = a.cols;
        }
    }
    // Same order as data, so slot k receives array k.
    std::vector<std::vector<double>>* slots[4] = {&out.x, &out.y, &out.z, &out.s};
    if (rows < 0) {
        for (int k = 0; k < 4; ++k) slots[k]->push_back(data[k].values);
        out.allVector = true;
        return out;
    }
    // Columns when the matrices' rows run along the vectors (or there are no vectors), else rows.
    const bool byColumns = length < 0 || rows == length;
    // Vectors of length 3 with 3-by-2 matrices give two series of three bubbles by columns; with
    // 2-by-3 matrices they give two series by rows. For square matrices the columns win.
    const long count = byColumns ? cols : rows, n = byColumns ? rows : cols;
    for (long j = 0; j < count; ++j) {
        for (int k = 0; k < 4; ++k) {
            const Array& a = data[k];
            if (a.isVector()) {
                // A vector goes in whole: its length is n in both directions.
                slots[k]->push_back(a.values);
                continue;
            }
            std::vector<double> cut(static_cast<std::size_t>(n));
            // Elements lie column by column, so row 1 of a 2-by-3 matrix is read from 1, 3 and 5.
            for (long i = 0; i < n; ++i)
                cut[static_cast<std::size_t>(i)] = a.values[static_cast<std::size_t>(byColumns ? i + j * rows : j + i * rows)];
            slots[k]->push_back(std::move(cut));
        }
    }
    out.seriesByRows = !byColumns;
    return out;
}

}  // namespace bubbleargs

namespace {

void bubblechart3Body(inputs_t& in, outputs_t& out) {
    if (in.size() < 4) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    // An axes and three more inputs: too few, without reading past the inputs.
    if (in.size() < first + 4) msg::core_arg_error("输入参数过少。");
    NameValueMap pairs;
    std::size_t count = 0;
    applyNameValuePairs(in, "BubbleChart", count, pairs);
    // Each name-value pair takes two inputs, so positional arguments and pairs together must
    // account for the whole input list.
    if (count > 6 || count + 2 * pairs.order.size() != in.size()) msg::arg_error("输入的参数有误。");
    if (count < first + 4) msg::arg_error("输入的参数数量有误。");
    for (std::size_t i = first; i < first + 4; ++i)
        if (!isNumericValue(in[i])) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    // Four data arguments and at most one colour. The limit of 6 above also allows for a leading
    // axes, so without one it is this test that refuses a sixth argument.
    if (count - first > 5) msg::arg_error("输入的参数数量有误。");
    bool complex = false;
    for (std::size_t i = first; i < count; ++i) complex = complex || isComplexValue(in[i]);
    const scatterargs::Array data[4] = {scatterargs::arrayOf(in[first]), scatterargs::arrayOf(in[first + 1]),
                                        scatterargs::arrayOf(in[first + 2]), scatterargs::arrayOf(in[first + 3])};
    const bubbleargs::BubbleSeries series = bubbleargs::formSeries3(data);
    bubbleargs::BubbleColour colour;
    // Needs the finished series, because the accepted colour shapes depend on the number of
    // bubbles and series.
    if (count - first == 5) colour = bubbleargs::checkColour(in[first + 4], series);
    // An explicit CData pair wins over the positional colour.
    if (colour.common && !pairs.contains("CData")) pairs.set("CData", colour.common, true);
    if (complex) write_to_cout(msg::tr("警告：仅使用复数数据的实部。\n"));
    bubbleargs::createBubbleCharts(in, first, {cartesianAxesKind, "Bubblechart3", true}, series, colour, pairs, out);
}

const builtin_row bubble3Builtins[] = {
    {"bubblechart3", &graphicsEntry<&bubblechart3Body>,
     "\nbubblechart3 三维气泡图\n\n    bubblechart3(x,y,z,sz) 在向量 x, y, z 指定的位置显示彩色圆形标记（气泡），气泡大小由 sz 指定。\n\n"
     "    bubblechart3(x,y,z,sz,c) 指定气泡的颜色。您可以为所有气泡指定一种颜色，也可以更改颜色。\n"
     "    例如，您可以通过将 c 指定为 \"red\" 来绘制所有红色气泡。\n\n"
     "    bubblechart3(ax,___) 在目标坐标区 ax 中显示气泡图。在指定所有其他输入参数之前指定坐标区。\n\n"
     "    bubblechart3(___,Name,Value) 使用一个或多个名称-值参数指定 BubbleChart 属性。\n\n"
     "    bc = bubblechart3(___) 返回 BubbleChart 对象。\n"},
};

const builtin_table_registrar bubble3Registration(bubble3Builtins);

}  // namespace

}  // namespace zelv::graph
