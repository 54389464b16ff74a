/*
 * Builds two frameless, translucent windows: one wraps content in a white rounded panel with a
 * drop shadow, the other ignores the mouse and paints only transparency. The first fixes its four
 * shadow margins in the constructor. Its sizing and moving calls then add or subtract them, so
 * callers give the size and place of the visible panel, not of the window.
 */
#include "zelvara/ZxViewBase/shadow_widgets.hpp"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

ShadowBase::ShadowBase(BOX_TYPE_ENUM type, QWidget* parent, QColor color) : QWidget(parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_inner = new QWidget;
    m_inner->setContentsMargins(0, 0, 0, 0);
    m_outerLayout = new QHBoxLayout(this);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->setSpacing(0);
    m_outerLayout->addWidget(m_inner);

    auto* effect = new QGraphicsDropShadowEffect(m_inner);
    struct Layout {
        QPointF offset;
        int left, top, right, bottom;
    };
    static const Layout layouts[] = {{{1, 2}, 4, 0, 4, 4}, {{0, 0}, 20, 0, 20, 20}, {{0, 2}, 4, 0, 4, 4}};
    // A type outside BOX_NORMAL to BOX_DOWN takes the BOX_NORMAL row.
    const Layout& l = layouts[type >= BOX_NORMAL && type <= BOX_DOWN ? type : BOX_NORMAL];
    effect->setOffset(l.offset);
    effect->setColor(color);
    effect->setBlurRadius(20);
    m_left = l.left;
    m_top = l.top;
    m_right = l.right;
    m_bottom = l.bottom;
    // The shadow is painted outside m_inner, so the window needs this room or its edge would cut
    // the shadow off.
    setContentsMargins(m_left, m_top, m_right, m_bottom);
    m_inner->setGraphicsEffect(effect);

    m_inner->setObjectName("SHADOW");
    m_inner->setStyleSheet("QWidget#SHADOW{border:1px solid #CCCCCC;background-color:#ffffff;border-radius:4px;}");
    m_innerLayout = new QVBoxLayout(m_inner);
    m_innerLayout->setContentsMargins(0, 0, 0, 0);
    m_innerLayout->setSpacing(0);
}

void ShadowBase::SetFixWidth(const int& width) {
    m_inner->setFixedWidth(width);
    // With side margins of 20 and 20, a width of 300 gives a 300 wide panel in a 340 wide window.
    setFixedWidth(m_left + width + m_right);
}

void ShadowBase::SetFixHeight(const int& height) {
    m_inner->setFixedHeight(height);
    setFixedHeight(m_top + height + m_bottom);
}

// With margins left 4 and top 0, MovePos(100, 50) puts the window at (96, 50) and the panel at
// (100, 50).
void ShadowBase::MovePos(const int& x, const int& y) { move(x - m_left, y - m_top); }

// The layout makes m_inner the widget's parent, so it is destroyed with the panel. Further calls
// stack widgets downwards.
void ShadowBase::SetInnerWidget(QWidget* widget) { m_innerLayout->addWidget(widget); }

ShadowWidget::ShadowWidget() : QWidget(nullptr) {
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // setWindowFlags replaces the whole set, so the current flags are read back to keep the window
    // frameless.
    setWindowFlags(windowFlags() | Qt::WindowDoesNotAcceptFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_MouseTracking, false);
    setFocusPolicy(Qt::NoFocus);
    hide();
    hideFromTaskbar(this);
}

// Half the margin goes on each side: with a margin of 20, a 50 by 30 rect at (100, 100) gives a 70
// by 50 window at (90, 90).
void ShadowWidget::SetWidgetLocal(QRect rect) {
    move(rect.left() - m_shadowMargin / 2, rect.top() - m_shadowMargin / 2);
    setFixedSize(rect.width() + m_shadowMargin, rect.height() + m_shadowMargin);
}

void ShadowWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::transparent);
}
