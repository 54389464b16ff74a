/*
 * Gives a panel a window of its own, with a custom title bar in place of the native frame. The
 * title bar turns left-button presses and moves into drag signals in global coordinates; the
 * window follows them and passes each on to the container, which does the docking. The panel's own
 * widgets are only held for a time: takeWidgets brings them in, and releaseContent has to give
 * them back before the window is destroyed, since Qt deletes a widget's children with it.
 */
#include "zelvara/tarnwing/floating_widget.hpp"

#include "zelvara/tarnwing/container_widget.hpp"

#include "zelvara/tarnwing/state_image_tool_button.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

FloatingTitleWidget::FloatingTitleWidget(const QString& title, QWidget* parent) : QFrame(parent) {
    setObjectName("floatingTitleWidget");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 6, 0);
    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setObjectName("floatingTitleLabel");
    m_closeButton = new StateImageToolButton(":/ads/img/close_normal.svg", ":/ads/img/close_hover.svg",
                                             ":/ads/img/close_pressed.svg", this);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setAutoRaise(true);
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(m_closeButton);
}

void FloatingTitleWidget::setTitle(const QString& title) { m_titleLabel->setText(title); }

void FloatingTitleWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    // Kept in global coordinates because the title bar itself moves during the drag, which would
    // shift local ones.
    m_pressGlobal = event->globalPosition().toPoint();
    event->accept();
}

void FloatingTitleWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return QFrame::mouseMoveEvent(event);
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragging) {
        // The distance is |dx| + |dy|: with a start distance of 10, a move of (4, 5) is still a
        // click and (6, 4) starts a drag.
        if ((global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance()) return;
        m_dragging = true;
        // Sends the press point, not the current one, so the window keeps the spot that was
        // grabbed under the cursor.
        emit dragStarted(m_pressGlobal);
    }
    emit dragMoved(global);
    event->accept();
}

void FloatingTitleWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) return QFrame::mouseReleaseEvent(event);
    // The flags are copied and cleared first, so handlers of dragFinished find the title bar idle;
    // the signal comes last and no member is used after it.
    const bool dragging = m_dragging;
    m_pressed = m_dragging = false;
    event->accept();
    if (dragging) emit dragFinished(event->globalPosition().toPoint());
}

FloatingWidget::FloatingWidget(ContainerWidget* container, const SectionContent::RefPtr& content)
    : QWidget(container, Qt::Window | Qt::FramelessWindowHint), m_container(container), m_content(content) {
    setObjectName("floatingWidget");
    setWindowTitle(content->title());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleBar = new FloatingTitleWidget(content->title(), this);
    layout->addWidget(m_titleBar);
    takeWidgets();
    // The handler reads m_content when clicked, so after setContent the button puts away the new
    // panel.
    connect(m_titleBar->closeButton(), &QToolButton::clicked, this,
            [this] { m_container->hideSectionContent(m_content); });
    connect(m_titleBar, &FloatingTitleWidget::dragStarted, this, [this](const QPoint& global) {
        // A window at (100, 100) grabbed at (130, 110) gets the offset (30, 10); with the cursor
        // at (200, 150) it then moves to (170, 140).
        m_dragOffset = global - pos();
        m_container->beginDrag(m_content, global);
    });
    connect(m_titleBar, &FloatingTitleWidget::dragMoved, this, [this](const QPoint& global) {
        move(global - m_dragOffset);
        m_container->dragMoveTo(global);
    });
    connect(m_titleBar, &FloatingTitleWidget::dragFinished, this,
            [this](const QPoint& global) { m_container->endDrag(global); });
}

// The container may already be gone here: nothing of it is touched.
FloatingWidget::~FloatingWidget() = default;

void FloatingWidget::takeWidgets() {
    // A title widget parked in the container with its tab stays there.
    if (QWidget* title = m_content->titleWidget(); title && !m_container->parksTitle(m_content)) {
        title->hide();
        title->setParent(this);
    }
    if (QWidget* widget = m_content->contentWidget()) {
        static_cast<QVBoxLayout*>(layout())->addWidget(widget, 1);
        // Needed because releaseContent hides the widgets it gives back, and a widget hidden
        // explicitly stays so in a new layout.
        widget->show();
    }
}

void FloatingWidget::setContent(const SectionContent::RefPtr& content) {
    if (!content || content == m_content) return;
    // Has to run while m_content still names the old panel, whose widgets it looks up.
    releaseContent();
    m_content = content;
    setWindowTitle(content->title());
    m_titleBar->setTitle(content->title());
    takeWidgets();
}

void FloatingWidget::releaseContent() {
    for (QWidget* widget : {m_content->titleWidget(), m_content->contentWidget()}) {
        // A widget that has since gone to another parent, such as a title parked in the container,
        // is not this window's to release. This also makes a second call harmless.
        if (!widget || widget->parentWidget() != this) continue;
        if (layout()) layout()->removeWidget(widget);
        widget->hide();
        widget->setParent(nullptr);
    }
}

void FloatingWidget::closeEvent(QCloseEvent* event) {
    // Closing the window puts its panel away; the window itself stays with the container.
    event->ignore();
    // Takes the same path as the close button, so a close request from the window system has the
    // same effect.
    m_container->hideSectionContent(m_content);
}
