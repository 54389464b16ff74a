// The frame's menu-bar menus, their entries, the window shortcuts, the panel check marks and the
// recent-files and recent-folders menus.
#include "zelvara/zv_io_qt/main_frame.hpp"

#include "zelvara/zv_io_qt/colour_manager.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/preferences/setting_dialogue.hpp"
#include "zelvara/zv_io_qt/preferences/user_colour_page.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMetaMethod>
#include <QShortcut>
#include <QToolButton>

namespace {

constexpr const char* kCheckImage = ":/src/mainwindow/dropdown_menubar_check_normal_16.svg";
// Set on an action whose target is not in this build: nothing may enable it.
constexpr const char* kUnbound = "zvUnbound";

// Built without a parent and then given to `owner`, so the action's life depends on the frame and
// not on the menus that show it; one action can sit in several menus.
CustomAction* entry(QObject* owner, const QString& text, const QString& shortcut = QString(), int size = 32) {
    auto* action = new CustomAction(text, shortcut, nullptr, size);
    action->setParent(owner);
    return action;
}

// Menus without a parent widget keep the frame's style sheet out; they go with the frame.
template <typename Menu>
Menu* ownedBy(QObject* owner, Menu* menu) {
    // The menu is also the connection's context: if it is deleted earlier, the connection goes
    // with it and the owner's end does not delete it a second time.
    QObject::connect(owner, &QObject::destroyed, menu, [menu] { delete menu; });
    return menu;
}

// A free function has no tr(), so the translation context is named outright. The text is looked up
// at each call, not stored at load time before a translator could be installed.
QString menuTitle() { return QCoreApplication::translate("ZvMenu", "菜单"); }

// Changes the picture alone and leaves the action's isChecked() as it was; a null action is
// ignored.
void setCheckImage(CustomAction* action, bool on) {
    // Loaded once, as every layout choice marks all the panel entries again; never destroyed,
    // so its engine does not go after the application does.
    static const QIcon* const check = new QIcon(QString::fromLatin1(kCheckImage));
    // Switching off sets an empty icon at the same 16 by 16 size.
    if (action) action->SetRightImg(on ? *check : QIcon(), 16, 16);
}

// The property is what makes this lasting: setEnabled(false) alone would be undone by the next
// state update, whereas setActionEnabled reads the mark and refuses.
void markUnbuilt(QAction* action) {
    action->setProperty(kUnbound, true);
    action->setEnabled(false);
}

}  // namespace

// State updates should enable actions through here and not by calling setEnabled directly, or a
// marked entry would come alive with nothing behind it. An action without the property yields an
// invalid variant, which reads as false, so it follows `on`. A null action is ignored.
void ZelvMainWindow::setActionEnabled(QAction* action, bool on) {
    if (action) action->setEnabled(on && !action->property(kUnbound).toBool());
}

// Connects an action to a method of the centre widget found by its signature text at run time, so
// a misspelt or renamed method shows up as a dead entry and not as a build error. The centre
// widget must exist already. Call it once per action, as each call adds another connection.
void ZelvMainWindow::bindToCentre(QAction* action, const char* signature, bool stateDriven) {
    const QMetaObject* meta = m_centerWidget->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    if (index < 0) {
        // Without a target, an ordinary entry is marked and stays disabled. A state-driven one is
        // left unmarked and unconnected, so setActionEnabled can still switch it with the run
        // state.
        if (!stateDriven) markUnbuilt(action);
        return;
    }
    const QMetaMethod method = meta->method(index);
    connect(action, &QAction::triggered, this, [this, method] {
        // A method with one parameter is taken to want a QString and gets an empty one:
        // "debugStart(QString)" is called with "", "Save()" with nothing. A slot with another
        // parameter type or more parameters does not fit this scheme.
        if (method.parameterCount() == 1) method.invoke(m_centerWidget, Q_ARG(QString, QString()));
        else method.invoke(m_centerWidget);
    });
}

// Runs once from the frame's constructor, after the centre widget is made, since the bindings
// inspect that object. The order inside matters too: actions first, then the shared menus, then
// the init functions that put the actions into them, and last the steps that walk over the
// finished menus.
void ZelvMainWindow::initActions() {
    m_newFileMenu = ownedBy(this, new ZvMenu(nullptr, menuTitle(), HEIGHT_32, WIDTH_200));
    m_newFileMenu->setObjectName(QStringLiteral("newFile"));
    m_newFileMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_newFileMenu->setAttribute(Qt::WA_TranslucentBackground);

    // File and edit entries with the window shortcuts.
    m_createEditorAct = entry(this, tr("新建脚本"));
    m_createFuncAct = entry(this, tr("新建函数"));
    // Portable text gives the same spelling on every platform, such as "Ctrl+O" for Open; the edit
    // entries below use the platform's own notation instead.
    m_openAct = entry(this, tr("打开"), QKeySequence(QKeySequence::Open).toString(QKeySequence::PortableText));
    m_saveAct = entry(this, tr("保存"), QKeySequence(QKeySequence::Save).toString(QKeySequence::PortableText));
    m_saveAsAct = entry(this, tr("另存为"), QStringLiteral("Ctrl+Shift+S"));
    m_recentFilesAct = entry(this, tr("最近打开文件"));
    m_recentDirsAct = entry(this, tr("最近打开文件夹"));
    m_exitAct = entry(this, tr("退出"), QStringLiteral("Ctrl+Q"));
    m_singleCommentAct = entry(this, tr("单行注释"), QStringLiteral("Ctrl+R"));
    m_cancelSingleCommentAct = entry(this, tr("取消单行注释"), QStringLiteral("Ctrl+Shift+R"));
    m_multiCommentAct = entry(this, tr("多行注释"), QStringLiteral("Ctrl+/"));
    m_cancelMultiCommentAct = entry(this, tr("取消多行注释"), QStringLiteral("Ctrl+Shift+/"));
    const auto native = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    m_undoAct = entry(this, tr("撤销"), native(QKeySequence::Undo));
    m_redoAct = entry(this, tr("恢复"), native(QKeySequence::Redo));
    m_copyAct = entry(this, tr("复制"), native(QKeySequence::Copy));
    m_pasteAct = entry(this, tr("粘贴"), native(QKeySequence::Paste));
    m_cutAct = entry(this, tr("剪切"), native(QKeySequence::Cut));
    m_searchAct = entry(this, tr("查找"), QStringLiteral("Ctrl+F"));
    // These signatures go to indexOfMethod as written, without the normalizing that bindToCentre
    // does, so they must be spelt in normalized form, with no blanks. They are also invoked
    // without arguments, so a row may only name a method that takes none.
    const struct {
        QKeySequence keys;
        const char* signature;
    } shortcuts[] = {{QKeySequence(Qt::CTRL | Qt::Key_O), "openFileDialogue()"},
                     {QKeySequence(Qt::CTRL | Qt::Key_S), "Save()"},
                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "saveAsFile()"}};
    for (const auto& row : shortcuts) {
        auto* shortcut = new QShortcut(row.keys, this, nullptr, nullptr, Qt::WindowShortcut);
        const int index = m_centerWidget->metaObject()->indexOfMethod(row.signature);
        // A shortcut whose method is absent is disabled but still appended, so m_windowShortcuts
        // ends up with four entries either way: three from the table and the quit shortcut.
        if (index < 0) shortcut->setEnabled(false);
        else
            connect(shortcut, &QShortcut::activated, this,
                    [this, method = m_centerWidget->metaObject()->method(index)] { method.invoke(m_centerWidget); });
        m_windowShortcuts.append(shortcut);
    }
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, nullptr, nullptr, Qt::WindowShortcut);
    // Quitting goes through close(), and so through closeEvent, which can still keep the window
    // open when the simulation tool declines to close.
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    m_windowShortcuts.append(quit);

    m_switchLayoutMenu = ownedBy(this, new QMenu(tr("切换布局")));

    // Manage entry and the panel entries, checked from the start.
    m_setAct = entry(this, tr("设置"));
    m_workspaceAct = entry(this, tr("工作区"));
    m_fileTreeAct = entry(this, tr("当前文件夹"));
    m_cmdAct = entry(this, tr("命令行窗口"));
    m_scriptAct = entry(this, tr("代码编辑器"));
    // The checked state and the picture are two separate things, so both are set here. A click
    // flips the checked state before triggered() is emitted; the picture does not follow by
    // itself.
    for (CustomAction* panel : {m_workspaceAct, m_fileTreeAct, m_cmdAct, m_scriptAct}) {
        panel->setCheckable(true);
        panel->setChecked(true);
        setCheckImage(panel, true);
    }
    // Made here and filled in initViewMenu, which expects it to exist.
    m_viewMenu = ownedBy(this, new ZvMenu(nullptr, tr("视图"), HEIGHT_32, WIDTH_200));
    m_viewMenu->setFixedWidth(200);

    m_runAct = entry(this, tr("运行"), QStringLiteral("F5"));
    m_stopRunAct = entry(this, tr("停止"));
    m_debugRunAct = entry(this, tr("调试"));
    m_dataInAct = entry(this, tr("导入数据"));
    m_helpSystemAct = entry(this, tr("帮助文档"));
    m_emailAct = entry(this, tr("问题反馈"));
    m_aboutAct = entry(this, tr("关于"));
    m_softUpdateAct = entry(this, tr("检查更新"));
    m_pathManageAct = entry(this, tr("路径管理"));
    m_toolBoxAct = entry(this, tr("工具箱"));
    m_assistantAct = entry(this, tr("智能助手"));
    m_searchReplaceAct = entry(this, tr("查找替换"), QString(), 24);
    bindToCentre(m_searchReplaceAct, "showSearchDialogue()");

    // These two have the frame as parent and need no ownedBy. They must exist before initFileMenu,
    // which hangs them under its recent entries.
    m_recentFilesMenu = new ZvRecentMenu(this, tr("最近文件"), HEIGHT_32, WIDTH_FREE);
    m_recentDirsMenu = new ZvRecentMenu(this, tr("最近文件夹"), HEIGHT_32, WIDTH_FREE);
    for (ZvRecentMenu* recent : {m_recentFilesMenu, m_recentDirsMenu}) {
        recent->setWindowFlags(recent->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        recent->setAttribute(Qt::WA_TranslucentBackground);
    }

    // initEditMenu also creates the manage menu, so it has to run before that menu is added to the
    // bar below.
    initFileMenu();
    initEditMenu();
    initViewMenu();
    initRunMenu();
    initDataINMenu();
    initHelpMenu();
    initSiqmflowMenu();

    // The order of these calls is the order handed to the menu bar, with simulation ahead of help.
    zxAddMenu(tr("文件(F)"), m_fileMenu);
    zxAddMenu(tr("编辑(E)"), m_editMenu);
    zxAddMenu(tr("管理(M)"), m_manageMenu);
    zxAddMenu(tr("视图(V)"), m_viewMenu);
    zxAddMenu(tr("运行(R)"), m_runMenu);
    zxAddMenu(tr("数据(D)"), m_dataMenu);
    zxAddMenu(tr("仿真(B)"), m_siqmflowMenu);
    zxAddMenu(tr("帮助(H)"), m_helpMenu);

    // The last four menus belong to the centre widget and are listed so that they get the same
    // window style. The loop below dereferences each pointer, so all of them must exist by now.
    m_menus = {m_fileMenu,
               m_editMenu,
               m_manageMenu,
               m_viewMenu,
               m_runMenu,
               m_dataMenu,
               m_helpMenu,
               m_newFileMenu,
               m_switchLayoutMenu,
               m_siqmflowMenu,
               m_viewMenu,
               m_centerWidget->getNaviAddressMenuPtr(),
               m_centerWidget->getNaviTreeMenuPtr(),
               m_centerWidget->getWorkspaceMenuPtr(),
               m_centerWidget->getNaviTreeSubMenuPtr()};
    for (QMenu* menu : m_menus) {
        // Changed before the translucency is set, because on Windows Qt needs a frameless window
        // for a translucent background. The existing flags are kept and the new ones added.
        menu->setWindowFlags(menu->windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        menu->window()->setAttribute(Qt::WA_TranslucentBackground);
    }
    storeBuiltInLayoutStates();

    // The dock reports hidden panels; their entries lose the check mark.
    MainDockWidget* dock = m_centerWidget->GetDockWidget();
    // The dock reports a whole list here and a single title through SigClickedHide; both end in
    // SetBankNotChecked, one title at a time.
    connect(dock, &MainDockWidget::SigGetHideWindow, this, [this](const QList<QString>& titles) {
        for (const QString& title : titles) SetBankNotChecked(title);
    });
    connect(dock, &MainDockWidget::SigClickedHide, this, &ZelvMainWindow::SetBankNotChecked);
    connect(m_centerWidget, &MainWindows::CenterWidgetHideSignal, this, &ZelvMainWindow::CenterWidgetViewSignal);
}

void ZelvMainWindow::initFileMenu() {
    m_fileMenu = new ZvMenu(this, tr("文件"), HEIGHT_32, WIDTH_200);
    // The height is fixed and does not grow with the content: seven entries of 32 take 224 of the
    // 232, the rest is left for the three separators and the edges. A further entry needs a larger
    // number here.
    m_fileMenu->setFixedHeight(232);
    m_fileMenu->setMinimumWidth(200);
    m_newFileMenu->addAction(m_createEditorAct);
    m_newFileMenu->addAction(m_createFuncAct);
    auto* newEntry = entry(this, m_newFileMenu->title());
    newEntry->setMenu(m_newFileMenu);
    m_fileMenu->addAction(newEntry);
    m_fileMenu->addAction(m_openAct);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_saveAct);
    m_fileMenu->addAction(m_saveAsAct);
    m_fileMenu->addSeparator();
    m_recentFilesAct->setMenu(m_recentFilesMenu);
    m_recentDirsAct->setMenu(m_recentDirsMenu);
    m_fileMenu->addAction(m_recentFilesAct);
    m_fileMenu->addAction(m_recentDirsAct);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_exitAct);

    bindToCentre(m_createEditorAct, "responseAddFile()");
    bindToCentre(m_createFuncAct, "createFunction()");
    bindToCentre(m_openAct, "openFileDialogue()");
    bindToCentre(m_saveAct, "Save()");
    bindToCentre(m_saveAsAct, "saveAsFile()");
    connect(m_exitAct, &QAction::triggered, this, &QWidget::close);

    // At start only files and folders that still exist are offered.
    m_recentFilesMenu->clearRecentFiles();
    for (const QString& path : m_centerWidget->gerRecentFilesList())
        if (!path.isEmpty() && QFileInfo(path).isFile()) m_recentFilesMenu->addFile(path);
    m_recentDirsMenu->clearRecentFiles();
    for (const QString& path : m_centerWidget->getRecentDirs())
        if (!path.isEmpty() && QFileInfo(path).isDir()) m_recentDirsMenu->addFile(path);
    // An update shows the file list as it stands: the list was checked when it was written.
    connect(m_centerWidget, &MainWindows::updateRecentFileListSignals, this, [this] {
        // Cleared first, so the update replaces the shown list and does not append to it.
        m_recentFilesMenu->clearRecentFiles();
        for (const QString& path : m_centerWidget->gerRecentFilesList()) m_recentFilesMenu->addFile(path);
    });
    connect(m_centerWidget, &MainWindows::updateRecentDirListSignals, this, [this] {
        m_recentDirsMenu->clearRecentFiles();
        // Unlike the files, folders are checked again at each update, so one deleted in the
        // meantime drops out. An empty path fails isDir() as well and needs no test of its own.
        for (const QString& path : m_centerWidget->getRecentDirs())
            if (QFileInfo(path).isDir()) m_recentDirsMenu->addFile(path);
    });
    const QMetaObject* meta = m_centerWidget->metaObject();
    const int openFiles = meta->indexOfMethod("openFileList(QStringList)");
    if (openFiles >= 0)
        connect(m_recentFilesMenu, &ZvRecentMenu::openPath, this, [this, method = meta->method(openFiles)](QString path) {
            // The method takes a list, so the one chosen path is wrapped: "a.m" arrives as a list
            // with the single element "a.m". If the centre has no such method, the connection is
            // not made and choosing a file does nothing here.
            method.invoke(m_centerWidget, Q_ARG(QStringList, QStringList{path}));
        });
    const int openDir = meta->indexOfMethod("openDir(QString)");
    if (openDir >= 0)
        connect(m_recentDirsMenu, &ZvRecentMenu::openPath, this, [this, method = meta->method(openDir)](QString path) {
            method.invoke(m_centerWidget, Q_ARG(QString, path));
        });
}

// Builds the edit menu and, at its end, the manage menu. Neither has a parent widget, so both are
// tied to the frame through ownedBy.
void ZelvMainWindow::initEditMenu() {
    m_editMenu = ownedBy(this, new ZvMenu(nullptr, tr("编辑"), HEIGHT_32, WIDTH_200));
    m_editMenu->setMinimumWidth(200);
    m_editMenu->addAction(m_singleCommentAct);
    m_editMenu->addAction(m_cancelSingleCommentAct);
    m_editMenu->addAction(m_multiCommentAct);
    m_editMenu->addAction(m_cancelMultiCommentAct);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_undoAct);
    m_editMenu->addAction(m_redoAct);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_copyAct);
    m_editMenu->addAction(m_pasteAct);
    m_editMenu->addAction(m_cutAct);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_searchAct);
    bindToCentre(m_singleCommentAct, "signalCommedCodeSlot()");
    bindToCentre(m_cancelSingleCommentAct, "slotCancelSignalCommend()");
    bindToCentre(m_multiCommentAct, "multiCommendCodeSlot()");
    bindToCentre(m_cancelMultiCommentAct, "slotCancelMultiCommend()");
    bindToCentre(m_undoAct, "undoSlot()");
    bindToCentre(m_redoAct, "redoSlot()");
    bindToCentre(m_copyAct, "copyFileSlot()");
    bindToCentre(m_pasteAct, "pasteFileSlot()");
    bindToCentre(m_cutAct, "cutFileSlot()");
    bindToCentre(m_searchAct, "showSearchDialogue()");
    // Whether pasting is possible depends on the current editor, so it is worked out each time the
    // menu is about to open. No open editor disables the entry, and going through setActionEnabled
    // keeps an unbound entry disabled even when the editor could paste.
    connect(m_editMenu, &QMenu::aboutToShow, this, [this] {
        MScriptEditor* editor = m_centerWidget->getCurrentScript();
        setActionEnabled(m_pasteAct, editor && editor->canPaste());
    });

    m_manageMenu = ownedBy(this, new ZvMenu(nullptr, tr("管理"), HEIGHT_32, WIDTH_200));
    m_manageMenu->setFixedWidth(200);
    m_manageMenu->addAction(m_pathManageAct);
    m_manageMenu->addAction(m_toolBoxAct);
    m_manageMenu->addSeparator();
    m_manageMenu->addAction(m_setAct);
    // The path manager and the toolbox manager are not part of this build.
    markUnbuilt(m_pathManageAct);
    markUnbuilt(m_toolBoxAct);
    connect(m_setAct, &QAction::triggered, this, &ZelvMainWindow::openSettings);
}

// Works on one shared dialogue, so repeated calls reuse it. A minimized window does not count as
// hidden in Qt and gets its own branch, which restores it; one already on show is presented again
// without reloading anything.
void ZelvMainWindow::openSettings() {
    m_settingsDialog = ZxCustomSetingDialogue::getInstance();
    if (m_settingsDialog->isHidden()) {
        // The colour page is refreshed before the dialogue appears, and only when it was hidden,
        // so reopening an already visible dialogue does not reset the page under the user. Either
        // pointer may be null, which skips the refresh.
        if (ColorMgr* colours = m_centerWidget->colourManager())
            if (ZxSelfDefine* page = colours->GetZxSelfDefinePtr()) page->InitColorConfig();
        m_settingsDialog->ShowPop();
        m_settingsDialog->AddPluginData();
    } else if (m_settingsDialog->isMinimized()) {
        m_settingsDialog->showNormal();
    } else {
        m_settingsDialog->ShowPop();
    }
    m_settingsDialog->setWindowTitle(tr("设置"));
}

void ZelvMainWindow::initViewMenu() {
    // This submenu holds the panel entries and hangs under one entry of the view menu. It is not
    // in m_menus, so the window flags set there do not reach it.
    m_panelsMenu = ownedBy(this, new ZvMenu(nullptr, menuTitle(), HEIGHT_32, WIDTH_200));
    m_panelsMenu->setFixedWidth(220);
    m_panelsMenu->addAction(m_workspaceAct);
    m_panelsMenu->addAction(m_fileTreeAct);
    m_panelsMenu->addAction(m_cmdAct);
    m_panelsMenu->addAction(m_scriptAct);
    m_panelsAct = entry(this, tr("板块"));
    m_panelsAct->setMenu(m_panelsMenu);
    m_defaultDisplayAct = entry(this, tr("默认布局"));
    m_twoColumnLayoutAct = entry(this, tr("两列布局"));
    m_saveCustomLayoutAct = entry(this, tr("保存为自定义布局"));
    m_viewMenu->addAction(m_panelsAct);
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_defaultDisplayAct);
    m_viewMenu->addAction(m_twoColumnLayoutAct);
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_saveCustomLayoutAct);
    // The layout is named by the same translated text the entry shows.
    connect(m_defaultDisplayAct, &QAction::triggered, this, [this] { chooseBuiltInLayout(tr("默认布局")); });
    connect(m_twoColumnLayoutAct, &QAction::triggered, this, [this] { chooseBuiltInLayout(tr("两列布局")); });
    connect(m_saveCustomLayoutAct, &QAction::triggered, this, &ZelvMainWindow::saveAsCustomLayout);

    // Each panel has one handler, connected both to its menu entry and to the centre's hide signal
    // for that panel, so the two ways take the same path with the same pane-size lists and action.
    // A change to a handler therefore affects both.
    MainWindows* centre = m_centerWidget;
    const auto fileTree = [this, centre] {
        centre->viewFileTreeSlot(m_leftPaneSizes, m_rightPaneSizes, m_fileTreeAct, m_assistantAct);
    };
    const auto command = [this, centre] { centre->viewCmdSlot(m_leftPaneSizes, m_rightPaneSizes, m_cmdAct); };
    const auto script = [this, centre] { centre->viewScriptSlot(m_leftPaneSizes, m_rightPaneSizes, m_scriptAct); };
    const auto workspace = [this, centre] {
        centre->viewWorkspaceSlot(m_leftPaneSizes, m_rightPaneSizes, m_workspaceAct);
    };
    connect(m_fileTreeAct, &QAction::triggered, this, fileTree);
    connect(centre, &MainWindows::hideFileTreePanalSignal, this, fileTree);
    connect(m_cmdAct, &QAction::triggered, this, command);
    connect(centre, &MainWindows::hideCommandPannalSignal, this, command);
    connect(m_scriptAct, &QAction::triggered, this, script);
    connect(centre, &MainWindows::hideEditorPannalSignal, this, script);
    connect(m_workspaceAct, &QAction::triggered, this, workspace);
    connect(centre, &MainWindows::hideWorkSpacePannalSignal, this, workspace);
    connect(centre, &MainWindows::hideAIChatPanalSignal, this, &ZelvMainWindow::hideAIChat);
}

void ZelvMainWindow::initRunMenu() {
    m_runMenu = new ZvMenu(this, tr("运行"), HEIGHT_32, WIDTH_200);
    m_runMenu->setFixedHeight(98);
    m_runMenu->setMinimumWidth(200);
    m_runMenu->addAction(m_runAct);
    m_runMenu->addAction(m_stopRunAct);
    m_runMenu->addAction(m_debugRunAct);
    // The three run entries are bound as state-driven: a missing slot does not mark them, and they
    // stay open to setActionEnabled.
    bindToCentre(m_runAct, "runCode()", true);
    bindToCentre(m_stopRunAct, "stopRun()", true);
    bindToCentre(m_debugRunAct, "debugStart(QString)", true);
}

void ZelvMainWindow::initDataINMenu() {
    m_dataMenu = new ZvMenu(this, tr("数据"), HEIGHT_32, WIDTH_200);
    m_dataMenu->setFixedHeight(34);
    m_dataMenu->setMinimumWidth(200);
    m_dataMenu->addAction(m_dataInAct);
    bindToCentre(m_dataInAct, "DataIn()");
}

void ZelvMainWindow::initHelpMenu() {
    m_helpMenu = new ZvMenu(this, tr("帮助"), HEIGHT_32, WIDTH_200);
    // Four entries of 32 make 128 of the 130; the run menu follows the same sum with 3 x 32 + 2 =
    // 98, and the one-entry menus with 34. Adding an entry means changing the number.
    m_helpMenu->setFixedHeight(130);
    m_helpMenu->setMinimumWidth(200);
    m_helpMenu->addAction(m_helpSystemAct);
    m_helpMenu->addAction(m_emailAct);
    m_helpMenu->addAction(m_aboutAct);
    m_helpMenu->addAction(m_softUpdateAct);
    bindToCentre(m_helpSystemAct, "showHelpDialogue()");
    bindToCentre(m_aboutAct, "showAboutDialogue()");
    // The problem-report window and the update manager are not part of this build.
    markUnbuilt(m_emailAct);
    markUnbuilt(m_softUpdateAct);
}

void ZelvMainWindow::initSiqmflowMenu() {
    m_siqmflowMenu = new ZvMenu(this, tr("仿真"), HEIGHT_32, WIDTH_200);
    m_siqmflowMenu->setFixedHeight(34);
    m_siqmflowMenu->setMinimumWidth(200);
    m_zelvqflowAct = entry(this, tr("ZelvaraQflow"));
    m_siqmflowMenu->addAction(m_zelvqflowAct);
    // Signal and slot are matched by name at run time, so a renamed slot would fail with a warning
    // when this line runs and not when it is compiled.
    connect(m_zelvqflowAct, SIGNAL(triggered()), this, SLOT(ShowZelvFlowMainWindow()));
    // The simulation tool is not part of this build.
    markUnbuilt(m_zelvqflowAct);
}

void ZelvMainWindow::ShowZelvFlowMainWindow() {}

// Restores the marks only: it shows no panel and leaves the entries' checked state alone. The
// assistant is marked by its button, which may not exist, hence the test.
void ZelvMainWindow::SetAllBankChecked() {
    for (CustomAction* panel : {m_scriptAct, m_workspaceAct, m_cmdAct, m_fileTreeAct}) setCheckImage(panel, true);
    if (m_assistantBtn) m_assistantBtn->setChecked(true);
}

// Finds the panel by comparing with the centre's own title functions, so callers must pass exactly
// that text. An unknown title, or the assistant's while its button is missing, changes nothing.
void ZelvMainWindow::SetBankNotChecked(const QString& title) {
    if (title == MainWindows::fileBrowserTitle()) setCheckImage(m_fileTreeAct, false);
    else if (title == MainWindows::commandTitle()) setCheckImage(m_cmdAct, false);
    else if (title == MainWindows::workspaceTitle()) setCheckImage(m_workspaceAct, false);
    else if (title == MainWindows::editorTitle()) setCheckImage(m_scriptAct, false);
    else if (title == MainWindows::assistantTitle() && m_assistantBtn) m_assistantBtn->setChecked(false);
}

// Sets a panel's mark from its reported visibility and its pane size, as a pane of size 0 is not
// visible whatever `status` says. With left sizes {200, 500, 0}, type 1 and status true, the
// workspace entry loses its mark. The size tests guard the indexing while the lists are not
// filled; type 3 and unknown types are ignored.
void ZelvMainWindow::CenterWidgetViewSignal(int typeWidget, bool status) {
    const auto image = [](CustomAction* action, bool on) { setCheckImage(action, on); };
    switch (typeWidget) {
        case 0:
            if (m_rightPaneSizes.size() == 2) image(m_scriptAct, m_rightPaneSizes[0] != 0 && status);
            break;
        case 1:
            if (m_leftPaneSizes.size() == 3) image(m_workspaceAct, m_leftPaneSizes[2] != 0 && status);
            break;
        case 2:
            if (m_leftPaneSizes.size() == 3) image(m_fileTreeAct, m_leftPaneSizes[0] != 0 && status);
            break;
        case 4:
            // Here a size of 0 leaves the mark as it was, where the other cases clear it: with
            // right sizes {600, 0}, the command entry keeps its present picture for either status.
            if (m_rightPaneSizes.size() == 2 && m_rightPaneSizes[1] != 0) image(m_cmdAct, status);
            break;
        default:
            break;
    }
}

void ZelvMainWindow::hideAIChat() {
    // setChecked emits toggled() but not clicked(), so a handler on the button's click does not
    // run from here.
    if (m_assistantBtn) m_assistantBtn->setChecked(false);
    m_centerWidget->hideAIChatSlot(m_leftPaneSizes, m_rightPaneSizes, m_assistantAct, m_fileTreeAct);
}
