#pragma once
// Style-table syntax highlighter: numbered styles, each a character format and a list of
// regular-expression patterns, applied in ascending style order.
#include <QFont>
#include <QColor>
#include <QMetaType>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <QStringView>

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

    // A hand-written scan that stands for a lexer's default patterns of some styles: it writes
    // the style number over every character those patterns would format, in the same order.
    class Scanner {
    public:
        virtual ~Scanner() = default;
        virtual bool Covers(int style) const = 0;
        // False for a line the scan cannot take exactly; the expressions format it.
        virtual bool Handles(QStringView text) const = 0;
        // The style's patterns that span no lines.
        virtual void ScanLine(int style, QStringView text, int* styles) const = 0;
        // The style's multi-line pair; returns the block state, 1 while it is open at the end.
        virtual int ScanMultiLine(int style, QStringView text, int previousState, int* styles) const = 0;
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
    // Takes the scan for the styles it covers as their patterns are now; a style given other
    // patterns later goes back to its expressions. Null drops it. Not owned.
    void SetScanner(const Scanner* scanner);
    const Scanner* GetScanner() const { return m_scanner; }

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
        bool scanned = false;  // the scanner stands for these patterns
        bool single = true;    // no pair and no multi-line pair among them
        bool multiLine = false;
    };
    void compileStyle(int style);
    // Style numbers per character of the line being highlighted; kUnset where nothing formats it.
    static constexpr int kUnset = -0x7fffffff;
    int* resetStyles(qsizetype length);
    void markMatches(const QString& text, const QRegularExpression& re, int style);
    void mark(qsizetype start, qsizetype count, int style);
    void applyStyles(qsizetype length);
    void singlePatterns(const QString& text, bool withPairs, bool scan);

    std::map<int, StyleData> m_styles;
    std::map<int, Compiled> m_compiled;
    const Scanner* m_scanner = nullptr;
    std::vector<int> m_lineStyles;
};

Q_DECLARE_METATYPE(std::vector<Highlighter::MatchPattern>)
