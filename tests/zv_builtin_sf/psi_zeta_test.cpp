// The digamma family, synchrotron, transport and the zeta functions hand every element to GSL as
// given: their values are the bare GSL calls bit for bit in every pairing, on one thread and on
// the team; against 40-digit references they are as accurate as GSL is near the poles of ψ, near
// s = 1 and far out at negative s.
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_sf_psi.h>
#include <gsl/gsl_sf_synchrotron.h>
#include <gsl/gsl_sf_transport.h>
#include <gsl/gsl_sf_zeta.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// The array operands and the pole test's array have this length. make() shapes it as 200 by n /
// 200, so n must stay a multiple of 200, and above 30001 for the element set there.
constexpr long n = 40000;  // above the parallel threshold

std::vector<double> uniform(unsigned seed, double lo, double hi) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> d(lo, hi);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& e : v) e = d(gen);
    return v;
}

// at() answers with the single value for every i, so a reference reads scalars and arrays alike,
// and make() passes the same numbers to the entry.
struct operand {
    std::vector<double> values;  // one value: a scalar
    double at(long i) const { return values.size() == 1 ? values[0] : values[static_cast<std::size_t>(i)]; }
    value make() const {
        if (values.size() == 1) return scalar(values[0]);
        return array<double>({200, n / 200}, values);
    }
};

using reference_fn = double (*)(const operand*, long);

// The entry gets whole operands in one call, the reference one element at a time on this thread,
// so the parallel mode is held against sequential values. Returns "same", the first differing
// index, or the size when it is not n.
std::string compare(entry fn, const std::vector<operand>& ops, reference_fn reference) {
    inputs in;
    for (const operand& o : ops) in.push_back(o.make());
    outputs out{std::make_shared<za_obj>()};
    fn(in, out);
    const matrix<double>& r = out[0]->payload<matrix<double>>();
    if (r.size() != n) return "size " + std::to_string(r.size());
    for (long i = 0; i < n; ++i) {
        const double want = reference(ops.data(), i), got = r.data()[i];
        // A bit comparison tells 0.0 from -0.0 and accepts equal NaN patterns, neither of which ==
        // does.
        if (std::memcmp(&want, &got, sizeof want) != 0) return "element " + std::to_string(i);
    }
    return "same";
}

// Cuts toward zero, as the entries do with a fractional order: 6.7 becomes 6. With operands drawn
// from 0 to 6.99 the orders are 0 to 6.
int order(double v) { return static_cast<int>(v); }

TEST(SfPsiZeta, ValuesAreTheBareGslCallsInEveryPairing) {
    // x stays positive because psi and psi_1 leave GSL's values for a reflection further down the
    // negative axis, where bit equality would not hold. GSL's Hurwitz zeta needs s > 1 and q > 0,
    // hence the lower ends 1.01 and 0.01.
    const operand x{uniform(1, 0.01, 40)}, s{uniform(2, 1.01, 30)}, q{uniform(3, 0.01, 20)};
    // The operand called negative covers both signs, -30 to 30; it feeds the functions of one
    // argument that take either: psi_1piy, zeta and eta.
    const operand negative{uniform(4, -30, 30)}, orders{uniform(5, 0, 6.99)};
    // half holds 2.5, a value between the integers that serves as x for psi and as s for hzeta.
    const operand one{{1.0}}, two{{2.0}}, three{{3.0}}, four{{4.0}}, five{{5.0}}, half{{2.5}};
    // psi with one operand is compared with gsl_sf_psi, with two it is gsl_sf_psi_n, also for
    // order 0. The synchrotron and transport references ignore o[0]: the first operand only
    // selects which GSL function the entry is held against, so those rows use one selector value
    // each.
    const struct {
        const char* label;
        entry fn;
        reference_fn reference;
        std::vector<operand> ops;
    } cases[] = {
        {"psi x", zelv::proto_psi_zelv, [](const operand* o, long i) { return gsl_sf_psi(o[0].at(i)); }, {x}},
        {"psi n, array", zelv::proto_psi_zelv,
         [](const operand* o, long i) { return gsl_sf_psi_n(order(o[0].at(i)), o[1].at(i)); }, {three, x}},
        {"psi array, x", zelv::proto_psi_zelv,
         [](const operand* o, long i) { return gsl_sf_psi_n(order(o[0].at(i)), o[1].at(i)); }, {orders, half}},
        {"psi_n arrays", zelv::proto_psi_n_zelv,
         [](const operand* o, long i) { return gsl_sf_psi_n(order(o[0].at(i)), o[1].at(i)); }, {orders, x}},
        {"psi_1", zelv::proto_psi_1_zelv, [](const operand* o, long i) { return gsl_sf_psi_1(o[0].at(i)); }, {x}},
        {"psi_1piy", zelv::proto_psi_1piy_zelv,
         [](const operand* o, long i) { return gsl_sf_psi_1piy(o[0].at(i)); }, {negative}},
        {"synchrotron 1", zelv::proto_synchrotron_zelv,
         [](const operand* o, long i) { return gsl_sf_synchrotron_1(o[1].at(i)); }, {one, x}},
        {"synchrotron 2", zelv::proto_synchrotron_zelv,
         [](const operand* o, long i) { return gsl_sf_synchrotron_2(o[1].at(i)); }, {two, x}},
        {"transport 2", zelv::proto_transport_zelv,
         [](const operand* o, long i) { return gsl_sf_transport_2(o[1].at(i)); }, {two, x}},
        {"transport 3", zelv::proto_transport_zelv,
         [](const operand* o, long i) { return gsl_sf_transport_3(o[1].at(i)); }, {three, x}},
        {"transport 4", zelv::proto_transport_zelv,
         [](const operand* o, long i) { return gsl_sf_transport_4(o[1].at(i)); }, {four, x}},
        {"transport 5", zelv::proto_transport_zelv,
         [](const operand* o, long i) { return gsl_sf_transport_5(o[1].at(i)); }, {five, x}},
        {"zeta", zelv::proto_zeta_zelv, [](const operand* o, long i) { return gsl_sf_zeta(o[0].at(i)); }, {negative}},
        {"eta", zelv::proto_eta_zelv, [](const operand* o, long i) { return gsl_sf_eta(o[0].at(i)); }, {negative}},
        {"hzeta arrays", zelv::proto_hzeta_zelv,
         [](const operand* o, long i) { return gsl_sf_hzeta(o[0].at(i), o[1].at(i)); }, {s, q}},
        {"hzeta s, array", zelv::proto_hzeta_zelv,
         [](const operand* o, long i) { return gsl_sf_hzeta(o[0].at(i), o[1].at(i)); }, {half, q}},
        {"hzeta array, q", zelv::proto_hzeta_zelv,
         [](const operand* o, long i) { return gsl_sf_hzeta(o[0].at(i), o[1].at(i)); }, {s, three}},
    };
    for (const sf_execution mode : {sf_execution::serial, sf_execution::parallel}) {
        const sf_execution_scope scope(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (mode == sf_execution::serial ? ", serial" : ", parallel"));
            EXPECT_EQ(compare(c.fn, c.ops, c.reference), "same");
        }
    }
}

// 40-digit values of the functions (mpmath: digamma, polygamma, zeta, altzeta, besselk and the
// transport integral by quadrature), rounded to double.
TEST(SfPsiZeta, AccuracyAgainstReferences) {
    const struct {
        const char* label;
        entry fn;
        std::vector<double> args;
        // The value at the double nearest the written argument, not at the decimal itself. For
        // zeta(1+1e-8) the stored distance d from 1 is 9.9999999392e-9, so 1/d + 0.5772 gives
        // 100000001.185; the exact decimal would give 100000000.577, about 6e-9 relative away and
        // far outside the tolerance.
        double want;
        // 1e-14 is about 45 times the double spacing at 1; rows with 1e-13 allow ten times that.
        double tolerance;  // relative
    } cases[] = {
        {"psi(-1+1e-8)", zelv::proto_psi_zelv, {-1 + 1e-8}, -99999999.07473971, 1e-14},
        {"psi(-2.5)", zelv::proto_psi_zelv, {-2.5}, 1.103156640645243, 1e-14},
        {"psi(1e-10)", zelv::proto_psi_zelv, {1e-10}, -10000000000.577215, 1e-14},
        {"psi(1e6)", zelv::proto_psi_zelv, {1e6}, 13.815510057964191, 1e-14},
        // Below -2 (psi) and -5 (psi_1) the reflection with the exact remainder keeps the digits
        // that GSL's loses near the poles (1.6e-9 and 3.4e-6 relative in the first two) and far out.
        {"psi(-3.0000001)", zelv::proto_psi_zelv, {-3.0000001}, 10000001.272483157, 1e-14},
        {"psi(-7.9999999999)", zelv::proto_psi_zelv, {-7.9999999999}, -9999999170.455717, 1e-14},
        {"psi(-1e15-0.5)", zelv::proto_psi_zelv, {-1e15 - 0.5}, 34.538776394910684, 1e-14},
        {"psi(-20.7)", zelv::proto_psi_zelv, {-20.7}, 0.7715931850825055, 1e-14},
        {"psi(0, -4.6)", zelv::proto_psi_zelv, {0, -4.6}, 0.6100665888225428, 1e-14},
        {"psi_1(-10.3)", zelv::proto_psi_1_zelv, {-10.3}, 14.986887065722637, 1e-14},
        {"psi_1(-7.0000001)", zelv::proto_psi_1_zelv, {-7.0000001}, 99999999439140.52, 1e-14},
        {"psi_n(1, -5.5)", zelv::proto_psi_n_zelv, {1, -5.5}, 9.7033198653394, 1e-14},
        {"psi_n(5, 0.3)", zelv::proto_psi_n_zelv, {5, 0.3}, 164634.84609922304, 1e-13},
        {"psi_n(2, 17.25)", zelv::proto_psi_n_zelv, {2, 17.25}, -0.003561098786729071, 1e-13},
        {"psi_1(-0.5)", zelv::proto_psi_1_zelv, {-0.5}, 8.934802200544679, 1e-13},
        {"psi_1(1e-5)", zelv::proto_psi_1_zelv, {1e-5}, 10000000001.644909, 1e-14},
        {"psi_1piy(50)", zelv::proto_psi_1piy_zelv, {50}, 3.912056340095067, 1e-14},
        {"psi_1piy(0.3)", zelv::proto_psi_1piy_zelv, {0.3}, -0.4767548933874728, 1e-14},
        {"zeta(1+1e-8)", zelv::proto_zeta_zelv, {1 + 1e-8}, 100000001.18496276, 1e-14},
        {"zeta(1-1e-6)", zelv::proto_zeta_zelv, {1 - 1e-6}, -999999.4227556522, 1e-14},
        {"zeta(0.5)", zelv::proto_zeta_zelv, {0.5}, -1.4603545088095868, 1e-14},
        {"zeta(-101)", zelv::proto_zeta_zelv, {-101}, -7.261200880360671e+78, 1e-14},
        {"zeta(-150.5)", zelv::proto_zeta_zelv, {-150.5}, 1.181101745967417e+143, 1e-14},
        {"zeta(-169.5)", zelv::proto_zeta_zelv, {-169.5}, -6.398610041082354e+169, 1e-14},
        {"eta(-0.5)", zelv::proto_eta_zelv, {-0.5}, 0.38010481260968404, 1e-14},
        {"eta(1+1e-9)", zelv::proto_eta_zelv, {1 + 1e-9}, 0.6931471807198142, 1e-14},
        {"hzeta(3.5, 0.1)", zelv::proto_hzeta_zelv, {3.5, 0.1}, 3163.1034212176387, 1e-14},
        {"hzeta(1.5, 100)", zelv::proto_hzeta_zelv, {1.5, 100}, 0.2005012499817719, 1e-14},
        {"synchrotron(1, 0.01)", zelv::proto_synchrotron_zelv, {1, 0.01}, 0.44497250411421063, 1e-13},
        {"synchrotron(2, 10)", zelv::proto_synchrotron_zelv, {2, 10}, 0.00018161187569530203, 1e-13},
        {"transport(3, 0.5)", zelv::proto_transport_zelv, {3, 0.5}, 0.12370868718812031, 1e-13},
        {"transport(5, 20)", zelv::proto_transport_zelv, {5, 20}, 124.4227015563255, 1e-13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        inputs in;
        // The number of args picks the form of the call: {-2.5} is psi(x), {0, -4.6} is psi(n, x).
        for (double a : c.args) in.push_back(scalar(a));
        outputs out{std::make_shared<za_obj>()};
        c.fn(in, out);
        const double got = out[0]->payload<matrix<double>>().data()[0];
        // Scaled by the reference, since these go from about 1.8e-4 (synchrotron(2, 10)) to
        // 6.4e169 (zeta(-169.5)) in size. None is zero, and a NaN fails because its comparison is
        // false.
        EXPECT_LE(std::fabs(got - c.want), c.tolerance * std::fabs(c.want)) << got;
    }
}

// At every pole the call's text, where GSL itself returns a large finite value from -3 down
// (psi(-3) = -8.6e15, psi_1(-10) = 6.6e30) or a meaningless one far out.
TEST(SfPsiZeta, PolesRaiseTheCallText) {
    // The two-argument form names gsl_sf_psi_n_e even for orders 0 and 1, so the text shows which
    // path refused. From 2^53 upward in size doubles have no fraction left, so -0x1p53 and -1e300
    // are whole numbers and thus poles.
    const struct {
        entry fn;
        std::vector<double> args;
        const char* text;
    } cases[] = {
        {zelv::proto_psi_zelv, {-3}, "gsl_sf_psi_e(x, &result)"},
        {zelv::proto_psi_zelv, {-10}, "gsl_sf_psi_e(x, &result)"},
        {zelv::proto_psi_zelv, {-1e6}, "gsl_sf_psi_e(x, &result)"},
        {zelv::proto_psi_zelv, {-0x1p53}, "gsl_sf_psi_e(x, &result)"},
        {zelv::proto_psi_zelv, {-1e300}, "gsl_sf_psi_e(x, &result)"},
        {zelv::proto_psi_zelv, {0, -4}, "gsl_sf_psi_n_e(n, x, &result)"},
        {zelv::proto_psi_zelv, {1, -10}, "gsl_sf_psi_n_e(n, x, &result)"},
        {zelv::proto_psi_n_zelv, {0, -7}, "gsl_sf_psi_n_e(n, x, &result)"},
        {zelv::proto_psi_1_zelv, {-10}, "gsl_sf_psi_1_e(x, &result)"},
        {zelv::proto_psi_1_zelv, {-1e300}, "gsl_sf_psi_1_e(x, &result)"},
    };
    for (const auto& c : cases) {
        inputs in;
        for (double a : c.args) in.push_back(scalar(a));
        EXPECT_EQ(outcome(c.fn, in), std::string("error: ") + c.text) << c.args.back();
    }
    // In an array, as the lowest failing element on the team.
    std::vector<double> x(n, -2.5);
    // Two poles among regular values at -2.5: one bad element is enough for the whole call to end
    // in the error text instead of an array.
    x[30001] = -6;
    x[20002] = -12;
    const sf_execution_scope scope(sf_execution::parallel);
    EXPECT_EQ(outcome(zelv::proto_psi_zelv, {array<double>({1, n}, x)}), "error: gsl_sf_psi_e(x, &result)");
    // A regular value right after the failure, with scope still alive until the end of the test.
    // It follows from psi_1(x) = psi_1(x+1) + 1/x^2: 8.9348022 at -0.5, plus 1/2.25 and 1/6.25, is
    // 9.5392466.
    EXPECT_EQ(outcome(zelv::proto_psi_1_zelv, {scalar(-2.5)}), "double 1x1: 9.5392466449891256");
}

// Orders and selectors in every element type, outcomes as text: truncated orders, the int64
// order outside the 32-bit range refused by GSL, selectors compared in their own type.
TEST(SfPsiZeta, OrdersAndSelectorsInTheirTypes) {
    const std::string refused_order = "error: gsl_sf_psi_n_e(n, x, &result)";
    // The message for a selector outside the supported set, unlike the order refusal, which
    // carries the text of a GSL call.
    const std::string bad_selector = "error: 请检查输入参数！";
    // psi_1(1) = pi^2/6; it is the expected double result where an order comes out as 1 at x = 1.
    const std::string trigamma_1 = "double 1x1: 1.6449340668482264";
    // Orders are truncated, selectors compared: order 1.9 acts as 1, but k = 1.5 is refused. Cut
    // to 32 bits, the int64 values 2^32+1, 2^32+2 and -2^32 would pass as 1, 2 and 0. A single
    // selector or a single psi_n order makes the result single even with a double x, while psi
    // with a single order still gives double.
    const struct {
        const char* label;
        entry fn;
        // An empty x with a valid n gives an empty 0x0 result; an empty n is an error even when x
        // is empty too.
        inputs in;
        std::string want;
    } cases[] = {
        {"int64 order 1", zelv::proto_psi_zelv, {scalar<long>(1), scalar(1.0)}, trigamma_1},
        {"int64 order 2^32+1", zelv::proto_psi_zelv, {scalar<long>(4294967297L), scalar(1.0)}, refused_order},
        {"int64 order 2^31", zelv::proto_psi_n_zelv, {scalar<long>(2147483648L), scalar(1.0)}, refused_order},
        {"int64 order -2^32", zelv::proto_psi_n_zelv, {scalar<long>(-4294967296L), scalar(1.0)}, refused_order},
        {"single order 1.9", zelv::proto_psi_zelv, {scalar(1.9f), scalar(1.0)}, trigamma_1},
        {"double order 1e10", zelv::proto_psi_zelv, {scalar(1e10), scalar(1.0)}, refused_order},
        {"int32 order -1", zelv::proto_psi_n_zelv, {scalar<int>(-1), scalar(1.0)}, refused_order},
        {"single psi_n", zelv::proto_psi_n_zelv, {scalar(1.0f), scalar(1.0)}, "single 1x1: 1.6449340581893921"},
        {"single x psi", zelv::proto_psi_zelv, {scalar(1.0), scalar(1.0f)}, trigamma_1},
        {"k int64 1", zelv::proto_synchrotron_zelv, {scalar<long>(1), scalar(1.0)}, "double 1x1: 0.65142281535536517"},
        {"k single 2", zelv::proto_synchrotron_zelv, {scalar(2.0f), scalar(1.0)}, "single 1x1: 0.49447506666183472"},
        {"k 1.5", zelv::proto_synchrotron_zelv, {scalar(1.5), scalar(1.0)}, bad_selector},
        {"k NaN", zelv::proto_synchrotron_zelv, {scalar(NAN), scalar(1.0)}, bad_selector},
        {"k 0", zelv::proto_synchrotron_zelv, {scalar<int>(0), scalar(1.0)}, bad_selector},
        {"k int64 2^32+1", zelv::proto_synchrotron_zelv, {scalar<long>(4294967297L), scalar(1.0)}, bad_selector},
        {"n int64 3", zelv::proto_transport_zelv, {scalar<long>(3), row<double>({})}, "double 0x0:"},
        {"n single 3, x double", zelv::proto_transport_zelv, {scalar(3.0f), scalar(1.0)},
         "single 1x1: 0.47984099388122559"},
        {"n 6", zelv::proto_transport_zelv, {scalar(6.0), scalar(1.0)}, bad_selector},
        {"n 1", zelv::proto_transport_zelv, {scalar<int>(1), scalar(1.0)}, bad_selector},
        {"n empty, x empty", zelv::proto_transport_zelv, {row<double>({}), row<double>({})}, bad_selector},
        {"n int64 2^32+2", zelv::proto_transport_zelv, {scalar<long>(4294967298L), scalar(1.0)}, bad_selector},
        {"transport(4, 0)", zelv::proto_transport_zelv, {scalar(4.0), scalar(0.0)}, "double 1x1: 0"},
    };
    // outcome() renders a result as type, size and digits, so one string comparison covers value,
    // type, shape and error alike.
    for (const auto& c : cases) EXPECT_EQ(outcome(c.fn, c.in), c.want) << c.label;
    // After the refusals the record is clear.
    EXPECT_EQ(outcome(zelv::proto_psi_1_zelv, {scalar(1.0)}), trigamma_1);
}

}  // namespace
