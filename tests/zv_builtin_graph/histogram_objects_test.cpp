/*
 * Checks how histogram objects turn property assignments into stored bins, refusals and drawing
 * colours. A typical test creates an object on the fixture's axes, passes it a map through
 * `applyProperties` or one name through `setProperty`, and reads the properties back. `errorOf`
 * returns the message of a refused call, or an empty string when the call went through. Refusal
 * tests read the old values again as well, because a refused call must change nothing. Colour
 * tests write through `GraphicsBase::setProperty`, which runs the base version directly instead of
 * a derived one, and then read the style from `lineStyleRecord`.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/line_objects.hpp"
#include "objects/polar_axes.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"
#include "support/object_fixture.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;
using graph_test::objects::array;
using graph_test::objects::row;
using graph_test::objects::mapOf;
using graph_test::objects::errorOf;
using graph_test::objects::numbers;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Null and non-text values get strings of their own, so a wrong value shows up as a failed
// comparison instead of a null dereference.
std::string textIn(const value_ptr& v) { return v ? textOf(*v).value_or("<not text>") : "<null>"; }

// Axes with seven distinct colour-order rows: row r is (r+1)/10 + (0, 0.01, 0.02).
class Histograms : public graph_test::objects::ColourOrderAxes {
protected:
    // `r` counts from 0 while a series index counts from 1, so series 3 is expected to have
    // `orderRow(2)`, that is 0.3, 0.31, 0.32.
    static std::vector<double> orderRow(int r) { return {(r + 1) / 10.0, (r + 1) / 10.0 + 0.01, (r + 1) / 10.0 + 0.02}; }
    // A parent of 0 stands for the fixture's axes; the polar test passes its own handle.
    HistogramObject* histogram(std::int32_t parent = 0) {
        return new HistogramObject(parent ? parent : axes->handle, "Histogram", "Histogram");
    }
    Histogram2Object* histogram2() { return new Histogram2Object(axes->handle, "Histogram2", "Histogram2"); }

};

// ---- Histogram ----

TEST(BinDerivation, EdgesGiveWidthCountAndLimitsInOnePass) {
    struct Case {
        std::vector<double> edges;
        bool increasing, uniform;
        double width, bins;
    };
    // Repeated edges still count as increasing, and a zero step does not spoil uniformity: 0, 1,
    // 1, 2 has width 1 but three bins. Edges that are all equal have width 0 and are not uniform.
    // The width is that of the first non-zero step, so 0, 1, 3, 2 reports 1 and 3, 2 reports -1. A
    // NaN edge breaks uniformity but not the increasing flag, so callers cannot rely on that flag
    // to find it.
    const std::vector<Case> cases{
        {{0, 1, 2, 3}, true, true, 1, 3}, {{0, 1, 3}, true, false, 1, 2}, {{0, 1, 1, 2}, true, true, 1, 3},
        {{2, 2}, true, false, 0, 1},      {{3, 2}, false, false, -1, 1},  {{0, 1, 3, 2}, false, false, 1, 3},
        {{0, nan, 2}, true, false, nan, 2},
    };
    for (const Case& c : cases) {
        const BinDerivation d = deriveBins(c.edges);
        EXPECT_EQ(d.increasing, c.increasing) << c.edges.size();
        EXPECT_EQ(d.uniform, c.uniform) << c.edges.size();
        // NaN equals nothing, itself included, so the width is left out for that case.
        if (!std::isnan(c.width)) {
            EXPECT_EQ(d.width, c.width);
        }
        EXPECT_EQ(d.numBins, c.bins);
        // These are the outer entries in the given order, not the minimum and maximum: 3, 2 has
        // first 3 and last 2.
        EXPECT_EQ(d.first, c.edges.front());
        EXPECT_EQ(d.last, c.edges.back());
    }
}

TEST_F(Histograms, BinEdgesSetWidthCountAndLimits) {
    struct Case {
        std::vector<double> edges;
        std::string width;  // a number, or "nonuniform"
        double bins;
    };
    // The width becomes text when no single number describes the bins. That includes 2, 2, whose
    // only bin is zero wide, while 0, 1, 1, 2 keeps the number 1.
    const std::vector<Case> cases{{{0, 1, 2, 3}, "1", 3}, {{0, 1, 3}, "nonuniform", 2}, {{0, 1, 1, 2}, "1", 3}, {{2, 2}, "nonuniform", 1}};
    for (const Case& c : cases) {
        HistogramObject* h = histogram();
        h->applyProperties(mapOf({{"BinEdges", row(c.edges)}}));
        const value_ptr w = h->getPropertyValue("BinWidth");
        if (c.width == "nonuniform")
            EXPECT_EQ(textIn(w), "nonuniform");
        else
            EXPECT_EQ(numbers(w), std::vector<double>{std::stod(c.width)});
        EXPECT_EQ(h->getDoubleProperty("NumBins"), c.bins);
        EXPECT_EQ(numbers(h->getPropertyValue("BinLimits")), (std::vector<double>{c.edges.front(), c.edges.back()}));
        // Giving edges also fixes the limits, so their mode has to leave "auto".
        EXPECT_EQ(h->getStringProperty("BinLimitsMode"), "manual");
        EXPECT_EQ(numbers(h->getPropertyValue("BinEdges")), c.edges);
    }
    // A direct assignment of fewer than two edges is refused too.
    HistogramObject* h = histogram();
    EXPECT_EQ(errorOf([&] { h->setProperty("BinEdges", num(5)); }), "bin 边界必须是长度至少为 2 的向量。");
    // The count is still 0, so the refusal came before anything was derived from the value.
    EXPECT_EQ(h->getDoubleProperty("NumBins"), 0);
}

TEST_F(Histograms, RefusedMapAppliesNothing) {
    struct Case {
        NameValueMap map;
        std::string error;
    };
    // One bad entry refuses the whole map: valid edges together with a NumBins of 2.5 are not
    // stored either. NaN fails as a non-integer, and text fails as not positive.
    const std::vector<Case> cases{
        {mapOf({{"BinEdges", row({3, 2})}}), "edges, 应为 单调递增。"},
        {mapOf({{"BinEdges", num(5)}}), "bin 边界必须是长度至少为 2 的向量。"},
        {mapOf({{"BinEdges", row({0, 5, 10, 15})}, {"NumBins", num(2.5)}}), "NumBins, 应为 整数。"},
        {mapOf({{"NumBins", num(nan)}}), "NumBins, 应为 整数。"},
        {mapOf({{"NumBins", num(0)}}), "NumBins, 应为 正值。"},
        {mapOf({{"NumBins", num(-3)}}), "NumBins, 应为 正值。"},
        {mapOf({{"NumBins", text("many")}}), "NumBins, 应为 正值。"},
        {mapOf({{"BinWidth", num(-1)}}), "BinWidth, 应为 正值。"},
        {mapOf({{"BinLimits", row({0, 1, 2})}}), "BinLimits, 应为 元素数目 等于 2 的数组。"},
        {mapOf({{"BinEdges", row({0, 1, 2})}, {"BinCounts", row({4, 5, 6})}}), "BinEdges 的数组长度必须比 BinCounts 长度大 1。"},
        // Stored edges [0 1 2] count when the map gives none.
        {mapOf({{"BinCounts", row({1, -1})}}), "BinCounts 应为 非负。"},
        {mapOf({{"BinCounts", row({1, 2, 3})}}), "BinEdges 的数组长度必须比 BinCounts 长度大 1。"},
        // Names in another letter case are checked as well.
        {mapOf({{"binedges", row({3, 2})}}), "edges, 应为 单调递增。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        HistogramObject* h = histogram();
        // Known edges are stored first, so that the checks below can tell "unchanged" from "never
        // set".
        h->applyProperties(mapOf({{"BinEdges", row({0, 1, 2})}}));
        // The two harmless entries come before the bad one. Applying entries one by one would
        // already have changed them by the time the error is found, so the whole map has to be
        // checked first.
        NameValueMap map = mapOf({{"LineWidth", num(3)}, {"Orientation", text("horizontal")}});
        for (const std::string& n : c.map.order) map.set(n, c.map.find(n));
        EXPECT_EQ(errorOf([&] { h->applyProperties(map); }), c.error);
        EXPECT_EQ(h->getDoubleProperty("LineWidth"), 1);
        EXPECT_EQ(h->getStringProperty("Orientation"), "vertical");
        EXPECT_EQ(numbers(h->getPropertyValue("BinEdges")), (std::vector<double>{0, 1, 2}));
        EXPECT_EQ(h->getDoubleProperty("NumBins"), 2);
    }
    // Edges and counts given together pass the length check against the new edges.
    HistogramObject* h = histogram();
    // The stored edges of this object are still empty; the two counts fit because the map brings
    // three edges.
    EXPECT_EQ(errorOf([&] { h->applyProperties(mapOf({{"BinEdges", row({0, 1, 2})}, {"BinCounts", row({4, 5})}})); }), "");
    EXPECT_EQ(numbers(h->getPropertyValue("BinCounts")), (std::vector<double>{4, 5}));
    EXPECT_EQ(h->getStringProperty("BinCountsMode"), "manual");
    // New data makes the counts given by hand obsolete, so their mode returns to "auto".
    h->applyProperties(mapOf({{"Data", row({1, 2, 3})}}));
    EXPECT_EQ(h->getStringProperty("BinCountsMode"), "auto");
}

TEST_F(Histograms, PolarAxesLimitTheEdgeSpanAndKeepOrientation) {
    auto* polar = new PolarAxes(figure->handle);
    HistogramObject* h = histogram(polar->handle);
    graph_test::takeOutput();
    // A full turn is about 6.2832, so a span of 7 is refused and 6.28 below passes.
    EXPECT_EQ(errorOf([&] { h->applyProperties(mapOf({{"BinEdges", row({0, 7})}})); }),
              "在极坐标中，直方图的 bin 边界无效。最大值和最小值之差不能大于 2*pi。");
    EXPECT_TRUE(numbers(h->getPropertyValue("BinEdges")).empty());
    EXPECT_EQ(errorOf([&] { h->applyProperties(mapOf({{"BinEdges", row({0, 6.28})}})); }), "");
    EXPECT_EQ(h->getDoubleProperty("NumBins"), 1);

    // Unlike the edge span, these two are not errors: each prints a message and is skipped, and
    // the line width from the same map is still applied.
    h->applyProperties(mapOf({{"Orientation", text("horizontal")}, {"BinMethod", text("integers")}, {"LineWidth", num(2)}}));
    EXPECT_EQ(h->getStringProperty("Orientation"), "vertical");
    EXPECT_EQ(h->getStringProperty("BinMethod"), "auto");
    EXPECT_EQ(h->getDoubleProperty("LineWidth"), 2);
    EXPECT_EQ(graph_test::takeOutput(),
              "极坐标下的直方图无法将 Orientation 属性设置为 horizontal ！\n极坐标下的直方图暂不支持将 BinMethod 属性设置为 integers ！\n");
    // On cartesian axes both are taken.
    HistogramObject* flat = histogram();
    // The same span of 7 and the same orientation go through here without a message, so both
    // limits depend on the parent being polar.
    flat->applyProperties(mapOf({{"Orientation", text("horizontal")}, {"BinEdges", row({0, 7})}}));
    EXPECT_EQ(flat->getStringProperty("Orientation"), "horizontal");
    EXPECT_EQ(graph_test::takeOutput(), "");
}

TEST_F(Histograms, DisplayStyleResetsColours) {
    HistogramObject* h = histogram();
    // Choosing a style also overwrites both colours: "stairs" has no face and an automatic edge,
    // "bar" an automatic face and a black edge.
    h->applyProperties(mapOf({{"DisplayStyle", text("stairs")}}));
    EXPECT_EQ(textIn(h->getPropertyValue("FaceColor")), "none");
    EXPECT_EQ(textIn(h->getPropertyValue("EdgeColor")), "auto");
    // The colour is checked against the style already stored, and the line width in the same map
    // is lost with it. "none", tried next, is the value that agrees with "stairs".
    EXPECT_EQ(errorOf([&] { h->applyProperties(mapOf({{"LineWidth", num(4)}, {"FaceColor", row({1, 0, 0})}})); }),
              "当’DisplayStyle‘值为’stairs‘时，’FaceColor‘值必须为’none‘");
    EXPECT_EQ(h->getDoubleProperty("LineWidth"), 1);
    EXPECT_EQ(errorOf([&] { h->applyProperties(mapOf({{"FaceColor", text("none")}})); }), "");
    h->applyProperties(mapOf({{"DisplayStyle", text("bar")}}));
    EXPECT_EQ(textIn(h->getPropertyValue("FaceColor")), "auto");
    EXPECT_EQ(numbers(h->getPropertyValue("EdgeColor")), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(errorOf([&] { h->applyProperties(mapOf({{"FaceColor", row({1, 0, 0})}})); }), "");
}

TEST_F(Histograms, AutoColoursFollowTheSeriesRow) {
    HistogramObject* h = histogram();
    // The face is already "auto"; with the edge set too, both must follow the series.
    h->GraphicsBase::setProperty("EdgeColor", text("auto"));
    struct Case {
        value_ptr index;
        std::vector<double> colour;
    };
    // One object throughout, so that a colour resolved before cannot stick.
    const std::vector<Case> cases{{num(3), orderRow(2)}, {num(8), orderRow(0)}, {num(1), orderRow(0)}, {num(9), orderRow(1)},
                                  {text("none"), {0, 0, 0}}, {num(-2), {0, 0, 0}}, {num(2), orderRow(1)}};
    for (const Case& c : cases) {
        h->GraphicsBase::setProperty("SeriesIndex", c.index);
        const DrawRecord r = h->lineStyleRecord();
        EXPECT_EQ(numbers(r.style.faceColor), c.colour);
        EXPECT_EQ(numbers(r.style.edgeColor), c.colour);
        EXPECT_EQ(numbers(r.color), c.colour);
    }
    // Without colour-order rows "auto" is black.
    axes->GraphicsBase::setProperty("ColorOrder", array({0, 3}, {}));
    EXPECT_EQ(numbers(h->lineStyleRecord().style.faceColor), (std::vector<double>{0, 0, 0}));

    // Colours that are not "auto" reach the style unchanged, and the series no longer matters.
    h->GraphicsBase::setProperty("FaceColor", row({0, 1, 0}));
    h->GraphicsBase::setProperty("EdgeColor", text("none"));
    h->GraphicsBase::setProperty("FaceAlpha", num(0.3));
    const DrawRecord r = h->lineStyleRecord();
    EXPECT_EQ(numbers(r.style.faceColor), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(textIn(r.style.edgeColor), "none");
    EXPECT_EQ(numbers(r.style.faceAlpha), std::vector<double>{0.3});
    const LegendIcon icon = h->legendIcon();
    // Must hold before `styles.at(0)` is read; the icon then repeats the face colour of the drawn
    // bars.
    ASSERT_EQ(icon.parts, std::vector<std::string>{"rectangle"});
    EXPECT_EQ(numbers(icon.styles.at(0).style.faceColor), (std::vector<double>{0, 1, 0}));
}

// ---- Bivariate histogram ----

TEST_F(Histograms, BivariateEdgesFillTheirAxis) {
    Histogram2Object* h = histogram2();
    // Pairs are ordered X, then Y. An axis without edges holds 0 in the width and count pairs
    // until its own edges arrive, and its limits stay automatic.
    h->applyProperties(mapOf({{"XBinEdges", row({0, 1, 2})}}));
    EXPECT_EQ(numbers(h->getPropertyValue("BinWidth")), (std::vector<double>{1, 0}));
    EXPECT_EQ(numbers(h->getPropertyValue("NumBins")), (std::vector<double>{2, 0}));
    EXPECT_EQ(numbers(h->getPropertyValue("XBinLimits")), (std::vector<double>{0, 2}));
    EXPECT_EQ(h->getStringProperty("XBinLimitsMode"), "manual");
    EXPECT_EQ(h->getStringProperty("YBinLimitsMode"), "auto");
    // The lower-case name must reach the Y half and leave the X values in place.
    h->applyProperties(mapOf({{"ybinedges", row({0, 5, 10, 15})}}));
    EXPECT_EQ(numbers(h->getPropertyValue("BinWidth")), (std::vector<double>{1, 5}));
    EXPECT_EQ(numbers(h->getPropertyValue("NumBins")), (std::vector<double>{2, 3}));
    EXPECT_EQ(numbers(h->getPropertyValue("YBinLimits")), (std::vector<double>{0, 15}));

    // Uneven edges make the widths "nonuniform"; edges set after that start from unknown widths.
    h->applyProperties(mapOf({{"XBinEdges", row({0, 1, 3})}}));
    EXPECT_EQ(textIn(h->getPropertyValue("BinWidth")), "nonuniform");
    EXPECT_EQ(numbers(h->getPropertyValue("NumBins")), (std::vector<double>{2, 3}));
    EXPECT_EQ(numbers(h->getPropertyValue("XBinLimits")), (std::vector<double>{0, 3}));
    // The text "nonuniform" replaced the whole pair, so no X width is left to keep: X becomes 0
    // and Y becomes 2. The X count of 2 was stored separately and survives.
    h->applyProperties(mapOf({{"YBinEdges", row({0, 2, 4})}}));
    EXPECT_EQ(numbers(h->getPropertyValue("BinWidth")), (std::vector<double>{0, 2}));
    EXPECT_EQ(numbers(h->getPropertyValue("NumBins")), (std::vector<double>{2, 2}));
}

TEST_F(Histograms, BivariateRefusalsStoreNothing) {
    struct Case {
        std::string name;
        value_ptr value;
        std::string error;
    };
    // Messages repeat the name as the caller typed it, as in "xbinedges" and "yBinLimits". Both
    // NumBins and BinWidth need a value per axis; a single number is not spread over the two.
    const std::vector<Case> cases{
        {"XBinEdges", row({0, 1, 3, 2}), "XBinEdges 应为 单调递增。"},
        {"xbinedges", num(4), "xbinedges 必须是长度至少为 2 的向量。"},
        {"BinCounts", row({1, nan}), "'BinCounts' 应为 有限值。"},
        {"BinCounts", row({1, -2}), "'BinCounts' 应为 非负。"},
        // 4 X edges and 3 Y edges want a 3-by-2 matrix.
        {"BinCounts", array({2, 2}, {1, 2, 3, 4}), "'BinCounts' 必须是大小为 [length(XBinEdges)-1 length(YBinEdges)-1] 的矩阵。"},
        {"NumBins", row({inf, 3}), "NumBins, 应为 有限值。"},
        {"NumBins", row({10, 2.5}), "NumBins, 应为 整数。"},
        {"NumBins", row({10, 0}), "NumBins, 应为 正值。"},
        {"NumBins", num(5), "NumBins 必须是长度至少为 2 的向量。"},
        {"BinWidth", row({1, nan}), "BinWidth, 应为 有限值。"},
        {"BinWidth", row({-1, 1}), "BinWidth, 应为 正值。"},
        {"BinWidth", row({}), "BinWidth 必须是长度至少为 2 的向量。"},
        {"XBinLimits", row({3, 1}), "XBinLimits 应为 单调递增。"},
        {"YBinLimits", row({0, inf}), "YBinLimits 应为 有限值。"},
        {"yBinLimits", num(1), "yBinLimits 必须是长度至少为 2 的向量。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Histogram2Object* h = histogram2();
        // Known edges give 3-by-2 bins, so that any leftover of a refused value would show in the
        // widths, counts or limits read back below.
        h->applyProperties(mapOf({{"XBinEdges", row({0, 1, 2, 3})}, {"YBinEdges", row({0, 1, 2})}}));
        const std::vector<double> widths = numbers(h->getPropertyValue("BinWidth"));
        EXPECT_EQ(errorOf([&] { h->setProperty(c.name, c.value); }), c.error);
        EXPECT_EQ(numbers(h->getPropertyValue("BinWidth")), widths);
        EXPECT_EQ(numbers(h->getPropertyValue("NumBins")), (std::vector<double>{3, 2}));
        EXPECT_EQ(numbers(h->getPropertyValue("XBinEdges")), (std::vector<double>{0, 1, 2, 3}));
        EXPECT_EQ(numbers(h->getPropertyValue("XBinLimits")), (std::vector<double>{0, 3}));
        EXPECT_TRUE(numbers(h->getPropertyValue("BinCounts")).empty());
    }
    Histogram2Object* h = histogram2();
    // Increasing is not strict for limits: two equal values are accepted, while 3, 1 is refused
    // above.
    EXPECT_EQ(errorOf([&] { h->setProperty("XBinLimits", row({2, 2})); }), "");
}

TEST_F(Histograms, BivariateBinCountsComeLast) {
    Histogram2Object* h = histogram2();
    h->applyProperties(mapOf({{"YBinEdges", row({0, 1, 2, 3})}}));
    // Counts describe finished bins, so they cannot be combined with a request to choose bins. The
    // display name comes first in this map and still keeps its default.
    EXPECT_EQ(errorOf([&] { h->applyProperties(mapOf({{"DisplayName", text("d")}, {"BinCounts", row({1})}, {"NumBins", row({2, 2})}})); }),
              "如果指定了 'NumBins'、'BinWidth'、'BinMethod'、'XBinLimits' 或 'YBinLimits' 中的任何一个，则不支持 'BinCounts' 参数。");
    EXPECT_EQ(h->getStringProperty("DisplayName"), "y vs. x");
    EXPECT_EQ(numbers(h->getPropertyValue("NumBins")), (std::vector<double>{0, 3}));
    // Counts that do not fit the map's new edges take the edges back with them.
    EXPECT_EQ(errorOf([&] {
                  // Two X bins and the three stored Y bins need 2-by-3 counts, so 3-by-3 fails. By
                  // the order of the map, the counts stand before the edges they must fit, so they
                  // cannot be judged until those edges are known.
                  h->applyProperties(mapOf({{"BinCounts", array({3, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9})},
                                            {"DisplayStyle", text("tile")},
                                            {"XBinEdges", row({0, 1, 2})}}));
              }),
              "'BinCounts' 必须是大小为 [length(XBinEdges)-1 length(YBinEdges)-1] 的矩阵。");
    EXPECT_TRUE(numbers(h->getPropertyValue("XBinEdges")).empty());
    EXPECT_EQ(numbers(h->getPropertyValue("NumBins")), (std::vector<double>{0, 3}));
    EXPECT_EQ(h->getStringProperty("XBinLimitsMode"), "auto");
    // "tile" would also have changed the face colour and saved the old one, so undoing the map has
    // to cover these side effects too.
    EXPECT_EQ(h->getStringProperty("DisplayStyle"), "bar3");
    EXPECT_EQ(h->getStringProperty("FaceColor"), "auto");
    // A saved colour left behind here would be brought back by a later switch to "bar3".
    EXPECT_FALSE(h->savedFaceColor);
    // Counts given before their edges are checked against the edges of the same map.
    EXPECT_EQ(errorOf([&] {
                  // Two rows fit the new X edges, and three columns fit the Y edges stored at the
                  // start.
                  h->applyProperties(mapOf({{"BinCounts", array({2, 3}, {1, 2, 3, 4, 5, 6})}, {"XBinEdges", row({0, 1, 2})}}));
              }),
              "");
    EXPECT_EQ(numbers(h->getPropertyValue("BinCounts")), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(h->getStringProperty("BinCountsMode"), "manual");
    // As in the one-variable histogram, new data ends the use of counts given by hand.
    h->applyProperties(mapOf({{"Data", array({1, 2}, {1, 2})}}));
    EXPECT_EQ(h->getStringProperty("BinCountsMode"), "auto");
}

TEST_F(Histograms, BivariateDisplayStyleSwitchesFaces) {
    Histogram2Object* h = histogram2();
    // Switching to "tile" saves the current face colour and lighting and puts "flat" and "none" in
    // their place; "bar3" brings the saved pair back.
    h->applyProperties(mapOf({{"DisplayStyle", text("tile")}}));
    EXPECT_EQ(h->getStringProperty("FaceColor"), "flat");
    EXPECT_EQ(h->getStringProperty("FaceLighting"), "none");
    EXPECT_EQ(errorOf([&] { h->setProperty("FaceColor", row({1, 0, 0})); }), "当 'DisplayStyle' 值为 'tile' 时，'FaceColor' 值必须为 'flat'");
    EXPECT_EQ(errorOf([&] { h->setProperty("FaceLighting", text("lit")); }),
              "当 'DisplayStyle' 值为 'tile' 时，'FaceLighting' 值必须为 'none'");
    EXPECT_EQ(h->getStringProperty("FaceColor"), "flat");
    h->applyProperties(mapOf({{"DisplayStyle", text("bar3")}}));
    EXPECT_EQ(h->getStringProperty("FaceColor"), "auto");
    EXPECT_EQ(h->getStringProperty("FaceLighting"), "lit");
    // The fixed face colour holds for "tile" alone. This red is the colour that the double switch
    // below loses.
    EXPECT_EQ(errorOf([&] { h->setProperty("FaceColor", row({1, 0, 0})); }), "");
    // A second "tile" saves the tile faces themselves.
    h->applyProperties(mapOf({{"DisplayStyle", text("tile")}}));
    // The first "tile" saves red and sets "flat"; this one saves "flat" over it, so "bar3" has
    // nothing else to restore.
    h->applyProperties(mapOf({{"DisplayStyle", text("tile")}}));
    h->applyProperties(mapOf({{"DisplayStyle", text("bar3")}}));
    EXPECT_EQ(h->getStringProperty("FaceColor"), "flat");
    EXPECT_EQ(h->getStringProperty("FaceLighting"), "none");
}

TEST_F(Histograms, BivariateColoursAndRange) {
    Histogram2Object* h = histogram2();
    // Values outside the data, so it shows if a failed query writes to its outputs.
    double lo = -7, hi = -7;
    EXPECT_FALSE(h->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, -7);
    EXPECT_TRUE(h->binColors().empty());
    h->GraphicsBase::setProperty("Values", array({2, 2}, {3, 2, 1, 5}));
    EXPECT_TRUE(h->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 5);
    // A NaN bin leaves the range of the others.
    h->GraphicsBase::setProperty("Values", array({2, 2}, {nan, 2, 1, 5}));
    EXPECT_TRUE(h->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, 1);

    // One colour per value, column by column, scaled over the values' own range.
    h->GraphicsBase::setProperty("Values", array({2, 2}, {3, 1, 2, 5}));
    // The same four values in stored order, with the range written out as 1 to 5. The object has
    // to find that range by itself to arrive at the same colours.
    const std::vector<double> v{3, 1, 2, 5}, limits{1, 5};
    const auto expected = colorsFromColormap(v, limits, "parula");
    const auto colours = h->binColors();
    ASSERT_EQ(colours.size(), expected.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(std::vector<double>(colours[i].begin(), colours[i].end()), expected[i]) << i;
    h->GraphicsBase::setProperty("FaceColor", text("flat"));
    const DrawRecord flat = h->lineStyleRecord();
    const std::vector<double> faces = numbers(flat.style.faceColor);
    ASSERT_EQ(faces.size(), 12u);
    // The 12 numbers are laid out by channel, first the four reds, then the greens, then the
    // blues, so channel `c` of bin `i` is at c * 4 + i.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(faces[c * 4 + i], expected[i][c]);
    // A colormap given as a matrix goes through the same lookup.
    axes->GraphicsBase::setProperty("Colormap", array({2, 3}, {0, 1, 0, 1, 0, 1}));
    const auto binned = h->binColors();
    ASSERT_EQ(binned.size(), 4u);
    EXPECT_EQ(binned[1], (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(binned[3], (std::array<double, 3>{1, 1, 1}));
    axes->GraphicsBase::setProperty("Colormap", text("parula"));
    // Equal values take one colour rather than none.
    h->GraphicsBase::setProperty("Values", array({1, 2}, {4, 4}));
    ASSERT_EQ(h->binColors().size(), 2u);
    EXPECT_EQ(h->binColors()[0], h->binColors()[1]);

    h->GraphicsBase::setProperty("FaceColor", text("auto"));
    h->GraphicsBase::setProperty("EdgeColor", text("auto"));
    struct Case {
        value_ptr index;
        std::vector<double> face;
    };
    // Nine wraps past the seven rows to the second one. Zero also expects the second row, not
    // black, which is kept for "none" and negative indices.
    const std::vector<Case> cases{{num(2), orderRow(1)}, {num(0), orderRow(1)}, {num(9), orderRow(1)}, {num(1), orderRow(0)},
                                  {text("none"), {0, 0, 0}}, {num(-3), {0, 0, 0}}};
    for (const Case& c : cases) {
        h->GraphicsBase::setProperty("SeriesIndex", c.index);
        const DrawRecord r = h->lineStyleRecord();
        EXPECT_EQ(numbers(r.style.faceColor), c.face);
        const std::vector<double> edge = numbers(r.style.edgeColor);
        ASSERT_EQ(edge.size(), 3u);
        // An automatic edge is the face darkened to 80 percent: 0.2, 0.21, 0.22 becomes 0.16,
        // 0.168, 0.176. Black stays black.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(edge[k], 0.8 * c.face[k]);
    }
    // Without parent axes there is no series colour.
    auto* loose = new Histogram2Object(figure->handle, "Histogram2", "Histogram2");
    EXPECT_TRUE(numbers(loose->lineStyleRecord().style.faceColor).empty());
    EXPECT_TRUE(loose->binColors().empty());
}

}  // namespace
