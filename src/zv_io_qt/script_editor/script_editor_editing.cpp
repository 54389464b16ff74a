// The context menu, comment and indentation commands, keys, running code and help of the script
// editor.
#include "zelvara/zv_io_qt/script_editor.hpp"

#include "zelvara/zv_io_qt/script_text_rules.hpp"

#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>

namespace {

constexpr QChar kParagraph(0x2029);

// Undo and redo share the command window's pictures.
QString iconPath(const char* name) {
    if (qstrcmp(name, "undo") == 0) return QStringLiteral(":/src/scriptEditor/dropdown_withdrawn_normal_16.svg");
    if (qstrcmp(name, "redo") == 0) return QStringLiteral(":/src/scriptEditor/dropdown_recovery_normal_16.svg");
    return QStringLiteral(":/scriptEditor/%1.svg").arg(QLatin1String(name));
}

}  // namespace

int MScriptEditor::indentWidth() const { return m_companions.indentWidth ? m_companions.indentWidth() : 4; }

void MScriptEditor::clearIndent(int line, int width) {
    if (m_companions.clearIndent) {
        m_companions.clearIndent(line, width);
        return;
    }
    // Without the indenter: up to `width` leading blanks go.
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    int n = 0;
    while (n < width && n < block.text().size() && block.text()[n] == QLatin1Char(' ')) ++n;
    if (n == 0) return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + n, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

std::pair<int, int> MScriptEditor::selectedLineRange() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return {cursor.blockNumber(), cursor.blockNumber()};
    return {document()->findBlock(cursor.selectionStart()).blockNumber(),
            document()->findBlock(cursor.selectionEnd()).blockNumber()};
}

// ---- menu ----

void MScriptEditor::createActions() {
    struct Row {
        const char* text;
        const char* label;
        QKeySequence key;
        const char* icon;
        std::function<void()> run;
        CustomAction** keep;
    };
    const Row rows[] = {
        {QT_TR_NOOP("运行"), "F5", {}, "run", [this] { emit debugSignal(DATATYPE::RUN_SCRIPT); }, nullptr},
        {QT_TR_NOOP("运行选中部分"), nullptr, QKeySequence(Qt::Key_F9), nullptr, [this] { runSelection(); },
         &m_runSelectionAction},
        {nullptr, nullptr, {}, nullptr, {}, nullptr},
        {QT_TR_NOOP("保存"), "Ctrl+S", {}, nullptr, [this] { emit saveSignal(); }, nullptr},
        {QT_TR_NOOP("另存为"), "Ctrl+Shift+S", {}, nullptr, [this] { emit saveAsSiganl(); }, nullptr},
        {nullptr, nullptr, {}, nullptr, {}, nullptr},
        {QT_TR_NOOP("撤销"), "Ctrl+Z", QKeySequence(Qt::CTRL | Qt::Key_Z), "undo", [this] { undoSlots(); },
         &m_undoAction},
        {QT_TR_NOOP("恢复"), "Ctrl+Y", QKeySequence(Qt::CTRL | Qt::Key_Y), "redo", [this] { document()->redo(); },
         &m_redoAction},
        {nullptr, nullptr, {}, nullptr, {}, nullptr},
        {QT_TR_NOOP("复制"), "Ctrl+C", QKeySequence(Qt::CTRL | Qt::Key_C), nullptr, [this] { copy(); }, &m_copyAction},
        {QT_TR_NOOP("剪切"), "Ctrl+X", QKeySequence(Qt::CTRL | Qt::Key_X), nullptr, [this] { cutFileSlot(); },
         &m_cutAction},
        {QT_TR_NOOP("粘贴"), "Ctrl+V", QKeySequence(Qt::CTRL | Qt::Key_V), nullptr, [this] { pasteFileSlot(); },
         &m_pasteAction},
        {QT_TR_NOOP("全选"), "Ctrl+A", QKeySequence(Qt::CTRL | Qt::Key_A), nullptr, [this] { selectAll(); }, nullptr},
        {nullptr, nullptr, {}, nullptr, {}, &m_smartIndentAction},
        {nullptr, nullptr, {}, nullptr, {}, nullptr},
        {QT_TR_NOOP("调试"), nullptr, {}, "debug", [this] { emit debugSignal(DATATYPE::DEBUG_START); }, nullptr},
        {QT_TR_NOOP("单行注释"), "Ctrl+R", QKeySequence(Qt::CTRL | Qt::Key_R), "comment",
         [this] { singalCommendCode(); }, nullptr},
        {QT_TR_NOOP("取消单行注释"), "Ctrl+Shift+R", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), "uncomment",
         [this] { slotsCancelSigleCommendCode(); }, nullptr},
        {QT_TR_NOOP("多行注释"), "Ctrl+/", QKeySequence(Qt::CTRL | Qt::Key_Slash), "block_comment",
         [this] { multiLineCommentCode(); }, nullptr},
        {QT_TR_NOOP("取消多行注释"), "Ctrl+Shift+/", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Slash),
         "block_uncomment", [this] { slotsCancelMultiCommendCode(); }, nullptr},
        {QT_TR_NOOP("插入节"), nullptr, {}, "insert_section", [this] { insertCodeSection(); }, nullptr},
        {QT_TR_NOOP("运行节"), nullptr, {}, "run_section", [this] { runSectionCode(); }, nullptr},
        {nullptr, nullptr, {}, nullptr, {}, nullptr},
        {QT_TR_NOOP("在命令行help"), nullptr, {}, nullptr, [this] { getHelpInCommandLine(); }, nullptr},
    };
    m_contextMenu = new ZvMenu(this, tr("菜单"), HEIGHT_32, WIDTH_200);
    m_contextMenu->setToolTip(QString());
    m_contextMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_contextMenu->setAttribute(Qt::WA_TranslucentBackground);
    for (const Row& row : rows) {
        if (!row.text && row.keep == &m_smartIndentAction) {
            m_actions << m_smartIndentAction;
            continue;
        }
        if (!row.text) {
            m_actions << nullptr;
            continue;
        }
        // The shortcut label of "run selection" is translated, the others are key names.
        const QString label = row.key == QKeySequence(Qt::Key_F9) ? tr("F9") : QString::fromLatin1(row.label ? row.label : "");
        auto* action = new CustomAction(tr(row.text), label, nullptr, 24);
        action->setParent(this);
        if (!row.key.isEmpty()) action->setShortcut(row.key);
        if (row.icon) action->SetIcon(iconPath(row.icon));
        connect(action, &QAction::triggered, this, row.run);
        if (row.keep) *row.keep = action;
        m_actions << action;
    }
}

void MScriptEditor::createCustomMenu() {
    createActions();
    for (CustomAction* action : m_actions) {
        if (!action) {
            m_contextMenu->addSeparator();
            continue;
        }
        m_contextMenu->addAction(action);
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
        action->ShowIcon();
    }
}

void MScriptEditor::showCustomRightMenu(QPoint pos) {
    const QPoint global = mapToGlobal(pos);
    const int height = m_contextMenu->sizeHint().height();
    m_undoAction->setEnabled(m_undoAvailable);
    m_redoAction->setEnabled(m_redoAvailable);
    m_copyAction->setEnabled(m_copyAvailable);
    m_cutAction->setEnabled(m_copyAvailable);
    m_runSelectionAction->setEnabled(m_copyAvailable);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    m_pasteAction->setEnabled(clip && clip->hasText());
    m_contextMenu->popup(height < global.y() ? QPoint(global.x(), global.y() - height) : global);
}

void MScriptEditor::cutFileSlot() { cut(); }
void MScriptEditor::pasteFileSlot() { paste(); }

// ---- comments and indentation ----

void MScriptEditor::singalCommendCode() {
    const auto [first, last] = selectedLineRange();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    for (int line = first; line <= last; ++line) {
        QTextCursor at(document()->findBlockByNumber(line));
        at.insertText(QStringLiteral("% "));
    }
    cursor.endEditBlock();
}

void MScriptEditor::slotsCancelSigleCommendCode() {
    const auto [first, last] = selectedLineRange();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    for (int line = first; line <= last; ++line) {
        const QTextBlock block = document()->findBlockByNumber(line);
        const int cut = int(block.text().size() - zelv::sced::uncommentLine(block.text()).size());
        if (cut == 0) continue;
        QTextCursor at(block);
        at.setPosition(block.position() + cut, QTextCursor::KeepAnchor);
        at.removeSelectedText();
    }
    cursor.endEditBlock();
}

void MScriptEditor::multiLineCommentCode() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        cursor.insertText(QStringLiteral("/*  */"));
        cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 3);
        setTextCursor(cursor);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const auto comment = zelv::sced::blockComment(cursor.selectedText());
    cursor.insertText(comment.text);
    cursor.setPosition(start + comment.lead);
    cursor.setPosition(end + 4, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void MScriptEditor::slotsCancelMultiCommendCode() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    const auto text = zelv::sced::uncommentBlock(cursor.selectedText());
    if (!text) return;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.insertText(*text);
    cursor.setPosition(start);
    cursor.setPosition(end - 4, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void MScriptEditor::tabIndent() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    const QString blanks(indentWidth(), QLatin1Char(' '));
    const QStringList lines = cursor.selectedText().split(kParagraph);
    const QString text = blanks + lines.join(QString(kParagraph) + blanks);
    cursor.insertText(text);
    const int end = cursor.position();
    cursor.setPosition(end - int(text.size()));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// ---- keyword columns ----

int MScriptEditor::getWorldPos(QString world) {
    QStringList lines;
    const int caret = textCursor().blockNumber();
    for (QTextBlock b = document()->firstBlock(); b.isValid() && b.blockNumber() <= caret; b = b.next()) lines << b.text();
    return zelv::sced::wordColumn(lines, caret, world);
}

void MScriptEditor::locateWord(QPlainTextEdit* editor, int positionInBlock) {
    if (!editor) return;
    QTextCursor cursor = editor->textCursor();
    const QString current = cursor.block().text();
    // Only the indentation changes: blanks typed after the keyword stay.
    int lead = 0;
    while (lead < current.size() && current[lead].isSpace()) ++lead;
    const QString line = QString(std::max(0, positionInBlock), QLatin1Char(' ')) + current.mid(lead);
    if (line == current) return;
    const int fromEnd = int(current.size()) - cursor.positionInBlock();
    const int blockStart = cursor.block().position();
    cursor.setPosition(blockStart);
    cursor.setPosition(blockStart + int(current.size()), QTextCursor::KeepAnchor);
    cursor.insertText(line);
    cursor.setPosition(blockStart + std::max(0, int(line.size()) - fromEnd));
    editor->setTextCursor(cursor);
}

// ---- keys ----

void MScriptEditor::keyPressEvent(QKeyEvent* e) {
    QCompleter* completer = Completer();
    const bool popup = completer && completer->popup()->isVisible();
    const int key = e->key();
    if (popup) {
        if (key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
            key == Qt::Key_Enter) {
            e->ignore();
            return;
        }
        completer->popup()->hide();
    }
    setFocus(Qt::OtherFocusReason);
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int w = indentWidth();
    QTextCursor cursor = textCursor();

    if (key == Qt::Key_Z && mods == Qt::ControlModifier) {
        document()->undo();
        return;
    }
    if (key == Qt::Key_Tab && mods == Qt::NoModifier) {
        if (cursor.hasSelection() && !cursor.selectedText().isEmpty())
            tabIndent();
        else
            insertPlainText(QString(zelv::sced::tabBlanks(cursor.positionInBlock(), w), QLatin1Char(' ')));
        return;
    }
    if (key == Qt::Key_Backtab) {
        if (!cursor.hasSelection()) {
            clearIndent(cursor.blockNumber(), w);
            return;
        }
        const auto [first, last] = selectedLineRange();
        const QString four(4, QLatin1Char(' '));
        for (int line = first; line <= last; ++line) {
            const QString text = document()->findBlockByNumber(line).text();
            if (!text.startsWith(QLatin1Char('\t')) && !text.startsWith(four)) return;
        }
        cursor.beginEditBlock();
        for (int line = first; line <= last; ++line) {
            const QTextBlock block = document()->findBlockByNumber(line);
            QTextCursor at(block);
            at.setPosition(block.position() + (block.text().startsWith(QLatin1Char('\t')) ? 1 : 4),
                           QTextCursor::KeepAnchor);
            at.removeSelectedText();
        }
        cursor.endEditBlock();
        return;
    }
    if (key == Qt::Key_F12) {
        if (!cursor.block().text().isEmpty()) appendBreakPoint(1, cursor.blockNumber());
        return;
    }
    if (key == Qt::Key_Shift) {
        showTips();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_breakMoveDirection = DATATYPE::LINES_INSERTED;
        if (popup) {
            EditorBase::keyPressEvent(e);
            return;
        }
    }
    if (key == Qt::Key_Backspace) {
        if (!cursor.hasSelection()) {
            QString before = cursor.block().text().left(cursor.positionInBlock());
            before.remove(kParagraph);
            if (!before.isEmpty() && before.trimmed().isEmpty()) {
                clearIndent(cursor.blockNumber(), std::min(w, int(before.size())));
                return;
            }
        }
        m_breakMoveDirection = DATATYPE::LINES_REMOVED;
    }
    if (key == Qt::Key_F1) {
        QTextCursor word = textCursor();
        word.select(QTextCursor::WordUnderCursor);
        m_hoverWord = word.selectedText().trimmed();
        PushHelpDataUrl(m_hoverWord);
    }
    EditorBase::keyPressEvent(e);
}

void MScriptEditor::keyReleaseEvent(QKeyEvent* e) {
    const int key = e->key();
    if (e->modifiers() & Qt::ControlModifier &&
        (key == Qt::Key_Shift || key == Qt::Key_Kana_Shift || key == Qt::Key_Eisu_Shift))
        m_declarationText.clear();
    if (!document()->isEmpty()) {
        const QTextCursor caret = textCursor();
        const int d = caret.position() - 1;
        if (d <= 0) return;
        // The word stops at line feeds, so the line that holds position d is enough.
        const QTextBlock block = document()->findBlock(d);
        const QString word = zelv::sced::wordAround(block.text(), d - block.position());
        if (word == QLatin1String("case") || word == QLatin1String("otherwise"))
            locateWord(this, getWorldPos(QStringLiteral("switch")) + 4);
        else if (word == QLatin1String("catch"))
            locateWord(this, getWorldPos(QStringLiteral("try")));
    }
    EditorBase::keyReleaseEvent(e);
}

// ---- running code and help ----

void MScriptEditor::runSelection() {
    QString text = textCursor().selectedText();
    text.replace(kParagraph, QLatin1Char('\n'));
    if (text.isEmpty()) return;
    if (m_runningState) m_runningState();
    emit runSelectCodeSignal(text + QLatin1Char('\n'));
}

void MScriptEditor::runSectionCode() {
    if (m_companions.runSection && m_companions.runSection() && m_runningState) m_runningState();
}

void MScriptEditor::runSectionCodeAndForWord() {
    if (m_companions.runSectionAndForward) m_companions.runSectionAndForward();
}

void MScriptEditor::runNextAllSectionCode() {
    if (m_companions.runNextAllSections) m_companions.runNextAllSections();
}

void MScriptEditor::insertCodeSection() {
    if (m_companions.insertSection) m_companions.insertSection();
}

void MScriptEditor::getHelpInCommandLine() {
    const QString selected = textCursor().selectedText().trimmed();
    if (selected.isEmpty()) return;
    emit getHelpSignal(QStringLiteral("help %1 \n").arg(selected));
}
