#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/statistic_charts.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include "plot2d/statistic_draw.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

value_ptr array(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

// The handlers on the recording target, in a cartesian axes box [0 10] x [0 10].
class StatisticDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        axes->GraphicsBase::setProperty("Colormap", text("parula"));
        axes->setProperty("CLim", rowValue({0, 4}));
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Vertex counts of the calls of one operation.
    std::vector<std::size_t> sizes(const std::string& op) const {
        std::vector<std::size_t> n;
        for (const auto& c : target.callsOf(op)) n.push_back(c.vertices.size());
        return n;
    }
    bool hasColour(const std::vector<double>& rgba) const {
        const auto calls = target.callsOf("color");
        return std::any_of(calls.begin(), calls.end(), [&](const auto& c) {
            if (c.args.size() != 4) return false;
            for (std::size_t k = 0; k < 4; ++k)
                if (std::abs(c.args[k] - rgba[k]) > 1e-6) return false;
            return true;
        });
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(StatisticDrawing, BoxChartDrawsCapsWhiskersBoxMedianAndOutliers) {
    auto* b = new BoxChartObject(axes->handle, "BoxChart", "BoxChart");
    b->setProperty("BoxFaceColor", rowValue({1, 0, 0}));
    b->computeStatistics({{1, 2, 3, 4, 100}, {std::numeric_limits<double>::quiet_NaN()}});
    b->boxPositions = {2, 5};
    drawBoxChartOn(render, b);
    // One box: caps and whiskers, its fill, its outline and the median; the empty group draws
    // nothing.
    EXPECT_EQ(sizes("triangles"), std::vector<std::size_t>{6});
    EXPECT_EQ(sizes("lineLoop"), std::vector<std::size_t>{4});
    const auto strips = target.callsOf("lineStrip");
    ASSERT_EQ(strips.size(), 5u);
    // Vertical: caps and the median run across, the whiskers along the value axis.
    const auto across = [](const auto& c) { return c.vertices[0].y == c.vertices[1].y && c.vertices[0].x != c.vertices[1].x; };
    const auto along = [](const auto& c) { return c.vertices[0].x == c.vertices[1].x && c.vertices[0].y != c.vertices[1].y; };
    EXPECT_TRUE(across(strips[0]));
    EXPECT_TRUE(along(strips[1]));
    EXPECT_TRUE(along(strips[2]));
    EXPECT_TRUE(across(strips[3]));
    EXPECT_TRUE(across(strips[4]));
    // Caps are half as wide as the box (BoxWidth 0.5), the median as wide.
    EXPECT_NEAR(std::abs(strips[0].vertices[1].x - strips[0].vertices[0].x), 0.25, 1e-12);
    EXPECT_NEAR(std::abs(strips[4].vertices[1].x - strips[4].vertices[0].x), 0.5, 1e-12);
    EXPECT_TRUE(hasColour({1, 0, 0, 0.2}));
    const std::size_t before = target.calls().size();
    EXPECT_GT(before, 0u);

    // The outlier is drawn as a marker: without it the drawing is shorter.
    target.clear();
    b->setProperty("MarkerStyle", text("none"));
    drawBoxChartOn(render, b);
    EXPECT_LT(target.calls().size(), before);

    // No whisker style: no whiskers and no caps; the box and the median stay.
    target.clear();
    b->setProperty("WhiskerLineStyle", text("none"));
    drawBoxChartOn(render, b);
    EXPECT_EQ(target.callsOf("lineStrip").size(), 1u);
    EXPECT_EQ(sizes("lineLoop"), std::vector<std::size_t>{4});
    b->setProperty("WhiskerLineStyle", text("-"));

    target.clear();
    b->applyProperties([] {
        NameValueMap m;
        m.set("Notch", textValue("on"));
        m.set("Orientation", textValue("horizontal"));
        return m;
    }());
    drawBoxChartOn(render, b);
    EXPECT_EQ(sizes("lineLoop"), std::vector<std::size_t>{10});
    const auto turned = target.callsOf("lineStrip");
    ASSERT_EQ(turned.size(), 5u);
    EXPECT_EQ(turned[0].vertices[0].x, turned[0].vertices[1].x);
    EXPECT_EQ(turned[1].vertices[0].y, turned[1].vertices[1].y);
    // Notched: the median spans 0.75 of the box width.
    EXPECT_NEAR(std::abs(turned[4].vertices[1].y - turned[4].vertices[0].y), 0.375, 1e-12);

    target.clear();
    b->setProperty("Visible", text("OFF"));
    drawBoxChartOn(render, b);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(StatisticDrawing, NotchedBoxFillsOnlyBetweenTheNotchLimits) {
    auto* b = new BoxChartObject(axes->handle, "BoxChart", "BoxChart");
    b->setProperty("BoxFaceColor", rowValue({0, 0, 1}));
    b->setProperty("Notch", text("on"));
    // Many values: the notch limits lie well inside the quartiles.
    std::vector<double> v;
    for (int k = 0; k < 400; ++k) v.push_back(k % 100);
    b->computeStatistics({v});
    b->boxPositions = {1};
    const BoxStatistics& s = b->boxStatistics[0];
    ASSERT_GT(s.notchLower, s.lowerQuartile);
    drawBoxChartOn(render, b);
    const auto fills = target.callsOf("triangles");
    ASSERT_FALSE(fills.empty());
    double lo = INFINITY, hi = -INFINITY;
    for (const auto& c : fills)
        for (const auto& p : c.vertices) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    EXPECT_DOUBLE_EQ(lo, s.notchLower);
    EXPECT_DOUBLE_EQ(hi, s.notchUpper);
}

TEST_F(StatisticDrawing, BoxOfOneValueCollapsesToALine) {
    auto* b = new BoxChartObject(axes->handle, "BoxChart", "BoxChart");
    b->computeStatistics({{5}});
    b->boxPositions = {1};
    drawBoxChartOn(render, b);
    // Every vertex at the value; the median spans the whole box width; no marker.
    for (const auto& c : target.calls())
        for (const auto& p : c.vertices) EXPECT_DOUBLE_EQ(p.y, 5);
    const auto strips = target.callsOf("lineStrip");
    ASSERT_EQ(strips.size(), 5u);
    EXPECT_NEAR(std::abs(strips[4].vertices[1].x - strips[4].vertices[0].x), 0.5, 1e-12);
    EXPECT_TRUE(b->boxStatistics[0].outliers.empty());
    const std::size_t drawn = target.calls().size();
    target.clear();
    b->setProperty("MarkerStyle", text("none"));
    drawBoxChartOn(render, b);
    EXPECT_EQ(target.calls().size(), drawn);
}

TEST_F(StatisticDrawing, HistogramDrawsItsOutline) {
    auto* h = new HistogramObject(axes->handle, "Histogram", "Histogram");
    auto& data = dynamic_cast<HistogramPrivateData&>(*h->privateData);
    data.vertices = {{0, 0}, {1, 0}, {1, 2}, {0, 2}, {1, 0}, {2, 0}, {2, 5}, {1, 5}};
    data.faces = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    h->GraphicsBase::setProperty("FaceColor", rowValue({0, 0, 1}));
    drawHistogramOn(render, h);
    // Two bars in one batch; the face pointing past the vertices draws nothing.
    ASSERT_EQ(target.callsOf("meshPolygon").size(), 1u);
    const MeshBatch& faces = target.batch(target.callsOf("meshPolygon").at(0).args.at(0));
    EXPECT_EQ(faces.counts, (std::vector<int>{4, 4}));
    ASSERT_FALSE(faces.colours.empty());
    EXPECT_FLOAT_EQ(faces.colours[0][2], 1);
    EXPECT_FLOAT_EQ(faces.colours[0][3], 0.6f);
    ASSERT_EQ(target.callsOf("meshLines").size(), 1u);
    EXPECT_EQ(target.batch(target.callsOf("meshLines").at(0).args.at(0)).vertices.size(), 16u);

    target.clear();
    h->applyProperties([] {
        NameValueMap m;
        m.set("DisplayStyle", textValue("stairs"));
        return m;
    }());
    drawHistogramOn(render, h);
    EXPECT_TRUE(target.callsOf("meshPolygon").empty());
    EXPECT_TRUE(target.callsOf("meshLines").empty());
    EXPECT_EQ(sizes("lineStrip"), (std::vector<std::size_t>{4, 4}));
}

TEST_F(StatisticDrawing, BinnedPlotsDrawTheirBins) {
    auto* h = new Histogram2Object(axes->handle, "Histogram2", "Histogram2");
    auto* s = new BinscatterObject(axes->handle, "Binscatter", "Binscatter");
    for (GraphicsBase* o : std::vector<GraphicsBase*>{h, s}) {
        o->GraphicsBase::setProperty("XBinEdges", rowValue({0, 1, 2}));
        o->GraphicsBase::setProperty("YBinEdges", rowValue({0, 1, 2}));
        o->GraphicsBase::setProperty("Values", array({2, 2}, {1, 0, 2, 4}));
    }
    h->setProperty("DisplayStyle", text("tile"));
    const auto tiles = [&](GraphicsBase* o) {
        target.clear();
        if (o == h)
            drawHistogram2On(render, o);
        else
            drawBinscatterOn(render, o);
        return target.callsOf("triangles").size();
    };
    // The empty bin is left out until ShowEmptyBins is on.
    EXPECT_EQ(tiles(h), 3u);
    EXPECT_EQ(tiles(s), 3u);
    // The fullest bin takes the top colour of the map over CLim [0 4] (binned scatter) or over
    // the values' own range (bivariate histogram).
    const std::vector<double> top = colorsFromColormap(std::vector<double>{4}, std::vector<double>{0, 4}, "parula").at(0);
    EXPECT_TRUE(hasColour({top[0], top[1], top[2], 1}));
    // "bar3": one solid box per bin that is not empty.
    target.clear();
    h->setProperty("DisplayStyle", text("bar3"));
    drawHistogram2On(render, h);
    EXPECT_EQ(target.callsOf("meshQuads").size(), 3u);
    EXPECT_EQ(target.callsOf("lines").size(), 3u);
    h->setProperty("DisplayStyle", text("tile"));

    h->setProperty("ShowEmptyBins", text("on"));
    s->setProperty("ShowEmptyBins", text("on"));
    EXPECT_EQ(tiles(h), 4u);
    EXPECT_EQ(tiles(s), 4u);

    // Values that do not fit the edges draw nothing.
    s->GraphicsBase::setProperty("Values", array({1, 3}, {1, 2, 3}));
    EXPECT_EQ(tiles(s), 0u);
    EXPECT_TRUE(target.calls().empty());
}

}  // namespace
