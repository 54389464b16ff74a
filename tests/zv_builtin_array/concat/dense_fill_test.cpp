// The element conversions of the dense fill, as concatenation reaches them: every integer
// destination from floating, complex, logical and other integer sources, and the floating
// destinations from wider ones.
#include <cmath>
#include <cstring>
#include <limits>

#include "concat_support.hpp"

namespace zc {
namespace {

// Takes the element type from the argument, so a caller picks the source class with a suffix or an
// explicit T: one<short>(300) is a 1x1 array of short.
template <class T> value one(T v) { return typed<T>(1, 1, {v}); }

// [first, x] with the first operand deciding the class; the converted second element.
template <class T> T second_of(value first, value x) {
    // T has to be the element type the first operand gives the result, because the payload is read
    // back as matrix<T>. Index 1 is the converted operand of the 1x2 row.
    auto r = call("horzcat", {std::move(first), std::move(x)});
    return r->payload<zelv::matrix<T>>()[1];
}

TEST(DenseFill, SaturatingRoundIntoIntegers) {
    struct Case {
        const char* name;
        value x;
        long expected;
    };
    // Halves round away from zero (2.5 to 3, -2.5 to -3), NaN becomes 0, and values out of range
    // clamp to the nearer end of int. A complex source drops its imaginary part first, so 3.6+4i
    // gives 4.
    const Case to_int32[] = {
        {"2.5", num(2.5), 3},
        {"-2.5", num(-2.5), -3},
        {"0.4999", num(0.4999), 0},
        {"NaN", num(NAN), 0},
        {"1e10", num(1e10), 2147483647},
        {"-Inf", num(-INFINITY), -2147483648L},
        {"2147483647.4", num(2147483647.4), 2147483647},
        {"single 3e9", std::make_shared<za_obj>(3e9f), 2147483647},
        {"uint32 4000000000", one<unsigned int>(4000000000u), 2147483647},
        {"int64 -5000000000", one<long>(-5000000000L), -2147483648L},
        {"3.6+4i", std::make_shared<za_obj>(std::complex<double>(3.6, 4)), 4},
    };
    for (const Case& c : to_int32) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(second_of<int>(one<int>(0), c.x), c.expected);
    }
    // Integer sources clamp rather than wrap: int8 -5 becomes 0, not 251, and int16 300 becomes
    // 255, not 44.
    const Case to_uint8[] = {
        {"-0.4", num(-0.4), 0},     {"254.5", num(254.5), 255},         {"255.4", num(255.4), 255},
        {"0.5", num(0.5), 1},       {"int16 300", one<short>(300), 255}, {"int8 -5", one<signed char>(-5), 0},
        {"true", std::make_shared<za_obj>(true), 1},
    };
    for (const Case& c : to_uint8) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(second_of<unsigned char>(one<unsigned char>(0), c.x), c.expected);
    }
    EXPECT_EQ(second_of<unsigned short>(one<unsigned short>(0), num(65534.5)), 65535);
    // The source is 2^63. Read as a signed long it would be negative and clamp to 0 instead of
    // 65535.
    EXPECT_EQ(second_of<unsigned short>(one<unsigned short>(0), one<unsigned long>(9223372036854775808ul)), 65535);
    EXPECT_EQ(second_of<unsigned int>(one<unsigned int>(0), num(3000000000.5)), 3000000001u);
    // 4294967040 is 2^32 - 256, the largest float below 2^32, so it must arrive unchanged and not
    // be clamped.
    EXPECT_EQ(second_of<unsigned int>(one<unsigned int>(0), std::make_shared<za_obj>(4294967040.0f)), 4294967040u);
    EXPECT_EQ(second_of<unsigned int>(one<unsigned int>(0), one<long>(-1)), 0u);
    // This is 2^64 - 2048, the largest double below 2^64, which still fits and has to stay exact.
    EXPECT_EQ(second_of<unsigned long>(one<unsigned long>(0), num(18446744073709549568.0)), 18446744073709549568ul);
    EXPECT_EQ(second_of<unsigned long>(one<unsigned long>(0), num(-2.5)), 0ul);
    EXPECT_EQ(second_of<long>(one<long>(0), num(1e19)), std::numeric_limits<long>::max());
    EXPECT_EQ(second_of<long>(one<long>(0), one<unsigned long>(18446744073709551615ul)), std::numeric_limits<long>::max());
}

TEST(DenseFill, FloatingDestinations) {
    // Narrowing to float overflows to infinity, where the integer destinations clamp to their
    // limit.
    EXPECT_EQ(second_of<float>(std::make_shared<za_obj>(1.0f), num(1e39)), INFINITY);
    EXPECT_EQ(second_of<float>(std::make_shared<za_obj>(1.0f), num(0.1)), 0.1f);
    // 1 + 2^-24 lies halfway between 1 and the next float, 1 + 2^-23; the tie goes to the even
    // neighbour, 1.
    EXPECT_EQ(second_of<float>(std::make_shared<za_obj>(1.0f), num(1 + std::ldexp(1.0, -24))), 1.0f);
    // -0.0 compares equal to 0.0, so only the sign bit can show that it survived.
    EXPECT_TRUE(std::signbit(second_of<float>(std::make_shared<za_obj>(1.0f), num(-0.0))));
    const auto z = second_of<std::complex<float>>(std::make_shared<za_obj>(std::complex<float>(1, 0)),
                                                  std::make_shared<za_obj>(std::complex<double>(0.1, 1e39)));
    EXPECT_EQ(z.real(), 0.1f);
    EXPECT_EQ(z.imag(), INFINITY);
    // A double keeps its bits in a complex double result, NaN payload included.
    const double odd_nan = [] {
        const unsigned long bits = 0x7ff8000000000abcul;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }();
    const auto c = second_of<std::complex<double>>(std::make_shared<za_obj>(std::complex<double>(1, 1)), num(odd_nan));
    unsigned long got;
    const double re = c.real();
    // NaN is unequal to itself, so the check copies out the bits and compares those.
    std::memcpy(&got, &re, sizeof got);
    EXPECT_EQ(got, 0x7ff8000000000abcul);
    EXPECT_EQ(c.imag(), 0.0);
}

TEST(DenseFill, PagesOfAShorterOperandStayZero) {
    // [2x2x2; 1x2x2]: each operand fills its own pages only.
    auto r = call("vertcat", {iota({2, 2, 2}), iota({1, 2, 2})});
    EXPECT_EQ(dims(*r), (std::vector<long>{3, 2, 2}));
    // Elements are listed column by column: 1, 2 come from the first operand and 1 from the
    // second, and page two starts at 5, 6, 3.
    EXPECT_EQ(values(*r), (std::vector<double>{1, 2, 1, 3, 4, 2, 5, 6, 3, 7, 8, 4}));
    // The row counts agree, but a 2x1 operand has one page against two, and that alone is refused.
    EXPECT_EQ(error_of("horzcat", {iota({2, 1, 2}), typed<int>(2, 1, {9, 9})}), "要串联的数组维度不一致。");
}

}  // namespace
}  // namespace zc
