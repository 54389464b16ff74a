// The script editor's companions attached to a plain editor base: typed indentation, sections
// and folds, completion words, jump to definition, value tips and the conditional dialog.
#include "zelvara/zv_io_qt/script_editor/auto_indent.hpp"
#include "zelvara/zv_io_qt/script_editor/code_fold.hpp"
#include "zelvara/zv_io_qt/script_editor/code_prompt.hpp"
#include "zelvara/zv_io_qt/script_editor/condition_dialog.hpp"
#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"
#include "zelvara/zv_io_qt/script_editor/function_jump.hpp"
#include "zelvara/zv_io_qt/script_editor/hover_value.hpp"
#include "wait_until.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What the two registered functions answer. They read it at the time of each call, so a case sets
// its answers here without registering anything again.
struct Answers {
    std::string keywords;
    std::string scriptPath;
} answers;

void installAnswers() {
    zelv::register_export_function("keyword_list", [](void*, void*& out) {
        // The caller gets a pointer, so the text has to outlive the call. It stays valid until the
        // next call overwrites it.
        static std::string copy;
        copy = answers.keywords;
        out = &copy;
        return true;
    });
    zelv::register_export_function("script_path", [](void* in, void*& out) {
        static std::string copy;
        // Returning false means there is no answer, so f is the one name that resolves to a file.
        if (std::string(static_cast<const char*>(in)) != "f") return false;
        copy = answers.scriptPath;
        // Hands out the characters themselves, whereas the keyword list above hands out the
        // std::string. Each receiver casts to the form its key uses.
        out = copy.data();
        return true;
    });
}

class Companions : public ::testing::Test {
protected:
    void SetUp() override {
        // The functions are registered once per process, while the answers and the editor are made
        // anew for every case.
        static const bool installed = (installAnswers(), true);
        (void)installed;
        answers = {};
        editor = std::make_unique<EditorBase>();
        editor->resize(600, 400);
        // As the script editor sets them up: breakpoint markers in 1, fold icons in 3.
        editor->SetMarginType(1, MarginArea::MarkerMargin);
        editor->SetMarginType(3, MarginArea::FoldMargin);
        editor->show();
    }
    // Runs after the test body, so companions and lexers declared there as locals are destroyed
    // while the editor still exists.
    void TearDown() override { editor.reset(); }

    // Sends one key press and release per character, because the companions react to typing and
    // not just to the finished text.
    void type(const QString& s) { QTest::keyClicks(editor.get(), s); }
    void enter() { QTest::keyClick(editor.get(), Qt::Key_Return); }
    QString line(int i) const { return editor->document()->findBlockByNumber(i).text(); }
    int caretColumn() const { return editor->textCursor().positionInBlock(); }
    void caretTo(int lineNo) {
        // A cursor made from a block stands at the block's start, so this puts the caret in column
        // 0.
        QTextCursor c(editor->document()->findBlockByNumber(lineNo));
        editor->setTextCursor(c);
    }

    std::unique_ptr<EditorBase> editor;
};

// The rules read an editor's lines as its blocks hold them, soft line breaks and no-break
// spaces included.
TEST_F(Companions, TheEditorsLinesAreItsBlocks) {
    // U+2028 is a break inside a block, so the first two visual rows are one line and the text has
    // 4 lines, one of them empty.
    editor->setPlainText(QString::fromUtf8("if a\u00a0b\u2028c\n\u00a0 x\n\nend"));
    const zaio::editor::EditorLines lines(editor.get());
    ASSERT_EQ(lines.lineCount(), 4);
    QStringList scanned;
    lines.scanLines(1, [&](int l, const QString& t) { scanned << QString::number(l) + ":" + t; });
    QStringList blocks;
    // Compared with the blocks' own text, because toPlainText would turn no-break spaces into
    // blanks and soft breaks into newlines.
    for (int l = 1; l < 4; ++l) blocks << QString::number(l) + ":" + line(l);
    EXPECT_EQ(scanned, blocks);
    EXPECT_EQ(lines.lineText(0), line(0));
}

TEST_F(Companions, TypedBlocksIndentAndTheirKeywordsAlign) {
    new AutoIndent(editor.get());
    type("if a");
    enter();
    EXPECT_EQ(line(1), "    ");
    EXPECT_EQ(caretColumn(), 4);
    type("x = 1");
    enter();
    type("end");
    // Typing the last letter completes the keyword, and the line moves back from column 4 to its
    // opener's column 0.
    EXPECT_EQ(line(2), "end");
    enter();
    type("switch k");
    enter();
    type("case 1");
    // A case stands one level inside its switch, at column 4, and its body one level further, at
    // 8.
    EXPECT_EQ(line(4), "    case 1");
    enter();
    EXPECT_EQ(caretColumn(), 8);
    type("a = [1, 2");
    enter();
    // One column right of the unclosed bracket.
    EXPECT_EQ(caretColumn(), 8 + 5);
    type("3];");
    enter();
    // The bracket is closed again, so the next line returns to the statement's own indent of 8.
    EXPECT_EQ(caretColumn(), 8);
    type("end");
    // The end goes back two levels at once, from the body of the case to the column of the switch.
    EXPECT_EQ(line(7), "end");
    EXPECT_FALSE(editor->toPlainText().contains('\t'));
}

// Keys that add, split and join lines keep every line's indentation record where a scan of the
// whole text puts it (a joined line moves the records below it up).
TEST_F(Companions, IndentRecordsAfterEachKeyEqualAFullScan) {
    auto* indent = new AutoIndent(editor.get());
    editor->setPlainText("function y = f(x)\nif x\ny = 1;\nelse\nwhile x\nx = x - 1;\nend\nend\nfor k = 1:3\ns = k;\nend\nend");
    struct Key {
        const char* what;
        // Counted in the text as the keys before have left it, since every key acts on the result
        // of the last.
        int line, column;  // where the caret goes first; a negative line leaves it
        Qt::Key key;
        bool compare = true;  // a key inside a line may leave its record as typed
    };
    const Key keys[] = {
        {"Enter at the end of an opener", 1, 4, Qt::Key_Return},
        {"Enter inside a line", 4, 3, Qt::Key_Return},
        {"Backspace joining a line to the one above", 8, 0, Qt::Key_Backspace},
        {"Delete joining the next line", 3, 7, Qt::Key_Delete},
        {"Enter at the start of a keyword line", 9, 0, Qt::Key_Return},
        {"Backspace joining an empty line", 10, 0, Qt::Key_Backspace},
        {"Enter at the end of the text", 11, 3, Qt::Key_Return},
        {"Backspace joining the last line", -1, 0, Qt::Key_Backspace},
        {"Enter in the first line", 0, 0, Qt::Key_Return},
        // "if " typed before "y = 1;": the word at the caret is "y", the record of "if" not made.
        {"i typed before a line", 4, 0, Qt::Key_I, false},
        {"f", -1, 0, Qt::Key_F, false},
        {"a blank", -1, 0, Qt::Key_Space, false},
        {"Enter above that line", 3, 2, Qt::Key_Return},
    };
    auto check = [&](const char* what) {
        zaio::editor::IndentRules fresh;
        fresh.RestoreIndentData(zaio::editor::EditorLines(editor.get()), 0);
        // A record points to its keyword. The name is copied out, so that records are compared by
        // content and not by address.
        auto flat = [](const zaio::editor::IndentRules& r) {
            std::vector<std::tuple<int, int, std::string, int>> out;
            for (const auto& [line, d] : r.lineRecords()) out.emplace_back(line, d.line, d.keyword->name, d.column);
            return out;
        };
        EXPECT_EQ(flat(indent->rules()), flat(fresh)) << what;
    };
    for (const Key& k : keys) {
        if (k.line >= 0) {
            QTextCursor c(editor->document()->findBlockByNumber(k.line));
            c.setPosition(c.position() + k.column);
            editor->setTextCursor(c);
        }
        QTest::keyClick(editor.get(), k.key);
        if (k.compare) check(k.what);
    }
    // Undo and redo change the text without a typed key, and the records have to follow them as
    // well.
    editor->document()->undo();
    check("undone");
    editor->document()->redo();
    check("redone");
}

TEST_F(Companions, EnterInAnOpenStringContinuesItOnTheNextLine) {
    new AutoIndent(editor.get());
    type("s = 'abc");
    enter();
    // Single quoted parts are joined inside brackets: the open string is closed, a bracket goes in
    // before it, and the line ends in the continuation dots.
    EXPECT_EQ(line(0), "s = ['abc' ...");
    // The new quote stands at column 5, under the first one. The caret follows it at 6, ahead of
    // the bracket, so the typed text and its closing quote land inside.
    EXPECT_EQ(line(1), "     ']");
    EXPECT_EQ(caretColumn(), 6);
    type("def'");
    EXPECT_EQ(line(1), "     'def']");

    editor->clear();
    type("t = \"abc");
    enter();
    // Double quoted strings are joined with a plus sign instead of brackets. The new quote stands
    // under the first at column 4, with the caret after it at 5.
    EXPECT_EQ(line(0), "t = \"abc\" + ...");
    EXPECT_EQ(line(1), "    \"");
    EXPECT_EQ(caretColumn(), 5);
}

TEST_F(Companions, SmartIndentReindentsTheSelectionOrTheWholeScript) {
    auto* indent = new AutoIndent(editor.get());
    editor->setPlainText("  for i = 1:3\nif i\nx\nelse\ny\nend\nend");
    // With no selection the whole script is indented, and the first line loses its stray blanks
    // too.
    indent->RestoreIndentSlot();
    EXPECT_EQ(editor->toPlainText(), "for i = 1:3\n    if i\n        x\n    else\n        y\n    end\nend");
    // Only the selected lines move; the first aligns from the nearest keyword line above.
    editor->setPlainText("while b\nx\n  y\n  z\nend");
    QTextCursor c(editor->document()->findBlockByNumber(2));
    c.setPosition(editor->document()->findBlockByNumber(3).position() + 1, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    indent->RestoreIndentSlot();
    EXPECT_EQ(editor->toPlainText(), "while b\nx\n    y\n    z\nend");
}

TEST_F(Companions, SectionsRunTheirLinesAndTheCurrentOneIsShaded) {
    auto* fold = new CodeFold(editor.get());
    QSignalSpy runs(fold, &CodeFold::runSectionCode);
    editor->setPlainText("a=1\n%% one\nb=2\n%% two\nc=3\nd=4");
    caretTo(0);
    ASSERT_TRUE(fold->runSection());
    caretTo(2);
    ASSERT_TRUE(fold->runSection());
    ASSERT_EQ(runs.count(), 2);
    // The section before the first header counts as one, and header lines are not part of the text
    // sent. A section with another after it ends in two newlines, the last section of the script
    // in one.
    EXPECT_EQ(runs[0][0].toString(), "a=1\n\n");
    EXPECT_EQ(runs[1][0].toString(), "b=2\n\n");
    // The section of line 2 runs from its header on line 1; line 4 lies in the next one.
    auto shaded = [&](int l) {
        const int pos = editor->document()->findBlockByNumber(l).position();
        for (const auto& s : editor->extraSelections()) {
            if (s.format.background().color() != QColor("#F4FAFC")) continue;
            if (s.cursor.block().blockNumber() == l) return true;
            if (s.cursor.hasSelection() && s.cursor.selectionStart() <= pos && s.cursor.selectionEnd() > pos) return true;
        }
        return false;
    };
    EXPECT_TRUE(shaded(1));
    EXPECT_TRUE(shaded(2));
    EXPECT_FALSE(shaded(3));
    EXPECT_FALSE(shaded(4));

    // From the first section to the end: every section once, in order.
    runs.clear();
    caretTo(0);
    fold->runNextAllSectionCode();
    ASSERT_EQ(runs.count(), 3);
    EXPECT_EQ(runs[0][0].toString(), "a=1\n\n");
    EXPECT_EQ(runs[1][0].toString(), "b=2\n\n");
    EXPECT_EQ(runs[2][0].toString(), "c=3\nd=4\n");

    runs.clear();
    editor->setPlainText("x=1\ny=2");
    // Without any header the script has no sections, so nothing is run and no signal is sent.
    EXPECT_FALSE(fold->runSection());
    EXPECT_EQ(runs.count(), 0);

    caretTo(1);
    fold->insterSection();
    EXPECT_EQ(line(1), QString::fromUtf8("%% 代码节描述："));
    EXPECT_EQ(line(2), "y=2");
    delete fold;
}

TEST_F(Companions, FoldIconsFollowTheBlocksAndClicksHideTheirBodies) {
    auto* fold = new CodeFold(editor.get());
    editor->setPlainText("if a\n  for i = 1:2\n    x\n  end\nend\nif_flag = 1");
    // The name on the last line merely begins with a keyword and opens no block, so there are 2
    // blocks and not 3.
    ASSERT_EQ(fold->codeBlocks().size(), 2);
    EXPECT_TRUE(editor->GetText(3, 0, false).contains("OpenTop"));
    EXPECT_TRUE(editor->GetText(3, 4, false).contains("OpenBottom"));
    EXPECT_FALSE(editor->IsText(3, 5, false));
    EXPECT_EQ(editor->FoldRanges().value(0, -1), 4);

    auto visible = [&](int l) { return editor->document()->findBlockByNumber(l).isVisible(); };
    fold->codeFoldClickedSlot(3, 1);  // the inner block
    EXPECT_FALSE(visible(2));
    // Folding hides the closing line along with the body, leaving just the opening line in view.
    EXPECT_FALSE(visible(3));
    fold->codeFoldClickedSlot(3, 4);  // the outer block, by its last line
    for (int l = 1; l <= 4; ++l) EXPECT_FALSE(visible(l)) << l;
    EXPECT_TRUE(editor->GetText(3, 0, false).contains("sectionright"));
    fold->codeFoldClickedSlot(3, 0);
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2));  // the inner block stays folded
    EXPECT_TRUE(visible(4));
    // Clicks in another margin do nothing.
    fold->codeFoldClickedSlot(1, 1);
    EXPECT_FALSE(visible(2));

    // An edit elsewhere keeps the fold and its icon.
    QTextCursor c(editor->document()->lastBlock());
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText("0");
    ASSERT_EQ(fold->codeBlocks().size(), 2);
    EXPECT_FALSE(visible(2));
    EXPECT_TRUE(editor->GetText(3, 1, false).contains("sectionright"));
    fold->codeFoldClickedSlot(3, 1);
    EXPECT_TRUE(visible(2));
    EXPECT_TRUE(visible(3));

    // Removing the lines of a folded block shows nothing hidden that no fold holds.
    fold->codeFoldClickedSlot(3, 1);
    editor->setPlainText("a\nb\nc");
    EXPECT_TRUE(fold->codeBlocks().isEmpty());
    // A line still hidden here could not be brought back, since no block and no icon would be left
    // to click.
    for (int l = 0; l < 3; ++l) EXPECT_TRUE(visible(l));
    EXPECT_FALSE(editor->IsText(3, 1, false));
    delete fold;
}

// Each edit re-reads only its own lines; after every one of a series of edits the blocks, their
// icons and the section headers are those a scan of the whole text finds.
TEST_F(Companions, FoldsAfterEachEditEqualAFullScan) {
    auto* fold = new CodeFold(editor.get());
    editor->setPlainText(
        "%% first\nfunction y = f(x)\n  if x\n    y = 1;\n  end\nend\n%% second\nfor k = 1:3\n  s = 'k';\nend\nz = 2");
    struct Edit {
        const char* what;
        // The number removed counts characters from the given position and may run over line ends.
        // A negative line empties the document.
        int line, column, removed;
        const char* inserted;
        bool undo = false;
    };
    // The edits build on one another, so each position refers to the text that the edits before it
    // have left.
    const Edit edits[] = {
        {"a keyword line", 3, 0, 0, "    while y\n"},
        {"its end", 5, 0, 0, "    end\n"},
        {"an end removed", 6, 0, 6, ""},
        {"a comment holding end", 8, 0, 0, "% end of f\n"},
        {"a string holding end", 10, 0, 0, "s = 'end';\n"},
        {"end typed on a line", 12, 2, 0, "end"},
        {"an opener made a name", 2, 4, 0, "_flag"},
        {"a header made no header", 0, 2, 1, "x"},
        {"a paste of several blocks", 1, 0, 0, "if a\n  b\nend\n%% pasted\ntry\n  c\ncatch\nend\n"},
        {"a block removed across lines", 3, 0, 20, ""},
        {"undone", 0, 0, 0, "", true},
        {"undone again", 0, 0, 0, "", true},
        {"a line joined to the one above", 4, 0, 1, ""},
        {"everything removed", -1, 0, 0, ""},
        {"typed into an empty document", 0, 0, 0, "if a\nend"},
    };
    for (const Edit& e : edits) {
        QTextCursor c(editor->document());
        if (e.undo) {
            editor->document()->undo();
        } else if (e.line < 0) {
            c.select(QTextCursor::Document);
            c.removeSelectedText();
        } else {
            c.setPosition(editor->document()->findBlockByNumber(e.line).position() + e.column);
            // characterCount includes the mark that ends the last block, so the last position a
            // cursor can take is one less. A longer removal is cut off there.
            c.setPosition(std::min(c.position() + e.removed, editor->document()->characterCount() - 1),
                          QTextCursor::KeepAnchor);
            c.insertText(QString::fromUtf8(e.inserted));
        }
        // The raw text keeps U+2029 between blocks and leaves other special characters as they
        // are, so this split gives exactly the document's lines.
        const zaio::editor::PlainLines lines(editor->document()->toRawText(), QChar::ParagraphSeparator);
        const auto expected = zaio::editor::foldRanges(lines);
        std::vector<std::pair<int, int>> got;
        for (const auto& b : fold->codeBlocks()) got.emplace_back(b.startLine, b.endLine);
        EXPECT_EQ(got, expected) << e.what;
        std::set<int> tops, bottoms;
        for (const auto& [start, end] : expected) tops.insert(start), bottoms.insert(end);
        // Goes two lines past the end, to catch icons left behind by lines that were removed.
        for (int l = 0; l < editor->document()->blockCount() + 2; ++l) {
            const QString icon = editor->GetText(3, l, false);
            EXPECT_EQ(icon.contains("OpenTop"), tops.count(l) > 0) << e.what << ", line " << l;
            EXPECT_EQ(icon.contains("OpenBottom"), bottoms.count(l) > 0) << e.what << ", line " << l;
        }
        // A document always has one block, even when empty, but no headers are expected for it, so
        // the scan is not asked.
        const QList<int> headers = editor->document()->isEmpty() ? QList<int>() : zaio::editor::sectionHeaders(lines);
        QList<int> gotHeaders;
        // The headers are held as blocks, and their line numbers are worked out here, after the
        // edit has moved them.
        for (const QTextBlock& b : fold->getCodeSectionLineNum()) gotHeaders << b.blockNumber();
        EXPECT_EQ(gotHeaders, headers) << e.what;
    }
    delete fold;
}

// A line added or removed above many blocks moves every icon at once: the margin then holds the
// icons of a full scan, its fold ranges follow, and texts of the margin that are no fold icon
// stay on their lines.
TEST_F(Companions, IconsMovedAtOnceEqualAFullScanAndKeepOtherTexts) {
    auto* fold = new CodeFold(editor.get());
    QString text;
    for (int i = 0; i < 40; ++i) text += "if a\n  b\nend\n";
    editor->setPlainText(text + "x");
    editor->AddText(3, 125, "mark-a", false);
    editor->AddText(3, 126, "mark-b", true);
    auto check = [&](const char* what) {
        const zaio::editor::PlainLines lines(editor->document()->toRawText(), QChar::ParagraphSeparator);
        const auto expected = zaio::editor::foldRanges(lines);
        // ASSERT inside a lambda leaves the lambda, not the test. It keeps the loops below from
        // reporting a failure for every line.
        ASSERT_EQ(expected.size(), 40u) << what;
        std::set<int> tops, bottoms;
        for (const auto& [start, end] : expected) {
            tops.insert(start), bottoms.insert(end);
            EXPECT_EQ(editor->FoldRanges().value(start, -1), end) << what << ", line " << start;
        }
        EXPECT_EQ(editor->FoldRanges().size(), 40) << what;
        for (int l = 0; l < editor->document()->blockCount() + 2; ++l) {
            const QString icon = editor->GetText(3, l, false);
            EXPECT_EQ(icon.contains("OpenTop"), tops.count(l) > 0) << what << ", line " << l;
            EXPECT_EQ(icon.contains("OpenBottom"), bottoms.count(l) > 0) << what << ", line " << l;
            // Every line with an icon also needs its hover version, so both kinds have to move
            // together.
            EXPECT_EQ(editor->GetText(3, l, true).contains("Hovering"), tops.count(l) + bottoms.count(l) > 0)
                << what << ", line " << l;
        }
        EXPECT_EQ(editor->GetText(3, 125, false), "mark-a") << what;
        EXPECT_EQ(editor->GetText(3, 126, true), "mark-b") << what;
    };
    check("as set");
    QTextCursor c(editor->document());
    c.insertText("y = 1\n");
    check("a line added above");
    c.setPosition(0);
    c.setPosition(editor->document()->findBlockByNumber(1).position(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    check("the line removed");
    delete fold;
}

// With only fold icons in the margin, lines added or removed move the icons with their lines:
// after each key both icon kinds and the fold ranges are those of a full scan, folded blocks
// keep their folded icon, and the lines hidden stay those of the folded blocks.
TEST_F(Companions, IconsMovedWithTheirLinesEqualAFullScan) {
    auto* fold = new CodeFold(editor.get());
    QString text;
    for (int i = 0; i < 30; ++i) text += "if a\n  b\nend\n";
    editor->setPlainText(text + "x");
    fold->codeFoldClickedSlot(3, 30);
    fold->codeFoldClickedSlot(3, 60);
    auto check = [&](const char* what) {
        const zaio::editor::PlainLines lines(editor->document()->toRawText(), QChar::ParagraphSeparator);
        const auto expected = zaio::editor::foldRanges(lines);
        std::set<int> tops, bottoms, folded, hidden;
        for (const auto& b : fold->codeBlocks())
            if (!b.isOpen) {
                folded.insert(b.startLine);
                for (int l = b.startLine + 1; l <= b.endLine; ++l) hidden.insert(l);
            }
        // Both folds have to survive every edit; a block opened again or lost would show up here.
        EXPECT_EQ(folded.size(), 2u) << what;
        // The margin's ranges: the outermost blocks that are open.
        QMap<int, int> ranges;
        auto outer = expected;
        // Sorted by first line, an outer block comes before the blocks inside it, which the next
        // loop relies on.
        std::sort(outer.begin(), outer.end());
        int covered = -1;
        for (const auto& [start, end] : outer) {
            tops.insert(start), bottoms.insert(end);
            // A block that begins at or before the end of the last outermost one lies inside it
            // and adds no range of its own.
            if (start <= covered) continue;
            covered = end;
            // A folded block has no range in the margin, but it still covers the blocks inside it.
            if (!folded.count(start)) ranges.insert(start, end);
        }
        EXPECT_EQ(editor->FoldRanges(), ranges) << what;
        for (int l = 0; l < editor->document()->blockCount() + 2; ++l) {
            const QString icon = editor->GetText(3, l, false), hover = editor->GetText(3, l, true);
            const char* const top = folded.count(l) ? "sectionright" : "OpenTop";
            EXPECT_EQ(icon.contains(top), tops.count(l) > 0) << what << ", line " << l;
            EXPECT_EQ(icon.contains("OpenBottom"), bottoms.count(l) > 0) << what << ", line " << l;
            EXPECT_EQ(hover.contains(folded.count(l) ? "sectionright_hover" : "Hovering"),
                      tops.count(l) + bottoms.count(l) > 0)
                << what << ", line " << l;
            // A line has both icons or neither, so a move that carried just one kind fails here.
            EXPECT_EQ(icon.isEmpty(), hover.isEmpty()) << what << ", line " << l;
            // The lines past the end have no block that could be visible or hidden.
            if (l < editor->document()->blockCount()) {
                EXPECT_EQ(editor->document()->findBlockByNumber(l).isVisible(), !hidden.count(l)) << what << ", line " << l;
            }
        }
    };
    check("as set");
    struct Key {
        const char* what;
        int line, column;  // column -1: the line's end
        Qt::Key key;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
    };
    const Key keys[] = {
        {"Enter at the end of a line above the folds", 4, -1, Qt::Key_Return},
        {"Enter at a line start", 10, 0, Qt::Key_Return},
        {"Enter splitting an opener", 15, 2, Qt::Key_Return},
        {"Backspace joining the split", 16, 0, Qt::Key_Backspace},
        {"Delete joining a line below", 20, -1, Qt::Key_Delete},
        {"Enter on the first line", 0, 0, Qt::Key_Return},
        {"Enter below the folds", 80, -1, Qt::Key_Return},
        {"Enter at the last line", 91, -1, Qt::Key_Return},
        {"undone", -1, 0, Qt::Key_Z, Qt::ControlModifier},
        {"undone again", -1, 0, Qt::Key_Z, Qt::ControlModifier},
        {"redone", -1, 0, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Key& k : keys) {
        if (k.line >= 0) {
            // Limits the line to the last block, so that an entry cannot name a line the earlier
            // keys have left missing.
            QTextCursor c(editor->document()->findBlockByNumber(std::min(k.line, editor->document()->blockCount() - 1)));
            if (k.column < 0)
                c.movePosition(QTextCursor::EndOfBlock);
            else
                c.setPosition(c.position() + k.column);
            editor->setTextCursor(c);
        }
        // Undo and redo come as key presses too, so they take the editor's own path and not a
        // direct call on the document.
        QTest::keyClick(editor.get(), k.key, k.mods);
        check(k.what);
    }
    // Several lines at once: a paste and a removal across blocks.
    QTextCursor c(editor->document()->findBlockByNumber(6));
    c.insertText("for i\n  j\nend\n\n");
    check("lines pasted");
    c.setPosition(editor->document()->findBlockByNumber(7).position());
    c.setPosition(editor->document()->findBlockByNumber(13).position(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    check("lines removed across blocks");
    delete fold;
}

TEST_F(Companions, TheCompletionListJoinsLexerInterpreterAndAssignedNames) {
    // Set before the prompt is created, so the names are there whenever it asks for them.
    answers.keywords = "zeros;ones";
    LexerVezado lexer;
    editor->SetLexer(&lexer);
    auto* prompt = new CodePrompt(editor.get());
    editor->setPlainText("a = 1; b=2; if a == b");
    // Names followed by an equals sign are collected in order. The comparison a == b counts as
    // well and adds a for the second time.
    EXPECT_EQ(prompt->variableWords(), ";a;b;a;");
    const QStringList words = editor->GetWordString().split(';', Qt::SkipEmptyParts);
    // The joined list drops the repeat, although the collected names hold a twice.
    EXPECT_EQ(words.count("a"), 1);
    EXPECT_EQ(words.count("b"), 1);
    EXPECT_TRUE(words.contains("zeros"));
    EXPECT_TRUE(words.contains("enumeration"));
    EXPECT_TRUE(words.contains("otherwise"));

    editor->setPlainText("function y = f(x)");
    EXPECT_TRUE(editor->GetWordString().split(';').contains("y"));
    // The names come from the present text alone, so those of the replaced script are gone.
    EXPECT_FALSE(editor->GetWordString().split(';').contains("a"));
    editor->clear();
    EXPECT_EQ(prompt->variableWords(), ";");
    // The lexer is a local of this case, while the editor lives on until TearDown, so the editor
    // has to let go of it first.
    editor->DetachLexer();
    delete prompt;
}

TEST_F(Companions, JumpResolvesNamesToFilePathsWithForwardSlashes) {
    answers.scriptPath = "D:\\work\\f.m";
    FunctionJump jump(editor.get());
    QSignalSpy opened(&jump, &FunctionJump::openFunction);
    EXPECT_EQ(jump.queryAbsolutePath("f"), "D:/work/f.m");
    // Without an argument the jump uses the path that the last query found.
    jump.jumpToFunction();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].toString(), "D:/work/f.m");
    // The next query replaces the path, also with nothing.
    EXPECT_EQ(jump.queryAbsolutePath("nosuch"), "");
    jump.jumpToFunction();
    EXPECT_EQ(opened[1][0].toString(), "");
    // A path passed in is sent as it is, without a query.
    jump.jumpToFunction("/x/g.m");
    EXPECT_EQ(opened[2][0].toString(), "/x/g.m");
}

TEST_F(Companions, ValueTipsShowNothingWithoutTheVariableEditor) {
    HoverValue tip(editor.get());
    QPoint pointer(100, 50), word(104, 40), global(300, 300);
    int tolerance = 14;
    // With no lookup set there is nothing to ask for the value, so the tip stays hidden.
    tip.initHoverView("a", pointer, word, global, tolerance);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(tip.visibleView());
}

TEST_F(Companions, ValueTipsSizeThemselvesByTheArraySize) {
    // The variable editor's lookups as this test sets them.
    HoverValue::SetVariableLookup({[](const QString& n) { return n == "A" || n == "B"; },
                                   [](const QString& n, int) {
                                       return n == "A" ? QString("A =\n  20x20 double\n  1 2") : QString("B =\n  19x21 double\n  3 4");
                                   }});
    HoverValue tip(editor.get());
    tip.SetBlockHeight(18);
    QPoint pointer(100, 50), word(104, 40), global(300, 300);
    int tolerance = 14;
    tip.initHoverView("A", pointer, word, global, tolerance);
    EXPECT_TRUE(tip.isVisible());
    // 20 x 20 is 400 elements, and the small tip gives just the name and the size. 19 x 21 is 399,
    // one fewer, and the larger tip below shows the values too.
    EXPECT_EQ(tip.size(), QSize(200, 80));
    EXPECT_EQ(tip.textEdit()->toPlainText(), "A\n\n  20x20 double");
    EXPECT_EQ(tip.pos(), QPoint(310, 319));

    tip.SetVisibleView(false);
    tip.initHoverView("B", pointer, word, global, tolerance);
    EXPECT_EQ(tip.size(), QSize(450, 200));
    EXPECT_EQ(tip.textEdit()->toPlainText(), "B\nB =\n  19x21 double\n  3 4");
    tip.msEditorwheel(true);
    EXPECT_EQ(tip.scrollValue(), 0);

    tip.initHoverView("nope", pointer, word, global, tolerance);
    // An unknown name hides the tip that is still showing the previous variable.
    EXPECT_FALSE(tip.isVisible());
    HoverValue::SetVariableLookup({});
}

TEST_F(Companions, TheConditionDialogSendsTheQuotedCommandAndMarksTheLine) {
    editor->setPlainText("a\nb\nc\nd\ne\nf");
    QStringList sent;
    // The connection is kept because the sender is a shared object that outlives this case. It is
    // cut at the end, as the handler writes to a local list.
    auto conn = QObject::connect(Communicate::getCommunicateInstance(), &Communicate::instructNeedRstSignal,
                                 [&](const QString& t) { sent << t; });
    Condition dialog(editor.get());
    dialog.setFileName("demo.m");
    dialog.intiLine(4);
    dialog.setLineNumber(4);
    EXPECT_EQ(dialog.lineLabel()->text(), "5");
    dialog.show();
    EXPECT_FALSE(dialog.confirmButton()->button->isEnabled());
    dialog.conditionBox()->SetCurrentText("   ");
    EXPECT_FALSE(dialog.confirmButton()->button->isEnabled());
    // A blank condition is refused by Return too.
    QTest::keyClick(dialog.conditionBox()->GetBaseLineEdit(), Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(editor->IsMarker(Condition::kConditionMarker, 4));

    dialog.conditionBox()->SetCurrentText("b==1");
    ASSERT_TRUE(dialog.confirmButton()->button->isEnabled());
    QTest::mouseClick(dialog.confirmButton()->button, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    // The command names the file without its extension, gives the line counted from 1 and puts the
    // condition in quotes.
    EXPECT_EQ(sent[0], "dbcond(\"demo\",5,\"b==1\")");
    EXPECT_TRUE(editor->IsMarker(Condition::kConditionMarker, 4));
    EXPECT_FALSE(editor->GetMarker(Condition::kConditionMarker, 4).isNull());
    EXPECT_FALSE(dialog.isVisible());

    dialog.setFileName("a.b.m");
    dialog.show();
    QTest::keyClick(dialog.conditionBox()->GetBaseLineEdit(), Qt::Key_Return);
    ASSERT_EQ(sent.size(), 2);
    // The name is cut at its first dot, not its last, so a.b.m becomes a.
    EXPECT_EQ(sent[1], "dbcond(\"a\",5,\"b==1\")");
    EXPECT_EQ(dialog.getAllCondBreaks(), QList<int>({4, 4}));

    dialog.setPath("/tmp/demo.m");
    EXPECT_EQ(dialog.pathLabel()->text(), "/tmp/demo.m");
    dialog.setPath("/home/user/" + QString(60, 'p') + "/demo.m");
    // A path too long for the label loses its beginning, and three dots mark the cut.
    EXPECT_TRUE(dialog.pathLabel()->text().startsWith("..."));
    QObject::disconnect(conn);
}

}  // namespace
