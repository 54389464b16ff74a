/*
 * Checks the help look-up against a copy of the built database with five added rows, and catches
 * the pages the service opens instead of letting a browser start. The database path and the
 * exported port are set once for the whole process, while the URL handler is installed and removed
 * around each fixture test. No server runs; the port only has to appear in the addresses. The last
 * test opens the built file itself.
 */
#include "zelvara/ZxViewBase/help_service.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

#include <QDesktopServices>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

using zelv::help::HelpDatabase;
using zelv::help::HelpEntry;
using zelv::help::HelpService;

// The URL handler calls the slot by its name, so open() has to remain a slot taking a QUrl.
// Because Q_OBJECT stands in a source file, the generated .moc file is included at the end.
class PageCatcher : public QObject {
    Q_OBJECT
public:
    QStringList pages;
public slots:
    void open(const QUrl& url) { pages << url.toString(); }
};

namespace {

std::uint16_t port = 9123;
// Hands out the address of port rather than its value, which is why port lives at namespace scope
// and not inside the function.
bool server_key(void*, void*& out) {
    out = &port;
    return true;
}

// The built database with a few rows, made once per process.
void use_fixture() {
    // Static, because the database path set below points into this folder and is used by tests
    // that run later.
    static QTemporaryDir dir;
    static bool made = false;
    if (made) return;
    made = true;
    const QString file = dir.path() + "/help.db";
    ASSERT_TRUE(QFile::copy(ZV_BUILT_HELP_DB, file));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Columns are name, relurl and domain. "plot" appears twice to give one name two pages,
        // and "a_b" contains a character that is a wildcard in SQL patterns.
        const char* rows[][3] = {{"plot", "/plot/plot.html", "graphics"},
                                 {"plot", "/plot/plot_options.html", "graphics"},
                                 {"plot3", "/plot/plot3.html", "graphics"},
                                 {"sum", "/math/sum.html", "math"},
                                 {"a_b", "/x/a_b.html", "misc"}};
        for (const auto& r : rows) {
            ASSERT_TRUE(q.prepare("insert into function (name, url, relurl, domain, type, tool_category)"
                                  " values (?, '', ?, ?, 'function', '')"));
            q.addBindValue(r[0]);
            q.addBindValue(r[1]);
            q.addBindValue(r[2]);
            ASSERT_TRUE(q.exec());
        }
    }
    // The database and query objects live in the block above because Qt requires them to be gone
    // before their connection is removed.
    QSqlDatabase::removeDatabase("fixture");
    HelpDatabase::setDatabasePath(file);
    zelv::register_export_function("start_http_server", server_key);
}

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        use_fixture();
        QDesktopServices::setUrlHandler("http", &catcher, "open");
    }
    // The catcher is destroyed with the fixture, so the handler must not go on pointing to it.
    void TearDown() override { QDesktopServices::unsetUrlHandler("http"); }
    PageCatcher catcher;
};

}  // namespace

TEST_F(Help, OpensEveryPageOfTheTrimmedNameAndTheMissingPageOtherwise) {
    struct Case {
        const char* topic;
        bool like;
        QStringList pages;
    };
    // The exact look-up trims the topic but does not match parts of a name: "plo" leads to the
    // missing page. The quoted text is just a name nobody has. The like form matches inside names,
    // so "lot3" finds plot3, and "%" finds nothing because no name contains that character.
    const Case cases[] = {
        {"  plot  ", false, {"http://127.0.0.1:9123/plot/plot.html", "http://127.0.0.1:9123/plot/plot_options.html"}},
        {"plo", false, {"http://127.0.0.1:9123/404.html"}},
        {"' or '1'='1", false, {"http://127.0.0.1:9123/404.html"}},
        {"lot3", true, {"http://127.0.0.1:9123/plot/plot3.html"}},
        {"a_", true, {"http://127.0.0.1:9123/x/a_b.html"}},
        {"_", true, {"http://127.0.0.1:9123/x/a_b.html"}},  // a literal underscore, not any character
        {"%", true, {"http://127.0.0.1:9123/404.html"}},
    };
    for (const auto& c : cases) {
        catcher.pages.clear();
        if (c.like)
            HelpService::helpLike(c.topic);
        else
            HelpService::help(c.topic);
        EXPECT_EQ(catcher.pages, c.pages) << c.topic;
    }
}

TEST_F(Help, NavigateToWithAndWithoutALeadingSlash) {
    HelpService::navigateTo("/index.html");
    HelpService::navigateTo("index.html");
    // Both calls must give exactly one slash between the port and the page.
    EXPECT_EQ(catcher.pages, QStringList({"http://127.0.0.1:9123/index.html", "http://127.0.0.1:9123/index.html"}));
}

TEST_F(Help, ThreadsUseConnectionsOfTheirOwnAndNeverTheDefaultOne) {
    QList<HelpEntry> main_entries;
    // This look-up gives the main thread its own connection before the others start; the count of
    // three below includes it.
    ASSERT_TRUE(HelpDatabase::lookup("sum", main_entries));
    QList<HelpEntry> a, b;
    bool ok_a = false, ok_b = false;
    QStringList seen_a, seen_b;
    std::thread ta([&] {
        for (int i = 0; i < 50; ++i) ok_a = HelpDatabase::lookup("plot", a);
        // Taken inside the thread, after its look-ups, while its own connection is still
        // registered. Qt's list covers the whole process.
        seen_a = QSqlDatabase::connectionNames();
    });
    std::thread tb([&] {
        for (int i = 0; i < 50; ++i) ok_b = HelpDatabase::lookupLike("plot", b);
        seen_b = QSqlDatabase::connectionNames();
    });
    ta.join();
    tb.join();
    EXPECT_TRUE(ok_a && ok_b);
    // Still 2 after fifty look-ups into the same list, so a look-up replaces the content and does
    // not append. The like form finds plot3 too, hence 3.
    EXPECT_EQ(a.size(), 2);
    EXPECT_EQ(b.size(), 3);
    ASSERT_EQ(main_entries.size(), 1);
    EXPECT_EQ(main_entries[0].relurl, "/math/sum.html");
    EXPECT_EQ(main_entries[0].name, "sum");
    EXPECT_EQ(main_entries[0].domain, "math");
    // The two lists are joined because neither has to show all connections: if one thread ends
    // before the other begins, they may hold main plus a and main plus b, which together still
    // make three.
    EXPECT_GE((QSet<QString>(seen_a.begin(), seen_a.end()) | QSet<QString>(seen_b.begin(), seen_b.end())).size(), 3)
        << "the two threads shared a connection";
    EXPECT_FALSE(QSqlDatabase::contains(QSqlDatabase::defaultConnection));
}

TEST(HelpDatabaseFile, TheBuiltDatabaseHasTheSchemaAndNoRows) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "built");
        db.setDatabaseName(ZV_BUILT_HELP_DB);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("pragma table_info(function)"));
        QStringList columns;
        while (q.next()) columns << q.value(1).toString();
        // Column 1 of the table_info result is the column name. The order is compared too, so
        // adding or moving a column in the schema means changing this list.
        EXPECT_EQ(columns, QStringList({"id", "name", "url", "relurl", "domain", "type", "tool_category"}));
        ASSERT_TRUE(q.exec("select count(*) from function"));
        ASSERT_TRUE(q.next());
        // This holds even after the fixture tests have run, because they insert their rows into a
        // copy.
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase("built");
}

#include "help_service_test.moc"
