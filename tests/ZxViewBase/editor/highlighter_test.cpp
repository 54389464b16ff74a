/*
 * Runs the highlighter on small documents and reads the result back from the formats in each
 * block's layout. Every test style carries its own number in the red channel of its text colour,
 * so a position can be traced to the style that won there. The tests build table entries, load and
 * highlight a text in one step, then compare per-character masks, style numbers or block states.
 * Zoom and table tests need no document, because they query the style table directly.
 */
#include "zelvara/ZxViewBase/highlighter.hpp"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Colour red channel = style number, so a character's style can be read back.
Highlighter::StyleData style(int n, Highlighter::PatternArray patterns, int px = 12) {
    Highlighter::StyleData d;
    d.patterns = std::move(patterns);
    // Green 1 is the marker that styleAt looks for. The number has to be 1 to 255: a 0 would read
    // back as unformatted.
    d.format.setForeground(QColor(n, 1, 1));
    QFont f;
    f.setPixelSize(px);
    d.format.setFont(f);
    return d;
}

// Style number of the character at `pos`, 0 when unformatted.
int styleAt(const QTextBlock& block, int pos) {
    // The last covering range in the list wins. Ranges without the green marker are skipped, so a
    // format with no text colour counts as 0.
    int found = 0;
    for (const auto& r : block.layout()->formats())
        if (r.start <= pos && pos < r.start + r.length && r.format.foreground().color().green() == 1)
            found = r.format.foreground().color().red();
    return found;
}

QString styledMask(const QTextBlock& block) {
    QString out;
    for (int i = 0; i < block.text().length(); ++i) out += styleAt(block, i) ? '#' : '.';
    return out;
}

// Puts `text` into `doc` and highlights it at once.
void show(Highlighter& h, QTextDocument& doc, const QString& text) {
    doc.setPlainText(text);
    h.setDocument(&doc);
    // setDocument only schedules highlighting for the event loop, which does not run here, so the
    // formats have to be made explicitly before they are read.
    h.rehighlight();
}

}  // namespace

TEST(Highlighter, PairedSingleLinePatterns) {
    struct Case {
        QString text, mask;
    } cases[] = {
        {R"(say "hi" now)", "....####...."},
        {R"(say "hi)", "......."},
        {R"(ab")", "..."},  // a start on the last character starts nothing
        {R"("a" "b")", "###.###"},
    };
    // In the last case the quote at 2 closes the first pair and must not open another, so the
    // space at 3 stays plain and the next pair starts at 4.
    for (const auto& c : cases) {
        QTextDocument doc;
        Highlighter h;
        h.InsertData(style(5, {Highlighter::MakePattern("\"", true, "\"")}), 5);
        show(h, doc, c.text);
        EXPECT_EQ(styledMask(doc.firstBlock()), c.mask) << c.text.toStdString();
    }
}

TEST(Highlighter, LaterStylesWinAndPlainPatternsMatchEverywhere) {
    QTextDocument doc;
    Highlighter h;
    h.InsertData(style(2, {Highlighter::MakePattern(R"(\d+)")}), 2);
    h.InsertData(style(7, {Highlighter::MakePattern("%.*", true, "")}), 7);
    // The 3 at position 7 matches both styles, and the loop below expects 7 there, not 2.
    show(h, doc, "1 22 % 3");
    const QTextBlock b = doc.firstBlock();
    EXPECT_EQ(styleAt(b, 0), 2);
    EXPECT_EQ(styleAt(b, 2), 2);
    EXPECT_EQ(styleAt(b, 3), 2);
    EXPECT_EQ(styleAt(b, 1), 0);
    // A pair without an end pattern runs its whole start match: the comment to the line end.
    for (int i = 5; i < 8; ++i) EXPECT_EQ(styleAt(b, i), 7) << i;
}

TEST(Highlighter, MultiLineCommentCarriesStateAcrossBlocks) {
    QTextDocument doc;
    Highlighter h;
    h.InsertData(style(12, {Highlighter::MakePattern(R"(/\*)", true, R"(\*/)", true)}), 12);
    // The second block holds no delimiter at all, so it is styled only because the first one ended
    // with state 1. The third is styled up to and including its closing mark, four characters, and
    // resets the state to 0.
    show(h, doc, "a /* b\ncc\nd */ e\nf");
    QTextBlock b = doc.firstBlock();
    EXPECT_EQ(styledMask(b), "..####");
    EXPECT_EQ(b.userState(), 1);
    b = b.next();
    EXPECT_EQ(styledMask(b), "##");
    EXPECT_EQ(b.userState(), 1);
    b = b.next();
    EXPECT_EQ(styledMask(b), "####..");
    EXPECT_EQ(b.userState(), 0);
    b = b.next();
    EXPECT_EQ(styledMask(b), ".");
    EXPECT_EQ(b.userState(), 0);
}

TEST(Highlighter, ZoomStaysWithinSixToSeventyTwo) {
    struct Case {
        int px, step, expect;
    } cases[] = {{72, 1, 72}, {71, 1, 72}, {6, -1, 6}, {7, -1, 6}, {12, 0, 12}};
    // The step is added to the pixel size and held at the limits: 71 + 1 gives 72, while 72 + 1
    // stays 72.
    for (const auto& c : cases) {
        Highlighter h;
        h.InsertData(style(1, {}, c.px), 1);
        h.ZoomChange(c.step);
        EXPECT_EQ(h.GetFont(1).pixelSize(), c.expect) << c.px << " " << c.step;
    }
}

TEST(Highlighter, StyleTableOperations) {
    Highlighter h;
    h.InsertData(style(3, {}), 3);
    h.InsertData(style(9, {}), 3);  // an existing style is kept
    EXPECT_EQ(h.GetColor(3), QColor(3, 1, 1));
    EXPECT_FALSE(h.GetColor(4).isValid());
    EXPECT_FALSE(h.GetPaper(4).isValid());
    EXPECT_EQ(h.GetFont(4), QFont());
    h.InsertData(style(5, {}), 5);
    // Style -1 addresses all styles present in the table, here 3 and 5.
    h.SetColor(Qt::red, -1);
    EXPECT_EQ(h.GetColor(3), QColor(Qt::red));
    EXPECT_EQ(h.GetColor(5), QColor(Qt::red));
    h.SetPaper(Qt::blue, 5);
    EXPECT_EQ(h.GetPaper(5), QColor(Qt::blue));
    h.SetColor(Qt::green, 8);  // absent: ignored
    EXPECT_FALSE(h.GetColor(8).isValid());
    h.ClearData();
    EXPECT_FALSE(h.GetColor(3).isValid());
}

TEST(Highlighter, WordPatternsMatchAsSeparatePatternsWould) {
    QTextDocument doc;
    Highlighter h;
    Highlighter::PatternArray words;
    for (const char* p : {R"(\bend\b)", R"(\bendfunction\b)", "[0-9]+", R"(\bif\b)"})
        words.push_back(Highlighter::MakePattern(p));
    h.InsertData(style(3, words), 3);
    // The short word comes first in the list, yet its word boundary keeps it from matching inside
    // the longer one at 0 to 10. The same rule leaves the last seven characters, "fx" aside,
    // plain: neither "ifx" nor "xend" is a whole listed word.
    show(h, doc, "endfunction end 12 if ifx xend");
    EXPECT_EQ(styledMask(doc.firstBlock()), "###########.###.##.##.........");

    // Replacing the patterns replaces what is matched.
    h.SetPatter({Highlighter::MakePattern(R"(\bifx\b)")}, 3);
    h.rehighlight();
    EXPECT_EQ(styledMask(doc.firstBlock()), "......................###.....");
}
