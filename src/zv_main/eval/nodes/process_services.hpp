#pragma once
// Process-wide services of the interpreter: named wait channels woken by events (an interrupt
// wakes every channel subscribed to event 1), the warnings switch and the debugger step counter.
// Unique names are declared in evaluator.hpp.

#include <condition_variable>
#include <mutex>
#include <string>

namespace zelv {

enum EVENT : int { event_interrupt = 1 };

struct wait_channel {
    std::condition_variable cv;
    std::mutex mutex;
};

class event_hub {
public:
    static event_hub& instance();
    // Created on first mention; stays valid until erased.
    wait_channel& channel(const std::string& name);
    void subscribe(const std::string& name, int event);
    // Wakes every channel subscribed to the event.
    void notify_event(int event);
    void erase_channel(const std::string& name);

private:
    event_hub() = default;
    struct impl;
    impl& state();
};

// The warnings byte: 1 on (the start value), 0 off.
unsigned char* warning_switch();

void increase_debug_step();
int read_debug_step();
void clear_debug_session_flags();

}  // namespace zelv
