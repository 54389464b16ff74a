#include "zelvara/zv_io_qt/font_manager.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/preferences/font_page_rules.hpp"
#include "zelvara/zv_io_qt/preferences/font_setting_widget.hpp"
#include "zelvara/zv_io_qt/preferences/setting_dialogue.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/custom_menubar.hpp>
#include <zelvara/ZxViewBase/lexer.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QShortcut>

namespace {

// Lexer styles of the two character classes.
constexpr int kEnglishStyle = 14;
constexpr int kChineseStyle = 15;

// Focus values of the panels the zoom steps serve.
constexpr int kEditorFocus = 0;
constexpr int kCommandFocus = 4;

struct PanelFonts {
    QFont chinese;
    QFont english;
};

}  // namespace

FontMgr::FontMgr(MainWindows* mainWindow) : QObject(nullptr), mainWindow(mainWindow) {
    ZxCustomSetingDialogue* dialogue = ZxCustomSetingDialogue::getInstance();
    if (dialogue && dialogue->tabWidget())
        fontSettingWidget = dialogue->tabWidget()->fontPage();
    else
        qDebug() << "***************************************null";
}

void FontMgr::InitSlots() {
    if (!fontSettingWidget) return;
    connect(fontSettingWidget, &ZxFontSettingWidget::SendApplyClicked, this, &FontMgr::RealTimeChangefont);
    connect(fontSettingWidget, &ZxFontSettingWidget::SendConfirmClicked, this, &FontMgr::RealTimeChangefont);
    connect(fontSettingWidget, &ZxFontSettingWidget::SendRecoverDefault, this, &FontMgr::RecoverDefault);
}

void FontMgr::InitFont() {
    const QString path = ZxFontSettingInterface::FilePath();
    if (!QFileInfo::exists(path) && fontSettingWidget) fontSettingWidget->SetDefault();
    SetWholeFont(path);
}

void FontMgr::RecoverDefault() {
    if (fontSettingWidget) fontSettingWidget->SetDefault();
    SetWholeFont(ZxFontSettingInterface::FilePath());
}

void FontMgr::SetWholeFont(QString setPath) {
    for (int panel : {MENUBAR_BTN, SCRIPT_EDITOR_BTN, COMMAND_WIDGET_BTN, FILE_TREE_BTN, WORKSPACE_BTN})
        applyPanel(panel, setPath);
}

void FontMgr::SetFlag(PUSHBUTTONFLAG flag) {
    if (fontSettingWidget) fontSettingWidget->currentPushButtonFlag = flag;
}

void FontMgr::RealTimeChangefont(PUSHBUTTONFLAG fontFlag) {
    int panel = fontFlag;
    if (panel == CURRENT_BTN) {
        if (!fontSettingWidget) return;
        panel = fontSettingWidget->currentPushButtonFlag;
    }
    if (panel < MENUBAR_BTN || panel > FILE_TREE_BTN) return;
    applyPanel(panel, ZxFontSettingInterface::FilePath());
}

void FontMgr::applyPanel(int panel, const QString& path) {
    const QStringList keys = zv::prefs::panelKeys(panel);
    if (keys.size() < 3) return;
    QString family, type, size, english;
    {
        QSettings settings(path, QSettings::IniFormat);
        family = settings.value(keys[0]).toString();
        type = settings.value(keys[1]).toString();
        size = settings.value(keys[2]).toString();
        if (keys.size() > 3) english = settings.value(keys[3]).toString();
    }
    auto toFont = [this](const QString& f, const QString& t, const QString& s) {
        return fontSettingWidget ? fontSettingWidget->TransStringToFont(f, t, s)
                                 : ZxFontSettingInterface::TransStringToFont(f, t, s);
    };
    const PanelFonts fonts{toFont(family, type, size), toFont(english, type, size)};

    switch (panel) {
        case MENUBAR_BTN:
            if (CustomMenubar* bar = mainWindow->getMenuBar()) {
                bar->setMenuBarFont(fonts.chinese);
                // The menus hang off the bar's own entries; any other action of the bar is skipped.
                for (const CustomMenubar::ActionInfo& entry : bar->actions())
                    if (entry.menu) entry.menu->setFont(fonts.chinese);
            }
            break;
        case SCRIPT_EDITOR_BTN:
            SetScriptFont(fonts.chinese, fonts.english);
            break;
        case COMMAND_WIDGET_BTN:
            if (KRN::CommandEditor* cmd = mainWindow->getCommandEditor())
                if (Lexer* lexer = cmd->GetLexer()) {
                    lexer->SetDefaultFont(fonts.chinese);
                    lexer->SetFont(fonts.chinese, -1);
                    lexer->SetFont(fonts.chinese, kChineseStyle);
                    lexer->SetFont(fonts.english, kEnglishStyle);
                }
            break;
        case FILE_TREE_BTN:
            mainWindow->setFileTreeFont(fonts.chinese);
            break;
        case WORKSPACE_BTN:
            mainWindow->setWorkSpaceFont(fonts.chinese);
            break;
        default:
            break;
    }
}

void FontMgr::SetScriptFont(QFont chineseFont, QFont englishFont) {
    ZvTab* tabs = mainWindow->getScriptTab();
    if (!tabs) return;
    for (const TabInfo& info : tabs->GetTabData()) {
        auto* editor = qobject_cast<MScriptEditor*>(info.widget());
        if (!editor) continue;
        editor->blockSignals(true);
        editor->setLexerFont(englishFont);
        if (Lexer* lexer = editor->GetLexer()) {
            lexer->SetFont(chineseFont, kChineseStyle);
            lexer->SetFont(englishFont, kEnglishStyle);
        }
        editor->update();
        editor->setMarginColor(QColor(204, 204, 204));
        editor->blockSignals(false);
    }
}

void FontMgr::RealTimeFontPlus() { zoomFocused(1); }
void FontMgr::RealTimeFontMinus() { zoomFocused(-1); }

void FontMgr::zoomFocused(int step) {
    const int focus = mainWindow->focusValue();
    if (focus == kEditorFocus) {
        ZvTab* tabs = mainWindow->getScriptTab();
        auto* editor = tabs ? qobject_cast<MScriptEditor*>(tabs->GetCurrentHighLightTabInfo().widget()) : nullptr;
        if (!editor) return;
        editor->SetHideToolTip(true);
        // The editor's own zoom shortcut, as if the key had been pressed.
        const QKeySequence keys(Qt::CTRL | (step > 0 ? Qt::Key_Equal : Qt::Key_Minus));
        for (QShortcut* shortcut : editor->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (shortcut->key() == keys) {
                emit shortcut->activated();
                return;
            }
        editor->SetHideToolTip(false);
    } else if (focus == kCommandFocus) {
        KRN::CommandEditor* cmd = mainWindow->getCommandEditor();
        if (!cmd) return;
        cmd->SetHideToolTip(true);
        QCoreApplication::postEvent(cmd,
                                    new QKeyEvent(QEvent::KeyPress, step > 0 ? Qt::Key_Equal : Qt::Key_Minus,
                                                  Qt::ControlModifier, QString(), false, 1),
                                    0);
    }
}
