#pragma once
// The script editor's text rules that need no widget: comments, indentation steps, keyword
// columns, match counting, moved-code indentation and the debugger's command texts.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelv::sced {

// The text as a double-quoted literal of the language (a quote is doubled); none for text holding
// a line break, which no literal can carry.
std::optional<QString> quotedLiteral(const QString& text);
// `name("path",line);` followed by `tail`; none when the path cannot be quoted.
std::optional<QString> debuggerCommand(const QString& name, const QString& path, int line, const QString& tail);

// The line without its leading blanks, "%" and at most one blank after it; unchanged without "%".
QString uncommentLine(const QString& line);
struct BlockComment {
    QString text;
    // Blanks kept in front of the opener.
    int lead = 0;
};
BlockComment blockComment(const QString& selected);
// The selection without its first "/*" and the first "*/" after that; none unless the selection is
// one block comment (blanks around it allowed).
std::optional<QString> uncommentBlock(const QString& selected);
// Blanks that move the caret from `column` to the next multiple of `width` beyond it.
int tabBlanks(int column, int width);

// The column of the first blank-separated part equal to `word` in line `caretLine` or the nearest
// line above it that has one; 0 when none has it.
int wordColumn(const QStringList& lines, int caretLine, const QString& word);
// The run of characters around `index` holding no blank and no line feed.
QString wordAround(const QString& text, int index);

struct MatchCount {
    int count = 0;
    int before = 0;
};
// Occurrences of `word` in `text` (overlapping ones count) and how many begin before `caret`.
MatchCount countMatches(const QString& text, const QString& word, int caret, bool caseSensitive);

// Code moved by a drop: each line from its first non-blank character on, the whole trimmed.
QString removeLeadingSpaces(const QString& text);
// Lines after the first get `count` blanks plus their indentation relative to the first entry of
// `columns`, when there is one entry per line and more than one line.
QString insertSpace(const QString& text, int count, QList<int> columns);
// The column of each line's first non-blank character; blank lines give nothing.
QList<int> firstNonBlankColumns(const QStringList& lines);

// Whether a dropped text names a file path.
bool looksLikePath(const QString& text);

}  // namespace zelv::sced
