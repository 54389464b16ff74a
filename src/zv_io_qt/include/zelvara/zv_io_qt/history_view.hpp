#pragma once
// The command window's history list: the whole history file, opened on the newest command that
// begins with the typed input; arrows walk the matching commands, Shift extends over lines.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <future>
#include <set>

class CustomAction;
class QMenu;

namespace KRN {

class HistoryHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    struct ScmHighlighterRule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };

    explicit HistoryHighlighter(QTextDocument* parent = nullptr);
    void SetFont(const QFont& font);
    // The formats of one line, as highlightBlock sets them.
    QList<QTextLayout::FormatRange> Formats(const QString& text) const;
    // Formats one block of a document the highlighter is not attached to.
    void FormatBlock(const QTextBlock& block) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    QList<ScmHighlighterRule> m_rules;
};

// A plain-text view: its lines are laid out on demand, so a long history opens quickly.
class HistoryView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit HistoryView(QWidget* parent = nullptr);
    ~HistoryView() override;

    void SetJudgmentText(const QString& text) { m_prefix = text; }
    const QString& judgmentText() const { return m_prefix; }
    void Init();
    void SetExtraSelection();
    void SendHistoricalText();
    const std::set<int>& selectedLines() const { return m_selected; }
    QMenu* contextMenu() const { return m_menu; }
    static QString historyPath();

signals:
    void signalSendText(QString historicalText);
    void signalSendKey(QKeyEvent* event);
    void signalHide();

public slots:
    void SetFont(QFont font);

private slots:
    void CurrentLineHighLight();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Highlights the lines in view that are not yet: a long history is not highlighted whole.
    void formatShownLines();
    // The prefix as a search over line starts; invalid when the prefix is no valid expression.
    QRegularExpression prefixPattern() const;
    bool findPrefix(bool backward);
    // The first line from `block` on, in the direction of travel, that the prefix matches.
    QTextBlock findPrefix(QTextBlock block, bool backward) const;
    void commonTail(QKeyEvent* event, int lineBefore);
    void fitToContent();
    // A history document and the file's bytes it was filled from, made away from the GUI thread.
    struct Prefill {
        QString path;
        QByteArray bytes;
        QTextDocument* doc;
    };
    static QTextDocument* newDocument(int maximumBlocks);
    // The lines of the file's bytes as the list shows them.
    static QString historyText(QByteArrayView bytes);
    // Waits for the document filled at construction and makes it the history document.
    void takePrefill();
    // Brings the history document up to the file's bytes.
    void loadHistory(const QByteArray& bytes);
    void showMessage(const QString& message);

    QString m_prefix;
    QMenu* m_menu = nullptr;
    QList<CustomAction*> m_actions;
    QList<QTextEdit::ExtraSelection> m_extra;
    HistoryHighlighter* m_highlighter = nullptr;
    QTextDocument* m_historyDoc = nullptr;
    QTextDocument* m_messageDoc = nullptr;
    // The file's bytes the history document holds.
    QByteArray m_loaded;
    std::future<Prefill> m_prefill;
    std::set<int> m_selected;
    int m_anchor = -1;
};

}  // namespace KRN
