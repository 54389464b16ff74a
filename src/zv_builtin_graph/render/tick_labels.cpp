// Tick labels and exponent labels of a cartesian axes, the Z tick marks and the axes box.
#include "render/tick_labels.hpp"

#include <algorithm>
#include <cmath>

#include <boost/algorithm/string/predicate.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "render/opengl_render.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {
// Absolute slack in drawing units, so a tick that rounding puts just past a limit, such as
// 0.30000000000000004 against 0.3, still counts as inside.
constexpr double kTickTolerance = 1e-8;

bool inRange(double t, double lo, double hi) { return t >= lo - kTickTolerance && t <= hi + kTickTolerance; }
// Zero counts as negative, so a direction built from this is never zero by its sign.
double signOf(double v) { return v > 0 ? 1 : -1; }

// The first three numbers of an axis colour; empty for text or fewer than three numbers.
std::vector<double> axisColour(const value_ptr& value) {
    // The test depends on the order of the type tags: moving a tag into or out of this span
    // changes what is accepted as a colour.
    if (!value || value->type() < ZA_INT8 || value->type() > ZA_COMPLEX_SINGLE) return {};
    std::vector<double> c = numbersOf(*value);
    if (c.size() < 3) return {};
    c.resize(3);
    return c;
}

// Puts t on the given axis and p, q on the other two in x, y, z order: axis 1 with t = 2, p = 5, q
// = 7 gives {5, 2, 7}.
Point3 anchorOf(int axis, double t, double p, double q) {
    if (axis == 0) return {t, p, q};
    if (axis == 1) return {p, t, q};
    return {p, q, t};
}
}  // namespace

// Chooses the side of the label box that touches the label point (lx, ly), so that the text grows
// away from the axis point (ax, ay). Offsets under one pixel centre it. With ax = 100 and lx = 90,
// h is 2 and placeTickLabel moves the box left by its full width; with ly above ay in value, v is
// 2 and y stays as it is.
LabelAlignment tickLabelAlignment(double ax, double ay, double lx, double ly) {
    LabelAlignment a;
    a.h = std::abs(ax - lx) < 1 ? 1 : ax - lx >= 0 ? 2 : 0;
    a.v = std::abs(ay - ly) < 1 ? 1 : ly > ay ? 2 : 0;
    return a;
}

// Only the stored width and height are rounded up; the shifts use the exact size. For x = 90, w =
// 20.4 and h alignment 2 the width is 21 and the box starts at 69.6.
PlacedLabel placeTickLabel(double x, double y, double w, double h, LabelAlignment align, double rotation) {
    PlacedLabel p;
    p.width = static_cast<int>(std::ceil(w));
    p.height = static_cast<int>(std::ceil(h));
    p.texWidth = textureExtent(w);
    p.texHeight = textureExtent(h);
    // The anchor stays at (ax, ay) of the aligned box.
    const double ax = x, ay = y;
    if (align.h == 1)
        x -= w / 2;
    else if (align.h == 2)
        x -= w;
    if (align.v == 1)
        y -= h / 2;
    else if (align.v == 0)
        y -= h;
    p.x = x;
    p.y = y;
    // Needs both the shifted corner and the unshifted anchor, which is why ax and ay are copied
    // before the alignment changes x and y.
    turnedBoxCorner(x, y, w, h, ax, ay, rotation, p.cornerX, p.cornerY);
    return p;
}

// The first label decides for the whole set. "10^{3}" qualifies: the "^{" is at 2, the length 6 is
// at least 5, and it ends in a brace. Linear axes never qualify.
bool labelsAreScripted(bool logScale, const std::vector<std::string>& labels) {
    if (!logScale || labels.empty()) return false;
    const std::string& first = labels[0];
    const std::size_t open = first.find("^{");
    return open != std::string::npos && first.size() >= open + 3 && first.back() == '}';
}

// For exponent 3 this gives "x10^{3}", or "x10^{-3}" when positive is false.
std::string exponentLabel(int exponent, bool positive) {
    return "x10^{" + std::to_string(positive ? exponent : -exponent) + "}";
}

// Works in two passes: the first measures the labels and projects their anchors while the axes
// projection is in force, the second draws them in window space. Ticks, labels and images are
// matched by index, and surplus entries are ignored. Returns the widest label in pixels, which
// callers use to place the exponent label beyond the tick labels.
double OpenglRender::drawTickLabels(const TickLabelSet& set, const GraphFont& font, const std::array<double, 4>& colour) {
    const bool images = !set.images.empty();
    const std::size_t n = std::min(set.ticks.size(), images ? set.images.size() : set.labels.size());
    if (n == 0) return 0;
    target_.prepareProjection();
    const LabelAlignment align{set.hAlign, set.vAlign};
    struct Pending {
        std::size_t index;
        PlacedLabel place;
    };
    std::vector<Pending> pending;
    double widest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const FormulaImage* image = images ? set.images[i] : nullptr;
        // A missing image leaves its tick unlabelled and does not fall back to the text label.
        if (images && (!image || image->isNull())) continue;
        TextExtent e;
        if (image) {
            e.width = image->width;
            e.height = image->height;
        } else {
            e = set.scripted ? measureScriptText(set.labels[i], font) : measureText(set.labels[i], font);
        }
        // Taken before the range test, so labels of ticks outside the limits count towards the
        // returned width too.
        widest = std::max(widest, e.width);
        const double t = set.ticks[i];
        if (!inRange(t, set.lo, set.hi) || (!image && set.labels[i].empty())) continue;
        const Point3 w = target_.project(anchorOf(set.axis, t, set.p, set.q));
        pending.push_back({i, placeTickLabel(w.x, w.y, e.width, e.height, align, set.rotation)});
    }
    // Leaves before window space is entered, so enterWindowSpace and leaveWindowSpace stay paired.
    if (pending.empty()) return widest;
    // The drawing size is scaled by the pixel ratio and truncated: a width of 801 at ratio 1.5
    // gives 1201.
    target_.enterWindowSpace(static_cast<int>(width_ * pixelRatio_), static_cast<int>(height_ * pixelRatio_));
    for (const Pending& p : pending) {
        const double x = p.place.cornerX, y = p.place.cornerY;
        if (images)
            target_.drawImage(set.images[p.index]->width, set.images[p.index]->height, set.images[p.index]->pixels, x, y,
                              set.rotation);
        else if (set.scripted)
            target_.drawScriptText(set.labels[p.index], font, colour, x, y, set.rotation);
        else
            target_.drawText({set.labels[p.index]}, font, colour, x, y, set.rotation);
    }
    target_.leaveWindowSpace();
    return widest;
}

// Handles X and Y only. Tick labels are placed a fixed pixel gap out from the axis line, and the
// exponent label further out by the width that drawTickLabels returns.
void OpenglRender::drawAxisTickLabels(Axes& axes, const std::vector<double>& major, const std::vector<std::string>& labels,
                                      const std::vector<const FormulaImage*>& images, const AxisLabelFrame& f,
                                      const value_ptr& colourValue) {
    if (major.empty() || labels.empty()) return;
    const std::vector<double> c = axisColour(colourValue);
    if (c.empty()) return;
    // Gives the other horizontal axis only because axis is 0 or 1 here.
    const int axis = f.axis, other = 1 - axis;
    const std::string letter = axis == 0 ? "X" : "Y";
    GraphFont font = makeGraphFont(axes);
    font.textColor = colourValue;
    const std::array<double, 4> colour{c[0], c[1], c[2], 1};

    const double gap = axes.tickLabelOffsets[axis];
    const double base = (f.alongZ ? f.lineZ > f.farZ : f.line > f.far) ? (f.flip ? -1 : 1) : (f.flip ? 1 : -1);
    // The anchor's other coordinate and z, `pixels` out from the axis line.
    const auto anchorAt = [&](double pixels) {
        if (f.alongZ) return std::pair<double, double>{f.at, f.lineZ + base * axes.dataPerPixel[2] * pixels};
        return std::pair<double, double>{f.at + base * axes.dataPerPixel[other] * pixels, f.lineZ};
    };
    TickLabelSet set;
    set.axis = axis;
    set.ticks = major;
    set.labels = labels;
    set.lo = f.lo;
    set.hi = f.hi;
    // The pair fits anchorOf for both axes: p is the other horizontal coordinate and q is z.
    std::tie(set.p, set.q) = anchorAt(gap);
    target_.prepareProjection();
    // The first tick stands for all of them: its point on the axis line and its label point are
    // projected, and the direction between the two sets one alignment for the whole row.
    const Point3 a = target_.project(anchorOf(axis, major[0], f.at, f.lineZ));
    const Point3 l = target_.project(anchorOf(axis, major[0], set.p, set.q));
    const LabelAlignment align = tickLabelAlignment(a.x, a.y, l.x, l.y);
    set.hAlign = align.h;
    set.vAlign = align.v;
    set.rotation = axes.getDoubleProperty(letter + "TickLabelRotation");
    if (!std::isfinite(set.rotation)) set.rotation = 0;
    set.scripted = labelsAreScripted(axes_[axis].logScale, labels);
    set.images = images;
    const double widest = drawTickLabels(set, font, colour);

    // The exponent label at the far end of the axis, beyond the widest label.
    const Axes::AxisScale& scale = axes.axisScale[axis];
    // Manual labels get no exponent label, even when the scale has one to show.
    if (axes.getStringProperty(letter + "TickLabelMode") != "auto" || !scale.exponentShown) return;
    const std::string text = exponentLabel(scale.labelExponent, scale.exponentPositive);
    const TextExtent e = measureScriptText(text, font);
    // With 5 points coming to 7 pixels, a widest label of 30 and a gap of 8, the exponent label
    // sits 45 pixels out.
    const auto [p, q] = anchorAt(pointsToPixels(5, dpi_) + widest + gap);
    // Set up again because drawTickLabels may have gone into window space and back since the last
    // projection.
    target_.prepareProjection();
    const double farEnd = axis == 0 ? axes.cornerQ.x : axes.cornerQ.y;
    const Point3 w = target_.project(anchorOf(axis, farEnd, p, q));
    // Reuses the alignment of the tick labels but not their rotation; the exponent label stays
    // unturned.
    const PlacedLabel place = placeTickLabel(w.x, w.y, e.width, e.height, align, 0);
    target_.enterWindowSpace(static_cast<int>(width_ * pixelRatio_), static_cast<int>(height_ * pixelRatio_));
    target_.drawScriptText(text, font, colour, place.cornerX, place.cornerY, 0);
    target_.leaveWindowSpace();
}

// Draws the Z tick marks, their labels and the exponent label. The ticks are first filtered and
// converted to drawing units, then the edge and the tick direction are chosen from the view, and
// both the marks and the labels are offset along that direction.
void OpenglRender::drawZTicks(GraphicsBase* object) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axes->viewClass[2] == 1) return;
    const double* B = axes->box0;
    const double* F = axes->box1;
    // Either box corner may hold the larger z, so the limits are sorted before they are used as a
    // range.
    const double lo = std::min(B[2], F[2]), hi = std::max(B[2], F[2]);
    std::vector<double> major, minor;
    const std::vector<std::string> allLabels = axes->getStringVectorProperty("ZTickLabel");
    std::vector<std::string> labels;
    const std::vector<FormulaImage>* allImages = axes->tickLabelImagesInUse(2, false);
    // These point into the list owned by the axes, which has to stay unchanged until the labels
    // are drawn.
    std::vector<const FormulaImage*> images;
    const AxisMapping& map = axes_[2];
    // On a logarithmic axis, zero and ticks of the wrong sign have no place. A dropped tick takes
    // its label and image with it, so ticks 0, 1, 10 become 1, 10 with the labels of 1 and 10
    // still matching.
    auto keep = [&](double t) { return !map.logScale || (map.positiveSide ? t > 0 : t < 0); };
    for (std::size_t i = 0; i < axes->majorTicks[2].size(); ++i) {
        const double t = axes->majorTicks[2][i];
        if (!keep(t)) continue;
        major.push_back(tickToDrawingUnits(t, map));
        if (i < allLabels.size()) labels.push_back(allLabels[i]);
        if (allImages && i < allImages->size()) images.push_back(&(*allImages)[i]);
    }
    for (double t : axes->minorTicks[2])
        if (keep(t)) minor.push_back(tickToDrawingUnits(t, map));
    const value_ptr colourValue = axes->getPropertyValue("ZColor");
    const std::vector<double> c = axisColour(colourValue);
    if (c.empty()) return;

    // The edge the Z axis stands on, the direction its ticks point and the mirrored edge.
    const bool handed = axes->h1, front = axes->zFace;
    const bool xEndOn = axes->viewClass[0] == 1, yEndOn = axes->viewClass[1] == 1;
    const double* upp = axes->dataPerPixel;
    // Only one of dirX and dirY is set below. It holds data units per pixel with the outward sign,
    // so multiplying it by a pixel length gives an offset in data units.
    double fromX, fromY, dirX = 0, dirY = 0;
    bool hasMirror = false;
    if (handed) {
        fromX = F[0];
        fromY = B[1];
        // Ticks on this edge run along y or along x, depending on which horizontal axis is seen
        // end on; a tick along an axis seen end on would shrink to a point.
        const bool alongY = front ? !yEndOn : xEndOn;
        if (alongY)
            dirY = signOf(B[1] - F[1]) * upp[1];
        else
            dirX = signOf(F[0] - B[0]) * upp[0];
        hasMirror = !alongY;
    } else {
        // Here the end-on test also moves the edge: normally it is at the x of box0, and end on it
        // is at the x of box1. Only the end-on case can have mirrored marks.
        const bool endOn = front ? xEndOn : yEndOn;
        fromX = endOn ? F[0] : B[0];
        fromY = F[1];
        const bool alongY = front ? endOn : !endOn;
        if (alongY)
            dirY = signOf(F[1] - B[1]) * upp[1];
        else
            dirX = signOf(B[0] - F[0]) * upp[0];
        hasMirror = endOn;
    }
    TickMarkSet s;
    s.axis = 2;
    s.lo = lo;
    s.hi = hi;
    // Mirrored marks need the box as well, since without it there is no opposite edge for them to
    // stand on.
    s.mirror = hasMirror && axes->getStringProperty("Box") == "on" && axes->viewClass[2] != 0;
    s.d = fromX;
    s.f = fromY;
    s.e = B[0];
    s.g = B[1];
    const double width = pointsToPixels(axes->getDoubleProperty("LineWidth"), dpi_);
    // Minor marks are left out when no major tick survived the filter.
    const bool minorOn = axes->getStringProperty("ZMinorTick") == "on" && !major.empty();
    // Minor marks go first, so major ones are drawn over them where they coincide.
    for (const bool isMinor : {true, false}) {
        if (isMinor && !minorOn) continue;
        // Minor marks have half the length: a tick length of 6 pixels at 0.05 data units per pixel
        // gives an offset of 0.3 for major and 0.15 for minor marks.
        const double L = axes->tickLengths[2] * (isMinor ? 0.5 : 1.0);
        s.h = dirX * L;
        s.l = dirY * L;
        target_.setColor(c[0], c[1], c[2], 1);
        setLineStyle("-", false, width);
        target_.setLineWidth(width);
        drawTickMarks(isMinor ? minor : major, s);
    }
    // The marks are already drawn at this point; only the tick labels and the exponent label are
    // skipped.
    if (major.empty() || labels.empty()) return;

    GraphFont font = makeGraphFont(*axes);
    font.textColor = colourValue;
    const std::array<double, 4> colour{c[0], c[1], c[2], 1};
    const double gap = axes->tickLabelOffsets[2];
    TickLabelSet set;
    set.axis = 2;
    set.ticks = major;
    set.labels = labels;
    set.lo = lo;
    set.hi = hi;
    // Labels of the unhanded rows start from the back x whatever edge the ticks stand on.
    set.p = (handed ? F[0] : B[0]) + dirX * gap;
    set.q = fromY + dirY * gap;
    target_.prepareProjection();
    const Point3 a = target_.project({F[0], B[1], major[0]});
    const Point3 l = target_.project({set.p, set.q, major[0]});
    const LabelAlignment align = tickLabelAlignment(a.x, a.y, l.x, l.y);
    set.hAlign = align.h;
    set.vAlign = align.v;
    set.rotation = axes->getDoubleProperty("ZTickLabelRotation");
    if (!std::isfinite(set.rotation)) set.rotation = 0;
    set.scripted = labelsAreScripted(map.logScale, labels);
    set.images = images;
    const double widest = drawTickLabels(set, font, colour);

    const Axes::AxisScale& scale = axes->axisScale[2];
    if (axes->getStringProperty("ZTickLabelMode") != "auto" || !scale.exponentShown) return;
    const std::string text = exponentLabel(scale.labelExponent, scale.exponentPositive);
    const TextExtent e = measureScriptText(text, font);
    // Still in pixels; each case below converts it with the data-per-pixel factor of the axis it
    // moves along.
    const double G = pointsToPixels(5, dpi_) + widest + gap;
    // At the end of the Z axis away from the axis lines.
    const double farZ = axes->cornerQ.z;
    Point3 at;
    // The offset goes along a horizontal axis that can show it: on the handed edge along y, or
    // along x when y is seen end on; on the other edge along x, or along y when x is seen end on.
    if (handed)
        at = yEndOn ? Point3{F[0] + signOf(F[0] - B[0]) * upp[0] * G, B[1], farZ}
                    : Point3{F[0], B[1] + signOf(B[1] - F[1]) * upp[1] * G, farZ};
    else
        at = xEndOn ? Point3{B[0], F[1] + signOf(F[1] - B[1]) * upp[1] * G, farZ}
                    : Point3{B[0] + signOf(B[0] - F[0]) * upp[0] * G, F[1], farZ};
    target_.prepareProjection();
    const Point3 w = target_.project(at);
    const PlacedLabel place = placeTickLabel(w.x, w.y, e.width, e.height, align, 0);
    target_.enterWindowSpace(static_cast<int>(width_ * pixelRatio_), static_cast<int>(height_ * pixelRatio_));
    target_.drawScriptText(text, font, colour, place.cornerX, place.cornerY, 0);
    target_.leaveWindowSpace();
}

// Gathers the axis lines and box edges into one vertex list with a colour per vertex, so that a
// single call draws them all. Without the box a 3-D view gets 3 lines; the box raises that to 9,
// and the full style to all 12 edges, 24 vertices.
void OpenglRender::drawAxesBox(GraphicsBase* object) {
    auto* axes = dynamic_cast<Axes*>(object);
    if (!axes || axes->getStringProperty("Visible") != "on") return;
    const bool boxOn = axes->getStringProperty("Box") == "on";
    const bool fullBox = axes->getStringProperty("BoxStyle") == "full";
    const bool top = axes->topView;
    const double* B = axes->box0;
    const double* F = axes->box1;
    const Point3& P = axes->cornerP;
    const Point3& Q = axes->cornerQ;
    double zA = P.z, zB = Q.z;
    // With the X axis on top, the axis lines take the z of the other corner, and the additional
    // box edges change sides with them.
    if (axes->xAxisTop) std::swap(zA, zB);
    const double width = pointsToPixels(axes->getDoubleProperty("LineWidth"), dpi_);
    setLineStyle("-", true, width);
    target_.setLineWidth(width);

    std::vector<Point3> v;
    std::vector<std::array<double, 4>> colours;
    // An axis whose colour is not numeric adds no lines, while the others are still drawn.
    // Vertices and colours grow by the same count, which keeps the two lists parallel.
    const auto segments = [&](const char* colourName, const std::vector<Point3>& ends) {
        const std::vector<double> c = axisColour(axes->getPropertyValue(colourName));
        if (c.empty()) return;
        v.insert(v.end(), ends.begin(), ends.end());
        colours.insert(colours.end(), ends.size(), {c[0], c[1], c[2], 1});
    };
    // X and Y: the axis line, the opposite side, and in 3-D the back ones.
    for (int axis = 0; axis < 2; ++axis) {
        const std::string letter = axis == 0 ? "X" : "Y";
        // In a top view without a box, an axis placed at the origin has no line on the box edge,
        // so nothing is added for it here.
        if (top && axes->getStringProperty(letter + "AxisLocation") == "origin" && !boxOn) continue;
        const int o = 1 - axis;
        // A line along the whole axis between the two box corners, at a fixed value of the other
        // horizontal coordinate and a fixed z.
        const auto seg = [&](double at, double z) {
            Point3 p0, p1;
            (axis == 0 ? p0.x : p0.y) = F[axis];
            (axis == 0 ? p1.x : p1.y) = B[axis];
            (o == 0 ? p0.x : p0.y) = at;
            (o == 0 ? p1.x : p1.y) = at;
            p0.z = p1.z = z;
            return std::vector<Point3>{p0, p1};
        };
        const double line = o == 0 ? P.x : P.y, far = o == 0 ? Q.x : Q.y;
        std::vector<Point3> ends = seg(line, zA);
        if (boxOn) {
            const auto add = [&](std::vector<Point3> more) { ends.insert(ends.end(), more.begin(), more.end()); };
            add(seg(far, zA));
            // From above, edges that differ only in z coincide, so the two lines already added are
            // enough.
            if (!top) {
                add(seg(far, zB));
                if (fullBox) add(seg(line, zB));
            }
        }
        segments(axis == 0 ? "XColor" : "YColor", ends);
    }
    // Z: the vertical edges, from the front z to the back z.
    if (!top) {
        const bool handed = axes->h1;
        const auto edge = [&](double x, double y) { return std::vector<Point3>{{x, y, F[2]}, {x, y, B[2]}}; };
        // The same vertical edge that drawZTicks starts from, apart from its end-on case.
        std::vector<Point3> ends = handed ? edge(F[0], B[1]) : edge(B[0], F[1]);
        if (boxOn) {
            // Adds the edge at the box0 corner and the one diagonally opposite the axis edge; the
            // last one, at the box1 corner, belongs to the full style only.
            for (const auto& e : {edge(B[0], B[1]), handed ? edge(B[0], F[1]) : edge(F[0], B[1])})
                ends.insert(ends.end(), e.begin(), e.end());
            if (fullBox) {
                const auto e = edge(F[0], F[1]);
                ends.insert(ends.end(), e.begin(), e.end());
            }
        }
        segments("ZColor", ends);
    }
    if (!v.empty()) target_.drawColoured(Primitive::Lines, v, colours, {static_cast<int>(v.size())});
    // Runs even when no lines were drawn, so a solid style of width 0.5 is left behind either way.
    setLineStyle("-", false, 0.5);
}

}  // namespace zelv::graph
