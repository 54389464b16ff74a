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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Menus, actions and the tool bar's content come with their own features.
    void initActions() {}
    void InitToolBar() {}
    void CreateScaleControl() {}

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
