#include "eval/crash_handler.hpp"

#include "eval/nodes/process_services.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zelv {

namespace {

// Filled by install_crash_handlers, read-only afterwards (the handler reads it).
struct crash_context {
    char folder[4096] = {};
    long utc_offset = 0;
    char descriptions[32][96] = {};
    // The line said on standard error, translated: with the log's path, and without a log.
    char logged[512] = {};
    char not_logged[512] = {};
    // Where the front-end prints the kernel's text: standard output for the terminal and batch
    // front-ends, else -1.
    int output_fd = -1;
};
crash_context context;

// Set by the first fatal signal; a fault of another thread meanwhile waits for the process to end.
std::atomic<bool> crashing{false};

// A small appender into a fixed buffer; never allocates.
struct fixed_text {
    char* buf;
    std::size_t size;
    std::size_t len = 0;

    void add(const char* s) {
        while (*s && len + 1 < size) buf[len++] = *s++;
        buf[len] = '\0';
    }
    // Right-aligned in `width` columns, padded with `fill`.
    void add_number(long long v, int width = 0, char fill = '0') {
        char digits[24];
        int n = 0;
        const bool negative = v < 0;
        unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        do {
            digits[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u && n < 23);
        while (n < width && n < 23) digits[n++] = fill;
        if (negative) digits[n++] = '-';
        char out[25];
        int k = 0;
        while (n) out[k++] = digits[--n];
        out[k] = '\0';
        add(out);
    }
};

// Days since 1970-01-01 to year, month, day (proleptic Gregorian calendar).
void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

void write_all(int fd, const char* text, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, text, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

void write_text(int fd, const char* text) { write_all(fd, text, std::strlen(text)); }

// format with its "%s" replaced by the texts in turn.
void add_formatted(fixed_text& out, const char* format, const char* first, const char* second) {
    const char* texts[] = {first, second};
    int used = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && used < 2) {
            out.add(texts[used++]);
            ++p;
        } else {
            const char one[2] = {*p, '\0'};
            out.add(one);
        }
    }
}

// Ends the process by the signal itself, so that its parent sees a crash, not an exit status.
[[noreturn]] void end_by_signal(int sig) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(sig, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(128 + sig);
}

// Only async-signal-safe calls from here on (and a lock tried, never waited for): the process
// state may be broken.
void on_fatal_signal(int sig, siginfo_t*, void*) {
    if (crashing.exchange(true)) {
        for (;;) pause();
    }
    char path[4352] = {};
    bool logged = false;
    if (context.folder[0]) {
        fixed_text p{path, sizeof path};
        p.add(context.folder);
        p.add("/");
        const std::size_t stem = p.len;
        format_crash_log_name(path + stem, sizeof path - stem, std::time(nullptr), context.utc_offset, getpid());
        int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Another log of this process and second: number the name.
        char numbered[4400];
        for (int attempt = 1; fd < 0 && errno == EEXIST && attempt < 100; ++attempt) {
            fixed_text q{numbered, sizeof numbered};
            q.add(path);
            q.len -= 4;  // before ".log"
            q.buf[q.len] = '\0';
            q.add("_");
            q.add_number(attempt);
            q.add(".log");
            fd = ::open(numbered, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                fixed_text chosen{path, sizeof path};
                chosen.add(numbered);
            }
        }
        if (fd >= 0) {
            char head[160];
            fixed_text h{head, sizeof head};
            h.add(sig > 0 && sig < 32 && context.descriptions[sig][0] ? context.descriptions[sig] : "Unknown signal");
            h.add(" (SIGNUM = ");
            h.add_number(sig);
            h.add(")\n\n");
            write_all(fd, head, h.len);
            void* frames[128];
            const int n = backtrace(frames, 128);
            for (int i = 0; i < n; ++i) {
                char number[32];
                fixed_text f{number, sizeof number};
                f.add_number(i, 2, ' ');
                f.add("# ");
                write_all(fd, number, f.len);
                backtrace_symbols_fd(&frames[i], 1, fd);
            }
            write_text(fd, "\n");
            ::close(fd);
            logged = true;
        }
    }
    // What the program wrote before the crash, then the one line that names the log.
    io::flush_displayed_after_crash(context.output_fd, 1000);
    const char* description = sig > 0 && sig < 32 && context.descriptions[sig][0] ? context.descriptions[sig] : "Unknown signal";
    char line[5120];
    fixed_text l{line, sizeof line};
    l.add("zelvara: ");
    add_formatted(l, logged ? context.logged : context.not_logged, description, path);
    l.add("\n");
    write_all(STDERR_FILENO, line, l.len);
    end_by_signal(sig);
}

// ---- SIGINT ----

int interrupt_pipe[2] = {-1, -1};
std::thread interrupt_watcher;

void watch_interrupts() {
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(interrupt_pipe[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == 'q') return;
        event_hub::instance().notify_event(event_interrupt);
    }
}

}  // namespace

const std::map<int, std::string>& crash_signals() {
    static const std::map<int, std::string> table{
        {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"},
        {SIGFPE, "SIGFPE"}, {SIGSEGV, "SIGSEGV"}, {SIGPIPE, "SIGPIPE"},
    };
    return table;
}

std::size_t format_crash_log_name(char* buf, std::size_t size, std::time_t t, long utc_offset, pid_t pid) {
    fixed_text out{buf, size};
    if (size == 0) return 0;
    buf[0] = '\0';
    out.add("zelvara_crash_");
    const long long local = static_cast<long long>(t) + utc_offset;
    long long days = local / 86400;
    long long secs = local % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    long long y;
    unsigned m, d;
    civil_from_days(days, y, m, d);
    out.add_number(y, 4);
    out.add("_");
    out.add_number(m, 2);
    out.add("_");
    out.add_number(d, 2);
    out.add("_");
    out.add_number(secs / 3600, 2);
    out.add("_");
    out.add_number(secs / 60 % 60, 2);
    out.add("_");
    out.add_number(secs % 60, 2);
    out.add("_");
    out.add_number(pid);
    out.add(".log");
    return out.len;
}

void prune_crash_logs(const std::string& folder, long retention_days, long max_files) {
    if (folder.empty() || retention_days < 1 || max_files < 1) return;
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, fs::path>> logs;
    // Read with readdir: only the crash logs' names become paths.
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::string_view name = entry->d_name;
            if (name.rfind("zelvara_crash_", 0) != 0 || !name.ends_with(".log")) continue;
            const fs::path path = fs::path(folder) / entry->d_name;
            std::error_code probe;
            if (!fs::is_regular_file(path, probe)) continue;
            const auto time = fs::last_write_time(path, probe);
            if (!probe) logs.emplace_back(time, path);
        }
        closedir(listing);
    }
    std::sort(logs.begin(), logs.end());
    const auto oldest_kept = fs::file_time_type::clock::now() - std::chrono::hours(24 * retention_days);
    // Room is left for one more, as for the ordinary logs.
    std::size_t excess = logs.size() >= static_cast<std::size_t>(max_files) ? logs.size() - max_files + 1 : 0;
    for (const auto& [time, path] : logs) {
        if (excess == 0 && time >= oldest_kept) break;
        std::error_code removed;
        fs::remove(path, removed);
        if (excess > 0) --excess;
    }
}

void install_crash_handlers() {
    std::string folder;
    if (has_export_function("local_cache_dir_u")) F2KQueryInplace("local_cache_dir_u", nullptr, &folder);
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    // Crash logs are kept by the rules of the ordinary logs.
    auto& settings = SettingsManager::getInstance();
    const auto setting = [&settings](const char* key, long fallback) {
        return settings.find<long>("worker", key).value_or(fallback);
    };
    prune_crash_logs(folder, setting("log_retention_days", 30), setting("log_max_files", 150));
    std::snprintf(context.folder, sizeof context.folder, "%s", folder.c_str());
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&now, &tm)) context.utc_offset = tm.tm_gmtoff;
    for (const auto& [sig, name] : crash_signals())
        if (sig > 0 && sig < 32) std::snprintf(context.descriptions[sig], sizeof context.descriptions[sig], "%s", strsignal(sig));
    std::snprintf(context.logged, sizeof context.logged, "%s", kernel_gettext("程序崩溃（%s），崩溃日志：%s"));
    std::snprintf(context.not_logged, sizeof context.not_logged, "%s",
                  kernel_gettext("程序崩溃（%s），未能写入崩溃日志。"));
    const char* frontend = std::getenv("ZELV_FRONTEND");
    const std::string_view chosen = frontend ? frontend : "";
    context.output_fd = chosen == "libzv_io_noninteractive.so" || chosen == "libzv_io_console.so" ? STDOUT_FILENO : -1;
    // The first backtrace loads the unwinder; doing it here keeps allocation out of the handler.
    void* frames[4];
    backtrace(frames, 4);

    // The handler runs on its own stack, so that a stack overflow of this thread is logged too.
    static char alternate_stack[1 << 16];
    stack_t ss{};
    ss.ss_sp = alternate_stack;
    ss.ss_size = sizeof alternate_stack;
    sigaltstack(&ss, nullptr);

    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sa.sa_sigaction = on_fatal_signal;
    for (const auto& [sig, name] : crash_signals()) {
        int rc;
        if (sig == SIGPIPE) {
            struct sigaction ignore {};
            sigemptyset(&ignore.sa_mask);
            ignore.sa_handler = SIG_IGN;
            rc = sigaction(sig, &ignore, nullptr);
        } else {
            rc = sigaction(sig, &sa, nullptr);
        }
        if (rc != 0) std::fputs("Error: sigaction failed! \n", stderr);
    }
}

void on_interrupt_signal(int) {
    const int saved = errno;
    CommandMailbox::instance().set_sigint(true);
    if (interrupt_pipe[1] >= 0) {
        const char c = 'i';
        [[maybe_unused]] const ssize_t n = ::write(interrupt_pipe[1], &c, 1);
    }
    errno = saved;
}

void install_interrupt_handler() {
    if (interrupt_pipe[0] < 0 && pipe2(interrupt_pipe, O_CLOEXEC) == 0) {
        // A full pipe drops the wake-up instead of blocking the handler; waiters are woken anyway.
        fcntl(interrupt_pipe[1], F_SETFL, O_NONBLOCK);
        interrupt_watcher = std::thread(watch_interrupts);
    }
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = on_interrupt_signal;
    sigaction(SIGINT, &sa, nullptr);
}

void remove_interrupt_handler() {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = SIG_DFL;
    sigaction(SIGINT, &sa, nullptr);
    if (interrupt_pipe[1] >= 0) {
        const char c = 'q';
        while (::write(interrupt_pipe[1], &c, 1) < 0 && errno == EINTR) {
        }
        if (interrupt_watcher.joinable()) interrupt_watcher.join();
        ::close(interrupt_pipe[0]);
        ::close(interrupt_pipe[1]);
        interrupt_pipe[0] = interrupt_pipe[1] = -1;
    }
}

}  // namespace zelv
