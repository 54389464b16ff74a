/*
 * Takes the native frame off a window and does the frame's work through an event filter: moving,
 * resizing at the edges and leaving the maximized state by a drag. The filter keeps track of the
 * window state and passes the other events to the frame handler. There a press records the
 * starting point, the starting geometry and the edge or title bar that was hit; moves are measured
 * from that start, and the release clears it. Edges are known by their index, shared by the
 * rectangles, the cursors and the pressed flags.
 */
#include "window/frameless_helper.hpp"

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

#include "window/title_bar.hpp"

namespace {

QPoint rounded(const QPointF& p) { return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))); }

}  // namespace

QFramelessHelper::QFramelessHelper(QWidget* window, bool resizable, QObject* parent)
    : QObject(parent), window_(window), resizable_(resizable), resizableNow_(resizable) {
    if (!window_) return;
    // Holds the flags as they were before the frame is removed.
    savedWindowFlags_ = static_cast<int>(window_->windowFlags());
    const auto flags = Qt::WindowFlags((savedWindowFlags_ & ~0xC003) | Qt::Window | Qt::FramelessWindowHint);
    window_->setWindowFlags(flags);
    window_->installEventFilter(this);
    // Without hover events the filter would not hear of mouse moves while no button is down, and
    // the cursor would not change over the edges.
    window_->setAttribute(Qt::WA_Hover);
}

void QFramelessHelper::setTitleBar(QWidget* titleBar) {
    // The bar's area is where a press starts a move. With null the window can still be resized but
    // not dragged by a bar.
    titleBar_ = titleBar;
    if (titleBar_) titleBar_->installEventFilter(this);
}

// Sets both the lasting permission and the momentary one. Changes of window state touch only the
// second, and resizing needs both.
void QFramelessHelper::setResizable(bool on) { resizable_ = resizableNow_ = on; }

// The order must match the edge enumeration, because frameEvent() uses the index as the edge. For
// 800 by 600 with a border of 5, the left strip covers x 0 to 4 and y 5 to 594, and the top right
// corner x 795 to 799 and y 0 to 4.
std::array<QRect, QFramelessHelper::EdgeCount> QFramelessHelper::edgeRects(int w, int h, int b) {
    return {QRect(QPoint(0, b), QPoint(b - 1, h - 1 - b)),         QRect(QPoint(w - b, b), QPoint(w - 1, h - 1 - b)),
            QRect(QPoint(b, 0), QPoint(w - b - 1, b - 1)),         QRect(QPoint(b, h - b), QPoint(w - b - 1, h - 1)),
            QRect(QPoint(0, 0), QPoint(b - 1, b - 1)),             QRect(QPoint(w - b, 0), QPoint(w - 1, b - 1)),
            QRect(QPoint(0, h - b), QPoint(b - 1, h - 1)),         QRect(QPoint(w - b, h - b), QPoint(w - 1, h - 1))};
}

Qt::CursorShape QFramelessHelper::edgeCursor(int edge) {
    switch (edge) {
        case Left:
        case Right: return Qt::SizeHorCursor;
        case Top:
        case Bottom: return Qt::SizeVerCursor;
        case TopLeft:
        case BottomRight: return Qt::SizeFDiagCursor;
        default: return Qt::SizeBDiagCursor;
    }
}

// The offsets count from the press and p is the geometry at the press, so rounding does not add up
// over a drag. A null rectangle tells the caller to leave the window alone. Right and Bottom have
// no test here, as QWidget::setGeometry() keeps to the minimum size itself.
QRect QFramelessHelper::resizedGeometry(int edge, const QRect& p, int dx, int dy, const QSize& minimum) {
    const int x1 = p.left(), y1 = p.top(), x2 = p.right(), y2 = p.bottom(), w = p.width(), h = p.height();
    const int mw = minimum.width(), mh = minimum.height();
    switch (edge) {
        case Left:
            if (w - dx < mw) return {};
            return QRect(QPoint(x1 + dx, y1), QPoint(x2, y1 + h - 1));
        case Right: return QRect(QPoint(x1, y1), QPoint(x2 + dx, y1 + h - 1));
        case Top:
            if (h - dy < mh) return {};
            return QRect(QPoint(x1, y1 + dy), QPoint(x1 + w - 1, y2));
        case Bottom: return QRect(QPoint(x1, y1), QPoint(x2, y2 + dy));
        default: break;
    }
    const bool moveLeft = edge == TopLeft || edge == BottomLeft;
    const bool moveTop = edge == TopLeft || edge == TopRight;
    // Corners stop at the minimum instead of refusing the move. For TopLeft with x from 100 to
    // 499, a minimum of 300 and dx = 150, the width is max(300, 250) = 300 and the left edge 499 -
    // 300 + 1 = 200.
    const int nw = std::max(mw, moveLeft ? w - dx : w + dx);
    const int nh = std::max(mh, moveTop ? h - dy : h + dy);
    // Anchored at the opposite corner, so a left or top edge stops where the minimum is reached.
    const int left = moveLeft ? x2 - nw + 1 : x1;
    const int top = moveTop ? y2 - nh + 1 : y1;
    return QRect(left, top, nw, nh);
}

bool QFramelessHelper::restoredByDrag() const {
    // The cast gives null for a missing bar or one of another class, and both count as false.
    const auto* bar = qobject_cast<const ZxTitleBase*>(titleBar_);
    return bar && bar->restoredByDrag();
}

void QFramelessHelper::showMinimized() {
    if (window_) window_->showMinimized();
}

void QFramelessHelper::showMaximized() {
    if (window_) window_->showMaximized();
}

void QFramelessHelper::showNormal() {
    if (window_) window_->showNormal();
}

void QFramelessHelper::switchMaximizedNormal() {
    if (window_ && window_->isMaximized()) {
        window_->showNormal();
        // The state change also reaches eventFilter(), which emits the same signal, so a receiver
        // must cope with hearing a value twice.
        emit maximizedChanged(false);
        return;
    }
    if (window_) window_->showMaximized();
    emit maximizedChanged(true);
}

bool QFramelessHelper::eventFilter(QObject* watched, QEvent* event) {
    // Events of the title bar arrive here too, because setTitleBar() installs the filter on it,
    // and they pass through untouched.
    if (watched != window_ || !window_) return false;
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverLeave: return true;
        case QEvent::WindowStateChange: {
            const bool normal = window_->windowState() == Qt::WindowNoState;
            // Moving and edge resizing are allowed only in the plain window state; a maximized
            // window is first restored by the drag branch in frameEvent().
            movableNow_ = resizableNow_ = normal;
            emit maximizedChanged(!normal);
            return false;
        }
        case QEvent::Show: window_->setAttribute(Qt::WA_Mapped); return false;
        default: break;
    }
    // While the title bar reports a restoring drag, only mouse moves go on to the frame handling.
    if (restoredByDrag() && event->type() != QEvent::MouseMove) return false;
    frameEvent(event);
    return false;
}

void QFramelessHelper::frameEvent(QEvent* event) {
    const bool dragRestore = restoredByDrag();
    if (event->type() == QEvent::Resize || dragRestore) {
        // The rectangles depend on the window size, so they are rebuilt on each resize, and also
        // during a restoring drag, where the pressed edges are dropped to keep it from turning
        // into a resize.
        edgeRects_ = edgeRects(window_->width(), window_->height(), borderWidth_);
        if (dragRestore) edgePressed_.fill(false);
    }
    switch (event->type()) {
        case QEvent::HoverMove: {
            if (!(resizable_ && resizableNow_)) return;
            const QPoint at = rounded(static_cast<QHoverEvent*>(event)->position());
            // Starts from the arrow, so leaving an edge puts the normal cursor back.
            Qt::CursorShape shape = Qt::ArrowCursor;
            for (int k = 0; k < EdgeCount; ++k)
                if (edgeRects_[static_cast<std::size_t>(k)].contains(at)) {
                    shape = edgeCursor(k);
                    break;
                }
            window_->setCursor(shape);
            return;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressGlobalPos_ = rounded(mouse->globalPosition());
            // With no native frame this equals geometry(), which is why it can later be handed to
            // setGeometry().
            pressFrameGeometry_ = window_->frameGeometry();
            const QPoint at = rounded(mouse->position());
            for (int k = 0; k < EdgeCount; ++k)
                if (edgeRects_[static_cast<std::size_t>(k)].contains(at)) {
                    // Edges are tested before the title bar, so a press on the top border resizes
                    // even where the bar reaches up to it.
                    edgePressed_[static_cast<std::size_t>(k)] = true;
                    return;
                }
            // mapTo() brings the bar's rectangle into window coordinates, in which the press is
            // given, even when the bar sits inside another widget.
            if (titleBar_ && QRect(titleBar_->mapTo(window_, QPoint(0, 0)), titleBar_->size()).contains(at)) moving_ = true;
            return;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint global = rounded(mouse->globalPosition());
            const int dx = global.x() - pressGlobalPos_.x(), dy = global.y() - pressGlobalPos_.y();
            if (movableNow_ && moving_) window_->move(pressFrameGeometry_.left() + dx, pressFrameGeometry_.top() + dy);
            if ((edgePressed_[Top] || moving_) && window_->isMaximized()) {
                // The pointer keeps its relative place along the width. Held at 960 of a maximized
                // 1920, r is 0.5, and a normal width of 800 puts the left edge 400 to the left of
                // the pointer.
                const double r = window_->width() > 0 ? mouse->position().x() / window_->width() : 0.0;
                const int y0 = edgePressed_[Top] ? -8 : 0;
                window_->setWindowState(Qt::WindowNoState);
                const QRect normal = window_->normalGeometry();
                if (normal.isValid()) window_->setGeometry(normal);
                const int nw = window_->width();
                window_->move(global.x() - static_cast<int>(std::trunc(nw * r)), y0);
                // Starts the drag afresh from the restored place. With the old start, the next
                // move would throw the window back towards its maximized position.
                pressGlobalPos_ = global;
                pressFrameGeometry_ = window_->frameGeometry();
                // From here the gesture is a move, even if it began on the top edge; that flag is
                // cleared so the loop below does not resize.
                moving_ = true;
                edgePressed_[Top] = false;
            }
            if (!(resizable_ && resizableNow_)) return;
            for (int k = 0; k < EdgeCount; ++k) {
                if (!edgePressed_[static_cast<std::size_t>(k)]) continue;
                const QRect next = resizedGeometry(k, pressFrameGeometry_, dx, dy, window_->minimumSize());
                // At the minimum size resizedGeometry() gives a null rectangle and the window
                // keeps its last geometry.
                if (next.isValid()) window_->setGeometry(next);
                return;
            }
            return;
        }
        case QEvent::MouseButtonRelease:
            window_->setCursor(Qt::ArrowCursor);
            moving_ = false;
            // Drops the pressed edges along with the move, so later mouse moves change nothing
            // until a new press.
            edgePressed_.fill(false);
            return;
        default: return;
    }
}

