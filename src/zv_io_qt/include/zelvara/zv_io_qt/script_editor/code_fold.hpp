#pragma once
// Code sections and folding of a script editor: the section around the caret gets a light
// background and can be run; blocks from an opening keyword to their "end" get fold icons in
// margin 3, and a click on one hides or shows the block's body.

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

class EditorBase;

class CodeFold : public QWidget {
    Q_OBJECT

public:
    struct CodeBlock {
        QTextBlock startBlock;
        QTextBlock endBlock;
        bool hasEnd = false;
        bool isOpen = true;
    };

    static constexpr int kFoldMargin = 3;

    // Never shown, no parent: the editor keeps it for its own life.
    explicit CodeFold(QWidget* editor);
    void initEditor(EditorBase* editor);

    const QList<CodeBlock>& codeBlocks() const { return m_blocks; }
    QTextBlock sectionStart() const { return m_sectionStart; }
    QTextBlock sectionEnd() const { return m_sectionEnd; }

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
    bool locateSection(bool strictFirst);
    void setIcons(int line, const char* normal, const char* hover);
    void applyVisibility();
    void fold(CodeBlock& block);
    void unfold(CodeBlock& block);
    const CodeBlock* foldedBlockStartingAt(const QTextBlock& block) const;

    EditorBase* m_editor = nullptr;
    QList<QTextBlock> m_sections;
    QTextBlock m_sectionStart;
    QTextBlock m_sectionEnd;
    QList<CodeBlock> m_blocks;
    QList<int> m_iconLines;
    QList<QTextCursor> m_foldAnchors;
    bool m_everFolded = false;
};
