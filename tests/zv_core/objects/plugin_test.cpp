// Plug-in manager with real shared libraries built next to this test (plugin_root/plugins/*).
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fake_kernel.hpp"

using zelv::za_obj;
using zelv::internal::plugin_config_registry;
using zelv::internal::plugin_manager;
using zelv::internal::version_check;

namespace {

// The manager's add takes this folder as it is, while read_plugin_config wants it with "/plugins/"
// appended, the form that lookup_plugin also hands back.
const std::string root = ZV_FAKE_PLUGIN_ROOT;

// One manager serves the whole process, so what a test leaves loaded is still there for the next
// one. That is why the tests end by removing what they added.
plugin_manager& mgr() { return zelv::global::plugin_mgr(); }

// Kernel that records the search-path changes: one entry per opened or released library.
struct path_kernel {
    fake::installed kern;
    std::vector<std::string> events;
    std::string language;
    path_kernel()
    {
        // The handler captures this, so a path_kernel must stay at its address while it is
        // installed; it can't be copied to another place and used from there.
        kern.k.other = [this](const std::string& key, void* arg) -> void* {
            if (key == "pl_prependpath" || key == "pl_rmpath") {
                // A path such as "<root>/plugins/pz/scripts" is cut at "/scripts" and then reduced
                // to its last part, so prepending it is logged as "+pz" and removing it as "-pz".
                std::string path = static_cast<const char*>(arg);
                path = path.substr(0, path.rfind("/scripts"));
                events.push_back((key == "pl_prependpath" ? "+" : "-") + path.substr(path.rfind('/') + 1));
            }
            // The caller gets a pointer to the member, not a copy, so a test may change the
            // language between two reads. An empty language is answered with null, like a key that
            // is not handled here.
            if (key == "get_user_language" && !language.empty()) return &language;
            return nullptr;
        };
    }
};

// The tests meet four values: 0 when not loaded, 1 with the manual mark alone, 2 when one other
// plug-in needs it and nobody asked for it by name, 3 for both together.
std::int32_t status(const std::string& name) { return mgr().get_status(name); }

}  // namespace

TEST(PluginVersion, Requirements)
{
    struct Case {
        const char* version;
        const char* requirement;
        version_check expected;
    };
    // Versions compare as text, character by character: "1.10" is below "1.9" because '1' sorts
    // before '9', and "1.0" is below "1.0.0" because it is a prefix. Clauses are read from the
    // left and the first unmet one ends the check, so 0.5 against ">=1.0,x" is a mismatch, while
    // 1.5 passes the first clause and then meets the malformed x. Blanks are not allowed on either
    // side.
    const Case cases[] = {
        {"1.10", ">=1.9", version_check::mismatch}, {"1.5", ">=1.0,<2.0", version_check::met},
        {"2.0", ">=1.0,<2.0", version_check::mismatch}, {"1.0.0", "==1.0", version_check::mismatch},
        {"1.0a", ">1.0", version_check::met},        {"1.0", "<1.0.0", version_check::met},
        {"1.5", "1.0", version_check::malformed},    {"1.5", ">= 1.0", version_check::malformed},
        {"1.5", "=1.0", version_check::malformed},   {"1.5", ">=1.0,", version_check::malformed},
        {"1.5", ">=<1.0", version_check::malformed}, {"1 5", ">=1.0", version_check::malformed},
        {"0.5", ">=1.0,x", version_check::mismatch}, {"1.5", ">=1.0,x", version_check::malformed},
        {"", "==", version_check::met},              {"1_rc-2", "<=1_rc-2", version_check::met},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zelv::internal::check_version_requirement(c.version, c.requirement), c.expected)
            << c.version << " against " << c.requirement;
}

TEST(PluginConfig, TranslatedTextsAndDependencies)
{
    path_kernel k;
    const std::string dir = root + "/plugins/";
    k.language = "en_US";
    zelv::internal::read_plugin_config(dir, "pz", false);
    auto* rec = plugin_config_registry::get_instance().find("pz");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->name, "Zed (en)");
    EXPECT_EQ(rec->version, "1.10");
    EXPECT_EQ(rec->path, dir + "pz");
    k.language = "fr_FR";
    zelv::internal::read_plugin_config(dir, "pz", false);
    // The pointer from the first read is still used here, so reading a description again must
    // update the registry's entry in place and not replace it.
    EXPECT_EQ(rec->name, "Zed");  // no fr_FR and no fr entry: the plain key
    zelv::internal::read_plugin_config(dir, "py", false);
    EXPECT_EQ(plugin_config_registry::get_instance().find("py")->version, "2.0");  // a number as its text
    zelv::internal::read_plugin_config(dir, "px", false);
    const auto& deps = plugin_config_registry::get_instance().find("px")->depends;
    ASSERT_EQ(deps.size(), 1u);  // the repeated name is skipped with its requirement
    EXPECT_EQ(deps[0].name, "py");
    EXPECT_EQ(deps[0].version, "");
    zelv::internal::read_plugin_config(dir, "no_such_plugin", false);
    // Reading a plug-in that does not exist still leaves an entry, with no dependencies; the
    // result of find is used here without a null check.
    EXPECT_TRUE(plugin_config_registry::get_instance().find("no_such_plugin")->depends.empty());
}

TEST(PluginManager, DependencyOrderAndCascade)
{
    path_kernel k;
    ASSERT_EQ(mgr().add("px", {}, root), 0) << mgr().error_msg();
    // Dependencies open before the plug-in that needs them: px needs py, which needs pz, so pz
    // comes first although px was asked for.
    EXPECT_EQ(k.events, (std::vector<std::string>{"+pz", "+py", "+px"}));
    EXPECT_EQ(status("pz"), 2);  // ref_count 1, no mark
    EXPECT_EQ(status("py"), 2);
    EXPECT_EQ(status("px"), 1);  // manual mark
    ASSERT_NE(mgr().get_function_by_name("x_fn"), nullptr);
    EXPECT_STREQ(mgr().get_function_help_by_name("z_fn"), "help of z_fn");
    EXPECT_EQ(mgr().get_export_function_list("py"), (std::vector<std::string>{"y_fn"}));
    EXPECT_EQ(mgr().get_manual_load_list(), (std::vector<std::string>{"px"}));

    // Asked for by name while loaded only as a dependency: marked, then the mark goes first.
    EXPECT_EQ(mgr().add("py", {}, root), 100);
    EXPECT_EQ(status("py"), 3);
    // Code 103 takes the mark away and leaves the library loaded, since px still needs it. With no
    // mark left the second call gives 102 and changes nothing. Had py kept its mark, the removal
    // of px below could not take it along.
    EXPECT_EQ(mgr().remove("py"), 103);
    EXPECT_EQ(mgr().remove("py"), 102);
    EXPECT_EQ(mgr().add("px", {}, root), 100);

    // Forgets the three "+" entries, so that the next comparison sees just the unloading, which
    // runs in the opposite order to the loading.
    k.events.clear();
    EXPECT_EQ(mgr().remove("px"), 0) << mgr().error_msg();
    EXPECT_EQ(k.events, (std::vector<std::string>{"-px", "-py", "-pz"}));
    for (const char* n : {"px", "py", "pz"}) EXPECT_FALSE(mgr().is_loaded(n)) << n;
    EXPECT_EQ(mgr().get_function_by_name("x_fn"), nullptr);
    EXPECT_EQ(status("pz"), 0);
    // Code 101 stands for a plug-in that is not loaded. The export list, which has no code to
    // return, throws in that case.
    EXPECT_EQ(mgr().remove("never_read"), 101);
    EXPECT_THROW(mgr().get_export_function_list("px"), std::runtime_error);
}

TEST(PluginManager, RequirementAndCycleFailuresOpenNothing)
{
    path_kernel k;
    struct Case {
        const char* name;
        std::int32_t code;
        const char* message;
    };
    // Code 8 covers requirements and 9 cycles. The first row depends on the text comparison of
    // versions, where 1.10 does not satisfy >=1.9; the second has a requirement without an
    // operator, which is malformed and not merely unmet. A plug-in that names itself counts as a
    // cycle too.
    const Case cases[] = {
        {"pbadver", 8, "插件 [pbadver] 直接（或间接）依赖的插件 [pz] 版本为 1.10，不符合要求（>=1.9）"},
        {"psyntax", 8, "插件 [psyntax] 直接（或间接）依赖的插件 [pz] 版本（1.10）或要求（1.0）不符合语法规范"},
        {"pcyc1", 9, "加载插件时检测到循环依赖"},
        {"pself", 9, "加载插件时检测到循环依赖"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mgr().add(c.name, {}, root), c.code) << c.name;
        EXPECT_EQ(mgr().error_msg(), c.message);
    }
    // Opening a library would have logged its path, so an empty list shows that versions and
    // cycles are checked over the whole dependency tree before the first library is opened.
    EXPECT_TRUE(k.events.empty());
    EXPECT_FALSE(mgr().is_loaded("pz"));
}

TEST(PluginManager, FailedAddRollsBackCountsAndLocale)
{
    path_kernel k;
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    // Loading pleaf by name gives it a manual mark, so it has to outlive the rollback below,
    // whereas pmid comes in for the sake of pfail alone and has to go again.
    ASSERT_EQ(mgr().add("pleaf", {}, root), 0);
    EXPECT_EQ(mgr().add("pfail", {}, root), 5);
    EXPECT_NE(mgr().error_msg().find("初始化错误 - zxPluginInit 返回非零值"), std::string::npos) << mgr().error_msg();
    // A null second argument asks for the current locale without setting one, so this compares the
    // state after the failed load with the "C" set at the start.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    EXPECT_FALSE(mgr().is_loaded("pmid"));
    EXPECT_FALSE(mgr().is_loaded("pfail"));
    EXPECT_TRUE(mgr().is_loaded("pleaf"));
    EXPECT_EQ(status("pleaf"), 1);  // the count pmid raised is gone again, the mark stays
    EXPECT_EQ(status("pmid"), 0);
    // The failed plug-in is only described: removing it touches no dependency's count.
    EXPECT_EQ(mgr().remove("pfail"), 101);
    EXPECT_EQ(status("pmid"), 0);
    EXPECT_EQ(status("pleaf"), 1);
    EXPECT_EQ(mgr().remove("pleaf"), 0);
}

TEST(PluginManager, FunctionNamespacesAndConflicts)
{
    path_kernel k;
    // The message ends with the refused name, so for an empty namespace it ends in a blank.
    EXPECT_EQ(mgr().add("pns", {}, root), 7);
    EXPECT_EQ(mgr().error_msg(), "无效的命名空间名称 ");
    EXPECT_EQ(mgr().add("pbuiltin", {}, root), 7);
    EXPECT_EQ(mgr().error_msg(), "无效的命名空间名称 builtin");
    ASSERT_EQ(mgr().add("popt", {}, root), 0);
    EXPECT_NE(mgr().get_function_by_name("opt::lin::solve"), nullptr);
    // pz has to be loaded first: the conflict is found against functions already registered, and
    // the message names the plug-in that holds z_fn.
    ASSERT_EQ(mgr().add("pz", {}, root), 0);
    EXPECT_EQ(mgr().add("pdup", {}, root), 3);
    EXPECT_EQ(mgr().error_msg(), "符号冲突 - 函数 z_fn 已经在另一插件 pz 中定义");
    EXPECT_FALSE(mgr().is_loaded("pdup"));
    EXPECT_EQ(mgr().remove("pz"), 0);
    EXPECT_EQ(mgr().remove("popt"), 0);
    EXPECT_EQ(mgr().add("no_such_plugin_dir", {}, root), 1);
}

namespace {
// The hook is installed as a plain function address and has no state of its own, so it records
// here. Each call replaces the list, leaving the ids of the latest one.
std::vector<std::int32_t> g_cleared;
void record_clear(const std::vector<std::int32_t>& ids) { g_cleared = ids; }
}  // namespace

TEST(PluginManager, TypeIdsAndUnloadWhileValuesLive)
{
    path_kernel k;
    zelv::global::set_clear_extern_obj(&record_clear);
    ASSERT_EQ(mgr().add("ptype", {}, root), 0) << mgr().error_msg();
    // Ids are never handed out twice, so only the first run in a process sees the first ids.
    static bool first_run = true;
    // This is a copy on purpose: add_cstruct below gives the plug-in a further id, while the test
    // goes on using the first two.
    const std::vector<std::int32_t> ids = mgr()["ptype"].type_ids;
    ASSERT_EQ(ids.size(), 2u);
    if (first_run) {
        EXPECT_EQ(ids, (std::vector<std::int32_t>{102, 101}));
    }
    first_run = false;
    const std::int32_t cs = ids[0];
    EXPECT_EQ(cs % 2, 0);
    EXPECT_EQ(ids[1] % 2, 1);
    // C struct ids are even and C++ object ids odd, each series moving by 2: after 102 and 101
    // come 104 and 103. The name __builtin_domain gets an id although no such plug-in was loaded
    // here, and that id is not among those cleared for ptype.
    EXPECT_EQ(mgr().add_cstruct("ptype", nullptr, nullptr), cs + 2);
    EXPECT_EQ(mgr().next_cxx_obj_id("__builtin_domain"), ids[1] + 2);
    EXPECT_EQ(mgr().add_cstruct("not_loaded", nullptr, nullptr), -1);
    EXPECT_EQ(mgr().error_msg(), "添加结构体错误 - 插件 not_loaded 未被载入");
    EXPECT_EQ(mgr().next_cxx_obj_id("not_loaded"), -1);
    EXPECT_EQ(mgr().set_cstruct_name(999, "x"), -1);
    // Setting the text functions, even to null, does not name the type, so the general name is
    // still reported until set_cstruct_name is called.
    EXPECT_EQ(mgr().set_cstruct_to_s(cs, nullptr, nullptr), 0);
    EXPECT_EQ(mgr().get_cstruct_name(cs), "extern cstruct");
    EXPECT_EQ(mgr().set_cstruct_name(cs, "point"), 0);
    EXPECT_EQ(mgr().get_cstruct_name(cs), "point");

    // A value of the plug-in's type inside a cell, out of the workspace's reach.
    auto inner = std::make_shared<za_obj>(static_cast<const zelv::extern_obj_base*>(new zelv::extern_obj_base(cs)));
    auto cell = std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array({inner}, false));
    // From here on the cell holds the last reference to the value, so letting the cell go ends it.
    inner.reset();
    EXPECT_EQ(mgr().remove("ptype"), 104);
    EXPECT_TRUE(mgr().is_loaded("ptype"));
    EXPECT_NE(mgr().error_msg().find("ptype"), std::string::npos);
    // The hook was asked to clear the three ids of ptype, the late one included, before the
    // removal was refused with 104. The value survived inside the cell, and the library has to
    // stay while it lives.
    EXPECT_EQ(g_cleared, (std::vector<std::int32_t>{cs, ids[1], cs + 2}));
    cell.reset();
    EXPECT_EQ(mgr().remove("ptype"), 0) << mgr().error_msg();
    EXPECT_FALSE(mgr().is_loaded("ptype"));
    EXPECT_EQ(mgr().get_cstruct_name(cs), "extern cstruct");  // name entry removed with the type
    zelv::global::set_clear_extern_obj(nullptr);
}

TEST(PluginManager, InitArgumentsAndGatewayCalls)
{
    path_kernel k;
    za_obj a(3.0), b(4.0);
    ASSERT_EQ(mgr().add("pdeps", {&a, &b}, root), 0) << mgr().error_msg();
    for (const char* fn : {"args_fn", "deps_fn"}) {
        auto gw = mgr().get_function_by_name(fn);
        ASSERT_NE(gw, nullptr);
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
        // Remembers the address, since equal numbers alone would not tell whether the gateway call
        // filled the caller's object or put another one in its place.
        za_obj* const before = out[0].get();
        mgr().apply_function(gw, 0, nullptr, out);
        EXPECT_EQ(out[0].get(), before);  // the caller's value objects stay the same objects
        EXPECT_EQ(out[0]->as_double(), 2.0) << fn;
        EXPECT_EQ(out[1]->as_double(), 3.0) << fn;
    }
    auto gw = mgr().get_function_by_name("args_fn");
    struct Case {
        zelv::za_void_flag flag;
        bool filled;
    };
    // An output made with flag 1 may stay unassigned without an error, while one with flag 0
    // receives the result.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void(c.flag)};
        mgr().apply_function(gw, 0, nullptr, out);
        EXPECT_EQ(out[0]->type() == zelv::ZA_DOUBLE, c.filled) << c.flag;
    }
    // The gateway assigns two outputs, so a third is one too many. The error counts from 1, and
    // the two results already computed are not handed over: the first slot is still void
    // afterwards.
    std::vector<std::shared_ptr<za_obj>> three{std::make_shared<za_obj>(), std::make_shared<za_obj>(),
                                               std::make_shared<za_obj>(7.0)};
    try {
        mgr().apply_function(gw, 0, nullptr, three);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "输出参数 3 未被赋值");
    }
    EXPECT_EQ(three[2]->as_double(), 7.0);  // outputs untouched when one is missing
    EXPECT_EQ(three[0]->type(), zelv::ZA_VOID);

    // Operators keyed by operator id and operand type.
    EXPECT_EQ(mgr().register_operator("not_loaded", 1, 150, gw), -1);
    // Type 99 is refused and 100 accepted, so 100 is the lower bound for operand types here.
    EXPECT_EQ(mgr().register_operator("pargs", 1, 99, gw), -3);
    EXPECT_EQ(mgr().register_operator("pargs", 1, 100, gw), 0);
    EXPECT_EQ(mgr().register_operator("pargs", 1, 150, 7, 9, gw), 0);
    // The numbers 8, 8 lie within the 7, 9 registered just before for the same operator and type,
    // which gives -2.
    EXPECT_EQ(mgr().register_operator("pargs", 1, 150, 8, 8, gw), -2);
    auto ext = std::make_shared<za_obj>(static_cast<const zelv::extern_obj_base*>(new zelv::extern_obj_base(150)));
    // The number comes first and the value of type 150 second, so the operator has to be found
    // through the second operand.
    std::vector<std::shared_ptr<const za_obj>> ops{std::make_shared<za_obj>(1.0), ext};
    std::int32_t st = 9;
    auto r = mgr().apply_operator(1, ops, st);
    EXPECT_EQ(st, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->as_double(), 2.0);
    EXPECT_THROW(mgr().apply_operator(27, ops, st), std::runtime_error);  // subsref looks at the first only
    EXPECT_EQ(st, -1);
    // Status 1 differs from -1: type 150 has operators, but none was registered here for 21. In
    // the call before, the one operand looked at was a plain number.
    EXPECT_THROW(mgr().apply_operator(21, ops, st), std::runtime_error);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(mgr().get_overload_operators("pargs"), std::vector<std::string>{});  // types of no plug-in

    EXPECT_EQ(mgr().register_overload_function("pargs", "disp", gw), 0);
    // A name already registered gives 1, and the list below still shows it once.
    EXPECT_EQ(mgr().register_overload_function("pargs", "disp", nullptr), 1);
    EXPECT_EQ(mgr().get_overload_functions("pargs"), std::vector<std::string>{"disp"});
    std::vector<std::shared_ptr<za_obj>> one{std::make_shared<za_obj>()};
    mgr().apply_overload_function("disp", 0, nullptr, one);
    EXPECT_EQ(one[0]->as_double(), 2.0);
    EXPECT_THROW(mgr().apply_overload_function("nobody", 0, nullptr, one), zelv::overload_check_failure);
    // The vector holds its own reference to the value, so both the handle and the vector must be
    // emptied for it to go before the plug-ins are unloaded.
    ext.reset();
    ops.clear();

    EXPECT_EQ(mgr().remove("pdeps"), 0) << mgr().error_msg();
    // pargs was loaded for pdeps and is unloaded with it, taking its overloads and operators
    // along; the same operands that worked before now find nothing.
    EXPECT_FALSE(mgr().is_loaded("pargs"));
    EXPECT_TRUE(mgr().get_overload_functions("pargs").empty());
    ops = {std::make_shared<za_obj>(1.0), std::make_shared<za_obj>(static_cast<const zelv::extern_obj_base*>(
                                              new zelv::extern_obj_base(150)))};
    EXPECT_THROW(mgr().apply_operator(1, ops, st), std::runtime_error);
    EXPECT_EQ(st, -1);
}

TEST(PluginManager, FindsRootsAndPrintsDescriptions)
{
    path_kernel k;
    ::setenv("ZELV_PLUGIN_PATH", "/nonexistent-root", 1);
    ::setenv("ZELV_PATH", root.c_str(), 1);
    // The preset text shows whether a failed search leaves the caller's string alone. The first
    // search passes over a root that does not exist and goes on to the one in ZELV_PATH.
    std::string found = "unchanged";
    EXPECT_TRUE(mgr().lookup_plugin("pz", found));
    EXPECT_EQ(found, root + "/plugins/");
    found = "unchanged";
    EXPECT_FALSE(mgr().lookup_plugin("no_such_plugin_anywhere", found));
    EXPECT_EQ(found, "unchanged");

    testing::internal::CaptureStdout();
    mgr().show_plugin_config("never_described");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "插件 never_described 无配置信息\n");
    testing::internal::CaptureStdout();
    mgr().show_plugin_config("py");
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match just at the start, so this tests that the
    // output begins with the text.
    EXPECT_EQ(out.rfind("插件 py 的配置信息\n  .name = ", 0), 0u) << out;
    EXPECT_NE(out.find("        [0] pz (>=1.0)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    pz, >=1.0\n"), std::string::npos) << out;
    ::unsetenv("ZELV_PLUGIN_PATH");
    ::unsetenv("ZELV_PATH");

    EXPECT_EQ(mgr().add_toolbox("no_such_toolbox", {}, root), 1);
}
