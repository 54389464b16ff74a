/*
 * Checks box charts and binned scatter charts: the statistics of a group, the checks on property
 * values, the coupling of colours, and the style records and legend icons built from the stored
 * properties. Values reach an object by three routes, and the tests depend on the difference. The
 * class's own setProperty and applyProperties run the checks, applyProperties takes a whole map or
 * none of it, and a qualified GraphicsBase::setProperty just stores, which lets a test prepare a
 * state. errorOf turns a refusal into its message and gives an empty string when there is none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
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
#include "objects/statistic_charts.hpp"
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
using graph_test::objects::column;
using graph_test::objects::mapOf;
using graph_test::objects::errorOf;
using graph_test::objects::numbers;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Each element is its own index in storage order. Ramps of 10 by 3, 3 by 10 and 30 by 1 thus hold
// the same numbers and differ only in shape.
value_ptr ramp(long rows, long cols) {
    std::vector<double> d(static_cast<std::size_t>(rows * cols));
    for (std::size_t k = 0; k < d.size(); ++k) d[k] = static_cast<double>(k);
    return array({rows, cols}, d);
}
// Takes chars because std::vector<bool> has no array of bool to point at. The buffer limits a row
// to eight elements.
value_ptr logicalRow(std::vector<char> v) {
    bool b[8] = {};
    for (std::size_t k = 0; k < v.size(); ++k) b[k] = v[k] != 0;
    return std::make_shared<const zelv::za_obj>(b, 1L, static_cast<long>(v.size()));
}

class StatisticCharts : public graph_test::objects::ColourOrderAxes {
protected:
    // The colour expected for row r of the fixture's colour order, counted from zero: row 0 is
    // {0.1, 0.11, 0.12}. The tests compare it exactly.
    static std::vector<double> orderRow(int r) { return {(r + 1) / 10.0, (r + 1) / 10.0 + 0.01, (r + 1) / 10.0 + 0.02}; }
    BoxChartObject* boxChart() { return new BoxChartObject(axes->handle, "BoxChart", "BoxChart"); }
    BinscatterObject* binscatter() { return new BinscatterObject(axes->handle, "Binscatter", "Binscatter"); }

};

// ---- Box statistics ----

TEST(BoxStatistics, QuartilesFencesWhiskersAndOutliers) {
    struct Case {
        std::vector<double> values;
        double median, q1, q3, lowWhisker, highWhisker;
        std::vector<double> outliers;
    };
    // The quartiles fit linear interpolation at position n * p + 0.5 of the sorted finite values.
    // For {1, 2, 3, 4, 100} the upper one lies at 4.25, so it is 4 + 0.25 * 96 = 28, and the fence
    // at 28 + 1.5 * 26.25 = 67.375 leaves 100 outside. Whiskers end at the last data value within
    // the fences, not at the fence. NaN and infinities are neither counted nor listed as outliers.
    const std::vector<Case> cases{
        {{1, 2, 3, 4}, 2.5, 1.5, 3.5, 1, 4, {}},
        {{4, 100, 1, 3, 2}, 3, 1.75, 28, 1, 4, {100}},
        {{3, 1, nan, 2, inf, -inf}, 2, 1.25, 2.75, 1, 3, {}},
        {{5}, 5, 5, 5, 5, 5, {}},
        // 13 and -13 lie exactly on a fence; 13.5 lies beyond it.
        {{1, 2, 3, 4, 13}, 3, 1.75, 6.25, 1, 13, {}},
        {{-13, -4, -3, -2, -1}, -3, -6.25, -1.75, -13, -1, {}},
        {{1, 2, 3, 4, 13.5}, 3, 1.75, 6.375, 1, 4, {13.5}},
        {{-100, -90, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200}, 5, 1.75, 8.25, 1, 10, {-100, -90, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        const BoxStatistics s = boxStatisticsOf(c.values);
        EXPECT_EQ(s.median, c.median);
        EXPECT_EQ(s.lowerQuartile, c.q1);
        EXPECT_EQ(s.upperQuartile, c.q3);
        EXPECT_EQ(s.lowerWhisker, c.lowWhisker);
        EXPECT_EQ(s.upperWhisker, c.highWhisker);
        EXPECT_EQ(s.outliers, c.outliers);
    }
    const BoxStatistics s = boxStatisticsOf(std::vector<double>{1, 2, 3, 4});
    // The notch fits median ± 1.57 * (q3 - q1) / sqrt(n): here 2.5 ± 1.57 * 2 / 2. A single value
    // has equal quartiles, so its notch shrinks to the value.
    EXPECT_NEAR(s.notchLower, 0.93, 1e-12);
    EXPECT_NEAR(s.notchUpper, 4.07, 1e-12);
    const BoxStatistics one = boxStatisticsOf(std::vector<double>{5});
    EXPECT_EQ(one.notchLower, 5);
    EXPECT_EQ(one.notchUpper, 5);
}

TEST(BoxStatistics, GroupWithoutFiniteValuesIsNaN) {
    // A group with nothing finite in it is treated like an empty one, and infinities do not turn
    // up as outliers.
    for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{nan, inf, -inf}}) {
        const BoxStatistics s = boxStatisticsOf(values);
        for (double d : {s.median, s.lowerQuartile, s.upperQuartile, s.lowerWhisker, s.upperWhisker, s.notchLower, s.notchUpper})
            EXPECT_TRUE(std::isnan(d));
        EXPECT_TRUE(s.outliers.empty());
    }
}

TEST_F(StatisticCharts, BoxChartComputesEveryGroup) {
    BoxChartObject* b = boxChart();
    // The empty third group keeps its place with NaN statistics, so that the index of a box is
    // still the index of its group.
    b->computeStatistics({{1, 2, 3, 4}, {1, 2, 3, 4, 100}, {}});
    ASSERT_EQ(b->boxStatistics.size(), 3u);
    EXPECT_EQ(b->boxStatistics[1].outliers, std::vector<double>{100});
    EXPECT_TRUE(std::isnan(b->boxStatistics[2].median));
    // Fewer groups drop the surplus boxes and their outliers.
    b->computeStatistics({{1, 2, 3, 4, 100}});
    ASSERT_EQ(b->boxStatistics.size(), 1u);
    EXPECT_EQ(b->boxStatistics[0].outliers, std::vector<double>{100});
}

// ---- Box chart data and colours ----

TEST_F(StatisticCharts, BoxChartDataKeepsItsShape) {
    struct Case {
        value_ptr storedX, storedY;
        std::string name;
        value_ptr value;
        std::string error;
    };
    // The first message refuses XData while YData is a matrix; the other two refuse a value whose
    // size differs from the stored one.
    const std::string matrix = "当 YData 是矩阵时，不支持设置 XData。",
                      xSize = "set 属性 XData 的值的 size 大小必须与原有值的 size 大小相同。",
                      ySize = "set 属性 YData 的值的 size 大小必须与原有值的 size 大小相同。";
    // XData is refused beside a matrix YData only if some XData is already stored. Its size check
    // goes by the number of elements, so a column may replace a row. YData has to keep its exact
    // shape: 3 by 10 and 30 by 1 are refused in place of 10 by 3, despite having 30 elements each.
    // Empty YData accepts a first value of a new shape. A name in lower case is checked as well,
    // and the message gives its proper spelling.
    const std::vector<Case> cases{
        {row({1, 2, 3}), ramp(10, 3), "XData", row({4, 5, 6}), matrix},
        {row({}), ramp(10, 3), "XData", row({4, 5, 6}), ""},
        {row({1, 2, 3}), column({1, 2, 3}), "xdata", row({4, 5}), xSize},
        {row({1, 2, 3}), column({1, 2, 3}), "XData", column({4, 5, 6}), ""},
        {row({}), ramp(10, 3), "YData", ramp(10, 3), ""},
        {row({}), ramp(10, 3), "YData", ramp(3, 10), ySize},
        {row({}), ramp(10, 3), "YData", ramp(30, 1), ySize},
        {row({}), row({}), "YData", ramp(3, 10), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.error);
        BoxChartObject* b = boxChart();
        // The starting state is stored through the base class, since some of these pairs would be
        // refused or altered on the normal route.
        b->GraphicsBase::setProperty("XData", c.storedX);
        b->GraphicsBase::setProperty("YData", c.storedY);
        const std::vector<double> x = numbers(b->getPropertyValue("XData")), y = numbers(b->getPropertyValue("YData"));
        EXPECT_EQ(errorOf([&] { b->setProperty(c.name, c.value); }), c.error);
        // A refused value must leave both properties as they were, not just the one being set.
        if (!c.error.empty()) {
            EXPECT_EQ(numbers(b->getPropertyValue("XData")), x);
            EXPECT_EQ(numbers(b->getPropertyValue("YData")), y);
        }
        // A map runs the same checks.
        BoxChartObject* m = boxChart();
        m->GraphicsBase::setProperty("XData", c.storedX);
        m->GraphicsBase::setProperty("YData", c.storedY);
        EXPECT_EQ(errorOf([&] { m->applyProperties(mapOf({{c.name, c.value}})); }), c.error);
        // The checks have to be on again after the map whether it was accepted or refused;
        // otherwise a later single set would go through unchecked.
        EXPECT_TRUE(m->checksEnabled);
    }
}

TEST_F(StatisticCharts, BoxChartRefusedMapStoresNothing) {
    BoxChartObject* b = boxChart();
    b->GraphicsBase::setProperty("XData", row({1, 2, 3}));
    // YData becomes a matrix first, so the XData after it is refused; nothing of the map stays.
    EXPECT_EQ(errorOf([&] {
                  b->applyProperties(mapOf({{"LineWidth", num(3)}, {"YData", ramp(10, 3)}, {"XData", row({4, 5, 6})}}));
              }),
              "当 YData 是矩阵时，不支持设置 XData。");
    // LineWidth is valid and comes first in the map, yet it is back at its default 1: the refusal
    // of a later entry undoes the earlier ones.
    EXPECT_EQ(b->getDoubleProperty("LineWidth"), 1);
    EXPECT_TRUE(numbers(b->getPropertyValue("YData")).empty());
    EXPECT_TRUE(b->checksEnabled);
    // Here the value itself is at fault, not its relation to other data, and the map is dropped in
    // the same way.
    EXPECT_EQ(errorOf([&] { b->applyProperties(mapOf({{"LineWidth", num(3)}, {"SeriesIndex", num(1.5)}})); }),
              "SeriesIndex 值应为大于 0 的整数。");
    EXPECT_EQ(b->getDoubleProperty("LineWidth"), 1);
}

TEST_F(StatisticCharts, BoxChartColoursAreCoupled) {
    const char* colours[] = {"BoxFaceColor", "BoxEdgeColor", "BoxMedianLineColor", "MarkerColor"};
    BoxChartObject* b = boxChart();
    for (const char* c : colours) EXPECT_EQ(numbers(b->getPropertyValue(c)), orderRow(0)) << c;
    // SeriesIndex counts from one, so series 2 takes row 1 of the colour order. Taking a colour
    // this way leaves each mode at "auto".
    b->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    for (const char* c : colours) {
        EXPECT_EQ(numbers(b->getPropertyValue(c)), orderRow(1)) << c;
        EXPECT_EQ(b->getStringProperty(std::string(c) + "Mode"), "auto") << c;
    }

    // A manual edge keeps the edge and median colours when the series colour changes.
    b->setProperty("BoxEdgeColor", row({1, 0, 0}));
    EXPECT_EQ(b->getStringProperty("BoxEdgeColorMode"), "manual");
    // The new index is stored without side effects, and applyAutoColor is then called alone, so
    // the result shows what that step does by itself.
    b->GraphicsBase::setProperty("SeriesIndex", num(3));
    b->applyAutoColor();
    EXPECT_EQ(numbers(b->getPropertyValue("BoxFaceColor")), orderRow(2));
    EXPECT_EQ(numbers(b->getPropertyValue("BoxEdgeColor")), (std::vector<double>{1, 0, 0}));
    // The median line was not set by hand, but it depends on the edge: with a manual edge it keeps
    // the colour of series 2, while face and marker move on to series 3.
    EXPECT_EQ(numbers(b->getPropertyValue("BoxMedianLineColor")), orderRow(1));
    EXPECT_EQ(numbers(b->getPropertyValue("MarkerColor")), orderRow(2));

    // "none" paints the face black; the coupled colours follow the stored ones.
    BoxChartObject* n = boxChart();
    n->applyProperties(mapOf({{"SeriesIndex", text("none")}}));
    for (const char* c : colours) EXPECT_EQ(numbers(n->getPropertyValue(c)), (std::vector<double>{0, 0, 0})) << c;

    // Style records read the colours, widths and marker.
    b->applyProperties(mapOf({{"LineWidth", num(2)}, {"WhiskerLineStyle", text("--")}, {"MarkerStyle", text("x")}, {"MarkerSize", num(9)}}));
    EXPECT_EQ(b->boxStyle().lineWidth, 2);
    EXPECT_EQ(b->boxStyle().style.edgeWidth, 2);
    // The style record gives the manual red edge, so it is read from the stored properties and not
    // from the series colour.
    EXPECT_EQ(numbers(b->boxStyle().style.edgeColor), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(numbers(b->boxStyle().style.faceAlpha), std::vector<double>{0.2});
    EXPECT_EQ(b->whiskerStyle().lineStyle, "--");
    EXPECT_EQ(numbers(b->medianStyle().color), orderRow(1));
    EXPECT_EQ(b->outlierStyle().style.marker, "x");
    EXPECT_EQ(numbers(b->outlierStyle().style.markerSize), std::vector<double>{9});
    const LegendIcon icon = b->legendIcon();
    ASSERT_EQ(icon.parts, std::vector<std::string>{"rectangle"});
    // The icon's face follows the box face, which has the colour of series 3 by now.
    EXPECT_EQ(numbers(icon.styles.at(0).style.faceColor), orderRow(2));
}

// ---- Binned scatter ----

TEST_F(StatisticCharts, BinscatterValueChecks) {
    // One element has an imaginary part and the other has none; the value is refused as a whole
    // because of its type.
    const std::complex<double> z[2] = {{1, 1}, {2, 0}};
    struct Case {
        std::string name;
        value_ptr value;
        std::string error;
    };
    const std::string shape = "NumBins, 值应为标量或者二元素向量";
    // A scalar bin count passes up to and including 250 and must be a positive whole number,
    // though NaN passes. The pair {-1, 0} passes too, so the positive check is not applied to
    // pairs. Limits need exactly two values and may be equal, as {3, 3} shows, but must not fall.
    // Logical data are refused by type even though they would convert to numbers.
    const std::vector<Case> cases{
        {"NumBins", num(250), ""},
        {"NumBins", num(251), "NumBins, 值应小于250。"},
        {"NumBins", num(2.5), "NumBins, 应为 整数值。"},
        {"NumBins", num(0), "NumBins, 应为 正值。"},
        {"NumBins", num(-3), "NumBins, 应为 正值。"},
        {"NumBins", num(nan), ""},
        {"NumBins", row({10, 20}), ""},
        {"NumBins", row({-1, 0}), ""},
        {"NumBins", row({}), shape},
        {"NumBins", row({1, 2, 3}), shape},
        {"XLimits", row({3, 3}), ""},
        {"XLimits", row({4, 3}), "XLimits 应为 单调递增"},
        {"XLimits", row({1, 2, 3}), "XLimits, 应为 元素数目 等于 2 的数组。"},
        {"ylimits", row({4, 3}), "YLimits 应为 单调递增"},
        {"XData", array({2, 2}, {1, 2, 3, 4}), "XData 应为 向量。"},
        {"XData", row({}), "XData 应为 向量。"},
        {"XData", std::make_shared<const zelv::za_obj>(z, 1L, 2L), "XData 应为 实数。"},
        {"XData", logicalRow({1, 0}), "XData 类型错误。"},
        {"YData", text("abc"), "YData 类型错误。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.error);
        // The check is a static function and needs no object, so these cases depend on the name
        // and value alone.
        EXPECT_EQ(errorOf([&] { BinscatterObject::checkProperty(c.name, c.value); }), c.error);
    }
}

TEST_F(StatisticCharts, BinscatterMapIsCheckedBeforeStoring) {
    struct Case {
        NameValueMap map;
        std::string error;
    };
    const std::string agree = "XData 与 YData 维度不一致。";
    // When both arrays come in one map their shapes must agree, so a row beside a column is
    // refused. When only one comes, it is compared with the stored other by length: a column of
    // five is accepted beside the stored row of five, while four or two values are not. The
    // spelling of the names makes no difference.
    const std::vector<Case> cases{
        {mapOf({{"XData", row({1, 2, 3, 4, 5})}, {"YData", column({1, 2, 3, 4, 5})}}), agree},
        {mapOf({{"xdata", row({1, 2, 3, 4, 5})}, {"YData", column({1, 2, 3, 4, 5})}}), agree},
        {mapOf({{"XData", row({1, 2, 3, 4, 5})}, {"ydata", row({1, 2, 3, 4, 5})}}), ""},
        {mapOf({{"YData", row({1, 2, 3, 4})}}), agree},
        {mapOf({{"YData", column({5, 4, 3, 2, 1})}}), ""},
        {mapOf({{"xdata", row({1, 2})}}), agree},
        {mapOf({{"NumBins", num(2.5)}}), "NumBins, 应为 整数值。"},
        {mapOf({{"ShowEmptyBins", text("yes")}}), " ShowEmptyBins 对应枚举值无效。请使用以下值之一: 'on' | 'off'。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        BinscatterObject* s = binscatter();
        s->applyProperties(mapOf({{"XData", row({1, 2, 3, 4, 5})}, {"YData", row({1, 2, 3, 4, 5})}}));
        // Two valid entries go in ahead of the case's own, so that a refusal has something to
        // undo. A case that names NumBins itself replaces the 7 put in here.
        NameValueMap map = mapOf({{"FaceAlpha", num(0.5)}, {"NumBins", num(7)}});
        for (const std::string& n : c.map.order) map.set(n, c.map.find(n));
        EXPECT_EQ(errorOf([&] { s->applyProperties(map); }), c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(s->getDoubleProperty("FaceAlpha"), 1);
            // NumBins is empty again, as before the map, and FaceAlpha is back at 1, although both
            // came before the refused entry.
            EXPECT_TRUE(numbers(s->getPropertyValue("NumBins")).empty());
            EXPECT_EQ(numbers(s->getPropertyValue("XData")), (std::vector<double>{1, 2, 3, 4, 5}));
        }
        EXPECT_TRUE(s->checksEnabled);
    }
}

TEST_F(StatisticCharts, BinscatterChecksStartWithTheFirstMap) {
    BinscatterObject* s = binscatter();
    // A new object stores values unchecked until its first map, so even 1000 bins are accepted.
    EXPECT_EQ(errorOf([&] { s->setProperty("NumBins", num(1000)); }), "");
    EXPECT_EQ(numbers(s->getPropertyValue("NumBins")), std::vector<double>{1000});
    // The map does not mention NumBins, so the 1000 already stored does not stand in its way; it
    // does switch on the checks for the sets that follow.
    s->applyProperties(mapOf({{"FaceAlpha", num(0.5)}}));
    EXPECT_EQ(errorOf([&] { s->setProperty("NumBins", num(1000)); }), "NumBins, 值应小于250。");
    EXPECT_EQ(errorOf([&] { s->setProperty("XLimits", row({4, 3})); }), "XLimits 应为 单调递增");
    EXPECT_TRUE(numbers(s->getPropertyValue("XLimits")).empty());
    s->setProperty("XLimits", row({3, 4}));
    // Setting limits successfully also turns their mode from automatic to manual.
    EXPECT_EQ(s->getStringProperty("XLimitsMode"), "manual");
}

TEST_F(StatisticCharts, ShowEmptyBinsIsOnOrOff) {
    struct Case {
        value_ptr value;
        std::string stored;  // empty: refused
    };
    // Logical values, numbers and texts in either case are stored as "on" or "off", with NaN taken
    // as "on". Other words and arrays of more than one element are refused.
    const std::vector<Case> cases{
        {std::make_shared<const zelv::za_obj>(true), "on"}, {num(1), "on"},     {text("ON"), "on"},   {text("on"), "on"},
        {num(nan), "on"},                                     {std::make_shared<const zelv::za_obj>(false), "off"},
        {num(0), "off"},                                      {text("Off"), "off"}, {text("yes"), ""}, {row({1, 0}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        BinscatterObject* s = binscatter();
        s->GraphicsBase::setProperty("ShowEmptyBins", text("off"));
        // The property starts at the opposite of the expected result, so a set that did nothing
        // would be noticed.
        if (c.stored == "off") s->GraphicsBase::setProperty("ShowEmptyBins", text("on"));
        const std::string before = s->getStringProperty("ShowEmptyBins");
        const std::string error = errorOf([&] { s->setProperty("showemptybins", c.value); });
        if (c.stored.empty()) {
            EXPECT_EQ(error, " ShowEmptyBins 对应枚举值无效。请使用以下值之一: 'on' | 'off'。");
            EXPECT_EQ(s->getStringProperty("ShowEmptyBins"), before);
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(s->getStringProperty("ShowEmptyBins"), c.stored);
        }
    }
}

TEST_F(StatisticCharts, BinscatterStyleAndIcon) {
    BinscatterObject* s = binscatter();
    // Stored through the base class, then read back through the style record, which must take the
    // opacity from the property and not from a default.
    s->GraphicsBase::setProperty("FaceAlpha", num(0.4));
    const DrawRecord r = s->lineStyleRecord();
    EXPECT_EQ(r.lineStyle, "none");
    EXPECT_EQ(numbers(r.style.faceAlpha), std::vector<double>{0.4});
    // The icon takes the colormap's colour of the upper colour limit.
    axes->setProperty("CLim", row({0, 8}));
    const LegendIcon icon = s->legendIcon();
    ASSERT_EQ(icon.parts, std::vector<std::string>{"rectangle"});
    // The upper colour limit 8 is looked up within the limits 0 to 8, which gives the last colour
    // of the map. The expected value is computed with the same colour function, so the test does
    // not depend on the numbers in the table.
    const std::vector<double> top{8}, limits{0, 8};
    const std::vector<double> expected = colorsFromColormap(top, limits, "parula").at(0);
    EXPECT_EQ(numbers(icon.styles.at(0).style.faceColor), expected);
    // Face, edge and line colour of the icon all have to be this one colour, while the opacity
    // still comes from the object's FaceAlpha.
    EXPECT_EQ(numbers(icon.styles.at(0).style.edgeColor), expected);
    EXPECT_EQ(numbers(icon.styles.at(0).color), expected);
    EXPECT_EQ(numbers(icon.styles.at(0).style.faceAlpha), std::vector<double>{0.4});
}

}  // namespace
