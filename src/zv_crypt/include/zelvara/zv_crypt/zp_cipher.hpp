#pragma once
// The operations the encrypted script files need, as one table of plain functions: the
// interpreter finds zv_crypt_functions by name once it has loaded this library.

#include <cstddef>

extern "C" {

struct zv_crypt_table {
    // AES-256-CBC with PKCS#7 padding of n bytes at `in` into `out`, which has room for n + 32
    // bytes (decrypting) or n + 128 (encrypting); the length written goes to *written. 0 on failure.
    int (*aes256_cbc)(int encrypt, const unsigned char* key, const unsigned char* iv, const unsigned char* in,
                      std::size_t n, unsigned char* out, std::size_t* written);
    // n bytes from the system's random generator; 0 on failure.
    int (*random_bytes)(unsigned char* out, std::size_t n);
    // SHA-256 of n bytes into 32 bytes at `digest`.
    void (*sha256)(const unsigned char* in, std::size_t n, unsigned char* digest);
};

const zv_crypt_table* zv_crypt_functions();
}
