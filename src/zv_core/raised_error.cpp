/*
 * Hands error text to the thread's one raised_error, taken only when out is non-null and equals
 * the address the slot holds in offered.
 */
#include <zelvara/zv_core/raised_error.hpp>
#include <zelvara/zv_core/thread_object.hpp>

namespace zelv {

namespace {

struct raised_slot_tag;

}  // namespace

raised_error& current_raised_error() {
    return thread_object<raised_error, raised_slot_tag>::get();
}

bool hand_back_error(const void* out, const std::string& text) {
    raised_error& slot = current_raised_error();
    if (!out || slot.offered != out) return false;
    slot.text = text;
    slot.raised = true;
    return true;
}

}  // namespace zelv
