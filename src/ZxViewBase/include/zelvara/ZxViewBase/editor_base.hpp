#pragma once
// The code editor: five margin strips, a word completer, the current-line highlight and
// lexer-driven highlighting and indentation.
#include "zelvara/ZxViewBase/margin_area.hpp"

#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextLayout>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class Lexer;
struct EditorNumberLayouts;
class QAbstractItemModel;
class QCompleter;

class EditorBase : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit EditorBase(QWidget* parent = nullptr);
    ~EditorBase() override;

    Lexer* GetLexer() const;
    void SetLexer(Lexer* lexer);
    void DetachLexer();
    // Gives the current line its own formats back (their backgrounds are left out while the
    // editor fills the line), for code that rewrites every line's formats; the next paint leaves
    // them out again.
    void RestoreCaretLineFormats();

    void SetCompleter(QCompleter* completer);
    QCompleter* Completer() const { return m_completer; }
    void SetAutocompletionEnable(bool enable) { m_autocompletionEnable = enable; }
    bool GetAutocompletionEnable() const { return m_autocompletionEnable; }
    void SetAutocompletionNumber(int number) { m_autocompletionNumber = number; }
    int GetAutocompletionNumber() const { return m_autocompletionNumber; }
    void SetAutocompletionKey(Qt::Key key, Qt::KeyboardModifier modifier);
    QString GetAutocompletionKey() const;
    void SetWordString(const QString& text);
    QString GetWordString() const;
    void SetWordFile(const QString& path);
    QString GetWordFile() const { return m_wordFile; }
    QAbstractItemModel* ModelFromString(const QString& text);
    QAbstractItemModel* ModelFromFile(const QString& path);
    QString TextUnderCursor() const;

    void EnableHighlightCurrentLine(bool enable) { m_highlightCurrentLine = enable; }
    bool GetHighlightCurrentLine() { return m_highlightCurrentLine; }
    void SetCurrentLineColor(const QColor& color);
    QColor GetCurrentLineColor() { return m_currentLineColor; }
    void SetTabWidth(int width) { m_tabWidth = width; }
    int GetTabWidth() const { return m_tabWidth; }

    void SetMarginWidth(int index, int width);
    int GetMarginWidth(int index) const;
    void SetMarginType(int index, MarginArea::MarginType type);
    MarginArea::MarginType GetMarginType(int index) const;
    bool IsMarker(int index, int line) const;
    QImage GetMarker(int index, int line) const;
    void AddMarker(int index, int line, const QImage& image);
    void RemoveMarker(int index, int line);
    bool IsText(int index, int line, bool secondary) const;
    QString GetText(int index, int line, bool secondary) const;
    void AddText(int index, int line, const QString& text, bool secondary);
    void RemoveText(int index, int line, bool secondary);
    void SetTexts(int index, LineTexts lineTexts, bool secondary);
    void MoveTexts(int index, int at, int delta);
    const LineTexts* Texts(int index, bool secondary) const;
    bool GetClickEnable(int index) const;
    void EnableClick(int index, bool enable);
    bool GetAutoLineNumber(int index) const;
    void EnableAutoLineNumber(int index, bool enable);
    QFont GetMarginFont(int index) const;
    void SetMarginFont(int index, const QFont& font);
    QColor GetMarginColor(int index) const;
    void SetMarginColor(int index, const QColor& color);
    QColor GetMarginPaper(int index) const;
    void SetMarginPaper(int index, const QColor& paper);

    void MarginAreaPaintEvent(QPaintEvent* event, int index);
    int LineNumberAreaWidth(MarginArea* margin);
    void UpdateMarginWidth();
    void UpdateMargin();
    int FindLine(int y) const;
    int LineAtY(int y);
    void UpdateFold(int index);
    // The outermost folds, first line to last.
    QMap<int, int> FoldRanges() const;

    // As QPlainTextEdit's, keeping the current line's own drawing when no other selection touches
    // its line (else it goes back to a full-width selection).
    void setExtraSelections(const QList<QTextEdit::ExtraSelection>& selections);

signals:
    void signalClickMessage(int no, int line, QMouseEvent* event);

public slots:
    void InsertCompletion(const QString& completion);
    void UpdateMarginAreaWidth(int newBlockCount);
    void HighlightCurrentLine();
    void UpdateMarginArea(const QRect& rect, int dy);
    void TextChangeUpdate();

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void InitCompleter();
    MarginArea* margin(int index) const;
    QFont marginFont(const MarginArea* m) const;
    void KeepCaretLineGlyphs();
    void KeepViewGlyphs();
    void ReleaseGlyphs();
    bool InView(const QTextBlock& block) const;
    bool BesideCaret(const QTextBlock& block) const;
    bool CaretLineDrawnHere(const QTextBlock& block) const;
    void PaintCaretLine(const QRect& eventRect);
    std::vector<QTextCursor> BareCaretLine();
    bool ReleaseBareLine(bool restore);
    void UpdateLine(const QTextBlock& block);

    QPointer<Lexer> m_lexer;
    QCompleter* m_completer = nullptr;
    bool m_autocompletionEnable = true;
    int m_autocompletionNumber = 0;
    int m_tabWidth = 4;
    int m_autocompletionKey = 0;
    int m_autocompletionModifier = 0;
    QString m_wordFile;
    std::vector<MarginArea*> m_margins;
    bool m_highlightCurrentLine = true;
    QColor m_currentLineColor;
    // The outermost folds, first line to last, in line order.
    std::vector<std::pair<int, int>> m_foldRanges;
    // At the starts of the lines that keep their shaped glyphs: above the caret, its line, below.
    std::array<QTextCursor, 3> m_glyphLines;
    // At the starts of the lines in view, which keep their glyphs as well; the first line in
    // view, the line count and the view's height they were read for; lines that left the view,
    // to be laid out again.
    std::vector<QTextCursor> m_viewLines;
    std::array<int, 3> m_viewKey = {-1, -1, -1};
    std::vector<QTextCursor> m_glyphReleases;
    bool m_releaseQueued = false;
    // Line-number layouts kept across paints.
    std::unique_ptr<EditorNumberLayouts> m_numberLayouts;
    // The current line drawn by the editor itself: filled under its text, whose formats paint no
    // background there (the line's own formats kept aside until the caret leaves it).
    QTextCursor m_caretLine;
    QBrush m_caretLineBrush;
    QTextCursor m_bareLine;
    QList<QTextLayout::FormatRange> m_bareLineFormats;
    QList<QTextLayout::FormatRange> m_bareLineOwnFormats;
    std::vector<QTextCursor> m_relayLines;
};
