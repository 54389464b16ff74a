// The call-stack texts at a stop and the choice of the frame that typed commands run in.

#include "eval/debugger/debugger.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>

namespace zelv::debug {

namespace {

// Needs a current frame to exist, since the pointer is dereferenced at once.
const pcdata& innermost() { return *current_pcdata(false); }

// The depth of the innermost frame serves as the count, so valid frame numbers run from 0 to depth
// - 1.
int frame_count() { return innermost().depth; }

std::string adjustment(int asked, int chosen) {
    return format_message(kernel_gettext("[%1$d] 是无效的调用栈，调整为 [%2$d]。\n"), asked, chosen);
}

}  // namespace

// Follows the callers outwards and stops at the typed-command frame "stdin" or at the outermost
// one. A line looks like "1: /w/f.m[g]:12"; the bracketed part is left out when there is no
// function name.
void describe_stack_frames(const pcdata& frame, std::string& out, unsigned first) {
    const pcdata* f = &frame;
    unsigned d = first;
    while (f->caller && f->name != "stdin") {
        const std::string label = f->function_name.empty() ? std::string() : "[" + f->function_name + "]";
        out += std::to_string(d) + ": ";
        // Frame 0 is the stop itself, so its position comes from break_location and not from the
        // frame's current node.
        if (d == 0) {
            out += break_location().file + label + ":" + std::to_string(break_location().line) + "\n";
        } else if (f->current) {
            out += f->current->filename() + label + ":" + std::to_string(f->current->loc.begin.line) + "\n";
        } else {
            out += f->name + "\n";
        }
        f = f->caller;
        ++d;
    }
    // No frame was printed if d did not advance; the message then replaces out, but only for a
    // listing that starts at 0.
    if (d == first && first == 0) out = kernel_gettext("提示：没有运行调用栈。\n");
}

void stack_frames_text(std::string& out, int first) {
    // Clamped before the cast, because a negative number would turn into a huge unsigned one.
    describe_stack_frames(innermost(), out, static_cast<unsigned>(std::max(first, 0)));
}

std::string frame_text(int k) {
    const int depth = frame_count();
    if (k < 0 || k >= depth) return kernel_gettext("无效的调用栈。");
    if (k == 0) {
        const location& at = break_location();
        return "0:" + at.file + ":" + std::to_string(at.line) + "\n=>   " + source_line(at);
    }
    const pcdata* f = &innermost();
    for (int i = 0; i < k; ++i) {
        f = f->caller;
        if (!f) return kernel_gettext("调试器内部错误，请反馈给开发者。");
    }
    // Without a current node the line is 0, for which source_line gives a message instead of
    // source text.
    location at{f->current ? f->current->filename() : f->name, f->current ? f->current->loc.begin.line : 0, -1};
    return std::to_string(k) + ":" + at.file + ":" + std::to_string(at.line) + "\n=>   " + source_line(at);
}

// Brings a number out of range back to the nearest end and says so. With three frames, asking for
// 5 selects 2 and shows its text after the notice; asking for -1 selects 0.
std::string select_frame(int k) {
    if (k < 0) {
        set_selected_frame(0);
        return adjustment(k, 0) + frame_text(0);
    }
    const int last = frame_count() - 1;
    const int chosen = std::min(k, last);
    set_selected_frame(chosen);
    if (k <= last) return chosen != 0 ? frame_text(chosen) : std::string(kernel_gettext("0: 顶层调用栈"));
    return adjustment(k, chosen) + frame_text(chosen);
}

// Up means towards frame 0, the place of the stop; frame_down goes the other way, towards the
// callers.
std::string frame_up() {
    const int selected = get_selected_frame();
    if (selected == 0) return kernel_gettext("0: 已经在顶层调用栈了");
    set_selected_frame(std::max(selected - 1, 0));
    return frame_text(get_selected_frame());
}

std::string frame_down() {
    const int selected = get_selected_frame();
    const int last = frame_count() - 1;
    if (selected == last) return format_message(kernel_gettext("%d: 没有更深层的调用栈了"), selected);
    // The limit also brings back a selection that lies beyond the current stack.
    set_selected_frame(std::min(last, selected + 1));
    return frame_text(get_selected_frame());
}

std::string break_banner() {
    const location& at = break_location();
    if (at.file.empty()) return {};
    return "=>  " + source_line(at) + "\t\t\t[" + at.file + ":" + std::to_string(at.line) + "]";
}

}  // namespace zelv::debug
