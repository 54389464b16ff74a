/*
 * Supplies the styles, keywords, block markers and default colours of one language, together with
 * a hand-written scanner for its patterns. The table kStyles drives Description, DefaultColor and
 * DefaultPatter, from which the base lexer fills its highlighter. The scanner's functions write
 * style numbers straight into the per-character array and are meant to mark the same characters as
 * the default expressions, which still serve the lines the scanner declines. A change to an
 * expression therefore needs the same change in its scanning function, and the other way round.
 */
#include "zelvara/ZxViewBase/lexer_vezado.hpp"

#include <QLatin1StringView>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// One space separates the words; the one at the end of the first literal keeps "persistent" and
// "return" apart once the literals are joined. Both the scanner's table and the default keyword
// expressions are built from this text.
constexpr const char* kKeywords =
    "break case catch continue else elseif end for function global if otherwise persistent "
    "return switch try while classdef properties methods arguments events enumeration";

// None gives a style that has a format but no default pattern. KeywordList takes its expressions
// from Keywords(1) instead of the start field.
enum PatternKind { None, Plain, Paired, MultiLine, KeywordList };

struct StyleRow {
    int number;
    const char* name;
    QColor color;  // invalid: the lexer's default colour
    PatternKind kind;
    const char* start;
    const char* end;
};

// Rows must stay in number order without gaps, since row() finds style n at index n - 1. The order
// also decides overlaps: a higher number is written later, so a comment covers a string or number
// inside it.
const StyleRow kStyles[] = {
    {1, QT_TRANSLATE_NOOP("LexerVezado", "Command"), {}, None, nullptr, nullptr},
    {2, QT_TRANSLATE_NOOP("LexerVezado", "Number"), {0, 127, 127}, Plain, R"(\b[0-9]+(\.[0-9]+)?\b)", nullptr},
    {3, QT_TRANSLATE_NOOP("LexerVezado", "Keyword"), {0, 0, 127}, KeywordList, nullptr, nullptr},
    {4, QT_TRANSLATE_NOOP("LexerVezado", "Single-quoted string"), {127, 0, 127}, Paired,
     R"((?<!\w|\d|\.|\)|\]|\}|')')", "'"},
    {5, QT_TRANSLATE_NOOP("LexerVezado", "Double-quoted string"), {127, 0, 127}, Paired, "\"", "\""},
    {6, QT_TRANSLATE_NOOP("LexerVezado", "Unterminated string"), {123, 44, 44}, None, nullptr, nullptr},
    {7, QT_TRANSLATE_NOOP("LexerVezado", "Operator"), {}, None, nullptr, nullptr},
    {8, QT_TRANSLATE_NOOP("LexerVezado", "Identifier"), {}, None, nullptr, nullptr},
    {9, QT_TRANSLATE_NOOP("LexerVezado", "VARIABLE"), {54, 108, 154}, Plain,
     R"(^\s*([a-zA-Z_][a-zA-Z0-9_]*)\s*(?==))", nullptr},
    {10, QT_TRANSLATE_NOOP("LexerVezado", "FUNCTION"), {0, 255, 66}, Plain,
     R"(\b(?!(?:for|while|switch|try|if|parfor|function)\b)\w+(?=\())", nullptr},
    {11, QT_TRANSLATE_NOOP("LexerVezado", "PERCENT_COMMENT"), {127, 127, 0}, Paired, "%.*", ""},
    {12, QT_TRANSLATE_NOOP("LexerVezado", "MULTI_COMENT"), {127, 127, 0}, MultiLine, R"(/\*)", R"(\*/)"},
    {13, QT_TRANSLATE_NOOP("LexerVezado", "SEARCHTEXT"), {}, None, nullptr, nullptr},
    {14, QT_TRANSLATE_NOOP("LexerVezado", "EnglishCommon"), {}, None, nullptr, nullptr},
    {15, QT_TRANSLATE_NOOP("LexerVezado", "ChineseCommon"), {}, None, nullptr, nullptr},
    {16, QT_TRANSLATE_NOOP("LexerVezado", "DATA_VERIFICATION"), {186, 66, 25}, None, nullptr, nullptr},
};

const StyleRow* row(int style) {
    // The upper bound is the number of the last row and has to grow with the table.
    if (style < 1 || style > 16) return nullptr;
    return &kStyles[style - 1];
}

// The character classes of the default expressions: without Unicode properties \w, \d and \s
// are ASCII only.
bool isWord(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool isSpace(char16_t c) { return c == u' ' || (c >= 9 && c <= 13); }
bool isIdentifierStart(char16_t c) { return isWord(c) && !isDigit(c); }

// Fills from `from` up to but not including `to`. Nothing is clipped here, so callers must keep
// both within the line.
void fill(int* styles, qsizetype from, qsizetype to, int style) { std::fill(styles + from, styles + to, style); }

// The end of the run of word characters from `at`.
qsizetype wordEnd(QStringView t, qsizetype at) {
    while (at < t.size() && isWord(t[at].unicode())) ++at;
    return at;
}

// `at` must be a valid index. Digits count as word characters, so the "for" in "2for" starts no
// word.
bool startsWord(QStringView t, qsizetype at) { return isWord(t[at].unicode()) && (at == 0 || !isWord(t[at - 1].unicode())); }

// The keywords sorted once; looked up by the whole word.
const std::vector<QLatin1StringView>& keywordTable() {
    static const std::vector<QLatin1StringView> table = [] {
        std::vector<QLatin1StringView> out;
        QLatin1StringView all(kKeywords);
        for (qsizetype i = 0; i < all.size();) {
            qsizetype j = i;
            while (j < all.size() && all[j] != QLatin1Char(' ')) ++j;
            // The views point into the literal behind kKeywords, which lives as long as the
            // program. The length test drops the empty pieces that doubled spaces would give.
            if (j > i) out.push_back(all.sliced(i, j - i));
            i = j + 1;
        }
        std::sort(out.begin(), out.end(), [](QLatin1StringView a, QLatin1StringView b) { return a.compare(b) < 0; });
        return out;
    }();
    return table;
}

bool isKeyword(QStringView word) {
    const auto& table = keywordTable();
    // The search must order words as the sort above does. The comparison is case-sensitive, so
    // "End" is no keyword.
    auto it = std::lower_bound(table.begin(), table.end(), word,
                               [](QLatin1StringView k, QStringView w) { return k.compare(w) < 0; });
    return it != table.end() && it->compare(word) == 0;
}

// Words a call-shaped name may not be.
bool isCallExcluded(QStringView word) {
    static constexpr QLatin1StringView excluded[] = {
        QLatin1StringView("for"), QLatin1StringView("while"), QLatin1StringView("switch"), QLatin1StringView("try"),
        QLatin1StringView("if"), QLatin1StringView("parfor"), QLatin1StringView("function")};
    for (QLatin1StringView w : excluded)
        if (w.compare(word) == 0) return true;
    return false;
}

// \b[0-9]+(\.[0-9]+)?\b
void numbers(QStringView t, int* styles) {
    const qsizetype n = t.size();
    for (qsizetype p = 0; p < n;) {
        if (isDigit(t[p].unicode()) && (p == 0 || !isWord(t[p - 1].unicode()))) {
            qsizetype q = p;
            while (q < n && isDigit(t[q].unicode())) ++q;
            qsizetype end = -1;
            if (q + 1 < n && t[q] == u'.' && isDigit(t[q + 1].unicode())) {
                qsizetype r = q + 1;
                while (r < n && isDigit(t[r].unicode())) ++r;
                if (r == n || !isWord(t[r].unicode())) end = r;
            }
            if (end < 0 && (q == n || !isWord(t[q].unicode()))) end = q;
            if (end >= 0) {
                fill(styles, p, end, LexerVezado::Number);
                p = end;
                continue;
            }
        }
        ++p;
    }
}

// Whole words of the keyword list, and words directly before "(" but for the block openers.
void words(QStringView t, int* styles, bool keywords) {
    const qsizetype n = t.size();
    for (qsizetype p = 0; p < n;) {
        if (!startsWord(t, p)) {
            ++p;
            continue;
        }
        const qsizetype q = wordEnd(t, p);
        const QStringView word = t.sliced(p, q - p);
        if (keywords ? isKeyword(word) : (q < n && t[q] == u'(' && !isCallExcluded(word)))
            fill(styles, p, q, keywords ? LexerVezado::Keyword : LexerVezado::Function);
        // The whole word is skipped, whether it matched or not, so its tail is never tested as a
        // word of its own.
        p = q;
    }
}

// A quote pair; a single quote after a word, ".", a closing bracket or a quote is a transpose and
// opens nothing.
void quoted(QStringView t, int* styles, char16_t quote, int style) {
    // In `a' + 'b'` the quote at 1 follows a word and is passed over; the one at 5 opens, its
    // partner is at 7, and 5 to 8 is filled.
    const qsizetype n = t.size();
    auto opener = [&](qsizetype from) -> qsizetype {
        for (qsizetype p = from; p < n; ++p) {
            if (t[p] != quote) continue;
            if (quote == u'\'' && p > 0) {
                const char16_t b = t[p - 1].unicode();
                if (isWord(b) || b == u'.' || b == u')' || b == u']' || b == u'}' || b == u'\'') continue;
            }
            return p;
        }
        return -1;
    };
    qsizetype i = opener(0);
    // An opener in the last position has no room for a partner. One without a partner ends the
    // search and leaves the rest unmarked, as the pair loop of the highlighter does.
    while (i >= 0 && i < n - 1) {
        const qsizetype e = t.indexOf(QChar(quote), i + 1);
        if (e < 0) break;
        fill(styles, i, e + 1, style);
        i = opener(e + 1);
    }
}

// ^\s*([a-zA-Z_][a-zA-Z0-9_]*)\s*(?==): the line's start through the blanks before "=".
void assigned(QStringView t, int* styles) {
    const qsizetype n = t.size();
    qsizetype p = 0;
    while (p < n && isSpace(t[p].unicode())) ++p;
    if (p == n || !isIdentifierStart(t[p].unicode())) return;
    p = wordEnd(t, p);
    while (p < n && isSpace(t[p].unicode())) ++p;
    if (p < n && t[p] == u'=') fill(styles, 0, p, LexerVezado::Variable);
}

// %.* from each "%" to the line's end ("." takes all but a line feed).
void percentComments(QStringView t, int* styles) {
    const qsizetype n = t.size();
    for (qsizetype p = 0; p < n;) {
        if (t[p] != u'%') {
            ++p;
            continue;
        }
        qsizetype q = p + 1;
        while (q < n && t[q] != u'\n') ++q;
        fill(styles, p, q, LexerVezado::PercentComment);
        p = q;
    }
}

// Holds no data of its own, so one object can serve several highlighters.
class VezadoScanner final : public Highlighter::Scanner {
public:
    // Must name only styles that ScanLine or ScanMultiLine handles: a covered style no longer uses
    // its expressions on the lines the scanner accepts.
    bool Covers(int style) const override {
        switch (style) {
        case LexerVezado::Number: case LexerVezado::Keyword: case LexerVezado::SingleQuoted: case LexerVezado::DoubleQuoted: case LexerVezado::Variable: case LexerVezado::Function:
        case LexerVezado::PercentComment: case LexerVezado::BlockComment:
            return true;
        default:
            return false;
        }
    }

    // The expressions match nothing in a line that is not well-formed UTF-16; a line with any
    // surrogate is left to them.
    bool Handles(QStringView text) const override {
        for (QChar c : text)
            if (c.isSurrogate()) return false;
        return true;
    }

    void ScanLine(int style, QStringView t, int* styles) const override {
        switch (style) {
        case LexerVezado::Number: numbers(t, styles); break;
        case LexerVezado::Keyword: words(t, styles, true); break;
        case LexerVezado::SingleQuoted: quoted(t, styles, u'\'', style); break;
        case LexerVezado::DoubleQuoted: quoted(t, styles, u'"', style); break;
        case LexerVezado::Variable: assigned(t, styles); break;
        case LexerVezado::Function: words(t, styles, false); break;
        case LexerVezado::PercentComment: percentComments(t, styles); break;
        // The block comment also arrives here when a full block is formatted; it is left to
        // ScanMultiLine.
        default: break;
        }
    }

    // /* to */; the close is looked for from the opener itself, so "/*/" closes.
    int ScanMultiLine(int style, QStringView t, int previousState, int* styles) const override {
        if (style != LexerVezado::BlockComment) return 0;
        const qsizetype n = t.size();
        int state = 0;
        qsizetype i = 0;
        // Any state but 1 means no comment is open, so the first opener has to be found. Otherwise
        // the line is comment from index 0.
        if (previousState != 1) {
            i = t.indexOf(QLatin1StringView("/*"));
            if (i < 0) return 0;
        }
        while (i >= 0) {
            const qsizetype e = t.indexOf(QLatin1StringView("*/"), i);
            qsizetype length;
            if (e < 0) {
                state = 1;
                length = n - i;
            } else {
                length = e + 2 - i;
            }
            fill(styles, i, std::min(i + length, n), style);
            if (length <= 0 || i + length >= n) break;
            i = t.indexOf(QLatin1StringView("/*"), i + length);
        }
        return state;
    }
};

}  // namespace

LexerVezado::LexerVezado(QObject* parent) : Lexer(parent) {
    QFont font("SourceHanSans");
    // A size in pixels is needed for zooming, which leaves fonts without one unchanged.
    font.setPixelSize(18);
    SetDefaultFont(font);
}

const char* LexerVezado::Language() const { return "Vezado"; }
const char* LexerVezado::LexerName() const { return "LexerVezado"; }

QString LexerVezado::Description(int style) const {
    // A number outside the table gives an empty text, which makes InitHighlighter skip it.
    const StyleRow* r = row(style);
    return r ? tr(r->name) : QString();
}

const char* LexerVezado::Keywords(int set) const { return set == 1 ? kKeywords : Lexer::Keywords(set); }

// Only spaces may stand before the word, and the word boundaries keep longer names such as
// "format" from opening a block.
const char* LexerVezado::BlockStart(int*) const {
    return R"(^ *(?:\bfor\b|\bwhile\b|\bswitch\b|\btry\b|\bif\b|\bparfor\b|\bfunction\b))";
}

const char* LexerVezado::BlockEnd(int*) const { return R"(^ *\bend\b)"; }

const Highlighter::Scanner* LexerVezado::DefaultScanner() const {
    // Created on first use and kept until the program ends, so the plain pointer held by a
    // highlighter stays valid.
    static const VezadoScanner scanner;
    return &scanner;
}

// Every style shares the lexer's default font, so a changed or zoomed default reaches them all at
// the next InitHighlighter.
QFont LexerVezado::DefaultFont(int) const { return Lexer::DefaultFont(); }

QColor LexerVezado::DefaultColor(int style) const {
    const StyleRow* r = row(style);
    // Rows with an invalid colour, such as the operator's, follow the lexer's default colour.
    return r && r->color.isValid() ? r->color : Lexer::DefaultColor(style);
}

Highlighter::PatternArray LexerVezado::DefaultPatter(int style) const {
    const StyleRow* r = row(style);
    if (!r) return {};
    switch (r->kind) {
    case None:
        return {};
    case Plain:
        return {Highlighter::MakePattern(QString::fromUtf8(r->start))};
    case Paired:
        // The percent comment has an empty end, so the highlighter marks its start match alone.
        // Being paired, it is still left out by FormatSinglePatterns.
        return {Highlighter::MakePattern(QString::fromUtf8(r->start), true, QString::fromUtf8(r->end))};
    case MultiLine:
        return {Highlighter::MakePattern(QString::fromUtf8(r->start), true, QString::fromUtf8(r->end), true)};
    case KeywordList: {
        Highlighter::PatternArray out;
        const QStringList words = QString::fromUtf8(Keywords(1)).split(QRegularExpression(R"(\W+)"),
                                                                      Qt::SkipEmptyParts);
        // This exact shape lets compileStyle recognise the words and join them into one
        // expression; any other form would be searched word by word.
        for (const QString& w : words) out.push_back(Highlighter::MakePattern("\\b" + w + "\\b"));
        return out;
    }
    }
    return {};
}
