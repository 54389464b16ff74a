// The "Bubblelegend" draw handler: the box, the reference bubbles, their labels and the title of a
// bubble legend, in device pixels of the figure with y growing upwards.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "objects/axes.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/polar_axes.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bubble_legend.hpp"
#include "plot2d/plot_series.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "render/text_drawing.hpp"

namespace zelv::graph {

namespace {

// Smallest power of two not below the truncated n, at least 1 and at most 2^30: 20.9 is cut to 20
// and gives 32, while 32 stays 32.
int pow2(double n) {
    const long whole = static_cast<long>(std::trunc(n));
    if (whole < 2) return 1;
    long p = 1;
    while (p < whole && p < (1L << 30)) p <<= 1;
    return static_cast<int>(p);
}

// One value kept, one value per bubble cut to the first; anything else becomes `fallback`.
value_ptr singleValue(const value_ptr& v, double fallback) {
    const std::vector<double> k = marker::numbersIn(v);
    return marker::scalarValue(k.empty() ? fallback : k[0]);
}

// Axes that are neither Cartesian nor polar get a default anchor.
LayoutPair anchorOf(Axis& axes) {
    if (auto* a = dynamic_cast<Axes*>(&axes)) return a->bubbleLegendAnchor;
    if (auto* p = dynamic_cast<PolarAxes*>(&axes)) return p->bubbleLegendAnchor;
    return {};
}

// The anchor the axes give a legend at "eastoutside", for a "none" without a usable Position.
// The other anchors stay as the layout left them.
LayoutPair eastOutsideAnchor(Axis& axes, BubbleLegendObject& legend) {
    // Borrows the regular layout: Location is switched for the duration of placeLegends and then
    // put back. That call may move the colorbar and the ordinary legend as well, so their anchors
    // are saved first; the bubble legend's own anchor keeps the new value.
    const auto place = [&](auto& kind) {
        const LayoutPair colorbar = kind.colorbarAnchor, other = kind.legendAnchor;
        // The qualified call runs the base class version directly, bypassing an override in the
        // legend class.
        legend.GraphicsBase::setProperty("Location", textValue("eastoutside"));
        kind.placeLegends();
        legend.GraphicsBase::setProperty("Location", textValue("none"));
        kind.colorbarAnchor = colorbar;
        kind.legendAnchor = other;
        return kind.bubbleLegendAnchor;
    };
    if (auto* a = dynamic_cast<Axes*>(&axes)) return place(*a);
    if (auto* p = dynamic_cast<PolarAxes*>(&axes)) return place(*p);
    return {};
}

}  // namespace

// Refreshes the legend, finds its box, computes three bubble centres for the style in use, and
// then draws box, bubbles, lines, labels and title. C0, C1 and C2 have to stay in step with the
// diameters, and the anchors with the labels.
void drawBubbleLegendOn(OpenglRender& render, GraphicsBase* object) {
    auto* legend = dynamic_cast<BubbleLegendObject*>(object);
    if (!legend) return;
    // Runs before the visibility test, so a hidden legend still keeps its labels and collected
    // sizes current.
    refreshBubbleLegendInfo(*legend);
    if (equalsIgnoringCase(legend->getStringProperty("Visible"), "off")) return;
    const BubbleLegendInfo* info = bubbleLegendInfo(*legend);
    if (!info || !info->axes || info->axes->beingDeleted) return;
    Axis& axes = *info->axes;

    const std::string style = legend->getStringProperty("Style");
    const bool vertical = style == "vertical", horizontal = style == "horizontal";
    const double r = screenPixelRatio();
    const BubbleLegendMeasures m = measureBubbleLegend(*legend, vertical);
    const GraphFont font = bubbleLegendFont(*legend);
    const double W = m.width, H = m.height, e = m.titleExtra;
    const int n = m.bubbles;

    // Placement: the box's top right corner (xR, yT) and its size (Wb, Hb) before scaling.
    const std::vector<double> reference{axes.viewportWidth * r, axes.viewportHeight * r};
    const std::string units = legend->getStringProperty("Units");
    const std::vector<double> given = legend->getDoubleVectorProperty("Position");
    const bool free = legend->getStringProperty("Location") == "none";
    double xR, yT, Wb = W, Hb = H;
    if (free && given.size() >= 4) {
        std::vector<double> p = convertPosition({given[0], given[1], given[2], given[3]}, reference, units, "pixels");
        // If the conversion does not return four numbers, the stored values are used as pixels.
        if (p.size() != 4) p = given;
        // The given Position may enlarge the box but not shrink it below its contents. Its lower
        // left corner stays fixed, so growth goes right and up.
        Wb = std::max(p[2], W);
        Hb = std::max(p[3], H);
        xR = p[0] + Wb;
        yT = p[1] + Hb;
    } else {
        const LayoutPair a = free ? eastOutsideAnchor(axes, *legend) : anchorOf(axes);
        xR = a.first + legend->boxSize[0];
        // The anchor's second value counts down from the top of the viewport to the lower edge of
        // the box. With ratio 1, height 400, anchor 300 and a box 120 high, the bottom is at 100
        // and the top at 220.
        yT = legend->boxSize[1] + (r * axes.viewportHeight - a.second);
        // A box placed by the layout reports its place back through Position, in the legend's
        // units. For "none" the user's value is left untouched.
        if (!free) {
            const std::vector<double> px{xR - W, yT - H, W, H};
            const std::vector<double> back = convertPosition(px, reference, "pixels", units);
            legend->GraphicsBase::setProperty("Position", rowValue(back.size() == 4 ? back : px));
        }
    }
    // Corners run top right, top left, bottom left, bottom right.
    const Point3 P0{xR, yT, 0}, P1{xR - r * Wb, yT, 0}, P2{xR - r * Wb, yT - r * Hb, 0}, P3{xR, yT - r * Hb, 0};

    DrawRecord rec = legend->lineStyleRecord();
    if (equalsIgnoringCase(legend->getStringProperty("Box"), "on")) {
        const LineDrawStyle box = lineDrawStyleOf(rec);
        drawFaces(render, {P0, P1, P2, P3}, box, true, false, false, false);
        drawFaces(render, {P0, P1, P2, P3}, box, false, false, false, false);
    }

    // Bubble diameters (points) in drawing order.
    const double s1 = info->sizeRange.size() == 2 ? info->sizeRange[0] : 3;
    const double s2 = info->sizeRange.size() == 2 ? info->sizeRange[1] : 50;
    // Three markers are drawn even when two are wanted. The spare middle one gets diameter 0 in a
    // column or row, and coincides with the largest in a telescope.
    const double half = n == 3 ? (s1 + s2) / 2 : 0;
    std::vector<double> diameters;
    if (vertical)
        diameters = {s1 * r, half * r, s2 * r};
    else if (horizontal)
        diameters = {s2 * r, half * r, s1 * r};
    else
        diameters = {s1 * r, (n == 3 ? half : s2) * r, s2 * r};

    const double g5 = 5 * r, g10 = 10 * r;
    // These radii are in pixels, while the diameters above are in points. With two bubbles rMid is
    // negative, so it may be used only where n is 3.
    const double rMin = r * m.dmin / 2, rMax = r * m.dmax / 2, rMid = r * m.mid / 2;
    const double th = r * m.th;
    const std::string title = legend->getStringProperty("Title");
    Point3 C0, C1, C2;
    std::vector<Point3> anchors;  // label anchors, in label-extent order
    std::vector<Point3> bracket;
    if (vertical) {
        const bool descending = equalsIgnoringCase(legend->getStringProperty("BubbleSizeOrder"), "descending");
        double x0, y0;
        // Descending builds upwards from the bottom edge, smallest bubble first. Ascending builds
        // in negated y starting at -yT, so the same additions move down from the top once the
        // signs are flipped back.
        if (descending) {
            x0 = P2.x, y0 = P2.y;
        } else {
            x0 = P1.x;
            // With a title, the start moves past its band of 5 + th + 5 pixels.
            y0 = title.empty() ? -yT : (g5 + g5 + th) - yT;
        }
        if (e != 0) x0 += e / 2;
        const double x = x0 + g5 + rMax;
        C0 = {x, y0 + g10 + rMin, 0};
        double y = C0.y + rMin + g10;
        if (n == 3) {
            C1 = {x, y + rMid, 0};
            y = C1.y + rMid + g10;
        } else {
            C1 = C0;
        }
        C2 = {x, y + rMax, 0};
        // Undoes the negation. For yT 300, no title, ratio 1 and rMin 2, C0.y is -300 + 10 + 2 =
        // -288 and becomes 288, which is 12 below the top.
        if (!descending) C0.y = -C0.y, C1.y = -C1.y, C2.y = -C2.y;
        const double X = C2.x + rMax + g5;
        // A bracket open to the right, from the centre of the smallest bubble to that of the
        // largest; the labels start just beyond its ends.
        bracket = {{X + 10, C0.y, 0}, {X, C0.y, 0}, {X, C2.y, 0}, {X + 10, C2.y, 0}};
        anchors = {{X + 10 + g5, C0.y, 0}, {X + 10 + g5, C1.y, 0}, {X + 10 + g5, C2.y, 0}};
    } else if (horizontal) {
        const std::string order = legend->getStringProperty("BubbleSizeOrder");
        const bool descending = equalsIgnoringCase(order, "descending");
        const double wmax = r * m.wmax;
        double x0, y0;
        if (descending) {
            x0 = P2.x + (e != 0 ? e / 2 : 0), y0 = P2.y;
        } else {
            y0 = P3.y;
            // Ascending mirrors the row by the same trick in x: starting from the negated right
            // edge, the largest bubble ends up on the right.
            x0 = e != 0 ? -(P3.x - e / 2) : -P3.x;
        }
        const double y = y0 + g10 + rMax;
        C0 = {x0 + wmax + 4 * g5 + rMax, y, 0};
        double x = C0.x + rMax + g10;
        if (n == 3) {
            C1 = {x + rMid, y, 0};
            x = C1.x + rMid + g10;
        } else {
            C1 = C0;
        }
        C2 = {x + rMin, y, 0};
        // Takes the mirrored positions back. With a right edge of 400, wmax 30, g5 5 and rMax 25,
        // C0.x is -400 + 30 + 20 + 25 = -325 and becomes 325, 75 left of the edge.
        C0.x = std::fabs(C0.x), C1.x = std::fabs(C1.x), C2.x = std::fabs(C2.x);
        const double wFirst = m.labelWidths.empty() ? 0 : r * m.labelWidths.front();
        const double wLast = m.labelWidths.empty() ? 0 : r * m.labelWidths.back();
        // The first anchor belongs to the first label and the second to the last. Text is
        // left-aligned, so a label standing left of a bubble has its own width subtracted.
        if (order == "descending")
            anchors = {{C2.x + g10, y, 0}, {C0.x - rMax - g10 - wLast, y, 0}};
        else
            anchors = {{C2.x - rMin - g10 - wFirst, y, 0}, {C0.x + rMax + g10, y, 0}};
    } else {
        // In a telescope the bubbles share their lowest point yb and nest inside each other. The
        // labels sit at the bottom, centre and top of the largest.
        const double x0 = P2.x + (e != 0 ? e / 2 : 0), yb = P2.y + g10;
        const double x = std::fabs(x0 + g10 + rMax);
        C0 = {x, yb + rMin, 0};
        C1 = {x, n == 3 ? yb + rMid : yb + rMax, 0};
        C2 = {x, yb + rMax, 0};
        const double X = C0.x + rMax + g10;
        anchors = {{X, yb, 0}, {X, C2.y, 0}, {X, C2.y + rMax, 0}};
    }

    // A copy of the shared style, current because of the refresh at the start of this method.
    StyleRecord bubbles = bubbleLegendStyle();
    MarkerDrawStyle marks;
    marks.markerSize = rowValue(diameters);
    marks.lineWidth = bubbles.edgeWidth;
    // A chart without markers would leave the legend empty, so circles stand in.
    marks.marker = bubbles.marker == "none" ? "o" : bubbles.marker;
    marks.edgeColor = bubbles.edgeColor;
    marks.faceColor = bubbles.faceColor;
    // One colour and opacity for all three bubbles.
    if (marker::rowsIn(marks.edgeColor).size() > 1) marks.edgeColor = marks.faceColor;
    // A chart may carry one opacity per bubble, a count that need not fit the three drawn here, so
    // a numeric list is cut to its first value.
    marks.edgeAlpha = marker::isTextValue(bubbles.edgeAlpha) ? bubbles.edgeAlpha : singleValue(bubbles.edgeAlpha, 1);
    marks.faceAlpha = marker::isTextValue(bubbles.faceAlpha) ? bubbles.faceAlpha : singleValue(bubbles.faceAlpha, 0.6);
    marks.circleTolerance = bubbleRimTolerance;
    render.drawMarkers({C0, C1, C2}, marks, false, false);

    // The separator and bracket reuse the legend's line style, but must not show markers at their
    // points.
    rec.style.marker = "none";
    const LineDrawStyle plain = lineDrawStyleOf(rec);
    if (!title.empty()) {
        const double y = P1.y - g5 - th - g5;
        render.drawLines({{P1.x, y, 0}, {P0.x, y, 0}}, plain, false, false, false);
    }
    if (!bracket.empty()) render.drawLines(bracket, plain, false, false, false);

    // Labels: the first and the last, and in a column or a telescope the middle one of three.
    const std::size_t count = m.labels.size();
    std::vector<TextRecord> records;
    for (std::size_t i = 0; i < count; ++i) {
        // In a column or telescope two labels take anchors 0 and 2, the smallest and largest
        // bubble, and three take 0, 1 and 2. A row has only anchors 0 and 1.
        const Point3* a = nullptr;
        if (horizontal)
            a = &anchors[std::min<std::size_t>(i, 1)];
        else
            a = &anchors[i == 0 ? 0 : i == 1 ? (count == 2 ? 2 : 1) : 2];
        TextRecord t;
        t.horizontalAlignment = "left";
        // Subtracting half the scaled label height centres the text vertically on its anchor.
        const int rect[4] = {static_cast<int>(std::trunc(a->x)),
                             static_cast<int>(std::trunc(a->y - r * m.labelHeights[i] / 2)), pow2(m.labelWidths[i]),
                             pow2(m.labelHeights[i])};
        std::copy(rect, rect + 4, t.textRect);
        std::copy(rect, rect + 4, t.boxRect);
        records.push_back(t);
    }
    if (count > 0) {
        drawTextList(render, {m.labels.front()}, font, records.front());
        if (count > 1) drawTextList(render, {m.labels.back()}, font, records.back());
        // The middle label needs a middle bubble, so it is left out when only two are shown.
        if (!horizontal && count == 3 && n == 3) drawTextList(render, {m.labels[1]}, font, records[1]);
    }

    if (!title.empty()) {
        TextRecord t;
        t.horizontalAlignment = "left";
        const double tw = r * m.tw;
        // Centres the title if it leaves more than 10 pixels free, otherwise starts it 5 pixels
        // from the left edge. A title of 100 in a box of 200 starts at 50.
        const double d = tw < r * Wb - g10 ? (r * Wb - tw) / 2 : g5;
        // The title's top 5 pixels under the box top, its bottom 5 pixels over the separator.
        const int rect[4] = {static_cast<int>(std::trunc(P1.x + d)), static_cast<int>(std::trunc(P1.y - g5 - th)),
                             pow2(m.tw), pow2(m.th)};
        std::copy(rect, rect + 4, t.textRect);
        std::copy(rect, rect + 4, t.boxRect);
        GraphFont bold = font;
        bold.fontWeight = "bold";
        drawTextList(render, {title}, bold, t);
    }
}

// Without an object or a render target for it nothing is drawn, and the refresh inside
// drawBubbleLegendOn does not run either.
void drawBubbleLegend(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawBubbleLegendOn(*render, object);
}

}  // namespace zelv::graph
