// Grabs the script editor after a series of edits (letters, Enter, joins, folds, undo, paste,
// scroll, zoom), then, in a script without sections, after moves of the caret line (across lines,
// with selections, over tokens with a background of their own and the find highlight, wrapped,
// scrolled sideways), as PNG files, from the screen (what the repaints left there) and from the
// widget (drawn whole), to compare two builds byte for byte.
// Run under an X server: QT_QPA_PLATFORM=xcb build/bench/bench_zv_io_qt_script_editor_grabs OUT_DIR
#include <zelvara/zv_io_qt/script_editor.hpp>

#include <zelvara/ZxViewBase/lexer_vezado.hpp>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <cstdio>
#include <functional>
#include <vector>

#include "sample_script.hpp"

namespace {

QString script(int lines) { return sample_script(lines, true); }

// Five rounds of events and a 20 ms wait, at least 100 ms in all, so that repaints and short
// timers started by a step have run before its pictures are taken.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// Sends the pair straight to the widget and returns once both are handled, without going through
// the window system. Keys that should insert something need their text here; the caret and
// shortcut keys leave it empty.
void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A line break becomes Return carrying "\r". A letter gets its own key code, 'x' giving Key_A +
// 23, and any other character goes out as Key_Space with its real text. The code arithmetic holds
// for the letters a to z only, so keep the typed strings to those, blanks and line breaks.
void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c == '\n')
            key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            key(w, c.isLetter() ? Qt::Key_A + (c.toLower().unicode() - 'a') : Qt::Key_Space, Qt::NoModifier, QString(c));
    }
}

void caretAt(MScriptEditor& e, int line, int column) {
    QTextCursor c(e.document()->findBlockByNumber(line));
    // A block's length counts its closing separator, so length - 1 is the end of the text: a
    // column past it stops there, and an empty line, of length 1, gives column 0.
    c.setPosition(c.position() + std::min(column, c.block().length() - 1));
    e.setTextCursor(c);
}

void caretAtEnd(MScriptEditor& e, int line) {
    QTextCursor c(e.document()->findBlockByNumber(line));
    c.movePosition(QTextCursor::EndOfBlock);
    e.setTextCursor(c);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // Set before QApplication exists, so that files looked up under HOME come from an empty folder
    // and not from the user's own settings, which could change the pictures.
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    // Checked after QApplication has been built, because that takes Qt's own options out of argc
    // and argv; what is left at argv[1] is the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    MScriptEditor editor(nullptr, true);
    editor.resize(900, 600);
    editor.show();
    (void)QTest::qWaitForWindowExposed(&editor);
    editor.setPlainText(script(600));
    caretAtEnd(editor, 300);
    editor.centerCursor();
    editor.setFocus();
    settle();

    QWidget* w = &editor;
    // The steps share one editor and each starts from the text, caret, folds and zoom the one
    // before left. Line numbers count from 0 in the document as it is by then, so adding, dropping
    // or moving a step shifts what later ones hit and renumbers their files; both builds need the
    // same list.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"start", [] {}},
        {"letters", [&] { type(w, QStringLiteral("abc")); }},
        {"enter at a line end", [&] { key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
        {"enter again and a word", [&] { type(w, QStringLiteral("\nxy")); }},
        {"enter inside a line", [&] {
             caretAt(editor, 305, 8);
             key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }},
        {"enter after an if line", [&] {
             // The leading line break gives the "if" a line of its own; the closing one is the
             // Enter whose indentation is to be seen.
             caretAtEnd(editor, 302);
             type(w, QStringLiteral("\nif a\n"));
         }},
        {"end typed", [&] { type(w, QStringLiteral("end\n")); }},
        {"backspace joining lines", [&] {
             // At column 0 there is nothing to the left in the line, so the first Backspace takes
             // the line break; the second then works from the place where the lines met.
             caretAt(editor, 306, 0);
             key(w, Qt::Key_Backspace);
             key(w, Qt::Key_Backspace);
         }},
        {"delete joining lines", [&] {
             caretAtEnd(editor, 303);
             key(w, Qt::Key_Delete);
         }},
        {"fold a block", [&] {
             for (const auto& b : editor.FoldRanges().keys())
                 if (b > 290) {
                     emit editor.signalClickMessage(3, b, nullptr);
                     break;
                 }
         }},
        {"enter above the fold", [&] {
             // Above the folded block, so the extra line pushes the fold down.
             caretAtEnd(editor, 288);
             key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }},
        {"enter below the fold", [&] {
             caretAtEnd(editor, 320);
             key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }},
        {"undo twice", [&] {
             key(w, Qt::Key_Z, Qt::ControlModifier);
             key(w, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"redo", [&] { key(w, Qt::Key_Y, Qt::ControlModifier); }},
        {"paste lines", [&] {
             QApplication::clipboard()->setText(QStringLiteral("if q\n    r = 1;\nend\n"));
             caretAt(editor, 296, 0);
             key(w, Qt::Key_V, Qt::ControlModifier);
         }},
        {"delete a selection of lines", [&] {
             QTextCursor c(editor.document()->findBlockByNumber(292));
             c.setPosition(editor.document()->findBlockByNumber(299).position(), QTextCursor::KeepAnchor);
             editor.setTextCursor(c);
             key(w, Qt::Key_Delete);
         }},
        {"enter on a section header", [&] {
             caretAtEnd(editor, 299);
             // Needs a header somewhere below the caret to end, which the sectioned script
             // provides every twelve lines.
             while (!editor.textCursor().block().text().startsWith(QLatin1String("%%")))
                 editor.moveCursor(QTextCursor::Down);
             editor.moveCursor(QTextCursor::EndOfBlock);
             key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }},
        {"scroll", [&] {
             // The scroll bar of a plain text edit counts lines, so this moves the view by seven
             // and leaves the caret alone for the Enter that follows.
             editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->value() + 7);
         }},
        {"enter after scrolling", [&] { key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
        {"zoom in", [&] { key(w, Qt::Key_Equal, Qt::ControlModifier, QStringLiteral("=")); }},
        {"enter at the last line", [&] {
             editor.moveCursor(QTextCursor::End);
             type(w, QStringLiteral("\nfor i\n"));
         }},
        {"enter at the first line", [&] {
             editor.moveCursor(QTextCursor::Start);
             key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }},
        // The caret line with no section shading it.
        {"a script without sections", [&] {
             // Replaces the whole document, and with it the undo history; line numbers from here
             // on refer to this script.
             editor.setPlainText(sample_script(600, false));
             caretAtEnd(editor, 300);
             editor.centerCursor();
         }},
        {"letters without sections", [&] { type(w, QStringLiteral("abc")); }},
        {"caret down three lines", [&] {
             // No events are processed between the three keys, so repaints requested with update()
             // are merged and drawn in settle().
             for (int i = 0; i < 3; ++i) key(w, Qt::Key_Down);
         }},
        {"caret up a line", [&] { key(w, Qt::Key_Up); }},
        {"caret to the line start", [&] { key(w, Qt::Key_Home); }},
        {"selection to the line end", [&] { key(w, Qt::Key_End, Qt::ShiftModifier); }},
        {"selection over two lines", [&] {
             key(w, Qt::Key_Down, Qt::ShiftModifier);
             key(w, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"selection back to the caret line", [&] {
             // The anchor is still where Home left it. Two Ups take back the two lines, and Left
             // leaves the selection a character short of where End had put it.
             key(w, Qt::Key_Up, Qt::ShiftModifier);
             key(w, Qt::Key_Up, Qt::ShiftModifier);
             key(w, Qt::Key_Left, Qt::ShiftModifier);
         }},
        {"selection gone", [&] { key(w, Qt::Key_Right); }},
        {"keywords with a paper of their own", [&] {
             // This colour is not reset, so it stays in the pictures of the later steps too.
             if (Lexer* lexer = editor.GetLexer()) lexer->SetPaper(QColor(255, 214, 160), LexerVezado::Keyword);
             caretAt(editor, 302, 6);
         }},
        {"caret off the keyword line", [&] { key(w, Qt::Key_Down); }},
        {"the find highlight", [&] { (void)editor.search(QStringLiteral("numel"), false, false, false); }},
        {"caret on a found word", [&] { key(w, Qt::Key_Left); }},
        {"caret below the found word", [&] { key(w, Qt::Key_Down); }},
        {"find highlight cleared", [&] { editor.recoverReg(); }},
        {"an empty line", [&] {
             caretAtEnd(editor, 303);
             key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }},
        {"a line of blanks", [&] { type(w, QStringLiteral("      ")); }},
        {"caret line colour changed", [&] { editor.SetCurrentLineColor(QColor(200, 40, 40, 60)); }},
        {"fold above the caret", [&] {
             for (const auto& b : editor.FoldRanges().keys())
                 if (b > 290 && b < 303) {
                     emit editor.signalClickMessage(3, b, nullptr);
                     break;
                 }
         }},
        {"caret below the fold", [&] {
             caretAtEnd(editor, 320);
             key(w, Qt::Key_Up);
         }},
        {"zoom out", [&] { key(w, Qt::Key_Minus, Qt::ControlModifier, QStringLiteral("-")); }},
        {"a long line scrolled sideways", [&] {
             caretAtEnd(editor, 310);
             type(w, QString(120, QLatin1Char('w')) + QStringLiteral(" end"));
         }},
        {"back to the line start", [&] { key(w, Qt::Key_Home); }},
        {"lines wrapped", [&] {
             editor.setLineWrapMode(QPlainTextEdit::WidgetWidth);
             caretAtEnd(editor, 310);
         }},
        {"caret moved in wrapped lines", [&] {
             // With wrapping on, Up goes by drawn rows, so it can stay within one document line.
             key(w, Qt::Key_Up);
             key(w, Qt::Key_Up);
         }},
        {"back on the wrapped line", [&] {
             key(w, Qt::Key_Down);
             key(w, Qt::Key_Down);
             key(w, Qt::Key_Home);
         }},
        {"no wrapping again", [&] {
             editor.setLineWrapMode(QPlainTextEdit::NoWrap);
             key(w, Qt::Key_Down);
         }},
    };
    int n = 0;
    for (const auto& [name, step] : steps) {
        step();
        settle();
        // Two digits with a leading zero, 3 giving "03", keep the files in step order when sorted
        // by name.
        const QString stem = QStringLiteral("%1/%2").arg(out).arg(n, 2, 10, QLatin1Char('0'));
        editor.grab().save(stem + QStringLiteral("-widget.png"));
        // Reads the window's pixels from the screen, so another window lying over the editor would
        // show up here. A difference from the widget picture points to an area that a partial
        // repaint left stale.
        editor.screen()->grabWindow(editor.winId()).save(stem + QStringLiteral("-screen.png"));
        std::printf("%02d %s\n", n, name);
        ++n;
    }
    // The final text lets a difference in editing be told from one in painting.
    QFile text(out + QStringLiteral("/text.txt"));
    if (text.open(QIODevice::WriteOnly)) text.write(editor.toPlainText().toUtf8());
    return 0;
}
