/*
 * Replaces the native window frame with a painted shadow, edge resizing, title bar dragging and a
 * maximise toggle. QFramelessHelper filters the events of the widget and its title bar: a resize
 * refreshes the edge areas, a press records the start position and geometry, and moves are
 * computed from that record until release. QDrawShadowHelper builds one small shadow image and
 * stretches its parts around the window. Its painting runs through the helper's paintEvent, and
 * changes of window state switch the shadow and its margins on or off.
 */
#include "zelvara/ZxViewBase/frameless_helper.hpp"

#include "zelvara/ZxViewBase/frame_geometry.hpp"

#include <QDebug>
#include <QEvent>
#include <QHoverEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest pixel, so fractional positions on scaled screens are not simply cut off.
QPoint whole(const QPointF& p) { return p.toPoint(); }

}  // namespace

// ---- shadow ----

QDrawShadowHelper::QDrawShadowHelper(QWidget* widget, int shadowSize, QObject* parent)
    : QObject(parent), m_shadowSize(shadowSize), m_widget(widget) {
    m_clientBorderColor = QColor("#C9C9C9");
    if (widget) {
        // Without this attribute the half-transparent shadow pixels would not let the desktop show
        // through.
        widget->setAttribute(Qt::WA_TranslucentBackground);
        m_backgroundColor = widget->palette().color(QPalette::Window);
    }
    m_visible = true;
    setShadowSize(shadowSize);
}

// Depth counts inwards from the outer edge, so alpha grows towards the window. With size 10 and
// strong set, depth 5 gives 0.2926 * 5 * 4 = 5.85, cut to 5, and depth 10 gives 47 because the
// last step has the extra factor 1.2.
int QDrawShadowHelper::shadowAlpha(int depth, int shadowSize, bool strong) {
    // Also keeps the division by shadowSize below from meeting zero.
    if (shadowSize <= 0) return 0;
    const double m = strong ? 4 : 1;
    const double k = depth == shadowSize ? 1.2 * m : m;
    const double v = (1 - std::cos(static_cast<double>(depth) / shadowSize * 3.14 * 0.5)) * depth * k;
    return std::min(static_cast<int>(std::fabs(v)), 255);
}

// The image is two shadow widths plus a 10 pixel middle, so size 10 gives 30 by 30. That middle is
// the part that gets stretched along the sides. The centre keeps its opaque black fill, which
// paint leaves out.
QImage QDrawShadowHelper::makeShadowImage(int shadowSize, bool strong) {
    const int s = std::max(shadowSize, 0), n = 2 * s + 10;
    QImage image(n, n, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 255));
    auto put = [&](int x, int y, int depth) { image.setPixel(x, y, qRgba(0, 0, 0, shadowAlpha(depth, s, strong))); };
    auto cornerDepth = [&](double ax, double ay) {
        // Corners use the distance from the inner corner, which rounds the shadow. With size 10,
        // pixel (0, 0) is 14 away, capped to 10, and gets depth 0, fully transparent; pixel (9, 9)
        // is 1 away and gets depth 9.
        const int d = static_cast<int>(std::floor(std::sqrt(ax * ax + ay * ay)));
        return s - std::min(d, s);
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool left = x < s, right = x >= n - s, top = y < s, bottom = y >= n - s;
            if (left && top)
                put(x, y, cornerDepth(s - x, s - y));
            else if (right && top)
                put(x, y, cornerDepth(x - (n - s), s - y));
            else if (left && bottom)
                put(x, y, cornerDepth(s - x, y - (n - s)));
            else if (right && bottom)
                put(x, y, cornerDepth(x - (n - s), y - (n - s)));
            else if (left)
                put(x, y, x + 1);
            else if (right)
                put(x, y, n - x);
            else if (top)
                put(x, y, y + 1);
            else if (bottom)
                put(x, y, n - y);
        }
    }
    return image;
}

// Cuts a rectangle into nine parts in reading order, with index 4 in the middle. For edges 0 to 29
// and s = 10, the columns are 0 to 9, 10 to 19 and 20 to 29. Fewer than nine slots leaves the
// array untouched.
void QDrawShadowHelper::splitRect(const QRect& rect, int s, QRect* parts, int count) {
    if (!parts || count < 9) return;
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    auto span = [](int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); };
    parts[0] = span(l, t, l + s - 1, t + s - 1);
    parts[1] = span(l + s, t, r - s, t + s - 1);
    parts[2] = span(r - s + 1, t, r, t + s - 1);
    parts[3] = span(l, t + s, l + s - 1, b - s);
    parts[4] = span(l + s, t + s, r - s, b - s);
    parts[5] = span(r - s + 1, t + s, r, b - s);
    parts[6] = span(l, b - s + 1, l + s - 1, b);
    parts[7] = span(l + s, b - s + 1, r - s, b);
    parts[8] = span(r - s + 1, b - s + 1, r, b);
}

// The image and its source rectangles must change together, or paint would cut the parts at the
// wrong places. Neither a repaint nor new content margins are triggered here.
void QDrawShadowHelper::setShadowSize(int shadowSize) {
    m_shadowSize = shadowSize;
    m_shadowImage = makeShadowImage(shadowSize, true);
    splitRect(QRect(QPoint(0, 0), QPoint(m_shadowImage.width() - 1, m_shadowImage.height() - 1)), shadowSize,
              m_imageRects, 9);
}

void QDrawShadowHelper::setClientBorderColor(const QColor& color) {
    if (color == m_clientBorderColor) return;
    m_clientBorderColor = color;
    if (m_widget) m_widget->update();
}

void QDrawShadowHelper::paint(QPainter* painter) {
    if (!painter || !m_widget) return;
    painter->save();
    const QRect window(QPoint(0, 0), QPoint(m_widget->width() - 1, m_widget->height() - 1));
    if (m_shadowSize > 0 && m_visible) {
        // The window is split like the image, so corners are drawn at their own size and the sides
        // are stretched between them. Part 4 is skipped because it is opaque black.
        QRect targets[9];
        splitRect(window, m_shadowSize, targets, 9);
        for (int i = 0; i < 9; ++i)
            if (i != 4) painter->drawImage(targets[i], m_shadowImage, m_imageRects[i]);
    } else {
        // The widget is translucent, so without a shadow the background has to be filled here or
        // the window would show through.
        painter->setBrush(m_backgroundColor);
        painter->setPen(Qt::NoPen);
        painter->drawRect(window);
    }
    painter->restore();
}

void QDrawShadowHelper::setContentMargins(int margin) {
    if (!m_widget) return;
    QLayout* layout = nullptr;
    // A main window's own layout manages its toolbars and docks, so the margin goes to the layout
    // of the central widget. Without a layout nothing changes.
    if (auto* window = qobject_cast<QMainWindow*>(m_widget))
        layout = window->centralWidget() ? window->centralWidget()->layout() : nullptr;
    else
        layout = m_widget->layout();
    if (layout) layout->setContentsMargins(margin, margin, margin, margin);
}

// Dropping the margin lets the content fill the space the shadow occupied; show puts it back.
void QDrawShadowHelper::hide() {
    m_visible = false;
    setContentMargins(0);
}

void QDrawShadowHelper::show() {
    m_visible = true;
    setContentMargins(m_shadowSize);
}

// ---- helper ----

QFramelessHelper::QFramelessHelper(QWidget* widget, bool resizeEnable, bool drawShadow, bool, QObject* parent)
    : QObject(parent),
      m_widget(widget),
      m_resizeEnable(resizeEnable),
      m_drawShadow(drawShadow),
      m_resizeAllowed(resizeEnable) {
    // Without a widget the helper stays inert, as the later entry points check for null before
    // using it.
    if (!widget) return;
    const char* kind = qobject_cast<QMainWindow*>(widget) ? "QMainWindow: "
                       : qobject_cast<QDialog*>(widget)   ? "QDialog: "
                                                          : "QWidget: ";
    qDebug() << kind << widget->windowFlags();
    Qt::WindowFlags flags = widget->windowFlags();
    // Clears the low bits of the window type before Qt::Window is set below, so a dialog also ends
    // up as a plain window.
    flags = Qt::WindowFlags(flags.toInt() & ~0x3);
    flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    flags |= Qt::Window | Qt::FramelessWindowHint;
    // Changing the flags hides a visible widget, so the owner has to show it afterwards.
    widget->setWindowFlags(flags);
    qDebug() << "windowFlags: " << widget->windowFlags();
    widget->installEventFilter(this);
    // Needed to receive HoverMove, which drives the edge cursor while no button is held.
    widget->setAttribute(Qt::WA_Hover);
    if (drawShadow) {
        m_shadow = new QDrawShadowHelper(widget, 10, this);
        m_padding += 5;
    }
}

// m_resizeEnable is the caller's choice, while m_resizeAllowed also follows the window state in
// doWindowStateChange. Resizing needs both.
void QFramelessHelper::setResizeEnable(bool enable) {
    m_resizeEnable = enable;
    m_resizeAllowed = enable;
}

// An earlier title bar keeps its filter, but eventFilter compares with the current one and ignores
// the rest.
void QFramelessHelper::setTitleBar(QWidget* titleBar) {
    m_titleBar = titleBar;
    if (titleBar) titleBar->installEventFilter(this);
}

bool QFramelessHelper::isMaximized() const { return m_widget && m_widget->isMaximized(); }

// Has to be called from the widget's own paint event, because Qt allows a QPainter on a widget
// only there.
void QFramelessHelper::paintEvent(QPaintEvent*) {
    if (!m_widget) return;
    QPainter painter(m_widget);
    painter.save();
    if (m_shadow) m_shadow->paint(&painter);
    painter.restore();
}

void QFramelessHelper::updateDrawShadowState() {
    if (!m_shadow || !m_widget) return;
    const Qt::WindowStates state = m_widget->windowState();
    if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen)
        m_shadow->hide();
    else
        m_shadow->show();
}

// The constructor sets no margins, so the first show is where the shadow gets its room in the
// layout.
void QFramelessHelper::doShowEvent(QEvent*) {
    m_widget->setAttribute(Qt::WA_Mapped);
    updateDrawShadowState();
}

void QFramelessHelper::doWindowStateChange(QEvent*) {
    const bool normal = m_widget->windowState() == Qt::WindowNoState;
    // Moving and resizing by the mouse are both blocked until the window is back in its normal
    // state.
    m_resizeAllowed = normal;
    m_moveEnable = normal;
    updateDrawShadowState();
    emit maximizedChanged(!normal);
}

void QFramelessHelper::doResizeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            qDebug() << event;
            // The areas are in widget coordinates and depend on the size, so each resize must
            // renew them before the next hit test.
            m_edgeRects = zelv::frames::helperEdgeRects(m_widget->size(), m_padding);
            break;
        case QEvent::HoverMove: {
            if (!m_resizeEnable || !m_resizeAllowed) break;
            // Indexed by the area number of helperEdgeRects; reordering one means reordering the
            // other. An area of -1 falls back to the arrow.
            static const Qt::CursorShape shapes[] = {Qt::SizeHorCursor,   Qt::SizeHorCursor,   Qt::SizeVerCursor,
                                                     Qt::SizeVerCursor,   Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
                                                     Qt::SizeBDiagCursor, Qt::SizeFDiagCursor};
            const int area = zelv::frames::helperArea(m_edgeRects, whole(static_cast<QHoverEvent*>(event)->position()));
            m_widget->setCursor(area < 0 ? Qt::ArrowCursor : shapes[area]);
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint local = whole(mouse->position());
            m_pressGlobalPos = whole(mouse->globalPosition());
            // Moves are measured from this geometry and not from the previous move, so clamping at
            // the minimum size does not build up an offset.
            m_pressGeometry = m_widget->frameGeometry();
            const int area = zelv::frames::helperArea(m_edgeRects, local);
            // An edge takes priority over the title bar, so the top strip resizes even where the
            // title bar lies under it.
            if (area >= 0) {
                m_edgePressed[area] = true;
            } else if (m_titleBar) {
                // The title bar may be nested, so its position is mapped into the window's
                // coordinates before the test.
                const QRect title(m_titleBar->mapTo(m_widget, QPoint(0, 0)), m_titleBar->size());
                if (title.contains(local)) m_dragging = true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_widget->setCursor(Qt::ArrowCursor);
            m_dragging = false;
            m_edgePressed.fill(false);
            break;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint global = whole(mouse->globalPosition());
            int dx = global.x() - m_pressGlobalPos.x(), dy = global.y() - m_pressGlobalPos.y();
            if (m_moveEnable && m_dragging) m_widget->move(m_pressGeometry.x() + dx, m_pressGeometry.y() + dy);
            // Dragging a maximised window by its title bar or top edge first restores it, then
            // carries on as a move.
            if ((m_edgePressed[2] || m_dragging) && m_widget->windowState() == Qt::WindowMaximized) {
                const bool fromTitle = m_dragging;
                // Both values must be read before the state changes, since restoring alters the
                // width that the cursor ratio depends on.
                const int localX = whole(mouse->position()).x(), width = m_widget->width();
                m_widget->setWindowState(Qt::WindowNoState);
                m_widget->setGeometry(m_widget->normalGeometry());
                const int shadow = m_shadow ? m_shadow->shadowSize() : 0;
                m_widget->move(zelv::frames::helperRestoredPosition(
                    global.x(), localX, width, m_widget->normalGeometry().width(), fromTitle, shadow));
                // The drag starts afresh from the restored position. Without the new origin and
                // the zeroed dx and dy, the distance covered while maximised would be applied as
                // well.
                m_pressGlobalPos = global;
                m_pressGeometry = m_widget->frameGeometry();
                m_dragging = true;
                // A press on the top edge has now turned into a title drag, so it must not resize
                // the window too.
                m_edgePressed[2] = false;
                dx = dy = 0;
            }
            if (!m_resizeEnable || !m_resizeAllowed) break;
            // A press marks at most one area and release clears them all, so the first hit is the
            // one being dragged.
            const auto first = std::find(m_edgePressed.begin(), m_edgePressed.end(), true);
            if (first == m_edgePressed.end()) break;
            const auto next = zelv::frames::helperResizedGeometry(int(first - m_edgePressed.begin()), m_pressGeometry,
                                                                  dx, dy, m_widget->minimumSize());
            // An empty result means the minimum was reached, and the window keeps its present
            // geometry.
            if (next) m_widget->setGeometry(*next);
            break;
        }
        default:
            break;
    }
}

// Returns false on every path, so the widget and title bar still handle their events themselves.
// Double clicks on the title bar switch the state while resizing is enabled.
bool QFramelessHelper::eventFilter(QObject* watched, QEvent* event) {
    if (!m_widget) return false;
    if (watched == m_widget) {
        if (event->type() == QEvent::WindowStateChange)
            doWindowStateChange(event);
        else if (event->type() == QEvent::Show)
            doShowEvent(event);
        else
            doResizeEvent(event);
    } else if (watched == m_titleBar && m_resizeEnable) {
        if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::NonClientAreaMouseButtonDblClick)
            switchMaximizedNormal();
    }
    return false;
}

void QFramelessHelper::showMinimized() {
    if (m_widget) m_widget->showMinimized();
}

void QFramelessHelper::showMaximized() {
    if (m_widget) m_widget->showMaximized();
}

void QFramelessHelper::showNormal() {
    if (m_widget) m_widget->showNormal();
}

// The state change also reaches doWindowStateChange, which emits maximizedChanged itself, so
// listeners can receive the same value more than once.
void QFramelessHelper::switchMaximizedNormal() {
    if (!m_widget) return;
    if (m_widget->isMaximized()) {
        showNormal();
        emit maximizedChanged(false);
    } else {
        showMaximized();
        emit maximizedChanged(true);
    }
}

// ---- window classes ----

QFramelessMainWindow::QFramelessMainWindow(QWidget* parent, bool resizeEnable, bool drawShadow, bool extraFlag)
    : QFramelessWindow(parent, resizeEnable, drawShadow, extraFlag) {}

// Adds nothing of its own; the three flags go on unchanged to QFramelessWindow.
QFramelessWidget::QFramelessWidget(QWidget* parent, bool resizeEnable, bool drawShadow, bool extraFlag)
    : QFramelessWindow(parent, resizeEnable, drawShadow, extraFlag) {}

QFramelessDialog::QFramelessDialog(QWidget* parent, bool resizeEnable, bool drawShadow, bool extraFlag)
    : QFramelessWindow(parent, resizeEnable, drawShadow, extraFlag) {}
