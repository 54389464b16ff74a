/*
 * Exercises pcdata, the record of a function body: its defaults, nesting from a parent, argument
 * lists, table cleanup, imports, and the token that tells whether a body is still current. Tests
 * that resolve names go through a fake lookup whose world() records each name asked and the type
 * mask passed with it, so they can assert how a symbol was sought as well as what came back. The
 * validity tests work on the process-wide token g_validity; after replacing it they check that a
 * body can be current again and that the token in place holds 0.
 */
#include "fake_lookup.hpp"
#include "tree_builders.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelv::test {
namespace {

std::vector<std::string> names_of(const std::shared_ptr<std::vector<std::string>>& v) {
    return v ? *v : std::vector<std::string>{"<none>"};
}

TEST(Pcdata, FreshBody) {
    pcdata b;
    EXPECT_TRUE(b.name.empty());
    EXPECT_EQ(b.class_id, -1);
    EXPECT_EQ(b.depth, 0);
    EXPECT_EQ(b.required_inputs, 0);
    EXPECT_EQ(b.caller, nullptr);
    ASSERT_NE(b.symbols, nullptr);
    ASSERT_NE(b.local_functions, nullptr);
    // The tables must be distinct objects, or a subfunction entered in one would turn up in the
    // other.
    EXPECT_NE(b.symbols, b.local_functions);
    EXPECT_EQ(b.input_names, nullptr);
    EXPECT_FALSE(b.is_function || b.is_script);
    EXPECT_TRUE(b.is_valid());
}

TEST(Pcdata, NestedBodyFromParent) {
    auto parent = std::make_shared<pcdata>();
    pcdata grand;
    parent->name = "f.m";
    parent->tree = std::make_shared<ast>(node_list);
    parent->caller = &grand;
    parent->depth = 3;
    parent->class_id = 7;
    parent->ctor_info = std::make_shared<pcdata::ctor>();
    parent->ctor_info->class_name = "C";
    parent->required_inputs = 2;
    parent->imports = {"pkg.f"};
    (*parent->symbols)["x"] = std::make_shared<symbol>("x", sym_variable);

    // Nesting takes over the parent's name, tree, caller, depth and class, but starts with its own
    // empty imports and symbols. Depth stays 3, not 4, and caller is the parent's caller, not the
    // parent itself.
    pcdata nested(parent);
    EXPECT_EQ(nested.name, "f.m");
    EXPECT_EQ(nested.tree, parent->tree);
    EXPECT_EQ(nested.caller, &grand);
    EXPECT_EQ(nested.depth, 3);
    EXPECT_EQ(nested.class_id, 7);
    ASSERT_NE(nested.ctor_info, nullptr);
    EXPECT_NE(nested.ctor_info, parent->ctor_info);  // a deep copy
    EXPECT_EQ(nested.ctor_info->class_name, "C");
    EXPECT_EQ(nested.required_inputs, 0);
    EXPECT_TRUE(nested.imports.empty());
    EXPECT_TRUE(nested.symbols->empty());
    EXPECT_NE(nested.symbols, parent->symbols);

    // A null parent is accepted and leaves the defaults, such as class_id -1.
    pcdata orphan(std::shared_ptr<pcdata>{});
    EXPECT_EQ(orphan.class_id, -1);
}

TEST(Pcdata, ArgumentNames) {
    pcdata b;
    // Both lists are still null here, so the queries have to answer false without reading them.
    EXPECT_FALSE(b.is_input_arg("x"));
    EXPECT_FALSE(b.is_output_arg("y"));

    // A placeholder becomes "~" and keeps its position, while an empty name is dropped: four
    // children give three names.
    auto inputs = list(node_list, {name("a"), leaf(node_placeholder), name(""), name("b")});
    b.set_arg_names(inputs, name("y"));
    EXPECT_EQ(names_of(b.input_names), (std::vector<std::string>{"a", "~", "b"}));
    EXPECT_EQ(names_of(b.output_names), (std::vector<std::string>{"y"}));
    EXPECT_TRUE(b.is_input_arg("a"));
    EXPECT_FALSE(b.is_input_arg("A"));
    EXPECT_TRUE(b.is_output_arg("y"));

    // A lone output name is kept even when empty, whereas a list skips empty ones. One body serves
    // all the cases, so each call must also replace the outputs of the case before: a leftover "r"
    // from the row would show up in "other kind", which expects an empty list.
    struct Case { const char* what; node outputs; std::vector<std::string> names; };
    const Case cases[] = {
        {"single name, empty", name(""), {""}},
        {"list skips empty names", list(node_list, {name("p"), name(""), name("q")}), {"p", "q"}},
        {"row", list(node_horz_list, {name("r")}), {"r"}},
        {"other kind", num("1"), {}},
    };
    for (const auto& c : cases) {
        b.set_arg_names(nullptr, c.outputs);
        EXPECT_EQ(names_of(b.output_names), c.names) << c.what;
        EXPECT_EQ(names_of(b.input_names), (std::vector<std::string>{"a", "~", "b"})) << "null tree keeps the list";
    }
}

TEST(Pcdata, DroppingEntries) {
    pcdata b;
    // t refers to the table object itself, so the counts below hold only if the cleanup calls edit
    // it in place rather than put a new table under b.symbols.
    auto& t = *b.symbols;
    t["v"] = std::make_shared<symbol>("v", sym_variable);
    t["empty"] = std::make_shared<symbol>("empty", sym_variable);
    t["gone"] = std::make_shared<symbol>("gone", za_obj::make_void());
    t["f"] = std::make_shared<symbol>("f", sym_mfunction);
    t["sin"] = std::make_shared<symbol>("sin", sym_builtin);

    b.clear_void_vars();
    EXPECT_EQ(t.count("gone"), 0u);
    EXPECT_EQ(t.count("empty"), 1u);  // an empty matrix is a value
    EXPECT_EQ(t.size(), 4u);

    // Drops "f" and "sin", the function and the builtin, so of four entries "v" and "empty"
    // remain.
    b.clear_func_syms();
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.count("v"), 1u);

    pcdata copy = b;
    (*b.local_functions)["lf"] = std::make_shared<symbol>("lf", sym_subfunction);
    b.anon_functions["k"] = {};
    copy.clear();
    EXPECT_TRUE(b.symbols->empty());  // the tables are shared with the copy
    EXPECT_TRUE(b.local_functions->empty());
    // Unlike the two tables, anon_functions is held separately by each body, so clearing the copy
    // leaves b's entry "k".
    EXPECT_FALSE(b.anon_functions.empty());
}

class PcdataLookup : public ::testing::Test {
protected:
    // Runs before each test of this fixture. The exact asked and masks lists compared below count
    // on nothing being recorded yet.
    void SetUp() override { install_fake_lookup(); }
};

TEST_F(PcdataLookup, RenewingFunctionBindings) {
    pcdata b;
    add_function("f")->file = "/new/f.m";
    add_function("g", sym_builtin);
    auto stale = std::make_shared<symbol>("f", sym_mfunction);
    auto x = std::make_shared<symbol>("x", sym_variable);
    (*b.symbols)["f"] = stale;
    (*b.symbols)["g"] = std::make_shared<symbol>("g", sym_builtin);
    (*b.symbols)["x"] = x;
    b.update_func_syms();
    ASSERT_EQ(b.symbols->size(), 3u);
    EXPECT_NE((*b.symbols)["f"], stale);
    EXPECT_EQ((*b.symbols)["f"]->file, "/new/f.m");
    EXPECT_EQ((*b.symbols)["g"]->type, sym_builtin);
    EXPECT_EQ((*b.symbols)["x"], x);
    // Two lookups for three entries: the variable x is passed over and keeps its symbol.
    ASSERT_EQ(world().masks.size(), 2u);
    EXPECT_EQ(world().masks[0], -10);
    EXPECT_EQ(world().masks[1], -10);
}

TEST_F(PcdataLookup, ImportErrors) {
    const std::string bad = "无法找到或导入 '%s'。导入的名称必须以 '.*' 结尾或是完全限定的名称。";
    struct Case { const char* name; };
    // Badly formed names and a well-formed one that the lookup does not know, "pkg.missing", must
    // raise the same text. ".*" has the right ending but no package in front of it.
    const Case cases[] = {{".*"}, {"ab"}, {"abc*"}, {"nodot"}, {"pkg.missing"}};
    for (const auto& c : cases) {
        pcdata b;
        try {
            b.append_import(c.name, true);
            ADD_FAILURE() << c.name;
        } catch (const std::runtime_error& e) {
            std::string expected = bad;
            expected.replace(expected.find("%s"), 2, c.name);
            EXPECT_EQ(e.what(), expected);
        }
        // An import that fails must leave no trace in any of the three containers.
        EXPECT_TRUE(b.imports.empty() && b.import_packages.empty() && b.imported_functions.empty()) << c.name;
    }
}

TEST_F(PcdataLookup, Imports) {
    auto found = add_function("pkg.f");
    found->file = "/p/+pkg/f.m";

    pcdata b;
    // A wildcard import is stored as its package without the ".*", and a repeat is dropped. The
    // empty asked list below shows that no lookup is made for it.
    b.append_import("pkg.*", true);
    b.append_import("pkg.*", true);
    b.append_import("other.sub.*", false);
    EXPECT_EQ(b.import_packages, (std::vector<std::string>{"pkg", "other.sub"}));
    EXPECT_TRUE(world().asked.empty());

    b.append_import("pkg.f", true);
    b.append_import("pkg.f", true);
    EXPECT_EQ(b.imports, (std::vector<std::string>{"pkg.f"}));
    // The first import of "pkg.f" asks for the full name with mask 32, then for the short name
    // with mask 1. The repeat asks nothing.
    EXPECT_EQ(world().asked, (std::vector<std::string>{"pkg.f", "f"}));
    EXPECT_EQ(world().masks, (std::vector<int>{32, 1}));
    ASSERT_EQ(b.imported_functions.count("f"), 1u);
    const auto& entry = b.imported_functions["f"];
    // The body gets a copy renamed to "f". Renaming the registered symbol itself would change the
    // "pkg.f" that others find.
    EXPECT_NE(entry, found);
    EXPECT_EQ(entry->name, "f");
    EXPECT_EQ(entry->file, "/p/+pkg/f.m");
    EXPECT_EQ(found->name, "pkg.f");
}

TEST_F(PcdataLookup, ImportClashingWithAnEntry) {
    add_function("pkg.f");
    pcdata b;
    (*b.symbols)["f"] = std::make_shared<symbol>("f", sym_variable);
    try {
        b.append_import("pkg.f", true);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "不支持声明与导入的函数 'f' 同名的变量。");
    }
    EXPECT_TRUE(b.imports.empty());
    EXPECT_TRUE(b.imported_functions.empty());

    // The second argument decides whether a clash is an error: with false the same import
    // succeeds, although the variable "f" is still in the table.
    b.append_import("pkg.f", false);
    ASSERT_EQ(b.imported_functions.count("f"), 1u);
    EXPECT_EQ(b.imported_functions["f"]->type, sym_mfunction);
    EXPECT_EQ(b.imports, (std::vector<std::string>{"pkg.f"}));
}

// The evaluator may register its key after the first lookup; the handler must not be cached
// as missing. Run in a fresh process, since the registry keeps what earlier tests registered.
TEST(LookupHandler, CachedOnlyOnceItExists) {
    // The threadsafe style runs the test program anew for the child instead of only forking, which
    // gives the fresh process needed here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code names the step that failed: 1 and 2 mean something was found before the lookup
    // existed, 3 that the function was not found afterwards, 4 that a name node got a different
    // symbol from the direct lookup.
    EXPECT_EXIT(
        {
            pcdata b;
            if (lookup_symbol(b, "f", 255, true, false)) std::_Exit(1);
            symref ref("f");
            if (ref.get(b)) std::_Exit(2);
            install_fake_lookup();
            add_function("f");
            auto s = lookup_symbol(b, "f", 255, true, false);
            if (!s || s->type != sym_mfunction) std::_Exit(3);
            symref again("f");
            if (again.get(b) != s) std::_Exit(4);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Validity, OldTokenKeptAliveIsNotCurrent) {
    pcdata b;
    ASSERT_TRUE(b.is_valid());
    // Holding the old token keeps b.validity from expiring, so is_valid passes this test only by
    // comparing with the current token, not by checking expiry alone.
    auto old = pcdata::g_validity.load();
    pcdata::invalidate_all();
    EXPECT_FALSE(b.is_valid());  // although `old` still keeps the previous token alive
    EXPECT_FALSE(b.validity.expired());
    b.renew_validity();
    EXPECT_TRUE(b.is_valid());
    EXPECT_EQ(*pcdata::g_validity.load(), 0);
}

// Other threads replace the token while readers renew and test it; with a plain shared pointer
// the reference counts race and the tokens are freed twice.
TEST(Validity, ReplacementFromAnotherThreadIsAtomic) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> replacers;
    for (int w = 0; w < 2; ++w)
        replacers.emplace_back([&] {
            while (!stop) pcdata::invalidate_all();
        });
    std::vector<std::thread> readers;
    // The sum is never asserted, since a replacer may step in between renewing and testing, which
    // makes either answer right.
    std::atomic<long> valid{0};
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&] {
            pcdata b;
            for (int i = 0; i < 150000; ++i) {
                b.renew_validity();
                valid += b.is_valid();
            }
        });
    // Readers are joined first so that replacement goes on for as long as they run. The replacers
    // loop until stop is set, so joining them before that would hang.
    for (auto& t : readers) t.join();
    stop = true;
    for (auto& t : replacers) t.join();
    pcdata b;
    EXPECT_TRUE(b.is_valid());
    EXPECT_EQ(*pcdata::g_validity.load(), 0);
}

}  // namespace
}  // namespace zelv::test
