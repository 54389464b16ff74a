// The terminal's line editor: prompt, history, completion, inline hints and colouring, in front
// of GNU readline.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "completion.hpp"

namespace zelv::console {

class LineEditor {
public:
    enum class read_result { line, aborted, end_of_input };

    // Completion, hints and colouring for the line being edited.
    struct callbacks {
        std::function<std::vector<completion>(const std::string& before_cursor, int& context_len)> complete;
        std::function<std::vector<std::string>(const std::string& before_cursor, int& context_len,
                                               term_colour& colour)>
            hint;
        std::function<void(const std::string& line, std::vector<term_colour>& colours)> highlight;
    };

    static constexpr std::size_t max_history = 1000;

    LineEditor();
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    void set_callbacks(callbacks cb);
    void install_key_bindings();

    // Reads one line; Ctrl-C gives `aborted`, Ctrl-D on an empty line or a closed input `end_of_input`.
    read_result read_line(const std::string& prompt, std::string& line);

    // The text offered as the initial content of the next line.
    void set_preload(const std::string& text);

    void history_add(const std::string& entry);
    const std::vector<std::string>& history() const { return history_; }
    void history_load(const std::filesystem::path& file);
    // Merges this run's entries into the file under a lock, keeping the newest max_history.
    bool history_save(const std::filesystem::path& file);
    // Appends the entries not yet in the file under the same lock, so that a session ended by a
    // signal or a crash loses nothing typed; history_save then only trims.
    bool history_append(const std::filesystem::path& file);

    std::vector<completion> complete_for_readline(const std::string& before, int& context) const;

    // The coloured line and its inline hint, for the redisplay.
    std::string render_line(const std::string& line, std::size_t cursor, std::size_t& cursor_column) const;

private:
    callbacks callbacks_;
    std::vector<std::string> history_;
    std::size_t loaded_entries_ = 0;
    std::mutex preload_mutex_;
    std::string preload_;
};

// The library's one editor, created on first use.
LineEditor& line_editor();

// History file lines: one entry per line, with backslash and line feed escaped.
std::string escape_history_entry(const std::string& entry);
std::string unescape_history_entry(const std::string& line);

}  // namespace zelv::console
