// Encrypted script files: round trips, the exact layout, key checks and damaged files.
#include "eval/zpcode/zpfile.hpp"

#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zelv {
namespace {

namespace fs = std::filesystem;

// Writes encrypted script files, reads them back and compares their bytes with what OpenSSL makes
// of the same key and text. A file is a 32-byte header, 128 random bytes, an encrypted check,
// token % 32 filler bytes and the encrypted body. Opening a file tests the header and the check,
// and decrypt then reads the body, so a file can be valid and still fail to decrypt. Without an
// explicit key, the toolbox folder or the settings store supplies one; tests that change the store
// put it back. Keys made from a seed are fixed byte patterns, different for each seed used here.
zp_key key_of(unsigned char seed) {
    zp_key k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<unsigned char>(seed + 7 * i);
    return k;
}

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so a path written again in a loop holds only the newest bytes.
void write_all(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// AES-256-CBC by the crypto library itself, to check the files against.
std::string cbc(bool encrypt, const std::string& in, const zp_key& key, const unsigned char* iv) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes when encrypting, and decrypting may need a spare block, so 32
    // extra bytes cover both directions.
    std::string out(in.size() + 32, '\0');
    int len = 0, tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(in.data());
    const int n = static_cast<int>(in.size());
    // The order matters: the final step writes at dst + len, and len is known only after the
    // update has succeeded. The && chain stops at the first failing call.
    const bool ok = encrypt ? EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv) == 1 &&
                                  EVP_EncryptUpdate(ctx, dst, &len, src, n) == 1 &&
                                  EVP_EncryptFinal_ex(ctx, dst + len, &tail) == 1
                            : EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv) == 1 &&
                                  EVP_DecryptUpdate(ctx, dst, &len, src, n) == 1 &&
                                  EVP_DecryptFinal_ex(ctx, dst + len, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    out.resize(ok ? static_cast<std::size_t>(len + tail) : 0);
    // An empty string is a correct plain text in these tests, so a failure needs a text of its own
    // that equals none of the expected ones.
    return ok ? out : "(no result)";
}

struct zpfile_files : testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id keeps test programs that run in parallel apart, and the test name does
        // the same for tests within one process.
        dir = fs::temp_directory_path() / ("zv_zpfile_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
};

TEST_F(zpfile_files, round_trip_keeps_every_byte) {
    // Covers a text with no bytes, CRLF line ends, characters of several bytes and a NUL in the
    // middle, each of which text-mode or C-string handling could change.
    const std::string texts[] = {
        "",
        "x",
        "function y = f(x)\n  y = 2*x;\nend\n",
        "% 中文注释\r\ndisp('ü')\n",
        std::string(100000, 'a') + std::string(1, '\0') + "tail",
    };
    const zp_key key = key_of(3);
    for (const auto& text : texts) {
        ASSERT_TRUE(zpfile::encrypt(path("f.zp"), text, &key));
        zpfile file(path("f.zp"), &key);
        ASSERT_TRUE(file.is_valid());
        wiping_string out;
        ASSERT_TRUE(file.decrypt(out, &key));
        // Built from pointer and size, because the last text holds a NUL and would be cut there if
        // read as a C string.
        EXPECT_EQ(std::string(out.data(), out.size()), text);
    }
}

TEST_F(zpfile_files, layout_is_header_random_block_check_filler_body) {
    const zp_key key = key_of(9);
    const std::string text = "disp(1)\n";
    ASSERT_TRUE(zpfile::encrypt(path("f.zp"), text, &key));
    const std::string bytes = read_all(path("f.zp"));
    ASSERT_GE(bytes.size(), 160u + 16u);
    const std::string header = bytes.substr(0, 32);
    EXPECT_EQ(header.rfind("ZPFILE v100 ", 0), 0u);
    EXPECT_EQ(header.find('\0'), std::string::npos);
    // The header is filled up with spaces, not with NUL bytes, to its full 32 characters.
    EXPECT_EQ(header.back(), ' ');
    zpfile file(path("f.zp"), &key);
    ASSERT_TRUE(file.is_valid());
    EXPECT_EQ(file.version(), 100);
    // The token is encrypted as decimal text; with padding it fits one 16-byte block.
    EXPECT_EQ(file.check_length(), 16);
    EXPECT_GE(file.token(), 0);
    // header + random block + check + filler, then one 16-byte block for an 8-byte text
    EXPECT_EQ(bytes.size(), 160u + 16u + static_cast<std::size_t>(file.token() % 32) + 16u);
}

TEST_F(zpfile_files, files_agree_with_the_cipher_itself) {
    // The lengths 0, 8, 16 and 5003 meet the padding at its edges: a text that fills a block
    // exactly gets a whole extra block, so 16 bytes become 32, and 0 bytes become 16.
    const std::string texts[] = {"", "disp(1)\n", std::string(16, 'q'), std::string(5000, 'z') + "\xe4\xb8\xad"};
    const zp_key key = key_of(11);
    for (const auto& text : texts) {
        // Written here: the check and the body decrypt with the file's IV and the key.
        ASSERT_TRUE(zpfile::encrypt(path("w.zp"), text, &key));
        const std::string bytes = read_all(path("w.zp"));
        zpfile file(path("w.zp"), &key);
        ASSERT_TRUE(file.is_valid());
        // The IV is the first 16 bytes of the random block, right after the header. The check and
        // the body each start afresh from it; they are not one continuous cipher stream.
        const auto* iv = reinterpret_cast<const unsigned char*>(bytes.data() + 32);
        const std::size_t check_at = 160, body_at = check_at + file.check_length() + file.token() % 32;
        EXPECT_EQ(cbc(false, bytes.substr(check_at, file.check_length()), key, iv), std::to_string(file.token()));
        EXPECT_EQ(cbc(false, bytes.substr(body_at), key, iv), text);

        // Made by the cipher directly: read back here.
        unsigned char block[160 - 32];
        for (std::size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<unsigned char>(i * 37 + 5);
        const int token = 1234;
        // The four digits of 1234 encrypt to 16 bytes, so the header reads ZPFILE v100 1234 16 and
        // spaces fill it up to 32.
        const std::string check = cbc(true, std::to_string(token), key, block);
        std::string header = "ZPFILE v100 " + std::to_string(token) + " " + std::to_string(check.size());
        header.resize(32, ' ');
        // The filler is a plain run of one letter here: the reader skips it by its length and does
        // not look at its content.
        write_all(path("r.zp"), header + std::string(reinterpret_cast<const char*>(block), sizeof block) + check +
                                    std::string(token % 32, 'f') + cbc(true, text, key, block));
        zpfile made(path("r.zp"), &key);
        ASSERT_TRUE(made.is_valid());
        wiping_string out;
        ASSERT_TRUE(made.decrypt(out, &key));
        EXPECT_EQ(std::string(out.data(), out.size()), text);
    }
}

TEST_F(zpfile_files, two_writes_of_one_text_differ) {
    const zp_key key = key_of(1);
    ASSERT_TRUE(zpfile::encrypt(path("a.zp"), "same", &key));
    ASSERT_TRUE(zpfile::encrypt(path("b.zp"), "same", &key));
    // The random block is new for each write, and with it the IV, so equal texts under one key do
    // not give equal files.
    EXPECT_NE(read_all(path("a.zp")), read_all(path("b.zp")));
}

TEST_F(zpfile_files, another_key_fails_the_check_before_the_body) {
    const zp_key key = key_of(1), other = key_of(2);
    ASSERT_TRUE(zpfile::encrypt(path("f.zp"), "secret text", &key));
    zpfile file(path("f.zp"), &other);
    EXPECT_FALSE(file.is_valid());
    wiping_string out;
    EXPECT_FALSE(file.decrypt(out, &other));
    // The result of opening the file sticks to the object: after a failed check even the right key
    // gets nothing from it. A new zpfile has to be opened instead.
    EXPECT_FALSE(file.decrypt(out, &key));
}

TEST_F(zpfile_files, header_must_scan_but_its_version_is_not_compared) {
    const zp_key key = key_of(4);
    ASSERT_TRUE(zpfile::encrypt(path("f.zp"), "a = 1;\n", &key));
    const std::string good = read_all(path("f.zp"));
    zpfile original(path("f.zp"), &key);
    ASSERT_TRUE(original.is_valid());
    const std::string numbers = " " + std::to_string(original.token()) + " 16";
    // Swaps exactly 32 bytes for 32 bytes, cutting or padding the new header, so the random block,
    // check and body stay in place and only the header decides the outcome.
    auto with_header = [&](const std::string& h) {
        std::string bytes = good;
        std::string padded = h.substr(0, 32);
        padded.resize(32, ' ');
        bytes.replace(0, 32, padded);
        return bytes;
    };
    struct Case {
        std::string header;
        bool valid;
    };
    const Case cases[] = {
        {"ZPFILE v7" + numbers, true},
        {"ZPFILE v100" + numbers, true},
        {"ZPFILX v100" + numbers, false},
        {"zpfile v100" + numbers, false},
        {"ZPFILE v100 " + std::to_string(original.token()), false},
        {"ZPFILE v100 " + std::to_string(original.token()) + " -5", false},
        {"", false},
    };
    for (const auto& c : cases) {
        write_all(path("g.zp"), with_header(c.header));
        zpfile file(path("g.zp"), &key);
        EXPECT_EQ(file.is_valid(), c.valid) << c.header;
        wiping_string out;
        // The body is untouched in each case, so decrypt succeeds exactly when the header was
        // accepted.
        EXPECT_EQ(file.decrypt(out, &key), c.valid) << c.header;
    }
}

TEST_F(zpfile_files, cut_files) {
    const zp_key key = key_of(5);
    ASSERT_TRUE(zpfile::encrypt(path("f.zp"), std::string(100, 'q'), &key));
    const std::string good = read_all(path("f.zp"));
    zpfile original(path("f.zp"), &key);
    const std::size_t body = 176 + static_cast<std::size_t>(original.token() % 32);
    struct Case {
        std::size_t length;
        bool valid;
    };
    // Lengths 0 and 20 end in the header, 100 in the random block and 165 in the check, so none of
    // them can pass. The last two keep the check whole and are valid, but 8 body bytes are no full
    // cipher block, and 16 decrypt to a block of q, whose last byte 113 is no padding length.
    const Case cases[] = {{0, false}, {20, false}, {100, false}, {165, false}, {body + 8, true}, {body + 16, true}};
    for (const auto& c : cases) {
        write_all(path("cut.zp"), good.substr(0, c.length));
        zpfile file(path("cut.zp"), &key);
        EXPECT_EQ(file.is_valid(), c.valid) << c.length;
        wiping_string out;
        EXPECT_FALSE(file.decrypt(out, &key)) << c.length;  // a cut body never decrypts
    }
    EXPECT_FALSE(zpfile(path("missing.zp"), &key).is_valid());
}

TEST_F(zpfile_files, damaged_body_does_not_decrypt) {
    const zp_key key = key_of(6);
    // Three cipher blocks. A changed byte of the last block turns its plain text into noise, whose
    // padding still reads as valid about once in 256 files; the same byte of the block before it
    // changes the last plain byte, a padding length of 1 to 16, to one of 74 to 91: never valid.
    ASSERT_TRUE(zpfile::encrypt(path("f.zp"), "x = 1;\ny = 2;\nz = x + y;\ndisp(z)\n", &key));
    std::string bytes = read_all(path("f.zp"));
    // The text has 33 bytes, so its padding length is 15 in a 48-byte body. Byte size - 17 is the
    // last one of the middle block, and CBC carries the change straight into that padding byte: 15
    // ^ 0x5a = 85, far above the limit of 16.
    char& damaged = bytes[bytes.size() - 17];
    damaged = static_cast<char>(damaged ^ 0x5a);
    write_all(path("f.zp"), bytes);
    zpfile file(path("f.zp"), &key);
    EXPECT_TRUE(file.is_valid());
    wiping_string out;
    EXPECT_FALSE(file.decrypt(out, &key));
}

TEST_F(zpfile_files, unwritable_path_fails) {
    const zp_key key = key_of(7);
    // encrypt does not create missing folders; it returns false. The m2zp key, tested below, does
    // create its output folder.
    EXPECT_FALSE(zpfile::encrypt(path("no/such/folder/f.zp"), "x", &key));
}

// The default key lives in the settings store, never in the program.
TEST_F(zpfile_files, default_key_is_a_setting) {
    auto& settings = SettingsManager::getInstance();
    // With no stored value the first call has to make a key and save it. The second must read that
    // one back, or files written in between would become unreadable.
    settings.remove("zpfile", "default_key");
    zp_key first{}, again{};
    ASSERT_TRUE(default_zp_key(first));
    // The key is stored as hex text, two digits for each of its 32 bytes.
    EXPECT_EQ(settings.get<std::string>("zpfile", "default_key").size(), 64u);
    ASSERT_TRUE(default_zp_key(again));
    EXPECT_EQ(first, again);

    ASSERT_TRUE(zpfile::encrypt(path("d.zp"), "disp(2)\n", nullptr));
    std::string text;
    ASSERT_TRUE(load_zpfile_text(path("d.zp"), text));
    EXPECT_EQ(text, "disp(2)\n");
    // Opening the file with the explicit key shows that a null key on writing meant this stored
    // default.
    EXPECT_TRUE(zpfile(path("d.zp"), &first).is_valid());

    // A user's own key replaces it: files of the old key no longer read.
    settings.set<std::string>("zpfile", "default_key", std::string(64, 'A'));
    EXPECT_FALSE(load_zpfile_text(path("d.zp"), text));
    zp_key mine{};
    mine.fill(0xAA);
    ASSERT_TRUE(zpfile::encrypt(path("e.zp"), "y", &mine));
    ASSERT_TRUE(load_zpfile_text(path("e.zp"), text));
    EXPECT_EQ(text, "y");

    // A malformed setting is refused, not replaced.
    for (const std::string& bad : {std::string(63, 'a'), std::string(64, 'g'), std::string()}) {
        settings.set<std::string>("zpfile", "default_key", bad);
        zp_key k{};
        EXPECT_FALSE(default_zp_key(k)) << bad;
        EXPECT_FALSE(zpfile::encrypt(path("m.zp"), "z", nullptr));
        // The setting must stay as the user left it. Overwriting a mistyped key with a new one
        // would lose the only hint to the key of existing files.
        EXPECT_EQ(settings.get<std::string>("zpfile", "default_key"), bad);
    }
    // Later default-key writes in this process would fail on the malformed value; once it is gone,
    // a new key can be made.
    settings.remove("zpfile", "default_key");
}

TEST(zpfile_secret, secret_texts_that_convert) {
    struct Case {
        std::string secret;
        bool converts;
    };
    // A secret is exactly 512 hex digits in either case. One digit fewer or more is refused, and
    // so is a full-length text whose very last character is no hex digit.
    const Case cases[] = {
        {std::string(512, '0'), true},
        {std::string(256, 'a') + std::string(256, 'F'), true},
        {std::string(511, '0'), false},
        {std::string(513, '0'), false},
        {std::string(510, '0') + "0g", false},
        {"", false},
    };
    for (const auto& c : cases) {
        zp_key k{};
        EXPECT_EQ(secret_to_zp_key(c.secret, k), c.converts) << c.secret.size();
    }
    zp_key a{}, b{};
    ASSERT_TRUE(secret_to_zp_key(std::string(512, '0'), a));
    // The last digit pair is 01, so the decoded secret ends in a byte of value 1, as in the array
    // below. The digest covers these 256 decoded bytes, not the 512 characters.
    ASSERT_TRUE(secret_to_zp_key(std::string(511, '0') + "1", b));
    EXPECT_NE(a, b);
    // The key is the SHA-256 digest of the secret's bytes.
    std::array<unsigned char, 256> bytes{};
    bytes.back() = 1;
    zp_key digest{};
    SHA256(bytes.data(), bytes.size(), digest.data());
    EXPECT_EQ(b, digest);
}

// Passed to the key as an untyped pointer, so the compiler cannot check it: the order and types of
// the fields must match what the key reads.
struct m2zp_request {
    const char* source;
    const unsigned char* next_to_source;
    const void* key;
    const char* folder;
};

TEST_F(zpfile_files, m2zp_places_the_file) {
    fs::create_directories(dir / "a" / "b");
    std::ofstream(dir / "a" / "b" / "f.m") << "f = 1;\n";
    const auto saved = fs::current_path();
    // Relative sources and output folders are resolved against the current directory; moving it
    // into the scratch folder keeps the results where TearDown removes them.
    fs::current_path(dir);
    const zp_key key = key_of(11);
    const unsigned char yes = 1, no = 0;
    // Named, because the cases below keep pointers into its text.
    const std::string source = (dir / "a" / "b" / "f.m").string();
    struct Case {
        const char* source;
        const unsigned char* flag;
        const char* folder;
        fs::path written;
        std::int32_t status;
    };
    // A set flag puts the result beside the source and ignores the folder. With a flag of 0 or a
    // null one the folder decides, and without a folder the file goes to the current directory. A
    // missing source gives status 1 and does not create the output folder.
    const Case cases[] = {
        {source.c_str(), &yes, "ignored", dir / "a" / "b" / "f.zp", 0},
        {source.c_str(), &no, nullptr, dir / "f.zp", 0},
        {source.c_str(), nullptr, "out/x", dir / "out" / "x" / "f.zp", 0},
        {"a/b/f.m", &yes, nullptr, dir / "a" / "b" / "f.zp", 0},
        {"missing.m", &no, "never", dir / "never", 1},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        // Two cases write a/b/f.zp, so a result left by the first would hide a failure of the
        // other. The error code keeps a file that is not there yet from raising.
        fs::remove(c.written, ec);
        m2zp_request request{c.source, c.flag, &key, c.folder};
        std::int32_t status = -1;
        // The query call itself succeeds even when the conversion fails; that failure shows only
        // in the status.
        ASSERT_TRUE(F2KQueryInplace("m2zp", &request, &status));
        EXPECT_EQ(status, c.status) << c.source;
        EXPECT_EQ(fs::exists(c.written), c.status == 0) << c.written;
        if (c.status == 0) {
            EXPECT_TRUE(zpfile(c.written.string(), &key).is_valid()) << c.written;
        }
    }
    // Leaves the scratch folder before TearDown deletes it.
    fs::current_path(saved);
}

TEST_F(zpfile_files, encrypt_and_key_derivation_keys) {
    struct encrypt_request {
        const char* path;
        const char* content;
    } request{nullptr, "disp(3)\n"};
    const std::string target = path("k.zp");
    request.path = target.c_str();
    unsigned char written = 0;
    ASSERT_TRUE(F2KQueryInplace("zpfile_encrypt", &request, &written));
    // This key answers 1 for success and 0 for failure, the reverse of the status of secret_to_key
    // below, where 0 is success and 1 a refused secret.
    EXPECT_EQ(written, 1);
    std::string text;
    // The request carries no key and the file lies outside the toolboxes, so reading it back shows
    // that it was written with the default key.
    ASSERT_TRUE(load_zpfile_text(target, text));
    EXPECT_EQ(text, "disp(3)\n");
    const std::string bad_target = path("no/such/k.zp");
    request.path = bad_target.c_str();
    ASSERT_TRUE(F2KQueryInplace("zpfile_encrypt", &request, &written));
    EXPECT_EQ(written, 0);

    struct secret_request {
        const char* secret;
        void* key;
    };
    const std::string good(512, '7'), bad(100, '7');
    zp_key derived{}, expected{};
    ASSERT_TRUE(secret_to_zp_key(good, expected));
    std::int32_t status = -1;
    secret_request ok{good.c_str(), &derived};
    ASSERT_TRUE(F2KQueryInplace("secret_to_key", &ok, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(derived, expected);
    secret_request refused{bad.c_str(), &derived};
    ASSERT_TRUE(F2KQueryInplace("secret_to_key", &refused, &status));
    EXPECT_EQ(status, 1);
}

// Files inside a toolbox folder are read with that toolbox's key, not the default one.
TEST_F(zpfile_files, toolbox_scripts_use_the_toolbox_key) {
    zp_key toolbox{};
    ASSERT_TRUE(secret_to_zp_key(std::string(512, 'a'), toolbox));
    // The file must really lie in the installed Signal folder, as its place selects the key. That
    // folder is shared by parallel test processes, hence the process id in the name.
    const fs::path inside = fs::path(ZV_PLUGINS_TOOLBOX_ROOT) / "Signal" / ("t" + std::to_string(::getpid()) + ".zp");
    ASSERT_TRUE(zpfile::encrypt(inside.string(), "tb = 1;\n", &toolbox));
    // The copy has the same bytes and differs only in its place, so its failure to load below
    // comes from the choice of key and not from the content.
    fs::copy_file(inside, path("outside.zp"));
    std::string text;
    EXPECT_TRUE(load_zpfile_text(inside.string(), text));
    EXPECT_EQ(text, "tb = 1;\n");
    EXPECT_FALSE(load_zpfile_text(path("outside.zp"), text));
    // TearDown clears only the scratch folder, so the file in the toolbox has to be removed here.
    fs::remove(inside);
}

}  // namespace
}  // namespace zelv
