#pragma once
// The interpreter thread's command loop and the routines that start-up shares with it.
//
// A command line is parsed unit by unit into one node_runlist (each unit keeps its statements'
// `out` display flags as the parser set them), made the base body's `tree`, and evaluated with
// run_statement (eval/nodes/evaluator.hpp) in the base workspace.

#include <zelvara/zv_core/workspace_lock.hpp>

#include <memory>
#include <set>
#include <string>

namespace yy {
class scanner;
}

namespace zelv {

class ast;
class pcdata;
class za_obj;

// The interpreter thread's hold of the workspace lock over a run (the command loop, -r and -m
// runs): it waits for the lock without giving up, and only wait_for_input lets it go meanwhile.
class interpreter_hold {
public:
    interpreter_hold() { workspace_lock::instance().take(1); }
    ~interpreter_hold() { workspace_lock::instance().unlock(); }
    interpreter_hold(const interpreter_hold&) = delete;
    interpreter_hold& operator=(const interpreter_hold&) = delete;
};

// The process-wide language scanner of typed commands, bound to the base workspace.
yy::scanner& stdin_scanner();

// Runs commands until quit; always 0.
int ReplLoop();

// Points the language scanner at an empty line of the base workspace ("stdin").
void reset_stdin_scanner();

// Start of every command: the parsed-script cache, the body's cached function bindings, the
// freshness of persistent variables and the validity of classes (but "handle").
void clear_command_caches(pcdata& body);

// Installed by the class machinery: marks every class but "handle" invalid.
void set_class_invalidator(void (*invalidate_all)());

// Runs a script file in the base workspace ("-m" and config.m). A missing file or one that is
// not an M file gives one message on the error stream. Standard exceptions are reported; the
// thrown control requests pass to the caller. True when the script ran without an error. The
// script runs through the evaluator's eval_script hook; until one is installed its text is run
// statement by statement like a command text.
bool run_m_file(const std::string& path);

// Internal scripts registered during the current command; unregistered after it.
void add_command_script(const std::string& name);
void unregister_command_scripts();
// Empties the set without unregistering anything.
void forget_command_scripts();

}  // namespace zelv
