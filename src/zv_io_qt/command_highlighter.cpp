/*
 * Colours one line of text at a time. Two scans work on the plain string and return spans plus a
 * block state, and highlightBlock turns the spans into formats. It runs the single patterns first,
 * then strings and comments, then section declarations, then fonts, so a later step paints over an
 * earlier one. The block state carries an open comment or section to the next line, and the
 * section scan builds on the state the comment scan has just stored. A timer limits how often the
 * command window's document is served.
 */
#include "zelvara/zv_io_qt/command_highlighter.hpp"

#include <zelvara/ZxViewBase/lexer_vezado.hpp>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace KRN {
namespace scan {
namespace {

constexpr int style_single = LexerVezado::SingleQuoted, style_double = LexerVezado::DoubleQuoted,
              style_unterminated = LexerVezado::Unterminated, style_percent = LexerVezado::PercentComment,
              style_block = LexerVezado::BlockComment, style_verification = LexerVezado::DataVerification;

// One line's walk over openers and closers; state and spans as the highlighter keeps them.
struct Walk {
    const QString& text;
    int previous;
    Result out;
    int start = 0, end = 0;
    QString delimiter{};

    void format(int from, int to, int style) {
        if (to > from) out.spans.push_back({from, to - from, style});
    }

    bool FindStart() {
        static const QRegularExpression opener(QStringLiteral("'|\"|%|(?:/\\*)"));
        static const QRegularExpression transpose(QStringLiteral("(\\w|\\d|\\.|\\)|\\]|\\})'+"));
        QRegularExpressionMatch m = opener.match(text, std::max(end, 0));
        if (previous == comment_open && out.state == 0) {
            start = 0;
            end = -1;
            return true;
        }
        qsizetype at;
        if (previous == comment_open && out.state != comment_closed) {
            at = 0;
        } else {
            if (!m.hasMatch()) return false;
            at = m.capturedStart();
        }
        for (;;) {
            start = int(at);
            end = int(at + m.capturedLength());
            delimiter = m.captured();
            // A quote right after a word character, a dot or a closing bracket is a transpose, not
            // a string. In a' + 'b' the quote at 1 matches together with the a before it, the
            // search resumes at 2, and the quote at 5 opens the string. A quote in column 0 has
            // nothing before it and opens one at once.
            if (delimiter != QLatin1String("'") || start == 0) return true;
            const QRegularExpressionMatch t =
                transpose.match(text, start - 1, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!t.hasMatch()) return true;
            m = opener.match(text, start - 1 + t.capturedLength());
            if (!m.hasMatch()) return false;
            at = m.capturedStart();
        }
    }

    // A string or line comment ends at its own delimiter or at a line feed; each expression is
    // made once, not on every highlighted line.
    static const QRegularExpression& closerOf(const QString& delimiter) {
        static const QRegularExpression single(QStringLiteral("'|\\n")), dbl(QStringLiteral("\"|\\n")),
            percent(QStringLiteral("%|\\n"));
        if (delimiter == QLatin1String("'")) return single;
        if (delimiter == QLatin1String("\"")) return dbl;
        return percent;  // the opener finds no other delimiter than these three and "/*"
    }

    // Closes what FindStart opened and records its span. True means the walk can go on from end;
    // false means the rest of the line is used up. In x = 'ab' the opener is at 4 and the closer
    // at 7, so end becomes 8 and the span is {4, 4}.
    bool FindEnd() {
        const int length = int(text.size());
        if (!delimiter.isEmpty() && delimiter != QLatin1String("/*")) {
            const bool percent = delimiter == QLatin1String("%");
            auto it = closerOf(delimiter).globalMatch(text, end);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                end = int(m.capturedEnd());
                const QString found = m.captured();
                int style = 0;
                if (found == QLatin1String("\n")) style = percent ? style_percent : style_unterminated;
                else if (found == QLatin1String("'")) style = style_single;
                else if (found == QLatin1String("\"")) style = style_double;
                // A further % inside a line comment has no style of its own and does not end the
                // comment.
                if (style == 0) continue;
                format(start, end, style);
                delimiter.clear();
                return true;
            }
            format(start, length, percent ? style_percent : style_unterminated);
            delimiter.clear();
            return false;
        }
        static const QRegularExpression closeComment(QStringLiteral("\\*/"));
        // Searching from start rather than end serves both cases: a comment opened on this line
        // and one carried over, where end is -1.
        const QRegularExpressionMatch m = closeComment.match(text, start);
        if (!m.hasMatch()) {
            out.state = comment_open;
            format(start, length, style_block);
            return false;
        }
        out.state = comment_closed;
        end = int(m.capturedEnd());
        format(start, end, style_block);
        delimiter.clear();
        return true;
    }
};

}  // namespace

Result StringsAndComments(const QString& text, int previousState) {
    Walk walk{text, previousState, {}};
    while (walk.FindStart())
        if (!walk.FindEnd()) break;
    // A member of a local is not moved implicitly, so without std::move the span vector would be
    // copied.
    return std::move(walk.out);
}

// Marks the part after the name in declarations inside a properties or arguments section, and sets
// or clears the section_open bit while keeping the other bits of currentState.
Result Sections(const QString& text, int previousState, int currentState) {
    static const QRegularExpression opener(QStringLiteral("(\\bproperties\\b|\\barguments\\b)"));
    static const QRegularExpression closer(QStringLiteral("(\\bend\\b)"));
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*[\\w\\_\\d]+\\s+((\\([\\d\\,\\.\\-\\:\\s]*\\)?)?\\s*([\\w\\d]+)?\\s*({[\\s*\\w+\\d*_*\\\"*'*\\[*\\]*\\(*\\)*\\,*]*}?)?).*$"),
        QRegularExpression::MultilineOption);
    Result out;
    // Qt reports -1 for a block without a state. All bits of -1 are set, so it is replaced by 0
    // here, and a negative previousState is not tested for the bit below.
    out.state = currentState < 0 ? 0 : currentState;
    qsizetype position;
    const QRegularExpressionMatch first = opener.match(text);
    if (previousState >= 0 && (previousState & section_open)) {
        position = 0;
    } else if (first.hasMatch()) {
        position = first.capturedStart();
    } else {
        out.state &= ~section_open;
        return out;
    }
    for (;;) {
        const QRegularExpressionMatch close = closer.match(text, position);
        qsizetype length;
        if (!close.hasMatch()) {
            out.state |= section_open;
            length = text.size() - position;
        } else {
            out.state &= ~section_open;
            length = close.capturedEnd() - position;
        }
        // The line naming the section itself stays unmarked.
        if (!first.hasMatch()) {
            const QString rest = text.mid(position);
            // Group 1 is what follows the name. In "  a (1,1) double" it is "(1,1) double", giving
            // a span at 4 of length 12 when position is 0. For "a = 5" the group is empty and no
            // span is added.
            for (auto it = declaration.globalMatch(rest); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (m.capturedLength(1) > 0)
                    out.spans.push_back({int(position + m.capturedStart(1)), int(m.capturedLength(1)), style_verification});
            }
        }
        // The step is at least 1, so the search moves on even when an empty line inside a section
        // gives length 0.
        const QRegularExpressionMatch next = opener.match(text, position + std::max<qsizetype>(length, 1));
        if (!next.hasMatch()) break;
        position = next.capturedStart();
    }
    return out;
}

}  // namespace scan

CommandHighlighter::CommandHighlighter(QObject* parent) : Highlighter(parent) {
    // Single shot, so one start opens one 50 ms window, and an active timer means the window is
    // still open.
    m_throttle = new QTimer(this);
    m_throttle->setSingleShot(true);
    m_throttle->setInterval(50);
}

void CommandHighlighter::slotSetRunStates(bool isRun) { m_run = isRun; }

bool CommandHighlighter::throttles() const {
    return !m_run && document() && document()->objectName() == QLatin1String("CommandEditor_Document");
}

bool CommandHighlighter::holdsBack() const { return throttles() && m_throttle->isActive(); }

// The document's change would reach the highlighter with the document as its sender; the lines
// after the first return at the throttle, so the first is all that is formatted.
void CommandHighlighter::passChangeAt(const QTextBlock& block) {
    // With the flag set, highlightBlock takes the document as the origin instead of sender(), so
    // the throttle applies to this direct call too.
    m_passing = true;
    rehighlightBlock(block);
    m_passing = false;
}

void CommandHighlighter::applySpans(const std::vector<scan::Span>& spans) {
    for (const scan::Span& span : spans)
        if (const StyleData* data = Style(span.style)) setFormat(span.start, span.length, data->format);
}

void CommandHighlighter::highlightDataVerifcation(const QString& text) {
    const scan::Result sections = scan::Sections(text, previousBlockState(), currentBlockState());
    setCurrentBlockState(sections.state);
    applySpans(sections.spans);
}

void CommandHighlighter::highlightBlock(const QString& text) {
    // While a command streams output, one request of the command window per 50 ms is served.
    if (!m_run) {
        const QObject* origin = m_passing ? document() : sender();
        if (origin && origin->objectName() == QLatin1String("CommandEditor_Document")) {
            if (m_throttle->isActive()) return;
            m_throttle->start();
        }
    }
    if (!m_highlight) return;
    FormatSinglePatterns(text);
    const scan::Result strings = scan::StringsAndComments(text, previousBlockState());
    // Must be stored before highlightDataVerifcation, which reads currentBlockState() and adds its
    // own bit to it.
    setCurrentBlockState(strings.state);
    applySpans(strings.spans);
    highlightDataVerifcation(text);

    // Link text keeps the look the document gave it.
    const QTextBlock block = currentBlock();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Fragment positions count from the start of the document, setFormat from the start of the
        // block, hence the subtraction. The empty format removes what the steps above put on the
        // link.
        if (fragment.isValid() && fragment.charFormat().isAnchor())
            setFormat(fragment.position() - block.position(), fragment.length(), QTextCharFormat());
    }

    const StyleData* latin = Style(14);
    const StyleData* cjk = Style(15);
    const QStringList latinFamily{latin ? latin->format.font().family() : QString()};
    const QStringList cjkFamily{cjk ? cjk->format.font().family() : QString()};
    // Runs of characters that share a format and a script get one call.
    const int length = int(text.size());
    int runStart = 0;
    for (int i = 1; i <= length; ++i) {
        const auto isCjk = [&](int at) { return text[at].unicode() >= 0x4E00 && text[at].unicode() <= 0x9FFF; };
        // Passing i == length closes the last run. For two Latin letters and one CJK character,
        // the runs are 0 to 2 and 2 to 3. Only positions before i are rewritten, so the
        // comparisons still see the formats set by the earlier steps.
        if (i < length && isCjk(i) == isCjk(runStart) && format(i) == format(runStart)) continue;
        QTextCharFormat f = format(runStart);
        f.setProperty(QTextFormat::FontFamilies, isCjk(runStart) ? cjkFamily : latinFamily);
        setFormat(runStart, i - runStart, f);
        runStart = i;
    }
}

}  // namespace KRN
