// Statements typed at the prompt: display, ans, undefined names, and where a line stops.

#include "eval_test_support.hpp"

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using zv_eval_test::session;

// "name = " and the display of a double scalar written as `digits`, in loose spacing.
std::string scalar(const std::string& name, const std::string& digits) {
    // scalar("x", "5") gives "\nx = \n\n   5\n\n". Calls can be joined with + when a statement
    // shows several variables, as the deal case does.
    return "\n" + name + " = \n\n   " + digits + "\n\n";
}

struct display_case {
    const char* code;
    std::string out;
    std::string err;
};

TEST(MainRoad, StatementsShowWhatTheyShould) {
    // Some rows prove more than their text shows. In z = 0 && qq the undefined name raises no
    // error, so the right side was not evaluated. k++ puts the old value in ans and ++k the new
    // one. y(3) = 4 creates y and fills the skipped places with 0. ~0 reports an error because no
    // builtin named not is registered by the test runtime.
    const display_case cases[] = {
        {"x = 5", scalar("x", "5"), ""},
        {"x = 5;", "", ""},
        {"3 + 4", scalar("ans", "7"), ""},
        {"3 + 4;", "", ""},
        {"x = 2; x", scalar("x", "2"), ""},
        {"qq", "", "未定义的函数或变量 'qq'。\n\n"},
        {"qq;", "", "未定义的函数或变量 'qq'。\n\n"},
        {"qq(1)", "", "qq 是未定义的变量或函数。\n\n"},
        {"break", "", "break 语句只能用于循环结构。\n\n"},
        {"continue", "", "continue 语句只能用于循环结构。\n\n"},
        {"return", "", ""},
        {"v = noout()", "", "等号右侧输出参数数量不足，不满足赋值要求。\n\n"},
        {"v = 1 + noout()", "", "存在返回空值的分支，无法完成计算。\n\n"},
        {"[1, noout()]", "", "存在返回空值的分支，无法完成运算。\n\n"},
        {"disp(3)", "\n   3\n\n", ""},
        {"[1 2] + [1 2 3]", "", "矩阵维度必须一致。\n\n"},
        {"x = [1 2 3]; x(2)", scalar("ans", "2"), ""},
        {"x = [1 2 3]; x(end)", scalar("ans", "3"), ""},
        {"x = [1 2 3]; x(7)", "", "索引超出矩阵维度。\n\n"},
        {"y(3) = 4", "\ny = \n\n   0   0   4\n\n", ""},
        {"k = 5; k++", scalar("ans", "5"), ""},
        {"k = 5; ++k", scalar("ans", "6"), ""},
        {"t = 'abc'", "\nt = \n\n    'abc'\n\n", ""},
        {"u = \"abc\"", "\nu = \n\n    \"abc\"\n\n", ""},
        {"e = ''", "\ne = \n\n    ''\n\n", ""},
        {"[]", "\nans = \n\n    []\n\n", ""},
        {"~0", "", "内部错误：'not' 函数没有实现。\n\n"},
        {"1 && [1 2]", "", "运算符 && 或 || 的参数必须可以转化为逻辑类型的标量。可使用 any 或 all 将参数转化为逻辑标量。\n\n"},
        {"z = 0 && qq", "\nz = \n\n  1x1 logical\n\n   0\n\n", ""},
        {"z = 1 || qq", "\nz = \n\n  1x1 logical\n\n   1\n\n", ""},
        {"z = 'a' && 1", "\nz = \n\n  1x1 logical\n\n   1\n\n", ""},
        {"'ab' || 1", "", "运算符 && 或 || 的参数必须可以转化为逻辑类型的标量。可使用 any 或 all 将参数转化为逻辑标量。\n\n"},
        {"end_value = 3; x(end)", "", "end 运算符必须用在数组索引表达式中。\n\n"},
        {"x = 1:3", "\nx = \n\n   1   2   3\n\n", ""},
        {"nargout_of()", scalar("ans", "0"), ""},
        {"w = nargout_of()", scalar("w", "1"), ""},
        {"[p, q] = deal(1, 2)", scalar("p", "1") + scalar("q", "2"), ""},
        {"[p, ~, r] = deal(1, 2, 3); r", scalar("r", "3"), ""},
    };
    for (const auto& c : cases) {
        // Cases reuse names such as x, so each starts from an emptied workspace.
        session s;
        auto r = s.run(c.code);
        EXPECT_EQ(r.out, c.out) << c.code;
        EXPECT_EQ(r.err, c.err) << c.code;
    }
}

TEST(MainRoad, CompactSpacingDropsTheLeadingEmptyLine) {
    session s;
    zelv::global::fmt_fl.spacing = zelv::spacing_compact;
    auto r = s.run("x = 5");
    // The spacing is global state, so it is put back before the check; other tests expect the
    // loose layout.
    zelv::global::fmt_fl.spacing = zelv::spacing_loose;
    // rfind with position 0 only matches at the start, so this is a prefix test that leaves the
    // rest of the text open.
    EXPECT_EQ(r.out.rfind("x = \n", 0), 0u) << r.out;
}

TEST(MainRoad, AnsIsSetByExpressionsOnlyAndShownWithoutChange) {
    session s;
    s.run("3 + 4;");
    EXPECT_EQ(s.shown("ans"), "\n   7\n\n");
    // Showing ans must leave it as it is, and a named assignment such as x = 1 + 1 must not
    // replace it either.
    auto r = s.run("ans");
    EXPECT_EQ(r.out, scalar("ans", "7"));
    s.run("x = 1 + 1;");
    EXPECT_EQ(s.shown("ans"), "\n   7\n\n");
    // An argument is no statement of its own: nothing reaches ans.
    s.run("y = disp(1 + 8);");
    EXPECT_EQ(s.shown("ans"), "\n   7\n\n");
    // Displaying a variable by name does not count as a new result: ans stays 7 though x is 2.
    s.run("x");
    EXPECT_EQ(s.shown("ans"), "\n   7\n\n");
}

TEST(MainRoad, AnErrorStopsTheLineButKeepsWhatRanBefore) {
    session s;
    auto r = s.run("a = 1; qq; b = 2");
    EXPECT_EQ(r.err, "未定义的函数或变量 'qq'。\n\n");
    EXPECT_TRUE(s.variable("a"));
    EXPECT_FALSE(s.variable("b"));

    // Building t clears the workspace that s uses too, so the checks on s have to be finished by
    // now.
    session t;
    r = t.run("x = 1; break; y = 2");
    EXPECT_EQ(r.err, "break 语句只能用于循环结构。\n\n");
    EXPECT_TRUE(t.variable("x"));
    EXPECT_FALSE(t.variable("y"));

    session u;
    u.run("x = 1; return; y = 2");
    EXPECT_FALSE(u.variable("y"));
}

TEST(MainRoad, VoidRightSideLeavesTheTargetAlone) {
    session s;
    s.run("v = 3;");
    auto r = s.run("v = noout()");
    // Only the presence of an error matters here; its exact text is covered by the statement
    // table.
    EXPECT_NE(r.err, "");
    EXPECT_EQ(s.shown("v"), "\n   3\n\n");
}

TEST(MainRoad, NoTemporaryVariableSurvivesAStatement) {
    session s;
    s.run("c = deal(5); [p, q] = deal(1); x = [1 2 3]; x(2) = 7; [a, b] = 7;");
    // Looks for the marker anywhere in each symbol name left after indexing, indexed stores and
    // multiple assignment.
    for (const auto& [name, sym] : *s.frame().symbols) EXPECT_EQ(name.find("symptr_tiao_"), std::string::npos) << name;
}

TEST(MainRoad, StopRequestsEndTheCommandEvenInsideArguments) {
    session s;
    // Raised before the run starts, so the request is already pending when the nested calls are
    // evaluated.
    zelv::CommandMailbox::instance().set_sigint(true);
    auto r = s.run("x = disp(deal(1))");
    EXPECT_EQ(r.stopped, "interrupt");
    // The request must be used up by the run it stops; otherwise the x = 1 run below would stop as
    // well.
    EXPECT_FALSE(zelv::CommandMailbox::instance().get_sigint());
    EXPECT_FALSE(s.variable("x"));
    r = s.run("x = 1;");
    EXPECT_EQ(r.stopped, "");

    zelv::CommandMailbox::instance().set_system_stop(true);
    // The loop body is empty, so the stop has to be noticed without any statement inside the loop.
    r = s.run("for k = 1:3, end");
    EXPECT_EQ(r.stopped, "system_stop");
    EXPECT_FALSE(zelv::CommandMailbox::instance().get_system_stop());
}

// A stop request is no error: one raised while a try body runs ends the command, and the catch
// part does not run.
TEST(MainRoad, StopRequestsPassThroughTryCatch) {
    struct request_case {
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*raise)();
        const char* name;
    };
    const request_case cases[] = {
        {[] { zelv::CommandMailbox::instance().set_sigint(true); }, "interrupt"},
        {[] { zelv::CommandMailbox::instance().set_system_stop(true); }, "system_stop"},
    };
    for (const auto& c : cases) {
        session s;
        std::thread raiser([&c] {
            // Gives the main thread time to get into the endless loop, so that the request arrives
            // while the try body is running.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            c.raise();
        });
        // while 1 has no exit of its own, so this call returns only because the other thread
        // raises the request.
        auto r = s.run("try, while 1, end, catch, caught = 1; end, after = 1;");
        // The thread refers to c, so it is joined before the loop moves on to the next case.
        raiser.join();
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.stopped, c.name);
        // caught would mean the catch part ran, and after would mean the line went on past the try
        // statement.
        EXPECT_FALSE(s.variable("caught")) << c.name;
        EXPECT_FALSE(s.variable("after")) << c.name;
        // A further run that ends normally shows that the request did not stay pending.
        EXPECT_EQ(s.run("y = 2;").stopped, "") << c.name;
    }
}

}  // namespace
