/*
 * Draws two kinds of floating tip, a one-text label and a title-and-text popup, and shows them
 * when the pointer rests on a watched widget. Both work as event filters: Enter starts a
 * one-second timer, whose timeout places and shows the tip, and Leave stops the timer and hides
 * it. Each kind has one timer shared by its instances, so an instance connects itself on Enter and
 * disconnects on Leave. PlaceFloatingTip keeps either kind on the pointer's screen. Sizes are
 * computed from font metrics or the laid-out documents before showing, and must be computed again
 * when the text changes.
 */
#include "zelvara/ZxViewBase/zx_tips.hpp"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Breaks text into lines no wider than width, a character at a time.
QStringList splitByWidth(const QFontMetrics& metrics, const QString& text, int width) {
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        // The check for an empty line lets a single character wider than the limit stand alone
        // instead of producing an empty line before it. With 10-pixel characters and a width of
        // 35, "abcdefg" becomes "abc", "def", "g". Empty text gives no lines.
        if (metrics.horizontalAdvance(line + c) > width && !line.isEmpty()) {
            lines.append(line);
            line = c;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty()) lines.append(line);
    return lines;
}

}  // namespace

// Returns the top-left corner for a tip, or nothing when no screen contains the pointer. On a
// screen whose right edge is 1919, a tip 200 wide with the pointer at 1800 and an offset of 10
// would start at 1810 and is moved back to 1719.
std::optional<QPoint> PlaceFloatingTip(const QSize& size, const QPoint& pointer, const QPoint& offset) {
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) return std::nullopt;
    const QRect s = screen->geometry();
    int x = pointer.x() + offset.x();
    if (x > s.right() - size.width()) x = s.right() - size.width();
    // Tested after the right edge, so a tip wider than the screen starts at the left and loses its
    // end, not its beginning. The vertical pair works the same way.
    if (x < s.left()) x = s.left();
    int y = pointer.y() + offset.y();
    if (y > s.bottom() - size.height()) y = s.bottom() - size.height();
    if (y < s.top()) y = s.top();
    return QPoint(x, y);
}

TipLable::TipLable(QString text, QWidget* parent)
    : QLabel(parent), m_tipText(std::move(text)), m_font(QStringLiteral("思源黑体 CN Regular")),
      m_textColor("#9A9A9A") {
    setMaximumWidth(220);
    m_font.setPixelSize(12);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor("#C2C2C2"));
    shadow->setBlurRadius(4);
    shadow->setOffset(1, 2);
    setGraphicsEffect(shadow);
    setFont(m_font);
}

QStringList TipLable::splitTextByWidth(const QFontMetrics& metrics, const QString& text, int width) const {
    return splitByWidth(metrics, text, width);
}

// Honours line breaks in the text first and wraps the parts that are too wide. An empty part has
// width 0 and stays as a blank line. Sizing and painting both use this, and must pass the same
// width for the height to match.
QStringList TipLable::Lines(const QFontMetrics& metrics, const QString& text, int width) const {
    QStringList lines;
    for (const QString& part : text.split('\n')) {
        if (metrics.horizontalAdvance(part) <= width)
            lines.append(part);
        else
            lines.append(splitTextByWidth(metrics, part, width));
    }
    return lines;
}

void TipLable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), 4, 4);
    painter.setPen(QPen(QBrush(m_textColor), 0.2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.fillPath(path, Qt::white);
    painter.drawPath(path);
    painter.setFont(m_font);
    const QFontMetrics fm(m_font);
    if (fm.horizontalAdvance(m_tipText) <= maximumWidth()) {
        // drawText takes the baseline, not the top. With a font height of 14, a descent of 3 and a
        // label 30 high, the baseline is 22 - 3 + 1 = 20.
        painter.drawText(m_inset, (fm.height() + height()) / 2 - fm.descent() + 1, m_tipText);
        return;
    }
    // All lines centred together, wrapped at the same width the tip was sized for.
    const QStringList lines = Lines(fm, m_tipText, width() - 2 * m_inset);
    const int ls = fm.lineSpacing();
    // First baseline of the centred block: with ascent 11, spacing 14, three lines and a height of
    // 60 it is 11 + 9 + 1 = 21, and the others follow at 35 and 49.
    int y = fm.ascent() + (height() - ls * int(lines.size())) / 2 + 1;
    for (const QString& line : lines) {
        painter.drawText(m_inset, y, line);
        y += ls;
    }
}

// One timer for all tips of this class, so entering another widget restarts the wait. The
// application object owns it; the QPointer turns null if it is destroyed, and the next call
// creates a new one.
QTimer* ZxTiplable::ShowTimer() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
    }
    return timer;
}

ZxTiplable::ZxTiplable(QString text, QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_label = new TipLable(text, this);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    // Needs m_label, whose font and inset are used for measuring.
    SetTipFixedSize(text);
}

// Fixes the window to the text, on one line if it fits into m_maxWidth. A text 100 wide with
// ascent 11 and line spacing 14 gives 118 by 25; three wrapped lines give a height of 11 + 42 =
// 53.
void ZxTiplable::SetTipFixedSize(QString text) {
    const QFontMetrics fm(m_label->tipFont());
    const int a = fm.ascent(), tw = fm.horizontalAdvance(text), ls = fm.lineSpacing();
    if (m_maxWidth >= tw) {
        setFixedSize(tw + 18, a + ls);
        return;
    }
    const int width = int(m_maxWidth);
    // The label is `width` wide and draws inside its insets: wrap where it wraps.
    const int lines = int(m_label->Lines(fm, text, width - 2 * m_label->inset()).size());
    setFixedSize(width + 18, a + ls * lines);
}

void ZxTiplable::SetToolTipText(const QString& text) {
    m_label->SetToolTipText(text);
    SetTipFixedSize(text);
}

// Runs on the timer's timeout. When the pointer is on no screen the tip stays hidden.
void ZxTiplable::showBesidePointer() {
    if (const auto pos = PlaceFloatingTip(size(), QCursor::pos(), QPoint(10, 15))) {
        move(*pos);
        show();
    }
}

bool ZxTiplable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        QTimer* timer = ShowTimer();
        timer->setSingleShot(true);
        // The connection outlives a timeout, so an older one is removed first; otherwise repeated
        // Enter events would call the slot several times.
        disconnect(timer, &QTimer::timeout, this, nullptr);
        connect(timer, &QTimer::timeout, this, &ZxTiplable::showBesidePointer);
        timer->start(1000);
    } else if (event->type() == QEvent::Leave) {
        QTimer* timer = ShowTimer();
        timer->stop();
        disconnect(timer, &QTimer::timeout, this, nullptr);
        hide();
    }
    // The result is false whatever the base class returns, so the watched widget still receives
    // its events.
    return QWidget::eventFilter(watched, event) && false;
}

// ---- title and text popup

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
// Shared by all title-and-text popups: the first FlashTipLaction that finds a screen clears it,
// whichever popup it belongs to.
bool g_firstFlash = true;
}

// The parent argument is not used. The popup has no parent to delete it, so that is left to the
// code that creates it.
ZxTipWidget::ZxTipWidget(QString title, QString text, QWidget*)
    : QWidget(nullptr), m_title(std::move(title)), m_text(std::move(text)) {
    SetLayout();
    SetProperty();
    UpdateTip();
}

QTimer* ZxTipWidget::ShowTimer() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
    }
    return timer;
}

void ZxTipWidget::SetLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(4, 4, 4, 4);
    m_titleBox = new QTextEdit(m_title, this);
    m_textBox = new QTextEdit(m_text, this);
    layout->addWidget(m_titleBox);
    layout->addWidget(m_textBox);
}

// Turns both text boxes into plain displays: no scroll bars, editing, selection, context menu or
// focus, so the popup does not take part in user input.
void ZxTipWidget::SetProperty() {
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_MouseTracking, false);
    setFocusPolicy(Qt::NoFocus);
    if (!m_titleBox || !m_textBox) return;
    for (QTextEdit* box : {m_titleBox, m_textBox}) {
        box->setLineWrapMode(QTextEdit::WidgetWidth);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setReadOnly(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setTextInteractionFlags(Qt::NoTextInteraction);
        box->viewport()->setCursor(Qt::ArrowCursor);
        box->setMouseTracking(false);
        box->setFocusPolicy(Qt::NoFocus);
    }
}

// Strings and boxes must change together: SetSizeForText measures the boxes but decides by m_title
// and m_text which of them to show.
void ZxTipWidget::SetTitleAText(const QString& title, const QString& text) {
    m_title = title;
    m_text = text;
    m_titleBox->setPlainText(title);
    m_textBox->setPlainText(text);
    SetSizeForText();
    SetStyle();
}

void ZxTipWidget::SetBackgroundColor(QString colour) {
    m_background = std::move(colour);
    SetStyle();
}

// Sets the pointer offsets that HoverPosition uses. For a pointer at (500, 400) the popup starts
// at (485, 355) when above and at (500, 418) otherwise.
void ZxTipWidget::SetTipUpCorsor(bool above) {
    m_above = above;
    m_xOffset = above ? -15 : 0;
    m_yOffset = above ? -45 : 18;
}

// Computes a width and leaves the box unchanged. With a limit of 200, a text 150 wide gives 162
// and one 300 wide gives 212.
int ZxTipWidget::SetEditFixedSize(QTextEdit* box, QString text) {
    return std::min(QFontMetrics(box->font()).horizontalAdvance(text), m_maxTextWidth) + 12;
}

// Formats the blocks that exist at the time of the call, so SetStyle repeats it after new text.
// The selection is cleared before the cursor goes back to the box, or the text would appear
// selected.
void ZxTipWidget::SetBlockFormat(QTextEdit* box) {
    QTextCursor cursor = box->textCursor();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(0, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
    cursor.clearSelection();
    box->setTextCursor(cursor);
}

// Sizes boxes and window from the documents as they are laid out now. Title 90 by 20 and text 150
// by 36, padding included in the widths, give w = 156, total = 23 + 39 = 62 and a window of 164 by
// 66. An empty part is hidden and gets height 0.
void ZxTipWidget::SetSizeForText() {
    const int tw = SetEditFixedSize(m_titleBox, m_titleBox->toPlainText());
    const int xw = SetEditFixedSize(m_textBox, m_textBox->toPlainText());
    int th = qRound(m_titleBox->document()->size().height());
    int xh = qRound(m_textBox->document()->size().height());
    int w = std::max(tw, xw);
    int total = 0;
    if (!m_title.isEmpty()) {
        m_titleBox->show();
        w += 6;
        total = th + 3;
    } else {
        m_titleBox->hide();
        w += 3;
        th = 0;
    }
    if (!m_text.isEmpty()) {
        m_textBox->show();
        total += xh + 3;
    } else {
        m_textBox->hide();
        xh = 0;
    }
    m_titleBox->setFixedSize(w, th);
    m_textBox->setFixedSize(w, xh);
    setFixedSize(w + 8, total + 4);
}

// Rebuilds the whole look from the stored colours, fonts and texts, so a change to one of them can
// simply call this.
void ZxTipWidget::SetStyle() {
    // The edge and corner rules come last because they override the padding and border set earlier
    // in the same block. The padding is filled in first, and the four strings then replace the
    // remaining markers in one pass.
    static const QString sheet =
        QStringLiteral("QTextEdit {   padding: %1px;   background-color: %2;   border: 0.5px solid %3;   %4   %5}");
    static const QString top = QStringLiteral("border-top-left-radius: 4px;border-top-right-radius: 4px;");
    static const QString bottom = QStringLiteral("border-bottom-left-radius: 4px;border-bottom-right-radius: 4px;");
    static const QString openBelow = QStringLiteral("border-bottom: 0px solid transparent;padding-bottom: 2px;");
    static const QString openAbove = QStringLiteral("border-top: 0px solid transparent;padding-top: 0px;");
    const bool title = !m_title.isEmpty(), text = !m_text.isEmpty();
    const int padding = title && text ? 4 : 2;
    // A box shares an edge only when the other box shows too; a lone box is rounded all round.
    const QString titleSheet = text ? sheet.arg(padding).arg(m_background, m_border, openBelow, top)
                                    : sheet.arg(padding).arg(m_background, m_border, QString(), top + bottom);
    const QString textSheet = title ? sheet.arg(padding).arg(m_background, m_border, openAbove, bottom)
                                    : sheet.arg(padding).arg(m_background, m_border, QString(), top + bottom);
    m_titleBox->setStyleSheet(titleSheet);
    m_textBox->setStyleSheet(textSheet);
    if (!title) m_textFontSize = 12;
    FlashTitleFontSize();
    FlashTextFontSize();
    SetBlockFormat(m_titleBox);
    SetBlockFormat(m_textBox);
    FlashTitleFontColor();
    FlashTextFontColor();
    FlashShadowColor();
}

void ZxTipWidget::FlashTitleFontSize() {
    QFont font(m_titleFamily);
    font.setPixelSize(m_titleFontSize);
    m_titleBox->setFont(font);
}

void ZxTipWidget::FlashTextFontSize() {
    QFont font(m_textFamily);
    font.setPixelSize(m_textFontSize);
    m_textBox->setFont(font);
}

// Colours the existing text through a full selection; moving the cursor to the end drops that
// selection, which would otherwise stay highlighted.
static void colourAll(QTextEdit* box, const QColor& colour) {
    box->selectAll();
    box->setTextColor(colour);
    box->moveCursor(QTextCursor::End);
}

void ZxTipWidget::FlashTitleFontColor() { colourAll(m_titleBox, m_titleColor); }

void ZxTipWidget::FlashTextFontColor() { colourAll(m_textBox, m_textColor); }

void ZxTipWidget::FlashShadowColor() {
    // Created once and then reused; the widget owns the effect after setGraphicsEffect.
    if (!m_shadow) {
        m_shadow = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(m_shadow);
    }
    m_shadow->setColor(m_shadowColor);
    m_shadow->setBlurRadius(4);
    m_shadow->setOffset(1, 2);
}

QStringList ZxTipWidget::SplitTextByWidth(const QFontMetrics& metrics, const QString& text, int width) const {
    return splitByWidth(metrics, text, width);
}

// Shows the popup fully transparent so that the boxes are laid out, then measures, styles and
// measures again, since the style changes fonts and padding and with them the document heights. It
// ends hidden, so the caller must call show afterwards.
void ZxTipWidget::UpdateTip() {
    setWindowOpacity(0);
    show();
    SetSizeForText();
    SetStyle();
    SetSizeForText();
    hide();
    setWindowOpacity(1);
}

// Shows the popup at once, at the given offset from the pointer and without the hover timer. With
// no screen under the pointer it returns before the first-time measuring.
void ZxTipWidget::FlashTipLaction(int dx, int dy) {
    const auto pos = PlaceFloatingTip(size(), QCursor::pos(), QPoint(dx, dy));
    if (!pos) return;
    if (g_firstFlash) {
        UpdateTip();
        g_firstFlash = false;
    }
    move(*pos);
    show();
}

std::optional<QPoint> ZxTipWidget::HoverPosition() const {
    return PlaceFloatingTip(size(), QCursor::pos(), QPoint(m_xOffset, m_yOffset));
}

// Timer step: a visible popup is just moved, while a hidden one is measured again first. show
// comes last because UpdateTip leaves the popup hidden.
void ZxTipWidget::hoverStep() {
    const auto pos = HoverPosition();
    if (!pos) return;
    move(*pos);
    if (isHidden()) {
        UpdateTip();
        show();
    }
}

// Same Enter and Leave protocol as the label tip, but on this class's own timer. Returning false
// lets the watched widget handle its events as usual.
bool ZxTipWidget::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        QTimer* timer = ShowTimer();
        timer->setSingleShot(true);
        disconnect(timer, &QTimer::timeout, this, nullptr);
        connect(timer, &QTimer::timeout, this, &ZxTipWidget::hoverStep);
        timer->start(1000);
    } else if (event->type() == QEvent::Leave) {
        QTimer* timer = ShowTimer();
        timer->stop();
        disconnect(timer, &QTimer::timeout, this, nullptr);
        hide();
    }
    return false;
}
