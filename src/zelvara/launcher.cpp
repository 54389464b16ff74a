// zelvara: the program users start. By default it runs the interpreter and starts the program
// anew when the interpreter asks for a restart (status 42 that exit or quit did not give); with
// -nolauncher it loads the interpreter library and runs zelv_main, and its status is the result.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "idle_wait.hpp"

namespace {

constexpr int restart_status = 42;
constexpr const char* main_library = "libzv_main.so";
constexpr const char* value_library = "libzv_core.so";
// The canonical path of the running program: the kernel's link to it when that still names the
// program's file (a path without links, "." or ".."), read once rather than a component at a time.
bool program_path(char (&buf)[PATH_MAX]) {
    const ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n > 0 && n < PATH_MAX && buf[0] == '/') {
        buf[n] = '\0';
        struct stat program, named;
        if (stat("/proc/self/exe", &program) == 0 && stat(buf, &named) == 0 && program.st_dev == named.st_dev &&
            program.st_ino == named.st_ino)
            return true;
    }
    return realpath("/proc/self/exe", buf) != nullptr;
}

// The canonical path of the running program with its last two components removed.
std::string install_root() {
    char buf[PATH_MAX];
    if (!program_path(buf)) return {};
    std::string path(buf);
    auto last = path.find_last_of("/\\");
    if (last == std::string::npos || last == 0) return {};
    auto second = path.find_last_of("/\\", last - 1);
    if (second == std::string::npos) return {};
    return path.substr(0, second);
}

// How idle threads of the process's one OpenMP team (the elementwise kernels' and BLAS's) wait.
// LAPACK runs its steps as many short parallel regions one after another, and a team that sleeps
// between them pays a wake-up of every thread for each: where the team finds its processors free,
// its threads spin for a short while (the count is in the runtime's spin steps, a pause instruction
// each, some 10 to 40 ns: about a millisecond at most, against the runtime's own default of
// several), then sleep. On a busy machine spinning threads keep the processors from the team's
// own threads that have work, which then wait for their turn in every region (measured: svd of
// 1000 x 1000 and the moving-window kernels ten to twenty times slower on 15 processors at a load
// of 30 to 90), while a sleeping thread is run at once when woken: there the threads sleep at
// once. The machine is judged when the program starts, by the last minute's load average. The
// runtime reads the setting when the interpreter library brings it in, so it is set before; a
// user's own choice of either setting stays.
constexpr const char* idle_spin_count = "30000";

// Whether the team's threads would find free the processors this process may run on, by the last
// minute's load average; not when either cannot be read.
bool team_finds_free_processors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    const long processors = CPU_COUNT(&allowed);
    double load = 0;
    FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f) return false;
    const bool read = std::fscanf(f, "%lf", &load) == 1;
    std::fclose(f);
    return read && zelvara_launcher::team_finds_free_processors(
                       load, processors, zelvara_launcher::team_size(std::getenv("OMP_NUM_THREADS"), processors));
}

void choose_idle_wait() {
    if (std::getenv("OMP_WAIT_POLICY") || std::getenv("GOMP_SPINCOUNT")) return;
    if (team_finds_free_processors()) setenv("GOMP_SPINCOUNT", idle_spin_count, 0);
    else setenv("OMP_WAIT_POLICY", "passive", 0);
}

// Set when zelv_main's result is a restart request: the program then starts anew once this run
// has ended as any run ends (exit handlers and the libraries' destructors have run).
bool restart_requested = false;

int run_main_process(int argc, char** argv) {
    // Drop "-nolauncher"; zelv_main sees the program path first.
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
    argv[argc] = nullptr;

    const std::string root = install_root();
    setenv("ZELV_PATH", root.c_str(), 0);
    setenv("ZELV_PLUGIN_PATH", root.c_str(), 0);
    choose_idle_wait();

    // The value library is opened on its own first: the loader then looks up the symbols of its
    // dependencies (the Unicode libraries' thousands among them) in its short list of libraries
    // rather than the interpreter library's long one. Nothing binds differently: no library
    // before it in the long list defines a symbol it or its dependencies use. The interpreter
    // library keeps it loaded, so it is closed with that library, as before.
    void* values = dlopen(value_library, RTLD_LAZY);
    // Calls between the libraries bind when first made: most of the tens of thousands are never
    // made in a run.
    void* lib = dlopen(main_library, RTLD_LAZY);
    if (values) dlclose(values);
    if (!lib) {
        const char* why = dlerror();
        std::printf("dlerror(): %s\n", why ? why : "");
        std::printf("Zelvara main library open failure.\n");
        return 1;
    }
    using entry_fn = int (*)(int, char**);
    auto entry = reinterpret_cast<entry_fn>(dlsym(lib, "zelv_main"));
    if (!entry) {
        std::printf("Cannot find main in %s\n", main_library);
        dlclose(lib);
        return 1;
    }
    const int status = entry(argc, argv);
    if ((status & 0xff) == restart_status) {
        using given_fn = int (*)();
        auto given = reinterpret_cast<given_fn>(dlsym(lib, "zelv_status_given_by_exit"));
        restart_requested = !(given && given());
    }
    std::fflush(nullptr);
    dlclose(lib);
    return status;
}

// The launcher role runs the interpreter in its own process: a supervising second process would
// cost every start a fork and a second process to end, for a restart on request, which is done
// here by starting the program anew in the same process. That start sees what the first one saw:
// the environment, working folder, signal dispositions and mask and the descriptors the program
// was started with. The new program learns from this variable, which it removes at once, that it
// is a restart.
constexpr const char* restart_marker = "ZELV_LAUNCHER_RESTART=1";
constexpr const char* restart_marker_name = "ZELV_LAUNCHER_RESTART";
// Descriptors below this one are looked at when the program starts; one above it that the
// program was started with is not passed on to a restart.
constexpr int watched_descriptors = 1024;

struct start_state {
    std::string program;
    std::vector<std::string> words;  // the launcher's arguments 1 to argc - 1
    std::vector<char*> environment;  // the environment as it was, and the restart marker
    std::string folder;
    sigset_t mask;
    sigset_t ignored;
    std::vector<bool> inherited;  // descriptors from 3 up: open when the program started
};
start_state* first_start = nullptr;

std::vector<bool> open_descriptors() {
    std::vector<pollfd> fds(watched_descriptors - 3);
    for (size_t i = 0; i < fds.size(); ++i) fds[i] = {static_cast<int>(i) + 3, 0, 0};
    if (poll(fds.data(), fds.size(), 0) < 0) return std::vector<bool>(fds.size(), true);
    std::vector<bool> open(fds.size());
    for (size_t i = 0; i < fds.size(); ++i) open[i] = !(fds[i].revents & POLLNVAL);
    return open;
}

void record_start(start_state& s) {
    s.program = install_root() + "/bin/zelvara";
    for (char** e = environ; *e; ++e) s.environment.push_back(*e);
    s.environment.push_back(const_cast<char*>(restart_marker));
    s.environment.push_back(nullptr);
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof buf)) s.folder = buf;
    sigprocmask(SIG_SETMASK, nullptr, &s.mask);
    sigemptyset(&s.ignored);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction sa {};
        if (sigaction(sig, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN) sigaddset(&s.ignored, sig);
    }
    s.inherited = open_descriptors();
}

// The last exit handler to run (it is registered before the interpreter library is opened):
// after a restart request the program starts anew in this process.
void restart_if_requested() {
    if (!restart_requested || !first_start) return;
    const start_state& s = *first_start;
    std::fflush(nullptr);
    // A folder gone since leaves the new start where this one ended.
    if (!s.folder.empty() && chdir(s.folder.c_str()) != 0) errno = 0;
    // The new program starts with every handled signal at its default; an ignored one stays so.
    for (int sig = 1; sig < NSIG; ++sig) {
        const bool ignore = sigismember(&s.ignored, sig) == 1;
        struct sigaction sa {};
        if (sigaction(sig, nullptr, &sa) != 0 || (sa.sa_handler == SIG_IGN) == ignore) continue;
        sa.sa_handler = ignore ? SIG_IGN : SIG_DFL;
        sa.sa_flags &= ~SA_SIGINFO;
        sigaction(sig, &sa, nullptr);
    }
    if (DIR* dir = opendir("/proc/self/fd")) {
        const int own = dirfd(dir);
        while (const dirent* e = readdir(dir)) {
            char* end = nullptr;
            const long fd = std::strtol(e->d_name, &end, 10);
            if (end == e->d_name || *end || fd < 3 || fd == own) continue;
            if (fd < watched_descriptors && s.inherited[fd - 3]) continue;
            fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        }
        closedir(dir);
    }
    std::vector<char*> argv{const_cast<char*>(s.program.c_str())};
    for (const auto& w : s.words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    sigprocmask(SIG_SETMASK, &s.mask, nullptr);
    execve(s.program.c_str(), argv.data(), s.environment.data());
    std::perror("zelvara: restart");
    _exit(1);
}

int run_launcher(int argc, char** argv) {
    const bool restarted = std::getenv(restart_marker_name) != nullptr;
    if (restarted) unsetenv(restart_marker_name);
    static start_state state;
    for (int i = 1; i < argc; ++i) state.words.emplace_back(argv[i]);
    record_start(state);
    first_start = &state;
    std::atexit(restart_if_requested);

    // The main-process role's words: the main program path, "-nolauncher", the launcher's
    // arguments and, on a restart, "-noopenfile".
    std::vector<std::string> words{state.program, "-nolauncher"};
    words.insert(words.end(), state.words.begin(), state.words.end());
    if (restarted) words.emplace_back("-noopenfile");
    std::vector<char*> main_argv;
    for (auto& w : words) main_argv.push_back(w.data());
    main_argv.push_back(nullptr);
    return run_main_process(static_cast<int>(words.size()), main_argv.data());
}

// A standard descriptor the program was started without would be handed to the next file opened
// (the interpreter's log, while its libraries load), and the output meant for the user would land
// there. Each one is held by a descriptor on which its use fails, so a write to it is seen to fail.
void hold_closed_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_descriptors();
    if (argc >= 2 && std::strcmp(argv[1], "-nolauncher") == 0) return run_main_process(argc, argv);
    return run_launcher(argc, argv);
}
