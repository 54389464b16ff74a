/*
 * Holds the script editor's text rules: indentation, string continuation, drops, sections, folds,
 * completion names, value tips and breakpoint commands. Most work on an abstract source of lines
 * numbered from zero, so a live document and a plain string go through the same code. Indentation,
 * folds and assigned names keep state per line; after an edit that state must be patched or reset
 * before it is asked for results. changedLines turns a document change into the line ranges that
 * the fold and name indexes replace, and they work out their results again when next asked.
 */
#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <QFileInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zaio::editor {

void LineSource::scanLines(int first, const std::function<void(int, const QString&)>& visit) const {
    for (int i = std::max(first, 0), n = lineCount(); i < n; ++i) visit(i, lineText(i));
}

PlainLines::PlainLines(QString text, QChar separator) : m_text(std::move(text)) {
    // There is at least one line: an empty text is one empty line, and a trailing separator adds
    // an empty last line. "a\nb" gives the starts 0 and 2.
    m_starts.push_back(0);
    for (qsizetype at = m_text.indexOf(separator); at >= 0; at = m_text.indexOf(separator, at + 1))
        m_starts.push_back(int(at + 1));
}

QString PlainLines::lineText(int line) const {
    if (line < 0 || line >= lineCount()) return {};
    // The next line's start less one is the separator's place, which is left out of the text.
    const int end = line + 1 < lineCount() ? m_starts[size_t(line) + 1] - 1 : int(m_text.size());
    return m_text.mid(m_starts[size_t(line)], end - m_starts[size_t(line)]);
}

// Each line is handed over as a view into the text, without a copy.
void PlainLines::scanLines(int first, const std::function<void(int, const QString&)>& visit) const {
    for (int i = std::max(first, 0), n = lineCount(); i < n; ++i) {
        const int start = m_starts[size_t(i)];
        const int end = i + 1 < n ? m_starts[size_t(i) + 1] - 1 : int(m_text.size());
        // The view is valid while this object's text lives, so a visitor that stores the string
        // needs a deep copy.
        visit(i, QString::fromRawData(m_text.constData() + start, end - start));
    }
}

void StringLines::replaceLeading(int line, int oldCount, int newCount) {
    if (line < 0 || line >= lines.size()) return;
    lines[line].replace(0, oldCount, QString(newCount, ' '));
    // A caret inside the replaced blanks goes to their new end; one beyond them moves by the
    // difference. From 2 blanks to 6, a caret on column 1 goes to 6 and one on 5 goes to 9.
    if (line == caretLine && caretColumn >= 0) caretColumn = caretColumn <= oldCount ? newCount : caretColumn - oldCount + newCount;
}

void StringLines::placeCaret(int line, int column) {
    caretLine = line;
    caretColumn = column;
}

// Blanks alone are counted; a tab ends the indent.
int leadingSpaces(const QString& text) {
    int n = 0;
    while (n < text.size() && text[n] == ' ') ++n;
    return n;
}

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

bool isPatternSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

// ---- indentation ----

const char* const IndentRules::kDefaultTable =
    "switch:0:1:0:0-case:1:1:0:1-otherwise:1:1:0:1-end:2:0:0:0;if:0:1:0:0-elseif:1:1:0:0-else:1:1:0:0-end:2:0:0:0;"
    "try:0:1:0:0-catch:1:1:0:0-end:2:0:0:0;for:0:1:0:0-end:2:0:0:0;while:0:1:0:0-end:2:0:0:0;function:0:1:0:0-end:"
    "2:0:0:0;parfor:0:1:0:0-end:2:0:0:0;methods:0:1:0:0-end:2:0:0:0;enumeration:0:1:0:0-end:2:0:0:0;events:0:1:0:0-"
    "end:2:0:0:0;classdef:0:1:0:0-end:2:0:0:0;properties:0:1:0:0-end:2:0:0:0;arguments:0:1:0:0-end:2:0:0:0;";

namespace {

std::vector<std::string> splitDropEmpty(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string part;
    for (char c : text) {
        if (c == sep) {
            // Empty parts vanish, so a trailing separator adds no group, and an entry with an
            // empty field comes out too short.
            if (!part.empty()) out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) out.push_back(part);
    return out;
}

int readInt(const std::string& text) {
    bool ok = false;
    const int v = QString::fromStdString(text).toInt(&ok, 10);
    // A field that is no number counts as zero.
    return ok ? v : 0;
}

// Single-quoted, then double-quoted-with-plus continuation at the end of a line.
const QRegularExpression& continuation(int which) {
    // A match starts at the opening quote of the last string, and SpecialIndent uses that column
    // as the target indent.
    static const QRegularExpression single("'[^']*' *\\.\\.\\. *$");
    static const QRegularExpression dbl("\"[^\"]*\" *\\+ *\\.\\.\\. *$");
    return which == 0 ? single : dbl;
}

}  // namespace

IndentRules::IndentRules(const std::string& table) { AddMatchKeyword(table); }

void IndentRules::AddMatchKeyword(const std::string& rules) {
    // New groups can change which keywords align with each other, so the cached answers are
    // dropped.
    m_alignCache.clear();
    for (const std::string& groupText : splitDropEmpty(rules, ';')) {
        std::vector<IndentKeyProperty> group;
        for (const std::string& entry : splitDropEmpty(groupText, '-')) {
            const std::vector<std::string> f = splitDropEmpty(entry, ':');
            // The fields are name, type, levels added after the line, index of the entry to align
            // with, and levels added to that entry's column. In "case:1:1:0:1" the keyword aligns
            // one level inside entry 0, "switch", and the lines after it go one level deeper. An
            // entry without five fields is skipped.
            if (f.size() != 5) continue;
            auto kw = std::make_shared<KeyWordProperty>();
            kw->name = f[0];
            kw->type = readInt(f[1]);
            kw->indentAfter = readInt(f[2]);
            m_keywords.push_back(kw);
            // "end" stands in many groups while a look-up by name gives one record, so its type
            // and added levels should be the same in each group.
            m_byName.emplace(kw->name, kw);
            // The index counts accepted entries, so a skipped entry shifts the indexes of those
            // after it.
            group.push_back({kw, int(group.size()), readInt(f[3]), readInt(f[4])});
        }
        if (!group.empty()) m_groups.push_back(std::move(group));
    }
}

// Gives the keywords that `name` may align with: "case" yields "switch", and "end" yields the
// opener of each group that holds it. The result is cached, and AlignMatchingKeywordOffset holds
// the reference while asking for other names, so the cache must keep its elements in place when it
// grows.
const IndentRules::AlignMap& IndentRules::GetAllAlignKey(const std::string& name) const {
    if (auto it = m_alignCache.find(name); it != m_alignCache.end()) return it->second;
    AlignMap out;
    for (const auto& group : m_groups) {
        auto found = std::find(group.begin(), group.end(), name);
        if (found == group.end()) continue;
        // An opener, or a keyword of type 3, aligns with no partner, so its map is empty.
        if (found->keyword->type == 0 || found->keyword->type == 3) break;
        for (const auto& e : group)
            if (e.index == found->alignIndex) {
                out[e.keyword->name] = *found;
                break;
            }
    }
    return m_alignCache.emplace(name, std::move(out)).first->second;
}

std::shared_ptr<IndentRules::KeyWordProperty> IndentRules::findKeyword(const std::string& word) const {
    auto it = m_byName.find(word);
    return it == m_byName.end() ? nullptr : it->second;
}

std::shared_ptr<IndentRules::KeyWordProperty> IndentRules::findKeyword(const QString& word) const {
    return findKeyword(word.toStdString());
}

// Recognises a keyword only as the first word after blanks; the column is written just when one is
// found. A table name longer than 12 characters would not be matched here; the longest default
// name, "enumeration", has 11.
std::shared_ptr<IndentRules::KeyWordProperty> IndentRules::lineKeyword(const QString& text, int* column) const {
    const int start = leadingSpaces(text);
    int end = start;
    while (end < text.size() && isWordChar(text[end])) ++end;
    // Keywords are short: a longer first word is no keyword, without building its string.
    if (end == start || end - start > 12) return nullptr;
    // Word characters are ASCII: the name is their bytes, short enough to need no allocation.
    std::string name;
    for (int i = start; i < end; ++i) name += char(text[i].unicode());
    auto kw = findKeyword(name);
    if (kw && column) *column = start;
    return kw;
}

namespace {

// The first record at or after `line`.
template <class Records>
auto lowerRecord(Records& records, int line) {
    // The records are sorted by line with one per line at most; the binary searches depend on that
    // order.
    return std::lower_bound(records.begin(), records.end(), line, [](const auto& r, int l) { return r.first < l; });
}

}  // namespace

IndentRules::IndentData* IndentRules::findRecord(int line) {
    auto it = lowerRecord(m_records, line);
    return it != m_records.end() && it->first == line ? &it->second : nullptr;
}

const IndentRules::IndentData* IndentRules::record(int line) const {
    auto it = lowerRecord(m_records, line);
    return it != m_records.end() && it->first == line ? &it->second : nullptr;
}

void IndentRules::setRecord(int line, IndentData data) {
    auto it = lowerRecord(m_records, line);
    if (it != m_records.end() && it->first == line)
        it->second = std::move(data);
    else
        m_records.emplace(it, line, std::move(data));
}

bool IndentRules::eraseRecord(int line) {
    auto it = lowerRecord(m_records, line);
    if (it == m_records.end() || it->first != line) return false;
    m_records.erase(it);
    return true;
}

void IndentRules::RestoreIndentData(const LineSource& doc, int fromLine) {
    if (fromLine < 0 || fromLine >= doc.lineCount()) return;
    // Everything from fromLine on is removed first, so appending during the scan keeps the records
    // sorted.
    m_records.erase(lowerRecord(m_records, fromLine), m_records.end());
    m_edited.erase(m_edited.lower_bound(fromLine), m_edited.end());
    doc.scanLines(fromLine, [&](int line, const QString& text) {
        int column = 0;
        if (auto kw = lineKeyword(text, &column)) m_records.emplace_back(line, IndentData{kw, line, column});
    });
}

void IndentRules::RereadLines(const LineSource& doc, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, doc.lineCount() - 1);
    for (int line = first; line <= last; ++line) {
        // A line read again no longer needs its edited mark, and one that has lost its keyword
        // loses its record.
        m_edited.erase(line);
        int column = 0;
        if (auto kw = lineKeyword(doc.lineText(line), &column))
            setRecord(line, IndentData{kw, line, column});
        else
            eraseRecord(line);
    }
}

void IndentRules::LinesMoved(int at, int delta) {
    if (delta == 0) return;
    // Removed: the lines at-|delta| .. at-1.
    const int from = delta < 0 ? at + delta : at;
    auto moving = m_records.erase(lowerRecord(m_records, from), lowerRecord(m_records, at));
    for (; moving != m_records.end(); ++moving) {
        moving->first += delta;
        moving->second.line += delta;
    }
    m_edited.erase(m_edited.lower_bound(from), m_edited.lower_bound(at));
    // The shifted marks are gathered in a set of their own, so a new number cannot collide with
    // one still waiting to move.
    std::set<int> edited;
    for (auto it = m_edited.lower_bound(at); it != m_edited.end(); it = m_edited.erase(it))
        edited.insert(edited.end(), *it + delta);
    m_edited.merge(edited);
}

void IndentRules::LinesEdited(int first, int last) {
    // Marks lines whose record may be out of date; LineCountChanged reads them again.
    for (int line = std::max(first, 0); line <= last; ++line) m_edited.insert(line);
}

void IndentRules::setIndent(IndentTarget& doc, int line, int target) {
    const int now = leadingSpaces(doc.lineText(line));
    // A line already in place is not edited, which spares an undo step and another round of change
    // signals.
    if (now != target) doc.replaceLeading(line, now, target);
}

bool IndentRules::AlignOffset(IndentTarget& doc, int line, int refLine) {
    if (refLine < 0 || refLine >= line || line >= doc.lineCount()) return false;
    const IndentData* ref = record(refLine);
    // Below a keyword the target is its column plus its added levels; below another line its
    // blanks are copied. With a width of 4, an "if" on column 4 sends the next line to 8.
    const int target = ref ? ref->column + ref->keyword->indentAfter * indentWidth : leadingSpaces(doc.lineText(refLine));
    setIndent(doc, line, target);
    // The line's own record follows, since lines below may be aligned from it.
    if (IndentData* self = findRecord(line)) self->column = target;
    return true;
}

void IndentRules::AlignPreviousRowOffset(IndentTarget& doc, int line) {
    if (line > 0) AlignOffset(doc, line, line - 1);
}

void IndentRules::AlignPreviousKeywordOffset(IndentTarget& doc, int line) {
    if (line <= 0 || line >= doc.lineCount() || record(line)) return;
    // Looks past ordinary lines to the nearest keyword above, and copies the blanks of the line
    // above only when there is none.
    auto it = lowerRecord(m_records, line);
    int target;
    if (it != m_records.begin()) {
        --it;
        target = it->second.column + it->second.keyword->indentAfter * indentWidth;
    } else {
        target = leadingSpaces(doc.lineText(line - 1));
    }
    setIndent(doc, line, target);
}

bool IndentRules::BracketIndent(IndentTarget& doc, int line) {
    if (line <= 0 || line >= doc.lineCount() || record(line - 1)) return false;
    const QString above = doc.lineText(line - 1);
    int last = int(above.size()) - 1;
    while (last >= 0 && above[last] != '[' && above[last] != ']') --last;
    if (last < 0) return false;
    if (above[last] == '[') {
        // After an open "[" the line starts one column past it: a bracket on column 4 gives 5.
        setIndent(doc, line, last + 1);
        return true;
    }
    // The "[" that the last "]" closes, scanning back over the lines above.
    int depth = 0;
    for (int l = line - 1; l >= 0; --l) {
        const QString text = l == line - 1 ? above : doc.lineText(l);
        for (int i = l == line - 1 ? last : int(text.size()) - 1; i >= 0; --i) {
            if (text[i] == ']') {
                ++depth;
            } else if (text[i] == '[' && --depth < 1) {
                return AlignOffset(doc, line, l);
            }
        }
    }
    return false;
}

bool IndentRules::SpecialIndent(IndentTarget& doc, int line) {
    if (line <= 0 || line >= doc.lineCount() || record(line - 1)) return false;
    const QString above = doc.lineText(line - 1);
    for (int p = 0; p < 2; ++p) {
        const auto m = continuation(p).match(above);
        if (!m.hasMatch()) continue;
        const int t = int(m.capturedStart());
        // The new line goes under the opening quote of the string above.
        setIndent(doc, line, t);
        const QString now = doc.lineText(line);
        // When the line begins with the reopened quote, the caret goes just behind it, so typing
        // goes on inside the string.
        if (t < now.size() && (now[t] == '\'' || now[t] == '"')) doc.placeCaret(line, t + 1);
        return true;
    }
    if (BracketIndent(doc, line)) return true;
    if (line < 2) return false;
    for (int p = 0; p < 2; ++p) {
        if (!continuation(p).match(doc.lineText(line - 2)).hasMatch()) continue;
        int first = line - 2;
        while (first > 0 && continuation(p).match(doc.lineText(first - 1)).hasMatch()) --first;
        return AlignOffset(doc, line, first);
    }
    return false;
}

void IndentRules::specialOrPreviousRow(IndentTarget& doc, int line) {
    if (!SpecialIndent(doc, line)) AlignPreviousRowOffset(doc, line);
}

void IndentRules::AlignMatchingKeywordOffset(IndentTarget& doc, int line) {
    if (line <= 0) return;
    // The line must already have a record; without one there is no keyword to match and nothing is
    // moved.
    auto self = lowerRecord(m_records, line);
    if (self == m_records.end() || self->first != line) return;
    const auto cur = self->second.keyword;
    if (cur->type == 0 || cur->type == 3) {
        // An opener has no partner above, so it is placed like an ordinary line.
        specialOrPreviousRow(doc, line);
        return;
    }
    const AlignMap& mine = GetAllAlignKey(cur->name);
    std::vector<std::string> closers;
    int ends = 0;
    // Walks the keywords upwards from the one just above this line, pairing off nested blocks
    // until the partner is reached. For an "end" below "if", "for", "end", the first "end" sets
    // ends to 1, "for" brings it back to 0, and "if" is the partner.
    for (auto it = std::make_reverse_iterator(self); it != m_records.rend(); ++it) {
        const auto& r = *it->second.keyword;
        if (r.type == 3) continue;
        if (r.type == 2) {
            closers.push_back(r.name);
            if (cur->type == 2 && cur->name == r.name) ++ends;
            continue;
        }
        // For a middle keyword such as "else", a nested opener uses up the closer found below it.
        // If that closer cannot belong to the opener, the blocks do not match and the search ends.
        if (r.type == 0 && cur->type == 1 && !closers.empty()) {
            if (!GetAllAlignKey(closers.back()).count(r.name)) break;
            closers.pop_back();
            continue;
        }
        auto found = mine.find(r.name);
        if (found != mine.end()) {
            if (cur->type != 2 || ends == 0) {
                // With a width of 4, a "case" under a "switch" on column 4 goes to 8, while an
                // "end" goes to 4.
                const int target = it->second.column + found->second.alignLevels * indentWidth;
                setIndent(doc, line, target);
                findRecord(line)->column = target;
                return;
            }
            --ends;
            continue;
        }
        // An open block that this middle keyword does not belong to encloses it, so no partner can
        // lie further up.
        if (r.type == 0 && cur->type == 1) break;
    }
    specialOrPreviousRow(doc, line);
}

void IndentRules::ClearIndent(IndentTarget& doc, int line, int count) {
    if (line < 0 || line >= doc.lineCount()) return;
    const int now = leadingSpaces(doc.lineText(line));
    // A negative count, or one as large as the indent, removes it whole. Of 6 blanks, a count of 4
    // leaves 2, and -1 leaves none.
    const int remove = (count >= 0 && count < now) ? count : now;
    if (remove <= 0) return;
    doc.replaceLeading(line, remove, 0);
    // The line's keyword moved with its blanks: lines aligned from it follow the new column.
    if (IndentData* self = findRecord(line)) self->column = now - remove;
}

void IndentRules::RestoreTextIndent(IndentTarget& doc, int first, int last) {
    if (last < first || first < 0 || first >= doc.lineCount()) return;
    if (first == 0) ClearIndent(doc, 0, -1);
    last = std::min(last, doc.lineCount() - 1);
    // Must run downwards: each line takes its column from lines above that are already in place.
    for (int i = first; i <= last; ++i) {
        if (record(i))
            AlignMatchingKeywordOffset(doc, i);
        else if (i == first)
            AlignPreviousKeywordOffset(doc, i);
        else
            specialOrPreviousRow(doc, i);
    }
}

void IndentRules::WordChanged(IndentTarget& doc, int line, const QString& word, const QString& rest, int column,
                              const QString& prefix) {
    m_edited.insert(line);
    for (QChar c : prefix)
        if (c != ' ') return;
    if (!word.isEmpty() && !word.contains(' ')) {
        if (auto kw = findKeyword(word)) {
            // The record must exist before aligning, which looks it up. The line moves only with
            // the caret at the word's end: typing the "d" of "end" aligns it.
            setRecord(line, IndentData{kw, line, column});
            if (rest.isEmpty()) AlignMatchingKeywordOffset(doc, line);
        } else if (eraseRecord(line) && rest.isEmpty()) {
            specialOrPreviousRow(doc, line);
        }
        return;
    }
    // Without a word at the caret the blanks may have changed, so a keyword further along the line
    // gets its new column.
    if (IndentData* self = findRecord(line)) self->column = leadingSpaces(doc.lineText(line));
}

void IndentRules::LineCountChanged(IndentTarget& doc, int line) {
    if (line <= 0) return;
    // As a read of every line from line - 1 down: the edited lines below are read again too.
    const std::vector<int> edited(m_edited.lower_bound(line + 1), m_edited.end());
    RereadLines(doc, line - 1, line);
    for (int l : edited) RereadLines(doc, l, l);
    // The line above is placed first, since the new line takes its column from it.
    if (record(line - 1)) AlignMatchingKeywordOffset(doc, line - 1);
    if (record(line))
        AlignMatchingKeywordOffset(doc, line);
    else
        specialOrPreviousRow(doc, line);
}

// Finds a delimiter still open at the end of the text. In a="b" + "c the quotes on 2 and 4 pair
// off and the one on 8 stays open, so position is 8. A false result leaves symbol as it was but
// may have changed position.
bool FindFirstMatchSymbol(const QString& text, const QList<QString>& symbols, QString& symbol, int& position) {
    // The symbols' alternation, compiled once for the symbols last asked for.
    thread_local QList<QString> compiledFor;
    thread_local QRegularExpression any;
    thread_local bool compiled = false;
    if (!compiled || symbols != compiledFor) {
        QStringList parts;
        for (const QString& s : symbols) parts << QStringLiteral("(?:%1)").arg(s);
        any.setPattern(parts.join('|'));
        compiledFor = symbols;
        compiled = true;
    }
    QString open;
    qsizetype from = 0;
    while (from <= text.size()) {
        if (!open.isEmpty()) {
            // The same text closes it.
            const qsizetype close = text.indexOf(open, from);
            if (close < 0) break;
            from = close + open.size();
            open.clear();
            continue;
        }
        const auto m = any.match(text, from);
        if (!m.hasMatch()) break;
        position = int(m.capturedStart());
        open = m.captured(0);
        // An empty match cannot advance the scan; step over it.
        from = m.capturedEnd() > m.capturedStart() ? m.capturedEnd() : m.capturedEnd() + 1;
    }
    if (open.isEmpty()) return false;
    symbol = open;
    return true;
}

std::optional<StringContinuation> continueOpenString(const QString& line, int caret, const QString* previousLine) {
    caret = std::clamp(caret, 0, int(line.size()));
    // A single quote after a word character, dot, closing bracket or another quote is not taken as
    // the start of a string; this leaves the transpose in a' alone.
    static const QList<QString> symbols{QStringLiteral("(?<!\\w|\\d|\\.|\\)|\\]|\\}|')'"), QStringLiteral("\"")};
    QString symbol;
    int pos = 0;
    if (!FindFirstMatchSymbol(line.left(caret), symbols, symbol, pos)) return std::nullopt;
    StringContinuation out{line, caret};
    if (symbol == "'") {
        static const QRegularExpression bracketBefore("\\[ *$");
        const bool continued = previousLine && continuation(0).match(*previousLine).hasMatch();
        // Pieces of a single-quoted string are joined by brackets. They are added unless a "["
        // stands just before the quote or the line above already continues such a string.
        if (!bracketBefore.match(line.left(pos)).hasMatch() && !continued) {
            out.line.insert(pos, '[');
            ++out.caret;
            const int quote = int(out.line.indexOf('\'', out.caret));
            if (quote >= 0)
                out.line.insert(quote + 1, ']');
            else
                out.line.append(']');
        }
        // With the caret after "ab", x = 'abcd' becomes x = ['ab' ...'cd'].
        out.line.insert(out.caret, QStringLiteral("' ...'"));
        out.caret += 6;
    } else {
        out.line.insert(out.caret, QStringLiteral("\" + ...\""));
        out.caret += 8;
    }
    // The caret steps back in front of the reopened quote, so the Return that follows carries the
    // quote to the new line.
    --out.caret;
    return out;
}

// ---- keys ----

int tabBlanks(int column, int width) {
    if (width <= 0) return 0;
    // Fills up to the next stop; on a stop it gives a full width. With width 4, column 6 gives 2
    // and column 4 gives 4.
    return (column / width + 1) * width - column;
}

int wordColumn(const LineSource& doc, int line, const QString& word) {
    for (int l = std::min(line, doc.lineCount() - 1); l >= 0; --l) {
        int column = 0;
        for (const QString& part : doc.lineText(l).split(' ')) {
            if (part == word) return column;
            // Splitting at single blanks yields an empty part for each leading blank, so "  try"
            // puts "try" on column 2. A word that is not found gives 0.
            column += int(part.size()) + 1;
        }
    }
    return 0;
}

std::optional<QString> realignedKeywordLine(const LineSource& doc, int line, const QString& word) {
    int column;
    if (word == "case" || word == "otherwise")
        column = wordColumn(doc, line, QStringLiteral("switch")) + 4;
    else if (word == "catch")
        column = wordColumn(doc, line, QStringLiteral("try"));
    else
        return std::nullopt;
    return QString(column, ' ') + doc.lineText(line).trimmed();
}

QString wordAround(const QString& text, int pos) {
    if (pos < 0 || pos >= text.size()) return {};
    auto stop = [](QChar c) { return c == ' ' || c == '\n'; };
    // On a blank the scan back still takes the word before it: position 2 of "ab cd" gives "ab".
    int start = pos;
    while (start > 0 && !stop(text[start - 1])) --start;
    int end = pos;
    while (end < text.size() && !stop(text[end])) ++end;
    return text.mid(start, end - start);
}

// ---- drops ----

QList<int> lineStartColumns(const QStringList& lines) {
    QList<int> out;
    for (const QString& line : lines) {
        int i = 0;
        while (i < line.size() && line[i].isSpace()) ++i;
        // A line of white space adds no column, so the list can be shorter than the lines.
        if (i < line.size()) out << i;
    }
    return out;
}

QString removeLeadingSpaces(QString& selectedText) {
    QString out;
    for (const QString& line : selectedText.split('\n')) {
        int i = 0;
        while (i < line.size() && line[i].isSpace()) ++i;
        out += line.mid(i) + '\n';
    }
    // The argument is changed as well as returned, and the trim drops blank lines at either end
    // along with the added last break.
    selectedText = out.trimmed();
    return selectedText;
}

QString insertSpace(const QString& text, int count, QList<int> preSpace) {
    if (!preSpace.isEmpty()) {
        const int base = preSpace.first();
        // The offsets are relative to the first line's.
        for (int& p : preSpace) p -= base;
    }
    static const QRegularExpression breaks("[\r\n]");
    QStringList lines = text.split(breaks, Qt::SkipEmptyParts);
    // The first line stays as it is, since it lands at the drop position. Columns 4, 8, 4 with a
    // count of 2 put 6 blanks before the second line and 2 before the third. If the numbers of
    // lines and columns differ, no blanks are added.
    if (lines.size() == preSpace.size() && lines.size() > 1)
        for (int i = 1; i < lines.size(); ++i) lines[i].prepend(QString(std::max(count + preSpace[i], 0), ' '));
    return lines.join('\n');
}

// ---- sections and folds ----

bool isSectionHeader(const QString& text) {
    // "%%" must start on column 0 and stand alone or before white space, so "%%x" is no header.
    return text.startsWith(QLatin1String("%%")) && (text.size() == 2 || isPatternSpace(text[2]));
}

QList<int> sectionHeaders(const LineSource& doc) {
    QList<int> out;
    doc.scanLines(0, [&](int line, const QString& text) {
        if (isSectionHeader(text)) out << line;
    });
    return out;
}

// A caret on the first header's line is in that header's section; so the lines above the
// first header form a section of their own, whether or not a "%%x" line stands among them.
std::optional<SectionRange> sectionAt(const QList<int>& headers, int lineCount, int line, bool lineStartsWithMarks) {
    if (headers.isEmpty() || lineCount <= 0) return std::nullopt;
    const int first = headers.first();
    if ((line <= first && !lineStartsWithMarks) || line < first) return SectionRange{0, first};
    if (line >= headers.last()) return SectionRange{headers.last(), lineCount - 1};
    for (int i = 0; i + 1 < headers.size(); ++i)
        if (headers[i] <= line && line < headers[i + 1]) return SectionRange{headers[i], headers[i + 1]};
    return std::nullopt;
}

std::optional<QString> sectionRunText(const LineSource& doc, const SectionRange& s) {
    const int last = doc.lineCount() - 1;
    if (s.start < 0 || s.end < 0 || s.end > last) return std::nullopt;
    const bool leading = s.start == 0 && !doc.lineText(0).startsWith(QLatin1String("%%"));
    // A section whose header is its last line has nothing to run.
    if (!leading && s.end <= s.start) return std::nullopt;
    QString text;
    // The header line is left out, and so is the end line, which is the next header. The line
    // below adds the end line only when it is the document's last and not a "%%" line.
    for (int i = leading ? s.start : s.start + 1; i < s.end; ++i) text += doc.lineText(i) + '\n';
    if (s.end == last && !doc.lineText(last).startsWith(QLatin1String("%%"))) text += doc.lineText(last);
    return text + '\n';
}

namespace {

// The first word of a line after white space, when the line starts with a word.
QStringView firstWord(const QString& text) {
    int start = 0;
    while (start < text.size() && isPatternSpace(text[start])) ++start;
    int end = start;
    while (end < text.size() && isWordChar(text[end])) ++end;
    // The view leads into the caller's string, which must outlive it.
    return QStringView(text).mid(start, end - start);
}

bool opensFold(QStringView w) {
    static const QLatin1String openers[] = {QLatin1String("if"),       QLatin1String("for"),        QLatin1String("while"),
                                            QLatin1String("function"), QLatin1String("switch"),     QLatin1String("try"),
                                            QLatin1String("properties"), QLatin1String("arguments")};
    for (const QLatin1String& o : openers)
        if (w == o) return true;
    return false;
}

// Matches openers and closers from `first` on, with `open` the openers still open there.
void matchFolds(const std::vector<char>& kinds, size_t first, std::vector<int>& open,
                std::vector<std::pair<int, int>>& out) {
    for (size_t line = first; line < kinds.size(); ++line) {
        const char k = kinds[line];
        if (k & FoldIndex::kOpens) {
            open.push_back(int(line));
        } else if ((k & FoldIndex::kCloses) && !open.empty()) {
            out.emplace_back(open.back(), int(line));
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<std::pair<int, int>> foldRanges(const LineSource& doc) {
    std::vector<char> kinds;
    kinds.reserve(size_t(std::max(doc.lineCount(), 0)));
    doc.scanLines(0, [&](int, const QString& text) { kinds.push_back(FoldIndex::lineKind(text)); });
    std::vector<std::pair<int, int>> out;
    std::vector<int> open;
    matchFolds(kinds, 0, open, out);
    return out;
}

char FoldIndex::lineKind(const QString& text) {
    const QStringView w = firstWord(text);
    // Only the line's first word decides, so a line gets at most one of the two fold bits. A
    // header starts with "%", which is no word, and so has neither.
    char k = opensFold(w) ? kOpens : w == QLatin1String("end") ? kCloses : 0;
    if (isSectionHeader(text)) k |= kHeader;
    return k;
}

void FoldIndex::reset(const LineSource& doc) {
    m_kinds.clear();
    m_kinds.reserve(size_t(std::max(doc.lineCount(), 0)));
    doc.scanLines(0, [&](int, const QString& text) { m_kinds.push_back(lineKind(text)); });
    m_ranges.clear();
    m_unclosed.clear();
    m_headers.clear();
    m_dirtyFrom = 0;
    // The flags make the next refresh() match from the top and report both kinds as changed.
    m_foldKindsChanged = m_headerKindsChanged = m_countChanged = true;
}

bool FoldIndex::replaceLines(int first, int oldCount, std::vector<char> kinds) {
    // A range that does not fit changes nothing, and the caller must reset the index.
    if (first < 0 || oldCount < 0 || first + oldCount > lineCount()) return false;
    const auto at = m_kinds.begin() + first;
    // Only an edit inside one line can leave the blocks as they were; any other (a paste, an
    // undo, a new text) is matched again, so that folds it touched are laid out anew.
    if (oldCount == 1 && kinds.size() == 1) {
        for (size_t i = 0; i < kinds.size(); ++i) {
            const char was = at[std::ptrdiff_t(i)], now = kinds[i];
            if (was == now) continue;
            // The differing bits tell which result is affected, so turning ordinary text into
            // other ordinary text costs no matching.
            if ((was ^ now) & (kOpens | kCloses)) m_foldKindsChanged = true;
            if ((was ^ now) & kHeader) m_headerKindsChanged = true;
            at[std::ptrdiff_t(i)] = now;
            if (m_dirtyFrom < 0 || first + int(i) < m_dirtyFrom) m_dirtyFrom = first + int(i);
        }
        return true;
    }
    m_kinds.erase(at, at + oldCount);
    m_kinds.insert(m_kinds.begin() + first, kinds.begin(), kinds.end());
    m_countChanged = true;
    if (m_dirtyFrom < 0 || first < m_dirtyFrom) m_dirtyFrom = first;
    return true;
}

FoldIndex::Changes FoldIndex::refresh() {
    Changes changes;
    // -1 means that no line's kind has changed since the last call.
    if (m_dirtyFrom < 0) return changes;
    const int from = m_dirtyFrom;
    if (m_foldKindsChanged || m_countChanged) {
        // Blocks that close above `from` stand as they were; the openers still open at `from`
        // are those whose block closed at or below it, and those that never closed.
        std::vector<std::pair<int, int>> ranges;
        std::vector<int> open;
        for (const auto& r : m_ranges) {
            if (r.second < from)
                ranges.push_back(r);
            else if (r.first < from)
                open.push_back(r.first);
        }
        for (int s : m_unclosed)
            if (s < from) open.push_back(s);
        // The openers come from two lists; sorting puts the innermost last, where matching takes
        // it.
        std::sort(open.begin(), open.end());
        matchFolds(m_kinds, size_t(from), open, ranges);
        changes.folds = m_countChanged || ranges != m_ranges;
        m_ranges = std::move(ranges);
        m_unclosed = std::move(open);
    }
    if (m_headerKindsChanged || m_countChanged) {
        QList<int> headers;
        for (size_t line = 0; line < m_kinds.size(); ++line)
            if (m_kinds[line] & kHeader) headers << int(line);
        changes.headers = m_countChanged || headers != m_headers;
        m_headers = std::move(headers);
    }
    m_dirtyFrom = -1;
    // Cleared with each report, so a second call finds nothing; CodeFold gathers the reports for
    // its two slots.
    m_foldKindsChanged = m_headerKindsChanged = m_countChanged = false;
    return changes;
}

// ---- completion ----

// The names the pattern \b(\w+)\s*=\s* captures, found from each "=" back over blanks to the word
// before it: matches never overlap, since a match's trailing blanks hold no word character.
QString variableWordString(const QString& text) {
    QString out(';');
    const QChar* d = text.constData();
    // "x = 1; y=2" gives ";x;y;". In "a == b" the second "=" has no word before it, so "a" is
    // added once. Blanks here include line breaks, so an "=" that starts a line finds the word
    // ending the line above.
    for (qsizetype eq = text.indexOf('='); eq >= 0; eq = text.indexOf('=', eq + 1)) {
        qsizetype end = eq;
        while (end > 0 && isPatternSpace(d[end - 1])) --end;
        qsizetype start = end;
        while (start > 0 && isWordChar(d[start - 1])) --start;
        if (start == end) continue;
        out += QStringView(d + start, end - start);
        out += ';';
    }
    return out;
}

// A block's text as the document's plain text holds it: no-break spaces become blanks and soft
// line breaks line feeds.
AssignedNames::Line AssignedNames::read(const QString& raw) {
    QString text = raw;
    // Writing through the string detaches it, so the stored parts do not point into the buffer
    // that a scan hands out.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == 0x00a0)
            c = u' ';
        else if (u == 0x2028 || u == 0x2029 || u == 0xfdd0 || u == 0xfdd1)
            c = u'\n';
    }
    Line line;
    // The first ";" is dropped so that the lines' parts can be joined behind a single one.
    line.names = variableWordString(text).mid(1);
    qsizetype i = 0;
    while (i < text.size() && isPatternSpace(text[i])) ++i;
    line.blank = i == text.size();
    line.leadingEquals = !line.blank && text[i] == u'=';
    qsizetype end = text.size();
    while (end > 0 && isPatternSpace(text[end - 1])) --end;
    qsizetype start = end;
    while (start > 0 && isWordChar(text[start - 1])) --start;
    // Kept for an "=" that starts the next line with text, whose name is this word.
    line.trailingWord = text.mid(start, end - start);
    return line;
}

void AssignedNames::reset(const LineSource& doc) {
    m_lines.clear();
    m_lines.reserve(size_t(std::max(doc.lineCount(), 0)));
    doc.scanLines(0, [&](int, const QString& text) { m_lines.push_back(read(text)); });
    m_changed = true;
}

bool AssignedNames::leadsNextNonBlank(size_t line) const {
    for (size_t i = line + 1; i < m_lines.size(); ++i)
        if (!m_lines[i].blank) return m_lines[i].leadingEquals;
    return false;
}

bool AssignedNames::replaceLines(int first, int oldCount, const std::vector<QString>& lines) {
    if (first < 0 || oldCount < 0 || first + oldCount > lineCount()) return false;
    std::vector<Line> read_;
    read_.reserve(lines.size());
    for (const QString& text : lines) read_.push_back(read(text));
    if (size_t(oldCount) != read_.size()) {
        // Blank lines add nothing to the string and take no part in an "=" below: the string
        // stays when the old and new lines are the same once their blank lines are left out.
        auto transparent = [](const Line& l) { return l.blank && l.names.isEmpty(); };
        auto was = m_lines.cbegin() + first, wasEnd = was + oldCount;
        auto now = read_.cbegin(), nowEnd = read_.cend();
        // Return at the end of "x = 1" replaces one line by the same line and a blank one; both
        // sides then run out together, and the names count as unchanged.
        for (;;) {
            while (was != wasEnd && transparent(*was)) ++was;
            while (now != nowEnd && transparent(*now)) ++now;
            if (was == wasEnd || now == nowEnd || !(*was == *now)) break;
            ++was, ++now;
        }
        if (was != wasEnd || now != nowEnd) m_changed = true;
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + oldCount);
        m_lines.insert(m_lines.begin() + first, read_.begin(), read_.end());
        return true;
    }
    for (size_t i = 0; i < read_.size(); ++i) {
        Line& was = m_lines[size_t(first) + i];
        const Line& now = read_[i];
        if (was == now) continue;
        // A line's last word matters only to an "=" that leads the next line with text.
        const bool sameButWord = was.names == now.names && was.leadingEquals == now.leadingEquals && was.blank == now.blank;
        // Later lines of this batch may still hold their old text at this point. If one of them
        // gains or loses its leading "=", that difference sets the flag in its own turn.
        if (!sameButWord || leadsNextNonBlank(size_t(first) + i)) m_changed = true;
        was = now;
    }
    return true;
}

const QString& AssignedNames::words() {
    if (!m_changed) return m_words;
    QString out(';');
    const QString* above = nullptr;
    for (const Line& line : m_lines) {
        // Lines "total", "" and "= 3" give ";total;": a blank line leaves `above` as it was. A
        // line ending in no word sets it to an empty one, and the "=" then adds nothing.
        if (line.leadingEquals && above && !above->isEmpty()) {
            out += *above;
            out += ';';
        }
        out += line.names;
        if (!line.blank) above = &line.trailingWord;
    }
    m_words = out;
    m_changed = false;
    return m_words;
}

std::optional<LineSplice> changedLines(const QTextDocument* doc, int indexedLines, int position, int charsAdded) {
    if (!doc) return std::nullopt;
    const QTextBlock firstBlock = doc->findBlock(position);
    if (!firstBlock.isValid()) return std::nullopt;
    QTextBlock lastBlock = doc->findBlock(position + charsAdded);
    // The reported end can lie past the text, so the last block stands in for it.
    if (!lastBlock.isValid()) lastBlock = doc->lastBlock();
    LineSplice s;
    s.first = firstBlock.blockNumber();
    s.newCount = lastBlock.blockNumber() - s.first + 1;
    s.oldCount = s.newCount - (doc->blockCount() - indexedLines);
    if (s.newCount < 1 || s.oldCount < 0 || s.first + s.oldCount > indexedLines) return std::nullopt;
    return s;
}

// ---- value tips ----

qint64 tipElementCount(const QString& content) {
    const QStringList lines = content.split('\n');
    if (lines.size() < 2) return 0;
    const QStringList fields = lines[1].split(' ');
    if (fields.size() < 3) return 0;
    qint64 product = 1;
    // The size is the third blank-separated field of the second line: "20x30" gives 600. A missing
    // or unreadable size gives 0.
    for (const QString& part : fields[2].split('x')) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok) return 0;
        // Saturates: any count this large is a large array.
        if (v != 0 && std::abs(product) > std::numeric_limits<qint64>::max() / std::abs(qint64(v)))
            return std::numeric_limits<qint64>::max();
        product *= v;
    }
    return product;
}

// The lower bound of 1 prevents a division by zero. A width of 200 with an advance of 7 gives 200
// / 8 - 1 = 24.
int tipCharsPerLine(int tipWidth, int digitAdvance) { return tipWidth / std::max(digitAdvance + 1, 1) - 1; }

TipLayout tipLayout(const QString& name, const QString& content) {
    // 19x21 is 399 elements and shows the whole content; 20x20 is 400 and shows its second line
    // alone. An unreadable size counts as 0 and so shows the whole.
    if (tipElementCount(content) < 400) return {QStringLiteral("%1\n%2").arg(name, content), QSize(450, 200)};
    return {QStringLiteral("%1\n\n%2").arg(name, content.section('\n', 1, 1)), QSize(200, 80)};
}

// ---- conditional breakpoints ----

QString stringLiteral(const QString& text) {
    QString out(text);
    // Quotes are doubled so that they stay inside the literal: a"b becomes "a""b".
    out.replace('"', QLatin1String("\"\""));
    return '"' + out + '"';
}

std::optional<QString> dbcondCommand(const QString& fileName, int line, const QString& condition) {
    static const QRegularExpression lineBreak("[\\r\\n\\x{2028}\\x{2029}]");
    // The name ends at the first dot, so "a.b.m" gives "a".
    const QString name = fileName.section('.', 0, 0);
    if (name.contains(lineBreak) || condition.contains(lineBreak)) return std::nullopt;
    // The arguments are filled in by one call, so a "%2" inside the condition is not taken for a
    // placeholder.
    return QStringLiteral("dbcond(%1,%2,%3)").arg(stringLiteral(name), QString::number(line + 1), stringLiteral(condition));
}

QString shortenedPath(const QString& path, const QFontMetrics& metrics, int maxWidth) {
    const QFileInfo info(path);
    const QString rebuilt = info.absolutePath() + '/' + info.fileName();
    const int w = metrics.horizontalAdvance(rebuilt);
    if (w < maxWidth) return path;
    const int excess = w - (maxWidth - 1);
    int sum = 0;
    // Characters are dropped from the front until their width covers the excess, then two more. At
    // 10 pixels each, a width of 130 with a maximum of 100 has an excess of 31, so 4 + 2
    // characters give way to the dots.
    int i = 0;
    while (i < rebuilt.size() && sum < excess) sum += metrics.horizontalAdvance(rebuilt[i++]);
    return QStringLiteral("...") + rebuilt.mid(i + 2);
}

}  // namespace zaio::editor
