/*
 * Maps font classes to ini keys and converts between stored strings and QFont objects. Reading
 * goes from class to group name, to three keys, to a font, with a fallback when the stored size is
 * unusable. Writing first announces the change through the shared signal object and then updates
 * the file.
 */
#include "zelvara/zv_io_qt/font_setting.hpp"

#include "zelvara/zv_io_qt/desktop_context.hpp"

#include <QSettings>

namespace {

const QString default_family = QStringLiteral("Source Han Sans CN Regular");
constexpr int default_pixels = 14;

// The value is tested bit by bit in table order and the first hit wins: with the line number and
// menu bar bits both set, the result is linenumFont. No known bit gives an empty string, which
// callers treat as nothing to do.
QString groupOf(FontClass fontClass) {
    static const struct {
        int bit;
        const char* group;
    } order[] = {{FONT_LINENUM, "linenumFont"},          {FONT_MENUBAR, "menuBarFont"},
                 {FONT_SCRIPT_EDITOR, "scriptEditorFont"}, {FONT_COMMAND_WIDGET, "commandWidgetFont"},
                 {FONT_FILETREE, "fileTreeFont"},          {FONT_WORKSPACE, "workspaceFont"}};
    for (const auto& row : order)
        if (int(fontClass) & row.bit) return QString::fromLatin1(row.group);
    return QString();
}

}  // namespace

FontChangedSingleClass* FontChangedSingleClass::m_instance = nullptr;

// Created on first use and kept from then on, so listeners can connect before any font is written
// and still get the signal from the same object.
FontChangedSingleClass* FontChangedSingleClass::instance() {
    if (!m_instance) m_instance = new FontChangedSingleClass(nullptr);
    return m_instance;
}

QString ZxFontSettingInterface::FilePath() { return GetHomePath(QStringLiteral("/fontSetting.ini")); }

// Callers index this list, so the order is fixed: family, type, size. FONT_MENUBAR gives
// menuBarFont/Font, menuBarFont/FontType and menuBarFont/FontSize.
QStringList ZxFontSettingInterface::GetKeyStr(FontClass fontClass) {
    const QString group = groupOf(fontClass);
    if (group.isEmpty()) return {};
    return {group + QStringLiteral("/Font"), group + QStringLiteral("/FontType"), group + QStringLiteral("/FontSize")};
}

QFont ZxFontSettingInterface::TransStringToFont(const QString& family, const QString& fontType,
                                                const QString& fontSize) {
    return TransStringToFont(family, fontType, fontSize, "Font");
}

QFont ZxFontSettingInterface::TransStringToFont(const QString& family, const QString& fontType,
                                                const QString& fontSize, const char* context) {
    QFont font;
    bool ok = false;
    const int pixels = fontSize.toInt(&ok, 10);
    // Sizes of 5 or less, empty text and text such as 12px all fail here, and then the stored
    // family is dropped together with the size.
    if (ok && pixels > 5) {
        font.setFamily(family);
        font.setPixelSize(pixels);
    } else {
        font.setFamily(default_family);
        font.setPixelSize(default_pixels);
    }
    // The type is compared with translated words, so the context must be the one the stored word
    // was translated in. A word that matches none leaves weight and slant at their defaults.
    if (fontType == I18N::translate(context, "加粗")) {
        font.setWeight(QFont::Bold);
    } else if (fontType == I18N::translate(context, "斜体")) {
        font.setStyle(QFont::StyleItalic);
    } else if (fontType == I18N::translate(context, "斜体加粗")) {
        font.setWeight(QFont::Bold);
        font.setStyle(QFont::StyleItalic);
    }
    return font;
}

void ZxFontSettingInterface::WriteFontSettingConfig(const QFont& font, FontClass fontClass) {
    // pixelSize is -1 for a font set in points, so such a font is stored as 14.
    const int pixels = font.pixelSize() > 5 ? font.pixelSize() : default_pixels;
    const QString size = QString::number(pixels);
    const QStringList keys = GetKeyStr(fontClass);
    // Sent before the file is written, and even for a class without keys. Listeners should use the
    // arguments, as the file still holds the old values.
    emit FontChangedSingleClass::instance()->SendFontChangedSignal(fontClass, font.family(), font.styleName(), size);
    if (keys.isEmpty()) return;
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.setValue(keys[1], font.styleName());
    settings.setValue(keys[2], size);
    settings.sync();
}

// An unknown class gives a plain QFont, while a known class with nothing stored gives the default
// family at 14 pixels.
QFont ZxFontSettingInterface::ReadFontSettingConfig(FontClass fontClass) {
    const QStringList keys = GetKeyStr(fontClass);
    if (keys.isEmpty()) return QFont();
    QSettings settings(FilePath(), QSettings::IniFormat);
    return TransStringToFont(settings.value(keys[0]).toString(), settings.value(keys[1]).toString(),
                             settings.value(keys[2]).toString());
}
