// The orthogonal polynomials: the GSL rows give the bare calls' values bit for bit in every
// placement of scalars, on one thread and on the team; laguerre's recurrence region agrees with
// values computed at 40 digits, where GSL's are wrong.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_sf_gegenbauer.h>
#include <gsl/gsl_sf_hermite.h>
#include <gsl/gsl_sf_laguerre.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// Array operands hold n values and make() shapes them 200 by n / 200, here 200 by 200. A new n has
// to stay a multiple of 200, or the shape would no longer hold all the values.
constexpr long n = 40000;  // above the parallel threshold

// One operand of a call, held once and read two ways: make() turns it into the entry's input, at()
// gives the reference the same number for element i. A single value answers for every i, so the
// reference functions need not know which operands are scalars.
struct operand {
    std::vector<double> values;  // one value: a scalar
    double at(long i) const { return values.size() == 1 ? values[0] : values[static_cast<std::size_t>(i)]; }
    int degree(long i) const { return static_cast<int>(at(i)); }
    value make() const {
        if (values.size() == 1) return scalar(values[0]);
        return array<double>({200, n / 200}, values);
    }
};

operand degrees(unsigned seed, int highest) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(0, highest);
    operand o;
    for (long i = 0; i < n; ++i) o.values.push_back(d(gen));
    return o;
}

operand points(unsigned seed, double low, double high) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> d(low, high);
    operand o;
    for (long i = 0; i < n; ++i) o.values.push_back(d(gen));
    return o;
}

// Runs the entry once over whole operands, then calls the reference element by element on this
// thread. The answer is text so that a failed EXPECT_EQ shows the first differing index; later
// elements are not looked at.
std::string compare(entry fn, const std::vector<operand>& ops, double (*reference)(const operand*, long)) {
    inputs in;
    for (const operand& o : ops) in.push_back(o.make());
    outputs out{std::make_shared<za_obj>()};
    fn(in, out);
    const matrix<double>& r = out[0]->payload<matrix<double>>();
    if (r.size() != n) return "size " + std::to_string(r.size());
    for (long i = 0; i < n; ++i) {
        const double want = reference(ops.data(), i), got = r.data()[i];
        // Compares bits, not numbers: 0.0 and -0.0 count as different, and a NaN matches a NaN
        // with the same bits, where == would say the opposite in both cases.
        if (std::memcmp(&want, &got, sizeof want) != 0) return "element " + std::to_string(i);
    }
    return "same";
}

double gegen(const operand* o, long i) { return gsl_sf_gegenpoly_n(o[0].degree(i), o[1].at(i), o[2].at(i)); }
double herm(const operand* o, long i) { return gsl_sf_hermite(o[0].degree(i), o[1].at(i)); }
// o[0] is the derivative order m and o[1] the degree n, the order in which both GSL and the entry
// take them. Swapping them in one place only would compare different polynomials.
double herm_d(const operand* o, long i) { return gsl_sf_hermite_deriv(o[0].degree(i), o[1].degree(i), o[2].at(i)); }
double prob(const operand* o, long i) { return gsl_sf_hermite_prob(o[0].degree(i), o[1].at(i)); }
double prob_d(const operand* o, long i) {
    return gsl_sf_hermite_prob_deriv(o[0].degree(i), o[1].degree(i), o[2].at(i));
}
double lag(const operand* o, long i) { return gsl_sf_laguerre_n(o[0].degree(i), o[1].at(i), o[2].at(i)); }

TEST(SfOrthopoly, ValuesAreTheBareGslCallsInEveryPairing) {
    // Orders run to 14 while degrees stop at 12, so an element can ask for more derivatives than
    // the degree has, where the derivative is zero. lam begins at -0.4 because GSL accepts only
    // lambda > -0.5 for Gegenbauer polynomials.
    const operand deg = degrees(1, 12), ord = degrees(2, 14), x = points(3, -4, 4), lam = points(4, -0.4, 3);
    // The Laguerre parameter starts at 0 to keep these rows out of the recurrence region, where
    // bit equality with GSL is not wanted; xp reaches below zero to cover both signs of x.
    const operand a = points(5, 0, 4), xp = points(6, -3, 30);
    const operand three{{3}}, two{{2}}, half{{0.5}}, x1{{1.25}};
    const struct {
        const char* label;
        entry fn;
        double (*reference)(const operand*, long);
        std::vector<operand> ops;
    } cases[] = {
        {"gegenpoly arrays", zelv::proto_gegenpoly_zelv, gegen, {deg, lam, x}},
        {"gegenpoly scalar, arrays", zelv::proto_gegenpoly_zelv, gegen, {three, lam, x}},
        {"gegenpoly array, scalars", zelv::proto_gegenpoly_zelv, gegen, {deg, half, x1}},
        {"hermite arrays", zelv::proto_hermite_zelv, herm, {deg, x}},
        {"hermite scalar, array", zelv::proto_hermite_zelv, herm, {three, x}},
        {"hermite_deriv arrays", zelv::proto_hermite_deriv_zelv, herm_d, {ord, deg, x}},
        {"hermite_deriv scalar, arrays", zelv::proto_hermite_deriv_zelv, herm_d, {two, deg, x}},
        {"hermite_deriv array, scalar, array", zelv::proto_hermite_deriv_zelv, herm_d, {ord, three, x}},
        {"hermite_prob arrays", zelv::proto_hermite_prob_zelv, prob, {deg, x}},
        {"hermite_prob array, scalar", zelv::proto_hermite_prob_zelv, prob, {deg, x1}},
        {"hermite_prob_deriv arrays", zelv::proto_hermite_prob_deriv_zelv, prob_d, {ord, deg, x}},
        {"hermite_prob_deriv scalars, array", zelv::proto_hermite_prob_deriv_zelv, prob_d, {two, three, x}},
        // a >= 0 stays with GSL.
        {"laguerre arrays", zelv::proto_laguerre_zelv, lag, {deg, a, xp}},
        {"laguerre scalar, arrays", zelv::proto_laguerre_zelv, lag, {three, a, xp}},
    };
    for (const sf_execution mode : {sf_execution::serial, sf_execution::parallel}) {
        const sf_execution_scope scope(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (mode == sf_execution::serial ? ", serial" : ", parallel"));
            EXPECT_EQ(compare(c.fn, c.ops, c.reference), "same");
        }
    }
}

// L_n^a(x) for -1 < a < 0, n >= 5 and x > 0, at 40 digits.
struct laguerre_point {
    int n;
    double a, x, value;
};
// Three parameters, four degrees and four arguments give 48 points. The magnitudes run from about
// 9e-4 (n=12, a=-0.5, x=0.05) to about 2.6e31 (n=100, a=-0.9, x=150), which is why the test below
// uses a relative bound.
constexpr laguerre_point laguerre_grid[] = {
        {5, -0.9, 0.05, -0.031270830729166673},
        {5, -0.9, 5.0, -2.1526374166666666},
        {5, -0.9, 23.5, -20170.616068666667},
        {5, -0.9, 150.0, -549852950.35115825},
        {12, -0.9, 0.05, -0.040442244185982461},
        {12, -0.9, 5.0, -1.6766273910364795},
        {12, -0.9, 23.5, 27681.722618836269},
        {12, -0.9, 150.0, 1.034311263904122e+17},
        {100, -0.9, 0.05, 0.0055416500464244903},
        {100, -0.9, 5.0, 0.10436628236350939},
        {100, -0.9, 23.5, -4019.6471011283184},
        {100, -0.9, 150.0, -2.5678541482189515e+31},
        {300, -0.9, 0.05, -0.0031048882492097985},
        {300, -0.9, 5.0, -0.15406892719480805},
        {300, -0.9, 23.5, -130.40486310331309},
        {300, -0.9, 150.0, 3.693561325163614e+30},
        {5, -0.5, 0.05, 0.13108710677083333},
        {5, -0.5, 5.0, -2.9440104166666667},
        {5, -0.5, 23.5, -17820.477083333333},
        {5, -0.5, 150.0, -542246853.26953125},
        {12, -0.5, 0.05, 0.00093427640925775491},
        {12, -0.5, 5.0, -1.9120955969392696},
        {12, -0.5, 23.5, 21897.269189811129},
        {12, -0.5, 150.0, 99742634583105199.0},
        {100, -0.5, 0.05, -0.013439000000229469},
        {100, -0.5, 5.0, 0.5259000082248414},
        {100, -0.5, 23.5, -2140.2873092745302},
        {100, -0.5, 150.0, -2.2049151951919866e+31},
        {300, -0.5, 0.05, 0.0034936450790576362},
        {300, -0.5, 5.0, -0.17952034230618115},
        {300, -0.5, 23.5, -2430.5945505001519},
        {300, -0.5, 150.0, 9.2628017043440218e+30},
        {5, -0.01, 0.05, 0.74274326351999999},
        {5, -0.01, 5.0, -3.1705832091675},
        {5, -0.01, 23.5, -15222.736278862709},
        {5, -0.01, 150.0, -533043521.5688091},
        {12, -0.01, 0.05, 0.45865905759285134},
        {12, -0.01, 5.0, -1.4675071362614431},
        {12, -0.01, 23.5, 13763.781329715432},
        {12, -0.01, 150.0, 95387312910592922.0},
        {100, -0.01, 0.05, -0.31723384389032547},
        {100, -0.01, 5.0, 1.4343557315621795},
        {100, -0.01, 23.5, 3560.3284527712424},
        {100, -0.01, 150.0, -1.4635814216377431e+31},
        {300, -0.01, 0.05, 0.21791062668844818},
        {300, -0.01, 5.0, 0.28935781266200329},
        {300, -0.01, 23.5, -7513.1287070796025},
        {300, -0.01, 150.0, 1.4728085044017957e+31},
};

TEST(SfOrthopoly, LaguerreWithSmallNegativeParameterMatchesHighPrecision) {
    for (const laguerre_point& p : laguerre_grid) {
        SCOPED_TRACE("n=" + std::to_string(p.n) + " a=" + std::to_string(p.a) + " x=" + std::to_string(p.x));
        inputs in{scalar(static_cast<double>(p.n)), scalar(p.a), scalar(p.x)};
        outputs out{std::make_shared<za_obj>()};
        zelv::proto_laguerre_zelv(in, out);
        const double got = out[0]->payload<matrix<double>>().data()[0];
        // The reference 0.000934 tolerates an error of about 9.3e-15, the one near -2.57e31 about
        // 2.6e20. No reference in the grid is zero, which would demand an exact match. A NaN
        // result fails too, since comparisons with NaN are false.
        EXPECT_LE(std::fabs(got - p.value), 1e-11 * std::fabs(p.value)) << got << " for " << p.value;
    }
}

TEST(SfOrthopoly, OutOfRangeDegreesAreRefusedWithTheCallText) {
    // Narrowed to a 32-bit int this would turn into a valid degree, so hermite would return a
    // plausible value, 4x^2 - 2 = 2 at x = 1, in place of the error. -wide would turn into -2.
    const long wide = 4294967298L;  // 2^32 + 2: its low bits are 2
    // 2^31 - 1 still fits an int, so a check of the type's range alone would let it through; the
    // entries are expected to refuse it as well.
    const double largest = 2147483647.0;
    // The text is the GSL call as written, argument names included, so it also tells which
    // function refused. laguerre appears with a = -0.5 and a = 1.0 to reach both the recurrence
    // region and the part left to GSL.
    const struct {
        entry fn;
        inputs in;
        const char* text;
    } cases[] = {
        {zelv::proto_hermite_zelv, {scalar(wide), scalar(1.0)}, "gsl_sf_hermite_e(n, x, &result)"},
        {zelv::proto_hermite_prob_zelv, {scalar(-wide), scalar(1.0)}, "gsl_sf_hermite_prob_e(n, x, &result)"},
        {zelv::proto_hermite_deriv_zelv, {scalar(1L), scalar(wide), scalar(1.0)},
         "gsl_sf_hermite_deriv_e(m, n, x, &result)"},
        {zelv::proto_gegenpoly_zelv, {scalar(largest), scalar(1.0), scalar(0.5)},
         "gsl_sf_gegenpoly_n_e(n, lambda, x, &result)"},
        {zelv::proto_hermite_zelv, {scalar(largest), scalar(0.5)}, "gsl_sf_hermite_e(n, x, &result)"},
        {zelv::proto_hermite_deriv_zelv, {scalar(largest), scalar(1.0), scalar(0.5)},
         "gsl_sf_hermite_deriv_e(m, n, x, &result)"},
        {zelv::proto_hermite_prob_deriv_zelv, {scalar(1.0), scalar(2147483647), scalar(0.5)},
         "gsl_sf_hermite_prob_deriv_e(m, n, x, &result)"},
        {zelv::proto_laguerre_zelv, {scalar(largest), scalar(-0.5), scalar(0.5)}, "gsl_sf_laguerre_n_e(n, a, x, &result)"},
        {zelv::proto_laguerre_zelv, {scalar(largest), scalar(1.0), scalar(0.5)}, "gsl_sf_laguerre_n_e(n, a, x, &result)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome(c.fn, c.in), std::string("error: ") + c.text);
        // The record is clear afterwards.
        EXPECT_EQ(outcome(zelv::proto_hermite_zelv, {scalar(3.0), scalar(2.0)}), "double 1x1: 40");
    }
    // In range, an int64 degree is taken as it is.
    EXPECT_EQ(outcome(zelv::proto_hermite_zelv, {scalar(2L), scalar(1.0)}), "double 1x1: 2");
}

}  // namespace
