#include "worker_test_support.hpp"

#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/script_registry.hpp>

#include <chrono>
#include <filesystem>
#include <list>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

int invalidations = 0;
std::vector<std::string> cleared;

// Stand-ins for the evaluator's keys.
struct fake_kernel {
    fake_kernel()
    {
        zelv::register_export_function("invalidate_func_syms", [](void*, void*&) {
            ++invalidations;
            return true;
        });
        zelv::register_export_function("clear_variable", [](void* in, void*&) {
            cleared.emplace_back(static_cast<const char*>(in));
            return true;
        });
    }
};

struct lookup_answer {
    int* kind;
    std::string* path;
};

struct path_keys : ::testing::Test {
    fake_kernel kernel;
    zvtest::temp_folder dir;
    std::string root = fs::canonical(dir.path()).string();

    void SetUp() override
    {
        std::list<std::string> none;
        F2KQuery("pl_setpath", &none);
    }
    void TearDown() override
    {
        std::list<std::string> none;
        F2KQuery("pl_setpath", &none);
    }
    void write(const std::string& name, const std::string& text)
    {
        fs::create_directories((dir.path() / name).parent_path());
        zvtest::write_file(dir.path() / name, text);
    }
    bool append(const fs::path& folder)
    {
        bool added = false;
        EXPECT_TRUE(F2KQueryInplace("pl_appendpath", const_cast<char*>(folder.c_str()), &added));
        return added;
    }
    std::string text(const char* key, const void* in)
    {
        std::string out;
        EXPECT_TRUE(F2KQueryInplace(key, const_cast<void*>(in), &out)) << key;
        return out;
    }
};

TEST_F(path_keys, WhichAllAndHelpOfEncryptedAndMFile)
{
    write("f.m", "% F adds one.\nfunction y = f(x)\n");
    write("f.zp", "x");
    write("g.m", "function g\nx = 1;\n");
    ASSERT_TRUE(append(dir.path()));
    EXPECT_EQ(text("pl_which_all", "f"), root + "/f.zp\n" + root + "/f.m\n");
    EXPECT_EQ(text("pl_which", "f"), root + "/f.zp\n");
    EXPECT_EQ(text("pl_which", "nothing"), "");
    const char* help = zelv::lookup_help("f");
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(help, "  F adds one.\n\n");
    ASSERT_NE(zelv::lookup_help("g"), nullptr);
    EXPECT_STREQ(zelv::lookup_help("g"), "g 是一个 M-函数。\n");
}

TEST_F(path_keys, LookupRecordsAndMasks)
{
    write("f.m", "function f\n");
    write("f.zp", "x");
    write("d.mat", "");
    append(dir.path());
    int kind = -1;
    std::string path;
    lookup_answer answer{&kind, &path};
    ASSERT_TRUE(F2KQueryInplace("pl_lookup", const_cast<char*>("f"), &answer));
    EXPECT_EQ(kind, 16);
    EXPECT_EQ(path, root + "/f.zp");
    ASSERT_TRUE(F2KQueryInplace("pl_lookup", const_cast<char*>("d"), &answer));
    EXPECT_EQ(kind, 0) << "MAT files are not found by the plain lookup";

    const int mask = 1;
    struct { const char* name; const int* mask; } by_mask{"f", &mask};
    ASSERT_TRUE(F2KQueryInplace("pl_lookup_m", &by_mask, &answer));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(path, root + "/f.m");

    // The plain form hands out a record of two pointers into the handler's storage.
    const auto* plain = static_cast<const lookup_answer*>(F2KQuery("pl_lookup", const_cast<char*>("f")));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(*plain->kind, 16);
}

TEST_F(path_keys, ListChangesRebuildAndInvalidate)
{
    fs::create_directories(dir.path() / "a");
    fs::create_directories(dir.path() / "b");
    write("b/h.m", "function h\n");
    const int before = invalidations;
    append(dir.path() / "a");
    bool added = false;
    F2KQueryInplace("pl_prependpath", const_cast<char*>((dir.path() / "b").c_str()), &added);
    EXPECT_TRUE(added);
    EXPECT_EQ(invalidations, before + 2);
    EXPECT_EQ(text("pl_path_list_str", nullptr), root + "/b:" + root + "/a");
    std::list<std::string> list;
    F2KQueryInplace("pl_path_list", nullptr, &list);
    EXPECT_EQ(list, (std::list<std::string>{root + "/b", root + "/a"}));

    int path_names = 1;
    const std::string names = text("keyword_list", &path_names);
    EXPECT_NE((";" + names + ";").find(";h;"), std::string::npos) << names;

    bool removed = false;
    F2KQueryInplace("pl_rmpath", const_cast<char*>((dir.path() / "b").c_str()), &removed);
    EXPECT_TRUE(removed);
    EXPECT_EQ(invalidations, before + 3);
    EXPECT_EQ(text("pl_which", "h"), "");

    // The code-generation path is separate and its removal sends no invalidation.
    F2KQueryInplace("cg_appendpath", const_cast<char*>((dir.path() / "b").c_str()), &added);
    const int after_add = invalidations;
    F2KQueryInplace("cg_rmpath", const_cast<char*>((dir.path() / "b").c_str()), &removed);
    EXPECT_TRUE(removed);
    EXPECT_EQ(invalidations, after_add);
}

// Folder tails are answered from an index that every kind of path change must refresh.
TEST_F(path_keys, FolderTailsFollowEveryPathChange)
{
    fs::create_directories(dir.path() / "x/tools");
    fs::create_directories(dir.path() / "deep/a/b");
    const std::string tools = root + "/x/tools", deep = root + "/deep/a/b";
    auto tail = [](const std::string& name) {
        bool found = false;
        EXPECT_TRUE(F2KQueryInplace("pl_folder_tail", const_cast<char*>(name.c_str()), &found)) << name;
        return found;
    };
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"tools", true}, {"x/tools", true}, {"x//tools", true}, {"a/b", true}, {"deep/a/b", true},
        {"b", true}, {"deep/b", false}, {"b/", false}, {"ools", false}, {"tools/", false}, {"", false},
        {"/", false}, {"y/x/tools", false},
    };
    append(tools);
    append(deep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tail(c.name), c.found);
    }
    // Whole folder names, absolute or from any element above.
    EXPECT_TRUE(tail(tools));
    EXPECT_TRUE(tail(root.substr(root.rfind('/') + 1) + "/x/tools"));

    bool removed = false;
    F2KQueryInplace("pl_rmpath", const_cast<char*>(tools.c_str()), &removed);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(tail("tools"));
    EXPECT_TRUE(tail("a/b"));

    std::list<std::string> only_tools{tools};
    F2KQuery("pl_setpath", &only_tools);
    EXPECT_TRUE(tail("tools"));
    EXPECT_FALSE(tail("a/b"));

    const std::string saved = root + "/saved_path";
    bool ok = false;
    F2KQueryInplace("pl_prependpath", const_cast<char*>(deep.c_str()), &ok);
    ASSERT_TRUE(F2KQueryInplace("pl_savepath", const_cast<char*>(saved.c_str()), &ok));
    ASSERT_TRUE(ok);
    std::list<std::string> none;
    F2KQuery("pl_setpath", &none);
    EXPECT_FALSE(tail("tools"));
    EXPECT_FALSE(tail("a/b"));
    ASSERT_TRUE(F2KQueryInplace("pl_loadpath", const_cast<char*>(saved.c_str()), &ok));
    EXPECT_TRUE(tail("tools"));
    EXPECT_TRUE(tail("a/b"));
}

TEST_F(path_keys, SaveAndLoadDefaults)
{
    fs::create_directories(dir.path() / "a");
    append(dir.path() / "a");
    bool ok = false;
    ASSERT_TRUE(F2KQueryInplace("pl_savepath", nullptr, &ok));
    EXPECT_TRUE(ok);
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(zvtest::read_file(fs::path(home) / ".config/zelvara/pathdef"), root + "/a\n");
    ASSERT_TRUE(F2KQueryInplace("cg_savepath", nullptr, &ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fs::exists(fs::path(home) / ".config/zelvara/codegen/pathdef"));
}

TEST_F(path_keys, ScriptFileKeys)
{
    write("f.m", "function f\n");
    write("c.m", "classdef C\n");
    const std::string f = (dir.path() / "f.m").string(), c = (dir.path() / "c.m").string();
    const std::string missing = (dir.path() / "none.m").string();
    bool is_function = false;
    F2KQueryInplace("is_script_mfunction", const_cast<std::string*>(&f), &is_function);
    EXPECT_TRUE(is_function);
    F2KQueryInplace("is_script_mfunction", const_cast<std::string*>(&missing), &is_function);
    EXPECT_FALSE(is_function);
    int kind = 0;
    F2KQueryInplace("get_script_type", const_cast<std::string*>(&c), &kind);
    EXPECT_EQ(kind, 32);
    F2KQueryInplace("get_script_type", const_cast<std::string*>(&missing), &kind);
    EXPECT_EQ(kind, 2);

    struct { const char* name; const char* text; } plain{"k", "function k\n"}, helped{"k", "% Help.\nx=1\n"};
    EXPECT_EQ(text("get_script_help", &plain), "k 是一个 M-函数。\n");
    EXPECT_EQ(text("get_script_help", &helped), "  Help.\n\n");

    bool added = true;
    F2KQueryInplace("addpath", const_cast<std::string*>(&f), &added);
    EXPECT_FALSE(added) << "a file is not a folder";
}

TEST_F(path_keys, ExtensionModuleEntryPoints)
{
    fs::copy_file(ZV_FAKE_MODULE, dir.path() / "mod.zvxa64");
    write("mod.m", "function mod\n");
    append(dir.path());
    void* entry = nullptr;
    ASSERT_TRUE(F2KQueryInplace("lookup_zvx_function", const_cast<char*>("mod"), &entry));
    EXPECT_NE(entry, nullptr) << "the module is found although the .m file ranks first";
    ASSERT_TRUE(F2KQueryInplace("lookup_zvx_function", const_cast<char*>("absent"), &entry));
    EXPECT_EQ(entry, nullptr);
}

// A module file replaced after its load is looked at again once the round moves on: the
// replacement has no entry point, so the reload finds none.
TEST_F(path_keys, ReplacedModuleIsReloadedInTheNextRound)
{
    const fs::path module = dir.path() / "mod.zvxa64";
    fs::copy_file(ZV_FAKE_MODULE, module);
    append(dir.path());
    auto lookup = [] {
        void* entry = nullptr;
        F2KQueryInplace("lookup_zvx_function", const_cast<char*>("mod"), &entry);
        return entry;
    };
    ASSERT_NE(lookup(), nullptr);
    const fs::path next = dir.path() / "next.tmp";
    fs::copy_file(ZV_FAKE_MODULE_NO_ENTRY, next);
    fs::last_write_time(next, fs::file_time_type::clock::now() + std::chrono::hours(1));
    fs::rename(next, module);
    lookup();
    zelv::recheck_zvx_modules();
    EXPECT_EQ(lookup(), nullptr) << "the changed file is checked in a new round";
}

TEST(InternalScripts, RegisterLookupAndRecords)
{
    struct { const char* name; const char* text; } first{"zz_f", "function zz_f\n"}, second{"zz_f", "x=1\n"};
    bool stored = false;
    F2KQueryInplace("register_internal_script", &first, &stored);
    EXPECT_TRUE(stored);
    F2KQueryInplace("register_internal_script", &second, &stored);
    EXPECT_FALSE(stored);
    EXPECT_STREQ(zelv::lookup_internal_script("zz_f"), "function zz_f\n");

    bool is_function = false;
    const char* found = nullptr;
    struct { bool* is_function; const char** text; } record{&is_function, &found};
    EXPECT_TRUE(F2KQueryInplace("lookup_internal_script_tl", const_cast<char*>("zz_f"), &record));
    EXPECT_TRUE(is_function);
    EXPECT_STREQ(found, "function zz_f\n");
    found = nullptr;
    EXPECT_TRUE(F2KQueryInplace("lookup_internal_script_tl", const_cast<char*>("zz_none"), &record));
    EXPECT_EQ(found, nullptr);

    // The query's own success flag tells whether an entry was removed.
    int unused = 0;
    EXPECT_TRUE(F2KQueryInplace("unregister_internal_script", const_cast<char*>("zz_f"), &unused));
    EXPECT_FALSE(F2KQueryInplace("unregister_internal_script", const_cast<char*>("zz_f"), &unused));
    EXPECT_EQ(zelv::lookup_internal_script("zz_f"), nullptr);
}

TEST(WorkerKeys, SimulationStatus)
{
    std::string status = "x";
    F2KQueryInplace("read_simu_db_status", nullptr, &status);
    EXPECT_EQ(status, "");
    const char* text = "paused";
    F2KQuery("write_simu_db_status", &text);
    F2KQueryInplace("read_simu_db_status", nullptr, &status);
    EXPECT_EQ(status, "paused");
}

struct folder_scripts : ::testing::Test {
    fake_kernel kernel;
    zvtest::temp_folder p, q;
};

TEST_F(folder_scripts, ReplacementIsReportedAndKeepsWorkspaceVariables)
{
    zvtest::write_file(p.path() / "f.m", "function f\n");
    zvtest::write_file(q.path() / "f.m", "x = 1;\n");
    const std::string pf = (p.path() / "f.m").string(), qf = (q.path() / "f.m").string();
    cleared.clear();
    std::string out;
    zelv::io::out_channel().attach_buffer(&out);
    EXPECT_TRUE(zelv::add_script(pf));
    EXPECT_TRUE(zelv::add_script(qf));
    EXPECT_TRUE(zelv::add_script(qf));
    zelv::io::out_channel().detach_buffer();
    EXPECT_EQ(out, "命令 [f] 原先由文件 [" + pf + "] 提供，现替换为由文件 [" + qf + "] 提供。\n");
    EXPECT_TRUE(cleared.empty()) << "a workspace variable f must survive a second file named f";

    auto* folders = zelv::scripts_in_fold_ptr();
    EXPECT_FALSE(folders->count(p.path().string()));
    EXPECT_EQ(folders->at(q.path().string()), std::set<std::string>{"f"});

    zelv::discard_scripts_in_fold(q.path().string());
    EXPECT_FALSE(folders->count(q.path().string()));
    EXPECT_EQ(cleared, std::vector<std::string>{"f"});
}

TEST_F(folder_scripts, CollectFiltersAndEndsLinkCycles)
{
    fs::create_directories(p.path() / "sub");
    zvtest::write_file(p.path() / "a.m", "x=1\n");
    zvtest::write_file(p.path() / "g.M", "x=1\n");
    zvtest::write_file(p.path() / "t.txt", "");
    zvtest::write_file(p.path() / "sub" / "b.m", "function b\n");
    fs::create_directory_symlink(p.path(), p.path() / "sub" / "loop");
    EXPECT_FALSE(zelv::add_script((p.path() / "g.M").string()));
    EXPECT_TRUE(zelv::add_script((p.path() / "lib.zmliba64").string()));
    zelv::collect_scripts_in_fold(p.path().string(), true);
    auto* folders = zelv::scripts_in_fold_ptr();
    EXPECT_EQ(folders->at(p.path().string()), std::set<std::string>{"a"});
    EXPECT_EQ(folders->at((p.path() / "sub").string()), std::set<std::string>{"b"});

    std::ostringstream doc;
    zelv::generate_document_for_scripts(doc);
    EXPECT_NE(doc.str().find("  命令名：a\n  代码文件：" + (p.path() / "a.m").string() + "\n"), std::string::npos);

    std::string out;
    zelv::io::out_channel().attach_buffer(&out);
    zelv::collect_scripts_in_fold((p.path() / "a.m").string(), false);
    zelv::io::out_channel().detach_buffer();
    EXPECT_EQ(out, (p.path() / "a.m").string() + " 不是一个目录，不能从中搜集脚本。\n");
    zelv::discard_scripts_in_fold(p.path().string());
    zelv::discard_scripts_in_fold((p.path() / "sub").string());
}

}  // namespace

namespace {

void no_op(std::vector<std::shared_ptr<const zelv::za_obj>>&, std::vector<std::shared_ptr<zelv::za_obj>>&) {}

TEST(ScriptListings, BuiltinDocumentAndFolderListing)
{
    zelv::register_shared_function("zz_doc", no_op);
    zelv::register_shared_function("zz_nodoc", no_op);
    zelv::register_help("zz_doc", "Doc text.");
    std::ostringstream doc;
    zelv::generate_document_for_library(doc);
    const std::string text = doc.str();
    EXPECT_NE(text.find("共享库 internal 函数说明书：\n\n"), std::string::npos);
    EXPECT_NE(text.find("\n" + std::string(58, '-') + "\n  函数名：zz_doc\nDoc text.\n\n"), std::string::npos);
    EXPECT_NE(text.find("  函数 zz_nodoc 尚无说明文档。\n\n"), std::string::npos);

    zvtest::temp_folder dir;
    zvtest::write_file(dir.path() / "s.m", "x = 1;\n");
    zelv::collect_scripts_in_fold(dir.path().string(), false);
    std::string out;
    zelv::io::out_channel().attach_buffer(&out);
    zelv::display_scripts_in_fold(dir.path().string());
    zelv::io::out_channel().detach_buffer();
    EXPECT_EQ(out, "目录 [" + dir.path().string() + "] 下脚本:\n  s\t->\t脚本: " + (dir.path() / "s.m").string() + "\n");
    zelv::discard_scripts_in_fold(dir.path().string());
}

}  // namespace
