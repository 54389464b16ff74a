/*
 * Keeps small text lists on disk, one entry per line, and supplies the string rules of a file
 * dialog: filter patterns, suffixes, save names, copy names, sizes and icons. WriteTxt reads the
 * list back through ReadTxt before appending, so an entry already present is not stored twice. The
 * zxfile functions keep no state and work on the strings alone; numberedName leaves the question
 * of what exists to its callback.
 */
#include "zelvara/ZxViewBase/zx_file_list.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringConverter>
#include <QTextStream>

QString WHOLE_COMON_USED_PATH;
QString WHOLE_SEARCH_PATH;

// A file that cannot be opened gives the same empty list as an empty file, so callers cannot tell
// the two apart.
QStringList ReadWriteTxt::ReadTxt(QString path) {
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // A byte order mark at the start of the file overrides the UTF-8 set above.
    in.setAutoDetectUnicode(true);
    while (!in.atEnd()) lines.append(in.readLine());
    return lines;
}

// False covers refused text (empty, a single space, a duplicate) as well as a failed open or short
// write, so it does not by itself mean a disk error.
bool ReadWriteTxt::WriteTxt(QString path, QString text) {
    if (text.isEmpty() || text == QLatin1String(" ")) return false;
    if (QFile::exists(path)) {
        const QStringList lines = ReadTxt(path);
        if (lines.contains(text)) return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    const QByteArray line = text.toUtf8() + '\n';
    return file.write(line) == line.size();
}

void ReadWriteTxt::ClearTxt(QString path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.close();
}

// The result keeps its closing slash: "a/b/c" gives "a/b/". Without a slash the result is empty.
QString ReadWriteTxt::cdUp(QString path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() <= 1) return QString();
    QString out;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) out += parts[i] + QLatin1Char('/');
    return out;
}

namespace zxfile {

// 1536 passes the loop once and gives "1.50 KB". Division stops at TB, so larger values just show
// a bigger number.
QString formatSize(qint64 bytes) {
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

// Takes the text after the first full-width parenthesis, up to a second opening one if present:
// "Text（*.txt）" gives "*.txt".
QString filterPattern(const QString& filterText) {
    const QChar open(0xFF08);
    const QChar close(0xFF09);
    const qsizetype at = filterText.indexOf(open);
    QString pattern;
    if (at < 0) {
        pattern = filterText.trimmed();
    } else {
        const qsizetype next = filterText.indexOf(open, at + 1);
        pattern = filterText.mid(at + 1, next < 0 ? -1 : next - at - 1);
    }
    pattern.remove(close);
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

// "Text（*.txt）" splits at the star and yields ".txt"; "*.*" leaves a lone dot, which becomes an
// empty suffix.
QString filterSuffix(const QString& filterText) {
    if (!filterText.contains(QLatin1Char('*'))) return QString();
    const QStringList parts = filterText.split(QLatin1Char('*'));
    if (parts.size() < 2) return QString();
    QString suffix = parts[1];
    suffix.remove(QChar(0xFF09));
    return suffix == QLatin1String(".") ? QString() : suffix;
}

// With suffix ".txt", "a" becomes "a.txt" while "a.txt" stays as it is. The comparison is
// case-sensitive.
QString saveTarget(const QString& folder, const QString& name, const QString& suffix) {
    const QString last = name.section(QLatin1Char('.'), -1);
    const bool already = !suffix.isEmpty() && last == suffix.mid(1);
    const bool keep = !already && suffix != QLatin1String(".");
    return folder + QLatin1Char('/') + name + (keep ? suffix : QString());
}

// Tries "a", "a (1)", "a (2)" and so on; it ends when taken returns false.
QString numberedName(const QString& base, const std::function<bool(const QString&)>& taken) {
    QString candidate = base;
    for (int n = 1; taken(candidate); ++n) candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return candidate;
}

// The name is cut at its first dot, so "a.tar.gz" becomes "a-副本.tar.gz".
QString copyName(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.baseName() + QCoreApplication::translate("ZxFileListShowWidget", "-副本") +
           QCoreApplication::translate("ZxFileListShowWidget", ".") + info.completeSuffix();
}

// The suffix is matched without its dot and with case; unlisted ones get the bk icon.
QString entryIcon(bool isDir, const QString& suffix) {
    if (isDir) return QStringLiteral(":/src/icon_navbar_ fileopen_normal_16.svg");
    struct Row {
        const char* suffix;
        const char* icon;
    };
    static const Row rows[] = {
        {"m", ":/src/icon_navbar_ m_normal_16.svg"},       {"mat", ":/src/icon_navbar_ mat_normal_16.svg"},
        {"csv", ":/src/icon_navbar_ csv_normal_16.svg"},   {"xlsx", ":/src/icon_navbar_ xlsx_normal_16.svg"},
        {"json", ":/src/icon_navbar_ json_normal_16.svg"}, {"fx", ":/src/icon_navbar_ fx_normal_16.svg"},
        {"xls", ":/src/icon_navbar_ xlsx_normal_16.svg"},  {"zv", ":/src/icon_navbar_ zv_slx_normal_16.svg"},
        {"txt", ":/src/icon_navbar_ txt_normal_16.svg"},
    };
    for (const Row& r : rows)
        if (suffix == QLatin1String(r.suffix)) return QString::fromLatin1(r.icon);
    return QStringLiteral(":/src/icon_navbar_ bk_normal_16.svg");
}

}  // namespace zxfile
