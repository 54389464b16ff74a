// mkdir and rmdir: create a folder with its parents; remove one folder, a tree, or the folders
// whose names match a pattern.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"
#include "format_text.hpp"

namespace zelv::fs {

namespace {

std::string folder_name_arg(const za_obj& v) {
    try {
        return v.as_string();
    } catch (const std::invalid_argument&) {
        arg_error("目录名必须为字符串标量。");
    }
}

void append(std::string& m, const char* id, const stdfs::path& p) { m += formatText(tr(id), p.c_str()); }

// The message of a recursive removal that must not start: the names . and .. (checked as
// written, trailing separators aside) and any path that resolves to the root folder.
const char* refusedTree(const stdfs::path& p) {
    std::error_code ec;
    const stdfs::path resolved = stdfs::canonical(p, ec);
    if (!ec && resolved == resolved.root_path()) return "%s 是根目录，拒绝递归删除。\n";
    std::string text = p.native();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const std::string last = text.substr(text.rfind('/') + 1);
    if (last == "." || last == "..") return "拒绝删除 '.' 或 '..' 目录：%s。\n";
    return nullptr;
}

// Where a tree removal stopped and how many entries it had removed by then.
struct tree_removal {
    long removed = 0;
    stdfs::path failed;
    std::error_code ec;
};

// Removes p and everything below it, links themselves and not their targets, depth first;
// stops at the first entry that cannot be listed or removed.
bool removeTree(const stdfs::path& p, tree_removal& r) {
    const stdfs::file_status st = stdfs::symlink_status(p, r.ec);
    if (!r.ec && st.type() == stdfs::file_type::directory) {
        stdfs::directory_iterator it(p, r.ec);
        for (; !r.ec && it != stdfs::directory_iterator(); it.increment(r.ec))
            if (!removeTree(it->path(), r)) return false;
    }
    if (!r.ec) stdfs::remove(p, r.ec);
    if (r.ec) {
        if (r.failed.empty()) r.failed = p;
        return false;
    }
    ++r.removed;
    return true;
}

bool permissionError(const std::error_code& ec) {
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted;
}

// Appends a line to m when path is not removed; counter drops by one when it is.
void removeFolder(const stdfs::path& p, std::string& m, bool recursive, bool report, long& counter) {
    if (recursive)
        if (const char* refusal = refusedTree(p)) return append(m, refusal, p);
    std::error_code ec;
    const stdfs::file_status st = stdfs::status(p, ec);
    if (st.type() == stdfs::file_type::none) throw stdfs::filesystem_error("status", p, ec);
    if (st.type() == stdfs::file_type::not_found) return append(m, "%s 不是目录。\n", p);
    if (st.type() != stdfs::file_type::directory) {
        if (report) return append(m, "%s 不是目录。\n", p);
        m += tr("未删除任何目录。\n");
        return;
    }
    const bool empty = stdfs::is_empty(p);
    if (!recursive && !empty) {
        if (report) return append(m, "无法删除 %s。\n", p);
        m += tr("未删除任何目录。\n");
        return;
    }
    tree_removal r;
    stdfs::permissions(p, st.permissions() | stdfs::perms::owner_write, ec);
    if (!ec) {
        if (empty) {
            stdfs::remove(p, ec);
        } else {
            removeTree(p, r);
            ec = r.ec;
        }
    }
    if (!ec) {
        --counter;
        return;
    }
    if (report) {
        append(m, ec == std::errc::permission_denied ? "%s 为只读或包含只读对象。\n" : "无法删除 %s。\n", p);
    } else if (r.removed == 0) {
        m += tr("未删除任何目录。\n");
    } else {
        // Entries are gone: say which one stopped the removal instead of claiming none was removed.
        append(m, permissionError(ec) ? "已删除部分内容，但无法删除 %s：权限被拒绝。\n" : "已删除部分内容，但无法删除 %s。\n",
               r.failed);
    }
}

// The status results without the message's last line feed.
void setRmdirOutputs(outputs_t& out, std::string m) {
    if (!m.empty()) m.pop_back();
    set_status_outputs(out, {m.empty(), m});
}

// Every folder entry of p's folder whose whole name matches the pattern; each one that is not
// removed leaves its line, so a pattern that removed nothing fails with them.
void removeMatching(const stdfs::path& p, const glob_filter& filter, bool recursive, outputs_t& out) {
    std::error_code ec;
    stdfs::directory_iterator listing(p.parent_path(), ec);
    if (ec) throw std::invalid_argument(ec.message());
    std::vector<stdfs::path> matching;
    for (const stdfs::directory_entry& e : listing)
        if (filter.matches(e.path().filename().native())) matching.push_back(e.path());
    // In name order, so that moves and messages do not depend on the listing order.
    std::sort(matching.begin(), matching.end());
    std::string m;
    long left = static_cast<long>(matching.size());
    for (const stdfs::path& e : matching) removeFolder(e, m, recursive, true, left);
    if (matching.empty()) append(m, "%s 不是目录。\n", p);
    setRmdirOutputs(out, std::move(m));
}

}  // namespace

void builtin_mkdir(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 2);
    std::vector<std::string> texts;
    for (const auto& v : in) texts.push_back(folder_name_arg(*v));
    stdfs::path p(texts[0]);
    if (texts.size() == 2) {
        const stdfs::path child(texts[1]);
        if (child.has_root_directory()) arg_error("newdir 参数只能为相对路径。");
        p /= child;
    }
    std::error_code ec;
    const bool created = p.empty() ? (ec = std::make_error_code(std::errc::no_such_file_or_directory), false)
                                   : stdfs::create_directories(p, ec);
    if (ec) return set_status_outputs(out, {false, std::strerror(ec.value())}, true);
    if (created) return set_status_outputs(out, {});
    if (out.size() < 2) write_to_cout_flush(tr("警告：目录已经存在。\n"));
    set_status_outputs(out, {true, tr("目录已经存在。")});
}

void builtin_rmdir(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 2);
    const std::string folder = text_or_fail(*in[0], "第一个参数必须为文本标量。");
    if (folder.empty()) return setRmdirOutputs(out, tr("所有参数都必须为非空字符向量或字符串标量。\n"));
    bool recursive = false;
    if (in.size() == 2) {
        const std::string option = text_or_fail(*in[1], "第二个参数必须为文本标量。");
        if (option != "s" && option != "S") throw std::invalid_argument(formatText(tr("'%s' 为无效选项。"), option.c_str()));
        recursive = true;
    }
    const stdfs::path p = absolute_path(folder);
    const std::string name = folder.substr(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
    std::string m;
    long counter = 1;
    removeFolder(p, m, recursive, false, counter);
    if (name.find('*') != std::string::npos && !m.empty()) return removeMatching(p, glob_filter(name), recursive, out);
    setRmdirOutputs(out, std::move(m));
}

}  // namespace zelv::fs
