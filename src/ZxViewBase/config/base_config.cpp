/*
 * Opens and closes a QSettings store kept in a named file under the application's configuration
 * path.
 */
#include "zelvara/ZxViewBase/config.hpp"

#include "zelvara/ZxViewBase/utils.hpp"

namespace zelv::config::qsettings {

BaseConfig::~BaseConfig() = default;

QString BaseConfig::path() const { return utils::path::ApplicationConfigPath(); }

int BaseConfig::fileFormat() const { return QSettings::IniFormat; }

void BaseConfig::load() {
    // Dropping the old store first lets it write its pending changes before the file is opened
    // again.
    unload();
    settings_ = std::make_unique<QSettings>(path() + QStringLiteral("/") + fileName(),
                                            static_cast<QSettings::Format>(fileFormat()));
}

void BaseConfig::unload() { settings_.reset(); }

}  // namespace zelv::config::qsettings
