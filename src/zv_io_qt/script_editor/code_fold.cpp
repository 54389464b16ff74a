#include "zelvara/zv_io_qt/script_editor/code_fold.hpp"

#include "zelvara/zv_io_qt/script_editor/auto_indent.hpp"

#include <zelvara/ZxViewBase/editor_base.hpp>

#include <QTextDocument>

#include <set>

namespace {

constexpr const char* kTopNormal = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenTop_Default_16.svg";
constexpr const char* kTopHover = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenTop_Hovering_16.svg";
constexpr const char* kBottomNormal = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenBottom_Default_16.svg";
constexpr const char* kBottomHover = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenBottom_Hovering_16.svg";
constexpr const char* kFoldedNormal = ":src/scriptEditor/btn_editdashboard_sectionright_normal_16.svg";
constexpr const char* kFoldedHover = ":src/scriptEditor/btn_editdashboard_sectionright_hover_16.svg";

bool startsWithMarks(const QTextBlock& b) { return b.text().startsWith(QLatin1String("%%")); }

}  // namespace

CodeFold::CodeFold(QWidget* editor) : QWidget(nullptr) { initEditor(qobject_cast<EditorBase*>(editor)); }

void CodeFold::initEditor(EditorBase* editor) {
    if (m_editor) disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (!editor) return;
    connect(editor, &QPlainTextEdit::textChanged, this, &CodeFold::updateCodeBlocks);
    connect(editor, &QPlainTextEdit::textChanged, this, &CodeFold::highLightCodeSection);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &CodeFold::updateCodeSectionBackgroundColor);
    connect(editor, &EditorBase::signalClickMessage, this, &CodeFold::codeFoldClickedSlot);
}

QList<QTextBlock> CodeFold::getCodeSectionLineNum() {
    m_sections.clear();
    if (!m_editor || m_editor->document()->isEmpty()) return m_sections;
    for (QTextBlock b = m_editor->document()->firstBlock(); b.isValid(); b = b.next())
        if (zaio::editor::isSectionHeader(b.text())) m_sections << b;
    return m_sections;
}

void CodeFold::highLightCodeSection() { getCodeSectionLineNum(); }

bool CodeFold::locateSection(bool strictFirst) {
    highLightCodeSection();
    if (m_sections.isEmpty()) return false;
    QList<int> headers;
    for (const QTextBlock& b : m_sections) headers << b.blockNumber();
    const QTextDocument* doc = m_editor->document();
    const QTextBlock caret = m_editor->textCursor().block();
    const auto s = zaio::editor::sectionAt(headers, doc->blockCount(), caret.blockNumber(), startsWithMarks(caret),
                                           strictFirst);
    if (!s) return false;
    m_sectionStart = doc->findBlockByNumber(s->start);
    m_sectionEnd = doc->findBlockByNumber(s->end);
    return true;
}

void CodeFold::updateCodeSectionBackgroundColor() {
    if (!m_editor || !locateSection(false)) return;
    const QTextDocument* doc = m_editor->document();
    const int first = m_sectionStart.blockNumber();
    const bool toLast = m_sectionEnd == doc->lastBlock();
    const int last = toLast ? m_sectionEnd.blockNumber() : m_sectionEnd.blockNumber() - 1;

    QList<QTextEdit::ExtraSelection> built;
    if (!m_editor->isReadOnly() && last >= first) {
        QTextCharFormat format;
        format.setBackground(QBrush(QColor("#F4FAFC"), Qt::SolidPattern));
        format.setProperty(QTextFormat::FullWidthSelection, true);
        // One selection over the lines before the last, and the last on its own: a full-width
        // selection paints no empty last line.
        if (last > first) {
            QTextCursor range(m_editor->document());
            range.setPosition(m_sectionStart.position());
            range.setPosition(doc->findBlockByNumber(last).position(), QTextCursor::KeepAnchor);
            built.append({range, format});
        }
        QTextCursor tail(m_editor->document());
        tail.setPosition(doc->findBlockByNumber(last).position());
        built.append({tail, format});
        // An existing selection on a line of the section stays, above the background.
        std::map<int, QTextEdit::ExtraSelection> kept;
        for (const auto& s : m_editor->extraSelections()) {
            const int line = s.cursor.block().blockNumber();
            if (line >= first && line <= last) kept[line] = s;
        }
        for (const auto& [line, s] : kept) built.append(s);
    }
    m_editor->setExtraSelections(built);
}

bool CodeFold::runSection() {
    // Located again: an edit since the last caret move may have removed the lines it held.
    if (!m_editor || !locateSection(false)) return false;
    const zaio::editor::EditorLines lines(m_editor);
    const auto text = zaio::editor::sectionRunText(lines, {m_sectionStart.blockNumber(), m_sectionEnd.blockNumber()});
    if (!text) return false;
    emit runSectionCode(*text);
    return true;
}

void CodeFold::runSectionAndForword() {
    if (!m_editor) return;
    runSection();
    QTextCursor c = m_editor->textCursor();
    int from = c.position();
    if (c.atBlockStart() && startsWithMarks(c.block())) ++from;
    const int next = int(m_editor->document()->toPlainText().indexOf(QLatin1String("%%"), from));
    if (next < 0) return;
    c.setPosition(next + 2);
    c.movePosition(QTextCursor::StartOfLine);
    c.movePosition(QTextCursor::Down);
    c.movePosition(QTextCursor::StartOfLine);
    m_editor->setTextCursor(c);
}

void CodeFold::runNextAllSectionCode() {
    if (!m_editor || !locateSection(true)) return;
    const QTextBlock lastLine = m_editor->document()->lastBlock();
    int index = m_sections.size() - 1;
    if (m_sectionStart.blockNumber() == 0 && !startsWithMarks(m_sectionStart))
        index = 0;
    else
        for (int i = 0; i < m_sections.size(); ++i)
            if (m_sections[i] == m_sectionStart) index = i;
    while (index < m_sections.size() && m_sectionEnd != lastLine) {
        runSectionAndForword();
        ++index;
    }
    runSectionAndForword();
}

void CodeFold::insterSection() {
    if (!m_editor) return;
    QTextCursor c = m_editor->textCursor();
    c.movePosition(QTextCursor::StartOfLine);
    c.insertText(tr("%% 代码节描述：") + "\n");
}

void CodeFold::setIcons(int line, const char* normal, const char* hover) {
    m_editor->AddText(kFoldMargin, line, QString::fromLatin1(normal), false);
    m_editor->AddText(kFoldMargin, line, QString::fromLatin1(hover), true);
    m_iconLines << line;
}

const CodeFold::CodeBlock* CodeFold::foldedBlockStartingAt(const QTextBlock& block) const {
    for (const CodeBlock& b : m_blocks)
        if (!b.isOpen && b.startBlock == block) return &b;
    return nullptr;
}

void CodeFold::updateCodeBlocks() {
    if (!m_editor) return;
    const QTextDocument* doc = m_editor->document();
    // Folds survive an edit when their opening line does; cursors follow the edits safely.
    std::set<int> folded;
    for (const QTextCursor& anchor : m_foldAnchors) folded.insert(anchor.blockNumber());
    m_foldAnchors.clear();

    QList<CodeBlock> blocks;
    for (const auto& [start, end] : zaio::editor::foldRanges(zaio::editor::EditorLines(m_editor)))
        blocks.append({doc->findBlockByNumber(start), doc->findBlockByNumber(end), true, !folded.count(start)});
    m_blocks = blocks;
    for (const CodeBlock& b : m_blocks)
        if (!b.isOpen) m_foldAnchors.append(QTextCursor(b.startBlock));

    for (int line : m_iconLines) {
        m_editor->RemoveText(kFoldMargin, line, false);
        m_editor->RemoveText(kFoldMargin, line, true);
    }
    m_iconLines.clear();
    m_editor->UpdateFold(kFoldMargin);
    for (const CodeBlock& b : m_blocks) {
        if (b.isOpen)
            setIcons(b.startBlock.blockNumber(), kTopNormal, kTopHover);
        else
            setIcons(b.startBlock.blockNumber(), kFoldedNormal, kFoldedHover);
        setIcons(b.endBlock.blockNumber(), kBottomNormal, kBottomHover);
    }
    m_editor->UpdateFold(kFoldMargin);
    if (m_everFolded) applyVisibility();
}

// Shows every line no folded block hides, so lines hidden by a fold that an edit undid come back.
void CodeFold::applyVisibility() {
    QTextDocument* doc = m_editor->document();
    std::vector<char> hidden(size_t(doc->blockCount()), 0);
    for (const CodeBlock& b : m_blocks)
        if (!b.isOpen)
            for (int i = b.startBlock.blockNumber() + 1; i <= b.endBlock.blockNumber(); ++i) hidden[size_t(i)] = 1;
    bool changed = false;
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        const bool visible = !hidden[size_t(b.blockNumber())];
        if (b.isVisible() == visible) continue;
        b.setVisible(visible);
        doc->markContentsDirty(b.position(), b.length());
        changed = true;
    }
    if (changed) m_editor->viewport()->update();
}

void CodeFold::fold(CodeBlock& block) {
    QTextDocument* doc = m_editor->document();
    for (QTextBlock b = block.startBlock.next(); b.isValid(); b = b.next()) {
        b.setVisible(false);
        doc->markContentsDirty(b.position(), b.length());
        if (b == block.endBlock) break;
    }
    block.isOpen = false;
    m_everFolded = true;
    m_foldAnchors.append(QTextCursor(block.startBlock));
    const int line = block.startBlock.blockNumber();
    m_editor->AddText(kFoldMargin, line, QString::fromLatin1(kFoldedNormal), false);
    m_editor->AddText(kFoldMargin, line, QString::fromLatin1(kFoldedHover), true);
    m_editor->UpdateFold(kFoldMargin);
}

void CodeFold::unfold(CodeBlock& block) {
    QTextDocument* doc = m_editor->document();
    const int last = block.endBlock.blockNumber();
    QTextBlock b = block.startBlock.next();
    while (b.isValid() && b.blockNumber() <= last) {
        b.setVisible(true);
        // A nested block that is folded keeps its body hidden.
        if (const CodeBlock* inner = foldedBlockStartingAt(b); inner && inner != &block) {
            b = inner->endBlock.next();
            continue;
        }
        b = b.next();
    }
    doc->markContentsDirty(block.startBlock.position(), block.endBlock.position() + block.endBlock.length() - block.startBlock.position());
    const int line = block.startBlock.blockNumber();
    m_editor->AddText(kFoldMargin, line, QString::fromLatin1(kTopNormal), false);
    m_editor->AddText(kFoldMargin, line, QString::fromLatin1(kTopHover), true);
    m_editor->UpdateFold(kFoldMargin);
    block.isOpen = true;
    m_foldAnchors.removeIf([&](const QTextCursor& c) { return c.block() == block.startBlock; });
}

void CodeFold::codeFoldClickedSlot(int col, int line) {
    if (!m_editor || col != kFoldMargin || m_blocks.isEmpty()) return;
    bool changed = false;
    for (CodeBlock& b : m_blocks) {
        if (b.startBlock.blockNumber() != line && b.endBlock.blockNumber() != line) continue;
        if (b.isOpen)
            fold(b);
        else
            unfold(b);
        changed = true;
    }
    if (changed) m_editor->viewport()->update();
}
