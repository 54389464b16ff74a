// The frame's menus and tool bar: entries, check marks, recent lists, run and stop following the
// busy state, the debug group's states and the split buttons' looks.
#include "data_folder_fixture.hpp"
#include "zelvara/zv_io_qt/main_frame.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/preferences/setting_dialogue.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

namespace {

// Each test gets a frame of its own. It is built after the data folder is set up, because a frame
// reads its recent lists when it starts, and destroyed before that folder is torn down.
class MainMenus : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        frame = std::make_unique<ZelvMainWindow>(nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        frame.reset();
        DataFolderFixture::TearDown();
    }

    MainWindows* centre() const { return frame->centerWidget(); }
    QStringList hidden() const { return centre()->GetDockWidget()->GetAllHideWindowName(); }
    // Puts an editor with one line of script into the script tab and returns it. The one name
    // serves for both strings of the TabInfo.
    MScriptEditor* addEditor(const QString& name) {
        auto* editor = new MScriptEditor(nullptr);
        editor->setPlainText(QStringLiteral("x = 1;\n"));
        centre()->getScriptTab()->AddTab(TabInfo(nullptr, new QString(name), new QString(name), editor, 0));
        return editor;
    }
    // Reports the state through the shared Communicate object instead of calling the frame, so the
    // tests cover the signal connections too.
    static void setBusy(bool busy) {
        bool flag = busy;
        emit Communicate::getCommunicateInstance()->backStateChangedSignal(flag);
    }
    template <typename T>
    T* button(const char* name) const {
        // Looks the child up by object name and type; a name that is missing or belongs to another
        // type gives null.
        return frame->findChild<T*>(QLatin1String(name));
    }
    // The buttons keep their look in a property. One that was not set reads as an empty string,
    // which equals none of the looks expected below.
    QString look(const char* name, const char* property) const {
        return button<QToolButton>(name)->property(property).toString();
    }

    std::unique_ptr<ZelvMainWindow> frame;
};

}  // namespace

// Callers reach the menus by position, so the order is part of the contract, including the view
// menu standing at both 3 and 10.
TEST_F(MainMenus, MenuListHoldsFifteenMenusWithTheViewMenuTwice) {
    QList<QMenu*> byName;
    // The call by name works only while getMenus is known to the meta-object system with exactly
    // this return type; a plain method would compile and fail here.
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "getMenus", Q_RETURN_ARG(QList<QMenu*>, byName)));
    const QList<QMenu*> menus = frame->getMenus();
    EXPECT_EQ(byName, menus);
    ASSERT_EQ(menus.size(), 15);
    EXPECT_EQ(menus[3], frame->viewMenu());
    EXPECT_EQ(menus[10], frame->viewMenu());
    EXPECT_EQ(menus.count(frame->viewMenu()), 2);
    for (QMenu* menu : menus) {
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->windowFlags().testFlag(Qt::NoDropShadowWindowHint)) << menu->title().toStdString();
        EXPECT_TRUE(menu->windowFlags().testFlag(Qt::FramelessWindowHint)) << menu->title().toStdString();
    }
    // 32 px an entry, 2 a separator, plus 2.
    const struct {
        int index;
        const char* title;
        int height;
    } fixed[] = {{0, "文件", 232}, {4, "运行", 98}, {5, "数据", 34}, {6, "帮助", 130}, {9, "仿真", 34}};
    // By that rule 232 fits seven entries and three separators (224 + 6 + 2), 130 four entries
    // (128 + 2) and 34 a single one. Adding an entry to one of these menus means changing its row.
    for (const auto& row : fixed) {
        EXPECT_EQ(menus[row.index]->title(), QString::fromUtf8(row.title));
        EXPECT_EQ(menus[row.index]->height(), row.height) << row.title;
        // The minimum equals the height, so a layout cannot squeeze the menu below its entries.
        EXPECT_EQ(menus[row.index]->minimumHeight(), row.height) << row.title;
    }
    EXPECT_EQ(menus[8]->title(), QStringLiteral("切换布局"));
    EXPECT_EQ(menus[7]->objectName(), QStringLiteral("newFile"));
}

// Finds the getters through the meta-object, so a getter that is no longer a slot is noticed even
// though direct calls still compile.
TEST_F(MainMenus, GetterSlotsByNameReturnTheActionsTheMenusHold) {
    const QMetaObject* meta = frame->metaObject();
    int getters = 0;
    // Starting at methodOffset leaves out the methods inherited from the Qt base classes.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if (!name.startsWith("Get") || !name.endsWith("Act")) continue;
        ++getters;
        CustomAction* action = nullptr;
        // invoke fails when the declared return type is not CustomAction*, so the type is checked
        // along with the name.
        ASSERT_TRUE(method.invoke(frame.get(), Q_RETURN_ARG(CustomAction*, action))) << name.constData();
        EXPECT_NE(action, nullptr) << name.constData();
    }
    // Guards against a loop that matches too little: without the count, a renamed getter would
    // simply be skipped. Adding or removing a getter changes this number.
    EXPECT_EQ(getters, 33);
    CustomAction* run = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "GetRunAct", Q_RETURN_ARG(CustomAction*, run)));
    EXPECT_EQ(run, frame->GetRunAct());
    EXPECT_TRUE(frame->getMenus()[4]->actions().contains(run));
    ZvRecentMenu* recent = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "GetRecentFilesMenu", Q_RETURN_ARG(ZvRecentMenu*, recent)));
    EXPECT_EQ(recent, frame->GetRecentFilesMenu());
}

// Titles are compared in full and each clears at most one mark. An unknown or empty title must
// leave all of them as they were.
TEST_F(MainMenus, PanelTitlesClearOnlyTheirOwnEntry) {
    struct Row {
        const char* title;
        CustomAction* cleared;
        bool assistantUnchecked;
    };
    // nullptr in cleared means that all four entries keep their marks. The assistant has a tool
    // button in place of such an entry, hence its own column.
    const Row rows[] = {
        {"代码编辑器", nullptr, false},  // the entry's text, not the panel's title
        {"编辑器", frame->GetScriptAct(), false},
        {"当前文件夹", frame->GetFileTreeAct(), false},
        {"命令行窗口", frame->GetCmdAct(), false},
        {"工作区", frame->GetWorkspaceAct(), false},
        {"智能助手", nullptr, true},
        {"", nullptr, false},
    };
    const QList<CustomAction*> panels = {frame->GetScriptAct(), frame->GetFileTreeAct(), frame->GetCmdAct(),
                                         frame->GetWorkspaceAct()};
    for (const Row& row : rows) {
        // Setting all marks again before each row keeps a mark cleared by the previous row from
        // hiding a wrong result.
        frame->SetAllBankChecked();
        for (CustomAction* panel : panels) ASSERT_TRUE(panel->GetRigtImageStatus());
        ASSERT_TRUE(frame->assistantButton()->isChecked());
        frame->SetBankNotChecked(QString::fromUtf8(row.title));
        for (CustomAction* panel : panels)
            EXPECT_EQ(panel->GetRigtImageStatus(), panel != row.cleared) << row.title << " " << panel->text().toStdString();
        EXPECT_EQ(frame->assistantButton()->isChecked(), !row.assistantUnchecked) << row.title;
    }
}

// The entry is judged anew each time the edit menu is about to show. The clipboard is filled
// first, so that the lacking script is what keeps paste disabled in the first check.
TEST_F(MainMenus, PasteIsOfferedOnlyWithAScriptThatCanPaste) {
    QApplication::clipboard()->setText(QStringLiteral("y = 2;"));
    CustomAction* paste = frame->GetPasteAct();
    // Emitting the signal by hand runs the menu's update without opening a popup.
    emit frame->editMenu()->aboutToShow();
    EXPECT_FALSE(paste->isEnabled());
    MScriptEditor* editor = addEditor(QStringLiteral("demo.m"));
    ASSERT_EQ(centre()->getCurrentScript(), editor);
    emit frame->editMenu()->aboutToShow();
    EXPECT_TRUE(paste->isEnabled());
    // The entry acts on the highlighted editor.
    editor->moveCursor(QTextCursor::End);
    // The cursor was moved to the end, so the pasted text follows "x = 1;" and its line break, and
    // endsWith can find it.
    paste->trigger();
    EXPECT_TRUE(editor->toPlainText().endsWith(QStringLiteral("y = 2;")));
    // Closing the only tab leaves no current script; the next aboutToShow has to take the entry
    // back.
    centre()->getScriptTab()->RemoveTab(0);
    emit frame->editMenu()->aboutToShow();
    EXPECT_FALSE(paste->isEnabled());
}

// The stored file list holds a present file, an empty text and a missing file. A starting frame
// shows just the first, while an update shows the list as stored. Folders are filtered both times.
TEST_F(MainMenus, DeletedFileLeftOutAtStartButShownAfterAnUpdate) {
    const QString dir = data.path();
    const QString kept = dir + QStringLiteral("/kept.m");
    const QString gone = dir + QStringLiteral("/gone.m");
    const QString keptDir = dir + QStringLiteral("/work");
    const QString goneDir = dir + QStringLiteral("/nowhere");
    ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("work")));
    {
        // An empty file will do, since the filter is about existence and not content.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        // The scope and sync put the lists on disk before the second frame reads them.
        QSettings position(dir + QStringLiteral("/position.ini"), QSettings::IniFormat);
        position.setValue(QStringLiteral("recentFileList/files"), QStringList{kept, QString(), gone});
        position.setValue(QStringLiteral("recentDirsList/dirs"), QStringList{goneDir, keptDir});
        position.sync();
    }
    // The lists are read when a frame starts.
    ZelvMainWindow started(nullptr, nullptr, nullptr);
    // The fixture's own frame started before the lists were written, which is why a second one is
    // needed.
    EXPECT_EQ(started.GetRecentFilesMenu()->recentFiles(), QStringList{kept});
    EXPECT_EQ(started.GetRecentDirsMenu()->recentFiles(), QStringList{keptDir});
    emit started.centerWidget()->updateRecentFileListSignals();
    EXPECT_EQ(started.GetRecentFilesMenu()->recentFiles(), (QStringList{kept, QString(), gone}));
    // Folders are checked on every update.
    emit started.centerWidget()->updateRecentDirListSignals();
    EXPECT_EQ(started.GetRecentDirsMenu()->recentFiles(), QStringList{keptDir});
}

// One entry serves both ways: the first trigger hides the panel and clears the mark, the second
// undoes both. The focus value is 6 after hiding any of the four, and the panel's own number from
// the row after showing it.
TEST_F(MainMenus, PanelEntriesHideAndShowTheirPanelWithTheCheckMark) {
    const struct {
        CustomAction* action;
        QString title;
        int focusShown;
    } rows[] = {{frame->GetWorkspaceAct(), MainWindows::workspaceTitle(), 1},
                {frame->GetFileTreeAct(), MainWindows::fileBrowserTitle(), 2},
                {frame->GetCmdAct(), MainWindows::commandTitle(), 4},
                {frame->GetScriptAct(), MainWindows::editorTitle(), 0}};
    for (const auto& row : rows) {
        // The panel must be showing at this point, or the first trigger would show it and the
        // checks would be the wrong way round.
        ASSERT_FALSE(hidden().contains(row.title));
        row.action->trigger();
        EXPECT_TRUE(hidden().contains(row.title)) << row.title.toStdString();
        EXPECT_FALSE(row.action->GetRigtImageStatus()) << row.title.toStdString();
        EXPECT_EQ(centre()->focusValue(), 6);
        row.action->trigger();
        EXPECT_FALSE(hidden().contains(row.title)) << row.title.toStdString();
        EXPECT_TRUE(row.action->GetRigtImageStatus()) << row.title.toStdString();
        EXPECT_EQ(centre()->focusValue(), row.focusShown) << row.title.toStdString();
    }
    // A header's hide button goes the same way.
    emit centre()->hideCommandPannalSignal();
    EXPECT_TRUE(hidden().contains(MainWindows::commandTitle()));
    EXPECT_FALSE(frame->GetCmdAct()->GetRigtImageStatus());
}

// The first argument picks the panel and the second the wanted mark, but the stored pane sizes
// have a say. In these cases 0 stands for the script entry, 1 for the workspace, 2 for the file
// tree and 4 for the command window.
TEST_F(MainMenus, PaneSizesDecideTheCheckMarkOfAResizedPanel) {
    CustomAction* script = frame->GetScriptAct();
    CustomAction* cmd = frame->GetCmdAct();
    // Empty lists: nothing changes.
    frame->CenterWidgetViewSignal(0, false);
    EXPECT_TRUE(script->GetRigtImageStatus());
    // The accessor returns a reference, so the test can set the sizes directly instead of dragging
    // a splitter.
    frame->rightPaneSizes() = {300, 0};
    frame->CenterWidgetViewSignal(0, false);
    EXPECT_FALSE(script->GetRigtImageStatus());
    frame->CenterWidgetViewSignal(0, true);
    EXPECT_TRUE(script->GetRigtImageStatus());
    // The command window keeps its mark while its pane size is zero.
    frame->CenterWidgetViewSignal(4, false);
    EXPECT_TRUE(cmd->GetRigtImageStatus());
    // With 120 in place of 0 the same call now clears the mark, which shows that the size made the
    // difference.
    frame->rightPaneSizes() = {300, 120};
    frame->CenterWidgetViewSignal(4, false);
    EXPECT_FALSE(cmd->GetRigtImageStatus());
    frame->leftPaneSizes() = {0, 0, 200};
    // The file tree ends up unchecked although the call asks for a mark, since the left sizes
    // start with two zeros.
    frame->CenterWidgetViewSignal(2, true);
    EXPECT_FALSE(frame->GetFileTreeAct()->GetRigtImageStatus());
    frame->CenterWidgetViewSignal(1, false);
    EXPECT_FALSE(frame->GetWorkspaceAct()->GetRigtImageStatus());
    // No check follows for 3; the call just has to return.
    frame->CenterWidgetViewSignal(3, false);
}

// Several signals enable buttons in bulk. These actions must stay out of that, or a tool without
// an implementation would look usable.
TEST_F(MainMenus, ToolsNotInThisBuildStayDisabled) {
    const QList<QAction*> unbuilt = {frame->GetPathmanageAct(),
                                     frame->GetToolBoxAct(),
                                     frame->GetEmailActAct(),
                                     frame->GetZelvqflowAct(),
                                     frame->GetSoftUpdateAct(),
                                     button<QToolButton>("pluginBtn")->defaultAction(),
                                     button<QToolButton>("toolBtn")->defaultAction(),
                                     button<QToolButton>("siqmflow")->defaultAction()};
    // Both directions of the busy state are tried, each followed by the signal that restores the
    // buttons after debugging.
    for (bool busy : {true, false}) {
        setBusy(busy);
        emit centre()->recoverBtnEnableSignal();
        for (QAction* action : unbuilt) EXPECT_FALSE(action->isEnabled()) << action->iconText().toStdString();
    }
    // Triggering them must do no harm either; the settings entry afterwards shows that the frame
    // still has working actions.
    for (QAction* action : unbuilt) action->trigger();
    EXPECT_TRUE(frame->GetSetAct()->isEnabled());
}

// Run and stop exist three times each: as button, tool bar action and menu entry. All three must
// agree, with run enabled when idle and stop when busy. Going round twice shows that the switch
// works from either state.
TEST_F(MainMenus, BusyStateSwitchesRunAndStopEverywhere) {
    QToolButton* run = button<QToolButton>("run");
    QToolButton* stop = button<QToolButton>("stop");
    for (bool busy : {true, false, true, false}) {
        setBusy(busy);
        // Widgets and actions share no isEnabled() but both are QObjects with an "enabled"
        // property, so one loop can read them all.
        for (QObject* on : {static_cast<QObject*>(run), static_cast<QObject*>(frame->toolBarRunAction()),
                            static_cast<QObject*>(frame->GetRunAct())})
            EXPECT_EQ(on->property("enabled").toBool(), !busy) << busy;
        for (QObject* on : {static_cast<QObject*>(stop), static_cast<QObject*>(frame->toolBarStopAction()),
                            static_cast<QObject*>(frame->GetStopRunAct())})
            EXPECT_EQ(on->property("enabled").toBool(), busy) << busy;
    }
}

// A run prompt passes the turn to the debugger only while run is disabled. Handing it back takes
// two things in order: an idle interpreter, then a status of false.
TEST_F(MainMenus, RunPromptWithRunOffHandsTheDebuggerItsTurn) {
    QSignalSpy clicked(frame.get(), &ZelvMainWindow::DebuggerCLickSignal);
    QAction* debug = frame->toolBarDebugAction();
    ASSERT_EQ(debug->text(), QStringLiteral("调试"));
    // Run enabled: a run prompt changes nothing.
    setBusy(false);
    // Set by hand to the opposite of what the rule would do, so that an unwanted change becomes
    // visible.
    frame->debugArrowButton()->setEnabled(false);
    emit centre()->signalRunStatus(true);
    EXPECT_TRUE(debug->isEnabled());
    EXPECT_FALSE(frame->debugArrowButton()->isEnabled());
    EXPECT_EQ(clicked.count(), 0);
    // Run disabled: the debug action goes off, the arrow half on, and the frame says so once.
    setBusy(true);
    emit centre()->signalRunStatus(true);
    EXPECT_FALSE(debug->isEnabled());
    EXPECT_TRUE(frame->debugArrowButton()->isEnabled());
    // The signal is sent when the turn is handed over, not when it comes back; the count stays at
    // 1 to the end of the test.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_TRUE(clicked[0][0].toBool());
    // The input line sent while run is still off: the rule waits for the idle interpreter.
    emit centre()->signalRunStatus(false);
    EXPECT_FALSE(debug->isEnabled());
    EXPECT_TRUE(frame->debugArrowButton()->isEnabled());
    setBusy(false);
    // The same status had no effect a moment ago; with run enabled again it turns the debug action
    // on and the arrow half off.
    emit centre()->signalRunStatus(false);
    EXPECT_TRUE(debug->isEnabled());
    EXPECT_TRUE(frame->toolBarRunAction()->isEnabled());
    EXPECT_FALSE(frame->debugArrowButton()->isEnabled());
    EXPECT_EQ(clicked.count(), 1);
    // While debugging the rule stands still.
    emit centre()->disableBtnSignal();
    // The text tells the two states of the debug action apart, so this makes sure that debugging
    // has really begun before the rule is tried again.
    ASSERT_EQ(debug->text(), QStringLiteral("退出调试"));
    // The arrow's state is noted rather than assumed, as the point is that neither status changes
    // it.
    const bool arrowBefore = frame->debugArrowButton()->isEnabled();
    emit centre()->signalRunStatus(false);
    emit centre()->signalRunStatus(true);
    EXPECT_TRUE(debug->isEnabled());
    EXPECT_EQ(frame->debugArrowButton()->isEnabled(), arrowBefore);
    EXPECT_EQ(clicked.count(), 1);
}

// Goes through the debug states in order: stopped, debugging, waiting for a restart, and stopped
// again. The step buttons are shown and enabled together, and the texts of the tool bar and the
// menu change together.
TEST_F(MainMenus, DebugGroupStatesAndTheRestartCommand) {
    // The restart command is built from the current script, so an editor has to be open.
    addEditor(QStringLiteral("demo.m"));
    const char* steps[] = {"debug_continue", "debug_next", "debug_StepIn", "debug_StepOut"};
    const auto stepsShown = [&](bool shown) {
        for (const char* name : steps) {
            QToolButton* b = button<QToolButton>(name);
            // isHidden() tells whether the button itself was hidden. isVisible() would also be
            // false when the frame is not on screen.
            EXPECT_EQ(!b->isHidden(), shown) << name;
            EXPECT_EQ(b->defaultAction()->isEnabled(), shown) << name;
        }
    };
    stepsShown(false);
    // Debugging begins with this signal: the steps appear, run and stop go off, and the arrow half
    // disappears.
    emit centre()->disableBtnSignal();
    stepsShown(true);
    EXPECT_EQ(frame->toolBarDebugAction()->text(), QStringLiteral("退出调试"));
    EXPECT_EQ(frame->GetDebugRunAct()->getText(), QStringLiteral("退出调试"));
    EXPECT_FALSE(frame->toolBarRunAction()->isEnabled());
    EXPECT_FALSE(frame->GetStopRunAct()->isEnabled());
    EXPECT_TRUE(frame->debugArrowButton()->isHidden());

    // The wait turns continue into restart; the same action now does something else, chosen by its
    // state.
    emit centre()->debugWaitSignal();
    QAction* resume = frame->toolBarContinueAction();
    ASSERT_EQ(resume->text(), QStringLiteral("重新调试"));
    QSignalSpy sent(Communicate::getCommunicateInstance(), &Communicate::instructNeedRstSignal);
    resume->trigger();
    ASSERT_EQ(sent.count(), 1);
    // The command is the script's name without its extension, followed by a blank and a line
    // break: demo.m becomes "demo \n".
    EXPECT_EQ(sent[0][0].toString(), QStringLiteral("demo \n"));

    emit centre()->recoverBtnEnableSignal();
    stepsShown(false);
    EXPECT_EQ(frame->toolBarDebugAction()->text(), QStringLiteral("调试"));
    EXPECT_EQ(frame->GetDebugRunAct()->getText(), QStringLiteral("调试"));
    EXPECT_EQ(resume->text(), QStringLiteral("继续调试"));
    EXPECT_FALSE(frame->debugArrowButton()->isHidden());
    // Continue reading 继续调试 sends no command of its own.
    resume->setEnabled(true);
    resume->trigger();
    EXPECT_EQ(sent.count(), 1);
}

// The button starts checked because the panel starts visible. Were it unchecked, the first click
// would leave the panel showing and the two would be out of step.
TEST_F(MainMenus, AssistantButtonStartsCheckedAndOneClickHidesThePanel) {
    QToolButton* assistant = frame->assistantButton();
    ASSERT_EQ(assistant, button<QToolButton>("p_ai"));
    EXPECT_TRUE(assistant->isCheckable());
    EXPECT_TRUE(assistant->isChecked());
    ASSERT_FALSE(hidden().contains(MainWindows::assistantTitle()));
    int starts = 0;
    // A counter takes the place of the server start, so the test launches nothing and can tell
    // when a start is asked for.
    centre()->startAssistantServer = [&starts] { ++starts; };
    assistant->click();
    EXPECT_FALSE(assistant->isChecked());
    EXPECT_TRUE(hidden().contains(MainWindows::assistantTitle()));
    // Hiding the panel asks for no server; the click that shows it again asks once.
    EXPECT_EQ(starts, 0);
    assistant->click();
    EXPECT_TRUE(assistant->isChecked());
    EXPECT_FALSE(hidden().contains(MainWindows::assistantTitle()));
    EXPECT_EQ(centre()->focusValue(), 5);
    EXPECT_EQ(starts, 1);
    // The panel's own close unchecks the button.
    emit centre()->hideAIChatPanalSignal();
    EXPECT_FALSE(assistant->isChecked());
    EXPECT_TRUE(hidden().contains(MainWindows::assistantTitle()));
}

// The two halves are separate buttons kept in step through their properties, clicktn on the main
// half and clickFileNew on the arrow. The signals are emitted by hand in the order a moving
// pointer would cause them, so no real mouse is needed.
TEST_F(MainMenus, SplitButtonLooksFollowThePointerAndTheMenu) {
    auto* main = button<CustomToolButton>("newFileBtn");
    auto* arrow = button<CustomToolButton>("newFileClickButton");
    ASSERT_TRUE(main && arrow);
    // TwoAry is the look at rest, to which both halves must come back after each sequence.
    EXPECT_EQ(look("newFileBtn", "clicktn"), QStringLiteral("TwoAry"));
    EXPECT_EQ(look("newFileClickButton", "clickFileNew"), QStringLiteral("TwoAry"));
    // Main half, then onto the arrow half: the main half stays outlined until the arrow is left.
    emit main->EnterSignal();
    emit main->LeaveEvent();
    emit arrow->EnterSignal();
    // The main half has already been left, so its outline now comes from the pointer being on the
    // arrow.
    EXPECT_EQ(look("newFileBtn", "clicktn"), QStringLiteral("ThreeAry"));
    emit arrow->LeaveEvent();
    EXPECT_EQ(look("newFileBtn", "clicktn"), QStringLiteral("TwoAry"));
    // An open menu holds both halves pressed.
    emit arrow->menu()->aboutToShow();
    emit main->LeaveEvent();
    // Leaving a half normally brings back the look at rest; while the menu is open that must not
    // happen, and aboutToHide does it instead.
    EXPECT_EQ(look("newFileBtn", "clicktn"), QStringLiteral("oneAry"));
    EXPECT_EQ(look("newFileClickButton", "clickFileNew"), QStringLiteral("oneAry"));
    emit arrow->menu()->aboutToHide();
    EXPECT_EQ(look("newFileBtn", "clicktn"), QStringLiteral("TwoAry"));
    EXPECT_EQ(look("newFileClickButton", "clickFileNew"), QStringLiteral("TwoAry"));

    // The debug pair has looks of its own: with the pointer on the main half it shows Hover and
    // the arrow fourAry, and with the pointer on the arrow both show ThreeAry.
    auto* debugMain = button<CustomToolButton>("debug");
    auto* debugArrow = button<CustomToolButton>("newFileClickButtonDebug");
    emit debugMain->EnterSignal();
    EXPECT_EQ(look("debug", "clicktn"), QStringLiteral("Hover"));
    EXPECT_EQ(look("newFileClickButtonDebug", "clickFileNew"), QStringLiteral("fourAry"));
    emit debugMain->LeaveEvent();
    emit debugArrow->EnterSignal();
    EXPECT_EQ(look("debug", "clicktn"), QStringLiteral("ThreeAry"));
    EXPECT_EQ(look("newFileClickButtonDebug", "clickFileNew"), QStringLiteral("ThreeAry"));
    emit debugArrow->LeaveEvent();
    EXPECT_EQ(look("debug", "clicktn"), QStringLiteral("TwoAry"));
    EXPECT_EQ(look("newFileClickButtonDebug", "clickFileNew"), QStringLiteral("TwoAry"));
}

TEST_F(MainMenus, ToolBarIconsAndStyleSheetAreCompiledIn) {
    // Paths beginning with a colon are looked up in the compiled-in resources. The blanks inside
    // the names belong to them, and a file dropped from the resource list fails here instead of
    // leaving an icon empty.
    for (const char* path : {":/css/toolBarStyle.css", ":src/toolbar/btn_toolbar_ open_normal_32.svg",
                             ":/src/toolbar/btn_toolbar_ step out_normal_32.svg",
                             ":/src/mainwindow/dropdown_menubar_check_normal_16.svg"})
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(path))) << path;
    for (QToolButton* b : frame->findChildren<QToolButton*>()) {
        // Unnamed buttons and the assistant button are passed over, and the next line skips those
        // without a default action, which have no action icon to check.
        if (b->objectName().isEmpty() || b->objectName() == QLatin1String("p_ai")) continue;
        if (!b->defaultAction()) continue;
        // An icon object can exist without a usable image, so the test asks for a real pixmap.
        EXPECT_FALSE(b->defaultAction()->icon().pixmap(16, 16).isNull()) << b->objectName().toStdString();
    }
    EXPECT_FALSE(frame->getStyleSheet(QStringLiteral(":/css/toolBarStyle.css")).isEmpty());
}

// The dialogue is one shared object. Fetching it before the entry is triggered shows that the
// entry opens this very instance and not a new one.
TEST_F(MainMenus, SettingsEntryShowsThePreferencesAndRaisesItWhenOpen) {
    ZxCustomSetingDialogue* dialog = ZxCustomSetingDialogue::getInstance();
    // Hidden first, in case it is already open; otherwise the first check would pass without the
    // entry doing anything.
    dialog->hide();
    frame->GetSetAct()->trigger();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置"));
    // A second trigger while the dialogue is open must leave it showing rather than toggle it
    // away.
    frame->GetSetAct()->trigger();
    EXPECT_TRUE(dialog->isVisible());
    // The shared dialogue outlives this test, so it is not left open for the next one.
    dialog->hide();
}
