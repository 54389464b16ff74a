// errorbar: one error bar object per series; the shape rules of the data arguments are tables,
// and one cutter forms the series of every form.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/errorbar_plot.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Outlives the call, so errorbarBody empties it before parsing; createSeries fills it, and the
// limits and the call's output are then worked out from it.
CreatedObjects errorbarCallObjects;

constexpr const char* combinedShapes = "如果数据是向量和矩阵的组合，所有矩阵必须大小相同，向量具有矩阵维度之一的长度。";
constexpr const char* invalidData = "数据参数无效。";

// The null test comes first because isTextScalar takes the object itself.
bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

bool isOrientation(const std::string& t) {
    return equalsIgnoringCase(t, "vertical") || equalsIgnoringCase(t, "horizontal") || equalsIgnoringCase(t, "both");
}

// Shape classes: a vector is non-empty with one row or one column; a matrix is neither.
enum Kind : unsigned { Vec = 1, Mat = 2, Empty = 4 };
// Kinds are single bits so that one rule row can cover several of them; the tables are matched
// with a bitwise and.
constexpr unsigned MatOrEmpty = Mat | Empty;

struct Data {
    std::vector<double> e;
    long r = 0, c = 0;
    Kind kind = Empty;
    long numel() const { return r * c; }
};

Data dataOf(const value_ptr& v) {
    Data d;
    // Rows and columns describe the whole array only because parseArguments has already refused
    // more than two dimensions. Elements are stored column after column, which sliceOf relies on.
    d.r = rowsOf(*v);
    d.c = colsOf(*v);
    d.e = realElements(*v);
    // Empty is tested first, so a 1-by-0 array counts as Empty and not as a vector. A scalar is a
    // vector of one element.
    d.kind = d.numel() == 0 ? Empty : (d.r == 1 || d.c == 1) ? Vec : Mat;
    return d;
}

enum class Need { Nothing, Refused, SameNumel, NumelIsDim, NumelIsRows, SameSize, SameSizeUnlessEmpty };

// a is the argument being judged and ref the one it is measured against. For a ref of 3 rows and 4
// columns, NumelIsDim accepts vectors of 3 or 4 elements, NumelIsRows only those of 3.
bool holds(Need need, const Data& a, const Data& ref) {
    switch (need) {
    case Need::Nothing: return true;
    case Need::Refused: return false;
    case Need::SameNumel: return a.numel() == ref.numel();
    case Need::NumelIsDim: return a.numel() == ref.r || a.numel() == ref.c;
    case Need::NumelIsRows: return a.numel() == ref.r;
    case Need::SameSize: return a.r == ref.r && a.c == ref.c;
    // The subject may be empty while the reference is not.
    case Need::SameSizeUnlessEmpty: return a.kind == Empty || (a.r == ref.r && a.c == ref.c);
    }
    return false;
}

struct Check {
    Need need;
    const char* message;
};

// errorbar(y, err): the rule for err against y.
struct YRule {
    unsigned y, err;
    Check check;
};
// The rows cover every pair of kinds exactly once, so their order does not matter. A new row must
// keep that, because validate stops at the first match and lets a pair without a row through
// unchecked.
const YRule yRules[] = {
    {Vec, Vec, {Need::SameNumel, "向量长度必须相同。"}},
    {Vec, Mat, {Need::Refused, "如果 Y 或 Err 中的一个是向量一个是矩阵，只能 Y 是矩阵。"}},
    {Vec, Empty, {Need::Nothing, ""}},
    {MatOrEmpty, Vec, {Need::NumelIsDim, "如果 Y 是矩阵，矩阵的各维中必须有一维与向量的长度相等。"}},
    {MatOrEmpty, Mat, {Need::SameSize, "矩阵大小必须相同。"}},
    {MatOrEmpty, Empty, {Need::Nothing, ""}},
};

// errorbar(x, y, d...): x against y (or y against x), then each vector and each matrix d against
// x or y. A vector d with x and y both matrices must give each column its values (its rows).
struct XYRule {
    unsigned x, y;
    Check pair;
    bool pairSubjectIsY;
    Check vector, matrix;
    bool vectorAgainstX, matrixAgainstX;
    bool dOnlyWithData;  // d is checked only when y has elements
};
// Here too every pair of kinds of x and y has exactly one row. Some needs can never be met and so
// act as refusals: a non-empty vector x never has the size of an empty y, and a matrix error never
// has the size of a vector y.
const XYRule xyRules[] = {
    {Vec, Vec, {Need::SameNumel, "向量长度必须相同。"}, false, {Need::SameNumel, "向量长度必须相同。"},
     {Need::Refused, "x, y 均为向量时，误差条参数 err 必为向量。"}, true, true, false},
    {Vec, Mat, {Need::NumelIsDim, combinedShapes}, false, {Need::SameNumel, combinedShapes},
     {Need::SameSize, combinedShapes}, true, false, false},
    {Mat, Vec, {Need::NumelIsDim, combinedShapes}, true, {Need::SameNumel, combinedShapes},
     {Need::SameSize, combinedShapes}, false, true, false},
    {Empty, Vec, {Need::Nothing, ""}, false, {Need::SameNumel, combinedShapes}, {Need::SameSize, combinedShapes}, false,
     false, false},
    {Vec, Empty, {Need::SameSize, "矩阵大小必须相同。"}, false, {Need::Nothing, ""}, {Need::Nothing, ""}, false, false,
     false},
    {MatOrEmpty, MatOrEmpty, {Need::SameSizeUnlessEmpty, "矩阵大小必须相同。"}, false,
     {Need::NumelIsRows, combinedShapes}, {Need::SameSize, combinedShapes}, false, false, true},
};

void require(const Check& check, const Data& a, const Data& ref) {
    if (!holds(check.need, a, ref)) msg::arg_error(check.message);
}

// Two arguments mean y and err; three or more mean x, y and the errors. planSeries and sliceOf do
// no checks of their own and index by the sizes accepted here, so this must run before them.
void validate(const std::vector<Data>& data) {
    if (data.size() == 2) {
        for (const YRule& rule : yRules)
            if ((rule.y & data[0].kind) && (rule.err & data[1].kind)) return require(rule.check, data[1], data[0]);
        return;
    }
    const Data &x = data[0], &y = data[1];
    for (const XYRule& rule : xyRules) {
        if (!(rule.x & x.kind) || !(rule.y & y.kind)) continue;
        if (rule.pairSubjectIsY)
            require(rule.pair, y, x);
        else
            require(rule.pair, x, y);
        // With an empty y there is nothing to attach an error to, so the error arguments are not
        // looked at.
        if (rule.dOnlyWithData && y.kind == Empty) return;
        for (std::size_t k = 2; k < data.size(); ++k) {
            if (data[k].kind == Vec) require(rule.vector, data[k], rule.vectorAgainstX ? x : y);
            if (data[k].kind == Mat) require(rule.matrix, data[k], rule.matrixAgainstX ? x : y);
        }
        return;
    }
}

// How one argument enters each series.
enum class Source { Whole, Counting, Slice, EmptyValue, Zeros };

// count is the number of error bar objects, n the points in each; byColumn tells whether a series
// is a column or a row of the matrix arguments.
struct Plan {
    long count = 0, n = 0;
    bool byColumn = true;
    std::vector<Source> sources;  // per argument
};

// Turns the validated shapes into one cutting rule. A single series needs no cut; otherwise the
// matrix sets the number of series and vectors are reused whole in each of them.
Plan planSeries(const std::vector<Data>& data) {
    Plan p;
    const Data& y = data[data.size() == 2 ? 0 : 1];
    // The matrix the series are cut from (none for a single series); in those forms an empty
    // error argument of an x-y call becomes zeros.
    const Data* cut = nullptr;
    if (data.size() == 2) {
        if (y.kind == Vec) {
            p.count = 1;
            p.n = y.numel();
        } else {
            const Data& err = data[1];
            // Columns win when both dimensions fit, as with a square matrix. For y of 3 rows and 4
            // columns, an err of 3 elements gives 4 series of 3 points, and one of 4 elements
            // gives 3 series of 4 points.
            p.byColumn = err.kind != Vec || err.numel() == y.r;
            cut = &y;
        }
    } else {
        const Data& x = data[0];
        if (y.kind == Vec && x.kind != Mat) {
            p.count = 1;
            p.n = y.numel();
        } else if (x.kind == Vec) {
            p.byColumn = x.numel() == y.r;
            cut = &y;
        } else if (y.kind == Vec) {
            p.byColumn = y.numel() == x.r;
            cut = &x;
        } else {
            // Both are matrices, or x is empty: byColumn keeps its default, which matches the rule
            // that a vector error must have as many elements as y has rows.
            cut = &y;
        }
    }
    if (cut) {
        p.count = p.byColumn ? cut->c : cut->r;
        p.n = p.byColumn ? cut->r : cut->c;
    }
    const std::size_t first = data.size() == 2 ? 0 : 1;
    for (std::size_t k = 0; k < data.size(); ++k) {
        const Kind kind = data[k].kind;
        Source s = kind == Vec ? Source::Whole : Source::Slice;
        if (kind == Empty) {
            // What an empty argument means depends on its place: an empty x counts 1, 2, 3 and so
            // on, an empty error turns into zeros or stays empty, and an empty y keeps Slice,
            // which yields series without points.
            if (k < first)
                s = Source::Counting;
            else if (k > first)
                s = cut && data.size() > 2 ? Source::Zeros : Source::EmptyValue;
        }
        p.sources.push_back(s);
    }
    return p;
}

value_ptr sliceOf(const Data& d, bool byColumn, long k, long n) {
    std::vector<double> row(static_cast<std::size_t>(n));
    for (long j = 0; j < n; ++j) {
        // For a matrix of 3 rows and 4 columns and k = 1, by column reads elements 3, 4, 5 and by
        // row reads 1, 4, 7, 10. d must have the size of the matrix the plan was cut from, or the
        // index runs out of range.
        const long at = byColumn ? k * d.r + j : k + j * d.r;
        row[static_cast<std::size_t>(j)] = d.e[static_cast<std::size_t>(at)];
    }
    return rowValue(row);
}

// Takes its argument by value and changes that copy. Only error lengths go through it; x and y
// keep their signs.
std::vector<double> absolute(std::vector<double> v) {
    for (double& x : v) x = std::abs(x);
    return v;
}

// Which error argument (0-based among the error arguments) each of YNegativeDelta,
// YPositiveDelta, XNegativeDelta and XPositiveDelta takes; -1 leaves it empty.
std::array<int, 4> deltaSlots(std::size_t errors, const std::string& orientation) {
    // Four errors fill all slots in order and the orientation plays no part. One error serves both
    // directions, since pos is then 0. Two errors with "horizontal" give {-1, -1, 0, 1}: the first
    // is the negative x length, the second the positive one.
    if (errors == 4) return {0, 1, 2, 3};
    const int pos = errors == 2 ? 1 : 0;
    if (equalsIgnoringCase(orientation, "vertical")) return {0, pos, -1, -1};
    if (equalsIgnoringCase(orientation, "horizontal")) return {-1, -1, 0, pos};
    return {0, pos, 0, pos};
}

const char* const deltaNames[4] = {"YNegativeDelta", "YPositiveDelta", "XNegativeDelta", "XPositiveDelta"};

struct Parsed {
    std::vector<value_ptr> data;
    NameValueMap lineSpec;
    std::string orientation = "vertical";
};

void parseLineSpecText(const value_ptr& v, NameValueMap& map) {
    parseLineSpec(*textOf(*v), map, true);
    // A marker without a line style means points that are not joined, so the connecting line is
    // switched off explicitly. The caller must have checked v with isText, because textOf is
    // dereferenced unseen.
    if (!map.contains("LineStyle") && map.contains("Marker")) map.set("LineStyle", textValue("none"));
}

// Splits the inputs into numeric data, then an optional orientation and LineSpec, then name-value
// pairs. a is 1 when an axes comes first. No axes exist yet at this point, so an error thrown here
// changes nothing on screen.
void parseArguments(const inputs_t& in, std::size_t a, Parsed& p, NameValueMap& pairs) {
    if (!a && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::size_t count = 0;
    applyNameValuePairs(in, "ErrorBar", count, pairs);
    // count covers the inputs before the name-value pairs, a leading axes included, so given is
    // the number of data and text arguments.
    const std::size_t given = count > a ? count - a : 0;
    if (given <= 1) msg::arg_error("输入参数的数目不足。");
    std::size_t d = 0;
    for (std::size_t k = a; k < count; ++k) {
        if (!isNumericValue(in[k])) continue;
        if (ndimsOf(*in[k]) > 2) msg::arg_error("数据的维度不能超过二维。");
        ++d;
    }
    if (d < 2) msg::arg_error("输入参数的数目不足。");
    // The data arguments can be y and err, or x and y followed by one, two or four errors. Five
    // would mean three errors, which fit no set of directions.
    if (d == 5) msg::arg_error(invalidData);
    if (d > 6) msg::arg_error("数据参数过多。");
    // Six data arguments already name all four directions, so only a LineSpec may follow: 7 in
    // all. Otherwise an orientation and a LineSpec may follow, as in x, y, err, "both", "r--": 3 +
    // 2 = 5.
    const std::size_t largest = d == 6 ? 7 : d + 2;
    if (given > largest || (d == 6 && given < 6)) msg::arg_error(invalidData);
    // d counted numeric arguments wherever they stood. Requiring the first d to be numeric refuses
    // a text placed between them.
    for (std::size_t k = a; k < a + d; ++k)
        if (!isNumericValue(in[k])) msg::arg_error(invalidData);
    p.data.assign(in.begin() + static_cast<long>(a), in.begin() + static_cast<long>(a + d));
    const std::size_t extra = a + d;
    const std::size_t extras = given - d;
    for (std::size_t k = extra; k < extra + extras; ++k)
        if (!isText(in[k])) msg::arg_error(invalidData);
    if (d == 6) {
        if (extras == 1) parseLineSpecText(in[extra], p.lineSpec);
        return;
    }
    // A lone text is an orientation if it is one of the three words, else a LineSpec. With two
    // texts the orientation has to come first.
    if (extras == 1) {
        const std::string t = *textOf(*in[extra]);
        if (isOrientation(t))
            p.orientation = t;
        else
            parseLineSpecText(in[extra], p.lineSpec);
    } else if (extras == 2) {
        const std::string t = *textOf(*in[extra]);
        if (!isOrientation(t)) msg::arg_error(invalidData);
        p.orientation = t;
        parseLineSpecText(in[extra + 1], p.lineSpec);
    }
}

// Builds one object per series from the plan. Arguments that are the same in every series are
// turned into values once; only slices are made anew in each round.
void createSeries(Axis& axes, const Parsed& p, const std::vector<Data>& data, const NameValueMap& pairs) {
    const Plan plan = planSeries(data);
    const std::size_t first = data.size() == 2 ? 0 : 1;  // index of y; x (if any) at 0
    // Values shared by every series: made once.
    std::vector<value_ptr> whole(data.size());
    for (std::size_t k = 0; k < data.size(); ++k) {
        if (plan.sources[k] == Source::Whole)
            whole[k] = rowValue(k > first ? absolute(data[k].e) : data[k].e);
        else if (plan.sources[k] == Source::EmptyValue)
            whole[k] = rowValue({});
        else if (plan.sources[k] == Source::Zeros)
            whole[k] = rowValue(std::vector<double>(static_cast<std::size_t>(plan.n), 0.0));
    }
    std::vector<double> counting(static_cast<std::size_t>(plan.n));
    for (long i = 0; i < plan.n; ++i) counting[static_cast<std::size_t>(i)] = static_cast<double>(i + 1);
    const value_ptr countingRow = rowValue(counting);
    // The count passed is the number of error arguments: all data without y, and without x where
    // there is one.
    const std::array<int, 4> slots = deltaSlots(data.size() - first - 1, p.orientation);
    for (long s = 0; s < plan.count; ++s) {
        const auto valueOf = [&](std::size_t k) -> value_ptr {
            switch (plan.sources[k]) {
            case Source::Counting: return countingRow;
            case Source::Slice: {
                value_ptr v = sliceOf(data[k], plan.byColumn, s, plan.n);
                // The slice is unpacked, made absolute and packed again when it comes from an
                // error argument, which stands after y.
                return k > first ? rowValue(absolute(numbersOf(*v))) : v;
            }
            default: return whole[k];
            }
        };
        auto* object = new ErrorBarObject(axes.handle, "ErrorBar", "Errorbar");
        errorbarCallObjects.push_back(object);
        axes.nextPlotPending = false;
        object->setProperty("XData", first == 0 ? countingRow : valueOf(0));
        object->setProperty("YData", valueOf(first));
        // The LineSpec goes in before the pairs, so a pair naming the same property wins.
        for (const std::string& name : p.lineSpec.order) object->setProperty(name, p.lineSpec.find(name));
        object->applyProperties(pairs);
        // With a SeriesIndex among the pairs, the axes' counter is stepped back by one for each
        // object. The qualified call runs the GraphicsBase version of setProperty and bypasses any
        // override in the axes class.
        if (pairs.contains("SeriesIndex"))
            axes.GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
        // Lengths go in after the pairs, so a positional error replaces a delta of the same name
        // given as a pair. A slot of -1 is not touched, and a pair for that direction stands.
        for (int k = 0; k < 4; ++k)
            if (slots[static_cast<std::size_t>(k)] >= 0)
                object->setProperty(deltaNames[k], valueOf(first + 1 + static_cast<std::size_t>(slots[static_cast<std::size_t>(k)])));
    }
}

// The changed properties are not looked at: the limits are worked out anew whatever was set.
// Objects of another type in the list are passed over.
void onErrorbarPropertiesSet(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    std::vector<ErrorBarObject*> bars;
    for (GraphicsBase* o : objects)
        if (auto* e = dynamic_cast<ErrorBarObject*>(o)) bars.push_back(e);
    computeErrorbarLimits(bars);
}

void drawErrorbar(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawErrorbarOn(*render, object);
}

const TypeHandlerRow errorbarTypeHandlers[] = {
    {"Errorbar", &drawErrorbar, &onErrorbarPropertiesSet},
};
// Initialising this constant enters the table, so the handlers are known before any error bar is
// drawn.
const int errorbarTypeHandlersEntered = (registerTypeHandlers(errorbarTypeHandlers), 0);

}  // namespace

// All arguments are parsed and their shapes validated before targetAxes runs, so a refused call
// neither creates nor clears axes. The complex warning waits for the validation too and is printed
// only for calls that go ahead.
void errorbarBody(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    errorbarCallObjects.clear();
    const std::size_t a = isAxesValue(in[0]) ? 1 : 0;
    Parsed parsed;
    NameValueMap pairs;
    parseArguments(in, a, parsed, pairs);
    std::vector<Data> data;
    bool complex = false;
    // Each argument is copied into a Data with its real parts only; complexity is noted on the
    // side because the copy no longer shows it.
    for (const value_ptr& v : parsed.data) {
        data.push_back(dataOf(v));
        complex = complex || isComplexValue(v);
    }
    validate(data);
    if (complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
    Axis* axes = targetAxes(a ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        createSeries(*axes, parsed, data, pairs);
    }
    std::vector<ErrorBarObject*> bars;
    for (const GraphicsBase* o : errorbarCallObjects)
        bars.push_back(const_cast<ErrorBarObject*>(static_cast<const ErrorBarObject*>(o)));
    // Comes after the objects have all their deltas and before finishPlotCall, so the ranges are
    // in place when the call is finished.
    computeErrorbarLimits(bars);
    finishPlotCall(*axes, out, errorbarCallObjects);
}

// Stores in each object the extent of its points with their bars. For y = 1 with a negative length
// of 3 and a positive one of 2, the bar covers -2 to 3, the smallest positive value is 1 and the
// largest negative one is -2.
void computeErrorbarLimits(const std::vector<ErrorBarObject*>& objects) {
    const double inf = std::numeric_limits<double>::infinity();
    for (ErrorBarObject* o : objects) {
        const std::vector<double> x = o->getDoubleVectorProperty("XData"), y = o->getDoubleVectorProperty("YData");
        std::vector<double> deltas[4];
        for (int k = 0; k < 4; ++k) deltas[k] = o->getDoubleVectorProperty(deltaNames[k]);
        // XData and YData can be set one at a time and differ in length, so only the points both
        // have are used.
        const std::size_t n = std::min(x.size(), y.size());
        // A missing or non-finite length counts as 0.
        const auto length = [&](int k, std::size_t i) {
            const std::vector<double>& d = deltas[k];
            return i < d.size() && std::isfinite(d[i]) ? d[i] : 0.0;
        };
        // The minimum starts at plus infinity and the maximum at minus infinity, so the first
        // finite point replaces both. Without such a point the range stays inverted, lower end
        // above upper end.
        double xmin = inf, xmax = -inf, ymin = inf, ymax = -inf;
        double xpos = 1e15, xneg = -1e15, ypos = 1e15, yneg = -1e15;
        const auto sign = [](double v, double& pos, double& neg) {
            if (v > 0)
                pos = std::min(pos, v);
            else
                neg = std::max(neg, v);
        };
        for (std::size_t i = 0; i < n; ++i) {
            // A point with one non-finite coordinate is left out on both axes.
            if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
            const double yhi = y[i] + length(1, i), ylo = y[i] - length(0, i);
            const double xhi = x[i] + length(3, i), xlo = x[i] - length(2, i);
            xmin = std::min(xmin, xlo);
            xmax = std::max(xmax, xhi);
            ymin = std::min(ymin, ylo);
            ymax = std::max(ymax, yhi);
            for (double v : {yhi, y[i], ylo}) sign(v, ypos, yneg);
            for (double v : {xhi, x[i], xlo}) sign(v, xpos, xneg);
        }
        // The ranges are written directly here, bars included, and the flag marks that they do not
        // come from the plain data. Entries 0 and 1 hold the x and y extents, 3 and 4 the values
        // nearest zero on each side.
        o->rangeFromData = false;
        o->ranges[0] = {xmin, xmax};
        o->ranges[1] = {ymin, ymax};
        o->ranges[3] = {xpos, xneg};
        o->ranges[4] = {ypos, yneg};
    }
}

// Draws the line through the data points first and the bars with their caps on top. The two use
// separate styles, lineStyleRecord and barStyle.
void drawErrorbarOn(OpenglRender& render, GraphicsBase* object) {
    auto* bar = dynamic_cast<ErrorBarObject*>(object);
    if (!bar || equalsIgnoringCase(bar->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = bar->getDoubleVectorProperty("XData"), y = bar->getDoubleVectorProperty("YData");
    const std::size_t n = std::min(x.size(), y.size());
    const bool clip = !equalsIgnoringCase(bar->getStringProperty("Clipping"), "off");
    if (n > 0) {
        std::vector<Point3> points(n);
        for (std::size_t i = 0; i < n; ++i) points[i] = {x[i], y[i], 0};
        render.drawLines(points, lineDrawStyleOf(bar->lineStyleRecord()), false, clip, true);
    }
    std::vector<double> deltas[4];
    for (int k = 0; k < 4; ++k) deltas[k] = bar->getDoubleVectorProperty(deltaNames[k]);
    // A direction counts as present when either of its two delta lists has elements; without any
    // the work ends at the data line.
    const bool vertical = !deltas[0].empty() || !deltas[1].empty();
    const bool horizontal = !deltas[2].empty() || !deltas[3].empty();
    if (!vertical && !horizontal) return;
    const double c = bar->capSizePixels();
    double cx = c, cy = c;
    if (const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(bar->parent))) {
        const std::vector<double> xl = axes->xLim(), yl = axes->yLim();
        // The cap size is in pixels and the pieces are in data units. With limits [0, 10] over 500
        // pixels and c = 6, cx is 10 * 6 / 500 = 0.12 to each side. cx is used for the caps of
        // vertical bars, cy for those of horizontal ones.
        if (xl.size() >= 2 && axes->pixelLength[0] > 0) cx = (xl[1] - xl[0]) * c / axes->pixelLength[0];
        if (yl.size() >= 2 && axes->pixelLength[1] > 0) cy = (yl[1] - yl[0]) * c / axes->pixelLength[1];
    }
    // Every bar and cap is a two-point piece of one polyline, cut off from the next by a point
    // that is not drawn.
    const double gap = std::numeric_limits<double>::quiet_NaN();
    std::vector<Point3> pieces;
    const auto piece = [&](Point3 p, Point3 q) {
        // The break goes in front of every piece except the first, so the list never begins or
        // ends with a gap point.
        if (!pieces.empty()) pieces.push_back({gap, gap, gap});
        pieces.push_back(p);
        pieces.push_back(q);
    };
    // The length at i, 0 when missing or not finite; `capped` whether that end takes a cap.
    const auto length = [&](int k, std::size_t i, bool& capped) {
        // capped is overwritten by each call, so the loop below must copy it into top, bottom,
        // right or left before asking for the next length.
        const std::vector<double>& d = deltas[k];
        capped = i < d.size() && std::isfinite(d[i]);
        return capped ? d[i] : 0.0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        bool capped = false;
        if (vertical) {
            const double u = length(1, i, capped);
            const bool top = capped && !deltas[1].empty();
            const double d = length(0, i, capped);
            const bool bottom = capped && !deltas[0].empty();
            // The bar is drawn even if one length is missing; that side then ends at the data
            // point and gets no cap. At y = 5 with lengths 2 up and none down, it runs from 7 to 5
            // with a cap at 7 only.
            piece({x[i], y[i] + u, 0}, {x[i], y[i] - d, 0});
            if (top) piece({x[i] + cx, y[i] + u, 0}, {x[i] - cx, y[i] + u, 0});
            if (bottom) piece({x[i] + cx, y[i] - d, 0}, {x[i] - cx, y[i] - d, 0});
        }
        if (horizontal) {
            const double r = length(3, i, capped);
            const bool right = capped && !deltas[3].empty();
            const double l = length(2, i, capped);
            const bool left = capped && !deltas[2].empty();
            // The same steps along x: slot 3 reaches to the right, slot 2 to the left, and the
            // caps stand upright with half length cy.
            piece({x[i] + r, y[i], 0}, {x[i] - l, y[i], 0});
            if (right) piece({x[i] + r, y[i] + cy, 0}, {x[i] + r, y[i] - cy, 0});
            if (left) piece({x[i] - l, y[i] + cy, 0}, {x[i] - l, y[i] - cy, 0});
        }
    }
    // All bars and caps go out in one call. The list is empty when no point has two finite
    // coordinates.
    if (!pieces.empty()) render.drawLines(pieces, lineDrawStyleOf(bar->barStyle()), false, clip, true);
}

}  // namespace zelv::graph
