// Keys both front-ends answer: the terminal width and the crash-log report.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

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

bool answer_crashlog(void* in, void*&) {
    const char* path = static_cast<const char*>(in);
    std::printf(io_gettext("Zelvara在运行时发生崩溃。调试日志已经保存在如下文件：\n\n    %s\n\n请将此文件提交给开发团队。\n\n"),
                path ? path : "");
    std::fflush(stdout);
    return true;
}

const frontend_key window_width_key("window_width", answer_window_width);
const frontend_key crashlog_key("crashlog_callback", answer_crashlog);

}  // namespace
}  // namespace zelv::io_frontend
