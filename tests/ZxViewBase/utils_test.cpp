/*
 * Exercises the path, serial-number, style-sheet, mouse-position, settings and font helpers
 * against real temporary folders and a running Qt application. The working-folder test swaps the
 * provider registered under "pwd", which hands back a pointer to a string shared by the file, so
 * it must set that string before each query. The settings test goes through load, write, load and
 * unload on one object, in that order. The remaining tests are independent of each other and
 * mostly feed small tables of inputs to one function.
 */
#include "zelvara/ZxViewBase/config.hpp"
#include "zelvara/ZxViewBase/utils.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

using namespace zelv::utils;

namespace {

// Static storage, because the provider below hands out the address of this string rather than a
// copy.
std::string fake_pwd;
bool fake_pwd_key(void*, void*& out) {
    out = &fake_pwd;
    return true;
}
// Claims success but delivers no string, which is a different case from delivering an empty one.
bool null_answer_key(void*, void*& out) {
    out = nullptr;
    return true;
}

}  // namespace

TEST(Paths, JoinAndTrim) {
    EXPECT_EQ(path::JoinPath({"a", "b"}, ""), "a/b");
    EXPECT_EQ(path::JoinPath({"a", "b"}, "\\"), "a\\b");
    // Only one trailing slash goes: "/w/x//" becomes "/w/x/", and a path without one comes back
    // unchanged.
    EXPECT_EQ(path::TrimPath("/w/x//"), "/w/x/");
    EXPECT_EQ(path::TrimPath("/w/x"), "/w/x");
}

TEST(Paths, KernelFoldersAreCanonicalAndEmptyWithoutAnAnswer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    // The link makes the reported folder differ from its canonical form, so returning the
    // provider's string untouched would fail the check.
    ASSERT_TRUE(QFile::link(dir.path() + "/real", dir.path() + "/link"));
    zelv::register_export_function("pwd", fake_pwd_key);
    fake_pwd = (dir.path() + "/link").toStdString();
    // The expected side is canonicalised as well, since the temporary folder itself may lie behind
    // a link.
    EXPECT_EQ(path::AppCurrentWorkPath(), QDir(dir.path() + "/real").canonicalPath());
    // A folder that does not exist has no canonical path, so the answer is empty rather than the
    // raw string.
    fake_pwd = (dir.path() + "/gone").toStdString();
    EXPECT_EQ(path::AppCurrentWorkPath(), "");
    zelv::register_export_function("pwd", null_answer_key);
    EXPECT_EQ(path::AppCurrentWorkPath(), "");
}

TEST(Paths, InstallationRootIsOneAboveTheExecutable) {
    const QString root = QDir(QCoreApplication::applicationDirPath() + "/..").canonicalPath();
    EXPECT_EQ(path::ApplicationPath(), root);
    EXPECT_EQ(path::ApplicationConfigPath(), root + "/config");
}

TEST(Paths, CanApplicationWritePath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(path::CanApplicationWritePath(dir.path()));
    // Blanks around the path and a trailing slash do not change the verdict.
    EXPECT_TRUE(path::CanApplicationWritePath("  " + dir.path() + "/  "));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
        << "the probe file was left behind";
    // A missing folder must not be answered for the root.
    EXPECT_FALSE(path::CanApplicationWritePath(dir.path() + "/missing"));
    EXPECT_FALSE(path::CanApplicationWritePath(""));
    // The superuser may write regardless of permission bits, so the locked folder proves nothing
    // when running as root.
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
        // Read and execute let the owner list and enter the folder; without the write bit no file
        // can be created in it.
        QFile::setPermissions(dir.path() + "/locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(path::CanApplicationWritePath(dir.path() + "/locked"));
    }
}

TEST(SerialNumber, SmallestUnusedNumber) {
    struct Case {
        std::vector<std::uint64_t> numbers;
        std::uint64_t start, expected;
    };
    // The result is the smallest number from start upwards that is not in the list: {0, 1, 2, 4}
    // gives the gap 3, {1, 2} gives 0 itself, and {0, 1, 2} gives 3, one past the end. Duplicates
    // count once, so {0, 0, 1, 1, 3} gives 2.
    const Case cases[] = {
        {{0, 1, 2, 4}, 0, 3}, {{1, 2}, 0, 0}, {{}, 0, 0}, {{0, 0, 1, 1, 3}, 0, 2}, {{0, 1, 2}, 0, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(id::SerialNumber::GetUnusedMinimum(c.numbers, c.start), c.expected);
    // The numbers come from a callable and are returned in ascending order.
    EXPECT_EQ(id::SerialNumber::ParseSerialNumbers([] { return std::vector<std::uint64_t>{4, 0, 2}; }),
              (std::vector<std::uint64_t>{0, 2, 4}));
}

TEST(StyleSheets, AMissingFileKeepsTheWidgetsSheet) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/look.css";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("QWidget { font-family: \"思源\"; }");
    out.close();
    QWidget widget;
    qt::qss::setStyleSheet(&widget, file);
    EXPECT_EQ(widget.styleSheet(), QString::fromUtf8("QWidget { font-family: \"思源\"; }"));
    // The sheet loaded just before must survive a failed read; clearing it would leave the widget
    // unstyled.
    qt::qss::setStyleSheet(&widget, dir.path() + "/missing.css");
    EXPECT_FALSE(widget.styleSheet().isEmpty());
    qt::qss::setStyleSheet(nullptr, file);
}

TEST(MousePosition, RoundsHalvesAwayFromZero) {
    struct Case {
        QPointF at;
        QPoint expected;
    };
    // Negative halves move away from zero too: -1.5 gives -2 and -0.5 gives -1, where adding a
    // half and flooring would give -1 and 0. 2.49 stays below the half and gives 2.
    const Case cases[] = {{{1.5, -1.5}, {2, -2}}, {{2.49, -0.5}, {2, -1}}, {{0.0, 3.0}, {0, 3}}};
    for (const auto& c : cases) {
        QMouseEvent event(QEvent::MouseMove, c.at, c.at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        EXPECT_EQ(qt::compatibility::positionOf(&event), c.expected);
    }
}

namespace {
struct ScratchConfig : zelv::config::qsettings::BaseConfig {
    QString folder;
    QString path() const override { return folder; }
    QString fileName() const override { return "gui.ini"; }
};
}  // namespace

TEST(BaseConfig, LoadTwiceKeepsOneSettingsObjectOnTheNamedFile) {
    QTemporaryDir dir;
    ScratchConfig config;
    config.folder = dir.path();
    EXPECT_EQ(config.qsettings(), nullptr);
    config.load();
    config.qsettings()->setValue("view/zoom", 3);
    // Writes the value to disk before the second load, so that it can be read back from the file
    // as well.
    config.qsettings()->sync();
    config.load();
    ASSERT_NE(config.qsettings(), nullptr);
    EXPECT_EQ(config.qsettings()->fileName(), dir.path() + "/gui.ini");
    EXPECT_EQ(config.qsettings()->format(), QSettings::IniFormat);
    EXPECT_EQ(config.qsettings()->value("view/zoom").toInt(), 3);
    config.unload();
    EXPECT_EQ(config.qsettings(), nullptr);
}

TEST(Fonts, TheInterfaceFontsResolveToTheInstalledCjkFont) {
    for (const char* family : {"Source Han Sans CN Regular", "SourceHanSans"}) {
        QFont font(family);
        font.setPixelSize(12);
        // QFontInfo reports the font that was actually matched, whereas QFont::family() would just
        // echo the requested name. The check therefore depends on the fonts and substitutions of
        // the machine.
        EXPECT_EQ(QFontInfo(font).family(), "Noto Sans CJK SC") << family;
    }
}
