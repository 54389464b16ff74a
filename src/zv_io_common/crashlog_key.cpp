// The crash-log report every front-end answers.
#include <cstdio>

#include <zelvara/zv_io_common/frontend_registry.hpp>

namespace zelv::io_frontend {
namespace {

bool answer_crashlog(void* in, void*&) {
    const char* path = static_cast<const char*>(in);
    std::printf(io_gettext("Zelvara在运行时发生崩溃。调试日志已经保存在如下文件：\n\n    %s\n\n请将此文件提交给开发团队。\n\n"),
                path ? path : "");
    // After a crash the process may not reach the normal exit that writes out stdio's buffer, so
    // the report is pushed out now.
    std::fflush(stdout);
    return true;
}

const frontend_key crashlog_key("crashlog_callback", answer_crashlog);

}  // namespace
}  // namespace zelv::io_frontend
