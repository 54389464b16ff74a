#pragma once
// Encrypted script files (".zp"): a 32-byte text header, a 128-byte random block whose first 16
// bytes are the IV, an AES-256-CBC key check of a random token, filler, then the encrypted text.
// The files hide source text from casual reading; they are no protection against someone who
// holds the program and its key setting.

#include <string.h>

#include <array>
#include <cstddef>
#include <limits>
#include <new>
#include <string>

namespace zelv {

// Overwrites its memory with zeros before releasing it.
template <class T>
struct wiping_allocator {
    using value_type = T;
    wiping_allocator() noexcept = default;
    template <class U>
    wiping_allocator(const wiping_allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        explicit_bzero(p, n * sizeof(T));
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const wiping_allocator<U>&) const noexcept { return true; }
};

using wiping_string = std::basic_string<char, std::char_traits<char>, wiping_allocator<char>>;
using zp_key = std::array<unsigned char, 32>;

// The key used when a caller gives none: the setting "zpfile"/"default_key" (64 hex digits).
// When the setting is absent a random key is made and stored there, so files written on this
// installation read back on it. False when the setting is malformed; throws settings_refused when
// a new key cannot be stored or would replace one a damaged settings file may still hold.
bool default_zp_key(zp_key& key);
// Derives a key from a secret text (512 hex digits, as a toolbox's secret): SHA-256 of its 256
// bytes. False when it does not convert.
bool secret_to_zp_key(const std::string& secret, zp_key& key);

class zpfile {
public:
    static constexpr int format_version = 100;
    static constexpr std::size_t header_size = 32;
    static constexpr std::size_t random_size = 128;

    // Writes `text` to `path` encrypted with `key` (null: the default key).
    static bool encrypt(const std::string& path, const std::string& text, const zp_key* key);

    // Reads the file and checks the key (null: the default key); never throws.
    zpfile(const std::string& path, const zp_key* key);
    bool is_valid() const { return valid_; }
    // The script text; false for an invalid object or a body that does not decrypt.
    bool decrypt(wiping_string& text, const zp_key* key) const;

    int version() const { return version_; }
    int token() const { return token_; }
    int check_length() const { return check_length_; }

private:
    int version_ = 0;
    int token_ = 0;
    int check_length_ = 0;
    wiping_string body_;
    bool valid_ = false;
    std::array<unsigned char, random_size> random_{};
};

// Reads and decrypts a file: with its toolbox's key for a file inside a toolbox folder, else with
// the default key.
bool load_zpfile_text(const std::string& path, std::string& text);

}  // namespace zelv
