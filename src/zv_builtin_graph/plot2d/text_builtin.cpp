// text: one text object per point, the texts read into lists of lines.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/label_text.hpp"
#include "objects/graph_message.hpp"
#include "objects/text_object.hpp"
#include "plot2d/text_builtin.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"

namespace zelv::graph {

namespace {

// Creates one text object per coordinate point and gives each its position, its lines and then the
// caller's name/value pairs. textBody splits the arguments into an optional axes, up to three
// coordinate vectors and one text argument, which is turned into either one shared list of lines
// or one list per point. Objects are made only after the arguments have been checked and the axes
// resolved. The file-level list is emptied at the start of a call, filled as objects are made and
// handed to finishPlotCall at the end.
CreatedObjects textCallObjects;

using Lines = std::vector<std::string>;

const char* textCountMismatch = "指定多个坐标时，文本数组的长度必须与坐标数组的长度匹配。";
const char* textCellElement = "元胞数组只能包含非空字符向量、字符串向量或数值。";

// Accepts only a non-empty 2-D row or column. Each new vector is compared with the one before it,
// which is enough to keep all of them the same length, so later code can index them with one point
// number.
void appendTextCoordinate(std::vector<std::vector<double>>& coordinates, const za_obj& value) {
    if (ndimsOf(value) != 2 || numelOf(value) == 0 || (rowsOf(value) != 1 && colsOf(value) != 1))
        msg::arg_error("值必须为列或行向量。");
    std::vector<double> v = realElements(value);
    if (!coordinates.empty() && coordinates.back().size() != v.size()) msg::arg_error("x、y、z的长度必须相同。");
    coordinates.push_back(std::move(v));
}

// A cell element of a several-point call: its own lines, by the rules of a one-point text.
Lines elementLines(const za_obj& e) {
    if (e.type() == ZA_CHAR || e.type() == ZA_STRING) return readLabelLines(e, textCellElement);
    Lines lines;
    if (e.type() == ZA_CELL) {
        const auto& cell = e.payload<cell_array>();
        for (long k = 0; k < cell.size(); ++k) {
            const auto& inner = cell.data()(k);
            const std::optional<std::string> s = inner ? inner->try_as_string() : std::nullopt;
            if (!s) msg::arg_error(textCellElement);
            lines.push_back(*s);
        }
    }
    return lines;
}

// One list shared by all points, or one list per point.
std::vector<Lines> textArgumentLines(const za_obj& value, std::size_t points) {
    std::vector<Lines> lists(points);
    if (value.type() == ZA_CHAR || value.type() == ZA_STRING) {
        const Lines lines = readLabelLines(value, textCountMismatch);
        if (points > 1 && lines.size() > 1 && lines.size() != points) msg::arg_error(textCountMismatch);
        if (lines.size() == 1 || points <= 1) return {lines};
        // Here the line count is 0 or equals the point count. With 3 points and a 3-row text,
        // point 0 gets row 0, point 1 row 1 and point 2 row 2, while a single point would have
        // taken all three rows as one text.
        for (std::size_t r = 0; r < lines.size(); ++r) lists[r].push_back(lines[r]);
        return lists;
    }
    const auto& cell = value.payload<cell_array>();
    const std::size_t n = static_cast<std::size_t>(cell.size());
    if (points <= 1) {
        Lines lines;
        for (std::size_t k = 0; k < n; ++k) {
            const auto& e = cell.data()(static_cast<long>(k));
            const std::optional<std::string> s = e ? e->try_as_string() : std::nullopt;
            if (!s) msg::arg_error(textCellElement);
            lines.push_back(*s);
        }
        return {lines};
    }
    // An empty cell is not a mismatch: every point still gets a text object, with no lines.
    if (n == 0) return lists;
    if (n != 1 && n != points) msg::arg_error(textCountMismatch);
    if (n == 1) return {elementLines(*cell.data()(0))};
    // A null element leaves that point's list empty.
    for (std::size_t k = 0; k < n; ++k)
        if (const auto& e = cell.data()(static_cast<long>(k))) lists[k] = elementLines(*e);
    return lists;
}

// Builds a 1 x n string array with one element per line; no lines give a 1 x 0 array.
value_ptr stringRowOf(const Lines& lines) {
    auto* m = new matrix<std::string>(1, static_cast<long>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) (*m)(static_cast<long>(i)) = lines[i];
    return std::make_shared<const za_obj>(ZA_STRING, m);
}

}  // namespace

void textBody(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    textCallObjects.clear();
    NameValueMap pairs;
    std::vector<std::vector<double>> coordinates;
    std::vector<Lines> lists;
    bool leadingAxes = false;
    if (!in.empty()) {
        std::size_t n = 0;
        // n comes back as the number of leading arguments before the name/value pairs, so the loop
        // below never sees a pair.
        applyNameValuePairs(in, "Text", n, pairs);
        leadingAxes = isAxesValue(in[0]);
        const std::size_t first = leadingAxes ? 1 : 0;
        bool textSeen = false;
        for (std::size_t i = first; i < n; ++i) {
            const za_obj& a = *in[i];
            // Relies on the numeric types being contiguous in the type enumeration. Only the first
            // three places after the axes can hold coordinates; a number further on falls through
            // to the error below.
            if (i < first + 3 && a.type() >= ZA_INT8 && a.type() <= ZA_COMPLEX_SINGLE) {
                appendTextCoordinate(coordinates, a);
                continue;
            }
            if ((a.type() != ZA_CHAR && a.type() != ZA_STRING && a.type() != ZA_CELL) || coordinates.empty() ||
                textSeen)
                msg::arg_error("参数/值对组参数无效");
            textSeen = true;
            lists = textArgumentLines(a, coordinates.back().size());
        }
        if (!coordinates.empty() && !textSeen)
            msg::arg_error("输入必须为 x 坐标、y 坐标和可选的 z 坐标，后跟字符向量、字符向量元胞数组、字符串数组或分类数组。");
    }
    auto* axes = dynamic_cast<Axis*>(resolveAxes(leadingAxes ? in[0].get() : nullptr, false));
    // The cast also gives null when the resolved object is not an Axis, so both cases end in this
    // error.
    if (!axes) msg::arg_error("图形句柄不存在。");
    if (axes->typeName == "HeatmapChart") msg::arg_error("Text 不能是 HeatmapChart 的子级。");
    if (axes->typeName == "PieChart") msg::arg_error("Text 不能是 PieChart 的子级。");
    {
        NextPlotScope scope(*axes);
        axes->nextPlotPending = false;
        const std::size_t points = coordinates.empty() ? 0 : coordinates[0].size();
        // Records each object in the call's list as soon as it exists, before any property is set
        // on it.
        const auto addText = [&] {
            auto* t = new TextObject(axes->handle, "Text", "Text");
            textCallObjects.push_back(t);
            axes->nextPlotPending = false;
            return t;
        };
        // With no coordinates, one text is made from the pairs alone; points is 0, so the loop
        // below does not run.
        if (coordinates.empty()) {
            addText()->applyProperties(pairs);
        }
        for (std::size_t i = 0; i < points; ++i) {
            TextObject* t = addText();
            // Coordinates that were not given stay 0, so x = 2 and y = 5 give the position {2, 5,
            // 0}.
            std::vector<double> position(3, 0.0);
            for (std::size_t c = 0; c < coordinates.size(); ++c) position[c] = coordinates[c][i];
            t->setProperty("Position", makeColumnsMatrixValue(position));
            t->setProperty("String", stringRowOf(lists.size() == 1 ? lists[0] : lists[i]));
            // Pairs come last and in the caller's order, so a given Position or String replaces
            // the value set just above.
            for (const std::string& name : pairs.order) t->setProperty(name, pairs.entries.at(name));
        }
    }
    finishPlotCall(*axes, out, textCallObjects);
}

}  // namespace zelv::graph
