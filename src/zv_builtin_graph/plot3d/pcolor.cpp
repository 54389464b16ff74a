// pcolor: a flat surface at z = 0 whose cells take their colours from a matrix.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/surface_object.hpp"
#include "plot3d/grid_data.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

CreatedObjects pcolorResultList;

value_ptr zerosValue(const std::vector<long>& dims) {
    return std::make_shared<const za_obj>(ZA_DOUBLE, new matrix<double>(dims.empty() ? 0 : dims[0], dims.size() > 1 ? dims[1] : 0));
}

void parsePcolorArguments(const inputs_t& in, NameValueMap& map, std::size_t first) {
    for (std::size_t k = first; k < in.size(); ++k) {
        if (!isNumericValue(in[k])) msg::arg_error("输入数据必须为向量或矩阵。");
        if (isComplexValue(in[k])) msg::arg_error("不支持复数输入。");
    }
    const std::size_t ndata = in.size() - first;
    const value_ptr c = doubleValueOf(in[ndata == 1 ? first : first + 2]);
    if (isNonEmptyVector(*c)) msg::arg_error("颜色数据输入必须为矩阵。");
    if (ndimsOf(*c) > 2) msg::arg_error("值必须是数值类型的标量、向量或 2D 数组。");
    const long m = rowsOf(*c), n = colsOf(*c);
    value_ptr xdata, ydata;
    if (ndata == 1) {
        xdata = countingValue(n, true);
        ydata = countingValue(m, false);
    } else {
        const value_ptr x = doubleValueOf(in[first]), y = doubleValueOf(in[first + 1]);
        if (ndimsOf(*x) > 2 || ndimsOf(*y) > 2) msg::arg_error("颜色数据输入必须为矩阵。");
        if (isNonEmptyVector(*x)) {
            if (!isNonEmptyVector(*y) || numelOf(*x) != n || numelOf(*y) != m) msg::arg_error("矩阵维度必须一致。");
            const std::vector<double> xs = realElements(*x), ys = realElements(*y);
            auto* xm = new matrix<double>(m, n);
            auto* ym = new matrix<double>(m, n);
            for (long j = 0; j < n; ++j)
                for (long i = 0; i < m; ++i) (*xm)(i, j) = xs[j], (*ym)(i, j) = ys[i];
            xdata = std::make_shared<const za_obj>(ZA_DOUBLE, xm);
            ydata = std::make_shared<const za_obj>(ZA_DOUBLE, ym);
        } else {
            if (isNonEmptyVector(*y) || rowsOf(*x) != rowsOf(*y) || colsOf(*x) != colsOf(*y) || rowsOf(*x) != m ||
                colsOf(*x) != n)
                msg::arg_error("矩阵维度必须一致。");
            xdata = x;
            ydata = y;
        }
    }
    if (numelOf(*c) == 0) xdata = ydata = zerosValue(valueDims(*c));
    map.set("XData", xdata);
    map.set("YData", ydata);
    map.set("ZData", zerosValue({m, n}));
    map.set("CData", c);
}

}  // namespace

void pcolorBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    pcolorResultList.clear();
    const std::size_t first = isAxesValue(in[0]) ? 1 : 0, ndata = in.size() - first;
    if (ndata == 0) msg::arg_error("输入参数的数目不足。");
    if (ndata > 3) msg::arg_error("输入参数太多。");
    if (ndata == 2) msg::arg_error("必须包含一个或三个输入数据参数。");
    NameValueMap map;
    parsePcolorArguments(in, map, first);
    Axis* axes = targetAxes(first ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        auto* surface = new SurfaceObject(axes->handle, "Surface", "Pcolor");
        pcolorResultList.push_back(surface);
        axes->nextPlotPending = false;
        surface->skipChecksOnce = true;
        surface->applyProperties(map);
    }
    applyNextPlot(axes, 1);
    finishPlotCall(*axes, out, pcolorResultList);
}

}  // namespace zelv::graph
