// type: prints a text file found in the current folder or on the search path.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/file_name.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../folder_ops.hpp"
#include "../format_text.hpp"
#include "pathtools.hpp"

namespace zelv::fs {

namespace {

namespace stdfs = std::filesystem;

// An opened file, or none; folders do not count as readable files. The first read tells a
// folder (it cannot be read) from a file, so no status call is made; the rest is read when the
// file is printed.
class candidate {
public:
    candidate() = default;
    candidate(const candidate&) = delete;
    candidate& operator=(const candidate&) = delete;
    ~candidate() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool open(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        text_.assign(1, '\n');
        at_end_ = false;
        if (read_some(fd) < 0 && errno == EISDIR) {
            ::close(fd);
            return false;
        }
        fd_ = fd;
        return true;
    }
    bool is_open() const { return fd_ >= 0; }
    // An empty line, then the file's lines, the last one ended too.
    void print() {
        while (!at_end_ && read_some(fd_) > 0) {
        }
        if (text_.size() > 1 && text_.back() != '\n') text_.push_back('\n');
        write_to_cout_flush(text_);
    }

private:
    // Appends the next part of the file: the bytes read, 0 at its end, -1 on an error (errno
    // says which), which ends it too.
    ssize_t read_some(int fd) {
        char buffer[8192];
        ssize_t n;
        do {
            n = ::read(fd, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n > 0) text_.append(buffer, static_cast<std::size_t>(n));
        else at_end_ = true;
        return n;
    }
    int fd_ = -1;
    bool at_end_ = false;
    std::string text_;
};

}  // namespace

void builtin_type(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    if (out.size() > 1) core_arg_error("输出参数过多。");
    std::string name;
    try {
        name = in[0]->as_string();
    } catch (const std::exception&) {
        arg_error("请输入文件名。");
    }
    // A name without a '/' is its own file name, with no root or parent: it is not parsed as a
    // path. Its extension, as a path's: after its last '.', when that is not its first character
    // and the name is not "." or "..".
    const bool bare = name.find('/') == std::string::npos;
    const stdfs::path p = bare ? stdfs::path() : stdfs::path(name);
    const bool has_root = !bare && p.has_root_directory();
    const bool has_dot_slash = !bare && name.find("./") != std::string::npos;
    const bool has_parent = !bare && p.has_parent_path() && !p.parent_path().empty();
    const std::size_t dot = name.rfind('.');
    const bool has_extension = bare ? name != "." && name != ".." && dot != std::string::npos && dot != 0
                                    : p.filename().has_extension();

    const std::string file_name = bare ? name : p.filename().string();
    const std::string& leaf = has_parent ? file_name : name;
    // The folders that can hold the name, as the registry follows their listings: the search-path
    // ones and, for a bare name, the current one (here: name, name + ".m").
    std::vector<std::string> holding, holding_m;
    bool here[2] = {true, true};
    const bool followed = !has_root && !has_dot_slash &&
                          search_folders_holding(leaf, &holding, has_extension ? nullptr : &holding_m,
                                                 has_parent ? nullptr : here);

    candidate direct, direct_m;
    if (here[0]) direct.open(name);
    if (!has_extension && here[1]) direct_m.open(name + ".m");

    auto done = [](candidate& c) { c.print(); };
    if (has_root || !has_parent || has_dot_slash) {
        if (direct.is_open()) return done(direct);
        if (!has_extension && direct_m.is_open()) return done(direct_m);
        if (has_dot_slash || has_root) arg_error_text(formatText(tr("不存在文件 %s 。"), name.c_str()));
    }
    const stdfs::path parent = p.parent_path();
    candidate path_m, exact;
    std::string base;
    auto open_in = [&](candidate& c, const std::string& folder, const char* suffix) {
        if (has_parent && !internal::containsPartialPath(folder, parent, true)) return false;
        base.assign(folder).append("/").append(leaf).append(suffix);
        return c.open(base);
    };
    // Only a folder whose listing holds the name can open it; without the registry's answer each
    // folder is tried.
    if (followed) {
        for (const std::string& folder : holding)
            if (open_in(exact, folder, "")) return done(exact);
        for (const std::string& folder : holding_m)
            if (open_in(path_m, folder, ".m")) break;
    } else {
        const std::list<std::string>* list = searchPathList();
        if (!list) arg_error("内部错误：获取搜索路径列表失败。");
        for (const std::string& folder : *list) {
            if (open_in(exact, folder, "")) return done(exact);
            if (!has_extension && !path_m.is_open()) open_in(path_m, folder, ".m");
        }
    }
    if (has_parent) {
        if (direct.is_open()) return done(direct);
        if (!has_extension) {
            if (direct_m.is_open()) return done(direct_m);
            if (path_m.is_open()) return done(path_m);
        }
    } else if (!has_extension && path_m.is_open()) {
        return done(path_m);
    }
    arg_error_text(formatText(tr("不存在文件 %s 。"), name.c_str()));
}

}  // namespace zelv::fs
