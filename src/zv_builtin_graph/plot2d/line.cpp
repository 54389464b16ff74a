// line: primitive lines added to axes without replacing what they show, and their draw handler.
#include <cmath>
#include <memory>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/type_handlers.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Adds primitive lines to axes and draws them later, along two separate paths. A call splits its
// arguments into coordinates and name-value pairs, checks their sizes, finds the axes and creates
// one line object per matrix column or row. The size check has to come first, because the creation
// step takes all matrices to be of one size. This list collects the objects of the current call:
// it is emptied at the start, filled as lines are added and handed over at the end. Drawing enters
// through the handler table registered at static initialization and reads the coordinates back
// from the object's properties.
CreatedObjects lineResultList;

struct LineArguments {
    // z stays null when the call gives two coordinates; later code tests it to tell a 2-D call
    // from a 3-D one.
    value_ptr x, y, z;
};

// Needs a non-empty in, since in[0] is read at once when no axes lead. count receives the number
// of arguments before the name-value pairs, the axes included.
void parseLineArguments(const inputs_t& in, bool hasAxes, LineArguments& args, NameValueMap& pairs) {
    if (!hasAxes && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::size_t count = 0;
    applyNameValuePairs(in, "Line", count, pairs);
    const std::size_t p = hasAxes ? 1 : 0;
    // Guards the unsigned subtraction: with count 0 and p 1 it would wrap to a huge number instead
    // of giving 0.
    const std::size_t k = count > p ? count - p : 0;
    if (k == 3) {
        args.z = in[p + 2];
        if (!isNumericValue(args.z)) msg::arg_error("无效的参数 z，请详细对照帮助信息。");
    }
    // Has to precede the reads of in[p] and in[p + 1], which exist only once two or three
    // coordinates are confirmed.
    if (k != 2 && k != 3) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    if (!isNumericValue(in[p]) || !isNumericValue(in[p + 1])) msg::arg_error("无效的参数 x, y，请详细对照帮助信息。");
    args.x = in[p];
    args.y = in[p + 1];
}

enum class Kind { Vector, Matrix, Empty };

// Emptiness is tested first, so a 1-by-0 value is Empty and not Vector; a scalar counts as a
// Vector of length 1.
Kind kindOf(const za_obj& v) {
    const long r = rowsOf(v), c = colsOf(v);
    if (r * c == 0) return Kind::Empty;
    return r == 1 || c == 1 ? Kind::Vector : Kind::Matrix;
}

// False when every argument is empty (nothing to draw); throws on sizes that do not fit.
bool checkLineData(const LineArguments& a) {
    // Only a warning: Coordinate later takes the real elements alone. It is written before the
    // size checks, so it can appear ahead of an error.
    if (isComplexValue(a.x) || isComplexValue(a.y) || (a.z && isComplexValue(a.z)))
        write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 和/或 Z 参数的虚部已忽略。\n"));
    // With two coordinates y also stands in for z, so one set of three-way rules covers both call
    // forms. y is then counted twice: a matrix x with a vector y gives vectors == 2.
    const value_ptr z = a.z ? a.z : a.y;
    const value_ptr all[3] = {a.x, a.y, z};
    for (const value_ptr& v : all)
        if (ndimsOf(*v) > 2) msg::arg_error("数据的维度不能超过二维。");
    Kind kinds[3];
    int vectors = 0, empties = 0;
    for (int i = 0; i < 3; ++i) {
        kinds[i] = kindOf(*all[i]);
        vectors += kinds[i] == Kind::Vector;
        empties += kinds[i] == Kind::Empty;
    }
    const auto sameSize = [](const za_obj& p, const za_obj& q) { return rowsOf(p) == rowsOf(q) && colsOf(p) == colsOf(q); };
    const char* oneVector = "如果 X 或 Y 或 Z 中的一个是向量而另两个是矩阵，则矩阵的各维中必须有一维与向量的长度相等。";
    const char* twoVectors = "如果 X 或 Y 或 Z 中的两个是向量而另一个是矩阵，则矩阵的各维中必须有一维与向量的长度相等。";
    // Only matrices and empties remain here. A matrix and an empty cannot have equal sizes, so
    // past the size test empties is 0 or 3, and false is returned only when all are empty.
    if (vectors == 0) {
        if (!sameSize(*all[0], *all[1]) || !sameSize(*all[1], *all[2])) msg::arg_error("矩阵大小必须相同。");
        return empties == 0;
    }
    // A vector beside an empty is refused in either case; the inner condition just selects the
    // message. The code below can therefore count on having no empties.
    if (empties > 0) {
        if (kinds[2] == Kind::Vector && (kinds[0] != Kind::Vector || kinds[1] == Kind::Empty)) msg::arg_error(oneVector);
        msg::arg_error("矩阵大小必须相同。");
    }
    // Element counts are compared, not shapes, so a 1-by-5 goes with a 5-by-1.
    if (vectors == 3) {
        if (numelOf(*all[0]) != numelOf(*all[1]) || numelOf(*all[1]) != numelOf(*all[2])) msg::arg_error("向量长度必须相同。");
        return true;
    }
    // One or two vectors remain here and the rest are matrices, so the loop is sure to set
    // matrixArg before it is dereferenced.
    long vectorLength = -1;
    const za_obj* matrixArg = nullptr;
    bool lengthsAgree = true;
    for (int i = 0; i < 3; ++i) {
        if (kinds[i] == Kind::Vector) {
            const long n = numelOf(*all[i]);
            if (vectorLength >= 0 && n != vectorLength) lengthsAgree = false;
            vectorLength = n;
        } else if (matrixArg && !sameSize(*matrixArg, *all[i])) {
            lengthsAgree = false;
        } else {
            matrixArg = all[i].get();
        }
    }
    // With a 3-by-4 matrix a vector of 3 fits the rows and one of 4 fits the columns, while a
    // vector of 5 is refused.
    const bool fits = lengthsAgree && (vectorLength == rowsOf(*matrixArg) || vectorLength == colsOf(*matrixArg));
    if (!fits) msg::arg_error(vectors == 2 ? twoVectors : oneVector);
    return true;
}

// One coordinate of the lines of a call: a vector gives all of itself to every line, a matrix a
// column (byColumns) or a row to each.
struct Coordinate {
    // Real parts in column-major order, which the index arithmetic in part relies on.
    std::vector<double> values;
    long rows = 0, cols = 0;
    bool vector = true;
    value_ptr shared;  // a vector's row, built once for all lines

    explicit Coordinate(const value_ptr& v)
        : values(realElements(*v)), rows(rowsOf(*v)), cols(colsOf(*v)), vector(kindOf(*v) == Kind::Vector) {
        if (vector) shared = makeColumnsMatrixValue(values);
    }
    // With 3 rows and 4 columns, index 2 reads positions 6, 7, 8 by columns and 2, 5, 8, 11 by
    // rows. A vector ignores the index and returns the same shared value to each line.
    value_ptr part(long index, bool byColumns) const {
        if (vector) return shared;
        const long n = byColumns ? rows : cols;
        auto* m = new matrix<double>(1, n);
        for (long k = 0; k < n; ++k)
            (*m)(0, k) = values[static_cast<std::size_t>(byColumns ? index * rows + k : index + k * rows)];
        return std::make_shared<const za_obj>(ZA_DOUBLE, m);
    }
};

// Expects arguments that checkLineData accepted: all matrices then have one size, so rows and cols
// may come from whichever was seen last.
void createLines(Axis& axes, const LineArguments& a, const NameValueMap& pairs) {
    std::vector<Coordinate> coords;
    coords.emplace_back(a.x);
    coords.emplace_back(a.y);
    if (a.z) coords.emplace_back(a.z);
    // The lines: one for vectors only; else per column when the vectors' length is the matrices'
    // row count (or there are no vectors), otherwise per row.
    long vectorLength = -1, rows = 0, cols = 0;
    bool anyMatrix = false;
    for (const Coordinate& c : coords) {
        if (c.vector) {
            vectorLength = static_cast<long>(c.values.size());
        } else {
            anyMatrix = true;
            rows = c.rows;
            cols = c.cols;
        }
    }
    // The row count is compared first, so a 3-by-3 matrix with a vector of 3 is split by columns.
    // A 3-by-4 matrix with a vector of 4 is split by rows, giving 3 lines of 4 points.
    const bool byColumns = !anyMatrix || vectorLength < 0 || vectorLength == rows;
    const long lines = !anyMatrix ? 1 : byColumns ? cols : rows;
    // On other axes types a two-coordinate call stores x as ThetaData and y as RData, the names
    // drawLineObjectOn reads under polar axes.
    const bool cartesian = equalsIgnoringCase(axes.typeName, "Axes") || equalsIgnoringCase(axes.typeName, "UIAxes");
    // Three coordinates lay the axes out and view them as three-dimensional axes.
    if (a.z)
        if (auto* cartesianAxes = dynamic_cast<Axes*>(&axes)) cartesianAxes->twoDimensional = false;
    for (long i = 0; i < lines; ++i) {
        DataEntries data;
        if (a.z)
            data = {{"XData", coords[0].part(i, byColumns)}, {"YData", coords[1].part(i, byColumns)},
                    {"ZData", coords[2].part(i, byColumns)}};
        else if (cartesian)
            data = {{"XData", coords[0].part(i, byColumns)}, {"YData", coords[1].part(i, byColumns)}};
        else
            data = {{"ThetaData", coords[0].part(i, byColumns)}, {"RData", coords[1].part(i, byColumns)}};
        addSeriesLine(axes, "Line", std::move(data), nullptr, pairs, lineResultList, false);
    }
}

// A failed lookup and an object that is not an Axis both end as null after the cast, so one test
// covers them and the result is non-null.
Axis* lineAxes(const value_ptr& argument) {
    GraphicsBase* found = getAxes(argument, "Axes", false);
    auto* axes = dynamic_cast<Axis*>(found);
    if (!axes) msg::arg_error("图形句柄不存在。");
    return axes;
}

// Does nothing for a null object or one without a render target; otherwise it passes on to
// drawLineObjectOn.
void drawLineObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawLineObjectOn(*render, object);
}

const TypeHandlerRow lineTypeHandlers[] = {{"Line", &drawLineObject, nullptr}};
// The comma expression runs the registration while this file's statics are initialized; the int
// merely gives it a place to run. The table must stay declared above it.
const int lineTypeHandlersEntered = (registerTypeHandlers(lineTypeHandlers), 0);

}  // namespace

void lineBody(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    lineResultList.clear();
    Axis* axes = nullptr;
    // Without arguments the call draws one line from (0,0) to (1,1).
    if (in.empty()) {
        axes = lineAxes(nullptr);
        NextPlotScope scope(*axes);
        axes->nextPlotPending = false;
        addSeriesLine(*axes, "Line", {{"XData", makeColumnsMatrixValue({0, 1})}, {"YData", makeColumnsMatrixValue({0, 1})}},
                      nullptr, NameValueMap{}, lineResultList, false);
    } else {
        const bool hasAxes = isAxesValue(in[0]);
        LineArguments args;
        NameValueMap pairs;
        parseLineArguments(in, hasAxes, args, pairs);
        // All-empty data ends the call before the axes are looked up, and out is left as it was.
        if (!checkLineData(args)) return;
        axes = lineAxes(hasAxes ? in[0] : nullptr);
        NextPlotScope scope(*axes);
        axes->nextPlotPending = false;
        // Can only be checked once the axes are known, and must come before createLines so that no
        // line is made for a refused call.
        if (args.z && equalsIgnoringCase(axes->typeName, "PolarAxes")) msg::arg_error("极坐标区不支持绘制三维数据图");
        createLines(*axes, args, pairs);
    }
    finishPlotCall(*axes, out, lineResultList);
}

// Rebuilds the points from the stored properties on each draw. Under polar axes they come from
// angle and radius, elsewhere from x, y and an optional z.
void drawLineObjectOn(OpenglRender& render, GraphicsBase* object) {
    LineObject* line = dynamic_cast<LineObject*>(object);
    if (!line || equalsIgnoringCase(line->getStringProperty("Visible"), "off")) return;
    const GraphicsBase* parent = HandleRegistry::instance().find(line->parent);
    const std::vector<double> x = line->getDoubleVectorProperty("XData"), y = line->getDoubleVectorProperty("YData"),
                              z = line->getDoubleVectorProperty("ZData");
    std::vector<Point3> points;
    if (parent && equalsIgnoringCase(parent->typeName, "PolarAxes")) {
        const double r0 = radialOriginOf(parent);
        const std::vector<double> r = line->getDoubleVectorProperty("RData"), theta = line->getDoubleVectorProperty("ThetaData");
        const std::size_t n = std::min(r.size(), theta.size());
        points.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            points[i] = polarPlacement(theta[i], r[i], r0);
    } else {
        std::size_t n = std::min(x.size(), y.size());
        // The shortest coordinate sets the point count, but an empty z is left out of that: 5 x, 5
        // y and 3 z values give 3 points, while no z gives 5 at height 0.
        if (!z.empty()) n = std::min(n, z.size());
        points.resize(n);
        for (std::size_t i = 0; i < n; ++i) points[i] = {x[i], y[i], z.empty() ? 0.0 : z[i]};
    }
    DrawRecord record = line->lineStyleRecord();
    // Markers at every point unless MarkerIndices names some.
    const std::vector<double> indices = line->getDoubleVectorProperty("MarkerIndices");
    if (!indices.empty()) {
        const std::vector<std::size_t> kept = markerPoints(*line, indices, points.size());
        if (record.style.marker != "none") {
            std::vector<Point3> marks;
            for (std::size_t k : kept) marks.push_back(points[k]);
            render.drawMarkers(marks, markerDrawStyleOf(record), true, true);
        }
        // The chosen marks are already drawn, so the marker is cleared; otherwise drawLines would
        // put one on every point as well.
        record.style.marker = "none";
    }
    render.drawLines(points, lineDrawStyleOf(record), !z.empty(), true, true);
}

}  // namespace zelv::graph
