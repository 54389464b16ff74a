/*
 * Checks the application frame, a borderless window with an upper title strip, a lower menu strip,
 * a tool bar, a status bar and a prompt. Two functions are tested on plain numbers first: which
 * border a point is on, and what geometry a drag gives. The widget tests then send hover, press
 * and move events through small helpers that take global points, and look at geometry, cursor and
 * signals. The frame and its strips act together: a hover on the top border blocks the strips, and
 * a strip can move, restore or maximise the frame.
 */
#include "zelvara/ZxViewBase/custom_menubar.hpp"
#include "zelvara/ZxViewBase/frame_geometry.hpp"
#include "zelvara/ZxViewBase/zx_main_widget.hpp"
#include "zelvara/ZxViewBase/zx_progress.hpp"

#include <QApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zelv::frames;

TEST(FramelessEdge, EdgesWinOverCorners) {
    // The last column is 499 and the last row 399. The reach outside differs by side: on the left
    // 96 still counts and 95 does not, while on the right 500 is the last to count. A point just
    // outside near a corner, such as (99, 102), belongs to no edge.
    const QRect g(100, 100, 400, 300);
    struct Case {
        QPoint p;
        int edge;
    } cases[] = {
        {{102, 105}, EdgeLeft},     {{96, 250}, EdgeLeft},        {{95, 250}, EdgeNone},
        {{500, 250}, EdgeRight},    {{501, 250}, EdgeNone},       {{300, 396}, EdgeBottom},
        {{300, 104}, EdgeTop},      {{300, 105}, EdgeNone},       {{102, 102}, EdgeTopLeft},
        {{498, 102}, EdgeTopRight}, {{102, 398}, EdgeBottomLeft}, {{498, 398}, EdgeBottomRight},
        {{99, 102}, EdgeNone},      {{300, 250}, EdgeNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(framelessEdge(c.p, g), c.edge);
    }
}

// Edges that are not dragged come from the geometry held at the press, whose right side is 499:
// the left edge at 80 gives 499 - 80 + 1 = 420.
TEST(FramelessDragGeometry, EdgesFollowTheCursorAboveTheMinimum) {
    const QRect held(100, 100, 400, 300);
    const QRect current(90, 100, 410, 300);
    const QSize minimum(300, 200);
    struct Case {
        int edges;
        QPoint p;
        QRect expected;
    } cases[] = {
        {EdgeLeft, {80, 0}, {80, 100, 420, 300}},
        {EdgeRight, {600, 0}, {100, 100, 501, 300}},
        {EdgeTop, {0, 150}, {100, 150, 400, 250}},
        {EdgeBottomRight, {449, 349}, {100, 100, 350, 250}},
        {EdgeTopLeft, {150, 150}, {150, 150, 350, 250}},
        // Too narrow or too low: left and top come back from the current geometry.
        {EdgeLeft, {250, 0}, {90, 100, 410, 300}},
        {EdgeTopLeft, {150, 260}, {90, 100, 410, 300}},
        {EdgeRight, {200, 0}, {90, 100, 111, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edges << " to " << c.p.x() << "," << c.p.y());
        EXPECT_EQ(framelessDragGeometry(held, c.edges, c.p, minimum, current), c.expected);
    }
}

void hoverAt(QWidget* w, QPoint global) {
    const QPointF local = w->mapFromGlobal(QPointF(global));
    // Built by hand, so the test does not depend on where the real pointer is. sendEvent()
    // delivers it before returning, which is why the event may live on the stack.
    QHoverEvent hover(QEvent::HoverMove, local, QPointF(global), local);
    QApplication::sendEvent(w, &hover);
}
// These three convert from global points on each call, because the widget may have moved since the
// last one.
void pressAt(QWidget* w, QPoint global) { QTest::mousePress(w, Qt::LeftButton, {}, w->mapFromGlobal(global)); }
void moveTo(QWidget* w, QPoint global) { QTest::mouseMove(w, w->mapFromGlobal(global)); }
void releaseAt(QWidget* w, QPoint global) { QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(global)); }

TEST(MainWidget, FrameParts) {
    MainWidget frame;
    EXPECT_EQ(frame.objectName(), "mainwindow");
    EXPECT_EQ(frame.minimumSize(), QSize(1200, 800));
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame.GetUbuntuMenubarPointer()->objectName(), "menubarUbuntu");
    EXPECT_EQ(frame.zxGetMenuBar()->objectName(), "menubar");
    EXPECT_EQ(frame.zxGetToolBar()->objectName(), "toolbar");
    EXPECT_FALSE(frame.styleSheet().isEmpty());
    frame.show();
    EXPECT_EQ(frame.GetUbuntuMenubarPointer()->height(), 38);
    EXPECT_EQ(frame.zxGetMenuBar()->height(), 32);
    EXPECT_EQ(frame.zxGetStatusBarWidget()->height(), 24);
    EXPECT_TRUE(frame.zxGetMenuBar()->maxButton()->isHidden());
    EXPECT_FALSE(frame.GetUbuntuMenubarPointer()->maxButton()->isHidden());
    EXPECT_TRUE(frame.GetUbuntuMenubarPointer()->logoButton()->isHidden());
    EXPECT_TRUE(frame.promptWidget()->isHidden());

    QMenu file;
    frame.zxAddMenu("文件", &file);
    // A null menu adds no button, so the count below stays at 1.
    frame.zxAddMenu("空", nullptr);
    ASSERT_EQ(frame.zxGetMenuBar()->getMenuBar()->actions().size(), 1);
    EXPECT_EQ(frame.zxGetMenuBar()->getMenuBar()->actions()[0].button->text(), "文件");

    // Allocated on the heap because the frame becomes its parent and deletes it.
    auto* given = new QToolBar;  // the frame takes it over
    MainWidget withBar(nullptr, given);
    EXPECT_EQ(withBar.zxGetToolBar(), given);
    EXPECT_EQ(given->parentWidget(), &withBar);
}

TEST(MainWidget, RoundedCornersExceptWhenMaximised) {
    MainWidget frame;
    frame.show();
    EXPECT_FALSE(frame.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(frame.mask().contains(QPoint(15, 15)));
    frame.showMaximized();
    // Maximised, the mask has to cover the corner. Merely clearing it would not pass, since mask()
    // is then an empty region that contains no point.
    EXPECT_TRUE(frame.mask().contains(QPoint(0, 0)));
}

TEST(MainWidget, BorderHoverSetsCursorsAndTheTopBorderBlocksTheStrips) {
    MainWidget frame;
    frame.show();
    // Above the minimum of 1200 by 800, so the frame takes exactly this geometry and the global
    // points below fall where intended.
    frame.setGeometry(100, 100, 1300, 900);
    std::vector<Qt::CursorShape> shapes;
    QObject::connect(&frame, &FramelessWidget::CursorShapeChanged, [&](Qt::CursorShape s) { shapes.push_back(s); });
    zxMenuBar* title = frame.GetUbuntuMenubarPointer();

    hoverAt(&frame, QPoint(101, 500));
    EXPECT_TRUE(frame.cursorOverridden());
    EXPECT_EQ(frame.cursor().shape(), Qt::SizeHorCursor);
    hoverAt(&frame, QPoint(700, 102));
    EXPECT_EQ(frame.cursor().shape(), Qt::SizeVerCursor);
    // The top border lies over the title strip. Blocking both strips keeps a press meant for
    // resizing from also moving the window or counting as a title double click, which the next
    // check shows.
    EXPECT_TRUE(title->mouseEventClose());
    EXPECT_TRUE(frame.zxGetMenuBar()->mouseEventClose());

    int doubles = 0;
    QObject::connect(title, &zxMenuBar::doubleClicked, [&] { ++doubles; });
    QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(600, 20));
    EXPECT_EQ(doubles, 0);

    hoverAt(&frame, QPoint(700, 500));
    EXPECT_FALSE(frame.cursorOverridden());
    EXPECT_EQ(frame.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(title->mouseEventClose());
    // One signal per change of shape, the return to the arrow included.
    EXPECT_EQ(shapes, (std::vector<Qt::CursorShape>{Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::ArrowCursor}));

    frame.showMaximized();
    // On the left border again, but a maximised frame cannot be resized, so the cursor stays as it
    // is.
    hoverAt(&frame, QPoint(1, 300));
    EXPECT_FALSE(frame.cursorOverridden());
}

TEST(MainWidget, LeftBorderDragStopsAtTheMinimumWidth) {
    MainWidget frame;
    frame.show();
    frame.setGeometry(100, 100, 1300, 900);
    const QPoint left(101, 500);
    hoverAt(&frame, left);
    pressAt(&frame, left);
    moveTo(&frame, QPoint(80, 500));
    EXPECT_EQ(frame.geometry(), QRect(80, 100, 1320, 900));
    // The right side is at 1399, so x = 250 would leave 1150, less than 1200. The frame keeps the
    // last accepted geometry, and the drag goes on: the next move to 180 leaves 1220 and is taken.
    moveTo(&frame, QPoint(250, 500));
    EXPECT_EQ(frame.geometry(), QRect(80, 100, 1320, 900));
    moveTo(&frame, QPoint(180, 500));
    EXPECT_EQ(frame.geometry(), QRect(180, 100, 1220, 900));
    releaseAt(&frame, QPoint(180, 500));

    // The right border past the minimum is held by the widget's minimum size.
    const QPoint right(1399, 500);
    hoverAt(&frame, right);
    pressAt(&frame, right);
    // Asks for columns 180 to 900, a width of 721. Left and top stay, and the width ends at 1200.
    moveTo(&frame, QPoint(900, 500));
    releaseAt(&frame, QPoint(900, 500));
    EXPECT_EQ(frame.geometry(), QRect(180, 100, 1200, 900));
}

TEST(zxMenuBar, DraggingTheTitleOfAMaximisedWindowRestoresItUnderThePress) {
    MainWidget frame;
    frame.show();
    frame.showMaximized();
    ASSERT_TRUE(frame.isMaximized());
    zxMenuBar* title = frame.GetUbuntuMenubarPointer();
    std::vector<bool> written;
    QObject::connect(title, &zxMenuBar::showMaxWriteIni_signal, [&](bool m) { written.push_back(m); });
    const QPoint press = title->mapToGlobal(QPoint(400, 15));
    pressAt(title, press);
    moveTo(title, press + QPoint(6, 4));
    EXPECT_FALSE(frame.isMaximized());
    EXPECT_EQ(frame.size(), QSize(1200, 800));
    // The restored frame is centred on the press point, 1200 / 2 = 600 to its left, with its top
    // at the height of the press. The small move that started the drag is not added.
    EXPECT_EQ(frame.pos(), QPoint(press.x() - 600, press.y()));
    EXPECT_TRUE(title->maxButton()->styleSheet().contains("Button_WindowZoomIn_Regular_22.svg"));
    EXPECT_EQ(written, std::vector<bool>{false});

    // Later moves follow the cursor from the press point without a jump.
    moveTo(title, press + QPoint(20, 10));
    EXPECT_EQ(frame.pos(), QPoint(press.x() - 600 + 20, press.y() + 10));
    releaseAt(title, press + QPoint(20, 10));
}

TEST(zxMenuBar, DoubleClickOnTheTitleStripChangesOnlyTheImages) {
    MainWidget frame;
    frame.show();
    frame.setGeometry(100, 100, 1300, 900);
    zxMenuBar* title = frame.GetUbuntuMenubarPointer();
    int doubles = 0;
    std::vector<bool> written;
    QObject::connect(title, &zxMenuBar::doubleClicked, [&] { ++doubles; });
    QObject::connect(title, &zxMenuBar::showMaxWriteIni_signal, [&](bool m) { written.push_back(m); });
    QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(600, 20));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(written, std::vector<bool>{true});
    // The strip reports the double click and swaps its button image, but leaves the window state
    // alone. A connected slot must not expect the frame to be maximised already.
    EXPECT_FALSE(frame.isMaximized());
    EXPECT_TRUE(title->maxButton()->styleSheet().contains("Button_WindowZoomOut_Regular_22.svg"));

    // The strip without the drag flag ignores double clicks.
    int menuDoubles = 0;
    QObject::connect(frame.zxGetMenuBar(), &zxMenuBar::doubleClicked, [&] { ++menuDoubles; });
    QTest::mouseDClick(frame.zxGetMenuBar(), Qt::LeftButton, {}, QPoint(600, 10));
    EXPECT_EQ(menuDoubles, 0);
    EXPECT_FALSE(frame.isMaximized());
}

TEST(zxMenuBar, MaximiseButtonTogglesTheParent) {
    MainWidget frame;
    frame.show();
    zxMenuBar* title = frame.GetUbuntuMenubarPointer();
    std::vector<bool> written;
    QObject::connect(title, &zxMenuBar::showMaxWriteIni_signal, [&](bool m) { written.push_back(m); });
    title->maxButton()->click();
    EXPECT_TRUE(frame.isMaximized());
    title->maxButton()->click();
    EXPECT_FALSE(frame.isMaximized());
    // Here the window state does change, and each click reports the new state once.
    EXPECT_EQ(written, (std::vector<bool>{true, false}));
}

TEST(zxMenuBar, TitleStaysCentredAndNullMenusAreIgnored) {
    zxMenuBar strip;
    strip.resize(600, 38);
    strip.show();
    strip.SetTitleName("变量编辑器");
    QLabel* label = strip.titleLabel();
    ASSERT_NE(label, nullptr);
    // The strip has no parent and works alone. The second width checks that the label is placed
    // again on resize.
    EXPECT_EQ(label->pos(), QPoint((600 - label->width()) / 2, (38 - label->height()) / 2));
    strip.resize(900, 38);
    EXPECT_EQ(label->pos(), QPoint((900 - label->width()) / 2, (38 - label->height()) / 2));
    strip.addMenu("x", nullptr);
    strip.addBarAction(nullptr);
    EXPECT_TRUE(strip.getMenuBar()->actions().isEmpty());
    auto* extra = new QLabel("附加");
    strip.addWidget(extra, ORITATION_SECOND);
    // The second orientation maps to extension area 1, as the areas count from 0. The area becomes
    // the parent, so the label is deleted with the strip.
    EXPECT_EQ(extra->parentWidget(), strip.extensionArea(1));
    // Nothing to compare: the call passes by returning without adding or touching a widget.
    strip.addWidget(nullptr);
}

TEST(MainWidget, ProgressAndPromptForwarding) {
    MainWidget frame;
    frame.show();
    frame.resize(1400, 900);
    frame.ResponseProgressUpdate("加载", 30);
    EXPECT_FALSE(frame.zxGetStatusBarWidget()->progressWidget()->isHidden());
    EXPECT_EQ(frame.zxGetStatusBarWidget()->GetProgressBar()->value(), 30);
    frame.ResponseUpdatePrompt({{"已连接", 0}});
    EXPECT_TRUE(frame.promptWidget()->isVisible());
    // The prompt's left side is 333 pixels left of the frame's middle, 1400 / 2 - 333 = 367. After
    // the resize it must move to 467 without a new prompt being sent.
    EXPECT_EQ(frame.promptWidget()->pos(), QPoint(700 - 333, 5));
    frame.resize(1600, 900);
    EXPECT_EQ(frame.promptWidget()->pos(), QPoint(800 - 333, 5));
}

}  // namespace
