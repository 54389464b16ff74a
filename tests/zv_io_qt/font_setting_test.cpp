// The font settings file: the conversion rule, the groups and what a zoomed font stores.
#include "fake_kernel.hpp"

#include "zelvara/zv_io_qt/font_setting.hpp"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The three texts are turned into a font as one unit. A size that is too small, not a number or
// empty replaces the family as well as the size, giving Source Han Sans CN Regular at 14 pixels.
// The style is matched against the stored Chinese words, so the English "Bold" leaves the font
// plain.
TEST(FontSettingStore, StoredTextsBecomeAFont) {
    struct Case {
        const char* family;
        const char* type;
        const char* size;
        const char* wantFamily;
        int wantPixels;
        bool bold, italic;
    };
    // The first two rows mark the lower limit: "5" falls back to the default font, while "6" keeps
    // JetBrains Mono at 6 pixels. 斜体加粗 has to set both flags, which a comparison with the two
    // single words alone would miss.
    const Case cases[] = {
        {"JetBrains Mono", "", "5", "Source Han Sans CN Regular", 14, false, false},
        {"JetBrains Mono", "", "6", "JetBrains Mono", 6, false, false},
        {"JetBrains Mono", "", "abc", "Source Han Sans CN Regular", 14, false, false},
        {"JetBrains Mono", "", "", "Source Han Sans CN Regular", 14, false, false},
        {"JetBrains Mono", "加粗", "20", "JetBrains Mono", 20, true, false},
        {"JetBrains Mono", "斜体", "20", "JetBrains Mono", 20, false, true},
        {"JetBrains Mono", "斜体加粗", "20", "JetBrains Mono", 20, true, true},
        {"JetBrains Mono", "Bold", "20", "JetBrains Mono", 20, false, false},
    };
    for (const Case& c : cases) {
        const QFont f = ZxFontSettingInterface::TransStringToFont(QString::fromUtf8(c.family), QString::fromUtf8(c.type),
                                                                  QString::fromUtf8(c.size));
        EXPECT_EQ(f.family(), QString::fromUtf8(c.wantFamily)) << c.size << c.type;
        EXPECT_EQ(f.pixelSize(), c.wantPixels) << c.size;
        EXPECT_EQ(f.bold(), c.bold) << c.type;
        EXPECT_EQ(f.italic(), c.italic) << c.type;
    }
}

// A font class is a bit mask, yet one group answers for it. 2 | 32 gives the menuBarFont keys
// although 32 alone names commandWidgetFont. The three keys come in the order family, style, size,
// which is why first() and last() are enough further down.
TEST(FontSettingStore, KeysOfTheFirstSetBitOnly) {
    EXPECT_EQ(ZxFontSettingInterface::GetKeyStr(FontClass(2 | 32)),
              QStringList({"menuBarFont/Font", "menuBarFont/FontType", "menuBarFont/FontSize"}));
    EXPECT_EQ(ZxFontSettingInterface::GetKeyStr(FontClass(8 | 4)).first(), "scriptEditorFont/Font");
    EXPECT_EQ(ZxFontSettingInterface::GetKeyStr(FontClass(32)).last(), "commandWidgetFont/FontSize");
    EXPECT_EQ(ZxFontSettingInterface::GetKeyStr(FontClass(16)).first(), "workspaceFont/Font");
    // A bit without a group gives an empty list instead of some default group, so callers must not
    // index the result blindly.
    EXPECT_TRUE(ZxFontSettingInterface::GetKeyStr(FontClass(64)).isEmpty());
}

TEST(FontSettingStore, WritingStoresSizeAndStyleButNeverTheFamily) {
    // The static makes the installation run once per process, even when the test is repeated; the
    // comma expression supplies the bool.
    static const bool installed = (fake::install(), true);
    (void)installed;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    fake::setDataDir(data.path().toStdString());
    const QString file = ZxFontSettingInterface::FilePath();
    // Stops the test before it writes anything if the settings file would lie outside the
    // temporary folder.
    ASSERT_TRUE(file.startsWith(data.path()));
    {
        // The inner scope ends this QSettings before the code under test opens the same file. The
        // seeded family is the value that later writes must leave alone.
        QSettings s(file, QSettings::IniFormat);
        s.setValue("scriptEditorFont/Font", "Keep Me");
        s.setValue("scriptEditorFont/FontSize", "14");
        s.sync();
    }
    // The spy has to exist before the first write, as it records just what is emitted after its
    // construction.
    QSignalSpy spy(FontChangedSingleClass::instance(), &FontChangedSingleClass::SendFontChangedSignal);
    QFont tiny(QStringLiteral("JetBrains Mono"));
    // 3 pixels is below the limit of 6, so 14 is stored in its place.
    tiny.setPixelSize(3);
    ZxFontSettingInterface::WriteFontSettingConfig(tiny, FONT_SCRIPT_EDITOR);
    QFont points(QStringLiteral("JetBrains Mono"));
    // A font sized in points reports a pixel size of -1, which also ends up as 14; the 12 is not
    // converted.
    points.setPointSize(12);
    ZxFontSettingInterface::WriteFontSettingConfig(points, FONT_COMMAND_WIDGET);
    QFont big(QStringLiteral("JetBrains Mono"));
    big.setPixelSize(30);
    ZxFontSettingInterface::WriteFontSettingConfig(big, FONT_WORKSPACE);
    // No group belongs to 64, so this write adds no key to the file but still emits the signal.
    ZxFontSettingInterface::WriteFontSettingConfig(big, FontClass(64));
    {
        QSettings s(file, QSettings::IniFormat);
        EXPECT_EQ(s.value("scriptEditorFont/Font").toString(), "Keep Me");
        EXPECT_EQ(s.value("scriptEditorFont/FontSize").toString(), "14");
        EXPECT_EQ(s.value("commandWidgetFont/FontSize").toString(), "14");
        EXPECT_EQ(s.value("workspaceFont/FontSize").toString(), "30");
        // Seven keys are the seeded family plus style and size for each of three groups: 1 + 3 *
        // 2. A family key written by mistake would raise the count.
        EXPECT_EQ(s.allKeys().size(), 7) << s.allKeys().join(",").toStdString();
    }
    // One signal for each of the four writes. It carries the family of the font passed in, even
    // though the file goes on holding "Keep Me", and the size after correction as text.
    ASSERT_EQ(spy.size(), 4);
    EXPECT_EQ(spy[0][1].toString(), "JetBrains Mono");
    EXPECT_EQ(spy[0][3].toString(), "14");
    // Reading gives the stored family with the new size.
    const QFont read = ZxFontSettingInterface::ReadFontSettingConfig(FONT_WORKSPACE);
    EXPECT_EQ(read.pixelSize(), 30);
    const QFont editor = ZxFontSettingInterface::ReadFontSettingConfig(FONT_SCRIPT_EDITOR);
    EXPECT_EQ(editor.family(), "Keep Me");
    EXPECT_EQ(editor.pixelSize(), 14);
    // The line-number group is never filled: the conversion's default font.
    const QFont lines = ZxFontSettingInterface::ReadFontSettingConfig(FONT_LINENUM);
    EXPECT_EQ(lines.family(), "Source Han Sans CN Regular");
    EXPECT_EQ(lines.pixelSize(), 14);
    // Without a group the pixel size is that of a default-constructed QFont, not the 14 of the
    // conversion, so the expected number is taken from QFont itself.
    EXPECT_EQ(ZxFontSettingInterface::ReadFontSettingConfig(FontClass(64)).pixelSize(), QFont().pixelSize());
}
