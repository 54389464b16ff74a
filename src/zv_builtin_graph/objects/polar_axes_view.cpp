// The view of the polar axes: pixel rectangles, camera and projection, the window anchors of the
// tick labels and titles, and the room kept around the disc.
#include <algorithm>
#include <cmath>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/polar_axes.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {
constexpr double eps52 = 2.220446049250313e-16;
constexpr double eps23 = 1.1920928955078125e-07;
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
constexpr double cos10 = 0.984807753012208;

// NaN becomes 0 and huge values are held to the range of a 32-bit int, so that the casts to int
// and int32_t at the callers stay defined.
long roundHalfAway(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<long>(std::clamp(std::round(v), -2147483647.0, 2147483647.0));
}

bool is(const std::string& text, const char* word) { return equalsIgnoringCase(text, word); }

// View bounds (left, right, bottom, top) of a box of extents (ex, ey) shown in the normalized
// position p of the surface.
void boundsOf(double ex, double ey, const std::vector<double>& p, double out[4]) {
    // The box is centred on 0 and fills p, so the whole surface spans ex / pw by ey / ph. With ex
    // = 2, px = 0.25 and pw = 0.5 the bounds are -2 and 2: a span of 4 of which the box takes the
    // middle half. A width or height of zero or less counts as 1, which avoids the division by
    // zero.
    const double px = p[0], py = p[1], pw = p[2] > 0 ? p[2] : 1, ph = p[3] > 0 ? p[3] : 1;
    out[0] = -ex / 2 - px * ex / pw;
    out[1] = ex / 2 + (ex / pw) * (1 - px - pw);
    out[2] = -ey / 2 - py * ey / ph;
    out[3] = ey / 2 + (ey / ph) * (1 - py - ph);
}
}  // namespace

// The order matters: updateView reads the pixel size that updatePixelRect has just written to
// plotBoxRect.
void PolarAxes::relayout() {
    GraphicsBase* owner = HandleRegistry::instance().find(parent);
    if (owner && owner->className == "Figure") layoutPositions(dynamic_cast<Figure*>(owner), this);
    updatePixelRect();
    updateView();
}

void PolarAxes::updatePixelRect() {
    const int w = viewportWidth, h = viewportHeight;
    // A surface without size keeps the rectangles it had.
    if (w <= 0 || h <= 0) return;
    viewportBox[0] = viewportBox[1] = 0;
    viewportBox[2] = w;
    viewportBox[3] = h;
    const std::vector<double> p =
        convertPosition(getDoubleVectorProperty("Position"), {double(w), double(h)}, getStringProperty("Units"), "normalized");
    // A position that does not convert to four numbers leaves the former plotBoxRect in place.
    if (p.size() == 4) {
        plotBoxRect[0] = static_cast<std::int32_t>(roundHalfAway(w * p[0]));
        plotBoxRect[1] = static_cast<std::int32_t>(roundHalfAway(h * p[1]));
        plotBoxRect[2] = static_cast<std::int32_t>(roundHalfAway(w * p[2]));
        plotBoxRect[3] = static_cast<std::int32_t>(roundHalfAway(h * p[3]));
    }
    // A rectangle given by the container wins over Position; updateView makes the same choice, and
    // the two must agree for the aspect ratio to come out right.
    if (containerPlaced && containerRect.size() == 4) std::copy(containerRect.begin(), containerRect.end(), plotBoxRect);
}

void PolarAxes::deviceViewport(int out[4]) const {
    const double r = screenPixelRatio();
    for (int k = 0; k < 4; ++k) out[k] = static_cast<int>(roundHalfAway(viewportBox[k] * r));
}

// Works with modelView and orthoBox as they are at the moment of the call, so both must be set
// first; updateView relies on this when it projects with a box it then refines. The projection
// runs in device pixels, and x and y are divided by the pixel ratio again while the depth is left
// as it is. A failed projection gives NaN, which the min and max searches of the callers pass over
// because a comparison with NaN is false.
Point3 PolarAxes::projectPoint(const Point3& p) const {
    int viewport[4];
    deviceViewport(viewport);
    const mat4::Mat ortho = mat4::ortho(orthoBox[0], orthoBox[1], orthoBox[2], orthoBox[3], orthoBox[4], orthoBox[5]);
    mat4::Vec3 w{};
    if (!mat4::project({p.x, p.y, p.z}, modelView, ortho, viewport, w)) return {NAN, NAN, NAN};
    const double r = screenPixelRatio();
    return {w[0] / r, w[1] / r, w[2]};
}

// Builds modelView first, then the depth bounds, then the side bounds in two passes, and last
// places everything that depends on projectPoint.
void PolarAxes::updateView() {
    updateBox();
    const double x0 = dataBox[0], x1 = dataBox[1], y0 = dataBox[2], y1 = dataBox[3], z0 = dataBox[4], z1 = dataBox[5];
    const std::vector<double> surface = {double(viewportWidth), double(viewportHeight)};
    std::vector<double> p = getDoubleVectorProperty("Position");
    if (containerPlaced && containerRect.size() == 4)
        p = convertPosition({double(containerRect[0]), double(containerRect[1]), double(containerRect[2]),
                             double(containerRect[3])},
                            surface, "pixels", "normalized");
    else
        p = convertPosition(p, surface, getStringProperty("Units"), "normalized");
    if (p.size() != 4) p = {0.13, 0.11, 0.775, 0.815};
    // These side bounds last only when the plot box has no pixel size or the data box is flat;
    // otherwise the passes below replace them. The depth bounds set next are provisional as well.
    boundsOf(std::abs(x1 - x0), std::abs(y1 - y0), p, orthoBox);
    orthoBox[4] = -10000;
    orthoBox[5] = 100000;

    const double sign = is(getStringProperty("ThetaDir"), "clockwise") ? -1 : 1;
    viewTarget = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    // The scale divisor is the shorter side, at most 2, and 1 for a box without extent. A side of
    // 0.5 is thus scaled to 1, while a side of 10 is divided by 2 and becomes 5.
    const double m = std::min(x1 - x0, y1 - y0);
    const double k = m > 2 ? 2 : (m > 0 ? m : 1);
    const std::string zero = getStringProperty("ThetaZeroLocation");
    // The vector names the data direction that points up on the screen. For "top" that is +x, the
    // direction of angle zero; a value not listed here keeps +y up and angle zero at the right.
    mat4::Vec3 up{0, 1, 0};
    if (is(zero, "top"))
        up = {1, 0, 0};
    else if (is(zero, "left"))
        up = {0, -1, 0};
    else if (is(zero, "bottom"))
        up = {-1, 0, 0};
    const mat4::Mat R = mat4::lookAtRotation({0, 0, -1}, up);
    const mat4::Mat S = mat4::scaling(1 / k, sign / k, 1 / k);
    const mat4::Mat T = mat4::translation(-viewTarget[0], -viewTarget[1], 0);
    // The rightmost factor acts first: centre the box, scale and mirror it, then rotate. Mirroring
    // has to come before the rotation, since a flip of y after it would send an angle zero placed
    // at the top to the bottom.
    modelView = mat4::multiply(R, mat4::multiply(S, T));

    const double corners[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0}, {x1, y1, z0},
                                  {x0, y0, z1}, {x1, y0, z1}, {x0, y1, z1}, {x1, y1, z1}};
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const auto& c : corners) {
        const mat4::Vec4 v = mat4::transform(modelView, {c[0], c[1], c[2], 1});
        for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
    }
    // The camera sits in front of the data, looking down on it.
    modelView = mat4::multiply(mat4::translation(0, 0, -(hi[2] + 0.1 * (hi[2] - lo[2]))), modelView);
    mat4::Mat inverse{};
    // The eye is the origin of camera space taken back to data coordinates. A matrix without
    // inverse leaves the former eyePoint.
    if (mat4::inverse(modelView, inverse)) {
        const mat4::Vec4 e = mat4::transform(inverse, {0, 0, 0, 1});
        eyePoint = {e[0], e[1], e[2]};
    }
    // The half range is 100 times the depth of the box: depths from -0.5 to 0.5 give bounds of
    // -100 and 100. The term with eps23 keeps a flat box away from depth zero from getting an
    // empty range.
    const double zc = (lo[2] + hi[2]) / 2, h = std::max(std::abs(zc) * 10 * eps23, (hi[2] - lo[2]) * 100);
    orthoBox[4] = zc - h;
    orthoBox[5] = zc + h;

    const double W = plotBoxRect[2], H = plotBoxRect[3];
    if (W > 0 && H > 0) {
        double ex = hi[0] - lo[0], ey = hi[1] - lo[1];
        if (ex > 0 && ey > 0) {
            // Compares the view units per pixel of both directions and widens the finer one, so
            // that circles stay round. With ex = ey = 2 in 400 by 200 pixels, q is 0.5 and ex
            // grows to 4: both directions then have 0.01 units per pixel.
            const double q = (ex / W) / (ey / H);
            if (q > 1)
                ey *= q;
            else
                ex *= (ey / H) / (ex / W);
            boundsOf(ex, ey, p, orthoBox);
            // The second pass measures the corners as projected with the bounds just set, which
            // includes the rounding of the device viewport. boundsOf must therefore have run
            // before this loop.
            const double r = screenPixelRatio();
            double wx0 = INFINITY, wx1 = -INFINITY, wy0 = INFINITY, wy1 = -INFINITY;
            for (const auto& c : corners) {
                const Point3 w = projectPoint({c[0], c[1], c[2]});
                wx0 = std::min(wx0, w.x * r), wx1 = std::max(wx1, w.x * r);
                wy0 = std::min(wy0, w.y * r), wy1 = std::max(wy1, w.y * r);
            }
            // Pixel widths go back to view units through ex / W and ey / H. If no corner could be
            // projected, the infinite starting values make a and b negative and the first pass
            // stands.
            double a = (wx1 - wx0) * ex / (r * W), b = (wy1 - wy0) * ey / (r * H);
            if (a > 0 && b > 0) {
                const double q2 = (a / W) / (b / H);
                if (q2 > 1)
                    b *= q2;
                else
                    a *= (b / H) / (a / W);
                boundsOf(a, b, p, orthoBox);
            }
        }
    }
    // Taken only now, when orthoBox is final.
    const mat4::Mat ortho = mat4::ortho(orthoBox[0], orthoBox[1], orthoBox[2], orthoBox[3], orthoBox[4], orthoBox[5]);
    projectionRowMajor = mat4::transpose(ortho);

    // The steps from here on use the finished projection, and layoutTitles also needs the
    // depthRange computed here.
    updateDepthRange();
    placeThetaTickLabels();
    placeRTickLabels();
    layoutTitles();
    placeLegends();
}

void PolarAxes::placeLegends() {
    // Called for labelInsets, which it refreshes; the returned list is not needed here.
    layoutInsets();
    const double start[4] = {labelInsets[0], labelInsets[1], labelInsets[2], labelInsets[3]};
    placeLegendAnchors(plotBoxRect, start, viewportHeight, uiSide != 0, plotChildren, colorbarAnchor, legendAnchor,
                       bubbleLegendAnchor);
}

void PolarAxes::updateDepthRange() {
    double lo = INFINITY, hi = -INFINITY;
    // The bits of i pick the corner: i = 6 means low x, high y and z = 1. The depth runs over z
    // from -1 to 1, not over the z bounds of dataBox.
    for (int i = 0; i < 8; ++i) {
        const Point3 w = projectPoint({dataBox[i & 1], dataBox[2 + ((i >> 1) & 1)], i & 4 ? 1.0 : -1.0});
        lo = std::min(lo, w.z), hi = std::max(hi, w.z);
    }
    depthRange = {lo, hi};
}

namespace {
// Measured sizes of the labels, largest width and height.
std::vector<TextExtent> measureLabels(const std::vector<std::string>& labels, const GraphFont& font) {
    std::vector<TextExtent> sizes;
    sizes.reserve(labels.size());
    for (const std::string& l : labels) sizes.push_back(measureText(l, font));
    return sizes;
}

// The sizes of the radial or angular labels as drawn: their formula images when those are in
// use, else the measured texts.
std::vector<TextExtent> labelSizes(const PolarAxes& axes, bool radial, const std::vector<std::string>& labels) {
    const std::vector<FormulaImage>* images = axes.tickLabelImagesInUse(radial, true);
    if (!images) return measureLabels(labels, makeGraphFont(axes));
    // With images in use, their number sets the count of sizes, not the number of labels.
    std::vector<TextExtent> sizes(images->size());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        sizes[k].width = (*images)[k].width;
        sizes[k].height = (*images)[k].height;
    }
    return sizes;
}
}  // namespace

void PolarAxes::placeThetaTickLabels() {
    // Cleared before the early return, so that axes without ticks or labels keep no old anchors.
    thetaLabelAnchors.clear();
    const std::vector<double> ticks = getDoubleVectorProperty("ThetaTick");
    const std::vector<std::string> labels = getStringVectorProperty("ThetaTickLabel");
    if (ticks.empty() || labels.empty()) return;
    const std::vector<double> r = effectiveRLim();
    const double r0 = scaledR(r[0]), r1 = scaledR(r[1]);
    double outer = r1;
    const std::string dir = getStringProperty("TickDir");
    // Ticks pointing outwards push the labels out by the tick length, a fraction of the radial
    // span: radii 0 to 10 with a tickLength of 0.02 give 10.2.
    if (is(dir, "out") || is(dir, "both")) outer = r1 + (r1 - r0) * tickLength;
    const double R = outer - r0;
    const double f = radians() ? 1 : pi / 180;
    const std::vector<double> lim = effectiveThetaLim();
    const double a0 = lim[0] * f, a1 = lim[1] * f;
    const std::vector<TextExtent> sizes = labelSizes(*this, false, labels);
    // The middle of the disc lies at (r0, r0) in data coordinates, so a radius t at angle a is
    // drawn at r0 + (t - r0) * cos(a) and r0 + (t - r0) * sin(a).
    const Point3 c = projectPoint({r0, r0, 0});
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double a = ticks[i] * f;
        // Ticks outside the limits, and NaN, get no anchor, so the anchors can be fewer than the
        // ticks.
        if (!(a >= a0 && a <= a1)) continue;
        const TextExtent& size = sizes[i % sizes.size()];
        const Point3 P = projectPoint({R * std::cos(a) + r0, R * std::sin(a) + r0, 0});
        double x = 0, y = 0;
        thetaLabelCorner(P.x, P.y, c.x, c.y, size.width, size.height, x, y);
        thetaLabelAnchors.push_back({x, y, 0});
    }
}

// Uses two layouts: on a full circle the labels are centred on the radial axis, on a sector they
// stand beside it, on the outer side when the axis is a border of the sector.
void PolarAxes::placeRTickLabels() {
    rLabelAnchors.clear();
    std::vector<double> ticks = getDoubleVectorProperty("RTick");
    std::vector<std::string> labels = getStringVectorProperty("RTickLabel");
    if (ticks.empty() || labels.empty()) return;
    // The suffix is added to the local copy, to give the text its drawn width; the property keeps
    // its labels. A tick at zero gets no suffix.
    if (exponent.active && is(getStringProperty("RTickLabelMode"), "auto")) {
        const std::string suffix = std::string("×10") + (exponent.divides ? "" : "-") + std::to_string(exponent.labelExponent);
        for (std::size_t k = 0; k < std::min(ticks.size(), labels.size()); ++k)
            if (std::abs(ticks[k]) >= eps52) labels[k] += suffix;
    }
    const double f = radians() ? 1 : pi / 180;
    const std::vector<double> lim = effectiveThetaLim();
    const double a = getDoubleProperty("RAxisLocation") * f, a0 = lim[0] * f, a1 = lim[1] * f;
    const std::vector<double> r = effectiveRLim();
    // Mirrors the ticks within the limits before scaling: with limits 0 and 10, tick 2 moves to 8
    // and its label stays with it.
    if (is(getStringProperty("RDir"), "reverse"))
        for (double& t : ticks) t = r[1] - (t - r[0]);
    const std::vector<TextExtent> sizes = labelSizes(*this, true, labels);
    const double r0 = scaledR(r[0]), r1 = scaledR(r[1]);
    const double ca = std::cos(a), sa = std::sin(a);
    if (a1 - a0 >= twoPi) {
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const double t = scaledR(ticks[i]);
            // The tolerance keeps a tick on a limit from being lost to rounding.
            if (t < r0 - 1e-10 || t > r1 + 1e-10) continue;
            const TextExtent& size = sizes[i % sizes.size()];
            const Point3 P = projectPoint({r0 + (t - r0) * ca, r0 + (t - r0) * sa, 0});
            rLabelAnchors.push_back({P.x - 0.5 * size.width, P.y - 0.5 * size.height, 0});
        }
        return;
    }
    const double ppi = screenDpi(uiSide != 0, false);
    const Point3 c = projectPoint({r0, r0, 0});
    const Point3 end = projectPoint({r0 + (r1 - r0) * ca, r0 + (r1 - r0) * sa, 0});
    const double L = std::hypot(end.x - c.x, end.y - c.y);
    // An axis without length on the screen, or one that could not be projected, would make the
    // division for d meaningless.
    if (!(L > 0)) return;
    // Ten points expressed in data units: at 96 dpi they are 13.33 pixels, which on an axis of 200
    // pixels for a span of 10 come to about 0.67.
    const double d = (10 * ppi / 72) / L * (r1 - r0);
    const bool atMax = std::abs(a1 - a) < eps52, atMin = std::abs(a0 - a) < eps52;
    // A quarter turn forward from the upper limit or back from the lower one leads out of the
    // sector. In a sector from 0 to 90 degrees, an axis at 90 shifts towards 180 and an axis at 0
    // towards -90.
    const double b = atMax ? a + pi / 2 : a - pi / 2;
    const double zx = r0 + d * std::cos(b), zy = r0 + d * std::sin(b);
    const bool clockwise = is(getStringProperty("ThetaDir"), "clockwise");
    std::size_t k = 0;
    for (double tick : ticks) {
        const double t = scaledR(tick);
        if (!(t >= r0 && t <= r1)) continue;
        // The tick's point on the radial axis, moved by d across it.
        const Point3 P = projectPoint({zx + (t - r0) * ca, zy + (t - r0) * sa, 0});
        const TextExtent& size = sizes[k++ % sizes.size()];
        double x = P.x, y = P.y;
        // The anchor is the lower left corner of the label. Within 10 degrees of the x direction
        // the label is centred in x, within 10 degrees of the y direction in y; otherwise it is
        // moved by its full size where it would reach back over the axis.
        if (std::abs(ca) >= cos10)
            x -= 0.5 * size.width;
        else if ((sa > 0 && atMax) || (sa <= 0 && atMin))
            x -= size.width;
        if (std::abs(sa) >= cos10)
            y -= 0.5 * size.height;
        else if (ca > 0 ? (clockwise != atMin) : (clockwise == atMin))
            y -= size.height;
        rLabelAnchors.push_back({x, y, 0});
    }
}

void PolarAxes::tickLabelExtent(const std::string& which, double& maxWidth, double& maxHeight) const {
    maxWidth = maxHeight = 0;
    // Anything but "r" or "R" means the angular labels.
    const bool radial = which.size() == 1 && (which[0] == 'r' || which[0] == 'R');
    for (const TextExtent& e : labelSizes(*this, radial, getStringVectorProperty(radial ? "RTickLabel" : "ThetaTickLabel"))) {
        maxWidth = std::max(maxWidth, e.width);
        maxHeight = std::max(maxHeight, e.height);
    }
}

std::vector<double> PolarAxes::labelExtent(const std::string& name) { return measureLabelObject(findLabel(name)); }

// Stacks upwards from the top of the projected data box: angular labels, subtitle, title. At 72
// dpi with a top of 300, labels 10 high, a subtitle 12 high, a title 16 high and margins of 2, the
// subtitle is centred at 327 and the title at 348.
void PolarAxes::layoutTitles() {
    double X0 = INFINITY, X1 = -INFINITY, Y1 = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        const Point3 w = projectPoint({dataBox[i & 1], dataBox[2 + ((i >> 1) & 1)], dataBox[4 + ((i >> 2) & 1)]});
        X0 = std::min(X0, w.x), X1 = std::max(X1, w.x), Y1 = std::max(Y1, w.y);
    }
    const double dpi = screenDpi(uiSide != 0, true);
    const auto pt = [&](double v) { return v * dpi / 72; };
    double tw = 0, th = 0;
    tickLabelExtent("t", tw, th);
    const double zm = depthRange.size() >= 2 ? (depthRange[0] + depthRange[1]) / 2 : 0;
    double ax = (X0 + X1) / 2, ay = Y1 + 2 * pt(3) + th;
    GraphicsBase* subtitle = findLabel("subtitle");
    GraphicsBase* title = findLabel("title");
    const std::vector<double> se = labelExtent("subtitle");
    const double ws = se[0], hs = se[1], ms = subtitle ? subtitle->getDoubleProperty("Margin") : 0;
    // An empty subtitle adds no gap below itself.
    if (hs > eps52) ay += pt(3 + ms);
    ay += hs / 2;
    subtitlePosition = {ax, ay, zm};
    const auto placeAutomatic = [](GraphicsBase* label) {
        auto* text = dynamic_cast<DrawObject*>(label);
        if (!text) return;
        // Only alignments and rotation still automatic are changed, to match positions that are
        // centres. The qualified call goes straight to GraphicsBase, past any override.
        if (text->autoHorizontalAlignment) text->GraphicsBase::setProperty("HorizontalAlignment", textValue("center"));
        if (text->autoVerticalAlignment) text->GraphicsBase::setProperty("VerticalAlignment", textValue("middle"));
        if (text->autoRotation) text->GraphicsBase::setProperty("Rotation", std::make_shared<const za_obj>(0.0));
    };
    placeAutomatic(subtitle);
    if (subtitle) ay += hs / 2 + pt(3 + ms) + pt(title ? title->getDoubleProperty("Margin") : 0);
    const std::vector<double> te = labelExtent("title");
    const double wt = te[0], ht = te[1];
    ay += ht / 2;
    placeAutomatic(title);
    titlePosition = {ax, ay, zm};
    const std::string align = getStringProperty("TitleHorizontalAlignment");
    // The wider text gets the edge itself and the narrower one is moved in by half the difference:
    // with X0 = 100 and widths 80 and 40, the positions are 100 and 120.
    const double w = std::max(wt, ws);
    if (is(align, "left")) {
        subtitlePosition[0] = X0 + (w - ws) / 2;
        titlePosition[0] = X0 + (w - wt) / 2;
    } else if (is(align, "right")) {
        subtitlePosition[0] = X1 - (w - ws) / 2;
        titlePosition[0] = X1 - (w - wt) / 2;
    }
}

// Mind the two orders: labelInsets holds left, right, top, bottom, while the returned list is
// left, bottom, right, top.
std::vector<double> PolarAxes::layoutInsets() {
    const double dpi = screenDpi(uiSide != 0, true);
    const double gap5 = 5 * dpi / 72;
    double W = 0, H = 0;
    if (!getStringVectorProperty("ThetaTickLabel").empty()) tickLabelExtent("t", W, H);
    double left = W, right = W, bottom = H;
    const auto term = [&](const char* name) {
        const std::vector<double> e = labelExtent(name);
        const GraphicsBase* label = findLabel(name);
        return label ? 2 * (label->getDoubleProperty("Margin") * dpi / 72) + e[1] : 0.0;
    };
    double top = term("subtitle") + term("title") + H;
    // Stored before addOutsideStackRoom receives the values, so labelInsets covers the labels
    // alone; placeLegends starts from that.
    labelInsets[0] = left, labelInsets[1] = right, labelInsets[2] = top, labelInsets[3] = bottom;
    addOutsideStackRoom(plotChildren, gap5, left, bottom, right, top);
    return {left, bottom, right, top};
}

std::vector<double> PolarAxes::normalizedInsets() {
    // Runs before the size test, so labelInsets is refreshed even for a surface without size.
    const std::vector<double> in = layoutInsets();
    // A surface without size has no normalized room.
    if (viewportWidth <= 0 || viewportHeight <= 0) return {0, 0, 0, 0};
    const double w = viewportWidth, h = viewportHeight;
    return {in[0] / w, in[1] / h, in[2] / w, in[3] / h};
}

std::vector<int> PolarAxes::innerPixelRect(const std::vector<int>& outer) {
    // Switched off even when the outer rectangle is returned unchanged.
    autoLayout = false;
    if (outer.size() != 4 || viewportWidth <= 0 || viewportHeight <= 0) return outer;
    const std::vector<double> n = normalizedInsets();
    const std::vector<double> reference = {double(viewportWidth), double(viewportHeight)};
    std::vector<double> r = convertPosition({double(outer[0]), double(outer[1]), double(outer[2]), double(outer[3])},
                                            reference, "pixels", "normalized");
    r[0] += n[0];
    r[1] += n[1];
    // Width and height lose the insets of both sides: 400 pixels with 20 at the left and 20 at the
    // right leave 360.
    r[2] -= n[0] + n[2];
    r[3] -= n[1] + n[3];
    const std::vector<double> p = convertPosition(r, reference, "normalized", "pixels");
    const auto truncated = [](double v) {
        // Cuts the fraction off, unlike the rounding in updatePixelRect: 20.9 becomes 20.
        return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
    };
    return {truncated(p[0]), truncated(p[1]), truncated(p[2]), truncated(p[3])};
}

}  // namespace zelv::graph
