/*
 * Checks how a name node finds its symbol and remembers it. get answers from the node's binding
 * while that is alive and fits the body, and otherwise resolves the name again; get_var insists on
 * a variable and enters one in the body's table when needed. The length of world().asked tells a
 * remembered answer from a new lookup.
 */
#include "fake_lookup.hpp"

#include <zelvara/zv_ast_base/symref.hpp>

#include <gtest/gtest.h>

namespace zelv::test {
namespace {

class SymrefTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_fake_lookup();
        add_function("f");
    }
    // GoogleTest builds a new fixture object for each test, so no entries carry over from one
    // test's body to the next.
    pcdata body;
};

TEST(Symref, Construction) {
    symref byKind(node_placeholder);
    EXPECT_EQ(byKind.kind, node_placeholder);
    EXPECT_TRUE(byKind.name.empty());

    symref byName("abc");
    EXPECT_EQ(byName.kind, node_name);
    EXPECT_EQ(byName.name, "abc");
    EXPECT_EQ(byName.get_symbol_type(), -1);
    EXPECT_EQ(byName.ptr(), nullptr);
    EXPECT_EQ(byName.cached_in, nullptr);

    auto s = std::make_shared<symbol>("v", sym_variable);
    symref bySymbol(s);
    EXPECT_EQ(bySymbol.name, "v");
    EXPECT_EQ(bySymbol.get_symbol_type(), sym_variable);
    EXPECT_EQ(bySymbol.ptr(), s->value);
    EXPECT_EQ(bySymbol.cached_in, nullptr);

    pcdata b;
    symref inBody(s, b);
    EXPECT_EQ(inBody.cached_in, &b);
    // s was the only owner: a name node does not keep its symbol alive, so it now reads as
    // unbound.
    s.reset();
    EXPECT_EQ(inBody.get_symbol_type(), -1);  // the entry has gone
    EXPECT_EQ(inBody.ptr(), nullptr);
}

TEST_F(SymrefTest, ResolvesOncePerBody) {
    symref ref("f");
    auto first = ref.get(body);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, sym_mfunction);
    EXPECT_EQ(world().masks.back(), 255);
    // Later counts are compared with this one, so the test does not depend on how many names the
    // first resolution asked for.
    const auto asked = world().asked.size();
    EXPECT_EQ(ref.get(body), first);
    EXPECT_EQ(world().asked.size(), asked);
    EXPECT_EQ(ref.get_symbol_type(), sym_mfunction);

    pcdata other;
    ref.get(other);
    EXPECT_EQ(world().asked.size(), asked + 1);  // another body resolves again
}

TEST_F(SymrefTest, StaleFunctionBindingsResolveAgain) {
    auto var = std::make_shared<symbol>("v", sym_variable);
    (*body.symbols)["v"] = var;
    symref fn("f"), v("v");
    fn.get(body);
    EXPECT_EQ(v.get(body), var);
    const auto asked = world().asked.size();

    pcdata::invalidate_all();
    EXPECT_FALSE(body.is_valid());
    EXPECT_EQ(v.get(body), var);  // the variable survives without a lookup
    EXPECT_EQ(world().asked.size(), asked);
    // Getting v from the stale body has thrown out its function entries. The type -1 below shows
    // that fn's binding died with the entry.
    EXPECT_EQ(body.symbols->count("f"), 0u);
    EXPECT_EQ(fn.get_symbol_type(), -1);

    auto again = fn.get(body);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(world().asked.size(), asked + 1);
    EXPECT_TRUE(body.is_valid());  // the lookup renewed the body
}

TEST_F(SymrefTest, AssignmentShadowsAFunction) {
    symref ref("f");
    auto fn = ref.get(body);
    ASSERT_EQ((*body.symbols)["f"], fn);
    // The new variable takes the function's place in the table and in the node's binding, which is
    // why the second get_var below needs no lookup.
    auto var = ref.get_var(body);
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->type, sym_variable);
    EXPECT_EQ(var->name, "f");
    EXPECT_EQ((*body.symbols)["f"], var);
    EXPECT_EQ(ref.get_symbol_type(), sym_variable);
    const auto asked = world().asked.size();
    EXPECT_EQ(ref.get_var(body), var);
    EXPECT_EQ(world().asked.size(), asked);

    symref fresh("newvar");
    auto created = fresh.get_var(body);
    EXPECT_EQ(created->type, sym_variable);
    EXPECT_EQ((*body.symbols)["newvar"], created);
}

// The plain address is handed out only while the binding is alive, and always the one the
// binding was last given, also through copies.
TEST(SymbolBinding, PeekFollowsTheLiveBinding) {
    symbol_binding binding;
    EXPECT_EQ(binding.peek(), nullptr);
    auto first = std::make_shared<symbol>("a", sym_variable);
    binding = first;
    EXPECT_EQ(binding.peek(), first.get());
    // Taken before the binding moves on to second, so the copy must go on giving first.
    symbol_binding copy = binding;
    auto second = std::make_shared<symbol>("b", sym_variable);
    binding = second;
    EXPECT_EQ(binding.peek(), second.get());
    EXPECT_EQ(copy.peek(), first.get());
    first.reset();
    EXPECT_EQ(copy.peek(), nullptr);
    EXPECT_TRUE(copy.expired());
    EXPECT_EQ(copy.lock(), nullptr);
    binding.reset();
    EXPECT_EQ(binding.peek(), nullptr);
    // A binding adds no owner, so second itself is the only one counted.
    EXPECT_EQ(second.use_count(), 1);
}

}  // namespace
}  // namespace zelv::test
