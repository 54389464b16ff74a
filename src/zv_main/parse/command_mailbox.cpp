#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <chrono>
#include <string>
#include <thread>

namespace zelv {

namespace {

std::atomic<bool (*)()> warning_probe{nullptr};
std::atomic<void (*)()> interrupt_notifier{nullptr};

void notify_interrupt_waiters() {
    if (auto f = interrupt_notifier.load()) f();
}

// A signal does not cut the wait short: sleep_for resumes for the rest of the interval.
void sleep_5ms() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

}  // namespace

CommandMailbox& CommandMailbox::instance() {
    static CommandMailbox box;
    return box;
}

void CommandMailbox::set_state_quit(bool v) {
    state_quit_.store(v);
    if (v) notify_interrupt_waiters();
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
    committed_line_ = line;
    F2KQuery("write_diary", const_cast<char*>(committed_line_.c_str()));
    state_in_.store(false);
    sigint_.store(false);
}

bool frontend_is_noninteractive() {
    // The front-end answers with a pointer to its bool.
    void* answer = K2FQuery("is_nii", nullptr);
    return answer && *static_cast<const bool*>(answer);
}

int wait_for_input() {
    if (frontend_is_noninteractive()) return 2;
    auto& box = CommandMailbox::instance();
    for (;;) {
        if (box.get_state_in()) return 1;
        sleep_5ms();
        if (box.get_state_quit()) return 0;
    }
}

int wait_for_input_entry() { return wait_for_input(); }

int wait_for_output_ack() {
    auto& box = CommandMailbox::instance();
    for (;;) {
        if (!box.get_state_out()) return 1;
        sleep_5ms();
        if (box.get_state_quit()) return 0;
    }
}

int wait_for_output_ack_entry() { return wait_for_output_ack(); }

void write_io_line(int channel, const std::string& text) {
    auto probe = warning_probe.load();
    const bool warnings_on = probe ? probe() : true;
    std::string sent = text;
    if (channel == 2 || (channel == 1 && warnings_on)) sent += '\n';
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
    if (out) {
        *static_cast<T*>(out) = Read();
        return true;
    }
    thread_local T copy;
    copy = Read();
    out = &copy;
    return true;
}

bool byte_arg(void* in) { return in && *static_cast<const unsigned char*>(in) != 0; }
int int_arg(void* in) { return in ? *static_cast<const int*>(in) : 0; }

struct key_entry {
    const char* key;
    export_function fn;
};

CommandMailbox& box() { return CommandMailbox::instance(); }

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
};

const bool mailbox_keys_registered = [] {
    for (const auto& k : mailbox_keys) register_export_function(k.key, k.fn);
    return true;
}();

}  // namespace

}  // namespace zelv
