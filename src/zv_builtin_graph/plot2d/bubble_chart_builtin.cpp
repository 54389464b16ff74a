// bubblechart and polarbubblechart: one body with the required axes kind. The arguments pair into
// series, the colour argument is checked, then one bubble chart per series is made.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/entry_frame.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/graph_message.hpp"
#include "objects/marker_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bubble_series.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/scatter_family.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "properties/colors.hpp"

namespace zelv::graph {

namespace bubbleargs {

using scatterargs::Array;

namespace {

// Pairs positions, sizes and colours into bubble series and creates the chart objects for them. A
// builtin call runs through bubbleChartBuiltin, which passes the data to formSeries, then the
// optional colour to checkColour, and last both results to createBubbleCharts. That order matters,
// because the colour is judged by the series and the axes are touched only after both have been
// accepted. createBubbleCharts also serves three-dimensional series, and it undoes its own work
// when a property is refused. The list of created charts is shared by all its calls.
const char* const kPairing =
    "%s 和大小参数必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的混合，其中向量的长度与矩阵的行数或列数匹配。";
const char* const kPairingDims =
    "%s 和大小参数必须为长度相同的向量、大小相同的矩阵，或向量和矩阵的混合，其中向量的长度与矩阵的行数或列数匹配。不支持维度超过 2 的数据。";
const char* const kColour =
    "颜色必须为一个 RGB 三元组、一种命名颜色、一个由 RGB 三元组组成的 m×3 矩阵或每个气泡图点对应一个值的 m×1 向量。";
const char* const kRgbRange = "RGB三元组的元素必须在0~1之间。";

bool sameShape(const Array& a, const Array& b) { return a.dims == b.dims && a.rows == b.rows && a.cols == b.cols; }

// A vector of the given length laid out along rows (entry i of row i) or columns.
std::vector<double> spread(const Array& v, long rows, long cols, bool alongRows) {
    // {7, 8} in a 2-by-3 grid gives 7, 8, 7, 8, 7, 8 along rows, while {1, 2, 3} along columns
    // gives 1, 1, 2, 2, 3, 3. The vector must be as long as the chosen dimension.
    std::vector<double> out(static_cast<std::size_t>(rows * cols));
    for (long j = 0; j < cols; ++j)
        for (long i = 0; i < rows; ++i)
            out[static_cast<std::size_t>(i + j * rows)] = v.values[static_cast<std::size_t>(alongRows ? i : j)];
    return out;
}

// One series of n bubbles: a scalar repeats.
std::vector<double> repeated(const Array& v, long n) {
    // Anything but a scalar comes back unchanged whatever n is, so callers check the length first.
    return v.count() == 1 ? std::vector<double>(static_cast<std::size_t>(n), v.values[0]) : v.values;
}

// The finiteness test is needed for NaN, which passes both comparisons.
void checkRgb(const std::vector<double>& values) {
    for (double v : values)
        if (!std::isfinite(v) || v < 0 || v > 1) msg::arg_error(kRgbRange);
}

}  // namespace

// Branches on x: empty, scalar, vector, then matrix. Each branch checks the shapes of y and sz
// before it builds a series. The cartesian flag only changes the names in the error text.
BubbleSeries formSeries(const Array& x, const Array& y, const Array& sz, bool cartesian) {
    const std::string pair = cartesian ? "X 、 Y" : "Theta、 rho";
    if (x.dims > 2 || y.dims > 2 || sz.dims > 2) msg::arg_error(kPairingDims, pair.c_str());
    // The branches carry on right after fail(), so they rely on msg::arg_error throwing.
    const auto fail = [&] { msg::arg_error(kPairing, pair.c_str()); };
    BubbleSeries out;
    // Sets allVector, which later allows checkColour to accept one colour per bubble.
    const auto single = [&](const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& ss) {
        out.x.push_back(xs);
        out.y.push_back(ys);
        out.s.push_back(ss);
        out.allVector = true;
    };
    // Cuts r-by-c grids into series: columns unless byRows.
    const auto grid = [&](const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& S,
                          long r, long c, bool byRows) {
        const long count = byRows ? r : c, length = byRows ? c : r;
        for (long k = 0; k < count; ++k) {
            std::vector<double> xs(static_cast<std::size_t>(length)), ys(xs.size()), ss(xs.size());
            for (long m = 0; m < length; ++m) {
                // The grids are stored column by column: in a 2-by-3 grid, row k = 1 is read from
                // 1, 3 and 5.
                const std::size_t at = static_cast<std::size_t>(byRows ? k + m * r : m + k * r);
                xs[static_cast<std::size_t>(m)] = X[at];
                ys[static_cast<std::size_t>(m)] = Y[at];
                ss[static_cast<std::size_t>(m)] = S[at];
            }
            out.x.push_back(std::move(xs));
            out.y.push_back(std::move(ys));
            out.s.push_back(std::move(ss));
        }
        out.seriesByRows = byRows;
    };
    if (x.count() == 0) {
        if (y.count() != 0 || sz.count() != 0) fail();
        out.allVector = true;
        return out;
    }
    if (x.count() == 1) {
        if (!y.isVector() || !sz.isVector()) fail();
        // With more than one y, y sets the number of bubbles and a scalar size repeats. Otherwise
        // the sizes set it: x = 1, y = 2 and sizes 3, 4, 5 give three bubbles at one point.
        if (y.count() > 1) {
            if (sz.count() != 1 && sz.count() != y.count()) fail();
            single(repeated(x, y.count()), y.values, repeated(sz, y.count()));
        } else {
            const long n = sz.count();
            single(repeated(x, n), repeated(y, n), sz.values);
        }
        return out;
    }
    if (x.isVector()) {
        const long n = x.count();
        if (y.count() == 1) {
            if (!sz.isVector() || (sz.count() != 1 && sz.count() != n)) fail();
            single(x.values, repeated(y, n), repeated(sz, n));
        } else if (y.isVector()) {
            if (y.count() != n) fail();
            if (sz.isVector()) {
                if (sz.count() != 1 && sz.count() != n) fail();
                single(x.values, y.values, repeated(sz, n));
            } else {
                const long r = sz.rows, c = sz.cols;
                if (n != r && n != c) fail();
                // The rows are tried first, so a square matrix is cut into columns. Three points
                // with 3-by-2 sizes give two series at the same places with different sizes.
                const bool alongRows = n == r;
                grid(spread(x, r, c, alongRows), spread(y, r, c, alongRows), sz.values, r, c, !alongRows);
            }
        } else {
            const long r = y.rows, c = y.cols;
            if (n != r && n != c) fail();
            const bool alongRows = n == r;
            std::vector<double> S;
            if (sz.isVector()) {
                // A scalar size is refused here: n is above 1, because a scalar x has been dealt
                // with earlier.
                if (sz.count() != n) fail();
                S = spread(sz, r, c, alongRows);
            } else {
                if (!sameShape(sz, y)) fail();
                S = sz.values;
            }
            grid(spread(x, r, c, alongRows), y.values, S, r, c, !alongRows);
        }
        return out;
    }
    // From here on x is a matrix and sets the grid; y and sz are either spread over it or must
    // have its shape.
    const long r = x.rows, c = x.cols;
    if (y.isVector()) {
        const long m = y.count();
        if (m != r && m != c) fail();
        const bool alongRows = m == r;
        std::vector<double> S;
        if (sz.isVector()) {
            if (sz.count() != m) fail();
            S = spread(sz, r, c, alongRows);
        } else {
            if (!sameShape(sz, x)) fail();
            S = sz.values;
        }
        grid(x.values, spread(y, r, c, alongRows), S, r, c, !alongRows);
        return out;
    }
    if (!sameShape(y, x)) fail();
    // With x and y both matrices, a size vector decides the direction of the cut. A size matrix
    // leaves the choice open, and columns are taken.
    if (sz.isVector()) {
        const long k = sz.count();
        if (k != r && k != c) fail();
        const bool alongRows = k == r;
        grid(x.values, y.values, spread(sz, r, c, alongRows), r, c, !alongRows);
    } else {
        if (!sameShape(sz, x)) fail();
        grid(x.values, y.values, sz.values, r, c, false);
    }
    return out;
}

// Fills either common, one value handed to all charts, or perSeries, one RGB row for each series.
// Callers can therefore test which of the two is set.
BubbleColour checkColour(const value_ptr& c, const BubbleSeries& series) {
    BubbleColour out;
    if (c && isTextScalar(*c)) {
        Rgb rgb{};
        if (!parseColorName(textOf(*c).value_or(""), rgb)) msg::arg_error(kColour);
        out.common = makeRowsMatrixValue({{rgb[0], rgb[1], rgb[2]}});
        return out;
    }
    if (!c || !isNumericValue(c)) msg::arg_error(kColour);
    const Array k = scatterargs::arrayOf(c);
    if (k.count() == 0 || k.dims > 2) msg::arg_error(kColour);
    std::size_t bubbles = 0;
    for (const std::vector<double>& s : series.s) bubbles += s.size();
    // Must come before the vector case: a 1-by-3 value is one RGB colour even when there are three
    // bubbles. A 3-by-1 value goes on and is read as one number per bubble.
    if (k.rows == 1 && k.cols == 3) {
        checkRgb(k.values);
        out.common = makeRowsMatrixValue({k.values});
        return out;
    }
    // One number per bubble, accepted only when all data were vectors. These numbers are not RGB
    // parts, so the 0 to 1 range is not applied.
    if (k.isVector()) {
        if (!series.allVector || static_cast<std::size_t>(k.count()) != bubbles) msg::arg_error(kColour);
        out.common = makeColumnsMatrixValue(k.values);
        if (k.cols == 1) {
            // Kept in its own column shape.
            std::vector<std::vector<double>> rows;
            for (double v : k.values) rows.push_back({v});
            out.common = makeRowsMatrixValue(rows);
        }
        return out;
    }
    if (k.cols != 3) msg::arg_error(kColour);
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(k.rows), std::vector<double>(3));
    // Unpacks the column-by-column storage: with 4 rows, the third part of row 1 is element 1 + 2
    // * 4 = 9.
    for (long i = 0; i < k.rows; ++i)
        for (long j = 0; j < 3; ++j) rows[i][j] = k.values[static_cast<std::size_t>(i + j * k.rows)];
    // The meaning of a row depends on the data: one bubble if they were all vectors, otherwise one
    // series. Two series of five bubbles thus need a 2-by-3 matrix, not 10-by-3.
    if (series.allVector) {
        if (static_cast<std::size_t>(k.rows) != bubbles) msg::arg_error(kColour);
        checkRgb(k.values);
        out.common = makeRowsMatrixValue(rows);
        return out;
    }
    if (static_cast<std::size_t>(k.rows) != series.x.size()) msg::arg_error(kColour);
    for (const std::vector<double>& row : rows) checkRgb(row);
    out.perSeries = std::move(rows);
    return out;
}

namespace {
// Outlives the call, so it is emptied at the start of each creation and again after a failure.
CreatedObjects bubbleList;
}  // namespace

void createBubbleCharts(const inputs_t& in, std::size_t first, const BubbleTarget& target, const BubbleSeries& series,
                        const BubbleColour& colour, const NameValueMap& pairs, outputs_t& out) {
    bubbleList.clear();
    // A failed creation takes away the figure or the axes this call made.
    Figure* madeFigure = nullptr;
    bool madeAxes = false;
    // Only a call without a leading axes can make a figure or axes. This has to be found out
    // before targetAxes runs, since afterwards new and old ones look alike. madeAxes stays false
    // for a new figure, whose removal is enough.
    if (!first) {
        bool created = false;
        Figure& figure = currentFigure(created, false);
        if (created) madeFigure = &figure;
        madeAxes = !created && figure.currentAxes() == -1;
    }
    Axis* axes = targetAxes(first ? in[0] : value_ptr(), target.kind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    try {
        NextPlotScope scope(*axes);
        // Taken from the axes actually found, not from target.kind, because it decides which
        // property names receive the data.
        const bool polar = equalsIgnoringCase(axes->typeName, polarAxesKind);
        for (std::size_t k = 0; k < series.x.size(); ++k) {
            if (series.x[k].empty()) break;
            auto* b = new BubbleChartObject(axes->handle, "BubbleChart", target.drawType);
            b->threeDimensional = target.threeD;
            // Listed before any property is set, so the catch block can also remove a chart that
            // was only half set up.
            bubbleList.push_back(b);
            b->cartesian = !polar;
            // Cleared with the first chart only; the later series belong to the same call.
            if (k == 0) axes->nextPlotPending = false;
            NameValueMap own;
            own.set(polar ? "ThetaData" : "XData", makeColumnsMatrixValue(series.x[k]));
            own.set(polar ? "RData" : "YData", makeColumnsMatrixValue(series.y[k]));
            if (target.threeD) own.set("ZData", makeColumnsMatrixValue(series.z[k]));
            own.set("SizeData", makeColumnsMatrixValue(series.s[k]));
            if (!colour.perSeries.empty()) own.set("CData", makeRowsMatrixValue({colour.perSeries[k]}));
            b->plainApply = true;
            // The order sets the priority: the series' own data and colour first, then the user's
            // pairs, which can override them, and the automatic colour after both.
            b->applyProperties(own);
            b->applyProperties(pairs);
            b->applyAutoColor();
            // Done for each chart, so three series with a given SeriesIndex take three off the
            // counter.
            if (pairs.contains("SeriesIndex"))
                axes->GraphicsBase::setProperty("NextSeriesIndex",
                                                makeScalarValue(axes->getDoubleProperty("NextSeriesIndex") - 1));
        }
    } catch (const std::invalid_argument&) {
        // Removes the outermost object this call made. On axes that were there before, only the
        // new charts are deleted, one by one.
        if (madeFigure) {
            deleteGraphicsObject(madeFigure);
        } else if (madeAxes) {
            deleteGraphicsObject(axes);
        } else {
            for (const GraphicsBase* o : bubbleList) deleteGraphicsObject(const_cast<GraphicsBase*>(o));
        }
        bubbleList.clear();
        throw;
    }
    if (target.threeD && !bubbleList.empty()) applyNextPlot(axes, 0);
    // The list holds pointers to const, while bubbleChartsChanged takes plain ones. It is called
    // once, after all charts exist, with an empty set of changes.
    std::vector<GraphicsBase*> made;
    for (const GraphicsBase* o : bubbleList) made.push_back(const_cast<GraphicsBase*>(o));
    bubbleChartsChanged(made, {});
    finishPlotCall(*axes, out, bubbleList);
}


}  // namespace bubbleargs

namespace {


// Shared by both builtins; kind selects the axes and the wording of errors. The first size check
// also makes reading in[0] possible.
void bubbleChartBuiltin(inputs_t& in, outputs_t& out, const char* kind) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const bool cartesian = equalsIgnoringCase(kind, cartesianAxesKind);
    NameValueMap pairs;
    std::size_t count = 0;
    applyNameValuePairs(in, "BubbleChart", count, pairs);
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    // Exactly three data arguments and an optional colour. This also keeps the reads up to
    // in[first + 2] within the inputs.
    if (count != first + 3 && count != first + 4) msg::arg_error("输入的参数数量有误。");
    bool complex = false;
    for (std::size_t i = first; i < count; ++i) {
        // The fourth argument may be a colour name, so its type is left to checkColour.
        const bool colour = i == first + 3;
        if (!colour && !isNumericValue(in[i])) msg::arg_error("输入参数必须是数值。");
        complex = complex || isComplexValue(in[i]);
    }
    using bubbleargs::BubbleSeries;
    const BubbleSeries series =
        bubbleargs::formSeries(scatterargs::arrayOf(in[first]), scatterargs::arrayOf(in[first + 1]),
                               scatterargs::arrayOf(in[first + 2]), cartesian);
    bubbleargs::BubbleColour colour;
    if (count == first + 4) colour = bubbleargs::checkColour(in[first + 3], series);
    // Only the common colour joins the pairs. Colours per series are set in createBubbleCharts
    // ahead of the pairs, so an explicit CData wins in both cases.
    if (colour.common && !pairs.contains("CData")) pairs.set("CData", colour.common, true);
    // Printed once the shapes and the colour have passed, so a call refused by those checks gives
    // no warning.
    if (complex) write_to_cout(msg::tr("警告：仅使用复数数据的实部。\n"));

    // The false flag means that ZData is not set and series.z, which formSeries leaves empty, is
    // not read.
    bubbleargs::createBubbleCharts(in, first, {kind, "Bubblechart", false}, series, colour, pairs, out);
}

// graphicsEntry takes the body as a template argument with just the inputs and outputs, so each
// builtin needs its own function to fix the axes kind.
void bubblechartBody(inputs_t& in, outputs_t& out) { bubbleChartBuiltin(in, out, cartesianAxesKind); }
void polarbubblechartBody(inputs_t& in, outputs_t& out) { bubbleChartBuiltin(in, out, polarAxesKind); }

const builtin_row bubbleBuiltins[] = {
    {"bubblechart", &graphicsEntry<&bubblechartBody>,
     "\nbubblechart 气泡图\n\n    bubblechart(x,y,sz) 在 x 和 y 指定的位置绘制气泡，sz 指定气泡大小。\n"
     "    x、y 和 sz 为长度相同的向量、大小相同的矩阵或两者的组合，矩阵每列（或每行）一个序列。\n"
     "    bubblechart(x,y,sz,c) 指定颜色：命名颜色、RGB 三元组、每个气泡一行 RGB 的矩阵、每序列一行 RGB 的矩阵\n"
     "    或每个气泡一个映射到颜色图的值。\n"
     "    bubblechart(ax,___) 在坐标区 ax 中绘图，bubblechart(___,Name,Value) 设置气泡图属性。\n"
     "    bc = bubblechart(___) 返回所创建的气泡图对象。\n"},
    {"polarbubblechart", &graphicsEntry<&polarbubblechartBody>,
     "\npolarbubblechart 极坐标气泡图\n\n    polarbubblechart(theta,rho,sz) 在极坐标区中 theta（弧度）和 rho 指定的位置绘制气泡。\n"
     "    polarbubblechart(theta,rho,sz,c) 指定颜色，规则与 bubblechart 相同。\n"
     "    polarbubblechart(pax,___) 在极坐标区 pax 中绘图，polarbubblechart(___,Name,Value) 设置气泡图属性。\n"
     "    pb = polarbubblechart(___) 返回所创建的气泡图对象。\n"},
};

const builtin_table_registrar bubbleRegistration(bubbleBuiltins);

}  // namespace

}  // namespace zelv::graph
