// xline and yline: one body for both, the intercept axis and its texts taken from a row of data.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/label_text.hpp"
#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/constant_lines.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// What differs between xline and yline.
struct ConstantLineKind {
    const char* typeName;
    const char* interceptAxis;
    // Index into the ranges and signedLimits of a line object; 1 - axis is the axis the line runs
    // along.
    int axis;  // 0 x, 1 y
    const char* badValue;
    const char* labelCount;
    const char* notFinite;
};

const ConstantLineKind xlineKind{"Xline", "x", 0, "无效的参数 x，请详细对照帮助信息。",
                                 "labels 数组中的元素数必须与 x 的长度匹配。", "参数 x 必须为有限实数。"};
const ConstantLineKind ylineKind{"Yline", "y", 1, "无效的参数 y，请详细对照帮助信息。",
                                 "labels 数组中的元素数必须与 y 的长度匹配。", "参数 y 必须为有限实数。"};

// One list per builtin, kept between calls and emptied by constantLineBody, so xline and yline do
// not overwrite each other's objects.
CreatedObjects xlineResultList, ylineResultList;

struct ConstantLineArgs {
    value_ptr values;
    NameValueMap lineSpec;
    std::vector<std::string> labels;
};

// Narrower than the class range that parseConstantLineArgs lets through at first; the classes in
// between are refused there with the kind's own badValue text.
bool isRealOrIntegerType(int t) { return (t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_LOGICAL; }

void parseConstantLineArgs(const inputs_t& in, bool leadingAxes, const ConstantLineKind& kind, ConstantLineArgs& args,
                           NameValueMap& pairs) {
    // k is the index of the value argument. The order of the checks below decides which message a
    // call with several mistakes gets, so moving one changes what the user sees.
    const std::size_t k = leadingAxes ? 1 : 0;
    if (!leadingAxes && !(in[0]->type() >= ZA_INT8 && in[0]->type() <= ZA_COMPLEX_SINGLE))
        msg::arg_error("第一个参数无效。");
    if (in.size() <= k) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    const za_obj& value = *in[k];
    const int type = value.type();
    // Other classes have no array shape to check; they fail on their class below.
    if (type >= ZA_INT8 && type <= ZA_LOGICAL) {
        if (numelOf(value) == 0) msg::arg_error("值必须为标量。");
        if (ndimsOf(value) > 2 || (rowsOf(value) != 1 && colsOf(value) != 1))
            msg::arg_error("将多个值指定为一个向量而不是一个矩阵。");
        if (type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE) msg::arg_error("'值' 必须为实数。");
    }
    std::size_t n = 0;
    applyNameValuePairs(in, "ConstantLine", n, pairs);
    // n counts the inputs left before the name-value pairs, so m is the value, then LineSpec, then
    // labels: 1 to 3. The guard keeps the unsigned subtraction from wrapping to a huge number when
    // n is smaller than k.
    const std::size_t m = n >= k ? n - k : 0;
    if (m < 1 || m > 3) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    if (m == 3) {
        const za_obj& labels = *in[k + 2];
        if (labels.type() != ZA_CHAR && labels.type() != ZA_STRING &&
            !(labels.type() == ZA_CELL && labels.is_cell_of_char_vector()))
            msg::arg_error("无效的参数 labels，请详细对照帮助信息。");
        args.labels = readLabelLines(labels, "无效的参数 labels，请详细对照帮助信息。");
    }
    if (m >= 2) {
        const za_obj& spec = *in[k + 1];
        // A LineSpec is one string scalar or one char row; an empty char array is accepted as
        // well.
        const bool ok = (spec.type() == ZA_STRING && numelOf(spec) == 1) ||
                        (spec.type() == ZA_CHAR && (numelOf(spec) == 0 || (ndimsOf(spec) == 2 && rowsOf(spec) == 1)));
        if (!ok) msg::arg_error("无效的参数 LineSpec，请详细对照帮助信息。");
        parseLineSpec(spec.as_string(), args.lineSpec, true);
    }
    if (!isRealOrIntegerType(type)) msg::arg_error(kind.badValue);
    args.values = in[k];
}

void checkLabelCount(const ConstantLineArgs& args, const ConstantLineKind& kind) {
    const long n = numelOf(*args.values);
    const long count = static_cast<long>(args.labels.size());
    // A single value takes any number of labels, since they become the lines of its one label.
    // Several values need none, one shared label or one each: 3 values with 2 labels are refused.
    if (n > 1 && count != 0 && count != 1 && count != n) msg::arg_error(kind.labelCount);
}

value_ptr stringRow(const std::vector<std::string>& texts) {
    // An empty list gives a 1-by-0 row. The new matrix is handed to the za_obj as a raw pointer
    // and is not deleted here.
    auto* m = new matrix<std::string>(1, static_cast<long>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) (*m)(static_cast<long>(i)) = texts[i];
    return std::make_shared<const za_obj>(ZA_STRING, m);
}

// The other axis spans the axes' current limits; the log-scale values follow the signs of the ends.
void spanOtherAxis(ConstantLineObject& line, int axis, double a, double b) {
    line.ranges[axis] = {a, b};
    // Bound by reference, so the assignments below write into the line object. Each sign gets a
    // value only if the span reaches it: [-3, 5] sets positive 5 and negative -3, [2, 8] sets
    // positive 2, [-8, -2] sets negative -2, and [0, 8] sets positive 8.
    auto& [positive, negative] = line.signedLimits[axis];
    if (b < 0) {
        negative = b;
    } else if (b == 0) {
        negative = a;
    } else if (a < 0) {
        positive = b;
        negative = a;
    } else if (a > 0) {
        positive = a;
    } else {
        positive = b;
    }
}

void createConstantLines(const ConstantLineArgs& args, Axis& axes, const NameValueMap& pairs,
                         const ConstantLineKind& kind, CreatedObjects& created) {
    // The whole list is tested before the first object is made, so one NaN among the values does
    // not leave the lines before it on the axes.
    const std::vector<double> values = realElements(*args.values);
    for (double v : values)
        if (!std::isfinite(v)) msg::arg_error(kind.notFinite);
    const int other = 1 - kind.axis;
    // Read once before the loop, so every line of the call gets the same span, whatever the lines
    // created on the way do to the axes.
    const std::vector<double> span = axes.getDoubleVectorProperty(other == 0 ? "XLim" : "YLim");
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* line = new ConstantLineObject(axes.handle, "ConstantLine", kind.typeName);
        created.push_back(line);
        axes.nextPlotPending = false;
        if (span.size() >= 2) spanOtherAxis(*line, other, span[0], span[1]);
        std::vector<std::string> label;
        // With one value all labels go to that line. With 3 values, one label is repeated on each
        // line, three labels are dealt out by index, and no labels give each line an empty string.
        if (n == 1)
            label = args.labels;
        else if (args.labels.size() == 1)
            label = args.labels;
        else if (args.labels.size() == n)
            label = {args.labels[i]};
        else
            label = {std::string()};
        line->setProperty("InterceptAxis", textValue(kind.interceptAxis));
        line->setProperty("Value", makeScalarValue(values[i]));
        line->setProperty("Label", stringRow(label));
        line->setProperty("LabelHorizontalAlignment", textValue("right"));
        line->setProperty("LabelVerticalAlignment", textValue("top"));
        line->setProperty("LabelOrientation", textValue("aligned"));
        // Defaults first, then the LineSpec, then the name-value pairs: a later setting replaces
        // an earlier one, so an explicit pair wins over the LineSpec.
        for (const std::string& name : args.lineSpec.order) line->setProperty(name, args.lineSpec.entries.at(name));
        line->applyProperties(pairs);
    }
}

void constantLineBody(inputs_t& in, outputs_t& out, const ConstantLineKind& kind, CreatedObjects& created) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // Drops the previous call's objects from the list, which would otherwise be passed to
    // finishPlotCall again.
    created.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    ConstantLineArgs args;
    NameValueMap pairs;
    // Checked before any axes exist, so that a refused call leaves nothing behind.
    parseConstantLineArgs(in, leadingAxes, kind, args, pairs);
    checkLabelCount(args, kind);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), cartesianAxesKind, false);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        // The scope has to close before finishPlotCall, hence the braces around the creation step.
        NextPlotScope scope(*axes);
        axes->nextPlotPending = false;
        createConstantLines(args, *axes, pairs, kind, created);
    }
    finishPlotCall(*axes, out, created);
}

}  // namespace

void xlineBody(inputs_t& in, outputs_t& out) { constantLineBody(in, out, xlineKind, xlineResultList); }
void ylineBody(inputs_t& in, outputs_t& out) { constantLineBody(in, out, ylineKind, ylineResultList); }

}  // namespace zelv::graph
