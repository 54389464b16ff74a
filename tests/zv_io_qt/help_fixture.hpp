#pragma once
// A help database with a few rows, the help server's port as the test sets it, and a browser that
// records every address the desktop asks to open (the offscreen platform starts no program, so it
// takes Qt's handler for the schemes).

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace fixture {

// Points the help lookup at the fixture database (once per process).
void useHelpDatabase();
// No answer when empty.
void setServerPort(std::optional<std::uint16_t> port);

class Browser : public QObject {
    Q_OBJECT

public:
    Browser();
    ~Browser() override;
    // Waits until `count` addresses arrived (or a short time for none) and returns all of them.
    QStringList opened(int count);

public slots:
    void open(const QUrl& url) { m_opened << url.toString(); }

private:
    QStringList m_opened;
};

}  // namespace fixture
