/*
 * Checks where tick labels, exponent labels, tick marks and the axes box end up, first through the
 * pure placement functions and then through the renderer. The renderer draws into a recording
 * target instead of a window, and the tests read back the recorded "text" and "lines" calls.
 * Expected positions come from the axes' own state (corners, major ticks, label properties) times
 * the target's projection scale. A change to the axes therefore has to be in place before a draw,
 * and the target is cleared before each new recording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"
#include "plotting/format_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/tick_labels.hpp"
#include "support/graph_stand_in.hpp"
#include "text/text_measure.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;
using Call = RecordingDrawTarget::Call;

// An h of 0, 1 or 2 puts the left edge, centre or right edge of the label on its anchor; a v of 0,
// 1 or 2 does the same for top, middle and bottom. A label at (100, 80) lies straight below the
// axis point, so it is centred and held by its top: 1, 0.
TEST(TickLabelPlacement, AlignmentFollowsTheSideOfTheAnchor) {
    struct Case {
        double lx, ly;
        int h, v;
    };
    // Axis point (100, 100); labels below, left, right, above and within a pixel.
    for (const Case c : {Case{100, 80, 1, 0}, Case{80, 100, 2, 1}, Case{120, 100, 0, 1}, Case{100, 120, 1, 2},
                         Case{100.5, 99.5, 1, 1}}) {
        const LabelAlignment a = tickLabelAlignment(100, 100, c.lx, c.ly);
        EXPECT_EQ(a.h, c.h) << c.lx << " " << c.ly;
        EXPECT_EQ(a.v, c.v) << c.lx << " " << c.ly;
    }
}

// The anchor is the point the label is turned about. x and y give the lower left corner of the
// unturned box, cornerX and cornerY that of the upright box around the turned one, so the two
// agree at 0 degrees.
TEST(TickLabelPlacement, BoxTextureAndTurnAboutTheAnchor) {
    const PlacedLabel p = placeTickLabel(50, 40, 12.3, 14.6, {1, 0}, 0);
    EXPECT_DOUBLE_EQ(p.x, 50 - 12.3 / 2);
    EXPECT_DOUBLE_EQ(p.y, 40 - 14.6);
    // Fractional sizes round up, 12.3 to 13 and 14.6 to 15, so the text is not cut off; both then
    // fit a texture side of 16.
    EXPECT_EQ(p.width, 13);
    EXPECT_EQ(p.height, 15);
    EXPECT_EQ(p.texWidth, 16);
    EXPECT_EQ(p.texHeight, 16);
    EXPECT_DOUBLE_EQ(p.cornerX, p.x);
    EXPECT_DOUBLE_EQ(p.cornerY, p.y);
    // Turned by 90 degrees about the anchor (50, 40) the hanging box lies right of it, centred
    // on its height.
    const PlacedLabel q = placeTickLabel(50, 40, 12.3, 14.6, {1, 0}, 90);
    // Relative to the anchor the box spans -6.15 to 6.15 across and -14.6 to 0 up. A quarter turn
    // anticlockwise maps (x, y) to (-y, x), which gives 0 to 14.6 across and -6.15 to 6.15 up.
    EXPECT_NEAR(q.cornerX, 50, 1e-12);
    EXPECT_NEAR(q.cornerY, 40 - 12.3 / 2, 1e-12);
    // Right and middle turned half round: the box lies right of the anchor.
    const PlacedLabel r = placeTickLabel(50, 40, 10, 8, {2, 1}, 180);
    // The unturned box reaches 10 to the left and 4 up and down; half a turn moves it to the right
    // and keeps the 4 below, hence 40 - 4 = 36.
    EXPECT_NEAR(r.cornerX, 50, 1e-12);
    EXPECT_NEAR(r.cornerY, 36, 1e-12);
    // 45 degrees: the bounding box of the turned box.
    const PlacedLabel d = placeTickLabel(0, 0, 10, 0, {0, 2}, 45);
    EXPECT_NEAR(d.cornerX, 0, 1e-12);
    EXPECT_NEAR(d.cornerY, 0, 1e-12);
    // Held by its right end, the same flat box runs from (-10, 0) to the anchor. Turning it moves
    // the far end to about (-7.07, -7.07), which becomes the lower left corner.
    const PlacedLabel e = placeTickLabel(0, 0, 10, 0, {2, 2}, 45);
    EXPECT_NEAR(e.cornerX, -10 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(e.cornerY, -10 / std::sqrt(2.0), 1e-12);
}

// Script needs both a log axis and complete power labels: the same "10^{0}" on a linear axis stays
// plain, and so do an unclosed brace and an empty list.
TEST(TickLabelPlacement, ScriptedLabelsAndExponentTexts) {
    struct Case {
        bool log;
        std::vector<std::string> labels;
        bool scripted;
    };
    for (const Case& c : {Case{true, {"10^{0}", "10^{1}"}, true}, Case{true, {"1", "10"}, false},
                          Case{false, {"10^{0}"}, false}, Case{true, {"10^{"}, false}, Case{true, {}, false}})
        EXPECT_EQ(labelsAreScripted(c.log, c.labels), c.scripted) << (c.labels.empty() ? "" : c.labels[0]);
    // The exponent is passed as a magnitude, and the flag supplies the sign: 4 with false reads
    // -4.
    EXPECT_EQ(exponentLabel(4, false), "x10^{-4}");
    EXPECT_EQ(exponentLabel(5, true), "x10^{5}");
}

// Gives each test an empty object registry and a renderer wired to a recording target. The target
// is declared before the renderer because members are built in that order and the renderer is
// constructed with it.
class TickLabels : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        // The same 400 by 300 that axes() gives its viewport, so that pixel sizes agree on both
        // sides.
        render.setSize(400, 300);
        // Drawing units of a [0 1] axis become enough window units to tell the sides apart.
        target.setProjectionScale(kScale);
    }
    void TearDown() override { graph_test::clearObjects(); }
    // Builds a figure with one 2-D axes limited to [0 1] both ways. The pixel rectangle is updated
    // after the viewport size is set, and refresh comes last, once both limits are in. Each call
    // makes a further figure, so a test calls it once.
    Axes& axes() {
        Figure& f = *new Figure(0);
        auto& a = *new Axes(f.handle, "Axes", true);
        a.setViewportSize(400, 300);
        a.updatePixelRect();
        a.setProperty("XLim", row({0, 1}));
        a.setProperty("YLim", row({0, 1}));
        a.refresh();
        return a;
    }
    // Draws the ticks of axis 0 (X), 1 (Y) or 2 (Z) and returns the text calls. Clearing first
    // keeps earlier draws out; the line calls of this draw stay in the target, where a test can
    // still read them.
    std::vector<Call> texts(Axes& a, int axis) {
        target.clear();
        render.setupAxesView(&a);
        if (axis < 2)
            render.drawTicks(&a, axis);
        else
            render.drawZTicks(&a);
        return target.callsOf("text");
    }
    // Measures a recorded label in the font of the axes. Plain text is recorded with 8 arguments
    // and scripted text with 9, so the count tells which measuring function fits. Arguments 0 and
    // 1 are the lower left corner, 2 the rotation and 3 to 6 the colour.
    static TextExtent extent(const Axes& a, const Call& c) {
        GraphFont font = makeGraphFont(a);
        return c.args.size() > 8 ? measureScriptText(c.texts[0], font) : measureText(c.texts[0], font);
    }
    // A tick at 0.5 is recorded at 500.
    static constexpr double kScale = 1000;
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(TickLabels, XLabelsHangCentredUnderTheirTicksAndYLabelsStandLeftOfTheirs) {
    Axes& a = axes();
    const std::vector<Call> x = texts(a, 0);
    const std::vector<std::string> labels = a.getStringVectorProperty("XTickLabel");
    // Stops here on a mismatch, since the loop indexes the labels and the major ticks by the
    // position of the call.
    ASSERT_EQ(x.size(), labels.size());
    ASSERT_GE(x.size(), 2u);
    const double lineY = a.cornerP.y * kScale;
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(x[i].texts, std::vector<std::string>{labels[i]});
        const TextExtent e = extent(a, x[i]);
        // The recorded x is the left edge, so half the width is added to reach the centre, which
        // has to sit on the tick.
        EXPECT_NEAR(x[i].args[0] + e.width / 2, a.majorTicks[0][i] * kScale, 1e-6) << labels[i];
        // "top": the box hangs from an anchor below the axis line.
        EXPECT_NEAR(x[i].args[1] + e.height, x[0].args[1] + extent(a, x[0]).height, 1e-6);
        EXPECT_LT(x[i].args[1] + e.height, lineY);
        EXPECT_EQ(x[i].args[2], 0);
    }
    const std::vector<Call> y = texts(a, 1);
    ASSERT_EQ(y.size(), a.getStringVectorProperty("YTickLabel").size());
    const double lineX = a.cornerP.x * kScale;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const TextExtent e = extent(a, y[i]);
        // "right", "middle".
        EXPECT_NEAR(y[i].args[0] + e.width, y[0].args[0] + extent(a, y[0]).width, 1e-6);
        EXPECT_LT(y[i].args[0] + e.width, lineX);
        EXPECT_NEAR(y[i].args[1] + e.height / 2, a.majorTicks[1][i] * kScale, 1e-6);
    }
    // On the right the Y labels start beyond the axis line, left-aligned.
    a.setProperty("YAxisLocation", text("right"));
    a.refresh();
    const std::vector<Call> right = texts(a, 1);
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(right.empty());
    for (const Call& c : right) {
        EXPECT_NEAR(c.args[0], right[0].args[0], 1e-6);
        // cornerP is read again because the refresh has moved the axis line; lineX still holds the
        // left side.
        EXPECT_GT(c.args[0], a.cornerP.x * kScale);
    }
}

TEST_F(TickLabels, RotationColourAndCounts) {
    Axes& a = axes();
    a.setProperty("XTickLabelRotation", graph_test::num(45));
    a.setProperty("XColor", row({0.5, 0.25, 0}));
    for (const Call& c : texts(a, 0)) {
        EXPECT_EQ(c.args[2], 45);
        EXPECT_EQ(std::vector<double>(c.args.begin() + 3, c.args.begin() + 7), (std::vector<double>{0.5, 0.25, 0, 1}));
    }
    // Five ticks with three labels draw three, three ticks with five labels three.
    struct Case {
        std::vector<double> ticks;
        std::vector<std::string> labels;
    };
    for (const Case& c : {Case{{0, 0.25, 0.5, 0.75, 1}, {"a", "b", "c"}}, Case{{0, 0.5, 1}, {"a", "b", "c", "d", "e"}}}) {
        // Ticks and labels are put in directly, and no refresh follows, so the mismatched counts
        // reach the renderer as they are. The qualified call goes straight to the base class and
        // skips what Axes adds on top.
        a.majorTicks[0] = c.ticks;
        a.GraphicsBase::setProperty("XTickLabel", makeStringVectorValue(c.labels));
        const std::vector<Call> drawn = texts(a, 0);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[2].texts[0], "c");
    }
    // A tick outside the range draws no label; an axis colour of text draws none at all.
    a.majorTicks[0] = {0, 0.5, 1.5};
    EXPECT_EQ(texts(a, 0).size(), 2u);
    // Written into the property store itself, past setProperty, so the renderer meets a colour
    // that is not a row of numbers.
    a.properties.set("XColor", text("none"));
    EXPECT_TRUE(texts(a, 0).empty());
}

TEST_F(TickLabels, ExponentLabelAtTheFarEndBeyondTheLabels) {
    Axes& a = axes();
    // Picks the exponent labels out by their prefix: rfind with position 0 matches at the start of
    // the text only.
    const auto exponentCalls = [&](const std::vector<Call>& calls) {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.texts[0].rfind("x10^{", 0) == 0) out.push_back(c);
        return out;
    };
    // Puts the axis in the state of a shared factor of 10^-4. It is repeated before each later
    // draw, so that every mode starts from the same exponent.
    const auto show = [&] {
        a.axisScale[0].exponentShown = true;
        a.axisScale[0].labelExponent = 4;
        a.axisScale[0].exponentPositive = false;
    };
    show();
    std::vector<Call> all = texts(a, 0);
    std::vector<Call> exp = exponentCalls(all);
    ASSERT_EQ(exp.size(), 1u);
    EXPECT_EQ(exp[0].texts[0], "x10^{-4}");
    ASSERT_EQ(exp[0].args.size(), 9u);  // drawn with raised script
    const TextExtent e = extent(a, exp[0]);
    // Centred on cornerQ, the far end of the X axis, as cornerP is the near one.
    EXPECT_NEAR(exp[0].args[0] + e.width / 2, a.cornerQ.x * kScale, 1e-6);
    // Below the labels by 5 points and the widest label.
    double widest = 0, lowest = 1e300;
    for (const Call& c : all)
        if (c.texts[0].rfind("x10", 0) != 0) {
            widest = std::max(widest, extent(a, c).width);
            lowest = std::min(lowest, c.args[1] + extent(a, c).height);
        }
    // 5 points are 5 * dpi / 72 pixels, about 6.7 at 96 dpi. The sum in pixels is turned into data
    // units by the vertical factor and then into recorded units.
    const double gap = (5 * render.dpi() / 72 + widest) * a.dataPerPixel[1] * kScale;
    EXPECT_NEAR(lowest - (exp[0].args[1] + e.height), gap, 1e-6);

    // "Auto" draws the labels but no exponent label, "auto" both.
    a.properties.set("XTickLabelMode", text("Auto"));
    show();
    all = texts(a, 0);
    EXPECT_FALSE(all.empty());
    EXPECT_TRUE(exponentCalls(all).empty());
    a.properties.set("XTickLabelMode", text("auto"));
    show();
    EXPECT_EQ(exponentCalls(texts(a, 0)).size(), 1u);
}

TEST_F(TickLabels, PowerLabelsOfALogAxisAreScripted) {
    Axes& a = axes();
    a.setProperty("XScale", text("log"));
    a.setProperty("XLim", row({1, 100}));
    // Fixed ticks keep the count at three, one for each label in the cases.
    a.setProperty("XTick", row({1, 10, 100}));
    struct Case {
        std::vector<std::string> labels;
        std::size_t args;
    };
    for (const Case& c : {Case{{"10^{0}", "10^{1}", "10^{2}"}, 9}, Case{{"1", "10", "100"}, 8}}) {
        a.setProperty("XTickLabel", makeStringVectorValue(c.labels));
        a.refresh();
        const std::vector<Call> drawn = texts(a, 0);
        ASSERT_EQ(drawn.size(), 3u) << c.labels[0];
        for (const Call& d : drawn) EXPECT_EQ(d.args.size(), c.args) << d.texts[0];
    }
}

TEST_F(TickLabels, ThreeDimensionalTicksStandOnTheFloorAndTheZEdge) {
    Axes& a = axes();
    EXPECT_TRUE(texts(a, 2).empty());  // Z end-on in 2-D
    a.applyView({3});
    a.refresh();
    // box0 and box1 are opposite corners and either may hold the larger value, so the bounds are
    // sorted for each direction.
    const double zlo = std::min(a.box0[2], a.box1[2]);
    const double xlo = std::min(a.box0[0], a.box1[0]), xhi = std::max(a.box0[0], a.box1[0]);
    const double ylo = std::min(a.box0[1], a.box1[1]), yhi = std::max(a.box0[1], a.box1[1]);
    // X tick marks lie on the floor, not on the lid.
    target.clear();
    render.setupAxesView(&a);
    render.drawTicks(&a, 0);
    const std::vector<Call> x = target.callsOf("lines");
    ASSERT_FALSE(x.empty());
    for (const Point3& p : x.back().vertices) EXPECT_DOUBLE_EQ(p.z, zlo);

    const std::vector<Call> zLabels = texts(a, 2);
    // Reads the lines left in the target by the Z draw just made; the marks are the last batch.
    const std::vector<Call> z = target.callsOf("lines");
    ASSERT_FALSE(z.empty());
    const std::vector<Point3>& v = z.back().vertices;
    ASSERT_EQ(v.size() % 2, 0u);
    ASSERT_FALSE(v.empty());
    // Vertices come in pairs, the start of a mark and then its end. The equal z of both shows that
    // the mark is level.
    for (std::size_t i = 0; i < v.size(); i += 2) {
        // Each mark starts on a vertical edge and points out of the box.
        EXPECT_TRUE(v[i].x == xlo || v[i].x == xhi);
        EXPECT_TRUE(v[i].y == ylo || v[i].y == yhi);
        EXPECT_EQ(v[i].z, v[i + 1].z);
        EXPECT_TRUE(v[i + 1].x < xlo || v[i + 1].x > xhi || v[i + 1].y < ylo || v[i + 1].y > yhi);
    }
    EXPECT_EQ(zLabels.size(), a.getStringVectorProperty("ZTickLabel").size());
}

TEST_F(TickLabels, AxesBoxSegments) {
    Axes& a = axes();
    // Returns the first line batch that carries colours, which sets the box apart from uncoloured
    // lines. With no such batch it returns an empty call, which counts as 0 vertices.
    const auto box = [&] {
        target.clear();
        render.setupAxesView(&a);
        render.drawAxesBox(&a);
        for (const Call& c : target.callsOf("lines"))
            if (!c.colours.empty()) return c;
        return Call{};
    };
    struct Case {
        bool threeD;
        const char* boxOn;
        const char* style;
        const char* xLocation;
        std::size_t segments;
    };
    // A box in space has 12 edges: "full" draws them all, "back" leaves three out, and with the
    // box off the three axis lines remain. In 2-D, moving X to the origin takes its line out of
    // the open box, 2 to 1, but the closed box keeps its 4 sides.
    for (const Case c : {Case{false, "off", "back", "bottom", 2}, Case{false, "on", "back", "bottom", 4},
                         Case{false, "off", "back", "origin", 1}, Case{false, "on", "back", "origin", 4},
                         Case{true, "on", "back", "bottom", 9}, Case{true, "on", "full", "bottom", 12},
                         Case{true, "off", "back", "bottom", 3}}) {
        a.applyView(c.threeD ? std::vector<double>{3} : std::vector<double>{2});
        a.setProperty("Box", text(c.boxOn));
        a.setProperty("BoxStyle", text(c.style));
        a.setProperty("XAxisLocation", text(c.xLocation));
        a.refresh();
        EXPECT_EQ(box().vertices.size(), 2 * c.segments) << c.threeD << c.boxOn << c.style << c.xLocation;
    }
    // Each axis in its own colour; a text colour leaves that axis out.
    a.applyView({2});
    a.setProperty("Box", text("off"));
    a.setProperty("XAxisLocation", text("bottom"));
    a.setProperty("XColor", row({1, 0, 0}));
    a.refresh();
    Call c = box();
    // One colour for each vertex: 0 and 1 belong to the X line, 2 and 3 to the Y line.
    ASSERT_EQ(c.colours.size(), 4u);
    EXPECT_EQ(c.colours[0], (std::array<double, 4>{1, 0, 0, 1}));
    EXPECT_NE(c.colours[2], c.colours[0]);
    a.properties.set("XColor", text("none"));
    c = box();
    EXPECT_EQ(c.vertices.size(), 2u);
}

}  // namespace
