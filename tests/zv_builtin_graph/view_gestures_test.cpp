/*
 * Checks zoom, rotation, box zoom and pan at two levels: first the gesture functions, which work
 * on plain numbers, then the Axes methods, which take window points and change the limits or the
 * view. The fixture supplies axes with known limits, and its window points are computed from data
 * points through the axes' own transform, so the expected numbers do not depend on where the plot
 * box lies. The home view kept by the axes bounds zoomAt and is what restoreHomeView writes back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/value_text.hpp"
#include "objects/view_gestures.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
namespace g = zelv::graph::gesture;
using graph_test::row;

TEST(ZoomSettling, TableOfCases) {
    // The limits a zoom asks for, those in force, and the home limits if there are any. A factor
    // below 1 zooms out.
    struct Case {
        const char* what;
        g::Pair proposed, current;
        std::optional<g::Pair> home;
        bool log;
        double factor;
        g::Pair expected;
    };
    const double inf = INFINITY, nan = NAN;
    // Clipping works per side: {-2, 8} against home {0, 10} gives {0, 8}. For {12, 20} it would
    // leave the empty range {12, 10}, so the whole home range is taken. On a log axis the span
    // counts in decades: 100 to 110 is about 0.041 and passes, 100 to 100.001 is about 0.000004
    // and does not.
    const Case cases[] = {
        {"plain zoom in", {2.5, 7.5}, {0, 10}, g::Pair{0, 10}, false, 2, {2.5, 7.5}},
        {"zoom out stays in the home view", {-10, 20}, {0, 10}, g::Pair{0, 10}, false, 0.5, {0, 10}},
        {"zoom out clips one side", {-2, 8}, {2, 6}, g::Pair{0, 10}, false, 0.5, {0, 8}},
        {"zoom out beyond the home view gives it", {12, 20}, {11, 12}, g::Pair{0, 10}, false, 0.5, {0, 10}},
        {"zoom out without home limits", {-10, 20}, {0, 10}, std::nullopt, false, 0.5, {-10, 20}},
        {"infinite bound takes the home bound", {inf, 5}, {1, 9}, g::Pair{0, 10}, false, 2, {0, 5}},
        {"NaN bound without home keeps the limits", {nan, 5}, {1, 9}, std::nullopt, false, 2, {1, 9}},
        {"span below 1e-4 keeps the limits", {3, 3.00005}, {2, 4}, g::Pair{0, 10}, false, 2, {2, 4}},
        {"log span below 1e-4 decades keeps them", {100, 100.001}, {10, 1000}, g::Pair{1, 1e4}, true, 2, {10, 1000}},
        {"log span above 1e-4 decades zooms", {100, 110}, {10, 1000}, g::Pair{1, 1e4}, true, 2, {100, 110}},
        {"reversed bounds swap", {7, 3}, {0, 10}, g::Pair{0, 10}, false, 2, {3, 7}},
    };
    for (const Case& c : cases) {
        const g::Pair r = g::settleZoom(c.proposed, c.current, c.home, c.log, c.factor);
        EXPECT_DOUBLE_EQ(r[0], c.expected[0]) << c.what;
        EXPECT_DOUBLE_EQ(r[1], c.expected[1]) << c.what;
    }
}

TEST(ZoomAboutCentre, HalvesAndDoubles) {
    // The centre 5 stays and the half width 5 is divided by the factor: 2.5 for a factor of 2, 10
    // for 0.5.
    EXPECT_EQ(g::zoomedAboutCentre({0, 10}, 2), (g::Pair{2.5, 7.5}));
    EXPECT_EQ(g::zoomedAboutCentre({0, 10}, 0.5), (g::Pair{-5, 15}));
    // The distances to the fixed point 2 shrink by the factor: 2 - 2 / 1.12 = 0.2143 and 2 + 8 /
    // 1.12 = 9.1429.
    const g::Pair w = g::scaledAbout({0, 10}, 2, 1.12);
    EXPECT_NEAR(w[0], 0.2143, 5e-5);
    EXPECT_NEAR(w[1], 9.1429, 5e-5);
}

TEST(Rotation, ClampsWrapsAndSnaps) {
    struct Case {
        const char* what;
        std::array<double, 2> view;
        double dx, dy;
        std::array<double, 2> expected;
    };
    // Plot box 400 x 300: 200 pixels turn the azimuth by 90 degrees.
    const Case cases[] = {
        {"half a width to the right", {-37.5, 30}, 200, 0, {-127.5, 30}},
        {"dragging down raises the elevation", {-37.5, 30}, 0, 50, {-37.5, 60}},
        {"the elevation stops at 90", {-37.5, 80}, 0, 100, {-37.5, 90}},
        {"the elevation stops at -90", {-37.5, -80}, 0, -100, {-37.5, -90}},
        {"an azimuth reaching 180.5 becomes -180", {179.5, 30}, -400.0 / 180, 0, {-180, 30}},
        {"above 180 loses 360", {170, 30}, -40, 0, {-172, 30}},
        {"near 0 snaps", {0.5, 45}, 0.5, 0, {0, 45}},
        {"elevation near 0 snaps", {20, 0.6}, 0, 0.5, {20, 0}},
    };
    for (const Case& c : cases) {
        const auto r = g::rotatedView(c.view, 100, 100, 100 + c.dx, 100 + c.dy, 400, 300);
        EXPECT_NEAR(r[0], c.expected[0], 1e-9) << c.what;
        EXPECT_NEAR(r[1], c.expected[1], 1e-9) << c.what;
    }
}

TEST(ZoomBox, ChoosesTheRectangleByTheDragExtents) {
    // The box holds its smallest x and y, then its largest x and y, in window pixels.
    const std::array<double, 4> box{100, 50, 500, 350};
    EXPECT_FALSE(g::zoomBoxCorners(200, 200, 208, 208, box, true)) << "an 8-pixel drag is a click";
    EXPECT_FALSE(g::zoomBoxCorners(200, 200, 300, 300, box, false)) << "a drag outside the 2-D view";
    // 50 pixels wide but only 3 high: the x range comes from the drag and the y range is the full
    // box height, 50 to 350. The next case is the same with the axes exchanged.
    EXPECT_EQ(*g::zoomBoxCorners(200, 200, 250, 203, box, true), (std::array<double, 4>{200, 50, 250, 350}));
    EXPECT_EQ(*g::zoomBoxCorners(200, 200, 203, 250, box, true), (std::array<double, 4>{100, 200, 500, 250}));
    EXPECT_EQ(*g::zoomBoxCorners(200, 200, 260, 250, box, true), (std::array<double, 4>{200, 200, 260, 250}));
}

TEST(PanAxis, NearTheRulerLine) {
    // The point comes first, then the two ends of the ruler. A distance of exactly 5 pixels still
    // counts, 6 does not.
    EXPECT_TRUE(g::nearRuler(150, 305, 100, 300, 500, 300));
    EXPECT_FALSE(g::nearRuler(150, 306, 100, 300, 500, 300));
    // The infinite line counts, beyond its ends too.
    EXPECT_TRUE(g::nearRuler(600, 298, 100, 300, 500, 300));
    // Upright: within its y range and 5 pixels of its x.
    EXPECT_TRUE(g::nearRuler(104, 200, 100, 300, 100, 50));
    EXPECT_FALSE(g::nearRuler(106, 200, 100, 300, 100, 50));
    // This point lies on the ruler's x but 20 pixels past its end at y = 300, so unlike a level
    // ruler an upright one stops at its ends.
    EXPECT_FALSE(g::nearRuler(100, 320, 100, 300, 100, 50));
}

// TearDown clears the objects as well, so axes made by a test do not outlive it even when an
// ASSERT ends the test early.
class AxesGestures : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // 2-D axes with limits [0 10] x [0 10] on an 800 x 600 surface.
    Axes& axes(bool twoD = true) {
        Figure& f = *new Figure(0);
        auto& a = *new Axes(f.handle, "Axes", twoD);
        a.setViewportSize(800, 600);
        a.setProperty("XLim", row({0, 10}));
        a.setProperty("YLim", row({0, 10}));
        a.setProperty("ZLim", row({0, 10}));
        // Comes after the size and the limits, since the window points taken from these axes rest
        // on both.
        a.refresh();
        return a;
    }
    static Point3 windowPoint(const Axes& a, double x, double y, double z = 0) {
        // Rewrites the local copies of x, y and z in place, so the next line sees scaled
        // coordinates, which matters on a log axis.
        dataToScaled(x, y, z, &a);
        return a.scaledToScreen({x, y, z});
    }
    static std::vector<double> get(const Axes& a, const char* name) { return a.getDoubleVectorProperty(name); }
};

TEST_F(AxesGestures, AWheelNotchZoomsAboutTheDataPoint) {
    Axes& a = axes();
    const Point3 w = windowPoint(a, 2, 3);
    // Zooms about (2, 3): y becomes 3 - 3 / 1.12 = 0.3214 to 3 + 7 / 1.12 = 9.25. The tolerance is
    // wider than for scaledAbout because the point goes to the window and back.
    a.zoomAt(w.x, w.y, 1.12);
    const auto x = get(a, "XLim"), y = get(a, "YLim");
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[0], 0.2143, 5e-4);
    EXPECT_NEAR(x[1], 9.1429, 5e-4);
    EXPECT_NEAR(y[0], 0.3214, 5e-4);
    EXPECT_NEAR(y[1], 9.25, 5e-4);
    // The z axis, seen end on, keeps its limits.
    EXPECT_EQ(get(a, "ZLim"), (std::vector<double>{0, 10}));
    EXPECT_EQ(a.getStringProperty("XLimMode"), "manual");
}

TEST_F(AxesGestures, ZoomingOutNeverPassesTheHomeView) {
    Axes& a = axes();
    const Point3 w = windowPoint(a, 8, 8);
    // Unclipped, this would give 8 - 16 = -8 to 8 + 4 = 12; the home limits cut it back to 0 to
    // 10.
    a.zoomAt(w.x, w.y, 0.5);
    EXPECT_EQ(get(a, "XLim"), (std::vector<double>{0, 10}));
    a.zoomAt(w.x, w.y, 2);
    const Point3 v = windowPoint(a, 8, 8);
    // The zoom in left about 4 to 9. Doubling the distances to 8 gives 0 and 10, right at the home
    // limits, so rounding may end just inside them and only the bounds are checked.
    a.zoomAt(v.x, v.y, 0.5);
    const auto x = get(a, "XLim");
    EXPECT_GE(x[0], 0);
    EXPECT_LE(x[1], 10);
}

TEST_F(AxesGestures, ALogAxisDoesNotZoomBelowTheSmallestSpan) {
    Axes& a = axes();
    a.setProperty("XScale", graph_test::text("log"));
    // This span is about 0.000009 decades, already under the 1e-4 minimum, so any zoom in has to
    // be refused.
    a.setProperty("XLim", row({100, 100.002}));
    a.refresh();
    const Point3 w = windowPoint(a, 100.001, 5);
    a.zoomAt(w.x, w.y, 2);
    EXPECT_EQ(get(a, "XLim"), (std::vector<double>{100, 100.002}));
}

TEST_F(AxesGestures, ZoomLimitsAboutTheCentre) {
    Axes& a = axes();
    a.zoomLimits(2);
    EXPECT_EQ(get(a, "XLim"), (std::vector<double>{2.5, 7.5}));
    // Without this reset the second zoom would start from 2.5 to 7.5 and give 0 to 10, which would
    // not show whether the home limits are applied.
    a.setProperty("XLim", row({0, 10}));
    a.zoomLimits(0.5);
    // zoomLimits goes past the home limits, unlike zoomAt.
    EXPECT_EQ(get(a, "XLim"), (std::vector<double>{-5, 15}));
}

TEST_F(AxesGestures, TheHomeViewComesBack) {
    Axes& a = axes(false);
    const std::vector<double> view = get(a, "View");
    // Called before the first change: the limits and View in force here are the ones
    // restoreHomeView has to bring back.
    a.clearHomeViewPending();
    a.zoomLimits(2);
    a.setProperty("View", row({10, 20}));
    a.refresh();
    a.restoreHomeView();
    EXPECT_EQ(get(a, "XLim"), (std::vector<double>{0, 10}));
    EXPECT_EQ(get(a, "YLim"), (std::vector<double>{0, 10}));
    EXPECT_EQ(get(a, "ZLim"), (std::vector<double>{0, 10}));
    EXPECT_EQ(get(a, "View"), view);
    EXPECT_EQ(a.getStringProperty("XLimMode"), "manual");
    // The modes come back from their own entries.
    a.homeView["XLimMode"] = textValue("auto");
    // homeView maps property names to values, so replacing one entry changes what the next restore
    // writes for that property.
    a.restoreHomeView();
    EXPECT_EQ(a.getStringProperty("XLimMode"), "auto");
}

TEST_F(AxesGestures, RestoredLimitsOnALogAxisAndBadEntries) {
    Axes& a = axes();
    a.clearHomeViewPending();
    a.setProperty("XScale", graph_test::text("log"));
    a.setProperty("XLim", row({2, 20}));
    a.homeView["XLim"] = row({0, 10});
    a.restoreHomeView();
    // A log axis cannot start at 0, so the lower home bound is replaced, here by 1, while the
    // upper one is kept.
    EXPECT_EQ(get(a, "XLim"), (std::vector<double>{1, 10}));
    // Moves the limits away from the 1 to 10 just restored, so that the check below can tell a
    // skipped entry from a repeated restore.
    a.setProperty("XLim", row({2, 20}));
    // One number is no pair of limits; the entry is passed over and the current limits stay.
    a.homeView["XLim"] = row({5});
    a.restoreHomeView();
    EXPECT_EQ(get(a, "XLim"), (std::vector<double>{2, 20}));
}

TEST_F(AxesGestures, RotationDragFromTheDefault3DView) {
    Axes& a = axes(false);
    ASSERT_EQ(get(a, "View"), (std::vector<double>{-37.5, 30}));
    // Gives the camera an up vector other than the default, so that the reset has something to
    // undo.
    a.setProperty("CameraUpVector", row({0, 1, 0}));
    a.resetCameraModes();
    EXPECT_EQ(get(a, "CameraUpVector"), (std::vector<double>{0, 0, 1}));
    // Half the box width is a 90 degree turn whatever the layout: -37.5 - 90 = -127.5.
    const double half = a.plotBoxRect[2] / 2.0;
    a.rotateDrag(300, 300, 300 + half, 300);
    const auto v = get(a, "View");
    EXPECT_NEAR(v[0], -127.5, 1e-9);
    EXPECT_NEAR(v[1], 30, 1e-9);
}

TEST_F(AxesGestures, APanNearTheXRulerMovesOnlyXLim) {
    Axes& a = axes();
    const std::vector<Point3> ruler = a.axisScreenSegment("x");
    ASSERT_EQ(ruler.size(), 2u);
    // The x ruler of the 2-D view runs along the bottom of the plot box.
    EXPECT_NEAR(ruler[0].y, 600 - a.plotBoxRect[1], 1.0);
    EXPECT_NEAR(std::abs(ruler[0].x - ruler[1].x), a.plotBoxRect[2], 1.0);
    EXPECT_TRUE(a.axisScreenSegment("w").empty());
    // Three pixels above the middle of the ruler, inside the 5-pixel reach of nearRuler.
    const double y = ruler[0].y - 3, x = (ruler[0].x + ruler[1].x) / 2;
    EXPECT_TRUE(g::nearRuler(x, y, ruler[0].x, ruler[0].y, ruler[1].x, ruler[1].y));
    // A tenth of the box width, which is one data unit. Dragging right by it lowers both x limits
    // by 1, so the data follows the pointer; the y part of the drag is ignored for "x".
    const double step = a.plotBoxRect[2] / 10.0;
    a.panDrag("x", x, y, x + step, y + step);
    const auto xl = get(a, "XLim");
    EXPECT_NEAR(xl[0], -1, 1e-6);
    EXPECT_NEAR(xl[1], 9, 1e-6);
    EXPECT_EQ(get(a, "YLim"), (std::vector<double>{0, 10}));
    // Takes the x limits back to 0 to 10. Moving up the window by a tenth of the height lowers the
    // y limits by 1.
    a.panDrag("all", x, y, x - step, y - a.plotBoxRect[3] / 10.0);
    EXPECT_NEAR(get(a, "XLim")[0], 0, 1e-6);
    EXPECT_NEAR(get(a, "YLim")[0], -1, 1e-6);
    // Another name changes nothing.
    a.panDrag("q", x, y, x + step, y);
    EXPECT_NEAR(get(a, "XLim")[0], 0, 1e-6);
}

TEST_F(AxesGestures, ABoxZoomTakesTheDataRectangle) {
    Axes& a = axes();
    const Point3 p = windowPoint(a, 2, 8), q = windowPoint(a, 6, 4);
    // The corners are the upper left and lower right of the rectangle. Data y falls from 8 to 4
    // between them, yet YLim must come out ascending.
    a.zoomToRect(p.x, p.y, q.x, q.y);
    const auto x = get(a, "XLim"), y = get(a, "YLim");
    EXPECT_NEAR(x[0], 2, 1e-9);
    EXPECT_NEAR(x[1], 6, 1e-9);
    EXPECT_NEAR(y[0], 4, 1e-9);
    EXPECT_NEAR(y[1], 8, 1e-9);
    EXPECT_EQ(get(a, "ZLim"), (std::vector<double>{0, 10}));
}

}  // namespace
