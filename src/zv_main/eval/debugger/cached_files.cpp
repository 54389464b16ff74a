// The debugger's copies of script files: line counts for new breakpoints, source listings, and
// breakpoints that follow their lines when a file changes on disk.

#include "eval/debugger/debugger.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <dtl/dtl.hpp>

#include <cstdio>
#include <fstream>
#include <map>

namespace zelv::debug {

namespace {

// Keyed by the path string exactly as given, so two spellings of one file would be two entries.
std::map<std::string, std::shared_ptr<cached_file>>& cache() {
    static std::map<std::string, std::shared_ptr<cached_file>> files;
    return files;
}

const std::string& kept_text(const char* id) {
    // Translated once; the references handed out stay valid for the run.
    static std::map<const char*, std::string> texts;
    // The key is the address, not the characters, so callers must pass string literals; a reused
    // buffer could return the text of an earlier message.
    auto it = texts.find(id);
    if (it == texts.end()) it = texts.emplace(id, kernel_gettext(id)).first;
    return it->second;
}

const std::string& negative_line() { return kept_text("无效位置：文件行号不可为负。"); }
const std::string& no_such_line() { return kept_text("无效位置：没有相应的脚本行。"); }
const std::string& past_the_end() { return kept_text("已经到达脚本文件末尾。"); }

// Each load allocates new strings, so comparing the pointers would make every line look changed.
// The diff has to compare the text behind them.
class my_cmp : public dtl::Compare<std::shared_ptr<std::string>> {
public:
    bool impl(const std::shared_ptr<std::string>& a, const std::shared_ptr<std::string>& b) const override {
        return *a == *b;
    }
};

void report_load_failure(const std::string& file) {
    write_to_cout_flush(format_message(kernel_gettext("加载脚本文件 [%s] 没有成功。\n"), file.c_str()));
}

void numbered_line(std::string& out, int j, const std::string& text) {
    char number[16];
    // Pads the number to five columns, the width of the "=>   " mark in list_lines, so the source
    // text lines up: 12 becomes "12" and three spaces.
    std::snprintf(number, sizeof number, "%-5d", j);
    out += number;
    out += text;
    out += '\n';
}

}  // namespace

bool cached_file::load(const std::string& p) {
    std::error_code ec;
    if (loaded) {
        const auto stamp = std::filesystem::last_write_time(path, ec);
        // The file's own stamp, not the clock: a write in the same clock tick as the load
        // would otherwise go unnoticed.
        if (!ec && stamp == loaded_at) return true;
    }
    path = p;
    // The old lines are kept aside for the diff below, which moves the breakpoints.
    line_list old = std::move(lines);
    lines.clear();
    // The stamp is taken before reading: if the file is written during the read, the next load
    // sees a different stamp and reads it again.
    const auto stamp = std::filesystem::last_write_time(p, ec);
    // Only a regular file is a script: a folder reads as nothing, a device or pipe never ends.
    if (ec || !std::filesystem::is_regular_file(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    for (;;) {
        auto line = std::make_shared<std::string>();
        const bool more = static_cast<bool>(std::getline(in, *line));
        // A read that fails right after a final line end still adds an empty line, and an empty
        // file yields one empty line. A last line without a line end is handled by the eof test
        // below and adds nothing extra.
        if (!more) {
            lines.push_back(line);
            break;
        }
        if (in.eof()) {
            lines.push_back(line);
            break;
        }
        lines.push_back(line);
    }
    // On a first load the old list is empty, the mapping has just its unused slot 0, and no
    // breakpoint moves.
    relocate_breakpoints(p, calc_line_diff(old, lines));
    loaded = true;
    loaded_at = stamp;
    return true;
}

// Without reload, a cached copy is accepted without looking at the disk. A new file enters the
// cache only after it loads, and a failure is reported here, so callers need no message of their
// own.
bool ensure_cached_file(const location& where, bool reload) {
    auto& files = cache();
    auto it = files.find(where.file);
    if (it != files.end()) {
        if (!reload) return true;
        if (it->second->load(where.file)) return true;
        report_load_failure(where.file);
        return false;
    }
    auto file = std::make_shared<cached_file>();
    if (!file->load(where.file)) {
        report_load_failure(where.file);
        return false;
    }
    files.emplace(where.file, std::move(file));
    return true;
}

void refresh_cached_files() {
    auto& files = cache();
    for (auto it = files.begin(); it != files.end();) {
        auto& file = *it->second;
        // A file that can no longer be read is dropped from the cache; its breakpoints stay in
        // their sets. erase supplies the next iterator.
        it = file.load(file.path) ? std::next(it) : files.erase(it);
    }
}

// The cache owns the result: the pointer is valid only until the entry is dropped by
// refresh_cached_files or forget_cached_files.
const cached_file* find_cached_file(const std::string& path) {
    auto it = cache().find(path);
    return it == cache().end() ? nullptr : it->second.get();
}

void forget_cached_files() { cache().clear(); }

// Returns a reference in every case, which is why the messages live in kept_text. With three
// cached lines, 1 to 3 give source text, 4 the end message and 5 the "no such line" message.
const std::string& source_line(const location& where) {
    if (where.line == 0) return negative_line();
    if (!find_cached_file(where.file) && !ensure_cached_file(where, false)) return no_such_line();
    const cached_file* file = find_cached_file(where.file);
    const int n = file ? static_cast<int>(file->lines.size()) : 0;
    if (where.line == n + 1) return past_the_end();
    if (where.line < 0 || where.line > n + 1) return no_such_line();
    return *file->lines[static_cast<std::size_t>(where.line - 1)];
}

const std::string& break_source_line() { return source_line(break_location()); }

// Replaces out rather than adding to it, and does not load the file: one that is not cached gives
// a warning.
void location::list_lines(std::string& out) const {
    const cached_file* cached = find_cached_file(file);
    if (!cached) {
        out = file.empty() ? kernel_gettext("警告：当前没有处在调试断点位置。")
                           : format_message(kernel_gettext("警告：脚本文件 [%s] 没有加载。"), file.c_str());
        return;
    }
    const int at = line <= 1 ? 1 : line;
    const int n = static_cast<int>(cached->lines.size());
    if (at > n) {
        out = format_message(kernel_gettext("提示：文件 [%1$s] 共只有 %2$d 行。\n"), file.c_str(), n);
        return;
    }
    const auto text = [cached](int j) -> const std::string& { return *cached->lines[static_cast<std::size_t>(j - 1)]; };
    out.clear();
    for (int j = std::max(at - 4, 1); j < at; ++j) numbered_line(out, j, text(j));
    out += "=>   ";
    out += text(at);
    out += '\n';
    for (int j = at + 1; j <= std::min(n, at + 4); ++j) numbered_line(out, j, text(j));
}

void list_lines_in_break_file(int line, std::string& out) { location{break_location().file, line, -1}.list_lines(out); }

void list_lines_at_break(std::string& out) { break_location().list_lines(out); }

std::vector<int> calc_line_diff(const line_list& old_lines, const line_list& new_lines) {
    dtl::Diff<std::shared_ptr<std::string>, line_list, my_cmp> diff(old_lines, new_lines);
    diff.compose();
    const long n_old = static_cast<long>(old_lines.size());
    std::vector<int> mapping(static_cast<std::size_t>(n_old) + 1, 0);
    for (const auto& [line, info] : diff.getSes().getSequence()) {
        (void)line;
        const long before = info.beforeIdx;
        const long after = info.afterIdx;
        switch (info.type) {
            case dtl::SES_COMMON:
                if (before > 0) mapping[static_cast<std::size_t>(before)] = static_cast<int>(after);
                break;
            case dtl::SES_DELETE:
                if (before > 0) {
                    int& e = mapping[static_cast<std::size_t>(before)];
                    // A deletion and an addition at the same number count as a line edited in
                    // place, so its breakpoint stays. -2 marks an addition seen first, which lets
                    // the two arrive in either order.
                    e = e == -2 ? 0 : -1;
                }
                break;
            case dtl::SES_ADD:
                // New lines past the old length have no slot. A positive entry is left alone, and
                // a common line found later overwrites the -2 mark.
                if (after > 0 && after <= n_old) {
                    int& e = mapping[static_cast<std::size_t>(after)];
                    if (e == -1) e = 0;
                    else if (e == 0) e = -2;
                }
                break;
            default: break;
        }
    }
    return mapping;
}

// Each breakpoint is looked up once by its old line, so a moved one is not moved again. Lines
// outside the mapping, and entries 0 and -2, leave it where it is.
void relocate_breakpoints(const std::string& path, const std::vector<int>& mapping) {
    std::vector<std::shared_ptr<break_in_file>> gone;
    for (const auto& bp : file_breakpoints()) {
        if (bp->file != path) continue;
        const int k = bp->line;
        if (k < 1 || k >= static_cast<int>(mapping.size())) continue;
        const int e = mapping[static_cast<std::size_t>(k)];
        if (e > 0) bp->line = e;
        else if (e == -1) gone.push_back(bp);
    }
    for (const auto& bp : gone) {
        disarm_breakpoint(bp);
        remove_user_breakpoint(bp);
    }
}

}  // namespace zelv::debug
