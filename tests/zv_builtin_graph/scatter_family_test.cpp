/*
 * Runs the scatter, swarm, polar scatter and grouped scatter builtins and checks the graphics
 * objects they make and the draw calls those objects lead to. The fixture's `call` helper passes a
 * builtin its arguments and turns the handles it returns into typed objects, whose properties can
 * then be checked directly. For drawing, the fixture's renderer writes to a recording target
 * instead of a screen, and tests read the recorded primitives back as marker centres, strips or
 * passes. Recorded calls pile up within a test, so a test that draws again clears the target
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/marker_objects.hpp"
#include "objects/polar_axes.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/scatter_draw.hpp"
#include "plot2d/scatter_family.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;

constexpr double pi = std::numbers::pi;
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Values are laid out column by column, as the colour matrices below rely on: the first `rows`
// entries are column one. Only a pointer is passed on, so `values` must hold at least `rows *
// cols` numbers.
value_ptr columns(const std::vector<double>& values, long rows, long cols) {
    return std::make_shared<const zelv::za_obj>(values.data(), rows, cols);
}

class ScatterFamily : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
    }
    void TearDown() override { graph_test::clearObjects(); }

    // The builtin writes its handles into the single output slot, and these are resolved back to
    // objects in order. An object of another type becomes a null entry rather than being dropped,
    // so the size still counts every object returned.
    template <class T>
    static std::vector<T*> call(void (*body)(inputs_t&, outputs_t&), inputs_t in) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        body(in, out);
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(out[0], objects);
        std::vector<T*> typed;
        for (GraphicsBase* o : objects) typed.push_back(dynamic_cast<T*>(o));
        return typed;
    }
    static value_ptr handleOf(const GraphicsBase& o) { return handleValueOf(o); }
    // Recovers one centre per drawn marker outline as the mean of its vertices, whichever of the
    // two primitives the renderer chose. Centres from line loops come before those from segment
    // runs, whatever the order of drawing.
    std::vector<Point3> markerCentres() const {
        std::vector<Point3> centres;
        for (const auto& c : target.callsOf("lineLoop")) {
            // One call may hold several loops, so `at` runs on across `counts` instead of
            // restarting for each.
            std::size_t at = 0;
            for (int count : c.counts) {
                Point3 m;
                for (int k = 0; k < count; ++k, ++at) m.x += c.vertices[at].x / count, m.y += c.vertices[at].y / count;
                centres.push_back(m);
            }
        }
        // A large set comes as one run of segments: each glyph's segments close where it began.
        for (const auto& c : target.callsOf("lines")) {
            const auto& v = c.vertices;
            for (std::size_t at = 0; at + 1 < v.size();) {
                const Point3 start = v[at];
                Point3 m;
                int count = 0;
                for (; at + 1 < v.size(); at += 2) {
                    // Only the first end of each segment is summed, since its second end is the
                    // next segment's first; each vertex thus counts once. A four-sided glyph fills
                    // v[0] to v[7] and closes at `at` = 6 with `count` = 4.
                    m.x += v[at].x, m.y += v[at].y, ++count;
                    if (v[at + 1].x == start.x && v[at + 1].y == start.y) break;
                }
                // The break skips the loop's own increment, so this steps past the closing segment
                // to the next glyph's start.
                at += 2;
                centres.push_back({m.x / count, m.y / count, 0});
            }
        }
        return centres;
    }

    // Must stay declared before `render`, which is constructed with a reference to it.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(ScatterFamily, SwarmSpacingLeavesOutNaNAndNeedsTwoDistinctValues) {
    using scatterargs::Array;
    scatterargs::DataMap map;
    map["XData"] = Array{1, 5, 2, {3, nan, 1, 3.5, nan}};
    map["YData"] = Array{1, 5, 2, {2, 2, 2, nan, 2}};
    const std::array<double, 3> s = swarmDataSpacing(map);
    // The distinct x values are 1, 3 and 3.5, with gaps 2 and 0.5. The y values hold only 2 and
    // there is no ZData, so both have no gap and report infinity.
    EXPECT_EQ(s[0], 0.5);
    EXPECT_EQ(s[1], inf);
    EXPECT_EQ(s[2], inf);
}

TEST_F(ScatterFamily, SingleEntrySwarmSeriesTakeTheCategorySpacing) {
    // Each of the five series holds a single point and has no gap of its own; the spacing of 2 can
    // only come from the x values taken together.
    const std::vector<ScatterObject*> s = call<ScatterObject>(&swarmchartBody, {row({1, 3, 5, 7, 9}), num(2)});
    ASSERT_EQ(s.size(), 5u);
    for (ScatterObject* o : s) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->jitter[0].spacing, 2);
        EXPECT_EQ(o->getStringProperty("XJitter"), "density");
    }
}

TEST_F(ScatterFamily, LaterSwarmSeriesKeepTheFirstSeriesOffsets) {
    std::vector<double> y;
    // `k / 6` is an integer division, so the three columns of six values lie in 0 to 1, 1 to 2 and
    // 2 to 3. As their data differ, equal offsets must have been carried over from the first
    // series.
    for (int k = 0; k < 18; ++k) y.push_back(std::fmod(k * 0.37, 1.0) + k / 6);
    const std::vector<ScatterObject*> s =
        call<ScatterObject>(&swarmchartBody, {row({1, 1, 1, 1, 1, 2}), columns(y, 6, 3)});
    ASSERT_EQ(s.size(), 3u);
    // Without this, the comparisons below would also pass if no series had any offsets.
    ASSERT_FALSE(s[0]->jitter[0].offsets.empty());
    for (ScatterObject* o : {s[1], s[2]}) {
        EXPECT_EQ(o->jitter[0].offsets, s[0]->jitter[0].offsets);
        EXPECT_EQ(o->positions(0), s[0]->positions(0));
    }
}

TEST_F(ScatterFamily, ScatterHiddenInAnyLetterCaseDrawsNothing) {
    ScatterObject* s = call<ScatterObject>(&scatterBody, {row({1, 2, 3}), row({1, 2, 3})})[0];
    drawScatterOn(render, s);
    // Shows that the object does draw while visible, so the empty recordings below mean something.
    EXPECT_EQ(markerCentres().size(), 3u);
    for (const char* hidden : {"off", "OFF", "Off"}) {
        target.clear();
        s->setProperty("Visible", text(hidden));
        drawScatterOn(render, s);
        EXPECT_TRUE(target.calls().empty()) << hidden;
    }
}

TEST_F(ScatterFamily, ManyMarkersAtOnePixelAreDrawnOnce) {
    std::vector<double> x, y;
    // Points i and i + 2500 coincide, so the 5000 points cover a 50 by 50 grid exactly twice.
    for (int i = 0; i < 5000; ++i) {
        x.push_back(i % 50);
        y.push_back(i / 50 % 50);
    }
    // Beyond the window's right edge: one marker still reaching into it, ten wholly outside.
    x.push_back(203);
    y.push_back(10);
    for (int i = 0; i < 10; ++i) {
        x.push_back(300 + i);
        y.push_back(10);
    }
    render.setSize(200, 200);
    render.setClipPlanes(-1, 400, -1, 100, -10, 10);
    ScatterObject* s = call<ScatterObject>(&scatterBody, {rowValue(x), rowValue(y)})[0];
    drawScatterOn(render, s);
    const std::vector<Point3> centres = markerCentres();
    // 2500 distinct grid positions plus the marker at 203; the ten from 300 on add nothing.
    EXPECT_EQ(centres.size(), 2501u);
    EXPECT_EQ(std::count_if(centres.begin(), centres.end(), [](const Point3& c) { return c.x > 200; }), 1);
}

// Markers of their own size and colour each: every pixel must see the fills and edges of the
// markers covering it in the markers' order, however the passes are grouped into draws. The marker
// is told by its colour (face red, edge green), a pass's pixels by its glyph's bounding box.
TEST_F(ScatterFamily, MarkersOfManySizesKeepTheirOrderAtEveryPixel) {
    constexpr int n = 2000, width = 400, height = 300;
    std::vector<Point3> points;
    std::vector<double> sizes, face(3 * n), edge(3 * n);
    for (int i = 0; i < n; ++i) {
        // Centres stay within 20 to 379 across and 20 to 279 down, and sizes run from 3 to 22, so
        // the 2000 markers overlap heavily and their order matters.
        points.push_back({20.0 + i * 37 % 360, 20.0 + i * 53 % 260, 0});
        sizes.push_back(3 + i * 7 % 20);
        // The marker's index is coded as a colour level in the red column for faces and the green
        // column for edges. Starting at 1 / (n + 1) keeps marker 0 apart from an unused channel,
        // which is zero.
        face[i] = edge[n + i] = (i + 1.0) / (n + 1);
    }
    MarkerDrawStyle style;
    style.marker = "o";
    style.markerSize = rowValue(sizes);
    style.faceColor = columns(face, n, 3);
    style.edgeColor = columns(edge, n, 3);
    style.faceAlpha = num(0.6);
    render.setSize(width, height);
    render.drawMarkers(points, style, false, false);

    // Each pixel's passes folded into one number, in the order drawn and in the markers' order.
    struct Pass {
        int marker, edge;
        // Inclusive pixel bounds: left, right, lowest y, highest y.
        std::array<long, 4> box;
    };
    std::vector<Pass> drawn;
    bool outline = false;  // polygons drawn as outlines belong to the edge pass
    std::array<double, 4> colour{};
    std::size_t draws = 0;
    for (const auto& c : target.calls()) {
        // Outline mode and colour are state that holds until changed, so both are tracked across
        // calls and applied to the draws that follow.
        if (c.op == "polygonOutline") outline = c.args[0] != 0;
        if (c.op == "color") colour = {c.args[0], c.args[1], c.args[2], c.args[3]};
        if (c.op != "polygon" && c.op != "lineLoop" && c.op != "triangles") continue;
        const bool edgePass = outline || c.op == "lineLoop";
        ++draws;
        // A run of triangles holds the fills of many markers, each told by its own colour.
        std::vector<int> pieces = c.counts;
        if (c.op == "triangles" && !c.colours.empty()) {
            pieces.clear();
            std::size_t v = 0;
            for (int count : c.counts)
                for (int k = 0; k < count; k += 3, v += 3) {
                    // A new piece starts where a triangle's colour differs from the one before.
                    // This works because each marker has its own face colour; the empty check
                    // comes first so that `v - 3` is not formed for the first triangle.
                    if (pieces.empty() || c.colours[v] != c.colours[v - 3])
                        pieces.push_back(3);
                    else
                        pieces.back() += 3;
                }
        }
        std::size_t at = 0;
        for (int count : pieces) {
            const std::array<double, 4> rgb = c.colours.empty() ? colour : c.colours[at];
            // Starts inverted so that the first vertex sets every bound. Clamping to the window
            // leaves a glyph wholly outside with an empty range, which paints nothing.
            std::array<long, 4> box{width, -1, height, -1};
            for (int k = 0; k < count; ++k, ++at) {
                box[0] = std::min(box[0], std::max(0L, static_cast<long>(std::floor(c.vertices[at].x))));
                box[1] = std::max(box[1], std::min(width - 1L, static_cast<long>(std::ceil(c.vertices[at].x))));
                box[2] = std::min(box[2], std::max(0L, static_cast<long>(std::floor(c.vertices[at].y))));
                box[3] = std::max(box[3], std::min(height - 1L, static_cast<long>(std::ceil(c.vertices[at].y))));
            }
            const double id = edgePass ? rgb[1] : rgb[0];
            // Undoes the colour coding: marker 0 has level 1 / 2001, which times 2001 rounds to 1,
            // less 1 gives 0.
            drawn.push_back({static_cast<int>(std::lround(id * (n + 1))) - 1, edgePass ? 1 : 0, box});
        }
    }
    // One fill and one edge for each marker, none lost or repeated; the loop below checks that
    // each index appears.
    ASSERT_EQ(drawn.size(), 2u * n);
    // The 4000 passes must share fewer than 500 draw calls, so drawing marker by marker would
    // fail.
    EXPECT_LT(draws, n / 4u);
    std::vector<Pass> ordered(drawn);
    // The reference order: by marker, with each fill before its own edge.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Pass& a, const Pass& b) { return a.marker != b.marker ? a.marker < b.marker : a.edge < b.edge; });
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(ordered[2 * i].marker, i);
        ASSERT_EQ(ordered[2 * i + 1].marker, i);
        ASSERT_EQ(ordered[2 * i + 1].edge, 1);
    }
    auto paint = [&](const std::vector<Pass>& passes) {
        std::vector<std::uint64_t> pixels(width * height, 0);
        for (const Pass& p : passes)
            for (long y = p.box[2]; y <= p.box[3]; ++y)
                for (long x = p.box[0]; x <= p.box[1]; ++x) {
                    std::uint64_t& h = pixels[static_cast<std::size_t>(y * width + x)];
                    // Multiplying before adding makes the result depend on order: passes 1 then 2
                    // give 1000005, while 2 then 1 give 2000007. Passes that share no pixel can be
                    // swapped freely. The + 1 keeps the first pass from leaving a pixel at 0.
                    h = h * 1000003 + static_cast<std::uint64_t>(2 * p.marker + p.edge + 1);
                }
        return pixels;
    };
    EXPECT_TRUE(paint(drawn) == paint(ordered));
}

TEST_F(ScatterFamily, EmptySizeDataComesBackAsTheDefaultArea) {
    ScatterObject* s = call<ScatterObject>(&scatterBody, {row({1, 2, 3}), row({1, 2, 3}), row({10, 20, 30})})[0];
    // The qualified call runs the base class's version even if the scatter class overrides it, so
    // the empty value is stored first and the dispatch below is what has to restore the default.
    s->GraphicsBase::setProperty("SizeData", row({}));
    s->GraphicsBase::setProperty("SizeDataMode", text("auto"));
    dispatchByTypeName({s}, {{"SizeDataMode", text("auto")}});
    EXPECT_EQ(s->getDoubleVectorProperty("SizeData"), (std::vector<double>{36}));
    EXPECT_EQ(s->getStringProperty("SizeDataMode"), "auto");
}

TEST_F(ScatterFamily, PolarScatterFoldsNegativeRadiiOntoTheOppositeRay) {
    Figure& figure = *new Figure(0);
    PolarAxes& axes = *new PolarAxes(figure.handle);
    ScatterObject* s = call<ScatterObject>(&polarscatterBody, {handleOf(axes), row({0, pi / 2}), row({1, -1})})[0];
    // The stored radius keeps its sign; folding shows only in the drawn position.
    EXPECT_EQ(s->getDoubleVectorProperty("RData"), (std::vector<double>{1, -1}));
    axes.setProperty("RLim", row({0, 1}));
    axes.refresh();
    render.cartesian_ = false;
    render.currentPolarAxes_ = &axes;
    drawPolarScatterOn(render, s);
    const std::vector<Point3> centres = markerCentres();
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[0].x, 1, 0.2);
    EXPECT_NEAR(centres[0].y, 0, 0.2);
    // Radius -1 at angle pi / 2 lands on the ray at 3 pi / 2, which is the point (0, -1).
    EXPECT_NEAR(centres[1].x, 0, 0.2);
    EXPECT_NEAR(centres[1].y, -1, 0.2);

    target.clear();
    s->setProperty("Visible", text("Off"));
    drawPolarScatterOn(render, s);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(ScatterFamily, GscatterLinesShowMarkersOnlyUntilGivenALineStyle) {
    Figure& figure = *new Figure(0);
    Axes& axes = *new Axes(figure.handle, "Axes", true);
    axes.setProperty("ZLim", row({-1, 1}));
    LineObject* line = call<LineObject>(&gscatterBody, {handleOf(axes), row({1, 2, 3}), row({4, 5, 6}), row({1, 1, 1}), text("r"), text("o")})[0];
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role, "Gscatter");
    drawGscatterOn(render, line);
    EXPECT_EQ(markerCentres().size(), 3u);
    // The markers alone are drawn at first, with no strip joining the points.
    EXPECT_TRUE(target.callsOf("lineStrip").empty());

    target.clear();
    line->setProperty("LineStyle", text("-"));
    drawGscatterOn(render, line);
    const auto strips = target.callsOf("lineStrip");
    ASSERT_FALSE(strips.empty());
    EXPECT_EQ(strips[0].vertices.size(), 3u);

    target.clear();
    line->setProperty("Visible", text("OFF"));
    drawGscatterOn(render, line);
    EXPECT_TRUE(target.calls().empty());
}

// The grouping against a plain sort-and-split over the same labels.
TEST_F(ScatterFamily, GscatterGroupsMatchASortAndSplit) {
    const int n = 3000, groups = 37;
    std::vector<double> x(n), y(n), g(n);
    for (int i = 0; i < n; ++i) {
        x[i] = i;
        y[i] = -i;
        // Labels run from -5 to 31, so negative group values are covered, and every 101st point
        // has a NaN label.
        g[i] = (i * 7919) % groups - 5 + (i % 101 == 0 ? nan : 0);
    }
    const std::vector<LineObject*> lines =
        call<LineObject>(&gscatterBody, {columns(x, 1, n), columns(y, 1, n), columns(g, n, 1)});
    // The map yields labels in ascending order and each vector keeps the points' original order,
    // so both orders are required of the builtin. NaN labels are kept out because they belong to
    // no group and would break the map's key ordering.
    std::map<double, std::vector<double>> expected;
    for (int i = 0; i < n; ++i)
        if (!std::isnan(g[i])) expected[g[i]].push_back(x[i]);
    ASSERT_EQ(lines.size(), expected.size());
    std::size_t k = 0;
    for (const auto& [value, xs] : expected) {
        char label[32];
        std::snprintf(label, sizeof label, "%g", value);
        EXPECT_EQ(lines[k]->getStringProperty("DisplayName"), label);
        EXPECT_EQ(lines[k]->getDoubleVectorProperty("XData"), xs);
        ++k;
    }
}

}  // namespace
