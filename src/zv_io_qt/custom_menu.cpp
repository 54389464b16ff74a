#include "zelvara/zv_io_qt/custom_menu.hpp"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionMenuItem>

CustomMenu::CustomMenu(QWidget* parent) : QMenu(parent) {}

QRect CustomMenu::arrowRect(QSize menu, QSize arrow) {
    const QPoint topLeft(menu.width() - arrow.width(), (menu.height() - arrow.height()) / 2);
    return QRect(topLeft, QPoint(menu.width() - 1, menu.height() - 1));
}

void CustomMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelMenu, &option, &painter, this);
    const QPixmap arrow(QStringLiteral(":/src/navigation/navbar_arrow_right.svg"));
    if (arrow.isNull()) return;
    painter.drawPixmap(arrowRect(size(), arrow.size()), arrow);
}
