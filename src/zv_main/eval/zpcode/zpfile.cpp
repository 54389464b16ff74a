/*
 * Writes script text into encrypted files and reads it back, with the AES, SHA-256 and random-byte
 * work done by a table of functions taken from a library opened at run time. Writing and reading
 * mirror each other field by field, so a change to order or length on one side needs the same
 * change on the other. The reader first proves the key on a short encrypted token, and only then
 * loads the body, which is decrypted in a separate call. The key is a caller's own, one derived
 * from a toolbox, or the one kept in the settings.
 */
#include "eval/zpcode/zpfile.hpp"

#include "eval/plugins/toolbox_registry.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <zelvara/zv_core/library_path.hpp>
#include <zelvara/zv_crypt/zp_cipher.hpp>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace zelv {

namespace {

constexpr const char* key_module = "zpfile";
constexpr const char* key_name = "default_key";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The size of `out` fixes the accepted length: 32 bytes need exactly 64 digits. Each pair has its
// high digit first, so "a0" gives 10 * 16 + 0 = 160. A bad digit stops the loop with the earlier
// bytes already written, so `out` is meaningful only after true.
template <class Bytes>
bool from_hex(const std::string& text, Bytes& out) {
    if (text.size() != out.size() * 2) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = hex_digit(text[2 * i]);
        const int lo = hex_digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

std::string to_hex(const zp_key& key) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : key) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The token generator: seeded once from the clock, shared by every writer.
int next_token() {
    // The engine changes its state on each draw, so concurrent writers must take turns.
    static std::mutex mutex;
    static std::minstd_rand engine(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::lock_guard lock(mutex);
    // The engine yields 1 to 2147483646, so the result is never negative. The header check on
    // reading and the `token % 32` filler length both rely on that.
    return static_cast<int>(engine() & 0x7fffffff);
}

// Beside this library.
std::string ciphers_path() { return path_beside_library(reinterpret_cast<const void*>(&ciphers_path), "libzv_crypt.so"); }

// The ciphers' library, loaded when a file is first read or written; null when it cannot be.
const zv_crypt_table* ciphers() {
    // The initialiser runs once, even with several threads arriving together. A failed load is
    // remembered too: null stays the answer for the rest of the process.
    static const zv_crypt_table* const table = []() -> const zv_crypt_table* {
        // The handle is never closed, and RTLD_NODELETE keeps the library mapped, so the table's
        // function pointers stay usable.
        void* lib = dlopen(ciphers_path().c_str(), RTLD_LAZY | RTLD_NODELETE);
        const auto get = lib ? reinterpret_cast<const zv_crypt_table* (*)()>(dlsym(lib, "zv_crypt_functions")) : nullptr;
        return get ? get() : nullptr;
    }();
    return table;
}

bool random_fill(unsigned char* out, std::size_t n) {
    const zv_crypt_table* c = ciphers();
    return c && c->random_bytes(out, n);
}

bool aes(bool encrypt, const unsigned char* in, std::size_t n, const zp_key& key, const unsigned char* iv,
         wiping_string& out) {
    const std::size_t room = encrypt ? 128 : 32;
    const zv_crypt_table* c = ciphers();
    // Subtracting `room` from the limit, rather than adding it to `n`, keeps the test itself from
    // wrapping around for a huge `n`.
    if (!c || n > static_cast<std::size_t>(INT32_MAX) - room) return false;
    // The buffer is sized for the largest result first and cut to the count actually written
    // afterwards.
    out.assign(n + room, '\0');
    std::size_t written = 0;
    if (!c->aes256_cbc(encrypt, key.data(), iv, in, n, reinterpret_cast<unsigned char*>(out.data()), &written))
        return false;
    out.resize(written);
    return true;
}

bool aes_encrypt(const unsigned char* in, std::size_t n, const zp_key& key, const unsigned char* iv,
                 wiping_string& out) {
    return aes(true, in, n, key, iv, out);
}

bool aes_decrypt(const unsigned char* in, std::size_t n, const zp_key& key, const unsigned char* iv,
                 wiping_string& out) {
    return aes(false, in, n, key, iv, out);
}

// Hands out a copy in both cases, so callers can wipe theirs without touching the key they were
// given.
bool resolve_key(const zp_key* given, zp_key& key) {
    if (given) {
        key = *given;
        return true;
    }
    return default_zp_key(key);
}

}  // namespace

bool default_zp_key(zp_key& key) {
    // A new key must outlive this session, or the files written with it could never be read again.
    std::error_code ec;
    // With the error_code overload a file system failure lands in `ec` instead of being thrown,
    // and the settings lookup goes ahead either way.
    if (const std::string folder = user_config_dir(); !folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string text;
    try {
        // Made and saved under the settings lock: processes started side by side share one key.
        text = SettingsManager::getInstance().get_or_create(key_module, key_name, [] {
            zp_key fresh{};
            // Throwing leaves the callback without a value to return, so no all-zero key is handed
            // over for saving.
            if (!random_fill(fresh.data(), fresh.size()))
                throw std::runtime_error("no random bytes");
            std::string hex = to_hex(fresh);
            explicit_bzero(fresh.data(), fresh.size());
            return hex;
        });
    } catch (const settings_refused&) {
        // Rethrown ahead of the general handler, so callers can tell a refused store from an
        // unusable setting, which gives false.
        throw;
    } catch (const std::exception&) {
        return false;  // present but not a text: refuse rather than replace the user's value
    }
    return from_hex(text, key);
}

// The 256-byte buffer makes 512 the only accepted digit count. `key` is left as it was when the
// text does not convert or the ciphers cannot be loaded.
bool secret_to_zp_key(const std::string& secret, zp_key& key) {
    std::array<unsigned char, 256> material{};
    if (!from_hex(secret, material)) return false;
    const zv_crypt_table* c = ciphers();
    if (c) c->sha256(material.data(), material.size(), key.data());
    explicit_bzero(material.data(), material.size());
    return c != nullptr;
}

bool zpfile::encrypt(const std::string& path, const std::string& text, const zp_key* given) {
    zp_key key{};
    if (!resolve_key(given, key)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.good()) return false;
    const int token = next_token();
    std::array<unsigned char, random_size> block{};
    if (!random_fill(block.data(), block.size())) return false;
    const std::string token_text = std::to_string(token);
    wiping_string check;
    if (!aes_encrypt(reinterpret_cast<const unsigned char*>(token_text.data()), token_text.size(), key,
                     block.data(), check))
        return false;
    // The extra byte holds the terminator that snprintf writes; only `header_size` bytes go to the
    // file.
    char header[header_size + 1];
    std::memset(header, ' ', header_size);
    const int n = std::snprintf(header, sizeof header, "ZPFILE v%d %d %d", format_version, token,
                                static_cast<int>(check.size()));
    // snprintf returns the length it needed, so a larger value means the text was cut. The longest
    // token has ten digits: "ZPFILE v100 2147483646 16" takes 25 of the 32 characters.
    if (n < 0 || static_cast<std::size_t>(n) > header_size) return false;
    // Spaces replace the terminator and whatever follows it, giving the header its fixed length.
    std::memset(header + n, ' ', header_size - static_cast<std::size_t>(n));
    out.write(header, header_size);
    if (!out.good()) return false;
    out.write(reinterpret_cast<const char*>(block.data()), random_size);
    if (!out.good()) return false;
    out.write(check.data(), static_cast<std::streamsize>(check.size()));
    std::array<unsigned char, 32> filler{};
    if (!random_fill(filler.data(), filler.size())) return false;
    // The token sets the filler length, 0 to 31 bytes, so the array is always long enough. Token
    // 100 gives 100 % 32 = 4 bytes, and the reader skips the same number.
    out.write(reinterpret_cast<const char*>(filler.data()), token % 32);
    if (!out.good()) return false;
    wiping_string body;
    const bool ok = aes_encrypt(reinterpret_cast<const unsigned char*>(text.data()), text.size(), key,
                                block.data(), body);
    explicit_bzero(key.data(), key.size());
    if (!ok) return false;
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // Pushes buffered bytes out now, so that a failed write shows in the returned state.
    out.flush();
    return out.good();
}

// Each early return leaves `valid_` false, which makes decrypt() refuse the object.
zpfile::zpfile(const std::string& path, const zp_key* given) {
    try {
        zp_key key{};
        if (!resolve_key(given, key)) return;
        std::ifstream in(path, std::ios::binary);
        if (!in) return;
        // The zeroed extra byte ends the text for sscanf, as the stored header has no terminator.
        char header[header_size + 1] = {};
        if (!in.read(header, header_size)) return;
        if (std::sscanf(header, "ZPFILE v%d %d %d", &version_, &token_, &check_length_) != 3) return;
        if (!in.read(reinterpret_cast<char*>(random_.data()), random_size)) return;
        // A negative length would turn into a huge size in the cast below, and a negative token
        // would move the later seek backwards.
        if (check_length_ < 0 || token_ < 0) return;
        wiping_string check(static_cast<std::size_t>(check_length_), '\0');
        if (!in.read(check.data(), check_length_)) return;
        wiping_string plain;
        const bool ok = aes_decrypt(reinterpret_cast<const unsigned char*>(check.data()), check.size(), key,
                                    random_.data(), plain);
        explicit_bzero(key.data(), key.size());
        // The key is accepted only if the check decrypts to the header's token in decimal. The
        // copy into std::string is needed because strings with different allocators do not
        // compare.
        if (!ok || std::string(plain.c_str()) != std::to_string(token_)) return;
        in.seekg(token_ % 32, std::ios::cur);
        const auto start = in.tellg();
        in.seekg(0, std::ios::end);
        const auto end = in.tellg();
        // A file cut short within the filler puts `start` beyond `end`. Otherwise the difference
        // is the body size: with a 16-byte check and token 100, the body starts at 32 + 128 + 16 +
        // 4 = 180.
        if (!in || start < 0 || end < start) return;
        in.seekg(start);
        body_.assign(static_cast<std::size_t>(end - start), '\0');
        if (!body_.empty() && !in.read(body_.data(), static_cast<std::streamsize>(body_.size()))) return;
        valid_ = true;
    } catch (const std::exception&) {
        valid_ = false;
    }
}

// The object does not keep its key, so the one that passed the constructor's check has to be given
// again. The stored body is not changed, so the call can be repeated.
bool zpfile::decrypt(wiping_string& text, const zp_key* given) const {
    if (!valid_) return false;
    zp_key key{};
    if (!resolve_key(given, key)) return false;
    const bool ok = aes_decrypt(reinterpret_cast<const unsigned char*>(body_.data()), body_.size(), key,
                                random_.data(), text);
    explicit_bzero(key.data(), key.size());
    return ok;
}

bool load_zpfile_text(const std::string& path, std::string& text) {
    // A toolbox's scripts are encrypted with the toolbox's own key.
    zp_key toolbox_key{};
    const zp_key* key = nullptr;
    const ToolboxInfo& toolbox = ToolboxRegistry::instance().toolbox_entry_of_file(path);
    // Id 0 stands for a file outside every toolbox; `key` then stays null and selects the default
    // key.
    if (toolbox.id != 0) {
        const zv_crypt_table* c = ciphers();
        if (!c) return false;
        c->sha256(toolbox.script_key.data(), toolbox.script_key.size(), toolbox_key.data());
        key = &toolbox_key;
    }
    zpfile file(path, key);
    wiping_string plain;
    // No separate validity test is needed, since decrypt() returns false for a file that failed to
    // load.
    const bool ok = file.decrypt(plain, key);
    // `key` may point at this buffer, so it can be wiped only after the last use of `key`.
    explicit_bzero(toolbox_key.data(), toolbox_key.size());
    if (!ok) return false;
    // Reached only on success; after a failure the caller's `text` is unchanged.
    text.assign(plain.data(), plain.size());
    return true;
}

}  // namespace zelv
