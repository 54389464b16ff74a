#pragma once
// A scratch user data folder per test, answered by the fake kernel, for the colour settings files.
#include "fake_kernel.hpp"

#include "zelvara/zv_io_qt/preferences/colour_settings.hpp"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ColourFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool installed = (fake::install(), true);
        (void)installed;
        ASSERT_TRUE(data.isValid());
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().dataDir = data.path().toStdString();
    }
    void TearDown() override {
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().dataDir.clear();
    }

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

    QTemporaryDir data;
};
