/*
 * Drives docking with synthetic mouse events and checks where the dragged panel ends up. A Drag
 * presses on a tab or a floating title bar, moves over the container so that its section and
 * container overlays appear, and releases over an overlay icon or away from the icons. The result
 * is read back as the text describe() makes of the root splitter. Icon positions come from the
 * live overlays, so a test has to move over a section before it can aim at one of that section's
 * icons.
 */
#include "dock_fixture.hpp"

#include "zelvara/tarnwing/drop_overlay.hpp"
#include "zelvara/tarnwing/indicator_icons.hpp"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A mouse drag that starts on one widget (a tab or a floating title bar); every event goes to
// that widget, at the global points given, as a grabbing window system would deliver them.
struct Drag {
    // Borrowed, not owned: the widget has to live until the release has been sent.
    QWidget* source;

    // Presses near the top-left corner and moves right by three times the start distance. With a
    // distance of 10 the pointer goes from x 6 to x 36, well past the threshold at which a press
    // turns into a drag.
    void start() {
        QTest::mousePress(source, Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseMove(source, QPoint(6 + 3 * QApplication::startDragDistance(), 6));
    }
    // The mapped point may lie far outside the source widget, even at negative coordinates; the
    // source still gets the event.
    void moveTo(const QPoint& global) { QTest::mouseMove(source, source->mapFromGlobal(global)); }
    // Settling afterwards lets queued layout and show events run before the test looks at the
    // result.
    void release(const QPoint& global) {
        QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(global));
        DockFixture::settle();
    }
};

QPoint centreOf(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// Both sides are brought to one pixel format first, since QImage compares the format as well as
// the pixels.
bool same(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// [P1 *P2] beside [*P3].
struct TwoSections : DockFixture {
    SectionWidget* left;
    SectionWidget* right;
    TwoSections() : DockFixture(3) {
        // P2 is added last to the left section and so is its current tab, at index 1; the tests
        // drag tabAt(1).
        left = container->addSectionContent(panels[0]);
        container->addSectionContent(panels[1], left, CenterDropArea);
        right = container->addSectionContent(panels[2], left, RightDropArea);
        show();
    }
};

TEST(DockingByDrag, TabOverASectionShowsItsOverlayAndHover) {
    TwoSections f;
    Drag drag{f.left->tabAt(1)};
    drag.start();
    ASSERT_TRUE(f.container->isDragging());
    // 120 pixels below the centre is still inside the section of the 600 pixel high container, but
    // clear of the icons around the centre.
    drag.moveTo(centreOf(f.right) + QPoint(0, 120));
    DropOverlay* overlay = f.container->sectionOverlay();
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->target(), f.right);
    EXPECT_EQ(overlay->geometry(), QRect(f.right->mapToGlobal(QPoint(0, 0)), f.right->size()));
    EXPECT_TRUE(f.container->containerOverlay()->isVisible());

    // The icon can be aimed at only now, after the previous move has placed the overlay over the
    // right section.
    drag.moveTo(centreOf(overlay->icon(TopDropArea)));
    const DropArea areas[] = {TopDropArea, RightDropArea, BottomDropArea, LeftDropArea, CenterDropArea};
    for (DropArea area : areas) {
        auto* icon = qobject_cast<IndicatorIconWidget*>(overlay->icon(area));
        ASSERT_NE(icon, nullptr);
        // Just the icon under the pointer shows its hover image; the other four must keep their
        // normal one.
        const QString expected = area == TopDropArea ? icon->hoverImagePath() : icon->normalImagePath();
        EXPECT_TRUE(same(icon->label()->pixmap(), IndicatorIconWidget::renderSvg(expected))) << area;
    }
    // Leaving the icon gives every icon its normal image back.
    drag.moveTo(centreOf(f.right) + QPoint(0, 120));
    auto* top = qobject_cast<IndicatorIconWidget*>(overlay->icon(TopDropArea));
    EXPECT_TRUE(same(top->label()->pixmap(), IndicatorIconWidget::renderSvg(top->normalImagePath())));
    // Over the container's edge icon the container overlay hovers.
    auto* leftEdge = qobject_cast<TotalIndicatorIconWidget*>(f.container->containerOverlay()->icon(LeftDropArea));
    ASSERT_NE(leftEdge, nullptr);
    drag.moveTo(centreOf(leftEdge));
    EXPECT_TRUE(same(leftEdge->label()->pixmap(), QPixmap(leftEdge->hoverImagePath())));

    drag.release(centreOf(f.right) + QPoint(0, 120));
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(f.container->containerOverlay()->isVisible());
    EXPECT_FALSE(f.container->isDragging());
}

TEST(DockingByDrag, ReleaseDocksAtTheIconsArea) {
    enum Over { SectionIcon, EdgeIcon, NoIcon };
    // One release: which kind of icon it happens over, on which section, and the arrangement
    // expected afterwards. With the own section and the bottom area, P2 leaves [P1 *P2] and lands
    // under P1, giving v([*P1] [*P2]) on the left.
    struct Case {
        Over over;
        bool ownSection;  // the dragged tab's own section rather than the other one
        DropArea area;
        const char* expected;
    } cases[] = {
        {SectionIcon, false, RightDropArea, "h([*P1] [*P3] [*P2])"},
        {SectionIcon, false, CenterDropArea, "h([*P1] [P3 *P2])"},
        {SectionIcon, false, TopDropArea, "h([*P1] v([*P2] [*P3]))"},
        {SectionIcon, false, LeftDropArea, "h([*P1] [*P2] [*P3])"},
        {SectionIcon, true, BottomDropArea, "h(v([*P1] [*P2]) [*P3])"},
        {SectionIcon, true, CenterDropArea, "h([P1 *P2] [*P3])"},
        {EdgeIcon, false, LeftDropArea, "h([*P2] [*P1] [*P3])"},
        {EdgeIcon, false, RightDropArea, "h([*P1] [*P3] [*P2])"},
        {EdgeIcon, false, TopDropArea, "v([*P2] h([*P1] [*P3]))"},
        {EdgeIcon, false, BottomDropArea, "v(h([*P1] [*P3]) [*P2])"},
        {NoIcon, false, InvalidDropArea, "h([*P1] [*P3])"},
    };
    for (const Case& c : cases) {
        TwoSections f;
        QSignalSpy toFloat(f.container.get(), &ContainerWidget::sigToFloatWidget);
        Drag drag{f.left->tabAt(1)};
        drag.start();
        SectionWidget* target = c.ownSection ? f.left : f.right;
        // A stop beside the icons brings the overlay onto the target section, so the icon centres
        // read next are the ones for that section. For NoIcon it is also the point of release.
        const QPoint away = centreOf(target) + QPoint(0, 120);
        drag.moveTo(away);
        QPoint at = away;
        if (c.over == SectionIcon) at = centreOf(f.container->sectionOverlay()->icon(c.area));
        if (c.over == EdgeIcon) at = centreOf(f.container->containerOverlay()->icon(c.area));
        drag.moveTo(at);
        drag.release(at);
        EXPECT_EQ(describe(f.container->rootSplitter()).toStdString(), c.expected) << c.over << "/" << c.area;
        // A floating panel still counts among the container's contents, so the number stays 3 in
        // the NoIcon case too.
        EXPECT_EQ(f.container->contents().size(), 3);
        if (c.over == NoIcon) {
            FloatingWidget* w = f.container->floatingOf(f.panels[1]);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isShownFlag());
            ASSERT_EQ(toFloat.size(), 1);
            EXPECT_EQ(toFloat.at(0).at(0).toString(), "P2");
        } else {
            EXPECT_TRUE(f.container->floatings().isEmpty());
            EXPECT_TRUE(toFloat.isEmpty());
        }
    }
}

TEST(DockingByDrag, FloatingWindowDocksBackOrStaysWhereDropped) {
    TwoSections f;
    FloatingWidget* w = f.container->floatSectionContent(f.panels[1], QRect(950, 300, 240, 160));
    ASSERT_NE(w, nullptr);
    f.settle();
    {
        Drag drag{w->titleBar()};
        drag.start();
        // The container spans x 100 to 900, so a drop at x 1000 is beside it: the window moves
        // there and stays floating.
        drag.moveTo(QPoint(1000, 700));
        drag.release(QPoint(1000, 700));
        EXPECT_EQ(f.container->floatingOf(f.panels[1]), w);
        EXPECT_NE(w->pos(), QPoint(950, 300));
    }
    Drag drag{w->titleBar()};
    drag.start();
    drag.moveTo(centreOf(f.right) + QPoint(0, 120));
    // Read while the second drag hovers over the right section, because the overlay has its place
    // there only during the drag.
    const QPoint centre = centreOf(f.container->sectionOverlay()->icon(CenterDropArea));
    drag.moveTo(centre);
    drag.release(centre);
    EXPECT_TRUE(f.container->floatings().isEmpty());
    EXPECT_EQ(describe(f.container->rootSplitter()).toStdString(), "h([*P1] [P3 *P2])");
}

}  // namespace
