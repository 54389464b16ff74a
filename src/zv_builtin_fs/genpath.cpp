// genpath: a folder and all its sub-folders as one ':'-separated path text, sorted, without the
// folders that may not stand on a search path.
#include <pwd.h>

#include <algorithm>
#include <cstdlib>

#include <zelvara/zv_core/za_obj.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"

namespace zelv::fs {

namespace {

// Class, namespace, private and resource folders, with everything below them.
bool left_out(const std::string& name) {
    return name == "private" || name == "resources" || (!name.empty() && (name[0] == '@' || name[0] == '+'));
}

struct home_expansion {
    std::string home;    // empty when nothing was expanded
    std::string prefix;  // "~" or "~name"
};

// "~" and "~/..." take HOME; "~name" and "~name/..." that account's home folder.
home_expansion expand_home(const std::string& folder, std::string& walked) {
    home_expansion x;
    if (folder.empty() || folder[0] != '~') return x;
    const std::size_t slash = folder.find('/');
    std::string rest;
    if (slash == 1 || folder.size() == 1) {
        const char* h = std::getenv("HOME");
        x.home = h ? h : "";
        x.prefix = "~";
        rest = folder.substr(1);
    } else {
        const std::string account = folder.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        const passwd* pw = ::getpwnam(account.c_str());
        x.home = pw && pw->pw_dir ? pw->pw_dir : "";
        x.prefix = "~" + account;
        rest = slash == std::string::npos ? std::string() : folder.substr(slash);
    }
    if (!x.home.empty()) walked = x.home + rest;
    return x;
}

}  // namespace

std::string generatePath(const std::string& folder) {
    std::string walked = folder;
    const home_expansion x = expand_home(folder, walked);
    std::error_code ec;
    const stdfs::file_type type = stdfs::status(walked, ec).type();
    if (type == stdfs::file_type::not_found || type == stdfs::file_type::none) return {};

    std::vector<std::string> found;
    walk_tree(walked, [&](const std::string& entry, stdfs::file_type t) {
        if (t != stdfs::file_type::directory || left_out(entry.substr(entry.rfind('/') + 1))) return false;
        found.push_back(entry);
        return true;
    });
    std::sort(found.begin(), found.end());

    std::string result = folder;
    for (const std::string& p : found) {
        result += ':';
        if (!x.home.empty() && p.compare(0, x.home.size(), x.home) == 0)
            result.append(x.prefix).append(p, x.home.size());
        else
            result += p;
    }
    result += ':';
    return result;
}

void builtin_genpath(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) core_arg_error("输入参数过多。");
    check_outputs(out, 1);
    std::string folder;
    if (in.empty()) {
        folder = installation_root() + "/scripts";
    } else {
        if (!is_text_arg(*in[0])) arg_error("输入必须为字符向量或字符串标量。");
        folder = in[0]->as_string();
    }
    out[0] = char_value(generatePath(folder));
}

}  // namespace zelv::fs
