#include "zelvara/ZxViewBase/widgetlib/button.hpp"

#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/widgetlib/container.hpp"
#include "zelvara/ZxViewBase/widgetlib/list.hpp"
#include "zelvara/ZxViewBase/widgetlib/tooltip.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace zelv::widgets::button::push {

BaseButton::BaseButton(QWidget* parent) : QPushButton(parent) {}
BaseButton::BaseButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}
BaseButton::BaseButton(const QIcon& icon, const QString& text, QWidget* parent) : QPushButton(icon, text, parent) {}

namespace decoration {

DecorationButton::DecorationButton(QWidget* parent) : BaseButton(parent) { setCursor(Qt::PointingHandCursor); }
DecorationButton::DecorationButton(const QString& text, QWidget* parent) : BaseButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
}
DecorationButton::DecorationButton(const QIcon& icon, const QString& text, QWidget* parent)
    : BaseButton(icon, text, parent) {
    setCursor(Qt::PointingHandCursor);
}

bool DecorationButton::event(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        tooltip::SimpleTooltip::hideTooltip();
    } else if (event->type() == QEvent::ToolTip) {
        const QString tip = toolTip();
        if (tip.isEmpty())
            tooltip::SimpleTooltip::hideTooltip();
        else
            tooltip::SimpleTooltip::showTooltip(tip, static_cast<QHelpEvent*>(event)->globalPos(), 3000);
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

CopyButton::CopyButton(QWidget* parent) : DecorationButton(QString(), parent) {
    setToolTip(QCoreApplication::translate("zelv::widgets::button::push::decoration::CopyButton", "拷贝"));
}

void CopyButton::resetStyleSheet() {
    setObjectName(QStringLiteral("copyButton"));
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/button/push/decoration/copy_button.css"));
    setFixedSize(16, 16);
}

}  // namespace decoration

void PaintButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionButton::Flat;
    QPainter painter(this);
    paintBackground(&painter, option);
    paintForeround(&painter, option);
}

void PaintButton::paintBackground(QPainter* painter, const QStyleOptionButton& option) {
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, painter, this);
}

void PaintButton::paintForeround(QPainter* painter, const QStyleOptionButton& option) {
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, painter, this);
}

}  // namespace zelv::widgets::button::push

namespace zelv::widgets::button::tool {

BaseButton::BaseButton(QWidget* parent)
    : QToolButton(parent),
      menu_(std::make_unique<ZvMenu>(nullptr, QCoreApplication::translate("ZvMenu", "菜单"), HEIGHT_32, WIDTH_200)) {
    setMenu(menu_.get());
    indicator_.addFile(QStringLiteral(":/widgets/images/button/tool/indicator_normal.svg"), indicator_size_,
                       QIcon::Normal, QIcon::Off);
    indicator_.addFile(QStringLiteral(":/widgets/images/button/tool/indicator_disabled.svg"), indicator_size_,
                       QIcon::Disabled, QIcon::Off);
}

BaseButton::~BaseButton() = default;

void BaseButton::addAction(CustomAction* action) { menu_->addAction(action); }

void BaseButton::resetStyleSheet() {
    setAutoRaise(true);
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/button/tool/base_button.css"));
}

void BaseButton::paintEvent(QPaintEvent*) {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QPainter painter(this);
    paintBackground(&painter, option);
    paintForeround(&painter, option);
}

void BaseButton::paintBackground(QPainter* painter, const QStyleOptionToolButton& option) {
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, painter, this);
}

void BaseButton::paintForeround(QPainter* painter, const QStyleOptionToolButton& option) {
    style()->drawControl(QStyle::CE_ToolButtonLabel, &option, painter, this);
}

InstantButton::InstantButton(QWidget* parent) : BaseButton(parent) { setupComponents(); }

void InstantButton::setupComponents() {
    setObjectName(QStringLiteral("instantButton"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void InstantButton::resetStyleSheet() {
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/button/tool/instant_button.css"));
}

void InstantButton::paintForeround(QPainter* painter, const QStyleOptionToolButton& option) {
    const QRect r = option.rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right();
    const QSize is = iconSize();
    const int w = is.width(), h = is.height();
    const bool enabled = option.state & QStyle::State_Enabled;
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const bool under = toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
    const bool has_icon = !icon().isNull();
    int offset = 4;
    int text_left = x1 + 4;
    if (has_icon) {
        QRect icon_rect;
        if (under) {
            icon_rect = QRect(x1 + ((x2 - x1 - w + 1) >> 1), y1 + 4, w, h);
        } else {
            icon_rect = QRect(x1 + 4, y1 + 4, w, h);
            text_left = x1 + w + 8;
        }
        icon().paint(painter, icon_rect, Qt::AlignCenter, mode, QIcon::Off);
        offset = h + 8;
    }
    if (!text().isEmpty()) {
        const int fh = option.fontMetrics.height();
        QRect text_rect;
        if (under) {
            text_rect = QRect(QPoint(x1 + 4, y1 + offset), QPoint(x2 - 4, y1 + offset + fh - 1));
            offset += fh + 4;
        } else {
            const int th = has_icon ? h : fh;
            text_rect = QRect(QPoint(text_left, y1 + 4), QPoint(x2 - 4, y1 + 4 + th - 1));
            offset = th + 8;
        }
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QColor(enabled ? 0x4d4d4e : 0xcccccc));
        painter->setFont(font());
        painter->drawText(text_rect, Qt::AlignCenter, text());
        painter->restore();
    }
    if (!indicator().isNull()) {
        const QSize ins = indicatorSize();
        const int g = (x2 - x1 - ins.width() + 1) >> 1;
        const QRect ind_rect(QPoint(x1 + g, y1 + offset), QPoint(x2 - g, y1 + offset + ins.height() - 1));
        indicator().paint(painter, ind_rect, Qt::AlignCenter, mode, QIcon::Off);
    }
}

ListInstantButton::ListInstantButton(QWidget* parent)
    : InstantButton(parent),
      container_(std::make_unique<container::RoundPopupContainer>(nullptr)),
      list_(new list::view::simple::MenuView(nullptr)) {
    setupComponents();
}

ListInstantButton::~ListInstantButton() {
    if (!list_->parent()) delete list_;
}

void ListInstantButton::setupComponents() {
    setMenu(nullptr);
    list_->setupComponents();
    container_->setupComponents();
    container_->setContentWidget(list_);
    container_->setFocusInCallback([this] { setDown(true); });
    container_->setFocusOutCallback([this] { setDown(false); });
    connect(this, &QToolButton::clicked, this, [this] {
        if (list_->isVisible()) {
            setDown(false);
            container_->hide();
        } else {
            setDown(true);
            container_->show(this);
        }
    });
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        setDown(false);
        container_->hide();
        if (item_pressed_) item_pressed_(index);
    });
}

void ListInstantButton::resetStyleSheet() {
    InstantButton::resetStyleSheet();
    list_->resetStyleSheet();
}

void ListInstantButton::paintBackground(QPainter* painter, const QStyleOptionToolButton& option) {
    if (option.state & QStyle::State_Sunken) {
        QStyleOptionToolButton copy(option);
        copy.state &= ~QStyle::State_MouseOver;
        InstantButton::paintBackground(painter, copy);
        return;
    }
    InstantButton::paintBackground(painter, option);
}

}  // namespace zelv::widgets::button::tool
