#include <zelvara/zv_core/raised_error.hpp>

namespace zelv {

raised_error& current_raised_error() {
    thread_local raised_error slot;
    return slot;
}

bool hand_back_error(const void* out, const std::string& text) {
    raised_error& slot = current_raised_error();
    if (!out || slot.offered != out) return false;
    slot.text = text;
    slot.raised = true;
    return true;
}

}  // namespace zelv
