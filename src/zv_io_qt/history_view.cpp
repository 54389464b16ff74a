#include "zelvara/zv_io_qt/history_view.hpp"

#include "zelvara/zv_io_qt/desktop_context.hpp"

#include <zelvara/ZxViewBase/utils.hpp>

#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace KRN {
namespace {

const QRegularExpression& dayHeader() {
    static const QRegularExpression header(QStringLiteral("^%-- .* --%$"));
    return header;
}

bool isHeader(const QTextCursor& cursor) { return dayHeader().match(cursor.block().text()).hasMatch(); }

}  // namespace

HistoryHighlighter::HistoryHighlighter(QTextDocument* parent) : QSyntaxHighlighter(parent) {
    ScmHighlighterRule rule;
    rule.pattern = QRegularExpression(QStringLiteral("%.*"));
    QFont font(QStringLiteral("SourceHanSans"));
    font.setPointSize(12);
    rule.format.setFont(font);
    rule.format.setForeground(QColor(QStringLiteral("#6F9F41")));
    m_rules.append(rule);
}

void HistoryHighlighter::SetFont(const QFont& font) {
    if (!m_rules.isEmpty()) m_rules.first().format.setFont(font);
}

QList<QTextLayout::FormatRange> HistoryHighlighter::Formats(const QString& text) const {
    QList<QTextLayout::FormatRange> ranges;
    for (const ScmHighlighterRule& rule : m_rules)
        for (auto it = rule.pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength() > 0) ranges.append({int(m.capturedStart()), int(m.capturedLength()), rule.format});
        }
    return ranges;
}

void HistoryHighlighter::FormatBlock(const QTextBlock& block) const {
    if (block.layout()) block.layout()->setFormats(Formats(block.text()));
}

void HistoryHighlighter::highlightBlock(const QString& text) {
    for (const QTextLayout::FormatRange& r : Formats(text)) setFormat(r.start, r.length, r.format);
}

HistoryView::HistoryView(QWidget* parent) : QPlainTextEdit(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The history stays in its own document between shows, so a show only adds the lines appended
    // since; the messages are shown from a second one and leave it whole.
    m_historyDoc = newDocument(100000);
    m_messageDoc = newDocument(0);
    for (QTextDocument* doc : {m_historyDoc, m_messageDoc}) doc->setParent(this);
    setDocument(m_historyDoc);
    QFont font(QStringLiteral("SourceHanSans"));
    font.setPointSize(14);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Text, QColor(QStringLiteral("#4D4D4E")));
    setPalette(p);
    verticalScrollBar()->setObjectName(QStringLiteral("HistoryViewVerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HistoryViewHorizontalScrollBar"));
    // Kept off the document, which it would highlight whole at every fill.
    m_highlighter = new HistoryHighlighter(m_historyDoc);
    m_highlighter->setDocument(nullptr);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &HistoryView::formatShownLines);

    m_menu = new QMenu;
    QAction* copyAction = m_menu->addAction(tr("复制"));
    QAction* allAction = m_menu->addAction(tr("全选"));
    connect(copyAction, &QAction::triggered, this, &QPlainTextEdit::copy);
    connect(allAction, &QAction::triggered, this, &QPlainTextEdit::selectAll);
    const QString menuSheet = zelv::utils::qt::qss::readStyleSheet(QStringLiteral(":/menuStyle.css"));
    if (menuSheet.isEmpty()) qDebug("menuStyle.css read error");
    else m_menu->setStyleSheet(menuSheet);
    const QString sheet = zelv::utils::qt::qss::readStyleSheet(QStringLiteral(":/history_view.qss"));
    if (sheet.isEmpty()) qDebug("history_view.qss read error");
    else setStyleSheet(sheet);

    // The first open would spend most of its time filling the document with a long history: it is
    // filled once here, away from the GUI thread, and the first open adds what was written since.
    m_prefill = std::async(std::launch::async, [path = historyPath(), gui = thread()] {
        Prefill prefill{path, {}, nullptr};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return prefill;
        prefill.bytes = file.readAll();
        if (prefill.bytes.isEmpty()) return prefill;
        prefill.doc = newDocument(100000);
        prefill.doc->setPlainText(historyText(prefill.bytes));
        // Made here: the view makes every line's layout when it takes the document.
        for (QTextBlock block = prefill.doc->begin(); block.isValid(); block = block.next()) (void)block.layout();
        prefill.doc->moveToThread(gui);
        return prefill;
    });
}

HistoryView::~HistoryView() {
    if (m_prefill.valid()) delete m_prefill.get().doc;
    delete m_menu;
}

QTextDocument* HistoryView::newDocument(int maximumBlocks) {
    auto* doc = new QTextDocument;
    doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    doc->setUndoRedoEnabled(false);
    doc->setMaximumBlockCount(maximumBlocks);
    return doc;
}

QString HistoryView::historyText(QByteArrayView bytes) {
    // Plain text: a command holding markup must not be rendered as rich text.
    QString text = QString::fromUtf8(bytes);
    // The final line end ends the last line and opens no empty one after it.
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

void HistoryView::takePrefill() {
    Prefill prefill = m_prefill.get();
    if (!prefill.doc) return;
    if (prefill.path != historyPath()) {
        delete prefill.doc;
        return;
    }
    prefill.doc->setParent(this);
    prefill.doc->setDefaultFont(font());
    m_highlighter->setParent(prefill.doc);
    // Shown by the open only if it finds a line to show.
    if (document() == m_historyDoc) setDocument(m_messageDoc);
    delete m_historyDoc;
    m_historyDoc = prefill.doc;
    m_loaded = prefill.bytes;
}

QString HistoryView::historyPath() { return GetHomePath(QStringLiteral("/HistoricalOperation.txt")); }

QRegularExpression HistoryView::prefixPattern() const {
    // The prefix keeps its meaning as an expression, as the search always did.
    return QRegularExpression(QStringLiteral("(?:^%1)|(?:\\n%1)").arg(m_prefix));
}

QTextBlock HistoryView::findPrefix(QTextBlock block, bool backward) const {
    const QRegularExpression pattern = prefixPattern();
    if (!pattern.isValid()) return {};
    constexpr int nearby = 256;
    for (int looked = 0; block.isValid() && looked < nearby; block = backward ? block.previous() : block.next(), ++looked)
        if (pattern.match(block.text()).hasMatch()) return block;
    if (!block.isValid()) return {};
    // Further on, each line is matched inside one copy of the text: copying every line out of the
    // document costs more than the matching. Its positions are the document's.
    const QString raw = block.document()->toRawText();
    const QChar separator = QChar::ParagraphSeparator;
    qsizetype start = block.position();
    for (;;) {
        qsizetype end = raw.indexOf(separator, start);
        if (end < 0) end = raw.size();
        if (pattern.match(QStringView(raw).sliced(start, end - start)).hasMatch()) return block.document()->findBlock(start);
        if (backward) {
            if (start == 0) return {};
            start = (start >= 2 ? raw.lastIndexOf(separator, start - 2) : -1) + 1;
        } else {
            if (end >= raw.size()) return {};
            start = end + 1;
        }
    }
}

bool HistoryView::findPrefix(bool backward) {
    // Line by line: the newest line before the cursor's (backward) or the next one after it.
    const QTextCursor cursor = textCursor();
    QTextBlock block = cursor.block();
    if (backward) {
        if (cursor.positionInBlock() == 0) block = block.previous();
    } else {
        block = block.next();
    }
    block = findPrefix(block, backward);
    if (!block.isValid()) return false;
    QTextCursor found(block);
    found.movePosition(QTextCursor::EndOfBlock);
    setTextCursor(found);
    return true;
}

void HistoryView::Init() {
    m_selected.clear();
    m_anchor = -1;
    setFocus();
    m_extra.clear();
    setExtraSelections(m_extra);
    if (m_prefill.valid()) takePrefill();
    QFile file(historyPath());
    if (!file.exists()) {
        showMessage(tr("未记录命令"));
        qDebug("HistoricalFile not exist");
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("HistoricalFile ReadOnly Open Error");
        return;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        showMessage(tr("未记录命令"));
    } else {
        loadHistory(bytes);
        // Searched before the history is shown: a prefix no line begins with never lays it out.
        const QTextBlock newest = m_historyDoc->lastBlock();
        const QTextBlock line =
            m_prefix.isEmpty() ? newest : findPrefix(newest.length() > 1 ? newest : newest.previous(), true);
        if (line.isValid()) {
            if (document() != m_historyDoc) setDocument(m_historyDoc);
            QTextCursor at(line);
            at.movePosition(QTextCursor::EndOfBlock);
            setTextCursor(at);
            SetExtraSelection();
            moveCursor(m_prefix.isEmpty() ? QTextCursor::StartOfBlock : QTextCursor::EndOfBlock);
        } else {
            showMessage(tr("没有匹配的命令"));
        }
    }
    fitToContent();
    moveCursor(QTextCursor::StartOfBlock);
    formatShownLines();
}

void HistoryView::loadHistory(const QByteArray& bytes) {
    // The file is only appended to: while it still begins with the lines held, only the rest is
    // read in. A split after a line feed is also one between whole UTF-8 characters.
    const bool grown = m_loaded.endsWith('\n') && bytes.startsWith(m_loaded);
    if (grown && bytes.size() == m_loaded.size()) return;
    const QString text = historyText(grown ? QByteArrayView(bytes).sliced(m_loaded.size()) : QByteArrayView(bytes));
    if (grown) {
        QTextCursor end(m_historyDoc);
        end.movePosition(QTextCursor::End);
        end.insertText(QLatin1Char('\n') + text);
    } else {
        m_historyDoc->setPlainText(text);
    }
    m_loaded = bytes;
}

void HistoryView::showMessage(const QString& message) {
    m_messageDoc->setPlainText(message);
    if (document() != m_messageDoc) setDocument(m_messageDoc);
}

void HistoryView::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // Only the document shown follows the widget's font by itself.
    if (event->type() == QEvent::FontChange)
        for (QTextDocument* doc : {m_historyDoc, m_messageDoc}) doc->setDefaultFont(font());
}

void HistoryView::formatShownLines() {
    constexpr int formatted = 1;
    const int bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom) break;
        if (block.userState() == formatted) continue;
        block.setUserState(formatted);
        m_highlighter->FormatBlock(block);
        document()->markContentsDirty(block.position(), block.length());
    }
}

void HistoryView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    formatShownLines();
}

void HistoryView::fitToContent() {
    // Measured from the lines only when they can fit: a long history is taller than any list.
    const QFontMetrics metrics(font());
    const int margins = 2 * int(document()->documentMargin()) + 2 * frameWidth();
    const int lines = document()->blockCount();
    const int contentHeight = lines * metrics.lineSpacing() + margins;
    if (height() < contentHeight) return;
    int widest = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        widest = std::max(widest, metrics.horizontalAdvance(block.text()));
    if (width() >= widest + margins) setFixedWidth(widest + margins + verticalScrollBar()->sizeHint().width() + 10);
    setFixedHeight(contentHeight + horizontalScrollBar()->sizeHint().height() + 10);
}

void HistoryView::SetExtraSelection() {
    QTextEdit::ExtraSelection selection;
    selection.format.setBackground(QColor(QStringLiteral("#DEF0F6")));
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    selection.cursor = textCursor();
    selection.cursor.clearSelection();
    m_extra.clear();
    m_extra.append(selection);
    m_anchor = -1;
    m_selected = {textCursor().blockNumber()};
    CurrentLineHighLight();
}

void HistoryView::CurrentLineHighLight() {
    if (m_extra.isEmpty()) return;
    const QTextCharFormat format = m_extra.last().format;
    m_extra.clear();
    for (int line : m_selected) {
        QTextEdit::ExtraSelection selection;
        selection.format = format;
        selection.cursor = QTextCursor(document()->findBlockByNumber(line));
        m_extra.append(selection);
    }
    setExtraSelections(m_extra);
    SendHistoricalText();
}

void HistoryView::SendHistoricalText() {
    QStringList lines;
    for (int line : m_selected) lines << document()->findBlockByNumber(line).text();
    emit signalSendText(lines.join(QLatin1Char('\n')));
}

void HistoryView::commonTail(QKeyEvent* event, int lineBefore) {
    QTextCursor cursor = textCursor();
    if (cursor.blockNumber() == 0) {
        cursor.movePosition(QTextCursor::NextBlock);
        setTextCursor(cursor);
    } else if (isHeader(cursor) && cursor.blockNumber() != lineBefore) {
        // Passed over in the direction of travel; a key that could not move stays on the line.
        keyPressEvent(event);
        return;
    }
    const int line = textCursor().blockNumber();
    m_selected.clear();
    if (event->modifiers() & Qt::ShiftModifier) {
        if (m_anchor < 0) m_anchor = line;
        for (int i = std::min(m_anchor, line); i <= std::max(m_anchor, line); ++i) m_selected.insert(i);
    } else {
        m_anchor = -1;
        m_selected.insert(line);
    }
    // A list showing only its message has no drawn line and sends nothing.
    CurrentLineHighLight();
}

void HistoryView::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int lineBefore = textCursor().blockNumber();
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
            hide();
            commonTail(event, lineBefore);
            return;
        case Qt::Key_Up:
            if (shift) {
                if (m_anchor < 0) m_anchor = textCursor().blockNumber();
                moveCursor(QTextCursor::Up);
            } else {
                moveCursor(QTextCursor::StartOfBlock);
                if (!m_prefix.isEmpty()) findPrefix(true);
                else moveCursor(QTextCursor::Up);
            }
            commonTail(event, lineBefore);
            return;
        case Qt::Key_Down:
            if (shift) {
                if (m_anchor < 0) m_anchor = textCursor().blockNumber();
                moveCursor(QTextCursor::Down);
                commonTail(event, lineBefore);
                return;
            }
            if (m_selected.empty()) {
                hide();
                return;
            }
            moveCursor(QTextCursor::EndOfBlock);
            if (!m_prefix.isEmpty()) {
                if (!findPrefix(false)) {
                    emit signalSendText(m_prefix);
                    hide();
                    return;
                }
            } else {
                if (textCursor().atEnd()) {
                    emit signalSendText(QString());
                    hide();
                    return;
                }
                moveCursor(QTextCursor::Down);
            }
            commonTail(event, lineBefore);
            return;
        case Qt::Key_Shift:
        case Qt::Key_Control:
            return;
        default:
            hide();
            emit signalSendKey(event);
    }
}

void HistoryView::mousePressEvent(QMouseEvent* event) {
    QPlainTextEdit::mousePressEvent(event);
    m_anchor = -1;
    m_selected = {textCursor().blockNumber()};
    CurrentLineHighLight();
}

void HistoryView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (!m_menu->isVisible()) hide();
}

void HistoryView::contextMenuEvent(QContextMenuEvent* event) { m_menu->exec(event->globalPos()); }

void HistoryView::showEvent(QShowEvent* event) {
    Init();
    QPlainTextEdit::showEvent(event);
}

void HistoryView::hideEvent(QHideEvent* event) {
    QPlainTextEdit::hideEvent(event);
    emit signalHide();
}

void HistoryView::SetFont(QFont font) {
    setFont(font);
    m_highlighter->SetFont(font);
    // Lines formatted with the old font are formatted again when next in view.
    for (QTextBlock block = m_historyDoc->begin(); block.isValid(); block = block.next()) block.setUserState(-1);
}

}  // namespace KRN
