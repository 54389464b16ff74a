#pragma once
// Shared code of the file and folder builtins: the glob name filter, the tree walk, path
// helpers and the status results of copyfile, movefile, mkdir and rmdir.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "fs_message.hpp"

namespace zelv::fs {

namespace stdfs = std::filesystem;

// One path segment written with '*' (any run of bytes); every other byte, '?' and '.'
// included, stands for itself. A name passes when the whole name matches.
class glob_filter {
public:
    glob_filter() = default;
    explicit glob_filter(std::string_view segment);
    bool empty() const { return !active_; }
    bool matches(std::string_view name) const;

private:
    bool active_ = false;
    std::vector<std::string> runs_;  // the literal runs between the stars
};

// Entries of a pattern given to dir: "*" in a segment, "**" for any number of folder levels.
// Appends absolute paths; an empty path marks a wildcard-free name that names a folder.
void walkPattern(std::string_view pattern, const std::string& base, int depth, std::vector<std::string>& results);

// Calls take(path, type following links, is_link) for each entry of folder but "." and "..",
// in listing order; a folder that cannot be read throws.
template <class Take>
void list_folder(const std::string& folder, Take&& take);

// Calls visit(path, type following links) for every entry below root, depth first in listing
// order, and descends into the folders (links included) for which it returns true. A folder
// link whose target is already on the walk is not entered, so a link cycle ends. Listing
// errors throw.
template <class Visit>
void walk_tree(const std::string& root, Visit&& visit);

// The search-path folders, in order, whose listing holds name (a name without '/'), into exact,
// and those holding name + ".m" into with_m when given; false when the registry cannot say
// (it does not follow every folder's listing), and the caller tries each folder itself. here,
// when given, is set to false for name (here[0]) and name + ".m" (here[1]) when the current
// folder's listing, as the registry follows it, holds no such name.
bool search_folders_holding(const std::string& name, std::vector<std::string>* exact,
                            std::vector<std::string>* with_m = nullptr, bool* here = nullptr);

// The installation root: the folder above the one holding the running program.
std::string installation_root();

// The path made absolute against the current folder (not normalised).
stdfs::path absolute_path(const std::string& text);

// Status results: with no result requested a failure raises msg as Error and success is
// silent; otherwise status (logical), msg and msgID as char rows, as many as requested.
struct status_report {
    bool ok = true;
    std::string msg;
    std::string id{};
};
void set_status_outputs(outputs_t& out, const status_report& report, bool runtime_error = false);

// A 1xN char array whose elements lie next to each other. No class derives from matrix, so
// its own shape reads are called directly (and inlined) instead of through the table.
inline bool is_unit_stride_row(const matrix<char>& m) {
    return m.matrix<char>::ndims() == 2 && m.matrix<char>::rows() == 1 && m.col_stride() == 1;
}

// The text of a text argument, or the argument error id when it is none.
std::string text_or_fail_general(const za_obj& value, const char* message_id);
inline std::string text_or_fail(const za_obj& value, const char* message_id) {
    // A char row read where it lies, inline: the text is made once, in the result.
    if (value.type() == ZA_CHAR && value.has_payload()) {
        const auto& m = value.payload<matrix<char>>();
        if (is_unit_stride_row(m)) return std::string(m.data(), static_cast<std::size_t>(m.matrix<char>::cols()));
    }
    return text_or_fail_general(value, message_id);
}

// The text of a char row whose elements lie next to each other, copied straight from them (what
// the value's own conversion gives); false, with text untouched, for any other value.
bool contiguous_char_row(const za_obj& value, std::string& text);

// Whether the workspace holds a variable of the name (a void value is none). The key's text is
// made once, and the call is inlined: exist and which ask on every call.
inline const std::string variable_detail_key = "variable_detail";
inline bool names_variable(const std::string& name) {
    const auto* v = static_cast<const za_obj*>(global::F2KQuery_fwd(variable_detail_key, const_cast<char*>(name.c_str())));
    return v && v->type() != ZA_VOID;
}

}  // namespace zelv::fs

#include "folder_walk_impl.hpp"
