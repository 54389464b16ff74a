/*
 * Exercises the drawing of polar axes against a target that records its calls, so the results can
 * be inspected as operations and vertices. Child objects and texts go through a probe handler that
 * notes the handle and how many target calls came before it, which lets the tests compare the
 * order of handler-drawn objects and the axes' own lines. A typical test builds an axes, changes
 * properties, refreshes it when limits or ticks changed, renders, and then searches the recorded
 * calls. Arc sampling and marker preparation are also called directly, without a render.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/polar_axes.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;
constexpr double pi = 3.141592653589793;

struct Drawn {
    std::int32_t handle;
    // Number of target calls already recorded when the handler ran. A call whose firstCall index
    // is below this number was made before the object was drawn.
    std::size_t callsBefore;
};
std::vector<Drawn> drawn;
// Set to the fixture's target from SetUp to TearDown. While it is null, probe records 0 calls.
RecordingDrawTarget* probeTarget = nullptr;
void probe(GraphicsBase* object) { drawn.push_back({object->handle, probeTarget ? probeTarget->calls().size() : 0}); }

class PolarRender : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        TypeHandlerMap::instance().insert("PolarProbe", probe, nullptr);
        // With the probe in place of a Text handler, drawing the title and subtitle adds entries
        // to drawn, after which they can be matched by handle.
        TypeHandlerMap::instance().insert("Text", probe, nullptr);
        drawn.clear();
        probeTarget = &target;
        render.setSize(800, 690);
    }
    void TearDown() override {
        // The handler map is shared beyond this fixture, so the probe has to be taken off Text
        // again.
        TypeHandlerMap::instance().insert("Text", nullptr, nullptr);
        // The target is a member and dies with the fixture; a pointer kept past this point would
        // dangle.
        probeTarget = nullptr;
        graph_test::clearObjects();
    }
    // Makes a figure and a polar axes inside it, linked by handle, and refreshes the axes once so
    // a test can render at once. Later changes to limits or ticks need another refresh by the
    // test.
    PolarAxes& axes() {
        auto& a = *new PolarAxes((new Figure(0))->handle);
        a.refresh();
        return a;
    }
    // Index of the first call of the operation, or the number of calls.
    std::size_t firstCall(const std::string& op) const {
        // A missing operation yields the total count, which is never below a recorded callsBefore,
        // so a less-than comparison fails for it.
        const auto& calls = target.calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == op) return i;
        return calls.size();
    }
    // Line strips drawn (the outer arc and the r circles).
    std::size_t strips() const { return target.callsOf("lineStrip").size(); }
    // Must stay declared before render, which is constructed from it: members are initialised in
    // order of declaration.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST(PolarArc, SamplesEndExactlyOnTheLimit) {
    const std::vector<Point3> full = polarArc(0, 0, 1, 0, 2 * pi);
    // A full turn sampled once per degree has 361 points with both ends counted; 362 leaves room
    // for one more point caused by rounding.
    EXPECT_GE(full.size(), 361u);
    EXPECT_LE(full.size(), 362u);
    // The expected values are computed from the same rounded angle, because sin(2 * pi) in doubles
    // is about -2.4e-16 and would not compare equal to 0.
    EXPECT_DOUBLE_EQ(full.back().x, std::cos(2 * pi));
    EXPECT_DOUBLE_EQ(full.back().y, std::sin(2 * pi));
    // A sweep too narrow to advance in doubles still ends.
    const double far = 1e300;
    // Near 1e300 neighbouring doubles lie about 1.5e284 apart, so adding a small angle step
    // changes nothing, and a loop waiting to pass the limit would run forever.
    EXPECT_LE(polarArc(0, 0, 1, far, std::nextafter(far, 2 * far)).size(), 362u);
}

TEST_F(PolarRender, HiddenAxesDrawOnlyChildrenAndTexts) {
    PolarAxes& a = axes();
    auto* child = new DrawObject(a.handle, "PolarProbe", "PolarProbe");
    a.setProperty("Visible", text("off"));
    render.drawObject(a.handle);
    EXPECT_TRUE(target.callsOf("polygon").empty());
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
    EXPECT_TRUE(target.callsOf("lines").empty());
    // Three handler calls in a fixed order: the child, then the title, then the subtitle.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].handle, child->handle);
    EXPECT_EQ(drawn[1].handle, a.findLabel("title")->handle);
    EXPECT_EQ(drawn[2].handle, a.findLabel("subtitle")->handle);
    // Even a hidden axes becomes the renderer's current one, which drawPolarMarkers depends on.
    EXPECT_EQ(render.currentPolarAxes_, &a);
}

TEST_F(PolarRender, LayerDecidesWhetherTheGridIsUnderOrOverTheChildren) {
    PolarAxes& a = axes();
    new DrawObject(a.handle, "PolarProbe", "PolarProbe");
    render.drawObject(a.handle);
    ASSERT_EQ(drawn.size(), 3u);
    // An index below the count means that the first strip was already recorded when the child's
    // handler ran.
    EXPECT_LT(firstCall("lineStrip"), drawn[0].callsBefore);

    // Both records are emptied so that indexes and counts of the second render start from zero
    // again.
    target.clear();
    drawn.clear();
    a.setProperty("Layer", text("top"));
    render.drawObject(a.handle);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_GE(firstCall("lineStrip"), drawn[0].callsBefore);
}

TEST_F(PolarRender, FullCircleAndSector) {
    PolarAxes& a = axes();
    render.drawObject(a.handle);
    const auto isCentre = [](const Point3& p) { return std::abs(p.x) < 1e-12 && std::abs(p.y) < 1e-12; };
    // Counts the pairs of straight sides of a sector: four vertices are two segments, the first
    // leaving the centre and the second returning to it.
    const auto radialEdges = [&] {
        int n = 0;
        for (const auto& c : target.callsOf("lines"))
            if (c.vertices.size() == 4 && isCentre(c.vertices[0]) && isCentre(c.vertices[3])) ++n;
        return n;
    };
    ASSERT_EQ(target.callsOf("polygon").size(), 1u);
    EXPECT_FALSE(isCentre(target.callsOf("polygon")[0].vertices[0]));
    EXPECT_EQ(radialEdges(), 0);
    // Outer arc plus the circles of RTick 0.2 ... 1 (none at rmin).
    EXPECT_EQ(strips(), 6u);

    target.clear();
    a.setProperty("ThetaLim", row({0, 90}));
    a.refresh();
    render.drawObject(a.handle);
    ASSERT_EQ(target.callsOf("polygon").size(), 1u);
    // A sector is filled as a wedge whose outline starts at the centre, whereas the full disc
    // above starts on its rim.
    EXPECT_TRUE(isCentre(target.callsOf("polygon")[0].vertices[0]));
    EXPECT_EQ(radialEdges(), 1);
}

TEST_F(PolarRender, GridColourNoneHidesTheCircles) {
    PolarAxes& a = axes();
    a.setProperty("GridColor", text("none"));
    render.drawObject(a.handle);
    EXPECT_EQ(strips(), 1u);  // the outer arc alone
    // Spokes follow a manual theta colour while the grid colour mode is automatic.
    const std::size_t spokesBefore = target.callsOf("lines").size();
    target.clear();
    a.setProperty("ThetaColor", row({1, 0, 0}));
    a.setProperty("GridColorMode", text("auto"));
    render.drawObject(a.handle);
    // Only the spokes come back: the strip count stays at 1 while there are more lines calls than
    // before.
    EXPECT_EQ(strips(), 1u);
    EXPECT_GT(target.callsOf("lines").size(), spokesBefore);
}

TEST_F(PolarRender, TickMarksFollowTickDir) {
    PolarAxes& a = axes();
    // Collects the distance from the centre to the first vertex of each matching call. Spokes can
    // have 26 vertices (13 segments) too, but they start at the centre and are left out by the
    // radius test.
    const auto markLengths = [&] {
        std::vector<double> inner;
        for (const auto& c : target.callsOf("lines"))
            if (c.vertices.size() == 26 && std::hypot(c.vertices[0].x, c.vertices[0].y) > 1e-9)  // not the spokes
                inner.push_back(std::hypot(c.vertices[0].x, c.vertices[0].y));
        return inner;
    };
    render.drawObject(a.handle);
    EXPECT_TRUE(markLengths().empty());  // TickLength 0: no marks
    struct Case {
        const char* dir;
        double inner;
    };
    // The rim has radius 1, so a length of 0.1 starts the mark at 1 - 0.1 = 0.9 for "in" and
    // "both", and ends up at 1 + 0.1 = 1.1 for "out".
    for (const Case c : {Case{"in", 0.9}, Case{"out", 1.1}, Case{"both", 0.9}}) {
        a.setProperty("TickDir", text(c.dir));
        a.setProperty("TickLength", row({0.1, 0.1}));
        a.refresh();
        target.clear();
        render.drawObject(a.handle);
        const std::vector<double> inner = markLengths();
        ASSERT_EQ(inner.size(), 1u) << c.dir;
        EXPECT_NEAR(inner[0], c.inner, 1e-12) << c.dir;
    }
}

// Lets a test write the numbers row by row whatever the matrix's own storage order: with 3
// columns, element (1, 2) is taken from index 1 * 3 + 2 = 5. The list must hold at least rows *
// cols numbers.
value_ptr matrixValue(long rows, long cols, const std::vector<double>& rowMajor) {
    auto* m = new zelv::matrix<double>(rows, cols);
    for (long i = 0; i < rows; ++i)
        for (long j = 0; j < cols; ++j) (*m)(i, j) = rowMajor[static_cast<std::size_t>(i * cols + j)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

TEST_F(PolarRender, ClippedMarkersKeepTheirOwnSizesAndColours) {
    PolarAxes& a = axes();
    MarkerDrawStyle style;
    style.markerSize = row({1, 2, 3});
    style.faceColor = matrixValue(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    style.edgeColor = row({0, 0, 0});
    // Points are given as angle in radians and radius. With the radius limit at 1, the first lies
    // outside, the second on the rim, and the third at (0, 0.5).
    const std::vector<Point3> points = {{0, 1.2, 0}, {0, 1, 0}, {pi / 2, 0.5, 0}};
    std::vector<Point3> placed;
    MarkerDrawStyle kept;
    preparePolarMarkers(a, points, style, true, placed, kept);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[0].x, 1, 1e-12);
    EXPECT_NEAR(placed[1].y, 0.5, 1e-12);
    EXPECT_EQ(numbersOf(*kept.markerSize), (std::vector<double>{2, 3}));
    const auto& faces = kept.faceColor->payload<zelv::matrix<double>>();
    // Dropping point 0 drops its row too, so the old rows 1 and 2 move up to 0 and 1 and their
    // ones are found in columns 1 and 2.
    ASSERT_EQ(faces.rows(), 2);
    EXPECT_EQ(faces(0, 1), 1);
    EXPECT_EQ(faces(1, 2), 1);
    // One colour for all points needs no filtering, so the same handle is passed on.
    EXPECT_EQ(kept.edgeColor, style.edgeColor);

    style.markerSize = row({6});
    preparePolarMarkers(a, points, style, true, placed, kept);
    EXPECT_EQ(numbersOf(*kept.markerSize), std::vector<double>{6});
    // Without clipping all three points stay, and the first keeps its place beyond the rim at 1.2.
    preparePolarMarkers(a, points, style, false, placed, kept);
    EXPECT_EQ(placed.size(), 3u);
    EXPECT_NEAR(placed[0].x, 1.2, 1e-12);

    // RLim [1 3]: r 0 sits at distance 1 opposite, 3.5 is dropped.
    a.setProperty("RLim", row({1, 3}));
    a.setProperty("ThetaLim", row({-90, 90}));
    a.refresh();
    preparePolarMarkers(a, {{0, 0, 0}, {0, 3.5, 0}, {3 * pi / 2, 2, 0}, {pi, 2, 0}}, style, true, placed, kept);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[0].x, 0, 1e-12);
    EXPECT_NEAR(placed[0].y, 1, 1e-12);
    EXPECT_NEAR(placed[1].y, 0, 1e-12);
}

TEST_F(PolarRender, MarkersNeedAPolarAxesDrawnFirst) {
    PolarAxes& a = axes();
    MarkerDrawStyle style;
    style.markerSize = row({6});
    style.faceColor = row({1, 0, 0});
    // The axes exists but has not been rendered, so the renderer has no current polar axes and
    // draws nothing.
    render.drawPolarMarkers({{0, 0.5, 0}}, style, true, true);
    EXPECT_TRUE(target.calls().empty());
    render.drawObject(a.handle);
    // Removes the calls made for the axes itself, so whatever is recorded next comes from the
    // markers.
    target.clear();
    render.drawPolarMarkers({{0, 0.5, 0}, {0, 2, 0}}, style, true, true);
    EXPECT_FALSE(target.calls().empty());
}

}  // namespace
