/*
 * Checks which texts a polar axes sends to the renderer and where. An axes is refreshed, drawn
 * through OpenglRender into a recording target, and the recorded "text" calls are compared with
 * the axes' anchors and label positions. In those calls the first two arguments are the position
 * and the third is the rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/polar_axes.hpp"
#include "objects/units.hpp"
#include "plotting/format_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"
#include "text/text_measure.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;
using Call = RecordingDrawTarget::Call;
constexpr double kInf = std::numeric_limits<double>::infinity();

class PolarLabels : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        render.setSize(800, 690);
    }
    void TearDown() override { graph_test::clearObjects(); }
    PolarAxes& axes() {
        // Each call makes another figure and axes, so a test calls this once and keeps the
        // reference.
        auto& a = *new PolarAxes((new Figure(0))->handle);
        a.refresh();
        return a;
    }
    std::vector<Call> draw(PolarAxes& a) {
        // The refresh brings the anchors up to date with properties changed since the last
        // drawing. Clearing the target afterwards drops calls from an earlier draw, so the result
        // covers this one alone.
        a.refresh();
        target.clear();
        render.drawObject(a.handle);
        return target.callsOf("text");
    }
    static std::vector<std::string> textsOf(const std::vector<Call>& calls) {
        std::vector<std::string> out;
        // A call without text becomes an empty string, which keeps the list aligned with the
        // calls.
        for (const Call& c : calls) out.push_back(c.texts.empty() ? "" : c.texts[0]);
        return out;
    }
    // Must stay declared before render: members are initialised in declaration order, and render
    // is constructed from target.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(PolarLabels, ThetaLabelsShowTheSharedEndOfAFullCircleOnce) {
    PolarAxes& a = axes();
    // Turns off the radial labels, so the recorded texts are the angle labels alone.
    a.setProperty("RColor", text("none"));
    std::vector<Call> t = draw(a);
    EXPECT_EQ(textsOf(t), (std::vector<std::string>{"0", "30", "60", "90", "120", "150", "180", "210", "240", "270",
                                                    "300", "330"}));
    // There are 13 anchors for 12 texts. The dropped label is the last one, so text i still
    // belongs to anchor i.
    ASSERT_LE(t.size(), a.thetaLabelAnchors.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_DOUBLE_EQ(t[i].args[0], a.thetaLabelAnchors[i].x);
        EXPECT_DOUBLE_EQ(t[i].args[1], a.thetaLabelAnchors[i].y);
        EXPECT_EQ(t[i].args[2], 0);
    }
    struct Case {
        std::vector<double> lim;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{{0, 90}, {"0", "30", "60", "90"}},
                          // Only the upper end automatic: the first label goes instead of the last.
                          Case{{0, kInf}, {"30", "60", "90", "120", "150", "180", "210", "240", "270", "300", "330", "360"}}}) {
        a.setProperty("ThetaLim", row({c.lim[0], c.lim[1]}));
        EXPECT_EQ(textsOf(draw(a)), c.shown) << c.lim[1];
    }
    // Manual labels repeat over the anchors; a full circle drops the last one.
    a.setProperty("ThetaLim", row({0, 360}));
    a.setProperty("ThetaTickLabel", makeStringVectorValue({"a", "b"}));
    t = draw(a);
    // Position 11 shows label 11 mod 2 = 1, the "b"; the thirteenth position coincides with the
    // first and stays empty.
    ASSERT_EQ(t.size(), 12u);
    EXPECT_EQ(t[0].texts[0], "a");
    EXPECT_EQ(t[1].texts[0], "b");
    EXPECT_EQ(t[11].texts[0], "b");
    a.setProperty("ThetaColor", text("none"));
    // The radial colour is still "none" from the start of the test, so no text remains at all.
    EXPECT_TRUE(draw(a).empty());
}

TEST_F(PolarLabels, RadialLabelsCarryTheirPowerOfTen) {
    PolarAxes& a = axes();
    a.setProperty("ThetaColor", text("none"));
    a.setProperty("RLim", row({0, 50000}));
    a.setProperty("RTickLabelRotation", graph_test::num(30));
    const std::vector<Call> r = draw(a);
    ASSERT_EQ(r.size(), a.rLabelAnchors.size());
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0].texts[0], "0");
    EXPECT_EQ(r[0].args.size(), 8u);  // plain
    // Index 2 is the tick at 20000, written as 20000 / 10^4 = 2 times the power.
    EXPECT_EQ(r[2].texts[0], "2×10^{4}");
    EXPECT_EQ(r[2].args.size(), 9u);  // raised script
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].args[2], 30);
        // The rotation is passed separately and does not move the anchor.
        EXPECT_DOUBLE_EQ(r[i].args[0], a.rLabelAnchors[i].x);
    }
    a.setProperty("RColor", text("none"));
    EXPECT_TRUE(draw(a).empty());
}

TEST_F(PolarLabels, TitlesAreDrawnAtTheirLayoutPositionsEvenWhenTheAxesIsHidden) {
    PolarAxes& a = axes();
    a.findLabel("title")->setProperty("String", text("Title"));
    a.findLabel("subtitle")->setProperty("String", text("Sub"));
    a.setProperty("Visible", text("off"));
    std::vector<Call> t = draw(a);
    // Hidden: no tick labels, the two titles only.
    ASSERT_EQ(textsOf(t), (std::vector<std::string>{"Title", "Sub"}));
    const std::vector<double> at = a.labelPosition("title");
    ASSERT_GE(at.size(), 2u);
    const TextExtent e = measureText("Title", makeGraphFont(*a.findLabel("title")));
    // The layout position is the centre of the title while the recorded one is its corner, so half
    // the measured size is added.
    EXPECT_NEAR(t[0].args[0] + e.width / 2, at[0], 1e-6);
    EXPECT_NEAR(t[0].args[1] + e.height / 2, at[1], 1e-6);
    // With y growing upwards, the title stands above the subtitle.
    EXPECT_GT(at[1], a.labelPosition("subtitle")[1]);
    // A title colour of "none" draws no glyphs.
    a.findLabel("title")->setProperty("Color", text("none"));
    EXPECT_EQ(textsOf(draw(a)), std::vector<std::string>{"Sub"});
}

}  // namespace
