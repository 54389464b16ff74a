// The desktop's entries: the input thread's whole life (the GUI), the output thread's (nothing: the
// bridge drains the interpreter's output itself) and two small helpers.
#include "zelvara/zv_io_qt/desktop_context.hpp"
#include "zelvara/zv_io_qt/export_registry.hpp"
#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/main_frame.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/zv_core/workspace_lock.hpp>
#include <zelvara/zv_io_common/gui_thread.hpp>
#include <zelvara/zv_worker/query_registry.hpp>


#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>

void customMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

namespace zelv::desktop {
namespace {

QString installRoot() { return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absoluteFilePath(); }

// The system's font files stand in for the ones an installation may carry.
void registerFonts() {
    const QString root = installRoot();
    const QStringList sans{root + QStringLiteral("/fonts/sourcehansanscnregular.ttf"),
                           QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")};
    const QStringList mono{root + QStringLiteral("/fonts/JetBrainsMono-Regular.ttf"),
                           QStringLiteral("/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf")};
    for (const QString& path : sans) {
        if (!QFileInfo::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            QFont font(families.first());
            font.setStyle(QFont::StyleNormal);
            QApplication::setFont(font);
            break;
        }
    }
    for (const QString& path : mono)
        if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) break;
}

// A fixed wait of the start page with the event loop running.
void startPagePause() {
    QEventLoop loop;
    QTimer::singleShot(2000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void fitToScreen(QWidget* frame, const QRect& available) {
    if (frame->width() > available.width() || frame->height() > available.height())
        frame->resize(available.width(), available.height());
    else
        frame->resize(frame->width() + 1, frame->height() + 1);
}

void runDesktop() {
    workspace_lock::set_gui_thread();
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The platform plug-in folder named for an installation may be missing in a build tree; Qt's
    // own folder is searched then.
    const QByteArray pluginPath = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!pluginPath.isEmpty() && !QFileInfo(QString::fromLocal8Bit(pluginPath)).isDir())
        qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) {
        std::string root;
        F2KQueryInplace("zelvara_root", nullptr, &root);
        const QString fonts = QString::fromStdString(root) + QStringLiteral("/config/desktop-fonts.conf");
        if (!root.empty() && QFileInfo::exists(fonts)) {
            // The project's aliases are included by a relative name, found through the search path.
            const QByteArray search = qgetenv("FONTCONFIG_PATH");
            qputenv("FONTCONFIG_PATH", QFile::encodeName(QString::fromStdString(root) + QStringLiteral("/config")) +
                                           ':' + (search.isEmpty() ? QByteArray("/etc/fonts") : search));
            qputenv("FONTCONFIG_FILE", fonts.toLocal8Bit());
        }
    }
    int argc = 1;
    char name[] = "zelvara";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    auto& version = zelv::utils::singleton::EnableSingleton<zaio::config::VersionSettingsConfig>::Instance();
    version.load();
    auto& gui = zelv::utils::singleton::EnableSingleton<zaio::config::GUISettingsConfig>::Instance();
    gui.load();

    const QString title = QCoreApplication::translate("Application", "Zelvara");
    QProcess splash;
    splash.start(QDir(installRoot() + QStringLiteral("/bin")).absolutePath() + QStringLiteral("/zv_splash"),
                 {title}, QIODevice::ReadWrite);
    // Without a start page the desktop still starts.
    if (!splash.waitForStarted(30000))
        qDebug("Failed to start zv_splash.exe %s", qPrintable(splash.errorString()));
    qInstallMessageHandler(customMessageHandler);

    registerFonts();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/src/mainwindow/logo-32.ico")));

    auto* menuBar = new QMenuBar;
    auto* toolBar = new QToolBar;
    auto* frame = new ZelvMainWindow(nullptr, toolBar, menuBar);
    frame->setObjectName(QStringLiteral("ZelvMainWindow"));
    frame->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    frame->setMinimumSize(1280, 720);
    frame->setWindowTitle(title);
    frame->setMenuBarFont();
    if (zxMenuBar* outline = frame->getMenubarPointer()) {
        QIcon logo(QStringLiteral(":src/mainwindow/icon_titlebar_logo_horizontal.svg"));
        outline->setLogo(logo);
        outline->setObjectName(QStringLiteral("zxMenuOutline"));
    }
    if (zxMenuBar* bar = frame->GetUbuntuMenubarPointer()) {
        bar->setObjectName(QStringLiteral("menubarUbuntu"));
        QObject::connect(bar, &zxMenuBar::showMaxWriteIni_signal, frame, &ZelvMainWindow::WritePositionMaxSizeState);
        QSettings position(GetHomePath(QStringLiteral("/position.ini")), QSettings::IniFormat);
        if (position.value(QStringLiteral("geometry/isMaxSize")).toString() == QLatin1String("true"))
            bar->SetMaxButtonStyle(QStringLiteral("Button_WindowZoomOut_Regular_22.svg"),
                                   QStringLiteral("Button_WindowZoomOut_Hovering_22.svg"),
                                   QStringLiteral("Button_WindowZoomOut_Pressing_22.svg"));
    }
    frame->setObjectName(QStringLiteral("mainwindow"));
    frame->setStyleSheet(frame->getStyleSheet(QStringLiteral(":/css/mainwindow.css")));
    toolBar->setStyleSheet(frame->getStyleSheet(QStringLiteral(":/css/toolBarStyle.css")));

    if (splash.state() != QProcess::NotRunning) startPagePause();
    splash.kill();
    splash.waitForFinished(1000);

    // The frame's close ends the loop and tells the interpreter to quit before the frame goes.
    frame->onClosed = [] { setGuiLoopRunning(false); };
    frame->showNormal();
    frame->recoverGeometryForWind();
    frame->activateWindow();
    frame->raise();
    // A typed line goes to the command window from the start.
    if (KRN::CommandEditor* cmd = frame->centerWidget()->getCommandEditor()) cmd->setFocus(Qt::OtherFocusReason);
    frame->OpenDragFile();
    for (QScreen* screen : QGuiApplication::screens())
        QObject::connect(screen, &QScreen::availableGeometryChanged, frame,
                         [frame](const QRect& rect) { fitToScreen(frame, rect); });

    setGuiLoopRunning(true);
    app.exec();
    setGuiLoopRunning(false);
    gui.unload();
    if (!frame->quitSent()) {
        bool yes = true;
        Communicate::queryBackInfo(QStringLiteral("set_state_quit"), &yes);
    }
    delete frame;
    delete menuBar;
    io_frontend::closeFigureWindows();
}

}  // namespace
}  // namespace zelv::desktop

void start_input_engine() { zelv::io_frontend::runOnGuiThread(zelv::desktop::runDesktop); }
void start_output_engine() {}

void StartHttpServer() { Communicate::queryBackInfo(QStringLiteral("start_http_server"), nullptr); }

bool exitConfigFile(const QString& fileName) {
    const QDir config(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../config")).absoluteFilePath());
    return config.exists() && QFileInfo(config.filePath(fileName)).isFile();
}
