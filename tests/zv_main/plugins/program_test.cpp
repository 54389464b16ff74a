// The real program with the fake plug-in root: required plug-ins loaded at start-up, listed and
// described; encrypted function files written by zpcode and run in a later session.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// build/tests/bin/<test> -> build/bin/zelvara
fs::path program() {
    // readlink does not terminate its result, so one byte is held back for the zero written at
    // buf[n]. On failure the empty path makes the fixture skip its tests.
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return fs::path(buf).parent_path().parent_path().parent_path() / "bin" / "zelvara";
}

// Binary mode matters because the same helper reads program output and the bytes of .zp files.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own scratch folder, named by process id and test name, with a private home
// inside it.
struct program_run : testing::Test {
    fs::path dir;
    void SetUp() override {
        // The skip returns before dir is set, and TearDown still runs afterwards, hence its check
        // for an empty path.
        if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
        dir = fs::temp_directory_path() / ("zv_plugprog_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "home");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Output and error of `zelvara -r command`, run in the scratch folder.
    std::string run(const std::string& command, const char* plugin_path = ZV_PLUGINS_FAKE_ROOT) {
        const fs::path out = dir / "out.txt";
        // Folder and environment are changed only in the child, so each call can use another
        // plug-in root without disturbing the test process.
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            // Both streams share one open file and its offset, so they append after each other
            // instead of overwriting.
            dup2(fd, 2);
            // With the null device as input, a program that reads input meets its end at once
            // instead of waiting for a terminal.
            const int null_in = open("/dev/null", O_RDONLY);
            dup2(null_in, 0);
            // _exit skips the exit handlers and stdio buffers inherited from the test process,
            // which would otherwise run or flush twice.
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("HOME", (dir / "home").c_str(), 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            // Null removes the variable and "" sets it to empty text, so the two cases can be
            // tested apart.
            if (plugin_path)
                setenv("ZELV_PLUGIN_PATH", plugin_path, 1);
            else
                unsetenv("ZELV_PLUGIN_PATH");
            const std::string exe = program().string();
            execl(exe.c_str(), exe.c_str(), "-r", command.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails, because on success it does not return.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return read_all(out);
    }
};

// The command itself loads nothing, so the "[*]" beside Vellorin shows that start-up did. Opt has
// "[ ]", and a plug-in without a description gets the placeholder text.
TEST_F(program_run, required_plugin_is_loaded_and_listed) {
    const std::string text = run("list_plugins");
    EXPECT_NE(text.find("  状态  插件名称"), std::string::npos) << text;
    EXPECT_NE(text.find("  [*]   维洛林(Vellorin)  fake required plug-in\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  [ ]   Opt"), std::string::npos) << text;
    EXPECT_NE(text.find("(暂无说明)"), std::string::npos) << text;
    // zvqmflow is not installed in this root: start-up says nothing about it
    EXPECT_EQ(text.find("zvqmflow"), std::string::npos) << text;
}

// Both calls run in one session: Vellorin, loaded at start-up, lists its functions, and Opt, which
// is only installed, gives the error.
TEST_F(program_run, plugin_help_lists_the_functions_of_a_loaded_plugin) {
    const std::string text = run("plugin_help('Vellorin'); plugin_help('Opt')");
    EXPECT_NE(text.find("插件 [Vellorin] 提供的函数："), std::string::npos) << text;
    EXPECT_NE(text.find("vel_answer"), std::string::npos) << text;
    EXPECT_NE(text.find("vel_other"), std::string::npos) << text;
    EXPECT_NE(text.find("错误: 无法显示插件帮助，因为此插件未被加载。\n"), std::string::npos) << text;
}

// Every row is a new process, so the variable vel_answer set in one row cannot hide the function
// in another. The rows cover calls with and without parentheses, a function handle, and an
// assignment that takes over the name.
TEST_F(program_run, loaded_plugin_functions_are_called_by_name) {
    struct Case {
        const char* command;
        const char* expected;
    };
    const Case cases[] = {
        {"disp(vel_answer())", "42\n"},
        {"x = vel_other(1, 2) + 1; disp(x)", "43\n"},
        {"disp(vel_answer + 1)", "43\n"},
        {"h = @vel_answer; disp(h())", "42\n"},
        {"vel_answer = 5; disp(vel_answer)", "5\n"},
        // Opt is installed but not loaded: its functions are unknown names
        {"opt_solve(1)", "opt_solve 是未定义的变量或函数。"},
    };
    for (const auto& c : cases) {
        const std::string text = run(c.command);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.command << "\n" << text;
    }
}

// "list_plugin" and "plugin_hel" each lack one final letter and lead to the full name's help,
// while "zz" is close to nothing and gets the plain not-found text.
TEST_F(program_run, help_of_a_mistyped_name_shows_the_close_names) {
    struct Case {
        const char* command;
        const char* expected;
    };
    const Case cases[] = {
        {"help list_plugin", "\n----- 命令 list_plugin 未找到，以下显示的是 list_plugins 的帮助 ----- \n"
                             "\nlist_plugins 列出已安装的插件。"},
        {"help plugin_hel", "----- 命令 plugin_hel 未找到，以下显示的是 plugin_help 的帮助 -----"},
        {"help zz", "未找到命令 zz 相关的帮助文档。\n\n"},
    };
    for (const auto& c : cases) {
        const std::string text = run(c.command);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.command << "\n" << text;
    }
}

TEST_F(program_run, without_plugins_start_up_is_quiet) {
    for (const char* root : {static_cast<const char*>(nullptr), ""}) {
        const std::string text = run("list_plugins", root);
        // Full equality, not a search, so any extra line printed at start-up fails the test.
        EXPECT_EQ(text, "提示：未检测到任何插件。请确保插件位于软件安装目录的 plugins 文件夹下。\n")
            << (root ? "empty" : "unset");
    }
}

// Each run is a separate process, so nothing but the files in the scratch folder carries over from
// writing to running.
TEST_F(program_run, encrypted_function_file_runs_in_a_later_session) {
    fs::create_directories(dir / "src");
    std::ofstream(dir / "src" / "twice.m") << "function y = twice(x)\n  y = 2*x;\nend\n";
    run("zpcode('src/twice.m')");
    // The result lands in the current folder, not beside src/twice.m. The reads below need the
    // file, hence the assert.
    ASSERT_TRUE(fs::exists(dir / "twice.zp"));
    const std::string bytes = read_all(dir / "twice.zp");
    EXPECT_EQ(bytes.rfind("ZPFILE v100 ", 0), 0u);
    EXPECT_EQ(bytes.find("2*x"), std::string::npos);
    // With the source gone, only twice.zp can supply the function.
    fs::remove(dir / "src" / "twice.m");
    // Comparing with the output of disp(42) avoids fixing the number format here; 2 * 21 gives the
    // same 42.
    EXPECT_EQ(run("disp(twice(21))"), run("disp(42)"));

    // a script, and a file whose body was damaged after writing
    std::ofstream(dir / "setter.m") << "answer_value = 7;\n";
    run("zpcode('setter.m')");
    fs::remove(dir / "setter.m");
    EXPECT_EQ(run("setter; disp(answer_value)"), run("disp(7)"));
    std::string damaged = read_all(dir / "twice.zp");
    // Flips a single bit near the end. The length and the leading header text stay as they were,
    // so the refusal has to come from a check of the content.
    damaged[damaged.size() - 20] = static_cast<char>(damaged[damaged.size() - 20] ^ 0x40);
    std::ofstream(dir / "twice.zp", std::ios::binary | std::ios::trunc) << damaged;
    const std::string refused = run("disp(twice(21))");
    EXPECT_NE(refused.find("twice.zp 是无效的 ZP 文件，无法执行。"), std::string::npos) << refused;
}

TEST_F(program_run, zpcode_warnings_and_folders) {
    fs::create_directories(dir / "src" / "sub");
    std::ofstream(dir / "src" / "a.m") << "a = 1;\n";
    std::ofstream(dir / "src" / "B.M") << "b = 1;\n";
    std::ofstream(dir / "src" / "c.txt") << "c\n";
    std::ofstream(dir / "src" / "sub" / "d.m") << "d = 1;\n";
    // The folder call takes a.m and B.M, whatever the case of the extension, but skips c.txt and
    // does not descend into sub. In the last call the refusal of x.txt does not stop missing.m
    // from being tried.
    const std::string text = run("zpcode('-inplace'); zpcode('src'); zpcode('x.txt', 'missing.m')");
    EXPECT_TRUE(fs::exists(dir / "a.zp"));
    EXPECT_TRUE(fs::exists(dir / "B.zp"));
    EXPECT_FALSE(fs::exists(dir / "c.zp"));
    EXPECT_FALSE(fs::exists(dir / "d.zp"));
    EXPECT_NE(text.find("仅支持将 M 文件转化为 ZP 文件。"), std::string::npos) << text;
    EXPECT_NE(text.find("生成失败，无法打开文件 'missing.m'"), std::string::npos) << text;

    // As the last argument the flag puts the result beside its source instead of in the current
    // folder.
    run("zpcode('src/a.m', '-inplace')");
    EXPECT_TRUE(fs::exists(dir / "src" / "a.zp"));

    // a bare name is looked up on the search path (the current folder is on it)
    std::ofstream(dir / "byname.m") << "function y = byname(x)\n  y = x;\nend\n";
    // One name that cannot be found does not keep the other from being converted.
    const std::string lookup = run("zpcode('byname', 'nowhere_to_be_found')");
    EXPECT_TRUE(fs::exists(dir / "byname.zp"));
    EXPECT_NE(lookup.find("无法找到 'nowhere_to_be_found' 对应的 M 文件。"), std::string::npos) << lookup;

    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"zpcode(1)", "输入参数必须为字符串标量或字符向量。"},
        {"zpcode()", "输入参数过少。"},
        {"r = zpcode('src/a.m')", "输出参数过多。"},
        {"zpcode('-inplace', 'nothing_here')", "无法找到 '-inplace' 对应的 M 文件。"},
    };
    // In the '-inplace' row the flag comes first, so it is looked up as a file name; it counts as
    // an option only at the end.
    for (const auto& c : cases) {
        const std::string errors = run(c.command);
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.command << "\n" << errors;
    }
}

TEST_F(program_run, help_of_variables_builtins_and_encrypted_files) {
    std::ofstream(dir / "withdoc.m") << "function y = withdoc(x)\n% WITHDOC doubles its input.\n  y = 2*x;\nend\n";
    std::ofstream(dir / "nodoc.m") << "function y = nodoc(x)\n  y = x;\nend\n";
    run("zpcode('withdoc.m', 'nodoc.m')");
    // Both sources are deleted before any help is asked for, so the withdoc text must come from
    // the encrypted file.
    fs::remove(dir / "withdoc.m");
    fs::remove(dir / "nodoc.m");
    struct Case {
        const char* command;
        const char* expected;
    };
    const Case cases[] = {
        {"x = 1; help x", "x 是类型为 double 的变量。\n\n"},
        {"c = {1}; help c", "c 是类型为 cell 的变量。"},
        {"help zpcode", "zpcode(___, '-inplace')"},
        {"help list_plugins", "list_plugins 列出已安装的插件。"},
        {"help withdoc", "WITHDOC doubles its input."},
        {"help nodoc", "nodoc"},
        {"help q", "未找到命令 q 相关的帮助文档。\n\n[*] 可以试试 help help"},
        {"s = help('x')", "输出参数过多。"},
        {"help(1)", "功能名称必须为字符向量或字符串标量。"},
        {"help('a', 'b')", "输入参数过多。"},
        {"help", "[*] 使用 help <名称> 来获取函数或变量等相关的帮助，例如 help size"},
    };
    // Each row runs in a new process, which is why the rows about variables assign them in the
    // same command.
    for (const auto& c : cases) {
        const std::string text = run(c.command);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.command << "\n" << text;
    }
    // the encrypted file's source text is not shown as help
    EXPECT_EQ(run("help withdoc").find("2*x"), std::string::npos);
}

}  // namespace
