/*
 * Keeps the editor's foldable blocks and "%%" sections in step with its text. A document change
 * first patches a per-line index; the text-change slots then ask that index what changed and
 * rebuild just the blocks or headers concerned. Folded blocks are remembered by text cursors,
 * which Qt moves along with edits, and m_icons mirrors the icons placed in the margin so that
 * differences alone are written. Caret moves locate and shade the current section, and the run
 * methods emit a section's text after locating it again.
 */
#include "zelvara/zv_io_qt/script_editor/code_fold.hpp"

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <zelvara/ZxViewBase/editor_base.hpp>

#include <QTextDocument>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr const char* kTopNormal = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenTop_Default_16.svg";
constexpr const char* kTopHover = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenTop_Hovering_16.svg";
constexpr const char* kBottomNormal = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenBottom_Default_16.svg";
constexpr const char* kBottomHover = ":src/scriptEditor/btn_editdashboard_CodeFoldingOpenBottom_Hovering_16.svg";
constexpr const char* kFoldedNormal = ":src/scriptEditor/btn_editdashboard_sectionright_normal_16.svg";
constexpr const char* kFoldedHover = ":src/scriptEditor/btn_editdashboard_sectionright_hover_16.svg";

// Looser than a section header: "%%x" passes here too.
bool startsWithMarks(const QTextBlock& b) { return b.text().startsWith(QLatin1String("%%")); }

// The document's lines from one raw copy of its text.
zaio::editor::PlainLines documentLines(const QTextDocument* doc) {
    return zaio::editor::PlainLines(doc->toRawText(), QChar::ParagraphSeparator);
}

}  // namespace

void CodeFold::watchDocument() {
    QTextDocument* doc = m_editor ? m_editor->document() : nullptr;
    // The editor may have been given another document; then the old connection is dropped and the
    // index is marked for a full read.
    if (doc == m_document) return;
    if (m_document) disconnect(m_document, nullptr, this, nullptr);
    m_document = doc;
    m_indexStale = true;
    if (doc) connect(doc, &QTextDocument::contentsChange, this, &CodeFold::linesChanged);
}

// Runs before the editor's text-change signal: the lines from the change's first to the one
// after its end are read again, every line below stands as it was.
void CodeFold::linesChanged(int position, int, int charsAdded) {
    if (m_indexStale || !m_document) return;
    const auto splice = zaio::editor::changedLines(m_document, m_index.lineCount(), position, charsAdded);
    std::vector<char> kinds;
    if (splice && splice->newCount != splice->oldCount)
        moveIcons(splice->first + splice->oldCount, splice->newCount - splice->oldCount);
    if (splice) {
        kinds.reserve(size_t(splice->newCount));
        for (QTextBlock b = m_document->findBlockByNumber(splice->first); b.isValid() && int(kinds.size()) < splice->newCount;
             b = b.next())
            kinds.push_back(zaio::editor::FoldIndex::lineKind(b.text()));
    }
    // A change that does not fit the indexed lines marks the index stale, and syncIndex then reads
    // the whole document.
    if (!splice || !m_index.replaceLines(splice->first, splice->oldCount, std::move(kinds))) m_indexStale = true;
}

bool CodeFold::syncIndex() {
    watchDocument();
    if (!m_document) return false;
    // A differing line count shows that the index missed a change, even when it is not marked
    // stale.
    if (!m_indexStale && m_index.lineCount() == m_document->blockCount()) return true;
    m_index.reset(documentLines(m_document));
    m_indexStale = false;
    return false;
}

// The changes found since the slots last looked, both slots taking their own part.
zaio::editor::FoldIndex::Changes CodeFold::pendingChanges() {
    syncIndex();
    const auto now = m_index.refresh();
    // refresh() reports a change once, so its answer is added to what is still pending. Otherwise
    // the slot that runs first would use up the other slot's part.
    m_pending.folds = m_pending.folds || now.folds;
    m_pending.headers = m_pending.headers || now.headers;
    return m_pending;
}

// A widget of another type casts to null, which leaves the object without an editor; the slots
// then return early.
CodeFold::CodeFold(QWidget* editor) : QWidget(nullptr) { initEditor(qobject_cast<EditorBase*>(editor)); }

void CodeFold::initEditor(EditorBase* editor) {
    if (m_editor) disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (!editor) return;
    connect(editor, &QPlainTextEdit::textChanged, this, &CodeFold::updateCodeBlocks);
    connect(editor, &QPlainTextEdit::textChanged, this, &CodeFold::highLightCodeSection);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &CodeFold::updateCodeSectionBackgroundColor);
    connect(editor, &EditorBase::signalClickMessage, this, &CodeFold::codeFoldClickedSlot);
    // This first pass also connects to the document, through pendingChanges. It clears the header
    // flag alone, so the fold change stays pending until updateCodeBlocks runs.
    highLightCodeSection();
}

QTextBlock CodeFold::sectionStart() const {
    return m_editor && m_sectionStart >= 0 ? m_editor->document()->findBlockByNumber(m_sectionStart) : QTextBlock();
}

QTextBlock CodeFold::sectionEnd() const {
    return m_editor && m_sectionEnd >= 0 ? m_editor->document()->findBlockByNumber(m_sectionEnd) : QTextBlock();
}

void CodeFold::highLightCodeSection() {
    if (!m_editor) {
        m_headers.clear();
        return;
    }
    pendingChanges();
    m_pending.headers = false;
    m_headers = m_editor->document()->isEmpty() ? QList<int>() : m_index.headers();
}

QList<QTextBlock> CodeFold::getCodeSectionLineNum() {
    highLightCodeSection();
    QList<QTextBlock> out;
    // Without an editor the call above has emptied m_headers, so m_editor is not touched here.
    for (int line : m_headers) out << m_editor->document()->findBlockByNumber(line);
    return out;
}

// Finds the section around the caret. On failure the section lines keep their earlier values, so
// callers must test the result before using them.
bool CodeFold::locateSection() {
    if (!m_editor || m_headers.isEmpty()) return false;
    const QTextBlock caret = m_editor->textCursor().block();
    const auto s = zaio::editor::sectionAt(m_headers, m_editor->document()->blockCount(), caret.blockNumber(),
                                           startsWithMarks(caret));
    if (!s) return false;
    m_sectionStart = s->start;
    m_sectionEnd = s->end;
    return true;
}

void CodeFold::updateCodeSectionBackgroundColor() {
    if (!locateSection()) return;
    const QTextDocument* doc = m_editor->document();
    const int first = m_sectionStart;
    const int last = m_sectionEnd == doc->blockCount() - 1 ? m_sectionEnd : m_sectionEnd - 1;

    QList<QTextEdit::ExtraSelection> built;
    if (!m_editor->isReadOnly() && last >= first) {
        QTextCharFormat format;
        format.setBackground(QBrush(QColor("#F4FAFC"), Qt::SolidPattern));
        format.setProperty(QTextFormat::FullWidthSelection, true);
        const QTextBlock lastBlock = doc->findBlockByNumber(last);
        // One selection over the lines before the last, and the last on its own: a full-width
        // selection paints no empty last line.
        if (last > first) {
            QTextCursor range(m_editor->document());
            range.setPosition(doc->findBlockByNumber(first).position());
            range.setPosition(lastBlock.position(), QTextCursor::KeepAnchor);
            built.append({range, format});
        }
        QTextCursor tail(m_editor->document());
        tail.setPosition(lastBlock.position());
        built.append({tail, format});
        // An existing selection on a line of the section stays, above the background.
        std::map<int, QTextEdit::ExtraSelection> kept;
        for (const auto& s : m_editor->extraSelections()) {
            const int line = s.cursor.block().blockNumber();
            // Keyed by line, so one selection per line survives, the last in the list. The earlier
            // background on the last line is found here too, and this keeps the list from growing
            // with each caret move.
            if (line >= first && line <= last) kept[line] = s;
        }
        for (const auto& [line, s] : kept) built.append(s);
    }
    m_editor->setExtraSelections(built);
}

bool CodeFold::runSection() {
    // Located again: an edit since the last caret move may have moved the lines.
    if (!locateSection()) return false;
    const auto text = zaio::editor::sectionRunText(documentLines(m_editor->document()), {m_sectionStart, m_sectionEnd});
    if (!text) return false;
    emit runSectionCode(*text);
    return true;
}

void CodeFold::runSectionAndForword() {
    if (!m_editor) return;
    runSection();
    QTextCursor c = m_editor->textCursor();
    int from = c.position();
    // From the start of a "%%" line the search would find that line's own marks again, so it
    // begins one character later.
    if (c.atBlockStart() && startsWithMarks(c.block())) ++from;
    const int next = int(m_editor->document()->toPlainText().indexOf(QLatin1String("%%"), from));
    if (next < 0) return;
    // The caret goes to the line below the marks, inside the next section, so the following run
    // picks that section.
    c.setPosition(next + 2);
    c.movePosition(QTextCursor::StartOfLine);
    c.movePosition(QTextCursor::Down);
    c.movePosition(QTextCursor::StartOfLine);
    m_editor->setTextCursor(c);
}

void CodeFold::runNextAllSectionCode() {
    if (!locateSection()) return;
    const int lastLine = m_editor->document()->blockCount() - 1;
    int index = int(m_headers.indexOf(m_sectionStart));
    if (index < 0) index = 0;
    // Each call moves the caret, and the caret signal locates the section again, which advances
    // m_sectionEnd. With headers at 0, 4 and 8 in 12 lines and the caret on 1, the loop runs two
    // sections and the call after it runs the last. The header count bounds the loop if the caret
    // stops moving.
    while (index < m_headers.size() && m_sectionEnd != lastLine) {
        runSectionAndForword();
        ++index;
    }
    runSectionAndForword();
}

void CodeFold::insterSection() {
    if (!m_editor) return;
    QTextCursor c = m_editor->textCursor();
    c.movePosition(QTextCursor::StartOfLine);
    // A translation must keep the leading "%% ": without the blank after the marks the line is no
    // section header.
    c.insertText(tr("%% 代码节描述：") + "\n");
}

// The pointer leads into m_blocks and is valid until that list is next replaced.
const CodeFold::CodeBlock* CodeFold::foldedBlockStartingAt(int line) const {
    for (const CodeBlock& b : m_blocks)
        if (!b.isOpen && b.startLine == line) return &b;
    return nullptr;
}

// A keystroke that leaves every line's opener, closer and header as it was, and the line
// count too, changes no block: nothing is matched or repainted.
void CodeFold::updateCodeBlocks() {
    if (!m_editor) return;
    if (!pendingChanges().folds) return;
    m_pending.folds = false;
    rebuildBlocks();
}

void CodeFold::rebuildBlocks() {
    std::set<int> folded;
    // The anchors have moved with their text, so their present line numbers tell which blocks stay
    // folded. An anchor whose line no longer opens a block is dropped here.
    for (const QTextCursor& anchor : m_foldAnchors) folded.insert(anchor.blockNumber());
    m_foldAnchors.clear();

    QList<CodeBlock> blocks;
    blocks.reserve(qsizetype(m_index.ranges().size()));
    std::vector<char> icons(size_t(m_editor->document()->blockCount()), kNoIcon);
    for (const auto& [start, end] : m_index.ranges()) {
        const bool open = !folded.count(start);
        blocks.append({start, end, true, open});
        if (!open) m_foldAnchors.append(QTextCursor(m_editor->document()->findBlockByNumber(start)));
        icons[size_t(start)] = open ? kTopIcon : kFoldedIcon;
        // A line is an opener or a closer but not both, so this cannot overwrite a start icon.
        icons[size_t(end)] = kBottomIcon;
    }
    m_blocks = blocks;

    // Only the icons that differ are touched; when many differ (lines added or removed above
    // blocks move all icons below) the margin's texts are set at once.
    const size_t n = std::max(icons.size(), m_icons.size());
    std::vector<int> differing;
    // Runs over the longer of the two lists, so icons left beyond a shortened document are removed
    // as well.
    for (size_t line = 0; line < n; ++line) {
        const char now = line < icons.size() ? icons[line] : char(kNoIcon);
        const char was = line < m_icons.size() ? m_icons[line] : char(kNoIcon);
        if (now != was) differing.push_back(int(line));
    }
    const bool changed = !differing.empty();
    if (differing.size() > 32) {
        setAllIcons(icons);
    } else {
        for (int line : differing) setIcon(line, size_t(line) < icons.size() ? icons[size_t(line)] : char(kNoIcon));
    }
    // Replaced only now, because setAllIcons reads the old list to tell this object's icons from
    // other texts in the margin.
    m_icons = std::move(icons);
    // moveIcons does not repaint, so a move asks for it here even when no icon differs.
    if (changed || m_iconsMoved) m_editor->UpdateFold(kFoldMargin);
    m_iconsMoved = false;
    // Until something has been folded no line is hidden by this class, and the walk over the
    // document is skipped.
    if (m_everFolded) applyVisibility();
}

// One shared copy of each path: the margin holds thousands of them.
const QString& CodeFold::iconPath(char icon, bool hover) {
    // The icon value is the row index, so the rows must follow the order of the icon constants:
    // none, top, folded, bottom.
    static const QString paths[][2] = {{QString(), QString()},
                                       {QString::fromLatin1(kTopNormal), QString::fromLatin1(kTopHover)},
                                       {QString::fromLatin1(kFoldedNormal), QString::fromLatin1(kFoldedHover)},
                                       {QString::fromLatin1(kBottomNormal), QString::fromLatin1(kBottomHover)}};
    return paths[int(icon)][hover ? 1 : 0];
}

// Writes both the normal and the hover text. It does not touch m_icons; callers keep that in step.
void CodeFold::setIcon(int line, char icon) {
    if (icon == kNoIcon) {
        m_editor->RemoveText(kFoldMargin, line, false);
        m_editor->RemoveText(kFoldMargin, line, true);
        return;
    }
    m_editor->AddText(kFoldMargin, line, iconPath(icon, false), false);
    m_editor->AddText(kFoldMargin, line, iconPath(icon, true), true);
}

// Texts of the margin that are not this object's icons stay.
void CodeFold::setAllIcons(const std::vector<char>& icons) {
    for (const bool hover : {false, true}) {
        // The texts kept and the icons, both in line order, merged; an icon replaces a kept text
        // on its line.
        std::vector<LineTexts::Entry> kept;
        if (const LineTexts* old = m_editor->Texts(kFoldMargin, hover))
            for (const auto& [line, text] : *old)
                if (size_t(line) >= m_icons.size() || m_icons[size_t(line)] == kNoIcon) kept.emplace_back(line, text);
        LineTexts texts;
        texts.reserve(kept.size() + icons.size() / 2);
        auto next = kept.cbegin();
        for (size_t line = 0; line < icons.size(); ++line) {
            if (icons[line] == kNoIcon) continue;
            for (; next != kept.cend() && next->first <= int(line); ++next)
                if (next->first < int(line)) texts.append(next->first, next->second);
            texts.append(int(line), iconPath(icons[line], hover));
        }
        for (; next != kept.cend(); ++next) texts.append(next->first, next->second);
        m_editor->SetTexts(kFoldMargin, std::move(texts), hover);
    }
}

// Lines added or removed before line `at`: the icons from there on move with their lines in one
// pass, so the next rebuild finds only the lines whose icon really changed. Only while the
// margin holds no other texts, which stay on their line numbers.
void CodeFold::moveIcons(int at, int delta) {
    if (!m_editor || at > int(m_icons.size()) || at + std::min(delta, 0) < 0) return;
    const auto ours = std::count_if(m_icons.begin(), m_icons.end(), [](char icon) { return icon != kNoIcon; });
    for (const bool hover : {false, true}) {
        const LineTexts* texts = m_editor->Texts(kFoldMargin, hover);
        // As many texts as icons, in both hover states, is taken to mean that the margin holds
        // this object's icons alone. Otherwise nothing moves, and the next rebuild writes the
        // differences.
        if (!texts || texts->size() != ours) return;
    }
    m_editor->MoveTexts(kFoldMargin, at, delta);
    if (delta > 0)
        m_icons.insert(m_icons.begin() + at, size_t(delta), char(kNoIcon));
    else
        m_icons.erase(m_icons.begin() + (at + delta), m_icons.begin() + at);
    m_iconsMoved = true;
}

void CodeFold::setFirstLineIcons(const CodeBlock& block, bool open) {
    const char icon = open ? kTopIcon : kFoldedIcon;
    setIcon(block.startLine, icon);
    // Kept equal to the margin, so the next rebuild does not take this icon for a difference.
    if (size_t(block.startLine) < m_icons.size()) m_icons[size_t(block.startLine)] = icon;
    m_editor->UpdateFold(kFoldMargin);
}

// Shows every line no folded block hides, so lines hidden by a fold that an edit undid come back.
void CodeFold::applyVisibility() {
    QTextDocument* doc = m_editor->document();
    std::vector<char> hidden(size_t(doc->blockCount()), 0);
    for (const CodeBlock& b : m_blocks)
        if (!b.isOpen)
            for (int i = b.startLine + 1; i <= b.endLine; ++i) hidden[size_t(i)] = 1;
    bool changed = false;
    int line = 0;
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next(), ++line) {
        const bool visible = !hidden[size_t(line)];
        if (b.isVisible() == visible) continue;
        b.setVisible(visible);
        // Marking the block dirty makes the layout measure it again; the visibility flag alone
        // does not.
        doc->markContentsDirty(b.position(), b.length());
        changed = true;
    }
    if (changed) m_editor->viewport()->update();
}

void CodeFold::fold(CodeBlock& block) {
    QTextDocument* doc = m_editor->document();
    QTextBlock b = doc->findBlockByNumber(block.startLine).next();
    for (int line = block.startLine + 1; b.isValid() && line <= block.endLine; b = b.next(), ++line) {
        b.setVisible(false);
        doc->markContentsDirty(b.position(), b.length());
    }
    block.isOpen = false;
    m_everFolded = true;
    // The cursor follows later edits, which lets rebuildBlocks find the folded block on its new
    // line.
    m_foldAnchors.append(QTextCursor(doc->findBlockByNumber(block.startLine)));
    setFirstLineIcons(block, false);
}

void CodeFold::unfold(CodeBlock& block) {
    QTextDocument* doc = m_editor->document();
    const QTextBlock first = doc->findBlockByNumber(block.startLine);
    QTextBlock b = first.next();
    int line = block.startLine + 1;
    while (b.isValid() && line <= block.endLine) {
        b.setVisible(true);
        // A nested block that is folded keeps its body hidden.
        if (const CodeBlock* inner = foldedBlockStartingAt(line); inner && inner != &block) {
            const int skipTo = inner->endLine + 1;
            while (b.isValid() && line < skipTo) {
                b = b.next();
                ++line;
            }
            continue;
        }
        b = b.next();
        ++line;
    }
    const QTextBlock last = doc->findBlockByNumber(block.endLine);
    doc->markContentsDirty(first.position(), last.position() + last.length() - first.position());
    setFirstLineIcons(block, true);
    block.isOpen = true;
    m_foldAnchors.removeIf([&](const QTextCursor& c) { return c.blockNumber() == block.startLine; });
}

void CodeFold::codeFoldClickedSlot(int col, int line) {
    if (!m_editor || col != kFoldMargin || m_blocks.isEmpty()) return;
    bool changed = false;
    for (CodeBlock& b : m_blocks) {
        // The opener or the closer can be clicked. A line belongs to at most one block as either,
        // so one click toggles one block.
        if (b.startLine != line && b.endLine != line) continue;
        if (b.isOpen)
            fold(b);
        else
            unfold(b);
        changed = true;
    }
    if (changed) m_editor->viewport()->update();
}
