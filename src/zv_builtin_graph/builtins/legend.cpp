// legend: the legend of an axes made, found, labelled, shown, hidden or deleted; its draw handler.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/legend_builtin.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/legend_object.hpp"
#include "objects/pie_chart.hpp"
#include "objects/property_map.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plot2d/plot_series.hpp"
#include "queue/callback_queue.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "render/text_drawing.hpp"

namespace zelv::graph {

namespace {

// Parses the arguments of legend, applies them to the legend object of an axes, and draws that
// object. parseLegendArguments sorts them into a target axes, a subset of series, an option word,
// labels and pairs; legend then finds or makes the legend, gathers its entries, marks which are
// shown, applies the settings in a fixed order and ends in finish. Pie charts branch off to
// pieChartLegend, which only switches a visibility property. The entries and their shown flags
// live in the legend's ObjVisibleInfo, which replayLegend later reads to draw. drawLegendOn must
// lay out and prepare the legend before that replay.
const char* const badPairs = "属性-值对的输入数不对";

// The rows of a character matrix, all columns of each.
std::vector<std::string> charRows(const za_obj& value) {
    std::vector<std::string> out;
    if (!value.has_payload()) return out;
    const auto& m = value.payload<matrix<char>>();
    const long rows = m.rows(), columns = rows > 0 ? m.size() / rows : 0;
    for (long r = 0; r < rows; ++r) {
        std::string t;
        // Elements are stored column by column, so the step along a row is the row count.
        for (long c = 0; c < columns; ++c) t += m(r + c * rows);
        out.push_back(t);
    }
    return out;
}

// Each row becomes a label of its own, and the rows are also joined as one text: "ab" and "cd"
// give two labels and "ab\ncd". The caller decides later which form to use, once the number of
// shown entries is known.
void appendRows(const za_obj& value, LegendArguments& parsed) {
    const std::vector<std::string> rows = charRows(value);
    for (const std::string& r : rows) {
        parsed.labels.push_back(r);
        parsed.multiLineText += r + "\n";
    }
    // Removes the newline after the last row. The test matters because pop_back on an empty string
    // is undefined.
    if (!rows.empty()) parsed.multiLineText.pop_back();
}

bool isEmptyNumeric(const za_obj& value) {
    const za_type t = value.type();
    // The range test depends on the numeric types standing together in za_type, from ZA_INT8 to
    // ZA_COMPLEX_SINGLE.
    return (t == ZA_LOGICAL || (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE)) && numelOf(value) == 0;
}

LegendObject* legendOf(const Axis& axes) {
    const value_ptr v = axes.getPropertyValue("Legend");
    // The shape is checked before the value is read as a handle; a missing or unsuitable value
    // becomes -1, which means no legend.
    const std::int32_t h = v && hasHandleShape(*v) ? handleOfValue(*v) : -1;
    if (h == -1) return nullptr;
    auto* legend = dynamic_cast<LegendObject*>(HandleRegistry::instance().find(h));
    // A handle given to another axes' legend since names none of this axes.
    return legend && legend->axesHandle == axes.handle ? legend : nullptr;
}

void deleteLegend(LegendObject* legend, Axis& axes) {
    // The handle is copied first because the object must not be used after destroyObject. The
    // axes' plot children and the parent's children drop it before that, so neither list keeps a
    // handle to a destroyed object.
    const std::int32_t h = legend->handle;
    axes.removePlotChild(h);
    if (GraphicsBase* parent = HandleRegistry::instance().find(legend->parent)) parent->removeChild(h);
    destroyObject(h);
}

// A null legend means it was just deleted: layout is skipped and the output is an empty handle
// list. out must hold at least one element, which legend checks at its start.
void finish(Axis& axes, LegendObject* legend, outputs_t& out) {
    if (legend) {
        double w = 0, h = 0;
        legend->layout(w, h);
    }
    axes.refresh();
    CallBack::instance().post(axes.parent, -1, -1);
    std::vector<const GraphicsBase*> list;
    if (legend) list.push_back(legend);
    setHandleOutput(out[0], list);
}

// A pie chart keeps only the visibility of its legend: legend(pc), legend(pc, opt), legend(opt).
void pieChartLegend(PieChartObject& chart, const inputs_t& in, outputs_t& out) {
    if (!noOutputWanted(out)) msg::arg_error("将 legend 与 piechart 结合使用时不支持输出参数。");
    const char* const invalid = "将 legend 与 piechart 结合使用时，指定的选项无效。";
    value_ptr option;
    if (in.size() == 1) {
        // A single argument is either the chart or an option. A handle leaves option null, and the
        // legend is then switched on.
        if (!isHandleValue(in[0])) option = in[0];
    } else if (in.size() == 2) {
        if (!isHandleValue(in[0])) msg::arg_error(invalid);
        option = in[1];
    } else if (in.size() > 2) {
        msg::arg_error(invalid);
    }
    std::string visible = "on";
    if (option) {
        if (!isTextScalar(*option)) msg::arg_error("将 legend 与 piechart 结合使用时，指定的输入参数太多。");
        // Lower-casing makes the option words case-insensitive, so "Hide" and "hide" both switch
        // the legend off.
        const std::string word = lowerAscii(textOf(*option).value_or(""));
        if (word == "on" || word == "off")
            visible = word;
        else if (word == "show")
            visible = "on";
        else if (word == "hide")
            visible = "off";
        else if (word == "toggle")
            visible = equalsIgnoringCase(chart.getStringProperty("LegendVisible"), "on") ? "off" : "on";
        else
            msg::arg_error(invalid);
    }
    chart.setProperty("LegendVisible", textValue(visible));
    chart.refresh();
    CallBack::instance().post(chart.parent, -1, -1);
}

}  // namespace

void collectLegendSubset(const value_ptr& value, std::vector<DrawObject*>& subset, std::int32_t& axesHandle) {
    HandleRegistry& registry = HandleRegistry::instance();
    const bool cell = value->type() == ZA_CELL;
    std::vector<value_ptr> items = cell ? cellElements(value) : std::vector<value_ptr>{value};
    for (const value_ptr& item : items) {
        // A null cell element and an unknown handle both give a null object, which the check below
        // refuses like an object that can't have a legend entry.
        GraphicsBase* o = item ? registry.find(handleOfValue(*item)) : nullptr;
        auto* series = dynamic_cast<DrawObject*>(o);
        if (!series || series->className != "Object" || !series->hasProperty("DisplayName"))
            msg::arg_error("无法在图例中包含一个或多个指定的对象。");
        std::int32_t found = -1;
        // Climbs from the series to its axes. Parents of class "Object" are passed through, so a
        // series nested in another object still finds its axes; any other class ends the climb
        // with found at -1.
        for (GraphicsBase* p = registry.find(series->parent); p; p = registry.find(p->parent)) {
            if (p->className == "Axis") {
                found = p->handle;
                break;
            }
            if (p->className != "Object") break;
        }
        if (cell) {
            // The first element sets axesHandle and the others must agree with it: elements in
            // axes 5, 5 and 7 throw at the third. An element outside any axes throws at once.
            if (found == -1 || (axesHandle != -1 && found != axesHandle))
                msg::arg_error("当前仅支持将同一坐标区下的对象添加到同一个图例中显示。");
            axesHandle = found;
        } else {
            axesHandle = found;
        }
        subset.push_back(series);
    }
}

LegendArguments parseLegendArguments(const inputs_t& in) {
    LegendArguments parsed;
    std::size_t count = 0;
    NameValueMap pairs;
    // count receives the number of arguments before the pairs. The rest of the function looks only
    // at those, and the pairs are passed on untouched unless an option word discards them.
    applyNameValuePairs(in, "Legend", count, pairs);
    if (count == 0) {
        parsed.pairs = std::move(pairs);
        return parsed;
    }
    std::int32_t axesHandle = -1;
    std::size_t start = 0;
    // Once a subset of series is given, texts are labels only: "off" after a series handle names
    // that series and deletes nothing.
    bool wordsAllowed = true;
    const value_ptr& first = in[0];
    if (isAxesValue(first)) {
        parsed.axes = dynamic_cast<Axis*>(resolveAxes(first.get(), true));
        if (parsed.axes) axesHandle = parsed.axes->handle;
        start = 1;
    } else if (isHandleValue(first)) {
        collectLegendSubset(first, parsed.subset, axesHandle);
        start = 1;
        wordsAllowed = false;
    } else if (first->type() == ZA_CELL) {
        const std::vector<value_ptr> items = cellElements(first);
        std::size_t handles = 0;
        for (const value_ptr& e : items)
            if (e && isHandleStruct(*e)) ++handles;
        // A cell must hold handles only or none at all. One without handles stays at position 0
        // and is read as labels by the loop below.
        if (handles != 0 && handles != items.size()) msg::arg_error("参数无效。");
        if (handles != 0) {
            collectLegendSubset(first, parsed.subset, axesHandle);
            start = 1;
            wordsAllowed = false;
        }
    }
    // With a subset but no axes argument, the target is the axes found above the series.
    if (!parsed.axes && axesHandle != -1)
        parsed.axes = dynamic_cast<Axis*>(HandleRegistry::instance().find(axesHandle));

    bool fromCell = false;
    bool stop = false;
    for (std::size_t k = start; k < count && !stop; ++k) {
        const za_obj& v = *in[k];
        if (isTextScalar(v)) {
            const std::string t = textOf(v).value_or(std::string());
            // Option words count only as the first argument after the target; in a later position
            // "show" is an ordinary label.
            if (k == start && wordsAllowed) {
                const std::string word = lowerAscii(t);
                parsed.keywordGiven = true;
                if (word == "off") {
                    parsed.off = true;
                    stop = true;
                } else if (word == "boxon" || word == "boxoff") {
                    // Cutting the first three letters leaves the property value: "boxoff" gives
                    // "off" and "boxon" gives "on".
                    parsed.box = word.substr(3);
                    stop = true;
                } else if (word == "hide" || word == "show" || word == "toggle") {
                    parsed.visibility = word;
                    // Unlike "off" and the box words, a visibility word doesn't end the parsing,
                    // so labels and pairs may follow it.
                    continue;
                } else {
                    parsed.keywordGiven = false;
                }
                if (stop) {
                    // After "off", "boxon" or "boxoff" the remaining arguments are ignored,
                    // including pairs that were already split off.
                    pairs = {};
                    break;
                }
            }
            // Once a cell has supplied the labels, a loose text can only be half of a pair, hence
            // the pair message.
            if (fromCell) msg::arg_error(badPairs);
            parsed.labels.push_back(t);
        } else if (v.type() == ZA_CELL) {
            const std::vector<value_ptr> items = cellElements(in[k]);
            if (items.empty()) continue;
            std::vector<std::string> texts;
            for (const value_ptr& e : items) {
                if (e && isTextScalar(*e)) {
                    texts.push_back(textOf(*e).value_or(std::string()));
                } else if (e && e->type() == ZA_CHAR) {
                    // The temporary lets appendRows split the matrix without touching the labels
                    // collected so far; its rows and joined text are then merged by hand.
                    LegendArguments rows;
                    appendRows(*e, rows);
                    texts.insert(texts.end(), rows.labels.begin(), rows.labels.end());
                    parsed.multiLineText += rows.multiLineText;
                } else {
                    msg::arg_error("元胞输入的所有元素都必须为字符串标量或字符数组。");
                }
            }
            // The cell's texts replace the labels collected before it rather than extending them.
            parsed.labels = texts;
            fromCell = true;
        } else if (v.type() == ZA_STRING) {
            const auto& m = v.payload<matrix<std::string>>();
            for (long e = 0; e < m.size(); ++e) parsed.labels.push_back(m(e));
        } else if (v.type() == ZA_CHAR) {
            appendRows(v, parsed);
        } else if (k == start && isEmptyNumeric(v)) {
            // An empty numeric array in first position is a placeholder and gives no label; in any
            // later position it is an error.
            continue;
        } else {
            msg::arg_error(badPairs);
        }
    }
    parsed.pairs = std::move(pairs);
    return parsed;
}

void legend(inputs_t& in, outputs_t& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");

    if (in.empty()) {
        auto* axes = dynamic_cast<Axis*>(resolveAxes(nullptr, true));
        if (!axes) msg::arg_error("参数无效。");
        if (axes->typeName == "HeatmapChart") msg::arg_error("不支持将 legend 与 heatmap 结合使用。");
        if (auto* chart = dynamic_cast<PieChartObject*>(axes)) return pieChartLegend(*chart, in, out);
        LegendObject* legend = legendOf(*axes);
        if (legend) {
            // The entries are gathered again for an existing legend too, so a call without
            // arguments brings it up to date as well as showing it.
            legend->collectEntries();
            legend->GraphicsBase::setProperty("Visible", textValue("on"));
        } else {
            legend = new LegendObject(axes->parent, axes->handle);
            legend->collectEntries();
        }
        finish(*axes, legend, out);
        return;
    }

    LegendArguments parsed = parseLegendArguments(in);
    Axis* axes = parsed.axes ? parsed.axes : dynamic_cast<Axis*>(resolveAxes(nullptr, false));
    if (!axes) msg::arg_error("参数无效。");
    if (axes->typeName == "HeatmapChart") msg::arg_error("不支持将 legend 与 heatmap 结合使用。");
    // The raw arguments go on, not the parsed ones, but parseLegendArguments has already run, so
    // its errors come before those of the pie chart.
    if (auto* chart = dynamic_cast<PieChartObject*>(axes)) return pieChartLegend(*chart, in, out);
    // A value the legend would refuse is refused before anything is made or changed.
    for (const std::string& name : parsed.pairs.order)
        if (equalsIgnoringCase(name, "NumColumns")) LegendObject::checkNumColumns(parsed.pairs.entries.at(name));

    LegendObject* legend = legendOf(*axes);
    // Must be read before Visible is forced to "on" below, since toggle needs the earlier state. A
    // legend not yet made counts as visible, so toggle on an axes without one makes it hidden.
    const bool wasVisible = !legend || legend->getStringProperty("Visible") == "on";
    if (!legend)
        legend = new LegendObject(axes->parent, axes->handle);
    else
        legend->GraphicsBase::setProperty("Visible", textValue("on"));
    // Any call without an option word starts from fresh private data, so an earlier choice of
    // shown entries isn't carried over. It has to happen before collectEntries.
    if (!parsed.keywordGiven) legend->privateData.reset();
    legend->collectEntries();

    // This copy may be cut to the number of entries. parsed.labels stays whole, because later
    // tests use it to see whether labels were given at all.
    std::vector<std::string> labels = parsed.labels;
    if (ObjVisibleInfo* info = legend->info()) {
        const bool multi = !parsed.multiLineText.empty();
        if (parsed.subset.empty() && parsed.keywordGiven && labels.empty()) {
            // An option word alone keeps the entries shown as they were.
        } else if (parsed.subset.empty()) {
            // With 3 labels for 2 shown entries, the third label is dropped with a message; with 1
            // label for 3 entries, n becomes 1 and only the first entry stays shown.
            std::size_t n = static_cast<std::size_t>(info->shownCount);
            if (!labels.empty()) {
                if (labels.size() > n) {
                    // The rows of one character matrix for a single entry aren't surplus labels
                    // but lines of one label, so there is no message and no cut; the joined text
                    // replaces them further down.
                    if (!(multi && n == 1)) write_to_cout(msg::tr("忽略额外的图例条目。\n"));
                    if (!(multi && n == 1)) labels.resize(n);
                }
                n = std::min(n, labels.size());
            }
            for (std::size_t k = 0; k < info->entries.size(); ++k) info->entries[k].shown = k < n;
        } else {
            std::vector<DrawObject*> subset = parsed.subset;
            if (!labels.empty() && labels.size() != subset.size()) {
                // The shorter list decides: 2 labels for 3 series keep the first 2 series, and the
                // third is hidden with the rest.
                const std::size_t m = std::min(labels.size(), subset.size());
                labels.resize(m);
                subset.resize(m);
                if (!(multi && m == 1)) write_to_cout(msg::tr("忽略额外的图例条目。\n"));
            }
            std::unordered_set<std::int32_t> named;
            for (const DrawObject* o : subset) named.insert(o->handle);
            // Entries outside the subset are hidden, not removed, so the list still covers them.
            for (LegendEntry& e : info->entries) e.shown = named.count(e.handle) != 0;
        }
        // Counted again from the flags, because the single-label test below and replayLegend both
        // rely on shownCount agreeing with them.
        info->shownCount = std::count_if(info->entries.begin(), info->entries.end(), [](const LegendEntry& e) { return e.shown; });
        info->axesHandle = axes->handle;
    }

    // Settings: a deletion ends them; then the box, the visibility, the labels and the pairs.
    if (parsed.off) {
        // A legend exists here even if the axes had none before, since one was made above, so
        // deleteLegend needs no null case. finish gets a null pointer because the object is gone.
        deleteLegend(legend, *axes);
        finish(*axes, nullptr, out);
        return;
    }
    if (!parsed.box.empty()) legend->GraphicsBase::setProperty("Box", textValue(parsed.box));
    if (!parsed.visibility.empty()) {
        // "hide" matches neither test and gives false. toggle gives the opposite of the state
        // saved before the legend was switched on.
        const bool visible = parsed.visibility == "show" || (parsed.visibility == "toggle" && !wasVisible);
        legend->GraphicsBase::setProperty("Visible", textValue(visible ? "on" : "off"));
    }
    if (!parsed.labels.empty()) {
        const ObjVisibleInfo* info = legend->info();
        // When one entry is shown and rows of a character matrix were given, the joined text
        // becomes its only label. singleLabel tells replayLegend to split that text at the
        // newlines again.
        const bool single = info && info->shownCount == 1 && !parsed.multiLineText.empty();
        if (single) labels = {parsed.multiLineText};
        legend->setProperty("String", makeStringVectorValue(labels));
        legend->singleLabel = single;
    }
    for (const std::string& name : parsed.pairs.order) {
        // Labels given as arguments take precedence over a String pair, which would otherwise
        // overwrite them here.
        if (!parsed.labels.empty() && equalsIgnoringCase(name, "String")) continue;
        legend->setProperty(name, parsed.pairs.entries.at(name));
    }
    // Enters the legend in the list that deleteLegend takes it out of, and does so before finish
    // refreshes the axes.
    axes->addPlotChild(legend->handle);
    finish(*axes, legend, out);
}

void drawLegendOn(OpenglRender& render, GraphicsBase* object) {
    auto* legend = dynamic_cast<LegendObject*>(object);
    if (!legend || legend->getStringProperty("Visible") != "on") return;
    // layout needs two variables to write to, but only its effect on the legend is wanted here.
    double w = 0, h = 0;
    legend->layout(w, h);
    legend->prepareDrawing();
    replayLegend(render, *legend);
}

void replayLegend(OpenglRender& render, LegendObject& object) {
    LegendObject* legend = &object;
    ObjVisibleInfo* info = legend->info();
    if (!info) return;
    // Twelve numbers are four corners of x, y and z each; with any other size the box is left out.
    if (legend->getStringProperty("Box") == "on" && info->boxCorners.size() == 12) {
        std::vector<Point3> corners;
        for (std::size_t k = 0; k < 12; k += 3)
            corners.push_back({info->boxCorners[k], info->boxCorners[k + 1], info->boxCorners[k + 2]});
        const LineDrawStyle box = lineDrawStyleOf(legend->lineStyleRecord());
        drawFaces(render, corners, box, true, false, false, false);
        drawFaces(render, corners, box, false, false, false, false);
    }
    if (info->shownCount == 0) return;
    const GraphFont font = legend->textFont();
    // Counts shown entries only, since labelImages is indexed by shown position: if the second of
    // three entries is hidden, the third uses image 1.
    int k = 0;
    for (const LegendEntry& e : info->entries) {
        if (!e.shown) continue;
        // The three lists run in parallel, one element per icon part; taking the shortest keeps
        // every index valid if their lengths differ.
        const std::size_t parts = std::min({e.icon.parts.size(), e.icon.styles.size(), e.partPoints.size()});
        for (std::size_t p = 0; p < parts; ++p) {
            const std::string kind = lowerAscii(e.icon.parts[p]);
            const DrawRecord& record = e.icon.styles[p];
            const std::vector<Point3>& points = e.partPoints[p];
            const int key = static_cast<int>(p);
            if (kind == "line") {
                const LineDrawStyle style = lineDrawStyleOf(record);
                // Points are taken in pairs, one segment per pair: four points draw two separate
                // segments, and an odd last point is left out.
                for (std::size_t q = 0; q + 1 < points.size(); q += 2)
                    render.drawLines({points[q], points[q + 1]}, style, false, false, false);
                // Markers on a line are stored under the index of their part, so a line without
                // markers has no entry and draws none.
                if (const auto it = e.markerPoints.find(key); it != e.markerPoints.end())
                    render.drawMarkers({it->second}, markerDrawStyleOf(record), false, false);
            } else if (kind == "marker") {
                render.drawMarkers(points, markerDrawStyleOf(record), false, false);
            } else if (kind == "rectangle") {
                const LineDrawStyle style = lineDrawStyleOf(record);
                drawFaces(render, points, style, true, false, false, false);
                drawFaces(render, points, style, false, false, false, false);
            } else if (kind == "ellipse") {
                const auto rx = e.radiusX.find(key), ry = e.radiusY.find(key);
                // An ellipse needs both radii; with either one missing the part is skipped.
                if (rx != e.radiusX.end() && ry != e.radiusY.end())
                    drawEllipses(render, points, markerDrawStyleOf(record), {rx->second}, {ry->second});
            }
        }
        // Falls back to drawing the text when images are off or there is none for this position.
        if (legend->useImages && static_cast<std::size_t>(k) < legend->labelImages.size()) {
            drawTextLabel(render, legend->labelImages[static_cast<std::size_t>(k)], e.labelRecord);
        } else {
            // Only the first shown label is ever split, which suffices because singleLabel is set
            // only when exactly one entry is shown. A newline in any other label is passed on
            // inside one string.
            const std::vector<std::string> lines =
                k == 0 && legend->singleLabel ? splitByPattern(e.label, "\n") : std::vector<std::string>{e.label};
            drawTextList(render, lines, font, e.labelRecord);
        }
        ++k;
    }
}

void drawLegend(GraphicsBase* object) {
    // Without a render target nothing happens, not even a layout, unlike the label handlers, which
    // still update the position.
    if (OpenglRender* render = renderTargetOf(object)) drawLegendOn(*render, object);
}

namespace {
const TypeHandlerRow legendHandlers[] = {{"Legend", &drawLegend, nullptr}};
// Initializing this variable registers the handler as a side effect, so it needs no call from
// elsewhere; the stored 0 has no meaning.
const int legendHandlersEntered = (registerTypeHandlers(legendHandlers), 0);
}  // namespace

}  // namespace zelv::graph
