#pragma once
// Style-table syntax highlighter: numbered styles, each a character format and a list of
// regular-expression patterns, applied in ascending style order.
#include <QFont>
#include <QColor>
#include <QMetaType>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <map>
#include <vector>

class Highlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    struct MatchPattern {
        int kind = 0;
        bool paired = false;
        bool multiLine = false;
        QRegularExpression startPattern;
        QRegularExpression endPattern;
    };
    using PatternArray = std::vector<MatchPattern>;

    struct StyleData {
        PatternArray patterns;
        QTextCharFormat format;
    };

    explicit Highlighter(QObject* parent = nullptr);

    void ClearData();
    void InsertData(const StyleData& data, int style);
    QFont GetFont(int style) const;
    QColor GetColor(int style) const;
    QColor GetPaper(int style) const;
    virtual void SetFont(const QFont& font, int style);
    virtual void SetColor(const QColor& color, int style);
    virtual void SetPaper(const QColor& paper, int style);
    virtual void SetPatter(const PatternArray& patterns, int style);
    void ZoomChange(int step);

    // A plain pattern, or a pair when `end` is given; compiled once here.
    static MatchPattern MakePattern(const QString& start, bool paired = false,
                                    const QString& end = QString(), bool multiLine = false);

protected:
    void highlightBlock(const QString& text) override;
    // Null for a style the table does not hold.
    const StyleData* Style(int style) const;
    // Formats the matches of every single-expression pattern (no pairs, no multi-line pairs), in
    // ascending style order.
    void FormatSinglePatterns(const QString& text);

private:
    // Runs of whole-word literal patterns ("\\bword\\b") of one style, matched as one alternation:
    // such words never overlap, so the union of their matches is the same.
    struct Compiled {
        std::vector<QRegularExpression> words;  // one alternation per run
        std::vector<const MatchPattern*> others;
    };
    void compileStyle(int style);
    void formatMatches(const QString& text, const QRegularExpression& re, const QTextCharFormat& format);

    std::map<int, StyleData> m_styles;
    std::map<int, Compiled> m_compiled;
};

Q_DECLARE_METATYPE(std::vector<Highlighter::MatchPattern>)
