/*
 * Checks what the console derives from a typed line: completions, hints, and one colour per
 * character. Completion and hints both take the word at the end of the line and report its length
 * through the context argument, but they differ in which candidates they offer. The highlighter
 * tests share one colour table, built once for the suite, and pass it to the callback together
 * with the rules. Positions count code points, not bytes.
 */
#include <gtest/gtest.h>

#include "completion.hpp"

namespace zelv::console {
namespace {

std::vector<std::string> texts(const std::vector<completion>& items) {
    std::vector<std::string> out;
    for (const auto& c : items) out.push_back(c.text);
    return out;
}

TEST(Completion, WordPartAndCandidates) {
    struct Case {
        std::string before;
        std::vector<std::string> words;
        std::vector<std::string> expected;
        int context;
    };
    // Entries from the word list come first, in their order, and matching keywords follow. The
    // context is the length of the word being completed: 3 for "x = sin", 2 for "a\b" with its
    // backslash, 0 after a bracket.
    const Case cases[] = {
        {"x = sin", {"sin", "single", "cos"}, {"sin", "single"}, 3},
        {"fo", {}, {"for"}, 2},
        {"a\\b", {"\\beta", "b"}, {"\\beta"}, 2},  // the backslash belongs to the word
        {"e", {"exp"}, {"exp", "end", "else", "elseif"}, 1},
        {"Sin", {"sin", "Sine"}, {"Sine"}, 3},  // case matters
        {"x(", {"a"}, {}, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so the check fails if the callback leaves it alone.
        int context = -1;
        auto items = completion_callback(c.before, context, c.words, false);
        auto got = texts(items);
        if (c.before == "x(") {
            // An empty word matches every entry and every keyword.
            EXPECT_EQ(got.size(), 1u + keyword_list().size());
        } else {
            EXPECT_EQ(got, c.expected) << c.before;
        }
        EXPECT_EQ(context, c.context) << c.before;
    }
}

TEST(Completion, KeywordsComeInTheirOwnColour) {
    int context = 0;
    auto items = completion_callback("fo", context, {"format"}, false);
    ASSERT_EQ(items.size(), 2u);
    // "format" comes from the word list and keeps the default colour; the keyword "for" follows
    // with colour 13.
    EXPECT_TRUE(items[0].colour.is_default());
    EXPECT_EQ(items[1].colour, standard_colour(13));
}

TEST(Completion, ContextCountsCodePoints) {
    int context = 0;
    // The two characters take six bytes in UTF-8, so a byte count would give 6 instead of 2.
    completion_callback("x = 变量", context, {"变量甲"}, false);
    EXPECT_EQ(context, 2);
}

TEST(Hints, OnlyWordListEntriesAndGreenWhenUnique) {
    int context = 0;
    // The colour goes in and out: a single match changes it to 2, while several matches leave the
    // caller's colour as it was.
    term_colour colour = standard_colour(8);
    EXPECT_EQ(hint_callback("pl", context, colour, {"plot", "sin"}, false), std::vector<std::string>{"plot"});
    EXPECT_EQ(colour, standard_colour(2));

    colour = standard_colour(8);
    EXPECT_EQ(hint_callback("s", context, colour, {"sin", "sum"}, false).size(), 2u);
    EXPECT_EQ(colour, standard_colour(8));

    // Hints leave out keywords, so "fo" offers no "for", and an empty word gives none at all,
    // whereas completion would then offer everything.
    EXPECT_TRUE(hint_callback("fo", context, colour, {}, false).empty());
    EXPECT_TRUE(hint_callback("x = ", context, colour, {"x"}, false).empty());
    // Without the completion's backslash rule the hint word is "b" alone.
    EXPECT_EQ(hint_callback("a\\b", context, colour, {"beta"}, false), std::vector<std::string>{"beta"});
    EXPECT_EQ(context, 1);
}

TEST(TextHelpers, SplitContextPrefix) {
    // An empty piece between two separators is kept, but a separator at the end does not open
    // another piece.
    EXPECT_EQ(split_string("a;;b;", ';'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(split_string("", ';').empty());
    EXPECT_EQ(context_length("abc"), 3);
    EXPECT_EQ(context_length("a+bc"), 2);
    EXPECT_EQ(context_length("x."), 0);
    // The second argument is a byte length: 1 + 3 + 1 = 5 bytes make 3 code points.
    EXPECT_EQ(utf8_codepoint_count("a中b", 5), 3);
    EXPECT_TRUE(prefix_equals("Plot", "pl", 2, true));
    EXPECT_FALSE(prefix_equals("Plot", "pl", 2, false));
    // A text shorter than the prefix cannot match; the length has to be checked before the
    // characters are compared.
    EXPECT_FALSE(prefix_equals("p", "pl", 2, false));
    EXPECT_TRUE(prefix_equals("", "", 0, false));
}

TEST(Hints, VariableBriefSkipsEmptyValues) {
    const std::string brief = "\nNAME:a\nBRIEF:1x1 double\nNAME:b\nBRIEF:EMPTY\nNAME:c\nBRIEF:1x3 char";
    EXPECT_EQ(variable_names(brief), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(variable_names("").empty());
}

class Highlight : public ::testing::Test {
protected:
    // The table has tens of thousands of entries, so it is built once for the suite and freed in
    // the matching teardown.
    static void SetUpTestSuite() { names_ = new colour_table(build_colour_table()); }
    static void TearDownTestSuite() { delete names_; }

    std::vector<term_colour> colour(const std::string& line) {
        // The callback colours a vector sized beforehand, with one entry for each code point of
        // the line.
        std::vector<term_colour> c(static_cast<std::size_t>(utf8_codepoint_count(line.data(), line.size())));
        highlight_callback(line, c, colouring_rules(), *names_);
        return c;
    }
    static colour_table* names_;
};
colour_table* Highlight::names_ = nullptr;

TEST_F(Highlight, TableAndRules) {
    EXPECT_EQ(names_->size(), 47728u);
    EXPECT_EQ(colouring_rules().size(), 44u);
}

TEST_F(Highlight, StringsOperatorsNumbersComments) {
    auto c = colour("x = 'abc'");
    EXPECT_EQ(c[2], standard_colour(12));
    // Positions 4 to 8 cover the string together with both of its quotes.
    for (int i = 4; i < 9; ++i) EXPECT_EQ(c[i], standard_colour(10)) << i;

    c = colour("a' + b");
    EXPECT_EQ(c[1], standard_colour(12));  // a transpose, not a string
    EXPECT_TRUE(c[5].is_default());

    c = colour("y = 1.5e3 % note");
    // The exponent belongs to the number: all five characters of 1.5e3 share one colour.
    for (int i = 4; i < 9; ++i) EXPECT_EQ(c[i], standard_colour(11)) << i;
    for (int i = 10; i < 16; ++i) EXPECT_EQ(c[i], standard_colour(2)) << i;
}

TEST_F(Highlight, KeywordsStayAlignedAfterWideText) {
    auto c = colour("变量 end");
    ASSERT_EQ(c.size(), 6u);
    EXPECT_TRUE(c[2].is_default());
    // "end" starts at byte 7 but at code point 3; using byte offsets as positions would miss it.
    for (int i = 3; i < 6; ++i) EXPECT_EQ(c[i], standard_colour(13)) << i;
}

TEST_F(Highlight, ColourNamesAsWords) {
    auto c = colour("rgb500");
    // The first digit counts 36 steps from 16, so rgb500 is colour 196.
    EXPECT_EQ(c[0].fg, 16 + 36 * 5);
    c = colour("bold_gs12");
    for (const auto& e : c) {
        EXPECT_EQ(e.fg, 232 + 12);
        EXPECT_TRUE(e.bold);
    }
    c = colour("bold_abc");
    // "bold_" still takes effect when no known colour follows it; the foreground then stays unset
    // at -1.
    for (const auto& e : c) {
        EXPECT_EQ(e.fg, -1);
        EXPECT_TRUE(e.bold);
    }
    c = colour("c_1_4");
    EXPECT_EQ(c[0].fg, 1);
    EXPECT_EQ(c[0].bg, 4);
}

}  // namespace
}  // namespace zelv::console
