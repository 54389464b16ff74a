// surf, surface, surfc, mesh, meshc and meshz: one body that checks the data, builds the grids,
// colours and normals (with the meshz curtain), checks the caller's pairs against them and makes
// the surface, with a contour under it for surfc and meshc.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/contour_object.hpp"
#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/surface_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/grid_data.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// Shared by all calls. surfaceFamilyBody clears it at the start, adds what it creates and passes
// it to finishPlotCall; the entries then stay until the next call.
CreatedObjects surfaceResultList;

constexpr double largestFinite = std::numeric_limits<double>::max();

// The mode is a string whose letters switch features on: c adds the contour, z the curtain and m
// the mesh colours.
bool hasMode(const char* mode, char letter) { return std::strchr(mode, letter) != nullptr; }

bool allFinite(const za_obj& v) {
    // The negated test also fails for NaN, which a plain test for a larger magnitude would let
    // through.
    for (double d : realElements(v))
        if (!(std::fabs(d) <= largestFinite)) return false;
    return true;
}

// The positional data into [X, Y, Z] or [X, Y, Z, C]; the trailing pairs into `pairs`.
void parseSurfaceArgs(const inputs_t& in, std::vector<value_ptr>& data, NameValueMap& pairs, const char* mode) {
    const std::size_t lead = isCartesianAxesValue(in[0]) ? 1 : 0;
    std::vector<value_ptr> args(in.begin(), in.end());
    std::size_t count = 0;
    applyNameValuePairs(args, "Surface", count, pairs);
    // One to four arrays may follow the optional axes. Each pair uses two inputs, so the sum must
    // account for the whole list: axes, X, Y, Z and one pair give 4 + 2 = 6 inputs. Anything left
    // over is an error.
    if (count == 0 || count == lead || count - lead == 5 || count > 5 || count + 2 * pairs.order.size() != in.size())
        msg::arg_error("输入的参数有误。");
    for (std::size_t k = lead; k < count; ++k) {
        if (!isNumericValue(in[k])) msg::arg_error("X,Y,Z必须为矩阵。");
        if (isComplexValue(in[k])) msg::arg_error("X、Y、Z 和 C 不能是复数。");
    }
    const std::size_t d = count - lead;
    // Z is last for an odd number of arrays and second to last for an even number, where colours
    // follow it.
    const value_ptr z = doubleValueOf(in[count - 2 + d % 2]);
    // An empty Z passes this test; surfaceFamilyBody then creates no object for it.
    if (isNonEmptyVector(*z)) msg::arg_error("Z 必须为矩阵，不能是标量或向量。");
    if (ndimsOf(*z) > 2) msg::arg_error("值必须是数值类型的向量或 2D 数组。");
    const long m = rowsOf(*z), n = colsOf(*z);
    if (d > 2) {
        const value_ptr x = doubleValueOf(in[lead]), y = doubleValueOf(in[lead + 1]);
        // A vector must match one side of Z, columns for X and rows for Y. For a 3x4 Z that is 4
        // and 3 elements, and otherwise the full 3x4 is needed.
        const auto fits = [&](const za_obj& v, long along) {
            return isNonEmptyVector(v) ? numelOf(v) == along : rowsOf(v) == m && colsOf(v) == n;
        };
        if (!fits(*x, n) || !fits(*y, m)) msg::arg_error("数据维度必须一致。");
        if (ndimsOf(*x) > 2 || ndimsOf(*y) > 2) msg::arg_error("值必须是数值类型的向量或 2D 数组。");
        // Only the modes with a contour insist on finite coordinates; NaN and infinity in X or Y
        // are accepted by the others.
        if (hasMode(mode, 'c')) {
            if (!allFinite(*x)) msg::arg_error("X 值必须是有限值。");
            if (!allFinite(*y)) msg::arg_error("Y 值必须是有限值。");
        }
        data = {x, y, z};
    } else {
        data = {countingValue(n, true), countingValue(m, false), z};
    }
    if (d % 2 == 0) {
        const value_ptr c = doubleValueOf(in[count - 1]);
        const std::vector<long> dims = valueDims(*c);
        // Colours may be m-by-n or m-by-n-by-3. The curtain modes take only two dimensions,
        // because the padding works on a plain grid with one number for each vertex.
        if (!hasMode(mode, 'z') && dims.size() > 2 && !(dims.size() == 3 && dims[2] == 3))
            msg::arg_error("CData 值必须是数值类型的 2D 或 3D 数组。");
        if (hasMode(mode, 'z') && dims.size() > 2) msg::arg_error("输入参数无效。");
        if (dims.size() < 2 || dims[0] != m || dims[1] != n) msg::arg_error("CData 形状或大小错误。");
        data.push_back(c);
    }
}

value_ptr gridValue(const GridRows& rows) { return makeRowsMatrixValue(rows); }

// Values are stored column after column, so element (i, j) sits at i + j * m. In a 2x3 matrix, row
// 1 and column 2, counted from zero, is element 5.
GridRows rowsOfMatrix(const za_obj& v) {
    const long m = rowsOf(v), n = colsOf(v);
    const std::vector<double> all = realElements(v);
    GridRows rows(static_cast<std::size_t>(m), std::vector<double>(static_cast<std::size_t>(n)));
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i) rows[i][j] = all[static_cast<std::size_t>(i + j * m)];
    return rows;
}

bool finiteRange(const GridRows& g, double& lo, double& hi) {
    // The range starts inverted and remains so when the grid holds no finite value, which gives
    // false. The curtain and its colours then leave their grids untouched.
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (const auto& row : g)
        for (double v : row)
            if (std::fabs(v) <= largestFinite) lo = std::min(lo, v), hi = std::max(hi, v);
    return lo <= hi;
}

struct Vec3 {
    double x, y, z;
};
Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector is returned unchanged, which avoids a division by zero where edges coincide. One
// with a NaN length also comes back as it is.
Vec3 unit(const Vec3& v) {
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 0 ? Vec3{v.x / len, v.y / len, v.z / len} : v;
}

// Text values compared ignoring case.
bool isText(const value_ptr& v) { return v && isTextScalar(*v); }
std::string textLower(const value_ptr& v) { return isText(v) ? lowerAscii(textOf(*v).value_or("")) : std::string(); }

// The first match in the caller's order wins. The lookup throws if a name in `order` has no entry,
// so the two must be kept in step.
value_ptr findIgnoringCase(const NameValueMap& pairs, const char* name) {
    for (const std::string& n : pairs.order)
        if (equalsIgnoringCase(n, name)) return pairs.entries.at(n);
    return nullptr;
}

bool endsWithData(const std::string& name) {
    return name.size() >= 4 && equalsIgnoringCase(name.substr(name.size() - 4), "data");
}

// Both containers must lose the name. The argument must not refer to an element of either, since
// it is still read after the first erase.
void eraseName(NameValueMap& pairs, const std::string& name) {
    pairs.entries.erase(name);
    pairs.order.erase(std::remove(pairs.order.begin(), pairs.order.end(), name), pairs.order.end());
}

}  // namespace

// Grows an m-by-n grid to (m + 4)-by-(n + 4) with walls that drop from the edges to the lowest
// finite z. It needs x and y with the same rows and columns as z. If z has no finite value nothing
// changes, and the caller notices that by the unchanged size.
void addMeshCurtain(GridRows& x, GridRows& y, GridRows& z) {
    if (x.empty() || y.empty() || z.empty() || z[0].empty()) return;
    double zmin, zmax;
    if (!finiteRange(z, zmin, zmax)) return;
    const std::size_t m = z.size(), n = z[0].size();
    // Edge coordinates are repeated twice on each side, so 1 2 3 becomes 1 1 1 2 3 3 3. The added
    // vertices lie directly below or on the edge, which makes the walls vertical.
    const auto widenXY = [&](GridRows& g) {
        GridRows out(m + 4);
        for (std::size_t i = 0; i < m; ++i) {
            std::vector<double>& r = out[i + 2];
            r.reserve(n + 4);
            r.insert(r.end(), 2, g[i].front());
            r.insert(r.end(), g[i].begin(), g[i].end());
            r.insert(r.end(), 2, g[i].back());
        }
        // The widened first and last data rows are copied outwards, so this has to follow the loop
        // that fills them.
        out[0] = out[1] = out[2];
        out[m + 2] = out[m + 3] = out[m + 1];
        g = std::move(out);
    };
    widenXY(x);
    widenXY(y);
    GridRows out(m + 4);
    for (std::size_t i = 0; i < m; ++i) {
        std::vector<double>& r = out[i + 2];
        r.reserve(n + 4);
        // With a minimum of 1 the row 5 6 becomes 1 5 5 6 6 1: the base, the repeated edge value,
        // the data, and the same on the other side.
        r.push_back(zmin);
        r.push_back(z[i].front());
        r.insert(r.end(), z[i].begin(), z[i].end());
        r.push_back(z[i].back());
        r.push_back(zmin);
    }
    // The outermost rows lie entirely at the base, and the rows next to them repeat the edge rows
    // of the data.
    out[0].assign(n + 4, zmin);
    out[m + 3].assign(n + 4, zmin);
    out[1] = out[2];
    out[m + 2] = out[m + 1];
    // The repeated rows carry an edge height into the corner positions as well; those are lowered
    // to the base so that the corners join the walls.
    for (std::size_t i : {std::size_t(1), m + 2}) out[i][1] = out[i][n + 2] = zmin;
    z = std::move(out);
}

// Adds a border two vertices wide, matching the shape made by addMeshCurtain. The border gets the
// middle of the finite colour range: colours from 0 to 10 give 5.
void padCurtainColors(GridRows& c) {
    if (c.empty() || c[0].empty()) return;
    double lo, hi;
    if (!finiteRange(c, lo, hi)) return;
    const double mid = (lo + hi) / 2;
    const std::size_t m = c.size(), n = c[0].size();
    GridRows out(m + 4, std::vector<double>(n + 4, mid));
    for (std::size_t i = 0; i < m; ++i) std::copy(c[i].begin(), c[i].end(), out[i + 2].begin() + 2);
    c = std::move(out);
}

// Writes one normal for each cell and one for each vertex. Both lists run along the rows of the
// grid, so vertex (i, j) is row i * n + j. Data whose row counts disagree is left without normals.
void computeSurfaceNormals(const GridRows& x, const GridRows& y, const GridRows& z, NameValueMap& record) {
    if (z.empty() || z[0].empty() || x.size() != z.size() || y.size() != z.size()) return;
    const long m = static_cast<long>(z.size()), n = static_cast<long>(z[0].size());
    const auto P = [&](long i, long j) { return Vec3{x[i][j], y[i][j], z[i][j]}; };
    // A single row or column has no cells; the face matrix is then 0-by-3 and the vertex normals
    // come out as zero.
    const long cells = m > 1 && n > 1 ? (m - 1) * (n - 1) : 0;
    auto* faces = new matrix<double>(cells, 3);
    auto* points = new matrix<double>(m * n, 3);
    long f = 0;
    for (long i = 0; i + 1 < m; ++i)
        for (long j = 0; j + 1 < n; ++j, ++f) {
            const Vec3 p = P(i, j);
            // The edge to the next column is crossed with the edge to the next row. On a flat grid
            // with x growing along the columns and y down the rows this gives (0, 0, 1).
            const Vec3 v = unit(cross(sub(P(i, j + 1), p), sub(P(i + 1, j), p)));
            (*faces)(f, 0) = v.x, (*faces)(f, 1) = v.y, (*faces)(f, 2) = v.z;
        }
    for (long i = 0; i < m; ++i)
        for (long j = 0; j < n; ++j) {
            const Vec3 p = P(i, j);
            Vec3 sum{0, 0, 0};
            int count = 0;
            const auto add = [&](const Vec3& a, const Vec3& b) {
                // Each cell normal is scaled to length 1 before it is summed, so a large
                // neighbouring cell weighs no more than a small one.
                const Vec3 v = unit(cross(a, b));
                sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
                ++count;
            };
            const bool right = j + 1 < n, left = j > 0, down = i + 1 < m, up = i > 0;
            // Missing neighbours get a zero vector as a filler; the conditions below keep it out
            // of the sum.
            const Vec3 r = right ? sub(P(i, j + 1), p) : Vec3{}, l = left ? sub(P(i, j - 1), p) : Vec3{};
            const Vec3 d = down ? sub(P(i + 1, j), p) : Vec3{}, u = up ? sub(P(i - 1, j), p) : Vec3{};
            // Going round as right, down, left, up makes all the cross products point to the same
            // side as the face normals. Another order would let them cancel. Inside the grid four
            // cells contribute, on an edge two and at a corner one.
            if (right && down) add(r, d);
            if (down && left) add(d, l);
            if (left && up) add(l, u);
            if (up && right) add(u, r);
            Vec3 v = count ? unit(Vec3{sum.x / count, sum.y / count, sum.z / count}) : Vec3{0, 0, 0};
            const long row = i * n + j;
            (*points)(row, 0) = v.x, (*points)(row, 1) = v.y, (*points)(row, 2) = v.z;
        }
    record.set("FaceNormals", std::make_shared<const za_obj>(ZA_DOUBLE, faces));
    record.set("VertexNormals", std::make_shared<const za_obj>(ZA_DOUBLE, points));
}

void buildSurfaceData(const std::vector<value_ptr>& data, NameValueMap& record, bool curtain) {
    GridRows xg, yg, zg;
    mergeVertexRows(data[0], data[1], data[2], xg, yg, zg);
    // Without a curtain the record keeps the data in the form it was given, so a vector X stays a
    // vector. The merged rows serve only for the normals.
    if (!curtain) {
        record.set("XData", data[0]);
        record.set("YData", data[1]);
        record.set("ZData", data[2]);
        // Without colours of its own the surface is coloured by height.
        record.set("CData", data.size() > 3 ? data[3] : data[2]);
    } else {
        // The copy of z must be taken before the curtain is added. Otherwise the heights of the
        // walls would end up in the colours and the size test below would skip the padding.
        GridRows cg = data.size() > 3 ? rowsOfMatrix(*doubleValueOf(data[3])) : zg;
        addMeshCurtain(xg, yg, zg);
        record.set("XData", gridValue(xg));
        record.set("YData", gridValue(yg));
        record.set("ZData", gridValue(zg));
        // Without a finite height the data grids stay; so does the colour grid, so that the two
        // keep agreeing.
        if (zg.size() != cg.size()) padCurtainColors(cg);
        record.set("CData", gridValue(cg));
    }
    // Runs on the widened rows, so the normals match the grid stored in the record.
    computeSurfaceNormals(xg, yg, zg, record);
}

// Checks the caller's pairs against the grids in the record and throws at the first conflict. It
// can also change the pairs: an unsupported colour word is removed, and CData may be added at the
// end.
void validateSurfaceProperties(const NameValueMap& record, NameValueMap& pairs) {
    const value_ptr zdata = record.find("ZData");
    const long m = zdata ? rowsOf(*zdata) : 0, n = zdata ? colsOf(*zdata) : 0;
    const auto sameGrid = [](const za_obj& a, const za_obj& b) { return rowsOf(a) == rowsOf(b) && colsOf(a) == colsOf(b); };
    // AlphaData must match the colours the surface will end up with: the caller's CData first,
    // then the record's, then Z.
    const auto referenceColour = [&]() -> value_ptr {
        if (value_ptr c = findIgnoringCase(pairs, "CData")) return c;
        if (value_ptr c = record.find("CData")) return c;
        return zdata;
    };
    const auto alphaShapeError = [] { msg::arg_error("属性  AlphaData 数组的形状或大小错误。"); };
    // A copy, because eraseName changes pairs.order during the loop and would otherwise pull the
    // names from under it.
    const std::vector<std::string> order = pairs.order;
    for (const std::string& name : order) {
        const auto it = pairs.entries.find(name);
        if (it == pairs.entries.end()) continue;
        const value_ptr& v = it->second;
        if (endsWithData(name) && !equalsIgnoringCase(name, "AlphaData")) {
            bool fits;
            if (v && isNonEmptyVector(*v)) {
                if (equalsIgnoringCase(name, "CData"))
                    fits = false;
                else if (equalsIgnoringCase(name, "XData"))
                    fits = numelOf(*v) == n;
                else if (equalsIgnoringCase(name, "YData"))
                    fits = numelOf(*v) == m;
                else
                    fits = true;
            } else {
                fits = v && rowsOf(*v) == m && colsOf(*v) == n;
            }
            if (!fits) {
                if (equalsIgnoringCase(name, "ZData")) msg::arg_error("ZData 数据不匹配。");
                throw std::invalid_argument(formatText("%s 数据与 ZData 数据不匹配。", name));
            }
        } else if (equalsIgnoringCase(name, "AlphaData") && isNumericValue(v)) {
            // A single alpha value needs no matching grid, but it cannot be combined with a text
            // FaceAlpha or EdgeAlpha other than none, since those words need one value for each
            // vertex.
            if (numelOf(*v) == 1) {
                for (const char* a : {"FaceAlpha", "EdgeAlpha"}) {
                    const value_ptr t = findIgnoringCase(pairs, a);
                    if (isText(t) && textLower(t) != "none") alphaShapeError();
                }
            } else {
                const value_ptr ref = referenceColour();
                if (!ref || !sameGrid(*v, *ref)) alphaShapeError();
            }
        } else if ((equalsIgnoringCase(name, "FaceAlpha") || equalsIgnoringCase(name, "EdgeAlpha")) && isText(v)) {
            // A text alpha is accepted only with an AlphaData of more than one element that
            // matches the colour grid. The word none is refused here in every case.
            const value_ptr alpha = findIgnoringCase(pairs, "AlphaData");
            if (textLower(v) == "none" || !alpha || numelOf(*alpha) == 1)
                throw std::invalid_argument(formatText("%s 值必须为数值。", name));
            const value_ptr ref = referenceColour();
            if (!ref || !sameGrid(*alpha, *ref)) alphaShapeError();
        } else if ((equalsIgnoringCase(name, "FaceColor") || equalsIgnoringCase(name, "EdgeColor")) && isText(v)) {
            const bool face = equalsIgnoringCase(name, "FaceColor");
            const std::string word = textOf(*v).value_or("");
            if (face && equalsIgnoringCase(word, "texturemap")) {
                write_to_cout(msg::tr("警告：FaceColor 暂不支持设置为 'texturemap'。设置未成功。\n"));
                // The erase ends the life of the entry that v refers to, so the loop moves on at
                // once without using it again.
                eraseName(pairs, name);
                continue;
            }
            if (equalsIgnoringCase(word, "none")) continue;
            const char* alphaName = face ? "FaceAlpha" : "EdgeAlpha";
            // Words for colour and alpha must agree: a FaceColor of flat with a FaceAlpha of
            // interp is refused. Numeric alphas pass, and so does a missing one.
            const value_ptr a = findIgnoringCase(pairs, alphaName);
            if (isText(a) && !equalsIgnoringCase(textOf(*a).value_or(""), word))
                throw std::invalid_argument(msg::format(msg::tr("当 %1$s 为 '%2$s' 时，%3$s 也必须为 '%4$s' 或 0 到 1 之间的数值。"),
                                                        name.c_str(), word.c_str(), alphaName, word.c_str()));
        }
    }
    // Asking for automatic colours without giving any puts Z in as the CData pair, which is then
    // applied together with the other pairs.
    const value_ptr mode = findIgnoringCase(pairs, "CDataMode");
    if (isText(mode) && textLower(mode) == "auto" && !findIgnoringCase(pairs, "CData") && zdata) pairs.set("CData", zdata);
}

// Parsing, building the record and checking the pairs all come before the first object is made, so
// bad input throws without leaving a half-finished surface on the axes.
void surfaceFamilyBody(inputs_t& in, outputs_t& out, const char* mode) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    surfaceResultList.clear();
    Axis* axes = targetAxes(isAxesValue(in[0]) ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    std::vector<value_ptr> data;
    NameValueMap pairs;
    parseSurfaceArgs(in, data, pairs, mode);
    const bool surfaceOnly = std::strcmp(mode, surface_modes::surface) == 0;
    NameValueMap record;
    // An empty Z leaves the record without ZData. No object is then created, but the call still
    // ends normally through finishPlotCall.
    if (numelOf(*data[2]) > 0) buildSurfaceData(data, record, hasMode(mode, 'z'));
    const value_ptr zdata = record.find("ZData");
    if (zdata && numelOf(*zdata) > 0) {
        validateSurfaceProperties(record, pairs);
        // The scope lasts to the end of this block, so it covers the creation of both objects and
        // has ended before applyNextPlot runs.
        NextPlotScope scope(*axes);
        if (surfaceOnly) axes->nextPlotPending = false;
        auto* surface = new SurfaceObject(axes->handle, "Surface", "Surf");
        surfaceResultList.push_back(surface);
        axes->nextPlotPending = false;
        if (hasMode(mode, 'm')) {
            // The mesh look is set before the caller's pairs are applied, so an EdgeColor or
            // FaceColor in the pairs replaces it.
            surface->setProperty("EdgeColor", textValue("flat"));
            surface->setProperty("FaceColor", rowValue({1, 1, 1}));
        }
        // The record is consistent by construction; its modes stay "auto".
        for (const std::string& name : record.order) surface->GraphicsBase::setProperty(name, record.entries.at(name));
        // Comes after the record so that the caller's values win over the computed ones.
        surface->applyProperties(pairs);
        if (hasMode(mode, 'c')) {
            auto* contour = new ContourObject(axes->handle, "Contour", "Surf");
            surfaceResultList.push_back(contour);
            contour->xyDataSettable = true;
            // The levels come first, because buildSurfaceContours reads the data and the level
            // list that this call stores on the contour.
            computeContourLevels(record, *contour);
            buildSurfaceContours(*contour);
        }
    }
    if (zdata && numelOf(*zdata) > 0) applyNextPlot(axes, surfaceOnly ? 1 : 0);
    finishPlotCall(*axes, out, surfaceResultList);
}

}  // namespace zelv::graph
