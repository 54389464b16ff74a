// delete: files, removed or moved to the recycle folder, and graphics objects.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "builtins/object_deletion.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"

namespace zelv::graph {

namespace fs = std::filesystem;

namespace {

constexpr char recyclePrefix[] = "Zelvara_Files_";

// Problems reported this way do not throw, so the remaining files of the call still get their
// turn.
void warn(const char* text) { write_to_cout_flush(std::string(msg::tr(text)) + "\n"); }

const char* const permissionDenied = "权限被拒绝。";

// Looks at the owner's write bit alone: mode 0644 passes and 0444 does not. Links are followed, so
// a link whose target is missing counts as not writable, as does a file whose status cannot be
// read.
bool ownerMayWrite(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || status.permissions() == fs::perms::unknown) return false;
    return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// A folder of ours that nobody else may enter: a real folder (no link), owned by the user, without
// group or other permissions.
bool isPrivateFolder(const fs::path& path) {
    struct stat st {};
    // lstat describes a link itself and not what it points to, so a link to a folder fails the
    // S_ISDIR test below.
    if (::lstat(path.c_str(), &st) != 0) return false;
    // The mask 077 covers all group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and
    // fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The first private recycle folder under /tmp, by name; else a new one named after the local time.
fs::path recycleFolder() {
    const fs::path tmp("/tmp");
    std::vector<fs::path> candidates;
    std::error_code ec;
    for (fs::directory_iterator it(tmp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(recyclePrefix, 0) == 0) candidates.push_back(it->path());
    }
    // Directory order is unspecified, so sorting makes repeated calls settle on the same folder.
    // The stamp runs from year down to second, so names sort oldest first.
    std::sort(candidates.begin(), candidates.end());
    for (const fs::path& c : candidates)
        if (isPrivateFolder(c)) return c;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    const fs::path folder = tmp / (std::string(recyclePrefix) + stamp);
    // mkdir also fails when the name is already taken, so a folder or link that is already there
    // is never adopted at this point.
    if (::mkdir(folder.c_str(), 0700) != 0)
        throw fs::filesystem_error("mkdir", folder, std::error_code(errno, std::generic_category()));
    // The creation mask may have taken bits away, never added any.
    ::chmod(folder.c_str(), 0700);
    if (!isPrivateFolder(folder))
        throw fs::filesystem_error("mkdir", folder, std::make_error_code(std::errc::permission_denied));
    return folder;
}

// The file's name in the folder, or the first "stem_N.ext" not taken there.
fs::path freeTarget(const fs::path& folder, const fs::path& name, int& next) {
    // The counter belongs to the caller, so a later call goes on from where this one stopped:
    // report.txt for 0, then report_1.txt, report_2.txt.
    for (;; ++next) {
        fs::path candidate = folder / name;
        if (next > 0)
            candidate = folder / (name.stem().string() + "_" + std::to_string(next) + name.extension().string());
        std::error_code ec;
        // symlink_status sees the link itself, so a name held by a dangling link counts as taken.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

// Product of the dimensions: 2-by-3 gives 6, and one zero dimension makes the whole count 0.
long elementCount(const value_ptr& value) {
    long count = 1;
    for (long d : internal::getDimVec(value)) count *= d;
    return count;
}

// Moves the file into the recycle folder without replacing a file recycled before; false when it
// stays where it is.
bool recycleFile(const fs::path& file) {
    const fs::path folder = recycleFolder();
    int next = 0;
    // The name counter advances with each attempt, so a name that was lost to another process is
    // not tried again. The limit ends the loop when every name keeps being taken.
    for (int attempt = 0; attempt < 1000; ++attempt, ++next) {
        const fs::path target = freeTarget(folder, file.filename(), next);
        // RENAME_NOREPLACE makes the test for a free name and the move a single step. The test in
        // freeTarget alone would leave a gap in which another file could appear and be
        // overwritten.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EXDEV) return false;
        // Another file system: copy, then remove the original; a failed removal drops the copy.
        std::error_code ec;
        // Without an overwrite option the copy fails if the target has appeared meanwhile, and the
        // loop goes on to the next name.
        if (!fs::copy_file(file, target, fs::copy_options::none, ec)) {
            if (ec == std::errc::file_exists) continue;
            return false;
        }
        if (!fs::remove(file, ec) || ec) {
            std::error_code ignored;
            fs::remove(target, ignored);
            return false;
        }
        return true;
    }
    return false;
}

// A file that cannot be recycled gives a warning and stays. Outright removal uses the throwing
// form of fs::remove, so a failure there leaves as an exception.
void removeOrRecycle(const fs::path& file, bool recycle) {
    if (recycle) {
        if (!recycleFile(file)) warn(permissionDenied);
        return;
    }
    fs::remove(file);
}

// Whole-string match where "*" stands for any run of characters; nothing else is special.
bool matchesPattern(const std::string& text, const std::string& pattern) {
    // star is the place of the last "*" and resume the text position its run currently ends at. On
    // a mismatch that star swallows one more character and matching restarts behind it. For
    // "abcbd" and "a*bd", the first b is followed by c, so the star grows to "bc" and the rest,
    // "bd", matches. Earlier stars never need another try.
    std::size_t t = 0, p = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Deletes the regular files directly in the pattern's folder that match; subfolders are neither
// entered nor removed. Entries are compared by full path, which starts with the same folder text
// as the pattern. No folder or no match ends without a warning.
void deletePattern(const fs::path& pattern, bool recycle) {
    const fs::path folder = pattern.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Matches are gathered before the first deletion, so removing files does not disturb the
    // directory walk.
    std::vector<fs::path> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || typeError) continue;
        if (matchesPattern(it->path().string(), pattern.string())) matches.push_back(it->path());
    }
    std::sort(matches.begin(), matches.end());
    for (const fs::path& file : matches) {
        if (!ownerMayWrite(file)) {
            warn(permissionDenied);
            continue;
        }
        removeOrRecycle(file, recycle);
    }
}

void deleteFile(const std::string& text, bool recycle) {
    std::error_code ec;
    fs::path path = text.empty() ? fs::path() : fs::absolute(text, ec);
    if (text.empty() || ec || path.empty()) {
        warn("警告: 文件名无效。");
        return;
    }
    // Resolves "." and ".." by text alone, so a/../b.txt becomes b.txt before the tests and the
    // pattern match see it.
    path = path.lexically_normal();
    // Tested before the pattern case, so an existing folder with "*" in its name is refused as a
    // folder.
    if (fs::is_directory(path, ec)) {
        warn("警告: delete 不支持删除文件夹的操作。");
        return;
    }
    if (text.find('*') != std::string::npos) {
        deletePattern(path, recycle);
        return;
    }
    if (!fs::exists(fs::symlink_status(path, ec))) {
        warn("警告: 路径不存在，无法删除。");
        return;
    }
    if (!ownerMayWrite(path)) {
        warn(permissionDenied);
        return;
    }
    removeOrRecycle(path, recycle);
}

const char* const notAHandle = "输入参数必须是有效的图形句柄。";

// Depends on the order of the type constants: the numeric types must stay together between ZA_INT8
// and ZA_COMPLEX_SINGLE.
bool isNumericOrLogical(int t) { return (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL; }

// The handles that delete's argument names; a struct counts by its shape, so the handle of an
// object deleted before is collected and then skipped.
std::vector<std::int32_t> handlesToDelete(const value_ptr& value) {
    std::vector<std::int32_t> handles;
    const int t = value->type();
    if (t == ZA_CELL) {
        for (const value_ptr& e : cellElements(value)) {
            if (e->type() == ZA_STRUCT) {
                if (!hasHandleShape(*e)) msg::arg_error(notAHandle);
                handles.push_back(handleOfValue(*e));
            } else {
                handlesFromArgument(*e, handles);
            }
        }
    } else if (t == ZA_STRUCT) {
        if (elementCount(value) > 0) {
            if (!hasHandleShape(*value)) msg::arg_error(notAHandle);
            handles.push_back(handleOfValue(*value));
        }
    } else if (!(isNumericOrLogical(t) && elementCount(value) == 0)) {
        handlesFromArgument(*value, handles);
    }
    // Empty inputs such as [], an empty cell or an empty struct add nothing above and end in the
    // same error as a value that is no handle.
    if (handles.empty()) msg::arg_error(notAHandle);
    return handles;
}

}  // namespace

// The first input decides the mode: text means that every input is a file path or pattern,
// anything else that the first input names graphics objects. One output slot must be present, yet
// a result may not be asked for.
void deleteBuiltin(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多。");
    const int first = in[0]->type();
    if (first == ZA_CHAR || first == ZA_STRING) {
        const bool recycle = recycleEnabled();
        for (const value_ptr& arg : in) {
            const int t = arg->type();
            const auto text = t == ZA_CHAR || t == ZA_STRING ? textOf(*arg) : std::nullopt;
            // Tested as each argument is reached, so files named before a wrong argument have
            // already been dealt with when this throws.
            if (!text) msg::arg_error("指定删除的文件路径必须是字符串或字符向量。");
            deleteFile(*text, recycle);
        }
        return;
    }
    ObjectDeletion deletion;
    // The handles are all collected before the deletion starts, so an invalid one throws while
    // every object still exists.
    deletion.deleteObjects(handlesToDelete(in[0]));
    deletion.finish();
}

}  // namespace zelv::graph
