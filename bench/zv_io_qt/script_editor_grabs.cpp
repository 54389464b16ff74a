// Grabs the script editor after a series of edits (letters, Enter, joins, folds, undo, paste,
// scroll, zoom) as PNG files, from the screen (what the repaints left there) and from the widget
// (drawn whole), to compare two builds byte for byte.
// Run under an X server: QT_QPA_PLATFORM=xcb build/bench/bench_zv_io_qt_script_editor_grabs OUT_DIR
#include <zelvara/zv_io_qt/script_editor.hpp>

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

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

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
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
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
             caretAtEnd(editor, 302);
             type(w, QStringLiteral("\nif a\n"));
         }},
        {"end typed", [&] { type(w, QStringLiteral("end\n")); }},
        {"backspace joining lines", [&] {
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
             while (!editor.textCursor().block().text().startsWith(QLatin1String("%%")))
                 editor.moveCursor(QTextCursor::Down);
             editor.moveCursor(QTextCursor::EndOfBlock);
             key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }},
        {"scroll", [&] {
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
    };
    int n = 0;
    for (const auto& [name, step] : steps) {
        step();
        settle();
        const QString stem = QStringLiteral("%1/%2").arg(out).arg(n, 2, 10, QLatin1Char('0'));
        editor.grab().save(stem + QStringLiteral("-widget.png"));
        editor.screen()->grabWindow(editor.winId()).save(stem + QStringLiteral("-screen.png"));
        std::printf("%02d %s\n", n, name);
        ++n;
    }
    QFile text(out + QStringLiteral("/text.txt"));
    if (text.open(QIODevice::WriteOnly)) text.write(editor.toPlainText().toUtf8());
    return 0;
}
