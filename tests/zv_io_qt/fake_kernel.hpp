#pragma once
// The interpreter's side of the queries the desktop asks, answered from values the test sets.

#include <mutex>
#include <string>
#include <vector>

namespace fake {

struct Kernel {
    std::mutex m;
    bool isUprompt = false;
    int app = 0;
    int debug = 0;
    std::string uprompt;
    std::string dataDir;
    std::vector<std::string> commits;
    bool quitSeen = false;
    bool interrupted = false;
    // Busy keeps the bridge from seeing completions of its own; the tests hand them over.
    bool busy = true;

    void reset();
    std::vector<std::string> committed();
};

Kernel& kernel();
void install();
// The user data folder the kernel answers with; empty for none.
void setDataDir(const std::string& path);

}  // namespace fake
