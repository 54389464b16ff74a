// The language scanner's other statement modes: function and class bodies, debug-mode input and
// the component language.

#include "scan_support.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using scan_test::language_error;
using scan_test::language_tokens;

struct Case {
    const char* input;
    const char* tokens;
};

TEST(LanguageScannerModes, FunctionBodies)
{
    // Context decides how "x double" is read: inside an arguments block it is two identifiers, but
    // in the plain body it is command syntax and "double" becomes a string. The word "arguments"
    // opens a block just inside a function and when no "=" follows; otherwise it is an ordinary
    // identifier.
    const Case cases[] = {
        // A line end outside brackets with no block open is a statement separator, never EOL.
        {"function f\narguments\nx double\nend\ny = 1\n",
         "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" arguments SEMI_EOL\"\n\" ID\"x\" ID\"double\" "
         "SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" ID\"y\" = NUM\"1\" SEMI_EOL\"\n\" QUIB"},
        {"function f\nx = 1", "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" ID\"x\" = NUM\"1\" QUIB"},
        {"function f\nx double\n", "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" ID\"x\" STR\"double\" SEMI_EOL\"\n\" QUIB"},
        {"function f\narguments = 3\n", "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" ID\"arguments\" = NUM\"3\" SEMI_EOL\"\n\" QUIB"},
        {"function f\n[1 2\n3]\n",
         "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" [ NUM\"1\" ELEM\",\" NUM\"2\" ROW\"\n\" NUM\"3\" ] "
         "SEMI_EOL\"\n\" QUIB"},
        {"arguments", "ID\"arguments\" EOL QUIB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(language_tokens(c.input), c.tokens) << "input: " << c.input;

    // After the function's own end-of-input token the text ends in statement mode.
    std::ostringstream sink;
    // Neither the function nor the "if" is closed, so the text runs out with two blocks open.
    zelv::scanp::language_engine s("function f\nif x", &sink);
    EXPECT_EQ(scan_test::render_all(s, false),
              "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" if ID\"x\" QUIB");
    EXPECT_EQ(s.start(), 0);
    // Reaching the end of the text resets the start condition but not the nesting: both open
    // blocks keep their entries.
    EXPECT_EQ(s.nesting_stack, (std::vector<int>{285, 320}));
    EXPECT_EQ(scan_test::render_all(s, false), "EOL QUIB");
    // Asking again at the end is allowed and gives the same closing tokens each time.
    EXPECT_EQ(scan_test::render_all(s, false), "EOL QUIB");
}

TEST(LanguageScannerModes, ClassBodies)
{
    // Line ends are SEMI_EOL while a block is open, and the one after the last "end" is EOL
    // because nothing is open any more. Within the methods block, "function" gives a different
    // token from the one it gives directly under the class, as the last check of this test shows.
    const char* text =
        "classdef P\nproperties\nName double\nend\nmethods\nfunction m(o)\nend\nend\nend\n";
    EXPECT_EQ(language_tokens(text),
              "classdef ID\"P\" SEMI_EOL\"\n\" properties SEMI_EOL\"\n\" ID\"Name\" ID\"double\" "
              "SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" methods SEMI_EOL\"\n\" function ID\"m\" ( "
              "ID\"o\" ) SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" END\"end\" "
              "EOL\"\n\" QUIB");
    // A following "=" turns a section word back into an identifier, with or without blanks around
    // the sign.
    EXPECT_EQ(language_tokens("classdef P\nmethods = 1\nproperties=2\n"),
              "classdef ID\"P\" SEMI_EOL\"\n\" ID\"methods\" = NUM\"1\" SEMI_EOL\"\n\" "
              "ID\"properties\" = NUM\"2\" SEMI_EOL\"\n\" EOL QUIB");
    // Outside a class the section word has no special meaning.
    EXPECT_EQ(language_tokens("properties\n"), "ID\"properties\" EOL\"\n\" QUIB");
    EXPECT_EQ(language_tokens("classdef P\nfunction f\nend\nend\n"),
              "classdef ID\"P\" SEMI_EOL\"\n\" FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" END\"end\" "
              "SEMI_EOL\"\n\" END\"end\" EOL\"\n\" QUIB");
}

TEST(LanguageScannerModes, DebugModeInput)
{
    // In this mode a line feed gives no token and does not begin a new statement. In "a\nb c" the
    // second line is therefore three plain identifiers with the first, not a command, and a quote
    // or brace on the next line still applies to the name before it. A semicolon does begin a
    // statement, so "hold on" after "x = 1;" is a command. Line feeds inside square brackets add
    // no ROW either.
    const Case cases[] = {
        {"x = 1\n", "ID\"x\" = NUM\"1\" EOL QUIB"},
        {"a\nb c", "ID\"a\" ID\"b\" ID\"c\" EOL QUIB"},
        {"x = 1;\nhold on", "ID\"x\" = NUM\"1\" SEMI\";\" ID\"hold\" STR\"on\" EOL QUIB"},
        {"[1\n2]", "[ NUM\"1\" NUM\"2\" ] EOL QUIB"},
        {"[1\n 2]", "[ NUM\"1\" NUM\"2\" ] EOL QUIB"},
        {"[1;\n2]", "[ NUM\"1\" ROW\";\" NUM\"2\" ] EOL QUIB"},
        {"f(1,\n2)", "ID\"f\" ( NUM\"1\" , NUM\"2\" ) EOL QUIB"},
        {"a\n'x'", "ID\"a\" CTR\"'\" ID\"x\" CTR\"'\" EOL QUIB"},
        {"c\n{1}", "ID\"c\" IDX{\"{\" NUM\"1\" } EOL QUIB"},
        {"if a\nb\nend", "if ID\"a\" ID\"b\" END\"end\" EOL QUIB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(language_tokens(c.input, 6), c.tokens) << "input: " << c.input;

    // Line feeds that no rule takes are echoed to the output stream.
    std::ostringstream echo;
    zelv::scanp::language_engine s("hold on\nx = 3 % note\n", &echo);
    s.start(6);
    EXPECT_EQ(scan_test::render_all(s, false), "ID\"hold\" STR\"on\" ID\"x\" = NUM\"3\" EOL QUIB");
    // The input holds two line feeds, one after the command and one after the comment. Both are
    // echoed, and nothing of the comment itself is.
    EXPECT_EQ(echo.str(), "\n\n");
}

TEST(LanguageScannerModes, ComponentLanguage)
{
    // Assignment, equation and brace tokens take their own forms here, marked (ssc), while "*"
    // stays the ordinary operator.
    const char* text =
        "component r\nparameters\nR = {1, 'Ohm'};\nend\nequations\nv == i*R;\nend\nend\n";
    EXPECT_EQ(language_tokens(text, 7),
              "component ID\"r\" SEMI_EOL\"\n\" parameters SEMI_EOL\"\n\" ID\"R\" =(ssc)\"=\" "
              "{(ssc)\"{\" NUM\"1\" ,\", \" BCHAR STR\"Ohm\" ECHAR }(ssc)\"}\" SEMI\";\" "
              "SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" equations SEMI_EOL\"\n\" ID\"v\" "
              "==(ssc)\"==\" ID\"i\" * ID\"R\" SEMI\";\" SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" "
              "END\"end\" EOL\"\n\" QUIB");
    // The same "==" has two readings: at the top level of an equations block it states an
    // equation, but within parentheses or in a parameters block it compares. The derivative suffix
    // is taken as soon as ".der" appears, so "x.derivative" splits into ".der" and "ivative",
    // while in "1.der" the dot belongs to the number. Command syntax is off, so "hold on" is two
    // identifiers.
    const Case cases[] = {
        {"equations\nv == (a == b)\n",
         "equations SEMI_EOL\"\n\" ID\"v\" ==(ssc)\"==\" ( ID\"a\" == ID\"b\" ) SEMI_EOL\"\n\" EOL QUIB"},
        {"parameters\nx == 1\n", "parameters SEMI_EOL\"\n\" ID\"x\" == NUM\"1\" SEMI_EOL\"\n\" EOL QUIB"},
        {"equations\nlet\nx = 1\nin\nv == time\nend\n",
         "equations SEMI_EOL\"\n\" let SEMI_EOL\"\n\" ID\"x\" =(ssc)\"=\" NUM\"1\" SEMI_EOL\"\n\" in "
         "SEMI_EOL\"\n\" ID\"v\" ==(ssc)\"==\" time SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" EOL QUIB"},
        {"x.der x. der x.derivative", "ID\"x\" .der ID\"x\" .der\". der\" ID\"x\" .der ID\"ivative\" EOL QUIB"},
        {"1.der", "NUM\"1.\" der EOL QUIB"},
        {"a.b a。b", "ID\"a\" .(ssc)\".\" ID\"b\" ID\"a\" .(ssc)\"。\" ID\"b\" EOL QUIB"},
        {"i : p.i -> n.i;", "ID\"i\" :(ssc)\":\" ID\"p\" .(ssc)\".\" ID\"i\" -> ID\"n\" .(ssc)\".\" ID\"i\" SEMI\";\" EOL QUIB"},
        {"x(:) 1:3", "ID\"x\" ( COLON_ALL\":\" ) NUM\"1\" :(ssc)\":\" NUM\"3\" EOL QUIB"},
        {"x := y", "ID\"x\" := ID\"y\" EOL QUIB"},
        {"time = 1", "ID\"time\" =(ssc)\"=\" NUM\"1\" EOL QUIB"},
        {"hold on", "ID\"hold\" ID\"on\" EOL QUIB"},
        {"if x > 0\nend\n", "if(ssc)\"if\" ID\"x\" > NUM\"0\" SEMI_EOL\"\n\" END\"end\" EOL\"\n\" QUIB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(language_tokens(c.input, 7), c.tokens) << "input: " << c.input;

    struct Failure {
        const char* input;
        const char* message;
    };
    // The word "time" is an error inside a parameters block, although outside any block, as in
    // "time = 1" above, it is an identifier. Braces in this language hold a single row, so a line
    // feed or semicolon inside them is refused.
    const Failure failures[] = {
        {"in", "in 语句之前缺少 let。"},
        {"parameters\nx = time\n", "time 关键字只能用于 equations、intermediate、let-in 等语句块。"},
        {"nodes = 1", "非法使用关键字 'nodes'。"},
        {"if = 1", "不能使用关键字 'if' 作为变量名。"},
        {"}", "右花括号的前面缺少左花括号。"},
        {"x = {1\n2}", "遇到了没有被处理的情况，如 {A\n B}。"},
        {"x = {1;2}", "遇到了没有被处理的情况，如 {A;B}。"},
        {"f(@(x) {x})", "没有与右小括号匹配的左小括号。"},
    };
    for (const Failure& f : failures)
        EXPECT_EQ(language_error(f.input, 7), f.message) << "input: " << f.input;
}

TEST(LanguageScannerModes, OutOfRangeStartConditionsAreStatementMode)
{
    // The quote after a name is CTR in statement mode, so this short text shows that each of these
    // numbers ended up there.
    for (int condition : {15, -1, 1, 2, 4})
        EXPECT_EQ(language_tokens("x'", condition), "ID\"x\" CTR\"'\" EOL QUIB") << condition;
}

// A state that hands its text back to the state below it, set directly by a caller with nothing
// below: statement mode takes the text instead of the same state matching it for ever.
TEST(LanguageScannerModes, InnerStatesSetDirectlyEndInStatementMode)
{
    // With 14 the parenthesis itself is handed on and scanned as a statement. With 10 and 13 the
    // first word becomes a command argument, and after the line end "x" is an identifier again, so
    // the mode lasts for that line alone.
    const struct {
        const char* input;
        int condition;
        const char* tokens;
    } cases[] = {
        {"(1)", 14, "( NUM\"1\" ) EOL QUIB"},
        {"on\nx", 10, "STR\"on\" EOL\"\n\" ID\"x\" EOL QUIB"},
        {"ls\nx", 13, "STR\"ls\" EOL\"\n\" ID\"x\" EOL QUIB"},
        {"a..b", 0, "ID\"a\" . . ID EOL QUIB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(language_tokens(c.input, c.condition), c.tokens) << c.input;
}

}  // namespace
