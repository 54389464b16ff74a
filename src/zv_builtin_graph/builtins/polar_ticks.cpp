// Limits, tick values and tick labels of polar axes: thetalim and rlim, thetaticks and rticks,
// thetaticklabels and rticklabels, one body per family with the axis as a flag.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/axes_builtins.hpp"
#include "builtins/tick_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

const char* const invalidCombination = "无效的参数组合，请详细对照帮助信息。";
const char* const twoInputsPolar = "当指定了 2 个输入参数时，第一个参数必须为极坐标区。";
const char* const twoInputsAxes = "当指定了 2 个输入参数时，第一个参数必须为坐标区。";
const char* const polarArray = "当第一个输入参数是坐标区数组时，需指定为极坐标区。";

// The shape arguments 1, 1 make this a single string element, the form used for mode values and
// for each label in a cell.
std::shared_ptr<za_obj> stringScalar(const std::string& text) {
    return std::make_shared<za_obj>(std::vector<std::string>{text}, 1L, 1L);
}

std::shared_ptr<za_obj> columnCell(std::vector<std::shared_ptr<za_obj>> values) {
    // The count is taken before the vector is moved from in the next statement. Three values give
    // a 3-by-1 cell.
    const long n = static_cast<long>(values.size());
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(std::vector<long>{n, 1}, std::move(values)));
}

std::shared_ptr<za_obj> doubleRow(const std::vector<double>& v) {
    return std::make_shared<za_obj>(*makeRealVectorValue(v, 1));
}

// The target's value alone, or a column cell of each listed axes' value.
template <class Read>
std::shared_ptr<za_obj> eachValue(GraphicsBase* target, const std::vector<GraphicsBase*>& list, Read read) {
    // An empty list means the caller named no cell of axes, so the bare value is returned. A list
    // of one still gives a 1-by-1 cell, so callers choose the result shape by what they pass here.
    if (list.empty()) return read(target);
    std::vector<std::shared_ptr<za_obj>> values;
    for (GraphicsBase* t : list) values.push_back(read(t));
    return columnCell(std::move(values));
}

// An m-by-1 cell of string scalars.
std::shared_ptr<za_obj> labelCell(const std::vector<std::string>& labels) {
    std::vector<std::shared_ptr<za_obj>> values;
    for (const std::string& l : labels) values.push_back(stringScalar(l));
    return columnCell(std::move(values));
}

std::optional<std::string> textArgument(const value_ptr& v) {
    // A null pointer or a non-text value gives an empty optional, which lets callers use this as
    // the test that separates text from numeric input.
    if (!v || !isTextScalar(*v)) return std::nullopt;
    return textOf(*v);
}

// "mode", "auto" or "manual" in any letter case; empty for any other text.
std::string keywordOf(const std::string& text) {
    // The lower-case spelling from this table is returned, so callers can compare with == whatever
    // the user typed: "AUTO" comes back as "auto". The empty result doubles as "not a keyword".
    for (const char* k : {"mode", "auto", "manual"})
        if (equalsIgnoringCase(text, k)) return k;
    return {};
}

GraphicsBase* objectOf(const value_ptr& handle) {
    // The cell's element is held here: a reference into the returned list would dangle.
    const value_ptr h = handle->type() == ZA_CELL ? cellElements(handle).at(0) : handle;
    GraphicsBase* object = HandleRegistry::instance().find(handleOfValue(*h));
    // Callers dereference the result without a null test, so an unknown handle has to end here
    // with an error.
    if (!object) msg::arg_error("图形句柄不存在。");
    return object;
}

// Compares the exact typeName, and any type not listed passes. The Cartesian text comes from the
// caller because it names the replacement function, while the two chart messages are built from
// the builtin's name.
void refuseKind(const GraphicsBase& target, const std::string& builtin, const char* cartesianText) {
    if (target.typeName == "Axes") msg::arg_error(cartesianText);
    if (target.typeName == "HeatmapChart") throw std::invalid_argument(formatText("不支持将 %s 与 heatmap 结合使用。", builtin));
    if (target.typeName == "PieChart") throw std::invalid_argument(formatText("不支持将 %s 与 piechart 结合使用。", builtin));
}

// Listed polar axes of a cell, each checked before any is used.
std::vector<GraphicsBase*> polarList(const value_ptr& cell) {
    std::vector<GraphicsBase*> list;
    for (const value_ptr& e : cellElements(cell)) {
        if (!argIsPolarAxes(e)) msg::arg_error(polarArray);
        list.push_back(objectOf(e));
    }
    // An empty cell is refused, which is what allows callers to read list[0] without a check.
    if (list.empty()) msg::arg_error(polarArray);
    return list;
}

std::vector<std::int32_t> distinctParents(const std::vector<GraphicsBase*>& list) {
    std::vector<std::int32_t> parents;
    // Axes that share a parent contribute one entry, so parents 1, 1, 2 reduce to 1, 2 and each
    // parent is notified once.
    for (const GraphicsBase* t : list) addDistinct(parents, t->parent);
    return parents;
}

std::vector<double> doublesOf(const value_ptr& v) {
    // Values that are already double skip the cast; other numeric classes are converted first so
    // numbersOf is handed doubles.
    const value_ptr real = v->type() == ZA_DOUBLE ? v : internal::matrix_numeric_cast(v, ZA_DOUBLE);
    return numbersOf(*real);
}

}  // namespace

// Works in two stages: first the target axes are settled and start is set to the index of the
// first argument after them, then the remaining argument selects a read, a keyword or new limits.
void polarLimits(inputs_t& in, outputs_t& out, bool theta) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::string limits = theta ? "ThetaLim" : "RLim", mode = limits + "Mode";
    const std::string builtin = theta ? "thetalim" : "rlim";
    std::vector<GraphicsBase*> list;
    GraphicsBase* target = nullptr;
    std::size_t start = 0;
    // Limits are never accepted in a cell, so a leading cell can only be a list of axes here;
    // polarList raises the error if it is anything else.
    if (!in.empty() && in[0]->type() == ZA_CELL) {
        list = polarList(in[0]);
        target = list[0];
        start = 1;
    } else {
        const bool leading = !in.empty() && isAxesValue(in[0]);
        target = leading ? objectOf(in[0]) : resolveAxes(nullptr, false);
        start = leading ? 1 : 0;
        // Checked for a resolved target as well as a passed one, since either may be a Cartesian
        // axes or a chart.
        refuseKind(*target, builtin,
                   theta ? "直角坐标区不支持 thetalim。请改用 xlim。" : "直角坐标区不支持 rlim。请改用 ylim。");
    }
    // With two arguments and no leading axes, as in rlim(1, 2), start is 0 and 2 > 1 fails here.
    // With a leading axes start is 1 and the value is allowed.
    if (in.size() > start + 1) msg::arg_error(twoInputsPolar);
    const std::vector<GraphicsBase*> targets = list.empty() ? std::vector<GraphicsBase*>{target} : list;
    // Nothing is left after the axes, so this is a read; it returns before the callback is posted.
    if (start == in.size()) {
        out[0] = eachValue(target, list, [&](GraphicsBase* t) {
            std::vector<double> v = t->getDoubleVectorProperty(limits);
            // A single target's result is brought to exactly two elements, padded with 0.0; values
            // read for a cell list keep their stored length.
            if (list.empty()) v.resize(2, 0.0);
            return doubleRow(v);
        });
        return;
    }
    const value_ptr& value = in[start];
    if (const auto text = textArgument(value)) {
        const std::string keyword = keywordOf(*text);
        if (keyword.empty()) msg::arg_error(invalidCombination);
        if (keyword == "mode") {
            out[0] = eachValue(target, list, [&](GraphicsBase* t) { return stringScalar(t->getStringProperty(mode)); });
        } else {
            for (GraphicsBase* t : targets) {
                t->setProperty(mode, stringScalar(*text));
                t->refresh();
            }
        }
    } else {
        if (!isNumericClass(value->type())) msg::arg_error(invalidCombination);
        if (isComplexClass(value->type())) msg::arg_error("不支持复数值");
        const std::vector<double> v = doublesOf(value);
        if (v.size() != 2) msg::arg_error("limits 向量长度为 2");
        // Written as a negated "less than" so that NaN is refused too: [NaN 1] fails because the
        // comparison is false, and [3 3] fails as equal.
        if (!(v[0] < v[1])) msg::arg_error("值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。");
        // All checks on the value are finished before this loop, so a bad argument leaves every
        // listed axes unchanged.
        for (GraphicsBase* t : targets) {
            t->setProperty(limits, makeRealVectorValue(v, 1));
            t->refresh();
        }
    }
    CallBack::instance().post(target->parent, -1, -1);
}

void polarTicks(inputs_t& in, outputs_t& out, bool theta) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::string tick = theta ? "ThetaTick" : "RTick", mode = tick + "Mode";
    const std::string builtin = theta ? "thetaticks" : "rticks";
    const char* const cartesianText = theta ? "笛卡尔坐标区不支持 thetaticks。请改用 xticks。" : "笛卡尔坐标区不支持 rticks。请改用 yticks。";
    const char* const notTicks = "刻度值必须为包含递增的数值的向量。";
    const bool leading = !in.empty() && isAxesValue(in[0]);
    GraphicsBase* target = leading ? objectOf(in[0]) : resolveAxes(nullptr, false);
    // Tested ahead of refuseKind so that the callback is posted before the error ends the call.
    // refuseKind below then only has the chart types left to refuse.
    if (target->typeName == "Axes") {
        CallBack::instance().post(target->parent, -1, -1);
        msg::arg_error(cartesianText);
    }
    refuseKind(*target, builtin, cartesianText);
    std::vector<GraphicsBase*> list;
    // Captures by reference, so it sees the list as filled later in the function. Every target is
    // refreshed first, then each distinct parent is posted once.
    const auto finish = [&] {
        const std::vector<GraphicsBase*> targets = list.empty() ? std::vector<GraphicsBase*>{target} : list;
        for (GraphicsBase* t : targets) t->refresh();
        postDistinct(distinctParents(targets));
    };
    if (in.empty() || (in.size() == 1 && leading)) {
        // Builds a new za_obj from the property's value, so the caller is not handed the
        // property's own object.
        out[0] = std::make_shared<za_obj>(*target->getPropertyValue(tick));
        finish();
        return;
    }
    if (in.size() == 2 && !leading && in[0]->type() != ZA_CELL) msg::arg_error(twoInputsAxes);
    // Provisional choice: when in[0] turns out to be a cell of axes, value is replaced by in[1]
    // after the cell has been read.
    value_ptr value = in[leading ? 1 : 0];
    if (value->type() == ZA_CELL) {
        const std::vector<value_ptr> elements = cellElements(value);
        // An empty cell alone, or after a leading axes, clears the ticks. As the first of two
        // arguments it would have to name axes, so it is refused.
        if (elements.empty()) {
            if (in.size() == 2 && !leading) msg::arg_error(twoInputsAxes);
            target->setProperty(tick, makeRealVectorValue({}, 1));
            finish();
            return;
        }
        if (leading) msg::arg_error(notTicks);
        for (const value_ptr& e : elements) {
            // An element may be a handle or a one-element cell around a handle; objectOf unwraps
            // that same single level.
            const bool handle = hasHandleShape(*e) || (e->type() == ZA_CELL && cellElements(e).size() == 1 &&
                                                       hasHandleShape(*cellElements(e)[0]));
            // With one argument the cell could have been meant as tick values, so the message
            // speaks of ticks; with two it had to be axes.
            if (!handle) msg::arg_error(in.size() == 1 ? notTicks : twoInputsAxes);
            GraphicsBase* object = objectOf(e);
            if (!equalsIgnoringCase(object->className, "Axis")) msg::arg_error("图形对象无效。");
            if (!equalsIgnoringCase(object->typeName, "PolarAxes")) msg::arg_error(cartesianText);
            list.push_back(object);
        }
        if (in.size() == 1) {
            out[0] = eachValue(target, list, [&](GraphicsBase* t) { return std::make_shared<za_obj>(*t->getPropertyValue(tick)); });
            return;
        }
        value = in[1];
    }
    const std::vector<GraphicsBase*> targets = list.empty() ? std::vector<GraphicsBase*>{target} : list;
    if (const auto text = textArgument(value)) {
        const std::string keyword = keywordOf(*text);
        if (keyword.empty()) msg::arg_error(invalidCombination);
        if (keyword == "mode") {
            out[0] = eachValue(target, list, [&](GraphicsBase* t) { return stringScalar(t->getStringProperty(mode)); });
        } else {
            // No refresh here, because finish() refreshes every target after the loop.
            for (GraphicsBase* t : targets) t->setProperty(mode, stringScalar(*text));
        }
        finish();
        return;
    }
    if (!isNumericClass(value->type())) msg::arg_error(invalidCombination);
    if (isComplexClass(value->type())) msg::arg_error("不支持复数值");
    std::vector<double> v;
    // An empty array skips the shape test, which a 0-by-0 value would fail, and leaves v empty so
    // that the ticks are cleared.
    if (!internal::is_empty(*value)) {
        const std::vector<long> dims = internal::getDimVec(value);
        // A row or a column is accepted, and doublesOf flattens either one. A 2-by-2 matrix has no
        // dimension equal to 1 and is refused.
        if (dims.size() != 2 || (dims[0] != 1 && dims[1] != 1)) msg::arg_error("值必须为递增的数值向量。");
        v = doublesOf(value);
        // Writing k + 1 < size avoids unsigned wraparound at size 0. Ticks [0 30 30] fail at k =
        // 1, since equal neighbours do not increase, and a scalar has no pair to compare.
        for (std::size_t k = 0; k + 1 < v.size(); ++k)
            if (!(v[k] < v[k + 1])) msg::arg_error("值必须为递增的数值向量。");
    }
    const value_ptr row = makeRealVectorValue(v, 1);
    for (GraphicsBase* t : targets) t->setProperty(tick, row);
    finish();
}

void polarTickLabels(inputs_t& in, outputs_t& out, bool theta) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::string prefix = theta ? "Theta" : "R";
    const std::string label = prefix + "TickLabel", mode = label + "Mode", tick = prefix + "Tick";
    const std::string builtin = theta ? "thetaticklabels" : "rticklabels";
    std::vector<GraphicsBase*> list;
    GraphicsBase* target = nullptr;
    std::size_t start = 0;
    // A cell can hold axes or labels here, so its type alone does not decide; isHandleValue tells
    // the two apart.
    if (!in.empty() && in[0]->type() == ZA_CELL && isHandleValue(in[0])) {
        list = polarList(in[0]);
        target = list[0];
        start = 1;
    } else {
        // A cell that holds no handles is taken as labels only when it is the sole argument.
        // Before a second argument it would have to be axes.
        if (!in.empty() && in[0]->type() == ZA_CELL && in.size() == 2) msg::arg_error(twoInputsAxes);
        const bool leading = !in.empty() && isAxesValue(in[0]);
        target = leading ? objectOf(in[0]) : getAxes(nullptr, "PolarAxes", false);
        start = leading ? 1 : 0;
        refuseKind(*target, builtin,
                   theta ? "直角坐标区不支持 thetaticklabels。请改用 xticklabels。"
                         : "直角坐标区不支持 rticklabels。请改用 yticklabels。");
    }
    if (in.size() > start + 1) msg::arg_error("输入参数过多。");
    const std::vector<GraphicsBase*> targets = list.empty() ? std::vector<GraphicsBase*>{target} : list;
    if (start == in.size()) {
        // One listed axes reads as the axes alone.
        out[0] = eachValue(target, list.size() < 2 ? std::vector<GraphicsBase*>{} : list,
                           [&](GraphicsBase* t) { return labelCell(t->getStringVectorProperty(label)); });
        return;
    }
    const value_ptr& value = in[start];
    const auto text = textArgument(value);
    // Text that is not a keyword leaves this empty and goes on to the last branch as a label,
    // unlike the limits and ticks, where such text is an error.
    const std::string keyword = text ? keywordOf(*text) : std::string();
    if (keyword == "mode") {
        // Passes the list unshortened, so one listed axes gives a 1-by-1 cell here, while reading
        // its labels gives that axes' label cell directly.
        out[0] = eachValue(target, list, [&](GraphicsBase* t) { return stringScalar(t->getStringProperty(mode)); });
    } else if (!keyword.empty()) {
        for (GraphicsBase* t : targets) {
            t->setProperty(mode, stringScalar(*text));
            t->refresh();
        }
    } else {
        // The tick count comes from the first target only, and the labels built from it are
        // applied to every listed axes.
        const std::size_t ticks = target->getDoubleVectorProperty(tick).size();
        std::vector<std::string> labels;
        if (!readTickLabels(value, true, ticks, labels))
            msg::arg_error(theta ? "ThetatickLabel 必须为字符向量、字符向量元胞数组或字符串数组。"
                                 : "RtickLabel 必须为字符向量、字符向量元胞数组或字符串数组。");
        // Pads with empty strings: 5 ticks and 3 labels give two blank labels at the end. Surplus
        // labels are not cut here.
        if (labels.size() < ticks) labels.resize(ticks);
        const value_ptr row = makeStringVectorValue(labels);
        for (GraphicsBase* t : targets) {
            t->setProperty(label, row);
            t->refresh();
        }
    }
    // Reached by mode queries as well as by changes; only the plain label read returns earlier.
    postDistinct(distinctParents(targets));
}

}  // namespace zelv::graph
