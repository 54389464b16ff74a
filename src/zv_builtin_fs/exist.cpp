// exist: what a name stands for, as a code: variable, builtin, folder, file or search-path entry.
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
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

int search_path_kind(const char* name, int mask) {
    name_and_mask record{name, &mask};
    const auto* answer = static_cast<const lookup_answer*>(global::F2KQuery_fwd("pl_lookup_m", &record));
    return answer && answer->kind ? *answer->kind : 0;
}

bool lookupOnSearchPath(const std::string& name, int mask) { return search_path_kind(name.c_str(), mask) != 0; }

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

// The search-path lookup a file name stands for: its stem with the mask of a known extension,
// the whole name with every kind when it has no extension, nothing for any other extension.
struct entry_lookup {
    const char* name = nullptr;  // the whole name's text or stem
    std::string stem;
    int mask = 0;

    // file false: no lookup.
    entry_lookup(const std::string& whole, bool file) {
        if (!file) return;
        // A name without a '.' has no extension, wherever its '/'s are.
        const std::size_t dot = whole.rfind('.');
        std::size_t from = 0;
        if (dot != std::string::npos) {
            const std::size_t slash = whole.rfind('/');
            from = slash == std::string::npos ? 0 : slash + 1;
        }
        if (dot == std::string::npos || dot <= from) {
            name = whole.c_str();
            mask = kind_any;
            return;
        }
        const std::string_view ext = std::string_view(whole).substr(dot);
        mask = ext == ".zp"                                                   ? kind_encrypted
               : ext == ".zvxa64" || ext == ".zvxw64" || ext == ".zvxmaci64" ? kind_module
               : ext == ".m"                                                 ? kind_source
                                                                             : 0;
        if (!mask) return;
        stem = whole.substr(from, dot - from);
        name = stem.c_str();
    }
    entry_lookup(const entry_lookup&) = delete;
    entry_lookup& operator=(const entry_lookup&) = delete;

    // The code a found kind gives: any kind for an extension, else only the listed ones.
    int code_of(int kind) const {
        if (!kind || !mask) return 0;
        if (mask != kind_any) return mask == kind_encrypted ? 6 : mask == kind_module ? 3 : 2;
        if (kind == 1 || kind == 2 || kind == 32) return 2;
        if (kind == kind_module) return 3;
        if (kind == kind_encrypted) return 6;
        return 0;
    }
};

// Made at load time: a key asked on every call needs no first-use check.
const std::string name_facts_key = "pl_name_facts";

// What the registry says of a name, asked once per call in one query: whether the current
// folder may hold it and its path may end with it, whether a search-path folder ends with it,
// its lookup and the folders whose listing holds it; only what the registry cannot rule out is
// asked of the file system. A kernel without that query is asked each thing on its own.
class registry_view {
public:
    // file: the name may also be a file (its lookup and the folders holding it are asked).
    registry_view(const std::string& name, bool file) : name_(name), file_(file), lookup_(name, file) {}
    bool may_hold() {
        ask();
        if (!combined_) ask_current_folder();
        return !facts_.current_known || facts_.current_holds;
    }
    bool ends_with_name() {
        ask();
        if (!combined_) ask_current_folder();
        if (facts_.current_known && !facts_.current_may_end_with) return false;
        std::error_code ec;
        return path_ends_with_elements(stdfs::current_path(ec).native(), name_);
    }
    bool folder_tail() {
        ask();
        if (combined_) return facts_.folder_tail;
        if (const void* answer = global::F2KQuery_fwd("pl_folder_tail", const_cast<char*>(name_.c_str())))
            return *static_cast<const bool*>(answer);
        const auto& list = folders_.get();
        return std::any_of(list.begin(), list.end(), [&](std::string_view f) { return path_ends_with_elements(f, name_); });
    }
    int entry_code() {
        ask();
        if (!lookup_.mask) return 0;
        return lookup_.code_of(combined_ ? facts_.kind : search_path_kind(lookup_.name, lookup_.mask));
    }
    // The folders whose listing holds a plain name, or null when every folder must be tried.
    const std::vector<std::string>* holding() {
        ask();
        if (combined_) return facts_.holding_known ? &holding_ : nullptr;
        return name_.find('/') == std::string::npos && search_folders_holding(name_, &holding_) ? &holding_ : nullptr;
    }
    path_folders& folders() { return folders_; }

private:
    void ask() {
        if (asked_) return;
        asked_ = true;
        facts_.holding = file_ ? &holding_ : nullptr;
        struct {
            const char* name;
            const char* lookup_name;
            const int* mask;
            NameFacts* facts;
        } record{name_.c_str(), lookup_.mask ? lookup_.name : nullptr, &lookup_.mask, &facts_};
        combined_ = global::F2KQuery_fwd(name_facts_key, &record) != nullptr;
    }
    void ask_current_folder() {
        if (current_asked_) return;
        current_asked_ = true;
        struct {
            const char* name;
            bool* holds;
            bool* may_end_with;
        } record{name_.c_str(), &facts_.current_holds, &facts_.current_may_end_with};
        const void* answer = global::F2KQuery_fwd("pl_cwd_holds", &record);
        facts_.current_known = answer && *static_cast<const bool*>(answer);
    }
    const std::string& name_;
    const bool file_;
    entry_lookup lookup_;
    NameFacts facts_;
    std::vector<std::string> holding_;
    path_folders folders_;
    bool asked_ = false, combined_ = false, current_asked_ = false;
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

// The reserved words count as builtins.
bool is_builtin(const std::string& name) { return is_keyword(name) || is_builtin_function(name); }

// A folder relative to the current one, the current folder's own trailing elements, or the
// trailing elements of a search-path folder.
bool isFolderName(const std::string& name, registry_view& registry) {
    if (name.empty()) return false;
    if (registry.may_hold() && is_folder(name)) return true;
    return registry.ends_with_name() || registry.folder_tail();
}

int fileExistCode(const std::string& name, registry_view& registry) {
    if (const int code = registry.entry_code()) return code;
    if (name.empty()) return 0;
    if (registry.may_hold() && is_non_folder(name)) return 2;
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
    if (const auto* holding = registry.holding())
        return std::any_of(holding->begin(), holding->end(), file_in) ? 2 : 0;
    const auto& list = registry.folders().get();
    return std::any_of(list.begin(), list.end(), file_in) ? 2 : 0;
}

// Everything it calls in this file is inlined: it runs on every exist of one argument.
[[gnu::flatten]] int existCode(const std::string& name) {
    if (names_variable(name)) return 1;
    if (is_builtin(name)) return 5;
    registry_view registry(name, true);
    if (isFolderName(name, registry)) return 7;
    return fileExistCode(name, registry);
}

int existCodeOfType(const std::string& name, const std::string& type) {
    if (type == "builtin") return is_builtin(name) ? 5 : 0;
    if (type == "var") return names_variable(name) ? 1 : 0;
    if (type == "class") return lookupOnSearchPath(name, kind_class) ? 8 : 0;
    const bool file = type == "file";
    if (!file && type != "dir")
        arg_error("不支持的判断，第二个参数需要为支持检查的类型，例如 'builtin' 或者 'var' 等");
    registry_view registry(name, file);
    if (isFolderName(name, registry)) return 7;
    return file ? fileExistCode(name, registry) : 0;
}

// The code into the call's own result slot: a private scalar double whose element no other
// array shares is kept (the interpreter hands back its last such result), any other private
// slot is overwritten.
void set_code(std::shared_ptr<za_obj>& slot, int code) {
    if (slot && slot.use_count() == 1) {
        if (slot->type() == ZA_DOUBLE && slot->has_payload() && slot->payload_use_count() == 1) {
            if (auto& m = slot->payload<matrix<double>>(); m.size() == 1 && m.storage_use_count() <= 1) {
                m[0] = code;
                return;
            }
        }
        *slot = za_obj(static_cast<double>(code));
        return;
    }
    slot = std::make_shared<za_obj>(static_cast<double>(code));
}

}  // namespace

bool is_keyword(std::string_view name) {
    // The length and first letter pick the one word that could match.
    std::string_view word;
    switch (name.size()) {
    case 2: word = "if"; break;
    case 3: word = name[0] == 'e' ? "end" : name[0] == 'f' ? "for" : "try"; break;
    case 4: word = name[0] == 'c' ? "case" : "else"; break;
    case 5: word = name[0] == 'b' ? "break" : name[0] == 'c' ? "catch" : "while"; break;
    case 6:
        word = name[0] == 'e' ? "elseif" : name[0] == 'g' ? "global" : name[0] == 'r' ? "return" : "switch";
        break;
    case 8: word = name[0] == 'c' ? (name[1] == 'l' ? "classdef" : "continue") : "function"; break;
    case 9: word = "otherwise"; break;
    case 10: word = "persistent"; break;
    default: return false;
    }
    // Most names differ from the word in their first letter: no call to compare the rest.
    return name[0] == word[0] && name == word;
}

void builtin_exist(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const std::string name = text_or_fail(*in[0], "参数 1 必须为字符串。");
    const int code = in.size() == 1 ? existCode(name) : existCodeOfType(name, text_or_fail(*in[1], "参数 2 必须为字符串。"));
    set_code(out[0], code);
}

}  // namespace zelv::fs
