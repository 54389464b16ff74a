/*
 * Checks how an axes object turns limits into tick positions, minor ticks, tick labels, a shared
 * power of ten and the scaled coordinates used for drawing. Each test starts from a new figure and
 * axes, writes properties or internal fields directly, marks an axis in tickDirty where its ticks
 * or labels are to be redone, and then calls one stage by hand. Exponents are computed before the
 * linear labels and scaled coordinates that depend on them. Indices 0, 1 and 2 stand for x, y and
 * z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

class AxesTicks : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        Figure& f = *new Figure(0);
        axes = new Axes(f.handle, "Axes", true);
        axes->setProperty("NextPlot", textValue("add"));
    }
    void TearDown() override { graph_test::clearObjects(); }
    // ASSERT_EQ leaves only this helper, which keeps the loop from reading past the shorter
    // vector; the calling test goes on. The tolerance grows with the wanted value, 1e-9 at 0 and
    // 1.1e-8 at 10.
    void expectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9 * (1 + std::abs(want[k]))) << what;
    }
    Axes* axes = nullptr;
};

TEST_F(AxesTicks, BeforeAnyLayoutFiveIntervalsAreTheTarget) {
    axes->updateTicks("all", false);
    expectNear(axes->getDoubleVectorProperty("XTick"), {0, 0.2, 0.4, 0.6, 0.8, 1}, "ticks");
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel"), (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
    EXPECT_EQ(axes->getDoubleVectorProperty("XLim"), (std::vector<double>{0, 1}));
    EXPECT_FALSE(axes->tickDirty[0] || axes->tickDirty[1] || axes->tickDirty[2]);
}

TEST_F(AxesTicks, LimitMethodsAfterTheTicks) {
    struct Case {
        const char* method;
        std::vector<double> xlim;
    };
    // The data range 0.3 to 9.7 is 9.4 wide, so "padded" adds 0.658 at both ends and gives -0.358
    // to 10.358. "tickaligned" moves out to the outer ticks 0 and 10.
    for (const Case& c : std::vector<Case>{{"tickaligned", {0, 10}},
                                           {"tight", {0.3, 9.7}},
                                           {"padded", {0.3 - 0.07 * 9.4, 9.7 + 0.07 * 9.4}}}) {
        // updateTicks writes XLim, so a case must not inherit the axes of the one before; SetUp
        // also points the member at the new axes.
        graph_test::clearObjects();
        SetUp();
        // The qualified call runs the base class's setter, so nothing that Axes adds in its own
        // setter takes part.
        axes->GraphicsBase::setProperty("XLimitMethod", textValue(c.method));
        axes->autoLimits[0] = {0.3, 9.7};
        axes->tickDirty[0] = true;
        axes->updateTicks("x", true);
        // The ticks are the same for the three methods, even where 0 and 10 lie outside the tight
        // limits.
        expectNear(axes->getDoubleVectorProperty("XTick"), {0, 2, 4, 6, 8, 10}, c.method);
        expectNear(axes->getDoubleVectorProperty("XLim"), c.xlim, c.method);
    }
}

TEST_F(AxesTicks, AnUnmeasurableLabelAllowsAtMostTenIntervals) {
    // Without a GUI every text measures 0 by 0.
    axes->axisExtents[0] = {600, 10};
    axes->axisExtents[1] = {10, 600};
    axes->updateTicks("all", false);
    // Ten intervals on 0 to 1 have eleven ends.
    EXPECT_EQ(axes->getDoubleVectorProperty("XTick").size(), 11u);
    EXPECT_EQ(axes->getDoubleVectorProperty("YTick").size(), 11u);
}

TEST_F(AxesTicks, MinorTicksFillEachIntervalWithFour) {
    axes->GraphicsBase::setProperty("XLim", rowValue({0, 2}));
    axes->GraphicsBase::setProperty("XMinorTick", textValue("on"));
    // The minor ticks are built from this field, not from the XTick property. Four of them cut an
    // interval into five parts, here 0.2 wide, and the major positions are not repeated.
    axes->majorTicks[0] = {0, 1, 2};
    axes->updateMinorTicks();
    expectNear(axes->minorTicks[0], {0.2, 0.4, 0.6, 0.8, 1.2, 1.4, 1.6, 1.8}, "minor");
    // A major tick just outside the limits still bounds minor ticks; one further out does not.
    axes->majorTicks[0] = {-1e-11, 1, 2 + 1e-9};
    axes->updateMinorTicks();
    // An overshoot of 1e-9 drops the upper tick, so the stretch from 1 to 2 has no closing tick
    // and stays empty, while 1e-11 is within the tolerance.
    expectNear(axes->minorTicks[0], {0.2, 0.4, 0.6, 0.8}, "edges");
}

TEST_F(AxesTicks, LabelsShowTheLabelExponentOrPowersOfTen) {
    axes->GraphicsBase::setProperty("XLim", rowValue({0, 10000}));
    axes->GraphicsBase::setProperty("XTick", rowValue({0, 2000, 4000, 6000, 8000, 10000}));
    axes->tickDirty[0] = true;
    axes->computeScaleExponents();
    axes->updateTickLabels();
    // The limit 10000 gives 3 and not 4, so the last label reads 10; 12345 in the test below gives
    // 4.
    EXPECT_EQ(axes->axisScale[0].labelExponent, 3);
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel"), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
    EXPECT_EQ(axes->exponentLabelText("x"), "x10^{3}");
    axes->GraphicsBase::setProperty("XTickLabelMode", textValue("Manual"));
    EXPECT_EQ(axes->exponentLabelText("x"), "");

    axes->setProperty("YScale", textValue("log"));
    axes->GraphicsBase::setProperty("YTick", rowValue({10, 100, 1000}));
    axes->tickDirty[1] = true;
    axes->updateTickLabels();
    EXPECT_EQ(axes->getStringVectorProperty("YTickLabel"), (std::vector<std::string>{"10^{1}", "10^{2}", "10^{3}"}));

    // A step below 1e-5 takes the general form, which keeps every digit.
    axes->GraphicsBase::setProperty("ZTick", rowValue({1, 1.0000005, 1.000001}));
    axes->GraphicsBase::setProperty("ZLim", rowValue({1, 1.000001}));
    axes->tickDirty[2] = true;
    axes->updateTickLabels();
    EXPECT_EQ(axes->getStringVectorProperty("ZTickLabel"), (std::vector<std::string>{"1", "1.0000005", "1.000001"}));
}

TEST_F(AxesTicks, ExponentsAndDrawingCoordinates) {
    struct Case {
        std::vector<double> xlim;
        int exponent;
        bool positive;
        std::vector<double> drawn;
    };
    // The exponent is kept as a magnitude with a separate sign, and drawn values keep two more
    // decades than labels: 12345 / 10^(4-2) = 123.45, and 2e-6 * 10^(6-2) = 0.02. Exponent 0
    // leaves the values alone.
    for (const Case& c : std::vector<Case>{{{0, 12345}, 4, true, {0, 123.45}},
                                           {{2e-6, 5e-6}, 6, false, {0.02, 0.05}},
                                           {{2, 8}, 0, true, {2, 8}}}) {
        axes->GraphicsBase::setProperty("XLim", rowValue(c.xlim));
        axes->tickDirty[0] = true;
        axes->computeScaleExponents();
        EXPECT_EQ(axes->axisScale[0].labelExponent, c.exponent) << c.xlim[1];
        EXPECT_EQ(axes->axisScale[0].exponentPositive, c.positive) << c.xlim[1];
        EXPECT_EQ(axes->axisScale[0].exponentShown, c.exponent != 0) << c.xlim[1];
        double lo = c.xlim[0], hi = c.xlim[1];
        axes->toScaledRange(lo, hi, "x");
        expectNear({lo, hi}, c.drawn, "drawn");
    }
    // A range tiny beside its values is drawn from a whole-number offset.
    axes->GraphicsBase::setProperty("XLim", rowValue({100000, 100000.002}));
    axes->tickDirty[0] = true;
    axes->computeScaleExponents();
    EXPECT_TRUE(axes->axisScale[0].offsetInUse);
    EXPECT_EQ(axes->axisScale[0].offset, 10000000);
    double x = 100000.001, y = 0.5, z = 0.5;
    dataToScaled(x, y, z, axes);
    // 100000.001 times 100 is 10000000.1, and taking off the offset leaves 0.1. Doubles near 1e7
    // are about 2e-9 apart, hence the wider tolerance.
    EXPECT_NEAR(x, 0.1, 1e-6);
    scaledToData(x, y, z, axes);
    EXPECT_NEAR(x, 100000.001, 1e-9);

    axes->setProperty("XScale", textValue("log"));
    axes->GraphicsBase::setProperty("XLim", rowValue({1e300, 1e305}));
    std::vector<double> limits{1e300, 1e305};
    axes->shiftLimits(limits, 5, "x");
    // The limits move by three decades and keep their ratio of 1e5; one decade more would take the
    // upper limit to 1e309, past the largest double. Dividing first makes the tolerance relative.
    EXPECT_NEAR(limits[0] / 1e303, 1, 1e-9);
    EXPECT_NEAR(limits[1] / 1e308, 1, 1e-9);
    double zero = 0;
    dataToScaled(zero, y, z, axes);
    // Zero has no logarithm, so it becomes NaN rather than a position.
    EXPECT_TRUE(std::isnan(zero));
}

}  // namespace
