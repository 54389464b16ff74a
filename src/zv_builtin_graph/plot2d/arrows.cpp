// feather and compass: arrows from (U, V) or Z, as lines of five points drawn by one handler.
#include "plot2d/arrows.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Turns a vector field into arrow line objects and later paints them. plotArrows parses and
// size-checks its arguments, obtains the axes, and has createArrows build one line per element
// through arrowPoints and addArrowObject, plus a flat base line when the axes are not polar. The
// list below gathers the lines of the current call: plotArrows empties it at the start and hands
// it to finishPlotCall at the end. Painting runs separately through the registered "Feather"
// handler, which reads XData and YData back and relies on the point order that arrowPoints wrote.
CreatedObjects arrowResultList;

// A string array must hold exactly one element; a char array may be empty in any shape, otherwise
// it must be a single row.
bool isArrowText(const za_obj& v) {
    if (v.type() == ZA_STRING) return numelOf(v) == 1;
    return v.type() == ZA_CHAR && (numelOf(v) == 0 || (ndimsOf(v) == 2 && rowsOf(v) == 1));
}

// Slot 0 holds U or Z, slot 1 V (null for the one-array forms).
void parseArrowArguments(const inputs_t& in, bool hasAxes, SeriesGroup& group, NameValueMap& pairs) {
    const std::size_t pos = hasAxes ? 1 : 0;
    if (!hasAxes && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::size_t count = 0;
    applyNameValuePairs(in, "Line", count, pairs);
    // The leading arguments without the axes; the clamp keeps the unsigned subtraction from
    // wrapping when count is below pos.
    const std::size_t m = count >= pos ? count - pos : 0;
    const char* badX = "无效的参数 x，请详细对照帮助信息。";
    const char* badY = "无效的参数 y，请详细对照帮助信息。";
    group.data.assign(2, value_ptr());
    // Two arguments are ambiguous: text in second place means (Z, LineSpec) and leaves slot 1
    // null, anything else is read as (U, V).
    if (m == 2 && isArrowText(*in[pos + 1])) {
        parseLineSpec(in[pos + 1]->as_string(), group.properties, true);
    } else if (m == 2 || m == 3) {
        if (m == 3) {
            if (!isArrowText(*in[pos + 2])) msg::arg_error("无效的参数 LineSpec，请详细对照帮助信息。");
            parseLineSpec(in[pos + 2]->as_string(), group.properties, true);
        }
        if (!isNumericValue(in[pos + 1])) msg::arg_error(badY);
        group.data[1] = in[pos + 1];
    } else if (m != 1) {
        msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    }
    if (!isNumericValue(in[pos])) msg::arg_error(badX);
    group.data[0] = in[pos];
}

void checkArrowSizes(const SeriesGroup& group) {
    if (!group.data[1]) return;
    const za_obj& u = *group.data[0];
    const za_obj& v = *group.data[1];
    // A 1x1 value counts as a vector, an empty one does not. Two vectors need only equal lengths,
    // so 1x3 goes with 3x1; every other pairing must agree in rows and columns.
    const auto isVector = [](const za_obj& a) { return numelOf(a) > 0 && (rowsOf(a) == 1 || colsOf(a) == 1); };
    if (isVector(u) && isVector(v)) {
        if (numelOf(u) != numelOf(v)) msg::arg_error("向量长度必须相同。");
    } else if (rowsOf(u) != rowsOf(v) || colsOf(u) != colsOf(v)) {
        msg::arg_error("矩阵大小必须相同。");
    }
}

std::vector<std::complex<double>> complexElements(const za_obj& value) {
    const std::vector<double> re = realElements(value);
    // The real parts fix the length and serve as the result for real input; for the two complex
    // types each element is then overwritten from the payload, which still has the imaginary part.
    std::vector<std::complex<double>> out(re.begin(), re.end());
    if (value.type() == ZA_COMPLEX_DOUBLE) {
        const auto& m = value.payload<matrix<std::complex<double>>>();
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = m(static_cast<long>(k));
    } else if (value.type() == ZA_COMPLEX_SINGLE) {
        const auto& m = value.payload<matrix<std::complex<float>>>();
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = std::complex<double>(m(static_cast<long>(k)));
    }
    return out;
}

void addArrowObject(Axis& axes, const std::vector<double>& x, const std::vector<double>& y, const value_ptr& rdata,
                    const SeriesGroup& group, const NameValueMap& pairs, bool seriesGiven) {
    auto* line = new LineObject(axes.handle, "Line", "Feather");
    arrowResultList.push_back(line);
    if (rdata) line->setProperty("RData", rdata);
    axes.nextPlotPending = false;
    line->setProperty("XData", makeColumnsMatrixValue(x));
    line->setProperty("YData", makeColumnsMatrixValue(y));
    line->applyProperties(pairs);
    // Takes back one step of the axes' series counter per object, but only when the caller named
    // SeriesIndex; the default that createArrows adds leaves the counter alone.
    if (seriesGiven)
        axes.GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
    // Set last, so a LineSpec entry overrides a name-value pair for the same property.
    for (const std::string& name : group.properties.order) line->setProperty(name, group.properties.entries.at(name));
}

void createArrows(const SeriesGroup& group, Axis& axes, NameValueMap& pairs, bool polar) {
    std::vector<std::complex<double>> vectors = complexElements(*group.data[0]);
    if (group.data[1]) {
        const std::vector<std::complex<double>> v = complexElements(*group.data[1]);
        // Adds i*V, so real U=3, V=4 becomes 3+4i. A complex V also shifts the real part: U=1+2i,
        // V=3+4i gives -3+5i.
        for (std::size_t i = 0; i < vectors.size(); ++i) vectors[i] += std::complex<double>(0, 1) * v[i];
    }
    // Must be read before the default is stored in pairs, or the default would look like the
    // caller's choice.
    const bool seriesGiven = pairs.contains("SeriesIndex");
    if (!seriesGiven) pairs.set("SeriesIndex", makeScalarValue(1));
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        // Feather tails sit at 1, 2, 3 and so on along the x axis, compass tails at the origin: a
        // second element 3+4i runs from (2, 0) to (5, 4) or from (0, 0) to (3, 4).
        const double x0 = polar ? 0.0 : static_cast<double>(i + 1);
        const double x1 = x0 + vectors[i].real(), y1 = vectors[i].imag();
        std::vector<double> x(5), y(5);
        arrowPoints(x0, 0.0, x1, y1, x.data(), y.data());
        addArrowObject(axes, x, y, polar ? makeScalarValue(std::sqrt(x1 * x1 + y1 * y1)) : value_ptr(), group, pairs,
                       seriesGiven);
    }
    // The base line has only two points, so drawFeatherOn finds no head in it. It is added even
    // when there are no elements.
    if (!polar)
        addArrowObject(axes, {1.0, static_cast<double>(vectors.size())}, {0.0, 0.0}, value_ptr(), group, pairs,
                       seriesGiven);
}

void drawFeather(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawFeatherOn(*render, object);
}

const TypeHandlerRow featherTypeHandlers[] = {{"Feather", &drawFeather, nullptr}};
// The comma expression runs the registration during static initialisation; the int exists only to
// hold that call.
const int featherTypeHandlersEntered = (registerTypeHandlers(featherTypeHandlers), 0);

}  // namespace

void arrowPoints(double x0, double y0, double x1, double y1, double* x, double* y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The foot of the head, six sevenths of the way to the tip.
    const double hx = dx * 0.8571428571428571 + x0, hy = 0.8571428571428571 * dy + y0;
    // Half the head's width: a seventh of the length times tan 30°. An arrow from (0, 0) to (7, 0)
    // has its foot at x=6 and barbs at y=-0.577 and y=0.577.
    const double w = length * 0.14285714285714285 / 1.7320508075688772;
    double e1x, e1y, e2x, e2y;
    // Vertical arrows are split off because the slope below divides by dx. A zero-length arrow
    // lands here too, with w=0 and all five points equal.
    if (x0 == x1) {
        e1x = hx - w, e1y = hy, e2x = hx + w, e2y = hy;
    } else if (y0 == y1) {
        e1x = hx, e1y = hy - w, e2x = hx, e2y = hy + w;
    } else {
        const double m = dy / dx;
        // The complement of the shaft's angle gives the direction across the shaft. fabs keeps it
        // acute, so the sign of a must follow the slope to keep the barbs perpendicular. For (3,
        // 4), c is about 0.330 and s 0.247, giving offsets (0.330, -0.247) and its opposite.
        const double theta = 1.5707963267948966 - std::atan(std::fabs(m));
        const double c = w * std::cos(theta), s = w * std::sin(theta);
        const double a = m < 0 ? c : -c;
        e1x = hx - a, e1y = hy - s, e2x = hx + a, e2y = hy + s;
    }
    // The tip comes again between the barbs so that the last three points draw the open head in
    // one stroke.
    const double xs[5] = {x0, x1, e1x, x1, e2x}, ys[5] = {y0, y1, e1y, y1, e2y};
    std::copy_n(xs, 5, x);
    std::copy_n(ys, 5, y);
}

void plotArrows(inputs_t& in, outputs_t& out, const char* axesKind) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    arrowResultList.clear();
    const bool hasAxes = isAxesValue(in[0]);
    SeriesGroup group;
    NameValueMap pairs;
    // Checked before any axes exist, so that a refused call leaves nothing behind.
    parseArrowArguments(in, hasAxes, group, pairs);
    checkArrowSizes(group);
    Axis* axes = targetAxes(hasAxes ? in[0] : value_ptr(), axesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        // The inner block ends this scope object before finishPlotCall runs.
        NextPlotScope scope(*axes);
        createArrows(group, *axes, pairs, equalsIgnoringCase(axesKind, polarAxesKind));
    }
    finishPlotCall(*axes, out, arrowResultList);
}

void drawFeatherOn(OpenglRender& render, GraphicsBase* object) {
    auto* line = dynamic_cast<DrawObject*>(object);
    if (!line || equalsIgnoringCase(line->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = line->getDoubleVectorProperty("XData"), y = line->getDoubleVectorProperty("YData");
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<Point3> shaft, head;
    // Points 0 and 1 are the shaft and whatever follows is the head, so data of another length is
    // still split after the second point.
    for (std::size_t k = 0; k < n; ++k) (k < 2 ? shaft : head).push_back({x[k], y[k], 0.0});
    DrawRecord record = line->lineStyleRecord();
    if (record.style.marker != "none") {
        std::vector<Point3> marks(shaft);
        marks.insert(marks.end(), head.begin(), head.end());
        render.drawMarkers(marks, markerDrawStyleOf(record), true, true);
    }
    // The markers of all points were drawn above in one go; clearing the marker keeps it out of
    // both polyline styles.
    record.style.marker = "none";
    render.drawLines(shaft, lineDrawStyleOf(record), false, true, true);
    if (!head.empty()) render.drawLines(head, lineDrawStyleOf(record), false, true, true);
}

}  // namespace zelv::graph
