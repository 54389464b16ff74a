/*
 * Runs the console's read loop: it waits until the kernel can take a line, composes a prompt from
 * its state, reads, stores the line in the history and hands it over. One compose_prompt gathers
 * the state by queries, the other formats it. Meanwhile the Tick thread renews the words for
 * completion and hints, and the editor's callbacks take copies of them under a mutex. Shutdown
 * stops the thread, saves the history and clears the callbacks, in that order.
 */
#include "input_engine.hpp"

#include <chrono>
#include <sstream>

#include <zelvara/zv_worker/query_registry.hpp>

#include <zelvara/zv_io_common/frontend_registry.hpp>
#include <zelvara/zv_io_common/output_engine.hpp>
#include "completion.hpp"
#include "line_editor.hpp"

namespace zelv::console {

using namespace zelv::io_frontend;

std::string compose_prompt(int debug_mode, const std::string& current_break, int c, int n, bool user_prompt,
                           const char* user_prompt_text) {
    std::ostringstream out;
    if (debug_mode == 1) {
        out << current_break << "\n[Debug]=> ";
    } else if (debug_mode == 2) {
        out << "[Debug]=> ";
    } else {
        // A negative depth still indents: -1 becomes 2, which gives four spaces.
        if (c < 0) c = 1 - c;
        if (c != 0 && !user_prompt) {
            out << "      ";
            // Pads to the width of "Input [n] >> " so that continued text lines up: n = 12 gives 7
            // blanks plus "... >> ", 14 columns in both cases.
            for (int m = n; m > 9; m /= 10) out << ' ';
            out << "... >> " << std::string(2 * static_cast<std::size_t>(c), ' ');
        } else if (c != 0) {
            out << std::string(2 * static_cast<std::size_t>(c), ' ');
        } else if (!user_prompt) {
            out << "Input [" << n << "] >> ";
        } else if (user_prompt_text) {
            out << user_prompt_text;
        }
    }
    return out.str();
}

namespace {
int query_continuation_depth() { return query_int("get_state_app"); }

bool query_user_prompt_flag() {
    const void* a = F2KQuery("get_state_is_uprompt", nullptr);
    return a && *static_cast<const unsigned char*>(a) != 0;
}

const char* query_user_prompt() {
    const void* a = F2KQuery("get_state_uprompt", nullptr);
    // The answer points to a char pointer, which may itself be null; compose_prompt then prints no
    // prompt text.
    return a ? *static_cast<const char* const*>(a) : "";
}

std::string local_data_dir() {
    std::string dir;
    F2KQueryInplace("local_data_dir_u", nullptr, &dir);
    return dir;
}

void ensure_local_data_dir() {
    const std::string dir = local_data_dir();
    // With an error code a failed creation does not throw, and the session goes on without the
    // directory.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
}
}  // namespace

std::string compose_prompt() {
    const int d = query_int("debug_mode");
    std::string where;
    if (d == 1)
        if (const auto* text = static_cast<const std::string*>(F2KQuery("current_break", nullptr))) where = *text;
    const bool user = d == 0 && query_user_prompt_flag();
    return compose_prompt(d, where, d == 0 ? query_continuation_depth() : 0, d == 0 ? get_state_no() : 0, user,
                          user ? query_user_prompt() : nullptr);
}

std::filesystem::path history_file_path() {
    const std::string dir = local_data_dir();
    return dir.empty() ? std::filesystem::path(".history.txt") : std::filesystem::path(dir + "/.history.txt");
}

void Tick::refresh_once() {
    if (const auto* list = static_cast<const std::string*>(F2KQuery("keyword_list", nullptr)))
        keyword_names_ = split_string(*list, ';');
    std::vector<std::string> fresh = keyword_names_;
    if (const auto* brief = static_cast<const std::string*>(F2KQuery("variable_brief", nullptr)))
        for (auto& name : variable_names(*brief)) fresh.push_back(std::move(name));
    // The list is built before the lock is taken, so a reader waits for no more than the swap.
    std::lock_guard<std::mutex> lock(mutex_);
    words_.swap(fresh);
}

// The names change with what the kernel runs, so an idle prompt refreshes them only after the
// kernel's state moved, or every ten seconds for changes made without a command. Between passes
// the thread waits for the next change of state (quit among them), at most a second.
void Tick::run() {
    using clock = std::chrono::steady_clock;
    constexpr auto between_refreshes = std::chrono::seconds(10);
    unsigned seen = state_change_count();
    // Set back by the interval, so the first pass that finds get_state_in() clear refreshes at
    // once.
    auto refreshed = clock::now() - between_refreshes;
    do {
        // Read before the refresh, so a change that comes during it still differs from `seen` on
        // the next pass.
        const unsigned now = state_change_count();
        if (!get_state_in() && (now != seen || clock::now() - refreshed >= between_refreshes)) {
            refresh_once();
            seen = now;
            refreshed = clock::now();
        }
        // Spares stop() a further wait when it was called during the refresh.
        if (!alive_) break;
        wait_state_change(now, 1000);
    } while (alive_);
}

void Tick::start() {
    // Set before the thread starts, since run() would otherwise leave after one pass.
    alive_ = true;
    thread_ = std::thread([this] { run(); });
}

void Tick::stop() {
    alive_ = false;
    // Destroying a joinable std::thread ends the program, so a started Tick must be stopped before
    // it goes away.
    if (thread_.joinable()) thread_.join();
}

std::vector<std::string> Tick::words() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return words_;
}

void run_input_engine(LineEditor& editor) {
    const highlight_rules& rules = colouring_rules();
    const colour_table names = build_colour_table();

    ensure_local_data_dir();
    const std::filesystem::path history = history_file_path();
    editor.history_load(history);

    Tick tick;
    editor.set_callbacks({
        [&tick](const std::string& before, int& ctx) { return completion_callback(before, ctx, tick.words(), false); },
        [&tick](const std::string& before, int& ctx, term_colour& colour) {
            return hint_callback(before, ctx, colour, tick.words(), false);
        },
        [&rules, &names](const std::string& line, std::vector<term_colour>& colours) {
            highlight_callback(line, colours, rules, names);
        },
    });
    editor.install_key_bindings();
    tick.start();

    for (;;) {
        if (get_state_quit()) break;
        sleep_ms(50);
        if (get_state_in()) continue;
        if (output_engine().printing) continue;
        if (get_state_quit()) break;

        const std::string prompt = compose_prompt();
        std::string line;
        LineEditor::read_result r;
        // Ctrl-C drops the line and reads again with the same prompt; the kernel is not told.
        while ((r = editor.read_line(prompt, line)) == LineEditor::read_result::aborted) {
        }
        if (r == LineEditor::read_result::end_of_input) {
            set_state_quit(1);
            break;
        }
        // Into the file before it runs: a command that crashes or hangs the session is kept too.
        editor.history_add(line);
        editor.history_append(history);
        std::string committed = line + "\n";
        // The line is handed over before the flag is raised, so it is in place when the flag
        // announces it. The loop then waits for get_state_in() to clear.
        commit_input(committed);
        set_state_in(1);
        if (get_state_quit()) break;
    }

    tick.stop();
    editor.history_save(history);
    // The editor outlives this function, while the callbacks hold references to the locals `tick`
    // and `names`.
    editor.set_callbacks({});
}

}  // namespace zelv::console
