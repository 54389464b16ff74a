// One QApplication on the X server the wrapper started, with a scratch HOME.
#include "zelvara/ZxViewBase/editor_base.hpp"
#include "zelvara/ZxViewBase/lexer_vezado.hpp"

#include "../../support/paint_log.hpp"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The current line filled by the editor under its text paints what its full-width selection
// painted (a wrapping editor, whose lines all fit, still draws it as that selection): on the
// screen after each step and drawn whole, with tokens carrying the paper and one of their own, a
// see-through line colour, selections on and across the line, an empty line and a changed colour.
// The line the caret left gets its token backgrounds back and loses the fill.
TEST(EditorBaseLook, CaretLineFilledAsItsSelection) {
    const QString text = QStringLiteral(
        "if x(1) > 0 % note\n    y = 'text' + sum(x);\n\nwhile b\n  end\nz = \"s\"; /* c */ for k = 1:3\n");
    LexerVezado lexer, selectionLexer;
    EditorBase editor, bySelection;
    editor.SetLexer(&lexer);
    bySelection.SetLexer(&selectionLexer);
    for (EditorBase* e : {&editor, &bySelection}) {
        e->setLineWrapMode(e == &editor ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->GetLexer()->SetPaper(QColor(255, 214, 160), LexerVezado::Keyword);
        e->SetCurrentLineColor(QColor(36, 160, 199, 25));
        e->setFocusPolicy(Qt::NoFocus);  // no caret blinks; the keys are sent to the editor
        e->setPlainText(text);
        e->resize(500, 200);
        e->move(e == &editor ? 0 : 520, 0);  // side by side: the screen is grabbed
        e->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    }
    auto both = [&](const std::function<void(EditorBase&)>& step) {
        step(editor);
        step(bySelection);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    auto caretTo = [](EditorBase& e, int line, int column, int keepFrom = -1) {
        QTextCursor c(e.document()->findBlockByNumber(line));
        if (keepFrom >= 0) c.setPosition(c.position() + keepFrom);
        c.setPosition(e.document()->findBlockByNumber(line).position() + column,
                      keepFrom >= 0 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        e.setTextCursor(c);
    };
    auto screen = [](EditorBase& e) {
        const QImage shot = e.screen()->grabWindow(e.winId()).toImage().copy(e.viewport()->geometry());
        EXPECT_EQ(shot.size(), e.viewport()->size());
        return shot;
    };
    auto same = [&](const char* step) {
        EXPECT_FALSE(editor.extraSelections().value(0).format.hasProperty(QTextFormat::FullWidthSelection)) << step;
        EXPECT_EQ(screen(editor), screen(bySelection)) << step << ": on the screen";
        EXPECT_EQ(editor.viewport()->grab().toImage(), bySelection.viewport()->grab().toImage()) << step;
    };
    both([&](EditorBase& e) { caretTo(e, 0, 4); });
    same("on a keyword line");
    both([](EditorBase& e) { QTest::keyClick(&e, Qt::Key_End); });
    same("at the line end");
    // Both lines are repainted across their width, the line left and the line reached.
    PaintLog log;
    QTest::qWait(50);
    editor.viewport()->installEventFilter(&log);
    both([](EditorBase& e) { QTest::keyClick(&e, Qt::Key_Down); });
    for (int line : {0, 1}) {
        const QRect at = editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(line)));
        EXPECT_TRUE(log.painted.contains(QRect(0, at.top(), editor.viewport()->width(), at.height()))) << line;
    }
    editor.viewport()->removeEventFilter(&log);
    same("moved down a line");
    both([](EditorBase& e) { QTest::keyClicks(&e, "ab"); });
    same("typed");
    both([&](EditorBase& e) { caretTo(e, 3, 7, 2); });
    same("a selection on the line");
    both([&](EditorBase& e) {
        QTextCursor c(e.document()->findBlockByNumber(1));
        c.setPosition(e.document()->findBlockByNumber(3).position() + 3, QTextCursor::KeepAnchor);
        e.setTextCursor(c);
    });
    same("a selection across lines");
    both([&](EditorBase& e) { caretTo(e, 2, 0); });
    same("an empty line");
    both([&](EditorBase& e) { caretTo(e, 5, 10); });
    same("tokens of several kinds");
    both([](EditorBase& e) { e.SetCurrentLineColor(QColor(200, 40, 40, 90)); });
    same("another colour");
    both([&](EditorBase& e) { caretTo(e, 4, 3); });
    same("the caret left the line");
    // A shading under the lines around the caret, the current line kept above it (as a section's).
    both([](EditorBase& e) {
        QTextEdit::ExtraSelection shade;
        shade.format.setBackground(QColor("#F4FAFC"));
        shade.format.setProperty(QTextFormat::FullWidthSelection, true);
        shade.cursor = QTextCursor(e.document()->findBlockByNumber(2));
        shade.cursor.setPosition(e.document()->findBlockByNumber(5).position(), QTextCursor::KeepAnchor);
        e.setExtraSelections({shade, e.extraSelections().value(0)});
    });
    EXPECT_EQ(screen(editor), screen(bySelection)) << "shaded: on the screen";
    EXPECT_EQ(editor.viewport()->grab().toImage(), bySelection.viewport()->grab().toImage()) << "shaded";
    // Gone with the next move (the shading, set again after each move, keeps the line as it is).
    both([](EditorBase& e) { QTest::keyClick(&e, Qt::Key_Up); });
    both([](EditorBase& e) { QTest::keyClick(&e, Qt::Key_Down); });
    same("shading gone");
}

// A rewrite of every line's stored formats (as a font change makes) reads the current line's own
// formats, not the ones its fill paints over: the line keeps its token backgrounds when the
// caret leaves it.
TEST(EditorBaseLook, RewrittenFormatsKeepTheCaretLinesBackgrounds) {
    LexerVezado lexer;
    EditorBase editor;
    editor.SetLexer(&lexer);
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    lexer.SetPaper(QColor(255, 214, 160), LexerVezado::Keyword);
    editor.setFocusPolicy(Qt::NoFocus);
    editor.setPlainText(QStringLiteral("if x\n    y = 1;\nend\n"));
    editor.resize(400, 150);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const auto papered = [&](int line) {
        int n = 0;
        for (const QTextLayout::FormatRange& r : editor.document()->findBlockByNumber(line).layout()->formats())
            n += r.format.background().color() == QColor(255, 214, 160);
        return n;
    };
    editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(0)));
    QApplication::processEvents();
    editor.viewport()->repaint();
    ASSERT_EQ(papered(0), 0) << "the filled line paints no token background";

    editor.RestoreCaretLineFormats();
    for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
        QList<QTextLayout::FormatRange> ranges = b.layout()->formats();
        for (QTextLayout::FormatRange& r : ranges) r.format.setFontPointSize(13);
        b.layout()->setFormats(ranges);
    }
    editor.document()->markContentsDirty(0, editor.document()->characterCount());
    editor.viewport()->repaint();
    EXPECT_EQ(papered(0), 0);

    QTextCursor below(editor.document()->findBlockByNumber(2));
    editor.setTextCursor(below);
    QApplication::processEvents();
    editor.viewport()->repaint();
    EXPECT_GT(papered(0), 0) << "the line left has its keyword's paper again";
    EXPECT_EQ(papered(2), 0);
}

}  // namespace
