// One QApplication on the X server the wrapper started, with a scratch HOME.
#include "zelvara/ZxViewBase/frameless_helper.hpp"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(FramelessShadowOnX, ShownTranslucentWithItsBand) {
    QFramelessWidget window(nullptr, true, true);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.windowHandle()->format().alphaBufferSize(), 8);
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    // Steps of the band count from 1 at the outer edge: column 9 is step 10, and row 4 below is
    // step 5. Both samples lie halfway along a side, at 100 of 200 and 150 of 300, clear of the
    // corners.
    EXPECT_EQ(qAlpha(shot.pixel(9, 100)), QDrawShadowHelper::shadowAlpha(10, 10, true));
    EXPECT_EQ(qAlpha(shot.pixel(150, 4)), QDrawShadowHelper::shadowAlpha(5, 10, true));
}

}  // namespace
