// The glob filter, the pattern walker, path order, genpath, fullfile's tidying, exist over a
// stand-in search path, dir's time values and movefile across file systems.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <list>

#include <unicode/timezone.h>

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"
#include "fs_support.hpp"

namespace {

using namespace fs_test;
namespace stdfs = std::filesystem;

// Only * is a wildcard. The characters ?, [, ], (, ), + and . stand for themselves, so "w?.m"
// matches that exact name and not wa.m. The pattern must cover the whole name, and no character
// serves twice: "a*a" needs two letters, so "a" fails. A star may match nothing and may run across
// a line break.
TEST(GlobFilter, WholeNameMatches) {
    struct Case { const char* glob; const char* name; bool match; };
    const Case cases[] = {
        {"*.m", "a.m", true},        {"*.m", "a.mat", false},    {"*.m", ".m", true},
        {"*.txt", "notes_txt", false}, {"a*", "data.txt", false}, {"a*", "a", true},
        {"tmp*", "old_tmp", false},  {"*tmp*", "old_tmp1", true}, {"a*b*c", "abc", true},
        {"a*b*c", "aXbYc", true},    {"a*b*c", "acb", false},    {"a*a", "a", false},
        {"a*a", "aa", true},         {"w?.m", "wa.m", false},    {"w?.m", "w?.m", true},
        {"[ab].m", "a.m", false},    {"[ab].m", "[ab].m", true}, {"(x)+", "(x)+", true},
        {"a.c", "abc", false},       {"*", "", true},            {"**x", "x", true},
        {"x*", "line\nfeed", false}, {"*feed", "line\nfeed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.glob) + " ~ " + c.name);
        EXPECT_EQ(zelv::fs::glob_filter(c.glob).matches(c.name), c.match);
    }
    // A filter made without a pattern lets names through instead of refusing them.
    EXPECT_TRUE(zelv::fs::glob_filter().matches("anything"));
}

// Walker results relative to the scratch folder, sorted; "<marker>" for the folder marker.
std::vector<std::string> walk(const scratch& s, const std::string& pattern) {
    std::vector<std::string> found;
    zelv::fs::walkPattern(pattern, {}, 0, found);
    std::vector<std::string> rel;
    // The patterns are relative but the walker returns absolute paths, so the scratch root is
    // taken off again. An empty entry is the marker and has to be caught first, as it has no path
    // to shorten.
    for (const auto& p : found) rel.push_back(p.empty() ? "<marker>" : stdfs::path(p).lexically_relative(s.root()).string());
    std::sort(rel.begin(), rel.end());
    return rel;
}

TEST(WalkPattern, SegmentsAndWildcards) {
    scratch s;
    s.file("f.txt");
    s.file("s/x.m");
    s.file("s/t/x.m");
    s.file("s.txt");
    s.file("sb/y.m");
    s.file("a/b/c.m");
    // The target does not exist, so this link must stay out of the results; "b*" below finds
    // nothing although the name fits.
    s.link("nowhere", "broken");
    using V = std::vector<std::string>;
    struct Case { const char* pattern; V expected; };
    const Case cases[] = {
        {"f.txt", {"f.txt"}},
        {"f.txt/", {}},
        {"f.txt/**", {"f.txt"}},
        {"f.txt/**/", {}},
        {"s", {"<marker>", "s/t", "s/x.m"}},
        {"s/", {"<marker>", "s/t", "s/x.m"}},
        {"s*/", {"s/t", "s/x.m", "sb/y.m"}},
        {"s*", {"s", "s.txt", "sb"}},
        {"s*/x.m", {"s/x.m"}},
        {"**/x.m", {"s/t/x.m", "s/x.m"}},
        {"**/**/x.m", {"s/t/x.m", "s/x.m"}},
        {"a/**/b/*.m", {"a/b/c.m"}},
        {"*.m", {}},
        {"b*", {}},
        {"nothing/*.m", {}},
        // The current folder named without wildcards; the broken link is skipped.
        {"", {"<marker>", "a", "f.txt", "s", "s.txt", "sb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        V got = walk(s, c.pattern);
        V want = c.expected;
        // walk() sorts its results, so the expected list is sorted the same way and the table may
        // be written in any order.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    // A lone ** lists files and folders at all depths, without the marker for the starting folder.
    V all = walk(s, "**");
    EXPECT_EQ(all, (V{"a", "a/b", "a/b/c.m", "f.txt", "s", "s.txt", "s/t", "s/t/x.m", "s/x.m", "sb", "sb/y.m"}));
    EXPECT_EQ(walk(s, "**/"), all);
}

// A segment holding ** may hold nothing else, and a third star counts as a neighbour too. The
// scratch folder is empty, so the pattern is refused for its text even where x or s does not
// exist.
TEST(WalkPattern, DoubleStarNextToOtherCharacters) {
    scratch s;
    for (const char* p : {"a**b", "x/a**b", "***", "**/a**", "s/**b"}) {
        SCOPED_TRACE(p);
        std::vector<std::string> found;
        try {
            zelv::fs::walkPattern(p, {}, 0, found);
            // Reached only when the walk does not throw; it records the failure and the loop goes
            // on to the next pattern.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "与 ** 通配符相邻的字符必须为文件分隔符。");
        }
    }
}

TEST(WalkPattern, RootListsWithMarker) {
    std::vector<std::string> found;
    zelv::fs::walkPattern("/", {}, 0, found);
    ASSERT_FALSE(found.empty());
    // The marker must appear exactly once among the entries of the root.
    EXPECT_EQ(std::count(found.begin(), found.end(), ""), 1);
    EXPECT_TRUE(std::find(found.begin(), found.end(), "/usr") != found.end());
}

// A link back to an ancestor is listed but not entered, so the walk ends.
TEST(WalkTree, LinkCycleEnds) {
    scratch s;
    s.file("t/a/x/f.m");
    // Seen from t/a/x, the target ../.. is t, the top of the walk, so entering it would start the
    // walk again.
    s.link("../..", "t/a/x/up");
    s.link("../t", "t/b");  // back to the top
    s.folder("other/deep");
    s.link("../other", "t/side");  // not on the walk: entered
    std::vector<std::string> seen;
    zelv::fs::walk_tree((s.root() / "t").string(), [&](const std::string& p, stdfs::file_type) {
        seen.push_back(stdfs::path(p).lexically_relative(s.root()).string());
        return true;
    });
    std::sort(seen.begin(), seen.end());
    // The top folder itself is not reported. The links up and b appear without contents, while
    // side is entered and its content is listed under the link's own path.
    EXPECT_EQ(seen, (std::vector<std::string>{"t/a", "t/a/x", "t/a/x/f.m", "t/a/x/up", "t/b", "t/side", "t/side/deep"}));
    // The pattern walk ends on the same cycle and finds f.m once, not again through b or up.
    EXPECT_EQ(walk(s, "t/**/f.m"), (std::vector<std::string>{"t/a/x/f.m"}));
}

// The folder that holds an entry is compared first and the entry itself after it, so the entries
// of one folder stay together, ahead of those in its subfolders.
TEST(DirOrder, ElementByElement) {
    using zelv::fs::lessByFolderThenPath;
    // Folders compare by element: a before a-b, although '-' is below '/'.
    EXPECT_TRUE(lessByFolderThenPath("/t/a/f", "/t/a-b/f"));
    EXPECT_FALSE(lessByFolderThenPath("/t/a-b/f", "/t/a/f"));
    EXPECT_TRUE(lessByFolderThenPath("/t/a-b", "/t/a/x"));  // folder /t before /t/a
    EXPECT_TRUE(lessByFolderThenPath("/t/b", "/t/a/x"));     // /t before /t/a
    EXPECT_TRUE(lessByFolderThenPath("/t/a", "/t/b"));
    EXPECT_TRUE(lessByFolderThenPath("", "/a"));             // the marker first
    EXPECT_TRUE(lessByFolderThenPath("/t/B", "/t/a"));       // bytes, case-sensitive
    // Only the first path element counts: home on both sides here, home against tmp in the next
    // check.
    EXPECT_TRUE(zelv::fs::sameTopFolder("/home/u/a", "/home/v"));
    EXPECT_FALSE(zelv::fs::sameTopFolder("/home/u", "/tmp/u"));
    EXPECT_TRUE(zelv::fs::sameTopFolder("x", "x"));
}

TEST(DirOrder, DisplayWidth) {
    EXPECT_EQ(zelv::fs::displayWidth(""), 0);
    EXPECT_EQ(zelv::fs::displayWidth("abcdef"), 6);
    // Each of these three characters takes two columns, giving 6, although the text is nine bytes
    // long. In the next check é takes two and the digit one, giving 3.
    EXPECT_EQ(zelv::fs::displayWidth("数据表"), 6);
    EXPECT_EQ(zelv::fs::displayWidth("é1"), 3);
    // A lone continuation byte, a byte that UTF-8 does not use and a three-byte character cut
    // after two. Each must throw instead of being given a width.
    for (const char* bad : {"\x80", "a\xff", "\xe6\x95"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(zelv::fs::displayWidth(bad), std::invalid_argument);
    }
}

TEST(Dir, TimeValuesInTheDefaultZone) {
    setenv("TZ", "Asia/Shanghai", 1);
    // ICU keeps its default zone once it has worked it out, so changing TZ alone might come too
    // late. adoptDefault takes ownership of the zone, which must not be deleted here.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    scratch s;
    s.file("old.txt", "abc");
    s.folder("sub");
    s.link("sub", "sublink");
    // The first value is the access time and the second the modification time, both at the start
    // of 1970 in UTC.
    const struct timespec times[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "old.txt", times, 0), 0);
    auto v = call("dir", {chars("*")});
    const auto& st = v->payload<zelv::structure>();
    // Three entries in a column, in name order: old.txt, sub and sublink. The indexes below rely
    // on that order.
    ASSERT_EQ(st.dim_vec(), (std::vector<long>{3, 1}));
    auto field = [&](const char* name, long k) { return (*st.get_field_table(name))[k]; };
    EXPECT_EQ(text_of(field("name", 0)), "old.txt");
    EXPECT_EQ(text_of(field("folder", 0)), s.root().string());
    EXPECT_EQ(text_of(field("date", 0)), "01-Jan-1970 08:00:00");
    // 719529 is the day number of 1970-01-01. The zone is eight hours ahead, which adds 8/24, or
    // one third of a day.
    EXPECT_DOUBLE_EQ(field("datenum", 0)->as_double(), 719529.0 + 1.0 / 3.0);
    EXPECT_EQ(field("bytes", 0)->as_double(), 3);
    // A folder reports zero bytes, whatever size the file system gives it.
    EXPECT_EQ(field("bytes", 1)->as_double(), 0);
    EXPECT_TRUE(field("isdir", 2)->as_bool());  // the link to a folder
}

TEST(Dir, CountsAndSlots) {
    EXPECT_EQ(failure("dir", {chars("a"), chars("b")}), "输入参数过多。");
    EXPECT_EQ(failure("dir", {}, 0), "输出参数过少。");
    EXPECT_EQ(failure("dir", {}, 2), "输出参数过多。");
    // This is a single input, so the count passes; it is refused because it holds two texts.
    EXPECT_EQ(failure("dir", {strs(1, 2, {"a", "b"})}, 1, true), "名称必须为文本标量。");
}

// An account whose home folder can be listed and holds no folder; empty when there is none.
std::string account_with_bare_home() {
    std::string found;
    setpwent();
    while (const passwd* pw = getpwent()) {
        // A home must be an absolute path. A name with a slash could not be written as ~name,
        // since the slash would end it.
        if (!pw->pw_dir || pw->pw_dir[0] != '/' || std::string(pw->pw_name).find('/') != std::string::npos) continue;
        DIR* dir = ::opendir(pw->pw_dir);
        // A home that is missing or may not be listed is passed over, not treated as bare.
        if (!dir) continue;
        bool bare = true;
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            std::error_code ec;
            // The check follows links, and an error counts as not regular. A broken link or an
            // unreadable entry therefore rules the account out, as a folder does.
            if (name != "." && name != ".." && !stdfs::is_regular_file(stdfs::path(pw->pw_dir) / name, ec)) {
                bare = false;
                // Leaves only the inner loop, so the folder is still closed before the next
                // account is tried.
                break;
            }
        }
        ::closedir(dir);
        if (bare) {
            // The name is copied because getpwent may reuse its storage on the next call.
            found = pw->pw_name;
            break;
        }
    }
    endpwent();
    return found;
}

TEST(Genpath, HomeFoldersAndOrder) {
    scratch s;
    for (const char* d : {"proj/a", "proj/a-b", "proj/a/x", "proj/+pkg/in", "proj/resources", "proj/my_private"}) s.folder(d);
    const char* old_home = std::getenv("HOME");
    // Copied before HOME is changed, since setenv may invalidate the pointer from getenv.
    const std::string saved = old_home ? old_home : "";
    setenv("HOME", s.root().c_str(), 1);
    // The ~ stays as typed and each folder is followed by a colon, the last one too. +pkg with its
    // contents and resources are left out, while my_private stays. a-b comes before a/x because
    // folders of one level precede those below them.
    EXPECT_EQ(zelv::fs::generatePath("~/proj"), "~/proj:~/proj/a:~/proj/a-b:~/proj/a/x:~/proj/my_private:");
    EXPECT_EQ(zelv::fs::generatePath("~/none"), "");
    setenv("HOME", "", 1);
    EXPECT_EQ(zelv::fs::generatePath("~/proj"), "");  // nothing expanded: no folder ~/proj here
    setenv("HOME", saved.c_str(), 1);
    // ~name takes that account's home folder, with or without a following separator. The
    // account is one of this machine's whose home can be listed and holds no folder, so that the
    // answer does not depend on what the home holds or on who runs the test.
    if (const std::string account = account_with_bare_home(); !account.empty()) {
        // The home holds no folder, so the answer is the home alone, in the form it was typed.
        EXPECT_EQ(zelv::fs::generatePath("~" + account), "~" + account + ":");
        EXPECT_EQ(zelv::fs::generatePath("~" + account + "/"), "~" + account + "/:");
    }
    const std::string p = zelv::fs::generatePath(s.root().string() + "/proj/a");
    // Starting lower down gives only that branch: the sibling a-b is not included.
    EXPECT_EQ(p, s.root().string() + "/proj/a:" + s.root().string() + "/proj/a/x:");
    s.file("plain.txt");
    // A path to a plain file throws, unlike the missing folder above, which gives an empty text.
    EXPECT_THROW(zelv::fs::generatePath(s.root().string() + "/plain.txt"), stdfs::filesystem_error);
}

// Repeated separators become one and a /./ in the middle is dropped, so "a//.//b" gives "a/b". A
// leading "./" and a final "/." stay, as do "..", "..." and names such as .b that merely start
// with a dot. "//srv//x//" keeps one separator at each end.
TEST(Fullfile, CollapseSeparators) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"a/./b", "a/b"}, {"/./a", "/a"}, {"a/././b", "a/b"}, {"./a", "./a"}, {"a/.", "a/."},
        {"a/../b", "a/../b"}, {"a/.../b", "a/.../b"}, {"a/.b/c", "a/.b/c"}, {"//srv//x//", "/srv/x/"},
        {"a//.//b", "a/b"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(zelv::fs::collapseSeparators(c.in), c.out);
    }
}

// A stand-in kernel: variables, builtins and a search path of registered entries and folders.
struct search_path_kernel {
    // The query passes its argument as a bare pointer, so the fields here must match what the
    // caller sends in type and order.
    struct name_and_mask { const char* name; const int* mask; };
    struct lookup_answer { int* kind; std::string* path; };
    static std::map<std::string, int>& entries() {
        static std::map<std::string, int> e;
        return e;
    }
    static std::string& folders() {
        static std::string f;
        return f;
    }
    // Answers go back as pointers, so what they point to is static and outlives the call. The next
    // query of the same key overwrites it, so a caller has to use an answer before asking again.
    static void* f2k(const std::string& key, void* arg) {
        static int kind;
        static std::string path;
        static lookup_answer answer{&kind, &path};
        static std::string text;
        static za_obj variable(1.0);
        if (key == "pl_lookup_m") {
            const auto* r = static_cast<const name_and_mask*>(arg);
            auto it = entries().find(r->name);
            // An entry is reported only if its kind shares a bit with the caller's mask; otherwise
            // the kind is 0, as for an unknown name. With a mask of 4, mex1 is found and fn, of
            // kind 1, is not.
            kind = it != entries().end() && (it->second & *r->mask) ? it->second : 0;
            return &answer;
        }
        if (key == "pl_path_list_str") return &folders();
        if (key == "keyword_list") return &(text = "cos;sin");
        // v is the only variable this kernel knows; other names give null.
        if (key == "variable_detail") return std::string(static_cast<const char*>(arg)) == "v" ? &variable : nullptr;
        return nullptr;
    }
    // The query function is global, so the object must live as long as the calls that depend on
    // it. The destructor clears it, so later tests do not reach this kernel.
    search_path_kernel() { zelv::global::set_core_query_function(&f2k, nullptr); }
    ~search_path_kernel() { zelv::global::set_core_query_function(nullptr, nullptr); }
};

double exist_code(std::vector<value> in) { return call("exist", std::move(in))->as_double(); }

TEST(Exist, SearchPathKindsAndFolders) {
    scratch s;
    s.file("lib/table.csv");
    s.folder("lib/inner");
    s.folder("here/pkg");
    search_path_kernel kernel;
    search_path_kernel::entries() = {{"fn", 1}, {"Shape", 32}, {"mex1", 4}, {"secret", 16}};
    // The first folder is on disk and the second is not, so a 7 for "deep" or "tools/deep" can
    // come only from the text of the search path.
    search_path_kernel::folders() = (s.root() / "lib").string() + ":/nonexistent/tools/deep";
    struct Case { const char* name; double code; };
    // Variables give 1, builtins and keywords 5. An extension has to fit the kind: mex1.zvxa64 is
    // found and mex1.m is not. A leading folder such as x/y/ does not hide fn. Files directly in a
    // search folder count, but its subfolder inner does not.
    const Case cases[] = {
        {"v", 1}, {"sin", 5}, {"while", 5}, {"fn", 2}, {"fn.m", 2}, {"x/y/fn.m", 2}, {"Shape", 2},
        {"mex1", 3}, {"mex1.zvxa64", 3}, {"mex1.zvxw64", 3}, {"mex1.m", 0}, {"secret", 6}, {"secret.zp", 6},
        {"table.csv", 2}, {"inner", 0}, {"lib", 7}, {"here", 7}, {"tools/deep", 7}, {"deep", 7},
        {"nosuch", 0}, {"", 0}, {".", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exist_code({chars(c.name)}), c.code);
    }
    // The second argument narrows the search and can change the code: Shape gives 2 by itself and
    // 8 as a class. "file" accepts folders too, so lib still gives 7, while "dir" refuses
    // table.csv.
    EXPECT_EQ(exist_code({chars("Shape"), chars("class")}), 8);
    EXPECT_EQ(exist_code({chars("fn"), chars("class")}), 0);
    EXPECT_EQ(exist_code({chars("sin"), chars("var")}), 0);
    EXPECT_EQ(exist_code({chars("v"), chars("var")}), 1);
    EXPECT_EQ(exist_code({chars("lib"), chars("file")}), 7);
    EXPECT_EQ(exist_code({chars("table.csv"), chars("dir")}), 0);
    EXPECT_EQ(exist_code({str("table.csv"), str("file")}), 2);
    EXPECT_EQ(failure("exist", {chars("v")}, 2, true), "输出参数过多。");
    EXPECT_EQ(failure("exist", {chars("v")}, 0), "输出参数过少。");
}

// A move that has to cross file systems cannot rename; 'f' copies and removes, and still reports failure.
TEST(Movefile, AcrossFileSystems) {
    struct stat a, b;
    // Differing device numbers mean that a rename between the two places cannot work. Without that
    // the test would not reach the copying path, so it is skipped.
    if (::stat("/dev/shm", &a) != 0 || ::stat(stdfs::temp_directory_path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    scratch here;
    scratch there("/dev/shm");
    there.file("tree/in/deep.txt", "deep");
    there.file("tree/top.txt", "top");
    there.file("one.txt", "1");
    const std::string target = (here.root() / "moved").string();
    auto out = slots(2, true);
    std::vector<value> in{chars((there.root() / "one.txt").string()), chars(target)};
    zelv::lookup_builtin_function("movefile")(in, out);
    // Without 'f' the move across file systems fails with a message, and the source must still be
    // there.
    EXPECT_FALSE(out[0]->as_bool());
    EXPECT_EQ(text_of(out[1]), (there.root() / "one.txt").string() + " : 权限被拒绝。请使用 'f' 选项覆盖。");
    EXPECT_TRUE(stdfs::exists(there.root() / "one.txt"));

    in = {chars((there.root() / "tree").string()), chars(target), chars("f")};
    // Fresh slots, so a result left from the first call cannot pass for one of the second.
    out = slots(2, true);
    zelv::lookup_builtin_function("movefile")(in, out);
    EXPECT_FALSE(out[0]->as_bool());
    EXPECT_EQ(text_of(out[1]), (there.root() / "tree").string() + " : 权限被拒绝。");
    // The status is false, yet the contents must have arrived: tree itself becomes moved, so
    // in/deep.txt lies directly below it.
    std::ifstream deep(here.root() / "moved/in/deep.txt");
    std::string text;
    deep >> text;
    EXPECT_EQ(text, "deep");
    EXPECT_TRUE(stdfs::exists(here.root() / "moved/top.txt"));
    // The files are gone from the source once copied.
    EXPECT_FALSE(stdfs::exists(there.root() / "tree/in/deep.txt"));
    EXPECT_TRUE(stdfs::is_directory(there.root() / "tree/in"));  // folders stay, emptied
}

// With outputs requested, a failure comes back as false in the first slot and a text in the third.
// Both paths are missing here, and the message names the source by its full path.
TEST(Copyfile, StatusModeReportsTheSourceFirst) {
    scratch s;
    auto out = slots(3, true);
    std::vector<value> in{chars("nosrc"), chars("nodst")};
    zelv::lookup_builtin_function("copyfile")(in, out);
    EXPECT_FALSE(out[0]->as_bool());
    EXPECT_EQ(text_of(out[2]), "File'" + (s.root() / "nosrc").string() + "'Does Not Exist.");
    // Asking for more than three outputs is an error of the call itself, so it is raised and not
    // returned as a status.
    EXPECT_EQ(failure("copyfile", {chars("a")}, 4, true), "输出参数过多。");
}

TEST(Registration, FolderBuiltins) {
    const char* names[] = {"zelvararoot", "vezadoroot", "copyfile", "dir", "exist", "fileparts", "filesep", "fullfile",
                           "genpath", "isfile", "isfolder", "mkdir", "movefile", "rmdir"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        zelv::BuiltinFunction plain = nullptr, prefixed = nullptr;
        ASSERT_TRUE(zelv::lookup_shared_function(name, plain));
        ASSERT_TRUE(zelv::lookup_shared_function((std::string("builtin::") + name).c_str(), prefixed));
        EXPECT_EQ(plain, prefixed);
        const char* help = zelv::lookup_help(name);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(std::string(help).rfind(std::string("\n") + name + " ", 0), 0u);
    }
    zelv::BuiltinFunction a = nullptr, b = nullptr;
    zelv::lookup_shared_function("zelvararoot", a);
    zelv::lookup_shared_function("vezadoroot", b);
    // Both names must lead to one function, so a change to either applies to both.
    EXPECT_EQ(a, b);
    EXPECT_NE(std::string(zelv::lookup_help("zelvararoot")).find("zelvararoot Zelvara根文件夹。"), std::string::npos);
}

}  // namespace
