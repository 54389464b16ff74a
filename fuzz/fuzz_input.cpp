/*
 * Turns fuzz input bytes into interpreter values and prepares the process that the fuzz targets
 * run in. A target draws extents with small_dims and passes them to make_value, where one byte
 * picks the class and the dense and sparse builders fill the elements from the same reader. Since
 * each choice is drawn from that reader, the order of reads decides what an input means, and
 * changing it changes the value a saved input produces. Process setup comes first: load_builtins
 * goes through use_scratch_home, which restarts the program once with a temporary home folder
 * before the builtin library is loaded.
 */
#include "fuzz_input.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/memory_bound.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <stdlib.h>
#include <unistd.h>

#include <complex>
#include <filesystem>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>

namespace zv_fuzz {

using namespace zelv;

// The first byte selects a band: 0 to 20 a listed value, 21 to 159 an integer from -119 to 19, 160
// to 199 a 16-bit fraction, and the rest a double of any bit pattern, NaNs included. Adding to the
// list takes values from the integer band.
double byte_reader::number() {
    // Two literals round when stored: 9007199254740993 becomes 2^53, and 9223372036854775807
    // becomes 2^63, one past the largest 64-bit signed integer.
    static const double steering[] = {0.0,
                                      -0.0,
                                      0.5,
                                      -1.5,
                                      1.0,
                                      2.0,
                                      127.0,
                                      128.0,
                                      255.0,
                                      65535.0,
                                      2147483647.0,
                                      4294967296.0,
                                      9007199254740993.0,
                                      9223372036854775807.0,
                                      1e300,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::epsilon()};
    const std::uint8_t pick = byte();
    constexpr std::size_t n = sizeof steering / sizeof steering[0];
    if (pick < n) return steering[pick];
    if (pick < 160) return static_cast<double>(static_cast<int>(pick) - 140);  // small integers
    // Dividing by 64 is exact in binary, so 96 gives 1.5 and the range is -512 to just under 512.
    if (pick < 200) return (static_cast<double>(raw<std::int16_t>())) / 64.0;
    return raw<double>();
}

// Extents may be zero, so empty values occur. Those after the second stop at 3, which keeps the
// total small: with max_extent 6 at most 6 * 6 * 3 * 3 = 324 elements.
std::vector<long> small_dims(byte_reader& in, long max_extent) {
    const long nd = in.in_range(2, 4);
    std::vector<long> dims;
    for (long k = 0; k < nd; ++k) dims.push_back(in.in_range(0, k < 2 ? max_extent : 3));
    return dims;
}

namespace {

template <class T> T element(byte_reader& in) {
    if constexpr (std::is_same_v<T, double>) return in.number();
    else if constexpr (std::is_same_v<T, float>) return static_cast<float>(in.number());
    else if constexpr (std::is_same_v<T, std::complex<double>>) {
        const double re = in.number();
        return {re, in.number()};
    } else if constexpr (std::is_same_v<T, std::complex<float>>) {
        const float re = static_cast<float>(in.number());
        return {re, static_cast<float>(in.number())};
    } else if constexpr (std::is_same_v<T, bool>) return (in.byte() & 1) != 0;
    else if constexpr (std::is_same_v<T, char>) {
        // Mostly printable text, sometimes any byte.
        const std::uint8_t b = in.byte();
        // Bytes below 200 wrap onto the 95 printable characters from space to tilde, so 100 gives
        // 32 + 5, a percent sign; 200 and above pass unchanged.
        return b < 200 ? static_cast<char>(' ' + b % 95) : static_cast<char>(b);
    } else return in.raw<T>();
}

template <class T> std::shared_ptr<za_obj> dense(byte_reader& in, const std::vector<long>& dims) {
    auto* m = new matrix<T>(dims);
    for (long i = 0; i < m->size(); ++i) m->data()[i] = element<T>(in);
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m);
}

template <class T> std::shared_ptr<za_obj> sparse(byte_reader& in, long rows, long cols, za_type code) {
    std::vector<triplet<T>> entries;
    const long cells = rows * cols;
    // With no cells there is no position to draw, and rows may be zero, so the loop with its
    // division must not run.
    const long wanted = cells == 0 ? 0 : in.in_range(0, std::min<long>(cells, 12));
    for (long k = 0; k < wanted; ++k) {
        const long at = in.in_range(0, cells - 1);
        // The position counts down the columns and the triplet takes column before row: with 3
        // rows, position 7 is column 2, row 1. The same position can be drawn twice, so entries
        // may hold duplicates in no particular order.
        entries.push_back({element<T>(in), at / rows, at % rows});
    }
    return std::make_shared<za_obj>(code, new sparse_matrix<T>(entries, rows, cols));
}

// Reads the class byte, then the content. Strings and sparse classes use only the first two
// extents, and at() throws if dims has fewer than two.
std::shared_ptr<za_obj> value_at_depth(byte_reader& in, const std::vector<long>& dims, int depth) {
    const long rows = dims.at(0), cols = dims.at(1);
    switch (in.byte() % 19) {
    case 0: return dense<double>(in, dims);
    case 1: return dense<float>(in, dims);
    case 2: return dense<std::complex<double>>(in, dims);
    case 3: return dense<std::complex<float>>(in, dims);
    case 4: return dense<signed char>(in, dims);
    case 5: return dense<short>(in, dims);
    case 6: return dense<int>(in, dims);
    case 7: return dense<long>(in, dims);
    case 8: return dense<unsigned char>(in, dims);
    case 9: return dense<unsigned short>(in, dims);
    case 10: return dense<unsigned int>(in, dims);
    case 11: return dense<unsigned long>(in, dims);
    case 12: return dense<char>(in, dims);
    case 13: return dense<bool>(in, dims);
    case 14: {
        std::vector<std::string> texts;
        for (long k = 0; k < rows * cols; ++k) texts.push_back(in.text_until('\0').substr(0, 12));
        return std::make_shared<za_obj>(za_obj(texts, rows, cols));
    }
    case 15: return sparse<double>(in, rows, cols, ZA_SPARSE_DOUBLE);
    case 16: return sparse<bool>(in, rows, cols, ZA_SPARSE_LOGICAL);
    case 17: return sparse<std::complex<double>>(in, rows, cols, ZA_SPARSE_COMPLEX_DOUBLE);
    default: {
        // Cells can be made at depth 0 and 1; at depth 2 a dense double takes their place, which
        // bounds the recursion.
        if (depth > 1) return dense<double>(in, dims);
        auto* cells = new cell_array(dims);
        for (long i = 0; i < cells->size(); ++i)
            cells->data().data()[i] = value_at_depth(in, small_dims(in, 3), depth + 1);
        return std::make_shared<za_obj>(ZA_CELL, cells);
    }
    }
}

}  // namespace

std::shared_ptr<za_obj> make_value(byte_reader& in, const std::vector<long>& dims) {
    return value_at_depth(in, dims, 0);
}

// Runs in two passes. The first finds no ZV_FUZZ_HOME, makes the folder, sets the variables and
// restarts the program; the second finds the variable and returns its folder. Later calls return
// at once, so the memory bound and the cleanup are set up once per process.
const std::string& use_scratch_home(char** argv) {
    static std::string home;
    if (!home.empty()) return home;
    // The value model maps its large blocks itself, so the checked allocator's cap
    // (max_allocation_size_mb, sanitize-env.sh) never sees them: they get the same size here, as a
    // bound on all they hold at once, and an array past it is refused with the out-of-memory
    // message, a clean result.
    internal::bound_block_memory(std::size_t(1) << 30);
    if (const char* given = std::getenv("ZV_FUZZ_HOME")) {
        home = given;
        // Only the process that made the folder removes it (fork mode runs copies beside it).
        if (std::to_string(getpid()) == (std::getenv("ZV_FUZZ_HOME_OWNER") ? std::getenv("ZV_FUZZ_HOME_OWNER") : ""))
            std::atexit([] {
                // The static home was constructed before this handler was registered, so it is
                // still alive when the handler runs at exit.
                std::error_code ec;
                std::filesystem::remove_all(home, ec);
            });
        return home;
    }
    char folder[] = "/tmp/zv_fuzz_XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    setenv("HOME", folder, 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("ZV_FUZZ_HOME", folder, 1);
    // execv keeps the process id, so the restarted program recognises itself as the owner, while a
    // child process that inherits the variable has another id and leaves the folder alone.
    setenv("ZV_FUZZ_HOME_OWNER", std::to_string(getpid()).c_str(), 1);
    // The libraries read the home folder while they load: start again with the new one.
    execv("/proc/self/exe", argv);
    // Reached only when execv fails, as a successful call does not return.
    std::abort();
}

void load_builtins(char** argv) {
    // Must come first: on the first pass it restarts the program, so the library is loaded only
    // under the new home.
    use_scratch_home(argv);
    static std::once_flag once;
    std::call_once(once, [] {
        load_shared_library("libzv_builtin.so");
        BuiltinFunction f = nullptr;
        // Looking up one known builtin shows whether the library registered its functions; without
        // them the process ends instead of fuzzing an interpreter that lacks them.
        if (!lookup_shared_function("zeros", f)) std::abort();
    });
}

}  // namespace zv_fuzz
