/*
 * Keeps a process-wide table of named paths behind one mutex and moves the process between
 * folders. A move goes through chdir, which asks the system first, reads back the folder it
 * reached and hands that to set_pwd. That stores the entry "PWD" and then rebuilds the search
 * index. get_pwd fills the entry from the process's own folder when it is still missing.
 */
#include "path_folder.hpp"
#include "printf_format.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/string_utils.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <map>
#include <mutex>

namespace zelv {
namespace {

// The desktop reads the working folder while the interpreter changes it.
struct named_paths {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

named_paths& paths()
{
    static named_paths table;
    return table;
}

}  // namespace

bool lookup_path(const std::string& name, std::string& out)
{
    auto& t = paths();
    std::lock_guard lock(t.mutex);
    auto it = t.values.find(name);
    if (it == t.values.end())
        return false;
    // The value is copied while the lock is held, so the caller never holds a reference into the
    // map.
    out = it->second;
    return true;
}

bool lookup_path(const char* name, std::string& out)
{
    return lookup_path(std::string(name), out);
}

void set_path(const std::string& name, const std::string& value)
{
    auto& t = paths();
    std::lock_guard lock(t.mutex);
    t.values[name] = value;
}

void set_path(const char* name, const std::string& value)
{
    set_path(std::string(name), value);
}

void set_pwd(const std::string& folder, bool quiet)
{
    // set_path has released the mutex by the time it returns, so path lookups during the rebuild
    // cannot deadlock on it.
    set_path("PWD", folder);
    search_path_loader().rebuild_index();
    if (!quiet)
        io::write_out_flush(internal::printf_format(
            worker_gettext("进入 [%s] 并设为当前目录，并扫描其中脚本\n"), folder.c_str()));
}

void set_default_pwd(std::string& out)
{
    out = ugetcwd(nullptr);
    set_pwd(out, true);
}

// False means "PWD" had no value yet; out is then filled from the process's folder, which also
// becomes the stored entry.
bool get_pwd(std::string& out)
{
    if (lookup_path("PWD", out))
        return true;
    set_default_pwd(out);
    return false;
}

void chdir(const std::string& folder)
{
    if (folder.empty() || folder == " ")
        return;
    // Only a leading "~" names the home folder; one inside a name is part of it.
    std::string target = folder;
    // With the home folder "/home/u", "~/work" becomes "/home/u/work", while "a~b" stays as it is.
    if (target[0] == '~')
        target = ugethomedir() + target.substr(1);
    target = escape_control_chars(target);
    std::string cwd;
    bool ok = uchdir(target.c_str()) == 0;
    if (ok) {
        try {
            // The folder is read back instead of storing target, which may be relative, such as
            // "..".
            cwd = ugetcwd(nullptr);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    // A failure is reported on channel 1 and leaves "PWD" and the search index as they were.
    if (!ok) {
        io::write_flush(1, internal::printf_format(worker_gettext("未能成功改变到目录 [%s]。\n"), target.c_str()));
        return;
    }
    internal::working_folder_moved();
    set_pwd(cwd, true);
    // The query is sent only when a handler is registered under that name.
    if (has_export_function("invalidate_func_syms"))
        F2KQuery("invalidate_func_syms", nullptr);
}

}  // namespace zelv
