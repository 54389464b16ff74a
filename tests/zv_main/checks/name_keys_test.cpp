// What a name stands for, asked through the query keys: kinds and paths on the search path,
// scripts by name, and the scripts that last one command.
#include "eval/interpreter_loop.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zelv;

void fake_builtin(std::vector<std::shared_ptr<const za_obj>>&, std::vector<std::shared_ptr<za_obj>>&) {}

struct search_path_names : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv_name_keys_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "kscript.m") << "k = 1;\n";
        std::ofstream(dir / "kfunc.m") << "function y = kfunc(x)\n  y = x;\nend\n";
        std::ofstream(dir / "KClass.m") << "classdef KClass\nend\n";
        std::ofstream(dir / "kshadow.m") << "function kshadow()\nend\n";
        ASSERT_TRUE(search_path_loader().add_folder(dir.string(), false, false));
        search_path_loader().rebuild_index();
    }
    void TearDown() override {
        search_path_loader().remove_folder(dir.string());
        search_path_loader().rebuild_index();
        fs::remove_all(dir);
    }
    static std::pair<bool, std::string> which(const char* name) {
        std::string text;
        const bool found = F2KQueryInplace("which", const_cast<char*>(name), &text);
        return {found, text};
    }
};

TEST_F(search_path_names, which_answers_kind_and_path) {
    register_shared_function("kshadow", fake_builtin);
    struct Case {
        const char* name;
        bool found;
        std::string descriptor;
    };
    const Case cases[] = {
        {"kscript", true, "mscript:" + (dir / "kscript.m").string()},
        {"kfunc", true, "mfunction:" + (dir / "kfunc.m").string()},
        {"KClass", true, "mclassdef:" + (dir / "KClass.m").string()},
        // a builtin wins over a function file of the same name
        {"kshadow", true, "builtin:builtin"},
        {"kmissing", false, "unknown:unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(which(c.name), std::make_pair(c.found, c.descriptor)) << c.name;
}

TEST_F(search_path_names, script_path_by_name) {
    const auto* path = static_cast<const char*>(F2KQuery("script_path", const_cast<char*>("kscript")));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), (dir / "kscript.m").string());
    void* out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(F2KQueryInplace("script_path", const_cast<char*>("kmissing"), out));
    EXPECT_EQ(F2KQuery("script_path", const_cast<char*>("kmissing")), nullptr);
}

std::vector<std::string> unregistered;

bool record_unregister(void* in, void*&) {
    unregistered.emplace_back(static_cast<const char*>(in));
    return true;
}

TEST(temporary_scripts, are_unregistered_once_at_the_end_of_the_command) {
    const auto saved = get_export_function("unregister_internal_script");
    register_export_function("unregister_internal_script", record_unregister);
    std::vector<std::string> names = {"tmp_b", "tmp_a", "tmp_b"};
    ASSERT_TRUE(F2KQueryInplace("add_temp_internal_scripts", &names, nullptr));
    unregister_command_scripts();
    EXPECT_EQ(unregistered, (std::vector<std::string>{"tmp_a", "tmp_b"}));
    unregistered.clear();
    unregister_command_scripts();
    EXPECT_TRUE(unregistered.empty());
    if (saved) register_export_function("unregister_internal_script", saved);
}

// Flags of "lookup": bit 0x10 keeps what is found in the body's table, bit 1 refuses placeholders;
// without flags both behave as 0x10.
TEST(lookup_key, flags_choose_caching_and_placeholders) {
    register_shared_function("lk_builtin", fake_builtin);
    struct Case {
        const char* name;
        int* flags;
        bool found;
        bool cached;
    };
    int both = 0x11, none = 0, cache_only = 0x10;
    const Case cases[] = {
        {"lk_builtin", &both, true, true},   {"lk_builtin", &none, true, false},
        {"lk_unknown", &both, false, false}, {"lk_unknown", &none, true, false},
        {"lk_unknown", nullptr, true, true}, {"lk_unknown", &cache_only, true, true},
    };
    for (const auto& c : cases) {
        pcdata body;
        body.name = ".";
        lookup_request request{&body, c.name, nullptr, c.flags};
        auto slot = std::make_shared<symbol>("stale", sym_builtin);
        ASSERT_TRUE(F2KQueryInplace("lookup", &request, &slot));
        EXPECT_EQ(static_cast<bool>(slot), c.found) << c.name << " " << (c.flags ? *c.flags : -1);
        EXPECT_EQ(body.symbols->count(c.name) == 1, c.cached) << c.name << " " << (c.flags ? *c.flags : -1);
    }
}

}  // namespace
