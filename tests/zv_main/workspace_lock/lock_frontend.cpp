/*
 * Drives the real command loop from a test through the flags of the shared command mailbox. The
 * constructor clears what earlier tests left and starts ReplLoop on its own thread. After that,
 * run() commits a line, polls for the output flag and clears it, which lets the loop return to its
 * prompt. A separate long-lived thread, named as the GUI thread, runs probes in the order they
 * were posted. Mailbox, base workspace and output channels are shared by the process, so two
 * front-ends must not be alive together.
 */
#include "lock_frontend.hpp"

#include "eval/interpreter_loop.hpp"
#include "eval/workspace.hpp"
#include "eval_test_support.hpp"

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/workspace_lock.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace zv_lock_test {

using namespace zelv;

gui_thread& gui_thread::instance() {
    static gui_thread gui;
    return gui;
}

// Waiting on ready makes sure the thread is named before the first task, and keeps the local
// promise alive while the lambda refers to it.
gui_thread::gui_thread() {
    std::promise<void> named;
    auto ready = named.get_future();
    thread_ = std::thread([this, &named] {
        workspace_lock::set_gui_thread();
        named.set_value();
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // An empty queue here means stopping_ is set; tasks queued before the stop still run
            // first.
            if (tasks_.empty()) return;
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            // The mutex is released while the task runs so that post() can queue more.
            lock.unlock();
            task();
            lock.lock();
        }
    });
    ready.wait();
}

gui_thread::~gui_thread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void gui_thread::post(std::function<void()> f) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(f));
    }
    wake_.notify_all();
}

namespace {
CommandMailbox& box() { return CommandMailbox::instance(); }
}  // namespace

lock_frontend::lock_frontend() {
    zv_eval_test::install_test_runtime();
    global::set_core_query_function(F2KQuery, K2FQuery);
    box().set_state_quit(false);
    box().set_sigint(false);
    box().set_state_out(false);
    io::out_channel().read_clear();
    io::err_channel().read_clear();
    base_pcdata().symbols = std::make_shared<symbol_table>();
    set_current_pcdata(&base_pcdata());
    reset_stdin_scanner();
    // Raised here so that the loop's clearing of it shows that the loop waits for a line.
    box().set_state_in(true);
    loop_ = std::async(std::launch::async, [] { ReplLoop(); });
    wait_until_ready();
}

lock_frontend::~lock_frontend() {
    quit();
    box().set_state_quit(false);
    box().set_sigint(false);
    box().set_state_out(false);
    box().set_state_is_uprompt(false);
    base_pcdata().symbols = std::make_shared<symbol_table>();
}

// The loop clears input-ready before it waits for a line.
void lock_frontend::wait_until_ready() {
    // Gives up silently after about 10 seconds (2000 waits of 5 ms), and ends early when quitting.
    for (int i = 0; i < 2000 && box().get_state_in() && !box().get_state_quit(); ++i) std::this_thread::sleep_for(5ms);
}

void lock_frontend::commit(const std::string& line, bool at_prompt) {
    if (at_prompt) wait_until_ready();
    // The line must be in the mailbox before the flag announces it.
    box().commit_input(line + "\n");
    box().set_state_in(true);
}

bool lock_frontend::finished(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!box().get_state_out()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void lock_frontend::acknowledge() {
    box().set_state_out(false);
    wait_until_ready();
}

bool lock_frontend::run(const std::string& line) {
    commit(line);
    if (!finished()) return false;
    acknowledge();
    return true;
}

bool lock_frontend::quit(std::chrono::milliseconds bound) {
    // The get() below empties the future, so a second call, such as the destructor's after a test
    // has quit, must stop here.
    if (ended_) return true;
    box().set_state_quit(true);
    ended_ = loop_.wait_for(bound) == std::future_status::ready;
    if (!ended_) return false;
    loop_.get();
    return true;
}

std::string lock_frontend::out() { return io::out_channel().read_clear(); }

std::string brief(const char* name) {
    const auto* answer = static_cast<const std::string*>(F2KQuery("variable_brief", const_cast<char*>(name)));
    return answer ? *answer : "<null>";
}

const za_obj* borrowed_detail(const char* name) {
    return static_cast<const za_obj*>(F2KQuery("variable_detail", const_cast<char*>(name)));
}

std::shared_ptr<za_obj> detail(const char* name) {
    // The hold spans the query and the copy, because the borrowed pointer is read again by
    // make_shared; the result is built before the hold ends.
    workspace_hold hold;
    const za_obj* value = borrowed_detail(name);
    return value ? std::make_shared<za_obj>(*value) : nullptr;
}

bool register_value(const char* name, za_obj value) {
    register_variable_record record{name, new za_obj(std::move(value))};
    return F2KQueryInplace("register_variable", &record, nullptr);
}

std::string evalc_output(const char* text) {
    const std::int32_t base = 2;
    evalc_record record{text, &base};
    evalc_answer answer{};
    if (!F2KQueryInplace("evalc_internal", &record, &answer)) return "<unserved>";
    // Copied before the destroy query below is given the answer; a null output becomes an empty
    // text.
    std::string output = answer.output ? *answer.output : "";
    F2KQueryInplace("evalc_internal_destroy", &answer, nullptr);
    return output;
}

}  // namespace zv_lock_test
