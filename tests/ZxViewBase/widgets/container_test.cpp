// Content containers and the rounded pop-up: its size around the content and where a press closes it.
#include "zelvara/ZxViewBase/widgetlib/container.hpp"

#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zelv::widgets::container;

// Reports exactly the size it is given, so the containers' sizes can be checked without depending
// on fonts or style.
struct Hinted : QWidget {
    QSize hint;
    explicit Hinted(QSize h) : hint(h) {}
    QSize sizeHint() const override { return hint; }
};

TEST(WidgetContainers, ContentIsReplacedAndTheFormerOneKept) {
    RoundCornerContainer box;
    box.setupComponents();
    // Without content there is nothing to measure, so the hint is that of a plain QWidget.
    EXPECT_EQ(box.sizeHint(), box.QWidget::sizeHint());
    ASSERT_TRUE(box.dropShadowEffect());
    EXPECT_EQ(box.dropShadowEffect()->blurRadius(), 20);
    QPointer<Hinted> a = new Hinted(QSize(50, 30));
    auto* b = new Hinted(QSize(70, 10));
    EXPECT_EQ(box.setContentWidget(a), nullptr);
    EXPECT_EQ(box.sizeHint(), QSize(50, 30));
    // The replaced widget is handed back alive and the caller takes charge of it, hence the
    // explicit delete at the end. The QPointer would turn null if the container had destroyed it.
    EXPECT_EQ(box.setContentWidget(b), a.data());
    EXPECT_TRUE(a);
    EXPECT_EQ(box.sizeHint(), QSize(70, 10));
    delete a.data();
}

TEST(WidgetContainers, PopupSurroundsItsContentAndClosesOnAPressOutside) {
    RoundPopupContainer popup;
    popup.setupComponents();
    EXPECT_EQ(popup.dropShadowEffect(), nullptr);
    ASSERT_TRUE(popup.innerContainer()->dropShadowEffect());
    EXPECT_EQ(popup.innerContainer()->dropShadowEffect()->offset(), QPointF(2, 4));
    popup.setContentWidget(new Hinted(QSize(200, 100)));
    QWidget anchor;
    anchor.resize(80, 30);
    anchor.show();
    popup.show(&anchor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    // A margin of 20 surrounds the content: 200 + 40 by 100 + 40.
    EXPECT_EQ(popup.size(), QSize(240, 140));
    // The margin is offset so that the content, not the window, lines up with the anchor: 20 to
    // the left, and 30 - 20 = 10 down, which puts the content's top at the anchor's lower edge.
    EXPECT_EQ(popup.pos(), anchor.mapToGlobal(QPoint(-20, 10)));

    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(popup.isVisible());
    // The content covers x 20 to 219 and y 20 to 119, so this press and the one before hit its
    // opposite corners. A press at (10, 10) lands in the margin and closes the pop-up.
    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(219, 119));
    EXPECT_TRUE(popup.isVisible());
    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(popup.isVisible());
}

TEST(WidgetContainers, PopupHidesWhenItsContentLosesFocus) {
    RoundPopupContainer popup;
    popup.setupComponents();
    auto* content = new Hinted(QSize(40, 20));
    popup.setContentWidget(content);
    // The container sets this policy itself; without it the content could not take the focus whose
    // loss closes the pop-up.
    EXPECT_EQ(content->focusPolicy(), Qt::StrongFocus);
    int in = 0, out = 0;
    popup.setFocusInCallback([&] { ++in; });
    popup.setFocusOutCallback([&] { ++out; });
    // An anchor is optional; without one the pop-up is still shown.
    popup.show(nullptr);
    QFocusEvent focus_in(QEvent::FocusIn);
    // Sent straight to the content, so the result does not depend on whether the window system
    // grants focus.
    QCoreApplication::sendEvent(content, &focus_in);
    EXPECT_EQ(in, 1);
    EXPECT_TRUE(popup.isVisible());
    QFocusEvent focus_out(QEvent::FocusOut);
    QCoreApplication::sendEvent(content, &focus_out);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(popup.isVisible());
}

}  // namespace
