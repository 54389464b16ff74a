// Topics to pages through the help database's access layer, and the name search.
#include "help_fixture.hpp"

#include "zelvara/zv_io_qt/help_lookup.hpp"

#include <zelvara/ZxViewBase/help_service.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "box_watcher.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The port is set again before each test because one of them changes it for the whole process. The
// browser member is built before SetUp and lives through the test body, so pages opened there
// reach no real browser.
class HelpLookup : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::useHelpDatabase();
        fixture::setServerPort(8765);
    }
    fixture::Browser browser;
};

}  // namespace

// A topic is trimmed before the lookup, and each row with that name opens one page. The address
// uses relurl, or url where relurl is empty: plot gives /doc/plot.html and then
// /url/plot_more.html. A topic of blanks opens the server's root.
TEST_F(HelpLookup, TopicsOpenTheirPagesInRowOrder) {
    struct Case {
        const char* topic;
        QStringList pages;
    };
    const Case cases[] = {
        {"   ", {"http://127.0.0.1:8765"}},
        {"  plot ", {"http://127.0.0.1:8765/doc/plot.html", "http://127.0.0.1:8765/url/plot_more.html"}},
        {"it's", {"http://127.0.0.1:8765/doc/its.html"}},
    };
    for (const Case& c : cases) {
        // A new browser for each case starts with an empty list and takes the schemes over from
        // the fixture's one.
        fixture::Browser fresh;
        Help::help(QString::fromUtf8(c.topic));
        EXPECT_EQ(fresh.opened(int(c.pages.size())), c.pages) << c.topic;
    }
}

// The warning quotes the topic as typed, blanks included, although the lookup trims it. "plo"
// finds nothing because names must match in full here, and the text with quotes is looked up as a
// plain name.
TEST_F(HelpLookup, AnUnknownTopicWarnsWithItsBlanksAndOpensNothing) {
    BoxWatcher boxes;
    for (const char* topic : {" nosuch ", "' or '1'='1", "plo"}) Help::help(QString::fromUtf8(topic));
    EXPECT_EQ(boxes.texts, QStringList({"找不到和 ' nosuch ' 相关的文档。", "找不到和 '' or '1'='1' 相关的文档。",
                                        "找不到和 'plo' 相关的文档。"}));
    EXPECT_TRUE(browser.opened(0).isEmpty());
}

TEST_F(HelpLookup, WithoutAServerPortNoPageOpens) {
    // The two ports differ in how they fail: with the empty one the registered function returns
    // false, with 0 it succeeds but delivers an unusable port. The empty topic is tried too, since
    // it needs no row.
    for (const std::optional<std::uint16_t> port : {std::optional<std::uint16_t>(), std::optional<std::uint16_t>(0)}) {
        fixture::setServerPort(port);
        Help::help("sum");
        Help::help("");
    }
    EXPECT_TRUE(browser.opened(0).isEmpty());
}

// The lookup by name is exact and fills whole rows; the search matches any part of a name and
// fills the name alone.
TEST_F(HelpLookup, RowsByNameAndTheNameSearch) {
    SqliteOperator db;
    const QList<w2dba> rows = db.queryFuncInfoByName("plot");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "plot");
    EXPECT_EQ(rows[0].url, "/url/plot.html");
    // pageUrl comes from the relurl column and stays empty when the column is, leaving the
    // fallback to the caller.
    EXPECT_EQ(rows[0].pageUrl, "/doc/plot.html");
    EXPECT_GT(rows[0].id, 0);
    EXPECT_TRUE(rows[1].pageUrl.isEmpty());
    EXPECT_TRUE(db.queryFuncInfoByName("' or 1=1 --").isEmpty());
    EXPECT_EQ(db.queryFuncInfoByName("it's").size(), 1);

    QStringList names;
    for (const w2dba& row : db.queryFuncNameByName("plo")) {
        names << row.name;
        EXPECT_TRUE(row.url.isEmpty());
        EXPECT_EQ(row.id, 0);
    }
    // Plotter shows that case is ignored, subplot that the match may start inside the name.
    // subplot has two rows but is listed once.
    EXPECT_EQ(names, QStringList({"plot", "plot3", "Plotter", "subplot"}));
    EXPECT_TRUE(db.isTableExist("function"));
    // The check for a table respects case, unlike the name search.
    EXPECT_FALSE(db.isTableExist("Function"));
}

TEST_F(HelpLookup, AMissingDatabaseIsToldOncePerRun) {
    BoxWatcher boxes;
    QTemporaryDir elsewhere;
    const QString kept = zelv::help::HelpDatabase::databasePath();
    // The temporary folder is empty, so the path names a file that does not exist.
    zelv::help::HelpDatabase::setDatabasePath(elsewhere.path() + "/help.db");
    for (int i = 0; i < 3; ++i) {
        SqliteOperator db;
        EXPECT_TRUE(db.queryFuncInfoByName("sum").isEmpty());
    }
    // The path is shared by the whole process, so it is put back before the last check for the
    // sake of later tests.
    zelv::help::HelpDatabase::setDatabasePath(kept);
    // Running the event loop for a moment lets a late second box show up and fail the count.
    QTest::qWait(100);
    EXPECT_EQ(boxes.texts, QStringList({"数据库文件不存在"}));
}

// Walks through the write side on an empty database: make the table, insert, delete a row, drop
// the table.
TEST_F(HelpLookup, MaintenanceMakesAndFillsTheSharedSchema) {
    QTemporaryDir dir;
    const QString kept = zelv::help::HelpDatabase::databasePath();
    zelv::help::HelpDatabase::setDatabasePath(dir.path() + "/help.db");
    QStringList seen;
    // -1 cannot come from a query, so it tells a step that was not reached from a query without
    // rows.
    int afterBadBatch = -1;
    bool tableGone = false;
    // A thread of its own: its connections are opened on the new file.
    std::thread worker([&] {
        SqliteOperator db;
        db.createTable();
        db.moreInsertData({{1, "alpha", "/u/a", "/p/a"}, {2, "beta", "/u/b", ""}});
        db.singleInsertData({3, "alpha", "/u/a2", "/p/a2"});
        // A second operator reads what the first one wrote, so the rows must not depend on the
        // object that inserted them.
        for (const w2dba& row : SqliteOperator().queryFuncInfoByName("alpha")) seen << row.pageUrl;
        // A batch with a clashing id adds none of its rows.
        db.moreInsertData({{4, "gamma", "/u/g", ""}, {1, "clash", "/u/c", ""}});
        afterBadBatch = int(db.queryFuncInfoByName("gamma").size());
        db.deleteData(1);
        // With id 1 deleted, the second alpha row remains, and its id 3 becomes the last entry of
        // seen.
        for (const w2dba& row : db.queryFuncInfoByName("alpha")) seen << QString::number(row.id);
        // The whole text has to be taken as one table name, which matches nothing; function must
        // still be there afterwards.
        db.deleteTable("function\" ; drop table x; --");
        EXPECT_TRUE(db.isTableExist("function"));
        db.deleteTable("function");
        tableGone = !db.isTableExist("function");
        // Qt ties a connection to the thread that opened it, so the worker closes its own before
        // it ends.
        zelv::help::HelpDatabase::closeConnections();
    });
    // Joining first keeps the path valid while the worker runs and makes its results readable
    // here.
    worker.join();
    zelv::help::HelpDatabase::setDatabasePath(kept);
    EXPECT_EQ(seen, QStringList({"/p/a", "/p/a2", "3"}));
    EXPECT_EQ(afterBadBatch, 0);
    EXPECT_TRUE(tableGone);
}
