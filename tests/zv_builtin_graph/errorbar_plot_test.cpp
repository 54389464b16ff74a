/*
 * Measures which ranges error bars claim on the axes and which line strips they draw. The fixture
 * builds a figure, an axes and a render that writes to a recording target, and make adds an error
 * bar with its data. A test then sets the length properties and calls either
 * computeErrorbarLimits, to read the object's ranges, or drawErrorbarOn, to read the strips back.
 * Recorded calls pile up in the target, so a test that draws more than once clears it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/errorbar_plot.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

class ErrorbarPlots : public ::testing::Test {
public:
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

    // Stores x and y as given without comparing their sizes, which lets a test pass vectors of
    // different lengths. The object is not deleted here; clearObjects in TearDown is the only
    // cleanup.
    ErrorBarObject* make(std::vector<double> x, std::vector<double> y) {
        // Objects of one test stay side by side.
        axes->nextPlotPending = false;
        auto* e = new ErrorBarObject(axes->handle, "ErrorBar", "Errorbar");
        e->setProperty("XData", rowValue(x));
        e->setProperty("YData", rowValue(y));
        return e;
    }
    // The two-point pieces of the recorded line strips, in drawing order.
    std::vector<std::vector<Point3>> strips() {
        std::vector<std::vector<Point3>> out;
        for (const auto& c : target.callsOf("lineStrip")) out.push_back(c.vertices);
        return out;
    }

    // Must stay declared before render, which is constructed with a reference to it; members are
    // built in declaration order.
    RecordingDrawTarget target;
    OpenglRender render{target};
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(ErrorbarPlots, LimitsCoverTheBarEnds) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    using Pair = std::pair<double, double>;
    // xr and yr are the lowest and highest bar ends. xsigned and ysigned hold the smallest end
    // above zero and the largest end at or below it. In the first case the y ends are -1.5, 0, 2.5
    // and 4, so yr is {-1.5, 4} and ysigned is {2.5, 0}. A side that no end falls on keeps its
    // starting value, 1e15 or -1e15.
    struct Case {
        const char* name;
        std::vector<double> x, y, yneg, ypos, xneg, xpos;
        Pair xr, yr, xsigned, ysigned;
    };
    const Case cases[] = {
        {"vertical lengths", {1, 2}, {-1, 3}, {0.5, 0.5}, {1, 1}, {}, {}, {1, 2}, {-1.5, 4}, {1, -1e15}, {2.5, 0}},
        {"horizontal lengths", {1, 2}, {1, 1}, {}, {}, {2, 0}, {0, 3}, {-1, 5}, {1, 1}, {1, -1}, {1, -1e15}},
        // A point without a finite x or y is skipped; a non-finite length counts as 0.
        {"non-finite", {1, nan, 3}, {2, 5, inf}, {nan, 9, 9}, {1, 9, 9}, {}, {}, {1, 1}, {2, 3}, {1, -1e15}, {2, -1e15}},
        {"no points", {}, {}, {}, {}, {}, {}, {inf, -inf}, {inf, -inf}, {1e15, -1e15}, {1e15, -1e15}},
    };
    for (const Case& c : cases) {
        ErrorBarObject* e = make(c.x, c.y);
        const char* names[] = {"YNegativeDelta", "YPositiveDelta", "XNegativeDelta", "XPositiveDelta"};
        // Paired with names by index, so both arrays must keep the same order. An empty list
        // leaves its property unset.
        const std::vector<double>* lengths[] = {&c.yneg, &c.ypos, &c.xneg, &c.xpos};
        for (int k = 0; k < 4; ++k)
            if (!lengths[k]->empty()) e->setProperty(names[k], rowValue(*lengths[k]));
        computeErrorbarLimits({e});
        EXPECT_FALSE(e->rangeFromData) << c.name;
        EXPECT_EQ(e->ranges[0], c.xr) << c.name;
        EXPECT_EQ(e->ranges[1], c.yr) << c.name;
        EXPECT_EQ(e->ranges[3], c.xsigned) << c.name;
        EXPECT_EQ(e->ranges[4], c.ysigned) << c.name;
    }
}

// Three x values meet two y values, so only two points count and x = 3 stays out of the range. The
// single length raises point 1 from 1 to 2; point 2 has none and stays at 2, which keeps the upper
// y limit at 2.
TEST_F(ErrorbarPlots, LengthsShorterThanTheDataAreNotReadPast) {
    ErrorBarObject* e = make({1, 2, 3}, {1, 2});
    e->setProperty("YPositiveDelta", row({1}));
    computeErrorbarLimits({e});
    EXPECT_EQ(e->ranges[0], (std::pair<double, double>{1, 2}));
    EXPECT_EQ(e->ranges[1], (std::pair<double, double>{1, 2}));
    drawErrorbarOn(render, e);
}

TEST_F(ErrorbarPlots, CapSizeInPixels) {
    ErrorBarObject* e = make({1}, {1});
    EXPECT_EQ(e->capSizePixels(), 8);
    e->setProperty("CapSize", graph_test::num(9));
    // The property is not itself in pixels: 9 gives 12, a factor of 4/3.
    EXPECT_EQ(e->capSizePixels(), 12);
}

TEST_F(ErrorbarPlots, BarsAndCapsFollowTheGivenLengths) {
    ErrorBarObject* e = make({1, 2}, {5, 5});
    // With marker and connecting line switched off, bars and caps are the only strips left, so the
    // indexes below count just those.
    e->setProperty("Marker", text("none"));
    e->setProperty("LineStyle", text("none"));
    e->setProperty("YPositiveDelta", row({1, std::numeric_limits<double>::quiet_NaN()}));
    e->setProperty("YNegativeDelta", row({2, 3}));
    drawErrorbarOn(render, e);
    const auto s = strips();
    // Point 1: bar, top cap, bottom cap; point 2: bar down only and its bottom cap (no top cap).
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0][0].y, 6);
    EXPECT_EQ(s[0][1].y, 3);
    EXPECT_EQ(s[1][0].y, 6);
    EXPECT_EQ(s[1][1].y, 6);
    // The cap's half width comes from a pixel size, so the test checks that it is centred on x = 1
    // (the two ends add up to 2) and not its exact ends.
    EXPECT_NEAR(s[1][0].x + s[1][1].x, 2, 1e-12);
    EXPECT_GT(s[1][0].x, s[1][1].x);
    EXPECT_EQ(s[2][0].y, 3);
    EXPECT_EQ(s[3][0].y, 5);
    EXPECT_EQ(s[3][1].y, 2);
    EXPECT_EQ(s[4][0].y, 2);

    // Only an upper length: caps at the top end only.
    target.clear();
    ErrorBarObject* up = make({1}, {5});
    up->setProperty("LineStyle", text("none"));
    up->setProperty("YPositiveDelta", row({1}));
    drawErrorbarOn(render, up);
    const auto u = strips();
    ASSERT_EQ(u.size(), 2u);
    // Strip 0 is the bar and strip 1 its cap, at 5 + 1 = 6.
    EXPECT_EQ(u[1][0].y, 6);

    target.clear();
    // Upper case works too: the value is matched without regard to case.
    e->setProperty("Visible", text("OFF"));
    drawErrorbarOn(render, e);
    EXPECT_TRUE(strips().empty());
}

}  // namespace
