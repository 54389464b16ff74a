/*
 * Keeps the markers and texts of one editor margin and renders SVG icons to pixmaps. A margin
 * holds data only: a change of type, marker or text ends in update(), whose repaint reaches
 * paintEvent and is passed to the owning editor with the margin's number. The editor also turns a
 * mouse position into a line. Markers and texts are dropped silently unless the margin's type
 * accepts them, so the type has to be set first.
 */
#include "zelvara/ZxViewBase/margin_area.hpp"

#include "zelvara/ZxViewBase/editor_base.hpp"

#include <QCursor>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

// Number of the icon-number or fold margin under the cursor, shared by all MarginArea objects; -1
// stands for none.
int MarginArea::ms_cursorInNum = -1;

// The margins paint their icons on every repaint of a line; icons from the resources cannot
// change, so each is rendered once per size.
QPixmap PaintSVG(const QString& path, const QSize& size) {
    // Keys look like "16x16 :/a.svg". A path outside the resources gets no key and is rendered on
    // each call, since its file may change on disk.
    static QHash<QString, QPixmap> rendered;
    const bool resource = path.startsWith(u':');
    const QString key = resource ? QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(path) : QString();
    if (resource) {
        const auto it = rendered.constFind(key);
        if (it != rendered.constEnd()) return *it;
    }
    QPixmap pixmap(size);
    // A new QPixmap has undefined content, so without this a failed load would return garbage
    // instead of a transparent icon.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer;
    if (renderer.load(path)) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    if (resource) {
        // Dropping the whole map at 256 entries bounds its memory; icons still in use are simply
        // rendered again.
        if (rendered.size() >= 256) rendered.clear();
        rendered.insert(key, pixmap);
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

void MarginArea::SetTexts(LineTexts lineTexts, bool secondary) {
    if (m_marginType != TextMargin && m_marginType != IconNumberMargin && m_marginType != FoldMargin) return;
    texts(secondary) = std::move(lineTexts);
    update();
}

void MarginArea::MoveTexts(int at, int delta) {
    if (m_marginType != TextMargin && m_marginType != IconNumberMargin && m_marginType != FoldMargin) return;
    m_texts.moveLines(at, delta);
    m_secondaryTexts.moveLines(at, delta);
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
        // A negative line means there is no line at this height, so the pointing hand appears only
        // beside real lines.
        setCursor(m_editor->LineAtY(y) < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
}
