/*
 * Lists a folder with opendir and readdir, and builds the depth-first tree walk on that listing.
 * walk_tree notes the identity of the root, then walk_below visits each entry before going into
 * it, and the shared on_walk vector holds the folders between the root and the current one, so
 * that a link back to one of them is not entered. The code uses the stdfs alias and headers of
 * folder_ops.hpp, which therefore includes it at its very end.
 */
#pragma once
// The folder listing and tree walk of folder_ops.hpp, on the system's own directory calls: the
// listing's entry types spare a status call for everything but links.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace zelv::fs {

namespace walk_detail {

// Device and inode together identify a folder whatever path leads to it, so a link and its target
// compare equal.
struct folder_id {
    dev_t dev;
    ino_t ino;
    bool operator==(const folder_id&) const = default;
};

inline bool id_of(const std::string& folder, folder_id& id) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

inline stdfs::file_type type_of_mode(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG: return stdfs::file_type::regular;
    case S_IFDIR: return stdfs::file_type::directory;
    case S_IFLNK: return stdfs::file_type::symlink;
    case S_IFBLK: return stdfs::file_type::block;
    case S_IFCHR: return stdfs::file_type::character;
    case S_IFIFO: return stdfs::file_type::fifo;
    case S_IFSOCK: return stdfs::file_type::socket;
    default: return stdfs::file_type::unknown;
    }
}

// The type following links; not_found for a broken link.
inline stdfs::file_type followed_type(const std::string& path, unsigned char d_type) {
    if (d_type == DT_REG) return stdfs::file_type::regular;
    if (d_type == DT_DIR) return stdfs::file_type::directory;
    // Links need this call, and so do entries whose listing gives no type (DT_UNKNOWN).
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return stdfs::file_type::not_found;
    return type_of_mode(st.st_mode);
}

inline std::string joined(const std::string& folder, const char* name) {
    std::string p;
    p.reserve(folder.size() + 1 + std::char_traits<char>::length(name));
    p = folder;
    // Avoids a doubled slash: "/" and "etc" give "/etc".
    if (p.empty() || p.back() != '/') p += '/';
    p += name;
    return p;
}

class folder_handle {
public:
    explicit folder_handle(const std::string& folder) : dir_(::opendir(folder.c_str())) {
        // A throwing constructor skips the destructor, so closedir is not called on null.
        if (!dir_) throw stdfs::filesystem_error("directory iterator cannot open directory", folder, std::error_code(errno, std::generic_category()));
    }
    ~folder_handle() { ::closedir(dir_); }
    folder_handle(const folder_handle&) = delete;
    folder_handle& operator=(const folder_handle&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

}  // namespace walk_detail

template <class Take>
void list_folder(const std::string& folder, Take&& take) {
    walk_detail::folder_handle dir(folder);
    errno = 0;
    while (const dirent* e = ::readdir(dir.get())) {
        const char* name = e->d_name;
        // Skips "." and ".." but keeps other dot names such as ".x".
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        std::string path = walk_detail::joined(folder, name);
        const stdfs::file_type type = walk_detail::followed_type(path, e->d_type);
        take(std::move(path), type, e->d_type == DT_LNK);
        // readdir returns null both at the end and on failure, and errno alone tells them apart.
        // take and the status call may have set it, so it is cleared before the next read.
        errno = 0;
    }
    if (errno != 0) throw stdfs::filesystem_error("directory iterator cannot advance", folder, std::error_code(errno, std::generic_category()));
}

namespace walk_detail {

template <class Visit>
void walk_below(const std::string& folder, std::vector<folder_id>& on_walk, Visit& visit) {
    list_folder(folder, [&](std::string&& path, stdfs::file_type type, bool is_link) {
        const bool is_folder = type == stdfs::file_type::directory;
        if (!visit(path, type) || !is_folder) return;
        folder_id id;
        if (!id_of(path, id)) return;
        // With /r/a/up linking to /r, "up" is visited but not entered. A link to a folder outside
        // the current chain is entered, even if that folder is also reached another way.
        if (is_link && std::find(on_walk.begin(), on_walk.end(), id) != on_walk.end()) return;
        on_walk.push_back(id);
        // The listing of this folder stays open during the recursion, so each level holds one
        // directory handle.
        walk_below(path, on_walk, visit);
        // Popping leaves just the current chain, not every folder seen.
        on_walk.pop_back();
    });
}

}  // namespace walk_detail

template <class Visit>
void walk_tree(const std::string& root, Visit&& visit) {
    std::vector<walk_detail::folder_id> on_walk;
    walk_detail::folder_id id;
    // A root that cannot be queried is not recorded; the listing below then reports the error if
    // it cannot be opened.
    if (walk_detail::id_of(root, id)) on_walk.push_back(id);
    walk_detail::walk_below(root, on_walk, visit);
}

}  // namespace zelv::fs
