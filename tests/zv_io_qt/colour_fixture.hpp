#pragma once
// A scratch user data folder per test, answered by the fake kernel, for the colour settings files.
#include "data_folder_fixture.hpp"

#include "zelvara/zv_io_qt/preferences/colour_settings.hpp"

#include <QFileInfo>
#include <QSettings>

class ColourFixture : public DataFolderFixture {
protected:
    static QString readFlag() {
        return QSettings(zaio::colour::schemeFilePath(), QSettings::IniFormat).value("DefaultFlag/DEFAULT_FLAG").toString();
    }
    static QString userValue(const QString& key) {
        return QSettings(zaio::colour::userFilePath(), QSettings::IniFormat).value(key).toString();
    }
    static void setFlag(const QString& flag) {
        QSettings s(zaio::colour::schemeFilePath(), QSettings::IniFormat);
        s.setValue("DefaultFlag/DEFAULT_FLAG", flag);
        s.sync();
    }
};
