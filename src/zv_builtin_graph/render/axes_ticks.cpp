// Tick marks of the X and Y axes of a cartesian axes, and the axis line an "origin" axis draws.
#include <algorithm>
#include <cmath>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/value_text.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {
constexpr double kTickTolerance = 1e-8;

bool inRange(double t, double lo, double hi) { return t >= lo - kTickTolerance && t <= hi + kTickTolerance; }
}  // namespace

// Colour and width are whatever the caller last set. Each mark starts at d and adds the offset;
// its mirror starts at e and subtracts it, so the two point in opposite directions.
void OpenglRender::drawTickMarks(const std::vector<double>& ticks, const TickMarkSet& s) {
    if (ticks.empty()) return;
    std::vector<Point3> v;
    for (double t : ticks) {
        // A NaN tick fails both comparisons and is dropped along with those outside the limits.
        if (!inRange(t, s.lo, s.hi)) continue;
        switch (s.axis) {
            case 0:
                v.insert(v.end(), {{t, s.d, s.f}, {t, s.d + s.l, s.f + s.m}});
                if (s.mirror) v.insert(v.end(), {{t, s.e, s.g}, {t, s.e - s.l, s.g - s.m}});
                break;
            case 1:
                v.insert(v.end(), {{s.d, t, s.f}, {s.d + s.h, t, s.f + s.m}});
                if (s.mirror) v.insert(v.end(), {{s.e, t, s.g}, {s.e - s.h, t, s.g - s.m}});
                break;
            default:
                v.insert(v.end(), {{s.d, s.f, t}, {s.d + s.h, s.f + s.l, t}});
                if (s.mirror) v.insert(v.end(), {{s.e, s.g, t}, {s.e - s.h, s.g - s.l, t}});
                break;
        }
    }
    if (!v.empty()) target_.draw(Primitive::Lines, v, {static_cast<int>(v.size())});
}

// Handles X and Y only and does not check Visible itself; drawAxesTicks does that before calling.
void OpenglRender::drawTicks(GraphicsBase* object, int axis) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axis < 0 || axis > 1 || axes->viewClass[axis] == 1) return;
    const int other = 1 - axis;
    const std::string letter = axis == 0 ? "X" : "Y";
    const double* back = axes->box0;
    const double* front = axes->box1;
    const double lo = std::min(back[axis], front[axis]), hi = std::max(back[axis], front[axis]);
    const double olo = std::min(back[other], front[other]), ohi = std::max(back[other], front[other]);

    // On a logarithmic axis only the ticks on the axis' side of zero remain.
    // Each kept major tick brings its label along.
    std::vector<double> major, minor;
    const std::vector<std::string> allLabels = axes->getStringVectorProperty(letter + "TickLabel");
    std::vector<std::string> labels;
    const std::vector<FormulaImage>* allImages = axes->tickLabelImagesInUse(axis, false);
    std::vector<const FormulaImage*> images;
    const AxisMapping& map = axes_[axis];
    auto keep = [&](double t) { return !map.logScale || (map.positiveSide ? t > 0 : t < 0); };
    for (std::size_t i = 0; i < axes->majorTicks[axis].size(); ++i) {
        const double t = axes->majorTicks[axis][i];
        if (!keep(t)) continue;
        major.push_back(tickToDrawingUnits(t, map));
        // The label is looked up by the original index, not by the count of kept ticks. With ticks
        // 0, 1, 10 on a positive logarithmic axis, 0 is dropped and 1 and 10 keep their own
        // labels. If labels run out, the list ends up shorter than `major`.
        if (i < allLabels.size()) labels.push_back(allLabels[i]);
        // Only pointers are stored, so the image vector must stay alive and unchanged until the
        // labels are drawn.
        if (allImages && i < allImages->size()) images.push_back(&(*allImages)[i]);
    }
    for (double t : axes->minorTicks[axis])
        if (keep(t)) minor.push_back(tickToDrawingUnits(t, map));

    const bool minorOn = axes->getStringProperty(letter + "MinorTick") == "on" && !major.empty();
    // An infinite data-per-pixel value would make a mark along the other axis infinitely long, so
    // the marks then run along Z instead.
    const bool alongZ = axes->flatView || std::isinf(axes->dataPerPixel[other]);
    const bool origin = axes->topView && axes->getStringProperty(letter + "AxisLocation") == "origin";
    // Clamps zero into the other axis' range: -5 to 5 gives 0, 2 to 10 gives 2, and -10 to -2
    // gives -2.
    const double zero = std::max(olo, std::min(ohi, 0.0));
    // An origin axis turns its marks round when the other range lies mostly below zero, as with
    // -10 to 2, whose sum is -8.
    const bool flip = origin && olo + ohi < 0;

    // A text colour, or fewer than three numbers, leaves the axis without ticks and labels.
    const value_ptr colourValue = axes->getPropertyValue(letter + "Color");
    // The range test relies on the numeric type codes lying between these two constants. Returning
    // here also skips the origin line below.
    if (!colourValue || colourValue->type() < ZA_INT8 || colourValue->type() > ZA_COMPLEX_SINGLE) return;
    const std::vector<double> c = numbersOf(*colourValue);
    if (c.size() < 3) return;

    const double width = pointsToPixels(axes->getDoubleProperty("LineWidth"), dpi_);
    // The axis lines run along the box edge of cornerP, the opposite sides through cornerQ.
    const Point3& P = axes->cornerP;
    const Point3& Q = axes->cornerQ;
    const double lineZ = P.z, farZ = Q.z;
    const double line = other == 0 ? P.x : P.y, far = other == 0 ? Q.x : Q.y;
    auto pen = [&] {
        target_.setColor(c[0], c[1], c[2], 1);
        setLineStyle("-", false, width);
        target_.setLineWidth(width);
    };
    if (origin) {
        pen();
        const std::vector<Point3> axisLine = axis == 0 ? std::vector<Point3>{{lo, zero, lineZ}, {hi, zero, lineZ}}
                                                       : std::vector<Point3>{{zero, lo, lineZ}, {zero, hi, lineZ}};
        target_.draw(Primitive::Lines, axisLine, {2});
    }
    TickMarkSet s;
    s.axis = axis;
    s.lo = lo;
    s.hi = hi;
    // An origin axis gets no mirrored marks, because its marks start at the zero line and not at a
    // box edge.
    s.mirror = axes->getStringProperty("Box") == "on" && axes->viewClass[axis] != 0 && !origin;
    s.d = origin ? zero : line;
    // Minor marks go first, so major marks are drawn over them where they coincide.
    for (const bool isMinor : {true, false}) {
        if (isMinor && !minorOn) continue;
        // The length is in pixels until dataPerPixel scales it: a length of 6 at 0.5 units per
        // pixel gives 3 units for a major mark and 1.5 for a minor one.
        const double L = axes->tickLengths[axis] * (isMinor ? 0.5 : 1.0);
        // Clears all three offsets so that only the direction chosen below is nonzero.
        s.h = s.l = s.m = 0;
        if (!alongZ) {
            double base = line > far ? 1 : -1;
            if (flip) base = -base;
            s.e = far;
            s.f = s.g = lineZ;
            (axis == 0 ? s.l : s.h) = base * axes->dataPerPixel[other] * L;
        } else {
            double base = lineZ > farZ ? 1 : -1;
            if (flip) base = -base;
            // Along Z the mirrored mark stays on the same edge and differs only in depth, starting
            // at farZ.
            s.e = line;
            s.f = lineZ;
            s.g = farZ;
            s.m = base * axes->dataPerPixel[2] * L;
        }
        pen();
        drawTickMarks(isMinor ? minor : major, s);
    }
    AxisLabelFrame frame;
    frame.axis = axis;
    frame.alongZ = alongZ;
    frame.flip = flip;
    frame.lo = lo;
    frame.hi = hi;
    // `at` is where the marks start, while `line` stays the box edge; they can differ on an origin
    // axis.
    frame.at = origin ? zero : line;
    frame.line = line;
    frame.far = far;
    frame.lineZ = lineZ;
    frame.farZ = farZ;
    drawAxisTickLabels(*axes, major, labels, images, frame, colourValue);
}

void OpenglRender::drawAxesTicks(GraphicsBase* object) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axes->getStringProperty("Visible") != "on") return;
    drawTicks(axes, 0);
    drawTicks(axes, 1);
    drawZTicks(axes);
}

}  // namespace zelv::graph
