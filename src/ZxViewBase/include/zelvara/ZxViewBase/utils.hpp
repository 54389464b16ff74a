#pragma once
// Folders and paths of the GUI, serial numbers for default names, style sheets.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QMouseEvent;
class QWidget;

namespace zelv::utils::path {

// An empty separator joins with "/".
QString JoinPath(const QStringList& items, const QString& separator = QString());
// Drops one trailing "/".
QString TrimPath(const QString& path);
// The interpreter's current folder and the user's data and cache folders, canonical; empty when the
// kernel gives no answer or the folder does not exist.
QString AppCurrentWorkPath();
QString AppDataPath();
QString AppCachePath();
// The installation root (one level above the executable's folder) and its config folder.
QString ApplicationPath();
QString ApplicationConfigPath();
// Whether a temporary file can be created in the folder; false for a folder that does not exist.
bool CanApplicationWritePath(const QString& path);

}  // namespace zelv::utils::path

namespace zelv::utils::id {

class SerialNumber {
public:
    using Producer = std::function<std::vector<std::uint64_t>()>;
    // The producer's numbers, sorted ascending.
    static std::vector<std::uint64_t> ParseSerialNumbers(const Producer& producer);
    // The smallest number from start on that the sorted numbers do not hold.
    static std::uint64_t GetUnusedMinimum(const std::vector<std::uint64_t>& sorted, std::uint64_t start);
};

}  // namespace zelv::utils::id

namespace zelv::utils::qt::qss {

// The whole file as UTF-8 text; empty when it cannot be read.
QString readStyleSheet(const QString& path);
// Leaves the widget's sheet alone when the file gives no text.
void setStyleSheet(QWidget* widget, const QString& path);

}  // namespace zelv::utils::qt::qss

namespace zelv::utils::qt::compatibility {

// The event's position rounded to whole pixels, halves away from zero.
QPoint positionOf(const QMouseEvent* event);

}  // namespace zelv::utils::qt::compatibility
