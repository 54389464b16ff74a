#include "fake_lookup.hpp"

#include <zelvara/zv_ast_base/symbol_table.hpp>
#include <zelvara/zv_ast_base/symref.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelv::test {
namespace {

// A variable with a value, one left without (absent), a function and an empty slot.
struct mixed_table {
    symbol_table table;
    std::shared_ptr<symbol> present = std::make_shared<symbol>("x", sym_variable);
    std::shared_ptr<symbol> absent = std::make_shared<symbol>("y", sym_variable);
    std::shared_ptr<symbol> function = std::make_shared<symbol>("f", sym_mfunction);
    mixed_table() {
        absent->value.reset();
        table["x"] = present;
        table["y"] = absent;
        table["f"] = function;
        table["n"];
    }
    std::vector<std::string> walked() const {
        std::vector<std::string> names;
        for (const auto& [name, sym] : table) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(SymbolTable, AbsentEntriesAreMissingToLookupsAndWalks) {
    mixed_table t;
    const symbol_table& table = t.table;
    struct row {
        const char* name;
        bool found;
    };
    for (const row& r : {row{"x", true}, row{"y", false}, row{"f", true}, row{"n", true}, row{"z", false}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(table.find(r.name) != table.end(), r.found);
        EXPECT_EQ(table.count(r.name), r.found ? 1u : 0u);
        EXPECT_EQ(table.contains(r.name), r.found);
        if (r.found) EXPECT_NO_THROW(table.at(r.name));
        else EXPECT_THROW(table.at(r.name), std::out_of_range);
    }
    EXPECT_EQ(t.walked(), (std::vector<std::string>{"f", "n", "x"}));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_FALSE(table.empty());
    EXPECT_EQ(table.entries().size(), 4u);
    // operator[] reaches the absent entry: a binder gives it a value again, and it is present.
    EXPECT_EQ(t.table["y"], t.absent);
    t.absent->value = t.present->value;
    EXPECT_EQ(t.walked(), (std::vector<std::string>{"f", "n", "x", "y"}));
}

TEST(SymbolTable, ChangesAroundAbsentEntries) {
    mixed_table t;
    // Erasing by name removes an absent entry too, counting only present ones.
    EXPECT_EQ(t.table.erase("y"), 0u);
    EXPECT_EQ(t.table.entries().count("y"), 0u);
    EXPECT_EQ(t.table.erase("x"), 1u);
    EXPECT_EQ(t.table.erase("x"), 0u);

    // emplace replaces an absent entry but keeps a present one.
    mixed_table u;
    auto other = std::make_shared<symbol>("y", sym_variable);
    auto [at, made] = u.table.emplace("y", other);
    EXPECT_TRUE(made);
    ASSERT_NE(at, u.table.end());
    EXPECT_EQ(at->second, other);
    auto [kept, again] = u.table.emplace("x", other);
    EXPECT_FALSE(again);
    EXPECT_EQ(kept->second, u.present);

    // Erasing while walking skips the absent entries and leaves them in place.
    mixed_table w;
    erase_if(w.table, [](const auto& e) { return !e.second || e.second->type == sym_variable; });
    EXPECT_EQ(w.walked(), (std::vector<std::string>{"f"}));
    EXPECT_EQ(w.table.entries().count("y"), 1u);
    for (auto it = w.table.begin(); it != w.table.end();) it = w.table.erase(it);
    EXPECT_TRUE(w.table.empty());
    EXPECT_EQ(w.table.entries().size(), 1u);
}

// A name node bound to a variable that has become absent looks the name up again: a function
// of that name is what it stands for now, and an assignment does not take the absent symbol
// back through the cache.
TEST(SymbolTable, NameBoundToAbsentVariableResolvesAgain) {
    install_fake_lookup();
    auto outside = add_function("g");
    pcdata body;
    auto local = std::make_shared<symbol>("g", sym_variable);
    (*body.symbols)["g"] = local;
    symref ref("g");
    EXPECT_EQ(ref.get(body), local);
    local->value.reset();
    auto found = ref.get(body);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type, sym_mfunction);

    symref target("h");
    auto h = std::make_shared<symbol>("h", sym_variable);
    (*body.symbols)["h"] = h;
    EXPECT_EQ(target.get_var(body), h);
    h->value.reset();
    EXPECT_NE(target.get_var(body), h);
}

}  // namespace
}  // namespace zelv::test
