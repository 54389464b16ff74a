// The frame's named layouts, the font-size indicator's place and focus column, the function-stack
// box, the frame's press handler and the declared interfaces of the frame and its centre.
#include "data_folder_fixture.hpp"
#include "fake_kernel.hpp"
#include "wait_until.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/font_manager.hpp"
#include "zelvara/zv_io_qt/font_scale_widget.hpp"
#include "zelvara/zv_io_qt/font_setting.hpp"
#include "zelvara/zv_io_qt/layout_pop_widget.hpp"
#include "zelvara/zv_io_qt/main_frame.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMetaMethod>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Answers every message box as it opens with the chosen button (0 OK, 1 Cancel) and keeps its text.
struct BoxAnswerer {
    // Texts in the order the boxes were answered. Tests read it to see which box came up and clear
    // it where a comparison must cover just one step.
    QStringList texts;
    int button = 1;
    // A timer is used because a message box may run its own event loop inside the call under test.
    // The timeout is still delivered there, so the call can return.
    QTimer timer;
    BoxAnswerer() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<ZxMessageBox*>(w); box && box->isVisible()) {
                    // The text is taken before the answer, because the click may close the box.
                    texts << box->form()->label()->text();
                    ZxPushButtonContainer* pick =
                        button == 0 ? box->form()->okContainer() : box->form()->cancelContainer();
                    // A box that lacks the chosen button, or has it hidden, is closed instead, so
                    // a notice with a single button cannot keep the test waiting.
                    if (pick && pick->button && pick->isVisibleTo(box)) pick->button->click();
                    else box->close();
                }
        });
        timer.start(20);
    }
};

// Finds the pop-up among the top-level windows. Null means none is visible, which the tests also
// use to check that it has closed.
LayoutPopWidget* openPopUp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* pop = qobject_cast<LayoutPopWidget*>(w); pop && pop->isVisible()) return pop;
    return nullptr;
}

// The visible panels as columns left to right, each top to bottom, by container name.
QString columns(MainWindows& centre) {
    // Outer key is the left edge, inner key the top edge, both relative to the centre. std::map
    // iterates in ascending key order, so no separate sort is needed.
    std::map<int, std::map<int, QString>> byX;
    for (CenterWidget* panel : {centre.getScriptWidget(), centre.getWorkSpaceWidget(), centre.getNaviTreeWidget(),
                                centre.getCommandWidget(), centre.getAssistantWidget()}) {
        // A panel that was put away, or squeezed to no width, is left out of the string. This is
        // why the assistant is absent from the expected layouts.
        if (!panel->isVisible() || panel->width() == 0) continue;
        const QPoint at = panel->mapTo(&centre, QPoint(0, 0));
        // Left edges less than 8 pixels apart count as one column. With a column at 400, a panel
        // at 405 joins it under the key 400, while a panel at 408 starts its own.
        int column = at.x();
        for (const auto& [x, rows] : byX)
            if (std::abs(x - at.x()) < 8) column = x;
        byX[column][at.y()] = panel->objectName();
    }
    QStringList out;
    for (const auto& [x, rows] : byX) {
        QStringList names;
        for (const auto& [y, name] : rows) names << name;
        out << "[" + names.join(' ') + "]";
    }
    return out.join(' ');
}

// Written in the form columns() builds: one bracket per column, with names separated by blanks in
// top to bottom order. A renamed panel object has to be changed here too.
const QString kDefault = "[widget_naviTree] [widget_script widget_cmd] [widget_workspace]";
const QString kTwoColumns = "[widget_naviTree widget_workspace] [widget_script widget_cmd]";

class LayoutFrame : public DataFolderFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so the frame is built with the data folder already in place.
        DataFolderFixture::SetUp();
        {
            // The lock is released before the frame is built, so frame code that asks the kernel
            // cannot block on a lock held by this thread.
            std::lock_guard lock(fake::kernel().m);
            fake::kernel().busy = false;
            fake::kernel().debug = 0;
        }
        frame = std::make_unique<ZelvMainWindow>(nullptr, nullptr, nullptr);
        // A generous fixed size gives every column a real width and a distinct left edge, which
        // columns() relies on.
        frame->resize(1600, 900);
        frame->show();
        settle();
        frame->attachLayoutMenu(&viewMenu);
        // The assistant panel's server as a recording stand-in.
        centre().startAssistantServer = [this] { ++serverStarts; };
    }
    void TearDown() override {
        // The frame goes first, while the kernel still has this fixture's state and the data
        // folder still exists.
        frame.reset();
        {
            std::lock_guard lock(fake::kernel().m);
            // The kernel is shared by the whole process, so busy is set to true again for the
            // tests that follow.
            fake::kernel().busy = true;
            fake::kernel().debug = 0;
        }
        DataFolderFixture::TearDown();
    }
    // Several rounds are run because handlers may post further events. The short wait then gives
    // brief timers and repaints time to finish.
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QTest::qWait(20);
    }
    MainWindows& centre() const { return *frame->centerWidget(); }
    MainDockWidget& dock() const { return *centre().GetDockWidget(); }
    QString arrangement() {
        settle();
        return columns(centre());
    }
    // The built-in states name the panels of the process's first window.
    bool firstWindow() const { return dock().SaveDockState().contains("\"sec1\""); }
    // Asks for the names kept under the layout file's path, independently of the menu, so a test
    // can check that file and menu agree.
    QStringList storedNames() const { return dock().getAllLayoutName(frame->customLayoutConfigPath()); }
    // Collects the layout entries in menu order. Actions of another type in the menu are skipped.
    QList<CustomAction*> entries() const {
        QList<CustomAction*> found;
        for (QAction* a : viewMenu.actions())
            if (auto* c = qobject_cast<CustomAction*>(a)) found << c;
        return found;
    }

    // Declared before the frame and so destroyed after it, because the frame is handed its address
    // in SetUp.
    ZvMenu viewMenu;
    std::unique_ptr<ZelvMainWindow> frame;
    int serverStarts = 0;
};

TEST_F(LayoutFrame, BuiltInLayoutsRedockTheFivePanels) {
    if (!firstWindow()) GTEST_SKIP() << "another window numbered the panels first";
    // The two-column layout comes first, so the later return to the default one has to move
    // panels.
    frame->chooseTwoColumnLayout();
    EXPECT_EQ(arrangement(), kTwoColumns);
    EXPECT_TRUE(dock().GetAllHideWindowName().contains(MainWindows::assistantTitle()));
    // 6 is one of the focus values for which the font-size indicator stays hidden, as the
    // indicator's test below shows.
    EXPECT_EQ(centre().focusValue(), 6);
    frame->chooseDefaultLayout();
    EXPECT_EQ(arrangement(), kDefault);
    EXPECT_TRUE(dock().GetAllHideWindowName().contains(MainWindows::assistantTitle()));
    // The states are one line ending in a line feed.
    for (const QByteArray* state : {&ZelvMainWindow::defaultLayoutState(), &ZelvMainWindow::twoColumnLayoutState()}) {
        EXPECT_TRUE(state->endsWith("</QtAdvancedDockingSystem>\n"));
        // Together with the check above, a count of one proves that the line feed at the end is
        // the sole one.
        EXPECT_EQ(state->count('\n'), 1);
    }
}

TEST_F(LayoutFrame, ProposedNameIsTakenByTheFirstSaveAndBuiltInNamesAreRefused) {
    BoxAnswerer boxes;
    // The call returns with the pop-up still open, so the test can look it up and press its
    // buttons.
    frame->saveCustomLayoutAs();
    LayoutPopWidget* pop = openPopUp();
    ASSERT_TRUE(pop);
    const QString proposed = pop->inputBox()->GetBoxText();
    EXPECT_EQ(proposed, QStringLiteral("自定义布局-01"));
    pop->okButton()->button->click();
    settle();
    EXPECT_FALSE(openPopUp());
    EXPECT_EQ(storedNames(), QStringList{proposed});
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries()[0]->fullText(), proposed);
    // A successful save asks and reports nothing. The answerer would have recorded a box.
    EXPECT_TRUE(boxes.texts.isEmpty());

    QFile file(frame->customLayoutConfigPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are kept so that the refusals below can be shown to leave the file exactly as
    // it was, not just its list of names.
    const QByteArray before = file.readAll();
    file.close();
    // The name just stored, both built-in names and a default-constructed QString are refused with
    // the same text.
    for (const QString& name : {proposed, QStringLiteral("两列布局"), QStringLiteral("默认布局"), QString()}) {
        boxes.texts.clear();
        EXPECT_FALSE(frame->saveCustomLayoutNamed(name)) << name.toStdString();
        EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("添加失败,已存在同名布局")}) << name.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(entries().size(), 1);

    // The next pop-up proposes the next free name; Cancel saves nothing.
    frame->saveCustomLayoutAs();
    pop = openPopUp();
    ASSERT_TRUE(pop);
    // 01 is taken by the first save, so the number moves on to 02.
    EXPECT_EQ(pop->inputBox()->GetBoxText(), QStringLiteral("自定义布局-02"));
    pop->cancelButton()->button->click();
    settle();
    EXPECT_FALSE(openPopUp());
    EXPECT_EQ(storedNames(), QStringList{proposed});
}

TEST_F(LayoutFrame, RenamedLayoutIsRestoredUnderItsNewName) {
    if (!firstWindow()) GTEST_SKIP() << "another window numbered the panels first";
    BoxAnswerer boxes;
    // Both entries store the two-column arrangement. Switching to the default one afterwards means
    // that choosing an entry has a visible effect.
    frame->chooseTwoColumnLayout();
    ASSERT_TRUE(frame->saveCustomLayoutNamed("cols"));
    ASSERT_TRUE(frame->saveCustomLayoutNamed("other"));
    frame->chooseDefaultLayout();
    ASSERT_EQ(arrangement(), kDefault);
    // Entries follow the order of saving, so the first is "cols".
    CustomAction* entry = entries().value(0);
    ASSERT_TRUE(entry);

    // A taken name is refused and the entry keeps its own.
    EXPECT_FALSE(frame->renameCustomLayoutTo(entry, "other"));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("重命名失败,已存在同名布局")});
    EXPECT_EQ(entry->fullText(), "cols");

    frame->renameCustomLayout(entry);
    LayoutPopWidget* pop = openPopUp();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->inputBox()->GetBoxText(), "cols");
    pop->setInputBoxText(QStringLiteral("两栏"));
    pop->okButton()->button->click();
    settle();
    EXPECT_EQ(entry->fullText(), QStringLiteral("两栏"));
    // The renamed layout keeps its place before "other", so a rename must not remove the layout
    // and append it again.
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("两栏"), "other"}));

    // Chosen through its sub-menu.
    QAction* choose = entry->menu()->actions().value(0);
    ASSERT_TRUE(choose);
    EXPECT_EQ(qobject_cast<CustomAction*>(choose)->fullText(), QStringLiteral("选择此布局"));
    choose->trigger();
    EXPECT_EQ(arrangement(), kTwoColumns);
    EXPECT_EQ(centre().focusValue(), 6);
}

TEST_F(LayoutFrame, DeleteKeepsEverythingOnCancelAndRemovesBothOnOk) {
    BoxAnswerer boxes;
    ASSERT_TRUE(frame->saveCustomLayoutNamed("mine"));
    // Guarded pointers, because the entry and its sub-menu are expected to be destroyed and a
    // plain pointer could not show that.
    QPointer<CustomAction> entry = entries().value(0);
    ASSERT_TRUE(entry);
    QPointer<QMenu> sub = entry->menu();
    // The third item of an entry's sub-menu deletes the layout. The first one, used in the test
    // above, chooses it.
    QAction* remove = entry->menu()->actions().value(2);
    ASSERT_TRUE(remove);

    boxes.button = 1;
    remove->trigger();
    settle();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("是否删除此布局")});
    EXPECT_EQ(storedNames(), QStringList{"mine"});
    EXPECT_EQ(entries().size(), 1);

    // The same action can be triggered again because Cancel left the entry alive.
    boxes.button = 0;
    remove->trigger();
    // The objects may be destroyed later through the event loop, hence the wait. The sub-menu is
    // watched on its own because a QAction does not own the menu set on it.
    ASSERT_TRUE(waitUntil([&] { return entry.isNull() && sub.isNull(); }));
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(LayoutFrame, StoredLayoutsGetTheirEntriesInStoredOrder) {
    // Saved as "b" and then "a", so a list sorted by name would fail the comparison.
    ASSERT_TRUE(frame->saveCustomLayoutNamed("b"));
    ASSERT_TRUE(frame->saveCustomLayoutNamed("a"));
    ZvMenu another;
    // A second menu starts empty, so its entries must come from the stored layouts and not from
    // the saves made in this test.
    frame->attachLayoutMenu(&another);
    QStringList texts;
    for (QAction* a : another.actions()) texts << qobject_cast<CustomAction*>(a)->fullText();
    EXPECT_EQ(texts, (QStringList{"b", "a"}));
}

TEST_F(LayoutFrame, LastLayoutStartsTheAssistantServerOnlyWhenItIsShown) {
    if (!firstWindow()) GTEST_SKIP() << "another window numbered the panels first";
    const QString path = frame->layoutConfigPath();
    // No last layout: the default one, and no server.
    frame->chooseTwoColumnLayout();
    ASSERT_EQ(arrangement(), kTwoColumns);
    frame->restoreLastLayout();
    EXPECT_EQ(arrangement(), kDefault);
    EXPECT_EQ(serverStarts, 0);

    // The assistant put away.
    frame->chooseTwoColumnLayout();
    // Stores the current arrangement under the name restoreLastLayout() looks for. Switching to
    // the default layout next makes the restore visible.
    dock().saveLastUserLayout("lastLayOut", path, QByteArray());
    frame->chooseDefaultLayout();
    frame->restoreLastLayout();
    EXPECT_EQ(arrangement(), kTwoColumns);
    EXPECT_EQ(serverStarts, 0);

    // The assistant shown.
    dock().SetContentVisible(true, MainWindows::assistantTitle());
    settle();
    // A precondition: if the panel were still hidden, the stored state would repeat the case
    // above.
    ASSERT_FALSE(dock().GetAllHideWindowName().contains(MainWindows::assistantTitle()));
    dock().saveLastUserLayout("lastLayOut", path, QByteArray());
    frame->chooseDefaultLayout();
    frame->restoreLastLayout();
    settle();
    EXPECT_FALSE(dock().GetAllHideWindowName().contains(MainWindows::assistantTitle()));
    // The counter has run since SetUp, so one start also shows that neither the earlier restores
    // nor showing the panel by hand started the server.
    EXPECT_EQ(serverStarts, 1);
}

TEST_F(LayoutFrame, LastLayoutKeepsTheKeyboardFocusWhereItWas) {
    frame->activateWindow();
    // A widget gets keyboard focus only in the active window, and some platforms do not activate a
    // window on request alone.
    QApplication::setActiveWindow(frame.get());
    QWidget* cmd = centre().getCommandEditor();
    cmd->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return cmd->hasFocus(); }, 2000));
    frame->restoreLastLayout();
    settle();
    EXPECT_TRUE(cmd->hasFocus());
}

TEST_F(LayoutFrame, GeometryRecoveryRunsTheLastLayoutLaterAndNeverAfterTheFrameWent) {
    if (!firstWindow()) GTEST_SKIP() << "another window numbered the panels first";
    frame->chooseTwoColumnLayout();
    ASSERT_EQ(arrangement(), kTwoColumns);
    frame->recoverGeometryForWind();
    // arrangement() runs the event loop for a moment and the panels have still not moved, so the
    // recovery is not done within the call.
    EXPECT_EQ(arrangement(), kTwoColumns);
    // No last layout has been stored in this test, so the recovery ends in the default one.
    ASSERT_TRUE(waitUntil([&] { return columns(centre()) == kDefault; }, 2000));
    frame->recoverGeometryForWind();
    // Destroys the frame with a recovery pending. The wait after it gives a leftover timer time to
    // fire, and a call into the destroyed frame would then bring the test down.
    frame.reset();
    QTest::qWait(400);
}

TEST_F(LayoutFrame, FontSizeIndicatorFollowsTheFocusedEditorOrCommandWindow) {
    FontScaleWidget* scale = centre().GetFontScaleWidget();
    ASSERT_TRUE(scale);
    // Placed hidden in the frame's status bar.
    EXPECT_TRUE(scale->isHidden());
    EXPECT_TRUE(frame->isAncestorOf(scale));
    {
        QSettings s(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
        s.setValue("scriptEditorFont/FontSize", "20");
        s.setValue("commandWidgetFont/FontSize", "18");
        s.sync();
    }
    // Value 0 stands for the script editor, but no editor is open yet, so there is no size to
    // show.
    centre().SetWindowFocusFlag(0);
    EXPECT_TRUE(scale->isHidden());
    centre().SetWindowFocusFlag(4);
    EXPECT_FALSE(scale->isHidden());
    EXPECT_EQ(scale->valueLabel()->text(), "18pt");

    auto* editor = new MScriptEditor(nullptr);
    centre().getScriptTab()->AddTab(TabInfo(nullptr, new QString("a.m"), new QString("a.m"), editor, 0));
    // With an editor open, 0 shows the script editor's size and 4 the command window's; the other
    // five values hide the indicator. The empty labels are placeholders and are not compared.
    for (const auto& [value, hidden, label] : {std::tuple{0, false, "20pt"}, std::tuple{1, true, ""},
                                               std::tuple{2, true, ""}, std::tuple{3, true, ""},
                                               std::tuple{4, false, "18pt"}, std::tuple{5, true, ""},
                                               std::tuple{6, true, ""}}) {
        centre().SetWindowFocusFlag(value);
        EXPECT_EQ(scale->isHidden(), hidden) << value;
        if (!hidden) {
            EXPECT_EQ(scale->valueLabel()->text(), label) << value;
        }
    }
}

TEST_F(LayoutFrame, FunctionStackBoxShowsOnlyWhileDebugging) {
    ZxInputBox* box = centre().getFunctionStackBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(centre().getWorkSpaceWidget()->isAncestorOf(box));
    // Both non-zero values must show the box, and each is followed by 0 to see it hidden and
    // emptied again.
    for (int debug : {1, 0, 2, 0}) {
        {
            std::lock_guard lock(fake::kernel().m);
            fake::kernel().debug = debug;
        }
        // An item is added in every round, so the count of 0 checked below can only come from the
        // box being cleared.
        box->GetBaseCombox()->addItem("frame");
        // Called after the lock is released, since it may need to read the kernel's state itself.
        centre().syncFunctionStackBox();
        EXPECT_EQ(box->isHidden(), debug == 0) << debug;
        if (debug == 0) {
            EXPECT_EQ(box->GetBaseCombox()->count(), 0);
        }
    }
}

TEST_F(LayoutFrame, LeftPressClosesTheSearchPopUpRightPressLeavesIt) {
    QWidget popup;
    centre().setSearchResultList(&popup);
    popup.show();
    QTest::mousePress(frame.get(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(popup.isVisible());
    QTest::mousePress(frame.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(popup.isVisible());
    // Brings back the registered pop-up, which shows that the left press merely hid it and did not
    // drop it.
    centre().ChangeSearchWidget(true);
    EXPECT_TRUE(popup.isVisible());
    // Unregistered before the local widget goes out of scope. The last press then checks that the
    // handler copes with no pop-up.
    centre().setSearchResultList(nullptr);
    QTest::mousePress(frame.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// Calls a slot through the meta-object and compares the result with that of a direct call. A slot
// that cannot be invoked by this name counts as a failure too.
template <class T>
bool invokedEquals(QObject* object, const char* name, T direct) {
    // Value-initialised, so a pointer starts out null and not as stray memory.
    T byName{};
    // The type name is matched against the slot's declared return type, so a changed return type
    // makes the call fail. A direct connection is needed because a queued call cannot return a
    // value.
    if (!QMetaObject::invokeMethod(object, name, Qt::DirectConnection,
                                   QReturnArgument<T>(QMetaType::fromType<T>().name(), byName)))
        return false;
    return byName == direct;
}

TEST_F(LayoutFrame, GetterSlotsByNameReturnWhatADirectCallReturns) {
    ZelvMainWindow& f = *frame;
    EXPECT_TRUE(invokedEquals(&f, "getMenus", f.getMenus()));
    EXPECT_TRUE(invokedEquals(&f, "getCenterWidgetPtr", f.getCenterWidgetPtr()));
    EXPECT_EQ(f.getCenterWidgetPtr(), frame->centerWidget());
    EXPECT_TRUE(invokedEquals(&f, "getToolBar", f.getToolBar()));
    EXPECT_TRUE(invokedEquals(&f, "getNaviTreeSearchBoxPtr", f.getNaviTreeSearchBoxPtr()));
    EXPECT_TRUE(invokedEquals(&f, "getGlobaleSearchBoxPtr", f.getGlobaleSearchBoxPtr()));
    EXPECT_TRUE(invokedEquals(&f, "GetDownloadsFolderPath", f.GetDownloadsFolderPath()));
    // The layout entry made by name is a working entry with its three-item sub-menu.
    CustomAction* entry = nullptr;
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&f, "getLayoutAction", Q_RETURN_ARG(CustomAction*, entry), Q_ARG(QString, "x")));
    ASSERT_TRUE(entry && entry->menu());
    EXPECT_EQ(entry->fullText(), "x");
    EXPECT_EQ(entry->menu()->actions().size(), 3);

    MainWindows& c = centre();
    EXPECT_TRUE(invokedEquals(&c, "getNaviTreeSearchBoxPtr", c.getNaviTreeSearchBoxPtr()));
    EXPECT_TRUE(invokedEquals(&c, "getGloabalSearchBoxPtr", c.getGloabalSearchBoxPtr()));
    // Starts as the opposite of the expected result, so a call that writes nothing is noticed.
    bool descending = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(&c, "compare", Q_RETURN_ARG(bool, descending), Q_ARG(int, 3), Q_ARG(int, 2)));
    EXPECT_TRUE(descending);
}

TEST_F(LayoutFrame, FrameDeclaresExactlyOneSignal) {
    const QMetaObject& meta = ZelvMainWindow::staticMetaObject;
    QStringList signalNames;
    // Starting at methodOffset() leaves out the signals inherited from the base classes. A default
    // argument on the signal would add a second signature and fail the comparison.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Signal) signalNames << meta.method(i).methodSignature();
    EXPECT_EQ(signalNames, QStringList{"DebuggerCLickSignal(bool)"});
}

TEST_F(LayoutFrame, FontChangeInvokedWithoutArgumentReappliesTheFontPageCategory) {
    {
        QSettings s(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
        s.setValue("workspaceFont/Font", "DejaVu Serif");
        s.setValue("workspaceFont/FontSize", "23");
        s.sync();
    }
    // Selects the category. The invocation below passes no argument, so the workspace must be
    // found through this flag.
    centre().fontManager()->SetFlag(WORKSPACE_BTN);
    // Makes sure the size is not 23 beforehand, so the later match is the result of the call.
    ASSERT_NE(centre().getWorkSpaceWidget()->font().pixelSize(), 23);
    ASSERT_TRUE(QMetaObject::invokeMethod(&centre(), "RealTimeChangefont"));
    EXPECT_EQ(centre().getWorkSpaceWidget()->font().pixelSize(), 23);
}

}  // namespace
