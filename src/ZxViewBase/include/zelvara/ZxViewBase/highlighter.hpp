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

private:
    std::map<int, StyleData> m_styles;
};

Q_DECLARE_METATYPE(std::vector<Highlighter::MatchPattern>)
