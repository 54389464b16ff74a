/*
 * Checks the header widget from outside: how a path is shortened to the width of its area, how the
 * path label follows resizes, which signals the menu and a mouse click send, and how the focus
 * mark reaches the style sheet. Each test builds its own header, so no state carries over between
 * tests. Fit is judged against widths measured by pathWidth, not against fixed strings. Where
 * layout, a menu or painting has to settle first, the event loop runs before the result is read.
 */
#include "zelvara/ZxViewBase/zx_widget_header.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The fit checks hold only while this family and pixel size match the font ElideText measures
// with; with another font, the boundary of one character more or less would shift.
int pathWidth(const QString& text) {
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(12);
    return QFontMetrics(font).horizontalAdvance(text);
}

TEST(ZxWidgetHeader, PathsAreElidedFromTheLeftToFitTheArea) {
    ZxWidgetHeader header(QString(), true);
    const QString path = "/home/user/projects/numerics/solvers/newton_raphson.m";
    // A wide area leaves the path whole and width 0 gives an empty string, but an area one pixel
    // too narrow for the dots still gets the dots.
    struct Case {
        int areaWidth;
        const char* expected;  // null: the longest fitting tail after "..."
    } cases[] = {{2000, "/home/user/projects/numerics/solvers/newton_raphson.m"},
                 {120, nullptr},
                 {0, ""},
                 {pathWidth("...") - 1, "..."}};
    for (const Case& c : cases) {
        header.widgetArea()->resize(c.areaWidth, 20);
        const QString got = header.ElideText(path);
        if (c.expected) {
            EXPECT_EQ(got, c.expected) << c.areaWidth;
            continue;
        }
        ASSERT_TRUE(got.startsWith("...")) << got.toStdString();
        const QString tail = got.mid(3);
        EXPECT_TRUE(path.endsWith(tail));
        EXPECT_LE(pathWidth(got), c.areaWidth);
        // One more character would not fit.
        EXPECT_GT(pathWidth("..." + path.right(tail.size() + 1)), c.areaWidth);
    }
    // Even a path of one character becomes the dots once the area is narrower than they are.
    header.widgetArea()->resize(pathWidth("...") - 1, 20);
    EXPECT_EQ(header.ElideText("i"), "...");
}

TEST(ZxWidgetHeader, SetPathFollowsResizesUntilCleared) {
    ZxWidgetHeader header(QString(), true);
    header.resize(600, 30);
    header.show();
    const QString path = "/home/user/projects/numerics/solvers/newton_raphson.m";
    header.SetPathTileText(path);
    EXPECT_EQ(header.pathLabel()->text(), path);
    header.resize(200, 30);
    QApplication::processEvents();
    EXPECT_TRUE(header.pathLabel()->text().startsWith("..."));
    EXPECT_NE(header.pathLabel()->text(), path);
    header.SetPathTileText("");
    EXPECT_EQ(header.pathLabel()->text(), "");
    // At 700 pixels a path still held for the label would come back, so an empty label shows that
    // clearing also ends the tracking of resizes.
    header.resize(700, 30);
    QApplication::processEvents();
    EXPECT_EQ(header.pathLabel()->text(), "");

    // A default header has no path label. Setting a path and resizing must cope with the null
    // label, and the full path is still kept for pathText().
    ZxWidgetHeader plain;
    EXPECT_EQ(plain.pathLabel(), nullptr);
    plain.SetPathTileText(path);
    plain.resize(300, 30);
    EXPECT_EQ(plain.pathText(), path);
}

TEST(ZxWidgetHeader, TheMenuReportsFocusAndHides) {
    ZxWidgetHeader header;
    header.resize(300, 30);
    header.show();
    QSignalSpy focus(&header, &ZxWidgetHeader::ClickStatusFocusSignal);
    QSignalSpy hide(&header, &ZxWidgetHeader::hidePannalSiganl);
    QString whileOpen;
    int focusWhileOpen = -1;
    // Armed before the click because a menu that runs its own event loop would hold click() until
    // it closes. The timer fires inside that loop, records the open state and then closes the
    // menu.
    QTimer::singleShot(30, [&] {
        whileOpen = header.moreButton()->property("clicktn").toString();
        focusWhileOpen = int(focus.size());
        // Triggering an action from code does not close the menu, hence the separate close().
        header.menu()->actions().first()->trigger();
        header.menu()->close();
    });
    header.moreButton()->click();
    // Outlasts the 30 ms timer even if click() returns at once; the lambda refers to locals of
    // this test and has to run before they go away.
    QTest::qWait(60);
    EXPECT_EQ(whileOpen, "select");
    EXPECT_EQ(focusWhileOpen, 1);
    // One signal came by the time the menu was open, and a second by the time it had closed.
    EXPECT_EQ(focus.size(), 2);
    EXPECT_EQ(header.moreButton()->property("clicktn").toString(), "normal");
    EXPECT_EQ(hide.size(), 1);

    QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(focus.size(), 3);
}

TEST(ZxWidgetHeader, FocusStateAndCompactForm) {
    ZxWidgetHeader header;
    EXPECT_EQ(header.objectName(), "titleWidget");
    EXPECT_EQ(header.titleLabel()->text(), " 地址导航栏");
    EXPECT_EQ(header.outline()->property("focusStatus").toString(), "nofocus");
    header.SetFlagStyle(true);
    EXPECT_EQ(header.outline()->property("focusStatus").toString(), "focus");

    ZxWidgetHeader compact(QString(), false, CompactTitle);
    EXPECT_EQ(compact.titleLabel(), nullptr);
    EXPECT_TRUE(compact.moreButton()->styleSheet().contains("clicktn"));
    // The compact form has no title label and was built without a path, so these calls pass simply
    // by not touching a missing label.
    compact.setTitleText("x");
    compact.SetPathTileText("/a");
    compact.SetFlagStyle(true);
}

// The outline's look follows its mark through any order of changes, repeats included.
TEST(ZxWidgetHeader, OutlineLookFollowsTheFocusMark) {
    ZxWidgetHeader header;
    // Qt does not restyle a widget just because a dynamic property used in a selector changes.
    // Reading back the painted colour therefore tests more than the property: the style must be
    // applied again after each change.
    header.setStyleSheet(R"(#outLine[focusStatus="focus"] { background: #00ff00; }
                            #outLine[focusStatus="nofocus"] { background: #ff0000; })");
    header.resize(300, 60);
    header.show();
    QApplication::processEvents();
    const auto colour = [&header] {
        QApplication::processEvents();
        return header.outline()->grab().toImage().pixelColor(1, 1).name();
    };
    EXPECT_EQ(colour(), "#ff0000");
    // Both values occur twice in a row, so setting the current state again must leave the colour
    // as it is.
    const struct {
        bool focus;
        const char* expected;
    } steps[] = {{false, "#ff0000"}, {true, "#00ff00"}, {true, "#00ff00"}, {false, "#ff0000"}, {false, "#ff0000"},
                 {true, "#00ff00"}};
    for (const auto& step : steps) {
        header.SetFlagStyle(step.focus);
        EXPECT_EQ(colour(), step.expected) << step.focus;
    }
}

}  // namespace
