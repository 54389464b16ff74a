/*
 * Checks the numbers behind box charts and binned scatter plots without drawing them. Box charts
 * are prepared from X and Y data into one statistics record per box, and their update handler
 * repeats this only for certain property names. The statistics are also compared with a plain sort
 * of the same values. For binned scatter plots the free functions for counts, edges and colour bar
 * ticks are tested alone, then updateBinscatter applies them to stored properties and writes
 * edges, counts and limits back to the object and CLim to its axes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/statistic_charts.hpp"
#include "objects/value_text.hpp"
#include "plot2d/binscatter.hpp"
#include "plot2d/boxchart.hpp"
#include "support/graph_stand_in.hpp"
#include "support/object_fixture.hpp"

namespace {

using namespace zelv::graph;
using graph_test::text;
using graph_test::objects::array;
using graph_test::objects::row;

const double nan = std::numeric_limits<double>::quiet_NaN();

class BoxAndBinscatter : public graph_test::objects::ColourOrderAxes {
protected:
    // Checks are off while the data goes in, since XData and YData are set one after the other and
    // needn't match in between. They are on again before the chart is prepared.
    BoxChartObject* box(const value_ptr& x, const value_ptr& y) {
        auto* b = new BoxChartObject(axes->handle, "BoxChart", "BoxChart");
        b->checksEnabled = false;
        b->setProperty("XData", x);
        b->setProperty("YData", y);
        b->checksEnabled = true;
        prepareBoxChart(*b);
        return b;
    }
    // Only stores the data, through the base setter. Nothing is binned until the test calls
    // updateBinscatter, so bin counts and modes can be set in between.
    BinscatterObject* bins(const std::vector<double>& x, const std::vector<double>& y) {
        auto* b = new BinscatterObject(axes->handle, "Binscatter", "Binscatter");
        b->GraphicsBase::setProperty("XData", rowValue(x));
        b->GraphicsBase::setProperty("YData", rowValue(y));
        return b;
    }
};

TEST_F(BoxAndBinscatter, BoxesFromGroupsAndColumns) {
    // One value: everything at 5, limits x [0.5 1.5], y [5 5].
    BoxChartObject* one = box(row({1}), row({5}));
    ASSERT_EQ(one->boxStatistics.size(), 1u);
    const BoxStatistics& s = one->boxStatistics[0];
    for (double v : {s.median, s.lowerQuartile, s.upperQuartile, s.lowerWhisker, s.upperWhisker, s.notchLower, s.notchUpper})
        EXPECT_EQ(v, 5);
    EXPECT_TRUE(s.outliers.empty());
    EXPECT_FALSE(one->rangeFromData);
    EXPECT_EQ(one->ranges[0], (std::pair<double, double>{0.5, 1.5}));
    EXPECT_EQ(one->ranges[1], (std::pair<double, double>{5, 5}));

    // Groups by value, in ascending order; a NaN group is left out.
    BoxChartObject* g = box(row({3, 1, 3, 2, nan}), row({10, 20, 30, 40, 99}));
    EXPECT_EQ(g->boxPositions, (std::vector<double>{1, 2, 3}));
    ASSERT_EQ(g->boxStatistics.size(), 3u);
    EXPECT_EQ(g->boxStatistics[0].median, 20);
    EXPECT_EQ(g->boxStatistics[1].median, 40);
    EXPECT_EQ(g->boxStatistics[2].median, 20);
    EXPECT_EQ(g->boxStatistics[2].lowerWhisker, 10);
    EXPECT_EQ(g->boxStatistics[2].upperWhisker, 30);
    EXPECT_EQ(g->ranges[1], (std::pair<double, double>{10, 40}));

    // Columns: one box each; an all-NaN column adds nothing to the limits.
    BoxChartObject* c = box(row({1, 2, 3}), array({2, 3}, {1, 2, nan, nan, 7, 9}));
    EXPECT_EQ(c->boxPositions, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(c->ranges[0], (std::pair<double, double>{0.5, 3.5}));
    EXPECT_EQ(c->ranges[1], (std::pair<double, double>{1, 9}));
    c->setProperty("Orientation", text("horizontal"));
    boxChartUpdateHandler({c}, {{"Orientation", text("horizontal")}});
    EXPECT_EQ(c->ranges[1], (std::pair<double, double>{0.5, 3.5}));
    EXPECT_EQ(c->ranges[0], (std::pair<double, double>{1, 9}));

    // Only data and orientation changes prepare again.
    c->boxStatistics.clear();
    boxChartUpdateHandler({c}, {{"Tag", text("t")}});
    EXPECT_TRUE(c->boxStatistics.empty());
    boxChartUpdateHandler({c}, {{"YData", text("")}});
    EXPECT_EQ(c->boxStatistics.size(), 3u);
}

// Selection gives what sorting gives, on small and on large groups (the large ones go through
// buckets), with outliers at both ends.
TEST(BoxStatisticsBySelection, MatchesSortedQuantiles) {
    for (std::size_t n : {1u, 2u, 3u, 4u, 7u, 10u, 100001u}) {
        std::vector<double> v;
        // 7919 and 1000 have no common factor, so each thousand steps gives each value from -500
        // to 499 once. The large group thus holds about a hundred copies of each, which also tries
        // selection among equal values.
        for (std::size_t k = 0; k < n; ++k) v.push_back(std::fmod(static_cast<double>(k) * 7919.0, 1000.0) - 500.0);
        if (n > 4) v[0] = 1e6, v[1] = -1e6;
        std::vector<double> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        // Interpolates between the order statistics next to n * q, with both indexes clamped to
        // the data. For n = 4 and q = 0.25, x = 1 and i = 1, which gives the mean of the first two
        // values. For n = 1 both indexes fall on the single value.
        const auto midpoint = [&](double q) {
            const double x = static_cast<double>(n) * q, i = std::floor(x + 0.5);
            const double a = sorted[static_cast<std::size_t>(std::max(1.0, i)) - 1];
            const double b = sorted[static_cast<std::size_t>(std::min(static_cast<double>(n), i + 1)) - 1];
            return (x - i + 0.5) * b + (0.5 - x + i) * a;
        };
        const BoxStatistics s = boxStatisticsOf(v);
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        EXPECT_DOUBLE_EQ(s.median, median) << n;
        EXPECT_DOUBLE_EQ(s.lowerQuartile, midpoint(0.25)) << n;
        EXPECT_DOUBLE_EQ(s.upperQuartile, midpoint(0.75)) << n;
        const double iqr = s.upperQuartile - s.lowerQuartile;
        std::vector<double> out;
        // Walking the sorted values gives the expected outliers in ascending order, so the order
        // in s.outliers is checked too.
        for (double x : sorted)
            if (x < s.lowerQuartile - 1.5 * iqr || x > s.upperQuartile + 1.5 * iqr) out.push_back(x);
        EXPECT_EQ(s.outliers, out) << n;
        // With one planted outlier at each end, the whiskers stop at the second smallest and
        // second largest value.
        if (n > 4) {
            EXPECT_EQ(s.lowerWhisker, sorted[1]) << n;
            EXPECT_EQ(s.upperWhisker, sorted[n - 2]) << n;
        }
    }
}

TEST(BinscatterRules, ColourBarTicks) {
    struct Case {
        int smallest, largest;
        double lo, hi;
        std::vector<double> ticks;
    };
    // The step is a power of ten: 1 up to a largest count of 8, 10 for 45 and 1000 for 1234. The
    // upper limit is a multiple of it, 45 giving 50, and a smallest count above zero puts the
    // lower limit a step below, 3 giving 2 and 20 giving 10. A largest count of 9 shows just the
    // two ends.
    const Case cases[] = {
        {0, 0, 0, 1, {0, 1}},
        {0, 7, 0, 7, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 9, 0, 9, {0, 9}},
        {0, 10, 0, 20, {0, 10, 20}},
        {0, 45, 0, 50, {0, 10, 20, 30, 40, 50}},
        {3, 8, 2, 8, {2, 3, 4, 5, 6, 7, 8}},
        {20, 35, 10, 40, {10, 20, 30, 40}},
        {0, 1234, 0, 2000, {0, 1000, 2000}},
    };
    for (const Case& c : cases) {
        const ColorBarScale s = binCountTicks(c.smallest, c.largest);
        EXPECT_EQ(s.limits[0], c.lo) << c.smallest << ".." << c.largest;
        EXPECT_EQ(s.limits[1], c.hi) << c.smallest << ".." << c.largest;
        EXPECT_EQ(s.ticks, c.ticks) << c.smallest << ".." << c.largest;
        ASSERT_EQ(s.labels.size(), s.ticks.size());
        EXPECT_EQ(s.labels.back(), std::to_string(static_cast<int>(c.ticks.back())));
    }
}

TEST(BinscatterRules, BinCountsAndEdges) {
    EXPECT_EQ(autoBinCount(std::vector<double>{}), 1);
    EXPECT_EQ(autoBinCount(std::vector<double>{4}), 1);
    EXPECT_EQ(autoBinCount(std::vector<double>{2, 2, 2}), 1);
    // s = 1.2910, h = 3.5 s 4^-0.25 = 3.195: 3 / 3.195 rounds to 1.
    EXPECT_EQ(autoBinCount(std::vector<double>{1, 2, 3, 4}), 1);
    std::vector<double> wide;
    for (int k = 0; k < 10000; ++k) wide.push_back(k);
    // s = 2886.9, h = 1010.4: 9999 / 1010.4 = 9.9 -> 10.
    EXPECT_EQ(autoBinCount(wide), 10);

    std::vector<double> e;
    binEdges(std::vector<double>{1, 2, 2, 3}, e, 2, false);
    EXPECT_EQ(e, (std::vector<double>{1, 2, 3}));
    e.clear();
    // A single value has no span to divide, so half a unit is added on each side: 4 gives 3.5 to
    // 4.5.
    binEdges(std::vector<double>{4}, e, 2, false);
    EXPECT_EQ(e, (std::vector<double>{3.5, 4, 4.5}));
    e.clear();
    // With the logarithmic flag the edges are evenly spaced in the exponent, one decade each here.
    // The last edge must be exactly 1000, so that the largest value isn't lost to rounding.
    binEdges(std::vector<double>{1, 1000}, e, 3, true);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_NEAR(e[1], 10, 1e-9);
    EXPECT_NEAR(e[2], 100, 1e-9);
    EXPECT_EQ(e[3], 1000);
    e.clear();
    binEdges(std::vector<double>{}, e, 3, false);
    EXPECT_TRUE(e.empty());
}

TEST_F(BoxAndBinscatter, UpdateBinsCountsAndLimits) {
    BinscatterObject* b = bins({1, 2, 2, 3}, {1, 1, 1, 1});
    b->GraphicsBase::setProperty("NumBins", row({2, 1}));
    // The base setter only stores the counts, so the mode is set by hand to make the update use
    // them instead of automatic ones.
    b->GraphicsBase::setProperty("NumBinsMode", text("manual"));
    updateBinscatter({b}, {});
    EXPECT_EQ(b->getDoubleVectorProperty("XBinEdges"), (std::vector<double>{1, 2, 3}));
    // The points on the interior edge count in the lower bin.
    EXPECT_EQ(b->getDoubleVectorProperty("Values"), (std::vector<double>{3, 1}));
    EXPECT_EQ(b->getDoubleVectorProperty("XLimits"), (std::vector<double>{1, 3}));
    EXPECT_EQ(b->getDoubleVectorProperty("YLimits"), (std::vector<double>{0.5, 1.5}));
    // The data limits 1 to 3 get a margin of 5 percent of their width on each side, 0.1 here. CLim
    // ends at 3, the fullest bin.
    EXPECT_EQ(b->ranges[0], (std::pair<double, double>{0.9, 3.1}));
    EXPECT_EQ(axes->getDoubleVectorProperty("CLim"), (std::vector<double>{0, 3}));

    // A single count set later bins both axes by it.
    b->GraphicsBase::setProperty("NumBins", row({3}));
    updateBinscatter({b}, {});
    EXPECT_EQ(b->getDoubleVectorProperty("XBinEdges").size(), 4u);
    EXPECT_EQ(b->getDoubleVectorProperty("YBinEdges").size(), 4u);

    // Manual limits that are not two numbers bin by the automatic ones.
    b->GraphicsBase::setProperty("XLimitsMode", text("manual"));
    b->GraphicsBase::setProperty("XLimits", rowValue({}));
    updateBinscatter({b}, {});
    // Still 3 by 3 = 9 bins, and the counts add up to all 4 points, so the unusable limits cost no
    // data.
    EXPECT_EQ(b->getDoubleVectorProperty("Values").size(), 9u);
    double total = 0;
    for (double v : b->getDoubleVectorProperty("Values")) total += v;
    EXPECT_EQ(total, 4);
}

TEST_F(BoxAndBinscatter, LogarithmicAxesMaskAndMirror) {
    // Non-positive x on a positive logarithmic axis is left out.
    axes->GraphicsBase::setProperty("XScale", text("log"));
    axes->GraphicsBase::setProperty("XLim", row({1, 1000}));
    BinscatterObject* b = bins({-5, 0, 1, 10, 100, 1000}, {1, 1, 1, 1, 1, 1});
    b->GraphicsBase::setProperty("NumBins", row({3, 1}));
    b->GraphicsBase::setProperty("NumBinsMode", text("manual"));
    updateBinscatter({b}, {});
    const std::vector<double> e = b->getDoubleVectorProperty("XBinEdges");
    ASSERT_EQ(e.size(), 4u);
    EXPECT_NEAR(e[1], 10, 1e-9);
    // -5 and 0 are dropped. 1 and 10 share the first bin because a value on an interior edge
    // counts in the lower one; 100 and 1000 take one bin each.
    EXPECT_EQ(b->getDoubleVectorProperty("Values"), (std::vector<double>{2, 1, 1}));

    // A negative logarithmic axis: binned by magnitude and mirrored, the edges ascending.
    axes->GraphicsBase::setProperty("XLim", row({-1000, -1}));
    BinscatterObject* m = bins({5, -1, -10, -100, -1000}, {1, 1, 1, 1, 1});
    m->GraphicsBase::setProperty("NumBins", row({3, 1}));
    m->GraphicsBase::setProperty("NumBinsMode", text("manual"));
    updateBinscatter({m}, {});
    const std::vector<double> me = m->getDoubleVectorProperty("XBinEdges");
    ASSERT_EQ(me.size(), 4u);
    EXPECT_EQ(me.front(), -1000);
    EXPECT_NEAR(me[1], -100, 1e-9);
    EXPECT_NEAR(me[2], -10, 1e-9);
    EXPECT_EQ(me.back(), -1);
    // By magnitude the counts are {2, 1, 1}, reversed by the mirroring. So -10 falls in the last
    // bin together with -1, the opposite side from plain ascending binning, and the positive 5 is
    // dropped.
    EXPECT_EQ(m->getDoubleVectorProperty("Values"), (std::vector<double>{1, 1, 2}));
}

}  // namespace
