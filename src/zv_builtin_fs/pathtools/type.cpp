// type: prints a text file found in the current folder or on the search path.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <optional>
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

// An opened file, or none; folders do not count as readable files. One status call rules out a
// missing name and a folder; the stream is made only for a file that may be read.
struct candidate {
    std::optional<std::ifstream> stream;
    bool open(const std::string& path) {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
        stream.emplace(path, std::ios::binary);
        if (stream->is_open()) return true;
        stream.reset();
        return false;
    }
    bool is_open() const { return stream.has_value(); }
};

}  // namespace

// The stream is as opened: read from its start, with no seek (a system call each time).
void print_stream_lines(std::ifstream& stream) {
    write_to_cout_flush("\n");
    std::string row;
    while (std::getline(stream, row)) write_to_cout_flush(row + "\n");
}

void builtin_type(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    if (out.size() > 1) core_arg_error("输出参数过多。");
    std::string name;
    try {
        name = in[0]->as_string();
    } catch (const std::exception&) {
        arg_error("请输入文件名。");
    }
    const stdfs::path p(name);
    const bool has_root = p.has_root_directory();
    const bool has_dot_slash = name.find("./") != std::string::npos;
    const bool has_parent = p.has_parent_path() && !p.parent_path().empty();
    const bool has_extension = p.filename().has_extension();

    const std::string file_name = p.filename().string();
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

    auto done = [](candidate& c) {
        print_stream_lines(*c.stream);
        return;
    };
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
