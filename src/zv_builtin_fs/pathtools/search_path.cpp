// addpath, path, rmpath, restoredefaultpath, savepath, rehash and pathsep: thin layers over the
// kernel's search-path keys; nothing is kept here.
#include <cctype>
#include <list>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../folder_ops.hpp"
#include "../format_text.hpp"
#include "pathtools.hpp"

namespace zelv::fs {

namespace {

// Keys that answer with a byte: a missing answer is a failure.
bool ask_flag(const char* key, const std::string& folder) {
    // The bridge takes a non-const pointer, hence the cast; it refers to the folder's own buffer
    // and is valid only while folder lives.
    const void* r = global::F2KQuery_fwd(key, const_cast<char*>(folder.c_str()));
    return r && *static_cast<const bool*>(r);
}

// The whole search path as one char value, empty when the kernel gives no answer. It shows the
// path at the moment of the call, so its place in a builtin decides whether the old or the new
// path is returned.
std::shared_ptr<za_obj> path_text_value() {
    const auto* text = static_cast<const std::string*>(global::F2KQuery_fwd("pl_path_list_str", nullptr));
    return char_value(text ? *text : std::string());
}

void check_path_outputs(const outputs_t& out) { check_outputs(out, 1); }

// The untranslated format is the key for tr, and it must hold exactly one %s for the folder.
void say(const char* format, const std::string& folder) { write_to_cout_flush(formatText(tr(format), folder.c_str())); }

std::string lower(std::string s) {
    // tolower is undefined for negative values, which the bytes of non-ASCII text can be where
    // char is signed; the cast avoids them.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<std::string> textArgs(const inputs_t& in, const char* message) {
    std::vector<std::string> texts;
    texts.reserve(in.size());
    for (const auto& v : in) {
        if (!is_text_arg(*v)) arg_error(message);
        texts.push_back(v->as_string());
    }
    return texts;
}

// The list belongs to the kernel and may change with the next query, so a caller that queries
// while walking it must copy it first.
const std::list<std::string>* searchPathList() {
    return static_cast<const std::list<std::string>*>(global::F2KQuery_fwd("pl_path_list", nullptr));
}

void builtin_addpath(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_path_outputs(out);
    std::vector<std::string> folders = textArgs(in, "所有参数必须为字符串或字符数组。");
    bool at_end = false, recursive = false;
    // Only options at the end are taken off: in addpath('-end', 'a') the last word is no option,
    // the loop stops at once and '-end' is treated as a folder.
    while (!folders.empty()) {
        const std::string opt = lower(folders.back());
        if (opt == "-end" || opt == "-begin") {
            // Scanning from the back, the placement written first is seen last and wins.
            at_end = opt == "-end";
        } else if (opt == "-recursive") {
            recursive = true;
        } else {
            break;
        }
        folders.pop_back();
    }
    // Read before the first folder is added, so the caller gets the old path and can restore it.
    if (!is_no_result(out[0])) out[0] = path_text_value();
    const char* key = at_end ? (recursive ? "pl_appendpath_r" : "pl_appendpath")
                             : (recursive ? "pl_prependpath_r" : "pl_prependpath");
    // Both ends keep the written order: the front takes the folders last to first.
    auto add = [&](const std::string& f) {
        // A refused folder is only reported; the remaining ones are still added.
        if (!ask_flag(key, f)) say("addpath: %s 不存在，或不是目录，或是特殊目录：例如命名空间目录和方法目录。\n", f);
    };
    if (at_end)
        for (const std::string& f : folders) add(f);
    else
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) add(*it);
}

void builtin_path(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) core_arg_error("输入参数过多。");
    check_path_outputs(out);
    // Fetched even when there are arguments, so an unreachable search path ends the call before
    // anything is changed.
    const std::list<std::string>* list = searchPathList();
    if (!list) {
        write_to_cerr_flush(tr("内部错误：获取搜索路径列表失败。"));
        return;
    }
    const bool requested = !is_no_result(out[0]);
    if (in.empty() && !requested) {
        write_to_cout_flush(tr("\n\t\tZelvara搜索路径\n\n"));
        if (list->empty()) write_to_cout_flush(tr("\t（无搜索路径）\n"));
        for (const std::string& f : *list) write_to_cout_flush("\t" + f + "\n");
        return;
    }
    const std::vector<std::string> args = textArgs(in, "输入参数必须都为字符串。");
    // Last argument and last segment first, so that every folder keeps its written order.
    for (auto a = args.rbegin(); a != args.rend(); ++a) {
        // An empty argument is given no segments at all, so nothing is asked of the kernel for it.
        // For path('/a:/b', '/c') the folders are prepended as /c, /b, /a, which leaves /a, /b, /c
        // in front.
        const std::vector<std::string> segments = a->empty() ? std::vector<std::string>() : split_v(*a, ':');
        for (auto s = segments.rbegin(); s != segments.rend(); ++s)
            if (!ask_flag("pl_prependpath", *s))
                say("path: %s 不存在，或不是目录，或是特殊目录：例如命名空间目录和方法目录。\n", *s);
    }
    // Read after the additions, unlike in addpath and rmpath: the result is the new path.
    if (requested) out[0] = path_text_value();
}

void builtin_rmpath(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_path_outputs(out);
    const std::vector<std::string> folders = textArgs(in, "所有参数必须为字符串或字符数组。");
    // Must stay ahead of the removals, as the result is the path before them.
    if (!is_no_result(out[0])) out[0] = path_text_value();
    for (const std::string& f : folders)
        if (!ask_flag("pl_rmpath", f)) say("rmpath: %s 不在搜索路径中。\n", f);
}

void builtin_restoredefaultpath(inputs_t& in, outputs_t& out) {
    if (!in.empty()) core_arg_error("输入参数过多。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const std::list<std::string>* list = searchPathList();
    if (!list) {
        write_to_cerr_flush(tr("内部错误：获取搜索路径列表失败。"));
        return;
    }
    const std::list<std::string> folders = *list;  // the key's answer changes with the next call
    for (const std::string& f : folders)
        if (!ask_flag("pl_rmpath", f)) say("%s 不在搜索路径中。\n", f);
    // Added only after the old folders are removed. If this fails, the message is printed and the
    // removed folders are not put back.
    const std::string scripts = installation_root() + "/scripts";
    if (!ask_flag("pl_prependpath_r", scripts)) say("%s 不存在或不是目录。\n", scripts);
}

void builtin_savepath(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) core_arg_error("输入参数过多。");
    check_path_outputs(out);
    std::string file;
    if (!in.empty()) {
        try {
            file = in[0]->as_string();
        } catch (const std::invalid_argument&) {
            arg_error("文件名必须为字符串标量或字符向量。");
        }
    }
    // A missing answer counts as a failed save too. Failure raises no error: it prints a warning
    // and shows in the status, 0 for saved and 1 for not.
    const bool saved = ask_flag("pl_savepath", file);
    if (!saved) write_to_cout_flush(tr("警告：路径保存失败，可能是 IO 或者文件权限问题。\n"));
    out[0] = std::make_shared<za_obj>(saved ? 0.0 : 1.0);
}

void builtin_rehash(inputs_t& in, outputs_t& out) {
    if (!in.empty()) core_arg_error("输入参数过多。");
    check_no_result(out);
    // The answer is not looked at, so a failure to refresh goes unreported.
    global::F2KQuery_fwd("pl_rehash", nullptr);
}

void builtin_pathsep(inputs_t& in, outputs_t& out) {
    if (!in.empty()) core_arg_error("输入参数过多。");
    check_outputs(out, 1);
    // The same character that builtin_path splits its arguments on; the two must stay equal.
    out[0] = char_value(":");
}

}  // namespace zelv::fs
