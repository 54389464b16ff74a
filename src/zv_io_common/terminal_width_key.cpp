// The terminal width both text front-ends answer.
#include <sys/ioctl.h>
#include <unistd.h>

#include <zelvara/zv_io_common/frontend_registry.hpp>

namespace zelv::io_frontend {
namespace {

bool answer_window_width(void*, void*& out) {
    static int width = 80;
    struct winsize ws {};
    // Not a terminal (or a terminal that reports no size): the usual 80 columns.
    width = (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) ? ws.ws_col : 80;
    out = &width;
    return true;
}

const frontend_key window_width_key("window_width", answer_window_width);

}  // namespace
}  // namespace zelv::io_frontend
