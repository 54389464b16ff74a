/*
 * Checks the ordered list of tab records in ZvTabData and the width arithmetic of FitTabRun. A
 * TabInfo is passed by value, yet its copies reach the same heap cells for text, position and time
 * id, so a test can read a result through whichever copy it holds. The list fills in position and
 * time id when a record joins, renumbers after removals and inserts, and signals a removal while
 * the cells can still be read. The FitTabRun cases are pure tables: a run and one change go in,
 * the new run comes out.
 */
#include "tab_fixture.hpp"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct Data {
    ZvTabData data;
    void add(const QStringList& titles, const QStringList& hovers = {}) {
        for (int i = 0; i < titles.size(); ++i)
            data.AddData(makeRecord(titles[i], i < hovers.size() ? hovers[i] : QString(), 2, false), false);
    }
    QList<int> positions() const {
        QList<int> out;
        for (const TabInfo& r : data.records()) out << *r.index();
        return out;
    }
};

TEST(ZvTabData, AppendNumbersPositionsAndTimeIdsFromOneCounter) {
    Data d;
    d.add({"a", "b"});
    // Asking for an id uses one up: a and b hold 1 and 2, this call takes 3, and c therefore gets
    // 4 below.
    EXPECT_EQ(d.data.GetTimeId(), 3);
    d.add({"c"});
    EXPECT_EQ(d.positions(), (QList<int>{0, 1, 2}));
    QList<int> ids;
    for (const TabInfo& r : d.data.records()) ids << *r.timeId();
    EXPECT_EQ(ids, (QList<int>{1, 2, 4}));
}

TEST(ZvTabData, RemovingRenumbersAndTheNextAppendTakesTheFreePosition) {
    Data d;
    d.add({"a", "b", "c"});
    d.data.RemoveData(1);
    EXPECT_EQ(titlesOf(d.data.records()), (QStringList{"a", "c"}));
    EXPECT_EQ(d.positions(), (QList<int>{0, 1}));
    EXPECT_EQ(d.data.nextIndex(), 2);
    d.add({"d"});
    EXPECT_EQ(*d.data.records().last().index(), 2);
}

TEST(ZvTabData, LookupsMissWithTheEmptyRecord) {
    Data d;
    d.add({"a", "b", "c"});
    // A miss gives back a record with null cells and type 2 rather than a failure, so callers must
    // test index() or text() before dereferencing.
    for (const TabInfo& miss : {d.data.GetTabInfo(7), d.data.GetTabInfo(-1), d.data.GetTabInfo(QString("zz"))}) {
        EXPECT_EQ(miss.index(), nullptr);
        EXPECT_EQ(miss.text(), nullptr);
        EXPECT_EQ(miss.type, 2);
    }
    EXPECT_EQ(*d.data.GetTabInfo(QString("b")).index(), 1);
}

TEST(ZvTabData, RemovalByKeyTakesEveryMatchAndRenumbersTheRest) {
    struct Case {
        const char* name;
        // In the list built for each case, x stands at positions 0 and 3 with the same hover
        // title. Removal by title or hover title takes both; removal by record takes only the one
        // at 3, so it goes by identity and not by text.
        std::function<void(ZvTabData&)> remove;
        QStringList left;
    } cases[] = {
        {"title held twice", [](ZvTabData& d) { d.RemoveData(QString("x")); }, {"a", "b", "c"}},
        {"hover title", [](ZvTabData& d) { d.RemoveTabWithHoverTitle("/h/x"); }, {"a", "b", "c"}},
        {"no match", [](ZvTabData& d) { d.RemoveData(QString("q")); }, {"x", "a", "b", "x", "c"}},
        {"by identity", [](ZvTabData& d) { d.RemoveData(TabInfo(d.GetTabInfo(3))); }, {"x", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Data d;
        d.add({"x", "a", "b", "x", "c"}, {"/h/x", "/h/a", "/h/b", "/h/x", "/h/c"});
        c.remove(d.data);
        EXPECT_EQ(titlesOf(d.data.records()), c.left) << c.name;
        QList<int> expected;
        for (int i = 0; i < c.left.size(); ++i) expected << i;
        EXPECT_EQ(d.positions(), expected) << c.name;
    }
}

TEST(ZvTabData, HoverRemovalSkipsRecordsWithoutAHoverTitle) {
    ZvTabData data;
    // Built by hand because makeRecord always supplies a hover cell. This record has none, so the
    // search must pass over a null pointer instead of dereferencing it.
    data.AddData(TabInfo(nullptr, new QString("a"), nullptr, nullptr, 0), false);
    data.AddData(TabInfo(nullptr, new QString("b"), new QString(""), nullptr, 0), false);
    data.RemoveTabWithHoverTitle("");
    EXPECT_EQ(titlesOf(data.records()), (QStringList{"a"}));
}

TEST(ZvTabData, RemovingAllSignalsOncePerRecordWithLiveCells) {
    Data d;
    d.add({"a", "b", "c", "d", "e"});
    QStringList seen;
    // The slot dereferences the text, so each signal has to be sent before that record's cells are
    // freed.
    QObject::connect(&d.data, &ZvTabData::RemoveTabSignal, [&](TabInfo info) { seen << *info.text(); });
    d.data.RemoveData();
    EXPECT_EQ(seen.size(), 5);
    EXPECT_TRUE(d.data.records().isEmpty());
}

TEST(ZvTabData, CopiesKeptPastDeletionFindTheCellsEmpty) {
    ZvTabData data;
    QPointer<QWidget> widget = new QWidget;
    TabInfo owner(nullptr, new QString("a"), new QString("/h/a"), widget, 2);
    data.AddData(owner, false);
    TabInfo fromSignal;
    QObject::connect(&data, &ZvTabData::RemoveTabSignal, [&](TabInfo info) { fromSignal = info; });
    data.RemoveData(0);
    // One copy predates the add and the other was taken inside the signal. Both learn of the
    // deletion through what they share, so their accessors give null instead of a stale pointer.
    for (const TabInfo& kept : {owner, fromSignal}) {
        EXPECT_EQ(kept.index(), nullptr);
        EXPECT_EQ(kept.text(), nullptr);
        EXPECT_EQ(kept.hoverTitle(), nullptr);
        EXPECT_EQ(kept.timeId(), nullptr);
    }
    EXPECT_TRUE(widget.isNull());
}

TEST(ZvTabData, DestroyedDataFreesTheContentOfRecordsStillHeld) {
    QPointer<QWidget> widget = new QWidget;
    TabInfo owner(nullptr, new QString("a"), new QString("/h/a"), widget, 2);
    {
        ZvTabData data;
        data.AddData(owner, false);
    }
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(owner.text(), nullptr);
}

TEST(ZvTabData, InsertSignalsTheRecordItDisplaced) {
    Data d;
    d.add({"a", "b"});
    QStringList old;
    QObject::connect(&d.data, &ZvTabData::InsertTabSignal,
                     [&](TabInfo o, TabInfo) { old << (o.text() ? *o.text() : QString("<none>")); });
    TabInfo c = makeRecord("c", "", 2, false);
    d.data.AddData(c, false);
    // Takes c off the list but keeps its cells alive, so the same record can go back in at
    // position 1 and push b to 2.
    d.data.RemoveLastDataNoDelete();
    d.data.InsertData(1, c);
    TabInfo e = makeRecord("e", "", 2, false);
    d.data.AddData(e, false);
    d.data.RemoveLastDataNoDelete();
    d.data.InsertData(4, e);  // past the end: refused
    d.data.InsertData(3, e);
    EXPECT_EQ(old, (QStringList{"b", "<none>"}));
    EXPECT_EQ(titlesOf(d.data.records()), (QStringList{"a", "c", "b", "e"}));
    EXPECT_EQ(d.positions(), (QList<int>{0, 1, 2, 3}));
}

TEST(ZvTabData, RecordsOfTheDataAreNotAddedTwiceAndOthersAreNotFreed) {
    Data d;
    d.add({"a"});
    TabInfo a = d.data.records().first();
    QSignalSpy added(&d.data, &ZvTabData::AddDataSignal), removed(&d.data, &ZvTabData::RemoveTabSignal);
    d.data.AddData(a, false);
    d.data.InsertData(0, a);
    EXPECT_EQ(titlesOf(d.data.records()), (QStringList{"a"}));
    EXPECT_EQ(added.size(), 0);

    TabInfo stranger = makeRecord("s", "", 2, false);
    // Deleting a record the list does not hold leaves its cells alone, so the test still owns both
    // strings and frees them itself.
    d.data.DeleteTab(stranger);
    EXPECT_EQ(removed.size(), 0);
    ASSERT_NE(stranger.text(), nullptr);
    EXPECT_EQ(*stranger.text(), "s");
    delete stranger.text();
    delete stranger.hoverTitle();
}

// The run rules, without widgets.
TEST(FitTabRun, RunsAfterEachChange) {
    const std::vector<int> w120(10, 120);
    struct Case {
        const char* name;
        std::vector<int> widths;
        int available;
        // The index of the first shown tab and the number shown from there. Narrowing example: {2,
        // 4} covers tabs 2 to 5 and needs 480; at 370 with tab 5 current, tab 2 is dropped, which
        // leaves 360 and {3, 3}.
        TabRun run;
        // Narrowing drops tabs from the left when this one is the last shown, otherwise from the
        // right. For Reveal it is the tab to bring into view.
        int current;
        // The kind of change decides a tie. Appending keeps a run of exactly 500 in 500, while
        // widening reveals a tab only if the sum stays below the width: 400 plus 100 is refused at
        // 500 and accepted at 501.
        TabRunChange change;
        // Widening looks left first: from {3, 1} at 400 it adds tabs 2 and 1 for 360 and stops
        // before 480. A refill after a removal looks right first and turns left once the run ends
        // at the last tab.
        TabRun expected;
    } cases[] = {
        {"five appended into 500: the first leaves",
         {120, 120, 120, 120, 120},
         500,
         {0, 5},
         4,
         TabRunChange::Appended,
         {1, 4}},
        {"a run summing exactly to the width stays",
         {125, 125, 125, 125},
         500,
         {0, 4},
         3,
         TabRunChange::Appended,
         {0, 4}},
        {"a single tab wider than the row stays", {900}, 500, {0, 1}, 0, TabRunChange::Appended, {0, 1}},
        {"widening never reveals a tab reaching the width",
         {100, 100, 100, 100, 100},
         500,
         {0, 4},
         0,
         TabRunChange::Wider,
         {0, 4}},
        {"widening reveals while strictly below",
         {100, 100, 100, 100, 100},
         501,
         {0, 4},
         0,
         TabRunChange::Wider,
         {0, 5}},
        {"widening brings back the left first", w120, 400, {3, 1}, 3, TabRunChange::Wider, {1, 3}},
        {"widening to all from the left", w120, 2000, {3, 2}, 3, TabRunChange::Wider, {0, 10}},
        {"narrowing with the current last hides from the left", w120, 370, {2, 4}, 5, TabRunChange::Narrower, {3, 3}},
        {"narrowing with the current first hides from the right", w120, 370, {2, 4}, 2, TabRunChange::Narrower, {2, 3}},
        {"narrowing with a middle current hides from the right", w120, 250, {2, 4}, 3, TabRunChange::Narrower, {2, 2}},
        {"narrowing with the current outside ends, hiding from the right",
         w120,
         250,
         {2, 4},
         8,
         TabRunChange::Narrower,
         {2, 2}},
        {"narrowing never empties the run", w120, 10, {2, 4}, 5, TabRunChange::Narrower, {5, 1}},
        {"refill after the run ending at the last: one from the front",
         w120,
         500,
         {7, 3},
         8,
         TabRunChange::Removed,
         {6, 4}},
        {"refill fills from the back until one does not fit", w120, 500, {2, 2}, 2, TabRunChange::Removed, {2, 4}},
        {"an emptied run shows the last tab", w120, 500, {0, 0}, -1, TabRunChange::Removed, {9, 1}},
        {"an emptied run shows the last tab even when too wide",
         {120, 900},
         500,
         {0, 0},
         -1,
         TabRunChange::Removed,
         {1, 1}},
        {"reveal before the run makes it the first shown", w120, 500, {5, 4}, 1, TabRunChange::Reveal, {1, 4}},
        {"reveal after the run makes it the last shown", w120, 500, {0, 4}, 8, TabRunChange::Reveal, {5, 4}},
        {"reveal inside the run changes nothing", w120, 500, {2, 4}, 3, TabRunChange::Reveal, {2, 4}},
    };
    for (const Case& c : cases) {
        const TabRun got = FitTabRun(c.widths, c.available, c.run, c.current, c.change);
        EXPECT_EQ(got.first, c.expected.first) << c.name;
        EXPECT_EQ(got.count, c.expected.count) << c.name;
    }
}

TEST(FitTabRun, TheAppendedRunKeepsTheNewTabAndStaysLinear) {
    std::vector<int> widths(5000, 80);
    // Six tabs of 80 make 480 and a seventh would make 560, so the result is {4994, 6}, with the
    // appended tab still last.
    const TabRun got = FitTabRun(widths, 500, TabRun{0, 5000}, 4999, TabRunChange::Appended);
    EXPECT_EQ(got.last(), 4999);
    EXPECT_EQ(got.count, 6);
}

}  // namespace
