#include "worker_test_support.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

namespace fs = std::filesystem;

TEST(TextEncodings, Utf8AndGbkTests)
{
    struct row {
        std::string bytes;
        bool utf8, gbk;
    };
    const row rows[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87", true, true},
        {"\xF0\x9F\x98\x80", true, true},    // four-byte sequences are valid UTF-8
        {"a\xF0\x9F\x98\x80z", true, true},
        {"\xF0\x9F\x98z", false, true},      // a cut four-byte sequence inside the text
        {"\xF5\x80\x80\x80", false, false},  // beyond U+10FFFF
        {"\x80", false, false},
        {"\xC0\x80", true, true},
        {"ab\xE4\xB8", true, true},          // cut off by the end of the buffer
        {"ab\xC3", true, false},
        {"\xD6\xD0\xCE\xC4", false, true},
        {"ab\xD6", true, false},
        {"\xFF", false, false},
        {"\x81\x7F", false, true},
        {"\x81\x3F", false, false},
        {"", true, true},
        {"plain ascii", true, true},
    };
    for (const auto& r : rows) {
        const long n = static_cast<long>(r.bytes.size());
        EXPECT_EQ(zelv::is_utf8_text(r.bytes.data(), n), r.utf8) << testing::PrintToString(r.bytes);
        EXPECT_EQ(zelv::is_gbk_text(r.bytes.data(), n), r.gbk) << testing::PrintToString(r.bytes);
    }
}

TEST(TextEncodings, GbkToUtf8AndIdentities)
{
    EXPECT_EQ(zelv::gbk_to_utf8("\xD6\xD0\xCE\xC4"), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(zelv::gbk_to_utf8("abc"), "abc");
    const std::string bytes("\xFF\x00x", 3);
    EXPECT_EQ(zelv::utf8_to_ansi(bytes), bytes);
    EXPECT_EQ(zelv::ansi_to_utf8(bytes), bytes);
}

TEST(FileHelpers, FileTests)
{
    zvtest::temp_folder dir;
    const auto empty = dir.path() / "empty";
    const auto gbk = dir.path() / "gbk";
    zvtest::write_file(empty, "");
    zvtest::write_file(gbk, "\xD6\xD0\xCE\xC4");
    EXPECT_TRUE(zelv::is_utf8_file(empty.c_str()));
    EXPECT_TRUE(zelv::is_gbk_file(empty.c_str()));
    EXPECT_FALSE(zelv::is_utf8_file(gbk.c_str()));
    EXPECT_TRUE(zelv::is_gbk_file(gbk.c_str()));
    EXPECT_FALSE(zelv::is_utf8_file((dir.path() / "missing").c_str()));
    EXPECT_FALSE(zelv::is_gbk_file((dir.path() / "missing").c_str()));
    EXPECT_TRUE(zelv::uexistfile(gbk.string()));
    EXPECT_FALSE(zelv::uexistfile((dir.path() / "missing").c_str()));
    EXPECT_THROW(zelv::uexistfile(static_cast<const char*>(nullptr)), std::logic_error);
}

TEST(FileHelpers, LineReading)
{
    zvtest::temp_folder dir;
    const auto file = dir.path() / "lines";
    zvtest::write_file(file, "abcdef\nx\r\n");
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[4];
    const char* expected[] = {"abc", "def", "", "x\r", ""};
    for (const char* e : expected) {
        ASSERT_EQ(zelv::get_line_n(f, buf, sizeof buf), 1);
        EXPECT_STREQ(buf, e);
    }
    EXPECT_EQ(zelv::get_line_n(f, buf, sizeof buf), 0);
    std::fclose(f);

    std::ifstream in;
    zelv::open_file(file.string(), in);
    std::string word, line;
    zelv::get_word(in, word);
    EXPECT_EQ(word, "abcdef");
    zelv::get_line(in, line);
    zelv::get_line(in, line);
    EXPECT_EQ(line, "x\r");
    std::ifstream missing;
    zelv::open_file((dir.path() / "none").string(), missing);
    EXPECT_TRUE(missing.fail());
}

TEST(FileHelpers, PathParts)
{
    struct row {
        const char* path;
        const char *ext, *stem, *parent;
    };
    const row rows[] = {
        {"a/b.tar.gz", ".gz", "b.tar", "a"}, {".profile", ".profile", "", ""},
        {"name.m", ".m", "name", ""},        {"/name", "", "name", "/"},
        {"dir/", "", ".", "dir"},            {"..", "", "..", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(zelv::file_extension(r.path), r.ext) << r.path;
        EXPECT_EQ(zelv::file_basename(r.path), r.stem) << r.path;
        EXPECT_EQ(zelv::file_path(r.path), r.parent) << r.path;
    }
}

TEST(FileHelpers, FoldersAndHome)
{
    const char* saved = std::getenv("HOME");
    const std::string old_home = saved ? saved : "";
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(zelv::ugethomedir(), "/home/u");
    EXPECT_EQ(zelv::user_config_dir(), "/home/u/.config/zelvara");
    EXPECT_EQ(zelv::user_cache_dir(), "/home/u/.cache/zelvara");
    unsetenv("HOME");
    // No home: no folders, and nothing is saved under the root folder.
    EXPECT_EQ(zelv::ugethomedir(), "");
    EXPECT_EQ(zelv::user_config_dir(), "");
    EXPECT_EQ(zelv::user_cache_dir(), "");
    setenv("HOME", "", 1);
    EXPECT_EQ(zelv::user_config_dir(), "");
    EXPECT_EQ(zelv::user_cache_dir(), "");
    if (saved)
        setenv("HOME", old_home.c_str(), 1);

    zvtest::temp_folder dir;
    const auto cwd = fs::current_path();
    EXPECT_EQ(zelv::uchdir(dir.path().c_str()), 0);
    EXPECT_EQ(zelv::ugetcwd(nullptr), fs::canonical(dir.path()).string());
    std::string full;
    EXPECT_TRUE(zelv::ugetfullpath("x/../y", full));
    EXPECT_EQ(full, fs::canonical(dir.path()).string() + "/x/../y");
    EXPECT_EQ(zelv::uchdir(boost::filesystem::path(cwd.string())), 0);
    EXPECT_EQ(zelv::uchdir("/nonexistent/folder"), -1);
    EXPECT_TRUE(zelv::uisdir(dir.path().string()));
    EXPECT_FALSE(zelv::uisdir((dir.path() / "none").string()));

    std::vector<std::string> list{"kept"};
    testing::internal::CaptureStderr();
    zelv::findfile(dir.path().string(), list);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "findfile: for windows only.\n");
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

TEST(TextDomains, RootAndUntranslatedMessages)
{
    // The test program lives in <root>/tests/bin.
    const fs::path program = fs::canonical("/proc/self/exe");
    EXPECT_EQ(zelv::install_root(), program.parent_path().parent_path().string());
    const char* msg = "内部错误：指令 [%s] 对应的函数没有注册。\n";
    EXPECT_STREQ(zelv::worker_gettext(msg), msg);
    EXPECT_STREQ(zelv::help_gettext("no catalogue text"), "no catalogue text");
}
