/*
 * Checks two shadow widgets. ShadowBase puts a content widget into a panel with a drop shadow and
 * grows by the margin the shadow needs; ShadowWidget is laid around a given rectangle and takes
 * neither focus nor mouse.
 */
#include "zelvara/ZxViewBase/shadow_widgets.hpp"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ShadowBase, SizesAndPlacesTheInnerPanel) {
    // At width 100 the wide type adds 20 pixels per side and the others 4. MovePos subtracts that
    // margin from x only: 300 - 20 = 280, 300 - 4 = 296. The value 9 gives the same results as
    // BOX_NORMAL.
    struct Case {
        int type, width, x;
        QPointF offset;
    } cases[] = {{BOX_NORMAL, 108, 296, {1, 2}}, {BOX_WIDE, 140, 280, {0, 0}}, {BOX_DOWN, 108, 296, {0, 2}},
                 {9, 108, 296, {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ShadowBase box(static_cast<BOX_TYPE_ENUM>(c.type));
        box.SetInnerWidget(new QLabel("内容"));
        box.SetFixWidth(100);
        box.SetFixHeight(50);
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.height(), c.type == BOX_WIDE ? 70 : 54);
        box.MovePos(300, 200);
        EXPECT_EQ(box.pos(), QPoint(c.x, 200));
        auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(box.innerPanel()->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->offset(), c.offset);
        EXPECT_EQ(effect->blurRadius(), 20);
        EXPECT_EQ(box.innerPanel()->findChildren<QLabel*>().size(), 1);
    }
}

TEST(ShadowWidget, OverlayAroundARectangleTakesNoFocusOrMouse) {
    ShadowWidget overlay;
    overlay.SetWidgetLocal(QRect(100, 100, 200, 50));
    // The overlay reaches 25 pixels beyond the rectangle on each side: 100 - 25 = 75, 200 + 50 =
    // 250, 50 + 50 = 100.
    EXPECT_EQ(overlay.pos(), QPoint(75, 75));
    EXPECT_EQ(overlay.size(), QSize(250, 100));
    EXPECT_TRUE(overlay.isHidden());
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(overlay.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(overlay.focusPolicy(), Qt::NoFocus);
    overlay.show();
    overlay.activateWindow();
    overlay.setFocus();
    EXPECT_FALSE(overlay.hasFocus());
}

}  // namespace
