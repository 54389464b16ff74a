/*
 * Checks the pure geometry functions behind resizing, snapping and confining popups. They take
 * points and rectangles and return values, so no widget or application object is needed. The cases
 * sit on both sides of each limit, where an error of one pixel would show; QRect's right and
 * bottom are the last pixels inside, one less than position plus size.
 */
#include "zelvara/ZxViewBase/frame_geometry.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zelv::frames;

// The band reaches 20 pixels to both sides of a border, ends included. Around the left edge at 100
// it covers 80 to 120, so x = 120 hits and 121 does not; around the right edge at 439 it ends at
// 459, so 460 misses. Where two bands cross, the corner wins.
TEST(PopupHoverRegion, BordersCornersAndInside) {
    const QRect g(100, 100, 340, 200);  // right edge 439, bottom edge 299
    struct Case {
        QPoint p;
        int region;
        Qt::CursorShape cursor;
    } cases[] = {
        {{105, 105}, RegionTopLeft, Qt::SizeFDiagCursor},
        {{270, 80}, RegionTop, Qt::SizeVerCursor},
        {{459, 120}, RegionTopRight, Qt::SizeBDiagCursor},
        {{439, 200}, RegionRight, Qt::SizeHorCursor},
        {{420, 319}, RegionBottomRight, Qt::SizeFDiagCursor},
        {{270, 290}, RegionBottom, Qt::SizeVerCursor},
        {{80, 299}, RegionBottomLeft, Qt::SizeBDiagCursor},
        {{120, 200}, RegionLeft, Qt::SizeHorCursor},
        {{270, 200}, RegionNone, Qt::ArrowCursor},
        {{121, 200}, RegionNone, Qt::ArrowCursor},
        {{460, 200}, RegionNone, Qt::ArrowCursor},
        {{270, 79}, RegionNone, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        const PopupHover h = popupHoverRegion(c.p, g, 20);
        EXPECT_EQ(h.region, c.region);
        EXPECT_EQ(h.cursor, c.cursor);
    }
}

// A region uses only the part of the delta that moves its own edges: the right region with (-40,
// 9) changes the width to 360 and ignores the 9. For the limit, dragging the left edge by 250
// would leave a width of 150, so it stops at 500 - 300 = 200 and the right side stays put.
TEST(PopupResizedGeometry, EachRegionAndTheMinimum) {
    const QRect g(100, 100, 400, 300);
    const QSize minimum(300, 200);
    struct Case {
        int region;
        QPoint delta;
        QRect expected;
    } cases[] = {
        {RegionNone, {30, 30}, {100, 100, 400, 300}},
        {RegionTopLeft, {10, 20}, {110, 120, 390, 280}},
        {RegionTop, {10, -20}, {100, 80, 400, 320}},
        {RegionTopRight, {15, 20}, {100, 120, 415, 280}},
        {RegionRight, {-40, 9}, {100, 100, 360, 300}},
        {RegionBottomRight, {5, 6}, {100, 100, 405, 306}},
        {RegionBottom, {9, -50}, {100, 100, 400, 250}},
        {RegionBottomLeft, {-10, 10}, {90, 100, 410, 310}},
        {RegionLeft, {-25, 9}, {75, 100, 425, 300}},
        // Past the minimum the moving edge stops and the opposite one stays.
        {RegionLeft, {250, 0}, {200, 100, 300, 300}},
        {RegionTopLeft, {500, 500}, {200, 200, 300, 200}},
        {RegionRight, {-250, 0}, {100, 100, 300, 300}},
        {RegionBottom, {0, -250}, {100, 100, 400, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region << " by " << c.delta.x() << "," << c.delta.y());
        EXPECT_EQ(popupResizedGeometry(g, c.region, c.delta, minimum), c.expected);
    }
}

TEST(PopupSnap, EdgesOfTheScreenUnderTheCursor) {
    // The origin at x = 1000 catches code that takes the screen to start at 0, and the odd width
    // shows the rounding: 801 / 2 gives 400 for both halves, so the right one starts at 1400. The
    // right edge is column 1800, hence 1799 does not snap. In the top left corner the top edge
    // wins and gives the full screen.
    const QRect screen(1000, 0, 801, 600);
    struct Case {
        QPoint cursor;
        int kind;
        QRect target;
    } cases[] = {
        {{1300, 0}, 1, {1000, 0, 801, 600}},
        {{1000, 0}, 1, {1000, 0, 801, 600}},
        {{1000, 300}, 2, {1000, 0, 400, 600}},
        {{1800, 300}, 3, {1400, 0, 400, 600}},
        {{1799, 300}, 0, {}},
        {{1300, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursor.x() << "," << c.cursor.y());
        EXPECT_EQ(popupSnapKind(c.cursor, screen), c.kind);
        EXPECT_EQ(popupSnapRect(c.kind, screen), c.target);
    }
}

TEST(KeptInside, FirstRuleOnlyAndTheSizeKept) {
    // Covers x from 100 to 599 and y from 100 to 499. A rectangle at x = 550 with width 100 would
    // end past the right side and moves to 600 - 100 = 500; likewise y = 450 with height 80
    // becomes 420. Only one correction is made per call, so the first case keeps y = 50.
    const QRect parent(100, 100, 500, 400);
    struct Case {
        QRect g, expected;
    } cases[] = {
        {{50, 50, 100, 80}, {100, 50, 100, 80}},  // left wins over top
        {{550, 150, 100, 80}, {500, 150, 100, 80}}, {{200, 90, 100, 80}, {200, 100, 100, 80}},
        {{200, 450, 100, 80}, {200, 420, 100, 80}}, {{200, 200, 100, 80}, {200, 200, 100, 80}},
    };
    for (const Case& c : cases) EXPECT_EQ(keptInside(c.g, parent), c.expected);
}

}  // namespace
