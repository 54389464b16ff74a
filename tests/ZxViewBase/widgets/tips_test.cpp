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

#include <QTextEdit>
#include <QTextDocument>

namespace {

TEST(ZxTipWidget, HoverOffsetsAboveAndBelowThePointer) {
    ZxTipWidget tip("标题", "说明文字");
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(s.center());
    struct Case {
        bool above;
        QPoint offset;
    } cases[] = {{true, {-15, -45}}, {false, {0, 18}}};
    for (const Case& c : cases) {
        tip.SetTipUpCorsor(c.above);
        EXPECT_EQ(tip.hoverOffset(), c.offset);
        EXPECT_EQ(tip.HoverPosition(), QCursor::pos() + c.offset) << c.above;
    }
}

TEST(ZxTipWidget, TitleWithoutTextRoundsTheTitleBox) {
    ZxTipWidget tip;
    tip.SetTitleAText("标题", "");
    tip.UpdateTip();
    EXPECT_TRUE(tip.textBox()->isHidden());
    EXPECT_FALSE(tip.titleBox()->isHidden());
    const QString sheet = tip.titleBox()->styleSheet();
    for (const char* corner : {"border-top-left-radius: 4px", "border-top-right-radius: 4px",
                               "border-bottom-left-radius: 4px", "border-bottom-right-radius: 4px"})
        EXPECT_TRUE(sheet.contains(corner)) << corner;
    EXPECT_FALSE(sheet.contains("border-bottom: 0px"));
    EXPECT_EQ(tip.height(), qRound(tip.titleBox()->document()->size().height()) + 7);
    EXPECT_FALSE(tip.isVisible());

    // No title: the text turns 12 px and stays so once a title is set.
    ZxTipWidget plain;
    plain.SetTitleAText("", "说明");
    EXPECT_EQ(plain.textBox()->font().pixelSize(), 12);
    plain.SetTitleAText("标题", "说明");
    EXPECT_EQ(plain.textBox()->font().pixelSize(), 12);
    EXPECT_TRUE(plain.textBox()->styleSheet().contains("border-top: 0px"));
}

}  // namespace
