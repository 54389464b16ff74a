// spy: one marker per nonzero element of a matrix, at (column, row), in axes with the rows
// running downwards.
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <string>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/series_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// The pattern line: its points are the nonzero positions, drawn as markers only.
class SpyLine : public LineObject {
public:
    // The string "Spy" is also the key of the handler row further down; the two have to stay the
    // same for drawSpy to be reached.
    explicit SpyLine(std::int32_t parentHandle) : LineObject(parentHandle, "Line", "Spy") {}
    std::vector<Point3> points;
};

// NaN differs from 0, so NaN elements count as nonzero.
template <class T> bool isNonzero(const T& v) { return v != T(0); }
// One nonzero part is enough: 0+2i is marked.
template <class T> bool isNonzero(const std::complex<T>& v) { return v.real() != T(0) || v.imag() != T(0); }

int toInt(long v) { return static_cast<int>(v); }

// Walks the elements in column-major order and turns the linear index k into a 1-based position.
// With r = 3, k = 4 gives column 4 / 3 + 1 = 2 and row 4 % 3 + 1 = 2. New points go after those
// already in the vector.
template <class T> void appendDense(const matrix<T>& a, std::vector<Point3>& points, int& rows, int& cols) {
    const long n = a.size();
    // An empty array leaves rows and cols as the caller set them, and the divisions by r below
    // never see r = 0.
    if (n == 0) return;
    rows = toInt(a.rows());
    cols = toInt(a.ndims() > 1 ? a.dim(1) : 1);
    const long r = a.rows();
    const T* data = a.data();
    for (long k = 0; k < n; ++k)
        if (isNonzero(data[k]))
            points.push_back({static_cast<double>(k / r + 1), static_cast<double>(k % r + 1), 0.0});
}

// The stored entries column by column: no full copy of the matrix is made.
template <class T> void appendSparse(const sparse_matrix<T>& a, std::vector<Point3>& points, int& rows, int& cols) {
    const long r = a.rows(), c = a.cols();
    if (r * c == 0) return;
    rows = toInt(r);
    cols = toInt(c);
    // Column j owns the entries from start[j] up to, but not including, end[j]. Since the end is
    // read from its own array, nothing here relies on one column's entries touching the next
    // one's.
    const long* start = a.jc();
    const long* end = a.jce();
    const long* row = a.ir();
    const T* values = a.pr();
    // Room for every stored entry at once: their number is known without a pass.
    std::vector<Point3> out;
    // The caller's points move into out, grow there and are swapped back at the end, so earlier
    // points stay in front. The reserved room is an upper bound, because stored entries whose
    // value is zero are skipped.
    out.swap(points);
    out.reserve(out.size() + static_cast<std::size_t>(a.nnz()));
    for (long j = 0; j < c; ++j)
        for (long p = start[j]; p < end[j]; ++p)
            if (isNonzero(values[p])) out.push_back({static_cast<double>(j + 1), static_cast<double>(row[p] + 1), 0.0});
    out.swap(points);
}

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

// The range includes both ends, so a dense logical array passes here and is refused later in
// spyBody with a message of its own.
bool spyInputType(int code) { return (code >= ZA_INT8 && code <= ZA_LOGICAL) || is_sparse(code); }

// Arguments after the first may come in any order: text is parsed into lineSpec, a number sets
// markerSize, and the last number wins. Without a number markerSize keeps the caller's value.
void parseSpyArguments(const inputs_t& in, NameValueMap& lineSpec, double& markerSize) {
    if (!spyInputType(in[0]->type())) msg::arg_error("变量无法识别。");
    for (std::size_t i = 1; i < in.size(); ++i) {
        const value_ptr& v = in[i];
        if (isText(v)) {
            parseLineSpec(*textOf(*v), lineSpec, true);
        } else if (isNumericValue(v)) {
            const std::vector<double> e = realElements(*v);
            if (e.size() != 1) msg::arg_error("值不是数值标量。");
            // The negated comparison also rejects NaN, and isfinite rejects +Inf, which spyBody
            // keeps as its mark for "no size given".
            if (!(e[0] > 0) || !std::isfinite(e[0])) msg::arg_error("标记大小应为大于 0 的实数值。");
            markerSize = e[0];
        } else {
            msg::arg_error("变量无法识别。");
        }
    }
}

// Finds the render target and leaves the drawing to drawSpyOn, which can then be called with
// another target.
void drawSpy(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawSpyOn(*render, object);
}

const TypeHandlerRow spyTypeHandlers[] = {{"Spy", &drawSpy, nullptr}};
// The constant exists only for its initialiser, which registers the table during static
// initialisation; the table stands above it so that it is ready by then.
const int spyTypeHandlersEntered = (registerTypeHandlers(spyTypeHandlers), 0);

}  // namespace

bool appendNonzeroPositions(const za_obj& value, std::vector<Point3>& points, int& rows, int& cols) {
    // The type code alone is not enough: the cases below read the payload.
    if (!value.has_payload()) return false;
    switch (value.type()) {
// Each element type in the list becomes one case that reads the payload with the matching matrix
// type.
#define ZV_DENSE_CASE(T, CODE)                                              \
    case CODE:                                                              \
        appendDense(value.payload<matrix<T>>(), points, rows, cols);        \
        return true;
        ZV_DENSE_ELEMENT_TYPES(ZV_DENSE_CASE)
#undef ZV_DENSE_CASE
#define ZV_SPARSE_CASE(T, CODE)                                             \
    case CODE:                                                              \
        appendSparse(value.payload<sparse_matrix<T>>(), points, rows, cols); \
        return true;
        ZV_SPARSE_ELEMENT_TYPES(ZV_SPARSE_CASE)
#undef ZV_SPARSE_CASE
        default:
            return false;
    }
}

// Checks all arguments first, then collects the points, creates the line and fits the axes to the
// matrix size.
void spyBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The output list must hold exactly one slot, and that slot must be one the caller does not
    // want filled.
    if (!noOutputWanted(out)) msg::arg_error("输出参数太多。");
    NameValueMap lineSpec;
    // Infinity stands for "no size given"; MarkerSize is then left untouched.
    double markerSize = std::numeric_limits<double>::infinity();
    parseSpyArguments(in, lineSpec, markerSize);
    // Refused before any axes exist.
    if (in[0]->type() == ZA_LOGICAL) msg::arg_error("不支持这种类型的输入。");
    Axis* axes = currentAxesOfKind(cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    // These zeros remain for an empty matrix, which gives limits of 0 to 1 and the label "nz = 0".
    int rows = 0, cols = 0;
    std::vector<Point3> points;
    appendNonzeroPositions(*in[0], points, rows, cols);
    auto* line = new SpyLine(axes->handle);
    // Taken before the move below, which gives the points away; the label needs the count later.
    const std::size_t count = points.size();
    line->points = std::move(points);
    if (std::isfinite(markerSize)) line->setProperty("MarkerSize", makeScalarValue(markerSize));
    // The default colour is the first row of ColorOrder, or black when that row is missing or has
    // fewer than three values.
    const std::vector<std::vector<double>> order = axes->getMatrixProperty("ColorOrder");
    value_ptr colour = order.empty() || order[0].size() < 3
                           ? makeRealVectorValue({0, 0, 0}, 1)
                           : makeRealVectorValue({order[0][0], order[0][1], order[0][2]}, 1);
    value_ptr marker = textValue(".");
    // Only Marker and Color are taken from the line specification; a line style in it has no
    // effect, as LineStyle is set to "none" below.
    for (const std::string& name : lineSpec.order) {
        if (equalsIgnoringCase(name, "Marker")) marker = lineSpec.entries.at(name);
        if (equalsIgnoringCase(name, "Color")) colour = lineSpec.entries.at(name);
    }
    line->setProperty("Marker", marker);
    line->setProperty("Color", colour);
    line->setProperty("LineStyle", textValue("none"));
    // Positions run from 1 to cols and 1 to rows, so limits from 0 to one past the last leave a
    // margin of one unit on each side. A 3-by-5 matrix gets XLim [0 6] and YLim [0 4]; the box
    // ratio 6:4 keeps one column as wide as one row is high.
    const double c1 = cols + 1.0, r1 = rows + 1.0;
    axes->setProperty("XLim", makeRealVectorValue({0, c1}, 1));
    axes->setProperty("YLim", makeRealVectorValue({0, r1}, 1));
    // Row 1 appears at the top, as in a printed matrix.
    axes->setProperty("YDir", textValue("reverse"));
    axes->setProperty("PlotBoxAspectRatio", makeRealVectorValue({c1, r1, 1}, 1));
    if (auto* cartesian = dynamic_cast<Axes*>(axes))
        if (GraphicsBase* label = cartesian->findLabel("xlabel"))
            label->setProperty("String", makeStringVectorValue({"nz = " + std::to_string(count)}));
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
}

void drawSpyOn(OpenglRender& render, GraphicsBase* object) {
    // The cast also yields null for a null object, so both that and an object of another class are
    // skipped.
    auto* line = dynamic_cast<SpyLine*>(object);
    if (!line || line->getStringProperty("Visible") == "off") return;
    const DrawRecord record = line->lineStyleRecord();
    render.drawMarkers(line->points, markerDrawStyleOf(record), true, true);
}

}  // namespace zelv::graph
