// The bridge against a fake mailbox: the kernel's state keys and output channels registered by
// the test.
#include "zelvara/ZxViewBase/communicate.hpp"
#include "zelvara/ZxViewBase/interactive_module.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The registered functions and the tests touch the fields under m, because the bridge may call
// from a thread other than the test's. The one object outlives each test: SetUp clears the flags,
// the number, the commits and the texts but lets polls and changes count on, so these two are only
// good for comparing with an earlier value.
struct FakeKernel {
    std::mutex m;
    bool in = false, out = false, quit = false;
    int no = 0;
    std::vector<std::string> commits;
    // Texts handed to the channels at the start of the next poll, so one poll sees them all.
    std::map<int, std::string> next_poll, visible;
    // Raised by the quit query, which stands for one poll here; a test that needs several polls to
    // pass waits for this to grow past a value it read before.
    int polls = 0;
    // The mailbox's count of state changes and its wait, registered only by the tests of the wake.
    unsigned changes = 0;
    std::condition_variable changed;
} fake;

// Hands a value back in either of two ways: a non-null out points at the caller's own T, which is
// overwritten, and a null out is pointed at a copy kept per thread. That copy lasts until the next
// answer of the same type on the same thread, so the caller has to take the value before asking
// again.
template <class T>
bool answer(T value, void*& out) {
    thread_local T copy;
    copy = value;
    if (out)
        *static_cast<T*>(out) = value;
    else
        out = &copy;
    return true;
}

bool flag_arg(void* in) { return in && *static_cast<const bool*>(in); }

void register_fake_kernel() {
    using zelv::register_export_function;
    register_export_function("get_state_in", [](void*, void*& out) {
        std::lock_guard<std::mutex> l(fake.m);
        return answer(fake.in, out);
    });
    register_export_function("set_state_in", [](void* in, void*&) {
        std::lock_guard<std::mutex> l(fake.m);
        fake.in = flag_arg(in);
        return true;
    });
    register_export_function("get_state_out", [](void*, void*& out) {
        std::lock_guard<std::mutex> l(fake.m);
        return answer(fake.out, out);
    });
    register_export_function("set_state_out", [](void* in, void*&) {
        std::lock_guard<std::mutex> l(fake.m);
        fake.out = flag_arg(in);
        return true;
    });
    register_export_function("get_state_quit", [](void*, void*& out) {
        std::lock_guard<std::mutex> l(fake.m);
        ++fake.polls;
        // Appends to unread text rather than replacing it. The quit query therefore has to come
        // before the channel reads of a poll: channels that a test filled together then turn up
        // together.
        for (auto& [c, t] : fake.next_poll) fake.visible[c] += t;
        fake.next_poll.clear();
        return answer(fake.quit, out);
    });
    register_export_function("get_state_no", [](void*, void*& out) {
        std::lock_guard<std::mutex> l(fake.m);
        return answer(fake.no, out);
    });
    register_export_function("increase_state_no", [](void*, void*& out) {
        std::lock_guard<std::mutex> l(fake.m);
        // Adding in unsigned makes INT_MAX + 1 come out as INT_MIN; the same sum in int would be
        // undefined behaviour.
        fake.no = static_cast<int>(static_cast<unsigned>(fake.no) + 1u);
        return answer(fake.no, out);
    });
    register_export_function("commit_input", [](void* in, void*&) {
        std::lock_guard<std::mutex> l(fake.m);
        fake.commits.push_back(*static_cast<const std::string*>(in));
        return true;
    });
    register_export_function("io_is_empty", [](void* in, void*& out) {
        std::lock_guard<std::mutex> l(fake.m);
        // A channel counts as empty when it has no entry, not when its text is empty, so
        // read_io_clear has to erase the entry and not just blank it.
        return answer(fake.visible.count(*static_cast<int*>(in)) == 0, out);
    });
    register_export_function("read_io_clear", [](void* in, void*& out) {
        std::lock_guard<std::mutex> l(fake.m);
        const int c = *static_cast<int*>(in);
        std::string text = fake.visible[c];
        fake.visible.erase(c);
        return answer(text, out);
    });
}

// Runs f under the fake's lock and returns its result by value, so a returned vector is a snapshot
// that later commits do not alter. The mutex is not recursive: f must not call commits(), finish()
// or a registered function.
template <class F>
auto locked(F f) {
    std::lock_guard<std::mutex> l(fake.m);
    return f();
}

size_t commits() {
    return locked([] { return fake.commits.size(); });
}

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        register_fake_kernel();
        locked([] {
            fake.in = fake.out = fake.quit = false;
            fake.no = 0;
            fake.commits.clear();
            fake.next_poll.clear();
            fake.visible.clear();
            return 0;
        });
        zelv::bridge::SetOldStateIn(false);
    }
    void TearDown() override { stop(); }
    InteractiveModule* start() { return module = InteractiveModule::CreatInteractiveModule(nullptr); }
    void stop() {
        // A test may stop the module itself; TearDown then deletes a null pointer, which does
        // nothing. The static pointer has to be null afterwards, so that no later test picks up a
        // deleted module.
        delete module;
        module = nullptr;
        ASSERT_EQ(InteractiveModule::s_pInteractiveModule, nullptr);
    }
    // The interpreter finished what was committed.
    static void finish() {
        // The flag and the count change under one lock and the notification follows, so a thread
        // in the state wait that sees the new count also finds the command finished.
        locked([] {
            fake.in = false;
            return ++fake.changes;
        });
        fake.changed.notify_all();
    }
    InteractiveModule* module = nullptr;
};

}  // namespace

TEST_F(Bridge, EmptyTextIsRefusedWithoutASignal) {
    start();
    QSignalSpy calls(module, &InteractiveModule::signalCallCalculation);
    EXPECT_EQ(module->SendInstructions(""), -1);
    EXPECT_EQ(calls.count(), 0);
    EXPECT_TRUE(module->GetInteractiveStructQueue().isEmpty());
}

TEST_F(Bridge, CommandsCommitOneAfterAnotherAsOneLineEach) {
    start();
    QSignalSpy done(module, &InteractiveModule::signalCompleteNumber);
    const int first = module->SendInstructions("a = 1");
    const int second = module->SendInstructions("b = 2\nc = 3");
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 1; }, 2000));
    // Nothing finishes the first command here, so the commit count has to stay at 1 for the whole
    // quarter second.
    QTest::qWait(250);
    EXPECT_EQ(commits(), 1u) << "the second command was committed while the first ran";
    finish();
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 2; }, 2000));
    // The module ends each command with a line end and leaves inner line breaks alone: two lines
    // sent together are one commit.
    EXPECT_EQ(locked([] { return fake.commits; }), (std::vector<std::string>{"a = 1\n", "b = 2\nc = 3\n"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() >= 1; }, 2000));
    EXPECT_EQ(done.at(0).at(0).toInt(), first);
    finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() >= 2; }, 2000));
    EXPECT_EQ(done.at(1).at(0).toInt(), second);
    const InteractiveStruct record = module->GetInteractiveStruct(second);
    // Numbers start at 0, so the first command took 0 and the second takes 1. Its two lines share
    // that one number, hence the equal ends of the range.
    EXPECT_EQ(record.firstNo.load(), 1);
    EXPECT_EQ(record.lastNo.load(), 1);
    EXPECT_EQ(module->GetInteractiveStruct(99).requestId, -1);
}

TEST_F(Bridge, CommandNumbersWrapInTwosComplement) {
    // Set before start(), so that the first command takes INT_MAX and the next one, after
    // increase_state_no, INT_MIN.
    locked([] { return fake.no = INT_MAX; });
    start();
    const int first = module->SendInstructions("x");
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 1; }, 2000));
    finish();
    QSignalSpy done(module, &InteractiveModule::signalCompleteNumber);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 1; }, 2000));
    const int second = module->SendInstructions("y");
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 2; }, 2000));
    EXPECT_EQ(module->GetInteractiveStruct(first).firstNo.load(), INT_MAX);
    EXPECT_EQ(module->GetInteractiveStruct(second).firstNo.load(), INT_MIN);
}

TEST(BridgeNumbers, LocalAndKernelCountersMeetAcrossTheWrap) {
    struct Case {
        int local, kernel, expected;
    };
    // Of two near numbers the larger wins: 5 and 9 give 9 in either order. A gap of about two
    // billion is taken for a wrap instead, and the smaller number, which lies past the wrap, wins:
    // 10 and 2000000000 give 10 in either order.
    const Case cases[] = {
        {5, 9, 9},                    // behind: catch up
        {9, 5, 9},                    // ahead: keep
        {10, 2000000000, 10},         // local wrapped, kernel not yet: keep
        {2000000000, 10, 10},         // kernel wrapped: adopt
        {2000000000, -5, -5},         // kernel wrapped to a negative number: adopt
        {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputData::SyncCommandNo(c.local, c.kernel), c.expected) << c.local << " " << c.kernel;
}

TEST(BridgeNumbers, RangesThatWrapHoldBothEnds) {
    struct Case {
        int first, last, number;
        bool held;
    };
    // A first above last means the range runs up through INT_MAX and on from INT_MIN. 10..8 thus
    // leaves out only 9, and 4..-1 leaves out 0 to 3, so 4 is held and 2 is not.
    const Case cases[] = {{10, 8, 10, true}, {10, 8, 11, true}, {10, 8, 7, true}, {10, 8, 9, false},
                          {3, 5, 4, true},   {3, 5, 6, false},  {4, -1, 4, true}, {4, -1, 2, false}};
    for (const auto& c : cases) {
        InteractiveStruct record(-1, 0, c.first, c.last, -1, {});
        EXPECT_EQ(record.holds(c.number), c.held) << c.first << ".." << c.last << " " << c.number;
    }
}

TEST_F(Bridge, ResultsOfOnePollArriveInChannelOrderAndReachTheirRequest) {
    start();
    QSignalSpy results(module, &InteractiveModule::signalSendResult);
    QSignalSpy records(module, &InteractiveModule::signalSendInteractiveStruct);
    const int id = module->SendInstructions("disp(1)");
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 1; }, 2000));
    // Both texts are set under one lock, so no poll can pick up one without the other. Channel 2
    // is written first, yet channel 0 has to arrive first.
    locked([] {
        fake.next_poll[2] = "boom";
        fake.next_poll[0] = "ans = 1";
        return 0;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.count() == 2; }, 2000));
    EXPECT_EQ(results.at(0).at(1).toInt(), 0);
    EXPECT_EQ(results.at(0).at(0).toString(), "ans = 1");
    EXPECT_EQ(results.at(1).at(1).toInt(), 2);
    ASSERT_EQ(records.count(), 2);
    const auto routed = records.at(1).at(0).value<InteractiveStruct>();
    EXPECT_EQ(routed.requestId, id);
    EXPECT_EQ(routed.channel, 2);
    EXPECT_EQ(routed.resultStr, "boom");
    // A number no request holds still reaches the listeners, with id -1.
    locked([] {
        fake.no = 500;
        fake.next_poll[1] = "stray";
        return 0;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return records.count() == 3; }, 2000));
    EXPECT_EQ(records.at(2).at(0).value<InteractiveStruct>().requestId, -1);
    EXPECT_EQ(records.at(2).at(0).value<InteractiveStruct>().resultNo, 500);
}

TEST_F(Bridge, DestroyingTheModuleEndsTheWaitForAnUnfinishedCommand) {
    start();
    module->SendInstructions("pause");
    module->SendInstructions("after");
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 1; }, 2000));
    const auto t0 = std::chrono::steady_clock::now();
    // The first command is still marked running and the second is queued behind it. Deleting the
    // module must neither wait for a finish that never comes nor commit the queued text.
    stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);
    EXPECT_EQ(commits(), 1u);
}

TEST_F(Bridge, TheQuitFlagClosesTheWindowsOnce) {
    start();
    auto first = std::make_unique<QWidget>();
    first->show();
    locked([] { return fake.quit = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->isVisible(); }, 2000));
    auto second = std::make_unique<QWidget>();
    second->show();
    // The quit flag stays set, so further polls read it again. The window opened after the first
    // closing has to survive more than three of them.
    const int polls = locked([] { return fake.polls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return locked([] { return fake.polls; }) > polls + 3; }, 2000));
    QTest::qWait(50);
    EXPECT_TRUE(second->isVisible());
}

// The kernel's state-change wait, for as long as the object lives.
struct StateWait {
    StateWait() {
        zelv::register_export_function("wait_state_change", [](void* in, void*&) {
            // The request is two unsigned values: the change count the caller last saw, replaced
            // by the current one on return, and a time limit in milliseconds.
            auto* request = static_cast<unsigned*>(in);
            std::unique_lock<std::mutex> l(fake.m);
            // The count is compared before sleeping, so a change made between two calls returns at
            // once instead of being missed. The wait releases the mutex, which lets finish() and
            // the other registered functions run meanwhile.
            fake.changed.wait_for(l, std::chrono::milliseconds(request[1]), [&] { return fake.changes != request[0]; });
            request[0] = fake.changes;
            return true;
        });
    }
    ~StateWait() { zelv::register_export_function("wait_state_change", nullptr); }
};

TEST_F(Bridge, AFinishedCommandIsSeenWithoutThePoll) {
    const StateWait wait;
    start();
    // With the poll timer stopped, the state wait is what has to bring the finish to the module.
    QTimer* poll = module->findChild<QTimer*>();
    ASSERT_NE(poll, nullptr);
    poll->stop();
    QSignalSpy done(module, &InteractiveModule::signalCompleteNumber);
    QSignalSpy ready(module, &InteractiveModule::signalAllowInput);
    const int id = module->SendInstructions("x = 1");
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 1; }, 2000));
    finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }, 2000)) << "the finish waited for a poll";
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(0).toInt(), id);
    // The module's end does not wait on the kernel for long.
    const auto t0 = std::chrono::steady_clock::now();
    stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);
}

class Hub : public Bridge {
protected:
    void TearDown() override {
        // The hub goes first; a module it leaves behind is picked up from the static pointer so
        // that the base TearDown deletes it. The fixture's own pointer is null until then, since
        // these tests never call start().
        delete Communicate::communicateInstance;
        module = InteractiveModule::s_pInteractiveModule;
        Bridge::TearDown();
        EXPECT_EQ(g_pInteractiveModule, nullptr);
    }
};

TEST_F(Hub, OneHubOneModule) {
    Communicate* hub = Communicate::getCommunicateInstance();
    InteractiveModule* built = InteractiveModule::s_pInteractiveModule;
    EXPECT_EQ(Communicate::getCommunicateInstance(), hub);
    EXPECT_EQ(InteractiveModule::s_pInteractiveModule, built);
    EXPECT_EQ(g_pInteractiveModule, built);
    EXPECT_EQ(Communicate::getInteractInstance(), built);
}

TEST_F(Hub, TwoWatchersSignalEachChangeOnce) {
    Communicate* hub = Communicate::getCommunicateInstance();
    QSignalSpy changes(hub, &Communicate::backStateChangedSignal);
    // Asking twice must not add a second signal per change: raising the flag gives one, clearing
    // it gives the other.
    Communicate::getBackendStatus();
    Communicate::getBackendStatus();
    locked([] { return fake.in = true; });
    QTest::qWait(120);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(Communicate::b_state);
    finish();
    QTest::qWait(120);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(Communicate::b_state);
}

TEST_F(Hub, ReadyOncePerFinishedCommand) {
    Communicate* hub = Communicate::getCommunicateInstance();
    QSignalSpy ready(hub, &Communicate::readyStatusSignal);
    const int a = Communicate::sendInstruct("x = 1");
    EXPECT_EQ(Communicate::sendInstruct("y = 2"), a + 1);
    EXPECT_EQ(Communicate::sendInstruct(""), -1);
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 1; }, 2000));
    QTest::qWait(120);
    EXPECT_EQ(ready.count(), 0);
    finish();
    ASSERT_TRUE(QTest::qWaitFor([] { return commits() == 2; }, 2000));
    finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 2; }, 2000));
    QTest::qWait(150);
    EXPECT_EQ(ready.count(), 2);
}

namespace {

// Runs the event loop until the condition holds, in steps far shorter than qWaitFor's.
template <class F>
bool spin_until(F done, int ms) {
    // The condition is tested before the clock, so one that comes true in the last round still
    // counts.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(100us);
    }
    return true;
}

// The n-th command is committed and marked running (a finish before the mark would be lost).
bool running(size_t n) {
    return locked([n] { return fake.commits.size() == n && fake.in; });
}

}  // namespace

TEST_F(Bridge, ALongSessionRoutesEachOutputToItsRequestAndLetsOldRecordsGo) {
    const StateWait wait;
    start();
    module->findChild<QTimer*>()->stop();
    QSignalSpy records(module, &InteractiveModule::signalSendInteractiveStruct);
    QSignalSpy done(module, &InteractiveModule::signalCompleteNumber);
    constexpr int requests = 300;
    std::vector<int> ids;
    for (int k = 0; k < requests; ++k) {
        ids.push_back(module->SendInstructions(QStringLiteral("disp(%1)").arg(k)));
        ASSERT_TRUE(spin_until([&] { return running(ids.size()); }, 2000)) << k;
        // The output is laid down before the finish, so it is there when the module wakes. k % 3
        // spreads the texts over channels 0 to 2: round 4 writes "4" to channel 1.
        locked([k] { return fake.next_poll[k % 3] = std::to_string(k); });
        finish();
        ASSERT_TRUE(spin_until([&] { return done.count() == k + 1; }, 2000)) << k;
    }
    ASSERT_EQ(records.count(), requests);
    for (int k = 0; k < requests; ++k) {
        const auto record = records.at(k).at(0).value<InteractiveStruct>();
        EXPECT_EQ(record.requestId, ids[k]);
        EXPECT_EQ(record.channel, k % 3);
        EXPECT_EQ(record.resultStr, QString::number(k));
        EXPECT_EQ(done.at(k).at(0).toInt(), ids[k]);
    }
    // The latest finished request is still readable; the first is no longer held.
    EXPECT_EQ(module->GetInteractiveStruct(ids.back()).resultStr, QString::number(requests - 1));
    EXPECT_EQ(module->GetInteractiveStruct(ids.front()).requestId, -1);
    // Of 300 finished requests fewer than 100 records may remain, so the queue does not grow with
    // the length of a session.
    EXPECT_LT(module->GetInteractiveStructQueue().size(), 100);

    // A request still running when later ones finished keeps its record.
    const int paused = module->SendInstructions("pause");
    ASSERT_TRUE(spin_until([&] { return running(requests + 1u); }, 2000));
    locked([] { return fake.next_poll[0] = "still here"; });
    // Wakes the module as finish() does but leaves the running flag set, so the output arrives
    // while its request is still open.
    locked([] { return ++fake.changes; });
    fake.changed.notify_all();
    ASSERT_TRUE(spin_until([&] { return records.count() == requests + 1; }, 2000));
    EXPECT_EQ(records.last().at(0).value<InteractiveStruct>().requestId, paused);
    EXPECT_EQ(module->GetInteractiveStruct(paused).resultStr, "still here");
}
