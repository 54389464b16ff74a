/*
 * Connects the threads that supply lines with the interpreter that waits for them, through one
 * shared set of flags and a change counter. The state_in, state_out and quit setters store the
 * flag first, then raise the counter and wake the sleepers. A waiter reads the counter, tests its
 * flag and sleeps only while the counter is unchanged, so a change between test and sleep is not
 * lost. The same operations are registered under string keys during static initialization, which
 * lets front-ends reach them by query.
 */
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_core/workspace_lock.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <chrono>
#include <string>
#include <thread>

namespace zelv {

namespace {

// Both hooks are null until installed. Callers load the pointer once into a local, so the null
// test and the call see the same function even if another thread replaces it.
std::atomic<bool (*)()> warning_probe{nullptr};
std::atomic<void (*)()> interrupt_notifier{nullptr};

void notify_interrupt_waiters() {
    if (auto f = interrupt_notifier.load()) f();
}

// Threads waiting for the workspace lock give up once the process quits.
const bool quit_probe_installed = [] {
    // The probe asks the mailbox anew on each call, so a waiter sees the current quit flag and not
    // a value from installation time.
    workspace_lock::instance().set_quit_probe([] { return CommandMailbox::instance().get_state_quit(); });
    return true;
}();

// Lets go of the workspace lock while the interpreter waits for a line; takes it back, as deep
// as it was held, before the wait returns.
class released_workspace {
public:
    released_workspace() : depth_(workspace_lock::instance().release_all()) {}
    ~released_workspace() { workspace_lock::instance().take(depth_); }
    // A copy would run the destructor a second time and take the lock twice for one release.
    released_workspace(const released_workspace&) = delete;
    released_workspace& operator=(const released_workspace&) = delete;

private:
    unsigned depth_;
};

}  // namespace

CommandMailbox& CommandMailbox::instance() {
    // Built on first use, so static initializers can reach the mailbox whatever order they run in.
    static CommandMailbox box;
    return box;
}

// The counter is raised under the mutex that wait_for_change holds while it tests its condition.
// Without it, an increment between that test and the sleep would wake nobody. Notifying after the
// unlock spares the woken thread an immediate block on the mutex.
void CommandMailbox::note_change() {
    {
        std::lock_guard lock(change_mutex_);
        ++changes_;
    }
    change_cv_.notify_all();
}

void CommandMailbox::set_state_in(bool v) {
    // The store must precede the count. In the reverse order a waiter could wake, read the old
    // flag, take the new count as seen and go back to sleep with its flag set.
    state_in_.store(v);
    note_change();
}

void CommandMailbox::set_state_out(bool v) {
    state_out_.store(v);
    note_change();
}

void CommandMailbox::set_state_quit(bool v) {
    state_quit_.store(v);
    // Threads that sleep on the interrupt notifier's side or in the workspace lock do not watch
    // change_cv_ and are woken separately. The flag is already stored, so the lock's quit probe
    // answers true when they look.
    if (v) {
        notify_interrupt_waiters();
        workspace_lock::instance().wake_waiters();
    }
    note_change();
}

unsigned CommandMailbox::change_count() {
    std::lock_guard lock(change_mutex_);
    return changes_;
}

unsigned CommandMailbox::wait_for_change(unsigned seen, int timeout_ms) {
    std::unique_lock lock(change_mutex_);
    // Only inequality counts, so several changes during one sleep act as one. With seen 7 and the
    // counter at 8 this returns 8 at once; after a timeout it returns 7, which tells the caller
    // that nothing changed.
    change_cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return changes_ != seen; });
    return changes_;
}

bool CommandMailbox::get_state_is_uprompt() {
    std::lock_guard lock(mutex_);
    return state_is_uprompt_.load();
}

std::string CommandMailbox::get_state_uprompt() {
    std::lock_guard lock(mutex_);
    return state_uprompt_;
}

void CommandMailbox::set_state_uprompt(const std::string& text) {
    std::lock_guard lock(mutex_);
    state_uprompt_ = text;
}

void CommandMailbox::commit_input(const std::string& line) {
    // The line is kept in a member because the query receives a bare pointer into it, which the
    // next commit overwrites or frees.
    committed_line_ = line;
    F2KQuery("write_diary", const_cast<char*>(committed_line_.c_str()));
    // A plain store, which does not raise the change count as set_state_in would. A pending
    // interrupt is dropped along with the line flag.
    state_in_.store(false);
    sigint_.store(false);
}

bool frontend_is_noninteractive() {
    // The front-end answers with a pointer to its bool.
    void* answer = K2FQuery("is_nii", nullptr);
    // No answer counts as interactive.
    return answer && *static_cast<const bool*>(answer);
}

// Returns 2 without waiting for a non-interactive front-end, 1 when a line is ready and 0 on quit.
// A line already present at entry wins over quit, since quit is tested only after a wait.
int wait_for_input() {
    if (frontend_is_noninteractive()) return 2;
    auto& box = CommandMailbox::instance();
    // Lives until either return below, so the caller holds the workspace lock again when it gets
    // the result.
    released_workspace released;
    for (;;) {
        // The count is read before the flag. If seen is 4 and a line arrives just after the test,
        // the counter becomes 5, the wait returns at once and the next pass finds the line.
        const unsigned seen = box.change_count();
        if (box.get_state_in()) return 1;
        // Woken by the line (state_in) or by quit; the bound only limits a missed wake-up, and an
        // idle prompt wakes once a second.
        box.wait_for_change(seen, 1000);
        if (box.get_state_quit()) return 0;
    }
}

int wait_for_input_entry() { return wait_for_input(); }

// Returns 1 once state_out is false and 0 on quit. Unlike wait_for_input it does not let go of the
// workspace lock, and it looks again after at most 5 ms.
int wait_for_output_ack() {
    auto& box = CommandMailbox::instance();
    for (;;) {
        const unsigned seen = box.change_count();
        if (!box.get_state_out()) return 1;
        box.wait_for_change(seen, 5);
        if (box.get_state_quit()) return 0;
    }
}

int wait_for_output_ack_entry() { return wait_for_output_ack(); }

void write_io_line(int channel, const std::string& text) {
    auto probe = warning_probe.load();
    const bool warnings_on = probe ? probe() : true;
    std::string sent = text;
    // Channel 2 always gets a line end, channel 1 only while warnings are on, and other channels
    // get the text as it is. With no probe installed, warnings count as on.
    if (channel == 2 || (channel == 1 && warnings_on)) sent += '\n';
    // The record points at the parameter and the local string, so it is valid only until this
    // function returns.
    io::write_record record{&channel, &sent};
    F2KQuery("write_io_flush", &record);
}

void set_warning_state_probe(bool (*probe)()) { warning_probe.store(probe); }
void set_interrupt_notifier(void (*notify)()) { interrupt_notifier.store(notify); }

namespace {

// The keys of the front-ends. A getter asked with a pre-loaded slot writes there; asked with an
// empty slot it hands out a copy of its own, one per key and per thread, so that a front-end
// thread never reads a value that another thread's query has overwritten.
template <auto Read>
bool get_key(void*, void*& out) {
    using T = decltype(Read());
    // The slot must hold a live object of exactly type T, because this assigns to it: for a text
    // key, a constructed std::string.
    if (out) {
        *static_cast<T*>(out) = Read();
        return true;
    }
    // The pointer handed out stays good until the thread ends, but the same thread's next query of
    // this key overwrites the value.
    thread_local T copy;
    copy = Read();
    out = &copy;
    return true;
}

// Null reads as false here and as 0 in int_arg, so a setter key queried without an argument clears
// its value.
bool byte_arg(void* in) { return in && *static_cast<const unsigned char*>(in) != 0; }
int int_arg(void* in) { return in ? *static_cast<const int*>(in) : 0; }

struct key_entry {
    const char* key;
    export_function fn;
};

CommandMailbox& box() { return CommandMailbox::instance(); }

// Each reader is a function of its own because get_key takes it as a template argument, and each
// instance has its own thread_local copy. get_key calls the reader once per query, which matters
// for the two increase_ readers.
auto read_get_state_in() { return box().get_state_in(); }
auto read_get_state_out() { return box().get_state_out(); }
auto read_get_state_quit() { return box().get_state_quit(); }
auto read_get_state_no() { return box().get_state_no(); }
auto read_increase_state_no() { return box().increase_state_no(); }
auto read_get_state_app() { return box().get_state_app(); }
auto read_increase_state_app() { return box().increase_state_app(); }
auto read_get_sigint() { return box().get_sigint(); }
auto read_get_system_stop() { return box().get_system_stop(); }
auto read_get_state_is_uprompt() { return box().get_state_is_uprompt(); }
auto read_get_state_uprompt() { return box().get_state_uprompt(); }
auto read_initial_openfile() { return box().initial_openfile(); }

const key_entry mailbox_keys[] = {
    {"get_state_in", get_key<read_get_state_in>},
    {"set_state_in", [](void* in, void*&) { box().set_state_in(byte_arg(in)); return true; }},
    {"get_state_out", get_key<read_get_state_out>},
    {"set_state_out", [](void* in, void*&) { box().set_state_out(byte_arg(in)); return true; }},
    {"get_state_quit", get_key<read_get_state_quit>},
    {"set_state_quit", [](void* in, void*&) { box().set_state_quit(byte_arg(in)); return true; }},
    {"get_state_no", get_key<read_get_state_no>},
    {"set_state_no", [](void* in, void*&) { box().set_state_no(int_arg(in)); return true; }},
    {"increase_state_no", get_key<read_increase_state_no>},
    {"get_state_app", get_key<read_get_state_app>},
    {"set_state_app", [](void* in, void*&) { box().set_state_app(int_arg(in)); return true; }},
    {"increase_state_app", get_key<read_increase_state_app>},
    {"commit_input",
     [](void* in, void*&) {
         if (in) box().commit_input(*static_cast<const std::string*>(in));
         return true;
     }},
    {"interrupt",
     [](void*, void*&) {
         // The flag is set before the notification, so a woken waiter that checks it finds the
         // interrupt.
         box().set_sigint(true);
         notify_interrupt_waiters();
         return true;
     }},
    {"get_sigint", get_key<read_get_sigint>},
    {"get_system_stop", get_key<read_get_system_stop>},
    {"set_system_stop", [](void* in, void*&) { box().set_system_stop(byte_arg(in)); return true; }},
    {"get_state_is_uprompt", get_key<read_get_state_is_uprompt>},
    {"set_state_is_uprompt", [](void* in, void*&) { box().set_state_is_uprompt(byte_arg(in)); return true; }},
    {"get_state_uprompt", get_key<read_get_state_uprompt>},
    {"set_state_uprompt",
     [](void* in, void*&) {
         if (in) box().set_state_uprompt(*static_cast<const std::string*>(in));
         return true;
     }},
    {"initial_openfile", get_key<read_initial_openfile>},
    // in: {count seen, timeout in ms}; the first field receives the count after the wait.
    {"wait_state_change",
     [](void* in, void*&) {
         // The request needs room for two unsigned values. Given {7, 50} with the counter at 9,
         // the first field becomes 9 without a sleep.
         if (auto* request = static_cast<unsigned*>(in))
             request[0] = box().wait_for_change(request[0], static_cast<int>(request[1]));
         return true;
     }},
    {"output_failed", [](void*, void*&) { box().set_output_failed(); return true; }},
};

const bool mailbox_keys_registered = [] {
    for (const auto& k : mailbox_keys) register_export_function(k.key, k.fn);
    return true;
}();

}  // namespace

}  // namespace zelv
