/*
 * Shows where a dragged panel can be dropped: a frameless, translucent window covers a target
 * widget and holds one icon per drop area. showOver fits the window to the target and has
 * placeIcons lay out the icons and show those of the offered areas. While it is visible,
 * updateHover hit-tests a global point through areaAt and switches the hover images; hideOverlay
 * ends the round. These steps share m_icons, filled once in the constructor, and m_areas, the
 * offered set.
 */
#include "zelvara/tarnwing/drop_overlay.hpp"

#include "zelvara/tarnwing/indicator_icons.hpp"

namespace {

struct IconImage {
    DropArea area;
    const char* section;
    const char* container;
};

constexpr IconImage iconImages[] = {
    {TopDropArea, ":/ads/img/indicator_top.svg", ":/ads/img/icon_site_alltop_normal_24.svg"},
    {RightDropArea, ":/ads/img/indicator_right.svg", ":/ads/img/icon_site_allright_normal_24.svg"},
    {BottomDropArea, ":/ads/img/indicator_bottom.svg", ":/ads/img/icon_site_alldown_normal_24.svg"},
    {LeftDropArea, ":/ads/img/indicator_left.svg", ":/ads/img/icon_site_allleft_normal_24.svg"},
    {CenterDropArea, ":/ads/img/indicator_center.svg", ":/ads/img/indicator_center.svg"},
};

// Gap between a container icon and the container's edge.
constexpr int edgeGap = 4;

}  // namespace

DropOverlay::DropOverlay(Mode mode, QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_mode(mode) {
    setObjectName(mode == SectionMode ? "sectionDropOverlay" : "containerDropOverlay");
    setAttribute(Qt::WA_TranslucentBackground);
    // The window can lie right under the cursor, so mouse events have to pass through it; areaAt
    // works from global positions instead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    for (const IconImage& image : iconImages) {
        QFrame* icon = nullptr;
        if (mode == SectionMode)
            icon = new IndicatorIconWidget(QString::fromLatin1(image.section), image.area);
        else
            icon = new TotalIndicatorIconWidget(QString::fromLatin1(image.container), image.area);
        icon->setParent(this);
        m_icons.append({image.area, icon});
    }
}

QFrame* DropOverlay::icon(DropArea area) const {
    for (const auto& [a, icon] : m_icons)
        if (a == area) return icon;
    return nullptr;
}

void DropOverlay::showOver(QWidget* target, DropAreas areas) {
    if (!target) {
        hideOverlay();
        return;
    }
    // Must be worked out before the members are overwritten, or it would always be false. The
    // geometry test below catches the same target after a move or resize.
    const bool moved = target != m_target || areas != m_areas;
    m_target = target;
    m_areas = areas;
    const QRect global(target->mapToGlobal(QPoint(0, 0)), target->size());
    if (moved || geometry() != global) {
        setGeometry(global);
        placeIcons();
    }
    if (!isVisible()) show();
}

void DropOverlay::hideOverlay() {
    if (m_hover != InvalidDropArea)
        for (const auto& [area, icon] : m_icons) setIconHover(icon, false);
    m_hover = InvalidDropArea;
    // A null target makes the next showOver count as moved, so the icons are laid out again even
    // over the same widget.
    m_target = nullptr;
    hide();
}

void DropOverlay::placeIcons() {
    const int w = width(), h = height();
    const int cx = w / 2, cy = h / 2;
    for (const auto& [area, icon] : m_icons) {
        const int s = icon->width();
        QPoint at;
        // With s = 30 in a 200 x 100 section, the centre icon goes to (85, 35), the top one to
        // (85, 5) and the right one to (115, 35). The width serves both directions, so icons are
        // taken to be square.
        if (m_mode == SectionMode) {
            // A plus-shaped cross in the middle of the section.
            const int x0 = cx - s / 2, y0 = cy - s / 2;
            switch (area) {
                case TopDropArea: at = {x0, y0 - s}; break;
                case RightDropArea: at = {x0 + s, y0}; break;
                case BottomDropArea: at = {x0, y0 + s}; break;
                case LeftDropArea: at = {x0 - s, y0}; break;
                default: at = {x0, y0}; break;
            }
        } else {
            switch (area) {
                case TopDropArea: at = {cx - s / 2, edgeGap}; break;
                case RightDropArea: at = {w - s - edgeGap, cy - s / 2}; break;
                case BottomDropArea: at = {cx - s / 2, h - s - edgeGap}; break;
                case LeftDropArea: at = {edgeGap, cy - s / 2}; break;
                default: at = {cx - s / 2, cy - s / 2}; break;
            }
        }
        icon->move(at);
        icon->setVisible(m_areas.testFlag(area));
    }
}

DropArea DropOverlay::areaAt(const QPoint& globalPos) const {
    if (!isVisible()) return InvalidDropArea;
    // A top-level window's geometry is global, so this gives overlay coordinates, the ones the
    // icons are placed in. Icons not offered keep their geometry too, hence the flag test below.
    const QPoint local = globalPos - geometry().topLeft();
    for (const auto& [area, icon] : m_icons)
        if (m_areas.testFlag(area) && icon->geometry().contains(local)) return area;
    return InvalidDropArea;
}

DropArea DropOverlay::updateHover(const QPoint& globalPos) {
    const DropArea hit = areaAt(globalPos);
    // Moves that stay on one icon, or off them all, end here without touching images. Leaving an
    // icon gives InvalidDropArea, which matches no entry below and so resets them all.
    if (hit == m_hover) return hit;
    m_hover = hit;
    for (const auto& [area, icon] : m_icons) setIconHover(icon, area == hit);
    return hit;
}

void DropOverlay::setIconHover(QFrame* icon, bool hover) {
    // Both icon kinds switch images the same way; only the one under the cursor hovers.
    if (auto* section = qobject_cast<IndicatorIconWidget*>(icon))
        section->setImgHover(hover);
    else if (auto* total = qobject_cast<TotalIndicatorIconWidget*>(icon))
        total->setImgHover(hover);
}
