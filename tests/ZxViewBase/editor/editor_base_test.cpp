/*
 * Drives editor widgets and checks what they paint, store and signal: the margin strips beside the
 * text, the fold ranges, the completion list, automatic indentation and the amount of relayout and
 * repainting after an edit. Painting tests show a window, grab a strip or the viewport as an image
 * and compare it with pixels worked out from the line boxes that ProbeEditor exposes, or with a
 * second editor. Key tests send events through QTest and read back the text or the popup. Editors
 * are local to their test, so none is carried over to the next.
 */
#include "zelvara/ZxViewBase/editor_base.hpp"
#include "zelvara/ZxViewBase/lexer_vezado.hpp"

#include "../../support/paint_log.hpp"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Gives n lines holding 0 to n - 1 with no final line break, so for n above 0 a document set from
// it has exactly n blocks and block k reads k.
QString lines(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString::number(i);
    return l.join('\n');
}

// The margins are the editor's first direct MarginArea children, in creation order.
MarginArea* marginOf(EditorBase& e, int index) {
    return e.findChildren<MarginArea*>(Qt::FindDirectChildrenOnly).value(index);
}

// Bounding box of the pixels of `image` that are not `paper`, inside `area`.
QRect inkBox(const QImage& image, const QRect& area, QColor paper = Qt::white) {
    // A null rectangle means no ink was found: united() ignores a null side, so the box starts at
    // the first differing pixel and grows from there. The lower and right edges are clipped to the
    // image, the upper and left ones are not, so area has to start inside it.
    QRect box;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (image.pixelColor(x, y) != paper) box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The red square fills the whole picture, so the ink found in a grabbed strip has just the size
// the icon was drawn at.
QString writeSvg(const QTemporaryDir& dir, const char* name) {
    QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
            R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
    return path;
}

// The editor with the block geometry that the margins paint by.
class ProbeEditor : public EditorBase {
public:
    QRect LineBox(int line) {
        // Starts at the top of the first visible block and adds truncated block heights down to
        // the wanted line, so it follows the scroll position. A line above the view is not
        // searched for: the loop ends at once and the first visible block's box comes back. The
        // geometry calls are protected in QPlainTextEdit, hence the subclass.
        int top = int(blockBoundingGeometry(firstVisibleBlock()).translated(contentOffset()).top());
        QTextBlock b = firstVisibleBlock();
        for (; b.isValid() && b.blockNumber() < line; b = b.next()) top += int(blockBoundingRect(b).height());
        return QRect(0, top, 1, int(blockBoundingRect(b).height()));
    }
};

struct Shown {
    ProbeEditor editor;
    Shown() {
        editor.resize(400, 600);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    QRect lineBox(int line) { return editor.LineBox(line); }
};

}  // namespace

TEST(EditorMargins, LineNumberWidthFollowsDigits) {
    EditorBase e;
    e.SetMarginType(1, MarginArea::NumberMargin);
    e.EnableAutoLineNumber(1, true);
    // Nine lines end with number 9, one digit wide; ten lines end with 10 and need two. The strip
    // adds 3 pixels to the digits, measured in the editor's current font.
    const int nine = QFontMetrics(e.font()).horizontalAdvance('9');
    e.setPlainText(lines(9));
    EXPECT_EQ(e.GetMarginWidth(1), nine + 3);
    e.setPlainText(lines(10));
    EXPECT_EQ(e.GetMarginWidth(1), 2 * nine + 3);
    EXPECT_EQ(e.GetMarginWidth(0), 0);  // not automatic
}

// Line numbers are drawn from layouts kept across paints: the strip shows what drawing each number
// right-aligned and centred in its line's box shows, for fonts and line boxes of several sizes,
// a strip too narrow for the numbers (clipped to it) and a scrolled view.
TEST(EditorMargins, LineNumbersPaintAsTextDrawnInTheirBoxes) {
    struct Case {
        const char* family;
        int pixels;
        int width;
        int scrollTo;
    } cases[] = {
        {"SourceHanSans", 14, 30, 0},
        {"DejaVu Sans Mono", 19, 40, 0},
        {"SourceHanSans", 14, 9, 0},
        {"DejaVu Sans", 11, 30, 57},
    };
    for (const Case& c : cases) {
        Shown s;
        QFont f(QString::fromLatin1(c.family));
        f.setPixelSize(c.pixels);
        s.editor.setFont(f);
        s.editor.setPlainText(lines(120));
        s.editor.SetMarginType(0, MarginArea::NumberMargin);
        s.editor.SetMarginPaper(0, Qt::white);
        s.editor.SetMarginColor(0, Qt::black);
        s.editor.SetMarginWidth(0, c.width);
        // The vertical bar of a plain text edit counts lines, so 57 puts block 57, numbered 58, at
        // the top.
        s.editor.verticalScrollBar()->setValue(c.scrollTo);
        auto* m = marginOf(s.editor, 0);
        ASSERT_NE(m, nullptr);
        // Twice: the second paint draws from the kept layouts.
        for (int pass = 0; pass < 2; ++pass) {
            const QImage shown = m->grab().toImage();
            QImage expected(shown.size(), shown.format());
            expected.fill(Qt::white);
            {
                QPainter p(&expected);
                p.setFont(s.editor.font());
                p.setPen(QColor(Qt::black));
                const int first = s.editor.cursorForPosition(QPoint(0, 0)).blockNumber();
                for (int line = first; line < 120; ++line) {
                    const QRect box = s.lineBox(line);
                    if (box.top() > shown.height()) break;
                    p.drawText(QRect(0, box.top(), c.width, box.height()), Qt::AlignRight | Qt::AlignVCenter,
                               QString::number(line + 1));
                }
            }
            EXPECT_EQ(shown, expected) << c.family << " " << c.pixels << " px, width " << c.width << ", pass " << pass;
        }
    }
}

TEST(EditorMargins, OutOfRangeIndexes) {
    EditorBase e;
    EXPECT_EQ(e.GetMarginWidth(5), -1);
    // An index outside the five margins reads as NumberMargin, while an existing margin that was
    // not set up reads as NoMargin; the type alone therefore does not tell a bad index from a
    // number margin. The width does, with -1.
    EXPECT_EQ(e.GetMarginType(-1), MarginArea::NumberMargin);
    EXPECT_EQ(e.GetMarginType(0), MarginArea::NoMargin);
    e.SetMarginWidth(7, 10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e.GetMarginWidth(i), 0);
    e.SetMarginWidth(0, -3);  // negative: ignored
    EXPECT_EQ(e.GetMarginWidth(0), 0);
    EXPECT_FALSE(e.IsText(9, 0, false));
    EXPECT_FALSE(e.GetMarginColor(5).isValid());
    // Content for a kind that does not use it is ignored.
    e.AddMarker(0, 1, QImage(2, 2, QImage::Format_ARGB32));
    EXPECT_FALSE(e.IsMarker(0, 1));
    e.AddText(0, 1, "x", false);
    EXPECT_FALSE(e.IsText(0, 1, false));
    e.SetMarginType(0, MarginArea::TextMargin);
    e.AddText(0, 1, "x", true);
    // The last argument picks one of two separate kinds of text: what was stored with true is not
    // found with false.
    EXPECT_EQ(e.GetText(0, 1, true), "x");
    EXPECT_FALSE(e.IsText(0, 1, false));
}

// Texts follow lines added or removed before a line; those of removed lines go.
TEST(EditorMargins, TextsMoveWithTheirLines) {
    struct Case {
        // at is the first line that shifts; a negative delta removes the lines from at + delta up
        // to at - 1.
        int at, delta;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {4, 2, {1, 3, 7, 9}},   // added between texts
        {0, 1, {2, 4, 6, 8}},   // added before all
        {8, 3, {1, 3, 5, 7}},   // added after all
        {5, -2, {1, 3, 5}},     // lines 3 and 4 removed: 3 goes, 5 and 7 move up
        {1, -1, {0, 2, 4, 6}},  // the first line removed
        {8, -1, {1, 3, 5}},     // the last text's line removed
        {4, 0, {1, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        LineTexts texts;
        // Each text spells its original line, so the check below can work out where it belongs
        // now.
        for (int line : {1, 3, 5, 7}) texts.append(line, QString::number(line));
        texts.moveLines(c.at, c.delta);
        std::vector<int> got;
        for (const auto& [line, text] : texts) got.push_back(line);
        EXPECT_EQ(got, c.lines) << c.at << " " << c.delta;
        // Each text stays with its line.
        for (const auto& [line, text] : texts) {
            const int was = text.toInt();
            EXPECT_EQ(line, was >= c.at ? was + c.delta : was) << c.at << " " << c.delta;
        }
    }
}

TEST(EditorMargins, IconSizesFollowTheFontPixelSize) {
    QTemporaryDir dir;
    const QString svg = writeSvg(dir, "icon.svg");
    struct Case {
        MarginArea::MarginType type;
        bool pixelFont;
        // The expected edge of the drawn icon. At 18 pixels the icon of a number margin is 12 wide
        // and a fold icon 20. A font set in points reports a pixel size of -1, and the icon
        // shrinks to a single pixel.
        int side;
    } cases[] = {
        {MarginArea::IconNumberMargin, true, 12},
        {MarginArea::FoldMargin, true, 20},
        {MarginArea::IconNumberMargin, false, 1},
        {MarginArea::FoldMargin, false, 1},
    };
    for (const auto& c : cases) {
        Shown s;
        QFont f("SourceHanSans");
        if (c.pixelFont)
            f.setPixelSize(18);
        else
            f.setPointSize(14);
        s.editor.setFont(f);
        s.editor.setPlainText("a\nb");
        s.editor.SetMarginType(0, c.type);
        s.editor.SetMarginPaper(0, Qt::white);
        s.editor.SetMarginWidth(0, 40);
        s.editor.AddText(0, 0, svg, false);
        auto* m = marginOf(s.editor, 0);
        ASSERT_NE(m, nullptr);
        const QImage img = m->grab().toImage();
        QRect line = s.lineBox(0);
        ASSERT_GE(line.height(), 20);
        const QRect ink = inkBox(img, QRect(0, line.top(), 40, line.height()));
        EXPECT_EQ(ink.size(), QSize(c.side, c.side)) << int(c.type) << " " << c.pixelFont;
        // The strip is 40 wide, so a right-aligned icon ends at pixel 39, while a fold icon is
        // centred: side 20 starts at 10, side 1 at 19.
        if (c.type == MarginArea::IconNumberMargin) EXPECT_EQ(ink.right(), 39);  // right-aligned
        else EXPECT_EQ(ink.left(), (40 - c.side) / 2);
    }
}

TEST(EditorMargins, LargeMarkerIsScaledAndCentred) {
    Shown s;
    QFont f("SourceHanSans");
    f.setPixelSize(18);
    s.editor.setFont(f);
    s.editor.setPlainText("a\nb");
    s.editor.SetMarginType(2, MarginArea::MarkerMargin);
    s.editor.SetMarginPaper(2, Qt::white);
    s.editor.SetMarginWidth(2, 16);
    QImage marker(32, 32, QImage::Format_ARGB32);
    marker.fill(Qt::red);
    s.editor.AddMarker(2, 1, marker);
    auto* m = marginOf(s.editor, 2);
    const QImage img = m->grab().toImage();
    const QRect line = s.lineBox(1);
    ASSERT_GE(line.height(), 16);
    const QRect ink = inkBox(img, QRect(0, line.top(), 16, line.height()));
    EXPECT_EQ(ink.size(), QSize(16, 16));
    EXPECT_EQ(ink.left(), 0);
    EXPECT_EQ(ink.top(), line.top() + (line.height() - 16) / 2);
    EXPECT_TRUE(inkBox(img, QRect(0, 0, 16, line.top())).isNull());  // line 0 has no marker
}

TEST(EditorMargins, ClicksReportTheLine) {
    Shown s;
    s.editor.setPlainText("a\nb");
    s.editor.SetMarginType(0, MarginArea::NumberMargin);
    s.editor.SetMarginWidth(0, 20);
    auto* m = marginOf(s.editor, 0);
    QSignalSpy spy(&s.editor, &EditorBase::signalClickMessage);
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(5, s.lineBox(1).center().y()));
    EXPECT_EQ(spy.count(), 0);  // clicks are off by default
    s.editor.EnableClick(0, true);
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(5, s.lineBox(1).center().y()));
    // Three pixels above the strip's bottom there is no line, as the two lines fill just the top
    // of the 600-pixel view. The click is reported all the same, with line -1.
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(5, m->height() - 3));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 1);
    EXPECT_EQ(spy.at(1).at(1).toInt(), -1);
}

TEST(EditorMargins, FoldGuidesOverARange) {
    Shown s;
    s.editor.setPlainText(lines(10));
    s.editor.SetMarginType(4, MarginArea::FoldMargin);
    s.editor.SetMarginPaper(4, Qt::white);
    s.editor.SetMarginWidth(4, 20);
    // The texts serve twice: Top and Bottom in them give the fold range, while as icon names they
    // stand for no picture this test writes, so the guides are what shows up in the strip.
    s.editor.AddText(4, 3, "noTop.svg", false);
    s.editor.AddText(4, 7, "noBottom.svg", false);
    s.editor.UpdateFold(4);
    ASSERT_EQ(s.editor.FoldRanges().value(3, -1), 7);
    const QImage img = marginOf(s.editor, 4)->grab().toImage();
    // Per line: guide in the upper quarter, guide in the lower quarter.
    struct Row {
        int line;
        bool upper, lower;
    } rows[] = {{2, false, false}, {3, false, true}, {4, true, true}, {6, true, true},
                {7, true, false},  {8, false, false}};
    for (const auto& r : rows) {
        const QRect box = s.lineBox(r.line);
        // Samples a quarter in from either edge of the line, at the middle of the 20-pixel strip.
        // The opening line has its guide below the centre, the closing line above it, and lines
        // between have both.
        const int q = box.height() / 4;
        EXPECT_EQ(img.pixelColor(10, box.top() + q) != Qt::white, r.upper) << r.line;
        EXPECT_EQ(img.pixelColor(10, box.bottom() - q) != Qt::white, r.lower) << r.line;
    }
}

TEST(EditorFolds, RangesFromIconTexts) {
    struct Case {
        // The outermost pair makes the range: openers at 2 and 5 with ends at 8 and 9 give 2 to 9.
        // A "right" text starts no range by itself, yet inside one it needs its own Bottom: after
        // Top 1 and right 2, the Bottom at 3 closes the inner level and the one at 4 the range.
        // Part of the text is enough to match, as "fold_Top" and "Top" both count.
        std::vector<std::pair<int, const char*>> texts;
        QMap<int, int> ranges;
    } cases[] = {
        {{{2, "fold_Top"}, {5, "fold_Top"}, {8, "fold_Bottom"}, {9, "fold_Bottom"}}, {{2, 9}}},
        {{{2, "fold_right"}, {4, "fold_Bottom"}}, {}},
        {{{1, "Top"}, {2, "right"}, {3, "Bottom"}, {4, "Bottom"}, {6, "Top"}, {7, "Bottom"}}, {{1, 4}, {6, 7}}},
        {{{1, "Bottom"}, {2, "other"}}, {}},
    };
    for (const auto& c : cases) {
        EditorBase e;
        e.SetMarginType(3, MarginArea::FoldMargin);
        for (const auto& [line, text] : c.texts) e.AddText(3, line, text, false);
        e.UpdateFold(3);
        EXPECT_EQ(e.FoldRanges(), c.ranges);
        e.UpdateFold(9);  // out of range: nothing
        EXPECT_EQ(e.FoldRanges(), c.ranges);
    }
}

TEST(EditorCompletion, PopupOpensAfterTheMinimumLength) {
    Shown s;
    auto& e = s.editor;
    e.SetWordString("abcdef abcxyz");
    QTest::keyClicks(&e, "abc");
    EXPECT_FALSE(e.Completer()->popup()->isVisible());  // threshold 0: only the shortcut opens it
    e.clear();
    // With 3 set, two letters are too few and the third opens the list. The full stop is no word
    // character, so it ends the word and hides the list.
    e.SetAutocompletionNumber(3);
    QTest::keyClicks(&e, "ab");
    EXPECT_FALSE(e.Completer()->popup()->isVisible());
    QTest::keyClicks(&e, "c");
    EXPECT_TRUE(e.Completer()->popup()->isVisible());
    EXPECT_EQ(e.Completer()->completionPrefix(), "abc");
    QTest::keyClicks(&e, ".");
    EXPECT_FALSE(e.Completer()->popup()->isVisible());
}

// A word matching nothing hides the list without placing it; the next match places it at its caret.
TEST(EditorCompletion, ListFollowsTheCaretAfterAWordWithoutMatch) {
    Shown s;
    auto& e = s.editor;
    e.SetWordString("abcdef abcxyz");
    e.SetAutocompletionNumber(3);
    QAbstractItemView* popup = e.Completer()->popup();
    QTest::keyClicks(&e, "abc");
    ASSERT_TRUE(popup->isVisible());
    const int firstX = popup->x();
    EXPECT_GE(popup->y(), e.mapToGlobal(e.cursorRect().bottomLeft()).y());
    QTest::keyClicks(&e, "q");
    EXPECT_FALSE(popup->isVisible());
    QTest::keyClicks(&e, "qq");
    EXPECT_FALSE(popup->isVisible());
    // The text so far is abcqqq; the space starts a new word, so the prefix is abc alone again and
    // both words of the list match.
    QTest::keyClicks(&e, " abc");
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(e.Completer()->completionPrefix(), "abc");
    EXPECT_EQ(popup->model()->rowCount(), 2);
    EXPECT_GT(popup->x(), firstX);  // placed at the second word, not left where the first was
    EXPECT_GE(popup->y(), e.mapToGlobal(e.cursorRect().bottomLeft()).y());
}

TEST(EditorCompletion, ShortcutAndTab) {
    Shown s;
    auto& e = s.editor;
    e.SetWordString("alpha beta");
    // Tab now has two jobs: with a word before the caret it opens the list and adds nothing to the
    // text, without one it indents.
    e.SetAutocompletionKey(Qt::Key_Tab, Qt::NoModifier);
    QTest::keyClick(&e, Qt::Key_Tab);  // no word before the cursor: spaces
    EXPECT_EQ(e.toPlainText(), "    ");
    EXPECT_FALSE(e.Completer()->popup()->isVisible());
    e.clear();
    QTest::keyClicks(&e, "al");
    QTest::keyClick(&e, Qt::Key_Tab);
    EXPECT_TRUE(e.Completer()->popup()->isVisible());
    EXPECT_EQ(e.toPlainText(), "al");
    // Emitted by hand in place of a choice in the list. The chosen word has to take the place of
    // the typed part: al becomes alpha, not alalpha.
    emit e.Completer()->activated("alpha");
    EXPECT_EQ(e.toPlainText(), "alpha");
    EXPECT_EQ(e.GetAutocompletionKey(), "Tab");

    e.Completer()->popup()->hide();
    e.clear();
    // With completion off the same key just indents, now by the set width of 3 instead of the 4
    // spaces seen above.
    e.SetAutocompletionEnable(false);
    e.SetTabWidth(3);
    QTest::keyClick(&e, Qt::Key_Tab);
    EXPECT_EQ(e.toPlainText(), "   ");
}

TEST(EditorCompletion, UpAndDownWrapWithNothingSelected) {
    Shown s;
    auto& e = s.editor;
    e.SetWordString("abc abd abe");
    e.SetAutocompletionNumber(2);
    QTest::keyClicks(&e, "ab");
    QAbstractItemView* popup = e.Completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    // With no current row the next key has to wrap: Up goes to the last of the three rows, index
    // 2, and Down to the first. The keys go to the popup, which takes the keyboard while it is
    // open.
    popup->setCurrentIndex(QModelIndex());
    QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(popup->currentIndex().row(), 2);
    popup->setCurrentIndex(QModelIndex());
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->currentIndex().row(), 0);
}

TEST(EditorCompletion, WordLists) {
    EditorBase e;
    // Words are sorted and held once, and each is followed by a semicolon when read back, so "b a
    // b" gives "a;b;".
    e.SetWordString("b a b");
    EXPECT_EQ(e.GetWordString(), "a;b;");
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines are trimmed and repeats dropped, but the blank line counts as an empty word. Sorted,
    // it comes first, which is why the result starts with a semicolon.
    f.write("x\n\n  y \nx\n");
    f.close();
    e.SetWordFile(path);
    EXPECT_EQ(e.GetWordFile(), path);
    EXPECT_EQ(e.GetWordString(), ";x;y;");
    // A file that does not exist leaves an empty list, not the words of the previous file.
    e.SetWordFile(dir.filePath("missing.txt"));
    EXPECT_EQ(e.GetWordString(), "");
    e.SetWordString("");
    EXPECT_EQ(e.GetWordString(), "");
    // Without a completer, setting words has no effect and reading them gives an empty string.
    e.SetCompleter(nullptr);
    e.SetWordString("q");
    EXPECT_EQ(e.GetWordString(), "");
}

TEST(EditorBaseLook, CurrentLineHighlight) {
    EditorBase e;
    EXPECT_EQ(e.extraSelections().size(), 1);
    e.SetCurrentLineColor(Qt::cyan);
    EXPECT_EQ(e.extraSelections().value(0).format.background().color(), QColor(Qt::cyan));
    e.setReadOnly(true);
    e.HighlightCurrentLine();
    EXPECT_TRUE(e.extraSelections().isEmpty());
}

TEST(EditorIndent, EnterIndentsTheNewLine) {
    struct Case {
        // A line that opens a block indents the next by four more than itself, and a plain line
        // passes its own indentation on. A split in the middle, here right after if at position 6,
        // adds none, and with style 1 the new line stays empty.
        const char* text;
        int cursor;  // -1: end of text
        int autoIndentStyle;
        const char* expect;
    } cases[] = {
        {"    if x > 0", -1, 0, "    if x > 0\n        "},
        {"    x = 1", -1, 0, "    x = 1\n    "},
        {"if x, y = 1, end", -1, 0, "if x, y = 1, end\n    "},
        {"function y = f(x)", -1, 0, "function y = f(x)\n    "},
        {"    if x > 0", 6, 0, "    if\n x > 0"},
        {"    if x > 0", -1, 1, "    if x > 0\n"},
        {"\tif x", -1, 0, "\tif x\n"},  // tabs are not indentation
    };
    for (const auto& c : cases) {
        // Declared before the editor, so the editor goes first and never holds a lexer that is
        // already destroyed.
        LexerVezado lexer;
        lexer.SetAutoIndentStyle(c.autoIndentStyle);
        EditorBase e;
        e.SetLexer(&lexer);
        e.setPlainText(c.text);
        QTextCursor tc = e.textCursor();
        if (c.cursor < 0)
            tc.movePosition(QTextCursor::End);
        else
            tc.setPosition(c.cursor);
        e.setTextCursor(tc);
        QTest::keyClick(&e, Qt::Key_Return);
        EXPECT_EQ(e.toPlainText(), c.expect) << c.text;
    }
}

TEST(EditorIndent, BlockEndMovesBack) {
    struct Case {
        // A typed end moves to the indentation of the block it closes, from 8 to 4 under the for.
        // Blocks closed further up are skipped: in the nested case the inner end belongs to the
        // if, so the new one goes to column 0 with the for.
        const char* before;
        const char* typed;
        // Typing "ending" key by key would pass through "end" and move the line back on the way,
        // so these cases insert the word in one edit.
        bool asOneEdit;
        int autoIndentStyle;
        const char* expect;
    } cases[] = {
        {"    for k = 1:3\n        x = k;\n        ", "end", false, 0, "    for k = 1:3\n        x = k;\n    end"},
        {"    for k = 1:3\n        ", "ending", true, 0, "    for k = 1:3\n        ending"},
        {"    for k = 1:3\n        ", "endfunction", true, 0, "    for k = 1:3\n        endfunction"},
        {"    for k = 1:3\n        ", "end", false, 1, "    for k = 1:3\n        end"},
        {"for i = 1:2\n    if a\n        b\n    end\n    ", "end", false, 0,
         "for i = 1:2\n    if a\n        b\n    end\nend"},
        {"        ", "end", false, 0, "        end"},  // no opener above
    };
    for (const auto& c : cases) {
        LexerVezado lexer;
        lexer.SetAutoIndentStyle(c.autoIndentStyle);
        EditorBase e;
        e.SetLexer(&lexer);
        e.setPlainText(c.before);
        e.moveCursor(QTextCursor::End);
        if (c.asOneEdit)
            e.insertPlainText(c.typed);
        else
            QTest::keyClicks(&e, c.typed);
        EXPECT_EQ(e.toPlainText(), c.expect) << c.before << "|" << c.typed;
    }
}

TEST(EditorBaseLook, LexerMovesBetweenEditors) {
    LexerVezado lexer;
    EditorBase first, second;
    first.SetLexer(&lexer);
    // A lexer serves one editor at a time, so setting it here takes it from the first editor.
    second.SetLexer(&lexer);
    EXPECT_EQ(first.GetLexer(), nullptr);
    EXPECT_EQ(lexer.Editor(), &second);
    first.SetLexer(nullptr);  // must not detach the lexer from the second editor
    EXPECT_EQ(lexer.Editor(), &second);
    EXPECT_EQ(second.GetLexer(), &lexer);
}

TEST(EditorCompletion, SettingTheHeldCompleterAgainKeepsIt) {
    EditorBase e;
    QCompleter* held = e.Completer();
    e.SetCompleter(held);
    // Setting the same completer must not drop the one in use; the word list below shows that it
    // still works.
    ASSERT_EQ(e.Completer(), held);
    e.SetWordString("b a");
    EXPECT_EQ(e.GetWordString(), "a;b;");
    auto* other = new QCompleter(&e);
    e.SetCompleter(other);
    EXPECT_EQ(e.Completer(), other);
    // A completer is tied to the editor when it is set; the parent given to its constructor does
    // not do that.
    EXPECT_EQ(other->widget(), &e);
}

// With a highlighter on, a key typed inside a line lays out and repaints that line alone.
TEST(EditorTyping, AKeyRelaysOutOnlyItsLine) {
    LexerVezado lexer;
    EditorBase editor;
    editor.SetLexer(&lexer);
    editor.setPlainText("x = 'text'; % note\ny = \"more\" + 2;\n/* open\nstill */ z = 3;\n");
    editor.resize(400, 300);
    editor.show();
    QTextCursor c(editor.document()->findBlockByNumber(1));
    c.setPosition(c.position() + 5);
    editor.setTextCursor(c);
    int whole = 0, lines = 0;
    QAbstractTextDocumentLayout* layout = editor.document()->documentLayout();
    QObject::connect(layout, &QAbstractTextDocumentLayout::update, &editor, [&](const QRectF& r) {
        // Qt's layout asks for a full repaint with a rectangle 1e9 high by default, so a height
        // above 1e8 counts as the whole view.
        if (r.height() > 1e8) ++whole;
    });
    QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock, &editor, [&](const QTextBlock&) { ++lines; });
    QTest::keyClicks(&editor, "ab");
    EXPECT_EQ(whole, 0);
    EXPECT_GE(lines, 2);
    EXPECT_EQ(editor.document()->findBlockByNumber(1).text(), "y = \"abmore\" + 2;");
    // A new line changes the line count: the whole view follows.
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_GE(whole, 1);
}

// The line-number strip is repainted only where a number can change: not for a key inside a line,
// but from the new line down after Enter, and wholly after a pasted block or a scroll.
TEST(EditorTyping, NumberStripRepaintsWhereNumbersMove) {
    LexerVezado lexer;
    EditorBase editor;
    editor.SetMarginType(0, MarginArea::NumberMargin);
    editor.EnableAutoLineNumber(0, true);
    editor.SetLexer(&lexer);
    // The 200 lines grow to 203 in this test, so the numbers stay three digits wide and the
    // automatic width gives no reason of its own to repaint.
    editor.setPlainText(lines(200));
    editor.resize(400, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    MarginArea* strip = marginOf(editor, 0);
    ASSERT_NE(strip, nullptr);
    PaintLog log;
    strip->installEventFilter(&log);
    auto settle = [&] {
        // The log is cleared before events run, so afterwards it holds what the pending change
        // painted. The second round takes up paints queued while the first was handled.
        log.painted = QRegion();
        QApplication::processEvents();
        QApplication::processEvents();
    };
    QTextCursor c(editor.document()->findBlockByNumber(2));
    c.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(c);
    settle();

    QTest::keyClicks(&editor, "ab");
    settle();
    EXPECT_TRUE(log.painted.isEmpty());
    EXPECT_EQ(editor.document()->findBlockByNumber(2).text(), "2ab");

    // A one-pixel row near the lower end: if it was painted after Enter near the top, the repaint
    // reached down the strip.
    const QRect bottomRow(0, strip->height() - 2, strip->width(), 1);
    QTest::keyClick(&editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(log.painted.contains(bottomRow)) << "numbers below a new line move";

    settle();
    editor.insertPlainText("x\ny\n");
    QApplication::processEvents();
    EXPECT_TRUE(log.painted.contains(strip->rect()));

    settle();
    editor.verticalScrollBar()->setValue(50);
    QApplication::processEvents();
    EXPECT_TRUE(log.painted.contains(bottomRow));
}

// Hiding or showing a line (as folding does) changes the lines the view scrolls over, though the
// change stays inside that line.
TEST(EditorTyping, HiddenLinesLeaveTheScrolledLines) {
    EditorBase editor;
    editor.setPlainText(lines(10));
    editor.resize(400, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTextDocument* doc = editor.document();
    auto setShown = [&](int first, int last, bool shown) {
        for (int line = first; line <= last; ++line) {
            QTextBlock b = doc->findBlockByNumber(line);
            b.setVisible(shown);
            // Changing the visibility does not tell the layout by itself; marking the block dirty
            // makes it count the lines again.
            doc->markContentsDirty(b.position(), b.length());
        }
    };
    const qreal shownLines = doc->documentLayout()->documentSize().height();
    EXPECT_EQ(shownLines, 10);
    setShown(3, 5, false);
    EXPECT_EQ(doc->documentLayout()->documentSize().height(), shownLines - 3);
    EXPECT_EQ(doc->findBlockByNumber(4).lineCount(), 0);
    setShown(3, 5, true);
    EXPECT_EQ(doc->documentLayout()->documentSize().height(), shownLines);
    EXPECT_EQ(doc->findBlockByNumber(4).lineCount(), 1);
}

// The caret's line, its neighbours and the lines in view keep their shaped glyphs between layouts,
// and a typed key lays its line out once: after typing, a line growing past the others, Enter,
// joins, lines split, joined and pasted at a line's start, scrolls, a zoom and caret moves, the
// view paints and scrolls as an editor given the same text at once, and lines the caret and the
// view left stop keeping their glyphs.
TEST(EditorTyping, KeptGlyphsPaintWhatAFreshEditorPaints) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("    y%1 = 'text %1' + x(%1); %% note %1\n").arg(i) + (i % 3 ? "end\n" : "/* b */ z = 1;\n");
    // Two lexers, because setting one lexer on the second editor would take it from the first.
    LexerVezado lexer, freshLexer;
    EditorBase editor, fresh;
    editor.SetLexer(&lexer);
    fresh.SetLexer(&freshLexer);
    for (EditorBase* e : {&editor, &fresh}) {
        // Without wrapping, the longest line sets the range of the horizontal bar, which sameView
        // compares to catch a line width that was not measured again.
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setCursorWidth(0);  // the caret blinks in one editor only
        e->resize(500, 300);
        e->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    }
    editor.setPlainText(text);
    auto caretTo = [](EditorBase& e, int line, int column) {
        QTextCursor c(e.document()->findBlockByNumber(line));
        c.setPosition(c.position() + column);
        e.setTextCursor(c);
    };
    // The lines keeping their glyphs that are neither in view nor beside the caret.
    auto strayKeptLines = [](const EditorBase& e) {
        const int first = e.cursorForPosition(QPoint(0, 0)).blockNumber();
        const int last = e.cursorForPosition(QPoint(0, e.viewport()->height() - 1)).blockNumber();
        const int caret = e.textCursor().blockNumber();
        QList<int> stray;
        for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next()) {
            const int n = b.blockNumber();
            // cacheEnabled() on a block's layout tells that its glyphs are kept. A line counts as
            // stray when it lies outside the view and more than one line from the caret.
            if (b.layout()->cacheEnabled() && (n < first || n > last) && std::abs(n - caret) > 1) stray << n;
        }
        return stray;
    };
    auto sameView = [&](const char* step) {
        fresh.setPlainText(editor.toPlainText());
        const QTextCursor at = editor.textCursor();
        caretTo(fresh, at.blockNumber(), at.positionInBlock());
        // Scrolling comes after the caret: setting a caret may scroll to show it and would undo
        // the copied position.
        fresh.verticalScrollBar()->setValue(editor.verticalScrollBar()->value());
        fresh.horizontalScrollBar()->setValue(editor.horizontalScrollBar()->value());
        QApplication::processEvents();
        EXPECT_EQ(editor.viewport()->grab().toImage(), fresh.viewport()->grab().toImage()) << step;
        EXPECT_EQ(strayKeptLines(editor), QList<int>()) << step;
        EXPECT_EQ(editor.horizontalScrollBar()->maximum(), fresh.horizontalScrollBar()->maximum()) << step;
    };
    caretTo(editor, 4, 12);
    QTest::keyClicks(&editor, "abc");
    sameView("typed inside a string");
    QTest::keyClicks(&editor, QString(70, QLatin1Char('m')));
    sameView("the line grew past the others");
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "end");
    sameView("new line");
    caretTo(editor, 6, 0);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClicks(&editor, "q");
    sameView("joined to the line above");
    // One key on each of the 22 lines from 8 to 29, so the caret leaves a trail of lines that have
    // to give their glyphs up once they are out of view.
    for (int line = 8; line < 30; ++line) {
        caretTo(editor, line, 3);
        QTest::keyClicks(&editor, "w");
    }
    sameView("caret moved down the lines");
    for (int i = 0; i < 6; ++i) {
        caretTo(editor, 12 + i, 0);
        QTest::keyClick(&editor, Qt::Key_Return);
        caretTo(editor, 20, 0);
        QTest::keyClick(&editor, Qt::Key_Backspace);
    }
    sameView("lines split and joined at their start");
    for (int i = 0; i < 3; ++i) {
        caretTo(editor, 14, 0);
        editor.insertPlainText("p = 1;\nq = 2;\nr = 3;\n");
    }
    sameView("lines pasted at a line's start");
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
    QApplication::processEvents();
    sameView("scrolled to the end");
    // The view jumps from the end back to the upper part, so lines kept at the end have to be
    // released.
    editor.verticalScrollBar()->setValue(3);
    QApplication::processEvents();
    caretTo(editor, 8, 2);
    QTest::keyClick(&editor, Qt::Key_Return);
    sameView("scrolled back and a line split in view");
    // Both lexers are zoomed, as copying the text in sameView does not carry the font over.
    lexer.ZoomChange(1);
    freshLexer.ZoomChange(1);
    QTest::keyClicks(&editor, "k");
    sameView("zoomed");
    editor.setPlainText("a = 1;\nb = 2;\n");
    caretTo(editor, 1, 2);
    QTest::keyClicks(&editor, "x");
    sameView("new text");
}
