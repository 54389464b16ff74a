// The physical-component sublanguage, fed token by token.

#include "parse_test_util.hpp"

#include "parse/language_parser.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using zv_test::raw_token;

// "kind text kind text ..." separated by blanks; "_" stands for an empty text.
std::vector<raw_token> tokens(const std::string& spec) {
    // Extraction splits at white space, so a token kind that itself contains a blank cannot be
    // written directly; it is spelled with '~' and turned back below.
    std::istringstream in(spec);
    std::vector<raw_token> out;
    std::string kind;
    int column = 1;
    while (in >> kind) {
        std::string text;
        // Just these three kinds consume the next word as their text. Leaving that word out of a
        // spec would swallow the following token kind.
        if (kind == "Identifier" || kind == "Number" || kind == "IN_STRING") in >> text;
        // For example, "=~(ssc)" between its quotes becomes "= (ssc)", the kind name the grammar
        // uses for that operator.
        if (kind.find('~') != std::string::npos)
            for (auto& c : kind)
                if (c == '~') c = ' ';
        out.push_back({kind, text, 1, column, column + 1});
        column += 2;
    }
    return out;
}

std::shared_ptr<zelv::ast> parse_tokens(const std::string& spec, std::string* error = nullptr) {
    // The two closing tokens are added here, so the specs in the tests end with the component's
    // own END.
    zv_test::language_feed feed(tokens(spec + " EOL QUIB_END_OF_STRING"));
    yy::custom_parser parser(feed);
    const int r = parser.parse();
    // Stored before the result is examined, so the caller gets the parser's text even when the
    // tree is null.
    if (error) *error = parser.error_message();
    // Null stands for a failed parse, which lets a test use the result directly as its success
    // check.
    return r == 0 ? feed.body->tree : nullptr;
}

TEST(ComponentGrammar, DefinitionWithSections) {
    auto c = parse_tokens(
        "\"component\" Identifier Foo \"<\" Identifier Base \".~(ssc)\" Identifier Types SEMI_EOL "
        "\"parameters\" SEMI_EOL Identifier p \"=~(ssc)\" Number 1 SEMI_EOL END SEMI_EOL "
        "\"branches\" SEMI_EOL END SEMI_EOL "
        "\"connections\" SEMI_EOL END SEMI_EOL "
        "END");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->kind, zelv::node_ssc_component);
    ASSERT_EQ(c->nchildren, 3);
    EXPECT_EQ(c->children[1]->kind, zelv::node_name_chain);
    // the definition keeps the default range
    EXPECT_EQ(c->loc.begin.line, 1);
    EXPECT_EQ(c->loc.begin.column, 1);
    const auto& items = c->children[2];
    ASSERT_EQ(items->nchildren, 2);  // the empty branches section leaves no item
    EXPECT_EQ(items->children[0]->kind, zelv::node_ssc_parameters);
    // No value fills the first child of this parameters section, but its place is kept as a null
    // pointer, so code walking the tree has to expect null there.
    EXPECT_EQ(items->children[0]->children[0], nullptr);
    EXPECT_EQ(items->children[1]->kind, zelv::node_ssc_connections);
    // Unlike the empty branches section, an empty connections section stays in the tree and holds
    // a list.
    EXPECT_EQ(items->children[1]->children[0]->kind, zelv::node_list);
}

TEST(ComponentGrammar, DerivativesPathsAndConnections) {
    auto eqs = parse_tokens(
        "\"component\" Identifier C SEMI_EOL "
        "\"equations\" SEMI_EOL "
        "Identifier x \".der\" \".~(ssc)\" \"der\" \"==~(ssc)\" Identifier a \".~(ssc)\" Identifier b "
        "\".~(ssc)\" Identifier c SEMI_EOL END SEMI_EOL "
        "\"connections\" SEMI_EOL \"connect\" '(' Identifier a ',' Identifier b ',' '*' ')' SEMI_EOL END SEMI_EOL "
        "END");
    ASSERT_TRUE(eqs);
    const auto& items = eqs->children[2];
    // Steps down from the equations section through its second child, the statement list, to the
    // first statement.
    const auto& equation = items->children[0]->children[1]->children[0];
    ASSERT_EQ(equation->kind, zelv::node_eq);
    const auto& lhs = equation->children[0];
    ASSERT_EQ(lhs->kind, zelv::node_ssc_der);
    // The spec writes the two derivatives with different tokens, ".der" joined and then a dot
    // followed by "der"; both must build the same kind of node.
    EXPECT_EQ(lhs->children[0]->kind, zelv::node_ssc_der);  // x.der.der nests twice
    const auto& path = equation->children[1];
    ASSERT_EQ(path->kind, zelv::node_ssc_dot);
    EXPECT_EQ(path->nchildren, 3);  // one flat path
    const auto& connect = items->children[1]->children[0]->children[0];
    ASSERT_EQ(connect->kind, zelv::node_ssc_connect);
    // The three arguments a, b and '*' share one list, and the star keeps its position as the
    // third entry.
    EXPECT_EQ(connect->children[0]->nchildren, 3);
    EXPECT_EQ(connect->children[0]->children[2]->kind, zelv::node_ssc_star);
}

TEST(ComponentGrammar, ConditionalEquationsNeedAnElse) {
    std::string error;
    auto with_else = parse_tokens(
        "\"component\" Identifier C SEMI_EOL \"equations\" SEMI_EOL "
        "\"if~(ssc)\" Identifier c SEMI_EOL Identifier x \"==~(ssc)\" Number 1 SEMI_EOL "
        "\"else\" SEMI_EOL Identifier x \"==~(ssc)\" Number 2 SEMI_EOL END SEMI_EOL "
        "END SEMI_EOL END",
        &error);
    ASSERT_TRUE(with_else) << error;
    const auto& cond = with_else->children[2]->children[0]->children[1]->children[0];
    ASSERT_EQ(cond->kind, zelv::node_flow_if);
    // Children 1 and 2 are the two branches, each a list even though it contains a single
    // equation.
    EXPECT_EQ(cond->children[1]->kind, zelv::node_list);
    EXPECT_EQ(cond->children[2]->kind, zelv::node_list);

    // The same equations without the else part. The first END closes the if and the second the
    // section, so the missing branch is what makes the parse fail.
    EXPECT_FALSE(parse_tokens("\"component\" Identifier C SEMI_EOL \"equations\" SEMI_EOL "
                              "\"if~(ssc)\" Identifier c SEMI_EOL Identifier x \"==~(ssc)\" Number 1 SEMI_EOL "
                              "END SEMI_EOL END SEMI_EOL END",
                              &error));
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(error.rfind("语法错误", 0), 0u) << error;
}

}  // namespace
