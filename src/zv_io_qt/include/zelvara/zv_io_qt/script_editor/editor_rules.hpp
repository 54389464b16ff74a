#pragma once
// The script editor's text rules that need no widget: indentation, keyword re-alignment, Tab
// blanks, drop re-indentation, code sections and fold ranges, the completion word string, the
// value tip's layout and the conditional-breakpoint command. They work on a document's lines.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QFontMetrics;
class QTextDocument;

namespace zaio::editor {

// The lines of a document, counted from 0.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int lineCount() const = 0;
    virtual QString lineText(int line) const = 0;
    // Calls `visit` for every line from `first` on, in order; documents with a cheaper walk
    // than one lookup per line override it.
    virtual void scanLines(int first, const std::function<void(int, const QString&)>& visit) const;
};

// Lines of a text split at `separator`: a document's raw text splits at U+2029 into exactly its
// blocks' texts, one copy of the text instead of one per line.
class PlainLines : public LineSource {
public:
    explicit PlainLines(QString text, QChar separator = u'\n');
    int lineCount() const override { return int(m_starts.size()); }
    QString lineText(int line) const override;
    void scanLines(int first, const std::function<void(int, const QString&)>& visit) const override;

private:
    QString m_text;
    std::vector<int> m_starts;
};

// A document the indentation rules edit.
class IndentTarget : public LineSource {
public:
    // Replaces the first `oldCount` characters of the line by `newCount` blanks.
    virtual void replaceLeading(int line, int oldCount, int newCount) = 0;
    virtual void placeCaret(int line, int column) = 0;
};

// A document held as a list of lines, with a caret: the rules' own test bed.
class StringLines : public IndentTarget {
public:
    explicit StringLines(QStringList lines = {}) : lines(std::move(lines)) {}
    int lineCount() const override { return int(lines.size()); }
    QString lineText(int line) const override { return lines.value(line); }
    void replaceLeading(int line, int oldCount, int newCount) override;
    void placeCaret(int line, int column) override;

    QStringList lines;
    int caretLine = -1;
    int caretColumn = -1;
};

// Number of blanks at the start of a text (a tab ends the count).
int leadingSpaces(const QString& text);
// The patterns' word and blank characters, as the regular-expression engine reads \w and \s
// without Unicode properties: ASCII letters, digits and underscore; space, tab to carriage return.
bool isWordChar(QChar c);
bool isPatternSpace(QChar c);

// Block structure of a script, as the automatic indentation keeps it: a table of keywords in
// groups (an opener, its intermediates and its closer), the records of the lines that begin with
// a keyword, and the alignment rules that indent a line from them.
class IndentRules {
public:
    struct KeyWordProperty {
        std::string name;
        int type = 3;  // 0 opens a block, 1 is intermediate, 2 closes it, 3 none
        int indentAfter = 0;
    };
    struct IndentKeyProperty {
        std::shared_ptr<KeyWordProperty> keyword;
        int index = 0;
        int alignIndex = 0;
        int alignLevels = 0;
        bool operator==(const std::string& name) const { return keyword && keyword->name == name; }
    };
    struct IndentData {
        std::shared_ptr<KeyWordProperty> keyword;
        int line = 0;
        int column = 0;
    };
    using AlignMap = std::unordered_map<std::string, IndentKeyProperty>;
    // The records by line number, in line order in one array: lines added or removed above
    // many records move them in one pass.
    using Records = std::vector<std::pair<int, IndentData>>;

    static const char* const kDefaultTable;

    explicit IndentRules(const std::string& table = kDefaultTable);

    void AddMatchKeyword(const std::string& rules);
    // What `name` aligns with: the openers of its groups, each with the entry of `name`.
    const AlignMap& GetAllAlignKey(const std::string& name) const;
    std::shared_ptr<KeyWordProperty> findKeyword(const QString& word) const;
    std::shared_ptr<KeyWordProperty> findKeyword(const std::string& word) const;
    // The keyword that begins a line (after blanks only), or null.
    std::shared_ptr<KeyWordProperty> lineKeyword(const QString& text, int* column = nullptr) const;

    const std::vector<std::vector<IndentKeyProperty>>& ruleGroups() const { return m_groups; }
    const Records& lineRecords() const { return m_records; }
    const IndentData* record(int line) const;

    void RestoreIndentData(const LineSource& doc, int fromLine);
    // Reads the records of lines first..last again (clamped to the document).
    void RereadLines(const LineSource& doc, int first, int last);
    // `delta` lines were added (positive) or removed before line `at`: the records of the
    // removed lines go and those from `at` on follow their lines.
    void LinesMoved(int at, int delta);
    // Lines first..last were edited without a read of their records.
    void LinesEdited(int first, int last);
    bool AlignOffset(IndentTarget& doc, int line, int refLine);
    void AlignPreviousRowOffset(IndentTarget& doc, int line);
    void AlignPreviousKeywordOffset(IndentTarget& doc, int line);
    bool BracketIndent(IndentTarget& doc, int line);
    bool SpecialIndent(IndentTarget& doc, int line);
    void AlignMatchingKeywordOffset(IndentTarget& doc, int line);
    void ClearIndent(IndentTarget& doc, int line, int count);
    // Re-indents lines first..last (clamped to the document).
    void RestoreTextIndent(IndentTarget& doc, int first, int last);

    // A word was typed or changed on `line`: `word` is the word at the caret, `rest` its part
    // after the caret, `prefix` the line's text before the word.
    void WordChanged(IndentTarget& doc, int line, const QString& word, const QString& rest, int column,
                     const QString& prefix);
    // A line was added or removed with the caret now on `line`. Reads the records of the two
    // lines at the break and of the lines typed on below them again; the other records must
    // already follow their lines (LinesMoved).
    void LineCountChanged(IndentTarget& doc, int line);

    int indentWidth = 4;

private:
    void setIndent(IndentTarget& doc, int line, int target);
    void specialOrPreviousRow(IndentTarget& doc, int line);

    std::vector<std::shared_ptr<KeyWordProperty>> m_keywords;
    std::unordered_map<std::string, std::shared_ptr<KeyWordProperty>> m_byName;
    std::vector<std::vector<IndentKeyProperty>> m_groups;
    IndentData* findRecord(int line);
    void setRecord(int line, IndentData data);
    bool eraseRecord(int line);

    Records m_records;
    // Lines edited since their records were read: their records may differ from a read.
    std::set<int> m_edited;
    mutable std::unordered_map<std::string, AlignMap> m_alignCache;
};

// Scans `text` for strings opened by one of the `symbols` (patterns) and closed by the same text;
// true with the open symbol's text and start when one is still open at the end.
bool FindFirstMatchSymbol(const QString& text, const QList<QString>& symbols, QString& symbol, int& position);

// Enter inside a string still open on the line: the line closed, continued and reopened, and
// the caret's column where the line breaks. `previousLine` is null on the first line.
struct StringContinuation {
    QString line;
    int caret = 0;
};
std::optional<StringContinuation> continueOpenString(const QString& line, int caret, const QString* previousLine);

// Blanks that Tab inserts at `column`: up to the next multiple of `width` beyond it.
int tabBlanks(int column, int width);
// Column of `word` as a blank-separated part of the caret's line or of the nearest line above
// holding it; 0 when no line does.
int wordColumn(const LineSource& doc, int line, const QString& word);
// A typed "case", "otherwise" or "catch" (the word before the caret) re-aligned: the caret
// line's new text, or nothing for another word.
std::optional<QString> realignedKeywordLine(const LineSource& doc, int line, const QString& word);
// The word Tab/release handling looks at: the run without blanks or line feeds around `pos`.
QString wordAround(const QString& text, int pos);

// Drop re-indentation: the first non-blank column of each non-blank line; the text's lines
// without their leading blanks; the lines indented by `count` plus their relative offsets.
QList<int> lineStartColumns(const QStringList& lines);
QString removeLeadingSpaces(QString& selectedText);
QString insertSpace(const QString& text, int count, QList<int> preSpace);

// Code sections: header lines, the section around a line, and the text a run sends.
bool isSectionHeader(const QString& text);
QList<int> sectionHeaders(const LineSource& doc);
struct SectionRange {
    int start = -1;
    int end = -1;
};
std::optional<SectionRange> sectionAt(const QList<int>& headers, int lineCount, int line, bool lineStartsWithMarks);
std::optional<QString> sectionRunText(const LineSource& doc, const SectionRange& section);

// Foldable blocks (opening line, closing line), ordered by their closing lines.
std::vector<std::pair<int, int>> foldRanges(const LineSource& doc);

// Fold ranges and section headers kept line by line as a document changes: an edit re-reads
// only its own lines, and blocks are matched again only from the first changed line on. The
// results equal `foldRanges` and `sectionHeaders` of the whole document.
class FoldIndex {
public:
    enum Kind : char { kOpens = 1, kCloses = 2, kHeader = 4 };
    static char lineKind(const QString& text);

    void reset(const LineSource& doc);
    // Lines first .. first + oldCount - 1 were replaced by lines of the given kinds; false, and
    // nothing changed, when they are not lines of the index.
    bool replaceLines(int first, int oldCount, std::vector<char> kinds);
    int lineCount() const { return int(m_kinds.size()); }

    struct Changes {
        bool folds = false;
        bool headers = false;
    };
    // Brings ranges and headers up to the replaced lines and says which of them changed (a
    // replacement of other than one line by one changes both).
    Changes refresh();
    const std::vector<std::pair<int, int>>& ranges() const { return m_ranges; }
    const QList<int>& headers() const { return m_headers; }

private:
    std::vector<char> m_kinds;
    std::vector<std::pair<int, int>> m_ranges;
    std::vector<int> m_unclosed;
    QList<int> m_headers;
    // The first line whose kind or number changed since the last refresh, or -1.
    int m_dirtyFrom = -1;
    bool m_foldKindsChanged = false;
    bool m_headerKindsChanged = false;
    bool m_countChanged = false;  // lines replaced other than one by one
};

// Completion: ";" and every assigned name followed by ";".
QString variableWordString(const QString& text);

// The same string kept line by line (lines as a document's blocks hold them): an edit re-reads
// its own lines, and the string is joined again only when a name may have changed.
class AssignedNames {
public:
    void reset(const LineSource& doc);
    // As FoldIndex::replaceLines.
    bool replaceLines(int first, int oldCount, const std::vector<QString>& lines);
    int lineCount() const { return int(m_lines.size()); }
    // True when the string may differ from the last one `words` gave.
    bool changed() const { return m_changed; }
    const QString& words();

private:
    struct Line {
        QString names;  // the names of the line's own assignments, each followed by ";"
        QString trailingWord;
        bool leadingEquals = false;  // an "=" before anything but blanks takes the name above
        bool blank = true;
        bool operator==(const Line&) const = default;
    };
    static Line read(const QString& text);
    bool leadsNextNonBlank(size_t line) const;

    std::vector<Line> m_lines;
    QString m_words = QStringLiteral(";");
    bool m_changed = true;
};

// The lines a document change touched, for an index of `indexedLines` lines kept before it:
// lines first .. first + oldCount - 1 became first .. first + newCount - 1.
struct LineSplice {
    int first = 0;
    int oldCount = 0;
    int newCount = 0;
};
std::optional<LineSplice> changedLines(const QTextDocument* doc, int indexedLines, int position, int charsAdded);

// Value tips: the element count of a display text's size field, the characters per line, and
// the tip's text and size.
qint64 tipElementCount(const QString& content);
int tipCharsPerLine(int tipWidth, int digitAdvance);
struct TipLayout {
    QString text;
    QSize size;
};
TipLayout tipLayout(const QString& name, const QString& content);

// Conditional breakpoints: the command, or nothing when a name or condition would break the
// statement (a line break); the path shown in at most `maxWidth` pixels.
std::optional<QString> dbcondCommand(const QString& fileName, int line, const QString& condition);
QString stringLiteral(const QString& text);
QString shortenedPath(const QString& path, const QFontMetrics& metrics, int maxWidth = 322);

}  // namespace zaio::editor
