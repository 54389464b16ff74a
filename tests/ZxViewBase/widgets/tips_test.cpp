#include "zelvara/ZxViewBase/zx_tips.hpp"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ZxTiplable, SizesOneLineAndWrappedTexts) {
    QWidget marker;
    ZxTiplable tip("帮助", &marker);
    const QFontMetrics fm(tip.label()->tipFont());
    EXPECT_EQ(tip.size(), QSize(fm.horizontalAdvance("帮助") + 18, fm.ascent() + fm.lineSpacing()));

    const QString longLine = QString("很长的说明文字").repeated(6);
    ASSERT_GT(fm.horizontalAdvance(longLine), 220);
    tip.SetToolTipText(longLine);
    EXPECT_EQ(tip.width(), 238);
    const QStringList lines = tip.label()->Lines(fm, longLine, 212);
    ASSERT_GE(lines.size(), 2);
    for (const QString& l : lines) EXPECT_LE(fm.horizontalAdvance(l), 212) << l.toStdString();
    EXPECT_EQ(lines.join(""), longLine);  // nothing lost
    EXPECT_EQ(tip.height(), fm.ascent() + fm.lineSpacing() * int(lines.size()));

    // Parts separated by "\n", one of them wrapped: every line counted once, so none overlaps.
    const QString mixed = "第一行\n" + longLine + "\n";
    tip.SetToolTipText(mixed);
    EXPECT_EQ(tip.height(), fm.ascent() + fm.lineSpacing() * (int(lines.size()) + 2));
    EXPECT_TRUE(tip.label()->splitTextByWidth(fm, "", 100).isEmpty());
}

TEST(PlaceFloatingTip, StaysOnTheScreenUnderThePointer) {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    const QSize size(118, 30);
    EXPECT_EQ(PlaceFloatingTip(size, s.topLeft() + QPoint(5, 5), {10, 15}), s.topLeft() + QPoint(15, 20));
    EXPECT_EQ(PlaceFloatingTip(size, s.bottomRight() - QPoint(2, 2), {10, 15}),
              QPoint(s.right() - 118, s.bottom() - 30));
    EXPECT_FALSE(PlaceFloatingTip(size, QPoint(-100000, -100000), {10, 15}).has_value());
}

TEST(ZxTiplable, ShowsAfterOneSecondOfHoverOnly) {
    QWidget marker;
    ZxTiplable tip("帮助", &marker);
    marker.installEventFilter(&tip);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(&marker, &enter);
    QTest::qWait(300);
    QCoreApplication::sendEvent(&marker, &leave);
    QTest::qWait(900);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(ZxTiplable::ShowTimer()->isActive());

    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    QCoreApplication::sendEvent(&marker, &enter);
    EXPECT_TRUE(ZxTiplable::ShowTimer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip.isVisible(); }, 1500));
    QCoreApplication::sendEvent(&marker, &leave);
    EXPECT_FALSE(tip.isVisible());
}

}  // namespace
