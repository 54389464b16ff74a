/*
 * Holds the editor's text rules as functions that work only on the values passed to them and touch
 * no widget. Debugger commands are built on the quoting rule and come back empty when the path
 * cannot be quoted. Moved code passes through three functions that belong together: one measures
 * the indentation of the non-blank lines, one strips it, and one puts it back relative to the drop
 * column. The others add and remove comment marks, work out columns and words, and count matches.
 */
#include "zelvara/zv_io_qt/script_text_rules.hpp"

#include <QRegularExpression>

namespace zelv::sced {

// A quote inside the text is doubled, so a"b becomes "a""b". A line break cannot be part of the
// literal and yields no value.
std::optional<QString> quotedLiteral(const QString& text) {
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) return std::nullopt;
    QString body = text;
    body.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + body + QLatin1Char('"');
}

std::optional<QString> debuggerCommand(const QString& name, const QString& path, int line, const QString& tail) {
    const auto literal = quotedLiteral(path);
    if (!literal) return std::nullopt;
    return name + QLatin1Char('(') + *literal + QLatin1Char(',') + QString::number(line) + QLatin1Char(')') + tail;
}

// Removes the indentation, the first percent sign and at most one blank after it: "  % x" becomes
// "x", and "%% a" becomes "% a".
QString uncommentLine(const QString& line) {
    static const QRegularExpression marker(QStringLiteral("^\\s*%(\\s?)"));
    const auto m = marker.match(line);
    return m.hasMatch() ? line.mid(m.capturedLength()) : line;
}

BlockComment blockComment(const QString& selected) {
    static const QRegularExpression nonBlank(QStringLiteral("\\S"));
    int i = int(selected.indexOf(nonBlank));
    if (i < 0) i = int(selected.size());
    return {selected.left(i) + QStringLiteral("/*") + selected.mid(i) + QStringLiteral("*/"), i};
}

std::optional<QString> uncommentBlock(const QString& selected) {
    // The selection's lines are joined by U+2029, which "." does not cross unless told to.
    static const QRegularExpression whole(QStringLiteral("^\\s*/\\*.*\\*/\\s*$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    if (!whole.match(selected).hasMatch()) return std::nullopt;
    QString t = selected;
    t.remove(t.indexOf(QStringLiteral("/*")), 2);
    t.remove(t.indexOf(QStringLiteral("*/")), 2);
    return t;
}

// Gives the blanks up to the next tab stop, at least 1 for a column from 0 up. With width 4,
// column 3 needs 1 and column 4 needs 4.
int tabBlanks(int column, int width) {
    if (width <= 0) return 0;
    const int next = (column + 1 + width - 1) / width * width;
    return next - column;
}

// Searches from the caret line upwards and returns the column of the first part equal to the word.
// Consecutive blanks yield empty parts that still count 1 each, which keeps the column right. A
// result of 0 can also mean that nothing was found.
int wordColumn(const QStringList& lines, int caretLine, const QString& word) {
    for (int l = std::min(caretLine, int(lines.size()) - 1); l >= 0; --l) {
        int column = 0;
        for (const QString& part : lines[l].split(QLatin1Char(' '))) {
            if (part == word) return column;
            column += int(part.size()) + 1;
        }
    }
    return 0;
}

// With the index on a break, the word that ends just before it is returned: index 2 in "ab cd"
// gives "ab".
QString wordAround(const QString& text, int index) {
    auto isBreak = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QChar(0x2029); };
    if (index < 0 || index >= text.size()) return {};
    int start = index;
    while (start > 0 && !isBreak(text[start - 1])) --start;
    int end = index;
    while (end < text.size() && !isBreak(text[end])) ++end;
    return text.mid(start, end - start);
}

MatchCount countMatches(const QString& text, const QString& word, int caret, bool caseSensitive) {
    MatchCount out;
    if (word.isEmpty()) return out;
    const auto cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    bool counting = true;
    // Advancing by one finds overlapping matches, so aa occurs twice in aaa. The empty word was
    // refused above because it would match at every position.
    for (qsizetype at = text.indexOf(word, 0, cs); at >= 0; at = text.indexOf(word, at + 1, cs)) {
        ++out.count;
        if (counting && at < caret)
            ++out.before;
        else
            counting = false;
    }
    return out;
}

namespace {

int firstNonBlank(const QString& line) {
    for (int i = 0; i < line.size(); ++i)
        if (!line[i].isSpace()) return i;
    return -1;
}

}  // namespace

QString removeLeadingSpaces(const QString& text) {
    QString out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int i = firstNonBlank(line);
        if (i >= 0) out += line.mid(i);
        out += QLatin1Char('\n');
    }
    // Trimming drops blank lines at both ends; those in between stay as empty lines.
    return out.trimmed();
}

QString insertSpace(const QString& text, int count, QList<int> columns) {
    for (int i = int(columns.size()) - 1; i >= 0; --i) columns[i] -= columns[0];
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]"));
    // Empty lines are skipped to match firstNonBlankColumns, which has no entry for blank lines.
    // If the counts still differ, the lines are joined without indentation.
    QStringList lines = text.split(breaks, Qt::SkipEmptyParts);
    // The first line gets no blanks because it is inserted at the drop column itself. A line that
    // was less indented than the first can fall below zero, as 1 - 3 does, and is held at 0.
    if (lines.size() == columns.size() && lines.size() > 1)
        for (int i = 1; i < lines.size(); ++i) lines[i].prepend(QString(std::max(0, count + columns[i]), QLatin1Char(' ')));
    return lines.join(QLatin1Char('\n'));
}

QList<int> firstNonBlankColumns(const QStringList& lines) {
    QList<int> out;
    for (const QString& line : lines)
        if (const int i = firstNonBlank(line); i >= 0) out << i;
    return out;
}

bool looksLikePath(const QString& text) {
    static const QRegularExpression path(QStringLiteral(R"(([A-Za-z]:)?[\/\\]([^<>:"/\\|?*]+[\/\\])*[^<>:"/\\|?*]*)"));
    return path.match(text).hasMatch();
}

}  // namespace zelv::sced
