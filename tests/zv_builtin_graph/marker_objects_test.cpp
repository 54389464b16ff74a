/*
 * Builds scatter, bubble chart, bubble legend and quiver objects on a real figure and axes, writes
 * their properties and compares what comes back. A write goes in either alone through setProperty
 * or as a group through applyProperties. The result is then read from the stored properties, the
 * style record, the legend icon or, for drawing, the calls noted by a recording target. Objects
 * and captured output outlive a single test, so the fixture clears them first, and tests that
 * expect a warning empty the output just before the step that prints it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/value_text.hpp"
#include "plot2d/scatter_draw.hpp"
#include "plotting/name_value.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"
#include "support/object_fixture.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;
using graph_test::objects::errorOf;
using graph_test::objects::mapOf;

// Inside this namespace the name hides the C library function nan. NaN equals nothing, itself
// included, so results holding it have to be compared through expectNear or isnan.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

value_ptr matrixOf(const std::vector<std::vector<double>>& rows) { return marker::matrixValue(rows); }
// Gives an n by 1 value. The shape matters for CData: on three bubbles a 3 by 1 column is one
// value per bubble, while a 1 by 3 row is read as a single RGB triple.
value_ptr column(const std::vector<double>& v) {
    return std::make_shared<const zelv::za_obj>(v.data(), static_cast<long>(v.size()), 1L);
}
// A 0 by 0 value. The null data pointer is fine here because there are no elements to copy.
value_ptr emptyValue() { return std::make_shared<const zelv::za_obj>(static_cast<const double*>(nullptr), 0, 0); }
// Stands for a grid of a given size. No element is filled in, so use it only where the dimensions
// alone are compared.
value_ptr ofDims(const std::vector<long>& dims) {
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, new zelv::matrix<double>(dims));
}

std::vector<double> numbers(const value_ptr& v) { return marker::numbersIn(v); }
std::vector<std::vector<double>> rows(const value_ptr& v) { return marker::rowsIn(v); }

// A size mismatch ends this helper early, which keeps got[i] in bounds, but the calling test
// carries on. NaN needs its own branch because a tolerance check against NaN can't succeed.
void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::isnan(want[i]))
            EXPECT_TRUE(std::isnan(got[i])) << i;
        else
            EXPECT_NEAR(got[i], want[i], 1e-12) << i;
    }
}

class MarkerObjects : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        // Naming GraphicsBase calls the base-class setter directly and passes by whatever the
        // axes' own setProperty does.
        axes->GraphicsBase::setProperty("NextPlot", text("add"));
        // Three distinct rows, so that a shifted row index shows.
        axes->setProperty("ColorOrder", matrixOf({{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}}));
    }
    void TearDown() override { graph_test::clearObjects(); }

    // XData goes in before YData, so for a moment the two lengths can differ. This works because a
    // single setProperty on a scatter accepts unequal coordinates, while applyProperties refuses
    // them.
    ScatterObject* scatter(const std::vector<double>& x, const std::vector<double>& y) {
        auto* s = new ScatterObject(axes->handle, "Scatter", "Scatter");
        s->setProperty("XData", rowValue(x));
        s->setProperty("YData", rowValue(y));
        return s;
    }
    // Makes n bubbles with x, y and size all running from 1 to n, so bubbles(3) holds 1, 2, 3 in
    // each list. The three lists go in together because a lone list of a new length is refused.
    // plainApply is set before that first call; BubbleChecks shows that later applyProperties
    // calls on the same object are still checked.
    BubbleChartObject* bubbles(std::size_t n) {
        auto* b = new BubbleChartObject(axes->handle, "BubbleChart", "Bubblechart");
        std::vector<double> x(n), s(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<double>(i + 1), s[i] = static_cast<double>(i + 1);
        b->plainApply = true;
        b->applyProperties(mapOf({{"XData", rowValue(x)}, {"YData", rowValue(x)}, {"SizeData", rowValue(s)}}));
        return b;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

// ---- Scatter ----

TEST_F(MarkerObjects, ScatterMapIsCheckedAsAWholeAndARefusalChangesNothing) {
    // The first entry labels the trace and also decides the expected point count further down, so
    // the order of entries within a case matters.
    struct Case {
        std::vector<std::pair<std::string, value_ptr>> entries;
        std::string error;
    };
    const std::string length = "数据长度必须匹配。";
    const std::string rgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";
    const std::string size = "大小数据必须为正的数值类型的向量或为 nan。";
    // The cases run against a scatter of three points. A row of three CData values counts as one
    // RGB triple, so 1.2 in it breaks the 0 to 1 range, while a row of four is neither a triple
    // nor one value per point and fails on length. In SizeData 0 and -1 are refused but NaN
    // passes, and a single number serves for all points. The lower-case "ydata" shows that names
    // match in any case.
    const std::vector<Case> cases{
        {{{"Marker", text("x")}, {"XData", rowValue({1, 2, 3, 4})}}, length},
        {{{"ydata", rowValue({1, 2})}}, length},
        {{{"XData", rowValue({1, 2, 3, 4})}, {"YData", rowValue({1, 2, 3, 4, 5})}}, length},
        {{{"XData", rowValue({1, 2, 3, 4})}, {"YData", rowValue({4, 3, 2, 1})}}, ""},
        {{{"XData", rowValue({1, 2, 3, 4})}, {"YData", rowValue({4, 3, 2, 1})}, {"SizeData", rowValue({1, 2, 3, 4})}}, ""},
        {{{"XData", rowValue({1, 2, 3, 4})}, {"YData", rowValue({4, 3, 2, 1})}, {"SizeData", rowValue({1, 2, 3})}},
         "SizeData 数据长度不匹配！"},
        {{{"Marker", text("x")}, {"SizeData", rowValue({1, 0, 2})}}, size},
        {{{"SizeData", rowValue({1, -1, 2})}}, size},
        {{{"SizeData", rowValue({1, nan, 2})}}, ""},
        {{{"SizeData", num(5)}}, ""},
        {{{"AlphaData", rowValue({1, 2})}}, "AlphaData 数据长度不匹配！"},
        {{{"CData", rowValue({0.2, 0.4, 1.2})}}, rgb},
        {{{"CData", rowValue({0.2, 0.4, 0.6})}}, ""},
        {{{"CData", rowValue({1, 2, 3, 4})}}, length},
        {{{"CData", num(7)}}, ""},
        {{{"CData", matrixOf({{0, 0, 0}, {1, 1, 1}, {0.5, 0.5, 0.5}})}}, ""},
        {{{"CData", matrixOf({{0, 0, 0}, {1, 1, 1}})}}, length},
        {{{"CData", matrixOf({{0, 0, 0}, {1, 1, 1.5}, {0, 0, 0}})}}, rgb},
        {{{"CData", emptyValue()}}, length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.front().first + " -> " + c.error);
        // A new scatter per case keeps the data accepted in one case out of the next.
        ScatterObject* s = scatter({1, 2, 3}, {3, 2, 1});
        const NameValueMap map = mapOf(c.entries);
        EXPECT_EQ(errorOf([&] { s->applyProperties(map); }), c.error);
        if (c.error.empty()) {
            // Among the accepted cases, a first entry of four elements is new XData, so four
            // points are expected; otherwise the original three remain. An accepted case that
            // starts with another four-element property would break this shortcut.
            EXPECT_EQ(marker::countOf(s->getPropertyValue("XData")), marker::countOf(c.entries[0].second) == 4 ? 4 : 3);
        } else {
            EXPECT_EQ(s->getDoubleVectorProperty("XData"), (std::vector<double>{1, 2, 3}));
            // Two refused cases carry a valid Marker "x" ahead of the bad value. Finding "o" here
            // proves that nothing is written until the whole map has passed.
            EXPECT_EQ(s->getStringProperty("Marker"), "o");
            EXPECT_TRUE(s->getDoubleVectorProperty("SizeData").empty());
            EXPECT_EQ(s->getStringProperty("CDataMode"), "auto");
        }
    }
}

TEST_F(MarkerObjects, ScatterMarkerSizesComeFromTheAreaOfTheSamePoint) {
    ScatterObject* s = scatter({1, 2, 3}, {1, 2, 3});
    // SizeData is an area and the marker size is the diameter of a circle with that area, 2 *
    // sqrt(area / pi). An area of 4 * pi gives 2 * sqrt(4) = 4. NaN keeps its place in the list,
    // so later sizes stay with their own points.
    s->setProperty("SizeData", rowValue({36, nan, 4 * 3.141592653589793}));
    const DrawRecord r = s->lineStyleRecord();
    expectNear(numbers(r.style.markerSize), {2 * std::sqrt(36 / 3.141592653589793), nan, 4});
    EXPECT_NEAR(numbers(r.style.markerSize)[0], 6.77, 0.005);
}

TEST_F(MarkerObjects, ScatterColoursFollowCDataPerPointAndThroughTheColormap) {
    // Two colours over the limits 0 to 2 make the mapping easy to follow: the lower limit gives
    // red and the upper gives blue.
    axes->setProperty("Colormap", matrixOf({{1, 0, 0}, {0, 0, 1}}));
    axes->setProperty("CLim", rowValue({0, 2}));
    ScatterObject* s = scatter({1, 2, 3, 4}, {1, 2, 3, 4});
    // One RGB row per point: each face its own colour, edges "none" untouched.
    const value_ptr perPoint = matrixOf({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}});
    s->setProperty("CData", perPoint);
    s->setProperty("MarkerFaceColor", text("flat"));
    s->setProperty("MarkerEdgeColor", text("none"));
    DrawRecord r = s->lineStyleRecord();
    EXPECT_EQ(rows(r.style.faceColor), rows(perPoint));
    EXPECT_EQ(textOf(*r.style.edgeColor), "none");

    // One value per point on the edges: mapped through the colormap over CLim.
    s->setProperty("CData", rowValue({0, 2, 0, 5}));
    s->setProperty("MarkerEdgeColor", text("flat"));
    r = s->lineStyleRecord();
    const auto edges = rows(r.style.edgeColor);
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[0], (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(edges[1], (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(edges[2], (std::vector<double>{1, 0, 0}));
    // The value 5 lies above the upper limit 2 and is held at the last colormap row instead of
    // running past it.
    EXPECT_EQ(edges[3], (std::vector<double>{0, 0, 1}));

    // Automatic colour data with SeriesIndex 0: one colour, the last mapped one.
    s->GraphicsBase::setProperty("CDataMode", text("auto"));
    s->GraphicsBase::setProperty("CData", rowValue({0, 0, 0, 2}));
    s->GraphicsBase::setProperty("SeriesIndex", num(0));
    r = s->lineStyleRecord();
    // Of the values 0, 0, 0, 2 the last one counts, and 2 maps to blue.
    EXPECT_EQ(rows(r.style.edgeColor), (std::vector<std::vector<double>>{{0, 0, 1}}));
    // A series number takes that colour-order row.
    s->GraphicsBase::setProperty("SeriesIndex", num(2));
    r = s->lineStyleRecord();
    EXPECT_EQ(numbers(r.style.edgeColor), (std::vector<double>{0.4, 0.5, 0.6}));
}

TEST_F(MarkerObjects, ScatterAlphasMapOverALimOrClamp) {
    axes->setProperty("ALim", rowValue({2, 4}));
    ScatterObject* s = scatter({1, 2, 3}, {1, 2, 3});
    // Automatic alpha data: the list stays empty.
    s->setProperty("MarkerFaceAlpha", text("flat"));
    EXPECT_TRUE(numbers(s->lineStyleRecord().style.faceAlpha).empty());

    // Over the limits 2 to 4 a value a becomes (a - 2) / 2, held within 0 to 1. So 1 gives -0.5
    // and ends at 0, 3 gives 0.5, and 5 gives 1.5 and ends at 1.
    s->setProperty("AlphaData", rowValue({1, 3, 5}));
    EXPECT_EQ(s->getStringProperty("AlphaDataMode"), "manual");
    DrawRecord r = s->lineStyleRecord();
    expectNear(numbers(r.style.faceAlpha), {0, 0.5, 1});
    expectNear(s->alphaList(), {0, 0.5, 1});
    // Only the face was set to "flat", so the edge keeps its single alpha of 1.
    expectNear(numbers(r.style.edgeAlpha), {1});
    // Without mapping the limits play no part and the raw values are just held within 0 to 1, so
    // 1, 3 and 5 all become 1.
    s->setProperty("AlphaDataMapping", text("none"));
    expectNear(numbers(s->lineStyleRecord().style.faceAlpha), {1, 1, 1});
}

TEST_F(MarkerObjects, ScatterDataRanges) {
    ScatterObject* s = scatter({1, 2, 3}, {1, 2, 3});
    // The value -7 occurs in none of the data, so finding it again after a false return shows that
    // the output was left alone.
    double lo = -7, hi = -7;
    // Three numbers in a row are one RGB colour, not data for the colormap, so there is no range
    // to report. The same goes for the matrix of RGB rows below.
    s->setProperty("CData", rowValue({0.1, 0.2, 0.3}));
    EXPECT_FALSE(s->queryRangeFirst(&lo, &hi));
    s->setProperty("CData", matrixOf({{0, 0, 0}, {1, 1, 1}, {0, 1, 0}}));
    EXPECT_FALSE(s->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, -7);
    // NaN and infinity are skipped: from 4, NaN, -2 and infinity only 4 and -2 remain, giving the
    // range -2 to 4.
    s->setProperty("CData", rowValue({4, nan, -2, inf}));
    ASSERT_TRUE(s->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(hi, 4);
    // A single alpha applies to the whole scatter and has no spread, so it adds no range.
    s->setProperty("AlphaData", num(0.5));
    EXPECT_FALSE(s->queryRangeSecond(&lo, &hi));
    s->setProperty("AlphaData", rowValue({3, 1, 2}));
    ASSERT_TRUE(s->queryRangeSecond(&lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
}

TEST_F(MarkerObjects, ScatterLegendIconShowsTheMiddlePoint) {
    ScatterObject* s = scatter({1, 2, 3, 4}, {1, 2, 3, 4});
    s->setProperty("CData", matrixOf({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}}));
    s->setProperty("MarkerFaceColor", text("flat"));
    s->setProperty("AlphaData", rowValue({0.1, 0.2, 0.3, 0.4}));
    s->setProperty("AlphaDataMapping", text("none"));
    s->setProperty("MarkerFaceAlpha", text("flat"));
    // The icon stands for one point, the one at index count / 2. With four points that is index 2,
    // so the third colour, blue, and the third alpha, 0.3, are expected.
    const LegendIcon icon = s->legendIcon();
    ASSERT_EQ(icon.parts, (std::vector<std::string>{"marker"}));
    ASSERT_EQ(icon.styles.size(), 1u);
    EXPECT_EQ(numbers(icon.styles[0].style.faceColor), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(numbers(icon.styles[0].style.edgeColor), (std::vector<double>{0, 0, 1}));
    expectNear(numbers(icon.styles[0].style.faceAlpha), {0.3});
}

TEST_F(MarkerObjects, ScatterSeriesColourFollowsTheColourOrderWhileAuto) {
    ScatterObject* s = scatter({1, 2}, {1, 2});
    // The index picks the third colour-order row and CDataMode stays "auto", which is what lets
    // the next index change the colour again.
    s->applyProperties(mapOf({{"SeriesIndex", num(3)}}));
    EXPECT_EQ(numbers(s->getPropertyValue("CData")), (std::vector<double>{0.7, 0.8, 0.9}));
    EXPECT_EQ(s->getStringProperty("CDataMode"), "auto");
    // "none" takes the series out of the colour order and leaves black.
    s->applyProperties(mapOf({{"SeriesIndex", text("none")}}));
    EXPECT_EQ(numbers(s->getPropertyValue("CData")), (std::vector<double>{0, 0, 0}));
    // Written through the base class, the index is stored without recolouring. The new ColorOrder
    // follows, and the explicit applyAutoColor then has to work out the colour from both.
    s->GraphicsBase::setProperty("SeriesIndex", num(1));
    axes->setProperty("ColorOrder", matrixOf({{1, 0, 0}}));
    s->applyAutoColor();
    EXPECT_EQ(numbers(s->getPropertyValue("CData")), (std::vector<double>{1, 0, 0}));
    // Setting CData by hand ends automatic colouring, so the index 2 that follows must not replace
    // the green.
    s->setProperty("CData", rowValue({0, 1, 0}));
    s->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    EXPECT_EQ(numbers(s->getPropertyValue("CData")), (std::vector<double>{0, 1, 0}));
}

// ---- Jitter ----

TEST_F(MarkerObjects, RandnJitterIsTheSameForEqualUpdates) {
    ScatterObject* s = scatter({1, 2, 3, 4}, {1, 1, 2, 2});
    s->setProperty("YJitter", text("randn"));
    // Entries of jitter are per axis: 0 is x, 1 is y and 2 is z. The offsets are copied so that
    // later updates can be compared with them.
    const std::vector<double> first = s->jitter[1].offsets;
    ASSERT_EQ(first.size(), 4u);
    // Without this check a jitter that produced nothing but zeros would pass the comparisons
    // below.
    EXPECT_NE(first[0], 0);
    // Writing the same data again must give the same offsets, so points don't jump on an update
    // that changes nothing. The random numbers therefore can't depend on how many were drawn
    // before.
    s->setProperty("YData", rowValue({1, 1, 2, 2}));
    EXPECT_EQ(s->jitter[1].offsets, first);
    s->setProperty("YData", rowValue({1, 1, 2, 2}));
    EXPECT_EQ(s->jitter[1].offsets, first);
    // A drawn position is the data value plus its offset, and the stored YData itself isn't moved.
    // The comparison is exact because both sides do the same single addition.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(s->positions(1)[i], (i < 2 ? 1 : 2) + first[i]);
    EXPECT_TRUE(s->jitter[0].offsets.empty());
}

TEST_F(MarkerObjects, RandJitterScalesWithWidthAndEmptiesOnNone) {
    ScatterObject* s = scatter({1, 1, 2, 2}, {1, 2, 3, 4});
    s->setProperty("XJitter", text("rand"));
    // This must be a copy; a reference would follow the change of width below and make the
    // comparison meaningless.
    const std::vector<double> offsets = s->jitter[0].offsets;
    ASSERT_EQ(offsets.size(), 4u);
    // The limit is half the starting width of 0.9, since offsets go to both sides of the value.
    for (double o : offsets) EXPECT_LE(std::abs(o), 0.45 + 1e-12);
    // Going from 0.9 to 0.45 only scales the offsets, so each is exactly half of what it was; the
    // random draw behind them stays the same.
    s->setProperty("XJitterWidth", num(0.45));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(s->jitter[0].offsets[i], offsets[i] / 2);
    s->setProperty("XJitter", text("none"));
    EXPECT_TRUE(s->jitter[0].offsets.empty());
    EXPECT_EQ(s->positions(0), (std::vector<double>{1, 1, 2, 2}));
}

TEST_F(MarkerObjects, PointCountAndLimitsTakeTheShorterCoordinate) {
    // There are ten x values but eight y values, so only eight points exist. The surplus 90 and
    // -40 must not reach the x range, which would otherwise run from -40 to 90.
    ScatterObject* s = scatter({1, 2, 3, 4, 5, 6, 7, 8, 90, -40}, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(s->pointCount, 8u);
    EXPECT_EQ(s->ranges[0], (std::pair<double, double>{1, 8}));
    EXPECT_EQ(s->ranges[1], (std::pair<double, double>{1, 8}));
    EXPECT_FALSE(s->rangeFromData);
}

TEST_F(MarkerObjects, DensityJitterSpreadsTheCrowdedBins) {
    ScatterObject* s = scatter({1, 1, 1, 2}, {5, 5, 6, 6});
    // The rule is switched off before XJitter is set, because the offsets are worked out during
    // that write.
    s->sparsePointRule = false;
    s->setProperty("XJitter", text("density"));
    // Neighbouring x values lie 1 apart, and half of the 0.9 width gives 0.45.
    EXPECT_DOUBLE_EQ(s->jitter[0].halfWidth, 0.45);
    const std::vector<double> o = s->jitter[0].offsets;
    ASSERT_EQ(o.size(), 4u);
    // Points 0 and 1 share the crowded bin; 2 and 3 are alone and stay put without the sparse rule.
    EXPECT_NE(o[0], 0);
    EXPECT_NE(o[1], 0);
    EXPECT_EQ(o[2], 0);
    EXPECT_EQ(o[3], 0);
    // An unrelated change reuses the base: the offsets stay.
    s->setProperty("Marker", text("x"));
    EXPECT_EQ(s->jitter[0].offsets, o);

    s->sparsePointRule = true;
    // Changing the flag alone isn't counted on to refresh the offsets; writing YData again, though
    // with equal values, makes them be worked out anew. Points alone in their bin are now spread
    // too.
    s->setProperty("YData", rowValue({5, 5, 6, 6}));
    for (double v : s->jitter[0].offsets) EXPECT_NE(v, 0);
}

TEST_F(MarkerObjects, DensityGroupsBeyondThePointCountGiveZeroOffsets) {
    // XData outlasts YData: the group of 3 has no member among the three points drawn.
    ScatterObject* s = scatter({1, 1, 2, 3}, {5, 6, 7});
    s->setProperty("XJitter", text("density"));
    // The zeros cover the other groups as well: the pair at x = 1 would normally spread, but one
    // group without a drawn point is enough to give zeros throughout. The list still has one entry
    // per drawn point, three and not four.
    EXPECT_EQ(s->jitter[0].offsets, (std::vector<double>{0, 0, 0}));
    // Every value also among the first three: offsets as usual.
    s->setProperty("XData", rowValue({1, 1, 2, 1}));
    ASSERT_EQ(s->jitter[0].offsets.size(), 3u);
    for (double v : s->jitter[0].offsets) EXPECT_NE(v, 0);
}

TEST_F(MarkerObjects, DensityOnBothAxesOfAFlatScatterWarnsAndGivesNoOffsets) {
    ScatterObject* s = scatter({1, 1, 2}, {1, 1, 2});
    // Density on one axis is allowed for a flat scatter, so offsets appear first; the second axis
    // is what breaks the rule.
    s->setProperty("YJitter", text("density"));
    EXPECT_FALSE(s->jitter[1].offsets.empty());
    // Empties the captured output so that the comparison below sees only what the next write
    // prints.
    graph_test::takeOutput();
    s->setProperty("XJitter", text("density"));
    EXPECT_EQ(graph_test::takeOutput(), "警告: 无效的抖动值。对于二维散点图，请在一个维度中指定密度抖动类型。\n");
    // The property keeps the value that was asked for although it has no effect; only the offsets
    // are given up.
    EXPECT_EQ(s->getStringProperty("XJitter"), "density");
    // Any later update must not bring offsets back. The y offsets that existed before are gone
    // too, so positions fall back to the plain data.
    s->setProperty("Marker", text("x"));
    EXPECT_TRUE(s->jitter[0].offsets.empty());
    EXPECT_TRUE(s->jitter[1].offsets.empty());
    EXPECT_EQ(s->positions(1), (std::vector<double>{1, 1, 2}));
}

TEST_F(MarkerObjects, PairDensityInThreeDimensionsKeepsItsOffsets) {
    auto* s = new ScatterObject(axes->handle, "Scatter", "Scatter3");
    // The flag is set before any data or jitter, as it decides how many axes may use density: one
    // when flat, two in three dimensions.
    s->threeDimensional = true;
    s->setProperty("XData", rowValue({1, 1, 1, 2, 2}));
    s->setProperty("YData", rowValue({1, 1, 1, 3, 3}));
    // The points form two groups by their x and y pair: three at (1, 1) with z values 0, 0.2 and
    // 5, and two at (2, 3) sharing z = 1.
    s->setProperty("ZData", rowValue({0, 0.2, 5, 1, 1}));
    s->setProperty("XJitter", text("density"));
    graph_test::takeOutput();
    s->setProperty("YJitter", text("density"));
    EXPECT_EQ(graph_test::takeOutput(), "");
    const std::vector<double> x = s->jitter[0].offsets, y = s->jitter[1].offsets;
    ASSERT_EQ(x.size(), 5u);
    ASSERT_EQ(y.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(x[i], 0) << i;
    s->setProperty("Marker", text("x"));
    EXPECT_EQ(s->jitter[0].offsets, x);
    EXPECT_EQ(s->jitter[1].offsets, y);
    EXPECT_TRUE(s->jitter[2].offsets.empty());
    graph_test::takeOutput();
    // A third density axis is one too many, because two axes can only be spread by the density
    // along the remaining one.
    s->setProperty("ZJitter", text("density"));
    EXPECT_EQ(graph_test::takeOutput(), "警告: 无效的抖动值。对于三维散点图，请在两个维度中指定密度抖动类型。\n");
}

// ---- Bubble charts ----

TEST_F(MarkerObjects, BubbleSizeRangeAndMarkerSizes) {
    auto* fresh = new BubbleChartObject(axes->handle, "BubbleChart", "Bubblechart");
    EXPECT_EQ(fresh->sizeDataRange(), (std::pair<double, double>{1, 20}));
    BubbleChartObject* b = bubbles(3);
    // Equal sizes would leave a range of zero width, so the lower end is put 1 below: 4, 4, 4
    // gives 3 to 4.
    b->setProperty("SizeData", rowValue({4, 4, 4}));
    EXPECT_EQ(b->sizeDataRange(), (std::pair<double, double>{3, 4}));
    BubbleChartObject* two = bubbles(2);
    // With no finite value to go by, the range falls back to 0 to 1.
    two->setProperty("SizeData", rowValue({inf, nan}));
    EXPECT_EQ(two->sizeDataRange(), (std::pair<double, double>{0, 1}));

    BubbleChartObject* five = bubbles(5);
    axes->setBubbleLimits({1, 10});
    axes->setBubbleSizeRange({5, 20});
    // The limits set on the axes decide, not the chart's own data range of 0 to 12. For 5.5 the
    // share is (5.5 - 1) / 9 = 0.5, so the size is 5 + 0.5 * 15 = 12.5. Values outside 1 to 10 are
    // held at 5 and 20.
    five->setProperty("SizeData", rowValue({0, 1, 5.5, 10, 12}));
    expectNear(numbers(five->lineStyleRecord().style.markerSize), {5, 5, 12.5, 20, 20});
}

TEST_F(MarkerObjects, BubbleChecks) {
    struct Case {
        std::vector<std::pair<std::string, value_ptr>> entries;
        std::string error;
    };
    const std::string rgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";
    // The chart holds three bubbles. New lengths pass only if x, y and SizeData change together: x
    // and y of two still clash with the three stored sizes. A flat alpha needs AlphaData of
    // matching length, and the last case shows that it may arrive in the same map.
    const std::vector<Case> cases{
        {{{"XData", rowValue({1, 2})}}, "设置的 XData 与已经存在的值长度不一致。"},
        {{{"YData", emptyValue()}}, "YData 数据必须为向量。"},
        {{{"XData", rowValue({1, 2})}, {"YData", rowValue({1, 2})}}, "设置的 x 和 y 应与 SizeData 数据长度应与一致。"},
        {{{"XData", rowValue({1, 2})}, {"YData", rowValue({1, 2})}, {"SizeData", rowValue({1, 2})}}, ""},
        {{{"xdata", rowValue({1, 2})}, {"ydata", rowValue({1, 2, 3})}}, "X 、 Y 的长度不匹配。"},
        {{{"LineWidth", num(3)}, {"CData", rowValue({0.2, 0.4, 1.2})}}, rgb},
        {{{"CData", column({1, 2, 3})}}, ""},
        {{{"CData", column({1, 2})}}, "设置的 CData 与数据长度不一致。"},
        {{{"CData", matrixOf({{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}})}},
         "颜色必须为一个 RGB 三元组、每个散射点对应一种颜色的 RGB 三元组所组成的 m×3 矩阵或每个散点对应一个值的 m×1 向量。"},
        {{{"LineWidth", num(3)}, {"SizeData", rowValue({1, 2})}}, "设置的 SizeData 应与 x 和 y 数据长度一致。"},
        {{{"SizeData", emptyValue()}}, "设置的 SizeData 格式错误。"},
        {{{"MarkerFaceAlpha", text("flat")}}, "当 MarkerEdgeAlpha 或 MarkerFaceAlpha 被设置为 flat 时，请将 AlphaData 指定为与 XData 长度相同的向量。"},
        {{{"AlphaData", rowValue({1, 2, 3})}, {"MarkerFaceAlpha", text("flat")}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.front().first + " -> " + c.error);
        BubbleChartObject* b = bubbles(3);
        EXPECT_EQ(errorOf([&] { b->applyProperties(mapOf(c.entries)); }), c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(b->getDoubleVectorProperty("XData"), (std::vector<double>{1, 2, 3}));
            // In the refused cases that list LineWidth 3 first, finding 1 shows that the valid
            // entry wasn't written either.
            EXPECT_EQ(b->getDoubleProperty("LineWidth"), 1);
        }
        // A lone property must meet the same checks and give the same message through setProperty
        // as through a map, so both ways in have to stay in step.
        if (c.entries.size() == 1) {
            BubbleChartObject* single = bubbles(3);
            EXPECT_EQ(errorOf([&] { single->setProperty(c.entries[0].first, c.entries[0].second); }), c.error);
        }
    }
}

TEST_F(MarkerObjects, BubbleAlphasAndColours) {
    BubbleChartObject* b = bubbles(3);
    // The alphas scale as over 0 to 10, so 5 gives 0.5. With mapping "none" further down, the same
    // 5 is simply held at 1.
    b->setProperty("AlphaData", rowValue({0, 5, 10}));
    b->setProperty("MarkerFaceAlpha", text("flat"));
    expectNear(numbers(b->lineStyleRecord().style.faceAlpha), {0, 0.5, 1});
    b->setProperty("AlphaDataMapping", text("none"));
    expectNear(numbers(b->lineStyleRecord().style.faceAlpha), {0, 1, 1});
    expectNear(numbers(b->lineStyleRecord().style.edgeAlpha), {1});

    EXPECT_EQ(numbers(b->getPropertyValue("CData")), (std::vector<double>{0.1, 0.2, 0.3}));
    b->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    EXPECT_EQ(numbers(b->getPropertyValue("CData")), (std::vector<double>{0.4, 0.5, 0.6}));
    b->applyProperties(mapOf({{"SeriesIndex", text("none")}}));
    EXPECT_EQ(numbers(b->getPropertyValue("CData")), (std::vector<double>{0, 0, 0}));
    b->setProperty("CData", rowValue({1, 0, 0}));
    b->applyProperties(mapOf({{"SeriesIndex", num(3)}}));
    EXPECT_EQ(numbers(b->getPropertyValue("CData")), (std::vector<double>{1, 0, 0}));

    // Per-bubble values through the colormap; the legend edge uses them whatever MarkerEdgeColor says.
    axes->setProperty("Colormap", matrixOf({{1, 0, 0}, {0, 0, 1}}));
    // Passed as a column so that the numbers are taken per bubble; as a row they would be an RGB
    // triple out of range. Only the two ends are compared with fixed colours, 1 with red and 3
    // with blue.
    b->setProperty("CData", column({1, 2, 3}));
    b->setProperty("MarkerEdgeColor", rowValue({0, 1, 0}));
    const DrawRecord r = b->lineStyleRecord();
    const auto faces = rows(r.style.faceColor);
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0], (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(faces[2], (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(numbers(r.style.edgeColor), (std::vector<double>{0, 1, 0}));
    const LegendIcon icon = b->legendIcon();
    EXPECT_EQ(icon.parts, (std::vector<std::string>{"marker"}));
    EXPECT_EQ(rows(icon.styles[0].style.edgeColor), faces);
}

// ---- Bubble legends ----

TEST_F(MarkerObjects, BubbleLegendChecks) {
    auto* l = new BubbleLegendObject(figure->handle, "BubbleLegend", "Bubblelegend");
    // Starting from zero makes it visible that layoutExtent writes both outputs.
    double w = 0, h = 0;
    l->layoutExtent(w, h);
    EXPECT_EQ(w, 0.1);
    EXPECT_EQ(h, 0.1);
    const std::string count = "limitLabels 元素个数必须是 2 或者 3。";
    const std::string kind = "limitLabels 必须是字符串数组或字符向量元胞数组。";
    // Four cells in a 2 by 2 layout: the shape is refused with the kind message before the number
    // of elements is looked at.
    const value_ptr square =
        std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(std::vector<long>{2, 2}));
    const std::vector<std::tuple<const char*, value_ptr, std::string>> cases{
        {"NumBubbles", num(2), ""},
        {"NumBubbles", num(3), ""},
        {"NumBubbles", num(4), "NumBubbles 必须是 2 或者 3。"},
        {"NumBubbles", num(2.5), "NumBubbles 必须是 2 或者 3。"},
        {"NumBubbles", rowValue({2, 3}), "NumBubbles 必须是数值标量。"},
        {"LimitLabels", graph_test::cell({text("a"), text("b")}), ""},
        {"LimitLabels", graph_test::cell({text("a"), text("b"), text("c")}), ""},
        {"LimitLabels", graph_test::cell({text("a")}), count},
        {"LimitLabels", graph_test::cell({text("a"), text("b"), text("c"), text("d")}), count},
        {"LimitLabels", square, kind},
    };
    for (const auto& c : cases) {
        const char* name = std::get<0>(c);
        const value_ptr& value = std::get<1>(c);
        const std::string& error = std::get<2>(c);
        SCOPED_TRACE(std::string(name) + " -> " + error);
        // One legend serves all the cases, so the flag is cleared each time; otherwise an earlier
        // accepted LimitLabels would hide a refused one.
        l->limitLabelsSet = false;
        // Read anew for each case because accepted cases change it. After 2 and 3 have passed, the
        // refused 4 must leave 3 in place.
        const double before = l->getDoubleProperty("NumBubbles");
        EXPECT_EQ(errorOf([&] { l->setProperty(name, value); }), error);
        if (!error.empty()) {
            EXPECT_EQ(l->getDoubleProperty("NumBubbles"), before);
        }
        if (std::string(name) == "LimitLabels") {
            EXPECT_EQ(l->limitLabelsSet, error.empty());
        }
    }
    // Placing the legend by hand ends placement by location, so Location turns to "none".
    l->setProperty("Position", rowValue({0.7, 0.7, 0.2, 0.2}));
    EXPECT_EQ(l->getStringProperty("Location"), "none");
}

// ---- Quiver ----

TEST_F(MarkerObjects, QuiverTakesTheFirstSeriesStyle) {
    // Set before the quiver is made, because its constructor already takes the colour, line style
    // and marker of the first series. The text "--*" splits into the line style "--" and the
    // marker "*".
    axes->setProperty("LineStyleOrder", text("--*"));
    auto* q = new QuiverObject(axes->handle, "Quiver", "Quiver");
    EXPECT_EQ(numbers(q->getPropertyValue("Color")), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(q->getStringProperty("LineStyle"), "--");
    EXPECT_EQ(q->getStringProperty("Marker"), "*");
    EXPECT_EQ(q->getStringProperty("ColorMode"), "auto");
    // A manual colour stays when the series changes.
    q->setProperty("Color", rowValue({1, 0, 0}));
    q->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    EXPECT_EQ(numbers(q->getPropertyValue("Color")), (std::vector<double>{1, 0, 0}));
    const LegendIcon icon = q->legendIcon();
    EXPECT_EQ(icon.parts, (std::vector<std::string>{"line"}));
    EXPECT_EQ(icon.styles.size(), 1u);
}

TEST_F(MarkerObjects, QuiverGridChecks) {
    struct Case {
        std::vector<std::pair<std::string, value_ptr>> entries;
        std::string error;
    };
    const std::string xMessage = "X 的大小必须与 U 的大小或 U 的列数匹配。";
    // The stored grids have 3 rows and 4 columns. An XData vector must match the 4 columns and a
    // YData vector the 3 rows; a 4 by 3 XData has the right number of elements but is still
    // refused. New UData and VData that agree with each other also fail while the old 3 by 4 XData
    // remains.
    const std::vector<Case> cases{
        {{{"XData", rowValue({1, 2, 3, 4})}}, ""},
        {{{"XData", ofDims({3, 4})}}, ""},
        {{{"XData", rowValue({1, 2, 3})}}, xMessage},
        {{{"YData", column({1, 2, 3})}}, ""},
        {{{"YData", rowValue({1, 2, 3, 4})}}, "Y 的大小必须与 U 的大小或 U 的行数匹配。"},
        {{{"XData", ofDims({4, 3})}}, "XData 维度必须与 UData 一致。"},
        {{{"ZData", ofDims({3, 4})}}, "二维图不支持设置 ZData "},
        {{{"XData", ofDims({1, 1, 1, 2})}}, "XData 不支持维度超过 3 的数据"},
        {{{"VData", ofDims({2, 2})}}, "set 属性 VData 的值的大小必须与原有值的大小相同。"},
        // One new grid given together; a lone component of another size is still refused.
        {{{"XData", ofDims({2, 2})}, {"YData", ofDims({2, 2})}, {"UData", ofDims({2, 2})}, {"VData", ofDims({2, 2})}}, ""},
        {{{"UData", ofDims({2, 2})}}, "set 属性 UData 的值的大小必须与原有值的大小相同。"},
        {{{"UData", ofDims({2, 2})}, {"VData", ofDims({2, 2})}}, "XData 维度必须与 UData 一致。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.front().first + " -> " + c.error);
        auto* q = new QuiverObject(axes->handle, "Quiver", "Quiver");
        // A new quiver accepts the four grids one by one. Once they are in place, a lone UData or
        // VData of another size is refused.
        for (const char* name : {"XData", "YData", "UData", "VData"}) q->setProperty(name, ofDims({3, 4}));
        EXPECT_EQ(errorOf([&] { q->applyProperties(mapOf(c.entries)); }), c.error);
        if (!c.error.empty()) {
            for (const char* name : {"XData", "YData", "UData", "VData"})
                EXPECT_EQ(marker::dimsOf(q->getPropertyValue(name)), (std::vector<long>{3, 4})) << name;
        }
        if (c.entries.size() == 1) {
            auto* single = new QuiverObject(axes->handle, "Quiver", "Quiver");
            for (const char* name : {"XData", "YData", "UData", "VData"}) single->setProperty(name, ofDims({3, 4}));
            EXPECT_EQ(errorOf([&] { single->setProperty(c.entries[0].first, c.entries[0].second); }), c.error);
        }
    }
}

// ---- Drawing ----

class ScatterDrawing : public MarkerObjects {
protected:
    void SetUp() override {
        // The base must run first, since it clears old objects and makes the axes the scatter will
        // hang on.
        MarkerObjects::SetUp();
        render.setSize(400, 300);
        render.cartesian_ = true;
        // The x and y limits of 0 to 10 take in the points 1 to 3 drawn below.
        render.setClipPlanes(0, 10, 0, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
        // Drops any calls recorded while the renderer was being set up, so a test sees only its
        // own drawing.
        target.clear();
    }
    // Must stay declared before render: members are built in this order, and render takes the
    // target in its constructor.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(ScatterDrawing, EachMarkerTakesItsOwnColourAndAlpha) {
    ScatterObject* s = scatter({1, 2, 3}, {1, 2, 3});
    s->setProperty("SizeData", num(36));
    s->setProperty("CData", matrixOf({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    s->setProperty("MarkerFaceColor", text("flat"));
    s->setProperty("MarkerEdgeColor", text("none"));
    s->setProperty("AlphaData", rowValue({0, 0.5, 1}));
    s->setProperty("AlphaDataMapping", text("none"));
    s->setProperty("MarkerFaceAlpha", text("flat"));
    drawScatterOn(render, s);
    std::vector<std::vector<double>> colours;
    // A recorded colour call holds red, green, blue and alpha. With the edge set to "none" only
    // the faces set a colour, so three markers give exactly three calls, in point order.
    for (const auto& c : target.callsOf("color")) colours.push_back(c.args);
    EXPECT_EQ(colours, (std::vector<std::vector<double>>{{1, 0, 0, 0}, {0, 1, 0, 0.5}, {0, 0, 1, 1}}));

    // Without this the calls of the first drawing would still be there and the check for an empty
    // record would fail.
    target.clear();
    s->setProperty("Visible", text("off"));
    drawScatterOn(render, s);
    EXPECT_TRUE(target.calls().empty());
}

}  // namespace
