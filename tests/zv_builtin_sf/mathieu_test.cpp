// The Mathieu builtins: the radial functions against the series summed at 50 digits (140 for the
// highest orders) with coefficients from the tridiagonal eigenproblem, where GSL's own sum has
// lost up to all of its digits; refusals near a zero, where no sum has 8 digits; the orders
// taken and refused before GSL.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_sf_mathieu.h>

#include <cstring>
#include <random>

#include "mathieu.hpp"
#include "sf_entries.hpp"
#include "sf_error.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;

// One reference value of a radial function. The tables use kind 1 and kind 2; the sine flag
// becomes the builtin's first argument, 1 for Ms and 0 for Mc.
struct radial_point {
    bool sine;  // Ms, else Mc
    int kind, order;
    double q, x, value;
};

const radial_point radial_points[] = {
    {false, 1, 0, 1, 0.5, 0.58292443491548307},
    {false, 1, 1, 1, 0.5, 0.82847469201649659},
    {false, 1, 2, 1, 0.5, 0.42889057478853493},
    {false, 1, 4, 1, 0.5, 0.022192514095714211},
    {false, 1, 4, 0.5, 1.5, 0.19496298795979455},
    {false, 1, 7, 1, 0.5, 6.0031335005659005e-05},
    {false, 1, 7, 5, 0.2, 0.0021523653691239231},
    {false, 1, 10, 1, 0.5, 4.7531611175163968e-08},
    {false, 1, 10, 5, 0.2, 7.3522215703506138e-06},
    {false, 1, 10, 0.5, 1.5, 2.7381731151998894e-05},
    {false, 1, 15, 1, 0.5, 5.1013923181959302e-14},
    {false, 1, 15, 5, 0.2, 9.7137134585638445e-11},
    {false, 1, 15, 0.5, 1.5, 8.1608150279029021e-10},
    {false, 1, 20, 1, 0.5, 1.0527176243706854e-20},
    {false, 1, 20, 5, 0.2, 2.5046407097500677e-16},
    {false, 1, 20, 0.5, 1.5, 4.5493108936747338e-15},
    {false, 1, 20, 20, 1.0, 0.00039988529832387932},
    {false, 2, 0, 1, 0.5, 0.44443724973172277},
    {false, 2, 1, 1, 0.5, -0.24791199685705403},
    {false, 2, 2, 1, 0.5, -1.0178376000773148},
    {false, 2, 4, 0.5, 1.5, -1.0185577090884057},
    {false, 2, 10, 1, 0.5, -1068758.1545060456},
    {false, 2, 10, 5, 0.2, -7363.8622515554835},
    {false, 2, 10, 0.5, 1.5, -1926.9244028824889},
    {false, 2, 10, 20, 1.0, 0.024951075918553653},
    {false, 2, 20, 1, 0.5, -2.3840403113894636e+18},
    {false, 2, 20, 5, 0.2, -101228730942984.41},
    {false, 2, 20, 0.5, 1.5, -5566016288250.3682},
    {false, 2, 20, 20, 1.0, -79.24919846587477},
    {true, 1, 1, 1, 0.5, 0.50712285720582884},
    {true, 1, 2, 1, 0.5, 0.28511846327057416},
    {true, 1, 7, 1, 0.5, 5.990130174098131e-05},
    {true, 1, 10, 1, 0.5, 4.7526749090165237e-08},
    {true, 1, 10, 5, 0.2, 7.0270694704597632e-06},
    {true, 1, 10, 0.5, 1.5, 2.7381731151990332e-05},
    {true, 1, 15, 1, 0.5, 5.1013889411230043e-14},
    {true, 1, 15, 5, 0.2, 9.6585659085114372e-11},
    {true, 1, 15, 0.5, 1.5, 8.1608150279029021e-10},
    {true, 1, 20, 1, 0.5, 1.0527176197674757e-20},
    {true, 1, 20, 5, 0.2, 2.5027780923238662e-16},
    {true, 1, 20, 0.5, 1.5, 4.5493108936747338e-15},
    {true, 1, 20, 20, 1.0, 0.00039988529832387916},
    {true, 2, 1, 1, 0.5, -0.55099761653343815},
    {true, 2, 2, 1, 0.5, -1.0117278906381619},
    {true, 2, 10, 1, 0.5, -1068758.1545060456},
    {true, 2, 10, 5, 0.2, -7363.8622511576332},
    {true, 2, 10, 0.5, 1.5, -1926.9244028824889},
    {true, 2, 10, 20, 1.0, 0.024941956514581236},
    {true, 2, 20, 1, 0.5, -2.3840403113894636e+18},
    {true, 2, 20, 5, 0.2, -101228730942984.41},
    {true, 2, 20, 0.5, 1.5, -5566016288250.3682},
    {true, 2, 20, 20, 1.0, -79.24919846587477},
    {false, 1, 30, 0.01, 0.05, 2.0703262689563903e-71},
    {false, 1, 60, 1, 0.5, 1.3827951865440063e-87},
};

// The expected values span from about 1e-87 to 1e18 in size, so the comparison has to be relative:
// an absolute bound would accept 0 for the small ones.
TEST(SfMathieu, RadialFunctionsMatchTheSeriesAtHighPrecision) {
    for (const radial_point& p : radial_points) {
        SCOPED_TRACE(std::string(p.sine ? "Ms" : "Mc") + " kind " + std::to_string(p.kind) + " order " +
                     std::to_string(p.order) + " q " + std::to_string(p.q) + " x " + std::to_string(p.x));
        // Argument order is selector, kind, order, q, x, each passed as a double scalar.
        inputs in{scalar(p.sine ? 1.0 : 0.0), scalar(double(p.kind)), scalar(double(p.order)), scalar(p.q), scalar(p.x)};
        outputs out{std::make_shared<za_obj>()};
        zelv::proto_mathieu_McMs_zelv(in, out);
        const double got = out[0]->payload<matrix<double>>().data()[0];
        EXPECT_LE(std::fabs(got - p.value), 5e-14 * std::fabs(p.value)) << got << " for " << p.value;
    }
}

// Mc of kind 1 and order 0 at q = 1 changes sign between x = 0.9 and 0.95: bisected toward the zero, the
// value shrinks below what the terms can resolve, and the element fails instead.
TEST(SfMathieu, RadialValueNearAZeroFailsWithGslText) {
    zelv::sf::SfErrorState& state = zelv::sf::get_sf_error_state();
    // Calls the evaluator below the builtin directly, as Mc of kind 1 and order 0 at q = 1, with
    // the error state passed in by reference.
    const auto value = [&](double x) { return zelv::sf::mathieu_radial_value(state, false, 1, 0, 1.0, x); };
    double low = 0.9, high = 0.95;
    // The bisection needs opposite signs at the two ends; without them it would not close in on a
    // zero.
    ASSERT_LT(value(low) * value(high), 0.0);
    std::string failure;
    // Sixty steps are more than doubles can use: the width 0.05 shrinks to the spacing of doubles
    // near 0.9, about 1.1e-16, after some 49 halvings. The loop normally ends earlier, when the
    // failure text is filled.
    for (int step = 0; step < 60 && failure.empty(); ++step) {
        const double mid = 0.5 * (low + high);
        // The midpoint replaces the end whose value has the same sign, so the zero stays between
        // low and high. When value(mid) throws, neither end is changed.
        try {
            (value(mid) * value(low) > 0 ? low : high) = mid;
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
    }
    EXPECT_EQ(failure, "gsl_sf_mathieu_Mc_e(kind, order, qq, zz, &result)");
    // The failure arrives as an exception and must not leave the error state marked, since the
    // next call uses the same state.
    EXPECT_FALSE(state.raised);
    // The same state still works after the failure. At x = 0.55, well away from the zero, the
    // series agrees with GSL's own sum to an absolute 1e-14.
    EXPECT_NEAR(value(0.55), gsl_sf_mathieu_Mc(1, 0, 1.0, 0.55), 1e-14);
}

// Orders 0 .. 46340 reach GSL truncated; the rest are refused before it.
TEST(SfMathieu, OrdersOutsideTheSquareableRangeAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // 46340 is the largest int whose square fits in 32 bits: 46340 * 46340 = 2147395600 is below
    // 2147483647, and 46341 * 46341 = 2147488281 is above it. Fractions are dropped first, so -0.5
    // becomes order 0 and is accepted. The int64 values 4294967298 and -4294967294 would both turn
    // into 2 if cut to 32 bits, so the range has to be tested before narrowing.
    const struct {
        value order;
        int reaches;  // -1: refused
    } cases[] = {
        {scalar(2.9), 2},          {scalar(-0.5), 0},        {scalar(46340.0), 46340},     {scalar(46341.0), -1},
        {scalar(-1.0), -1},        {scalar(nan), -1},        {scalar(inf), -1},           {scalar(-inf), -1},
        {scalar(2147483647.0), -1}, {scalar(46340.9f), 46340}, {scalar(int32_t{46340}), 46340}, {scalar(int32_t{46341}), -1},
        {scalar(int32_t{-2}), -1}, {scalar(int64_t{3}), 3},   {scalar(int64_t{4294967298}), -1},
        {scalar(int64_t{-4294967294}), -1},
    };
    for (const auto& c : cases) {
        // Selector 0 asks for the characteristic value a, which is compared below with
        // gsl_sf_mathieu_a at the same q.
        const std::string got = outcome(zelv::proto_mathieu_aq_zelv, {scalar(0.0), c.order, scalar(1e-3)});
        SCOPED_TRACE(got);
        if (c.reaches < 0) {
            EXPECT_EQ(got, "error: 请检查输入参数！");
        } else {
            // A single order makes the result single.
            const double a = gsl_sf_mathieu_a(c.reaches, 1e-3);
            char want[64];
            // The rfind call tests for the prefix "single", which the float order 46340.9f
            // produces; there the reference is rounded to float before printing. 17 significant
            // digits identify a double, so comparing text is as strict as comparing values.
            std::snprintf(want, sizeof want, " %.17g", got.rfind("single", 0) == 0 ? double(float(a)) : a);
            // The text after the colon starts with a space, which is why the format does too.
            EXPECT_EQ(got.substr(got.find(':') + 1), want);
        }
    }
}

// The team's results are the single thread's, bit for bit, and those of the bare GSL calls.
TEST(SfMathieu, TeamResultsAreTheBareCallsBitForBit) {
    constexpr long count = 3000;
    // The fixed seed makes the data the same on each run with one standard library. The three
    // vectors draw in turn from one generator, so reordering the draws changes the points.
    std::mt19937_64 gen(3);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> n(count), q(count), x(count);
    for (long i = 0; i < count; ++i) {
        // Orders are the whole numbers 1 to 12. Zero is left out because the sine functions b and
        // se begin at order 1, and the same orders serve the cosine cases.
        n[static_cast<std::size_t>(i)] = std::floor(12 * u(gen)) + 1;
        q[static_cast<std::size_t>(i)] = 10 * u(gen) + 0.01;
        x[static_cast<std::size_t>(i)] = 2 * u(gen);
    }
    const value ns = array<double>({1, count}, n), qs = array<double>({1, count}, q), xs = array<double>({1, count}, x);
    // Returns the result object itself, so that its bytes can be compared after the execution
    // scope has closed.
    const auto run = [](entry fn, inputs in) {
        outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        return out[0];
    };
    const auto at = [](const std::vector<double>& v, long i) { return v[static_cast<std::size_t>(i)]; };
    const struct {
        const char* label;
        entry fn;
        inputs in;
        // The lambdas for a and b drop the third argument to share one signature with ce and se.
        // Mc and Ms have no bare call to compare with, because they are summed by the builtin's
        // own series and not by GSL.
        double (*bare)(int, double, double);  // null: the series, compared between the two loops
    } cases[] = {
        {"a", zelv::proto_mathieu_aq_zelv, {scalar(0.0), ns, qs}, [](int o, double qq, double) { return gsl_sf_mathieu_a(o, qq); }},
        {"b", zelv::proto_mathieu_aq_zelv, {scalar(1.0), ns, qs}, [](int o, double qq, double) { return gsl_sf_mathieu_b(o, qq); }},
        {"ce", zelv::proto_mathieu_sece_zelv, {scalar(0.0), ns, qs, xs}, gsl_sf_mathieu_ce},
        {"se", zelv::proto_mathieu_sece_zelv, {scalar(1.0), ns, qs, xs}, gsl_sf_mathieu_se},
        {"Mc", zelv::proto_mathieu_McMs_zelv, {scalar(0.0), scalar(1.0), scalar(7.0), qs, xs}, nullptr},
        {"Ms", zelv::proto_mathieu_McMs_zelv, {scalar(1.0), scalar(2.0), scalar(4.0), qs, xs}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::shared_ptr<za_obj> one, team;
        {
            // The mode is chosen by the scope's lifetime, so each run sits in its own block.
            const zelv::sf::sf_execution_scope scope(zelv::sf::sf_execution::serial);
            one = run(c.fn, c.in);
        }
        {
            const zelv::sf::sf_execution_scope scope(zelv::sf::sf_execution::parallel);
            team = run(c.fn, c.in);
        }
        const matrix<double>& a = one->payload<matrix<double>>();
        const matrix<double>& b = team->payload<matrix<double>>();
        ASSERT_EQ(a.size(), count);
        ASSERT_EQ(b.size(), count);
        // memcmp is stricter than ==: it tells 0.0 from -0.0 and accepts a NaN when its bits are
        // the same.
        EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof(double) * count), 0);
        if (!c.bare) continue;
        // Compares the serial result alone, since the check above ties the team's bytes to it.
        for (long i = 0; i < count; ++i) {
            // The orders are whole numbers stored in doubles, so the cast loses nothing.
            const double want = c.bare(static_cast<int>(at(n, i)), at(q, i), at(x, i));
            if (std::memcmp(&want, a.data() + i, sizeof want) != 0) {
                ADD_FAILURE() << "element " << i;
                // One report for a case is enough; a systematic difference would otherwise produce
                // up to 3000.
                break;
            }
        }
    }
}

}  // namespace
