#include <zelvara/zv_core/raised_error.hpp>

namespace zelv {

namespace {

// The thread's slot through a plain pointer in the static TLS block: one load a use, where the
// object itself (constructed on first use, destroyed at thread exit) takes a TLS lookup call.
constinit thread_local __attribute__((tls_model("initial-exec"))) raised_error* t_slot = nullptr;

[[gnu::noinline]] raised_error& make_slot() {
    thread_local raised_error slot;
    t_slot = &slot;
    return slot;
}

}  // namespace

raised_error& current_raised_error() {
    raised_error* slot = t_slot;
    return slot ? *slot : make_slot();
}

bool hand_back_error(const void* out, const std::string& text) {
    raised_error& slot = current_raised_error();
    if (!out || slot.offered != out) return false;
    slot.text = text;
    slot.raised = true;
    return true;
}

}  // namespace zelv
