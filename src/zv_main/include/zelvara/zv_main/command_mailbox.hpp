#pragma once
// The process-wide mailbox through which the front-end hands committed lines to the interpreter
// thread and learns that a command has ended. Flags are atomics; the user-prompt text is guarded
// by a mutex. The front-ends reach it through the export keys registered by this library.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace zelv {

class CommandMailbox {
public:
    static CommandMailbox& instance();

    bool get_state_in() const { return state_in_.load(); }
    // Also wakes the waiters of wait_for_change.
    void set_state_in(bool v);
    bool get_state_out() const { return state_out_.load(); }
    // Also wakes the waiters of wait_for_change.
    void set_state_out(bool v);
    bool get_state_quit() const { return state_quit_.load(); }
    // true also wakes the waiters of the interrupt event; either value wakes those of
    // wait_for_change.
    void set_state_quit(bool v);
    // Changes each time state_in, state_out or state_quit is set.
    unsigned change_count();
    // Waits until the change count differs from `seen` or `timeout_ms` have passed; returns the
    // count then. The engines wait here instead of sleeping, so a command's end or the quit
    // request is seen at once.
    unsigned wait_for_change(unsigned seen, int timeout_ms);
    int get_state_no() const { return state_no_.load(); }
    void set_state_no(int v) { state_no_.store(v); }
    int increase_state_no() { return state_no_.fetch_add(1) + 1; }
    int get_state_app() const { return state_app_.load(); }
    void set_state_app(int v) { state_app_.store(v); }
    int increase_state_app() { return state_app_.fetch_add(1) + 1; }
    bool get_sigint() const { return sigint_.load(); }
    void set_sigint(bool v) { sigint_.store(v); }
    bool get_system_stop() const { return system_stop_.load(); }
    void set_system_stop(bool v) { system_stop_.store(v); }
    bool get_state_is_uprompt();
    void set_state_is_uprompt(bool v) { state_is_uprompt_.store(v); }
    std::string get_state_uprompt();
    void set_state_uprompt(const std::string& text);
    // Standard output could not be written: the run ends as a quit request ends it, with status 1.
    bool output_failed() const { return output_failed_.load(); }
    void set_output_failed() {
        output_failed_.store(true);
        set_state_quit(true);
    }
    int get_restart_code() const { return restart_code_.load(); }
    void set_restart_code(int v) { restart_code_.store(v); }
    void set_initial_openfile(const char* text) { initial_openfile_ = text ? text : ""; }
    const char* initial_openfile() const { return initial_openfile_.c_str(); }
    // Written by the front-end only while state_in is false; copy it at once.
    const std::string& committed_line() const { return committed_line_; }

    // Stores the line, records it in the diary, clears state_in and then sigint.
    void commit_input(const std::string& line);

private:
    CommandMailbox() = default;

    std::atomic<int> state_no_{0};
    std::atomic<bool> state_in_{false};
    std::atomic<bool> state_out_{false};
    std::atomic<bool> state_quit_{false};
    std::atomic<int> restart_code_{0};
    std::atomic<bool> sigint_{false};
    std::atomic<bool> system_stop_{false};
    std::atomic<bool> output_failed_{false};
    std::atomic<int> state_app_{0};
    std::atomic<bool> state_is_uprompt_{false};
    std::string state_uprompt_;
    std::string initial_openfile_;
    std::string committed_line_;
    std::mutex mutex_;
    std::mutex change_mutex_;
    std::condition_variable change_cv_;
    unsigned changes_ = 0;

    void note_change();
};

// Whether the bound front-end is the non-interactive one (it answers "is_nii").
bool frontend_is_noninteractive();
// 2: non-interactive front-end; 1: a line is ready; 0: quit. Waits on the change count.
int wait_for_input();
int wait_for_input_entry();
// 1: the front-end has taken the output; 0: quit. Waits on the change count.
int wait_for_output_ack();
int wait_for_output_ack_entry();

// Channel 0 output, 1 warnings, 2 errors. Errors, and warnings while they are on, get a line end.
void write_io_line(int channel, const std::string& text);

// Installed by the evaluator: whether warnings are on (default: on), and the wake-up of the
// waiters of the interrupt event (default: nothing to wake).
void set_warning_state_probe(bool (*probe)());
void set_interrupt_notifier(void (*notify)());

}  // namespace zelv
