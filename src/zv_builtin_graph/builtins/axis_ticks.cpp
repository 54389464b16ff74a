// Tick values, tick labels, tick-label angles and scales of cartesian axes: xticks, xticklabels,
// xtickangle and xscale with their y, z (and r) relatives, one body per family.
#include <cctype>
#include <cmath>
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
#include "objects/axes.hpp"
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

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes outside ASCII can have where char is signed.
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::shared_ptr<za_obj> stringScalar(const std::string& text) {
    return std::make_shared<za_obj>(std::vector<std::string>{text}, 1L, 1L);
}

// One row with a column per text; an empty list gives a 1-by-0 array.
std::shared_ptr<za_obj> stringRow(const std::vector<std::string>& texts) {
    return std::make_shared<za_obj>(texts, 1L, static_cast<long>(texts.size()));
}

long elementCount(const value_ptr& v) {
    long n = 1;
    for (long d : internal::getDimVec(v)) n *= d;
    return n;
}

std::shared_ptr<za_obj> copyOf(const value_ptr& v) { return v ? std::make_shared<za_obj>(*v) : std::make_shared<za_obj>(); }

// Takes the vector by value so callers can move theirs in; the count is read before the vector is
// moved on.
std::shared_ptr<za_obj> columnCell(std::vector<std::shared_ptr<za_obj>> values) {
    const long n = static_cast<long>(values.size());
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(std::vector<long>{n, 1}, std::move(values)));
}

// Turns a handle value into its object and raises an error instead of returning null, so callers
// use the result unchecked. It does not test that the value is a handle; callers do that first.
GraphicsBase* objectOf(const value_ptr& handle) {
    GraphicsBase* object = HandleRegistry::instance().find(handleOfValue(*handle));
    if (!object) msg::arg_error("图形句柄不存在。");
    return object;
}

// A string scalar or a char array that is empty or one row.
std::optional<std::string> textArgument(const value_ptr& v) {
    // Gives nullopt for null, for non-text and for text arrays, which lets callers tell one word
    // from a list of labels.
    if (!v || !isTextScalar(*v)) return std::nullopt;
    return textOf(*v);
}

void refuseChartKind(const GraphicsBase& axes, const std::string& builtin) {
    if (axes.typeName == "HeatmapChart") throw std::invalid_argument(formatText("不支持将 %s 与 heatmap 结合使用。", builtin));
    if (axes.typeName == "PieChart") throw std::invalid_argument(formatText("不支持将 %s 与 piechart 结合使用。", builtin));
}

// Strictly increasing numbers of a vector (or of an empty array of any shape).
std::vector<double> increasingValues(const value_ptr& v) {
    const value_ptr real = v->type() == ZA_DOUBLE ? v : internal::matrix_numeric_cast(v, ZA_DOUBLE);
    const std::vector<long> dims = internal::getDimVec(real);
    long n = 1;
    for (long d : dims) n *= d;
    // An empty array means no ticks and is accepted before the shape test, so its dimensions do
    // not matter.
    if (n == 0) return {};
    if (dims.size() != 2 || (dims[0] != 1 && dims[1] != 1)) msg::arg_error("值必须为递增的数值向量。");
    const std::vector<double> values = numbersOf(*real);
    // Written as a negated less-than so that a NaN next to another value is refused along with
    // equal and falling neighbours: [1 2 2] fails at k = 1.
    for (std::size_t k = 0; k + 1 < values.size(); ++k)
        if (!(values[k] < values[k + 1])) msg::arg_error("值必须为递增的数值向量。");
    return values;
}

// For every target its update, then one repaint per figure, neighbouring repeats dropped.
void finishTargets(const std::vector<GraphicsBase*>& targets) {
    // Compares with the last figure only: targets in figures 1, 1, 2, 1 post 1, 2, 1. All targets
    // are refreshed before the first post.
    std::vector<std::int32_t> figures;
    for (GraphicsBase* t : targets) {
        t->refresh();
        const std::int32_t f = figureOf(t->handle);
        if (figures.empty() || figures.back() != f) figures.push_back(f);
    }
    for (std::int32_t f : figures) CallBack::instance().post(f, -1, -1);
}

// The handle objects an argument names; false when it names none.
bool handleTargets(const value_ptr& v, std::vector<GraphicsBase*>& targets) {
    // A result other than 0 means the argument names no handles; the caller picks the message,
    // since each builtin words it differently.
    if (objectsFromArgument(v, targets) != 0) return false;
    // A null entry raises an error here, so callers can dereference every target.
    for (GraphicsBase* t : targets)
        if (!t) msg::arg_error("图形句柄不存在。");
    return true;
}

}  // namespace

// Checks the value before it looks for the axes, so a bad tick value fails before resolveAxes is
// called. Queries and changes then share the refresh and the repaint at the end.
void axisTicks(inputs_t& in, outputs_t& out, const char* tickProperty) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // For "XTick" these are "XTickMode" and "xticks", the latter serving the chart messages.
    const std::string tick = tickProperty, mode = tick + "Mode", builtin = lowered(tick) + "s";
    const bool leading = !in.empty() && isAxesValue(in[0]);
    const std::size_t start = leading ? 1 : 0;
    if (in.size() == 2 && !leading) msg::arg_error("当指定了 2 个输入参数时，第一个参数必须为坐标区。");
    std::vector<double> ticks;
    std::string word;
    const bool hasValue = start < in.size();
    if (hasValue) {
        const value_ptr& v = in[start];
        if (isComplexClass(v->type())) msg::arg_error("不支持复数值。");
        if (isNumericClass(v->type())) {
            ticks = increasingValues(v);
        } else {
            const auto text = textArgument(v);
            // Compared exactly here, whereas axisTickLabels lower-cases its keyword first.
            if (!text || (*text != "auto" && *text != "manual" && *text != "mode")) msg::arg_error("刻度值无效。");
            word = *text;
        }
    }
    GraphicsBase* axes = leading ? objectOf(in[0]) : resolveAxes(nullptr, false);
    // Each axis has its own advice for polar axes; the last message covers z, which has no polar
    // replacement to suggest.
    if (axes->typeName == "PolarAxes") {
        if (tick == "XTick") msg::arg_error("极坐标区不支持 xticks。请改用 thetaticks。");
        if (tick == "YTick") msg::arg_error("极坐标区不支持 yticks。请改用 rticks。");
        msg::arg_error("极坐标区不支持 zticks。");
    }
    refuseChartKind(*axes, builtin);
    if (!hasValue) {
        out[0] = std::make_shared<za_obj>(*makeRealVectorValue(axes->getDoubleVectorProperty(tick), 1));
    } else if (word == "mode") {
        const value_ptr m = axes->getPropertyValue(mode);
        // A mode that is missing or not a single text is answered with an empty char array instead
        // of failing.
        const auto text = m && isTextScalar(*m) ? textOf(*m) : std::nullopt;
        out[0] = std::make_shared<za_obj>(text.value_or("").c_str(), ZA_CHAR);
    } else {
        if (!noOutputWanted(out)) msg::arg_error("输出参数太多。");
        // With a value given, an empty word means that it was numeric. The test is not on ticks,
        // because an empty tick list is a valid request that removes the ticks.
        if (!word.empty()) {
            axes->setProperty(mode, stringScalar(word));
        } else {
            // The mode becomes manual along with the new ticks, so that automatic ticks do not
            // replace them.
            axes->setProperty(mode, stringScalar("manual"));
            axes->setProperty(tick, makeRealVectorValue(ticks, 1));
        }
    }
    axes->refresh();
    CallBack::instance().post(axes->handle, -1, -1);
}

// The parameter axis indexes letters and must be 0, 1 or 2 for x, y or z. The call first separates
// axes from labels, then answers a query, sets the mode or writes labels.
void axisTickLabels(inputs_t& in, outputs_t& out, int axis) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    static const char* const letters[3] = {"X", "Y", "Z"};
    const std::string letter = letters[axis], label = letter + "TickLabel", mode = label + "Mode", tick = letter + "Tick";
    const std::string builtin = lowered(letter) + "ticklabels";
    std::vector<GraphicsBase*> targets;
    bool array = false;
    std::size_t start = 0;
    // A cell of texts (or an empty cell) is a label argument; any other cell lists axes.
    if (!in.empty() && in[0]->type() == ZA_CELL && !cellElements(in[0]).empty() && !in[0]->is_cell_of_char_vector()) {
        array = true;
        for (const value_ptr& e : cellElements(in[0])) {
            // In a list each element must be cartesian axes, so the polar and chart messages of
            // the single-target branch are not needed here.
            if (!isCartesianAxesValue(e)) msg::arg_error("当第一个输入参数是坐标区数组时，需指定为直角坐标区。");
            targets.push_back(objectOf(e));
        }
        if (targets.empty()) msg::arg_error("当第一个输入参数是坐标区数组时，需指定为直角坐标区。");
        start = 1;
    } else {
        const bool leading = !in.empty() && isCartesianAxesValue(in[0]);
        // A first argument that is no cartesian axes stays the value, with start at 0, and applies
        // to the default axes.
        targets.push_back(leading ? objectOf(in[0]) : resolveAxes(nullptr, false));
        start = leading ? 1 : 0;
        const GraphicsBase& t = *targets[0];
        if (t.typeName == "PolarAxes") {
            if (axis == 0) msg::arg_error("极坐标区不支持 xticklabels。请改用 thetaticklabels。");
            if (axis == 1) msg::arg_error("极坐标区不支持 yticklabels。请改用 rticklabels。");
            msg::arg_error("极坐标区不支持 zticklabels。");
        }
        refuseChartKind(t, builtin);
    }
    if (in.size() > start + 1) msg::arg_error("当指定了 2 个输入参数时，第一个参数必须为直角坐标区。");
    // The first target stands for the group: it supplies the tick count for padding and the handle
    // posted at the end.
    GraphicsBase& lead = *targets[0];
    if (start == in.size()) {
        if (!array) {
            // A single target answers with a string row; a list answers with a column cell of such
            // rows, even if it has one element.
            out[0] = stringRow(lead.getStringVectorProperty(label));
            return;
        }
        std::vector<std::shared_ptr<za_obj>> values;
        for (GraphicsBase* t : targets) values.push_back(stringRow(t->getStringVectorProperty(label)));
        out[0] = columnCell(std::move(values));
        return;
    }
    const value_ptr& value = in[start];
    // A value that is not one text turns into a single NUL character, which matches no keyword and
    // so leads to the label branch.
    const std::string keyword = lowered(textArgument(value).value_or(std::string(1, '\0')));
    if (keyword == "mode") {
        if (!array) {
            out[0] = stringScalar(lead.getStringProperty(mode));
        } else {
            std::vector<std::shared_ptr<za_obj>> values;
            for (GraphicsBase* t : targets) values.push_back(stringScalar(t->getStringProperty(mode)));
            out[0] = columnCell(std::move(values));
        }
    } else if (keyword == "auto" || keyword == "manual") {
        for (GraphicsBase* t : targets) {
            t->setProperty(mode, stringScalar(*textArgument(value)));
            t->refresh();
        }
    } else {
        std::vector<std::string> labels;
        if (!readTickLabels(value, false, 0, labels))
            msg::arg_error("tickLabel 必须为字符向量、字符向量元胞数组或字符串数组。");
        const std::size_t ticks = lead.getDoubleVectorProperty(tick).size();
        // Fills up with empty strings: two labels for five ticks become five, the last three
        // blank. Surplus labels are kept. The count comes from the first target, and the same list
        // goes to every target.
        if (labels.size() < ticks) labels.resize(ticks);
        // One value shared by every target.
        const value_ptr list = makeStringVectorValue(labels);
        for (GraphicsBase* t : targets) {
            t->setProperty(label, list);
            t->refresh();
        }
    }
    // Changes and mode queries come through here; label queries have returned above.
    CallBack::instance().post(lead.handle, -1, -1);
}

// One argument is either an angle for the default axes or handles to query; two arguments are
// handles and an angle.
void axisTickAngle(inputs_t& in, outputs_t& out, const char* builtinName) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::string builtin = builtinName;
    const bool polar = builtin == "rtickangle";
    // Takes the axis letter from the builtin's name: "xtickangle" gives "XTickLabelRotation".
    const std::string property = std::string(1, static_cast<char>(std::toupper(builtin[0]))) + "TickLabelRotation";
    const char* const angleText = "旋转值必须是以度为单位的标量角度。";
    // The r builtin accepts polar axes alone, the others cartesian types alone.
    const auto checkKind = [&](const GraphicsBase& t) {
        const bool accepted = polar ? t.typeName == "PolarAxes" : isCartesianType(t.typeName);
        if (!accepted) throw std::invalid_argument(formatText2("不支持 %1$s 与 %2$s 结合使用。", t.typeName, builtin));
    };
    // Accepts exactly one finite real number of any numeric class; empty, complex, NaN and
    // infinite values share one message.
    const auto checkAngle = [&](const value_ptr& v) {
        if (!isNumericClass(v->type()) || isComplexClass(v->type()) || internal::is_empty(*v)) msg::arg_error(angleText);
        const value_ptr real = v->type() == ZA_DOUBLE ? v : internal::matrix_numeric_cast(v, ZA_DOUBLE);
        const std::vector<double> a = numbersOf(*real);
        if (a.size() != 1 || !std::isfinite(a[0])) msg::arg_error(angleText);
    };
    // A lone numeric scalar is always read as an angle, so 45 is never tried as a handle. A
    // numeric array of another size goes on to the handle test.
    const bool scalarArgument = in.size() == 1 && isNumericClass(in[0]->type()) && elementCount(in[0]) == 1;
    if (in.empty() || scalarArgument) {
        bool created = false;
        GraphicsBase* axes = resolveAxes(nullptr, true, &created);
        checkKind(*axes);
        if (in.empty()) {
            out[0] = copyOf(axes->getPropertyValue(property));
            // A query normally repaints nothing, but axes that were created just to answer it
            // still have to be drawn.
            if (created) finishTargets({axes});
            return;
        }
        if (!noOutputWanted(out)) msg::arg_error("输出参数太多。");
        checkAngle(in[0]);
        // Stores a copy in the class the caller used; the conversion to double in checkAngle
        // serves the check alone.
        axes->setProperty(property, std::make_shared<const za_obj>(*in[0]));
        finishTargets({axes});
        return;
    }
    std::vector<GraphicsBase*> targets;
    if (in.size() == 1) {
        if (!handleTargets(in[0], targets)) msg::arg_error(angleText);
        for (GraphicsBase* t : targets) checkKind(*t);
        std::vector<std::shared_ptr<za_obj>> values;
        for (GraphicsBase* t : targets) values.push_back(copyOf(t->getPropertyValue(property)));
        // Queries by handle answer with a column cell even for one target, unlike the query
        // without arguments.
        out[0] = columnCell(std::move(values));
        return;
    }
    if (!noOutputWanted(out)) msg::arg_error("输出参数太多。");
    if (!handleTargets(in[0], targets)) msg::arg_error(angleText);
    // Kinds and angle are checked for the whole list before the first write, so a refused call
    // leaves every target as it was.
    for (GraphicsBase* t : targets) checkKind(*t);
    checkAngle(in[1]);
    for (GraphicsBase* t : targets) t->setProperty(property, std::make_shared<const za_obj>(*in[1]));
    finishTargets(targets);
}

// Sorts its arguments as axisTickAngle does, except that a lone text is the new scale and anything
// else alone must name handles to query.
void axisScale(inputs_t& in, outputs_t& out, const char* scaleProperty) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::string scale = scaleProperty, letter = scale.substr(0, 1);
    const std::string grid = letter + "Grid", minorTick = letter + "MinorTick", minorGrid = letter + "MinorGrid";
    const char* const scaleText = "刻度值无效。要设置标尺刻度，请使用 'linear' 或 'log' 值。";
    const auto checkKind = [&](const GraphicsBase& t) {
        if (!isCartesianType(t.typeName))
            throw std::invalid_argument(formatText2("不支持对 %1$s 设置或获取 %2$s。", t.typeName, scale));
    };
    // Returns the lower-cased word, so "LOG" is stored as "log"; a value that is not one text
    // becomes empty and is refused.
    const auto scaleOf = [&](const value_ptr& v) {
        const std::string text = lowered(textArgument(v).value_or(""));
        if (text != "linear" && text != "log") msg::arg_error(scaleText);
        return text;
    };
    const auto change = [&](const std::vector<GraphicsBase*>& targets, const std::string& to) {
        // Logarithmic axes show minor ticks and minor grid lines, linear ones do not, but this
        // follows the scale only where the grid is on.
        const std::string minor = to == "log" ? "on" : "off";
        for (GraphicsBase* t : targets) {
            t->setProperty(scale, stringScalar(to));
            // With the grid off just the scale changes, and the minor settings stay as they are.
            if (!equalsIgnoringCase(t->getStringProperty(grid), "on")) continue;
            t->setProperty(minorTick, stringScalar(minor));
            const auto* axes = dynamic_cast<const Axes*>(t);
            // A minor grid listed in minorGridOverrides keeps its setting. The qualified call runs
            // the base class's setProperty directly, bypassing an override in a derived class;
            // calling it through the object would not do the same.
            if (!axes || !axes->minorGridOverrides.count(minorGrid)) t->GraphicsBase::setProperty(minorGrid, stringScalar(minor));
        }
        finishTargets(targets);
    };
    if (in.empty() || (in.size() == 1 && textArgument(in[0]))) {
        bool created = false;
        GraphicsBase* axes = resolveAxes(nullptr, true, &created);
        checkKind(*axes);
        if (in.empty()) {
            out[0] = copyOf(axes->getPropertyValue(scale));
            if (created) finishTargets({axes});
            return;
        }
        if (!noOutputWanted(out)) msg::arg_error("输出参数太多。");
        // The word is checked while the arguments are evaluated, before change starts, so an
        // invalid scale alters nothing.
        change({axes}, scaleOf(in[0]));
        return;
    }
    std::vector<GraphicsBase*> targets;
    if (in.size() == 1) {
        if (!handleTargets(in[0], targets)) msg::arg_error(scaleText);
        for (GraphicsBase* t : targets) checkKind(*t);
        std::vector<std::shared_ptr<za_obj>> values;
        for (GraphicsBase* t : targets) values.push_back(copyOf(t->getPropertyValue(scale)));
        out[0] = columnCell(std::move(values));
        return;
    }
    if (!noOutputWanted(out)) msg::arg_error("输出参数太多。");
    if (!handleTargets(in[0], targets)) msg::arg_error(scaleText);
    for (GraphicsBase* t : targets) checkKind(*t);
    // As above, scaleOf runs before the first target is written, and the kinds of all targets have
    // already passed.
    change(targets, scaleOf(in[1]));
}

}  // namespace zelv::graph
