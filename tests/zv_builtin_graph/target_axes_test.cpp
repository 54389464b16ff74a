/*
 * Checks how a plotting call finds the axes it draws into, how handle arguments become object
 * pointers, and what else goes when a graphics object is deleted. Each test builds a small tree of
 * figure, axes and plot objects with plain new, linked by integer handles, then looks at the
 * results through the shared registry and the figure's child list. The objects live in
 * process-wide state, so the fixture clears them before and after each test. Failures are compared
 * by their exact message text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/marker_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/target_axes.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::num;
using graph_test::text;

class TargetAxes : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
    // A reference to the single process-wide registry, so lookups here see the same objects as the
    // code under test.
    HandleRegistry& registry = HandleRegistry::instance();
};

// Gives an empty string when nothing is thrown, so comparing with a message also fails if the
// expected exception never comes.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(TargetAxes, WithoutAFigureOneIsMadeWithAxesAndNextPlotNewMakesOnePerCall) {
    Axis* axes = targetAxes(nullptr, "Axes", true);
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(axes->typeName, "Axes");
    const Figure* first = registry.findFigure(figureOf(axes->handle));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currentAxes(), axes->handle);
    // The same axes again while nothing asks for new ones.
    EXPECT_EQ(targetAxes(nullptr, "axes", true), axes);

    // Each round marks the newest figure "new" and plots again: round 0 adds figures[1], round 1
    // adds figures[2]. With the first that makes the three figures counted at the end; the call
    // without the apply flag adds none.
    std::vector<std::int32_t> figures{first->handle};
    for (int k = 0; k < 2; ++k) {
        registry.findFigure(figures.back())->setProperty("NextPlot", textValue("new"));
        figures.push_back(figureOf(targetAxes(nullptr, "Axes", true)->handle));
        EXPECT_NE(figures[k + 1], figures[k]);
    }
    // Without the apply flag the figure's NextPlot is not asked.
    registry.findFigure(figures.back())->setProperty("NextPlot", textValue("new"));
    EXPECT_EQ(figureOf(targetAxes(nullptr, "Axes", false)->handle), figures.back());
    EXPECT_NE(figures[1], figures[0]);
    EXPECT_EQ(registry.figureNumberList().size(), 3u);
}

TEST_F(TargetAxes, AnAxesArgumentIsUsedAsItIsAndAGoneOneFails) {
    Figure& f = *new Figure(0);
    auto* axes = new Axes(f.handle, "Axes", true);
    // Taken while the axes are alive and used again after their deletion, when it serves as the
    // stale handle.
    const auto arg = handleValueOf(*axes);
    EXPECT_EQ(targetAxes(arg, "UIAxes", true), axes);
    EXPECT_EQ(errorOf([&] { targetAxes(arg, "PolarAxes", true); }), "不支持将极坐标绘图添加到 Axes 。");
    // Data is no axes argument.
    EXPECT_EQ(targetAxes(num(3), "Axes", true), nullptr);
    auto* line = new DrawObject(axes->handle, "Line", "line");
    // getAxes hands back a line when given a line's handle, so its result need not be axes.
    EXPECT_EQ(getAxes(handleValueOf(*line), "Axes", true), line);
    deleteGraphicsObject(axes);
    EXPECT_EQ(errorOf([&] { targetAxes(arg, "Axes", true); }), "图形句柄不存在。");
    // For the same stale handle targetAxes throws, while getAxes returns null.
    EXPECT_EQ(getAxes(arg, "Axes", true), nullptr);
}

TEST_F(TargetAxes, CurrentAxesOfAnotherKindAreReplacedInPlaceUnlessHeld) {
    Figure& f = *new Figure(0);
    auto* other = new Axes(f.handle, "Axes", true);
    // Only the type name changes; the C++ object is still an Axes, so the kind check must go by
    // typeName.
    other->typeName = "UIAxes";
    other->gridRow = 2;
    const auto position = rowValue({0.2, 0.2, 0.3, 0.3});
    // The qualified call runs the base class setter directly, bypassing virtual dispatch.
    other->GraphicsBase::setProperty("Position", position);
    auto* line = new DrawObject(other->handle, "Line", "line");
    // Handles are copied as numbers because the replacement below destroys the line and may
    // destroy the old axes, leaving the pointers unusable.
    const std::int32_t oldAxes = other->handle, oldLine = line->handle;

    other->setProperty("NextPlot", textValue("add"));
    EXPECT_EQ(errorOf([&] { currentAxesOfKind("Axes", true); }), "不支持将笛卡尔绘图添加到 UIAxes 。");
    EXPECT_EQ(f.children, (std::vector<std::int32_t>{oldAxes}));
    // The same axes named by an argument are taken.
    EXPECT_EQ(targetAxes(handleValueOf(*other), "Axes", true), other);

    other->setProperty("NextPlot", textValue("replace"));
    Axis* fresh = currentAxesOfKind("Axes", true);
    EXPECT_EQ(fresh->typeName, "Axes");
    EXPECT_EQ(fresh->getPropertyValue("Position"), position);
    EXPECT_EQ(fresh->gridRow, 2);
    EXPECT_EQ(f.currentAxes(), fresh->handle);
    EXPECT_EQ(f.children, (std::vector<std::int32_t>{fresh->handle}));
    EXPECT_FALSE(registry.contains(oldLine));
    // The new axes may take over the old handle number; only if they did not must the old one be
    // gone from the registry.
    EXPECT_TRUE(oldAxes == fresh->handle || !registry.contains(oldAxes));
}

TEST_F(TargetAxes, ObjectsFromArgumentFlattensOneLevelOfCells) {
    Figure& f = *new Figure(0);
    auto* axes = new Axes(f.handle, "Axes", true);
    axes->setProperty("NextPlot", textValue("add"));
    auto* a = new DrawObject(axes->handle, "Line", "line");
    auto* b = new DrawObject(axes->handle, "Line", "line");
    const auto ha = handleValueOf(*a), hb = handleValueOf(*b), hx = handleValueOf(*axes);
    struct Case {
        const char* name;
        value_ptr value;
        int status;
        std::vector<GraphicsBase*> objects;
    };
    // Status 0 means every element gave an object, 1 that something was empty, 2 that a value was
    // no handle. Objects found before the failing element stay in the list: {ha, 2} gives status 2
    // with a already stored.
    const std::vector<Case> cases{
        {"nothing", nullptr, 1, {}},
        {"empty cell", cell({}), 1, {}},
        {"one struct", hx, 0, {axes}},
        {"nested", cell({ha, cell({hb, hx})}), 0, {a, b, axes}},
        {"a number", num(2), 2, {}},
        {"a number inside", cell({ha, num(2)}), 2, {a}},
        {"an empty inner cell", cell({ha, cell({})}), 1, {a}},
    };
    for (const Case& c : cases) {
        std::vector<GraphicsBase*> objects;
        EXPECT_EQ(objectsFromArgument(c.value, objects), c.status) << c.name;
        EXPECT_EQ(objects, c.objects) << c.name;
    }
}

TEST_F(TargetAxes, DeletingAxesTakesTheirPlotObjectsAndLeavesTheFigureChildren) {
    Figure& f = *new Figure(0);
    auto* keep = new Axes(f.handle, "Axes", true);
    auto* axes = new Axes(f.handle, "Axes", true);
    auto* line = new DrawObject(axes->handle, "Line", "line");
    axes->addPlotChild(line->handle);
    // Saved before the delete, since neither pointer may be read afterwards.
    const std::int32_t h = axes->handle, l = line->handle;
    deleteGraphicsObject(axes);
    EXPECT_FALSE(registry.contains(h));
    EXPECT_FALSE(registry.contains(l));
    EXPECT_EQ(f.children, (std::vector<std::int32_t>{keep->handle}));
}

TEST_F(TargetAxes, DeletingABubbleLegendTakesItOffTheAxesItDescribes) {
    Figure& f = *new Figure(0);
    auto* axes = new Axes(f.handle, "Axes", true);
    auto* legend = new BubbleLegendObject(f.handle, "BubbleLegend", "Bubblelegend");
    // The legend's parent is the figure, yet the axes list it as a plot child, so deleting it must
    // also clear that second link.
    legend->axesHandle = axes->handle;
    axes->addPlotChild(legend->handle);
    const std::int32_t h = legend->handle;
    deleteGraphicsObject(legend);
    EXPECT_FALSE(registry.contains(h));
    EXPECT_TRUE(axes->plotChildList().empty());
    EXPECT_EQ(f.children, (std::vector<std::int32_t>{axes->handle}));
}

}  // namespace
