/*
 * Holds the pure geometry behind popup and frameless windows: which edge a point touches, what
 * rectangle a drag produces, and where a window snaps or returns to. The functions keep no state,
 * so callers save the geometry at the press and pass it in again on each move. Some rectangles are
 * worked out with inclusive right and bottom edges and others with exclusive ones, so check which
 * form a function uses before changing its arithmetic. The helper functions share one numbering of
 * eight edge areas.
 */
#include "zelvara/ZxViewBase/frame_geometry.hpp"

#include <algorithm>
#include <cstdlib>

namespace zelv::frames {

namespace {

// Works on both sides of the edge, so points up to margin pixels outside the window match too.
bool near(int value, int edge, int margin) { return std::abs(value - edge) <= margin; }

}  // namespace

// Corners are decided inside the right and left branches, before the plain top and bottom. For a
// 100 by 50 popup at the origin and margin 5, the point (97, 2) is near r = 99 and near the top,
// so it gives RegionTopRight. In a very narrow popup the right side wins over the left.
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
    // Right and bottom are exclusive here (left plus width), so the differences in the return line
    // are the plain sizes.
    int right = pressed.left() + pressed.width(), bottom = pressed.top() + pressed.height();
    const bool moveLeft = region == RegionTopLeft || region == RegionBottomLeft || region == RegionLeft;
    const bool moveRight = region == RegionTopRight || region == RegionRight || region == RegionBottomRight;
    const bool moveTop = region == RegionTopLeft || region == RegionTop || region == RegionTopRight;
    const bool moveBottom = region == RegionBottomRight || region == RegionBottom || region == RegionBottomLeft;
    // The moving side stops where the minimum size is reached, and the opposite side stays put.
    // With left 100, width 200, minimum 100 and delta 150, left becomes min(250, 200) = 200 and
    // the width is 100.
    if (moveLeft) left = std::min(left + delta.x(), right - minimum.width());
    if (moveRight) right = std::max(right + delta.x(), left + minimum.width());
    if (moveTop) top = std::min(top + delta.y(), bottom - minimum.height());
    if (moveBottom) bottom = std::max(bottom + delta.y(), top + minimum.height());
    return QRect(left, top, right - left, bottom - top);
}

// Kind 1 is the top, 2 the left and 3 the right edge, as popupSnapRect expects. The top is tested
// first, so both upper corners give the full screen. On a screen at x = 0 that is 1920 wide, the
// right edge is hit at 1919.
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
        // Kind 0 and unknown kinds give a null rectangle, meaning no snap.
        default:
            return QRect();
    }
}

// Moves the rectangle without changing its size. The sides are tested in the order left, right,
// top, bottom, and the first match is the one applied.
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

// The first matching zone wins, and sides stand before corners. With border 4, a point 2 pixels in
// and 5 pixels down lies in both the left and the top-left zone and gives EdgeLeft. The left zone
// also reaches border pixels outside the window.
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
    // Edges are tested as bits, and a corner bit moves both of its sides.
    if (edges & (EdgeLeft | EdgeTopLeft | EdgeBottomLeft)) left = p.x();
    if (edges & (EdgeRight | EdgeTopRight | EdgeBottomRight)) right = p.x();
    if (edges & (EdgeTop | EdgeTopLeft | EdgeTopRight)) top = p.y();
    if (edges & (EdgeBottom | EdgeBottomLeft | EdgeBottomRight)) bottom = p.y();
    // QRect's right and bottom are inclusive, hence the + 1. Below the minimum, left and top
    // return to the current geometry, which keeps the window from being pushed along by a left or
    // top drag.
    if (right - left + 1 < minimum.width() || bottom - top + 1 < minimum.height()) {
        left = current.left();
        top = current.top();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The order is a contract: 0 left, 1 right, 2 top, 3 bottom, 4 top-left, 5 top-right, 6
// bottom-left, 7 bottom-right. helperResizedGeometry and the cursor table in doResizeEvent use the
// same indices. The side strips stop short of the corners, so areas do not overlap while the
// window is at least twice the padding in each direction.
std::array<QRect, 8> helperEdgeRects(QSize window, int padding) {
    const int p = padding, w = window.width(), h = window.height();
    auto span = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    return {span(0, p, p - 1, h - p - 1),     span(w - p, p, w - 1, h - p - 1), span(p, 0, w - p - 1, p - 1),
            span(p, h - p, w - p - 1, h - 1), span(0, 0, p - 1, p - 1),         span(w - p, 0, w - 1, p - 1),
            span(0, h - p, p - 1, h - 1),     span(w - p, h - p, w - 1, h - 1)};
}

int helperArea(const std::array<QRect, 8>& areas, QPoint p) {
    for (int i = 0; i < 8; ++i)
        if (areas[i].contains(p)) return i;
    return -1;
}

// dx and dy are the whole distance since the press, applied to the geometry saved then. A left or
// top side gives no result once it would pass the minimum, whereas corners are clamped to it.
std::optional<QRect> helperResizedGeometry(int area, const QRect& pressed, int dx, int dy, QSize minimum) {
    const int x = pressed.x(), y = pressed.y(), wp = pressed.width(), hp = pressed.height();
    const int minW = minimum.width(), minH = minimum.height();
    // A shrinking left or top side stops at the minimum with the opposite side in place.
    auto fromLeft = [&](int& w, int& shift) {
        w = wp - dx;
        shift = dx;
        if (w < minW) {
            w = minW;
            // With width 300, minimum 100 and dx 250, the width would be 50, so it becomes 100 and
            // the shift 200; the right side stays at x + 300.
            shift = wp - minW;
        }
    };
    auto fromTop = [&](int& h, int& shift) {
        h = hp - dy;
        shift = dy;
        if (h < minH) {
            h = minH;
            shift = hp - minH;
        }
    };
    int w = 0, h = 0, sx = 0, sy = 0;
    switch (area) {
        case 0:
            if (wp - dx < minW) return std::nullopt;
            return QRect(x + dx, y, wp - dx, hp);
        case 1:
            // No minimum is applied to the right and bottom sides here; QWidget::setGeometry
            // enforces the widget's own minimum size.
            return QRect(x, y, wp + dx, hp);
        case 2:
            if (hp - dy < minH) return std::nullopt;
            return QRect(x, y + dy, wp, hp - dy);
        case 3:
            return QRect(x, y, wp, hp + dy);
        case 4:
            fromLeft(w, sx);
            fromTop(h, sy);
            return QRect(x + sx, y + sy, w, h);
        case 5:
            fromTop(h, sy);
            return QRect(x, y + sy, std::max(wp + dx, minW), h);
        case 6:
            fromLeft(w, sx);
            return QRect(x + sx, y, w, std::max(hp + dy, minH));
        case 7:
            return QRect(x, y, std::max(wp + dx, minW), std::max(hp + dy, minH));
        default:
            return std::nullopt;
    }
}

// Keeps the cursor at the same relative place across the title. Grabbing a 1920 wide window at 960
// with normal width 800 gives the ratio 0.5 and x = gx - 400. A width of zero is treated as ratio
// 0 to avoid dividing by it.
QPoint helperRestoredPosition(int gx, int localX, int maximisedWidth, int normalWidth, bool fromTitleBar,
                              int shadowSize) {
    const float ratio = maximisedWidth > 0 ? static_cast<float>(localX) / static_cast<float>(maximisedWidth) : 0.0f;
    const int x = gx - static_cast<int>(static_cast<float>(normalWidth) * ratio);
    return QPoint(x, fromTitleBar ? 0 : -8 - shadowSize);
}

}  // namespace zelv::frames
