#pragma once
// The desktop's top-level window: the frameless frame around the centre widget, its title, its
// busy state and the closing sequence.

#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zx_main_widget.hpp>

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QString>
#include <QToolButton>

#include <functional>

class CustomAction;
class CustomToolButton;
class MainWindows;
class QLayout;
class QShortcut;
class QToolButton;
class ZvMenu;
class ZvRecentMenu;
class ZxCustomSetingDialogue;
class Zx_ToolTipWidget;
class QMenuBar;
class StatusBarWidget;
class QTimer;
class QToolBar;

class ZelvMainWindow : public MainWidget {
    Q_OBJECT
public:
    ZelvMainWindow(QWidget* parent, QToolBar* toolBar, QMenuBar* menuBar);
    ~ZelvMainWindow() override;

    MainWindows* centerWidget() const { return m_centerWidget; }
    QString layoutConfigPath() const { return m_layoutConfigPath; }
    Q_INVOKABLE QList<QMenu*> getMenus() const { return m_menus; }

    // ---- named layouts ----
    // The two built-in arrangements of the five panels.
    static const QByteArray& defaultLayoutState();
    static const QByteArray& twoColumnLayoutState();
    QString customLayoutConfigPath() const { return m_customLayoutConfigPath; }
    void chooseDefaultLayout();
    void chooseTwoColumnLayout();
    // Asks for a name, proposing a free one, and saves the arrangement under it.
    void saveCustomLayoutAs();
    // Saves under the name and adds its entry; a taken, built-in or empty name is refused with a
    // message and nothing is written.
    bool saveCustomLayoutNamed(const QString& name);
    void chooseCustomLayout(CustomAction* entry);
    // Asks for the entry's new name; renameCustomLayoutTo does the rename.
    void renameCustomLayout(CustomAction* entry);
    bool renameCustomLayoutTo(CustomAction* entry, const QString& newName);
    // Asks first; only OK removes the stored layout and the entry.
    void deleteCustomLayout(CustomAction* entry);
    // The menu that takes the custom-layout entries; one entry per stored layout is appended.
    void attachLayoutMenu(QMenu* viewMenu);
    QMenu* layoutMenu() const { return m_layoutMenu; }
    // The arrangement of the last run, or the default one when there is none.
    void restoreLastLayout();
    QString softwareName() const { return m_softwareName; }
    // ---- end named layouts ----

    // Runs once the frame has closed, before the frame is destroyed.
    std::function<void()> onClosed;
    // True once a close went through and the interpreter was told to quit.
    bool quitSent() const { return m_quitSent; }
    bool backendIdle() const { return m_backendIdle; }

    // ---- menus and tool bar ----
    CustomAction* twoColumnLayoutAct() const { return m_twoColumnLayoutAct; }
    CustomAction* saveCustomLayoutAct() const { return m_saveCustomLayoutAct; }
    CustomAction* assistantAct() const { return m_assistantAct; }
    ZvMenu* viewMenu() const { return m_viewMenu; }
    ZvMenu* editMenu() const { return m_editMenu; }
    QMenu* switchLayoutMenu() const { return m_switchLayoutMenu; }
    QList<int>& leftPaneSizes() { return m_leftPaneSizes; }
    QList<int>& rightPaneSizes() { return m_rightPaneSizes; }
    // Tool bar parts read by the centre's panels and the tests.
    QAction* toolBarRunAction() const { return m_toolRunAct; }
    QAction* toolBarStopAction() const { return m_toolStopAct; }
    QAction* toolBarDebugAction() const { return m_toolDebugAct; }
    QAction* toolBarContinueAction() const { return m_toolContinueAct; }
    QToolButton* assistantButton() const { return m_assistantBtn; }
    CustomToolButton* debugArrowButton() const { return m_debugArrowBtn; }
    // ---- end menus and tool bar ----

    // Waits ms milliseconds on a monotonic clock with events running.
    static void DelayMSec(unsigned int ms);
    // Fixes every widget of the layout at the width of the widest one.
    static void AlignWidth(QLayout* layout);
    // Marks the widget and all its child widgets as drawing no system background.
    static void setNoSystemBackground(QWidget* widget);

signals:
    void DebuggerCLickSignal(bool type);

public slots:
    // ---- menus and tool bar ----
    void CenterWidgetViewSignal(int typeWidget, bool status);
    void SetAllBankChecked();
    void SetBankNotChecked(const QString& title);
    void ShowZelvFlowMainWindow();
    void hideAIChat();
    // The frame's menu actions and menus, also reached by name through the getter slots.
    ZvRecentMenu* GetRecentFilesMenu() const { return m_recentFilesMenu; }
    ZvRecentMenu* GetRecentDirsMenu() const { return m_recentDirsMenu; }
    CustomAction* GetCreateEditorAct() const { return m_createEditorAct; }
    CustomAction* GetCreateFuncAct() const { return m_createFuncAct; }
    CustomAction* GetOpenAct() const { return m_openAct; }
    CustomAction* GetSaveAct() const { return m_saveAct; }
    CustomAction* GetSaveAsAct() const { return m_saveAsAct; }
    CustomAction* GetExitAct() const { return m_exitAct; }
    CustomAction* GetSignleCommendAct() const { return m_singleCommentAct; }
    CustomAction* GetMultieCommendAct() const { return m_multiCommentAct; }
    CustomAction* GetCancelSignleCommendAct() const { return m_cancelSingleCommentAct; }
    CustomAction* GetCancelMultieCommendAct() const { return m_cancelMultiCommentAct; }
    CustomAction* GetUndoAct() const { return m_undoAct; }
    CustomAction* GetRedoAct() const { return m_redoAct; }
    CustomAction* GetCopyAct() const { return m_copyAct; }
    CustomAction* GetPasteAct() const { return m_pasteAct; }
    CustomAction* GetCutAct() const { return m_cutAct; }
    CustomAction* GetSearhAct() const { return m_searchAct; }
    CustomAction* GetPathmanageAct() const { return m_pathManageAct; }
    CustomAction* GetToolBoxAct() const { return m_toolBoxAct; }
    CustomAction* GetFileTreeAct() const { return m_fileTreeAct; }
    CustomAction* GetCmdAct() const { return m_cmdAct; }
    CustomAction* GetScriptAct() const { return m_scriptAct; }
    CustomAction* GetWorkspaceAct() const { return m_workspaceAct; }
    CustomAction* GetSetAct() const { return m_setAct; }
    CustomAction* GetDefaultDisplayAct() const { return m_defaultDisplayAct; }
    CustomAction* GetRunAct() const { return m_runAct; }
    CustomAction* GetStopRunAct() const { return m_stopRunAct; }
    CustomAction* GetDebugRunAct() const { return m_debugRunAct; }
    CustomAction* GetDataInAct() const { return m_dataInAct; }
    CustomAction* GetHelpSystemAct() const { return m_helpSystemAct; }
    CustomAction* GetEmailActAct() const { return m_emailAct; }
    CustomAction* GetAboutAct() const { return m_aboutAct; }
    CustomAction* GetSoftUpdateAct() const { return m_softUpdateAct; }
    CustomAction* GetZelvqflowAct() const { return m_zelvqflowAct; }
    // ---- end menus and tool bar ----
    void WritePositionMaxSizeState(bool isMaxSize);
    void OpenDragFile();
    bool ReadAutoUpdateVisibleFlag();
    QString getStyleSheet(const QString& path);
    void setMenuBarFont();
    void m_stutsTimerSlot();
    void Show();
    void Hide();
    QWidget* getCenterWidgetPtr();
    QToolBar* getToolBar();
    // Shows the icon after the delay unless the interpreter went idle in between.
    void delayedStatusBarIconChange(int delay, QIcon icon, StatusBarWidget* statusBarPtr);
    // ---- named layouts and forwarding to the centre ----
    // The last run's layout, 300 ms after the frame is shown.
    void recoverGeometryForWind();
    QWidget* getNaviTreeSearchBoxPtr();
    QWidget* getGlobaleSearchBoxPtr();
    void SetSoftwareName(QString name) { m_softwareName = name; }
    QString GetDownloadsFolderPath();
    // A custom-layout entry with its 选择此布局, 重命名 and 删除此布局 sub-menu.
    CustomAction* getLayoutAction(QString actName);
    // ---- end named layouts and forwarding to the centre ----

protected:
    void closeEvent(QCloseEvent* event) override;
    // A left press closes the desktop-wide search pop-up.
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    // ---- menus and tool bar ----
    // The debug split button back at rest once the function-debug pop-up hides.
    void resetDebugLook();
    // ---- end menus and tool bar ----

private:
    // Puts the centre's font-size indicator, hidden, into the status bar.
    QWidget* CreateScaleControl();
    // ---- named layouts ----
    void applyLayoutState(const QByteArray& state);
    // Re-applies the user's colours once a new arrangement has settled.
    void recolourSoon();
    QMenu* m_layoutMenu = nullptr;
    QString m_softwareName;
    // ---- end named layouts ----

    // ---- menus and tool bar ----
    void initActions();
    void initFileMenu();
    void initEditMenu();
    void initViewMenu();
    void initRunMenu();
    void initDataINMenu();
    void initHelpMenu();
    void initSiqmflowMenu();
    void openSettings();
    void InitToolBar();
    void connectToolBar();
    void setDebugIdle();
    // Runs the centre widget's operation of that signature on trigger. An operation the centre
    // does not have yet leaves the action disabled for good, unless its state decides its
    // enabling; then a trigger does nothing.
    void bindToCentre(QAction* action, const char* signature, bool stateDriven = false);
    // Enables or disables an action, except one whose target is not in this build.
    static void setActionEnabled(QAction* action, bool on);
    // Layout entries of the view menu (named_layouts.cpp): keeps the built-in states and adds the
    // stored custom layouts' entries to the 视图 menu.
    void storeBuiltInLayoutStates();
    void chooseBuiltInLayout(const QString& name);
    void saveAsCustomLayout();

    ZvMenu* m_fileMenu = nullptr;
    ZvMenu* m_editMenu = nullptr;
    ZvMenu* m_manageMenu = nullptr;
    ZvMenu* m_viewMenu = nullptr;
    ZvMenu* m_runMenu = nullptr;
    ZvMenu* m_dataMenu = nullptr;
    ZvMenu* m_helpMenu = nullptr;
    ZvMenu* m_siqmflowMenu = nullptr;
    ZvMenu* m_newFileMenu = nullptr;
    ZvMenu* m_panelsMenu = nullptr;
    QMenu* m_switchLayoutMenu = nullptr;
    ZvRecentMenu* m_recentFilesMenu = nullptr;
    ZvRecentMenu* m_recentDirsMenu = nullptr;
    CustomAction* m_createEditorAct = nullptr;
    CustomAction* m_createFuncAct = nullptr;
    CustomAction* m_openAct = nullptr;
    CustomAction* m_saveAct = nullptr;
    CustomAction* m_saveAsAct = nullptr;
    CustomAction* m_exitAct = nullptr;
    CustomAction* m_recentFilesAct = nullptr;
    CustomAction* m_recentDirsAct = nullptr;
    CustomAction* m_singleCommentAct = nullptr;
    CustomAction* m_cancelSingleCommentAct = nullptr;
    CustomAction* m_multiCommentAct = nullptr;
    CustomAction* m_cancelMultiCommentAct = nullptr;
    CustomAction* m_undoAct = nullptr;
    CustomAction* m_redoAct = nullptr;
    CustomAction* m_copyAct = nullptr;
    CustomAction* m_pasteAct = nullptr;
    CustomAction* m_cutAct = nullptr;
    CustomAction* m_searchAct = nullptr;
    CustomAction* m_searchReplaceAct = nullptr;
    CustomAction* m_pathManageAct = nullptr;
    CustomAction* m_toolBoxAct = nullptr;
    CustomAction* m_setAct = nullptr;
    CustomAction* m_panelsAct = nullptr;
    CustomAction* m_workspaceAct = nullptr;
    CustomAction* m_fileTreeAct = nullptr;
    CustomAction* m_cmdAct = nullptr;
    CustomAction* m_scriptAct = nullptr;
    CustomAction* m_assistantAct = nullptr;
    CustomAction* m_defaultDisplayAct = nullptr;
    CustomAction* m_twoColumnLayoutAct = nullptr;
    CustomAction* m_saveCustomLayoutAct = nullptr;
    CustomAction* m_runAct = nullptr;
    CustomAction* m_stopRunAct = nullptr;
    CustomAction* m_debugRunAct = nullptr;
    CustomAction* m_dataInAct = nullptr;
    CustomAction* m_helpSystemAct = nullptr;
    CustomAction* m_emailAct = nullptr;
    CustomAction* m_aboutAct = nullptr;
    CustomAction* m_softUpdateAct = nullptr;
    CustomAction* m_zelvqflowAct = nullptr;
    QList<QShortcut*> m_windowShortcuts;
    QList<int> m_leftPaneSizes;
    QList<int> m_rightPaneSizes;
    ZxCustomSetingDialogue* m_settingsDialog = nullptr;

    QAction* m_toolRunAct = nullptr;
    QAction* m_toolStopAct = nullptr;
    QAction* m_toolPluginAct = nullptr;
    QAction* m_toolToolboxAct = nullptr;
    QAction* m_toolDebugAct = nullptr;
    QAction* m_toolSimulationAct = nullptr;
    QAction* m_toolHelpAct = nullptr;
    QAction* m_toolContinueAct = nullptr;
    QAction* m_toolNextAct = nullptr;
    QAction* m_toolStepInAct = nullptr;
    QAction* m_toolStepOutAct = nullptr;
    QAction* m_debugArrowAct = nullptr;
    QToolButton* m_runBtn = nullptr;
    QToolButton* m_stopBtn = nullptr;
    QToolButton* m_continueBtn = nullptr;
    QToolButton* m_nextBtn = nullptr;
    QToolButton* m_stepInBtn = nullptr;
    QToolButton* m_stepOutBtn = nullptr;
    QToolButton* m_assistantBtn = nullptr;
    CustomToolButton* m_newMainBtn = nullptr;
    CustomToolButton* m_newArrowBtn = nullptr;
    CustomToolButton* m_debugMainBtn = nullptr;
    CustomToolButton* m_debugArrowBtn = nullptr;
    QMenu* m_toolNewMenu = nullptr;
    Zx_ToolTipWidget* m_debugTip = nullptr;
    Zx_ToolTipWidget* m_continueTip = nullptr;
    // ---- end menus and tool bar ----

    MainWindows* m_centerWidget = nullptr;
    QString m_layoutConfigPath;
    QString m_customLayoutConfigPath;
    QByteArray m_defaultLayoutState;
    QByteArray m_twoColumnLayoutState;
    QList<QMenu*> m_menus;
    QTimer* m_statusTimer = nullptr;
    bool m_backendIdle = true;
    bool m_quitSent = false;
};

// A tool button that reports the pointer entering and leaving it.
class CustomToolButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

signals:
    void EnterSignal();
    void LeaveEvent();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
