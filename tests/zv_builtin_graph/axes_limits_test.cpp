/*
 * Checks how an axes turns the data of its plots into limits, ticks, labels and colour limits. The
 * fixture builds a figure and an axes, a TestPlot attaches itself through the axes' handle, and
 * updateLimits then reads the plots and writes both plain fields such as autoLimits and properties
 * such as XLim. Data, scale and modes therefore have to be in place before the update whose
 * results are read. The objects outlive the function that creates them, so they are cleared around
 * each test and again between the cases of a table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/image_object.hpp"
#include "objects/marker_objects.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

constexpr double inf = std::numeric_limits<double>::infinity();

// A plot object with data and, optionally, a colour data range.
struct TestPlot : DrawObject {
    bool hasColour = false;
    double colour[2] = {0, 0};
    // The qualified GraphicsBase calls bypass any override of setProperty, so no setter of a
    // derived class reacts while the data goes in.
    TestPlot(Axes& axes, const std::vector<double>& x, const std::vector<double>& y) : DrawObject(axes.handle, "Line", "line") {
        GraphicsBase::setProperty("XData", rowValue(x));
        GraphicsBase::setProperty("YData", rowValue(y));
    }
    // Returning false leaves lo and hi untouched and means that the plot has no colour range. That
    // is the default, so a test has to set hasColour before the plot can influence CLim.
    bool queryRangeFirst(double* lo, double* hi) const override {
        if (!hasColour) return false;
        *lo = colour[0];
        *hi = colour[1];
        return true;
    }
};

// Keeps a borrowed pointer to the current axes. A pointer obtained before clearObjects must not be
// used after it, so a test that clears in the middle has to assign axes again.
class AxesLimits : public ::testing::Test {
protected:
    // The table tests also call this by hand, because gtest runs it once per test and not once per
    // case. NextPlot is set to add so that a new plot joins the earlier ones instead of replacing
    // them.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        Figure& f = *new Figure(0);
        axes = new Axes(f.handle, "Axes", true);
        axes->setProperty("NextPlot", textValue("add"));
    }
    void TearDown() override { graph_test::clearObjects(); }
    // Exact equality is tried first because two equal infinities differ by NaN, which no tolerance
    // accepts. The tolerance grows with the wanted value: for 10 it is 1.1e-11. A size mismatch
    // returns from this helper only, so the calling test carries on with its next check.
    void expectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t k = 0; k < got.size(); ++k)
            if (got[k] != want[k]) {
                EXPECT_NEAR(got[k], want[k], 1e-12 * (1 + std::abs(want[k]))) << what;
            }
    }
    Axes* axes = nullptr;
};

TEST_F(AxesLimits, AnEmptyAxesGetsTheDefaultLimits) {
    axes->updateLimits();
    EXPECT_EQ(axes->getDoubleVectorProperty("XLim"), (std::vector<double>{0, 1}));
    EXPECT_EQ(axes->getDoubleVectorProperty("YLim"), (std::vector<double>{0, 1}));
    EXPECT_EQ(axes->getDoubleVectorProperty("ZLim"), (std::vector<double>{-1, 1}));
    EXPECT_EQ(axes->autoCLim, (std::vector<double>{0, 1}));
    EXPECT_EQ(axes->bubbleLimits, (std::vector<double>{0, 1}));
}

TEST_F(AxesLimits, DataRangesBecomeLimits) {
    // An empty manual vector means that the limits stay automatic, and mode is then not applied.
    // The two results are kept apart because autoLimits is the range worked out by the update,
    // while xlim is what the property holds afterwards.
    struct Case {
        const char* name;
        std::vector<double> x;
        const char* mode;
        std::vector<double> manual;
        const char* method;
        std::vector<double> autoLimits, xlim;
    };
    // A single value 5 is widened by 0.5 on both sides, and all zeros become -1 to 1. With
    // tickaligned, 0.3 to 9.7 stays in autoLimits but XLim is rounded out to 0 to 10. With padded,
    // 7% of the span is added at both ends, so 0 to 10 gives -0.7 to 10.7. A manual -Inf stays in
    // XLim while autoLimits takes the data minimum 1 in its place.
    const std::vector<Case> cases{
        {"one point", {5}, "auto", {}, "tickaligned", {4.5, 5.5}, {4.5, 5.5}},
        {"all zero", {0, 0}, "auto", {}, "tickaligned", {-1, 1}, {-1, 1}},
        {"below the resolution", {0, 1e-17}, "auto", {}, "tight", {0, 1.1e-17}, {0, 1.1e-17}},
        {"tick aligned", {0.3, 9.7}, "auto", {}, "tickaligned", {0.3, 9.7}, {0, 10}},
        {"tight", {0.3, 9.7}, "auto", {}, "tight", {0.3, 9.7}, {0.3, 9.7}},
        {"padded", {0, 10}, "auto", {}, "padded", {0, 10}, {-0.7, 10.7}},
        {"non-finite data", {NAN, inf, 2, 4}, "auto", {}, "tight", {2, 4}, {2, 4}},
        {"manual lower end from the data", {1, 10}, "manual", {-inf, 5}, "tight", {1, 5}, {-inf, 5}},
        {"manual zeros", {1, 10}, "manual", {0, 0}, "tight", {-1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Every case needs a new axes, since the limits, modes and plots of the previous one would
        // otherwise feed into this update.
        graph_test::clearObjects();
        SetUp();
        new TestPlot(*axes, c.x, std::vector<double>(c.x.size(), 1));
        axes->setProperty("XLimitMethod", textValue(c.method));
        if (!c.manual.empty()) {
            // Stored through the base class because the axes' own setter can refuse a pair such as
            // [0 0], whose second element is not greater than the first.
            axes->GraphicsBase::setProperty("XLim", rowValue(c.manual));
            axes->GraphicsBase::setProperty("XLimMode", textValue(c.mode));
        }
        axes->updateLimits();
        expectNear(axes->autoLimits[0], c.autoLimits, c.name);
        expectNear(axes->getDoubleVectorProperty("XLim"), c.xlim, c.name);
    }
}

// The data range skips NaN and infinities wherever they sit: in the vector blocks, in the tail
// past the last whole block, or at the element that would be the extreme.
TEST_F(AxesLimits, DataRangeSkipsNonFiniteValuesAnywhere) {
    struct Case {
        const char* name;
        long length;
        std::vector<std::pair<long, double>> values;
        std::vector<double> range;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Indices count from zero, so length 67 with values at 65 and 66 puts both extremes in the
    // last two elements. Elements not listed are 1, which lies inside -3 to 7 and cannot change
    // the range. In the last case nothing is lower, so the filler itself becomes the minimum.
    const std::vector<Case> cases{
        {"extremes in the blocks", 64, {{3, -3}, {40, 7}, {5, nan}}, {-3, 7}},
        {"extremes in the tail", 67, {{65, -3}, {66, 7}, {0, nan}}, {-3, 7}},
        {"shorter than a block", 5, {{0, 7}, {4, -3}, {2, nan}}, {-3, 7}},
        {"NaN first and last", 33, {{0, nan}, {32, nan}, {16, -3}, {17, 7}}, {-3, 7}},
        {"infinities of both signs", 50, {{1, inf}, {2, -inf}, {49, inf}, {10, -3}, {48, 7}}, {-3, 7}},
        {"+Inf alone", 40, {{39, inf}, {20, -3}, {21, 7}}, {-3, 7}},
        {"-Inf in the tail", 35, {{34, -inf}, {20, -3}, {21, 7}}, {-3, 7}},
        {"one value above the rest", 20, {{7, 7}}, {1, 7}},
    };
    for (const Case& c : cases) {
        graph_test::clearObjects();
        SetUp();
        std::vector<double> x(static_cast<std::size_t>(c.length), 1.0);
        for (const auto& [at, v] : c.values) x[static_cast<std::size_t>(at)] = v;
        new TestPlot(*axes, x, std::vector<double>(x.size(), 1));
        axes->setProperty("XLimitMethod", textValue("tight"));
        axes->updateLimits();
        expectNear(axes->autoLimits[0], c.range, c.name);
    }
    // Nothing finite at all: the default range.
    graph_test::clearObjects();
    SetUp();
    // With every x dropped the axis has no range left and gets 0 to 1, as an axes without plots
    // does.
    new TestPlot(*axes, std::vector<double>(40, nan), std::vector<double>(40, 1));
    axes->updateLimits();
    expectNear(axes->autoLimits[0], {0, 1}, "all NaN");
}

TEST_F(AxesLimits, TicksAndLabelsFollowTheLimitsInAutoModeOnly) {
    // The limits round out to 0 to 10, which is why eleven labels are expected although the data
    // starts at 0.3.
    new TestPlot(*axes, {0.3, 9.7}, {1, 2});
    axes->updateLimits();
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel"),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // Only the tick positions become manual here; the label mode is left alone. XTick must
    // therefore stay at 3 while the labels are rebuilt for the new limits 0 to 100.
    axes->GraphicsBase::setProperty("XTickMode", textValue("manual"));
    axes->GraphicsBase::setProperty("XTick", rowValue({3}));
    axes->GraphicsBase::setProperty("XLimMode", textValue("manual"));
    axes->GraphicsBase::setProperty("XLim", rowValue({0, 100}));
    // Raised by hand because the base setter skips the marking that the axes' own setter does when
    // limits change.
    axes->tickDirty[0] = true;
    axes->updateLimits();
    EXPECT_EQ(axes->getDoubleVectorProperty("XTick"), (std::vector<double>{3}));
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel").front(), "0");
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel").back(), "100");
    // Nothing moved and nothing is dirty: the labels stay as they are.
    axes->GraphicsBase::setProperty("XTickLabel", textValue("kept"));
    axes->tickDirty[0] = false;
    axes->updateLimits();
    EXPECT_EQ(axes->getStringProperty("XTickLabel"), "kept");
}

TEST_F(AxesLimits, LogarithmicAxesKeepOneSideOfZero) {
    axes->setProperty("XScale", textValue("log"));
    // Two zeros are needed to show the rule: one is dropped and the other still makes the data
    // minimum 0. A logarithmic axis cannot start at 0, so XLim begins at 1 and the labels cover
    // the four powers from 1 to 1000.
    new TestPlot(*axes, {0, 0, 10, 1000}, {1, 2, 3, 4});
    axes->updateLimits();
    // Only the first zero is left out.
    EXPECT_EQ(axes->logDataRange[0], (std::vector<double>{0, 1000}));
    EXPECT_EQ(axes->getDoubleVectorProperty("XLim"), (std::vector<double>{1, 1000}));
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel"),
              (std::vector<std::string>{"10^{0}", "10^{1}", "10^{2}", "10^{3}"}));

    // Limits stored without the axes' own setter that straddle zero fall back to [0.1 1].
    axes->logDataRange[0] = {0.5, 200};
    axes->GraphicsBase::setProperty("XLimMode", textValue("manual"));
    axes->GraphicsBase::setProperty("XLim", rowValue({-5, 0}));
    axes->updateLimits();
    EXPECT_EQ(axes->autoLimits[0], (std::vector<double>{0.1, 1}));
    // The ticks have to be built from the fallback limits and not from the stored -5 to 0, so they
    // start at 0.1 and end at 1.
    const std::vector<double> ticks = axes->getDoubleVectorProperty("XTick");
    ASSERT_FALSE(ticks.empty());
    EXPECT_DOUBLE_EQ(ticks.front(), 0.1);
    EXPECT_DOUBLE_EQ(ticks.back(), 1);
}

TEST_F(AxesLimits, OneColourValueGivesLimitsOneEitherSide) {
    auto* plot = new TestPlot(*axes, {1, 2}, {1, 2});
    plot->hasColour = true;
    // Equal ends leave a colour range of no width, so 3 is widened to 2 to 4.
    plot->colour[0] = plot->colour[1] = 3;
    axes->updateLimits();
    EXPECT_EQ(axes->getDoubleVectorProperty("CLim"), (std::vector<double>{2, 4}));
    EXPECT_EQ(axes->autoCLim, (std::vector<double>{2, 4}));
    // In manual mode CLim keeps 2 to 4, while autoCLim still follows the data to 3 to 9.
    axes->GraphicsBase::setProperty("CLimMode", textValue("manual"));
    plot->colour[1] = 9;
    axes->updateLimits();
    EXPECT_EQ(axes->getDoubleVectorProperty("CLim"), (std::vector<double>{2, 4}));
    EXPECT_EQ(axes->autoCLim, (std::vector<double>{3, 9}));
}

TEST_F(AxesLimits, LogarithmicMaskTurnsTheOtherSideIntoNaN) {
    axes->setProperty("XScale", textValue("log"));
    axes->GraphicsBase::setProperty("XLim", rowValue({1, 100}));
    // The vectors are rebuilt for both values of keep because the mask edits them in place. XLim
    // is positive, so -2 becomes NaN either way. With keep set, 0 turns into 1e-308, a tiny
    // positive number whose logarithm is finite; otherwise it becomes NaN too.
    for (bool keep : {true, false}) {
        std::vector<double> x{-2, 0, 3}, y{-2, 0, 3};
        axes->maskForLogScale(x, y, keep);
        EXPECT_TRUE(std::isnan(x[0]));
        if (keep)
            EXPECT_EQ(x[1], 1e-308);
        else
            EXPECT_TRUE(std::isnan(x[1]));
        EXPECT_EQ(x[2], 3);
        EXPECT_EQ(y, (std::vector<double>{-2, 0, 3})) << "linear y is left alone";
    }
    double lo, hi, pos, neg;
    // The outputs are the minimum, the maximum, the smallest positive value and the negative value
    // closest to zero. NaN and -Inf are skipped, which leaves -3, 2, 7 and -1 and so gives -3, 7,
    // 2 and -1.
    finiteStats({NAN, -3, 2, -inf, 7, -1}, lo, hi, pos, neg);
    EXPECT_EQ((std::vector<double>{lo, hi, pos, neg}), (std::vector<double>{-3, 7, 2, -1}));
}

TEST_F(AxesLimits, PlotKindsThatSizeThemselves) {
    new TestPlot(*axes, {5, 6}, {5, 6});
    // An image left with neither CData nor extents adds nothing.
    auto* image = new ImageObject(axes->handle, "Image", "Image");
    image->setProperty("CData", rowValue({}));
    // If this lone 1 were counted, the lower limit would fall below the 5 that the line supplies.
    image->setProperty("XData", rowValue({1}));
    ASSERT_FALSE(image->extentValid);
    axes->updateLimits();
    EXPECT_EQ(axes->autoLimits[0], (std::vector<double>{5, 6}));
    EXPECT_FALSE(axes->onlyBar3);

    // A bubble chart is measured by its own handler at this update, not by what it last held.
    graph_test::clearObjects();
    Figure& f = *new Figure(0);
    axes = new Axes(f.handle, "Axes", true);
    auto* bubbles = new BubbleChartObject(axes->handle, "BubbleChart", "Bubblechart");
    bubbles->GraphicsBase::setProperty("XData", rowValue({1, 2}));
    bubbles->GraphicsBase::setProperty("YData", rowValue({3, 4}));
    bubbles->rangeFromData = false;
    // Stale ranges far away from the data make a missed measurement visible: with 100 to 200 still
    // in use, the upper x limit could not be 3 or less.
    bubbles->ranges[0] = {100, 200};
    bubbles->ranges[1] = {100, 200};
    axes->updateLimits();
    EXPECT_LE(axes->autoLimits[0][1], 3);
    // One-sided bounds leave room for whatever margin the chart adds around y values 3 to 4.
    EXPECT_LE(axes->autoLimits[1][0], 3);
    EXPECT_GE(axes->autoLimits[1][1], 4);

    // Three-dimensional bars (and text) leave the axes marked as holding bars only.
    graph_test::clearObjects();
    Figure& g = *new Figure(0);
    axes = new Axes(g.handle, "Axes", true);
    auto* bar = new TestPlot(*axes, {1, 2}, {1, 2});
    // Built with the same constructor and data as the line added below, so role alone decides
    // whether the axes counts as holding bars only.
    bar->role = "Bar3";
    axes->updateLimits();
    EXPECT_TRUE(axes->onlyBar3);
    new TestPlot(*axes, {1, 2}, {1, 2});
    axes->updateLimits();
    EXPECT_FALSE(axes->onlyBar3);
}

}  // namespace
