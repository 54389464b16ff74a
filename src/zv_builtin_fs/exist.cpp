// exist: what a name stands for, as a code: variable, builtin, folder, file or search-path entry.
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/path_loader.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"

namespace zelv::fs {

namespace {

// Search-path kinds: source files (1, 2; 32 a class definition), extension modules, encrypted scripts.
constexpr int kind_source = 1 | 2 | 32;
constexpr int kind_class = 32;
constexpr int kind_module = 4;
constexpr int kind_encrypted = 16;
constexpr int kind_any = kind_source | kind_module | kind_encrypted;

struct name_and_mask {
    const char* name;
    const int* mask;
};
struct lookup_answer {
    int* kind;
    std::string* path;
};

int search_path_kind(const std::string& name, int mask) {
    name_and_mask record{name.c_str(), &mask};
    const auto* answer = static_cast<const lookup_answer*>(global::F2KQuery_fwd("pl_lookup_m", &record));
    return answer && answer->kind ? *answer->kind : 0;
}

bool lookupOnSearchPath(const std::string& name, int mask) { return search_path_kind(name, mask) != 0; }

// The search-path folders, asked once per call as the one joined text, so that no per-folder
// copy is made; a folder on the search path holds no ':'.
class path_folders {
public:
    const std::vector<std::string_view>& get() {
        if (!fetched_) {
            fetched_ = true;
            // The text belongs to the query until its next call.
            if (const auto* text = static_cast<const std::string*>(global::F2KQuery_fwd("pl_path_list_str", nullptr))) {
                const std::string_view all(*text);
                for (std::size_t i = 0; i < all.size();) {
                    const std::size_t end = std::min(all.find(':', i), all.size());
                    if (end > i) folders_.push_back(all.substr(i, end - i));
                    i = end + 1;
                }
            } else {
                write_to_cerr(tr("内部错误：获取搜索路径列表失败。"));
            }
        }
        return folders_;
    }

private:
    bool fetched_ = false;
    std::vector<std::string_view> folders_;
};

// The current folder as the registry follows it, asked once per call: whether a name taken
// relative to it may be there and whether its path may end with the name's elements; only what
// the registry cannot rule out is asked of the file system.
class current_folder {
public:
    explicit current_folder(const std::string& name) : name_(name) {}
    bool may_hold() {
        ask();
        return !known_ || holds_;
    }
    bool ends_with_name() {
        ask();
        if (known_ && !may_end_with_) return false;
        std::error_code ec;
        return path_ends_with_elements(stdfs::current_path(ec).native(), name_);
    }

private:
    void ask() {
        if (asked_) return;
        asked_ = true;
        struct {
            const char* name;
            bool* holds;
            bool* may_end_with;
        } record{name_.c_str(), &holds_, &may_end_with_};
        const void* answer = global::F2KQuery_fwd("pl_cwd_holds", &record);
        known_ = answer && *static_cast<const bool*>(answer);
    }
    const std::string& name_;
    bool asked_ = false, known_ = false, holds_ = true, may_end_with_ = true;
};

// A relative name is taken from the current folder, as the system call does.
bool is_folder(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_non_folder(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The language's reserved words count as builtins.
bool is_builtin(const std::string& name) {
    static const std::set<std::string, std::less<>> keywords = {
        "break", "case", "catch", "classdef", "continue", "else", "elseif", "end", "for",
        "function", "global", "if", "otherwise", "persistent", "return", "switch", "try", "while"};
    return keywords.contains(name) || is_builtin_function(name);
}

bool is_variable(const std::string& name) {
    const za_obj* v = get_variable_ws(name);
    return v && v->type() != ZA_VOID;
}

// A folder relative to the current one, the current folder's own trailing elements, or the
// trailing elements of a search-path folder: answered from the registry's index, or by a walk
// over the folders when the kernel keeps none.
bool isFolderName(const std::string& name, path_folders& folders, current_folder& here) {
    if (name.empty()) return false;
    if (here.may_hold() && is_folder(name)) return true;
    if (here.ends_with_name()) return true;
    if (const void* answer = global::F2KQuery_fwd("pl_folder_tail", const_cast<char*>(name.c_str())))
        return *static_cast<const bool*>(answer);
    const auto& list = folders.get();
    return std::any_of(list.begin(), list.end(), [&](std::string_view f) { return path_ends_with_elements(f, name); });
}

int fileExistCode(const std::string& name, path_folders& folders, current_folder& here) {
    const std::size_t slash = name.rfind('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        const std::string stem = last.substr(0, dot), ext = last.substr(dot);
        if (ext == ".zp" && lookupOnSearchPath(stem, kind_encrypted)) return 6;
        if ((ext == ".zvxa64" || ext == ".zvxw64" || ext == ".zvxmaci64") && lookupOnSearchPath(stem, kind_module)) return 3;
        if (ext == ".m" && lookupOnSearchPath(stem, kind_source)) return 2;
    } else {
        const int kind = search_path_kind(name, kind_any);
        if (kind == 1 || kind == 2 || kind == 32) return 2;
        if (kind == kind_module) return 3;
        if (kind == kind_encrypted) return 6;
    }
    if (name.empty()) return 0;
    if (here.may_hold() && is_non_folder(name)) return 2;
    // An absolute name is the same file in every folder: checked above.
    if (name[0] == '/') return 0;
    std::string candidate;
    auto file_in = [&](std::string_view f) {
        candidate.assign(f);
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        return is_non_folder(candidate);
    };
    // A plain name can only be a file of the folders whose listing holds it.
    std::vector<std::string> holding;
    if (name.find('/') == std::string::npos && search_folders_holding(name, &holding))
        return std::any_of(holding.begin(), holding.end(), file_in) ? 2 : 0;
    const auto& list = folders.get();
    return std::any_of(list.begin(), list.end(), file_in) ? 2 : 0;
}

int existCode(const std::string& name) {
    path_folders folders;
    current_folder here(name);
    if (is_variable(name)) return 1;
    if (is_builtin(name)) return 5;
    if (isFolderName(name, folders, here)) return 7;
    return fileExistCode(name, folders, here);
}

int existCodeOfType(const std::string& name, const std::string& type) {
    path_folders folders;
    current_folder here(name);
    if (type == "builtin") return is_builtin(name) ? 5 : 0;
    if (type == "var") return is_variable(name) ? 1 : 0;
    if (type == "dir") return isFolderName(name, folders, here) ? 7 : 0;
    if (type == "file") return isFolderName(name, folders, here) ? 7 : fileExistCode(name, folders, here);
    if (type == "class") return lookupOnSearchPath(name, kind_class) ? 8 : 0;
    arg_error("不支持的判断，第二个参数需要为支持检查的类型，例如 'builtin' 或者 'var' 等");
}

}  // namespace

void builtin_exist(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const std::string name = text_or_fail(*in[0], "参数 1 必须为字符串。");
    const int code = in.size() == 1 ? existCode(name) : existCodeOfType(name, text_or_fail(*in[1], "参数 2 必须为字符串。"));
    out[0] = std::make_shared<za_obj>(static_cast<double>(code));
}

}  // namespace zelv::fs
