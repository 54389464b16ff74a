#include <zelvara/zv_worker/string_utils.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(StringUtils, Replace)
{
    struct row {
        const char *text, *search, *replacement, *expected;
    };
    const row rows[] = {
        {"aaa", "a", "ca", "cacaca"}, {"aaaa", "aa", "b", "bb"}, {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},      {"", "a", "b", ""},        {"a.b.c", ".", "", "abc"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(zelv::str_replace(r.text, r.search, r.replacement), r.expected) << r.text;
        EXPECT_EQ(zelv::str_replace(std::string(r.text), std::string(r.search), std::string(r.replacement)),
                  r.expected);
    }
}

TEST(StringUtils, EscapeControlChars)
{
    EXPECT_EQ(zelv::escape_control_chars("a\\b\n"), "a\\b\\n");
    EXPECT_EQ(zelv::escape_control_chars("\a\b\t\n\v\f\r"), "\\a\\b\\t\\n\\v\\f\\r");
    EXPECT_EQ(zelv::escape_control_chars(std::string("x\x1by", 3)), "x\x1by");
}

TEST(StringUtils, DisplayWidth)
{
    struct row {
        std::string text;
        unsigned width;
    };
    const row rows[] = {
        {"abc", 3},
        {"中文", 4},
        {"e\xCC\x81", 1},
        {"\x1b[31mab", 2},
        {"a\tb", 0},
        {"\xF0\x9F\x98\x80", 2},                                  // U+1F600
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 2},      // U+1F468 ZWJ U+1F469
        {"", 0},
        {std::string("ab\0cd", 5), 2},
        {"\xE2\x80\x8B", 0},                                      // U+200B
        {"\xE3\x80\xBF", 1},                                      // U+303F, not wide
        {"\xC2\x85x", 0},                                         // U+0085, a C1 control
    };
    for (const auto& r : rows)
        EXPECT_EQ(zelv::display_width(r.text), r.width) << r.text;
    EXPECT_THROW(zelv::display_width("\xFF"), std::range_error);
    EXPECT_THROW(zelv::display_width("\xE4\xB8"), std::range_error);
}
