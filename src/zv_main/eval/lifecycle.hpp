#pragma once
// The interpreter's life from the command line to its end: options, run modes, start-up and
// shutdown.

#include <string>

namespace zelv {

class pcdata;

// What the command line asked for.
struct command_line {
    bool want_help = false;
    bool console = false;
    bool desktop_choice_seen = false;
    bool batch = false;
    bool script_seen = false;
    bool command_seen = false;
    bool no_open_file = false;
    std::string command_text;
    std::string script_path;
    // Not empty after the first failed check; parsing stops there.
    std::string error_text;
    // Positional arguments joined with "\n".
    std::string open_file_list;
};

command_line parse_command_line(int argc, char** argv);
void print_usage();
// Sets "ZELV_FRONTEND" (and for the desktop the Qt plug-in variables) for the run mode; an
// inherited value is kept unless the mode overrides it (batch modes and -desktop).
void select_frontend(const command_line& cl);
// With the desktop chosen (no front-end set) but not installed: one notice, and the terminal one.
void fall_back_without_desktop();

// The installation root: the canonical program path without its last two components.
std::string software_root();
// The root of a given program path ('/' and '\\' both separate); empty with fewer than two
// separators.
std::string root_of_program_path(const std::string& path);

// The builtin aggregator library that start_interpreter loaded ("" when none provides "zeros").
const std::string& builtin_library_name();

// The status that exit(status) or `quit status` asked the process to end with; false when none did.
void request_exit_status(int status);
bool requested_exit_status(int& status);

void start_interpreter();
void run_interactive();
// The batch modes: true when the run ended without an uncaught error.
bool run_command_mode(const std::string& text);
bool run_file_mode(const std::string& path);
void stop_interpreter();
void finalize_interpreter_data();
// At the end of the process, before base's variables are dropped: when none of their values can
// run anything or release anything but memory as it goes (numbers, texts, logicals, sparse
// arrays, cells and structs of only those), they are taken out and held for the rest of the
// process instead of freed; otherwise nothing changes.
void keep_base_values_at_exit(pcdata& base);

// Runs a command text unit by unit in the base workspace until its end or its first error
// (syntax errors included); true when none occurred.
bool run_command_text(const std::string& text);

// Chooses the message language once, before any thread starts: LANGUAGE and LC_MESSAGES only;
// numbers are always formatted and read in the "C" locale.
void set_message_language();
// The same for a given language text (empty: nothing but the numeric locale).
void apply_message_language(const std::string& language);

}  // namespace zelv
