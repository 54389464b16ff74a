/*
 * Builds pie charts from name and value pairs and compares what the chart derives from them: wedge
 * order, proportions, angles, labels, positions and the legend's size. The fixture starts with an
 * empty set of objects and one figure, and its make helpers give the chart inner axes before any
 * property is applied, because title and position settings are passed on to those axes. Errors are
 * compared as complete message strings, so a changed character in a message fails a test. Refused
 * settings are followed by a look at the stored value, which has to be unchanged. The last part
 * reaches the same chart through the registered legend function and needs the fixture's figure and
 * chart to exist first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "builtins/graph_builtins.hpp"

#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/legend_object.hpp"
#include "objects/pie_chart.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::num;
using graph_test::row;
using graph_test::text;

const double pi = 3.14159265358979323846;
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

value_ptr strings(const std::vector<std::string>& s) { return makeStringVectorValue(s); }
// Builds a one-row logical value. The bits are copied one at a time because std::vector<bool>
// packs them and has no bool array to hand over.
value_ptr logicals(const std::vector<bool>& b) {
    auto* m = new zelv::matrix<bool>(1, static_cast<long>(b.size()), 0);
    for (std::size_t k = 0; k < b.size(); ++k) (*m)(static_cast<long>(k)) = b[k];
    return std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_LOGICAL), m);
}

// Returns the message of a std::invalid_argument, or an empty string when f finishes, so comparing
// with an empty string means that the call was accepted. Another exception type is not caught and
// fails the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    // The size check guards the indexing below. A failed ASSERT leaves just this helper, so the
    // calling test still runs on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << what << " at " << k;
}

// Shared ground for the chart tests: one figure under a fresh set of objects. The pointers are raw
// and the fixture deletes nothing itself; objects are cleared both before and after a test so that
// none carries over.
class PieCharts : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        // Discards text gathered during set-up, so a later takeOutput returns what the test itself
        // caused.
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // A chart with its inner axes taken out of the registry and the figure, as the chart owns it.
    PieChartObject* make(bool withAxes = true) {
        HandleRegistry& registry = HandleRegistry::instance();
        Axes* inner = nullptr;
        if (withAxes) {
            inner = new Axes(figure->handle, "Axes", true);
            // Null is stored under the handle before the erase. The axes object has to survive
            // both steps and the removal from the figure, since the chart receives its pointer
            // below.
            registry.insert(inner->handle, nullptr);
            registry.erase(inner->handle);
            figure->removeChild(inner->handle);
        }
        auto* chart = new PieChartObject(figure->handle, "PieChart");
        // With withAxes false this passes null, so styleTitle and the later setters also run on a
        // chart that has no inner axes.
        chart->setInnerAxes(inner);
        chart->styleTitle();
        return chart;
    }
    // Collects the pairs in one map and applies them with a single call, so Data and Names of
    // matching length can arrive together instead of one setProperty after the other.
    PieChartObject* make(const std::vector<std::pair<std::string, value_ptr>>& properties) {
        PieChartObject* chart = make();
        NameValueMap map;
        for (const auto& [name, value] : properties) map.set(name, value);
        chart->applyProperties(map);
        return chart;
    }

    Figure* figure = nullptr;
};

// The fraction is multiplied by 100 and cut to three significant digits, with no trailing zeros
// and no percent sign: 1/6 gives 16.666..., hence "16.7", and 0.00012345 gives 0.012345, hence
// "0.0123".
TEST(PiePercentText, ThreeSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {0.5, "50"}, {1.0 / 3, "33.3"}, {1.0 / 6, "16.7"}, {0.00012345, "0.0123"}, {1, "100"}};
    for (const auto& [f, want] : cases) EXPECT_EQ(formatPercent(f), want);
}

TEST_F(PieCharts, Construction) {
    PieChartObject* chart = make();
    EXPECT_GE(chart->handle, 1001);
    EXPECT_EQ(chart->className, "Axis");
    // The four numbers are left, bottom, width and height in pixels; the legend test adds the
    // first to the third for the right edge and the second to the fourth for the top.
    EXPECT_EQ(std::vector<int>(chart->innerPixelBox, chart->innerPixelBox + 4), (std::vector<int>{104, 101, 619, 473}));
    EXPECT_TRUE(std::isinf(chart->getDoubleProperty("NumDisplayWedges")));
    // A new chart starts with as many colour rows as its figure has. restoreDefaults below empties
    // that list, while the wedge limit stays infinite.
    EXPECT_EQ(chart->getMatrixProperty("ColorOrder").size(), figure->colorOrder.size());
    EXPECT_TRUE(chart->wedgeAngles.empty());
    chart->restoreDefaults();
    EXPECT_TRUE(std::isinf(chart->getDoubleProperty("NumDisplayWedges")));
    EXPECT_TRUE(chart->getMatrixProperty("ColorOrder").empty());
}

TEST_F(PieCharts, WedgesOrderFoldAndLabel) {
    using Props = std::vector<std::pair<std::string, value_ptr>>;
    // One row of the table: the properties to apply and the expected results. Empty labels mean
    // that the labels are not compared, except in the "none" row, where an empty list is the
    // expected result. The order holds zero-based positions in Data.
    struct Case {
        const char* what;
        Props properties;
        std::vector<double> wedges;
        std::vector<std::string> labels;
        std::vector<int> order;
    };
    const value_ptr abcd = strings({"a", "b", "c", "d"});
    // In "folded", descending order puts 5 and 3 first, and the remaining 2 and 1 add up to an
    // Others wedge of 3, which is 3/11 or 27.3%. In "dropped" that remainder leaves the total as
    // well, so 5 is 5/8 or 62.5%. The order still lists four positions in both rows. In "short of
    // one" the values sum to 0.3 and are read as fractions of a full circle, giving 10% and 20%
    // without scaling.
    const Case cases[] = {
        {"defaults", {{"Data", row({1, 2, 3})}}, {1, 2, 3}, {"16.7%", "33.3%", "50%"}, {0, 1, 2}},
        {"short of one", {{"Data", row({0.1, 0.2})}}, {0.1, 0.2}, {"10%", "20%"}, {0, 1}},
        {"folded",
         {{"Data", row({5, 1, 3, 2})},
          {"Names", abcd},
          {"DisplayOrder", text("descend")},
          {"NumDisplayWedges", num(2)}},
         {5, 3, 3},
         {"a (45.5%)", "c (27.3%)", "Others (27.3%)"},
         {0, 2, 3, 1}},
        {"dropped",
         {{"Data", row({5, 1, 3, 2})},
          {"Names", abcd},
          {"DisplayOrder", text("descend")},
          {"NumDisplayWedges", num(2)},
          {"ShowOthers", text("off")},
          {"NamesMode", text("auto")}},
         {5, 3},
         {"62.5%", "37.5%"},
         {0, 2, 3, 1}},
        {"ascend keeps ties", {{"Data", row({2, 1, 2})}, {"DisplayOrder", text("ascend")}}, {1, 2, 2}, {}, {1, 0, 2}},
        {"descend reverses ties", {{"Data", row({2, 1, 2})}, {"DisplayOrder", text("descend")}}, {2, 2, 1}, {}, {2, 0, 1}},
        {"namedata", {{"Data", num(2.5)}, {"Names", strings({"x"})}, {"LabelStyle", text("namedata")}}, {2.5}, {"x (2.5)"}, {0}},
        {"none", {{"Data", row({1, 3})}, {"LabelStyle", text("none")}}, {1, 3}, {}, {0, 1}},
    };
    for (const Case& k : cases) {
        PieChartObject* chart = make(k.properties);
        EXPECT_EQ(chart->getDoubleVectorProperty("WedgeDisplayData"), k.wedges) << k.what;
        // The "none" row is named here because its empty label list is a real expectation, not a
        // row without one.
        if (!k.labels.empty() || std::string(k.what) == "none") {
            EXPECT_EQ(chart->getStringVectorProperty("Labels"), k.labels) << k.what;
        }
        EXPECT_EQ(chart->displayOrder, k.order) << k.what;
    }
    // Neighbour swaps never move a NaN, so what lies on either side of it stays there.
    PieChartObject* withNaN = make({{"Data", row({3, nan, 2, 1})}, {"DisplayOrder", text("ascend")}});
    // The 3 stands alone before the NaN and stays first although it is the largest value. Behind
    // the NaN, 2 and 1 change places, which gives positions 3 and 2.
    EXPECT_EQ(withNaN->displayOrder, (std::vector<int>{0, 1, 3, 2}));
    // Switching the labels off does not stop the proportions from being worked out: 1 and 3 still
    // give a quarter and three quarters.
    PieChartObject* none = make({{"Data", row({1, 3})}, {"LabelStyle", text("none")}});
    expectNear(none->getDoubleVectorProperty("Proportions"), {0.25, 0.75}, "none");
    // Index 2 is the "folded" row, so moving rows in the table changes what is checked here.
    PieChartObject* folded = make(cases[2].properties);
    EXPECT_EQ(folded->getStringVectorProperty("WedgeDisplayNames"), (std::vector<std::string>{"a", "c", "Others"}));
    // LabelStyle was not among the properties. With Names given the style is namepercent, while
    // the rows without names show percentages alone.
    EXPECT_EQ(folded->getStringProperty("LabelStyle"), "namepercent");
}

TEST_F(PieCharts, Geometry) {
    PieChartObject* chart = make({{"Data", row({1, 2, 3})}});
    expectNear(chart->getDoubleVectorProperty("Proportions"), {1.0 / 6, 1.0 / 3, 0.5}, "proportions");
    // There is one more angle than there are wedges. Starting at the top, pi/2, the shares 1/6,
    // 1/3 and 1/2 take off pi/3, 2*pi/3 and pi in turn.
    expectNear(chart->wedgeAngles, {pi / 2, pi / 6, -pi / 2, -3 * pi / 2}, "clockwise");
    // The first label sits at radius 1.01 on the wedge's middle, half of its pi/3 below the start
    // angle.
    EXPECT_NEAR(chart->labelAnchors[0].x, 1.01 * std::cos(pi / 2 - pi / 6), 1e-12);

    PieChartObject* part = make({{"Data", row({0.1, 0.2})}});
    // A sum of 0.3 leaves the circle open: the last angle is 0.3 * 2 * pi = 0.6 * pi past the top.
    EXPECT_NEAR(part->wedgeAngles.back(), pi / 2 - 0.6 * pi, 1e-12);

    // StartAngle is in degrees, and 90 moves the start from the top to angle 0 on the right. It
    // turns the start clockwise even though the wedges then run counterclockwise with rising
    // angles.
    PieChartObject* ccw = make({{"Data", row({1, 1})}, {"StartAngle", num(90)}, {"Direction", text("counterclockwise")}});
    expectNear(ccw->wedgeAngles, {0, pi, 2 * pi}, "counterclockwise");

    // Each listed wedge moves once along its middle, however often it is listed.
    for (const value_ptr& exploded : {logicals({true, false, true}), row({1, 3, 1})}) {
        PieChartObject* e = make({{"Data", row({1, 1, 2})}, {"ExplodedWedges", exploded}});
        // Shares of 1/4, 1/4 and 1/2 put the middles at 1/8, 3/8 and 3/4 of a turn below the top.
        const double mids[3] = {pi / 2 - pi / 4, pi / 2 - 3 * pi / 4, pi / 2 - 3 * pi / 2};
        for (int i : {0, 2}) {
            EXPECT_NEAR(e->explodeOffsets[i].x, 0.1 * std::cos(mids[i]), 1e-12);
            EXPECT_NEAR(e->explodeOffsets[i].y, 0.1 * std::sin(mids[i]), 1e-12);
            // The label travels with its wedge: radius 1.01 plus the offset of 0.1.
            EXPECT_NEAR(e->labelAnchors[i].x, 1.11 * std::cos(mids[i]), 1e-12);
        }
        // The second wedge is not listed in either form, so its offset is compared with exactly
        // zero.
        EXPECT_EQ(e->explodeOffsets[1].x, 0);
        EXPECT_EQ(e->explodeOffsets[1].y, 0);
    }
}

// Names may come as numbers, logicals, strings or cells and end up as a one-row string matrix. The
// count n comes from the caller, and a different length is refused.
TEST(PieNames, Normalised) {
    const std::complex<double> z[2] = {{1, 1}, {2, 0}};
    const std::string names = "将 'names' 指定为字符串向量或字符向量元胞数组。";
    const std::string count = "'Data' 的长度必须与 'Names' 的长度匹配。";
    struct Case {
        value_ptr value;
        long n;
        std::vector<std::string> want;
        std::string error;
    };
    // An empty error text marks an accepted row. A cell may mix a number with a one-character
    // text, as "a" and 1 do, but the same mix with "ab" is refused. The complex row and the figure
    // handle get the message about the kind of names, not the one about their length.
    const Case cases[] = {
        {row({1.50, 2}), 2, {"1.5", "2"}, ""},
        {logicals({true, false}), 2, {"true", "false"}, ""},
        {cell({text("a"), num(1)}), 2, {"a", "1"}, ""},
        {cell({text("a"), text("bc")}), 2, {"a", "bc"}, ""},
        {cell({text("ab"), num(1)}), 2, {}, names},
        {std::make_shared<const zelv::za_obj>(z, 1L, 2L), 2, {}, names},
        {row({1, 2, 3}), 4, {}, count},
        {strings({"p", "q"}), 3, {}, count},
        {graph_test::handleTo("figure"), 1, {}, names},
    };
    for (const Case& k : cases) {
        value_ptr v = k.value;
        // normalizeNames replaces the pointer it is given, so it works on the copy v and the table
        // keeps the original for the comparison below.
        const std::string error = errorOf([&] { PieChartObject::normalizeNames(v, k.n); });
        EXPECT_EQ(error, k.error);
        if (k.error.empty()) {
            EXPECT_EQ(v->type(), zelv::ZA_STRING);
            const auto& m = v->payload<zelv::matrix<std::string>>();
            EXPECT_EQ(m.rows(), 1);
            std::vector<std::string> got;
            for (long i = 0; i < m.size(); ++i) got.push_back(m(i));
            EXPECT_EQ(got, k.want);
        } else {
            // After a refusal v must still be the very same pointer, so no half-converted value
            // has been stored in it.
            EXPECT_EQ(v, k.value);
        }
    }
}

// One chart with two values takes the refused settings one after another. Damage done by one row
// would therefore also show up in the checks after the loop.
TEST_F(PieCharts, SettersRefuseAndKeepTheStoredValue) {
    PieChartObject* chart = make({{"Data", row({1, 2})}});
    const std::string wedges = "值必须为正整数或 Inf。";
    // The space at the end belongs to the message and takes part in the comparison.
    const std::string exploded = "ExplodedWedges 的值无效。数组索引必须为正整数或逻辑值。 ";
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    // The chart has two values, so subscript 3 is out of range and gets the same message as 0 and
    // 1.5. A logical vector of length 1 does not match the data length and has its own message.
    // The single entry in Labels fails against two displayed wedges.
    const Case cases[] = {
        {"NumDisplayWedges", num(2.5), wedges},
        {"NumDisplayWedges", num(0), wedges},
        {"NumDisplayWedges", num(nan), wedges},
        {"NumDisplayWedges", std::make_shared<const zelv::za_obj>(std::complex<double>(3, 1)), "参数必须为实数。"},
        {"StartAngle", std::make_shared<const zelv::za_obj>(std::complex<double>(3, 1)), "参数必须为实数。"},
        {"Data", row({1, -2}), "将数据指定为由非负数值组成的向量。"},
        {"Data", std::make_shared<const zelv::za_obj>(std::complex<double>(3, 1)), "将数据指定为由非负数值组成的向量。"},
        {"Data", logicals({true}), "Data 属性暂不支持输入逻辑值。"},
        {"ExplodedWedges", row({0, 2}), exploded},
        {"ExplodedWedges", row({3}), exploded},
        {"ExplodedWedges", row({1.5}), exploded},
        {"ExplodedWedges", logicals({true}), "将 ExplodedWedges 指定为匹配数据长度的逻辑索引向量或要突出显示的下标向量。"},
        {"ExplodedWedges", std::make_shared<const zelv::za_obj>(std::complex<double>(1, 1)), "数组索引必须为正整数或逻辑值。"},
        {"Labels", strings({"one"}), "'Labels' 的长度必须与显示的楔形区的数量匹配。"},
        {"Names", cell({text("ab"), num(1)}), "将 'names' 指定为字符串向量或字符向量元胞数组。"},
        {"Layout", cell({}), "当父对象不是布局容器时，'Layout' 必须为空。"},
    };
    for (const Case& k : cases) {
        const value_ptr before = chart->getPropertyValue(k.name);
        EXPECT_EQ(errorOf([&] { chart->setProperty(k.name, k.value); }), k.error) << k.name;
        // Compares the stored pointers, so even an equal value that was stored anew would fail.
        EXPECT_EQ(chart->getPropertyValue(k.name), before) << k.name;
    }
    // The derived state has to be untouched too: the refused Names row must not have switched
    // NamesMode to manual or replaced the generated names.
    EXPECT_EQ(chart->getDoubleVectorProperty("WedgeDisplayData"), (std::vector<double>{1, 2}));
    EXPECT_EQ(chart->getStringProperty("NamesMode"), "auto");
    EXPECT_EQ(chart->getStringVectorProperty("Names"), (std::vector<std::string>{"data1", "data2"}));
    // With names given, a new Data of another length is refused.
    chart->setProperty("Names", strings({"x", "y"}));
    EXPECT_EQ(errorOf([&] { chart->setProperty("Data", row({1, 2, 3})); }), "'Data' 的长度必须与 'Names' 的长度匹配。");
    EXPECT_EQ(chart->getDoubleVectorProperty("Data"), (std::vector<double>{1, 2}));
    // Infinity passes the positive integer check that NaN and 2.5 fail, and it means no limit on
    // the wedges.
    chart->setProperty("NumDisplayWedges", num(inf));
    EXPECT_TRUE(std::isinf(chart->getDoubleProperty("NumDisplayWedges")));
}

TEST_F(PieCharts, SettersForwardAndSwitchModes) {
    PieChartObject* chart = make({{"Data", row({1, 2})}});
    // The title belongs to the inner axes, so reading it there shows whether the chart passed its
    // own settings on.
    GraphicsBase* title = chart->innerAxes->findLabel("title");
    ASSERT_NE(title, nullptr);
    // The title font is 1.1 times the chart's: 12 gives 13.2, and 20 below gives 22.
    EXPECT_NEAR(title->getDoubleProperty("FontSize"), 13.2, 1e-12);
    EXPECT_EQ(title->getStringProperty("FontUnits"), "pixels");
    chart->setProperty("FontSize", num(20));
    EXPECT_NEAR(title->getDoubleProperty("FontSize"), 22, 1e-12);
    EXPECT_EQ(chart->getStringProperty("FontSizeMode"), "manual");
    // Going back to auto drops the 20 and restores the default size of 12.
    chart->setProperty("FontSizeMode", text("auto"));
    EXPECT_EQ(chart->getDoubleProperty("FontSize"), 12);
    chart->setProperty("Title", text("Shares"));
    EXPECT_EQ(title->getStringProperty("String"), "Shares");

    chart->setProperty("Labels", strings({"one", "two"}));
    EXPECT_EQ(chart->getStringProperty("LabelsMode"), "manual");
    EXPECT_EQ(chart->getStringVectorProperty("Labels"), (std::vector<std::string>{"one", "two"}));
    // Empties the gathered output first, so the text read after the next setter can be compared as
    // a whole.
    graph_test::takeOutput();
    // Manual labels belong to wedge positions, so reordering the wedges discards them with a
    // warning and generates new ones. The data 1 and 2 descend to 2 and 1, hence "66.7%" before
    // "33.3%".
    chart->setProperty("DisplayOrder", text("descend"));
    EXPECT_EQ(graph_test::takeOutput(),
              "警告: 标签已重置并将自动生成。要使用自定义标签，请在设置 DisplayOrder 后指定它们。 \n");
    EXPECT_EQ(chart->getStringProperty("LabelsMode"), "auto");
    EXPECT_EQ(chart->getStringVectorProperty("Labels"), (std::vector<std::string>{"66.7%", "33.3%"}));
    // The labels are automatic by now, so a second reordering has nothing to discard and prints
    // nothing.
    chart->setProperty("DisplayOrder", text("ascend"));
    EXPECT_EQ(graph_test::takeOutput(), "");
    chart->setProperty("LabelStyle", text("data"));
    EXPECT_EQ(chart->getStringProperty("LabelStyleMode"), "manual");
    EXPECT_EQ(chart->getStringVectorProperty("Labels"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(PieCharts, PositionsGoToTheChartAndTheInnerAxes) {
    PieChartObject* chart = make();
    NameValueMap map;
    // InnerPosition alone has to reach four places: the chart's Position and InnerPosition, its
    // constraint, and the Position of the inner axes. It also ends the automatic layout.
    map.set("InnerPosition", row({0.1, 0.1, 0.5, 0.5}));
    chart->applyProperties(map);
    EXPECT_EQ(chart->getDoubleVectorProperty("Position"), (std::vector<double>{0.1, 0.1, 0.5, 0.5}));
    EXPECT_EQ(chart->getDoubleVectorProperty("InnerPosition"), (std::vector<double>{0.1, 0.1, 0.5, 0.5}));
    EXPECT_EQ(chart->getStringProperty("PositionConstraint"), "innerposition");
    EXPECT_EQ(chart->innerAxes->getDoubleVectorProperty("Position"), (std::vector<double>{0.1, 0.1, 0.5, 0.5}));
    EXPECT_FALSE(chart->autoLayout);

    PieChartObject* other = make();
    const std::vector<double> before = other->innerAxes->getDoubleVectorProperty("OuterPosition");
    NameValueMap constraint;
    // Naming the constraint without a position moves nothing, so the outer position is compared
    // with the one read beforehand, but the automatic layout still ends.
    constraint.set("PositionConstraint", text("innerposition"));
    other->applyProperties(constraint);
    EXPECT_EQ(other->getStringProperty("PositionConstraint"), "innerposition");
    EXPECT_EQ(other->innerAxes->getDoubleVectorProperty("OuterPosition"), before);
    EXPECT_FALSE(other->autoLayout);
}

TEST_F(PieCharts, LegendEntriesAndSize) {
    auto* other = new Axes(figure->handle, "Axes", true);
    PieChartObject* chart = make({{"Data", row({1, 2, 3})}, {"Names", strings({"a", "b", "c"})}});
    // Set before the legend is made, so the pixel sizes expected below are unscaled.
    chart->pixelRatio = 1;
    chart->setProperty("LegendVisible", text("on"));
    ASSERT_NE(chart->legend, nullptr);
    // The legend belongs to the chart: a lookup by its handle finds no object, and the figure does
    // not list it as a child.
    EXPECT_EQ(HandleRegistry::instance().find(chart->legend->handle), nullptr);
    EXPECT_FALSE(figure->hasChild(chart->legend->handle));
    const std::map<std::string, double> widths{{"a", 40}, {"b", 30}, {"c", 20}};
    // Replaces text measuring with fixed sizes so that the layout does not depend on a font. The
    // map is captured by reference and must outlive the legend's measuring; at() throws for a text
    // that is not an entry name.
    chart->legend->measure = [&](const std::string& s, const GraphFont&) {
        TextExtent e;
        e.width = widths.at(s);
        e.height = 15;
        return e;
    };
    struct Case {
        const char* orientation;
        double width, height;
    };
    // The vertical width of 91 is 51 more than the widest text, 40, and its height of 60 is 15
    // more than three lines of 15. The horizontal width of 249 is 159 more than the summed texts,
    // 90, and its height of 21 is 6 more than one line.
    for (const Case& k : {Case{"vertical", 91, 60}, Case{"horizontal", 249, 21}}) {
        // The qualified call goes straight to the base class and passes by an override in the
        // legend, so the layout has to be asked for on the next line.
        chart->legend->GraphicsBase::setProperty("Orientation", text(k.orientation));
        chart->layoutLegend();
        EXPECT_DOUBLE_EQ(chart->legend->widthPx, k.width) << k.orientation;
        EXPECT_DOUBLE_EQ(chart->legend->heightPx, k.height) << k.orientation;
    }
    // Inside the upper right corner of the wedge box, one margin (5 points) from its edges.
    chart->legend->GraphicsBase::setProperty("Orientation", text("vertical"));
    chart->layoutLegend();
    // Five points at 96 pixels per inch are 6.67 pixels.
    const double margin = 96 * 5 / 72.0;
    const double top = chart->innerPixelBox[1] + chart->innerPixelBox[3];
    const double right = chart->innerPixelBox[0] + chart->innerPixelBox[2];
    EXPECT_NEAR(chart->legendAnchor.first, right - (91 + margin), 1e-9);
    // The pixel box counts upwards from the bottom while the anchor counts downwards from the top,
    // hence viewportHeight - top. Adding the height of 60 puts the anchor at the legend's lower
    // edge.
    EXPECT_NEAR(chart->legendAnchor.second, chart->viewportHeight - top + margin + 60, 1e-9);
    EXPECT_EQ(chart->legend->getStringVectorProperty("String"), (std::vector<std::string>{"a", "b", "c"}));
    ObjVisibleInfo* info = chart->legend->info();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->entries.size(), 3u);
    // "flat" faces follow the colour order rows in display order.
    const std::vector<std::vector<double>> order = chart->getMatrixProperty("ColorOrder");
    EXPECT_EQ(numbersOf(*info->entries[1].icon.styles[0].style.faceColor), order[1]);

    // Without colour-order rows a "flat" entry is black.
    chart->GraphicsBase::setProperty("ColorOrder", makeRowsMatrixValue({}));
    chart->layoutLegend();
    EXPECT_EQ(numbersOf(*chart->legend->info()->entries[0].icon.styles[0].style.faceColor),
              (std::vector<double>{0, 0, 0}));

    // The legend's handle stays taken while the chart lives, and deleting the chart deletes no
    // object made after the legend.
    const std::int32_t legendHandle = chart->legend->handle;
    auto* later = new LegendObject(figure->handle, other->handle);
    EXPECT_NE(later->handle, legendHandle);
    // From here on chart->legend must not be read, which is why its handle was copied beforehand.
    destroyObject(chart->handle);
    EXPECT_EQ(HandleRegistry::instance().find(later->handle), later);
    EXPECT_FALSE(HandleRegistry::instance().contains(legendHandle));

    // Without inner axes no legend is made.
    PieChartObject* bare = make(false);
    bare->setProperty("LegendVisible", text("on"));
    EXPECT_EQ(bare->legend, nullptr);
    EXPECT_EQ(bare->getStringProperty("LegendVisible"), "on");
    // With no legend to lay out, the call has to return without touching one.
    bare->layoutLegend();
}

}  // namespace

namespace {

using namespace zelv::graph;
using graph_test::text;

// Calls the function registered as "legend" and returns its error message, or an empty string on
// success. The single output slot holds a void object when no result is wanted, which lets the
// function tell the two kinds of call apart.
std::string callLegend(std::vector<value_ptr> in, bool wantResult = false) {
    outputs_t out{wantResult ? std::make_shared<zelv::za_obj>() : zelv::za_obj::make_void(1)};
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function("legend", fn);
    // fn was set to null, so a failed lookup shows up as its own text instead of a call through a
    // null pointer.
    if (!fn) return "not registered";
    inputs_t args(in.begin(), in.end());
    try {
        fn(args, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class PieLegendBuiltin : public PieCharts {};

// The rows share one chart and depend on their order, since a toggle starts from the state the row
// before left. The row with "show" alone names no chart and still has to reach this one. Refused
// rows expect the visibility to stay as it was.
TEST_F(PieLegendBuiltin, OnlyVisibilityChanges) {
    PieChartObject* chart = make({{"Data", graph_test::row({1, 2})}});
    const value_ptr pc = handleValueOf(*chart);
    struct Case {
        std::vector<value_ptr> in;
        bool wantResult;
        std::string error;
        const char* visible;
    };
    const Case cases[] = {
        {{pc}, false, "", "on"},
        {{pc, text("toggle")}, false, "", "off"},
        {{text("show")}, false, "", "on"},
        {{pc, text("hide")}, false, "", "off"},
        {{pc, text("toggle")}, false, "", "on"},
        {{pc, text("sideways")}, false, "将 legend 与 piechart 结合使用时，指定的选项无效。", "on"},
        {{pc, graph_test::cell({text("a")})}, false, "将 legend 与 piechart 结合使用时，指定的输入参数太多。", "on"},
        {{pc}, true, "将 legend 与 piechart 结合使用时不支持输出参数。", "on"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(callLegend(k.in, k.wantResult), k.error);
        EXPECT_EQ(chart->getStringProperty("LegendVisible"), k.visible);
    }
    ASSERT_NE(chart->legend, nullptr);
    // The chart's legend is its own: nothing was added to the figure.
    for (std::int32_t h : figure->children) EXPECT_EQ(HandleRegistry::instance().find(h)->typeName == "Legend", false);
}

}  // namespace
