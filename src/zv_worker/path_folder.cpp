/*
 * Lists one folder, classifies what it finds and groups the entries by the name they are called
 * by. A scan files each entry, packages with their contents under dotted names, and then sorts
 * every group by precedence. Later checks compare modification times with the start of the scan or
 * with each entry's own stamp, and choose between a full scan and classifying single scripts
 * again. No method takes a lock, so callers must keep concurrent calls apart.
 */
#include "path_folder.hpp"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace fs = boost::filesystem;

namespace zelv::internal {

PathFolder::PathFolder(const std::string& folder) : path(checked_folder(folder))
{
    scan();
}

bool PathFolder::scan()
{
    // Plain files of this folder that did not change since they were classified are kept, so a
    // new file in a large folder does not reopen all the others.
    std::unordered_map<std::string, std::shared_ptr<PathEntry>> previous;
    // Has to run before the groups are cleared. Package folders are left out because their own
    // changed() does not see added files.
    for (const auto& [name, group] : groups)
        for (const auto& entry : *group)
            if (entry->kind != package && entry->kind != library_function && entry->kind != library_script)
                previous.emplace(entry->path, entry);
    libraries.clear();
    groups.clear();
    names.clear();
    listed = false;
    valid = false;
    scan_time = std::numeric_limits<file_time>::min();
    boost::system::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec))
        return false;
    fs::directory_iterator it(path, ec);
    if (ec)
        return false;
    // Taken before the listing is read, so a change during the reading has a time no earlier than
    // this and needs_rescan reports it.
    scan_time = now_time();
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        // Names that can never be entries cost no file-system call (a busy folder such as
        // /tmp is rescanned whenever it changes).
        std::string file_name = it->path().filename().string();
        const bool entry = may_be_entry(file_name);
        names.insert(std::move(file_name));
        if (!entry)
            continue;
        const fs::file_status st = it->status(ec);
        const fs::file_status link = it->symlink_status(ec);
        // A link passes whatever it leads to. If its target cannot be resolved, the entry gets an
        // empty path and kind 0, and add_entry drops it.
        if (!fs::is_directory(st) && !fs::is_regular_file(st) && !fs::is_symlink(link))
            continue;
        if (fs::is_regular_file(link)) {
            auto kept = previous.find(it->path().string());
            if (kept != previous.end() && !kept->second->changed()) {
                add_entry(kept->second, std::string());
                continue;
            }
            // A plain file listed in this canonical folder: its listed path is its canonical one.
            auto fresh = std::make_shared<PathEntry>();
            fresh->path = it->path().string();
            fresh->classify();
            add_entry(fresh, std::string());
            continue;
        }
        add_entry(std::make_shared<PathEntry>(it->path().string()), std::string());
    }
    listed = !ec;
    valid = true;
    // A search takes the first entry that fits, so the order decides who wins: a zp_file comes
    // before a source file of the same name. Equal tiers keep the order of the listing.
    for (auto& [name, group] : groups)
        std::stable_sort(group->begin(), group->end(), [](const auto& a, const auto& b) {
            return precedence_tier(a->kind) < precedence_tier(b->kind);
        });
    return true;
}

void PathFolder::add_entry(const std::shared_ptr<PathEntry>& entry, const std::string& prefix)
{
    if (entry->kind == 0)
        return;
    if (entry->kind == script_library) {
        if (!prefix.empty())
            return;
        // The library is recorded even if loading fails, so that needs_rescan notices when its
        // file is replaced.
        load_script_library(*this, entry->path);
        libraries.push_back(entry);
        return;
    }
    const std::string name = prefix.empty() ? entry->name() : prefix + "." + entry->name();
    auto& group = groups[name];
    if (!group)
        group = std::make_shared<name_group>();
    group->push_back(entry);
    // A package "+a" holding "f.m" is filed as "a", and its function as "a.f".
    if (entry->kind == package)
        for (const auto& item : entry->contents)
            add_entry(item, name);
}

bool PathFolder::needs_rescan() const
{
    if (!valid)
        return true;
    file_time modified = 0;
    // A folder's time moves when names are added, removed or renamed, not when a file is edited.
    // Edits are left to refresh_scripts.
    if (!modification_time(path, modified) || modified >= scan_time)
        return true;
    return std::any_of(libraries.begin(), libraries.end(), [](const auto& l) { return l->changed(); });
}

bool PathFolder::check_packages()
{
    std::set<std::string> seen;
    return check_packages_in(path, seen);
}

bool PathFolder::check_packages_in(const std::string& folder, std::set<std::string>& seen)
{
    boost::system::error_code ec;
    const fs::path canonical = fs::canonical(folder, ec);
    // Canonical paths are remembered, so links between packages cannot make the walk endless.
    if (ec || !seen.insert(canonical.string()).second)
        return false;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return false;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] != '+' || !fs::is_directory(it->status(ec)))
            continue;
        file_time modified = 0;
        const std::string sub = it->path().string();
        if (!modification_time(sub, modified) || modified >= scan_time) {
            // The scan covers all packages at once, so the walk stops here.
            scan();
            return true;
        }
        if (check_packages_in(sub, seen))
            return true;
    }
    return false;
}

bool PathFolder::refresh_scripts()
{
    bool any = false;
    for (auto& [name, group] : groups)
        for (auto& entry : *group)
            if (is_mfile_kind(entry->kind) && entry->changed()) {
                // The entry is updated in place, so an index sharing the group sees the new kind.
                // If the file is gone, the entry stays with kind 0, which no mask matches.
                entry->classify();
                any = true;
            }
    return any;
}

}  // namespace zelv::internal
