/*
 * Checks the rules a contour object applies when its data and level properties are set, without
 * drawing anything. The central value is ZData: its size decides which XData and YData are
 * accepted, its finite heights decide which levels are in range, and setting it rebuilds the
 * coordinate grid as long as that is automatic. Setting one property can also switch the mode of
 * another, so the order of the calls within a test matters. The last test follows the heights
 * through the colormap to the legend icon.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/contour_object.hpp"
#include "objects/figure.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();

// All elements hold the same number, since the tests that use this care only about the dimensions.
value_ptr filled(long r, long c, double v = 1) {
    auto* m = new zelv::matrix<double>(r, c);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = v;
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}
// data is read column by column and must hold at least r * c numbers.
value_ptr array(long r, long c, const std::vector<double>& data) {
    auto* m = new zelv::matrix<double>(r, c);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

// Catches std::invalid_argument alone; an exception of another kind passes through and fails the
// test. An empty string means that the value was accepted.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

class Contours : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
    }
    void TearDown() override { graph_test::clearObjects(); }
    // Makes a contour that allows XData and YData to be set and has heights of m rows by n
    // columns. With the default of 3 by 4, a vector for XData needs 4 elements and one for YData
    // 3.
    ContourObject* make(long m = 3, long n = 4) {
        auto* c = new ContourObject(axes->handle, "Contour", "Contour");
        c->xyDataSettable = true;
        c->setProperty("ZData", filled(m, n));
        return c;
    }
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(Contours, ZDataRegeneratesTheGridWhileAuto) {
    ContourObject* c = make();
    // The new size of 2 by 5 replaces the 3 by 4 grid: each row of XData counts the columns 1 to
    // 5, and each column of YData counts the rows 1 to 2.
    c->setProperty("ZData", filled(2, 5));
    EXPECT_EQ(c->getMatrixProperty("XData"), (std::vector<std::vector<double>>{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}));
    EXPECT_EQ(c->getMatrixProperty("YData"), (std::vector<std::vector<double>>{{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}}));
    EXPECT_EQ(c->getStringProperty("XDataMode"), "auto");
    // The size error is raised after the value has been stored, so the 1 by 5 data is found in the
    // property although the call threw. Code that catches this error cannot count on the old
    // heights.
    EXPECT_EQ(errorOf([&] { c->setProperty("ZData", filled(1, 5)); }), "矩阵的行，列必须大于等于2。");
    EXPECT_EQ(valueDims(*c->getPropertyValue("ZData")), (std::vector<long>{1, 5}));

    ContourObject* d = make();
    // Setting XData by hand ends the automatic grid. The later ZData of 2 by 4 then leaves YData
    // at the 3 by 4 it had before.
    d->setProperty("XData", filled(1, 4));
    d->setProperty("ZData", filled(2, 4));
    EXPECT_EQ(valueDims(*d->getPropertyValue("YData")), (std::vector<long>{3, 4}));
}

TEST_F(Contours, GridAndLevelChecks) {
    const std::string x = "x 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 n 的向量，其中 [m,n] = size(ZData)";
    const std::string y = "y 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 m 的向量，其中 [m,n] = size(ZData)";
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    // For heights of 3 by 4, a vector may lie either way round as long as its length fits, and a
    // matrix must have the full size. Thus 1 by 4 and 4 by 1 both pass for XData, while 3 by 1
    // fails.
    const std::vector<Case> cases = {
        {"XData", filled(3, 4), ""}, {"XData", filled(1, 4), ""}, {"XData", filled(4, 1), ""},
        {"XData", filled(3, 1), x},  {"YData", filled(1, 3), ""}, {"YData", filled(3, 1), ""},
        {"YData", filled(4, 1), y},  {"YData", filled(2, 4), y},  {"XData", text("ab"), x},
    };
    // Every case gets a new object, so a value accepted earlier cannot influence the next check.
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { make()->setProperty(c.name, c.value); }), c.error) << c.name;

    ContourObject* locked = make();
    locked->xyDataSettable = false;
    EXPECT_EQ(errorOf([&] { locked->setProperty("YData", filled(1, 3)); }), "无法设置Y。");

    ContourObject* c = make();
    // The NaN is left out of the range, which is therefore -5 to -1. A level of -0.5 lies above it
    // and is refused, while a NaN within the level list is passed over.
    c->setProperty("ZData", array(2, 2, {-5, -1, nan, -3}));
    EXPECT_EQ(errorOf([&] { c->setProperty("LevelList", num(-0.5)); }), "输入的等高线不在高度范围内！");
    EXPECT_EQ(errorOf([&] { c->setProperty("LevelList", graph_test::row({-5, nan, -1})); }), "");
    EXPECT_EQ(c->getStringProperty("LevelListMode"), "manual");
    // A step replaces the hand-set list: the list goes back to automatic and the step becomes the
    // manual setting.
    c->setProperty("LevelStep", num(1));
    EXPECT_EQ(c->getStringProperty("LevelListMode"), "auto");
    EXPECT_EQ(c->getStringProperty("LevelStepMode"), "manual");
    double lo = 0, hi = 0;
    EXPECT_TRUE(c->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, -1);
    // Without ZData there is no range to report, and so no level can be inside it.
    ContourObject* bare = new ContourObject(axes->handle, "Contour", "Contour");
    EXPECT_FALSE(bare->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(errorOf([&] { bare->setProperty("LevelList", num(1)); }), "输入的等高线不在高度范围内！");
}

TEST_F(Contours, LegendTakesTheLowestHeightsColour) {
    // The values run down the columns, so the map has two rows, black (0, 0, 0) and white (1, 1,
    // 1). The lowest height, 2, takes the first row, hence the black expected below.
    axes->GraphicsBase::setProperty("Colormap", array(2, 3, {0, 1, 0, 1, 0, 1}));
    ContourObject* c = make();
    c->setProperty("ZData", array(2, 2, {nan, 2, 4, 3}));
    c->setProperty("LevelList", num(3));
    // A single level is shown as a plain line.
    LegendIcon one = c->legendIcon();
    ASSERT_EQ(one.parts, (std::vector<std::string>{"line"}));
    ASSERT_TRUE(one.styles[0].color);
    EXPECT_EQ(numbersOf(*one.styles[0].color), (std::vector<double>{0, 0, 0}));
    c->setProperty("LevelList", graph_test::row({2, 3}));
    c->setProperty("FaceColor", text("none"));
    // Two levels give three nested ellipses that share one style entry. With FaceColor "none" that
    // style keeps its edge colour and has no face colour.
    LegendIcon many = c->legendIcon();
    EXPECT_EQ(many.parts, (std::vector<std::string>{"ellipse", "ellipse", "ellipse"}));
    ASSERT_EQ(many.styles.size(), 1u);
    EXPECT_EQ(numbersOf(*many.styles[0].style.edgeColor), (std::vector<double>{0, 0, 0}));
    EXPECT_FALSE(many.styles[0].style.faceColor);
}

}  // namespace
