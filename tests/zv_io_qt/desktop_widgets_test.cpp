// The application filters, the layout name pop-up, the font-size indicator, the arrow menu and the
// frame's utilities.
#include "fake_kernel.hpp"

#include "zelvara/zv_io_qt/app_filters.hpp"
#include "zelvara/zv_io_qt/custom_menu.hpp"
#include "zelvara/zv_io_qt/edit_view_page.hpp"
#include "zelvara/zv_io_qt/font_scale_widget.hpp"
#include "zelvara/zv_io_qt/main_frame.hpp"
#include "wait_until.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zx_status_bar.hpp>
#include <zelvara/ZxViewBase/zx_tips.hpp>

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Counts the context-menu requests that reach a widget's own handler.
class MenuCountingScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    int menus = 0;

protected:
    // Replaces the scroll bar's own handler, which would open a menu and block the test until it
    // was closed.
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++menus;
        event->accept();
    }
};

// The counterpart to the scroll bar: its count shows that the filter lets requests to other
// widgets through.
class MenuCountingEdit : public QWidget {
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++menus;
        event->accept();
    }
};

// sendEvent delivers at once and passes the application's event filters before the widget, so the
// counters are final when this returns.
void sendContextMenu(QWidget* target) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &event);
}

// The cast yields null when the running application object is a plain QCoreApplication, so the
// tests need a QApplication.
void installFilters() { installDesktopFilters(qobject_cast<QApplication*>(QCoreApplication::instance())); }

}  // namespace

TEST(AppFilters, ScrollBarsOpenNoContextMenuOtherWidgetsStillDo) {
    installFilters();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* bar = new MenuCountingScrollBar(Qt::Vertical);
    auto* edit = new MenuCountingEdit;
    layout->addWidget(bar);
    layout->addWidget(edit);
    window.show();
    sendContextMenu(bar);
    sendContextMenu(edit);
    // The filter takes the request before the bar's handler sees it, while the same request to the
    // other widget arrives once.
    EXPECT_EQ(bar->menus, 0);
    EXPECT_EQ(edit->menus, 1);
}

TEST(AppFilters, LeftPressFocusesAToolButtonRightPressDoesNot) {
    installFilters();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* other = new QLineEdit;
    auto* button = new QToolButton;
    // With this policy Qt gives the button no focus on a click, so any focus it gets comes from
    // the filter.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(other);
    layout->addWidget(button);
    window.show();
    // A widget reports focus only while its window is the active one.
    QApplication::setActiveWindow(&window);
    struct Case {
        Qt::MouseButton button;
        bool focused;
    };
    for (const Case& c : {Case{Qt::RightButton, false}, Case{Qt::MiddleButton, false}, Case{Qt::LeftButton, true}}) {
        // Each round starts with the focus on the line edit, so the result of one button cannot
        // carry over into the next.
        other->setFocus();
        ASSERT_TRUE(waitUntil([&] { return other->hasFocus(); }));
        QTest::mousePress(button, c.button);
        QTest::mouseRelease(button, c.button);
        EXPECT_EQ(button->hasFocus(), c.focused) << int(c.button);
    }
}

TEST(AppFilters, MouseMoveHoversOnlyTheEnabledStyledEntryUnderThePointer) {
    installFilters();
    QMenu menu;
    CustomAction* entries[3];
    for (int i = 0; i < 3; ++i) {
        entries[i] = new CustomAction(QStringLiteral("entry %1").arg(i), QString(), &menu);
        menu.addAction(entries[i]);
    }
    entries[2]->setEnabled(false);
    menu.popup(QPoint(100, 100));
    // Before the menu is laid out its entries have empty rectangles, and the centres used below
    // would be meaningless.
    ASSERT_TRUE(waitUntil([&] { return menu.isVisible() && !menu.actionGeometry(entries[1]).isEmpty(); }));
    // The hover state is a dynamic property on the entry's outline, and it reads as false while it
    // has not been set.
    auto hovered = [&](int i) { return entries[i]->outline()->property("hover").toBool(); };
    const QPoint onSecond = menu.actionGeometry(entries[1]).center();
    // Built by hand so that the real pointer's position plays no part. The local and the global
    // position name the same point, whichever of the two the filter uses.
    QMouseEvent move(QEvent::MouseMove, onSecond, menu.mapToGlobal(onSecond), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&menu, &move);
    EXPECT_FALSE(hovered(0));
    EXPECT_TRUE(hovered(1));
    EXPECT_FALSE(hovered(2));
    const QPoint onFirst = menu.actionGeometry(entries[0]).center();
    QMouseEvent back(QEvent::MouseMove, onFirst, menu.mapToGlobal(onFirst), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&menu, &back);
    // Going back has to do both: mark the new entry and clear the mark that the first move set on
    // the other.
    EXPECT_TRUE(hovered(0));
    EXPECT_FALSE(hovered(1));
    menu.hide();
}

TEST(AppFilters, MenuStyleKeepsTheParentEntryWhileThePointerTravelsToASubMenu) {
    installFilters();
    EXPECT_NE(qobject_cast<MenuStyle*>(QApplication::style()), nullptr);
    // With 0 for this hint a menu does not select the entries that the pointer crosses on its way
    // to an open submenu.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_Menu_SubMenuSloppySelectOtherActions), 0);
    // Installing again adds no second filter.
    installFilters();
    // The filter is a direct child of the application. One is found although several cases have
    // already called the installer.
    EXPECT_EQ(qApp->findChildren<MenuEventFilter*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST(AppFilters, WidgetActionTintsItsWidgetOnlyWhileThePointerIsOver) {
    QWidgetAction action(nullptr);
    auto* widget = new QLabel(QStringLiteral("x"));
    // The action takes ownership of the widget, so it is not deleted here.
    action.setDefaultWidget(widget);
    // Declared after the action, so it is destroyed first, while the action and its widget still
    // exist.
    WidgetActionEventFilter filter(&action);
    widget->installEventFilter(&filter);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(36, 160, 204, 38));
    // The palette's window colour is painted only when the widget fills its own background, so the
    // tint needs both settings.
    EXPECT_TRUE(widget->autoFillBackground());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(Qt::transparent));
}

TEST(ScreenScaler, RelaysAResolutionChangeAsOneSignal) {
    ScreenScaler scaler;
    QSignalSpy spy(&scaler, &ScreenScaler::dpiChanged);
    // Calls the handler directly in place of a real screen change. The value has to come through
    // unchanged in a single signal.
    scaler.handleDpiChanged(144.0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toDouble(), 144.0);
}

TEST(EditViewPage, EmptyFieldConfirmsAsNullAndAQuickSecondClickIsDropped) {
    EditViewPage page;
    QSignalSpy spy(&page, &EditViewPage::pushBtnClick);
    EXPECT_EQ(page.GetTitleText(), QStringLiteral("保存布局"));
    // The first click confirms at once and starts the pause. An empty field is sent as the word
    // null, so a receiver can tell it from a typed name.
    page.okButton()->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("null"));
    // 100 ms is well inside the pause, so the click that follows adds no signal.
    QTest::qWait(100);
    page.lineEdit()->setText(QStringLiteral("mine"));
    page.okButton()->click();
    EXPECT_EQ(spy.count(), 1);
    // After the pause a click confirms again, and the text it confirms is emptied.
    QTest::qWait(1000);
    page.lineEdit()->setText(QStringLiteral("mine"));
    page.okButton()->click();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("mine"));
    EXPECT_TRUE(page.GetValueEdit().isEmpty());
    // One click within the pause still confirms once when the pause ends.
    QTest::qWait(1000);
    // Of two clicks in a row the first confirms and the second falls into the pause it starts: 2 +
    // 1 = 3.
    page.okButton()->click();
    page.okButton()->click();
    EXPECT_EQ(spy.count(), 3);
}

TEST(EditViewPage, ReturnConfirmsEvenDuringThePause) {
    EditViewPage page;
    QSignalSpy spy(&page, &EditViewPage::pushBtnClick);
    page.lineEdit()->setText(QStringLiteral("two"));
    // Both keys arrive with no wait between them, and both confirm. The first empties the field,
    // so the second sends null.
    QTest::keyClick(&page, Qt::Key_Return);
    QTest::keyClick(&page, Qt::Key_Enter);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("two"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("null"));
    QTest::qWait(1000);
    page.okButton()->click();
    EXPECT_EQ(spy.count(), 3);
}

namespace {

// Reads the tip as plain text, so any formatting in it does not affect the comparison.
QString tipText(TipToolBtn* button) { return button->tipWidgetPtr()->textBox()->toPlainText(); }

}  // namespace

TEST(FontScaleWidget, ShowsSizesAndDisablesAButtonAtItsLimit) {
    FontScaleWidget scale;
    // Before the first size arrives the label shows a percentage; after that it shows points.
    EXPECT_EQ(scale.valueLabel()->text(), QStringLiteral("100%"));
    struct Step {
        double value;
        const char* text;
        bool plus;
        bool minus;
        const char* plusTip;
        const char* minusTip;
    };
    // All steps run on one widget, and their order matters. A size past a limit shows as the limit
    // while that button is still enabled: 71 then 80 gives 72pt, and 13.5 then 5 gives 6pt. Once
    // the button is disabled the size shows as it is: 72 then 80 gives 80pt, and 5 then 3 gives
    // 3pt.
    const Step steps[] = {
        {14, "14pt", true, true, "放大", "缩小"},
        {72, "72pt", false, true, "已放至最大", "缩小"},
        {80, "80pt", false, true, "已放至最大", "缩小"},
        {71, "71pt", true, true, "放大", "缩小"},
        {80, "72pt", false, true, "已放至最大", "缩小"},
        {13.5, "13.5pt", true, true, "放大", "缩小"},
        {5, "6pt", true, false, "放大", "已缩到最小"},
        {3, "3pt", true, false, "放大", "已缩到最小"},
        {7, "7pt", true, true, "放大", "缩小"},
    };
    for (const Step& s : steps) {
        scale.ResponseScaleChanged(s.value);
        EXPECT_EQ(scale.valueLabel()->text(), QString::fromUtf8(s.text)) << s.value;
        EXPECT_EQ(scale.plusButton()->isEnabled(), s.plus) << s.value;
        EXPECT_EQ(scale.minusButton()->isEnabled(), s.minus) << s.value;
        EXPECT_EQ(tipText(scale.plusButton()), QString::fromUtf8(s.plusTip)) << s.value;
        EXPECT_EQ(tipText(scale.minusButton()), QString::fromUtf8(s.minusTip)) << s.value;
    }
}

TEST(FontScaleWidget, AClickOnlyAsksForAStep) {
    FontScaleWidget scale;
    scale.ResponseScaleChanged(14);
    QSignalSpy plus(&scale, &FontScaleWidget::plusBtnClickedSig);
    QSignalSpy minus(&scale, &FontScaleWidget::minusBtnClickedSig);
    scale.plusButton()->click();
    EXPECT_EQ(plus.count(), 1);
    EXPECT_EQ(minus.count(), 0);
    // The label still shows the old size. A click emits a signal, and the text changes when the
    // receiver reports a new size through ResponseScaleChanged.
    EXPECT_EQ(scale.valueLabel()->text(), QStringLiteral("14pt"));
    scale.minusButton()->click();
    EXPECT_EQ(minus.count(), 1);
    EXPECT_EQ(plus.count(), 1);
}

TEST(FontScaleWidget, TipShowsOnlyAfterTheMouseRestsASecond) {
    FontScaleWidget scale;
    scale.show();
    TipToolBtn* plus = scale.plusButton();
    // An enter event made by hand starts the tip's delay without moving the real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), plus->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(plus, &enter);
    EXPECT_TRUE(plus->isMouseIn());
    QTest::qWait(500);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plus, &leave);
    // 500 + 700 = 1200 ms have passed since the pointer entered. A delay that leaving had not
    // stopped would have shown the tip by now.
    QTest::qWait(700);
    EXPECT_FALSE(plus->tipWidgetPtr()->isVisible());
    QApplication::sendEvent(plus, &enter);
    EXPECT_TRUE(waitUntil([&] { return plus->tipWidgetPtr()->isVisible(); }, 2000));
    QApplication::sendEvent(plus, &leave);
    EXPECT_FALSE(plus->tipWidgetPtr()->isVisible());
    // Reaching the limit under the pointer shows the new tip at once.
    QApplication::sendEvent(plus, &enter);
    // The pointer has only just entered, so the usual delay cannot have ended; the tip appears
    // because the limit is reached.
    scale.ResponseScaleChanged(72);
    EXPECT_TRUE(plus->tipWidgetPtr()->isVisible());
    EXPECT_EQ(tipText(plus), QStringLiteral("已放至最大"));
    QApplication::sendEvent(plus, &leave);
}

TEST(CustomMenu, ArrowSitsAtTheRightEdgeCentredDown) {
    // The left edge is 100 - 16 = 84 and the top is (40 - 16) / 2 = 12. QRect corners are
    // inclusive, so 84 to 99 is 16 wide and 12 to 39 is 28 high: the rectangle runs down to the
    // bottom of the item, not just to the icon's height.
    EXPECT_EQ(CustomMenu::arrowRect(QSize(100, 40), QSize(16, 16)), QRect(QPoint(84, 12), QPoint(99, 39)));
    EXPECT_EQ(CustomMenu::arrowRect(QSize(100, 40), QSize(16, 16)).size(), QSize(16, 28));
    // (21 - 10) / 2 is 5.5 and is cut to 5, and the left edge is 50 - 10 = 40.
    EXPECT_EQ(CustomMenu::arrowRect(QSize(50, 21), QSize(10, 10)).topLeft(), QPoint(40, 5));
    EXPECT_FALSE(QPixmap(QStringLiteral(":/src/navigation/navbar_arrow_right.svg")).isNull());
}

namespace {

// A frame on the fake kernel in a scratch user data folder.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fake::install();
        fake::kernel().reset();
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().dataDir = m_data.path().toStdString();
        fake::kernel().busy = false;
    }
    // Runs after the test body has destroyed its frame and before the scratch folder is deleted,
    // so the kernel does not go on naming a folder that is gone.
    void TearDown() override {
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().dataDir.clear();
        fake::kernel().busy = true;
    }
    // Changes the state under the fake kernel's own mutex, because the frame's watchers follow it
    // while the test runs.
    void setBusy(bool busy) {
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().busy = busy;
    }
    QTemporaryDir m_data;
};

}  // namespace

TEST_F(FrameFixture, BusyIconDueAfterTheInterpreterWentIdleIsNeverShown) {
    ZelvMainWindow frame(nullptr, nullptr, nullptr);
    const QIcon icon(QStringLiteral(":/src/statusbar/icon_statusbar_busythree_white_24.svg"));
    // An icon that failed to load would leave the label empty in both rounds and make the idle
    // round pass for the wrong reason.
    ASSERT_FALSE(icon.pixmap(16, 16).isNull());
    // The state watchers are shared by every frame: they first have to see the idle interpreter.
    ASSERT_TRUE(waitUntil([] { return !Communicate::b_state; }));
    // The second round is the control: with the interpreter still busy the same call has to show
    // the icon.
    for (bool idleAt500 : {true, false}) {
        setBusy(true);
        ASSERT_TRUE(waitUntil([&] { return !frame.backendIdle(); }));
        StatusBarWidget bar(nullptr, QStringLiteral("bar"));
        QElapsedTimer clock;
        clock.start();
        // Due 810 ms after the clock started. The first round goes idle at about 500 ms, before
        // the icon is due.
        frame.delayedStatusBarIconChange(810, icon, &bar);
        if (idleAt500) {
            QTest::qWait(500);
            setBusy(false);
            ASSERT_TRUE(waitUntil([&] { return frame.backendIdle(); }));
            // On a slow machine the idle state might be noticed too late. The round is then
            // stopped here instead of giving a misleading result.
            ASSERT_LT(clock.elapsed(), 800);
        }
        // Waits until 1000 ms after the start, past the 810. The lower bound of 0 keeps the time
        // from going negative when that moment has already passed.
        QTest::qWait(std::max<qint64>(0, 1000 - clock.elapsed()));
        EXPECT_EQ(bar.textLabel()->pixmap().isNull(), idleAt500) << idleAt500;
    }
    setBusy(false);
    EXPECT_TRUE(waitUntil([&] { return frame.backendIdle(); }));
}

TEST(FrameUtilities, AlignWidthFixesEveryWidgetAtTheWidest) {
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    QWidget* widgets[3];
    const int widths[3] = {40, 70, 55};
    for (int i = 0; i < 3; ++i) {
        widgets[i] = new QWidget;
        row->addWidget(widgets[i]);
        widgets[i]->resize(widths[i], 10);
    }
    // A stretch is a layout item without a widget, so the alignment has to step over it.
    row->addStretch();
    ZelvMainWindow::AlignWidth(row);
    for (QWidget* w : widgets) {
        // Minimum and maximum are both the widest of 40, 70 and 55, which fixes every widget at
        // 70.
        EXPECT_EQ(w->minimumWidth(), 70);
        EXPECT_EQ(w->maximumWidth(), 70);
    }
    // A null layout is accepted and does nothing.
    ZelvMainWindow::AlignWidth(nullptr);
}

TEST(FrameUtilities, NoSystemBackgroundReachesEveryChildWidget) {
    QWidget top;
    auto* child = new QWidget(&top);
    // Two levels down, so setting the attribute on direct children alone would not be enough.
    auto* grandchild = new QLabel(child);
    ZelvMainWindow::setNoSystemBackground(&top);
    for (QWidget* w : {&top, child, static_cast<QWidget*>(grandchild)})
        EXPECT_TRUE(w->testAttribute(Qt::WA_NoSystemBackground));
    ZelvMainWindow::setNoSystemBackground(nullptr);
}

TEST(FrameUtilities, DelayMSecWaitsItsTimeWithEventsRunning) {
    bool fired = false;
    // Can fire during the delay only if the delay serves events; a plain sleep would leave the
    // flag false.
    QTimer::singleShot(20, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    ZelvMainWindow::DelayMSec(100);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 100);
    // A generous upper bound for a loaded machine, since a timer may fire late but must not fire
    // early.
    EXPECT_LT(waited, 400);
    EXPECT_TRUE(fired);
    clock.restart();
    ZelvMainWindow::DelayMSec(0);
    EXPECT_LT(clock.elapsed(), 50);
}
