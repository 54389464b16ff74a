// The fast double path for narrow integer sums against the exact 128-bit path, on sums that land
// near and on halves, where rounding the double sum and rounding the exact sum can differ.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "arith/integer_arith.hpp"

namespace {

namespace exact = zelv::internal::exact;

// The exact path takes n as an integer, so it is never rounded to double before the addition.
long reference(long n, double x) { return static_cast<long>(exact::add(n, x)); }

TEST(ExactRounding, NarrowSumsMatchTheExactPath) {
    std::mt19937_64 gen(11);
    // Up to 2^32 in size, so the conversion of n to double below loses nothing.
    std::uniform_int_distribution<long> ints(-(1L << 32), 1L << 32);
    std::uniform_int_distribution<int> shift(-60, 40);
    std::uniform_int_distribution<long> whole(-(1L << 31), 1L << 31);
    long checked = 0;
    for (int k = 0; k < 200000; ++k) {
        const long n = ints(gen);
        double x;
        switch (k % 4) {
        // The shift leaves 53 random bits, which a double holds exactly; ldexp then scales them
        // from tiny fractions to values beyond the narrow range.
        case 0: x = std::ldexp(static_cast<double>(gen() >> 11), shift(gen)); break;
        // A half plus or minus a few units of the last place.
        case 1: x = std::nextafter(whole(gen) + 0.5, (gen() & 1) ? 1e300 : -1e300); break;
        case 2: x = -(whole(gen) + 0.5); break;
        default: x = std::nextafter(std::nextafter(-(whole(gen) + 0.5), 0.0), 0.0); break;
        }
        if (gen() & 1) x = -x;
        const double fast = exact::add_small(static_cast<double>(n), x);
        // Large sums are left out of the comparison. Only the first kind of x can get this far, as
        // the others stay near 2^31.
        if (std::fabs(fast) > 0x1p40) continue;
        ASSERT_EQ(static_cast<long>(fast), reference(n, x)) << n << " + " << x;
        ++checked;
    }
    // The other three kinds alone supply 150000 checks, so exceeding that proves some scaled
    // values were compared too.
    EXPECT_GT(checked, 150000);
}

struct Case {
    long n;
    double x;
    long expected;
};

TEST(ExactRounding, HalvesRoundAwayFromZero) {
    // The largest double below one half. Added to 1000 in plain double it rounds up to 1000.5,
    // which would then become 1001 instead of 1000.
    const double below_half = 0.49999999999999994;
    const Case cases[] = {
        {0, 0.5, 1},           {0, -0.5, -1},          {2, 0.5, 3},
        {-2, -0.5, -3},        {1000, below_half, 1000}, {-1000, -below_half, -1000},
        {0, below_half, 0},    {1, -1.5, -1},          {4294967295L, -1.5, 4294967294L},
        {7, std::ldexp(1.0, -1074), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " + " + std::to_string(c.x));
        EXPECT_EQ(static_cast<long>(exact::add_small(static_cast<double>(c.n), c.x)), c.expected);
        EXPECT_EQ(reference(c.n, c.x), c.expected);
    }
}

TEST(ExactRounding, QuotientsAndProductsAreExact) {
    // The dividend is 2^53 + 1, which double cannot hold. The exact quotient ends in .5 and rounds
    // away from zero to ...497; going through double would give ...496.
    EXPECT_EQ(static_cast<long>(exact::div(exact::i128(9007199254740993L), exact::i128(2))), 4503599627370497L);
    EXPECT_EQ(static_cast<long>(exact::div(exact::i128(-9007199254740993L), exact::i128(2))), -4503599627370497L);
    EXPECT_EQ(static_cast<long>(exact::div(exact::i128(1), 3.0)), 0);
    EXPECT_EQ(static_cast<long>(exact::div(exact::i128(2), 3.0)), 1);
    // 3 / 2.0000000000000004 lies just below 1.5.
    EXPECT_EQ(static_cast<long>(exact::div(exact::i128(3), std::nextafter(2.0, 3.0))), 1);
    EXPECT_EQ(static_cast<long>(exact::div(3.0, exact::i128(2))), 2);
    EXPECT_EQ(static_cast<long>(exact::div(std::nextafter(3.0, 0.0), exact::i128(2))), 1);
    EXPECT_EQ(static_cast<long>(exact::mul(exact::i128(3), 0.5)), 2);
    EXPECT_EQ(static_cast<long>(exact::mul(exact::i128(3), std::nextafter(0.5, 0.0))), 1);
    EXPECT_EQ(static_cast<long>(exact::mul(exact::i128(-3), 0.5)), -2);
    // Results too large for the range stop at cap, and so does division by zero, where the zero's
    // sign counts: 1 / -0.0 gives -cap.
    EXPECT_EQ(exact::mul(exact::i128(1), 1e300), exact::cap);
    EXPECT_EQ(exact::div(exact::i128(1), 1e-300), exact::cap);
    EXPECT_EQ(exact::div(exact::i128(-1), 0.0), -exact::cap);
    EXPECT_EQ(exact::div(exact::i128(1), -0.0), -exact::cap);
}

}  // namespace
