#pragma once
// Help pages by topic: the rows of the help database's function table, opened on the local help
// server in the system's browser.

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

struct w2dba {
    std::int32_t id = 0;
    QString name;
    QString url;
    QString pageUrl;
};

// Reaches help.db only through the GUI base's access layer (one named connection per thread).
class SqliteOperator {
public:
    // Tells the user once per run when the database file is missing.
    SqliteOperator();

    // The rows named exactly so, in the database's order.
    QList<w2dba> queryFuncInfoByName(const QString& name);
    // One record per distinct name containing the text (its first row), carrying the name only.
    QList<w2dba> queryFuncNameByName(const QString& text);

    bool openDb();
    void closeDb();
    void createTable();
    void singleInsertData(const w2dba& row);
    void moreInsertData(const QList<w2dba>& rows);
    void deleteData(int id);
    void deleteTable(const QString& table);
    bool isTableExist(const QString& table);

    bool available() const { return m_available; }

private:
    bool m_available = false;
};

class Help : public QObject {
    Q_OBJECT

public:
    // Every page recorded for the trimmed topic; the start page for a blank one.
    static void help(const QString& topic);
    // The page on the local help server; nothing when the server gives no port.
    static void openHelp(const QString& pagePath);
    static void showHelp(const QString& address);
    // "http://127.0.0.1:PORT", or empty when the server does not answer or answers port 0.
    static QString serverAddress();
};
