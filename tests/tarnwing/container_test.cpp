/*
 * Drives a docking container through its public calls and through mouse clicks, and checks the
 * layout, the signals and the painted pixels that result. Each test makes its own DockFixture, so
 * no panel or section carries over to another test. Panels are docked first and signal spies
 * attached afterwards, which keeps the signals of the setup out of the counts. Layouts are
 * compared as text written from the splitter tree, and the last test reads colours back from the
 * screen.
 */
#include "dock_fixture.hpp"

#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Works for signals whose first argument is the panel itself. For one that carries a string, such
// as sigToFloatWidget, the conversion would give a null pointer.
SectionContent::RefPtr argPanel(const QSignalSpy& spy, int i) { return spy.at(i).at(0).value<SectionContent::RefPtr>(); }

TEST(ContainerWidget, AddSectionContentArranges) {
    // Each step docks the next panel into the section an earlier step returned (-1: none) at an area.
    struct Step {
        // An index into the sections returned so far, so it must be smaller than the step's own
        // index. With -1 the area refers to the whole container instead of one section.
        int section;
        DropArea area;
    };
    struct Case {
        std::vector<Step> steps;
        // h(...) places its parts side by side and v(...) stacks them. Brackets enclose the tabs
        // of one section in order, and the star marks the current tab.
        const char* expected;
    } cases[] = {
        {{{-1, CenterDropArea}}, "h([*P1])"},
        {{{-1, CenterDropArea}, {0, CenterDropArea}}, "h([P1 *P2])"},
        {{{-1, CenterDropArea}, {0, RightDropArea}}, "h([*P1] [*P2])"},
        {{{-1, CenterDropArea}, {0, LeftDropArea}}, "h([*P2] [*P1])"},
        {{{-1, CenterDropArea}, {0, BottomDropArea}}, "v([*P1] [*P2])"},
        {{{-1, CenterDropArea}, {0, RightDropArea}, {0, BottomDropArea}}, "h(v([*P1] [*P3]) [*P2])"},
        {{{-1, CenterDropArea}, {0, RightDropArea}, {1, TopDropArea}}, "h([*P1] v([*P3] [*P2]))"},
        {{{-1, CenterDropArea}, {0, RightDropArea}, {-1, TopDropArea}}, "v([*P3] h([*P1] [*P2]))"},
        {{{-1, CenterDropArea}, {0, RightDropArea}, {-1, LeftDropArea}}, "h([*P3] [*P1] [*P2])"},
        {{{-1, CenterDropArea}, {0, BottomDropArea}, {-1, RightDropArea}}, "h(v([*P1] [*P2]) [*P3])"},
    };
    for (const Case& c : cases) {
        DockFixture f(int(c.steps.size()));
        f.show();
        std::vector<SectionWidget*> returned;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // In the case with steps {0, Right} and {0, Bottom}, the third panel splits only the
            // section of P1, giving h(v([*P1] [*P3]) [*P2]). With no section and the left area, P3
            // joins the existing horizontal splitter as its first part instead of nesting another
            // one.
            SectionWidget* into = c.steps[i].section < 0 ? nullptr : returned[c.steps[i].section];
            returned.push_back(f.container->addSectionContent(f.panels[int(i)], into, c.steps[i].area));
            // Later steps may dock into this pointer, so a null one ends the test here.
            ASSERT_NE(returned.back(), nullptr);
            EXPECT_GE(returned.back()->indexOfContent(f.panels[int(i)]), 0);
            f.settle();
        }
        EXPECT_EQ(describe(f.container->rootSplitter()).toStdString(), c.expected);
        EXPECT_EQ(f.container->contents().size(), c.steps.size());
    }
}

TEST(ContainerWidget, RefusesBadPanels) {
    DockFixture f(1);
    // Declared before the panel made for it, so it is destroyed after that panel's reference.
    ContainerWidget other;
    EXPECT_TRUE(f.container->addSectionContent(f.panels[0]));
    // The name is taken once the panel is in the container.
    auto* title = new IconTitleWidget(QIcon(), "dup");
    auto* content = new QLabel("dup");
    EXPECT_TRUE(SectionContent::newSectionContent("sec1", f.container.get(), title, content).isNull());
    EXPECT_TRUE(SectionContent::newSectionContent("", f.container.get(), title, content).isNull());
    EXPECT_TRUE(SectionContent::newSectionContent("x", nullptr, title, content).isNull());
    EXPECT_TRUE(SectionContent::newSectionContent("x", f.container.get(), nullptr, content).isNull());
    // Refused calls leave both widgets with the caller. That is why one pair can serve all four
    // calls above and is deleted here; had a call taken them, this would free them twice.
    delete title;
    delete content;
    EXPECT_EQ(f.container->addSectionContent({}), nullptr);
    // A panel made for another container is not taken.
    auto foreign = SectionContent::newSectionContent("y", &other, new QLabel("t"), new QLabel("c"));
    EXPECT_EQ(f.container->addSectionContent(foreign), nullptr);
    // Only the first panel counts; neither the null panel nor the foreign one left an entry.
    EXPECT_EQ(f.container->contents().size(), 1);
}

TEST(ContainerWidget, HideAndShowPutThePanelBackAtItsTab) {
    DockFixture f(4);
    f.show();
    SectionWidget* s = f.container->addSectionContent(f.panels[0]);
    f.container->addSectionContent(f.panels[1], s, CenterDropArea);
    // P2 is the middle of three tabs, so a return to its old place (index 1) differs from being
    // appended (index 2).
    f.container->addSectionContent(f.panels[2], s, CenterDropArea);
    f.container->addSectionContent(f.panels[3], s, RightDropArea);
    QSignalSpy visibility(f.container.get(), &ContainerWidget::sectionContentVisibilityChanged);

    ASSERT_TRUE(f.container->hideSectionContent(f.panels[1]));
    EXPECT_EQ(tabTitles(s), QStringList({"P1", "P3"}));
    EXPECT_FALSE(f.container->isSectionContentVisible(f.panels[1]));
    EXPECT_EQ(f.container->hiddenSectionContents().size(), 1);
    ASSERT_TRUE(f.container->showSectionContent(f.panels[1]));
    EXPECT_EQ(tabTitles(s), QStringList({"P1", "P2", "P3"}));
    EXPECT_EQ(s->indexOfContent(f.panels[1]), 1);
    EXPECT_TRUE(f.container->hiddenSectionContents().isEmpty());

    // One signal for hiding and one for showing, each with the panel and its new visibility.
    ASSERT_EQ(visibility.size(), 2);
    EXPECT_EQ(argPanel(visibility, 0), f.panels[1]);
    EXPECT_FALSE(visibility.at(0).at(1).toBool());
    EXPECT_EQ(argPanel(visibility, 1), f.panels[1]);
    EXPECT_TRUE(visibility.at(1).at(1).toBool());

    // Hiding twice or showing a shown panel changes nothing and says nothing.
    visibility.clear();
    f.container->showSectionContent(f.panels[1]);
    EXPECT_TRUE(visibility.isEmpty());

    // The last panel of a section: the section goes, the panel comes back in a new one.
    ASSERT_TRUE(f.container->hideSectionContent(f.panels[3]));
    f.container->hideSectionContent(f.panels[3]);
    // The spy was emptied before these calls, so the single entry comes from the first hide and
    // the second hide added none.
    EXPECT_EQ(visibility.size(), 1);
    EXPECT_EQ(f.container->sections().size(), 1);
    // A hidden panel leaves its section but still belongs to the container, so all four are
    // counted while only one section remains.
    EXPECT_EQ(f.container->contents().size(), 4);
    ASSERT_TRUE(f.container->showSectionContent(f.panels[3]));
    ASSERT_NE(f.container->sectionOf(f.panels[3]), nullptr);
    // P4 comes back to the right of the first section, where it was docked before, and P2 is still
    // the current tab since it was shown last.
    EXPECT_EQ(describe(f.container->rootSplitter()).toStdString(), "h([P1 *P2 P3] [*P4])");
}

TEST(ContainerWidget, FloatingWindowKeepsTheShownFlag) {
    DockFixture f(2);
    f.show();
    SectionWidget* s = f.container->addSectionContent(f.panels[0]);
    f.container->addSectionContent(f.panels[1], s, CenterDropArea);
    QSignalSpy toFloat(f.container.get(), &ContainerWidget::sigToFloatWidget);
    QSignalSpy visibility(f.container.get(), &ContainerWidget::sectionContentVisibilityChanged);

    // Both spies are already attached, so the visibility count further down also proves that
    // floating a panel reports no change of visibility.
    FloatingWidget* w = f.container->floatSectionContent(f.panels[1], QRect(300, 300, 240, 160));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(toFloat.size(), 1);
    EXPECT_EQ(toFloat.at(0).at(0).toString(), "P2");
    EXPECT_TRUE(w->isShownFlag());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(s->indexOfContent(f.panels[1]), -1);
    // The content now has the floating window as its top-level window, so it was really moved and
    // not just removed from the section.
    EXPECT_EQ(f.panels[1]->contentWidget()->window(), w);

    f.container->hideSectionContent(f.panels[1]);
    EXPECT_FALSE(w->isShownFlag());
    EXPECT_FALSE(w->isVisible());
    f.container->showSectionContent(f.panels[1]);
    EXPECT_TRUE(w->isShownFlag());
    EXPECT_TRUE(w->isVisible());
    // The window's close button puts the panel away as well.
    QTest::mouseClick(w->titleBar()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(w->isShownFlag());
    EXPECT_FALSE(w->isVisible());
    // So does closing the window itself.
    f.container->showSectionContent(f.panels[1]);
    // The window is read again after closing, so closing has to hide it and not delete it.
    w->close();
    EXPECT_FALSE(w->isShownFlag());
    EXPECT_FALSE(w->isVisible());

    // In order: hide, show, close button, show, window closed. Each way of putting the panel away
    // reports exactly once.
    ASSERT_EQ(visibility.size(), 5);
    const bool expected[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(visibility.at(i).at(1).toBool(), expected[i]) << i;
    EXPECT_EQ(f.container->floatings().size(), 1);
    // A floating panel that is put away stays with its window, which remains in floatings(), and
    // is not listed among the hidden contents as a docked one would be.
    EXPECT_TRUE(f.container->hiddenSectionContents().isEmpty());
}

TEST(SectionWidget, TabsSignalsAndFocus) {
    DockFixture f(3);
    f.show();
    SectionWidget* s = f.container->addSectionContent(f.panels[0]);
    f.container->addSectionContent(f.panels[1], s, CenterDropArea);
    f.container->addSectionContent(f.panels[2], s, RightDropArea);
    // Starts from tab 0 so that the switch to tab 1 below is a real change and yields signals.
    s->setCurrentIndex(0);
    f.settle();
    QSignalSpy active(f.container.get(), &ContainerWidget::activeTabChanged);
    QSignalSpy clicked(f.container.get(), &ContainerWidget::sigSectionTilteClicked);

    s->setCurrentIndex(1);
    // A switch reports twice: first the tab that loses the active state, with false, then the one
    // that gains it, with true.
    ASSERT_EQ(active.size(), 2);
    EXPECT_EQ(argPanel(active, 0), f.panels[0]);
    EXPECT_FALSE(active.at(0).at(1).toBool());
    EXPECT_EQ(argPanel(active, 1), f.panels[1]);
    EXPECT_TRUE(active.at(1).at(1).toBool());
    EXPECT_TRUE(s->tabAt(1)->isActiveTab());
    EXPECT_FALSE(s->tabAt(0)->isActiveTab());
    // The title widgets take the look of their tab's state when polished.
    for (int i : {0, 1}) {
        auto* title = qobject_cast<IconTitleWidget*>(f.panels[i]->titleWidget());
        title->polishUpdate();
        EXPECT_EQ(title->property("activeTab").toBool(), i == 1) << i;
    }

    // A click on a title makes its tab current and names it.
    active.clear();
    QTest::mouseClick(s->tabAt(0), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "P1");
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(active.size(), 2);

    // Active and current are separate states: this clears the active mark on both tabs while tab 0
    // stays current.
    s->setAllTabNoFocus();
    EXPECT_FALSE(s->tabAt(0)->isActiveTab());
    EXPECT_FALSE(s->tabAt(1)->isActiveTab());
    EXPECT_EQ(s->currentIndex(), 0);

    // Not found in this section are a panel docked in the neighbouring one, a null panel and a
    // panel that was just made and not docked.
    EXPECT_EQ(s->indexOfContent(f.panels[2]), -1);
    EXPECT_EQ(s->indexOfContent({}), -1);
    EXPECT_EQ(s->indexOfContent(f.make(9)), -1);
}

TEST(IconTitleWidget, HideButtonNamesThePanel) {
    DockFixture f(1);
    f.show();
    f.container->addSectionContent(f.panels[0]);
    auto* title = qobject_cast<IconTitleWidget*>(f.panels[0]->titleWidget());
    ASSERT_NE(title, nullptr);
    // Listens to the title widget itself, so the count covers its hide button whatever the
    // container does with the panel.
    QSignalSpy hide(title, &IconTitleWidget::hidePannalSiganl);
    QTest::mouseClick(title->hideButton(), Qt::LeftButton);
    ASSERT_EQ(hide.size(), 1);
    EXPECT_EQ(hide.at(0).at(0).toString(), "P1");
    // A retitled panel is named by its new title.
    f.panels[0]->setTitle("Renamed");
    QTest::mouseClick(title->hideButton(), Qt::LeftButton);
    ASSERT_EQ(hide.size(), 2);
    EXPECT_EQ(hide.at(1).at(0).toString(), "Renamed");
}

// What reaches the screen where a section's sheet background does or does not cover it. The
// container underneath is red, and the step before each case left the sections opaque green: a
// section wrongly taken as filling its rect leaves green (or its own colour) where the container
// should show.
TEST(SectionWidget, SheetBackgroundsReachTheScreenAsDrawn) {
    // With alpha 128 of 255, blue over the red container mixes to 255 * 128 / 255 = 128 blue and
    // 255 * 127 / 255 = 127 red. The 10 pixel radius leaves the corner pixel outside the rounded
    // shape, so red shows there although the interior is blue.
    struct Case {
        const char* sectionRule;
        bool opaque;
        QRgb interior;  // inside the panel area, below the tab strip
        QRgb corner;    // the section's bottom-right pixel
    } cases[] = {
        {"background: #0000ff;", true, qRgb(0, 0, 255), qRgb(0, 0, 255)},
        {"background: #0000ff; border-radius: 10px;", false, qRgb(0, 0, 255), qRgb(255, 0, 0)},
        {"background: rgba(0, 0, 255, 128);", false, qRgb(127, 0, 128), qRgb(127, 0, 128)},
        {"border: none;", false, qRgb(255, 0, 0), qRgb(255, 0, 0)},
    };
    DockFixture f(2, QSize(400, 300));
    f.show();
    SectionWidget* left = f.container->addSectionContent(f.panels[0]);
    f.container->addSectionContent(f.panels[1], left, RightDropArea);
    const auto sheet = [](const char* sectionRule) {
        return QString("ContainerWidget { background: #ff0000; } SectionWidget { %1 }").arg(sectionRule);
    };
    // Reads the screen and not a fresh rendering of the widget, so pixels left over from an
    // earlier paint are seen too. The position is in container coordinates and used directly as an
    // image index, which holds at a device pixel ratio of 1.
    const auto screenPixel = [&f](QPoint at) {
        f.settle();
        const QImage screen = f.container->screen()->grabWindow(f.container->winId()).toImage();
        return screen.pixel(at) | 0xff000000u;
    };
    // Two steps of slack per channel absorb rounding in the blending: 125 to 129 pass for 127.
    // Alpha is not compared.
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 && qAbs(qBlue(a) - qBlue(b)) <= 2;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sectionRule);
        f.container->setStyleSheet(sheet("background: #00ff00;"));
        f.settle();
        // Makes sure the section really was opaque before the case's rule arrives, so an expected
        // false below shows that the attribute was cleared and not that it was never set.
        ASSERT_TRUE(left->testAttribute(Qt::WA_OpaquePaintEvent));
        f.container->setStyleSheet(sheet(c.sectionRule));
        f.settle();
        EXPECT_EQ(left->testAttribute(Qt::WA_OpaquePaintEvent), c.opaque);
        const QRect r(left->mapTo(f.container.get(), QPoint(0, 0)), left->size());
        // Twenty pixels above the bottom edge in the middle column is clear of the rounded
        // corners. QRect's bottom and bottomRight name the last pixels inside, so the corner
        // sample still belongs to the section.
        EXPECT_TRUE(near(screenPixel(QPoint(r.center().x(), r.bottom() - 20)), c.interior));
        EXPECT_TRUE(near(screenPixel(r.bottomRight()), c.corner));
    }
}

}  // namespace
