// bubblelim and bubblesize: the data values that map to the smallest and largest bubble, and the
// bubble diameters in points, both kept on the axes.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// The axes and the index of the value argument (1 after an axes, else 0).
Axis* bubbleTarget(const inputs_t& in, bool applyNextPlot, const char* builtin, std::size_t& valueIndex) {
    // An empty argument list is tested first, so in[0] is read only when it exists.
    const bool handleGiven = !in.empty() && isAxesValue(in[0]);
    valueIndex = handleGiven ? 1 : 0;
    // The cast yields null both when no object was resolved and when the resolved one is not an
    // Axis, so the single check below covers both cases and axes can be dereferenced afterwards.
    Axis* axes = dynamic_cast<Axis*>(resolveAxes(handleGiven ? in[0].get() : nullptr, applyNextPlot));
    if (!axes) msg::arg_error("图形句柄不存在。");
    const std::string name = builtin;
    // Heatmap and pie charts are refused before the callers look at the value argument, so no
    // limit or size is ever stored on them.
    if (axes->typeName == "HeatmapChart")
        throw std::invalid_argument(formatText("不支持将 %s 与 heatmap 结合使用。", name));
    if (axes->typeName == "PieChart")
        throw std::invalid_argument(formatText("不支持将 %s 与 piechart 结合使用。", name));
    return axes;
}

void finish(Axis* axes) {
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
}

// Real doubles of a numeric value (complex values by their real parts).
std::vector<double> realNumbers(const value_ptr& v) {
    if (!isComplexClass(v->type())) return numbersOf(*v);
    // A failed cast gives an empty vector, which the length test in bubblelim then rejects.
    const value_ptr real = internal::matrix_numeric_cast(v, ZA_DOUBLE);
    return real ? numbersOf(*real) : std::vector<double>{};
}

}  // namespace

void bubblelim(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // A call that asks for no output still gets one slot, because the query branches assign out[0]
    // unconditionally.
    if (out.empty()) out.resize(1);
    std::size_t index = 0;
    Axis* axes = bubbleTarget(in, true, "bubblelim", index);
    const char* const invalid = "无效的参数组合，请详细对照帮助信息。";
    // Nothing follows the optional axes, so this is a query: bubblelim() has size 0 and index 0,
    // bubblelim(ax) has size 1 and index 1.
    if (in.size() == index) {
        const std::vector<double> limits = axes->bubbleLimitValues(false);
        out[0] = std::make_shared<za_obj>(limits.data(), 1L, static_cast<long>(limits.size()));
    } else if (const auto text = textOf(*in[index])) {
        // Of the three accepted words only "mode" returns something; "auto" and "manual" change
        // the mode and leave out[0] as it was. Letter case is ignored.
        if (equalsIgnoringCase(*text, "mode"))
            out[0] = std::make_shared<za_obj>(std::vector<std::string>{axes->bubbleLimitsModeText()}, 1L, 1L);
        else if (equalsIgnoringCase(*text, "auto") || equalsIgnoringCase(*text, "manual"))
            axes->setBubbleLimitsMode(*text);
        else
            msg::arg_error(invalid);
    } else {
        if (!isNumericClass(in[index]->type())) msg::arg_error(invalid);
        const std::vector<double> v = realNumbers(in[index]);
        if (v.size() != 2) msg::arg_error("limits 向量长度为 2");
        // The negated comparison also refuses equal limits: [3 3] and [5 2] fail, while [0 Inf]
        // passes, since infinities are not excluded here.
        if (std::isnan(v[0]) || std::isnan(v[1]) || !(v[1] > v[0]))
            msg::arg_error("值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。");
        axes->setBubbleLimits(v);
    }
    // Queries reach this point too, so reading the limits also refreshes the axes and posts an
    // update for their parent.
    finish(axes);
}

void bubblesize(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (out.empty()) out.resize(1);
    std::size_t index = 0;
    Axis* axes = bubbleTarget(in, false, "bubblesize", index);
    if (in.size() > index) {
        const char* const positive = "值必须是由正数组成的 1×2 向量，其中第二个元素大于第一个元素。";
        const value_ptr& v = in[index];
        if (!isNumericClass(v->type())) msg::arg_error(positive);
        // Complex input is an error here, whereas bubblelim takes the real parts.
        if (isComplexClass(v->type())) msg::arg_error("不支持复数值。");
        const std::vector<double> range = numbersOf(*v);
        // A NaN makes this comparison false and so gets past it; the finiteness test in the loop
        // catches it.
        if (range.size() != 2 || range[0] > range[1]) msg::arg_error(positive);
        // The smallest accepted diameter is 2 to the power -52, about 2.2e-16, so zero and
        // negative sizes fail together with NaN and infinities.
        for (double x : range)
            if (!std::isfinite(x) || x < 0x1p-52) msg::arg_error(positive);
        // Equal sizes are refused last: [5 5] passes the order test above and the loop, and stops
        // here.
        if (!(range[0] < range[1])) msg::arg_error(positive);
        axes->setBubbleSizeRange(range);
    } else {
        out[0] = std::make_shared<za_obj>(*makeRealVectorValue(axes->bubbleSizeRangeValues(), 1));
    }
    finish(axes);
}

}  // namespace zelv::graph
