// The look-ahead helpers shared by both scanners, on the matcher directly.

#include "parse/scan_helpers.hpp"
#include "parse/scan_matcher.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using zelv::scanp::matcher;

// Sets up a matcher whose current match is the first `match` bytes of text.
void match_prefix(matcher& m, const std::string& text, std::size_t match)
{
    // Moving the cursor between the two calls has the effect of a rule that took that many bytes.
    // The rest of the text stays unread, which is what the helpers look ahead into.
    m.set_input(text);
    m.begin_match();
    m.cursor = match;
    m.end_match();
}

TEST(ScannerHelpers, DescribeBadCharacter)
{
    const std::string plain = "无法解析的字符或者字符串。";
    const std::string blanks_after_dot = ". 和后面的 +,-,*\\,/, 或 ^ 之间有多余空格。";
    const std::string non_ascii =
        "无法解析的字符或者字符串含有非ascii字符，请检查是否存在易于混淆的中文标点符号: "
        "例如英文括号)和中文括号）, 英文等号=和中文等号＝";
    struct Case {
        std::string text;
        std::size_t match;
        std::string message;
        bool hint;
    };
    // The dot message needs an operator after nothing but spaces; a tab spoils it. The look-ahead
    // covers 80 characters after the dot: 79 spaces and "+" fit, 80 spaces push the "+" out of
    // reach. Non-ASCII bytes count even when they come after the matched character.
    const Case cases[] = {
        {".  *", 1, blanks_after_dot, true},
        {".*", 1, blanks_after_dot, true},
        {".\t*", 1, plain, false},
        {"." + std::string(79, ' ') + "+", 1, blanks_after_dot, true},
        {"." + std::string(80, ' ') + "+", 1, plain, false},
        {"#  \xe4\xb8\xad", 1, non_ascii, false},
        {"\xef\xbc\x88", 3, non_ascii, false},
        {"#", 1, plain, false},
    };
    for (const Case& c : cases) {
        matcher m;
        match_prefix(m, c.text, c.match);
        std::string message;
        EXPECT_EQ(zelv::scanp::diagnose_bad_character(m, message), c.hint) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
    }
}

TEST(ScannerHelpers, AtSignFollows)
{
    struct Case {
        const char* after_name;
        int innermost;  // 0: no bracket open
        bool found;
        int next;       // the character read next afterwards
    };
    // Blanks before the at sign are skipped, but a line feed is not. Directly inside a square
    // bracket a blank separates elements, so " @B" fails there while "@B" succeeds. On success the
    // next character read is the at sign itself; on failure the skipped blanks are still there to
    // be read.
    const Case cases[] = {
        {"  @B", 0, true, '@'},
        {"\t\f@B", 0, true, '@'},
        {"\n@B", 0, false, '\n'},
        {"xB", 0, false, 'x'},
        {"@B", '[', true, '@'},
        {" @B", '[', false, ' '},
        {" @B", '(', true, '@'},
        {"   ", 0, false, ' '},
    };
    for (const Case& c : cases) {
        matcher m;
        std::string text = std::string("a") + c.after_name;
        match_prefix(m, text, 1);
        std::vector<int> brackets;
        if (c.innermost)
            brackets.push_back(c.innermost);
        EXPECT_EQ(zelv::scanp::at_sign_follows(m, brackets), c.found) << c.after_name;
        EXPECT_EQ(m.input(), c.next) << c.after_name;
    }
}

TEST(ScannerHelpers, CommandSyntaxDecision)
{
    struct Case {
        const char* line;
        bool command;
    };
    // Spacing around an operator decides: "a -b" is a command because the minus touches the word
    // after it, while "a - b" is an expression. An operator with no operand after it, as in "a -"
    // or "a - ;", also makes a command. The name "pi" is excluded, so "pi -1" is a subtraction
    // although "pix -1" is a command.
    const Case cases[] = {
        {"hold on", true},   {"a -b", true},     {"a - b", false},  {"a -", true},
        {"a - ;", true},     {"a ==b", true},    {"a == b", false}, {"a .* b", false},
        {"a .5", true},      {"a ...", false},   {"a (1)", false},  {"a;", false},
        {"a % x", false},    {"a", false},       {"a&&b", false},   {"a && b", false},
        {"a &&b", true},     {"pi -1", false},   {"pix -1", true},  {"a @f", true},
        {"a\t[1 2]", true},  {"a =x", true},     {"a ~= b", false}, {"a ~b", true},
    };
    // These are the previous tokens after which a statement may begin. The -1 passed by the loop
    // is among them; the '=' tried further down is not.
    const int starts[] = {270, 264, 265, -1, ',', 279};
    for (const Case& c : cases) {
        std::string line = c.line;
        matcher m;
        // The match must cover exactly the leading name. It ends at the first blank, ampersand or
        // semicolon, so "a&&b" matches one byte, and a line without any of these is matched whole.
        std::size_t name = line.find_first_of(" \t&;");
        match_prefix(m, line, name == std::string::npos ? line.size() : name);
        std::vector<int> brackets;
        EXPECT_EQ(zelv::scanp::is_command_syntax(m, -1, starts, brackets), c.command) << c.line;
    }
    // Only at the start of a statement and outside brackets.
    matcher m;
    match_prefix(m, "hold on", 4);
    std::vector<int> none;
    EXPECT_FALSE(zelv::scanp::is_command_syntax(m, '=', starts, none));
    // The previous token would allow a command here, so the open bracket alone must turn it down.
    std::vector<int> open{'['};
    EXPECT_FALSE(zelv::scanp::is_command_syntax(m, -1, starts, open));
}

}  // namespace
