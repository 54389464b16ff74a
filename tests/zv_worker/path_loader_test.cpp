/*
 * Checks how a search-path loader turns folders into an index of names, answers look-ups from it,
 * follows changes on disk and ends its watcher thread. Tests on the fixture write files into a
 * temporary folder, add it to a loader without a watcher thread, call rebuild_index and then look
 * names up, so changes enter the index at known points. Tests of watching and threads build a
 * loader with true and sleep past its first moments. The working folder, the registered export
 * functions and the output channels belong to the whole process, so tests put the working folder
 * back and detach their buffers before the strings behind them end.
 */
#include "worker_test_support.hpp"

#include <gtest/gtest.h>

#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Counts the calls of fake_invalidate. It runs on across tests, so a test compares it with a value
// taken beforehand rather than with a fixed number.
std::atomic<int> invalidations{0};

// Stands in for the "invalidate_func_syms" export: it counts the call, leaves the out pointer as
// it was and reports success.
bool fake_invalidate(void*, void*&)
{
    ++invalidations;
    return true;
}

// Gives the form in which the loader reports paths, with links resolved, so expectations hold even
// if the temporary folder itself is reached through a link. fs::canonical throws for a path that
// does not exist, so this has to be called while the file is there.
std::string real_path(const fs::path& p)
{
    return fs::canonical(p).string();
}

struct loader_fixture : ::testing::Test {
    zvtest::temp_folder dir;
    // Without a watcher thread nothing refreshes the index in the background, so the tests decide
    // when rebuild_index runs.
    zelv::PathLoader loader{false};
    // The working folder is indexed before the path: an empty one of the test's own, so that no
    // file of the folder the tests were started in takes part.
    zvtest::temp_folder here;
    // Initialised before the constructor body changes the folder, so it holds the folder the test
    // was started in. The destructor body goes back there before the members are destroyed, so
    // `here` is no longer the working folder when it ends.
    const fs::path started_in = fs::current_path();
    loader_fixture() { fs::current_path(here.path()); }
    ~loader_fixture() override { fs::current_path(started_in); }

    // Writes a file below the test's folder, making missing parents first, so a name such as
    // "+sig/+sub/h.m" builds a whole package tree. The returned path is not canonical; pass it
    // through real_path before comparing it with an entry.
    fs::path file(const std::string& name, const std::string& text)
    {
        const fs::path p = dir.path() / name;
        fs::create_directories(p.parent_path());
        zvtest::write_file(p, text);
        return p;
    }
};

TEST_F(loader_fixture, PrecedenceInsideOneFolder)
{
    file("f.m", "function f\n");
    file("f.zp", "x");
    file("g.m", "function g\n");
    file("g.zvxa64", "not a module");
    file("d.mat", "");
    file("F.M", "function F\n");
    // The second argument true puts the folder at the end of the path, false at its front; the
    // third also takes in its subfolders.
    ASSERT_TRUE(loader.add_folder(dir.path().string(), true, false));
    loader.rebuild_index();

    // Kinds are bits, and ~0 sets every bit, so the best-ranked file answers: f.zp. With the mask
    // m_function the same name passes over f.zp and gives f.m.
    auto f = loader.find("f", ~0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, zelv::zp_file);
    f = loader.find("f", zelv::m_function);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, zelv::m_function);
    EXPECT_EQ(loader.find("g", ~0)->kind, zelv::m_function);
    EXPECT_EQ(loader.find("d", ~0)->kind, zelv::mat_file);
    EXPECT_FALSE(loader.find("F", ~0)) << "upper-case extensions are not entries";

    // A miss has to show in the result as well as in the return value: kind 0 shares no bit with
    // any mask, so it cannot be mistaken for an entry.
    zelv::LookupResult r;
    EXPECT_FALSE(loader.lookup("nothing", ~0, r));
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.path, "");
}

TEST_F(loader_fixture, WhichAllListsEncryptedAndMFile)
{
    file("f.m", "function f\n");
    file("f.zp", "x");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    std::string out;
    // With true, `which` writes one line for each entry of the name, best rank first, so f.zp
    // stands before f.m. With false it stops after the winner.
    EXPECT_TRUE(loader.which("f", true, out));
    const std::string root = real_path(dir.path());
    EXPECT_EQ(out, root + "/f.zp\n" + root + "/f.m\n");
    out.clear();
    EXPECT_TRUE(loader.which("f", false, out));
    EXPECT_EQ(out, root + "/f.zp\n");
}

// A look-up of f gives the .zp file, which has no readable comment, so the help has to be taken
// from the f.m next to it.
TEST_F(loader_fixture, HelpOfNameComesFromMFileBesideEncryptedFile)
{
    file("f.m", "% F computes things.\n% Second line.\nfunction f\n");
    file("f.zp", "x");
    file("bare.m", "function bare\nx = 1;\n");
    file("s.m", "x = 1;\n");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    auto help = loader.script_help("f");
    ASSERT_TRUE(help);
    // The comment mark is gone and the text starts after two spaces: "% F computes things."
    // becomes "  F computes things.". The block ends with an empty line.
    EXPECT_EQ(*help, "  F computes things.\n  Second line.\n\n");
    // Without a comment block the help is a single sentence that depends on the classification:
    // bare.m starts with a function line, s.m does not.
    EXPECT_EQ(*loader.script_help("bare"), "bare 是一个 M-函数。\n");
    EXPECT_EQ(*loader.script_help("s"), "s 是一个 M-脚本。\n");
    EXPECT_FALSE(loader.script_help("missing"));

    // An edited comment block is seen at the next request.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // No rebuild_index follows, so script_help itself has to notice the edit. The pause before
    // this write lets the file's time move on; two writes within one clock tick could carry the
    // same time.
    file("f.m", "% Changed.\nfunction f\n");
    EXPECT_EQ(*loader.script_help("f"), "  Changed.\n\n");
}

// A folder whose name starts with + is a package, and its members are named with dots, to any
// depth tried here: +sig/+sub/h.m is sig.sub.h. Since the dot separates levels, a folder such as
// +pkg.old gives no package, and its files are not reachable either.
TEST_F(loader_fixture, PackagesAndTheirHelp)
{
    file("+sig/filt.m", "function filt\n% Filters.\n");
    file("+sig/w.zvxa64", "");
    file("+sig/+sub/h.m", "function h\n");
    file("+sig/lib.zmliba64", "");
    file("+pkg.old/x.m", "function x\n");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    for (const char* name : {"sig", "sig.filt", "sig.w", "sig.sub", "sig.sub.h"})
        EXPECT_TRUE(loader.find(name, ~0)) << name;
    EXPECT_FALSE(loader.find("pkg.old", ~0));
    EXPECT_FALSE(loader.find("pkg.old.x", ~0));

    const std::string w = real_path(dir.path() / "+sig/w.zvxa64");
    // The help of a package lists its members with names padded to the longest one: "filt" has
    // four letters, so "w" gets three blanks before the separating one. The comment of filt.m
    // counts although it stands below the function line, and a member without help gets a sentence
    // with its full path.
    const std::string help = *loader.script_help("sig");
    EXPECT_NE(help.find("包 sig 的内容：\n\n"), std::string::npos) << help;
    EXPECT_NE(help.find("filt -   Filters.\n"), std::string::npos) << help;
    EXPECT_NE(help.find("w    - ZVX 文件 [" + w + "] 不含帮助信息。\n"), std::string::npos) << help;
}

// An entry holds its file's canonical path: a plain file by the folder's canonical path, whatever
// path the folder was added by; a link by the file it leads to (and is named after that file).
TEST_F(loader_fixture, EntriesHoldTheirFilesCanonicalPaths)
{
    file("real/a.m", "function a\n");
    file("real/c.zp", "x");
    file("real/d.zvxa64", "not a module");
    file("elsewhere/target.m", "function target\n");
    // Two kinds of link are in play. The folder is added as "link" but its entries must show paths
    // under "real"; b.m inside it leads out to elsewhere/target.m and must appear as "target" with
    // that file's path.
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
    fs::create_symlink(dir.path() / "elsewhere" / "target.m", dir.path() / "real" / "b.m");
    ASSERT_TRUE(loader.add_folder((dir.path() / "link").string(), true, false));
    loader.rebuild_index();
    const struct {
        const char* name;
        fs::path file;
    } cases[] = {
        {"a", dir.path() / "real" / "a.m"},
        {"c", dir.path() / "real" / "c.zp"},
        {"d", dir.path() / "real" / "d.zvxa64"},
        {"target", dir.path() / "elsewhere" / "target.m"},
    };
    for (const auto& c : cases) {
        const auto entry = loader.find(c.name, ~0);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->path, real_path(c.file)) << c.name;
    }
    EXPECT_FALSE(loader.find("b", ~0)) << "a link is named after the file it leads to";
}

// +pkg/+loop leads back to +pkg, so following links blindly would give pkg.loop.loop and so on
// without end. If the cycle were not cut, rebuild_index would not come back, and the test would
// hang or run out of resources instead of failing a check.
TEST_F(loader_fixture, PackageLinkCycleEnds)
{
    file("+pkg/g.m", "function g\n");
    fs::create_directory_symlink(dir.path() / "+pkg", dir.path() / "+pkg" / "+loop");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    EXPECT_TRUE(loader.find("pkg.g", ~0));
}

TEST_F(loader_fixture, RecursiveAddOrdersAndSurvivesLinkCycle)
{
    fs::create_directories(dir.path() / "P" / "Q");
    fs::create_directories(dir.path() / "P" / "@cls");
    fs::create_directory_symlink(dir.path() / "P", dir.path() / "P" / "Q" / "back");
    // The recursive walk has to skip the class folder @cls and must not enter P a second time
    // through Q/back. That leaves two folders, the parent ahead of its subfolder because they are
    // appended.
    ASSERT_TRUE(loader.add_folder((dir.path() / "P").string(), true, true));
    const auto list = loader.folders();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front(), real_path(dir.path() / "P"));
    EXPECT_EQ(list.back(), real_path(dir.path() / "P" / "Q"));

    // Re-adding moves the folder; it is listed once.
    EXPECT_TRUE(loader.add_folder((dir.path() / "P").string(), true, false));
    EXPECT_EQ(loader.folders().back(), real_path(dir.path() / "P"));
    EXPECT_EQ(loader.folders().size(), 2u);
}

TEST_F(loader_fixture, RefusedFolders)
{
    fs::create_directories(dir.path() / "+pkg" / "in");
    fs::create_directory_symlink(dir.path() / "+pkg" / "in", dir.path() / "link");
    std::string captured;
    // The channel keeps a pointer to `captured`, so it must be detached before the string ends.
    // The checks in between are EXPECT and not ASSERT: a failed ASSERT would leave the function
    // with the buffer still attached.
    zelv::io::out_channel().attach_buffer(&captured);
    EXPECT_FALSE(loader.add_folder((dir.path() / "+pkg").string(), true, false));
    EXPECT_EQ(captured, "") << "a package part in the given text is refused silently";
    // The text "link" shows no package part, but the folder it leads to lies inside +pkg. It is
    // refused after resolving, and this time with a message, since the user could not see the
    // reason in the text given.
    EXPECT_FALSE(loader.add_folder((dir.path() / "link").string(), true, false));
    zelv::io::out_channel().detach_buffer();
    EXPECT_EQ(captured, "搜索路径中不可有包命名空间或类文件夹。\n");
    EXPECT_FALSE(loader.add_folder((dir.path() / "none").string(), true, false));
    EXPECT_FALSE(loader.remove_folder((dir.path() / "none").string()));
    EXPECT_TRUE(loader.folders().empty());
}

// The return value of rebuild_index tells whether anything changed. It is false for a second run
// on the same files and true when a.m turns from script to function, although no name came or
// went.
TEST_F(loader_fixture, RehashSeesNewEditedAndRemovedFiles)
{
    file("a.m", "x = 1;\n");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    EXPECT_EQ(loader.find("a", ~0)->kind, zelv::m_script);
    EXPECT_FALSE(loader.rebuild_index()) << "an unchanged path reports no change";

    file("b.m", "function b\n");
    loader.rebuild_index();
    EXPECT_TRUE(loader.find("b", ~0));

    // A script turned function is reclassified without a rescan.
    file("a.m", "function a\n");
    EXPECT_TRUE(loader.rebuild_index());
    EXPECT_EQ(loader.find("a", ~0)->kind, zelv::m_function);

    // A finder's copy outlives the rescan that drops its entry.
    auto kept = loader.find("b", ~0);
    fs::remove(dir.path() / "b.m");
    loader.rebuild_index();
    EXPECT_FALSE(loader.find("b", ~0));
    ASSERT_TRUE(kept);
    // The expected path is put together from the folder, because real_path on b.m itself would
    // throw now that the file is removed.
    EXPECT_EQ(kept->path, real_path(dir.path()) + "/b.m");

    // New file in a package folder.
    file("+p/one.m", "function one\n");
    loader.rebuild_index();
    // The folder on the path does not change here: writing two.m alters the listing of +p alone.
    // The second rebuild therefore has to check package folders for changes too, not just the
    // folders of the path.
    file("+p/two.m", "function two\n");
    loader.rebuild_index();
    EXPECT_TRUE(loader.find("p.two", ~0));
}

// A loader with a watcher creates no watch in its first moments; the changes made then, and
// those made once it watches, are all seen.
TEST(PathLoaderWatching, ChangesBeforeAndAfterTheWatchesStartAreSeen)
{
    zvtest::temp_folder dir;
    zelv::PathLoader loader{true};
    zvtest::write_file(dir.path() / "a.m", "function a\n");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    ASSERT_TRUE(loader.find("a", ~0));

    // No watch exists yet, so no report of this file can arrive; the rebuild has to find it by
    // comparing times.
    zvtest::write_file(dir.path() / "b.m", "function b\n");
    loader.rebuild_index();
    EXPECT_TRUE(loader.find("b", ~0)) << "a file added before the watches start";

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    loader.rebuild_index();  // checks by times, then watches
    zvtest::write_file(dir.path() / "c.m", "function c\n");
    fs::remove(dir.path() / "a.m");
    loader.rebuild_index();
    EXPECT_TRUE(loader.find("c", ~0)) << "a file added once watched";
    EXPECT_FALSE(loader.find("a", ~0)) << "a file removed once watched";
    // The rebuild before this one has taken up both changes. Reports left over from them would
    // make this call claim a change that did not happen.
    EXPECT_FALSE(loader.rebuild_index()) << "an unchanged watched path reports no change";
}

// The folders whose listing holds a name, of any kind, in path order: changes made after the
// listing are seen from the watches alone, with no rescan in between.
TEST_F(loader_fixture, FoldersHoldingANameFollowTheListings)
{
    using folders = std::vector<std::string>;
    file("one/f", "plain\n");
    file("two/f.m", "x = 1;\n");
    file("three/f", "");
    fs::create_directories(dir.path() / "three/g");
    const std::string one = real_path(dir.path() / "one"), two = real_path(dir.path() / "two"),
                      three = real_path(dir.path() / "three");
    for (const auto& f : {one, two, three})
        loader.add_folder(f, true, false);
    loader.rebuild_index();

    folders exact, with_m;
    // The first list takes the folders that hold the very name "f", the second those that hold
    // "f.m"; a null pointer leaves a list out. Both are replaced on each call, so the same vectors
    // can be passed again without clearing.
    ASSERT_TRUE(loader.folders_holding("f", &exact, &with_m));
    EXPECT_EQ(exact, (folders{one, three}));
    EXPECT_EQ(with_m, folders{two});
    ASSERT_TRUE(loader.folders_holding("g", &exact, nullptr));
    EXPECT_EQ(exact, folders{three}) << "a folder is a name of the listing too";

    // These four steps swap the roles: one loses f and gains f.m, two gains f beside its f.m, and
    // three's f becomes h. So f is now held by two alone, and f.m by one and two, in path order
    // and not in the order of the changes.
    fs::remove(dir.path() / "one/f");
    file("two/f", "");
    fs::rename(dir.path() / "three/f", dir.path() / "three/h");
    file("one/f.m", "y = 2;\n");
    ASSERT_TRUE(loader.folders_holding("f", &exact, &with_m));
    EXPECT_EQ(exact, folders{two});
    EXPECT_EQ(with_m, (folders{one, two}));
    ASSERT_TRUE(loader.folders_holding("h", &exact, nullptr));
    EXPECT_EQ(exact, folders{three});

    loader.remove_folder(two);
    loader.rebuild_index();
    ASSERT_TRUE(loader.folders_holding("f", &exact, &with_m));
    EXPECT_TRUE(exact.empty());
    EXPECT_EQ(with_m, folders{one});

    // A path folder removed and made again has no watch: no answer until it is listed again.
    fs::remove_all(dir.path() / "one");
    file("one/f", "");
    // False means that the listings cannot be vouched for. It differs from true with an empty
    // list, as after remove_folder above, which says for certain that no folder holds the name. A
    // caller must not read false as "not there".
    EXPECT_FALSE(loader.folders_holding("f", &exact, nullptr));
    // Lets the clock of the file times move on, so the folder made again does not carry the same
    // time as the one listed before.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loader.rebuild_index();
    ASSERT_TRUE(loader.folders_holding("f", &exact, nullptr));
    EXPECT_EQ(exact, folders{one});
}

// A folder removed while held open (here by a descriptor, as by a working folder) reports
// nothing itself; the folder above it does, for it and for the folders below it, moved or removed.
TEST_F(loader_fixture, FoldersHoldingSeeAFolderOnTheWayReplaced)
{
    file("top/one/f", "");
    file("top/deep/two/f", "");
    const std::string one = real_path(dir.path() / "top/one"), two = real_path(dir.path() / "top/deep/two");
    loader.add_folder(one, true, false);
    loader.add_folder(two, true, false);
    loader.rebuild_index();
    std::vector<std::string> exact;
    ASSERT_TRUE(loader.folders_holding("f", &exact, nullptr));
    ASSERT_EQ(exact, (std::vector<std::string>{one, two}));

    // While the descriptor is open the removed folder lives on without a name, so the system does
    // not yet report its end to a watch on it. It is closed after the check and not before, or the
    // case would not be tested.
    const int held = ::open(one.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    fs::remove_all(dir.path() / "top/one");
    file("top/one/g", "");
    EXPECT_FALSE(loader.folders_holding("g", &exact, nullptr)) << "a removed folder held open";
    ::close(held);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loader.rebuild_index();
    ASSERT_TRUE(loader.folders_holding("g", &exact, nullptr));
    EXPECT_EQ(exact, std::vector<std::string>{one});

    // The watched folder `two` moves along with its parent and is itself unchanged, while its old
    // path now names a new folder holding h. An answer from the old listing would be true without
    // h, so the call has to decline.
    fs::rename(dir.path() / "top/deep", dir.path() / "top/old");
    file("top/deep/two/h", "");
    EXPECT_FALSE(loader.folders_holding("h", &exact, nullptr)) << "a folder above moved away";
}

// Before a loader with a watcher starts watching, no listing is followed.
TEST(PathLoaderWatching, FoldersHoldingAnswerOnlyOnceWatched)
{
    zvtest::temp_folder dir;
    zelv::PathLoader loader{true};
    zvtest::write_file(dir.path() / "f", "x");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    std::vector<std::string> exact;
    // The folder does hold f and the index was just built, yet the answer is withheld: without a
    // watch, the listing could be out of date by the time it is asked.
    EXPECT_FALSE(loader.folders_holding("f", &exact, nullptr));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    loader.rebuild_index();
    ASSERT_TRUE(loader.folders_holding("f", &exact, nullptr));
    EXPECT_EQ(exact, std::vector<std::string>{real_path(dir.path())});
}

// A file classified while it was being written (read between its truncation and the write of
// its text) and written after: a look-up that tells a function from a script answers from the
// file's text, with no rebuild in between, whether the folder is watched yet or not.
TEST(PathLoaderRewrite, LookupsSeeTheTextWrittenAfterAClassification)
{
    const std::string function_text = "function r = f(x)\n  r = -x;\nend\n";
    // One course of a rewrite: the text found halfway with the kind it is classified as, then the
    // finished text with the kind look-ups must give afterwards. An empty file counts as a script,
    // and a function line alone is enough for a function.
    struct rewrite {
        const char* what;
        std::string read_while_written, final_text;
        int read_kind, final_kind;
    };
    const rewrite rewrites[] = {
        {"emptied, then a function", "", function_text, zelv::m_script, zelv::m_function},
        {"half a function, then a script", "function r = f(x)\n", "r = 1;\n", zelv::m_function, zelv::m_script},
    };
    using reader = std::function<int(zelv::PathLoader&)>;
    // Brings three look-ups to one form, the kind found or 0 for a miss, so that the same checks
    // run over them. find_script reports no kind; the first member of its pair tells a function
    // (true) from a script.
    const std::pair<const char*, reader> readers[] = {
        {"lookup",
         [](zelv::PathLoader& l) {
             zelv::LookupResult r;
             return l.lookup("f", ~0, r) ? r.kind : 0;
         }},
        {"find",
         [](zelv::PathLoader& l) {
             const auto entry = l.find("f", zelv::m_function | zelv::m_script);
             return entry ? entry->kind : 0;
         }},
        {"find_script",
         [](zelv::PathLoader& l) {
             std::pair<bool, std::string> out;
             return l.find_script("f", out) ? (out.first ? zelv::m_function : zelv::m_script) : 0;
         }},
    };
    // Two rewrites, three readers and two watch states make twelve runs. Each has its own folder
    // and loader, so no run profits from a classification cached by another.
    for (const auto& [what, partial, final_text, read_kind, final_kind] : rewrites)
        for (const auto& [how, read] : readers)
            for (const bool watched : {true, false}) {
                const std::string where = std::string(what) + ", " + how + (watched ? ", watched" : ", not watched yet");
                zvtest::temp_folder dir;
                // A loader with a watcher thread watches nothing in its first moments.
                zelv::PathLoader loader{!watched};
                // The first text is of the same kind as the half-written one and of the other kind
                // than the final one. An answer kept from either earlier state therefore differs
                // from the expected one and cannot pass by chance.
                zvtest::write_file(dir.path() / "f.m", final_kind == zelv::m_function ? "x = 1;\n" : function_text);
                loader.add_folder(dir.path().string(), true, false);
                loader.rebuild_index();
                zvtest::write_file(dir.path() / "f.m", partial);
                loader.rebuild_index();
                // This look-up also makes the loader use its classification of the partial text.
                // The final write follows without a pause, so it may get the same file time as the
                // partial one.
                ASSERT_EQ(read(loader), read_kind) << where << ": the classification of the text being written";
                zvtest::write_file(dir.path() / "f.m", final_text);
                EXPECT_EQ(read(loader), final_kind) << where;
            }
}

// Inside one folder f.zp would win over f.m. Here f.m wins because it is in the working folder:
// the order of folders counts before the rank of kinds.
TEST_F(loader_fixture, WorkingFolderComesFirst)
{
    zvtest::temp_folder other;
    file("f.m", "function f\n");
    zvtest::write_file(other.path() / "f.zp", "x");
    loader.add_folder(other.path().string(), true, false);
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    loader.rebuild_index();
    const auto found = loader.find("f", ~0);
    // Goes back before the ASSERT, which may end the test; `found` is a copy and does not depend
    // on the folder.
    fs::current_path(before);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, zelv::m_function);
}

// A name found nowhere has the working folder looked at again: a file written there since the
// index was made is found then, before the folders are watched and after; a folder that did not
// change is not listed again. Each check waits until the file times' clock has moved on: within
// one of its ticks a folder's time cannot tell a later write from an earlier one.
TEST(PathLoaderWorkingFolder, RefreshFindsFilesWrittenSinceTheIndex)
{
    zvtest::temp_folder dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    {
        // The inner block ends the loader and its watcher while dir is still the working folder;
        // the way back follows after it.
        zelv::PathLoader loader{true};
        auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
        settle();
        loader.rebuild_index();
        // The first round runs before the folders are watched. The rebuild at its end starts the
        // watches, so the second round repeats the same checks on a watched folder.
        for (const char* name : {"before_watching", "once_watched"}) {
            settle();
            EXPECT_FALSE(loader.refresh_current()) << name << ": nothing changed";
            zvtest::write_file(dir.path() / (std::string(name) + ".m"), "function r = f\nr = 1;\n");
            // A plain look-up in an unchanged working folder does not list it again, so the new
            // file stays unknown until refresh_current is called.
            EXPECT_FALSE(loader.find(name, ~0)) << name << ": the index is older than the file";
            EXPECT_TRUE(loader.refresh_current()) << name;
            EXPECT_TRUE(loader.find(name, ~0)) << name;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            loader.rebuild_index();  // the watches start
        }
        // An edit of a file already known changes no name.
        settle();
        zvtest::write_file(dir.path() / "once_watched.m", "function r = f\nr = 2;\n");
        EXPECT_FALSE(loader.refresh_current());
    }
    fs::current_path(before);
}

TEST_F(loader_fixture, PathFilesUseTheRootPlaceholder)
{
    const std::string root = zelv::install_root();
    const fs::path saved = dir.path() / "new" / "sub" / "pathdef";
    fs::create_directories(dir.path() / "x");
    loader.add_folder((dir.path() / "x").string(), true, false);
    ASSERT_TRUE(loader.save(saved.string())) << "missing parent folders are created";
    EXPECT_EQ(zvtest::read_file(saved), real_path(dir.path() / "x") + "\n");

    // The file tries five cases at once: the placeholder at the start of a line, a path that
    // merely begins with the same letters as the root, an empty line that is dropped, a folder
    // listed twice that is kept twice, and a last line without a newline.
    const fs::path in = file("in", "<zelvroot>/toolbox/sig\n" + root + "2/x\n\n/a\n/a\n/b");
    ASSERT_TRUE(loader.load(in.string()));
    const std::list<std::string> expected = {root + "/toolbox/sig", root + "2/x", "/a", "/a", "/b"};
    EXPECT_EQ(loader.folders(), expected);

    ASSERT_TRUE(loader.save(saved.string()));
    // When saving, the root is replaced only where it ends at a folder boundary. root + "2/x"
    // shares its letters but lies outside it, and "<zelvroot>2/x" would be the wrong text for it.
    EXPECT_EQ(zvtest::read_file(saved), "<zelvroot>/toolbox/sig\n" + root + "2/x\n/a\n/a\n/b\n");
    EXPECT_FALSE(loader.load((dir.path() / "absent").string()));
    EXPECT_EQ(loader.folders(), expected) << "a failed load changes nothing";
}

TEST(PathLoaderThread, WatcherStopsAndJoins)
{
    // The exports hand out pointers to these, and the watcher thread reads through them. They are
    // static because the functions stay registered after the test body has returned.
    static char idle = 0, quit = 0;
    zelv::register_export_function("get_state_in", [](void*, void*& out) { out = &idle; return true; });
    zelv::register_export_function("get_state_quit", [](void*, void*& out) { out = &quit; return true; });
    zvtest::temp_folder dir;
    const auto start = std::chrono::steady_clock::now();
    {
        // The loader gets a block of its own so that its destructor, which has to stop and join
        // the thread, runs inside the measured time.
        zelv::PathLoader loader(true);
        loader.add_folder(dir.path().string(), true, false);
        zvtest::write_file(dir.path() / "w.m", "function w\n");
        // The idle watcher picks the new file up by itself.
        for (int i = 0; i < 100 && !loader.find("w", ~0); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(loader.find("w", ~0));
    }
    // The wait for w.m takes about 2 seconds at the longest (100 rounds of 20 ms), so a destructor
    // that hangs or waits out a long sleep breaks this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// A short run makes no watcher thread: the thread starts with the first use of the loader once
// its first moments are over, and from then on keeps the index fresh by itself.
TEST(PathLoaderThread, WatcherStartsWithTheFirstUseAfterItsFirstMoments)
{
    // Counts the watcher's questions for the state, which shows from outside whether the thread
    // runs at all.
    static std::atomic<int> asked{0};
    static char idle = 0, quit = 0;
    zelv::register_export_function("get_state_in", [](void*, void*& out) {
        ++asked;
        out = &idle;
        return true;
    });
    zelv::register_export_function("get_state_quit", [](void*, void*& out) { out = &quit; return true; });
    zvtest::temp_folder dir;
    zelv::PathLoader loader(true);
    loader.add_folder(dir.path().string(), true, false);
    // A use inside the first moments must not start the thread. The 400 ms after it pass without
    // any use, so the counter has to be still at 0.
    EXPECT_FALSE(loader.find("early", ~0));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(asked.load(), 0) << "a watcher ran before the loader was used past its first moments";

    // The first use after the first moments, and so the one that starts the thread. It misses
    // because late.m is not written until the next step.
    EXPECT_FALSE(loader.find("late", ~0));
    zvtest::write_file(dir.path() / "late.m", "function late\n");
    // No look-up below brings the index up to date: only the idle watcher can.
    bool found = false;
    for (int i = 0; i < 150 && !found; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::string> names;
        // Asks for the full file name "late.m" as an exact name. The call must both answer and
        // give a folder: true with an empty list just means that the file is not yet listed.
        found = loader.folders_holding("late.m", &names, nullptr) && !names.empty();
    }
    EXPECT_GT(asked.load(), 0) << "the watcher never started";
    EXPECT_TRUE(found) << "the started watcher did not pick the new file up";
}

// At the end of a run the search path's watcher stops: it calls into the interpreter library,
// which is unloaded next.
TEST(PathLoaderThread, StoppedWatchersAskNothingMore)
{
    static std::atomic<int> asked{0};
    static char idle = 1, quit = 0;
    zelv::register_export_function("get_state_in", [](void*, void*& out) {
        ++asked;
        out = &idle;
        return true;
    });
    zelv::register_export_function("get_state_quit", [](void*, void*& out) { out = &quit; return true; });
    // The result is not used: the call makes sure the loader exists, so its first moments run down
    // while the loop below waits.
    zelv::search_path_loader();
    // The watcher starts with the first look-up once its first moments are over.
    for (int i = 0; i < 150 && asked.load() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        zelv::search_path_loader().find("no_such_name_anywhere", ~0);
    }
    ASSERT_GT(asked.load(), 0) << "the watcher never ran";
    zelv::stop_path_watchers();
    // Read after stop_path_watchers has returned, so a question that was still under way is
    // already counted. Any increase during the 700 ms that follow would come from a thread that is
    // still running.
    const int after_stop = asked.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(asked.load(), after_stop);
}

TEST(WorkingFolder, ChdirFailureAndTilde)
{
    zelv::register_export_function("invalidate_func_syms", fake_invalidate);
    const fs::path before = fs::current_path();
    std::string pwd;
    zelv::get_pwd(pwd);
    EXPECT_TRUE(zelv::get_pwd(pwd));

    std::string warnings;
    zelv::io::channel_at(1).attach_buffer(&warnings);
    // Of these three calls only the first may warn. A blank or empty name is passed over in
    // silence, and none of them moves the working folder.
    zelv::chdir("/nonexistent");
    zelv::chdir(" ");
    zelv::chdir("");
    zelv::io::channel_at(1).detach_buffer();
    EXPECT_EQ(warnings, "未能成功改变到目录 [/nonexistent]。\n");
    EXPECT_EQ(fs::current_path(), before);
    std::string after;
    EXPECT_TRUE(zelv::get_pwd(after));
    EXPECT_EQ(after, pwd);

    // The test needs HOME to be set: a std::string cannot be made from a null pointer.
    const std::string home = std::getenv("HOME");
    fs::create_directories(fs::path(home) / "work");
    fs::create_directories(fs::path(home) / "a~b");
    // The change of folder must make the interpreter drop its known function symbols. The check
    // asks for more calls than before, not for an exact number.
    const int sent = invalidations;
    zelv::chdir("~/work");
    EXPECT_EQ(fs::current_path(), fs::canonical(fs::path(home) / "work"));
    EXPECT_GT(invalidations, sent);
    EXPECT_TRUE(zelv::get_pwd(after));
    EXPECT_EQ(after, fs::current_path().string());
    // Only a leading tilde names the home folder.
    fs::current_path(home);
    // The name is relative, so home is made the working folder first. If a tilde in the middle
    // were replaced as well, the path would lead elsewhere and the folder would not change to a~b.
    zelv::chdir("a~b");
    EXPECT_EQ(fs::current_path(), fs::canonical(fs::path(home) / "a~b"));
    fs::current_path(before);
}

// Every loader answers for the folder it is in now: one whose index was made in another folder
// (its watcher not run since the change) and one never made (its watcher not run at all).
TEST(WorkingFolder, LoadersAnswerForTheFolderTheyAreNowIn)
{
    zelv::register_export_function("invalidate_func_syms", fake_invalidate);
    zvtest::temp_folder a, b, listed;
    zvtest::write_file(a.path() / "fa.m", "function fa\n");
    zvtest::write_file(b.path() / "fb.m", "function fb\n");
    zvtest::write_file(listed.path() / "fl.m", "function fl\n");
    const fs::path before = fs::current_path();
    zelv::PathLoader made_elsewhere{false};
    made_elsewhere.add_folder(listed.path().string(), true, false);
    zelv::chdir(b.path().string());
    // Makes the index while in b, so it holds fb and not fa. The first step below then moves to a
    // without a rebuild.
    made_elsewhere.rebuild_index();

    using reader = std::function<std::string(zelv::PathLoader&, const std::string&)>;
    // Brings five ways of asking to one form: a text for a hit, an empty one for a miss. For
    // `which` the closing newline is cut off. For name_list semicolons are put around the list and
    // the name, so "fa" matches a whole item of ";fa;fl;" and not a part of a longer name.
    const std::pair<const char*, reader> readers[] = {
        {"lookup",
         [](zelv::PathLoader& l, const std::string& name) {
             zelv::LookupResult r;
             return l.lookup(name, ~0, r) ? r.path : std::string();
         }},
        {"find",
         [](zelv::PathLoader& l, const std::string& name) {
             const auto entry = l.find(name, ~0);
             return entry ? entry->path : std::string();
         }},
        {"find_script",
         [](zelv::PathLoader& l, const std::string& name) {
             std::pair<bool, std::string> out;
             return l.find_script(name, out) ? out.second : std::string();
         }},
        {"which",
         [](zelv::PathLoader& l, const std::string& name) {
             std::string out;
             return l.which(name, false, out) ? out.substr(0, out.size() - 1) : std::string();
         }},
        {"name_list",
         [](zelv::PathLoader& l, const std::string& name) {
             std::string out;
             l.name_list(out);
             return (";" + out + ";").find(";" + name + ";") != std::string::npos ? name : std::string();
         }},
    };
    // A folder to go to, the name that must be found there, and the name from the other folder
    // that must be found no more.
    struct step {
        const zvtest::temp_folder* folder;
        std::string here, gone;
    };
    // Going to a, to b and to a again tries both leaving the folder the index was made in and
    // coming back to it.
    for (const auto& [folder, here, gone] : {step{&a, "fa", "fb"}, step{&b, "fb", "fa"}, step{&a, "fa", "fb"}}) {
        zelv::chdir(folder->path().string());
        for (const auto& [what, read] : readers)
            for (const bool never_made : {false, true}) {
                // Made anew for each reader, because the first look-up brings the index up to date
                // and the next reader would no longer meet one never made.
                zelv::PathLoader fresh{false};
                fresh.add_folder(listed.path().string(), true, false);
                zelv::PathLoader& loader = never_made ? fresh : made_elsewhere;
                const std::string where = std::string(what) + " in " + here + "'s folder, " +
                                          (never_made ? "index never made" : "index made in b");
                const std::string expected =
                    std::string(what) == "name_list" ? here : real_path(folder->path() / (here + ".m"));
                EXPECT_EQ(read(loader, here), expected) << where;
                EXPECT_EQ(read(loader, gone), "") << where;
                // fl lies in a folder of the path, so it must stay reachable whichever folder is
                // the working one; a refresh that dropped the rest of the index would show here.
                EXPECT_NE(read(loader, "fl"), "") << where;
            }
    }
    fs::current_path(before);
}

}  // namespace

namespace {

TEST_F(loader_fixture, ScriptLibraryEntriesRankBelowFiles)
{
    // The macro holds the path of a library file and has to be defined by the build.
    fs::copy_file(ZV_FAKE_SCRIPT_LIBRARY, dir.path() / "scripts.zmliba64");
    file("f.m", "function f\n");
    file("broken.zmliba64", "not a library");
    std::string errors;
    zelv::io::err_channel().attach_buffer(&errors);
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    zelv::io::err_channel().detach_buffer();
    const std::string root = real_path(dir.path());
    // The broken library gives exactly one message and does not stop the rebuild: the entries of
    // scripts.zmliba64 are found below.
    EXPECT_EQ(errors, "无法加载脚本库 [" + root + "/broken.zmliba64]：无效格式或文件已损坏。\n");

    std::string out;
    EXPECT_TRUE(loader.which("f", true, out));
    EXPECT_EQ(out, root + "/f.m\n内部脚本（位于 " + root + "/scripts.zmliba64）\n");
    // Library entries have kinds of their own. With ~0 the file f.m wins, while the mask
    // library_function reaches the f inside the library behind it.
    EXPECT_EQ(loader.find("f", ~0)->kind, zelv::m_function);
    EXPECT_EQ(loader.find("f", zelv::library_function)->kind, zelv::library_function);
    EXPECT_EQ(loader.find("lib_only", ~0)->kind, zelv::library_script);
    auto source = loader.find_library_script("gbk");
    ASSERT_TRUE(source);
    EXPECT_EQ(*source, "% 中文\nx = 2;\n");
    EXPECT_EQ(*loader.script_help("gbk"), "  中文\n\n");
    EXPECT_FALSE(loader.find("scripts", ~0)) << "the library itself is no name";
}

TEST_F(loader_fixture, HelpTemplateEscapesAndReferences)
{
    file("q.m", "% say \"hi\"\ta\\b\nfunction q\n");
    file("r.zp", "x");
    loader.add_folder(dir.path().string(), true, false);
    loader.rebuild_index();
    std::ostringstream plain, refs;
    loader.export_help_template(plain, false);
    loader.export_help_template(refs, true);
    // The expected message in gettext's template format. Quotes, the tab and the backslash of the
    // help text appear as escapes, so a\b is written a\\b. Each line of the help gets its own
    // quoted string, including the empty line that ends it, and msgstr stays empty for the
    // translator.
    const std::string entry = "\nmsgid \"\"\n\"  say \\\"hi\\\"\\ta\\\\b\\n\"\n\"\\n\"\nmsgstr \"\"\n";
    EXPECT_NE(plain.str().find("\"Content-Type: text/plain; charset=UTF-8\\n\"\n"), std::string::npos);
    // Compares the end of the output, so nothing may follow the entry of q: r.zp has no help text
    // and adds no message.
    EXPECT_EQ(plain.str().substr(plain.str().size() - entry.size()), entry) << plain.str();
    EXPECT_EQ(plain.str().find("r.zp"), std::string::npos);
    // With true, a "#:" line naming the source file stands directly before the msgid.
    EXPECT_NE(refs.str().find("\n#: " + real_path(dir.path()) + "/q.m\nmsgid"), std::string::npos) << refs.str();
}

}  // namespace

namespace {

TEST_F(loader_fixture, RecursivePrependReversesVisitOrder)
{
    fs::create_directories(dir.path() / "old");
    fs::create_directories(dir.path() / "P" / "Q");
    fs::create_directories(dir.path() / "P" / "R");
    loader.add_folder((dir.path() / "old").string(), true, false);
    ASSERT_TRUE(loader.add_folder((dir.path() / "P").string(), false, true));
    // The order of directory_iterator is not specified, so the expected list is built from the
    // same walk instead of being written out. If it gives Q and then R, the result is R, Q, P,
    // old.
    std::list<std::string> expected = {real_path(dir.path() / "P"), real_path(dir.path() / "old")};
    // Subfolders are visited in listing order, each put in front of the ones before it.
    for (const auto& sub : fs::directory_iterator(dir.path() / "P"))
        expected.push_front(real_path(sub.path()));
    EXPECT_EQ(loader.folders(), expected);

    // Replaces the whole list. The missing folder is left out without affecting the others, the
    // order given is kept, and the subfolders of P that were on the path before are gone.
    loader.set_folders({(dir.path() / "old").string(), (dir.path() / "none").string(), (dir.path() / "P").string()});
    EXPECT_EQ(loader.folders(), (std::list<std::string>{real_path(dir.path() / "old"), real_path(dir.path() / "P")}));
    EXPECT_EQ(loader.folder_string(), real_path(dir.path() / "old") + ":" + real_path(dir.path() / "P"));
}

}  // namespace
