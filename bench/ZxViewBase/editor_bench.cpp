// Typing into and loading a 10,000-line script: EditorBase with LexerVezado and a line-number
// margin against a plain QPlainTextEdit (typing) and one with a one-rule highlighter (loading); the
// lexer's hand-written scan beside its own expressions (the scan dropped).
// Run under an X server: xvfb-run -a bench/bench_ZxViewBase_editor_bench
#include "zelvara/ZxViewBase/editor_base.hpp"
#include "zelvara/ZxViewBase/lexer_vezado.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds one synthetic script, puts it into several editor set-ups and times key presses and
// whole-document loads, printing medians, 95th percentiles and ratios. main fills five long-lived
// editors first, then types into all of them twice, once with the scheduled repaint and once with
// a forced one, so the second round starts from text the first has lengthened. loading instead has
// a factory make a fresh editor for each run, so no run inherits state. Both reduce their samples
// through percentile.
QString script() {
    QString text;
    // Each pass appends five lines, so 2,000 passes give the 10,000 lines, and the line with
    // zero-based number i is the function line of pass i.
    for (int i = 0; i < 10000; i += 5) {
        text += QString("function y = f%1(x)\n").arg(i);
        text += "    % scale the input 'x' and add one\n";
        text += QString("    y = 3.5 * x' + disp('n%1');\n").arg(i);
        text += "    if y > 0, y = y - 1; end\n";
        text += "end\n";
    }
    return text;
}

class OneRule : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override {
        // Static, so the expression is compiled once and not again for every block.
        static const QRegularExpression re(R"(\bfunction\b)");
        QTextCharFormat f;
        f.setForeground(Qt::blue);
        for (auto it = re.globalMatch(text); it.hasNext();) {
            auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), f);
        }
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    // The rank is cut to a whole index, without interpolation: 400 samples at 0.95 give 0.95 * 399
    // = 379.05, so v[379]. The vector must not be empty, as size() - 1 would wrap.
    return v[size_t(p * double(v.size() - 1))];
}

// Milliseconds from each key press to the repainted window: the repaint the key schedules, or with
// `full` a repaint of the whole window.
std::vector<double> typing(QPlainTextEdit& editor, int keys, bool full) {
    editor.resize(900, 700);
    editor.show();
    (void)QTest::qWaitForWindowExposed(&editor);
    // Block 5000 is a function line in the middle of the script. Centring it keeps the edited line
    // in view.
    QTextCursor c(editor.document()->findBlockByNumber(5000));
    c.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(c);
    editor.centerCursor();
    // Handles what showing and scrolling left pending, so that the first key does not pay for it.
    QApplication::processEvents();
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < keys; ++i) {
        t.start();
        // Every tenth key is a space, which ends a word after nine letters. No key starts a new
        // line, so the number of blocks stays the same.
        QTest::keyClick(&editor, i % 10 == 9 ? ' ' : char('a' + i % 26));
        if (full) editor.repaint();
        QApplication::processEvents();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    editor.hide();
    return ms;
}

template <class Make>
double loading(Make make, int runs) {
    const QString text = script();
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        // Made before the clock starts and never shown, so a sample holds just what setPlainText
        // does before it returns.
        auto holder = make();
        QElapsedTimer t;
        t.start();
        holder->setPlainText(text);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return percentile(ms, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString text = script();
    const int keys = 400;

    // Declared before the editor that gets its address, so it is destroyed after it.
    LexerVezado lexer;
    EditorBase editor;
    editor.SetMarginType(0, MarginArea::NumberMargin);
    editor.EnableAutoLineNumber(0, true);
    editor.SetLexer(&lexer);
    editor.setPlainText(text);
    QPlainTextEdit plain;
    plain.setFont(lexer.DefaultFont());
    plain.setPlainText(text);
    QPlainTextEdit ruledEdit;
    ruledEdit.setFont(lexer.DefaultFont());
    // The document becomes the highlighter's parent. Declared after its editor, this stack object
    // goes first; otherwise the document would try to delete it.
    OneRule rule(ruledEdit.document());
    ruledEdit.setPlainText(text);
    LexerVezado exprLexer;
    EditorBase exprEditor;
    exprEditor.SetMarginType(0, MarginArea::NumberMargin);
    exprEditor.EnableAutoLineNumber(0, true);
    exprEditor.SetLexer(&exprLexer);
    // Done before setPlainText, so the loaded text never passes through the scanner.
    exprLexer.GetHighlighter()->SetScanner(nullptr);
    exprEditor.setPlainText(text);
    // Has neither lexer nor margin, so its figures leave out the cost of both.
    EditorBase bareEditor;
    bareEditor.setFont(lexer.DefaultFont());
    bareEditor.setPlainText(text);
    for (bool full : {false, true}) {
        auto withLexer = typing(editor, keys, full);
        auto bare = typing(plain, keys, full);
        auto oneRule = typing(ruledEdit, keys, full);
        auto noLexer = typing(bareEditor, keys, full);
        auto expr = typing(exprEditor, keys, full);
        std::printf("  reference p50/p95 (ms): QPlainTextEdit+one-rule highlighter %.3f/%.3f | "
                    "EditorBase without lexer %.3f/%.3f\n",
                    percentile(oneRule, 0.5), percentile(oneRule, 0.95), percentile(noLexer, 0.5),
                    percentile(noLexer, 0.95));
        std::printf("  EditorBase+LexerVezado by expressions p50/p95 (ms): %.3f/%.3f\n", percentile(expr, 0.5),
                    percentile(expr, 0.95));
        std::printf("keystroke to %s, %d keys (ms): EditorBase+LexerVezado p50 %.3f p95 %.3f | "
                    "QPlainTextEdit p50 %.3f p95 %.3f | p95 ratio %.2f\n",
                    full ? "full repaint" : "repaint", keys, percentile(withLexer, 0.5),
                    percentile(withLexer, 0.95), percentile(bare, 0.5), percentile(bare, 0.95),
                    percentile(withLexer, 0.95) / percentile(bare, 0.95));
    }

    // Gives loading one object with a setPlainText. The member order matters: the editor is
    // destroyed before the lexer it points to.
    struct Lexed {
        LexerVezado lexer;
        EditorBase editor;
        explicit Lexed(bool scan = true) {
            editor.SetMarginType(0, MarginArea::NumberMargin);
            editor.EnableAutoLineNumber(0, true);
            editor.SetLexer(&lexer);
            if (!scan) lexer.GetHighlighter()->SetScanner(nullptr);
        }
        void setPlainText(const QString& t) { editor.setPlainText(t); }
    };
    struct Ruled {
        QPlainTextEdit edit;
        // Must follow edit, whose document its initialiser reads and which has to outlive it.
        OneRule rule{edit.document()};
        void setPlainText(const QString& t) { edit.setPlainText(t); }
    };
    const double lexed = loading([] { return std::make_unique<Lexed>(); }, 5);
    const double ruled = loading([] { return std::make_unique<Ruled>(); }, 5);
    const double byExpressions = loading([] { return std::make_unique<Lexed>(false); }, 5);
    std::printf("load and highlight 10,000 lines (median of 5, ms): EditorBase+LexerVezado %.1f | "
                "one-rule QSyntaxHighlighter %.1f | ratio %.2f\n",
                lexed, ruled, lexed / ruled);
    std::printf("  EditorBase+LexerVezado by expressions %.1f | ratio %.2f\n", byExpressions, byExpressions / ruled);
    return 0;
}
