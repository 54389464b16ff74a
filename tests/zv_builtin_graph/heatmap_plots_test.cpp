// Heat-map cell labels, their colour, the drawn columns under limits, the colour-bar warning, and
// the display order of the sort builtins.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/figure.hpp"
#include "objects/heatmap_chart.hpp"
#include "plot2d/heatmap_plots.hpp"
#include "plotting/format_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"
#include "support/object_fixture.hpp"

namespace {

using namespace zelv::graph;
using graph_test::objects::row;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(HeatmapCellLabels, TextsAndColours) {
    // Labels are limited in decimals, not in significant digits: 1/3 stops at four places while
    // 123456.789 keeps all nine digits. Trailing zeros go, and -0.00001 rounds to zero but keeps
    // its sign, hence "-0". NaN gives an empty label.
    const std::pair<double, const char*> texts[] = {
        {2, "2"},     {0.25, "0.25"}, {1.0 / 3, "0.3333"}, {-inf, "-Inf"}, {inf, "Inf"},
        {nan, ""},    {123456.789, "123456.789"},          {-0.00001, "-0"}, {100, "100"},
    };
    for (const auto& [v, t] : texts) EXPECT_EQ(heatmapCellText(v), t) << v;
    // Mean brightness cannot be the rule here: the first colour averages about 0.55 and gets
    // black, while the 0.9 grey does not. One channel at 0.96 is enough, and 0.94 is not.
    EXPECT_TRUE(heatmapLabelIsBlack({0.96, 0.5, 0.2}, 1));
    EXPECT_FALSE(heatmapLabelIsBlack({0.9, 0.9, 0.9}, 1));
    EXPECT_FALSE(heatmapLabelIsBlack({0.2, 0.3, 0.94}, 1));
    // A NaN value never asks for black, even on a white cell.
    EXPECT_FALSE(heatmapLabelIsBlack({1, 1, 1}, nan));
}

TEST(HeatmapSortOrder, OneStableLexicographicSort) {
    // `order` lists zero-based source positions in display order. With "auto", NaN goes last when
    // ascending and first when descending; "first" and "last" fix its place whatever the
    // direction. Direction names ignore letter case. The two infinities must tie as well, although
    // their difference is NaN.
    const struct {
        std::vector<std::vector<double>> keys;
        std::vector<std::string> directions;
        const char* missing;
        std::vector<std::size_t> order;
    } cases[] = {
        {{{1, nan, 3, 2}}, {"ascend"}, "auto", {0, 3, 2, 1}},
        {{{1, nan, 3, 2}}, {"descend"}, "auto", {1, 2, 3, 0}},
        {{{1, nan, 3, 2}}, {"descend"}, "last", {2, 3, 0, 1}},
        {{{1, nan, 3, 2}}, {"ASCEND"}, "first", {1, 0, 3, 2}},
        // Ties broken by the next level, descending, for three tied items.
        {{{1, 1, 1, 0}, {5, 7, 6, 9}}, {"ascend", "descend"}, "auto", {3, 1, 2, 0}},
        // Keys closer than eps tie; full ties keep the displayed order.
        {{{1e-17, 0, 0}}, {"ascend"}, "auto", {0, 1, 2}},
        {{{1e-17, 0, 0}, {3, 2, 1}}, {"ascend", "ascend"}, "auto", {2, 1, 0}},
        {{{inf, inf, 1}}, {"ascend"}, "auto", {2, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sortedDisplayOrder(c.keys, c.directions, c.missing, c.keys[0].size()), c.order)
            << c.directions[0] << " " << c.missing;
}

// Draws charts into a recording target, so that a test can read back the texts that were drawn.
class HeatmapDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        render.setSize(800, 600);
        // Drops whatever the setup printed, so that a later `takeOutput` holds the test's own
        // messages.
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }

    HeatmapChartObject* chart(const std::vector<std::pair<std::string, value_ptr>>& properties) {
        auto* c = new HeatmapChartObject(figure->handle, "HeatmapChart");
        NameValueMap map;
        for (const auto& [name, value] : properties) map.set(name, value);
        c->applyProperties(map);
        // The refresh follows the properties, so the chart is up to date with them before it is
        // drawn.
        c->refresh();
        return c;
    }
    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> out;
        for (const auto& call : target.callsOf("text"))
            if (!call.texts.empty()) out.push_back(call.texts[0]);
        return out;
    }
    // Compares whole strings, so the column name "2" is not found in the cell label "20".
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    Figure* figure = nullptr;
    RecordingDrawTarget target;
    // Keeps a reference to `target`, which must therefore be declared first: members are built in
    // declaration order.
    OpenglRender render{target};
};

TEST_F(HeatmapDrawing, OnlyTheColumnsWithinTheLimits) {
    HeatmapChartObject* c = chart({{"ColorData", row({10, 20, 30, 40})},
                                   {"XData", makeStringVectorValue({"1", "2", "3", "4"})},
                                   {"YData", makeStringVectorValue({"r"})},
                                   {"XLimits", makeStringVectorValue({"2", "3"})},
                                   {"ColorbarVisible", graph_test::text("off")}});
    // With the colour bar off, its tick labels cannot be taken for a cell label or a column name.
    drawHeatmapOn(render, c);
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_TRUE(has(texts, "20") && has(texts, "30"));
    EXPECT_FALSE(has(texts, "10") || has(texts, "40"));
    EXPECT_FALSE(has(texts, "1") || has(texts, "4"));
    EXPECT_TRUE(has(texts, "2") && has(texts, "3"));
}

TEST_F(HeatmapDrawing, ColourBarWithoutTickLabelsWarnsOncePerDrawing) {
    HeatmapChartObject* c = chart({{"ColorData", row({1, 2})},
                                   {"XData", makeStringVectorValue({"a", "b"})},
                                   {"YData", makeStringVectorValue({"r"})}});
    // Cleared after the refresh in `chart`, so that the drawing finds a visible bar with no
    // labels.
    c->colorbarTickLabels.clear();
    graph_test::takeOutput();
    drawHeatmapOn(render, c);
    EXPECT_EQ(graph_test::takeOutput(), "警告：色条刻度值精度不够无法显示！\n");
    // The second drawing must warn again: the warning belongs to a drawing and is not remembered
    // by the chart.
    drawHeatmapOn(render, c);
    EXPECT_EQ(graph_test::takeOutput(), "警告：色条刻度值精度不够无法显示！\n");
    c->setProperty("ColorbarVisible", graph_test::text("off"));
    drawHeatmapOn(render, c);
    EXPECT_EQ(graph_test::takeOutput(), "");
}

}  // namespace
