#include "zelvara/ZxViewBase/frame_geometry.hpp"

#include <algorithm>
#include <cstdlib>

namespace zelv::frames {

namespace {

bool near(int value, int edge, int margin) { return std::abs(value - edge) <= margin; }

}  // namespace

PopupHover popupHoverRegion(QPoint p, const QRect& g, int margin) {
    const int x = g.x(), y = g.y(), r = g.x() + g.width() - 1, b = g.y() + g.height() - 1;
    const bool top = near(p.y(), y, margin), bottom = near(p.y(), b, margin);
    if (near(p.x(), r, margin)) {
        if (top) return {RegionTopRight, Qt::SizeBDiagCursor};
        if (bottom) return {RegionBottomRight, Qt::SizeFDiagCursor};
        return {RegionRight, Qt::SizeHorCursor};
    }
    if (near(p.x(), x, margin)) {
        if (top) return {RegionTopLeft, Qt::SizeFDiagCursor};
        if (bottom) return {RegionBottomLeft, Qt::SizeBDiagCursor};
        return {RegionLeft, Qt::SizeHorCursor};
    }
    if (top) return {RegionTop, Qt::SizeVerCursor};
    if (bottom) return {RegionBottom, Qt::SizeVerCursor};
    return {RegionNone, Qt::ArrowCursor};
}

QRect popupResizedGeometry(const QRect& pressed, int region, QPoint delta, QSize minimum) {
    int left = pressed.left(), top = pressed.top();
    int right = pressed.left() + pressed.width(), bottom = pressed.top() + pressed.height();
    const bool moveLeft = region == RegionTopLeft || region == RegionBottomLeft || region == RegionLeft;
    const bool moveRight = region == RegionTopRight || region == RegionRight || region == RegionBottomRight;
    const bool moveTop = region == RegionTopLeft || region == RegionTop || region == RegionTopRight;
    const bool moveBottom = region == RegionBottomRight || region == RegionBottom || region == RegionBottomLeft;
    if (moveLeft) left = std::min(left + delta.x(), right - minimum.width());
    if (moveRight) right = std::max(right + delta.x(), left + minimum.width());
    if (moveTop) top = std::min(top + delta.y(), bottom - minimum.height());
    if (moveBottom) bottom = std::max(bottom + delta.y(), top + minimum.height());
    return QRect(left, top, right - left, bottom - top);
}

int popupSnapKind(QPoint cursor, const QRect& screen) {
    if (cursor.y() == screen.y()) return 1;
    if (cursor.x() == screen.x()) return 2;
    if (cursor.x() - screen.x() == screen.width() - 1) return 3;
    return 0;
}

QRect popupSnapRect(int kind, const QRect& screen) {
    const int half = screen.width() / 2;
    switch (kind) {
        case 1:
            return QRect(screen.x(), screen.y(), screen.width(), screen.height());
        case 2:
            return QRect(screen.x(), screen.y(), half, screen.height());
        case 3:
            return QRect(screen.x() + half, screen.y(), half, screen.height());
        default:
            return QRect();
    }
}

QRect keptInside(const QRect& g, const QRect& parent) {
    QRect out = g;
    if (g.x() <= parent.x())
        out.moveLeft(parent.x());
    else if (g.x() + g.width() >= parent.x() + parent.width())
        out.moveLeft(parent.x() + parent.width() - g.width());
    else if (g.y() <= parent.y())
        out.moveTop(parent.y());
    else if (g.y() + g.height() >= parent.y() + parent.height())
        out.moveTop(parent.y() + parent.height() - g.height());
    return out;
}

int framelessEdge(QPoint p, const QRect& g, int border) {
    const int x = g.x(), y = g.y(), w = g.width(), h = g.height(), b = border, c = 6;
    const int px = p.x(), py = p.y();
    auto in = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    struct Zone {
        int edge;
        bool hit;
    } zones[] = {
        {EdgeLeft, in(px, x - b, x + b) && in(py, y + b, y + h - b)},
        {EdgeRight, in(px, x + w - b, x + w) && in(py, y + b, y + h - b)},
        {EdgeBottom, in(px, x + b, x + w - b) && in(py, y + h - b, y + h)},
        {EdgeTop, in(px, x + b, x + w - b) && in(py, y, y + b)},
        {EdgeBottomLeft, in(px, x, x + c) && in(py, y + h - c, y + h)},
        {EdgeBottomRight, in(px, x + w - c, x + w) && in(py, y + h - c, y + h)},
        {EdgeTopRight, in(px, x + w - c, x + w) && in(py, y, y + c)},
        {EdgeTopLeft, in(px, x, x + c) && in(py, y, y + c)},
    };
    for (const Zone& z : zones)
        if (z.hit) return z.edge;
    return EdgeNone;
}

QRect framelessDragGeometry(const QRect& held, int edges, QPoint p, QSize minimum, const QRect& current) {
    int left = held.left(), top = held.top(), right = held.right(), bottom = held.bottom();
    if (edges & (EdgeLeft | EdgeTopLeft | EdgeBottomLeft)) left = p.x();
    if (edges & (EdgeRight | EdgeTopRight | EdgeBottomRight)) right = p.x();
    if (edges & (EdgeTop | EdgeTopLeft | EdgeTopRight)) top = p.y();
    if (edges & (EdgeBottom | EdgeBottomLeft | EdgeBottomRight)) bottom = p.y();
    if (right - left + 1 < minimum.width() || bottom - top + 1 < minimum.height()) {
        left = current.left();
        top = current.top();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace zelv::frames
