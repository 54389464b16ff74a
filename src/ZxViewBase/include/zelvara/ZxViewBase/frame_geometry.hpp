#pragma once
// Border regions, drag geometry and snapping of the frameless frames, as pure
// functions: the widgets only feed them cursor positions and geometries.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <array>
#include <optional>

namespace zelv::frames {

// Pop-up border regions: 0 none, 1 top-left, 2 top, 3 top-right, 4 right, 5
// bottom-right, 6 bottom, 7 bottom-left, 8 left.
enum PopupRegion : int {
    RegionNone = 0,
    RegionTopLeft = 1,
    RegionTop = 2,
    RegionTopRight = 3,
    RegionRight = 4,
    RegionBottomRight = 5,
    RegionBottom = 6,
    RegionBottomLeft = 7,
    RegionLeft = 8,
};

struct PopupHover {
    int region;
    Qt::CursorShape cursor;
};

// The region and cursor of a cursor at global point p over a pop-up of global
// geometry g, near meaning within margin on either side of an edge.
PopupHover popupHoverRegion(QPoint p, const QRect& g, int margin);

// The geometry after dragging border region `region` of `pressed` by `delta`
// (from the press). The size never goes below `minimum`; a moving left or top
// edge then stops where the opposite edge keeps its place.
QRect popupResizedGeometry(const QRect& pressed, int region, QPoint delta, QSize minimum);

// Snap targets of a cursor on a screen: 0 none, 1 the whole screen (top edge),
// 2 the left half (left edge), 3 the right half (right edge).
int popupSnapKind(QPoint cursor, const QRect& screen);
QRect popupSnapRect(int kind, const QRect& screen);

// A geometry pulled back inside `parent` by the first rule that applies (left,
// right, top, bottom edge); the size is kept.
QRect keptInside(const QRect& g, const QRect& parent);

// Border classes of the frameless main window; corners are bits of their own.
enum FramelessEdge : int {
    EdgeNone = 0,
    EdgeLeft = 1,
    EdgeTop = 2,
    EdgeRight = 4,
    EdgeBottom = 8,
    EdgeTopLeft = 16,
    EdgeTopRight = 32,
    EdgeBottomLeft = 64,
    EdgeBottomRight = 128,
};

// The border class of global point p on frame rectangle g (border 4, corner zone 6, bounds inclusive); an edge band
// wins over a corner.
int framelessEdge(QPoint p, const QRect& g, int border = 4);

// The geometry while dragging `edges` to global point p: the edges of `held` are replaced from p; below the minimum
// width or height the left and top come back from `current`.
QRect framelessDragGeometry(const QRect& held, int edges, QPoint p, QSize minimum, const QRect& current);

// Border areas of a window managed by the frameless helper, in window coordinates, in the order left, right,
// top, bottom, top-left, top-right, bottom-left, bottom-right; `padding` is the band width.
std::array<QRect, 8> helperEdgeRects(QSize window, int padding);

// The first of the areas that holds p, or -1.
int helperArea(const std::array<QRect, 8>& areas, QPoint p);

// The geometry after dragging area `area` of `pressed` by (dx, dy), or nothing when a moving left or top edge
// would take the window below its minimum. Corners hold the opposite corner at the minimum.
std::optional<QRect> helperResizedGeometry(int area, const QRect& pressed, int dx, int dy, QSize minimum);

// Where a maximised window grabbed at local x `localX` of its width `maximisedWidth` goes when it is restored
// to `normalWidth` under the global cursor x `gx`: the cursor keeps its fraction of the width; y is 0 from the
// title bar, -8 less the shadow from the top border.
QPoint helperRestoredPosition(int gx, int localX, int maximisedWidth, int normalWidth, bool fromTitleBar,
                              int shadowSize);

}  // namespace zelv::frames
