#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "queue/deferred.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

class ChildrenFamily : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }

    std::int32_t addLine(Axes& axes) {
        const std::int32_t h = (new DrawObject(axes.handle, "Line", "line"))->handle;
        axes.nextPlotPending = false;
        return h;
    }
    // The SelfID of every element of a handle cell, in order.
    static std::vector<std::int32_t> selfIds(const value_ptr& v) {
        std::vector<std::int32_t> ids;
        if (!v || v->type() != zelv::ZA_CELL) return {-1};
        const auto& c = v->payload<zelv::cell_array>();
        for (long k = 0; k < c.size(); ++k)
            ids.push_back(static_cast<std::int32_t>(c.data()(k)->payload<zelv::structure>().get_field("SelfID")->as_int()));
        return ids;
    }
    static std::vector<std::int32_t> childIds(const value_ptr& handleStruct) {
        const auto field = handleStruct->payload<zelv::structure>().get_field("ChildID");
        const auto& m = field->payload<zelv::matrix<int>>();
        return std::vector<std::int32_t>(m.data(), m.data() + m.size());
    }
    HandleRegistry& registry = HandleRegistry::instance();
};

// Many lines added and removed in turns: every read of Children lists the live ones in the order
// they were added, whether it comes after one change or after many.
TEST_F(ChildrenFamily, ChildrenFollowManyAddsAndDeletesInCreationOrder) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.setProperty("NextPlot", textValue("add"));
    std::vector<std::int32_t> expected;
    for (int k = 0; k < 300; ++k) expected.push_back(addLine(axes));
    EXPECT_EQ(selfIds(axes.getPropertyValue("Children")), expected);

    struct Step {
        const char* what;
        std::vector<std::size_t> deletes;  // positions in the expected list, taken from the back first
        int adds;
    };
    const Step steps[] = {
        {"first", {0}, 0},
        {"last", {298}, 0},
        {"a run in the middle", {150, 149, 148, 147}, 0},
        {"then more lines", {}, 5},
        {"one of the new ones and an old one", {295, 3}, 1},
        {"everything but two", {}, 0},
    };
    for (const Step& s : steps) {
        std::vector<std::size_t> at = s.deletes;
        if (std::string(s.what) == "everything but two")
            for (std::size_t k = expected.size() - 1; k >= 2; --k) at.push_back(k);
        for (std::size_t p : at) {
            deleteObject(expected[p]);
            expected.erase(expected.begin() + static_cast<long>(p));
        }
        for (int k = 0; k < s.adds; ++k) expected.push_back(addLine(axes));
        EXPECT_EQ(selfIds(axes.getPropertyValue("Children")), expected) << s.what;
        EXPECT_EQ(axes.children, expected) << s.what;
    }
}

// A handle value copies the object's children (ChildID): the figure's Children and a line's
// Parent read after more lines came show all of them, not the ones there were at the time.
TEST_F(ChildrenFamily, HandleValuesOfTheFamilyShowTheCurrentChildren) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.setProperty("NextPlot", textValue("add"));
    const std::int32_t first = addLine(axes);
    std::vector<std::int32_t> lines{first};
    for (int k = 0; k < 4; ++k) lines.push_back(addLine(axes));

    const value_ptr parent = registry.find(first)->getPropertyValue("Parent");
    EXPECT_EQ(parent->payload<zelv::structure>().get_field("SelfID")->as_int(), axes.handle);
    EXPECT_EQ(childIds(parent), lines);
    const value_ptr figureChildren = f.getPropertyValue("Children");
    ASSERT_EQ(selfIds(figureChildren), std::vector<std::int32_t>{axes.handle});
    EXPECT_EQ(childIds(figureChildren->payload<zelv::cell_array>().data()(0)), lines);

    // A value set from outside stands until the children change again.
    f.setProperty("Children", graph_test::num(7));
    EXPECT_EQ(f.getDoubleProperty("Children"), 7);
    lines.push_back(addLine(axes));
    EXPECT_EQ(childIds(f.getPropertyValue("Children")->payload<zelv::cell_array>().data()(0)), lines);
}

// Handles of deleted or never finished objects are given again, lowest first, however far the
// range was taken before.
TEST_F(ChildrenFamily, NewObjectsTakeTheLowestFreeHandle) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.setProperty("NextPlot", textValue("add"));
    std::vector<std::int32_t> made;
    for (int k = 0; k < 200; ++k) made.push_back(addLine(axes));
    ASSERT_EQ(made.front() + 199, made.back());
    const std::int32_t low = made[3], middle = made[100];
    deleteObject(middle);
    deleteObject(low);
    registry.insert(made.back() + 1, nullptr);  // held without an object
    EXPECT_EQ(addLine(axes), low);
    EXPECT_EQ(addLine(axes), middle);
    EXPECT_EQ(addLine(axes), made.back() + 2);
    registry.erase(made.back() + 1);
    EXPECT_EQ(addLine(axes), made.back() + 1);

    // The axes range, the same way.
    auto* second = new Axes(f.handle, "Axes", true);
    const std::int32_t freed = axes.handle;
    deleteObject(freed);
    EXPECT_EQ((new Axes(f.handle, "Axes", true))->handle, freed);
    EXPECT_EQ((new Axes(f.handle, "Axes", true))->handle, second->handle + 1);
}

// Removing several children at once: lists thinned in their own order take one walk, the rest
// (any order, repeats, handles not listed, a list out of order) the general path; both must leave
// the same list and current child.
TEST(RemoveChildren, LeavesTheListAndCurrentChildWhateverTheOrder) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> children;
        std::int32_t current;
        std::vector<std::int32_t> gone;
        std::vector<std::int32_t> left;
        std::int32_t currentAfter;
    };
    const std::vector<Case> cases = {
        {"all, ascending", {1, 2, 3, 4}, 4, {1, 2, 3, 4}, {}, -1},
        {"all, descending", {9, 7, 5}, 5, {9, 7, 5}, {}, -1},
        {"some in order, current kept", {1, 2, 3, 4, 5}, 2, {1, 3, 5}, {2, 4}, 2},
        {"some in order, current gone", {1, 2, 3, 4, 5}, 3, {3, 4}, {1, 2, 5}, 5},
        {"the last one", {8, 6, 4}, 4, {4}, {8, 6}, 6},
        {"gone out of order", {1, 2, 3, 4}, 1, {4, 1}, {2, 3}, 3},
        {"gone with repeats", {1, 2, 3}, 3, {2, 2}, {1, 3}, 3},
        {"a handle not listed", {1, 2, 3}, 2, {2, 7}, {1, 3}, 3},
        {"list not in handle order", {3, 1, 2}, 2, {3, 2}, {1}, 1},
        {"list with a repeat", {5, 6, 5, 7}, 7, {5, 6}, {7}, 7},
        {"current not a child", {1, 2, 3}, -1, {1}, {2, 3}, -1},
    };
    for (const Case& c : cases) {
        GraphicsBase object;
        object.children = c.children;
        object.currentChild = c.current;
        object.removeChildren(c.gone);
        EXPECT_EQ(object.children, c.left) << c.what;
        EXPECT_EQ(object.currentChild, c.currentAfter) << c.what;
    }
}

}  // namespace
