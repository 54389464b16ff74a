// quiver and quiver3: one arrow object per call from the numeric forms, a LineSpec, 'filled' and
// trailing Name-Value pairs.
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/plots3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// Objects made by the latest call, one list for each builtin. quiverBody empties the list it is
// about to use once the input and output counts have passed, so the objects of the previous call
// are listed until then.
CreatedObjects quiverResultList;
CreatedObjects quiver3ResultList;

const char* const inconsistentPairs = "参数-值对组不一致。";

struct QuiverArguments {
    std::vector<value_ptr> numeric;
    // Stands unless a trailing number follows the data; makeQuiver turns it into AutoScaleFactor
    // or switches AutoScale off.
    double scale = 0.9;
    bool filled = false;
    NameValueMap lineSpec;
    NameValueMap pairs;
};

std::vector<long> dims(const value_ptr& v) { return marker::dimsOf(v); }
bool isVector(const value_ptr& v) { return marker::isVectorValue(v); }
long numel(const value_ptr& v) { return numelOf(*v); }
long dimAt(const value_ptr& v, std::size_t k) {
    const std::vector<long> d = dims(v);
    return k < d.size() ? d[k] : 1;
}

// Default coordinates 1, 2, ..., n as a 1-by-n row; the returned value takes over the matrix.
value_ptr countingRow(long n) {
    auto* m = new matrix<double>(1, n);
    for (long k = 0; k < n; ++k) m->data()[k] = static_cast<double>(k + 1);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// The y of quiver3 when Z is a vector: the arrows then stand along the line y = 1.
value_ptr onesRow(long n) {
    auto* m = new matrix<double>(1, n);
    for (long k = 0; k < n; ++k) m->data()[k] = 1;
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// Sorts the arguments after the axes and before the pairs: numbers first, then texts.
void readArguments(const inputs_t& in, std::size_t first, QuiverArguments& a) {
    // The pair reader gives back in n the end of the leading arguments, which bounds the loop
    // below.
    std::size_t n = 0;
    applyNameValuePairs(in, "Quiver", n, a.pairs);
    bool textSeen = false, complex = false;
    for (std::size_t k = first; k < n; ++k) {
        const value_ptr& v = in[k];
        if (isNumericValue(v)) {
            // Once a text has been read, a further number is refused, so the numeric list is one
            // unbroken run whose positions quiverData and quiver3Data can rely on.
            if (textSeen) msg::arg_error(inconsistentPairs);
            a.numeric.push_back(v);
            continue;
        }
        if (!v || !isTextScalar(*v)) msg::arg_error(inconsistentPairs);
        textSeen = true;
        const std::string text = textOf(*v).value_or("");
        if (equalsIgnoringCase(text, "filled")) {
            a.filled = true;
            continue;
        }
        // One LineSpec per call: a second text is refused when the first has left entries.
        // 'filled' leaves none, so it may stand on either side of the LineSpec.
        if (!a.lineSpec.entries.empty()) msg::arg_error(inconsistentPairs);
        try {
            parseLineSpec(text, a.lineSpec, true);
        } catch (const std::invalid_argument&) {
            msg::arg_error(inconsistentPairs);
        }
        // A marker takes the arrow heads off.
        if (a.lineSpec.contains("Marker")) a.lineSpec.set("ShowArrowHead", textValue("off"));
    }
    for (value_ptr& v : a.numeric) {
        if (v->type() == ZA_DOUBLE) continue;
        // Asked before the cast, because v is replaced by its double form on the next line and the
        // imaginary part can no longer be seen there.
        complex = complex || isComplexValue(v);
        v = internal::matrix_numeric_cast<ZA_DOUBLE>(v);
    }
    const std::size_t k = a.numeric.size();
    // The data come in sets of 2 or 4 (quiver) and 4 or 6 (quiver3), so an odd count means the
    // last number is the scale. quiver(U, V, 0.5) has k = 3 and takes 0.5. The number stays in the
    // list, and the data functions skip it by accepting both counts.
    if (k == 3 || k == 5 || k == 7) {
        try {
            a.scale = a.numeric.back()->as_double();
        } catch (const std::invalid_argument&) {
            msg::arg_error("AutoScaleFactor 必须为标量双精度值。");
        }
    }
    // Printed before the sizes are checked, so a call refused later for its sizes has already
    // shown the warning.
    if (complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
}

// The data properties of the object to make, checked; empty when U has no elements.
using DataList = std::vector<std::pair<const char*, value_ptr>>;

void checkDimensions(const std::vector<value_ptr>& values, const char* message) {
    for (const value_ptr& v : values)
        if (dims(v).size() > 3) msg::arg_error(message);
}

// The count picks the form: 2 or 3 numbers are U and V, 4 or 5 are X, Y, U and V, the odd one
// being the scale. An empty list tells quiverBody to make no object.
DataList quiverData(const std::vector<value_ptr>& a) {
    const std::size_t k = a.size();
    if (k == 2 || k == 3) {
        const value_ptr &u = a[0], &v = a[1];
        checkDimensions({u, v}, "U 和 V 不支持维度超过 3 的数据。");
        if (dims(u) != dims(v)) msg::arg_error("U 和 V 的大小必须相同。");
        if (numel(u) == 0) return {};
        // Without coordinates the arrows stand on the grid of U's subscripts. For a 3-by-4 U, x is
        // 1 to 4 and y is 1 to 3; computeQuiverArrows spreads them over the 12 arrows.
        return {{"XData", countingRow(dimAt(u, 1))}, {"YData", countingRow(dimAt(u, 0))}, {"UData", u}, {"VData", v}};
    }
    if (k == 4 || k == 5) {
        const value_ptr &x = a[0], &y = a[1], &u = a[2], &v = a[3];
        checkDimensions({x, y, u, v}, "X , Y, U 和 V 不支持维度超过 3 的数据。");
        if (dims(u) != dims(v)) msg::arg_error("U 和 V 的大小必须相同。");
        // X and Y must be both vectors or both not, since each branch below checks the two by one
        // rule.
        if (isVector(x) != isVector(y))
            msg::arg_error("X 和 Y 的大小必须与 U 的大小匹配，或 X 和 Y 必须为长度分别与 U 的列数和行数匹配的向量。");
        if (isVector(x)) {
            if (numel(x) != numel(u) && numel(x) != dimAt(u, 1)) msg::arg_error("X 的大小必须与 U 的大小或 U 的列数匹配。");
            if (numel(y) != numel(u) && numel(y) != dimAt(u, 0)) msg::arg_error("Y 的大小必须与 U 的大小或 U 的行数匹配。");
        } else {
            if (dims(x) != dims(u)) msg::arg_error("X 的大小必须与 U 的大小匹配。");
            if (dims(y) != dims(u)) msg::arg_error("Y 的大小必须与 U 的大小匹配。");
        }
        // Tested after the sizes, so an empty U does not hide a mismatch in the other arguments.
        if (numel(u) == 0) return {};
        return {{"XData", x}, {"YData", y}, {"UData", u}, {"VData", v}};
    }
    // Reached with 0, 1 or more than 5 numbers, such as quiver(U, 'r'), which passes the count
    // check in quiverBody on the strength of its text.
    throw std::invalid_argument(formatText("quiver 不支持 %s 个前导数值输入。", std::to_string(k)));
}

// The three comparisons chain, so passing them means that Z, U, V and W have the same dimensions.
void checkQuiver3Sizes(const value_ptr& z, const value_ptr& u, const value_ptr& v, const value_ptr& w) {
    if (dims(u) != dims(v)) msg::arg_error("U 和 V 的大小必须相同。");
    if (dims(z) != dims(u)) msg::arg_error("Z 和 U 的大小必须相同。");
    if (dims(v) != dims(w)) msg::arg_error("V 和 W 的大小必须相同。");
}

DataList quiver3Data(const std::vector<value_ptr>& a) {
    const std::size_t k = a.size();
    if (k == 4 || k == 5) {
        const value_ptr &z = a[0], &u = a[1], &v = a[2], &w = a[3];
        checkDimensions({z, u, v, w}, "Z , U, V 和 W 不支持维度超过 3 的数据。");
        checkQuiver3Sizes(z, u, v, w);
        if (numel(u) == 0) return {};
        // A vector Z of n elements gets x = 1 to n and n ones for y. A 3-by-4 Z gets x = 1 to 4
        // along its columns and y = 1 to 3 along its rows.
        const bool vector = isVector(z);
        value_ptr x = vector ? countingRow(numel(z)) : countingRow(dimAt(z, 1));
        value_ptr y = vector ? onesRow(numel(z)) : countingRow(dimAt(z, 0));
        return {{"XData", x}, {"YData", y}, {"ZData", z}, {"UData", u}, {"VData", v}, {"WData", w}};
    }
    if (k == 6 || k == 7) {
        const value_ptr &x = a[0], &y = a[1], &z = a[2], &u = a[3], &v = a[4], &w = a[5];
        checkDimensions({x, y, z, u, v, w}, "X , Y , Z , U , V 和 W 不支持维度超过 3 的数据。");
        checkQuiver3Sizes(z, u, v, w);
        const char* xText = "X 的大小必须与 Z 的大小或 Z 的列数匹配。";
        const char* yText = "Y 的大小必须与 Z 的大小或 Z 的行数匹配。";
        // With a vector Z only the lengths of X and Y count, so a row may go with a column. With a
        // matrix Z each of X and Y is judged alone: a vector along its columns or rows, or an
        // array of Z's dimensions.
        if (isVector(z)) {
            if (!isVector(x) || numel(x) != numel(z)) msg::arg_error(xText);
            if (!isVector(y) || numel(y) != numel(z)) msg::arg_error(yText);
        } else {
            if (isVector(x) ? numel(x) != dimAt(z, 1) : dims(x) != dims(z)) msg::arg_error(xText);
            if (isVector(y) ? numel(y) != dimAt(z, 0) : dims(y) != dims(z)) msg::arg_error(yText);
        }
        if (numel(u) == 0) return {};
        return {{"XData", x}, {"YData", y}, {"ZData", z}, {"UData", u}, {"VData", v}, {"WData", w}};
    }
    throw std::invalid_argument(formatText("quiver3 不支持 %s 个前导数值输入。", std::to_string(k)));
}

// Later settings win over earlier ones: data and scale first, then 'filled', then the LineSpec,
// and the Name-Value pairs last. The geometry is not computed here.
QuiverObject* makeQuiver(Axis& axes, bool threeD, const DataList& data, const QuiverArguments& a,
                         CreatedObjects& created) {
    auto* q = new QuiverObject(axes.handle, "Quiver", threeD ? "Quiver3" : "Quiver");
    created.push_back(q);
    q->threeDimensional = threeD;
    axes.nextPlotPending = false;
    for (const auto& [name, value] : data) q->setProperty(name, value);
    // A scale of 0 or below turns automatic scaling off, and the arrows keep the lengths given in
    // the data.
    if (std::abs(a.scale) < std::numeric_limits<double>::epsilon() || a.scale < 0)
        q->setProperty("AutoScale", textValue("off"));
    else
        q->setProperty("AutoScaleFactor", makeScalarValue(a.scale));
    if (a.filled && !holdsProperty(a.pairs, "MarkerFaceColor")) q->setProperty("MarkerFaceColor", textValue("auto"));
    // The LineSpec's marker edge colour is not taken: the edge stays "auto".
    for (const std::string& name : a.lineSpec.order)
        if (name != "MarkerEdgeColor") q->setProperty(name, a.lineSpec.entries.at(name));
    q->applyProperties(a.pairs);
    if (holdsProperty(a.pairs, "SeriesIndex"))
        axes.GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
    return q;
}

}  // namespace

// Reads the arguments, checks the data, finds the axes, makes the object and computes its arrows,
// in that order. The two builtins differ in the data function, the result list and the threeD flag
// carried into the object.
void quiverBody(inputs_t& in, outputs_t& out, bool threeD) {
    // The count includes a leading axes and any text, so it is only a first sieve, which also
    // makes in[0] readable below. The data functions count the numbers.
    if (in.size() < (threeD ? 4u : 2u)) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    CreatedObjects& created = threeD ? quiver3ResultList : quiverResultList;
    created.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    if (!leadingAxes && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    QuiverArguments a;
    readArguments(in, leadingAxes ? 1 : 0, a);
    const DataList data = threeD ? quiver3Data(a.numeric) : quiverData(a.numeric);
    // Every check is done before the axes are looked up, so a refused call changes nothing.
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    QuiverObject* made = nullptr;
    // With an empty U the axes are still looked up and the call ends normally with no object in
    // the list.
    if (!data.empty()) {
        NextPlotScope scope(*axes);
        made = makeQuiver(*axes, threeD, data, a, created);
    }
    if (made) {
        // Must follow makeQuiver, because it reads the data, AutoScale, AutoScaleFactor and
        // MaxHeadSize, which the pairs may have changed last.
        computeQuiverArrows(*made);
        applyNextPlot(axes, threeD ? 0 : 1);
    }
    finishPlotCall(*axes, out, created);
}

}  // namespace zelv::graph
