// xline and yline on screen: one hook for both, the intercept axis choosing the placement rules.
#include "plot2d/constant_line_draw.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "render/opengl_render.hpp"
#include "render/text_drawing.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {

// Truncated toward zero; values no int holds (NaN included) become 0.
int truncated(double v) {
    // The test is negated on purpose: a comparison with NaN is false, so NaN lands here too.
    // Casting such a value to int would be undefined behaviour.
    if (!(std::abs(v) < 2147483647.0)) return 0;
    return static_cast<int>(v);
}

// For box sizes, so that a text 12.1 pixels wide gets a box of 13 and its last column is not cut.
int roundedUp(double v) { return truncated(std::ceil(v)); }
int rounded(double v) { return truncated(std::round(v)); }

bool isCartesianAxes(const GraphicsBase& o) { return o.typeName == "Axes" || o.typeName == "UIAxes"; }

void drawConstantLine(OpenglRender& render, DrawObject& line, int axis) {
    if (equalsIgnoringCase(line.getStringProperty("Visible"), "off")) return;
    auto* axes = dynamic_cast<Axes*>(HandleRegistry::instance().find(line.parent));
    if (!axes || !isCartesianAxes(*axes)) return;
    const double v = line.getDoubleProperty("Value");
    // The line runs along the other axis: an xline (axis 0) spans the y limits, index 1, and a
    // yline the x limits, index 0.
    const std::vector<double> limits = axes->limitsInEffect(1 - axis);
    if (!std::isfinite(v) || limits.size() < 2) return;

    const DrawRecord record = line.lineStyleRecord();
    const std::vector<std::string> labels = line.getStringVectorProperty("Label");
    if (!labels.empty()) {
        GraphFont font;
        font.fontName = line.getStringProperty("FontName");
        font.fontSize = line.getDoubleProperty("FontSize");
        font.fontWeight = line.getStringProperty("FontWeight");
        font.fontAngle = line.getStringProperty("FontAngle");
        font.textColor = record.color;
        ConstantLineLabelStyle style;
        style.interceptAxis = axis;
        style.horizontal = line.getStringProperty("LabelHorizontalAlignment");
        style.vertical = line.getStringProperty("LabelVerticalAlignment");
        // A yline counts as aligned whatever its LabelOrientation; constantLineLabelRecord reads
        // the flag only for vertical lines.
        style.aligned = axis == 1 || equalsIgnoringCase(line.getStringProperty("LabelOrientation"), "aligned");
        style.lineCount = static_cast<int>(labels.size());
        std::vector<Point3> anchor(1);
        constantLineLabelAnchor(style, v, limits, anchor[0].x, anchor[0].y);
        // The anchor is a vector of one because the conversion works in place on a list of points.
        // It has to come before project, which takes the converted point.
        render.toAxesCoordinates(anchor, false);
        DrawTarget& target = render.target();
        target.prepareProjection();
        const Point3 p = target.project(anchor[0]);
        // An anchor that does not project to a finite pixel drops the labels only; the line below
        // is still drawn.
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            // Window pixels: the clip planes of the axes box do not apply there.
            render.enableClipPlanes(false);
            // Width and height are scaled by the pixel ratio to get device pixels. Every
            // enterWindowSpace needs its leaveWindowSpace, or the line after the labels would be
            // drawn in window pixels.
            target.enterWindowSpace(static_cast<int>(render.width_ * render.pixelRatio_),
                                    static_cast<int>(render.height_ * render.pixelRatio_));
            // Pixels used up by the label lines drawn so far. Heights are rounded one by one, so
            // lines of 14.4 pixels start at 0, 14 and 28.
            int offset = 0;
            for (const std::string& s : labels) {
                const TextExtent e = measureText(s, font);
                drawTextList(render, {s}, font, constantLineLabelRecord(style, p.x, p.y, e, offset));
                offset += rounded(e.height);
            }
            target.leaveWindowSpace();
        }
    }
    std::vector<Point3> ends(2);
    for (int k = 0; k < 2; ++k) {
        // With limits [0, 10], an xline at 3 runs from (3, 0) to (3, 10) and a yline at 3 from (0,
        // 3) to (10, 3).
        ends[k] = axis == 0 ? Point3{v, limits[k], 0} : Point3{limits[k], v, 0};
    }
    render.drawLines(ends, lineDrawStyleOf(record), false, true, true);
}

void drawConstantLineObject(GraphicsBase* object, int axis) {
    auto* line = dynamic_cast<DrawObject*>(object);
    if (!line) return;
    if (OpenglRender* render = renderTargetOf(object)) drawConstantLine(*render, *line, axis);
}

void drawXline(GraphicsBase* object) { drawConstantLineObject(object, 0); }
void drawYline(GraphicsBase* object) { drawConstantLineObject(object, 1); }

const TypeHandlerRow constantLineTypeHandlers[] = {
    {"Xline", &drawXline, nullptr},
    {"Yline", &drawYline, nullptr},
};
// The comma expression runs the registration while this file's static objects are initialised; the
// int itself carries no information.
const int constantLineTypeHandlersEntered = (registerTypeHandlers(constantLineTypeHandlers), 0);

}  // namespace

void constantLineLabelAnchor(const ConstantLineLabelStyle& style, double value, const std::vector<double>& limits,
                             double& x, double& y) {
    // Limits with fewer than two values give NaN ends, so the anchor coordinate on the other axis
    // becomes NaN instead of reading past the vector.
    const double lo = limits.size() > 1 ? limits[0] : NAN, hi = limits.size() > 1 ? limits[1] : NAN;
    if (style.interceptAxis == 0) {
        x = value;
        // Any text other than top or middle, "bottom" included, takes the lower end. The yline
        // branch falls back to the upper end in the same way.
        y = equalsIgnoringCase(style.vertical, "top")      ? hi
            : equalsIgnoringCase(style.vertical, "middle") ? (lo + hi) / 2
                                                           : lo;
    } else {
        y = value;
        x = equalsIgnoringCase(style.horizontal, "left")     ? lo
            : equalsIgnoringCase(style.horizontal, "center") ? (lo + hi) / 2
                                                             : hi;
    }
}

TextRecord constantLineLabelRecord(const ConstantLineLabelStyle& style, double px, double py, const TextExtent& e,
                                   int lineOffset) {
    const double w = e.width, h = e.height, lines = style.lineCount;
    TextRecord r;
    int ix = 0, iy = 0;
    if (style.interceptAxis == 0) {
        const bool aligned = style.aligned;
        // o is how far the box starts before the anchor along the line, with a margin of 2 pixels
        // at the ends. An aligned text runs along the line, so its width w counts there; an
        // upright one uses its height h. With w = 40 and py = 300, "top" gives 300 - 42 = 258, so
        // the text stops at 298, while "bottom" starts at 302.
        double o = -2;
        if (equalsIgnoringCase(style.vertical, "top"))
            o = aligned ? w + 2 : h + 2;
        else if (equalsIgnoringCase(style.vertical, "middle"))
            o = aligned ? w / 2 : h / 2;
        double x = px, shift = aligned ? h : 2;
        if (equalsIgnoringCase(style.horizontal, "left")) {
            // Aligned lines are stacked across the line, so the whole block of lines * h has to
            // fit to the left. Two lines of height 15 at px = 200 start at 170.
            x = aligned ? px - lines * h : px - w;
            if (!aligned) shift = -2;
        } else if (equalsIgnoringCase(style.horizontal, "center")) {
            x = aligned ? px - lines * h / 2 : px - w / 2;
            if (!aligned) shift = 0;
        }
        ix = truncated(x) + lineOffset;
        iy = truncated(py - o);
        r.rotation = aligned ? 90 : 0;
        r.boxOrigin[0] = ix + shift;
        r.horizontalAlignment.clear();
        r.verticalAlignment.clear();
    } else {
        // The same 2 pixel margin along a horizontal line: "right" ends the text 2 pixels before
        // the anchor, "left" starts it 2 pixels after, and "center" puts half the width on each
        // side.
        double o = w + 2;
        if (equalsIgnoringCase(style.horizontal, "left"))
            o = -2;
        else if (equalsIgnoringCase(style.horizontal, "center"))
            o = w / 2;
        double y = py - e.descent;
        if (equalsIgnoringCase(style.vertical, "middle"))
            y = py - lines * h / 2;
        else if (equalsIgnoringCase(style.vertical, "bottom"))
            y = py - lines * h;
        ix = truncated(px - o);
        iy = truncated(y) + lineOffset;
        r.boxOrigin[0] = ix;
    }
    r.boxOrigin[1] = iy;
    r.boxRect[0] = r.textRect[0] = ix;
    r.boxRect[1] = r.textRect[1] = iy;
    r.boxRect[2] = roundedUp(w);
    r.boxRect[3] = roundedUp(h);
    r.textRect[2] = textureSize(w);
    r.textRect[3] = textureSize(h);
    return r;
}

void drawConstantLineOn(OpenglRender& render, GraphicsBase* object) {
    auto* line = dynamic_cast<DrawObject*>(object);
    if (!line) return;
    // Only the exact role "Yline" selects the y axis; any other DrawObject is drawn by the xline
    // rules.
    drawConstantLine(render, *line, line->role == "Yline" ? 1 : 0);
}

}  // namespace zelv::graph
