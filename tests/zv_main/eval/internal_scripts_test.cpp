// Texts registered as internal scripts run like files of the same name: functions and scripts.
#include "eval/interpreter_loop.hpp"
#include "eval/lifecycle.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelv;

// The record goes through an untyped pointer, so its two pointers must stay in this order. A
// failed ASSERT here leaves only this helper, and the calling test goes on.
void register_script(const char* name, const char* text) {
    struct { const char* name; const char* text; } record{name, text};
    bool stored = false;
    ASSERT_TRUE(F2KQueryInplace("register_internal_script", &record, &stored));
    ASSERT_TRUE(stored) << name;
}

// Returns -1 for a name that is absent or has no value; the tests store only positive numbers, so
// the two cannot be confused.
double base_value(const std::string& name) {
    auto it = base_pcdata().symbols->find(name);
    if (it == base_pcdata().symbols->end() || !it->second->value) return -1;
    return it->second->value->as_double();
}

TEST(InternalScripts, RunAsFunctionsAndScripts) {
    global::set_core_query_function(F2KQuery, K2FQuery);
    base_pcdata().symbols = std::make_shared<symbol_table>();
    base_pcdata().name = "stdin";
    // The result passes through a second function in the same text, so getting 7 back shows that
    // local functions are found too.
    register_script("zz_same", "function y = zz_same(x)\n  y = zz_helper(x);\nend\nfunction r = zz_helper(x)\n  r = x;\nend\n");
    // A text without a function line runs as a script, so its variable lands in the base
    // workspace.
    register_script("zz_set", "zz_value = 5;\n");
    EXPECT_TRUE(run_command_text("a = zz_same(7); zz_set"));
    EXPECT_EQ(io::err_channel().read_clear(), "");
    EXPECT_EQ(base_value("a"), 7);
    EXPECT_EQ(base_value("zz_value"), 5);
    // Registrations last beyond this test, so they are taken back by name.
    for (const char* name : {"zz_same", "zz_set"}) F2KQuery("unregister_internal_script", const_cast<char*>(name));
    io::out_channel().read_clear();
    base_pcdata().symbols = std::make_shared<symbol_table>();
}

}  // namespace
