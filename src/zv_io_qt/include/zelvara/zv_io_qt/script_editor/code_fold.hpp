#pragma once
// Code sections and folding of a script editor: the section around the caret gets a light
// background and can be run; blocks from an opening keyword to their "end" get fold icons in
// margin 3, and a click on one hides or shows the block's body.

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

#include <vector>

class EditorBase;

class CodeFold : public QWidget {
    Q_OBJECT

public:
    // A foldable block by its opening and closing lines; rebuilt on every text change.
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
    bool locateSection();
    enum : char { kNoIcon = 0, kTopIcon = 1, kFoldedIcon = 2, kBottomIcon = 3 };
    void setIcon(int line, char icon);
    void setFirstLineIcons(const CodeBlock& block, bool open);
    void applyVisibility();
    void fold(CodeBlock& block);
    void unfold(CodeBlock& block);
    const CodeBlock* foldedBlockStartingAt(int line) const;

    EditorBase* m_editor = nullptr;
    // Header lines, refreshed on every text change.
    QList<int> m_headers;
    int m_sectionStart = -1;
    int m_sectionEnd = -1;
    QList<CodeBlock> m_blocks;
    // The icon this object put in the fold margin on each line.
    std::vector<char> m_icons;
    // The opening lines of folded blocks; cursors follow the edits.
    QList<QTextCursor> m_foldAnchors;
    bool m_everFolded = false;
};
