// movefile: move or rename a file or folder, or the entries of one folder whose names match a
// pattern; rename first, a recursive copy and removal when that fails.
#include <algorithm>
#include <fstream>

#include <zelvara/zv_core/za_obj.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"
#include "format_text.hpp"

namespace zelv::fs {

namespace {

constexpr const char* denied_use_f = "%s : 权限被拒绝。请使用 'f' 选项覆盖。";
constexpr const char* onto_itself = "无法复制文件或目录或者将其移到自身上。";
constexpr const char* parent_of_target = "源路径不能为目标路径的父目录。";
constexpr const char* folder_onto_file = "目标路径 %s 不是文件夹。当移动一个文件夹时，目标路径必须是文件夹。";
constexpr const char* file_onto_folder = "文件 %s 已存在。";

std::string message(const char* id, const stdfs::path& p) { return formatText(tr(id), p.c_str()); }

// ENTRY begins with the components of BASE; REST, when given, gets the components after them.
bool startsWith(const stdfs::path& entry, const stdfs::path& base, stdfs::path* rest = nullptr) {
    // Comparing components rather than characters keeps /a/bc from counting as an entry of /a/b.
    // With base /a and entry /a/b/c, e stops at b and rest becomes b/c.
    auto e = entry.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++e)
        if (e == entry.end() || *e != *b) return false;
    if (rest)
        for (; e != entry.end(); ++e) *rest /= *e;
    return true;
}

// X equals Y or lies inside it, component by component.
bool isWithin(const stdfs::path& x, const stdfs::path& y) { return startsWith(x, y); }

stdfs::path lexicalRelative(const stdfs::path& base, const stdfs::path& entry) {
    stdfs::path rest;
    startsWith(entry, base, &rest);
    return rest;
}

// Copies all bytes of one file and removes the source after a complete write.
bool stream_move_file(const stdfs::path& from, const stdfs::path& to) {
    std::ifstream source(from, std::ios::binary);
    std::ofstream target(to, std::ios::binary | std::ios::trunc);
    if (!source || !target) return false;
    target << source.rdbuf();
    target.flush();
    if (!target) return false;
    // The bytes are already flushed to the target, so a failed removal is ignored and the move
    // still counts as done.
    std::error_code ec;
    stdfs::remove(from, ec);
    return true;
}

// The last resort of 'f': a byte copy that removes each copied file; folders stay, emptied.
void forcedStreamCopy(const stdfs::path& s, const stdfs::path& t) {
    if (!stdfs::is_directory(s)) {
        stream_move_file(s, t);
        return;
    }
    stdfs::create_directories(t);
    const stdfs::path resolved_s = stdfs::canonical(s);
    // The tree is listed in full before the first move, because stream_move_file deletes source
    // files and would change the folders under a running iterator. The iterator yields a folder
    // before its contents, so each target folder exists before files are written into it.
    std::vector<stdfs::path> entries;
    for (const stdfs::directory_entry& v : stdfs::recursive_directory_iterator(s)) entries.push_back(v.path());
    for (const stdfs::path& v : entries) {
        // canonical would follow a link to its target, possibly outside s, so a link's place in
        // the tree is taken from its path as written.
        const stdfs::path rel = stdfs::is_symlink(v) ? lexicalRelative(s, v) : stdfs::canonical(v).lexically_relative(resolved_s);
        const stdfs::path o = t / rel;
        if (stdfs::is_directory(v)) {
            stdfs::create_directories(o);
            continue;
        }
        if (!stream_move_file(v, o)) return;
    }
}

// The state of one move request. An empty m means success so far, and the methods report a failure
// by filling it, so callers test m instead of a return value. m is a reference to the caller's
// string, which must outlive the mover.
struct mover {
    bool force;
    // Set by moveEntry from the owner-write bit of the destination, and true when the destination
    // does not exist. It only selects the wording in failed and does not stop a move.
    bool writable = true;
    std::string& m;

    // The outcome of a failed rename or copy of s into the folder that holds target.
    void failed(const stdfs::path& s, const stdfs::path& target) {
        if (force) {
            forcedStreamCopy(s, target);
            m = message("%s : 权限被拒绝。", s);
        } else {
            m = writable ? message(denied_use_f, s) : message("无法写入目标: %s。请使用 'f' 选项进行改写。", target.parent_path());
        }
    }

    // Picks the final name, then renames. Moving /a/x to an existing /b gives /b/x; to a missing
    // /b it gives /b itself, or /b/x in a new folder /b when create is set.
    void renameInto(const stdfs::path& s, const stdfs::path& d, bool create) {
        std::error_code ec;
        stdfs::path r = d;
        if (stdfs::exists(stdfs::status(d, ec))) {
            r = d / s.filename();
        } else if (create) {
            // A failure here is not tested on its own: the rename below resets ec and fails in
            // turn because its folder is missing.
            stdfs::create_directories(d, ec);
            r = d / s.filename();
        }
        stdfs::rename(s, r, ec);
        if (ec) failed(s, r);
    }

    // The fallback where a rename fails or the target exists. The source is deleted only after the
    // whole copy succeeded, and an error of that deletion is not reported.
    void copyThenRemove(const stdfs::path& s, const stdfs::path& t) {
        std::error_code ec;
        stdfs::copy(s, t, stdfs::copy_options::recursive | stdfs::copy_options::overwrite_existing, ec);
        if (ec) return failed(s, t);
        stdfs::remove_all(s, ec);
    }

    // Moves the contents of s into the existing folder t, descending where both sides have a
    // folder of the same name. Files replace files, while a file meeting a folder, or a folder
    // meeting a file, sets m and stops this level.
    void mergeFolder(const stdfs::path& s, const stdfs::path& t) {
        // Listed up front, since the moves below take entries out of the folder being read.
        std::vector<stdfs::path> entries;
        for (const stdfs::directory_entry& e : stdfs::directory_iterator(s)) entries.push_back(e.path());
        for (const stdfs::path& e : entries) {
            const stdfs::path u = t / e.filename();
            const stdfs::file_status eu = stdfs::status(u);
            std::error_code ec;
            if (!stdfs::is_directory(e)) {
                if (stdfs::is_directory(eu)) {
                    m = message(file_onto_folder, u);
                    return;
                }
                // eu was read before the rename, so the next test is true either for a file that
                // was there already, which must be overwritten, or for a rename that failed, for
                // example across file systems.
                if (!stdfs::exists(eu)) stdfs::rename(e, u, ec);
                if (stdfs::exists(eu) || ec) copyThenRemove(e, u);
                if (!m.empty()) return;
                continue;
            }
            if (stdfs::exists(eu) && !stdfs::is_directory(eu)) {
                m = message(folder_onto_file, u);
                return;
            }
            if (stdfs::is_directory(eu)) {
                mergeFolder(e, u);
                continue;
            }
            stdfs::rename(e, u, ec);
            if (!ec) continue;
            // After a failed rename, a folder with contents is copied; an empty one is just
            // created at u and removed from s.
            if (!stdfs::is_empty(e)) {
                copyThenRemove(e, u);
                if (!m.empty()) return;
            } else if (stdfs::create_directories(u, ec), !ec) {
                stdfs::remove(e, ec);
            }
        }
        std::error_code ec;
        // remove deletes a folder only when it is empty, so s stays if something is left in it;
        // the error is dropped.
        stdfs::remove(s, ec);
    }

    // Expects s and d absolute and normalized, because isWithin and the comparisons with s work on
    // path text. The refusals come before any change on disk.
    void moveEntry(const stdfs::path& s, const stdfs::path& d, bool create) {
        std::error_code ec;
        const stdfs::file_status ss = stdfs::status(s, ec);
        // none means the status could not be read, which is different from not_found, where the
        // path is known to be absent.
        if (ss.type() == stdfs::file_type::none) {
            m = message(force ? "无法读取 %s。" : denied_use_f, s);
            return;
        }
        if (ss.type() == stdfs::file_type::not_found) {
            m = message("找不到名为 '%s' 的匹配文件。", s);
            return;
        }
        const stdfs::file_status ds = stdfs::status(d, ec);
        if (ds.type() == stdfs::file_type::none) throw stdfs::filesystem_error("status", d, ec);
        writable = !stdfs::exists(ds) || (ds.permissions() & stdfs::perms::owner_write) != stdfs::perms::none;
        // True when the destination is s or lies below it: moving /a to /a/b would put the folder
        // inside itself.
        const bool within = isWithin(d, s);
        if (!stdfs::exists(ds)) {
            if (within)
                m = tr(parent_of_target);
            else
                renameInto(s, d, create);
            return;
        }
        if (within) {
            m = tr(d == s ? onto_itself : parent_of_target);
            return;
        }
        // The name s would get inside d. Moving /a/x to /a gives /a/x again, which the text
        // comparison catches; equivalent also catches the same file reached through a link.
        const stdfs::path t = d / s.filename();
        if (t.lexically_normal() == s || stdfs::equivalent(t, s, ec)) {
            m = tr(onto_itself);
            return;
        }
        const stdfs::file_status ts = stdfs::status(t, ec);
        if (ts.type() == stdfs::file_type::none) {
            m = message(force ? "无法读取 %s。" : denied_use_f, s);
            return;
        }
        // Nothing is in the way, so a rename is enough. Below, two folders are merged, a file
        // overwrites a file, and mixed kinds are refused.
        if (ts.type() == stdfs::file_type::not_found) return renameInto(s, d, false);
        if (stdfs::is_directory(ss)) {
            if (stdfs::is_directory(ts))
                mergeFolder(s, t);
            else
                m = message(folder_onto_file, t);
        } else if (!stdfs::is_directory(ts)) {
            copyThenRemove(s, t);
        } else {
            m = message(file_onto_folder, t);
        }
    }
};

stdfs::path prepared(const std::string& text) { return absolute_path(text).lexically_normal(); }

// Every entry of s's folder whose whole name matches; the first failure ends the moves.
void moveMatching(const stdfs::path& s, const stdfs::path& d, const glob_filter& filter, bool force, outputs_t& out) {
    std::error_code ec;
    stdfs::directory_iterator listing(s.parent_path(), ec);
    if (ec) throw std::invalid_argument(message("'%s' 不是目录。", s));
    // Matches are collected before the first move, as the moves change the folder being listed.
    std::vector<stdfs::path> matching;
    for (const stdfs::directory_entry& e : listing)
        if (filter.matches(e.path().filename().native())) matching.push_back(e.path());
    // In name order, so that moves and messages do not depend on the listing order.
    std::sort(matching.begin(), matching.end());
    std::string m;
    mover move{force, true, m};
    for (const stdfs::path& e : matching) {
        // create is true so that a missing d becomes a folder holding all matches; otherwise the
        // first match would be renamed to d itself.
        move.moveEntry(e, d, true);
        if (!m.empty()) break;
    }
    set_status_outputs(out, {m.empty(), m});
}

}  // namespace

void builtin_movefile(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 3);
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 2) core_arg_error("输出参数过多。");
    constexpr const char* not_text = "参数必须为文本标量。";
    const std::string empty_message = tr("所有参数都必须为非空字符向量或字符串标量。\n");
    const std::string source = text_or_fail(*in[0], not_text);
    if (source.empty()) return set_status_outputs(out, {false, empty_message});
    std::string destination = "./";
    if (in.size() > 1) {
        destination = text_or_fail(*in[1], not_text);
        if (destination.empty()) return set_status_outputs(out, {false, empty_message});
    }
    bool force = false;
    if (in.size() > 2) {
        const std::string option = text_or_fail(*in[2], not_text);
        if (option != "f" && option != "F") throw std::invalid_argument(formatText(tr("'%s' 为无效选项。"), option.c_str()));
        force = true;
    }
    const stdfs::path s = prepared(source), d = prepared(destination);
    const std::string name = source.substr(source.rfind('/') == std::string::npos ? 0 : source.rfind('/') + 1);
    std::string m;
    // The source is first taken literally, so a file whose name really contains a star is moved as
    // itself. Only if that fails is the name used as a pattern, and the message of the first
    // attempt is dropped.
    mover{force, true, m}.moveEntry(s, d, false);
    if (name.find('*') != std::string::npos && !m.empty()) return moveMatching(s, d, glob_filter(name), force, out);
    set_status_outputs(out, {m.empty(), m});
}

}  // namespace zelv::fs
