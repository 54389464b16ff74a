// Debug-mode evaluation: the stop test before each node and the nested command loop at a stop.

#include "eval/debugger/debugger.hpp"
#include "eval/debugger_hooks.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/process_services.hpp"
#include "eval/workspace.hpp"
#include "parse/language_parser.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <chrono>
#include <iostream>
#include <thread>

namespace zelv::debug {

namespace {

std::string& last_debug_line() {
    static std::string line;
    return line;
}

// A batch front-end hands no lines to a prompt: the stop is skipped, with one warning per run.
bool stops_are_ignored() {
    if (!frontend_is_noninteractive()) return false;
    static bool warned = false;
    if (!warned) {
        warned = true;
        write_to_cout_flush(format_message("警告：%s\n", kernel_gettext("非交互运行时不进入调试状态，断点被忽略。")));
    }
    return true;
}

// Parses the typed line into one run list; false after a syntax error (reported by the parser).
bool parse_typed_line(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& runlist) {
    yy::mparser parser = yy::make_printing_parser(s);
    for (;;) {
        frame.tree = nullptr;
        if (parser.parse() != 0) return false;
        std::shared_ptr<ast> unit = std::move(frame.tree);
        if (!unit) continue;
        if (unit->kind == node_quib_end_of_string) return true;
        runlist->children.push_back(unit);
        runlist->set_loc();
    }
}

// Runs the typed statements in order up to the first one that ends the list or leaves the
// stop: what follows a resuming command on the line would otherwise run as if execution had
// moved on, and the stopped line could fire again.
value_ptr run_typed_line(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& runlist) {
    value_ptr result = make_void_value();
    // A typed line is a command: files edited during the stop are read again.
    recheck_source_files();
    for (const auto& unit : runlist->children) {
        result = run_statement(s, frame, unit);
        if (is_stop_value(*result) || get_debug_state() != 2) break;
    }
    return result;
}

}  // namespace

std::shared_ptr<za_obj> dispatch_node_debug(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node && get_debug_state() == 1) {
        // Reused: the test runs before every node while debug mode is on.
        static location here;
        here.file = node->loc.begin.filename;
        here.line = node->loc.begin.line;
        here.depth = frame.depth;
        if (here.check_break() && !stops_are_ignored()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            debug_prompt(frame);
        }
    }
    return dispatch_node(s, frame, node);
}

void debug_prompt(pcdata& stopped) {
    set_break_depth(stopped.depth);
    set_break_tree(stopped);
    select_frame(0);
    auto& box = CommandMailbox::instance();
    bool quit = false;
    try {
        for (;;) {
            pcdata& f = *current_pcdata(true);
            struct restore_tree {
                pcdata& frame;
                std::shared_ptr<ast> saved;
                ~restore_tree() { frame.tree = std::move(saved); }
            } restore{f, std::move(f.tree)};
            f.tree = nullptr;

            yy::scanner s("", &std::cout);
            box.set_state_in(false);
            // 2: a batch front-end, which has no lines for a prompt.
            if (wait_for_input() != 1) break;
            std::string line = box.committed_line();
            if (line == "\n")
                line = last_debug_line();
            else
                last_debug_line() = line;
            s.in(line);
            s.next_line = 1;
            s.source_name = "stdin";
            // Not owned: the frame outlives the prompt.
            s.body = std::shared_ptr<pcdata>(std::shared_ptr<pcdata>(), &f);
            s.scope = &f;
            s.debugger_input = true;
            s.suppress_declarations = true;

            auto runlist = std::make_shared<ast>(node_runlist);
            set_debug_state(3);
            bool parsed = false;
            try {
                parsed = parse_typed_line(s, f, runlist);
            } catch (const std::exception& e) {
                // A malformed line must not end the debug session.
                write_to_cerr_flush(zelv::internal::error_text(e) + "\n");
            }
            set_debug_state(2);
            if (!parsed) {
                box.set_state_out(true);
                select_frame(0);
            } else {
                value_ptr result = run_typed_line(s, f, runlist);
                box.set_state_out(false);
                if (result && static_cast<int>(result->type()) == ZA_EXIT) {
                    quit = true;
                    break;
                }
                box.set_state_out(true);
            }
            if (wait_for_output_ack() == 0) break;
            if (get_debug_state() != 2) break;
        }
    } catch (...) {
        // A stop request ends the command being debugged; debug mode stays on, not stopped.
        if (get_debug_state() == 2 || get_debug_state() == 3) set_debug_state(1);
        select_frame(0);
        throw;
    }
    if (quit) {
        leave_debug_mode();
        clear_debug_session_flags();
        throw control_request{control_request::dbquit};
    }
    // A quit request while waiting also leaves the prompt stopped; resume as running.
    if (get_debug_state() == 2 || get_debug_state() == 3) set_debug_state(1);
    select_frame(0);
}

namespace {

const bool installed = [] {
    set_debug_node_evaluator(&dispatch_node_debug);
    set_debug_state_probe(&get_debug_state);
    auto& hooks = debugger();
    hooks.is_stopped = [] { return get_debug_state() == 2; };
    hooks.frame_depth = &get_selected_frame;
    hooks.select_frame = [](int k) { select_frame(k); };
    hooks.input_mode = &debug_input_mode;
    hooks.clear_stop_position = &reset_break_location;
    hooks.break_banner = &break_banner;
    return true;
}();

}  // namespace

}  // namespace zelv::debug
