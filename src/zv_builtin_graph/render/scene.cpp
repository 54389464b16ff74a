// The order in which a figure's objects are drawn and which drawer draws each.
#include <algorithm>
#include <cmath>

#include <boost/algorithm/string/predicate.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/pie_chart.hpp"
#include "objects/type_handlers.hpp"
#include "render/opengl_render.hpp"
#include "objects/text_object.hpp"
#include "render/text_drawing.hpp"
#include "window/canvas_window.hpp"

namespace zelv::graph {

namespace {
bool isCartesian(const GraphicsBase& o) { return o.typeName == "Axes" || o.typeName == "UIAxes"; }

// Labels go out in this order on every frame.
constexpr const char* kLabelOrder[] = {"title", "subtitle", "xlabel", "ylabel", "zlabel"};

// A light that takes part: a "Light" that is not ambient and not switched off.
bool activeLight(const GraphicsBase& o) {
    return boost::iequals(o.typeName, "Light") && !boost::iequals(o.getStringProperty("Style"), "ambient") &&
           !boost::iequals(o.getStringProperty("Visible"), "off");
}
}  // namespace

// Copies the view of an axes into the renderer. It has to run before any drawing in that axes,
// since drawAxes takes its clip planes, and the surface code its axis mapping and camera, from
// these fields. An object that is not an Axes leaves the previous state in place.
void OpenglRender::setupAxesView(GraphicsBase* object) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes) return;
    target_.setDepthTest(true);
    cartesian_ = isCartesian(*axes);
    const auto overlay = overlayDepthRange(axes->depthRange.size() > 0 ? axes->depthRange[0] : 0,
                                           axes->depthRange.size() > 1 ? axes->depthRange[1] : 1);
    overlayNear_ = overlay[0];
    overlayFar_ = overlay[1];
    for (int k = 0; k < 3; ++k) {
        // The two box corners may come in either order along an axis, so each pair is sorted: box0
        // = 5 and box1 = -5 give the bounds -5 and 5.
        clipBox_[2 * k] = std::min(axes->box0[k], axes->box1[k]);
        clipBox_[2 * k + 1] = std::max(axes->box0[k], axes->box1[k]);
        const Axes::AxisScale& s = axes->axisScale[k];
        AxisMapping& m = axes_[k];
        // The sign carries the direction of the scaling: a power of 3 gives 3 when the scale
        // divides and -3 otherwise.
        m.scaleExponent = s.scaleDivides ? s.scalePower : -s.scalePower;
        m.logScale = axes->logScale[k];
        m.positiveSide = false;
        if (cartesian_) {
            const std::vector<double> lim = axes->limitsInEffect(k);
            m.positiveSide = lim.size() > 1 && lim[1] > 0;
        }
        m.offsetActive = s.offsetInUse;
        m.offset = s.offset;
    }
    std::array<int, 4> viewport{};
    // The box is converted to device pixels and cut to whole ones: 100.5 at a ratio of 1.5 is
    // 150.75 and becomes 150.
    for (int k = 0; k < 4; ++k) viewport[k] = static_cast<int>(axes->viewportBox[k] * pixelRatio_);
    std::array<double, 6> ortho{};
    std::copy(std::begin(axes->orthoBox), std::end(axes->orthoBox), ortho.begin());
    target_.loadAxesView(viewport, ortho, axes->modelView);
    cameraPosition_.assign(axes->cameraPositionCache.begin(),
                           axes->cameraPositionCache.begin() + std::min<std::size_t>(3, axes->cameraPositionCache.size()));
}

// Fills light slots from nextLight_ on, in the order of the children, and stops when the slots run
// out. The caller resets nextLight_ to 0 first, otherwise the slots would continue after those of
// the axes drawn before.
void OpenglRender::applyAxesLights(GraphicsBase* axes) {
    if (!axes) return;
    const std::vector<std::int32_t> children = axes->children;
    for (std::int32_t h : children) {
        GraphicsBase* light = HandleRegistry::instance().find(h);
        if (!light || !activeLight(*light)) continue;
        if (nextLight_ >= maxLights_) break;
        applyLight(light);
        ++nextLight_;
    }
}

// Writes to slot nextLight_ without advancing it; applyAxesLights does that after each call. A
// colour with fewer than three components becomes white.
void OpenglRender::applyLight(GraphicsBase* light) {
    if (!light || boost::iequals(light->getStringProperty("Visible"), "off")) return;
    const std::array<float, 4> position =
        lightPosition(light->getDoubleVectorProperty("Position"), light->getStringProperty("Style"));
    const std::vector<double> c = light->getDoubleVectorProperty("Color");
    const std::array<float, 4> colour =
        c.size() >= 3 ? std::array<float, 4>{float(c[0]), float(c[1]), float(c[2]), 1.f} : std::array<float, 4>{1, 1, 1, 1};
    target_.setLight(nextLight_, true, position, colour);
}

// Picks the drawing path by class name, type name and finally role. A handle with no object, a
// kind with no branch or a role with no registered handler draws nothing.
void OpenglRender::drawObject(std::int32_t handle) {
    GraphicsBase* object = HandleRegistry::instance().find(handle);
    if (!object) return;
    if (object->className == "Figure") {
        drawFigure(object);
    } else if (isCartesian(*object)) {
        if (!object->beingDeleted) drawAxes(object);
    } else if (boost::iequals(object->typeName, "PolarAxes")) {
        if (!object->beingDeleted) drawPolarAxes(object);
    } else if (object->typeName == "HeatmapChart") {
        // Drawn by its handler in figure pixels, from the layout the chart prepared.
        if (!boost::iequals(object->getStringProperty("Visible"), "on")) return;
        if (const auto draw = TypeHandlerMap::instance().find("Heatmap")) draw(object);
    } else if (object->typeName == "PieChart") {
        // Drawn by its handler in the view of the inner axes it owns.
        auto* chart = dynamic_cast<PieChartObject*>(object);
        if (!chart || !chart->innerAxes || !boost::iequals(chart->getStringProperty("Visible"), "on")) return;
        if (const auto draw = TypeHandlerMap::instance().find("Piechart")) {
            setupAxesView(chart->innerAxes);
            draw(chart);
        }
    } else if (object->className == "Object") {
        if (!dynamic_cast<DrawObject*>(object)) return;
        if (const auto draw = TypeHandlerMap::instance().find(object->role)) draw(object);
    }
}

void OpenglRender::drawFigure(GraphicsBase* parent) {
    if (!parent) return;
    setupGlState(true, false);
    // A copy, so that the loops stay valid if drawing a child changes the figure's list. A child
    // that is gone by its turn is skipped by the lookup.
    const std::vector<std::int32_t> children = parent->children;
    for (std::int32_t h : children) {
        const GraphicsBase* child = HandleRegistry::instance().find(h);
        if (child && child->className == "Axis") drawObject(h);
    }
    const int vw = static_cast<int>(width_ * pixelRatio_), vh = static_cast<int>(height_ * pixelRatio_);
    for (std::int32_t h : children) {
        const GraphicsBase* child = HandleRegistry::instance().find(h);
        if (!child || child->className == "Axis") continue;
        // Repeated for every child, since the first pass and pie charts load the view of an axes,
        // which would leave the next child in the wrong space.
        target_.loadFigureSpace(vw, vh, width_ * pixelRatio_, height_ * pixelRatio_);
        drawObject(h);
    }
}

void OpenglRender::drawAxesBackground(GraphicsBase* object) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axes->getStringProperty("Visible") != "on") return;
    const std::vector<double> c = axes->getDoubleVectorProperty("Color");
    if (c.size() == 3)
        target_.setColor(c[0], c[1], c[2], 1);
    else
        target_.setColor(1, 1, 1, 0);
    // The offset pushes the walls back in depth, so that grid lines lying in the same planes are
    // not hidden by them. It is switched off again at the end, or later polygons would be shifted
    // too.
    target_.setPolygonOffset(true, 9);
    // B is the back corner of the box, F the front one.
    const double* B = axes->box0;
    const double* F = axes->box1;
    std::vector<Point3> quads;
    // Seen from above, only the floor at z = B[2] is drawn. Otherwise the walls at x = B[0] and y
    // = B[1] come first, giving 12 vertices and the counts 4, 4, 4.
    if (!axes->topView) {
        quads.insert(quads.end(), {{B[0], F[1], F[2]}, {B[0], B[1], F[2]}, {B[0], B[1], B[2]}, {B[0], F[1], B[2]}});
        quads.insert(quads.end(), {{F[0], B[1], F[2]}, {B[0], B[1], F[2]}, {B[0], B[1], B[2]}, {F[0], B[1], B[2]}});
    }
    quads.insert(quads.end(), {{F[0], F[1], B[2]}, {B[0], F[1], B[2]}, {B[0], B[1], B[2]}, {F[0], B[1], B[2]}});
    target_.draw(Primitive::Polygon, quads, std::vector<int>(quads.size() / 4, 4));
    target_.setPolygonOffset(false, 0);
}

void OpenglRender::drawAxesDecorations(GraphicsBase* axes) {
    drawAxesGrid(axes);
    drawAxesTicks(axes);
    drawAxesBox(axes);
}

void OpenglRender::drawAxes(GraphicsBase* object) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes) return;
    setupAxesView(axes);
    // Overrides the depth test that setupAxesView has just turned on: in top view what is drawn
    // later covers what came before, so the order below decides.
    target_.setDepthTest(!axes->topView);
    setClipPlanes(clipBox_[0], clipBox_[1], clipBox_[2], clipBox_[3], clipBox_[4], clipBox_[5]);
    const std::vector<std::int32_t> children = axes->children;
    const bool visible = axes->getStringProperty("Visible") == "on";
    const std::string layer = visible ? axes->getStringProperty("Layer") : std::string();
    if (visible) {
        drawAxesBackground(axes);
        // In three dimensions the grid, ticks and box go first whatever the layer. In top view
        // "bottom" puts them here, under the children, and "top" puts them after the children.
        if (!axes->topView || layer == "bottom") drawAxesDecorations(axes);
        if (maxLights_ == 0) maxLights_ = target_.maxLights();
        nextLight_ = 0;
        enableClipPlanes(true);
        applyAxesLights(axes);
        int active = 0;
        for (std::int32_t h : children)
            if (const GraphicsBase* c = HandleRegistry::instance().find(h); c && activeLight(*c)) ++active;
        // Slots past the active lights are switched off, so none stays lit from another axes. With
        // 8 slots and 2 lights, slots 2 to 7 are cleared.
        for (int i = active; i < maxLights_; ++i) target_.setLight(i, false, {}, {});
        const std::vector<double> ambient = axes->getDoubleVectorProperty("AmbientLightColor");
        target_.setAmbient(ambient.size() >= 3 ? std::array<float, 4>{float(ambient[0]), float(ambient[1]), float(ambient[2]), 1.f}
                                               : std::array<float, 4>{1, 1, 1, 1});
        enableClipPlanes(false);
    }
    // Free texts are laid out in pixels: drawn with the labels, in figure space.
    const auto isFreeText = [](std::int32_t h) {
        const GraphicsBase* c = HandleRegistry::instance().find(h);
        return c && c->className == "Object" &&
               (c->role == "Text" || ((c->role == "Pie" || c->role == "Clabel") && c->typeName == "Text"));
    };
    for (std::int32_t h : children)
        if (!isFreeText(h)) drawObject(h);
    if (visible && axes->topView && layer == "top") drawAxesDecorations(axes);
    // If a child has left the clip planes on, they would cut the texts and labels below, which are
    // placed in pixels. Plane 0 stands for all six in this test.
    if (target_.clipPlaneEnabled(0))
        for (int i = 0; i < 6; ++i) target_.enableClipPlane(i, false);
    target_.loadFigureSpace(static_cast<int>(width_ * pixelRatio_), static_cast<int>(height_ * pixelRatio_), width_, height_);
    for (std::int32_t h : children)
        if (isFreeText(h))
            if (auto* text = dynamic_cast<TextObject*>(HandleRegistry::instance().find(h))) {
                // Labels of a plot kind are placed by its handler.
                const auto draw = text->role == "Text" ? nullptr : TypeHandlerMap::instance().find(text->role);
                if (draw)
                    draw(text);
                else
                    drawTextObjectOn(*this, *text, text->parent);
            }
    // The second letter tells the labels apart: it is 'l' in xlabel, ylabel and zlabel but 'i' in
    // title and 'u' in subtitle, so those two are drawn even when the axis labels are hidden.
    for (const char* name : kLabelOrder) {
        // axis('off') keeps the x, y and z labels hidden until the next new plot.
        if (!axes->showAxisLabels && name[1] == 'l') continue;
        GraphicsBase* label = axes->findLabel(name);
        if (!label) continue;
        if (const auto draw = TypeHandlerMap::instance().find(label->role)) draw(label);
    }
}

namespace {
OpenglRender* canvasRender(const Figure* figure) {
    auto* canvas = figure ? dynamic_cast<CanvasWindow*>(figure->window) : nullptr;
    return canvas ? canvas->renderer() : nullptr;
}
}  // namespace

// Climbs the parents until a figure or the root is reached; the root stands for its current child.
// Null comes back for a container on the way, a broken parent chain or a figure whose window is
// not a canvas.
OpenglRender* renderTargetOf(GraphicsBase* object) {
    auto& registry = HandleRegistry::instance();
    // Bounded: a parent chain never runs deeper than a few containers.
    for (int depth = 0; object && depth < 64; ++depth) {
        if (object->className == "Figure") return canvasRender(registry.findFigure(object->handle));
        if (object->className == "Root") return canvasRender(registry.findFigure(object->currentChild));
        // UI containers draw into areas of their own, which have no context yet.
        if (object->className == "Container") return nullptr;
        object = registry.find(object->parent);
    }
    return nullptr;
}

}  // namespace zelv::graph
