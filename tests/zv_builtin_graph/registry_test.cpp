/*
 * Checks the registry that maps handles to graphics objects and numbers to figures, together with
 * the way figures get their handles from it. Inserting an object links it below its parent and
 * makes it the parent's current child; erasing unlinks it and deletes whatever object is still
 * held. The registry is one instance for the whole process, so the fixture clears it around each
 * test. A probe object that reports its own destruction shows who deletes what.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

// An object that says when it is destroyed (when given a flag to set).
struct Probe : GraphicsBase {
    explicit Probe(bool* gone = nullptr) : gone(gone) {}
    ~Probe() override {
        if (gone) *gone = true;
    }
    // May be null; then the probe is destroyed silently, which suits a probe that outlives the
    // test body.
    bool* gone;
};

TEST_F(Registry, FigureNumbersFillTheFirstGap) {
    struct Case {
        std::vector<int> taken;
        int requested;
        int expected;
    };
    // With -1 the lowest free number is taken: 1 and 3 in use give 2, and 2 alone gives 1. An
    // explicit number is returned as asked, whether taken or free, and no gap is filled.
    const Case cases[] = {{{1, 3}, -1, 2}, {{1, 2, 3}, -1, 4}, {{}, -1, 1}, {{2}, -1, 1}, {{5}, 5, 5}, {{}, 7, 7}};
    for (const Case& c : cases) {
        for (int n : registry.figureNumberList()) registry.eraseFigureNumber(n);
        // The handles 101, 102 and so on belong to no object; the number table accepts them as
        // they are.
        for (int n : c.taken) registry.assignFigureNumber(100 + n, n);
        EXPECT_EQ(registry.assignFigureNumber(999, c.requested), c.expected);
    }
    // A taken number keeps its figure.
    for (int n : registry.figureNumberList()) registry.eraseFigureNumber(n);
    EXPECT_EQ(registry.assignFigureNumber(999, 5), 5);
    // The caller gets 5 back although the number is in use, but the number still leads to the
    // first handle, 999.
    EXPECT_EQ(registry.assignFigureNumber(42, 5), 5);
    EXPECT_EQ(registry.figureHandleOfNumber(5), 999);
    EXPECT_EQ(registry.figureHandleOfNumber(6), -1);
}

TEST_F(Registry, RootsAreFoundButNotContained) {
    // The two roots have the handles 0 and -2 and are reached through find, yet contains and
    // findWindow do not count them. -1 stands for no object.
    EXPECT_EQ(registry.find(0), &registry.root(false));
    EXPECT_EQ(registry.find(-2), &registry.root(true));
    EXPECT_FALSE(registry.contains(0));
    EXPECT_FALSE(registry.contains(-2));
    EXPECT_EQ(registry.findWindow(0), nullptr);
    EXPECT_EQ(registry.find(-1), nullptr);
    EXPECT_EQ(registry.root(false).getDoubleProperty("Parent"), -1);
}

TEST_F(Registry, HeldWithNullThenErasedLeavesTheObjectAliveAndUnregistered) {
    bool gone = false;
    auto* probe = new Probe(&gone);
    probe->handle = 20001;
    // Parent 0 is the ordinary root, so the insert below also enters the probe among the root's
    // children and makes it current.
    probe->parent = 0;
    registry.insert(20001, probe);
    EXPECT_EQ(registry.root(false).currentChild, 20001);
    EXPECT_TRUE(registry.root(false).hasChild(20001));
    // Replacing the pointer with null does not delete the probe. The erase that follows removes
    // the handle and the link from the root, and the test still owns the object.
    registry.insert(20001, nullptr);
    registry.erase(20001);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(registry.contains(20001));
    EXPECT_FALSE(registry.root(false).hasChild(20001));
    delete probe;
    EXPECT_TRUE(gone);

    // Erasing a held object deletes it.
    gone = false;
    probe = new Probe(&gone);
    probe->handle = 20002;
    registry.insert(20002, probe);
    registry.erase(20002);
    EXPECT_TRUE(gone);
}

TEST_F(Registry, FiguresTakeTheLowestFreeHandleUpToTheLimit) {
    std::vector<Figure*> figures;
    for (int k = 0; k < 999; ++k) figures.push_back(new Figure(0));
    EXPECT_EQ(figures.front()->handle, 1);
    EXPECT_EQ(figures.back()->handle, 999);
    // The thousandth figure still fits; the one after it has to throw.
    Figure* last = new Figure(0);
    EXPECT_EQ(last->handle, 1000);
    try {
        new Figure(0);
        FAIL() << "a 1001st figure was made";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "创建的 Figure 对象超出最大限制数目！");
    }
    // The refused figure leaves no trace: neither its handle nor an extra child of the root.
    EXPECT_FALSE(registry.contains(1001));
    EXPECT_EQ(registry.root(false).children.size(), 1000u);
    // The lowest freed handle is reused first.
    for (std::int32_t h : {7, 3}) {
        // The number goes first, because it is read from the figure that the erase deletes.
        registry.eraseFigureNumber(registry.findFigure(h)->number);
        registry.erase(h);
    }
    EXPECT_EQ((new Figure(0))->handle, 3);
    EXPECT_EQ((new Figure(0))->handle, 7);
}

TEST_F(Registry, AppFiguresCountDownFromMinusThree) {
    // Figures made with 1 hang from the root -2 and count down from -3, since -1 means none and -2
    // is that root. They take no figure number.
    const std::int32_t first = (new Figure(1))->handle;
    const std::int32_t second = (new Figure(1))->handle;
    EXPECT_EQ(first, -3);
    EXPECT_EQ(second, -4);
    EXPECT_EQ(registry.root(true).currentChild, -4);
    EXPECT_TRUE(registry.figureNumberList().empty());
    EXPECT_EQ(registry.findFigure(-3)->parent, -2);
}

TEST_F(Registry, FigureOfWalksUpToTheFigure) {
    Figure* figure = new Figure(0);
    // Left to the fixture to delete.
    auto* child = new Probe();
    child->handle = 30001;
    child->parent = figure->handle;
    registry.insert(30001, child);
    figure->addChild(30001);
    EXPECT_EQ(figureOf(30001), figure->handle);
    EXPECT_EQ(figureOf(figure->handle), figure->handle);
    // Neither a root nor an unknown handle lies within a figure, and both give -1.
    EXPECT_EQ(figureOf(0), -1);
    EXPECT_EQ(figureOf(12345), -1);
}

}  // namespace
