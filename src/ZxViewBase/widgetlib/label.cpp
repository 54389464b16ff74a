#include "zelvara/ZxViewBase/widgetlib/label.hpp"

#include "zelvara/ZxViewBase/utils.hpp"

#include <QPainter>
#include <QStyleOptionFrame>

namespace zelv::widgets::label {

BaseLabel::BaseLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}
BaseLabel::BaseLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags) : QLabel(text, parent, flags) {}

namespace image {

IconLabel::IconLabel(QWidget* parent, Qt::WindowFlags flags) : BaseLabel(parent, flags) {}

void IconLabel::setIcon(const QIcon& icon, const QSize& size, QIcon::Mode mode, QIcon::State state) {
    setPixmap(icon.pixmap(size, mode, state));
}

}  // namespace image

namespace text {

ElidableLabel::ElidableLabel(QWidget* parent, Qt::WindowFlags flags) : BaseLabel(parent, flags) {}
ElidableLabel::ElidableLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : BaseLabel(text, parent, flags) {}

void ElidableLabel::setElideMode(Qt::TextElideMode mode) {
    elide_mode_ = mode;
    update();
}

void ElidableLabel::setTextFlag(Qt::TextFlag flag) {
    text_flag_ = flag;
    update();
}

QSize ElidableLabel::sizeHint() const {
    const QSize hint = QLabel::sizeHint();
    const int h = hint.height();
    return {hint.width(), h + 2 * (h / 10) + 2};
}

void ElidableLabel::paintEvent(QPaintEvent*) {
    // The frame as QFrame draws it; the text is ours, elided.
    QPainter painter(this);
    drawFrame(&painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QPalette::ColorGroup group =
        !isEnabled() ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    painter.setPen(palette().color(group, QPalette::WindowText));
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), elide_mode_, area.width(), text_flag_);
    painter.drawText(area, static_cast<int>(alignment()), shown);
}

#define ZV_STYLED_LABEL_IMPL(Name, Base, object, sheet)                                                   \
    Name::Name(QWidget* parent, Qt::WindowFlags flags) : Base(parent, flags) {}                          \
    Name::Name(const QString& text, QWidget* parent, Qt::WindowFlags flags) : Base(text, parent, flags) {} \
    void Name::resetStyleSheet() {                                                                        \
        setObjectName(QStringLiteral(object));                                                            \
        utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/label/" sheet));                \
    }

ZV_STYLED_LABEL_IMPL(Minor10Label, ElidableLabel, "minor10Label", "text/minor_10px_label.css")
ZV_STYLED_LABEL_IMPL(Normal10Label, ElidableLabel, "normal10Label", "text/normal_10px_label.css")
ZV_STYLED_LABEL_IMPL(Normal12Label, ElidableLabel, "normal12Label", "text/normal_12px_label.css")

}  // namespace text

namespace validate {
ZV_STYLED_LABEL_IMPL(ErrorLabel, BaseLabel, "errorLabel", "validate/error_label.css")
}  // namespace validate

#undef ZV_STYLED_LABEL_IMPL

}  // namespace zelv::widgets::label
