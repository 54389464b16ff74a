#include "zelvara/ZxViewBase/widgetlib/container.hpp"

#include <QColor>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zelv::widgets::container {

BaseContainer::BaseContainer(QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)), shadow_(new QGraphicsDropShadowEffect(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

QGraphicsDropShadowEffect* BaseContainer::dropShadowEffect() const {
    return qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
}

void BaseContainer::setupComponents() {
    layout_->setSpacing(0);
    layout_->setContentsMargins(0, 0, 0, 0);
    shadow_->setBlurRadius(20);
    shadow_->setOffset(0, 0);
    shadow_->setColor(QColor(0x4d, 0x4d, 0x4e, 255));
    setGraphicsEffect(shadow_);
}

QWidget* BaseContainer::setContentWidget(QWidget* widget) {
    QWidget* previous = content_;
    if (layout_->count() > 0) delete layout_->takeAt(0);  // the layout item only, not its widget
    content_ = widget;
    if (widget) layout_->addWidget(widget);
    return previous;
}

QSize RoundCornerContainer::sizeHint() const { return content_ ? content_->sizeHint() : QWidget::sizeHint(); }

void RoundCornerContainer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(QPoint(0, 0), size()), 4, 4);
    painter.end();
    QWidget::paintEvent(event);
}

RoundPopupContainer::RoundPopupContainer(QWidget* parent)
    : RoundCornerContainer(parent), inner_(new RoundCornerContainer(this)) {
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
}

void RoundPopupContainer::setupComponents() {
    RoundCornerContainer::setupComponents();
    layout_->setContentsMargins(20, 20, 20, 20);
    setGraphicsEffect(nullptr);  // deletes the outer shadow; the inner one shows in the band
    shadow_ = nullptr;
    inner_->setupComponents();
    inner_->dropShadowEffect()->setOffset(2, 4);
    layout_->addWidget(inner_);
}

QWidget* RoundPopupContainer::setContentWidget(QWidget* widget) {
    QWidget* previous = inner_->setContentWidget(widget);
    if (widget && widget != previous) {
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
    content_ = widget;
    return previous;
}

void RoundPopupContainer::show(QWidget* anchor) {
    if (anchor) move(anchor->mapToGlobal(QPoint(-20, anchor->height() - 20)));
    QWidget::show();
    raise();
    activateWindow();
}

bool RoundPopupContainer::inCententWidget(const QPoint& point) const {
    return QRect(20, 20, width() - 40, height() - 40).contains(point);
}

void RoundPopupContainer::showEvent(QShowEvent* event) {
    setFixedSize(inner_->sizeHint() + QSize(40, 40));
    QWidget::showEvent(event);
}

void RoundPopupContainer::mousePressEvent(QMouseEvent* event) {
    if (inCententWidget(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->ignore();
    hide();
}

void RoundPopupContainer::mouseMoveEvent(QMouseEvent* event) {
    if (inCententWidget(event->position().toPoint())) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->ignore();
}

void RoundPopupContainer::paintEvent(QPaintEvent*) {}

bool RoundPopupContainer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_) {
        if (event->type() == QEvent::FocusIn) {
            if (focus_in_) focus_in_();
        } else if (event->type() == QEvent::FocusOut) {
            hide();
            if (focus_out_) focus_out_();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zelv::widgets::container
