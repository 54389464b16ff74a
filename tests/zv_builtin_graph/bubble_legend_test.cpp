/*
 * Checks a bubble legend from its measurements to the calls it draws. refreshBubbleLegendInfo
 * gathers sizes, limit labels and colour from the bubble charts of the legend's axes,
 * measureBubbleLegend and computeBubbleLegendSize turn them into a box size, and
 * drawBubbleLegendOn draws the result. The tests keep that order, because each step reads what the
 * one before left. Drawn positions are read back from a recording target as bounding boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bubble_legend.hpp"
#include "plotting/name_value.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

// A bounding box in the coordinates of the recorded vertices, with y growing upwards.
struct Box {
    double x0, y0, x1, y1;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
    double width() const { return x1 - x0; }
};

Box boxOf(const std::vector<Point3>& points) {
    // Starts inverted so that the first point sets all four sides. Without points it stays
    // inverted, which is why bubbles skips calls that have no vertices.
    Box b{1e300, 1e300, -1e300, -1e300};
    for (const Point3& p : points) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

class BubbleLegends : public ::testing::Test {
protected:
    // The legend is a child of the figure, so it is tied to its axes by hand: axesHandle leads
    // from the legend to the axes, and the plot child entry leads back. Tests that start over in
    // mid-run also call this.
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        legend = new BubbleLegendObject(figure->handle, "BubbleLegend", "Bubblelegend");
        legend->axesHandle = axes->handle;
        axes->addPlotChild(legend->handle);
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Makes a chart whose x and y are just the point indexes; only sizes and colour matter to the
    // legend. Without a colour, CData is left at what the chart has by default.
    BubbleChartObject* chart(const std::vector<double>& sizes, const std::vector<double>& colour = {}) {
        auto* b = new BubbleChartObject(axes->handle, "BubbleChart", "Bubblechart");
        std::vector<double> x(sizes.size());
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i);
        NameValueMap data;
        data.set("XData", rowValue(x));
        data.set("YData", rowValue(x));
        data.set("SizeData", rowValue(sizes));
        if (!colour.empty()) data.set("CData", rowValue(colour));
        b->plainApply = true;
        b->applyProperties(data);
        return b;
    }

    // The bubbles drawn: one box per filled marker set, in drawing order.
    static std::vector<Box> bubbles(const RecordingDrawTarget& target) {
        std::vector<Box> out;
        bool inWindow = false, filling = false;
        for (const auto& c : target.calls()) {
            if (c.op == "enterWindowSpace") inWindow = true;
            if (c.op == "leaveWindowSpace") inWindow = false;
            if (c.op == "polygonOffset" && c.args[0] == 1) filling = c.args[1] == -1;
            if (inWindow && filling && !c.vertices.empty()) out.push_back(boxOf(c.vertices));
        }
        return out;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    BubbleLegendObject* legend = nullptr;
};

TEST_F(BubbleLegends, BoxSizeFollowsTheStyleTable) {
    // Size range [3 50] at 96 ppi: diameters 4 and 66.67 pixels, their middle 35.33.
    const double dmin = 4, dmax = 50.0 * 96 / 72, mid = (dmin + dmax) / 2;
    // Width and height are the expected sizes without the labels. The fixed part grows by 10
    // pixels with each further bubble: vertical heights are 4 + 66.67 + 30 = 100.67 for two and 4
    // + 35.33 + 66.67 + 40 = 146 for three.
    struct Case {
        const char* style;
        double bubbles;
        double labelShare;  // multiple of the widest label in the width
        double width, height;
    } cases[] = {
        {"vertical", 2, 1, dmax + 35, dmin + dmax + 30},
        {"vertical", 3, 1, dmax + 35, dmin + mid + dmax + 40},
        {"horizontal", 2, 2, dmin + dmax + 50, dmax + 20},
        {"horizontal", 3, 2, dmin + mid + dmax + 60, dmax + 20},
        {"telescopic", 3, 1, dmax + 30, dmax + 20},
        // Any other text, a different case included, takes the telescope's row.
        {"Vertical", 3, 1, dmax + 30, dmax + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.bubbles));
        // Stored through the base class, so that "Vertical" reaches the measuring as written.
        legend->GraphicsBase::setProperty("Style", text(c.style));
        legend->setProperty("NumBubbles", num(c.bubbles));
        refreshBubbleLegendInfo(*legend);
        const BubbleLegendMeasures m = measureBubbleLegend(*legend, false);
        ASSERT_GT(m.wmax, 0);
        // The widest label depends on the font, so its share is taken off and the rest can be
        // compared with fixed numbers.
        EXPECT_NEAR(m.width - c.labelShare * m.wmax, c.width, 1e-9);
        EXPECT_NEAR(m.height, c.height, 1e-9);
        // The measures are in unscaled pixels, while the extent handed to the layout is multiplied
        // by the screen's pixel ratio.
        computeBubbleLegendSize(*legend);
        double w = 0, h = 0;
        legend->layoutExtent(w, h);
        EXPECT_NEAR(w, m.width * screenPixelRatio(), 1e-9);
        EXPECT_NEAR(h, m.height * screenPixelRatio(), 1e-9);
    }
    // Vertical with two bubbles and labels 20 pixels wide: 121.67 by 100.67.
    legend->GraphicsBase::setProperty("Style", text("vertical"));
    legend->setProperty("NumBubbles", num(2));
    const BubbleLegendMeasures m = measureBubbleLegend(*legend, false);
    EXPECT_NEAR(m.width - m.wmax + 20, 121.67, 0.01);
    EXPECT_NEAR(m.height, 100.67, 0.01);

    // A title wider than the box widens it to the title and 10; every title adds its height and 10.
    legend->setProperty("Title", text("A title far wider than the bubbles"));
    const BubbleLegendMeasures t = measureBubbleLegend(*legend, false);
    ASSERT_GT(t.tw, m.width);
    EXPECT_NEAR(t.width, t.tw + 10, 1e-9);
    EXPECT_NEAR(t.titleExtra, t.tw - m.width, 1e-9);
    EXPECT_NEAR(t.height, m.height + t.th + 10, 1e-9);
    // A short title leaves the width alone and titleExtra at 0, so titleExtra is the amount by
    // which the title exceeds the box and never negative here.
    legend->setProperty("Title", text("T"));
    const BubbleLegendMeasures narrow = measureBubbleLegend(*legend, false);
    EXPECT_EQ(narrow.width, m.width);
    EXPECT_EQ(narrow.titleExtra, 0);
}

TEST_F(BubbleLegends, LimitLabelsComeFromTheBubbleLimits) {
    chart({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 0, 0});
    // The sizes run from 1 to 10. A limit inside that span gets a sign, since bubbles beyond it
    // share its size: 2 becomes "<=2" and 5 becomes ">=5". A limit at or past the ends, such as 1,
    // 0.5 or 20, stands alone.
    struct Case {
        std::vector<double> limits;
        std::vector<std::string> labels;
    } cases[] = {
        {{2, 5}, {"<=2", ">=5"}},
        {{1, 10}, {"1", "10"}},
        {{0.5, 12.25}, {"0.5", "12.25"}},
        {{3, 20}, {"<=3", "20"}},
    };
    for (const Case& c : cases) {
        axes->setBubbleLimits(c.limits);
        refreshBubbleLegendInfo(*legend);
        EXPECT_EQ(legend->getStringVectorProperty("LimitLabels"), c.labels);
        // Labels made by the refresh must not count as set by the user, otherwise the next refresh
        // would keep them and the labels would stop following the limits.
        EXPECT_FALSE(legend->limitLabelsSet);
    }
    // One chart of one colour lends the legend its colour.
    EXPECT_EQ(marker::numbersIn(bubbleLegendStyle().faceColor), (std::vector<double>{1, 0, 0}));
    const BubbleLegendInfo* info = bubbleLegendInfo(*legend);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->sizes.size(), 10u);

    // Labels the user gave stay.
    legend->setProperty("LimitLabels", graph_test::cell({text("few"), text("many")}));
    axes->setBubbleLimits({2, 5});
    refreshBubbleLegendInfo(*legend);
    EXPECT_EQ(legend->getStringVectorProperty("LimitLabels"), (std::vector<std::string>{"few", "many"}));
}

TEST_F(BubbleLegends, SeveralChartsOrPerBubbleColoursGiveGreyBubbles) {
    const std::vector<double> grey{0.4039, 0.4039, 0.4039};
    chart({1, 2}, {1, 0, 0});
    chart({7, 8, 9}, {0, 0, 1});
    refreshBubbleLegendInfo(*legend);
    EXPECT_EQ(marker::numbersIn(bubbleLegendStyle().faceColor), grey);
    EXPECT_EQ(marker::numbersIn(bubbleLegendStyle().edgeColor), grey);
    // The sizes of both charts are joined in the order in which the charts were made.
    EXPECT_EQ(bubbleLegendInfo(*legend)->sizes, (std::vector<double>{1, 2, 7, 8, 9}));

    // Starts over within the test. figure, axes and legend are replaced by SetUp, so pointers
    // taken before this line are no longer valid.
    graph_test::clearObjects();
    SetUp();
    // Four colour values for four bubbles are one per bubble, so even a single chart has no one
    // colour to lend.
    chart({1, 2, 3, 4}, {0.1, 0.3, 0.5, 0.9});
    refreshBubbleLegendInfo(*legend);
    EXPECT_EQ(marker::numbersIn(bubbleLegendStyle().faceColor), grey);

    // No chart at all: grey, with the first sizes kept.
    graph_test::clearObjects();
    SetUp();
    refreshBubbleLegendInfo(*legend);
    EXPECT_EQ(marker::numbersIn(bubbleLegendStyle().faceColor), grey);
    EXPECT_EQ(bubbleLegendInfo(*legend)->sizes, (std::vector<double>{0, 1}));
}

TEST_F(BubbleLegends, DrawingPlacesBoxBubblesAndLabels) {
    chart({1, 5, 10}, {1, 0, 0});
    axes->setBubbleLimits({1, 10});
    legend->setProperty("Units", text("pixels"));
    legend->setProperty("Position", rowValue({10, 10, 5, 5}));
    ASSERT_EQ(legend->getStringProperty("Location"), "none");
    refreshBubbleLegendInfo(*legend);
    computeBubbleLegendSize(*legend);
    const BubbleLegendMeasures m = measureBubbleLegend(*legend, true);
    // The positions below add unscaled measures to the lower left corner at 10, which holds only
    // when one unit is one pixel.
    if (screenPixelRatio() != 1) GTEST_SKIP() << "laid out for a pixel ratio of 1";

    RecordingDrawTarget target;
    OpenglRender render(target);
    drawBubbleLegendOn(render, legend);
    const std::string fill = primitiveName(Primitive::Triangles), outline = primitiveName(Primitive::LineLoop);
    // The single triangle call is the background of the box. The filled bubbles use another
    // primitive, which lets the last part tell the two apart.
    ASSERT_EQ(target.callsOf(fill).size(), 1u);
    const auto loops = target.callsOf(outline);
    ASSERT_FALSE(loops.empty());
    // A position smaller than the box keeps the box at its measured size, lower left at (10, 10).
    const Box box = boxOf(loops.front().vertices);
    EXPECT_EQ(loops.front().vertices.size(), 4u);
    EXPECT_NEAR(box.x0, 10, 1e-9);
    EXPECT_NEAR(box.y0, 10, 1e-9);
    EXPECT_NEAR(box.x1, 10 + m.width, 1e-9);
    EXPECT_NEAR(box.y1, 10 + m.height, 1e-9);

    // "vertical", descending: smallest at the bottom, growing upwards, all in one column.
    std::vector<Box> drawn = bubbles(target);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_LT(drawn[0].width(), drawn[1].width());
    EXPECT_LT(drawn[1].width(), drawn[2].width());
    EXPECT_LT(drawn[0].cy(), drawn[1].cy());
    EXPECT_LT(drawn[1].cy(), drawn[2].cy());
    EXPECT_NEAR(drawn[0].cx(), drawn[2].cx(), 1);
    // The tolerance allows for a bubble being a polygon and not an exact circle.
    EXPECT_NEAR(drawn[2].width(), m.dmax, 2);
    // The labels sit on the centres of the smallest and largest bubble.
    auto texts = target.callsOf("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].texts.at(0), "1");
    EXPECT_EQ(texts[1].texts.at(0), "10");
    // A text is placed by its lower edge, so half the label height is added to get its middle.
    EXPECT_NEAR(texts[0].args[1] + m.labelHeights[0] / 2, drawn[0].cy(), 1.5);
    EXPECT_NEAR(texts[1].args[1] + m.labelHeights[1] / 2, drawn[2].cy(), 1.5);
    EXPECT_GT(texts[0].args[0], drawn[2].x1);

    // Ascending: the smallest bubble on top.
    target.clear();
    legend->setProperty("BubbleSizeOrder", text("ascending"));
    // No new size is computed here: the order swaps the bubbles within the same box. A change of
    // Style below does need computeBubbleLegendSize before drawing.
    drawBubbleLegendOn(render, legend);
    drawn = bubbles(target);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_GT(drawn[0].cy(), drawn[2].cy());
    EXPECT_LT(drawn[0].y1, box.y1);
    EXPECT_GT(drawn[2].y0, box.y0);

    // "horizontal", descending: largest at the left with the last label to its left, smallest at
    // the right with the first label to its right.
    target.clear();
    legend->setProperty("BubbleSizeOrder", text("descending"));
    legend->setProperty("Style", text("horizontal"));
    computeBubbleLegendSize(*legend);
    drawBubbleLegendOn(render, legend);
    drawn = bubbles(target);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_GT(drawn[0].width(), drawn[2].width());
    EXPECT_LT(drawn[0].cx(), drawn[1].cx());
    EXPECT_LT(drawn[1].cx(), drawn[2].cx());
    texts = target.callsOf("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].texts.at(0), "1");
    EXPECT_GT(texts[0].args[0], drawn[2].x1);
    EXPECT_EQ(texts[1].texts.at(0), "10");
    EXPECT_LT(texts[1].args[0], drawn[0].x0);

    // "telescopic": every bubble stands on the base line 10 pixels over the box bottom.
    target.clear();
    legend->setProperty("Style", text("telescopic"));
    computeBubbleLegendSize(*legend);
    drawBubbleLegendOn(render, legend);
    drawn = bubbles(target);
    ASSERT_EQ(drawn.size(), 3u);
    // box is from the first drawing and still serves, because its lower left corner stays at (10,
    // 10) whatever the style. The base line is thus at y = 20.
    for (const Box& b : drawn) EXPECT_NEAR(b.y0, box.y0 + 10, 1.5);

    // Location "none" without a usable Position: beside the axes, as at "eastoutside".
    target.clear();
    // Brings plotBoxRect up to date first; its elements 0 and 2 are the left side and the width,
    // and together they give the right edge that the legend must clear.
    axes->refresh();
    legend->GraphicsBase::setProperty("Position", rowValue({}));
    drawBubbleLegendOn(render, legend);
    const auto beside = target.callsOf(outline);
    ASSERT_FALSE(beside.empty());
    EXPECT_GT(boxOf(beside.front().vertices).x0, axes->plotBoxRect[0] + axes->plotBoxRect[2]);
    // The place beside the axes is a fallback for this drawing and must not be written back to
    // Location.
    EXPECT_EQ(legend->getStringProperty("Location"), "none");

    // Box "off" draws no box; Visible "OFF" draws nothing.
    target.clear();
    legend->setProperty("Box", text("off"));
    drawBubbleLegendOn(render, legend);
    EXPECT_EQ(bubbles(target).size(), 3u);
    EXPECT_TRUE(target.callsOf(fill).empty());
    // One outline fewer than in the first drawing, the one of the box. The number of the others
    // depends on the three bubbles and not on the style.
    EXPECT_EQ(target.callsOf(outline).size(), loops.size() - 1);
    target.clear();
    // Set through the base class to keep the capitals, so the drawing itself has to recognise
    // "OFF" in any case.
    legend->GraphicsBase::setProperty("Visible", text("OFF"));
    drawBubbleLegendOn(render, legend);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(BubbleLegends, UpdateHandlerMeasuresTheFirstLegend) {
    std::vector<GraphicsBase*> none;
    EXPECT_NO_THROW(updateBubbleLegend(none, {}));
    double w = 0, h = 0;
    legend->layoutExtent(w, h);
    // Before any measuring the extent is a placeholder of 0.1. The handler has to replace it, and
    // the largest bubble alone, 66.67 pixels, takes both sides past 50.
    EXPECT_EQ(w, 0.1);
    chart({1, 2, 3});
    std::vector<GraphicsBase*> list{legend};
    updateBubbleLegend(list, {});
    legend->layoutExtent(w, h);
    EXPECT_GT(w, 50);
    EXPECT_GT(h, 50);
}

}  // namespace
