/*
 * Checks two helpers for printf-style formatting: one compares a field's digit text with a limit,
 * the other appends a formatted value to a string and returns the number of characters added.
 */
#include <gtest/gtest.h>

#include <string>

#include <zelvara/zv_builtin_base/printf_conversion.hpp>

using namespace zelv::internal;

TEST(PrintfConversion, FieldDigitLimits) {
    struct Case { std::string digits; long limit; bool exceeds; };
    const Case cases[] = {
        {"1000000", 1000000, false}, {"1000001", 1000000, true}, {"0001000000", 1000000, false},
        {"000", 5, false}, {"", 5, false}, {"99999999999999999999999", 1000000, true},
        {"0000000000000000000000000007", 6, true}, {std::string(100000, '9'), 1000000, true},
    };
    // The comparison is strict, ignores leading zeros and must cope with digit runs too long for a
    // long. Cutting the text to 30 characters keeps a failure message readable.
    for (const Case& c : cases) EXPECT_EQ(field_digits_exceed(c.digits, c.limit), c.exceeds) << c.digits.substr(0, 30);
}

TEST(PrintfConversion, ShortAndLongTextsAppendWhole) {
    std::string out = "x";
    EXPECT_EQ(append_conversion(out, "%d|", 42), 3);
    EXPECT_EQ(out, "x42|");
    // Longer than the local buffer: formatted a second time in place.
    EXPECT_EQ(append_conversion(out, "%300d", 7), 300);
    // The 4 characters already present plus 300 new ones make 304, so index 4 is the first padding
    // space.
    EXPECT_EQ(out.size(), 304u);
    EXPECT_EQ(out.back(), '7');
    EXPECT_EQ(out[4], ' ');
    // A NUL written by %c is kept.
    std::string nul;
    EXPECT_EQ(append_conversion(nul, "%c", 0), 1);
    EXPECT_EQ(nul, std::string(1, '\0'));
}
