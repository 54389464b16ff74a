#pragma once
// One folder of a search path: its entries grouped by the name they are called by.

#include <zelvara/zv_worker/path_loader.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace zelv::internal {

using name_group = std::vector<std::shared_ptr<PathEntry>>;

file_time now_time();
// Modification time; false when it cannot be read.
bool modification_time(const std::string& path, file_time& out);
// Canonical form of a folder that may go on a path, or "" (with the refusal message for a
// package or class folder).
std::string checked_folder(const std::string& folder);
// checked_folder of a folder whose canonical form is known ("" when it has none).
std::string checked_canonical_folder(const std::string& canonical);
// Canonical form of a path, or "" when it cannot be formed.
std::string canonical_folder(const std::string& folder);
// The components of path ("/" separated) that begin with "@" or "+".
bool has_class_or_package_part(const std::string& path);
bool is_mfile_kind(int kind);
// Whether a file or folder of this name can be an entry of a path folder at all (by its
// extension, or a package folder's '+'); others are never classified.
bool may_be_entry(const std::string& file_name);
int precedence_tier(int kind);
// Called once the process has entered another working folder: every loader makes its index
// again before it next answers from it.
void working_folder_moved();

class PathFolder {
public:
    explicit PathFolder(const std::string& folder);

    bool scan();
    bool needs_rescan() const;
    // True when a package folder changed and the whole folder was scanned again.
    bool check_packages();
    // True when an entry was classified again.
    bool refresh_scripts();
    void add_entry(const std::shared_ptr<PathEntry>& entry, const std::string& prefix);

    std::string path;
    bool valid = false;
    file_time scan_time = 0;
    std::vector<std::shared_ptr<PathEntry>> libraries;
    // Groups are replaced, never changed, by a scan: the name index may keep the old ones.
    std::map<std::string, std::shared_ptr<name_group>> groups;
    // Every name of the folder's own listing, entries or not, as the last scan read them.
    std::unordered_set<std::string> names;
    // The last scan read the whole listing (no read error cut it short).
    bool listed = false;

private:
    bool check_packages_in(const std::string& folder, std::set<std::string>& seen);
};

// Loads the scripts of a script library into folder's groups; false (with a message) when the
// library cannot be used.
bool load_script_library(PathFolder& folder, const std::string& library);

}  // namespace zelv::internal
