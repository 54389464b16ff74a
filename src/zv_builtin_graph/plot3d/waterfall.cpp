// waterfall: every row of Z as a closed curtain dropping to a common base level, one patch of
// white faces whose edges take the colour of the vertex they start from.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/patch_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/grid_data.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "render/render_math.hpp"

namespace zelv::graph {

namespace {

// Shared by successive calls: waterfallBody empties it first, adds the new patch and hands the
// list to finishPlotCall, so a missing clear would leave earlier patches in the result.
CreatedObjects waterfallResultList;

// Smallest and largest value, NaN passed over (NaN for both without any other value).
void rangeSkippingNaN(const std::vector<double>& values, double& lo, double& hi) {
    lo = hi = std::numeric_limits<double>::quiet_NaN();
    for (double v : values) {
        if (std::isnan(v)) continue;
        if (std::isnan(lo) || v < lo) lo = v;
        if (std::isnan(hi) || v > hi) hi = v;
    }
}

// The vertex grids of one call, indexed [vertex][curtain]. With n columns in Z, rows 2 to n+1 hold
// the profile, rows 0 and 1 lead up to it from the base, and rows n+2 to n+4 lead back down.
struct Curtains {
    GridRows x, y, z, c;  // n+5 vertex rows, one value per curtain
};

// Checks the data arguments and expands them into curtain grids. The counts 1 to 4 mean Z; Z, C;
// X, Y, Z; and X, Y, Z, C. The code after each check relies on arg_error not returning.
Curtains parseWaterfallArgs(const inputs_t& in, bool leadingAxes) {
    if (!leadingAxes && !isNumericValue(in[0])) msg::arg_error("数据类型无效。第一个参数必须为坐标区或数值。");
    const std::size_t first = leadingAxes ? 1 : 0, d = in.size() - first;
    if (d < 1) msg::arg_error("输入参数的数目不足。");
    if (d > 4) msg::arg_error("输入参数的数目太多。");
    for (std::size_t k = first; k < in.size(); ++k) {
        // Refusing empty arguments guarantees m and n of at least 1, which the copies of the first
        // and last profile points below need.
        if (!isNumericValue(in[k]) || numelOf(*in[k]) == 0) msg::arg_error("输入参数无效。");
        if (isComplexValue(in[k])) msg::arg_error("不支持复数值。");
    }
    // An even count means that a colour grid comes last, which puts Z second from the end;
    // otherwise Z itself is last.
    const bool colourGiven = d % 2 == 0;
    const value_ptr z = doubleValueOf(in[colourGiven ? in.size() - 2 : in.size() - 1]);
    if (ndimsOf(*z) > 2) msg::arg_error("参数必须为二维参数。");
    const long m = rowsOf(*z), n = colsOf(*z);
    const std::vector<double> zs = realElements(*z);
    // Elements lie column after column: with m = 2, row 1 of column 2 is element 1 + 2 * 2 = 5.
    const auto at = [m](const std::vector<double>& a, long r, long i) { return a[static_cast<std::size_t>(r + i * m)]; };
    double zmin, zmax;
    rangeSkippingNaN(zs, zmin, zmax);
    // A constant Z would leave curtains without height, so the base moves to half the value: all 4
    // gives base 2, and all -4 gives -2, above the profile. All zeros still give a flat curtain.
    const double base = zmin == zmax ? 0.5 * zmin : zmin;
    const std::size_t rows = static_cast<std::size_t>(n) + 5;
    Curtains c;
    c.z.assign(rows, std::vector<double>(static_cast<std::size_t>(m)));
    // For a row 5 7 6 with base 1 the column becomes 1 5 5 7 6 6 1 1. Both end points are doubled
    // so that the walls can have a colour apart from the profile's.
    for (long r = 0; r < m; ++r) {
        for (long i = 0; i < n; ++i) c.z[i + 2][r] = at(zs, r, i);
        c.z[0][r] = base, c.z[1][r] = at(zs, r, 0), c.z[n + 2][r] = at(zs, r, n - 1);
        c.z[n + 3][r] = c.z[n + 4][r] = base;
    }
    double cmin, cmax;
    if (colourGiven) {
        const value_ptr cv = doubleValueOf(in.back());
        // The size of C has to equal that of Z, because its elements are read with Z's row count
        // as the stride.
        if (rowsOf(*cv) != m || colsOf(*cv) != n) msg::arg_error("数据长度不一致！");
        if (ndimsOf(*cv) > 2) msg::arg_error("参数必须为二维参数。");
        const std::vector<double> cs = realElements(*cv);
        c.c.assign(rows, std::vector<double>(static_cast<std::size_t>(m)));
        for (long r = 0; r < m; ++r)
            for (long i = 0; i < n; ++i) c.c[i + 2][r] = at(cs, r, i);
        rangeSkippingNaN(cs, cmin, cmax);
    } else {
        // Without a colour grid the heights serve as colours. The base heights copied along with
        // them are overwritten further down.
        c.c = c.z;
        cmin = zmin, cmax = zmax;
    }
    const double mid = (cmin + cmax) * 0.5;
    c.x.assign(rows, std::vector<double>(static_cast<std::size_t>(m)));
    c.y.assign(rows, std::vector<double>(static_cast<std::size_t>(m)));
    if (d >= 3) {
        const value_ptr x = doubleValueOf(in[first]), y = doubleValueOf(in[first + 1]);
        const char* mismatch = "要串联的数组的维度不一致！";
        const bool xv = isNonEmptyVector(*x), yv = isNonEmptyVector(*y);
        // X and Y have to be both vectors or both grids; one of each is refused.
        if (xv != yv) msg::arg_error(mismatch);
        // When Z is a single row or column, the element counts alone decide: a 1-by-5 Z needs 5
        // values in X and one in Y.
        if (m == 1 || n == 1) {
            if (numelOf(*x) != n || numelOf(*y) != m) msg::arg_error(mismatch);
        } else {
            if (xv ? numelOf(*x) != n : rowsOf(*x) != m || colsOf(*x) != n) msg::arg_error(mismatch);
            if (yv ? numelOf(*y) != m : rowsOf(*y) != m || colsOf(*y) != n) msg::arg_error(mismatch);
        }
        if (ndimsOf(*x) > 2 || ndimsOf(*y) > 2) msg::arg_error("参数必须为二维参数。");
        const std::vector<double> xs = realElements(*x), ys = realElements(*y);
        for (long i = 0; i < n; ++i)
            for (long r = 0; r < m; ++r) {
                // A vector X runs along the columns of Z and a vector Y along its rows; grids are
                // read point by point.
                c.x[i + 2][r] = xv ? xs[static_cast<std::size_t>(i)] : at(xs, r, i);
                c.y[i + 2][r] = yv ? ys[static_cast<std::size_t>(r)] : at(ys, r, i);
            }
    } else {
        // Without X and Y the positions are the column and row numbers of Z, counted from 1.
        for (long i = 0; i < n; ++i)
            for (long r = 0; r < m; ++r) c.x[i + 2][r] = static_cast<double>(i + 1), c.y[i + 2][r] = static_cast<double>(r + 1);
    }
    // The added vertices take the position of the nearest profile end, which makes the walls
    // vertical. fillCurtain tests for exactly this and gives up on a face without it. The chained
    // assignments run from right to left, so the profile row is the source.
    for (GridRows* g : {&c.x, &c.y}) {
        (*g)[0] = (*g)[1] = (*g)[2];
        (*g)[n + 3] = (*g)[n + 4] = (*g)[n + 2] = (*g)[n + 1];
    }
    // An edge takes the colour of the vertex it leaves, so rows 0 and n+2 colour the two walls
    // with the middle of the range: 2 to 10 gives 6. Without the doubled row n+2 the right wall
    // would take the colour of the last data point.
    for (std::size_t k : {std::size_t(0), std::size_t(1), static_cast<std::size_t>(n + 2), static_cast<std::size_t>(n + 3)})
        std::fill(c.c[k].begin(), c.c[k].end(), mid);
    // The last vertex starts the closing edge along the base; its colour is NaN instead of the
    // middle value.
    std::fill(c.c[n + 4].begin(), c.c[n + 4].end(), std::numeric_limits<double>::quiet_NaN());
    return c;
}

// Exact comparison of the first three coordinates, which both vectors must have. A NaN equals
// nothing, so a point with NaN differs even from itself and has to be ruled out separately.
bool samePoint(const std::vector<double>& a, const std::vector<double>& b) {
    for (int k = 0; k < 3; ++k)
        if (!(a[k] == b[k])) return false;
    return true;
}

// A curtain as the waterfall builds it (base, the profile from its first to its last point, back
// down to the base at both ends) filled as vertical strips between each profile point and its
// foot on the base, split where the profile crosses the base: the region a planar fill of the
// outline covers, without tessellating a polygon of every point. False for any other face, or
// a colour that is no RGB triple.
bool fillCurtain(OpenglRender& render, const GridRows& vertices, const std::vector<long>& ids, const LineDrawStyle& style,
                 bool clip) {
    const std::size_t k = ids.size();
    // The shortest curtain, from a Z with one column, has 1 + 5 = 6 vertices.
    if (k < 6) return false;
    const value_ptr& colourValue = style.markerStyle.faceColor;
    if (!colourValue || colourValue->type() != ZA_DOUBLE) return false;
    const std::vector<double> rgb = numbersOf(*colourValue);
    if (rgb.size() < 3) return false;
    // Indices and coordinates are checked before anything is read through them. One NaN or
    // infinite coordinate sends the whole face to drawFaces instead.
    for (long v : ids)
        if (v < 0 || static_cast<std::size_t>(v) >= vertices.size() || vertices[v].size() < 3 ||
            !std::isfinite(vertices[v][0]) || !std::isfinite(vertices[v][1]) || !std::isfinite(vertices[v][2]))
            return false;
    const auto& first = vertices[ids[0]];
    const double base = first[2];
    const auto sameFoot = [&](long a, long b) { return vertices[a][0] == vertices[b][0] && vertices[a][1] == vertices[b][1]; };
    // Both walls must be vertical and the last two vertices must lie at the height of the first.
    // The strips below take their feet from this shared base.
    if (!sameFoot(ids[0], ids[1]) || !sameFoot(ids[k - 3], ids[k - 2]) || !sameFoot(ids[k - 2], ids[k - 1]) ||
        vertices[ids[k - 2]][2] != base || vertices[ids[k - 1]][2] != base)
        return false;
    std::vector<Point3> tri;
    tri.reserve(6 * (k - 4));
    // Neighbouring pairs from vertex 1 to vertex k-3 give k-4 strips of two triangles each: 8
    // vertices make 4 strips and 24 corners. The doubled end points add strips of zero width.
    for (std::size_t j = 1; j + 3 < k; ++j) {
        const auto& a = vertices[ids[j]];
        const auto& b = vertices[ids[j + 1]];
        const Point3 p0{a[0], a[1], a[2]}, p1{b[0], b[1], b[2]}, f0{a[0], a[1], base}, f1{b[0], b[1], base};
        const double d0 = a[2] - base, d1 = b[2] - base;
        // Strictly opposite signs keep d0 - d1 away from zero. Heights of 3 above and 1 below the
        // base give t = 3 / 4, and the strip becomes two triangles that meet at that crossing
        // point.
        if ((d0 > 0 && d1 < 0) || (d0 < 0 && d1 > 0)) {
            const double t = d0 / (d0 - d1);
            const Point3 c{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), base};
            tri.insert(tri.end(), {p0, c, f0, c, p1, f1});
        } else {
            tri.insert(tri.end(), {p0, p1, f1, p0, f1, f0});
        }
    }
    if (tri.empty()) return true;
    render.toAxesCoordinates(tri, true);
    DrawTarget& t = render.target();
    if (render.cartesian_) render.enableClipPlanes(clip);
    const std::vector<double> alpha = style.markerStyle.faceAlpha && style.markerStyle.faceAlpha->type() == ZA_DOUBLE
                                          ? numbersOf(*style.markerStyle.faceAlpha)
                                          : std::vector<double>{};
    const double a = alpha.empty() ? 1.0 : alpha[0];
    // Blending is set up when the opacity differs from 1; a FaceAlpha that is no double counts as
    // opaque.
    const bool blend = std::fabs(a - 1) > 1e-10;
    if (blend) t.beginBlendStencil();
    // Pushed back a little, so that the curtain's own edges are not hidden by its fill.
    t.setPolygonOffset(true, 1);
    t.setColor(rgb[0], rgb[1], rgb[2], a);
    t.draw(Primitive::Triangles, tri, {static_cast<int>(tri.size())});
    // Offset, blending and clipping are switched back after the fill so that they do not carry
    // over to what is drawn next.
    t.setPolygonOffset(false, 0);
    if (blend) t.endBlendStencil();
    if (render.cartesian_) render.enableClipPlanes(false);
    return true;
}

}  // namespace

// Zero-length edges and edges at a NaN vertex are left out; a vertex beyond the colour list
// (colour data that no longer fits) draws no edge.
void drawWaterfallOn(OpenglRender& render, GraphicsBase* object) {
    auto* patch = dynamic_cast<PatchObject*>(object);
    if (!patch || equalsIgnoringCase(patch->getStringProperty("Visible"), "off")) return;
    const bool clip = equalsIgnoringCase(patch->getStringProperty("Clipping"), "on");
    const GridRows faces = patch->getMatrixProperty("Faces");
    const GridRows vertices = patch->getMatrixProperty("Vertices");
    if (faces.empty() || faces[0].empty()) return;
    LineDrawStyle faceStyle;
    faceStyle.markerStyle.faceColor = patch->getPropertyValue("FaceColor");
    faceStyle.markerStyle.faceAlpha = patch->getPropertyValue("FaceAlpha");
    faceStyle.lineWidth = patch->getDoubleProperty("LineWidth");
    faceStyle.lineStyle = patch->getStringProperty("LineStyle");
    const StyleRecord marker = patch->markerStyle();
    MarkerDrawStyle markers;
    markers.marker = marker.marker;
    markers.markerSize = marker.markerSize;
    markers.edgeColor = marker.edgeColor;
    markers.faceColor = marker.faceColor;
    const std::size_t count = vertices.size();
    // The vertex that follows each vertex in its face, or -1 where no edge starts. A vertex used
    // by several faces keeps the successor from the last one.
    std::vector<long> next(count, -1);
    const auto usable = [&](long v) {
        return v >= 0 && static_cast<std::size_t>(v) < count && vertices[v].size() >= 3 && !std::isnan(vertices[v][0]) &&
               !std::isnan(vertices[v][1]) && !std::isnan(vertices[v][2]);
    };
    for (const auto& face : faces) {
        std::vector<Point3> polygon;
        std::vector<long> ids;
        // Face entries count from 1 and are turned into indices from 0; entries that are not
        // finite are dropped, so faces of different lengths can share one matrix.
        for (double f : face)
            if (std::isfinite(f)) ids.push_back(static_cast<long>(f) - 1);
        for (std::size_t j = 0; j < ids.size(); ++j) {
            const long v = ids[j];
            if (!usable(v)) continue;
            polygon.push_back({vertices[v][0], vertices[v][1], vertices[v][2]});
            // The remainder closes the outline: after the last vertex comes the first. The
            // successor may itself be unusable, which is tested when the edges are collected.
            next[v] = ids[(j + 1) % ids.size()];
        }
        // fillCurtain needs the complete index list to recognise the shape, while the fallback
        // gets the polygon with unusable vertices already removed.
        if (!fillCurtain(render, vertices, ids, faceStyle, clip)) drawFaces(render, polygon, faceStyle, true, false, clip, true);
        if (marker.marker != "none") render.drawMarkers(polygon, markers, clip, true);
    }
    if (next.empty() || next[0] < 0) return;
    const value_ptr edge = patch->getPropertyValue("EdgeColor");
    ColourRows colours;
    // A text colour other than "none" is resolved per vertex through updateColors, whose rows are
    // padded with zeros to three parts. A numeric colour is repeated for every vertex.
    if (edge && edge->type() != ZA_DOUBLE && isTextScalar(*edge)) {
        if (textOf(*edge).value_or("") == "none") return;
        patch->updateColors();
        for (const auto& r : patch->colorRows)
            colours.push_back({r.size() > 0 ? r[0] : 0.0, r.size() > 1 ? r[1] : 0.0, r.size() > 2 ? r[2] : 0.0});
    } else {
        const std::vector<double> rgb = patch->getDoubleVectorProperty("EdgeColor");
        if (rgb.size() >= 3) colours.assign(count, {rgb[0], rgb[1], rgb[2]});
    }
    if (colours.empty()) return;
    if (equalsIgnoringCase(faceStyle.lineStyle, "none")) return;
    // One batch of coloured segments, in drawing order.
    MeshBatch batch;
    batch.primitive = Primitive::Lines;
    // Runs from the highest index down to 0; testing before the decrement keeps the unsigned
    // counter from wrapping. The smaller of the two sizes bounds the access to both lists.
    for (std::size_t v = std::min(count, colours.size()); v-- > 0;) {
        const long w = next[v];
        // Only the successor needs the usable test, since next is set for usable vertices alone.
        // The doubled profile ends drop out here as edges without length.
        if (w < 0 || !usable(w) || samePoint(vertices[v], vertices[w])) continue;
        const std::array<float, 4> rgba{static_cast<float>(colours[v][0]), static_cast<float>(colours[v][1]),
                                        static_cast<float>(colours[v][2]), 1.0f};
        batch.vertices.push_back({vertices[v][0], vertices[v][1], vertices[v][2]});
        batch.vertices.push_back({vertices[w][0], vertices[w][1], vertices[w][2]});
        // Both ends get the same colour, so an edge has one flat colour and no gradient.
        batch.colours.push_back(rgba);
        batch.colours.push_back(rgba);
    }
    if (batch.vertices.empty()) return;
    render.toAxesCoordinates(batch.vertices, false);
    if (render.cartesian_) render.enableClipPlanes(clip);
    const double width = pointsToPixels(faceStyle.lineWidth, render.dpi());
    render.target().setLineWidth(width);
    render.setLineStyle(faceStyle.lineStyle, false, width);
    render.target().drawMesh(batch);
    // Line style and clipping are put back after the batch, as later drawing shares the same
    // renderer.
    render.setLineStyle("-", false, 0.5);
    if (render.cartesian_) render.enableClipPlanes(false);
}

namespace {

void drawWaterfall(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawWaterfallOn(*render, object);
}

const TypeHandlerRow waterfallTypeHandlers[] = {{"Waterfall", &drawWaterfall, nullptr}};
// The constant exists for its initialiser: the comma expression registers the "Waterfall" handler
// during static initialisation and then yields 0.
const int waterfallTypeHandlersEntered = (registerTypeHandlers(waterfallTypeHandlers), 0);

}  // namespace

// Finds the axes, parses the data, creates the patch and then finishes the plot call. The curtains
// reach drawWaterfallOn later through the patch's properties and the registered handler.
void waterfallBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 5) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    waterfallResultList.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    // Parsed before the scope opens and the patch exists, so refused arguments leave no patch
    // behind.
    const Curtains c = parseWaterfallArgs(in, leadingAxes);
    {
        NextPlotScope scope(*axes);
        auto* patch = new PatchObject(axes->handle, "Patch", "Waterfall");
        waterfallResultList.push_back(patch);
        axes->nextPlotPending = false;
        // Each matrix has n+5 rows and one column per curtain: a 4-by-3 Z gives 8-by-4 matrices.
        patch->buildGeometry({{"XData", makeRowsMatrixValue(c.x)}, {"YData", makeRowsMatrixValue(c.y)},
                              {"ZData", makeRowsMatrixValue(c.z)}});
        patch->setProperty("CData", makeRowsMatrixValue(c.c));
        // The text "flat" makes the drawing look up a colour per vertex, while the numeric white
        // suits the strip fill of fillCurtain.
        patch->setProperty("EdgeColor", textValue("flat"));
        patch->setProperty("FaceColor", rowValue({1, 1, 1}));
    }
    applyNextPlot(axes, 0);
    finishPlotCall(*axes, out, waterfallResultList);
}

}  // namespace zelv::graph
