// The terminal's input engine: prompt from the kernel's state, read, commit, wait.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zelv::console {

class LineEditor;

// The prompt for the next read, from the kernel's debugger, continuation and input-request state.
std::string compose_prompt();
std::string compose_prompt(int debug_mode, const std::string& current_break, int continuation_depth,
                           int command_number, bool user_prompt, const char* user_prompt_text);

std::filesystem::path history_file_path();

// Refreshes the names offered for completion every 250 ms while the kernel waits for a line.
class Tick {
public:
    void start();
    void stop();
    std::vector<std::string> words() const;
    void refresh_once();

private:
    void run();
    std::thread thread_;
    std::atomic<bool> alive_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> words_;
    std::vector<std::string> keyword_names_;
};

void run_input_engine(LineEditor& editor);

}  // namespace zelv::console
