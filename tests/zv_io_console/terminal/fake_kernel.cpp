// A stand-in kernel for driving the terminal front-end in a real terminal: it answers the mailbox
// keys, "runs" each committed line by echoing it, and treats a line starting with "for" as an
// unfinished statement until a line "end" arrives.
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace {

// A set in_flag means a line is waiting or running, and run_line clears it to ask for the next. A
// set out_flag means text is waiting, and run_line holds until it is cleared through
// set_state_out.
std::atomic<unsigned char> in_flag{0}, out_flag{0}, quit{0};
std::atomic<int> number{1}, depth{0};
// Guards pending and has_pending, which commit_input writes and main reads. block needs no lock,
// as run_line alone uses it.
std::mutex line_mutex;
std::string pending, block;
bool has_pending = false;

// Points the caller at a copy kept for each thread and type, so the two engines cannot overwrite
// each other's answers. A second query of the same type on the same thread does overwrite the
// first, so a value has to be used or copied before the next query.
template <class T>
bool answer(const T& value, void*& out) {
    static thread_local T copy;
    copy = value;
    out = &copy;
    return true;
}

void register_keys() {
    using zelv::register_export_function;
    register_export_function("get_state_in", [](void*, void*& out) { return answer(in_flag.load(), out); });
    register_export_function("set_state_in", [](void* in, void*&) {
        in_flag = static_cast<unsigned char>(*static_cast<int*>(in));
        return true;
    });
    register_export_function("get_state_out", [](void*, void*& out) { return answer(out_flag.load(), out); });
    register_export_function("set_state_out", [](void* in, void*&) {
        out_flag = static_cast<unsigned char>(*static_cast<int*>(in));
        return true;
    });
    register_export_function("get_state_quit", [](void*, void*& out) { return answer(quit.load(), out); });
    register_export_function("set_state_quit", [](void* in, void*&) {
        quit = static_cast<unsigned char>(*static_cast<int*>(in));
        return true;
    });
    register_export_function("get_state_no", [](void*, void*& out) { return answer(number.load(), out); });
    register_export_function("increase_state_no", [](void*, void*& out) {
        return answer(static_cast<unsigned>(++number), out);
    });
    register_export_function("get_state_app", [](void*, void*& out) { return answer(depth.load(), out); });
    register_export_function("commit_input", [](void* in, void*&) {
        std::lock_guard<std::mutex> lock(line_mutex);
        // There is one slot and no queue: a line committed before main has taken the last one
        // replaces it.
        pending = *static_cast<std::string*>(in);
        has_pending = true;
        return true;
    });
    register_export_function("keyword_list", [](void*, void*& out) {
        return answer(std::string("disp;display;plot"), out);
    });
    register_export_function("local_data_dir_u", [](void*, void*& out) {
        const char* dir = std::getenv("FAKE_DATA_DIR");
        // Here the caller supplies the string to fill, unlike the keys that go through answer. An
        // unset variable gives an empty text, since a std::string must not be assigned from null.
        if (out) *static_cast<std::string*>(out) = dir ? dir : "";
        return true;
    });
    // Keys the engines ask that this kernel has nothing for.
    for (const char* key : {"variable_brief", "debug_mode", "get_state_is_uprompt", "get_state_uprompt", "output",
                            "current_break", "get_sigint", "start_http_server", "stop_http_server"})
        register_export_function(key, [](void*, void*&) { return false; });
    register_export_function("version", [](void*, void*& out) {
        if (out) *static_cast<std::string*>(out) = "0.0-test";
        return true;
    });
    register_export_function("zelvara_root", [](void*, void*& out) {
        if (out) *static_cast<std::string*>(out) = "/nonexistent";
        return true;
    });
}

// Carries an unfinished statement from call to call in depth and block. The lines "for k", "disp"
// and "end" print once, as "ran: for k / disp / end".
void run_line(std::string line) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.rfind("for", 0) == 0) {
        depth = 1;
        block = line;
        in_flag = 0;  // ready for the next line of the statement
        return;
    }
    if (depth > 0) {
        block += " / " + line;
        if (line != "end") {
            in_flag = 0;
            return;
        }
        depth = 0;
        line = block;
    }
    if (line == "quit") {
        // in_flag stays set here, so no further line is asked for while the run ends.
        quit = 1;
        return;
    }
    zelv::io::channel_at(0).write("ran: " + line + "\n");
    // The flag goes up after the text is in the channel, as it announces that text. in_flag is
    // cleared only after the wait below, so the next line is not asked for before this output is
    // acknowledged; quit also ends the wait.
    out_flag = 1;
    while (out_flag && !quit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    in_flag = 0;
}

}  // namespace

int main() {
    register_keys();
    // The keys are registered before the front-end is loaded and its engines start, so that their
    // first queries find an answer.
    reload_frontend();
    std::thread input([] { start_inputer(nullptr); });
    std::thread output([] { start_outputer(nullptr); });
    while (!quit) {
        std::string line;
        bool got = false;
        {
            std::lock_guard<std::mutex> lock(line_mutex);
            // The line is copied under the lock but run after its release: run_line waits for the
            // output engine, and commit_input would be blocked for as long.
            if (has_pending && in_flag) {
                line = pending;
                has_pending = false;
                got = true;
            }
        }
        if (got) run_line(line);
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    input.join();
    output.join();
    return 0;
}
