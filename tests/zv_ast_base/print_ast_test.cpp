/*
 * Checks the drawing of a syntax tree that printAst writes to std::cout, and the text an eval_node
 * gives for itself. Each case pairs a small hand-built tree with its complete expected output, so
 * indentation, connectors and line breaks are compared exactly.
 */
#include "tree_builders.hpp"

#include <gtest/gtest.h>

namespace zelv::test {
namespace {

std::string drawn(const node& root) {
    // The text is copied out before capture is destroyed, which then gives std::cout its own
    // buffer back.
    cout_capture capture;
    printAst(root, nullptr, false);
    return capture.text();
}

TEST(PrintAst, Layouts) {
    struct Case { const char* what; node tree; const char* lines; };
    // In these trees the last child hangs below its parent and the earlier ones stand above it: of
    // a, b and c, the first two come before the node_list line and c after it. A single child
    // therefore goes below.
    const Case cases[] = {
        {"lone leaf", num("7"), "---7\n"},
        {"childless inner kind", leaf(node_nop), "---node_nop\n"},
        {"one child goes below", list(node_list, {name("a")}), "---node_list\n    `---a\n"},
        {"x + 1", bin(node_add, name("x"), num("1")), "    .---x\n---node_add\n    `---1\n"},
        {"three leaves", list(node_list, {name("a"), name("b"), name("c")}),
         "    .---a\n    .---b\n---node_list\n    `---c\n"},
        {"nested list above", list(node_list, {list(node_list, {name("a")}), name("b"), name("c")}),
         "    .---node_list\n   |    `---a\n   |.---b\n---node_list\n    `---c\n"},
        {"deeper below", un(node_negative, bin(node_add, name("p"), name("q"))),
         "---node_negative\n   |    .---p\n    `---node_add\n        `---q\n"},
        {"null child skipped", std::make_shared<ast>(node_list, 2), "---node_list\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(c.tree), c.lines) << c.what;
    // A null root draws nothing, not even an empty line.
    EXPECT_EQ(drawn(nullptr), "");
}

TEST(PrintAst, LeafLabels) {
    // Under the handle node below, this whole subtree must come out as one label on one line
    // instead of being drawn as branches.
    auto anon = bin(node_anonymous_func, list(node_list, {name("x")}), bin(node_add, name("x"), num("1")));
    struct Case { const char* what; node tree; const char* lines; };
    const Case cases[] = {
        {"eval", std::make_shared<eval_node>(2, "x+1"), "---EVL[base]: x+1\n"},
        {"text without quotes", str("hi"), "---hi\n"},
        {"char literal without quotes", chars("it's"), "---it's\n"},
        {"dotted name, children not drawn", list(node_name_chain, {name("a"), name("b")}), "---a.b\n"},
        {"handle as compact text", un(node_handle_func, anon), "---@@(x)x+1\n"},
        {"superclass call", bin(node_superclass_call, name("m"), name("Base")), "---m@Base\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(c.tree), c.lines) << c.what;
}

TEST(EvalNode, DiagnosticText) {
    struct Case { int mode; const char* expected; };
    const Case cases[] = {{0, "EVL[def]: x+1"}, {1, "EVL[curr]: x+1"}, {2, "EVL[base]: x+1"},
                          {3, "EVL[caller]: x+1"}, {7, "EVL[: x+1"}, {-1, "EVL[: x+1"}};
    for (const auto& c : cases) EXPECT_EQ(eval_node(c.mode, "x+1").to_string(), c.expected) << c.mode;
}

}  // namespace
}  // namespace zelv::test
