#include "zelvara/zv_io_qt/main_frame.hpp"

#include "zelvara/zv_io_qt/app_filters.hpp"
#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/desktop_context.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/interactive_module.hpp>
#include <zelvara/ZxViewBase/kernel_query.hpp>
#include <zelvara/ZxViewBase/zx_status_bar.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <string>

namespace {

void callInternal(const char* name) {
    if (zelv::BuiltinFunction fn = zelv::lookup_internal_function(name)) {
        std::vector<std::shared_ptr<const zelv::za_obj>> in;
        std::vector<std::shared_ptr<zelv::za_obj>> out;
        fn(in, out);
    }
}

// The simulation tool's close: true when the user kept it open. A tool that is not loaded never
// holds the desktop.
bool simulationRefusesToClose() {
    zelv::BuiltinFunction fn = zelv::lookup_internal_function("close_zelvqflik");
    if (!fn) return false;
    std::vector<std::shared_ptr<const zelv::za_obj>> in;
    std::vector<std::shared_ptr<zelv::za_obj>> out(1);
    fn(in, out);
    if (out.empty() || !out[0]) return false;
    return out[0]->try_as_bool().value_or(false);
}

// Waits, with events running, until the interpreter has no command in hand.
bool waitInterpreterIdle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (zelv::bridge::get_state_in()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace

ZelvMainWindow::ZelvMainWindow(QWidget* parent, QToolBar* toolBar, QMenuBar* menuBar)
    : MainWidget(parent, toolBar, menuBar) {
    installDesktopFilters(qApp);
    zaio::context::ApplicationContext::Initialize(this);
    // Both layout files belong to the user, never to the installation.
    m_layoutConfigPath = GetHomePath(QStringLiteral("/layoutConfig.ini"));
    m_customLayoutConfigPath = GetHomePath(QStringLiteral("/chat/config/")) + QStringLiteral("customlayoutConfig.ini");
    m_centerWidget = new MainWindows(this);
    m_centerWidget->setObjectName(QStringLiteral("centerWidget"));
    connect(m_centerWidget->GetDockWidget(), &MainDockWidget::SigRestoreMainWindow, this,
            [this](const QByteArray& geometry) { restoreGeometry(geometry); });
    const QString title = QCoreApplication::translate("Application", "Zelvara");
    if (zxMenuBar* bar = GetUbuntuMenubarPointer()) {
        bar->addText(title);
        bar->SetTitleName(title);
    }
    if (toolBar) {
        toolBar->setObjectName(QStringLiteral("vsToolBar"));
        toolBar->setFixedHeight(72);
    }
    initActions();
    zxAddMainWindow(m_centerWidget);
    InitToolBar();
    CreateScaleControl();
    Communicate::getBackendStatus();
    connect(m_centerWidget, &MainWindows::closeMenuSignal, this, &QWidget::close);
    if (StatusBarWidget* status = getStatusBarWidgetPointer()) status->SetStatusBarText(QString());
    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &ZelvMainWindow::m_stutsTimerSlot);
    connect(Communicate::getCommunicateInstance(), &Communicate::backStateChangedSignal, this, [this](bool& busy) {
        m_backendIdle = !busy;
        if (busy) {
            m_statusTimer->start(1200);
        } else {
            m_statusTimer->stop();
            if (StatusBarWidget* status = getStatusBarWidgetPointer()) status->SetStatusBarAlertIcon(QIcon());
        }
    });
    connect(m_centerWidget, &MainWindows::changCurrentScriptPath, this, [this, title](const QString& path) {
        zxMenuBar* bar = GetUbuntuMenubarPointer();
        if (!bar) return;
        if (!path.isEmpty()) bar->addText(path + QCoreApplication::translate("Application", " - Zelvara"));
        else bar->addText(title);
    });
}

ZelvMainWindow::~ZelvMainWindow() {
    delete m_centerWidget;
    m_centerWidget = nullptr;
    zaio::context::ApplicationContext::Destroy();
}

void ZelvMainWindow::WritePositionMaxSizeState(bool isMaxSize) {
    QSettings settings(GetHomePath(QStringLiteral("/position.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("geometry/isMaxSize"), isMaxSize ? QStringLiteral("true") : QStringLiteral("false"));
    settings.sync();
    if (isMaxSize) showMaximized();
    else show();
}

void ZelvMainWindow::m_stutsTimerSlot() {
    static const QIcon frames[3] = {QIcon(QStringLiteral(":/src/statusbar/icon_statusbar_busyone_white_24.svg")),
                                    QIcon(QStringLiteral(":/src/statusbar/icon_statusbar_busytwo_white_24.svg")),
                                    QIcon(QStringLiteral(":/src/statusbar/icon_statusbar_busythree_white_24.svg"))};
    StatusBarWidget* status = getStatusBarWidgetPointer();
    if (!status) return;
    if (m_backendIdle) {
        status->SetStatusBarAlertIcon(QIcon());
        return;
    }
    for (int i = 0; i < 3; ++i) delayedStatusBarIconChange(10 + 400 * i, frames[i], status);
}

void ZelvMainWindow::OpenDragFile() {
    const auto* answer = static_cast<const std::string*>(zelv::gui::queryKernel(QStringLiteral("initial_openfile")));
    if (!answer || answer->empty()) return;
    // The editor that opens them comes with its own feature; the list is read and kept in order.
    const QStringList files = QString::fromStdString(*answer).split(QLatin1Char('\n'));
    (void)files;
}

bool ZelvMainWindow::ReadAutoUpdateVisibleFlag() {
    QSettings settings(GetHomePath(QStringLiteral("/updateVisibleFlag.ini")), QSettings::IniFormat);
    return settings.value(QStringLiteral("ubvisible"), false).toBool();
}

QString ZelvMainWindow::getStyleSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    return QString::fromUtf8(file.readAll());
}


void ZelvMainWindow::closeEvent(QCloseEvent* event) {
    // The interpreter stops first; the graphics and simulation windows are closed only once it is
    // idle, so their close functions never wait on a lock it holds.
    Communicate::interruptBackEnd();
    const bool idle = waitInterpreterIdle(3000);
    // A simulation tool whose user cancels its close keeps the desktop open, with nothing saved.
    if (idle && simulationRefusesToClose()) {
        event->ignore();
        return;
    }
    if (idle) {
        callInternal("closeAllGraphWindows");
        callInternal("close_zelvqflik_gui");
    }
    // The other top-level windows go with the frame; the frame itself is closing already.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && !window->inherits("QMenu")) window->close();
    m_centerWidget->GetDockWidget()->saveLastUserLayout(QStringLiteral("lastLayOut"), m_layoutConfigPath,
                                                         saveGeometry());
    // Lets the closed windows' deferred deletions and writes run before the loop ends.
    DelayMSec(100);
    event->accept();
    MainWidget::closeEvent(event);
    if (onClosed) onClosed();
    // The interpreter hears of the end while the frame still exists.
    bool yes = true;
    Communicate::queryBackInfo(QStringLiteral("set_state_quit"), &yes);
    m_quitSent = true;
}
