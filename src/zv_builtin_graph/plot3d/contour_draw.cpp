// Drawing contour plots (faces, lines, level labels) and the labels clabel makes.
#include <cmath>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/contour_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/property_map.hpp"
#include "objects/text_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/contour_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/text_drawing.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {

using Rgb = std::array<double, 3>;

// The colours of levels through the parent axes' colormap and colour limits, each level once.
class LevelColours {
public:
    // Null or an object that is not an axes leaves the limits empty, and of() then gives black.
    // drawContourOn makes a new instance for each drawing, so cached colours do not outlive a
    // change of colormap or limits.
    explicit LevelColours(const GraphicsBase* axesObject) {
        const auto* axes = dynamic_cast<const Axis*>(axesObject);
        if (!axes) return;
        limits_ = axes->effectiveCLim();
        colormap_ = axes->getPropertyValue("Colormap");
        named_ = colormap_ && colormap_->type() != ZA_DOUBLE && isTextScalar(*colormap_);
        if (named_) name_ = textOf(*colormap_).value_or("");
    }
    // The cache is keyed by the exact level value. Black stands in when there are not two limits
    // or the lookup gives no double matrix with three columns, and that result is cached as well.
    Rgb of(double level) {
        const auto it = cache_.find(level);
        if (it != cache_.end()) return it->second;
        Rgb rgb{0, 0, 0};
        if (limits_.size() == 2) {
            // The level goes in as a span of one element, so the colour is read from row 0 of the
            // result. A colormap given by name passes as text with a null matrix.
            const std::shared_ptr<za_obj> m = resolveColorData(name_, named_ ? nullptr : colormap_.get(),
                                                               std::span<const double>(&level, 1), limits_);
            if (m && m->type() == ZA_DOUBLE && m->payload<matrix<double>>().cols() >= 3) {
                const auto& c = m->payload<matrix<double>>();
                rgb = {c(0, 0), c(0, 1), c(0, 2)};
            }
        }
        return cache_[level] = rgb;
    }

private:
    std::vector<double> limits_;
    value_ptr colormap_;
    bool named_ = false;
    std::string name_;
    std::map<double, Rgb> cache_;
};

// A colour property: "flat" (by level), "none", or a triple.
struct ColourChoice {
    bool none = false, flat = false;
    Rgb rgb{0, 0, 0};
};
// Text other than "none" and "flat", a missing value, or fewer than three numbers leaves both
// flags false and the colour black.
ColourChoice colourChoice(const GraphicsBase& object, const char* name) {
    ColourChoice c;
    const value_ptr v = object.getPropertyValue(name);
    if (v && isTextScalar(*v)) {
        const std::string t = textOf(*v).value_or("");
        c.none = equalsIgnoringCase(t, "none");
        c.flat = equalsIgnoringCase(t, "flat");
        return c;
    }
    const std::vector<double> n = v ? numbersOf(*v) : std::vector<double>{};
    if (n.size() >= 3) c.rgb = {n[0], n[1], n[2]};
    return c;
}

value_ptr rgbValue(const Rgb& c) { return rowValue({c[0], c[1], c[2]}); }

// Runs of pieces of one level go to the surface together: lines as strips broken by NaN points,
// faces as one polygon run each.
//
// The polygon of a level covers the cell from the lowest height up to the level, so the faces of
// successive levels overlap in one plane and each point must show the first level (in list
// order) that covers it. The runs are therefore painted last to first without the depth test,
// each painting over the ones after it, whatever depth function the surface uses.
void drawFaces(OpenglRender& render, const ContourObject& c, const ColourChoice& face, LevelColours& colours) {
    const ContourPieces& fills = c.fillPolygons;
    DrawTarget& t = render.target();
    double alpha = c.getDoubleProperty("FaceAlpha");
    // A non-finite FaceAlpha is drawn as opaque.
    if (!std::isfinite(alpha)) alpha = 1;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // [first, end) of each level's run
    // Groups neighbouring pieces of equal level: levels 1, 1, 2 give the runs [0, 2) and [2, 3).
    // Pieces of one level must lie next to each other to be painted together.
    for (std::size_t k = 0; k < fills.size();) {
        const std::size_t first = k;
        while (k < fills.size() && fills.levels[k] == fills.levels[first]) ++k;
        runs.emplace_back(first, k);
    }
    // Leaves before any drawing state is changed. The clip planes, blending and depth test set
    // below are put back after the loop, under the same conditions.
    if (runs.empty()) return;
    if (render.cartesian_) render.enableClipPlanes(true);
    if (alpha < 1) t.beginBlendStencil();
    t.setDepthTest(false);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // Four-point polygons (most of them whole cells) go as one run of quads, the others as
        // polygons.
        std::vector<Point3> quads, others;
        // Holds the point count of each polygon in others, so the draw call can tell where one
        // ends and the next begins.
        std::vector<int> counts;
        for (std::size_t k = run->first; k < run->second; ++k) {
            const std::span<const Point3> p = fills.piece(k);
            if (p.size() == 4) {
                quads.insert(quads.end(), p.begin(), p.end());
            } else {
                others.insert(others.end(), p.begin(), p.end());
                counts.push_back(static_cast<int>(p.size()));
            }
        }
        // The pieces of a run share one level, so its first piece gives the colour for the whole
        // run.
        const double level = fills.levels[run->first];
        const Rgb rgb = face.flat ? colours.of(level) : face.rgb;
        t.setColor(rgb[0], rgb[1], rgb[2], alpha);
        if (!quads.empty()) {
            render.toAxesCoordinates(quads, true);
            // Quads need just the total number of points, 12 for three of them, whereas polygons
            // such as a triangle and a pentagon pass the counts 3 and 5.
            t.draw(Primitive::Quads, quads, {static_cast<int>(quads.size())});
        }
        if (!others.empty()) {
            render.toAxesCoordinates(others, true);
            t.draw(Primitive::Polygon, others, counts);
        }
    }
    t.setDepthTest(true);
    if (alpha < 1) t.endBlendStencil();
    if (render.cartesian_) render.enableClipPlanes(false);
}

// Draws the cell segments, not the joined lines, which serve the labels. Line style comes from the
// object's record, with markers switched off.
void drawLines(OpenglRender& render, const ContourObject& c, bool filled, const ColourChoice& edge,
               LevelColours& colours) {
    const ContourPieces& segments = c.cellSegments;
    const DrawRecord record = c.lineStyleRecord();
    LineDrawStyle style = lineDrawStyleOf(record);
    style.markerStyle.marker = "none";
    const double nan = std::nan("");
    for (std::size_t k = 0; k < segments.size();) {
        const double level = segments.levels[k];
        std::vector<Point3> strip;
        for (; k < segments.size() && segments.levels[k] == level; ++k) {
            // The NaN point breaks the strip, so two separate segments of two points go out as
            // five points without a line joining them.
            if (!strip.empty()) strip.push_back({nan, nan, nan});
            const std::span<const Point3> p = segments.piece(k);
            strip.insert(strip.end(), p.begin(), p.end());
        }
        // Over filled faces the lines are black whatever EdgeColor says; otherwise the colour is
        // that of the level or the fixed one.
        const Rgb rgb = filled ? Rgb{0, 0, 0} : edge.flat ? colours.of(level) : edge.rgb;
        style.color = rgbValue(rgb);
        render.drawLines(strip, style, true, true, true);
    }
}

// Works in two passes: anchors are projected while the axes projection is in force, then the text
// is placed in window pixels. Projecting after enterWindowSpace would mix the two coordinate
// systems.
void drawLabels(OpenglRender& render, const ContourObject& c) {
    const ContourLineMap lines = c.contourLines;
    GraphFont font = c.font();
    font.textColor = rgbValue({0, 0, 0});
    DrawTarget& t = render.target();
    t.prepareProjection();
    struct Placed {
        std::string text;
        TextExtent extent;
        Point3 at;
    };
    std::vector<Placed> placed;
    for (const auto& [level, chains] : lines) {
        const std::string text = contourLevelText(level);
        // Measured once per level, since its chains share the same text.
        const TextExtent e = measureText(text, font);
        for (const ContourPoints& chain : chains) {
            if (chain.empty()) continue;
            // The label sits at the middle point of the chain, index 2 for a chain of 4 or 5
            // points. The empty test above keeps this index valid.
            std::vector<Point3> anchor{chain[chain.size() / 2]};
            render.toAxesCoordinates(anchor, false);
            const Point3 p = t.project(anchor[0]);
            // An anchor whose projection is not finite gets no label, as it could not be rounded
            // to a pixel position.
            if (std::isfinite(p.x) && std::isfinite(p.y)) placed.push_back({text, e, p});
        }
    }
    if (placed.empty()) return;
    render.enableClipPlanes(false);
    // The window size is in device pixels: a width of 400 at a pixel ratio of 2 gives 800.
    t.enterWindowSpace(static_cast<int>(render.width_ * render.pixelRatio_),
                       static_cast<int>(render.height_ * render.pixelRatio_));
    for (const Placed& p : placed) {
        // The rounded size sets the offset from the anchor: a width of 40 at x = 100 puts the left
        // edge at 80.
        const double w = std::round(p.extent.width), h = std::round(p.extent.height);
        TextRecord r;
        r.horizontalAlignment = "center";
        r.verticalAlignment = "left";
        // Centred on the anchor.
        r.textRect[0] = static_cast<int>(std::lround(p.at.x - w / 2));
        r.textRect[1] = static_cast<int>(std::lround(p.at.y - h / 2));
        // The text rectangle takes its size from textureSize, while the box rectangle below keeps
        // the measured size; both start at the same corner.
        r.textRect[2] = textureSize(w);
        r.textRect[3] = textureSize(h);
        r.boxRect[0] = r.textRect[0], r.boxRect[1] = r.textRect[1];
        r.boxRect[2] = static_cast<int>(w), r.boxRect[3] = static_cast<int>(h);
        drawTextList(render, {p.text}, font, r);
    }
    t.leaveWindowSpace();
}

// Handler entry for the type table; it draws nothing when the object has no render target.
void drawContour(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawContourOn(*render, object);
}

void drawClabel(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawClabelOn(*render, object);
}

const TypeHandlerRow contourTypeHandlers[] = {{"Contour", &drawContour, nullptr}, {"Clabel", &drawClabel, nullptr}};
// The comma expression runs the registration while static objects are initialised; the constant
// exists for that effect, and its value is simply 0.
const int contourTypeHandlersEntered = (registerTypeHandlers(contourTypeHandlers), 0);

}  // namespace

std::string contourLevelText(double level) {
    std::string s = formatNumber(level);
    const std::size_t e = s.find_first_of("eE");
    // Trailing zeros go only from plain decimals: "2.500" becomes "2.5" and "3.000" becomes "3".
    // "100" has no point and keeps its zeros, and in "1.5e+10" the last zero belongs to the
    // exponent.
    if (s.find('.') != std::string::npos && e == std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// The lines must follow the faces, which are painted without a depth test and would cover them.
// Labels come last. Another object type, a null pointer or a hidden contour draws nothing.
void drawContourOn(OpenglRender& render, GraphicsBase* object) {
    auto* c = dynamic_cast<ContourObject*>(object);
    if (!c || c->typeName != "Contour") return;
    if (equalsIgnoringCase(c->getStringProperty("Visible"), "off")) return;
    LevelColours colours(HandleRegistry::instance().find(c->parent));
    const ColourChoice face = colourChoice(*c, "FaceColor"), edge = colourChoice(*c, "EdgeColor");
    if (!face.none) {
        // The polygons may not have been traced yet, so they are completed before drawFaces reads
        // them.
        ensureContourFills(*c);
        drawFaces(render, *c, face, colours);
    }
    if (!edge.none) drawLines(render, *c, !face.none, edge, colours);
    if (equalsIgnoringCase(c->getStringProperty("ShowText"), "on")) drawLabels(render, *c);
}

void drawContourLabels(OpenglRender& render, const ContourObject& contour) { drawLabels(render, contour); }

// A label is either a text object or a line object used as a marker at a single point; an object
// of another kind is passed over.
void drawClabelOn(OpenglRender& render, GraphicsBase* object) {
    if (!object || equalsIgnoringCase(object->getStringProperty("Visible"), "off")) return;
    if (auto* text = dynamic_cast<TextObject*>(object)) {
        drawTextObjectOn(render, *text, -1);
        return;
    }
    auto* line = dynamic_cast<DrawObject*>(object);
    if (!line) return;
    // The coordinates are read as single numbers, which makes a list of one point for the marker
    // call.
    const std::vector<Point3> point{{line->getDoubleProperty("XData"), line->getDoubleProperty("YData"),
                                     line->getDoubleProperty("ZData")}};
    render.drawMarkers(point, markerDrawStyleOf(line->lineStyleRecord()), true, true);
}

}  // namespace zelv::graph
