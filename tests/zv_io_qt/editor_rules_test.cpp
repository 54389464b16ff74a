// The script editor's text rules on lists of lines: indentation, keyword re-alignment, Tab,
// drops, sections, folds, completion words, value-tip layout and the breakpoint command.
#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using namespace zaio::editor;

// Counts leading blanks only: a tab-led line such as "\tif a" comes out as 0, which the tab case
// of the smart-indent test relies on.
QList<int> indents(const StringLines& doc) {
    QList<int> out;
    for (const QString& l : doc.lines) out << leadingSpaces(l);
    return out;
}

// Turns the list into one string such as "0,4,0", so a failed comparison prints the whole
// indentation profile of a document.
std::string show(const QList<int>& v) {
    QStringList parts;
    for (int i : v) parts << QString::number(i);
    return parts.join(',').toStdString();
}

TEST(IndentRules, TheTableDecodesIntoGroupsAndAlignments) {
    const IndentRules rules;
    ASSERT_EQ(rules.ruleGroups().size(), 13u);
    EXPECT_EQ(rules.ruleGroups()[0].size(), 4u);
    // The result maps opening keywords to an alignment entry. "end" can close 13 different openers
    // here, while "case" has the single opener "switch". Its alignLevels of 1 puts a case one
    // level, four blanks, deeper than its switch.
    const auto& forEnd = rules.GetAllAlignKey("end");
    EXPECT_EQ(forEnd.size(), 13u);
    EXPECT_TRUE(forEnd.count("classdef"));
    const auto& forCase = rules.GetAllAlignKey("case");
    ASSERT_EQ(forCase.size(), 1u);
    EXPECT_EQ(forCase.at("switch").alignLevels, 1);
    EXPECT_EQ(rules.GetAllAlignKey("catch").count("try"), 1u);
    // A keyword that aligns to no opener yields an empty map, so callers can query a keyword
    // without first asking what kind it is.
    EXPECT_TRUE(rules.GetAllAlignKey("if").empty());
    // Malformed entries are skipped and do not count as positions.
    IndentRules odd("a:0:1:0:0-bad:1-b:2:0:0:0;;x:y");
    // Groups are split at ';', entries at '-' and fields at ':'. "bad:1" lacks fields and is
    // dropped, so b gets index 1 rather than 2. The empty group and "x:y" leave no valid entry and
    // add no group, hence the size of 1.
    ASSERT_EQ(odd.ruleGroups().size(), 1u);
    EXPECT_EQ(odd.ruleGroups()[0][1].index, 1);
    EXPECT_EQ(odd.GetAllAlignKey("b").count("a"), 1u);
}

// Smart indent of whole documents: each line's indentation afterwards.
TEST(IndentRules, SmartIndentAlignsBlocksBracketsAndContinuations) {
    struct Case {
        QStringList lines;
        QList<int> expected;
    };
    // In the bracket case, "x = [1 2" is indented to 4 under the if, which moves its bracket to
    // column 4 + 4 = 8, so the continuation goes to 9. The line after "];" returns to 4, the
    // indentation of the line that opened the bracket. In the function case, the ends pair off
    // from the inside: 8 with the if, 4 with the for, 0 with the function.
    const Case cases[] = {
        {{"  if a", "x=1", "else", "y=2", "end"}, {0, 4, 0, 4, 0}},
        {{"switch k", "case 1", "a=1", "otherwise", "b=2", "end"}, {0, 4, 8, 4, 8, 0}},
        // An end skips the openers that ends in between close.
        {{"function f", "for i=1:3", "if i", "end", "end", "z=1", "end"}, {0, 4, 8, 8, 4, 4, 0}},
        // An else skips a complete inner block.
        {{"if a", "for i=1:2", "b", "end", "else", "c", "end"}, {0, 4, 8, 4, 0, 4, 0}},
        // An else directly inside a for follows the ordinary rules.
        {{"for i=1:2", "else"}, {0, 4}},
        {{"try", "x", "catch", "y", "end"}, {0, 4, 0, 4, 0}},
        // One column right of an unclosed bracket; after the closing line, back to its opening line.
        {{"if a", "x = [1 2", "3 4];", "y"}, {0, 4, 9, 4}},
        {{"s = ['abc' ...", "'def'];", "t = 1"}, {0, 5, 0}},
        {{"s = \"ab\" + ...", "\"cd\" + ...", "\"ef\";", "u"}, {0, 4, 4, 0}},
        {{"\tif a", "x"}, {0, 0}},
    };
    for (const Case& c : cases) {
        IndentRules rules;
        StringLines doc(c.lines);
        rules.RestoreIndentData(doc, 0);
        rules.RestoreTextIndent(doc, 0, doc.lineCount());
        EXPECT_EQ(show(indents(doc)), show(c.expected)) << c.lines.join(" | ").toStdString();
        // Re-indentation may touch nothing but leading whitespace, so the trimmed text has to
        // survive. The tab count after it catches a tab being swallowed, which trimming would
        // hide.
        for (int i = 0; i < c.lines.size(); ++i) EXPECT_EQ(doc.lines[i].trimmed(), c.lines[i].trimmed());
        EXPECT_EQ(doc.lines.join("").count('\t'), c.lines.join("").count('\t'));
    }
}

// Line records and fold ranges read lines as their patterns do, on random lines.
TEST(IndentRules, KeywordLinesAndFoldLinesMatchTheirPatterns) {
    // The two kinds of pattern differ on purpose in their leading part: a line record accepts
    // blanks alone, while a fold line accepts other whitespace such as a tab. So "\tif" opens a
    // fold but makes no line record. The patterns do not use Unicode properties, so é is no word
    // character and "ifé" still counts as the word if.
    const QRegularExpression record("^( *)(\\w+)\\b");
    const QRegularExpression opener("^\\s*\\b(if|for|while|function|switch|try|properties|arguments)\\b.*");
    const QRegularExpression closer("^\\s*\\bend\\b.*");
    const QStringList pieces{"if", "end", "for", "case", " ", "\t", "_", "x", "(", "é", "中", "1", "\u00a0", ";"};
    const IndentRules rules;
    // The seed is fixed and numbers are reduced with % rather than a standard distribution, whose
    // results may differ between library implementations. A failing round therefore comes back on
    // the next run.
    std::mt19937 rng(11);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int n = int(rng() % 5);
        for (int i = 0; i < n; ++i) text += pieces[int(rng() % pieces.size())];
        const auto m = record.match(text);
        const bool isRecord = m.hasMatch() && rules.findKeyword(m.captured(2));
        int column = -1;
        // The record needs both the pattern and a word from the table: "x" matches the pattern but
        // is no keyword. The column is checked only for a hit and equals the number of blanks
        // before the word.
        ASSERT_EQ(bool(rules.lineKeyword(text, &column)), isRecord) << text.toStdString();
        if (isRecord) {
            EXPECT_EQ(column, m.capturedLength(1));
        }
        // With a plain "end" below it, the random line yields a range exactly when it opens a
        // block. The next document turns this round: below "if a", it yields one exactly when it
        // closes a block.
        const StringLines one({text, "end"});
        const bool opens = opener.match(text).hasMatch();
        ASSERT_EQ(foldRanges(one).size(), opens ? 1u : 0u) << text.toStdString();
        const StringLines two({"if a", text});
        ASSERT_EQ(foldRanges(two).size(), closer.match(text).hasMatch() ? 1u : 0u) << text.toStdString();
    }
}

TEST(IndentRules, ARangeBelowTheFirstLineStartsFromTheNearestKeywordLine) {
    IndentRules rules;
    StringLines doc({"if a", "x", "  y", "  z"});
    rules.RestoreIndentData(doc, 0);
    rules.RestoreTextIndent(doc, 2, 3);
    EXPECT_EQ(show(indents(doc)), "0,0,4,4");
}

// Enter: the new line's indentation from the line above.
TEST(IndentRules, ANewLineTakesItsIndentationFromTheLineAbove) {
    struct Case {
        QStringList lines;  // the caret is on the last line
        int expected;
    };
    const Case cases[] = {
        {{"if a", ""}, 4},
        {{"    while b", ""}, 8},
        {{"x = [1, 2", ""}, 5},  // the unclosed bracket stands at column 4
        {{"    y = 2", ""}, 4},
        {{"    end", ""}, 4},
        {{"s = ['abc' ...", "'"}, 5},
    };
    for (const Case& c : cases) {
        IndentRules rules;
        StringLines doc(c.lines);
        // Fresh rules are used without a RestoreIndentData call, so LineCountChanged has to work
        // out the indentation from the document itself. Its second argument is the new line, not
        // the one above.
        rules.LineCountChanged(doc, doc.lineCount() - 1);
        EXPECT_EQ(leadingSpaces(doc.lines.last()), c.expected) << c.lines.first().toStdString();
    }
    // Under the continued string, with the caret after the reopening quote.
    IndentRules rules;
    StringLines doc({"s = ['abc' ...", "']"});
    // The bracket stands at column 4, so "']" moves to column 5. The caret then goes to 6, between
    // the quote and the bracket, where typing continues the string.
    rules.LineCountChanged(doc, 1);
    EXPECT_EQ(doc.lines[1], "     ']");
    EXPECT_EQ(doc.caretLine, 1);
    EXPECT_EQ(doc.caretColumn, 6);
}

TEST(IndentRules, TypingAKeywordAlignsItAndTypingOnDropsIt) {
    IndentRules rules;
    StringLines doc({"if a", "    x = 1", "    end"});
    rules.RestoreIndentData(doc, 0);
    // The arguments after the word's own give its start column, 4, and the text before it. As that
    // text is blank, the word begins the line and "end" moves from 4 to 0, level with the if.
    rules.WordChanged(doc, 2, "end", "", 4, "    ");
    EXPECT_EQ(doc.lines[2], "end");
    ASSERT_TRUE(rules.record(2));
    // "end" became "endx": no keyword any more, the line is indented as an ordinary one.
    doc.lines[2] = "endx";
    // The document is edited first and WordChanged told afterwards, with column 0 because "end"
    // had been moved there. The stale record has to go, or later lines would align to a block end
    // that no longer exists.
    rules.WordChanged(doc, 2, "endx", "", 0, "");
    EXPECT_FALSE(rules.record(2));
    EXPECT_EQ(doc.lines[2], "    endx");
    // A word after other text changes nothing.
    doc.lines[1] = "    x = end";
    // Here the text before column 8 is "    x = ", so "end" is not the first word and gets no
    // alignment, though it is a keyword.
    rules.WordChanged(doc, 1, "end", "", 8, "    x = ");
    EXPECT_EQ(doc.lines[1], "    x = end");
}

TEST(IndentRules, ClearIndentRemovesAtMostTheBlanksThatExist) {
    IndentRules rules;
    StringLines doc({"      x", "  y", "z"});
    rules.ClearIndent(doc, 0, 4);
    rules.ClearIndent(doc, 1, 4);
    rules.ClearIndent(doc, 2, 4);
    rules.ClearIndent(doc, 7, 4);
    EXPECT_EQ(doc.lines, QStringList({"  x", "y", "z"}));
}

// The open-symbol scan (its alternation compiled once per symbol list, its closers found as
// plain text) against a scan that compiles every pattern where it is used; two symbol lists
// alternate, so a list must not be matched with the other's patterns.
TEST(StringContinuation, OpenSymbolScanEqualsAScanWithFreshPatterns) {
    // Plain model of the scan: look for an opener, then for the same text again as its closer, and
    // so on to the end of the text. What is left open at the end is the result. In "'a' 'b" the
    // first pair cancels out and the quote at 4 remains.
    auto reference = [](const QString& text, const QList<QString>& symbols, QString& symbol, int& position) {
        QStringList parts;
        // Each symbol gets its own group, so that a '|' inside one symbol cannot split the joined
        // alternation in the wrong place.
        for (const QString& s : symbols) parts << QStringLiteral("(?:%1)").arg(s);
        const QRegularExpression any(parts.join('|'));
        QString open;
        qsizetype from = 0;
        while (from <= text.size()) {
            const QRegularExpression closing(QRegularExpression::escape(open));
            // The search starts at an offset into the full text instead of a cut-off copy, so the
            // lookbehind of the quote symbol can still see the character before it. That is how a
            // quote after a letter or a closing bracket is told from one that opens a string.
            const auto m = (open.isEmpty() ? any : closing).match(text, from);
            if (!m.hasMatch()) break;
            if (open.isEmpty()) {
                // The position is written at each opener, even if that opener is closed later and
                // the result is false. The test compares positions in that case too, so the scan
                // has to leave the same value behind.
                position = int(m.capturedStart());
                open = m.captured(0);
            } else {
                open.clear();
            }
            // "x?" can match nothing, and without the extra step the loop would stay at the same
            // offset forever. For "ab" and the second list, the empty matches at 0, 1 and 2 leave
            // the position at 2 and no symbol open.
            from = m.capturedEnd() > m.capturedStart() ? m.capturedEnd() : m.capturedEnd() + 1;
        }
        if (open.isEmpty()) return false;
        symbol = open;
        return true;
    };
    const QList<QString> lists[] = {
        {QStringLiteral("(?<!\\w|\\d|\\.|\\)|\\]|\\}|')'"), QStringLiteral("\"")},
        {QStringLiteral("%\\{"), QStringLiteral("\\[\\["), QStringLiteral("x?")},
    };
    const QString alphabet = QStringLiteral("a1.)]}'\"%{[x ");
    std::mt19937 rng(5);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int i = 0, n = int(rng() % 12); i < n; ++i) text += alphabet[int(rng() % alphabet.size())];
        const QList<QString>& symbols = lists[round % 2];
        QString gotSymbol, wantSymbol;
        int gotAt = -1, wantAt = -1;
        const bool got = FindFirstMatchSymbol(text, symbols, gotSymbol, gotAt);
        ASSERT_EQ(got, reference(text, symbols, wantSymbol, wantAt)) << round << " " << text.toStdString();
        EXPECT_EQ(gotSymbol, wantSymbol) << text.toStdString();
        EXPECT_EQ(gotAt, wantAt) << text.toStdString();
    }
}

TEST(StringContinuation, EnterInsideAnOpenStringClosesContinuesAndReopensIt) {
    struct Case {
        const char* line;
        int caret;
        const char* previous;
        const char* expected;  // null: no string open
        int caretAfter;
    };
    // A single-quoted string is continued inside brackets, a double-quoted one with " + ". The
    // bracket is added just once: not if it already stands on the line, nor if the previous line
    // opened it, as for "'def". The new caret lies before the reopening quote. In the first case,
    // "s = ['abc' ..." is 14 long, so a line break at 14 leaves "']" for the next line.
    const Case cases[] = {
        {"s = 'abc", 8, nullptr, "s = ['abc' ...']", 14},
        {"s = \"abc", 8, nullptr, "s = \"abc\" + ...\"", 15},
        {"s = ['abc", 9, nullptr, "s = ['abc' ...'", 14},
        {"'def", 4, "s = ['abc' ...", "'def' ...'", 9},
        // The string closes later on the line: the bracket goes after its closing quote.
        {"s = 'abc' + x", 7, nullptr, "s = ['ab' ...'c'] + x", 13},
        {"x = a'", 6, nullptr, nullptr, 0},
        {"y = 'it''s'", 11, nullptr, nullptr, 0},
        {"z = [1 2]' + b", 14, nullptr, nullptr, 0},
        {"w = \"a\" + 'b'", 13, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The string is a named local because its address is passed on. A null pointer means there
        // is no line above, which differs from an empty one.
        const QString previous = c.previous ? QString(c.previous) : QString();
        const auto out = continueOpenString(c.line, c.caret, c.previous ? &previous : nullptr);
        if (!c.expected) {
            EXPECT_FALSE(out) << c.line;
            continue;
        }
        ASSERT_TRUE(out) << c.line;
        EXPECT_EQ(out->line, QString(c.expected)) << c.line;
        EXPECT_EQ(out->caret, c.caretAfter) << c.line;
    }
}

TEST(KeyRules, TabFillsToTheNextStopAndKeywordsRealign) {
    // The blanks reach the next multiple of the width: from column 5 it takes 4 - 5 % 4 = 3 to get
    // to 8. A caret already on a stop moves a full width, so Tab has an effect there too.
    EXPECT_EQ(tabBlanks(5, 4), 3);
    EXPECT_EQ(tabBlanks(4, 4), 4);
    EXPECT_EQ(tabBlanks(0, 4), 4);
    EXPECT_EQ(tabBlanks(7, 4), 1);

    struct Case {
        QStringList lines;
        const char* word;
        const char* expected;
    };
    // The nearest opener above decides, not the outermost: catch takes the 2 blanks of the inner
    // try. A case goes one level below its switch, 4 + 4 = 8. With no switch above, "   case"
    // still changes, from 3 blanks to 4.
    const Case cases[] = {
        {{"x = 1", "    switch k", "  a", "case 1"}, "case", "        case 1"},
        {{"    switch k", "otherwise"}, "otherwise", "        otherwise"},
        {{"try", "  try", "    a", "catch"}, "catch", "  catch"},
        {{"a", "   case"}, "case", "    case"},
    };
    for (const Case& c : cases) {
        const StringLines doc(c.lines);
        const auto line = realignedKeywordLine(doc, doc.lineCount() - 1, c.word);
        ASSERT_TRUE(line) << c.word;
        EXPECT_EQ(*line, QString(c.expected)) << c.lines.join(" | ").toStdString();
    }
    EXPECT_FALSE(realignedKeywordLine(StringLines({"switch k", "cases"}), 1, "cases"));
    // The position counts through the whole text, line feeds included: "case" starts at 6, so 9
    // lies between its s and e. Letters on both sides of the position belong to the word.
    EXPECT_EQ(wordAround("a = 1\ncase", 9), "case");
    EXPECT_EQ(wordAround("x case y", 3), "case");
}

TEST(DropRules, DroppedLinesKeepTheirRelativeIndentationAtTheDropColumn) {
    const QStringList selected{"    a = 1", "        b = 2", "", "    c = 3"};
    // The empty line has no entry, so the columns are matched to the non-empty lines alone.
    // insertSpace compares its line count with this list.
    EXPECT_EQ(lineStartColumns(selected), QList<int>({4, 8, 4}));
    // Trimming takes the indentation off the first line but leaves it on the later ones, so the
    // first line's original column is known only from the list of columns.
    QString dragged = QString("    a = 1\n        b = 2\n    c = 3").trimmed();
    EXPECT_EQ(removeLeadingSpaces(dragged), "a = 1\nb = 2\nc = 3");
    // Each later line gets the drop column plus its distance from the first line: 2 + (8 - 4) = 6
    // and 2 + (4 - 4) = 2. The first line gets no blanks, because it already lands at the drop
    // column.
    const QString inserted = insertSpace(dragged, 2, {4, 8, 4});
    // Inserted at column 2 of a line: the lines start at 2, 6 and 2.
    const QStringList result = ("xx" + inserted).split('\n');
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].indexOf('a'), 2);
    EXPECT_EQ(leadingSpaces(result[1]), 6);
    EXPECT_EQ(leadingSpaces(result[2]), 2);
    // A line count that differs from the selected lines adds no indentation.
    EXPECT_EQ(insertSpace("a\nb", 2, {4}), "a\nb");
    // Carriage returns and the empty line are dropped before counting, which leaves two lines for
    // two columns. The second then gets 2 + (4 - 0) = 6 blanks.
    EXPECT_EQ(insertSpace("a\r\n\r\nb", 2, {0, 4}), "a\n      b");
}

TEST(SectionRules, SectionsAndTheTextTheirRunsSend) {
    const StringLines doc({"a=1", "b=2", "%% one", "c=3", "%%x", "d=4", "%% two", "e=5"});
    const QList<int> headers = sectionHeaders(doc);
    EXPECT_EQ(headers, QList<int>({2, 6}));
    struct Case {
        int caret;
        int start, end;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 2, "a=1\nb=2\n\n"},
        {3, 2, 6, "c=3\n%%x\nd=4\n\n"},
        {2, 2, 6, "c=3\n%%x\nd=4\n\n"},
        {7, 6, 7, "e=5\n"},
    };
    for (const Case& c : cases) {
        const auto s = sectionAt(headers, doc.lineCount(), c.caret, doc.lines[c.caret].startsWith("%%"));
        ASSERT_TRUE(s) << c.caret;
        EXPECT_EQ(s->start, c.start) << c.caret;
        EXPECT_EQ(s->end, c.end) << c.caret;
        EXPECT_EQ(sectionRunText(doc, *s), QString(c.text)) << c.caret;
    }
    // Without a header there is no section at all, rather than one that spans the document.
    EXPECT_FALSE(sectionAt(sectionHeaders(StringLines({"a", "%%b"})), 2, 0, false));
    // A last line that is itself a header sends nothing.
    const StringLines tail({"a", "%% h"});
    EXPECT_FALSE(sectionRunText(tail, {1, 1}));
    EXPECT_TRUE(isSectionHeader("%%"));
    EXPECT_TRUE(isSectionHeader("%%\tnote"));
    EXPECT_FALSE(isSectionHeader(" %% x"));
}

TEST(FoldRules, OnlyTheFoldingKeywordsOpenBlocksAtTheStartOfALine) {
    struct Case {
        QStringList lines;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {{"function f", "parfor i=1:2", "x", "end", "end"}, {{0, 3}}},
        {{"if_flag = 1", "format long", "for(i=1:2)", "end;"}, {{2, 3}}},
        {{"classdef A", "methods", "function g", "end", "end", "end"}, {{2, 3}}},
        {{"if a", "  while b", "  end", "end"}, {{1, 2}, {0, 3}}},
        {{"if a", "x"}, {}},
        {{"end", "\tswitch s", "endx", "end % done"}, {{1, 3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(foldRanges(StringLines(c.lines)), c.expected) << c.lines.join(" | ").toStdString();
}

TEST(CompletionRules, EveryAssignedNameInTextOrder) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Repeats are kept, and a comparison counts as well: "a ==" matches up to its first '=', which
    // gives the second a. Comments and strings are not excluded, and a line feed may stand between
    // name and '='.
    const Case cases[] = {
        {"a = 1; b=2; if a == b", ";a;b;a;"},
        {"function y = f(x)", ";y;"},
        {"% x = 3\ns = 'k = 2'", ";x;s;k;"},
        {"", ";"},
        {"t\n= 5", ";t;"},
    };
    for (const Case& c : cases) EXPECT_EQ(variableWordString(c.text), QString(c.expected)) << c.text;
}

// The scan gives what a global match of the assignment pattern gives, on random texts.
TEST(CompletionRules, TheScanEqualsAGlobalMatchOfTheAssignmentPattern) {
    const QRegularExpression assignment("\\b(\\w+)\\s*=\\s*");
    const QString alphabet = QString::fromUtf8("ab_1 =\n\t=;(é中'%\u00a0");
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int n = int(rng() % 24);
        for (int i = 0; i < n; ++i) text += alphabet[int(rng() % alphabet.size())];
        QString expected(';');
        for (auto it = assignment.globalMatch(text); it.hasNext();) expected += it.next().captured(1) + ';';
        ASSERT_EQ(variableWordString(text), expected) << text.toStdString();
    }
}

// Kept line by line through random line replacements, the names equal a scan of the whole text
// (as the document's plain text gives it: no-break spaces as blanks, soft breaks as line feeds).
TEST(CompletionRules, NamesKeptLineByLineEqualAScanOfTheWholeText) {
    const QString alphabet = QString::fromUtf8("ab_1 ==\t;(%\u00a0\u2028");
    std::mt19937 rng(11);
    auto randomLine = [&] {
        QString line;
        for (int i = 0, n = int(rng() % 7); i < n; ++i) line += alphabet[int(rng() % alphabet.size())];
        return line;
    };
    // The names are kept from the raw lines, so AssignedNames has to make the same replacements
    // itself. They matter: "a", a no-break space and "=" form an assignment only once that space
    // has become a blank.
    auto wholeText = [](const QStringList& lines) {
        QString text = lines.join('\n');
        text.replace(QChar(0x00a0), ' ').replace(QChar(0x2028), '\n');
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        QStringList lines;
        for (int i = 0, n = 1 + int(rng() % 6); i < n; ++i) lines << randomLine();
        AssignedNames names;
        names.reset(StringLines(lines));
        ASSERT_EQ(names.words(), variableWordString(wholeText(lines))) << lines.join('|').toStdString();
        for (int edit = 0; edit < 8; ++edit) {
            const int first = int(rng() % lines.size());
            const int oldCount = int(rng() % (lines.size() - first + 1));
            std::vector<QString> added;
            // At least one line is added when the whole document is replaced. Otherwise the list
            // could become empty, and the next round's rng() % lines.size() would divide by zero.
            for (int i = 0, n = int(rng() % 3) + (oldCount == lines.size() ? 1 : 0); i < n; ++i) added.push_back(randomLine());
            const QString before = names.words();
            // Replaced lines can change the names of their neighbours: if the line below "a"
            // becomes "= 1", a is now assigned although its own line was not touched. This is why
            // the check compares with the whole text and not just the new lines.
            ASSERT_TRUE(names.replaceLines(first, oldCount, added));
            lines.erase(lines.begin() + first, lines.begin() + first + oldCount);
            for (size_t i = 0; i < added.size(); ++i) lines.insert(first + int(i), added[i]);
            const QString expected = variableWordString(wholeText(lines));
            // A string that may not have changed is not joined again, so it must equal the last.
            if (!names.changed()) {
                ASSERT_EQ(before, expected) << lines.join('|').toStdString();
            }
            ASSERT_EQ(names.words(), expected) << lines.join('|').toStdString();
        }
    }
}

TEST(TipRules, LargeArraysShowTheirSizeLineOnlyInASmallTip) {
    struct Case {
        const char* content;
        qint64 count;
    };
    // The count is the product of the sizes on the second line, and 0 if they cannot be read.
    // Three factors of 99999999 give about 1e24, beyond the range of qint64, so the product stops
    // at the maximum instead of wrapping to a value that might look small.
    const Case cases[] = {
        {"A =\n  20x20 double\n", 400},
        {"A =\n  19x21 double\n", 399},
        {"A =\n  3x4 int8", 12},
        {"A =\n  2x3x4 double", 24},
        {"A =\n  axb double", 0},
        {"A = 5", 0},
        {"A =\nx", 0},
        {"A =\n  99999999x99999999x99999999 double", std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(tipElementCount(c.content), c.count) << c.content;

    // The switch lies at 400 elements: 20 x 20 gets the name and size line in the small tip, while
    // 19 x 21 = 399 shows its full content in the larger one.
    const TipLayout large = tipLayout("A", "A =\n  20x20 double\n  1 2 3");
    EXPECT_EQ(large.text, "A\n\n  20x20 double");
    EXPECT_EQ(large.size, QSize(200, 80));
    const TipLayout small = tipLayout("A", "A =\n  19x21 double\n  1 2 3");
    EXPECT_EQ(small.text, "A\nA =\n  19x21 double\n  1 2 3");
    EXPECT_EQ(small.size, QSize(450, 200));
    EXPECT_EQ(tipCharsPerLine(450, 8), 49);
}

TEST(ConditionRules, TheCommandQuotesNameAndConditionAsLiterals) {
    struct Case {
        const char* file;
        int line;
        const char* condition;
        const char* expected;
    };
    // Lines are counted from 0 in the editor and from 1 in the command, so 4 becomes 5. The name
    // ends at its first dot, which turns "a.b.m" into "a". Quotes inside a literal are doubled, in
    // the name as in the condition.
    const Case cases[] = {
        {"demo.m", 4, "b==1", "dbcond(\"demo\",5,\"b==1\")"},
        {"a.b.m", 0, "x>0", "dbcond(\"a\",1,\"x>0\")"},
        {"demo.m", 0, "s==\"a\"", "dbcond(\"demo\",1,\"s==\"\"a\"\"\")"},
        // A quote cannot end the literal and add a statement.
        {"demo.m", 2, "b\"); delete(\"x", "dbcond(\"demo\",3,\"b\"\"); delete(\"\"x\")"},
        {"q\"x.m", 0, "1", "dbcond(\"q\"\"x\",1,\"1\")"},
    };
    for (const Case& c : cases) {
        const auto cmd = dbcondCommand(c.file, c.line, c.condition);
        ASSERT_TRUE(cmd) << c.condition;
        EXPECT_EQ(*cmd, QString(c.expected));
    }
    // A line break in the condition or in the name gives no command at all, since doubling quotes
    // cannot keep such text on one command line.
    EXPECT_FALSE(dbcondCommand("demo.m", 0, "a\nb"));
    EXPECT_FALSE(dbcondCommand("de\rmo.m", 0, "a"));
}

TEST(ConditionRules, AWidePathIsShownFromItsEndAfterDots) {
    // If this family is not installed, Qt picks a substitute, so text widths can vary between
    // machines. The checks therefore measure with the same metrics instead of expecting a fixed
    // shortened string.
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    EXPECT_EQ(shortenedPath("/tmp/a.m", metrics), "/tmp/a.m");
    const QString wide = "/home/user/" + QString(60, 'x') + "/scripts/analysis_of_results.m";
    // Guards the precondition: the path has to reach the 322-pixel limit in whatever font was
    // found, or it would be shown whole and the checks below would test nothing.
    ASSERT_GE(metrics.horizontalAdvance(wide), 322);
    const QString shown = shortenedPath(wide, metrics);
    EXPECT_TRUE(shown.startsWith("...")) << shown.toStdString();
    // Past the three dots, the text has to be an unbroken tail of the path, so the file name stays
    // visible. The width limit is checked for that tail alone, without the dots.
    EXPECT_TRUE(wide.endsWith(shown.mid(3)));
    EXPECT_LT(metrics.horizontalAdvance(shown.mid(3)), 322);
}

}  // namespace
