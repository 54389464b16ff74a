/*
 * Turns a file name into an absolute path, checks its directory and owner permissions, and reports
 * whether the file exists. The caller's string is replaced only once every check has passed. A
 * separate helper matches a partial path against the tail of a full one.
 */
#include <zelvara/zv_builtin_base/file_name.hpp>

#include <vector>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace fs = std::filesystem;

bool file_name_check(std::string& filename, file_name_adjuster adjust, bool saving, int& code,
                     bool name_optional) {
    constexpr const char* bad_name = "filename 必须包含有效的文件名。";
    fs::path p;
    try {
        p = fs::absolute(filename);
    } catch (const std::exception&) {
        msg::arg_error(bad_name);
    }
    if (!name_optional) {
        const std::string& s = p.native();
        if (!p.has_filename() || s.empty() || s.back() == '/') msg::arg_error(bad_name);
    }
    // Runs before the directory and permission checks so that they see the adjusted path; the name
    // test above is not repeated.
    if (adjust) adjust(p, code);

    const fs::path parent = p.parent_path();
    std::error_code ec;
    const fs::file_status st = fs::status(parent, ec);
    // A missing parent is not thrown here: it fails the directory test below and gets the clearer
    // message.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw fs::filesystem_error("status", parent, ec);
    if (!fs::is_directory(st))
        msg::arg_error(saving ? "路径不存在，无法保存。" : "路径不存在，无法读取。");

    // Only the owner bits count; a missing file reports unknown permissions and passes.
    bool exists = false;
    try {
        const fs::file_status own = fs::status(p);
        exists = fs::exists(own);
        if (exists) {
            const fs::perms need = saving ? fs::perms::owner_write : fs::perms::owner_read;
            if ((own.permissions() & need) == fs::perms::none) msg::arg_error("权限被拒绝。");
        }
    } catch (const std::invalid_argument&) {
        // Rethrown so that the broader handler below does not replace its message.
        throw;
    } catch (const std::exception&) {
        msg::arg_error("权限被拒绝。");
    }
    filename = p.string();
    return exists;
}

// Compares whole components from the end: b/c matches a/b/c, but c does not match a/bc.
bool containsPartialPath(const fs::path& full, const fs::path& partial, bool if_empty) {
    if (full.empty()) return false;
    if (partial.empty()) return if_empty;
    std::vector<fs::path> f(full.begin(), full.end()), q(partial.begin(), partial.end());
    if (q.size() > f.size()) return false;
    for (size_t k = 1; k <= q.size(); ++k)
        if (f[f.size() - k].compare(q[q.size() - k]) != 0) return false;
    return true;
}

}  // namespace zelv::internal
