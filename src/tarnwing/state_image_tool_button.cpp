/*
 * Paints one of three images behind a tool button, chosen from the button's style state at each
 * repaint, and lets QToolButton draw itself on top.
 */
#include "zelvara/tarnwing/state_image_tool_button.hpp"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QStyleOptionToolButton>

QIcon tarnwingSharedIcon(const QString& path) {
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(path);
    if (it == icons.constEnd()) it = icons.insert(path, QIcon(path));
    return *it;
}

StateImageToolButton::StateImageToolButton(const QString& normal, const QString& hover, const QString& pressed,
                                           QWidget* parent)
    : QToolButton(parent), m_normal(normal), m_hover(hover), m_pressed(pressed) {}

QString StateImageToolButton::currentImage() const {
    // The states a sheet's pseudo-classes see.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Sunken is tested first: a button pressed under the pointer has both states set and must show
    // the pressed image.
    if (option.state & QStyle::State_Sunken) return m_pressed;
    if (option.state & QStyle::State_MouseOver) return m_hover;
    return m_normal;
}

bool StateImageToolButton::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) update();
    return QToolButton::event(event);
}

void StateImageToolButton::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before the base class paints, since a widget takes one
        // active painter at a time.
        QPainter painter(this);
        tarnwingSharedIcon(currentImage()).paint(&painter, rect(), Qt::AlignCenter);
    }
    QToolButton::paintEvent(event);
}
