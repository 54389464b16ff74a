// view: the viewing direction of cartesian axes as azimuth and elevation, or the view matrix.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

const char* const notAxesList = "当指定为图形对象时，第一个参数必须为一个或多个坐标区对象。";
const char* const notFinite = "值必须是双精度类型、包含 2 个或 3 个元素的向量。";
const char* const polarRefused = "暂不支持对极坐标相机视线进行修改！";

// A numeric view argument as doubles, after the class, complex and dimension checks.
std::vector<double> viewNumbers(const value_ptr& arg) {
    if (!isNumericClass(arg->type())) msg::arg_error("输入参数格式错误。");
    if (isComplexClass(arg->type())) msg::arg_error("不支持复数数据。");
    // The other real classes are converted here, so numbersOf reads doubles whatever class the
    // caller passed.
    const value_ptr real = arg->type() == ZA_DOUBLE ? arg : internal::matrix_numeric_cast(arg, ZA_DOUBLE);
    if (internal::getDimVec(real).size() > 2) msg::arg_error("不支持维度超过 2 的数据。");
    return numbersOf(*real);
}

// Reads the arguments from `first` on. One argument may hold 1, 2 or 3 numbers; two arguments must
// be scalars and are joined, so view(30, 45) and view([30 45]) both give {30, 45}. The length of
// the result tells applyView which form was given.
std::vector<double> viewSpecification(const inputs_t& in, std::size_t first) {
    // The caller returns before this when nothing follows the axes, so count is at least 1 and the
    // unsigned subtraction cannot wrap.
    const std::size_t count = in.size() - first;
    // Three inputs are legal only when the first one names axes; without that all three arrive
    // here, hence the message about the first argument.
    if (count > 2) msg::arg_error(notAxesList);
    if (count == 1) {
        const std::vector<double> v = viewNumbers(in[first]);
        if (v.size() == 1) {
            // NaN differs from both numbers, so it is refused here without a finiteness test.
            if (v[0] != 2 && v[0] != 3) msg::arg_error("单标量数据输入错误，必须为 2 或 3。");
        } else if (v.size() == 2 || v.size() == 3) {
            for (double x : v)
                if (!std::isfinite(x)) msg::arg_error(notFinite);
            constexpr double eps52 = 2.220446049250313e-16;
            // Three numbers are a direction, and one whose components all vanish points nowhere;
            // {0, 0, 0.001} still passes.
            if (v.size() == 3 && std::abs(v[0]) < eps52 && std::abs(v[1]) < eps52 && std::abs(v[2]) < eps52)
                msg::arg_error("值必须是双精度类型、包含 2 个元素的向量。");
        } else {
            msg::arg_error("参数必须为标量或包含2或3个元素的向量。");
        }
        return v;
    }
    std::vector<double> spec;
    for (std::size_t k = first; k < in.size(); ++k) {
        const std::vector<double> v = viewNumbers(in[k]);
        if (v.size() != 1) msg::arg_error("参数必须为标量。");
        if (!std::isfinite(v[0])) msg::arg_error(notFinite);
        spec.push_back(v[0]);
    }
    return spec;
}

// Gives two numbers whatever is stored, padding with zeros, so callers may index v[0] and v[1].
// Polar axes report a fixed azimuth of 0 and elevation of 90.
std::vector<double> viewOf(const GraphicsBase& axes) {
    if (equalsIgnoringCase(axes.typeName, "PolarAxes")) return {0, 90};
    std::vector<double> v = axes.getDoubleVectorProperty("View");
    v.resize(2, 0.0);
    return v;
}

// Needs at least one target and one output slot. A single output is the 4-by-4 matrix of the first
// target, the identity when that is not an Axes; two outputs are azimuth and elevation.
void fillViewOutputs(const std::vector<GraphicsBase*>& targets, bool list, outputs_t& out) {
    if (out.size() < 2) {
        mat4::Mat m = mat4::identity();
        if (const auto* axes = dynamic_cast<const Axes*>(targets.front())) m = axes->modelView;
        // Both are column-major: element [c * 4 + r] is T(r, c).
        out[0] = std::make_shared<za_obj>(m.data(), 4L, 4L);
        return;
    }
    if (!list) {
        const std::vector<double> v = viewOf(*targets.front());
        out[0] = std::make_shared<za_obj>(v[0]);
        out[1] = std::make_shared<za_obj>(v[1]);
        return;
    }
    // A cell argument yields 1-by-n rows in the order of its elements, also when it holds one
    // element.
    std::vector<double> az, el;
    for (const GraphicsBase* t : targets) {
        const std::vector<double> v = viewOf(*t);
        az.push_back(v[0]);
        el.push_back(v[1]);
    }
    const long n = static_cast<long>(targets.size());
    out[0] = std::make_shared<za_obj>(az.data(), 1L, n);
    out[1] = std::make_shared<za_obj>(el.data(), 1L, n);
}

void refuseCharts(const GraphicsBase& o) {
    if (o.typeName == "HeatmapChart") msg::arg_error("不支持将 view 与 heatmap 结合使用。");
    if (o.typeName == "PieChart") msg::arg_error("不支持将 view 与 piechart 结合使用。");
}

}  // namespace

// Handles three cases in turn: no input queries the current axes, axes alone query those axes, and
// anything further sets the view of every target.
void view(inputs_t& in, outputs_t& out) {
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    // fillViewOutputs writes out[0] unconditionally, so the slot must exist first.
    if (out.empty()) out.resize(1);
    HandleRegistry& registry = HandleRegistry::instance();
    if (in.empty()) {
        GraphicsBase* target = resolveAxes(nullptr, false);
        refuseCharts(*target);
        fillViewOutputs({target}, false, out);
        CallBack::instance().post(target->parent, -1, -1);
        return;
    }
    std::vector<GraphicsBase*> targets;
    std::size_t first = 0;
    const bool list = in[0]->type() == ZA_CELL;
    if (list) {
        const std::vector<value_ptr> elements = cellElements(in[0]);
        if (elements.empty()) msg::arg_error(notAxesList);
        if (argIsPolarAxes(elements[0])) msg::arg_error(polarRefused);
        for (const value_ptr& e : elements) {
            if (!isCartesianAxesValue(e)) msg::arg_error(notAxesList);
            targets.push_back(registry.find(handleOfValue(*e)));
        }
        // One output could carry just one matrix, so several axes need both angle outputs unless
        // nothing is wanted.
        if (targets.size() >= 2 && out.size() < 2 && !noOutputWanted(out)) msg::arg_error("输出参数的数目不足。");
        first = 1;
    } else {
        GraphicsBase* t = nullptr;
        if (isAxesValue(in[0])) {
            t = registry.find(handleOfValue(*in[0]));
            first = 1;
        } else {
            // The first argument is no axes, so `first` stays 0 and that argument is read as part
            // of the view.
            t = resolveAxes(nullptr, false);
        }
        if (!t) msg::arg_error("图形句柄不存在。");
        if (t->typeName == "PolarAxes") msg::arg_error(polarRefused);
        targets.push_back(t);
    }
    if (first == in.size()) {
        if (!noOutputWanted(out)) fillViewOutputs(targets, list, out);
        CallBack::instance().post(targets.front()->parent, -1, -1);
        return;
    }
    // Parsed once before the loop, so a refused value leaves every target as it was.
    const std::vector<double> spec = viewSpecification(in, first);
    for (GraphicsBase* t : targets) {
        if (auto* axes = dynamic_cast<Axes*>(t)) {
            axes->applyView(spec);
            for (bool& d : axes->tickDirty) d = true;
        }
        t->refresh();
    }
    CallBack::instance().post(targets.back()->parent, -1, -1);
    // Filled last, so the outputs reflect the targets after applyView and refresh.
    if (!noOutputWanted(out)) fillViewOutputs(targets, list, out);
}

}  // namespace zelv::graph
