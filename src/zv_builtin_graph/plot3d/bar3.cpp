// bar3 and bar3h: every series (column) of the values as one surface of closed boxes, detached
// along x, grouped around each position or stacked; a call that does not add to a held plot also
// sets the axes' limits, ticks, direction, aspect ratio, view and position.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/surface_object.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plot3d/grid_data.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// Draws a matrix of values as 3-D bars, one surface object per column, with all boxes of that
// column packed into the same coordinate grids. bar3Body parses the arguments, finds the axes,
// turns width and positions into half sizes and gaps, and passes them on for the surfaces to be
// built. Unless the axes' NextPlot is "add", the limits, ticks, proportions and position of the
// axes are then fitted to the chart. The file-level list is emptied at the start of a call,
// collects the surfaces and goes to finishPlotCall at the end. The horizontal form uses the same
// geometry with Y and Z exchanged.
CreatedObjects bar3ResultList;

// What parsing hands to bar3Body. The flags say how to read data: with positionsGiven the values
// are data[1], otherwise data[0], and with widthGiven the width is the last entry. An empty style
// means no style word was found, and bar3Body then uses "detached".
struct Bar3Args {
    std::vector<value_ptr> data;
    bool widthGiven = false, positionsGiven = false;
    std::string style;
    std::vector<double> colour;
};

bool isVec(const za_obj& v) { return ndimsOf(v) == 2 && (rowsOf(v) == 1 || colsOf(v) == 1); }

// False when a data argument is empty: nothing to draw.
bool parseBar3Arguments(const inputs_t& in, std::size_t first, Bar3Args& a) {
    if (first >= in.size()) msg::arg_error("数组索引必须为正整数。");
    // in.size() stands for "no data argument found"; otherwise this ends as the index of the last
    // argument that is not text.
    std::size_t lastData = in.size();
    for (std::size_t k = first; k < in.size(); ++k) {
        if (!isTextScalar(*in[k])) {
            lastData = k;
            continue;
        }
    }
    for (std::size_t k = first; k < in.size(); ++k) {
        // Only words after the last data argument are read as style or colour. In (z, 'r', 0.5)
        // the 'r' lies among the data and is rejected there as non-numeric.
        if (!isTextScalar(*in[k]) || (lastData != in.size() && k <= lastData)) continue;
        const std::string word = lowerAscii(textOf(*in[k]).value_or(""));
        if (word == "detached" || word == "grouped" || word == "stacked") {
            a.style = word;
            continue;
        }
        NameValueMap spec;
        parseLineSpec(word, spec, false);
        // The first colour found wins, whereas a later style word replaces an earlier one.
        if (const value_ptr c = spec.find("Color"); c && a.colour.empty()) a.colour = numbersOf(*c);
    }
    if (lastData == in.size()) msg::arg_error("数组索引必须为正整数。");
    for (std::size_t k = first; k <= lastData; ++k) {
        const value_ptr& v = in[k];
        const int t = v->type();
        const bool emptyKind = isNumericValue(v) || t == ZA_CHAR || t == ZA_LOGICAL || t == ZA_STRING;
        // Arguments are checked in order, so an invalid one before the empty one still raises its
        // error.
        if (emptyKind && numelOf(*v) == 0) return false;
        if (!isNumericValue(v) || isComplexValue(v)) msg::arg_error("输入数据格式错误。");
        if (ndimsOf(*v) > 2) msg::arg_error("不支持维度超过 2 的数据。");
        a.data.push_back(doubleValueOf(v));
    }
    const std::size_t d = a.data.size();
    if (d > 4) msg::arg_error("输入参数过多。");
    if (d == 2) {
        const za_obj &p = *a.data[0], &b = *a.data[1];
        if (isVec(b)) {
            // Equal lengths are tested first, so (5, 0.8) means value 0.8 at position 5, not width
            // 0.8. With five values and 0.8 the lengths differ and the scalar is the width.
            if (isVec(p) && numelOf(p) == numelOf(b))
                a.positionsGiven = true;
            else if (numelOf(b) == 1)
                a.widthGiven = true;
            else
                msg::arg_error("Y 必须与 Z 的长度相同。");
        } else {
            if (!isVec(p)) msg::arg_error("Y 必须为向量。");
            if (numelOf(p) != rowsOf(b)) msg::arg_error("Y 的长度必须与 Z 的行数匹配。");
            a.positionsGiven = true;
        }
    } else if (d >= 3) {
        // With three or more data arguments the order is positions, values, then width. The width
        // is taken only from a last argument with one element; otherwise the default applies.
        const za_obj &p = *a.data[0], &b = *a.data[1];
        const long along = isVec(b) ? numelOf(b) : rowsOf(b);
        if (!isVec(p) || numelOf(p) != along) msg::arg_error("Y 必须与 Z 的长度相同。");
        if (d == 4 && numelOf(*a.data[3]) != 1) msg::arg_error("输入参数过多。");
        a.positionsGiven = true;
        a.widthGiven = numelOf(*a.data.back()) == 1;
    }
    return true;
}

// Normalised position of the axes for the chart's proportions.
void fitBar3AxesPosition(long rows, long cols, Axis& axes, const std::string& style, bool horizontal, double reference,
                         double extent) {
    axes.autoLayout = false;
    std::vector<double> pos = axes.getDoubleVectorProperty("Position");
    const std::string units = axes.getStringProperty("Units");
    const std::vector<double> viewport{static_cast<double>(axes.viewportWidth), static_cast<double>(axes.viewportHeight)};
    if (pos.size() < 4) return;
    if (!equalsIgnoringCase(units, "normalized")) pos = convertPosition(pos, viewport, units, "normalized");
    const int gridRows = std::max(axes.gridRow, 1), gridCols = std::max(axes.gridColumn, 1);
    if (gridRows * gridCols == 1) pos = {0.131, 0.147, 0.774, 0.686};
    const double ratio = static_cast<double>(gridCols) / gridRows;
    // Lowers the height in grids at least twice as wide as they are tall, keeping the vertical
    // centre. At ratio 2 the height loses 20 % and the bottom rises by half of that loss.
    const auto shrink = [&](std::vector<double>& p) {
        if (ratio < 2) return;
        const double s = 0.1 * ratio * p[3];
        p[3] -= s;
        p[1] += s / 2;
    };
    shrink(pos);
    std::vector<double> next = pos;
    const double q = extent / reference;
    // Shrinks a second time, starting from the already reduced height, and copies the result to
    // next. It has to run before w is computed, since w is taken from pos[3].
    const auto again = [&] {
        shrink(pos);
        next[1] = pos[1];
        next[3] = pos[3];
    };
    double w;
    if (q < 0.5) {
        again();
        w = (1 - q) * pos[3];
    } else if (q < 1) {
        again();
        w = (q + (1 - q) * 0.5) * pos[3];
    } else if (q < 3) {
        again();
        double f = 1 / q;
        if (q == 1) f = horizontal && rows * cols == 1 ? 0.5 : 1;
        w = f * pos[3];
    } else if (q < 5) {
        w = 0.5 * pos[3];
    } else if (q < 7) {
        const double f = !horizontal ? 0.5 : static_cast<double>(rows) / cols > 2 ? 0.5 / q + 0.5 : 1 / q + 0.5;
        w = f * pos[3];
    } else if (q < 10) {
        const double f = !horizontal ? 0.5 : style == "grouped" ? 0.5 - 1 / q : 1.5 / q + 0.5;
        w = f * pos[3];
    } else {
        again();
        const double f = !horizontal ? 0.5 : style == "detached" ? 1.5 / q + 0.5 : 0.5 - 1.5 / q;
        w = f * pos[3];
    }
    next[2] = w;
    next[0] = pos[0] + 0.5 * std::fabs(pos[2] - w);
    if (!equalsIgnoringCase(units, "normalized")) next = convertPosition(next, viewport, "normalized", units);
    // The qualified call runs the base class's setter directly, not an override in Axis.
    axes.GraphicsBase::setProperty("Position", rowValue(next));
}

// Skips the NaN corners of the box grids. With no finite element the result is the inverted pair
// {inf, -inf}.
std::pair<double, double> finiteSpan(const matrix<double>& m) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (long k = 0; k < m.rows() * m.cols(); ++k)
        if (std::isfinite(m.data()[k])) lo = std::min(lo, m.data()[k]), hi = std::max(hi, m.data()[k]);
    return {lo, hi};
}

value_ptr countingRow(long n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) v[k] = static_cast<double>(k + 1);
    return rowValue(v);
}

// depth and breadth are half sizes of a box along the position axis and along x. A vector of
// values, row or column, counts as one series with a bar per element.
void createBar3Surfaces(const std::vector<double>& positions, const value_ptr& values, const Bar3Args& a, Axis& axes,
                        double depth, double breadth, double gap, bool horizontal) {
    const long m = isVec(*values) ? numelOf(*values) : rowsOf(*values);
    const long n = isVec(*values) ? 1 : colsOf(*values);
    const std::vector<double> z = realElements(*values);
    const std::string& style = a.style;
    // Grouped boxes share the room of one position, so they get thinner as series are added. A
    // single series keeps its full depth.
    if (style == "grouped") {
        breadth /= static_cast<double>(n);
        if (n != 1) depth /= n + 1.5;
    }
    const double g = gap / (n + 1.5);
    // o moves each series off its position and falls by two steps of depth + g per series. With n
    // = 3, half depth 0.4 and gap 0.1, depth becomes 0.0889 and g 0.0222, so the series are
    // centred at -0.2222, 0 and +0.2222 from the position.
    double o = n * (depth + g);
    std::vector<double> bases(static_cast<std::size_t>(m), 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string nextPlot;
    for (long j = 0; j < n; ++j) {
        auto* surface = new SurfaceObject(axes.handle, "Surface", "Bar3");
        bar3ResultList.push_back(surface);
        // Read again for each surface; the value from the last pass also decides whether the axes
        // are adjusted after the loop.
        nextPlot = axes.getStringProperty("NextPlot");
        const double xc = style == "detached" ? static_cast<double>(j + 1) : 1.0;
        const double xl = xc - breadth, xh = xc + breadth;
        auto* X = new matrix<double>(6 * m, 4);
        auto* Y = new matrix<double>(6 * m, 4);
        auto* Z = new matrix<double>(6 * m, 4);
        auto* C = new matrix<double>(6 * m, 4);
        for (long i = 0; i < m; ++i) {
            double yc = a.positionsGiven ? positions[i] : static_cast<double>(i + 1);
            if (style == "grouped") yc = yc - o + depth + g;
            // Values are stored by column, so row i of series j is at i + j * m. The base b is 0
            // unless stacking has raised it.
            const double yl = yc - depth, yh = yc + depth, b = bases[i], t = b + z[static_cast<std::size_t>(i + j * m)];
            // Six grid rows describe one box: rows 0-1 span the face at yl, rows 1-2 the two sides
            // and the top, rows 2-3 the face at yh and rows 3-4 the bottom. NaN corners suppress
            // the unwanted cells, and the all-NaN last row keeps a box from joining the next one.
            const double xs[6][4] = {{nan, xl, xh, nan}, {xl, xl, xh, xh}, {xl, xl, xh, xh},
                                     {nan, xl, xh, nan}, {nan, xl, xh, nan}, {nan, nan, nan, nan}};
            const double ys[6][4] = {{nan, yl, yl, nan}, {yl, yl, yl, yl}, {yh, yh, yh, yh},
                                     {nan, yh, yh, nan}, {nan, yl, yl, nan}, {nan, nan, nan, nan}};
            const double zs[6][4] = {{nan, b, b, nan}, {b, t, t, b}, {b, t, t, b},
                                     {nan, b, b, nan}, {nan, b, b, nan}, {nan, nan, nan, nan}};
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 4; ++c) {
                    (*X)(6 * i + r, c) = xs[r][c];
                    (*Y)(6 * i + r, c) = ys[r][c];
                    (*Z)(6 * i + r, c) = zs[r][c];
                    (*C)(6 * i + r, c) = static_cast<double>(j + 1);
                }
            // The next series starts where this one ended: values 2 and 3 in one row give boxes
            // from 0 to 2 and from 2 to 5.
            if (style == "stacked") bases[i] = t;
        }
        const double xmax = style == "detached" ? static_cast<double>(n) : 1.0;
        // The x range runs from the outer edge of the first box to that of the last: three
        // detached series with breadth 0.4 give 0.6 to 3.4. Grouped and stacked boxes are all
        // centred on x = 1.
        const std::pair<double, double> xRange{1 - breadth, xmax + breadth};
        if (!equalsIgnoringCase(nextPlot, "add")) axes.setProperty("XLim", rowValue({xRange.first, xRange.second}));
        surface->rangeFromData = false;
        surface->ranges[0] = xRange;
        // Y holds positions and Z heights whatever the orientation. Ranges and data properties
        // must be exchanged together, or the limits would describe the wrong axis.
        surface->ranges[horizontal ? 2 : 1] = finiteSpan(*Y);
        surface->ranges[horizontal ? 1 : 2] = finiteSpan(*Z);
        axes.nextPlotPending = false;
        NameValueMap data;
        data.set("XData", std::make_shared<const za_obj>(ZA_DOUBLE, X));
        data.set(horizontal ? "ZData" : "YData", std::make_shared<const za_obj>(ZA_DOUBLE, Y));
        data.set(horizontal ? "YData" : "ZData", std::make_shared<const za_obj>(ZA_DOUBLE, Z));
        data.set("CData", std::make_shared<const za_obj>(ZA_DOUBLE, C));
        surface->skipChecksOnce = true;
        surface->applyProperties(data);
        if (a.colour.size() >= 3) surface->setProperty("FaceColor", rowValue({a.colour[0], a.colour[1], a.colour[2]}));
        // A single series has colour value 1 everywhere, which spans no range by itself, so the
        // limits are fixed.
        if (n == 1) axes.setProperty("CLim", rowValue({1, 2}));
        o -= 2 * depth + 2 * g;
    }
    if (equalsIgnoringCase(nextPlot, "add")) return;
    // Two to four detached series get a tick each, and more leave the ticks alone. In the other
    // cases all boxes sit at x = 1, so the x ticks are removed.
    if (style == "detached" && n > 1 && n <= 4)
        axes.setProperty("XTick", countingRow(n));
    else if (!(style == "detached" && n > 1))
        axes.setProperty("XTick", std::make_shared<const za_obj>(ZA_DOUBLE, new matrix<double>(0, 0)));
    const char* tickName = horizontal ? "ZTick" : "YTick";
    if (!a.positionsGiven && m <= 4) axes.setProperty(tickName, countingRow(m));
    if (a.positionsGiven && positions.size() <= 4) axes.setProperty(tickName, rowValue(positions));
    // d is the x extent of the chart, equal to the width of xRange. For a detached 5 x 3 chart d =
    // 2 + 0.8 = 2.8, so r1 = 6 / 2.8 = 2.14 and r2 = 1.32; the longer r1 goes to the axis that
    // carries the positions.
    const double d = style == "detached" ? n - 1 + 2 * breadth : 2 * breadth;
    const double r1 = (m + 1) / d, r2 = r1 / 1.618;
    axes.setProperty("PlotBoxAspectRatio", rowValue(horizontal ? std::vector<double>{1, r2, r1} : std::vector<double>{1, r1, r2}));
    const double reference = style == "detached" && !horizontal ? static_cast<double>(n) : 1.0;
    const double extent = horizontal && n > 1 ? static_cast<double>(n) : static_cast<double>(m);
    fitBar3AxesPosition(m, n, axes, style, horizontal, reference, extent);
}

}  // namespace

void bar3Body(inputs_t& in, outputs_t& out, bool horizontal) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    bar3ResultList.clear();
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    Bar3Args a;
    // Parsing comes before the axes lookup, so a bad argument raises its error before any axes is
    // touched.
    const bool any = parseBar3Arguments(in, first, a);
    Axis* axes = targetAxes(first ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    if (any) {
        if (a.style.empty()) a.style = "detached";
        const double halfWidth = a.widthGiven ? realElements(*a.data.back())[0] * 0.5 : 0.4;
        // Half width and gap add up to 0.5, half of a unit step. The default is a width of 0.8
        // with a gap of 0.1.
        const double gap = a.widthGiven ? 0.5 - halfWidth : 0.5 - 0.4;
        const std::vector<double> positions = a.positionsGiven ? realElements(*a.data[0]) : std::vector<double>{};
        // The smallest gap between neighbouring positions; a single position spaces by 1.
        double spacing = 1;
        if (positions.size() > 1) {
            spacing = std::numeric_limits<double>::infinity();
            for (std::size_t k = 1; k < positions.size(); ++k) {
                const double diff = std::fabs(positions[k] - positions[k - 1]);
                // NaN differences are skipped; if none is usable the spacing falls back to 1
                // below.
                if (!std::isnan(diff)) spacing = std::min(spacing, diff);
            }
            if (!std::isfinite(spacing)) spacing = 1;
        }
        const value_ptr values = a.positionsGiven ? a.data[1] : a.data[0];
        NextPlotScope scope(*axes);
        // Only sizes along the position axis scale with the spacing. Positions 1, 1.5 and 3 have
        // spacing 0.5, so the default half depth is 0.2 while the half width along x stays 0.4.
        createBar3Surfaces(positions, values, a, *axes, halfWidth * spacing, halfWidth, gap * spacing, horizontal);
    }
    if (!bar3ResultList.empty()) {
        if (axes->getStringProperty("NextPlot") != "add") axes->setProperty("YDir", textValue("reverse"));
        // Making the surfaces cleared this flag, so it is raised again before applyNextPlot is
        // called.
        axes->nextPlotPending = true;
        applyNextPlot(axes, 0);
    }
    finishPlotCall(*axes, out, bar3ResultList);
}

}  // namespace zelv::graph
