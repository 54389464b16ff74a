/*
 * Connects an editor to a highlighter and keeps the default font, text colour and paper. The query
 * methods describe a language, and InitHighlighter reads them to fill the highlighter with styles
 * when an editor or a new highlighter is attached. Setters of defaults store the value and update
 * the editor if there is one; setters that take a style number change the highlighter's formats
 * and reformat the document. The highlighter may be null, so its uses are guarded.
 */
#include "zelvara/ZxViewBase/lexer.hpp"

#include "zelvara/ZxViewBase/editor_base.hpp"

#include <QApplication>
#include <QPalette>

Lexer::Lexer(QObject* parent)
    : QObject(parent),
      m_highlighter(new Highlighter(this)),
      m_defaultFont(QApplication::font()),
      m_defaultColor(QApplication::palette().color(QPalette::Text)) {}

Lexer::~Lexer() = default;

// From here on come the neutral answers for a lexer that overrides nothing: no keywords, no block
// markers, no patterns and no scanner.
const char* Lexer::LexerName() const { return nullptr; }
bool Lexer::CaseSensitive() const { return true; }
const char* Lexer::Keywords(int) const { return nullptr; }
QStringList Lexer::AutoCompletionWordSeparators() const { return {}; }
const char* Lexer::BlockStart(int*) const { return nullptr; }
const char* Lexer::BlockEnd(int*) const { return nullptr; }
const char* Lexer::BlockStartKeyword(int*) const { return nullptr; }
int Lexer::IndentationGuideView() const { return 0; }
QFont Lexer::Font(int style) const { return m_highlighter ? m_highlighter->GetFont(style) : QFont(); }
QColor Lexer::Color(int style) const { return m_highlighter ? m_highlighter->GetColor(style) : QColor(); }
QColor Lexer::Paper(int style) const { return m_highlighter ? m_highlighter->GetPaper(style) : QColor(); }
int Lexer::DefaultStyle() const { return 0; }
QFont Lexer::DefaultFont(int) const { return m_defaultFont; }
QColor Lexer::DefaultColor(int) const { return m_defaultColor; }
QColor Lexer::DefaultPaper(int) const { return m_defaultPaper; }
Highlighter::PatternArray Lexer::DefaultPatter(int) const { return {}; }
const Highlighter::Scanner* Lexer::DefaultScanner() const { return nullptr; }
void Lexer::RefreshProperties() {}
void Lexer::SetAutoIndentStyle(int autoIndentStyle) { m_autoIndentStyle = autoIndentStyle; }

void Lexer::applyPalette() {
    QPalette pal = m_editor->palette();
    pal.setBrush(QPalette::All, QPalette::Text, QBrush(m_defaultColor));
    pal.setBrush(QPalette::All, QPalette::Base, QBrush(m_defaultPaper));
    m_editor->setPalette(pal);
}

// With null, only the pointer changes, and later setters of defaults just store their values until
// an editor is set again.
void Lexer::SetEditor(EditorBase* editor) {
    m_editor = editor;
    if (!editor) return;
    // The styles are filled before the document is attached, so its first formatting already finds
    // them. This cannot move to the constructor, where virtual calls would not reach a derived
    // lexer's answers.
    InitHighlighter();
    if (m_highlighter) m_highlighter->setDocument(editor->document());
    editor->setFont(m_defaultFont);
    emit defaultFontChanged(m_defaultFont);
    editor->UpdateMarginWidth();
    applyPalette();
}

void Lexer::SetDefaultFont(const QFont& font) {
    m_defaultFont = font;
    if (!m_editor) return;
    m_editor->setFont(font);
    emit defaultFontChanged(font);
    m_editor->UpdateMarginWidth();
}

// Formats already in the highlighter keep their colour; they read the default only when
// InitHighlighter runs.
void Lexer::SetDefaultColor(const QColor& color) {
    m_defaultColor = color;
    if (!m_editor) return;
    QPalette pal = m_editor->palette();
    pal.setBrush(QPalette::All, QPalette::Text, QBrush(color));
    m_editor->setPalette(pal);
}

void Lexer::SetDefaultPaper(const QColor& paper) {
    m_defaultPaper = paper;
    if (!m_editor) return;
    QPalette pal = m_editor->palette();
    pal.setBrush(QPalette::All, QPalette::Base, QBrush(paper));
    m_editor->setPalette(pal);
}

void Lexer::SetFont(const QFont& font, int style) {
    if (!m_highlighter) return;
    m_highlighter->SetFont(font, style);
    m_highlighter->rehighlight();
    emit fontChanged(font, style);
}

void Lexer::SetColor(const QColor& color, int style) {
    if (!m_highlighter) return;
    m_highlighter->SetColor(color, style);
    m_highlighter->rehighlight();
    emit colorChanged(color, style);
}

void Lexer::SetPaper(const QColor& paper, int style) {
    if (!m_highlighter) return;
    m_highlighter->SetPaper(paper, style);
    m_highlighter->rehighlight();
    emit paperChanged(paper, style);
}

void Lexer::SetPatter(const Highlighter::PatternArray& patterns, int style) {
    if (!m_highlighter) return;
    m_highlighter->SetPatter(patterns, style);
    m_highlighter->rehighlight();
}

void Lexer::SetHighlighter(Highlighter* highlighter) {
    // Without this test, passing the current highlighter would delete it and then go on using it.
    if (highlighter == m_highlighter) return;
    delete m_highlighter;
    m_highlighter = highlighter;
    if (!highlighter) return;
    // Ownership is taken only when the highlighter has no parent yet.
    if (!highlighter->parent()) highlighter->setParent(this);
    if (m_editor) {
        InitHighlighter();
        highlighter->setDocument(m_editor->document());
    }
}

void Lexer::InitHighlighter() {
    if (!m_highlighter) return;
    // InsertData ignores numbers that are already present, so old styles must go first for new
    // defaults to take effect.
    m_highlighter->ClearData();
    for (int style = 0; style < 256; ++style) {
        // A style exists only if it has a description; gaps in the numbering are allowed.
        if (Description(style).isEmpty()) continue;
        Highlighter::StyleData data;
        data.patterns = DefaultPatter(style);
        data.format.setFont(DefaultFont(style));
        data.format.setForeground(QBrush(DefaultColor(style)));
        data.format.setBackground(QBrush(DefaultPaper(style)));
        m_highlighter->InsertData(data, style);
    }
    // Comes last because SetScanner flags the styles compiled so far, and ClearData has dropped
    // the previous scanner.
    m_highlighter->SetScanner(DefaultScanner());
}

// Moves the default font and the style fonts by one pixel under the same limits, so a default of
// 18 and styles of 18 both become 19. Without a highlighter nothing changes, the default font
// included.
void Lexer::ZoomChange(int step) {
    if (!m_highlighter) return;
    int px = m_defaultFont.pixelSize();
    if (step > 0 && px > 0 && px <= 71)
        m_defaultFont.setPixelSize(px + 1);
    else if (step < 0 && px > 6)
        m_defaultFont.setPixelSize(px - 1);
    if (m_editor) {
        m_editor->setFont(m_defaultFont);
        emit defaultFontChanged(m_defaultFont);
        m_editor->UpdateMarginWidth();
    }
    m_highlighter->ZoomChange(step);
}
