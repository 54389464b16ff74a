#pragma once
// Room left on the thread's stack for the passes that recurse over trees and values (evaluation,
// rendering): deeply nested source (10000 brackets, a sum of 30000 terms) would otherwise overflow
// the stack. ensure_stack_room() throws std::runtime_error with the system's message once the
// stack is used down to a reserve; the caller's usual error handling reports it.
#include <cstdint>

namespace zelv {

namespace detail {
// The lowest address evaluation may reach on this thread; 0 until the thread's first check.
extern constinit thread_local __attribute__((tls_model("initial-exec"))) std::uintptr_t stack_floor;
void stack_room_slow(std::uintptr_t here);
}  // namespace detail

// The check made from the frame at `here`. One subtraction and compare: an unset floor, and an
// address below it, both give a difference larger than any stack.
[[gnu::always_inline]] inline void ensure_stack_room_from(std::uintptr_t here) {
    if (here - detail::stack_floor > (std::uintptr_t{1} << 40)) [[unlikely]]
        detail::stack_room_slow(here);
}

[[gnu::always_inline]] inline void ensure_stack_room() {
    ensure_stack_room_from(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
}

}  // namespace zelv
