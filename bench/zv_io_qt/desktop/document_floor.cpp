// The floor of the transcript's cost: what `for k = 1:N, disp(k); end` shows (three lines a number)
// inserted into a QTextDocument that no view shows, in texts of 3000 lines as the command window's
// drain hands them over. Prints the seconds.
// Run: build/bench/bench_zv_io_qt_document_floor [N]
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    QString text;
    for (int k = 1; k <= lines; ++k) text += QStringLiteral("\n   ") + QString::number(k) + QStringLiteral("\n\n");
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    QElapsedTimer timer;
    timer.start();
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        for (int n = 0; end < text.size() && n < 3000; ++end)
            if (text[end] == QLatin1Char('\n')) ++n;
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.mid(at, end - at));
        at = end;
    }
    std::printf("%.4f\n", double(timer.nsecsElapsed()) / 1e9);
    return document.blockCount() == 3 * lines + 1 ? 0 : 1;
}
