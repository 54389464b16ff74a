// Argument readers, pattern expansion, entry names and result texts of the archive builtins.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../format_text.hpp"
#include "archive_common.hpp"

namespace zelv::fs {

namespace {

// A string value counts only when it holds exactly one element. A char value without payload
// passes as empty text, and one with payload must be empty or a single 2-D row, so a 3x4 char
// matrix is refused.
bool is_text_value(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.has_payload() && v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    if (!v.has_payload()) return true;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

std::string generic(const stdfs::path& p) { return p.generic_string(); }

// The extension of the last component: from its last '.', none for '.', '..' or a leading only dot.
std::string extension_of(const std::string& path) {
    // Only the part after the last slash is searched, so "a.b/c" has no extension, while
    // "a/b.tar.gz" gives ".gz" and ".profile" gives none.
    auto slash = path.find_last_of('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last == "." || last == "..") return {};
    auto dot = last.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return {};
    return last.substr(dot);
}

}  // namespace

// Rewrites the text in place. With HOME set to /home/u, "~/a.txt" becomes "/home/u/a.txt", since
// only the tilde is cut and the slash after it stays. Empty text and "." are refused unless
// folders are allowed, but a bare "~" is refused in both modes.
void expandHomeInPath(std::string& text, bool foldersAllowed) {
    if (!foldersAllowed && (text.empty() || text == ".")) throw std::invalid_argument(formatText(tr("文件路径 \"%s\" 是一个目录。"), text.c_str()));
    if (text == "~") arg_error("文件路径 \"~\" 是一个目录。");
    if (!text.empty() && text[0] == '~') {
        const char* home = std::getenv("HOME");
        text = std::string(home ? home : "") + text.substr(1);
    }
}

std::vector<std::string> readNameList(const za_obj& value, const char* label) {
    std::vector<std::string> raw;
    auto type_error = [&] { throw std::invalid_argument(formatText(tr("%s，类型必须为字符向量或字符串标量。"), tr(label))); };
    if (value.type() == ZA_CELL && value.has_payload()) {
        const auto& cell = value.payload<cell_array>();
        // An empty cell gets its own message, so this test comes before the type check. An empty
        // string matrix is not refused and yields an empty list.
        if (cell.is_empty()) arg_error("待压缩文件或文件夹不能为空。");
        if (!value.is_cell_of_char_vector()) type_error();
        const auto& elements = cell.data();
        for (long k = 0; k < elements.size(); ++k) {
            auto t = elements[k]->try_as_string();
            if (!t) type_error();
            raw.push_back(*t);
        }
    } else if (value.type() == ZA_STRING && value.has_payload()) {
        const auto& m = value.payload<matrix<std::string>>();
        for (long k = 0; k < m.size(); ++k) raw.push_back(m[k]);
    } else if (value.type() == ZA_CHAR && is_text_value(value)) {
        // Char without payload becomes an empty name here, which the expansion loop below then
        // rejects.
        raw.push_back(value.has_payload() ? value.as_string() : std::string());
    } else {
        type_error();
    }
    // Expansion runs once all names are collected. Its std::invalid_argument is replaced by the
    // type error carrying the caller's label, so an empty name or "." is reported against the
    // argument and not as a path.
    for (auto& t : raw) {
        try {
            expandHomeInPath(t, false);
        } catch (const std::invalid_argument&) {
            type_error();
        }
    }
    return raw;
}

// An empty result means that no folder was given, the same value the builtins use when the
// argument is absent.
std::string readOutputFolder(const za_obj& value) {
    // Empty char values are kept out of this branch so that they reach the empty-value test
    // further down and return no folder.
    if ((value.type() == ZA_STRING && is_text_value(value)) ||
        (value.type() == ZA_CHAR && value.has_payload() && is_text_value(value) && !value.payload<matrix<char>>().is_empty())) {
        std::string text = value.as_string();
        expandHomeInPath(text, true);
        std::error_code ec;
        // symlink_status does not follow the last link, so a dangling link counts as existing and
        // canonical then throws. An existing folder comes back absolute with links resolved, while
        // a newly created one is returned as typed after tilde expansion.
        if (stdfs::exists(stdfs::symlink_status(text, ec))) return generic(stdfs::canonical(text));
        stdfs::create_directories(text);
        return text;
    }
    // The cast to matrix_base relies on this type test, so keep the two together when adding
    // types.
    if (is_dense(value.type()) || value.type() == ZA_STRING) {
        if (!value.has_payload() || static_cast<const matrix_base*>(value.payload_ptr().get())->is_empty()) return {};
    }
    if (value.type() == ZA_CELL && value.has_payload() && (value.payload<cell_array>().is_empty() || value.is_cell_of_char_vector())) {
        const auto& cell = value.payload<cell_array>();
        if (cell.is_empty()) return {};
        if (cell.data().size() == 1) return cell.data()[0]->as_string();
    }
    arg_error("目标目录参数类型必须为字符向量或字符串标量。");
}

// The list of extensions must not be empty, because its first entry serves both as the default
// ending and in the type message.
std::string readArchiveName(const za_obj& value, const std::vector<std::string>& extensions, bool existingUnchanged) {
    if (!is_text_value(value))
        throw std::invalid_argument(formatText(tr("%s 文件名类型不正确，类型必须为字符向量或字符串标量。"), extensions.front().c_str()));
    std::string text = value.has_payload() ? value.as_string() : std::string();
    expandHomeInPath(text, false);
    std::error_code ec;
    // With existingUnchanged set, a file that is already there keeps its name whatever its
    // extension; a directory of that name is an error.
    if (existingUnchanged && stdfs::exists(text, ec)) {
        if (stdfs::is_directory(text, ec)) throw std::invalid_argument(formatText(tr("目标压缩文件路径 \"%s\" 是一个目录。"), text.c_str()));
        return text;
    }
    // The last extension is tried alone, then joined with the one before it. With the tar list,
    // "a" becomes "a.tar"; "a.tar.gz" gives ".gz", unknown, then ".tar" + ".gz", known, and is
    // kept; "a.gz" becomes "a.gz.tar".
    const std::string e = extension_of(text);
    auto known = [&](const std::string& x) { return std::find(extensions.begin(), extensions.end(), x) != extensions.end(); };
    if (e.empty()) return text + extensions.front();
    if (known(e)) return text;
    const std::string stem = text.substr(0, text.size() - e.size());
    const std::string e2 = extension_of(stem);
    if (!e2.empty() && known(e2 + e)) return text;
    return text + extensions.front();
}

// Does nothing when the caller asked for no output. An empty list is stored as empty char,
// otherwise the result is a 1xN cell with one name per element, in list order.
void storeNameList(outputs_t& out, const std::vector<std::string>& names) {
    if (out.empty() || is_no_result(out[0])) return;
    if (names.empty()) {
        out[0] = char_value("");
        return;
    }
    auto* cell = new cell_array(std::vector<long>{1, static_cast<long>(names.size())});
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell);
    for (std::size_t k = 0; k < names.size(); ++k) cell->data()[static_cast<long>(k)] = char_value(names[k]);
    out[0] = result;
}

bool hasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool wildcardInFolder(const std::string& text) {
    auto w = text.find_first_of("*?");
    auto slash = text.find_last_of('/');
    return w != std::string::npos && slash != std::string::npos && w < slash;
}

std::pair<std::string, std::string> splitFolderAndPattern(const std::string& text) {
    auto slash = text.find_last_of('/');
    if (slash == std::string::npos) return {currentFolder(), text};
    return {text.substr(0, slash + 1), text.substr(slash + 1)};
}

std::vector<std::string> listMatchingEntries(const std::string& folder, const std::string& pattern) {
    static const std::regex special(R"([\[\](){}.+^$|\\])");
    // Escaping must come before the wildcards are translated, or the dots inserted for them would
    // be escaped too. "a+*.m" turns into "a\+*\.m" and then "a\+.*\.m".
    std::string expr = std::regex_replace(pattern, special, "\\$&");
    std::string full;
    for (char c : expr) {
        if (c == '*') full += ".*";
        else if (c == '?') full += '.';
        else full += c;
    }
    const std::regex re(full);
    std::vector<std::string> found;
    // The iterator gives entries in no fixed order and throws when the folder cannot be opened.
    // regex_match needs the whole name to fit, so "*.m" does not take "a.mat", but "*" does take
    // names with a leading dot.
    for (const auto& entry : stdfs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, re)) continue;
        std::string p = folder;
        if (!p.empty() && p.back() != '/') p += '/';
        found.push_back(p + name);
    }
    return found;
}

// The first test is purely textual: "/a/b/c.txt" under "/a/b" gives "c.txt". The check for a slash
// right after base keeps "/a/bc" from taking this route.
std::string relativeEntryName(const std::string& path, const std::string& base) {
    // A path below base as written, the common case of a folder walk, costs no status query.
    if (!base.empty() && base.back() != '/' && path.size() > base.size() + 1 && path[base.size()] == '/' &&
        path.compare(0, base.size(), base) == 0 && base[0] == '/' && path.find("//") == std::string::npos)
        return path.substr(base.size() + 1);
    std::error_code ec;
    // When both name the same object on disk, a folder has no name relative to itself and gives
    // empty text, while a file is entered under its own file name.
    if (stdfs::equivalent(path, base, ec) && !ec) {
        if (stdfs::is_directory(path, ec)) return {};
        return stdfs::path(path).filename().generic_string();
    }
    const std::string a = generic(stdfs::absolute(path));
    const std::string b = generic(stdfs::absolute(base));
    if (a.compare(0, b.size(), b) == 0) {
        std::string rest = a.substr(b.size());
        if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
        return rest;
    }
    // Reached when base is no textual prefix. Links in the existing parts are resolved first;
    // without links, "/a/x" against "/a/b" gives "../x".
    return generic(stdfs::weakly_canonical(path).lexically_relative(stdfs::weakly_canonical(base)));
}

std::string currentFolder() { return generic(stdfs::current_path()); }

// Works on the text alone, so the path need not exist and links stay unresolved: "../x/" against
// "/a/b" gives "/a/x". The length test keeps "/" itself intact.
std::string absoluteNormal(const std::string& text, const std::string& against) {
    stdfs::path p(text);
    if (p.is_relative()) p = stdfs::path(against) / p;
    std::string s = generic(p.lexically_normal());
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The folder itself counts as inside, since its relative path is ".". Whole components are
// compared, so an entry named "..x" is still inside, and the empty test guards the dereference of
// begin().
bool isInsideFolder(const stdfs::path& path, const stdfs::path& folder) {
    const auto rel = stdfs::relative(path, folder);
    return rel.empty() ? false : *rel.begin() != "..";
}

// The code is the index into the table, so the order of the texts is fixed by the codes and new
// ones go at the end.
const char* archiveWriteErrorText(int code) {
    static const char* const texts[] = {"没有错误。", "打开文件失败。", "读取文件数据失败。", "关闭文件失败。",
                                        "文件名输入的路径中不支持通配符。", "没有压缩任何内容。", "创建归档写对象失败。",
                                        "写入归档条目数据失败。", "关闭归档写对象失败。", "释放归档写对象失败。",
                                        "打开 gzip 压缩文件失败。", "写入 gzip 压缩文件失败。", "创建 gzip 压缩目录失败。"};
    if (code < 0 || code >= static_cast<int>(std::size(texts))) return tr("未知错误。");
    return tr(texts[code]);
}

// Numbered separately from the write codes: a wildcard in the folder part is 11 here but 4 there.
const char* archiveReadErrorText(int code) {
    static const char* const texts[] = {"无错误。", "无法创建文件。", "创建解压缩文件夹失败。", "打开解压缩文件夹失败。",
                                        "压缩文件受密码保护。", "网络压缩文件下载错误，检查文件 url 是否正确。",
                                        "打开压缩文件失败，检查文件是否存在。", "关闭归档读对象失败。", "释放文档读对象失败。",
                                        "打开 gzip 压缩文件失败。", "读取 gzip 压缩文件失败。", "文件名输入的路径中不支持通配符。"};
    if (code < 0 || code >= static_cast<int>(std::size(texts))) return tr("未知错误。");
    return tr(texts[code]);
}

namespace {

// The process's file-creation mask, read without changing it.
mode_t current_umask() {
    // Calling umask() would have to set a mask to learn the old one, which other threads could
    // notice. The line holds octal digits after "Umask:", and strtol skips the blank before them.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8));
    // Used when the status file cannot be read or has no such line.
    return 022;
}

}  // namespace

// The temporary file lies in the target's own folder so that the later rename stays within one
// file system. For "/d/a.zip" the template is "/d/.a.zip.XXXXXX".
TemporaryTarget::TemporaryTarget(const std::string& target) : target_(target) {
    const stdfs::path t(target);
    const stdfs::path folder = t.has_parent_path() ? t.parent_path() : stdfs::path(".");
    std::string pattern = (folder / ("." + t.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's in the buffer with the name it chose and creates the file with mode
    // 0600. The mode is therefore widened to that of an ordinary new file, 0644 under a mask of
    // 022.
    const int fd = ::mkstemp(pattern.data());
    // On failure path_ stays empty, which makes commit() return false and leaves the destructor
    // nothing to remove.
    if (fd < 0) return;
    ::fchmod(fd, 0666 & ~current_umask());
    ::close(fd);
    path_ = pattern;
}

// Removes the temporary file unless commit() has succeeded, so leaving early by return or
// exception cleans up.
TemporaryTarget::~TemporaryTarget() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

// The rename replaces an existing target in one step. Clearing path_ afterwards disarms the
// destructor; if the rename fails, path_ is kept and the file is still removed.
bool TemporaryTarget::commit() {
    if (path_.empty() || ::rename(path_.c_str(), target_.c_str()) != 0) return false;
    path_.clear();
    return true;
}

}  // namespace zelv::fs
