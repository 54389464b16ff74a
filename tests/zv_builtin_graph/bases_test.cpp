/*
 * Checks what axes and plot objects share: how limits, steps and handles are derived, how setting
 * a property moves its mode, and how objects enter and leave the registry. Objects are made with
 * new under a figure, and registration under an existing parent is what gives them their
 * properties and a place in the parent's child list. Several tests use an unregistered parent on
 * purpose to see what remains without it. The registry is one shared instance, so each test starts
 * and ends by clearing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;

constexpr double inf = std::numeric_limits<double>::infinity();

class Bases : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

// Returns the message of the exception, or an empty text when f returns normally. Exceptions not
// derived from std::exception pass through.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(Bases, InfiniteColourAndAlphaLimitsComeFromTheAutomaticOnes) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    // An infinite end takes the automatic value if that keeps the limits ascending, otherwise it
    // is set one away from the finite end. In {-inf, 5} the automatic 7 is not below 5, so the
    // result is 5 - 1 = 4; in {2, inf} the automatic 1 gives way to 2 + 1 = 3.
    struct Case {
        std::vector<double> lim, automatic, expected;
    };
    for (const Case& c : std::vector<Case>{{{-inf, 5}, {7, 9}, {4, 5}},
                                           {{2, inf}, {0, 1}, {2, 3}},
                                           {{-inf, inf}, {2, 6}, {2, 6}},
                                           {{1, 3}, {7, 9}, {1, 3}}}) {
        ASSERT_TRUE(axes.setProperty("CLim", rowValue(c.lim)));
        axes.autoCLim = c.automatic;
        EXPECT_EQ(axes.effectiveCLim(), c.expected) << c.lim[0] << " " << c.lim[1];
    }
    ASSERT_TRUE(axes.setProperty("ALim", rowValue({-inf, inf})));
    axes.autoALim = {0.25, 0.5};
    EXPECT_EQ(axes.effectiveALim(), (std::vector<double>{0.25, 0.5}));
}

TEST_F(Bases, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        int count;
        double low, high, expected;
    };
    // The span divided by the count goes to a nearby step, up or down: 10 / 4 = 2.5 becomes 2, 1 /
    // 3 becomes 0.5, 1300 / 2 = 650 becomes 500 and 80 becomes 100. A span of zero gives 1, so
    // there is no step of zero.
    for (const Case& c : std::vector<Case>{{5, 0, 10, 2},
                                           {4, 0, 10, 2},
                                           {3, 0, 1, 0.5},
                                           {5, 3, 3, 1},
                                           {10, 0, 0.007, 0.0005},
                                           {2, 0, 1300, 500},
                                           {1, 0, 80, 100}})
        EXPECT_DOUBLE_EQ(Axis::niceStep(c.count, c.low, c.high), c.expected)
            << c.count << " over " << c.low << ".." << c.high;
}

TEST_F(Bases, BubbleLimitsDeriveFromTheAutomaticOnesAndTheSizeRangeTakesOnlyPairs) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.autoBubbleLimits = {5, 9};
    axes.setBubbleLimits({-inf, 5});
    EXPECT_EQ(axes.bubbleLimitsModeText(), "manual");
    // true asks for the resolved limits and false for the stored ones. The automatic lower end 5
    // is not below the upper end 5, so it resolves to 4.
    EXPECT_EQ(axes.bubbleLimitValues(true), (std::vector<double>{4, 5}));
    EXPECT_EQ(axes.bubbleLimitValues(false), (std::vector<double>{-inf, 5}));
    axes.setBubbleSizeRange({1, 2, 3});
    // Three values are ignored without an error and the range keeps {3, 50}.
    EXPECT_EQ(axes.bubbleSizeRangeValues(), (std::vector<double>{3, 50}));
}

TEST_F(Bases, PlotObjectsTakeHandlesAndRegisterUnderTheirParent) {
    Figure& f = *new Figure(0);
    auto* first = new DrawObject(f.handle, "Line", "line");
    auto* second = new DrawObject(f.handle, "Line", "line");
    EXPECT_EQ(first->handle, 10001);
    EXPECT_EQ(second->handle, 10002);
    EXPECT_EQ(registry.find(10002), second);
    EXPECT_EQ(f.children, (std::vector<std::int32_t>{10001, 10002}));
    EXPECT_EQ(first->className, "Object");
    EXPECT_EQ(first->ranges[2], (std::pair<double, double>{0, 1}));
    // An inverted range stands for "no data yet": any finite value becomes both the new minimum
    // and the new maximum.
    EXPECT_EQ(first->ranges[0], (std::pair<double, double>{inf, -inf}));
    // An unregistered parent leaves the object unregistered, without properties.
    DrawObject orphan(777, "Line", "line");
    EXPECT_EQ(orphan.handle, 10003);
    EXPECT_FALSE(registry.contains(10003));
    EXPECT_TRUE(orphan.properties.empty());
}

TEST_F(Bases, AFullPlotObjectRangeRegistersNothing) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    // The handles the axes' own label objects hold stay theirs, so that they are freed with them.
    std::vector<std::int32_t> filled;
    // Occupies each free handle from 10001 to 1000000 with a null entry, so that the next plot
    // object finds none. The filled ones are remembered and erased at the end, because the
    // registry outlives the test.
    for (std::int32_t h = 10001; h <= 1000000; ++h)
        if (!registry.contains(h)) {
            registry.insert(h, nullptr);
            filled.push_back(h);
        }
    const std::size_t before = registry.handles().size();
    EXPECT_EQ(errorOf([&] { new DrawObject(axes.handle, "Line", "line"); }),
              "创建的图形对象个数超出最大限制数目！");
    EXPECT_EQ(registry.handles().size(), before);
    EXPECT_TRUE(axes.children.empty());
    for (std::int32_t h : filled) registry.erase(h);
}

TEST_F(Bases, SettingMarksTheModeAndTheDisplayName) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    auto& line = *new DrawObject(axes.handle, "Line", "line");
    ASSERT_EQ(line.getStringProperty("LineStyleMode"), "auto");
    EXPECT_TRUE(line.setProperty("LineStyle", text("--")));
    EXPECT_EQ(line.getStringProperty("LineStyleMode"), "manual");
    EXPECT_EQ(line.getStringProperty("ColorMode"), "auto");

    const auto before = line.getPropertyValue("SeriesIndex");
    EXPECT_EQ(errorOf([&] { line.setProperty("SeriesIndex", num(1.5)); }), "SeriesIndex 值应为大于 0 的整数。");
    EXPECT_EQ(line.getPropertyValue("SeriesIndex"), before);
    EXPECT_TRUE(line.setProperty("SeriesIndex", num(3)));
    EXPECT_EQ(line.getDoubleProperty("SeriesIndex"), 3);

    // Refused or not, DisplayName makes the name manual.
    auto& orphan = *new DrawObject(888, "Line", "line");
    EXPECT_FALSE(orphan.setProperty("DisplayName", text("a")));
    EXPECT_EQ(orphan.displayNameMode(), "manual");
    delete &orphan;
    EXPECT_EQ(line.displayNameMode(), "auto");
}

TEST_F(Bases, PlotChildListMovesRepeatsAndDeletingTheAxesUnregistersItsObjects) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.setProperty("NextPlot", textValue("add"));
    auto* a = new DrawObject(axes.handle, "Line", "line");
    auto* b = new DrawObject(axes.handle, "Line", "line");
    axes.addPlotChild(a->handle);
    axes.addPlotChild(b->handle);
    axes.addPlotChild(-1);
    axes.addPlotChild(a->handle);
    // Adding a again moves it behind b instead of listing it twice, and the invalid handle -1 is
    // dropped.
    EXPECT_EQ(axes.plotChildList(), (std::vector<std::int32_t>{b->handle, a->handle}));
    // The handles are copied first, since a and b must not be read once the axes are destroyed.
    const std::int32_t ha = a->handle, hb = b->handle;
    destroyObject(axes.handle);
    EXPECT_FALSE(registry.contains(ha));
    EXPECT_FALSE(registry.contains(hb));
}

}  // namespace
