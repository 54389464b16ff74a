#include "zelvara/ZxViewBase/editor_base.hpp"

#include "zelvara/ZxViewBase/lexer.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextDocumentLayout>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

// An editor's kept line-number layouts, by font and text.
struct EditorNumberLayouts {
    // A line number's layout, kept for its text and font.
    struct Kept {
        QTextLayout layout;
        qreal height = 0;
        qreal width = 0;
        qreal advance = 0;
    };
    QHash<QString, std::shared_ptr<Kept>> kept;
};

namespace {

// The plain-text layout repaints the whole view when a change's removed and added counts together
// reach past its line. The highlighter's re-format of an edited line is merged into the edit as a
// change of the whole line, so every typed key would repaint everything. A change that stays inside
// one line, with the line count unchanged, is passed on as that line's change: the layout then
// lays out and repaints only the line (and still the whole view when the line's height changes
// and the old height is known).
class LineChangeLayout : public QPlainTextDocumentLayout {
public:
    explicit LineChangeLayout(QTextDocument* document)
        : QPlainTextDocumentLayout(document), m_blocks(document->blockCount()) {}

    // Called before a change is laid out, and after.
    std::function<void()> beforeChange, afterChange;

    // Lays out a line whose layout was dropped and repaints it.
    void LayOut(const QTextBlock& line) {
        if (!line.isValid() || !line.layout() || line.layout()->lineCount() > 0) return;
        (void)blockBoundingRect(line);
        emit updateBlock(line);
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        if (beforeChange) beforeChange();
        change(from, charsRemoved, charsAdded);
        if (afterChange) afterChange();
    }

private:
    void change(int from, int charsRemoved, int charsAdded) {
        QTextDocument* doc = document();
        const int blocks = doc->blockCount();
        const int span = std::max(charsRemoved, charsAdded);
        const bool sameCount = blocks == m_blocks;
        m_blocks = blocks;
        if (sameCount && span > 0) {
            const QTextBlock line = doc->findBlock(from);
            if (line.isValid() && line == doc->findBlock(from + span - 1) && from + span <= line.position() + line.length()) {
                // An edit that dropped the line's layout leaves no old height to compare: the
                // toolkit would lay the line out for the old height, again for the new one, find
                // them equal and repaint the line. It is laid out once and repainted.
                if (line.length() && line.layout() && line.layout()->lineCount() == 0) {
                    (void)blockBoundingRect(line);
                    emit updateBlock(line);
                    return;
                }
                QPlainTextDocumentLayout::documentChanged(from, 0, span);
                return;
            }
        }
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

    int m_blocks;
};

// Marks the current line's selection. While no other selection touches its line, it is no
// full-width selection (the text area's paint passes it by) and the editor fills the line itself.
constexpr int kCaretLineProperty = QTextFormat::UserProperty + 1;

// The right end of a full-width selection's line.
constexpr qreal kLineEnd = qreal(INT_MAX / 256);

// Set while a block-end line is being re-indented, so that edit starts no other.
bool g_reindenting = false;

const QRegularExpression& leadingSpaces() {
    static const QRegularExpression re("^ +");
    return re;
}

int leadingSpaceCount(const QString& text) {
    return int(leadingSpaces().match(text).capturedLength());
}

// A lexer's block patterns are read on every key: each text is compiled once.
const QRegularExpression& lexerPattern(const char* text) {
    static QHash<QByteArray, QRegularExpression> compiled;
    const QByteArray key(text ? text : "");
    auto it = compiled.constFind(key);
    if (it != compiled.constEnd()) return *it;
    if (compiled.size() >= 64) compiled.clear();
    return *compiled.insert(key, QRegularExpression(QString::fromUtf8(key)));
}

QStringList sortedUnique(QStringList words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Shows the wait cursor while a word list is built.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// A fitted image: scaled down to the line box when it does not fit.
QImage fit(const QImage& image, int w, int h) {
    if (image.width() > w || image.height() > h)
        return image.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QPixmap fit(const QPixmap& pixmap, int w, int h) {
    if (pixmap.width() > w || pixmap.height() > h)
        return pixmap.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

// Draws a line number as QPainter::drawText(box, Qt::AlignRight | Qt::AlignVCenter, text) draws
// it (one line laid out with its top at 0, moved right by the box's width less its advance and down
// by half the box's height less its own, clipped to the box when it does not fit), from a layout
// kept for the text and font: the numbers in view are not laid out again on every paint. `font`
// names the painter's font, its resolution and direction (lineNumberFont).
void drawLineNumber(QPainter& painter, const QRect& box, const QString& text, const QString& font,
                    EditorNumberLayouts& layouts) {
    auto& kept = layouts.kept;
    if (kept.size() >= 4096 && !kept.contains(font + text)) kept.clear();
    std::shared_ptr<EditorNumberLayouts::Kept>& k = kept[font + text];
    if (!k) {
        k = std::make_shared<EditorNumberLayouts::Kept>();
        k->layout.setText(text);
        k->layout.setFont(painter.font());
        QTextOption option;
        option.setTextDirection(painter.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        k->layout.setTextOption(option);
        k->layout.setCacheEnabled(true);
        k->layout.beginLayout();
        QTextLine line = k->layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            // Its height unrounded, as the text is placed by it.
            k->height = line.ascent() + line.descent();
            k->width = line.naturalTextWidth();
            k->advance = line.horizontalAdvance();
        }
        k->layout.endLayout();
    }
    if (text.isEmpty() || k->layout.lineCount() == 0) return;
    const QRectF r(box);
    const qreal yoff = (r.height() - k->height) / 2;
    const QRectF bounds(r.x() + r.width() - k->width, r.y() + yoff, k->width, k->height);
    const bool clip = !r.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    k->layout.lineAt(0).draw(&painter, QPointF(r.x() + r.width() - k->advance, r.y() + yoff));
    if (clip) painter.restore();
}

QString lineNumberFont(const QPainter& painter) {
    return QStringLiteral("%1|%2|%3|")
        .arg(painter.font().key())
        .arg(painter.device() ? painter.device()->logicalDpiY() : 0)
        .arg(int(painter.layoutDirection()));
}

}  // namespace

EditorBase::EditorBase(QWidget* parent) : QPlainTextEdit(parent) {
    {
        auto* doc = new QTextDocument(this);
        doc->setDefaultTextOption(document()->defaultTextOption());
        doc->setDefaultFont(document()->defaultFont());
        auto* layout = new LineChangeLayout(doc);
        // Lines whose formats change while a change is laid out are laid out after it.
        layout->beforeChange = [this] { m_relayLines = BareCaretLine(); };
        layout->afterChange = [this, layout] {
            for (const QTextCursor& line : std::exchange(m_relayLines, {}))
                if (line.document() == document()) layout->LayOut(line.block());
        };
        doc->setDocumentLayout(layout);
        setDocument(doc);
    }
    m_currentLineColor = QColor(Qt::yellow).lighter(160);
    InitCompleter();
    setTabStopDistance(QFontMetrics(font()).horizontalAdvance(' ') * 4);
    for (int i = 0; i < 5; ++i) {
        auto* m = new MarginArea(this, i);
        connect(m, &MarginArea::signalClickMessage, this, &EditorBase::signalClickMessage);
        m_margins.push_back(m);
    }
    connect(this, &QPlainTextEdit::blockCountChanged, this, &EditorBase::UpdateMarginAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &EditorBase::UpdateMarginArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorBase::HighlightCurrentLine);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorBase::KeepCaretLineGlyphs);
    connect(this, &QPlainTextEdit::textChanged, this, &EditorBase::TextChangeUpdate);
    UpdateMarginAreaWidth(0);
    HighlightCurrentLine();
    setCornerWidget(new QWidget());
}

EditorBase::~EditorBase() {
    // The layout outlives the editor's members: it calls back no more.
    for (QTextDocument* doc : findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly))
        if (auto* layout = dynamic_cast<LineChangeLayout*>(doc->documentLayout())) {
            layout->beforeChange = nullptr;
            layout->afterChange = nullptr;
        }
    DetachLexer();
}

// ---- lexer ----

Lexer* EditorBase::GetLexer() const { return m_lexer.data(); }

void EditorBase::DetachLexer() {
    if (!m_lexer) return;
    m_lexer->SetEditor(nullptr);
    disconnect(m_lexer.data(), nullptr, this, nullptr);
    m_lexer = nullptr;
}

void EditorBase::SetLexer(Lexer* lexer) {
    DetachLexer();
    // A lexer serves one editor: take it from the one it is attached to.
    if (lexer && lexer->Editor() && lexer->Editor() != this) lexer->Editor()->DetachLexer();
    m_lexer = lexer;
    if (lexer) {
        SetWordString(QString::fromUtf8(lexer->Keywords(1) ? lexer->Keywords(1) : ""));
        lexer->SetEditor(this);
    } else {
        setFont(QApplication::font());
        setPalette(QApplication::palette());
    }
}

// ---- completion ----

void EditorBase::InitCompleter() {
    m_completer = new QCompleter(this);
    m_completer->setWidget(this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->popup()->installEventFilter(this);
    connect(m_completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            &EditorBase::InsertCompletion);
    QFile qss(":/editor_base.qss");
    if (qss.open(QIODevice::ReadOnly)) m_completer->popup()->setStyleSheet(QString::fromUtf8(qss.readAll()));
}

void EditorBase::SetCompleter(QCompleter* completer) {
    if (m_completer && m_completer != completer) {
        // Cleared first: the old pop-up still sends events through our filter while it goes.
        QCompleter* old = m_completer;
        m_completer = nullptr;
        disconnect(old, nullptr, this, nullptr);
        delete old;
    }
    if (m_completer == completer && completer) disconnect(completer, nullptr, this, nullptr);
    m_completer = completer;
    if (!completer) return;
    completer->setWidget(this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            &EditorBase::InsertCompletion);
}

void EditorBase::SetAutocompletionKey(Qt::Key key, Qt::KeyboardModifier modifier) {
    m_autocompletionKey = key;
    m_autocompletionModifier = modifier;
}

QString EditorBase::GetAutocompletionKey() const {
    return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(m_autocompletionModifier),
                                        Qt::Key(m_autocompletionKey)))
        .toString(QKeySequence::PortableText);
}

void EditorBase::SetWordString(const QString& text) {
    if (m_completer) m_completer->setModel(ModelFromString(text));
}

QString EditorBase::GetWordString() const {
    QString out;
    if (!m_completer) return out;
    for (int row = 0; m_completer->setCurrentRow(row); ++row) out += m_completer->currentCompletion() + ";";
    return out;
}

void EditorBase::SetWordFile(const QString& path) {
    m_wordFile = path;
    if (m_completer) m_completer->setModel(ModelFromFile(path));
}

QAbstractItemModel* EditorBase::ModelFromString(const QString& text) {
    if (text.isEmpty()) return new QStringListModel(m_completer);
    WaitCursor wait;
    static const QRegularExpression word(R"(\b\w+\b)");
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();) words << it.next().captured(0);
    return new QStringListModel(sortedUnique(std::move(words)), m_completer);
}

QAbstractItemModel* EditorBase::ModelFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return new QStringListModel(m_completer);
    WaitCursor wait;
    QStringList words;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (!line.isEmpty()) words << QString::fromUtf8(line.trimmed());
    }
    return new QStringListModel(sortedUnique(std::move(words)), m_completer);
}

QString EditorBase::TextUnderCursor() const {
    QTextCursor tc = textCursor();
    tc.select(QTextCursor::WordUnderCursor);
    if (tc.selectedText().isEmpty()) return QString();
    QTextCursor c = textCursor();
    c.setPosition(tc.selectionStart(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

void EditorBase::InsertCompletion(const QString& completion) {
    if (!m_completer || m_completer->widget() != this) return;
    QTextCursor tc = textCursor();
    tc.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(m_completer->completionPrefix().length()));
    tc.insertText(completion);
    setTextCursor(tc);
}

bool EditorBase::eventFilter(QObject* obj, QEvent* event) {
    if (m_completer && obj == m_completer->popup() && event->type() == QEvent::KeyPress) {
        QAbstractItemView* popup = m_completer->popup();
        if (popup->currentIndex().row() < 0 && popup->model()) {
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up)
                popup->setCurrentIndex(popup->model()->index(popup->model()->rowCount() - 1, 0));
            else if (key == Qt::Key_Down)
                popup->setCurrentIndex(popup->model()->index(0, 0));
        }
    }
    return QPlainTextEdit::eventFilter(obj, event);
}

void EditorBase::keyPressEvent(QKeyEvent* e) {
    const bool isTab = e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier;
    auto plain = [&] {
        if (isTab)
            insertPlainText(QString(std::max(m_tabWidth, 0), ' '));
        else
            QPlainTextEdit::keyPressEvent(e);
    };
    if (!m_autocompletionEnable) {
        plain();
        return;
    }
    if (m_completer && m_completer->popup()->isVisible() &&
        (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->ignore();
        return;
    }
    const bool shortcut = int(e->modifiers()) == m_autocompletionModifier && e->key() == m_autocompletionKey &&
                          m_completer;
    if (!shortcut) plain();
    if (!m_completer) return;
    const bool ctrlOrShift = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (ctrlOrShift && e->text().isEmpty()) return;

    static const QString endOfWord = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?,./;'[]\\-=");
    const QString prefix = TextUnderCursor();
    bool hide;
    if (e->modifiers() != Qt::NoModifier && !ctrlOrShift) {
        hide = !shortcut;
    } else if (shortcut) {
        hide = false;
    } else {
        const QString text = e->text();
        if (!text.isEmpty() && prefix.length() >= m_autocompletionNumber && !endOfWord.contains(text.back()))
            hide = m_autocompletionNumber <= 0;
        else
            hide = true;
    }
    if (hide) {
        m_completer->popup()->hide();
        return;
    }
    if (prefix.isEmpty() && isTab) {
        insertPlainText(QString(std::max(m_tabWidth, 0), ' '));
        return;
    }
    if (prefix != m_completer->completionPrefix()) {
        m_completer->setCompletionPrefix(prefix);
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    // Without a match the pop-up only hides and its place is not read: spare the caret's rectangle
    // and the list's width on every key of a word that matches nothing.
    if (m_completer->completionMode() == QCompleter::PopupCompletion &&
        !m_completer->completionModel()->hasIndex(0, 0)) {
        m_completer->complete(QRect());
        return;
    }
    QRect cr = cursorRect();
    cr.setWidth(m_completer->popup()->sizeHintForColumn(0) +
                m_completer->popup()->verticalScrollBar()->sizeHint().width());
    int shift = 0;
    for (const MarginArea* m : m_margins) shift += m->GetMarginWidth();
    cr.translate(shift, 0);
    m_completer->complete(cr);
}

void EditorBase::focusInEvent(QFocusEvent* e) {
    if (m_completer) m_completer->setWidget(this);
    QPlainTextEdit::focusInEvent(e);
}

// ---- current line ----

void EditorBase::SetCurrentLineColor(const QColor& color) {
    m_currentLineColor = color;
    HighlightCurrentLine();
}

void EditorBase::HighlightCurrentLine() {
    QList<QTextEdit::ExtraSelection> selections;
    if (!isReadOnly() && m_highlightCurrentLine) {
        QTextEdit::ExtraSelection sel;
        sel.format.setBackground(QBrush(m_currentLineColor));
        sel.format.setProperty(QTextFormat::FullWidthSelection, true);
        sel.format.setProperty(kCaretLineProperty, true);
        sel.cursor = textCursor();
        sel.cursor.clearSelection();
        selections.append(sel);
    }
    setExtraSelections(selections);
}

// The editor draws the line when it is laid out as one line, left to right, with nothing drawn
// under it before its text.
bool EditorBase::CaretLineDrawnHere(const QTextBlock& block) const {
    return block.isValid() && lineWrapMode() == QPlainTextEdit::NoWrap && placeholderText().isEmpty() &&
           !(document()->defaultTextOption().flags() & QTextOption::ShowLineAndParagraphSeparators) &&
           block.blockFormat().background().style() == Qt::NoBrush && block.textDirection() == Qt::LeftToRight &&
           !block.text().contains(QChar::LineSeparator);
}

void EditorBase::setExtraSelections(const QList<QTextEdit::ExtraSelection>& selections) {
    QList<QTextEdit::ExtraSelection> list = selections;
    QTextCursor drawn;
    QBrush brush;
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        QTextEdit::ExtraSelection& own = list[i];
        if (!own.format.boolProperty(kCaretLineProperty)) continue;
        const QTextBlock block = own.cursor.block();
        bool alone = !own.cursor.hasSelection() && own.format.background().style() == Qt::SolidPattern &&
                     CaretLineDrawnHere(block);
        // Another selection drawn on the line goes over or under its fill in list order: the
        // text area's paint keeps that order. One the list replaces (a section's shading, set
        // again after the current line) counts too, so that the line's formats do not change
        // back and forth on each key.
        const int start = block.position(), end = start + block.length();
        auto apart = [&](const QTextCursor& c) { return c.selectionEnd() < start || c.selectionStart() > end; };
        for (qsizetype j = 0; alone && j < list.size(); ++j) alone = j == i || apart(list[j].cursor);
        if (alone && list.size() == 1)
            for (const QTextEdit::ExtraSelection& old : extraSelections())
                if (!old.format.boolProperty(kCaretLineProperty) && !apart(old.cursor)) alone = false;
        if (alone) {
            own.format.clearProperty(QTextFormat::FullWidthSelection);
            drawn = own.cursor;
            brush = own.format.background();
        } else {
            own.format.setProperty(QTextFormat::FullWidthSelection, true);
        }
        break;
    }
    const QTextBlock before = !m_caretLine.isNull() && m_caretLine.document() == document() ? m_caretLine.block()
                                                                                           : QTextBlock();
    const bool sameBrush = brush == m_caretLineBrush;
    m_caretLine = drawn;
    m_caretLineBrush = brush;
    QPlainTextEdit::setExtraSelections(list);
    // The toolkit repaints the caret's place for a selection that is not full-width: the lines
    // that gain or lose the fill are repainted here.
    const QTextBlock now = drawn.isNull() ? QTextBlock() : drawn.block();
    if (before != now || !sameBrush) {
        UpdateLine(before);
        UpdateLine(now);
    }
    // The lines are laid out again and repainted at once.
    for (const QTextCursor& line : BareCaretLine()) {
        const QTextBlock b = line.block();
        if (b.isValid()) document()->markContentsDirty(b.position(), b.length());
    }
}

void EditorBase::UpdateLine(const QTextBlock& block) {
    if (!block.isValid() || !block.isVisible() || block.document() != document()) return;
    const QRect r = blockBoundingGeometry(block).translated(contentOffset()).toAlignedRect();
    viewport()->update(QRect(0, r.top(), viewport()->width(), r.height()));
}

// The current line's formats paint no background while the editor fills the line (as its
// selection did, which painted none there); the line gets its formats back when the caret leaves.
// A format set on the line since (by the highlighter) is the line's own and is taken as it is.
// Returns the lines whose formats changed: their layouts are dropped.
std::vector<QTextCursor> EditorBase::BareCaretLine() {
    const QTextBlock target =
        !m_caretLine.isNull() && m_caretLine.document() == document() ? m_caretLine.block() : QTextBlock();
    std::vector<QTextCursor> changed;
    if (!m_bareLine.isNull()) {
        const QTextBlock held = m_bareLine.document() == document() ? m_bareLine.block() : QTextBlock();
        if (held == target && held.layout() && held.layout()->formats() == m_bareLineFormats) return changed;
        const QTextCursor line = m_bareLine;
        if (ReleaseBareLine(held != target)) changed.push_back(line);
    }
    if (target.isValid() && target.layout()) {
        bool stripped = false;
        QTextLayout* layout = target.layout();
        m_bareLineOwnFormats = layout->formats();
        m_bareLineFormats = m_bareLineOwnFormats;
        for (QTextLayout::FormatRange& range : m_bareLineFormats) {
            if (!range.format.hasProperty(QTextFormat::BackgroundBrush)) continue;
            range.format.clearBackground();
            stripped = true;
        }
        m_bareLine = QTextCursor(target);
        if (stripped) {
            layout->setFormats(m_bareLineFormats);
            changed.push_back(m_bareLine);
        } else {
            m_bareLineFormats = m_bareLineOwnFormats;
        }
    }
    return changed;
}

void EditorBase::RestoreCaretLineFormats() {
    if (!m_bareLine.isNull()) ReleaseBareLine(true);
}

// Lets go of the line whose formats were stripped; with restore, gives it its own formats back
// when nothing has set others since. Returns whether it did.
bool EditorBase::ReleaseBareLine(bool restore) {
    const QTextBlock held = m_bareLine.document() == document() ? m_bareLine.block() : QTextBlock();
    const bool restored = restore && held.isValid() && held.layout() &&
                          held.layout()->formats() == m_bareLineFormats && m_bareLineFormats != m_bareLineOwnFormats;
    if (restored) held.layout()->setFormats(m_bareLineOwnFormats);
    m_bareLine = QTextCursor();
    m_bareLineFormats.clear();
    m_bareLineOwnFormats.clear();
    return restored;
}

void EditorBase::paintEvent(QPaintEvent* e) {
    // Normally done when the caret or the line changed; the lines are laid out as they are drawn.
    (void)BareCaretLine();
    KeepViewGlyphs();
    PaintCaretLine(e->rect());
    QPlainTextEdit::paintEvent(e);
}

// Fills the current line where the text area's paint would fill its full-width selection: the
// region QTextLayout::draw builds for a selection of the whole line (the text's box widened to
// whole pixels, and the line from the text's right end on), in the same clip, before the text.
void EditorBase::PaintCaretLine(const QRect& eventRect) {
    if (m_caretLine.isNull() || m_caretLine.document() != document()) return;
    const QTextBlock caret = m_caretLine.block();
    if (!caret.isValid() || !caret.isVisible()) return;

    QPointF offset = contentOffset();
    const QRect viewportRect = viewport()->rect();
    QRect er = eventRect;
    const qreal maximumWidth = document()->documentLayout()->documentSize().width();
    const int maxX = int(offset.x() + std::max(qreal(viewportRect.width()), maximumWidth) -
                         document()->documentMargin() + cursorWidth());
    er.setRight(std::min(er.right(), maxX));

    // The line's place, summed from the first visible line as the text area's paint sums it.
    QTextBlock block = firstVisibleBlock();
    QRectF r;
    while (block.isValid()) {
        r = blockBoundingRect(block).translated(offset);
        if (!block.isVisible()) {
            offset.ry() += r.height();
            block = block.next();
            continue;
        }
        if (block == caret) break;
        offset.ry() += r.height();
        if (offset.y() > viewportRect.height()) return;
        block = block.next();
    }
    if (block != caret || r.bottom() < er.top() || r.top() > er.bottom()) return;
    QTextLayout* layout = caret.layout();
    if (!layout) return;
    if (layout->lineCount() != 1 || !CaretLineDrawnHere(caret)) {
        // The line no longer fits the editor's own drawing: back to the selection.
        QTimer::singleShot(0, this, &EditorBase::HighlightCurrentLine);
        return;
    }

    const QTextLine line = layout->lineAt(0);
    const QPointF position = offset + layout->position();
    const QRectF clip(er);
    QRectF lineRect = line.naturalTextRect().translated(position);
    lineRect.setBottom(std::ceil(lineRect.bottom()));
    QRectF fullLineRect = line.rect().translated(position);
    fullLineRect.setRight(kLineEnd);
    fullLineRect.setBottom(std::ceil(fullLineRect.bottom()));
    // The text's box runs over the line's items, trailing blanks included: as wide as the text's
    // advance, or its natural width where that is less or blanks follow. No glyph is shaped here.
    const QString text = caret.text();
    qreal run = lineRect.width();
    if (!text.isEmpty() && !text.back().isSpace()) run = std::min(run, line.horizontalAdvance());
    const QRectF box = line.textLength() > 0 && run > 0
                           ? ((lineRect & clip) & QRectF(lineRect.left(), lineRect.top(), run, line.height())).toAlignedRect()
                           : QRectF();
    const QRectF rest = QRectF(lineRect.topRight(), fullLineRect.bottomRight()) & clip;

    QPainter painter(viewport());
    painter.setBrushOrigin(contentOffset());
    painter.setClipRect(er);
    // On whole pixels the two boxes fill one rectangle from the text's left end on.
    const qreal left = line.textLength() > 0 && run > 0 ? box.left() : rest.left();
    if (rest.isValid() && left == std::floor(left) && rest.top() == std::floor(rest.top()) &&
        (box.isEmpty() || (box.top() == rest.top() && box.bottom() == rest.bottom() && box.right() >= rest.left()))) {
        painter.fillRect(QRectF(QPointF(left, rest.top()), rest.bottomRight()), m_caretLineBrush);
        return;
    }
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    if (line.textLength() > 0) {
        if (run > 0) region.addRect(box);
    } else {
        region.addRect(lineRect & clip);
    }
    region.addRect(rest);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_caretLineBrush);
    painter.drawPath(region);
}

// A block's layout drops its shaped glyphs at the end of each layout and each draw, so a typed key
// shapes its line again for the caret's x, the caret and the paint, and the paint of the line
// shapes the lines above and below it that its pixel rows touch. Those three lines keep their
// glyphs while the caret is there (a layout still replaces them); lines the caret left go back to
// dropping them at their next draw or layout. Each kept line is followed by a cursor at its start
// that stays there when text goes in at it: a line split at or after its start keeps its first
// part, so the cursor stays in the block whose layout keeps the glyphs.
void EditorBase::KeepCaretLineGlyphs() {
    const QTextBlock line = textCursor().block();
    QTextCursor& centre = m_glyphLines[1];
    if (!centre.isNull() && centre.document() == document() && centre.block() == line) return;
    for (QTextCursor& held : m_glyphLines) {
        if (!held.isNull() && held.document() == document()) {
            const QTextBlock b = held.block();
            if (b.isValid() && b.layout() && !InView(b)) b.layout()->setCacheEnabled(false);
        }
        held = QTextCursor();
    }
    if (!line.isValid()) return;
    const QTextBlock kept[3] = {line.previous(), line, line.next()};
    for (int i = 0; i < 3; ++i) {
        if (!kept[i].isValid() || !kept[i].layout()) continue;
        kept[i].layout()->setCacheEnabled(true);
        m_glyphLines[size_t(i)] = QTextCursor(kept[i]);
        m_glyphLines[size_t(i)].setKeepPositionOnInsert(true);
    }
}

bool EditorBase::InView(const QTextBlock& block) const {
    if (m_viewLines.empty() || m_viewLines.front().document() != document()) return false;
    const int n = block.blockNumber();
    return n >= m_viewLines.front().blockNumber() && n <= m_viewLines.back().blockNumber();
}

bool EditorBase::BesideCaret(const QTextBlock& block) const {
    for (const QTextCursor& held : m_glyphLines)
        if (!held.isNull() && held.document() == document() && held.block() == block) return true;
    return false;
}

// The lines in view keep their shaped glyphs too, so that a repaint of the whole view (a line
// added or removed, a scroll) shapes only the lines that changed or came into view. Read again
// when the first line in view, the line count or the view's height changed. A line that left the
// view is laid out again once the paint is over, which drops its glyphs.
void EditorBase::KeepViewGlyphs() {
    const QTextBlock first = firstVisibleBlock();
    const std::array<int, 3> view = {first.blockNumber(), blockCount(), viewport()->height()};
    const bool sameDocument = m_viewLines.empty() || m_viewLines.front().document() == document();
    if (view == m_viewKey && sameDocument) return;
    m_viewKey = view;
    std::vector<QTextCursor> before = std::exchange(m_viewLines, {});
    if (!sameDocument) before.clear();
    const qreal height = viewport()->height();
    qreal top = first.isValid() ? blockBoundingGeometry(first).translated(contentOffset()).top() : 0;
    for (QTextBlock b = first; b.isValid() && top <= height - 1; b = b.next()) {
        if (!b.layout()) continue;
        b.layout()->setCacheEnabled(true);
        m_viewLines.emplace_back(b);
        if (b.isVisible()) top += blockBoundingRect(b).height();
    }
    for (const QTextCursor& held : before) {
        const QTextBlock b = held.block();
        if (!b.isValid() || !b.layout() || InView(b) || BesideCaret(b)) continue;
        b.layout()->setCacheEnabled(false);
        m_glyphReleases.push_back(held);
    }
    if (!m_glyphReleases.empty() && !m_releaseQueued) {
        m_releaseQueued = true;
        QTimer::singleShot(0, this, &EditorBase::ReleaseGlyphs);
    }
}

void EditorBase::ReleaseGlyphs() {
    m_releaseQueued = false;
    for (const QTextCursor& held : std::exchange(m_glyphReleases, {})) {
        if (held.document() != document()) continue;
        const QTextBlock b = held.block();
        if (b.isValid() && b.layout() && !b.layout()->cacheEnabled() && b.layout()->lineCount() > 0)
            document()->markContentsDirty(b.position(), b.length());
    }
}

// ---- margins ----

MarginArea* EditorBase::margin(int index) const {
    return index >= 0 && index < int(m_margins.size()) ? m_margins[size_t(index)] : nullptr;
}

QFont EditorBase::marginFont(const MarginArea* m) const { return m->m_font == QFont() ? font() : m->m_font; }

void EditorBase::SetMarginWidth(int index, int width) {
    if (auto* m = margin(index)) m->SetMarginWidth(width);
}
int EditorBase::GetMarginWidth(int index) const {
    auto* m = margin(index);
    return m ? m->GetMarginWidth() : -1;
}
void EditorBase::SetMarginType(int index, MarginArea::MarginType type) {
    if (auto* m = margin(index)) m->SetMarginType(type);
}
MarginArea::MarginType EditorBase::GetMarginType(int index) const {
    auto* m = margin(index);
    return m ? m->GetMarginType() : MarginArea::NumberMargin;
}
bool EditorBase::IsMarker(int index, int line) const {
    auto* m = margin(index);
    return m && m->IsMarker(line);
}
QImage EditorBase::GetMarker(int index, int line) const {
    auto* m = margin(index);
    return m ? m->GetMarker(line) : QImage();
}
void EditorBase::AddMarker(int index, int line, const QImage& image) {
    if (auto* m = margin(index)) m->AddMarker(line, image);
}
void EditorBase::RemoveMarker(int index, int line) {
    if (auto* m = margin(index)) {
        m->RemoveMarker(line);
        update();
    }
}
bool EditorBase::IsText(int index, int line, bool secondary) const {
    auto* m = margin(index);
    return m && m->IsText(line, secondary);
}
QString EditorBase::GetText(int index, int line, bool secondary) const {
    auto* m = margin(index);
    return m ? m->GetText(line, secondary) : QString();
}
void EditorBase::AddText(int index, int line, const QString& text, bool secondary) {
    if (auto* m = margin(index)) m->AddText(line, text, secondary);
}
void EditorBase::RemoveText(int index, int line, bool secondary) {
    if (auto* m = margin(index)) {
        m->RemoveText(line, secondary);
        update();
    }
}
void EditorBase::SetTexts(int index, LineTexts lineTexts, bool secondary) {
    if (auto* m = margin(index)) {
        m->SetTexts(std::move(lineTexts), secondary);
        update();
    }
}
// The strip repaints itself; the text area and the frame are not touched.
void EditorBase::MoveTexts(int index, int at, int delta) {
    if (auto* m = margin(index)) m->MoveTexts(at, delta);
}
const LineTexts* EditorBase::Texts(int index, bool secondary) const {
    const MarginArea* m = margin(index);
    return m ? &m->Texts(secondary) : nullptr;
}
bool EditorBase::GetClickEnable(int index) const {
    auto* m = margin(index);
    return m && m->GetClickEnable();
}
void EditorBase::EnableClick(int index, bool enable) {
    if (auto* m = margin(index)) m->EnableClick(enable);
}
bool EditorBase::GetAutoLineNumber(int index) const {
    auto* m = margin(index);
    return m && m->GetAutoLineNumber();
}
void EditorBase::EnableAutoLineNumber(int index, bool enable) {
    if (auto* m = margin(index)) m->EnableAutoLineNumber(enable);
}
QFont EditorBase::GetMarginFont(int index) const {
    auto* m = margin(index);
    return m ? m->m_font : QFont();
}
void EditorBase::SetMarginFont(int index, const QFont& f) {
    if (auto* m = margin(index)) m->m_font = f;
}
QColor EditorBase::GetMarginColor(int index) const {
    auto* m = margin(index);
    return m ? m->m_color : QColor();
}
void EditorBase::SetMarginColor(int index, const QColor& color) {
    if (auto* m = margin(index)) m->m_color = color;
}
QColor EditorBase::GetMarginPaper(int index) const {
    auto* m = margin(index);
    return m ? m->m_paper : QColor();
}
void EditorBase::SetMarginPaper(int index, const QColor& paper) {
    if (auto* m = margin(index)) {
        m->m_paper = paper;
        m->update();
    }
}

int EditorBase::LineNumberAreaWidth(MarginArea* m) {
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
    return digits * QFontMetrics(marginFont(m)).horizontalAdvance(QLatin1Char('9')) + 3;
}

void EditorBase::UpdateMarginWidth() {
    for (MarginArea* m : m_margins) {
        auto type = m->GetMarginType();
        if ((type == MarginArea::NumberMargin || type == MarginArea::IconNumberMargin) && m->GetAutoLineNumber())
            m->SetMarginWidth(LineNumberAreaWidth(m));
    }
}

void EditorBase::UpdateMargin() {
    int sum = 0;
    for (const MarginArea* m : m_margins) sum += m->GetMarginWidth();
    setViewportMargins(sum, 0, 0, 0);
}

void EditorBase::UpdateMarginArea(const QRect& rect, int dy) {
    const bool whole = rect.contains(viewport()->rect());
    // The strips draw line numbers, icons and guides, none of which follows a line's text, the
    // caret or a selection: only a scroll or a repaint of the whole view (lines added, removed,
    // shown, hidden or grown) moves them, and a strip's own changes repaint it. A partial repaint
    // (a line edited inside it, the caret, a selection) leaves them as they are.
    if (!dy && !whole) return;
    for (MarginArea* m : m_margins) {
        if (dy)
            m->scroll(0, dy);
        else
            m->update(0, rect.y(), m->GetMarginWidth(), rect.height());
        if (whole) m->update();
    }
}

void EditorBase::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    int x = cr.left();
    for (MarginArea* m : m_margins) {
        m->setGeometry(QRect(x, cr.top(), m->GetMarginWidth(), cr.height()));
        x += m->GetMarginWidth();
    }
}

int EditorBase::FindLine(int y) const {
    QTextBlock block = firstVisibleBlock();
    int n = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    for (;;) {
        if (y < top || !block.isValid()) return -1;
        top += int(blockBoundingRect(block).height());
        if (top >= y && block.isVisible()) return n;
        block = block.next();
        ++n;
    }
}

int EditorBase::LineAtY(int y) {
    const QPointF offset = contentOffset();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF r = blockBoundingGeometry(block);
        const qreal top = r.top() + offset.y();
        if (top <= y && y <= top + r.height()) return block.blockNumber() + 1;
    }
    return -1;
}

void EditorBase::MarginAreaPaintEvent(QPaintEvent* event, int index) {
    MarginArea* m = margin(index);
    if (!m) return;
    QPainter painter(m);
    painter.fillRect(event->rect(), m->m_paper);
    const auto type = m->GetMarginType();
    if (type == MarginArea::NoMargin) return;
    painter.setFont(marginFont(m));

    const int W = m->GetMarginWidth();
    const int px = font().pixelSize();
    const int iconSide = std::max(1, int(px * 10 / 14.0));
    const int foldSide = std::max(1, int(px * 16 / 14.0));
    auto hoverLine = [&] {
        return MarginArea::ms_cursorInNum == index ? FindLine(m->mapFromGlobal(QCursor::pos()).y()) : -2;
    };
    const int hovered = (type == MarginArea::IconNumberMargin || type == MarginArea::FoldMargin) ? hoverLine() : -2;

    // A fold's guide beside a line: its top half at the fold's first line, its bottom half at the
    // last, whole between. Drawn once per part and line height for the paint, not for each line.
    enum GuidePart { GuideTop, GuideMiddle, GuideBottom };
    struct Guide {
        GuidePart part;
        int height;
        QPixmap pixmap;
    };
    std::vector<Guide> guides;
    auto guide = [&](GuidePart part, int h) -> const QPixmap& {
        for (const Guide& g : guides)
            if (g.part == part && g.height == h) return g.pixmap;
        QPixmap pixmap(std::max(W, 1), std::max(h, 1));
        pixmap.fill(Qt::transparent);
        {
            QPainter gp(&pixmap);
            QColor c("#CCCCCC");
            c.setAlpha(153);
            gp.setPen(QPen(c, std::max(1.0, px * 2 / 14.0), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            const int x = int(W * 0.5);
            if (part == GuideTop)
                gp.drawLine(x, h / 2, x, h);
            else
                gp.drawLine(x, 0, x, part == GuideBottom ? h / 2 : h);
        }
        guides.push_back({part, h, std::move(pixmap)});
        return guides.back().pixmap;
    };

    QString numberFont;
    QTextBlock block = firstVisibleBlock();
    int i = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int h = int(blockBoundingRect(block).height());
    int bottom = top + h;
    const QRect er = event->rect();
    while (block.isValid() && top <= er.bottom()) {
        if (block.isVisible() && bottom >= er.top()) {
            const QRect box(0, top, W, h);
            auto drawNumber = [&] {
                painter.setPen(m->m_color);
                if (numberFont.isEmpty()) {
                    if (!m_numberLayouts) m_numberLayouts = std::make_unique<EditorNumberLayouts>();
                    numberFont = lineNumberFont(painter);
                }
                drawLineNumber(painter, box, QString::number(i + 1), numberFont, *m_numberLayouts);
            };
            auto drawIcon = [&](const QString& path) {
                QPixmap icon = fit(PaintSVG(path, QSize(iconSide, iconSide)), W, h);
                painter.drawPixmap(W - icon.width(), top + (h - icon.height()) / 2, icon);
            };
            switch (type) {
            case MarginArea::NumberMargin:
                drawNumber();
                break;
            case MarginArea::MarkerMargin:
                if (m->IsMarker(i)) {
                    QImage img = fit(m->GetMarker(i), W, h);
                    painter.drawImage((W - img.width()) / 2, top + (h - img.height()) / 2, img);
                }
                break;
            case MarginArea::TextMargin:
                painter.setPen(m->m_color);
                painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, m->GetText(i, false));
                break;
            case MarginArea::IconNumberMargin:
                if (m->IsText(i, false)) {
                    drawIcon(m->GetText(i, false));
                    if (m->IsText(i, true)) drawIcon(m->GetText(i, true));
                } else if (m->IsText(i, true)) {
                    drawIcon(m->GetText(i, true));
                } else if (hovered == i) {
                    drawIcon(":src/scriptEditor/btn_editdashboard_breakpoint_hover_10.svg");
                } else {
                    drawNumber();
                }
                break;
            case MarginArea::FoldMargin: {
                // The ranges do not overlap: only the last one starting at or above the line can
                // hold it.
                auto it = std::upper_bound(m_foldRanges.cbegin(), m_foldRanges.cend(), i,
                                           [](int line, const std::pair<int, int>& r) { return line < r.first; });
                if (it != m_foldRanges.cbegin() && i <= (--it)->second) {
                    const GuidePart part = i == it->first ? GuideTop : i == it->second ? GuideBottom : GuideMiddle;
                    painter.drawPixmap(0, top, guide(part, h));
                }
                if (m->IsText(i, false)) {
                    const QString path =
                        m->IsText(i, true) && hovered == i ? m->GetText(i, true) : m->GetText(i, false);
                    QPixmap icon = fit(PaintSVG(path, QSize(foldSide, foldSide)), W, h);
                    painter.drawPixmap((W - icon.width()) / 2, top + (h - icon.height()) / 2, icon);
                }
                break;
            }
            case MarginArea::NoMargin:
                break;
            }
        }
        block = block.next();
        h = int(blockBoundingRect(block).height());
        ++i;
        top = bottom;
        bottom = top + h;
    }
}

// ---- indentation and folds ----

void EditorBase::UpdateMarginAreaWidth(int) {
    QTextCursor cursor = textCursor();
    if (cursor.block().text().isEmpty()) {
        const QTextBlock above = cursor.block().previous();
        if (above.isValid()) {
            const QString prev = above.text();
            const int base = leadingSpaceCount(prev);
            if (m_lexer && m_lexer->AutoIndentStyle() == 0) {
                int indent = base;
                auto s = lexerPattern(m_lexer->BlockStart()).match(prev);
                if (s.hasMatch() && s.capturedLength() > 0 &&
                    !lexerPattern(m_lexer->BlockEnd()).match(prev, s.capturedEnd()).hasMatch())
                    indent = base + m_tabWidth;
                if (indent > 0) insertPlainText(QString(indent, ' '));
            }
        }
    }
    UpdateMarginWidth();
}

void EditorBase::TextChangeUpdate() {
    if (g_reindenting || !m_lexer || m_lexer->AutoIndentStyle() != 0) return;
    const QRegularExpression start = lexerPattern(m_lexer->BlockStart());
    const QRegularExpression end = lexerPattern(m_lexer->BlockEnd());
    const QTextCursor c = textCursor();
    const QTextBlock current = c.block();
    const QString L = current.text();
    auto endOnLine = end.match(L);
    if (!endOnLine.hasMatch() || endOnLine.capturedLength() == 0) return;
    int stack = 0;
    for (QTextBlock b = current; b.isValid(); b = b.previous()) {
        const QString T = b.text();
        auto s = start.match(T);
        auto e = end.match(T);
        const bool hasS = s.hasMatch() && s.capturedLength() > 0;
        const bool hasE = e.hasMatch() && e.capturedLength() > 0;
        if (!hasS) {
            if (hasE) ++stack;
            continue;
        }
        if (hasE && s.capturedStart() < e.capturedStart()) {
            if (b == current) return;
            continue;
        }
        if (hasE && s.capturedStart() > e.capturedStart() && stack >= 2) continue;
        if (stack == 0) return;
        if (--stack > 0) continue;
        auto typed = end.match(TextUnderCursor());
        if (!typed.hasMatch() || typed.capturedLength() == 0) continue;
        const int indent = leadingSpaceCount(T);
        QTextCursor edit = textCursor();
        edit.movePosition(QTextCursor::StartOfBlock);
        edit.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, leadingSpaceCount(L));
        g_reindenting = true;
        edit.removeSelectedText();
        edit.insertText(QString(indent, ' '));
        g_reindenting = false;
        return;
    }
}

QMap<int, int> EditorBase::FoldRanges() const {
    QMap<int, int> ranges;
    for (const auto& [first, last] : m_foldRanges) ranges.insert(ranges.cend(), first, last);
    return ranges;
}

void EditorBase::UpdateFold(int index) {
    MarginArea* m = margin(index);
    if (!m) return;
    m_foldRanges.clear();
    std::vector<int> stack;
    int S = 0;
    // Icon texts are mostly copies of a few shared strings: each is read once.
    enum : char { kOther, kTop, kRight, kBottom };
    const QChar* seen[4] = {};
    char seenKind[4] = {};
    auto kindOf = [&](const QString& X) {
        for (int k = 0; k < 4; ++k)
            if (seen[k] == X.constData() && seen[k]) return seenKind[k];
        const char kind = X.contains(QLatin1String("Top"))      ? kTop
                          : X.contains(QLatin1String("right"))  ? kRight
                          : X.contains(QLatin1String("Bottom")) ? kBottom
                                                                : kOther;
        std::move_backward(seen, seen + 3, seen + 4);
        std::move_backward(seenKind, seenKind + 3, seenKind + 4);
        seen[0] = X.constData();
        seenKind[0] = kind;
        return kind;
    };
    for (const auto& [line, text] : m->Texts(false)) {
        const char kind = kindOf(text);
        if (kind == kTop) {
            if (stack.empty()) S = line;
            stack.push_back(1);
        } else if (kind == kRight) {
            stack.push_back(2);
        } else if (kind == kBottom && !stack.empty()) {
            const int popped = stack.back();
            stack.pop_back();
            if (stack.empty() && popped == 1) m_foldRanges.emplace_back(S, line);
        }
    }
}
