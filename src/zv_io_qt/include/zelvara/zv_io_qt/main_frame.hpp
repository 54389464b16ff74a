#pragma once
// The desktop's top-level window: the frameless frame around the centre widget, its title, its
// busy state and the closing sequence.

#include <zelvara/ZxViewBase/zx_main_widget.hpp>

#include <QByteArray>
#include <QList>
#include <QMenu>
#include <QString>

#include <functional>

class MainWindows;
class QMenuBar;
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

public slots:
    void WritePositionMaxSizeState(bool isMaxSize);
    void OpenDragFile();
    bool ReadAutoUpdateVisibleFlag();
    QString getStyleSheet(const QString& path);
    void setMenuBarFont();
    void m_stutsTimerSlot();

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
