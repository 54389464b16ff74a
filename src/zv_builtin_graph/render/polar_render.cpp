// Drawing of polar axes: background disc or sector, grid circles and spokes, the children, the
// frame, theta tick marks, and the markers of polar series.
#include <algorithm>
#include <cmath>

#include <boost/algorithm/string/predicate.hpp>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/draw_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/polar_axes.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;

// Gives null for a null object, for another class, and for a PolarAxes whose typeName reads
// differently; case is ignored. The drawing methods below rely on this to return early instead of
// testing the type themselves.
PolarAxes* polarOf(GraphicsBase* object) {
    auto* axes = dynamic_cast<PolarAxes*>(object);
    return axes && boost::iequals(axes->typeName, "PolarAxes") ? axes : nullptr;
}

bool is(const std::string& text, const char* word) { return boost::iequals(text, word); }

// Red, green and blue of a numeric colour value; false for text ("none") or too few numbers.
bool rgbOf(const value_ptr& v, double rgb[3]) {
    // Text is ruled out before numbersOf runs, and rgb stays unwritten on every false return, so a
    // caller must supply its own colour or skip drawing.
    if (!v || textOf(*v)) return false;
    const std::vector<double> c = numbersOf(*v);
    if (c.size() < 3) return false;
    std::copy(c.begin(), c.begin() + 3, rgb);
    return true;
}

// A colour given as text, "none" included, or with fewer than three numbers becomes the dark grey
// 0.15, so the frame is still drawn.
void rgbOrGrey(const value_ptr& v, double rgb[3]) {
    if (!rgbOf(v, rgb)) rgb[0] = rgb[1] = rgb[2] = 0.15;
}

// The plane of one polar axes in drawing units: centre (c, c), outer radius R, limits in radians.
struct PolarPlane {
    // rmin and rmax stay in data units, while c and R are already divided by s, the power of ten
    // shared by both axes. Mixing the two scales would misplace everything as soon as s is not 1.
    double s = 1, rmin = 0, rmax = 1, c = 0, R = 1, t0 = 0, t1 = twoPi;
    bool full() const { return t1 - t0 >= twoPi; }
};

// The centre sits at rmin on both axes rather than at the origin. With limits 20 to 100 and a
// scaled power of 1, s is 10, c is 2 and R is 8, so r = 50 lies 3 units from (2, 2).
PolarPlane planeOf(const PolarAxes& axes) {
    PolarPlane p;
    p.s = std::pow(10.0, axes.scaledPower());
    const std::vector<double> r = axes.effectiveRLim();
    p.rmin = r[0], p.rmax = r[1];
    p.c = p.rmin / p.s;
    p.R = (p.rmax - p.rmin) / p.s;
    const std::vector<double> t = axes.effectiveThetaLim();
    const double f = is(axes.getStringProperty("ThetaAxisUnits"), "degrees") ? pi / 180 : 1;
    p.t0 = t[0] * f, p.t1 = t[1] * f;
    return p;
}

double thetaFactor(const GraphicsBase& axes) {
    return is(axes.getStringProperty("ThetaAxisUnits"), "degrees") ? pi / 180 : 1;
}
}  // namespace

// Walks the angle in 360 equal steps, so a quarter circle advances by a quarter of a degree. If t1
// is below t0 the loop adds nothing and only the end point is returned.
std::vector<Point3> polarArc(double cx, double cy, double rho, double t0, double t1) {
    std::vector<Point3> points;
    const double step = (t1 - t0) / 360;
    double t = t0;
    // Bounded: a step lost in rounding must not stall the sweep.
    for (int k = 0; k <= 360 && t <= t1; ++k, t += step) points.push_back({cx + rho * std::cos(t), cy + rho * std::sin(t), 0});
    // The end point is computed from t1 itself, because the summed steps may stop just short of
    // it. When they do reach t1, the last two points coincide, which does no harm in a strip.
    points.push_back({cx + rho * std::cos(t1), cy + rho * std::sin(t1), 0});
    return points;
}

// Loads the viewport, projection and model view that the plane's drawing units assume. It must run
// before anything of the axes is drawn, children included.
void OpenglRender::setupPolarView(GraphicsBase* object) {
    PolarAxes* axes = polarOf(object);
    if (!axes) return;
    target_.setDepthTest(true);
    cartesian_ = false;
    for (int k = 0; k < 3; ++k) axes_[k] = AxisMapping{};
    // Both axes get the exponent that planeOf uses for s, so that children mapped through axes_
    // land on the same scale as the grid and frame.
    axes_[0].scaleExponent = axes_[1].scaleExponent = axes->scaledPower();
    std::array<int, 4> viewport{};
    // The box is scaled by the pixel ratio and then cut to whole pixels: 100.5 at a ratio of 1.5
    // is 150.75 and becomes 150.
    for (int k = 0; k < 4; ++k) viewport[k] = static_cast<int>(axes->viewportBox[k] * pixelRatio_);
    std::array<double, 6> ortho{};
    std::copy(std::begin(axes->orthoBox), std::end(axes->orthoBox), ortho.begin());
    target_.loadAxesView(viewport, ortho, axes->modelView);
    // The children's clip codes test against the box of the disc or sector.
    setClipPlanes(axes->dataBox[0], axes->dataBox[1], axes->dataBox[2], axes->dataBox[3], -1, 1);
}

// Paints from back to front: background, then grid and children in the order Layer asks for, then
// the frame, and last the titles in figure space. Children are drawn even when the axes are not
// visible; only the background, grid and frame depend on Visible.
void OpenglRender::drawPolarAxes(GraphicsBase* object) {
    PolarAxes* axes = polarOf(object);
    if (!axes) return;
    setupPolarView(axes);
    const PolarPlane p = planeOf(*axes);
    const bool visible = is(axes->getStringProperty("Visible"), "on");
    const std::vector<Point3> boundary = polarArc(p.c, p.c, p.R, p.t0, p.t1);
    target_.endBlendStencil();
    // With the depth test off, later drawing covers earlier drawing, so the order of the calls
    // below decides what ends up on top.
    target_.setDepthTest(false);
    if (visible) {
        double rgb[3] = {1, 1, 1};
        // A Color without three numbers, such as "none", is painted white; the background is not
        // left out.
        if (!rgbOf(axes->getPropertyValue("Color"), rgb)) rgb[0] = rgb[1] = rgb[2] = 1;
        target_.setColor(rgb[0], rgb[1], rgb[2], 1);
        std::vector<Point3> fill;
        // A sector needs the centre as an extra corner, otherwise the polygon would be cut off
        // along the chord between its two rim ends. A full disc is closed by its rim alone.
        if (!p.full()) fill.push_back({p.c, p.c, 0});
        fill.insert(fill.end(), boundary.begin(), boundary.end());
        target_.draw(Primitive::Polygon, fill, {static_cast<int>(fill.size())});
    }
    // Has to be set before the children are drawn, since drawPolarMarkers takes its limits and
    // units from this pointer and draws nothing without it.
    currentPolarAxes_ = axes;
    // Iterating over a copy keeps the loop valid if the axes' own list changes while a child is
    // being drawn.
    const std::vector<std::int32_t> children = axes->children;
    const bool gridFirst = is(axes->getStringProperty("Layer"), "bottom");
    if (gridFirst) drawPolarGrid(axes);
    for (std::int32_t h : children) drawObject(h);
    if (!gridFirst) drawPolarGrid(axes);

    target_.setLineWidth(pointsToPixels(axes->getDoubleProperty("LineWidth"), dpi_));
    const double a = axes->getDoubleProperty("GridAlpha");
    // Blending is switched on only when the opacity differs from 1 by more than the spacing of
    // doubles at 1.
    if (std::abs(a - 1) > 2.220446049250313e-16) target_.beginBlendStencil();
    if (visible) {
        double rgb[3];
        if (!p.full()) {
            rgbOrGrey(axes->getPropertyValue("RColor"), rgb);
            target_.setColor(rgb[0], rgb[1], rgb[2], a);
            // Read as two separate segments, centre to the start of the rim and end of the rim
            // back to the centre. The rim itself follows as a strip in ThetaColor, which is why
            // the straight edges can have RColor.
            const std::vector<Point3> edges = {{p.c, p.c, 0},
                                               {p.c + p.R * std::cos(p.t0), p.c + p.R * std::sin(p.t0), 0},
                                               {p.c + p.R * std::cos(p.t1), p.c + p.R * std::sin(p.t1), 0},
                                               {p.c, p.c, 0}};
            target_.draw(Primitive::Lines, edges, {4});
        }
        setLineStyle("-", false, 0.5);
        rgbOrGrey(axes->getPropertyValue("ThetaColor"), rgb);
        target_.setColor(rgb[0], rgb[1], rgb[2], a);
        target_.draw(Primitive::LineStrip, boundary, {static_cast<int>(boundary.size())});
    }
    target_.endBlendStencil();
    // Titles are placed in figure coordinates, so the axes view has to be replaced first.
    target_.loadFigureSpace(static_cast<int>(width_ * pixelRatio_), static_cast<int>(height_ * pixelRatio_), width_, height_);
    drawPolarTitles(axes);
}

// Draws the major grid, then the minor grid, then the tick marks and labels. As the ticks are
// reached from here, the early return for invisible axes drops them too.
void OpenglRender::drawPolarGrid(GraphicsBase* object) {
    PolarAxes* axes = polarOf(object);
    if (!axes || is(axes->getStringProperty("Visible"), "off")) return;
    const PolarPlane p = planeOf(*axes);
    const double f = thetaFactor(*axes);
    const bool thetaManual = is(axes->getStringProperty("ThetaColorMode"), "manual");
    // Spokes follow ThetaColor only when that was set by hand while the grid colour's own mode is
    // still "auto"; in every other case the named grid colour is used.
    const auto spokeColour = [&](const char* modeName, const char* colourName) {
        return thetaManual && is(axes->getStringProperty(modeName), "auto") ? axes->getPropertyValue("ThetaColor")
                                                                            : axes->getPropertyValue(colourName);
    };
    const std::vector<double> rTicks = axes->getDoubleVectorProperty("RTick");
    const std::vector<double> thetaTicks = axes->getDoubleVectorProperty("ThetaTick");
    const double w = pointsToPixels(axes->getDoubleProperty("LineWidth"), dpi_);

    // Circles of the r values and spokes of the theta values, in one colour and opacity.
    const auto circles = [&](const std::vector<double>& values, const double rgb[3], double alpha) {
        target_.setColor(rgb[0], rgb[1], rgb[2], alpha);
        target_.beginBlendStencil();
        for (double v : values) {
            const double u = v / p.s;
            // The lower bound is exclusive because a circle at rmin would have radius 0; the upper
            // one is inclusive. With limits 20 to 100 and s = 10, a tick at 20 gives u = 2 and is
            // skipped, while 50 gives u = 5 and radius 3. The negated form also skips NaN.
            if (!(u > p.c && u <= p.rmax / p.s)) continue;
            const std::vector<Point3> arc = polarArc(p.c, p.c, u - p.c, p.t0, p.t1);
            target_.draw(Primitive::LineStrip, arc, {static_cast<int>(arc.size())});
        }
    };
    const auto spokes = [&](const std::vector<double>& values, const double rgb[3], double alpha) {
        target_.setColor(rgb[0], rgb[1], rgb[2], alpha);
        target_.beginBlendStencil();
        std::vector<Point3> lines;
        for (double v : values) {
            const double t = v * f;
            // Both limits are inclusive, so on a circle from 0 to 360 degrees the ticks 0 and 360
            // each add a spoke.
            if (t >= p.t0 && t <= p.t1)
                lines.insert(lines.end(), {{p.c, p.c, 0}, {p.c + p.R * std::cos(t), p.c + p.R * std::sin(t), 0}});
        }
        if (!lines.empty()) target_.draw(Primitive::Lines, lines, {static_cast<int>(lines.size())});
    };

    double rRgb[3], tRgb[3];
    // rgbOf comes last in the chain and fills rRgb only if the tests before it pass, so the colour
    // may be read only when the flag is true. A GridColor of "none" thereby switches the circles
    // off.
    const bool rOn = !is(axes->getStringProperty("RGrid"), "off") && !rTicks.empty() &&
                     rgbOf(axes->getPropertyValue("GridColor"), rRgb);
    const bool thetaOn = !is(axes->getStringProperty("ThetaGrid"), "off") && !thetaTicks.empty() &&
                         rgbOf(spokeColour("GridColorMode", "GridColor"), tRgb);
    setLineStyle(axes->getStringProperty("GridLineStyle"), true, w);
    target_.setLineWidth(w);
    const double a = axes->getDoubleProperty("GridAlpha");
    if (rOn) circles(rTicks, rRgb, a);
    if (thetaOn) spokes(thetaTicks, tRgb, a);
    target_.endBlendStencil();

    // Reuses the colour arrays of the major grid, so these flags may be worked out only after the
    // major circles and spokes are drawn.
    const bool rMinorOn = !is(axes->getStringProperty("RMinorGrid"), "off") && !axes->rMinorTicks.empty() &&
                          rgbOf(axes->getPropertyValue("MinorGridColor"), rRgb);
    const bool thetaMinorOn = !is(axes->getStringProperty("ThetaMinorGrid"), "off") && !axes->thetaMinorTicks.empty() &&
                              rgbOf(spokeColour("MinorGridColorMode", "MinorGridColor"), tRgb);
    setLineStyle(axes->getStringProperty("MinorGridLineStyle"), true, w);
    const double ma = axes->getDoubleProperty("MinorGridAlpha");
    if (rMinorOn) circles(axes->rMinorTicks, rRgb, ma);
    if (thetaMinorOn) spokes(axes->thetaMinorTicks, tRgb, ma);
    target_.endBlendStencil();
    // Puts the solid style back, so that a dashed grid style does not carry over into later lines.
    setLineStyle("-", false, 0.5);
    drawPolarTicksAndLabels(axes);
}

// Draws tick marks across the rim at the theta ticks, then hands over to the labels. The labels
// are requested even when TickDir is "none" or the tick length is 0.
void OpenglRender::drawPolarTicksAndLabels(GraphicsBase* object) {
    PolarAxes* axes = polarOf(object);
    if (!axes) return;
    const PolarPlane p = planeOf(*axes);
    const double f = thetaFactor(*axes);
    const double L = axes->tickLength;
    const std::string dir = axes->getStringProperty("TickDir");
    double rgb[3];
    const bool thetaOn = !axes->getDoubleVectorProperty("ThetaTick").empty() && rgbOf(axes->getPropertyValue("ThetaColor"), rgb);
    const bool ticksOn = L > 0 && !is(dir, "none") && thetaOn;
    target_.beginBlendStencil();
    setLineStyle("-", false, 0.5);
    target_.setLineWidth(pointsToPixels(axes->getDoubleProperty("LineWidth"), dpi_));
    if (ticksOn) {
        target_.setColor(rgb[0], rgb[1], rgb[2], axes->getDoubleProperty("GridAlpha"));
        const auto marks = [&](const std::vector<double>& values, double length) {
            // Lengths are fractions of the outer radius. For a length of 0.02 and R = 8, marks run
            // from 7.84 to 8 by default, from 7.84 to 8.16 for "both", and from 8.16 to 8 for
            // "out", where only the inner end is moved.
            double inner = 1 - length, outer = 1;
            if (is(dir, "both"))
                outer = 1 + length;
            else if (is(dir, "out"))
                inner = 1 + length;
            std::vector<Point3> lines;
            for (double v : values) {
                const double t = v * f;
                if (!(t >= p.t0 && t <= p.t1)) continue;
                const double c = std::cos(t), s = std::sin(t);
                lines.insert(lines.end(), {{p.c + inner * p.R * c, p.c + inner * p.R * s, 0},
                                           {p.c + outer * p.R * c, p.c + outer * p.R * s, 0}});
            }
            if (!lines.empty()) target_.draw(Primitive::Lines, lines, {static_cast<int>(lines.size())});
        };
        marks(axes->getDoubleVectorProperty("ThetaTick"), L);
        if (!axes->thetaMinorTicks.empty()) marks(axes->thetaMinorTicks, L / 2);
    }
    target_.endBlendStencil();
    drawPolarTickLabels(axes);
}

// Turns points holding the angle in radians in x and r in y into Cartesian positions, still in
// data units and not divided by the plane's power of ten. With clip set, points outside the sector
// are dropped, and per-point sizes and colours are thinned in step so that the remaining ones keep
// their partners.
void preparePolarMarkers(const PolarAxes& axes, const std::vector<Point3>& points, const MarkerDrawStyle& style,
                         bool clip, std::vector<Point3>& placed, MarkerDrawStyle& kept) {
    placed.clear();
    kept = style;
    const std::vector<double> r = axes.effectiveRLim();
    const double rmin = r[0], rmax = r[1];
    const std::vector<double> t = axes.effectiveThetaLim();
    const double f = thetaFactor(axes), t0 = t[0] * f, t1 = t[1] * f;
    if (!clip) {
        // Without clipping each point is placed and the style stays as copied. For rmin = 20, the
        // angle 0 with r = 50 gives (50, 20).
        for (const Point3& q : points)
            placed.push_back({rmin + (q.y - rmin) * std::cos(q.x), rmin + (q.y - rmin) * std::sin(q.x), 0});
        return;
    }
    const auto sizesOf = [](const value_ptr& v) {
        return v && v->type() == ZA_DOUBLE ? numbersOf(*v) : std::vector<double>{};
    };
    // One colour for a row or column, one per row for three or more columns.
    const auto coloursOf = [](const value_ptr& v) {
        std::vector<std::vector<double>> list;
        // A value that is not a double matrix yields an empty list, and so does one with two
        // columns and several rows; the style's own colour value then stays in kept.
        if (!v || v->type() != ZA_DOUBLE || !v->has_payload()) return list;
        const auto& m = v->payload<matrix<double>>();
        const long rows = m.rows(), cols = m.cols();
        if ((rows == 1 || cols == 1) && rows * cols >= 1) {
            list.push_back(numbersOf(*v));
        } else if (cols > 2) {
            for (long i = 0; i < rows; ++i) {
                std::vector<double> c;
                for (long j = 0; j < cols; ++j) c.push_back(m(i, j));
                list.push_back(c);
            }
        }
        return list;
    };
    const std::vector<double> sizes = sizesOf(style.markerSize);
    const auto faces = coloursOf(style.faceColor), edges = coloursOf(style.edgeColor);
    std::vector<double> keptSizes;
    // A single size applies to all markers and must survive even if the point it would pair with
    // is dropped.
    if (sizes.size() == 1) keptSizes = sizes;
    std::vector<std::vector<double>> keptFaces, keptEdges;
    for (std::size_t j = 0; j < points.size(); ++j) {
        Point3 out{0, 0, 0};
        if (!polarPointInSector(out, rmin, rmin, rmax - rmin, t0, t1, points[j])) continue;
        placed.push_back(out);
        // Points beyond the end of a shorter list add no entry, so the kept entries still line up
        // with the first placed points.
        if (sizes.size() >= 2 && j < sizes.size()) keptSizes.push_back(sizes[j]);
        if (faces.size() >= 2 && j < faces.size()) keptFaces.push_back(faces[j]);
        if (edges.size() >= 2 && j < edges.size()) keptEdges.push_back(edges[j]);
    }
    kept.markerSize = rowValue(keptSizes);
    // Reads rows[0] for the column count, so the list must not be empty; both callers check that
    // first.
    const auto matrixOf = [](const std::vector<std::vector<double>>& rows) {
        const long n = static_cast<long>(rows.size()), cols = static_cast<long>(rows[0].size());
        auto* m = new matrix<double>(n, cols);
        for (long i = 0; i < n; ++i)
            for (long j = 0; j < cols; ++j)
                (*m)(i, j) = j < static_cast<long>(rows[static_cast<std::size_t>(i)].size()) ? rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] : 0;
        return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
    };
    if (faces.size() >= 2 && !keptFaces.empty()) kept.faceColor = matrixOf(keptFaces);
    if (edges.size() >= 2 && !keptEdges.empty()) kept.edgeColor = matrixOf(keptEdges);
}

void OpenglRender::drawPolarMarkers(const std::vector<Point3>& points, const MarkerDrawStyle& style, bool clip,
                                    bool transform) {
    const PolarAxes* axes = polarOf(currentPolarAxes_);
    if (!axes) return;
    std::vector<Point3> placed;
    MarkerDrawStyle kept;
    preparePolarMarkers(*axes, points, style, clip, placed, kept);
    drawMarkers(placed, kept, clip, transform);
}

}  // namespace zelv::graph
