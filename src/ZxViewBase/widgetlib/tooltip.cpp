#include "zelvara/ZxViewBase/widgetlib/tooltip.hpp"

#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/widgetlib/label.hpp"

#include <QColor>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

namespace zelv::widgets::tooltip {

BaseTooltip::BaseTooltip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), center_(new QFrame(this)), timer_(new QTimer(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    center_->setObjectName(QStringLiteral("centerWidget"));
    setupComponents();
}

BaseTooltip::~BaseTooltip() { timer_->stop(); }

void BaseTooltip::setupComponents() {
    setContentsMargins(0, 0, 4, 4);
    center_->setContentsMargins(8, 6, 8, 6);
    auto* shadow = new QGraphicsDropShadowEffect(center_);
    shadow->setOffset(2, 2);
    shadow->setColor(QColor(1, 2, 3, 125));
    shadow->setBlurRadius(4);
    center_->setGraphicsEffect(shadow);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(center_);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
    utils::qt::qss::setStyleSheet(center_, QStringLiteral(":/widgets/qss/tooltip/base_tooltip.css"));
}

void BaseTooltip::show(const QPoint& p, int msec) {
    move(p.x(), p.y() + 20);
    QWidget::show();
    timer_->start(msec);
}

namespace {
// Lives from its first use to the end of the process; a new text replaces the window.
QPointer<SimpleTooltip>& currentTooltip() {
    static QPointer<SimpleTooltip> tip;
    return tip;
}
}  // namespace

SimpleTooltip::SimpleTooltip(QWidget* parent) : BaseTooltip(parent), label_(new label::BaseLabel(this)) {
    label_->setObjectName(QStringLiteral("tipLabel"));
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setupComponents();
}

void SimpleTooltip::setupComponents() {
    auto* layout = new QHBoxLayout(centerWidget());
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    label_->setAlignment(Qt::AlignCenter);
    label_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label_->setContentsMargins(0, 2, 0, 2);
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/tooltip/simple_tooltip.css"));
}

void SimpleTooltip::setTooltip(const QString& text) { label_->setText(text); }
QString SimpleTooltip::tooltip() const { return label_->text(); }

SimpleTooltip* SimpleTooltip::current() { return currentTooltip().data(); }

void SimpleTooltip::showTooltip(const QString& text, const QPoint& globalPos, int msec) {
    QPointer<SimpleTooltip>& tip = currentTooltip();
    if (!tip) tip = new SimpleTooltip(nullptr);
    if (tip->tooltip() != text) {
        tip->deleteLater();
        tip = new SimpleTooltip(nullptr);
        tip->setTooltip(text);
    }
    tip->show(globalPos, msec);
}

void SimpleTooltip::hideTooltip() {
    if (SimpleTooltip* tip = current()) tip->hide();
}

}  // namespace zelv::widgets::tooltip
