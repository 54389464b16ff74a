#include "zelvara/zv_core/program_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace zelv {

namespace {

// The kernel's link to the program names it by a path without links, "." or "..": that path is
// the canonical one when it still names the program's file (it does not once the file is
// removed or out of reach). One read and two status calls then stand for a lookup per component.
bool read_program_link(std::string& out)
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buf) || buf[0] != '/')
        return false;
    out.assign(buf, static_cast<std::size_t>(n));
    struct stat program, named;
    return ::stat("/proc/self/exe", &program) == 0 && ::stat(out.c_str(), &named) == 0 &&
           program.st_dev == named.st_dev && program.st_ino == named.st_ino;
}

struct resolved_program {
    std::string path;
    std::error_code error;
};

const resolved_program& resolved()
{
    static const resolved_program program = [] {
        resolved_program r;
        if (!read_program_link(r.path))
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
