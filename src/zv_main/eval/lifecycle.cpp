#include "eval/lifecycle.hpp"

#include "eval/crash_handler.hpp"
#include "eval/classes/class_support.hpp"
#include "eval/interpreter_loop.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/plugins/plugin_loader.hpp"
#include "eval/plugins/toolbox_registry.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/plain_values.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>
#include <zelvara/zv_core/program_file.hpp>

#include <dlfcn.h>
#include <getopt.h>
#include <libintl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

// Under the leak checker the values are not kept at exit (see keep_base_values_at_exit).
#if defined(__SANITIZE_ADDRESS__)
#define ZV_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_LEAK_CHECKED 1
#endif
#endif

namespace zelv {

namespace {

std::string& builtin_library() {
    static std::string name;
    return name;
}

// The word getopt failed on. A word it consumed is the one before optind; otherwise the one it
// was examining (optind before the call, 1 for 0). Positional words skipped on the way (getopt
// moves them to the end) are never named.
std::string failing_word(int argc, char** argv, int index_before) {
    const int start = index_before == 0 ? 1 : index_before;
    const int i = optind > start ? optind - 1 : start;
    return i < argc && argv[i] ? argv[i] : "";
}

void init_script_path() {
    bool loaded = false;
    if (has_export_function("pl_loadpath")) F2KQueryInplace("pl_loadpath", nullptr, &loaded);
    if (loaded || !has_export_function("pl_prependpath_r")) return;
    std::string folder;
    ugetfullpath(software_root() + "/scripts", folder);
    F2KQuery("pl_prependpath_r", const_cast<char*>(folder.c_str()));
}

void run_config_script() {
    pcdata& base = base_pcdata();
    const std::string saved = base.name;
    base.name = "file";
    try {
        run_m_file(software_root() + "/config/config.m");
    } catch (...) {
        // A control request thrown while config.m runs ends the script, not the start-up.
    }
    base.name = saved;
    write_to_cout_flush("");
}

// Inside a catch block: whether the exception being handled is a control request, which the
// gateways of modules let pass.
bool handling_control_request() {
    try {
        throw;
    } catch (const control_request&) {
        return true;
    } catch (...) {
        return false;
    }
}

// at_exit: the process ends next.
void clear_interpreter_state(bool at_exit = false) {
    interpreter_hold hold;
    InterpreterStore::instance().clear();
    if (at_exit) keep_base_values_at_exit(base_pcdata());
    base_pcdata().clear();
    function_handle_cache::instance().clear();
}

// Runs a batch body; a quit request ends the run as asked for, every other escape is a failure.
template <class F>
bool run_batch_body(F body) {
    try {
        return body();
    } catch (const control_request& request) {
        return request.kind == control_request::quit;
    } catch (const std::exception& e) {
        // An error nothing else reported ends the run, but never silently.
        write_to_cerr_flush(zelv::internal::error_text(e) + "\n");
        return false;
    } catch (...) {
        return false;
    }
}

// The front-end threads of the run that is on, for end_run_at_exit.
struct run_threads {
    std::atomic<bool> on{false};
    pthread_t output{};
    pthread_t input{};
    bool has_input = false;
};
constinit run_threads running_run;

// A process exit while a run is on (a module or a library ending the process from inside a
// command) would otherwise unload the front-end and the libraries under the threads that still
// use them, with the run's last output unprinted: the front-end threads are told to stop, print
// what is left and end, and the interrupt and path watchers stop, before the other exit
// handlers run.
void end_run_at_exit() {
    if (!running_run.on.exchange(false)) return;
    CommandMailbox::instance().set_state_quit(true);
    const pthread_t self = pthread_self();
    if (running_run.has_input && !pthread_equal(self, running_run.input)) {
        // It looks at the quit flag between polls; one waiting at a prompt is not waited for.
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_sec += 1;
        pthread_timedjoin_np(running_run.input, nullptr, &until);
    }
    if (!pthread_equal(self, running_run.output)) pthread_join(running_run.output, nullptr);
    remove_interrupt_handler();
    stop_path_watchers();
}

// From here until end_run the run's threads are ended by an exit from inside the run. The exit
// handler is installed after the front-end's own, so that it runs before that one.
void begin_run(pthread_t output, const pthread_t* input) {
    static const bool installed = std::atexit(end_run_at_exit) == 0;
    (void)installed;
    running_run.output = output;
    running_run.has_input = input != nullptr;
    if (input) running_run.input = *input;
    running_run.on.store(true);
}

void end_run() { running_run.on.store(false); }

// Joins the output thread after the quit flag is set, then stops the interpreter.
void end_batch_run(pthread_t output_thread) {
    end_run();
    reset_stdin_scanner();
    CommandMailbox::instance().set_state_quit(true);
    pthread_join(output_thread, nullptr);
    stop_interpreter();
}

}  // namespace

namespace {
std::atomic<bool> exit_status_requested{false};
std::atomic<int> exit_status{0};
}  // namespace

void request_exit_status(int status) {
    exit_status = status;
    exit_status_requested = true;
}

bool requested_exit_status(int& status) {
    if (!exit_status_requested) return false;
    status = exit_status;
    return true;
}

void keep_base_values_at_exit(pcdata& base) {
#ifdef ZV_LEAK_CHECKED
    // The checker does not look inside the blocks that the value model maps itself, so what a
    // large kept array holds would be reported lost: checked runs destroy the values instead.
    (void)base;
#else
    if (!base.symbols) return;
    for (const auto& entry : *base.symbols)
        if (entry.second && entry.second->type == sym_variable && !goes_without_effect(*entry.second->value, 32)) return;
    // Reachable to the end, never destroyed: the process ends next.
    static auto* const kept = new std::vector<std::shared_ptr<za_obj>>();
    for (auto& entry : *base.symbols)
        if (entry.second && entry.second->type == sym_variable) kept->push_back(std::move(entry.second->value));
#endif
}

std::string root_of_program_path(const std::string& path) {
    const auto last = path.find_last_of("/\\");
    if (last == std::string::npos || last == 0) return {};
    const auto second = path.find_last_of("/\\", last - 1);
    if (second == std::string::npos) return {};
    return path.substr(0, second);
}

std::string software_root() {
    std::error_code ec;
    const std::string& exe = zelv::program_file(ec);
    return ec ? std::string() : root_of_program_path(exe);
}

const std::string& builtin_library_name() { return builtin_library(); }

command_line parse_command_line(int argc, char** argv) {
    command_line cl;
    static const option long_options[] = {
        {"nodesktop", no_argument, nullptr, 1},
        {"desktop", no_argument, nullptr, 2},
        {"help", no_argument, nullptr, 'h'},
        {"noopenfile", no_argument, nullptr, 4},
        {nullptr, 0, nullptr, 0},
    };
    auto fail = [&cl](const std::string& text) { cl.error_text = text; };
    optind = 0;
    opterr = 0;
    for (;;) {
        const int before = optind;
        const int c = getopt_long_only(argc, argv, ":hr:s:m:", long_options, nullptr);
        if (c == -1) break;
        switch (c) {
            case 1:
            case 2:
                if (cl.desktop_choice_seen) {
                    fail(kernel_gettext("不能同时指定或重复指定 -desktop 和 -nodesktop 选项。"));
                    return cl;
                }
                cl.console = c == 1;
                cl.desktop_choice_seen = true;
                break;
            case 'h': cl.want_help = true; break;
            case 4: cl.no_open_file = true; break;
            case 'r':
            case 's':
                if (cl.command_seen) {
                    fail(kernel_gettext("不能重复指定 -r/-s 选项。若要执行多条指令请用分号连接。"));
                    return cl;
                }
                if (cl.script_seen) {
                    fail(kernel_gettext("不能同时指定 -r/-s 选项与 -m 选项。"));
                    return cl;
                }
                cl.batch = cl.command_seen = true;
                cl.command_text = optarg ? optarg : "";
                break;
            case 'm':
                if (cl.script_seen) {
                    fail(kernel_gettext("不能重复指定 -m 选项。"));
                    return cl;
                }
                if (cl.command_seen) {
                    fail(kernel_gettext("不能同时指定 -r/-s 选项与 -m 选项。"));
                    return cl;
                }
                cl.batch = cl.script_seen = true;
                cl.script_path = optarg ? optarg : "";
                break;
            case ':':
                fail(format_message(kernel_gettext("选项 '%s' 缺少参数。"), failing_word(argc, argv, before).c_str()));
                return cl;
            default:
                fail(format_message(kernel_gettext("输入中含有未识别的选项 '%s'。"),
                                    failing_word(argc, argv, before).c_str()));
                return cl;
        }
    }
    for (int i = optind; i < argc; ++i) {
        if (!cl.open_file_list.empty()) cl.open_file_list += '\n';
        cl.open_file_list += argv[i];
    }
    return cl;
}

void select_frontend(const command_line& cl) {
    if (cl.batch) {
        setenv("ZELV_FRONTEND", "libzv_io_noninteractive.so", 1);
    } else if (cl.console) {
        // A front-end chosen in the environment wins over the terminal one.
        setenv("ZELV_FRONTEND", "libzv_io_console.so", 0);
    } else {
        const std::string root = software_root();
        if (cl.desktop_choice_seen) setenv("ZELV_FRONTEND", "", 1);
        setenv("QT_PLUGIN_PATH", (root + "/qtplugins").c_str(), 0);
        setenv("QT_QPA_PLATFORM_PLUGIN_PATH", (root + "/qtplugins/platforms").c_str(), 0);
        setenv("QT_QPA_PLATFORM", "xcb", 0);
        setenv("QT_QPA_PLATFORMTHEME", "", 0);
    }
}

// Whether the desktop front-end can be loaded; it is kept loaded for the front-end loader.
bool desktop_installed() { return dlopen("libzv_io_qt.so", RTLD_LAZY) != nullptr; }

// Whether the window system the desktop would open is reachable; the GUI library ends the process
// when it is not.
bool display_reachable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string name = platform ? platform : "";
    const char* needed = nullptr;
    if (name.empty() || name.rfind("xcb", 0) == 0) needed = "DISPLAY";
    else if (name.rfind("wayland", 0) == 0) needed = "WAYLAND_DISPLAY";
    if (!needed) return true;
    const char* value = std::getenv(needed);
    return value && *value;
}

void fall_back_without_desktop() {
    const char* chosen = std::getenv("ZELV_FRONTEND");
    if ((chosen && *chosen) || (display_reachable() && desktop_installed())) return;
    // Said once, instead of failing on the libraries of a desktop that is not there.
    std::cerr << kernel_gettext("图形界面尚未提供，启动字符界面。") << std::endl;
    setenv("ZELV_FRONTEND", "libzv_io_console.so", 1);
}

void print_usage() {
    const char* const lines[] = {
        "",
        "用法：zelvara [OPTIONS]",
        "",
        "启动Zelvara软件，默认情况下启动图形用户界面，可以通过更改启动选项来满足不同启动要求。",
        "",
        "支持的选项：",
        "",
        "    -h               - 显示帮助文本。",
        "    -desktop         - 启动图形前端（默认）。",
        "    -nodesktop       - 启动字符前端，和 -desktop 互斥。",
        "    -s COMMAND       - 使用Zelvara运行 COMMAND 语句，运行结束后退出。",
        "                       若 COMMAND 包含空格，请使用引号将其包含，和 -m 选项互斥。",
        "    -r COMMAND       - 与 -s COMMAND 相同。",
        "    -m MSCRIPT       - 使用Zelvara运行 MSCRIPT 脚本中的内容，运行结束后退出。",
        "                       和 -s 或 -r 选项互斥。",
    };
    for (const char* line : lines) std::cout << (*line ? kernel_gettext(line) : "") << '\n';
    std::cout << '\n';
    std::cout.flush();
}

void set_message_language() {
    // No setting: the messages stay in their source language.
    apply_message_language(SettingsManager::getInstance().find<std::string>("worker", "language").value_or(""));
}

void apply_message_language(const std::string& language) {
    // Numbers are written and read the same way whatever the language.
    std::setlocale(LC_NUMERIC, "C");
    if (language.empty()) return;
    setenv("LANGUAGE", language.c_str(), 1);
    setenv("LC_MESSAGES", language.c_str(), 1);
    // gettext reads LANGUAGE only when the message locale is not "C".
    if (!std::setlocale(LC_MESSAGES, language.c_str()) && !std::setlocale(LC_MESSAGES, (language + ".UTF-8").c_str()))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
}

void start_interpreter() {
    builtin_library() = "libzv_builtin.so";
    load_shared_library(builtin_library());
    BuiltinFunction zeros = nullptr;
    if (!lookup_shared_function("zeros", zeros)) {
        builtin_library() = "libzelv_builtin.so";
        load_shared_library(builtin_library());
        if (!lookup_shared_function("zeros", zeros)) builtin_library().clear();
    }
    global::set_core_query_function(F2KQuery, K2FQuery);
    global::set_passing_exception_test(handling_control_request);
    install_class_support();
    install_crash_handlers();
    init_script_path();
    load_required_plugins();
    ToolboxRegistry::instance().load_all();
    reset_stdin_scanner();
    run_config_script();
    write_to_cout_flush("");
}

void run_interactive() {
    start_interpreter();
    reload_frontend();
    pthread_t input_thread{};
    pthread_t output_thread{};
    pthread_create(&input_thread, nullptr, start_inputer, nullptr);
    pthread_create(&output_thread, nullptr, start_outputer, nullptr);
    begin_run(output_thread, &input_thread);
    install_interrupt_handler();
    ReplLoop();
    end_run();
    pthread_join(input_thread, nullptr);
    pthread_join(output_thread, nullptr);
    remove_interrupt_handler();
    stop_interpreter();
}

bool run_command_mode(const std::string& text) {
    start_interpreter();
    reload_frontend();
    pthread_t output_thread{};
    pthread_create(&output_thread, nullptr, start_outputer, nullptr);
    begin_run(output_thread, nullptr);
    bool ok = true;
    if (!CommandMailbox::instance().get_state_quit()) {
        pcdata& base = base_pcdata();
        const std::string saved = base.name;
        base.name = "string";
        ok = run_batch_body([&] { return run_command_text(text); });
        base.name = saved;
    }
    end_batch_run(output_thread);
    return ok;
}

bool run_file_mode(const std::string& path) {
    start_interpreter();
    reload_frontend();
    pthread_t output_thread{};
    pthread_create(&output_thread, nullptr, start_outputer, nullptr);
    begin_run(output_thread, nullptr);
    bool ok = true;
    if (!CommandMailbox::instance().get_state_quit()) {
        ok = run_batch_body([&] { return run_m_file(path); });
    }
    end_batch_run(output_thread);
    return ok;
}

void stop_interpreter() {
    // The path watchers call into this library, which is closed after the run.
    stop_path_watchers();
    clear_interpreter_state(true);
    clear_class_definitions();
    ToolboxRegistry::instance().unload_all();
    unload_manual_plugins();
    // The process ends after this: withdrawing every builtin, here and again in the builtin
    // libraries' exit handlers, would only rewrite tables nothing reads again. The library is
    // still closed here, so whatever its closing runs runs when it did.
    keep_builtin_tables_to_exit();
    if (!builtin_library().empty()) close_shared_library(builtin_library());
    clear_interpreter_state();
}

void finalize_interpreter_data() { clear_interpreter_state(); }

}  // namespace zelv
