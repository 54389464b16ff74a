/*
 * Formats a document block by block from numbered styles, each a character format with a list of
 * expressions. Matches are first written as style numbers into m_lineStyles, one entry per
 * character, where a later write replaces an earlier one; applyStyles then turns the runs into
 * setFormat calls. Patterns confined to a line go first, in ascending style order, then those that
 * span lines, which also set the block state. A scanner may stand in for the expressions of the
 * styles it covers. Styles must be inserted before SetScanner, which flags only what is already
 * compiled.
 */
#include "zelvara/ZxViewBase/highlighter.hpp"

namespace {

void compile(Highlighter::PatternArray& patterns) {
    for (auto& p : patterns) {
        // optimize() compiles the expression at once, rather than during its first uses while a
        // block is being formatted.
        p.startPattern.optimize();
        p.endPattern.optimize();
    }
}

}  // namespace

Highlighter::Highlighter(QObject* parent) : QSyntaxHighlighter(parent) {}

Highlighter::MatchPattern Highlighter::MakePattern(const QString& start, bool paired,
                                                   const QString& end, bool multiLine) {
    MatchPattern p;
    p.paired = paired;
    p.multiLine = multiLine;
    p.startPattern.setPattern(start);
    p.endPattern.setPattern(end);
    p.startPattern.optimize();
    p.endPattern.optimize();
    return p;
}

void Highlighter::ClearData() {
    // m_compiled holds pointers into the patterns kept in m_styles, so the two are emptied
    // together.
    m_styles.clear();
    m_compiled.clear();
    m_scanner = nullptr;
}

// The pointer is stored as it is, so the scanner must outlive its use here. Null clears every
// flag, which sends all styles back to their expressions.
void Highlighter::SetScanner(const Scanner* scanner) {
    m_scanner = scanner;
    for (auto& [n, c] : m_compiled) c.scanned = scanner && scanner->Covers(n);
}

void Highlighter::InsertData(const StyleData& data, int style) {
    // A style number that is already present keeps its old data; SetPatter is the way to replace
    // patterns. Compiling works on the stored copy because m_compiled points into it.
    auto [it, inserted] = m_styles.emplace(style, data);
    if (!inserted) return;
    compile(it->second.patterns);
    compileStyle(style);
}

// Joins neighbouring whole-word patterns into one expression, so `\bbreak\b` and `\bcase\b` become
// `\b(?:break|case)\b` and a line is searched once for both. The style must already be in
// m_styles, and this has to run again whenever its patterns are replaced, since c.others points at
// the elements themselves.
void Highlighter::compileStyle(int style) {
    // Tests the text of an expression, not document text: each doubled backslash matches one
    // literal backslash, so `\bfor\b` gives the capture "for".
    static const QRegularExpression wordShape(R"(^\\b(\w+)\\b$)");
    Compiled c;
    QStringList run;
    auto flush = [&] {
        if (run.isEmpty()) return;
        QRegularExpression re("\\b(?:" + run.join('|') + ")\\b");
        re.optimize();
        c.words.push_back(re);
        run.clear();
    };
    for (const auto& p : m_styles[style].patterns) {
        if (p.paired || p.multiLine) c.single = false;
        if (p.multiLine) c.multiLine = true;
        if (p.multiLine) continue;
        auto m = p.paired ? QRegularExpressionMatch() : wordShape.match(p.startPattern.pattern());
        // The joined expression carries no options, so a pattern that has one, such as
        // case-insensitive matching, must stay on its own.
        if (m.hasMatch() && p.startPattern.patternOptions() == QRegularExpression::NoPatternOption) {
            run << m.captured(1);
            continue;
        }
        flush();
        c.others.push_back(&p);
    }
    flush();
    // The entry is replaced as a whole, so a scanned flag set earlier by SetScanner is not carried
    // over.
    m_compiled[style] = std::move(c);
}

QFont Highlighter::GetFont(int style) const {
    auto it = m_styles.find(style);
    return it == m_styles.end() ? QFont() : it->second.format.font();
}

QColor Highlighter::GetColor(int style) const {
    auto it = m_styles.find(style);
    return it == m_styles.end() ? QColor() : it->second.format.foreground().color();
}

QColor Highlighter::GetPaper(int style) const {
    auto it = m_styles.find(style);
    return it == m_styles.end() ? QColor() : it->second.format.background().color();
}

namespace {

// Style -1 stands for every stored style; an unknown number changes nothing.
template <class Styles, class Apply>
void forStyles(Styles& styles, int style, Apply apply) {
    if (style == -1) {
        for (auto& [n, data] : styles) apply(data);
        return;
    }
    auto it = styles.find(style);
    if (it != styles.end()) apply(it->second);
}

}  // namespace

void Highlighter::SetFont(const QFont& font, int style) {
    forStyles(m_styles, style, [&](StyleData& d) { d.format.setFont(font); });
}

void Highlighter::SetColor(const QColor& color, int style) {
    forStyles(m_styles, style, [&](StyleData& d) { d.format.setForeground(QBrush(color)); });
}

void Highlighter::SetPaper(const QColor& paper, int style) {
    forStyles(m_styles, style, [&](StyleData& d) { d.format.setBackground(QBrush(paper)); });
}

void Highlighter::SetPatter(const PatternArray& patterns, int style) {
    auto it = m_styles.find(style);
    if (it == m_styles.end()) return;
    it->second.patterns = patterns;
    compile(it->second.patterns);
    compileStyle(style);
}

void Highlighter::ZoomChange(int step) {
    for (auto& [n, data] : m_styles) {
        QFont font = data.format.font();
        // A font sized in points reports -1 here, fails both tests and keeps its size. Only the
        // sign of step counts: sizes move by one pixel, up to 72 or down to 6.
        int px = font.pixelSize();
        if (step > 0 && px > 0 && px <= 71)
            font.setPixelSize(px + 1);
        else if (step < 0 && px > 6)
            font.setPixelSize(px - 1);
        data.format.setFont(font);
    }
    rehighlight();
}

const Highlighter::StyleData* Highlighter::Style(int style) const {
    auto it = m_styles.find(style);
    return it == m_styles.end() ? nullptr : &it->second;
}

// The returned pointer addresses the same buffer that mark() writes, and holds until the next
// call.
int* Highlighter::resetStyles(qsizetype length) {
    m_lineStyles.assign(size_t(length), kUnset);
    return m_lineStyles.data();
}

// Clipped as QSyntaxHighlighter::setFormat clips.
void Highlighter::mark(qsizetype start, qsizetype count, int style) {
    const qsizetype length = qsizetype(m_lineStyles.size());
    if (start < 0 || start >= length) return;
    const qsizetype end = std::min(start + count, length);
    for (qsizetype i = start; i < end; ++i) m_lineStyles[size_t(i)] = style;
}

void Highlighter::markMatches(const QString& text, const QRegularExpression& re, int style) {
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        auto m = it.next();
        if (m.capturedLength() > 0) mark(m.capturedStart(), m.capturedLength(), style);
    }
}

// One setFormat per run of characters of one style: the same formats as writing every match over
// the earlier ones.
void Highlighter::applyStyles(qsizetype length) {
    const int* styles = m_lineStyles.data();
    const QTextCharFormat* format = nullptr;
    int formatStyle = kUnset;
    for (qsizetype i = 0; i < length;) {
        const int style = styles[i];
        qsizetype j = i + 1;
        while (j < length && styles[j] == style) ++j;
        if (style != kUnset) {
            // The format is looked up again only when the style changes. For styles 3, 3, unset, 3
            // there are two setFormat calls, (0, 2) and (3, 1), and one lookup.
            if (style != formatStyle) {
                auto it = m_styles.find(style);
                format = it == m_styles.end() ? nullptr : &it->second.format;
                formatStyle = style;
            }
            if (format) setFormat(int(i), int(j - i), *format);
        }
        i = j;
    }
}

// The patterns that span no lines, in ascending style order; pairs only `withPairs`.
void Highlighter::singlePatterns(const QString& text, bool withPairs, bool scan) {
    const qsizetype len = text.length();
    int* styles = m_lineStyles.data();
    for (const auto& [n, data] : m_styles) {
        const Compiled& c = m_compiled[n];
        // ScanLine has no way to leave pairs out, so without pairs only a style free of paired and
        // multi-line patterns may be scanned.
        if (scan && c.scanned && (withPairs || c.single)) {
            m_scanner->ScanLine(n, text, styles);
            continue;
        }
        for (const auto& re : c.words) markMatches(text, re, n);
        for (const MatchPattern* pp : c.others) {
            const MatchPattern& p = *pp;
            if (!p.paired || p.endPattern.pattern().isEmpty()) {
                // A pair without an end pattern is its start match alone (the line comment).
                if (!p.paired || withPairs) markMatches(text, p.startPattern, n);
                continue;
            }
            if (!withPairs) continue;
            qsizetype i = p.startPattern.match(text).capturedStart();
            // The end is searched from i + 1 so that a quote cannot close itself. In `x="ab"` the
            // start is 2 and the end match stops at 6, so four characters are marked. An opener
            // without an end marks nothing.
            while (i >= 0 && i < len - 1) {
                auto e = p.endPattern.match(text, i + 1);
                if (!e.hasMatch()) break;
                qsizetype stop = e.capturedEnd();
                mark(i, stop - i, n);
                i = p.startPattern.match(text, stop).capturedStart();
            }
        }
    }
}

void Highlighter::FormatSinglePatterns(const QString& text) {
    const qsizetype len = text.length();
    resetStyles(len);
    singlePatterns(text, false, m_scanner && m_scanner->Handles(text));
    applyStyles(len);
}

// Multi-line patterns run after the others so that a comment covers whatever was marked inside it.
void Highlighter::highlightBlock(const QString& text) {
    const qsizetype len = text.length();
    int* styles = resetStyles(len);
    const bool scan = m_scanner && m_scanner->Handles(text);
    singlePatterns(text, true, scan);
    for (const auto& [n, data] : m_styles) {
        const Compiled& c = m_compiled[n];
        if (!c.multiLine) continue;
        if (scan && c.scanned) {
            setCurrentBlockState(m_scanner->ScanMultiLine(n, text, previousBlockState(), styles));
            continue;
        }
        for (const auto& p : data.patterns) {
            if (!p.multiLine) continue;
            setCurrentBlockState(0);
            qsizetype i = 0;
            // State 1 means the previous block ended inside an open pair, so this one is marked
            // from its first character without looking for a start.
            if (previousBlockState() != 1) {
                i = p.startPattern.match(text).capturedStart();
                if (i < 0) continue;
            }
            while (i >= 0) {
                auto e = p.endPattern.match(text, i);
                qsizetype length;
                // An empty block inside an open pair also comes here: nothing is marked, but state
                // 1 is passed on to the next block.
                if (!e.hasMatch()) {
                    setCurrentBlockState(1);
                    length = len - i;
                } else {
                    length = e.capturedEnd() - i;
                }
                mark(i, length, n);
                if (length <= 0 || i + length >= len) break;  // an empty end match makes no progress
                i = p.startPattern.match(text, i + length).capturedStart();
            }
        }
    }
    applyStyles(len);
}
