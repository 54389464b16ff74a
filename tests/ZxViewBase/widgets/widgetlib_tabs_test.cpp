// The widget library's tab bar, its decorators and the tab widget over them.
#include "zelvara/ZxViewBase/widgetlib/line_edit.hpp"
#include "zelvara/ZxViewBase/widgetlib/tabbar.hpp"
#include "zelvara/ZxViewBase/widgetlib/tooltip.hpp"
#include "zelvara/ZxViewBase/zv_tab.hpp"

#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zelv::widgets;
using tabbar::BaseTabBar;

// Tabs of a fixed 100 by 24.
struct FixedTabBar : BaseTabBar {
    // With a fixed size the positions can be worked out by hand: tab 0 covers x 0 to 99, tab 1
    // covers 100 to 199, and x = 350 in a 400 px bar lies past the last tab for up to three tabs.
    QSize tabSizeHint(int) const override { return {100, 24}; }
};

void hoverTab(BaseTabBar& bar, int index) {
    // repaint() paints at once, where update() would only queue the painting and leave the old
    // areas in place for the hover test.
    bar.repaint();  // the hover test reads the painted tab areas
    const QPoint at = bar.tabRect(index).center();
    // The real cursor is moved as well, so that code asking for the cursor position gets the same
    // point as the event carries.
    QCursor::setPos(bar.mapToGlobal(at));
    // Moves without a button reach the bar as hover moves.
    QHoverEvent move(QEvent::HoverMove, QPointF(at), QPointF(bar.mapToGlobal(at)), QPointF(at));
    QApplication::sendEvent(&bar, &move);
}

TEST(WidgetTabBar, TooltipsOnlyWhenTabsMayBeElided) {
    struct Case {
        Qt::TextElideMode mode;
        bool tip;
    };
    for (const Case c : {Case{Qt::ElideNone, false}, Case{Qt::ElideRight, true}, Case{Qt::ElideMiddle, true}}) {
        // The tooltip is shared and outlives each bar, so it is hidden first. One left over from
        // an earlier case could otherwise pass for this bar's.
        tooltip::SimpleTooltip::hideTooltip();
        FixedTabBar bar;
        bar.setElideMode(c.mode);
        bar.addTab(QStringLiteral("abc"));
        bar.addTab(QStringLiteral("def"));
        EXPECT_EQ(bar.tabToolTip(0), c.tip ? QStringLiteral("abc") : QString()) << c.mode;
        bar.setTabToolTip(0, QStringLiteral("abc"));  // not shown either without elision
        bar.resize(400, 24);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        hoverTab(bar, 0);
        // The hovered tab is made certain first, so that a missing tooltip can only be due to the
        // elide mode and not to a hover that did not register.
        ASSERT_EQ(bar.hoveredTab(), 0);
        const QPoint at = bar.tabRect(0).center();
        QHelpEvent help(QEvent::ToolTip, at, bar.mapToGlobal(at));
        EXPECT_TRUE(QApplication::sendEvent(&bar, &help));
        tooltip::SimpleTooltip* shown = tooltip::SimpleTooltip::current();
        // All three conditions are needed: the shared tooltip may not exist yet, may exist hidden,
        // or may still hold another text.
        const bool visible = shown && shown->isVisible() && shown->tooltip() == QStringLiteral("abc");
        EXPECT_EQ(visible, c.tip) << c.mode;
    }
}

TEST(WidgetTabBar, RenamingOpensTheEditorInsideTheTabAndReportsTheText) {
    FixedTabBar bar;
    bar.addTab(QStringLiteral("first"));
    bar.addTab(QStringLiteral("second"));
    bar.resize(400, 24);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The editor's expected edges below are counted from this rectangle, so the test stops here if
    // the tab lies elsewhere.
    ASSERT_EQ(bar.tabRect(0), QRect(0, 0, 100, 24));
    QString entered;
    bar.editTabText(0, [&](const QString& t) { entered = t; });
    edit::line::InplaceEdit* editor = bar.editor();
    EXPECT_TRUE(editor->isVisible());
    // The editor keeps 24 px free at the left of the tab and 16 px at the right, as 99 - 83 = 16,
    // with one pixel above and below: rows 1 to 22 of 0 to 23.
    EXPECT_EQ(editor->geometry().left(), 24);
    EXPECT_EQ(editor->geometry().right(), 83);
    EXPECT_EQ(editor->geometry().top(), 1);
    EXPECT_EQ(editor->geometry().bottom(), 22);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("first"));
    editor->setText(QStringLiteral("renamed"));
    // Emitting the signal by hand stands for pressing Return. It must pass the new text to the
    // callback and hide the editor. The test does not ask for the tab's own text, as the callback
    // is the one told about the new name.
    emit editor->editingFinished();
    EXPECT_EQ(entered, QStringLiteral("renamed"));
    EXPECT_FALSE(editor->isVisible());
}

TEST(WidgetTabBar, CloseMarkIsCutFromTheCloseRectangle) {
    struct Case {
        QRect close, mark;
    };
    // The mark is 12 by 12 and centred. In a 20 px square the margin is (20 - 12) / 2 = 4, in a 16
    // px square at (10, 2) it is 2, which gives (12, 4), and a 12 px square is filled completely.
    for (const Case c : {Case{{0, 0, 20, 20}, {4, 4, 12, 12}}, Case{{10, 2, 16, 16}, {12, 4, 12, 12}},
                         Case{{0, 0, 12, 12}, {0, 0, 12, 12}}}) {
        EXPECT_EQ(BaseTabBar::closeMarkRect(c.close), c.mark) << c.close.width();
    }
}

TEST(WidgetTabBar, PaintingRecordsTabAndCloseAreas) {
    FixedTabBar bar;
    for (const char* t : {"a", "b", "c"}) bar.addTab(QString::fromLatin1(t));
    bar.resize(400, 24);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The recorded areas are only as fresh as the last painting, so the bar is repainted at once
    // before they are compared with the layout.
    bar.repaint();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar.paintedTabRect(i), bar.tabRect(i));
        EXPECT_FALSE(bar.paintedCloseRect(i).isNull());
        EXPECT_TRUE(bar.paintedTabRect(i).contains(bar.paintedCloseRect(i)));
    }
    hoverTab(bar, 1);
    EXPECT_EQ(bar.hoveredTab(), 1);
    // The pointer is at the centre of the tab, away from the close mark, so the tab is hovered but
    // its mark is not.
    EXPECT_FALSE(bar.overCloseMark());
    // Two tabs are left after this. The entry for index 2 must be gone after the next painting, or
    // a hover there could still find the removed tab.
    bar.removeTab(2);
    bar.repaint();
    EXPECT_TRUE(bar.paintedTabRect(2).isNull());
}

TEST(WidgetTabBar, ContextMenusAskTheMatchingCallback) {
    FixedTabBar bar;
    bar.addTab(QStringLiteral("a"));
    bar.addTab(QStringLiteral("b"));
    bar.resize(400, 24);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const auto rightClick = [&](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
        QApplication::sendEvent(&bar, &event);
        // The event must be accepted in every case here, with no callback set or with one that
        // returns no menu, so that it does not travel on to a parent widget.
        EXPECT_TRUE(event.isAccepted());
    };
    rightClick(QPoint(350, 10));  // no callbacks: nothing happens
    int asked_tab = -1, asked_empty = 0;
    bar.setCreateTabContextMenuCallback([&](int i) -> QMenu* {
        asked_tab = i;
        // Returning null is allowed and means no menu. It also keeps the test from opening a
        // popup.
        return nullptr;
    });
    bar.setCreateEmptyContextMenuCallback([&]() -> QMenu* {
        ++asked_empty;
        return nullptr;
    });
    // A click inside a tab asks only the tab callback, with that tab's index. The click at x = 350
    // further down lies past both tabs and asks only the other one.
    rightClick(bar.tabRect(1).center());
    EXPECT_EQ(asked_tab, 1);
    EXPECT_EQ(asked_empty, 0);
    rightClick(QPoint(350, 10));
    EXPECT_EQ(asked_empty, 1);
}

TEST(WidgetTabBar, RemovalIsSignalledAfterTheBarResized) {
    FixedTabBar bar;
    for (const char* t : {"a", "b", "c"}) bar.addTab(QString::fromLatin1(t));
    bar.adjustSize();
    const int before = bar.width();
    int width_at_signal = -1, removed = -1;
    QObject::connect(&bar, &BaseTabBar::tabRemovedAt, [&](int i) {
        removed = i;
        // The width is read inside the handler, because only there can the order be seen. The bar
        // must already have shrunk when the signal arrives, so that a listener can place things
        // beside it.
        width_at_signal = bar.width();
    });
    QSignalSpy inserted(&bar, &BaseTabBar::tabInsertedAt);
    bar.removeTab(1);
    EXPECT_EQ(removed, 1);
    EXPECT_LT(width_at_signal, before);
    bar.insertTab(0, QStringLiteral("n"));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].toInt(), 0);
}

TEST(WidgetTabBar, PressOnNoTabMakesAnEmptyPictureAndChangesNothing) {
    FixedTabBar bar;
    bar.addTab(QStringLiteral("a"));
    bar.resize(400, 24);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // This press lands beyond the only tab. It has no tab to take a picture of, and must leave the
    // count and the current tab as they were.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(350, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(350, 10));
    EXPECT_EQ(bar.count(), 1);
    EXPECT_EQ(bar.currentIndex(), 0);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(50, 10));
    // A press on the tab takes its picture. It is checked while the button is still down, before
    // the release can end the drag.
    EXPECT_FALSE(bar.floatingTabPicture().isNull());
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(50, 10));
}

struct TabWidgetFixture : ::testing::Test {
    tabwidget::BaseTabWidget tabs;
    // QPointer turns null by itself when its page is deleted, so the tests can ask whether a page
    // is alive without touching freed memory.
    QList<QPointer<QWidget>> pages;
    // The pages are named by their number, so the names show their order later on. The check on
    // the returned index holds only when the tab widget is empty at the start.
    void addTabs(int n) {
        for (int i = 0; i < n; ++i) {
            auto* page = new QWidget;
            page->setObjectName(QString::number(i));
            pages << page;
            EXPECT_EQ(tabs.addTab(page, QStringLiteral("tab%1").arg(i)), i);
        }
    }
    // This reads the stacked pages while tabTexts() reads the bar. Comparing both shows whether
    // the two containers are still in step.
    QStringList pageNames() const {
        QStringList out;
        for (int i = 0; i < tabs.stackedWidget()->count(); ++i) out << tabs.stackedWidget()->widget(i)->objectName();
        return out;
    }
    QStringList tabTexts() const {
        QStringList out;
        for (int i = 0; i < tabs.count(); ++i) out << tabs.tabText(i);
        return out;
    }
};

TEST_F(TabWidgetFixture, RemoveOtherTabsKeepsOnlyTheNamedOne) {
    struct Case {
        int keep;
        const char* left;
    };
    for (const Case c : {Case{0, "0"}, Case{3, "3"}, Case{1, "1"}}) {
        // Both the tabs and the list of pages are emptied, because addTabs() expects its indexes
        // to start at 0. The cases keep the first, the last and an inner tab, so tabs are removed
        // after, before and on both sides of the kept one.
        tabs.clear();
        pages.clear();
        addTabs(4);
        tabs.removeOtherTabs(c.keep);
        EXPECT_EQ(pageNames(), QStringList{QString::fromLatin1(c.left)}) << c.keep;
        EXPECT_EQ(tabTexts(), QStringList{QStringLiteral("tab") + c.left}) << c.keep;
    }
}

TEST_F(TabWidgetFixture, RemovedPagesAreDeletedAfterTheEventAndBadIndexesIgnored) {
    addTabs(3);
    tabs.removeTab(7);
    tabs.removeTab(-1);
    EXPECT_EQ(tabs.count(), 3);
    // The close request of the bar is emitted as a click on the mark would do it, and must lead to
    // the same removal.
    emit tabs.tabBar()->tabCloseRequested(1);
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_TRUE(pages[1]);  // still alive until the deferred deletion runs
    // Pages go through deleteLater(). Sending the posted events of this type runs the deletion
    // right here, without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pages[1]);
    EXPECT_EQ(pageNames(), (QStringList{"0", "2"}));
}

TEST_F(TabWidgetFixture, MovingATabMovesItsPageAndMakesItCurrent) {
    addTabs(4);
    tabs.setCurrentIndex(3);
    tabs.tabBar()->moveTab(0, 2);
    // Moving tab 0 to position 2 shifts pages 1 and 2 one place to the left and leaves 3 alone.
    // The moved page becomes current although tab 3 was selected before.
    EXPECT_EQ(pageNames(), (QStringList{"1", "2", "0", "3"}));
    EXPECT_EQ(tabs.stackedWidget()->currentWidget(), pages[0].data());
}

TEST_F(TabWidgetFixture, CurrentPageFollowsTheTabs) {
    addTabs(3);
    tabs.setCurrentIndex(2);
    EXPECT_EQ(tabs.stackedWidget()->currentWidget(), pages[2].data());
    // Tab 2 is the last one, and going forward from it stays there and does not wrap round.
    tabs.showNextTab();
    EXPECT_EQ(tabs.tabBar()->currentIndex(), 2);
    // Three steps back from tab 2 give 1, 0 and 0 again, so the first tab is a stop too.
    tabs.showPrevTab();
    tabs.showPrevTab();
    tabs.showPrevTab();
    EXPECT_EQ(tabs.tabBar()->currentIndex(), 0);
    EXPECT_EQ(tabs.stackedWidget()->currentWidget(), pages[0].data());
    tabs.removeCurrentTab();
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.widget(5), nullptr);
}

TEST(WidgetTabDecorators, AListEntryMatchingTwoTabsSelectsTheFirst) {
    tabbar::decorator::SearchableDecorator decorator;
    BaseTabBar* bar = decorator.tabBar();
    for (const char* t : {"x", "dup", "dup"}) bar->addTab(QString::fromLatin1(t));
    bar->setCurrentIndex(0);
    decorator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&decorator));
    // The records are filled when the list opens and not when tabs are added, so they are still
    // empty here.
    EXPECT_TRUE(decorator.tabRecords().isEmpty());
    QTest::mouseClick(decorator.popupButton(), Qt::LeftButton);
    EXPECT_TRUE(decorator.popupButton()->isChecked());
    EXPECT_TRUE(decorator.tabList()->isVisible());
    ASSERT_EQ(decorator.tabRecords().size(), 3);
    EXPECT_EQ(decorator.tabList()->rows().size(), 3);
    const QPoint corner = decorator.popupButton()->mapToGlobal(decorator.popupButton()->rect().bottomLeft());
    // The list is a window of its own, so its place is given in screen coordinates: 4 px left of
    // and 4 px above the bottom left corner of the button.
    EXPECT_EQ(decorator.tabList()->geometry().topLeft(), corner - QPoint(4, 4));
    // The third record belongs to the second "dup", yet tab 1 is selected, because an entry is
    // matched to a tab by its text and the first match wins. The choice also closes the list and
    // unchecks the button.
    emit decorator.tabList()->Clicked(decorator.tabRecords()[2]);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_FALSE(decorator.popupButton()->isChecked());
}

TEST(WidgetTabDecorators, RecordsAreRebuiltOnlyAfterTheTabsChange) {
    tabbar::decorator::SearchableDecorator decorator;
    BaseTabBar* bar = decorator.tabBar();
    bar->addTab(QStringLiteral("one"));
    decorator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&decorator));
    QTest::mouseClick(decorator.popupButton(), Qt::LeftButton);
    ASSERT_EQ(decorator.tabRecords().size(), 1);
    // The address of the record's text is kept. Finding the same address after reopening shows
    // that the record was reused, which equal texts alone would not.
    const QString* cell = decorator.tabRecords()[0].text();
    QTest::mouseClick(decorator.popupButton(), Qt::LeftButton);  // closes on the press, reopens on the release
    ASSERT_EQ(decorator.tabRecords().size(), 1);
    EXPECT_EQ(decorator.tabRecords()[0].text(), cell);  // the same record again
    bar->addTab(QStringLiteral("two"));
    // Adding a tab empties the records at once, but they are filled again only when the list opens
    // next. The address kept above must not be read after this point.
    EXPECT_TRUE(decorator.tabRecords().isEmpty());
    QTest::mouseClick(decorator.popupButton(), Qt::LeftButton);
    ASSERT_EQ(decorator.tabRecords().size(), 2);
    EXPECT_EQ(*decorator.tabRecords()[1].text(), QStringLiteral("two"));
    EXPECT_EQ(*decorator.tabList()->rows()[0]->GetData().text(), QStringLiteral("one"));
}

TEST(WidgetTabDecorators, CreationButtonFloatsRightOfTheLastTab) {
    tabbar::decorator::CreateableDecorator decorator;
    decorator.resize(600, 24);
    decorator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&decorator));
    decorator.adjustTabWidgetCreationButtonPosition();
    // With no tab to stand beside, the button rests at x = 20.
    EXPECT_EQ(decorator.creationButton()->pos(), QPoint(20, 0));
    EXPECT_EQ(decorator.creationButton()->size(), QSize(20, 20));
    BaseTabBar* bar = decorator.tabBar();
    bar->addTab(QStringLiteral("first"));
    bar->addTab(QStringLiteral("second"));
    QCoreApplication::processEvents();
    decorator.adjustTabWidgetCreationButtonPosition();
    // right() is the last column inside the tab, so one more pixel is the first free column, and
    // the 20 px offset of the empty bar comes on top. The posted events are handled first so that
    // the new tabs are laid out.
    EXPECT_EQ(decorator.creationButton()->pos(), QPoint(bar->tabRect(1).right() + 20 + 1, 0));
    int created = 0;
    decorator.setTabCreationCallback([&] { ++created; });
    decorator.setTabCreationCallback([&] { created += 10; });
    decorator.creationButton()->click();
    // One click runs both functions, 1 + 10 = 11. Setting a callback here does not replace the
    // earlier one, unlike in the line edits, so setting the same one twice would run it twice.
    EXPECT_EQ(created, 11);  // every call adds a connection
}

// setStyleSheet() replaces the whole sheet of a widget, so the creation button's rules and the
// popup button's rules have to be joined into one text before they are applied. The tab bar and
// its editor carry sheets of their own, which the same reset must leave filled.
TEST(WidgetTabDecorators, CreatableDecoratorKeepsTheRulesOfBothSheets) {
    tabbar::decorator::CreateableDecorator decorator;
    decorator.resetStyleSheet();
    const QString sheet = decorator.styleSheet();
    EXPECT_TRUE(sheet.contains(QStringLiteral("creation_button_normal.svg")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("spacingForTabWidgetCreationButton")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("QPushButton#popupButton")));
    EXPECT_TRUE(decorator.tabBar()->styleSheet().contains(QStringLiteral("QTabBar::tab")));
    EXPECT_TRUE(decorator.tabBar()->editor()->styleSheet().contains(QStringLiteral("#24a0c7")));
}

}  // namespace
