/*
 * Draws a scatter object's markers from its positions and its draw record. Static initialisation
 * enters the handlers for the type "Scatter": the draw handler here, and scatterPropertiesChanged
 * from the scatter family for property changes. The draw handler finds the render target and
 * passes on to drawScatterOn, which settles the point count, builds the points, makes sizes and
 * opacities fit that count and issues one drawMarkers call.
 */
#include "plot2d/scatter_draw.hpp"

#include <algorithm>
#include <vector>

#include "objects/marker_objects.hpp"
#include "objects/marker_rules.hpp"
#include "objects/marker_values.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/scatter_family.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

void drawScatterObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawScatterOn(*render, object);
}

const TypeHandlerRow scatterTypeHandlers[] = {{"Scatter", &drawScatterObject, &scatterPropertiesChanged}};
const int scatterTypeHandlersEntered = (registerTypeHandlers(scatterTypeHandlers), 0);

// One value, or one per point; anything else becomes `fallback`.
value_ptr perPoint(const value_ptr& v, std::size_t n, double fallback) {
    // Text goes through unchanged. Numbers must count one or n: with n = 5, a list of three gives
    // way to the fallback.
    if (marker::isTextValue(v)) return v;
    const std::size_t k = marker::numbersIn(v).size();
    return k == 1 || k == n ? v : marker::scalarValue(fallback);
}

}  // namespace

void drawScatterOn(OpenglRender& render, GraphicsBase* object) {
    const auto* scatter = dynamic_cast<const ScatterObject*>(object);
    if (!scatter || equalsIgnoringCase(scatter->getStringProperty("Visible"), "off")) return;
    const bool solid = scatter->threeDimensional;
    // The shortest list bounds the indexing below: a pointCount of 10 with 8 y positions draws 8
    // markers. The z positions join in only for three-dimensional scatters.
    std::size_t n = std::min({scatter->pointCount, scatter->positions(0).size(), scatter->positions(1).size()});
    if (solid) n = std::min(n, scatter->positions(2).size());
    if (n == 0) return;
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i)
        points[i] = {scatter->positions(0)[i], scatter->positions(1)[i], solid ? scatter->positions(2)[i] : 0.0};

    const DrawRecord record = scatter->lineStyleRecord();
    MarkerDrawStyle style;
    // Without SizeData the markers take the area 36.
    style.markerSize = perPoint(record.style.markerSize, n, marker::scatterMarkerSize(36));
    style.lineWidth = record.style.edgeWidth;
    style.marker = record.style.marker;
    style.edgeColor = record.style.edgeColor;
    style.faceColor = record.style.faceColor;
    style.edgeAlpha = perPoint(record.style.edgeAlpha, n, 1);
    style.faceAlpha = perPoint(record.style.faceAlpha, n, 1);
    render.drawMarkers(points, style, !equalsIgnoringCase(scatter->getStringProperty("Clipping"), "off"), true);
}

}  // namespace zelv::graph
