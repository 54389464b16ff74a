/*
 * Covers a figure's life: its defaults, property reads and writes, child list, choice as current
 * figure, callbacks and deletion. The fixture empties the registry and the recorded output before
 * each test, so handles and numbers start afresh and committed task names belong to the running
 * test. Property errors arrive as exceptions, which errorOf turns into text to compare. Deletion
 * with a callback takes two stages: runDeleteCallback and delete_object_call_back put tasks in a
 * queue, and runTasks carries them out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "queue/deferred.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::handleTo;
using graph_test::num;
using graph_test::text;

class Figures : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
        // Drops names left by an earlier test; the deletion test compares the whole list.
        graph_test::takeCommitted();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

// Returns the message of a thrown std::exception, or an empty string when nothing is thrown. The
// callers' lambdas drop the result of setProperty, so a plain false also reads as no error.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A plain object with a table of its own, as the plot objects will have.
struct Plain : GraphicsBase {
    // Does not enter itself in the registry. A test that needs the handle to resolve creates the
    // object with new and inserts it; the others keep it on the stack, unregistered.
    Plain(std::int32_t h, std::int32_t p) {
        handle = h;
        parent = p;
        className = "Object";
        typeName = "Line";
        properties.set("FontSize", num(10));
        properties.set("Children", num(0));
    }
};

TEST_F(Figures, ANewFigureHasItsDefaultsAndNumber) {
    Figure& f = *new Figure(0);
    EXPECT_EQ(f.getDoubleVectorProperty("Position"), (std::vector<double>{0, 0, 800, 636}));
    EXPECT_EQ(f.getDoubleVectorProperty("Color"), (std::vector<double>{0.9686, 0.9686, 0.9686}));
    EXPECT_EQ(f.getStringProperty("Units"), "pixels");
    EXPECT_EQ(f.getStringProperty("NextPlot"), "add");
    EXPECT_EQ(f.getStringProperty("Colormap"), "jet");
    EXPECT_EQ(f.getDoubleProperty("Number"), 1);
    EXPECT_EQ(f.number, 1);
    EXPECT_EQ(registry.root(false).currentChild, f.handle);
    const std::vector<double> alpha = f.getDoubleVectorProperty("Alphamap");
    ASSERT_EQ(alpha.size(), 64u);
    EXPECT_EQ(alpha.front(), 0);
    EXPECT_EQ(alpha.back(), 1);
    const auto parent = f.getPropertyValue("Parent");
    ASSERT_EQ(parent->type(), zelv::ZA_STRUCT);
    // Parent reads back as a struct whose SelfID is the parent's handle, 0 for the root.
    EXPECT_EQ(parent->payload<zelv::structure>().get_field("SelfID")->as_int(), 0);
    EXPECT_EQ(f.callbacks.size(), 13u);
    // A figure made for a number carries it, whatever its handle.
    Figure& third = *new Figure(3, 0);
    // Handle and number are separate: the second figure gets handle 2 while its number is 3.
    EXPECT_EQ(third.handle, 2);
    EXPECT_EQ(third.getDoubleProperty("Number"), 3);
}

TEST_F(Figures, PropertyNamesAreFoundInAnyCaseAndUnknownOnesAreRefused) {
    Figure& f = *new Figure(0);
    std::shared_ptr<zelv::za_obj> out;
    EXPECT_TRUE(f.getProperty("nextplot", out));
    EXPECT_EQ(out->as_string(), "add");
    Plain line(40001, f.handle);
    EXPECT_TRUE(line.getProperty("fontsize", out));
    EXPECT_EQ(out->as_double(), 10);
    // Taken before the refused calls to show that neither of them adds an entry to the table.
    const std::size_t before = f.properties.size();
    EXPECT_FALSE(f.setProperty("NoSuchProperty", num(1)));
    EXPECT_FALSE(f.getProperty("NoSuchProperty", out));
    EXPECT_EQ(f.properties.size(), before);
    EXPECT_TRUE(f.setProperty("NAME", text("x")));
    EXPECT_EQ(f.getStringProperty("Name"), "x");
}

// Typed reads do not convert. An int, an empty double array and a missing name all read as minus
// infinity through getDoubleProperty, so a caller cannot tell them apart. Characters in a 2 by 3
// grid are not a single row and read as an empty string.
TEST_F(Figures, TypedReadsOfOtherClassesReadAsMissing) {
    Plain p(40002, -1);
    p.properties.set("Int", std::make_shared<zelv::za_obj>(7));
    p.properties.set("Empty", std::make_shared<zelv::za_obj>(static_cast<const double*>(nullptr), 0L, 0L));
    const char grid[] = "abcdef";
    p.properties.set("Chars", std::make_shared<zelv::za_obj>(grid, 2L, 3L));
    const double minusInf = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(p.getDoubleProperty("Int"), minusInf);
    EXPECT_EQ(p.getDoubleProperty("Empty"), minusInf);
    EXPECT_EQ(p.getDoubleProperty("Missing"), minusInf);
    EXPECT_EQ(p.getStringProperty("Chars"), "");
    EXPECT_TRUE(p.getDoubleVectorProperty("Chars").empty());
    EXPECT_TRUE(p.getStringVectorProperty("Int").empty());
}

TEST_F(Figures, ChildListOrderAndTheCurrentChild) {
    Plain p(40003, -1);
    struct Step {
        char op;
        int handle;
        int position;
        std::vector<std::int32_t> children;
        int current;
    };
    // Adding appends the handle and makes it current, even when it is already listed. Removing
    // takes out one occurrence, and an unknown handle changes nothing. Moving leaves the current
    // child alone: position -1 or one past the end means last, and an unlisted handle is inserted,
    // so moving 5 to position 1 turns {2, 1} into {2, 5, 1}. When the current child 2 is removed,
    // the last remaining one, 1, takes over; an empty list gives -1.
    const Step steps[] = {
        {'a', 1, 0, {1}, 1},           {'a', 1, 0, {1, 1}, 1},       {'a', 2, 0, {1, 1, 2}, 2},
        {'r', 1, 0, {1, 2}, 2},        {'m', 2, 0, {2, 1}, 2},       {'m', 2, -1, {1, 2}, 2},
        {'m', 1, 9, {2, 1}, 2},        {'m', 5, 1, {2, 5, 1}, 2},    {'r', 2, 0, {5, 1}, 1},
        {'r', 9, 0, {5, 1}, 1},        {'r', 5, 0, {1}, 1},          {'r', 1, 0, {}, -1},
    };
    for (const Step& s : steps) {
        if (s.op == 'a') p.addChild(s.handle);
        if (s.op == 'r') p.removeChild(s.handle);
        if (s.op == 'm') p.moveChild(s.handle, s.position);
        EXPECT_EQ(p.children, s.children) << s.op << s.handle;
        EXPECT_EQ(p.currentChild, s.current) << s.op << s.handle;
    }
}

TEST_F(Figures, ChildrenPropertyHoldsTheHandlesThatResolve) {
    Figure& f = *new Figure(0);
    auto* a = new Plain(40010, f.handle);
    registry.insert(a->handle, a);
    f.addChild(a->handle);
    f.addChild(40011);  // never registered
    const auto children = f.getPropertyValue("Children");
    ASSERT_EQ(children->type(), zelv::ZA_CELL);
    const auto& c = children->payload<zelv::cell_array>();
    // Two handles were added, but only 40010 can be looked up, so the cell array has one entry.
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c.data()(0)->payload<zelv::structure>().get_field("SelfID")->as_int(), 40010);
}

TEST_F(Figures, NextPlotKeepsClearsOrReplaces) {
    bool created = false;
    Figure& f = *new Figure(0);
    EXPECT_EQ(&currentFigure(created, true), &f);
    EXPECT_FALSE(created);

    f.setProperty("Name", text("kept"));
    f.setProperty("NextPlot", text("replace"));
    auto* child = new Plain(40020, f.handle);
    registry.insert(child->handle, child);
    f.addChild(child->handle);
    // "replace" reuses the same Figure and its number, but deletes the children and restores the
    // default properties. NextPlot itself goes back to "add", so a further call would not clear
    // the figure again.
    EXPECT_EQ(&currentFigure(created, true), &f);
    EXPECT_FALSE(created);
    EXPECT_FALSE(registry.contains(40020));
    EXPECT_TRUE(f.children.empty());
    EXPECT_EQ(f.getStringProperty("Name"), "");
    EXPECT_EQ(f.getStringProperty("NextPlot"), "add");
    EXPECT_EQ(f.getDoubleProperty("Number"), 1);

    f.setProperty("NextPlot", text("new"));
    Figure& second = currentFigure(created, true);
    EXPECT_TRUE(created);
    EXPECT_NE(&second, &f);
    // NextPlot belongs to each figure, and the second one is now current, so it needs the setting
    // as well before another figure is made.
    second.setProperty("NextPlot", text("new"));
    Figure& third = currentFigure(created, true);
    EXPECT_TRUE(created);
    EXPECT_NE(&third, &second);
    // Without applying NextPlot the current figure is kept.
    third.setProperty("NextPlot", text("new"));
    EXPECT_EQ(&currentFigure(created, false), &third);
    EXPECT_FALSE(created);

    // A figure being deleted is not current.
    third.beingDeleted = true;
    // Even with NextPlot ignored, a figure marked as being deleted is passed over and a new one is
    // created.
    EXPECT_NE(&currentFigure(created, false), &third);
    EXPECT_TRUE(created);
}

TEST_F(Figures, ResizeAndDockControlsAreCheckedBeforeTheyAreStored) {
    Figure& f = *new Figure(0);
    EXPECT_EQ(errorOf([&] { f.setProperty("Resize", num(1)); }), "属性 Resize 的值只能是 'on' 或 'off'。");
    EXPECT_EQ(f.getStringProperty("Resize"), "on");
    EXPECT_TRUE(f.setProperty("resize", text("ON")));
    // The check ignores case but the text is stored as given, so code that reads Resize must
    // ignore case too.
    EXPECT_EQ(f.getStringProperty("Resize"), "ON");
    GraphicsBase& base = f;
    // The qualified call stores the value through the base class, without what Figure's own
    // setProperty would do. This puts the figure in the docked state that the next check needs.
    base.GraphicsBase::setProperty("WindowStyle", text("docked"));
    EXPECT_EQ(errorOf([&] { f.setProperty("DockControls", text("off")); }),
              "WindowStyle 属性值为 'docked' ,不可将DockControls的值设置为 'off' 。");
    // The refused value was not stored.
    EXPECT_EQ(f.getStringProperty("DockControls"), "on");
    EXPECT_EQ(errorOf([&] { f.setProperty("DockControls", text("on")); }), "");
    EXPECT_EQ(errorOf([&] { f.setProperty("ContextMenu", num(5)); }), "指定的 ContextMenu 不存在。");
}

TEST_F(Figures, WindowStateWithoutAWindowOnlyChangesTheStoredValue) {
    Figure& f = *new Figure(0);
    EXPECT_TRUE(f.setProperty("WindowState", text("fullscreen")));
    EXPECT_EQ(f.getStringProperty("WindowState"), "fullscreen");
    EXPECT_EQ(f.window, nullptr);
    EXPECT_TRUE(f.setProperty("Visible", text("OFF")));
    // The visible flag follows the property, whatever the case of its text.
    EXPECT_FALSE(f.visible);
    EXPECT_TRUE(f.setProperty("Visible", text("on")));
    EXPECT_TRUE(f.visible);
}

TEST_F(Figures, UnitsConvertThePositions) {
    Figure& f = *new Figure(0);
    // Normalized units divide by the screen size, so it is fixed here: 800 / 1920 and 636 / 1080.
    registry.root(false).GraphicsBase::setProperty("ScreenSize", graph_test::row({0, 0, 1920, 1080}));
    f.setProperty("Units", text("inches"));
    // Inches are taken at 96 pixels each, so 636 pixels become 6.625.
    EXPECT_EQ(f.getDoubleVectorProperty("Position"), (std::vector<double>{0, 0, 800 / 96.0, 636 / 96.0}));
    EXPECT_EQ(f.getDoubleVectorProperty("InnerPosition"), f.getDoubleVectorProperty("Position"));
    f.setProperty("Units", text("normalized"));
    EXPECT_EQ(f.getDoubleVectorProperty("Position"), (std::vector<double>{0, 0, 800 / 1920.0, 636 / 1080.0}));
    f.setProperty("Units", text("pixels"));
    const std::vector<double> back = f.getDoubleVectorProperty("Position");
    ASSERT_EQ(back.size(), 4u);
    // The way back from normalized units may leave rounding errors, hence the tolerance.
    EXPECT_NEAR(back[2], 800, 1e-9);
    EXPECT_NEAR(back[3], 636, 1e-9);
    // A position set in pixels waits for the window, bars included.
    f.setProperty("Position", graph_test::row({10, 20, 640, 480}));
    EXPECT_TRUE(f.geometryPending);
    // The window rectangle is 32 pixels taller than the position, 512 against 480, to make room
    // for the bars.
    EXPECT_EQ(f.windowRect, (std::vector<int>{10, 20, 640, 512}));
}

TEST_F(Figures, CallbackValuesAreCheckedWhenSet) {
    Figure& f = *new Figure(1);
    const auto h = handleTo("disp");
    struct Case {
        const char* name;
        graph_test::value value;
        const char* error;
    };
    // A cell must be empty or begin with a function handle, and a bare handle is refused.
    // CloseRequestFcn also takes the text closereq in any case, and other text gets a longer
    // message that names this choice.
    const Case cases[] = {
        {"CloseRequestFcn", text("CLOSEREQ"), ""},
        {"CloseRequestFcn", text("close"),
         "属性 CloseRequestFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据或者 'closereq'。"},
        {"CloseRequestFcn", num(5), "属性 CloseRequestFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。"},
        {"closerequestfcn", cell({h}), ""},
        {"KeyPressFcn", cell({num(1), h}), "属性 KeyPressFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。"},
        {"KeyPressFcn", h, "属性 KeyPressFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。"},
        {"KeyPressFcn", cell({}), ""},
        {"SizeChangedFcn", cell({h, num(1)}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { f.setCallbackProperty(c.name, c.value, true); }), c.error) << c.name;
    // Setting twice replaces the entry.
    f.setCallbackProperty("KeyPressFcn", cell({h, num(1)}), true);
    f.setCallbackProperty("KeyPressFcn", cell({h, num(2)}), true);
    // KeyPressFcn lives in slot 3. The stored cell has two more entries than the one passed in,
    // placed after the function handle, so the user's argument moves from index 1 to index 3. The
    // deletion test below shows the call these make room for: handle, source object, event, then
    // user arguments.
    const auto& entry = f.callbacks[3]->payload<zelv::cell_array>();
    ASSERT_EQ(entry.size(), 4);
    EXPECT_EQ(entry.data()(3)->as_double(), 2);
}

// A figure's DeleteFcn runs when the figure goes, even if it never had a window; the deletion
// waits for it.
TEST_F(Figures, DeleteFcnRunsWithoutAWindowAndTheFigureGoesAfterIt) {
    std::vector<std::int32_t> seen;
    graph_test::standIn().feval = [&](graph_test::inputs& in, graph_test::outputs&) {
        ASSERT_EQ(in.size(), 4u);
        seen.push_back(in[1]->payload<zelv::structure>().get_field("SelfID")->as_int());
        EXPECT_TRUE(HandleRegistry::instance().deleteCallbacksRunning());
        const auto event = in[2]->payload<zelv::structure>().get_field("EventName");
        EXPECT_EQ(event->as_string(), "ObjectBeingDestroyed");
        EXPECT_EQ(in[3]->as_double(), 42);
    };
    Figure& f = *new Figure(1);
    // Copied because f must not be used once the tasks have deleted the figure.
    const std::int32_t h = f.handle;
    f.setCallbackProperty("DeleteFcn", cell({handleTo("onDelete"), num(42)}), true);
    f.runDeleteCallback();
    EXPECT_TRUE(f.deleteCallbackQueued);
    // A queued callback turns this into a second queued task instead of an immediate deletion, so
    // the figure is still registered on the next line.
    delete_object_call_back(h);
    EXPECT_TRUE(registry.contains(h));
    // One name is for the callback, the other for the deletion. The literals are split after \x8B
    // because a hex escape swallows any hex digits that follow, and the a of app_callback is one.
    EXPECT_EQ(graph_test::takeCommitted(), (std::vector<std::string>{"\xE2\x80\x8B" "app_callback",
                                                                     "\xE2\x80\x8B" "app_callback"}));
    // The callback has to run before the deletion, since it still receives the figure as its
    // source object.
    graph_test::runTasks();
    EXPECT_EQ(seen, (std::vector<std::int32_t>{h}));
    EXPECT_FALSE(registry.contains(h));
    EXPECT_FALSE(registry.deleteCallbacksRunning());
    // The lambda holds a reference to the local seen, so it must not outlive this test.
    graph_test::standIn().feval = nullptr;

    // A figure without a DeleteFcn goes at once.
    Figure& plain = *new Figure(0);
    const std::int32_t p = plain.handle;
    plain.runDeleteCallback();
    EXPECT_FALSE(plain.deleteCallbackQueued);
    delete_object_call_back(p);
    EXPECT_FALSE(registry.contains(p));
    // Nothing was queued this time; the deletion took place inside the call.
    EXPECT_TRUE(graph_test::takeCommitted().empty());
}

TEST_F(Figures, ComparePositionTellsEqualOverlappingAndApart) {
    Plain p(40030, -1);
    p.properties.set("Position", graph_test::row({0.1, 0.1, 0.3, 0.3}));
    struct Case {
        std::vector<double> rect;
        int expected;
    };
    // Results are 2 for equal, 1 for overlapping and 0 for apart; an empty rectangle counts as
    // equal. The object spans 0.1 to 0.4 both ways, so the rectangle at (0.4, 0.4) meets it in one
    // corner and still gives 1. The last one starts at x = 0.5 and gives 0, although the y ranges
    // overlap.
    const Case cases[] = {{{0.1, 0.1, 0.3, 0.3}, 2}, {{}, 2}, {{0.2, 0.2, 0.5, 0.5}, 1},
                          {{0.4, 0.4, 0.1, 0.1}, 1}, {{0.5, 0.1, 0.1, 0.1}, 0}};
    for (const Case& c : cases) EXPECT_EQ(Figure::comparePosition(p, c.rect, "Position"), c.expected);
}

}  // namespace
