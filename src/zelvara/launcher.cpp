// The launcher: runs bin/zelvara -nolauncher as a child and restarts it on request (status 42);
// with -nolauncher it loads libzv_main and calls zelv_main.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int restart_status = 42;
volatile sig_atomic_t child_pid = 0;

std::filesystem::path install_root() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path().parent_path();
}

void forward_signal(int sig) {
    if (child_pid > 0) kill(child_pid, sig);
}

int run_main_library(int argc, char** argv) {
    const auto root = install_root();
    setenv("ZELV_PATH", root.c_str(), 0);
    setenv("ZELV_PLUGIN_PATH", root.c_str(), 0);

    const auto lib = (root / "lib" / "libzv_main.so").string();
    void* handle = dlopen(lib.c_str(), RTLD_NOW);
    if (!handle) {
        std::fputs("Zelvara main library open failure.\n", stderr);
        if (const char* why = dlerror()) std::fprintf(stderr, "%s\n", why);
        return 1;
    }
    using entry_fn = int (*)(int, char**);
    auto entry = reinterpret_cast<entry_fn>(dlsym(handle, "zelv_main"));
    if (!entry) {
        std::fprintf(stderr, "Cannot find main in %s\n", lib.c_str());
        return 1;
    }
    // zelv_main sees the program path first, without the -nolauncher word.
    std::vector<char*> args;
    args.push_back(argv[0]);
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    return entry(static_cast<int>(args.size()) - 1, args.data());
}

int run_launcher(int argc, char** argv) {
    struct sigaction sa {};
    sa.sa_handler = forward_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
    // Ctrl-C reaches the child through the terminal's process group; the launcher stays.
    signal(SIGINT, SIG_IGN);

    const std::string self = (install_root() / "bin" / "zelvara").string();
    bool restarted = false;
    for (;;) {
        std::vector<std::string> words{self, "-nolauncher"};
        for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
        if (restarted) words.emplace_back("-noopenfile");
        std::vector<char*> cargs;
        for (auto& w : words) cargs.push_back(w.data());
        cargs.push_back(nullptr);

        pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid == 0) {
            signal(SIGINT, SIG_DFL);
            execv(self.c_str(), cargs.data());
            std::perror("execv");
            _exit(127);
        }
        child_pid = pid;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) return 1;
        }
        child_pid = 0;
        if (WIFEXITED(status)) {
            if (WEXITSTATUS(status) == restart_status) {
                restarted = true;
                continue;
            }
            return WEXITSTATUS(status);
        }
        // Killed by a signal: not a restart request.
        return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "-nolauncher") == 0) return run_main_library(argc, argv);
    return run_launcher(argc, argv);
}
