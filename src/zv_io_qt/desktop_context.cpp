#include "zelvara/zv_io_qt/desktop_context.hpp"

#include <zelvara/ZxViewBase/kernel_query.hpp>
#include <zelvara/ZxViewBase/queue.hpp>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include <string>

QString GetHomePath(const QString& relative) {
    const auto* folder = static_cast<const std::string*>(zelv::gui::queryKernel(QStringLiteral("local_data_dir_u")));
    const QString base = folder && !folder->empty() ? QString::fromStdString(*folder)
                                                    : QDir::homePath() + QStringLiteral("/.config/zelvara");
    return base + relative;
}

namespace zaio::config {
namespace {

QString text(const zelv::config::qsettings::BaseConfig& config, const char* key) {
    QSettings* settings = config.qsettings();
    return settings ? settings->value(QLatin1String(key)).toString().trimmed() : QString();
}

}  // namespace

QString VersionSettingsConfig::name() const { return text(*this, "Version/Name"); }
QString VersionSettingsConfig::version() const { return text(*this, "Version/No"); }

int VersionSettingsConfig::year() const {
    bool ok = false;
    const int value = text(*this, "Version/Year").toInt(&ok);
    return ok && value > 2020 ? value : QDate::currentDate().year();
}

QString GUISettingsConfig::currentLocaleName() const {
    const auto* language = static_cast<const std::string*>(zelv::gui::queryKernel(QStringLiteral("get_user_language")));
    if (language && !language->empty()) return QString::fromStdString(*language);
    return QLocale::system().name();
}

void GUISettingsConfig::setCurrentLocaleName(const QString& name) {
    if (QSettings* settings = qsettings()) {
        settings->setValue(QStringLiteral("locale/name"), name);
        settings->sync();
    }
}

}  // namespace zaio::config

namespace zaio::context {

QWidget* ApplicationContext::mainWindow = nullptr;

void ApplicationContext::Initialize(QWidget* window) {
    mainWindow = window;
    zelv::context::RuntimeContext::Initialize(window);
}

void ApplicationContext::Destroy() {
    mainWindow = nullptr;
    zelv::context::RuntimeContext::Destroy();
}

}  // namespace zaio::context

QList<QTranslator*> I18N::translators;

QString I18N::translate(const char* context, const char* source, const char* disambiguation, int count) {
    return QCoreApplication::translate(context, source, disambiguation, count);
}

bool I18N::switchLanguage(const QString& localeName) {
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        translator->deleteLater();
    }
    translators.clear();
    const QString program = QCoreApplication::applicationDirPath();
    const QString root = program.left(program.lastIndexOf(QLatin1Char('/')));
    const QString folder = root + QStringLiteral("/locale/") + QLocale(localeName).name() + QStringLiteral("/UI_MESSAGES/");
    QDir dir(folder);
    if (!dir.exists()) {
        qWarning("Directory does not exist: %s", qPrintable(folder));
        return false;
    }
    const QStringList files =
        dir.entryList({QStringLiteral("*.qm")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        auto* translator = new QTranslator;
        if (translator->load(dir.filePath(file))) QCoreApplication::installTranslator(translator);
        translators.append(translator);
    }
    return true;
}
