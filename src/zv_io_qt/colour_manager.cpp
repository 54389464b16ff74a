/*
 * Carries the syntax colours from the settings pages and the user's colour file to the open script
 * editors and the command window. The constructor fetches the two pages, ColorInitSlot connects
 * their signals and ColorInit applies the stored colours at the start. These paths meet in
 * applyEverywhere. A scheme taken from the scheme page is also written to the user file, which
 * readColoursInForce reads, so an editor painted later gets the same colours.
 */
#include "zelvara/zv_io_qt/colour_manager.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/preferences/colour_scheme_page.hpp"
#include "zelvara/zv_io_qt/preferences/setting_dialogue.hpp"
#include "zelvara/zv_io_qt/preferences/user_colour_page.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/lexer.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>

#include <QDebug>
#include <QFileInfo>

namespace {

// Text that is no colour gives an invalid QColor, not an error.
QColor colourOf(const QString& text) { return QColor::fromString(text); }

void paintEditor(MScriptEditor* editor, const ColorType& c) {
    editor->setLexerFontColor_COMMENT(colourOf(c.commentColor));
    editor->setLexerFontColor_NUMBER(colourOf(c.numberColor));
    editor->setLexerFontColor_SINGLE_QUOTED(colourOf(c.charColor));
    editor->setLexerFontColor_DOUBLE_QUOTED(colourOf(c.stringColor));
    editor->setLexerFontColor_KEYWORD(colourOf(c.keywordColor));
    editor->setLexerFontColor_Common(colourOf(c.commonColor));
    editor->setLexerFontColor_Variable(colourOf(c.varColor));
    editor->setLexerFontColor_Func(colourOf(c.functionColor));
    editor->setLexerFontColor_Verification(colourOf(c.verificationColor));
}

}  // namespace

ColorMgr::ColorMgr(MainWindows* mainWindow) : QObject(nullptr), mainWindow(mainWindow) {
    // The dialogue or its tab widget may be missing; the slots below therefore test each page
    // before they use it.
    ZxCustomSetingDialogue* dialogue = ZxCustomSetingDialogue::getInstance();
    ZxCustomTabWidget* pages = dialogue ? dialogue->tabWidget() : nullptr;
    if (pages) {
        selfDefine = pages->userColorPage();
        defaultColorSetting = pages->colorSchemePage();
    } else {
        qDebug() << "***************************************null";
        qDebug() << "***************************************null";
    }
}

void ColorMgr::ColorInitSlot() {
    // Confirm and Apply share one slot per page. A second call of this method would connect them
    // again and handle each click twice.
    if (defaultColorSetting) {
        connect(defaultColorSetting, &ZxDefaultColorSetting::SendConfirmBtnClidcked, this,
                &ColorMgr::ResponseDefaultColorClicked);
        connect(defaultColorSetting, &ZxDefaultColorSetting::SendApplyBtnClidcked, this,
                &ColorMgr::ResponseDefaultColorClicked);
    }
    if (selfDefine) {
        connect(selfDefine, &ZxSelfDefine::SendConfirmBtnClicked, this, &ColorMgr::ResponseSelfDefineColor);
        connect(selfDefine, &ZxSelfDefine::SendApplyBtnClicked, this, &ColorMgr::ResponseSelfDefineColor);
        connect(selfDefine, &ZxSelfDefine::SendRecoverDefault, this, &ColorMgr::ResponseRecoverDefaultColor);
    }
}

void ColorMgr::ColorInit() {
    // The default scheme is written just when its file is absent, so an existing file is kept. The
    // colours are applied last, after the user page has been set up.
    if (defaultColorSetting && !QFileInfo::exists(zaio::colour::schemeFilePath()))
        defaultColorSetting->WriteDefaultColor();
    if (selfDefine) selfDefine->InitColorConfig();
    ResponseSelfDefineColor();
}

ColorType ColorMgr::readColoursInForce() {
    return zaio::colour::readGroup(zaio::colour::userFilePath(), QString::fromLatin1(zaio::colour::kBaseGroup),
                                   QString::fromLatin1(zaio::colour::kVerificationUser));
}

void ColorMgr::applyEverywhere(const ColorType& c) {
    if (ZvTab* tabs = mainWindow->getScriptTab()) {
        for (const TabInfo& info : tabs->GetTabData()) {
            // A tab may hold some other widget than a script editor; the cast then gives null and
            // the tab is skipped.
            auto* editor = qobject_cast<MScriptEditor*>(info.widget());
            if (!editor) continue;
            // Blocked signals keep listeners from reacting to each of the colour changes. The
            // earlier state is put back instead of false, so a block set by a caller stays in
            // force.
            const bool wasBlocked = editor->blockSignals(true);
            paintEditor(editor, c);
            editor->blockSignals(wasBlocked);
            editor->update();
        }
    }
    KRN::CommandEditor* cmd = mainWindow->getCommandEditor();
    Lexer* lexer = cmd ? cmd->GetLexer() : nullptr;
    // Without a command window or lexer the script tabs have still been painted above.
    if (!lexer) return;
    // The command window has no variable colour.
    lexer->SetDefaultColor(colourOf(c.commonColor));
    lexer->SetColor(colourOf(c.commentColor), LexerVezado::PercentComment);
    lexer->SetColor(colourOf(c.numberColor), LexerVezado::Number);
    lexer->SetColor(colourOf(c.charColor), LexerVezado::SingleQuoted);
    lexer->SetColor(colourOf(c.stringColor), LexerVezado::DoubleQuoted);
    lexer->SetColor(colourOf(c.functionColor), LexerVezado::Function);
    lexer->SetColor(colourOf(c.keywordColor), LexerVezado::Keyword);
    lexer->SetColor(colourOf(c.verificationColor), LexerVezado::DataVerification);
}

void ColorMgr::ResponseDefaultColorClicked(ColorType colorType) {
    applyEverywhere(colorType);
    const QString file = zaio::colour::userFilePath();
    // Both groups get the same values; the base group is the one readColoursInForce reads back.
    // The key keywordcolor is spelt with a small c, unlike its neighbours, and changing it would
    // leave values already stored under the old key.
    for (const char* group : {zaio::colour::kBaseGroup, zaio::colour::kSavedGroup}) {
        const QString prefix = QString::fromLatin1(group) + QLatin1Char('/');
        // Stored in the order common, comment, number, variable, char, string, function, keyword,
        // verification.
        const std::pair<const char*, const QString*> order[] = {
            {"commonColor", &colorType.commonColor},     {"commentColor", &colorType.commentColor},
            {"numberColor", &colorType.numberColor},     {"varColor", &colorType.varColor},
            {"charColor", &colorType.charColor},         {"stringColor", &colorType.stringColor},
            {"functionColor", &colorType.functionColor}, {"keywordcolor", &colorType.keywordColor},
            {"verificationColor", &colorType.verificationColor}};
        for (const auto& [key, value] : order) zaio::colour::writeValue(file, prefix + QLatin1String(key), *value);
    }
    // Comes after the loop, when both groups have been written.
    if (selfDefine) selfDefine->InitColorTypeDefault();
}

// Paints the colours it is given and writes nothing to the user file.
void ColorMgr::ResponseRecoverDefaultColor(ColorType colorType) { applyEverywhere(colorType); }

// The signal carries no colours to this slot, so the user file must hold the new values by the
// time it is emitted.
void ColorMgr::ResponseSelfDefineColor() { applyEverywhere(readColoursInForce()); }

void ColorMgr::RealTimeSetCurrentTabScriptColor(MScriptEditor* editor) {
    if (!editor) return;
    // Reads the file afresh for one editor, so a newly opened tab does not depend on an earlier
    // applyEverywhere.
    paintEditor(editor, readColoursInForce());
    editor->update();
}
