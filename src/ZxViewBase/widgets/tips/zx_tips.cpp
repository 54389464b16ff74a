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

std::optional<QPoint> PlaceFloatingTip(const QSize& size, const QPoint& pointer, const QPoint& offset) {
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) return std::nullopt;
    const QRect s = screen->geometry();
    int x = pointer.x() + offset.x();
    if (x > s.right() - size.width()) x = s.right() - size.width();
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
    QStringList lines;
    QString line;
    for (const QChar c : text) {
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
        painter.drawText(m_inset, (fm.height() + height()) / 2 - fm.descent() + 1, m_tipText);
        return;
    }
    // All lines centred together, wrapped at the same width the tip was sized for.
    const QStringList lines = Lines(fm, m_tipText, width() - 2 * m_inset);
    const int ls = fm.lineSpacing();
    int y = fm.ascent() + (height() - ls * int(lines.size())) / 2 + 1;
    for (const QString& line : lines) {
        painter.drawText(m_inset, y, line);
        y += ls;
    }
}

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
    SetTipFixedSize(text);
}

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
        disconnect(timer, &QTimer::timeout, this, nullptr);
        connect(timer, &QTimer::timeout, this, &ZxTiplable::showBesidePointer);
        timer->start(1000);
    } else if (event->type() == QEvent::Leave) {
        QTimer* timer = ShowTimer();
        timer->stop();
        disconnect(timer, &QTimer::timeout, this, nullptr);
        hide();
    }
    return QWidget::eventFilter(watched, event) && false;
}
