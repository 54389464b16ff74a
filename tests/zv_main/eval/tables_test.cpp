// Load-time tables and the help-only entry of the global statement.
#include "eval/crash_handler.hpp"
#include "eval/load_time_tables.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelv;

TEST(LoadTimeTables, OperatorIds) {
    struct id_case {
        const char* name;
        int id;
    };
    // A name that is not in the table gets 0, the same id as the entry unknown. The lookup is
    // case-sensitive, so Binop_add gives 0 where binop_add gives 1.
    const id_case cases[] = {
        {"unknown", 0}, {"binop_add", 1}, {"binop_mul", 3}, {"ldivide", 5}, {"mul", 6},
        {"power", 9},   {"mpower", 10},   {"logic_or", 18}, {"vertcat", 20}, {"ctranspose", 25},
        {"plus", 0},    {"Binop_add", 0}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(plugin_operator_id(c.name), c.id) << c.name;
    EXPECT_EQ(builtin_operator_ids().size(), 26u);
}

TEST(LoadTimeTables, SymbolKindsPluginsAndSignals) {
    ASSERT_EQ(symbol_kind_names().size(), 6u);
    EXPECT_EQ(symbol_kind_names()[3], "symbol_bfunction");
    EXPECT_EQ(*required_plugins().begin(), "Quorvane");
    EXPECT_EQ(*required_plugins().rbegin(), "zvqmflow");
    std::string names;
    // Joining numbers and names pins the order and the Linux signal numbers in one comparison.
    // SIGPIPE has a name here although the installed handlers let a broken pipe pass as a write
    // error.
    for (const auto& [sig, name] : crash_signals()) names += std::to_string(sig) + name + " ";
    EXPECT_EQ(names, "4SIGILL 6SIGABRT 7SIGBUS 8SIGFPE 11SIGSEGV 13SIGPIPE ");
}

// The word global can be looked up for help, but there is no function to call under that name; the
// lookup must report false.
TEST(LanguageBuiltins, GlobalHasHelpButNoHandler) {
    const char* help = lookup_help("global");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(std::string(help).rfind("\nglobal 声明全局变量。\n", 0), 0u);
    BuiltinFunction fn = nullptr;
    EXPECT_FALSE(lookup_shared_function("global", fn));
}

}  // namespace
