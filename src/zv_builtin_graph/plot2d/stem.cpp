// stem and stem3: stem objects of one call form a group that shares BaseValue and ShowBaseLine,
// with data ranges that reach the base value; stems drawn from the base to each point.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/series_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"
#include "render/render_math.hpp"

namespace zelv::graph {

namespace {

// Objects of the latest stem call. The list is cleared on entry to stemBody and filled through
// addStem; the grouping, range and finishing steps then read it. createdStems does the same for
// stem3, so neither builtin disturbs the other's list.
CreatedObjects stemCallObjects;
CreatedObjects createdStems;

// Serves both as the role of a stem3 object and as its key in the handler table. The drawing code
// and valueAxisOf tell the two kinds apart by comparing with it.
constexpr char stem3Role[] = "Stem3";

// The objects of one call, by handle: a member deleted since is skipped.
struct StemGroup : DrawPrivateData {
    std::vector<std::int32_t> members;
};

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

// The axis the base value lies on: y for stem, z for stem3.
int valueAxisOf(const GraphicsBase& o) { return o.role == stem3Role ? 2 : 1; }

// Looks the stored handles up again on each call and keeps creation order, so the front entry is
// the first member that still exists. The result is empty when the object carries no StemGroup.
std::vector<StemObject*> groupOf(GraphicsBase& object) {
    std::vector<StemObject*> out;
    auto* draw = dynamic_cast<DrawObject*>(&object);
    const auto* group = draw ? dynamic_cast<const StemGroup*>(draw->privateData.get()) : nullptr;
    if (!group) return out;
    for (std::int32_t h : group->members)
        if (auto* s = dynamic_cast<StemObject*>(HandleRegistry::instance().find(h))) out.push_back(s);
    return out;
}

// Gives each object its own StemGroup with the full list of handles, its own included, so a stem
// created alone forms a group of one. All objects must exist before this runs, since the handles
// are collected first.
void setGroups(const CreatedObjects& created) {
    std::vector<std::int32_t> handles;
    for (const GraphicsBase* o : created) handles.push_back(o->handle);
    for (const GraphicsBase* o : created) {
        auto group = std::make_unique<StemGroup>();
        group->members = handles;
        // The list stores base-class pointers, and the unchecked cast relies on it holding nothing
        // but stem objects. Ownership of the group moves to the object.
        const_cast<DrawObject*>(static_cast<const DrawObject*>(o))->privateData = std::move(group);
    }
}

// NaN and infinite values are passed over. If nothing finite is left, the result is whatever
// emptyRange() supplies.
std::pair<double, double> finiteRange(const std::vector<double>& values) {
    std::pair<double, double> r = emptyRange();
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        r.first = std::min(r.first, v);
        r.second = std::max(r.second, v);
    }
    return r;
}

// Stores each object's data ranges, the value axis extended to the base value.
void updateStemRanges(const std::vector<StemObject*>& objects) {
    static const char* const names[3] = {"XData", "YData", "ZData"};
    for (StemObject* s : objects) {
        s->rangeFromData = false;
        for (int k = 0; k < 3; ++k) s->ranges[k] = finiteRange(s->getDoubleVectorProperty(names[k]));
        const double b = s->getDoubleProperty("BaseValue");
        std::pair<double, double>& r = s->ranges[valueAxisOf(*s)];
        // Data from 2 to 5 with base 0 gives 0 to 5, and with base 7 gives 2 to 7. Comparing with
        // both ends leaves an inverted range alone when the base lies between its ends.
        if (b < r.first && b < r.second)
            r.first = b;
        else if (b > r.first && b > r.second)
            r.second = b;
    }
}

// Property names may arrive in any letter case, so a plain lookup by key could miss them and the
// map is scanned instead. The returned pointer is valid as long as the map is; null means the name
// was not set.
const value_ptr* findIgnoringCase(const std::unordered_map<std::string, value_ptr>& map, const char* name) {
    for (const auto& [key, value] : map)
        if (equalsIgnoringCase(key, name)) return &value;
    return nullptr;
}

// After a set: BaseValue and ShowBaseLine go to every member of the group, and the group's
// ranges follow the data and the base.
void onStemPropertiesSet(const std::vector<GraphicsBase*>& objects,
                         const std::unordered_map<std::string, value_ptr>& changed) {
    const value_ptr* base = findIgnoringCase(changed, "BaseValue");
    const value_ptr* showBase = findIgnoringCase(changed, "ShowBaseLine");
    // Changes to other properties, such as a colour, affect neither the shared settings nor the
    // ranges, so the handler stops here.
    if (!base && !showBase && !findIgnoringCase(changed, "XData") && !findIgnoringCase(changed, "YData") &&
        !findIgnoringCase(changed, "ZData"))
        return;
    if (objects.empty() || !objects.front()) return;
    std::vector<StemObject*> group = groupOf(*objects.front());
    // An object without group data is treated as a group of its own, so its ranges still follow
    // the change.
    if (group.empty())
        if (auto* s = dynamic_cast<StemObject*>(objects.front())) group.push_back(s);
    if (base)
        for (StemObject* s : group) s->setProperty("BaseValue", *base);
    if (showBase)
        for (StemObject* s : group) s->setProperty("ShowBaseLine", *showBase);
    // Has to follow the loops above, because it reads BaseValue from each member.
    updateStemRanges(group);
}

// A 1-by-count row of src[start], src[start + 1], ...
value_ptr rowOf(const std::vector<double>& src, long start, long count) {
    auto* m = new matrix<double>(1, count);
    std::copy_n(src.begin() + start, count, m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

value_ptr countingRow(long n) {
    auto* m = new matrix<double>(1, n);
    for (long k = 0; k < n; ++k) m->data()[k] = static_cast<double>(k + 1);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// Supplies the coordinate that stays fixed when stem3 gets a single row or column.
value_ptr constantRow(long n, double v) {
    auto* m = new matrix<double>(1, n);
    std::fill_n(m->data(), n, v);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// The value as doubles in its own 2-D shape.
value_ptr doubleValue(const value_ptr& v) {
    // A value that already holds doubles is returned as it is, sharing the same object instead of
    // copying it.
    if (v->type() == ZA_DOUBLE) return v;
    const std::vector<double> e = realElements(*v);
    auto* m = new matrix<double>(rowsOf(*v), colsOf(*v));
    std::copy(e.begin(), e.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// What the stem builtins apply to each object after its coordinates.
struct StemSettings {
    bool filled = false;
    NameValueMap lineSpec;
    NameValueMap pairs;
};

// Settings are applied from weakest to strongest: data, "filled", line specification, name-value
// pairs. A later step overrides an earlier one, so the order matters.
StemObject* addStem(Axis& axes, const char* role, DataEntries data, const StemSettings& settings,
                    CreatedObjects& created) {
    auto* stem = new StemObject(axes.handle, "Stem", role);
    created.push_back(stem);
    axes.nextPlotPending = false;
    for (auto& [name, value] : data) stem->setProperty(name, std::move(value));
    // "filled" gives way to an explicit MarkerFaceColor pair and is not set at all in that case.
    if (settings.filled && !settings.pairs.contains("MarkerFaceColor"))
        stem->setProperty("MarkerFaceColor", textValue("auto"));
    for (const std::string& name : settings.lineSpec.order) stem->setProperty(name, settings.lineSpec.entries.at(name));
    stem->applyProperties(settings.pairs);
    // With an explicit series index the axes' counter goes one step back, for example from 3 to 2.
    if (settings.pairs.contains("SeriesIndex"))
        axes.GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
    return stem;
}

// A scalar counts as a vector; an empty value and anything with more than two dimensions do not.
bool isVector2D(const za_obj& v) {
    const long r = rowsOf(v), c = colsOf(v);
    return ndimsOf(v) == 2 && ((r == 1 && c >= 1) || (c == 1 && r >= 1));
}

// Only an X and Y pair needs checking. A vector X of 4 elements accepts a vector Y of 4 elements
// in either orientation or a 4-by-m matrix. A matrix X needs a Y with the same rows and columns,
// so a matrix X with a vector Y is refused.
void checkStemSizes(const std::vector<value_ptr>& data) {
    if (data.size() != 2) return;
    const za_obj &x = *data[0], &y = *data[1];
    if (isVector2D(x) && isVector2D(y)) {
        if (numelOf(x) != numelOf(y)) msg::arg_error("X 和 Y 的长度必须相同。");
    } else if (isVector2D(x)) {
        if (numelOf(x) != rowsOf(y)) msg::arg_error("X 的长度必须与 Y 的行数匹配。");
    } else if (rowsOf(x) != rowsOf(y) || colsOf(x) != colsOf(y)) {
        msg::arg_error("X 的大小必须与 Y 的大小匹配。");
    }
}

// Creates one stem object per column of Y, or a single one for a row. It indexes on the strength
// of checkStemSizes, which must have run before.
void createStems(Axis& axes, const std::vector<value_ptr>& data, const StemSettings& s) {
    const auto add = [&](value_ptr x, value_ptr y) {
        addStem(axes, "Stem", {{"XData", std::move(x)}, {"YData", std::move(y)}}, s, stemCallObjects);
    };
    // Happens when the axes are the only argument: the call then creates no stems.
    if (data.empty()) return;
    if (data.size() == 1) {
        const za_obj& y = *data[0];
        const long r = rowsOf(y), c = colsOf(y), n = numelOf(y);
        if (n == 0) return;
        const std::vector<double> ys = realElements(y);
        // A column vector needs no case of its own, since the column loop below runs once for it.
        if (r == 1) {
            add(countingRow(n), rowOf(ys, 0, n));
            return;
        }
        const value_ptr x = countingRow(r);
        // Elements lie column by column, so column j starts at j * r: in a 4-by-3 Y the third
        // column starts at offset 8. The columns share one X value.
        for (long j = 0; j < c; ++j) add(x, rowOf(ys, j * r, r));
        return;
    }
    const za_obj &x = *data[0], &y = *data[1];
    const std::vector<double> xs = realElements(x), ys = realElements(y);
    const long rows = rowsOf(y), cols = colsOf(y);
    // Orientation does not matter here: a row X and a column Y are both stored as rows.
    if (isVector2D(x) && isVector2D(y)) {
        add(rowOf(xs, 0, numelOf(x)), rowOf(ys, 0, numelOf(y)));
    } else if (isVector2D(x)) {
        if (numelOf(y) == 0) return;
        const value_ptr xr = rowOf(xs, 0, numelOf(x));
        for (long j = 0; j < cols; ++j) add(xr, rowOf(ys, j * rows, rows));
    } else {
        if (numelOf(x) == 0) return;
        // X and Y have equal dimensions in this branch, so the rows of Y also step through xs.
        for (long j = 0; j < cols; ++j) add(rowOf(xs, j * rows, rows), rowOf(ys, j * rows, rows));
    }
}

// Numeric arguments come first, at most two of them, then any number of texts. The trailing
// name-value pairs go into s.pairs, and the loop stops at count, where the other arguments end.
void parseStemArguments(const inputs_t& in, std::size_t first, std::vector<value_ptr>& data, StemSettings& s) {
    std::size_t count = 0;
    applyNameValuePairs(in, "Stem", count, s.pairs);
    for (std::size_t i = first; i < count; ++i) {
        const value_ptr& v = in[i];
        // A numeric second argument makes the first one X and this one Y. A numeric value in a
        // later place falls through to the text test and is refused.
        if (i == first || (i == first + 1 && isNumericValue(v))) {
            if (!isNumericValue(v)) msg::arg_error("除了位于尾部的键值对参数，其余输入必须为数值类型的矩阵。");
            if (ndimsOf(*v) > 2) msg::arg_error("X 和 Y 不支持维度超过 2 的数据。");
            data.push_back(v);
            continue;
        }
        if (!isText(v)) msg::arg_error("参数类型错误，必须为数值矩阵或字符串。");
        const std::string text = *textOf(*v);
        // Any text other than "filled" is read as a line specification.
        if (equalsIgnoringCase(text, "filled"))
            s.filled = true;
        else
            parseLineSpec(text, s.lineSpec, true);
    }
}

// Turns the 0-based index into the position the user counts: index 2 is reported as argument 3. A
// leading axes argument is included in the count.
[[noreturn]] void badArgument(std::size_t i) { msg::arg_error("第 %s 个参数错误。", std::to_string(i + 1).c_str()); }

// Accepts Z alone or X, Y and Z, followed by texts. Two numeric arguments pass through the loop
// and are refused at the end, so afterwards data holds either one or three values.
void parseStem3Arguments(const inputs_t& in, std::size_t first, std::vector<value_ptr>& data, StemSettings& s) {
    const char* countText = "数值输入参数的数目无效。指定 Z 或 X、Y 和 Z 输入参数。";
    std::size_t count = 0;
    applyNameValuePairs(in, "Stem", count, s.pairs);
    for (std::size_t i = first; i < count; ++i) {
        const value_ptr& v = in[i];
        // Position counted from the first data argument, so a leading axes handle does not shift
        // the rules below.
        const std::size_t r = i - first;
        if (r == 0) {
            if (!isNumericValue(v)) msg::arg_error("除了位于尾部的键值对参数，其余输入必须为数值类型的矩阵。");
            data.push_back(v);
            continue;
        }
        if (isNumericValue(v) && r <= 2) {
            // A number in third place is valid only directly after two others. For Z, a line
            // specification and then a number, data holds one value and the argument is refused.
            if (r == 2 && data.size() != 2) badArgument(i);
            if (r == 1 || data.size() == 2) {
                data.push_back(v);
                continue;
            }
        }
        if (!isText(v)) {
            if (r == 1) msg::arg_error("参数类型错误，必须为数值矩阵或字符串。");
            badArgument(i);
        }
        const std::string text = *textOf(*v);
        const bool filled = equalsIgnoringCase(text, "filled");
        // From the third place on, a second "filled" or a second line specification is refused.
        // The message names the argument when the numeric count is valid, and otherwise complains
        // about that count.
        if (r >= 2 && (filled ? s.filled : !s.lineSpec.order.empty())) {
            if (data.size() == 1 || data.size() == 3) badArgument(i);
            msg::arg_error(countText);
        }
        if (filled)
            s.filled = true;
        else
            parseLineSpec(text, s.lineSpec, true);
    }
    if (data.size() != 1 && data.size() != 3) msg::arg_error(countText);
}

// Many stems on flat axes: all stems start at the base, so those whose x falls into one
// half-pixel column cover the pixels of the lowest and the highest among them.
std::vector<std::size_t> stemsToDraw(const OpenglRender& render, const GraphicsBase& stem, const std::vector<double>& x,
                                     const std::vector<double>& y, std::vector<std::size_t> all) {
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(stem.parent));
    // The shortcut holds only when looking straight down on flat axes, where one x column of data
    // is one column of pixels. Other views keep every stem.
    if (!axes || !axes->twoDimensional || !axes->topView) return all;
    const double width = axes->dataPerPixel[0] / 2;
    // Thinning starts at about four stems per pixel: with a pixel length of 500 the threshold is 4
    // * 501 = 2004 stems. A width that is zero, negative, NaN or infinite also returns the full
    // list.
    if (!(width > 0) || !std::isfinite(width) || all.size() < 4 * static_cast<std::size_t>(axes->pixelLength[0] + 1))
        return all;
    std::vector<std::size_t> kept;
    // State of the current run: its column, and the indices of its lowest and highest point while
    // open is true.
    long column = 0;
    bool open = false;
    std::size_t low = 0, high = 0;
    // Ends a run by storing its extremes in index order, and just once when both are the same
    // point.
    const auto close = [&] {
        if (!open) return;
        kept.push_back(std::min(low, high));
        if (high != low) kept.push_back(std::max(low, high));
        open = false;
    };
    // Merges consecutive indices in the same column only. Points with unsorted x are still drawn
    // correctly, but fewer of them are dropped. For y = 3, 7, 5 in one column, the first two are
    // kept.
    for (std::size_t i : all) {
        const double u = toDrawingUnits(x[i], render.axes_[0], false);
        // A point that cannot be placed ends the run and is kept unchanged, so it never takes part
        // in the comparisons.
        if (!std::isfinite(u) || !std::isfinite(y[i])) {
            close();
            kept.push_back(i);
            continue;
        }
        // floor keeps columns equally wide across zero: -0.5 goes to column -1 and 0.5 to column
        // 0, whereas truncation would merge them.
        const long c = static_cast<long>(std::floor(u / width));
        if (open && c == column) {
            if (y[i] < y[low]) low = i;
            if (y[i] > y[high]) high = i;
            continue;
        }
        close();
        open = true;
        column = c;
        low = high = i;
    }
    // The last run has no following point to end it, so it is stored here.
    close();
    return kept;
}

bool visible(const GraphicsBase& o) { return !equalsIgnoringCase(o.getStringProperty("Visible"), "off"); }

void drawStem(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawStemOn(*render, object);
}

// Both roles use the same functions; the differences are decided inside them by the object's role.
const TypeHandlerRow stemTypeHandlers[] = {
    {"Stem", &drawStem, &onStemPropertiesSet},
    {stem3Role, &drawStem, &onStemPropertiesSet},
};
const int stemTypeHandlersEntered = (registerTypeHandlers(stemTypeHandlers), 0);

}  // namespace

// Arguments are parsed and their sizes checked before any axes are fetched, so those errors leave
// the figure alone. Afterwards the stems are created, grouped, given their ranges and passed to
// finishPlotCall.
void stemBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    stemCallObjects.clear();
    const bool lead = isAxesValue(in[0]);
    if (!lead && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::vector<value_ptr> data;
    StemSettings settings;
    parseStemArguments(in, lead ? 1 : 0, data, settings);
    checkStemSizes(data);
    Axis* axes = targetAxes(lead ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        createStems(*axes, data, settings);
    }
    bool complex = false;
    for (const value_ptr& v : data) complex = complex || isComplexValue(v);
    if (complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
    setGroups(stemCallObjects);
    std::vector<StemObject*> stems;
    for (const GraphicsBase* o : stemCallObjects) stems.push_back(const_cast<StemObject*>(static_cast<const StemObject*>(o)));
    // Runs after creation because a BaseValue among the name-value pairs is only known to the
    // objects once addStem has applied it.
    updateStemRanges(stems);
    finishPlotCall(*axes, out, stemCallObjects);
}

void stem3Body(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    createdStems.clear();
    const bool lead = isAxesValue(in[0]);
    if (!lead && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::vector<value_ptr> data;
    StemSettings settings;
    parseStem3Arguments(in, lead ? 1 : 0, data, settings);
    // Z is the last numeric argument in both accepted forms, and the parser guarantees that there
    // is one. This is a reference into data, so data must not be changed from here on.
    const value_ptr& zv = data.back();
    if (data.size() == 3) {
        // Compares the complete dimension lists, so a row X with a column Z is refused even if
        // their lengths agree.
        const std::vector<long> dz = valueDims(*zv);
        if (valueDims(*data[0]) != dz || valueDims(*data[1]) != dz)
            msg::arg_error("X、Y 和 Z 输入必须是大小相同的向量或矩阵。");
    }
    Axis* axes = targetAxes(lead ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    const long n = numelOf(*zv);
    // An empty Z creates no object, yet the call still reaches finishPlotCall with an empty list.
    if (n > 0) {
        NextPlotScope scope(*axes);
        DataEntries entries;
        if (data.size() == 3) {
            entries = {{"XData", rowOf(realElements(*data[0]), 0, n)},
                       {"YData", rowOf(realElements(*data[1]), 0, n)},
                       {"ZData", rowOf(realElements(*zv), 0, n)}};
        } else if (ndimsOf(*zv) == 2 && rowsOf(*zv) == 1) {
            // A row Z runs along x at y = 1, while the column case below runs along y at x = 1.
            entries = {{"XData", countingRow(n)}, {"YData", constantRow(n, 1)}, {"ZData", doubleValue(zv)}};
        } else if (ndimsOf(*zv) == 2 && colsOf(*zv) == 1) {
            entries = {{"XData", constantRow(n, 1)}, {"YData", countingRow(n)}, {"ZData", doubleValue(zv)}};
        } else {
            const long rows = rowsOf(*zv);
            std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
            for (long k = 0; k < n; ++k) {
                // Element k lies in column k / rows and row k % rows, both counted from 1. With
                // rows = 2, k = 2 gives x = 2, y = 1 and k = 3 gives x = 2, y = 2.
                xs[static_cast<std::size_t>(k)] = static_cast<double>(k / rows + 1);
                ys[static_cast<std::size_t>(k)] = static_cast<double>(k % rows + 1);
            }
            entries = {{"XData", rowOf(xs, 0, n)}, {"YData", rowOf(ys, 0, n)}, {"ZData", rowOf(realElements(*zv), 0, n)}};
        }
        // All points go into one object, whatever the shape of Z; stem, by contrast, makes one
        // object per column.
        addStem(*axes, stem3Role, std::move(entries), settings, createdStems);
    }
    bool complex = false;
    for (const value_ptr& v : data) complex = complex || isComplexValue(v);
    if (complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 和/或 Z 参数的虚部已忽略。\n"));
    setGroups(createdStems);
    if (!createdStems.empty()) {
        applyNextPlot(axes, 0);
        std::vector<StemObject*> stems;
        for (const GraphicsBase* o : createdStems)
            stems.push_back(const_cast<StemObject*>(static_cast<const StemObject*>(o)));
        updateStemRanges(stems);
    }
    finishPlotCall(*axes, out, createdStems);
}

// Draws the stems as lines and their end points as markers, plus the base line for a flat group.
// Coordinates of different length are cut to the shortest, so n may be 0.
void drawStemOn(OpenglRender& render, GraphicsBase* object) {
    auto* stem = dynamic_cast<StemObject*>(object);
    if (!stem || !visible(*stem)) return;
    const bool three = stem->role == stem3Role;
    const std::vector<double> x = stem->getDoubleVectorProperty("XData"), y = stem->getDoubleVectorProperty("YData"),
                              z = three ? stem->getDoubleVectorProperty("ZData") : std::vector<double>();
    std::size_t n = std::min(x.size(), y.size());
    if (three) n = std::min(n, z.size());
    const double baseValue = stem->getDoubleProperty("BaseValue");
    const bool clip = equalsIgnoringCase(stem->getStringProperty("Clipping"), "on");
    DrawRecord record = stem->lineStyleRecord();
    const MarkerDrawStyle markerStyle = markerDrawStyleOf(record);
    // Clears the marker part of the record so that the stem lines carry no symbols. The marker
    // style has to be taken from it before this line.
    record.style = StyleRecord();
    const LineDrawStyle lineStyle = lineDrawStyleOf(record);
    std::vector<Point3> tops(n);
    for (std::size_t i = 0; i < n; ++i) tops[i] = {x[i], y[i], three ? z[i] : 0.0};
    // All stems in one polyline, each cut off from the next by a point that is not drawn.
    const auto stems = [&](double base, const std::vector<std::size_t>& which) {
        const double gap = std::numeric_limits<double>::quiet_NaN();
        std::vector<Point3> v;
        v.reserve(3 * which.size());
        for (std::size_t i : which) {
            // The NaN point breaks the line between neighbouring stems, so m stems take 3 * m - 1
            // vertices in a single draw call.
            if (!v.empty()) v.push_back({gap, gap, gap});
            v.push_back(three ? Point3{x[i], y[i], base} : Point3{x[i], base, 0});
            v.push_back(tops[i]);
        }
        render.drawLines(v, lineStyle, three, clip, true);
    };
    std::vector<std::size_t> all(n);
    for (std::size_t i = 0; i < n; ++i) all[i] = i;
    // Stems in space are neither thinned nor given a base line. They are drawn before their
    // markers, while flat stems come after theirs.
    if (three) {
        stems(baseValue, all);
        render.drawMarkers(tops, markerStyle, clip, true);
        return;
    }
    render.drawMarkers(tops, markerStyle, clip, true);
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(stem->parent));
    double base = baseValue;
    // Zero has no logarithm, so on a log axis the stems start at a tiny value instead. Its sign
    // follows the upper y limit: limits of 1 to 100 give 1e-308, and limits of -100 to -1 give
    // -1e-308.
    if (axes && equalsIgnoringCase(axes->getStringProperty("YScale"), "log") && base == 0) {
        const std::vector<double> lim = axes->yLim();
        base = lim.size() >= 2 && lim[1] > 0 ? 1e-308 : -1e-308;
    }
    stems(base, stemsToDraw(render, *stem, x, y, std::move(all)));
    const std::vector<StemObject*> group = groupOf(*stem);
    // Only the first surviving member draws the base line, so a group shows it once. If that
    // member is deleted, the next one takes over, because groupOf skips it.
    if (axes && !group.empty() && group.front() == stem && equalsIgnoringCase(stem->getStringProperty("ShowBaseLine"), "on")) {
        const std::pair<double, double>& xr = axes->ranges[0];
        // The line spans the x range of the axes rather than that of the stems, and takes a
        // default record, so it does not follow the stems' colour or dash style.
        render.drawLines({{xr.first, baseValue, 0}, {xr.second, baseValue, 0}}, lineDrawStyleOf(DrawRecord()), false, clip,
                         true);
    }
}

}  // namespace zelv::graph
