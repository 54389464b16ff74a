/*
 * Finds help entries in an SQLite database and opens their pages in the browser through a local
 * HTTP server. A topic goes from HelpService to a HelpDatabase lookup, and the resulting rows are
 * opened one by one. Qt allows a database connection to be used only on the thread that made it,
 * so each thread has its own reader and writer, opened on first use and kept until closed or the
 * thread ends.
 */
#include "zelvara/ZxViewBase/help_service.hpp"

#include "zelvara/ZxViewBase/kernel_query.hpp"
#include "zelvara/ZxViewBase/utils.hpp"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <cstdint>

namespace zelv::help {
namespace {

// Guards custom_path, which may be set and read from different threads.
QMutex path_mutex;
QString custom_path;
// Qt's connection names are global to the process, so a running number keeps threads from
// replacing each other's connections.
std::atomic<unsigned> connection_serial{0};

// A connection of the thread, removed when the thread ends.
struct ThreadConnection {
    // Empty means not tried yet, "-" means the file was missing at the first lookup, and anything
    // else is a name registered with Qt.
    QString name;
    bool opened = false;
    void close() {
        // Qt expects no database object or query to be using the connection any more when it is
        // removed.
        if (!name.isEmpty() && name != QLatin1String("-")) QSqlDatabase::removeDatabase(name);
        name.clear();
        opened = false;
    }
    ~ThreadConnection() { close(); }
};

ThreadConnection& thread_connection(bool writable) {
    thread_local ThreadConnection reader, writer;
    return writable ? writer : reader;
}

bool open_connection(QSqlDatabase& db, bool writable = false) {
    ThreadConnection& connection = thread_connection(writable);
    // Opening is tried once and the outcome is remembered, failure included. A file created later,
    // or a new database path, is noticed by this thread only after closeConnections.
    if (connection.name.isEmpty()) {
        connection.name = QStringLiteral("zelv_help_%1").arg(connection_serial.fetch_add(1));
        const QString file = HelpDatabase::databasePath();
        // A missing file would be created empty by the driver; for lookups it stays missing.
        if (writable || QFileInfo(file).isFile()) {
            QSqlDatabase fresh = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection.name);
            fresh.setDatabaseName(file);
            if (!writable) fresh.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            connection.opened = fresh.open();
        } else {
            connection.name = QStringLiteral("-");
        }
    }
    if (!connection.opened) return false;
    // The false stops Qt from trying to open the connection again here.
    db = QSqlDatabase::database(connection.name, false);
    return db.isOpen();
}

// False means the query could not run; true with an empty list means it ran and matched nothing.
// Callers rely on that difference.
bool run_lookup(const char* sql, const QString& bound, QList<HelpEntry>& entries, bool with_name,
                const QString& name) {
    entries.clear();
    QSqlDatabase db;
    if (!open_connection(db)) return false;
    QSqlQuery query(db);
    if (!query.prepare(QString::fromLatin1(sql))) return false;
    query.bindValue(QStringLiteral(":name"), bound);
    if (!query.exec()) return false;
    while (query.next()) {
        HelpEntry entry;
        int column = 0;
        // When the name is selected it comes first and shifts the later columns by one, which the
        // running counter absorbs.
        entry.name = with_name ? query.value(column++).toString() : name;
        entry.relurl = query.value(column++).toString();
        entry.domain = query.value(column++).toString();
        entry.type = query.value(column++).toString();
        entry.tool_category = query.value(column++).toString();
        entries.append(entry);
    }
    return true;
}

// A failed lookup opens nothing, while one that ran without a match shows the 404 page.
void open_pages(bool found, const QList<HelpEntry>& entries) {
    if (!found) return;
    if (entries.isEmpty()) {
        HelpService::navigateTo(QStringLiteral("/404.html"));
        return;
    }
    for (const auto& entry : entries) HelpService::navigateTo(entry.relurl);
}

}  // namespace

// Connections already open keep their old file. An empty path brings back the default location.
void HelpDatabase::setDatabasePath(const QString& path) {
    QMutexLocker lock(&path_mutex);
    custom_path = path;
}

QString HelpDatabase::databasePath() {
    QMutexLocker lock(&path_mutex);
    if (!custom_path.isEmpty()) return custom_path;
    return utils::path::JoinPath({utils::path::ApplicationConfigPath(), QStringLiteral("help.db")});
}

bool HelpDatabase::lookup(const QString& name, QList<HelpEntry>& entries) {
    return run_lookup("select relurl, domain, type, tool_category from function where name == :name", name,
                      entries, false, name);
}

bool HelpDatabase::lookupLike(const QString& text, QList<HelpEntry>& entries) {
    // The text is matched literally: its wildcard characters are escaped.
    QString escaped = text;
    // The backslash has to be doubled first; done later, it would also double those added for the
    // wildcards. "a_b%" becomes "a\_b\%".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return run_lookup("select name, relurl, domain, type, tool_category from function where name like"
                      " '%' || :name || '%' escape '\\'",
                      escaped, entries, true, QString());
}

// Runs work on the calling thread's connection, which work should not keep beyond the call. False
// means either that no connection could be opened or that work itself returned false. With
// writable set, a missing file may be created.
bool HelpDatabase::withConnection(const std::function<bool(QSqlDatabase&)>& work, bool writable) {
    QSqlDatabase db;
    if (!open_connection(db, writable)) return false;
    return work(db);
}

// Closes the calling thread's two connections; those of other threads stay open.
void HelpDatabase::closeConnections() {
    thread_connection(false).close();
    thread_connection(true).close();
}

void HelpService::help(const QString& topic) {
    QList<HelpEntry> entries;
    const bool found = HelpDatabase::lookup(topic.trimmed(), entries);
    open_pages(found, entries);
}

void HelpService::helpLike(const QString& topic) {
    QList<HelpEntry> entries;
    const bool found = HelpDatabase::lookupLike(topic.trimmed(), entries);
    open_pages(found, entries);
}

void HelpService::navigateTo(const QString& page) {
    // The untyped answer is read as a pointer to a 16-bit port number, so the kernel side must
    // supply exactly that type.
    const auto* answer = static_cast<const std::uint16_t*>(gui::queryKernel(QStringLiteral("start_http_server")));
    // A server that did not start still gets the default port.
    const unsigned port = answer && *answer ? *answer : 8080;
    QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // Keeps the port and page apart: "a.html" gets a slash in front, "/404.html" already has one.
    if (!page.startsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    QDesktopServices::openUrl(QUrl(url + page));
}

}  // namespace zelv::help
