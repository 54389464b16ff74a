// A front-end whose input engine runs the bridge's cases against the interpreter it was loaded
// by: the application lives on a GUI thread of its own, the cases send commands through the hub.
#include "zelvara/ZxViewBase/communicate.hpp"
#include "zelvara/ZxViewBase/interactive_module.hpp"

#include <zelvara/zv_io_common/frontend_registry.hpp>
#include <zelvara/zv_io_common/output_engine.hpp>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <time.h>

namespace zelv {

OutputEngineBase& output_engine() {
    static BatchOutputEngine engine;
    return engine;
}

}  // namespace zelv

namespace {

using namespace zelv::io_frontend;

// The interpreter asks this each time it starts to wait for a line.
std::atomic<int> waits{0};

bool answer_is_nii(void*, void*& out) {
    static bool no = false;
    ++waits;
    out = &no;
    return true;
}

const frontend_key is_nii_key("is_nii", answer_is_nii);

int waits_at_send = 0;

// A line committed before the interpreter waits for one is lost: each case starts once the
// interpreter has asked for a line since the last command.
bool interpreter_waiting() {
    return QTest::qWaitFor([] { return waits.load() > waits_at_send && !get_state_in(); }, 20000);
}

int sendInstruct(const QString& text) {
    waits_at_send = waits.load();
    return Communicate::sendInstruct(text);
}

struct Sent {
    int id;
    QList<InteractiveStruct> records;
    QList<int> completions;
};

// Sends one command through the hub and collects what comes back until its completion.
Sent send(const QString& text) {
    Communicate* hub = Communicate::getCommunicateInstance();
    InteractiveModule* module = InteractiveModule::s_pInteractiveModule;
    QSignalSpy records(module, &InteractiveModule::signalSendInteractiveStruct);
    QSignalSpy completions(module, &InteractiveModule::signalCompleteNumber);
    QSignalSpy ready(hub, &Communicate::readyStatusSignal);
    Sent sent;
    sent.id = sendInstruct(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 1; }, 20000)) << text.toStdString();
    QTest::qWait(150);
    for (const auto& args : records) sent.records.append(args.at(0).value<InteractiveStruct>());
    for (const auto& args : completions) sent.completions.append(args.at(0).toInt());
    return sent;
}

class RealInterpreter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(interpreter_waiting()); }
};

TEST_F(RealInterpreter, AResultReachesItsRequestBeforeOneCompletion) {
    const Sent sent = send("x = 1 + 2");
    ASSERT_GE(sent.id, 0);
    bool found = false;
    for (const auto& r : sent.records)
        if (r.requestId == sent.id && r.channel == 0 && r.resultStr.contains("3")) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(sent.completions, QList<int>{sent.id});
}

TEST_F(RealInterpreter, AnErrorIsTextOnTheErrorChannelAndStillCompletes) {
    const Sent sent = send("error('boom')");
    bool found = false;
    for (const auto& r : sent.records)
        if (r.requestId == sent.id && r.channel == 2 && r.resultStr.contains("boom")) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(sent.completions, QList<int>{sent.id});
}

TEST_F(RealInterpreter, AnAssignmentCompletesWithinTwoPollIntervals) {
    Communicate* hub = Communicate::getCommunicateInstance();
    QSignalSpy ready(hub, &Communicate::readyStatusSignal);
    const auto t0 = std::chrono::steady_clock::now();
    sendInstruct("x = 1;");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 1; }, 20000));
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("x = 1; through sendInstruct: %.1f ms to the completion\n", ms);
    // The figure is reported; the bound catches a lost poll, with room for a loaded machine.
    EXPECT_LT(ms, 300.0);
}

// A bench, run on request (GTEST_ALSO_RUN_DISABLED_TESTS=1): the process's CPU time over a
// minute of an idle interpreter without the bridge, then over a minute with the bridge polling.
TEST_F(RealInterpreter, DISABLED_IdlePollCostOverAMinute) {
    const auto minute = [] {
        timespec a{}, b{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
        const auto t0 = std::chrono::steady_clock::now();
        QTest::qWait(60000);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return ((b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) * 1e-9) / wall;
    };
    if (InteractiveModule::s_pInteractiveModule) GTEST_SKIP() << "run this case alone";
    const double without = minute();
    Communicate::getCommunicateInstance();
    const double with = minute();
    std::printf("idle process: %.3f %% of one core without the bridge, %.3f %% with it: the poll costs %.3f %%\n",
                100 * without, 100 * with, 100 * (with - without));
    EXPECT_LT(with - without, 0.005);
}

int runCases() {
    int argc = 1;
    char name[] = "zelvara";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    delete Communicate::communicateInstance;
    delete InteractiveModule::s_pInteractiveModule;
    return failed;
}

void runInputEngine() {
    struct Done {
        std::mutex mutex;
        std::condition_variable condition;
        bool done = false;
        int failed = 1;
    };
    static Done* const finished = new Done;
    // The GUI thread outlasts the session (Qt's plug-ins keep objects of the thread that made the
    // application), so this library must stay mapped.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&runInputEngine), &self) && self.dli_fname)
        dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    std::thread([] {
        const int failed = runCases();
        {
            std::lock_guard lock(finished->mutex);
            finished->done = true;
            finished->failed = failed;
        }
        finished->condition.notify_all();
        for (;;) pause();
    }).detach();
    std::unique_lock lock(finished->mutex);
    finished->condition.wait(lock, [] { return finished->done; });
    if (finished->failed) {
        // The exit status carries the failure.
        for (int i = 0; i < 400 && get_state_in(); ++i) sleep_ms(50);
        std::string line = "exit(1)\n";
        commit_input(line);
        set_state_in(1);
        return;
    }
    set_state_quit(1);
}

}  // namespace

void start_input_engine() { runInputEngine(); }
// The bridge drains the output channels itself.
void start_output_engine() {}
