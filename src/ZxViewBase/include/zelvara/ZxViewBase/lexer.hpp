/*
 * Describes a language to an editor as a set of numbered styles. A subclass must supply the
 * language name and the style descriptions; the other virtuals have a base version and are
 * overridden where the language differs. Looks exist at two levels: defaults asked for by style,
 * and one general font, colour and paper kept here. The highlighter, reached by pointer, holds the
 * formats and patterns that are applied to the text.
 */
#pragma once
// A language description for EditorBase: style names and defaults, keywords, block expressions;
// owns the highlighter installed on the attached editor's document.
#include "zelvara/ZxViewBase/highlighter.hpp"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>

class EditorBase;

class Lexer : public QObject {
    Q_OBJECT

public:
    explicit Lexer(QObject* parent = nullptr);
    ~Lexer() override;

    virtual const char* Language() const = 0;
    virtual QString Description(int style) const = 0;
    virtual const char* LexerName() const;
    virtual bool CaseSensitive() const;
    virtual const char* Keywords(int set) const;
    virtual QStringList AutoCompletionWordSeparators() const;
    // The style is an optional output and null by default, so an override tests the pointer before
    // writing to it.
    virtual const char* BlockStart(int* style = nullptr) const;
    virtual const char* BlockEnd(int* style = nullptr) const;
    virtual const char* BlockStartKeyword(int* style = nullptr) const;
    virtual int IndentationGuideView() const;
    virtual QFont Font(int style) const;
    virtual QColor Color(int style) const;
    virtual QColor Paper(int style) const;
    virtual int DefaultStyle() const;
    // Overriding this in a subclass hides the DefaultFont() without arguments there, unless a
    // using-declaration brings it back; the same goes for colour and paper.
    virtual QFont DefaultFont(int style) const;
    virtual QColor DefaultColor(int style) const;
    virtual QColor DefaultPaper(int style) const;
    // A scanner from DefaultScanner() stands for these patterns, so the two must be changed
    // together or the colouring will differ between them.
    virtual Highlighter::PatternArray DefaultPatter(int style) const;
    // A scan that stands for the default patterns of some styles, or null.
    virtual const Highlighter::Scanner* DefaultScanner() const;
    virtual void RefreshProperties();
    virtual void SetEditor(EditorBase* editor);

    QFont DefaultFont() const { return m_defaultFont; }
    QColor DefaultColor() const { return m_defaultColor; }
    QColor DefaultPaper() const { return m_defaultPaper; }
    void SetDefaultFont(const QFont& font);
    void SetDefaultColor(const QColor& color);
    void SetDefaultPaper(const QColor& paper);
    int AutoIndentStyle() const { return m_autoIndentStyle; }
    EditorBase* Editor() const { return m_editor; }
    Highlighter* GetHighlighter() { return m_highlighter; }
    void SetHighlighter(Highlighter* highlighter);
    void InitHighlighter();
    void ZoomChange(int step);

signals:
    void defaultFontChanged(const QFont& font);
    void fontChanged(const QFont& font, int style);
    void colorChanged(const QColor& color, int style);
    void paperChanged(const QColor& paper, int style);
    // Carries bare pointers; a slot that keeps the text copies it.
    void propertyChanged(const char* prop, const char* val);

public slots:
    virtual void SetAutoIndentStyle(int autoIndentStyle);
    // Default arguments follow the static type: SetFont(font) through a Lexer pointer passes -1,
    // whatever default an override declares.
    virtual void SetFont(const QFont& font, int style = -1);
    virtual void SetColor(const QColor& color, int style = -1);
    virtual void SetPaper(const QColor& paper, int style = -1);
    virtual void SetPatter(const Highlighter::PatternArray& patterns, int style);

private:
    void applyPalette();

    // Has no initializer, so the constructor must set it before GetHighlighter() is used.
    Highlighter* m_highlighter;
    EditorBase* m_editor = nullptr;
    QFont m_defaultFont;
    QColor m_defaultColor;
    QColor m_defaultPaper{255, 255, 255};
    int m_autoIndentStyle = 0;
};
