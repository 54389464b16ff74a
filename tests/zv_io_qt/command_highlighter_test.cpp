// The highlighter's scans as tables over (line, previous state), and its work on a document.
#include "zelvara/zv_io_qt/command_highlighter.hpp"

#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>

#include <gtest/gtest.h>

using KRN::scan::Span;

namespace {

// Spans are compared as text so that a failed check prints both lists readably: a span of start 0,
// length 5, style 4 becomes "[0,5:4]", and an empty list becomes an empty string.
std::string show(const std::vector<Span>& spans) {
    std::string out;
    for (const Span& s : spans)
        out += "[" + std::to_string(s.start) + "," + std::to_string(s.length) + ":" + std::to_string(s.style) + "]";
    return out;
}

}  // namespace

TEST(CommandHighlighterScan, StringsCommentsAndTheTranspose) {
    struct Case {
        const char* text;
        int previous;
        std::vector<Span> spans;
        int state;
    };
    // State 2 means the line ends inside a block comment, 1 that a block comment closed on it, 0
    // neither. After a name, bracket or digit a quote is a transpose and gets no span. A doubled
    // quote ends one span and starts the next, so 'it''s' at column 4 gives 4 to 7 and 8 to 10.
    const Case cases[] = {
        {"a'", 0, {}, 0},
        {"x = 3' + b.' + (c)' + d]' + e}'", 0, {}, 0},
        {"'abc'", 0, {{0, 5, 4}}, 0},
        {"x = 'it''s'", 0, {{4, 4, 4}, {8, 3, 4}}, 0},
        {"x = \"it's\" + 1", 0, {{4, 6, 5}}, 0},
        {"disp('open", 0, {{5, 5, 6}}, 0},
        {"y = 1 % it's a 'note' % end", 0, {{6, 21, 11}}, 0},
        {"a' + 'b'", 0, {{5, 3, 4}}, 0},
        {"a = 1; /* start", 0, {{7, 8, 12}}, 2},
        {"still inside 'x'", 2, {{0, 16, 12}}, 2},
        {"end */ b = 'q'", 2, {{0, 6, 12}, {11, 3, 4}}, 1},
        {"/* one */ 'two'", 0, {{0, 9, 12}, {10, 5, 4}}, 1},
        {"next line 'z'", 1, {{10, 3, 4}}, 0},
        {"", 2, {}, 2},
    };
    for (const Case& c : cases) {
        const KRN::scan::Result r = KRN::scan::StringsAndComments(QString::fromUtf8(c.text), c.previous);
        EXPECT_EQ(show(r.spans), show(c.spans)) << c.text;
        EXPECT_EQ(r.state, c.state) << c.text;
    }
}

TEST(CommandHighlighterScan, SectionsMarkTheValidationPartUntilEnd) {
    struct Case {
        const char* text;
        int previous;
        std::vector<Span> spans;
        int state;
    };
    // State 4 holds from the properties line until end. The span runs from the size to the end of
    // the line: eight spaces and "Size " put it at column 13, with 29 characters left. The last
    // row starts from -1, the state Qt gives a block that has none yet, and must behave like 0.
    const Case cases[] = {
        {"    properties", 0, {}, 4},
        {"        Size (1,1) double {mustBePositive}", 4, {{13, 29, 16}}, 4},
        {"        Name", 4, {}, 4},
        {"    end", 4, {}, 0},
        {"x = 1 (1,1) double", 0, {}, 0},
        {"arguments, x (1,:) char, end", 0, {}, 0},
        {"z (1,1) double", -1, {}, 0},
    };
    for (const Case& c : cases) {
        const KRN::scan::Result r = KRN::scan::Sections(QString::fromUtf8(c.text), c.previous, 0);
        EXPECT_EQ(show(r.spans), show(c.spans)) << c.text;
        EXPECT_EQ(r.state, c.state) << c.text;
    }
}

namespace {

// An editor with the language's lexer and the command highlighter on its document.
struct Highlighted {
    // Declared first because the two initialisers below use it, and members are built in
    // declaration order.
    EditorBase editor;
    LexerVezado* lexer = new LexerVezado(&editor);
    KRN::CommandHighlighter* highlighter = new KRN::CommandHighlighter(editor.document());

    Highlighted() {
        lexer->SetHighlighter(highlighter);
        editor.SetLexer(lexer);
    }
    QList<QTextLayout::FormatRange> formats(int block) {
        // The highlighter's ranges live in the block's layout, not in the document's own character
        // formats, so they have to be read from there.
        return editor.document()->findBlockByNumber(block).layout()->formats();
    }
    QStringList familyAt(int block, int column) {
        for (const auto& r : formats(block))
            if (column >= r.start && column < r.start + r.length)
                return r.format.property(QTextFormat::FontFamilies).toStringList();
        return {};
    }
    // The first range covering the column decides, and only its colour is compared, so two styles
    // of the same colour could not be told apart here.
    bool styled(int block, int column, int style) {
        const QColor colour = highlighter->GetColor(style);
        for (const auto& r : formats(block))
            if (column >= r.start && column < r.start + r.length) return r.format.foreground().color() == colour;
        return false;
    }
};

}  // namespace

TEST(CommandHighlighter, BlockCommentStateCarriesOverLinesAndFamiliesFollowTheScript) {
    Highlighted h;
    QFont latin(QStringLiteral("LatinFace"));
    QFont cjk(QStringLiteral("CjkFace"));
    h.highlighter->SetFont(latin, 14);
    h.highlighter->SetFont(cjk, 15);
    h.editor.setPlainText(QString::fromUtf8("a = 1; /* open\nstill 'x'\nclose */ s = '中文'\nb = 2"));
    QTextDocument* doc = h.editor.document();
    EXPECT_EQ(doc->findBlockByNumber(0).userState(), 2);
    EXPECT_EQ(doc->findBlockByNumber(1).userState(), 2);
    EXPECT_EQ(doc->findBlockByNumber(2).userState(), 1);
    EXPECT_EQ(doc->findBlockByNumber(3).userState(), 0);
    EXPECT_TRUE(h.styled(1, 7, 12)) << "a quote inside the comment is comment";
    // Column 14 is the first Chinese character, just after the opening quote at 13. It takes the
    // font set under 15, while column 0 of the same line keeps the one set under 14.
    EXPECT_TRUE(h.styled(2, 14, 4));
    EXPECT_EQ(h.familyAt(2, 14), QStringList{"CjkFace"});
    EXPECT_EQ(h.familyAt(2, 0), QStringList{"LatinFace"});
    EXPECT_EQ(h.familyAt(3, 0), QStringList{"LatinFace"});
    // Closing the comment on the first line rehighlights the lines after it.
    QTextCursor c(doc->findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    // The first line's state goes from 2 to 1, and a changed state makes Qt go on to the next
    // block. There the x at column 7 turns from comment (12) into string (4).
    c.insertText(" */");
    EXPECT_EQ(doc->findBlockByNumber(1).userState(), 0);
    EXPECT_TRUE(h.styled(1, 7, 4));
}

TEST(CommandHighlighter, SwitchedOffLeavesEveryBlockUnformatted) {
    Highlighted h;
    h.highlighter->setToHighlight(false);
    h.editor.setPlainText(QStringLiteral("x = 'abc' % note"));
    EXPECT_TRUE(h.formats(0).isEmpty());
}

TEST(CommandHighlighter, ThrottleHoldsBackOnlyTheCommandWindowsDocumentWhileRunning) {
    for (const bool commandWindow : {true, false}) {
        Highlighted h;
        // The object name is the only difference between the two rounds, so it alone must switch
        // the throttle on.
        if (commandWindow) h.editor.document()->setObjectName(QStringLiteral("CommandEditor_Document"));
        h.highlighter->slotSetRunStates(false);
        QTextCursor c(h.editor.document());
        // The five insertions follow each other with no event loop turn in between, so a throttled
        // highlighter has no pause in which to catch up.
        for (int i = 0; i < 5; ++i) c.insertText(QStringLiteral("x = 'a%1'\n").arg(i));
        int formatted = 0;
        for (int i = 0; i < 5; ++i) formatted += h.formats(i).isEmpty() ? 0 : 1;
        if (commandWindow) {
            EXPECT_LT(formatted, 5) << "every appended line was highlighted while running";
            EXPECT_GE(formatted, 1);
        } else {
            EXPECT_EQ(formatted, 5) << "a script editor's document is never throttled";
        }
        // Idle again: the next change is highlighted at once.
        h.highlighter->slotSetRunStates(true);
        QTest::qWait(60);
        c.insertText(QStringLiteral("y = 'b'"));
        // Each of the five earlier insertions ended in a newline, so this text lands in the sixth
        // block, number 5.
        EXPECT_FALSE(h.formats(5).isEmpty());
    }
}
