/*
 * Drives frameless pop-ups with synthetic mouse and hover events and checks their geometry,
 * cursor, shadow, window flags and signals. A drag goes press, move, release: on the title bar to
 * move or snap the window, on the pop-up itself to reach its borders. The resize tests hover
 * first, so that the region is known when the press comes. Window coordinates include a 30-pixel
 * shadow band around the frame, so an XS pop-up with a frame of 280 by 140 is a window of 340 by
 * 200.
 */
#include "zelvara/ZxViewBase/zx_pop_up_base.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QRect screenRect() { return QGuiApplication::primaryScreen()->geometry(); }

// Mouse events at global points, delivered the way the window system would: to `target`.
void pressAt(QWidget* target, QPoint global) {
    // The global point is mapped at the moment of sending. The window moves during a drag, so a
    // local point worked out earlier would no longer match the cursor.
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
}
void moveTo(QWidget* target, QPoint global) { QTest::mouseMove(target, target->mapFromGlobal(global)); }
void releaseAt(QWidget* target, QPoint global) {
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
}

// Sends the hover straight to the pop-up, with the old position equal to the new one, so the
// result depends on the given point and not on the real cursor.
void hoverAt(QWidget* popup, QPoint global) {
    const QPointF local = popup->mapFromGlobal(QPointF(global));
    QHoverEvent hover(QEvent::HoverMove, local, QPointF(global), local);
    QApplication::sendEvent(popup, &hover);
}

// A move with no button held, at a fixed point inside the window. It starts no drag and serves to
// make the pop-up look at its position again.
void plainMove(QWidget* popup) {
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), popup->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &move);
}

TEST(ZxPopUpBase, SizeClasses) {
    // The centre is half the frame's width, for example 190 for S at 380. Type 6 is none of the
    // named sizes and falls back to 600 by 400 with a centre of 0 and the taller title bar.
    struct Case {
        int type, width, height, centre, title;
    } cases[] = {{XS, 280, 140, 140, 28}, {S, 380, 240, 190, 28},  {M, 600, 406, 300, 38}, {L, 680, 486, 340, 38},
                 {XL, 840, 646, 420, 38}, {QF, 480, 686, 240, 38}, {6, 600, 400, 0, 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto type = static_cast<POPUPSIZE>(c.type);
        ZxPopUpBase popup(type);
        EXPECT_EQ(ZxPopUpBase::GetSizeWithType(type), QSize(c.width, c.height));
        EXPECT_EQ(popup.frameWidget()->minimumSize(), QSize(c.width, c.height));
        EXPECT_EQ(popup.titleBar()->centerSpace(type), c.centre);
        popup.show();
        EXPECT_TRUE(popup.styleSheet().contains(QString("min-height: %1px").arg(c.title)));
        // The sheet's height is the bar's content; its top and bottom borders come on top.
        EXPECT_EQ(popup.titleBar()->height(), c.title + 2);
        // The extra 60 is the shadow band of 30 on both sides.
        EXPECT_EQ(popup.size(), QSize(c.width + 60, c.height + 60));
        EXPECT_EQ(popup.contentsMargins(), QMargins(30, 30, 30, 30));
    }
    ZxPopUpBase fixed(XS);
    // A width set by hand takes precedence over the size class: the centre is 501 / 2, cut to 250,
    // and not the 140 of XS.
    fixed.SetSelfWidth(501);
    EXPECT_EQ(fixed.titleBar()->centerSpace(XS), 250);
}

TEST(ZxPopUpBase, ShowPopCentresTheFrameOnTheScreen) {
    ZxPopUpBase popup(S);
    popup.ShowPop();
    const QRect s = screenRect();
    // The frame is centred, not the window, so the band's 30 is taken off both coordinates. On a
    // 1920 by 1080 screen at the origin this gives x = (1920 - 380) / 2 - 30 = 740 and y = (1080 -
    // 240) / 2 - 30 = 390.
    EXPECT_EQ(popup.pos(), QPoint(s.x() + (s.width() - 380) / 2 - 30, s.y() + (s.height() - 240) / 2 - 30));
    EXPECT_TRUE(popup.isVisible());
}

TEST(ZxPopUpBase, DefaultsMoveOnlyByTheTitleBar) {
    ZxPopUpBase popup(XS);
    popup.show();
    popup.move(200, 150);
    const QRect start = popup.geometry();

    // A drag from the frame's left border neither moves nor resizes.
    const QPoint border = popup.mapToGlobal(QPoint(31, 100));
    // The point lies at x = 31, just past the 30-pixel band and so on the frame. SetMouseHover()
    // has not been called here, and the border therefore does not react.
    pressAt(&popup, border);
    moveTo(&popup, border + QPoint(-40, 10));
    releaseAt(&popup, border + QPoint(-40, 10));
    EXPECT_EQ(popup.geometry(), start);
    EXPECT_EQ(popup.cursor().shape(), Qt::ArrowCursor);

    // The title bar drags it by exactly the cursor's travel.
    ZxTitleBase* bar = popup.titleBar();
    const QPoint grip = bar->mapToGlobal(QPoint(20, 10));
    pressAt(bar, grip);
    moveTo(bar, grip + QPoint(3, 2));
    // Even a travel of 3 and 2 pixels moves the window, so the drag has no starting threshold to
    // overcome.
    EXPECT_EQ(popup.pos(), start.topLeft() + QPoint(3, 2));
    // Travel counts from the press, not from the previous move: the total is (50, 20), not (53,
    // 22).
    moveTo(bar, grip + QPoint(50, 20));
    releaseAt(bar, grip + QPoint(50, 20));
    EXPECT_EQ(popup.geometry(), start.translated(50, 20));

    // No-move keeps it in place.
    popup.SetNomove(true);
    // The bar has moved with the window, so the grip has to be worked out again.
    const QPoint grip2 = bar->mapToGlobal(QPoint(20, 10));
    pressAt(bar, grip2);
    moveTo(bar, grip2 + QPoint(30, 30));
    releaseAt(bar, grip2 + QPoint(30, 30));
    EXPECT_EQ(popup.geometry(), start.translated(50, 20));
}

TEST(ZxPopUpBase, ResizeShapeAtPressHoldsTheRegion) {
    ZxPopUpBase popup(XS);
    popup.SetMouseHover(true);
    popup.show();
    popup.move(100, 100);
    // The window covers x from 100 to 439, and 100 + 339 is its last pixel column.
    const QPoint right(100 + 339, 200);
    hoverAt(&popup, right);
    EXPECT_EQ(popup.resizeRegion(), 4);
    EXPECT_EQ(popup.cursor().shape(), Qt::SizeHorCursor);
    pressAt(&popup, right);
    releaseAt(&popup, right);

    // This point is in the top left corner, which would be region 1. The resize cursor that was up
    // at the press keeps region 4 in place.
    hoverAt(&popup, QPoint(105, 105));
    EXPECT_EQ(popup.resizeRegion(), 4);
    EXPECT_EQ(popup.cursor().shape(), Qt::SizeHorCursor);
    // Away from the borders the region drops to 0 and the arrow returns, even while the shape from
    // the press is held.
    hoverAt(&popup, QPoint(270, 200));
    EXPECT_EQ(popup.resizeRegion(), 0);
    EXPECT_EQ(popup.cursor().shape(), Qt::ArrowCursor);

    // An arrow at the press lets the borders change the cursor again.
    pressAt(&popup, QPoint(270, 200));
    releaseAt(&popup, QPoint(270, 200));
    // The same corner point as before now gives region 1, because the last press was made with an
    // arrow.
    hoverAt(&popup, QPoint(105, 105));
    EXPECT_EQ(popup.resizeRegion(), 1);
    EXPECT_EQ(popup.cursor().shape(), Qt::SizeFDiagCursor);
}

TEST(ZxPopUpBase, BorderDragResizesAndStopsAtTheMinimum) {
    ZxPopUpBase popup(XS);
    popup.SetMouseHover(true);
    popup.setFollowMouseMove(true);
    popup.show();
    popup.move(100, 100);
    popup.resize(500, 300);
    const QPoint left(105, 250);
    hoverAt(&popup, left);
    // The drag below relies on the region set by this hover, so the test stops here if the left
    // border was not recognised.
    ASSERT_EQ(popup.resizeRegion(), 8);
    pressAt(&popup, left);
    moveTo(&popup, left + QPoint(-20, 5));
    // The left edge follows the cursor by 20: x goes from 100 to 80 and the width from 500 to 520.
    // The 5 pixels of vertical travel have no effect on a side border.
    EXPECT_EQ(popup.geometry(), QRect(80, 100, 520, 300));
    // Moving 400 to the right asks for a width of 100, which is below the minimum, so the edge
    // stops early.
    moveTo(&popup, left + QPoint(400, 5));
    releaseAt(&popup, left + QPoint(400, 5));
    // The frame's minimum of 280 plus the shadow band, the right edge where it was.
    EXPECT_EQ(popup.geometry(), QRect(600 - 340, 100, 340, 300));
}

TEST(ZxPopUpBase, SnapToTopPreviewsAndMaximisesThenRestoresThePressGeometry) {
    ZxPopUpBase popup(XS);
    popup.setFollowMouseMove(true);
    popup.SetMoveTopShowMax(true);
    popup.show();
    popup.move(200, 200);
    // The geometry before the press is what the restore must bring back, not the place the drag
    // had reached when the window snapped.
    const QRect start = popup.geometry();
    const QRect s = screenRect();
    ZxTitleBase* bar = popup.titleBar();
    const QPoint grip = bar->mapToGlobal(QPoint(40, 10));
    pressAt(bar, grip);
    // Only the cursor has to reach the screen's top row; the window's own edge does not count.
    const QPoint top(grip.x(), s.y());
    moveTo(bar, top);
    EXPECT_TRUE(popup.frostWidget()->isVisible());
    EXPECT_EQ(popup.frostWidget()->geometry(), s);
    // Moving 40 pixels back down withdraws the preview, so the snap is not settled until the
    // button is released.
    moveTo(bar, top + QPoint(0, 40));
    EXPECT_FALSE(popup.frostWidget()->isVisible());
    moveTo(bar, top);
    releaseAt(bar, top);
    EXPECT_FALSE(popup.frostWidget()->isVisible());
    EXPECT_TRUE(popup.isMaximized());

    std::vector<bool> maxed;
    // Connected after the snap, so the list holds only the restore caused by the click below.
    QObject::connect(&popup, &ZxPopUpBase::MaxButtonClicked, [&](bool m) { maxed.push_back(m); });
    bar->maxButton()->click();
    EXPECT_FALSE(popup.isMaximized());
    EXPECT_EQ(popup.geometry(), start);
    EXPECT_EQ(popup.contentsMargins(), QMargins(30, 30, 30, 30));
    EXPECT_EQ(maxed, std::vector<bool>{false});
    EXPECT_TRUE(bar->maxButton()->property("normal").toBool());
}

TEST(ZxPopUpBase, SnapToSideEdgesAppliesTheHalfScreen) {
    // On a screen 1920 wide at the origin, the cursor at x = 0 aims at the left half. At x = 1919,
    // the last column, it aims at the right half, which starts at 960.
    const QRect s = screenRect();
    struct Case {
        int x;
        QRect target;
    } cases[] = {{s.x(), QRect(s.x(), s.y(), s.width() / 2, s.height())},
                 {s.x() + s.width() - 1, QRect(s.x() + s.width() / 2, s.y(), s.width() / 2, s.height())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ZxPopUpBase popup(XS);
        popup.setFollowMouseMove(true);
        popup.SetMoveTopShowMax(true);
        popup.show();
        popup.move(200, 200);
        ZxTitleBase* bar = popup.titleBar();
        const QPoint grip = bar->mapToGlobal(QPoint(40, 10));
        pressAt(bar, grip);
        // The height of 300 keeps the cursor away from the top edge, which would maximise the
        // window instead.
        const QPoint edge(c.x, 300);
        moveTo(bar, edge);
        EXPECT_TRUE(popup.frostWidget()->isVisible());
        EXPECT_EQ(popup.frostWidget()->geometry(), c.target);
        releaseAt(bar, edge);
        EXPECT_FALSE(popup.frostWidget()->isVisible());
        // A side snap only sets the geometry; the window does not enter the maximised state.
        EXPECT_FALSE(popup.isMaximized());
        EXPECT_EQ(popup.geometry(), c.target);
    }
}

TEST(ZxPopUpBase, WithoutTheSnapFlagTheTopEdgeOnlyMoves) {
    ZxPopUpBase popup(XS);
    popup.setFollowMouseMove(true);
    popup.show();
    popup.move(200, 200);
    ZxTitleBase* bar = popup.titleBar();
    const QPoint grip = bar->mapToGlobal(QPoint(40, 10));
    pressAt(bar, grip);
    moveTo(bar, QPoint(grip.x(), 0));
    releaseAt(bar, QPoint(grip.x(), 0));
    EXPECT_FALSE(popup.frostWidget()->isVisible());
    EXPECT_FALSE(popup.isMaximized());
    // The cursor travels from grip.y() up to 0, so the window moves up by grip.y(). The grip lies
    // below the window's top at 200, which makes the new y negative: the window may pass the
    // screen's edge.
    EXPECT_EQ(popup.pos(), QPoint(200, 200 - grip.y()));
}

TEST(ZxPopUpBase, ExecClosedByTheTitleBarReturnsZeroAfterCloseSignal) {
    // Both values of the flag must give the same order of events and the same result.
    for (bool userFlag : {false, true}) {
        SCOPED_TRACE(userFlag);
        ZxPopUpBase popup(S);
        popup.SetCloseSlotUserFlag(userFlag);
        std::vector<std::string> order;
        QObject::connect(&popup, &ZxPopUpBase::CloseSignal, [&] { order.push_back("CloseSignal"); });
        // Queued before Exec(), which blocks; the timer then fires inside the pop-up's own loop.
        QTimer::singleShot(0, &popup, [&] {
            order.push_back("click");
            popup.titleBar()->closeButton()->click();
        });
        const int result = popup.Exec();
        order.push_back("returned");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(order, (std::vector<std::string>{"click", "CloseSignal", "returned"}));
        EXPECT_FALSE(popup.isVisible());
        // Exec() makes the pop-up application modal, and the modality is still set after it
        // returns.
        EXPECT_EQ(popup.windowModality(), Qt::ApplicationModal);
    }
}

TEST(ZxPopUpBase, LeftShadowMarginFollowsTheScreenEdge) {
    ZxPopUpBase popup(XS);
    popup.show();
    popup.move(-5, 100);
    // The margin is checked after a mouse move, since that is the event that brings it up to date
    // with the new position.
    plainMove(&popup);
    EXPECT_EQ(popup.contentsMargins(), QMargins(0, 30, 30, 30));
    popup.move(0, 100);
    plainMove(&popup);
    // An x of exactly 0 already counts as touching the edge, so the left margin stays 0. The other
    // three sides keep their 30.
    EXPECT_EQ(popup.contentsMargins(), QMargins(0, 30, 30, 30));
    popup.move(40, 100);
    plainMove(&popup);
    EXPECT_EQ(popup.contentsMargins(), QMargins(30, 30, 30, 30));
}

TEST(ZxTitleBase, MaximiseButtonTogglesStateIconsAndSignal) {
    ZxPopUpBase popup(M);
    popup.SetTitleText("数据导入");
    EXPECT_EQ(popup.windowTitle(), "数据导入");
    popup.show();
    popup.move(50, 50);
    const QRect start = popup.geometry();
    ZxTitleBase* bar = popup.titleBar();
    std::vector<bool> maxed;
    QObject::connect(&popup, &ZxPopUpBase::MaxButtonClicked, [&](bool m) { maxed.push_back(m); });

    bar->maxButton()->click();
    EXPECT_TRUE(popup.isMaximized());
    // A maximised window has no shadow band, so all margins go to 0 and come back as 30 on
    // restore.
    EXPECT_EQ(popup.contentsMargins(), QMargins());
    EXPECT_FALSE(bar->maxButton()->property("normal").toBool());
    // The icon shows what a click would do next: windowing while maximised, maximise while normal.
    EXPECT_TRUE(bar->maxButton()->styleSheet().contains("btn_titlebar_windowing_normal_16_ubuntu.svg"));

    // A double click toggles back; without a restore flag the window manager's normal geometry is kept.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(popup.isMaximized());
    EXPECT_EQ(popup.contentsMargins(), QMargins(30, 30, 30, 30));
    EXPECT_TRUE(bar->maxButton()->styleSheet().contains("btn_titlebar_maximize_normal_16_ubuntu.svg"));
    EXPECT_EQ(maxed, (std::vector<bool>{true, false}));

    // Without the maximise option a double click does nothing.
    popup.SetEnableOptions(ZxTitleBase::CloseButton);
    EXPECT_TRUE(bar->maxButton()->isHidden());
    EXPECT_TRUE(bar->minButton()->isHidden());
    EXPECT_FALSE(bar->closeButton()->isHidden());
    EXPECT_TRUE(bar->logoButton()->isHidden());
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(popup.isMaximized());
    // The list still has the two entries from before, so the refused double click sent no signal
    // either.
    EXPECT_EQ(maxed.size(), 2u);
    (void)start;
}

TEST(ZxTitleBase, DraggingAMaximisedWindowRestoresItUnderTheCursor) {
    ZxPopUpBase popup(XS);
    popup.show();
    popup.move(100, 100);
    const QSize normal = popup.size();
    ZxTitleBase* bar = popup.titleBar();
    // Toggles the window state, here from normal to maximised.
    bar->ShowTransition();
    ASSERT_TRUE(popup.isMaximized());
    const QPoint grip = bar->mapToGlobal(QPoint(300, 10));
    pressAt(bar, grip);
    // The first move of the drag already restores the window to its earlier size.
    moveTo(bar, grip + QPoint(5, 5));
    EXPECT_FALSE(popup.isMaximized());
    EXPECT_EQ(popup.size(), normal);
    const QPoint cursor = grip + QPoint(5, 5);
    // The restored window is placed with the cursor at half its width and half the bar's height.
    // For XS, 340 wide, its left edge lies 170 pixels left of the cursor.
    EXPECT_EQ(popup.pos(), QPoint(cursor.x() - normal.width() / 2, cursor.y() - bar->height() / 2));
    releaseAt(bar, cursor);
}

QImage renderedPopup(QWidget& popup) {
    QImage image(popup.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; starting from transparent makes the alpha checks depend
    // only on what the pop-up paints.
    image.fill(Qt::transparent);
    popup.render(&image);
    return image;
}

TEST(ZxPopUpBase, ShadowBandFollowsTheSize) {
    ZxPopUpBase popup(XS);
    popup.show();
    // The first size comes back at the end, so a shadow kept from the size in between would be
    // noticed.
    for (QSize size : {QSize(340, 200), QSize(500, 260), QSize(340, 200)}) {
        SCOPED_TRACE(size.width());
        popup.resize(size);
        const QImage image = renderedPopup(popup);
        const int w = size.width(), h = size.height();
        EXPECT_EQ(qAlpha(image.pixel(0, h / 2)), 0);
        EXPECT_EQ(qAlpha(image.pixel(w - 1, h / 2)), 0);
        // Column 15 is the middle of the 30-pixel band, and w - 16 is its mirror on the right. The
        // two must match exactly, while the outermost columns stay clear.
        EXPECT_GT(qAlpha(image.pixel(15, h / 2)), 0);
        EXPECT_GT(qAlpha(image.pixel(w - 16, h / 2)), 0);
        EXPECT_GT(qAlpha(image.pixel(w / 2, h - 16)), 0);
        EXPECT_EQ(image.pixel(15, h / 2), image.pixel(w - 16, h / 2));
    }
}

// The band as the nested rounded rectangles paint it, filled one over another with a growing path.
QImage nestedBand(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath path;
    // With the odd-even rule, a growing path of nested rectangles fills alternate rings, so each
    // pass tints only some of the band.
    path.setFillRule(Qt::OddEvenFill);
    for (int i = 0; i < 30; ++i) {
        // The inset runs from 30 down to 1, from the inside out. The alpha is cut to a whole
        // number: 3 at i = 0, 1 at i = 15 and 0 at i = 25, so the outermost rings add no colour.
        const int d = 30 - i;
        path.addRoundedRect(d, d, size.width() - 2 * d, size.height() - 2 * d, 12, 12);
        painter.fillPath(path, QColor(1, 2, 3, static_cast<int>(3 * (1 - i / 30.0))));
    }
    // The painter has to let go of the image before the image is converted and returned.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(ZxPopUpBase, ShadowBandIsTheNestedRectanglesAtEverySize) {
    ZxPopUpBase popup(XS);
    popup.show();
    int compared = 0;
    for (QSize size : {QSize(280, 140), QSize(900, 706), QSize(401, 333), QSize(89, 89), QSize(95, 120)}) {
        SCOPED_TRACE(size.width());
        // The minimum sizes of window and frame are lifted, because the list goes down to 89 by
        // 89, below the usual 340 by 200 of XS.
        popup.setMinimumSize(0, 0);
        popup.frameWidget()->setMinimumSize(0, 0);
        popup.resize(size);
        // A size that the window does not take on is left out. The count checked at the end makes
        // sure that at least three were really compared.
        if (popup.size() != size) continue;
        ++compared;
        const QImage image = renderedPopup(popup);
        const QImage want = nestedBand(size);
        int differ = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // Only the outer 30 pixels on each side are compared, because the frame covers the
                // rest. At 89 by 89 just 29 pixels remain between the bands.
                const bool band = x < 30 || y < 30 || x >= size.width() - 30 || y >= size.height() - 30;
                if (band && image.pixel(x, y) != want.pixel(x, y)) ++differ;
            }
        EXPECT_EQ(differ, 0);
    }
    EXPECT_GE(compared, 3);
}

TEST(ZxPopUpBase, CentralWidgetReplacementAndNullIgnored) {
    ZxPopUpBase popup(M);
    QWidget* first = popup.GetCentralWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "CentralWidgetBase");
    popup.SetCentralWidget(nullptr);
    EXPECT_EQ(popup.GetCentralWidget(), first);
    // A QPointer turns null when its object is destroyed. The check below runs without an event
    // loop in between, so the old widget must be deleted at once and not later.
    QPointer<QWidget> old(first);
    auto* label = new QLabel("内容");
    popup.SetCentralWidget(label);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(popup.GetCentralWidget(), label);
    EXPECT_EQ(label->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // The new widget takes the second place in the frame's layout, index 1.
    EXPECT_EQ(popup.frameWidget()->layout()->indexOf(label), 1);
}

// Every point of the title bar belongs to it, so a press anywhere on it can drag the window; the
// status row, which lies over the title bar's left end, is there only once a status is set, and
// then shows even on a pop-up already on screen.
TEST(ZxPopUpBase, TheWholeTitleBarTakesPressesUntilAStatusIsSet) {
    ZxPopUpBase popup(XS);
    popup.show();
    ZxTitleBase* bar = popup.titleBar();
    for (const QPoint at : {QPoint(2, 2), QPoint(20, 10), QPoint(90, 25), QPoint(150, 10)}) {
        // childAt() returns the deepest widget at the point, so a hit on a label or button inside
        // the bar counts as the bar too.
        QWidget* hit = popup.childAt(popup.mapFromGlobal(bar->mapToGlobal(at)));
        EXPECT_TRUE(hit == bar || bar->isAncestorOf(hit)) << at.x() << "," << at.y();
    }
    popup.SetStatusCenterText("3 项");
    QWidget* status = popup.statusWidget();
    ASSERT_NE(status, nullptr);
    // No further show() is called: a row made while the pop-up is on screen has to show itself.
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(popup.statusWidget(), status);
    auto* center = status->findChild<QLabel*>("statusCenterLabel_");
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->text(), "3 项");
    EXPECT_EQ(center->alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(center->isVisible());
}

TEST(ZxPopUpBase, KeepInsideParentAndModality) {
    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    ZxPopUpBase popup(XS, &parent);
    popup.SetMoveTopShowMax(true);
    popup.SetUnenableMoveParentWidget(true);
    popup.SetMoveTopShowMax(true);  // refused while kept inside
    // The parent spans x from 100 to 899, so a pop-up at 50 sticks out on the left by 50. The call
    // below moves it to 100 and leaves y and the size alone, as they already fit.
    popup.setGeometry(50, 300, 340, 200);
    popup.SetUnableMoveOut(&parent);
    EXPECT_EQ(popup.geometry(), QRect(100, 300, 340, 200));
    // A null widget is accepted and leaves the geometry as it is.
    popup.SetUnableMoveOut(nullptr);
    EXPECT_EQ(popup.geometry(), QRect(100, 300, 340, 200));

    EXPECT_EQ(popup.windowModality(), Qt::NonModal);
    popup.SetPopUpWidgetModal(true);
    // This setter makes the pop-up window modal, unlike Exec(), which makes it application modal.
    EXPECT_EQ(popup.windowModality(), Qt::WindowModal);
    EXPECT_TRUE(popup.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popup.windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace

namespace {

// The hints reach the native window whether they were set before it existed or after, and the
// title bar's sheet, set before its buttons, still sizes them.
TEST(ZxPopUpBase, HintsBeforeAndAfterTheWindowExists) {
    struct Case {
        bool shownFirst, top;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shownFirst) + std::to_string(c.top));
        ZxPopUpBase popup(M);
        // The native window exists only after the first show(), so this decides whether the hints
        // are set before or after its creation.
        if (c.shownFirst) popup.show();
        c.top ? popup.ShowTop() : popup.ShowBottom();
        const Qt::WindowType hint = c.top ? Qt::WindowStaysOnTopHint : Qt::WindowStaysOnBottomHint;
        EXPECT_TRUE(popup.windowFlags().testFlag(hint));
        EXPECT_TRUE(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(popup.isWindow());
        // Changing window flags can hide a visible widget in Qt, so the pop-up is shown again
        // before its native window is checked.
        popup.show();
        ASSERT_NE(popup.windowHandle(), nullptr);
        // The widget's flags and the native window's flags are held separately; a hint missing
        // here would have no effect on the real window.
        EXPECT_TRUE(popup.windowHandle()->flags().testFlag(hint));
        EXPECT_TRUE(popup.windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
        auto* close = popup.titleBar()->findChild<QPushButton*>("TitleBaseClose");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->sizeHint(), QSize(20, 20));
    }
}

}  // namespace
