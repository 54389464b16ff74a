// Function surfaces on their grid: the sampling through the user's functions, the contour
// lines under the surface, and the "Fsurf" draw handler.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/function_surface_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/function_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/function_surfaces.hpp"
#include "plotting/format_text.hpp"
#include "render/opengl_render.hpp"
#include "render/surfaces.hpp"

namespace zelv::graph {

namespace {

// An object with the handle and serial it had when taken: a user's function may delete it.
struct Tracked {
    GraphicsBase* object = nullptr;
    std::int32_t handle = 0;
    std::uint64_t serial = 0;
};

bool alive(const Tracked& t) {
    const GraphicsBase* now = HandleRegistry::instance().find(t.handle);
    return t.object && now == t.object && now->serial == t.serial && !now->beingDeleted;
}

std::vector<double> rangeOf(const GraphicsBase& object, const char* name) {
    std::vector<double> r = object.getDoubleVectorProperty(name);
    if (r.size() < 2) r = {-5, 5};
    return r;
}

std::vector<double> samplesOver(const std::vector<double>& range, int n) {
    std::vector<double> s(static_cast<std::size_t>(n));
    const double step = (range[1] - range[0]) / static_cast<double>(n - 1);
    for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = static_cast<double>(i) * step + range[0];
    return s;
}

// The first matrix holds s_i along row i, the second the row t in every row; both n-by-n,
// written in storage order directly.
void gridMatrices(const std::vector<double>& s, const std::vector<double>& t, value_ptr& first, value_ptr& second) {
    const long n = static_cast<long>(s.size());
    auto* a = new matrix<double>(n, n);
    auto* b = new matrix<double>(n, n);
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i) {
            a->data()[i + j * n] = s[static_cast<std::size_t>(i)];
            b->data()[i + j * n] = t[static_cast<std::size_t>(j)];
        }
    first = std::make_shared<const za_obj>(ZA_DOUBLE, a);
    second = std::make_shared<const za_obj>(ZA_DOUBLE, b);
}

// A result of the grid's element count in another shape takes the grid's shape.
value_ptr onGrid(const value_ptr& values, long n) {
    if (!values || (rowsOf(*values) == n && colsOf(*values) == n && ndimsOf(*values) == 2)) return values;
    const std::vector<double> v = realElements(*values);
    auto* m = new matrix<double>(n, n);
    for (long k = 0; k < n * n && k < static_cast<long>(v.size()); ++k) m->data()[k] = v[static_cast<std::size_t>(k)];
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// An automatic range follows the axes' manual limits; the range is written back, its mode kept.
std::vector<double> effectiveRange(GraphicsBase& object, const Axis* axes, char axis) {
    const std::string name = std::string(1, axis) + "Range";
    std::vector<double> range = rangeOf(object, name.c_str());
    if (!axes || object.getStringProperty(name + "Mode") != "auto") return range;
    const std::string lim = std::string(1, axis) + "Lim";
    if (!equalsIgnoringCase(axes->getStringProperty(lim + "Mode"), "manual")) return range;
    const std::vector<double> l = axes->getDoubleVectorProperty(lim);
    if (l.size() < 2 || !std::isfinite(l[0]) || !std::isfinite(l[1]) || !(l[0] <= l[1])) return range;
    range = {l[0], l[1]};
    object.GraphicsBase::setProperty(name, rowValue(range));
    return range;
}

void sampleExplicit(const Tracked& tracked) {
    GraphicsBase* object = tracked.object;
    const auto* axes = dynamic_cast<const Axis*>(HandleRegistry::instance().find(object->parent));
    int n = surfaceSamplesPerAxis(object->getDoubleProperty("MeshDensity"));
    const std::vector<double> xr = effectiveRange(*object, axes, 'X'), yr = effectiveRange(*object, axes, 'Y');
    const value_ptr f = object->getPropertyValue("Function");
    // A constant needs few points; MeshDensity itself stays as the user set it.
    if (isNumericValue(f)) n = std::max(3, static_cast<int>(std::sqrt(static_cast<double>(n))));
    value_ptr x, y, z;
    gridMatrices(samplesOver(xr, n), samplesOver(yr, n), x, y);
    object->setProperty("XData", x);
    object->setProperty("YData", y);
    evaluatePlotFunction(z, f, x, y, object);
    if (!alive(tracked)) return;
    object->setProperty("ZData", onGrid(z, n));
}

void sampleParametric(const Tracked& tracked) {
    GraphicsBase* object = tracked.object;
    const int n = surfaceSamplesPerAxis(object->getDoubleProperty("MeshDensity"));
    value_ptr u, v;
    gridMatrices(samplesOver(rangeOf(*object, "URange"), n), samplesOver(rangeOf(*object, "VRange"), n), u, v);
    value_ptr results[3];
    const char* names[3] = {"XFunction", "YFunction", "ZFunction"};
    for (int k = 0; k < 3; ++k) {
        evaluatePlotFunction(results[k], object->getPropertyValue(names[k]), u, v, object);
        if (!alive(tracked)) return;
    }
    object->setProperty("XData", onGrid(results[0], n));
    object->setProperty("YData", onGrid(results[1], n));
    object->setProperty("ZData", onGrid(results[2], n));
}

}  // namespace

int surfaceSamplesPerAxis(double meshDensity) { return meshSampleCount(meshDensity); }

void updateFunctionSurfaces(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    // Copied: the user's functions may change the axes' children and so the caller's list.
    std::vector<Tracked> entries;
    for (GraphicsBase* o : objects)
        if (o) entries.push_back({o, o->handle, o->serial});
    for (const Tracked& entry : entries) {
        if (!alive(entry) || !dynamic_cast<FunctionSurfaceBase*>(entry.object)) continue;
        if (entry.object->typeName == "FunctionSurface")
            sampleExplicit(entry);
        else
            sampleParametric(entry);
        if (!alive(entry)) continue;
        auto* surface = static_cast<FunctionSurfaceBase*>(entry.object);
        if (equalsIgnoringCase(surface->getStringProperty("ShowContours"), "on")) computeSurfaceContours(*surface);
    }
}

void computeSurfaceContours(FunctionSurfaceBase& surface) {
    const GridRows x = surface.getMatrixProperty("XData"), y = surface.getMatrixProperty("YData"),
                   z = surface.getMatrixProperty("ZData");
    if (x.empty() || y.empty() || z.empty()) return;
    const std::size_t rows = z.size(), cols = z[0].size();
    // Only the cells all three grids cover.
    for (const GridRows* g : {&x, &y, &z})
        if (g->size() != rows || std::any_of(g->begin(), g->end(), [&](const auto& r) { return r.size() != cols; })) {
            surface.contourLines.clear();
            return;
        }
    double zmin = std::numeric_limits<double>::infinity(), zmax = -zmin;
    for (const auto& r : z)
        for (const double v : r)
            if (std::isfinite(v)) {
                zmin = std::min(zmin, v);
                zmax = std::max(zmax, v);
            }
    std::vector<SurfaceContourLine> lines;
    struct Corner {
        double x, y, z;
    };
    for (int level = 0; level < 10; ++level) {
        const double L = zmin + level * (zmax - zmin) / 9;
        for (std::size_t r = 0; r + 1 < rows; ++r)
            for (std::size_t c = 0; c + 1 < cols; ++c) {
                const Corner bl{x[r][c], y[r][c], z[r][c]}, br{x[r][c + 1], y[r][c + 1], z[r][c + 1]},
                    tl{x[r + 1][c], y[r + 1][c], z[r + 1][c]}, tr{x[r + 1][c + 1], y[r + 1][c + 1], z[r + 1][c + 1]};
                const std::pair<const Corner*, const Corner*> edges[4] = {{&bl, &tl}, {&br, &tr}, {&bl, &br}, {&tl, &tr}};
                SurfaceContourLine line;
                line.level = L;
                for (const auto& [p, q] : edges) {
                    if (!(L >= std::min(p->z, q->z) && L <= std::max(p->z, q->z))) continue;
                    const double t = (L - p->z) / (q->z - p->z);
                    line.points.insert(line.points.end(), {p->x + (q->x - p->x) * t, p->y + (q->y - p->y) * t, zmin});
                }
                if (!line.points.empty()) lines.push_back(std::move(line));
            }
    }
    surface.contourLines = std::move(lines);
}

void drawFunctionSurfaceOn(OpenglRender& render, GraphicsBase* object) {
    auto* surface = dynamic_cast<FunctionSurfaceBase*>(object);
    if (!surface || equalsIgnoringCase(surface->getStringProperty("Visible"), "off")) return;
    const double density = surface->getDoubleProperty("MeshDensity");
    if (std::round(density) == 1) {
        warnMeshDensityOnce(surface);
        return;
    }
    FunctionSurfaceDrawData d;
    d.x = surface->getMatrixProperty("XData");
    d.y = surface->getMatrixProperty("YData");
    d.z = surface->getMatrixProperty("ZData");
    d.faceColor = surface->getPropertyValue("FaceColor");
    d.faceAlpha = surface->getPropertyValue("FaceAlpha");
    d.edgeColor = surface->getPropertyValue("EdgeColor");
    d.meshDensity = density;
    d.lineStyle = surface->getStringProperty("LineStyle");
    d.lineWidth = surface->getDoubleProperty("LineWidth");
    d.marker = surface->getStringProperty("Marker");
    d.markerSize = surface->getDoubleProperty("MarkerSize");
    const auto* axes = dynamic_cast<const Axis*>(HandleRegistry::instance().find(surface->parent));
    d.colormap = axes ? axes->getPropertyValue("Colormap") : nullptr;
    if (!equalsIgnoringCase(textOf(*d.faceColor).value_or(""), "none")) d.faceColors = surface->faceVertexColors();
    if (!equalsIgnoringCase(textOf(*d.edgeColor).value_or(""), "none")) d.edgeColors = surface->edgeVertexColors();
    d.faceAlphas = surface->faceVertexAlpha();
    if (d.marker != "none") {
        d.markerEdgeColors = surface->markerEdgeColors();
        d.markerFaceColors = surface->markerFaceColors();
    }
    drawFunctionSurface(render, d);
    if (!equalsIgnoringCase(surface->getStringProperty("ShowContours"), "on") || surface->contourLines.empty() || !axes)
        return;
    std::vector<double> levels;
    levels.reserve(surface->contourLines.size());
    for (const SurfaceContourLine& line : surface->contourLines) levels.push_back(line.level);
    const value_ptr colormap = axes->getPropertyValue("Colormap");
    const bool named = colormap && (colormap->type() == ZA_CHAR || colormap->type() == ZA_STRING) && isTextScalar(*colormap);
    const std::vector<double> limits = axes->effectiveCLim();
    const std::shared_ptr<za_obj> mapped = resolveColorData(named ? textOf(*colormap).value_or("") : std::string(),
                                                            named ? nullptr : colormap.get(), levels, limits);
    if (!mapped || mapped->type() != ZA_DOUBLE) return;
    const auto& rgb = mapped->payload<matrix<double>>();
    if (rgb.rows() < static_cast<long>(levels.size()) || rgb.cols() < 3) return;
    LineDrawStyle style;
    style.lineStyle = "-";
    style.lineWidth = surface->getDoubleProperty("LineWidth");
    style.markerStyle.marker = "none";
    for (std::size_t i = 0; i < surface->contourLines.size(); ++i) {
        const std::vector<double>& p = surface->contourLines[i].points;
        std::vector<Point3> points;
        for (std::size_t k = 0; k + 2 < p.size(); k += 3) points.push_back({p[k], p[k + 1], p[k + 2]});
        const long r = static_cast<long>(i);
        style.color = rowValue({rgb(r, 0), rgb(r, 1), rgb(r, 2)});
        render.drawLines(points, style, true, true, true);
    }
}

namespace {

void drawFunctionSurfaceObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawFunctionSurfaceOn(*render, object);
}

const TypeHandlerRow functionSurfaceTypeHandlers[] = {{"Fsurf", &drawFunctionSurfaceObject, &updateFunctionSurfaces}};
const int functionSurfaceTypeHandlersEntered = (registerTypeHandlers(functionSurfaceTypeHandlers), 0);

}  // namespace

}  // namespace zelv::graph
