/*
 * Checks how a lexer, its highlighter and an editor pass fonts, colours and attachment on to each
 * other, first with a tiny two-style lexer and then with LexerVezado. Attaching a lexer builds its
 * style table, so tests that read styles colour them after SetLexer, and styleAt then finds the
 * style number in the block's layout. Signal spies are created after attachment, so they count
 * only the changes a test makes itself.
 */
#include "zelvara/ZxViewBase/editor_base.hpp"
#include "zelvara/ZxViewBase/lexer_vezado.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// A two-style language: digits and the word "end".
class TinyLexer : public Lexer {
public:
    const char* Language() const override { return "Tiny"; }
    QString Description(int style) const override {
        return style == 1 ? "Number" : style == 2 ? "Word" : QString();
    }
    // Styles other than 1 and 2 get an empty list, so they match no text.
    Highlighter::PatternArray DefaultPatter(int style) const override {
        if (style == 1) return {Highlighter::MakePattern(R"(\d+)")};
        if (style == 2) return {Highlighter::MakePattern(R"(\bend\b)")};
        return {};
    }
};

// Style number at `pos` once every style of `lexer` got the colour (style, 1, 1); 0 if none.
int styleAt(const QTextBlock& block, int pos) {
    int found = 0;
    for (const auto& r : block.layout()->formats()) {
        QColor c = r.format.foreground().color();
        // Both green and blue must be 1, which tells the marked colours from others, and the last
        // matching range wins.
        if (r.start <= pos && pos < r.start + r.length && c.green() == 1 && c.blue() == 1) found = c.red();
    }
    return found;
}

void markStyles(Lexer& lexer) {
    for (int s = 1; s <= 16; ++s) lexer.SetColor(QColor(s, 1, 1), s);
}

}  // namespace

TEST(Lexer, FontColourAndPaperSignals) {
    TinyLexer lexer;
    EditorBase editor;
    editor.SetLexer(&lexer);
    QSignalSpy fonts(&lexer, &Lexer::fontChanged);
    QSignalSpy colours(&lexer, &Lexer::colorChanged);
    QFont f;
    f.setPixelSize(31);
    // Without a style number the call reaches all styles but emits a single signal, whose second
    // argument is -1.
    lexer.SetFont(f);
    ASSERT_EQ(fonts.count(), 1);
    EXPECT_EQ(fonts.at(0).at(1).toInt(), -1);
    EXPECT_EQ(lexer.Font(1).pixelSize(), 31);
    EXPECT_EQ(lexer.Font(2).pixelSize(), 31);
    lexer.SetColor(Qt::red, 2);
    ASSERT_EQ(colours.count(), 1);
    EXPECT_EQ(colours.at(0).at(1).toInt(), 2);
    EXPECT_EQ(lexer.Color(2), QColor(Qt::red));
    EXPECT_NE(lexer.Color(1), QColor(Qt::red));

    // Without a highlighter nothing is applied and nothing is emitted.
    lexer.SetHighlighter(nullptr);
    lexer.SetFont(f, 1);
    EXPECT_EQ(fonts.count(), 1);
    // With the highlighter gone there is no style table to ask, so the getters answer with a
    // default font and an invalid colour.
    EXPECT_EQ(lexer.Font(1), QFont());
    EXPECT_FALSE(lexer.Color(1).isValid());
}

TEST(Lexer, DefaultFontChangesEditorAndMarginsNotStyles) {
    TinyLexer lexer;
    QFont small;
    small.setPixelSize(10);
    lexer.SetDefaultFont(small);
    EditorBase editor;
    editor.SetMarginType(0, MarginArea::NumberMargin);
    // Automatic numbering ties the margin's width to the font, which is what lets the test see the
    // font change reach the margin.
    editor.EnableAutoLineNumber(0, true);
    editor.SetLexer(&lexer);
    EXPECT_EQ(editor.font().pixelSize(), 10);
    const int narrow = editor.GetMarginWidth(0);
    QSignalSpy spy(&lexer, &Lexer::defaultFontChanged);
    QFont big;
    big.setPixelSize(40);
    lexer.SetDefaultFont(big);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(editor.font().pixelSize(), 40);
    EXPECT_GT(editor.GetMarginWidth(0), narrow);
    // The style took its 10 pixels when the lexer was attached, and a later default font leaves it
    // alone.
    EXPECT_EQ(lexer.Font(1).pixelSize(), 10);
}

TEST(Lexer, AttachHighlightsAndDetachKeepsOldFormats) {
    TinyLexer lexer;
    markStyles(lexer);  // no editor yet: the style table is built on attachment
    EditorBase editor;
    editor.setPlainText("x 12 end");
    editor.SetLexer(&lexer);
    // Repeated because the first call had no table to write to. In the text, position 2 is the
    // first digit and position 5 the start of the word "end".
    markStyles(lexer);
    QTextBlock b = editor.document()->firstBlock();
    EXPECT_EQ(styleAt(b, 2), 1);
    EXPECT_EQ(styleAt(b, 5), 2);
    EXPECT_EQ(styleAt(b, 0), 0);
    // Detaching resets the editor's font and palette to the application's, but the formats already
    // in the layout stay.
    editor.SetLexer(nullptr);
    EXPECT_EQ(lexer.Editor(), nullptr);
    EXPECT_EQ(styleAt(editor.document()->firstBlock(), 2), 1);
    EXPECT_EQ(editor.font(), QApplication::font());
    EXPECT_EQ(editor.palette(), QApplication::palette());
}

TEST(Lexer, ZoomKeepsTheRangeAndReappliesTheFont) {
    TinyLexer lexer;
    QFont f;
    f.setPixelSize(72);
    lexer.SetDefaultFont(f);
    EditorBase editor;
    editor.SetLexer(&lexer);
    QSignalSpy spy(&lexer, &Lexer::defaultFontChanged);
    // At the upper limit the size stays at 72, yet the signal is still emitted.
    lexer.ZoomChange(1);
    EXPECT_EQ(lexer.DefaultFont().pixelSize(), 72);
    EXPECT_EQ(spy.count(), 1);
    lexer.ZoomChange(-1);
    EXPECT_EQ(lexer.DefaultFont().pixelSize(), 71);
    EXPECT_EQ(editor.font().pixelSize(), 71);
    // Zooming moves the style fonts together with the default font, unlike SetDefaultFont, which
    // leaves them as they were.
    EXPECT_EQ(lexer.Font(2).pixelSize(), 71);
}

TEST(Lexer, LexerDestroyedWhileAttached) {
    EditorBase editor;
    {
        // The inner scope destroys the lexer while the editor lives on, so the editor has to drop
        // its pointer to it.
        TinyLexer lexer;
        editor.SetLexer(&lexer);
        EXPECT_EQ(editor.GetLexer(), &lexer);
    }
    EXPECT_EQ(editor.GetLexer(), nullptr);
    editor.setPlainText("end\n");  // no lexer-driven indentation runs on a dead lexer
    EXPECT_EQ(editor.toPlainText(), "end\n");
}

TEST(LexerVezado, Descriptions) {
    LexerVezado lexer;
    // 0 and 17 lie just outside the style numbers 1 to 16, and have no description.
    EXPECT_TRUE(lexer.Description(0).isEmpty());
    EXPECT_TRUE(lexer.Description(17).isEmpty());
    EXPECT_EQ(lexer.Description(12), "MULTI_COMENT");
    EXPECT_EQ(lexer.Description(11), "PERCENT_COMMENT");
    EXPECT_STREQ(lexer.Language(), "Vezado");
    EXPECT_STREQ(lexer.LexerName(), "LexerVezado");
    EXPECT_EQ(lexer.Keywords(2), nullptr);
    EXPECT_EQ(lexer.DefaultFont().pixelSize(), 18);
    // QFont reports the family that was asked for, so this holds even where the font is not
    // installed.
    EXPECT_EQ(lexer.DefaultFont().family(), "SourceHanSans");
}

TEST(LexerVezado, CompletionListIsTheSortedKeywords) {
    LexerVezado lexer;
    EditorBase editor;
    editor.SetLexer(&lexer);
    // The editor's word list is filled on attachment, with a semicolon after each word, the last
    // one included.
    EXPECT_EQ(editor.GetWordString(),
              "arguments;break;case;catch;classdef;continue;else;elseif;end;enumeration;events;for;"
              "function;global;if;methods;otherwise;persistent;properties;return;switch;try;while;");
    EXPECT_EQ(editor.font().pixelSize(), 18);
}

TEST(LexerVezado, StylesOnText) {
    // Each case: text, first position, length, expected style (0: none of the table's styles).
    struct Case {
        const char* text;
        int from, length, style;
    } cases[] = {
        {"a' + b'", 0, 7, 0},     // transposes, not strings
        {"[1 2]' 3.5'", 5, 1, 0},
        {"disp('x')", 5, 3, 4},
        {"disp('x')", 0, 4, 10},
        {"s = \"a b\"", 4, 5, 5},
        {"if(x)", 0, 2, 3},
        {"foo(x)", 0, 3, 10},
        {"x = 3.5", 0, 2, 9},
        {"x = 3.5", 2, 1, 0},
        {"x = 3.5", 4, 3, 2},
        {"% note", 0, 6, 11},
        {"y = 1 % c", 6, 3, 11},
        {"for k = 1:3", 0, 3, 3},
        {"forward = 2", 0, 8, 9},
        {"/* a */ b", 0, 7, 12},
        {"/* a */ b", 8, 1, 0},
    };
    // Several cases pin down which rule wins. In "if(x)" the keyword beats the name before a
    // bracket, so 3 and not 10. In "forward = 2" the leading "for" is no keyword, and the assigned
    // name is styled with the space after it, 7 + 1 = 8 characters, while the equals sign in "x =
    // 3.5" stays plain. A quote right after a name or a closing bracket is a transpose, so no
    // string starts there.
    for (const auto& c : cases) {
        LexerVezado lexer;
        EditorBase editor;
        editor.SetLexer(&lexer);
        // Colours go in after attachment and before the text, so the text is highlighted with the
        // marked styles.
        markStyles(lexer);
        editor.setPlainText(QString::fromUtf8(c.text));
        const QTextBlock b = editor.document()->firstBlock();
        for (int i = c.from; i < c.from + c.length; ++i)
            EXPECT_EQ(styleAt(b, i), c.style) << c.text << " at " << i;
    }
}
