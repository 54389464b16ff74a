// The front-end's answers to the kernel's questions (K2FQuery) and the small kernel queries the
// engines make; shared by the terminal and batch front-end libraries.
#pragma once

#include <string>

namespace zelv::io_frontend {

using frontend_function = bool (*)(void* in, void*& out);

void register_frontend_function(const std::string& key, frontend_function fn);
bool dispatch_frontend_query(const std::string& key, void* in, void*& out);

// Registers a key from a static initialiser.
struct frontend_key {
    frontend_key(const char* key, frontend_function fn) { register_frontend_function(key, fn); }
};

// Command-mailbox queries; a missing answer reads as 0 or false.
bool get_state_in();
void set_state_in(int v);
bool get_state_out();
void set_state_out(int v);
bool get_state_quit();
void set_state_quit(int v);
int get_state_no();
void set_state_no(int v);
unsigned increase_state_no();
void commit_input(std::string& line);
void interrupt();
bool get_sigint();
int query_int(const char* key);

// Binds a gettext domain to <installation root>/locale with UTF-8 output.
void bind_io_text_domain(const char* domain);
const char* io_gettext(const char* msgid);

// Sleeps the given milliseconds, resuming after signals.
void sleep_ms(long ms);
// The kernel's count of state changes (command output ready, quit), 0 from a kernel without it.
unsigned state_change_count();
// Waits up to `ms` milliseconds for the change count to move on from `seen` (a plain sleep when
// the kernel cannot be waited on).
void wait_state_change(unsigned seen, long ms);

}  // namespace zelv::io_frontend
