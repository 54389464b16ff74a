// dir: a folder's entries, or those a name pattern selects, as a column listing or a struct array.
#include <sys/stat.h>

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
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        if (a[i] == '/') return -1;
        if (b[i] == '/') return 1;
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string_view parent_text(std::string_view p) {
    const std::size_t slash = p.rfind('/');
    if (slash == std::string_view::npos) return {};
    return p.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

bool lessByFolderThenPath(const stdfs::path& a, const stdfs::path& b) {
    const int by_folder = compare_paths(parent_text(a.native()), parent_text(b.native()));
    if (by_folder != 0) return by_folder < 0;
    return compare_paths(a.native(), b.native()) < 0;
}

bool sameTopFolder(const stdfs::path& a, const stdfs::path& b) {
    auto second = [](const stdfs::path& p) {
        auto it = p.begin();
        if (it == p.end()) return stdfs::path();
        auto next = std::next(it);
        return next == p.end() ? p : *next;
    };
    return second(a) == second(b);
}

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
        if (columns > 1 && names.size() % static_cast<std::size_t>(columns) != 0) stream << '\n';
    }
    write_to_cout(stream.str());
    stream.str({});
    stream.clear();
}

double modificationTimeMs(const struct stat& st) {
    return std::trunc(static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec) / 1e6);
}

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

void DirEntryTable::add(const stdfs::path& entry) {
    names.push_back(entry.filename().string());
    folders.push_back(entry.parent_path().string());
    struct stat st;
    // A broken link shows the link itself.
    if (::stat(entry.c_str(), &st) != 0 && ::lstat(entry.c_str(), &st) != 0)
        throw stdfs::filesystem_error("stat", entry, std::error_code(errno, std::generic_category()));
    const bool folder = S_ISDIR(st.st_mode);
    is_folder.push_back(folder);
    sizes.push_back(folder ? 0.0 : static_cast<double>(st.st_size));
    times.push_back(modificationTimeMs(st));
}

void DirEntryTable::formatDates(std::vector<std::string>& dates) const {
    dates.resize(times.size());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8("dd-MMM-uuuu HH:mm:ss"), icu::Locale::getDefault(), status);
    auto* calendar = new icu::GregorianCalendar(default_zone(), icu::Locale::getDefault(), status);
    calendar->setGregorianChange(-DBL_MAX, status);
    format.adoptCalendar(calendar);
    // Files written together share their second; the text of the last second is kept.
    double last_second = NAN;
    std::string last_text;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double second = std::floor(times[i] / 1000.0);
        if (second != last_second) {
            icu::UnicodeString text;
            format.format(static_cast<UDate>(times[i]), text);
            last_text.clear();
            text.toUTF8String(last_text);
            last_second = second;
        }
        dates[i] = last_text;
    }
}

void DirEntryTable::toStruct(std::shared_ptr<za_obj>& output) {
    std::vector<std::string> dates;
    formatDates(dates);
    const long n = static_cast<long>(names.size());
    double last_time = NAN, last_offset = 0;
    for (double& t : times) {
        if (t != last_time) {
            int32_t raw = 0, dst = 0;
            UErrorCode status = U_ZERO_ERROR;
            default_zone().getOffset(static_cast<UDate>(t), false, raw, dst, status);
            last_time = t;
            last_offset = static_cast<double>(raw) + dst;
        }
        t = (t + last_offset) / 86400000.0 + 719529.0;
    }
    auto* s = new structure(n, 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    auto fill = [&](const char* field, auto make) {
        structure::field_table& values = *s->create_field_table(field);
        for (long k = 0; k < n; ++k) values[k] = make(static_cast<std::size_t>(k));
    };
    fill("name", [&](std::size_t k) { return char_row(names[k]); });
    fill("folder", [&](std::size_t k) { return char_row(folders[k]); });
    fill("date", [&](std::size_t k) { return char_row(dates[k]); });
    fill("bytes", [&](std::size_t k) { return std::make_shared<za_obj>(sizes[k]); });
    fill("isdir", [&](std::size_t k) { return std::make_shared<za_obj>(static_cast<bool>(is_folder[k])); });
    fill("datenum", [&](std::size_t k) { return std::make_shared<za_obj>(times[k]); });
    output = std::move(result);
}

namespace {

void to_struct(const std::vector<stdfs::path>& entries, std::shared_ptr<za_obj>& output) {
    DirEntryTable table;
    table.reserve(entries.size());
    for (const stdfs::path& e : entries) table.add(e);
    table.toStruct(output);
}

std::string display_folder(const stdfs::path& cwd, const stdfs::path& group) {
    if (!sameTopFolder(cwd, group)) return group.string();
    std::error_code ec;
    const stdfs::path a = stdfs::weakly_canonical(cwd, ec);
    const stdfs::path b = stdfs::weakly_canonical(group, ec);
    const stdfs::path rel = b.lexically_relative(a);
    return rel.empty() ? group.string() : rel.string();
}

void list_groups(const std::vector<stdfs::path>& entries, const std::string& name) {
    const stdfs::path cwd = stdfs::current_path();
    std::ostringstream stream;
    stdfs::path group = entries.front().parent_path();
    if (group != cwd / name)
        stream << formatText(tr("在以下位置找到文件: %s \n"), display_folder(cwd, group).c_str());
    std::vector<std::string> names;
    int widest = 0;
    for (const stdfs::path& e : entries) {
        stdfs::path folder = e.parent_path();
        if (folder != group) {
            printInColumns(names, widest, stream);
            group = std::move(folder);
            names.clear();
            stream << formatText(tr("\n在以下位置找到文件: %s \n"), display_folder(cwd, group).c_str());
            widest = 0;
        }
        std::string file = e.filename().string();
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

    std::vector<stdfs::path> entries;
    if (in.empty()) {
        for (const stdfs::directory_entry& e : stdfs::directory_iterator(stdfs::current_path()))
            entries.push_back(e.path());
        std::sort(entries.begin(), entries.end(),
                  [](const stdfs::path& a, const stdfs::path& b) { return compare_paths(a.native(), b.native()) < 0; });
        if (!listing) return to_struct(entries, out[0]);
        std::vector<std::string> names;
        int widest = 0;
        for (const stdfs::path& e : entries) {
            names.push_back(e.filename().string());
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
    std::sort(entries.begin(), entries.end(), lessByFolderThenPath);
    if (!entries.empty() && entries.front().empty()) {
        if (listing && entries.size() == 1) {
            write_to_cout(formatText(tr("在以下位置未包含文件: %s \n"), name.c_str()));
            return;
        }
        entries.erase(entries.begin());
    }
    if (!listing) return to_struct(entries, out[0]);
    if (entries.empty()) {
        write_to_cout(formatText(tr("未找到 '%s'。 \n"), name.c_str()));
        return;
    }
    list_groups(entries, name);
}

}  // namespace zelv::fs
