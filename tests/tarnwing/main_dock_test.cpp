/*
 * Exercises the docking widget as an application uses it: adding, hiding, activating and floating
 * panels, saving and restoring its state as XML, and keeping named layouts in an INI file.
 * DockWindow builds a known arrangement and a clearly different one, so a restore can be told from
 * no change at all. LogCapture and RestoreEvents record the messages and signals a call gives.
 * Cases that need another locale or user start this program again with a step name in the
 * environment, and the child leaves its result in a file beside the INI file.
 */
#include "dock_fixture.hpp"

#include "zelvara/tarnwing/main_dock_widget.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/fsuid.h>

#include <unistd.h>

namespace {

// Debug lines written while it lives.
class LogCapture {
public:
    // Empties the shared list and takes over Qt's message output. Messages are not passed on to
    // the previous handler, so they do not show up while the capture lives. The handler is a plain
    // function pointer and cannot carry an object, which is why the lines sit in a static list.
    LogCapture() {
        lines().clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines().append(text);
        });
    }
    // Gives the output back to the handler that was there before. The captured lines stay readable
    // until the next capture clears them.
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QStringList& lines() {
        static QStringList all;
        return all;
    }
    // Looks at one line at a time: two calls joined with && may be satisfied by two different
    // lines.
    bool has(const QString& part) const {
        for (const QString& line : lines())
            if (line.contains(part)) return true;
        return false;
    }

private:
    QtMessageHandler previous;
};

// A shown docking widget with labelled panels.
struct DockWindow {
    std::unique_ptr<MainDockWidget> dock = std::make_unique<MainDockWidget>();

    DockWindow() { dock->move(100, 100); }
    // Found among the dock's children at each call, so the dock has to have built its container by
    // then.
    ContainerWidget* container() const { return dock->findChild<ContainerWidget*>(); }
    // Wraps a new label as the panel's content and returns the section the panel went into, which
    // later calls use as the place to add beside or into.
    SectionWidget* add(const QString& title, SectionWidget* section = nullptr, DropArea area = CenterDropArea) {
        return dock->AddDockWidgetContent(new QLabel("content " + title), title, section, area);
    }
    SectionContent::RefPtr panel(const QString& title) const {
        for (const auto& sc : container()->contents())
            if (sc->title() == title) return sc;
        return {};
    }
    // The number of the panel's unique name "secN"; -1 when there is no such panel.
    int number(const QString& title) const {
        // Drops the three letters of "sec" and reads the rest: "sec12" gives 12.
        const SectionContent::RefPtr sc = panel(title);
        return sc ? sc->uniqueName().mid(3).toInt() : -1;
    }
    QString arrangement() const { return describe(container()->rootSplitter()); }
    void show() {
        dock->show();
        DockFixture::settle();
    }

    // [P1 P2] beside a column of [P3] over [P4], P5 floating, P2 put away.
    void arrange(const QStringList& t = {"P1", "P2", "P3", "P4", "P5"}) {
        // P5 is added to P3's section and then taken out into its own window, and P2 leaves P1's
        // section when it is hidden. Docked panels are then [*P1] beside [*P3] over [*P4]. Other
        // titles can be passed in, in the same order of roles.
        show();
        SectionWidget* s1 = add(t[0]);
        add(t[1], s1);
        SectionWidget* s2 = add(t[2], s1, RightDropArea);
        add(t[3], s2, BottomDropArea);
        add(t[4], s2);
        DockFixture::settle();
        container()->floatSectionContent(panel(t[4]), QRect(500, 400, 240, 160));
        dock->SetContentVisible(false, t[1]);
        DockFixture::settle();
    }

    // Something else: everything in one section, P1 floating.
    void rearrange() {
        // Relies on the default titles of arrange(). P2 is shown first so that it can be moved
        // like the others. Starting from P3's section, P2, P4 and P5 are added behind it, and
        // index 0 then makes P3 current in place of the panel added last. It can be called again
        // on its own result.
        ContainerWidget* c = container();
        dock->SetContentVisible(true, "P2");
        SectionWidget* into = c->sectionOf(panel("P3"));
        for (const QString t : {"P2", "P4", "P5"}) c->addSectionContent(panel(t), into, CenterDropArea);
        into->setCurrentIndex(0);
        c->floatSectionContent(panel("P1"), QRect(200, 200, 200, 150));
        DockFixture::settle();
    }
};

// A path that cannot be opened for reading gives "<absent>", which keeps a missing file apart from
// an empty one when contents are compared before and after a call.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// The assertion leaves just this helper when the file cannot be opened; the test is marked as
// failed but its caller carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Writes the list of names alone, without the groups that hold a layout's data. The sync puts it
// on disk before the code under test reads the file.
void writeGroups(const QString& path, const QStringList& groups) {
    QSettings s(path, QSettings::IniFormat);
    s.setValue("groups", groups);
    s.sync();
}

// The events of one layout restore, in order.
struct RestoreEvents {
    QStringList events;
    explicit RestoreEvents(MainDockWidget& dock) {
        // Both connections keep a pointer to this object and end with the dock, not with the
        // recorder. The recorder therefore must stay where it was built, and the dock must not
        // restore anything once it is gone.
        QObject::connect(&dock, &MainDockWidget::SigRestoreMainWindow, &dock,
                         [this](const QByteArray& rec) { events.append("outer:" + QString::fromLatin1(rec)); });
        QObject::connect(&dock, &MainDockWidget::SigGetHideWindow, &dock,
                         [this](const QStringList& t) { events.append("hidden:" + t.join(',')); });
    }
};

TEST(MainDockPanels, SectionNumbersRunOnAcrossWidgets) {
    DockWindow a;
    a.add("A1");
    a.add("A2");
    DockWindow b;
    b.add("B1");
    // Compared relative to each other, since the counter is shared by the widgets of the process
    // and its start depends on which tests ran before.
    EXPECT_EQ(a.number("A2"), a.number("A1") + 1);
    EXPECT_EQ(b.number("B1"), a.number("A2") + 1);
    EXPECT_FALSE(a.dock->styleSheet().isEmpty());
    EXPECT_EQ(a.container()->parentWidget(), a.dock.get());
}

TEST(MainDockPanels, RefusedPanelsAddNothingAndKeepTheCounter) {
    struct Case {
        const char* title;
        bool withContent;
        const char* log;
    };
    // The title is empty, already in use, or fine but without content. Each refusal is told apart
    // by a piece of the message it logs.
    const Case cases[] = {
        {"", true, " can not creat null titleName"},
        {"Taken", true, " can not creat titleName with already used"},
        {"NoContent", false, "AddDockWidgetContent"},
    };
    DockWindow w;
    SectionWidget* section = w.add("Taken");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const int before = w.number("Taken");
        // A refused panel does not take its content over, so the label stays owned here and is
        // freed at the end of the round. The last case passes null.
        std::unique_ptr<QLabel> content(c.withContent ? new QLabel("x") : nullptr);
        LogCapture log;
        // A refusal hands back the section that was passed in, so the returned pointer alone does
        // not tell success from refusal.
        EXPECT_EQ(w.dock->AddDockWidgetContent(content.get(), c.title, section, CenterDropArea), section);
        EXPECT_TRUE(log.has(c.log)) << LogCapture::lines().join('|').toStdString();
        EXPECT_EQ(w.container()->contents().size(), 1);
        EXPECT_EQ(tabTitles(section), QStringList({"Taken"}));
        EXPECT_EQ(w.number("Taken"), before);
    }
    // The counter did not move: the next panel takes the number after "Taken".
    w.add("Next", section);
    EXPECT_EQ(w.number("Next"), w.number("Taken") + 1);
}

TEST(MainDockPanels, HideButtonAsksToHideItsPanel) {
    DockWindow w;
    SectionWidget* s = w.add("P1");
    w.add("P2", s);
    w.show();
    QSignalSpy spy(w.dock.get(), &MainDockWidget::SighidePannal);
    auto* title = qobject_cast<IconTitleWidget*>(w.panel("P2")->titleWidget());
    ASSERT_NE(title, nullptr);
    // The click goes from the title's button through the dock to its SighidePannal signal, which
    // carries the panel itself rather than its title.
    title->hideButton()->click();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].value<SectionContent::RefPtr>(), w.panel("P2"));
    // Asking is all it does: the panel is still docked.
    EXPECT_EQ(tabTitles(s), QStringList({"P1", "P2"}));
}

TEST(MainDockVisibility, HidingByTitle) {
    DockWindow w;
    w.add("P1");
    w.add("P2");
    w.show();
    QSignalSpy hidden(w.dock.get(), &MainDockWidget::SigClickedHide);
    // Hiding by title reports the title through SigClickedHide and puts it on the hidden list.
    w.dock->SetContentVisible(false, "P1");
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_EQ(hidden[0][0].toString(), "P1");
    EXPECT_EQ(w.dock->GetAllHideWindowName(), QStringList({"P1"}));
    w.dock->SetContentVisible(true, "P1");
    // Showing the panel again sends no second hide signal, so the count stays at 1 while the
    // hidden list empties.
    EXPECT_EQ(hidden.size(), 1);
    EXPECT_TRUE(w.dock->GetAllHideWindowName().isEmpty());
    EXPECT_NE(w.container()->sectionOf(w.panel("P1")), nullptr);

    LogCapture log;
    // Titles are matched with their case: "p1" does not find "P1", and the call logs that and
    // hides nothing.
    w.dock->SetContentVisible(false, "p1");
    EXPECT_TRUE(log.has("SetContentVisible") && log.has(" can't find SectionContent by titlename"));
    EXPECT_EQ(hidden.size(), 1);
}

TEST(MainDockVisibility, ActiveTabIsTheOnlyActiveOne) {
    DockWindow w;
    SectionWidget* s1 = w.add("P1");
    w.add("P2", s1);
    SectionWidget* s2 = w.add("P3", s1, RightDropArea);
    w.add("P4", s2);
    w.show();
    // Collects the titles whose tab carries the active mark, section by section. Being active is
    // separate from being a section's current tab, so it is read from the tabs themselves.
    auto activeTabs = [&w] {
        QStringList active;
        for (SectionWidget* s : w.container()->sections())
            for (int i = 0; i < s->contents().size(); ++i)
                if (s->tabAt(i)->isActiveTab()) active.append(s->contents()[i]->title());
        return active;
    };
    // Before SetActiveTab is used, the current tab of each section is active, which makes two.
    ASSERT_EQ(activeTabs(), QStringList({"P2", "P4"}));
    // The cases run one after another on the same window, so each starts from the indexes the
    // previous one left. P1 moves the first section to 0, and P3 then moves the second from 1 to 0
    // while the first stays. An unknown title changes no current tab but takes the active mark
    // from the tab that had it.
    const struct {
        const char* title;
        int s1Current;
        int s2Current;
        QStringList active;
    } cases[] = {
        {"P1", 0, 1, {"P1"}},
        {"P3", 0, 0, {"P3"}},
        {"P4", 0, 1, {"P4"}},
        {"nobody", 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        w.dock->SetActiveTab(c.title);
        EXPECT_EQ(s1->currentIndex(), c.s1Current);
        EXPECT_EQ(s2->currentIndex(), c.s2Current);
        EXPECT_EQ(activeTabs(), c.active);
    }
}

TEST(MainDockVisibility, ClickOnATitleActivatesAndReportsIt) {
    DockWindow w;
    SectionWidget* s1 = w.add("P1");
    w.add("P2", s1);
    SectionWidget* s2 = w.add("P3", s1, RightDropArea);
    w.show();
    QSignalSpy clicked(w.dock.get(), &MainDockWidget::SigClickedContent);
    // A real click on the first tab does three things: it makes P1 current, moves the active mark
    // to it and reports its title.
    QTest::mouseClick(s1->tabAt(0), Qt::LeftButton);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), "P1");
    EXPECT_EQ(s1->currentIndex(), 0);
    EXPECT_TRUE(s1->tabAt(0)->isActiveTab());
    // The mark is unique across sections, so P3 loses it although it is still current in its own
    // section.
    EXPECT_FALSE(s2->tabAt(0)->isActiveTab());
}

TEST(MainDockVisibility, FloatingWindowsAndTheHiddenList) {
    DockWindow w;
    SectionWidget* s = w.add("P1");
    w.add("P2", s);
    w.add("P3", s);
    w.add("P4", s);
    w.show();
    QSignalSpy floated(w.dock.get(), &MainDockWidget::sigToFloatWidget);
    ContainerWidget* c = w.container();
    c->floatSectionContent(w.panel("P2"));
    c->floatSectionContent(w.panel("P3"));
    // Each panel that goes into a window of its own gives one signal with its title, in the order
    // of the calls.
    ASSERT_EQ(floated.size(), 2);
    EXPECT_EQ(floated[1][0].toString(), "P3");
    for (const auto& [title, floating] : {std::pair{"P1", false}, std::pair{"P2", true}, std::pair{"P3", true}, std::pair{"nobody", false}})
        EXPECT_EQ(w.dock->GetTitleIsFloatWidget(title), floating) << title;

    // Put away first, then closed windows.
    w.dock->SetContentVisible(false, "P3");
    w.dock->SetContentVisible(false, "P4");
    EXPECT_EQ(w.dock->GetAllHideWindowName(), QStringList({"P4", "P3"}));

    // P3's window is opened again and then closed together with P2's. Windows closed by
    // HideAllFloatWidget do not join the hidden list, so P4 alone remains on it.
    w.dock->SetContentVisible(true, "P3");
    w.dock->HideAllFloatWidget();
    for (FloatingWidget* f : c->floatings()) EXPECT_FALSE(f->isVisible()) << f->content()->title().toStdString();
    EXPECT_EQ(w.dock->GetAllHideWindowName(), QStringList({"P4"}));
    // TestFlag opens again what the last restored state had open; nothing was restored here.
    w.dock->TestFlag();
    for (FloatingWidget* f : c->floatings()) EXPECT_FALSE(f->isVisible());
}

TEST(MainDockState, SavedDocumentShape) {
    DockWindow w;
    w.add("P1");
    // The state is one line of XML: a declaration, a root element with the versions and the number
    // of containers, and the container inside it. Trimming allows for a line break at the very
    // end.
    const QByteArray xml = w.dock->SaveDockState();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><QtAdvancedDockingSystem Version=\"1\" "
                               "UserVersion=\"1\" Containers=\"1\"><Container"))
        << xml.constData();
    EXPECT_TRUE(xml.trimmed().endsWith("</Container></QtAdvancedDockingSystem>")) << xml.constData();
    EXPECT_FALSE(xml.trimmed().contains('\n'));
}

// Counts the style changes of a widget and its children: a re-polish under the sheet sends one.
class StyleChanges : public QObject {
public:
    explicit StyleChanges(QWidget* root) {
        // The filter goes onto the root and the children it has at this moment; a child added
        // later is not counted.
        root->installEventFilter(this);
        for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Adds 1 for a style change and 0 for other events. Returning false lets the event go on
        // to its widget, so counting does not alter what happens.
        count += event->type() == QEvent::StyleChange;
        return false;
    }
};

TEST(MainDockState, RestoreMovesDockedPanelsWithoutRestyling) {
    // Panels staying docked move between sections and splitters keeping their styling.
    DockWindow w;
    w.arrange();
    const QByteArray first = w.dock->SaveDockState();
    w.rearrange();
    const QByteArray second = w.dock->SaveDockState();
    // The window starts in the second arrangement, so round 0 goes from the second to the first
    // and round 1 goes back. Both directions have to move P4 into a different section.
    for (int round = 0; round < 2; ++round) {
        // The counters are held by pointer because QObjects cannot be copied or moved, and the
        // widgets they watch keep their address.
        std::vector<std::pair<QString, std::unique_ptr<StyleChanges>>> counts;
        for (const QString t : {"P3", "P4"}) {
            counts.emplace_back(t, std::make_unique<StyleChanges>(w.panel(t)->contentWidget()));
            counts.emplace_back(t + " title", std::make_unique<StyleChanges>(w.panel(t)->titleWidget()));
        }
        SectionWidget* p4Before = w.container()->sectionOf(w.panel("P4"));
        const QString before = w.arrangement();
        ASSERT_TRUE(w.dock->restoreStateFromXml(round == 0 ? first : second));
        DockFixture::settle();
        // A restore that moved nothing would pass the style count trivially, so the arrangement
        // has to differ first.
        ASSERT_NE(w.arrangement(), before);
        for (const auto& [name, changes] : counts) EXPECT_EQ(changes->count, 0) << name.toStdString() << " round " << round;
        for (const QString t : {"P3", "P4"}) {
            QWidget* content = w.panel(t)->contentWidget();
            EXPECT_TRUE(content->isVisible()) << t.toStdString();
            // Compares the style objects themselves: the moved content must use the very one the
            // container uses.
            EXPECT_EQ(content->style(), w.container()->style()) << t.toStdString();
            EXPECT_TRUE(w.panel(t)->titleWidget()->isVisible()) << t.toStdString();
        }
        // P4 changed sections: its tab answers a click and its hide button in the new one.
        SectionWidget* p4 = w.container()->sectionOf(w.panel("P4"));
        ASSERT_NE(p4, nullptr);
        ASSERT_NE(p4, p4Before);
        // The position is looked up again, because it may differ between the old section and the
        // new one.
        const int at = p4->indexOfContent(w.panel("P4"));
        // The spies are made after the restore, so just the click and the hide button below can
        // fill them. Exactly one signal each also shows that the earlier section is no longer
        // connected to P4.
        QSignalSpy clicked(w.dock.get(), &MainDockWidget::SigClickedContent);
        QSignalSpy hide(w.dock.get(), &MainDockWidget::SighidePannal);
        QTest::mouseClick(p4->tabAt(at), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_EQ(clicked.size(), 1);
        EXPECT_EQ(clicked[0][0].toString(), "P4");
        EXPECT_EQ(p4->currentIndex(), at);
        EXPECT_TRUE(p4->tabAt(at)->isActiveTab());
        qobject_cast<IconTitleWidget*>(w.panel("P4")->titleWidget())->hideButton()->click();
        ASSERT_EQ(hide.size(), 1);
        EXPECT_EQ(hide[0][0].value<SectionContent::RefPtr>(), w.panel("P4"));
        // Back to the saved state for the next round: the click made P4 current.
        ASSERT_TRUE(w.dock->restoreStateFromXml(round == 0 ? first : second));
        DockFixture::settle();
    }
    for (const QString t : {"P1", "P3", "P4", "P5"})
        EXPECT_EQ(w.panel(t)->contentWidget()->style(), w.container()->style()) << t.toStdString();
}

// After each restore every docked title shows its own tab's state: an active one in white, the
// others not, also for a tab that was current before or a title that was current in a floating
// window or an earlier section.
TEST(MainDockState, RestoredTitlesShowTheirTabsState) {
    DockWindow w;
    w.arrange();
    const QByteArray first = w.dock->SaveDockState();
    w.dock->SetActiveTab("P1");
    // Same places as the state before it, taken after P1 was activated; secondOther is made
    // likewise with P4 activated, which changes the current tab from P3 to P4.
    const QByteArray firstOther = w.dock->SaveDockState();
    w.rearrange();
    const QByteArray second = w.dock->SaveDockState();
    w.dock->SetActiveTab("P4");
    const QByteArray secondOther = w.dock->SaveDockState();
    // The order takes in changes between the two arrangements in both directions and, from
    // secondOther to second, a change of the current tab within one arrangement.
    const QByteArray* order[] = {&first, &second, &first, &secondOther, &second, &firstOther, &secondOther, &first};
    int step = 0;
    for (const QByteArray* state : order) {
        ASSERT_TRUE(w.dock->restoreStateFromXml(*state));
        DockFixture::settle();
        for (SectionWidget* section : w.container()->sections())
            for (int i = 0; i < section->contents().size(); ++i) {
                // After a restore the active mark has to agree with the current index in every
                // section, so several tabs may be active at once.
                const bool active = section->tabAt(i)->isActiveTab();
                auto* label = section->contents()[i]->titleWidget()->findChild<QLabel*>("titleLabel");
                ASSERT_NE(label, nullptr);
                const std::string where = section->contents()[i]->title().toStdString() + " step " + std::to_string(step);
                EXPECT_EQ(active, i == section->currentIndex()) << where;
                // White text is the visible side of the active mark: a title is white exactly when
                // its tab is active.
                EXPECT_EQ(label->palette().color(QPalette::WindowText) == QColor(Qt::white), active) << where;
            }
        ++step;
    }
}

// A title's parts follow their tab's active mark under a sheet that keys their look on it:
// rules in the widget's sheet or the application's, whose subject names the part's type, a
// base class of it or only an id, or follows a comment, another selector and a child
// combinator; a font size keyed on it comes and goes. The icon label, hidden while the mark
// changed, shows the look it has now.
TEST(MainDockState, TitlePartsFollowTheirTabsMark) {
    // One style rule and the part it should reach. The rule goes either to the whole application
    // or to the dock widget, and the part is found by its object name.
    struct Case {
        bool appSheet;
        const char* rule;
        const char* part;
        QColor mark;
        int markPixelSize = 0;  // the font's size the mark gives instead of a colour
    } cases[] = {
        {false, R"(SectionTitleWidget[activeTab="true"] QToolButton { color: rgb(1, 2, 3); })", "hideButton",
         QColor(1, 2, 3)},
        {true, R"(SectionTitleWidget[activeTab="true"] QAbstractButton { color: rgb(1, 2, 3); })", "hideButton",
         QColor(1, 2, 3)},
        {false, R"(SectionTitleWidget[activeTab="true"] #hideButton { color: rgb(1, 2, 3); })", "hideButton",
         QColor(1, 2, 3)},
        {false, R"(IconTitleWidget[activeTab="true"] { color: rgb(1, 2, 3); })", "iconTitleWidget", QColor(1, 2, 3)},
        {false, R"(/* { */ QFrame, SectionTitleWidget[activeTab="true"] IconTitleWidget>QToolButton { color: rgb(1, 2, 3); })",
         "hideButton", QColor(1, 2, 3)},
        {false, "", "iconLabel", QColor(Qt::white)},
        {false, R"(IconTitleWidget QLabel[activeTab="true"] { font-size: 15px; })", "titleLabel", QColor(), 15},
    };
    struct AppSheet {
        // Runs even when an assertion leaves the test early. The application's sheet is shared by
        // the whole process and would otherwise restyle the tests that follow.
        ~AppSheet() { qApp->setStyleSheet(QString()); }
    } resetAppSheet;
    for (const Case& c : cases) {
        const std::string where = std::string(c.rule) + " on " + (c.appSheet ? "the application" : "the widget");
        DockWindow w;
        w.show();
        SectionWidget* section = w.add("P1");
        w.add("P2", section);
        // On the dock the rule is appended to the sheet it already has, which keeps the dock's own
        // look. The case with an empty rule rests on that sheet alone.
        if (c.appSheet)
            qApp->setStyleSheet(c.rule);
        else
            w.dock->setStyleSheet(w.dock->styleSheet() + c.rule);
        DockFixture::settle();
        auto part = [&](const char* title) {
            // The part can be the title widget itself, as for "iconTitleWidget", or a named child
            // of it.
            QWidget* title_ = w.panel(title)->titleWidget();
            return title_->objectName() == c.part ? title_ : title_->findChild<QWidget*>(c.part);
        };
        // P2 was added last and is current already, so the test starts there, goes to P1 and comes
        // back. Each title thus both loses and gains the mark.
        for (int current : {1, 0, 1}) {
            section->setCurrentIndex(current);
            DockFixture::settle();
            // Shown after the mark has changed, so a part that was hidden during the change has to
            // have the right look when it appears.
            for (const char* title : {"P1", "P2"}) part(title)->show();
            for (int i = 0; i < 2; ++i) {
                QWidget* p = part(i ? "P2" : "P1");
                ASSERT_NE(p, nullptr) << where;
                // The colour is read through the part's own foreground role, since buttons and
                // labels take their text colour from different palette roles.
                const bool marked = c.markPixelSize ? p->font().pixelSize() == c.markPixelSize
                                                    : p->palette().color(p->foregroundRole()) == c.mark;
                EXPECT_EQ(marked, i == current) << where << ", panel " << i << " of current " << current;
                if (c.markPixelSize && i != current) {
                    // The size has to return to 12 on the unmarked tab, not merely differ from 15.
                    EXPECT_EQ(p->font().pixelSize(), 12) << where;
                }
            }
        }
        // Cleared after each case too, so an application rule does not carry over into the next
        // window.
        qApp->setStyleSheet(QString());
    }
}

// A panel that floated docks again with the look a new tab gives it: by call or by state, after
// its window was closed, after the sheet changed while it floated (a rule on the tabs' section
// then sets the titles' font), and after a state put it away from its window, when its title
// widget has no parent. The panel floats from a current tab or another one. No tab is left over.
TEST(MainDockState, FloatingPanelsDockAgainWithTheLookOfANewTab) {
    using Step = std::function<void(DockWindow&)>;
    // A state of the window's own panels, P2 as given.
    auto state = [](DockWindow& w, const char* second, const char* rest) {
        // Puts P1 alone in the first section. The second section comes from the caller, as does
        // whatever follows the splitter, such as a floating or a hidden panel.
        QString xml = QString(R"(<QtAdvancedDockingSystem Version="1" UserVersion="1" Containers="1">)"
                              R"(<Container Version="1"><Splitter Orientation="Horizontal" Sizes="400,400">)"
                              R"(<Section CurrentIndex="0"><Content Name="P1"/></Section>)") +
                      second + "</Splitter>" + rest + "</Container></QtAdvancedDockingSystem>";
        // A state refers to panels by unique name, whose number depends on how many panels the
        // process has made before, so the readable titles are swapped for the names here.
        // Including the quotes makes just whole attribute values match.
        for (const QString t : {"P1", "P2", "P3"}) xml.replace("\"" + t + "\"", "\"" + w.panel(t)->uniqueName() + "\"");
        return xml.toUtf8();
    };
    const Step floatByCall = [](DockWindow& w) {
        w.container()->floatSectionContent(w.panel("P2"), QRect(300, 200, 240, 160));
    };
    const Step floatByState = [&](DockWindow& w) {
        EXPECT_TRUE(w.dock->restoreStateFromXml(
            state(w, R"(<Section CurrentIndex="0"><Content Name="P3"/></Section>)",
                  R"(<Floating Name="P2" X="300" Y="200" Width="240" Height="160" Shown="1"/>)")));
    };
    const Step dockByCall = [](DockWindow& w) {
        // Added to the centre of P3's section, P2 goes behind P3 and becomes its current tab.
        w.container()->addSectionContent(w.panel("P2"), w.container()->sectionOf(w.panel("P3")), CenterDropArea);
    };
    const Step dockByState = [&](DockWindow& w) {
        // Names the same place as docking by call: index 1 in the second section, and current
        // there.
        EXPECT_TRUE(w.dock->restoreStateFromXml(
            state(w, R"(<Section CurrentIndex="1"><Content Name="P3"/><Content Name="P2"/></Section>)", "")));
    };
    const Step closeWindow = [](DockWindow& w) {
        // Uses the window's own close button, after which the panel can still be docked by call.
        w.container()->floatingOf(w.panel("P2"))->titleBar()->closeButton()->click();
    };
    const Step restyle = [](DockWindow& w) {
        // Reaches labels inside a SectionWidget. A title in a floating window is outside one at
        // that time, so it must take up the 15 pixel size when it docks.
        w.dock->setStyleSheet(w.dock->styleSheet() + " SectionWidget QLabel { font-size: 15px; }");
    };
    const Step putAwayByState = [&](DockWindow& w) {
        EXPECT_TRUE(w.dock->restoreStateFromXml(state(w, R"(<Section CurrentIndex="0"><Content Name="P3"/></Section>)",
                                                      R"(<Hidden Name="P2" Section="1" Index="1"/>)")));
        DockFixture::settle();
        // Processing events does not carry out deleteLater calls made outside an event loop, so
        // pending deletions are sent explicitly before counting what is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With its window gone and no tab made for it, the title widget belongs to no parent until
        // the panel is shown again.
        EXPECT_EQ(w.panel("P2")->titleWidget()->parentWidget(), nullptr);
        // P1 and P3 each have a tab; the put away panel must not leave one behind.
        EXPECT_EQ(w.container()->findChildren<SectionTitleWidget*>().size(), 2);
    };
    // The hidden entry recorded section 1 and index 1, so showing P2 puts it behind P3, where the
    // other cases dock it.
    const Step show = [](DockWindow& w) { w.dock->SetContentVisible(true, "P2"); };
    // Index 1 in [*P1 P2] is P2. Used first in a case, it makes P2 float from being the current
    // tab rather than from behind another one.
    const Step current = [](DockWindow& w) { w.container()->sectionOf(w.panel("P2"))->setCurrentIndex(1); };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int fontSize;
    } cases[] = {
        {"float and dock by call", {floatByCall, dockByCall}, 12},
        {"float the current tab and dock by call", {current, floatByCall, dockByCall}, 12},
        {"float and dock by state", {floatByState, dockByState}, 12},
        {"float by state, dock by call", {floatByState, dockByCall}, 12},
        {"float by call, dock by state", {floatByCall, dockByState}, 12},
        {"window closed, then docked", {floatByCall, closeWindow, dockByCall}, 12},
        {"sheet changed while floating", {floatByCall, restyle, dockByCall}, 15},
        {"sheet changed while the current tab floats", {current, floatByCall, restyle, dockByCall}, 15},
        {"put away from its window, shown again", {floatByCall, putAwayByState, show}, 12},
    };
    for (const auto& c : cases) {
        // Each case starts from [*P1 P2] beside [*P3] in a new window, so a changed sheet or
        // leftover tab cannot reach the next case.
        DockWindow w;
        w.show();
        SectionWidget* first = w.add("P1");
        w.add("P2", first);
        w.add("P3", first, RightDropArea);
        first->setCurrentIndex(0);
        DockFixture::settle();
        for (const Step& step : c.steps) {
            step(w);
            DockFixture::settle();
            // Old tabs and windows that a step discarded are deleted here, so the next step meets
            // a settled window and the final count finds just live tabs.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The routes differ, but they must all end in the same arrangement, with P1 alone and P2
        // current behind P3.
        EXPECT_EQ(w.arrangement().toStdString(), "h([*P1] [P3 *P2])") << c.name;
        EXPECT_EQ(w.container()->findChildren<SectionTitleWidget*>().size(), 3) << c.name;
        for (SectionWidget* section : w.container()->sections())
            for (int i = 0; i < section->contents().size(); ++i) {
                const SectionContent::RefPtr sc = section->contents()[i];
                const std::string where = std::string(c.name) + ": " + sc->title().toStdString();
                // The title widget must sit inside the tab that stands for it, not in an old
                // window or another tab.
                EXPECT_TRUE(section->tabAt(i)->isAncestorOf(sc->titleWidget())) << where;
                EXPECT_TRUE(sc->titleWidget()->isVisible()) << where;
                auto* label = sc->titleWidget()->findChild<QLabel*>("titleLabel");
                // The current tab's title is white and the others have the dark default, as on a
                // tab that was never moved.
                EXPECT_EQ(label->palette().color(QPalette::WindowText),
                          i == section->currentIndex() ? QColor(Qt::white) : QColor("#333333"))
                    << where;
                EXPECT_EQ(label->font().pixelSize(), c.fontSize) << where;
            }
    }
}

TEST(MainDockState, RestoreFromXml) {
    // Two arrangements of the same panels; their container elements go into hand-made documents.
    DockWindow a;
    a.arrange();
    const QString arranged = a.arrangement();
    const QByteArray first = a.dock->SaveDockState();
    a.rearrange();
    const QString rearranged = a.arrangement();
    ASSERT_NE(arranged, rearranged);
    const QByteArray second = a.dock->SaveDockState();
    auto containerOf = [](const QByteArray& xml) {
        // The root's Containers attribute does not match, because the search text includes the
        // opening bracket. The 12 is the length of the closing tag, so the piece ends right behind
        // it.
        const qsizetype from = xml.indexOf("<Container");
        return xml.mid(from, xml.indexOf("</Container>") + 12 - from);
    };
    // This head leaves out the user version and the number of containers that a saved state has;
    // the documents built with it are still read.
    const QByteArray head = "<?xml version=\"1.0\"?><QtAdvancedDockingSystem Version=\"1\">";
    const QByteArray tail = "</QtAdvancedDockingSystem>";

    // The result and the arrangement are separate expectations. "cut short" loses 10 characters of
    // the 26 character closing root tag, so the container before it is whole and is applied
    // although the call gives false. "no container" is the reverse: the call succeeds and changes
    // nothing.
    const struct {
        const char* name;
        QByteArray xml;
        bool result;
        const char* log;  // null: no line at all; empty: not checked
        const QString* arrangement;
    } cases[] = {
        {"empty", QByteArray(), false, nullptr, &rearranged},
        {"other root", "<Layout><Container/></Layout>", false, "not QtAdvancedDockingSystem", &rearranged},
        {"not XML", "garbage", false, "not QtAdvancedDockingSystem", &rearranged},
        {"own state", first, true, "", &arranged},
        // The second element goes in as index 1: it is read but does not take the place of the first.
        {"two containers", head + containerOf(first) + containerOf(second) + tail, true, "", &arranged},
        {"second malformed", head + containerOf(first) + "<Container><Splitter/></Container>" + tail, false,
         "restoreContainerState faild ", &arranged},
        {"cut short", first.left(first.size() - 10), false, "malformed state", &arranged},
        {"no container", head + "<Other/>" + tail, true, "", &rearranged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the rearranged state, so a document that is applied shows as a
        // change and one that is refused shows as none.
        a.rearrange();
        ASSERT_EQ(a.arrangement(), rearranged);
        // Started after the rearranging, so just the lines of the restore are looked at.
        LogCapture log;
        EXPECT_EQ(a.dock->restoreStateFromXml(c.xml), c.result);
        // A null log asks for silence, an empty one leaves the messages unchecked, and other text
        // must occur in a line.
        if (!c.log) {
            EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join('|').toStdString();
        } else if (*c.log) {
            EXPECT_TRUE(log.has(c.log)) << LogCapture::lines().join('|').toStdString();
        }
        DockFixture::settle();
        EXPECT_EQ(a.arrangement(), *c.arrangement);
    }
}

// Gives each layout test a temporary folder of its own and a path for its INI file. The file does
// not exist until a test writes it.
class MainDockLayouts : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ini;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath("layouts.ini");
    }
};

TEST_F(MainDockLayouts, SavedLayoutRestoresTheArrangement) {
    DockWindow w;
    w.arrange();
    const QString saved = w.arrangement();
    // The last argument is opaque data for the window around the dock; a restore hands it back
    // through SigRestoreMainWindow.
    ASSERT_TRUE(w.dock->saveCustomLayout("Mine", ini, "OUTER"));
    EXPECT_EQ(w.dock->getAllLayoutName(ini), QStringList({"Mine"}));
    w.rearrange();
    ASSERT_NE(w.arrangement(), saved);

    RestoreEvents seen(*w.dock);
    EXPECT_TRUE(w.dock->restoreCustomLayout("Mine", ini));
    DockFixture::settle();
    EXPECT_EQ(w.arrangement(), saved);
    ASSERT_EQ(w.container()->floatings().size(), 1);
    EXPECT_EQ(w.container()->floatings().first()->content(), w.panel("P5"));
    // The outer data comes before the list of hidden panels, and each is reported once.
    EXPECT_EQ(seen.events, QStringList({"outer:OUTER", "hidden:P2"}));

    // A layout that is not there: nothing changes, the hidden list still comes.
    seen.events.clear();
    EXPECT_FALSE(w.dock->restoreCustomLayout("Absent", ini));
    EXPECT_EQ(w.arrangement(), saved);
    EXPECT_EQ(seen.events, QStringList({"hidden:P2"}));
}

TEST_F(MainDockLayouts, SaveIsRefusedWhenTheNameIsTaken) {
    DockWindow w;
    w.arrange();
    // The last user layout takes up a name as well, although it does not appear in the list of
    // layouts.
    w.dock->saveLastUserLayout("Last", ini, QByteArray());
    ASSERT_TRUE(w.dock->saveCustomLayout("Mine", ini, QByteArray()));
    // Refusals are checked on the file's bytes, so even a rewrite with a changed order would be
    // noticed.
    const QByteArray before = fileBytes(ini);
    for (const char* name : {"Mine", "Last"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(w.dock->saveCustomLayout(name, ini, "OUTER"));
        EXPECT_TRUE(log.has("saveCustomLayout") && log.has("groupname is exsit"));
        EXPECT_EQ(fileBytes(ini), before);
    }
    // Three built-in names and the empty one are refused without any entry in the file.
    for (const char* name : {"默认布局", "简洁布局", "两列布局", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(w.dock->saveCustomLayout(QString::fromUtf8(name), ini, "OUTER"));
        EXPECT_EQ(fileBytes(ini), before);
    }
    // A built-in name never creates the file either.
    const QString fresh = dir.filePath("fresh.ini");
    EXPECT_FALSE(w.dock->saveCustomLayout(QString::fromUtf8("默认布局"), fresh, "OUTER"));
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(MainDockLayouts, LastUserLayoutAndOuterGeometry) {
    DockWindow w;
    w.arrange();
    w.dock->saveCustomLayout("WithoutOuter", ini, QByteArray());
    w.dock->saveLastUserLayout("Last", ini, QByteArray());
    QSettings s(ini, QSettings::IniFormat);
    // Saving the last user layout adds its group but not its name, so the list holds just the
    // custom layout.
    EXPECT_EQ(s.value("groups").toStringList(), QStringList({"WithoutOuter"}));
    // The two ways of saving treat empty outer data differently: the last user layout gets the key
    // with an empty value, while the custom layout gets no such key.
    EXPECT_TRUE(s.contains("Last/OuterGeometry"));
    EXPECT_TRUE(s.value("Last/OuterGeometry").toByteArray().isEmpty());
    EXPECT_FALSE(s.contains("WithoutOuter/OuterGeometry"));
    // The stored values must be the bytes the dock gives at this moment; the window has not been
    // touched since the save.
    EXPECT_EQ(s.value("Last/DockingState").toByteArray(), w.dock->SaveDockState());
    EXPECT_EQ(s.value("Last/Geometry").toByteArray(), w.dock->saveGeometry());

    w.rearrange();
    RestoreEvents seen(*w.dock);
    EXPECT_TRUE(w.dock->restoreCustomLayout("Last", ini));
    // An empty outer value counts as none on restore: just the hidden list is reported.
    EXPECT_EQ(seen.events, QStringList({"hidden:P2"}));
}

TEST_F(MainDockLayouts, RenameKeepsTheLayoutButNotTheOuterGeometry) {
    DockWindow w;
    w.arrange();
    const QString saved = w.arrangement();
    ASSERT_TRUE(w.dock->saveCustomLayout("A", ini, "OUTER-A"));
    w.rearrange();
    ASSERT_TRUE(w.dock->saveCustomLayout("B", ini, "OUTER-B"));
    QByteArray geometry, state;
    {
        // The settings object is closed at the end of the block, before the rename works on the
        // same file.
        QSettings s(ini, QSettings::IniFormat);
        geometry = s.value("A/Geometry").toByteArray();
        state = s.value("A/DockingState").toByteArray();
    }
    ASSERT_TRUE(w.dock->updateLayoutName("A", QString::fromUtf8("甲"), ini));
    {
        QSettings s(ini, QSettings::IniFormat);
        // The new name takes the old one's position in the list instead of going to the end.
        EXPECT_EQ(s.value("groups").toStringList(), QStringList({QString::fromUtf8("甲"), "B"}));
        EXPECT_EQ(s.value(QString::fromUtf8("甲/Geometry")).toByteArray(), geometry);
        EXPECT_EQ(s.value(QString::fromUtf8("甲/DockingState")).toByteArray(), state);
        // The old group must be gone, and the untouched layout B keeps its outer data.
        EXPECT_FALSE(s.childGroups().contains("A"));
        EXPECT_EQ(s.value("B/OuterGeometry").toByteArray(), QByteArray("OUTER-B"));
    }
    RestoreEvents seen(*w.dock);
    EXPECT_TRUE(w.dock->restoreCustomLayout(QString::fromUtf8("甲"), ini));
    DockFixture::settle();
    EXPECT_EQ(w.arrangement(), saved);
    // The rename dropped the outer data, so no outer event precedes the hidden list although the
    // layout was saved with "OUTER-A".
    EXPECT_EQ(seen.events, QStringList({"hidden:P2"}));

    // Renaming onto a taken name, or from a name that is not a layout, writes nothing.
    const QByteArray before = fileBytes(ini);
    LogCapture log;
    EXPECT_FALSE(w.dock->updateLayoutName("B", QString::fromUtf8("甲"), ini));
    EXPECT_TRUE(log.has("updateLayoutName") && log.has("groupname is exsit"));
    EXPECT_FALSE(w.dock->updateLayoutName("Nope", "C", ini));
    // Renaming a layout to its own name counts as a taken name.
    EXPECT_FALSE(w.dock->updateLayoutName("B", "B", ini));
    EXPECT_EQ(fileBytes(ini), before);
    // Removing takes away both the entry in the list and the group with its data.
    EXPECT_TRUE(w.dock->removeLayoutName("B", ini));
    EXPECT_EQ(w.dock->getAllLayoutName(ini), QStringList({QString::fromUtf8("甲")}));
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).childGroups().contains("B"));
}

TEST_F(MainDockLayouts, NamesOutsideTheListAreLeftAlone) {
    // "Last" is a group (the last user layout) but not a listed layout; "Ghost" is listed only.
    DockWindow w;
    w.arrange();
    ASSERT_TRUE(w.dock->saveCustomLayout("Mine", ini, QByteArray()));
    w.dock->saveLastUserLayout("Last", ini, "OUTER");
    {
        // Leaving the block writes the changed list, so the bytes read next already contain it.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("groups", QStringList({"Mine", "Ghost"}));
    }
    const QByteArray before = fileBytes(ini);
    // A layout must be listed and have its group to be removed: "Last" lacks the first, "Ghost"
    // the second and "Nope" both.
    EXPECT_FALSE(w.dock->removeLayoutName("Last", ini));
    EXPECT_FALSE(w.dock->removeLayoutName("Ghost", ini));
    EXPECT_FALSE(w.dock->removeLayoutName("Nope", ini));
    EXPECT_FALSE(w.dock->updateLayoutName("Last", "Renamed", ini));
    // "Ghost" has no data, but being in the list is enough to make the name taken.
    EXPECT_FALSE(w.dock->updateLayoutName("Mine", "Ghost", ini));
    EXPECT_EQ(fileBytes(ini), before);
}

TEST_F(MainDockLayouts, UnsafeNamesAreRefused) {
    DockWindow w;
    w.arrange();
    ASSERT_TRUE(w.dock->saveCustomLayout("a", ini, "OUTER"));
    const QByteArray before = fileBytes(ini);
    // QSettings uses the slash to separate groups and treats a backslash as a separator too, so
    // such names would reach into other groups. The name "groups" is the key of the list itself.
    for (const char* name : {"a/b", "a\\b", "/Geometry", "groups", "x/groups"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(w.dock->saveCustomLayout(name, ini, "OUTER"));
        // A new name for an existing layout has to meet the same conditions as the name of a new
        // one.
        EXPECT_FALSE(w.dock->updateLayoutName("a", name, ini));
        EXPECT_EQ(fileBytes(ini), before);
    }
    EXPECT_FALSE(w.dock->updateLayoutName("a", QString(), ini));
    EXPECT_FALSE(w.dock->updateLayoutName("a", QString::fromUtf8("默认布局"), ini));
    EXPECT_EQ(fileBytes(ini), before);
    EXPECT_EQ(w.dock->getAllLayoutName(ini), QStringList({"a"}));
}

TEST_F(MainDockLayouts, UnwritableFileGivesFalse) {
    DockWindow w;
    w.arrange();
    struct Case {
        const char* name;
        QString path;
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("adir.ini"));
    writeFile(dir.filePath("plain"), "x");
    // Two paths at which no file can be written: one is a folder, and the other treats a plain
    // file as a folder.
    const Case cases[] = {
        {"a folder", dir.filePath("adir.ini")},
        {"below a plain file", dir.filePath("plain/layouts.ini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = fileBytes(c.path);
        EXPECT_FALSE(w.dock->saveCustomLayout("New", c.path, "OUTER"));
        EXPECT_FALSE(w.dock->updateLayoutName("Old", "New", c.path));
        EXPECT_FALSE(w.dock->removeLayoutName("Old", c.path));
        // This call returns nothing to check, so the unchanged path is what shows that it wrote
        // nothing.
        w.dock->saveLastUserLayout("Last", c.path, "OUTER");
        EXPECT_EQ(fileBytes(c.path), before);
    }
}

TEST_F(MainDockLayouts, FreeNames) {
    const QString p = QString::fromUtf8("自定义布局-");
    // The lowest free number is taken, padded to two digits: 01 and 03 give 02, and 01 to 09 give
    // 10. Numbers are compared by value, so an unpadded 1 takes up 01, and a name counts even with
    // other text around the pattern. 99999999999 does not fit an int and blocks no number, so 01
    // is free.
    const struct {
        QStringList groups;
        QString expected;
    } cases[] = {
        {{}, p + "01"},
        {{"Mine", QString::fromUtf8("默认布局")}, p + "01"},
        {{p + "01", p + "03"}, p + "02"},
        {{p + "1", p + "2"}, p + "03"},
        {{p + "03", p + "01", p + "02"}, p + "04"},
        {{p + "02"}, p + "01"},
        {{p + "09", p + "01", p + "02", p + "03", p + "04", p + "05", p + "06", p + "07", p + "08"}, p + "10"},
        {{"x" + p + "01y"}, p + "02"},
        {{p + "99999999999"}, p + "01"},
        // A number read as 0 or a repeat is passed over: the name given is never one in the list.
        {{p + "99999999999", p + "01"}, p + "02"},
        {{p + "01", p + "01", p + "02"}, p + "03"},
    };
    DockWindow w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups.join(',').toStdString());
        // The cases share one path. Without the removal, the case with an empty list would still
        // see the names of an earlier round.
        QFile::remove(ini);
        if (!c.groups.isEmpty()) writeGroups(ini, c.groups);
        EXPECT_EQ(w.dock->generateLayoutName(ini), c.expected);
    }
}

// Cases that need another locale or another user run in child processes of this program.
const char* const childStepVar = "ZV_MAINDOCK_CHILD_STEP";

// Runs the step in a child of this program.
int runChildStep(const char* step, const QString& ini, const char* lang = "C.UTF-8") {
    QProcess child;
    // The child gets this process's environment with a few changes: the step to run, the INI path
    // and the locale. LC_ALL is set along with LANG because it takes precedence over it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(childStepVar, step);
    env.insert("ZV_MAINDOCK_INI", ini);
    env.insert("LANG", lang);
    env.insert("LC_ALL", lang);
    env.remove("XDG_RUNTIME_DIR");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs just the one test that reads the step from the environment.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MainDockChildStep.Run"});
    EXPECT_TRUE(child.waitForFinished(60000));
    // A crash is given as -1, so it cannot be mistaken for an exit code the child chose.
    const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    const QByteArray output = child.readAll();
    EXPECT_EQ(code, 0) << output.toStdString();
    // The exit code is 0 as well when the test was skipped or the filter matched nothing, so the
    // output must name it as passed.
    EXPECT_TRUE(output.contains("[       OK ] MainDockChildStep.Run")) << output.toStdString();
    return code;
}

// A read-only file refuses every change and stays as it was.
void readOnlyStep() {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("readonly.ini");
    // "Old" gets both a list entry and a group, so its rename and removal can fail just because of
    // the file.
    writeGroups(ini, {"Old"});
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Old/Geometry", QByteArray("G"));
    }
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = fileBytes(ini);
    // Permission bits stop no root: until the end of the step files are opened as a user they do
    // stop (then as root again, so the folder can be removed and the exit checks read their files).
    struct FileUser {
        // Set once the identity is about to change, so the destructor restores root even when the
        // assertion after the change leaves the step early.
        bool dropped = false;
        ~FileUser() {
            if (!dropped) return;
            setfsuid(0);
            setfsgid(0);
        }
    } fileUser;
    if (geteuid() == 0) {
        // A temporary folder is open to its owner alone. The other user needs to read and enter it
        // to reach the INI file at all.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                          QFileDevice::ExeOther));
        fileUser.dropped = true;
        // Changes the identity used for file access only; the process stays root otherwise, which
        // is what allows the way back.
        setfsuid(65534);
        setfsgid(65534);
        // setfsuid reports no error. Called with -1 it changes nothing and returns the identity in
        // force, which shows whether the change took effect.
        ASSERT_EQ(setfsuid(static_cast<uid_t>(-1)), 65534);
    }
    DockWindow w;
    w.arrange();
    EXPECT_FALSE(w.dock->saveCustomLayout("New", ini, "OUTER"));
    EXPECT_FALSE(w.dock->updateLayoutName("Old", "New", ini));
    EXPECT_FALSE(w.dock->removeLayoutName("Old", ini));
    // Gives no result, so the comparison of the bytes below covers it.
    w.dock->saveLastUserLayout("Last", ini, "OUTER");
    EXPECT_EQ(fileBytes(ini), before);
    // Reading still works for the other user, and the list is as it was.
    EXPECT_EQ(w.dock->getAllLayoutName(ini), QStringList({"Old"}));
}

TEST(MainDockChildStep, Run) {
    const QByteArray step = qgetenv(childStepVar);
    // In a normal run of the whole program the variable is not set and this test does nothing.
    if (step.isEmpty()) GTEST_SKIP() << "run by the cases that need a child process";
    if (step == "readonly") return readOnlyStep();
    const QString ini = qEnvironmentVariable("ZV_MAINDOCK_INI");
    // Titles outside ASCII, in the order of roles arrange() expects: the second is hidden and the
    // fifth floats.
    const QStringList titles = {"文件浏览器", "工作区", "编辑器", "命令行窗口", "历史记录"};
    DockWindow w;
    w.arrange(titles);
    if (step == "save") {
        ASSERT_TRUE(w.dock->saveCustomLayout(QString::fromUtf8("我的布局"), ini, "OUTER"));
    } else {
        // Everything in one section first, so a failed restore shows.
        SectionWidget* into = w.container()->sectionOf(w.panel(titles[0]));
        // The second panel is hidden by arrange() and has to be shown before it can be moved with
        // the others.
        w.dock->SetContentVisible(true, titles[1]);
        for (const QString& t : titles.mid(1)) w.container()->addSectionContent(w.panel(t), into, CenterDropArea);
        ASSERT_TRUE(w.dock->restoreCustomLayout(QString::fromUtf8("我的布局"), ini));
        DockFixture::settle();
    }
    // Each step writes its own file beside the INI file, such as "layouts.ini.save", where the
    // parent looks for it.
    QFile out(ini + "." + step);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The docked arrangement and the hidden titles, divided by a bar, in one text that the parent
    // can compare.
    out.write((w.arrangement() + "|" + w.dock->GetAllHideWindowName().join(',')).toUtf8());
}

TEST(MainDockChild, LayoutRestoresUnderAnotherLocale) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("layouts.ini");
    // Runs a step in a child and returns what that child wrote; a step that wrote no file gives
    // "<absent>".
    auto run = [&](const char* step, const char* lang) {
        runChildStep(step, ini, lang);
        return QString::fromUtf8(fileBytes(ini + "." + step));
    };
    // Saved under a Chinese locale and restored under the plain C one, so titles and layout name
    // must not depend on the locale's encoding.
    const QString saved = run("save", "zh_CN.UTF-8");
    const QString restored = run("restore", "C");
    // Needed beside the comparison: if both children failed to write, both texts would be
    // "<absent>" and equal.
    EXPECT_TRUE(saved.contains(QString::fromUtf8("文件浏览器"))) << saved.toStdString();
    EXPECT_EQ(restored, saved);
}

// The step makes its own folder and file, so no INI path is passed.
TEST(MainDockChild, ReadOnlyFileGivesFalse) { runChildStep("readonly", QString(), "C.UTF-8"); }

}  // namespace
