#include "zelvara/ZxViewBase/utils.hpp"

#include "zelvara/ZxViewBase/kernel_query.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

namespace zelv::utils::path {
namespace {

// The kernel answers these keys with a std::string of UTF-8 bytes.
QString kernel_folder(const char* key) {
    const auto* text = static_cast<const std::string*>(gui::queryKernel(QString::fromLatin1(key)));
    if (!text) return QString();
    return QFileInfo(QString::fromStdString(*text)).canonicalFilePath();
}

}  // namespace

QString JoinPath(const QStringList& items, const QString& separator) {
    return items.join(separator.isEmpty() ? QStringLiteral("/") : separator);
}

QString TrimPath(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path; }

QString AppCurrentWorkPath() { return kernel_folder("pwd"); }
QString AppDataPath() { return kernel_folder("local_data_dir_u"); }
QString AppCachePath() { return kernel_folder("local_cache_dir_u"); }

QString ApplicationPath() {
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalFilePath();
}

QString ApplicationConfigPath() { return ApplicationPath() + QStringLiteral("/config"); }

bool CanApplicationWritePath(const QString& path) {
    const QString folder = QFileInfo(path.trimmed()).canonicalFilePath();
    // A missing folder has no canonical path; testing the root instead would answer for another folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(folder + (folder.endsWith(QLatin1Char('/')) ? "" : "/") + QStringLiteral("XXXXXX.tmp"));
    return probe.open();
}

}  // namespace zelv::utils::path

namespace zelv::utils::id {

std::vector<std::uint64_t> SerialNumber::ParseSerialNumbers(const Producer& producer) {
    std::vector<std::uint64_t> numbers = producer ? producer() : std::vector<std::uint64_t>{};
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::uint64_t SerialNumber::GetUnusedMinimum(const std::vector<std::uint64_t>& sorted, std::uint64_t start) {
    auto first = std::lower_bound(sorted.begin(), sorted.end(), start);
    if (first == sorted.end() || *first != start) return start;
    std::uint64_t current = start;
    for (auto it = first + 1; it != sorted.end() && *it <= current + 1; ++it) current = *it;
    return current + 1;
}

}  // namespace zelv::utils::id

namespace zelv::utils::qt::qss {

QString readStyleSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void setStyleSheet(QWidget* widget, const QString& path) {
    if (!widget) return;
    const QString sheet = readStyleSheet(path);
    if (!sheet.isEmpty()) widget->setStyleSheet(sheet);
}

}  // namespace zelv::utils::qt::qss

namespace zelv::utils::qt::compatibility {

QPoint positionOf(const QMouseEvent* event) {
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::round(p.x())), static_cast<int>(std::round(p.y())));
}

}  // namespace zelv::utils::qt::compatibility
