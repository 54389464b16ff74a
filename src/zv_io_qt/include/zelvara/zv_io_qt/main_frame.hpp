#pragma once
// The desktop's top-level window: the frameless frame around the centre widget, its title, its
// busy state and the closing sequence.

#include <zelvara/ZxViewBase/zx_main_widget.hpp>

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QString>

#include <functional>

class CustomAction;
class MainWindows;
class QLayout;
class ZvRecentMenu;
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
    QString softwareName() const { return m_softwareName; }

    // ---- named layouts ----
    // The two built-in arrangements of the five panels.
    static const QByteArray& defaultLayoutState();
    static const QByteArray& twoColumnLayoutState();
    QString customLayoutConfigPath() const { return m_customLayoutConfigPath; }
    // The entries of the 视图 menu call these.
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
    // Runs before a layout is applied, so the panel entries can all show as shown again.
    std::function<void()> onLayoutChosen;
    // ---- end named layouts ----

    // Runs once the frame has closed, before the frame is destroyed.
    std::function<void()> onClosed;
    // True once a close went through and the interpreter was told to quit.
    bool quitSent() const { return m_quitSent; }
    bool backendIdle() const { return m_backendIdle; }

    // Waits ms milliseconds on a monotonic clock with events running.
    static void DelayMSec(unsigned int ms);
    // Fixes every widget of the layout at the width of the widest one.
    static void AlignWidth(QLayout* layout);
    // Marks the widget and all its child widgets as drawing no system background.
    static void setNoSystemBackground(QWidget* widget);

    void OpenDragFile();
    bool ReadAutoUpdateVisibleFlag();
    QString getStyleSheet(const QString& path);

signals:
    void DebuggerCLickSignal(bool type);

    // Other parts of the desktop reach the frame's objects through these, by name too.
public slots:
    void recoverGeometryForWind();
    QList<QMenu*> getMenus() { return m_menus; }
    QWidget* getNaviTreeSearchBoxPtr();
    QWidget* getGlobaleSearchBoxPtr();
    QWidget* getCenterWidgetPtr();
    QToolBar* getToolBar();
    void setMenuBarFont();
    void m_stutsTimerSlot();
    void Show();
    void Hide();
    // Shows the icon after the delay unless the interpreter went idle in between.
    void delayedStatusBarIconChange(int delay, QIcon icon, StatusBarWidget* statusBarPtr);
    void WritePositionMaxSizeState(bool isMaxSize);
    ZvRecentMenu* GetRecentFilesMenu() { return m_recentFilesMenu; }
    ZvRecentMenu* GetRecentDirsMenu() { return m_recentDirsMenu; }
    CustomAction* GetCreateEditorAct() { return m_createEditorAct; }
    CustomAction* GetCreateFuncAct() { return m_createFuncAct; }
    CustomAction* GetOpenAct() { return m_openAct; }
    CustomAction* GetSaveAct() { return m_saveAct; }
    CustomAction* GetSaveAsAct() { return m_saveAsAct; }
    CustomAction* GetExitAct() { return m_exitAct; }
    CustomAction* GetSignleCommendAct() { return m_signleCommendAct; }
    CustomAction* GetMultieCommendAct() { return m_multieCommendAct; }
    CustomAction* GetCancelSignleCommendAct() { return m_cancelSignleCommendAct; }
    CustomAction* GetCancelMultieCommendAct() { return m_cancelMultieCommendAct; }
    CustomAction* GetUndoAct() { return m_undoAct; }
    CustomAction* GetRedoAct() { return m_redoAct; }
    CustomAction* GetCopyAct() { return m_copyAct; }
    CustomAction* GetPasteAct() { return m_pasteAct; }
    CustomAction* GetCutAct() { return m_cutAct; }
    CustomAction* GetSearhAct() { return m_searhAct; }
    CustomAction* GetPathmanageAct() { return m_pathmanageAct; }
    CustomAction* GetToolBoxAct() { return m_toolBoxAct; }
    CustomAction* GetFileTreeAct() { return m_fileTreeAct; }
    CustomAction* GetCmdAct() { return m_cmdAct; }
    CustomAction* GetScriptAct() { return m_scriptAct; }
    CustomAction* GetWorkspaceAct() { return m_workspaceAct; }
    CustomAction* GetSetAct() { return m_setAct; }
    CustomAction* GetDefaultDisplayAct() { return m_defaultDisplayAct; }
    CustomAction* GetRunAct() { return m_runAct; }
    CustomAction* GetStopRunAct() { return m_stopRunAct; }
    CustomAction* GetDebugRunAct() { return m_debugRunAct; }
    CustomAction* GetDataInAct() { return m_dataInAct; }
    CustomAction* GetHelpSystemAct() { return m_helpSystemAct; }
    CustomAction* GetEmailActAct() { return m_emailActAct; }
    CustomAction* GetAboutAct() { return m_aboutAct; }
    CustomAction* GetSoftUpdateAct() { return m_softUpdateAct; }
    CustomAction* GetZelvqflowAct() { return m_zelvqflowAct; }
    void SetSoftwareName(QString name) { m_softwareName = name; }
    QString GetDownloadsFolderPath();
    // A custom-layout entry of the 视图 menu with its 选择此布局, 重命名 and 删除此布局 sub-menu.
    CustomAction* getLayoutAction(QString actName);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A left press closes the desktop-wide search pop-up.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Menus, actions and the tool bar's content come with their own features.
    void initActions() {}
    void InitToolBar() {}
    // Puts the centre's font-size indicator, hidden, into the status bar.
    QWidget* CreateScaleControl();
    void initLayouts();
    void applyLayoutState(const QByteArray& state);
    // Re-applies the user's colours once a new arrangement has settled.
    void recolourSoon();

    MainWindows* m_centerWidget = nullptr;
    QString m_layoutConfigPath;
    QString m_customLayoutConfigPath;
    QList<QMenu*> m_menus;
    QMenu* m_layoutMenu = nullptr;
    QString m_softwareName;
    ZvRecentMenu* m_recentFilesMenu = nullptr;
    ZvRecentMenu* m_recentDirsMenu = nullptr;
    CustomAction* m_createEditorAct = nullptr;
    CustomAction* m_createFuncAct = nullptr;
    CustomAction* m_openAct = nullptr;
    CustomAction* m_saveAct = nullptr;
    CustomAction* m_saveAsAct = nullptr;
    CustomAction* m_exitAct = nullptr;
    CustomAction* m_signleCommendAct = nullptr;
    CustomAction* m_multieCommendAct = nullptr;
    CustomAction* m_cancelSignleCommendAct = nullptr;
    CustomAction* m_cancelMultieCommendAct = nullptr;
    CustomAction* m_undoAct = nullptr;
    CustomAction* m_redoAct = nullptr;
    CustomAction* m_copyAct = nullptr;
    CustomAction* m_pasteAct = nullptr;
    CustomAction* m_cutAct = nullptr;
    CustomAction* m_searhAct = nullptr;
    CustomAction* m_pathmanageAct = nullptr;
    CustomAction* m_toolBoxAct = nullptr;
    CustomAction* m_fileTreeAct = nullptr;
    CustomAction* m_cmdAct = nullptr;
    CustomAction* m_scriptAct = nullptr;
    CustomAction* m_workspaceAct = nullptr;
    CustomAction* m_setAct = nullptr;
    CustomAction* m_defaultDisplayAct = nullptr;
    CustomAction* m_runAct = nullptr;
    CustomAction* m_stopRunAct = nullptr;
    CustomAction* m_debugRunAct = nullptr;
    CustomAction* m_dataInAct = nullptr;
    CustomAction* m_helpSystemAct = nullptr;
    CustomAction* m_emailActAct = nullptr;
    CustomAction* m_aboutAct = nullptr;
    CustomAction* m_softUpdateAct = nullptr;
    CustomAction* m_zelvqflowAct = nullptr;
    QTimer* m_statusTimer = nullptr;
    bool m_backendIdle = true;
    bool m_quitSent = false;
};
