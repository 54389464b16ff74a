// A stand-in interpreter library for the launcher tests, steered by environment variables:
// FAKE_LOG       file that receives one line per start: the arguments after the program path
// FAKE_RESTARTS  ask for a restart (status 42) this many times, counted in FAKE_LOG.count
// FAKE_STATUS    the status to return otherwise
// FAKE_TEAM_LOG  file that receives the thread team's wait settings as started: the values of
//                OMP_WAIT_POLICY and GOMP_SPINCOUNT ("-" for an unset one), separated by a space
// FAKE_WAIT      wait for SIGTERM, SIGHUP or SIGQUIT, log it, and return 7; log each SIGINT and wait on
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
volatile sig_atomic_t got_term = 0;
volatile sig_atomic_t interrupts = 0;
void on_term(int sig) { got_term = sig; }
void on_interrupt(int) { interrupts = interrupts + 1; }

const char* signal_name(int sig) {
    return sig == SIGTERM ? "SIGTERM" : sig == SIGHUP ? "SIGHUP" : sig == SIGQUIT ? "SIGQUIT" : "another signal";
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

extern "C" int zelv_main(int argc, char** argv) {
    const std::string log = env("FAKE_LOG");
    {
        std::ofstream out(log, std::ios::app);
        out << "args:";
        for (int i = 1; i < argc; ++i) out << ' ' << argv[i];
        out << " | ZELV_PATH=" << env("ZELV_PATH") << '\n';
    }
    if (const char* team_log = std::getenv("FAKE_TEAM_LOG")) {
        const char* policy = std::getenv("OMP_WAIT_POLICY");
        const char* spin = std::getenv("GOMP_SPINCOUNT");
        std::ofstream(team_log) << (policy ? policy : "-") << ' ' << (spin ? spin : "-") << '\n';
    }
    if (!env("FAKE_RESTARTS").empty()) {
        const std::string counter = log + ".count";
        int done = 0;
        std::ifstream(counter) >> done;
        if (done < std::atoi(env("FAKE_RESTARTS").c_str())) {
            std::ofstream(counter) << done + 1;
            return 42;
        }
    }
    if (!env("FAKE_WAIT").empty()) {
        for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) signal(sig, on_term);
        signal(SIGINT, on_interrupt);
        // The signals stay blocked except inside sigsuspend, so one that arrives between the
        // check and the wait is not lost (a pause() there would sleep through it).
        sigset_t waited, before;
        sigemptyset(&waited);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&waited, sig);
        sigprocmask(SIG_BLOCK, &waited, &before);
        std::ofstream(log + ".ready") << getpid();
        int logged = 0;
        for (;;) {
            for (; logged < interrupts; ++logged) std::ofstream(log, std::ios::app) << "got SIGINT\n";
            if (got_term) break;
            sigsuspend(&before);
        }
        sigprocmask(SIG_SETMASK, &before, nullptr);
        std::ofstream(log, std::ios::app) << "got " << signal_name(got_term) << "\n";
        return 7;
    }
    return std::atoi(env("FAKE_STATUS").c_str());
}
