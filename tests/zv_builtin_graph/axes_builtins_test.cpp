/*
 * Runs the axes commands (linkaxes, axis, subplot and the limit setters) as a script would and
 * checks the axes they leave behind. Arguments are built as values, with handles packed in cells
 * where several axes are meant, and results are read from object properties. The tests follow
 * effects that outlast one call: positions after a refresh, links after a deletion, and labels
 * that stay hidden until the next plot. Handles are resolved through one shared registry, so the
 * objects are cleared before and after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::row;
using graph_test::text;

class AxesBuiltins : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

// Returns the exception's message, or an empty string when nothing was thrown, so a missing error
// shows up as a failed comparison.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A statement call: one no-output slot.
void run(void (*body)(inputs_t&, outputs_t&), inputs_t in) {
    outputs_t out{zelv::za_obj::make_void(1)};
    body(in, out);
}

value_ptr handleOf(const GraphicsBase& object) { return handleValueOf(object); }

// A polar axes as far as its properties go: the builtins see its type name and its schema.
struct PolarStandIn : Axis {
    // Does by hand what is needed to be found: the handle goes into the registry, where a handle
    // value is looked up, and into the figure's children. The fixed handle 1900 must not collide
    // with those given to real axes.
    explicit PolarStandIn(Figure& f) {
        handle = 1900;
        parent = f.handle;
        typeName = "PolarAxes";
        initProperties("PolarAxes");
        registry().insert(handle, this);
        f.addChild(handle);
    }
    static HandleRegistry& registry() { return HandleRegistry::instance(); }
};

TEST_F(AxesBuiltins, APositionSetByHandSurvivesTheNextRefresh) {
    Figure& f = *new Figure(0);
    auto& placed = *new Axes(f.handle, "Axes", true);
    auto& fixed = *new Axes(f.handle, "Axes", true);
    placed.refresh();
    // Taken after a first refresh, so it is the position chosen by the layout and not the initial
    // one.
    const std::vector<double> layout = placed.getDoubleVectorProperty("Position");
    // Setting Position takes this axes out of the automatic layout. The refreshes that follow must
    // neither overwrite it nor shift the axes still being laid out.
    fixed.setProperty("Position", row({0.2, 0.3, 0.4, 0.1}));
    fixed.refresh();
    placed.refresh();
    EXPECT_EQ(fixed.getDoubleVectorProperty("Position"), (std::vector<double>{0.2, 0.3, 0.4, 0.1}));
    // The layout still places the axes it positioned itself.
    EXPECT_EQ(placed.getDoubleVectorProperty("Position"), layout);
    EXPECT_TRUE(placed.autoLayout);
}

TEST_F(AxesBuiltins, ADeletedAxesLeavesItsPartners) {
    Figure& f = *new Figure(0);
    auto* a = new Axes(f.handle, "Axes", true);
    auto* b = new Axes(f.handle, "Axes", true);
    auto* c = new Axes(f.handle, "Axes", true);
    // Saved now, because b points to a deleted object once destroyObject has run.
    const std::int32_t gone = b->handle;
    // Linking is mutual: each of the three axes ends up listing the other two.
    run(linkaxes, {cell({handleOf(*a), handleOf(*b), handleOf(*c)}), text("x")});
    ASSERT_EQ(a->links.axes.size(), 2u);
    // The figure drops the child before the object is destroyed, so its child list does not keep a
    // dead handle.
    f.removeChild(gone);
    destroyObject(gone);
    EXPECT_EQ(a->links.axes, std::vector<std::int32_t>{c->handle});
    EXPECT_EQ(c->links.axes, std::vector<std::int32_t>{a->handle});
    // The last partner gone, nothing of the link is left.
    f.removeChild(c->handle);
    destroyObject(c->handle);
    EXPECT_TRUE(a->links.axes.empty());
    EXPECT_TRUE(a->links.values.empty());
    // A new axes under the freed handle is nobody's partner.
    auto* fresh = new Axes(f.handle, "Axes", true);
    // The handle is reused, which is why a stale entry in a link list matters: it would pass on
    // the limits of a to this unrelated axes.
    EXPECT_EQ(fresh->handle, gone);
    const auto xlim = [](inputs_t& in, outputs_t& out) { axisLimitsBuiltin(in, out, "XLim"); };
    run(xlim, {handleOf(*a), row({3, 4})});
    // Still the initial limits, although a was just set to {3, 4}.
    EXPECT_EQ(fresh->getDoubleVectorProperty("XLim"), (std::vector<double>{0, 1}));
}

TEST_F(AxesBuiltins, APolarAxesInACellTakesThePolarWords) {
    Figure& f = *new Figure(0);
    auto* cartesian = new Axes(f.handle, "Axes", true);
    auto* polar = new PolarStandIn(f);
    const value_ptr both = cell({handleOf(*cartesian), handleOf(*polar)});
    // A word for cartesian axes only is refused before either axes changes.
    run(axis, {both, text("manual")});
    // Four numbers are two pairs. The cartesian axes read them as x and y limits, while on the
    // polar axes the second pair {0, 2} becomes RLim.
    run(axis, {both, row({0, 1, 0, 2})});
    // The cartesian axes come first in the cell and would accept "tight". Their XLimMode staying
    // "manual" shows that the whole list is checked before anything is changed.
    EXPECT_EQ(errorOf([&] { run(axis, {both, text("tight")}); }), "命令选项 tight 仅对笛卡尔坐标区可用。");
    EXPECT_EQ(cartesian->getStringProperty("XLimMode"), "manual");
    EXPECT_EQ(polar->getStringProperty("ThetaLimMode"), "manual");
    EXPECT_EQ(polar->getDoubleVectorProperty("RLim"), (std::vector<double>{0, 2}));
    // "auto x" is the theta limits on the polar axes and the x limits on the cartesian ones.
    run(axis, {both, text("auto x")});
    EXPECT_EQ(polar->getStringProperty("ThetaLimMode"), "auto");
    EXPECT_EQ(polar->getStringProperty("RLimMode"), "manual");
    EXPECT_EQ(cartesian->getStringProperty("XLimMode"), "auto");
    EXPECT_EQ(cartesian->getStringProperty("YLimMode"), "manual");
    // Cartesian words keep their letter case; the polar reading lower-cases them.
    EXPECT_EQ(errorOf([&] { run(axis, {both, text("Manual")}); }), "输入参数错误。");
    // With the polar axes alone in the cell, the capitalised word that just failed for the mixed
    // list is accepted.
    run(axis, {cell({handleOf(*polar)}), text("Manual")});
    EXPECT_EQ(polar->getStringProperty("ThetaLimMode"), "manual");
}

TEST_F(AxesBuiltins, LinkedPartnersOfAGridAreLaidOutWithTheirNewLimits) {
    std::vector<value_ptr> cells;
    for (int k = 1; k <= 4; ++k) {
        // Makes the four panes of a 2-by-2 grid and keeps the handle that each call returns.
        outputs_t out{std::make_shared<zelv::za_obj>()};
        inputs_t in{graph_test::num(2), graph_test::num(2), graph_test::num(k)};
        subplot(in, out);
        cells.push_back(out[0]);
    }
    run(linkaxes, {cell(cells), text("y")});
    // Long tick labels on the last axes: the first column's axes need more room on the left.
    const auto ylim = [](inputs_t& in, outputs_t& out) { axisLimitsBuiltin(in, out, "YLim"); };
    // Set on the fourth pane, yet the link carries the limits to all four. The long labels then
    // need space in the left column too, so the limits have to be passed on before the grid is
    // laid out.
    run(ylim, {cells[3], row({123456.5, 123457.5})});
    std::vector<std::vector<double>> positions;
    for (const value_ptr& c : cells) {
        auto* a = dynamic_cast<Axes*>(registry.find(handleOfValue(*c)));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getDoubleVectorProperty("YLim"), (std::vector<double>{123456.5, 123457.5}));
        positions.push_back(a->getDoubleVectorProperty("Position"));
    }
    // Each partner's own refresh places the grid as the shared layout did.
    for (std::size_t k = 0; k < cells.size(); ++k) {
        auto* a = dynamic_cast<Axes*>(registry.find(handleOfValue(*cells[k])));
        // A refresh of any one pane must reproduce the stored positions of all four. If the order
        // of refreshing mattered, the grid would shift with later redraws.
        a->refresh();
        for (std::size_t j = 0; j < cells.size(); ++j)
            EXPECT_EQ(dynamic_cast<Axes*>(registry.find(handleOfValue(*cells[j])))->getDoubleVectorProperty("Position"),
                      positions[j])
                << k << " " << j;
    }
}

// Kept at namespace level because the handler below is a plain function and cannot capture
// anything.
std::vector<std::string> drawnLabels;

void recordLabel(GraphicsBase* label) { drawnLabels.push_back(label->role); }

TEST_F(AxesBuiltins, AxisOffHidesTheAxisLabelsUntilTheNextPlot) {
    Figure& f = *new Figure(0);
    auto& a = *new Axes(f.handle, "Axes", true);
    a.refresh();
    RecordingDrawTarget target;
    OpenglRender render{target};
    render.setSize(400, 300);
    // The handler table is shared by the process. The last line of the test sets the entry back to
    // null, so later tests do not record labels here.
    TypeHandlerMap::instance().insert("Text", recordLabel, nullptr);
    const auto labelsDrawn = [&] {
        drawnLabels.clear();
        render.drawObject(f.handle);
        return drawnLabels;
    };
    const std::vector<std::string> all{"title", "subtitle", "xlabel", "ylabel", "zlabel"};
    const std::vector<std::string> titles{"title", "subtitle"};
    EXPECT_EQ(labelsDrawn(), all);
    run(axis, {text("off")});
    EXPECT_EQ(labelsDrawn(), titles);
    run(axis, {text("on")});
    EXPECT_EQ(a.getStringProperty("Visible"), "on");
    // "on" makes the axes visible again but does not bring the axis labels back. Preparing for a
    // new plot does that.
    EXPECT_EQ(labelsDrawn(), titles);
    a.prepareForNewPlot();
    EXPECT_EQ(labelsDrawn(), all);
    TypeHandlerMap::instance().insert("Text", nullptr, nullptr);
}

}  // namespace
