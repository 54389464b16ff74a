#include "path_folder.hpp"
#include "printf_format.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/text_domain.hpp>
#include <zelvara/zv_worker/zvx_registry.hpp>

#include <boost/filesystem.hpp>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <ostream>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace fs = boost::filesystem;

namespace zelv {

using internal::name_group;
using internal::PathFolder;

namespace {

std::atomic<unsigned long> module_round{1};
// Moves when the process enters another working folder; a loader's index holds for the value it
// was made at. Starts above 0, the value of an index never made.
std::atomic<std::uint64_t> working_folder_moves{1};

constexpr uint32_t watch_mask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr uint32_t content_change = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;

// A folder record with what its file-system watches have reported since its last check.
struct folder_record {
    std::unique_ptr<PathFolder> folder;
    bool watched = false;              // every folder it depends on has a watch
    bool full_check = true;            // something besides edits of its own .m files happened
    std::set<std::string> edited;      // file names of its own folder written since the check
    // The folder's names follow every change: its own folder has had a watch since before the
    // listing they started from, and every event since has been applied to them.
    bool names_followed = false;
};

// The name index of the search-path folders: to be made, made, or not to be trusted (a folder on
// the list is not followed).
enum class file_index_state { stale, built, unfollowed };

}  // namespace

struct PathLoader::state {
    std::mutex mutex;
    std::list<std::string> folders;
    std::map<std::string, folder_record> records;
    std::map<std::string, std::vector<std::shared_ptr<const name_group>>> index;
    std::vector<std::string> indexed_keys;
    bool index_built = false;
    // The folders by their last path element, built again after the folder list changes.
    std::unordered_map<std::string_view, std::vector<std::string_view>> folders_by_last;
    bool folders_by_last_built = false;
    // Every name in the search-path folders' own listings: name -> positions of the folders
    // holding it in file_folders (search order), kept up to date from the watches' events.
    std::unordered_map<std::string, std::vector<std::size_t>> file_index;
    std::vector<std::string> file_folders;
    std::unordered_map<std::string, std::size_t> file_position;
    file_index_state files = file_index_state::stale;
    // The working folder as the last rebuild found it (every change of folder rebuilds).
    std::string current;
    bool current_known = false;
    // working_folder_moves as read before the last rebuild took the working folder.
    std::uint64_t made_at_move = 0;
    folder_record* current_record = nullptr;  // records are never erased

    int notify_fd = -1;
    // A loader with a watcher thread creates no watch before this: a short run then has none to
    // remove at exit, where the kernel waits for milliseconds on each group that had one.
    // Unwatched folders are checked by their times, as those that cannot be watched.
    std::chrono::steady_clock::time_point watch_from{};
    std::map<int, std::string> watch_folder;
    std::map<int, std::set<std::string>> watch_owners;
    // Watches of the folders above followed folders: watch -> (name below it -> folder keys). A
    // folder's path leads to another folder once a folder on the way is removed or moved, which
    // only the folder above it reports (the removed folder itself may still be held open).
    std::map<int, std::map<std::string, std::set<std::string>>> ancestor_watch;

    std::thread watcher;
    // Set while the watcher thread is yet to start: the first use of the loader from watch_from
    // on starts it, so that a run ending sooner makes no thread that would only have slept.
    std::atomic<bool> watcher_due{false};
    std::mutex watcher_mutex;
    std::condition_variable watcher_wake;
    bool stopping = false;

    // --- everything below expects mutex held ---

    bool add_folder(const std::string& folder, bool at_end, bool recursive, std::set<std::string>& seen);
    // add_folder with the folder's canonical form already known (empty when it has none).
    bool add_canonical_folder(const std::string& folder, const std::string& canonical, bool at_end, bool recursive,
                              std::set<std::string>& seen);
    bool remove_folder(const std::string& folder);
    bool remove_listed(const std::string& canonical);
    bool rebuild();
    // Rebuilds when the index was made in another working folder or never made, so that no answer
    // depends on whether the watcher has run since the folder changed.
    void keep_current();
    // {the groups changed, anything changed}
    std::pair<bool, bool> update_folder(const std::string& key);
    // True when a watch was added that the folder's entries were classified without: a change
    // made between a classification and that watch shows only in the files' times.
    bool watch(const std::string& key, folder_record& record);
    // Watches every folder above own for the removal or move of the one below it; false when a
    // watch cannot be set.
    bool watch_ancestors(const std::string& key, const std::string& own);
    // Watches a folder's own directory before it is listed, so that no change falls between.
    void watch_before_listing(const std::string& key);
    void drain_events();
    void start_watcher_when_due();
    // Applies one listing change of a folder's own directory to its names and the name index.
    void apply_name_event(const std::string& key, folder_record& record, const std::string& name, bool added);
    void build_file_index();
    // Builds the name index when stale; true when it can be used.
    bool file_index_usable();
    // The folders whose own listing holds name, from the usable name index.
    void holding(const std::string& name, std::vector<std::string>& out) const;
    bool current_holds(const std::string& name, bool& holds, bool& may_end_with) const;
    bool folder_ending(std::string_view name);
    // The first entry under name with a kind in mask. With recheck, each source file's entry met
    // on the way is classified again when its file changed since it was: an answer that tells a
    // function from a script must not come from a classification that may have read the file
    // while it was being written, which nothing else looks at again before the next rebuild.
    std::shared_ptr<PathEntry> find(const std::string& name, int mask, bool recheck = false);
    void watch_loop();
};

void internal::working_folder_moved()
{
    working_folder_moves.fetch_add(1, std::memory_order_acq_rel);
}

void split_path_elements(std::string_view p, std::vector<std::string_view>& out)
{
    out.clear();
    std::size_t i = 0;
    if (!p.empty() && p[0] == '/') {
        out.push_back(p.substr(0, 1));
        while (i < p.size() && p[i] == '/')
            ++i;
    }
    while (i < p.size()) {
        const std::size_t end = std::min(p.find('/', i), p.size());
        out.push_back(p.substr(i, end - i));
        i = end;
        while (i < p.size() && p[i] == '/')
            ++i;
        if (i == p.size() && end < p.size())
            out.push_back(p.substr(p.size(), 0));
    }
}

namespace {

bool ends_with(const std::vector<std::string_view>& elements, const std::vector<std::string_view>& tail)
{
    return !tail.empty() && tail.size() <= elements.size() &&
           std::equal(tail.rbegin(), tail.rend(), elements.rbegin());
}

}  // namespace

bool path_ends_with_elements(std::string_view full, std::string_view partial)
{
    thread_local std::vector<std::string_view> tail, elements;
    split_path_elements(partial, tail);
    split_path_elements(full, elements);
    return ends_with(elements, tail);
}

namespace {

bool state_byte(const char* key)
{
    const void* answer = F2KQuery(key, nullptr);
    return answer && *static_cast<const char*>(answer) != 0;
}

void collect_folders(const PathEntry& entry, std::set<std::string>& out)
{
    if (entry.path.empty())
        return;
    const auto slash = entry.path.rfind('/');
    out.insert(slash == 0 ? std::string("/") : entry.path.substr(0, slash));
    if (entry.kind == package)
        out.insert(entry.path);
    for (const auto& c : entry.contents)
        collect_folders(*c, out);
}

std::string default_path_file()
{
    const std::string folder = user_config_dir();
    return folder.empty() ? std::string() : folder + "/pathdef";
}

std::string placeholder_out(const std::string& folder)
{
    const std::string root = install_root();
    if (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 && folder[root.size()] == '/')
        return "<zelvroot>" + folder.substr(root.size());
    return folder;
}

std::string placeholder_in(const std::string& line)
{
    static const std::string mark = "<zelvroot>/";
    if (line.compare(0, mark.size(), mark) == 0)
        return install_root() + "/" + line.substr(mark.size());
    return line;
}

}  // namespace

PathLoader::PathLoader(bool watch) : s_(std::make_unique<state>())
{
    s_->notify_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch) {
        s_->watch_from = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        s_->watcher_due.store(true, std::memory_order_release);
    }
}

PathLoader::~PathLoader()
{
    stop_watcher();
    if (s_->notify_fd >= 0)
        ::close(s_->notify_fd);
}

void PathLoader::stop_watcher()
{
    {
        std::lock_guard lock(s_->watcher_mutex);
        s_->stopping = true;
    }
    s_->watcher_wake.notify_all();
    if (s_->watcher.joinable())
        s_->watcher.join();
}

void PathLoader::state::start_watcher_when_due()
{
    if (!watcher_due.load(std::memory_order_acquire) || std::chrono::steady_clock::now() < watch_from)
        return;
    std::lock_guard lock(watcher_mutex);
    if (!watcher_due.exchange(false) || stopping)
        return;
    try {
        watcher = std::thread([this] { watch_loop(); });
    } catch (const std::system_error&) {
        // Without the thread each command still brings the index up to date itself.
    }
}

void PathLoader::state::watch_loop()
{
    std::unique_lock lock(watcher_mutex);
    auto sleep = [&](int ms) {
        return !watcher_wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    };
    while (!(has_export_function("get_state_quit") && has_export_function("get_state_in")))
        if (!sleep(50))
            return;
    // An idle pass before watches are made only lists the folders again, beside the start's own
    // listing (and holds the loader while the start waits for it): the first comes after that.
    const auto until_watched =
        std::chrono::duration_cast<std::chrono::milliseconds>(watch_from - std::chrono::steady_clock::now()).count();
    if (until_watched > 0 && !sleep(static_cast<int>(until_watched)))
        return;
    while (!stopping) {
        lock.unlock();
        if (state_byte("get_state_quit"))
            return;
        if (!state_byte("get_state_in")) {
            std::lock_guard loader(mutex);
            rebuild();
        }
        lock.lock();
        // Each command brings the index up to date itself; the idle pass only does it ahead.
        if (!sleep(1000))
            return;
    }
}

bool PathLoader::state::add_folder(const std::string& folder, bool at_end, bool recursive,
                                   std::set<std::string>& seen)
{
    if (internal::has_class_or_package_part(folder))
        return false;
    return add_canonical_folder(folder, internal::canonical_folder(folder), at_end, recursive, seen);
}

bool PathLoader::state::add_canonical_folder(const std::string& folder, const std::string& found, bool at_end,
                                             bool recursive, std::set<std::string>& seen)
{
    const std::string canonical = internal::checked_canonical_folder(found);
    if (canonical.empty())
        return false;
    remove_listed(canonical);
    folders_by_last_built = false;
    files = file_index_state::stale;
    if (at_end)
        folders.push_back(canonical);
    else
        folders.push_front(canonical);
    if (!recursive || !seen.insert(canonical).second)
        return true;
    boost::system::error_code ec;
    fs::directory_iterator it(canonical, ec);
    if (ec)
        return false;
    std::vector<std::string> subfolders;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (fs::is_directory(it->status(ec)))
            subfolders.push_back(it->path().string());
    }
    for (const auto& sub : subfolders) {
        const std::string target = internal::canonical_folder(sub);
        // A link back to a folder already being added would recurse forever.
        if (!target.empty() && seen.count(target))
            continue;
        if (!internal::has_class_or_package_part(sub))
            add_canonical_folder(sub, target, at_end, true, seen);
    }
    return true;
}

bool PathLoader::state::remove_folder(const std::string& folder)
{
    const std::string text = internal::canonical_folder(folder);
    return !text.empty() && remove_listed(text);
}

bool PathLoader::state::remove_listed(const std::string& text)
{
    for (auto it = folders.begin(); it != folders.end(); ++it)
        if (*it == text) {
            folders_by_last_built = false;
            files = file_index_state::stale;
            folders.erase(it);
            return true;
        }
    return false;
}

bool PathLoader::state::watch(const std::string& key, folder_record& record)
{
    record.watched = false;
    record.full_check = false;
    record.edited.clear();
    // The folder was listed again (or is no longer followed): the name index is made afresh.
    record.names_followed = false;
    files = file_index_state::stale;
    if (notify_fd < 0 || !record.folder->valid || std::chrono::steady_clock::now() < watch_from)
        return false;
    const std::string& own = record.folder->path;
    std::set<std::string> dirs{own};
    for (const auto& [name, group] : record.folder->groups)
        for (const auto& entry : *group)
            collect_folders(*entry, dirs);
    for (const auto& lib : record.folder->libraries)
        collect_folders(*lib, dirs);
    bool own_watch_kept = false, added = false;
    for (const auto& dir : dirs) {
        const int wd = inotify_add_watch(notify_fd, dir.c_str(), watch_mask);
        if (wd < 0)
            return added;
        const auto owners = watch_owners.find(wd);
        const bool kept = owners != watch_owners.end() && owners->second.count(key) && watch_folder[wd] == dir;
        added |= !kept;
        if (dir == own)
            own_watch_kept = kept;
        watch_folder[wd] = dir;
        watch_owners[wd].insert(key);
    }
    record.watched = true;
    // A watch kept from before the listing has queued every change since; a new one misses what
    // changed between the listing and the watch, which the folder's time then shows: listed again
    // at the next check, and its names not trusted until then.
    file_time modified = 0;
    if (!own_watch_kept && (!internal::modification_time(own, modified) || modified >= record.folder->scan_time)) {
        record.full_check = true;
        return added;
    }
    record.names_followed = record.folder->listed && watch_ancestors(key, own);
    return added;
}

bool PathLoader::state::watch_ancestors(const std::string& key, const std::string& own)
{
    constexpr uint32_t mask = IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR | IN_MASK_ADD;
    for (std::size_t end = own.rfind('/'); end != std::string::npos && end + 1 < own.size() && !own.empty();) {
        const std::string above = end == 0 ? std::string("/") : own.substr(0, end);
        const std::size_t next = own.find('/', end + 1);
        const std::string below = own.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1);
        const int wd = inotify_add_watch(notify_fd, above.c_str(), mask);
        if (wd < 0)
            return false;
        ancestor_watch[wd][below].insert(key);
        if (end == 0)
            break;
        end = own.rfind('/', end - 1);
    }
    return true;
}

void PathLoader::state::watch_before_listing(const std::string& key)
{
    if (notify_fd < 0 || std::chrono::steady_clock::now() < watch_from)
        return;
    const int wd = inotify_add_watch(notify_fd, key.c_str(), watch_mask);
    if (wd < 0)
        return;
    watch_folder[wd] = key;
    watch_owners[wd].insert(key);
}

void PathLoader::state::apply_name_event(const std::string& key, folder_record& record, const std::string& name,
                                         bool added)
{
    const bool changed = added ? record.folder->names.insert(name).second : record.folder->names.erase(name) > 0;
    if (!changed || files != file_index_state::built)
        return;
    const auto at = file_position.find(key);
    if (at == file_position.end())
        return;
    auto& positions = file_index[name];
    const auto it = std::lower_bound(positions.begin(), positions.end(), at->second);
    if (added)
        positions.insert(it, at->second);
    else if (it != positions.end() && *it == at->second)
        positions.erase(it);
}

void PathLoader::state::build_file_index()
{
    file_index.clear();
    file_position.clear();
    file_folders.assign(folders.begin(), folders.end());
    files = file_index_state::unfollowed;
    for (std::size_t i = 0; i < file_folders.size(); ++i) {
        const auto it = records.find(file_folders[i]);
        // A folder not followed, or on the list twice: the caller walks the folders.
        if (it == records.end() || !it->second.names_followed || !file_position.emplace(file_folders[i], i).second)
            return;
        for (const auto& name : it->second.folder->names)
            file_index[name].push_back(i);
    }
    files = file_index_state::built;
}

void PathLoader::state::drain_events()
{
    start_watcher_when_due();
    if (notify_fd < 0)
        return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(notify_fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            if (ev->mask & IN_Q_OVERFLOW) {
                for (auto& [key, record] : records) {
                    record.full_check = true;
                    record.names_followed = false;
                }
                files = file_index_state::stale;
                continue;
            }
            const std::string name = ev->len ? std::string(ev->name) : std::string();
            if (const auto above = ancestor_watch.find(ev->wd);
                above != ancestor_watch.end() && !name.empty() && (ev->mask & (IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO))) {
                if (const auto below = above->second.find(name); below != above->second.end())
                    for (const auto& key : below->second)
                        if (auto rec = records.find(key); rec != records.end()) {
                            rec->second.names_followed = false;
                            rec->second.full_check = true;
                            files = file_index_state::stale;
                        }
            }
            auto owners = watch_owners.find(ev->wd);
            if (owners == watch_owners.end())
                continue;
            // Every name of a folder's own listing is followed, entry or not; the folder itself
            // gone, moved or no longer watched ends that.
            const bool added = ev->mask & (IN_CREATE | IN_MOVED_TO);
            const bool removed = ev->mask & (IN_DELETE | IN_MOVED_FROM);
            const bool lost = ev->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED);
            if (added || removed || lost) {
                const std::string& dir = watch_folder[ev->wd];
                for (const auto& key : owners->second) {
                    auto rec = records.find(key);
                    if (rec == records.end() || rec->second.folder->path != dir)
                        continue;
                    if (lost) {
                        rec->second.names_followed = false;
                        files = file_index_state::stale;
                    } else if (!name.empty()) {
                        apply_name_event(key, rec->second, name, added);
                    }
                }
            }
            // A file that can never be an entry changes nothing (the watch itself still ends).
            if (!name.empty() && !(ev->mask & IN_IGNORED) && !internal::may_be_entry(name))
                continue;
            const bool edit = !(ev->mask & ~content_change) && !(ev->mask & IN_ISDIR) &&
                              name.size() > 2 && name.compare(name.size() - 2, 2, ".m") == 0;
            for (const auto& key : owners->second) {
                auto rec = records.find(key);
                if (rec == records.end())
                    continue;
                if (edit && watch_folder[ev->wd] == rec->second.folder->path)
                    rec->second.edited.insert(name);
                else
                    rec->second.full_check = true;
            }
            if (ev->mask & IN_IGNORED) {
                watch_owners.erase(owners);
                watch_folder.erase(ev->wd);
            }
        }
    }
}

std::pair<bool, bool> PathLoader::state::update_folder(const std::string& key)
{
    auto it = records.find(key);
    if (it == records.end()) {
        watch_before_listing(key);
        auto& record = records[key];
        record.folder = std::make_unique<PathFolder>(key);
        if (watch(key, record))
            record.folder->refresh_scripts();
        return {true, true};
    }
    auto& record = it->second;
    PathFolder& folder = *record.folder;
    if (record.watched && !record.full_check) {
        if (record.edited.empty())
            return {false, false};
        bool any = false;
        for (const auto& file : record.edited) {
            auto group = folder.groups.find(fs::path(file).stem().string());
            if (group == folder.groups.end())
                continue;
            const std::string full = folder.path + "/" + file;
            for (auto& entry : *group->second)
                if (entry->path == full && internal::is_mfile_kind(entry->kind) && entry->changed()) {
                    entry->classify();
                    any = true;
                }
        }
        record.edited.clear();
        return {false, any};
    }
    const bool was_valid = folder.valid;
    bool rescanned = false;
    if (folder.needs_rescan()) {
        watch_before_listing(key);
        folder.scan();
        rescanned = was_valid || folder.valid;
    } else {
        rescanned = folder.check_packages();
    }
    // The watches first, then the files' times: a file written after its classification shows
    // in its time or in the queue, never in neither.
    watch(key, record);
    const bool reclassified = folder.refresh_scripts();
    if (!folder.valid)
        record.watched = false;
    return {rescanned, rescanned || reclassified};
}

void PathLoader::state::keep_current()
{
    start_watcher_when_due();
    if (made_at_move != working_folder_moves.load(std::memory_order_acquire))
        rebuild();
}

bool PathLoader::state::rebuild()
{
    drain_events();
    std::vector<std::string> keys;
    current_known = false;
    // Read before the folder is: a move in between makes the next answer rebuild again.
    made_at_move = working_folder_moves.load(std::memory_order_acquire);
    try {
        current = ugetcwd(nullptr);
        current_known = true;
        if (!internal::has_class_or_package_part(current))
            keys.push_back(current);
    } catch (const std::exception&) {
    }
    keys.insert(keys.end(), folders.begin(), folders.end());
    bool regroup = !index_built || keys != indexed_keys;
    bool changed = regroup;
    for (const auto& key : keys) {
        const auto [groups_changed, any] = update_folder(key);
        regroup |= groups_changed;
        changed |= any;
    }
    const auto here = current_known ? records.find(current) : records.end();
    current_record = here == records.end() ? nullptr : &here->second;
    // A folder scanned again or a path change: modules are checked afresh.
    if (changed)
        recheck_zvx_modules();
    if (!regroup)
        return changed;
    index.clear();
    for (const auto& key : keys) {
        const PathFolder& folder = *records[key].folder;
        if (!folder.valid)
            continue;
        auto hint = index.begin();
        for (const auto& [name, group] : folder.groups) {
            hint = index.try_emplace(hint, name);
            hint->second.push_back(group);
        }
    }
    indexed_keys = std::move(keys);
    index_built = true;
    return true;
}

std::shared_ptr<PathEntry> PathLoader::state::find(const std::string& name, int mask, bool recheck)
{
    auto it = index.find(name);
    if (it == index.end())
        return nullptr;
    recheck = recheck && (mask & (m_function | m_script | class_file));
    for (const auto& group : it->second)
        for (const auto& entry : *group) {
            if (recheck && internal::is_mfile_kind(entry->kind) && entry->changed())
                entry->classify();
            if (entry->kind & mask)
                return entry;
        }
    return nullptr;
}

bool PathLoader::add_folder(const std::string& folder, bool at_end, bool recursive)
{
    std::lock_guard lock(s_->mutex);
    std::set<std::string> seen;
    return s_->add_folder(folder, at_end, recursive, seen);
}

bool PathLoader::remove_folder(const std::string& folder)
{
    std::lock_guard lock(s_->mutex);
    return s_->remove_folder(folder);
}

std::list<std::string> PathLoader::folders()
{
    std::lock_guard lock(s_->mutex);
    return s_->folders;
}

void PathLoader::set_folders(const std::list<std::string>& folders)
{
    {
        std::lock_guard lock(s_->mutex);
        s_->folders.clear();
        s_->folders_by_last_built = false;
        s_->files = file_index_state::stale;
        for (const auto& folder : folders) {
            std::set<std::string> seen;
            s_->add_folder(folder, true, false, seen);
        }
    }
    rebuild_index();
}

std::string PathLoader::folder_string()
{
    std::lock_guard lock(s_->mutex);
    std::string out;
    for (const auto& folder : s_->folders) {
        if (!out.empty())
            out += ':';
        out += folder;
    }
    return out;
}

bool PathLoader::has_folder_ending(std::string_view name)
{
    std::lock_guard lock(s_->mutex);
    return s_->folder_ending(name);
}

bool PathLoader::state::folder_ending(std::string_view name)
{
    // Kept between calls: exist asks on every call, and the views are refilled each time.
    thread_local std::vector<std::string_view> tail, elements;
    split_path_elements(name, tail);
    if (tail.empty())
        return false;
    if (!folders_by_last_built) {
        folders_by_last.clear();
        for (const auto& folder : folders) {
            split_path_elements(folder, elements);
            if (!elements.empty())
                folders_by_last[elements.back()].push_back(folder);
        }
        folders_by_last_built = true;
    }
    const auto it = folders_by_last.find(tail.back());
    if (it == folders_by_last.end())
        return false;
    for (std::string_view folder : it->second) {
        split_path_elements(folder, elements);
        if (ends_with(elements, tail))
            return true;
    }
    return false;
}

// Whether a folder listing names could hold name: a name with a path, "." and ".." are left to
// the file system.
template <class Names> static bool folder_may_hold(const std::string& name, const Names& names)
{
    return name.find('/') != std::string::npos || name == "." || name == ".." || names.count(name);
}

bool PathLoader::folders_holding(const std::string& name, std::vector<std::string>* exact,
                                 std::vector<std::string>* with_m, bool* here)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    s_->drain_events();
    if (const folder_record* current = s_->current_record; here && current && current->names_followed) {
        const auto& names = current->folder->names;
        here[0] = folder_may_hold(name, names);
        here[1] = name.find('/') != std::string::npos || names.count(name + ".m");
    }
    if (!s_->file_index_usable())
        return false;
    if (exact)
        s_->holding(name, *exact);
    if (with_m)
        s_->holding(name + ".m", *with_m);
    return true;
}

bool PathLoader::state::file_index_usable()
{
    if (files == file_index_state::stale)
        build_file_index();
    return files == file_index_state::built;
}

void PathLoader::state::holding(const std::string& name, std::vector<std::string>& out) const
{
    out.clear();
    const auto it = file_index.find(name);
    if (it != file_index.end())
        for (std::size_t i : it->second)
            out.push_back(file_folders[i]);
}

bool PathLoader::current_folder_holds(const std::string& name, bool& holds, bool& may_end_with)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    s_->drain_events();
    return s_->current_holds(name, holds, may_end_with);
}

bool PathLoader::state::current_holds(const std::string& name, bool& holds, bool& may_end_with) const
{
    const folder_record* record = current_record;
    if (!record || !record->names_followed)
        return false;
    holds = folder_may_hold(name, record->folder->names);
    // Only a one-element name other than the folder's own name is ruled out here; for the rest
    // the caller asks the file system, which holds the working folder's path.
    const std::string_view last = std::string_view(current).substr(current.rfind('/') + 1);
    may_end_with = name.find('/') != std::string::npos || name == last;
    return true;
}

void PathLoader::name_facts(const std::string& name, const char* lookup_name, int mask, NameFacts& out)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    s_->drain_events();
    out.current_known = s_->current_holds(name, out.current_holds, out.current_may_end_with);
    out.folder_tail = s_->folder_ending(name);
    const auto entry = lookup_name ? s_->find(lookup_name, mask) : nullptr;
    out.kind = entry ? entry->kind : 0;
    out.holding_known = false;
    if (!out.kind && out.holding && name.find('/') == std::string::npos && s_->file_index_usable()) {
        s_->holding(name, *out.holding);
        out.holding_known = true;
    }
}

bool PathLoader::rebuild_index()
{
    std::lock_guard lock(s_->mutex);
    return s_->rebuild();
}

bool PathLoader::refresh_current()
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    s_->drain_events();
    const folder_record* record = s_->current_record;
    if (!record || !record->folder->valid || (record->watched && !record->full_check) ||
        !record->folder->needs_rescan())
        return false;
    return s_->rebuild();
}

void PathLoader::reload_folder(const std::string& folder, bool force)
{
    std::lock_guard lock(s_->mutex);
    auto it = s_->records.find(folder);
    if (it == s_->records.end()) {
        s_->watch_before_listing(folder);
        auto& record = s_->records[folder];
        record.folder = std::make_unique<PathFolder>(folder);
        if (s_->watch(folder, record))
            record.folder->refresh_scripts();
        s_->index_built = false;
        return;
    }
    PathFolder& f = *it->second.folder;
    if (force || f.needs_rescan()) {
        s_->watch_before_listing(folder);
        f.scan();
        s_->index_built = false;
    }
    s_->watch(folder, it->second);
    f.refresh_scripts();
}

std::optional<PathEntry> PathLoader::find(const std::string& name, int mask)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    if (auto entry = s_->find(name, mask, true))
        return *entry;
    return std::nullopt;
}

bool PathLoader::lookup(const std::string& name, int mask, LookupResult& out)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    out = LookupResult{};
    auto entry = s_->find(name, mask, true);
    if (!entry)
        return false;
    out.kind = entry->kind;
    out.path = entry->path;
    return true;
}

bool PathLoader::find_script(const std::string& name, std::pair<bool, std::string>& out)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    auto entry = s_->find(name, m_function | m_script | class_file, true);
    if (!entry)
        return false;
    out = {entry->kind == m_function, entry->path};
    return true;
}

std::shared_ptr<const std::string> PathLoader::find_library_script(const std::string& name)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    auto entry = s_->find(name, library_function | library_script);
    return entry ? entry->source : nullptr;
}

void* PathLoader::find_zvx_module(const std::string& name, bool* lasting)
{
    std::shared_ptr<PathEntry> entry;
    std::string path;
    bool reload = true;
    // Checked already this round: no stat, and no new stamp, so a change made since the check
    // still shows in the next round.
    bool checked = false;
    const unsigned long round = module_round.load(std::memory_order_relaxed);
    file_time stamp = 0;
    ZVXLinker& linker = ZVXLinker::instance();
    {
        std::lock_guard lock(s_->mutex);
        s_->keep_current();
        entry = s_->find(name, zvx_module);
        // The index changes only in a rebuild, which starts a new round when it changes.
        if (lasting)
            *lasting = !entry;
        if (!entry)
            return nullptr;
        checked = entry->watched && entry->checked_round == round;
        // Checked this round and no module opened or closed since: the entry point kept.
        if (checked && entry->module_entry && entry->module_generation == linker.generation()) {
            if (lasting)
                *lasting = true;
            return entry->module_entry;
        }
        path = entry->path;
        // Read before the file's time and the open: a write after either counts as a change.
        stamp = internal::now_time();
        reload = !checked && (!entry->watched || entry->changed());
    }
    void* fn = linker.get_function(path, reload);
    const std::uint64_t generation = linker.generation();
    std::lock_guard lock(s_->mutex);
    entry->module_entry = fn;
    entry->module_generation = generation;
    if (fn && !checked) {
        entry->classified = stamp;
        entry->checked_round = round;
    }
    // An unwatched file is checked on every call; a module that failed to open is tried again.
    if (lasting)
        *lasting = fn && entry->watched;
    return fn;
}

bool PathLoader::which(const std::string& name, bool all, std::string& out)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    auto it = s_->index.find(name);
    if (it == s_->index.end())
        return false;
    std::set<std::string> reported;
    bool found = false;
    for (const auto& group : it->second)
        for (const auto& entry : *group) {
            if (entry->kind == mat_file || entry->kind == 0)
                continue;
            if (all && !reported.insert(entry->path).second)
                continue;
            if (entry->kind == library_function || entry->kind == library_script)
                out += internal::printf_format(worker_gettext("内部脚本（位于 %s）\n"), entry->path.c_str());
            else
                out.append(entry->path).push_back('\n');
            found = true;
            if (!all)
                return true;
        }
    return found;
}

void PathLoader::name_list(std::string& out)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    out.clear();
    bool first = true;
    for (const auto& [name, groups] : s_->index) {
        if (groups.empty() || groups.front()->empty() || groups.front()->front()->builtin)
            continue;
        if (!first)
            out += ';';
        out += name;
        first = false;
    }
}

void PathLoader::collect_names(std::set<std::string>& out)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    for (const auto& [name, groups] : s_->index)
        if (!groups.empty() && !groups.front()->empty() && !groups.front()->front()->builtin)
            out.insert(name);
}

std::shared_ptr<const std::string> PathLoader::script_help(const std::string& name)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    auto entry = s_->find(name, ~(script_library | zp_file | mat_file));
    if (!entry)
        return nullptr;
    const bool mfile = internal::is_mfile_kind(entry->kind);
    if (entry->watched) {
        if (mfile && entry->changed())
            entry->classify();
    } else {
        if (!mfile)
            return nullptr;
        entry->classify();
    }
    if (!entry->watched)
        return nullptr;
    return entry->help_text();
}

bool PathLoader::save(const std::string& file)
{
    const std::string name = file.empty() ? default_path_file() : file;
    boost::system::error_code ec;
    const fs::path parent = fs::path(name).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return false;
    std::lock_guard lock(s_->mutex);
    for (const auto& folder : s_->folders)
        out << placeholder_out(folder) << '\n' << std::flush;
    return true;
}

bool PathLoader::load(const std::string& file)
{
    const std::string name = file.empty() ? default_path_file() : file;
    std::ifstream in(name, std::ios::binary);
    if (!in.is_open())
        return false;
    std::lock_guard lock(s_->mutex);
    s_->folders.clear();
    s_->folders_by_last_built = false;
    s_->files = file_index_state::stale;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            s_->folders.push_back(placeholder_in(line));
    s_->rebuild();
    return true;
}

namespace {

void write_po_text(std::ostream& out, const std::string& text)
{
    std::string line = "\"";
    for (char c : text) {
        switch (c) {
        case '\a': line += "\\a"; break;
        case '\b': line += "\\b"; break;
        case '\t': line += "\\t"; break;
        case '\v': line += "\\v"; break;
        case '\f': line += "\\f"; break;
        case '\r': line += "\\r"; break;
        case '"': line += "\\\""; break;
        case '\\': line += "\\\\"; break;
        case '\n':
            out << line << "\\n\"\n";
            line = "\"";
            break;
        default: line += c;
        }
    }
    if (line.size() > 1)
        out << line << "\"\n";
}

}  // namespace

void PathLoader::export_help_template(std::ostream& out, bool with_references)
{
    std::lock_guard lock(s_->mutex);
    s_->keep_current();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char year[8], stamp[32];
    std::strftime(year, sizeof year, "%Y", &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    out << "# SOME DESCRIPTIVE TITLE.\n"
        << "# Copyright (C) " << year << " Zelvara developers\n"
        << "# This file is distributed under the same license as the ZELV_SCRIPTS package.\n"
        << "# FIRST AUTHOR <EMAIL@ADDRESS>, YEAR.\n"
        << "msgid \"\"\n"
        << "msgstr \"\"\n"
        << "\"Project-Id-Version: ZELV_SCRIPTS <VERSION>\\n\"\n"
        << "\"Report-Msgid-Bugs-To: \\n\"\n"
        << "\"POT-Creation-Date: " << stamp << "\\n\"\n"
        << "\"PO-Revision-Date: YEAR-MO-DA HO:MI\\n\"\n"
        << "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
        << "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
        << "\"Language: \\n\"\n"
        << "\"MIME-Version: 1.0\\n\"\n"
        << "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        << "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const auto& [name, groups] : s_->index)
        for (const auto& group : groups)
            for (const auto& entry : *group) {
                if (!internal::is_mfile_kind(entry->kind))
                    continue;
                out << "\n";
                if (with_references)
                    out << "#: " << entry->path << "\n";
                out << "msgid \"\"\n";
                write_po_text(out, *entry->help_text());
                out << "msgstr \"\"\n";
            }
}

namespace {

std::atomic<bool> search_loader_made{false}, codegen_loader_made{false};

}  // namespace

PathLoader& search_path_loader()
{
    static PathLoader loader;
    [[maybe_unused]] static const bool noted = (search_loader_made.store(true), true);
    return loader;
}

PathLoader& codegen_path_loader()
{
    static PathLoader loader;
    [[maybe_unused]] static const bool noted = (codegen_loader_made.store(true), true);
    return loader;
}

void stop_path_watchers()
{
    if (search_loader_made.load())
        search_path_loader().stop_watcher();
    if (codegen_loader_made.load())
        codegen_path_loader().stop_watcher();
}

bool lookup_script(const std::string& name, std::pair<bool, std::string>& out)
{
    return search_path_loader().find_script(name, out);
}

bool lookup_script(const char* name, std::pair<bool, std::string>& out)
{
    return lookup_script(std::string(name), out);
}

void collect_script_name_list(std::string& out)
{
    search_path_loader().name_list(out);
}

void* lookup_zvx_function(const std::string& name)
{
    return search_path_loader().find_zvx_module(name);
}

void* lookup_zvx_function(const char* name)
{
    return lookup_zvx_function(std::string(name));
}

void* lookup_zvx_function(const std::string& name, bool& lasting)
{
    return search_path_loader().find_zvx_module(name, &lasting);
}

void recheck_zvx_modules()
{
    module_round.fetch_add(1, std::memory_order_relaxed);
    internal::zvx_module_moves.fetch_add(1, std::memory_order_acq_rel);
}

const char* lookup_script_help(const std::string& name)
{
    thread_local std::shared_ptr<const std::string> kept;
    kept = search_path_loader().script_help(name);
    return kept && !kept->empty() ? kept->c_str() : nullptr;
}

const char* lookup_script_help(const char* name)
{
    return lookup_script_help(std::string(name));
}

}  // namespace zelv
