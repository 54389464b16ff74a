// The script editor's text rules as tables: quoting, comments, tab steps, keyword columns, match
// counting and the indentation of moved code.
#include "zelvara/zv_io_qt/script_text_rules.hpp"

#include <gtest/gtest.h>

using namespace zelv::sced;

TEST(ScriptTextRules, DebuggerCommandsQuoteThePath) {
    struct Case {
        const char* path;
        const char* expected;  // null: refused
    };
    const Case cases[] = {
        {"/home/u/demo.m", "dbstop(\"/home/u/demo.m\",5); \n"},
        // A quote cannot end the literal and start a statement of its own.
        {"/tmp/a\"); delete(\"x.m", "dbstop(\"/tmp/a\"\"); delete(\"\"x.m\",5); \n"},
        {"C:\\work\\f.m", "dbstop(\"C:\\work\\f.m\",5); \n"},
        {"/tmp/a\nb.m", nullptr},
        {"/tmp/a\rb.m", nullptr},
    };
    for (const Case& c : cases) {
        const auto command = debuggerCommand("dbstop", QString::fromUtf8(c.path), 5, "; \n");
        if (!c.expected) {
            EXPECT_FALSE(command.has_value()) << c.path;
            continue;
        }
        ASSERT_TRUE(command.has_value()) << c.path;
        EXPECT_EQ(command->toStdString(), c.expected);
    }
}

TEST(ScriptTextRules, LineAndBlockComments) {
    struct Uncomment {
        const char* line;
        const char* expected;
    };
    const Uncomment lines[] = {
        {"    % x = 1", "x = 1"}, {"%x", "x"}, {"%  x", " x"}, {"x = 1 % note", "x = 1 % note"}, {"", ""},
        {"\t%\tx", "x"},
    };
    for (const Uncomment& c : lines) EXPECT_EQ(uncommentLine(c.line).toStdString(), c.expected) << c.line;

    const auto a = blockComment("  a");
    EXPECT_EQ(a.text.toStdString(), "  /*a*/");
    EXPECT_EQ(a.lead, 2);

    struct Block {
        const char* selected;
        const char* expected;  // null: not a block comment
    };
    const QString sep(QChar(0x2029));
    const Block blocks[] = {
        {"/* x = 1 */", " x = 1 "},
        {"  /*a*/  ", "  a  "},
        {"/* a */ b", nullptr},
        {"a */", nullptr},
    };
    for (const Block& c : blocks) {
        const auto out = uncommentBlock(c.selected);
        if (!c.expected)
            EXPECT_FALSE(out.has_value()) << c.selected;
        else
            EXPECT_EQ(out.value_or("<none>").toStdString(), c.expected) << c.selected;
    }
    // Over several lines of a selection.
    const auto multi = uncommentBlock("/*a" + sep + "b*/");
    ASSERT_TRUE(multi.has_value());
    EXPECT_EQ(*multi, "a" + sep + "b");
}

TEST(ScriptTextRules, TabStepsToTheNextMultiple) {
    const struct {
        int column, width, blanks;
    } cases[] = {{5, 4, 3}, {4, 4, 4}, {0, 4, 4}, {3, 4, 1}, {7, 2, 1}, {6, 2, 2}};
    for (const auto& c : cases) EXPECT_EQ(tabBlanks(c.column, c.width), c.blanks) << c.column << " " << c.width;
}

TEST(ScriptTextRules, KeywordColumnsAndTheWordAtTheCaret) {
    const QStringList lines = {"try", "    switch x", "        case 1", "    y = 2", "case"};
    EXPECT_EQ(wordColumn(lines, 4, "switch"), 4);
    EXPECT_EQ(wordColumn(lines, 4, "try"), 0);
    EXPECT_EQ(wordColumn(lines, 4, "while"), 0);
    // The nearest line above wins.
    EXPECT_EQ(wordColumn({"switch a", "  switch b", "case"}, 2, "switch"), 2);
    // A part must equal the word: "switch(x)" is not "switch".
    EXPECT_EQ(wordColumn({"x", "  switch(x)", "case"}, 2, "switch"), 0);
    // An indented keyword on the first line counts too.
    EXPECT_EQ(wordColumn({"    try", "catch"}, 1, "try"), 4);

    EXPECT_EQ(wordAround("x\n    case", 9).toStdString(), "case");
    EXPECT_EQ(wordAround("a case b", 2).toStdString(), "case");
    EXPECT_EQ(wordAround("a case b", 6).toStdString(), "case");
    EXPECT_EQ(wordAround("abc", 5).toStdString(), "");
}

TEST(ScriptTextRules, MatchesCountOverlapsAndThoseBeforeTheCaret) {
    const struct {
        const char* text;
        const char* word;
        int caret;
        bool caseSensitive;
        int count, before;
    } cases[] = {
        {"aaa", "aa", 0, false, 2, 0},     {"aaa", "aa", 1, false, 2, 1},  {"aAa", "a", 3, true, 2, 2},
        {"aAa", "a", 3, false, 3, 3},      {"x = 1", "y", 0, false, 0, 0}, {"abc", "", 0, false, 0, 0},
        {"ab ab ab", "ab", 4, false, 3, 2},
    };
    for (const auto& c : cases) {
        const auto r = countMatches(c.text, c.word, c.caret, c.caseSensitive);
        EXPECT_EQ(r.count, c.count) << c.text << " / " << c.word;
        EXPECT_EQ(r.before, c.before) << c.text << " / " << c.word;
    }
}

TEST(ScriptTextRules, MovedCodeKeepsItsRelativeIndentation) {
    EXPECT_EQ(removeLeadingSpaces("    a = 1\n        b\n\n    c  ").toStdString(), "a = 1\nb\n\nc");
    EXPECT_EQ(firstNonBlankColumns({"    a", "        b", "   ", "    c"}), (QList<int>{4, 8, 4}));
    // Three lines indented 4, 8 and 4 dropped at column 2.
    EXPECT_EQ(insertSpace("a\nb\nc", 2, {4, 8, 4}).toStdString(), "a\n      b\n  c");
    // A count of lines that differs from the columns adds nothing.
    EXPECT_EQ(insertSpace("a\nb", 2, {4, 8, 4}).toStdString(), "a\nb");
    EXPECT_EQ(insertSpace("a", 2, {4}).toStdString(), "a");
    // Indentation smaller than the first line's never goes below nothing.
    EXPECT_EQ(insertSpace("a\nb", 0, {8, 4}).toStdString(), "a\nb");
}

TEST(ScriptTextRules, DroppedTextThatNamesAPath) {
    const struct {
        const char* text;
        bool path;
    } cases[] = {{"file:///home/u/a.m", true}, {"/tmp/x.csv", true}, {"C:\\work\\f.m", true},
                 {"x = 1 + 2", false},        {"a.b", false}};
    for (const auto& c : cases) EXPECT_EQ(looksLikePath(c.text), c.path) << c.text;
}
