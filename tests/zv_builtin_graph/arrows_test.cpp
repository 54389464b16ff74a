/*
 * Checks the five points of a feather arrow and how they reach the screen. The point test calls
 * arrowPoints directly and compares with worked coordinates. The drawing test stores points on a
 * line object, draws it through a renderer, and reads back the strips that a recording draw target
 * collected. Its fixture starts from cleared objects and a fresh figure, then clears them again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/arrows.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

TEST(ArrowPoints, ShaftAndOpenHeadOfEveryDirection) {
    // The head reaches back a seventh of the shaft, here 1 of 7, and a barb sits tan 30° = 0.577
    // of that to the side.
    const double w = 1 / std::sqrt(3.0);  // barb offset of an arrow 7 long
    const double d = 0.5773502691896257;  // its components at 45 degrees
    struct Case {
        double x0, y0, x1, y1;
        std::vector<double> x, y;
    };
    // Points run tail, tip, barb, tip, barb. In the diagonal case the head's base is (6, 6) and
    // the barbs lie at right angles to the shaft. The last row has zero length: all five points
    // must collapse onto (2, 3) rather than become NaN.
    const std::vector<Case> cases{
        {1, 0, 1, 7, {1, 1, 1 - w, 1, 1 + w}, {0, 7, 6, 7, 6}},
        {0, 0, 7, 0, {0, 7, 6, 7, 6}, {0, 0, -w, 0, w}},
        {0, 0, 7, 7, {0, 7, 6 + d, 7, 6 - d}, {0, 7, 6 - d, 7, 6 + d}},
        {0, 0, 7, -7, {0, 7, 6 - d, 7, 6 + d}, {0, -7, -6 - d, -7, -6 + d}},
        {2, 3, 2, 3, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        std::vector<double> x(5), y(5);
        arrowPoints(c.x0, c.y0, c.x1, c.y1, x.data(), y.data());
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(x[k], c.x[k], 1e-12) << "x" << k << " of tip (" << c.x1 << ", " << c.y1 << ")";
            EXPECT_NEAR(y[k], c.y[k], 1e-12) << "y" << k << " of tip (" << c.x1 << ", " << c.y1 << ")";
        }
    }
}

class FeatherDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -1, 1);
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
    }
    void TearDown() override { graph_test::clearObjects(); }

    std::vector<std::vector<std::pair<double, double>>> strips() const {
        std::vector<std::vector<std::pair<double, double>>> out;
        for (const auto& c : target.callsOf("lineStrip")) {
            out.emplace_back();
            for (const Point3& p : c.vertices) out.back().emplace_back(p.x, p.y);
        }
        return out;
    }

    // Must stay declared before render, which is initialised from it.
    RecordingDrawTarget target;
    OpenglRender render{target};
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(FeatherDrawing, ShaftAndHeadAreSeparatePolylines) {
    auto* arrow = new LineObject(axes->handle, "Line", "Feather");
    arrow->setProperty("XData", row({1, 1, 0.5, 1, 1.5}));
    arrow->setProperty("YData", row({0, 7, 6, 7, 6}));
    drawFeatherOn(render, arrow);
    using S = std::vector<std::pair<double, double>>;
    // The first two points make the shaft and the other three make the head, so no line joins
    // them.
    const std::vector<S> expected{S{{1, 0}, {1, 7}}, S{{0.5, 6}, {1, 7}, {1.5, 6}}};
    EXPECT_EQ(strips(), expected);

    // A shorter YData ends the points; hidden draws nothing.
    target.clear();
    // The qualified call bypasses LineObject's own setter. With five x but four y values the fifth
    // point drops out, leaving a one-sided head.
    arrow->GraphicsBase::setProperty("YData", row({0, 7, 6, 7}));
    drawFeatherOn(render, arrow);
    EXPECT_EQ(strips(), (std::vector<S>{S{{1, 0}, {1, 7}}, S{{0.5, 6}, {1, 7}}}));
    target.clear();
    arrow->setProperty("Visible", text("off"));
    drawFeatherOn(render, arrow);
    EXPECT_TRUE(strips().empty());
}

}  // namespace
