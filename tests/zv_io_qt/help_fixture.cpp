#include "help_fixture.hpp"

#include <zelvara/ZxViewBase/help_service.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace fixture {
namespace {

std::optional<std::uint16_t> server_port;

// The folder is made on first use and lives until the process ends, so the database copy outlasts
// the single tests.
QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

void useHelpDatabase() {
    // QFile::copy refuses to overwrite, and the added rows must not be doubled, so the work is
    // done one time only.
    static bool made = false;
    if (made) return;
    made = true;
    const QString file = scratch().path() + "/help.db";
    ASSERT_TRUE(QFile::copy(ZV_BUILT_HELP_DB, file));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture_rows");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Two plot rows check order and the empty relurl, Plotter and subplot check case and
        // matches inside a name, the second subplot checks duplicates, and it's needs proper
        // quoting.
        const char* rows[][3] = {{"plot", "/url/plot.html", "/doc/plot.html"},
                                 {"plot", "/url/plot_more.html", ""},
                                 {"plot3", "/url/plot3.html", "/doc/plot3.html"},
                                 {"Plotter", "/url/Plotter.html", "/doc/Plotter.html"},
                                 {"subplot", "/url/subplot.html", "/doc/subplot.html"},
                                 {"subplot", "/url/subplot.html", "/doc/subplot_again.html"},
                                 {"it's", "/url/its.html", "/doc/its.html"},
                                 {"sum", "/url/sum.html", "/doc/sum.html"}};
        for (const auto& r : rows) {
            ASSERT_TRUE(q.prepare("insert into function (name, url, relurl, domain, type, tool_category)"
                                  " values (?, ?, ?, 'math', 'function', '')"));
            q.addBindValue(r[0]);
            q.addBindValue(r[1]);
            q.addBindValue(r[2]);
            ASSERT_TRUE(q.exec());
        }
    }
    // Qt wants no database or query object left on a connection when it is removed; the scope
    // above has ended both.
    QSqlDatabase::removeDatabase("fixture_rows");
    zelv::help::HelpDatabase::setDatabasePath(file);
    zelv::register_export_function("start_http_server", [](void*, void*& out) {
        // The caller gets an address through out, so the port must outlive this call.
        static std::uint16_t port;
        if (!server_port) return false;
        port = *server_port;
        out = &port;
        return true;
    });
}

void setServerPort(std::optional<std::uint16_t> port) { server_port = port; }

Browser::Browser() {
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::setUrlHandler(scheme, this, "open");
}

Browser::~Browser() {
    // A scheme has one handler: a newer Browser takes over from an older one, and its end does not
    // hand the scheme back.
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
}

QStringList Browser::opened(int count) {
    // Waits in steps of 10 ms, up to 2 s for expected addresses and 100 ms for none. With a count
    // of 0 the limit is still one address, so an unwanted page ends the wait early.
    for (int i = 0; i < (count == 0 ? 10 : 200) && m_opened.size() < std::max(count, 1); ++i) QTest::qWait(10);
    return m_opened;
}

}  // namespace fixture
