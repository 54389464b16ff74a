// Major and minor grid lines of a cartesian axes.
#include <algorithm>
#include <cmath>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/value_text.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {
// The tolerance is absolute and in drawing units, so a tick that rounding pushes just past a
// limit, such as 1.000000001 for a limit of 1, still gets its line.
constexpr double kTickTolerance = 1e-8;
constexpr const char* kAxisLetter[3] = {"X", "Y", "Z"};

struct GridStyle {
    value_ptr color;
    std::string lineStyle;
    double lineWidth = 1;
    value_ptr alpha;
};

// The grid colour property, or the axis colour when the grid follows a manually set axis colour.
value_ptr gridColour(const Axes& axes, int axis, const char* colour, const char* mode) {
    const std::string letter = kAxisLetter[axis];
    // Both modes count: with GridColorMode "auto" and XColorMode "manual" the X grid takes XColor,
    // while any other pair of modes falls through to the property named by `colour`.
    if (axes.getStringProperty(mode) == "auto" && axes.getStringProperty(letter + "ColorMode") == "manual")
        return axes.getPropertyValue(letter + "Color");
    return axes.getPropertyValue(colour);
}

// A null value or one without numbers switches the grid off in drawGrid; drawGridLines is stricter
// and wants a double with at least three numbers.
bool hasColour(const value_ptr& v) { return v && !numbersOf(*v).empty(); }
}  // namespace

// Returns false before touching the target when there are no ticks or no usable colour. Once it
// draws, it leaves the target with depth test off, a solid line and opaque black, so callers must
// set their own state afterwards.
bool OpenglRender::drawGridLines(const GridLineSet& set) {
    if (set.ticks.empty() || !set.color || set.color->type() != ZA_DOUBLE) return false;
    const std::vector<double> c = numbersOf(*set.color);
    if (c.size() < 3) return false;
    double opacity = 1;
    if (set.alpha && set.alpha->type() == ZA_DOUBLE) {
        const std::vector<double> a = numbersOf(*set.alpha);
        if (a.size() == 1) opacity = a[0];
    }
    target_.setColor(c[0], c[1], c[2], opacity);
    setLineStyle(set.lineStyle, true, pointsToPixels(set.lineWidth, dpi_));
    // The stencil begins only for a translucent grid, but the end call below runs either way, so a
    // target has to accept an end without a begin.
    if (std::abs(opacity - 1) > 1e-8) target_.beginBlendStencil();
    std::vector<Point3> v;
    const double p = set.p, q = set.q, r = set.r, s = set.s;
    for (double t : set.ticks) {
        // The test is negated so that a NaN tick, for which both comparisons are false, is skipped
        // too.
        if (!(t >= set.lo - kTickTolerance && t <= set.hi + kTickTolerance)) continue;
        switch (set.axis) {
            case 0:
                // Vertices go in pairs: one segment crosses from q to p at height r, and the wall
                // segment runs from s to r at p, so the two meet at (t, p, r).
                v.insert(v.end(), {{t, q, r}, {t, p, r}});
                if (set.wall) v.insert(v.end(), {{t, p, s}, {t, p, r}});
                break;
            case 1:
                v.insert(v.end(), {{q, t, r}, {p, t, r}});
                if (set.wall) v.insert(v.end(), {{p, t, s}, {p, t, r}});
                break;
            default:
                // A Z tick runs along two walls that meet at (p, r, t); `wall` is not consulted
                // here.
                v.insert(v.end(), {{q, r, t}, {p, r, t}, {p, s, t}, {p, r, t}});
                break;
        }
    }
    if (!v.empty()) target_.draw(Primitive::Lines, v, {static_cast<int>(v.size())});
    target_.endBlendStencil();
    target_.setDepthTest(false);
    setLineStyle("-", false, 0.5);
    target_.setColor(0, 0, 0, 1);
    return true;
}

void OpenglRender::drawGrid(GraphicsBase* object, int axis) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axes->getStringProperty("Visible") != "on" || axes->viewClass[axis] == 1) return;
    if (axis == 1 && axes->majorTicks[1].empty()) return;
    const double* back = axes->box0;
    const double* front = axes->box1;
    GridLineSet set;
    set.axis = axis;
    // The back corner may have the larger coordinate, so the limits are sorted before the range
    // test.
    set.lo = std::min(back[axis], front[axis]);
    set.hi = std::max(back[axis], front[axis]);
    set.wall = axis == 2 || axes->viewClass[2] != 1;
    const double zg = axes->layerTop ? front[2] : back[2];
    if (axis == 0) {
        set.p = back[1], set.q = front[1], set.r = zg, set.s = front[2];
    } else if (axis == 1) {
        set.p = back[0], set.q = front[0], set.r = zg, set.s = front[2];
    } else {
        set.p = back[0], set.q = front[0], set.r = back[1], set.s = front[1];
    }
    // These are copies, converted in place below, so the ticks stored in the axes keep their data
    // units.
    std::vector<double> major = axes->majorTicks[axis], minor = axes->minorTicks[axis];
    for (double& t : major) t = tickToDrawingUnits(t, axes_[axis]);
    for (double& t : minor) t = tickToDrawingUnits(t, axes_[axis]);
    const std::string letter = kAxisLetter[axis];
    const value_ptr majorColour = gridColour(*axes, axis, "GridColor", "GridColorMode");
    const value_ptr minorColour = gridColour(*axes, axis, "MinorGridColor", "MinorGridColorMode");
    // Minor lines depend on major ticks being present, even when the major grid itself is off.
    const bool minorOn = axes->getStringProperty(letter + "MinorGrid") == "on" &&
                         axes->getStringProperty("MinorGridLineStyle") != "none" && !major.empty() && hasColour(minorColour);
    const bool majorOn = axes->getStringProperty(letter + "Grid") == "on" &&
                         axes->getStringProperty("GridLineStyle") != "none" && hasColour(majorColour);
    set.lineWidth = axes->getDoubleProperty("LineWidth");
    // Replaces colour, style and alpha but leaves ticks and line width alone, which lets the same
    // set draw major ticks in the minor style.
    auto minorStyle = [&] {
        set.color = minorColour;
        set.lineStyle = axes->getStringProperty("MinorGridLineStyle");
        set.alpha = axes->getPropertyValue("MinorGridAlpha");
    };
    set.color = majorColour;
    set.lineStyle = axes->getStringProperty("GridLineStyle");
    set.alpha = axes->getPropertyValue("GridAlpha");
    set.ticks = major;
    if (majorOn) {
        drawGridLines(set);
    } else if (minorOn) {
        // A minor grid alone still has lines at the major ticks.
        minorStyle();
        drawGridLines(set);
    }
    // Must follow the major pass, since both share `set` and an earlier switch would give the
    // major lines the minor look.
    minorStyle();
    if (minorOn) {
        set.ticks = minor;
        drawGridLines(set);
    }
}

void OpenglRender::drawAxesGrid(GraphicsBase* object) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axes->getStringProperty("Visible") != "on") return;
    target_.setLineWidth(pointsToPixels(axes->getDoubleProperty("LineWidth"), dpi_));
    for (int axis = 0; axis < 3; ++axis) drawGrid(axes, axis);
}

}  // namespace zelv::graph
