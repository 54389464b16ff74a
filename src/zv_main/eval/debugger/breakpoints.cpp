// Debugger state, the breakpoint kinds and the stop decision made before every statement.

#include "eval/debugger/debugger.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/workspace_keys.hpp"

#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <iostream>
#include <optional>
#include <stdexcept>

namespace zelv::debug {

namespace {

// Read before every node by the evaluator's state probe: a plain variable, no guard.
constinit int debug_state = 0;

// The state shared by the functions below. last_stop and moved together keep one statement from
// stopping twice in a row, while a loop that comes back to it can stop there again. armed decides
// where to stop; user holds the file breakpoints that are listed, relocated and kept when
// debugging is switched off.
struct debugger_state {
    location last_stop{"", 0, -1};
    bool moved = false;
    int stop_depth = 0;
    int selected = 0;
    std::shared_ptr<ast> tree;
    breakpoint_set armed;
    file_breakpoint_set user;
    // A copy of `armed` for the walk in check_break: a condition may change the set meanwhile.
    std::shared_ptr<const std::vector<std::shared_ptr<breakpoint>>> armed_view;
    bool input_mode = false;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are set up.
debugger_state& st() {
    static debugger_state s;
    return s;
}

// Must follow each change of the armed set, or armed_walk would go on handing out the old copy. A
// walk already under way holds its own reference and finishes on the old list.
void armed_changed() { st().armed_view.reset(); }

std::shared_ptr<const std::vector<std::shared_ptr<breakpoint>>> armed_walk() {
    auto& s = st();
    // The copy is made again only after a change, so a statement with unchanged breakpoints costs
    // no allocation here.
    if (!s.armed_view)
        s.armed_view = std::make_shared<const std::vector<std::shared_ptr<breakpoint>>>(s.armed.begin(), s.armed.end());
    return s.armed_view;
}

// Only statements of .m files stop: not typed commands ("stdin"), nor encrypted files.
bool is_m_file(const std::string& file) {
    const auto slash = file.find_last_of('/');
    // The dot must come after the first character of the base name: "/w/f.m" has base 3 and dot 4
    // and passes, "/w/.m" has both at 3 and fails, and a dot in a folder name lies before base.
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = file.find_last_of('.');
    return dot != std::string::npos && dot > base && file.compare(dot, std::string::npos, ".m") == 0;
}

void say(const char* text) {
    std::cout << text << std::endl;
}

}  // namespace

bool same_place(const location& a, const location& b) { return a.line == b.line && a.file == b.file; }

// -1 on either side stands for "any depth", so 2 matches 2 and -1 but not 3.
bool depths_match(const location& a, const location& b) {
    return a.depth == b.depth || a.depth == -1 || b.depth == -1;
}

// State 0 means debugging is off, and check_break looks for stops only in state 1. The prompt
// commands ask for state 2, and resuming through enter_debug_mode sets it back to 1.
int get_debug_state() { return debug_state; }
void set_debug_state(int state) { debug_state = state; }
const location& break_location() { return st().last_stop; }
void set_break_location(const location& here) { st().last_stop = here; }
void reset_break_location() { st().last_stop = location{"", 0, -1}; }
bool moved_since_break() { return st().moved; }
void set_moved_since_break(bool moved) { st().moved = moved; }
int break_depth() { return st().stop_depth; }
void set_break_depth(int depth) { st().stop_depth = depth; }
int get_selected_frame() { return st().selected; }
void set_selected_frame(int index) { st().selected = index; }
bool debug_input_mode() { return st().input_mode; }
void set_debug_input_mode(bool on) { st().input_mode = on; }

const breakpoint_set& armed_breakpoints() { return st().armed; }
const file_breakpoint_set& file_breakpoints() { return st().user; }

void arm_breakpoint(const std::shared_ptr<breakpoint>& bp) {
    st().armed.insert(bp);
    armed_changed();
}

void disarm_breakpoint(const std::shared_ptr<breakpoint>& bp) {
    st().armed.erase(bp);
    armed_changed();
}

void add_user_breakpoint(const std::shared_ptr<break_in_file>& bp) { st().user.insert(bp); }
void remove_user_breakpoint(const std::shared_ptr<break_in_file>& bp) { st().user.erase(bp); }

void remove_temporary_breakpoints() {
    auto& armed = st().armed;
    // erase returns the iterator after the removed element, so the loop must not advance again in
    // that case.
    for (auto it = armed.begin(); it != armed.end();)
        it = (*it)->is_temporary() ? armed.erase(it) : std::next(it);
    armed_changed();
}

// Returns true when execution must stop at this statement, and then records it as the last stop.
// Otherwise it may just note that execution has moved on, which break_in_file::test needs on a
// later pass.
bool location::check_break() const {
    if (debug_state != 1) return false;
    auto& s = st();
    // One file test per statement serves every kind: none of them stops outside .m files.
    static std::string last_file;
    static bool last_is_m = false;
    // Consecutive statements mostly share a file, so the suffix test is repeated only when the
    // name changes. The empty starting name agrees with the starting answer, false.
    if (file != last_file) {
        last_file = file;
        last_is_m = is_m_file(file);
    }
    if (last_is_m) {
        // The local pointer keeps the list alive and unchanged even if a condition adds or removes
        // breakpoints while it is being evaluated.
        auto walk = armed_walk();
        for (const auto& bp : *walk) {
            if (!bp->test(s.last_stop, *this)) continue;
            // The first match ends the walk. Stepping breakpoints are then dropped, even if
            // another kind caused the stop, so an unfinished step cannot stop execution again
            // later.
            s.last_stop = *this;
            remove_temporary_breakpoints();
            s.moved = false;
            return true;
        }
    }
    if (s.moved) return false;
    if (same_place(*this, s.last_stop) && depths_match(*this, s.last_stop)) return false;
    s.moved = true;
    return false;
}

bool break_always::test(const location&, const location&) { return true; }
void break_always::print() const { say("breakpoint: break_always"); }

// Stops at the next statement on another line or in another file, whether execution went deeper or
// returned; depth 0 is excluded.
bool next_line_in::test(const location& last, const location& here) {
    if (same_place(here, last)) return false;
    return here.depth != 0;
}
void next_line_in::print() const { say("breakpoint: next_line_in"); }

// Refuses deeper statements, so calls made by the current line run through: after a stop at depth
// 2 it accepts depth 2 or 1 but not 3.
bool next_line_out::test(const location& last, const location& here) {
    if (same_place(here, last)) return false;
    return last.depth >= here.depth;
}
void next_line_out::print() const { say("breakpoint: next_line_out"); }

// Matches exactly one level below the given depth: with 2, the next statement at depth 3, even on
// the same line number.
bool stack_in::test(const location&, const location& here) { return here.depth == depth + 1; }
void stack_in::print() const { say("breakpoint: stack_in"); }

// The mirror of stack_in: with 2 it waits for depth 1. From depth 1 it never matches, because
// depth 0 is excluded.
bool stack_out::test(const location&, const location& here) { return here.depth == depth - 1 && here.depth != 0; }
void stack_out::print() const { say("breakpoint: stack_out"); }

// The integer is compared first, so most statements are rejected without comparing file names. On
// the line of the last stop, another depth counts as a new arrival, as in a recursive call; at the
// same depth, execution must have moved away first.
bool break_in_file::test(const location& last, const location& here) {
    if (here.line != line || here.file != file) return false;
    if (!same_place(here, last)) return true;
    return depths_match(here, last) ? st().moved : true;
}

void break_in_file::print() const {
    std::cout << "breakpoint: in file[" << file << ":" << line << "]" << std::endl;
}

bool cond_break_in_file::test(const location& last, const location& here) {
    // The condition runs only once the place matches, so its cost and side effects are limited to
    // that line.
    return break_in_file::test(last, here) && check();
}

void cond_break_in_file::print() const {
    std::cout << "conditional breakpoint: in file[" << file << ":" << line << "] cond [" << text << "]" << std::endl;
}

// Returns the condition's value, or true when it cannot be used. A broken condition therefore
// stops execution and shows a message instead of quietly disabling the breakpoint.
bool condition::check() const {
    // The condition itself must not stop at a breakpoint.
    set_debug_evaluation(false);
    // Runs on every way out, including the early returns. The state is read again because the
    // condition may itself have switched debugging off, and then checking must stay off.
    struct restore {
        ~restore() {
            if (get_debug_state() == 1) set_debug_evaluation(true);
        }
    } restore_on_exit;
    auto report = [this](const char* id) {
        write_to_cout_flush(format_message(kernel_gettext(id), text.c_str()));
        return true;
    };
    std::shared_ptr<za_obj> value;
    try {
        eval_string_fn eval = get_eval_string();
        if (!eval) return report("条件表达式 '%s' 计算出错，可能需要重新设定表达式。\n");
        auto values = eval(text, 0, 0, true, false);
        if (!values.empty()) value = values.front();
    } catch (const std::exception&) {
        return report("条件表达式 '%s' 计算出错，可能需要重新设定表达式。\n");
    }
    if (!value || value->type() == ZA_ERROR || value->type() == ZA_VOID)
        return report("条件表达式 '%s' 计算出错，可能需要重新设定表达式。\n");
    // A condition such as "a" that yields a number is reported here; "a>1" passes, and if it
    // yields several values it reaches the last message below.
    if (value->type() != ZA_LOGICAL) return report("条件表达式 '%s' 生成非逻辑值，可能需要重新设定表达式。\n");
    if (const std::optional<bool> truth = value->try_as_bool()) return *truth;
    return report("条件表达式 '%s' 生成非标量值，可能需要重新设定表达式。\n");
}

void enter_debug_mode() {
    auto& s = st();
    if (s.user.empty()) write_to_cout_flush(kernel_gettext("提示：还没有设置任何断点。\n"));
    // Only a fresh start forgets the last stop. On resuming from the prompt the position is kept,
    // so the statement just stopped at does not stop again at once.
    if (debug_state == 0) {
        reset_break_location();
        s.moved = true;
    }
    debug_state = 1;
    // Picks up scripts edited since they were cached, so the breakpoints sit on their new lines
    // before execution goes on.
    refresh_cached_files();
    set_debug_evaluation(true);
}

// The user's breakpoints stay in both sets for the next session; just the pending steps are
// dropped.
void leave_debug_mode() {
    remove_temporary_breakpoints();
    debug_state = 0;
    set_debug_evaluation(false);
}

// Arms one breakpoint for the chosen kind and resumes. It is not added to the user set, so it is
// not listed. An unknown kind arms nothing and simply continues.
void debug_step(int kind) {
    std::shared_ptr<breakpoint> bp;
    switch (kind) {
        case 0: bp = std::make_shared<next_line_in>(); break;
        case 1: bp = std::make_shared<stack_in>(st().stop_depth); break;
        case 2: bp = std::make_shared<stack_out>(st().stop_depth); break;
        case 3: bp = std::make_shared<break_always>(); break;
        default: break;
    }
    if (bp) arm_breakpoint(bp);
    enter_debug_mode();
}

void debug_next() {
    arm_breakpoint(std::make_shared<next_line_out>());
    enter_debug_mode();
}

// Shares ownership of the tree, so it can still be printed after the frame has let go of it.
void set_break_tree(const pcdata& frame) { st().tree = frame.tree; }

void print_break_tree() {
    if (!st().tree) return;
    std::string text = ast2str(st().tree, ast2str_mode::display);
    if (text.empty() || text.back() != '\n') text += '\n';
    write_to_cout_flush(text);
}

}  // namespace zelv::debug
