// Drawing of the gridded surfaces (surf family, pcolor, ribbons, 3-D bars) through the renderer's
// surface drawer, and of the contour under a surfc or meshc surface.
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/contour_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/surface_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot3d/contour_plots.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/format_text.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "render/surfaces.hpp"

namespace zelv::graph {

namespace {

// NaN and infinite values are replaced, so that the renderer gets a finite number as long as the
// fallback is one.
double doubleOr(const GraphicsBase& o, const char* name, double fallback) {
    const double d = o.getDoubleProperty(name);
    return std::isfinite(d) ? d : fallback;
}

bool hidden(const GraphicsBase& o) { return equalsIgnoringCase(o.getStringProperty("Visible"), "off"); }

// Returns nothing for null, for doubles and for anything that is not a single text. Comparing such
// a result with a word is simply false, so the callers need no separate null test.
std::optional<std::string> wordOf(const value_ptr& v) {
    if (!v || v->type() == ZA_DOUBLE || !isTextScalar(*v)) return std::nullopt;
    return lowerAscii(textOf(*v).value_or(""));
}

// The level's colour through the axes' colormap and colour limits.
value_ptr levelColour(double level, const Axes* axes) {
    if (!axes) return nullptr;
    const value_ptr colormap = axes->getPropertyValue("Colormap");
    // The colormap is handed on either as a name or as an array, with the other argument left
    // empty or null.
    const auto name = colormap && isTextScalar(*colormap) ? textOf(*colormap) : std::nullopt;
    const std::shared_ptr<za_obj> mapped = resolveColorData(name ? *name : std::string(), name ? nullptr : colormap.get(),
                                                            std::span<const double>(&level, 1), axes->effectiveCLim());
    if (!mapped) return nullptr;
    const std::vector<double> rgb = numbersOf(*mapped);
    // One level was mapped, so the first three numbers are its colour. Fewer than three gives
    // null, and the piece is then skipped by the drawing loop.
    return rgb.size() >= 3 ? rowValue({rgb[0], rgb[1], rgb[2]}) : nullptr;
}

// The word flat takes the colour of the level, any other word gives null, and numbers are used as
// a fixed colour. Flat has to be tested first, since the second test catches every word.
value_ptr partColour(const value_ptr& setting, double level, const Axes* axes) {
    if (wordOf(setting) == "flat") return levelColour(level, axes);
    if (wordOf(setting)) return nullptr;
    const std::vector<double> rgb = setting ? numbersOf(*setting) : std::vector<double>{};
    return rgb.size() >= 3 ? rowValue({rgb[0], rgb[1], rgb[2]}) : nullptr;
}

// Lines first, then the band fills, at the plane the ZLocation names (the axes' z limits for
// the words).
void drawSurfaceContourOn(OpenglRender& render, const ContourObject& contour) {
    // A parent that is missing or not an axes leaves this null. The words for the plane then use
    // limits of 0 and 1, and flat parts are not drawn for lack of a colormap.
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(contour.parent));
    double h = 0;
    const value_ptr location = contour.getPropertyValue("ZLocation");
    if (const auto word = wordOf(location)) {
        const std::vector<double> zlim = axes ? axes->zLim() : std::vector<double>{0, 1};
        // The stored points carry the height found from the data when the contour was built.
        // Replacing it here lets the contour follow the axes' limits without a rebuild.
        h = zlim.size() >= 2 ? (*word == "zmin" ? zlim[0] : zlim[1]) : 0;
    } else if (location && !numbersOf(*location).empty()) {
        h = numbersOf(*location)[0];
    }
    const bool clip = !equalsIgnoringCase(contour.getStringProperty("Clipping"), "off");
    const value_ptr edge = contour.getPropertyValue("EdgeColor");
    if (wordOf(edge) != "none") {
        LineDrawStyle style;
        style.lineWidth = doubleOr(contour, "LineWidth", 0.5);
        style.lineStyle = contour.getStringProperty("LineStyle");
        for (std::size_t k = 0; k < contour.cellSegments.size(); ++k) {
            const double level = contour.cellSegments.levels[k];
            style.color = partColour(edge, level, axes);
            if (!style.color) continue;
            const std::span<const Point3> points = contour.cellSegments.piece(k);
            std::vector<Point3> pts(points.begin(), points.end());
            // The stored pieces are read-only here, so the height is changed in a copy.
            for (Point3& p : pts) p.z = h;
            // Cut points pair up into segments; a break between the pairs.
            std::vector<Point3> strip;
            // Four cuts a, b, c, d become a, b, NaN, c, d, which draws two separate segments. This
            // k counts points and hides the piece index of the outer loop, so the level has to be
            // read before it.
            for (std::size_t k = 0; k + 1 < pts.size(); k += 2) {
                if (!strip.empty()) strip.push_back({NAN, NAN, NAN});
                strip.push_back(pts[k]);
                strip.push_back(pts[k + 1]);
            }
            render.drawLines(strip, style, true, clip, true);
        }
    }
    const value_ptr face = contour.getPropertyValue("FaceColor");
    if (wordOf(face) != "none") {
        LineDrawStyle style;
        // The fill settings travel in the marker part of the line style, which is where the colour
        // for drawFaces is set as well.
        style.markerStyle.faceAlpha = contour.getPropertyValue("FaceAlpha");
        for (std::size_t k = 0; k < contour.fillPolygons.size(); ++k) {
            const double level = contour.fillPolygons.levels[k];
            style.markerStyle.faceColor = partColour(face, level, axes);
            if (!style.markerStyle.faceColor) continue;
            const std::span<const Point3> polygon = contour.fillPolygons.piece(k);
            std::vector<Point3> pts(polygon.begin(), polygon.end());
            for (Point3& p : pts) p.z = h;
            drawFaces(render, pts, style, true, false, clip, true);
        }
    }
    if (equalsIgnoringCase(contour.getStringProperty("ShowText"), "on")) drawContourLabels(render, contour);
}

// Handles both objects of a surfc or meshc plot: the surface and its contour are each created
// under the name Surf and are told apart here by typeName. Other type names draw nothing.
void drawSurf(GraphicsBase* object) {
    if (!object || hidden(*object)) return;
    OpenglRender* render = renderTargetOf(object);
    if (!render) return;
    if (object->typeName == "Surface")
        drawSurfaceObjectOn(*render, object);
    else if (auto* contour = dynamic_cast<const ContourObject*>(object); contour && object->typeName == "Contour")
        drawSurfaceContourOn(*render, *contour);
}

void drawGriddedSurface(GraphicsBase* object) {
    if (!object) return;
    // Visibility needs no test at this point because drawSurfaceObjectOn makes it.
    if (OpenglRender* render = renderTargetOf(object)) drawSurfaceObjectOn(*render, object);
}

// Rows are keyed by the name an object is created under. The Surf row alone has an update
// function, because the contour keeps derived geometry that must be rebuilt.
const TypeHandlerRow surfaceTypeHandlers[] = {
    {"Surf", &drawSurf, &updateSurfContours},
    {"Pcolor", &drawGriddedSurface, nullptr},
    {"Ribbon", &drawGriddedSurface, nullptr},
    {"Bar3", &drawGriddedSurface, nullptr},
};
// The variable exists for its initialiser, which registers the table during static initialisation
// through the comma expression. It stays below the table so that the table is set up first.
const int surfaceTypeHandlersEntered = (registerTypeHandlers(surfaceTypeHandlers), 0);

}  // namespace

// Gathers the properties of one surface into a single record and hands it to the renderer in one
// call. Objects that are not surfaces, hidden ones and those with an empty grid are passed over
// silently.
void drawSurfaceObjectOn(OpenglRender& render, GraphicsBase* object) {
    const auto* surface = dynamic_cast<const SurfaceObject*>(object);
    if (!surface || hidden(*surface)) return;
    SurfaceDrawData s;
    s.handle = surface->handle;
    // Turns the coordinate properties into matching rows of x, y and z, the form the record holds;
    // an empty z ends the drawing before any colours are worked out.
    mergeVertexRows(surface->getPropertyValue("XData"), surface->getPropertyValue("YData"),
                    surface->getPropertyValue("ZData"), s.x, s.y, s.z);
    if (s.z.empty()) return;
    s.vertexNormals = surface->getMatrixProperty("VertexNormals");
    s.faceNormals = surface->getMatrixProperty("FaceNormals");
    s.faceColor = surface->getPropertyValue("FaceColor");
    s.faceAlpha = surface->getPropertyValue("FaceAlpha");
    s.edgeColor = surface->getPropertyValue("EdgeColor");
    s.edgeAlpha = surface->getPropertyValue("EdgeAlpha");
    s.faceLighting = surface->getStringProperty("FaceLighting");
    s.edgeLighting = surface->getStringProperty("EdgeLighting");
    s.backFaceLighting = surface->getStringProperty("BackFaceLighting");
    // The fallbacks from here on apply only when a property is not finite; a stored zero is kept.
    s.ambientStrength = doubleOr(*surface, "AmbientStrength", 0.3);
    s.diffuseStrength = doubleOr(*surface, "DiffuseStrength", 0.6);
    s.specularStrength = doubleOr(*surface, "SpecularStrength", 0.9);
    s.specularExponent = doubleOr(*surface, "SpecularExponent", 10);
    s.specularColorReflectance = doubleOr(*surface, "SpecularColorReflectance", 1);
    s.clipping = !equalsIgnoringCase(surface->getStringProperty("Clipping"), "off");
    s.cdata = surface->getPropertyValue("CData");
    s.lineStyle = surface->getStringProperty("LineStyle");
    s.lineWidth = doubleOr(*surface, "LineWidth", 0.5);
    s.meshStyle = surface->getStringProperty("MeshStyle");
    s.marker = surface->getStringProperty("Marker");
    s.markerSize = doubleOr(*surface, "MarkerSize", 6);
    // Colours and alphas are worked out again at each draw, so a changed property shows without a
    // separate update step.
    s.faceColors = surfaceFaceColors(*surface);
    s.edgeColors = surfaceEdgeColors(*surface);
    s.faceAlphas = surfaceFaceAlphas(*surface);
    s.edgeAlphas = surfaceEdgeAlphas(*surface);
    s.markerEdgeColors = surfaceMarkerEdgeColors(*surface);
    s.markerFaceColors = surfaceMarkerFaceColors(*surface);
    // The light count comes from the parent, so it is looked up at draw time and not kept on the
    // surface.
    s.lights = activeLightCount(HandleRegistry::instance().find(surface->parent));
    drawSurface(render, s);
}

}  // namespace zelv::graph
