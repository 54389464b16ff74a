// The exported entry of the interpreter library: the command line, the run mode and the exit
// status (0 normal end or usage, 1 command-line error, a batch run that ended with an error or
// output that could not be written, 42 restart requested, else the status exit or quit gave).
#include "eval/lifecycle.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <libintl.h>
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <string>

namespace {
// Set when zelv_main's result is the status that exit or quit gave.
bool status_given_by_exit = false;
}  // namespace

// Whether the last result of zelv_main is a status that exit or quit gave, rather than one of the
// interpreter's own (the launcher does not take such a status of 42 for a restart request).
extern "C" int zelv_status_given_by_exit() { return status_given_by_exit ? 1 : 0; }

extern "C" int zelv_main(int argc, char** argv) {
    using namespace zelv;
    // A reader that goes away (zelvara ... | head) makes writes fail; it must never kill the run,
    // not even while the builtin libraries load and report.
    signal(SIGPIPE, SIG_IGN);
    set_message_language();

    std::string data_dir;
    if (has_export_function("local_data_dir_u")) F2KQueryInplace("local_data_dir_u", nullptr, &data_dir);
    if (!data_dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directory(data_dir, ec);
    }
    const std::string locale_dir = software_root() + "/locale";
    bindtextdomain("bison-runtime", locale_dir.c_str());
    bind_textdomain_codeset("bison-runtime", "UTF-8");

    const command_line cl = parse_command_line(argc, argv);
    if (!cl.error_text.empty()) {
        std::cerr << cl.error_text << std::endl;
        return 1;
    }
    if (cl.want_help) {
        print_usage();
        return 0;
    }
    auto& box = CommandMailbox::instance();
    if (!cl.no_open_file && !cl.open_file_list.empty()) box.set_initial_openfile(cl.open_file_list.c_str());

    int status = 0;
    select_frontend(cl);
    if (cl.batch) {
        const bool ok = cl.script_seen ? run_file_mode(cl.script_path) : run_command_mode(cl.command_text);
        status = ok ? 0 : 1;
    } else {
        fall_back_without_desktop();
        run_interactive();
    }

    if (box.output_failed()) return 1;
    const int restart = box.get_restart_code();
    if (restart != 0) {
        box.set_restart_code(0);
        if (restart == 1) return 42;
    }
    status_given_by_exit = requested_exit_status(status);
    return status;
}
