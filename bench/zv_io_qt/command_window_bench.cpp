// The command window's costs beside plain Qt: streaming 100,000 output lines with the highlighter
// on (throttled while the command runs) and off, a disp loop's output in the drain's texts beside a
// plain QPlainTextEdit and a bare QTextDocument, opening the history list on a 100,000-line history
// file against a QListWidget of the same lines, and Tab over 5,000 workspace names against a plain
// QCompleter on a QStringListModel of the same names.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_zv_io_qt_command_window_bench
//      [output|transcript|history|tab]
// (one section only when named, to profile it).
#include "desktop_bench.hpp"

#include <zelvara/zv_io_qt/command_editor.hpp>
#include <zelvara/zv_io_qt/command_highlighter.hpp>
#include <zelvara/zv_io_qt/history_view.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using desktop_bench::median;
using desktop_bench::ms;

// 100,000 lines of output in the drain's steps: 1,000 texts of 100 lines, as a running command
// prints them.
double streamOutput(bool highlight, bool running) {
    // The editor is shown and exposed before the clock starts, so creating the window is not
    // counted.
    KRN::CommandEditor editor;
    editor.resize(900, 600);
    editor.show();
    (void)QTest::qWaitForWindowExposed(&editor);
    editor.highlighter()->setToHighlight(highlight);
    // The slot takes false while a command runs and true when idle, hence the negation.
    editor.highlighter()->slotSetRunStates(!running);
    QString chunk;
    for (int i = 0; i < 100; ++i) chunk += QStringLiteral("ans(%1) = 'value %1' %% of 3.25e-4, x'\n").arg(i);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 1000; ++i) {
        editor.appendOutput(chunk, 0);
        // Inside the clock on purpose: layout, painting and other work queued by the append are
        // part of the cost.
        QApplication::processEvents();
    }
    // Read before the idle state is restored, so whatever that change sets off is not in the
    // result.
    const double took = ms(t);
    editor.highlighter()->slotSetRunStates(true);
    return took;
}

// What `for k = 1:100000, disp(k); end` shows (300,000 lines) in the drain's texts of 3000 lines,
// each followed by an event pass: into the command window (0), a plain shown QPlainTextEdit (1) or
// a QTextDocument that no view shows (2).
double drainLines(int into) {
    QString text;
    // Each k adds three line ends, an empty line before the number and one after it, which makes
    // 300,000 lines from 100,000 values.
    for (int k = 1; k <= 100000; ++k) text += QStringLiteral("\n   ") + QString::number(k) + QStringLiteral("\n\n");
    QStringList chunks;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        // Stops just past the 3000th line end. At three lines a value, a chunk holds 1000 values,
        // and the whole text splits into 100 chunks with nothing left over.
        for (int n = 0; end < text.size() && n < 3000; ++end)
            if (text[end] == QLatin1Char('\n')) ++n;
        chunks << text.mid(at, end - at);
        at = end;
    }
    // All three targets are built for each call, but only the chosen one receives text, and the
    // bare document is never shown.
    KRN::CommandEditor editor;
    QPlainTextEdit plain;
    QTextDocument bare;
    bare.setUndoRedoEnabled(false);
    QPlainTextEdit* view = into == 0 ? &editor : into == 1 ? &plain : nullptr;
    if (view) {
        view->resize(900, 600);
        view->show();
        (void)QTest::qWaitForWindowExposed(view);
        // Undo is off for whichever target is used, as for the bare document above, so none of
        // them spends time on undo records.
        view->document()->setUndoRedoEnabled(false);
    }
    editor.highlighter()->slotSetRunStates(false);
    desktop_bench::settle();
    QElapsedTimer t;
    t.start();
    for (const QString& chunk : chunks) {
        if (into == 0) {
            editor.appendOutput(chunk, 0);
        } else {
            // A new cursor for each chunk, moved to the end, so text is appended wherever the
            // view's own cursor stands.
            QTextCursor cursor(view ? view->document() : &bare);
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(chunk);
            // Keeps the plain view on its newest line, as a console would be; the bare document
            // has nothing to scroll.
            if (view) view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        }
        QApplication::processEvents();
    }
    const double took = ms(t);
    editor.highlighter()->slotSetRunStates(true);
    return took;
}

// At namespace scope because variableBrief is a plain function with no captures, and because the
// pointer it hands out must stay valid after it returns. The tab section fills it.
std::string names;
// Ignores its input and gives back the address of names, not a copy, so the string must not be
// changed while a caller reads it.
bool variableBrief(void*, void*& out) {
    out = &names;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt picks its platform. It also
    // replaces whatever value the caller's environment had.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // HOME points at a temporary directory before any editor exists, so the history file written
    // below goes there and not into the user's own home. The directory is removed when main
    // returns.
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const int runs = 5;
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // With no argument each section runs. A name that matches none runs nothing and the program
    // still returns 0.
    const auto runs_section = [&only](const char* name) { return only.isEmpty() || only == QLatin1String(name); };

    std::vector<double> on, off, idle;
    // The three variants take turns within a round, so a slow spell of the machine falls on all of
    // them and not on one.
    for (int r = 0; r < runs && runs_section("output"); ++r) {
        on.push_back(streamOutput(true, true));
        off.push_back(streamOutput(false, true));
        idle.push_back(streamOutput(true, false));
    }
    // Tested again because the vectors are empty when the section was skipped, and there is then
    // no median to print.
    if (runs_section("output"))
        std::printf("100,000 output lines (ms, median of %d): highlighting on %.1f | off %.1f | ratio %.2f "
                "(unthrottled, idle window: %.1f)\n",
                runs, median(on), median(off), median(on) / median(off), median(idle));

    // Same scheme as above: one run of each target per round, then the medians.
    if (runs_section("transcript")) {
        std::vector<double> ours, plain, bare;
        for (int r = 0; r < runs; ++r) {
            ours.push_back(drainLines(0));
            plain.push_back(drainLines(1));
            bare.push_back(drainLines(2));
        }
        std::printf("100,000 disp lines in 3000-line texts (ms, median of %d): command window %.1f | QPlainTextEdit %.1f | "
                    "bare QTextDocument %.1f\n",
                    runs, median(ours), median(plain), median(bare));
    }

    if (runs_section("history")) {
        // The history file of 100,000 lines with a day line every 1,000.
        const QString folder = home.path() + "/.config/zelvara";
        QDir().mkpath(folder);
        QStringList lines;
        for (int i = 0; i < 100000; ++i)
            lines << (i % 1000 == 0 ? QStringLiteral("%-- Mon Dec 28 10:00:00 2026 --%") : QStringLiteral("x%1 = rand(3) * %1;").arg(i));
        {
            QFile file(folder + "/HistoricalOperation.txt");
            if (!file.open(QIODevice::WriteOnly)) return 1;
            // The closing line end matters: later rounds append to this file, and their commands
            // must start on lines of their own.
            file.write((lines.join('\n') + '\n').toUtf8());
        }
        // The first open reads the whole file; each later one follows a command run since, whose
        // line the window appended.
        std::vector<double> history, unmatched, listWidget;
        double first = 0;
        {
            KRN::CommandEditor editor;
            editor.resize(900, 600);
            editor.show();
            // Runs once more than runs: round 0 gives the single first-open time, rounds 1 to 5
            // the later opens whose median is printed.
            for (int r = 0; r <= runs; ++r) {
                if (r > 0) {
                    // Done before the clock starts, so only the editor's handling of the new line
                    // is timed, not the writing of it.
                    QFile file(folder + "/HistoricalOperation.txt");
                    if (!file.open(QIODevice::Append)) return 1;
                    file.write(QStringLiteral("y%1 = x%1 + 1;\n").arg(r).toUtf8());
                }
                QTest::keyClick(&editor, Qt::Key_Escape);  // an empty input, not the line the last open put there
                QElapsedTimer t;
                t.start();
                editor.ShowHistory();
                QApplication::processEvents();
                if (r == 0) first = ms(t);
                else history.push_back(ms(t));
                // The checks come after the time is taken. They print a message and let the run go
                // on, so a list that failed to open still leaves a number in the results; read the
                // two together.
                const QTextBlock newest = editor.historyView()->document()->lastBlock();
                if (!editor.historyView()->isVisible() || editor.historyView()->textCursor().block() != newest ||
                    (r > 0 && newest.text() != QStringLiteral("y%1 = x%1 + 1;").arg(r)))
                    std::printf("the history list did not open on the newest line\n");
                // Hidden again so that the next round really opens the list and its visibility
                // check means something.
                editor.historyView()->hide();
                QApplication::processEvents();
            }
            // The longest search: a typed prefix no line begins with.
            for (int r = 0; r < runs; ++r) {
                QTest::keyClick(&editor, Qt::Key_Escape);
                // The file's lines begin with x, y or a percent sign, so this prefix matches none
                // of them and the search can't stop early at a hit.
                QTest::keyClicks(&editor, QStringLiteral("zz"));
                QElapsedTimer t;
                t.start();
                editor.ShowHistory();
                QApplication::processEvents();
                unmatched.push_back(ms(t));
                // An exact comparison with the text the view shows for no match; if that wording
                // changes, it must change here too.
                if (editor.historyView()->toPlainText() != QStringLiteral("没有匹配的命令"))
                    std::printf("the history list did not say that no line matched\n");
                editor.historyView()->hide();
                QApplication::processEvents();
            }
        }
        // A first open as a user makes it: a while after the window came up.
        std::vector<double> settled;
        // A new editor for each round, so each sample is a first open, unlike the loop above that
        // reuses one.
        for (int r = 0; r < runs; ++r) {
            KRN::CommandEditor editor;
            editor.resize(900, 600);
            editor.show();
            // The wait stands outside the clock, so anything the editor does in that second is not
            // charged to the open.
            QTest::qWait(1000);
            QTest::keyClick(&editor, Qt::Key_Escape);
            QElapsedTimer t;
            t.start();
            editor.ShowHistory();
            QApplication::processEvents();
            settled.push_back(ms(t));
            // By now the file has been given 100,005 lines, 100,000 at first and five appended,
            // yet the list is expected to hold 100,000 blocks and to stand on the newest command,
            // y5 = x5 + 1;.
            if (editor.historyView()->document()->blockCount() != 100000 ||
                editor.historyView()->textCursor().block().text() != QStringLiteral("y%1 = x%1 + 1;").arg(runs))
                std::printf("the history list did not open on the newest line\n");
            editor.historyView()->hide();
            QApplication::processEvents();
        }
        for (int r = 0; r < runs; ++r) {
            QListWidget list;
            list.resize(600, 400);
            QElapsedTimer t;
            t.start();
            // Filling, selecting the last row and showing are all timed, since together they match
            // what opening the history does for the user.
            list.addItems(lines);
            list.setCurrentRow(int(lines.size()) - 1);
            list.show();
            QApplication::processEvents();
            listWidget.push_back(ms(t));
        }
        // The floor of any text view: a bare QPlainTextEdit given the same text.
        std::vector<double> bare;
        const QString joined = lines.join('\n');
        for (int r = 0; r < runs; ++r) {
            QPlainTextEdit view;
            view.resize(600, 400);
            view.show();
            QElapsedTimer t;
            t.start();
            // The view is already shown here, so this times setting the text, going to its end and
            // the events that follow.
            view.setPlainText(joined);
            view.moveCursor(QTextCursor::End);
            QApplication::processEvents();
            bare.push_back(ms(t));
        }
        // The QListWidget median is the divisor of all three ratios. The first open at once is a
        // single sample, so its figure is noisier than the medians beside it.
        std::printf("history list on 100,000 lines (ms, median of %d): first open %.1f at once, %.1f a second after the "
                    "window came up; later opens %.1f | QListWidget %.1f | ratio %.2f at once, %.2f settled, %.2f later "
                    "(bare QPlainTextEdit with the same text: %.1f; later opens on a prefix matching no line: %.1f)\n",
                    runs, first, median(settled), median(history), median(listWidget), first / median(listWidget),
                    median(settled) / median(listWidget), median(history) / median(listWidget), median(bare),
                    median(unmatched));
    }

    if (runs_section("tab")) {
        // Tab over 5,000 workspace names.
        QStringList words;
        for (int i = 0; i < 5000; ++i) {
            // Padding to four digits gives var_0007 for 7, so alphabetical order is also numeric
            // order.
            const QString name = QStringLiteral("var_%1").arg(i, 4, 10, QLatin1Char('0'));
            // Each variable is a NAME line followed by a BRIEF line, and each entry starts with
            // its own line end; the one added after the loop closes the last entry.
            names += "\nNAME:" + name.toStdString() + "\nBRIEF:double";
            words << name;
        }
        names += "\n";
        zelv::register_export_function("variable_brief", variableBrief);
        std::vector<double> tab, plain;
        {
            KRN::CommandEditor editor;
            editor.resize(900, 600);
            editor.show();
            editor.setFocus();
            for (int r = 0; r < runs; ++r) {
                // Closes the list left by the previous round; otherwise the visibility check below
                // could pass without Tab having opened anything.
                editor.Completer()->popup()->hide();
                QTest::keyClick(&editor, Qt::Key_Escape);
                // Typed before the clock starts, so only Tab is timed. Each of the 5,000 names
                // begins with v, so none is filtered out.
                QTest::keyClicks(&editor, QStringLiteral("v"));
                QElapsedTimer t;
                t.start();
                QTest::keyClick(&editor, Qt::Key_Tab);
                QApplication::processEvents();
                tab.push_back(ms(t));
                if (!editor.Completer()->popup()->isVisible()) std::printf("the completion list did not open\n");
            }
        }
        {
            QPlainTextEdit host;
            host.resize(900, 600);
            host.show();
            QCompleter completer;
            completer.setWidget(&host);
            completer.setCaseSensitivity(Qt::CaseInsensitive);
            for (int r = 0; r < runs; ++r) {
                completer.popup()->hide();
                QElapsedTimer t;
                t.start();
                // Copying and sorting are timed with the rest, so the plain completer is charged
                // for building its list from the names on each Tab.
                QStringList sorted = words;
                sorted.sort();
                // The completer is the model's parent, and setModel deletes an earlier model it
                // owns, so the rounds don't pile up models.
                completer.setModel(new QStringListModel(sorted, &completer));
                completer.setCompletionPrefix(QStringLiteral("v"));
                completer.complete(host.cursorRect());
                QApplication::processEvents();
                plain.push_back(ms(t));
            }
        }
        std::printf("Tab with 5,000 workspace names (ms, median of %d): list open %.2f | plain QCompleter %.2f | ratio %.2f\n",
                    runs, median(tab), median(plain), median(tab) / median(plain));
    }
    return 0;
}
