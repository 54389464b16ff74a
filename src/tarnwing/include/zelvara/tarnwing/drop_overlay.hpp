#pragma once

#include "zelvara/tarnwing/drop_area.hpp"

#include <QFrame>
#include <QList>
#include <QPair>
#include <QPointer>

// A transparent window over a section (a cross of five icons) or over the whole container (an
// icon at each outer edge, and one in the centre while the container is empty). It only shows
// where a drop would land; the container does the docking.
class DropOverlay : public QFrame {
    Q_OBJECT
public:
    enum Mode { SectionMode, ContainerMode };

    explicit DropOverlay(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // Covers the target (global geometry) with the icons of the given areas.
    void showOver(QWidget* target, DropAreas areas = AllAreas);
    void hideOverlay();
    QWidget* target() const { return m_target; }

    // The area whose icon holds the global point; InvalidDropArea elsewhere or when hidden.
    DropArea areaAt(const QPoint& globalPos) const;
    // Hover image on the icon under the point, normal images on the others.
    DropArea updateHover(const QPoint& globalPos);
    // The icon of an area (an IndicatorIconWidget or a TotalIndicatorIconWidget); null when none.
    QFrame* icon(DropArea area) const;

private:
    void placeIcons();
    void setIconHover(QFrame* icon, bool hover);

    Mode m_mode;
    QPointer<QWidget> m_target;
    DropAreas m_areas;
    DropArea m_hover = InvalidDropArea;
    QList<QPair<DropArea, QFrame*>> m_icons;
};
