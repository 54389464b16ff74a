// ribbon: every column of Z as a surface two points wide, centred on x = column number.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/surface_object.hpp"
#include "plot3d/grid_data.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// The surfaces of the latest call, one per column of Z, emptied by ribbonBody before it reads the
// data.
CreatedObjects ribbonResultList;

// A 1-by-n row is used as an n-by-1 column.
value_ptr rowAsColumn(const value_ptr& v) {
    // Matrices, columns and empty arrays pass through unchanged. Without the turn, a row of n
    // values would become n ribbons of one point each instead of one ribbon of n points.
    if (ndimsOf(*v) != 2 || rowsOf(*v) != 1 || colsOf(*v) < 1) return v;
    const std::vector<double> all = realElements(*v);
    auto* m = new matrix<double>(static_cast<long>(all.size()), 1);
    std::copy(all.begin(), all.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// [Y, Z] or [Z].
std::vector<value_ptr> parseRibbonArguments(const inputs_t& in, std::size_t first, double& halfWidth) {
    // Counts what follows the axes: Z, then Y and Z, then Y, Z and width.
    const std::size_t r = in.size() - first;
    if (r == 0) msg::arg_error("输入参数的数目不足。");
    if (r > 3) msg::arg_error("输入参数的数目太多。");
    std::vector<value_ptr> args;
    for (std::size_t k = first; k < in.size(); ++k) {
        if (!isNumericValue(in[k])) msg::arg_error("输入参数无效。");
        if (isComplexValue(in[k])) msg::arg_error("不支持复数值。");
        const value_ptr v = doubleValueOf(in[k]);
        if (ndimsOf(*v) > 2) msg::arg_error("参数必须为二维参数。");
        args.push_back(v);
    }
    // Z is the second of three arguments, and otherwise the last one.
    const value_ptr z = r == 3 ? args[1] : args.back();
    if (numelOf(*z) == 1) msg::arg_error("Z 不能是标量。");
    std::vector<value_ptr> data;
    if (r >= 2) {
        const value_ptr& y = args[0];
        // A vector Z needs a Y of the same length, in either direction. A matrix Z takes a vector
        // Y with one value per row, or a Y of its own size.
        const bool zv = isNonEmptyVector(*z), yv = isNonEmptyVector(*y);
        if (zv && (!yv || numelOf(*y) != numelOf(*z))) msg::arg_error("Y 和 Z 的长度必须相同。");
        if (!zv && yv && numelOf(*y) != rowsOf(*z)) msg::arg_error("Y 的长度必须与 Z 的行数匹配。");
        if (!zv && !yv && (rowsOf(*y) != rowsOf(*z) || colsOf(*y) != colsOf(*z)))
            msg::arg_error("Y 的长度必须与 Z 的行数匹配。");
        data.push_back(rowAsColumn(y));
    }
    if (r == 3) {
        if (numelOf(*args[2]) != 1) msg::arg_error("width 必须为数值标量。");
        // Written only when a width is given, so the caller's default stands otherwise. A width of
        // 1 gives 0.5, and the ribbon of column 2 then reaches from 1.5 to 2.5.
        halfWidth = 0.5 * realElements(*args[2])[0];
    }
    // Z goes in last: ribbonBody takes it from the back and reads a list of two as a sign that Y
    // was given.
    data.push_back(rowAsColumn(z));
    return data;
}

// Builds the two edges of a ribbon as an m-by-2 matrix; both vectors must hold at least m numbers.
value_ptr pairRows(long m, const std::vector<double>& left, const std::vector<double>& right) {
    auto* v = new matrix<double>(m, 2);
    for (long i = 0; i < m; ++i) (*v)(i, 0) = left[i], (*v)(i, 1) = right[i];
    return std::make_shared<const za_obj>(ZA_DOUBLE, v);
}

}  // namespace

// Turns each column of Z into its own surface object; the surfaces share the axes and are returned
// together as one list.
void ribbonBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    ribbonResultList.clear();
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0;
    Axis* axes = targetAxes(first ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    double halfWidth = 0.375;
    const std::vector<value_ptr> data = parseRibbonArguments(in, first, halfWidth);
    const value_ptr& z = data.back();
    const long m = rowsOf(*z), n = colsOf(*z);
    // An empty Z makes no surface, and the call still ends through finishPlotCall with an empty
    // list.
    if (numelOf(*z) > 0) {
        const std::vector<double> zs = realElements(*z);
        const value_ptr y = data.size() == 2 ? data[0] : nullptr;
        const std::vector<double> ys = y ? realElements(*y) : std::vector<double>{};
        // A row Y has already been turned into a column, so more than one column means that Y has
        // Z's size and each ribbon gets its own y values. Otherwise the ribbons share one column.
        const bool yMatrix = y && colsOf(*y) > 1;
        NextPlotScope scope(*axes);
        for (long k = 0; k < n; ++k) {
            // For k = 1 and the default half width of 0.375 the edges lie at x = 1.625 and 2.375,
            // and the colour value is 2 throughout, so each ribbon has one colour value of its
            // own.
            std::vector<double> xl(m, k + 1 - halfWidth), xr(m, k + 1 + halfWidth), yy(m), zz(m), cc(m, k + 1.0);
            for (long i = 0; i < m; ++i) {
                // Without Y the row numbers 1 to m serve as y. Elements are stored down the
                // columns, so row i of column k is at i + k * m.
                yy[i] = !y ? static_cast<double>(i + 1) : yMatrix ? ys[static_cast<std::size_t>(i + k * m)] : ys[i];
                zz[i] = zs[static_cast<std::size_t>(i + k * m)];
            }
            auto* surface = new SurfaceObject(axes->handle, "Surface", "Ribbon");
            ribbonResultList.push_back(surface);
            axes->nextPlotPending = false;
            NameValueMap values;
            values.set("XData", pairRows(m, xl, xr));
            // The same y and z on both edges make the ribbon level across its width.
            values.set("YData", pairRows(m, yy, yy));
            values.set("ZData", pairRows(m, zz, zz));
            values.set("CData", pairRows(m, cc, cc));
            // Must be set before applyProperties, which hands over the four arrays together.
            // pairRows has built them all as m-by-2, so their sizes agree.
            surface->skipChecksOnce = true;
            surface->applyProperties(values);
        }
    }
    // Left out when no surface was made.
    if (!ribbonResultList.empty()) applyNextPlot(axes, 0);
    finishPlotCall(*axes, out, ribbonResultList);
}

}  // namespace zelv::graph
