/*
 * Turns lines of text that may hold dollar-delimited formulas into LaTeX source for math mode. A
 * line first loses its span delimiters and then has its special characters escaped; a dollar sign
 * still present at the second step is treated as literal text. Several lines are joined only after
 * each has passed both steps, because escaping would alter the separators and the environment
 * around them.
 */
#include "text/formula_spans.hpp"

#include <mutex>

#include <QChar>
#include <QRegularExpression>
#include <QString>

namespace zelv::graph {

namespace {

// One or two dollars open and close a span, and a backslash before either makes it literal. The
// inside is the shortest match and needs at least one character, so a bare "$$" stays. "a $x$ b"
// becomes "a x b".
const QRegularExpression& spanPattern() {
    static std::once_flag once;
    static const QRegularExpression* pattern = nullptr;
    std::call_once(once, [] {
        static const QRegularExpression compiled(QStringLiteral(R"((?<!\\)\${1,2}((?:\\\$|[^\$])+?)(?<!\\)\${1,2})"));
        pattern = &compiled;
    });
    return *pattern;
}

// Letters and numbers of any script, formula punctuation and CJK ideographs.
bool significant(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128) {
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return true;
        return QStringLiteral("=+-*/_^.%():,[]{}").contains(c);
    }
    if (u >= 0x4E00 && u <= 0x9FFF) return true;
    return c.isLetterOrNumber();
}

// Looks one character back in the source, so "50%" becomes "50\%" while "50\%" is unchanged.
QString replaceUnescaped(const QString& text, QChar c) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == c && (i == 0 || text[i - 1] != QLatin1Char('\\'))) out += QLatin1Char('\\');
        out += text[i];
    }
    return out;
}

}  // namespace

std::string extractFormulas(const std::string& line) {
    const QString trimmed = QString::fromStdString(line).trimmed();
    QString out;
    // End of the previous span; the text between it and the next match is copied as it stands.
    qsizetype last = 0;
    auto it = spanPattern().globalMatch(trimmed);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += trimmed.mid(last, m.capturedStart(0) - last);
        out += m.captured(1);
        last = m.capturedEnd(0);
    }
    out += trimmed.mid(last);
    return out.toStdString();
}

std::string escapeForLatex(const std::string& line) {
    QString text = QString::fromStdString(line);
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    // Hides ampersands that are already escaped from the scan below. The three brackets at each
    // end fill the scan's whole window, so the letters inside never count as neighbours.
    const QString placeholder = QStringLiteral("<<<ESCAPED_AMP>>>");
    text.replace(QStringLiteral("\\&"), placeholder);
    QString rebuilt;
    rebuilt.reserve(text.size() + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('&')) {
            rebuilt += text[i];
            continue;
        }
        bool near = false;
        // In "a & b" the letter two places to the left keeps the "&" as an alignment mark. With
        // four spaces on both sides it would become "\&".
        for (qsizetype k = 1; k <= 3 && i - k >= 0 && !near; ++k) near = significant(text[i - k]);
        for (qsizetype k = 1; k <= 3 && i + k < n && !near; ++k) near = significant(text[i + k]);
        rebuilt += near ? QStringLiteral("&") : QStringLiteral("\\&");
    }
    rebuilt.replace(placeholder, QStringLiteral("\\&"));
    rebuilt = replaceUnescaped(rebuilt, QLatin1Char('$'));
    rebuilt = replaceUnescaped(rebuilt, QLatin1Char('%'));
    rebuilt = replaceUnescaped(rebuilt, QLatin1Char('#'));
    // Spaces come last: escaped earlier, their backslashes would use up places in the
    // three-character window.
    rebuilt.replace(QLatin1Char(' '), QStringLiteral("\\ "));
    return rebuilt.toStdString();
}

std::string formulaBlock(const std::vector<std::string>& lines) {
    std::string block;
    // A single line needs no environment, and an empty list gives an empty string.
    if (lines.size() > 1) block = "\\begin{aligned}";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) block += "\\\\";
        block += escapeForLatex(extractFormulas(lines[i]));
    }
    if (lines.size() > 1) block += "\\end{aligned}";
    return block;
}

}  // namespace zelv::graph
