// colororder: the colours that successive plot series take, of a figure (and all its axes) or of
// one axes.
#include <cmath>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "properties/colors.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

using Rows = std::vector<Rgb>;

constexpr char rangeMessage[] = "值必须是 [0 1] 范围内的单精度或双精度类型的非空 Mx3 数组。";

[[noreturn]] void targetError() { msg::arg_error("目标必须为图窗或坐标区。"); }

std::vector<std::vector<double>> asLists(const Rows& rows) {
    std::vector<std::vector<double>> lists;
    lists.reserve(rows.size());
    for (const Rgb& c : rows) lists.push_back({c[0], c[1], c[2]});
    return lists;
}

// Appends the rows of an m-by-3 numeric matrix. Complex input is turned away before the cast,
// which would otherwise hide it. Integer classes are not scaled, so a uint8 row 255 0 0 fails the
// range test.
void appendMatrixRows(const value_ptr& arg, Rows& rows) {
    if (arg->type() == ZA_COMPLEX_DOUBLE || arg->type() == ZA_COMPLEX_SINGLE) msg::arg_error("不支持复数值。");
    const auto converted = internal::matrix_numeric_cast<ZA_DOUBLE>(arg);
    const auto& m = converted->payload<matrix<double>>();
    if (m.is_empty() || m.cols() != 3 || m.ndims() > 2) msg::arg_error(rangeMessage);
    for (long i = 0; i < m.rows(); ++i) {
        Rgb c{};
        for (long j = 0; j < 3; ++j) {
            const double v = m(i, j);
            // NaN needs its own test: it is neither below 0 nor above 1, so the range test further
            // down would let it pass.
            if (std::isnan(v)) msg::arg_error("不支持 NaN。");
            if (std::isinf(v)) msg::arg_error("不支持 Inf。");
            if (v < 0 || v > 1) msg::arg_error(rangeMessage);
            c[j] = v;
        }
        rows.push_back(c);
    }
}

}  // namespace

// Makes room for the result when the caller passed no output slot, then writes one row per colour;
// no colours give a 0-by-3 matrix.
void writeRowsOutput(const std::vector<Rgb>& rows, outputs_t& out) {
    if (out.empty()) out.resize(1);
    const long n = static_cast<long>(rows.size());
    auto* m = new matrix<double>(n, 3);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < 3; ++j) (*m)(i, j) = rows[static_cast<std::size_t>(i)][j];
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m);
}

// Adds the colour that the text names, ignoring case. "default" is different: it replaces
// everything gathered so far with the default order, which is why callers allow it only for a lone
// text and not for an element of a list.
void parseColorText(const std::string& text, std::vector<Rgb>& rows, bool allowDefault) {
    const std::string lower = lowerAscii(text);
    Rgb c{};
    if (parseColorName(lower, c)) {
        rows.push_back(c);
    } else if (allowDefault && lower == "default") {
        rows.assign(defaultColorOrder.begin(), defaultColorOrder.end());
    } else {
        throw std::invalid_argument(formatText("%s 不是有效的颜色设定。", text));
    }
}

// Turns in[index] into colours and stores them on the target. The whole argument is parsed before
// anything is stored, so a bad colour throws while the figure and its axes still have their old
// order. The caller's rows are cleared first and hold the new colours afterwards.
void applyColorOrderArgument(const inputs_t& in, outputs_t& out, GraphicsBase* target, std::vector<Rgb>& rows,
                             std::size_t index) {
    if (!target) return;
    const value_ptr& arg = in[index];
    rows.clear();
    if (const std::optional<std::string> text = textOf(*arg)) {
        parseColorText(*text, rows, true);
    } else if (arg->type() == ZA_STRING) {
        // Row by row: every element of the first row, then the second, ...
        const auto& m = arg->payload<matrix<std::string>>();
        // The row count is tested before the division so that an empty string array gives no
        // colours instead of dividing by zero. A 2-by-3 array has 6 elements, hence 3 per row.
        const long r = m.rows(), perRow = r > 0 ? m.size() / r : 0;
        // Elements lie column by column, so element (i, j) is at i + j * r: in a 2-by-3 array the
        // first row is 0, 2, 4 and the second 1, 3, 5.
        for (long i = 0; i < r; ++i)
            for (long j = 0; j < perRow; ++j) parseColorText(m(i + j * r), rows, false);
    } else if (arg->type() == ZA_CELL) {
        const auto& c = arg->payload<cell_array>();
        // Checks every cell before any is read as text, so as_string below meets neither a null
        // nor another type.
        for (long k = 0; k < c.size(); ++k)
            if (!c.data()(k) || c.data()(k)->type() != ZA_CHAR)
                msg::arg_error("颜色必须为 RGB 三元组的三列矩阵、关键字 'default'、字符向量元胞数组或字符串数组。");
        for (long k = 0; k < c.size(); ++k) parseColorText(c.data()(k)->as_string(), rows, false);
    } else if (is_real_numeric(arg->type()) || arg->type() == ZA_COMPLEX_DOUBLE || arg->type() == ZA_COMPLEX_SINGLE) {
        appendMatrixRows(arg, rows);
    } else {
        msg::arg_error("请输入有效的颜色设定。");
    }
    if (!noOutputWanted(out)) writeRowsOutput(rows, out);
    HandleRegistry& registry = HandleRegistry::instance();
    if (equalsIgnoringCase(target->className, "Figure")) {
        // The figure keeps its own copy, which is what colororder reads back for a figure; the
        // axes below it get theirs as a property.
        if (auto* f = dynamic_cast<Figure*>(target)) f->colorOrder = rows;
        const value_ptr order = makeRowsMatrixValue(asLists(rows));
        // Walks a copy of the child list, so the loop stays valid even if setting a property or
        // refreshing changes the list.
        for (std::int32_t h : std::vector<std::int32_t>(target->children))
            if (GraphicsBase* child = registry.find(h); child && equalsIgnoringCase(child->className, "Axis")) {
                child->setProperty("ColorOrder", order);
                child->refresh();
            }
        CallBack::instance().post(target->handle, -1, -1);
    } else if (equalsIgnoringCase(target->className, "Axis")) {
        target->setProperty("ColorOrder", makeRowsMatrixValue(asLists(rows)));
        target->refresh();
        // An axes has no window of its own, so its parent is posted for the update.
        CallBack::instance().post(target->parent, -1, -1);
    }
}

// With no input, reports the current figure's colours. A first input that is no handle is the
// colour argument for the current figure; a handle in front chooses the target, and the second
// input, if present, is the colour argument.
void colororder(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    bool created = false;
    std::vector<Rgb> rows;
    if (in.empty()) {
        Figure& f = currentFigure(created, false);
        writeRowsOutput(f.colorOrder, out);
        CallBack::instance().post(f.handle, -1, -1);
        return;
    }
    const bool handle = isHandleValue(in[0]);
    if (!handle) {
        // Two inputs are only valid as target and colours, so a first one that is no handle is
        // reported as a wrong target.
        if (in.size() == 2) targetError();
        applyColorOrderArgument(in, out, &currentFigure(created, false), rows, 0);
        return;
    }
    if (!isAxesValue(in[0]) && !isFigureValue(in[0])) targetError();
    // A cell may carry one handle only, since a single target is looked up below.
    if (in[0]->type() == ZA_CELL && in[0]->payload<cell_array>().size() != 1) targetError();
    GraphicsBase* target = HandleRegistry::instance().find(handleOfValue(*in[0]));
    if (!target || target->typeName == "HeatmapChart") targetError();
    if (in.size() == 2) {
        applyColorOrderArgument(in, out, target, rows, 1);
        return;
    }
    if (equalsIgnoringCase(target->className, "Figure")) {
        if (auto* f = dynamic_cast<Figure*>(target)) rows = f->colorOrder;
    } else if (equalsIgnoringCase(target->className, "Axis")) {
        // Takes the first three numbers of each stored row and passes over shorter rows, so the
        // indexing stays in range.
        for (const auto& r : target->getMatrixProperty("ColorOrder"))
            if (r.size() >= 3) rows.push_back({r[0], r[1], r[2]});
    }
    // Reached only by a query with a handle alone, so the result is written without asking whether
    // an output is wanted.
    writeRowsOutput(rows, out);
    CallBack::instance().post(equalsIgnoringCase(target->className, "Figure") ? target->handle : target->parent, -1, -1);
}

}  // namespace zelv::graph
