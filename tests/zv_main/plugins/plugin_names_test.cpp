// Functions of loaded plug-ins as names: what lookup finds and what "which" answers.
#include "eval/nodes/evaluator.hpp"
#include "eval/plugins/plugin_loader.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <string>

namespace zelv {
namespace {

// An empty body is enough, since the tests register it to claim a name and do not call it.
void fake_builtin(std::vector<std::shared_ptr<const za_obj>>&, std::vector<std::shared_ptr<za_obj>>&) {}

// Returns the found flag with the text. The "stale" start value shows that a failed query still
// writes its own answer.
std::pair<bool, std::string> which(const char* name) {
    std::string text = "stale";
    const bool found = F2KQueryInplace("which", const_cast<char*>(name), &text);
    return {found, text};
}

// Every test starts with Opt loaded. TearDown ignores the unload result because a test may already
// have unloaded it.
struct plugin_function_names : testing::Test {
    void SetUp() override {
        std::string text;
        ASSERT_EQ(load_named_plugin("Opt", &text), 0) << text;
    }
    void TearDown() override {
        std::string text;
        unload_named_plugin("Opt", &text);
    }
};

TEST_F(plugin_function_names, loaded_plugin_functions_are_found_last) {
    pcdata frame;
    frame.name = "/src/f.m";
    auto s = internal::lookup_symbol(frame, "opt_solve", 255, true, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->type, sym_plugin);
    EXPECT_EQ(s->file, "opt_solve");
    // cached in the frame like any function binding
    ASSERT_TRUE(frame.symbols->count("opt_solve"));
    // This compares pointers: the frame must hold the very symbol that lookup returned, not an
    // equal copy.
    EXPECT_EQ(frame.symbols->at("opt_solve"), s);

    // a builtin of the same name comes first
    register_shared_function("opt_solve_twin", fake_builtin);
    EXPECT_EQ(internal::lookup_symbol(frame, "opt_solve_twin", 255, false, false)->type, sym_builtin);

    // without the plug-in bit nothing is found
    EXPECT_FALSE(internal::lookup_symbol(frame, "opt_solve", 32, false, true));
    EXPECT_FALSE(internal::lookup_symbol(frame, "opt_missing", 255, false, true));

    std::string text;
    ASSERT_EQ(unload_named_plugin("Opt", &text), 0);
    // A new frame is needed because the first one still has opt_solve cached. With the last
    // argument false, an unknown name comes back as a variable symbol, where the calls above that
    // passed true got null.
    pcdata fresh;
    const auto gone = internal::lookup_symbol(fresh, "opt_solve", 255, false, false);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->type, sym_variable);
}

// The order is the reverse of lookup_symbol's: here a plug-in function wins over a builtin of the
// same name.
TEST_F(plugin_function_names, which_prefers_plugins_then_builtins) {
    register_shared_function("clash_name_builtin", fake_builtin);
    struct Case {
        const char* name;
        bool found;
        const char* descriptor;
    };
    const Case cases[] = {
        {"opt_solve", true, "plugin_call:plugin_call"},
        {"clash_name_builtin", true, "builtin:builtin"},
        {"nothing_named_so", false, "unknown:unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(which(c.name), std::make_pair(c.found, std::string(c.descriptor))) << c.name;
        // the process-wide answer, as the value model asks for it
        const auto* text = static_cast<const std::string*>(F2KQuery("which", const_cast<char*>(c.name)));
        // For an unknown name F2KQuery returns null, while the in-place query returns false and
        // still writes "unknown:unknown".
        EXPECT_EQ(text != nullptr, c.found) << c.name;
        if (text) {
            EXPECT_EQ(*text, c.descriptor) << c.name;
        }
    }
    // a plug-in function that shadows a builtin
    register_shared_function("opt_solve", fake_builtin);
    EXPECT_EQ(which("opt_solve").second, "plugin_call:plugin_call");
}

}  // namespace
}  // namespace zelv
