#include "zelvara/ZxViewBase/zx_tips.hpp"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

const QString kDefaultTitleStyle = QStringLiteral(
    "padding: 0px; margin-left: 7px;margin-top: 6px;border: none;background-color: transparent;font: "
    "14px;font-family: 'Source Han Sans CN Regular';color: #4d4d4e");
const QString kDefaultTitledContentStyle = QStringLiteral(
    "padding-left: 2px;padding-right: 0px;padding-bottom: 2px;margin-left: 5px;margin-top: 8px;border: "
    "none;border-left: 1px solid #FFFFFF;background-color: transparent;font-family: 'Source Han Sans CN "
    "Regular';font: 12px;");
const QString kDefaultPlainContentStyle = QStringLiteral(
    "padding: 0px; margin-left: 10px;margin-top: 7px;border: none;background-color: transparent;font-family: "
    "'Source Han Sans CN Regular';font: 12px;color: #4d4d4e;");

QTimer* sharedTimer(QPointer<QTimer>& timer) {
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
    }
    return timer;
}

// Tooltips waiting on the shared show delay.
QSet<const QObject*>& showWaiters() {
    static QSet<const QObject*> waiters;
    return waiters;
}

int documentHeight(QTextEdit* box) { return qRound(box->document()->size().height()); }

constexpr int kShadowBlur = 10;
const QPoint kShadowOffset(1, 2);

}  // namespace

// The toolkit's own blur, the one its drop-shadow effect runs.
Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);

namespace {

// The drop shadow of the card, as the drop-shadow effect draws it: the card's alpha moved by the
// offset, blurred and filled with the colour, in a picture padded by the blur radius around the
// card and its moved copy. Cached by size, pixel ratio and colour: a tooltip's card changes only
// with its text.
const QImage& cardShadow(QWidget* cardWidget, const QColor& colour) {
    static QHash<QString, QImage> cache;
    const qreal ratio = cardWidget->devicePixelRatioF();
    const QString key =
        QStringLiteral("%1x%2@%3:%4").arg(cardWidget->width()).arg(cardWidget->height()).arg(ratio).arg(colour.rgba());
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    if (cache.size() > 32) cache.clear();
    const QPixmap card = cardWidget->grab();
    const QRect source(QPoint(0, 0), cardWidget->size());
    const QRect padded = source.united(source.translated(kShadowOffset).adjusted(-kShadowBlur, -kShadowBlur, kShadowBlur, kShadowBlur));
    QImage moved(padded.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(ratio);
    moved.fill(0);
    {
        QPainter p(&moved);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(kShadowOffset - padded.topLeft(), card);
    }
    QImage shadow(moved.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ratio);
    shadow.fill(0);
    {
        QPainter p(&shadow);
        qt_blurImage(&p, moved, kShadowBlur * ratio, false, true);  // the effect's radius scales with the ratio
    }
    {
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRect(QPoint(0, 0), padded.size()), colour);
    }
    shadow.setOffset(padded.topLeft());  // in the card's own pixels
    return *cache.insert(key, shadow);
}

}  // namespace

QTimer* Zx_ToolTipWidget::ShowTimer() {
    static QPointer<QTimer> timer;
    return sharedTimer(timer);
}

QTimer* Zx_ToolTipWidget::HideTimer() {
    static QPointer<QTimer> timer;
    return sharedTimer(timer);
}

Zx_ToolTipWidget::Zx_ToolTipWidget(QString content, QString title, QString link, bool wrap, QWidget*)
    : QWidget(nullptr), m_link(link) {
    SetLayout(std::move(content), std::move(title), std::move(link), wrap);
    SetProperty();
    SetStyle();
    connect(this, &QObject::destroyed, [key = static_cast<const QObject*>(this)] { showWaiters().remove(key); });
}

void Zx_ToolTipWidget::SetLayout(QString content, QString title, QString link, bool wrap) {
    m_background = new QLabel(this);
    m_background->lower();
    m_titleBox = new QTextEdit(title, this);
    m_titleBox->hide();
    m_contentBox = new QTextEdit(content, this);
    m_linkButton = new QPushButton(tr("帮助链接"), this);
    m_linkButton->hide();
    if (title.isEmpty()) {
        m_contentBox->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    } else {
        m_hasTitle = true;
        m_titleBox->show();
    }
    if (!link.isEmpty()) {
        m_hasLink = true;
        m_linkButton->show();
        m_linkButton->setCursor(Qt::PointingHandCursor);
        m_linkButton->setFixedSize(80, 18);
        connect(m_linkButton, &QPushButton::clicked, this, &Zx_ToolTipWidget::openLink);
    }
}

void Zx_ToolTipWidget::SetProperty() {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MouseTracking, false);
    setFocusPolicy(Qt::NoFocus);
    for (QTextEdit* box : {m_titleBox, m_contentBox}) {
        box->setReadOnly(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->viewport()->setCursor(Qt::ArrowCursor);
        box->setMouseTracking(false);
        box->setFocusPolicy(Qt::NoFocus);
        box->setTextInteractionFlags(Qt::NoTextInteraction);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SetBlockFormat(box);
    }
    m_titleBox->setLineWrapMode(QTextEdit::WidgetWidth);
    if (m_hasTitle) m_contentBox->setLineWrapMode(QTextEdit::WidgetWidth);
}

void Zx_ToolTipWidget::SetBlockFormat(QTextEdit* box) {
    box->document()->setDocumentMargin(0);
    QTextCursor cursor = box->textCursor();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(0, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
    cursor.clearSelection();
    box->setTextCursor(cursor);
}

int Zx_ToolTipWidget::SetEditFixedSize(QTextEdit* box, QString text) {
    // Each line on its own: a multi-line text is as wide as its widest line.
    const QFontMetrics fm(box->font());
    int advance = 0;
    for (const QString& line : text.split('\n')) advance = std::max(advance, fm.horizontalAdvance(line));
    if (box->lineWrapMode() != QTextEdit::NoWrap) advance = std::min(advance, m_maxContentWidth);
    return advance + 12;
}

void Zx_ToolTipWidget::SetStyle() {
    m_background->setStyleSheet(
        QStringLiteral("background-color: white; border: 0.5px solid #CCCCCC;border-radius: 4px;"));
    m_linkButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: #5c6bc0; text-decoration: none; text-align: right; border: none; "
        "background-color: transparent; font-family: 'Source Han Sans CN Regular'; font-size: 12px; "
        "margin-right: 8px; }"
        "QPushButton:hover { color: #5c6bc0; text-decoration: underline; }"));
    m_titleBox->setStyleSheet(
        QStringLiteral("font: 14px;font-family: 'Source Han Sans CN Regular';color: #4d4d4e"));
    m_contentBox->setStyleSheet(
        QStringLiteral("font: 12px;font-family: 'Source Han Sans CN Regular';color: #9a9a9a"));
    m_titleStyle = kDefaultTitleStyle;
    m_titledContentStyle = kDefaultTitledContentStyle;
    m_plainContentStyle = kDefaultPlainContentStyle;
    m_contentBox->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: rgba(64, 65, 79, 0); width: 12px; border: none; margin: 0px; }"
        "QScrollBar::handle:vertical { background: #aaaaff; border-radius: 6px; min-height: 20px; "
        "max-height: 20px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; background: "
        "transparent; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    FlashShadowColor();
}

void Zx_ToolTipWidget::FlashShadowColor() {
    // The shadow is painted by the tooltip from a cached picture (paintEvent): an effect on the card
    // renders it off screen and blurs it again at every show.
    update();
}

void Zx_ToolTipWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_background || m_background->isHidden() || m_background->size().isEmpty()) return;
    const QImage& shadow = cardShadow(m_background, m_shadowColor);
    QPainter p(this);
    p.drawImage(m_background->pos() + shadow.offset(), shadow);
}

void Zx_ToolTipWidget::SetTextColor(QString colour) {
    if (m_hasTitle) {
        m_titleStyle = QStringLiteral(
                           "padding: 0px; margin-left: 7px;margin-top: 6px;border: none;background-color: "
                           "transparent;font: 14px;font-family: 'Source Han Sans CN Regular';color: %1")
                           .arg(colour);
        m_titledContentStyle = QStringLiteral(
                                   "padding-left: 2px;padding-right: 0px; margin-left: 5px;margin-top: "
                                   "8px;border: none;border-left: 1px solid %1;background-color: "
                                   "transparent;font-family: 'Source Han Sans CN Regular';font: 12px;")
                                   .arg(colour);
        m_titleBox->setStyleSheet(m_titleStyle);
        m_contentBox->setStyleSheet(m_titledContentStyle);
    } else {
        m_plainContentStyle = QStringLiteral(
                                  "padding: 0px;margin-left: 10px; margin-top: 7px; border: none; "
                                  "background-color: transparent; font-family: 'Source Han Sans CN "
                                  "Regular'; font: 12px; color: %1;")
                                  .arg(colour);
        m_contentBox->setStyleSheet(m_plainContentStyle);
    }
}

void Zx_ToolTipWidget::SetSizeForText() {
    const int cw = SetEditFixedSize(m_contentBox, m_contentBox->toPlainText());
    const int ch = documentHeight(m_contentBox);
    if (!m_hasTitle) {
        m_contentBox->setFixedSize(cw, ch + 8);
        m_contentBox->setStyleSheet(m_plainContentStyle);
        const int bh = std::max(ch + 11, 28);
        m_background->setFixedSize(cw + 8, bh);
        setFixedSize(cw + 10, bh + 4);
        return;
    }
    const int tw = SetEditFixedSize(m_titleBox, m_titleBox->toPlainText());
    const int th = documentHeight(m_titleBox);
    m_titleBox->setFixedSize(tw, th + 4);
    m_titleBox->setStyleSheet(m_titleStyle);
    m_contentBox->setFixedSize(cw, ch + 8);
    m_contentBox->move(0, th);
    m_contentBox->setStyleSheet(m_titledContentStyle);
    int w = std::max(cw, tw);
    if (!m_hasLink) {
        const int bh = std::max(ch + th + 11, 48);
        m_background->setFixedSize(w + 8, bh);
        setFixedSize(w + 10, bh + 4);
        return;
    }
    w = std::max(w, 146);
    const int x = w + 8 - m_linkButton->width();
    if (ch + th + 29 > 105) {
        m_linkButton->move(x, ch + th + 8);
        m_background->setFixedSize(w + 8, ch + th + 29);
        setFixedSize(w + 10, ch + th + 33);
    } else {
        m_linkButton->move(x, 98 - m_linkButton->height());
        m_background->setFixedSize(w + 8, 106);
        setFixedSize(w + 10, 110);
    }
}

void Zx_ToolTipWidget::ResetContentText(QString content, QString title, QString, bool) {
    m_needsMeasuring = true;
    m_titleBox->setText(title);
    m_contentBox->setText(content);
    SetSizeForText();
    SetStyle();
    SetSizeForText();
    hide();
}

void Zx_ToolTipWidget::ShowToolTipWidget() {
    m_hidePending = false;
    QTimer* timer = ShowTimer();
    connect(timer, &QTimer::timeout, this, &Zx_ToolTipWidget::showStep, Qt::UniqueConnection);
    showWaiters().insert(this);
    timer->start(2000);
}

void Zx_ToolTipWidget::HideToolTipWidget() {
    m_hidePending = true;
    QTimer* timer = HideTimer();
    connect(timer, &QTimer::timeout, this, &Zx_ToolTipWidget::hideStep, Qt::UniqueConnection);
    timer->start(50);
}

void Zx_ToolTipWidget::showStep() {
    const QPoint pointer = QCursor::pos();  // a server round trip on some platforms: asked once
    if (PlaceFloatingTip(size(), pointer, QPoint(5, 10))) {
        if (isHidden() && !m_hidePending && m_needsMeasuring) {
            show();
            SetSizeForText();
            hide();
            SetSizeForText();
            m_needsMeasuring = false;
        }
        // Placed by the measured size, so the card lands beside the pointer.
        if (const auto pos = PlaceFloatingTip(size(), pointer, QPoint(5, 10))) move(*pos);
        if (isHidden() && !m_hidePending) show();
    }
    QTimer* timer = ShowTimer();
    timer->stop();
    disconnect(timer, &QTimer::timeout, this, &Zx_ToolTipWidget::showStep);
    showWaiters().remove(this);
}

void Zx_ToolTipWidget::hideStep() {
    if (m_hidePending && m_pointerOutside) hide();
    QTimer* timer = HideTimer();
    timer->stop();
    disconnect(timer, &QTimer::timeout, this, &Zx_ToolTipWidget::hideStep);
}

bool Zx_ToolTipWidget::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        hide();
        break;
    case QEvent::Enter:
        ShowToolTipWidget();
        break;
    case QEvent::Leave: {
        m_hidePending = true;
        // A show no longer wanted: drop out of the shared delay, and stop it when nobody waits.
        QTimer* timer = ShowTimer();
        disconnect(timer, &QTimer::timeout, this, &Zx_ToolTipWidget::showStep);
        showWaiters().remove(this);
        if (showWaiters().isEmpty()) timer->stop();
        if (m_hasLink)
            HideToolTipWidget();
        else
            hide();
        break;
    }
    case QEvent::ToolTip:
        return true;
    default:
        break;
    }
    return false;
}

void Zx_ToolTipWidget::enterEvent(QEnterEvent* event) {
    m_pointerOutside = false;
    QWidget::enterEvent(event);
}

void Zx_ToolTipWidget::leaveEvent(QEvent* event) {
    m_pointerOutside = true;
    if (m_hidePending) hide();
    QWidget::leaveEvent(event);
}

void Zx_ToolTipWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_autoHide) return;
    // One auto-hide per tooltip, counted from its latest show and stopped while hidden.
    if (!m_autoHideTimer) {
        m_autoHideTimer = new QTimer(this);
        m_autoHideTimer->setSingleShot(true);
        m_autoHideTimer->setTimerType(Qt::CoarseTimer);
        connect(m_autoHideTimer, &QTimer::timeout, this, [this] {
            if (isVisible()) hide();
        });
    }
    m_autoHideTimer->start(2000);
}

void Zx_ToolTipWidget::hideEvent(QHideEvent* event) {
    if (m_autoHideTimer) m_autoHideTimer->stop();
    QWidget::hideEvent(event);
}

void Zx_ToolTipWidget::openLink() {
    const QUrl url(m_link, QUrl::TolerantMode);
    if (url.isValid()) {
        qDebug() << "Valid URL, opening...";
        QDesktopServices::openUrl(url);
    } else {
        qDebug() << "Invalid URL!";
    }
}
