#include "builtin_registry_internal.hpp"
#include "printf_format.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/script_header.hpp>
#include <zelvara/zv_worker/script_registry.hpp>
#include <zelvara/zv_worker/string_utils.hpp>
#include <zelvara/zv_worker/text_domain.hpp>
#include <zelvara/zv_worker/zvx_registry.hpp>

#include <boost/filesystem.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace zelv {
namespace {

struct script_record {
    bool is_function;
    std::string path;
};

std::map<std::string, script_record>& folder_scripts()
{
    static std::map<std::string, script_record> table;
    return table;
}

std::map<std::string, std::set<std::string>>& scripts_in_fold()
{
    static std::map<std::string, std::set<std::string>> table;
    return table;
}

std::string absolute(const std::string& path)
{
    std::string out;
    ugetfullpath(path, out);
    return out;
}

const char* checked(const char* text)
{
    if (!text)
        throw std::logic_error("null path");
    return text;
}

void clear_workspace_name(const std::string& name)
{
    if (has_export_function("clear_variable"))
        F2KQuery("clear_variable", const_cast<char*>(name.c_str()));
}

// Drops the name from the tables and the help registry; with_workspace also asks the kernel to
// clear the name from the workspace.
void drop_script(const std::string& name, bool with_workspace)
{
    auto& scripts = folder_scripts();
    auto it = scripts.find(name);
    if (it != scripts.end()) {
        auto& folders = scripts_in_fold();
        auto folder = folders.find(file_path(it->second.path));
        if (folder != folders.end()) {
            folder->second.erase(name);
            if (folder->second.empty())
                folders.erase(folder);
        }
        scripts.erase(it);
    }
    unregister_help(name);
    if (with_workspace)
        clear_workspace_name(name);
}

bool add_script_file(const std::string& given)
{
    const std::string path = absolute(given);
    const std::string ext = file_extension(path);
    if (ext == ".m") {
        const std::string folder = file_path(path);
        const std::string name = file_basename(path);
        std::string help;
        const bool is_function = scan_script_file(path, help, false);
        auto& scripts = folder_scripts();
        auto old = scripts.find(name);
        if (old != scripts.end() && old->second.path != path) {
            io::write_out_flush(internal::printf_format(
                worker_gettext("命令 [%1$s] 原先由文件 [%2$s] 提供，现替换为由文件 [%3$s] 提供。\n"),
                name.c_str(), old->second.path.c_str(), path.c_str()));
            // A variable of the same name belongs to the user, not to the replaced file.
            drop_script(name, false);
        }
        scripts[name] = script_record{is_function, path};
        scripts_in_fold()[folder].insert(name);
        return true;
    }
    if (ext == ".zmliba64")
        return true;
    if (ext == ".zvxa64") {
        register_zvx_function(file_basename(path), path);
        return true;
    }
    return false;
}

void collect(const std::string& folder, bool recursive, std::set<std::string>& seen)
{
    const std::string path = absolute(folder);
    if (!uisdir(path)) {
        io::write_out_flush(internal::printf_format(
            worker_gettext("%s 不是一个目录，不能从中搜集脚本。\n"), path.c_str()));
        return;
    }
    // A link back into a folder being collected would recurse forever.
    boost::system::error_code ec;
    const fs::path canonical = fs::canonical(path, ec);
    if (!seen.insert(ec ? path : canonical.string()).second)
        return;
    for (fs::directory_iterator it(path); it != fs::directory_iterator(); ++it) {
        const fs::file_status st = it->status();
        if (fs::is_directory(st)) {
            if (recursive)
                collect(it->path().string(), true, seen);
        } else if (fs::is_regular_file(st)) {
            add_script_file(it->path().string());
        }
    }
}

void script_line(std::ostream& out, const std::string& name)
{
    auto it = folder_scripts().find(name);
    if (it == folder_scripts().end())
        return;
    out << "  " << name << "\t->\t" << (it->second.is_function ? "函数" : "脚本") << ": " << it->second.path << "\n";
}

void script_lines(const std::set<std::string>& names)
{
    std::ostringstream text;
    for (const auto& name : names)
        script_line(text, name);
    io::write_out_flush(text.str());
}

}  // namespace

bool add_script(const std::string& path)
{
    return add_script_file(escape_control_chars(path));
}

bool add_script(const char* path)
{
    return add_script(std::string(checked(path)));
}

void collect_scripts_in_fold(const std::string& folder, bool recursive)
{
    std::set<std::string> seen;
    collect(folder, recursive, seen);
}

void collect_scripts_in_fold(const char* folder, bool recursive)
{
    collect_scripts_in_fold(std::string(checked(folder)), recursive);
}

void discard_script(const std::string& name)
{
    drop_script(name, true);
}

void discard_scripts_in_fold(const std::string& folder)
{
    const std::string path = absolute(folder);
    auto& folders = scripts_in_fold();
    auto it = folders.find(path);
    if (it != folders.end()) {
        const std::set<std::string> names = std::move(it->second);
        folders.erase(it);
        for (const auto& name : names) {
            folder_scripts().erase(name);
            unregister_help(name);
            clear_workspace_name(name);
        }
    }
    discard_zvx_functions_in_folder(path);
}

void discard_scripts_in_fold(const char* folder)
{
    discard_scripts_in_fold(std::string(checked(folder)));
}

std::map<std::string, std::set<std::string>>* scripts_in_fold_ptr()
{
    return &scripts_in_fold();
}

void display_scripts()
{
    for (const auto& [folder, names] : scripts_in_fold()) {
        std::cout << folder << ":\n";
        script_lines(names);
    }
}

void display_scripts_in_fold(const std::string& folder)
{
    auto it = scripts_in_fold().find(folder);
    if (it == scripts_in_fold().end())
        return;
    io::write_out_flush(internal::printf_format("目录 [%s] 下脚本:\n", folder.c_str()));
    script_lines(it->second);
}

void display_scripts_in_fold(const char* folder)
{
    display_scripts_in_fold(std::string(checked(folder)));
}

void generate_document_for_scripts(std::ostream& out)
{
    out << "脚本代码/脚本函数说明书：\n\n";
    for (const auto& [name, record] : folder_scripts()) {
        out << "\n" << std::string(58, '-') << "\n";
        out << (record.is_function ? "  函数名：" : "  命令名：") << name << "\n";
        out << "  代码文件：" << record.path << "\n";
        if (const char* help = lookup_help(name))
            out << help << "\n\n";
        else
            out << internal::printf_format("  函数/命令 %s 尚无说明文档。\n\n", name.c_str());
    }
}

void generate_document_for_scripts(const char* file)
{
    std::ofstream out(checked(file), std::ios::binary | std::ios::trunc);
    if (out.is_open())
        generate_document_for_scripts(out);
}

void list_script_help_keywords(std::string& out)
{
    for (const auto& [name, record] : folder_scripts()) {
        out += name;
        out += '\t';
    }
}

void generate_document_for_library(std::ostream& out)
{
    for (const auto& [file, names] : internal::builtin_library_names()) {
        out << internal::printf_format("共享库 %s 函数说明书：\n\n", file.c_str());
        for (const auto& name : names) {
            out << "\n" << std::string(58, '-') << "\n";
            if (const char* help = lookup_help(name))
                out << "  函数名：" << name << "\n" << help << "\n\n";
            else
                out << internal::printf_format("  函数 %s 尚无说明文档。\n\n", name.c_str());
        }
    }
}

void generate_document_for_library(const char* file)
{
    std::ofstream out(checked(file), std::ios::binary | std::ios::trunc);
    if (out.is_open())
        generate_document_for_library(out);
}

}  // namespace zelv
