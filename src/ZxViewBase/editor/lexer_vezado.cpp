#include "zelvara/ZxViewBase/lexer_vezado.hpp"

#include <QRegularExpression>

namespace {

constexpr const char* kKeywords =
    "break case catch continue else elseif end for function global if otherwise persistent "
    "return switch try while classdef properties methods arguments events enumeration";

enum PatternKind { None, Plain, Paired, MultiLine, KeywordList };

struct StyleRow {
    int number;
    const char* name;
    QColor color;  // invalid: the lexer's default colour
    PatternKind kind;
    const char* start;
    const char* end;
};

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
    if (style < 1 || style > 16) return nullptr;
    return &kStyles[style - 1];
}

}  // namespace

LexerVezado::LexerVezado(QObject* parent) : Lexer(parent) {
    QFont font("SourceHanSans");
    font.setPixelSize(18);
    SetDefaultFont(font);
}

const char* LexerVezado::Language() const { return "Vezado"; }
const char* LexerVezado::LexerName() const { return "LexerVezado"; }

QString LexerVezado::Description(int style) const {
    const StyleRow* r = row(style);
    return r ? tr(r->name) : QString();
}

const char* LexerVezado::Keywords(int set) const { return set == 1 ? kKeywords : Lexer::Keywords(set); }

const char* LexerVezado::BlockStart(int*) const {
    return R"(^ *(?:\bfor\b|\bwhile\b|\bswitch\b|\btry\b|\bif\b|\bparfor\b|\bfunction\b))";
}

const char* LexerVezado::BlockEnd(int*) const { return R"(^ *\bend\b)"; }

QFont LexerVezado::DefaultFont(int) const { return Lexer::DefaultFont(); }

QColor LexerVezado::DefaultColor(int style) const {
    const StyleRow* r = row(style);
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
        return {Highlighter::MakePattern(QString::fromUtf8(r->start), true, QString::fromUtf8(r->end))};
    case MultiLine:
        return {Highlighter::MakePattern(QString::fromUtf8(r->start), true, QString::fromUtf8(r->end), true)};
    case KeywordList: {
        Highlighter::PatternArray out;
        const QStringList words = QString::fromUtf8(Keywords(1)).split(QRegularExpression(R"(\W+)"),
                                                                      Qt::SkipEmptyParts);
        for (const QString& w : words) out.push_back(Highlighter::MakePattern("\\b" + w + "\\b"));
        return out;
    }
    }
    return {};
}
