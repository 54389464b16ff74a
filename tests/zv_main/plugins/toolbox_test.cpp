// The toolbox registry over the test program's installation, its builtins and query keys.
#include "eval/plugins/plugin_loader.hpp"
#include "eval/plugins/toolbox_builtins.hpp"
#include "eval/plugins/toolbox_registry.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zelv {
namespace {

namespace fs = std::filesystem;

// Exercises toolbox enabling and disabling through direct calls on the registry, the runtime's
// query keys and the script builtins. All three act on one process-wide registry, so an
// expectation depends on what earlier steps left enabled, and a test that enables a toolbox
// switches it off before it ends. The outcome of a call travels as JSON text, which
// parse_toolbox_result splits into readable, success and message. The root is normalised because
// it is compared with the registry's own root as text.
const std::string root = fs::path(ZV_PLUGINS_TOOLBOX_ROOT).lexically_normal().string();

// Both flags must hold, so text that does not parse counts as a failure too.
bool succeeded(const std::string& json) {
    const auto r = parse_toolbox_result(json);
    return r.readable && r.success;
}

std::string failure(const std::string& json) { return parse_toolbox_result(json).message; }

TEST(toolbox_registry, ids_with_convertible_secrets_enter) {
    auto& registry = ToolboxRegistry::instance();
    EXPECT_EQ(registry.toolbox_root(), root);
    std::vector<std::int32_t> ids;
    for (const auto& [id, entry] : registry.entries()) ids.push_back(id);
    // The runtime's answer is 3|0|abc|7|8|9|11. The words 0 and abc give no usable id, and 9 drops
    // out because its secret has 511 characters instead of 512, which leaves four ids in ascending
    // order.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 7, 8, 11}));
    EXPECT_EQ(registry.find_by_name("Mod Box").folder, "Mod");
    EXPECT_EQ(registry.find_by_folder("Signal").name, "Signal Tools");
    // A lookup that finds nothing returns an entry with id 0, so a caller tests the id.
    EXPECT_EQ(registry.find_by_id(9).id, 0);
    EXPECT_FALSE(registry.contains_name("Bad"));
}

TEST(toolbox_registry, folder_of_a_file) {
    const auto& registry = ToolboxRegistry::instance();
    struct Case {
        std::string path, folder;
    };
    // The folder is the first path part below the root, however deep the file lies. The root
    // itself gives none, with or without its slash, and root + "x" starts with the same characters
    // but is another directory, so a bare prefix comparison would get it wrong.
    const Case cases[] = {
        {root + "/Signal/sub/dir/f.m", "Signal"},
        {root + "/Signal", "Signal"},
        {root, ""},
        {root + "/", ""},
        {fs::path(root).parent_path().string() + "/scripts/f.m", ""},
        {root + "x/Signal/f.m", ""},
        {"relative/f.m", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(registry.toolbox_folder_of(c.path), c.folder) << c.path;
    EXPECT_EQ(registry.toolbox_entry_of_file(root + "/Mod/x.m").id, 7);
}

TEST(toolbox_registry, enable_disable_and_failures) {
    auto& registry = ToolboxRegistry::instance();
    std::string result;

    // a toolbox without a module: folders on the path, no functions
    ASSERT_TRUE(registry.load_by_name("Signal Tools", result)) << result;
    EXPECT_TRUE(succeeded(result));
    const auto& signal = registry.find_by_id(3);
    EXPECT_TRUE(signal.loaded);
    // The subfolders are listed at each depth, while the toolbox's own folder is not part of this
    // set.
    EXPECT_EQ(signal.extra_paths, (std::set<std::string>{root + "/Signal/deep", root + "/Signal/deep/a",
                                                          root + "/Signal/deep/a/b", root + "/Signal/lib"}));
    // The stale entry shows that the list is replaced, not appended to, even when there are no
    // functions to report.
    std::vector<std::string> names{"stale"};
    std::string message;
    EXPECT_TRUE(registry.function_names("Signal Tools", names, message));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(registry.load_by_name("Signal Tools", result));  // again: success, nothing changes

    ASSERT_TRUE(registry.load_by_id(7, result)) << result;
    EXPECT_TRUE(global::plugin_mgr().is_loaded("Mod"));
    EXPECT_TRUE(registry.function_names("Mod Box", names, message));
    EXPECT_EQ(names, (std::vector<std::string>{"mod_f1", "mod_f2"}));

    // a toolbox module is not a plug-in to the plug-in keys
    std::int32_t loaded = -1;
    F2KQueryInplace("is_plugin_loaded", const_cast<char*>("Mod"), &loaded);
    EXPECT_EQ(loaded, 0);
    unsigned char enabled = 0;
    F2KQueryInplace("is_enabled_toolbox_path", const_cast<char*>("Mod"), &enabled);
    EXPECT_EQ(enabled, 1);
    const auto* list = static_cast<const std::string*>(F2KQuery("plugin_list", nullptr));
    EXPECT_EQ(list->find("Mod;"), std::string::npos);

    // the caller's text object receives the result and the key's own text is left empty
    std::string answer;
    ASSERT_TRUE(F2KQueryInplace("disable_toolbox", const_cast<char*>("Mod Box"), &answer));
    EXPECT_TRUE(succeeded(answer)) << answer;
    EXPECT_FALSE(global::plugin_mgr().is_loaded("Mod"));
    EXPECT_FALSE(registry.function_names("Mod Box", names, message));
    EXPECT_EQ(message, "[Mod Box] 未载入，无法获取函数列表。");
    EXPECT_TRUE(registry.unload_by_name("Mod Box", result));  // not enabled: success

    // a plug-in of the toolbox's folder name blocks it
    std::string text;
    ASSERT_EQ(load_named_plugin("Opt", &text), 0);
    EXPECT_FALSE(registry.load_by_name("Clash", result));
    EXPECT_EQ(failure(result), "插件 'Opt' 与工具箱冲突。启用工具箱前需要卸载该插件。");
    EXPECT_FALSE(registry.is_loaded_by_name("Clash"));
    unload_named_plugin("Opt", &text);

    // Ghost is in the registry but has no installed folder, Nobody is no registered name and 42 no
    // registered id: each is refused, and a refusal leaves text in result.
    EXPECT_FALSE(registry.load_by_name("Ghost", result));
    EXPECT_EQ(failure(result), "[Ghost] 未安装。");
    EXPECT_FALSE(registry.load_by_name("Nobody", result));
    EXPECT_FALSE(failure(result).empty());
    EXPECT_FALSE(registry.load_by_id(42, result));

    // Signal Tools is still enabled from the first step; later tests expect to find it off.
    registry.unload_all();
    EXPECT_FALSE(registry.is_loaded_by_id(3));
}

TEST(toolbox_result, parsing) {
    struct Case {
        std::string text;
        bool readable, success;
        std::string message;
    };
    // A number 1 counts as true, a string does not, and a missing isSuccess means failure. Text
    // that cannot be read leaves success false and the message empty.
    const Case cases[] = {
        {toolbox_result_json(true, ""), true, true, ""},
        {toolbox_result_json(false, "坏了"), true, false, "坏了"},
        {R"({"isSuccess": 1})", true, true, ""},
        {R"({"isSuccess": "yes"})", true, false, ""},
        {R"({"failMessage": "m"})", true, false, "m"},
        {toolbox_result_json(false, "a \"quoted\" word"), false, false, ""},
        {"", false, false, ""},
    };
    for (const auto& c : cases) {
        const auto r = parse_toolbox_result(c.text);
        EXPECT_EQ(r.readable, c.readable) << c.text;
        EXPECT_EQ(r.success, c.success) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
    }
}

std::shared_ptr<const za_obj> text(const char* s) { return std::make_shared<za_obj>(s, ZA_CHAR); }
// Makes a separate object for each slot; filling the vector with one shared pointer would let the
// second output overwrite the first.
std::vector<std::shared_ptr<za_obj>> slots(std::size_t n) {
    std::vector<std::shared_ptr<za_obj>> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(std::make_shared<za_obj>());
    return out;
}

TEST(toolbox_builtins, enable_with_outputs_reports_instead_of_raising) {
    builtin_inputs ghost{text("Ghost")};
    auto one = slots(1);
    builtin_enable_toolbox(ghost, one);
    EXPECT_FALSE(one[0]->payload<matrix<bool>>()[0]);
    // One output receives only the logical result, a second one also receives the message. The
    // same pair is used again below, so success has to replace the old failure message with an
    // empty text.
    auto two = slots(2);
    builtin_enable_toolbox(ghost, two);
    EXPECT_EQ(two[1]->as_string(), "[Ghost] 未安装。");

    builtin_inputs signal{text("Signal Tools")};
    builtin_enable_toolbox(signal, two);
    EXPECT_TRUE(two[0]->payload<matrix<bool>>()[0]);
    EXPECT_EQ(two[1]->type(), ZA_CHAR);
    EXPECT_EQ(two[1]->as_string(), "");

    // A void output stands for a call whose result nobody takes: there the failure is raised, as
    // no output can carry it.
    std::vector<std::shared_ptr<za_obj>> statement{za_obj::make_void(1)};
    EXPECT_THROW(builtin_enable_toolbox(ghost, statement), std::runtime_error);
    EXPECT_NO_THROW(builtin_disable_toolbox(signal, statement));

    // Wrong calls raise invalid_argument even when outputs are present. That type does not derive
    // from runtime_error, so these expectations cannot be met by a toolbox that merely failed to
    // load.
    builtin_inputs none, both{text("a"), text("b")}, number{std::make_shared<za_obj>(1.0)};
    auto three = slots(3);
    EXPECT_THROW(builtin_enable_toolbox(none, one), std::invalid_argument);
    EXPECT_THROW(builtin_enable_toolbox(both, one), std::invalid_argument);
    EXPECT_THROW(builtin_enable_toolbox(signal, three), std::invalid_argument);
    EXPECT_THROW(builtin_disable_toolbox(number, one), std::invalid_argument);
}

TEST(toolbox_builtins, help_and_listing_results) {
    builtin_inputs signal{text("Signal Tools")};
    auto out = slots(1);
    EXPECT_THROW(builtin_toolbox_help(signal, out), std::runtime_error);  // not enabled
    builtin_enable_toolbox(signal, out);
    builtin_toolbox_help(signal, out);
    ASSERT_EQ(out[0]->type(), ZA_CELL);
    EXPECT_TRUE(out[0]->payload<cell_array>().data().is_empty());

    builtin_inputs none;
    builtin_list_toolbox(none, out);
    ASSERT_EQ(out[0]->type(), ZA_STRUCT);
    const auto& s = out[0]->payload<structure>();
    // One column for each registered id, in the order 3, 7, 8, 11: column 0 is the enabled Signal
    // Tools, column 1 the disabled Mod Box.
    ASSERT_EQ(s.cols(), 4);
    EXPECT_EQ((*s.get_field_table("name"))[0]->as_string(), "Signal Tools");
    EXPECT_TRUE((*s.get_field_table("status"))[0]->payload<matrix<bool>>()[0]);
    EXPECT_FALSE((*s.get_field_table("status"))[1]->payload<matrix<bool>>()[0]);
    std::string ignored;
    ToolboxRegistry::instance().unload_all();
}

}  // namespace
}  // namespace zelv
