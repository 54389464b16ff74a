/*
 * Feeds a script to the interpreter one line at a time and carries out the export and input
 * directives itself. load() fills the list of lines, then run() walks it, committing ordinary
 * lines and handling directives once the interpreter has gone idle. Other threads reach in through
 * noteWaitingForLine() and queueLine(), so the wait counters and the queue are shared under
 * mutex_. A failure is remembered in failed_ rather than stopping the script, and decides at the
 * end how the session is closed.
 */
#include "script_driver.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_graph/figure_functions.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <zelvara/zv_io_common/frontend_registry.hpp>

namespace zelv::figtest {

using namespace zelv::io_frontend;

namespace {

constexpr const char* exportDirective = "%!export";
// "%!input N TEXT": user input for figure N's window (the graphics library's simulateInput).
constexpr const char* inputDirective = "%!input";

// The directive must be a whole word: "%!export 1 a.png" and a bare "%!export" match, "%!exported"
// does not and goes to the interpreter as an ordinary line.
bool startsDirective(const std::string& text, const char* directive) {
    const std::size_t n = std::string(directive).size();
    return text.rfind(directive, 0) == 0 && (text.size() == n || text[n] == ' ');
}

// Into the kernel's error channel, which the output engine prints in the order the kernel's text
// was written: after what the lines committed so far have shown.
void say(const std::string& text) {
    write_io_flush(ZELV_IO_CERR, text + "\n");
}

template <class... A> std::string format(const char* fmt, A... args) {
    // The first call only measures. The second may write size() + 1 bytes because the terminator
    // lands on the string's own closing null.
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

std::string trimmed(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r") - b + 1);
}

// The numbers of the figures that are open, ascending.
std::vector<long> openFigures() {
    std::vector<long> numbers;
    BuiltinFunction fn = lookup_internal_function(graph::figure_functions::openNumbers);
    if (!fn) return numbers;
    std::vector<std::shared_ptr<const za_obj>> in;
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    fn(in, out);
    // A missing function or a result of another type counts as no open figures, so the final
    // export is then simply skipped.
    if (!out[0] || out[0]->type() != ZA_DOUBLE) return numbers;
    const auto& m = out[0]->payload<matrix<double>>();
    for (long k = 0; k < m.size(); ++k) numbers.push_back(static_cast<long>(m(k)));
    return numbers;
}

}  // namespace

ScriptDriver& scriptDriver() {
    static ScriptDriver driver;
    return driver;
}

bool ScriptDriver::load() {
    const char* path = std::getenv("ZELV_FIGTEST_SCRIPT");
    std::unique_ptr<std::ifstream> file;
    std::istream* in = &std::cin;
    if (path && *path) {
        file = std::make_unique<std::ifstream>(path);
        // With no lines loaded, run() goes straight to its end, where failed_ makes it commit
        // exit(1).
        if (!*file) {
            say(format(io_gettext("无法读取脚本文件 '%s'。"), path));
            failed_ = true;
            return false;
        }
        in = file.get();
    }
    for (std::string line; std::getline(*in, line);) lines_.push_back(line);
    return true;
}

void ScriptDriver::noteWaitingForLine() {
    {
        std::lock_guard lock(mutex_);
        ++waits_;
    }
    waitingCondition_.notify_all();
}

// Only stores the line. run() commits it before the next script line, or settle() does before a
// directive or the end.
void ScriptDriver::queueLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    queued_.push_back(line);
}

// The interpreter waits for a line once it has cleared the line flag and asked whether this is a
// batch front-end since the last commit; a line committed earlier would be lost.
bool ScriptDriver::waitUntilReady() {
    for (;;) {
        if (get_state_quit()) return false;
        {
            std::unique_lock lock(mutex_);
            // Example: a commit made at waits_ == 3 sets waitsAtCommit_ to 3, so the next line
            // must hold until the interpreter asks again and waits_ becomes 4.
            if (waits_ > waitsAtCommit_ && !get_state_in()) return true;
            // The time limit matters: noteWaitingForLine() signals this condition, but a change of
            // the quit or line flag does not, so both are polled.
            waitingCondition_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
}

bool ScriptDriver::commit(std::string line) {
    if (!waitUntilReady()) return false;
    if (line.empty() || line.back() != '\n') line += '\n';
    {
        std::lock_guard lock(mutex_);
        // Must come before the line is handed over. Recorded later, it could swallow the
        // interpreter's next wait, and waitUntilReady() would hold out for one more.
        waitsAtCommit_ = waits_;
    }
    commit_input(line);
    set_state_in(1);
    return true;
}

// The lock is dropped before commit(), which takes the same mutex while waiting. False means the
// session is quitting.
bool ScriptDriver::commitQueued() {
    for (;;) {
        std::string line;
        {
            std::lock_guard lock(mutex_);
            if (queued_.empty()) return true;
            line = queued_.front();
            queued_.erase(queued_.begin());
        }
        if (!commit(line)) return false;
    }
}

bool ScriptDriver::settle() {
    for (;;) {
        if (!commitQueued() || !waitUntilReady()) return false;
        // The command just finished may have queued lines of its own, so the queue is checked
        // again after the wait and the loop repeats until it stays empty.
        std::lock_guard lock(mutex_);
        if (queued_.empty()) return true;
    }
}

bool ScriptDriver::inputFigure(const std::string& line) {
    std::istringstream words(line.substr(std::string(inputDirective).size()));
    long number = 0;
    std::string text;
    // The text is the rest of the line, inner spaces included: "%!input 2 a b" gives figure 2 and
    // "a b". A missing number or blank text is refused.
    if (!(words >> number) || !(words >> std::ws, std::getline(words, text)) || trimmed(text).empty()) {
        say(format(io_gettext("无法识别的输入指令：%s"), line.c_str()));
        return false;
    }
    // Quitting meanwhile is not a failure of the directive, hence true.
    if (!settle()) return true;
    BuiltinFunction fn = lookup_internal_function(graph::figure_functions::simulateInput);
    bool done = false;
    if (fn) {
        std::vector<std::shared_ptr<const za_obj>> in{std::make_shared<za_obj>(static_cast<double>(number)),
                                                      std::make_shared<za_obj>(trimmed(text))};
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        try {
            fn(in, out);
            done = out[0] && out[0]->type() == ZA_LOGICAL && out[0]->as_bool();
        } catch (const std::exception&) {
            done = false;
        }
    }
    if (!done) say(format(io_gettext("图窗 %ld 无法接受输入 '%s'。"), number, trimmed(text).c_str()));
    return done;
}

bool ScriptDriver::exportFigure(long number, const std::string& file) {
    BuiltinFunction fn = lookup_internal_function(graph::figure_functions::exportImage);
    if (!fn) return false;
    std::vector<std::shared_ptr<const za_obj>> in{std::make_shared<za_obj>(static_cast<double>(number)),
                                                  std::make_shared<za_obj>(file)};
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    // An exception becomes an ordinary failure; escaping from run() on a std::thread, it would
    // terminate the process.
    try {
        fn(in, out);
    } catch (const std::exception&) {
        return false;
    }
    return out[0] && out[0]->type() == ZA_LOGICAL && out[0]->as_bool();
}

bool ScriptDriver::runDirective(const std::string& line) {
    std::istringstream words(line.substr(std::string(exportDirective).size()));
    long number = 0;
    std::string file;
    if (!(words >> number) || !(words >> std::ws, std::getline(words, file)) || trimmed(file).empty()) {
        say(format(io_gettext("无法识别的导出指令：%s"), line.c_str()));
        return false;
    }
    if (!settle()) return true;
    if (!exportFigure(number, trimmed(file))) {
        say(format(io_gettext("图窗 %ld 导出到文件 '%s' 失败。"), number, trimmed(file).c_str()));
        return false;
    }
    return true;
}

void ScriptDriver::run() {
    for (const std::string& line : lines_) {
        if (get_state_quit()) return;
        if (!commitQueued()) return;
        const std::string text = trimmed(line);
        if (startsDirective(text, exportDirective)) {
            if (!runDirective(text)) failed_ = true;
            continue;
        }
        if (startsDirective(text, inputDirective)) {
            if (!inputFigure(text)) failed_ = true;
            continue;
        }
        // The untrimmed line is committed; trimming serves only to recognise directives.
        if (!commit(line)) return;
    }
    // Figures are listed only after the last line and everything it queued have finished.
    if (!settle()) return;
    const char* windowless = std::getenv("ZELV_FIGTEST_WINDOWLESS");
    const bool withWindows = !windowless || std::string(windowless) != "1";
    if (const char* folder = std::getenv("ZELV_FIGTEST_OUT"); withWindows && folder && *folder) {
        for (long number : openFigures()) {
            const std::string file = std::string(folder) + "/figure" + std::to_string(number) + ".png";
            if (!exportFigure(number, file)) {
                say(format(io_gettext("图窗 %ld 导出到文件 '%s' 失败。"), number, file.c_str()));
                failed_ = true;
            }
        }
    }
    if (failed_) {
        // After a failure the session ends through a committed command instead of the quit flag
        // raised below.
        commit("exit(1)");
        return;
    }
    set_state_quit(1);
}

}  // namespace zelv::figtest
