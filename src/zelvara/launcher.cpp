// zelvara: the program users start. By default it supervises the main process (a forked copy that
// takes the -nolauncher role) and starts it again when it exits with status 42 (a restart request,
// not a status that exit or quit gave); with -nolauncher it loads the interpreter library and runs
// zelv_main.
#include <dlfcn.h>
#include <sched.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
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
// How long a child asked to terminate may take to save its state before it is killed.
constexpr int terminate_grace_ms = 5000;

volatile sig_atomic_t child_pid = -1;
volatile sig_atomic_t terminate_signal = 0;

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

// Shared with the main process started from the launcher: set by it when its status is one that
// exit or quit gave, which is then never a restart request.
volatile int* status_from_exit = nullptr;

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
    if (status_from_exit && (status & 0xff) == restart_status) {
        using given_fn = int (*)();
        auto given = reinterpret_cast<given_fn>(dlsym(lib, "zelv_status_given_by_exit"));
        if (given && given()) *status_from_exit = 1;
    }
    std::fflush(nullptr);
    dlclose(lib);
    return status;
}

void on_signal(int sig, siginfo_t* info, void*) {
    const pid_t child = child_pid;
    if (sig == SIGINT) {
        // Ctrl-C at the terminal reaches the child through the process group already; only one
        // sent to the launcher alone is passed on. Either way the launcher keeps waiting.
        if (info && info->si_code <= 0 && child > 0) kill(child, SIGINT);
        return;
    }
    terminate_signal = sig;
    if (child > 0) kill(child, sig);
}

constexpr int passed_signals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

void install_handlers() {
    struct sigaction sa {};
    sa.sa_sigaction = on_signal;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    for (int sig : passed_signals) sigaction(sig, &sa, nullptr);
}

void restore_default_handlers() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : passed_signals) sigaction(sig, &sa, nullptr);
}

// Ends the launcher by the signal that ended the main process, so that whoever started it sees
// the same end (a crash stays a crash); the main process has written any core dump already.
int end_by_signal(int sig) {
    restore_default_handlers();
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(sig, &plain, nullptr);
    struct rlimit no_core {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    return 128 + sig;
}

// After a termination request: give the child its grace period, then kill it. Returns its wait status.
int finish_terminated_child(pid_t pid) {
    int status = 0;
    for (int waited = 0; waited < terminate_grace_ms; waited += 10) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid && (WIFEXITED(status) || WIFSIGNALED(status))) return status;
        if (r < 0 && errno != EINTR) return status;
        struct timespec ts {0, 10 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

int run_launcher(int argc, char** argv) {
    install_handlers();
    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED) status_from_exit = static_cast<volatile int*>(shared);
    const std::string program = install_root() + "/bin/zelvara";
    bool restarted = false;
    for (;;) {
        std::vector<std::string> words{program, "-nolauncher"};
        for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
        if (restarted) words.emplace_back("-noopenfile");
        std::vector<char*> child_argv;
        for (auto& w : words) child_argv.push_back(w.data());
        child_argv.push_back(nullptr);

        if (status_from_exit) *status_from_exit = 0;
        const pid_t launcher = getpid();
        // The passed signals wait until child_pid names the child: one that came in between
        // would find no child to pass it to.
        sigset_t passed, previous;
        sigemptyset(&passed);
        for (int sig : passed_signals) sigaddset(&passed, sig);
        sigprocmask(SIG_BLOCK, &passed, &previous);
        const pid_t pid = fork();
        if (pid < 0) {
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            std::perror("zelvara: fork");
            return 1;
        }
        if (pid == 0) {
            // The child ends when the launcher does, however it ends (even by SIGKILL). A launcher
            // gone before the request took effect is seen as a new parent.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != launcher) _exit(128 + SIGTERM);
            // The launcher has loaded none of the interpreter, so the child takes the main-process
            // role as it is, without starting the program (and its loader) a second time. Its
            // signals start out as a new program's would.
            restore_default_handlers();
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            std::exit(run_main_process(static_cast<int>(child_argv.size()) - 1, child_argv.data()));
        }
        child_pid = pid;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (terminate_signal) kill(pid, terminate_signal);

        int status = 0;
        for (;;) {
            if (terminate_signal) {
                status = finish_terminated_child(pid);
                break;
            }
            const pid_t r = waitpid(pid, &status, 0);
            if (r == pid && (WIFEXITED(status) || WIFSIGNALED(status))) break;
            if (r < 0 && errno != EINTR) {
                std::perror("zelvara: waitpid");
                return 1;
            }
        }
        child_pid = -1;

        if (terminate_signal) return WIFEXITED(status) ? WEXITSTATUS(status) : end_by_signal(terminate_signal);
        // A child ended by a signal is not asking for a restart; its end is passed on.
        if (WIFSIGNALED(status)) return end_by_signal(WTERMSIG(status));
        const int code = WEXITSTATUS(status);
        if (code != restart_status || (status_from_exit && *status_from_exit)) return code;
        restarted = true;
    }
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
