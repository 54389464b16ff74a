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
    // Runs before a layout is applied, so the panel entries can all show as shown again.
    std::function<void()> onLayoutChosen;
    QString softwareName() const { return m_softwareName; }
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

signals:
    void DebuggerCLickSignal(bool type);

public slots:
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

private:
    // Menus, actions and the tool bar's content come with their own features; the layouts' part
    // of the menus is here.
    void initActions() { storeBuiltInLayoutStates(); }
    void InitToolBar() {}
    // Puts the centre's font-size indicator, hidden, into the status bar.
    QWidget* CreateScaleControl();
    // ---- named layouts ----
    // Keeps the built-in states and gives the 视图 menu its custom-layout entries.
    void storeBuiltInLayoutStates();
    // "默认布局" or "两列布局".
    void chooseBuiltInLayout(const QString& name);
    void saveAsCustomLayout();
    void applyLayoutState(const QByteArray& state);
    // Re-applies the user's colours once a new arrangement has settled.
    void recolourSoon();
    QMenu* m_layoutMenu = nullptr;
    QString m_softwareName;
    // ---- end named layouts ----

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
