/*
 * Feeds short source texts to the statement grammar and checks the resulting trees, display flags,
 * messages and return codes. Shape tests go through first_unit, which parses a text to its end and
 * hands back the tree of its first unit. Tests of what a failure leaves behind build the feed and
 * the parser themselves, because the stored tree and the reset count sit in the feed and the
 * message in the parser. A parse call gives 0 for a unit and 1 after a syntax error, while two
 * kinds of malformed assignment leave it by exception.
 */
#include "parse_test_util.hpp"

#include "parse/language_parser.hpp"

#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_main/flow_nodes.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv_test;
using zelv::nodeType;

namespace {

// Null means either that no unit was recorded or that the first unit was empty, so callers check
// the pointer before they look inside. A syntax error is recorded as a failure here but does not
// stop the calling test.
std::shared_ptr<zelv::ast> first_unit(const std::string& text) {
    language_run run(text);
    run.parse_all();
    EXPECT_EQ(run.error, "") << text;
    return run.units.empty() ? nullptr : run.units[0].unit;
}

// A source text and the same expression with its grouping written out in parentheses, as grouped()
// prints the tree.
struct grouping_case {
    const char* source;
    const char* grouped;
};

TEST(LanguageParser, OperatorPrecedenceAndAssociativity) {
    // Power binds tighter than a sign in front of it, so -a^b is -(a^b), and it chains from the
    // left, so a^b^c is (a^b)^c. After a power operator a sign takes the following powers with it,
    // a^(-(b^c)), but stops before a product, (a^(-b))*c.
    const grouping_case cases[] = {
        {"-a^b", "-(a^b)"},           {"a^-b^c", "a^(-(b^c))"},  {"a^-b*c", "(a^(-b))*c"},
        {"a:b+c", "a:(b+c)"},         {"a==b==c", "(a==b)==c"},  {"a<b:c", "a<(b:c)"},
        {"a||b&&c", "a||(b&&c)"},     {"a'^b", "(a')^b"},        {"-a'", "-(a')"},
        {"-a*b", "(-a)*b"},           {"~a==b", "(~a)==b"},      {"~a^b", "~(a^b)"},
        {"a^b'", "(a^b)'"},           {"a*b'", "a*(b')"},        {"a''", "(a')'"},
        {"a^b^c", "(a^b)^c"},         {"a.^b^c", "(a.^b)^c"},    {"a|b&c", "a|(b&c)"},
        {"a&&b|c", "a&&(b|c)"},       {"-a:b", "(-a):b"},        {"a:-b", "a:(-b)"},
        {"a-b-c", "(a-b)-c"},         {"a/b*c", "(a/b)*c"},      {"- -a", "-(-a)"},
        {"a+b*c", "a+(b*c)"},         {"a<b&c>d", "(a<b)&(c>d)"}, {"-a.b", "-a.b"},
    };
    for (const auto& c : cases) {
        auto unit = first_unit(c.source);
        ASSERT_TRUE(unit) << c.source;
        EXPECT_EQ(grouped(unit), c.grouped) << c.source;
    }
}

TEST(LanguageParser, ColonChainsIntoOneNode) {
    // A chain is flattened into the children of one node, so 1:2:3:4 has four. Parentheses do not
    // stop this: (1:2):3 gives three children just like 1:2:3.
    const std::pair<const char*, int> cases[] = {{"1:2:3", 3}, {"1:2:3:4", 4}, {"(1:2):3", 3}, {"1:2", 2}};
    for (const auto& [source, n] : cases) {
        auto unit = first_unit(source);
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->kind, zelv::node_colon) << source;
        EXPECT_EQ(unit->nchildren, n) << source;
    }
}

TEST(LanguageParser, DisplayFlagsFollowSeparators) {
    auto unit = first_unit("a, b; c");
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->kind, zelv::node_runlist);
    ASSERT_EQ(unit->nchildren, 3);
    // A semicolon clears the flag of the statement before it; a comma or the end of the text
    // leaves it set. For a, b; c that makes true, false, true.
    EXPECT_TRUE(unit->children[0]->out);
    EXPECT_FALSE(unit->children[1]->out);
    EXPECT_TRUE(unit->children[2]->out);

    auto single = first_unit("x;");
    ASSERT_TRUE(single);
    // A single statement is not wrapped in a run list, so the flag has to be read from the name
    // node itself.
    EXPECT_EQ(single->kind, zelv::node_name);
    EXPECT_FALSE(single->out);
    EXPECT_TRUE(first_unit("x")->out);
    // leading separators are skipped; a line of separators is an empty unit
    EXPECT_EQ(first_unit(";, x")->kind, zelv::node_name);
    EXPECT_EQ(first_unit(";;"), nullptr);
}

TEST(LanguageParser, EmptyLineIsAnEmptyUnit) {
    language_run run("\n");
    run.parse_all();
    // The line end gives one unit with result 0 and no tree, and the end of the text gives another
    // that holds only the end marker. A null tree together with result 0 is therefore not a
    // failure.
    ASSERT_GE(run.units.size(), 2u);
    EXPECT_EQ(run.units[0].result, 0);
    EXPECT_EQ(run.units[0].unit, nullptr);
    EXPECT_EQ(run.units.back().unit->kind, zelv::node_quib_end_of_string);
}

TEST(LanguageParser, SyntaxErrorReportInTypedInput) {
    language_feed feed("a = 1; b = = 2");
    yy::mparser parser(feed, nullptr);
    int result = 0;
    // With a null second argument the report is printed, which is why the call runs inside a
    // capture. Column 12 in the expected text is the second '=' of a = 1; b = = 2, counted from 1.
    const std::string printed = capture_errors([&] { result = parser.parse(); });
    EXPECT_EQ(result, 1);
    // the unit is discarded: nothing of the line is stored
    EXPECT_EQ(feed.body->tree, nullptr);
    EXPECT_EQ(printed, "您输入的第 1 行第 12 列附近：\n语法错误, 此处不应该输入 '='\n\n");
    // The scanner has to be reset after a syntax error; how often is left open, so the check is a
    // lower bound.
    EXPECT_GE(feed.resets, 1);
}

TEST(LanguageParser, ExpectedTokenMessages) {
    // The expected part appears only where few tokens could follow: after for i just '=', after
    // function [a a comma or a closing bracket. In the other rows the message stops at the
    // unexpected token.
    const std::pair<const char*, const char*> cases[] = {
        // a loop header without its assignment names the one acceptable token
        {"for i", "语法错误, 此处不应该输入 EOL, 期望输入 '='"},
        // two errors in one line produce one message
        {"a = = = 1", "语法错误, 此处不应该输入 '='"},
        {"a++++", "语法错误, 此处不应该输入 PLUS_PLUS"},
        {"(a)++", "语法错误, 此处不应该输入 PLUS_PLUS"},
        {"a + @f", "语法错误, 此处不应该输入 @"},
        {"for (i = 1:3)\nend", "语法错误, 此处不应该输入 '(', 期望输入 Identifier"},
        // the separator kinds of brackets print like the plain comma
        {"function [a", "语法错误, 此处不应该输入 EOL, 期望输入 ',' 或 ']'"},
    };
    for (const auto& [source, message] : cases) {
        language_run run(source);
        run.parse_all();
        EXPECT_EQ(run.error, message) << source;
        // The failing unit is the last one recorded, whatever was parsed before it.
        EXPECT_EQ(run.units.back().result, 1) << source;
    }
}

TEST(LanguageParser, InputEndingInsideAUnit) {
    // The tokens are given directly, with no end-of-line token behind them, so the parser meets
    // the end of input right after the plus sign.
    language_feed feed(std::vector<raw_token>{{"Identifier", "a", 1, 1, 2}, {"'+'", "+", 1, 3, 4}});
    yy::custom_parser parser(feed);
    EXPECT_EQ(parser.parse(), 1);
    // more than four tokens could follow: only the unexpected one is named
    EXPECT_EQ(parser.error_message(), "语法错误, 此处不应该输入 end of file");
}

TEST(LanguageParser, StatementsAfterAnErrorLineStillParse) {
    language_run run("a = = 1\nb = 2\n");
    run.parse_all();
    // parse_all stops at the failed unit: two lines went in, one unit is recorded. The feed keeps
    // its place, which lets a new parser on the same feed go on with b = 2.
    ASSERT_EQ(run.units.size(), 1u);
    EXPECT_EQ(run.units[0].result, 1);
    // the caller parses on: the next call starts on the next line
    yy::custom_parser parser(run.feed);
    ASSERT_EQ(parser.parse(), 0);
    ASSERT_TRUE(run.feed.body->tree);
    EXPECT_EQ(zelv::ast2str(run.feed.body->tree, zelv::ast2str_mode::compact), "b = 2");
}

TEST(LanguageParser, AssignmentShapes) {
    // Target is the kind of the first child, the part that receives the value.
    struct shape {
        const char* source;
        nodeType kind;
        nodeType target;
    };
    // A call on the right makes the whole statement a call node whose first child lists the
    // outputs, a plain list for one name and a horizontal list for brackets. Without a call, as in
    // [a, b] = c, it stays an assignment. On the left, f(x) is parsed in its call form, although
    // it means an indexed target here.
    const shape cases[] = {
        {"a = 1", zelv::node_asgn, zelv::node_name},
        {"a = f(2)", zelv::node_multiple_func, zelv::node_list},
        {"[a, b] = f(2)", zelv::node_multiple_func, zelv::node_horz_list},
        {"[a, b] = c", zelv::node_asgn, zelv::node_horz_list},
        {"f(x) = 3", zelv::node_asgn, zelv::node_multiple_func},
        {"s.x = 3", zelv::node_struct_set, zelv::node_name},
        {"c{1} = 3", zelv::node_cell_set, zelv::node_name},
    };
    for (const auto& c : cases) {
        auto unit = first_unit(c.source);
        ASSERT_TRUE(unit) << c.source;
        EXPECT_EQ(unit->kind, c.kind) << c.source;
        ASSERT_TRUE(unit->children[0]) << c.source;
        EXPECT_EQ(unit->children[0]->kind, c.target) << c.source;
    }
}

TEST(LanguageParser, MalformedAssignmentsLeaveTheParserUnreported) {
    const std::pair<const char*, const char*> cases[] = {
        {"[a; b] = f(1)", "多个左侧赋值必须用逗号或空格分隔。"},
        {"[] = f(1)", "不支持将函数或表达式的输出赋值给空数组。"},
        {"[a, b] = [c, d] = f(1)", "语法错误"},
    };
    for (const auto& [source, message] : cases) {
        language_feed feed(source);
        yy::custom_parser parser(feed);
        // The third case is an ordinary syntax error and ends with return code 1. The other two
        // are rejected while the tree is being built and arrive as exceptions carrying the
        // message.
        if (std::string(message) == "语法错误") {
            EXPECT_EQ(parser.parse(), 1);
            continue;
        }
        try {
            parser.parse();
            ADD_FAILURE() << source;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message) << source;
        }
        // not a syntax error: nothing is stored and the scanner is not reset
        EXPECT_EQ(parser.error_message(), "") << source;
        EXPECT_EQ(feed.resets, 0) << source;
    }
}

TEST(LanguageParser, IfElseShapes) {
    auto plain = first_unit("if c\n x\nend");
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->kind, zelv::node_flow_if);
    // The kind tag and the C++ class have to agree; the tag alone would not show that the node
    // really is an if_flow.
    EXPECT_NE(dynamic_cast<zelv::if_flow*>(plain.get()), nullptr);
    ASSERT_EQ(plain->children[1]->kind, zelv::node_cmdlist);
    EXPECT_EQ(plain->children[1]->children[1], plain->children[2]);  // the END node, twice
    EXPECT_EQ(plain->children[2]->kind, zelv::node_nop);

    auto with_else = first_unit("if c\n x\nelse\n y\nend");
    ASSERT_TRUE(with_else);
    const auto& then_part = with_else->children[1];
    const auto& else_part = with_else->children[2];
    ASSERT_EQ(else_part->kind, zelv::node_cmdlist);
    // the end marker sits where the else part ends
    const auto& marker = then_part->children[1];
    EXPECT_EQ(marker->kind, zelv::node_nop);
    EXPECT_EQ(marker->loc.begin.line, else_part->loc.end.line);
    EXPECT_EQ(marker->loc.begin.column, else_part->loc.end.column);

    auto chain = first_unit("if a\n x\nelseif b\n y\nelse\n z\nend");
    ASSERT_TRUE(chain);
    // An elseif has no node kind of its own: it is a second if in the else position of the first.
    EXPECT_EQ(chain->children[2]->kind, zelv::node_flow_if);
}

TEST(LanguageParser, BlockShapes) {
    // The switch comes wrapped in a command list. Its node is the first child there, and the
    // branches are the children of that node's second child, with otherwise as the last.
    auto sw = first_unit("switch v\n case 1\n  a\n case 2\n  b\n otherwise\n  c\nend");
    ASSERT_TRUE(sw);
    ASSERT_EQ(sw->kind, zelv::node_cmdlist);
    const auto& flow = sw->children[0];
    ASSERT_EQ(flow->kind, zelv::node_flow_switch);
    const auto& cases = flow->children[1];
    ASSERT_EQ(cases->nchildren, 3);
    EXPECT_EQ(cases->children[0]->kind, zelv::node_case);
    EXPECT_EQ(cases->children[2]->kind, zelv::node_otherwise);

    auto named_catch = first_unit("try\n a\ncatch err\n b\nend");
    ASSERT_TRUE(named_catch);
    // A catch node keeps its body in child 0 and the error variable in child 1, which is null when
    // no variable is named. In catch, b the comma ends the header, so b is not taken for the
    // variable.
    const auto& c = named_catch->children[1];
    ASSERT_EQ(c->kind, zelv::node_catch);
    ASSERT_TRUE(c->children[1]);
    EXPECT_EQ(zelv::ast2str(c->children[1], zelv::ast2str_mode::compact), "err");
    EXPECT_EQ(c->children[0]->kind, zelv::node_cmdlist);
    EXPECT_EQ(c->children[0]->nchildren, 1);  // b alone

    auto anonymous_catch = first_unit("try\n a\ncatch, b\nend");
    EXPECT_EQ(anonymous_catch->children[1]->children[1], nullptr);

    auto empty_while = first_unit("while x\nend");
    ASSERT_TRUE(empty_while);
    EXPECT_EQ(empty_while->kind, zelv::node_flow_while);
    EXPECT_EQ(empty_while->children[1]->kind, zelv::node_nop);  // END alone is the body

    auto loop = first_unit("for i = 1:3\n x\nend");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->kind, zelv::node_for);
    EXPECT_EQ(loop->loc.begin.column, 1);
}

TEST(LanguageParser, LiteralShapes) {
    struct literal {
        const char* source;
        nodeType kind;
        int children;
    };
    // Children of bracket literals are rows, not elements: [a,,b] counts 1 and [a;;b] counts 2,
    // since empty elements and empty rows vanish. Braces change kind with a semicolon, provided an
    // element remains: {;a} is the semicolon list with one row, but {;} is the empty cell. A call
    // has three children even without arguments.
    const literal cases[] = {
        {"[]", zelv::node_vert_list, 0},     {"[,]", zelv::node_vert_list, 0},
        {"[;]", zelv::node_vert_list, 0},    {"[a,,b]", zelv::node_vert_list, 1},
        {"[a;;b]", zelv::node_vert_list, 2}, {"[a,b;c]", zelv::node_vert_list, 2},
        {"{}", zelv::node_cell, 0},          {"{a,,b}", zelv::node_cell, 1},
        {"{a; b}", zelv::node_brace_fenhao_list, 2}, {"{;a}", zelv::node_brace_fenhao_list, 1},
        {"{;}", zelv::node_cell, 0},         {"''", zelv::node_char_mat, 0},
        {"\"\"", zelv::node_text, 0},        {"f()", zelv::node_multiple_func, 3},
        {"@(x) x+1", zelv::node_anonymous_func, 3}, {"@sin", zelv::node_handle_func, 1},
        {"a + break", zelv::node_add, 2},    {"!ls -l", zelv::node_shell, 1},
        {"!", zelv::node_shell, 0},          {"~", zelv::node_placeholder, 0},
    };
    for (const auto& c : cases) {
        auto unit = first_unit(c.source);
        ASSERT_TRUE(unit) << c.source;
        EXPECT_EQ(unit->kind, c.kind) << c.source;
        EXPECT_EQ(unit->nchildren, c.children) << c.source;
    }
    // empty parentheses give an empty argument list; empty arguments are dropped
    EXPECT_EQ(first_unit("f()")->children[2]->kind, zelv::node_list);
    EXPECT_EQ(first_unit("f(,a)")->children[2]->nchildren, 1);
    EXPECT_EQ(first_unit("f(a,,b)")->children[2]->nchildren, 2);
    // Parentheses add no node: the inner name is returned with a flag set on it.
    auto paren = first_unit("(x)");
    EXPECT_EQ(paren->kind, zelv::node_name);
    EXPECT_TRUE(paren->paren);
    EXPECT_EQ(paren->loc.begin.column, 2);  // the parentheses are not part of the range
}

TEST(LanguageParser, RefusedNamesAndEmptyOperands) {
    // The name is refused for functions and for classes alike, and an attribute list before the
    // class name makes no difference.
    const std::pair<const char*, const char*> cases[] = {
        {"function ans\nend", "'ans' 不可作为方法名。"},
        {"classdef ans\nend", "'ans' 不可作为类名。"},
        {"classdef (Abstract) ans\nend", "'ans' 不可作为类名。"},
    };
    for (const auto& [source, message] : cases) {
        language_run run(source);
        run.parse_all();
        EXPECT_EQ(run.error, message) << source;
    }
}

TEST(LanguageParser, FunctionHeaderDeclaresItsNames) {
    language_run run("function [a, b] = f(x, ~)\nend");
    run.parse_all();
    ASSERT_EQ(run.error, "");
    // Inputs and outputs alike are entered in the symbol table by the header alone; the function
    // body here is empty.
    const auto& symbols = *run.feed.body->symbols;
    EXPECT_TRUE(symbols.count("x"));
    EXPECT_TRUE(symbols.count("a"));
    EXPECT_TRUE(symbols.count("b"));
    auto f = run.units[0].unit;
    ASSERT_TRUE(f);
    ASSERT_EQ(f->kind, zelv::node_mfile_func);
    // The end line is that of the closing end, the second line of the text.
    EXPECT_EQ(static_cast<zelv::mFileFunc&>(*f).end_line, 2);
    EXPECT_EQ(f->children[0]->kind, zelv::node_horz_list);
    // The ignored input keeps its place as a placeholder in the parameter list, so positions of
    // arguments still match.
    EXPECT_EQ(f->children[2]->children[1]->kind, zelv::node_placeholder);
}

}  // namespace
