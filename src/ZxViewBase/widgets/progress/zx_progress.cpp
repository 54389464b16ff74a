#include "zelvara/ZxViewBase/zx_progress.hpp"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <cmath>

namespace {

// Share of the range that `o` has reached; 0 for an empty range.
double fraction(const QStyleOptionProgressBar& o) {
    const double span = double(o.maximum) - double(o.minimum);
    if (span <= 0) return 0.0;
    return std::clamp((double(o.progress) - double(o.minimum)) / span, 0.0, 1.0);
}

const QStyleOptionProgressBar* progressOption(const QStyleOption* option) {
    auto* o = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    return o && o->version > 0 ? o : nullptr;
}

}  // namespace

void DrawDefaultGrooveShadow(QPainter* painter, QRect rect, int s, int r) {
    const QColor grey(181, 181, 181, 160), clear(255, 255, 255, 0);
    const int w = rect.width(), h = rect.height();
    struct Pass {
        QColor at0;
        bool mid;
        QColor at1;
        QPointF start, stop;
        int radius;
    };
    const Pass passes[] = {
        {grey, false, clear, {double(w), h / 2.0}, {double(w - s), h / 2.0}, r},
        {clear, false, grey, {w / 2.0, s / 2.0 + 1}, {w / 2.0, 0}, r},
        {grey, false, clear, {0, h / 2.0}, {double(s), h / 2.0}, r},
        {grey, false, clear, {w / 2.0, double(h)}, {w / 2.0, double(h - s)}, r},
        {clear, true, grey, {double(w - s - 4), double(s + 4)}, {double(w), 0}, r},
        {grey, true, clear, {0, 0}, {double(s), double(s)}, r},
        {clear, true, grey, {double(s + 2), double(h - s - 2)}, {0, double(h)}, r + 1},
    };
    painter->save();
    painter->setPen(Qt::transparent);
    QLinearGradient g;
    for (const Pass& p : passes) {
        g.setColorAt(0, p.at0);
        if (p.mid) g.setColorAt(0.6, grey);
        g.setColorAt(1, p.at1);
        g.setStart(p.start);
        g.setFinalStop(p.stop);
        painter->setBrush(g);
        painter->drawRoundedRect(rect, p.radius, p.radius, Qt::AbsoluteSize);
    }
    painter->restore();
}

ZxProgressProxy::ZxProgressProxy() : m_labelFont(QStringLiteral("Source Han Sans CN Regular")) {
    m_grooveGrad.setColorAt(0, QColor("#CCCCCC"));
    m_grooveGrad.setColorAt(1, QColor("#FFFFFF"));
    m_contentGrad.setColorAt(0, QColor(21, 62, 147, 153));
    m_contentGrad.setColorAt(1, QColor(21, 62, 147, 255));
    m_labelFont.setPixelSize(12);
    m_cycleContentGrad.setColorAt(0, QColor("#219BE4"));
    m_cycleContentGrad.setColorAt(1, QColor("#4CB5EE"));
    m_cycleIndicatorGrad.setColorAt(0, QColor(0x21, 0x9B, 0xE4, 0));
    m_cycleIndicatorGrad.setColorAt(0.4, QColor("#6FCE8E"));
    m_cycleIndicatorGrad.setColorAt(0.6, QColor("#6FCE8E"));
    m_cycleIndicatorGrad.setColorAt(1, QColor(0x21, 0x9B, 0xE4, 0));
}

bool ZxProgressProxy::SetProgressType(ProgressType type) {
    if (type == m_type) return false;
    m_cyclePos = 0;
    m_type = type;
    return true;
}

void ZxProgressProxy::SetShadowEffect(bool enabled, ShadowPainter painter) {
    m_shadow = enabled;
    if (enabled) m_shadowPainter = std::move(painter);
}

void ZxProgressProxy::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == CE_ProgressBarGroove)
        DrawProgressBarGroove(option, painter, widget);
    else if (element == CE_ProgressBarContents)
        DrawProgressBarContent(option, painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void ZxProgressProxy::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (element != PE_IndicatorProgressChunk) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (m_type == Normal)
        drawPrimitive_normal(element, option, painter, widget);
    else if (m_type == Cycle)
        drawPrimitive_cycle(element, option, painter, widget);
}

void ZxProgressProxy::DrawProgressBarGroove(const QStyleOption* option, QPainter* painter, const QWidget*) const {
    const QRect r = option->rect;
    painter->save();
    m_grooveGrad.setStart(r.width() / 2, 0);
    m_grooveGrad.setFinalStop(r.width() / 2, r.height());
    painter->setPen(QColor("#E1E1E1"));
    painter->setBrush(QColor("#F0F0F0"));
    painter->drawRoundedRect(r, m_grooveRadius, m_grooveRadius, Qt::AbsoluteSize);
    if (HasShadowEffect()) m_shadowPainter(painter, r, 2, 8);
    painter->setPen(Qt::transparent);
    painter->setBrush(QColor("#F0F0F0"));
    painter->drawRoundedRect(QRect(QPoint(r.left() + m_marginLeft, r.top() + m_marginTop),
                                   QPoint(r.right() - m_marginRight, r.bottom() - m_marginBottom)),
                             m_contentRadius, m_contentRadius, Qt::AbsoluteSize);
    painter->restore();
}

void ZxProgressProxy::DrawProgressBarContent(const QStyleOption* option, QPainter* painter,
                                             const QWidget* widget) const {
    const QStyleOptionProgressBar* bar = progressOption(option);
    if (!bar) return;
    const QRect r = bar->rect;
    const int xl = r.left() + m_marginLeft, yt = r.top() + m_marginTop;
    const int xr = std::max(r.right() - m_marginRight, xl - 1), yb = r.bottom() - m_marginBottom;
    QStyleOptionProgressBar chunk(*bar);
    const double f = fraction(*bar);
    if (m_type == Normal) {
        if (r.height() - 1 <= r.width() - 1) {
            const int innerW = xr - xl + 1;
            chunk.rect = QRect(QPoint(xl, yt), QPoint(xl + int(std::trunc(innerW * f)) - 1, yb));
        } else {
            const int innerH = yb - yt + 1;
            chunk.rect = QRect(QPoint(xl, yt + innerH - int(std::trunc(innerH * f))), QPoint(xr, yb));
        }
    } else if (m_type == Cycle) {
        chunk.rect = QRect(QPoint(xl, yt), QPoint(xr, yb));
    }
    painter->save();
    painter->setPen(Qt::transparent);
    proxy()->drawPrimitive(PE_IndicatorProgressChunk, &chunk, painter, widget);
    painter->restore();
}

void ZxProgressProxy::drawPrimitive_normal(PrimitiveElement, const QStyleOption* option, QPainter* painter,
                                           const QWidget*) const {
    const QRect k = option->rect;
    const int w = k.right() < k.left() ? 0 : k.width();
    if (w <= 0) return;
    painter->save();
    m_contentGrad.setStart(0, k.height() / 2);
    m_contentGrad.setFinalStop(w, k.height() / 2);
    painter->setPen(Qt::transparent);
    painter->setBrush(m_contentGrad);
    painter->drawRoundedRect(QRect(k.left(), k.top(), w, k.height()), m_contentRadius, m_contentRadius,
                             Qt::AbsoluteSize);
    painter->restore();
}

void ZxProgressProxy::drawPrimitive_cycle(PrimitiveElement, const QStyleOption* option, QPainter* painter,
                                          const QWidget*) const {
    const QRect k = option->rect;
    const bool empty = k.right() < k.left();
    const double w = empty ? 0.0 : double(k.width());
    const int last = empty ? -1 : k.right() - k.left();
    const int h = k.height();
    painter->save();
    m_cycleContentGrad.setStart(0, h / 2);
    m_cycleContentGrad.setFinalStop(w, h / 2);
    painter->setBrush(m_cycleContentGrad);
    painter->drawRoundedRect(QRectF(k.left(), k.top(), w, h), m_contentRadius, m_contentRadius, Qt::AbsoluteSize);
    const double travel = w * 1.6;
    const int band = int(std::trunc(w * 0.3));
    const double e = travel > 0 ? m_easing.valueForProgress(std::clamp(m_cyclePos / travel, 0.0, 1.0)) : 0.0;
    const int x = int(std::trunc(travel * e - band));
    QPainterPath clip;
    clip.addRoundedRect(QRectF(k.left(), k.top(), w, h), m_contentRadius, m_contentRadius, Qt::AbsoluteSize);
    painter->setClipPath(clip);
    m_cycleIndicatorGrad.setStart(x, h / 2);
    m_cycleIndicatorGrad.setFinalStop(x + band - 1, h / 2);
    painter->setBrush(m_cycleIndicatorGrad);
    painter->drawRoundedRect(QRect(x, k.top(), band, h), m_contentRadius, m_contentRadius, Qt::AbsoluteSize);
    painter->restore();
    if (x > last)
        m_cyclePos = 0;
    else
        m_cyclePos += 2;
}

void ZxProgressProxy::DrawProgressLabel(const QStyleOption* option, QPainter* painter, const QWidget*) const {
    const QStyleOptionProgressBar* bar = progressOption(option);
    if (!bar) return;
    const QRect r = bar->rect;
    const QString text = QStringLiteral("%1").arg(QString::number(fraction(*bar) * 100, 'g', 6)) + "%";
    painter->save();
    QPen pen = painter->pen();
    pen.setColor(QColor("#FFFFFF"));
    painter->setPen(pen);
    painter->setFont(m_labelFont);
    if (r.right() - r.left() < r.bottom() - r.top()) {
        const qreal x = QFontMetricsF(m_labelFont).horizontalAdvance(tr("字"));
        painter->drawText(QRectF((r.width() - x) * 0.5, r.top(), x, r.height()),
                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
    } else {
        painter->drawText(r.translated(5, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter->restore();
}

ZxProgressBar::ZxProgressBar(QWidget* parent) : QProgressBar(parent), m_proxy(new ZxProgressProxy) {
    setStyle(m_proxy);
    // The style must outlive every use by the bar: freed once the bar is gone.
    ZxProgressProxy* style = m_proxy;
    connect(this, &QObject::destroyed, [style] { delete style; });
    setTextVisible(false);
    connect(&m_timer, &QTimer::timeout, this, &ZxProgressBar::drawBusyProcess);
}

void ZxProgressBar::SetProgressType(ZxProgressProxy::ProgressType type) {
    if (!m_proxy->SetProgressType(type)) return;
    setValue(0);
    if (type == ZxProgressProxy::Cycle)
        m_timer.start(50);
    else
        m_timer.stop();
}

void ZxProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

void ZxProgressBar::showEvent(QShowEvent* event) {
    QProgressBar::showEvent(event);
    if (m_proxy->GetProgressType() == ZxProgressProxy::Cycle) m_timer.start();
}

void ZxProgressBar::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QProgressBar::hideEvent(event);
}

ZxProgressWidget::ZxProgressWidget(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Source Han Sans CN Regular"));
    font.setPixelSize(12);
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::WindowText, QColor("#676767"));
    m_status = new QLabel(tr("状态文字说明"));
    m_status->setFont(font);
    m_status->setPalette(palette);
    m_status->setMinimumWidth(200);
    m_status->setAlignment(Qt::AlignRight);
    m_bar = new ZxProgressBar;
    m_bar->setMinimumWidth(170);
    m_percent = new QLabel(QStringLiteral("0%"));
    m_percent->setFont(font);
    m_percent->setPalette(palette);
    const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    m_percent->setFixedWidth(int(QFontMetricsF(font).horizontalAdvance(QStringLiteral("100%")) * ratio));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(12);
    connect(m_bar, &QProgressBar::valueChanged, this,
            [this](int v) { m_percent->setText(QStringLiteral("%1%").arg(v, 0, 10)); });
}

void ZxProgressWidget::SetStautsProgress(const QString& text, int value) {
    if (m_status->text() != text) m_status->setText(text);
    if (m_bar->value() != value) {
        m_bar->setValue(value);
        m_bar->repaint();
    }
}
