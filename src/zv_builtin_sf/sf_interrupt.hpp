#pragma once
// Ctrl-C during a long element loop: the loops ask between blocks of elements whether the
// kernel holds an interrupt request and leave as the evaluator's own stop check does.

namespace zelv::sf {

// Elements evaluated between two polls; a poll costs about as much as one element.
inline constexpr long interrupt_poll_elements = 1024;

// Whether an interrupt request waits (the kernel's "get_sigint"; false without a kernel).
bool interrupt_requested();

// Ends the running command as a Ctrl-C does.
[[noreturn]] void leave_for_interrupt();

}  // namespace zelv::sf
