// The script editor beside a plain QPlainTextEdit: key-to-paint latency of typing in a 10,000-line
// script (also against a plain editor carrying the same highlighter: any syntax highlighter makes
// the plain-text layout repaint the whole view on every key), opening a 300,000-byte file (the
// plain editor with the same highlighter on its document) and counting a word's matches in the
// 10,000-line script.
// Run under an X server: QT_QPA_PLATFORM=xcb DISPLAY=:N build/bench/bench_zv_io_qt_script_editor_bench
// (--typing: the typing rows alone; --enter: those and Enter at the end of a line; --editor-typing and
// --editor-enter: the script editor's letters or Enter keys alone)
#include <zelvara/zv_io_qt/command_highlighter.hpp>
#include <zelvara/zv_io_qt/script_editor.hpp>

#include <zelvara/ZxViewBase/lexer_vezado.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "sample_script.hpp"

namespace {

double ms(qint64 ns) { return double(ns) / 1e6; }

struct Stats {
    double median = 0, worst = 0;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

QString script(int lines) { return sample_script(lines, false); }

// Records when a paint of the editor's text area has finished.
template <class Editor>
class Timed : public Editor {
public:
    using Editor::Editor;
    qint64 paintedAt = -1;
    QElapsedTimer* clock = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override {
        Editor::paintEvent(e);
        if (clock) paintedAt = clock->nsecsElapsed();
    }
};

// With `enter`, each timed key is an Enter at the end of a line, taken back by a Backspace
// that is not timed.
template <class Editor>
Stats typing(Editor& editor, const QString& text, int keys, bool enter = false) {
    // Both without line wrapping, as the script editor is; each line takes 40 keys, so that no key
    // scrolls sideways.
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.resize(900, 600);
    editor.show();
    (void)QTest::qWaitForWindowExposed(&editor);
    editor.setPlainText(text);
    auto toLine = [&](int n) {
        QTextCursor c(editor.document()->findBlockByNumber(n));
        c.movePosition(QTextCursor::EndOfBlock);
        editor.setTextCursor(c);
    };
    toLine(5000);
    editor.centerCursor();
    editor.setFocus();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    editor.clock = &clock;
    std::vector<double> took;
    const QString letters = QStringLiteral("abcdefghij");
    for (int i = 0; i < keys; ++i) {
        if (i > 0 && i % 40 == 0) {
            toLine(5000 + i / 40);
            QApplication::processEvents();
        }
        const QChar ch = enter ? QChar('\r') : letters[i % letters.size()];
        const int key = enter ? int(Qt::Key_Return) : Qt::Key_A + (ch.unicode() - 'a');
        editor.paintedAt = -1;
        const qint64 sent = clock.nsecsElapsed();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&editor, &press);
        QApplication::sendEvent(&editor, &release);
        while (editor.paintedAt < 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
        took.push_back(ms(editor.paintedAt - sent));
        if (enter) {
            // The new line and its indentation go again, the caret back at the end of the line.
            const QTextBlock added = editor.textCursor().block();
            QTextCursor c(added.previous());
            c.movePosition(QTextCursor::EndOfBlock);
            c.setPosition(added.position() + added.length() - 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            editor.setTextCursor(c);
            QApplication::processEvents();
        }
    }
    editor.clock = nullptr;
    return stats(took);
}

// The script editor's highlighter with the lexer's style table on a plain editor's document.
void highlight(QPlainTextEdit& editor) {
    auto* lexer = new LexerVezado(&editor);
    auto* h = new KRN::CommandHighlighter(lexer);
    lexer->SetHighlighter(h);
    lexer->InitHighlighter();
    h->setDocument(editor.document());
}

// Opening: a new editor, the text set, until its first paint.
template <class Make>
double open(Make make, const QString& text) {
    QElapsedTimer clock;
    clock.start();
    auto editor = make();
    editor->clock = &clock;
    editor->resize(900, 600);
    editor->setPlainText(text);
    editor->show();
    while (editor->paintedAt < 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double took = ms(editor->paintedAt);
    delete editor;
    return took;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QString text = script(10000);
    const int keys = 1000;

    // "--editor-enter" times the script editor's Enter keys alone, for profiling them.
    if (argc > 1 && QByteArray(argv[1]) == "--editor-enter") {
        Timed<MScriptEditor> oursEnter(nullptr, true);
        const Stats f = typing(oursEnter, text, keys, true);
        std::printf("Enter in 10,000 lines, key to end of paint (ms, %d keys): editor median %.2f worst %.2f\n", keys,
                    f.median, f.worst);
        return 0;
    }
    Timed<MScriptEditor> ours(nullptr, true);
    const Stats a = typing(ours, text, keys);
    ours.hide();
    // "--editor-typing" times the script editor's keys alone, for profiling them.
    if (argc > 1 && QByteArray(argv[1]) == "--editor-typing") {
        std::printf("typing in 10,000 lines, key to end of paint (ms, %d keys): editor median %.2f worst %.2f\n", keys,
                    a.median, a.worst);
        return 0;
    }
    // The same editor with its lexer's patterns run as expressions, the hand-written scan dropped.
    Timed<MScriptEditor> byExpressions(nullptr, true);
    if (Lexer* lexer = byExpressions.GetLexer()) lexer->GetHighlighter()->SetScanner(nullptr);
    const Stats e = typing(byExpressions, text, keys);
    byExpressions.hide();
    Timed<QPlainTextEdit> plain;
    const Stats b = typing(plain, text, keys);
    plain.hide();
    Timed<QPlainTextEdit> lit;
    highlight(lit);
    const Stats c = typing(lit, text, keys);
    lit.hide();
    std::printf("typing in 10,000 lines, key to end of paint (ms, %d keys): editor median %.2f worst %.2f | "
                "plain median %.2f worst %.2f (ratio %.2f) | plain with the highlighter median %.2f worst %.2f "
                "(ratio %.2f)\n",
                keys, a.median, a.worst, b.median, b.worst, a.median / b.median, c.median, c.worst,
                a.median / c.median);
    std::printf("  editor with the lexer's expressions median %.2f worst %.2f (ratio to plain %.2f)\n", e.median, e.worst,
                e.median / b.median);
    // "--enter" also times Enter at the end of a line in the script editor and the plain one.
    if (argc > 1 && QByteArray(argv[1]) == "--enter") {
        Timed<MScriptEditor> oursEnter(nullptr, true);
        const Stats f = typing(oursEnter, text, keys, true);
        oursEnter.hide();
        Timed<QPlainTextEdit> plainEnter;
        const Stats g = typing(plainEnter, text, keys, true);
        std::printf("Enter in 10,000 lines, key to end of paint (ms, %d keys): editor median %.2f worst %.2f | plain "
                    "median %.2f worst %.2f (ratio %.2f)\n",
                    keys, f.median, f.worst, g.median, g.worst, f.median / g.median);
        return 0;
    }
    // "--typing" stops here, for profiling the keys alone.
    if (argc > 1 && QByteArray(argv[1]) == "--typing") return 0;

    // 300,000 bytes of script.
    QString big = script(8000);
    while (big.toUtf8().size() < 300000) big += QStringLiteral("x = 1;\n");
    big.truncate(big.lastIndexOf(QLatin1Char('\n'), 300000 - 1) + 1);
    std::vector<double> openOurs, openPlain;
    for (int r = 0; r < 5; ++r) {
        openOurs.push_back(open([] { return new Timed<MScriptEditor>(nullptr, true); }, big));
        openPlain.push_back(open(
            [] {
                auto* e = new Timed<QPlainTextEdit>();
                highlight(*e);
                return e;
            },
            big));
    }
    const Stats oa = stats(openOurs), ob = stats(openPlain);
    std::printf("opening %lld bytes to the first paint (ms, median of 5): editor %.1f | plain with highlighter %.1f | "
                "ratio %.2f\n",
                static_cast<long long>(big.toUtf8().size()), oa.median, ob.median, oa.median / ob.median);

    MScriptEditor counter(nullptr, true);
    counter.setPlainText(text);
    std::vector<double> counting;
    int count = 0, before = 0;
    for (int r = 0; r < 11; ++r) {
        QElapsedTimer t;
        t.start();
        counter.countAndMatch(counter.toPlainText(), QStringLiteral("end"), count, before);
        counting.push_back(ms(t.nsecsElapsed()));
    }
    std::printf("counting \"end\" in 10,000 lines (ms, median of 11): %.2f (%d matches)\n", stats(counting).median,
                count);
    return 0;
}
