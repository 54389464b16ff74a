// The literal search layer: single and all-occurrence search, the multi-pattern scanner and the
// character/byte position map.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/literal_search.hpp>

#include "value_helpers.hpp"

using namespace zelv::internal;
using testing_values::error_of;

namespace {

const std::string zhong = "\xE4\xB8\xAD";  // 中
const std::string e_acute = "\xC3\xA9";    // é
const std::string E_acute = "\xC3\x89";    // É

// The plain definition the fast searches must agree with.
std::size_t reference_find(const std::string& t, const std::string& p, std::size_t from, letter_case mode) {
    for (std::size_t i = from; i + p.size() <= t.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < p.size() && same; ++k) {
            const auto a = static_cast<unsigned char>(t[i + k]), b = static_cast<unsigned char>(p[k]);
            same = mode == letter_case::exact ? a == b : fold_ascii(a) == fold_ascii(b);
        }
        if (same) return i;
    }
    return text_npos;
}

}  // namespace

TEST(LiteralSearch, FindTable) {
    constexpr auto X = letter_case::exact;
    constexpr auto I = letter_case::ignore;
    struct Case {
        std::string text, pattern;
        std::size_t from;
        letter_case mode;
        std::size_t expected;
    };
    const Case cases[] = {
        {"abcabc", "bc", 0, X, 1},
        {"abcabc", "bc", 2, X, 4},
        {"abcabc", "bc", 5, X, text_npos},
        {"abc", "", 3, X, 3},          // an empty pattern occurs at the end too
        {"abc", "", 4, X, text_npos},  // but not beyond it
        {"", "", 0, X, 0},
        {"ab", "abc", 0, X, text_npos},
        {"xABc", "abC", 0, I, 1},
        {"xABc", "abC", 0, X, text_npos},
        {"a[b", "[B", 0, I, 1},  // '[' lies between the upper and lower letters: not folded
        {"a{B", "[b", 0, I, text_npos},
        {"x" + E_acute, e_acute, 0, I, text_npos},  // no folding outside A-Z
        {"x" + e_acute, e_acute, 0, I, 1},
        {"aaaaab", "aab", 0, I, 3},
        {"zz" + zhong + "Zz", zhong + "z", 0, I, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_literal(c.text, c.pattern, c.from, c.mode), c.expected)
            << c.text << " / " << c.pattern << " from " << c.from;
}

// The folded search against the plain definition on texts of few letters, where partial
// matches and shifts over repeated bytes are frequent.
TEST(LiteralSearch, FoldedAgreesWithDefinition) {
    std::mt19937 rng(7);
    const std::string alphabet = "aAbB[{";
    auto random_text = [&](std::size_t n) {
        std::string s;
        for (std::size_t k = 0; k < n; ++k) s += alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string t = random_text(rng() % 100), p = random_text(1 + rng() % 5);
        const std::size_t from = rng() % (t.size() + 1);
        for (auto mode : {letter_case::exact, letter_case::ignore})
            ASSERT_EQ(find_literal(t, p, from, mode), reference_find(t, p, from, mode)) << t << " / " << p;
    }
}

TEST(LiteralSearch, AllOccurrences) {
    using V = std::vector<std::size_t>;
    EXPECT_EQ(find_all_literal("aaa", "aa", true), V({0, 1}));
    EXPECT_EQ(find_all_literal("aaaa", "aa", false), V({0, 2}));
    EXPECT_EQ(find_all_literal("abc", "", false), V({0, 1, 2, 3}));
    EXPECT_EQ(find_all_literal("", "", true), V({0}));
    EXPECT_EQ(find_all_literal("abc", "x", true), V());
}

TEST(LiteralSearch, ScannerEarliestFirstListedOnTie) {
    struct Case {
        std::string text;
        std::vector<std::string> patterns;
        std::vector<std::pair<std::size_t, std::size_t>> steps;  // (offset, pattern), stepping past each
    };
    const Case cases[] = {
        {"abc", {"a", "ab"}, {{0, 0}}},
        {"abc", {"ab", "a"}, {{0, 0}}},
        {"xbab", {"ab", "b"}, {{1, 1}, {2, 0}}},
        // The kept occurrence of "bc" (at 1) is passed by "ab"; it is searched again from 2.
        {"abcbc", {"ab", "bc"}, {{0, 0}, {3, 1}}},
        {"aaa", {"zz", "a"}, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const auto& c : cases) {
        literal_scanner scanner(c.text, c.patterns);
        std::size_t from = 0;
        for (const auto& [offset, pattern] : c.steps) {
            const auto m = scanner.next(from);
            ASSERT_EQ(m.offset, offset) << c.text;
            ASSERT_EQ(m.pattern, pattern) << c.text;
            from = m.offset + c.patterns[m.pattern].size();
        }
        EXPECT_EQ(scanner.next(from).offset, text_npos) << c.text;
    }
}

TEST(LiteralSearch, ScannerIgnoringCase) {
    const std::vector<std::string> patterns{"AB"};
    literal_scanner scanner("xabyAb", patterns, letter_case::ignore);
    EXPECT_EQ(scanner.next(0).offset, 1u);
    EXPECT_EQ(scanner.next(3).offset, 4u);
    EXPECT_EQ(scanner.next(6).offset, text_npos);
}

TEST(Utf8Positions, BothDirectionsAndBadInput) {
    const std::string t = "a" + zhong + e_acute + "b";  // bytes 0 | 1-3 | 4-5 | 6
    utf8_positions map(t);
    EXPECT_EQ(map.characters(), 4);
    EXPECT_FALSE(map.ascii());
    EXPECT_EQ(map.char_of(4), 2);
    EXPECT_EQ(map.char_of(6), 3);
    EXPECT_EQ(map.char_of(1), 1);  // an earlier offset after a later one
    EXPECT_EQ(map.char_of(7), 4);
    EXPECT_EQ(map.byte_of(3), 6u);
    EXPECT_EQ(map.byte_of(4), 7u);
    EXPECT_EQ(map.byte_of(0), 0u);
    EXPECT_EQ(map.byte_of(2), 4u);
    EXPECT_EQ(error_of([&] { map.char_of(2); }), "不支持的 UTF-8 编码!");  // inside 中
    EXPECT_EQ(map.char_of(6), 3);                                            // still consistent after it
    EXPECT_EQ(error_of([&] { map.byte_of(5); }), "字符索引或字节索引越界!");
    EXPECT_EQ(error_of([] { utf8_positions bad(std::string("a\xE4\xB8")); }), "不支持的 UTF-8 编码!");
    utf8_positions ascii("abc");
    EXPECT_TRUE(ascii.ascii());
    EXPECT_EQ(ascii.byte_of(3), 3u);
}

// Long ASCII runs between multi-byte characters: every character's byte offset, asked for in
// ascending order and again from the end backwards, against a walk of the lead bytes.
TEST(Utf8Positions, RunsOfAsciiBetweenWideCharacters) {
    const std::string t = std::string(20, 'a') + zhong + std::string(10, 'b') + e_acute + std::string(9, 'c') + zhong;
    std::vector<std::size_t> starts;
    for (std::size_t b = 0; b < t.size(); ++b)
        if ((static_cast<unsigned char>(t[b]) & 0xC0) != 0x80) starts.push_back(b);
    utf8_positions map(t);
    ASSERT_EQ(map.characters(), static_cast<long>(starts.size()));
    for (std::size_t c = 0; c < starts.size(); ++c) {
        EXPECT_EQ(map.byte_of(static_cast<long>(c)), starts[c]) << c;
        EXPECT_EQ(map.char_of(starts[c]), static_cast<long>(c)) << c;
    }
    for (std::size_t c = starts.size(); c-- > 0;) EXPECT_EQ(map.char_of(starts[c]), static_cast<long>(c)) << c;
    EXPECT_EQ(error_of([&] { utf8_positions bad(t + "\xE4\xB8"); }), "不支持的 UTF-8 编码!");
}

// Patterns on both sides of the length where the exact search changes method, in a repetitive
// text where candidates agree in their first and last bytes almost everywhere.
TEST(LiteralSearch, LongAndShortPatternsInRepetitiveText) {
    for (std::size_t m : {2u, 17u, 32u, 33u, 200u}) {
        std::string pattern(m, 'a');
        pattern[m / 2] = 'b';
        const std::string text = std::string(3000, 'a') + pattern + std::string(50, 'a');
        EXPECT_EQ(find_literal(text, pattern), 3000u) << m;
        EXPECT_EQ(find_literal(text, pattern, 3001), text_npos) << m;
        EXPECT_EQ(find_literal(text, pattern, 0, letter_case::ignore), 3000u) << m;
    }
}

// Every occurrence against the plain definition, on texts of two letters where patterns have
// short periods and occurrences overlap in runs; lengths on both sides of the method change.
TEST(LiteralSearch, AllOccurrencesAgreeWithDefinition) {
    std::mt19937 rng(11);
    auto random_text = [&](std::size_t n, unsigned spread) {
        std::string s;
        for (std::size_t k = 0; k < n; ++k) s += rng() % spread == 0 ? 'b' : 'a';
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const unsigned spread = 1 + rng() % 8;
        const std::string p = random_text(1 + rng() % 40, spread);
        // A text made of pieces of the pattern and a few stray bytes.
        std::string t;
        while (t.size() < 150) t += rng() % 3 == 0 ? random_text(1 + rng() % 4, spread) : p.substr(rng() % p.size());
        for (bool overlapping : {true, false}) {
            std::vector<std::size_t> expected;
            for (std::size_t at = reference_find(t, p, 0, letter_case::exact); at != text_npos;
                 at = reference_find(t, p, at + (overlapping ? 1 : p.size()), letter_case::exact))
                expected.push_back(at);
            ASSERT_EQ(find_all_literal(t, p, overlapping), expected) << t << " / " << p << " " << overlapping;
        }
    }
}

// A long pattern in a text that repeats it, or repeats all of it but one byte: the search reads
// each byte a bounded number of times, where comparing the pattern afresh at every place would
// take some 10^12 byte comparisons for these sizes.
TEST(LiteralSearch, LongPatternsInRepetitiveTextStayLinear) {
    const std::string text(4000000, 'a');
    const std::vector<std::size_t> starts = find_all_literal(text, std::string(2000000, 'a'), true);
    ASSERT_EQ(starts.size(), 2000001u);
    EXPECT_EQ(starts.front(), 0u);
    EXPECT_EQ(starts.back(), 2000000u);
    std::string periodic(2000000, 'a');
    for (std::size_t k = 1; k < periodic.size(); k += 2) periodic[k] = 'b';
    const std::vector<std::size_t> every_other = find_all_literal(periodic, periodic.substr(0, 1000001), true);
    ASSERT_EQ(every_other.size(), 500000u);
    EXPECT_EQ(every_other.back(), 999998u);

    std::string odd_one(2000001, 'a');
    odd_one[1000000] = 'B';
    EXPECT_EQ(find_literal(text, odd_one, 0, letter_case::ignore), text_npos);
    odd_one[1000000] = 'a';
    EXPECT_EQ(find_literal(text, odd_one, 5, letter_case::ignore), 5u);
}
