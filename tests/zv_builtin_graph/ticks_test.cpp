/*
 * Checks the numeric side of ticks: choosing steps, placing linear, logarithmic and minor ticks,
 * writing their labels, and converting lengths between units. Most tests run a table of inputs
 * against expected results. The linear chain is niceTicks, which yields first, last, count and
 * step, followed by tickLabels, which turns those into texts and a shared power of ten. The limits
 * are passed with the upper one first throughout. The length tests also depend on the pixel
 * density stored in the root object, which outlives a single test and is therefore put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graphics_base.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "support/graph_stand_in.hpp"
#include "ticks/ticks.hpp"

namespace {

using namespace zelv::graph;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// count is the number of steps, as in niceTicks, so count + 1 values come out. Each is computed
// from first, so rounding errors do not add up along the list.
std::vector<double> range(double first, double step, int count) {
    std::vector<double> out;
    for (int i = 0; i <= count; ++i) out.push_back(first + i * step);
    return out;
}

// Powers of ten with exponents from `from` to `to`: powers(0, 15, 5) gives 1, 1e5, 1e10 and 1e15.
std::vector<double> powers(int from, int to, int by) {
    std::vector<double> out;
    for (int k = from; k <= to; k += by) out.push_back(std::pow(10.0, k));
    return out;
}

// The tolerance is 1e-12 for values up to 1 and grows with the value above that, so 50000 may be
// off by 5e-8. A size mismatch ends this helper before it indexes, but the calling test goes on.
void expectClose(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-12 * std::max(1.0, std::fabs(want[k]))) << what << " at " << k;
}

// The raw step is the width divided by the intervals, and the result is the next 1, 2 or 5 times a
// power of ten: 7 in 10 gives 0.7 and so 1, while 3 in 10 gives 0.3 and so 0.5. A raw step that is
// already nice, such as 5000, is kept.
TEST(Ticks, NiceStepIsTheFirstOneTwoFiveNotBelowTheRawStep) {
    struct Case {
        int intervals;
        double hi, lo, step;
    };
    const Case cases[] = {
        {10, 50000, 0, 5000}, {10, 1, 0, 0.1},  {10, 7, 0, 1},   {10, 3, 0, 0.5},
        {5, 1, 0, 0.2},       {10, 0.35, -0.35, 0.1},             {10, -1, -7, 1},
        // No intervals, or fewer, count as one.
        {0, 3, 0, 5},         {-4, 3, 0, 5},    {1, 3, 0, 5},
        // A zero-width range: the step not below the value.
        {10, 5, 5, 5},        {10, -2, -2, 2},  {10, 1e300, -1e300, 2e299}, {10, 7e-300, 0, 1e-300},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(niceStep(c.intervals, c.hi, c.lo), c.step) << c.lo << " to " << c.hi << " in " << c.intervals;
}

// The ends are widened to multiples of the step: 0.3 to 2.7 in 10 has a raw step of 0.24, so the
// step is 0.5 and the ticks run from 0 to 3 in 6 steps. The interval count is a wish, not a
// promise; that range gets 6 where 10 were asked for.
TEST(Ticks, LinearTicksRunFromTheStepBelowToTheStepAbove) {
    struct Case {
        int intervals;
        double hi, lo;
        double first, last;
        int count;
        double step;
    };
    const Case cases[] = {
        {10, 50000, 0, 0, 50000, 10, 5000},
        {10, 0.35, -0.35, -0.4, 0.4, 8, 0.1},
        {10, 2.7, 0.3, 0, 3, 6, 0.5},
        {10, -1, -7, -7, -1, 6, 1},
        {10, 1, -0.0, 0, 1, 10, 0.1},
        {5, 10.5, 0.5, 0, 12, 6, 2},
        {0, 1, 0, 0, 1, 1, 1},
        {-3, 1, 0, 0, 1, 1, 1},
        // Zero-width ranges at c span -2c to 4c.
        {10, 2, 2, -4, 8, 6, 2},
        {10, 5, 5, -10, 20, 6, 5},
        {10, -2, -2, -8, 4, 6, 2},
    };
    for (const Case& c : cases) {
        double first = 0, last = 0, step = 0;
        int count = 0;
        std::vector<double> ticks;
        niceTicks(c.intervals, c.hi, c.lo, first, last, count, step, ticks);
        const std::string what = std::to_string(c.lo) + " to " + std::to_string(c.hi);
        EXPECT_DOUBLE_EQ(first, c.first) << what;
        EXPECT_DOUBLE_EQ(last, c.last) << what;
        EXPECT_EQ(count, c.count) << what;
        EXPECT_DOUBLE_EQ(step, c.step) << what;
        // The full list is rebuilt from the expected first tick, step and count, which ties the
        // returned ticks to the three numbers checked above.
        expectClose(ticks, range(c.first, c.step, c.count), what);
    }
}

// Steps below the limits' precision must end, not add a step that changes nothing forever.
TEST(Ticks, RangesNarrowerThanTheLimitsPrecisionEnd) {
    // Each pair is a few representable doubles wide at most. Around 1e16 neighbours are 2 apart,
    // so adding a step of 0.2 leaves the value unchanged; a tenth of 5e-324 is already 0.
    const double pairs[][2] = {{1, std::nextafter(1.0, 2.0)},
                               {1, std::nextafter(std::nextafter(1.0, 2.0), 2.0)},
                               {1e16, 1e16 + 2},
                               {-1, std::nextafter(-1.0, 0.0)},
                               {0, 5e-324}};
    for (const auto& p : pairs) {
        double first = 0, last = 0, step = 0;
        int count = 0;
        std::vector<double> ticks;
        niceTicks(10, p[1], p[0], first, last, count, step, ticks);
        // The bound leaves room for widened ends but catches a loop that runs on.
        EXPECT_LE(count, 20) << p[0];
        EXPECT_EQ(ticks.size(), static_cast<std::size_t>(count + 1)) << p[0];
        for (double t : ticks) EXPECT_TRUE(std::isfinite(t)) << p[0];
    }
}

// On bad limits niceTicks reports a count of -1 and touches nothing else. The odd start values 7,
// 8, 9 and 42 would show any write, including a cleared tick list.
TEST(Ticks, LimitsThatAreNoNumberGiveNoTicksAndNoLabels) {
    // The last pair has finite ends, but its width of 2e308 is above the largest double and
    // becomes infinite.
    const double pairs[][2] = {{nan, 1}, {0, nan}, {-inf, 1}, {0, inf}, {inf, inf}, {nan, nan}, {-1e308, 1e308}};
    for (const auto& p : pairs) {
        double first = 7, last = 8, step = 9;
        int count = 0;
        std::vector<double> ticks = {42};
        niceTicks(10, p[1], p[0], first, last, count, step, ticks);
        EXPECT_EQ(count, -1) << p[0] << " " << p[1];
        EXPECT_EQ(ticks, std::vector<double>{42}) << p[0] << " " << p[1];
        EXPECT_EQ(first, 7);
        EXPECT_EQ(last, 8);
        EXPECT_EQ(step, 9);
        // A range too wide for a double has no step either, but its ends are numbers.
        if (std::isfinite(p[0]) && std::isfinite(p[1])) continue;

        std::vector<std::string> labels;
        // The power falls back to 0 when there is nothing to label, so a caller can still use the
        // result as an exponent.
        EXPECT_EQ(tickLabels(3, p[1], p[0], 1, labels), 0);
        EXPECT_TRUE(labels.empty());

        std::vector<double> logs;
        logTicks(p[1], p[0], first, last, logs);
        EXPECT_TRUE(logs.empty());
        EXPECT_EQ(first, 7);
    }
    std::vector<std::string> labels;
    // Good limits with a step that is no number are turned down as well.
    EXPECT_EQ(tickLabels(3, 1, 0, nan, labels), 0);
    EXPECT_TRUE(labels.empty());
}

// The return value is the exponent, and the labels are the ticks divided by that power: with 4, a
// tick at 5000 is written "0.5". Small ranges get a negative one, so 0.00001 with -5 reads "1".
// Ends such as 9999 or 0.4 stay unscaled with exponent 0.
TEST(Ticks, LabelsShareOnePowerOfTen) {
    struct Case {
        int count;
        double last, first, step;
        int exponent;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {10, 50000, 0, 5000, 4, {"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"}},
        {10, 0, -50000, 5000, 4, {"-5", "-4.5", "-4", "-3.5", "-3", "-2.5", "-2", "-1.5", "-1", "-0.5", "0"}},
        {10, 0.0001, 0, 0.00001, -5, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {5, 0.00005, 0, 0.00001, -5, {"0", "1", "2", "3", "4", "5"}},
        {10, 2, 1, 0.1, 0, {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2"}},
        {8, 0.4, -0.4, 0.1, 0, {"-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3", "0.4"}},
        {4, 9999, 1, 2499.5, 0, {"1", "2500.5", "5000", "7499.5", "9999"}},
        {2, 200000, 100000, 50000, 5, {"1", "1.5", "2"}},
        // Steps too fine for six decimals are written with all their digits.
        {2, 1.0000002, 1, 1e-7, 0, {"1", "1.0000001", "1.0000002"}},
        // No ticks: no labels, but the power still follows the larger end.
        {-1, 50000, 0, 5000, 4, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        EXPECT_EQ(tickLabels(c.count, c.last, c.first, c.step, labels), c.exponent) << c.first << " to " << c.last;
        EXPECT_EQ(labels, c.labels) << c.first << " to " << c.last;
    }
}

// Over limits of every size, each label times its power of ten reads back as its tick, and no
// two neighbours are written alike.
TEST(Ticks, LabelsReadBackAsTheirTicks) {
    // The stride of 7 covers nearly the whole range of a double in few steps. For each size there
    // are ranges from zero, across zero, below zero, within one decade, of no width, and one only
    // a billionth wide.
    for (int k = -300; k <= 300; k += 7) {
        const double m = std::pow(10.0, k);
        const double pairs[][2] = {{0, m}, {-m, m}, {-3 * m, -m}, {1.2 * m, 1.7 * m}, {m, m}, {m, m * (1 + 1e-9)}};
        for (const auto& p : pairs) {
            double first = 0, last = 0, step = 0;
            int count = 0;
            std::vector<double> ticks;
            niceTicks(10, p[1], p[0], first, last, count, step, ticks);
            std::vector<std::string> labels;
            const int exponent = tickLabels(count, last, first, step, labels);
            // Needed before the loop, which reads both lists with one index.
            ASSERT_EQ(labels.size(), ticks.size()) << p[0] << " to " << p[1];
            const double scale = std::pow(10.0, exponent);
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                const double back = std::stod(labels[i]) * scale;
                // A label rounded to a tenth of a step is off by at most 0.05 steps; the rest of
                // the allowance covers floating-point error in the power and the product.
                EXPECT_NEAR(back, ticks[i], 0.051 * step + 1e-13 * std::fabs(ticks[i]))
                    << p[0] << " to " << p[1] << ": " << labels[i] << " x 10^" << exponent;
                if (i > 0) {
                    EXPECT_NE(labels[i], labels[i - 1]) << p[0] << " to " << p[1];
                }
            }
        }
    }
}

// Decades are widened outwards, so 2 to 50 gives 1, 10, 100, while 2 to 8 stays inside one decade
// and gets the linear 2, 3, up to 8. Wide ranges skip decades to keep the list short: 0.001 to
// 1e12 takes every second one from 1e-4, and 1e-300 to 1e300 every hundredth, which makes 7 ticks.
TEST(Ticks, LogarithmicTicksAreDecadesOrLinearWithinOne) {
    struct Case {
        double hi, lo;
        std::vector<double> ticks;
    };
    // Negative limits mirror the positive ones and still come out in rising order.
    const std::vector<double> negatives = {-1000, -100, -10, -1};
    const Case cases[] = {
        {1000, 1, powers(0, 3, 1)},
        {50, 2, powers(0, 2, 1)},
        {8, 2, range(2, 1, 6)},
        {1e12, 0.001, powers(-4, 12, 2)},
        {-1, -1000, negatives},
        // Fifth powers when both ends fall on them, one end shifted by one.
        {1e14, 1, powers(0, 15, 5)},
        {1e15, 10, powers(0, 15, 5)},
        {1e15, 1, powers(0, 15, 5)},
        {1e10, 1e-10, powers(-10, 10, 5)},
        {1e300, 1e-300, powers(-300, 300, 100)},
        {1e150, 1e-50, powers(-50, 150, 50)},
        {1e250, 1e-250, powers(-250, 250, 100)},
    };
    for (const Case& c : cases) {
        double first = 0, last = 0;
        std::vector<double> ticks;
        logTicks(c.hi, c.lo, first, last, ticks);
        const std::string what = std::to_string(c.lo) + " to " + std::to_string(c.hi);
        expectClose(ticks, c.ticks, what);
        // first and last have to be the very values at the ends of the list, so they are compared
        // exactly.
        if (!ticks.empty()) {
            EXPECT_EQ(first, ticks.front()) << what;
            EXPECT_EQ(last, ticks.back()) << what;
        }
    }
}

TEST(Ticks, LogarithmicTicksNeedIncreasingLimitsOfOneSign) {
    // Lower limit first: opposite signs, a zero at either end, equal limits, and falling limits of
    // both signs. A logarithm has no value at or below zero, and the refused call leaves first and
    // last as they were.
    const double pairs[][2] = {{-1, 10}, {0, 10}, {-10, 0}, {5, 5}, {10, 1}, {-1, -10}};
    for (const auto& p : pairs) {
        double first = 3, last = 4;
        std::vector<double> ticks;
        logTicks(p[1], p[0], first, last, ticks);
        EXPECT_TRUE(ticks.empty()) << p[0];
        EXPECT_EQ(first, 3);
        EXPECT_EQ(last, 4);
    }
    // Decades beyond the largest double are no ticks.
    double first = 0, last = 0;
    std::vector<double> ticks;
    // Rounding 1.5e308 up would give 1e309, which a double cannot hold, so the list stops at
    // 1e308, below the upper limit.
    logTicks(1.5e308, 1e300, first, last, ticks);
    expectClose(ticks, powers(300, 308, 1), "1e300 to 1.5e308");
    EXPECT_EQ(last, 1e308);
}

// Minor ticks reach past the majors at both ends, so that limits lying between majors still have
// some on either side. The majors themselves are left out.
TEST(Ticks, MinorTicksFillEachDecadeAndTheOneBelow) {
    struct Case {
        std::vector<double> major, minor;
    };
    // For majors 1, 10 and 100 these are 2 to 9 times each decade, from 0.2 below the first major
    // to 900 above the last.
    std::vector<double> decades;
    for (double t : {0.1, 1.0, 10.0, 100.0})
        for (int k = 2; k <= 9; ++k) decades.push_back(k * t);
    // Reversed before the sign changes, so the negative list rises as well.
    std::vector<double> negated(decades.rbegin(), decades.rend());
    for (double& t : negated) t = -t;
    // The majors 2 to 8 are one apart; starting at 1 adds the interval below, and the last one
    // ends at 8.8.
    std::vector<double> fifths;
    for (int t = 1; t <= 8; ++t)
        for (double f : {0.2, 0.4, 0.6, 0.8}) fifths.push_back(t + f);
    // The wider the majors stand apart, the coarser the minors: two decades get all multiples with
    // 10 between, five get single powers, ten or twenty get every fifth power. A single major has
    // no spacing to divide, and a zero among them has no decade, so both give nothing.
    const Case cases[] = {
        {{1, 10, 100}, decades},
        {{-100, -10, -1}, negated},
        // Linear majors: fifths of a step of 1 from one step below, quarters of a step of 2.
        {range(2, 1, 6), fifths},
        {{2, 4, 6}, {2.5, 3, 3.5, 4.5, 5, 5.5, 6.5, 7, 7.5}},
        {{1, 100},
         {0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9,
          2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90,
          200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}},
        {{1, 1e5}, {1e-4, 1e-3, 1e-2, 1e-1, 10, 100, 1e3, 1e4, 1e6, 1e7, 1e8, 1e9}},
        {{1, 1e10}, {1e-5, 1e5, 1e15}},
        {{1, 1e20}, {1e-15, 1e-10, 1e-5, 1e5, 1e10, 1e15, 1e25, 1e30, 1e35}},
        // No decade is put below the smallest doubles.
        {{1e-300, 1e-290}, {1e-295, 1e-285}},
        {{10}, {}},
        {{0, 10}, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> minor;
        logMinorTicks(c.major, minor);
        expectClose(minor, c.minor, "majors from " + std::to_string(c.major[0]));
    }
}

// The choice is made for the whole list: 10 beside 20 is written plainly although it is a power
// itself. For negative powers the sign stands before the base, as in "-10^{3}", and zero counts as
// no power.
TEST(Ticks, PowerLabelsOnlyWhenEveryTickIsAPower) {
    struct Case {
        std::vector<double> ticks;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{1, 10, 100}, {"10^{0}", "10^{1}", "10^{2}"}},
        {{0.001, 1e20}, {"10^{-3}", "10^{20}"}},
        {{-1000, -100}, {"-10^{3}", "-10^{2}"}},
        {{1, 2, 5}, {"1", "2", "5"}},
        {{10, 20}, {"10", "20"}},
        {{0.5, 1e-5, 0}, {"0.5", "1e-05", "0"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        formatPowerOfTenLabels(c.ticks, labels);
        EXPECT_EQ(labels, c.labels);
    }
}

// Zeros are dropped only after a decimal point and before an exponent: "1000" and the 05 of
// "1e-05" stay, while "1.0E+20" becomes "1E+20". A point left without decimals goes too, so "."
// ends up empty.
TEST(Ticks, TrailingZerosGoFromTheMantissaOnly) {
    const char* cases[][2] = {
        {"1.500000", "1.5"}, {"2.000000", "2"},     {"-0.000500", "-0.0005"}, {"0.000000", "0"},
        {"2.50e-10", "2.5e-10"}, {"2.5e-10", "2.5e-10"}, {"1.0E+20", "1E+20"}, {"1000", "1000"},
        {"100", "100"},      {"10.0", "10"},        {"1e-05", "1e-05"},       {".", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trimTrailingZeros(c[0]), c[1]) << c[0];
}

// Length conversion reads the density from the root object in the shared registry, so these tests
// have to manage that state.
class Lengths : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    // Puts back 96 pixels per inch, the value the conversions in the first test count on;
    // otherwise a density set by one test would carry over into the next.
    void TearDown() override { setDensity(std::make_shared<const zelv::za_obj>(96.0)); }
    static void setDensity(const std::shared_ptr<const zelv::za_obj>& value) {
        HandleRegistry::instance().root(false).setProperty("ScreenPixelsPerInch", value);
    }
    // Holds graphicsMutex while convertLengths reads the shared root; the result is built before
    // the lock is released.
    static std::vector<double> convert(const std::vector<double>& v, const char* from, const char* to, double ref) {
        std::lock_guard lock(graphicsMutex);
        return convertLengths(v, from, to, ref);
    }
};

// The reference is a size in pixels and matters for "normalized" only: 0.5 of 800 is 400 pixels.
// Other pairs go by way of inches or points, so 72 points are 96 pixels, or 0.1 of 960. Failure
// shows as an empty list, the same result as for empty input.
TEST_F(Lengths, ConvertThroughPoints) {
    struct Case {
        std::vector<double> in;
        const char* from;
        const char* to;
        double reference;
        std::vector<double> out;
    };
    // Unit names are compared with case, which makes "Pixels" an unknown unit.
    const Case cases[] = {
        {{96, 48}, "pixels", "points", 0, {72, 36}},
        {{72}, "points", "pixels", 0, {96}},
        {{2.54}, "centimeters", "inches", 0, {1}},
        {{1}, "inches", "centimeters", 0, {2.54}},
        {{1}, "inches", "pixels", 0, {96}},
        {{0.5, 0.25}, "normalized", "pixels", 800, {400, 200}},
        {{400}, "pixels", "normalized", 800, {0.5}},
        {{72}, "points", "normalized", 960, {0.1}},
        {{0.1}, "normalized", "inches", 960, {1}},
        {{}, "inches", "points", 0, {}},
        // The same unit, known or not, comes back as it is.
        {{3, -4}, "characters", "characters", 0, {3, -4}},
        {{3}, "normalized", "normalized", 0, {3}},
        // Unknown units, and normalized against no size, give nothing.
        {{1}, "characters", "pixels", 0, {}},
        {{1}, "pixels", "Pixels", 0, {}},
        {{1}, "pixels", "normalized", 0, {}},
        {{1}, "pixels", "normalized", -5, {}},
    };
    for (const Case& c : cases)
        expectClose(convert(c.in, c.from, c.to, c.reference), c.out, std::string(c.from) + "->" + c.to);
}

TEST_F(Lengths, UseTheRootsDensityWhenItIsARealScalar) {
    // At 120 pixels per inch, 120 pixels make one inch instead of the 1.25 they would be at 96.
    setDensity(std::make_shared<const zelv::za_obj>(120.0));
    expectClose(convert({120}, "pixels", "inches", 0), {1}, "at 120");
    expectClose(convert({1}, "inches", "pixels", 0), {120}, "at 120");
    // A text, a row of two and an empty row are no real scalar, so 96 is used instead and 96
    // pixels are 72 points again.
    for (const auto& other : {graph_test::text("120"), graph_test::row({120, 120}), graph_test::row({})}) {
        setDensity(other);
        expectClose(convert({96}, "pixels", "points", 0), {72}, "at 96");
    }
    // A density of 0 has no pixel size.
    setDensity(std::make_shared<const zelv::za_obj>(0.0));
    EXPECT_TRUE(convert({1}, "pixels", "points", 0).empty());
    // Normalized lengths pass through pixels, so they fail along with them even though the
    // reference of 100 is valid.
    EXPECT_TRUE(convert({1}, "normalized", "points", 100).empty());
    // Inches to points is a fixed factor of 72 and works without a density.
    expectClose(convert({1}, "inches", "points", 0), {72}, "at 0");
}

}  // namespace
