/*
 * Drives the heatmap chart from its properties to the geometry it draws. Data and categories go in
 * through setProperty or a batch, are checked against each other, and yield the displayed matrix,
 * the colour limits, the cell colours and finally the margins and the colour bar. Limits have an
 * automatic and a manual mode, and many cases check which of the two survives a change. Several
 * steps run only on an explicit call, such as rebuildColorDisplayData, prepareColorbar, relayout
 * and refresh, so the tests set properties first and then trigger the step they examine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/figure.hpp"
#include "objects/heatmap_chart.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

value_ptr strings(const std::vector<std::string>& s) { return makeStringVectorValue(s); }
// Each inner vector is one matrix row, whereas flat vectors read back from the chart run down the
// columns: {{1, 2}, {3, 4}} reads as 1, 3, 2, 4.
value_ptr rows(const std::vector<std::vector<double>>& r) { return makeRowsMatrixValue(r); }

// Flattens a string array in storage order. The shape is lost, so a test that cares about it has
// to check the rows separately.
std::vector<std::string> labelsOf(const value_ptr& v) {
    std::vector<std::string> out;
    const auto& m = v->payload<zelv::matrix<std::string>>();
    for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
    return out;
}

// An empty result means that nothing was thrown; exceptions other than std::invalid_argument are
// not caught.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

// NaN compares equal to NaN.
void expectValues(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    // A size mismatch leaves only this helper, which keeps the loop from reading past the end; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) {
        // Infinities need an exact comparison too, because the difference of two equal infinities
        // is NaN and would fail the tolerance check.
        if (std::isnan(want[k]))
            EXPECT_TRUE(std::isnan(got[k])) << what << " at " << k;
        else if (std::isinf(want[k]))
            EXPECT_EQ(got[k], want[k]) << what << " at " << k;
        else
            EXPECT_NEAR(got[k], want[k], 1e-12) << what << " at " << k;
    }
}

class Heatmaps : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HeatmapChartObject* make() { return new HeatmapChartObject(figure->handle, "HeatmapChart"); }
    // A chart with ColorData and its categories set through the batch setter.
    HeatmapChartObject* chart(const value_ptr& data, const value_ptr& x, const value_ptr& y) {
        HeatmapChartObject* c = make();
        // The categories are set before ColorData on purpose; the batch setter has to bring them
        // into a workable order itself.
        NameValueMap map;
        map.set("XData", x);
        map.set("YData", y);
        map.set("ColorData", data);
        c->applyProperties(map);
        return c;
    }

    Figure* figure = nullptr;
};

TEST(HeatmapCellTexts, LabelsAndMissingValues) {
    const std::complex<double> z[2] = {{1, 2}, {1, -2}};
    // The 1e-7 is labelled "0", so cell texts are rounded more coarsely than what formatNumber
    // gives for the same number.
    const double reals[6] = {3, 0.25, -1.5, 1e-7, inf, -inf};
    EXPECT_EQ(labelsOf(HeatmapChartObject::cellTexts(std::make_shared<const zelv::za_obj>(reals, 1L, 6L))),
              (std::vector<std::string>{"3", "0.25", "-1.5", "0", "Inf", "-Inf"}));
    EXPECT_EQ(labelsOf(HeatmapChartObject::cellTexts(std::make_shared<const zelv::za_obj>(z, 1L, 2L))),
              (std::vector<std::string>{"1+2i", "1-2i"}));
    EXPECT_EQ(errorOf([] { HeatmapChartObject::cellTexts(row({1, nan})); }), "值向量包含缺失值。");
    // A sparse value labels every element, the zeros it does not store among them.
    const std::vector<zelv::triplet<double>> entries{{4.5, 0, 1}};
    // Four labels are expected from a single stored entry, with 4.5 in second place.
    auto* s = new zelv::sparse_matrix<double>(entries, 2, 2);
    const value_ptr sparse = std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_SPARSE_DOUBLE), s);
    EXPECT_EQ(labelsOf(HeatmapChartObject::cellTexts(sparse)), (std::vector<std::string>{"0", "4.5", "0", "0"}));
}

TEST_F(Heatmaps, ConstructionUnderAFigure) {
    HeatmapChartObject* c = make();
    EXPECT_GE(c->handle, 1001);
    // The chart shares the class name Axis with ordinary axes.
    EXPECT_EQ(c->className, "Axis");
    EXPECT_EQ(std::vector<int>(c->innerPixelBox, c->innerPixelBox + 4), (std::vector<int>{104, 101, 619, 473}));
    EXPECT_EQ(c->getStringProperty("Colormap"), "sky");
    EXPECT_TRUE(figure->hasChild(c->handle));
}

TEST_F(Heatmaps, ValueChecksRefuseAndKeepTheStoredValue) {
    HeatmapChartObject* c = chart(rows({{1, 2, 3}}), strings({"10", "20", "30"}), num(1));
    const std::string order =
        "XLimits 值必须为一个二元素向量，该向量由递增值或相等值组成，这些值的相对显示顺序与它们在 XDisplayData "
        "向量中的顺序相同。";
    const std::string member = "XLimits 向量中的两个元素都必须存在于 XDisplayData 向量中。";
    const std::string limits = "值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。";
    const std::string colormap = "'Colormap' 必须是 [0 1] 范围内的单精度或双精度类型的 Mx3 数组。";
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    // XLimits must name two existing categories in display order, so too few elements get the same
    // message as a reversed pair, and an unknown category gets its own. ColorLimits must be finite
    // and strictly increasing, which makes {1, 1} invalid.
    const Case cases[] = {
        {"XLimits", strings({"30", "10"}), order},
        {"XLimits", strings({"10", "99"}), member},
        {"XLimits", strings({"10"}), order},
        {"XLimits", strings({}), order},
        {"ColorLimits", row({1, 1}), limits},
        {"ColorLimits", row({2, 1}), limits},
        {"ColorLimits", row({0, inf}), limits},
        {"ColorLimits", row({nan, 1}), limits},
        {"ColorLimits", num(0), limits},
        {"Colormap", rows({{1, 0}, {0, 1}}), colormap},
        {"Colormap", rows({{1, 0, 1.5}}), colormap},
        {"Colormap", rows({}), colormap},
        {"XData", row({1, 1, 2}), "值向量包含重复的值。"},
        {"XData", row({1, NAN, 2}), "值向量包含缺失值。"},
        {"XData", row({1, 2}), "XData 的长度应与 ColorData 的列相等。"},
        {"XDisplayLabels", strings({"a", "b"}), "XDisplayLabels 向量必须与 XDisplayData 向量包含相同数目的元素。"},
        {"Layout", graph_test::cell({}), "当父对象不是布局容器时，'Layout' 必须为空。"},
    };
    for (const Case& k : cases) {
        const value_ptr before = c->getPropertyValue(k.name);
        EXPECT_EQ(errorOf([&] { c->setProperty(k.name, k.value); }), k.error) << k.name;
        // This compares pointers, so a refused value must leave the very same stored object in
        // place and not merely an equal one.
        EXPECT_EQ(c->getPropertyValue(k.name), before) << k.name;
    }
    EXPECT_EQ(c->getStringVectorProperty("XDisplayData"), (std::vector<std::string>{"10", "20", "30"}));
    // A refused limit must not switch the mode to manual either, or the limits would stop
    // following the data.
    EXPECT_EQ(c->xLimitsMode, "auto");
    EXPECT_EQ(c->colorLimitsMode, "auto");

    // Equal ends are allowed here, unlike for ColorLimits, and select a single category.
    c->setProperty("XLimits", strings({"20", "20"}));
    EXPECT_EQ(c->xLimitsMode, "manual");
    // The upper limit only has to be greater, with no minimum distance.
    c->setProperty("ColorLimits", row({0, 1e-300}));
    EXPECT_EQ(c->getDoubleVectorProperty("ColorLimits"), (std::vector<double>{0, 1e-300}));
    // The property holds either a map name or an Mx3 matrix, and the getter has to fit what was
    // stored last.
    c->setProperty("Colormap", text("hot"));
    EXPECT_EQ(c->getStringProperty("Colormap"), "hot");
    c->setProperty("Colormap", rows({{1, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(c->getMatrixProperty("Colormap").size(), 2u);
    const bool yes = true;
    // Switches are stored as text: a nonzero number or true becomes "on", zero becomes "off".
    for (const auto& [given, want] : std::vector<std::pair<value_ptr, std::string>>{
             {num(0), "off"}, {num(2), "on"}, {std::make_shared<const zelv::za_obj>(yes), "on"}, {text("off"), "off"}}) {
        c->setProperty("GridVisible", given);
        EXPECT_EQ(c->getStringProperty("GridVisible"), want);
    }
}

TEST_F(Heatmaps, DataShowsAllAndLabelsFollowTheirCategories) {
    // Numeric categories are kept as texts, and without further settings the display list shows
    // all of them, with limits at its first and last entry.
    HeatmapChartObject* c = chart(rows({{1, 2, 3}}), row({10, 20, 30}), num(1));
    EXPECT_EQ(c->getStringVectorProperty("XData"), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(c->getStringVectorProperty("XDisplayData"), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(c->getStringVectorProperty("XLimits"), (std::vector<std::string>{"10", "30"}));
    const value_ptr labels = c->getPropertyValue("XDisplayLabels");
    EXPECT_EQ(labels->payload<zelv::matrix<std::string>>().rows(), 3);
    EXPECT_EQ(labelsOf(labels), (std::vector<std::string>{"10", "20", "30"}));

    c->setProperty("XDisplayLabels", strings({"ten", "twenty", "thirty"}));
    c->setProperty("XDisplayData", strings({"30", "10", "20"}));
    // Labels belong to categories, not to positions. "thirty" was given to "30" and moves to the
    // front with it.
    EXPECT_EQ(c->getStringVectorProperty("XDisplayLabels"), (std::vector<std::string>{"thirty", "ten", "twenty"}));
    // The automatic limits are the first and last displayed category, here "30" and "20", even
    // though the numbers fall.
    EXPECT_EQ(c->getStringVectorProperty("XLimits"), (std::vector<std::string>{"30", "20"}));

    // A manual range that the new display list lacks is reset once, with one warning.
    c->setProperty("XDisplayData", strings({"10", "20", "30"}));
    c->setProperty("XLimits", strings({"20", "30"}));
    // Drops earlier output, so the comparison below sees the warning of the next call alone.
    graph_test::takeOutput();
    c->setProperty("XDisplayData", strings({"10", "20"}));
    EXPECT_EQ(graph_test::takeOutput(),
              "警告: 现有的 XLimits 值与新的 XDisplayData 向量不兼容。正在将 XLimits 值重置为 XDisplayData "
              "向量的完整范围。\n");
    EXPECT_EQ(c->getStringVectorProperty("XLimits"), (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(c->xLimitsMode, "auto");
    // A manual range that the new list keeps stays.
    c->setProperty("XLimits", strings({"10", "20"}));
    c->setProperty("XDisplayData", strings({"10", "20", "30"}));
    EXPECT_EQ(graph_test::takeOutput(), "");
    EXPECT_EQ(c->getStringVectorProperty("XLimits"), (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(c->xLimitsMode, "manual");
}

TEST_F(Heatmaps, UnitsRewriteThePositions) {
    HeatmapChartObject* c = make();
    c->pixelRatio = 1;
    // The expected pixels follow from this size: 0.1 of 800 is 80, 0.1 of 690 is 69, and the
    // halves are 400 and 345.
    c->setViewportSize(800, 690);
    c->setProperty("Position", row({0.1, 0.1, 0.5, 0.5}));
    // Changing the unit converts the stored numbers, so the chart stays where it is. InnerPosition
    // follows along although only Position was set.
    c->setProperty("Units", text("pixels"));
    for (const char* name : {"Position", "InnerPosition"}) {
        const std::vector<double> p = c->getDoubleVectorProperty(name);
        ASSERT_EQ(p.size(), 4u) << name;
        const double want[4] = {80, 69, 400, 345};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[k], want[k], 1e-9) << name;
    }
    EXPECT_EQ(c->getDoubleVectorProperty("OuterPosition"), (std::vector<double>{0, 0, 800, 690}));
}

TEST_F(Heatmaps, BatchAppliesColorDataFirst) {
    HeatmapChartObject* c = make();
    // With the checks on, three categories pass only if the matching ColorData is already stored,
    // so success proves the order.
    c->skipDataChecks = false;
    NameValueMap map;
    map.set("XData", strings({"a", "b", "c"}));
    map.set("ColorData", rows({{1, 2, 3}}));
    EXPECT_TRUE(c->applyProperties(map));
    EXPECT_EQ(c->getStringVectorProperty("XData"), (std::vector<std::string>{"a", "b", "c"}));
    // While the checks are skipped a length mismatch is stored; the batch ends that phase.
    c->skipDataChecks = true;
    // Two categories against three columns are stored without an error in this phase.
    c->setProperty("XData", strings({"a", "b"}));
    NameValueMap none;
    // Even an empty batch ends the phase, and the next mismatch is refused.
    c->applyProperties(none);
    EXPECT_FALSE(c->skipDataChecks);
    EXPECT_EQ(errorOf([&] { c->setProperty("XData", strings({"a"})); }), "XData 的长度应与 ColorData 的列相等。");
}

TEST_F(Heatmaps, DisplayedMatrixAndAutomaticLimits) {
    HeatmapChartObject* c = chart(rows({{1, 2}, {3, 4}}), strings({"a", "b"}), strings({"r", "s"}));
    // Reorders the columns and asks for a category that XData lacks. Column b holds 2, 4 and
    // column a holds 1, 3, so the flat result starts 2, 4, 1, 3, and c has no source column.
    c->setProperty("XDisplayData", strings({"b", "a", "c"}));
    c->rebuildColorDisplayData();
    expectValues(c->getDoubleVectorProperty("ColorDisplayData"), {2, 4, 1, 3, nan, nan}, "none");
    EXPECT_EQ(c->getMatrixProperty("ColorDisplayData").size(), 2u);
    // For a count, a combination without data is a real zero and not a missing value. The
    // automatic limits take it in and start at 0.
    c->setProperty("ColorMethod", text("count"));
    c->rebuildColorDisplayData();
    expectValues(c->getDoubleVectorProperty("ColorDisplayData"), {2, 4, 1, 3, 0, 0}, "count");
    EXPECT_EQ(c->getDoubleVectorProperty("ColorLimits"), (std::vector<double>{0, 4}));

    // XData that no longer matches ColorData: a warning, and the old matrix stays.
    c->skipDataChecks = true;
    // The mismatch can only be stored while the checks are skipped. It then surfaces at the
    // rebuild, as a warning and not as an exception.
    c->setProperty("XData", strings({"a", "b", "c"}));
    graph_test::takeOutput();
    c->rebuildColorDisplayData();
    EXPECT_EQ(graph_test::takeOutput(),
              "警告：更新 HeatmapChart 时出错。 x 值的数目必须等于 'ColorData' 中的列数。\n");
    expectValues(c->getDoubleVectorProperty("ColorDisplayData"), {2, 4, 1, 3, 0, 0}, "kept");

    struct Case {
        value_ptr matrix;
        std::vector<double> limits;
    };
    // Automatic limits need a nonzero width: a constant 5 is widened by one on both sides to {4,
    // 6}, and data without finite values falls back to {0, 1}. The infinity in the last case is
    // ignored.
    for (const Case& k : {Case{rows({{5, 5}, {5, 5}}), {4, 6}}, Case{rows({{nan, nan}}), {0, 1}},
                          Case{rows({{-1, inf, 3}}), {-1, 3}}}) {
        c->setProperty("ColorDisplayData", k.matrix);
        EXPECT_EQ(c->getDoubleVectorProperty("ColorLimits"), k.limits);
    }
    // Once set by hand the limits no longer follow the matrix; automatic mode would have given {4,
    // 6} for the constant data.
    c->setProperty("ColorLimits", row({0, 2}));
    c->setProperty("ColorDisplayData", rows({{5, 5}}));
    EXPECT_EQ(c->getDoubleVectorProperty("ColorLimits"), (std::vector<double>{0, 2}));
}

TEST_F(Heatmaps, ColourScalings) {
    struct Case {
        const char* scaling;
        std::vector<std::vector<double>> data;
        std::vector<double> values;
        std::vector<double> limits;
        bool missing;
    };
    const double l10 = std::log(10.0), l100 = std::log(100.0);
    // Column and row scaling map each line to 0 through 1 by its own extremes, so 10, 20, 30
    // becomes 0, 0.5, 1, while a constant line keeps its values. The log cases use the natural
    // logarithm. Data without positive values is mirrored, so -10 becomes minus the logarithm of
    // 10, and zeros become minus infinity with fixed limits.
    const Case cases[] = {
        {"scaledcolumns", {{1, 10}, {2, 20}, {3, 30}}, {0, 0.5, 1, 0, 0.5, 1}, {0, 1}, false},
        {"scaledcolumns", {{5, nan}, {5, nan}}, {5, 5, nan, nan}, {0, 1}, true},
        {"scaledrows", {{1, 3}, {10, 30}}, {0, 0, 1, 1}, {0, 1}, false},
        {"log", {{1, 10, 100}}, {0, l10, l100}, {0, 4.605170185988092}, false},
        {"log", {{-1, -10}}, {0, -l10}, {-l10, 0}, false},
        {"log", {{0, 0}}, {-inf, -inf}, {-2.3026, 0}, false},
        {"scaled", {{1, nan}}, {1, nan}, {0, 2}, true},
    };
    for (const Case& k : cases) {
        // A fresh chart for each case keeps modes and limits from carrying over.
        HeatmapChartObject* c = make();
        // These manual limits show up again only under plain scaling; the other scalings report a
        // range of their own.
        c->setProperty("ColorLimits", row({0, 2}));
        c->setProperty("ColorScaling", text(k.scaling));
        c->setProperty("ColorDisplayData", rows(k.data));
        expectValues(c->cellValues, k.values, k.scaling);
        expectValues(c->getDoubleVectorProperty("ColorLimits"), k.limits, k.scaling);
        EXPECT_EQ(c->cellColors.size(), k.values.size()) << k.scaling;
        EXPECT_EQ(c->hasMissingData, k.missing) << k.scaling;
    }
    // The middle of the scaled range takes the middle of the map; a constant column keeps its values
    // and colours them within [v-1, v+1], so it is not painted with the map's lower end.
    HeatmapChartObject* c = make();
    c->setProperty("Colormap", rows({{0, 0, 0}, {0.5, 0.5, 0.5}, {1, 1, 1}}));
    c->setProperty("ColorLimits", row({0, 2}));
    c->setProperty("ColorDisplayData", rows({{1}}));
    // 1 lies halfway in {0, 2} and so takes the middle grey.
    EXPECT_NEAR(c->cellColors[0][0], 0.5, 1e-12);
    c->setProperty("ColorScaling", text("scaledcolumns"));
    c->setProperty("ColorDisplayData", rows({{5}, {5}}));
    EXPECT_NEAR(c->cellColors[0][0], 0.5, 1e-12);
}

TEST_F(Heatmaps, NegativeLogDataBecomesMissingWithOneWarning) {
    HeatmapChartObject* c = make();
    c->setProperty("ColorScaling", text("log"));
    graph_test::takeOutput();
    // Because 10 is positive the data is not mirrored as all-negative data would be, and -1
    // becomes missing instead.
    c->setProperty("ColorDisplayData", rows({{-1, 10}}));
    expectValues(c->cellValues, {nan, std::log(10.0)}, "log");
    EXPECT_TRUE(c->hasMissingData);
    c->setProperty("ColorDisplayData", rows({{-2, 10}}));
    // The output of both assignments is read together, so this exact text also shows that the
    // second one did not warn again.
    EXPECT_EQ(graph_test::takeOutput(), "警告：已忽略了负的颜色数据。\n");
}

TEST(HeatmapColorbarTicks, TicksStayOnTheBar) {
    struct Case {
        std::vector<double> limits;
        std::vector<double> ticks;
        std::vector<std::string> labels;
    };
    std::vector<double> tens, fives, odds, hundredths, fifths;
    for (int t = 0; t <= 100; t += 10) tens.push_back(t);
    for (int t = 0; t <= 30; t += 5) fives.push_back(t);
    for (int t = 3; t <= 19; t += 2) odds.push_back(t);
    for (int k = 0; k <= 5; ++k) hundredths.push_back(0.1 + 0.02 * k);
    for (int k = 0; k <= 5; ++k) fifths.push_back(0.2 * k);
    // Ticks never leave the limits. From 3 to 20 in steps of 2 they end at 19, since 21 would be
    // off the bar, and in the last case they start at 0.101 and rise by 0.009 up to 0.146. Limits
    // of zero width or with a single element give no ticks.
    const Case cases[] = {
        {{0, 100}, tens, {}},
        {{0, 30}, fives, {}},
        {{3, 20}, odds, {}},
        {{0.1, 0.2}, hundredths, {"0.1", "0.12", "0.14", "0.16", "0.18", "0.2"}},
        {{0, 1}, fifths, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        {{1, 1}, {}, {}},
        {{1}, {}, {}},
        // The half-step case starts at the first multiple of 0.5 at or above the lower end.
        {{1.6, 4.1}, {2, 2.5, 3, 3.5, 4}, {"2", "2.5", "3", "3.5", "4"}},
        {{-1.3, 1.2}, {-1, -0.5, 0, 0.5, 1}, {"-1", "-0.5", "0", "0.5", "1"}},
        {{0.101, 0.151}, {0.101, 0.11, 0.119, 0.128, 0.137, 0.146}, {}},
    };
    for (const Case& k : cases) {
        std::vector<double> ticks;
        std::vector<std::string> labels;
        colorbarTicks(ticks, labels, k.limits, false, false);
        expectValues(ticks, k.ticks, "ticks");
        // An empty label list in a case means that its labels are not compared, not that none are
        // expected.
        if (!k.labels.empty()) {
            EXPECT_EQ(labels, k.labels);
        }
        for (double t : ticks) {
            EXPECT_GE(t, k.limits.front() - 1e-9);
            EXPECT_LE(t, k.limits.back() + 1e-9);
        }
    }
    std::vector<double> ticks;
    std::vector<std::string> labels;
    // With the first flag set the limits are given in data units, the ticks are placed at natural
    // logarithms and the labels show the original numbers. The last tick thus sits at the
    // logarithm of 100.
    colorbarTicks(ticks, labels, {1, 100}, true, false);
    ASSERT_EQ(labels.size(), 10u);
    EXPECT_EQ(labels.front(), "10");
    EXPECT_NEAR(ticks.back(), std::log(100.0), 1e-12);
}

TEST_F(Heatmaps, ColourBarExponentAndLabels) {
    HeatmapChartObject* c = make();
    c->setProperty("ColorLimits", row({0, 12345}));
    c->prepareColorbar();
    // A power of ten is taken out of the labels: 12345 is 1.2345 times 10^4, so the exponent is 4
    // and the tick at 12000 reads "1.2".
    EXPECT_EQ(c->colorbarExponent, 4);
    ASSERT_FALSE(c->colorbarTickLabels.empty());
    EXPECT_EQ(c->colorbarTickLabels.front(), "0");
    EXPECT_EQ(c->colorbarTickLabels.back(), "1.2");
    c->setProperty("ColorLimits", row({0, 1}));
    // The second run on the same chart has to bring the exponent back to 0 and not keep the old
    // one.
    c->prepareColorbar();
    EXPECT_EQ(c->colorbarExponent, 0);
    EXPECT_EQ(c->colorbarOutline.size(), 4u);
    EXPECT_FALSE(c->colorbarVertices.empty());
}

// Every text 10 pixels high and 8 pixels wide per byte.
TextExtent fixedExtent(const std::string& text, const GraphFont&) {
    // Sizes that do not depend on installed fonts let the margins below be worked out by hand.
    TextExtent e;
    e.width = 8.0 * static_cast<double>(text.size());
    e.height = 10;
    return e;
}

// The counter sits at namespace scope because the measuring hook is a free function that cannot
// carry state.
int timesMeasured = 0;
TextExtent countingExtent(const std::string& text, const GraphFont& font) {
    // Only one label is counted, and it occurs once among the ten columns, so a count above one
    // means repeated measuring.
    if (text == "col7") ++timesMeasured;
    return fixedExtent(text, font);
}

TEST_F(Heatmaps, LabelsAreMeasuredOncePerLayout) {
    HeatmapChartObject* c = make();
    c->measure = &countingExtent;
    c->pixelRatio = 1;
    std::vector<std::string> columns;
    for (int k = 0; k < 10; ++k) columns.push_back("col" + std::to_string(k));
    NameValueMap map;
    map.set("ColorData", rows({std::vector<double>(10, 1.0)}));
    map.set("XData", strings(columns));
    map.set("YData", strings({"r"}));
    c->applyProperties(map);
    // Applying the properties may already have measured, so counting starts right before the
    // layout.
    timesMeasured = 0;
    c->relayout();
    EXPECT_EQ(timesMeasured, 1);
}

TEST_F(Heatmaps, LayoutMarginsAndColourBar) {
    HeatmapChartObject* c = make();
    c->measure = &fixedExtent;
    c->pixelRatio = 1;
    NameValueMap map;
    map.set("ColorData", rows({{1, 2, 3}, {4, 5, 6}}));
    map.set("XData", strings({"a", "b", "c"}));
    map.set("YData", strings({"r", "s"}));
    c->applyProperties(map);
    c->refresh();
    // u is the padding in pixels, and s scales the space for the bar with the viewport's width.
    const double u = 4, s = c->viewportWidth / 619.2;
    // The right margin is the padding, 5 points at 96 dots per inch (about 6.67 pixels) and the
    // scaled 85 pixels for the bar.
    EXPECT_NEAR(c->rightMargin, u + 5 * 96.0 / 72 + 85 * s, 1e-9);
    EXPECT_NEAR(c->topMargin, 2 * u + u, 1e-9);
    EXPECT_FALSE(c->xLabelsRotated);
    // The band below holds one line of text, 10 pixels, and three paddings of 4, which makes 22.
    EXPECT_NEAR(c->bottomMargin, 10 + 2 * u + u, 1e-9);
    // The cell area is what Position holds, in pixels of the viewport.
    const std::vector<double> p = c->getDoubleVectorProperty("Position");
    ASSERT_EQ(p.size(), 4u);
    // Position is a fraction of the viewport, while the pixel box is rounded to whole pixels, so
    // the comparison has to round as well.
    EXPECT_EQ(c->innerPixelBox[2], static_cast<int>(std::lround(p[2] * c->viewportWidth)));
    EXPECT_EQ(c->innerPixelBox[3], static_cast<int>(std::lround(p[3] * c->viewportHeight)));
    // The bar stands right of the cells and spans their height.
    ASSERT_EQ(c->colorbarOutline.size(), 4u);
    EXPECT_GT(c->colorbarOutline[0].x, c->innerPixelBox[0] + c->innerPixelBox[2]);
    EXPECT_DOUBLE_EQ(c->colorbarOutline[0].y, c->innerPixelBox[1]);
    // Outline points 0 and 2 are opposite corners, so their y values are the lower and upper end
    // of the bar.
    EXPECT_DOUBLE_EQ(c->colorbarOutline[2].y, c->innerPixelBox[1] + c->innerPixelBox[3]);
    ASSERT_FALSE(c->colorbarTickLines.empty());
    for (const std::vector<double>& line : c->colorbarTickLines) {
        EXPECT_GE(line[1], c->colorbarOutline[0].y - 1e-9);
        EXPECT_LE(line[1], c->colorbarOutline[2].y + 1e-9);
    }

    // One label wider than its column slants them all and deepens the bottom band.
    c->setProperty("XDisplayLabels", strings({"a", std::string(200, 'x'), "c"}));
    c->refresh();
    EXPECT_TRUE(c->xLabelsRotated);
    // The long label is 200 times 8, or 1600 pixels wide. The factor is what the sine of 30
    // degrees gives in double precision, so the slanted text needs 800 pixels of height, plus the
    // same three paddings.
    EXPECT_NEAR(c->bottomMargin, 0.49999999999999994 * 1600 + 2 * u + u, 1e-9);

    // Missing cells move the bar up by a twelfth and put the swatch below it.
    c->setProperty("XDisplayLabels", strings({"a", "b", "c"}));
    // "z" is not in XData, so its column has no values and the chart counts as having missing
    // data.
    c->setProperty("XDisplayData", strings({"a", "b", "z"}));
    c->refresh();
    EXPECT_TRUE(c->hasMissingData);
    const double ih = c->innerPixelBox[3];
    // With cells 360 pixels high, the bar would start 30 pixels higher and the swatch would be 20
    // pixels high, which fits into the strip set free.
    EXPECT_NEAR(c->colorbarOutline[0].y, c->innerPixelBox[1] + ih / 12, 1e-9);
    ASSERT_EQ(c->missingDataSwatch.size(), 4u);
    EXPECT_NEAR(c->missingDataSwatch[2].y - c->missingDataSwatch[0].y, ih / 18, 1e-9);
}

}  // namespace
