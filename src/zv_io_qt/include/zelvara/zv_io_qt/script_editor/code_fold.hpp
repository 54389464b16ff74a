#pragma once
// Code sections and folding of a script editor: the section around the caret gets a light
// background and can be run; blocks from an opening keyword to their "end" get fold icons in
// margin 3, and a click on one hides or shows the block's body.

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <QList>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

#include <vector>

class EditorBase;
class QTextDocument;

class CodeFold : public QWidget {
    Q_OBJECT

public:
    // A foldable block by its opening and closing lines; brought up to date on every text change.
    struct CodeBlock {
        int startLine = -1;
        int endLine = -1;
        bool hasEnd = false;
        bool isOpen = true;
    };

    static constexpr int kFoldMargin = 3;

    // Never shown, no parent: the editor keeps it for its own life.
    explicit CodeFold(QWidget* editor);
    void initEditor(EditorBase* editor);

    const QList<CodeBlock>& codeBlocks() const { return m_blocks; }
    QTextBlock sectionStart() const;
    QTextBlock sectionEnd() const;

signals:
    void runSectionCode(const QString& code);

public slots:
    bool runSection();
    void runSectionAndForword();
    void runNextAllSectionCode();
    void insterSection();
    void highLightCodeSection();
    QList<QTextBlock> getCodeSectionLineNum();
    void updateCodeSectionBackgroundColor();
    void updateCodeBlocks();
    void codeFoldClickedSlot(int col, int line);

private:
    // Follows the editor's document: its changed lines are re-read as they change.
    void watchDocument();
    void linesChanged(int position, int charsRemoved, int charsAdded);
    // The index up to the document; false when it had to be rebuilt from the whole text.
    bool syncIndex();
    zaio::editor::FoldIndex::Changes pendingChanges();
    void rebuildBlocks();
    bool locateSection();
    enum : char { kNoIcon = 0, kTopIcon = 1, kFoldedIcon = 2, kBottomIcon = 3 };
    static const QString& iconPath(char icon, bool hover);
    void setIcon(int line, char icon);
    void setAllIcons(const std::vector<char>& icons);
    void moveIcons(int at, int delta);
    void setFirstLineIcons(const CodeBlock& block, bool open);
    void applyVisibility();
    void fold(CodeBlock& block);
    void unfold(CodeBlock& block);
    const CodeBlock* foldedBlockStartingAt(int line) const;

    EditorBase* m_editor = nullptr;
    QPointer<QTextDocument> m_document;
    zaio::editor::FoldIndex m_index;
    // Whether the index no longer follows the document and must be read again whole.
    bool m_indexStale = true;
    // What a refresh of the index found changed and the slots have not yet taken up.
    zaio::editor::FoldIndex::Changes m_pending;
    // Header lines, refreshed on every text change.
    QList<int> m_headers;
    int m_sectionStart = -1;
    int m_sectionEnd = -1;
    QList<CodeBlock> m_blocks;
    // The icon this object put in the fold margin on each line.
    std::vector<char> m_icons;
    // Icons moved with their lines since the margin's fold ranges were last read.
    bool m_iconsMoved = false;
    // The opening lines of folded blocks; cursors follow the edits.
    QList<QTextCursor> m_foldAnchors;
    bool m_everFolded = false;
};
