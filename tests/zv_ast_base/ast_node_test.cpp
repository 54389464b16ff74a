/*
 * Checks the syntax tree node: its kind and operator tables, its source range, its links and the
 * queries built on them. Children are held through shared pointers, while a child's parent is a
 * plain pointer back that owns nothing. Much of the file therefore follows that pointer through
 * construction, copy, move, reset and destruction, where it must name the right live node or be
 * null. Ranges are derived from the children, so the tests place nodes at chosen lines and columns
 * first. The last tests read names and literalness from finished trees.
 */
#include "tree_builders.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace zelv::test {
namespace {

// The file name is not compared, so tests that care about it check it themselves.
void expect_range(const ast& n, int l0, int c0, int l1, int c1) {
    EXPECT_EQ(n.loc.begin.line, l0);
    EXPECT_EQ(n.loc.begin.column, c0);
    EXPECT_EQ(n.loc.end.line, l1);
    EXPECT_EQ(n.loc.end.column, c1);
}

TEST(NodeKinds, EveryKindHasItsOwnName) {
    // The name table and the lookup agree, and each name leads back to one kind only: tree
    // printing and the exported tree files name nodes by it.
    const char* const* names = ast::nodeTypeString();
    // Maps each name to the first kind that used it, so a clash can report both numbers.
    std::map<std::string, int> kind_of;
    for (int kind = 0; kind < node_kind_count; ++kind) {
        const char* name = node_type_name(kind);
        // This has to stop the test, because the lines below read the name as a C string and use
        // it as a map key.
        ASSERT_NE(name, nullptr) << kind;
        // On const char* this compares addresses, not characters: the lookup must hand out the
        // table's own entry.
        EXPECT_EQ(name, names[kind]) << kind;
        EXPECT_EQ(std::strncmp(name, "node_", 5), 0) << name;
        // Rules out an entry that consists of the five-character prefix alone.
        EXPECT_GT(std::strlen(name), 5u) << kind;
        // emplace leaves an existing entry untouched, so on a duplicate `at` points to the earlier
        // kind and `fresh` is false.
        const auto [at, fresh] = kind_of.emplace(name, kind);
        EXPECT_TRUE(fresh) << name << " names kinds " << at->second << " and " << kind;
    }
    // A kind's name is its enumerator's, first, last and anywhere between.
    struct Case { nodeType kind; const char* name; };
    // Two swapped table entries would pass the loop above, since both names stay unique and well
    // formed; these samples tie names to particular enumerators.
    const Case cases[] = {{node_empty, "node_empty"},         {node_greater_than, "node_greater_than"},
                          {node_eval, "node_eval"},           {node_asgn, "node_asgn"},
                          {node_runlist, "node_runlist"},     {node_name, "node_name"},
                          {node_multiple_func, "node_multiple_func"}, {node_shell, "node_shell"},
                          {node_ssc_time, "node_ssc_time"},   {node_number_row, "node_number_row"}};
    for (const auto& c : cases) EXPECT_STREQ(node_type_name(c.kind), c.name);
    // Valid kinds run from 0 to node_kind_count - 1, so the count itself is already outside. The
    // lookup answers null there instead of reading past the table.
    for (int outside : {-1, node_kind_count, node_kind_count + 1, std::numeric_limits<int>::max(),
                        std::numeric_limits<int>::min()})
        EXPECT_EQ(node_type_name(outside), nullptr) << outside;
}

TEST(NodeKinds, OperatorTable) {
    struct Case { nodeType kind; operator_form form; const char* op; };
    // A plain kind has an empty operator text, not a null one, so callers can print it without a
    // check. node_colon counts as plain.
    const Case cases[] = {
        {node_greater_than, operator_form::binary, ">"},  {node_noteq, operator_form::binary, "~="},
        {node_left_divide, operator_form::binary, "\\"},  {node_element_ldiv, operator_form::binary, ".\\"},
        {node_element_mul, operator_form::binary, ".*"},  {node_logic_or, operator_form::binary, "|"},
        {node_logic_and_short, operator_form::binary, "&&"}, {node_negative, operator_form::prefix, "-"},
        {node_pre_minus_minus, operator_form::prefix, "--"}, {node_logic_not, operator_form::prefix, "~"},
        {node_post_plus_plus, operator_form::postfix, "++"}, {node_transpose, operator_form::postfix, ".'"},
        {node_ctranspose, operator_form::postfix, "'"},    {node_colon, operator_form::plain, ""},
        {node_eval, operator_form::plain, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(node_operator_form(c.kind), c.form) << node_type_name(c.kind);
        EXPECT_STREQ(node_operator_text(c.kind), c.op) << node_type_name(c.kind);
    }
    int binary = 0, unary = 0;
    // Each comparison adds 0 or 1. The totals cover the kinds that the table above leaves out, so
    // giving one of those an operator form, or taking it away, fails here; adding an operator
    // means raising the matching total.
    for (int k = 0; k < node_kind_count; ++k) {
        const auto f = node_operator_form(k);
        binary += f == operator_form::binary;
        unary += f == operator_form::prefix || f == operator_form::postfix;
    }
    EXPECT_EQ(binary, 20);
    EXPECT_EQ(unary, 9);
}

TEST(AstNode, FreshNodeDefaults) {
    ast n(node_nop);
    EXPECT_EQ(n.kind, node_nop);
    EXPECT_EQ(n.parent, nullptr);
    EXPECT_EQ(n.nchildren, 0);
    EXPECT_FALSE(n.out);
    EXPECT_FALSE(n.paren);
    EXPECT_TRUE(n.loc.begin.filename.empty());
    // A new node starts with the one-point range 1:1 to 1:1, not with zeros.
    expect_range(n, 1, 1, 1, 1);
    EXPECT_NE(n.token, nullptr);
    EXPECT_FALSE(n.attachment.has_value());
    // An empty file name is reported as "." by filename(), although the stored name stays empty.
    EXPECT_EQ(n.filename(), ".");

    // The count constructor makes null slots that already count as children, so code walking them
    // has to expect null.
    ast slots(node_list, 3);
    EXPECT_EQ(slots.nchildren, 3);
    ASSERT_EQ(slots.children.size(), 3u);
    EXPECT_EQ(slots.children[1], nullptr);
}

TEST(AstNode, TwoChildConstructorTakesRangeAndParents) {
    auto a = at(num("1"), 3, 5, 6, "f.m");
    auto b = at(num("2"), 3, 8, 9, "f.m");
    ast r(node_colon, a, b);
    // The range runs from the first child's begin to the second one's end: 3:5-3:6 and 3:8-3:9
    // give 3:5-3:9.
    expect_range(r, 3, 5, 3, 9);
    EXPECT_EQ(r.filename(), "f.m");
    EXPECT_EQ(r.parent, nullptr);
    EXPECT_EQ(a->parent, &r);
    EXPECT_EQ(b->parent, &r);
    EXPECT_EQ(r.nchildren, 2);
}

TEST(AstNode, OneChildConstructorFlag) {
    // Without a child to carry it, the flag lands on the node itself, and the null child still
    // takes up a slot.
    ast empty(node_list, nullptr, true);
    EXPECT_TRUE(empty.out);
    EXPECT_EQ(empty.nchildren, 1);

    auto c = at(name("x"), 2, 4, 5);
    ast wrap(node_list, c, true);
    // With a child present, the flag goes to the child and the wrapper stays unmarked.
    EXPECT_TRUE(c->out);
    EXPECT_FALSE(wrap.out);
    EXPECT_EQ(c->parent, &wrap);
    expect_range(wrap, 2, 4, 2, 5);
}

TEST(AstNode, FlaggedPairKeepsEachMark) {
    auto a = at(name("a"), 1, 1, 2);
    auto b = at(name("b"), 2, 1, 2);
    // Each flag belongs to the child before it; the pair itself gets neither.
    ast pair(node_runlist, a, false, b, true);
    EXPECT_FALSE(a->out);
    EXPECT_TRUE(b->out);
    EXPECT_FALSE(pair.out);
    EXPECT_EQ(a->parent, &pair);
    expect_range(pair, 1, 1, 2, 2);
}

// Null children are left out of the range but still counted. In the first part only the middle
// slot is filled, so the range is exactly that child's, 4:2-4:3.
TEST(AstNode, SetLocSkipsNullChildren) {
    auto x = at(name("x"), 4, 2, 3);
    ast n(node_list, 3);
    n.children[1] = x;
    n.set_loc();
    expect_range(n, 4, 2, 4, 3);
    EXPECT_EQ(x->parent, &n);

    ast nulls(node_list, 2);
    // With no child to take a range from, the one set here has to survive set_loc.
    nulls.loc.begin = {"", 7, 7};
    nulls.loc.end = {"", 7, 8};
    // Changing the vector directly leaves nchildren at 2; set_loc brings it up to 3.
    nulls.children.push_back(nullptr);
    nulls.set_loc();
    EXPECT_EQ(nulls.nchildren, 3);
    expect_range(nulls, 7, 7, 7, 8);
}

TEST(AstNode, SetLocStartReplacesOnlyBegin) {
    ast n(node_flow_if);
    n.loc.end = {"e.m", 9, 9};
    // Only the begin of this location is used; its end, 4:5, must not replace 9:9.
    scanp::location l{{"s.m", 2, 3}, {"s.m", 4, 5}};
    n.set_loc_start(l);
    EXPECT_EQ(n.loc.begin.filename, "s.m");
    expect_range(n, 2, 3, 9, 9);
}

TEST(AstNode, CopyLeavesOriginalChildrenWithOriginal) {
    auto a = name("a");
    auto b = name("b");
    auto original = std::make_shared<ast>(node_add, a, b);
    original->paren = true;
    original->eval_flags = 5;
    {
        // A copy shares the child nodes but does not become their parent, and it gets a token
        // buffer of its own. eval_flags are carried over, the parentheses mark is not.
        ast copy(*original);
        EXPECT_EQ(copy.kind, node_add);
        EXPECT_EQ(copy.nchildren, 2);
        EXPECT_EQ(copy.children[0], a);
        EXPECT_FALSE(copy.paren);
        EXPECT_EQ(copy.eval_flags, 5u);
        EXPECT_NE(copy.token, nullptr);
        EXPECT_NE(copy.token, original->token);
        EXPECT_EQ(a->parent, original.get());
        EXPECT_EQ(b->parent, original.get());
    }
    // The copy is gone; the original's children still name the original.
    EXPECT_EQ(a->parent, original.get());

    ast assigned(node_nop);
    // Assignment keeps to the same rule as the copy constructor: the children go on naming the
    // original.
    assigned = *original;
    EXPECT_EQ(assigned.children[1], b);
    EXPECT_EQ(b->parent, original.get());

    // A copy that replaces the original takes the children over explicitly.
    auto replacement = std::make_shared<ast>(*original);
    // This has to come before the reset below: a dying node clears the links that still name it,
    // so the children would otherwise end up with no parent.
    replacement->adopt_children();
    original.reset();
    EXPECT_EQ(a->parent, replacement.get());
}

TEST(AstNode, DestroyedParentClearsBackLinks) {
    auto a = name("a");
    {
        // The child outlives its parent here because `a` also holds it; its back link would dangle
        // if the destructor did not clear it.
        ast holder(node_list, a, false);
        EXPECT_EQ(a->parent, &holder);
    }
    EXPECT_EQ(a->parent, nullptr);

    // A child re-parented elsewhere keeps its new parent when the old one dies.
    auto b = name("b");
    auto first = std::make_shared<ast>(node_list, b, false);
    // Both lists now hold b, but the later constructor took over its parent link, so destroying
    // the first must leave that link alone.
    ast second(node_list, b, false);
    first.reset();
    EXPECT_EQ(b->parent, &second);
}

TEST(AstNode, CopyFromSharedPointer) {
    auto a = name("a");
    auto src = std::make_shared<ast>(node_add, a, name("b"));
    src->out = true;
    src->paren = true;
    // This form also keeps the output mark, while the parentheses mark is dropped and the children
    // stay with the source.
    ast c(src);
    EXPECT_EQ(c.kind, node_add);
    EXPECT_TRUE(c.out);
    EXPECT_FALSE(c.paren);
    EXPECT_EQ(c.nchildren, 2);
    EXPECT_EQ(a->parent, src.get());

    // A null pointer gives an ordinary empty node with a token, not a failure.
    ast none(std::shared_ptr<ast>{});
    EXPECT_EQ(none.kind, node_empty);
    EXPECT_NE(none.token, nullptr);
}

TEST(AstNode, MoveHandsOverChildrenAndToken) {
    auto a = name("a");
    ast src(node_add, a, name("b"));
    src.loc.begin.filename = "m.m";
    src.eval_flags = 3;
    // The address is noted before the move, since the source's token is null afterwards; finding
    // it in dst shows that the buffer was handed over and not copied.
    const unsigned char* token = src.token.get();
    ast dst(std::move(src));
    EXPECT_EQ(dst.kind, node_add);
    EXPECT_EQ(dst.nchildren, 2);
    EXPECT_EQ(dst.token.get(), token);
    EXPECT_EQ(a->parent, &dst);
    EXPECT_EQ(dst.eval_flags, 3u);
    // The source becomes an empty node without children, token or flags, but it keeps its
    // location, so filename() still answers.
    EXPECT_EQ(src.kind, node_empty);
    EXPECT_EQ(src.nchildren, 0);
    EXPECT_TRUE(src.children.empty());
    EXPECT_EQ(src.token, nullptr);
    EXPECT_EQ(src.eval_flags, 0u);
    EXPECT_EQ(src.filename(), "m.m");

    ast target(node_nop);
    target = std::move(dst);
    EXPECT_EQ(a->parent, &target);
    // Moving a node onto itself must not empty it, as clearing the target first would do.
    target = std::move(target);
    EXPECT_EQ(target.nchildren, 2);
}

TEST(AstNode, InitializeResetsButKeepsLocation) {
    auto a = name("a");
    ast n(node_add, at(a, 5, 1, 2), name("b"));
    n.paren = true;
    n.eval_flags = 9;
    // Unlike a move, this keeps eval_flags and leaves a token in place. The children are released
    // and their parent links cleared, while the range taken from them stays.
    n.initialize();
    EXPECT_EQ(n.kind, node_empty);
    EXPECT_EQ(n.nchildren, 0);
    EXPECT_TRUE(n.children.empty());
    EXPECT_FALSE(n.paren);
    EXPECT_EQ(n.eval_flags, 9u);
    EXPECT_EQ(n.loc.begin.line, 5);
    EXPECT_NE(n.token, nullptr);
    EXPECT_EQ(a->parent, nullptr);
}

TEST(AstNode, SetAstBranch) {
    auto a = at(name("a"), 1, 1, 2);
    auto c = at(name("c"), 1, 5, 6);
    std::vector<node> branch{a, nullptr, c};
    ast n(node_horz_list);
    // The vector is copied, so the caller's branch keeps its three entries. The null in the middle
    // counts as a child but has no effect on the range, 1:1-1:6.
    n.set_ast_branch(branch);
    EXPECT_EQ(n.nchildren, 3);
    EXPECT_EQ(branch.size(), 3u);
    EXPECT_EQ(c->parent, &n);
    expect_range(n, 1, 1, 1, 6);
}

TEST(AstNode, AssignmentTargetNames) {
    auto cell = bin(node_cell_get, name("b"), list(node_list, {num("1")}));
    auto targets = list(node_list, {name("a"), leaf(node_placeholder), cell});
    struct Case { int index; const char* expected; };
    // The index picks an entry of the target list: a placeholder gives "~" and b{1} gives the name
    // of its container. An index below 0 or past the end gives an empty name.
    const Case cases[] = {{0, "a"}, {1, "~"}, {2, "b"}, {3, ""}, {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(get_ast_sym_name(targets, c.index), c.expected) << c.index;

    // For s.f.g the search follows the left side through both field accesses down to the variable
    // s. Indexing and calls likewise give the name in front, and a number or a null tree gives
    // none.
    auto field = bin(node_struct_get, bin(node_struct_get, name("s"), name("f")), name("g"));
    EXPECT_EQ(get_ast_sym_name(field, 0), "s");
    auto element = std::make_shared<symrefElement>(name("m"), list(node_list, {num("2")}));
    EXPECT_EQ(get_ast_sym_name(element, 0), "m");
    auto call = std::make_shared<multipleFuncCall>(node_multiple_func, nullptr, name("f"), nullptr);
    EXPECT_EQ(get_ast_sym_name(call, 0), "f");
    EXPECT_EQ(get_ast_sym_name(num("3"), 0), "");
    EXPECT_EQ(get_ast_sym_name(nullptr, 0), "");
    // A name node that is not a symref has no name to give.
    EXPECT_EQ(get_ast_sym_name(leaf(node_name), 0), "");
}

TEST(AstNode, Literalness) {
    struct Case { const char* what; node tree; bool literal; };
    // Literalness goes by the kinds in the tree, not by whether the value is constant: 1+2 and a
    // negated 2 are both refused. Containers and ranges pass when all their parts do, and an empty
    // slot does not count against them.
    const Case cases[] = {
        {"number", num("1"), true},
        {"matrix of numbers", list(node_vert_list, {list(node_horz_list, {num("1"), num("2")})}), true},
        {"matrix with a negation",
         list(node_vert_list, {list(node_horz_list, {num("1"), un(node_negative, num("2"))})}), false},
        {"empty cell", leaf(node_cell), true},
        {"cell of texts", std::make_shared<ast>(node_cell, list(node_list, {chars("a"), str("b")}), false), true},
        {"range of numbers", bin(node_colon, num("1"), num("3")), true},
        {"range with a name", bin(node_colon, num("1"), name("n")), false},
        {"sum", bin(node_add, num("1"), num("2")), false},
        {"slot left empty", std::make_shared<ast>(node_list, 2), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.tree->is_literal(), c.literal) << c.what;
}

}  // namespace
}  // namespace zelv::test
