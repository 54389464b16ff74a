// Plug-in, extension-builder, lookup and desktop builtins against a small fake kernel and
// front-end that record what is asked and sent.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "fs_support.hpp"
#include "pathtools/pathtools.hpp"

namespace {

using namespace fs_test;
namespace stdfs = std::filesystem;
using handler = std::function<void*(void*)>;

// Keys answered by the test's handlers; the output streams are recorded.
struct fake_kernel {
    std::map<std::string, handler> kernel, front_end;
    std::string out, err;
    // Text collected per stream number from the flush requests, with later writes appended to
    // earlier ones.
    std::map<int, std::string> channels;
    std::vector<std::string> asked;

    // The query hooks are plain function pointers and cannot carry an object, so they find the
    // fake through this static pointer. One fake may be alive at a time: a second would take over
    // the pointer and clear it when destroyed.
    static fake_kernel*& current() {
        static fake_kernel* k = nullptr;
        return k;
    }
    // A key without a handler answers null, just as a handler that returns null does. Tests use
    // this to play a front-end that does not know a request.
    static void* answer(std::map<std::string, handler>& keys, const std::string& key, void* arg) {
        auto it = keys.find(key);
        return it == keys.end() ? nullptr : it->second(arg);
    }
    static void* f2k(const std::string& key, void* arg) {
        fake_kernel& k = *current();
        k.asked.push_back(key);
        // Static, so that its address is still valid after the return. The stream requests answer
        // with it to give a non-null result.
        static int ok = 1;
        // The comma operator appends the text first and then returns the address of ok.
        if (key == "write_to_cout") return k.out += *static_cast<std::string*>(arg), &ok;
        if (key == "write_to_cerr") return k.err += *static_cast<std::string*>(arg), &ok;
        if (key == "write_io_flush") {
            auto* rec = static_cast<zelv::stream_write_record*>(arg);
            k.channels[*rec->stream] += *rec->text;
            return &ok;
        }
        return answer(k.kernel, key, arg);
    }
    static void* k2f(const std::string& key, void* arg) { return answer(current()->front_end, key, arg); }
    fake_kernel() {
        // The pointer is set before the hooks are installed, because f2k and k2f dereference it
        // without a check.
        current() = this;
        zelv::global::set_core_query_function(&f2k, &k2f);
    }
    ~fake_kernel() {
        current() = nullptr;
        // Removes both hooks, so that later tests in this program do not call into a fake that no
        // longer exists.
        zelv::global::set_core_query_function(nullptr, nullptr);
    }
};

// Returns the exception text, or "" when the call returns normally. The slots are passed in
// ready-made, so a test chooses both their number and whether they are requested.
std::string caught(const char* name, std::vector<value> in, std::vector<std::shared_ptr<za_obj>> out) {
    try {
        zelv::lookup_builtin_function(name)(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The plug-in root of the test plug-ins while alive.
struct plugin_root {
    // The last argument overwrites a value already set in the environment, so the test plug-ins
    // are used on every machine.
    plugin_root() { setenv("ZELV_PLUGIN_PATH", ZV_FS_PLUGIN_ROOT, 1); }
    ~plugin_root() { unsetenv("ZELV_PLUGIN_PATH"); }
};

TEST(PluginBuiltins, LoadUnloadCallAndCodes) {
    fake_kernel k;
    plugin_root root;
    // The manager is global and outlives this test, so each plug-in loaded below is also unloaded
    // before the end.
    auto& manager = zelv::global::plugin_mgr();
    EXPECT_EQ(call("load_plugin", {chars("PathP")})->as_double(), 0);
    EXPECT_TRUE(manager.is_loaded("PathP"));
    EXPECT_EQ(k.out, "");
    // Loading a plug-in twice is not raised as an error: the call returns a non-zero code and
    // prints the manager's message.
    EXPECT_EQ(call("load_plugin", {chars("PathP")})->as_double(), 100);
    EXPECT_EQ(k.out, manager.error_msg() + "\n");
    EXPECT_FALSE(manager.error_msg().empty());

    // Functions of loaded plug-ins: called with the inputs, found by is_plugin_function.
    EXPECT_EQ(call("plugin_call", {chars("p_answer"), num(1), num(2)})->as_double(), 44);
    EXPECT_TRUE(call("is_plugin_function", {chars("p_answer")})->as_bool());
    EXPECT_FALSE(call("is_plugin_function", {chars("sin")})->as_bool());
    EXPECT_TRUE(call("is_plugin_loaded", {str("PathP")})->as_bool());
    k.out.clear();
    std::string text;
    zelv::fs::print_which("p_answer", text);
    EXPECT_EQ(k.out, "插件函数 [p_answer]\n");

    k.out.clear();
    EXPECT_EQ(call("unload_plugin", {chars("PathP")})->as_double(), 0);
    EXPECT_FALSE(manager.is_loaded("PathP"));
    EXPECT_EQ(call("unload_plugin", {chars("PathP")})->as_double(), 101);
    // The buffer was cleared before both unload calls, so this also shows that the successful one
    // printed nothing.
    EXPECT_EQ(k.out, manager.error_msg() + "\n");

    // A failing finishing entry still unloads, with a warning.
    EXPECT_EQ(call("load_plugin", {chars("Fini3")})->as_double(), 0);
    // The finishing entry's failure reaches the caller as a return code and a warning instead of
    // an exception, and the plug-in is gone all the same.
    EXPECT_EQ(call("unload_plugin", {chars("Fini3")})->as_double(), 6);
    EXPECT_EQ(k.channels[zelv::ZELV_IO_WARNING], "插件 Fini3 已卸载。但其析构句柄（zxPluginFini）返回非 0 值。\n");
    EXPECT_FALSE(manager.is_loaded("Fini3"));
}

TEST(PluginBuiltins, FailuresAndArguments) {
    fake_kernel k;
    plugin_root root;
    // try_load_plugin reports instead of raising; load_plugin raises the manager's reason.
    auto out = slots(2, true);
    std::vector<value> in{chars("NoSuch")};
    zelv::lookup_builtin_function("try_load_plugin")(in, out);
    EXPECT_FALSE(out[0]->as_bool());
    EXPECT_FALSE(out[1]->as_string().empty());
    // Compares the two builtins with each other, not with a literal, so the manager may reword its
    // reason freely.
    EXPECT_EQ(failure("load_plugin", {chars("NoSuch")}, 1, true), out[1]->as_string());
    // try_load_plugin stores its answer also when none was requested.
    auto unrequested = slots(1, false);
    zelv::lookup_builtin_function("try_load_plugin")(in, unrequested);
    EXPECT_EQ(unrequested[0]->type(), zelv::ZA_LOGICAL);

    struct Case { const char* name; std::vector<value> in; std::size_t outs; const char* message; };
    // Messages are compared in full, punctuation included: plugin_call reports a missing input
    // without the final full stop that load_plugin and is_plugin_function use.
    const Case cases[] = {
        {"plugin_call", {}, 1, "输入参数过少"},
        {"plugin_call", {chars("sin"), num(1)}, 1, "未定义的函数 sin"},
        {"plugin_call", {num(1)}, 1, "参数 1 不是合法的字符串"},
        {"load_plugin", {num(1)}, 1, "参数 1 不是合法的字符串"},
        {"load_plugin", {}, 1, "输入参数过少。"},
        {"load_plugin", {chars("P")}, 2, "输出参数过多。"},
        {"try_load_plugin", {chars("P")}, 3, "输出参数过多。"},
        {"unload_plugin", {chars("P"), chars("Q")}, 1, "输入参数过多。"},
        {"unload_plugin", {num(2)}, 1, "参数 1 不是合法的字符串"},
        {"is_plugin_loaded", {num(5)}, 1, "插件名必须为字符串标量或字符向量。"},
        {"is_plugin_function", {num(5)}, 1, "参数 1 必须为字符串或字符数组。"},
        {"is_plugin_function", {}, 1, "输入参数过少。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure(c.name, c.in, c.outs, true), c.message);
    }
}

// The kernel's simulation status text, as the debugger would have stored it.
struct stored_status {
    std::string text;
    fake_kernel& k;
    explicit stored_status(fake_kernel& kernel) : k(kernel) {
        // The handler keeps a pointer to this object and hands out the address of its text. A test
        // can therefore change the text between calls, but the object must stay in place and alive
        // while queries can arrive.
        k.kernel["read_simu_db_status"] = [this](void*) -> void* { return &text; };
    }
};

TEST(SimulationStatus, FieldsFromTheStoredText) {
    fake_kernel k;
    stored_status s(k);
    struct Case { const char* text; const char* fields; };
    // Fields come out in a fixed order whatever their order in the text. Strings holding a number
    // count, even with spaces as in " 0 ", but true, 1.5 and a nested object are dropped, and so
    // is the unknown dbStep. Text that is not one complete JSON object gives no fields at all,
    // even when its first pair could be read.
    const Case cases[] = {
        {R"({"Isdbon": 1, "Isdbback": 0, "Isdboff": 1})", "Isdbon=1 Isdboff=1 Isdbback=0"},
        {R"({"Isdbon": 2, "Isdboff": "1", "Isdbback": -1})", "Isdbon=1 Isdboff=1 Isdbback=1"},
        {R"({"Isdbon": true, "Isdboff": 1.5, "Isdbback": {"a": 1}})", ""},
        {R"({"Isdbon": " 0 ", "dbStep": 1})", "Isdbon=0"},
        {R"({"Isdbon": 1)", ""},
        {R"({"Isdbon": 1} trailing)", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.text = c.text;
        auto v = call("getSimuStatus", {});
        ASSERT_EQ(v->type(), zelv::ZA_STRUCT);
        const auto& st = v->payload<zelv::structure>();
        // The result stays a 1x1 struct even when it has no fields, as for empty text.
        EXPECT_EQ(st.rows() * st.cols(), 1);
        std::string got;
        for (const std::string& f : st.fieldnames())
            got += (got.empty() ? "" : " ") + f + "=" + std::to_string(st.get_field(f)->as_bool());
        // The values pass through as_bool above, so 2 and -1 both show as 1.
        EXPECT_EQ(got, c.fields);
    }
    // Unusable status text is not reported on either output stream; the missing fields are its one
    // sign here.
    EXPECT_EQ(k.out + k.err, "");
}

TEST(SimulationStatus, ProgressRequestSentToTheFrontEnd) {
    fake_kernel k;
    // Must match the layout of what setSimuStatus sends, since the handler casts an untyped
    // pointer to it. A null member means that this part was left out.
    struct request { const char* status; const std::int32_t* progress; };
    std::string sent_status;
    // -2 marks a null progress pointer. None of the table's inputs uses it, so it cannot be
    // mistaken for a number that was sent.
    int sent_progress = -2;
    unsigned char flag = 1;
    k.front_end["set_simu_status_progress"] = [&](void* arg) -> void* {
        const auto* r = static_cast<const request*>(arg);
        // Copies the values while the request is being handled, so the checks after the call do
        // not depend on how long its pointers stay valid.
        sent_status = r->status ? r->status : "<none>";
        sent_progress = r->progress ? *r->progress : -2;
        return &flag;
    };
    struct Case { value status, prog; const char* want_status; int want_progress; };
    // Progress outside 0 to 100 is left out instead of refused: 100 arrives as 100, while 101 and
    // -1 arrive as null and the status is still sent. An empty status likewise becomes null.
    // Logical and int8 values are accepted as numbers.
    const Case cases[] = {
        {chars("run"), num(100), "run", 100},
        {str("run"), num(101), "run", -2},
        {chars("run"), num(-1), "run", -2},
        {chars(""), num(50), "<none>", 50},
        {chars("x"), logical(true), "x", 1},
        {chars("x"), scalar<std::int8_t>(7), "x", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want_status);
        EXPECT_TRUE(call("setSimuStatus", {c.status, c.prog})->as_bool());
        EXPECT_EQ(sent_status, c.want_status);
        EXPECT_EQ(sent_progress, c.want_progress);
    }
    flag = 0;
    EXPECT_FALSE(call("setSimuStatus", {chars("x"), num(5)})->as_bool());
    k.front_end.clear();
    // With its handler gone the front-end answers null, and the builtin reports this as false, the
    // same as an explicit refusal.
    EXPECT_FALSE(call("setSimuStatus", {chars("x"), num(5)})->as_bool());
}

TEST(SimulationStatus, ArgumentErrors) {
    fake_kernel k;
    struct Case { const char* name; std::vector<value> in; std::size_t outs; const char* message; };
    // A fraction such as 50.5 raises an error, although a whole number out of range does not, and
    // the text "50" is not converted. When both arguments are wrong, the first one is reported.
    const Case cases[] = {
        {"getSimuStatus", {num(1)}, 1, "输入参数过多。"},
        {"getSimuStatus", {}, 2, "输出参数过多。"},
        {"setSimuStatus", {chars("x"), num(50.5)}, 1, "参数 2 必须为 [0,100] 的整数值。"},
        {"setSimuStatus", {chars("x"), chars("50")}, 1, "参数 2 必须为 [0,100] 的整数值。"},
        {"setSimuStatus", {num(5), num(50)}, 1, "参数 1 必须为文本。"},
        {"setSimuStatus", {num(5), num(50.5)}, 1, "参数 1 必须为文本。"},
        {"setSimuStatus", {strs(1, 2, {"a", "b"}), num(50)}, 1, "参数 1 必须为文本。"},
        {"setSimuStatus", {chars("x")}, 1, "输入参数过少。"},
        {"setSimuStatus", {chars("x"), num(1), num(2)}, 1, "输入参数过多。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure(c.name, c.in, c.outs, true), c.message);
    }
}

// Names the front-end received with "edit", joined by '|'; "<none>" when nothing was sent.
struct edit_front_end {
    std::string sent = "<none>";
    std::list<std::string> path;
    explicit edit_front_end(fake_kernel& k) {
        k.front_end["edit"] = [this](void* arg) -> void* {
            sent.clear();
            // The names arrive as an array of C strings ended by a null pointer. Each gets a ';'
            // of its own, so one empty name shows as ";" and cannot be confused with an empty
            // array.
            for (auto* p = static_cast<const char* const*>(arg); *p; ++p) sent += (sent.empty() ? "" : "|") + std::string(*p) + ";";
            return nullptr;
        };
        k.kernel["pl_path_list"] = [this](void*) -> void* { return &path; };
    }
};

std::vector<value> names(std::initializer_list<const char*> list) {
    std::vector<value> v;
    for (const char* n : list) v.push_back(chars(n));
    return v;
}

TEST(Edit, NamesSentToTheFrontEnd) {
    scratch s;
    s.file("here.m");
    s.file("lib/only_on_path.m");
    s.file("lib/here.m");
    s.file("lib2/only_on_path.m");
    s.file("notes.txt");
    stdfs::create_directories(s.root().string() + "/sub");
    fake_kernel k;
    edit_front_end fe(k);
    // Both directories hold only_on_path.m, so the expected result shows that the earlier path
    // entry wins.
    fe.path = {s.root().string() + "/lib", s.root().string() + "/lib2"};
    struct Case { std::vector<value> in; std::string sent; };
    // Duplicates are judged after the extension is added: "a", "b", "a.m" become a.m, b.m, a.m,
    // and the last is dropped. A name with a dot keeps its form, even "dot." with nothing after
    // it. No input at all sends a single empty name.
    const Case cases[] = {
        {{}, ";"},
        {names({"a", "b", "a.m"}), "a.m;|b.m;"},
        {names({"a.m", "a"}), "a.m;"},
        {names({"notes.txt", "dot."}), "notes.txt;|dot.;"},
        {names({"here"}), "here.m;"},
        {names({"only_on_path"}), s.root().string() + "/lib/only_on_path.m;"},
        {{str("new_one")}, "new_one.m;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // Reset for each row, so that a call sending nothing cannot pass on the names left by the
        // row before.
        fe.sent = "<none>";
        EXPECT_EQ(caught("edit", c.in, slots(1, false)), "");
        EXPECT_EQ(fe.sent, c.sent);
    }
}

TEST(Edit, RefusedNamesSendNothing) {
    scratch s;
    stdfs::create_directories(s.root().string() + "/sub");
    fake_kernel k;
    edit_front_end fe(k);
    std::vector<value> many, too_many;
    // Puts f0 to f127 into many and f128 into too_many. With many appended below, too_many holds
    // 129 different names, one above the limit.
    for (int i = 0; i < 129; ++i) (i < 128 ? many : too_many).push_back(chars("f" + std::to_string(i)));
    too_many.insert(too_many.end(), many.begin(), many.end());
    std::vector<value> repeated = many;
    // The 129th input, but f0 also becomes f0.m, so 128 different names remain and the call is
    // accepted.
    repeated.push_back(chars("f0.m"));
    struct Case { std::vector<value> in; std::size_t outs; bool requested; const char* message; };
    const Case cases[] = {
        {names({"ok", "sub"}), 1, false, "无法编辑目录 sub"},
        {names({"ok", "missing/f"}), 1, false, "找不到 'missing/f' 和 'missing/f.m'"},
        {too_many, 1, false, "edit 输入的文件名数量必须不超过 128 个。"},
        {names({""}), 1, false, "文件名必须为非空字符向量或字符串标量。"},
        {{chars("a"), num(1)}, 1, false, "文件名称必须为字符向量或字符串标量。"},
        {names({"a"}), 1, true, "输出参数过多。"},
        {names({"a"}), 2, false, "输出参数过多。"},
        {names({"a"}), 0, false, "输出参数过少。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(caught("edit", c.in, slots(c.outs, c.requested)), c.message);
        // The marker is not reset between rows, so a send by any earlier row would show up too. In
        // the rows starting with "ok" the first name is fine, which shows that all names are
        // checked before any is sent.
        EXPECT_EQ(fe.sent, "<none>");
    }
    // 128 different names, and repeats that do not count, are sent.
    EXPECT_EQ(caught("edit", repeated, slots(1, false)), "");
    EXPECT_EQ(std::count(fe.sent.begin(), fe.sent.end(), ';'), 128);
}

// The command line for an installation root holding characters the shell reads.
TEST(ZvxBuilder, RootAndNamesReachTheShellQuoted) {
    fake_kernel k;
    struct Case { const char* root; std::vector<std::string> words; std::string command; };
    // The root sits inside double quotes, where $, " and ` get a backslash. File names and options
    // that need it are put in single quotes: in it's.c the quote is closed, an escaped ' is added
    // and the quote reopened. With -c the output is an object file and the linking options
    // disappear. A .cpp source selects g++ in spite of CC=clang, and CXXFLAGS stays unquoted so
    // that it splits into several options.
    const Case cases[] = {
        {"/opt/z", {"x.c"},
         R"(gcc -o x.zvxa64 -fPIC -shared -O3 -I"/opt/z/include" -I"/opt/z/zvx/include" x.c -L"/opt/z/lib" -lzvx 2>&1)"},
        {"/o$(id)/\"q`", {"-c", "it's.c", "-I$HOME"},
         R"(gcc -o 'it'\''s.o' '-I$HOME' -fPIC -c -O3 -I"/o\$(id)/\"q\`/include" -I"/o\$(id)/\"q\`/zvx/include" 'it'\''s.c' 2>&1)"},
        {"/r", {"a.cpp", "CXXFLAGS=-Wall -g", "LDFLAGS=-s", "LDLIBS=-lm -lrt", "CC=clang"},
         R"(g++ -o a.zvxa64 -fPIC -shared -O3 -I"/r/include" -I"/r/zvx/include" -Wall -g a.cpp -L"/r/lib" -s -lzvx -lm -lrt 2>&1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        setenv("ZELV_PATH", c.root, 1);
        zelv::fs::ZvxBuildOptions o;
        std::vector<std::string> sources;
        // Parsing fills the options and sources, and preparing completes them for the command. A
        // failure in either stops the test, since the later steps need their results.
        ASSERT_EQ(zelv::fs::parseZvxOptions(c.words, o, sources, zelv::fs::printZvxText), 0);
        ASSERT_EQ(zelv::fs::prepareZvxBuild(o, sources, zelv::fs::printZvxText), 0);
        EXPECT_EQ(zelv::fs::buildCompileCommand(o, sources), c.command);
    }
    unsetenv("ZELV_PATH");
}

TEST(ZvxBuilder, RunsTheCompilerAndReports) {
    scratch s;
    fake_kernel k;
    std::vector<std::string> unloaded;
    k.kernel["unregister_zvx_function_soft"] = [&](void* arg) -> void* {
        unloaded.push_back(static_cast<const char*>(arg));
        return nullptr;
    };
    // The root need not exist, because CC is replaced by false, echo or true and nothing is really
    // compiled.
    setenv("ZELV_PATH", "/nonexistent", 1);
    // A compiler that fails: silent mode shows only the failure report.
    EXPECT_EQ(zelv::fs::zvxMain({"-q", "CC=false", "m.c"}, zelv::fs::unloadBuiltModule), 1);
    EXPECT_EQ(k.out, "zvx：执行如下命令出现了错误：\n"
                     "false -o m.zvxa64 -fPIC -shared -O3 -I\"/nonexistent/include\" -I\"/nonexistent/zvx/include\" m.c "
                     "-L\"/nonexistent/lib\" -lzvx 2>&1\n");
    // The module is unloaded although the compiler failed, so unloading does not wait for a
    // successful build.
    EXPECT_EQ(unloaded, std::vector<std::string>{"m"});
    // A compiler that succeeds and prints: its text, then the success line; a plug-in unloads nothing.
    k.out.clear();
    // CC may hold several words: the shell runs echo with "built" and the remaining command line,
    // so the printed text reveals the options, including the main.so output name that -plugin
    // selects.
    EXPECT_EQ(zelv::fs::zvxMain({"-plugin", "CC=echo built", "m.c"}, zelv::fs::unloadBuiltModule), 0);
    EXPECT_EQ(unloaded.size(), 1u);
    EXPECT_NE(k.out.find("built -o main.so"), std::string::npos);
    EXPECT_TRUE(k.out.ends_with("\n\nzvx：编译成功。\n"));
    // A name that would run a second command stays one file name.
    k.out.clear();
    // Without quoting, the shell would split this name at the semicolons and run touch, leaving
    // the file that the next check looks for.
    EXPECT_EQ(zelv::fs::zvxMain({"CC=true", "a;touch hacked;.c"}, nullptr), 0);
    EXPECT_FALSE(stdfs::exists("hacked"));
    unsetenv("ZELV_PATH");
}

TEST(Which, KindsInLookupOrder) {
    fake_kernel k;
    std::string path_text;
    bool internal = false;
    k.kernel["pl_which"] = [&](void*) -> void* { return &path_text; };
    k.kernel["pl_which_all"] = [&](void*) -> void* { return &path_text; };
    k.kernel["is_internal_script_tl"] = [&](void*) -> void* { return &internal; };
    struct Case { const char* name; std::string path; bool internal; const char* first; const char* all; };
    // Files on the path come first, then internal scripts, then builtins. print_which stops at the
    // first kind that matches, while print_which_all goes on: with two disp.m files on the path it
    // also lists the builtin.
    const Case cases[] = {
        {"disp", "", false, "内置函数 [disp]\n", "内置函数 [disp]\n"},
        {"disp", "/a/disp.m\n/b/disp.m\n", false, "/a/disp.m\n/b/disp.m\n", "/a/disp.m\n/b/disp.m\n内置函数 [disp]\n"},
        {"tl", "", true, "顶层空间内部脚本 [tl]\n", "顶层空间内部脚本 [tl]\n"},
        {"disp", "", true, "顶层空间内部脚本 [disp]\n", "顶层空间内部脚本 [disp]\n内置函数 [disp]\n"},
        {"nosuch", "", false, "'nosuch' 未定义。\n", "'nosuch' 未定义。\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        path_text = c.path;
        internal = c.internal;
        std::string text;
        k.out.clear();
        zelv::fs::print_which(c.name, text);
        EXPECT_EQ(k.out, c.first);
        k.out.clear();
        // The assignment empties text and passes it on in one step, so nothing from the
        // print_which call is carried over.
        zelv::fs::print_which_all(c.name, text = "");
        EXPECT_EQ(k.out, c.all);
        std::vector<std::string> lines;
        zelv::fs::list_which_all(c.name, lines);
        std::string joined;
        for (const auto& l : lines) joined += l + "\n";
        // For an undefined name list_which_all returns no lines, whereas the printing functions
        // write a message. That message begins with a quote mark, which is how its row is
        // recognised here.
        EXPECT_EQ(joined, std::string(c.all).starts_with("'") ? "" : c.all);
    }
}

TEST(Manual, MissingFileIsReportedNotRaised) {
    fake_kernel k;
    // The test program's installation root has no manual.
    EXPECT_EQ(caught("manual", {}, slots(1, false)), "");
    EXPECT_EQ(k.err, "文件 manual.txt 不存在。 \n");
    EXPECT_EQ(k.out, "");
}

}  // namespace
