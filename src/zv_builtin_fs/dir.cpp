// dir: a folder's entries, or those a name pattern selects, as a column listing or a struct array.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <sstream>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"
#include "format_text.hpp"

namespace zelv::fs {

namespace {

// Element-by-element path order: a separator sorts below every byte, so a path that is a
// leading part of another comes first and "a/x" precedes "a-b".
int compare_paths(std::string_view a, std::string_view b) {
    // Only the common length is compared byte by byte. "a" and "a/b" agree there, so the shorter
    // comes first. "a/x" and "a-b" differ at index 1, where the separator wins although '-' is the
    // smaller byte.
    const std::size_t n = std::min(a.size(), b.size());
    const auto diff = std::mismatch(a.begin(), a.begin() + static_cast<long>(n), b.begin());
    if (diff.first == a.begin() + static_cast<long>(n)) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    const char x = *diff.first, y = *diff.second;
    if (x == '/') return -1;
    if (y == '/') return 1;
    // Compared as unsigned, so that bytes of 0x80 and above, as in UTF-8 names, sort after ASCII
    // even where char is signed.
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
}

// The folder part without its trailing separator: "a/b" gives "a", "/etc" gives "/", and "b" gives
// an empty view. The result points into p's characters.
std::string_view parent_text(std::string_view p) {
    const std::size_t slash = p.rfind('/');
    if (slash == std::string_view::npos) return {};
    return p.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

// Entries of one folder stay together, and a folder's own entries come before those of its
// subfolders: "a/z" precedes "a/b/c" because "a" precedes "a/b".
bool lessByFolderThenPath(std::string_view a, std::string_view b) {
    const int by_folder = compare_paths(parent_text(a), parent_text(b));
    if (by_folder != 0) return by_folder < 0;
    return compare_paths(a, b) < 0;
}

namespace {

// The first eight bytes of a name as one number in byte order, for quick comparison.
std::uint64_t name_prefix(std::string_view name) {
    std::uint64_t key = 0;
    // The first byte ends up highest, so comparing the numbers compares the names from the left.
    // Short names are filled with zeros: "ab" gives 0x6162000000000000, which is below the value
    // for "abc".
    for (std::size_t i = 0; i < 8; ++i) key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

// lessByFolderThenPath over the list, each parent folder found once. Within one folder the
// order is that of the names, decided by their first bytes unless those agree.
void sort_by_folder_then_path(std::vector<std::string>& entries) {
    struct keyed {
        std::string_view parent, name;
        std::uint64_t prefix;
        std::size_t index;
    };
    // The keys hold views into entries, so the strings must not be moved or changed until the sort
    // is done.
    std::vector<keyed> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view e = entries[i];
        const std::string_view parent = parent_text(e);
        // Without a separator rfind gives npos, and adding 1 wraps to 0, so the whole entry is the
        // name.
        const std::string_view name = e.substr(std::min(e.size(), e.rfind('/') + 1));
        keys.push_back({parent, name, name_prefix(name), i});
    }
    std::sort(keys.begin(), keys.end(), [](const keyed& a, const keyed& b) {
        // Entries of one folder are the common case in a listing; equal parents skip the path
        // comparison. The size test settles many unequal ones without reading their text.
        if (a.parent.size() != b.parent.size() || a.parent != b.parent) {
            const int by_folder = compare_paths(a.parent, b.parent);
            if (by_folder != 0) return by_folder < 0;
        }
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return a.name < b.name;
    });
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    // Moving a string may invalidate the views of its key, so from here on only index is used.
    for (const keyed& k : keys) sorted.push_back(std::move(entries[k.index]));
    entries = std::move(sorted);
}

}  // namespace

// Compares the second path element, since the first element of an absolute path is the root:
// "/home/u" and "/home/v" both give "home". A path of a single element stands for itself.
bool sameTopFolder(const stdfs::path& a, const stdfs::path& b) {
    auto second = [](const stdfs::path& p) {
        auto it = p.begin();
        if (it == p.end()) return stdfs::path();
        auto next = std::next(it);
        return next == p.end() ? p : *next;
    };
    return second(a) == second(b);
}

// Counts one column for a single-byte character and two for any longer one, so "a文" has width 3. A
// sequence cut off by the end of the text is refused before its length is used to advance.
int displayWidth(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int len = internal::byteCount(text[i]);
        if (len < 1 || i + static_cast<std::size_t>(len) > text.size()) arg_error("不支持的 UTF-8 编码!");
        width += len == 1 ? 1 : 2;
        i += static_cast<std::size_t>(len);
    }
    return width;
}

namespace {

// widest must be at least the displayWidth of every name, or the padding count below would go
// negative. With a widest name of 18 and a window of 80, a column takes 20 and four fit; a window
// narrower than one column gives one name per line without padding.
void printInColumns(const std::vector<std::string>& names, int widest, std::ostringstream& stream) {
    if (!names.empty()) {
        const int column = widest + 2;
        const int window = window_width();
        const int columns = window >= column ? window / column : 1;
        std::size_t k = 0;
        for (const std::string& name : names) {
            ++k;
            stream << name;
            if (columns == 1) {
                stream << '\n';
                continue;
            }
            stream << std::string(static_cast<std::size_t>(column - displayWidth(name)), ' ');
            if (k % static_cast<std::size_t>(columns) == 0) stream << '\n';
        }
        // Ends a last row that is not full; full rows got their line break in the loop.
        if (columns > 1 && names.size() % static_cast<std::size_t>(columns) != 0) stream << '\n';
    }
    // Written even without names, because the caller may have put a heading in the stream. It is
    // then emptied so that the next group can reuse it.
    write_to_cout(stream.str());
    stream.str({});
    stream.clear();
}

// Milliseconds since the epoch, with the fraction cut off: 123456789 ns counts as 123 ms.
double modificationTimeMs(const struct stat& st) {
    return std::trunc(static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec) / 1e6);
}

// Created on first use and kept, so the dates and the day numbers use one zone throughout the
// process.
const icu::TimeZone& default_zone() {
    static const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    return *zone;
}

}  // namespace

void DirEntryTable::reserve(std::size_t n) {
    names.reserve(n);
    folders.reserve(n);
    times.reserve(n);
    sizes.reserve(n);
    is_folder.reserve(n);
}

DirEntryTable::~DirEntryTable() {
    if (folder_fd_ >= 0) ::close(folder_fd_);
}

void DirEntryTable::add(const std::string& entry) {
    const std::string_view folder = parent_text(entry);
    const std::string name(std::string_view(entry).substr(entry.rfind('/') + 1));
    folders.push_back(folder);
    // The view is taken from entry, not from the local copy, which ends with this call. The entry
    // strings must therefore stay in place for as long as the table is read.
    names.push_back(std::string_view(entry).substr(entry.size() - name.size()));
    // Entries come folder by folder: each is looked up from its open folder, not from the root.
    if (folder != open_folder_) {
        if (folder_fd_ >= 0) ::close(folder_fd_);
        open_folder_ = folder;
        folder_fd_ = ::open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // If the folder could not be opened, the full path is looked up instead; that may still work,
    // as for a folder that may be searched but not read.
    const int at = folder_fd_ >= 0 ? folder_fd_ : AT_FDCWD;
    const char* looked_up = folder_fd_ >= 0 ? name.c_str() : entry.c_str();
    struct stat st;
    // A broken link shows the link itself.
    if (::fstatat(at, looked_up, &st, 0) != 0 && ::fstatat(at, looked_up, &st, AT_SYMLINK_NOFOLLOW) != 0)
        throw stdfs::filesystem_error("stat", stdfs::path(entry), std::error_code(errno, std::generic_category()));
    const bool is_dir = S_ISDIR(st.st_mode);
    is_folder.push_back(is_dir);
    sizes.push_back(is_dir ? 0.0 : static_cast<double>(st.st_size));
    times.push_back(modificationTimeMs(st));
}

// Fills texts with the distinct neighbouring dates and text_of with each entry's index into them.
// It expects times in milliseconds, so it must run before toStruct converts them.
void DirEntryTable::formatDates(std::vector<std::string>& texts, std::vector<std::uint32_t>& text_of) const {
    texts.clear();
    text_of.resize(times.size());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8("dd-MMM-uuuu HH:mm:ss"), icu::Locale::getDefault(), status);
    auto* calendar = new icu::GregorianCalendar(default_zone(), icu::Locale::getDefault(), status);
    // Moves the switch from the Julian calendar before any possible date, so Gregorian rules hold
    // throughout.
    calendar->setGregorianChange(-DBL_MAX, status);
    // The format takes ownership of the calendar and will delete it.
    format.adoptCalendar(calendar);
    // Files written together share their second; a text is made once per run of one second.
    double last_second = NAN;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double second = std::floor(times[i] / 1000.0);
        if (second != last_second) {
            icu::UnicodeString text;
            format.format(static_cast<UDate>(times[i]), text);
            texts.emplace_back();
            text.toUTF8String(texts.back());
            last_second = second;
        }
        text_of[i] = static_cast<std::uint32_t>(texts.size() - 1);
    }
}

// Builds an N-by-1 struct array from the columns. The table is used up by this: times is rewritten
// in place and must not be converted a second time.
void DirEntryTable::toStruct(std::shared_ptr<za_obj>& output) {
    std::vector<std::string> dates;
    std::vector<std::uint32_t> date_of;
    // Must come before the loop below, which replaces the milliseconds in times.
    formatDates(dates, date_of);
    const long n = static_cast<long>(names.size());
    double last_time = NAN, last_offset = 0;
    for (double& t : times) {
        if (t != last_time) {
            int32_t raw = 0, dst = 0;
            UErrorCode status = U_ZERO_ERROR;
            // The false argument says that t is in UTC; the zone's raw and daylight offsets come
            // back in milliseconds.
            default_zone().getOffset(static_cast<UDate>(t), false, raw, dst, status);
            last_time = t;
            last_offset = static_cast<double>(raw) + dst;
        }
        // Local milliseconds become days, with 719529 as the day number of 1 January 1970. Noon of
        // that day at offset 0 is 43200000 ms, which gives 719529.5.
        t = (t + last_offset) / 86400000.0 + 719529.0;
    }
    // The first field's table is made with a value per element; the others start as its
    // copies, whose holders share those values, so no further placeholder values are made.
    // Neighbouring entries often hold equal values (one folder, one second, one size): those
    // share a payload too.
    std::vector<std::pair<const char*, structure::field_table>> tables;
    // key_of tells whether an entry's value equals its neighbour's, and make builds the value.
    // make runs only at the start of a run of equal keys, so the columns' order decides how much
    // is shared.
    auto fill = [&](const char* field, auto key_of, auto make) {
        if (tables.empty())
            tables.emplace_back(field, structure::field_table(std::vector<long>{n, 1}));
        else
            tables.emplace_back(field, tables.front().second);
        structure::field_table& values = tables.back().second;
        za_obj last;
        for (long k = 0; k < n; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            if (k == 0 || !(key_of(i) == key_of(i - 1))) last = make(i);
            *values[k] = last;  // into the element's own holder
        }
    };
    auto own = [](const auto& column) { return [&column](std::size_t i) -> const auto& { return column[i]; }; };
    auto text = [](std::string_view t) { return za_obj(std::string(t).c_str(), ZA_CHAR); };
    // Each index differs from the one before, so names are always built separately. The order of
    // these calls is the order in which the fields are created below.
    fill("name", [](std::size_t i) { return i; }, [&](std::size_t i) { return text(names[i]); });
    fill("folder", own(folders), [&](std::size_t i) { return text(folders[i]); });
    fill("date", own(date_of), [&](std::size_t i) { return text(dates[date_of[i]]); });
    fill("bytes", own(sizes), [&](std::size_t i) { return za_obj(sizes[i]); });
    fill("isdir", own(is_folder), [&](std::size_t i) { return za_obj(static_cast<bool>(is_folder[i])); });
    fill("datenum", own(times), [&](std::size_t i) { return za_obj(times[i]); });
    // Fields of a struct without elements start empty; taking the N-by-1 tables, the struct is
    // then sized to them, which keeps tables of the right size as they are.
    auto* s = new structure(0, 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    for (auto& [field, table] : tables) *s->create_field_table(field) = std::move(table);
    s->resize(n, 1);
    output = std::move(result);
}

namespace {

// The table only refers to the text of entries, which outlives it here; the struct receives its
// own copies.
void to_struct(const std::vector<std::string>& entries, std::shared_ptr<za_obj>& output) {
    DirEntryTable table;
    table.reserve(entries.size());
    for (const std::string& e : entries) table.add(e);
    table.toStruct(output);
}

// A group under another top folder is shown as it stands. Otherwise it is shown relative to the
// current folder: from "/home/u/a", "/home/u/b" becomes "../b". When no relative form can be made,
// the group's own text is used.
std::string display_folder(const stdfs::path& cwd, const stdfs::path& group) {
    if (!sameTopFolder(cwd, group)) return group.string();
    std::error_code ec;
    const stdfs::path a = stdfs::weakly_canonical(cwd, ec);
    const stdfs::path b = stdfs::weakly_canonical(group, ec);
    const stdfs::path rel = b.lexically_relative(a);
    return rel.empty() ? group.string() : rel.string();
}

std::string file_name_of(const std::string& entry) { return entry.substr(entry.rfind('/') + 1); }

// entries must not be empty and must be sorted by folder, since a change of folder closes the
// group and prints it.
void list_groups(const std::vector<std::string>& entries, const std::string& name) {
    const stdfs::path cwd = stdfs::current_path();
    std::ostringstream stream;
    std::string group(parent_text(entries.front()));
    // The first heading is left out when the group is just the folder that was asked for. Joining
    // an absolute name to cwd yields the name alone, so that case matches as well.
    if (stdfs::path(group) != cwd / name)
        stream << formatText(tr("在以下位置找到文件: %s \n"), display_folder(cwd, group).c_str());
    std::vector<std::string> names;
    int widest = 0;
    for (const std::string& e : entries) {
        const std::string_view folder = parent_text(e);
        if (folder != group) {
            printInColumns(names, widest, stream);
            group = folder;
            names.clear();
            stream << formatText(tr("\n在以下位置找到文件: %s \n"), display_folder(cwd, group).c_str());
            widest = 0;
        }
        std::string file = file_name_of(e);
        // Sorting has put equal paths next to each other, so comparing with the last name kept is
        // enough to drop repeats.
        if (!names.empty() && names.back() == file) continue;
        widest = std::max(widest, displayWidth(file));
        names.push_back(std::move(file));
    }
    printInColumns(names, widest, stream);
}

}  // namespace

void builtin_dir(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) core_arg_error("输入参数过多。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    if (in.size() == 1 && !is_text_arg(*in[0])) arg_error("名称必须为文本标量。");
    const bool listing = is_no_result(out[0]);

    std::vector<std::string> entries;
    if (in.empty()) {
        list_folder(stdfs::current_path().string(), [&](std::string&& e, stdfs::file_type, bool) { entries.push_back(std::move(e)); });
        // These entries all come from the one folder, so comparing whole paths is enough here.
        std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) { return compare_paths(a, b) < 0; });
        if (!listing) return to_struct(entries, out[0]);
        std::vector<std::string> names;
        int widest = 0;
        for (const std::string& e : entries) {
            names.push_back(file_name_of(e));
            widest = std::max(widest, displayWidth(names.back()));
        }
        std::ostringstream stream;
        printInColumns(names, widest, stream);
        return;
    }

    const std::string name = in[0]->as_string();
    if (name.empty()) {
        write_to_cout(formatText(tr("未找到 '%s'。 \n"), name.c_str()));
        return;
    }
    walkPattern(name, {}, 0, entries);
    sort_by_folder_then_path(entries);
    // An empty entry has an empty parent and name and so sorts to the front. Alone, it leads to
    // the message that the place holds no files, as distinct from "not found" when there is no
    // entry at all. Otherwise it is removed, since it is no path to look up.
    if (!entries.empty() && entries.front().empty()) {
        if (listing && entries.size() == 1) {
            write_to_cout(formatText(tr("在以下位置未包含文件: %s \n"), name.c_str()));
            return;
        }
        entries.erase(entries.begin());
    }
    // Decided before the test for empty, so a caller who wants a result gets a 0-by-1 struct
    // instead of a message.
    if (!listing) return to_struct(entries, out[0]);
    if (entries.empty()) {
        write_to_cout(formatText(tr("未找到 '%s'。 \n"), name.c_str()));
        return;
    }
    list_groups(entries, name);
}

}  // namespace zelv::fs
