// The tree builders the parsers' actions use.

#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symref.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace zelv;

node name(const std::string& n, int column = 1) {
    auto r = std::make_shared<symref>(n);
    r->loc = {{"f.m", 1, column}, {"f.m", 1, column + static_cast<int>(n.size())}};
    return r;
}

TEST(AstBuilders, StatementListsKeepOneLevel) {
    auto a = name("a", 1), b = name("b", 4), c = name("c", 7);
    node list = prepend_statement(node_runlist, b, false, c, true);
    list = prepend_statement(node_runlist, a, true, list);
    ASSERT_EQ(list->kind, node_runlist);
    ASSERT_EQ(list->nchildren, 3);
    EXPECT_EQ(list->children[0], a);
    EXPECT_TRUE(a->out);
    EXPECT_FALSE(b->out);
    EXPECT_TRUE(c->out);
    EXPECT_EQ(list->loc.begin.column, 1);
    EXPECT_EQ(list->loc.end.column, 8);
    EXPECT_EQ(a->parent, list.get());
    // a single statement stays itself
    EXPECT_EQ(prepend_statement(node_cmdlist, a, false, nullptr), a);
    EXPECT_FALSE(a->out);
}

TEST(AstBuilders, ListsAndAbsentItems) {
    node list;
    node item = name("x");
    node got = append_to_list(node_list, list, item);
    EXPECT_EQ(got, list);  // the caller's list is updated
    ASSERT_TRUE(list);
    EXPECT_EQ(append_to_list(node_list, list, nullptr), list);
    EXPECT_EQ(list->nchildren, 1);
    node none;
    EXPECT_EQ(append_to_list(node_list, none, nullptr), nullptr);
    EXPECT_EQ(make_ast_unary(node_list, nullptr), nullptr);
    EXPECT_EQ(make_ast_binary_or_unary(node_list, nullptr, item)->nchildren, 1);
}

TEST(AstBuilders, CallsNamesAndChains) {
    auto callee = name("f", 3);
    auto call = make_multiple_func_call(node_multiple_func, nullptr, callee, nullptr, false);
    ASSERT_TRUE(call->children[2]);
    EXPECT_EQ(call->children[2]->kind, node_list);
    EXPECT_EQ(call->children[2]->loc.begin.column, 3);
    EXPECT_EQ(make_multiple_func_call(node_multiple_func, nullptr, callee, nullptr, true)->children[2], nullptr);
    EXPECT_THROW(make_function_signature(nullptr, name("g")), std::runtime_error);

    auto dotted = make_ast_binary(node_name_chain, name("a"), name("b"));
    append_child(dotted, node_name_chain, name("c"));
    EXPECT_EQ(ast_dotted_name(dotted), "a.b.c");
    EXPECT_EQ(ast_dotted_name(make_ast_leaf(node_number, false)), "");
    auto chain = make_field_access_chain(dotted);
    ASSERT_EQ(chain->kind, node_struct_get);
    EXPECT_EQ(chain->children[0]->kind, node_struct_get);

    std::vector<std::pair<std::string, int>> seen;
    EXPECT_EQ(lookup_or_append_name(seen, "g", 3), 0);
    EXPECT_EQ(lookup_or_append_name(seen, "g", 9), 3);
    EXPECT_EQ(lookup_or_append_name(seen, "gg", 9), 0);
}

TEST(AstBuilders, CatchIdentifier) {
    auto body = make_ast_binary(node_cmdlist, name("err"), name("b"));
    auto c = make_ast_binary(node_catch, body, nullptr);
    split_catch_identifier(c);
    EXPECT_EQ(name_of(c->children[1]), "err");
    EXPECT_EQ(c->children[0]->nchildren, 1);

    auto expr = make_ast_binary(node_cmdlist, make_ast_binary(node_add, name("a"), name("b")), name("e"));
    auto unchanged = make_ast_binary(node_catch, expr, nullptr);
    split_catch_identifier(unchanged);
    EXPECT_EQ(unchanged->children[1], nullptr);
}

TEST(AstBuilders, AssignedNamesAreDeclaredInFunctionBodies) {
    pcdata body;
    body.is_function = true;
    auto row = std::make_shared<ast>(node_horz_list);
    row->children = {name("a"), make_ast_leaf(node_placeholder, false),
                     make_ast_binary(node_cell_get, make_ast_binary(node_struct_get, name("c"), name("f")), nullptr)};
    declare_assigned_variables(body, row, true);
    ASSERT_TRUE(body.symbols);
    EXPECT_EQ(body.symbols->count("a"), 1u);
    EXPECT_EQ(body.symbols->count("c"), 1u);
    EXPECT_EQ(body.symbols->count("f"), 0u);
    EXPECT_TRUE((*body.symbols)["a"]->is_declared);

    pcdata script;
    script.is_script = true;
    script.local_functions = std::make_shared<symbol_table>();
    (*script.local_functions)["helper"] = std::make_shared<symbol>("helper", sym_mfunction);
    try {
        declare_assigned_variables(script, name("helper"), true);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "在 M 脚本中，变量名不能与局部函数 'helper' 同名。");
    }
}

TEST(AstBuilders, KeywordSetsAreExact) {
    const std::tuple<const char*, bool, bool> cases[] = {
        {"end", true, false}, {"End", false, false}, {"if", true, true},
        {"time", false, false}, {"connect", false, true}, {"function", true, false},
    };
    for (const auto& [word, language, component] : cases) {
        EXPECT_EQ(is_language_keyword(word), language) << word;
        EXPECT_EQ(is_component_keyword(word), component) << word;
    }
}

}  // namespace
