// try/catch and throw, multiple assignment and its messages, and the process-wide services.

#include "../../support/temp_folder.hpp"
#include "eval_test_support.hpp"
#include "eval/nodes/process_services.hpp"

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_worker/output_channel.hpp>

#include <atomic>
#include <cstdio>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using zv_eval_test::session;

std::string text_of(const std::shared_ptr<zelv::za_obj>& v) { return v ? v->as_string() : "<none>"; }

TEST(TryCatch, CatchReceivesTheMessageAsChars) {
    const std::pair<const char*, const char*> cases[] = {
        {"try, error('boom'), catch e, end", "boom"},
        {"try, qq, catch e, end", "未定义的函数或变量 'qq'。"},
        {"try, throw 'thrown', catch e, end", "thrown"},
        {"try, throw \"as string\", catch e, end", "as string"},
        {"try, throw 5, catch e, end", "throw 关键字必须结合异常信息字符串使用。"},
        {"try, throw '', catch e, end", ""},
        {"try, try, error('inner'), catch e, error('again'), end, catch e, end", "again"},
        {"try, try, error('inner'), catch e, end, catch e, e = 'outer'; end", "inner"},
    };
    for (const auto& [code, message] : cases) {
        session s;
        auto r = s.run(code);
        EXPECT_EQ(r.err, "") << code;
        auto e = s.variable("e");
        ASSERT_TRUE(e || !*message) << code;
        if (e) {
            EXPECT_EQ(e->type(), zelv::ZA_CHAR) << code;
            EXPECT_EQ(text_of(e), message) << code;
        }
    }
}

TEST(TryCatch, StatementsAroundTheFailure) {
    session s;
    auto r = s.run("try, a = 1; qq; b = 2; catch, c = 3; end, d = 4;");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(s.variable("a"));
    EXPECT_FALSE(s.variable("b"));
    EXPECT_TRUE(s.variable("c"));
    EXPECT_TRUE(s.variable("d"));
    // A failing catch part is reported normally and ends the line.
    r = s.run("try, qq, catch, error('in catch'), end, f = 1;");
    EXPECT_EQ(r.err, "in catch\n\n");
    EXPECT_FALSE(s.variable("f"));
    // Without a catch part the failure is swallowed.
    r = s.run("try, qq, end, g = 1;");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(s.variable("g"));
}

// Every node evaluation that starts also ends, whether it fails by a thrown exception (caught by
// try or reported), by an error value, by a stop request or runs through; a count left behind
// would make later results shown as if no statement were running.
TEST(TryCatch, EvaluationsUnderWayAllEnd) {
    const char* const cases[] = {
        "x = ~;",
        "try, x = ~; catch, end",
        "for k = 1:3, try, x = ~; catch, end, end",
        "for k = 1:3, x = ~; end",
        "try, error('boom'), catch, end",
        "qq",
        "try, qq, catch, end, y = 1;",
        "for k = 1:3, if k == 2, break, end, end",
        "n = 0; while n < 3, n = n + 1; end",
        "for k = 1:3, y = deal(k); end",
    };
    for (const char* code : cases) {
        session s;
        auto r = s.run(code);
        EXPECT_EQ(r.depth_left, 0) << code;
        r = s.run(std::string(code) + " z = 5;");
        EXPECT_EQ(r.depth_left, 0) << code;
    }
}

TEST(TryCatch, ACatchNeverSeesAnOlderTryMessage) {
    session s;
    // The first try leaves its text behind (no catch part); the second body fails without any
    // report of its own (a failing literal reports, so use a stop-free silent error: an error
    // value from an empty switch expression).
    auto r = s.run("try, error('old'), end, try, switch noout(), end, catch e, end");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(text_of(s.variable("e")), "");
}

TEST(TryCatch, ControlValuesLeaveTheTry) {
    session s;
    auto r = s.run("n = 0; for k = 1:5, try, if k == 3, break, end, n = n + 1; catch, end, end");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(s.variable("n")->as_double(), 2.0);
    r = s.run("try, x = 1; catch, end, y = 2;");
    EXPECT_TRUE(s.variable("y"));
}

TEST(Assignment, TooFewValuesForTheTargets) {
    const std::string too_few = "等号右侧输出参数数量不足，不满足赋值要求。\n\n";
    session s;
    auto r = s.run("[a, b] = 7");
    EXPECT_EQ(r.err, too_few);
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(s.variable("a"));
    EXPECT_EQ(s.variable("a")->as_double(), 7.0);
    EXPECT_FALSE(s.variable("b"));

    session t;
    r = t.run("x = 5; [a, b] = x(1)");
    EXPECT_EQ(r.err, "等号右侧输出参数不足，无法完成赋值。\n\n");
    EXPECT_FALSE(t.variable("a"));

    session u;
    // The callee fills only its first output slot.
    r = u.run("[a, b] = nargout_of()");
    EXPECT_EQ(r.err, too_few);
    EXPECT_TRUE(u.variable("a"));
    EXPECT_FALSE(u.variable("b"));
}

TEST(Assignment, MultipleTargetsAreShownAfterAllAreStored) {
    session s;
    auto r = s.run("[x, y] = deal(1, 2)");
    EXPECT_EQ(r.out, "\nx = \n\n   1\n\n\ny = \n\n   2\n\n");
    r = s.run("[x, ~] = deal(3, 4)");
    EXPECT_EQ(r.out, "\nx = \n\n   3\n\n");
}

TEST(Assignment, BareFunctionNameWithSeveralOutputsIsACall) {
    session s;
    auto r = s.run("[a, b] = deal");
    // deal() with no inputs: the stand-in fails on the missing input, as a call would.
    EXPECT_NE(r.err, "");
    r = s.run("n = 3; [a, b] = n");
    EXPECT_EQ(r.err, "等号右侧输出参数数量不足，不满足赋值要求。\n\n");
    EXPECT_EQ(s.variable("a")->as_double(), 3.0);
}

TEST(Assignment, AFunctionNameBecomesAVariable) {
    session s;
    auto r = s.run("deal = 5; deal(1)");
    EXPECT_EQ(r.out, "\nans = \n\n   5\n\n");
    EXPECT_EQ(r.err, "");
}

TEST(Assignment, IndexedStoresDoNotLeakIntoSharedValues) {
    session s;
    s.run("a = [1 2 3]; b = a; a(2) = 9;");
    EXPECT_EQ(s.shown("b"), "\n   1   2   3\n\n");
    EXPECT_EQ(s.shown("a"), "\n   1   9   3\n\n");
}

TEST(Services, UniqueNamesCountUp) {
    const auto first = zelv::next_unique_id();
    const std::string a = zelv::unique_name("t");
    const std::string b = zelv::unique_name("t");
    EXPECT_EQ(a, "t" + std::to_string(first.second) + std::to_string(first.first + 1));
    EXPECT_EQ(b, "t" + std::to_string(first.second) + std::to_string(first.first + 2));
}

TEST(Services, InterruptEventWakesSubscribedChannels) {
    auto& hub = zelv::event_hub::instance();
    hub.notify_event(zelv::event_interrupt);  // nothing subscribed yet: no effect
    hub.subscribe("test-wait", zelv::event_interrupt);
    auto& ch = hub.channel("test-wait");
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        std::unique_lock lock(ch.mutex);
        ch.cv.wait_for(lock, std::chrono::seconds(10), [&] { return woke.load(); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard lock(ch.mutex);
        woke = true;
    }
    const auto start = std::chrono::steady_clock::now();
    hub.notify_event(zelv::event_interrupt);
    waiter.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    hub.erase_channel("test-wait");
    hub.erase_channel("never-made");
}

TEST(Services, LocationLines) {
    zelv::pcdata frame;
    frame.name = "/tmp/f.m";
    auto node = std::make_shared<zelv::ast>(zelv::node_nop);
    node->loc.begin.filename = "/tmp/f.m";
    node->loc.begin.line = 7;
    bool anonymous = false;
    EXPECT_EQ(zelv::location_text(&frame, node, anonymous),
              "位于文件 <a href=\"file:///tmp/f.m\" data-lineno=\"7\">/tmp/f.m (第 7 行)</a>");
    EXPECT_FALSE(anonymous);
    node->loc.begin.filename = "stdin";
    node->loc.begin.column = 4;
    EXPECT_EQ(zelv::location_text(&frame, node, anonymous), "位于输入的第 4 列附近");
    frame.anonymous_text = "@(x) x + 1";
    EXPECT_EQ(zelv::location_text(&frame, node, anonymous), "位于匿名函数>@(x) x + 1");
    EXPECT_TRUE(anonymous);
    frame.anonymous_text.clear();
    frame.is_internal = true;
    EXPECT_EQ(zelv::location_text(&frame, node, anonymous), "位于内部脚本/内部函数 [/tmp/f.m]");
    EXPECT_EQ(zelv::location_text(nullptr, nullptr, anonymous), "位于<未知位置>");
}

TEST(Services, ReportsWalkTheCallersWithTheirSourceLines) {
    const zvtest::temp_folder folder;
    const std::string path = (folder.path() / "report_source.m").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("a = 1;\nb = qq + 1;\n", f);
        std::fclose(f);
    }
    zelv::pcdata base;
    base.name = "stdin";
    zelv::pcdata callee;
    callee.name = path;
    callee.caller = &base;
    auto node = std::make_shared<zelv::ast>(zelv::node_nop);
    node->loc.begin.filename = path;
    node->loc.begin.line = 2;
    zv_eval_test::install_test_runtime();
    zelv::io::channel_at(2).read_clear();
    zelv::report_message(callee, node, "bad", false);
    EXPECT_EQ(zelv::io::channel_at(2).read_clear(),
              "bad\n\n位于文件 <a href=\"file://" + path + "\" data-lineno=\"2\">" + path +
                  " (第 2 行)</a>\nb = qq + 1;\n\n");
    // Inside a try body the text is kept, unchanged, for the catch part.
    {
        zelv::error_capture_scope capture;
        zelv::value_ptr error = zelv::report_error(callee, node, "kept");
        EXPECT_EQ(zelv::io::channel_at(2).read_clear(), "");
        EXPECT_EQ(zelv::error_message_of(*error), "kept");
    }
    // Without a node nothing is reported or kept.
    zelv::report_message(callee, nullptr, "lost", false);
    EXPECT_EQ(zelv::io::channel_at(2).read_clear(), "");
}

// An error value carries its own record; a capture scope keeps errors from being shown while it
// is open (nested ones too), warnings are shown all the same, and closing restores showing.
TEST(Services, ErrorValuesCarryTheirRecordAcrossCaptureScopes) {
    zelv::pcdata frame;
    frame.name = "stdin";
    auto node = std::make_shared<zelv::ast>(zelv::node_nop);
    node->loc.begin.filename = "stdin";
    zv_eval_test::install_test_runtime();
    zelv::io::channel_at(2).read_clear();

    // Shown outside a scope, and still on the value.
    zelv::value_ptr shown = zelv::report_error(frame, node, "shown");
    EXPECT_NE(zelv::io::channel_at(2).read_clear(), "");
    ASSERT_NE(zelv::error_record_of(*shown), nullptr);
    EXPECT_EQ(zelv::error_record_of(*shown)->message, "shown");
    EXPECT_EQ(zelv::error_record_of(*shown)->where, node);
    EXPECT_EQ(zelv::error_message_of(*zelv::make_error_value()), "");

    zelv::error_capture_scope outer;
    zelv::value_ptr first = zelv::report_error(frame, node, "outer");
    {
        zelv::error_capture_scope inner;
        zelv::value_ptr kept = zelv::report_error(frame, node, "inner");
        EXPECT_EQ(zelv::error_message_of(*kept), "inner");
        EXPECT_EQ(zelv::error_record_of(*kept)->where, node);
        // A warning is shown and changes no error value.
        zelv::report_message(frame, node, "just a warning", true);
        EXPECT_NE(zelv::io::channel_at(1).read_clear(), "");
        EXPECT_EQ(zelv::error_message_of(*kept), "inner");
    }
    // The inner scope's end leaves the outer one capturing.
    EXPECT_EQ(zelv::error_message_of(*zelv::report_error(frame, node, "after inner")), "after inner");
    EXPECT_EQ(zelv::error_message_of(*first), "outer");
    // A silent node reports nothing: its error value is plain.
    node->silent = true;
    EXPECT_EQ(zelv::error_record_of(*zelv::report_error(frame, node, "quiet")), nullptr);
    node->silent = false;
    EXPECT_EQ(zelv::io::channel_at(2).read_clear(), "");
    outer.close();
    // A scope closed before its end counts once: errors are shown again after both.
    {
        zelv::error_capture_scope once;
        once.close();
    }
    zelv::value_ptr again = zelv::report_error(frame, node, "shown again");
    EXPECT_NE(zelv::io::channel_at(2).read_clear(), "");
    EXPECT_EQ(zelv::error_message_of(*again), "shown again");
    zelv::io::channel_at(1).read_clear();
}

}  // namespace

namespace {

TEST(EvalNodes, TextEvaluatedInPlace) {
    struct case_t {
        const char* code;
        const char* variable;
        double value;
    };
    const case_t cases[] = {
        {"eval('y = 3');", "y", 3},
        {"z = eval('1 + 2');", "z", 3},
        {"w = 1 + eval('5');", "w", 6},
    };
    for (const auto& c : cases) {
        zv_eval_test::session s;
        auto r = s.run(c.code);
        EXPECT_EQ(r.err, "") << c.code;
        ASSERT_TRUE(s.variable(c.variable)) << c.code;
        EXPECT_EQ(s.variable(c.variable)->as_double(), c.value) << c.code;
    }
    // Inside an expression the evaluated text neither shows its value nor sets ans.
    zv_eval_test::session s;
    auto r = s.run("w = 1 + eval('5');");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(s.variable("ans"));
    r = s.run("eval('qq')");
    EXPECT_EQ(r.err, "未定义的函数或变量 'qq'。\n\n");
}

TEST(ShellEscape, OutputGoesToTheOutputStream) {
    zv_eval_test::session s;
    auto r = s.run("!echo hi");
    EXPECT_EQ(r.out, "hi\n");
    r = s.run("!no-such-command-zv 2>/dev/null; echo after");
    EXPECT_EQ(r.out, "after\n");
}

}  // namespace
