/*
 * Exercises the rules behind polar axes in two layers. The PolarRules tests call free functions
 * for limits, ticks, labels, boxes and indices with tables of inputs and expected results. The
 * PolarAxesObject tests build real axes inside figures, change properties and read back derived
 * values, pixel rectangles and label anchors. These tests share one handle registry, which the
 * fixture clears around each test. Many derived values appear after refresh(), while some, such as
 * ThetaTick and RAxisLocation, are expected directly after the property is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/polar_axes.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "support/graph_stand_in.hpp"
#include "text/text_measure.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double pi = 3.141592653589793;

// Returns the message of a caught std::exception, or an empty string when f completes. Comparing
// with "" therefore asserts success, and an exception of another type passes through to the test
// framework.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// ASSERT_EQ leaves this helper alone, not the calling test. It must precede the loop, because want
// is indexed with the size of got.
void expectNear(const std::vector<double>& got, const std::vector<double>& want, double tol = 1e-12) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "element " << k;
}

TEST(PolarRules, EffectiveLimitsFillInfiniteEndsFromTheData) {
    struct Case {
        std::vector<double> rlim, data, want;
    };
    // An infinite end takes the data's end unless that would not lie beyond the fixed one; then
    // the range becomes one unit long. With {5, inf} and data up to 3 the upper end is 5 + 1 = 6,
    // and with {-inf, 0.2} and data from 0.5 the lower end is 0.2 - 1 = -0.8. Empty limits give
    // the data range.
    const Case cases[] = {
        {{0, inf}, {0, 7}, {0, 7}},
        {{5, inf}, {0, 3}, {5, 6}},
        {{-inf, 2}, {0.5, 3}, {0.5, 2}},
        {{-inf, 0.2}, {0.5, 3}, {-0.8, 0.2}},
        {{-inf, inf}, {1, 4}, {1, 4}},
        {{2, 3}, {0, 9}, {2, 3}},
        {{}, {1, 4}, {1, 4}},
    };
    for (const Case& c : cases) expectNear(polarRLim(c.rlim, c.data), c.want);
    // For angles an infinite upper end becomes a full turn, not a data value. The flag selects
    // radians, so the same input ends at 360 or at 2 pi.
    expectNear(polarThetaLim({0, inf}, false), {0, 360});
    expectNear(polarThetaLim({0, inf}, true), {0, 6.283185307179586});
    expectNear(polarThetaLim({-90, 90}, false), {-90, 90});
}

TEST(PolarRules, RadialExponentOfLargeAndSmallLimits) {
    struct Case {
        double r0, r1;
        bool active, divides;
        int label, power;
    };
    // Scaling starts at 10000: 9999 is still inactive. In the active rows the scale power is two
    // below the label exponent, so 20000 has label exponent 4 and is drawn as 20000 / 10^2 = 200.
    // Small limits keep a positive exponent and clear divides, which gives the label exponent its
    // negative sign.
    const Case cases[] = {
        {0, 20000, true, true, 4, 2},  {0, 12345, true, true, 4, 2}, {0, 10000, true, true, 3, 1},
        {0, 0.00005, true, false, 5, 3}, {0, 1, false, true, 0, 0},   {0, 9999, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        const RadialExponent e = radialExponentOf(c.r0, c.r1);
        EXPECT_EQ(e.active, c.active) << c.r1;
        // The other fields are not compared for an inactive exponent, so the remaining columns of
        // those rows carry no expectation.
        if (!c.active) continue;
        EXPECT_EQ(e.divides, c.divides) << c.r1;
        EXPECT_EQ(e.labelExponent, c.label) << c.r1;
        EXPECT_EQ(e.scalePower, c.power) << c.r1;
    }
}

TEST(PolarRules, MinorAndThetaTicks) {
    // The major step of 0.5 splits into five parts of 0.1, and positions that coincide with a
    // major tick are left out, hence no 0.5 in the result.
    expectNear(polarMinorTicks({0, 0.5, 1}, 0, 1), {0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9});
    EXPECT_TRUE(polarMinorTicks({0, 2}, 0, 1).empty());
    struct Case {
        double lo, hi;
        std::vector<double> want;
    };
    // Ticks are 30 degrees apart. A range shorter than one step keeps both of its ends, as 0 to 20
    // does, and a range longer than a turn stops after 360 degrees: -90 to 400 ends at 270.
    const Case cases[] = {
        {0, 360, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}},
        {0, 20, {0, 20}},
        {-90, 400, {-90, -60, -30, 0, 30, 60, 90, 120, 150, 180, 210, 240, 270}},
        {0, 90, {0, 30, 60, 90}},
        // Far limits make one turn of ticks, not one per step of the range.
        {1e300, 2e300, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = polarThetaTicks(c.lo, c.hi);
        // Near 1e300 adding 30 does not change a double, so exact values mean nothing there. The
        // bound is 13, the count for a full turn in steps of 30 with both ends.
        if (c.lo == 1e300)
            EXPECT_LE(got.size(), 13u);
        else
            expectNear(got, c.want);
    }
}

TEST(PolarRules, ThetaLabelsInDegreesAndMultiplesOfPi) {
    const std::vector<double> ticks = polarThetaTicks(0, 360);
    // The ticks passed in are degrees even when labels in pi are wanted. Multiples of 60 and 90
    // become fractions, so 240 reads 4π/3, while 30, 150, 210 and 330 keep their degree text.
    EXPECT_EQ(polarThetaLabels(ticks, true, 0, 360),
              (std::vector<std::string>{"0π", "30", "1π/3", "1π/2", "2π/3", "150", "1π", "210", "4π/3", "3π/2", "5π/3",
                                        "330", "2π"}));
    // The tick at 370 lies above the upper limit of 360 and gets no label, so the result can be
    // shorter than the tick list.
    EXPECT_EQ(polarThetaLabels({0, 45.5, 370}, false, 0, 360), (std::vector<std::string>{"0", "45.5"}));
}

TEST(PolarRules, RadialAxisLocation) {
    struct Case {
        double t0, t1;
        bool ccw;
        std::vector<double> ticks;
        double want;
    };
    // A full turn puts the radial axis at 80 degrees, or at 360 - 80 = 280 when clockwise, moved
    // by whole turns into the limits: 100 to 460 gives 80 + 360 = 440. In a sector it sits on a
    // limit that carries a tick, as with 90 in the row from 10 to 90. Without ticks it is the
    // lower limit counterclockwise or the upper one clockwise, rounded to a whole degree: 10.4
    // gives 10 and 90.6 gives 91.
    const Case cases[] = {
        {0, 360, true, {}, 80},     {0, 360, false, {}, 280},       {100, 460, true, {}, 440},
        {100, 460, false, {}, 280}, {0, 90, true, {0, 30, 60, 90}, 0}, {10, 90, true, {30, 60, 90}, 90},
        {10.4, 90, true, {}, 10},   {10, 90.6, false, {}, 91},
    };
    for (const Case& c : cases) {
        // An empty list stands for "no ticks". front() and back() must not be called on it, so
        // zeros are passed along with the false flag.
        const bool have = !c.ticks.empty();
        EXPECT_EQ(polarRAxisLocation(c.t0, c.t1, c.ccw, have, have ? c.ticks.front() : 0, have ? c.ticks.back() : 0),
                  c.want)
            << c.t0 << " " << c.t1;
    }
    // Far limits are reached in whole turns, without a step per turn.
    const double far = polarRAxisLocation(1e12, 1e12 + 720, true, false, 0, 0);
    EXPECT_GE(far, 1e12);
    EXPECT_LE(far, 1e12 + 720);
}

TEST(PolarRules, BoxOfDiscAndSector) {
    // The box is ordered x min, x max, y min, y max.
    expectNear(polarBox(0, 1, 0, pi / 2), {0, 1, 0, 1});
    expectNear(polarBox(0, 1, 0, 2 * pi), {-1, 1, -1, 1});
    expectNear(polarBox(0, 1.1, 0, 2 * pi), {-1.1, 1.1, -1.1, 1.1});
    expectNear(polarBox(0, 1, -pi / 2, pi / 2), {0, 1, -1, 1});
    // A nonzero lower radius moves the centre to (rmin, rmin) and leaves rmax - rmin as the drawn
    // radius. Here the centre is (1, 1) and the radius 2, so the second quadrant spans x from 1 -
    // 2 = -1 to 1 and y from 1 to 1 + 2 = 3.
    expectNear(polarBox(1, 3, pi / 2, pi), {-1, 1, 1, 3});
}

TEST(PolarRules, SeriesStyleAndCycleIndices) {
    struct Case {
        int index, colours, styles;
        const char* method;
        int colour, style;
    };
    // Expected indices count from zero while the series index counts from one; index 0 is accepted
    // and gives the first of both. By default the colours cycle first: series 7 has colour 6 and
    // style 1, series 8 colour 0 and style 1. "withcolor" steps both together, and "beforecolor"
    // runs through the styles before moving to the next colour, so series 3 of two styles has
    // colour 1, style 0.
    const Case styles[] = {
        {8, 7, 1, "", 0, 0},         {6, 7, 2, "", 5, 0},         {7, 7, 2, "", 6, 1},
        {8, 7, 2, "", 0, 1},         {1, 7, 2, "withcolor", 0, 0}, {2, 7, 2, "withcolor", 1, 1},
        {3, 7, 2, "withcolor", 2, 0}, {3, 7, 2, "beforecolor", 1, 0}, {0, 7, 2, "", 0, 0},
    };
    for (const Case& c : styles) {
        // The outputs start at -1, which no row expects, so a call that leaves them unwritten is
        // noticed.
        int colour = -1, style = -1;
        polarSeriesIndices(c.index, c.colours, c.styles, c.method, colour, style);
        EXPECT_EQ(colour, c.colour) << c.index << c.method;
        EXPECT_EQ(style, c.style) << c.index << c.method;
    }
    struct Cycle {
        int n;
        const char* method;
        double colour, style;
    };
    // The same kind of cycle counted from one: index 8 over seven colours is colour 1 again with
    // style 2. An unrecognised method, such as the empty string, yields 0 for both.
    const Cycle cycles[] = {{7, "aftercolor", 7, 2}, {8, "aftercolor", 1, 2}, {3, "withcolor", 3, 1},
                            {3, "beforecolor", 2, 1}, {3, "", 0, 0}};
    for (const Cycle& c : cycles) {
        double colour = -1, style = -1;
        polarCycleIndices(c.n, 7, 2, c.method, colour, style);
        EXPECT_EQ(colour, c.colour) << c.n << c.method;
        EXPECT_EQ(style, c.style) << c.n << c.method;
    }
}

TEST(PolarRules, PointsInTheSector) {
    struct Case {
        double rmin, rmax, t0, t1, theta, r;
        bool in;
        double x, y;
    };
    // Angles are compared modulo a full turn. 3 pi / 2 matches the edge at -pi / 2, and 0 lies
    // inside a sector from -5 pi / 2 to -3 pi / 2 because that is centred on -2 pi.
    const Case cases[] = {
        {0, 1, 0, 2 * pi, 0, 1.2, false, 0, 0},
        {0, 1, 0, 2 * pi, 0, 1, true, 1, 0},
        // Radius 2 around rmin 1: r 0 lies at distance 1 on the far side.
        {1, 3, 0, 2 * pi, 0, 0, true, 0, 1},
        {1, 3, 0, 2 * pi, 0, 3, true, 3, 1},
        {1, 3, 0, 2 * pi, 0, 3.5, false, 0, 0},
        {0, 1, -pi / 2, pi / 2, 3 * pi / 2, 0.5, true, 0, -0.5},
        {0, 1, -pi / 2, pi / 2, pi, 0.5, false, 0, 0},
        {0, 1, -5 * pi / 2, -3 * pi / 2, 0, 0.5, true, 0.5, 0},
    };
    for (const Case& c : cases) {
        // The starting values show what the call writes. A rejected point must leave x at -7, and
        // z must stay 4 in accepted cases although the input point has z 0.
        Point3 out{-7, -7, 4};
        EXPECT_EQ(polarPointInSector(out, c.rmin, c.rmin, c.rmax - c.rmin, c.t0, c.t1, {c.theta, c.r, 0}), c.in)
            << c.theta << " " << c.r;
        if (!c.in) {
            EXPECT_EQ(out.x, -7);
            continue;
        }
        EXPECT_NEAR(out.x, c.x, 1e-12);
        EXPECT_NEAR(out.y, c.y, 1e-12);
        EXPECT_EQ(out.z, 4);
    }
}

TEST(PolarRules, ThetaLabelCornersAroundTheCentre) {
    struct Case {
        double px, py, x, y;
    };
    // Centre (100, 100), label 20 x 10.
    const Case cases[] = {
        {100, 150, 90, 153},   // above: centred, 3 pixels over the point
        {100, 50, 90, 37},     // below: top edge 3 pixels under the point
        {50, 100, 27, 92},     // level on the left: ends 3 left, middle 3 below
        {150, 100, 153, 92},   // level on the right
        {150, 150, 153, 153},  // upper right
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        // The result is the lower left corner of the label with y growing upwards. For the point
        // below the centre, x is 100 - 20 / 2 = 90 and y is 50 - 3 - 10 = 37; for the one on the
        // left, x is 50 - 3 - 20 = 27 and y is 100 - 3 - 5 = 92.
        thetaLabelCorner(c.px, c.py, 100, 100, 20, 10, x, y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(y, c.y) << c.px << "," << c.py;
    }
}

TEST(PolarRules, RadialLabelsCarryTheirPowerOfTen) {
    bool scripted = false;
    // The value is divided by ten to the label exponent: 20000 / 10^4 leaves the 2 in front.
    EXPECT_EQ(radialLabelText("20000", radialExponentOf(0, 50000), scripted), "2×10^{4}");
    EXPECT_TRUE(scripted);
    EXPECT_EQ(radialLabelText("0.00002", radialExponentOf(0, 0.00005), scripted), "2×10^{-5}");
    // Zero is written without a power even while the exponent is active. The flag is still true
    // from the previous call, so this also proves that a plain label resets it.
    EXPECT_EQ(radialLabelText("0", radialExponentOf(0, 50000), scripted), "0");
    EXPECT_FALSE(scripted);
}

// The choice has one entry per tick position: the index of the label to show there, or -1 for
// none.
TEST(PolarRules, ThetaLabelChoiceDropsTheRepeatedEnd) {
    // Thirteen ticks 0..360 on a full circle: the label at the 360 position goes.
    std::vector<int> c = thetaLabelChoice(13, 13, true, true, false, true);
    EXPECT_EQ(c.back(), -1);
    // Exactly one label may go; dropping both coinciding ends would leave the shared position
    // bare.
    EXPECT_EQ(std::count(c.begin(), c.end(), -1), 1);
    // Only the upper limit automatic: the first goes instead.
    c = thetaLabelChoice(13, 13, true, true, true, true);
    EXPECT_EQ(c.front(), -1);
    EXPECT_EQ(c.back(), 12);
    // A sector keeps both ends.
    c = thetaLabelChoice(4, 4, true, false, false, false);
    EXPECT_EQ(c, (std::vector<int>{0, 1, 2, 3}));
    // Manual labels repeat and drop the coinciding end.
    c = thetaLabelChoice(5, 2, false, true, false, true);
    // With two labels for five positions the index is the position modulo 2, and the last position
    // is then blanked because it falls on the first.
    EXPECT_EQ(c, (std::vector<int>{0, 1, 0, 1, -1}));
}

class PolarAxesObject : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        // The registry is a process-wide singleton and the tests check concrete handle numbers, so
        // entries left from elsewhere must be gone before a test starts.
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

TEST_F(PolarAxesObject, HandlesAndStartingRectangles) {
    Figure& f = *new Figure(0);
    f.setCanvasSize(300, 200);
    // Null entries reserve a handle without an object. With 1001 to 1003 taken, the new axes must
    // get 1004.
    for (std::int32_t h = 1001; h <= 1003; ++h) registry.insert(h, nullptr);
    auto& a = *new PolarAxes(f.handle);
    EXPECT_EQ(a.handle, 1004);
    // The starting viewport is 800 by 690 although the canvas was set to 300 by 200, so the
    // constructor does not follow the canvas size.
    EXPECT_EQ(std::vector<int>(a.viewportBox, a.viewportBox + 4), (std::vector<int>{0, 0, 800, 690}));
    EXPECT_EQ(std::vector<int>(a.plotBoxRect, a.plotBoxRect + 4), (std::vector<int>{104, 101, 619, 473}));
    EXPECT_EQ(a.getStringProperty("Type"), "polaraxes");
    EXPECT_TRUE(a.findLabel("title") && a.findLabel("subtitle"));
    EXPECT_EQ(a.children.size(), 0u);

    // A bare base object with the class name, type name and Position filled in is enough to act as
    // a container. It is registered by hand because the axes is given just its handle.
    auto* panel = new GraphicsBase();
    panel->handle = 5000000;
    panel->parent = f.handle;
    panel->className = "Container";
    panel->typeName = "Panel";
    panel->properties.set("Position", row({10, 20, 400, 300}));
    registry.insert(panel->handle, panel);
    auto& b = *new PolarAxes(panel->handle);
    // Width and height come from the last two Position elements, while the origin is 0, 0 rather
    // than the panel's own 10, 20. The plot box starts at 13 percent of the width in both cases:
    // 104 of 800 and 52 of 400.
    EXPECT_EQ(std::vector<int>(b.viewportBox, b.viewportBox + 4), (std::vector<int>{0, 0, 400, 300}));
    EXPECT_EQ(std::vector<int>(b.plotBoxRect, b.plotBoxRect + 4), (std::vector<int>{52, 44, 309, 205}));

    EXPECT_EQ(errorOf([&] { new PolarAxes(123456); }), "创建 PolarAxes 获取 Parent 出错");
    // Occupies the rest of the range up to 10000 so that no handle is left for another axes.
    for (std::int32_t h = 1001; h <= 10000; ++h)
        if (!registry.contains(h)) registry.insert(h, nullptr);
    // Taken after the range is full, so the comparisons below show that a failed constructor
    // leaves neither a registry entry nor a child in the figure.
    const std::size_t before = registry.handles().size();
    const auto children = f.children;
    EXPECT_EQ(errorOf([&] { new PolarAxes(f.handle); }), "创建的坐标区对象超出最大限制数目！");
    EXPECT_EQ(registry.handles().size(), before);
    EXPECT_EQ(f.children, children);
    // find() gives null for a reserved handle, so this frees the placeholders and keeps the
    // entries that have an object.
    for (std::int32_t h = 1001; h <= 10000; ++h)
        if (!registry.find(h)) registry.erase(h);
}

TEST_F(PolarAxesObject, RefusedValuesChangeNothing) {
    // A new axes checks single values before any batch was applied.
    auto& a = *new PolarAxes((new Figure(0))->handle);
    const std::string limError =
        "PolarAxes 属性 RLim 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素或为 Inf。";
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    const auto complex = std::make_shared<const zelv::za_obj>(std::complex<double>(1, 2));
    // Equal ends are refused as well as reversed ones. The message repeats the property name in
    // the caller's spelling, hence the separate text for "rlim".
    const Case cases[] = {
        {"RLim", row({1, 1}), limError},
        {"RLim", row({2, 1}), limError},
        {"rlim", row({0, std::nan("")}),
         "PolarAxes 属性 rlim 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素或为 Inf。"},
        {"RTick", row({0, 1, 0.5}), "PolarAxes 属性 RTick 的值为由递增值组成的向量。"},
        {"ThetaTick", row({0, 90, 45}), "PolarAxes 属性 ThetaTick 的值为由递增值组成的向量。"},
        {"RTickLabelRotation", num(inf), "旋转值必须是以度为单位的标量角度。"},
        {"RTickLabelRotation", complex, "旋转值必须是以度为单位的标量角度。"},
        {"Layout", row({1, 1}), "当父对象不是布局容器时，'Layout' 必须为空。"},
    };
    for (const Case& c : cases) {
        const value_ptr before = a.getPropertyValue(c.name);
        EXPECT_EQ(errorOf([&] { a.setProperty(c.name, c.value); }), c.error) << c.name;
        EXPECT_EQ(a.getPropertyValue(c.name), before) << c.name;
    }
    // A refused value must not switch the mode to manual either, or later automatic limits would
    // be lost.
    EXPECT_EQ(a.getStringProperty("RLimMode"), "auto");

    a.setProperty("RLim", row({0, inf}));
    EXPECT_EQ(a.getStringProperty("RLimMode"), "manual");
    // Equal neighbours are accepted in a tick list; the refused lists above contain a step
    // downwards.
    EXPECT_EQ(errorOf([&] { a.setProperty("RTick", row({0, 0.5, 0.5, 1})); }), "");
    a.setProperty("RTickLabelRotation", num(45));
    EXPECT_EQ(a.getStringProperty("RTickLabelRotationMode"), "manual");
    a.setProperty("RTickLabelRotationMode", text("auto"));
    // Going back to automatic discards the manual 45 and restores 0.
    EXPECT_EQ(a.getDoubleProperty("RTickLabelRotation"), 0);

    a.setProperty("ThetaLim", row({0, 90}));
    EXPECT_EQ(a.getStringProperty("ThetaLimMode"), "manual");
    // The ticks follow the new limits at once, without a refresh().
    expectNear(a.getDoubleVectorProperty("ThetaTick"), {0, 30, 60, 90});
    a.setProperty("ThetaLimMode", text("auto"));
    expectNear(a.getDoubleVectorProperty("ThetaLim"), {0, 360});
    // The qualified call runs the base class version directly, so it stores the unit without the
    // handling in PolarAxes. Setting ThetaLimMode again is what makes the limits recompute, now as
    // 2 pi instead of 360.
    a.GraphicsBase::setProperty("ThetaAxisUnits", text("radians"));
    a.setProperty("ThetaLimMode", text("auto"));
    expectNear(a.getDoubleVectorProperty("ThetaLim"), {0, 6.283185307179586});

    // A batch is checked whole before any entry is applied.
    NameValueMap batch;
    // The valid colour goes into the batch ahead of the bad limits, so applying entries one by one
    // would already have changed it when the error is raised.
    batch.set("Color", row({1, 0, 0}));
    batch.set("RLim", row({3, 1}));
    const value_ptr colour = a.getPropertyValue("Color");
    EXPECT_EQ(errorOf([&] { a.applyProperties(batch); }), limError);
    EXPECT_EQ(a.getPropertyValue("Color"), colour);
}

TEST_F(PolarAxesObject, NextPlotRules) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    // Constructing a DrawObject with the axes as parent is what attaches it and triggers the
    // NextPlot handling; no further call is needed.
    const auto addLine = [&] { return new DrawObject(a.handle, "Line", "Line"); };
    // Replaced objects are deleted: keep their handles, not pointers.
    const std::int32_t first = addLine()->handle;
    EXPECT_EQ(a.children, (std::vector<std::int32_t>{first}));
    EXPECT_EQ(a.getDoubleProperty("NextSeriesIndex"), 2);

    a.setProperty("Position", row({0.2, 0.2, 0.5, 0.5}));
    a.setProperty("Units", text("normalized"));
    a.setProperty("Color", row({1, 1, 0}));
    // The starting NextPlot mode replaces: the first line is deleted and Color returns to white,
    // but Position survives. The series count restarts, so the next index is 2 again instead of 3.
    const std::int32_t second = addLine()->handle;
    EXPECT_FALSE(registry.contains(first));
    EXPECT_EQ(a.children, (std::vector<std::int32_t>{second}));
    expectNear(a.getDoubleVectorProperty("Color"), {1, 1, 1});
    expectNear(a.getDoubleVectorProperty("Position"), {0.2, 0.2, 0.5, 0.5});
    EXPECT_EQ(a.getDoubleProperty("NextSeriesIndex"), 2);
    EXPECT_TRUE(a.findLabel("title"));

    // In this mode the old line is deleted and the series count restarts, yet the axes keeps the
    // colour set just below.
    a.setProperty("NextPlot", text("replacechildren"));
    a.setProperty("Color", row({1, 1, 0}));
    DrawObject* third = addLine();
    EXPECT_FALSE(registry.contains(second));
    expectNear(a.getDoubleVectorProperty("Color"), {1, 1, 0});
    EXPECT_EQ(third->getDoubleProperty("SeriesIndex"), 1);

    a.setProperty("NextPlot", text("add"));
    DrawObject* fourth = addLine();
    // Adding deletes nothing, which is why the pointer to the third line may still be used here.
    EXPECT_TRUE(registry.contains(third->handle));
    EXPECT_EQ(fourth->getDoubleProperty("SeriesIndex"), 2);
    EXPECT_EQ(a.getDoubleProperty("NextSeriesIndex"), 3);
    EXPECT_EQ(a.children.size(), 2u);
    // The title objects are no children.
    for (std::int32_t h : a.children) EXPECT_NE(registry.find(h)->typeName, "Text");
}

TEST_F(PolarAxesObject, LimitsTicksAndLabelsFollowTheData) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    a.refresh();
    expectNear(a.getDoubleVectorProperty("RLim"), {0, 1});
    const std::vector<std::string> labels = a.getStringVectorProperty("RTickLabel");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "0.2"), labels.end());
    EXPECT_EQ(labels.back(), "1");
    EXPECT_EQ(a.getDoubleVectorProperty("ThetaTick").size(), 13u);

    // Without this, creating the line would reset the axes properties.
    a.setProperty("NextPlot", text("add"));
    auto* line = new DrawObject(a.handle, "Line", "Line");
    line->GraphicsBase::setProperty("RData", row({-3, 0, 2}));
    line->GraphicsBase::setProperty("ThetaData", row({0, 1, 2}));
    a.refresh();
    // A negative radius counts by its magnitude: -3 sets the upper limit to 3, and the lower one
    // stays 0.
    expectNear(a.getDoubleVectorProperty("RLim"), {0, 3});
    expectNear(a.getDoubleVectorProperty("RTick"), {0, 1, 2, 3});

    a.setProperty("RLim", row({0, 20000}));
    a.refresh();
    EXPECT_EQ(a.exponent.labelExponent, 4);
    EXPECT_EQ(a.exponent.scalePower, 2);
    // Scale power 2 means 20000 / 10^2 = 200 in drawing units. The lower limit is scaled by the
    // same power below, 100 / 10^2 = 1.
    EXPECT_DOUBLE_EQ(a.scaledR(20000), 200);
    EXPECT_DOUBLE_EQ(a.polarToDrawing(0, 20000).x, 200);
    a.setProperty("RLim", row({100, 20000}));
    a.refresh();
    EXPECT_DOUBLE_EQ(a.scaledRMin(), 1);

    a.setProperty("RLim", row({0, 1}));
    a.setProperty("RTick", row({0, 0.5, 1}));
    a.refresh();
    expectNear(a.rMinorTicks, {0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9});
    a.setProperty("ThetaLim", row({100, 460}));
    // 80 degrees is outside 100 to 460, so the axis moves one turn on to 440. For the clockwise
    // full circle below it is 360 - 80 = 280.
    EXPECT_EQ(a.getDoubleProperty("RAxisLocation"), 440);
    a.setProperty("ThetaLim", row({0, 360}));
    a.setProperty("ThetaDir", text("clockwise"));
    EXPECT_EQ(a.getDoubleProperty("RAxisLocation"), 280);
}

TEST_F(PolarAxesObject, ManualRadianTicksAreLabelledAsMultiplesOfPi) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    a.GraphicsBase::setProperty("ThetaAxisUnits", text("radians"));
    a.setProperty("ThetaLimMode", text("auto"));
    // Index 3 is the fourth tick, 90 degrees.
    EXPECT_EQ(a.getStringVectorProperty("ThetaTickLabel")[3], "1π/2");
    a.setProperty("ThetaTick", row({0, pi / 2, pi}));
    a.updateThetaTicks();
    EXPECT_EQ(a.getStringVectorProperty("ThetaTickLabel"), (std::vector<std::string>{"0π", "1π/2", "1π"}));
    // The labels are built from degrees, but the stored ticks must remain the radians the user
    // gave.
    expectNear(a.getDoubleVectorProperty("ThetaTick"), {0, pi / 2, pi});
}

TEST_F(PolarAxesObject, ViewKeepsTheCircleRoundAndTurnsWithZeroLocation) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    a.refresh();
    // Projects a point on the rim, radius 1 being the automatic upper limit. The angle is in
    // radians whatever the axis units are.
    const auto at = [&](double theta) { return a.projectPoint(a.polarToDrawing(theta, 1)); };
    const Point3 c = a.projectPoint(a.polarToDrawing(0, 0));
    const Point3 right = at(0), up = at(pi / 2);
    // Equal pixel distances to the right and upwards mean a round circle, although the plot box is
    // wider than it is high.
    EXPECT_NEAR(right.x - c.x, up.y - c.y, 1.0);
    EXPECT_GT(right.x - c.x, 100);
    EXPECT_NEAR(right.y, c.y, 1e-6);
    // The circle sits in the plot box.
    EXPECT_NEAR(c.x, a.plotBoxRect[0] + a.plotBoxRect[2] / 2.0, 1.0);
    EXPECT_NEAR(c.y, a.plotBoxRect[1] + a.plotBoxRect[3] / 2.0, 1.0);

    a.setProperty("ThetaZeroLocation", text("top"));
    a.setProperty("ThetaDir", text("clockwise"));
    a.refresh();
    const Point3 c2 = a.projectPoint(a.polarToDrawing(0, 0));
    const Point3 zero = at(0), ninety = at(pi / 2);
    // Zero at the top and clockwise rotation put angle 0 straight above the centre and 90 degrees
    // to its right.
    EXPECT_GT(zero.y - c2.y, 100);
    EXPECT_NEAR(zero.x, c2.x, 1e-6);
    EXPECT_GT(ninety.x - c2.x, 100);
    EXPECT_NEAR(ninety.y, c2.y, 1e-6);
}

TEST_F(PolarAxesObject, TickLabelAnchors) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    a.refresh();
    // Ticks 0..360 with ThetaLim [0 360]: an anchor each.
    ASSERT_EQ(a.thetaLabelAnchors.size(), 13u);
    const Point3 c = a.projectPoint(a.polarToDrawing(0, 0));
    const Point3 top = a.projectPoint(a.polarToDrawing(pi / 2, 1));
    const Point3 label90 = a.thetaLabelAnchors[3];
    double w = 0, h = 0;
    a.tickLabelExtent("t", w, h);
    EXPECT_NEAR(label90.y, top.y + 3, 1e-6);
    // The anchor is the left edge of the label, so a label centred over the circle starts less
    // than one full label extent left of the centre.
    EXPECT_GT(label90.x, c.x - w);
    EXPECT_LT(label90.x, c.x);

    a.setProperty("TickDir", text("out"));
    a.setProperty("TickLength", row({0.1, 0.1}));
    a.refresh();
    // The disc shrinks to keep the ticks in the box; the label stands a tenth of the radius out.
    const Point3 c2 = a.projectPoint(a.polarToDrawing(0, 0));
    const double radius = a.projectPoint(a.polarToDrawing(pi / 2, 1)).y - c2.y;
    EXPECT_LT(radius, top.y - c.y - 10);
    // Taking off the fixed gap of 3 pixels leaves the tick end, at the radius plus its tenth.
    EXPECT_NEAR(a.thetaLabelAnchors[3].y - 3 - c2.y, 1.1 * radius, 1e-6);

    // Full circle: radial labels centred on the radial axis at 80 degrees.
    ASSERT_FALSE(a.rLabelAnchors.empty());

    // A 0-90 sector: radial labels 10 points below the radial axis along 0 degrees.
    a.setProperty("TickDir", text("in"));
    a.setProperty("ThetaLim", row({0, 90}));
    a.refresh();
    EXPECT_EQ(a.getDoubleProperty("RAxisLocation"), 0);
    const std::vector<double> ticks = a.getDoubleVectorProperty("RTick");
    ASSERT_EQ(a.rLabelAnchors.size(), ticks.size());
    const std::vector<std::string> labels = a.getStringVectorProperty("RTickLabel");
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const Point3 axis = a.projectPoint(a.polarToDrawing(0, ticks[k]));
        const TextExtent e = measureText(labels[k], makeGraphFont(a));
        // Anchor plus height is the label's top edge. Ten points at 96 pixels per inch are 10 * 96
        // / 72, about 13.3 pixels, below the axis.
        EXPECT_NEAR(a.rLabelAnchors[k].y + e.height, axis.y - 10 * 96.0 / 72, 0.05) << k;
        EXPECT_NEAR(a.rLabelAnchors[k].x + e.width / 2, axis.x, 1e-6) << k;
    }
}

TEST_F(PolarAxesObject, SeriesStyleFromTheOrders) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    std::vector<double> colour;
    std::string line, marker;
    // With seven colours and one line style, series 8 wraps round to the first colour.
    ASSERT_TRUE(a.seriesStyle(8, colour, line, marker));
    EXPECT_EQ(colour, a.getMatrixProperty("ColorOrder")[0]);
    EXPECT_EQ(line, "-");
    EXPECT_EQ(marker, "none");
    a.setProperty("LineStyleOrder", makeStringVectorValue({"o", "-."}));
    ASSERT_TRUE(a.seriesStyle(1, colour, line, marker));
    // An entry that names a marker gives that marker and no line.
    EXPECT_EQ(line, "none");
    EXPECT_EQ(marker, "o");
    // Series 7 takes the last colour, row 6, and already the second style, matching the index
    // table above.
    ASSERT_TRUE(a.seriesStyle(7, colour, line, marker));
    EXPECT_EQ(line, "-.");
    EXPECT_EQ(colour, a.getMatrixProperty("ColorOrder")[6]);
    a.GraphicsBase::setProperty("ColorOrder", makeRowsMatrixValue({}));
    // A recognisable value that must survive: with an empty colour order the call returns false
    // and leaves the colour untouched.
    colour = {9};
    EXPECT_FALSE(a.seriesStyle(1, colour, line, marker));
    EXPECT_EQ(colour, std::vector<double>{9});
}

TEST_F(PolarAxesObject, ZeroSizedSurfaceLeavesPositionsAlone) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    // A position relative to a width or height of zero has no finite value, so sizes and positions
    // must stay as they are until there is a real surface.
    a.setViewportSize(0, 0);
    const std::vector<double> outer = a.getDoubleVectorProperty("OuterPosition");
    NameValueMap batch;
    batch.set("Position", row({0.2, 0.2, 0.5, 0.5}));
    a.applyProperties(batch);
    EXPECT_EQ(a.getDoubleVectorProperty("OuterPosition"), outer);
    const std::vector<int> rect(a.plotBoxRect, a.plotBoxRect + 4);
    a.updatePixelRect();
    EXPECT_EQ(std::vector<int>(a.plotBoxRect, a.plotBoxRect + 4), rect);
    EXPECT_EQ(a.innerPixelRect({0, 0, 100, 100}), (std::vector<int>{0, 0, 100, 100}));
}

}  // namespace

namespace {

using namespace zelv::graph;

// A plot child with a fixed size, so that layout expectations do not depend on measuring text. The
// tests set NextPlot to "add" first, since creating a child could otherwise reset the axes.
struct Boxed : DrawObject {
    Boxed(PolarAxes& axes, const std::string& type, const std::string& location, double w, double h)
        : DrawObject(axes.handle, type, type), width(w), height(h) {
        // Stored before the child is registered with the axes, so its location is known from then
        // on.
        GraphicsBase::setProperty("Location", textValue(location));
        axes.addPlotChild(handle);
    }
    void layoutExtent(double& w, double& h) const override {
        w = width;
        h = height;
    }
    double width, height;
};

TEST_F(PolarAxesObject, OutsideLegendsTakeRoomAndIgnoreTickDir) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    a.setProperty("NextPlot", text("add"));
    a.refresh();
    // Five points in pixels at 96 per inch, about 6.67.
    const double gap = 5 * 96 / 72.0;
    const std::vector<double> before = a.layoutInsets();
    new Boxed(a, "Legend", "northwestoutside", 40, 20);
    // Element 0 is the left inset. It grows by the gap and the legend's width of 40, here for a
    // location on the west side.
    EXPECT_NEAR(a.layoutInsets()[0], before[0] + gap + 40, 1e-9);

    auto& b = *new PolarAxes((new Figure(0))->handle);
    b.setProperty("NextPlot", text("add"));
    new Boxed(b, "Legend", "eastoutside", 40, 20);
    b.refresh();
    const double R = b.plotBoxRect[0] + b.plotBoxRect[2];
    // The legend starts to the right of the tick labels: right edge of the plot box, plus the
    // right label inset, plus the gap.
    EXPECT_NEAR(b.legendAnchor.first, R + b.labelInsets[1] + gap, 1e-9);
    b.setProperty("TickDir", text("out"));
    b.setProperty("TickLength", row({0.1, 0.1}));
    b.refresh();
    // The edge is read again because outward ticks can change the plot box, but the tick length
    // itself adds no distance to the legend.
    EXPECT_NEAR(b.legendAnchor.first, b.plotBoxRect[0] + b.plotBoxRect[2] + b.labelInsets[1] + gap, 1e-9);
    // A colour bar in a corner is not placed.
    new Boxed(b, "ColorBar", "northeast", 15, 15);
    b.refresh();
    EXPECT_EQ(b.colorbarAnchor.first, 0);
}

}  // namespace


namespace {

TEST_F(PolarAxesObject, PolarPlotsReplaceCartesianAxesUnlessHeld) {
    Figure& f = *new Figure(0);
    auto* cartesian = new Axes(f.handle, "Axes", true);
    cartesian->setProperty("NextPlot", text("add"));
    f.GraphicsBase::setProperty("NextPlot", text("add"));
    // Both the figure and its current axes are in "add" mode here, so a polar plot can neither
    // replace the Cartesian axes nor be drawn into it.
    EXPECT_EQ(errorOf([&] { currentAxesOfKind("PolarAxes", false); }), "不支持将极坐标绘图添加到 Axes 。");
    cartesian->setProperty("NextPlot", text("replace"));
    Axis* polar = currentAxesOfKind("PolarAxes", false);
    ASSERT_TRUE(dynamic_cast<PolarAxes*>(polar));
    EXPECT_EQ(f.currentAxes(), polar->handle);
    // Once the current axes is of the right kind, it is returned again instead of a new one being
    // made.
    EXPECT_EQ(currentAxesOfKind("PolarAxes", false), polar);
    // Naming the axes explicitly refuses the wrong kind even though this polar axes was never put
    // in "add" mode.
    EXPECT_EQ(errorOf([&] { targetAxes(handleValueOf(*polar), "Axes", false); }), "不支持将笛卡尔绘图添加到 PolarAxes 。");
}

}  // namespace

namespace {

TEST_F(PolarAxesObject, AutomaticRadialTicksWithinManualLimits) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    struct Case {
        double hi;
        double lastTick;
    };
    // A tick outside the limits by less than 1e-10 stays, one farther outside goes.
    for (const Case c : {Case{1 - 1e-11, 1}, Case{0.99, 0.8}}) {
        a.setProperty("RLim", row({0, c.hi}));
        a.refresh();
        EXPECT_DOUBLE_EQ(a.getDoubleVectorProperty("RTick").back(), c.lastTick) << c.hi;
    }
}

TEST_F(PolarAxesObject, ReversedRadiusPlacesTheFirstLabelOutside) {
    auto& a = *new PolarAxes((new Figure(0))->handle);
    a.refresh();
    // Anchors are label corners, so half the measured size is added to get the centre. The lambda
    // reads the axes on every call and therefore sees the anchors of the latest refresh().
    const auto centreOf = [&](std::size_t k) {
        const TextExtent e = measureText(a.getStringVectorProperty("RTickLabel")[k], makeGraphFont(a));
        return Point3{a.rLabelAnchors[k].x + e.width / 2, a.rLabelAnchors[k].y + e.height / 2, 0};
    };
    // The default radial axis at 80 degrees, in radians as polarToDrawing expects.
    const double at = 80 * pi / 180;
    const Point3 inner = a.projectPoint(a.polarToDrawing(at, 0)), outer = a.projectPoint(a.polarToDrawing(at, 1));
    // Ticks 0 to 1 in steps of 0.2 make six labels.
    ASSERT_EQ(a.rLabelAnchors.size(), 6u);
    EXPECT_NEAR(centreOf(0).x, inner.x, 1e-6);
    EXPECT_NEAR(centreOf(0).y, inner.y, 1e-6);
    a.setProperty("RDir", text("reverse"));
    a.refresh();
    // The rim point was computed before the reversal, so this shows that the label for radius 0
    // moved out to where radius 1 used to be.
    EXPECT_NEAR(centreOf(0).x, outer.x, 1e-6);
    EXPECT_NEAR(centreOf(0).y, outer.y, 1e-6);
}

}  // namespace
