// The user's breakpoints: add, replace, remove, clear and list.

#include "eval/debugger/debugger.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>
#include <vector>

namespace zelv::debug {

namespace {

// A depth of -1 fits any depth, and the commands below pass -1, so for them file and line alone
// decide whether a breakpoint is the one to replace.
bool same_target(const break_in_file& bp, const location& target) {
    return same_place(bp, target) && depths_match(bp, target);
}

// Drops the breakpoint the target would replace; then checks the line against the file.
bool make_room(const location& target) {
    for (const auto& bp : file_breakpoints())
        if (same_target(*bp, target)) {
            // The copy keeps the breakpoint alive while its set entry is erased. The erase also
            // invalidates the loop's iterator, so the loop must be left right after it.
            const auto victim = bp;
            remove_user_breakpoint(victim);
            break;
        }
    // The armed set also holds stepping breakpoints such as next_line_out; the cast passes over
    // them. A conditional breakpoint is a break_in_file too, so a plain one replaces it and the
    // other way round.
    for (const auto& bp : armed_breakpoints())
        if (auto* f = dynamic_cast<break_in_file*>(bp.get()); f && same_target(*f, target)) {
            const auto victim = bp;
            disarm_breakpoint(victim);
            break;
        }
    if (!ensure_cached_file(target, false)) return false;
    const cached_file* cached = find_cached_file(target.file);
    const int n = cached ? static_cast<int>(cached->lines.size()) : 0;
    if (n < target.line) {
        write_to_cout_flush(format_message(kernel_gettext("提示：文件 [%1$s] 总共只有 %2$d 行，断点未设置。\n"),
                                           target.file.c_str(), n));
        return false;
    }
    return true;
}

// The same object goes into both sets: the user set is what gets listed and relocated, the armed
// set is what check_break walks. Sharing it means that a line changed by relocate_breakpoints
// holds for both.
void install(const std::shared_ptr<break_in_file>& bp) {
    add_user_breakpoint(bp);
    arm_breakpoint(bp);
    write_to_cout_flush(format_message(kernel_gettext("添加断点：%1$s:%2$d\n"), bp->file.c_str(), bp->line));
}

// reset_break_location leaves an empty file name, which stands for "no stop yet"; the commands
// that rely on the stopped file then do nothing.
bool has_stop_position() { return !break_location().file.empty(); }

}  // namespace

void add_file_breakpoint(const location& target) {
    if (!make_room(target)) return;
    install(std::make_shared<break_in_file>(target.file, target.line));
}

void add_cond_breakpoint(const location& target, const std::string& text) {
    if (!make_room(target)) return;
    install(std::make_shared<cond_break_in_file>(target.file, target.line, text));
}

void set_breakpoint(const std::string& file, int line) { add_file_breakpoint(location{file, line, -1}); }

void set_breakpoint_in_break_file(int line) {
    if (has_stop_position()) add_file_breakpoint(location{break_location().file, line, -1});
}

void set_cond_breakpoint(const std::string& file, int line, const std::string& text) {
    add_cond_breakpoint(location{file, line, -1}, text);
}

void set_cond_breakpoint_in_break_file(int line, const std::string& text) {
    if (has_stop_position()) add_cond_breakpoint(location{break_location().file, line, -1}, text);
}

void set_cond_breakpoint_at_break(const std::string& text) {
    if (has_stop_position()) add_cond_breakpoint(location{break_location().file, break_location().line, -1}, text);
}

// Matches by file and line and ignores depth. Nothing is removed unless the breakpoint is found in
// both sets, so they stay in step.
void remove_file_breakpoint(const location& target) {
    std::shared_ptr<break_in_file> found;
    for (const auto& bp : file_breakpoints())
        if (same_place(*bp, target)) {
            found = bp;
            break;
        }
    if (!found) {
        write_to_cout_flush(kernel_gettext("未找到欲清除的断点，请反馈此问题。\n"));
        return;
    }
    // The armed set is keyed by the base pointer type, so the pointer is converted once and used
    // for both the lookup and the removal.
    const std::shared_ptr<breakpoint> as_armed = found;
    if (!armed_breakpoints().count(as_armed)) {
        write_to_cout_flush(kernel_gettext("调试断点有内部错误，请反馈此问题。\n"));
        return;
    }
    disarm_breakpoint(as_armed);
    remove_user_breakpoint(found);
}

void clear_breakpoint(const std::string& file, int line) { remove_file_breakpoint(location{file, line, -1}); }

void clear_breakpoint_in_break_file(int line) {
    if (has_stop_position()) remove_file_breakpoint(location{break_location().file, line, -1});
}

void clear_all_breakpoints() {
    // Erasing from a set while walking it would invalidate the iterator, so both loops walk
    // copies.
    const std::vector<std::shared_ptr<break_in_file>> user(file_breakpoints().begin(), file_breakpoints().end());
    for (const auto& bp : user) remove_user_breakpoint(bp);
    // Without the cached copies, the next breakpoint set in a file reads that file from disk
    // again.
    forget_cached_files();
    // This takes the pending stepping breakpoints as well, not just those the user set.
    const std::vector<std::shared_ptr<breakpoint>> armed(armed_breakpoints().begin(), armed_breakpoints().end());
    for (const auto& bp : armed) disarm_breakpoint(bp);
}

// Appends one line per breakpoint, ordered by file and then by line number, as in "/w/f.m:10" or,
// with a condition, "/w/f.m:10:a>1". With no breakpoints, out is left as it was.
void list_breakpoints(std::string& out) {
    std::vector<const break_in_file*> sorted;
    for (const auto& bp : file_breakpoints())
        if (bp->is_file_breakpoint()) sorted.push_back(bp.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const break_in_file* a, const break_in_file* b) {
        return a->file != b->file ? a->file < b->file : a->line < b->line;
    });
    for (const auto* bp : sorted) {
        out += bp->file;
        out += ':';
        out += std::to_string(bp->line);
        if (bp->has_condition()) {
            out += ':';
            out += *bp->condition_text();
        }
        out += '\n';
    }
}

}  // namespace zelv::debug
