#pragma once
// The conversions of the language and font page, free of widgets: which panel a button index
// names, the keys a panel stores, the accepted sizes, the family a preview character takes and
// the stored language's box index.

#include <zelvara/zv_io_qt/font_setting.hpp>

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace zv::prefs {

// The file's group of a panel 0..4; empty above.
QString panelGroup(int panel);
// The font class whose writes the panel's size box follows; 0 for no panel.
FontClass panelFontClass(int panel);
// Whether the panel keeps a second family for the characters that are not Chinese.
bool panelHasEnglishFont(int panel);
// "Font", "FontType", "FontSize" of the panel's group, and "EnglishFont" for the two editors.
QStringList panelKeys(int panel);

// 6 to 69 and 72: what the size box accepts.
bool fontSizeAccepted(const QString& text);

// The unified ideographs take the Chinese family; every other UTF-16 unit the English one.
inline bool takesChineseFamily(QChar unit) { return unit.unicode() >= 0x4E00 && unit.unicode() <= 0x9FFF; }

// What the stored "language" setting selects among the codes.
struct LanguageChoice {
    bool posix = false;          // the whole setting is the C locale: only logged
    std::optional<int> index;    // the box index to select; none leaves the box as it is
};
LanguageChoice parseLanguageSetting(const QString& setting, const QStringList& codes);

}  // namespace zv::prefs
