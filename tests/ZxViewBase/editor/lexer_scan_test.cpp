// The matrix lexer's hand-written scan against its own expressions: every character of a corpus
// must get the same format and every line the same state either way.
#include "zelvara/ZxViewBase/editor_base.hpp"
#include "zelvara/ZxViewBase/lexer_vezado.hpp"

#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const char16_t* const kCorpus[] = {
    u"function [y, z] = f(x, varargin)",
    u"    y = 3.5 * x' + disp('n1');",
    u"x = 3.5",
    u"  _tmp2 \t= [1 2 3]'",
    u"a' + b'",
    u"c = a.' * b'' + {1}' + (x)' + [y]'",
    u"s = 'it''s' + \"say \"\"hi\"\"\" + 'x'",
    u"disp('x') ; fprintf(\"%d\\n\", 5)",
    u"'unterminated",
    u"\"unterminated double",
    u"'",
    u"x='",
    u"q = 'a\"b' + \"c'd\"",
    u"% note with 'quotes' and if 3",
    u"%% Section two",
    u"%%x",
    u"  %{",
    u"    a block of text",
    u"  %}",
    u"y = 1; % trailing 12 comment",
    u"t = '50% done' % real",
    u"z = [1, 2, ...",
    u"     3, 4]; ... continued 5",
    u"n = 1 + 12 + 1.5 + .5 + 5. + 1e3 + 1.5e-3 + 2E+7 + 0x1F + 3i + 2.5j",
    u"v = 3.5.2 + 1.5x + x1 + 1_000 + 7_ + a1.5 + 9(2) + 12.34(5)",
    u"if(x) foo(x) end(1) parfor(i) while(1) format(2) for_x(3) if_flag = 1",
    u"for k = 1:10, switch k, case 1, otherwise, end, end",
    u"try, catch err, end; elseif endfunction endif ending",
    u"classdef C < handle; properties; methods; events; enumeration; arguments; end",
    u"global g; persistent p; return; break; continue",
    u"hold on",
    u"format long g",
    u"clc; clear all; close all",
    u"x == 1",
    u"x = = 2",
    u"1x = 2",
    u"x.y = 3",
    u"/* a block comment */ y = 2; /* and another",
    u"still inside 'q' 12 if",
    u"closing */ after = 3 /* again */ /*/ z /**/",
    u"/* open to the next",
    u"",
    u"*/",
    u"a/*b*/c /* x */* y",
    u"*/ stray close",
    u"name\u00a0= 1 + \u00e9t\u00e9 + caf\u00e9(2) + \u4e2d\u6587 = 3",
    u"r\r= 1 % carriage\r return",
    u"s = 1 % line\u2028separator 'x' 2",
    u"u = 2 % next\u0085line",
    u"v\v= 3 + \f4",
    u"w = '\U0001F600' % \U0001F600 smile 5",
    u"bad = 'x\u00a4' 5 % lone",
    u"\tif x > 0 % tab",
    u"end",
};

QString corpus() {
    QString out;
    for (const char16_t* line : kCorpus) {
        // The separator goes in before an entry, so the empty entry further down still yields an
        // empty line of its own, which a block comment has to cross.
        if (!out.isEmpty()) out += QLatin1Char('\n');
        out += QString::fromUtf16(line);
    }
    // A lone surrogate, which no literal keeps.
    return out.replace(QChar(0xa4), QChar(0xd800));
}

// Each style its own colour, so two styles of one default colour still differ.
void markStyles(Lexer& lexer) {
    // Red runs from 10 to 160 for styles 1 to 16, which stays inside the 0 to 255 range of a
    // colour channel.
    for (int s = 1; s <= 16; ++s) lexer.SetColor(QColor(s * 10, 3, 7), s);
}

// Spreads the ranges over single characters, with later ranges overwriting earlier ones. Two
// layouts that cut the same formatting into different ranges therefore compare equal.
std::vector<QTextCharFormat> formatsOf(const QTextBlock& block) {
    std::vector<QTextCharFormat> out(size_t(block.text().length()));
    for (const auto& r : block.layout()->formats())
        for (int i = r.start; i < r.start + r.length && i < int(out.size()); ++i) out[size_t(i)] = r.format;
    return out;
}

// Lines whose formats or state differ between the two documents, as "line:column" texts.
std::vector<std::string> differences(QTextDocument* a, QTextDocument* b) {
    // The walk ends with the shorter document and the shorter line, so both documents must hold
    // the same text: surplus lines are not reported. A line yields at most two entries, one for
    // its state and one for its first differing column, both counted from 1.
    std::vector<std::string> out;
    QTextBlock x = a->begin(), y = b->begin();
    for (; x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        const auto fx = formatsOf(x), fy = formatsOf(y);
        std::string where = std::to_string(x.blockNumber() + 1) + ":";
        if (x.userState() != y.userState()) out.push_back(where + "state");
        for (size_t i = 0; i < fx.size() && i < fy.size(); ++i)
            if (!(fx[i] == fy[i])) {
                out.push_back(where + std::to_string(i + 1) + " " + x.text().toStdString());
                break;
            }
    }
    return out;
}

// The lexer's scan with one rule broken: a style left out, or each of its runs one short.
class BrokenScan : public Highlighter::Scanner {
public:
    enum Fault { Skip, Trim };
    BrokenScan(const Highlighter::Scanner* real, int style, Fault fault) : m_real(real), m_style(style), m_fault(fault) {}
    // Covers and Handles are passed on unchanged, so the fault lies only in what is written for
    // the chosen style, not in which styles or lines are accepted.
    bool Covers(int style) const override { return m_real->Covers(style); }
    bool Handles(QStringView text) const override { return m_real->Handles(text); }
    void ScanLine(int style, QStringView text, int* styles) const override {
        if (style != m_style) return m_real->ScanLine(style, text, styles);
        if (m_fault == Skip) return;
        // The array may already hold marks from other styles, so a copy is kept to tell which
        // entries this call changed.
        std::vector<int> before(styles, styles + text.size());
        m_real->ScanLine(style, text, styles);
        trim(before, text.size(), styles);
    }
    int ScanMultiLine(int style, QStringView text, int previous, int* styles) const override {
        if (style != m_style) return m_real->ScanMultiLine(style, text, previous, styles);
        // Returning 0 also drops the carried state, so a skipped multi-line style never reports an
        // open comment.
        if (m_fault == Skip) return 0;
        std::vector<int> before(styles, styles + text.size());
        // The real state is returned even when the marks are trimmed, so this fault shows in the
        // formats alone.
        const int state = m_real->ScanMultiLine(style, text, previous, styles);
        trim(before, text.size(), styles);
        return state;
    }

private:
    // Restores the last changed entry of each run. With 0 0 0 before and 0 5 5 after, index 1 is
    // kept because index 2 changed too, and index 2 goes back to 0. The loop must go forward:
    // backwards, each restored entry would make its left neighbour look like the end of the run,
    // and the whole run would vanish.
    void trim(const std::vector<int>& before, qsizetype n, int* styles) const {
        for (qsizetype i = 0; i < n; ++i)
            if (styles[i] != before[size_t(i)] && (i + 1 == n || styles[i + 1] == before[size_t(i + 1)]))
                styles[i] = before[size_t(i)];
    }
    const Highlighter::Scanner* m_real;
    int m_style;
    Fault m_fault;
};

// Only the single-expression patterns, as a highlighter that scans the rest itself uses them.
class SinglePatternsOnly : public Highlighter {
public:
    using Highlighter::Highlighter;

protected:
    void highlightBlock(const QString& text) override { FormatSinglePatterns(text); }
};

// Two editors with the same lexer type and colours, one using the scan and one using only the
// expressions as the reference. The lexers are declared before the editors, so they are destroyed
// after them.
struct Pair {
    LexerVezado scanned, expressions;
    EditorBase a, b;
    explicit Pair(bool singleOnly = false) {
        if (singleOnly) {
            scanned.SetHighlighter(new SinglePatternsOnly(&scanned));
            expressions.SetHighlighter(new SinglePatternsOnly(&expressions));
        }
        a.SetLexer(&scanned);
        b.SetLexer(&expressions);
        // Colours are set after attachment, since the style table is built when a lexer is
        // attached.
        markStyles(scanned);
        markStyles(expressions);
        // With no scanner this side has to fall back on its patterns, which makes it the yardstick
        // for the other.
        expressions.GetHighlighter()->SetScanner(nullptr);
    }
    void load(const QString& text) {
        a.setPlainText(text);
        b.setPlainText(text);
    }
};

}  // namespace

TEST(LexerScan, EveryCharacterAsTheExpressionsFormatIt) {
    Pair p;
    // Without a scanner both sides would run the same expressions, and the comparison would pass
    // without testing anything.
    ASSERT_NE(p.scanned.GetHighlighter()->GetScanner(), nullptr);
    p.load(corpus());
    EXPECT_EQ(differences(p.a.document(), p.b.document()), std::vector<std::string>{});
    // A block comment left open at the end runs on.
    const QTextBlock open = p.a.document()->find("/* open to the next").block();
    // The empty line after the opening one keeps state 1, and the line that holds only the closing
    // mark returns to 0.
    EXPECT_EQ(open.userState(), 1);
    EXPECT_EQ(open.next().userState(), 1);
    EXPECT_EQ(open.next().next().userState(), 0);

    // Edits that open and close a block comment carry the state on alike.
    for (EditorBase* e : {&p.a, &p.b}) {
        QTextCursor c(e->document()->findBlockByNumber(2));
        c.insertText("/* ");
        c = QTextCursor(e->document()->findBlockByNumber(10));
        c.insertText("*/ 4 'q'");
    }
    EXPECT_EQ(differences(p.a.document(), p.b.document()), std::vector<std::string>{});
    EXPECT_EQ(p.a.document()->findBlockByNumber(5).userState(), 1);
}

TEST(LexerScan, PatternsSetLaterMixWithTheScan) {
    Pair p;
    const auto search = Highlighter::MakePattern("a|12");
    // This pattern matches digits but not the dot in 3.5. A scan that went on marking whole
    // numbers would format that dot and differ from the expressions.
    const auto numbers = Highlighter::MakePattern(R"(\d)");
    for (Lexer* l : {static_cast<Lexer*>(&p.scanned), static_cast<Lexer*>(&p.expressions)}) {
        l->SetPatter({search}, LexerVezado::SearchText);
        l->SetPatter({numbers}, LexerVezado::Number);
    }
    p.load(corpus());
    EXPECT_EQ(differences(p.a.document(), p.b.document()), std::vector<std::string>{});
}

TEST(LexerScan, SinglePatternsAlone) {
    Pair p(true);
    p.load(corpus());
    EXPECT_EQ(differences(p.a.document(), p.b.document()), std::vector<std::string>{});
}

// The corpus reaches every rule: breaking any one of them shows.
TEST(LexerScan, ABrokenRuleIsFound) {
    Pair p;
    p.load(corpus());
    const Highlighter::Scanner* real = p.scanned.GetHighlighter()->GetScanner();
    for (int style : {2, 3, 4, 5, 9, 10, 11, 12})
        for (auto fault : {BrokenScan::Skip, BrokenScan::Trim}) {
            BrokenScan broken(real, style, fault);
            // The broken scanner is a local that ends with this pass, so the real one must be set
            // again before the highlighter next runs.
            p.scanned.GetHighlighter()->SetScanner(&broken);
            p.scanned.GetHighlighter()->rehighlight();
            EXPECT_FALSE(differences(p.a.document(), p.b.document()).empty()) << "style " << style << " fault " << fault;
        }
    p.scanned.GetHighlighter()->SetScanner(real);
    p.scanned.GetHighlighter()->rehighlight();
    // Agreement after the real scan is back shows that the differences came from the faults.
    EXPECT_EQ(differences(p.a.document(), p.b.document()), std::vector<std::string>{});
}
