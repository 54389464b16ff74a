#pragma once

#include "zelvara/tarnwing/section_content.hpp"

#include <QFrame>
#include <QPoint>

class ContainerWidget;
class QLabel;
class QToolButton;

// The title bar of a floating window: the panel's title and a close button; dragging it moves the
// window and shows the drop overlays.
class FloatingTitleWidget : public QFrame {
    Q_OBJECT
public:
    FloatingTitleWidget(const QString& title, QWidget* parent);
    void setTitle(const QString& title);
    QToolButton* closeButton() const { return m_closeButton; }

signals:
    void dragStarted(const QPoint& globalPos);
    void dragMoved(const QPoint& globalPos);
    void dragFinished(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_titleLabel;
    QToolButton* m_closeButton;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
};

// A top-level window holding one panel. The container sets the shown flag when it shows the
// window and clears it when it hides it.
class FloatingWidget : public QWidget {
    Q_OBJECT
public:
    FloatingWidget(ContainerWidget* container, const SectionContent::RefPtr& content);
    ~FloatingWidget() override;

    SectionContent::RefPtr content() const { return m_content; }
    FloatingTitleWidget* titleBar() const { return m_titleBar; }
    bool isShownFlag() const { return m_shown; }
    void setShownFlag(bool shown) { m_shown = shown; }
    // Gives the panel's widgets back (unparented, hidden) before the window is dropped.
    void releaseContent();
    // Takes another panel in, as a new window for it would hold it; the old one's widgets are
    // given back first.
    void setContent(const SectionContent::RefPtr& content);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void takeWidgets();

    ContainerWidget* m_container;
    SectionContent::RefPtr m_content;
    FloatingTitleWidget* m_titleBar;
    QPoint m_dragOffset;
    bool m_shown = false;
};
