#pragma once
// Help pages: which page belongs to which function (the help database), and opening them in the
// system's browser through the local help server.

#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;

namespace zelv::help {

struct HelpEntry {
    QString name;
    QString relurl;
    QString domain;
    QString type;
    QString tool_category;
};

// The one access layer of the help database: one named connection per thread, opened on first
// use; the topic is always a bound parameter.
class HelpDatabase {
public:
    // The installation's config/help.db unless set otherwise (before the first lookup).
    static void setDatabasePath(const QString& path);
    static QString databasePath();
    // The rows named exactly so; false when the database cannot be read.
    static bool lookup(const QString& name, QList<HelpEntry>& entries);
    // The rows whose name contains the text.
    static bool lookupLike(const QString& text, QList<HelpEntry>& entries);
    // Runs the work on this thread's connection; false when the database cannot be opened. The
    // writable connection is a second one of the thread, and it may create the file.
    static bool withConnection(const std::function<bool(QSqlDatabase&)>& work, bool writable = false);
    // Closes this thread's connections; the next use opens them again.
    static void closeConnections();
};

class HelpService {
public:
    // Opens every page recorded for the trimmed topic, "/404.html" when there is none; nothing
    // when the database cannot be read.
    static void help(const QString& topic);
    static void helpLike(const QString& topic);
    // Opens a page of the help site by its path.
    static void navigateTo(const QString& page);
};

}  // namespace zelv::help
