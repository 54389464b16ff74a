#pragma once
// The source-level debugger: its process-wide state, the breakpoint kinds, the per-statement
// stop decision, stepping, the user's breakpoint commands, the call-stack texts and the cached
// copies of script files. Everything runs on the interpreter thread; nothing here is locked.
//
// debug state: 0 off, 1 running in debug mode (every statement is tested), 2 stopped at the
// debug prompt, 3 parsing a text typed at the prompt.

#include <zelvara/zv_core/za_obj.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace yy {
class scanner;
}

namespace zelv {

class ast;
class pcdata;

namespace debug {

struct location {
    std::string file;
    int line = 0;
    // Call depth of the frame: 0 the base workspace; -1 any depth.
    int depth = -1;

    // The stop decision for the statement about to run here.
    bool check_break() const;
    // The listing window around this line (at most 4 lines before and after).
    void list_lines(std::string& out) const;
};

// Same file text and same line.
bool same_place(const location& a, const location& b);
// Equal depths, or either of them -1.
bool depths_match(const location& a, const location& b);

class breakpoint {
public:
    virtual bool is_file_breakpoint() const = 0;
    virtual bool is_temporary() const = 0;
    // Whether execution stops at `here`, given the last stop position `last`.
    virtual bool test(const location& last, const location& here) = 0;
    // One line on the process's standard output.
    virtual void print() const = 0;
    virtual ~breakpoint() = default;
};

// The stepping kinds, armed by dbstep and dbnext and dropped at the next stop.
class break_always : public breakpoint {
public:
    bool is_file_breakpoint() const override { return false; }
    bool is_temporary() const override { return true; }
    bool test(const location& last, const location& here) override;
    void print() const override;
};

class next_line_in : public breakpoint {
public:
    bool is_file_breakpoint() const override { return false; }
    bool is_temporary() const override { return true; }
    bool test(const location& last, const location& here) override;
    void print() const override;
};

class next_line_out : public breakpoint {
public:
    bool is_file_breakpoint() const override { return false; }
    bool is_temporary() const override { return true; }
    bool test(const location& last, const location& here) override;
    void print() const override;
};

class stack_in : public breakpoint {
public:
    explicit stack_in(int d) : depth(d) {}
    bool is_file_breakpoint() const override { return false; }
    bool is_temporary() const override { return true; }
    bool test(const location& last, const location& here) override;
    void print() const override;
    int depth;
};

class stack_out : public breakpoint {
public:
    explicit stack_out(int d) : depth(d) {}
    bool is_file_breakpoint() const override { return false; }
    bool is_temporary() const override { return true; }
    bool test(const location& last, const location& here) override;
    void print() const override;
    int depth;
};

// A user breakpoint at a line of a file (depth always -1).
class break_in_file : public breakpoint, public location {
public:
    break_in_file(std::string f, int l) : location{std::move(f), l, -1} {}
    bool is_file_breakpoint() const override { return true; }
    bool is_temporary() const override { return false; }
    bool test(const location& last, const location& here) override;
    void print() const override;
    virtual bool has_condition() const { return false; }
    virtual const std::string* condition_text() const { return nullptr; }
};

class condition {
public:
    explicit condition(std::string t) : text(std::move(t)) {}
    virtual ~condition() = default;
    // Evaluates the text in the current frame; true also when it fails or gives no logical
    // scalar (after a message).
    bool check() const;
    std::string text;
};

class cond_break_in_file : public break_in_file, public condition {
public:
    cond_break_in_file(std::string f, int l, std::string c)
        : break_in_file(std::move(f), l), condition(std::move(c)) {}
    bool test(const location& last, const location& here) override;
    void print() const override;
    bool has_condition() const override { return true; }
    const std::string* condition_text() const override { return &text; }
};

using breakpoint_set = std::set<std::shared_ptr<breakpoint>>;
using file_breakpoint_set = std::set<std::shared_ptr<break_in_file>>;

// ---- state ----
int get_debug_state();
void set_debug_state(int state);
inline bool is_debug_off() { return get_debug_state() == 0; }
inline bool is_debug_running() { return get_debug_state() == 1; }
inline bool is_debug_paused() { return get_debug_state() == 2; }
inline bool is_debug_parsing() { return get_debug_state() == 3; }
inline void set_debug_paused() { set_debug_state(2); }
inline void set_debug_parsing() { set_debug_state(3); }

const location& break_location();
void set_break_location(const location& here);
void reset_break_location();
bool moved_since_break();
void set_moved_since_break(bool moved);
int break_depth();
void set_break_depth(int depth);
int get_selected_frame();
void set_selected_frame(int index);

// Read-only views; changes go through the operations below.
const breakpoint_set& armed_breakpoints();
const file_breakpoint_set& file_breakpoints();
void arm_breakpoint(const std::shared_ptr<breakpoint>& bp);
void disarm_breakpoint(const std::shared_ptr<breakpoint>& bp);
void add_user_breakpoint(const std::shared_ptr<break_in_file>& bp);
void remove_user_breakpoint(const std::shared_ptr<break_in_file>& bp);

void set_break_tree(const pcdata& frame);
void print_break_tree();

// ---- modes and stepping ----
void enter_debug_mode();
void leave_debug_mode();
// 0 next line (into calls), 1 one call level deeper, 2 one level shallower, 3 the next node.
void debug_step(int kind);
void debug_next();
void remove_temporary_breakpoints();

// The keyboard-input mode of the front-end ("zvdebug_mode"); nothing switches it on yet.
bool debug_input_mode();
void set_debug_input_mode(bool on);

// ---- user breakpoints ----
void add_file_breakpoint(const location& target);
void add_cond_breakpoint(const location& target, const std::string& text);
void set_breakpoint(const std::string& file, int line);
void set_breakpoint_in_break_file(int line);
void set_cond_breakpoint(const std::string& file, int line, const std::string& text);
void set_cond_breakpoint_in_break_file(int line, const std::string& text);
void set_cond_breakpoint_at_break(const std::string& text);
void remove_file_breakpoint(const location& target);
void clear_breakpoint(const std::string& file, int line);
void clear_breakpoint_in_break_file(int line);
void clear_all_breakpoints();
// Appends "file:line[:condition]\n" per user breakpoint, in file and line order.
void list_breakpoints(std::string& out);

// ---- call stack ----
void describe_stack_frames(const pcdata& frame, std::string& out, unsigned first);
void stack_frames_text(std::string& out, int first);
std::string frame_text(int k);
std::string select_frame(int k);
std::string frame_up();
std::string frame_down();
std::string break_banner();

// ---- cached script files ----
using line_list = std::vector<std::shared_ptr<std::string>>;

struct cached_file {
    std::string path;
    line_list lines;
    // Last-write time of the file as it was read.
    std::filesystem::file_time_type loaded_at{};
    bool loaded = false;

    // Reads the file, or re-reads it when it changed since the last load; moves the
    // breakpoints of `p` with the changed lines. False when it cannot be read.
    bool load(const std::string& p);
};

bool ensure_cached_file(const location& where, bool reload);
void refresh_cached_files();
// Null when the file is not cached.
const cached_file* find_cached_file(const std::string& path);
void forget_cached_files();
const std::string& source_line(const location& where);
const std::string& break_source_line();
void list_lines_in_break_file(int line, std::string& out);
void list_lines_at_break(std::string& out);
// Entry k for old line k: its new number, 0 kept in place, -1 deleted; entry 0 unused.
std::vector<int> calc_line_diff(const line_list& old_lines, const line_list& new_lines);
void relocate_breakpoints(const std::string& path, const std::vector<int>& mapping);

// ---- the prompt ----
// The node evaluator of debug mode: tests the statement's position, then evaluates the node.
std::shared_ptr<za_obj> dispatch_node_debug(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// Reads and runs commands at a stop in `frame` until one resumes; throws the dbquit request when the
// user quits debugging.
void debug_prompt(pcdata& frame);

}  // namespace debug
}  // namespace zelv
