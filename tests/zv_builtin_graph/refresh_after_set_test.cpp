/*
 * Checks that a set of axis limits may put off its refresh without anyone noticing. Going through
 * setEntry with limits alone leaves refreshPutOff set, and the waiting refresh runs when something
 * next takes the graphics lock or reads, paints or exports the axes. The same set through the body
 * refreshes at once and serves as the reference. The tests look at the flag directly, without the
 * lock, since taking the lock would itself clear it. Further tests cover linked axes, where the
 * order of the sets decides, and axes that are deleted while a refresh is waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "builtins/entry_frame.hpp"
#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "properties/property_check.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::row;
using graph_test::text;

// Builds the arguments of a set call, the handle followed by name and value pairs, and sends them
// through the entry that may put the refresh off.
void setEntryOf(const GraphicsBase& object, std::vector<graph_test::value> pairs) {
    inputs_t in{handleValueOf(object)};
    in.insert(in.end(), pairs.begin(), pairs.end());
    outputs_t out;
    setEntry(in, out);
}

// The same through the body alone, which refreshes at once.
void setBodyOf(const GraphicsBase& object, std::vector<graph_test::value> pairs) {
    inputs_t in{handleValueOf(object)};
    in.insert(in.end(), pairs.begin(), pairs.end());
    outputs_t out;
    set(in, out);
}

// Goes through the entry frame and not the bare body, so a waiting refresh is done before the
// value is read. at(0) throws if get returned nothing.
value_ptr getEntryOf(const GraphicsBase& object, const char* name) {
    inputs_t in{handleValueOf(object), text(name)};
    outputs_t out;
    graphicsEntry<&get>(in, out);
    return out.at(0);
}

// Paints the figure on a target of its own and gathers the strings of the text calls in the order
// they were drawn.
std::vector<std::string> drawnTexts(const Figure& figure) {
    RecordingDrawTarget target;
    OpenglRender render(target);
    render.setSize(800, 600);
    {
        // As a frame is painted.
        ReadingLock lock;
        render.drawObject(figure.handle);
    }
    std::vector<std::string> texts;
    for (const auto& c : target.callsOf("text")) texts.insert(texts.end(), c.texts.begin(), c.texts.end());
    return texts;
}

class RefreshAfterSet : public ::testing::Test {
protected:
    void SetUp() override { std::tie(figure, axes) = graph_test::freshAxes(); }
    void TearDown() override { graph_test::clearObjects(); }
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

// A set of limits alone puts the refresh off; every kind of reader finds the limits, ticks, labels
// and layout of the last set, as if each set had refreshed at once.
TEST_F(RefreshAfterSet, EveryReaderSeesTheStateOfTheLastSet) {
    // The lambdas capture by reference and reach figure and axes through the fixture, so they see
    // the objects made for their own case and not those that existed when the table was built.
    struct Case {
        const char* reader;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"get XTick",
         [&] {
             const std::vector<double> ticks = numbersOf(*getEntryOf(*axes, "XTick"));
             ASSERT_FALSE(ticks.empty());
             // The last tick is the upper limit of the second XLim set; ticks left from [0 5]
             // would end at 5.
             EXPECT_EQ(ticks.back(), 1000);
         }},
        {"get XTickLabel",
         [&] {
             std::vector<std::string> labels;
             ASSERT_TRUE(toStringList(getEntryOf(*axes, "XTickLabel"), labels));
             ASSERT_FALSE(labels.empty());
             EXPECT_EQ(labels.back(), "1000");
         }},
        {"get of the view the layout ends with",
         [&] {
             const std::vector<double> target = numbersOf(*getEntryOf(*axes, "CameraTarget"));
             const std::vector<double> ratio = numbersOf(*getEntryOf(*axes, "DataAspectRatio"));
             // The same change refreshed at once on axes of their own.
             auto* other = new Axes((new Figure(0))->handle, "Axes", true);
             other->refresh();
             // The body refreshes straight away, so these axes hold the layout that the delayed
             // refresh has to reproduce.
             setBodyOf(*other, {text("XLim"), row({0, 1000}), text("YLim"), row({-1000, 1000})});
             EXPECT_EQ(target, other->getDoubleVectorProperty("CameraTarget"));
             EXPECT_EQ(ratio, other->getDoubleVectorProperty("DataAspectRatio"));
             ASSERT_EQ(target.size(), 3u);
             // The target lies in the middle of the x limits: (0 + 1000) / 2 is 500.
             EXPECT_EQ(target[0], 500);
             EXPECT_EQ(numbersOf(*getEntryOf(*axes, "Position")), other->getDoubleVectorProperty("Position"));
         }},
        {"a frame drawn",
         [&] {
             const std::vector<std::string> texts = drawnTexts(*figure);
             EXPECT_NE(std::find(texts.begin(), texts.end(), "1000"), texts.end());
             EXPECT_NE(std::find(texts.begin(), texts.end(), "-1000"), texts.end());
         }},
        {"export",
         [&] {
             // Without a GUI nothing is written, but the export reads the figure first.
             inputs_t in{graph_test::num(figure->number), text("/nonexistent-folder/x.png")};
             outputs_t out(1);
             exportFigureImage(in, out);
             // The members are read directly and nothing here takes the lock, so the refresh must
             // have run within the export.
             ASSERT_FALSE(axes->majorTicks[0].empty());
             EXPECT_EQ(axes->majorTicks[0].back(), 1000);
             EXPECT_EQ(axes->getStringVectorProperty("YTickLabel").front(), "-1000");
         }},
        {"a set of another property",
         [&] {
             // Fixing the ticks keeps those the limits gave.
             setEntryOf(*axes, {text("XTickMode"), text("manual")});
             const std::vector<double> ticks = axes->getDoubleVectorProperty("XTick");
             ASSERT_FALSE(ticks.empty());
             EXPECT_EQ(ticks.back(), 1000);
         }},
        {"any holder of the lock (a builtin, a window's handler)",
         [&] {
             // Taking the lock is enough: the refresh is done before the guarded code gets to read
             // anything.
             std::lock_guard lock(graphicsMutex);
             EXPECT_EQ(axes->getStringVectorProperty("XTickLabel").back(), "1000");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        // The fixture is rebuilt by hand, because one TEST_F body has just one set-up and each
        // reader needs axes with a refresh still waiting.
        TearDown();
        SetUp();
        axes->refresh();
        // Three sets in a row with nothing read between them: the second XLim replaces the first,
        // and YLim joins it in the same waiting refresh.
        setEntryOf(*axes, {text("XLim"), row({0, 5})});
        setEntryOf(*axes, {text("XLim"), row({0, 1000})});
        setEntryOf(*axes, {text("YLim"), row({-1000, 1000})});
        ASSERT_TRUE(axes->refreshPutOff);
        c.check();
        EXPECT_FALSE(axes->refreshPutOff);
    }
}

TEST_F(RefreshAfterSet, OnlyLimitsOnCartesianAxesWait) {
    axes->refresh();
    // A limit together with its mode still counts as limits alone, so the refresh waits.
    setEntryOf(*axes, {text("XLim"), row({0, 3}), text("XLimMode"), text("manual")});
    EXPECT_TRUE(axes->refreshPutOff);
    // The colour is no limit, so this set does not wait, and it also settles the refresh left from
    // the set before.
    setEntryOf(*axes, {text("Color"), row({1, 0, 0})});
    EXPECT_FALSE(axes->refreshPutOff);
    EXPECT_EQ(axes->getDoubleVectorProperty("XTick").back(), 3);
    // Through the body, as builtins that set properties on their way call it, nothing waits.
    setBodyOf(*axes, {text("XLim"), row({0, 7})});
    EXPECT_FALSE(axes->refreshPutOff);
    EXPECT_EQ(axes->getDoubleVectorProperty("XTick").back(), 7);
    // A refused value changes nothing and leaves nothing waiting.
    inputs_t in{handleValueOf(*axes), text("XLim"), row({2, 1})};
    outputs_t out;
    // Decreasing limits are refused with an exception, and the [0 7] of the last accepted set
    // stays.
    EXPECT_THROW(setEntry(in, out), std::invalid_argument);
    EXPECT_FALSE(axes->refreshPutOff);
    EXPECT_EQ(axes->getDoubleVectorProperty("XLim"), (std::vector<double>{0, 7}));
}

// Linked limits go to the partners in the order the sets came: a later set on a partner wins.
TEST_F(RefreshAfterSet, LinkedAxesTakeTheLastSetOfEither) {
    auto* second = new Axes(figure->handle, "Axes", true);
    axes->refresh();
    second->refresh();
    {
        inputs_t in{cell({handleValueOf(*axes), handleValueOf(*second)}), text("x")};
        outputs_t out;
        graphicsEntry<&linkaxes>(in, out);
    }
    // Here the partner is set last and its [0 9] wins on both; further down the order is swapped
    // and [0 6] from the first axes wins. Refreshing in a fixed order of axes, not in the order of
    // the sets, would get one of the two wrong.
    setEntryOf(*axes, {text("XLim"), row({0, 4})});
    setEntryOf(*second, {text("XLim"), row({0, 9})});
    EXPECT_EQ(numbersOf(*getEntryOf(*axes, "XLim")), (std::vector<double>{0, 9}));
    EXPECT_EQ(numbersOf(*getEntryOf(*second, "XLim")), (std::vector<double>{0, 9}));
    // The ticks are checked as well as the limits, so the partner has been refreshed and not
    // merely given new numbers.
    EXPECT_EQ(numbersOf(*getEntryOf(*axes, "XTick")).back(), 9);
    setEntryOf(*second, {text("XLim"), row({0, 2})});
    setEntryOf(*axes, {text("XLim"), row({0, 6})});
    EXPECT_EQ(numbersOf(*getEntryOf(*second, "XLim")), (std::vector<double>{0, 6}));
    EXPECT_EQ(numbersOf(*getEntryOf(*second, "XTick")).back(), 6);
}

// Axes deleted, or their handle given to new axes, before the refresh runs are left alone.
TEST_F(RefreshAfterSet, AxesGoneBeforeTheRefreshAreSkipped) {
    axes->refresh();
    setEntryOf(*axes, {text("XLim"), row({0, 8})});
    const std::int32_t handle = axes->handle;
    // Deletes the axes while their refresh is still waiting.
    destroyObject(handle);
    auto* fresh = new Axes(figure->handle, "Axes", true);
    // The test depends on the handle being reused: only then could a refresh remembered by handle
    // alone reach the wrong axes.
    ASSERT_EQ(fresh->handle, handle);
    fresh->refresh();
    const std::vector<double> ticks = fresh->getDoubleVectorProperty("XTick");
    {
        // Taking and releasing the lock is the point at which a waiting refresh would run.
        std::lock_guard lock(graphicsMutex);
    }
    EXPECT_EQ(fresh->getDoubleVectorProperty("XTick"), ticks);
    // The new axes keep the default limits [0 1] and have not picked up the [0 8] set on the
    // deleted ones.
    EXPECT_EQ(fresh->getDoubleVectorProperty("XLim"), (std::vector<double>{0, 1}));
}

}  // namespace
