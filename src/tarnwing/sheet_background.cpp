#include "sheet_background.hpp"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace tarnwing_sheet {

namespace {

// The background as the style draws it covers the corners and the centre with opaque pixels:
// a sheet fill with no rounded corners, clip or translucent colour. A widget whose look follows
// the pointer is left to the toolkit, since the check sees one state only.
bool fillsOpaquely(QWidget* w) {
    if (!w->testAttribute(Qt::WA_StyledBackground) || w->testAttribute(Qt::WA_Hover) ||
        w->testAttribute(Qt::WA_TranslucentBackground) || w->testAttribute(Qt::WA_NoSystemBackground))
        return false;
    if (!w->palette().brush(w->backgroundRole()).isOpaque()) return false;
    QStyleOption opt;
    opt.initFrom(w);
    if (opt.rect.width() < 32 || opt.rect.height() < 32) opt.rect.setSize(opt.rect.size().expandedTo(QSize(32, 32)));
    const QRect r = opt.rect;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (const QPoint& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()}) {
        probe.fill(Qt::transparent);
        QPainter painter(&probe);
        painter.translate(-p);
        w->style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, w);
        painter.end();
        if (qAlpha(probe.pixel(0, 0)) != 255) return false;
    }
    return true;
}

}  // namespace

void followBackground(QWidget* widget, const QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        break;
    default:
        return;
    }
    const bool opaque = fillsOpaquely(widget);
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent) != opaque) widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void paintBackground(QWidget* widget) {
    if (!widget->testAttribute(Qt::WA_OpaquePaintEvent)) return;
    QStyleOption opt;
    opt.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, widget);
}

}  // namespace tarnwing_sheet
