// Command-line options, the installation root and the exit status of zelv_main.
#include "eval/lifecycle.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

// Builds an argument vector as main receives it: the program name first and a null pointer last,
// which the count leaves out.
zelv::command_line parse(std::vector<std::string> words) {
    words.insert(words.begin(), "zelvara");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return zelv::parse_command_line(static_cast<int>(words.size()), argv.data());
}

struct error_case {
    std::vector<std::string> words;
    const char* error;
};

TEST(CommandLine, ConflictingOrBrokenOptionsAreRefused) {
    // Giving the same choice twice is refused with the same text as giving both, and "--nodesktop"
    // counts as "-nodesktop". Mixing -r or -s with -m is refused in either order. The last case
    // shows that options after a positional word are still examined.
    const error_case cases[] = {
        {{"-desktop", "-nodesktop"}, "不能同时指定或重复指定 -desktop 和 -nodesktop 选项。"},
        {{"-nodesktop", "-nodesktop"}, "不能同时指定或重复指定 -desktop 和 -nodesktop 选项。"},
        {{"--nodesktop", "-desktop"}, "不能同时指定或重复指定 -desktop 和 -nodesktop 选项。"},
        {{"-m", "a.m", "-m", "b.m"}, "不能重复指定 -m 选项。"},
        {{"-r", "x=1", "-s", "y=2"}, "不能重复指定 -r/-s 选项。若要执行多条指令请用分号连接。"},
        {{"-r", "x=1", "-m", "a.m"}, "不能同时指定 -r/-s 选项与 -m 选项。"},
        {{"-m", "a.m", "-s", "x=1"}, "不能同时指定 -r/-s 选项与 -m 选项。"},
        {{"-m"}, "选项 '-m' 缺少参数。"},
        {{"-r"}, "选项 '-r' 缺少参数。"},
        {{"-foo"}, "输入中含有未识别的选项 '-foo'。"},
        {{"a.m", "-x"}, "输入中含有未识别的选项 '-x'。"},
    };
    for (const auto& c : cases) {
        const auto cl = parse(c.words);
        EXPECT_EQ(cl.error_text, c.error) << c.words[0];
    }
}

TEST(CommandLine, ModesAndTexts) {
    auto cl = parse({"-r", "x = 1 + 2"});
    EXPECT_TRUE(cl.error_text.empty());
    EXPECT_TRUE(cl.batch && cl.command_seen && !cl.script_seen);
    EXPECT_EQ(cl.command_text, "x = 1 + 2");

    cl = parse({"-m", "run.m"});
    EXPECT_TRUE(cl.batch && cl.script_seen);
    EXPECT_EQ(cl.script_path, "run.m");

    cl = parse({"-nodesktop"});
    EXPECT_TRUE(cl.console && cl.desktop_choice_seen && !cl.batch);

    // Long options take one or two dashes and unambiguous abbreviations.
    cl = parse({"--desk"});
    EXPECT_TRUE(cl.error_text.empty());
    EXPECT_TRUE(cl.desktop_choice_seen && !cl.console);

    cl = parse({"-h", "-r", "x"});
    EXPECT_TRUE(cl.want_help);
    cl = parse({"--help"});
    EXPECT_TRUE(cl.want_help);
}

TEST(CommandLine, PositionalWordsBecomeTheOpenFileList) {
    // The option between the two names is taken out, and the names keep their order, joined by a
    // newline.
    auto cl = parse({"a.m", "-nodesktop", "b.txt"});
    EXPECT_TRUE(cl.error_text.empty());
    EXPECT_EQ(cl.open_file_list, "a.m\nb.txt");
    EXPECT_FALSE(cl.no_open_file);
    cl = parse({"-noopenfile", "a.m"});
    EXPECT_TRUE(cl.no_open_file);
}

TEST(CommandLine, ParsingTwiceStartsOver) {
    // getopt keeps its position between calls; each parse must begin at the first word.
    parse({"-r", "x"});
    const auto cl = parse({"-m", "s.m"});
    EXPECT_TRUE(cl.error_text.empty());
    EXPECT_EQ(cl.script_path, "s.m");
}

TEST(InstallRoot, TwoComponentsRemoved) {
    struct root_case {
        const char* path;
        const char* root;
    };
    // The last two components are cut: "/x/y/z/w" loses "w" and then "z", leaving "/x/y". A
    // backslash separates too, so "/a/b\c" loses "c" and "b" and leaves "/a". A path with too few
    // components gives an empty root.
    const root_case cases[] = {
        {"/opt/zelvara/bin/zelvara", "/opt/zelvara"},
        {"/bin/zelvara", ""},
        {"zelvara", ""},
        {"/a/b\\c", "/a"},
        {"/x/y/z/w", "/x/y"},
    };
    for (const auto& c : cases) EXPECT_EQ(zelv::root_of_program_path(c.path), c.root) << c.path;
}

// C linkage makes this name the program's own zelv_main, although the declaration stands inside an
// unnamed namespace.
extern "C" int zelv_main(int argc, char** argv);

TEST(MainEntry, HelpAndErrorsStartNothing) {
    // The arguments live in named strings because argv needs writable characters. The help option
    // comes with a command, and help has to win: the usage is printed and the status is 0.
    std::string prog = "zelvara", help = "-h", cmd = "-r", text = "quit_now", bad = "-foo";
    char* with_help[] = {prog.data(), help.data(), cmd.data(), text.data(), nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(zelv_main(4, with_help), 0);
    const std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("用法：zelvara [OPTIONS]\n"), std::string::npos);
    EXPECT_NE(usage.find("    -m MSCRIPT       - "), std::string::npos);
    // The usage ends with an empty line.
    EXPECT_EQ(usage.substr(usage.size() - 2), "\n\n");

    char* with_bad[] = {prog.data(), bad.data(), nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(zelv_main(2, with_bad), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "输入中含有未识别的选项 '-foo'。\n");
    // Neither call may have raised the quit request that a running command loop obeys.
    EXPECT_FALSE(zelv::CommandMailbox::instance().get_state_quit());
}

}  // namespace

namespace {

TEST(MessageLanguage, OnlyMessagesFollowTheLanguage) {
    // The environment and the locale belong to the whole process, so the change is made in a
    // forked child and cannot reach the other tests. The child reports back only through its exit
    // status, 0 when all checks hold.
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("LC_ALL", "", 1);
        // LC_ALL would override LC_MESSAGES, so it has to be absent before the call, and the check
        // below wants it absent afterwards too.
        unsetenv("LC_ALL");
        // Starts from a numeric locale with another name, so that finding "C" afterwards shows the
        // call itself set it.
        std::setlocale(LC_NUMERIC, "C.UTF-8");
        zelv::apply_message_language("de_DE");
        const char* language = std::getenv("LANGUAGE");
        const char* messages = std::getenv("LC_MESSAGES");
        const bool ok = language && std::string(language) == "de_DE" && messages &&
                        std::string(messages) == "de_DE" && std::getenv("LC_ALL") == nullptr &&
                        std::string(std::setlocale(LC_NUMERIC, nullptr)) == "C" &&
                        std::setlocale(LC_MESSAGES, nullptr) != nullptr;
        char number[32];
        // German formatting would print "2,5"; the point shows that number output did not follow
        // the message language.
        std::snprintf(number, sizeof number, "%.1f", 2.5);
        // Leaves without returning into the test runner, which would otherwise go on with the
        // remaining tests in the child as well.
        _exit(ok && std::string(number) == "2.5" ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit status has a meaning only for a child that ended normally, so the test stops here
    // if a signal killed it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

namespace {

TEST(FrontendChoice, InheritedValueAndOverrides) {
    struct frontend_case {
        std::vector<std::string> words;
        const char* inherited;  // null: not set
        const char* chosen;     // null: not set
    };
    // The console choice respects an inherited value and fills in its default only when there is
    // none. The batch modes replace whatever was inherited, and -desktop leaves the variable set
    // but empty, which differs from not set. Without options nothing is touched.
    const frontend_case cases[] = {
        {{"-nodesktop"}, "libmine.so", "libmine.so"},
        {{"-nodesktop"}, nullptr, "libzv_io_console.so"},
        {{"-desktop"}, "libmine.so", ""},
        {{"-r", "x"}, "libmine.so", "libzv_io_noninteractive.so"},
        {{"-m", "a.m"}, nullptr, "libzv_io_noninteractive.so"},
        {{}, "libmine.so", "libmine.so"},
        {{}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        if (c.inherited) setenv("ZELV_FRONTEND", c.inherited, 1);
        else unsetenv("ZELV_FRONTEND");
        zelv::select_frontend(parse(c.words));
        const char* now = std::getenv("ZELV_FRONTEND");
        if (c.chosen) {
            // Stops before the comparison, which needs a real string.
            ASSERT_NE(now, nullptr);
            EXPECT_STREQ(now, c.chosen);
        } else {
            EXPECT_EQ(now, nullptr);
        }
    }
    // Later tests in this process should not inherit the value of the last case.
    unsetenv("ZELV_FRONTEND");
}

}  // namespace
