// gscatter: observations split into groups by one or more grouping variables, one marker-only
// line per group (per column of matrix data), named after its group in the legend.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/legend_object.hpp"
#include "objects/line_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/scatter_family.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "properties/colors.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Splits observations into groups and draws each group as marker-only lines, one per column of
// matrix data. gscatterBody runs the steps in a fixed order: parseArguments fills a GscatterInput,
// validate checks shapes and sets the observation count, and only then are the axes fetched and
// createLines called. createLines gets its groups from gscatterGroups, indexes the data with them
// and adds each line to this shared list, which is cleared at the start of a call and handed to
// finishPlotCall at its end. Drawing happens separately, through the handler registered for
// "Gscatter".
CreatedObjects gscatterResultList;

const char* const kBadGroup = "无效的参数 g ，请详细对照帮助信息。";
const char* const kBadColour = "无效的颜色参数 ，请详细对照帮助信息。";
const char* const kBadRgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";

struct GscatterInput {
    value_ptr x, y, g;
    // Colours, markers and sizes are cycled by group number, each with its own length. An empty
    // colour list means that each line takes its series colour.
    std::vector<std::array<double, 3>> colours;
    std::vector<std::string> markers{"."};
    std::vector<double> sizes{15};
    bool legend = true;
    std::string xName, yName;
    // Set by validate; the members of the groups are indices below this count.
    long observations = 0;
};

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

// Shape of any array: numeric, char, logical, string or cell.
struct Shape {
    long rows = 0, cols = 0, dims = 2, count = 0;
    // A single element counts as a vector, an empty array does not.
    bool isVector() const { return dims == 2 && count > 0 && (rows == 1 || cols == 1); }
};

// Dimensions past the first are folded into cols, so a 2-by-3-by-4 array gives rows 2, cols 12,
// dims 3 and count 24.
Shape shapeOf(const value_ptr& v) {
    Shape s;
    const std::vector<long> d = internal::getDimVec(v);
    s.dims = static_cast<long>(d.size());
    s.rows = d.empty() ? 0 : d[0];
    s.cols = 1;
    for (std::size_t k = 1; k < d.size(); ++k) s.cols *= d[k];
    s.count = s.rows * s.cols;
    return s;
}

// An empty numeric, logical, char or string argument keeps its default.
bool isSkipped(const value_ptr& v) {
    if (!v) return true;
    const int t = v->type();
    // Empty cells and structs are not skipped; they go on to the type checks of their position.
    return (isNumericValue(v) || t == ZA_LOGICAL || t == ZA_CHAR || t == ZA_STRING) && shapeOf(v).count == 0;
}

bool isVectorShape(const za_obj& v) {
    return ndimsOf(v) == 2 && numelOf(v) > 0 && (rowsOf(v) == 1 || colsOf(v) == 1);
}

// Short letters become the long marker names; symbols such as '+' or 'o' are already the name and
// pass through. Expects a lower-case character, which parseArguments provides.
std::string markerOf(char c) {
    switch (c) {
        case 's':
            return "square";
        case 'd':
            return "diamond";
        case 'p':
            return "pentagram";
        case 'h':
            return "hexagram";
        case 'n':
            return "none";
        default:
            return std::string(1, c);
    }
}

// Accepts either a text with one colour letter per group or a matrix with one RGB row per group,
// and replaces whatever colours were set before.
void parseColours(const value_ptr& v, GscatterInput& input) {
    input.colours.clear();
    if (isText(v)) {
        for (char c : textOf(*v).value_or("")) {
            Rgb rgb;
            if (!parseColorName(std::string(1, c), rgb)) msg::arg_error(kBadColour);
            input.colours.push_back(rgb);
        }
        return;
    }
    if (!isNumericValue(v)) msg::arg_error(kBadColour);
    if (ndimsOf(*v) > 2) msg::arg_error(kBadRgb);
    if (colsOf(*v) != 3) msg::arg_error(kBadColour);
    const std::vector<double> e = realElements(*v);
    const long rows = rowsOf(*v);
    for (long r = 0; r < rows; ++r) {
        std::array<double, 3> rgb{};
        for (long c = 0; c < 3; ++c) {
            // Elements are stored by column, so in a matrix of 4 rows the blue value of row 1 is
            // at 1 + 2 * 4 = 9.
            rgb[c] = e[static_cast<std::size_t>(r + c * rows)];
            // NaN needs its own test, since both range comparisons are false for it.
            if (std::isnan(rgb[c]) || rgb[c] < 0 || rgb[c] > 1) msg::arg_error(kBadRgb);
        }
        input.colours.push_back(rgb);
    }
}

// Name-value pairs are separated first, and count then tells how many positional arguments remain.
// The optional ones are read before the data, so a bad option is reported ahead of bad Y or
// grouping data. The caller guarantees at least three inputs.
void parseArguments(const inputs_t& in, bool hasAxes, GscatterInput& input, NameValueMap& pairs) {
    if (!hasAxes && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::size_t count = 0;
    applyNameValuePairs(in, "Line", count, pairs);
    const std::size_t first = hasAxes ? 1 : 0;
    // Signed arithmetic, so that too few arguments give a small or negative number and not a huge
    // unsigned one.
    const long p = static_cast<long>(count) - static_cast<long>(first);
    if (p < 3 || p > 9) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    const auto arg = [&](long k) { return in[first + static_cast<std::size_t>(k)]; };
    // Runs from the last optional argument down to the colours at position 3, so with several
    // invalid ones the last is reported.
    for (long k = p - 1; k >= 3; --k) {
        const value_ptr v = arg(k);
        if (isSkipped(v)) continue;
        switch (k) {
            case 8:
            case 7:
                if (!isText(v))
                    msg::arg_error(k == 8 ? "无效的 y lable 参数 ，请详细对照帮助信息。" : "无效的 x lable 参数 ，请详细对照帮助信息。");
                (k == 8 ? input.yName : input.xName) = textOf(*v).value_or("");
                break;
            case 6: {
                // Anything that is not text becomes "?", which is neither "on" nor "off" and so
                // ends in the error.
                const std::string s = isText(v) ? lowerAscii(textOf(*v).value_or("")) : std::string("?");
                if (s == "off")
                    input.legend = false;
                else if (s != "on")
                    msg::arg_error("无效的图例开关参数 ，请详细对照帮助信息。");
                break;
            }
            case 5: {
                if (!isNumericValue(v)) msg::arg_error("无效的标记大小参数 ，请详细对照帮助信息。");
                if (ndimsOf(*v) > 2) msg::arg_error("数据必须是二维。");
                const std::vector<double> e = realElements(*v);
                for (double s : e)
                    if (!(s > 0)) msg::arg_error("标记大小参数大于 0 。");
                input.sizes = e;
                break;
            }
            case 4: {
                if (!isText(v)) msg::arg_error("无效的标记符号参数 ，请详细对照帮助信息。");
                const std::string s = lowerAscii(textOf(*v).value_or(""));
                std::vector<std::string> markers;
                for (char c : s) {
                    // The text is already in lower case, so upper-case letters are accepted as
                    // well. Each character stands for one group's marker.
                    if (std::string_view("o+*.xsd^v><phn").find(c) == std::string_view::npos)
                        msg::arg_error("无效的标记符号参数 ，请详细对照帮助信息。");
                    markers.push_back(markerOf(c));
                }
                input.markers = markers;
                break;
            }
            default:
                parseColours(v, input);
                break;
        }
    }
    const value_ptr &x = arg(0), &y = arg(1), &g = arg(2);
    // Non-numeric data is refused here too when an axes argument led.
    if (!isNumericValue(x)) msg::arg_error("第一个参数无效。");
    if (!isNumericValue(y)) msg::arg_error("第二个参数无效。");
    if (ndimsOf(*x) > 2 || ndimsOf(*y) > 2) msg::arg_error("X 和 Y 必须为二维。");
    if (g && g->type() == ZA_STRUCT) msg::arg_error(kBadGroup);
    input.x = x;
    input.y = y;
    input.g = g;
}

// Works out how many labels the variable supplies and compares that with n. Cell, string and char
// variables count rows, so names must stand in a column, while a numeric or logical vector may lie
// either way.
void checkGroupVariable(const value_ptr& v, long n) {
    if (!v) msg::arg_error(kBadGroup);
    const int t = v->type();
    // Stays at -1 for unsupported types and shapes, which matches no observation count.
    long labels = -1;
    const Shape s = shapeOf(v);
    if (t == ZA_CELL && v->is_cell_of_char_vector()) {
        if (s.dims == 2 && (s.rows == 1 || s.cols == 1)) labels = s.rows;
    } else if (t == ZA_CHAR) {
        if (s.dims == 2) labels = s.rows;
    } else if (t == ZA_STRING) {
        if (s.isVector()) labels = s.rows;
    } else if (isNumericValue(v) || t == ZA_LOGICAL) {
        if (s.isVector()) labels = s.count;
    }
    if (labels != n) msg::arg_error(kBadGroup);
}

// Settles how X and Y pair up. Two vectors need equal lengths regardless of direction, a vector
// with a matrix needs one element per matrix row, and two matrices need equal sizes.
void validate(GscatterInput& input) {
    if (isComplexValue(input.x) || isComplexValue(input.y))
        write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
    const za_obj &x = *input.x, &y = *input.y;
    const bool xv = isVectorShape(x), yv = isVectorShape(y);
    if (xv && yv) {
        if (numelOf(x) != numelOf(y)) msg::arg_error("向量长度必须相同。");
    } else if (yv && numelOf(x) > 0) {
        if (rowsOf(x) != numelOf(y)) msg::arg_error("如果 X 或 Y 中的一个是向量而另一个是矩阵，则矩阵行数必须与向量的长度相等。");
    } else if (xv && numelOf(y) > 0) {
        if (rowsOf(y) != numelOf(x)) msg::arg_error("如果 X 或 Y 中的一个是向量而另一个是矩阵，则矩阵行数必须与向量的长度相等。");
    } else if (rowsOf(x) != rowsOf(y) || colsOf(x) != colsOf(y)) {
        msg::arg_error("矩阵大小必须相同。");
    }
    // A vector supplies one observation per element, a matrix one per row: a 1-by-5 X with a
    // 5-by-2 Y gives 5 observations and, in createLines, two lines per group.
    input.observations = xv ? numelOf(x) : yv ? numelOf(y) : rowsOf(x);
    const value_ptr& g = input.g;
    // A cell that is not a list of char vectors is taken as several grouping variables. It must be
    // a non-empty row, and each entry is checked on its own against the observation count.
    if (g && g->type() == ZA_CELL && !g->is_cell_of_char_vector()) {
        const Shape list = shapeOf(g);
        if (list.dims != 2 || list.rows != 1 || list.cols < 1) msg::arg_error(kBadGroup);
        for (const value_ptr& e : cellElements(g)) {
            if (e->type() == ZA_CELL && !e->is_cell_of_char_vector()) msg::arg_error(kBadGroup);
            checkGroupVariable(e, input.observations);
        }
    } else {
        checkGroupVariable(g, input.observations);
    }
}

// Takes the full width of the row, so padding spaces remain part of the label.
std::string charRow(const matrix<char>& m, long row) {
    std::string s;
    for (long c = 0; c < m.cols(); ++c) s.push_back(m(row, c));
    return s;
}

// The default precision of %g is six significant digits, so 0.12345671 and 0.12345672 both become
// "0.123457" and end up in one group.
std::string numberLabel(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Appends each observation's label of one grouping variable; a numeric variable also gives its
// values (NaN marks observations to drop).
void appendLabels(const value_ptr& v, std::vector<std::string>& labels, std::vector<double>* values) {
    // The caller sizes labels to the number of observations, and this size bounds the loops below.
    const long n = static_cast<long>(labels.size());
    const int t = v->type();
    if (t == ZA_CELL) {
        const std::vector<value_ptr> cells = cellElements(v);
        for (long i = 0; i < n && i < static_cast<long>(cells.size()); ++i) {
            const value_ptr& e = cells[static_cast<std::size_t>(i)];
            // An entry that is empty or not char adds nothing to its label; of a char matrix only
            // the first row is used.
            if (e->type() == ZA_CHAR && e->has_payload() && numelOf(*e) > 0)
                labels[i] += charRow(e->payload<matrix<char>>(), 0);
        }
    } else if (t == ZA_STRING) {
        const auto& m = v->payload<matrix<std::string>>();
        for (long i = 0; i < n && i < m.size(); ++i) labels[i] += m(i);
    } else if (t == ZA_CHAR) {
        const auto& m = v->payload<matrix<char>>();
        for (long i = 0; i < n && i < m.rows(); ++i) labels[i] += charRow(m, i);
    } else {
        const std::vector<double> e = t == ZA_LOGICAL ? std::vector<double>() : realElements(*v);
        std::vector<double> own(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i) {
            double d = 0;
            if (t == ZA_LOGICAL)
                d = v->payload<matrix<bool>>()(i) ? 1 : 0;
            else if (i < static_cast<long>(e.size()))
                d = e[static_cast<std::size_t>(i)];
            own[static_cast<std::size_t>(i)] = d;
            labels[i] += numberLabel(d);
        }
        if (values) {
            // Only the first numeric variable creates the marks. Later ones merely add their NaNs,
            // so a NaN from an earlier variable is not lost.
            if (values->empty()) values->assign(static_cast<std::size_t>(n), 0.0);
            for (long i = 0; i < n; ++i)
                if (std::isnan(own[static_cast<std::size_t>(i)])) (*values)[i] = own[static_cast<std::size_t>(i)];
        }
    }
}

// A single numeric variable: observations sorted by value, NaNs left out; each run of equal
// values is labelled once, and runs that print alike join one group.
void numericGroups(const value_ptr& v, long n, GscatterGroups& out) {
    std::vector<double> values;
    if (v->type() == ZA_LOGICAL) {
        const auto& m = v->payload<matrix<bool>>();
        for (long i = 0; i < n; ++i) values.push_back(m(i) ? 1 : 0);
    } else {
        values = realElements(*v);
    }
    std::vector<std::pair<double, long>> sorted;
    sorted.reserve(static_cast<std::size_t>(n));
    // The original index travels with the value, so sorting does not lose the observation. For 3,
    // 1, NaN, 1 the sorted pairs are (1,1), (1,3), (3,0), which gives group "1" with members 1 and
    // 3 and group "3" with member 0.
    for (long i = 0; i < n && i < static_cast<long>(values.size()); ++i)
        if (!std::isnan(values[static_cast<std::size_t>(i)])) sorted.emplace_back(values[static_cast<std::size_t>(i)], i);
    std::sort(sorted.begin(), sorted.end());
    std::unordered_map<std::string, std::size_t> groupOf;
    for (std::size_t start = 0; start < sorted.size();) {
        std::size_t end = start + 1;
        // -0 prints apart from 0.
        while (end < sorted.size() && sorted[end].first == sorted[start].first &&
               std::signbit(sorted[end].first) == std::signbit(sorted[start].first))
            ++end;
        // The current group count is offered as the new index and is used only if the label is
        // new; otherwise the run joins the group already there.
        const auto [it, fresh] = groupOf.try_emplace(numberLabel(sorted[start].first), out.members.size());
        if (fresh) {
            out.names.push_back(it->first);
            out.members.emplace_back();
        }
        std::vector<long>& members = out.members[it->second];
        for (std::size_t k = start; k < end; ++k) members.push_back(sorted[k].second);
        start = end;
    }
}

}  // namespace

// Index k of names and of members describes the same group. A single numeric or logical variable
// is ordered by value, while text or several variables are joined into one label per observation.
GscatterGroups gscatterGroups(const value_ptr& g, long n) {
    GscatterGroups out;
    if (!g || n <= 0) return out;
    std::vector<value_ptr> variables;
    if (g->type() == ZA_CELL && !g->is_cell_of_char_vector())
        variables = cellElements(g);
    else
        variables = {g};
    const int t = variables[0]->type();
    // A cell holding just one numeric variable also takes this path, as variables was unpacked
    // above.
    if (variables.size() == 1 && t != ZA_CELL && t != ZA_CHAR && t != ZA_STRING) {
        numericGroups(variables[0], n, out);
        return out;
    }
    // Joined labels; groups in order of first appearance, NaN in any numeric variable dropped.
    std::vector<std::string> labels(static_cast<std::size_t>(n));
    std::vector<double> nanMarks;
    // Labels grow variable by variable: names "a", "b" followed by numbers 1, 2 give "a1" and
    // "b2".
    for (const value_ptr& v : variables) appendLabels(v, labels, &nanMarks);
    std::unordered_map<std::string, std::size_t> groupOf;
    for (long i = 0; i < n; ++i) {
        // An observation dropped here belongs to no group, so it appears in no line at all.
        if (!nanMarks.empty() && std::isnan(nanMarks[static_cast<std::size_t>(i)])) continue;
        const auto [it, fresh] = groupOf.try_emplace(labels[static_cast<std::size_t>(i)], out.members.size());
        if (fresh) {
            out.names.push_back(it->first);
            out.members.emplace_back();
        }
        out.members[it->second].push_back(i);
    }
    return out;
}

namespace {

value_ptr rowValueOf(const std::vector<double>& v) { return makeColumnsMatrixValue(v); }

bool hasLegend(const Axis& axes) {
    const value_ptr v = axes.getPropertyValue("Legend");
    // A Legend value without a handle counts as none.
    const std::int32_t h = v && hasHandleShape(*v) ? handleOfValue(*v) : -1;
    if (h < 0) return false;
    // The handle must still lead to a registered legend; one that leads to nothing or to another
    // kind of object counts as none.
    return dynamic_cast<LegendObject*>(HandleRegistry::instance().find(h)) != nullptr;
}

// Goes through the groups and, within each, the data columns. Columns of one group share its
// marker, size and name, and also its colour when colours were given.
void createLines(const GscatterInput& input, Axis& axes, const NameValueMap& pairs) {
    const GscatterGroups groups = gscatterGroups(input.g, input.observations);
    const std::vector<std::vector<long>>& members = groups.members;
    const za_obj &x = *input.x, &y = *input.y;
    const std::vector<double> xs = realElements(x), ys = realElements(y);
    const bool xv = isVectorShape(x), yv = isVectorShape(y);
    const long xRows = rowsOf(x), yRows = rowsOf(y);
    // Two vectors make one column; otherwise the matrix decides, and a vector partner is reused
    // for each of its columns.
    const long columns = xv && yv ? 1 : xv ? colsOf(y) : colsOf(x);
    LegendObject* madeLegend = nullptr;
    for (std::size_t group = 0; group < members.size(); ++group) {
        const std::vector<long>& obs = members[group];
        for (long j = 0; j < columns; ++j) {
            std::vector<double> lx, ly;
            lx.reserve(obs.size());
            ly.reserve(obs.size());
            for (long i : obs) {
                // A vector is indexed by observation alone, a matrix by column offset: observation
                // 2 in column 1 of a 3-row matrix is element 2 + 1 * 3 = 5.
                lx.push_back(xv ? xs[static_cast<std::size_t>(i)] : xs[static_cast<std::size_t>(i + j * xRows)]);
                ly.push_back(yv ? ys[static_cast<std::size_t>(i)] : ys[static_cast<std::size_t>(i + j * yRows)]);
            }
            auto* line = new LineObject(axes.handle, "Line", "Gscatter");
            gscatterResultList.push_back(line);
            line->setProperty("XData", rowValueOf(lx));
            line->setProperty("YData", rowValueOf(ly));
            // Cleared once a line exists, so that the lines that follow are added beside it.
            axes.nextPlotPending = false;
            if (input.colours.empty()) {
                // Asked per line and not per group, so here the columns of one group can differ in
                // colour.
                line->setProperty("Color", rowValueOf(marker::seriesColour(*line, marker::seriesIndexOf(*line))));
            } else {
                // Wraps around when there are more groups than colours: with two colours, group 2
                // takes colour 0 again.
                const std::array<double, 3>& c = input.colours[group % input.colours.size()];
                line->setProperty("Color", rowValueOf({c[0], c[1], c[2]}));
            }
            line->setProperty("Marker", textValue(input.markers[group % input.markers.size()]));
            line->setProperty("MarkerSize", makeScalarValue(input.sizes[group % input.sizes.size()]));
            line->setProperty("LineStyle", textValue("none"));
            // Applied after the defaults above, so a name-value pair can override colour, marker,
            // size or line style. The group name below comes later still and replaces a
            // DisplayName pair when the legend is on.
            line->applyProperties(pairs);
            if (input.legend) {
                line->setProperty("DisplayName", textValue(groups.names[group]));
                if (!hasLegend(axes)) madeLegend = new LegendObject(axes.parent, axes.handle);
            }
        }
    }
    // Entries are collected after the loops, when all lines have been created and named. A legend
    // that was there before is not touched here.
    if (madeLegend) madeLegend->collectEntries();
}

void drawGscatter(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawGscatterOn(*render, object);
}

const TypeHandlerRow gscatterTypeHandlers[] = {{"Gscatter", &drawGscatter, nullptr}};
// The comma expression runs the registration while this constant is initialised at program start;
// the value 0 itself has no meaning. The table stands above it and so is initialised first.
const int gscatterTypeHandlersEntered = (registerTypeHandlers(gscatterTypeHandlers), 0);

}  // namespace

void gscatterBody(inputs_t& in, outputs_t& out) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    gscatterResultList.clear();
    const bool hasAxes = isAxesValue(in[0]);
    GscatterInput input;
    NameValueMap pairs;
    parseArguments(in, hasAxes, input, pairs);
    validate(input);
    // The axes only once the arguments passed: a refused call leaves the figures as they were.
    Axis* axes = targetAxes(hasAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        // Covers only the creation of the lines and ends before the labels are set.
        NextPlotScope scope(*axes);
        createLines(input, *axes, pairs);
    }
    if (auto* cartesian = dynamic_cast<Axes*>(axes)) {
        // Written even when no name was given, so the label text of an earlier plot does not stay
        // on the axes.
        if (GraphicsBase* label = cartesian->findLabel("xlabel")) label->setProperty("String", textValue(input.xName));
        if (GraphicsBase* label = cartesian->findLabel("ylabel")) label->setProperty("String", textValue(input.yName));
    }
    finishPlotCall(*axes, out, gscatterResultList);
}

void drawGscatterOn(OpenglRender& render, GraphicsBase* object) {
    auto* line = dynamic_cast<LineObject*>(object);
    if (!line || equalsIgnoringCase(line->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = line->getDoubleVectorProperty("XData"), y = line->getDoubleVectorProperty("YData");
    // The two rows can be set separately and may differ in length; only complete pairs are drawn.
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    double z = 0;
    if (const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(line->parent)))
        if (axes->typeName == "Axes") {
            const std::vector<double> lim = axes->zLim();
            // The points are placed at the lower z limit of plain axes; for other parents z stays
            // 0.
            if (!lim.empty()) z = lim[0];
        }
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = {x[i], y[i], z};
    const bool clip = !equalsIgnoringCase(line->getStringProperty("Clipping"), "off");
    DrawRecord record = line->lineStyleRecord();
    if (line->getStringProperty("Marker") != "none") render.drawMarkers(points, markerDrawStyleOf(record), clip, true);
    // The markers are already drawn, so the record loses its marker before it is used for the
    // line.
    record.style.marker = "none";
    // createLines sets the style to "none", so a connecting line appears only if a name-value pair
    // or a later property change asks for one.
    if (line->getStringProperty("LineStyle") != "none") render.drawLines(points, lineDrawStyleOf(record), false, clip, true);
}

}  // namespace zelv::graph
