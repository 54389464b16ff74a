#include "zelvara/ZxViewBase/margin_area.hpp"

#include "zelvara/ZxViewBase/editor_base.hpp"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

int MarginArea::ms_cursorInNum = -1;

QPixmap PaintSVG(const QString& path, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer;
    if (renderer.load(path)) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

MarginArea::MarginArea(EditorBase* editor, int number)
    : QWidget(editor), m_editor(editor), m_areaNumber(number) {
    setAttribute(Qt::WA_MouseTracking);
}

void MarginArea::SetMarginWidth(int width) {
    if (width < 0) return;
    m_marginWidth = width;
    m_editor->UpdateMargin();
}

void MarginArea::SetMarginType(MarginType type) {
    m_marginType = type;
    update();
}

void MarginArea::AddMarker(int line, const QImage& image) {
    if (m_marginType != MarkerMargin) return;
    m_markers.insert(line, image);
    update();
}

void MarginArea::AddText(int line, const QString& text, bool secondary) {
    if (m_marginType != TextMargin && m_marginType != IconNumberMargin && m_marginType != FoldMargin) return;
    texts(secondary).insert(line, text);
    update();
}

void MarginArea::paintEvent(QPaintEvent* event) { m_editor->MarginAreaPaintEvent(event, m_areaNumber); }

void MarginArea::mousePressEvent(QMouseEvent* event) {
    if (!m_clickEnable) return;
    QWidget::mousePressEvent(event);
    emit signalClickMessage(m_areaNumber, m_editor->FindLine(qRound(event->position().y())), event);
}

void MarginArea::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (m_marginType == IconNumberMargin || m_marginType == FoldMargin) {
        ms_cursorInNum = m_areaNumber;
        setCursor(Qt::PointingHandCursor);
    }
}

void MarginArea::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (m_marginType == IconNumberMargin || m_marginType == FoldMargin) {
        ms_cursorInNum = -1;
        setCursor(Qt::ArrowCursor);
        update();
    }
}

void MarginArea::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (m_marginType == IconNumberMargin || m_marginType == FoldMargin) {
        update();
        int y = mapFromGlobal(event->globalPosition().toPoint()).y();
        setCursor(m_editor->LineAtY(y) < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
}
