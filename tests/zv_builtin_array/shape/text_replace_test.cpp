// Multi-pattern replacement and its mask of replaced bytes.
#include <gtest/gtest.h>

#include "shape/text_replace.hpp"

namespace {

// Writes one character per flag, so {0, 1, 1} compares as the text 011. A value above 9 would give
// a character past the digits.
std::string mask_text(const std::vector<std::int32_t>& m) {
    std::string s;
    for (auto v : m) s += static_cast<char>('0' + v);
    return s;
}

TEST(ReplaceAllPatterns, LeftToRightWithAlignedMask) {
    struct Case {
        const char* text;
        std::vector<std::string> search, replacement;
        const char* expected;
        const char* mask;
    };
    // In aab, position 0 fails ab and takes a, giving Y, while position 1 takes ab, which is
    // listed first, giving X.
    const Case cases[] = {
        {"aXbXc", {"X"}, {"--"}, "a--b--c", "0110110"},
        {"aab", {"ab", "a"}, {"X", "Y"}, "YX", "11"},
        {"aXa", {"a"}, {"aa"}, "aaXaa", "11011"},
        {"abcabc", {"bc"}, {""}, "aa", "00"},
        // A shorter replacement keeps later entries on their own bytes.
        {"xxABCyA", {"ABC", "A"}, {"1", "2"}, "xx1y2", "00101"},
        {"中文中", {"中"}, {"z"}, "z文z", "10001"},
        {"abc", {"q"}, {"z"}, "abc", "000"},
        {"", {"a"}, {"b"}, "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // One flag per input byte. The call resizes the mask with the text: 中文中 starts with nine
        // zeros and ends with five flags, since 文 keeps its three bytes.
        std::vector<std::int32_t> mask(text.size(), 0);
        zelv::internal::replace_all_patterns(text, c.search, c.replacement, &mask);
        EXPECT_EQ(text, c.expected) << c.text;
        EXPECT_EQ(mask_text(mask), c.mask) << c.text;
        EXPECT_EQ(mask.size(), text.size()) << c.text;
    }
}

}  // namespace
