/*
 * Looks up help topics in a local database and opens their pages in the desktop's browser. Help
 * turns a topic into page paths through SqliteOperator and puts the address of the local help
 * server in front of each. SqliteOperator reaches the database through
 * HelpDatabase::withConnection, with select as the shared path for lookups and write for changes.
 * Lookups return an empty list while the database file is absent.
 */
#include "zelvara/zv_io_qt/help_lookup.hpp"

#include <zelvara/ZxViewBase/help_service.hpp>
#include <zelvara/ZxViewBase/kernel_query.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <atomic>

using zelv::help::HelpDatabase;

namespace {

// Shared by all SqliteOperator objects, since a new one is made for each help request.
std::atomic<bool> missing_told{false};

bool onGuiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

// Runs a statement with exactly one placeholder. The columns are read by position: id, name, url,
// relurl with withId set, otherwise just the name from the first column. A failed prepare or exec
// leaves the list empty, so callers cannot tell it from no match.
QList<w2dba> select(const char* sql, const QString& bound, bool withId) {
    QList<w2dba> rows;
    HelpDatabase::withConnection([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.prepare(QString::fromLatin1(sql))) return false;
        query.addBindValue(bound);
        if (!query.exec()) return false;
        while (query.next()) {
            w2dba row;
            if (withId) {
                row.id = query.value(0).toInt();
                row.name = query.value(1).toString();
                row.url = query.value(2).toString();
                row.pageUrl = query.value(3).toString();
            } else {
                row.name = query.value(0).toString();
            }
            rows.append(row);
        }
        return true;
    });
    return rows;
}

// The query is created inside the callback and ends with it, so work must not keep a reference to
// it.
bool write(const std::function<bool(QSqlQuery&)>& work) {
    return HelpDatabase::withConnection(
        [&](QSqlDatabase& db) {
            QSqlQuery query(db);
            return work(query);
        },
        true);
}

}  // namespace

SqliteOperator::SqliteOperator() {
    m_available = QFileInfo(HelpDatabase::databasePath()).isFile();
    // The global search looks up on every keystroke: one message per run is enough.
    if (!m_available && onGuiThread() && !missing_told.exchange(true))
        ZxMessageBox::information(QString(), QCoreApplication::translate("SqliteOperator", "数据库文件不存在"), ZxMessageBoxSatus::INFORMATION, true, true,
                                  false);
}

// Matches the exact name and may return several rows, as the table does not require names to be
// unique.
QList<w2dba> SqliteOperator::queryFuncInfoByName(const QString& name) {
    if (!m_available) return {};
    return select("select id, name, url, relurl from function where name = ?", name, true);
}

// Finds the text anywhere in a name: plot becomes %plot% and also matches subplot. Empty text
// becomes %% and matches every row. Names found more than once are returned once, at their first
// position.
QList<w2dba> SqliteOperator::queryFuncNameByName(const QString& text) {
    if (!m_available) return {};
    const QList<w2dba> rows =
        select("select name, url from function where name like ?", QLatin1Char('%') + text + QLatin1Char('%'), false);
    QList<w2dba> names;
    QSet<QString> seen;
    for (const w2dba& row : rows) {
        if (seen.contains(row.name)) continue;
        seen.insert(row.name);
        names.append(row);
    }
    return names;
}

bool SqliteOperator::openDb() {
    HelpDatabase::withConnection([](QSqlDatabase&) { return true; });
    return true;
}

void SqliteOperator::closeDb() { HelpDatabase::closeConnections(); }

void SqliteOperator::createTable() {
    // Both statements can be repeated without harm, and the index is tried only if the table
    // statement succeeded. The index serves the exact lookup by name.
    write([](QSqlQuery& q) {
        return q.exec(QStringLiteral("create table if not exists function (id integer primary key, name text not null,"
                                     " url text, relurl text, domain text, type text, tool_category text)")) &&
               q.exec(QStringLiteral("create index if not exists function_name on function (name)"));
    });
    // Opening the connection may have just created the file, so the flag from the constructor is
    // refreshed; otherwise this object would go on returning empty lists.
    m_available = QFileInfo(HelpDatabase::databasePath()).isFile();
}

// The id is the primary key, so a row whose id is already there is refused and the old row stays.
// The pageUrl member goes into the relurl column, matching the order select reads.
void SqliteOperator::singleInsertData(const w2dba& row) {
    write([&](QSqlQuery& q) {
        if (!q.prepare(QStringLiteral("insert into function (id, name, url, relurl) values (?, ?, ?, ?)"))) return false;
        q.addBindValue(row.id);
        q.addBindValue(row.name);
        q.addBindValue(row.url);
        q.addBindValue(row.pageUrl);
        return q.exec();
    });
}

void SqliteOperator::moreInsertData(const QList<w2dba>& rows) {
    if (rows.isEmpty()) return;
    // execBatch takes one list per column, and the entries at the same index form a row, so the
    // four lists must grow together.
    QVariantList ids, names, urls, pages;
    for (const w2dba& row : rows) {
        ids << row.id;
        names << row.name;
        urls << row.url;
        pages << row.pageUrl;
    }
    write([&](QSqlQuery& q) {
        // One transaction: a batch that fails half-way leaves no partial rows behind.
        if (!q.exec(QStringLiteral("begin"))) return false;
        const bool ok = q.prepare(QStringLiteral("insert into function (id, name, url, relurl) values (?, ?, ?, ?)"));
        if (ok) {
            q.addBindValue(ids);
            q.addBindValue(names);
            q.addBindValue(urls);
            q.addBindValue(pages);
        }
        // Either failure has to end the transaction, or it would stay open on the connection. One
        // duplicate id therefore undoes the whole batch.
        if (!ok || !q.execBatch()) {
            q.exec(QStringLiteral("rollback"));
            return false;
        }
        return q.exec(QStringLiteral("commit"));
    });
}

void SqliteOperator::deleteData(int id) {
    write([&](QSqlQuery& q) {
        if (!q.prepare(QStringLiteral("delete from function where id = ?"))) return false;
        q.addBindValue(id);
        return q.exec();
    });
}

void SqliteOperator::deleteTable(const QString& table) {
    QString quoted = table;
    // A table name cannot be bound as a value, so it is quoted as an identifier with inner quotes
    // doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    write([&](QSqlQuery& q) { return q.exec(QStringLiteral("drop table if exists \"%1\"").arg(quoted)); });
}

// The comparison is case-sensitive, so asking for Function does not find a table listed as
// function. The result stays false if the callback is not run.
bool SqliteOperator::isTableExist(const QString& table) {
    bool found = false;
    HelpDatabase::withConnection([&](QSqlDatabase& db) {
        found = db.tables().contains(table, Qt::CaseSensitive);
        return true;
    });
    return found;
}

// The kernel supplies a pointer to the port number. Null or zero means there is no server to ask,
// and the empty result makes openHelp return without opening anything.
QString Help::serverAddress() {
    const auto* port = static_cast<const std::uint16_t*>(zelv::gui::queryKernel(QStringLiteral("start_http_server")));
    if (!port || *port == 0) return QString();
    return QStringLiteral("http://127.0.0.1:%1").arg(*port);
}

// A blank topic opens the server's start page. Otherwise every matching row opens a page of its
// own, using the relative path where there is one and the url column where it is empty.
void Help::help(const QString& topic) {
    const QString trimmed = topic.trimmed();
    if (trimmed.isEmpty()) {
        openHelp(QString());
        return;
    }
    SqliteOperator db;
    QStringList pages;
    for (const w2dba& row : db.queryFuncInfoByName(trimmed)) pages << (row.pageUrl.isEmpty() ? row.url : row.pageUrl);
    if (pages.isEmpty()) {
        ZxMessageBox::information(tr("警告"), tr("找不到和 '%1' 相关的文档。").arg(topic), ZxMessageBoxSatus::INFORMATION,
                                  true, false, false, tr("确定"));
        return;
    }
    for (const QString& page : pages) openHelp(page);
}

// The path is appended directly after the port number, so a non-empty one has to bring its own
// leading slash.
void Help::openHelp(const QString& pagePath) {
    const QString address = serverAddress();
    if (address.isEmpty()) return;
    showHelp(address + pagePath);
}

// Tolerant parsing accepts paths with characters such as spaces, which are percent-encoded instead
// of making the address invalid.
void Help::showHelp(const QString& address) { QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode)); }
