#pragma once
// Where the desktop keeps its files, the installation's version facts, the interface language and
// the process-wide pointer to the main window.

#include <zelvara/ZxViewBase/config.hpp>

#include <QList>
#include <QObject>
#include <QString>

class QTranslator;
class QWidget;

// The user data folder followed by the relative part (callers start it with "/"); without an answer
// from the kernel, the folder .config/zelvara in the home folder.
QString GetHomePath(const QString& relative);

namespace zelv::utils::singleton {

template <class T>
class EnableSingleton : public T {
public:
    static T& Instance() {
        static EnableSingleton one;
        return one;
    }
};

}  // namespace zelv::utils::singleton

namespace zaio::config {

class VersionSettingsConfig : public zelv::config::qsettings::BaseConfig {
public:
    QString fileName() const override { return QStringLiteral("version.ini"); }
    QString name() const;
    QString version() const;
    // The release year; the current year when it is missing, not a number or 2020 or earlier.
    int year() const;
};

class GUISettingsConfig : public zelv::config::qsettings::BaseConfig {
public:
    QString fileName() const override { return QStringLiteral("gui.ini"); }
    QString currentLocaleName() const;
    void setCurrentLocaleName(const QString& name);
};

}  // namespace zaio::config

namespace zaio::context {

class ApplicationContext {
public:
    static QWidget* mainWindow;
    static void Initialize(QWidget* window);
    static void Destroy();
};

}  // namespace zaio::context

class I18N : public QObject {
public:
    static QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                             int count = -1);
    // Installs the translation files of the language; false when its folder does not exist.
    static bool switchLanguage(const QString& localeName);
    static QList<QTranslator*> translators;
};
