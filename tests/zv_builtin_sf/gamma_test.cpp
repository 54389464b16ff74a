// The gamma family over arrays: values are the bare library calls bit for bit on one thread and
// on the team, in the operand's precision; a failure on the team is the lowest failing element
// with the elements below it stored; integer results take P truncated.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <boost/math/special_functions/gamma.hpp>
#include <gsl/gsl_sf_gamma.h>

#include "sf_convert.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// Keep this a multiple of 200 and above 31000: the first test shapes its doubles as 200 by n /
// 200, here 200 by 200, and the failure test writes to x[31000].
constexpr long n = 40000;  // above the parallel threshold

// Draws are made in double and then converted to T, and the fixed seed gives the same operand on
// every run.
template <class T> std::vector<T> uniform(unsigned seed, double low, double high) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> d(low, high);
    std::vector<T> v(static_cast<std::size_t>(n));
    for (T& e : v) e = static_cast<T>(d(gen));
    return v;
}

// Comparing memory instead of using == lets a NaN match an identical NaN and tells 0.0 from -0.0.
template <class T> bool same_bits(T a, T b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first element whose bits differ from want(i), or -1.
template <class T, class Want> long first_difference(const za_obj& r, long count, const Want& want) {
    const matrix<T>& m = r.payload<matrix<T>>();
    // The size is checked before any element is read, and -2 keeps a wrong size apart from both an
    // index and the -1 of a full match.
    if (m.size() != count) return -2;
    for (long i = 0; i < count; ++i)
        if (!same_bits(m.data()[i], want(i))) return i;
    return -1;
}

using no_promotion = boost::math::policies::policy<boost::math::policies::promote_float<false>,
                                                   boost::math::policies::promote_double<false>>;

TEST(SfGamma, ArraysAreTheBareCallsOnOneThreadAndOnTheTeam) {
    const std::vector<double> x = uniform<double>(1, 0.01, 170), u = uniform<double>(2, 0.001, 0.999);
    const std::vector<float> xf = uniform<float>(3, 0.01, 30), uf = uniform<float>(4, 0.001, 0.999);
    const value xs = array<double>({200, n / 200}, x), us = array<double>({1, n}, u);
    const value xfs = array<float>({1, n}, xf), ufs = array<float>({1, n}, uf);
    const value shape = scalar(3.5), shape_f = scalar(3.5f);
    const auto gamma_ref = [&](long i) { return gsl_sf_gamma(x[static_cast<std::size_t>(i)]); };
    const auto lngamma_ref = [&](long i) { return gsl_sf_lngamma(x[static_cast<std::size_t>(i)]); };
    const auto p_ref = [&](long i) { return gsl_sf_gamma_inc_P(3.5, x[static_cast<std::size_t>(i)]); };
    const auto q_ref = [&](long i) { return gsl_sf_gamma_inc_Q(3.5, x[static_cast<std::size_t>(i)]); };
    // Boost's default policy may evaluate double in long double and so round to other last bits;
    // the reference is comparable bit for bit with promotion switched off.
    const auto p_inv_ref = [&](long i) { return boost::math::gamma_p_inv(3.5, u[static_cast<std::size_t>(i)], no_promotion()); };
    const auto q_inv_ref = [&](long i) { return boost::math::gamma_q_inv(3.5, u[static_cast<std::size_t>(i)], no_promotion()); };
    // GSL's gamma takes a double, so the single reference widens the argument, which is exact, and
    // rounds once at the end.
    const auto gamma_f_ref = [&](long i) {
        return static_cast<float>(gsl_sf_gamma(static_cast<double>(xf[static_cast<std::size_t>(i)])));
    };
    // Shape and probability are both float here, so with promotion off the evaluation stays in
    // single.
    const auto p_inv_f_ref = [&](long i) {
        return boost::math::gamma_p_inv(3.5f, uf[static_cast<std::size_t>(i)], no_promotion());
    };
    // A mixed pair is evaluated in double, then rounded.
    const auto p_inv_mixed_ref = [&](long i) {
        return static_cast<float>(boost::math::gamma_p_inv(3.5, static_cast<double>(uf[static_cast<std::size_t>(i)]), no_promotion()));
    };
    const value upper = std::make_shared<const za_obj>("upper", zelv::ZA_CHAR);
    for (const sf_execution mode : {sf_execution::serial, sf_execution::parallel}) {
        const sf_execution_scope scope(mode);
        SCOPED_TRACE(mode == sf_execution::serial ? "serial" : "parallel");
        const auto run = [](entry fn, inputs in) {
            // The entry stores its result through this list, and a new one per call keeps an
            // earlier result from being compared again.
            outputs out{std::make_shared<za_obj>()};
            fn(in, out);
            return out[0];
        };
        EXPECT_EQ(first_difference<double>(*run(zelv::proto_gamma_zelv, {xs}), n, gamma_ref), -1) << "gamma";
        EXPECT_EQ(first_difference<double>(*run(zelv::proto_gammaln_zelv, {xs}), n, lngamma_ref), -1) << "gammaln";
        EXPECT_EQ(first_difference<float>(*run(zelv::proto_gamma_zelv, {xfs}), n, gamma_f_ref), -1) << "gamma single";
        // The entry takes x first and the shape second, the reverse of gsl_sf_gamma_inc_P, so {xs,
        // shape} corresponds to P(3.5, x) in p_ref.
        EXPECT_EQ(first_difference<double>(*run(zelv::proto_gammainc_zelv, {xs, shape}), n, p_ref), -1) << "P";
        EXPECT_EQ(first_difference<double>(*run(zelv::proto_gammainc_zelv, {xs, shape, upper}), n, q_ref), -1) << "Q";
        EXPECT_EQ(first_difference<double>(*run(zelv::proto_gammaincinv_zelv, {us, shape}), n, p_inv_ref), -1) << "P inverse";
        EXPECT_EQ(first_difference<double>(*run(zelv::proto_gammaincinv_zelv, {us, shape, upper}), n, q_inv_ref), -1)
            << "Q inverse";
        EXPECT_EQ(first_difference<float>(*run(zelv::proto_gammaincinv_zelv, {ufs, shape_f}), n, p_inv_f_ref), -1)
            << "P inverse in single";
        EXPECT_EQ(first_difference<float>(*run(zelv::proto_gammaincinv_zelv, {ufs, shape}), n, p_inv_mixed_ref), -1)
            << "P inverse, single with double";
    }
}

TEST(SfGamma, TeamFailureIsTheLowestWithTheElementsBelowStored) {
    std::vector<double> x = uniform<double>(5, 0.5, 50);
    // The other elements lie between 0.5 and 50, so the two negative ones planted here are the
    // failing ones. The lower index, 20011, sets how far results must have been stored.
    x[31000] = -1;
    x[20011] = -3.5;
    const value xs = array<double>({1, n}, x);
    const sf_execution_scope scope(sf_execution::parallel);
    const struct {
        entry fn;
        inputs in;
        const char* text;
        // Gives the expected value of an element below the failure. In the second case the array
        // is the shape and x stays at 1.0, so the argument goes to GSL as a.
        double (*below)(double);
    } cases[] = {
        {zelv::proto_gammaln_zelv, {xs}, "输入参数必须为非负实数稠密矩阵。", gsl_sf_lngamma},
        {zelv::proto_gammainc_zelv, {scalar(1.0), xs}, "gsl_sf_gamma_inc_P_e(a, x, &result)",
         [](double a) { return gsl_sf_gamma_inc_P(a, 1.0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Thread timing can differ between runs, so each case is repeated with a new output
        // object.
        for (int round = 0; round < 3; ++round) {
            inputs in = c.in;
            outputs out{std::make_shared<za_obj>()};
            try {
                c.fn(in, out);
                ADD_FAILURE() << "no error";
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), c.text);
            }
            // From 20011 on the element is compared with itself, so the test is on indices 0 to
            // 20010. The size is still held against n, which means the output must be a full-size
            // matrix even though the call threw.
            EXPECT_EQ(first_difference<double>(*out[0], n, [&](long i) {
                          return i < 20011 ? c.below(x[static_cast<std::size_t>(i)]) : out[0]->payload<matrix<double>>().data()[i];
                      }), -1);
        }
    }
}

TEST(SfGamma, IntegerResultsTakeTheValueTruncated) {
    using zelv::sf::store_as;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Conversion cuts toward zero, so 0.9999999999999999 and -0.5 both give 0. NaN gives 0 too,
    // and values out of range stop at the nearest limit: 3e9 becomes 2147483647 as int but stays
    // 3000000000 as long. The lowest limits are written as subtractions because 2147483648 does
    // not fit an int, nor its counterpart a 64-bit long.
    const struct {
        double v;
        int as_int32;
        long as_int64;
    } cases[] = {
        {0.0, 0, 0},   {0.9999999999999999, 0, 0}, {1.0, 1, 1},
        {-0.5, 0, 0},  {2.9, 2, 2},                {nan, 0, 0},
        {inf, 2147483647, 9223372036854775807L},   {-inf, -2147483647 - 1, -9223372036854775807L - 1},
        {3e9, 2147483647, 3000000000L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(store_as<int>(c.v), c.as_int32);
        EXPECT_EQ(store_as<long>(c.v), c.as_int64);
    }
}

}  // namespace
