#pragma once
// The search path and the code-generation path: folder lists, the entries found in their folders
// and the name index over them; and the working folder.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelv {

// Bit values of what the search path finds; callers combine them into masks.
enum EntryKind : int {
    m_function = 1,
    m_script = 2,
    zvx_module = 4,
    script_library = 8,
    zp_file = 16,
    class_file = 32,
    library_function = 256,
    library_script = 512,
    mat_file = 1024,
    package = 4096,
};

// Nanoseconds on the clock of file modification times.
using file_time = std::int64_t;

struct PathEntry {
    int kind = 0;
    file_time classified = 0;
    bool watched = false;
    bool builtin = false;
    // The module round in which a module's file was last checked for a change.
    unsigned long checked_round = 0;
    // A module's entry point as last opened, and the module cache's generation then.
    void* module_entry = nullptr;
    std::uint64_t module_generation = 0;
    std::string path;
    std::shared_ptr<const std::string> help;
    std::shared_ptr<const std::string> source;
    std::vector<std::shared_ptr<PathEntry>> contents;

    PathEntry() = default;
    // Canonical form of path (empty when it cannot be formed), then classified.
    explicit PathEntry(const std::string& path);

    bool classify();
    bool changed() const;
    std::string name() const;
    // Builds and caches the help text; the text stays valid as long as the pointer is held.
    std::shared_ptr<const std::string> help_text();
    std::string short_description(const std::string& prefix);
};

struct LookupResult {
    int kind = 0;
    std::string path;
};

// What exist asks of the registry about one name, answered together (see PathLoader::name_facts).
struct NameFacts {
    // The working folder, as current_folder_holds answers (current_known false: it cannot say).
    bool current_known = false, current_holds = true, current_may_end_with = true;
    // A folder of the list ends with the name's path elements.
    bool folder_tail = false;
    // Kind of the first entry under the looked-up name with a kind in the mask; 0 for none.
    int kind = 0;
    // When kind is 0 and holding is given: the folders of the list whose own listing holds a
    // one-element name, in order, and whether the index could say (as folders_holding does).
    bool holding_known = false;
    std::vector<std::string>* holding = nullptr;
};

class PathLoader {
public:
    // watch: keep the index fresh from a background thread while the interpreter idles; the
    // thread starts with the first use of the loader 200 ms or more after it was made.
    explicit PathLoader(bool watch = true);
    ~PathLoader();
    PathLoader(const PathLoader&) = delete;
    PathLoader& operator=(const PathLoader&) = delete;

    bool add_folder(const std::string& folder, bool at_end, bool recursive);
    bool remove_folder(const std::string& folder);
    std::list<std::string> folders();
    // Clears the list and adds each folder at the end, validated as add_folder does.
    void set_folders(const std::list<std::string>& folders);
    std::string folder_string();
    // True when the last path elements of a folder on the list are those of name.
    bool has_folder_ending(std::string_view name);
    // The folders of the list, in order, whose own listing holds name (anything: file, folder,
    // link), into exact, and those holding name + ".m" into with_m when it is given. False when
    // some folder's listing is not followed from its watch: the caller then looks itself. When
    // here is given and the working folder is followed, here[0] and here[1] become whether
    // name and name + ".m" taken relative to it may be there (else they are left as they are).
    bool folders_holding(const std::string& name, std::vector<std::string>* exact,
                         std::vector<std::string>* with_m, bool* here = nullptr);
    // Of the working folder: whether name, taken relative to it, may be there (false only when
    // its listing, followed from its watch, lacks a one-element name) and whether its path may
    // end with name's elements (false only for a one-element name other than the folder's own
    // name). False when it cannot say: the folder is not followed, or was moved.
    bool current_folder_holds(const std::string& name, bool& holds, bool& may_end_with);
    // The working folder's answers, the folder tail, the lookup of lookup_name (none when null)
    // with mask and, failing that, the folders holding name: under one lock, after one read of
    // the change queue.
    void name_facts(const std::string& name, const char* lookup_name, int mask, NameFacts& out);
    // True when a folder was scanned again, an entry reclassified or the list of folders changed.
    bool rebuild_index();
    // For a name found nowhere: when the working folder's listing may have changed since the
    // index was made (its watch reported a change, or, unwatched, its time moved), the index is
    // made again. True when that changed something. Otherwise it costs a read of the change
    // queue and at most one folder time.
    bool refresh_current();
    void reload_folder(const std::string& folder, bool force);

    // Copies: a later rescan never invalidates what a finder handed out.
    std::optional<PathEntry> find(const std::string& name, int mask);
    bool lookup(const std::string& name, int mask, LookupResult& out);
    bool find_script(const std::string& name, std::pair<bool, std::string>& out);
    std::shared_ptr<const std::string> find_library_script(const std::string& name);
    // A module's entry point; *lasting (when given) becomes true when the answer holds until
    // zvx_module_stamp() moves.
    void* find_zvx_module(const std::string& name, bool* lasting = nullptr);
    bool which(const std::string& name, bool all, std::string& out);
    void name_list(std::string& out);
    void collect_names(std::set<std::string>& out);
    std::shared_ptr<const std::string> script_help(const std::string& name);

    // An empty file name selects the default path file of the search path.
    bool save(const std::string& file);
    bool load(const std::string& file);
    void export_help_template(std::ostream& out, bool with_references);

    // Ends and joins the background thread; the destructor does the same.
    void stop_watcher();

    struct state;

private:
    std::unique_ptr<state> s_;
};

// The elements of a path: "/" first for an absolute path, the names between separators, and
// an empty last element after a trailing separator.
void split_path_elements(std::string_view p, std::vector<std::string_view>& out);
// True when the last elements of full are those of partial (which has at least one).
bool path_ends_with_elements(std::string_view full, std::string_view partial);

PathLoader& search_path_loader();
PathLoader& codegen_path_loader();
// Ends the background threads of those of the two loaders that exist (making neither). For the
// end of a run: the threads call into the interpreter library, which is unloaded next.
void stop_path_watchers();

// Forwarders to the search path.
bool lookup_script(const std::string& name, std::pair<bool, std::string>& out);
bool lookup_script(const char* name, std::pair<bool, std::string>& out);
void collect_script_name_list(std::string& out);
void* lookup_zvx_function(const std::string& name);
void* lookup_zvx_function(const char* name);
// The same; `lasting` becomes true when the answer (an entry point or none) holds until
// zvx_module_stamp() moves, so that a call site may keep it.
void* lookup_zvx_function(const std::string& name, bool& lasting);

namespace internal {
// Moved by every new module round and every module opened, reopened or closed.
extern std::atomic<std::uint64_t> zvx_module_moves;
}  // namespace internal

// Moves whenever a module's entry point found before may no longer be the one a look-up gives:
// a new module round (every change of the path index starts one) or a module opened, reopened
// or closed. (Read inline: a call site checks it at every call.)
inline std::uint64_t zvx_module_stamp() { return internal::zvx_module_moves.load(std::memory_order_acquire); }
// Starts a new module round: within one round a module's file is checked for a change once,
// on its first call.
void recheck_zvx_modules();
// The text stays valid on the calling thread until its next call.
const char* lookup_script_help(const std::string& name);
const char* lookup_script_help(const char* name);

// Named paths; "PWD" is the working folder.
bool lookup_path(const std::string& name, std::string& out);
bool lookup_path(const char* name, std::string& out);
void set_path(const std::string& name, const std::string& value);
void set_path(const char* name, const std::string& value);
void set_pwd(const std::string& folder, bool quiet);
void set_default_pwd(std::string& out);
bool get_pwd(std::string& out);
void chdir(const std::string& folder);

}  // namespace zelv
