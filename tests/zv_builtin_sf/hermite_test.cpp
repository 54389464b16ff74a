// The Hermite functions, series and zeros: the element-wise rows give the bare GSL calls bit for
// bit on one thread and on the team; the zeros of high degrees agree with bisection at 50 digits
// and end; a series reads exactly the coefficients given and leaves its inputs as they were.
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_sf_hermite.h>

#include <zelvara/zv_worker/builtin_registry.hpp>

#include "sf_entries.hpp"
#include "sf_error.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// Must stay divisible by 200, because the operands are shaped 200 by count / 200, here 200 by 200.
constexpr long count = 40000;  // above the parallel threshold

// With whole set, the draws are floored, so a range of 0 to 40 yields the degrees 0 to 39; the
// upper bound itself is not reached.
std::vector<double> uniform(unsigned seed, double low, double high, bool whole) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> d(low, high);
    std::vector<double> v(count);
    for (double& e : v) e = whole ? std::floor(d(gen)) : d(gen);
    return v;
}

TEST(SfHermiteFunc, ValuesAreTheBareGslCallsOnOneThreadAndOnTheTeam) {
    const std::vector<double> n = uniform(1, 0, 40, true), m = uniform(2, 0, 6, true), x = uniform(3, -9, 9, false);
    for (const sf_execution mode : {sf_execution::serial, sf_execution::parallel}) {
        const sf_execution_scope scope(mode);
        SCOPED_TRACE(mode == sf_execution::serial ? "serial" : "parallel");
        outputs out{std::make_shared<za_obj>()};
        inputs in{array<double>({200, count / 200}, n), array<double>({200, count / 200}, x)};
        zelv::proto_hermite_func_zelv(in, out);
        const double* f = out[0]->payload<matrix<double>>().data();
        // The derivative entry takes its order m before n and x, and this call shares the n and x
        // objects already used by the first one.
        inputs in3{array<double>({200, count / 200}, m), in[0], in[1]};
        outputs out3{std::make_shared<za_obj>()};
        zelv::proto_hermite_func_deriv_zelv(in3, out3);
        const double* d = out3[0]->payload<matrix<double>>().data();
        // Mismatches are counted and checked once per mode, so a broken kernel gives one failure
        // instead of up to 80000.
        long wrong = 0;
        for (long i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // The casts to int lose nothing, since n and m were floored when drawn.
            const double want_f = gsl_sf_hermite_func(static_cast<int>(n[k]), x[k]);
            const double want_d = gsl_sf_hermite_func_der(static_cast<int>(m[k]), static_cast<int>(n[k]), x[k]);
            wrong += std::memcmp(&want_f, &f[i], sizeof(double)) != 0;
            wrong += std::memcmp(&want_d, &d[i], sizeof(double)) != 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(SfHermiteFunc, FailuresRaiseTheCallTextAndLeaveTheFlagClear) {
    // The large integers catch narrowing: cut to 32 bits, 4294967296 would become degree 0 and
    // 4294967299 degree 3, both of which have valid answers. The zero cases step just outside the
    // range of s: degree 4 has two positive zeros, so s = 3 fails, degree 40 has twenty, so s = 21
    // fails, and an even degree has no zero at the origin, so s = 0 fails.
    const struct {
        entry fn;
        inputs in;
        const char* text;
    } cases[] = {
        {zelv::proto_hermite_func_zelv, {scalar(-1.0), scalar(1.0)}, "error: gsl_sf_hermite_func_e(n, x, &result)"},
        {zelv::proto_hermite_func_zelv, {scalar<int>(2147483647), scalar(0.5)}, "error: gsl_sf_hermite_func_e(n, x, &result)"},
        {zelv::proto_hermite_func_zelv, {scalar<long>(4294967296L), scalar(0.5)}, "error: gsl_sf_hermite_func_e(n, x, &result)"},
        {zelv::proto_hermite_func_deriv_zelv, {scalar(2147483647.5), scalar(1.0), scalar(0.5)},
         "error: gsl_sf_hermite_func_der_e(m, n, x, &result)"},
        {zelv::proto_hermite_zero_zelv, {scalar(4.0), scalar(3.0)}, "error: gsl_sf_hermite_zero_e(n, s, &result)"},
        {zelv::proto_hermite_prob_zero_zelv, {scalar(40.0), scalar(21.0)}, "error: gsl_sf_hermite_prob_zero_e(n, s, &result)"},
        {zelv::proto_hermite_func_zero_zelv, {scalar(40.0), scalar(0.0)}, "error: gsl_sf_hermite_func_zero_e(n, s, &result)"},
        {zelv::proto_hermite_zero_zelv, {scalar<long>(4294967299L), scalar(1.0)}, "error: gsl_sf_hermite_zero_e(n, s, &result)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome(c.fn, c.in), c.text);
        // A flag left raised could be taken for a failure of a later call, so it must be down
        // again once the error has been thrown.
        EXPECT_FALSE(zelv::sf::get_sf_error_state().raised);
    }
}

// Zeros of H_n by bisection on the sign changes of the orthonormal recurrence at 50 digits.
struct zero_point {
    // s numbers the positive zeros outward from the origin, from 1 up to n / 2 rounded down.
    int n, s;
    double value;
};
// For each degree the rows take the three zeros nearest the origin, one at about a quarter of the
// degree, and the two outermost: degree 50 has s = 1, 2, 3, 12, 24 and 25. Both odd and even
// degrees occur.
constexpr zero_point zeros[] = {
    {21, 1, 0.4794507070791075763},
    {21, 2, 0.9614996344183690643},
    {21, 3, 1.448934250650731963},
    {21, 5, 2.453552124512838002},
    {21, 9, 4.77399234341121943},
    {21, 10, 5.550351873264678245},
    {23, 1, 0.4585383500681047978},
    {23, 2, 0.9191514654425637654},
    {23, 3, 1.384039585682495237},
    {23, 5, 2.337016211474455786},
    {23, 10, 5.10153461047667713},
    {23, 11, 5.864309498984572565},
    {50, 1, 0.1563025468894686754},
    {50, 2, 0.4690590566782360862},
    {50, 3, 0.7822717295546068858},
    {50, 12, 3.678677062515269282},
    {50, 24, 8.522771030917804189},
    {50, 25, 9.182406958129317366},
    {101, 1, 0.2205040426343021545},
    {101, 2, 0.44106093175132595},
    {101, 3, 0.6617236787209611663},
    {101, 25, 5.665425619015806981},
    {101, 49, 12.89647997403956236},
    {101, 50, 13.47814651523279866},
    {324, 1, 0.06165917291413202345},
    {324, 2, 0.1849789635876115361},
    {324, 3, 0.3083030892369203848},
    {324, 81, 10.20720282643110111},
    {324, 161, 24.36794803643868269},
    {324, 162, 24.8432200349939088},
    {777, 1, 0.0796681856179404589},
    {777, 2, 0.1593366964196473897},
    {777, 3, 0.2390058576061427357},
    {777, 194, 15.89740003426855128},
    {777, 387, 38.47791613191815755},
    {777, 388, 38.88751889998113382},
    {1000, 1, 0.03511529734232676534},
    {1000, 2, 0.1053459785842033793},
    {1000, 3, 0.175576919500522936},
    {1000, 250, 18.02275385725882138},
    {1000, 499, 43.81664202290610558},
    {1000, 500, 44.2091524979963977},
    {1337, 1, 0.06074185688002395478},
    {1337, 2, 0.1214837975403490211},
    {1337, 3, 0.1822259057627785622},
    {1337, 334, 20.86873471331480597},
    {1337, 667, 50.84808190554373899},
    {1337, 668, 51.22183967747017822},
    {1999, 1, 0.0496791559444627293},
    {1999, 2, 0.09935834254890758715},
    {1999, 3, 0.1490375904735626905},
    {1999, 499, 25.49877515609686556},
    {1999, 998, 62.42219558974123603},
    {1999, 999, 62.77150710204963402},
    {2000, 1, 0.02483336693776384864},
    {2000, 2, 0.07450011612411672506},
    {2000, 3, 0.1241669112430678563},
    {2000, 500, 25.51874372817261488},
    {2000, 999, 62.43807528190410126},
    {2000, 1000, 62.78735744863230703},
};

TEST(SfHermiteZero, HighDegreesAgreeWithFiftyDigitsForAllThreeFamilies) {
    for (const zero_point& p : zeros) {
        SCOPED_TRACE("n " + std::to_string(p.n) + " s " + std::to_string(p.s));
        // One table serves three families. A Hermite function is H_n times a factor that is never
        // zero, so its zeros are those of H_n, while the probabilists' polynomial has them
        // stretched by the square root of 2: for n = 21, s = 1 the 0.4794 of the table becomes
        // about 0.6780.
        const struct {
            entry fn;
            double scale;
        } families[] = {{zelv::proto_hermite_zero_zelv, 1.0},
                        {zelv::proto_hermite_func_zero_zelv, 1.0},
                        {zelv::proto_hermite_prob_zero_zelv, M_SQRT2}};
        for (const auto& f : families) {
            inputs in{scalar<int>(p.n), scalar<int>(p.s)};
            outputs out{std::make_shared<za_obj>()};
            f.fn(in, out);
            const double got = out[0]->payload<matrix<double>>().data()[0], want = p.value * f.scale;
            // The bound is relative and needs no absolute value on the right, because the tabled
            // zeros are positive. At 62.79, the largest, it allows about 6e-13.
            EXPECT_LE(std::fabs(got - want), 1e-14 * want);
        }
    }
}

TEST(SfHermiteZero, LowDegreesStayWithGslsTables) {
    // Odd degrees start at s = 0, the zero at the origin, which even degrees lack; degree 1
    // therefore has just that one.
    for (int n = 1; n < 21; ++n)
        for (int s = n % 2 ? 0 : 1; s <= n / 2; ++s) {
            SCOPED_TRACE("n " + std::to_string(n) + " s " + std::to_string(s));
            char want[64];
            // Seventeen significant digits identify a double uniquely, so equal text means the
            // same value.
            std::snprintf(want, sizeof want, "double 1x1: %.17g", gsl_sf_hermite_zero(n, s));
            EXPECT_EQ(outcome(zelv::proto_hermite_zero_zelv, {scalar<int>(n), scalar<int>(s)}), want);
        }
}

// Every positive zero of every degree from 21 to 400: rising, and each a sign change of H_n.
TEST(SfHermiteZero, EveryZeroOfEveryDegreeIsOneAndInOrder) {
    long bad = 0;
    for (int n = 21; n <= 400; ++n) {
        // Degree n has n / 2 positive zeros, rounded down, and s is filled with 1 to n / 2 so that
        // a single call returns them in rising order.
        std::vector<double> s(static_cast<std::size_t>(n / 2));
        for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<double>(k + 1);
        inputs in{scalar<int>(n), row<double>(s)};
        outputs out{std::make_shared<za_obj>()};
        zelv::proto_hermite_zero_zelv(in, out);
        const double* z = out[0]->payload<matrix<double>>().data();
        // Starting from 0 also requires the first zero to be positive.
        double previous = 0.0;
        for (std::size_t k = 0; k < s.size(); ++k) {
            // The window is 1e-13 of the zero to either side, far narrower than the gap between
            // neighbours, which is about 0.11 near the origin at n = 400, so a sign change inside
            // it belongs to this zero.
            const double a = z[k] * (1 - 1e-13), b = z[k] * (1 + 1e-13);
            // The Hermite function has the sign of H_n but stays in range, whereas H_n itself
            // overflows a double at the higher degrees.
            const bool changes = (gsl_sf_hermite_func(n, a) > 0) != (gsl_sf_hermite_func(n, b) > 0);
            // Written as a negated comparison so that a NaN counts as bad, which z[k] <= previous
            // would let through.
            bad += !(z[k] > previous) || !changes;
            previous = z[k];
        }
    }
    EXPECT_EQ(bad, 0);
}

// A scalar degree runs on its coefficient table and finds many zeros in groups, a degree array
// finds each alone; one thread or the team, any order of s, repeats and a last group cut short
// by n/2: the same zeros bit for bit.
TEST(SfHermiteZero, TableAndTeamGiveTheSameZeros) {
    // An even and an odd degree are used, and the odd one also gets the repeated and unordered
    // entries added below.
    for (const int n : {2000, 1001}) {
        SCOPED_TRACE("n " + std::to_string(n));
        std::vector<double> s;
        for (int k = n / 2; k >= 1; --k) s.push_back(static_cast<double>(k));
        // The 500 descending values of degree 1001 grow to 504, with 3 and 500 now repeated and 17
        // out of order.
        if (n % 2) s.insert(s.end(), {3.0, static_cast<double>(n / 2), 3.0, 17.0});
        const auto zeros = [&](sf_execution mode, bool scalar_degree) {
            const sf_execution_scope scope(mode);
            // The degree array has one entry per s, so both forms ask for the same zeros and
            // differ just in the route taken to them.
            inputs in{scalar_degree ? scalar<double>(n) : row<double>(std::vector<double>(s.size(), n)), row<double>(s)};
            return outcome(zelv::proto_hermite_zero_zelv, in);
        };
        // The array form on one thread is the yardstick, as it finds each zero on its own; the
        // three scalar-degree runs are held against its text.
        const std::string serial = zeros(sf_execution::serial, false);
        EXPECT_EQ(zeros(sf_execution::serial, true), serial);
        EXPECT_EQ(zeros(sf_execution::parallel, true), serial);
        EXPECT_EQ(zeros(sf_execution::automatic, true), serial);
    }
}

// hermite_prob_series has no exported entry: it is reached through the registry.
entry registered(const char* name) {
    // An unknown name gives a null entry, which the caller has to check before using it.
    zelv::BuiltinFunction fn = nullptr;
    return zelv::lookup_shared_function(name, fn) ? fn : nullptr;
}

TEST(SfHermiteSeries, TheOrderIsTheCoefficientCountLessOneAndInputsStay) {
    const entry prob_series = registered("hermite_prob_series");
    // This has to end the test on failure, since the loop below would otherwise call through a
    // null pointer.
    ASSERT_NE(prob_series, nullptr);
    const std::vector<double> x{-1.5, 0.25, 2.0, 3.5};
    const std::vector<double> a{0.5, -2.0, 1.25, 3.0, -0.75};
    // The points form a row and the coefficients a column, and the result is expected in the shape
    // of the points, 1x4.
    const value xv = row<double>(x), av = array<double>({5, 1}, a);
    const struct {
        entry fn;
        double (*gsl)(int, double, const double*);
    } series[] = {{zelv::proto_hermite_series_zelv, gsl_sf_hermite_series},
                  {prob_series, gsl_sf_hermite_prob_series},
                  {zelv::proto_hermite_func_series_zelv, gsl_sf_hermite_func_series}};
    for (const auto& f : series) {
        std::string want = "double 1x4:";
        for (double p : x) {
            char buf[40];
            // The entries are given the coefficient count, 5, while GSL takes the highest order,
            // 4, and reads a[0] to a[4].
            std::snprintf(buf, sizeof buf, " %.17g", f.gsl(4, p, a.data()));
            want += buf;
        }
        EXPECT_EQ(outcome(f.fn, {scalar<long>(5), xv, av}), want);
        // A single count makes the result single although points and coefficients are double; the
        // six characters compared cover the class alone.
        EXPECT_EQ(outcome(f.fn, {scalar<float>(5.0f), xv, av}).substr(0, 6), "single");
        // The count must match the coefficients exactly. Four is refused although a[0] to a[3]
        // exist, and six, on the next line, would read a[5] past the end.
        EXPECT_EQ(outcome(f.fn, {scalar(4.0), xv, av}), "error: 请检查输入参数！");
        EXPECT_EQ(outcome(f.fn, {scalar(6.0), xv, av}), "error: 请检查输入参数！");
    }
    // An int64 coefficient is converted to the nearest double.
    EXPECT_EQ(outcome(zelv::proto_hermite_series_zelv, {scalar(1.0), scalar(3.0), scalar<long>(9007199254740993L)}),
              "double 1x1: 9007199254740992");
    // The same two objects went into every call of the loop, so a kernel that wrote to its
    // operands could show here; one element of each is sampled.
    EXPECT_EQ(xv->payload<matrix<double>>().data()[1], 0.25);
    EXPECT_EQ(av->payload<matrix<double>>().data()[4], -0.75);
}

}  // namespace
