// Workspace scopes, the debugger's frame selection and the stores that outlive a call.
#include "eval/debugger_hooks.hpp"
#include "eval/interpreter_loop.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace zelv;

struct call_chain : testing::Test {
    // base <- f <- g, with g current.
    pcdata f, g;
    void SetUp() override {
        f.caller = &base_pcdata();
        g.caller = &f;
        set_current_pcdata(&g);
    }
    // The bodies f and g are members of the fixture, so the base becomes current before they are
    // destroyed. The debugger hooks are process-wide and go back to their defaults.
    void TearDown() override {
        set_current_pcdata(&base_pcdata());
        debugger() = debugger_hooks{};
    }
};

// The base has no caller to move to, and codes without a meaning, such as 7 and -1, end up there
// as well.
TEST(WorkspaceScopes, AtTheCommandLineEveryScopeIsTheBase) {
    set_current_pcdata(&base_pcdata());
    for (int scope : {0, 1, 2, 3, 7, -1}) EXPECT_TRUE(is_base_pcdata(get_pcdata(scope))) << scope;
}

TEST_F(call_chain, ScopesInsideNestedCalls) {
    EXPECT_EQ(get_pcdata(scope_current), &g);
    EXPECT_EQ(get_pcdata(scope_caller), &f);
    EXPECT_EQ(get_pcdata(scope_base), &base_pcdata());
    EXPECT_EQ(get_pcdata(7), &base_pcdata());
    // With no debugger stopped, the active frame is simply the current body.
    EXPECT_EQ(get_pcdata(scope_active_frame), &g);
    set_current_pcdata(&f);
    EXPECT_EQ(get_pcdata(scope_caller), &base_pcdata());
    // A null current body is read as the base, so callers get a usable workspace.
    set_current_pcdata(nullptr);
    EXPECT_EQ(current_pcdata(false), &base_pcdata());
}

// Stands at file scope so that the frame_depth hook can read it without a capture while the test
// changes it.
int selected_depth = 0;

// The depth counts callers up from the current body: from g, 1 is f and 2 is the base. It affects
// lookups that ask for the active frame; scope_current and current_pcdata(false) stay at g.
TEST_F(call_chain, DebuggerFrameSelection) {
    debugger().is_stopped = [] { return true; };
    debugger().frame_depth = [] { return selected_depth; };
    selected_depth = 1;
    EXPECT_EQ(get_pcdata(scope_active_frame), &f);
    EXPECT_EQ(get_pcdata(scope_current), &g);
    selected_depth = 2;
    EXPECT_EQ(current_pcdata(true), &base_pcdata());
    // Beyond the chain: the current body (after the internal-error message).
    selected_depth = 5;
    EXPECT_EQ(current_pcdata(true), &g);
    EXPECT_EQ(current_pcdata(false), &g);
}

// The exception leaves the block while h is current, so the destructor of the guard must bring g
// back during unwinding.
TEST_F(call_chain, GuardRestoresTheCurrentBodyOnEveryExit) {
    pcdata h;
    try {
        current_pcdata_guard guard(&h);
        EXPECT_EQ(current_pcdata(false), &h);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(current_pcdata(false), &g);
}

TEST(PersistentFile, ValuesSurviveUntilTheFileChanges) {
    const auto path = std::filesystem::temp_directory_path() / ("zv_persist_" + std::to_string(::getpid()) + ".m");
    std::ofstream(path) << "function f\npersistent n\n";
    PersistentFile file;
    ASSERT_TRUE(file.set_file(path.string()));
    EXPECT_TRUE(file.fresh);
    file.values["f"]["n"] = std::make_shared<za_obj>(3.0);
    // The test lowers the flag itself, so that a later true can only come from a refresh that
    // noticed a change.
    file.fresh = false;

    EXPECT_TRUE(file.refresh());
    EXPECT_FALSE(file.fresh);
    EXPECT_EQ(file.values["f"].size(), 1u);

    // Moves the time stamp by five seconds instead of rewriting the file, because a quick rewrite
    // could fall within the resolution of the file system's clock.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_TRUE(file.refresh());
    EXPECT_TRUE(file.fresh);
    EXPECT_TRUE(file.values.empty());

    // A vanished file keeps the values it has and reports the failure.
    file.values["f"]["n"] = std::make_shared<za_obj>(4.0);
    std::filesystem::remove(path);
    EXPECT_FALSE(file.refresh());
    EXPECT_EQ(file.values.size(), 1u);
    PersistentFile missing;
    EXPECT_FALSE(missing.set_file(path.string()));
    EXPECT_FALSE(missing.fresh);
}

// The reset between commands empties the command cache and lowers the fresh flag but keeps the
// globals; clear drops the globals and the persistent files too.
TEST(InterpreterStore, ClearAndPerCommandReset) {
    auto& store = InterpreterStore::instance();
    store.globals["g"] = std::make_shared<symbol>("g", std::make_shared<za_obj>(1.0));
    store.command_cache["script"] = std::make_shared<pcdata>();
    store.persistent_files["file"].fresh = true;

    clear_command_caches(base_pcdata());
    EXPECT_TRUE(store.command_cache.empty());
    EXPECT_FALSE(store.persistent_files["file"].fresh);
    EXPECT_EQ(store.globals.size(), 1u);

    store.clear();
    EXPECT_TRUE(store.globals.empty());
    EXPECT_TRUE(store.persistent_files.empty());
}

}  // namespace
