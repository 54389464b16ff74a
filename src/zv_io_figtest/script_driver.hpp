#pragma once
// Commits a script's lines one at a time, each once the interpreter waits for a line, with the
// lines the kernel asked to commit ("commit_input") before the next one; runs the export lines.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace zelv::figtest {

class ScriptDriver {
public:
    // The lines of ZELV_FIGTEST_SCRIPT, else of standard input; false with a message when the
    // file cannot be read (the session then ends with status 1).
    bool load();
    // Commits every line, exports, and ends the session (with status 1 after a failed export).
    void run();

    // The kernel asks whether the front-end is a batch one each time it starts waiting for a line.
    void noteWaitingForLine();
    // A line the kernel asked to commit, before the next line of the script.
    void queueLine(const std::string& line);

private:
    bool waitUntilReady();
    bool commit(std::string line);
    bool commitQueued();
    // Until the interpreter waits for a line and nothing queued is left.
    bool settle();
    bool exportFigure(long number, const std::string& file);
    bool runDirective(const std::string& line);
    bool inputFigure(const std::string& line);

    std::vector<std::string> lines_;
    std::mutex mutex_;
    std::condition_variable waitingCondition_;
    std::vector<std::string> queued_;
    unsigned long waits_ = 0;
    unsigned long waitsAtCommit_ = 0;
    bool failed_ = false;
};

ScriptDriver& scriptDriver();

}  // namespace zelv::figtest
