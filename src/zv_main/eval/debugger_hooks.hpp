#pragma once
// What the workspace scopes and the run-control keys ask of the debugger. The debugger installs
// these; unset, the debugger counts as off and never stopped.

#include <string>

namespace zelv {

struct debugger_hooks {
    bool (*is_stopped)() = nullptr;
    // Frames the frame selection has moved up from the stopped frame (0 = that frame).
    int (*frame_depth)() = nullptr;
    // Selects the frame of that depth, clamped to the existing frames.
    void (*select_frame)(int depth) = nullptr;
    // Keyboard-input mode: typed commands are scanned in start condition 6.
    bool (*input_mode)() = nullptr;
    // Forgets the file and line where the debugger last stopped (start of every command).
    void (*clear_stop_position)() = nullptr;
    // One-line banner of the break location.
    std::string (*break_banner)() = nullptr;
};

debugger_hooks& debugger();

}  // namespace zelv
