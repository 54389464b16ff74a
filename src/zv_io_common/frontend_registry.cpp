/*
 * Carries queries between the front-end and the kernel in both directions. Kernel questions enter
 * through K2FQuery, which finds the registered function by key and calls it. The other way, small
 * wrappers send F2KQuery requests and turn the untyped answers into flags and numbers. Functions
 * must be registered before their key is asked for.
 */
#include <zelvara/zv_io_common/frontend_registry.hpp>

#include <libintl.h>
#include <time.h>

#include <cerrno>
#include <map>

#include <zelvara/zv_worker/query_registry.hpp>

namespace zelv::io_frontend {

namespace {
std::map<std::string, frontend_function>& frontend_functions() {
    // Made on first use, because keys register from static initialisers in other files, whose
    // order is not fixed.
    static std::map<std::string, frontend_function> table;
    return table;
}

// Reads a single byte of the answer, where query_int reads a whole int; a key must go through the
// reader that fits its answer.
bool read_flag(const char* key) {
    const void* answer = F2KQuery(key, nullptr);
    return answer && *static_cast<const unsigned char*>(answer) != 0;
}

void write_int(const char* key, int v) { F2KQuery(key, &v); }
}  // namespace

// A second registration under the same key replaces the first.
void register_frontend_function(const std::string& key, frontend_function fn) { frontend_functions()[key] = fn; }

bool dispatch_frontend_query(const std::string& key, void* in, void*& out) {
    auto& table = frontend_functions();
    auto it = table.find(key);
    if (it == table.end()) return false;
    return it->second(in, out);
}

int query_int(const char* key) {
    const void* answer = F2KQuery(key, nullptr);
    return answer ? *static_cast<const int*>(answer) : 0;
}

bool get_state_in() { return read_flag("get_state_in"); }
void set_state_in(int v) { write_int("set_state_in", v); }
bool get_state_out() { return read_flag("get_state_out"); }
void set_state_out(int v) { write_int("set_state_out", v); }
bool get_state_quit() { return read_flag("get_state_quit"); }
void set_state_quit(int v) { write_int("set_state_quit", v); }
int get_state_no() { return query_int("get_state_no"); }
void set_state_no(int v) { write_int("set_state_no", v); }
unsigned increase_state_no() {
    const void* answer = F2KQuery("increase_state_no", nullptr);
    return answer ? *static_cast<const unsigned*>(answer) : 0;
}
void commit_input(std::string& line) { F2KQuery("commit_input", &line); }
void interrupt() { F2KQuery("interrupt", nullptr); }
bool get_sigint() { return read_flag("get_sigint"); }

void bind_io_text_domain(const char* domain) {
    std::string root;
    F2KQueryInplace("zelvara_root", nullptr, &root);
    bindtextdomain(domain, (root + "/locale").c_str());
    bind_textdomain_codeset(domain, "UTF-8");
}

const char* io_gettext(const char* msgid) { return dgettext("zelv_io", msgid); }

void sleep_ms(long ms) {
    // 1500 ms becomes 1 s and 500000000 ns. After a signal the loop goes on with the time left,
    // not the full time.
    struct timespec req {ms / 1000, (ms % 1000) * 1000000L}, rem {};
    while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

unsigned state_change_count() {
    unsigned request[2] = {0, 0};
    if (!has_export_function("wait_state_change")) return 0;
    // A zero timeout with a count that is never current returns at once with the count.
    request[0] = ~0u;
    F2KQuery("wait_state_change", request);
    return request[0];
}

void wait_state_change(unsigned seen, long ms) {
    if (!has_export_function("wait_state_change")) {
        sleep_ms(ms);
        return;
    }
    // ms must not be negative: as unsigned, -1 would become a wait of 4294967295 ms.
    unsigned request[2] = {seen, static_cast<unsigned>(ms)};
    F2KQuery("wait_state_change", request);
}

}  // namespace zelv::io_frontend

// The front-end's query entry, bound by the kernel under this C++ name.
void* K2FQuery(const std::string& key, void* in) {
    void* out = nullptr;
    // Null can also mean that the key was answered without a value, as the crash-log report is.
    return zelv::io_frontend::dispatch_frontend_query(key, in, out) ? out : nullptr;
}
