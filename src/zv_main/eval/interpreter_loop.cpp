/*
 * Drives the interpreter in three ways: an interactive loop fed by the command mailbox, the run of
 * a script file, and the run of a given text. All of them work in the base frame, and the loop and
 * the text run share one static scanner that must be reset before new text goes in. The loop
 * parses a whole line into one run list before running it, while a text runs unit by unit, so its
 * earlier units have taken effect when a later one fails to parse. Errors end a file or text run
 * with false; the loop goes on to the next line.
 */
#include "eval/interpreter_loop.hpp"

#include "eval/nodes/evaluator.hpp"
#include "eval/debugger_hooks.hpp"
#include "eval/lifecycle.hpp"
#include "eval/workspace.hpp"
#include "parse/language_parser.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <utility>

namespace zelv {

namespace {

// Null until set_class_invalidator is called; clear_command_caches skips the step while it is.
void (*class_invalidator)() = nullptr;

// Script names to be unregistered after the command. A set, so a name added twice is unregistered
// once; the mutex is held for each access.
struct command_script_set {
    std::mutex mutex;
    std::set<std::string> names;
};

command_script_set& command_scripts() {
    static command_script_set set;
    return set;
}

// What a control request that reached the command loop shows.
void report_control_request(const control_request& request) {
    // Other kinds, such as quit, show nothing here.
    if (request.kind == control_request::dbquit)
        write_to_cout_flush(kernel_gettext("退出调试状态回到交互模式。\n"));
    else if (request.kind == control_request::interrupt)
        write_to_cout_flush(kernel_gettext("执行被中断，回到交互模式。\n"));
}

// Any other thrown value at the command loop, with its text when it is one.
void report_thrown_text(const std::string& text) {
    write_to_cout_flush(format_message(kernel_gettext("捕获不明原因字符串 [%s]，退回交互模式\n"), text.c_str()));
}

// Parses the line held by the scanner into one run list. False after a syntax error (already
// reported by the parser); the statements parsed before it are in the list.
bool parse_command_line(yy::mparser& parser, pcdata& body, const std::shared_ptr<ast>& runlist) {
    for (;;) {
        // Cleared before each parse, so a round that yields no unit cannot append the previous one
        // again.
        body.tree = nullptr;
        if (parser.parse() != 0) return false;
        std::shared_ptr<ast> unit = std::move(body.tree);
        if (!unit) continue;
        runlist->children.push_back(unit);
        runlist->set_loc();
        // The end-of-string unit is already in the list at this point and closes it.
        if (unit->kind == node_quib_end_of_string) return true;
    }
}

// Gives the body (and the scanner, when given) a source name until it goes out of scope.
class scoped_source_name {
public:
    scoped_source_name(pcdata& body, std::string name, yy::scanner* s = nullptr)
        : body_(body), scanner_(s), saved_(std::exchange(body.name, std::move(name))) {}
    scoped_source_name(const scoped_source_name&) = delete;
    scoped_source_name& operator=(const scoped_source_name&) = delete;
    // Runs during unwinding too, so the old name is back before an exception reaches the caller's
    // handler.
    ~scoped_source_name() {
        body_.name = saved_;
        if (scanner_) scanner_->source_name = saved_;
    }

private:
    pcdata& body_;
    yy::scanner* scanner_;
    std::string saved_;
};

// Runs a text unit by unit in the base workspace until its end or its first error.
// A batch run fails on an error value, and on a break or continue outside a loop, which is
// reported as an error although it yields its control value (even inside a called script).
bool ends_in_error(const value_ptr& result) {
    // Asked before the result is looked at, so a misplaced break or continue is taken even when
    // the unit also gave an error value.
    const bool misplaced = take_misplaced_loop_control();
    return misplaced || (result && result->type() == ZA_ERROR);
}

bool run_text_units(yy::scanner& s, pcdata& body) {
    yy::mparser parser = yy::make_printing_parser(s);
    for (;;) {
        body.tree = nullptr;
        int parsed = 0;
        // The node builders refuse some texts by exception, which the parser does not print.
        try {
            parsed = parser.parse();
        } catch (const std::exception& e) {
            write_to_cerr_flush(zelv::internal::error_text(e) + "\n");
            return false;
        }
        if (parsed != 0) return false;
        // Copied and not moved, so the body still holds the unit while it is being run.
        std::shared_ptr<ast> unit = body.tree;
        if (!unit) continue;
        if (unit->kind == node_quib_end_of_string) return true;
        body.make_current(unit);
        recheck_source_files();
        value_ptr result = run_statement(s, body, unit);
        if (ends_in_error(result)) return false;
        // An exit value ends the text early but counts as success.
        if (result && static_cast<int>(result->type()) == ZA_EXIT) return true;
    }
}

}  // namespace

yy::scanner& stdin_scanner() {
    static yy::scanner scanner("", &std::cout);
    return scanner;
}

void reset_stdin_scanner() {
    pcdata& base = base_pcdata();
    base.name = "stdin";
    base.caller = nullptr;
    yy::scanner& s = stdin_scanner();
    s.reset();
    s.in("\n");
    s.body = base_pcdata_ptr();
    s.scope = &base;
    s.next_line = 1;
    s.source_name = "stdin";
}

void set_class_invalidator(void (*invalidate_all)()) { class_invalidator = invalidate_all; }

// Run before each command is read. Persistent files are only marked as not fresh; their entries
// stay in the store.
void clear_command_caches(pcdata& body) {
    auto& store = InterpreterStore::instance();
    store.command_cache.clear();
    recheck_source_files();
    body.clear_func_syms();
    for (auto& [key, file] : store.persistent_files) file.fresh = false;
    if (class_invalidator) class_invalidator();
}

void add_command_script(const std::string& name) {
    auto& set = command_scripts();
    std::lock_guard lock(set.mutex);
    set.names.insert(name);
}

void unregister_command_scripts() {
    auto& set = command_scripts();
    std::lock_guard lock(set.mutex);
    // The mutex is not recursive and is held during the query, so the handler must not call back
    // into add_command_script or the other functions that lock it.
    for (const auto& name : set.names) F2KQuery("unregister_internal_script", const_cast<char*>(name.c_str()));
    set.names.clear();
}

// Drops the names without the unregister query, unlike unregister_command_scripts.
void forget_command_scripts() {
    auto& set = command_scripts();
    std::lock_guard lock(set.mutex);
    set.names.clear();
}

// Each round clears the caches, lowers the input flag, waits for a line, parses and runs it, then
// raises the output flag and waits for the acknowledgement. A wait that returns 0 ends the
// session. A round that throws joins the common recovery below the handlers.
int ReplLoop() {
    interpreter_hold hold;
    pcdata& base = *get_pcdata(scope_base);
    yy::scanner& s = stdin_scanner();
    s.command_input = true;
    auto& box = CommandMailbox::instance();
    {
        yy::mparser parser = yy::make_printing_parser(s);
        base.name = "stdin";
        while (!box.get_state_quit()) {
            bool failed = false;
            bool stray = false;
            std::string thrown;
            try {
                if (auto clear_stop = debugger().clear_stop_position) clear_stop();
                clear_command_caches(base);
                box.set_state_in(false);
                box.set_state_app(0);
                if (wait_for_input() == 0) break;

                const std::string line = box.committed_line();
                s.reset();
                s.in(line);
                // The hook may be unset, so it is tested before it is called; without it scanning
                // starts in condition 0.
                s.start(debugger().input_mode && debugger().input_mode() ? 6 : 0);
                s.next_line = 1;
                s.source_name = "stdin";
                s.body = base_pcdata_ptr();
                s.scope = &base;
                if (has_export_function("pl_rehash")) F2KQuery("pl_rehash", nullptr);

                auto runlist = std::make_shared<ast>(node_runlist);
                // A syntax error does not skip the run: the units parsed before it are still run
                // below.
                if (!parse_command_line(parser, base, runlist)) {
                    box.set_state_out(true);
                    reset_stdin_scanner();
                }
                base.tree = runlist;
                value_ptr result = run_statement(s, base, runlist);
                unregister_command_scripts();
                if (result && static_cast<int>(result->type()) == ZA_EXIT) break;
                if (!result || result->type() == ZA_ERROR) reset_stdin_scanner();
                box.set_state_out(true);
                if (wait_for_output_ack() == 0) break;
                // A round that ran through has already been acknowledged, so it must bypass the
                // recovery code after the handlers.
                continue;
            } catch (const std::exception& e) {
                // Leaves failed false, so the running frame is set back to the base only for
                // control requests and stray values.
                write_to_cerr_flush(zelv::internal::error_text(e) + "\n");
            } catch (const control_request& request) {
                // exit or quit from inside a statement: the session ends as at the top level.
                if (request.kind == control_request::quit && box.get_state_quit()) break;
                report_control_request(request);
                failed = true;
            } catch (const char* text) {
                failed = stray = true;
                // A null pointer can be thrown as well; it is shown as empty text.
                thrown = text ? text : "";
            } catch (const std::string& text) {
                failed = stray = true;
                thrown = text;
            } catch (...) {
                failed = stray = true;
            }
            if (stray) report_thrown_text(thrown);
            box.set_state_out(true);
            reset_stdin_scanner();
            if (failed) set_current_pcdata(&base);
            if (wait_for_output_ack() == 0) break;
        }
        reset_stdin_scanner();
        // Also reached by an exit value or a wait that returned 0, so the flag is set here for
        // whoever else reads the mailbox.
        box.set_state_quit(true);
    }
    return 0;
}

bool run_m_file(const std::string& path) {
    interpreter_hold hold;
    std::error_code ec;
    // Fails for a path that does not exist and resolves symbolic links, so the extension and
    // script name come from the target: a link run.m to main.m runs as main.
    const std::filesystem::path full = std::filesystem::canonical(path, ec);
    // A folder (or other non-file) named like a script is no script either.
    if (ec || !std::filesystem::is_regular_file(full, ec)) {
        write_to_cerr_flush(format_message(kernel_gettext("文件 '%s' 不存在。\n"), path.c_str()));
        return false;
    }
    const std::string ext = full.extension().string();
    if (ext != ".m" && ext != ".M") {
        write_to_cerr_flush(kernel_gettext("仅支持运行 M 文件。\n"));
        return false;
    }

    pcdata& base = base_pcdata();
    const std::string name = full.stem().string();
    auto sym = std::make_shared<symbol>(name, sym_mscript);
    sym->file = full.string();
    auto ref = std::make_shared<symref>(sym);
    base.tree = ref;
    base.make_current(ref);

    try {
        // With the hook set, the file runs as a script symbol and the hook gets a scanner that
        // holds only a newline.
        if (auto run = evaluator_hooks().eval_script) {
            yy::scanner s("\n", &std::cout);
            s.source_name = "stdin";
            s.body = base_pcdata_ptr();
            value_ptr result = run(s, base, ref, sym);
            return !ends_in_error(result);
        }
        // No script machinery yet: the file's statements run one after another in the base body.
        std::ifstream in(full, std::ios::binary);
        // Binary mode hands the line ends to the scanner unchanged.
        std::ostringstream text;
        text << in.rdbuf();
        yy::scanner s(text.str(), &std::cout);
        s.source_name = full.string();
        s.body = base_pcdata_ptr();
        s.scope = &base;
        scoped_source_name named(base, full.string());
        return run_text_units(s, base);
    } catch (const std::exception& e) {
        // Only std::exception is turned into a message and false; anything else thrown passes to
        // the caller.
        report_message(base, ref, zelv::internal::error_text(e), false);
        return false;
    }
}

bool run_command_text(const std::string& text) {
    interpreter_hold hold;
    pcdata& base = base_pcdata();
    // The added newline ends the last statement. The whole text also serves as the base frame's
    // name during the run.
    const std::string source = text + "\n";
    yy::scanner& s = stdin_scanner();
    s.reset();
    s.in(source);
    s.body = base_pcdata_ptr();
    s.scope = &base;
    scoped_source_name named(base, source, &s);
    // There is no handler here: what run_statement throws reaches the caller, after the old name
    // has been restored.
    return run_text_units(s, base);
}

}  // namespace zelv
