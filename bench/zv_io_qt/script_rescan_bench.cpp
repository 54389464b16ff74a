// The script editor companions' work on every keystroke in a 10,000-line script: a typed
// character and an Enter with automatic indentation, sections and folding and the completion
// words attached, beside the same editor base without them; and each whole-document rule alone.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_zv_io_qt_script_rescan_bench
// MASK=1, 2 or 4 attaches only the indentation, only sections and folding, or only completion;
// NOENTER=1 skips the Enter runs.
#include "desktop_bench.hpp"

#include <zelvara/zv_io_qt/script_editor/auto_indent.hpp>
#include <zelvara/zv_io_qt/script_editor/code_fold.hpp>
#include <zelvara/zv_io_qt/script_editor/code_prompt.hpp>
#include <zelvara/zv_io_qt/script_editor/editor_rules.hpp>

#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using desktop_bench::ms;

// 10,000 lines: sections of functions with loops, branches and assignments.
QString script() {
    QStringList lines;
    for (int f = 0; lines.size() < 10000; ++f) {
        lines << QStringLiteral("%% part %1").arg(f) << QStringLiteral("function y%1 = step%1(x)").arg(f)
              << "    total = 0;" << "    for k = 1:numel(x)" << "        if x(k) > 0"
              << "            total = total + x(k);" << "        else" << "            v = [x(k), -x(k)];"
              << "        end" << "    end" << QStringLiteral("    y%1 = total;").arg(f) << "end";
    }
    while (lines.size() > 10000) lines.removeLast();
    return lines.join('\n');
}

struct Stats {
    double median, worst;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

// 1,000 keys typed in the middle of the script, each timed from the key event to its return
// (the edits and every text-change handler; painting excluded).
Stats keys(bool companions, Qt::Key key) {
    EditorBase editor;
    editor.SetMarginType(3, MarginArea::FoldMargin);
    editor.resize(900, 700);
    LexerVezado lexer;
    editor.SetLexer(&lexer);
    lexer.SetAutoIndentStyle(1);
    editor.setPlainText(script());
    std::unique_ptr<CodeFold> fold;
    std::unique_ptr<CodePrompt> prompt;
    const int mask = qEnvironmentVariableIsSet("MASK") ? qEnvironmentVariableIntValue("MASK") : 7;
    if (companions) {
        if (mask & 1) new AutoIndent(&editor);
        if (mask & 2) fold = std::make_unique<CodeFold>(&editor);
        if (mask & 4) prompt = std::make_unique<CodePrompt>(&editor);
    }
    editor.show();
    (void)QTest::qWaitForWindowExposed(&editor);
    QTextCursor c(editor.document()->findBlockByNumber(5005));
    c.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(c);
    std::vector<double> times;
    for (int i = 0; i < 1000; ++i) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(&editor, key);
        times.push_back(ms(t));
        if (key == Qt::Key_Return) QTest::keyClick(&editor, Qt::Key_Backspace);
        if (i % 50 == 0) QApplication::processEvents();
    }
    editor.DetachLexer();
    return stats(times);
}

Stats rule(const std::function<void()>& fn) {
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        times.push_back(ms(t));
    }
    return stats(times);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);

    const Stats plainChar = keys(false, Qt::Key_A), withChar = keys(true, Qt::Key_A);
    const bool skipEnter = qEnvironmentVariableIsSet("NOENTER");
    const Stats plainEnter = skipEnter ? Stats{} : keys(false, Qt::Key_Return);
    const Stats withEnter = skipEnter ? Stats{} : keys(true, Qt::Key_Return);
    std::printf("10,000-line script, 1,000 keys (ms, median / worst):\n");
    std::printf("  character: companions %.3f / %.3f | editor base alone %.3f / %.3f\n", withChar.median,
                withChar.worst, plainChar.median, plainChar.worst);
    std::printf("  Enter (+ Backspace untimed): companions %.3f / %.3f | editor base alone %.3f / %.3f\n",
                withEnter.median, withEnter.worst, plainEnter.median, plainEnter.worst);

    const zaio::editor::StringLines doc(script().split('\n'));
    const QString text = script();
    zaio::editor::IndentRules rules;
    const Stats records = rule([&] { rules.RestoreIndentData(doc, 0); });
    const Stats folds = rule([&] { (void)zaio::editor::foldRanges(doc); });
    const Stats sections = rule([&] { (void)zaio::editor::sectionHeaders(doc); });
    const Stats words = rule([&] { (void)zaio::editor::variableWordString(text); });
    std::printf("whole-document rules on the 10,000 lines (ms, median / worst of 50):\n");
    std::printf("  indentation records %.3f / %.3f | fold ranges %.3f / %.3f | section headers %.3f / %.3f | "
                "assigned names %.3f / %.3f\n",
                records.median, records.worst, folds.median, folds.worst, sections.median, sections.worst,
                words.median, words.worst);
    return 0;
}
