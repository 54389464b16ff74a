// Evaluation of arbitrary text in the base workspace, as a batch run does it, with bounds: a time
// budget per input (then the run is interrupted as Ctrl-C does), the call-depth limit of the
// evaluator, and no builtin that reaches the file system outside the scratch folder, other
// processes, the environment or the terminal. Run it with -rss_limit_mb and
// ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=1024, the bound the driver also
// gives the value model's large blocks, so an array too large for it is refused with the
// out-of-memory message instead of ending the run.

#include "fuzz_input.hpp"

#include "eval/crash_handler.hpp"
#include "eval/lifecycle.hpp"

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <unistd.h>

// Shell escapes (!command) start their program through popen: the target's own definition
// refuses, so no input starts a program. (libFuzzer itself starts its helpers with system.)
extern "C" FILE* popen(const char*, const char*) {
    errno = EPERM;
    return nullptr;
}

// The interpreter keeps caches from input to input: no leak scan here, not even at exit (the
// checked language tests scan the interpreter's leaks at each program's exit).
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

// Builtins an input must not reach: files and folders, processes, the environment, the
// terminal and waiting. Matched against the whole name. Without fopen, the file builtins that
// take an identifier reach only the standard streams.
const char* const denied_pattern =
    "(builtin::)?("
    "system|unix|dos|shell|setenv|unsetenv|exit|quit|restart|pause|input|keyboard|waitfor|"
    "kbhit|beep|clc|home|more|diary|edit|open|web|winopen|doc|"
    "cd|mkdir|rmdir|delete|movefile|copyfile|fileattrib|recycle|tempdir|tempname|"
    "fopen|fclose|ftruncate|"
    "save|saveas|load|importdata|dlmwrite|csvwrite|writematrix|writecell|writetable|writelines|"
    "writestruct|readmatrix|readcell|readtable|readlines|fileread|type|"
    "zip|unzip|gzip|gunzip|tar|untar|websave|webread|webwrite|urlread|urlwrite|sendmail|ftp|"
    "addpath|rmpath|path|savepath|genpath|userpath|run|mlock|"
    "zpcode|pcode|mex|loadlibrary|calllib|dbstop|dbcont|dbstep|dbquit|profile|"
    "timer|start|startat|parfor|batch|parpool|java.*|py.*|"
    "ls|dir|what"
    ")";

// Sets the interrupt flag when an input runs past its budget.
class watchdog {
public:
    explicit watchdog(std::chrono::milliseconds budget) : budget_(budget), thread_([this] { loop(); }) {}

    void arm() {
        std::lock_guard lock(mutex_);
        deadline_ = std::chrono::steady_clock::now() + budget_;
        armed_ = true;
        wake_.notify_one();
    }
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!armed_) {
                wake_.wait(lock);
                continue;
            }
            if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                std::chrono::steady_clock::now() >= deadline_) {
                zelv::CommandMailbox::instance().set_sigint(true);
                armed_ = false;
            }
        }
    }

    std::chrono::milliseconds budget_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    std::thread thread_;
};

watchdog* budget = nullptr;

void deny_builtins() {
    std::set<std::string> names;
    zelv::collect_shared_function_names(names);
    const std::regex denied(denied_pattern);
    for (const std::string& name : names)
        if (std::regex_match(name, denied)) zelv::unregister_shared_function(name.c_str());
}

void drain_output() {
    for (int k = 0; k < 6; ++k) zelv::io::channel_at(k).read_clear();
    std::lock_guard lock(zelv::io::stream_mutex());
    zelv::io::cout.str("");
    zelv::io::cerr.str("");
}

void run_text(const std::string& text) {
    try {
        zelv::run_command_text(text);
    } catch (const zelv::control_request&) {
        // quit, interrupt and the other stop requests end the text, as they end a batch run
    } catch (...) {
        // a batch run reports any other escape as a failed run
    }
}

// The next input starts as a new run does: no stop request is still raised.
void lower_stop_requests() {
    auto& mailbox = zelv::CommandMailbox::instance();
    mailbox.set_sigint(false);
    mailbox.set_system_stop(false);
    mailbox.set_state_quit(false);
}

// The interpreter's crash handler writes its own log and ends the process at once; the fuzzer's
// handlers (installed after this, only where a signal still has its earlier handler) must see the
// crash instead, to keep the input that caused it. SIGPIPE stays ignored, as the interpreter has it.
class kept_signal_handlers {
public:
    kept_signal_handlers() {
        for (const auto& [sig, name] : zelv::crash_signals()) {
            struct sigaction old {};
            if (sig != SIGPIPE && sigaction(sig, nullptr, &old) == 0) saved_.emplace_back(sig, old);
        }
    }
    ~kept_signal_handlers() {
        for (const auto& [sig, old] : saved_) sigaction(sig, &old, nullptr);
    }

private:
    std::vector<std::pair<int, struct sigaction>> saved_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    // Files an input writes land in the scratch folder; give every corpus path as an absolute one.
    if (chdir(zv_fuzz::use_scratch_home(*argv).c_str()) != 0) return 1;
    zelv::set_message_language();
    zelv::command_line batch;
    batch.batch = true;
    zelv::select_frontend(batch);
    {
        const kept_signal_handlers keep;
        zelv::start_interpreter();
    }
    reload_frontend();
    deny_builtins();
    drain_output();
    budget = new watchdog(std::chrono::milliseconds(1500));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    budget->arm();
    run_text(text);
    budget->disarm();
    // What the input left behind must not reach the next one.
    lower_stop_requests();
    run_text("clear all");
    lower_stop_requests();
    zelv::global::fmt_fl = zelv::global::display_format{};
    drain_output();
    return 0;
}
