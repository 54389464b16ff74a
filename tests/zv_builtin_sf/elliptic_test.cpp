// The Legendre-form elliptic integrals and the Jacobi functions: values against references
// computed to 40 digits, K and E of a negative parameter far out, every output of a
// several-result builtin left as it was when an element fails, and the team's results equal
// to the bare GSL loop bit for bit.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_ellint.h>
#include <gsl/gsl_sf_elljac.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// Equality is tested first because inf - inf would be NaN, so a matching infinity or a pair of
// zeros counts as no error. The divisor never falls below the smallest normal double, so a
// reference of 0 gives a huge ratio and not a division by zero. A NaN result stays NaN and fails
// every EXPECT_LT.
double relative(double got, double want) {
    if (got == want) return 0;
    return std::fabs(got - want) / std::max(std::fabs(want), std::numeric_limits<double>::min());
}

// The elements of every output slot, or the error's text.
std::vector<std::vector<double>> results(entry fn, inputs in, std::size_t outs, std::string* error = nullptr) {
    outputs out;
    // Each slot starts as an object of its own, and outs is the number of results the builtin is
    // asked for.
    for (std::size_t k = 0; k < outs; ++k) out.push_back(std::make_shared<za_obj>());
    try {
        fn(in, out);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        // A failure returns no slots at all. A success with outs == 0 returns the same, so there
        // only the error text tells the two apart.
        return {};
    }
    std::vector<std::vector<double>> r;
    for (const auto& o : out) {
        const matrix<double>& m = o->payload<matrix<double>>();
        // The elements are copied flat in storage order: r[k][i] is element i of result k,
        // whatever its dims.
        r.emplace_back(m.data(), m.data() + m.size());
    }
    return r;
}

// The argument is the parameter m, not the modulus k with k² = m. Negative rows tie to positive
// ones through K(m) = K(m/(m-1))/sqrt(1-m): for m = -1 that is K(0.5)/sqrt(2) =
// 1.8540746773/1.4142135624 = 1.3110287771, the table's value. E is multiplied by the same root
// where K is divided by it.
TEST(SfEllipke, NegativeParametersFarOutKeepTheirDigits) {
    // m, K(m), E(m)
    const struct {
        double m, k, e;
    } cases[] = {
        {-1e300, 3.4677405831022676e-148, 9.9999999999999998e+149},
        {-1e8, 0.0010596634709104486, 10000.000554831737},
        {-100, 0.36821924860914101, 10.209260919814572},
        {-1, 1.3110287771460598, 1.9100988945138559},
        {-0.5, 1.4157372084259563, 1.7517712756948178},
        {-1e-10, 1.5707963267556266, 1.5707963268341665},
        {0, 1.5707963267948966, 1.5707963267948966},
        {0.3, 1.713889448178791, 1.4453630644126654},
        {0.5, 1.8540746773013719, 1.3506438810476755},
        {0.9, 2.5780921133481733, 1.1047747327040733},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        const auto r = results(zelv::proto_ellipke_zelv, {scalar(c.m)}, 2);
        // An error leaves r empty, so the count has to hold before r[0] and r[1] are read.
        ASSERT_EQ(r.size(), 2u);
        EXPECT_LT(relative(r[0][0], c.k), 2e-15);
        EXPECT_LT(relative(r[1][0], c.e), 2e-15);
        // K alone is the same K.
        EXPECT_EQ(results(zelv::proto_ellipke_zelv, {scalar(c.m)}, 1)[0][0], r[0][0]);
    }
    // At minus infinity K falls to exactly 0 while E grows without bound, so both limits are
    // compared exactly.
    const auto limit = results(zelv::proto_ellipke_zelv, {scalar(-HUGE_VAL)}, 2);
    EXPECT_EQ(limit[0][0], 0.0);
    EXPECT_EQ(limit[1][0], HUGE_VAL);
}

// Here k is the modulus, unlike ellipke's m: at phi = pi/2 the last row's F for k = 0.5 is
// 1.6857503548, the K of m = 0.25, where ellipke(0.5) gives 1.8540746773.
TEST(SfLegendre, ValuesAgreeWithTheReferences) {
    // phi, k, F, E, D
    const struct {
        // D is (F - E)/k²: in the first row (0.3001770676 - 0.2998231191)/0.04 = 0.00884871. The
        // rows also cover a negative phi, which flips all three signs, a phi past pi/2, and k = 2,
        // where k sin(phi) = 0.1997 keeps the root real.
        double phi, k, f, e, d;
    } incomplete[] = {
        {0.3, 0.2, 0.30017706757885615, 0.29982311912964149, 0.0088487112303665197},
        {1.2, 0.9, 1.4952054317574197, 0.99580326334732983, 0.61654588692603685},
        {-0.7, 0.5, -0.71362050286777767, -0.68682918035227025, -0.10716529006202977},
        {2.5, 0.7, 3.0281315015900883, 2.0901642077781424, 1.9142189669631553},
        {0.1, 2.0, 0.10067756901975926, 0.099330626575859574, 0.00033673561097492046},
        {1.5707963267948966, 0.5, 1.6857503548125961, 1.4674622093394272, 0.87315258189267553},
    };
    for (const auto& c : incomplete) {
        SCOPED_TRACE(std::to_string(c.phi) + ", " + std::to_string(c.k));
        const inputs in{scalar(c.phi), scalar(c.k)};
        EXPECT_LT(relative(results(zelv::proto_ellint_F_zelv, in, 1)[0][0], c.f), 1e-14);
        EXPECT_LT(relative(results(zelv::proto_ellint_E_zelv, in, 1)[0][0], c.e), 1e-14);
        EXPECT_LT(relative(results(zelv::proto_ellint_D_zelv, in, 1)[0][0], c.d), 1e-13);
    }
    // n enters as 1 + n sin²t
    const struct {
        // With this sign of n a positive value enlarges the denominator and lowers the integral; a
        // negative one raises it.
        double phi, k, n, p;
    } third[] = {
        {1.0, 0.5, 0.5, 0.91880811754734748},
        {0.4, 0.3, -0.6, 0.4141186074607825},
        {1.3, 0.8, 2.0, 0.92811790378288006},
        {-0.9, 0.2, 0.1, -0.88413769839457779},
    };
    for (const auto& c : third)
        EXPECT_LT(relative(results(zelv::proto_ellint_P_zelv, {scalar(c.phi), scalar(c.k), scalar(c.n)}, 1)[0][0], c.p),
                  1e-14)
            << c.phi;
    const struct {
        // The sign of n shows against K(0.5) = 1.68575: n = 0.5 gives 1.36647, below it, and n =
        // -0.5 gives 2.41367, above it. A flipped convention would swap these two rows.
        double k, n, p;
    } complete[] = {
        {0.5, 0.5, 1.3664739530045968},
        {0.5, -0.5, 2.4136715042011945},
        {0.9, 3.0, 1.001419294657389},
        {0.1, -0.9, 4.9862890417305508},
    };
    for (const auto& c : complete)
        EXPECT_LT(relative(results(zelv::proto_ellipP_zelv, {scalar(c.k), scalar(c.n)}, 1)[0][0], c.p), 1e-14) << c.k;
}

TEST(SfEllipj, ValuesAgreeWithTheReferences) {
    const struct {
        // The second argument is the parameter m, and the slots come in the order sn, cn, dn. dn²
        // = 1 - m sn² checks a row: for u = m = 0.5, 1 - 0.5 * 0.22161 = 0.88920, whose root is
        // 0.94297. At m = 0 the functions become sin, cos and 1, at m = 1 tanh, sech and sech, and
        // a negative m lifts dn above 1.
        double u, m, sn, cn, dn;
    } cases[] = {
        {0.5, 0.5, 0.47075047365565731, 0.88226639489044034, 0.94297242577738571},
        {1.2, 0.9, 0.84517826880503477, 0.5344845123478551, 0.59758373852185098},
        {-2.0, 0.3, -0.97125543613123511, -0.23803965590952325, 0.84675785401474568},
        {3.0, -0.5, -0.16812023886202063, -0.98576649632911395, 1.0070413136299381},
        {0.7, 0.0, 0.64421768723769102, 0.7648421872844885, 1},
        {0.5, 1.0, 0.46211715726000974, 0.88681888397007391, 0.88681888397007391},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + ", " + std::to_string(c.m));
        const auto r = results(zelv::proto_ellipj_zelv, {scalar(c.u), scalar(c.m)}, 3);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_LT(relative(r[0][0], c.sn), 1e-14);
        EXPECT_LT(relative(r[1][0], c.cn), 1e-14);
        EXPECT_LT(relative(r[2][0], c.dn), 1e-14);
    }
}

// In the first case two good elements precede the m = 2 that fails, so results already computed
// must not reach any slot. ellipj refuses |m| above 1 on either side, whereas ellipke already
// fails at m = 1, where K is infinite.
TEST(SfSeveralResults, AFailingElementLeavesEverySlotAsItWas) {
    const struct {
        const char* label;
        entry fn;
        inputs in;
        std::size_t outs;
        const char* message;
    } cases[] = {
        {"ellipj, third element", zelv::proto_ellipj_zelv, {row<double>({0.5, 0.5, 0.5, 0.5}), row<double>({0.1, 0.5, 2, 0.3})},
         3, "|m| > 1.0"},
        {"ellipj, one slot", zelv::proto_ellipj_zelv, {scalar(0.5), row<double>({0.1, -1.5})}, 1, "|m| > 1.0"},
        {"ellipke, K fails", zelv::proto_ellipke_zelv, {row<double>({0.5, 1, 0.2})}, 2,
         "gsl_sf_ellint_Kcomp_e(k, mode, &result)"},
        {"ellipke, K alone", zelv::proto_ellipke_zelv, {row<double>({0.5, 2})}, 1, "gsl_sf_ellint_Kcomp_e(k, mode, &result)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        outputs out;
        // The slots start as text, a type that no result here has, so the type alone shows later
        // whether one was replaced.
        for (std::size_t k = 0; k < c.outs; ++k) out.push_back(std::make_shared<za_obj>("kept", zelv::ZA_CHAR));
        try {
            // The table is const, so each call gets its own copy of the inputs.
            inputs in = c.in;
            c.fn(in, out);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        for (const auto& o : out) EXPECT_EQ(o->type(), zelv::ZA_CHAR);
        // Nothing is kept for the next call.
        EXPECT_EQ(outcome(zelv::proto_ellipke_zelv, {scalar(0.0)}), "double 1x1: 1.5707963267948966");
    }
    // Without an output slot the elements are still evaluated.
    std::string error;
    // The empty return would also follow a success with no slots; the message checked next is what
    // proves that the element was evaluated.
    EXPECT_TRUE(results(zelv::proto_ellipj_zelv, {scalar(0.5), scalar(2.0)}, 0, &error).empty());
    EXPECT_EQ(error, "|m| > 1.0");
    EXPECT_TRUE(results(zelv::proto_ellipke_zelv, {scalar(1.0)}, 0, &error).empty());
    EXPECT_EQ(error, "gsl_sf_ellint_Kcomp_e(k, mode, &result)");
}

TEST(SfSeveralResults, ShapesCountsAndAliasedSlots) {
    // The scalar u meets each of the six m values, and all three results take the 2x3 operand's
    // element count.
    const auto r = results(zelv::proto_ellipj_zelv, {scalar(0.5), array<double>({2, 3}, {0, .1, .2, .3, .4, .5})}, 3);
    ASSERT_EQ(r.size(), 3u);
    for (const auto& v : r) EXPECT_EQ(v.size(), 6u);
    EXPECT_EQ(outcome(zelv::proto_ellipj_zelv, {array<double>({0, 3}), scalar(0.5)}), "double 0x0:");
    EXPECT_EQ(outcome(zelv::proto_ellipke_zelv, {array<double>({2, 0})}, 2), "double 0x0:");
    // One output more than the builtin has results is refused: four for ellipj, three for ellipke.
    EXPECT_EQ(outcome(zelv::proto_ellipj_zelv, {scalar(0.5), scalar(0.5)}, 4), "error: 请检查参数类型和个数！");
    EXPECT_EQ(outcome(zelv::proto_ellipke_zelv, {scalar(0.5)}, 3), "error: 请检查参数类型和个数！");
    EXPECT_EQ(outcome(zelv::proto_ellipke_zelv, {scalar(0.5), scalar(0.5)}), "error: 请检查参数类型和个数！");
    EXPECT_EQ(outcome(zelv::proto_ellipj_zelv, {row<double>({1, 2, 3}), row<double>({1, 2})}), "error: 请检查矩阵维度！");
    // A slot that holds an input gets a value of its own: the input stays as it was.
    const auto m = std::make_shared<za_obj>(0.5);
    inputs in{m, m};
    // The same object is both inputs and the first slot. The call must point the slot at a new
    // object, since writing through the old one would change the caller's 0.5.
    outputs out{m, std::make_shared<za_obj>()};
    zelv::proto_ellipj_zelv(in, out);
    EXPECT_EQ(m->payload<matrix<double>>().data()[0], 0.5);
    EXPECT_NE(out[0].get(), m.get());
}

// The multi-result loop on the team gives the bare GSL calls' values bit for bit.
TEST(SfSeveralResults, TeamAndSerialGiveTheBareCalls) {
    constexpr long n = 40000;
    std::mt19937_64 gen(7);
    // The upper bound stays below 1 so that K is finite for every element; a single failure would
    // empty the whole result.
    std::uniform_real_distribution<double> param(-1, 0.999), arg(-10, 10);
    std::vector<double> m(n), u(n);
    // The comma fixes the order of the draws, m before u, so the fixed seed gives the same pairs
    // on each run.
    for (long i = 0; i < n; ++i) m[i] = param(gen), u[i] = arg(gen);
    const value ms = array<double>({200, n / 200}, m), us = array<double>({200, n / 200}, u);
    for (const sf_execution mode : {sf_execution::serial, sf_execution::parallel}) {
        // The scope needs a name: as a temporary it would end on this line, before the calls it is
        // meant to govern.
        const sf_execution_scope scope(mode);
        const auto jac = results(zelv::proto_ellipj_zelv, {us, ms}, 3);
        const auto ke = results(zelv::proto_ellipke_zelv, {ms}, 2);
        ASSERT_EQ(jac.size(), 3u);
        ASSERT_EQ(ke.size(), 2u);
        long differ = -1;
        for (long i = 0; i < n && differ < 0; ++i) {
            double sn, cn, dn;
            gsl_sf_elljac_e(u[i], m[i], &sn, &cn, &dn);
            // Comparing bytes also tells -0 from 0, which == would take as equal.
            const double want[] = {sn, cn, dn};
            for (int k = 0; k < 3; ++k)
                if (std::memcmp(&want[k], &jac[k][i], sizeof(double)) != 0) differ = i;
            // GSL's complete integrals take the modulus, and a negative m has no real root, so
            // about half of the elements are compared for ellipj only.
            if (m[i] >= 0) {
                const double k = std::sqrt(m[i]);
                const double kk = gsl_sf_ellint_Kcomp(k, GSL_PREC_DOUBLE), ee = gsl_sf_ellint_Ecomp(k, GSL_PREC_DOUBLE);
                if (kk != ke[0][i] || ee != ke[1][i]) differ = i;
            }
        }
        EXPECT_EQ(differ, -1) << (mode == sf_execution::serial ? "serial" : "parallel");
    }
}

}  // namespace
