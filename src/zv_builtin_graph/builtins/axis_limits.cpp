// xlim, ylim, zlim and clim: one body over the property stem. Queries answer the limits, the mode
// or the method; changes are checked in full before the first target is touched.
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"

namespace zelv::graph {

namespace {

// What the caller asked for: limits is empty or holds exactly two numbers, and word is set for a
// text argument. At most one of them is filled, and both empty means a query for the limits.
struct LimitRequest {
    std::vector<double> limits;
    std::string word;
};

// Compares exactly, so "Auto" is not accepted for "auto".
bool among(std::initializer_list<const char*> words, const std::string& w) {
    for (const char* k : words)
        if (w == k) return true;
    return false;
}

// Checks the value argument and the wish for an output together, so that axisLimitsBuiltin can
// write to its targets without a refusal halfway through.
LimitRequest parseLimitArguments(const inputs_t& in, const outputs_t& out, const std::string& stem) {
    LimitRequest request;
    if (in.empty()) return request;
    // Skips a leading axes or cell of axes; otherwise the value is the first argument.
    const std::size_t index = in[0]->type() == ZA_CELL || isAxesValue(in[0]) ? 1 : 0;
    if (index == in.size()) return request;
    // As the caller allows two arguments at most, this is met when there are two and the first is
    // not an axes.
    if (in.size() > index + 1) msg::arg_error("当指定了 2 个输入参数时，第一个参数必须为坐标区。");
    const value_ptr& arg = in[index];
    const int type = arg->type();
    if (isComplexClass(type)) msg::arg_error("不支持复数值。");
    if (isNumericClass(type)) {
        const value_ptr real = type == ZA_DOUBLE ? arg : internal::matrix_numeric_cast(arg, ZA_DOUBLE);
        const std::vector<long> dims = internal::getDimVec(real);
        long n = 1;
        for (long d : dims) n *= d;
        const bool vector = dims.size() == 2 && (dims[0] == 1 || dims[1] == 1);
        const std::vector<double> v = numbersOf(*real);
        // A number differs from itself only if it is NaN, which is how NaN is refused. [0 Inf]
        // passes, [3 3] fails because the second must be larger, and an empty array fails on its
        // count of 0.
        if ((n > 0 && !vector) || n != 2 || v.size() != 2 || v[0] != v[0] || v[1] != v[1] || !(v[1] > v[0]))
            msg::arg_error("设置类 'Axis' 的属性 %s 时出错：值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素或为 Inf。",
                           stem.c_str());
        request.limits = v;
    } else if (const auto text = textOf(*arg)) {
        request.word = *text;
        // Color limits know no limit method, so their list is shorter.
        if (stem == "CLim") {
            if (!among({"auto", "manual", "mode"}, request.word))
                msg::arg_error("输入参数无效。字符串参数只能是 \"auto, \"manual\", \"mode\"");
        } else if (!among({"method", "tickaligned", "tight", "padded", "auto", "manual", "mode"}, request.word)) {
            msg::arg_error(
                "输入参数无效。字符串参数只能是 \"method\", \"tickaligned\", \"tight\", \"padded\", \"auto\", \"manual\", \"mode\"");
        }
    } else {
        msg::arg_error("输入参数无效。");
    }
    // A request without a value has returned above, so an empty word here comes with limits and
    // counts as a change. Changes yield no result, hence the refusal when one is wanted.
    const bool change = !request.limits.empty() || (request.word != "method" && request.word != "mode");
    if (change && !noOutputWanted(out)) msg::arg_error("输出参数个数过多");
    return request;
}

// The result gets an object of its own instead of the property's; a null value becomes a
// default-constructed one.
std::shared_ptr<za_obj> copyOf(const value_ptr& v) { return v ? std::make_shared<za_obj>(*v) : std::make_shared<za_obj>(); }

// Looks at one object, which suffices for a list since its members must share one type. Heatmaps
// pass for the other stems because heatmapLimits serves them.
void refuseKind(const GraphicsBase& first, const std::string& stem) {
    if (first.typeName == "PolarAxes") {
        if (stem == "XLim") msg::arg_error("极坐标区不支持 xlim。请改用 thetalim。");
        if (stem == "YLim") msg::arg_error("极坐标区不支持 ylim。请改用 rlim。");
        if (stem == "ZLim") msg::arg_error("极坐标区不支持 zlim。");
    } else if (first.typeName == "HeatmapChart") {
        if (stem == "ZLim") msg::arg_error("不支持将 zlim 与 heatmap 结合使用。");
    } else if (first.typeName == "PieChart") {
        throw std::invalid_argument(formatText("不支持将 %s 与 piechart 结合使用。", stem));
    }
}

}  // namespace

// Gathers one property from every target into an n-by-1 cell in target order. If one target has no
// value for it, the entire result is an empty cell, not a shorter column.
void collectPropertyColumn(const std::vector<GraphicsBase*>& targets, outputs_t& out, const std::string& name) {
    std::vector<std::shared_ptr<za_obj>> values;
    for (const GraphicsBase* t : targets) {
        const value_ptr v = t->getPropertyValue(name);
        if (!v) {
            out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array());
            return;
        }
        values.push_back(copyOf(v));
    }
    const long n = static_cast<long>(values.size());
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(std::vector<long>{n, 1}, std::move(values)));
}

// Resolves the targets, refuses unsuitable kinds, parses the request, then either answers a query
// and returns or changes each target and posts the parents.
void axisLimitsBuiltin(inputs_t& in, outputs_t& out, const char* stemText) {
    const std::string stem = stemText;
    if (in.size() >= 3) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<GraphicsBase*> targets;
    std::vector<std::int32_t> parents;
    const bool several = !in.empty() && in[0]->type() == ZA_CELL;
    if (several) {
        for (const value_ptr& e : cellElements(in[0])) {
            // The shape is tested before the handle is read, and -1 stands for no handle, so such
            // an element ends in the error below.
            const std::int32_t h = hasHandleShape(*e) ? handleOfValue(*e) : -1;
            GraphicsBase* t = h == -1 ? nullptr : registry.find(h);
            if (!t || !isHandleValue(e)) msg::arg_error("第一个参数必须为坐标区。");
            // Because of this rule the kind checks and the heatmap branch below need to look at
            // targets[0] alone.
            if (!targets.empty() && t->typeName != targets[0]->typeName)
                msg::arg_error("当第一个输入参数是坐标区元胞数组时，这些坐标区的类型必须都相同。");
            targets.push_back(t);
            addDistinct(parents, t->parent);
        }
        if (stem == "CLim") msg::arg_error("CLim 不支持获取多个坐标区颜色范围值，并且不支持使用简单赋值语句为多个元素赋值。");
        if (targets.empty()) msg::arg_error("第一个参数必须为坐标区。");
    } else {
        // A first argument that is no axes is not an error here: the default axes are used, and
        // parseLimitArguments then reads that argument as the value.
        GraphicsBase* t = !in.empty() && isAxesValue(in[0]) ? registry.find(handleOfValue(*in[0])) : resolveAxes(nullptr, false);
        if (!t) msg::arg_error("第一个参数必须为坐标区。");
        targets.push_back(t);
        parents.push_back(t->parent);
    }
    refuseKind(*targets[0], stem);
    if (targets[0]->typeName == "HeatmapChart") {
        // Leaves before parseLimitArguments runs, so the arguments are handed on unparsed.
        heatmapLimits(in, out, targets, several, stem);
        return;
    }

    const LimitRequest request = parseLimitArguments(in, out, stem);
    const std::string mode = stem + "Mode";
    // The stem ends in "Lim", so "XLim" plus "itMethod" gives "XLimitMethod", and "XLim" plus
    // "Mode" gives "XLimMode".
    const std::string method = stem + "itMethod";
    if (request.limits.empty() && (request.word.empty() || request.word == "method" || request.word == "mode")) {
        const std::string& name = request.word == "method" ? method : request.word == "mode" ? mode : stem;
        if (several)
            collectPropertyColumn(targets, out, name);
        else
            out[0] = copyOf(targets[0]->getPropertyValue(name));
        return;
    }
    for (GraphicsBase* t : targets) {
        if (!request.limits.empty()) {
            t->setProperty(stem, rowValue(request.limits));
            // Explicit limits go with manual mode, since automatic mode would let them be computed
            // anew.
            t->setProperty(mode, textValue("manual"));
        } else if (request.word == "auto" || request.word == "manual") {
            t->setProperty(mode, textValue(request.word));
        } else {
            // Left for "tickaligned", "tight" and "padded". A method matters for automatic limits,
            // so the mode is switched to auto with it.
            t->setProperty(method, textValue(request.word));
            t->setProperty(mode, textValue("auto"));
        }
        t->refresh();
    }
    // Reached after changes only; queries have returned without a repaint.
    postDistinct(parents);
}

}  // namespace zelv::graph
