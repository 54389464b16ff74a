// The terminal width both text front-ends answer.
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>

#include <zelvara/zv_io_common/frontend_registry.hpp>

namespace zelv::io_frontend {
namespace {

// The width is asked of the terminal again once this long has passed since it was last asked: a
// loop printing line after line makes no system call per line, and a resized window is seen
// within a fraction of a second. No SIGWINCH handler: it would make the evaluator's waits return
// EINTR on each resize.
constexpr auto width_kept_for = std::chrono::milliseconds(100);

bool answer_window_width(void*, void*& out) {
    static int width = 80;
    static std::chrono::steady_clock::time_point asked{};
    static bool known = false;
    const auto now = std::chrono::steady_clock::now();
    if (!known || now - asked >= width_kept_for) {
        struct winsize ws {};
        // Not a terminal (or a terminal that reports no size): the usual 80 columns.
        width = (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) ? ws.ws_col : 80;
        asked = now;
        known = true;
    }
    out = &width;
    return true;
}

const frontend_key window_width_key("window_width", answer_window_width);

}  // namespace
}  // namespace zelv::io_frontend
