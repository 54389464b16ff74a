#pragma once
// Automatic indentation of a script editor: keywords align with the keyword that opened their
// block as they are typed, new lines take the indentation their line above calls for, Enter
// inside an open string continues it on the next line, and the smart-indent command re-indents.

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <QObject>
#include <QTextCursor>

class QPlainTextEdit;

namespace zaio::editor {

// The lines of a plain-text editor, edited through its cursor so each change is an ordinary
// undo step and the caret follows the edits.
class EditorLines : public IndentTarget {
public:
    explicit EditorLines(QPlainTextEdit* edit) : m_edit(edit) {}
    int lineCount() const override;
    QString lineText(int line) const override;
    void scanLines(int first, const std::function<void(int, const QString&)>& visit) const override;
    void replaceLeading(int line, int oldCount, int newCount) override;
    void placeCaret(int line, int column) override;

private:
    QPlainTextEdit* m_edit;
};

}  // namespace zaio::editor

class AutoIndent : public QObject {
    Q_OBJECT

public:
    explicit AutoIndent(QPlainTextEdit* edit);

    // Removes `count` leading blanks from `line`, all of them when `count` is negative or not
    // below their number (Shift+Tab, Backspace in the indentation).
    void ClearIndent(int line, int count);
    QTextCursor GetCursorInLine(int line) const;
    void RestoreTextIndent(int firstLine, int lastLine);

    zaio::editor::IndentRules& rules() { return m_rules; }
    const zaio::editor::IndentRules& rules() const { return m_rules; }

    int indentWidth() const { return m_rules.indentWidth; }

public slots:
    void RestoreIndentSlot();
    void ContentsChangeSlot(int position, int charsRemoved, int charsAdded);
    void BlockCountChangedSlot(int newBlockCount);
    void TextChangedSlot();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_edit;
    zaio::editor::EditorLines m_lines;
    zaio::editor::IndentRules m_rules;
    int m_busy = 0;
    bool m_restoring = false;
    // Whether the last change added one character (a typed line break); a paste or drop of
    // several lines is not indented line by line.
    bool m_oneCharacterAdded = false;
    // The document's line count at the last change, to move the records with their lines.
    int m_lineCount = 1;
    // Lines were added or removed while the records were not followed: read them all again.
    bool m_rereadAll = false;
};
