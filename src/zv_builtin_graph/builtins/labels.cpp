// xlabel, ylabel, zlabel, title and subtitle: the texts of an axes' label objects, and the draw
// handlers of those objects.
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/graph_builtins.hpp"
#include "builtins/label_text.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/polar_axes.hpp"
#include "objects/text_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "queue/callback_queue.hpp"
#include "render/opengl_render.hpp"
#include "render/text_drawing.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {

// Reads label texts from builtin arguments, stores them in the text objects of an axes, and draws
// those objects. axisLabelBuiltin and setAxesTitle separate the name-value pairs, read the texts
// with readLabelLines, resolve the axes, apply the pairs before the String property and end in
// finishAxesChange. Heatmap labels, and the titles of heatmaps and pie charts, go to a property of
// the chart instead of a label object. Drawing is a separate path: handlers registered during
// static initialization refresh a label's Position from the axes before drawing it.
const char* const notText = "元胞输入的所有元素都必须为字符串标量或字符数组。";

// Storage is column by column, so neighbours in a row lie `rows` apart: in a 2 by 3 array, row 1
// is read from elements 1, 3 and 5.
std::string charRow(const matrix<char>& m, long row, long rows, long columns) {
    std::string line;
    line.reserve(static_cast<std::size_t>(columns));
    for (long k = 0; k < columns; ++k) line += m(row + k * rows);
    return line;
}

// The label of `name` (title, subtitle, xlabel, ...) of cartesian or polar axes; throws when it
// is gone.
TextObject& labelOf(Axis& axes, const std::string& name) {
    GraphicsBase* found = nullptr;
    if (auto* cartesian = dynamic_cast<Axes*>(&axes))
        found = cartesian->findLabel(name);
    else if (auto* polar = dynamic_cast<PolarAxes*>(&axes))
        found = polar->findLabel(name);
    // A label that wasn't found and an object that is no text object both end as null here, and so
    // in the same error.
    auto* label = dynamic_cast<TextObject*>(found);
    if (!label) msg::arg_error("句柄错误。");
    return *label;
}

void applyPairs(TextObject& label, const NameValueMap& pairs) {
    // Pairs are applied in the order listed, so a later setting acts on the result of an earlier
    // one. Each name in order must have an entry, as at() throws otherwise.
    for (const std::string& name : pairs.order) label.setProperty(name, pairs.entries.at(name));
}

void finishAxesChange(Axis& axes) {
    axes.refresh();
    CallBack::instance().post(axes.parent, -1, -1);
}

}  // namespace

std::vector<std::string> readLabelLines(const za_obj& value, const char* cellMessage) {
    std::vector<std::string> lines;
    switch (value.type()) {
        case ZA_CHAR: {
            const auto& m = value.payload<matrix<char>>();
            const long rows = m.rows();
            // The guard avoids dividing by zero; an array without rows yields no lines.
            const long columns = rows > 0 ? m.size() / rows : 0;
            for (long r = 0; r < rows; ++r) lines.push_back(charRow(m, r, rows, columns));
            break;
        }
        case ZA_STRING: {
            const auto& m = value.payload<matrix<std::string>>();
            for (long k = 0; k < m.size(); ++k) lines.push_back(m(k));
            break;
        }
        case ZA_CELL: {
            const auto& cell = value.payload<cell_array>();
            for (long k = 0; k < cell.size(); ++k) {
                const auto& e = cell.data()(k);
                std::optional<std::string> text;
                // A null or payload-free cell element leaves text unset and is refused like an
                // element of a wrong type.
                if (e && e->has_payload()) text = textOf(*e);
                if (!text) msg::arg_error(cellMessage);
                lines.push_back(*text);
            }
            break;
        }
        case ZA_DOUBLE: {
            const auto& m = value.payload<matrix<double>>();
            // The longest "%f" output of a double has 309 digits before the point and 6 after;
            // with sign, point and terminator that is 318 characters, so 512 is enough.
            char buf[512];
            for (long k = 0; k < m.size(); ++k) {
                // 2.5 is first written as "2.500000" and then trimmed to "2.5".
                formatBuffer(buf, sizeof buf, "%f", m(k));
                lines.push_back(trimTrailingZeros(buf));
            }
            break;
        }
        default:
            msg::arg_error(notText);
    }
    return lines;
}

void axisLabelBuiltin(inputs_t& in, outputs_t& out, const char* name) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    NameValueMap pairs;
    std::size_t leading = 0;
    // leading receives the number of arguments before the pairs: with an axes, a text and a Color
    // pair it is 2, and first below is 1, which leaves exactly one text.
    applyNameValuePairs(in, "Text", leading, pairs);
    const bool targeted = isAxesValue(in[0]);
    const std::size_t first = targeted ? 1 : 0;
    if (leading > first + 1) msg::arg_error("输入参数太多。");
    std::vector<std::string> lines;
    // The text is read before resolveAxes runs, so a refused value ends the call before an axes is
    // touched.
    if (leading > first) lines = readLabelLines(*in[first], "元胞数组只能包含非空字符向量、字符串向量或数值。");

    auto* axes = dynamic_cast<Axis*>(resolveAxes(targeted ? in[0].get() : nullptr, false));
    if (!axes) msg::arg_error("句柄错误。");
    std::string property = name;
    // Raising the first two letters turns "xlabel" into the property name "XLabel". The arithmetic
    // needs both to be lower-case ASCII letters.
    property[0] = static_cast<char>(property[0] - 'a' + 'A');
    property[1] = static_cast<char>(property[1] - 'a' + 'A');
    const std::string& type = axes->typeName;
    if (type == "PolarAxes") msg::arg_error("类 PolarAxes 的属性 %s 无法识别", property.c_str());
    if (type == "HeatmapChart") {
        if (std::string(name) == "zlabel") msg::arg_error("不支持将 zlabel 与 heatmap 结合使用。");
        if (in.size() == first) msg::arg_error("将 %s 与 heatmap 结合使用时，指定的选项无效。", name);
        // in.size() counts the pairs too, so a heatmap label takes one text and no pairs; this
        // branch never applies any.
        if (in.size() > first + 1) msg::arg_error("将 %s 与 heatmap 结合使用时，指定的输入参数太多。", name);
        axes->setProperty(property, makeStringVectorValue(lines));
        finishAxesChange(*axes);
        return;
    }
    if (type == "PieChart") msg::arg_error("不支持将 %s 与 piechart 结合使用。", name);
    TextObject& label = labelOf(*axes, name);
    applyPairs(label, pairs);
    // Set after the pairs, so a text argument wins over a String pair.
    label.setProperty("String", makeStringVectorValue(lines));
    finishAxesChange(*axes);
    setHandleOutput(out[0], {&label});
}

namespace {

// The type of the axes a call without a target would use, without making any: "Axes" when the
// current figure has no axes (or there is no figure).
std::string currentAxesType() {
    HandleRegistry& registry = HandleRegistry::instance();
    const Figure* figure = registry.findFigure(registry.root(false).currentChild);
    const GraphicsBase* axes = figure ? registry.find(figure->currentAxes()) : nullptr;
    // The class check keeps the type name of some other kind of object from being taken for an
    // axes type.
    return axes && axes->className == "Axis" ? axes->typeName : std::string("Axes");
}

// Null means ordinary axes; setAxesTitle uses the result both as the name in its messages and as
// the test for a chart.
const char* chartName(const std::string& type) {
    return type == "HeatmapChart" ? "heatmap" : type == "PieChart" ? "piechart" : nullptr;
}

}  // namespace

void setAxesTitle(inputs_t& in, outputs_t& out, const char* name) {
    const bool title = std::string(name) == "title";
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    // title can return two handles, its own label and the subtitle's; subtitle returns one.
    if (out.size() > (title ? 2u : 1u)) msg::core_arg_error("输出参数过多。");
    const bool targeted = isAxesValue(in[0]);
    // Everything is checked and every text read before a figure or axes is made or changed.
    const GraphicsBase* named = targeted ? HandleRegistry::instance().find(handleOfValue(*in[0])) : nullptr;
    const std::string type = named ? named->typeName : currentAxesType();
    const char* chart = chartName(type);
    if (chart && !noOutputWanted(out)) msg::arg_error("将 title 与 %s 结合使用时不支持输出参数。", chart);
    if (chart && !title) msg::arg_error("不支持将 subtitle 与 %s 结合使用。", chart);
    NameValueMap pairs;
    std::size_t leading = 0;
    applyNameValuePairs(in, "Text", leading, pairs);
    const std::size_t first = targeted ? 1 : 0;
    // Counts the target as well: title with an axes allows 2 + 1 = 3 leading arguments (axes,
    // title, subtitle), while a targeted chart title or subtitle allows 1 + 1 = 2.
    const std::size_t most = (title && !chart ? 2 : 1) + first;
    if (leading > most) {
        if (type == "HeatmapChart") msg::arg_error("将 title 与 heatmap 结合使用时，指定的输入参数太多。");
        if (type == "PieChart") msg::arg_error("将 title 与 piechart 结合使用时，指定的输入参数太多。");
        msg::arg_error("输入参数太多。");
    }
    std::vector<std::vector<std::string>> texts;
    for (std::size_t k = first; k < leading; ++k) texts.push_back(readLabelLines(*in[k], notText));

    auto* axes = dynamic_cast<Axis*>(resolveAxes(targeted ? in[0].get() : nullptr, false));
    if (!axes) msg::arg_error("句柄错误。");

    std::vector<const GraphicsBase*> results;
    if (chart) {
        if (!texts.empty()) axes->setProperty("Title", makeStringVectorValue(texts[0]));
    } else {
        TextObject& label = labelOf(*axes, name);
        applyPairs(label, pairs);
        // Without a text argument String is left alone, so a call with pairs only restyles the
        // title and keeps its words.
        if (!texts.empty()) label.setProperty("String", makeStringVectorValue(texts[0]));
        results.push_back(&label);
        if (title) {
            TextObject& sub = labelOf(*axes, "subtitle");
            // The subtitle takes over the pairs only when its text is given too; otherwise they
            // style the title alone.
            if (texts.size() > 1) {
                applyPairs(sub, pairs);
                sub.setProperty("String", makeStringVectorValue(texts[1]));
                axes->relayout();
            }
            results.push_back(&sub);
        }
    }
    finishAxesChange(*axes);
    // For charts results is empty, so no output is written. The second bound also keeps k inside
    // results for any accepted number of outputs.
    for (std::size_t k = 0; k < out.size() && k < results.size(); ++k) {
        if (noOutputWanted(out) && k == 0) break;
        setHandleOutput(out[k], {results[k]});
    }
}

void xlabel(inputs_t& in, outputs_t& out) { axisLabelBuiltin(in, out, "xlabel"); }
void ylabel(inputs_t& in, outputs_t& out) { axisLabelBuiltin(in, out, "ylabel"); }
void zlabel(inputs_t& in, outputs_t& out) { axisLabelBuiltin(in, out, "zlabel"); }
void title(inputs_t& in, outputs_t& out) { setAxesTitle(in, out, "title"); }
void subtitle(inputs_t& in, outputs_t& out) { setAxesTitle(in, out, "subtitle"); }

void drawAxisLabelOn(OpenglRender* render, GraphicsBase* object) {
    auto* text = dynamic_cast<TextObject*>(object);
    if (!text) return;
    if (auto* axes = dynamic_cast<Axes*>(HandleRegistry::instance().find(text->parent))) {
        // Returning here also leaves the z label's stored Position as it was.
        if (text->role == "zlabel" && axes->topView) return;
        const std::vector<double> anchor = axes->labelPosition(text->role);
        // A shorter anchor means there is no position to store, and the label is drawn with the
        // Position it already has.
        if (anchor.size() >= 3) {
            std::vector<Point3> p{{anchor[0], anchor[1], anchor[2]}};
            // The anchor is in pixels while Position is kept in the label's own Units. An empty
            // conversion result leaves the pixel values in p.
            const std::vector<Point3> converted =
                convertAxesPoints(p, "pixels", text->getStringProperty("Units"), axes->handle);
            if (!converted.empty()) p = converted;
            // The qualified call bypasses any setProperty override of TextObject, so the computed
            // position is stored as a plain property rather than handled as a user's setting.
            text->GraphicsBase::setProperty("Position", rowValue({p[0].x, p[0].y, p[0].z}));
        }
    }
    if (render) drawTextObjectOn(*render, *text, -1);
}

// With no render target the pointer is null, and the call still updates Position.
void drawAxisLabel(GraphicsBase* object) { drawAxisLabelOn(renderTargetOf(object), object); }

namespace {
const TypeHandlerRow labelHandlers[] = {
    {"xlabel", &drawAxisLabel, nullptr},
    {"ylabel", &drawAxisLabel, nullptr},
    {"zlabel", &drawAxisLabel, nullptr},
    {"title", &drawAxisLabel, nullptr},
    {"subtitle", &drawAxisLabel, nullptr},
};
// The comma expression runs the registration for its side effect while the variable is
// initialized, before any draw request can look up these types; the 0 is just a value to store.
const int labelHandlersEntered = (registerTypeHandlers(labelHandlers), 0);
}  // namespace

}  // namespace zelv::graph
