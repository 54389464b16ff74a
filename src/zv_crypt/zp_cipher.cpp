/*
 * Wraps OpenSSL's AES-256-CBC, random generator and SHA-256 in plain functions and hands them out
 * as one constant table.
 */
#include <zelvara/zv_crypt/zp_cipher.hpp>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <memory>

namespace {

using cipher_ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

int aes256_cbc(int encrypt, const unsigned char* key, const unsigned char* iv, const unsigned char* in,
               std::size_t n, unsigned char* out, std::size_t* written)
{
    cipher_ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // OpenSSL takes int lengths, so a larger n is refused before the casts below could change it.
    if (!ctx || n > static_cast<std::size_t>(INT_MAX))
        return 0;
    int len = 0, tail = 0;
    // The chain stops at the first failing step, leaving *written untouched though out may hold
    // partial data. The final step writes behind the first len bytes: encrypting 16 bytes gives 16
    // and then a 16-byte padding block, 32 in all.
    const int ok = encrypt ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
                                 EVP_EncryptUpdate(ctx.get(), out, &len, in, static_cast<int>(n)) == 1 &&
                                 EVP_EncryptFinal_ex(ctx.get(), out + len, &tail) == 1
                           : EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
                                 EVP_DecryptUpdate(ctx.get(), out, &len, in, static_cast<int>(n)) == 1 &&
                                 EVP_DecryptFinal_ex(ctx.get(), out + len, &tail) == 1;
    if (!ok)
        return 0;
    *written = static_cast<std::size_t>(len + tail);
    return 1;
}

int random_bytes(unsigned char* out, std::size_t n)
{
    return n <= static_cast<std::size_t>(INT_MAX) && RAND_bytes(out, static_cast<int>(n)) == 1;
}

void sha256(const unsigned char* in, std::size_t n, unsigned char* digest)
{
    SHA256(in, n, digest);
}

// Positional: the order must match the fields of zv_crypt_table.
constexpr zv_crypt_table table{aes256_cbc, random_bytes, sha256};

}  // namespace

const zv_crypt_table* zv_crypt_functions()
{
    return &table;
}
