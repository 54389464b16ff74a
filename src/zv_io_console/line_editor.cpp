/*
 * Wraps the global readline library as the console's line editor, adding colours, inline hints,
 * key names, preloaded text and a history file shared between sessions. read_line sets
 * active_editor, through which readline's C callbacks reach the object: redisplay asks render_line
 * for coloured text, attempted_completion asks complete_for_readline, and both use the functions
 * given to set_callbacks. Entries live in history_ and in readline's own list. loaded_entries_
 * counts the leading part of history_ that needs no writing; history_append and history_save write
 * what follows and then move it up.
 */
#include "line_editor.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include <zelvara/zv_core/file_replacement.hpp>

#include <readline/history.h>
#include <readline/readline.h>

namespace zelv::console {

namespace {

// readline is one global editor; these are the state its callbacks need.
LineEditor* active_editor = nullptr;
// Tells Ctrl-C apart from Enter on an empty line, as readline returns an empty string for both.
bool line_aborted = false;
std::string prompt_tail;

// Columns a code point takes: zero for NUL, combining marks and the zero-width space, two for East
// Asian wide characters and emoji, one otherwise. U+00E9 takes 1; U+4E2D falls in 0x2E80 to 0xA4CF
// and takes 2.
int display_width(char32_t cp) {
    if (cp == 0 || (cp >= 0x300 && cp <= 0x36F) || cp == 0x200B) return 0;
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
                      (cp >= 0x20000 && cp <= 0x3FFFD);
    return wide ? 2 : 1;
}

// Splits UTF-8 text into code points, each with its byte range.
struct code_point {
    std::size_t begin, end;
    char32_t value;
};
std::vector<code_point> code_points(const std::string& s) {
    std::vector<code_point> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t n = lead >= 240 ? 4 : lead >= 224 ? 3 : lead >= 192 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        // The shift leaves the payload bits of the lead byte: for C3 A9, n is 2, the mask 0x1F
        // gives 3, and the next byte makes 3 * 64 + 0x29 = 0xE9.
        char32_t v = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({i, i + n, v});
        i += n;
    }
    return out;
}

int text_width(const std::string& s) {
    int w = 0;
    for (const auto& cp : code_points(s)) w += display_width(cp.value);
    return w;
}

int terminal_columns() {
    int rows = 0, cols = 0;
    rl_get_screen_size(&rows, &cols);
    return cols > 0 ? cols : 80;
}

// Ctrl-C reaches the editor as a key while it reads, since the terminal's signal keys are off.
int abort_line(int, int) {
    line_aborted = true;
    // Empty text and rl_done make readline return at once; read_line then sees line_aborted and
    // drops the result.
    rl_replace_line("", 0);
    rl_point = rl_end = 0;
    rl_done = 1;
    return 0;
}

int insert_line_feed(int, int) { return rl_insert_text("\n") >= 0 ? 0 : 1; }

int suspend(int, int) {
    rl_deprep_terminal();
    raise(SIGTSTP);
    rl_prep_terminal(1);
    rl_on_new_line();
    rl_redisplay();
    return 0;
}

const std::map<std::string, std::string>& key_names() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> m;
        const char* plain[12] = {"\033OP",   "\033OQ",   "\033OR",   "\033OS",   "\033[15~", "\033[17~",
                                 "\033[18~", "\033[19~", "\033[20~", "\033[21~", "\033[23~", "\033[24~"};
        const char* code[12] = {"P", "Q", "R", "S", "15", "17", "18", "19", "20", "21", "23", "24"};
        for (int i = 0; i < 12; ++i) {
            const std::string n = std::to_string(i + 1);
            m[plain[i]] = "<F" + n + ">";
            // F1 to F4 carry the modifier before a final letter, the others before a tilde:
            // Shift-F1 is ESC[1;2P, Shift-F5 is ESC[15;2~. Modifier 2 is Shift, 5 is Control.
            const bool letter = i < 4;
            for (auto [mod, prefix] : {std::pair{"2", "<S-F"}, std::pair{"5", "<C-F"}}) {
                const std::string seq = letter ? std::string("\033[1;") + mod + code[i]
                                               : std::string("\033[") + code[i] + ";" + mod + "~";
                m[seq] = prefix + n + ">";
            }
        }
        m["\033[Z"] = "<S-Tab>";
        m["\033[1;5H"] = "<C-Home>";
        m["\033[1;2H"] = "<S-Home>";
        m["\033[1;5F"] = "<C-End>";
        m["\033[1;2F"] = "<S-End>";
        m["\033[5;5~"] = "<C-PgUp>";
        m["\033[6;5~"] = "<C-PgDn>";
        m["\033[1;2D"] = "<S-Left>";
        m["\033[1;2C"] = "<S-Right>";
        m["\033[1;2A"] = "<S-Up>";
        m["\033[1;2B"] = "<S-Down>";
        return m;
    }();
    return names;
}

// A function or navigation key without an action: show its name above the line being edited.
int show_key_name(int, int) {
    const std::string seq(rl_executing_keyseq ? rl_executing_keyseq : "", rl_key_sequence_length);
    auto it = key_names().find(seq);
    if (it == key_names().end()) return 0;
    // The name takes the place of the edited row. rl_on_new_line then tells readline that the
    // cursor is on a fresh row, or it would redraw against a stale picture of the screen.
    std::fprintf(rl_outstream, "\r\033[K%s\n", it->second.c_str());
    rl_on_new_line();
    (*rl_redisplay_function)();
    return 0;
}

void prep_terminal(int meta) {
    // readline goes first, as it saves the settings it restores later; ISIG is cleared after that,
    // so the saved copy keeps the signal keys.
    rl_prep_terminal(meta);
    termios t {};
    const int fd = fileno(rl_instream ? rl_instream : stdin);
    if (tcgetattr(fd, &t) == 0) {
        t.c_lflag &= ~ISIG;
        tcsetattr(fd, TCSADRAIN, &t);
    }
}

// readline draws the line (so its idea of the screen stays right), then the same characters are
// painted over in colour, with the inline hint after them. Lines that do not fit one row, or hold
// line feeds, stay as readline drew them.
void redisplay() {
    rl_redisplay();
    const std::string line(rl_line_buffer ? rl_line_buffer : "", rl_end);
    if (!active_editor || line.find('\n') != std::string::npos || !isatty(fileno(rl_outstream))) return;
    std::size_t cursor_col = 0;
    const std::string body = active_editor->render_line(line, static_cast<std::size_t>(rl_point), cursor_col);
    const int prompt_w = text_width(prompt_tail);
    // Leaves eight columns spare: at 80 columns with a 13-column prompt, a 58-column line is
    // painted (79) and a 59-column one stays plain.
    if (prompt_w + text_width(line) + 8 >= terminal_columns()) return;
    std::string out = "\r" + prompt_tail + body + "\033[0m\033[K\r";
    // Terminals take a count of 0 as 1 in this sequence, so at column 0 the move is left out.
    if (prompt_w + cursor_col > 0) out += "\033[" + std::to_string(prompt_w + cursor_col) + "C";
    std::fputs(out.c_str(), rl_outstream);
    std::fflush(rl_outstream);
}

std::string common_prefix(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    std::string p = items[0];
    for (const auto& s : items) {
        std::size_t n = 0;
        while (n < p.size() && n < s.size() && p[n] == s[n]) ++n;
        p.resize(n);
    }
    return p;
}

char** attempted_completion(const char*, int start, int) {
    // Keeps readline from falling back to file names when no candidate is found.
    rl_attempted_completion_over = 1;
    if (!active_editor) return nullptr;
    const std::string before(rl_line_buffer, rl_point);
    int context = 0;
    const auto items = active_editor->complete_for_readline(before, context);
    if (items.empty()) return nullptr;
    // readline replaces from `start`; our word may begin one byte earlier, at a backslash.
    std::size_t word_begin = before.size() - context_length(before);
    if (word_begin > 0 && before[word_begin - 1] == '\\') --word_begin;
    // For "\al" readline starts at byte 1 and the word at byte 0, so skip is 1 and the candidate's
    // backslash is cut; left in, it would appear twice on the line.
    const std::size_t skip = static_cast<std::size_t>(start) > word_begin ? start - word_begin : 0;
    std::vector<std::string> texts;
    for (const auto& c : items) texts.push_back(c.text.size() >= skip ? c.text.substr(skip) : c.text);

    // The layout readline expects: the text to insert, the candidates, then a null, hence two
    // extra slots. readline releases the array and its strings with free, so they come from malloc
    // and strdup.
    auto** matches = static_cast<char**>(std::malloc((texts.size() + 2) * sizeof(char*)));
    matches[0] = strdup(common_prefix(texts).c_str());
    for (std::size_t i = 0; i < texts.size(); ++i) matches[i + 1] = strdup(texts[i].c_str());
    matches[texts.size() + 1] = nullptr;
    return matches;
}

}  // namespace

LineEditor::LineEditor() {
    rl_readline_name = "zelvara";
    rl_catch_signals = 0;
    rl_catch_sigwinch = 1;
    rl_prep_term_function = prep_terminal;
    // Static, because readline keeps the pointer and does not copy the text.
    static const std::string separators = " \t\n\r\v\f-=+*&^%$#@!,./?<>;:`~'\"[]{}()\\|";
    rl_completer_word_break_characters = const_cast<char*>(separators.c_str());
    rl_attempted_completion_function = attempted_completion;
    rl_completion_query_items = 128;
    rl_completion_append_character = '\0';
    rl_sort_completion_matches = 0;
    rl_ignore_completion_duplicates = 0;
    rl_variable_bind("bell-style", "none");
    rl_variable_bind("enable-bracketed-paste", "off");
    rl_redisplay_function = redisplay;
    using_history();
}

LineEditor::~LineEditor() {
    if (active_editor == this) active_editor = nullptr;
}

// Empty callbacks are allowed and switch their feature off, which is how the input engine detaches
// its locals when it ends.
void LineEditor::set_callbacks(callbacks cb) { callbacks_ = std::move(cb); }

std::vector<completion> LineEditor::complete_for_readline(const std::string& before, int& context) const {
    return callbacks_.complete ? callbacks_.complete(before, context) : std::vector<completion>{};
}

void LineEditor::install_key_bindings() {
    struct binding {
        const char* seq;
        rl_command_func_t* fn;
    };
    const binding bindings[] = {
        {"\\e[1;3A", rl_get_previous_history}, {"\\e[1;3B", rl_get_next_history},
        {"\\e[5~", rl_beginning_of_history},   {"\\e[6~", rl_end_of_history},
        {"\\e[1;5D", rl_backward_word},        {"\\e[1;5C", rl_forward_word},
        {"\\e\\r", insert_line_feed},          {"\\e\\n", insert_line_feed},
        {"\\C-w", rl_backward_kill_word},      {"\\C-u", rl_unix_line_discard},
        {"\\C-k", rl_kill_line},               {"\\C-y", rl_yank},
        {"\\C-l", rl_clear_screen},            {"\\C-c", abort_line},
        {"\\C-t", rl_transpose_chars},         {"\\C-v", rl_quoted_insert},
        {"\\C-z", suspend},                    {"\\e\\C-?", rl_unix_word_rubout},
        {"\\e\\C-h", rl_unix_word_rubout},     {"\\ep", rl_history_search_backward},
        {"\\en", rl_history_search_forward},   {"\\ed", rl_kill_word},
        {"\\ey", rl_yank_pop},                 {"\\eu", rl_upcase_word},
        {"\\el", rl_downcase_word},            {"\\ec", rl_capitalize_word},
        {"\\e[2~", rl_overwrite_mode},         {"\\e[3~", rl_delete},
    };
    for (const auto& b : bindings) rl_bind_keyseq(b.seq, b.fn);
    // Bound last, so a sequence in both lists would show its name and lose its action; the lists
    // share none now. Take a key out of key_names before giving it an action above.
    for (const auto& [seq, name] : key_names()) rl_bind_keyseq(seq.c_str(), show_key_name);
}

LineEditor::read_result LineEditor::read_line(const std::string& prompt, std::string& line) {
    active_editor = this;
    line_aborted = false;
    // Lines of the prompt before its last line feed are printed once; readline draws the rest.
    const auto nl = prompt.rfind('\n');
    // readline lays the screen out from its prompt, so it gets the last row alone: of the
    // debugger's two-line prompt it sees "[Debug]=> ".
    prompt_tail = nl == std::string::npos ? prompt : prompt.substr(nl + 1);
    if (nl != std::string::npos) {
        std::fwrite(prompt.data(), 1, nl + 1, stdout);
        std::fflush(stdout);
    }
    {
        std::lock_guard<std::mutex> lock(preload_mutex_);
        if (!preload_.empty()) {
            // Static because a readline hook is a plain function pointer, so its lambda can
            // capture nothing. The hook removes itself when it runs, so the text goes into a
            // single read.
            static std::string pending;
            pending = std::move(preload_);
            preload_.clear();
            rl_pre_input_hook = [] {
                rl_insert_text(pending.c_str());
                rl_pre_input_hook = nullptr;
                (*rl_redisplay_function)();
                return 0;
            };
        }
    }
    char* text = readline(prompt_tail.c_str());
    if (line_aborted) {
        std::free(text);
        std::fputs("^C\n", rl_outstream ? rl_outstream : stdout);
        return read_result::aborted;
    }
    // Null means end of input, such as Ctrl-D on an empty line. `line` keeps its old value then,
    // as it does after an abort.
    if (!text) {
        std::fputs("\n", rl_outstream ? rl_outstream : stdout);
        return read_result::end_of_input;
    }
    line = text;
    std::free(text);
    return read_result::line;
}

void LineEditor::set_preload(const std::string& text) {
    std::lock_guard<std::mutex> lock(preload_mutex_);
    // Replaces a preload that no read has taken yet.
    preload_ = text;
}

void LineEditor::history_add(const std::string& entry) {
    // Drops empty lines and direct repeats: a, a, b, a is kept as a, b, a.
    if (entry.empty() || (!history_.empty() && history_.back() == entry)) return;
    history_.push_back(entry);
    add_history(entry.c_str());
    if (history_.size() > max_history) {
        const std::size_t drop = history_.size() - max_history;
        history_.erase(history_.begin(), history_.begin() + static_cast<long>(drop));
        // Dropped entries come off the front, which is the part this mark counts, so it moves back
        // by the same number, but not below 0.
        loaded_entries_ = loaded_entries_ > drop ? loaded_entries_ - drop : 0;
    }
    stifle_history(static_cast<int>(max_history));
}

// Keeps an entry on one line of the file. Doubling the backslash tells a typed backslash followed
// by n apart from an escaped line feed.
std::string escape_history_entry(const std::string& entry) {
    std::string out;
    for (char c : entry) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string unescape_history_entry(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            out += line[i + 1] == 'n' ? '\n' : line[i + 1];
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

namespace {
std::vector<std::string> read_history_file(const std::filesystem::path& file) {
    std::vector<std::string> entries;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) entries.push_back(unescape_history_entry(line));
    return entries;
}

bool write_all(int fd, const char* data, std::size_t length) {
    while (length) {
        // write may take part of the data or be interrupted, so the rest is tried again. A return
        // of 0 counts as failure, or the loop might not end.
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

void LineEditor::history_load(const std::filesystem::path& file) {
    for (const auto& e : read_history_file(file)) history_add(e);
    loaded_entries_ = history_.size();
}

bool LineEditor::history_save(const std::filesystem::path& file) {
    const std::string lock_path = file.string() + ".lock";
    const int lock = ::open(lock_path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock < 0) return false;
    // Waits for the lock that history_append takes as well, so a line another session appends
    // cannot slip in between the read and the write below.
    flock(lock, LOCK_EX);
    // Entries saved by other sessions since this one loaded, then this session's own.
    std::vector<std::string> merged = read_history_file(file);
    merged.insert(merged.end(), history_.begin() + static_cast<long>(loaded_entries_), history_.end());
    if (merged.size() > max_history) merged.erase(merged.begin(), merged.end() - static_cast<long>(max_history));

    std::string text;
    for (const auto& e : merged) text += escape_history_entry(e) + '\n';
    zelv::file_replacement out(file.string());
    // commit comes last and is not reached when the write failed, so a partial text is not
    // committed.
    const bool ok = out.fd() >= 0 && write_all(out.fd(), text.data(), text.size()) && out.commit();
    if (ok) loaded_entries_ = history_.size();
    flock(lock, LOCK_UN);
    ::close(lock);
    return ok;
}

bool LineEditor::history_append(const std::filesystem::path& file) {
    // history_add skips a repeated line, which leaves nothing to write and no need for the lock.
    if (loaded_entries_ >= history_.size()) return true;
    const std::string lock_path = file.string() + ".lock";
    const int lock = ::open(lock_path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock < 0) return false;
    flock(lock, LOCK_EX);
    bool ok = false;
    {
        std::ofstream out(file, std::ios::app);
        for (std::size_t i = loaded_entries_; i < history_.size(); ++i) out << escape_history_entry(history_[i]) << '\n';
        // Pushes the buffer out now, so a failed write shows in the stream state read next.
        out.flush();
        ok = static_cast<bool>(out);
    }
    // After a failure the mark stays, and the next append or the final save tries these entries
    // again.
    if (ok) loaded_entries_ = history_.size();
    flock(lock, LOCK_UN);
    ::close(lock);
    return ok;
}

std::string LineEditor::render_line(const std::string& line, std::size_t cursor, std::size_t& cursor_column) const {
    const auto cps = code_points(line);
    std::vector<term_colour> colours(cps.size());
    if (callbacks_.highlight) callbacks_.highlight(line, colours);

    std::string out;
    term_colour current;
    cursor_column = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // Escapes are written where the colour changes. The first code point gets one regardless,
        // since `current` starts as the default and would hide it.
        if (i == 0 || !(colours[i] == current)) {
            out += colours[i].escape();
            current = colours[i];
        }
        out.append(line, cps[i].begin, cps[i].end - cps[i].begin);
        if (cps[i].begin < cursor) cursor_column += display_width(cps[i].value);
    }
    out += "\033[0m";

    // The hint: the rest of the first candidate after the word being typed, at the end of the line.
    if (callbacks_.hint && cursor == line.size()) {
        int context = 0;
        term_colour colour = standard_colour(8);
        const auto hints = callbacks_.hint(line, context, colour);
        if (!hints.empty()) {
            const std::size_t typed = static_cast<std::size_t>(context_length(line));
            // The typed part is cut off: "si" with the candidate "sinh" shows "nh". A first
            // candidate equal to the word shows nothing.
            if (hints[0].size() > typed) out += colour.escape() + hints[0].substr(typed) + "\033[0m";
        }
    }
    return out;
}

// Built on the first call. The constructor sets global readline state, so the read loop and the
// preload key share this one object.
LineEditor& line_editor() {
    static LineEditor editor;
    return editor;
}

}  // namespace zelv::console
