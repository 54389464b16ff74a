// mod's int lane for whole operands against the general steps, bit for bit: signed zeros, equal
// operands, divisors of either sign, the ends of the int range and the values beyond it, and
// operands the lane must leave to the general steps (NaN, infinities, fractions, huge values).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "arith/remainder_rules.hpp"

namespace {

namespace rm = zelv::internal::remainder;

std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

void expect_same(double x, double y) {
    EXPECT_EQ(bits(rm::mod_element(x, y)), bits(rm::mod_general(x, y))) << "mod(" << x << ", " << y << ")";
}

TEST(RemainderLane, ModMatchesTheGeneralSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double big = 0x1p31;
    const std::vector<double> table = {nan, -nan, 0.0, -0.0, inf, -inf, 1, -1, 2, -2, 3, -3, 7, -7, 14, -14, 6, -6,
                                       0.5, -2.5, 1e-310, -1e-310, big - 1, -(big - 1), big, -big, big + 1,
                                       -(big + 1), 0x1p52, 0x1p53 + 2, 1e308, -1e308, 1e9, -1e9, 1e9 + 0.5};
    for (double x : table)
        for (double y : table) expect_same(x, y);
    for (int x = -60; x <= 60; ++x)
        for (int y = -60; y <= 60; ++y) expect_same(x, y);
    std::mt19937_64 gen(5);
    std::uniform_int_distribution<long> whole(-(1L << 31) + 1, (1L << 31) - 1);
    std::uniform_int_distribution<long> small(-1000, 1000);
    for (int i = 0; i < 200000; ++i) {
        const double x = static_cast<double>(whole(gen));
        expect_same(x, static_cast<double>(whole(gen)));
        expect_same(x, static_cast<double>(small(gen)));
        expect_same(static_cast<double>(small(gen)), x);
    }
}

}  // namespace
