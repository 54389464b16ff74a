#pragma once
// Base of the desktop's settings files: each subclass names its file.

#include <QSettings>
#include <QString>

#include <memory>

namespace zelv::config::qsettings {

class BaseConfig {
public:
    BaseConfig() = default;
    BaseConfig(const BaseConfig&) = delete;
    BaseConfig& operator=(const BaseConfig&) = delete;
    virtual ~BaseConfig();

    // The folder of the file; the installation's config folder unless overridden.
    virtual QString path() const;
    virtual QString fileName() const = 0;
    // A QSettings::Format; INI unless overridden.
    virtual int fileFormat() const;

    void load();
    void unload();
    // Null before load and after unload.
    QSettings* qsettings() const { return settings_.get(); }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace zelv::config::qsettings
