#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

// Two figures; the first holds an axes with two lines.
class SceneRevision : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        first = new LineObject(axes->handle, "Line", "Plot");
        second = new LineObject(axes->handle, "Line", "Plot");
        other = new Figure(0);
    }
    void TearDown() override { graph_test::clearObjects(); }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    LineObject* first = nullptr;
    LineObject* second = nullptr;
    Figure* other = nullptr;
};

void setThrough(GraphicsBase& object, std::vector<graph_test::value> pairs) {
    inputs_t in{handleValueOf(object)};
    in.insert(in.end(), pairs.begin(), pairs.end());
    outputs_t out;
    set(in, out);
}

// Changes that painting itself or a reading holder may make count on their own figure's
// revision, and on no other figure's.
TEST_F(SceneRevision, MarkedChangesAdvanceTheirFiguresRevisionOnly) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"property set through set", [&] { setThrough(*first, {text("Color"), row({0, 1, 0})}); }},
        {"data set through set", [&] { setThrough(*second, {text("XData"), row({1, 2, 3}), text("YData"), row({3, 1, 2})}); }},
        {"axes property set through set", [&] { setThrough(*axes, {text("XLim"), row({0, 5})}); }},
        {"figure property set through set", [&] { setThrough(*figure, {text("Color"), row({1, 1, 0})}); }},
        {"child added", [&] { new LineObject(axes->handle, "Line", "Plot"); }},
        {"child moved", [&] { axes->moveChild(first->handle, 0); }},
        {"child removed", [&] { axes->removeChild(second->handle); }},
        {"children removed together", [&] { axes->removeChildren({first->handle}); }},
        {"children cleared", [&] { axes->clearChildren(); }},
        {"canvas resized", [&] { figure->setCanvasSize(640, 480); }},
        {"window resized", [&] { figure->onWindowGeometry({0, 0, 500, 400}); }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const std::uint64_t before = figure->sceneRevision, otherBefore = other->sceneRevision;
        {
            ReadingLock lock;
            c.change();
        }
        EXPECT_GT(figure->sceneRevision, before) << c.what;
        EXPECT_EQ(other->sceneRevision, otherBefore) << c.what;
    }
}

// Anything done under the lock by a holder that may change objects (a builtin, a queued task, a
// window handler), direct member writes included, makes every kept frame old.
TEST_F(SceneRevision, ChangesUnderTheLockMakeEveryStampOld) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"limits recomputed", [&] { axes->box1[0] = 2; }},
        {"log scale written", [&] { axes->logScale[1] = true; }},
        {"colormap set directly", [&] { figure->setProperty("Colormap", row({0, 0, 0, 1, 1, 1})); }},
        {"alphamap set directly", [&] { figure->setProperty("Alphamap", row({0, 1})); }},
        {"view written", [&] { axes->topView = false; }},
        {"colour order written", [&] { figure->colorOrder.clear(); }},
        {"nothing but a lookup", [] {}},
    };
    for (const Case& c : cases) {
        const SceneStamp mine = sceneStampOf(*figure), theirs = sceneStampOf(*other);
        {
            std::lock_guard lock(graphicsMutex);
            c.change();
        }
        EXPECT_NE(sceneStampOf(*figure), mine) << c.what;
        EXPECT_NE(sceneStampOf(*other), theirs) << c.what;
    }
}

// What a paint does to the objects leaves the stamp alone: reads, and the canvas size it writes
// when the size is the same.
TEST_F(SceneRevision, ReadingAndAnUnchangedSizeKeepTheStamp) {
    figure->setCanvasSize(700, 500);
    const SceneStamp before = sceneStampOf(*figure);
    {
        ReadingLock lock;
        EXPECT_EQ(first->getStringProperty("Visible"), "on");
        figure->setCanvasSize(700, 500);
        figure->onWindowGeometry({10, 20, 700, 500});
    }
    EXPECT_EQ(sceneStampOf(*figure), before);
    ASSERT_TRUE(graphicsMutex.try_lock());
    graphicsMutex.unlock();
    EXPECT_NE(sceneStampOf(*figure), before);
}

}  // namespace
