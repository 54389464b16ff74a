// Loading plug-ins by name: where they are looked for, refused names, the result texts of the
// query keys, and the listing and help builtins over fake plug-ins.
#include "eval/plugins/plugin_builtins.hpp"
#include "eval/plugins/plugin_loader.hpp"

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zelv {
namespace {

namespace fs = std::filesystem;

// Each row passes the variable's value and the fallback in directly, so this test changes no
// environment. Null and "" both give the fallback, "/srv/a/../plugins" must come back folded to
// "/srv/plugins", and "rel/root" is expected under the folder captured in cwd at the start.
TEST(plugin_root, empty_variable_counts_as_unset_and_relative_is_fixed_once) {
    const std::string cwd = fs::current_path().string();
    struct Case {
        const char* variable;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, "/opt/zv"},
        {"", "/opt/zv"},
        {"/srv/plugins", "/srv/plugins"},
        {"/srv/a/../plugins", "/srv/plugins"},
        {"rel/root", cwd + "/rel/root"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve_plugin_root(c.variable, "/opt/zv"), c.expected) << (c.variable ? c.variable : "(unset)");
}

// The first call has to yield the fake root. After that neither a new current folder nor a new
// variable value may alter the answer.
TEST(plugin_root, resolved_once_not_from_the_current_folder) {
    const std::string first = plugin_root();
    EXPECT_EQ(first, ZV_PLUGINS_FAKE_ROOT);
    const auto saved = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    setenv("ZELV_PLUGIN_PATH", "elsewhere", 1);
    // A failed EXPECT does not leave the test, so the variable and the folder are put back even
    // when this comparison fails. Later tests in the process depend on both.
    EXPECT_EQ(plugin_root(), first);
    setenv("ZELV_PLUGIN_PATH", ZV_PLUGINS_FAKE_ROOT, 1);
    fs::current_path(saved);
}

TEST(plugin_names, path_like_names_are_refused_before_the_manager) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"Opt", true}, {"my_plugin2", true}, {"a.b", true},
        {"", false}, {".", false}, {"..", false}, {"../Opt", false}, {"a/b", false},
        {"/etc", false}, {"a\\b", false}, {"x..y", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_safe_plugin_name(c.name), c.safe) << c.name;
        // Safe names stop after the predicate check, so none of them is loaded here.
        if (c.safe) continue;
        std::string text;
        EXPECT_EQ(load_named_plugin(c.name, &text), -1) << c.name;
        // The text has to contain the word for "invalid", so the caller gets a reason along with
        // the code -1.
        EXPECT_NE(text.find("无效"), std::string::npos) << c.name;
        EXPECT_EQ(unload_named_plugin(c.name, &text), -1) << c.name;
    }
    // "../plugins/Opt" would reach a real plug-in if it were joined to the root.
    std::string text;
    EXPECT_EQ(load_named_plugin("../plugins/Opt", &text), -1);
    EXPECT_FALSE(global::plugin_mgr().is_loaded("../plugins/Opt"));
}

// The steps build on each other: load gives 0, a repeated load 100, unload 0, a repeated unload
// 101. The repeated calls still answer "OK", so callers must tell "done" from "nothing to do" by
// the code. Loaded state belongs to the process-wide manager, which is why the test ends with Opt
// unloaded.
TEST(plugin_loading, result_texts_of_load_and_unload) {
    std::string text;
    ASSERT_EQ(load_named_plugin("Opt", &text), 0) << text;
    EXPECT_EQ(text, "OK");
    EXPECT_TRUE(global::plugin_mgr().is_loaded("Opt"));
    // Cleared so that the second "OK" cannot be left over from the first load.
    text.clear();
    EXPECT_EQ(load_named_plugin("Opt", &text), 100);
    EXPECT_EQ(text, "OK");

    // the loaded plug-in's functions are callable through the manager
    auto& manager = global::plugin_mgr();
    const auto gateway = manager.get_function_by_name("opt_solve");
    ASSERT_NE(gateway, nullptr);
    // The caller sizes the output list. With no inputs and one slot, slot 0 must hold 42 after the
    // call.
    std::vector<std::shared_ptr<za_obj>> results{std::make_shared<za_obj>()};
    manager.apply_function(gateway, 0, nullptr, results);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->as_double(), 42.0);

    // The text still holds "OK" from the load above, so the next check shows that a failed load
    // overwrites it.
    EXPECT_NE(load_named_plugin("NotInstalled", &text), 0);
    EXPECT_NE(text, "OK");
    EXPECT_FALSE(text.empty());

    EXPECT_EQ(unload_named_plugin("Opt", &text), 0);
    EXPECT_EQ(text, "OK");
    EXPECT_FALSE(global::plugin_mgr().is_loaded("Opt"));
    EXPECT_EQ(unload_named_plugin("Opt", &text), 101);
    EXPECT_EQ(text, "OK");
}

// A true return means only that the key was answered; whether the load worked is read from the
// message. On success load_plugin answers with empty text, while unload_plugin answers "OK".
TEST(plugin_keys, load_list_and_unload_through_queries) {
    std::string message = "stale";
    ASSERT_TRUE(F2KQueryInplace("load_plugin", const_cast<char*>("NotInstalled"), &message));
    EXPECT_FALSE(message.empty());
    ASSERT_TRUE(F2KQueryInplace("load_plugin", const_cast<char*>("Nocfg"), &message));
    EXPECT_EQ(message, "");  // success after an earlier failure answers the empty text

    // Starting at -1 shows that the query wrote the 1. The second call then has to turn that 1
    // into 0.
    std::int32_t loaded = -1;
    ASSERT_TRUE(F2KQueryInplace("is_plugin_loaded", const_cast<char*>("Nocfg"), &loaded));
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(F2KQueryInplace("is_plugin_loaded", const_cast<char*>("Opt"), &loaded));
    EXPECT_EQ(loaded, 0);

    const auto* list = static_cast<const std::string*>(F2KQuery("plugin_list", nullptr));
    ASSERT_NE(list, nullptr);
    // Each name is looked for together with its terminator, since the list is one string that also
    // ends in ';'.
    EXPECT_NE(list->find("Nocfg;"), std::string::npos);
    EXPECT_EQ(list->back(), ';');

    std::string answer;
    ASSERT_TRUE(F2KQueryInplace("unload_plugin", const_cast<char*>("Nocfg"), &answer));
    EXPECT_EQ(answer, "OK");
    ASSERT_TRUE(F2KQueryInplace("unload_plugin", const_cast<char*>("../x"), &answer));
    EXPECT_NE(answer, "OK");
    list = static_cast<const std::string*>(F2KQuery("plugin_list", nullptr));
    // With Nocfg gone the list may be empty, so only find is used; back() on an empty string is
    // undefined.
    EXPECT_EQ(list->find("Nocfg;"), std::string::npos);
}

// Nothing is unloaded by name here: unload_manual_plugins alone has to drop what load_named_plugin
// loaded.
TEST(plugin_loading, manual_plugins_are_unloaded_at_the_end) {
    std::string text;
    ASSERT_EQ(load_named_plugin("Opt", &text), 0);
    unload_manual_plugins();
    EXPECT_FALSE(global::plugin_mgr().is_loaded("Opt"));
}

// The process id in the folder name keeps test processes running at the same time apart. Every
// write replaces the same config.json, so a reader has to open the file afresh for each row.
struct config_files : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv_plugcfg_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& json) {
        const auto p = dir / "config.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(p) << json;
        return p.string();
    }
};

// A name that differs from the plug-in's own gets it appended, as in "优化(Opt)"; an equal name
// stays bare, and a missing one gives "(Opt)". Name and description fall back separately: zh_CN
// supplies "简体" but no description, so "说明" comes from zh. The language "e" must not match "en" by
// prefix.
TEST_F(config_files, display_name_by_language) {
    const std::string translated = R"({"name": "Plain", "description": "plain text",
        "translations": {"zh_CN": {"name": "简体"}, "zh": {"name": "中文", "description": "说明"},
                         "en": {"description": "english"}}})";
    struct Case {
        std::string json, language, name, description;
    };
    const Case cases[] = {
        {R"({"name": "优化"})", "", "优化(Opt)", ""},
        {R"({"name": "Opt", "description": "d"})", "", "Opt", "d"},
        {R"({"version": "1"})", "", "(Opt)", ""},
        {translated, "zh_CN", "简体(Opt)", "说明"},
        {translated, "zh_TW", "中文(Opt)", "说明"},
        {translated, "en", "Plain(Opt)", "english"},
        {translated, "e", "Plain(Opt)", "plain text"},
        {"{ not json", "", "", ""},
    };
    for (const auto& c : cases) {
        const auto info = read_plugin_display_info("Opt", write(c.json), c.language);
        EXPECT_EQ(info.name, c.name) << c.json << " / " << c.language;
        EXPECT_EQ(info.description, c.description) << c.json << " / " << c.language;
    }
    // A file that is absent gives the bare plug-in name, unlike one that does not parse, which
    // gives an empty name.
    const auto missing = read_plugin_display_info("Opt", (dir / "none.json").string(), "zh_CN");
    EXPECT_EQ(missing.name, "Opt");
    EXPECT_EQ(missing.description, "");
}

// Cells are as wide as the longest name plus a gap of two. At width 26 the longest is 10, so two
// columns take 12 + 10 = 22 and a third would need 34. The last column needs no gap: "优化" is four
// cells wide, and 6 + 4 just fits 10. A width of -1, or one narrower than a name, gives one uncut
// name per line.
TEST(plugin_columns, names_fill_the_window_by_display_width) {
    struct Case {
        std::vector<std::string> names;
        int width;
        std::string expected;
    };
    const Case cases[] = {
        {{}, 80, ""},
        {{"a", "bb", "c", "dddddddddd", "e"}, 26, "a           bb\nc           dddddddddd\ne\n"},
        {{"a", "b", "c"}, -1, "a\nb\nc\n"},
        {{"优化", "ab", "c"}, 10, "优化  ab\nc\n"},
        {{"long_name"}, 3, "long_name\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_in_columns(c.names, c.width), c.expected) << c.width;
}

// Builds a fresh one-slot list, as for a call that wants one result.
std::vector<std::shared_ptr<za_obj>> one_output() { return {std::make_shared<za_obj>()}; }

TEST(plugin_listing, struct_result_lists_every_installed_plugin) {
    std::string text;
    ASSERT_EQ(load_named_plugin("Opt", &text), 0);
    std::vector<std::shared_ptr<const za_obj>> in;
    auto out = one_output();
    builtin_list_plugins(in, out);
    ASSERT_EQ(out[0]->type(), ZA_STRUCT);
    const auto& s = out[0]->payload<structure>();
    ASSERT_EQ(s.rows(), 1);
    ASSERT_EQ(s.cols(), 3);
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"name", "description", "status"}));
    // Collecting the entries by display name keeps the test independent of the order in which
    // plug-ins are listed.
    std::map<std::string, std::pair<std::string, bool>> seen;
    for (long i = 0; i < 3; ++i) {
        const auto& name = (*s.get_field_table("name"))[i];
        const auto& status = (*s.get_field_table("status"))[i];
        // The type is asserted first because the payload is then read as a logical matrix.
        ASSERT_EQ(status->type(), ZA_LOGICAL);
        seen[name->as_string()] = {(*s.get_field_table("description"))[i]->as_string(),
                                   status->payload<matrix<bool>>()[0]};
    }
    EXPECT_EQ(seen["Opt"], std::make_pair(std::string(), true));
    EXPECT_EQ(seen["Nocfg"], std::make_pair(std::string(), false));
    EXPECT_EQ(seen["维洛林(Vellorin)"], std::make_pair(std::string("fake required plug-in"), false));
    unload_named_plugin("Opt", &text);

    // The builtin takes no inputs and exactly one output slot, so one input, zero slots and two
    // slots each throw.
    std::vector<std::shared_ptr<const za_obj>> extra{std::make_shared<za_obj>(1.0)};
    EXPECT_THROW(builtin_list_plugins(extra, out), std::invalid_argument);
    std::vector<std::shared_ptr<za_obj>> none, two{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    EXPECT_THROW(builtin_list_plugins(in, none), std::invalid_argument);
    EXPECT_THROW(builtin_list_plugins(in, two), std::invalid_argument);
}

// Each call breaks one rule: no name, a name that is not text, and a requested result. The last
// passes a valid name, so only the output slot can be the cause.
TEST(plugin_help, argument_errors) {
    std::vector<std::shared_ptr<const za_obj>> none, number{std::make_shared<za_obj>(1.0)},
        name{std::make_shared<za_obj>("Opt", ZA_CHAR)};
    std::vector<std::shared_ptr<za_obj>> statement{za_obj::make_void(1)}, wanted = one_output();
    EXPECT_THROW(builtin_plugin_help(none, statement), std::invalid_argument);
    EXPECT_THROW(builtin_plugin_help(number, statement), std::invalid_argument);
    EXPECT_THROW(builtin_plugin_help(name, wanted), std::invalid_argument);
}

}  // namespace
}  // namespace zelv
