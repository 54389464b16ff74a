/*
 * Connects a plain-text editor to the indentation rules in m_rules. An adapter shows the document
 * to those rules as numbered lines, and the slots turn Qt's change signals into calls on them. The
 * contentsChange slot runs first and moves the rules' line records to match the edit; the
 * block-count and text slots then re-indent from those records. The rules edit the document
 * themselves, so m_busy and m_restoring are set around such calls to keep the slots from taking
 * those edits for typing.
 */
#include "zelvara/zv_io_qt/script_editor/auto_indent.hpp"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace zaio::editor {

int EditorLines::lineCount() const { return m_edit ? m_edit->document()->blockCount() : 0; }

QString EditorLines::lineText(int line) const {
    return m_edit ? m_edit->document()->findBlockByNumber(line).text() : QString();
}

// Block by block each line's text costs a walk of the document's fragments; one plain-text copy
// of the whole document is cheaper.
void EditorLines::scanLines(int first, const std::function<void(int, const QString&)>& visit) const {
    if (!m_edit) return;
    // The strings given to visit are views into this temporary copy, so a visitor that keeps one
    // past its call must make a deep copy.
    PlainLines(m_edit->document()->toRawText(), QChar::ParagraphSeparator).scanLines(first, visit);
}

void EditorLines::replaceLeading(int line, int oldCount, int newCount) {
    const QTextBlock b = m_edit ? m_edit->document()->findBlockByNumber(line) : QTextBlock();
    if (!b.isValid()) return;
    QTextCursor c = m_edit->textCursor();
    c.setPosition(b.position());
    // A block's length counts its separator, so length() - 1 is the end of the text: a too large
    // oldCount stops there and cannot join the next line.
    c.setPosition(b.position() + std::min(oldCount, b.length() - 1), QTextCursor::KeepAnchor);
    c.insertText(QString(newCount, ' '));
}

void EditorLines::placeCaret(int line, int column) {
    const QTextBlock b = m_edit ? m_edit->document()->findBlockByNumber(line) : QTextBlock();
    if (!b.isValid()) return;
    QTextCursor c = m_edit->textCursor();
    c.setPosition(b.position() + std::clamp(column, 0, b.length() - 1));
    m_edit->setTextCursor(c);
}

}  // namespace zaio::editor

AutoIndent::AutoIndent(QPlainTextEdit* edit) : QObject(edit), m_edit(edit), m_lines(edit) {
    if (!edit) return;
    m_lineCount = edit->document()->blockCount();
    // Records and line count are read before the signals are connected, so the first change is
    // measured against a known state.
    m_rules.RestoreIndentData(m_lines, 0);
    edit->installEventFilter(this);
    connect(edit->document(), &QTextDocument::contentsChange, this, &AutoIndent::ContentsChangeSlot);
    connect(edit, &QPlainTextEdit::blockCountChanged, this, &AutoIndent::BlockCountChangedSlot);
    connect(edit, &QPlainTextEdit::textChanged, this, &AutoIndent::TextChangedSlot);
}

void AutoIndent::ClearIndent(int line, int count) {
    if (m_edit) m_rules.ClearIndent(m_lines, line, count);
}

QTextCursor AutoIndent::GetCursorInLine(int line) const {
    // An out-of-range line gives a null cursor, not one at the start of the document.
    if (!m_edit || line < 0 || line >= m_edit->document()->blockCount()) return {};
    QTextCursor c = m_edit->textCursor();
    c.setPosition(m_edit->document()->findBlockByNumber(line).position());
    return c;
}

void AutoIndent::RestoreTextIndent(int firstLine, int lastLine) {
    if (!m_edit) return;
    m_restoring = true;
    m_rules.RestoreTextIndent(m_lines, firstLine, lastLine);
    m_restoring = false;
}

void AutoIndent::RestoreIndentSlot() {
    if (!m_edit) return;
    // The records are read anew first, because the layout below decides line by line whether a
    // keyword record exists.
    m_rules.RestoreIndentData(m_lines, 0);
    const QTextCursor c = m_edit->textCursor();
    if (c.hasSelection()) {
        const QTextDocument* doc = m_edit->document();
        RestoreTextIndent(doc->findBlock(c.selectionStart()).blockNumber(), doc->findBlock(c.selectionEnd()).blockNumber());
    } else {
        // The block count is one past the last line; the rules clamp it.
        RestoreTextIndent(0, m_edit->document()->blockCount());
    }
}

void AutoIndent::ContentsChangeSlot(int position, int charsRemoved, int charsAdded) {
    // Stored before the early returns, since BlockCountChangedSlot uses it to tell a typed Return
    // from a paste or a deletion.
    m_oneCharacterAdded = charsAdded == 1;
    if (!m_edit) return;
    const int count = m_edit->document()->blockCount();
    const int delta = count - m_lineCount;
    m_lineCount = count;
    if (m_restoring || m_busy) {
        // The records are not shifted here, so a changed line count leaves their numbers wrong
        // until a full read.
        m_rereadAll = m_rereadAll || delta != 0;
        return;
    }
    if (charsRemoved > 1 || charsAdded > 1 || m_rereadAll) {
        m_rereadAll = false;
        m_rules.RestoreIndentData(m_lines, 0);
        return;
    }
    // One character: a line split in two (the lines below move down) or joined to the next
    // (the lines after that move up).
    const int line = m_edit->document()->findBlock(position).blockNumber();
    if (delta > 0) m_rules.LinesMoved(line + 1, delta);
    if (delta < 0) m_rules.LinesMoved(line + 1 - delta, delta);
    m_rules.LinesEdited(line, line + std::max(delta, 0));
}

void AutoIndent::BlockCountChangedSlot(int) {
    if (!m_edit || m_busy || !m_oneCharacterAdded) return;
    if (m_rereadAll) {
        m_rereadAll = false;
        m_rules.RestoreIndentData(m_lines, 0);
    }
    const int line = m_edit->textCursor().blockNumber();
    // The first line has no line above to take its indent from.
    if (line == 0) return;
    m_busy = 3;
    m_rules.LineCountChanged(m_lines, line);
    m_busy = 0;
}

void AutoIndent::TextChangedSlot() {
    if (!m_edit || m_restoring || m_busy) return;
    const QTextCursor cursor = m_edit->textCursor();
    QTextCursor c = cursor;
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    const QString rest = c.selectedText();
    // Setting the position drops the selection, so the next move selects the whole word backwards
    // from its end. With the caret in "whi|le", rest is "le" and word is "while".
    c.setPosition(c.position());
    c.movePosition(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
    const QString word = c.selectedText();
    const int start = c.selectionStart();
    const QTextBlock block = cursor.block();
    const QString prefix = block.text().left(start - block.position());
    m_busy = 1;
    m_rules.WordChanged(m_lines, cursor.blockNumber(), word, rest, start - block.position(), prefix);
    m_busy = 0;
}

bool AutoIndent::eventFilter(QObject* watched, QEvent* event) {
    if (m_edit && watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QTextCursor cursor = m_edit->textCursor();
            const QTextBlock block = cursor.block();
            const QString previous = block.previous().text();
            const auto next = zaio::editor::continueOpenString(block.text(), cursor.positionInBlock(),
                                                               block.blockNumber() > 0 ? &previous : nullptr);
            // The line is rewritten before the editor handles the key. The event is then passed
            // on, so Return splits the line at the new caret, just before the reopened quote.
            if (next) {
                m_busy = 2;
                QTextCursor c = cursor;
                c.setPosition(block.position());
                c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
                c.insertText(next->line);
                c.setPosition(block.position() + next->caret);
                m_edit->setTextCursor(c);
                m_busy = 0;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
