// Arbitrary bytes in every start condition: each scan ends, with tokens or a lexical error.

#include "scan_support.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Bytes that steer the rules: quotes, brackets, operators, dots, blanks, line ends, UTF-8 lead
// and continuation bytes, the full-width marks and stray high bytes.
const std::vector<std::string> fragments = {
    "'", "\"", "(", ")", "[", "]", "{", "}", "@", "!", ".", "...", "..", ",", ";", "\n", "\r",
    " ", "\t", "%", "%{", "%}", "/*", "*/", "=", "==", ":", "~", "+", "-", "*", "^", "\\", "x",
    "end", "if", "function", "classdef", "properties", "arguments", "let", "in", "time",
    "equations", "0x1F", "0b1", "1.5", "1e", "hold", "。", "；", "（", "\xc3", "\xa9", "\xff",
    "\xe4\xb8\xad", "QUIB_END_OF_STRING"};

template <class Engine>
void scan_random_texts(int condition, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    std::ostringstream sink;
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        for (int n = length(rng); n > 0; --n)
            text += fragments[pick(rng)];
        Engine s(text, &sink);
        s.start(condition);
        // Every token but the end-of-text ones consumes input.
        std::size_t limit = 2 * text.size() + 16;
        bool ended = false;
        for (std::size_t k = 0; k < limit && !ended; ++k) {
            try {
                auto t = s.next_token();
                ended = t.code == 279 && s.current_matcher().at_end();
            } catch (const zelv::scanp::lexical_error&) {
                // The reset drops the rest of the text.
                EXPECT_TRUE(s.current_matcher().at_end());
            }
        }
        EXPECT_TRUE(ended) << "condition " << condition << ", text: " << text;
    }
}

TEST(ScannerRobustness, LanguageScannerEveryCondition)
{
    for (int condition : {0, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        scan_random_texts<zelv::scanp::language_engine>(condition, 17u + condition);
}

TEST(ScannerRobustness, MfileScannerEveryCondition)
{
    for (int condition : {0, 3, 5, 6, 7, 8, 9, 10, 11, 12})
        scan_random_texts<zelv::scanp::mfile_engine>(condition, 91u + condition);
}

}  // namespace
