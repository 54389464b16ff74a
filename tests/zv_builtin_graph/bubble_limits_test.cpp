/*
 * Checks how axis limits are widened so that bubbles at the ends of the data still fit inside the
 * plot box. The first test calls the range calculation alone with a table of ranges and axis
 * lengths. The second builds a figure, axes and two charts, runs the update handler over both and
 * reads back the ranges it stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bubble_series.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::text;

TEST(BubbleLimits, WideningFitsTheLargestBubble) {
    // Size range [3 50] at 96 dpi: a largest diameter of 50 points, 66.67 pixels.
    const double d = 50.0 * 96 / 72;
    // Each side grows by span * (d / 2) / (pixels - d). For 1 to 3 over 400 pixels that is 2 *
    // 33.33 / 333.33 = 0.2, hence 0.8 and 3.2. A zero span, as in 2 to 2, grows by nothing.
    struct Case {
        double lo, hi, pixels, wantLo, wantHi;
    } cases[] = {
        {1, 3, 400, 0.8, 3.2},
        {4, 6, 300, 4 - 2 * (d / 2) / (300 - d), 6 + 2 * (d / 2) / (300 - d)},
        {0, 10, 400, -1, 11},
        // Not longer than the bubble: the data range as it is.
        {1, 3, d, 1, 3},
        {1, 3, 20, 1, 3},
        {2, 2, 400, 2, 2},
    };
    for (const Case& c : cases) {
        const auto [lo, hi] = bubbleargs::widenForBubble(c.lo, c.hi, c.pixels, d);
        EXPECT_NEAR(lo, c.wantLo, 1e-9) << c.lo << " " << c.hi << " " << c.pixels;
        EXPECT_NEAR(hi, c.wantHi, 1e-9) << c.lo << " " << c.hi << " " << c.pixels;
    }
    EXPECT_NEAR(bubbleargs::widenForBubble(4, 6, 300, d).first, 3.714, 1e-3);
    // A 250-pixel bubble in a 200-pixel axis keeps the range.
    EXPECT_EQ(bubbleargs::widenForBubble(1, 3, 200, 250), std::make_pair(1.0, 3.0));
}

TEST(BubbleLimits, TheHandlerUpdatesEveryChartOfItsList) {
    graph_test::install();
    graph_test::clearObjects();
    auto* figure = new Figure(0);
    auto* axes = new Axes(figure->handle, "Axes", true);
    axes->GraphicsBase::setProperty("NextPlot", text("add"));
    // Elements 2 and 3 are the lengths in pixels over which x and y are widened.
    axes->plotBoxRect[2] = 400;
    axes->plotBoxRect[3] = 300;
    std::vector<GraphicsBase*> charts;
    for (double shift : {0.0, 10.0}) {
        auto* b = new BubbleChartObject(axes->handle, "BubbleChart", "Bubblechart");
        NameValueMap data;
        data.set("XData", rowValue({1 + shift, 2 + shift, 3 + shift}));
        data.set("YData", rowValue({4, 5, 6}));
        data.set("SizeData", rowValue({1, 2, 3}));
        b->plainApply = true;
        b->applyProperties(data);
        charts.push_back(b);
    }
    bubbleChartsChanged(charts, {});
    // The x data of the two charts is 10 apart, so a handler that served just the first chart, or
    // gave both one range, would fail at i = 1.
    for (int i = 0; i < 2; ++i) {
        const auto* b = static_cast<const BubbleChartObject*>(charts[i]);
        EXPECT_FALSE(b->rangeFromData) << i;
        EXPECT_NEAR(b->ranges[0].first, 0.8 + 10 * i, 1e-9) << i;
        EXPECT_NEAR(b->ranges[0].second, 3.2 + 10 * i, 1e-9) << i;
        EXPECT_NEAR(b->ranges[1].first, 3.714, 1e-3) << i;
        EXPECT_NEAR(b->ranges[1].second, 6.286, 1e-3) << i;
    }
    graph_test::clearObjects();
}

}  // namespace
