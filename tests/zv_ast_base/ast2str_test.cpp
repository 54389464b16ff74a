/*
 * Builds small syntax trees by hand, has ast2str turn them back into source text, and compares the
 * result character by character, blanks and line ends included. The table tests render each tree
 * in both modes: display, which adds blanks in places, and compact, which leaves many of them out.
 * Kinds and shapes that cannot be rendered are expected to give a message as text. Further tests
 * cover whole functions, packed number rows, sign separation, quote doubling and silence on
 * standard output.
 */
#include "tree_builders.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>

namespace zelv::test {
namespace {

// A kind without a rendering rule yields this text as its result, and an enclosing list goes on
// and adds its own separator after it.
constexpr const char* not_implemented = "ast2str has not been implemented for this type.";

// Null and empty differ here: null args render as a bare "g", while an empty argument list renders
// as "()". Null outputs drop the whole "[...]=" part.
node call(node outputs, node callee, node args, const std::string& callee_text = "") {
    auto n = std::make_shared<multipleFuncCall>(node_multiple_func, std::move(outputs), std::move(callee),
                                                std::move(args));
    // A non-empty text is printed in place of the callee node, so f with "builtin::f" gives
    // "builtin::f()". The empty default leaves the node's own name in use.
    n->callee = callee_text;
    return n;
}

// The mode picks the wrapper: 1 gives eval('...'), 2 gives evalin('base','...') and 3 gives
// evalin('caller','...').
node eval_text(int mode, const std::string& t) { return std::make_shared<eval_node>(mode, t); }

node asgn(node target, node value) { return std::make_shared<symasgn>(std::move(target), std::move(value)); }

// Takes any number of children for any kind, which the three-part ranges and element assignments
// need, and which also allows a malformed tree such as a node_cell_get with a single child.
node with_children(nodeType k, std::initializer_list<node> items) { return list(k, items); }

// The label `what` only identifies a failing row; it is often the source form, but ast2str never
// sees it. The two expected texts are exact, so a trailing blank in them matters.
struct Case {
    const char* what;
    node tree;
    std::string display;
    std::string compact;
};

TEST(Ast2Str, RenderingByKind) {
    // Parentheses come from the mark on a node, not from precedence: without it, a sum inside a
    // product prints as "a+b*c". The root's own mark is not printed, nor is one on the left of a
    // field access, so "(s).f" gives "s.f", while the one around a computed field name stays.
    // Display blanks add up: in "x = 'abc'  " the literal brings one and the assignment the other.
    const Case cases[] = {
        {"(a+b)*c", bin(node_multiply, paren(bin(node_add, name("a"), name("b"))), name("c")), "(a+b)*c",
         "(a+b)*c"},
        {"a+b*c without the mark", bin(node_multiply, bin(node_add, name("a"), name("b")), name("c")), "a+b*c",
         "a+b*c"},
        {"mark of the root itself", paren(bin(node_add, name("a"), name("b"))), "a+b", "a+b"},
        {"1:2:10", with_children(node_colon, {num("1"), num("2"), num("10")}), "1 : 2 : 10", "1:2:10"},
        {"f(x, y)", std::make_shared<symrefElement>(name("f"), list(node_list, {name("x"), name("y")})),
         "f(x,y )", "f(x,y )"},
        {"x = 'abc'", asgn(name("x"), chars("abc")), "x = 'abc'  ", "x = 'abc'"},
        {"comma list ending in a null slot", std::make_shared<ast>(node_cell, list(node_list, {name("a"), nullptr}), false),
         "{a,}", "{a,}"},
        {"empty matrix", leaf(node_vert_list), "[]", "[]"},
        {"empty cell rows", leaf(node_brace_fenhao_list), "{}", "{}"},
        {"empty row", leaf(node_horz_list), "", ""},
        {"empty cell", leaf(node_cell), "{}", "{}"},
        {"matrix", list(node_vert_list, {list(node_horz_list, {num("1"), num("2")}), list(node_horz_list, {num("3"), num("4")})}),
         "[ 1,2;3,4]", "[ 1,2;3,4]"},
        {"cell rows", list(node_brace_fenhao_list, {paren(list(node_list, {name("a"), name("b")})), list(node_list, {name("c")})}),
         "{(a,b);c}", "{(a,b);c}"},
        {"s.(name)", bin(node_struct_get, name("s"), paren(name("name"))), "s.(name)", "s.(name)"},
        {"(s).f", bin(node_struct_get, paren(name("s")), name("f")), "s.f", "s.f"},
        {"[a, ~] = f(x)", call(list(node_list, {name("a"), leaf(node_placeholder)}), name("f"), list(node_list, {name("x")})),
         "[a,~ ]=f(x)", "[a,~]=f(x)"},
        {"call without outputs or arguments", call(nullptr, name("g"), nullptr), "g", "g"},
        {"callee text replaces the name", call(nullptr, name("f"), list(node_list, {}), "builtin::f"), "builtin::f()",
         "builtin::f()"},
        {"evalin base", eval_text(2, "x+1"), "evalin('base','x+1')", "evalin('base','x+1')"},
        {"evalin caller", eval_text(3, "y"), "evalin('caller','y')", "evalin('caller','y')"},
        {"eval", eval_text(1, "z"), "eval('z')", "eval('z')"},
        {"c{1}", bin(node_cell_get, name("c"), list(node_list, {num("1")})), "c{1 }", "c{1 }"},
        {"c{} with one child", with_children(node_cell_get, {name("c")}), "node_cell_get表达式非法",
         "node_cell_get表达式非法"},
        {"c{1} = 5", with_children(node_cell_set, {name("c"), list(node_list, {num("1")}), num("5")}), "c{1} = 5 ",
         "c{1} = 5 "},
        {"c{1} = 5 shown", shown(with_children(node_cell_set, {name("c"), list(node_list, {num("1")}), num("5")})),
         "c{1} = 5\n", "c{1} = 5\n"},
        {"s.f = 3", with_children(node_struct_set, {name("s"), name("f"), num("3")}), "s.f=3 ", "s.f=3 "},
        {"s.f = 3 shown", shown(with_children(node_struct_set, {name("s"), name("f"), num("3")})), "s.f=3 \n",
         "s.f=3 \n"},
        {"short assignment", std::make_shared<ast>(node_asgn, name("x"), false), "赋值表达式不正确", "赋值表达式不正确"},
        {"postfix and prefix", bin(node_add, un(node_ctranspose, name("a")), un(node_logic_not, name("b"))),
         "a'+~b", "a'+~b"},
        {"transpose, increment", list(node_horz_list, {un(node_transpose, name("a")), un(node_post_plus_plus, name("i")),
                                                      un(node_pre_minus_minus, name("j"))}),
         "a.',i++,--j", "a.',i++,--j"},
        {"anonymous function", bin(node_anonymous_func, list(node_list, {name("x")}), bin(node_add, name("x"), num("1"))),
         "@(x)x+1", "@(x)x+1"},
        {"handle", un(node_handle_func, name("sin")), "@sin", "@sin"},
        {"dotted name", list(node_name_chain, {name("a"), name("b"), name("c")}), "a.b.c", "a.b.c"},
        {"superclass call on a dotted class",
         bin(node_superclass_call, name("m"), list(node_name_chain, {name("pkg"), name("Base")})), "m@pkg.Base",
         "m@pkg.Base"},
        {"superclass call", bin(node_superclass_call, name("m"), name("Base")), "m@Base", "m@Base"},
        {"a::b", bin(node_double_colon, name("a"), name("b")), "a::b", "a::b"},
        {"text literal", str("hi"), "\"hi\" ", "\"hi\""},
        {"end, colon, exit", list(node_horz_list, {leaf(node_magic_end), leaf(node_magic_colon), leaf(node_exit)}),
         "end,:,exit", "end,:,exit"},
        {"statement list", list(node_list, {asgn(name("a"), num("1")), shown(name("b"))}), "a = 1  ;\nb \n",
         "a = 1 ;\nb \n"},
        {"kind without a rule inside a list", list(node_runlist, {leaf(node_flow_if)}),
         std::string(not_implemented) + " ;\n", std::string(not_implemented) + " ;\n"},
    };
    // Both modes run on the same tree, one after the other, so a rendering that changed the tree
    // could spoil the second comparison.
    for (const auto& c : cases) {
        EXPECT_EQ(ast2str(c.tree, ast2str_mode::display), c.display) << c.what;
        EXPECT_EQ(ast2str(c.tree, ast2str_mode::compact), c.compact) << c.what;
    }
    // A null tree is valid input and gives an empty text, not the message for kinds without a
    // rule.
    EXPECT_EQ(ast2str(nullptr, ast2str_mode::display), "");
    EXPECT_EQ(ast2str(leaf(node_try)), not_implemented);
    EXPECT_EQ(ast2str(leaf(node_ssc_time)), not_implemented);
}

TEST(Ast2Str, FunctionOfASourceFile) {
    // The four slots have a fixed order: output, function name, parameter list, body. A single
    // output name is still printed in brackets, as "[y]".
    auto f = std::make_shared<ast>(node_mfile_func, 4);
    f->children = {name("y"), name("f"), list(node_list, {name("x"), name("z")}),
                   list(node_cmdlist, {asgn(name("y"), name("x"))})};
    // Assigning the children vector directly sets no parent links; set_loc does that and derives
    // the node's range from its children.
    f->set_loc();
    // The body's statement brings its own " ;" and line end, so the further line end before "end"
    // shows up as an empty line.
    EXPECT_EQ(ast2str(f, ast2str_mode::compact), "function [y] = f(x,z)\ny = x ;\n\nend\n");
}

// Packed literals keep every text as written, whether or not it is the shortest form of its value.
TEST(Ast2Str, PackedNumberRowKeepsTheWrittenTexts) {
    // Several of these texts could not be rebuilt from the value: 1e400 overflows to infinity, and
    // 123456789012345678 is stored as 123456789012345680, since doubles of that size are 16 apart.
    // The literal with hex escapes is split before the 5 because an escape takes in every hex
    // digit that follows it.
    const std::pair<double, const char*> elements[] = {
        {1, "1"},     {-2, "-2"},   {3.5, "3.50"}, {1000, "1e3"},     {-0.0, "-0"}, {0.1, "0.1"},
        {1e-7, "1e-7"}, {250, "2.5d2"}, {1.5, "1\xe3\x80\x82" "5"}, {HUGE_VAL, "1e400"}, {-0.0, "-0.000"},
        {123456789012345678.0, "123456789012345678"}};
    auto row = std::make_shared<number_row>();
    std::string joined;
    for (const auto& [value, text] : elements) {
        row->push(value, text);
        // The comma goes in front of each text but the first; this works because no element text
        // is empty.
        joined += (joined.empty() ? "" : ",") + std::string(text);
    }
    // Texts are also read one by one, so a wrong boundary between neighbours is reported with its
    // index.
    for (std::size_t k = 0; k < std::size(elements); ++k) EXPECT_EQ(row->text(k), elements[k].second) << k;
    // One flag serves the whole row, which here mixes negative and positive elements.
    EXPECT_TRUE(row->negated);
    EXPECT_EQ(ast2str(row, ast2str_mode::compact), joined);
    // Inside another row the packed numbers join the list as if each were an element of its own,
    // with no brackets around them.
    EXPECT_EQ(ast2str(list(node_horz_list, {name("a"), row}), ast2str_mode::compact), "a," + joined);
}

// The text must read back as the same tree: a sign right after an operator ending in a sign
// would otherwise form the increment or decrement operator.
TEST(Ast2Str, SignAfterOperatorIsSeparated) {
    // The blank appears between any two signs, even in "a- +b", where the pair would form no
    // operator. After "*" or an opening parenthesis none is added, since a sign cannot merge with
    // those.
    const Case cases[] = {
        {"a - -b", bin(node_subtract, name("a"), un(node_negative, name("b"))), "a- -b", "a- -b"},
        {"a + +b", bin(node_add, name("a"), un(node_uplus, name("b"))), "a+ +b", "a+ +b"},
        {"a - +b", bin(node_subtract, name("a"), un(node_uplus, name("b"))), "a- +b", "a- +b"},
        {"a + --b", bin(node_add, name("a"), un(node_pre_minus_minus, name("b"))), "a+ --b", "a+ --b"},
        {"- -b", un(node_negative, un(node_negative, name("b"))), "- -b", "- -b"},
        {"a * -b needs no blank", bin(node_multiply, name("a"), un(node_negative, name("b"))), "a*-b", "a*-b"},
        {"a - (-b) keeps its parentheses", bin(node_subtract, name("a"), paren(un(node_negative, name("b")))),
         "a-(-b)", "a-(-b)"},
        {"a - -1 in a range", with_children(node_colon, {num("1"), bin(node_subtract, name("n"), un(node_negative, num("1")))}),
         "1 : n- -1", "1:n- -1"},
    };
    // The blank is part of the meaning and not of the layout, so compact mode has to keep it as
    // well.
    for (const auto& c : cases) {
        EXPECT_EQ(ast2str(c.tree, ast2str_mode::display), c.display) << c.what;
        EXPECT_EQ(ast2str(c.tree, ast2str_mode::compact), c.compact) << c.what;
    }
}

TEST(Ast2Str, QuotesInsideLiteralsAreDoubled) {
    // Only the quote that delimits the literal is doubled: it's becomes 'it''s', while a double
    // quote inside a char literal stays single. The text of an eval follows the char literal's
    // rule but gets no trailing blank in display mode.
    const Case cases[] = {
        {"char literal", chars("it's"), "'it''s' ", "'it''s'"},
        {"string literal", str("say \"hi\""), "\"say \"\"hi\"\"\" ", "\"say \"\"hi\"\"\""},
        {"other quote left alone", chars("a\"b"), "'a\"b' ", "'a\"b'"},
        {"eval text", eval_text(1, "disp('x')"), "eval('disp(''x'')')", "eval('disp(''x'')')"},
        {"empty char literal", chars(""), "'' ", "''"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ast2str(c.tree, ast2str_mode::display), c.display) << c.what;
        EXPECT_EQ(ast2str(c.tree, ast2str_mode::compact), c.compact) << c.what;
    }
}

TEST(Ast2Str, FunctionHandleTextWritesNothingToStandardOutput) {
    auto anon = bin(node_anonymous_func, list(node_list, {name("x")}), bin(node_multiply, name("x"), num("2")));
    // The handle wraps the anonymous function itself, so two "@" signs are expected in a row, one
    // from each node.
    auto handle = un(node_handle_func, anon);
    std::string a, h;
    std::string written;
    {
        // The capture lives only in this block, so its text has to be read before the closing
        // brace; the checks run once it is gone.
        cout_capture capture;
        a = ast2str(anon, ast2str_mode::compact);
        h = ast2str(handle, ast2str_mode::display);
        written = capture.text();
    }
    EXPECT_EQ(a, "@(x)x*2");
    EXPECT_EQ(h, "@@(x)x*2");
    EXPECT_EQ(written, "");
}

}  // namespace
}  // namespace zelv::test
