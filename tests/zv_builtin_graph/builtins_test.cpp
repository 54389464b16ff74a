/*
 * Exercises the graphics builtins through their registered entries and, beside them, functions
 * such as label conversion, clearing and resetting axes, preparing a figure and the type handler
 * table. A typical test builds a figure, axes and children, calls a builtin by name with call(),
 * and then inspects the objects through the handle registry. Refusals are compared by their exact
 * message text through errorOf(). The entries share the graphics mutex and the call depth, so a
 * test that changes these must put both back before it ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "builtins/entry_frame.hpp"
#include "builtins/graph_builtins.hpp"
#include "builtins/root_object.hpp"
#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "queue/deferred.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::num;
using graph_test::text;

class Builtins : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed child handles such as 20001 are used again in one test after another, so earlier
        // objects must be gone first.
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

std::string errorOf(const std::function<void()>& f) {
    // An empty result means that nothing was thrown. Only std::exception is caught; a throw of
    // another type passes through this helper.
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

zelv::BuiltinFunction entryOf(const char* name) {
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function(name, fn);
    return fn;
}

// Calls a registered builtin as a statement would (one no-output slot) or for one result.
std::shared_ptr<zelv::za_obj> call(const char* name, inputs_t in, bool wantResult = true) {
    outputs_t out{wantResult ? std::make_shared<zelv::za_obj>() : zelv::za_obj::make_void(1)};
    zelv::BuiltinFunction fn = entryOf(name);
    // Without this check an unknown name would call through a null pointer.
    if (!fn) throw std::logic_error(std::string("not registered: ") + name);
    fn(in, out);
    return out[0];
}

// A plot object with a HandleVisibility of its own, recording the properties set on it. Objects
// made one after another count as the series of one plot command.
struct Child : DrawObject {
    std::vector<std::string> log;
    // The base constructor gets a placeholder parent; the real one is set in the body and linked
    // by addChild(). The fixed handle h replaces the object's own, so that tests can name it in
    // their expectations.
    Child(std::int32_t h, GraphicsBase& owner, const char* visibility) : DrawObject(unregisteredParent, "Line", "line") {
        handle = h;
        parent = owner.handle;
        initProperties("Line");
        GraphicsBase::setProperty("HandleVisibility", textValue(visibility));
        HandleRegistry::instance().insert(h, this);
        auto* axes = dynamic_cast<Axis*>(&owner);
        // Lowers the pending flag just for addChild() and restores it afterwards, so that adding
        // this child is not taken as the start of a new plot.
        const bool pending = axes && axes->nextPlotPending;
        if (axes) axes->nextPlotPending = false;
        owner.addChild(h);
        if (axes) axes->nextPlotPending = pending;
    }
    bool setProperty(const std::string& name, const value_ptr& value) override {
        // Logged before the base class decides, so a refused value would show up as well. An empty
        // log therefore proves that no property was even tried through this override.
        log.push_back(name);
        return DrawObject::setProperty(name, value);
    }
    static constexpr std::int32_t unregisteredParent = 999999999;
};

TEST_F(Builtins, BothNamesReachOneEntryAndTheHiddenFunctionsStayHidden) {
    ASSERT_NE(entryOf("figure"), nullptr);
    EXPECT_EQ(entryOf("figure"), entryOf("builtin::figure"));
    // Every builtin has an entry of its own.
    EXPECT_NE(entryOf("figure"), entryOf("gcf"));
    EXPECT_NE(entryOf("gca"), entryOf("gco"));
    EXPECT_NE(zelv::lookup_help("figure"), nullptr);
    EXPECT_NE(zelv::lookup_internal_function("closeAllGraphWindows"), nullptr);
    EXPECT_EQ(entryOf("closeAllGraphWindows"), nullptr);
    EXPECT_EQ(entryOf("builtin::closeAllGraphWindows"), nullptr);
    EXPECT_EQ(zelv::lookup_help("closeAllGraphWindows"), nullptr);
    const std::string name = appCallbackName;
    // size() counts bytes: three for the prefix checked next and 12 for the rest.
    EXPECT_EQ(name.size(), 15u);
    EXPECT_EQ(name.substr(0, 3), "\xE2\x80\x8B");
    EXPECT_NE(entryOf(appCallbackName), nullptr);
    EXPECT_EQ(zelv::lookup_help(appCallbackName), nullptr);
}

void throwingBody(inputs_t&, outputs_t&) { throw std::invalid_argument("refused"); }

void lockProbe(inputs_t&, outputs_t& out) {
    // Tells whether the mutex was free while the body ran, and gives it back at once so that the
    // probe leaves the lock as it found it.
    const bool free = graphicsMutex.try_lock();
    if (free) graphicsMutex.unlock();
    out[0] = std::make_shared<zelv::za_obj>(free);
}

TEST_F(Builtins, TheEntryReleasesTheLockAfterAnErrorAndDoesNotLockWhenNested) {
    inputs_t in;
    outputs_t out{std::make_shared<zelv::za_obj>()};
    EXPECT_EQ(errorOf([&] { graphicsEntry<&throwingBody>(in, out); }), "refused");
    // Succeeds only if the entry let go of the mutex while the exception passed through it.
    ASSERT_TRUE(graphicsMutex.try_lock());
    graphicsMutex.unlock();
    // A body's own refusal, through the registered entry.
    const auto ax = call("gca", {});
    EXPECT_EQ(errorOf([&] { call("hold", {ax, text("maybe")}, false); }), "命令选项必须为 'on' 或 'off'。");
    ASSERT_TRUE(graphicsMutex.try_lock());
    graphicsMutex.unlock();
    // Inside a builtin that holds the lock the body runs at once, under that lock.
    graphicsMutex.lock();
    // Depth 1 marks a builtin that is already running, so the entry must skip the lock that is
    // held above. The depth has to return to 0 afterwards, or later calls would count as nested
    // and run without locking.
    graphicsCallDepth = 1;
    graphicsEntry<&lockProbe>(in, out);
    graphicsCallDepth = 0;
    graphicsMutex.unlock();
    EXPECT_FALSE(out[0]->as_bool());
}

std::vector<double> fieldNumbers(const zelv::za_obj& s, const char* name) {
    const auto& table = s.payload<zelv::structure>().data().at(name);
    // Reads the first structure element and walks its matrix by linear index, so the numbers come
    // out column by column.
    const auto& v = table(0);
    std::vector<double> out;
    for (long k = 0; k < v->payload<zelv::matrix<double>>().size(); ++k) out.push_back(v->payload<zelv::matrix<double>>()(k));
    return out;
}

TEST_F(Builtins, TheRootValueListsEveryScreenAndTakesTheSizeOfThePrimaryOne) {
    ScreenList list;
    list.screens.push_back({0, 0, 1920, 1080, 24, 20.0, 11.0, 96.0, 1.0});
    list.screens.push_back({1920, 30, 1280, 1024, 30, 15.0, 12.0, 120.0, 1.0});
    // The index counts from 0, so this is the second screen. Its origin 1920, 30 becomes 1921, 31
    // because the value counts pixels from 1; width and height stay as they are.
    list.primaryIndex = 1;
    const auto value = rootValueWithScreens(registry.root(false), list);
    // Column-major: the two rows [1 1 1920 1080] and [1921 31 1280 1024].
    EXPECT_EQ(fieldNumbers(*value, "MonitorPositions"), (std::vector<double>{1, 1921, 1, 31, 1920, 1280, 1080, 1024}));
    EXPECT_EQ(fieldNumbers(*value, "ScreenSize"), (std::vector<double>{1921, 31, 1280, 1024}));
    const auto& fields = value->payload<zelv::structure>().data();
    const auto& depth = fields.at("ScreenDepth")(0);
    EXPECT_EQ(depth->type(), zelv::ZA_INT32);
    EXPECT_EQ(depth->as_int(), 30);
    EXPECT_EQ(fieldNumbers(*value, "ScreenPixelsPerInch"), std::vector<double>{120.0});
    EXPECT_EQ(fieldNumbers(*value, "inchWidth"), std::vector<double>{15.0});
    EXPECT_EQ(fields.at("SelfID")(0)->as_int(), 0);
}

TEST_F(Builtins, GrootAsksTheGuiThreadOnlyWhenNoGraphicsBuiltinHoldsTheLock) {
    int asked = 0;
    // Takes the place of the hop to the GUI thread. A top-level groot hands its query over here,
    // and the counter shows whether that happened.
    graph_test::standIn().callback = [&](void (*function)(void*), void* context) {
        ++asked;
        // Runs the query, which finds no screens without an application, and answers nothing.
        function(context);
        return false;
    };
    const char* const noScreens = "暂不支持字符终端的使用，请使用界面前端。";
    EXPECT_EQ(errorOf([] { call("groot", {}); }), noScreens);
    EXPECT_EQ(asked, 1);
    graphicsMutex.lock();
    // With the depth at 1, groot must run the query itself: the error is the same, but asked stays
    // at 1.
    graphicsCallDepth = 1;
    const std::string nested = errorOf([] { call("groot", {}); });
    graphicsCallDepth = 0;
    graphicsMutex.unlock();
    EXPECT_EQ(nested, noScreens);
    EXPECT_EQ(asked, 1);
    // The lambda refers to the local counter, so it must not stay installed after this test.
    graph_test::standIn().callback = nullptr;
    EXPECT_EQ(errorOf([] { call("groot", {graph_test::num(1)}); }), "输入参数过多。");
}

TEST(LabelText, OneLabelFromATextANumberALogicalOrAOneElementCell) {
    const auto charRows = std::make_shared<const zelv::za_obj>("abcd", 2L, 2L);
    const auto numbers = graph_test::row({1, 2});
    const auto aString = std::make_shared<const zelv::za_obj>(std::vector<std::string>{"x"}, 1L, 1L);
    // Cells of one element are unwrapped level by level: the nested cell around 7 gives the inner
    // cell, then the number, then its text.
    const struct {
        value_ptr value;
        const char* text;
    } accepted[] = {{text("abc"), "abc"},
                    {aString, "x"},
                    {text(""), ""},
                    {num(42), "42"},
                    {num(2.5), "2.5"},
                    {std::make_shared<const zelv::za_obj>(true), "true"},
                    {cell({text("a")}), "a"},
                    {cell({cell({num(7)})}), "7"}};
    for (const auto& c : accepted) {
        // Differs from each expected text, so the case with an empty label passes only if the
        // empty text is really written.
        std::string got = "before";
        labelText(c.value, got);
        EXPECT_EQ(got, c.text);
    }
    const std::string refused = "无法将值转换为字符串。请将值指定为字符串、字符向量元胞数组或可转换为字符串的数组。";
    const value_ptr bad[] = {charRows, numbers, cell({text("a"), text("b")}), cell({}),
                             std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure(1, 1))};
    for (const value_ptr& v : bad) {
        // On refusal the output argument has to keep its old content, so a partly converted value
        // must never reach it.
        std::string kept = "kept";
        EXPECT_EQ(errorOf([&] { labelText(v, kept); }), refused);
        EXPECT_EQ(kept, "kept");
    }
}

TEST_F(Builtins, SetAppliesPairsInArgumentOrderWithTheLastValueOfARepeatedName) {
    Figure& f = *new Figure(0);
    auto* axes = new Axes(f.handle, "Axes", true);
    auto* line = new Child(20001, *axes, "on");
    line->log.clear();
    const auto h = handleValueOf(*line);
    // The first LineWidth gives way to the later one: Color is applied, then LineWidth with 3, and
    // the value 2 never reaches the object.
    call("set", {h, text("LineWidth"), num(2), text("Color"), text("r"), text("LineWidth"), num(3)}, false);
    EXPECT_EQ(line->log, (std::vector<std::string>{"Color", "LineWidth"}));
    EXPECT_EQ(line->getDoubleProperty("LineWidth"), 3);
    // A refused pair anywhere changes nothing.
    line->log.clear();
    EXPECT_EQ(errorOf([&] { call("set", {h, text("LineWidth"), num(5), text("Bogus"), num(1)}, false); }),
              "Line 的属性 Bogus 无法识别。");
    // Three arguments cannot form pairs. The message names r, so here it was checked as a property
    // name and not taken as the value of Color.
    EXPECT_EQ(errorOf([&] { call("set", {h, text("Color"), text("r"), text("LineWidth")}, false); }),
              "Line 的属性 r 无法识别。");
    // The names are checked before the first value is set: even the valid LineWidth ahead of Bogus
    // was not tried.
    EXPECT_TRUE(line->log.empty());
    EXPECT_EQ(line->getDoubleProperty("LineWidth"), 3);
}

TEST_F(Builtins, ClearingVisibleChildrenKeepsTheOthersInTheirPlaces) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    // Starting from 4 makes the reset to 1 visible. The reset happens even when there are no
    // children to clear.
    for (const char* name : {"ColorOrderIndex", "LineStyleOrderIndex", "NextSeriesIndex"}) axes.setProperty(name, num(4));
    axes.clearVisibleChildren();
    for (const char* name : {"ColorOrderIndex", "LineStyleOrderIndex", "NextSeriesIndex"})
        EXPECT_EQ(axes.getDoubleProperty(name), 1) << name;
    EXPECT_TRUE(axes.children.empty());

    // Visibility is compared without regard to case, so ON is cleared like on, while callback is
    // kept just as off is.
    new Child(20001, axes, "on");
    new Child(20002, axes, "callback");
    new Child(20003, axes, "ON");
    new Child(20004, axes, "off");
    // A child handle with nothing registered under it.
    axes.children.push_back(20005);
    axes.clearVisibleChildren();
    EXPECT_EQ(axes.children, (std::vector<std::int32_t>{20002, 20004, 20005}));
    EXPECT_FALSE(registry.contains(20001));
    EXPECT_FALSE(registry.contains(20003));
    EXPECT_NE(registry.find(20002), nullptr);
}

TEST_F(Builtins, ResettingKeepsPositionAndUnitsAndDropsEveryChild) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    const std::vector<double> defaultColor = axes.getDoubleVectorProperty("Color");
    axes.setProperty("Units", textValue("pixels"));
    axes.setProperty("Position", graph_test::row({0.2, 0.3, 0.4, 0.5}));
    axes.setProperty("Color", graph_test::row({1, 0, 0}));
    // Hidden on purpose: clearVisibleChildren() would keep this child, but a reset removes it.
    new Child(20001, axes, "off");
    axes.resetKeepingPosition();
    EXPECT_TRUE(axes.children.empty());
    EXPECT_FALSE(registry.contains(20001));
    EXPECT_EQ(axes.getDoubleVectorProperty("Position"), (std::vector<double>{0.2, 0.3, 0.4, 0.5}));
    EXPECT_EQ(axes.getStringProperty("Units"), "pixels");
    EXPECT_EQ(axes.getDoubleVectorProperty("Color"), defaultColor);
    // Its place in the figure stays.
    EXPECT_EQ(axes.getPropertyValue("Parent")->payload<zelv::structure>().get_field("SelfID")->as_int(), f.handle);
}

TEST_F(Builtins, NewplotOnAxesThatReplaceChildrenKeepsHiddenChildren) {
    // No axes exist yet, so gca has to make them; the returned value carries the handle that finds
    // the object in the registry.
    const auto ax = call("gca", {});
    auto& axes = *dynamic_cast<Axis*>(registry.find(handleOfValue(*ax)));
    axes.setProperty("NextPlot", textValue("replacechildren"));
    new Child(20001, axes, "off");
    new Child(20002, axes, "on");
    // The axes themselves survive: the visible 20002 goes, the hidden 20001 stays, and newplot
    // returns the handle it was given.
    const auto result = call("newplot", {ax});
    EXPECT_EQ(handleOfValue(*result), axes.handle);
    EXPECT_EQ(axes.children, (std::vector<std::int32_t>{20001}));
    EXPECT_EQ(errorOf([&] { call("newplot", {num(99999)}); }), "输入参数必须是有效的图形句柄。");
}

// keepLeft tells whether the left axes are passed as the ones to spare; deletes tells whether the
// figure's other children go.
struct PreparationCase {
    const char* nextPlot;
    bool keepLeft;
    bool deletes;
};

TEST_F(Builtins, PreparingAFigureForANewPlot) {
    // Modes are matched without regard to case. With axes to spare, replace ends like
    // replacechildren; add and new leave the children alone.
    const PreparationCase cases[] = {
        {"replacechildren", true, true}, {"Replace", true, true}, {"REPLACECHILDREN", true, true},
        {"add", true, false},            {"new", true, false},    {"replace", false, true},
    };
    for (const auto& c : cases) {
        graph_test::clearObjects();
        Figure& f = *new Figure(0);
        auto* left = new Axes(f.handle, "Axes", true);
        auto* right = new Axes(f.handle, "Axes", true);
        new Child(20001, *right, "on");
        // A child of the figure that is no longer registered.
        f.children.push_back(30000);
        // Copied now because either axes object may be gone after the call, when its pointer must
        // no longer be read.
        const std::int32_t l = left->handle, r = right->handle;
        f.GraphicsBase::setProperty("NextPlot", textValue(c.nextPlot));
        prepareFigureForNewPlot(&f, c.keepLeft ? left : nullptr);
        // Whatever the mode was, it ends as add, so a following plot does not clear the figure
        // again.
        EXPECT_EQ(f.getStringProperty("NextPlot"), "add") << c.nextPlot;
        if (!c.deletes) {
            EXPECT_EQ(f.children, (std::vector<std::int32_t>{l, r, 30000})) << c.nextPlot;
            EXPECT_EQ(f.currentAxes(), r) << c.nextPlot;
            continue;
        }
        EXPECT_FALSE(registry.contains(r)) << c.nextPlot;
        EXPECT_FALSE(registry.contains(20001)) << c.nextPlot;
        if (c.keepLeft) {
            // The stale entry 30000 goes together with the right axes, and the left axes become
            // current in their place.
            EXPECT_EQ(f.children, (std::vector<std::int32_t>{l})) << c.nextPlot;
            EXPECT_EQ(f.currentAxes(), l) << c.nextPlot;
        } else {
            EXPECT_TRUE(f.children.empty()) << c.nextPlot;
            EXPECT_FALSE(registry.contains(l)) << c.nextPlot;
            EXPECT_EQ(f.currentAxes(), -1) << c.nextPlot;
        }
    }
    // A null figure must be accepted; the test passes if the call returns.
    prepareFigureForNewPlot(nullptr, nullptr);
}

void drawA(GraphicsBase*) {}
void drawB(GraphicsBase*) {}
// Global because the handler is a plain function pointer and cannot capture a counter.
int updates = 0;
void countUpdate(const std::vector<GraphicsBase*>&, const std::unordered_map<std::string, value_ptr>&) { ++updates; }

TEST(TypeHandlers, KeysAreExactAndTheLaterRegistrationWins) {
    TypeHandlerMap& map = TypeHandlerMap::instance();
    map.insert("Stairs", &drawA, nullptr);
    EXPECT_EQ(map.find("Stairs"), &drawA);
    EXPECT_EQ(map.find("stairs"), nullptr);
    EXPECT_EQ(map.findUpdateHandler("Stairs"), nullptr);
    map.insert("Stairs", &drawB, &countUpdate);
    EXPECT_EQ(map.find("Stairs"), &drawB);
    EXPECT_EQ(map.findUpdateHandler("Stairs"), &countUpdate);
    updates = 0;
    // An empty list has no object to take a type from, so no handler may run.
    dispatchByTypeName({}, {});
    EXPECT_EQ(updates, 0);
    GraphicsBase stairs;
    stairs.role = "Stairs";
    dispatchByTypeName({&stairs}, {});
    EXPECT_EQ(updates, 1);
}

}  // namespace
