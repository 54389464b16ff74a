/*
 * Drives a shown ZvTab through its calls and through mouse, key and drop events, then compares
 * three lists that must agree: the records in the data, the strip's items for them, and the run of
 * items shown. The strip answers a change by building, moving or hiding items and choosing the
 * current tab. The facade passes requests such as closing to its owner as signals, which remove
 * nothing by themselves. Layout and queued signals settle in processEvents, so tests call it where
 * a result depends on them. The drop-down list is tested alone and through the strip.
 */
#include "tab_fixture.hpp"

#include "zelvara/ZxViewBase/communicate.hpp"
#include "zelvara/ZxViewBase/input_box.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"
#include "zelvara/ZxViewBase/zx_widget_header.hpp"

#include <QMenu>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QStringList names(int n, const char* stem = "t") {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QString("%1%2.m").arg(stem).arg(i);
    return out;
}

// A row that holds `fit` of the tabs named like `names(...)`, with room to spare under the next one.
int rowWidthFor(int fit) {
    // The 100 is what a strip of the default type keeps back from its row. With tabs 80 wide and
    // fit 4 the result is 100 + 320 + 40 = 460, leaving 360: four tabs fit and a fifth would need
    // 400. The names must be about equally wide for this to hold.
    ZvTabItem probe(nullptr, makeRecord("t0.m", "", 2, false));
    return 100 + fit * probe.width() + probe.width() / 2;
}

QString current(const ZvTab& tab) {
    const TabInfo info = tab.GetCurrentHighLightTabInfo();
    return info.text() ? *info.text() : QString("<none>");
}

TEST(ZvTabStrip, TheRowLeavesTheTypeReserveToTheTabs) {
    ShownTab shown(600);
    EXPECT_EQ(shown.strip()->row()->width(), 600);
    // The width left for tabs is the row less a reserve set by the type: 600 - 100 here and 600 -
    // 50 for DataInDataType. The run of shown tabs is fitted into this figure, not into the full
    // row.
    EXPECT_EQ(shown.strip()->GetParentWidth(), 500);
    ShownTab data(600, DataInDataType);
    EXPECT_EQ(data.strip()->GetParentWidth(), 550);
    ShownTab flow(600, ZelvqflowType);
    flow.tab->SetIconFixedSize(28, 16);
    EXPECT_EQ(flow.strip()->downButton()->size(), QSize(36, 28));
    EXPECT_EQ(flow.strip()->addButton()->size(), QSize(28, 28));
    flow.tab->HideAddButton();
    // The first call already took the button away, so a repeated call must cope with there being
    // none. Users of addButton() have to expect null afterwards.
    flow.tab->HideAddButton();
    EXPECT_EQ(flow.strip()->addButton(), nullptr);
}

TEST(ZvTabStrip, AppendingHidesFromTheFrontAndResizingFollowsTheRules) {
    ShownTab shown(rowWidthFor(4));
    shown.add(names(5));
    ZvTabWidget* strip = shown.strip();
    // The fifth tab does not fit, so t0 leaves at the front. Its item is only hidden: it stays in
    // allItems() and its record in the data, ready to return when the row widens.
    EXPECT_EQ(titlesOf(strip->showItems()), (QStringList{"t1.m", "t2.m", "t3.m", "t4.m"}));
    EXPECT_TRUE(strip->allItems()[0]->isHidden());
    EXPECT_EQ(current(*shown.tab), "t4.m");

    // Narrower with the current tab last shown: from the left.
    shown.tab->resize(rowWidthFor(3), 300);
    QApplication::processEvents();
    EXPECT_EQ(titlesOf(strip->showItems()), (QStringList{"t2.m", "t3.m", "t4.m"}));
    // Wider: the hidden ones on the left come back first.
    shown.tab->resize(rowWidthFor(5), 300);
    QApplication::processEvents();
    EXPECT_EQ(titlesOf(strip->showItems()), names(5));

    // Narrower with the current tab first shown: from the right.
    shown.tab->HighLightInfo(shown.tab->GetTabInfo(0));
    shown.tab->resize(rowWidthFor(2), 300);
    QApplication::processEvents();
    EXPECT_EQ(titlesOf(strip->showItems()), (QStringList{"t0.m", "t1.m"}));
}

TEST(ZvTabStrip, AddingToAnEmptyStripShowsAndSelectsIt) {
    ShownTab shown(600);
    QSignalSpy changed(shown.tab.get(), &ZvTab::ChangeTabItem);
    TabInfo record = makeRecord("a.m");
    shown.tab->AddTab(record);
    EXPECT_EQ(current(*shown.tab), "a.m");
    EXPECT_EQ(*shown.tab->GetCurrentHighLightTabInfo().index(), 0);
    // The record passed to AddTab is a copy sharing its widget with this one, so the strip's
    // content can be compared with the widget made by the test.
    EXPECT_EQ(shown.strip()->content(), record.widget());
    EXPECT_TRUE(record.widget()->isVisible());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed[0][0].value<TabInfo>().sameRecord(record));
    EXPECT_TRUE(shown.strip()->allItems()[0]->isChecked());
}

TEST(ZvTabStrip, ANewTabJoinsTheEndOfTheShownRun) {
    ShownTab shown(rowWidthFor(4));
    shown.add(names(10));
    // Ten appends leave t6 to t9 shown. Choosing t2, which lies before that run, makes it the
    // first shown and gives t2 to t5. The next tab goes in behind t5 at position 6, not at the end
    // of the data, and t2 drops out at the front to make room.
    shown.tab->HighLightInfo(shown.tab->GetTabInfo(2));
    ZvTabWidget* strip = shown.strip();
    ASSERT_EQ(titlesOf(strip->showItems()), (QStringList{"t2.m", "t3.m", "t4.m", "t5.m"}));
    shown.add({"new.m"});
    EXPECT_EQ(titlesOf(shown.tab->GetTabData()),
              (QStringList{"t0.m", "t1.m", "t2.m", "t3.m", "t4.m", "t5.m", "new.m", "t6.m", "t7.m", "t8.m", "t9.m"}));
    EXPECT_EQ(titlesOf(strip->allItems()), titlesOf(shown.tab->GetTabData()));
    EXPECT_EQ(titlesOf(strip->showItems()), (QStringList{"t3.m", "t4.m", "t5.m", "new.m"}));
    EXPECT_EQ(current(*shown.tab), "new.m");
    EXPECT_EQ(*shown.tab->GetCurrentHighLightTabInfo().index(), 6);
}

TEST(ZvTabStrip, AnInsertedRecordGetsItsItemAtItsPosition) {
    ShownTab shown(rowWidthFor(6));
    shown.add(names(3));
    TabInfo fresh = makeRecord("in.m");
    // Goes to the data directly and bypasses the facade, so the strip has to build the item from
    // the insert signal alone. The three tabs before it used time ids 1 to 3, hence 4 for this
    // one, although its position is 1.
    shown.tab->data()->InsertData(1, fresh);
    QApplication::processEvents();
    EXPECT_EQ(titlesOf(shown.tab->GetTabData()), (QStringList{"t0.m", "in.m", "t1.m", "t2.m"}));
    EXPECT_EQ(titlesOf(shown.strip()->allItems()), titlesOf(shown.tab->GetTabData()));
    EXPECT_EQ(titlesOf(shown.strip()->showItems()), titlesOf(shown.tab->GetTabData()));
    EXPECT_EQ(current(*shown.tab), "in.m");
    EXPECT_EQ(*fresh.index(), 1);
    EXPECT_EQ(*fresh.timeId(), 4);
}

TEST(ZvTabStrip, ChoosingAHiddenTabBringsItToTheNearEnd) {
    ShownTab shown(rowWidthFor(4));
    shown.add(names(10));
    ZvTabWidget* strip = shown.strip();
    shown.tab->HighLightInfo(shown.tab->GetTabInfo(1));
    EXPECT_EQ(titlesOf(strip->showItems()), (QStringList{"t1.m", "t2.m", "t3.m", "t4.m"}));
    // Tab 8 lies behind the run t1 to t4, so it becomes the last shown and the run ends up as t5
    // to t8. A tab from before the run, like t1 above, becomes the first shown instead.
    shown.tab->HighLightInfo(shown.tab->GetTabInfo(8));
    EXPECT_EQ(titlesOf(strip->showItems()), (QStringList{"t5.m", "t6.m", "t7.m", "t8.m"}));
    EXPECT_EQ(current(*shown.tab), "t8.m");
    EXPECT_TRUE(shown.tab->GetTabInfo(8).widget()->isVisible());
    EXPECT_FALSE(shown.tab->GetTabInfo(1).widget()->isVisible());
}

TEST(ZvTabStrip, ClosingTheCurrentTabSelectsItsNeighbour) {
    struct Case {
        const char* name;
        int closed;
        QString next;
        QStringList shownAfter;
    } cases[] = {
        {"middle: the left neighbour", 2, "t1.m", {"t0.m", "t1.m", "t3.m"}},
        {"first shown of several: the right neighbour", 0, "t1.m", {"t1.m", "t2.m", "t3.m"}},
        {"last tab: the left neighbour", 3, "t2.m", {"t0.m", "t1.m", "t2.m"}},
    };
    for (const Case& c : cases) {
        ShownTab shown(rowWidthFor(5));
        shown.add(names(4));
        // The row holds five and there are four tabs, so all are shown and closing one reveals
        // nothing. The closed tab is current in each case; the left neighbour takes over, and only
        // the first shown tab, which has none, hands over to the right.
        shown.tab->HighLightInfo(shown.tab->GetTabInfo(c.closed));
        QSignalSpy changed(shown.tab.get(), &ZvTab::ChangeTabItem);
        shown.tab->RemoveTab(c.closed);
        EXPECT_EQ(current(*shown.tab), c.next) << c.name;
        // Only the last change signal matters, since the strip may report more than one step on
        // the way to the new tab.
        ASSERT_GE(changed.size(), 1) << c.name;
        EXPECT_EQ(*changed.last()[0].value<TabInfo>().text(), c.next) << c.name;
        EXPECT_EQ(titlesOf(shown.strip()->showItems()), c.shownAfter) << c.name;
        EXPECT_TRUE(shown.tab->GetCurrentHighLightTabInfo().widget()->isVisible()) << c.name;
        int checked = 0;
        for (ZvTabItem* item : shown.strip()->allItems()) checked += item->isChecked();
        EXPECT_EQ(checked, 1) << c.name;
    }
}

TEST(ZvTabStrip, ClosingTheOnlyShownTabShowsTheLastOne) {
    ShownTab shown(rowWidthFor(1));
    shown.add(names(4));
    shown.tab->HighLightInfo(shown.tab->GetTabInfo(1));
    ASSERT_EQ(titlesOf(shown.strip()->showItems()), (QStringList{"t1.m"}));
    // Removing the only shown tab empties the run, so there is no shown neighbour to select. The
    // strip then falls back to the last tab of all, t3, and not to t0 or t2, which stood next to
    // the closed one.
    shown.tab->RemoveTab(1);
    EXPECT_EQ(titlesOf(shown.strip()->showItems()), (QStringList{"t3.m"}));
    EXPECT_EQ(current(*shown.tab), "t3.m");
}

TEST(ZvTabStrip, ClosingTheLastTabBringsBackTheDropArea) {
    ShownTab shown(600);
    shown.add({"a.m"});
    QPointer<QWidget> content = shown.tab->GetTabInfo(0).widget();
    shown.tab->RemoveTab(QString("a.m"));
    // Removal deletes the content at once, before any event loop runs. The strip must therefore
    // let go of it and put the placeholder in its place within the same call.
    EXPECT_TRUE(content.isNull());
    auto* placeholder = qobject_cast<CustomCentrolWidget*>(shown.strip()->content());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->acceptDrops());
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(shown.tab->GetCurrentHighLightTabInfo().index(), nullptr);
    EXPECT_TRUE(shown.strip()->showItems().isEmpty());
}

TEST(ZvTabStrip, ShortcutsMoveWithoutWrappingAndCloseOnlyFromTheContent) {
    ShownTab shown(rowWidthFor(5));
    shown.add(names(3));
    QApplication::setActiveWindow(shown.tab.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.tab.get()));
    QWidget* target = shown.tab.get();
    struct Step {
        // Ctrl+Tab moves to the left and Ctrl+Shift+Tab to the right; Qt delivers Tab with Shift
        // as Key_Backtab. The steps build on each other: t2 is current at the start, two steps
        // left reach t0, a third stays there, and one step right gives t1.
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString expected;
    } steps[] = {
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "t2.m"},  // already last: nothing
        {Qt::Key_Tab, Qt::ControlModifier, "t1.m"},
        {Qt::Key_Tab, Qt::ControlModifier, "t0.m"},
        {Qt::Key_Tab, Qt::ControlModifier, "t0.m"},  // first: nothing
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "t1.m"},
    };
    for (const Step& s : steps) {
        QTest::keyClick(target, s.key, s.mods);
        EXPECT_EQ(current(*shown.tab), s.expected);
    }

    QSignalSpy closed(shown.tab.get(), &ZvTab::CloseClicked);
    shown.strip()->tabList()->searchBox()->setFocus();
    // Ctrl+W is sent to the facade both times, so only the focus differs. With the focus on the
    // strip nothing is reported; with it in the content of the current tab, t1 is.
    shown.strip()->setFocus();
    QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closed.size(), 0);
    shown.tab->GetCurrentHighLightTabInfo().widget()->setFocusPolicy(Qt::StrongFocus);
    shown.tab->GetCurrentHighLightTabInfo().widget()->setFocus();
    QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(*closed[0][0].value<TabInfo>().text(), "t1.m");
    EXPECT_EQ(shown.tab->GetTabData().size(), 3);  // only reported
}

TEST(ZvTabStrip, CloseAllReportsPerTabOrOnceByType) {
    struct Case {
        SelfDefineType type;
        int closeClicks;
        int closeAll;
    } cases[] = {{DefaultType, 3, 0}, {DataInMatType, 0, 1}};
    for (const Case& c : cases) {
        ShownTab shown(600, c.type);
        shown.add(names(3));
        QSignalSpy closed(shown.tab.get(), &ZvTab::CloseClicked), all(shown.tab.get(), &ZvTab::CloseAllItemSignal);
        // The last entry of the strip menu is the one that closes all tabs. The type decides its
        // form: one CloseClicked for each tab, or a single CloseAllItemSignal. The three records
        // stay in both cases, so the owner has to remove them.
        shown.strip()->menu()->actions().last()->trigger();
        EXPECT_EQ(closed.size(), c.closeClicks);
        EXPECT_EQ(all.size(), c.closeAll);
        EXPECT_EQ(shown.tab->GetTabData().size(), 3);
    }
}

TEST(ZvTabStrip, ARightPressOnTheEmptyRowOpensTheStripMenu) {
    ShownTab shown(600);
    shown.add(names(2));
    ZvTabWidget* strip = shown.strip();
    // This is the shared instance, not one made for the strip, so the spy is set up after the tabs
    // are added and counts the presses of both cases together.
    QSignalSpy clicked(Communicate::getCommunicateInstance(), &Communicate::TabWidgetClicked);
    struct Case {
        QWidget* target;
        QPoint at;
        bool stripMenu;
    } cases[] = {
        {strip->row(), QPoint(strip->addButton()->geometry().right() + 20, 5), true},
        {strip->allItems()[0]->titleButton(), QPoint(3, 3), false},
    };
    for (const Case& c : cases) {
        bool shownMenu = false;
        // Set before the press because an open menu can hold the call. For the press on a tab the
        // order is: at 30 ms the strip menu is looked at, at about 60 ms the button is released
        // and the tab's menu opens, and at 90 ms that menu is closed so the release can return.
        QTimer::singleShot(30, [&] {
            shownMenu = strip->menu()->isVisible();
            strip->menu()->close();
        });
        // The tab's own menu opens on the release; close it there too.
        QTimer::singleShot(90, [&] { strip->allItems()[0]->menu()->close(); });
        QTest::mousePress(c.target, Qt::RightButton, {}, c.at);
        QTest::qWait(60);
        QTest::mouseRelease(c.target, Qt::RightButton, {}, c.at);
        EXPECT_EQ(shownMenu, c.stripMenu);
    }
    // A right press on a tab is not taken by its buttons and reaches the strip as well.
    EXPECT_EQ(clicked.size(), 2);
}

// Drags the first shown tab named `dragged` to the point `at` of the tab named `over` (or of the strip's row
// when `over` is empty) and releases it there.
void drag(ShownTab& shown, const QString& dragged, const QString& over, QPoint at) {
    ZvTabWidget* strip = shown.strip();
    ZvTabItem* from = nullptr;
    // The row is the fallback target: with over left empty no title matches, and the release point
    // is taken in row coordinates.
    QWidget* to = strip->row();
    for (ZvTabItem* item : strip->showItems()) {
        if (*item->GetData().text() == dragged) from = item;
        if (*item->GetData().text() == over) to = item;
    }
    ASSERT_NE(from, nullptr);
    QWidget* title = from->titleButton();
    const QPoint start(4, 4);
    // Qt sends moves and the release to the widget that took the press, so the end point is
    // converted into the title button's own coordinates, even when it lies over another tab or
    // outside the strip.
    const QPoint end = title->mapFromGlobal(to->mapToGlobal(at));
    QTest::mousePress(title, Qt::LeftButton, {}, start);
    QTest::mouseMove(title, end);
    QTest::mouseRelease(title, Qt::LeftButton, {}, end);
    QApplication::processEvents();
}

bool anyMarker(const ZvTabWidget* strip) {
    // A marker counts as lit when its style sheet holds the highlight colour. Hidden items are
    // searched too, so a marker left on one of them is found.
    for (ZvTabItem* item : strip->allItems())
        if (item->leftMarker()->styleSheet().contains("#24A0C7") ||
            item->rightMarker()->styleSheet().contains("#24A0C7"))
            return true;
    return false;
}

TEST(ZvTabStrip, DraggingMovesTheTabInRowListsAndData) {
    struct Case {
        const char* dragged;
        const char* over;
        // The half under the pointer picks the side. Dropping t1 on the left half of t3 puts it
        // before t3, at position 1 once t1 has left its old place; on the right half it lands
        // behind t3, at position 2. A drop on itself keeps the order.
        bool rightHalf;
        QStringList order;
    } cases[] = {
        {"t1", "t3", false, {"t2", "t1", "t3", "t4"}},
        {"t1", "t3", true, {"t2", "t3", "t1", "t4"}},
        {"t4", "t1", false, {"t4", "t1", "t2", "t3"}},
        {"t4", "t4", false, {"t1", "t2", "t3", "t4"}},  // onto itself
    };
    for (const Case& c : cases) {
        ShownTab shown(rowWidthFor(6));
        shown.add({"t1", "t2", "t3", "t4"});
        ZvTabWidget* strip = shown.strip();
        ZvTabItem* over = nullptr;
        for (ZvTabItem* item : strip->showItems())
            if (*item->GetData().text() == c.over) over = item;
        const int x = c.rightHalf ? over->width() - 3 : 3;
        drag(shown, c.dragged, c.over, QPoint(x, 5));
        EXPECT_EQ(titlesOf(shown.tab->GetTabData()), c.order) << c.dragged << c.over;
        EXPECT_EQ(titlesOf(strip->allItems()), c.order);
        EXPECT_EQ(titlesOf(strip->showItems()), c.order);
        for (int i = 0; i < c.order.size(); ++i) {
            // The order alone is not enough: the position stored in each record must follow the
            // move, since later lookups and removals go by position.
            EXPECT_EQ(*shown.tab->GetTabData()[i].index(), i);
            // The row lays the tabs out in the new order.
            EXPECT_LT(strip->showItems()[i]->x(), i + 1 < c.order.size() ? strip->showItems()[i + 1]->x() : 1 << 20);
        }
        EXPECT_EQ(current(*shown.tab), c.dragged);
        EXPECT_FALSE(anyMarker(strip));
        EXPECT_EQ(strip->ghostLabel(), nullptr);
    }
}

TEST(ZvTabStrip, ReleasesThatChangeNothing) {
    ShownTab shown(rowWidthFor(6));
    shown.add({"t1", "t2", "t3", "t4"});
    ZvTabWidget* strip = shown.strip();
    const QStringList order{"t1", "t2", "t3", "t4"};

    // Press and release in place: no drag at all.
    ZvTabItem* first = strip->showItems()[0];
    QTest::mouseClick(first->titleButton(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(titlesOf(shown.tab->GetTabData()), order);
    EXPECT_EQ(current(*shown.tab), "t1");

    // Over the add button, and far outside the strip.
    const QPoint onAdd = strip->row()->mapFromGlobal(strip->addButton()->mapToGlobal(QPoint(3, 3)));
    for (const QPoint at : {onAdd, QPoint(5000, 5)}) {
        drag(shown, "t2", "", at);
        EXPECT_EQ(titlesOf(shown.tab->GetTabData()), order);
        EXPECT_EQ(titlesOf(strip->showItems()), order);
        EXPECT_FALSE(anyMarker(strip));
        EXPECT_EQ(strip->ghostLabel(), nullptr);
    }
}

TEST(ZvTabList, HeightFollowsTheRowsAndTheSearch) {
    struct Case {
        int records;
        // A row takes 24, so three records give 72 + 28 = 100. With 25 records the height is 508,
        // which is 20 * 24 + 28: it stops growing at twenty rows and scrolling takes over. Opening
        // the list through the button adds 8 in both cases.
        int closed;
        int opened;
        bool scrolls;
    } cases[] = {{3, 100, 108, false}, {25, 508, 516, true}};
    for (const Case& c : cases) {
        ShownTab shown(600);
        shown.add(names(c.records));
        ZvTabList* list = shown.strip()->tabList();
        list->SetList(shown.tab->GetTabData());
        EXPECT_EQ(list->height(), c.closed);
        EXPECT_EQ(list->scrollArea()->verticalScrollBarPolicy(),
                  c.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        shown.strip()->downButton()->click();
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->height(), c.opened);
        shown.strip()->downButton()->click();
        EXPECT_FALSE(list->isVisible());
    }
}

TEST(ZvTabList, SearchFiltersByCaseSensitiveTitle) {
    QList<TabInfo> records;
    for (const char* t : {"abc.m", "xabcx.m", "ABD.m", "q.m", "r.m"}) records << makeRecord(t, "", 2, false);
    ZvTabList list(nullptr, records);
    struct Case {
        // Matching is by substring and by case: abc finds abc.m and xabcx.m but not ABD.m, and ABC
        // finds nothing. The cases share one list, so each must also undo the filter before it.
        // With no text all rows return and the warning is hidden, although its wording is still
        // updated to 5.
        const char* text;
        int rows;
        int height;
        bool scroll;
        const char* warning;
        bool warningShown;
    } cases[] = {
        {"abc", 2, 108, true, "搜索到2项内容", true},
        {"ABC", 0, 56, false, "搜索到0项内容", true},
        {"zzz", 0, 56, false, "搜索到0项内容", true},
        {"", 5, 5 * 24 + 32, true, "搜索到5项内容", false},
    };
    for (const Case& c : cases) {
        list.searchBox()->SetCurrentText(c.text);
        // The handler is called directly with the same text the box now holds, so the result does
        // not depend on typing or on a delayed signal.
        list.ResponseSearchLineEdit(c.text);
        int shownRows = 0;
        // The list is never shown in this test, so isVisible() would be false for all rows.
        // isHidden() tells whether the filter itself hid the row.
        for (ZvTabItem* row : list.rows()) shownRows += !row->isHidden();
        EXPECT_EQ(shownRows, c.rows) << c.text;
        EXPECT_EQ(list.height(), c.height) << c.text;
        EXPECT_EQ(!list.scrollArea()->isHidden(), c.scroll) << c.text;
        EXPECT_EQ(list.warningButton()->text(), QString::fromUtf8(c.warning)) << c.text;
        EXPECT_EQ(!list.warningButton()->isHidden(), c.warningShown) << c.text;
    }
}

TEST(ZvTabList, ChoosingARowSelectsThatTabAndCloses) {
    ShownTab shown(rowWidthFor(2));
    shown.add(names(5));
    ZvTabWidget* strip = shown.strip();
    strip->downButton()->click();
    ZvTabList* list = strip->tabList();
    ASSERT_TRUE(list->isVisible());
    QSignalSpy clicked(list, &ZvTabList::Clicked);
    // The row shows t3 and t4, but the list offers all five records, so its first row is a tab now
    // hidden. Choosing it goes the same way as any selection: t0 becomes the first shown tab and
    // the list closes.
    QTest::mouseClick(list->rows()[0]->titleButton(), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(*clicked[0][0].value<TabInfo>().text(), "t0.m");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(current(*shown.tab), "t0.m");
    EXPECT_EQ(titlesOf(strip->showItems()).first(), "t0.m");
}

TEST(ZvTabList, TheDropDownDoesNothingWithoutTabs) {
    ShownTab shown(600);
    // With no records to choose from, the click must leave the list closed instead of opening an
    // empty one.
    shown.strip()->downButton()->click();
    EXPECT_FALSE(shown.strip()->tabList()->isVisible());
}

TEST(ZvTab, ANewFacadeIsEmpty) {
    ZvTab tab;
    EXPECT_EQ(tab.parent(), nullptr);
    EXPECT_TRUE(tab.strip()->showItems().isEmpty());
    EXPECT_NE(qobject_cast<CustomCentrolWidget*>(tab.strip()->content()), nullptr);
    EXPECT_EQ(tab.GetCurrentHighLightTabInfo().index(), nullptr);
    EXPECT_EQ(tab.GetTabInfo(-1).index(), nullptr);
    EXPECT_TRUE(tab.GetTabData().isEmpty());
}

TEST(ZvTab, FilesDroppedOnThePlaceholderAreReportedInOrder) {
    ShownTab shown(600);
    QWidget* area = shown.strip()->content();
    QSignalSpy dropped(shown.tab.get(), &ZvTab::DragOpenPathList);

    QMimeData text;
    text.setText("just text");
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(area, &refused);
    // Plain text carries no URLs, so the placeholder turns the drag away on entry; with file URLs
    // below it accepts.
    EXPECT_FALSE(refused.isAccepted());

    QMimeData files;
    // The names are out of alphabetical order and one has a space, so the result shows that the
    // given order is kept and that URLs arrive as plain local paths, without percent encoding. The
    // event keeps only a pointer to this data, which must outlive it.
    files.setUrls({QUrl::fromLocalFile("/tmp/b.m"), QUrl::fromLocalFile("/tmp/a b.m")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(area, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(area, &drop);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].value<QList<QString>>(), (QList<QString>{"/tmp/b.m", "/tmp/a b.m"}));
}

TEST(ZvTab, RelaysAndTextChanges) {
    ShownTab shown(600);
    shown.add(names(2));
    QSignalSpy closeClicked(shown.tab.get(), &ZvTab::CloseClicked), hide(shown.tab.get(), &ZvTab::hidePannalSiganl),
        add(shown.tab.get(), &ZvTab::AddClicked);
    shown.strip()->allItems()[1]->closeButton()->click();
    QApplication::processEvents();
    ASSERT_EQ(closeClicked.size(), 1);
    EXPECT_EQ(*closeClicked[0][0].value<TabInfo>().text(), "t1.m");
    // The close click reached the owner as a signal, yet both records are still there: removal is
    // left to the receiver.
    EXPECT_EQ(shown.tab->GetTabData().size(), 2);
    shown.strip()->addButton()->click();
    EXPECT_EQ(add.size(), 1);
    shown.strip()->hideButton()->menu()->actions().first()->trigger();
    EXPECT_EQ(hide.size(), 1);

    const TabInfo first = shown.tab->GetTabInfo(0);
    // The copy in first only tells which record is meant. The new texts must be visible through a
    // fresh lookup and on the tab's button, so data and item change together.
    shown.tab->ChangeInfoText(first, "renamed.m", "/x/renamed.m");
    EXPECT_EQ(*shown.tab->GetTabInfo(0).text(), "renamed.m");
    EXPECT_EQ(*shown.tab->GetTabInfo(0).hoverTitle(), "/x/renamed.m");
    EXPECT_EQ(shown.strip()->allItems()[0]->titleButton()->text(), "renamed.m");
}

}  // namespace
