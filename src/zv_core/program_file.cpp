#include "zelvara/zv_core/program_file.hpp"

#include <filesystem>

namespace zelv {

namespace {

struct resolved_program {
    std::string path;
    std::error_code error;
};

const resolved_program& resolved()
{
    static const resolved_program program = [] {
        resolved_program r;
        r.path = std::filesystem::canonical("/proc/self/exe", r.error).string();
        return r;
    }();
    return program;
}

}  // namespace

const std::string& program_file(std::error_code& ec)
{
    const resolved_program& r = resolved();
    ec = r.error;
    return r.path;
}

const std::string& program_file()
{
    const resolved_program& r = resolved();
    if (r.error) throw std::filesystem::filesystem_error("canonical", "/proc/self/exe", r.error);
    return r.path;
}

}  // namespace zelv
