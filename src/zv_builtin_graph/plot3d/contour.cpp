// contour, contourf, contourc and contour3: the argument forms, the contour object they make, its
// levels and geometry, and the contour matrix.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/contour_object.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/contour_geometry.hpp"
#include "plot3d/contour_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Turns a call's arguments into a contour object with its levels, line and fill geometry, and
// optional contour matrix. contourBody parses and checks the arguments, brings the coordinates to
// full matrices, makes the object and hands it to setContourLevels, then computeContours. Those
// two communicate through the object's stored properties, so levels must be set before geometry is
// traced. Fill polygons may be left for later, when ensureContourFills traces them from the same
// properties. contourResultList is shared state: a call clears it, then puts its new object there
// for the handle output.
CreatedObjects contourResultList;

const char* const badCombination = "无效的参数组合，请详细对照帮助信息。";

// With one coordinate matrix, Z sits in coords[0]; with three, X, Y and Z fill slots 0 to 2. A
// non-null coords[2] is therefore the test for the X, Y, Z form. levels stays null when the call
// gives none.
struct ContourArguments {
    value_ptr coords[3];
    NameValueMap lineSpec;
    value_ptr levels;
};

// The test is a range over the type enumeration, so it depends on the order of its enumerators. A
// null value fails.
bool isRealNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_SINGLE; }

bool isLineSpecText(const value_ptr& v) { return v && isTextScalar(*v); }

// A 1-by-1 value counts as a vector; an empty one does not.
bool isVectorValue(const za_obj& v) {
    return ndimsOf(v) == 2 && numelOf(v) > 0 && (rowsOf(v) == 1 || colsOf(v) == 1);
}

// Null passes through, and a value that is already double comes back as the same shared value.
value_ptr asDouble(const value_ptr& v) {
    if (!v || v->type() == ZA_DOUBLE) return v;
    return internal::matrix_numeric_cast<ZA_DOUBLE>(v);
}

// Sorts the positional arguments by how many are numeric, and leaves sizes and level values to
// checkContourArguments. It reads in[0] at once, so the caller must already have refused an empty
// list.
void parseContourArguments(const inputs_t& in, NameValueMap& pairs, ContourArguments& a) {
    if (!isCartesianAxesValue(in[0]) && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::size_t count = 0;
    applyNameValuePairs(in, "Contour", count, pairs);
    const std::size_t first = isCartesianAxesValue(in[0]) ? 1 : 0;
    // q counts the numeric arguments between the optional axes and the name-value pairs; p below
    // counts all positional ones there. For X, Y, Z, 5, 'r' they are 4 and 5.
    std::size_t q = 0;
    for (std::size_t k = first; k < count; ++k) {
        if (!isNumericValue(in[k])) continue;
        ++q;
        if (ndimsOf(*in[k]) > 2) msg::arg_error("输入参数最多只能包含 2 个维度。");
    }
    const std::size_t p = count > first ? count - first : 0;
    // At most one positional argument may be non-numeric, and it must then be the line
    // specification in last place.
    if (p < 1 || p > 5 || q < 1 || q > 4 || p - q > 1) msg::arg_error(badCombination);
    if (p > q) {
        const value_ptr& spec = in[count - 1];
        if (isNumericValue(spec) || !isLineSpecText(spec)) msg::arg_error(badCombination);
        for (std::size_t k = first; k + 1 < count; ++k)
            if (!isNumericValue(in[k])) msg::arg_error(badCombination);
        parseLineSpec(textOf(*spec).value_or(""), a.lineSpec, true);
    }
    // An even number of numeric arguments means that the last is the level argument: 2 is Z and
    // levels, 4 is X, Y, Z and levels. After the decrement q is 1 or 3, the number of coordinates.
    if (q % 2 == 0) {
        a.levels = in[first + q - 1];
        if (!isRealNumeric(a.levels)) msg::arg_error(badCombination);
        --q;
    }
    for (std::size_t k = 0; k < q; ++k) {
        if (!isRealNumeric(in[first + k])) msg::arg_error(badCombination);
        a.coords[k] = in[first + k];
    }
}

// Relies on parseContourArguments having filled coords. An empty level value passes, and
// setContourLevels then stores an empty list.
void checkContourArguments(const ContourArguments& a) {
    if (a.levels) {
        if (rowsOf(*a.levels) > 1 && colsOf(*a.levels) > 1) msg::arg_error("等高线层级值必须为向量或标量。");
        // A count must be a finite number above -1.
        if (numelOf(*a.levels) == 1) {
            const double n = realElements(*a.levels)[0];
            if (!std::isfinite(n) || n <= -1) msg::arg_error(badCombination);
        }
    }
    const bool xyz = a.coords[2] != nullptr;
    const za_obj& z = *a.coords[xyz ? 2 : 0];
    if (rowsOf(z) < 2 || colsOf(z) < 2) msg::arg_error("矩阵的行，列必须大于等于2。");
    // Given levels must lie within the heights (as the object's own rule requires), so that a
    // refused list makes no object.
    if (a.levels && numelOf(*a.levels) > 1) {
        // NaN heights are left out of the range and NaN levels are not tested against it; both
        // ends of the range are allowed. If all heights are NaN, lo stays above hi and every level
        // that is a number is refused.
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (double v : realElements(z))
            if (!std::isnan(v)) lo = std::min(lo, v), hi = std::max(hi, v);
        for (double v : realElements(*a.levels))
            if (!std::isnan(v) && !(v >= lo && v <= hi)) msg::arg_error("输入的等高线不在高度范围内！");
    }
    if (!xyz) return;
    const za_obj &x = *a.coords[0], &y = *a.coords[1];
    // Vectors may be rows or columns, since lengths alone are compared: a 2-by-3 Z needs three x
    // values and two y values.
    if (isVectorValue(x) && isVectorValue(y)) {
        if (numelOf(x) != colsOf(z) || numelOf(y) != rowsOf(z))
            msg::arg_error("x 和 y 中的值的数目必须分别等于 z 中的列数和行数。");
        return;
    }
    // A vector paired with a matrix also ends here and is refused, because Z is at least 2-by-2
    // and a vector cannot have its shape.
    if (rowsOf(x) != rowsOf(z) || colsOf(x) != colsOf(z) || rowsOf(y) != rowsOf(z) || colsOf(y) != colsOf(z))
        msg::arg_error("x, y, z 矩阵大小必须相同。");
}

value_ptr matrixValue(matrix<double>* m) { return std::make_shared<const za_obj>(ZA_DOUBLE, m); }

// X and Y as matrices of Z's shape (vectors spread over the grid); the grid of column and row
// numbers without them.
void gridMatrices(const ContourArguments& a, value_ptr& x, value_ptr& y, value_ptr& z) {
    const bool xyz = a.coords[2] != nullptr;
    z = asDouble(a.coords[xyz ? 2 : 0]);
    const long rows = rowsOf(*z), cols = colsOf(*z);
    // Testing X alone is enough, as checkContourArguments has refused a vector mixed with a
    // matrix.
    if (xyz && !isVectorValue(*a.coords[0])) {
        x = asDouble(a.coords[0]);
        y = asDouble(a.coords[1]);
        return;
    }
    std::vector<double> xs, ys;
    if (xyz) {
        xs = realElements(*a.coords[0]);
        ys = realElements(*a.coords[1]);
    } else {
        for (long c = 0; c < cols; ++c) xs.push_back(static_cast<double>(c + 1));
        for (long r = 0; r < rows; ++r) ys.push_back(static_cast<double>(r + 1));
    }
    auto* mx = new matrix<double>(rows, cols);
    auto* my = new matrix<double>(rows, cols);
    // X is constant down a column and Y along a row: with xs = {10, 20} and ys = {1, 2, 3},
    // element (2, 0) is the point (10, 3).
    for (long c = 0; c < cols; ++c)
        for (long r = 0; r < rows; ++r) {
            (*mx)(r, c) = xs[static_cast<std::size_t>(c)];
            (*my)(r, c) = ys[static_cast<std::size_t>(r)];
        }
    x = matrixValue(mx);
    y = matrixValue(my);
}

// The name as the object spells it, so that its own rules see pairs given in any letter case.
std::string propertyName(const GraphicsBase& object, const std::string& name) {
    const PropertyMap::Entry* e = object.properties.find(name);
    // A name the object does not know goes on unchanged, which leaves the decision to setProperty.
    return e ? e->name : name;
}

// Follows the recorded order of the names, so that the later of two settings acting on the same
// property has the last word.
void applyInOrder(ContourObject& object, const NameValueMap& map) {
    for (const std::string& name : map.order) object.setProperty(propertyName(object, name), map.entries.at(name));
}

// The lines are drawn from EdgeColor, so a colour in the line specification is copied there too.
void applyLineSpec(ContourObject& object, const NameValueMap& spec) {
    applyInOrder(object, spec);
    if (const value_ptr colour = spec.find("Color")) object.setProperty("EdgeColor", colour);
}

// One flag is passed through setContourLevels and computeContours, which both find the same bad
// heights, so a call prints the warning once.
void warnNonFinite(bool& warned) {
    if (warned) return;
    warned = true;
    write_to_cout_flush(msg::tr("警告: ZData 为非有限值时，无法显示等高线。\n"));
}

// The elements of a numeric value as doubles: the double payload itself, else a converted copy
// kept in `keep`.
const double* doublesIn(const value_ptr& v, std::vector<double>& keep) {
    // The pointer borrows from v or from keep, so both must outlive its use.
    if (v->type() == ZA_DOUBLE && v->has_payload()) return v->payload<matrix<double>>().data();
    keep = realElements(*v);
    return keep.data();
}

// dst (rows x cols, row-major) from src (column-major), in tiles that stay in cache.
void transposeInto(const double* src, long rows, long cols, std::vector<double>& dst) {
    dst.resize(static_cast<std::size_t>(rows * cols));
    constexpr long tile = 32;
    // Element (0, 2) of a 2-by-3 matrix moves from src[4] to dst[2]. The std::min bounds cut the
    // last tiles short: 40 rows make tiles of 32 and 8.
    for (long c0 = 0; c0 < cols; c0 += tile)
        for (long r0 = 0; r0 < rows; r0 += tile)
            for (long c = c0; c < std::min(cols, c0 + tile); ++c)
                for (long r = r0; r < std::min(rows, r0 + tile); ++r) dst[static_cast<std::size_t>(r * cols + c)] = src[c * rows + r];
}

// The stored grid as rows of points; false when it is not at least 2-by-2 or X and Y do not fit.
bool storedGrid(const ContourObject& object, ContourGrid& g) {
    const value_ptr z = object.getPropertyValue("ZData"), x = object.getPropertyValue("XData"),
                    y = object.getPropertyValue("YData");
    if (!z || !isNumericValue(z) || !x || !y || !isNumericValue(x) || !isNumericValue(y)) return false;
    g.rows = rowsOf(*z), g.cols = colsOf(*z);
    if (g.rows < 2 || g.cols < 2) return false;
    const auto n = static_cast<std::size_t>(g.rows * g.cols);
    // Only element counts are compared. With at least two rows and two columns, a full matrix
    // cannot be mistaken for a vector of cols or rows values.
    const auto nx = static_cast<std::size_t>(numelOf(*x)), ny = static_cast<std::size_t>(numelOf(*y));
    // Full matrices, or vectors along the columns (X) and the rows (Y).
    if ((nx != n && nx != static_cast<std::size_t>(g.cols)) || (ny != n && ny != static_cast<std::size_t>(g.rows)))
        return false;
    std::vector<double> kz, kx, ky;
    const double *zs = doublesIn(z, kz), *xs = doublesIn(x, kx), *ys = doublesIn(y, ky);
    transposeInto(zs, g.rows, g.cols, g.z);
    if (nx == n) {
        transposeInto(xs, g.rows, g.cols, g.x);
    } else {
        g.x.resize(n);
        // Row-major storage repeats the whole X vector for each row: {1, 2, 3} over two rows
        // becomes 1 2 3 1 2 3. Y below repeats one value along a row: {5, 6} becomes 5 5 5 6 6 6.
        for (long r = 0; r < g.rows; ++r) std::copy(xs, xs + g.cols, g.x.begin() + r * g.cols);
    }
    if (ny == n) {
        transposeInto(ys, g.rows, g.cols, g.y);
    } else {
        g.y.resize(n);
        for (long r = 0; r < g.rows; ++r) std::fill_n(g.y.begin() + r * g.cols, g.cols, ys[r]);
    }
    return true;
}

// Text other than exactly "zmin" selects the top of the height range; a number is used as it is.
double zLocationOf(const ContourObject& object, double zmin, double zmax) {
    const value_ptr v = object.getPropertyValue("ZLocation");
    if (v && (v->type() == ZA_STRING || v->type() == ZA_CHAR)) return textOf(*v).value_or("") == "zmin" ? zmin : zmax;
    return object.getDoubleProperty("ZLocation");
}

std::vector<double> storedLevels(const ContourObject& object) {
    const value_ptr v = object.getPropertyValue("LevelList");
    return v && isNumericValue(v) ? realElements(*v) : std::vector<double>{};
}

}  // namespace

// Stores the data, then derives the levels from it. Returns false when there is no finite height
// range; the data is then stored but the levels are left as they were.
bool setContourLevels(ContourObject& object, const value_ptr& x, const value_ptr& y, const value_ptr& z,
                      bool xyGiven, const value_ptr& levels, bool& warned) {
    if (xyGiven) {
        // The qualified calls run the base setter without the contour object's own rules. Z is
        // stored first here, so the heights are in place when X and Y go through those rules.
        object.GraphicsBase::setProperty("ZData", z);
        object.setProperty("XData", x);
        object.setProperty("YData", y);
    } else {
        object.GraphicsBase::setProperty("XData", x);
        object.GraphicsBase::setProperty("YData", y);
        object.GraphicsBase::setProperty("ZData", z);
    }
    double zmin, zmax;
    std::vector<double> kept;
    const double* heights = doublesIn(z, kept);
    if (!finiteHeightRange(std::span<const double>(heights, static_cast<std::size_t>(numelOf(*z))), zmin, zmax)) {
        warnNonFinite(warned);
        return false;
    }
    double step = object.getDoubleProperty("LevelStep");
    if (object.getStringProperty("LevelStepMode") == "auto") {
        // Heights from 0 to 14 give a step of 2. A step in another mode is kept as the object has
        // it.
        step = (zmax - zmin) / 7;
        object.GraphicsBase::setProperty("LevelStep", makeScalarValue(step));
    }
    if (levels) {
        const std::vector<double> given = realElements(*levels);
        // A single number is a count of levels to spread over the range; a longer list holds the
        // heights themselves.
        const std::vector<double> list = given.size() == 1 ? countedLevels(given[0], zmin, zmax) : given;
        const value_ptr row = makeColumnsMatrixValue(list);
        object.setProperty("LevelListMode", textValue("manual"));
        object.setProperty("LevelList", row);
        object.setProperty("TextList", row);
    } else {
        const value_ptr row = makeColumnsMatrixValue(steppedLevels(zmin, zmax, step));
        object.GraphicsBase::setProperty("LevelList", row);
        object.setProperty("TextList", row);
    }
    return true;
}

void computeContours(ContourObject& object, outputs_t& out, int variant, bool& warned) {
    // The matrix-only variant builds the matrix in any case, the others when the caller takes an
    // output.
    const bool matrixWanted = variant == contourMatrixOnly || !noOutputWanted(out);
    // Without geometry a requested matrix is empty, so that the caller's assignment holds.
    const auto noMatrix = [&] {
        if (matrixWanted && !out.empty()) out[0] = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
    };
    ContourGrid grid;
    if (!storedGrid(object, grid)) return noMatrix();
    double zmin, zmax;
    if (!finiteHeightRange(grid.z, zmin, zmax)) {
        warnNonFinite(warned);
        return noMatrix();
    }
    // Polygons are traced now only if faces will be shown; fillsTraced records that, so
    // ensureContourFills can make them later if FaceColor changes.
    const bool faces = object.getStringProperty("FaceColor") != "none";
    ContourGeometry g = traceContours(grid, storedLevels(object), zmin, zLocationOf(object, zmin, zmax),
                                      variant == contourLines3, faces);
    if (matrixWanted) {
        long columns = 0;
        // Must run before g.lines is moved into the object below. The data holds two numbers per
        // column, in the matrix's own storage order, so it is copied straight in.
        const std::vector<double> data = contourMatrixColumns(g.lines, columns);
        auto* m = new matrix<double>(2, columns);
        std::copy(data.begin(), data.end(), m->data());
        auto value = std::make_shared<za_obj>(ZA_DOUBLE, m);
        object.setProperty("ContourMatrix", value);
        if (!out.empty()) out[0] = value;
    }
    object.cellSegments = std::move(g.segments);
    object.fillPolygons = std::move(g.fills);
    object.fillsTraced = faces;
    object.contourLines = std::move(g.lines);
}

void ensureContourFills(ContourObject& object) {
    if (object.fillsTraced) return;
    // Set before the grid is tested, so data that cannot be traced is not tried again at each
    // drawing. computeContours sets the flag anew.
    object.fillsTraced = true;
    ContourGrid grid;
    double zmin, zmax;
    if (!storedGrid(object, grid) || !finiteHeightRange(grid.z, zmin, zmax)) return;
    object.fillPolygons = traceFills(grid, storedLevels(object), zmin, zLocationOf(object, zmin, zmax));
}

void contourBody(inputs_t& in, outputs_t& out, int variant) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (variant == contourMatrixOnly && in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > (variant == contourMatrixOnly ? 1u : 2u)) msg::core_arg_error("输出参数过多。");
    contourResultList.clear();
    NameValueMap pairs;
    ContourArguments a;
    parseContourArguments(in, pairs, a);
    checkContourArguments(a);
    // Every argument is checked before the axes are looked up, so a refused call makes nothing.
    Axis* axes = targetAxes(isAxesValue(in[0]) ? in[0] : value_ptr(), "Axes", true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    value_ptr x, y, z;
    gridMatrices(a, x, y, z);
    const bool xyGiven = a.coords[2] != nullptr;
    bool warned = false;
    {
        NextPlotScope scope(*axes);
        auto* c = new ContourObject(axes->handle, "Contour", "Contour");
        contourResultList.push_back(c);
        // Set before setContourLevels, which writes X and Y through the object's own setter when
        // they were given.
        c->xyDataSettable = xyGiven;
        try {
            if (variant == contourMatrixOnly) {
                setContourLevels(*c, x, y, z, xyGiven, a.levels, warned);
                computeContours(*c, out, variant, warned);
                applyLineSpec(*c, a.lineSpec);
            } else {
                // Comes before computeContours, which traces polygons by FaceColor, and before the
                // pairs, so that a FaceColor in the call replaces it.
                if (variant == contourFilled) c->setProperty("FaceColor", textValue("flat"));
                axes->nextPlotPending = false;
                setContourLevels(*c, x, y, z, xyGiven, a.levels, warned);
                // Pairs follow the levels taken from the arguments and so can replace them. The
                // line specification comes next, and the tracing last because it reads the
                // resulting properties.
                applyInOrder(*c, pairs);
                applyLineSpec(*c, a.lineSpec);
                computeContours(*c, out, variant, warned);
            }
        } catch (const std::invalid_argument&) {
            // A refused property leaves no half-made contour behind.
            contourResultList.clear();
            // The result list was emptied first, so it does not keep a pointer to the object
            // deleted here.
            deleteGraphicsObject(c);
            CallBack::instance().post(axes->parent, -1, -1);
            throw;
        }
    }
    if (variant == contourLines3) applyNextPlot(axes, 0);
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
    if (out.size() == 2) setHandleOutput(out[1], contourResultList);
}

}  // namespace zelv::graph
