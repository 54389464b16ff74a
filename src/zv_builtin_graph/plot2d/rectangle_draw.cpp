/*
 * Turns a rectangle object's properties into one drawRectangle call on a render target. Static
 * initialisation enters a draw handler under the type name "Rectangle"; that handler looks up the
 * object's render target and passes both on to drawRectangleOn. That function can also be called
 * directly with a target of the caller's choosing, and it only reads the object.
 */
#include "plot2d/rectangle_draw.hpp"

#include <string>
#include <vector>

#include "objects/rectangle_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"

namespace zelv::graph {

namespace {

// Setting bit 32 lowers ASCII letters, so "OFF" and "Off" match too; the size test goes first so
// that s[0] to s[2] exist.
bool isOff(const std::string& s) { return s.size() == 3 && (s[0] | 32) == 'o' && (s[1] | 32) == 'f' && (s[2] | 32) == 'f'; }

bool isNone(const value_ptr& v) {
    const auto t = v ? textOf(*v) : std::nullopt;
    if (!t || t->size() != 4) return false;
    std::string s = *t;
    for (char& c : s) c = static_cast<char>(c | 32);
    return s == "none";
}

void drawRectangleObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawRectangleOn(*render, object);
}

const TypeHandlerRow rectangleTypeHandlers[] = {
    {"Rectangle", &drawRectangleObject, nullptr},
};
const int rectangleTypeHandlersEntered = (registerTypeHandlers(rectangleTypeHandlers), 0);

}  // namespace

void drawRectangleOn(OpenglRender& render, GraphicsBase* object) {
    const auto* rect = dynamic_cast<const RectangleObject*>(object);
    if (!rect || isOff(rect->getStringProperty("Visible"))) return;
    const std::vector<double> p = rect->getDoubleVectorProperty("Position");
    const std::vector<double> curvature = rect->getDoubleVectorProperty("Curvature");
    // Four elements are needed before p[0] to p[3] are read; a Curvature of zero, one or two
    // elements is handed on as it is.
    if (p.size() != 4 || curvature.size() > 2) return;
    const DrawRecord record = rect->lineStyleRecord();
    LineDrawStyle style;
    style.lineWidth = record.lineWidth;
    style.lineStyle = record.lineStyle;
    style.markerStyle.faceColor = record.style.faceColor;
    style.markerStyle.faceAlpha = record.style.faceAlpha;
    style.markerStyle.edgeColor = record.style.edgeColor;
    const bool fill = !isNone(record.style.faceColor);
    const bool clip = !isOff(rect->getStringProperty("Clipping"));
    drawRectangle(render, style, curvature, fill, clip, p[0], p[1], p[2], p[3]);
}

}  // namespace zelv::graph
