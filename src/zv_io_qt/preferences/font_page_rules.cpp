/*
 * Answers what the font page asks about a panel, a typed size or a stored language, without
 * touching widgets or files. The panel questions share one bounds-checked table lookup, so a
 * number outside the table gives an empty, zero or false answer.
 */
#include "zelvara/zv_io_qt/preferences/font_page_rules.hpp"

#include <QRegularExpression>

namespace zv::prefs {
namespace {

struct PanelRow {
    const char* group;
    FontClass fontClass;
    bool english;
};

// Indexed by the panel's button flag.
const PanelRow kPanels[] = {
    {"menuBarFont", FONT_MENUBAR, false},        {"scriptEditorFont", FONT_SCRIPT_EDITOR, true},
    {"commandWidgetFont", FONT_COMMAND_WIDGET, true}, {"workspaceFont", FONT_WORKSPACE, false},
    {"fileTreeFont", FONT_FILETREE, false},
};

const PanelRow* panelRow(int panel) {
    return panel >= 0 && panel < int(std::size(kPanels)) ? &kPanels[panel] : nullptr;
}

}  // namespace

QString panelGroup(int panel) {
    const PanelRow* row = panelRow(panel);
    return row ? QString::fromLatin1(row->group) : QString();
}

FontClass panelFontClass(int panel) {
    const PanelRow* row = panelRow(panel);
    return row ? row->fontClass : FontClass(0);
}

bool panelHasEnglishFont(int panel) {
    const PanelRow* row = panelRow(panel);
    return row && row->english;
}

// Callers index this list by position: family, style, size, then the English family where the
// panel has one. A length of 4 therefore marks such a panel.
QStringList panelKeys(int panel) {
    const QString group = panelGroup(panel);
    if (group.isEmpty()) return {};
    QStringList keys{group + QStringLiteral("/Font"), group + QStringLiteral("/FontType"),
                     group + QStringLiteral("/FontSize")};
    if (panelHasEnglishFont(panel)) keys << group + QStringLiteral("/EnglishFont");
    return keys;
}

// The whole text must match, so 6 to 69 and 72 pass, while 5, 06 and 100 are refused.
bool fontSizeAccepted(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(?:[6-9]|[1-6][0-9]|72)$"));
    return pattern.match(text).hasMatch();
}

// With zh_CN and en_US listed, en_US.utf8 gives index 1 and an empty setting gives 0. A two-part
// setting with an unlisted code sets no index.
LanguageChoice parseLanguageSetting(const QString& setting, const QStringList& codes) {
    LanguageChoice choice;
    const QStringList parts = setting.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 2) {
        if (setting.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
            choice.posix = true;
            return choice;
        }
        choice.index = 0;
    }
    const int found = codes.indexOf(parts.first());
    if (found >= 0) choice.index = found;
    return choice;
}

}  // namespace zv::prefs
