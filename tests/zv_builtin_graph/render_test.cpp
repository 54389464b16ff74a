/*
 * Checks graph rendering without a window: the render writes its drawing calls to a recording
 * target, and the tests read back their names, arguments, vertices and order. The first tests call
 * the pure helpers for units, clipping, glyphs, triangles and text layout directly with tables of
 * numbers. After them come tessellators fed one contour at a time, then fixtures that draw lines,
 * markers, whole figures, grids and ticks. The scene fixtures also share a global list filled by a
 * probe handler, which ties the order of drawn objects to positions in the call log. Clearing the
 * target before a draw matters, since the log otherwise grows across draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/label_text.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/type_handlers.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/render_math.hpp"
#include "render/tessellator.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
// NaN is the expected value for "no drawing position". It compares unequal even to itself, so the
// tables that use it need a separate isnan check.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RenderMath, ScreenDensityFallsBackTo96) {
    // A missing, zero or negative density gives the default of 96, so later point to pixel
    // conversions never scale by zero or flip sign. A positive value passes through, as 120 does.
    EXPECT_EQ(screenDpi(std::nullopt), 96);
    EXPECT_EQ(screenDpi(0.0), 96);
    EXPECT_EQ(screenDpi(-72.0), 96);
    EXPECT_EQ(screenDpi(120.0), 120);
}

// Both the repeat factor and the 16-bit pattern depend on the line's width and the ratio, not on
// the style alone. A dotted line of width 1 has factor 1 at ratio 1 and factor 2, with a denser
// pattern, at ratio 2. An unknown style such as "DASHED" behaves like "none": stippling is on with
// an all-zero pattern, so nothing of the line shows.
TEST(RenderMath, LineStipples) {
    struct Case {
        const char* style;
        // Separates the two "-" rows: the pattern is full in both, and the flag only decides
        // whether stippling is left enabled.
        bool solid;
        double width, ratio;
        int factor;
        std::uint16_t pattern;
        bool enabled;
    };
    // At 96 dpi a width of 0.5 points is 0.67 pixels and keeps factor 1, while 2 points is 2.67
    // pixels and gets factor 3.
    const double dpi = 96;
    const Case cases[] = {
        {":", false, 1.0, 1, 1, 0x1111, true},
        {":", false, 1.0, 2, 2, 0x5555, true},
        {":", false, pointsToPixels(0.5, dpi), 1, 1, 0x1111, true},
        {":", false, pointsToPixels(2, dpi), 1, 3, 0x5555, true},
        {"--", false, 0.4, 1, 1, 0x01FF, true},
        {"--", false, 2.0, 1, 2, 0x0F0F, true},
        {"-.", false, 1.0, 1, 1, 0x18FF, true},
        {"-.", false, 3.0, 1, 3, 0x6F6F, true},
        {"-", false, 1.0, 1, 1, 0xFFFF, false},
        {"-", true, 1.0, 1, 1, 0xFFFF, true},
        {"none", false, 1.0, 1, 1, 0x0000, true},
        {"DASHED", false, 1.0, 1, 1, 0x0000, true},
    };
    for (const Case& c : cases) {
        // The factor is a whole number of at least 1 even for a width of 0.4, the thinnest row
        // here.
        const LineStipple s = lineStipple(c.style, c.solid, c.width, c.ratio);
        EXPECT_EQ(s.factor, c.factor) << c.style << " " << c.width << " " << c.ratio;
        EXPECT_EQ(s.pattern, c.pattern) << c.style << " " << c.width << " " << c.ratio;
        EXPECT_EQ(s.enabled, c.enabled) << c.style;
    }
}

// The gap on each side is a thousandth of that axis's own range: 10 / 1000 = 0.01 for x and 2 /
// 1000 = 0.002 for y. Data lying exactly on a limit therefore isn't lost to rounding.
TEST(RenderMath, ClipPlanesWidenTheBoxByAThousandth) {
    const ClipPlanes c = clipPlanesAround(0, 10, -1, 1, 5, 5);
    EXPECT_DOUBLE_EQ(c.box[0], -0.01);
    EXPECT_DOUBLE_EQ(c.box[1], 10.01);
    EXPECT_DOUBLE_EQ(c.box[2], -1.002);
    EXPECT_DOUBLE_EQ(c.box[3], 1.002);
    // A flat z range is not widened: both z planes stand at 5.
    EXPECT_EQ(c.box[4], 5);
    EXPECT_EQ(c.box[5], 5);
    // Plane 0 keeps x <= xMax + gap, plane 1 keeps x >= xMin - gap.
    auto keeps = [](const std::array<double, 4>& p, double x, double y, double z) {
        // A plane is four numbers a, b, c, d and keeps a point where a x + b y + c z + d is not
        // negative, the same convention as OpenGL clip planes.
        return p[0] * x + p[1] * y + p[2] * z + p[3] >= 0;
    };
    EXPECT_TRUE(keeps(c.planes[0], 10.005, 0, 0));
    EXPECT_FALSE(keeps(c.planes[0], 10.02, 0, 0));
    EXPECT_TRUE(keeps(c.planes[1], -0.005, 0, 0));
    EXPECT_FALSE(keeps(c.planes[1], -0.02, 0, 0));
    // With both z planes at 5 the only depth left is z = 5 itself, so the comparison has to
    // include equality; 4.9 is already cut.
    EXPECT_TRUE(keeps(c.planes[4], 0, 0, 5));
    EXPECT_TRUE(keeps(c.planes[5], 0, 0, 5));
    EXPECT_FALSE(keeps(c.planes[5], 0, 0, 4.9));
}

// On a negative log axis the value is mirrored, so -100 becomes -log10(100) = -2 and -0.01 becomes
// 2, which keeps the order of the data. The linear axis divides by a power of ten and subtracts an
// offset: 5000 / 10^3 - 2 = 3 and -1000 / 10^3 - 2 = -3.
TEST(RenderMath, DrawingUnits) {
    AxisMapping negativeLog{true, false, 0, false, 0};
    AxisMapping positiveLog{true, true, 0, false, 0};
    AxisMapping scaled{false, false, 3, true, 2};
    struct Case {
        const AxisMapping* axis;
        double v;
        // Lets a zero on a log axis land at the far end, -308 on the positive side and 308 on the
        // negative, in place of NaN. It rescues zero only: -1 on a positive axis stays NaN even
        // with the flag set.
        bool clampZero;
        double expected;
    };
    const Case cases[] = {
        {&negativeLog, -100, false, -2},  {&negativeLog, -0.01, false, 2},   {&negativeLog, 5, false, kNaN},
        {&negativeLog, 0, false, kNaN},   {&negativeLog, 0, true, 308},      {&positiveLog, 1000, false, 3},
        {&positiveLog, 0, false, kNaN},   {&positiveLog, 0, true, -308},     {&positiveLog, -1, true, kNaN},
        {&positiveLog, kNaN, true, kNaN}, {&scaled, 5000, false, 3},         {&scaled, -1000, false, -3},
    };
    for (const Case& c : cases) {
        const double got = toDrawingUnits(c.v, *c.axis, c.clampZero);
        // EXPECT_DOUBLE_EQ would fail on two NaNs, so an expected gap is tested by isnan.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.v;
        else
            EXPECT_DOUBLE_EQ(got, c.expected) << c.v;
    }
    // Ticks go through the same mapping as data, without a choice about zero. If the two ever
    // differed, tick marks would drift away from the points they label.
    EXPECT_DOUBLE_EQ(tickToDrawingUnits(-100, negativeLog), -2);
    EXPECT_DOUBLE_EQ(tickToDrawingUnits(5000, scaled), 3);
    EXPECT_DOUBLE_EQ(tickToDrawingUnits(0.001, positiveLog), -3);
}

// Strips are built in two steps: clipCode turns each point into one byte, then lineStrips looks
// only at the bytes of neighbouring points. A segment is dropped when an end is invalid or when
// both ends are outside the same face.
TEST(RenderMath, StripsBreakAtInvalidPointsAndSharedOutsideFaces) {
    const std::array<double, 6> box{0, 10, 0, 10, -1, 1};
    // The box spans 0 to 10 in x and y. The flag switches off only the test against the box;
    // invalid points are still marked.
    auto codes = [&](const std::vector<Point3>& pts, bool clip) {
        std::vector<std::uint8_t> out;
        for (const auto& p : pts) out.push_back(clipCode(p, box, clip));
        return out;
    };
    // A segment through the box from left to right is kept; both ends left of it is not.
    EXPECT_EQ(lineStrips(codes({{-5, 5, 0}, {15, 5, 0}}, true)).size(), 1u);
    // Both ends have x below 0, so they share the left face and the segment can't touch the box.
    // With clipping off the same two points form a strip.
    EXPECT_TRUE(lineStrips(codes({{-5, 5, 0}, {-1, 6, 0}}, true)).empty());
    EXPECT_EQ(lineStrips(codes({{-5, 5, 0}, {-1, 6, 0}}, false)).size(), 1u);
    // NaN and infinities are gaps whether clipping or not.
    const auto strips = lineStrips(codes({{1, 1, 0}, {2, 2, 0}, {3, kNaN, 0}, {4, 4, 0}, {5, 5, 0}, {6, 6, 0}}, false));
    // The NaN at index 2 cuts six points into 0 to 1 and 3 to 5; last is inclusive. The cut point
    // belongs to neither strip.
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].first, 0u);
    EXPECT_EQ(strips[0].last, 1u);
    EXPECT_EQ(strips[1].first, 3u);
    EXPECT_EQ(strips[1].last, 5u);
    // One valid point next to an infinity leaves no segment, and neither does a single point, so
    // the result is empty and not a strip of length one.
    EXPECT_TRUE(lineStrips(codes({{1, std::numeric_limits<double>::infinity(), 0}, {2, 2, 0}}, false)).empty());
    EXPECT_TRUE(lineStrips(codes({{1, 1, 0}}, true)).empty());
}

// Size is the marker's pixels cut to a whole number plus one, and extent is one less than that: 10
// points at 120 dpi is 16.67 pixels, so 17 and 16. The tiny 0.05 point marker shows the floor,
// where extent stays at 2 and half at 1 so the glyph doesn't collapse.
TEST(RenderMath, MarkerGlyphSizes) {
    struct Case {
        double points, dpi;
        int size;
        double extent, half;
    };
    const Case cases[] = {{6, 96, 9, 8, 4}, {0.05, 96, 1, 2, 1}, {6, 72, 7, 6, 3}, {10, 120, 17, 16, 8}};
    for (const Case& c : cases) {
        const GlyphSize g = markerGlyphSize(c.points, c.dpi);
        EXPECT_EQ(g.size, c.size) << c.points << "@" << c.dpi;
        EXPECT_EQ(g.extent, c.extent) << c.points << "@" << c.dpi;
        EXPECT_EQ(g.half, c.half) << c.points << "@" << c.dpi;
    }
    // The diagonal is half times the sine of 45 degrees: 1 * 0.7071 for the tiny marker and 4 *
    // 0.7071 = 2.828 for 6 points.
    EXPECT_NEAR(markerGlyphSize(0.05, 96).diagonal, 0.70710678118654, 1e-12);
    EXPECT_NEAR(markerGlyphSize(6, 96).diagonal, 8 * 0.35355339059327, 1e-12);
}

// The area flag tells shapes that can be filled from those made of separate line segments, whose
// vertices come in pairs: "+" has two segments and "*" four. An unknown marker such as "Q" yields
// an empty glyph, the same as "none".
TEST(RenderMath, MarkerGlyphShapes) {
    const GlyphSize g = markerGlyphSize(6, 96);
    struct Case {
        const char* marker;
        bool area;
        std::size_t vertices;
    };
    // "o": N = trunc(9 pi / 4) = 7, so 14 vertices at k pi / 7.
    const Case cases[] = {{"o", true, 14}, {"s", true, 4}, {"d", true, 4}, {"^", true, 3}, {"p", true, 10},
                          {"h", true, 12}, {"+", false, 4}, {"x", false, 4}, {"*", false, 8}, {"_", false, 2},
                          {"|", false, 2}, {"Q", false, 0}, {"none", false, 0}};
    for (const Case& c : cases) {
        const Glyph glyph = markerGlyph(c.marker, g);
        EXPECT_EQ(glyph.area, c.area) << c.marker;
        EXPECT_EQ(glyph.vertices.size(), c.vertices) << c.marker;
    }
    // The pentagram points straight down, the hexagram straight up; "^" has its tip up.
    const Glyph p = markerGlyph("p", g);
    // The last vertex of each star is a tip at the full half size of 4, so checking that one
    // vertex fixes both the direction and the radius.
    EXPECT_NEAR(p.vertices[9].x, 0, 1e-12);
    EXPECT_NEAR(p.vertices[9].y, -4, 1e-12);
    const Glyph h = markerGlyph("h", g);
    EXPECT_NEAR(h.vertices[11].y, 4, 1e-12);
    EXPECT_EQ(markerGlyph("^", g).vertices[0].y, 4);
    // The dot carries its own flag because its drawing differs from the other filled markers, and
    // its minimum of 12 gives it 2 * 12 = 24 vertices where "o" of this size has 14.
    EXPECT_TRUE(markerGlyph(".", g).dot);
    EXPECT_EQ(markerGlyph(".", g).vertices.size(), 24u);  // N at least 12
}

// The third argument is the permitted gap in pixels between the drawn polygon and the true circle.
// Zero asks for the standard vertex count, and a positive tolerance may lower the count but never
// raise it.
TEST(RenderMath, CircleGlyphWithinTolerance) {
    // Points at 96 dpi: the smallest keep the standard glyph, the largest need far fewer vertices.
    for (double points : {3.0, 6.0, 12.0, 25.0, 50.0, 80.0}) {
        const GlyphSize g = markerGlyphSize(points, 96);
        const Glyph standard = markerGlyph("o", g), coarse = markerGlyph("o", g, 0.1);
        EXPECT_EQ(markerGlyph("o", g, 0).vertices.size(), standard.vertices.size()) << points;
        ASSERT_LE(coarse.vertices.size(), standard.vertices.size()) << points;
        // Ten vertices is the floor, so a small circle keeps its round look however loose the
        // tolerance is.
        ASSERT_GE(coarse.vertices.size(), 10u) << points;
        EXPECT_TRUE(coarse.area) << points;
        // Every vertex on the circle, every edge's middle within the tolerance of it.
        double worst = 0;
        const std::size_t k = coarse.vertices.size();
        for (std::size_t i = 0; i < k; ++i) {
            // The modulo joins the last vertex to the first, so the closing edge is measured too.
            const Point3 &a = coarse.vertices[i], &b = coarse.vertices[(i + 1) % k];
            EXPECT_NEAR(std::hypot(a.x, a.y), g.half, 1e-9) << points;
            // The middle of a chord is the point of an edge farthest inside the circle, so this is
            // the largest error of that edge.
            worst = std::max(worst, g.half - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2));
        }
        // A standard glyph may itself exceed the tolerance, and the coarse one may then be no
        // better. At 6 points the radius is 4 with 14 vertices, so the gap is 4 * (1 - cos(pi /
        // 14)), about 0.1003, just over 0.1.
        EXPECT_LE(worst, std::max(0.1, g.half * (1 - std::cos(3.14159265358979 / static_cast<double>(standard.vertices.size())))) + 1e-12)
            << points;
        // At 50 points the radius is 33 and the standard circle has 2 * 52 = 104 vertices, while
        // about 41 already hold the gap to 0.1.
        if (points >= 50) {
            EXPECT_LT(2 * coarse.vertices.size(), standard.vertices.size()) << points;
        }
    }
    // The tolerance concerns round glyphs; a square has its four corners with or without it.
    EXPECT_EQ(markerGlyph("s", markerGlyphSize(50, 96), 0.1).vertices.size(), 4u);
}

// Holds convexTriangles to a real triangulation for 3 to 130 corners: k - 2 triangles given as
// index triples, no overlap, no hole and one winding. The test on the sum of boxes also demands
// well shaped triangles, which a plain fan would not give.
TEST(RenderMath, ConvexTrianglesCoverThePolygonOnce) {
    for (int k = 3; k <= 130; ++k) {
        const std::vector<int> t = convexTriangles(k);
        ASSERT_EQ(t.size(), static_cast<std::size_t>(3 * (k - 2))) << k;
        // Regular k-gon of radius 1: rim edges once, diagonals twice, the same winding throughout,
        // the areas adding up to the polygon's.
        std::vector<Point3> v;
        // The corners run counterclockwise, so a triangle that keeps their order has a positive
        // signed area.
        for (int i = 0; i < k; ++i) v.push_back({std::cos(2 * 3.14159265358979 * i / k), std::sin(2 * 3.14159265358979 * i / k), 0});
        std::map<std::pair<int, int>, int> edges;
        double area = 0, boxes = 0;
        for (std::size_t j = 0; j < t.size(); j += 3) {
            const int a = t[j], b = t[j + 1], c = t[j + 2];
            // The bounds check must stop the test, since the indices are used on v right below.
            for (int i : {a, b, c}) ASSERT_TRUE(i >= 0 && i < k) << k;
            // The cross product of two sides is twice the signed area. Zero would mean a
            // degenerate triangle and a negative value a reversed one.
            const double twice = (v[b].x - v[a].x) * (v[c].y - v[a].y) - (v[c].x - v[a].x) * (v[b].y - v[a].y);
            EXPECT_GT(twice, 0) << k << ": " << a << " " << b << " " << c;
            area += twice / 2;
            // Edges are keyed with the smaller index first, so an edge walked in opposite
            // directions by two neighbouring triangles counts as the same one.
            for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++edges[{std::min(p, q), std::max(p, q)}];
            boxes += (std::max({v[a].x, v[b].x, v[c].x}) - std::min({v[a].x, v[b].x, v[c].x})) *
                     (std::max({v[a].y, v[b].y, v[c].y}) - std::min({v[a].y, v[b].y, v[c].y}));
        }
        // A regular polygon of radius 1 consists of k triangles of area sin(2 pi / k) / 2; for k =
        // 4 that makes 2. Together with the positive areas this rules out overlaps and holes.
        EXPECT_NEAR(area, k * std::sin(2 * 3.14159265358979 / k) / 2, 1e-9) << k;
        // A rim edge joins neighbouring indices, or 0 and k - 1. For k = 5 the edge 0-4 is on the
        // rim and belongs to one triangle, while 0-2 is a diagonal shared by two.
        for (const auto& [e, n] : edges) EXPECT_EQ(n, e.second - e.first == 1 || e.second - e.first == k - 1 ? 1 : 2) << k;
        // Not slivers from one corner: their boxes add up to a few times the polygon's own box of 4
        // (a fan from one corner comes to about 0.67 k).
        EXPECT_LT(boxes, 12.0) << k;
    }
    // Fewer than three corners enclose nothing, so the list is empty.
    EXPECT_TRUE(convexTriangles(2).empty());
}

// The cases fit rounding to a whole number before going up to a power of two: 64.6 counts as 65
// and needs 128, while 1.4 counts as 1. Zero, negative and NaN extents give 1, so a caller never
// gets a texture size of zero.
TEST(RenderMath, TextureExtentsArePowersOfTwo) {
    const std::pair<double, int> cases[] = {{100.4, 128}, {18.6, 32}, {12.3, 16}, {14.6, 16}, {64, 64},
                                            {64.6, 128}, {1.4, 1},   {0, 1},      {-3, 1},    {kNaN, 1}};
    for (const auto& [extent, expected] : cases) EXPECT_EQ(textureExtent(extent), expected) << extent;
}

// The z coordinate changes sign, and the fourth component is 1 for a local light and 0 for one at
// infinity, which OpenGL treats as a direction. The style is matched without regard to case. A
// position without three values falls back to the origin.
TEST(RenderMath, LightPositions) {
    EXPECT_EQ(lightPosition({1, 2, 3}, "LOCAL"), (std::array<float, 4>{1, 2, -3, 1}));
    EXPECT_EQ(lightPosition({1, 2, 3}, "infinite"), (std::array<float, 4>{1, 2, -3, 0}));
    EXPECT_EQ(lightPosition({1, 2}, "local"), (std::array<float, 4>{0, 0, 0, 1}));
}

// The range is made much larger than the interval it is given, here 200 to each side for a width
// of 2. Widening by a multiple of the width would do nothing for a flat interval, so that case
// needs a minimum step.
TEST(RenderMath, OverlayDepthRange) {
    const auto r = overlayDepthRange(-1, 1);
    EXPECT_DOUBLE_EQ(r[0], -200);
    EXPECT_DOUBLE_EQ(r[1], 200);
    // A flat interval far from 0 still gets a range of a few float steps.
    const auto flat = overlayDepthRange(1000, 1000);
    EXPECT_LT(flat[0], 1000);
    EXPECT_GT(flat[1], 1000);
}

// Lines and markers on the recording target, in a cartesian axes box [0 10] x [0 10] x [-1 1].
class RenderLines : public ::testing::Test {
protected:
    // Setting the size and the clip planes may itself record calls, so the log is cleared last and
    // a test sees only its own drawing.
    void SetUp() override {
        graph_test::install();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -1, 1);
        target.clear();
    }
    // Places the values at x = 1, 2, 3 and so on with z = 0, which keeps short lists inside the
    // box in x.
    static std::vector<Point3> ys(std::initializer_list<double> values) {
        std::vector<Point3> pts;
        double x = 1;
        for (double y : values) pts.push_back({x++, y, 0});
        return pts;
    }
    // With an edge colour and no face colour, closed markers are drawn as loops only, so counting
    // line loops counts the markers.
    static LineDrawStyle edgeMarkers(const char* marker) {
        LineDrawStyle s;
        s.markerStyle.marker = marker;
        s.markerStyle.edgeColor = row({0, 0, 1});
        return s;
    }
    // Number of markers drawn by the glyph draws of one primitive.
    std::size_t markers(const char* primitive) const {
        // One recorded call can carry many glyphs, with one entry in counts for each. The number
        // of calls alone would be too low.
        std::size_t n = 0;
        for (const auto& c : target.callsOf(primitive)) n += c.counts.size();
        return n;
    }
    // The target must be declared before the render, because the render is built with it and
    // members are constructed in order of declaration.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

// A single point has no segment to draw, yet its marker must still appear.
TEST_F(RenderLines, OnePointDrawsItsMarkerOnly) {
    render.drawLines(ys({5}), edgeMarkers("o"), false, true, true);
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
    EXPECT_EQ(markers("lineLoop"), 1u);
}

// Five points with a gap in the middle give two strips of two vertices and four markers. The
// second strip starts at y = 4, so the NaN is not carried into it.
TEST_F(RenderLines, NaNSplitsTheLineAndDropsItsMarker) {
    render.drawLines(ys({1, 2, kNaN, 4, 5}), edgeMarkers("o"), false, true, true);
    const auto strips = target.callsOf("lineStrip");
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].vertices.size(), 2u);
    EXPECT_EQ(strips[1].vertices.size(), 2u);
    EXPECT_EQ(strips[1].vertices[0].y, 4);
    // Four markers of one style go out as one glyph set.
    const auto loops = target.callsOf("lineLoop");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].counts.size(), 4u);
    // The clip planes are left off.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(target.clipPlaneEnabled(i));
}

TEST_F(RenderLines, SegmentsOutsideOneFaceAreRejected) {
    LineDrawStyle s;
    s.markerStyle.marker = "none";
    // The line crosses the whole box although both ends are outside, on different faces, so it has
    // to be sent.
    render.drawLines({{-5, 5, 0}, {15, 5, 0}}, s, false, true, true);
    EXPECT_EQ(target.callsOf("lineStrip").size(), 1u);
    target.clear();
    render.drawLines({{-5, 5, 0}, {-2, 6, 0}}, s, false, true, true);
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
    target.clear();
    // The fourth argument turns clipping on. With it off, the segment rejected above is drawn.
    render.drawLines({{-5, 5, 0}, {-2, 6, 0}}, s, false, false, true);
    EXPECT_EQ(target.callsOf("lineStrip").size(), 1u);
}

// On the log axis 1 and 10 become 0 and 1, while 0 and -1 have no position. The two good points
// aren't neighbours, so two square markers remain and no line. The clip planes are given in the
// mapped units, here -1 to 2.
TEST_F(RenderLines, LogAxisLeavesGapsForNonPositiveValues) {
    render.axes_[1] = AxisMapping{true, true, 0, false, 0};
    render.setClipPlanes(0, 10, -1, 2, -1, 1);
    target.clear();
    render.drawLines(ys({1, 0, -1, 10}), edgeMarkers("s"), false, true, true);
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
    EXPECT_EQ(markers("lineLoop"), 2u);
}

// A line can be suppressed by its style or by its colour. Neither may take the markers along,
// since they have their own colours.
TEST_F(RenderLines, LineStyleNoneAndColourNoneDrawOnlyMarkers) {
    LineDrawStyle s = edgeMarkers("o");
    s.lineStyle = "none";
    render.drawLines(ys({1, 2, 3}), s, false, true, true);
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
    EXPECT_EQ(markers("lineLoop"), 3u);
    target.clear();
    s = edgeMarkers("o");
    s.color = graph_test::text("none");
    render.drawLines(ys({1, 2, 3}), s, false, true, true);
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
    EXPECT_EQ(markers("lineLoop"), 3u);
}

TEST_F(RenderLines, LineWidthAndStippleFollowTheStyle) {
    LineDrawStyle s;
    s.lineStyle = ":";
    s.lineWidth = 2;
    s.markerStyle.marker = "none";
    render.drawLines(ys({1, 2}), s, false, true, true);
    const auto widths = target.callsOf("lineWidth");
    ASSERT_FALSE(widths.empty());
    // The width is given in points and sent in pixels: 2 * 96 / 72 = 2.67.
    EXPECT_DOUBLE_EQ(widths[0].args[0], 2 * 96 / 72.0);
    const auto stipples = target.callsOf("stipple");
    ASSERT_EQ(stipples.size(), 2u);
    // The stipple is computed from the width in pixels, which is why the factor is 3 and not 2.
    EXPECT_EQ(stipples[0].args, (std::vector<double>{3, 0x5555, 1}));
    // Reset to solid, stippling off.
    EXPECT_EQ(stipples[1].args, (std::vector<double>{1, 0xFFFF, 0}));
}

// With an edge colour alone the dot is a filled polygon in that colour. Adding a face colour turns
// the polygon into an outline, and outline mode has to be on at the moment the polygon is drawn.
TEST_F(RenderLines, DotIsARingWithAFaceAndADiscWithout) {
    MarkerDrawStyle s;
    s.marker = ".";
    s.edgeColor = row({1, 0, 0});
    render.drawMarkers({{5, 5, 0}}, s, true, true);
    auto polygons = target.callsOf("polygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_TRUE(target.callsOf("polygonOutline").empty());
    target.clear();
    s.faceColor = row({0, 1, 0});
    render.drawMarkers({{5, 5, 0}}, s, true, true);
    // The only polygon is drawn while polygons are outlines.
    bool outline = false;
    int polygonsDrawn = 0;
    for (const auto& c : target.calls()) {
        // Replays the log and keeps the current outline mode, because the mode is a separate call
        // made some time before the polygon.
        if (c.op == "polygonOutline") outline = c.args[0] != 0;
        if (c.op == "polygon") {
            ++polygonsDrawn;
            EXPECT_TRUE(outline);
        }
    }
    EXPECT_EQ(polygonsDrawn, 1);
}

// A colour list must have one row per point or it is ignored as a whole. A size list of the wrong
// length drops the markers altogether, and both mismatches leave the target without a single call.
TEST_F(RenderLines, MarkerColourLists) {
    const std::vector<Point3> pts = {{-3, 5, 0}, {5, 5, 0}, {6, 6, 0}};
    MarkerDrawStyle s;
    s.marker = "s";
    // Two colours for three points: no faces, and with no edges nothing at all.
    auto two = std::make_shared<zelv::za_obj>(std::vector<double>{1, 0, 0, 1, 0, 0}.data(), 2L, 3L);
    s.faceColor = two;
    render.drawMarkers(pts, s, true, true);
    EXPECT_TRUE(target.calls().empty());
    // Three rows colour point k with row k, though point 1 is clipped away.
    std::vector<double> m = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};  // column-major 3x3
    // Row k of the column-major matrix is m[k], m[k + 3], m[k + 6], so the second row is 0.2, 0.5,
    // 0.8.
    s.faceColor = std::make_shared<zelv::za_obj>(m.data(), 3L, 3L);
    render.drawMarkers(pts, s, true, true);
    const auto colours = target.callsOf("color");
    // The first point, at x = -3, is clipped and sends no colour. The visible points still take
    // the second and third rows, so rows are matched to original indices and not to a count of
    // visible points.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].args, (std::vector<double>{0.2, 0.5, 0.8, 1}));
    EXPECT_EQ(colours[1].args, (std::vector<double>{0.3, 0.6, 0.9, 1}));
    // A marker size of two values for three points draws nothing.
    target.clear();
    s.markerSize = row({6, 8});
    render.drawMarkers(pts, s, true, true);
    EXPECT_TRUE(target.calls().empty());
}

// An opaque edge is drawn with line smoothing off and without the blending stencil. An edge alpha
// of 0.5 brings the stencil in, once for the whole set of markers.
TEST_F(RenderLines, EdgeOnlyMarkersTurnSmoothingOffWhenOpaque) {
    MarkerDrawStyle s;
    s.marker = "o";
    s.edgeColor = row({0, 0, 0});
    render.drawMarkers({{5, 5, 0}}, s, true, true);
    const auto smooth = target.callsOf("lineSmooth");
    ASSERT_FALSE(smooth.empty());
    EXPECT_EQ(smooth[0].args[0], 0);
    EXPECT_TRUE(target.callsOf("beginBlendStencil").empty());
    target.clear();
    s.edgeAlpha = graph_test::num(0.5);
    render.drawMarkers({{5, 5, 0}}, s, true, true);
    EXPECT_EQ(target.callsOf("beginBlendStencil").size(), 1u);
}

// Axes that aren't cartesian use plane 0 alone. Asking twice for the same state sends nothing the
// second time, while switching off leaves none of the six enabled.
TEST_F(RenderLines, ClipPlanesOfPolarAxes) {
    render.cartesian_ = false;
    render.enableClipPlanes(true);
    EXPECT_TRUE(target.clipPlaneEnabled(0));
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(target.clipPlaneEnabled(i));
    const std::size_t calls = target.calls().size();
    render.enableClipPlanes(true);
    // An unchanged call count shows that the render remembers the state it set last.
    EXPECT_EQ(target.calls().size(), calls);
    render.enableClipPlanes(false);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(target.clipPlaneEnabled(i));
}

// Builds a new render after each change, so the density read is the current one. The root is
// shared by the whole process, so the earlier value is put back for the tests that follow.
TEST_F(RenderLines, DensityComesFromTheRoot) {
    auto& root = HandleRegistry::instance().root(false);
    const auto saved = root.getPropertyValue("ScreenPixelsPerInch");
    root.setProperty("ScreenPixelsPerInch", graph_test::num(120));
    EXPECT_EQ(OpenglRender(target).dpi(), 120);
    root.setProperty("ScreenPixelsPerInch", graph_test::num(0));
    EXPECT_EQ(OpenglRender(target).dpi(), 96);
    if (saved) root.setProperty("ScreenPixelsPerInch", saved);
}

}  // namespace

namespace {

using namespace zelv::graph;

// Builds an opaque vertex in the plane z = 0. An empty colour is allowed and means that the vertex
// has none.
VertexData corner(double x, double y, std::vector<double> colour) {
    VertexData v;
    v.vertex = {x, y, 0};
    v.color = std::move(colour);
    v.alpha = 1;
    return v;
}

// Feeds one closed contour in the order the tessellator needs: polygon, contour, vertices, then
// the two ends in reverse. The pieces are read only after endPolygon.
void tessellate(PolygonTessellator& t, bool fill, const std::vector<VertexData>& outline) {
    t.beginPolygon(fill);
    t.beginContour();
    for (const auto& v : outline) t.addVertex(v);
    t.endContour();
    t.endPolygon();
}

// Four corners of a convex outline split into two triangles that reuse the given vertices, so
// nothing has to be combined.
TEST(Tessellation, ConvexQuadNeedsNoCombinedVertex) {
    PolygonTessellator t;
    tessellate(t, true, {corner(0, 0, {1, 0, 0}), corner(2, 0, {1, 0, 0}), corner(2, 1, {1, 0, 0}), corner(0, 1, {1, 0, 0})});
    EXPECT_EQ(t.combinedCount(), 0u);
    std::size_t triangles = 0;
    for (const auto& p : t.pieces()) {
        EXPECT_EQ(p.primitive, Primitive::Triangles);
        triangles += p.vertices.size() / 3;
    }
    EXPECT_EQ(triangles, 2u);
}

TEST(Tessellation, BowTieCombinesOneVertexWithTheWeightedColour) {
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1), halfway along both.
    PolygonTessellator t;
    // The outline crosses itself, so the tessellator has to make a vertex that isn't in the input
    // and mix its colour from the four ends. Red, green, blue and black at a quarter each give
    // 0.25 in every channel.
    tessellate(t, true, {corner(0, 0, {1, 0, 0}), corner(2, 2, {0, 1, 0}), corner(2, 0, {0, 0, 1}), corner(0, 2, {0, 0, 0})});
    ASSERT_EQ(t.combinedCount(), 1u);
    // The new vertex is found by its position, since its place among the pieces isn't fixed.
    const VertexData* centre = nullptr;
    for (const auto& p : t.pieces())
        for (const auto* v : p.vertices)
            if (std::abs(v->vertex[0] - 1) < 1e-12 && std::abs(v->vertex[1] - 1) < 1e-12) centre = v;
    ASSERT_NE(centre, nullptr);
    ASSERT_EQ(centre->color.size(), 3u);
    EXPECT_NEAR(centre->color[0], 0.25, 1e-6);
    EXPECT_NEAR(centre->color[1], 0.25, 1e-6);
    EXPECT_NEAR(centre->color[2], 0.25, 1e-6);
    // Drawn as coloured triangles.
    RecordingDrawTarget target;
    t.draw(target);
    ASSERT_FALSE(target.callsOf("triangles").empty());
    // The target needs one colour per vertex, the combined vertex included.
    EXPECT_EQ(target.callsOf("triangles")[0].colours.size(), target.callsOf("triangles")[0].vertices.size());
}

TEST(Tessellation, BoundaryOnlyGivesLoops) {
    PolygonTessellator t;
    // A concave L shape.
    tessellate(t, false, {corner(0, 0, {}), corner(2, 0, {}), corner(2, 1, {}), corner(1, 1, {}), corner(1, 2, {}), corner(0, 2, {})});
    ASSERT_FALSE(t.pieces().empty());
    for (const auto& p : t.pieces()) EXPECT_EQ(p.primitive, Primitive::LineLoop);
    // The concave outline comes back as one loop of its six corners, with no inner edges.
    EXPECT_EQ(t.pieces()[0].vertices.size(), 6u);
    // A vertex without a colour is drawn black with its alpha.
    RecordingDrawTarget target;
    t.draw(target);
    EXPECT_EQ(target.callsOf("lineLoop")[0].colours[0], (std::array<double, 4>{0, 0, 0, 1}));
}

// The three strengths differ, at 0.3, 0.6 and 0.9, so a mix-up between ambient, diffuse and
// specular shows in the numbers.
VertexData litCorner(double x, double y, std::vector<double> colour, double alpha, std::vector<double> vertexNormal,
                     std::vector<double> faceNormal) {
    VertexData v = corner(x, y, std::move(colour));
    v.alpha = alpha;
    v.vertexNormal = std::move(vertexNormal);
    v.faceNormal = std::move(faceNormal);
    v.ambientStrength = 0.3f;
    v.diffuseStrength = 0.6f;
    v.specularStrength = 0.9f;
    v.specularExponent = 10;
    v.specularColorReflectance = 1;
    return v;
}

TEST(PatchTessellation, MaterialsFollowTheColourThroughTheStrengths) {
    struct Case {
        std::vector<double> colour;
        float reflectance;
        bool lighting;
        std::array<float, 4> ambient, diffuse, specular;
    };
    const Case cases[] = {
        {{1, 0.5, 0}, 1, true, {0.3f, 0.15f, 0, 0.5f}, {0.6f, 0.3f, 0, 0.5f}, {0.9f, 0.9f, 0.9f, 0.5f}},
        {{1, 0.5, 0}, 0, true, {0.3f, 0.15f, 0, 0.5f}, {0.6f, 0.3f, 0, 0.5f}, {0.9f, 0.45f, 0, 0.5f}},
        {{1, 0.5, 0}, 0.5f, true, {0.3f, 0.15f, 0, 0.5f}, {0.6f, 0.3f, 0, 0.5f}, {0.9f, 0.675f, 0.45f, 0.5f}},
        // Without the lighting terms only the ambient part follows the colour.
        {{1, 0.5, 0}, 1, false, {0.3f, 0.15f, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reflectance << " " << c.lighting);
        const auto m = patchVertexMaterial(c.colour, 0.5, 0.3f, 0.6f, 0.9f, c.reflectance, c.lighting);
        for (int i = 0; i < 4; ++i) {
            // The result is indexed as ambient, diffuse and specular, in that order.
            EXPECT_NEAR(m[0][i], c.ambient[i], 1e-6);
            EXPECT_NEAR(m[1][i], c.diffuse[i], 1e-6);
            EXPECT_NEAR(m[2][i], c.specular[i], 1e-6);
        }
    }
}

// Mode 0 sends no normals. Mode 1 sends the face normal once, with the first vertex, and mode 2
// sends a vertex normal with each of the six vertices of the two triangles. Smooth shading goes
// with mode 2 only.
TEST(PatchTessellation, NormalsGoWithTheFirstVertexOrWithEveryVertex) {
    const std::vector<VertexData> quad = {
        litCorner(0, 0, {1, 0, 0}, 1, {0, 0, 1}, {0, 1, 0}), litCorner(2, 0, {1, 0, 0}, 1, {0, 0, 1}, {0, 1, 0}),
        litCorner(2, 1, {1, 0, 0}, 1, {0, 0, 1}, {0, 1, 0}), litCorner(0, 1, {1, 0, 0}, 1, {0, 0, 1}, {0, 1, 0})};
    struct Case {
        int normalMode;
        std::size_t normals;  // in the first piece
        bool smooth;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 6, true}}) {
        SCOPED_TRACE(c.normalMode);
        // The last argument is the polygon offset. It is cut to a whole number before use, so 2.7
        // is sent as 2.
        PatchTessellator t(1, 1, c.normalMode, true, 2.7f);
        tessellate(t, true, quad);
        RecordingDrawTarget target;
        t.draw(target);
        ASSERT_EQ(target.litRuns().size(), 1u);
        const auto& run = target.litRuns()[0];
        ASSERT_EQ(run.size(), 6u);
        std::size_t normals = 0;
        for (const LitVertex& v : run) normals += v.normal.has_value();
        EXPECT_EQ(normals, c.normals);
        if (c.normalMode == 1) {
            EXPECT_EQ(*run[0].normal, (std::array<float, 3>{0, 1, 0}));
        }
        if (c.normalMode == 2) {
            EXPECT_EQ(*run[5].normal, (std::array<float, 3>{0, 0, 1}));
        }
        // Flat faces of a fixed colour send neither colours nor materials.
        EXPECT_FALSE(run[0].colour.has_value());
        EXPECT_FALSE(run[0].material.has_value());
        EXPECT_EQ(target.callsOf("shadeSmooth")[0].args[0], c.smooth ? 1.0 : 0.0);
        // The offset, truncated, around the filled piece only.
        const auto offsets = target.callsOf("polygonOffset");
        // The second call sets the offset back to zero, so it can't leak into whatever is drawn
        // next.
        ASSERT_EQ(offsets.size(), 2u);
        EXPECT_EQ(offsets[0].args, (std::vector<double>{1, 2}));
        EXPECT_EQ(offsets[1].args, (std::vector<double>{0, 0}));
    }
}

TEST(PatchTessellation, InterpolatedColoursCarryTheirMaterialsAndCrossingsMixNormalsAndAlpha) {
    // The bow tie's crossing at (1, 1) mixes its four sources by a quarter each.
    PatchTessellator t(2, 1, 2, false, 0);
    tessellate(t, true, {litCorner(0, 0, {1, 0, 0}, 1, {1, 0, 0}, {}), litCorner(2, 2, {0, 1, 0}, 0.5, {0, 1, 0}, {}),
                         litCorner(2, 0, {0, 0, 1}, 1, {0, 0, 1}, {}), litCorner(0, 2, {0, 0, 0}, 0.5, {1, 1, 1}, {})});
    ASSERT_EQ(t.combinedCount(), 1u);
    RecordingDrawTarget target;
    t.draw(target);
    // Guards against a pass by accident: if no vertex lay at the crossing, the checks on mixed
    // values would never run.
    bool sawCentre = false;
    for (const auto& run : target.litRuns())
        for (const LitVertex& v : run) {
            ASSERT_TRUE(v.colour.has_value());
            ASSERT_TRUE(v.material.has_value());
            ASSERT_TRUE(v.normal.has_value());
            // Lighting terms off: no diffuse or specular colour.
            EXPECT_EQ((*v.material)[1][0] + (*v.material)[1][1] + (*v.material)[1][2], 0.f);
            if (std::abs(v.position.x - 1) > 1e-9 || std::abs(v.position.y - 1) > 1e-9) continue;
            sawCentre = true;
            // The alphas 1, 0.5, 1 and 0.5 average to 0.75.
            EXPECT_NEAR((*v.colour)[3], 0.75, 1e-6);
            // The first and fourth sources have x = 1, so the mixed x is 2 / 4 = 0.5. The result
            // is the plain average and isn't scaled back to length 1.
            EXPECT_NEAR((*v.normal)[0], 0.5, 1e-6);
            EXPECT_NEAR((*v.normal)[1], 0.5, 1e-6);
            EXPECT_NEAR((*v.normal)[2], 0.5, 1e-6);
            EXPECT_NEAR((*v.material)[0][0], 0.25 * 0.3, 1e-6);
        }
    EXPECT_TRUE(sawCentre);
    // The polygon kind keeps the alpha and normals of one source (the first GLU hands over).
    PolygonTessellator plain;
    tessellate(plain, true, {litCorner(0, 0, {1, 0, 0}, 1, {1, 0, 0}, {}), litCorner(2, 2, {0, 1, 0}, 0.5, {0, 1, 0}, {}),
                             litCorner(2, 0, {0, 0, 1}, 1, {0, 0, 1}, {}), litCorner(0, 2, {0, 0, 0}, 0.5, {1, 1, 1}, {})});
    for (const auto& p : plain.pieces())
        for (const auto* v : p.vertices)
            if (std::abs(v->vertex[0] - 1) < 1e-9 && std::abs(v->vertex[1] - 1) < 1e-9) {
                // Which source supplies the values isn't fixed, so any of the four is accepted. A
                // mixed value such as 0.75 would fail.
                EXPECT_TRUE(v->alpha == 1 || v->alpha == 0.5) << v->alpha;
                const std::vector<std::vector<double>> sources{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
                EXPECT_NE(std::find(sources.begin(), sources.end(), v->vertexNormal), sources.end());
            }
}

TEST(PatchTessellation, OutlinesOfFlatFacesAreColouredWithoutThePolygonOffset) {
    PatchTessellator t(1, 1, 0, false, 3);
    tessellate(t, false, {corner(0, 0, {0, 1, 0}), corner(2, 0, {0, 1, 0}), corner(1, 1, {0, 1, 0})});
    RecordingDrawTarget target;
    t.draw(target);
    ASSERT_EQ(target.litRuns().size(), 1u);
    // The first argument of a recorded lit run is the primitive, here a closed loop.
    EXPECT_EQ(target.callsOf("lit")[0].args[0], double(static_cast<int>(Primitive::LineLoop)));
    ASSERT_TRUE(target.litRuns()[0][0].colour.has_value());
    EXPECT_EQ(*target.litRuns()[0][0].colour, (std::array<float, 4>{0, 1, 0, 1}));
    EXPECT_FALSE(target.litRuns()[0][0].material.has_value());
    const auto offsets = target.callsOf("polygonOffset");
    // Only the reset to zero is recorded; the offset of 3 is for filled pieces and doesn't reach
    // an outline.
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0].args[0], 0.0);
}

}  // namespace

namespace {

using namespace zelv::graph;

// Handles drawn by the probe handlers, with the number of target calls made before each.
struct Drawn {
    std::int32_t handle;
    std::size_t callsBefore;
};
// Global because a type handler is a plain function that receives the object alone and can't reach
// the fixture.
std::vector<Drawn> drawn;
RecordingDrawTarget* probeTarget = nullptr;
// Makes no target calls of its own, so it doesn't disturb the positions it records. Without a
// target it notes 0.
void probe(GraphicsBase* object) { drawn.push_back({object->handle, probeTarget ? probeTarget->calls().size() : 0}); }

// Runs whole figures through drawObject. Objects are cleared before and after each test because
// the registry and the handler map are shared by all of them.
class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        TypeHandlerMap::instance().insert("ProbeKind", probe, nullptr);
        drawn.clear();
        probeTarget = &target;
        render.setSize(400, 300);
    }
    void TearDown() override {
        // The target is a member and dies with the fixture, so the global pointer must not outlive
        // it.
        probeTarget = nullptr;
        graph_test::clearObjects();
    }
    // Gives the axes the same 400 by 300 size as the render before updating its pixel rectangle
    // and refreshing, since tests compare the recorded view with the axes' own box.
    Axes& axes(Figure& f) {
        auto& a = *new Axes(f.handle, "Axes", true);
        a.setViewportSize(400, 300);
        a.updatePixelRect();
        a.refresh();
        return a;
    }
    // Returns the number of calls when the operation is absent, so a caller must compare the
    // result with the log's size before using it as an index.
    std::size_t firstCall(const std::string& op) const {
        const auto& calls = target.calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == op) return i;
        return calls.size();
    }
    RecordingDrawTarget target;
    OpenglRender render{target};
};

// Creation order doesn't decide drawing order: an axes and its children come first, then the other
// children of the figure, which therefore lie on top.
TEST_F(RenderScene, AxesComeBeforeTheFigure_sOtherChildren) {
    Figure& f = *new Figure(0);
    auto* overlay = new DrawObject(f.handle, "ProbeKind", "ProbeKind");
    Axes& a = axes(f);
    auto* line = new DrawObject(a.handle, "ProbeKind", "ProbeKind");
    // The overlay was made first, but the axes' line is drawn first.
    ASSERT_TRUE(f.hasChild(overlay->handle));
    ASSERT_TRUE(a.hasChild(line->handle));
    render.drawObject(f.handle);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].handle, line->handle);
    EXPECT_EQ(drawn[1].handle, overlay->handle);
    // The overlay is drawn in device-pixel figure space.
    const auto& before = target.calls()[drawn[1].callsBefore - 1];
    EXPECT_EQ(before.op, "loadFigureSpace");
    EXPECT_EQ(before.args, (std::vector<double>{400, 300, 400, 300}));
}

// Hiding an axes removes its background and its lights but doesn't hide the children, which have
// their own visibility.
TEST_F(RenderScene, InvisibleAxesDrawOnlyTheirChildren) {
    Figure& f = *new Figure(0);
    Axes& a = axes(f);
    new DrawObject(a.handle, "ProbeKind", "ProbeKind");
    a.setProperty("Visible", graph_test::text("off"));
    render.drawObject(f.handle);
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(target.callsOf("polygon").empty());
    EXPECT_TRUE(target.callsOf("light").empty());
}

TEST_F(RenderScene, BackgroundColour) {
    Figure& f = *new Figure(0);
    Axes& a = axes(f);
    a.setProperty("Color", graph_test::row({1, 1, 0}));
    render.drawObject(f.handle);
    auto colours = target.callsOf("color");
    ASSERT_FALSE(colours.empty());
    // A background given as three numbers is opaque. The name "none" becomes white with alpha 0,
    // so a colour call is still made.
    EXPECT_EQ(colours[0].args, (std::vector<double>{1, 1, 0, 1}));
    // A 2-D axes has only its floor.
    ASSERT_EQ(target.callsOf("polygon").size(), 1u);
    EXPECT_EQ(target.callsOf("polygon")[0].counts, (std::vector<int>{4}));
    target.clear();
    a.setProperty("Color", graph_test::text("none"));
    render.drawObject(f.handle);
    colours = target.callsOf("color");
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours[0].args, (std::vector<double>{1, 1, 1, 0}));
}

// The object made first is of a kind no handler was inserted for, and drawing passes over it in
// silence.
TEST_F(RenderScene, UnhandledAndDeletedObjectsAreSkipped) {
    Figure& f = *new Figure(0);
    Axes& a = axes(f);
    new DrawObject(a.handle, "Line", "NoHandlerKind");
    render.drawObject(f.handle);
    EXPECT_TRUE(drawn.empty());
    // An axes being deleted is skipped with its children.
    new DrawObject(a.handle, "ProbeKind", "ProbeKind");
    // The flag is set by hand and taken back below, so the axes is whole again for the clean-up.
    a.beingDeleted = true;
    target.clear();
    render.drawObject(f.handle);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(target.callsOf("loadAxesView").empty());
    a.beingDeleted = false;
    // An unregistered handle draws nothing.
    render.drawObject(987654);
}

// Expects title, subtitle, x, y and z labels in that order, leaving out any the axes doesn't have.
TEST_F(RenderScene, LabelsInAFixedOrder) {
    Figure& f = *new Figure(0);
    Axes& a = axes(f);
    // Labels are drawn by the handler of their label name.
    const char* const names[] = {"title", "subtitle", "xlabel", "ylabel", "zlabel"};
    for (const char* name : names) TypeHandlerMap::instance().insert(name, probe, nullptr);
    render.drawObject(f.handle);
    // The real handlers go back before the first assertion, because a failing ASSERT leaves the
    // test at once and the map would keep the probe for later tests.
    for (const char* name : names) TypeHandlerMap::instance().insert(name, &drawAxisLabel, nullptr);
    std::vector<std::int32_t> expected;
    for (const char* name : names)
        if (GraphicsBase* label = a.findLabel(name)) expected.push_back(label->handle);
    ASSERT_FALSE(expected.empty());
    std::vector<std::int32_t> got;
    for (const auto& d : drawn) got.push_back(d.handle);
    EXPECT_EQ(got, expected);
}

// Limits of -10 to -1 put x on the negative side, while y keeps its positive one. The recorded
// viewport size is the axes' box times the pixel ratio of 2.
TEST_F(RenderScene, AxesViewFillsTheMapping) {
    Figure& f = *new Figure(0);
    Axes& a = axes(f);
    a.setProperty("XLim", graph_test::row({-10, -1}));
    a.refresh();
    render.setPixelRatio(2);
    render.setupAxesView(&a);
    EXPECT_TRUE(render.cartesian_);
    EXPECT_FALSE(render.axes_[0].positiveSide);
    EXPECT_TRUE(render.axes_[1].positiveSide);
    const auto views = target.callsOf("loadAxesView");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].args[2], 2 * a.viewportBox[2]);
    EXPECT_EQ(views[0].args[3], 2 * a.viewportBox[3]);
    // The box must run from low to high even where the data are negative, or clipping against it
    // would reject everything.
    EXPECT_LE(render.clipBox_[0], render.clipBox_[1]);
}

}  // namespace

namespace {

using namespace zelv::graph;

// Ten lights meet a target that takes eight: the first eight are sent as numbers 0 to 7 and the
// rest are dropped.
TEST_F(RenderScene, AtMostMaxLightsAreSent) {
    Figure& f = *new Figure(0);
    Axes& a = axes(f);
    // With "add" a new child joins the axes instead of resetting it, so the ten lights can pile
    // up.
    a.setProperty("NextPlot", graph_test::text("add"));
    std::vector<DrawObject*> lights;
    for (int k = 0; k < 10; ++k) {
        auto* light = new DrawObject(a.handle, "Light", "Light");
        ASSERT_TRUE(light->hasProperty("Position"));
        light->setProperty("Position", graph_test::row({1, 2, 3}));
        // The first light is local, which shows as 1 in the fourth position value; the others are
        // at infinity and have 0.
        light->setProperty("Style", graph_test::text(k == 0 ? "LOCAL" : "infinite"));
        lights.push_back(light);
    }
    target.setMaxLights(8);
    render.drawObject(f.handle);
    std::vector<RecordingDrawTarget::Call> on;
    for (const auto& c : target.callsOf("light"))
        if (c.args[1] == 1) on.push_back(c);
    ASSERT_EQ(on.size(), 8u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(on[k].args[0], k);
    EXPECT_EQ(std::vector<double>(on[0].args.begin() + 2, on[0].args.begin() + 6), (std::vector<double>{1, 2, -3, 1}));
    EXPECT_EQ(std::vector<double>(on[1].args.begin() + 2, on[1].args.begin() + 6), (std::vector<double>{1, 2, -3, 0}));
    // With three of them gone the remaining seven all fit, and light 7 is switched off.
    for (int k = 0; k < 3; ++k) a.removeChild(lights[k]->handle);
    target.clear();
    render.drawObject(f.handle);
    int sent = 0;
    bool lastOff = false;
    for (const auto& c : target.callsOf("light")) {
        sent += c.args[1] == 1;
        // Light 7 was on in the previous draw. Target state persists, so a slot no longer used has
        // to be switched off explicitly.
        if (c.args[0] == 7 && c.args[1] == 0) lastOff = true;
    }
    EXPECT_EQ(sent, 7);
    EXPECT_TRUE(lastOff);
}

}  // namespace

namespace {

using namespace zelv::graph;
using graph_test::text;

class RenderGrid : public RenderScene {
protected:
    Axes& gridAxes() {
        Figure& f = *new Figure(0);
        Axes& a = axes(f);
        a.setProperty("XLim", graph_test::row({0, 1}));
        a.refresh();
        return a;
    }
    // Grid draws: the line batches with the colour each was drawn in.
    struct Batch {
        std::vector<double> colour;
        std::size_t segments;
        bool blended;
    };
    // Replays the log as a small state machine: colour and blending are remembered as they change
    // and attached to the next batch of lines. Two vertices make one segment.
    std::vector<Batch> batches() const {
        std::vector<Batch> out;
        std::vector<double> colour;
        bool blended = false;
        for (const auto& c : target.calls()) {
            if (c.op == "color") colour = c.args;
            if (c.op == "beginBlendStencil") blended = true;
            if (c.op == "endBlendStencil") blended = false;
            if (c.op == "lines") out.push_back({colour, c.vertices.size() / 2, blended});
        }
        return out;
    }
    // The axes view has to be set up first, because drawGrid uses the mapping and box it fills in.
    // Index 0 selects the x axis.
    void draw(Axes& a) {
        target.clear();
        render.setupAxesView(&a);
        render.drawGrid(&a, 0);
    }
};

TEST_F(RenderGrid, MajorAndMinorGridSwitches) {
    Axes& a = gridAxes();
    a.setProperty("XGrid", text("on"));
    a.setProperty("GridLineStyle", text("none"));
    draw(a);
    // A line style of "none" wins over the grid switch.
    EXPECT_TRUE(batches().empty());

    a.setProperty("GridLineStyle", text("-"));
    draw(a);
    ASSERT_EQ(batches().size(), 1u);
    // One segment per tick: seen from above the grid has a floor and no walls.
    EXPECT_EQ(batches()[0].segments, a.majorTicks[0].size());

    // A minor grid alone: minor-styled lines at the major ticks, then at the minor ticks.
    a.setProperty("XGrid", text("off"));
    a.setProperty("XMinorGrid", text("on"));
    a.setProperty("MinorGridColor", graph_test::row({0.5, 0, 0}));
    // Ticks are written straight into the axes, so the count expected below is known: two.
    a.minorTicks[0] = {0.1, 0.3};
    draw(a);
    const auto b = batches();
    ASSERT_EQ(b.size(), 2u);
    // The first batch stands at the major ticks but takes the minor colour, as the red of 0.5
    // confirms.
    EXPECT_EQ(b[0].segments, a.majorTicks[0].size());
    EXPECT_EQ(b[1].segments, 2u);
    EXPECT_EQ(b[0].colour[0], 0.5);
    EXPECT_EQ(b[1].colour[0], 0.5);
}

TEST_F(RenderGrid, ColourModeAlphaAndRange) {
    Axes& a = gridAxes();
    a.setProperty("XGrid", text("on"));
    a.setProperty("GridColor", graph_test::row({0, 0, 1}));
    a.setProperty("GridColorMode", text("auto"));
    a.setProperty("XColor", graph_test::row({0, 1, 0}));
    a.setProperty("XColorMode", text("manual"));
    a.setProperty("GridAlpha", graph_test::num(1));
    draw(a);
    ASSERT_EQ(batches().size(), 1u);
    // GridColorMode is "auto" and XColorMode "manual", so the grid follows the axis colour, green,
    // and not the blue set as GridColor.
    EXPECT_EQ(batches()[0].colour, (std::vector<double>{0, 1, 0, 1}));
    EXPECT_FALSE(batches()[0].blended);

    a.setProperty("XColorMode", text("auto"));
    a.setProperty("GridAlpha", graph_test::num(0.15));
    draw(a);
    ASSERT_EQ(batches().size(), 1u);
    // With both modes on "auto" the grid's own blue is used again. Its alpha of 0.15 is below 1,
    // so the lines are drawn inside the blending stencil.
    EXPECT_EQ(batches()[0].colour, (std::vector<double>{0, 0, 1, 0.15}));
    EXPECT_TRUE(batches()[0].blended);

    // Ticks within 1e-8 of the range are drawn, farther ones not.
    a.majorTicks[0] = {-1e-9, 0.5, 1 + 1e-7};
    draw(a);
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0].segments, 2u);
}

TEST_F(RenderGrid, TopDownGridHasNoWallAndLiesOnTheLayerPlane) {
    Axes& a = gridAxes();
    a.setProperty("XGrid", text("on"));
    a.majorTicks[0] = {0.5};
    draw(a);
    ASSERT_EQ(target.callsOf("lines").size(), 1u);
    const auto under = target.callsOf("lines")[0].vertices;
    ASSERT_EQ(under.size(), 2u);
    a.setProperty("Layer", text("top"));
    a.refresh();
    // The tick is set again because refresh may compute the list anew.
    a.majorTicks[0] = {0.5};
    draw(a);
    const auto over = target.callsOf("lines")[0].vertices;
    ASSERT_EQ(over.size(), 2u);
    EXPECT_NE(under[0].z, over[0].z);
    // With the layer on top, the lines move to the z plane at box1[2], so depth and not just
    // drawing order separates them from the data.
    EXPECT_EQ(over[0].z, a.box1[2]);
}

}  // namespace

namespace {

using namespace zelv::graph;

TEST_F(RenderGrid, LayerPutsTheGridOverOrUnderTheData) {
    Figure& f = *new Figure(0);
    Axes& a = axes(f);
    // The new plot object resets the axes (NextPlot "replace"), so the grid is switched on after.
    new DrawObject(a.handle, "ProbeKind", "ProbeKind");
    a.setProperty("XGrid", graph_test::text("on"));
    // Draws the figure and tells whether the first lines call came after the probe. It uses EXPECT
    // because ASSERT can't be used in a function that returns a value, hence the check for an
    // empty list before drawn[0].
    auto gridAfterData = [&] {
        drawn.clear();
        target.clear();
        render.drawObject(f.handle);
        const std::size_t grid = firstCall("lines");
        EXPECT_EQ(drawn.size(), 1u);
        EXPECT_LT(grid, target.calls().size());
        // Equality counts as after: the probe adds no calls, so the index it noted belongs to the
        // next call made.
        return !drawn.empty() && grid >= drawn[0].callsBefore;
    };
    EXPECT_FALSE(gridAfterData());
    a.setProperty("Layer", graph_test::text("top"));
    a.refresh();
    EXPECT_TRUE(gridAfterData());
    // A 3-D view draws it under the data whatever the layer.
    a.setProperty("View", graph_test::row({-37.5, 30}));
    a.refresh();
    EXPECT_FALSE(gridAfterData());
}

}  // namespace

namespace {

using namespace zelv::graph;

// The padding centres the text in the texture: (128 - 100) / 2 = 14 and (32 - 18) / 2 = 7. A
// line's start uses the width before it is cut, so (128 - 100.4) / 2 = 13.8 becomes 13.
TEST(RenderMath, TextTextureLayout) {
    const TextTextureLayout one = textTextureLayout({100.4}, {18.6});
    EXPECT_EQ(one.texWidth, 128);
    EXPECT_EQ(one.texHeight, 32);
    EXPECT_EQ(one.width, 100);
    EXPECT_EQ(one.height, 18);
    EXPECT_EQ(one.lineStarts, (std::vector<int>{13}));
    EXPECT_EQ(one.padX, 14);
    EXPECT_EQ(one.padY, 7);
    const TextTextureLayout two = textTextureLayout({40, 60}, {10, 10});
    EXPECT_EQ(two.texWidth, 64);
    // The widest line, 60, sets the texture width of 64, and each line is centred by itself: (64 -
    // 40) / 2 = 12 and (64 - 60) / 2 = 2.
    EXPECT_EQ(two.lineStarts, (std::vector<int>{12, 2}));
    const TextTextureLayout small = textTextureLayout({12.3}, {14.6});
    EXPECT_EQ(small.texWidth, 16);
    EXPECT_EQ(small.texHeight, 16);
    // No area: no texture.
    EXPECT_EQ(textTextureLayout({0}, {12}).texWidth, 0);
    EXPECT_EQ(textTextureLayout({}, {}).texWidth, 0);
    EXPECT_EQ(textTextureLayout({10}, {0}).texWidth, 0);
}

TEST(RenderMath, ScriptRuns) {
    // 10^{5}: the 5 at 0.9 of the size, raised by 0.4 of the ascent.
    const ScriptRunPlacement up = scriptRunPlacement(1, 13, 13.33, 12.7);
    // The size is cut and not rounded, as 0.9 of 13.33 falls just short of 12. A negative shift
    // moves the run up, kind 2 moves it down by the same amount, and kind 0 changes nothing.
    EXPECT_EQ(up.pixelSize, 11);
    EXPECT_EQ(up.baselineShift, -4);
    EXPECT_EQ(scriptRunPlacement(2, 13, 13.33, 12.7).baselineShift, 4);
    EXPECT_EQ(scriptRunPlacement(0, 13, 13.33, 12.7).pixelSize, 13);
    EXPECT_EQ(scriptRunPlacement(0, 13, 13.33, 12.7).baselineShift, 0);
}

}  // namespace

namespace {

using namespace zelv::graph;

// The anchor is measured from the lower left corner of a 100 by 20 text and ignores case. Names it
// doesn't know, such as "centre" and "cap", count as left and bottom, which gives 0.
TEST(RenderMath, LabelAnchors) {
    struct Case {
        const char *h, *v;
        double ax, ay;
    };
    const Case cases[] = {{"center", "middle", 50, 10}, {"CENTER", "Top", 50, 20}, {"right", "bottom", 100, 0},
                          {"centre", "middle", 0, 10},  {"left", "cap", 0, 0},     {"Right", "TOP", 100, 20}};
    for (const Case& c : cases) {
        const auto a = labelAnchor(c.h, c.v, 100, 20);
        EXPECT_EQ(a[0], c.ax) << c.h;
        EXPECT_EQ(a[1], c.ay) << c.v;
    }
}

TEST_F(RenderLines, PieWedge) {
    render.drawPieWedge({0, 0, 5}, 0, M_PI / 2, 1, 0, 1, {1, 0, 0}, {0, 0, 0});
    const auto fans = target.callsOf("triangleFan");
    ASSERT_EQ(fans.size(), 1u);
    const auto& v = fans[0].vertices;
    // The fan is the centre followed by 101 points along the arc, so 100 steps with both ends
    // included.
    ASSERT_EQ(v.size(), 102u);
    EXPECT_EQ(v[0].z, 5);
    EXPECT_NEAR(v[1].x, 1, 1e-15);
    EXPECT_NEAR(v[1].y, 0, 1e-15);
    EXPECT_NEAR(v[101].x, 0, 1e-15);
    EXPECT_NEAR(v[101].y, 1, 1e-15);
    // The height of 5 belongs to the centre vertex only; the rim lies at z = 0.
    EXPECT_EQ(v[101].z, 0);
    // Edge width 0: no outline.
    EXPECT_TRUE(target.callsOf("lineLoop").empty());
    target.clear();
    // An empty face colour leaves out the fan, and an edge width of 1 point brings in the outline
    // at 96 / 72 = 1.33 pixels.
    render.drawPieWedge({0, 0, 0}, 0, M_PI, 2, 1, 1, {}, {0, 0, 0});
    EXPECT_TRUE(target.callsOf("triangleFan").empty());
    ASSERT_EQ(target.callsOf("lineLoop").size(), 1u);
    EXPECT_DOUBLE_EQ(target.callsOf("lineWidth")[0].args[0], 96 / 72.0);
}

}  // namespace

namespace {

using namespace zelv::graph;
using graph_test::text;

class RenderTicks : public RenderGrid {
protected:
    // The line batches of the X tick pass.
    std::vector<RecordingDrawTarget::Call> xTicks(Axes& a) {
        target.clear();
        render.setupAxesView(&a);
        render.drawTicks(&a, 0);
        return target.callsOf("lines");
    }
};

// The axis line sits at y = 0 if the range contains it, and otherwise at the limit nearest to 0: 1
// for the range 1 to 5, and -1 for -5 to -1.
TEST_F(RenderTicks, OriginAxisLineStaysInsideTheRange) {
    Axes& a = gridAxes();
    a.setProperty("XAxisLocation", text("origin"));
    struct Case {
        double lo, hi, lineY;
    };
    for (const Case c : {Case{-10, 2, 0}, Case{1, 5, 1}, Case{-5, -1, -1}}) {
        a.setProperty("YLim", graph_test::row({c.lo, c.hi}));
        a.refresh();
        const auto lines = xTicks(a);
        ASSERT_GE(lines.size(), 2u) << c.lo;
        // The axis line comes first, across the whole x range.
        ASSERT_EQ(lines[0].vertices.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[0].vertices[0].y, c.lineY) << c.lo;
        EXPECT_DOUBLE_EQ(lines[0].vertices[1].y, c.lineY) << c.lo;
        // The marks start on the line.
        EXPECT_DOUBLE_EQ(lines.back().vertices[0].y, c.lineY) << c.lo;
    }
}

TEST_F(RenderTicks, DirectionMirrorAndColour) {
    Axes& a = gridAxes();
    a.setProperty("TickDir", text("in"));
    a.setProperty("Box", text("off"));
    a.refresh();
    auto lines = xTicks(a);
    ASSERT_EQ(lines.size(), 1u);
    // This refers into lines, so it must not be used once lines is assigned again below.
    const auto& v = lines[0].vertices;
    ASSERT_EQ(v.size(), 2 * a.majorTicks[0].size());
    // "in" points from the bottom line into the box.
    EXPECT_GT(v[1].y, v[0].y);
    a.setProperty("TickDir", text("out"));
    a.refresh();
    lines = xTicks(a);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].vertices[1].y, lines[0].vertices[0].y);
    // With the box on, each tick is mirrored on the top side.
    a.setProperty("Box", text("on"));
    lines = xTicks(a);
    ASSERT_EQ(lines.size(), 1u);
    // Four vertices per tick: one mark of two vertices on each of the two sides.
    EXPECT_EQ(lines[0].vertices.size(), 4 * a.majorTicks[0].size());
    // Minor ticks are half as long.
    a.setProperty("XMinorTick", text("on"));
    a.minorTicks[0] = {0.25};
    lines = xTicks(a);
    ASSERT_EQ(lines.size(), 2u);
    // The minor marks are the first batch and the major ones the second, so twice the first length
    // must equal the second.
    EXPECT_NEAR(std::abs(lines[0].vertices[1].y - lines[0].vertices[0].y) * 2,
                std::abs(lines[1].vertices[1].y - lines[1].vertices[0].y), 1e-12);
    // An axis colour of text or of two numbers draws no ticks.
    for (const auto& colour : {text("none"), graph_test::row({1, 0})}) {
        // Written directly into the property store, not through setProperty. A value that isn't a
        // usable colour makes the pass draw nothing at all.
        a.properties.set("XColor", colour);
        EXPECT_TRUE(xTicks(a).empty());
    }
}

}  // namespace
