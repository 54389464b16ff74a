#pragma once
// The matrix language's lexer: sixteen styles, its keywords and block expressions.
#include "zelvara/ZxViewBase/lexer.hpp"

class LexerVezado : public Lexer {
    Q_OBJECT

public:
    // The style numbers the lexer gives; colours and fonts are set by them.
    enum Style : int {
        Command = 1,
        Number,
        Keyword,
        SingleQuoted,
        DoubleQuoted,
        Unterminated,
        Operator,
        Identifier,
        Variable,
        Function,
        PercentComment,
        BlockComment,
        SearchText,
        EnglishCommon,
        ChineseCommon,
        DataVerification,
    };

    explicit LexerVezado(QObject* parent = nullptr);

    const char* Language() const override;
    QString Description(int style) const override;
    const char* LexerName() const override;
    const char* Keywords(int set) const override;
    const char* BlockStart(int* style = nullptr) const override;
    const char* BlockEnd(int* style = nullptr) const override;
    using Lexer::DefaultColor;
    using Lexer::DefaultFont;
    QFont DefaultFont(int style) const override;
    QColor DefaultColor(int style) const override;
    Highlighter::PatternArray DefaultPatter(int style) const override;
    const Highlighter::Scanner* DefaultScanner() const override;
};
