#include <zelvara/zv_crypt/zp_cipher.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

bytes from_hex(const std::string& hex)
{
    bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string to_hex(const unsigned char* data, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

const zv_crypt_table& crypt() { return *zv_crypt_functions(); }

// Encrypts or decrypts in into a buffer with the room the interface asks for; false on failure.
bool run_cipher(int encrypt, const bytes& key, const bytes& iv, const bytes& in, bytes& out)
{
    out.assign(in.size() + 128, 0xee);
    std::size_t written = 12345;
    if (!crypt().aes256_cbc(encrypt, key.data(), iv.data(), in.data(), in.size(), out.data(), &written))
        return false;
    out.resize(written);
    return true;
}

// The key and the chaining vector of the published AES-256 CBC example.
const bytes key = from_hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const bytes iv = from_hex("000102030405060708090a0b0c0d0e0f");

}  // namespace

TEST(ZpCipher, TheLibraryGivesItsTableByName)
{
    // The interpreter opens the library on first use and looks the table up by this name.
    void* library = dlopen(ZV_CRYPT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using table_fn = const zv_crypt_table* (*)();
    const auto get = reinterpret_cast<table_fn>(dlsym(library, "zv_crypt_functions"));
    ASSERT_NE(get, nullptr);
    const zv_crypt_table* table = get();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->aes256_cbc, nullptr);
    EXPECT_NE(table->random_bytes, nullptr);
    EXPECT_NE(table->sha256, nullptr);
    EXPECT_EQ(get(), table);
}

TEST(ZpCipher, KnownCipherTexts)
{
    // Whole blocks: the published cipher text, then one block of padding.
    const bytes plain = from_hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    bytes cipher;
    ASSERT_TRUE(run_cipher(1, key, iv, plain, cipher));
    ASSERT_EQ(cipher.size(), plain.size() + 16);
    EXPECT_EQ(to_hex(cipher.data(), plain.size()),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    bytes back;
    ASSERT_TRUE(run_cipher(0, key, iv, cipher, back));
    EXPECT_EQ(back, plain);
}

TEST(ZpCipher, EveryLengthComesBackPaddedToWholeBlocks)
{
    for (const std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u, 4096u}) {
        bytes plain(n);
        for (std::size_t i = 0; i < n; ++i)
            plain[i] = static_cast<unsigned char>(i * 7 + 3);
        bytes cipher;
        ASSERT_TRUE(run_cipher(1, key, iv, plain, cipher)) << n;
        // At least one byte of padding, up to a whole block.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        bytes back;
        ASSERT_TRUE(run_cipher(0, key, iv, cipher, back)) << n;
        EXPECT_EQ(back, plain) << n;
    }
}

TEST(ZpCipher, DamagedOrForeignCipherTextsAreRefused)
{
    const bytes plain(40, 'z');
    bytes cipher;
    ASSERT_TRUE(run_cipher(1, key, iv, plain, cipher));
    bytes out;
    // Not a whole number of blocks, or no block at all.
    EXPECT_FALSE(run_cipher(0, key, iv, bytes(cipher.begin(), cipher.end() - 1), out));
    EXPECT_FALSE(run_cipher(0, key, iv, bytes(), out));
    // The last block changed: its padding no longer reads back.
    bytes damaged = cipher;
    damaged.back() ^= 0x5a;
    EXPECT_FALSE(run_cipher(0, key, iv, damaged, out));
    // Another key: the padding of this text does not read back under it.
    bytes other_key = key;
    other_key[0] ^= 1;
    EXPECT_FALSE(run_cipher(0, other_key, iv, cipher, out));
    // Another chaining vector changes the first block only.
    bytes other_iv = iv;
    other_iv[3] ^= 0x10;
    ASSERT_TRUE(run_cipher(0, key, other_iv, cipher, out));
    ASSERT_EQ(out.size(), plain.size());
    EXPECT_EQ(out[3], plain[3] ^ 0x10);
    EXPECT_EQ(bytes(out.begin() + 16, out.end()), bytes(plain.begin() + 16, plain.end()));
}

TEST(ZpCipher, LengthsPastTheLibraryLimitAreRefusedUntouched)
{
    const std::size_t huge = static_cast<std::size_t>(INT_MAX) + 1;
    unsigned char one = 0;
    std::size_t written = 77;
    EXPECT_EQ(crypt().aes256_cbc(1, key.data(), iv.data(), &one, huge, &one, &written), 0);
    EXPECT_EQ(crypt().aes256_cbc(0, key.data(), iv.data(), &one, huge, &one, &written), 0);
    EXPECT_EQ(written, 77u);
    EXPECT_EQ(crypt().random_bytes(&one, huge), 0);
}

TEST(ZpCipher, RandomBytes)
{
    bytes a(64, 0), b(64, 0);
    ASSERT_EQ(crypt().random_bytes(a.data(), a.size()), 1);
    ASSERT_EQ(crypt().random_bytes(b.data(), b.size()), 1);
    // Two draws of 512 bits are never equal, and neither leaves the buffer as it was.
    EXPECT_NE(a, b);
    EXPECT_NE(a, bytes(64, 0));
    unsigned char untouched = 0x42;
    EXPECT_EQ(crypt().random_bytes(&untouched, 0), 1);
    EXPECT_EQ(untouched, 0x42);
}

TEST(ZpCipher, Sha256KnownDigests)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        unsigned char digest[32];
        crypt().sha256(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size(), digest);
        EXPECT_EQ(to_hex(digest, sizeof digest), c.digest) << c.text.substr(0, 20);
    }
}
