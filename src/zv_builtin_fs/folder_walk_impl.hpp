#pragma once
// The tree walk of folder_ops.hpp.
#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace zelv::fs {

namespace walk_detail {

struct folder_id {
    dev_t dev;
    ino_t ino;
    bool operator==(const folder_id&) const = default;
};

inline bool id_of(const stdfs::path& folder, folder_id& id) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

// The type of the entry following links; not_found for a broken link.
inline stdfs::file_type followed_type(const stdfs::directory_entry& e) {
    std::error_code ec;
    const stdfs::file_type own = e.symlink_status(ec).type();
    if (own != stdfs::file_type::symlink) return own;
    const stdfs::file_type target = stdfs::status(e.path(), ec).type();
    return target == stdfs::file_type::none ? stdfs::file_type::not_found : target;
}

template <class Visit>
void walk_below(const stdfs::path& folder, std::vector<folder_id>& on_walk, Visit& visit) {
    for (const stdfs::directory_entry& e : stdfs::directory_iterator(folder)) {
        const stdfs::file_type type = followed_type(e);
        const bool is_folder = type == stdfs::file_type::directory;
        if (!visit(e.path(), type) || !is_folder) continue;
        folder_id id;
        if (!id_of(e.path(), id)) continue;
        std::error_code ec;
        if (e.is_symlink(ec) && std::find(on_walk.begin(), on_walk.end(), id) != on_walk.end()) continue;
        on_walk.push_back(id);
        walk_below(e.path(), on_walk, visit);
        on_walk.pop_back();
    }
}

}  // namespace walk_detail

// visit(path, type following links) -> descend into it when it is a folder.
template <class Visit>
void walk_tree(const stdfs::path& root, Visit&& visit) {
    std::vector<walk_detail::folder_id> on_walk;
    walk_detail::folder_id id;
    if (walk_detail::id_of(root, id)) on_walk.push_back(id);
    walk_below(root, on_walk, visit);
}

}  // namespace zelv::fs
