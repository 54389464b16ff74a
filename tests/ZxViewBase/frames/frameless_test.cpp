/*
 * Checks frameless windows from the arithmetic up to real mouse gestures. The first tests call the
 * free functions for border areas, resizing and restoring; the next ones send presses and moves to
 * widgets and expect the same numbers in the window geometry. Others read the shadow's alpha from
 * its picture and from a rendered window, and the last two cover the ready-made main window with
 * its title buttons. Border width, margins and restored position depend on whether a shadow is
 * used, so several tests run with and without one.
 */
#include "zelvara/ZxViewBase/frame_geometry.hpp"
#include "zelvara/ZxViewBase/frameless_helper.hpp"
#include "zelvara/ZxViewBase/frameless_main_window.hpp"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace zelv::frames;

// Both corners belong to the rectangle, so span(0, 8, 7, 291) is 8 wide and 284 high.
QRect span(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); }

TEST(HelperEdgeRects, BandsAndCorners) {
    const auto areas = helperEdgeRects(QSize(400, 300), 8);
    // The index is the area number used throughout: left, right, top, bottom, then top left, top
    // right, bottom left and bottom right. The side strips stop short of the corners, so no two
    // areas overlap.
    const QRect expected[] = {span(0, 8, 7, 291),     span(392, 8, 399, 291),  span(8, 0, 391, 7),
                              span(8, 292, 391, 299), span(0, 0, 7, 7),        span(392, 0, 399, 7),
                              span(0, 292, 7, 299),   span(392, 292, 399, 299)};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(areas[i], expected[i]) << i;
    // Neighbouring points around the inner end of the top left corner: one row down is already the
    // left strip, and one column further in is no area at all, which gives -1.
    EXPECT_EQ(helperArea(areas, QPoint(7, 8)), 0);
    EXPECT_EQ(helperArea(areas, QPoint(7, 7)), 4);
    EXPECT_EQ(helperArea(areas, QPoint(8, 8)), -1);
    EXPECT_EQ(helperEdgeRects(QSize(400, 300), 13)[0], span(0, 13, 12, 286));
}

// The three kinds of area treat the minimum differently. Left and top refuse the move and return
// no value, because a width of 400 - 150 = 250 is below 300. Right and bottom return the size
// unchecked. Corners pin width and height separately: area 4 moved by (150, 20) gets width 300
// with its left side at 500 - 300 = 200, while the height still follows to 280.
TEST(HelperResizedGeometry, EachAreaAndItsLimit) {
    const QRect pressed(100, 100, 400, 300);
    const QSize minimum(300, 200);
    struct Case {
        int area, dx, dy;
        std::optional<QRect> expected;
    } cases[] = {
        {0, 50, 9, QRect(150, 100, 350, 300)},
        {0, 150, 0, std::nullopt},
        {1, -250, 0, QRect(100, 100, 150, 300)},  // the window's own minimum applies later
        {2, 0, 60, QRect(100, 160, 400, 240)},
        {2, 0, 150, std::nullopt},
        {3, 0, 20, QRect(100, 100, 400, 320)},
        {4, 30, 40, QRect(130, 140, 370, 260)},
        {4, 150, 20, QRect(200, 120, 300, 280)},  // the width is pinned, the right edge stays at 500
        {4, 150, 150, QRect(200, 200, 300, 200)},
        {5, -200, -10, QRect(100, 90, 300, 310)},
        {6, 150, -200, QRect(200, 100, 300, 200)},
        {7, -500, -500, QRect(100, 100, 300, 200)},
        {-1, 5, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " by " << c.dx << "," << c.dy);
        EXPECT_EQ(helperResizedGeometry(c.area, pressed, c.dx, c.dy, minimum), c.expected);
    }
}

TEST(HelperRestoredPosition, CursorKeepsItsFractionOfTheWidth) {
    // The cursor is a quarter of the way along the maximised width, 250 of 1000, so it must be a
    // quarter along the restored 600: 250 - 150 = 100. In the next line the window starts at 500
    // on the desktop, so 750 - 150 = 600.
    EXPECT_EQ(helperRestoredPosition(250, 250, 1000, 600, true, 10), QPoint(100, 0));
    // When the press was not on the title bar, y is minus the sum of 8 and the last argument, here
    // 10.
    EXPECT_EQ(helperRestoredPosition(750, 250, 1000, 600, false, 10), QPoint(600, -18));
    EXPECT_EQ(helperRestoredPosition(750, 250, 1000, 600, false, 0), QPoint(600, -8));
}

TEST(QFramelessHelper, FlagsAreFramelessWithoutMinMaxHints) {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new QFramelessMainWindow);
    windows.emplace_back(new QFramelessWidget);
    windows.emplace_back(new QFramelessDialog);
    for (const auto& w : windows) {
        SCOPED_TRACE(w->metaObject()->className());
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags & Qt::FramelessWindowHint);
        // The dialog too must be of the plain window type, since Qt::Dialog has a further bit
        // inside this mask.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        // Hover events arrive without a pressed button, and Qt sends them only to widgets with
        // this attribute.
        EXPECT_TRUE(w->testAttribute(Qt::WA_Hover));
    }
}

TEST(QFramelessHelper, PaddingFollowsTheShadow) {
    for (bool shadow : {false, true}) {
        SCOPED_TRACE(shadow);
        QFramelessWidget window(nullptr, true, shadow);
        window.resize(400, 300);
        window.show();
        const int band = shadow ? 13 : 8;
        EXPECT_EQ(window.framelessHelper()->padding(), band);
        // The strip on the left runs between the corners, so with a band of 13 it covers rows 13
        // to 286 of the 300.
        EXPECT_EQ(window.framelessHelper()->edgeRects()[0], span(0, band, band - 1, 300 - band - 1));
        EXPECT_EQ(window.framelessHelper()->shadow() != nullptr, shadow);
    }
}

TEST(QFramelessHelper, LeftBorderDragStopsAtTheLastAcceptableGeometry) {
    QFramelessWidget window(nullptr, true, false);
    window.setMinimumSize(300, 200);
    window.show();
    window.setGeometry(100, 100, 400, 300);
    // Kept in global coordinates because the window moves under the cursor during the drag. A
    // local point would shift with it, so the moves below convert back from this grip each time.
    const QPoint grip = window.mapToGlobal(QPoint(3, 150));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(3, 150));
    QTest::mouseMove(&window, window.mapFromGlobal(grip + QPoint(50, 0)));
    EXPECT_EQ(window.geometry(), QRect(150, 100, 350, 300));
    // 150 to the right would leave a width of 250, under the minimum of 300. The move is dropped,
    // and the window stays where the previous one put it.
    QTest::mouseMove(&window, window.mapFromGlobal(grip + QPoint(150, 0)));
    EXPECT_EQ(window.geometry(), QRect(150, 100, 350, 300));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, window.mapFromGlobal(grip + QPoint(150, 0)));

    // The top-left corner pins the width and keeps the right edge.
    const QPoint corner = window.mapToGlobal(QPoint(2, 2));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(2, 2));
    // The right edge is still at 500. Moving by 200 would leave 150 of the width, so it is pinned
    // to 300 with x = 200, while the top moves by 10 and the height drops to 290.
    QTest::mouseMove(&window, window.mapFromGlobal(corner + QPoint(200, 10)));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, window.mapFromGlobal(corner + QPoint(200, 10)));
    EXPECT_EQ(window.geometry(), QRect(200, 110, 300, 290));

    // With resizing off the borders do nothing.
    window.framelessHelper()->setResizeEnable(false);
    const QRect kept = window.geometry();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(3, 150));
    QTest::mouseMove(&window, QPoint(-40, 150));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(-40, 150));
    EXPECT_EQ(window.geometry(), kept);
}

// The y values are those of the restored-position function: 0 for a press on the title bar,
// otherwise -8, or -18 with a shadow.
TEST(QFramelessHelper, DraggingAMaximisedWindowRestoresItUnderTheCursor) {
    struct Case {
        bool fromTitle, shadow, resize;
        int y;
    } cases[] = {{true, false, true, 0}, {false, true, false, -18}, {false, false, true, -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromTitle << c.shadow << c.resize);
        QFramelessWidget window(nullptr, c.resize, c.shadow);
        auto* layout = new QVBoxLayout(&window);
        auto* title = new QWidget;
        title->setFixedHeight(30);
        layout->addWidget(title);
        layout->addStretch();
        window.framelessHelper()->setTitleBar(title);
        window.show();
        // Sets the normal geometry before maximising; it is the 400 by 300 that the drag has to
        // bring back.
        window.setGeometry(100, 100, 400, 300);
        window.showMaximized();
        ASSERT_TRUE(window.isMaximized());
        const int width = window.width();
        QWidget* target = c.fromTitle ? title : &window;
        // y = 3 would lie in the border band of a resizable window of normal size. While
        // maximised, a press there moves the window instead of resizing it.
        const QPoint local = c.fromTitle ? title->mapFrom(&window, QPoint(width / 4, 20)) : QPoint(width / 4, 3);
        const QPoint press = target->mapToGlobal(local);
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        QTest::mouseMove(target, target->mapFromGlobal(press + QPoint(0, 4)));
        EXPECT_FALSE(window.isMaximized());
        EXPECT_EQ(window.size(), QSize(400, 300));
        // Pressed at a quarter of the maximised width, so the cursor ends up 400 / 4 = 100 pixels
        // into the restored window. The 4 pixels moved down do not count.
        EXPECT_EQ(window.pos(), QPoint(press.x() - 100, c.y));
        // The gesture goes on dragging the restored window.
        QTest::mouseMove(target, target->mapFromGlobal(press + QPoint(30, 24)));
        // Measured from the move that restored the window, not from the press: 24 - 4 = 20 down
        // and 30 across.
        EXPECT_EQ(window.pos(), QPoint(press.x() - 100 + 30, c.y + 20));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(press + QPoint(30, 24)));
    }
}

TEST(QFramelessHelper, SwitchEmitsTwiceWithOneValueAndTitleDoubleClickNeedsResizing) {
    QFramelessWidget window(nullptr, true, true);
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QWidget;
    layout->addWidget(title);
    window.framelessHelper()->setTitleBar(title);
    window.show();
    std::vector<bool> values;
    QObject::connect(window.framelessHelper(), &QFramelessHelper::maximizedChanged,
                     [&](bool m) { values.push_back(m); });
    window.framelessHelper()->switchMaximizedNormal();
    // One switch reports the same value twice, so a slot must use the value and not treat the
    // signal as a toggle.
    EXPECT_EQ(values, (std::vector<bool>{true, true}));
    EXPECT_FALSE(window.framelessHelper()->shadow()->isShadowVisible());
    // The layout margin makes room for the shadow, so it goes to 0 when the shadow is hidden and
    // returns to 10 with it.
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    window.framelessHelper()->switchMaximizedNormal();
    EXPECT_EQ(values, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(window.framelessHelper()->shadow()->isShadowVisible());
    EXPECT_EQ(layout->contentsMargins(), QMargins(10, 10, 10, 10));

    QTest::mouseDClick(title, Qt::LeftButton);
    EXPECT_TRUE(window.isMaximized());
    QTest::mouseDClick(title, Qt::LeftButton);
    EXPECT_FALSE(window.isMaximized());

    window.framelessHelper()->setResizeEnable(false);
    QTest::mouseDClick(title, Qt::LeftButton);
    EXPECT_FALSE(window.isMaximized());
}

TEST(QDrawShadowHelper, DepthAlphasOfBothRamps) {
    const int strong[] = {0, 0, 1, 3, 5, 9, 15, 22, 30, 47};
    const int weak[] = {0, 0, 0, 0, 1, 2, 3, 5, 7, 11};
    // Depth counts from 1 at the outer rim to the shadow size at the inner one, so the arrays are
    // read at e - 1.
    for (int e = 1; e <= 10; ++e) {
        EXPECT_EQ(QDrawShadowHelper::shadowAlpha(e, 10, true), strong[e - 1]) << e;
        EXPECT_EQ(QDrawShadowHelper::shadowAlpha(e, 10, false), weak[e - 1]) << e;
    }
    // Past 255 the alpha is held there instead of wrapping.
    EXPECT_EQ(QDrawShadowHelper::shadowAlpha(54, 54, true), 255);
    const QImage big = QDrawShadowHelper::makeShadowImage(54, true);
    // In a picture for size 54 the left band is columns 0 to 53, and row 59 is below the corner.
    // Column 53 is therefore depth 54, where the alpha is capped, and column 52 is depth 53.
    EXPECT_EQ(qAlpha(big.pixel(53, 59)), 255);
    EXPECT_EQ(qAlpha(big.pixel(52, 59)), QDrawShadowHelper::shadowAlpha(53, 54, true));
}

// The picture is a grid of three by three cells, each as wide as the shadow, numbered row by row.
// Along the sides the alpha rises from 0 at the rim to 47 next to the centre, which is opaque. The
// inner corner pixels differ: (9, 9) has 30, the value for depth 9, but (20, 20) has the 47 of
// depth 10.
TEST(QDrawShadowHelper, PictureAndItsParts) {
    const QImage image = QDrawShadowHelper::makeShadowImage(10, true);
    EXPECT_EQ(image.size(), QSize(30, 30));
    QRect parts[9];
    QDrawShadowHelper::splitRect(image.rect(), 10, parts, 9);
    EXPECT_EQ(parts[1], span(10, 0, 19, 9));
    EXPECT_EQ(parts[4], span(10, 10, 19, 19));
    EXPECT_EQ(parts[8], span(20, 20, 29, 29));
    struct Pixel {
        int x, y, alpha;
    } pixels[] = {{15, 0, 0},   {15, 9, 47}, {0, 15, 0}, {9, 15, 47},  {29, 15, 0}, {20, 15, 47},
                  {15, 20, 47}, {0, 0, 0},   {9, 9, 30}, {20, 20, 47}, {29, 29, 0}, {15, 15, 255}};
    for (const Pixel& p : pixels) EXPECT_EQ(qAlpha(image.pixel(p.x, p.y)), p.alpha) << p.x << "," << p.y;
}

QImage rendered(QWidget& window) {
    QImage image(window.size(), QImage::Format_ARGB32);
    // Cleared first because render() paints on top of what the image holds; the alpha read later
    // is then the window's own. Child widgets are left out by the flag.
    image.fill(Qt::transparent);
    window.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

TEST(QDrawShadowHelper, PaintsTheBandOrFillsWithTheBackground) {
    QFramelessWidget window(nullptr, false, true);
    window.resize(200, 150);
    window.show();
    QDrawShadowHelper* shadow = window.framelessHelper()->shadow();
    const QImage drawn = rendered(window);
    EXPECT_EQ(qAlpha(drawn.pixel(9, 75)), 47);
    EXPECT_EQ(qAlpha(drawn.pixel(3, 75)), QDrawShadowHelper::shadowAlpha(4, 10, true));
    // The bottom band covers rows 140 to 149, so its first row is the innermost, depth 10.
    EXPECT_EQ(qAlpha(drawn.pixel(100, 140)), QDrawShadowHelper::shadowAlpha(10, 10, true));
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);

    // With no shadow size there is no band, and the background colour reaches the very corners.
    shadow->setShadowSize(0);
    const QImage filled = rendered(window);
    for (QPoint p : {QPoint(0, 0), QPoint(100, 75), QPoint(199, 149)})
        EXPECT_EQ(QColor(filled.pixel(p)), shadow->backgroundColor());
}

TEST(MainWindow, TitleButtonsAndMaximiseLook) {
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), "mainwinddow");
    EXPECT_EQ(window.titleLabel()->text(), "Zelvara");
    window.show();
    EXPECT_FALSE(window.minButton()->isHidden());
    EXPECT_EQ(window.titleBar()->height(), 35);
    EXPECT_EQ(window.maxButton()->property("type").toString(), "maxsize");
    // The button's type property must follow the window state in both directions, as it tells
    // which look the button has.
    window.maxButton()->click();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.maxButton()->property("type").toString(), "restore");
    window.maxButton()->click();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.maxButton()->property("type").toString(), "maxsize");

    // Two widths show that the label is centred again after a resize and not just once at the
    // start.
    for (int width : {700, 1000}) {
        window.resize(width, 500);
        QLabel* label = window.titleLabel();
        EXPECT_EQ(label->x(), (window.titleBar()->width() - label->width()) / 2) << width;
        EXPECT_EQ(label->y(), (window.titleBar()->height() - label->height()) / 2) << width;
    }
}

TEST(MainWindow, WithoutResizingOnlyCloseAndNoDoubleClick) {
    MainWindow window(false);
    window.show();
    // isHidden() tells that the button itself was hidden, whereas isVisible() would also be false
    // because of a hidden parent.
    EXPECT_TRUE(window.minButton()->isHidden());
    EXPECT_TRUE(window.maxButton()->isHidden());
    EXPECT_FALSE(window.closeButton()->isHidden());
    // With resizing off, a double click on the drag area must not offer a way round the missing
    // maximise button.
    QTest::mouseDClick(window.dragArea(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window.isMaximized());
    window.closeButton()->click();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
