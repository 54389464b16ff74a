// pause: a timed or unbounded wait that an interrupt ends early, and its process-wide switch.
// ls: the system's ls program started with an argument vector (no shell sees the user's text).
// start_gdb: a terminal running gdb on this process, behind a developer setting.

#include "eval/pause_ls.hpp"

#include "eval/builtin_args.hpp"
#include "eval/nodes/process_services.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <system_error>
#include <vector>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace zelv {

namespace {

using builtin_args::is_statement_call;
using builtin_args::is_text;
using builtin_args::text_of;

bool pause_enabled = true;

bool stop_requested() {
    const auto& mailbox = CommandMailbox::instance();
    return mailbox.get_sigint() || mailbox.get_state_quit() || mailbox.get_system_stop();
}

// Waits on a predicate: a spurious wake-up waits on, and an interrupt that arrived before the
// wait ends it at once.
void pause_wait(double seconds) {
    auto& hub = event_hub::instance();
    wait_channel& channel = hub.channel("pause");
    hub.subscribe("pause", event_interrupt);
    std::unique_lock lock(channel.mutex);
    if (std::isinf(seconds)) {
        channel.cv.wait(lock, stop_requested);
        return;
    }
    // Durations beyond what the clock can hold wait as long as the clock allows.
    const double micros = std::min(seconds * 1e6, 1e17);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<long long>(micros));
    channel.cv.wait_until(lock, deadline, stop_requested);
}

std::shared_ptr<za_obj> state_text() { return std::make_shared<za_obj>(pause_enabled ? "on" : "off", ZA_CHAR); }

void pause_switch(const std::string& word, std::shared_ptr<za_obj>* result) {
    if (word == "on") pause_enabled = true;
    else if (word == "off") pause_enabled = false;
    else if (word == "query") {
        if (result) *result = state_text();
    } else {
        throw std::invalid_argument(kernel_gettext("不支持的输入，仅能输入 'on'，'off'，'query'。"));
    }
}

struct program_result {
    int status = 0;
    std::string out;
    std::string err;
};

// Each line of the program's text ends with "\n", the last one included.
void end_last_line(std::string& text) {
    if (!text.empty() && text.back() != '\n') text += '\n';
}

// Starts the program found on the search path with the argument vector; no shell is involved.
// 0 or the error number of the failed start.
int spawn_program(const std::string& program, const std::vector<std::string>& args,
                  const posix_spawn_file_actions_t& actions, pid_t& pid) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
}

// Starts the program with its streams on /dev/null and leaves it running; a thread of its own
// collects its exit status. False when it could not be started.
bool start_detached(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = spawn_program(words.front(), {words.begin() + 1, words.end()}, actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Starts the program found on the search path with the argument vector and collects both of
// its output streams, reading whichever has data so that neither pipe can fill and stall it.
program_result run_program(const std::string& program, const std::vector<std::string>& args) {
    int out_pipe[2], err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    if (pipe2(err_pipe, O_CLOEXEC) != 0) {
        const int e = errno;
        close(out_pipe[0]);
        close(out_pipe[1]);
        throw std::system_error(e, std::generic_category(), "pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    pid_t pid = 0;
    const int rc = spawn_program(program, args, actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    close(out_pipe[1]);
    close(err_pipe[1]);
    program_result result;
    if (rc != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        throw std::system_error(rc, std::generic_category(), program);
    }
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    char buffer[65536];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[k]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[k].fd);
                fds[k].fd = -1;
                --open_count;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
    end_last_line(result.out);
    end_last_line(result.err);
    return result;
}

}  // namespace

void builtin_pause(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.empty()) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    const std::optional<double> duration = in[0]->try_as_double();
    const bool is_duration = duration.has_value();
    double seconds = duration.value_or(0);
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    std::string word;
    if (!is_duration) {
        std::optional<std::string> text = in[0]->try_as_string();
        if (!text) throw std::invalid_argument(kernel_gettext("输入必须为数值变量或者字符串。"));
        word = std::move(*text);
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (is_statement_call(out)) {
        if (!is_duration) pause_switch(word, &out[0]);
        else if (pause_enabled && seconds > 0) std::thread(pause_wait, seconds).join();
        return;
    }
    out[0] = state_text();
    if (!is_duration) pause_switch(word, nullptr);
}

void builtin_ls(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    std::vector<std::string> args;
    for (const auto& v : in) {
        if (!v || !is_text(*v))
            throw std::invalid_argument(kernel_gettext("输入参数必须为字符向量或字符串标量。"));
        args.push_back(text_of(*v));
    }
    program_result result = run_program("ls", args);
    if (result.status != 0) throw std::runtime_error(result.err);
    if (is_statement_call(out)) write_to_cout_flush(result.out);
    else out[0] = std::make_shared<za_obj>(result.out.c_str(), ZA_CHAR);
}

namespace {

// The developer setting that enables start_gdb (module "developer", key "enable_start_gdb").
bool start_gdb_enabled() {
    return SettingsManager::getInstance().find<bool>("developer", "enable_start_gdb").value_or(false);
}

std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

void builtin_start_gdb(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    if (!is_statement_call(out)) throw std::invalid_argument("输出参数过多。");
    std::string prefix = "xterm -e";
    if (!in.empty()) {
        if (!in[0] || !is_text(*in[0])) throw std::invalid_argument("参数须为字符串");
        prefix = text_of(*in[0]);
    }
    if (!start_gdb_enabled())
        throw std::runtime_error(kernel_gettext(
            "start_gdb 仅供开发者使用，默认关闭；请在设置中将 developer 模块的 enable_start_gdb 设为 true。"));
    // The terminal's words, then gdb on the program file attached to this process: each an
    // argument of its own, so no text of the user's reaches a shell.
    std::vector<std::string> words = split_words(prefix);
    const char* folder = std::getenv("ZELV_PATH");
    words.push_back("gdb");
    words.push_back(std::string(folder ? folder : "") + "/zelvara");
    words.push_back(std::to_string(getpid()));
    if (!start_detached(words)) throw std::runtime_error("调试器启动失败。");
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

const std::string& start_gdb_help() {
    static const std::string text =
        "\nstart_gdb 启动调试器 gdb 调试当前进程。\n\n"
        "    供原生插件模块的开发者使用：start_gdb 打开一个终端，在其中运行 gdb 并附加到当前进程。\n"
        "    在 gdb 中为插件设置断点并继续运行后，从解释器调用该插件，gdb 即在断点处停下。\n"
        "    start_gdb(TERM) 在终端 TERM 中运行 gdb，例如 start_gdb('konsole -e')；默认为 'xterm -e'。\n\n"
        "    需要 xterm（或所给的终端）和 gdb，只能在 Linux 上使用。此命令默认关闭，须在设置中将\n"
        "    developer 模块的 enable_start_gdb 设为 true 后才可使用。\n";
    return text;
}

const std::string& ls_help() {
    static const std::string text = kernel_gettext(
        "\nls 列出文件夹内容。\n\n"
        "    ls 列出当前文件夹的内容。\n"
        "    ls name 列出与 name 相符的文件和文件夹。\n"
        "    list = ls(___) 返回列表；在 UNIX 系统上为系统命令的输出。\n"
        "    可以传入系统 ls 命令自己的选项，例如 ls -l 或 ls -alrt。\n");
    return text;
}

const std::string& pause_help() {
    static const std::string text = kernel_gettext(
        "\npause 暂停执行。\n\n"
        "    pause(n) 暂停 n 秒，n 为任意实数，多数系统上精度约为 0.01 秒。\n"
        "    pause(inf) 一直暂停，直到用户以键盘中断。\n"
        "    pause OFF 和 pause ON 关闭和打开此后的暂停。\n"
        "    pause QUERY 返回 'on' 或 'off'。\n"
        "    state = pause(___) 返回当前状态，不暂停。\n");
    return text;
}

}  // namespace zelv
