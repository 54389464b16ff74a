// Wait channels, unique names, the warnings switch and the debugger step counter.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/process_services.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>

#include <atomic>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace zelv {

// Hands out named condition variables, wakes them by event number, and keeps the process-wide
// warnings byte, step counter and unique-name source. Channels, their name index and the event
// subscriptions share one mutex, which the hub's public methods take before they touch any of
// them. Interrupts arrive through a callback installed during static initialisation and end in
// notify_event. Temporaries get a unique name, live in a frame's symbol table and leave it when
// their guard is destroyed.
struct event_hub::impl {
    // Channels are held in a list so that a reference stays valid while other names come and go.
    std::mutex mutex;
    std::list<std::pair<std::string, wait_channel>> storage;
    std::unordered_map<std::string, std::list<std::pair<std::string, wait_channel>>::iterator> channels;
    std::unordered_map<int, std::unordered_set<std::string>> subscriptions;

    wait_channel& find_or_add(const std::string& name) {
        auto it = channels.find(name);
        if (it != channels.end()) return it->second->second;
        // A mutex and a condition variable can be neither copied nor moved, so the pair is built
        // in place, the channel from an empty argument tuple.
        storage.emplace_back(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple());
        auto pos = std::prev(storage.end());
        channels.emplace(name, pos);
        return pos->second;
    }
};

event_hub& event_hub::instance() {
    static event_hub hub;
    return hub;
}

event_hub::impl& event_hub::state() {
    static impl state;
    return state;
}

wait_channel& event_hub::channel(const std::string& name) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.find_or_add(name);
}

void event_hub::subscribe(const std::string& name, int event) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.subscriptions[event].insert(name);
}

void event_hub::notify_event(int event) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The hub's mutex stays held while each channel's mutex is taken, so a thread that holds a
    // channel's mutex must not call into the hub, or the two can deadlock.
    for (const auto& name : s.subscriptions[event]) {
        // A name may be subscribed before its channel is first requested; the channel is then
        // created here.
        wait_channel& channel = s.find_or_add(name);
        // Taking the channel's lock orders the notify after a waiter's predicate check.
        { std::lock_guard wait_lock(channel.mutex); }
        channel.cv.notify_all();
    }
}

void event_hub::erase_channel(const std::string& name) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (auto it = s.channels.find(name); it != s.channels.end()) {
        // The list node goes first because its iterator is stored in the map entry erased next.
        // References from channel() dangle from here on.
        s.storage.erase(it->second);
        s.channels.erase(it);
    }
    // A subscription left behind would make the next notify_event create the channel again.
    for (auto& [event, names] : s.subscriptions) names.erase(name);
}

namespace {

void notify_interrupt_waiters() { event_hub::instance().notify_event(event_interrupt); }
bool warnings_on() { return *warning_switch() != 0; }

const bool services_installed = [] {
    set_warning_state_probe(&warnings_on);
    set_interrupt_notifier(&notify_interrupt_waiters);
    return true;
}();

std::atomic<int> debug_step_counter{0};

}  // namespace

unsigned char* warning_switch() {
    static unsigned char on = 1;
    return &on;
}

void increase_debug_step() { debug_step_counter.fetch_add(1); }
int read_debug_step() { return debug_step_counter.load(std::memory_order_relaxed); }
void clear_debug_session_flags() { debug_step_counter.store(0, std::memory_order_seq_cst); }

std::pair<std::uint64_t, std::uint64_t> next_unique_id() {
    static std::mutex mutex;
    static std::uint64_t low = 0, high = 0;
    std::lock_guard lock(mutex);
    // The first id is {1, 0}; when low wraps from its maximum to 0, high takes the carry.
    if (++low == 0) ++high;
    return {low, high};
}

std::string unique_name(const std::string& base) {
    const auto [low, high] = next_unique_id();
    // High is written before low, so the first name made from "t" is "t01".
    return base + std::to_string(high) + std::to_string(low);
}

temp_variable make_temp_variable(pcdata& frame, const std::string& base, const value_ptr& value,
                                 const ast* where) {
    temp_variable t;
    t.name = unique_name(base);
    // A null value is stored as a void value, so the symbol starts with a value object.
    auto sym = std::make_shared<symbol>(t.name, value ? value : make_void_value());
    if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
    (*frame.symbols)[t.name] = sym;
    t.node = std::make_shared<symref>(sym, frame);
    if (where) copy_location(*t.node, *where);
    return t;
}

temp_guard::~temp_guard() {
    // Names already gone from the table are skipped by erase_symbol.
    for (const auto& name : names_) erase_symbol(frame_, name);
}

}  // namespace zelv
