/*
 * Applies the saved panel fonts to the running window and passes zoom steps to the focused panel.
 * Start-up, apply, confirm and reset all end in applyPanel, which reads one panel's keys from the
 * ini file, builds a Chinese and an English font and hands them to the widgets concerned. Script
 * editors take a longer path: their highlighter gets the fonts first, then their stored ranges are
 * rewritten, at once in a visible editor and on the next show event in a hidden one. The settings
 * page is optional; InitSlots connects its signals once it is there.
 */
#include "zelvara/zv_io_qt/font_manager.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/preferences/font_page_rules.hpp"
#include "zelvara/zv_io_qt/preferences/font_setting_widget.hpp"
#include "zelvara/zv_io_qt/preferences/setting_dialogue.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/custom_menubar.hpp>
#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/highlighter.hpp>
#include <zelvara/ZxViewBase/lexer.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Lexer styles of the two character classes.
constexpr int kEnglishStyle = 14;
constexpr int kChineseStyle = 15;

// Focus values of the panels the zoom steps serve.
constexpr int kEditorFocus = 0;
constexpr int kCommandFocus = 4;

// The highlighter gives each range its style's font with the family of its script. Once every
// style has the same font, the stored ranges are rewritten by that rule instead of highlighting
// the document again, which would lay out every block at once; the one change over the whole
// document leaves the blocks to be laid out when they are next shown.
void refontRanges(QPlainTextEdit* editor, const QFont& chinese, const QFont& english) {
    // The current line's stored formats, not the ones its fill paints over.
    if (auto* base = qobject_cast<EditorBase*>(editor)) base->RestoreCaretLineFormats();
    QTextDocument* doc = editor->document();
    // Indexed by the chineseText flag, as converted is: 0 holds the English side, 1 the Chinese
    // one.
    const QStringList families[2] = {{english.family()}, {chinese.family()}};
    // A document holds few distinct formats: each is converted once, and equal results share one
    // number so that neighbours can be joined as a highlighting pass joins them.
    std::vector<QTextCharFormat> outputs;
    // Remembers source format and output number per script, since the same source format gives two
    // different results depending on the script of the text under it.
    std::vector<std::pair<QTextCharFormat, int>> converted[2];
    auto convert = [&](const QTextCharFormat& format, bool chineseText) {
        auto& seen = converted[chineseText];
        for (const auto& [from, id] : seen)
            if (from == format) return id;
        QTextCharFormat to = format;
        // Text of no style carries only the family; styled text its style's whole font.
        if (format.hasProperty(QTextFormat::FontPixelSize) || format.hasProperty(QTextFormat::FontPointSize))
            to.setFont(english);
        // Has to follow setFont, which writes the family too and would otherwise put the English
        // one on Chinese text.
        to.setProperty(QTextFormat::FontFamilies, families[chineseText]);
        // The number is the index in outputs, so a result equal to an earlier one gets the earlier
        // number back. The linear search relies on the list staying short.
        int id = int(std::find(outputs.begin(), outputs.end(), to) - outputs.begin());
        if (id == int(outputs.size())) outputs.push_back(to);
        seen.emplace_back(format, id);
        return id;
    };
    struct Run {
        int start, length, id;
    };
    // Runs belong to one block and are cleared for each, while outputs and converted live through
    // the whole document, so a format met in the first block is not converted again in the last.
    std::vector<Run> runs;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        const QList<QTextLayout::FormatRange> ranges = layout ? layout->formats() : QList<QTextLayout::FormatRange>();
        if (ranges.isEmpty()) continue;
        const QString text = block.text();
        runs.clear();
        // Extends the last run only when the number matches and the new piece starts exactly where
        // that run ends. With (0,2) stored, a push of (2,3) under the same number gives (0,5); a
        // push starting at 3 stays separate and keeps the gap unformatted.
        auto push = [&](int start, int length, int id) {
            if (!runs.empty() && runs.back().id == id && runs.back().start + runs.back().length == start)
                runs.back().length += length;
            else
                runs.push_back({start, length, id});
        };
        for (const QTextLayout::FormatRange& range : ranges) {
            // Ranges without a font of their own (links) keep the document's.
            if (!range.format.hasProperty(QTextFormat::FontFamilies) &&
                !range.format.hasProperty(QTextFormat::FontPixelSize)) {
                // The format is stored unchanged under a fresh number, so such a range is not
                // joined with a neighbour, even one that looks the same.
                outputs.push_back(range.format);
                push(range.start, range.length, int(outputs.size()) - 1);
                continue;
            }
            // Each run of one script takes that script's family.
            const int stop = std::min<int>(range.start + range.length, int(text.size()));
            int at = range.start;
            // Splits the range wherever the script changes. If characters 2 and 3 of a
            // five-character range take the Chinese family, the pushes are (0,2), (2,2) and (4,1).
            while (at < stop) {
                const bool chineseText = zv::prefs::takesChineseFamily(text[at]);
                int next = at + 1;
                while (next < stop && zv::prefs::takesChineseFamily(text[next]) == chineseText) ++next;
                push(at, next - at, convert(range.format, chineseText));
                at = next;
            }
            // Keeps the part beyond the text, which has no characters to test and so takes the
            // English family. In the case of start 3, length 4 and a text of 5, this pushes (5,2).
            // A range that starts beyond the text is dropped.
            if (range.start + range.length > stop && stop >= range.start)
                push(stop, range.start + range.length - stop, convert(range.format, false));
        }
        QList<QTextLayout::FormatRange> rewritten;
        rewritten.reserve(qsizetype(runs.size()));
        for (const Run& run : runs) rewritten.append({run.start, run.length, outputs[size_t(run.id)]});
        layout->setFormats(rewritten);
    }
    // setFormats changes each block's layout without telling the document, so this call is what
    // makes the view pick up the new formats.
    doc->markContentsDirty(0, doc->characterCount());
}

// Holds the fonts for an editor that is not shown and rewrites its ranges when it is shown: only
// a shown editor needs its text in the new fonts at once.
class PendingRefont : public QObject {
public:
    // The editor is both parent and watched object, so an editor closed before it is ever shown
    // takes its pending fonts with it.
    explicit PendingRefont(QWidget* editor) : QObject(editor) {
        // refontWhenShown finds the object by this name. The class has no Q_OBJECT macro, so
        // findChild cannot tell its type from other QObjects; no other direct child of the editor
        // may use the name.
        setObjectName(QStringLiteral("pendingRefont"));
        editor->installEventFilter(this);
    }
    // Overwritten by each later font change while the editor stays hidden, so several changes cost
    // one rewrite, with the last pair.
    QFont chinese, english;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The filter comes off first, so the rewrite happens once and later show events pass
            // by untouched.
            watched->removeEventFilter(this);
            if (auto* editor = qobject_cast<QPlainTextEdit*>(watched)) refontRanges(editor, chinese, english);
            // Deletion is deferred because the object is still running its own event filter at
            // this point.
            deleteLater();
        }
        // False lets the show event go on to the editor, which still has to handle it.
        return false;
    }
};

// Chooses between rewriting now and waiting. Editors in background tabs count as not visible, so a
// font change with many tabs open pays only for the text on screen.
void refontWhenShown(QPlainTextEdit* editor, const QFont& chinese, const QFont& english) {
    auto* pending = editor->findChild<PendingRefont*>(QStringLiteral("pendingRefont"), Qt::FindDirectChildrenOnly);
    if (editor->isVisible()) {
        // A waiting object would hold older fonts and could put them back at the next show event.
        // Deleting null is harmless when none is waiting.
        delete pending;
        refontRanges(editor, chinese, english);
        return;
    }
    if (!pending) pending = new PendingRefont(editor);
    pending->chinese = chinese;
    pending->english = english;
}

// Panels with a single font use the chinese member. The english member is still built for them,
// from an empty family when the panel has no fourth key.
struct PanelFonts {
    QFont chinese;
    QFont english;
};

}  // namespace

// The object has no Qt parent, so its creator owns it. Without a dialogue or tab widget the
// settings page is not assigned here, which is why the methods below test fontSettingWidget before
// using it.
FontMgr::FontMgr(MainWindows* mainWindow) : QObject(nullptr), mainWindow(mainWindow) {
    ZxCustomSetingDialogue* dialogue = ZxCustomSetingDialogue::getInstance();
    if (dialogue && dialogue->tabWidget())
        fontSettingWidget = dialogue->tabWidget()->fontPage();
    else
        qDebug() << "***************************************null";
}

// Call once: these are plain connections, and a second call would make each click apply the fonts
// twice. Apply and confirm share a slot, as both carry the panel flag to refresh.
void FontMgr::InitSlots() {
    if (!fontSettingWidget) return;
    connect(fontSettingWidget, &ZxFontSettingWidget::SendApplyClicked, this, &FontMgr::RealTimeChangefont);
    connect(fontSettingWidget, &ZxFontSettingWidget::SendConfirmClicked, this, &FontMgr::RealTimeChangefont);
    connect(fontSettingWidget, &ZxFontSettingWidget::SendRecoverDefault, this, &FontMgr::RecoverDefault);
}

// On a first run there is no ini file, so the page sets its defaults before anything is read. If
// the file is still absent, the settings read as empty strings and the font conversion has to
// supply its fallback.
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

// CURRENT_BTN stands for whichever panel SetFlag or the page recorded last and is resolved first,
// so the range test sees a real panel number.
void FontMgr::RealTimeChangefont(PUSHBUTTONFLAG fontFlag) {
    int panel = fontFlag;
    if (panel == CURRENT_BTN) {
        if (!fontSettingWidget) return;
        panel = fontSettingWidget->currentPushButtonFlag;
    }
    // Compares enum values, so which panels pass depends on the order in which PUSHBUTTONFLAG
    // declares them.
    if (panel < MENUBAR_BTN || panel > FILE_TREE_BTN) return;
    applyPanel(panel, ZxFontSettingInterface::FilePath());
}

// Reads the keys by position: family, type, size and, for panels with two scripts, the English
// family. A panel with fewer than three keys is left as it is.
void FontMgr::applyPanel(int panel, const QString& path) {
    const QStringList keys = zv::prefs::panelKeys(panel);
    if (keys.size() < 3) return;
    QString family, type, size, english;
    {
        // The inner block closes the settings object before any widget is touched, so code run by
        // a font change does not meet it still open.
        QSettings settings(path, QSettings::IniFormat);
        family = settings.value(keys[0]).toString();
        type = settings.value(keys[1]).toString();
        size = settings.value(keys[2]).toString();
        if (keys.size() > 3) english = settings.value(keys[3]).toString();
    }
    // Prefers the settings page's own conversion and falls back to the static one, so fonts can be
    // applied without the dialogue.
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
                    // The command panel takes the Chinese font as its default and overrides the
                    // English style last, the reverse of the script editors, whose default is the
                    // English font.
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

// Works through all tabs, not just the current one, and skips those whose widget is not a script
// editor.
void FontMgr::SetScriptFont(QFont chineseFont, QFont englishFont) {
    ZvTab* tabs = mainWindow->getScriptTab();
    if (!tabs) return;
    for (const TabInfo& info : tabs->GetTabData()) {
        auto* editor = qobject_cast<MScriptEditor*>(info.widget());
        if (!editor) continue;
        // Keeps listeners of the editor from reacting to the font and margin changes. Every path
        // from here must reach the unblocking call at the end of the loop body, or the editor
        // stays mute.
        editor->blockSignals(true);
        Lexer* lexer = editor->GetLexer();
        if (Highlighter* highlighter = lexer ? lexer->GetHighlighter() : nullptr) {
            // The highlighter changes at once even in a hidden editor, so text highlighted before
            // the next show event already has the new fonts; only the stored ranges wait.
            highlighter->SetFont(englishFont, -1);
            highlighter->SetFont(chineseFont, kChineseStyle);
            highlighter->SetFont(englishFont, kEnglishStyle);
            lexer->SetDefaultFont(englishFont);
            editor->UpdateAllMarginWidth();
            refontWhenShown(editor, chineseFont, englishFont);
        } else {
            editor->setLexerFont(englishFont);
        }
        editor->update();
        editor->setMarginColor(QColor(204, 204, 204));
        editor->blockSignals(false);
    }
}

void FontMgr::RealTimeFontPlus() { zoomFocused(1); }
void FontMgr::RealTimeFontMinus() { zoomFocused(-1); }

// Serves the script editor and the command panel; with any other focus value the step does
// nothing. A positive step means Ctrl and the equals key, any other Ctrl and minus.
void FontMgr::zoomFocused(int step) {
    const int focus = mainWindow->focusValue();
    if (focus == kEditorFocus) {
        ZvTab* tabs = mainWindow->getScriptTab();
        auto* editor = tabs ? qobject_cast<MScriptEditor*>(tabs->GetCurrentHighLightTabInfo().widget()) : nullptr;
        if (!editor) return;
        editor->SetHideToolTip(true);
        // The editor's own zoom shortcut, as if the key had been pressed.
        const QKeySequence keys(Qt::CTRL | (step > 0 ? Qt::Key_Equal : Qt::Key_Minus));
        // Emits activated on the first direct child shortcut with that key and returns, so one
        // step cannot zoom twice.
        for (QShortcut* shortcut : editor->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (shortcut->key() == keys) {
                emit shortcut->activated();
                return;
            }
        // Reached only when no shortcut matched: nothing was zoomed, so the tooltip flag is set
        // back.
        editor->SetHideToolTip(false);
    } else if (focus == kCommandFocus) {
        KRN::CommandEditor* cmd = mainWindow->getCommandEditor();
        if (!cmd) return;
        cmd->SetHideToolTip(true);
        // Posted rather than sent, so the key press is handled once control returns to the event
        // loop. The event must come from new, because the queue takes ownership and deletes it.
        QCoreApplication::postEvent(cmd,
                                    new QKeyEvent(QEvent::KeyPress, step > 0 ? Qt::Key_Equal : Qt::Key_Minus,
                                                  Qt::ControlModifier, QString(), false, 1),
                                    0);
    }
}
