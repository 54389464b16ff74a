// if, while, switch and for: branches, loop passes, and the values that end them.

#include "eval_test_support.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using zv_eval_test::session;

// The values the loop variable took, collected by the body as a row.
std::string passes(const std::string& loop) {
    session s;
    auto r = s.run("seen = []; " + loop);
    EXPECT_EQ(r.err, "") << loop;
    return s.shown("seen");
}

TEST(ForLoops, ColonRangesRunTheirPasses) {
    const std::pair<const char*, const char*> cases[] = {
        {"for k = 1:3, seen = [seen k]; end", "\n   1   2   3\n\n"},
        {"for k = 3:-1:1, seen = [seen k]; end", "\n   3   2   1\n\n"},
        {"for k = 1:2:6, seen = [seen k]; end", "\n   1   3   5\n\n"},
        {"for k = 1:0, seen = [seen k]; end", "\n    []\n\n"},
        {"for k = 5:1:1, seen = [seen k]; end", "\n    []\n\n"},
        {"for k = 1:-1:5, seen = [seen k]; end", "\n    []\n\n"},
        {"for k = 1:0:5, seen = [seen k]; end", "\n    []\n\n"},
        {"for k = [1 2]:3, seen = [seen k]; end", "\n   1   2   3\n\n"},
        {"for k = 1:3, if k == 2, continue, end, seen = [seen k]; end", "\n   1   3\n\n"},
        {"for k = 1:5, if k == 3, break, end, seen = [seen k]; end", "\n   1   2\n\n"},
    };
    for (const auto& [loop, expected] : cases) {
        EXPECT_EQ(passes(loop), expected) << loop;
    }
}

TEST(ForLoops, RoundingAtTheStopAddsThePassItBelongsTo) {
    session s;
    s.run("n = 0; for k = 0:0.1:0.3, n = n + 1; last = k; end");
    EXPECT_EQ(s.variable("n")->as_double(), 4.0);
    EXPECT_EQ(s.variable("last")->as_double(), 0.30000000000000004);
}

TEST(ForLoops, IntegerAndCharRangesKeepTheirClass) {
    struct int_case {
        const char* loop;
        zelv::za_type type;
        std::vector<double> values;
    };
    const int_case cases[] = {
        {"for k = 0x01s8:3", zelv::ZA_INT8, {1, 2, 3}},
        {"for k = 0x05s8:-2:0x00s8", zelv::ZA_INT8, {5, 3, 1}},
        {"for k = 0xFAu8:0xFFu8", zelv::ZA_UINT8, {250, 251, 252, 253, 254, 255}},
        {"for k = 0x7Es8:200", zelv::ZA_INT8, {126, 127}},
        {"for k = 0x01u8:-1:0x00u8", zelv::ZA_UINT8, {}},
        {"for k = 'a':'e'", zelv::ZA_CHAR, {97, 98, 99, 100, 101}},
        {"for k = 'a':2:'e'", zelv::ZA_CHAR, {97, 99, 101}},
    };
    for (const auto& c : cases) {
        session s;
        auto r = s.run(std::string("n = 0; ") + c.loop + ", n = n + 1; v(n) = k; t = k; end");
        ASSERT_EQ(r.err, "") << c.loop;
        ASSERT_TRUE(s.variable("n")) << c.loop;
        EXPECT_EQ(s.variable("n")->as_double(), static_cast<double>(c.values.size())) << c.loop;
        if (c.values.empty()) continue;
        ASSERT_TRUE(s.variable("t") && s.variable("v")) << c.loop;
        EXPECT_EQ(s.variable("t")->type(), c.type) << c.loop;
        const auto& v = s.variable("v")->payload<zelv::matrix<double>>();
        for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(v.data()[i], c.values[i]) << c.loop;
    }
}

TEST(ForLoops, RangeClassErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"for k = 0x01s8:0.5:3, end", "与整数或字符交互的双精度类型必须具有整数值。"},
        {"for k = 0x01s8:0x03s16, end", "整数只能和相同类型整数或双精度浮点类型结合。"},
        {"for k = 1:'e', end", "输入为字符类型时，第一个和第三个操作数必须为字符类型。"},
        {"for k = 'a':0x01s8:'e', end", "字符类型只能与字符类型或双精度类型组合。"},
        {"for k = {1}:3, end", "冒号表达式 ':' 不支持 cell 类型的输入。"},
        {"for k = 1:{3}, end", "colon 不支持 cell 类型的输入。"},
    };
    for (const auto& [loop, message] : cases) {
        session s;
        s.run("k = 7;");
        auto r = s.run(loop);
        EXPECT_EQ(r.err, std::string(message) + "\n\n") << loop;
        // A range that fails its class rule leaves the loop variable alone.
        EXPECT_EQ(s.variable("k")->as_double(), 7.0) << loop;
    }
}

TEST(ForLoops, EmptyRangeStillResetsTheVariable) {
    session s;
    s.run("k = 5; for k = 1:0, end");
    EXPECT_EQ(s.shown("k"), "\n    []\n\n");
    s.run("k = 5; for k = 1:[], end");
    EXPECT_EQ(s.shown("k"), "\n    []\n\n");
}

TEST(ForLoops, EndlessRangeWarnsAndRunsUntilBreak) {
    session s;
    auto r = s.run("for k = 1:Inf, if k > 2, break, end, end");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.warnings, "警告：检查到无限循环，循环次数将被设置为 9223372036854775807。\n\n");
    EXPECT_EQ(s.variable("k")->as_double(), 3.0);
}

TEST(ForLoops, EmptyBodyLoopsStayInterruptible) {
    session s;
    zelv::CommandMailbox::instance().set_sigint(true);
    auto r = s.run("for k = 1:Inf, end");
    EXPECT_EQ(r.stopped, "interrupt");
}

// A stop request raised while a loop runs ends it within a pass, whatever the body's statements
// run through (a call, a literal, several statements, none), for colon, integer and column ranges.
TEST(ForLoops, StopRequestsEndTheLoopWithinAPass) {
    struct range_case {
        const char* range;
        double last;
    };
    const range_case ranges[] = {{"1:1e9", 1e9}, {"0x01s32:0x3B9ACA00s32", 1e9}, {"x", 3e6}};
    // Some statements make no stop check of their own (a text, an empty cell, a name read).
    const char* const bodies[] = {"y = deal(k);", "y = deal(1);", "y = 1;", "deal(1);", "y = deal(1); z = deal(2);",
                                  "if 1, y = deal(1); end", ";", "", "y = 'a';", "y = {};", "y = {}; z = 'a';",
                                  "k;"};
    for (const auto& [range, last] : ranges)
        for (const char* body : bodies) {
            const std::string loop = std::string("for k = ") + range + ", " + body + " end";
            // Raised once the loop is well under way: it runs far longer than the wait. On a busy
            // machine the request can come before the first pass (k is then never set): the case
            // is run again.
            for (int attempt = 1;; ++attempt) {
                session s;
                if (range == std::string("x")) {
                    ASSERT_EQ(s.run("x = 1:3e6;").err, "");
                }
                std::thread raiser([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(60));
                    zelv::CommandMailbox::instance().set_sigint(true);
                });
                auto r = s.run(loop);
                raiser.join();
                zelv::CommandMailbox::instance().set_sigint(false);
                EXPECT_EQ(r.err, "") << loop;
                EXPECT_EQ(r.stopped, "interrupt") << loop;
                if (!s.variable("k") && attempt < 5) continue;
                ASSERT_TRUE(s.variable("k")) << loop;
                EXPECT_LT(s.variable("k")->as_double(), last) << loop;
                break;
            }
        }
}

TEST(ForLoops, MatrixColumnsAndTheirCopies) {
    session s;
    auto r = s.run("n = 0; for c = [1 2; 3 4], n = n + 1; last = c; end");
    ASSERT_EQ(r.err, "");
    EXPECT_EQ(s.variable("n")->as_double(), 2.0);
    EXPECT_EQ(s.shown("last"), "\n   2\n   4\n\n");
    // Over a 0-column array no pass runs and the variable becomes [].
    s.run("c = 5; for c = zeros_2x0(), end");
    EXPECT_EQ(s.shown("c"), "\n    []\n\n");
}

// The calls a debugger's node evaluator saw, and a builtin that installs it from inside a loop.
int debugged_calls = 0;

zelv::value_ptr seeing_evaluator(yy::scanner& s, zelv::pcdata& frame, const std::shared_ptr<zelv::ast>& node) {
    if (node && node->kind == zelv::node_multiple_func) ++debugged_calls;
    return zelv::dispatch_node(s, frame, node);
}

void debug_from_pass(std::vector<std::shared_ptr<const zelv::za_obj>>& in,
                     std::vector<std::shared_ptr<zelv::za_obj>>&) {
    if (in.at(0)->as_double() == 2) zelv::set_debug_evaluation(true);
}

// Debugging turned on by a statement of a loop that runs its passes from kept steps: the loop's
// later statements, in that pass and the next ones, all go through the debugger's evaluator.
TEST(ForLoops, DebuggingTurnedOnMidLoopSeesTheRestOfTheLoop) {
    struct loop_case {
        const char* loop;
        int seen;  // calls of passes 2 to 4 after the one that turned debugging on
    };
    const loop_case cases[] = {
        {"for k = 1:4, debug_from_pass(k); end", 2},
        {"for k = 1:4, debug_from_pass(k), end", 2},
        {"for k = 1:4\n    debug_from_pass(k);\n    y = deal(k);\nend", 5},
        {"for k = 1:4\n    y = deal(k);\n    debug_from_pass(k);\n    z = deal(k);\nend", 7},
        {"for k = 0x01s32:0x04s32\n    debug_from_pass(k);\n    y = deal(k);\nend", 5},
        {"for k = [1 2 3 4]\n    debug_from_pass(k);\n    y = deal(k);\nend", 5},
    };
    zelv::register_shared_function("debug_from_pass", debug_from_pass);
    zelv::set_debug_node_evaluator(seeing_evaluator);
    for (const auto& [loop, seen] : cases) {
        session s;
        debugged_calls = 0;
        auto r = s.run(loop);
        zelv::set_debug_evaluation(false);
        EXPECT_EQ(r.err, "") << loop;
        EXPECT_EQ(debugged_calls, seen) << loop;
    }
    zelv::set_debug_node_evaluator(nullptr);
    zelv::unregister_shared_function("debug_from_pass");
}

TEST(ForLoops, APassValueThatIsKeptIsNotOverwritten) {
    // The loop writes the next value into the last one only while nothing else holds it.
    session s;
    s.run("keep = 0; for k = 1:3, if k == 1, keep = k; end, end");
    EXPECT_EQ(s.variable("keep")->as_double(), 1.0);
    EXPECT_EQ(s.variable("k")->as_double(), 3.0);
    s.run("v = []; for k = 1:3, v(k) = k; end");
    EXPECT_EQ(s.shown("v"), "\n   1   2   3\n\n");
    // A body that grows the loop variable gets a fresh scalar on the next pass.
    auto r = s.run("for k = 1:2, k(2) = 7; last = k(1); end");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(s.variable("last")->as_double(), 2.0);
}

TEST(Conditionals, IfWhileAndSwitch) {
    struct case_t {
        const char* code;
        double y;
    };
    const case_t cases[] = {
        {"if [], y = 1; else, y = 2; end", 2},
        {"if 1, y = 1; else, y = 2; end", 1},
        {"if [1 0], y = 1; else, y = 2; end", 2},
        {"x = 3; if x == 1, y = 1; elseif x == 3, y = 3; else, y = 0; end", 3},
        {"y = 0; while y < 5, y = y + 2; end", 6},
        {"y = 0; while 1, y = y + 1; if y == 4, break, end, end", 4},
        {"x = 2; switch x, case 1, y = 1; case {2, 3}, y = 2; otherwise, y = 3; end", 2},
        {"x = 9; switch x, case 1, y = 1; otherwise, y = 3; end", 3},
        {"x = 1; switch x, case 1, y = 1; case 1, y = 5; end", 1},
        {"y = 7; switch 'ab', case 'a', y = 1; case 'ab', y = 2; end", 2},
        {"y = 7; switch 4, case 1, y = 1; end", 7},
    };
    for (const auto& c : cases) {
        session s;
        auto r = s.run(c.code);
        EXPECT_EQ(r.err, "") << c.code;
        ASSERT_TRUE(s.variable("y")) << c.code;
        EXPECT_EQ(s.variable("y")->as_double(), c.y) << c.code;
    }
}

TEST(Conditionals, FailuresAreReportedOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"if noout(), y = 1; end", "非法的条件表达式：其返回值为空值。\n\n"},
        {"while noout(), y = 1; end", "非法的条件表达式：其返回值为空值。\n\n"},
        {"if qq, y = 1; end", "未定义的函数或变量 'qq'。\n\n"},
        {"switch 1, case noout(), y = 1; end", "case 表达式计算错误\n\n"},
        {"switch noout(), case 1, y = 1; end", ""},
    };
    for (const auto& [code, message] : cases) {
        session s;
        auto r = s.run(code);
        EXPECT_EQ(r.err, message) << code;
        EXPECT_FALSE(s.variable("y")) << code;
    }
}

TEST(Conditionals, AWhileWithoutBodyStillJudgesItsCondition) {
    session s;
    auto r = s.run("while qq, end");
    EXPECT_EQ(r.err, "未定义的函数或变量 'qq'。\n\n");
}

}  // namespace
