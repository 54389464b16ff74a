#pragma once
// The library's only way to the kernel and the front-end: two query functions that the
// interpreter installs once, plus the operations built on fixed query keys, aligned value
// buffers and a few UTF-8 and split helpers shared by the value model.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <zelvara/zv_core/insufficient_memory.hpp>

namespace zelv {

class za_obj;

// (key, argument) -> reply owned by the answering side; null means "not answered".
using query_function = void* (*)(std::string const& key, void* arg);

// Calling form of builtin functions.
using builtin_function = void (*)(std::vector<std::shared_ptr<const za_obj>>& inputs,
                                  std::vector<std::shared_ptr<za_obj>>& outputs);

// Kernel output streams by index.
enum ZELV_IO_IDENDIFIER : std::int32_t {
    ZELV_IO_COUT = 0,
    ZELV_IO_WARNING = 1,
    ZELV_IO_CERR = 2,
};

// Argument record of "register_variable".
struct register_variable_record {
    char const* name;
    za_obj* value;  // heap value; the workspace takes ownership
};

// Argument record of "call_in_try_scope": run(data) is called as inside a try block, so that
// the errors it raises reach the caller as exceptions without being reported first.
struct try_scope_call_record {
    void (*run)(void* data);
    void* data;
};

// Argument record of "write_io_flush".
struct stream_write_record {
    std::int32_t const* stream;
    std::string const* text;
};

namespace global {
void set_core_query_function(query_function f2k, query_function k2f);
void* F2KQuery_fwd(std::string const& key, void* arg);
void* K2FQuery_fwd(std::string const& key, void* arg);
}  // namespace global

za_obj const* get_variable_ws(std::string const& name);
// Takes ownership of value unless overwrite is false and the name exists already.
void set_variable_ws(std::string const& name, za_obj* value, bool overwrite);
std::int32_t window_width();

void write_to_cout(std::string const& text);
void write_to_cerr(std::string const& text);
void flush_cout();
void flush_cerr();
void write_to_cout_flush(std::string const& text);
void write_to_cerr_flush(std::string const& text);
void write_io_flush(ZELV_IO_IDENDIFIER stream, std::string const& text);
void clear_zvx(std::string const& name);

std::string get_user_config_dir();
std::string get_user_config_dir_u();
std::string get_user_cache_dir();
std::string get_user_cache_dir_u();

void feval(std::vector<std::shared_ptr<const za_obj>>& inputs,
           std::vector<std::shared_ptr<za_obj>>& outputs);
void eval(std::string const& text, std::vector<std::shared_ptr<za_obj>>& outputs);

// File path of a function or script file, else empty text.
std::string which(std::string const& name);
bool is_builtin_function(std::string const& name);
std::vector<std::string> get_all_variable_names_ws();

// Aligned buffers: the byte before the result holds its distance from the system block.
void* za_malloc(std::uint64_t len, std::uint64_t alignment);
void za_free(void* p);

std::uint64_t size_utf8(std::string const& text);
inline constexpr std::uint64_t utf8_npos = ~std::uint64_t{0};
std::string substr_utf8(std::string const& text, std::uint64_t start, std::uint64_t count);
std::vector<std::string> split_v(std::string const& text, char sep);
std::set<std::string> split_s(std::string const& text, char sep);

}  // namespace zelv

extern "C" {
void* za_malloc(std::uint64_t len, std::uint64_t alignment);
void za_free(void* p);
}
