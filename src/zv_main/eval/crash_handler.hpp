#pragma once
// Fatal signals write a crash log, let the output written so far reach standard output, say the
// log's path on standard error and end the process by the same signal; SIGPIPE is ignored, so a
// closed pipe is an ordinary write error; SIGINT (interactive runs) raises the interrupt request.

#include <sys/types.h>

#include <ctime>
#include <map>
#include <string>

namespace zelv {

// Signal number -> name of the signals the crash handler is installed for (SIGPIPE among them:
// it is ignored instead).
const std::map<int, std::string>& crash_signals();

// Everything the handler needs (cache folder, time zone offset, signal texts) is taken here, so
// that the handler itself only formats into fixed buffers, opens, writes and raises the signal again.
// Also prunes the folder's crash logs first, by the retention of the ordinary logs.
void install_crash_handlers();

// Removes the crash logs of folder older than retention_days, then the oldest beyond
// max_files - 1, so that the next crash makes at most max_files.
void prune_crash_logs(const std::string& folder, long retention_days, long max_files);

// The file name of a crash log: "zelvara_crash_" + local time "%Y_%m_%d_%H_%M_%S" + "_" + pid +
// ".log"; t is seconds since the epoch and utc_offset the local offset in seconds. Writes into
// buf (NUL-terminated, cut at size) and returns the length; safe inside a signal handler.
std::size_t format_crash_log_name(char* buf, std::size_t size, std::time_t t, long utc_offset, pid_t pid);

// SIGINT sets the mailbox's interrupt flag and wakes, through a pipe read by a watcher thread,
// the waits registered for the interrupt event.
void install_interrupt_handler();
void remove_interrupt_handler();
void on_interrupt_signal(int sig);

}  // namespace zelv
