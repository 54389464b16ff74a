/*
 * Checks that a container's arrangement of docked, floating and put-away panels survives being
 * written as XML and read back, whatever the container was arranged like before. The tests fill
 * containers with panels, restore saved or hand-written XML into them, and compare the described
 * splitter tree, the splitter sizes or the bytes of a new save. Panels are added before restoring,
 * because the XML carries only their names and the container has to find them among those it
 * holds. Malformed XML has to be refused with the arrangement left as it was. Layout and deletion
 * partly happen in later events, so tests that measure sizes or count widgets let these run first.
 */
#include "dock_fixture.hpp"

#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// Saves go into a byte array, so two states can be compared byte for byte. No document start is
// written here, which leaves the container's own output as the whole text.
QByteArray save(const ContainerWidget& c) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    c.saveContainerState(w);
    return xml;
}

// The reader has to stand on the container element before restoreContainerState is called, so the
// first start element is read here. Text without one gives false and the container is not touched.
// The index defaults to 0, the value that applies the state;
// FurtherContainerElementsAreCheckedOnly shows what 1 does.
bool restore(ContainerWidget& c, const QByteArray& xml, int index = 0) {
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement()) return false;
    return c.restoreContainerState(index, r);
}

// Every splitter's sizes, depth first.
QList<QList<int>> splitterSizes(QSplitter* splitter) {
    // A splitter's own sizes come before those of its nested splitters. For the tree built by
    // arrange the result has two lists: the two columns, then the two rows of the right column.
    // Equal trees therefore give lists that can be compared index by index.
    QList<QList<int>> all{splitter->sizes()};
    for (int i = 0; i < splitter->count(); ++i)
        if (auto* child = qobject_cast<QSplitter*>(splitter->widget(i))) all += splitterSizes(child);
    return all;
}

// Six panels: [P1 *P2] beside a column of [P3] over [P4], P5 floating, P6 put away from the
// first section's third tab.
void arrange(DockFixture& f) {
    // Each call docks against a section made by an earlier one, so the order builds the tree. P5
    // and P6 start as ordinary tabs and leave only after the layout has settled; P6 is thus put
    // away from a known third tab, and P5's place beside P4 does not survive in the tree. Index 1
    // makes P2 current, so a restore that merely picked the first or last tab would be noticed.
    ContainerWidget& c = *f.container;
    SectionWidget* s1 = c.addSectionContent(f.panels[0]);
    c.addSectionContent(f.panels[1], s1, CenterDropArea);
    c.addSectionContent(f.panels[5], s1, CenterDropArea);
    s1->setCurrentIndex(1);
    SectionWidget* s2 = c.addSectionContent(f.panels[2], s1, RightDropArea);
    SectionWidget* s3 = c.addSectionContent(f.panels[3], s2, BottomDropArea);
    c.addSectionContent(f.panels[4], s3, CenterDropArea);
    f.settle();
    c.floatSectionContent(f.panels[4], QRect(520, 410, 260, 180));
    c.hideSectionContent(f.panels[5]);
    // The sizes are set last, since floating and hiding panels can change the layout. Widget 1 of
    // the root is the nested column; the cast relies on the tree having exactly the shape built
    // above.
    c.rootSplitter()->setSizes({310, 480});
    qobject_cast<QSplitter*>(c.rootSplitter()->widget(1))->setSizes({240, 350});
    f.settle();
}

TEST(ContainerState, RoundTripIntoAFreshContainer) {
    DockFixture a(6);
    a.show();
    arrange(a);
    // In the description h and v are the splitter directions, brackets enclose one section's tabs
    // and a star marks the current one. P5 and P6 do not show up, because only the docked tree is
    // described.
    ASSERT_EQ(describe(a.container->rootSplitter()).toStdString(), "h([P1 *P2] v([*P3] [*P4]))");
    const QByteArray xml = save(*a.container);
    // No titles in the state: it reads the same whatever language the titles are in.
    EXPECT_FALSE(xml.contains("P1")) << xml.constData();

    // The second fixture titles its panels Q1 to Q6, so a match between the two containers can
    // only come from the names. For the same reason the trees are compared with the second
    // argument of describe set to true: the plain form contains titles and would differ.
    DockFixture b(6, QSize(800, 600), "Q");
    for (const auto& sc : b.panels) b.container->addSectionContent(sc);
    b.show();
    ASSERT_TRUE(restore(*b.container, xml));
    b.settle();

    EXPECT_EQ(describe(b.container->rootSplitter(), true), describe(a.container->rootSplitter(), true));
    const auto before = splitterSizes(a.container->rootSplitter());
    const auto after = splitterSizes(b.container->rootSplitter());
    ASSERT_EQ(after.size(), before.size());
    // The number of sizes has to match exactly, but each size may be one pixel off, as a splitter
    // can round when it shares out its room. The list lengths are asserted first, so the indexing
    // below stays in range.
    for (int i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].size(), before[i].size()) << i;
        for (int j = 0; j < before[i].size(); ++j) EXPECT_NEAR(after[i][j], before[i][j], 1) << i << "/" << j;
    }
    ASSERT_EQ(b.container->floatings().size(), 1);
    FloatingWidget* w = b.container->floatings().first();
    // Contents are compared as the objects the second container already held, so restoring has to
    // reuse its panels instead of making new ones.
    EXPECT_EQ(w->content(), b.panels[4]);
    EXPECT_EQ(w->geometry(), a.container->floatings().first()->geometry());
    EXPECT_TRUE(w->isShownFlag());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(b.container->hiddenSectionContents().size(), 1);
    EXPECT_EQ(b.container->hiddenSectionContents().first().data, b.panels[5]);
    EXPECT_EQ(b.container->contents().size(), 6);

    // The put-away panel still knows its section and tab.
    ASSERT_TRUE(b.container->showSectionContent(b.panels[5]));
    EXPECT_EQ(describe(b.container->rootSplitter()).toStdString(), "h([Q1 Q2 *Q6] v([*Q3] [*Q4]))");
    // Saving the restored container again gives the same state.
    b.container->hideSectionContent(b.panels[5]);
    EXPECT_EQ(save(*b.container), xml);
}

TEST(ContainerState, RestoredBeforeTheWindowIsShown) {
    DockFixture a(6);
    a.show();
    arrange(a);
    const QByteArray xml = save(*a.container);
    DockFixture b(6);
    // Nothing has been shown or laid out when the state is restored, so the sizes cannot be
    // applied to final widget geometry. They have to last until show gives the splitters their
    // real room.
    for (const auto& sc : b.panels) b.container->addSectionContent(sc);
    ASSERT_TRUE(restore(*b.container, xml));
    b.show();
    EXPECT_EQ(describe(b.container->rootSplitter()), describe(a.container->rootSplitter()));
    const auto before = splitterSizes(a.container->rootSplitter());
    const auto after = splitterSizes(b.container->rootSplitter());
    ASSERT_EQ(after.size(), before.size());
    // value(j) yields 0 for a missing entry, so a splitter with too few sizes fails the comparison
    // instead of reading past the end of its list.
    for (int i = 0; i < before.size(); ++i)
        for (int j = 0; j < before[i].size(); ++j) EXPECT_NEAR(after[i].value(j), before[i][j], 1) << i << "/" << j;
}

TEST(ContainerState, MissingAndExtraPanelsAreNeverLost) {
    DockFixture a(6);
    a.show();
    arrange(a);
    const QByteArray xml = save(*a.container);

    // The state names sec5 and sec6, which this container does not hold.
    DockFixture missing(4);
    // With sec5 and sec6 missing, the floating and the put-away entry have nothing to act on. The
    // restore still succeeds, and neither an empty window nor a hidden entry may remain.
    for (const auto& sc : missing.panels) missing.container->addSectionContent(sc);
    missing.show();
    ASSERT_TRUE(restore(*missing.container, xml));
    EXPECT_EQ(describe(missing.container->rootSplitter()).toStdString(), "h([P1 *P2] v([*P3] [*P4]))");
    EXPECT_TRUE(missing.container->floatings().isEmpty());
    EXPECT_TRUE(missing.container->hiddenSectionContents().isEmpty());

    // Extra panels keep their place: docked ones stay docked (with their tab mates), a floating
    // one stays floating and a put-away one stays put away.
    DockFixture extra(9);
    // Starting from null, the first panel makes a section and the others join it as tabs, so all
    // nine begin in one section. The state names sec1 to sec6, which leaves P7 docked, P8 floating
    // and P9 put away as the extras.
    SectionWidget* s = nullptr;
    for (const auto& sc : extra.panels) s = extra.container->addSectionContent(sc, s, CenterDropArea);
    extra.show();
    extra.container->floatSectionContent(extra.panels[7], QRect(50, 60, 200, 150));
    extra.container->hideSectionContent(extra.panels[8]);
    ASSERT_TRUE(restore(*extra.container, xml));
    extra.settle();
    EXPECT_EQ(extra.container->contents().size(), 9);
    // P7 ends up alone: its former tab mates were all named by the state and moved to their
    // places, or had already left the section. Its section also has to be visible, not just
    // present.
    SectionWidget* home = extra.container->sectionOf(extra.panels[6]);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(tabTitles(home), QStringList({"P7"}));
    EXPECT_TRUE(home->isVisible());
    ASSERT_NE(extra.container->floatingOf(extra.panels[7]), nullptr);
    EXPECT_EQ(extra.container->floatingOf(extra.panels[7])->geometry(), QRect(50, 60, 200, 150));
    EXPECT_TRUE(extra.container->hiddenSectionContents().contains(extra.panels[8]->uid()));
    // The extras must not push aside what the state does say: P5 floats, P6 is put away and P2 is
    // the current tab of its section.
    EXPECT_NE(extra.container->floatingOf(extra.panels[4]), nullptr);
    EXPECT_TRUE(extra.container->hiddenSectionContents().contains(extra.panels[5]->uid()));
    EXPECT_EQ(extra.container->sectionOf(extra.panels[1])->currentContent(), extra.panels[1]);
}

TEST(ContainerState, MalformedElementIsRefusedAndChangesNothing) {
    // One valid tree with a single panel, wrapped below as the good state. It is restored at the
    // end to show that the container still accepts input after all the refusals.
    const char* root = R"(<Splitter Orientation="Horizontal" Sizes="100"><Section CurrentIndex="0"><Content Name="sec1"/></Section></Splitter>)";
    const QByteArray good = QByteArray("<Container>") + root + "</Container>";
    // The entries cover missing and unknown elements, wrong values, wrong counts and references to
    // nothing. Sizes "1,2" gives two sizes for one child; CurrentIndex 1 is out of range for a
    // single tab; sec1 may not appear twice; and a Hidden entry cannot point at section 0 when the
    // splitter has no sections. The last text breaks off, so the fault shows only after a start
    // that reads well.
    const char* bad[] = {
        "<Other/>",
        "<Container/>",
        R"(<Container><Splitter Orientation="Diagonal" Sizes=""/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="1,2"><Section CurrentIndex="0"><Content Name="sec1"/></Section></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="a"><Section CurrentIndex="0"><Content Name="sec1"/></Section></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="-5"><Section CurrentIndex="0"><Content Name="sec1"/></Section></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="9"><Section CurrentIndex="1"><Content Name="sec1"/></Section></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="9"><Section CurrentIndex="0"/></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="9"><Section><Content Name="sec1"/></Section></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="9"><Section CurrentIndex="0"><Content Name=""/></Section></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="9,9"><Section CurrentIndex="0"><Content Name="sec1"/></Section><Section CurrentIndex="0"><Content Name="sec1"/></Section></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="9"><Pane/></Splitter></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><Splitter Orientation="Horizontal" Sizes=""/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><Floating Name="sec2" X="1" Y="1" Width="0" Height="9" Shown="1"/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><Floating Name="sec2" Y="1" Width="9" Height="9" Shown="1"/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><Floating Name="sec2" X="1" Y="1" Width="9" Height="9" Shown="2"/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><Hidden Name="sec2" Section="0" Index="0"/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><Hidden Name="sec2" Section="x" Index="0"/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><FirstOpen/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes=""/><Extra/></Container>)",
        R"(<Container><Splitter Orientation="Horizontal" Sizes="">)",
    };
    DockFixture f(3);
    // The container holds two docked sections and a floating window before the bad input arrives,
    // so a half-applied restore would have docked as well as floating parts to disturb.
    SectionWidget* s = f.container->addSectionContent(f.panels[0]);
    f.container->addSectionContent(f.panels[1], s, RightDropArea);
    f.container->addSectionContent(f.panels[2]);
    f.show();
    f.container->floatSectionContent(f.panels[2], QRect(10, 10, 200, 120));
    const QByteArray before = save(*f.container);
    const QString arrangement = describe(f.container->rootSplitter());
    for (const char* xml : bad) {
        EXPECT_FALSE(restore(*f.container, xml)) << xml;
        f.settle();
        // The saved bytes also cover the floating window and the splitter sizes, which the tree
        // description leaves out. Checking after every entry ties a change to the text that caused
        // it.
        EXPECT_EQ(save(*f.container), before) << xml;
        EXPECT_EQ(describe(f.container->rootSplitter()), arrangement) << xml;
        EXPECT_EQ(f.container->contents().size(), 3);
    }
    EXPECT_TRUE(restore(*f.container, good));
    // The good state names sec1 only. P2 is an extra docked panel, so it stays docked and lands in
    // a section of its own beside P1; P3 still floats and does not appear.
    EXPECT_EQ(describe(f.container->rootSplitter()).toStdString(), "h([*P1] [*P2])");
}

TEST(ContainerState, FirstOpenFloatingWindowsReopen) {
    DockFixture a(2);
    a.show();
    a.container->addSectionContent(a.panels[0]);
    a.container->addSectionContent(a.panels[1]);
    // The panel floats and is shown when the state is saved, which is what marks it to be reopened
    // at first start.
    a.container->floatSectionContent(a.panels[1], QRect(200, 200, 240, 160));
    const QByteArray xml = save(*a.container);

    DockFixture b(2);
    for (const auto& sc : b.panels) b.container->addSectionContent(sc);
    b.show();
    ASSERT_TRUE(restore(*b.container, xml));
    // The pointer is used again after the panel is put away, so hiding has to keep the window and
    // not delete it.
    FloatingWidget* w = b.container->floatingOf(b.panels[1]);
    ASSERT_NE(w, nullptr);
    // Put away, then reopened as at first start.
    b.container->hideSectionContent(b.panels[1]);
    ASSERT_FALSE(w->isVisible());
    // The spy starts after the hide, so the one signal it counts comes from reopening. Argument 1
    // of that signal is the new visibility.
    QSignalSpy visibility(b.container.get(), &ContainerWidget::sectionContentVisibilityChanged);
    b.container->restoreFirstOpenFloating();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isShownFlag());
    ASSERT_EQ(visibility.size(), 1);
    EXPECT_TRUE(visibility.at(0).at(1).toBool());
}

TEST(ContainerState, FurtherContainerElementsAreCheckedOnly) {
    DockFixture f(2);
    for (const auto& sc : f.panels) f.container->addSectionContent(sc);
    f.show();
    const QByteArray before = save(*f.container);
    // Valid, but unlike the current arrangement: a vertical splitter with sec2 alone. With index 1
    // the call returns true while the saved bytes stay the same, so it was parsed and not applied.
    // Bad content still gives false at that index.
    const QByteArray other =
        R"(<Container><Splitter Orientation="Vertical" Sizes="5"><Section CurrentIndex="0"><Content Name="sec2"/></Section></Splitter></Container>)";
    EXPECT_TRUE(restore(*f.container, other, 1));
    EXPECT_EQ(save(*f.container), before);
    EXPECT_FALSE(restore(*f.container, "<Container><Bad/></Container>", 1));
}

// The tab-area form: areas of widgets, "|" and "-" splitters and the sizes as element text.
TEST(ContainerState, TabAreaFormRestoresWithPutAwayWidgets) {
    // Here "|" stands for columns and "-" for rows, and each Sizes element follows the children it
    // measures. The numbers fit the fixture: 296 + 1301 + 289 is its width of 1886, and 615 + 235
    // its height of 850. The widget with Visible 0 is listed inside its area but must end up put
    // away, with its preferred index 1 kept as its tab.
    const QByteArray xml =
        R"(<Container><Splitter Orientation="|" Count="3"><Area Tabs="1" Current="sec1"><Widget Name="sec1" Visible="1"/>)"
        R"(<Widget Name="sec2" Visible="0" preferredSectionIndex="1"/></Area><Splitter Orientation="-" Count="2">)"
        R"(<Area Tabs="1" Current="sec4"><Widget Name="sec4" Visible="1"/></Area><Area Tabs="1" Current="sec5">)"
        R"(<Widget Name="sec5" Visible="1"/></Area><Sizes>615 235 </Sizes></Splitter><Area Tabs="1" Current="sec3">)"
        R"(<Widget Name="sec3" Visible="1"/></Area><Sizes>296 1301 289 </Sizes></Splitter></Container>)";
    DockFixture f(5, QSize(1886, 850));
    // All five panels start as tabs of one section, so the three columns seen later can only come
    // from the restore.
    SectionWidget* s = nullptr;
    for (const auto& sc : f.panels) s = f.container->addSectionContent(sc, s, CenterDropArea);
    f.show();
    ASSERT_TRUE(restore(*f.container, xml));
    f.settle();
    // The columns keep the order of the elements, P1, then the nested rows, then P3, although the
    // names run sec1, sec4, sec5, sec3. P2 is absent, as it is put away.
    EXPECT_EQ(describe(f.container->rootSplitter()).toStdString(), "h([*P1] v([*P4] [*P5]) [*P3])");
    // Only the relation of the columns is checked, the middle one being the widest; splitter
    // handles also take room, so the exact numbers need not come back.
    const QList<int> columns = f.container->rootSplitter()->sizes();
    ASSERT_EQ(columns.size(), 3);
    EXPECT_LT(columns[0], columns[1]);
    EXPECT_GT(columns[1], columns[2]);
    ASSERT_EQ(f.container->hiddenSectionContents().size(), 1);
    EXPECT_EQ(f.container->hiddenSectionContents().first().data, f.panels[1]);
    // Shown again, the put-away widget goes back to its area as the second tab.
    ASSERT_TRUE(f.container->showSectionContent(f.panels[1]));
    EXPECT_EQ(tabTitles(f.container->sectionOf(f.panels[0])), QStringList({"P1", "P2"}));

    // This form has checks of its own: the number of sizes must match the children, Visible must
    // be a known value, a name may appear only once, an area needs a widget, and a splitter needs
    // children.
    const char* bad[] = {
        R"(<Container><Splitter Orientation="|"><Area Current="sec1"><Widget Name="sec1" Visible="1"/></Area><Sizes>1 2 </Sizes></Splitter></Container>)",
        R"(<Container><Splitter Orientation="|"><Area Current="sec1"><Widget Name="sec1" Visible="2"/></Area></Splitter></Container>)",
        R"(<Container><Splitter Orientation="|"><Area Current="sec1"><Widget Name="sec1"/><Widget Name="sec1"/></Area></Splitter></Container>)",
        R"(<Container><Splitter Orientation="|"><Area Current="sec1"/></Splitter></Container>)",
        R"(<Container><Splitter Orientation="-"><Area Current="sec1"><Pane/></Area></Splitter></Container>)",
        R"(<Container><Splitter Orientation="-"><Area><Widget Name="sec1"/></Area><Sizes>a </Sizes></Splitter></Container>)",
        R"(<Container><Splitter Orientation="-"/></Container>)",
    };
    // Taken after P2 was shown again, so the refusals are measured against the tree with both tabs
    // in the first area.
    const QString before = describe(f.container->rootSplitter());
    for (const char* x : bad) {
        EXPECT_FALSE(restore(*f.container, x)) << x;
        EXPECT_EQ(describe(f.container->rootSplitter()), before) << x;
    }
}


// Five arrangements of sec1..sec5: tabs, nested splitters, floating (shown and not) and put-away
// panels, splitter sizes.
const char* const arrangements[] = {
    R"(<Container Version="1"><Splitter Orientation="Horizontal" Sizes="300,494">)"
    R"(<Section CurrentIndex="0"><Content Name="sec1"/><Content Name="sec2"/></Section>)"
    R"(<Splitter Orientation="Vertical" Sizes="250,344"><Section CurrentIndex="0"><Content Name="sec3"/></Section>)"
    R"(<Section CurrentIndex="1"><Content Name="sec4"/><Content Name="sec5"/></Section></Splitter>)"
    R"(</Splitter></Container>)",
    R"(<Container Version="1"><Splitter Orientation="Vertical" Sizes="594">)"
    R"(<Section CurrentIndex="2"><Content Name="sec1"/><Content Name="sec2"/><Content Name="sec3"/>)"
    R"(<Content Name="sec4"/></Section></Splitter>)"
    R"(<Floating Name="sec5" X="420" Y="330" Width="260" Height="180" Shown="1"/><FirstOpen Name="sec5"/></Container>)",
    R"(<Container Version="1"><Splitter Orientation="Horizontal" Sizes="200,300,288">)"
    R"(<Section CurrentIndex="0"><Content Name="sec3"/></Section><Section CurrentIndex="0"><Content Name="sec1"/></Section>)"
    R"(<Section CurrentIndex="0"><Content Name="sec2"/></Section></Splitter>)"
    R"(<Floating Name="sec5" X="300" Y="200" Width="240" Height="160" Shown="0"/>)"
    R"(<Hidden Name="sec4" Section="0" Index="1"/></Container>)",
    R"(<Container Version="1"><Splitter Orientation="Vertical" Sizes="350,244">)"
    R"(<Splitter Orientation="Horizontal" Sizes="500,294"><Section CurrentIndex="0"><Content Name="sec2"/></Section>)"
    R"(<Section CurrentIndex="0"><Content Name="sec4"/></Section></Splitter>)"
    R"(<Section CurrentIndex="1"><Content Name="sec1"/><Content Name="sec3"/></Section></Splitter>)"
    R"(<Hidden Name="sec5" Section="-1" Index="-1"/></Container>)",
    R"(<Container Version="1"><Splitter Orientation="Horizontal" Sizes="400,394">)"
    R"(<Splitter Orientation="Vertical" Sizes="300,294"><Section CurrentIndex="0"><Content Name="sec5"/>)"
    R"(<Content Name="sec4"/></Section><Section CurrentIndex="0"><Content Name="sec2"/></Section></Splitter>)"
    R"(<Splitter Orientation="Vertical" Sizes="100,494"><Section CurrentIndex="0"><Content Name="sec3"/></Section>)"
    R"(<Section CurrentIndex="0"><Content Name="sec1"/></Section></Splitter></Splitter>)"
    R"(</Container>)",
};

// A shown container holding the panels, in the given arrangement.
std::unique_ptr<DockFixture> arranged(const char* xml, int panels = 5) {
    // The fixture is returned through a unique_ptr, so the caller owns the whole window and each
    // pair of arrangements gets a new one. Panels are added before the restore, which looks them
    // up by name.
    auto f = std::make_unique<DockFixture>(panels);
    for (const auto& sc : f->panels) f->container->addSectionContent(sc);
    f->show();
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(restore(*f->container, xml)) << xml;
    f->settle();
    // Widgets released with deleteLater stay children until this event is delivered. Without the
    // flush, expectConsistent could count sections or splitters that are already on their way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return f;
}

// Where every panel's widgets are: in its section's stack, in its floating window (the title hidden), or without a
// parent when put away; and no section or splitter is left over from an earlier arrangement.
void expectConsistent(const DockFixture& f, const std::string& where) {
    // Each panel is looked up first in the sections, then in the floating windows, and counts as
    // put away if neither has it. The parents of its content and title widgets must agree with
    // that answer, which exposes a widget left in its old place after the container's own records
    // have changed.
    ContainerWidget& c = *f.container;
    for (const auto& sc : c.contents()) {
        QWidget* content = sc->contentWidget();
        if (SectionWidget* section = c.sectionOf(sc)) {
            EXPECT_TRUE(section->isAncestorOf(content)) << where << " " << sc->uniqueName().toStdString();
            EXPECT_TRUE(section->isAncestorOf(sc->titleWidget())) << where;
            EXPECT_TRUE(c.rootSplitter()->isAncestorOf(section)) << where;
        } else if (FloatingWidget* floating = c.floatingOf(sc)) {
            EXPECT_TRUE(floating->isAncestorOf(content)) << where;
            // The shown flag is what a state stores, so the real visibility has to agree with it.
            // This holds only while the container itself is on screen, which arranged sees to.
            EXPECT_EQ(floating->isVisible(), floating->isShownFlag()) << where;
            EXPECT_FALSE(sc->titleWidget()->isVisible()) << where;
        } else {
            EXPECT_EQ(content->parentWidget(), nullptr) << where << " " << sc->uniqueName().toStdString();
            EXPECT_EQ(sc->titleWidget()->parentWidget(), nullptr) << where;
        }
    }
    // findChildren also reaches sections that have dropped out of the container's own list.
    // Comparing as sets ignores the order but still reveals one that is left over or missing.
    const QList<SectionWidget*> live = c.findChildren<SectionWidget*>();
    const QList<SectionWidget*> sections = c.sections();
    EXPECT_EQ(QSet<SectionWidget*>(live.begin(), live.end()), QSet<SectionWidget*>(sections.begin(), sections.end()))
        << where;
    int splitters = 0;
    // The lambda receives itself as a parameter, since it cannot refer to its own name while its
    // type is being deduced. It counts the root and every splitter nested below it; a higher
    // number from findChildren means that one was left outside the tree.
    auto count = [&splitters](QSplitter* s, auto& self) -> void {
        ++splitters;
        for (int i = 0; i < s->count(); ++i)
            if (auto* child = qobject_cast<QSplitter*>(s->widget(i))) self(child, self);
    };
    count(c.rootSplitter(), count);
    EXPECT_EQ(c.findChildren<QSplitter*>().size(), splitters) << where;
}

// Restoring B over A saves as B restored into a new container, sizes included. With a sixth
// panel no state names (it docks at the outer edge after the others) the arrangement is the same;
// its even share of the room follows the splitter's size at that moment.
TEST(ContainerState, RestoringOverAnotherArrangementEqualsAFreshRestore) {
    // With five arrangements there are 25 pairs for each panel count, 50 in all, including
    // restoring an arrangement over itself. The fresh result depends only on the target, so it is
    // made once per target.
    const int n = int(std::size(arrangements));
    for (int panels : {5, 6}) {
        for (int to = 0; to < n; ++to) {
            const auto fresh = arranged(arrangements[to], panels);
            const QByteArray expected = save(*fresh->container);
            expectConsistent(*fresh, "fresh " + std::to_string(to));
            for (int from = 0; from < n; ++from) {
                const std::string where =
                    std::to_string(panels) + " panels: " + std::to_string(from) + " -> " + std::to_string(to);
                const auto f = arranged(arrangements[from], panels);
                ASSERT_TRUE(restore(*f->container, arrangements[to])) << where;
                f->settle();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Whole saves, sizes included, are compared only when the state names all the
                // panels. A sixth panel takes a share of the room that can differ by a few pixels,
                // so there the tree alone has to match.
                if (panels == 5) {
                    EXPECT_EQ(save(*f->container).toStdString(), expected.toStdString()) << where;
                }
                EXPECT_EQ(describe(f->container->rootSplitter(), true).toStdString(),
                          describe(fresh->container->rootSplitter(), true).toStdString())
                    << where;
                expectConsistent(*f, where);
                // Every docked panel shows its current tab's content.
                for (SectionWidget* section : f->container->sections())
                    EXPECT_TRUE(section->currentContent()->contentWidget()->isVisible()) << where;
            }
        }
    }
}

// After restoring over another arrangement, every section's current panel has the size it has in
// a fresh restore, and still follows later resizes of the container.
TEST(ContainerState, RestoredPanelsTakeTheirSectionsSize) {
    const int n = int(std::size(arrangements));
    // Gives entries such as "sec1 300x250", one per section, sorted so that the order in which the
    // container lists its sections does not matter. The content widget is measured, not the
    // section, because a panel can keep an old size inside a section that is right.
    auto sizes = [](const DockFixture& f) {
        QStringList out;
        for (SectionWidget* section : f.container->sections()) {
            const QSize size = section->currentContent()->contentWidget()->size();
            out.append(QString("%1 %2x%3").arg(section->currentContent()->uniqueName()).arg(size.width()).arg(size.height()));
        }
        out.sort();
        return out.join(", ").toStdString();
    };
    for (int to = 0; to < n; ++to) {
        for (int from = 0; from < n; ++from) {
            const std::string where = std::to_string(from) + " -> " + std::to_string(to);
            // The reference is built again for every pair, because the resize below changes it.
            const auto fresh = arranged(arrangements[to]);
            const auto f = arranged(arrangements[from]);
            ASSERT_TRUE(restore(*f->container, arrangements[to])) << where;
            f->settle();
            EXPECT_EQ(sizes(*f), sizes(*fresh)) << where;
            // Equal sizes right after the restore could come from setting them once. Resizing both
            // containers shows that the panels are still laid out by their sections.
            f->container->resize(700, 500);
            fresh->container->resize(700, 500);
            f->settle();
            fresh->settle();
            EXPECT_EQ(sizes(*f), sizes(*fresh)) << where << ", resized";
        }
    }
}

// A restore that floats other panels than before: each floating window shows, names and closes
// its own panel, the panel that floated before keeps none of its widgets there, no window is
// left over, and the state saves as a fresh restore of it.
TEST(ContainerState, NewlyFloatingPanelsGetTheirOwnWindow) {
    const char* const docked = R"(<Section CurrentIndex="0"><Content Name="sec1"/></Section>)";
    // The splitter here has a single size, 300, so the sections passed in must be exactly one
    // element. Floating and hidden entries go into the second argument, after the splitter.
    auto state = [&](const char* sections, const char* rest) {
        return QByteArray(R"(<Container Version="1"><Splitter Orientation="Horizontal" Sizes="300">)") + sections +
               "</Splitter>" + rest + "</Container>";
    };
    // The cases swap one floating panel for another while the old one becomes a tab; float a panel
    // that is not shown while the old one is put away; and replace two floating panels by two
    // others while both old ones are docked. A window reused for a new panel has to drop
    // everything of the old one.
    const struct {
        QByteArray from, to;
    } cases[] = {
        {state(docked, R"(<Floating Name="sec3" X="300" Y="200" Width="240" Height="160" Shown="1"/>)"),
         state(R"(<Section CurrentIndex="1"><Content Name="sec1"/><Content Name="sec3"/></Section>)",
               R"(<Floating Name="sec2" X="320" Y="210" Width="250" Height="170" Shown="1"/>)")},
        {state(docked, R"(<Floating Name="sec3" X="300" Y="200" Width="240" Height="160" Shown="1"/>)"),
         state(docked, R"(<Floating Name="sec2" X="320" Y="210" Width="250" Height="170" Shown="0"/>)"
                       R"(<Hidden Name="sec3" Section="0" Index="1"/>)")},
        {state(docked, R"(<Floating Name="sec2" X="300" Y="200" Width="240" Height="160" Shown="1"/>)"
                       R"(<Floating Name="sec3" X="310" Y="220" Width="240" Height="160" Shown="0"/>)"),
         state(R"(<Section CurrentIndex="0"><Content Name="sec2"/><Content Name="sec3"/></Section>)",
               R"(<Floating Name="sec4" X="330" Y="230" Width="200" Height="150" Shown="1"/>)"
               R"(<Floating Name="sec1" X="340" Y="240" Width="210" Height="140" Shown="1"/>)")},
    };
    for (const auto& c : cases) {
        const auto fresh = arranged(c.to.constData(), 4);
        const auto f = arranged(c.from.constData(), 4);
        ASSERT_TRUE(restore(*f->container, c.to)) << c.to.constData();
        f->settle();
        // Windows released by the restore have to be gone before the children are counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(save(*f->container).toStdString(), save(*fresh->container).toStdString());
        expectConsistent(*f, c.to.toStdString());
        const QList<FloatingWidget*> floatings = f->container->floatings();
        // A window that the container no longer lists but still owns as a child makes this count
        // too high.
        EXPECT_EQ(f->container->findChildren<FloatingWidget*>().size(), floatings.size()) << c.to.constData();
        for (FloatingWidget* floating : floatings) {
            const SectionContent::RefPtr sc = floating->content();
            // Both the window title and the label in the title bar are checked, as each could go
            // on naming the panel that floated there before.
            EXPECT_EQ(floating->windowTitle(), sc->title());
            EXPECT_EQ(floating->titleBar()->findChild<QLabel*>("floatingTitleLabel")->text(), sc->title());
            for (const auto& other : f->container->contents())
                if (other != sc) {
                    EXPECT_FALSE(floating->isAncestorOf(other->contentWidget())) << c.to.constData();
                }
        }
        // The close button puts away its own panel and no other.
        for (FloatingWidget* floating : floatings) {
            // A window that is not shown has no close button a user could reach, so the second
            // case, whose only window has Shown 0, closes nothing.
            if (!floating->isShownFlag()) continue;
            const SectionContent::RefPtr sc = floating->content();
            // The expected result is the visibility just before the click with only this panel
            // turned off. It is taken again for each window, so in the third case closing sec4
            // must leave sec1 open, and closing sec1 afterwards must not bring sec4 back.
            QMap<QString, bool> visible;
            for (const auto& other : f->container->contents())
                visible[other->title()] = f->container->isSectionContentVisible(other);
            visible[sc->title()] = false;
            floating->titleBar()->closeButton()->click();
            for (const auto& other : f->container->contents())
                EXPECT_EQ(f->container->isSectionContentVisible(other), visible[other->title()])
                    << other->title().toStdString() << " after closing " << sc->title().toStdString();
        }
    }
}

}  // namespace
