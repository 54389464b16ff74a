// zv_splash [TITLE [VERSION]]: shows the loading window until it is closed.
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>

#include "loading.hpp"

int main(int argc, char** argv) {
    // Must exist before any font or widget is used.
    QApplication app(argc, argv);
    QApplication::setFont(QFont("Microsoft YaHei", 10));
    QApplication::setApplicationName("Zelvara");

    // Taken from Qt instead of argv, since QApplication removes the options it handles itself.
    const QStringList args = QCoreApplication::arguments();
    const QString title = args.size() > 1 ? args[1] : QString("Zelvara");
    const QString version = args.size() > 2 ? args[2] : QString("未知版本");

    const QString font_file = QCoreApplication::applicationDirPath() + "/../fonts/sourcehansanscnregular.ttf";
    const int font_id = QFontDatabase::addApplicationFont(font_file);
    // The id is -1 when the file cannot be loaded; the font set above then stays in use.
    if (font_id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(font_id);
        if (!families.isEmpty()) QApplication::setFont(QFont(families.first()));
    }

    loading window;
    window.setWindowTitle(title);
    window.raise();
    // Changing the flags of a visible window hides it, so this comes before show().
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.set_version_text(version);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres the window: 600 pixels on a 1920-pixel screen start at 660.
        window.move((area.width() - window.width()) / 2, (area.height() - window.height()) / 2);
    }
    window.show();

    QApplication::setWindowIcon(QIcon(":/loadingpage/soucce/logo-32.ico"));
    return app.exec();
}
