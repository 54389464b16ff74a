/*
 * Checks how a figure divides its area among the axes of a grid. gridCellBlock turns cell numbers
 * into a block of rows and columns, and layoutPositions uses the grid, the insets and the
 * autoLayout flag to write Position and OuterPosition. FixedInsets supplies insets chosen by the
 * test, so the expected numbers can be worked out by hand. The last two tests cover how a canvas
 * size reaches the children and how addChild lays out an axes that comes from another figure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

// An axes kind with fixed insets and no layout of its own.
struct FixedInsets : Axis {
    // Fills the properties first, then enters the registry and the figure's child list. gridSpan
    // is assigned after addChild because attaching can itself choose cells, as the last test shows
    // for Axes; the cells passed here must win.
    FixedInsets(Figure& f, std::vector<int> cells, std::vector<double> room = {0, 0, 0, 0}) : insets(std::move(room)) {
        // Keeps counting across tests, and the loop skips handles that are still taken.
        static std::int32_t next = 1001;
        while (HandleRegistry::instance().contains(next)) ++next;
        handle = next;
        parent = f.handle;
        typeName = "Axes";
        initProperties("Axes");
        HandleRegistry::instance().insert(handle, this);
        f.addChild(handle);
        gridSpan = std::move(cells);
    }
    std::vector<double> normalizedInsets() override { return insets; }
    std::vector<double> position() const { return getDoubleVectorProperty("Position"); }
    // Entries 0 and 2 are the horizontal insets, as the one-row grid test below relies on.
    std::vector<double> insets;
};

class FigureLayout : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
};

// A size mismatch ends this helper before any index goes out of range, but the calling test
// carries on.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what = "") {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-12) << what << " [" << k << "]";
}

TEST_F(FigureLayout, CellBlocksSpanTheListedCells) {
    // Cells count from 1 along the rows, and the result is first row, first column, last row, last
    // column. With two columns, cell 3 is row 1, column 0 and cell 1 is row 0, column 0, giving
    // {0, 0, 1, 0}. Order and duplicates make no difference.
    EXPECT_EQ(gridCellBlock({3, 1, 3}, 2), (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(gridCellBlock({2, 6}, 3), (std::array<int, 4>{0, 1, 1, 2}));
    EXPECT_EQ(gridCellBlock({}, 3), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(FigureLayout, OneAxesFillsTheGridAreaInsideTheMargins) {
    Figure& f = *new Figure(0);
    FixedInsets& a = *new FixedInsets(f, {1});
    layoutPositions(&f, &a);
    expectNear(a.position(), {0.131, 0.147, 0.774, 0.686});
    // With zero insets the outer rectangle equals the inner one.
    expectNear(a.getDoubleVectorProperty("OuterPosition"), {0.131, 0.147, 0.774, 0.686});
    // A fixed position is neither moved nor moves others.
    a.GraphicsBase::setProperty("Position", graph_test::row({0.5, 0.5, 0.1, 0.1}));
    a.autoLayout = false;
    layoutPositions(&f, &a);
    expectNear(a.position(), {0.5, 0.5, 0.1, 0.1});
}

TEST_F(FigureLayout, AGridGivesEqualCellsFourHundredthsApart) {
    Figure& f = *new Figure(0);
    f.setGridLayout(2, 2, {});
    std::vector<FixedInsets*> cells;
    for (int c = 1; c <= 4; ++c) cells.push_back(new FixedInsets(f, {c}));
    auto* fixed = new FixedInsets(f, {1});
    fixed->autoLayout = false;
    // The qualified call runs the base version directly, past any override in a derived class.
    fixed->GraphicsBase::setProperty("Position", graph_test::row({0.5, 0.5, 0.1, 0.1}));
    layoutPositions(&f, cells[3]);
    // Two cells and one gap of 0.04 cell fill the span, hence 2.04; neighbouring cells then start
    // 1.04 cells apart.
    const double cw = 0.774 / 2.04, ch = 0.686 / 2.04;
    for (FixedInsets* c : cells) {
        EXPECT_NEAR(c->position()[2], cw, 1e-12);
        EXPECT_NEAR(c->position()[3], ch, 1e-12);
    }
    EXPECT_NEAR(cells[1]->position()[0] - cells[0]->position()[0], 1.04 * cw, 1e-12);
    EXPECT_NEAR(cells[0]->position()[1] - cells[2]->position()[1], 1.04 * ch, 1e-12);
    // Row 1 is at the top: positions grow upwards, so its upper edge meets the top of the grid
    // area.
    EXPECT_NEAR(cells[0]->position()[1] + ch, 0.147 + 0.686, 1e-12);
    expectNear(fixed->position(), {0.5, 0.5, 0.1, 0.1});
}

TEST_F(FigureLayout, GapsReachingFortyPercentAreScaledToIt) {
    Figure& f = *new Figure(0);
    f.setGridLayout(1, 4, {});
    std::vector<FixedInsets*> cells;
    for (int c = 1; c <= 4; ++c) cells.push_back(new FixedInsets(f, {c}, {0.1, 0, 0.05, 0}));
    layoutPositions(&f, cells[0]);
    const double width = 0.774, gaps = 0.4 * width;
    // Three gaps of 0.1 + 0.05 ask for 0.45, more than 40% of 0.774, so they are cut to 0.3096 in
    // total. The 0.12 is three spacings of 0.04 cell, which makes a cell about 0.1127 wide.
    const double cw = (width - gaps) / (4 + 0.12);
    EXPECT_NEAR(cells[0]->position()[2], cw, 1e-12);
    EXPECT_NEAR(cells[3]->position()[0] - cells[0]->position()[0] - 3 * 1.04 * cw, gaps, 1e-12);
    // The outer rectangle takes the scaled insets.
    const double sx = gaps / (3 * 0.15);
    EXPECT_NEAR(cells[1]->getDoubleVectorProperty("OuterPosition")[2], cw + sx * 0.15, 1e-12);
}

TEST_F(FigureLayout, AnEmptyCanvasSizeChangesNothing) {
    Figure& f = *new Figure(0);
    FixedInsets& a = *new FixedInsets(f, {1});
    // Differs from the figure's width of 800, so a size wrongly passed on to the child would show.
    a.setViewportSize(640, 480);
    f.setCanvasSize(0, 300);
    f.setCanvasSize(300, 0);
    EXPECT_EQ(f.canvasWidth, 800);
    EXPECT_EQ(a.viewportWidth, 640);
    f.setCanvasSize(1000, 500);
    EXPECT_EQ(a.viewportWidth, 1000);
    EXPECT_EQ(a.viewportHeight, 500);
}

TEST_F(FigureLayout, AnAxesAttachedAfterItWasMadeIsLaidOutInTheFiguresGrid) {
    Figure& f = *new Figure(0);
    Figure& g = *new Figure(0);
    auto& a = *new Axes(f.handle, "Axes", true);
    // Being made, it keeps its starting boxes.
    EXPECT_EQ(std::vector<int>(a.plotBoxRect, a.plotBoxRect + 4), (std::vector<int>{104, 101, 619, 473}));
    f.removeChild(a.handle);
    a.parent = g.handle;
    // Grid and canvas size are set before addChild, since attaching works out the cell and the
    // pixel boxes from them.
    g.setGridLayout(2, 2, {4});
    g.setCanvasSize(600, 500);
    g.addChild(a.handle);
    EXPECT_EQ(a.gridSpan, std::vector<int>{4});
    const std::vector<double> p = a.getDoubleVectorProperty("Position");
    ASSERT_EQ(p.size(), 4u);
    // The bottom right cell of the new figure, and its boxes on that canvas.
    EXPECT_GT(p[0], 0.5);
    EXPECT_LT(p[1] + p[3], 0.5);
    EXPECT_EQ(a.viewportBox[2], 600);
    EXPECT_EQ(a.plotBoxRect[0], static_cast<int>(std::lround(600 * p[0])));
}

}  // namespace
